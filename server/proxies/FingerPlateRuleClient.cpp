#include "FingerPlateRuleClient.h"

#include "methods/FingerPlateRuleMethods.h"

OleVariant TFingerPlateRuleClient::GetLocalAll(const QString& aType, const QString& aShopID)
{
    return call(TFingerPlateRule::GetLocalAll, aType, aShopID);
}

OleVariant TFingerPlateRuleClient::GetAll(const QString& aType, const QString& aShopID)
{
    return call(TFingerPlateRule::GetAll, aType, aShopID);
}

OleVariant TFingerPlateRuleClient::GetClientFingerData(const QString& aClientID)
{
    return call(TFingerPlateRule::GetClientFingerData, aClientID);
}

void TFingerPlateRuleClient::SaveClient(const OleVariant& aDelta, int& oErrorCount,
                                        QString& oMessage)
{
    call(TFingerPlateRule::SaveClient, aDelta, oErrorCount, oMessage);
}

void TFingerPlateRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TFingerPlateRule::Save, aDelta, oErrorCount, oMessage);
}

void TFingerPlateRuleClient::DownloadData(const QString& aShopID, int& oErrorCount,
                                          QString& oMessage)
{
    call(TFingerPlateRule::DownloadData, aShopID, oErrorCount, oMessage);
}

QString TFingerPlateRuleClient::ServerClassName() const
{
    return TFingerPlateRule::Class.toString();
}
