#include "CustomRuleClient.h"

bool TCustomRuleClient::SaveTablesLocal(const OleVariant& pvDeltas, QString& oMessage)
{
    return call<bool>(u"SaveTablesLocal", in(pvDeltas), out(oMessage));
}

bool TCustomRuleClient::SaveTablesRemote(const OleVariant& pvDeltas, QString& oMessage)
{
    return call<bool>(u"SaveTablesRemote", in(pvDeltas), out(oMessage));
}

OleVariant TCustomRuleClient::GetTableEmptyForNewRecord(int pvTable)
{
    return call<OleVariant>(u"GetTableEmptyForNewRecord", in(pvTable));
}
