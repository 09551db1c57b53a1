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

OleVariant TGoodsRuleClient::GetByID(const QString& aID)
{
    return call(TGoodsRule::GetByID, aID);
}

bool TGoodsRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TGoodsRule::DeleteByID, aID, oMessage);
}

void TGoodsRuleClient::Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage)
{
    call(TGoodsRule::Save, aAllData, oErrorCount, oMessage);
}

void TGoodsRuleClient::SaveDetail(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TGoodsRule::SaveDetail, aDelta, oErrorCount, oMessage);
}

OleVariant TGoodsRuleClient::GetDetailByGoodsID(const QString& aGoodsID)
{
    return call(TGoodsRule::GetDetailByGoodsID, aGoodsID);
}

OleVariant TGoodsRuleClient::GetUnitByGoodsID(const QString& aGoodsID)
{
    return call(TGoodsRule::GetUnitByGoodsID, aGoodsID);
}

OleVariant TGoodsRuleClient::GetGoodsDeductDetailByGoodsID(const QString& aGoodsID)
{
    return call(TGoodsRule::GetGoodsDeductDetailByGoodsID, aGoodsID);
}

OleVariant TGoodsRuleClient::GetGoodsTimeByGoodsID(const QString& aGoodsID)
{
    return call(TGoodsRule::GetGoodsTimeByGoodsID, aGoodsID);
}

OleVariant TGoodsRuleClient::GetShopGoodsByGoodsID(const QString& aGoodsID)
{
    return call(TGoodsRule::GetShopGoodsByGoodsID, aGoodsID);
}

OleVariant TGoodsRuleClient::GetVByShopID(const QString& aID, bool aIfAll)
{
    return call(TGoodsRule::GetVByShopID, aID, aIfAll);
}

OleVariant TGoodsRuleClient::GetVByIsQueue(const QString& aShopID)
{
    return call(TGoodsRule::GetVByIsQueue, aShopID);
}

OleVariant TGoodsRuleClient::GetGoodsDeductDetailByShopID(const QString& aShopID)
{
    return call(TGoodsRule::GetGoodsDeductDetailByShopID, aShopID);
}

OleVariant TGoodsRuleClient::GetVByIsSaleByType(const QString& aShopID, int aType, bool aIfAll)
{
    return call(TGoodsRule::GetVByIsSaleByType, aShopID, aType, aIfAll);
}

OleVariant TGoodsRuleClient::GetVByIsSaleByPedicure(const QString& aShopID, int aType, bool aIfAll)
{
    return call(TGoodsRule::GetVByIsSaleByPedicure, aShopID, aType, aIfAll);
}

OleVariant TGoodsRuleClient::GetVByIsSaleAndFilterTea(const QString& aShopID, bool aIfAll)
{
    return call(TGoodsRule::GetVByIsSaleAndFilterTea, aShopID, aIfAll);
}

OleVariant TGoodsRuleClient::GetVConsumeSpiceByIsSale(const QString& aShopID, bool aIfAll)
{
    return call(TGoodsRule::GetVConsumeSpiceByIsSale, aShopID, aIfAll);
}

OleVariant TGoodsRuleClient::GetIsSaleGoodsByHeadShipID(const QString& aShopID,
                                                        const QString& aHeadShipId)
{
    return call(TGoodsRule::GetIsSaleGoodsByHeadShipID, aShopID, aHeadShipId);
}

OleVariant TGoodsRuleClient::GetExpendGoodsDetail(const QString& aShopID)
{
    return call(TGoodsRule::GetExpendGoodsDetail, aShopID);
}

OleVariant TGoodsRuleClient::GetVGoodsHeadShipDeductByIsSale(const QString& aShopID)
{
    return call(TGoodsRule::GetVGoodsHeadShipDeductByIsSale, aShopID);
}

OleVariant TGoodsRuleClient::GetGoodsPrice()
{
    return call(TGoodsRule::GetGoodsPrice);
}

int TGoodsRuleClient::GetIsOverTimeByConsumeID(const QString& aConsumeID)
{
    return call(TGoodsRule::GetIsOverTimeByConsumeID, aConsumeID);
}

OleVariant TGoodsRuleClient::GetShopGoodsData(const QString& aShopID)
{
    return call(TGoodsRule::GetShopGoodsData, aShopID);
}

OleVariant TGoodsRuleClient::GetAllShopGoodsData()
{
    return call(TGoodsRule::GetAllShopGoodsData);
}

bool TGoodsRuleClient::SetGoodsArea(const QString& aGoodsIDs, const QString& aArea)
{
    return call(TGoodsRule::SetGoodsArea, aGoodsIDs, aArea);
}

bool TGoodsRuleClient::UpdateGoodsRecomment(const QString& aGoodsID, bool aIsRecomment)
{
    return call(TGoodsRule::UpdateGoodsRecomment, aGoodsID, aIsRecomment);
}

OleVariant TGoodsRuleClient::GetShowGoodsByTypeID(const QString& aShopID, const QString& aTypeID)
{
    return call(TGoodsRule::GetShowGoodsByTypeID, aShopID, aTypeID);
}

OleVariant TGoodsRuleClient::GetShowGoods(const QString& aShopID)
{
    return call(TGoodsRule::GetShowGoods, aShopID);
}

OleVariant TGoodsRuleClient::GetShowGoodsDetail(const QString& aShopID)
{
    return call(TGoodsRule::GetShowGoodsDetail, aShopID);
}

void TGoodsRuleClient::SaveShowGoods(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TGoodsRule::SaveShowGoods, aDelta, oErrorCount, oMessage);
}

OleVariant TGoodsRuleClient::GetGoodsPacketByID(const QString& aID)
{
    return call(TGoodsRule::GetGoodsPacketByID, aID);
}

OleVariant TGoodsRuleClient::GetPacketDetailByPacketID(const QString& aID)
{
    return call(TGoodsRule::GetPacketDetailByPacketID, aID);
}

OleVariant TGoodsRuleClient::GetGoodsPacketByShopID(const QString& aShopID)
{
    return call(TGoodsRule::GetGoodsPacketByShopID, aShopID);
}

OleVariant TGoodsRuleClient::GetPacketDetailByShopID(const QString& aShopID)
{
    return call(TGoodsRule::GetPacketDetailByShopID, aShopID);
}

void TGoodsRuleClient::SaveGoodsPacket(const OleVariant& aDelta, const OleVariant& aDetailDelta,
                                       int& oErrorCount, QString& oMessage)
{
    call(TGoodsRule::SaveGoodsPacket, aDelta, aDetailDelta, oErrorCount, oMessage);
}

bool TGoodsRuleClient::DeleteGoodsPacketByID(const QString& aID, QString& oMessage)
{
    return call(TGoodsRule::DeleteGoodsPacketByID, aID, oMessage);
}

void TGoodsRuleClient::SaveGoodsPlus(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TGoodsRule::SaveGoodsPlus, aDelta, oErrorCount, oMessage);
}

bool TGoodsRuleClient::DeleteGoodsPlusByID(const QString& aID, QString& oMessage)
{
    return call(TGoodsRule::DeleteGoodsPlusByID, aID, oMessage);
}

OleVariant TGoodsRuleClient::GetGoodsPlusByGoodsID(const QString& aGoodsId)
{
    return call(TGoodsRule::GetGoodsPlusByGoodsID, aGoodsId);
}

OleVariant TGoodsRuleClient::GetAllGoodsAddClockRule(const QString& aShopID)
{
    return call(TGoodsRule::GetAllGoodsAddClockRule, aShopID);
}

OleVariant TGoodsRuleClient::GetGoodsAddClockRuleByID(const QString& aID)
{
    return call(TGoodsRule::GetGoodsAddClockRuleByID, aID);
}

void TGoodsRuleClient::SaveGoodsAddClockRule(const OleVariant& aDelta, int& oErrorCount,
                                             QString& oErrorMsg)
{
    call(TGoodsRule::SaveGoodsAddClockRule, aDelta, oErrorCount, oErrorMsg);
}

bool TGoodsRuleClient::CheckGoodsAddClockRule(const QString& aShopID, const QString& aPreGoodsID,
                                              const QString& aCurGoodsID)
{
    return call(TGoodsRule::CheckGoodsAddClockRule, aShopID, aPreGoodsID, aCurGoodsID);
}

OleVariant TGoodsRuleClient::GetAllGoodsCustomTypes(const QString& aShopID)
{
    return call(TGoodsRule::GetAllGoodsCustomTypes, aShopID);
}

OleVariant TGoodsRuleClient::GetGoodsCustomTypesByID(const QString& aID)
{
    return call(TGoodsRule::GetGoodsCustomTypesByID, aID);
}

OleVariant TGoodsRuleClient::GetGoodsCustomTypeDetailsByTypeID(const QString& aTypeID)
{
    return call(TGoodsRule::GetGoodsCustomTypeDetailsByTypeID, aTypeID);
}

bool TGoodsRuleClient::SaveGoodsCustomTypeData(const OleVariant& aGoodsCustomTypeData,
                                               const OleVariant& aGoodsCustomTypeDetailData,
                                               int& oErrorCount, QString& oMessage)
{
    return call(TGoodsRule::SaveGoodsCustomTypeData, aGoodsCustomTypeData,
                aGoodsCustomTypeDetailData, oErrorCount, oMessage);
}

OleVariant TGoodsRuleClient::GetAllGoodsCustomTypeInfos(const QString& aShopID)
{
    return call(TGoodsRule::GetAllGoodsCustomTypeInfos, aShopID);
}

OleVariant TGoodsRuleClient::GetTastes(const QString& aShopID)
{
    return call(TGoodsRule::GetTastes, aShopID);
}

void TGoodsRuleClient::SaveGoodsTaste(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TGoodsRule::SaveGoodsTaste, aDelta, oErrorCount, oMessage);
}

void TGoodsRuleClient::SaveTaste(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TGoodsRule::SaveTaste, aDelta, oErrorCount, oMessage);
}

OleVariant TGoodsRuleClient::GetGoodsTaste(const QString& aShopID, const QString& aGoodsID)
{
    return call(TGoodsRule::GetGoodsTaste, aShopID, aGoodsID);
}

QString TGoodsRuleClient::GetTasteByGoodsID(const QString& aShopID, const QString& aGoodsID)
{
    return call(TGoodsRule::GetTasteByGoodsID, aShopID, aGoodsID);
}

OleVariant TGoodsRuleClient::GetGoodsScheme(const QString& pvShopId, const QString& pvSchemeId)
{
    return call(TGoodsRule::GetGoodsScheme, pvShopId, pvSchemeId);
}

OleVariant TGoodsRuleClient::GetSchemeDetail(const QString& pvShopId, const QString& pvSchemeId)
{
    return call(TGoodsRule::GetSchemeDetail, pvShopId, pvSchemeId);
}

OleVariant TGoodsRuleClient::GetVGoodsScheme(const QString& pvShopId, const QString& pvSchemeId)
{
    return call(TGoodsRule::GetVGoodsScheme, pvShopId, pvSchemeId);
}

int TGoodsRuleClient::SaveGoodsScheme(const OleVariant& pvSchemeDelta,
                                      const OleVariant& pvSchemeDetailDelta, QString& oMessage)
{
    return call(TGoodsRule::SaveGoodsScheme, pvSchemeDelta, pvSchemeDetailDelta, oMessage);
}

bool TGoodsRuleClient::DelGoodsScheme(const QString& pvSchemeId, QString& oMessage)
{
    return call(TGoodsRule::DelGoodsScheme, pvSchemeId, oMessage);
}

OleVariant TGoodsRuleClient::FindSchemeByGoodsId(const QString& pvGoodsId)
{
    return call(TGoodsRule::FindSchemeByGoodsId, pvGoodsId);
}

bool TGoodsRuleClient::CheckSchemeInTime(const QString& pvSchemeId, TDateTime pvDateTime,
                                         QString& oMessage)
{
    return call(TGoodsRule::CheckSchemeInTime, pvSchemeId, pvDateTime, oMessage);
}

OleVariant TGoodsRuleClient::GetSchemeDateTime(const QString& pvShopId, const QString& pvName)
{
    return call(TGoodsRule::GetSchemeDateTime, pvShopId, pvName);
}

int TGoodsRuleClient::SaveSchemeDateTime(const OleVariant& pvSchemeDTDelta, QString& oMessage)
{
    return call(TGoodsRule::SaveSchemeDateTime, pvSchemeDTDelta, oMessage);
}

bool TGoodsRuleClient::DelSchemeDateTime(const QString& pvSchemeId, QString& oMessage)
{
    return call(TGoodsRule::DelSchemeDateTime, pvSchemeId, oMessage);
}

OleVariant TGoodsRuleClient::GetGoodsSchemeWithTime(const QString& pvShopId)
{
    return call(TGoodsRule::GetGoodsSchemeWithTime, pvShopId);
}
