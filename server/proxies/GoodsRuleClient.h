#pragma once

#include "DSProxyClient.h"

// The methods of the server class TGoodsRule that the station calls.
class TGoodsRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetGoodsDataByShopGoodsMode(const QString& aShopID);
    void SaveShopGoodsMode(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    OleVariant GetVAllDeduct(bool aIsReGet);
    OleVariant GetAllGoodsTime(bool aIsReGet);
    OleVariant GetVAll(bool aIsReGet, bool aIfAll);
    OleVariant GetVByShop(const QString& aShopID, bool aIfAll);
    OleVariant GetGoodsPlusByShopID(const QString& aShopID);
    OleVariant GetVByIsSale(const QString& aShopID, bool aIfAll);
    OleVariant GetVGoodsDeductDetailByIsSale(const QString& aShopID);
    // The commission rules of one item, on sale or not (rows of cdsVGoodsDeductDetailIsSale).
    OleVariant GetVGoodsDeductDetailByGoodsID(const QString& aGoodsID);
    OleVariant GetVByIsStorage(const QString& aShopID, bool aIfAll);
    OleVariant GetVTeaByIsSale(const QString& aShopID, bool aIfAll);
    OleVariant GetNormalPacketDetailByShopID(const QString& aShopID);
    // The sale units of the items (F_AUTOID, F_GOODID, F_UNITID, F_BARCODE, F_RATE,
    // F_UNITNAME, F_UNITPRICE).
    OleVariant GetVAllGoodUnit(const QString& aShopID, bool aIfAll);
    // The parts of the composed items, for cdsVGoodsDetail.
    OleVariant GetVDetailAll(bool aIsReGet);
    OleVariant GetByID(const QString& aID);
    bool DeleteByID(const QString& aID, QString& oMessage);
    void Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    void SaveDetail(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetDetailByGoodsID(const QString& aGoodsID);
    OleVariant GetUnitByGoodsID(const QString& aGoodsID);
    OleVariant GetGoodsDeductDetailByGoodsID(const QString& aGoodsID);
    OleVariant GetGoodsTimeByGoodsID(const QString& aGoodsID);
    OleVariant GetShopGoodsByGoodsID(const QString& aGoodsID);
    OleVariant GetVByShopID(const QString& aID, bool aIfAll);
    OleVariant GetVByIsQueue(const QString& aShopID);
    OleVariant GetGoodsDeductDetailByShopID(const QString& aShopID);
    OleVariant GetVByIsSaleByType(const QString& aShopID, int aType, bool aIfAll);
    OleVariant GetVByIsSaleByPedicure(const QString& aShopID, int aType, bool aIfAll);
    OleVariant GetVByIsSaleAndFilterTea(const QString& aShopID, bool aIfAll);
    OleVariant GetVConsumeSpiceByIsSale(const QString& aShopID, bool aIfAll);
    OleVariant GetIsSaleGoodsByHeadShipID(const QString& aShopID, const QString& aHeadShipId);
    OleVariant GetExpendGoodsDetail(const QString& aShopID);
    OleVariant GetVGoodsHeadShipDeductByIsSale(const QString& aShopID);
    OleVariant GetGoodsPrice();
    int GetIsOverTimeByConsumeID(const QString& aConsumeID);
    OleVariant GetShopGoodsData(const QString& aShopID);
    OleVariant GetAllShopGoodsData();
    bool SetGoodsArea(const QString& aGoodsIDs, const QString& aArea);
    bool UpdateGoodsRecomment(const QString& aGoodsID, bool aIsRecomment);
    OleVariant GetShowGoodsByTypeID(const QString& aShopID, const QString& aTypeID);
    OleVariant GetShowGoods(const QString& aShopID);
    OleVariant GetShowGoodsDetail(const QString& aShopID);
    void SaveShowGoods(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetGoodsPacketByID(const QString& aID);
    OleVariant GetPacketDetailByPacketID(const QString& aID);
    OleVariant GetGoodsPacketByShopID(const QString& aShopID);
    OleVariant GetPacketDetailByShopID(const QString& aShopID);
    void SaveGoodsPacket(const OleVariant& aDelta, const OleVariant& aDetailDelta, int& oErrorCount,
                         QString& oMessage);
    bool DeleteGoodsPacketByID(const QString& aID, QString& oMessage);
    void SaveGoodsPlus(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteGoodsPlusByID(const QString& aID, QString& oMessage);
    OleVariant GetGoodsPlusByGoodsID(const QString& aGoodsId);
    OleVariant GetAllGoodsAddClockRule(const QString& aShopID);
    OleVariant GetGoodsAddClockRuleByID(const QString& aID);
    void SaveGoodsAddClockRule(const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg);
    bool CheckGoodsAddClockRule(const QString& aShopID, const QString& aPreGoodsID,
                                const QString& aCurGoodsID);
    OleVariant GetAllGoodsCustomTypes(const QString& aShopID);
    OleVariant GetGoodsCustomTypesByID(const QString& aID);
    OleVariant GetGoodsCustomTypeDetailsByTypeID(const QString& aTypeID);
    bool SaveGoodsCustomTypeData(const OleVariant& aGoodsCustomTypeData,
                                 const OleVariant& aGoodsCustomTypeDetailData, int& oErrorCount,
                                 QString& oMessage);
    OleVariant GetAllGoodsCustomTypeInfos(const QString& aShopID);
    OleVariant GetTastes(const QString& aShopID);
    void SaveGoodsTaste(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    void SaveTaste(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetGoodsTaste(const QString& aShopID, const QString& aGoodsID);
    QString GetTasteByGoodsID(const QString& aShopID, const QString& aGoodsID);
    OleVariant GetGoodsScheme(const QString& pvShopId, const QString& pvSchemeId);
    OleVariant GetSchemeDetail(const QString& pvShopId, const QString& pvSchemeId);
    OleVariant GetVGoodsScheme(const QString& pvShopId, const QString& pvSchemeId);
    int SaveGoodsScheme(const OleVariant& pvSchemeDelta, const OleVariant& pvSchemeDetailDelta,
                        QString& oMessage);
    bool DelGoodsScheme(const QString& pvSchemeId, QString& oMessage);
    OleVariant FindSchemeByGoodsId(const QString& pvGoodsId);
    bool CheckSchemeInTime(const QString& pvSchemeId, TDateTime pvDateTime, QString& oMessage);
    OleVariant GetSchemeDateTime(const QString& pvShopId, const QString& pvName);
    int SaveSchemeDateTime(const OleVariant& pvSchemeDTDelta, QString& oMessage);
    bool DelSchemeDateTime(const QString& pvSchemeId, QString& oMessage);
    OleVariant GetGoodsSchemeWithTime(const QString& pvShopId);
};
