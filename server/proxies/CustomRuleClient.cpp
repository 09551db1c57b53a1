#include "CustomRuleClient.h"

#include "methods/CustomRuleMethods.h"

bool TCustomRuleClient::SaveTablesLocal(const OleVariant& pvDeltas, QString& oMessage)
{
    return call(TCustomRule::SaveTablesLocal, pvDeltas, oMessage);
}

bool TCustomRuleClient::SaveTablesRemote(const OleVariant& pvDeltas, QString& oMessage)
{
    return call(TCustomRule::SaveTablesRemote, pvDeltas, oMessage);
}

OleVariant TCustomRuleClient::GetTableEmptyForNewRecord(int pvTable)
{
    return call(TCustomRule::GetTableEmptyForNewRecord, pvTable);
}

QString TCustomRuleClient::ServerClassName() const
{
    return TCustomRule::Class.toString();
}
