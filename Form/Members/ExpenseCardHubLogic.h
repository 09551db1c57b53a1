#pragma once

#include "Currency.h"
#include "OleVariant.h"

#include <QDateTime>
#include <QString>

class TClientDataSet;

// What the consumption-card hub and the windows it opens (card transfer and its list, master
// and slave cards, the card log, issued package tickets) ask of the server, apart from their
// widgets. Each money operation is one server call, which checks the cards' stored balances
// and moves them itself; these calls only send what was chosen and read back.
namespace ExpenseCardHub {

// TExpenseCardMoneyChangeRule.Save: the transfer row and both cards in one call.
bool SaveTransfer(const OleVariant& aTransfer, const OleVariant& aCards, QString& oMessage);
// The transfers of a period and shops (a comma list of quoted shop ids).
OleVariant TransfersBetween(const QString& aStart, const QString& aEnd, const QString& aShops);
// The empty card structure of a change set (GetByID "-1").
OleVariant EmptyCards();

// TMasterSlaveRelationRule: the bindings of a shop, of a master; whether a card is a slave;
// a binding's save with its card change set and transfer rows; the two unbindings.
OleVariant AllBindings(const QString& aShopID);
bool IsSlave(const QString& aCardID);
bool SaveBinding(const OleVariant& aBindings, const OleVariant& aCards, const OleVariant& aMoves,
                 QString& oMessage);
bool UnbindSlave(const QString& aSlaveID);
bool UnbindMaster(const QString& aMasterID);
OleVariant BindingsOfMaster(const QString& aMasterID);
QString UniqueCodeOf(const QString& aCardID);
// Whether every bill of the card is through checkout.
bool AllCheckedOut(const QString& aCardID);
// The show number of a hand tag bound to the card; empty when none.
QString BoundTagOf(const QString& aCardID);
// The member's name, phone and spendable money of a member-type card.
bool MemberMoneyOf(const QString& aCardID, QString& oName, QString& oPhone, QString& oMoney);

// The consumption-card log of a period and shops; the shops of the chain.
OleVariant CardLog(const QString& aStart, const QString& aEnd, const QString& aShops);
OleVariant Shops();

// Issued package tickets of a period and shops, their coupons; void, restore; whether one
// coupon is used; the checkout of the line that sold one, and its deletion ("删单").
OleVariant PackageIssues(const QString& aStart, const QString& aEnd, const QString& aShops);
OleVariant PackageCoupons(const QString& aShops, const QString& aStart, const QString& aEnd);
bool VoidPackage(const QString& aIssueID, QString& oMessage);
bool RestorePackage(const QString& aIssueID, QString& oMessage);
bool PackageCouponUsed(const QString& aIssueID);
QString CheckoutOfLine(const QString& aConsumeID);
bool DeleteCheckout(const QString& aCheckoutID, QString& oMessage);
// The hand tag of a show number in the station's shop: its id, and whether it is a card's
// own (hidden) tag; false when there is none.
bool TagOfShowID(const QString& aShowID, QString& oTagID, bool& oHidden);

// The hub's lists: cards of the shop in a state ("可用", "禁用"), or matching a text; the
// tags bound to cards; a returned card's consumption of a period; members found by a text.
OleVariant CardsByState(const QString& aShopID, const QString& aState);
OleVariant CardsLike(const QString& aText, const QString& aState);
OleVariant TagsInUse(const QString& aShopID);
OleVariant ReturnedCardLines(const QString& aCardID, const QString& aStart, const QString& aEnd);
OleVariant MembersLike(const QString& aText, const QString& aShopID, bool aOtherShops);
// A slave's expiry ("NULL": none) and money limit (a whole number, "999999": none).
bool SetLimitDate(const QString& aCardID, const QString& aText);
bool SetLimitMoney(const QString& aCardID, const QString& aText);
// A new card with its own hand tag, in one call.
bool SaveNewCard(const OleVariant& aCard, const OleVariant& aTag, QString& oMessage);
// The shared card list reloaded for the shop.
void ReloadSharedCards(const QString& aShopID);

// Binding and card rows as the windows show them: a money limit of 999999 (or none) as
// "无限额", the limit's and the row's date-times in aDateFormat.
void ShowLimitTexts(TClientDataSet& aRows, const QString& aDateFormat);
// The row number (from 0) of the first row whose field holds the value; -1 when none. The
// cursor is left on it.
int RowOf(TClientDataSet& aRows, const QString& aField, const QString& aValue);

// The new expiry of a slave after "延时" of aDays: from its expiry, or from now when it has
// none (an expiry before 1900-01-02 counts as none).
QDateTime ExtendedLimit(const QDateTime& aLimit, int aDays, const QDateTime& aNow);
// The whole minutes, rounded, from now to a slave's expiry (negative once passed);
// kNoExpiryMinutes for a card without one.
constexpr int kNoExpiryMinutes = 999999;
int MinutesLeft(const QDateTime& aLimit, const QDateTime& aNow);
// The usable cards' row colour for the minutes left: light orange within the warning
// minutes, light red at or after expiry, none otherwise.
enum class TLimitColour
{
    None,
    Warning,
    Expired
};
TLimitColour LimitColourOf(int aMinutesLeft, int aNoticeMinutes);
// The member search of the hub: in venue mode the member cards, else the members.
OleVariant MemberCardsLike(const QString& aText, const QString& aShopID, bool aOtherShops);
// The shop parameter IsUsePelmMode (venue mode: members are cards, numbers of ten at most).
bool VenueMode();

} // namespace ExpenseCardHub
