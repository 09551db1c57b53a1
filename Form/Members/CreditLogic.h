#pragma once

#include "Currency.h"
#include "OleVariant.h"
#include "dataset/ClientDataSet.h"

#include <QString>

#include <functional>

// What the on-account window ("挂账管理") asks of the server apart from its widgets: the
// credit bills and the consumption lines of a period, the settlement of one bill (cash, bank
// card, another type, or the member's stored value with his password checked by the server)
// and its taking back. Every settlement is one server call that answers whether it stood;
// the window prints a receipt only for one that did.
namespace Credit {

// The period of a list: empty bounds stand for all time, and a start after the end is
// swapped.
void CreditPeriod(const QString& aStart, const QString& aEnd, QString& oStart, QString& oEnd);

struct TCreditQuery
{
    QString Start, End; // as typed
    QString Shops;      // quoted ids joined by ","
    QString ClientID;   // the card number box
    bool OnlyUnpaid = false;
    bool OneMember = false; // ShowType "2": the member of ClientID only
};
// The credit bills of the query.
OleVariant LoadCredits(const TCreditQuery& aQuery);
// The consumption lines of the query's period and shops (the user's own without right 18).
OleVariant LoadConsumes(const TCreditQuery& aQuery);

// Settles one open bill (aBill's current row) by cash, bank card or another type.
bool SettleDirect(const TClientDataSet& aBill, const QString& aWay);

// Settles one open bill from the member's stored value: aTyped is the password typed, aAsk
// asks again after a wrong one, aTell shows a refusal. True when stored.
using TAskPassword = std::function<bool(const QString& aCaption, QString& oTyped)>;
using TTell = std::function<void(const QString& aText, bool aError)>;
// aFingerVerified: the member's fingerprint was recognised, no password is checked.
bool SettleByCard(const TClientDataSet& aBill, const QString& aTyped, const TAskPassword& aAsk,
                  const TTell& aTell, bool aFingerVerified = false);

// The member as the server holds him now (after a settlement: his balance after it).
OleVariant Member(const QString& aMemberID);

// "取消还帐" of the bill: the refusal in the window's words, empty when taken back.
QString CancelSettlement(const TClientDataSet& aBill);

} // namespace Credit
