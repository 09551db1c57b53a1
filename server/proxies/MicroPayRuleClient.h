#pragma once

#include "DSProxyClient.h"

// The scan-to-pay records, the gateway's per-computer bookkeeping and the own pay service's orders.
class TMicroPayRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The scan-to-pay records of a quoted shop list and two dates.
    OleVariant GetData(const QString& aShopID, const QString& aStartDate, const QString& aEndDate);
    // The change set of scan-to-pay records.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Ties a record to the recharge or the checkout it paid; false for an unknown record.
    bool SetProcessID(const QString& aMicroPayID, const QString& ASupplentID,
                      const QString& ACheckoutID);
    // True when no scan-to-pay payment of the checkout is left unrefunded.
    bool CheckCheckoutIDIsRefund(const QString& aCheckOutID, const QString& aShopID);
    // The shop's activated computers.
    OleVariant GetActiveComputerList(const QString& aShopID);
    // The check-in row of one computer.
    OleVariant GetCheckInData(const QString& aShopID, const QString& aCpuID);
    // The terminal row of one computer.
    OleVariant GetTerminalData(const QString& aShopID, const QString& aCpuID);
    // The change set of active-computer rows.
    void SaveActiveComputer(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The change set of check-in rows.
    void SaveCheckInData(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The change set of terminal rows.
    void SaveTerminalData(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The own pay-service orders of a bill's pay id.
    OleVariant LoadKivPayProByPayID(const QString& pvPayID);
    // The paid orders of a pay id that a refund may work on.
    OleVariant LoadKivPayProByPayIDForRefund(const QString& pvPayID);
    // The change set of own pay-service orders.
    void SaveKivPayPro(const OleVariant& pvDelta, int& oErrorCount, QString& oMessage);
};
