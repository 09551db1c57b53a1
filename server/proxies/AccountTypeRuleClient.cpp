/*
 * Forwards reading and saving of the entry types to the server class named in TAccountTypeRule,
 * keeping no copy of the data between calls.
 */
#include "AccountTypeRuleClient.h"

#include "methods/AccountTypeRuleMethods.h"

QString TAccountTypeRuleClient::ServerClassName() const
{
    return TAccountTypeRule::Class.toString();
}

OleVariant TAccountTypeRuleClient::GetAll()
{
    return call(TAccountTypeRule::GetAll);
}

void TAccountTypeRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TAccountTypeRule::Save, aDelta, oErrorCount, oMessage);
}

OleVariant TAccountTypeRuleClient::GetByID(const QString& aID)
{
    return call(TAccountTypeRule::GetByID, aID);
}
