#pragma once

#include "DSProxyClient.h"

// The stock of member cards and their keys.
class TCardMangerRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The stock row of a printed card number; none when unregistered.
    OleVariant GetCardDataByID(const QString& aID);
    // The shop's card-stock rows.
    OleVariant GetByShop(const QString& aShopID);
    // True when a stock row carries the text as its serial or its card number.
    bool CheckInternalCardID(const QString& aID);
    // The change set of card-stock rows.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The shop's card keys.
    OleVariant GetPassWordByShop(const QString& aShopID);
    // The shop's issued cards with their keys.
    OleVariant GetVByShop(const QString& aShopID);
};
