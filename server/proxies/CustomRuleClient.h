#pragma once

#include "DSProxyClient.h"

// Change sets of several tables in one call, and empty packets of a table
// (by its TTableName number) as the ground for new rows.
class TCustomRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    bool SaveTablesLocal(const OleVariant& pvDeltas, QString& oMessage);
    bool SaveTablesRemote(const OleVariant& pvDeltas, QString& oMessage);
    OleVariant GetTableEmptyForNewRecord(int pvTable);
};
