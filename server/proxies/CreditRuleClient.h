#pragma once

#include "DSProxyClient.h"

// The credit left on account at checkout, and its settlement.
class TCreditRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The credit row of that id.
    OleVariant GetByID(const QString& aID);
    // The credit view rows of a period; an empty shop or member means all;
    // aIsOnlyShowCredit keeps the rows not settled yet.
    OleVariant GetVByDate(const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopID, const QString& aClientID, bool aIsOnlyShowCredit);
    // The credit view rows of one member.
    OleVariant GetVByClientID(const QString& aClientID, bool aIsOnlyShowCredit);
    // A settlement from the stored-value card: the credit row, the member row and the
    // balance log, stored as one unit.
    void Save(const OleVariant& aCreditDelta, const OleVariant& aClientDelta,
              const OleVariant& aMoneyLogDelta, int& oErrorCount, QString& oMessage);
    // Settles the credit by cash, bank card or another payment type; false when it is
    // settled already or does not match.
    bool UpdateClearCreditDate(const QString& aID, const QString& aType, const QString& aclientId,
                               Currency Money);
    // Takes a settlement back; one from the stored-value card gives the money back to the
    // member with its balance-log row.
    bool UpdateCancelClearCreditData(const QString& aCreditID, const QString& aClientID,
                                     Currency aMoney, bool aIsVIPCard);

    // Not supported on the server: no caller.
    OleVariant GetVByCheckoutID(const QString& aCheckOutID);
    OleVariant GetCreditInfo(const QString& aStartDate, const QString& aEndDate,
                             const QString& aStartTime, const QString& aEndTime,
                             const QString& aShopID, const QString& aUserID);
    OleVariant GetCreditTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID, const QString& aUserID);
    OleVariant GetClearCreditInfo(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aStartTime, const QString& aEndTime,
                                  const QString& aShopID, const QString& aUserID);
    OleVariant GetClearCreditTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopID, const QString& aUserID);
    OleVariant GetGroupByShopIDByDate(const QString& aStartDate, const QString& aEndDate);
};
