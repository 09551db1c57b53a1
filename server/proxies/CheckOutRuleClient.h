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
    // The hand tags checked out from the time given on (F_SHOWID, F_ID, F_DATETIME).
    OleVariant GetCheckoutHandBrands(const QString& aDateTime, const QString& aShopID);
};
