#pragma once

#include "Currency.h"
#include "ReadCardLogic.h"
#include "ReadCardReader.h"

#include <QString>
#include <QStringList>

class TCVCode;
class TClientDataSet;

// How the card number reached the dialog: the tick of its first key (0: none seen), whether
// it counts as swiped, and whether its typing was allowed (right 68 or 120, or a grant).
struct TReadCardSwipe
{
    qint64 KeydownTick = 0;
    bool Stroke = false;
    bool Granted = false;
};

// Paying the open bill by the member card of the card dialog: the usable balance and what
// the card may pay, the split over the card, its gift money and other money, the checks
// before the dialog closes with the payment rows it leaves in the shared pay dataset, the
// prompt to repay credit and arrears, and whether a typed number may stand for a swipe. It
// reads the shared member and bill datasets and asks, tells and shows through the host.
class TReadCardPayer
{
public:
    explicit TReadCardPayer(IReadCardHost& aHost) : m_host(aHost) {}

    // The SMS code of the dialog; the code mode needs it.
    TCVCode* CVCode = nullptr;

    // A member was read: his usable balance is found anew at the next look.
    void MemberRead()
    {
        m_reload = true;
        m_noRebate = false;
    }
    // The usable balance without gift money (S) and with it (R), as last found.
    Currency S() const { return m_S; }
    Currency R() const { return m_R; }

    // A typed card number (not the IC card's, not swiped within the wait) needs right 68 for
    // the shop's members, 120 for another shop's, or a manager's grant; refused, the member
    // is dropped. aLoadTick is when the entry was read.
    bool TypedRightsPass(const QString& aText, qint64 aLoadTick, const QStringList& aCardLines,
                         TReadCardSwipe& ioSwipe);

    // An entry the card number box read: the text trimmed and as typed, when it was read,
    // the IC card's lines, the bill and the business day ("hh:nn:ss").
    struct TEntryRead
    {
        QString Text, Typed;
        qint64 LoadTick = 0;
        QStringList CardLines;
        QString BillID, DayStart, DayEnd;
    };
    // The checks the member read from an entry passes before he is shown. With the shop's
    // checkout by time authorised: the daily swipe limit, a manager's grant of right 6 and
    // the days not come; else the days not come, the daily limit and, not on account, the
    // typed-number right. Refused, the member is dropped (told).
    bool EntryPasses(const TEntryRead& aRead, TReadCardSwipe& ioSwipe);

    // The usable balance of the member (from the server's open arrears and today's limited
    // recharge) and what the card may pay; with aShowMessage, a shortfall or items the card
    // may not pay are told while the dialog shows.
    void ComputeUsable(bool aShowMessage);
    // The usable balance without gift money, found anew (credit allowance only with credit
    // in use); 0 without a member or for the password-only dialog.
    Currency RealCanCostMoney();
    // What the card is to pay of the bill, with the member's no-rebate and client-price
    // grants set for it.
    Currency DueByCard();
    // The default split of the bill; nothing for the password-only dialog or a dialog that
    // does not pay.
    void InitPayDetail();
    // The split after an amount box changed; false when the other money is above the amount
    // due (the window then selects the box typed).
    bool AmountChanged();

    // The checks before the dialog closes (the password or its proof, the card's rules, the
    // split or the on-account rules) and the payment rows written; false with oMessage (empty
    // when already told).
    bool CheckCard(QString& oMessage);
    // "确定": the day-report lock and a negative card amount; then ClosePasses.
    bool OKPasses();
    // "确定" and "先结": the checks of CheckCard told, and a grant for a payment kind that
    // needs one; aCashType is the cashier's payment kind (1 card button, 2 on account).
    bool ClosePasses(int aCashType, const QString& aBillID);

    // After a member was read: offers to repay his credit and arrears; when something was
    // owed the member is read again, and that reading skips the prompt.
    void CreditAndDebtPrompt();

    // The member's finger in place of the password; the cashier who would type it instead
    // needs right 291 or a grant.
    void VerifyFinger();

    // The IC card read (the shop's kind of card: a plain number, or lines ciphered with the
    // card key or the old one; a card that holds only its number is filled from the member
    // record once the cashier confirms its balance). True when a member was read; the card's
    // balance agrees with the server's or moved to it as one logged change.
    bool ReadICCard();
    // A card anyone can write: its balance reaches the member only as one logged movement,
    // stored with the member's row in one call.
    void CardToComputer(const QStringList& aLines);

    // A member preset by the caller (or read again) stays only with right 120 for another
    // shop's member and right 68 or a granted typing (aGranted), unless the bill already has
    // its kind of payment; refused, the member rows are emptied.
    bool PresetAllowed(bool aGranted);

    // The bill's coupons after the coupon window: the coupon money on the bill, the bill
    // priced again and the split anew. False (told) with more than one whole-bill discount.
    struct TCoupons
    {
        bool Ok = false;
        QString Rebate;  // the coupon discount ("100" without coupons); empty: left as it is
        Currency Ticket; // the bill's coupon money
    };
    TCoupons CouponsChanged();
    // The coupon amount typed straight into its box: on the bill, which is priced again, and
    // the split anew. False without a bill.
    bool TicketTyped(Currency aTyped);

    // The key the dialog's ciphers use.
    static QString CipherKey();

    // What the card may pay of the bill (F_CONSUMECARDMONEY), after repricing the bill with
    // aReprice; the items it may not pay are kept for the next message.
    Currency CardPayable(bool aReprice);

private:
    TReadCardLogic::TSplitIn splitIn(const TReadCardEntry& aEntry);

    IReadCardHost& m_host;
    TReadCardReader m_reader{m_host};
    Currency m_S, m_R;
    bool m_reload = false;
    bool m_noRebate = false;
    bool m_promptCredit = true;
    // The items the card may not pay for, as the last usable amount found them.
    QString m_refusedItems;
};
