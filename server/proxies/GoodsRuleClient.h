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
};
