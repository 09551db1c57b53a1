#include "GoodsRuleClient.h"

OleVariant TGoodsRuleClient::GetGoodsDataByShopGoodsMode(const QString& aShopID)
{
    return call<OleVariant>(u"GetGoodsDataByShopGoodsMode", in(aShopID));
}

void TGoodsRuleClient::SaveShopGoodsMode(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    call(u"SaveShopGoodsMode", in(aDelta), out(oErrorCount), out(oErrorMsg));
}

OleVariant TGoodsRuleClient::GetVAllDeduct(bool aIsReGet)
{
    return call<OleVariant>(u"GetVAllDeduct", in(aIsReGet));
}

OleVariant TGoodsRuleClient::GetAllGoodsTime(bool aIsReGet)
{
    return call<OleVariant>(u"GetAllGoodsTime", in(aIsReGet));
}

OleVariant TGoodsRuleClient::GetVAll(bool aIsReGet, bool aIfAll)
{
    return call<OleVariant>(u"GetVAll", in(aIsReGet), in(aIfAll));
}

OleVariant TGoodsRuleClient::GetVByShop(const QString& aShopID, bool aIfAll)
{
    return call<OleVariant>(u"GetVByShop", in(aShopID), in(aIfAll));
}

OleVariant TGoodsRuleClient::GetGoodsPlusByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetGoodsPlusByShopID", in(aShopID));
}

OleVariant TGoodsRuleClient::GetVByIsSale(const QString& aShopID, bool aIfAll)
{
    return call<OleVariant>(u"GetVByIsSale", in(aShopID), in(aIfAll));
}

OleVariant TGoodsRuleClient::GetVGoodsDeductDetailByIsSale(const QString& aShopID)
{
    return call<OleVariant>(u"GetVGoodsDeductDetailByIsSale", in(aShopID));
}

OleVariant TGoodsRuleClient::GetVByIsStorage(const QString& aShopID, bool aIfAll)
{
    return call<OleVariant>(u"GetVByIsStorage", in(aShopID), in(aIfAll));
}

OleVariant TGoodsRuleClient::GetVTeaByIsSale(const QString& aShopID, bool aIfAll)
{
    return call<OleVariant>(u"GetVTeaByIsSale", in(aShopID), in(aIfAll));
}

OleVariant TGoodsRuleClient::GetNormalPacketDetailByShopID(const QString& aShopID)
{
    return call<OleVariant>(u"GetNormalPacketDetailByShopID", in(aShopID));
}
