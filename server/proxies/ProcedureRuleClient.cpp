/*
 * Forwards two requests about a record's key value through the inherited call.
 */
#include "ProcedureRuleClient.h"

#include "methods/ProcedureRuleMethods.h"

void TProcedureRuleClient::GetProcedure(const QString& aTableName, const QString& aPrimaryName,
                                        const QString& aOldkey, const QString& aNewKey)
{
    call(TProcedureRule::GetProcedure, aTableName, aPrimaryName, aOldkey, aNewKey);
}

// The table, its key column, the old key and the new key are four QStrings in a row, so their
// order is the caller's duty. Unlike GetProcedure, this method reports back, through its bool and
// oMessage.
bool TProcedureRuleClient::UpdateIDByTable(const OleVariant& aDataUpLoadDelta,
                                           const QString& aTableName, const QString& aPrimaryName,
                                           const QString& aOldkey, const QString& aNewKey,
                                           int isUpdate, QString& oMessage)
{
    return call(TProcedureRule::UpdateIDByTable, aDataUpLoadDelta, aTableName, aPrimaryName,
                aOldkey, aNewKey, isUpdate, oMessage);
}

QString TProcedureRuleClient::ServerClassName() const
{
    return TProcedureRule::Class.toString();
}
