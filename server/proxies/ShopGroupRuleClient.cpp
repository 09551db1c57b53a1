/*
 * Relays group reads, the shop-list lookup and the two-delta save to TShopGroupRule, one call per
 * method and no state kept in between.
 */
#include "ShopGroupRuleClient.h"

#include "methods/ShopGroupRuleMethods.h"

OleVariant TShopGroupRuleClient::GetAll(bool aIsReGet)
{
    return call(TShopGroupRule::GetAll, aIsReGet);
}

OleVariant TShopGroupRuleClient::GetAllDetail(bool aIsReGet)
{
    return call(TShopGroupRule::GetAllDetail, aIsReGet);
}

void TShopGroupRuleClient::GetShopList(const QString& aShopID, QString& oShopList)
{
    call(TShopGroupRule::GetShopList, aShopID, oShopList);
}

QString TShopGroupRuleClient::ServerClassName() const
{
    return TShopGroupRule::Class.toString();
}

void TShopGroupRuleClient::Save(const OleVariant& aDelta, const OleVariant& aDetailDelta,
                                int& oErrorCount, QString& oMessage)
{
    // Group delta first, member delta second: both are OleVariant, so a swap would compile.
    call(TShopGroupRule::Save, aDelta, aDetailDelta, oErrorCount, oMessage);
}
