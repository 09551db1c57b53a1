#pragma once

#include "DSProxyClient.h"

// The journal of the history clearings (T_CLEARHISTORY).
class TClearHistoryRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The row of that id; the empty packet with the fields for -1.
    OleVariant GetByAutoID(int aAutoID);
    OleVariant GetAll();
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
};
