#include "CaseHistoryRuleClient.h"

#include "methods/CaseHistoryRuleMethods.h"

QString TCaseHistoryRuleClient::ServerClassName() const
{
    return TCaseHistoryRule::Class.toString();
}

OleVariant TCaseHistoryRuleClient::GetAll()
{
    return call(TCaseHistoryRule::GetAll);
}

void TCaseHistoryRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TCaseHistoryRule::Save, aDelta, oErrorCount, oMessage);
}
