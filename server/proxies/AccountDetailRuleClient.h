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
};
