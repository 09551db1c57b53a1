#pragma once

#include "Currency.h"
#include "InputCheckOutLogic.h"
#include "Kiv.CashBehavior.Checkout.h"
#include "OleVariant.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

class TClientDataSet;

// What the classic member card dialog decides, apart from its widgets: whether an entry was
// swiped, the checks a card must pass before it pays, the usable balance, the split of the
// bill over the card, the gift money and the other money, and the payment rows it leaves.
// Stateless; every amount is Currency.
class TReadCardLogic
{
public:
    TReadCardLogic() = delete;

    // Swipe detection ------------------------------------------------------------------

    // An entry typed within aWaitMs of its first key counts as swiped; an entry equal to the
    // IC card's (or code's) card number always does. aKeydownTick 0: no key was seen.
    static bool IsSwiped(qint64 aLoadTick, qint64 aKeydownTick, int aWaitMs,
                         bool aEqualsCardNumber);
    // The key tick that makes an entry count as typed (a paste, a name search).
    static qint64 TypedTick(qint64 aNowTick, int aWaitMs) { return aNowTick - aWaitMs - 10; }

    // Daily swipe limit ----------------------------------------------------------------

    // The business day the count covers, "yyyy-MM-dd HH:mm:ss" whatever the locale: a day
    // that crosses midnight is still yesterday's before its end time.
    static void UseCountRange(const QString& aStart, const QString& aEnd, const QDateTime& aNow,
                              QString& oFrom, QString& oTo);
    // Whole days since the member last came (0 without a date).
    static int NotComeDays(const QDateTime& aNow, const QDateTime& aLastDate);

    // Checks before the dialog closes ---------------------------------------------------

    // The usage window: false when a bill opened at aAt may not be paid.
    static bool InUsageWindow(const QTime& aStart, const QTime& aEnd, const QTime& aAt);

    enum class TFocus { ID, Password, OK, Ticket, Cash };
    struct TCardCheck
    {
        QString ID;             // the card number box, trimmed
        bool MemberLoaded = false;
        bool IsCheckOut = false;
        bool IsCheckOutRequestPassWord = false;
        // The typed password in the own cipher, and whether anything was typed.
        QString EntryCipher;
        bool PasswordTyped = false;
        // The member proved by fingerprint, a confirmed pay order or an SMS code: the
        // password rule passes without the password.
        bool PasswordVerified = false;
        QString StoredPassword;      // F_PASSWORD (ciphered)
        bool IsStrokeCard = false;
        bool IsEmptyPasswordByHandWork = false;
        QString State;
        QDate StartDate, EndDate; // invalid: not set
        QDate Today;
        QTime StartPeriod, EndPeriod;
        QList<QTime> ReceiveTimes;
        Currency Consume, Ticket, Oddment, RebateMoney;
    };
    struct TCheckResult
    {
        bool Ok = true;
        QString Message;
        TFocus Focus = TFocus::ID;
        bool StopIcon = false;
        bool ClearID = false;
    };
    // Rules 1 to 8, in their order; the first refusal ends the check.
    static TCheckResult CheckCard(const TCardCheck& aCheck);

    // Usable balance --------------------------------------------------------------------

    // The amount of a recharge that may not be spent on the day it was made.
    static Currency LimitedAmount(Currency aLimitMoney, const QDateTime& aLastSupplement,
                                  const QDateTime& aFirstDate, int aLimitType,
                                  const QDateTime& aNow);
    struct TUsable
    {
        Currency S; // balance without gift money
        Currency R; // with the gift money when it may be used
    };
    // B balance, D credit allowance, A arrears, L today's limited amount; on account both
    // are 9,999,999.
    static TUsable Usable(Currency aB, Currency aD, Currency aA, Currency aL, Currency aGift,
                          bool aIsUseCredit, bool aGiftUsable, bool aOnAccount);
    // The balance to cents, half away from zero.
    static Currency RoundCents(Currency aMoney);

    // Card-payable amount ---------------------------------------------------------------

    struct TLine
    {
        QString GoodsTypeName, GoodsName;
        Currency GatheringSum, Amount, OldPrice;
        bool IsTime = false, IsPrior = false;
    };
    // What the card may pay (less the odd amount), and in oRefused one line per item its
    // card type may not pay.
    static Currency CardPayable(const QList<TLine>& aLines, Currency aOddment,
                                const std::function<bool(const QString&)>& aCanPay,
                                QString& oRefused);

    // Amount due by card ----------------------------------------------------------------

    struct TDue
    {
        bool NoRebate = false;      // F_IsGrantCheckOutNoRebate := 1
        bool NoClientPrice = false; // F_IsGrantCheckOutClientPrice := 1
        bool ShowInfo = false;      // "会员补现不享受折扣"
        bool UseUnrebated = false;  // due := consume - earnest - ticket
    };
    static TDue DueByCard(Currency aDue, Currency aS, Currency aR, bool aToppingUp,
                          int aIsGrantCheckOut, bool aIsUseClientPriceGrantCheckout);

    // The split ------------------------------------------------------------------------

    struct TSplitIn
    {
        Currency T;       // due by card
        Currency S, R;    // usable balance, with gift
        Currency Q;       // what the card may pay
        Currency Balance; // F_CANCOSTMONEY
        bool GiftUsable = false;
        bool MoneyFirst = false; // IsVIPCardMoneyFirst
        // The boxes as they stand (recomputation only).
        Currency VIP, Gift, Cash, Bank, Other;
    };
    struct TSplit
    {
        Currency VIP, Gift, Cash, Bank, Other;
        Currency After; // balance left after paying
        Currency Shortfall;
        bool ShowShortfall = false;
        bool Overpaid = false; // other money above the amount due: the typed box is selected
    };
    static TSplit DefaultSplit(const TSplitIn& aIn);
    static TSplit Recompute(const TSplitIn& aIn);
    // Empty when the payment adds up, else the refusal.
    static QString SplitCheck(Currency aT, Currency aVIP, Currency aCash, Currency aBank,
                              Currency aOther, Currency aGift);

    // Payment rows ---------------------------------------------------------------------

    // Adds to the row of that kind or appends one; amounts of 0 are not added.
    static void AddPayment(QList<TCheckoutPayment>& ioRows, const QString& aKind, Currency aMoney);
    static QList<TCheckoutPayment> CardRows(Currency aVIP, const QString& aCashKind,
                                            Currency aCash, const QString& aBankKind,
                                            Currency aBank, const QString& aOtherKind,
                                            Currency aOther, Currency aGift);
    static QList<TCheckoutPayment> OnAccountRows(Currency aG, Currency aCash, Currency aBank,
                                                 const QString& aOtherKind, Currency aOther);
    // The kinds the three type boxes offer ("现金" first): the payment types in use for
    // checkouts, without the kinds the card dialog writes itself (on account, the card, its
    // gift money), names compared exactly.
    static QStringList PaymentTypeChoices(const TClientDataSet* aCheckoutTypes);

    // On-account rules -----------------------------------------------------------------

    enum class TOnAccount { Refuse, Ask, Accept };
    struct TOnAccountResult
    {
        TOnAccount Step = TOnAccount::Accept;
        QString Message;
    };
    // aB balance (rounded to cents), aG due, aL allowance, aArrearsField F_ARREARAGEMONEY,
    // aA arrears still open, aReserve the warning reserve.
    static TOnAccountResult OnAccount(Currency aB, Currency aG, Currency aL,
                                      Currency aArrearsField, Currency aA, Currency aReserve,
                                      bool aIsUseCredit);

    // Shop usability -------------------------------------------------------------------

    struct TShopUse
    {
        QString MemberShop, StationShop;
        bool HasBill = false;
        bool MemberLoaded = false;
        bool CardGeneral = true;
        QString CardTypeID, CardTypeName;
        QMap<QString, QString> GroupOfShop; // shop -> group
        QMap<QString, int> GroupType;       // group -> 1 closed
        bool StoredValue = true;            // "储值卡" kind, else "折扣卡"
        bool Chain = false;
        bool StationFlag = true, MemberFlag = true;
    };
    // Empty and true when usable; false with the refusal (empty for a missing member).
    static bool ShopUsable(const TShopUse& aIn, QString& oMessage);

    // IC card --------------------------------------------------------------------------

    // An older card of 10 lines gets the eight default lines and then a last "0"; true when
    // lines were added (the card must be written back).
    static bool ExtendCardLines(QStringList& ioLines);
    // The bill's coupons: cash coupons add up to the coupon money, one whole-bill discount
    // (F_FACTORTYPE 1) gives the coupon discount, single-item discounts (2) count for
    // neither; Refused with more than one whole-bill discount. Walked on the list itself
    // (its cursor comes back): the kind is a look-up of the coupon type, which a cloned
    // cursor does not carry.
    using TCoupons = TInputCheckOutCoupons;
    static TCoupons Coupons(TClientDataSet& aTickets);

    // The pay order confirms the member of this bill (a confirmed QR code lets the member
    // pay without typing the password).
    static bool PayOrderConfirms(const TClientDataSet& aPayOrder, const QString& aBillID,
                                 const QString& aClientID);

    // Texts ----------------------------------------------------------------------------

    static QString Caption(const QString& aDefaultPassword);
    static QString MoneyText(Currency aMoney);
    static Currency MoneyOf(const QString& aText);
};

// The server's answers the card dialog reads and the one save it makes ("卡->电脑"), so that
// the window itself talks to no server class.
class TReadCardServer
{
public:
    TReadCardServer() = delete;

    // The member rows of a card number (empty: the layout only).
    static OleVariant MemberByID(const QString& aID);
    // The members whose name, telephone, mobile or initials match, in the shop.
    static OleVariant SearchMembers(const QString& aText, const QString& aShopID);
    // The card's checkouts in the business day aFrom..aTo.
    static int UseCountByDay(const QString& aCardID, const QString& aFrom, const QString& aTo);
    // The member's enrolled fingers (F_CLIENTID, F_FINGERPRINT).
    static OleVariant MemberFingers(const QString& aClientID);
    // The member's debts not yet repaid.
    static Currency OpenArrears(const QString& aClientID);
    // The server's check of a typed password; oMessage says why not.
    static bool CheckPassword(const QString& aClientID, const QString& aPassword,
                              QString& oMessage);
    // The member row's change with its balance log row, in one call.
    static bool SaveClientAndMoneyLog(const OleVariant& aClientDelta,
                                      const OleVariant& aMoneyLogDelta, QString& oMessage);
};
