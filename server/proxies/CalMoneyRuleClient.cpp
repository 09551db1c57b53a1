#include "CalMoneyRuleClient.h"

#include "methods/CalMoneyRuleMethods.h"

QString TCalMoneyRuleClient::ServerClassName() const
{
    return TCalMoneyRule::Class.toString();
}

OleVariant TCalMoneyRuleClient::GetParameterDataByShopID(const QString& aShopID,
                                                         const QString& aType)
{
    return call(TCalMoneyRule::GetParameterDataByShopID, aShopID, aType);
}

OleVariant TCalMoneyRuleClient::GetFunctionDataByShopID(const QString& aShopID,
                                                        const QString& aType)
{
    return call(TCalMoneyRule::GetFunctionDataByShopID, aShopID, aType);
}

OleVariant TCalMoneyRuleClient::GetClassDataByShopID(const QString& aShopID, const QString& aType)
{
    return call(TCalMoneyRule::GetClassDataByShopID, aShopID, aType);
}

OleVariant TCalMoneyRuleClient::GetFunctionDataForRun(const QString& aShopID)
{
    return call(TCalMoneyRule::GetFunctionDataForRun, aShopID);
}

OleVariant TCalMoneyRuleClient::GetParameterListData()
{
    return call(TCalMoneyRule::GetParameterListData);
}

void TCalMoneyRuleClient::SaveParameterList(const OleVariant& aDelta, int& oErrorCount,
                                            QString& oMessage)
{
    call(TCalMoneyRule::SaveParameterList, aDelta, oErrorCount, oMessage);
}

void TCalMoneyRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TCalMoneyRule::Save, aDelta, oErrorCount, oMessage);
}
