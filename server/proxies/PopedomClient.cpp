/*
 * Forwards two reads of TPopedom through the inherited call; aIsReGet is passed on unchanged and
 * not interpreted here.
 */
#include "PopedomClient.h"

#include "methods/PopedomMethods.h"

OleVariant TPopedomClient::GetAll(bool aIsReGet)
{
    return call(TPopedom::GetAll, aIsReGet);
}

OleVariant TPopedomClient::GetAllByWorker(bool aIsReGet)
{
    return call(TPopedom::GetAllByWorker, aIsReGet);
}

QString TPopedomClient::ServerClassName() const
{
    return TPopedom::Class.toString();
}
