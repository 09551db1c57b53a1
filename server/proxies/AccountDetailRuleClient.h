#pragma once

#include "DSProxyClient.h"

// The income and expense entries (T_ACCOUNTDETAIL).
class TAccountDetailRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The entry of that auto id; the empty packet for -1.
    OleVariant GetByAutoID(int aAutoID);
    // The entries of the period (V_ACCOUNTDETAIL) of the shops, a quoted list.
    OleVariant GetVByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // No window asks for these two; the server answers "not supported".
    Currency GetAVGAmountByDate(const QString& aDate, const QString& aShopID);
    Currency GetSumAmountByAVGDate(const QString& aDate, const QString& aShopID);
    // No window calls it.
    OleVariant GetByID(const QString& aID);
    // No window calls it.
    bool DeleteByAutoID(int aAutoID, QString& oMessage);
    // Income, expense and balance of the period per type.
    OleVariant GetSumByBetweenDate(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aShopID);
    // No window calls these two.
    OleVariant GetAccountInfo(const QString& aStartDate, const QString& aEndDate,
                              const QString& aStartTime, const QString& aEndTime,
                              const QString& aShopID, const QString& aUserID);
    OleVariant GetAccountTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aShopID, const QString& aUserID);
};
