#pragma once

#include "Currency.h"

#include <QString>

class TClientDataSet;

// What the member look-up of the newer checkout decides, apart from the window.
class TInputClientProLogic
{
public:
    TInputClientProLogic() = delete;

    // The results of selecting a member, the same for every way of selecting.
    enum Result
    {
        srNone = 0,      // nothing chosen (a refused card transfer)
        srOK = 1,        // paid: the dialog closes with OK
        srCancelled = 2, // the payment panel was cancelled
        srStay = 3,      // told the cashier why; the dialog stays
        srNoRight = 4    // a typed card without the right to type one
    };

    // The right that a typed (not swiped) card needs: 120 for a member of another shop, 68
    // for one of the current shop.
    static int ManualRight(const QString& aMemberShop, const QString& aCurShop);
    static QString OverpaidText(Currency aPaid, Currency aDue);
    static QString NoCountsText(const QString& aClientID, const QString& aClientName,
                                const QString& aGoodsID, const QString& aGoodsName);
    // Reads the member whose card number is the text; unless exactly one, the members of the
    // shop matching it by name, phone, mobile or initials. The number found. The stored
    // passwords are dropped from the list: the panel reads the one it compares afresh.
    static int FindClient(TClientDataSet& aClients, const QString& aText, const QString& aShop);
    // The pay order scanned for the pay id within aSeconds (empty: none yet), and the member
    // a pay order is for.
    static QString ScannedPayOrder(const QString& aPayID, int aSeconds);
    static QString ClientOfPayOrder(const QString& aPayOrderID);
    // Reads the one member of a card number; the number of rows read.
    static int LoadClient(TClientDataSet& aClients, const QString& aClientID);
};
