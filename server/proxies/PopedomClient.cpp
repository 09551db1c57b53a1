#include "PopedomClient.h"

OleVariant TPopedomClient::GetAll(bool aIsReGet)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet));
}

OleVariant TPopedomClient::GetAllByWorker(bool aIsReGet)
{
    return call<OleVariant>(u"GetAllByWorker", in(aIsReGet));
}
