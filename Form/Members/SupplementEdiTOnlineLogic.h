#pragma once

#include "Currency.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

// The online recharge window's own rules ("充值(在线版)"), apart from its controls: what a card
// type sets, how the amounts, rebates and frozen money follow each other, the checks on the
// member found, the sellers' shares, the split payment, the texts it shows and sends, and
// what it does with the logic's answer. Plain values in and out (the window reads its
// datasets into them), so each rule runs and is tested without a screen. Uses only Qt Core
// and Currency: the card lines and the split text come from outside and are fuzzed.

// The six rebates in the window's order: goods, goods 1, service, service 1 to 3.
using TRebates = std::array<QString, 6>;

// A card type as the window uses it (one row of cdsVCardType).
struct TOnlineCardType
{
    QString id;
    QString name;
    Currency price;        // F_PRICE, the amount paid
    Currency canCostMoney; // F_CANCOSTMONEY, the amount credited
    std::array<Currency, 6> rebates{Currency(100), Currency(100), Currency(100),
                                    Currency(100), Currency(100), Currency(100)};
    Currency deduct; // F_DEDUCT, the sellers' commission rate
    QString canGoodsType;
    bool canChangeMoney = false;
    bool isTime = false;
    bool isFixed = false;
    bool stopped = false;
    Currency creditMoney;
    Currency integral;
    bool givesIntegral = false;
    bool copyMoney = false;          // F_ISCOPYMONEY
    bool copyMoneyWithScale = false; // F_ISCOPYMONEYWITHSCALE
    bool hundreds = false;           // F_ISHUNDRED
    QString clientPrefix;
    QString shopID;      // F_SHOPID, empty: every shop's
    bool general = true; // F_ISGENERAL ("是否通刷")
};

// The amounts of the recharge row the window keeps in step.
struct TOnlineAmounts
{
    Currency money;        // F_MONEY, paid
    Currency canCostMoney; // F_CANCOSTMONEY, credited
    Currency present;      // F_PRESENTMONEY
};

// The frozen money edit after the rule ran.
struct TFrozenMoney
{
    bool enabled = false;
    Currency value;
};

// The hundreds entry of the amount field (card types typed in hundreds): the collected keys
// and the time of the last one.
class THundredsEntry
{
public:
    // The online window's rule: a pause of a second restarts, another key empties the field.
    THundredsEntry() = default;
    // The local recharge window's: a pause of aRestartMs restarts the number, another key
    // writes aOtherKeyText.
    THundredsEntry(std::int64_t aRestartMs, QString aOtherKeyText)
        : m_restartMs(aRestartMs), m_otherKeyText(std::move(aOtherKeyText))
    {
    }
    // What one released key did to the amount field.
    struct Step
    {
        std::optional<QString> amountText; // the new text of the field, when it changed
        bool sync = false;                 // the credited and present edits follow
    };
    // A key: a digit, or Enter ('\r'); any other character empties the field. aNowMs: the
    // system tick; aFieldText: the field as it stands.
    Step Key(QChar aKey, std::int64_t aNowMs, const QString& aFieldText);
    void Reset()
    {
        m_temp.clear();
        m_lastKeyTime = 0;
    }

private:
    QString m_temp;
    std::int64_t m_lastKeyTime = 0;
    std::int64_t m_restartMs = 1000;
    QString m_otherKeyText;
};

// A shop group as the shared lists hold it.
struct TShopGroup
{
    QString autoID;
    int universallyType = 0;
    QStringList shops;
};

// The member's figures the checks read.
struct TOnlineMember
{
    QString id;
    QString name;
    QString shopID;
    QString state; // "正常", "停用"
    QString cardTypeID;
    QString sex;
    QString mobile;
    bool smsAwoke = false;
    Currency canCostMoney;
    Currency rebate; // F_REBATE
    TRebates rebates;
    QString internalCardID;
};

// A seller row: the archive number and the share in percent.
struct TSellerRow
{
    QString workerID;
    std::optional<Currency> moneyFactor;
};

// The seller's own commission rates (the worker list).
struct TWorkerRates
{
    Currency goods, goods1, server, server1, server2, server3, mul;
};

// The split payment's parts as the payment dialog takes them.
struct TPaymentParts
{
    QString cash = QStringLiteral("0");
    QString bank = QStringLiteral("0");
    QString other;
    QString other1;
    QString otherType;
    QString other1Type;
};

// How the window reacts to the logic's answer.
struct TSaveReaction
{
    bool message = false;
    bool close = false;
    bool restart = false;
    bool errorIcon = false;
    enum Focus
    {
        None,
        Arrears,
        Share,
        CardNumber
    } focus = None;
};

namespace TSupplementOnlineWindowLogic {

inline constexpr int kLinesOfFullCard = 19;

// --- Card type, rebates and amounts ---------------------------------------------------------

// What choosing the card type sets: paid := price; credited := price with the present money
// shown apart (aPresentMoney), else the type's amount credited.
// The card types the window offers: all with right 151; without it this shop's and those of
// no shop, or only this shop's when the shop keeps card types of its own (its
// F_GENERALCARDTYPE 0).
QList<TOnlineCardType> CardTypesOffered(const QList<TOnlineCardType>& aTypes,
                                        const QString& aOwnShop, bool aRight151,
                                        bool aShopUsesGeneralTypes);
// The card types of a member whose card serves one shop only: that shop's own types that
// are not honoured everywhere.
QList<TOnlineCardType> NongenericCardTypes(const QList<TOnlineCardType>& aTypes,
                                           const QString& aOwnShop);
TOnlineAmounts AmountsOfCardType(const TOnlineCardType& aType, bool aPresentMoney);

// Leaving the amount field: the credited (and present) money a copying type derives from the
// paid amount; nothing for other types, and nothing for a proportional type of price 0 (no
// proportion to follow).
std::optional<TOnlineAmounts> CreditedFromPaid(const TOnlineCardType& aType, Currency aPaid,
                                               bool aPresentMoney);

// The texts of the credited and present edits while the amount is typed (aPaidText as in the
// field; not a number counts 0); nothing for a type that does not copy.
struct TCopyTexts
{
    QString credited;
    QString present;
};
std::optional<TCopyTexts> CopyTextsWhileTyping(const TOnlineCardType& aType,
                                               const QString& aPaidText, bool aPresentMoney);

// The hint of the credited edit and whether it is locked and out of the tab order.
struct TCreditedLock
{
    bool locked = false;
    QString hint;
};
TCreditedLock CreditedLockOf(const TOnlineCardType* aType);

// The six rebate edits after the credited amount changed. aType: the chosen type (null for
// none); aMember: the member loaded (null for none); aCurrent: the edits as they stand.
struct TRebateContext
{
    bool averaged = false; // system parameter IsAerageRebate
    bool silent = false;   // IsTmpAddSupplement
    bool hasCardNumber = false;
    Currency credited; // the row's F_CANCOSTMONEY
};
TRebates RebatesAfterCredit(const TRebateContext& aContext, const TOnlineCardType* aType,
                            const TOnlineMember* aMember, const TRebates& aCurrent);
// One averaged rebate: the balance M at rebate m and the credit S at rebate t, cut to two
// decimals; K is the type's amount credited (the zero test). Empty: keep the edit.
std::optional<QString> AveragedRebate(Currency aBalance, Currency aMemberRebate, Currency aCredit,
                                      Currency aTypeRebate, Currency aTypeCredit, bool aHasType);

// The lines of the rebate difference between the member and the edits: for each visible edit
// whose number differs, CR + caption + " 会员:" + member's + " 卡类型:" + edit text.
QString RebateDifference(const TRebates& aMember, const TRebates& aEdits,
                         const std::array<QString, 6>& aCaptions,
                         const std::array<bool, 6>& aVisible);
// The refusal shown when a card type is chosen (aDashes 47) or the save is pressed (36).
QString RebateDifferenceMessage(const QString& aCardTypeText, const QString& aCardNo,
                                const QString& aDifference, bool aOnSave);
// The save's question when no type is chosen and a rebate was edited; empty when none
// changed.
QString RebateChangeQuestion(const TRebates& aMember, const TRebates& aEdits,
                             const std::array<QString, 6>& aCaptions,
                             const std::array<bool, 6>& aVisible);

// The frozen money kept back for arrears (nothing while the payment type is empty: empty
// optional). aRecompute false only clamps the value typed.
std::optional<TFrozenMoney> FrozenMoney(bool aHasPaymentType, const QString& aArrearsText,
                                        Currency aCredited, Currency aPaid, Currency aCurrent,
                                        bool aRecompute);
// The arrears edit left: an empty text passes; else "您输入的数据不合法,请检查!" or
// "请确认您输入的数据大于0!".
QString ArrearsRefusal(const QString& aText);
// The print copies edit left: the text it keeps ("1" for empty) or nothing with "请输入整数!".
std::optional<QString> PrintCopies(const QString& aText);

// --- Finding the member ---------------------------------------------------------------------

// The typing check: a number typed by hand (slower than aWaitMs from the first key to the
// exit, or with no first key) needs right 152 for this shop's member and 153 for another's.
// Empty when accepted.
struct TTypingCheck
{
    std::int64_t keydownMs = 0; // 0: no key seen
    std::int64_t exitMs = 0;
    std::int64_t waitMs = 0;
    bool otherShop = false;
    bool right152 = false;
    bool right153 = false;
    bool cardLinesMatch = false; // the card read holds this number
};
QString TypingRefusal(const TTypingCheck& aCheck);
// The time a paste stands for: far enough back to count as typed by hand.
std::int64_t PastedKeydown(std::int64_t aNowMs, std::int64_t aWaitMs);

// Whether this workstation's shop may serve the member's shop by the shop groups.
bool IsShopGroupCompatible(const QList<TShopGroup>& aGroups, const QString& aOwnShop,
                           const QString& aMemberShop);
// The shop rule; empty when accepted, else "对不起!您不能对" + shop + "店的会员进行充值！".
QString ShopRefusal(bool aRight110, const QList<TShopGroup>& aGroups, const QString& aOwnShop,
                    const QString& aMemberShop);

// The member's state and card type refusals; empty when the member may be recharged.
QString MemberStateRefusal(const TOnlineMember& aMember, const TOnlineCardType* aMemberType);
// The first type whose prefix starts the card number (spaces and control characters of the
// prefix trimmed); empty when none.
QString CardTypeByPrefix(const QList<TOnlineCardType>& aTypes, const QString& aCardNo);
// "续充" after a first recharge, else "新增".
QString SupplementTypeFor(int aSupplementCount);

// The refund of card cash: credited −balance, paid −balance × rate, the rate being the
// member's rebate / 100 held within 0..1.
TOnlineAmounts RefundAmounts(Currency aBalance, Currency aRebate);

// The card's lines made full: 10 and 18 lines padded to 19, 19 kept; empty for any other
// count ("卡内数据格式错误,请检查!").
std::optional<QStringList> FullCardLines(const QStringList& aLines);
// The question of a card that holds only the number, with the balance the station keeps.
QString CardBalanceQuestion(const QString& aCardNo, const QString& aBalance);
// The 19 lines written back after the recharge, joined by carriage returns.
struct TCardWrite
{
    TOnlineMember member; // as after the recharge
    Currency integral;
    QString recharged; // the recharge's time text
    QString ownShop;
    Currency credited;
};
QString CardLinesToWrite(const QStringList& aRead, const TCardWrite& aWrite);

// The question of a slave consumption card.
QString SlaveCardQuestion(const QString& aCardNo);
// The member QR code's text from its template; empty for an empty template.
QString MemberQrText(const QString& aTemplate, const QString& aBaseUri, const QString& aShopID,
                     const QString& aNonce, const QString& aCrmID);

// --- Sellers, split payment ------------------------------------------------------------------

// The share a new seller row starts with (the rest of 100); empty when the shares are full and
// the row is dropped.
std::optional<Currency> NewSellerShare(const QList<TSellerRow>& aOthers);
// What leaving the share edit does.
struct TShareExit
{
    enum Action
    {
        Refuse,      // "您输入的数据不合法,请检查!"
        WorkerFirst, // "您先输入员工编号，再输入提成比例"
        AppendRest,  // a new row for the rest of 100
        FocusSave
    } action = Refuse;
    QString message;
};
// aOthers: the other rows; aText: the share typed; aWorkerID: the row's seller; aHadWorker:
// the row had a seller before it was edited.
TShareExit ShareExit(const QList<TSellerRow>& aOthers, const QString& aText,
                     const QString& aWorkerID, bool aHadWorker);
// The commission rate of a seller: his own by the card type's goods type (aCardDeductType 1),
// else the type's.
Currency CommissionRate(int aCardDeductType, const TOnlineCardType* aType,
                        const TWorkerRates& aWorker);

// The other payment types named in the split text (digits end a name; "现金" and "银行卡"
// dropped), the first moved to second when only one is named and the second has money.
struct TOtherTypes
{
    QString first;
    QString second;
};
TOtherTypes OtherTypesOfSplit(const QString& aSplitText, const QString& aOther1Money);
// The payment type and remark of a scan-to-pay payment.
QString MicroPayType(const QString& aPayCompany);
QString RemarkWithPayOrder(const QString& aRemark, const QString& aPayOrderID);

// The payment dialog's parts: each a number of at most two decimals, none negative, and
// together the amount to pay. Empty when they pass, else the refusal.
QString PaymentPartsRefusal(const TPaymentParts& aParts, Currency aToPay);
// Each payment type name followed by its amount ("现金100银行卡50"), parts of 0 left out.
QString MorePaymentText(const TPaymentParts& aParts);

// --- Saving and after -------------------------------------------------------------------------

struct TConfirm
{
    TOnlineMember member;
    QString memberCardTypeName;
    QString cardTypeText;
    Currency credited;
    Currency paid;
    bool presentMoney = false;
    QString presentText;
    QString splitText; // empty when the split text is hidden
};
QString ConfirmText(const TConfirm& aConfirm);
QString RefundConfirmText(const TOnlineMember& aMember, Currency aPaid);

TSaveReaction ReactionTo(int aErrorType);

// The SMS template by what was recharged; empty when no SMS goes.
struct TSmsTemplates
{
    bool supplementSend = false;
    QString supplement, timeCard, timeCardAndSupplement;
};
QString ChooseSmsTemplate(const TSmsTemplates& aTemplates, Currency aCredited,
                          const QString& aDetail);
// The printed count's text of a receipt printed again.
QString PrintCountText(int aCount);
// The after-save error text: the steps' errors appended.
QString AfterSaveError(const QString& aSoFar, const QString& aError);

} // namespace TSupplementOnlineWindowLogic
