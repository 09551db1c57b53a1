#pragma once

#include "DSProxyClient.h"

// The methods of the server class TPromotionRule that the station calls.
class TPromotionRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    OleVariant GetByShopID(const QString& aShopID);
    // The shop's promotions in force at aDate (a date-time text); the caller reads the name
    // and the six goods and service rebates of the first row.
    OleVariant GetByDate(const QString& aDate, const QString& aShopID);

    OleVariant GetByAutoID(const QString& aID);
    bool DeleteByID(const QString& aID, QString& oMessage);
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetManJianByShopID(const QString& aShopID);
    OleVariant GetManJianByID(const QString& aID);
    bool DeleteManJianByID(const QString& aID, QString& oMessage);
    void SaveManJian(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetManJianByDate(const QString& aDate, const QString& aShopID);
};
