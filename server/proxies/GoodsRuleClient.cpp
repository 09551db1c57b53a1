#include "GoodsRuleClient.h"

#include "methods/GoodsRuleMethods.h"

OleVariant TGoodsRuleClient::GetGoodsDataByShopGoodsMode(const QString& aShopID)
{
    return call(TGoodsRule::GetGoodsDataByShopGoodsMode, aShopID);
}

void TGoodsRuleClient::SaveShopGoodsMode(const OleVariant& aDelta, int& oErrorCount,
                                         QString& oErrorMsg)
{
    call(TGoodsRule::SaveShopGoodsMode, aDelta, oErrorCount, oErrorMsg);
}

OleVariant TGoodsRuleClient::GetVAllDeduct(bool aIsReGet)
{
    return call(TGoodsRule::GetVAllDeduct, aIsReGet);
}

OleVariant TGoodsRuleClient::GetAllGoodsTime(bool aIsReGet)
{
    return call(TGoodsRule::GetAllGoodsTime, aIsReGet);
}

OleVariant TGoodsRuleClient::GetVAll(bool aIsReGet, bool aIfAll)
{
    return call(TGoodsRule::GetVAll, aIsReGet, aIfAll);
}

OleVariant TGoodsRuleClient::GetVByShop(const QString& aShopID, bool aIfAll)
{
    return call(TGoodsRule::GetVByShop, aShopID, aIfAll);
}

OleVariant TGoodsRuleClient::GetGoodsPlusByShopID(const QString& aShopID)
{
    return call(TGoodsRule::GetGoodsPlusByShopID, aShopID);
}

OleVariant TGoodsRuleClient::GetVByIsSale(const QString& aShopID, bool aIfAll)
{
    return call(TGoodsRule::GetVByIsSale, aShopID, aIfAll);
}

OleVariant TGoodsRuleClient::GetVGoodsDeductDetailByIsSale(const QString& aShopID)
{
    return call(TGoodsRule::GetVGoodsDeductDetailByIsSale, aShopID);
}

OleVariant TGoodsRuleClient::GetVByIsStorage(const QString& aShopID, bool aIfAll)
{
    return call(TGoodsRule::GetVByIsStorage, aShopID, aIfAll);
}

OleVariant TGoodsRuleClient::GetVTeaByIsSale(const QString& aShopID, bool aIfAll)
{
    return call(TGoodsRule::GetVTeaByIsSale, aShopID, aIfAll);
}

OleVariant TGoodsRuleClient::GetNormalPacketDetailByShopID(const QString& aShopID)
{
    return call(TGoodsRule::GetNormalPacketDetailByShopID, aShopID);
}

QString TGoodsRuleClient::ServerClassName() const
{
    return TGoodsRule::Class.toString();
}

OleVariant TGoodsRuleClient::GetVAllGoodUnit(const QString& aShopID, bool aIfAll)
{
    return call(TGoodsRule::GetVAllGoodUnit, aShopID, aIfAll);
}

OleVariant TGoodsRuleClient::GetVDetailAll(bool aIsReGet)
{
    return call(TGoodsRule::GetVDetailAll, aIsReGet);
}

OleVariant TGoodsRuleClient::GetVGoodsDeductDetailByGoodsID(const QString& aGoodsID)
{
    return call(TGoodsRule::GetVGoodsDeductDetailByGoodsID, aGoodsID);
}
