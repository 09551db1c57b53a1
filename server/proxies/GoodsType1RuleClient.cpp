#include "GoodsType1RuleClient.h"

OleVariant TGoodsType1RuleClient::GetAll(bool aIsReGet, bool aIfAll)
{
    return call<OleVariant>(u"GetAll", in(aIsReGet), in(aIfAll));
}
