/*
 * Gives callers typed methods over the calling machinery inherited from TDSAdminClient. The class
 * adds no fields of its own, so one call leaves nothing here for the next to depend on. Reads hand
 * back an OleVariant or a single Currency amount, while changes report through a bool or through
 * out arguments.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TArrearageRule that the station calls: member debts and
// repayments.
class TArrearageRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The open debts whose repayment date falls between the two dates.
    OleVariant GetAwokeVArrearageByShopID(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID);

    OleVariant GetVByAutoID(const QString& aAutoID);
    // The amount travels beside the two ids, and aAutoID comes before aID; both are strings, so
    // swapping them still compiles. Test the returned bool as well as oMessage.
    bool DeleteByAutoID(const QString& aAutoID, const QString& aID, Currency arrearageMoney,
                        QString& oMessage);
    OleVariant GetVAll(const QString& aStartDate, const QString& aEndDate);
    OleVariant GetVAllByShopID(const QString& aStartDate, const QString& aEndDate,
                               const QString& aShopID);
    OleVariant GetByAutoID(const QString& aAutoID);
    // Returns nothing, so the outcome has to be read from oErrorCount and oMessage after the call.
    void Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage);
    Currency GetTotalMoneyBySupplementID(const QString& aSupplementID);
    OleVariant GetVArrearageByShopID(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aClientID, const QString& aShopID);
    OleVariant GetVBackArrearageByShopID(const QString& aClientID, const QString& aShopID);
    Currency GetAlreadyBackMoneyByAutoID(const QString& aBackAutoID);
    // Has no message argument: a false result comes without a reason.
    bool UpdateStateByAutoID(const QString& aAutoID);
    OleVariant GetArrearageInfo(const QString& aStartDate, const QString& aEndDate,
                                const QString& aStartTime, const QString& aEndTime,
                                const QString& aShopID, const QString& aUserID);
    // Takes no times of day, unlike GetArrearageInfo, so a span that starts or ends within a day
    // can't be passed on to it.
    OleVariant GetArrearageTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                     const QString& aShopID, const QString& aUserID);
    OleVariant GetArrearageByClientID(const QString& aStartDate, const QString& aEndDate,
                                      const QString& aClientID);
    Currency GetNotCostMoneyByClientID(const QString& aClientID);
    OleVariant GetSupplementDataBySupplementID(const QString& aSupplementID);
};
