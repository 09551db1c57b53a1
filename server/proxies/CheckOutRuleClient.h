#pragma once

#include "DSProxyClient.h"

// The checkouts on the server.
class TCheckOutRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The checkout of that id (cdsCheckOut layout); empty when there is none.
    OleVariant GetByID(const QString& aID);
    // The time of the shop's latest checkout; zero when it has none.
    TDateTime GetLastCheckOutDateTime(const QString& aShopID);
    // The hand tags checked out between the two bounds (date, a blank, time).
    int GetCheckoutSHandbrandCount(const QString& aStartDate, const QString& aEndDate,
                                   const QString& aShopID);
    // The checkout and its payments from the server's recent checkout data.
    OleVariant GetLocalById(const QString& aID);
    OleVariant GetLocalCheckoutPaymentByCheckoutId(const QString& aCheckoutID);
    // The shop's hand tags checked out since aStartTime (date, a blank, time), oldest first:
    // F_SHOWID (the tag), F_ID (the checkout) and F_DATETIME (its time).
    OleVariant GetCheckoutHandBrands(const QString& aStartTime, const QString& aShopID);
};
