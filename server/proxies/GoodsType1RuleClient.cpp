#include "GoodsType1RuleClient.h"

#include "methods/GoodsType1RuleMethods.h"

OleVariant TGoodsType1RuleClient::GetAll(bool aIsReGet, bool aIfAll)
{
    return call(TGoodsType1Rule::GetAll, aIsReGet, aIfAll);
}

QString TGoodsType1RuleClient::ServerClassName() const
{
    return TGoodsType1Rule::Class.toString();
}
