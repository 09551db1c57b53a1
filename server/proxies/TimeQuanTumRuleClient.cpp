/*
 * Lists, saves and deletes a shop's time windows through the server class TTimeQuanTumRule; Save
 * reports through oErrorCount and oMessage, DeleteByID through its result and oMessage.
 */
#include "TimeQuanTumRuleClient.h"

#include "methods/TimeQuanTumRuleMethods.h"

QString TTimeQuanTumRuleClient::ServerClassName() const
{
    return TTimeQuanTumRule::Class.toString();
}

OleVariant TTimeQuanTumRuleClient::GetAll(const QString& aShopID)
{
    return call(TTimeQuanTumRule::GetAll, aShopID);
}

void TTimeQuanTumRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TTimeQuanTumRule::Save, aDelta, oErrorCount, oMessage);
}

bool TTimeQuanTumRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TTimeQuanTumRule::DeleteByID, aID, oMessage);
}
