#include "MicroPayRuleClient.h"

#include "methods/MicroPayRuleMethods.h"

QString TMicroPayRuleClient::ServerClassName() const
{
    return TMicroPayRule::Class.toString();
}

OleVariant TMicroPayRuleClient::GetData(const QString& aShopID, const QString& aStartDate,
                                        const QString& aEndDate)
{
    return call(TMicroPayRule::GetData, aShopID, aStartDate, aEndDate);
}

void TMicroPayRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TMicroPayRule::Save, aDelta, oErrorCount, oMessage);
}

bool TMicroPayRuleClient::SetProcessID(const QString& aMicroPayID, const QString& ASupplentID,
                                       const QString& ACheckoutID)
{
    return call(TMicroPayRule::SetProcessID, aMicroPayID, ASupplentID, ACheckoutID);
}

bool TMicroPayRuleClient::CheckCheckoutIDIsRefund(const QString& aCheckOutID,
                                                  const QString& aShopID)
{
    return call(TMicroPayRule::CheckCheckoutIDIsRefund, aCheckOutID, aShopID);
}

OleVariant TMicroPayRuleClient::GetActiveComputerList(const QString& aShopID)
{
    return call(TMicroPayRule::GetActiveComputerList, aShopID);
}

OleVariant TMicroPayRuleClient::GetCheckInData(const QString& aShopID, const QString& aCpuID)
{
    return call(TMicroPayRule::GetCheckInData, aShopID, aCpuID);
}

OleVariant TMicroPayRuleClient::GetTerminalData(const QString& aShopID, const QString& aCpuID)
{
    return call(TMicroPayRule::GetTerminalData, aShopID, aCpuID);
}

void TMicroPayRuleClient::SaveActiveComputer(const OleVariant& aDelta, int& oErrorCount,
                                             QString& oMessage)
{
    call(TMicroPayRule::SaveActiveComputer, aDelta, oErrorCount, oMessage);
}

void TMicroPayRuleClient::SaveCheckInData(const OleVariant& aDelta, int& oErrorCount,
                                          QString& oMessage)
{
    call(TMicroPayRule::SaveCheckInData, aDelta, oErrorCount, oMessage);
}

void TMicroPayRuleClient::SaveTerminalData(const OleVariant& aDelta, int& oErrorCount,
                                           QString& oMessage)
{
    call(TMicroPayRule::SaveTerminalData, aDelta, oErrorCount, oMessage);
}

OleVariant TMicroPayRuleClient::LoadKivPayProByPayID(const QString& pvPayID)
{
    return call(TMicroPayRule::LoadKivPayProByPayID, pvPayID);
}

OleVariant TMicroPayRuleClient::LoadKivPayProByPayIDForRefund(const QString& pvPayID)
{
    return call(TMicroPayRule::LoadKivPayProByPayIDForRefund, pvPayID);
}

void TMicroPayRuleClient::SaveKivPayPro(const OleVariant& pvDelta, int& oErrorCount,
                                        QString& oMessage)
{
    call(TMicroPayRule::SaveKivPayPro, pvDelta, oErrorCount, oMessage);
}
