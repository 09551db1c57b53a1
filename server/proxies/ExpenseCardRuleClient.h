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
    // The master card of a card: the card itself unless it is another card's slave; empty for
    // an empty or unknown card.
    QString GetMasterCardIdByCardId(const QString& pvCardId);
    // The master card of the card bound to the hand tag (record id); empty without one.
    QString GetMasterCardIdByHandBeandId(const QString& pvHandBeandId);
    // The member a member-type card stands for (the cdsClient layout); oErrorCount 0 when
    // there is one, else 1 and no rows.
    OleVariant GetClientByCardId(const QString& pvCardId, int& oErrorCount);
    // Whether the bills (quoted id list) may be deleted: the card rows their deletion
    // changes, or a refusal in oErrorCount and oMessage.
    OleVariant CheckAllowDeleteReceives(const QString& aReceiveIDs, int& oErrorCount,
                                        QString& oMessage);
    // Lets the server check out the shop's bills that consumption cards pay in full; the
    // boards call it after a technician's clock changed. Answers nothing.
    void AutoCheckoutByExpenseCard(const QString& pvShopId);
};
