#include "StockInDetailRuleClient.h"

#include "methods/StockInDetailRuleMethods.h"

QString TStockInDetailRuleClient::ServerClassName() const
{
    return TStockInDetailRule::Class.toString();
}

OleVariant TStockInDetailRuleClient::GetByID(const QString& aTableName, const QString& aID)
{
    return call(TStockInDetailRule::GetByID, aTableName, aID);
}

void TStockInDetailRuleClient::SaveByAllDelta(const QString& aTableName, const OleVariant& aData,
                                              int& oErrorCount, QString& oMessage)
{
    call(TStockInDetailRule::SaveByAllDelta, aTableName, aData, oErrorCount, oMessage);
}

OleVariant TStockInDetailRuleClient::GetByAutoID(const QString& aTableName, int aAutoID)
{
    return call(TStockInDetailRule::GetByAutoID, aTableName, aAutoID);
}
