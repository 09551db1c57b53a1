/*
 * Decides what the recharge window shows, refuses and asks, working on values passed in and
 * handing back amounts, texts or verdicts without touching a widget or the platform. The helpers
 * in the first namespace parse and scale money for the functions after them. Refusals and
 * questions come back as text, where empty means go on; an empty optional generally means there is
 * nothing to set, so the caller keeps what it has. THundredsEntry alone carries state from one
 * call to the next, namely the digits typed so far and the time of the last key.
 */
#include "SupplementEdiTOnlineLogic.h"

#include "Kiv.SupplementLogic.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace KivOnlineRechargeWindow {

const Currency kHundred(100);

std::optional<Currency> onNumber(const QString& aText)
{
    // An empty optional keeps "not a number" apart from 0, which the refusals rely on; onNumberOr0
    // is for places where unreadable text may count as nothing.
    return Currency::parse(aText.trimmed());
}

Currency onNumberOr0(const QString& aText)
{
    return onNumber(aText).value_or(Currency());
}

// Toward zero at two decimals (the averaged rebate is cut, not rounded).
Currency cutTo2(Currency c)
{
    // The raw value has four decimals and integer division drops the remainder toward zero:
    // 12.3456 is raw 123456, becomes 123400 and so 12.34.
    return Currency::fromRaw(c.raw() / 100 * 100);
}

// Spaces and control characters off both ends.
QString trimControls(const QString& aText)
{
    // Unlike QString::trimmed this strips by code, 32 and below, so a full-width space at either
    // end stays part of the text.
    qsizetype b = 0;
    qsizetype e = aText.size();
    while (b < e && aText[b].unicode() <= 32)
        ++b;
    while (e > b && aText[e - 1].unicode() <= 32)
        --e;
    return aText.mid(b, e - b);
}

// The amount paid times the type's proportion of credited to price.
Currency scaled(const TOnlineCardType& t, Currency aPaid)
{
    // A type sold at 1000 that credits 1200 turns 500 paid into 600. The price is the divisor, so
    // callers must rule out a zero price first.
    return Currency::mulDiv(aPaid, t.canCostMoney, t.price);
}

// The first group listing the shop wins. The pointer leads into aGroups and is valid only as long
// as that list is alive and unchanged.
const TShopGroup* groupOf(const QList<TShopGroup>& aGroups, const QString& aShop)
{
    for (const TShopGroup& g : aGroups)
        if (g.shops.contains(aShop))
            return &g;
    return nullptr;
}

// oAny tells "no row has a share yet" from shares that add up to 0; rows without a share are
// skipped.
Currency sharesOf(const QList<TSellerRow>& aRows, bool& oAny)
{
    Currency total;
    oAny = false;
    for (const TSellerRow& r : aRows)
        if (r.moneyFactor) {
            total += *r.moneyFactor;
            oAny = true;
        }
    return total;
}

// A part of the split payment: empty counts 0; a refusal text when it is no amount of at most
// two decimals or is negative.
QString partRefusal(const QString& aText, Currency& oValue)
{
    const QString t = aText.trimmed();
    oValue = Currency();
    if (t.isEmpty())
        return {};
    // Group 1 holds the decimal point and the digits after it, so two decimals make a length of 3:
    // "12.30" passes the check below, "12.300" has length 4 and is refused.
    static const QRegularExpression money(u"^[+-]?\\d+(\\.\\d+)?$"_s);
    const QRegularExpressionMatch m = money.match(t);
    const std::optional<Currency> v = m.hasMatch() ? Currency::parse(t) : std::nullopt;
    if (!v)
        return u"您输入的数据不合法,请检查!"_s;
    if (m.capturedLength(1) > 3)
        return u"金额最多只能有两位小数,请检查!"_s;
    if (*v < Currency())
        return u"请确认您输入的数据大于0!"_s;
    oValue = *v;
    return {};
}

} // namespace KivOnlineRechargeWindow

using namespace KivOnlineRechargeWindow;

// Lets the cashier type an amount in hundreds: 5 gives 500, and a 0 soon after makes it 50 and
// gives 5000. Only ASCII digits and Enter count; another key drops what was collected. A set
// amountText is the new text for the field, and sync tells the caller that the field holds an
// amount to carry on to the others.
THundredsEntry::Step THundredsEntry::Key(QChar aKey, std::int64_t aNowMs, const QString& aFieldText)
{
    Step step;
    const bool digit = aKey.isDigit() && aKey.unicode() < 128;
    if (!digit && aKey != u'\r') {
        Reset();
        step.amountText = m_otherKeyText;
        return step;
    }
    if (digit)
        m_temp += aKey;
    // 0 stands for "no key timed yet"; starting from the current key makes the elapsed time below
    // 0.
    if (m_lastKeyTime == 0)
        m_lastKeyTime = aNowMs;
    const auto hundredsOf = [](const QString& aTemp) -> std::optional<QString> {
        bool ok = false;
        const qint64 n = aTemp.toLongLong(&ok);
        // Seven characters is the field's room; more keys only repeat the overflow.
        if (!ok || aTemp.size() > 7)
            return std::nullopt;
        return QString::number(n * 100);
    };
    // After a pause of m_restartMs the digit begins a new number instead of extending the old one.
    // Enter leaves m_temp empty, which does not parse, so no text is set. Clearing the time lets
    // the next key start the timing afresh.
    if (aNowMs - m_lastKeyTime >= m_restartMs) {
        m_temp = digit ? QString(aKey) : QString();
        step.amountText = hundredsOf(m_temp);
        m_lastKeyTime = 0;
        return step;
    }
    bool ok = false;
    // A lone 0 or no digits leaves amountText unset, and the decision below then rests on what the
    // field already shows.
    if (m_temp.toLongLong(&ok) != 0 && ok)
        step.amountText = hundredsOf(m_temp);
    const QString field = step.amountText.value_or(aFieldText);
    // Amounts below 1 count as nothing entered, because only the whole part is tested.
    if (onNumberOr0(field).truncated() > 0) {
        m_lastKeyTime = aNowMs;
        step.sync = true;
    } else {
        Reset();
        step.amountText = m_otherKeyText;
    }
    return step;
}

namespace TSupplementOnlineWindowLogic {

// Right 151 lifts the shop filter. Otherwise a type must belong to the own shop, or have a blank
// shop while the shop uses the general types. Only the type's shop is trimmed, so aOwnShop has to
// arrive trimmed.
QList<TOnlineCardType> CardTypesOffered(const QList<TOnlineCardType>& aTypes,
                                        const QString& aOwnShop, bool aRight151,
                                        bool aShopUsesGeneralTypes)
{
    if (aRight151)
        return aTypes;
    QList<TOnlineCardType> out;
    for (const TOnlineCardType& t : aTypes) {
        const QString shop = t.shopID.trimmed();
        if (shop == aOwnShop || (aShopUsesGeneralTypes && shop.isEmpty()))
            out << t;
    }
    return out;
}

QList<TOnlineCardType> NongenericCardTypes(const QList<TOnlineCardType>& aTypes,
                                           const QString& aOwnShop)
{
    QList<TOnlineCardType> out;
    for (const TOnlineCardType& t : aTypes)
        if (t.shopID.trimmed() == aOwnShop && !t.general)
            out << t;
    return out;
}

// The three amounts are paid, credited and presented. For a price of 1000 and a credit of 1200
// they are 1000, 1000 and 200 when the gift is kept apart, otherwise 1000, 1200 and 0.
TOnlineAmounts AmountsOfCardType(const TOnlineCardType& aType, bool aPresentMoney)
{
    if (aPresentMoney)
        return {aType.price, aType.price, aType.canCostMoney - aType.price};
    return {aType.price, aType.canCostMoney, Currency()};
}

// An empty result means the type does not tie the credit to the payment, or has no price to scale
// by, so no amounts are derived.
std::optional<TOnlineAmounts> CreditedFromPaid(const TOnlineCardType& aType, Currency aPaid,
                                               bool aPresentMoney)
{
    if (aType.copyMoneyWithScale) {
        if (aType.price.isZero())
            return std::nullopt;
        const Currency credited = scaled(aType, aPaid);
        if (aPresentMoney)
            return TOnlineAmounts{aPaid, aPaid, credited - aPaid};
        return TOnlineAmounts{aPaid, credited, Currency()};
    }
    if (aType.copyMoney)
        return TOnlineAmounts{aPaid, aPaid, Currency()};
    return std::nullopt;
}

// Works on the text while it is still being typed: the paid text is handed back untouched where it
// is copied, so a half-typed number is not reformatted under the cashier's hands.
std::optional<TCopyTexts> CopyTextsWhileTyping(const TOnlineCardType& aType,
                                               const QString& aPaidText, bool aPresentMoney)
{
    if (aType.copyMoney)
        return TCopyTexts{aPaidText, u"0"_s};
    if (!aType.copyMoneyWithScale || aType.price.isZero())
        return std::nullopt;
    const Currency paid = onNumberOr0(aPaidText);
    const Currency credited = scaled(aType, paid);
    if (aPresentMoney)
        return TCopyTexts{aPaidText, (credited - paid).toString()};
    return TCopyTexts{credited.toString(), u"0"_s};
}

// Pairs whether the credited amount is locked with the hint explaining it. aType may be null,
// which counts as unlocked, with the hint that F4 obtains the right.
TCreditedLock CreditedLockOf(const TOnlineCardType* aType)
{
    if (aType && aType->copyMoney)
        return {true, u"该卡类型启用了:\n同步充值金额到可消费金额(可消费金额无法修改)"_s};
    if (aType && aType->copyMoneyWithScale)
        return {true, u"该卡类型启用了:\n按比例同步充值金额到可消费金额(可消费金额无法修改)"_s};
    return {false, u"获取权限请按F4"_s};
}

// Blends the member's rebate m on balance M with the type's rebate t on credit S, weighted by what
// the money buys. With M 100, m 80, S 100 and t 50 the divisor is 13000 and 800000 / 13000 is cut
// to 61.53. K, the type's own credit, only serves the test for having anything to weigh.
std::optional<QString> AveragedRebate(Currency M, Currency m, Currency S, Currency t, Currency K,
                                      bool aHasType)
{
    if (!m.isZero() && !t.isZero()) {
        const Currency test = Currency::mulDiv(M, kHundred, m) + Currency::mulDiv(K, kHundred, t);
        if (test.isZero())
            return aHasType ? t.toString() : u"100"_s;
        // Without a type nothing is blended: a member with a balance keeps his rebate, while one
        // without a balance has already been given 100 above.
        if (!aHasType)
            return m.toString();
        // (M + S) / (M / m + S / t), formed as (M + S)·m·t / (M·t + S·m) with one rounding.
        const Currency divisor = M * t + S * m;
        // A credit that cancels the balance can bring the divisor to 0; the empty result makes
        // RebatesAfterCredit keep the current text.
        if (divisor.isZero())
            return std::nullopt;
        return cutTo2(Currency::mulDiv((M + S) * m, t, divisor)).toString();
    }
    // One of the two rebates is 0 here, so no weighted mean can be formed and the type's rebate is
    // taken as it is.
    if (aHasType)
        return t.toString();
    if (m.isZero())
        return u"0"_s;
    return std::nullopt;
}

// Without averaging, or in a silent save, the type's rebates apply, then the member's own, then
// 100. Averaging needs a loaded member; a card number whose member is not loaded leaves the
// current texts alone.
TRebates RebatesAfterCredit(const TRebateContext& c, const TOnlineCardType* aType,
                            const TOnlineMember* aMember, const TRebates& aCurrent)
{
    TRebates out;
    const auto typeOrHundred = [&] {
        for (int i = 0; i < 6; ++i)
            out[i] = aType ? aType->rebates[i].toString() : u"100"_s;
        return out;
    };
    if (!c.averaged || c.silent) {
        if (aType || !aMember)
            return typeOrHundred();
        return aMember->rebates;
    }
    if (!c.hasCardNumber)
        return typeOrHundred();
    if (!aMember)
        return aCurrent;
    for (int i = 0; i < 6; ++i) {
        // Without a type the credit counts at 100 and the type credits nothing.
        const Currency t = aType ? aType->rebates[i] : kHundred;
        const Currency K = aType ? aType->canCostMoney : Currency();
        out[i] = AveragedRebate(aMember->canCostMoney, onNumberOr0(aMember->rebates[i]), c.credited,
                                t, K, aType != nullptr)
                     .value_or(aCurrent[i]);
    }
    return out;
}

QString RebateDifference(const TRebates& aMember, const TRebates& aEdits,
                         const std::array<QString, 6>& aCaptions,
                         const std::array<bool, 6>& aVisible)
{
    QString out;
    for (int i = 0; i < 6; ++i) {
        // Compared as numbers, so "80" and "80.00" are the same, and so are two texts that both
        // fail to parse. Hidden rebates are skipped because the cashier could not see the
        // difference.
        if (!aVisible[i] || onNumber(aMember[i]) == onNumber(aEdits[i]))
            continue;
        out += u'\n' + aCaptions[i] + u" 会员:"_s + aMember[i] + u" 卡类型:"_s + aEdits[i];
    }
    return out;
}

QString RebateDifferenceMessage(const QString& aCardTypeText, const QString& aCardNo,
                                const QString& aDifference, bool aOnSave)
{
    // aDifference already begins with a line break, as RebateDifference builds it, so none is
    // added after the dashes.
    return u"【卡类型:"_s + aCardTypeText + u"】与【会员:"_s + aCardNo +
           (aOnSave ? u"】折扣不同!"_s : u"】折扣不同！"_s) + u'\n' +
           QString(aOnSave ? 36 : 47, u'-') + aDifference + u'\n' + u"不能进行充值操作。"_s;
}

QString RebateChangeQuestion(const TRebates& aMember, const TRebates& aEdits,
                             const std::array<QString, 6>& aCaptions,
                             const std::array<bool, 6>& aVisible)
{
    QString lines;
    for (int i = 0; i < 6; ++i) {
        if (!aVisible[i] || onNumber(aMember[i]) == onNumber(aEdits[i]))
            continue;
        lines += aCaptions[i] + u"："_s + aMember[i] + u"->"_s + aEdits[i] + u'\n';
    }
    if (lines.isEmpty())
        return {};
    return u"该会员的折扣发生以下变化：\n"_s + lines + u"是否继续保存信息？"_s;
}

// The part of the credit not covered by money received. With 1200 credited, 1000 to pay and 300
// owed, 700 came in and 500 is frozen. Without aRecompute the current value stays, and neither way
// goes below 0. An empty result means no payment type is chosen.
std::optional<TFrozenMoney> FrozenMoney(bool aHasPaymentType, const QString& aArrearsText,
                                        Currency aCredited, Currency aPaid, Currency aCurrent,
                                        bool aRecompute)
{
    if (!aHasPaymentType)
        return std::nullopt;
    const Currency arrears = onNumberOr0(aArrearsText);
    if (arrears.isZero())
        return TFrozenMoney{false, Currency()};
    Currency value = aRecompute ? aCredited - (aPaid - arrears) : aCurrent;
    if (value < Currency())
        value = Currency();
    return TFrozenMoney{true, value};
}

// Empty and 0 both pass, meaning nothing is owed; text that is no number and negative amounts are
// refused.
QString ArrearsRefusal(const QString& aText)
{
    if (aText.trimmed().isEmpty())
        return {};
    const std::optional<Currency> v = onNumber(aText);
    if (!v)
        return u"您输入的数据不合法,请检查!"_s;
    if (*v < Currency())
        return u"请确认您输入的数据大于0!"_s;
    return {};
}

// Empty counts as one copy. Only whether the text is a whole number is checked, and it is returned
// trimmed.
std::optional<QString> PrintCopies(const QString& aText)
{
    if (aText.trimmed().isEmpty())
        return u"1"_s;
    bool ok = false;
    aText.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return aText.trimmed();
}

QString TypingRefusal(const TTypingCheck& c)
{
    if (c.cardLinesMatch)
        return {};
    // A scanner fills the field within waitMs of the first key; slower input, or input with no key
    // time recorded, counts as typed by hand.
    const bool byHand = c.keydownMs == 0 || c.exitMs - c.keydownMs > c.waitMs;
    if (!byHand)
        return {};
    if (c.otherShop)
        return c.right153 ? QString() : u"对不起！你没有手工输入其它店卡号的权限，请刷卡！"_s;
    return c.right152 ? QString() : u"对不起！你没有手工输入卡号的权限，请刷卡！"_s;
}

// Sets the key time back far enough that TypingRefusal takes pasted text for hand input: at 5000
// with a wait of 200 it gives 4790, and 210 is more than 200.
std::int64_t PastedKeydown(std::int64_t aNowMs, std::int64_t aWaitMs)
{
    return aNowMs - aWaitMs - 10;
}

// A group with universallyType 1 is closed in both directions: its shops serve only its own
// members, and a shop in no group cannot serve them. An own group of another kind accepts members
// of any shop.
bool IsShopGroupCompatible(const QList<TShopGroup>& aGroups, const QString& aOwnShop,
                           const QString& aMemberShop)
{
    if (const TShopGroup* own = groupOf(aGroups, aOwnShop)) {
        if (own->universallyType == 1)
            return own->shops.contains(aMemberShop);
        return true;
    }
    const TShopGroup* theirs = groupOf(aGroups, aMemberShop);
    return !(theirs && theirs->universallyType == 1);
}

QString ShopRefusal(bool aRight110, const QList<TShopGroup>& aGroups, const QString& aOwnShop,
                    const QString& aMemberShop)
{
    // Lacking right 110 or a compatible group does not refuse by itself; the member's shop must
    // also differ from the own one. An empty own shop refuses nobody.
    if (aRight110 && IsShopGroupCompatible(aGroups, aOwnShop, aMemberShop))
        return {};
    if (aMemberShop != aOwnShop && !aOwnShop.isEmpty())
        return u"对不起!您不能对"_s + aMemberShop + u"店的会员进行充值！"_s;
    return {};
}

QString MemberStateRefusal(const TOnlineMember& aMember, const TOnlineCardType* aMemberType)
{
    // The member's state is looked at only once his card type is known. A stopped type blocks the
    // recharge only if it is also fixed.
    if (!aMemberType)
        return {};
    if (aMember.state == u"停用"_s)
        return u"您输入的会员卡已停用，不行进行充值！"_s;
    if (aMemberType->isFixed && aMemberType->stopped)
        return u"您输入的会员卡类型已停用，不行进行充值！"_s;
    return {};
}

QString CardTypeByPrefix(const QList<TOnlineCardType>& aTypes, const QString& aCardNo)
{
    for (const TOnlineCardType& t : aTypes) {
        const QString prefix = trimControls(t.clientPrefix);
        // An empty prefix would match every card number, hence the test. With overlapping prefixes
        // the first type in the list wins.
        if (!prefix.isEmpty() && aCardNo.startsWith(prefix))
            return t.id;
    }
    return {};
}

QString SupplementTypeFor(int aSupplementCount)
{
    return aSupplementCount > 0 ? u"续充"_s : u"新增"_s;
}

// Both amounts are negative because money leaves: a balance of 200 at rebate 80 gives -160 paid
// and -200 credited. Holding the rate between 0 and 1 keeps the cash within the balance.
TOnlineAmounts RefundAmounts(Currency aBalance, Currency aRebate)
{
    Currency rate = aRebate / 100;
    if (rate > Currency(1))
        rate = Currency(1);
    if (rate < Currency())
        rate = Currency();
    return {-(aBalance * rate), -aBalance, Currency()};
}

std::optional<QStringList> FullCardLines(const QStringList& aLines)
{
    QStringList lines = aLines;
    if (lines.size() == 10)
        lines << QString() << u"100"_s << u"100"_s << u"100"_s << u"100"_s << QString() << QString()
              << u"0"_s;
    if (lines.size() == 18)
        lines << u"0"_s;
    if (lines.size() != kLinesOfFullCard)
        return std::nullopt;
    return lines;
}

QString CardBalanceQuestion(const QString& aCardNo, const QString& aBalance)
{
    return u"此卡号["_s + aCardNo + u"]在电脑中保存的余额为["_s + aBalance +
           u"]元,请在原系统核对卡上保存的余额是否相符?\n相符请按[是]继续,不相符则按[否]换卡后再操作"_s;
}

QString CardLinesToWrite(const QStringList& aRead, const TCardWrite& w)
{
    const auto line = [&](int i) { return i < aRead.size() ? aRead[i] : QString(); };
    const TOnlineMember& m = w.member;
    return QStringList{m.id,
                       m.name,
                       line(2),
                       m.rebates[0],
                       m.rebates[2],
                       m.rebate.toString(),
                       m.canCostMoney.toString(),
                       line(7),
                       line(8),
                       line(9),
                       line(10),
                       m.rebates[1],
                       m.rebates[3],
                       m.rebates[4],
                       m.rebates[5],
                       w.recharged,
                       w.ownShop,
                       w.credited.toString(),
                       w.integral.toString()}
        .join(u'\r');
}

QString SlaveCardQuestion(const QString& aCardNo)
{
    return u"消费卡["_s + aCardNo + u"] 是从卡,充值将会把金额充入主卡,确认要给主卡充值么？"_s;
}

QString MemberQrText(const QString& aTemplate, const QString& aBaseUri, const QString& aShopID,
                     const QString& aNonce, const QString& aCrmID)
{
    if (aTemplate.isEmpty())
        return {};
    QString t = aTemplate;
    // The replacements run one after another on the same text, so a placeholder contained in a
    // value inserted earlier is filled in too.
    t.replace(u"[BASEURI]"_s, aBaseUri);
    t.replace(u"[ShopID]"_s, aShopID);
    t.replace(u"[noncestr]"_s, aNonce);
    t.replace(u"[source]"_s, u"AddSupplement"_s);
    t.replace(u"[state]"_s, u"8"_s);
    t.replace(u"[CrmID]"_s, aCrmID);
    return t;
}

// Offers a new seller what the others leave: 100 if nobody has a share, 10 after 60 and 30, and an
// empty result once 100 is used up.
std::optional<Currency> NewSellerShare(const QList<TSellerRow>& aOthers)
{
    bool any = false;
    const Currency total = sharesOf(aOthers, any);
    if (!any)
        return kHundred;
    const Currency rest = kHundred - total;
    if (rest <= Currency())
        return std::nullopt;
    return rest;
}

// aOthers must leave out the row being edited, or its share would count twice. With 40 held by
// others the most allowed is 60; entering 30 for a named worker asks for another row for the rest,
// entering 60 moves on to saving.
TShareExit ShareExit(const QList<TSellerRow>& aOthers, const QString& aText,
                     const QString& aWorkerID, bool aHadWorker)
{
    const TShareExit refuse{TShareExit::Refuse, u"您输入的数据不合法,请检查!"_s};
    const std::optional<Currency> share = onNumber(aText);
    if (!share)
        return refuse;
    bool any = false;
    const Currency others = sharesOf(aOthers, any);
    if (any && aWorkerID.trimmed().isEmpty() && aHadWorker)
        return {TShareExit::WorkerFirst, u"您先输入员工编号，再输入提成比例"_s};
    const Currency most = kHundred - others;
    if (*share <= Currency() || *share > most)
        return refuse;
    if (!aWorkerID.trimmed().isEmpty() && *share < most)
        return {TShareExit::AppendRest, {}};
    return {TShareExit::FocusSave, {}};
}

// Unless the deduct type is 1 the card type's own rate applies. With 1, the type's goods code
// picks one of the worker's rates; the code is compared whole, so a text that is not exactly one
// of those listed falls to w.mul.
Currency CommissionRate(int aCardDeductType, const TOnlineCardType* aType, const TWorkerRates& w)
{
    if (aCardDeductType != 1)
        return aType ? aType->deduct : Currency();
    if (!aType || aType->canGoodsType.isEmpty())
        return {};
    const QString& g = aType->canGoodsType;
    if (g == u"2"_s)
        return w.goods;
    if (g == u"6"_s)
        return w.goods1;
    if (g == u"1"_s)
        return w.server;
    if (g == u"3"_s)
        return w.server1;
    if (g == u"4"_s)
        return w.server2;
    if (g == u"5"_s)
        return w.server3;
    return w.mul;
}

// Reads back the names MorePaymentText wrote, each running up to the first digit of its amount.
// "现金100微信50支付宝20" skips the cash and yields 微信 first and 支付宝 second.
TOtherTypes OtherTypesOfSplit(const QString& aSplitText, const QString& aOther1Money)
{
    TOtherTypes out;
    const QString text = trimControls(aSplitText);
    QString name;
    bool firstTaken = false;
    bool inNumber = false;
    for (const QChar c : text) {
        const bool digit = c >= u'0' && c <= u'9';
        // A decimal point inside an amount belongs to the amount, not to the next name.
        if (digit || (inNumber && c == u'.')) {
            inNumber = true;
            if (name.isEmpty() || name == u"现金"_s || name == u"银行卡"_s) {
                name.clear();
                continue;
            }
            if (!firstTaken) {
                out.first = name;
                firstTaken = true;
            } else {
                out.second = name;
                break;
            }
            name.clear();
            continue;
        }
        inNumber = false;
        name += c;
    }
    // A single name could belong to either field; unless the second amount is exactly "0" as text,
    // it goes to the second and the first is emptied.
    if (out.second.isEmpty() && aOther1Money != u"0"_s) {
        out.second = out.first;
        out.first.clear();
    }
    return out;
}

QString MicroPayType(const QString& aPayCompany)
{
    return aPayCompany == u"WECHAT"_s ? u"微信支付"_s : u"支付宝支付"_s;
}

QString RemarkWithPayOrder(const QString& aRemark, const QString& aPayOrderID)
{
    return aRemark + u" 移动支付单号:"_s + aPayOrderID;
}

QString PaymentPartsRefusal(const TPaymentParts& p, Currency aToPay)
{
    Currency cash, bank, other, other1;
    // The pairs hold references, so partRefusal fills the four amounts declared above, which the
    // later checks need. The first part refused ends the loop.
    for (const auto& [text, value] : {std::pair<const QString&, Currency&>{p.cash, cash},
                                      {p.bank, bank},
                                      {p.other, other},
                                      {p.other1, other1}})
        if (QString refusal = partRefusal(text, value); !refusal.isEmpty())
            return refusal;
    if ((!other.isZero() && p.otherType.trimmed().isEmpty()) ||
        (!other1.isZero() && p.other1Type.trimmed().isEmpty()))
        return u"请选择其它支付方式!"_s;
    if (!other.isZero() && !other1.isZero() && p.otherType.trimmed() == p.other1Type.trimmed())
        return u"两种其它支付方式不能相同!"_s;
    // The sum must match exactly, so too much is refused like too little.
    if (cash + bank + other + other1 != aToPay)
        return u"各项支付金额之和必须等于充值金额"_s + aToPay.toString() + u"元!"_s;
    return {};
}

// Joins name and amount without separators and leaves out zero or unreadable parts, for example
// "现金100银行卡50".
QString MorePaymentText(const TPaymentParts& p)
{
    QString out;
    const auto add = [&](const QString& aName, const QString& aAmount) {
        const Currency v = onNumberOr0(aAmount);
        if (!v.isZero())
            out += aName.trimmed() + v.toString();
    };
    add(u"现金"_s, p.cash);
    add(u"银行卡"_s, p.bank);
    add(p.otherType, p.other);
    add(p.other1Type, p.other1);
    return out;
}

// The balance after the recharge adds only the credited amount; money given as a present has a
// section of its own and is not part of that sum.
QString ConfirmText(const TConfirm& c)
{
    const TOnlineMember& m = c.member;
    QString t = u"          充值确认         \n\n卡号："_s + m.id + u"\n姓名："_s + m.name +
                u"\n\n-----------充值前-----------\n\n卡类型："_s + c.memberCardTypeName +
                u"\n余额："_s + m.canCostMoney.toString() +
                u"\n\n-----------充值后-----------\n\n卡类型："_s + c.cardTypeText +
                u"\n本次充值："_s + c.credited.toString() + u"\n余额："_s +
                (m.canCostMoney + c.credited).toString() +
                u"\n\n-----------收  款-----------\n\n金额："_s + c.paid.toString();
    if (c.presentMoney)
        t += u"\n\n----------赠送金额----------\n\n赠送金额: "_s + c.presentText + u'\n';
    if (!c.splitText.isEmpty())
        t += u'\n' + c.splitText;
    return t;
}

QString RefundConfirmText(const TOnlineMember& m, Currency aPaid)
{
    return u"      退卡返现确认     \n\n卡号："_s + m.id + u"\n姓名："_s + m.name +
           u"\n\n余额："_s + m.canCostMoney.toString() + u"\n\n返现金额："_s + aPaid.toString();
}

// Translates a save's result into flags for the window. A result not listed leaves the default
// reaction, and etSuccessAndClose closes without a message.
TSaveReaction ReactionTo(int aErrorType)
{
    TSaveReaction r;
    switch (aErrorType) {
    case etSuccessAndClose:
        r.close = true;
        break;
    case etClose:
        r.message = r.close = r.errorIcon = true;
        break;
    case etArrearageMoney:
        r.message = r.restart = true;
        r.focus = TSaveReaction::Arrears;
        break;
    case etFactor:
        r.message = r.restart = true;
        r.focus = TSaveReaction::Share;
        break;
    case etSalesDouble:
    case SaveWrong:
        r.message = r.restart = true;
        break;
    case etExitProcs:
        r.restart = true;
        break;
    case etOtherCard:
    case etReadCard:
    case etClientNotFound:
    case etVerificationWord:
    case etUnknown:
        r.message = true;
        break;
    case etRebate:
        r.message = r.restart = true;
        r.focus = TSaveReaction::CardNumber;
        break;
    default:
        break;
    }
    return r;
}

QString ChooseSmsTemplate(const TSmsTemplates& t, Currency aCredited, const QString& aDetail)
{
    // A refund credits a negative amount and so never counts as money here; it can still get the
    // timed-items text when aDetail is filled. An empty result means no template applies.
    const bool money = t.supplementSend && aCredited > Currency();
    if (money && !aDetail.isEmpty())
        return t.timeCardAndSupplement;
    if (money)
        return t.supplement;
    if (!aDetail.isEmpty())
        return t.timeCard;
    return {};
}

QString PrintCountText(int aCount)
{
    return u"第"_s + QString::number(aCount) + u"次打印"_s;
}

// Adds one more failure below those already collected, so several failing steps end up in one
// message that still says the recharge itself succeeded.
QString AfterSaveError(const QString& aSoFar, const QString& aError)
{
    return (aSoFar.isEmpty() ? QString() : aSoFar + u'\n') +
           u"充值已成功。处理【打印/短信】有错误\n错误消费："_s + aError;
}

} // namespace TSupplementOnlineWindowLogic
