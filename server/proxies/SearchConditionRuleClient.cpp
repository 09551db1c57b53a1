/*
 * Forwards the station's calls to the method descriptors of the same name in TSearchConditionRule,
 * with no checking or caching on the way; what a read brings back is returned as it is.
 */
#include "SearchConditionRuleClient.h"

#include "methods/SearchConditionRuleMethods.h"

OleVariant TSearchConditionRuleClient::GetAll(bool aIsReGet)
{
    return call(TSearchConditionRule::GetAll, aIsReGet);
}

OleVariant TSearchConditionRuleClient::GetBase(const QString& aField, const QString& aTable)
{
    return call(TSearchConditionRule::GetBase, aField, aTable);
}

QString TSearchConditionRuleClient::ServerClassName() const
{
    return TSearchConditionRule::Class.toString();
}

OleVariant TSearchConditionRuleClient::GetByTable(const QString& aTable)
{
    return call(TSearchConditionRule::GetByTable, aTable);
}

void TSearchConditionRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The error count and message are the caller's own variables, passed on by reference; nothing
    // here resets or tests them.
    call(TSearchConditionRule::Save, aDelta, oErrorCount, oMessage);
}
