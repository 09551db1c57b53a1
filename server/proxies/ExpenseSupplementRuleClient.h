/*
 * Declares the client side of supplements, refunds and their payments. It has no data members of
 * its own, and its constructors are inherited from TDSAdminClient. Inputs are const references or
 * a bool, so a call can report back only through the return value and, in Save, through
 * oErrorCount and oMessage.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TExpenseSupplementRule that the station calls.
class TExpenseSupplementRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    // Overrides the base class's virtual method, which lets code that knows only TDSAdminClient
    // obtain this client's server class.
    QString ServerClassName() const override;

    OleVariant GetByID(const QString& aSupplementID);
    // The two outputs need variables of exactly int and QString, because a non-const reference
    // does not bind to a literal or a converted value.
    void Save(const OleVariant& aDelta, const OleVariant& aExpenseCardDelta,
              const OleVariant& aPaymentDelta, const QString& aCardID, bool IsMaster,
              int& oErrorCount, QString& oMessage);
    OleVariant GetVPaymentByDateAndType(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aType, const QString& aShopID);
    // A false result comes without a reason, as there is no message argument.
    bool UpdateSupplementType(const QString& aExpenseSupplementID, const QString& aSupplementType,
                              const QString& aSupplementTypeStr);
    OleVariant GetSupplementTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aShopID, const QString& aUserID);
    // Unlike GetSupplementTotalInfo, this one also takes a start and an end time, placed after
    // both dates.
    OleVariant GetSupplementInfo(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aStartTime, const QString& aEndTime,
                                 const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementPaymentTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aShopID, const QString& aUserID);
    OleVariant GetRefundPaymentTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aShopID, const QString& aUserID);
    OleVariant GetSupplementPaymentInfo(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aStartTime, const QString& aEndTime,
                                        const QString& aShopID, const QString& aUserID);
    OleVariant GetRefundPaymentInfo(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopID, const QString& aUserID);
};
