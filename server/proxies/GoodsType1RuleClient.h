#pragma once

#include "DSProxyClient.h"

// The methods of the server class TGoodsType1Rule that the station calls.
class TGoodsType1RuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(bool aIsReGet, bool aIfAll);
    OleVariant GetAllSale(bool aIfAll);
    OleVariant GetAllStock(bool aIfAll);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetReportUseType1Data(const QString& aShopID, bool aIsGetUseData);
    void SaveReportUseType1Data(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetGoodsType1UsedData(const QString& aShopID, bool aIfGetAll);
    OleVariant GetOneGoodsType1UsedData(const QString& aShopID, const QString& aGoodsTypeID);
    bool SetReportGoodsType1Use(const QString& aGoodsTypeID, const QString& aShopID,
                                QString& oMessage);
};
