/*
 * Serves two data sets of TSmartListRule, the plain list and the CAN list, each with a save of its
 * own, relayed one call at a time.
 */
#include "SmartListRuleClient.h"

#include "methods/SmartListRuleMethods.h"

OleVariant TSmartListRuleClient::GetAll(const QString& aShopID)
{
    return call(TSmartListRule::GetAll, aShopID);
}

QString TSmartListRuleClient::ServerClassName() const
{
    return TSmartListRule::Class.toString();
}

OleVariant TSmartListRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TSmartListRule::GetByShopID, aShopID);
}

void TSmartListRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TSmartListRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TSmartListRuleClient::GetAllCANList(const QString& aShopID)
{
    return call(TSmartListRule::GetAllCANList, aShopID);
}

void TSmartListRuleClient::SaveCAN(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // SaveCAN and Save take the same arguments, so the descriptor alone decides which server
    // method gets the delta.
    call(TSmartListRule::SaveCAN, aDelta, oErrorCount, oMessage);
}
