#pragma once

#include "DSProxyClient.h"

// The methods of the server class TExpenseCardRule that the station calls.
class TExpenseCardRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetAll(const QString& ashopID);
    QString GetUniqueCodeByCardID(const QString& aCardID);
    // Empty when no card has that internal number.
    QString GetCardIDByInternalCardID(const QString& aInternalCardID);
    // Stores consumption-card log rows (the cdsExpenseCardLog layout).
    void SaveLog(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Whether the bills (quoted id list) may be deleted: the card rows their deletion
    // changes, or a refusal in oErrorCount and oMessage.
    OleVariant CheckAllowDeleteReceives(const QString& aReceiveIDs, int& oErrorCount,
                                        QString& oMessage);
};
