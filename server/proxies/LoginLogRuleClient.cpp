/*
 * Forwards writes to the login journal, and reads of it by period and shop, to the server class
 * TLoginLogRule.
 */
#include "LoginLogRuleClient.h"

#include "methods/LoginLogRuleMethods.h"

void TLoginLogRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TLoginLogRule::Save, aDelta, oErrorCount, oMessage);
}

QString TLoginLogRuleClient::ServerClassName() const
{
    return TLoginLogRule::Class.toString();
}

OleVariant TLoginLogRuleClient::GetAllByTime(const QString& aStartDateTime,
                                             const QString& aEndDateTime, const QString& aShopID)
{
    return call(TLoginLogRule::GetAllByTime, aStartDateTime, aEndDateTime, aShopID);
}

// Unlike Save, this has neither a return value nor output parameters, so its signature gives the
// caller no outcome to test.
void TLoginLogRuleClient::SaveLoginLog(const QString& aID, const QString& aType,
                                       const QString& aRemarkStr)
{
    call(TLoginLogRule::SaveLoginLog, aID, aType, aRemarkStr);
}
