#pragma once

#include "Currency.h"
#include "OleVariant.h"
#include "ReadCardLogic.h"

#include <QString>

#include <functional>

class TClientDataSet;

// What the card dialog's boxes and its caller's settings hold when its logic asks.
struct TReadCardEntry
{
    bool IsCheckOut = false;
    bool IsVIPCard = false;
    bool IsCheckOutRequestPassWord = false;
    bool IsCredit = false; // on account
    int ShowType = 0;
    bool GiftUsable = false;
    bool Shown = false; // the dialog shows
    QString ID;         // the card number box, trimmed
    QString Password;   // as typed; never logged
    // The SMS code stands for the password (the code mode is chosen and its button shows).
    bool CodeMode = false;
    bool IsStrokeCard = false;
    // A proof (finger, pay order) and the member it is for.
    bool PasswordVerified = false;
    QString VerifiedFor;
    // The amount boxes: the gift box as it reads, other money only with its kind chosen.
    Currency VIP, GiftBox, Cash, Bank, Other, Ticket;
    QString CashKind, BankKind, OtherKind;
    // The gift money paid: the box when gift money may be used, else nothing.
    Currency Gift() const { return GiftUsable ? GiftBox : Currency(); }
};

// Where the card dialog's logic sends the cashier next.
enum class TReadCardBox
{
    Password,          // the password box
    PasswordIfEnabled, // the password box when it is open
    IDOrOK,            // the card number box when it is open, else OK
    ClearedID,         // the card number box emptied, focused while the dialog is active
    Cash,              // the cash box when it is open
    CashSelected,      // the cash box when it is open, its amount selected
    Ticket,            // the coupon box
};

// What the card dialog's logic asks of its window: a message told, a question, a manager's
// one-use grant, the pick list when several members match, what the boxes hold, the split
// and its notes shown, and where the cashier types next.
class IReadCardHost
{
public:
    virtual ~IReadCardHost() = default;
    virtual void Inform(const QString& aMessage) = 0;
    // A refusal told with the stop sign.
    virtual void Alarm(const QString& aMessage) = 0;
    // A yes/no question whose default is no; true for yes.
    virtual bool Ask(const QString& aQuestion) = 0;
    // A manager lends aRight for this one swipe ("刷卡"); false when nobody did.
    virtual bool Authorize(int aRight, const QString& aSummary) = 0;
    // A manager lends right 303 for a kind of payment that needs it ("多种支付方式").
    virtual bool AuthorizePayKind(const QString& aSummary) = 0;
    virtual TReadCardEntry Entry() const = 0;
    // The split into the boxes; aDefault also writes the cash and empties bank and other.
    virtual void ShowSplit(const TReadCardLogic::TSplit& aSplit, bool aDefault) = 0;
    // Bank and other money emptied and the cash set to 0, before a split is made anew.
    virtual void ClearOtherMoney() = 0;
    // The "补现:" note; empty hides it.
    virtual void ShowShortfall(const QString& aText) = 0;
    // The note that a member's top-up in cash gets no discount.
    virtual void ShowNoRebateNote(bool aShown) = 0;
    virtual void Focus(TReadCardBox aBox) = 0;
    // The member's on-account debt (aCredit) or arrears repaid in their window.
    virtual void Repay(bool aCredit, const QString& aClientID) = 0;
    // The member read again into the dialog (after a repayment changed him).
    virtual void ReadMemberAgain() = 0;

    // The member's finger in place of the password: the finger window runs while he has
    // fingers enrolled, the password box shut meanwhile.
    enum class TFingerCheck
    {
        NoFingers, // none enrolled: the password stays as it is
        Matched,   // a finger matched
        Typed,     // the cashier chose to type the password instead
        Closed,    // the window closed otherwise
    };
    virtual TFingerCheck CheckFinger(const QString& aClientID) = 0;
    // The matched finger kept as aClientID's proof; the password box stays empty and shut.
    virtual void FingerProved(const QString& aClientID) = 0;
    // The password box opened again for typing.
    virtual void OpenPassword() = 0;

    // The IC card read: a number that goes into the card number box as a swipe and loads
    // like an Enter there; true when a member is loaded.
    virtual bool EnterSwiped(const QString& aNumber) = 0;
    // The card's number read as swiped into the box and its member loaded; with one member,
    // his number stands in the box. True when loaded.
    virtual bool LoadCardNumber(const QString& aNumber) = 0;
    // The card's lines as last read (cleared when the dialog closes).
    virtual void KeepCardLines(const QStringList& aLines) = 0;
    // The card's last use shown in the caption.
    virtual void ShowLastUse(const QString& aCaption) = 0;
    // The reader's own window (to set the reader up after a failed read).
    virtual void ShowCardReader() = 0;
    // A card whose balance the cashier found wrong goes to the card change.
    virtual void ReplaceCard(const QString& aCardNo) = 0;
    // The IC card (not the typed number) pays the bill now.
    virtual void ICCardPays() = 0;
    // The dialog closes without a member.
    virtual void Cancel() = 0;
    // Several members match: the cashier picks one of aRows.
    virtual void ShowPickList(TClientDataSet& aRows) = 0;
    // The focus back where the member is chosen (the pick list while it shows, else the card
    // number), only while the dialog shows with aOnlyWhenShown.
    virtual void FocusEntry(bool aOnlyWhenShown) = 0;
    // The card number box emptied for the next try.
    virtual void ClearEntry() = 0;
};

// Reading the paying member of the card dialog and the checks an entry passes before the
// member is shown: the member found by card number or a search, another shop's member, the
// balance's verification word, the daily swipe limit, the days not come and whether the
// card may pay in this shop. The member is read into the shared member dataset given; the
// window only shows what it is told.
class TReadCardReader
{
public:
    explicit TReadCardReader(IReadCardHost& aHost) : m_host(aHost) {}

    // Reads the member of aText into aClient: by card number, else (aMaySearch) by name,
    // telephone or initials in the station's shop, from the online member service with
    // aOnline. True when exactly one member is in aClient; false when none was found or
    // might be taken (told), or several match (the pick list shows).
    bool Load(TClientDataSet& aClient, const QString& aText, bool aMaySearch, bool aOnline);

    // The card's swipes of the business day (aDayStart to aDayEnd, "hh:nn:ss") under the
    // shop's limit, or a manager's grant.
    bool DailyLimitPasses(const QString& aCard, const QString& aBillID, const QString& aTyped,
                          const QString& aDayStart, const QString& aDayEnd);
    // The days since the member last came under the shop's limit, or a manager's grant.
    bool NotComePasses(const TClientDataSet* aClient, const QString& aCard, const QString& aBillID);
    // The member's card may pay the bill in this shop (its shop, group and card kind).
    bool ShopUsable(const TClientDataSet* aClient, const TClientDataSet* aCheckout);
    // The member dropped, aMessage told (when there is one) and the number box emptied.
    void RefuseEntry(TClientDataSet* aClient, const QString& aMessage);

    // The balance-verification word of a member (F_ID, balance text, word): false when the
    // stored balance was not written by the system. Until the member-money subsystem
    // installs its check, every word passes.
    static std::function<bool(const QString&, const QString&, const QString&)>&
    VerificationWordCheck();

private:
    // Two or more rows: the pick list; none: refused; one: read alone with aReadAlone.
    bool takeSearchResult(TClientDataSet& aClient,
                          const std::function<OleVariant(const QString&)>& aReadAlone);
    // A member of another shop needs right 111; without it he is dropped and it is told.
    bool otherShopRefused(TClientDataSet& aClient);

    IReadCardHost& m_host;
};
