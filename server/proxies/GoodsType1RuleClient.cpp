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

OleVariant TGoodsType1RuleClient::GetAllSale(bool aIfAll)
{
    return call(TGoodsType1Rule::GetAllSale, aIfAll);
}

OleVariant TGoodsType1RuleClient::GetAllStock(bool aIfAll)
{
    return call(TGoodsType1Rule::GetAllStock, aIfAll);
}

void TGoodsType1RuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TGoodsType1Rule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TGoodsType1RuleClient::GetReportUseType1Data(const QString& aShopID, bool aIsGetUseData)
{
    return call(TGoodsType1Rule::GetReportUseType1Data, aShopID, aIsGetUseData);
}

void TGoodsType1RuleClient::SaveReportUseType1Data(const OleVariant& aDelta, int& oErrorCount,
                                                   QString& oMessage)
{
    call(TGoodsType1Rule::SaveReportUseType1Data, aDelta, oErrorCount, oMessage);
}

OleVariant TGoodsType1RuleClient::GetGoodsType1UsedData(const QString& aShopID, bool aIfGetAll)
{
    return call(TGoodsType1Rule::GetGoodsType1UsedData, aShopID, aIfGetAll);
}

OleVariant TGoodsType1RuleClient::GetOneGoodsType1UsedData(const QString& aShopID,
                                                           const QString& aGoodsTypeID)
{
    return call(TGoodsType1Rule::GetOneGoodsType1UsedData, aShopID, aGoodsTypeID);
}

bool TGoodsType1RuleClient::SetReportGoodsType1Use(const QString& aGoodsTypeID,
                                                   const QString& aShopID, QString& oMessage)
{
    return call(TGoodsType1Rule::SetReportGoodsType1Use, aGoodsTypeID, aShopID, oMessage);
}
