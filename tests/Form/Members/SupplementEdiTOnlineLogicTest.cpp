/*
 * Exercises the rules of the online recharge window as plain function calls, with no window,
 * database or card reader behind them. Two small builders supply a card type and a member, and
 * each test then changes just the fields its rule depends on. Most rules are checked through their
 * answer alone: an empty text means accepted, a filled one is the message to show, and an empty
 * optional means the rule has nothing to say. Clock times are passed in as numbers, so the timing
 * rules run without waiting. The one object that carries state between calls is the hundreds
 * entry, whose key presses must therefore run in the order written.
 */
#include "Members/SupplementEdiTOnlineLogic.h"

#include "Kiv.SupplementLogic.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
namespace L = TSupplementOnlineWindowLogic;

namespace supplement_online_logic_test {

// Despite the name, no proportion or copy flag is set here: a caller that wants the credit derived
// from the payment must switch on copyMoney or copyMoneyWithScale itself. The type also gets no
// prefix, shop or rebates, so tests that depend on those fill them in.
TOnlineCardType scaleType(int aPrice, int aCredit)
{
    TOnlineCardType t;
    t.id = u"A1"_s;
    t.name = u"金卡"_s;
    t.price = Currency(aPrice);
    t.canCostMoney = Currency(aCredit);
    return t;
}

// The rebate goes in twice, as the single amount and as the text of all six separate rebates, so a
// test that needs them to differ must overwrite one side afterwards. The state 正常 is what lets the
// member pass the state check until a test changes it.
TOnlineMember member(const QString& aID, int aBalance, int aRebate)
{
    TOnlineMember m;
    m.id = aID;
    m.name = u"张三"_s;
    m.shopID = u"01"_s;
    m.state = u"正常"_s;
    m.canCostMoney = Currency(aBalance);
    m.rebate = Currency(aRebate);
    m.rebates.fill(QString::number(aRebate));
    return m;
}

// The order matters: caption, visibility flag and rebate text are matched by index, so entry 2
// here names the rebate at index 2 of both rebate arrays.
const std::array<QString, 6> kCaptions{u"商品(%)"_s,  u"商品1(%)"_s, u"服务(%)"_s,
                                       u"服务1(%)"_s, u"服务2(%)"_s, u"服务3(%)"_s};
const std::array<bool, 6> kAllVisible{true, true, true, true, true, true};

} // namespace supplement_online_logic_test

using namespace supplement_online_logic_test;

// The credited and present money a copying card type derives from the amount paid.
TEST(SupplementOnlineLogic, CopyingCardTypesDeriveTheCreditFromThePayment)
{
    TOnlineCardType copy = scaleType(300, 300);
    copy.copyMoney = true;
    const TOnlineCardType scale = [] {
        TOnlineCardType t = scaleType(1000, 1200);
        t.copyMoneyWithScale = true;
        return t;
    }();
    const struct
    {
        const char* what;
        TOnlineCardType type;
        bool present;
        int credited, presentMoney;
    } cases[] = {
        {"copy: 300 credits 300", copy, false, 300, 0},
        {"scale 1000/1200 without present money: 500 credits 600", scale, false, 600, 0},
        {"scale with present money: 500 credits 500 and gives 100", scale, true, 500, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case pays the amount its description names. For the proportional type, 500 of a
        // price of 1000 is half, so half of 1200 is credited, 600; with present money shown, the
        // same 600 is split into the 500 paid and a gift of 100.
        const Currency paid(c.type.copyMoney ? 300 : 500);
        const auto a = L::CreditedFromPaid(c.type, paid, c.present);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->money, paid);
        EXPECT_EQ(a->canCostMoney, Currency(c.credited));
        EXPECT_EQ(a->present, Currency(c.presentMoney));
        // The texts filled in while the cashier types must agree with the amounts derived from the
        // finished payment, otherwise the boxes would change once more when the field is left.
        const auto typed = L::CopyTextsWhileTyping(c.type, paid.toString(), c.present);
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->credited, c.present ? paid.toString() : QString::number(c.credited));
        EXPECT_EQ(typed->present, QString::number(c.presentMoney));
        EXPECT_TRUE(L::CreditedLockOf(&c.type).locked);
    }
    // A proportional type of price 0 has no proportion: the credit stays as typed.
    TOnlineCardType free = scaleType(0, 100);
    free.copyMoneyWithScale = true;
    EXPECT_FALSE(L::CreditedFromPaid(free, Currency(500), false));
    EXPECT_FALSE(L::CopyTextsWhileTyping(free, u"500"_s, false));
    // Neither copy flag is set on this type, so paying 50 derives nothing even though price and
    // credit would give a proportion.
    EXPECT_FALSE(L::CreditedFromPaid(scaleType(100, 120), Currency(50), false));
    EXPECT_EQ(L::CreditedLockOf(nullptr).hint, u"获取权限请按F4"_s);
    // Choosing the type: the price paid; the gift apart only when present money is shown.
    const TOnlineAmounts withGift = L::AmountsOfCardType(scaleType(1000, 1200), true);
    EXPECT_EQ(withGift.canCostMoney, Currency(1000));
    EXPECT_EQ(withGift.present, Currency(200));
    EXPECT_EQ(L::AmountsOfCardType(scaleType(1000, 1200), false).canCostMoney, Currency(1200));
}

// The averaged rebate weighs the balance at the member's rebate with the credit at the type's.
TEST(SupplementOnlineLogic, AveragedRebatesWeighBalanceAndCredit)
{
    TOnlineCardType t = scaleType(100, 100);
    t.rebates.fill(Currency(50));
    const TOnlineMember m = member(u"0001"_s, 100, 80);
    // Only the first flag differs between this context and the plain one below, so it is what
    // turns averaging on. The amount of 100 is the credit weighed against the member's balance of
    // 100.
    const L::TRebateContext averaged{true, false, true, Currency(100)};
    TRebates current;
    current.fill(u"77"_s);
    // The average is taken over what the money is worth at each rebate, not over the percentages:
    // 100 at 80 counts as 125 and 100 at 50 as 200, so 200 / 325 gives 61.538. The result is cut
    // to two decimals, 61.53, not rounded to 61.54, and a simple mean would have given 65.
    for (const QString& r : L::RebatesAfterCredit(averaged, &t, &m, current))
        EXPECT_EQ(r, u"61.53"_s);
    // Off, or for a silent recharge: the type's rebates, else the member's, else 100.
    const L::TRebateContext plain{false, false, true, Currency(100)};
    EXPECT_EQ(L::RebatesAfterCredit(plain, &t, &m, current)[3], u"50"_s);
    EXPECT_EQ(L::RebatesAfterCredit(plain, nullptr, &m, current)[3], u"80"_s);
    EXPECT_EQ(L::RebatesAfterCredit(plain, nullptr, nullptr, current)[3], u"100"_s);
    // A member not found leaves the edits; balance and credit 0 leave them too (no divisor).
    EXPECT_EQ(L::RebatesAfterCredit(averaged, &t, nullptr, current)[0], u"77"_s);
    EXPECT_FALSE(
        L::AveragedRebate(Currency(), Currency(80), Currency(), Currency(50), Currency(100), true));
    // A member rebate of 0 must not end up as a divisor: the expected answer is the 50 of the card
    // type, a real value and not an empty optional.
    EXPECT_EQ(L::AveragedRebate(Currency(100), Currency(), Currency(100), Currency(50),
                                Currency(100), true),
              u"50"_s);
    EXPECT_EQ(L::AveragedRebate(Currency(100), Currency(), Currency(100), Currency(100), Currency(),
                                false),
              u"0"_s);
}

// The rebate difference between member and card type refuses the type; the save's question
// lists the edited rebates.
TEST(SupplementOnlineLogic, RebateDifferencesAreListedPerVisibleEdit)
{
    TRebates memberRebates;
    memberRebates.fill(u"80"_s);
    TRebates edits = memberRebates;
    edits[2] = u"70"_s;
    edits[5] = u"60"_s;
    std::array<bool, 6> visible = kAllVisible;
    // The last edit differs too, 80 against 60, but is hidden. Neither the refusal nor the
    // question below may mention it, since the cashier could not see which box is meant.
    visible[5] = false;
    const QString diff = L::RebateDifference(memberRebates, edits, kCaptions, visible);
    EXPECT_EQ(diff, u"\n服务(%) 会员:80 卡类型:70"_s);
    EXPECT_EQ(L::RebateDifferenceMessage(u"A1  金卡"_s, u"0001"_s, diff, false),
              u"【卡类型:A1  金卡】与【会员:0001】折扣不同！\n"_s + QString(47, u'-') + diff +
                  u"\n不能进行充值操作。"_s);
    EXPECT_TRUE(
        L::RebateDifference(memberRebates, memberRebates, kCaptions, kAllVisible).isEmpty());
    EXPECT_EQ(L::RebateChangeQuestion(memberRebates, edits, kCaptions, visible),
              u"该会员的折扣发生以下变化：\n服务(%)：80->70\n是否继续保存信息？"_s);
    EXPECT_TRUE(
        L::RebateChangeQuestion(memberRebates, memberRebates, kCaptions, kAllVisible).isEmpty());
}

// Frozen money keeps back what the arrears take from the payment; no arrears, none frozen.
TEST(SupplementOnlineLogic, FrozenMoneyFollowsTheArrears)
{
    // The arrears of 300 reduce the payment of 1000 to 700 actually received, and 1200 credited
    // less 700 leaves 500 frozen.
    auto f = L::FrozenMoney(true, u"300"_s, Currency(1200), Currency(1000), Currency(), true);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->enabled);
    EXPECT_EQ(f->value, Currency(500));
    // The 500 passed in is the amount frozen so far. Clearing the arrears must drop it to 0 and
    // disable the box, or money would stay frozen with nothing owed.
    f = L::FrozenMoney(true, u"0"_s, Currency(1200), Currency(1000), Currency(500), true);
    EXPECT_FALSE(f->enabled);
    EXPECT_EQ(f->value, Currency());
    // Typed below 0 it is held at 0; without a payment type nothing happens.
    EXPECT_EQ(L::FrozenMoney(true, u"10"_s, {}, {}, Currency(-5), false)->value, Currency());
    EXPECT_FALSE(L::FrozenMoney(false, u"300"_s, Currency(1200), Currency(1000), {}, true));
    EXPECT_EQ(L::ArrearsRefusal(u"abc"_s), u"您输入的数据不合法,请检查!"_s);
    EXPECT_EQ(L::ArrearsRefusal(u"-1"_s), u"请确认您输入的数据大于0!"_s);
    // An empty arrears box is accepted, unlike text that is no number. The number of copies is
    // treated alike just below: empty falls back to 1, while a fraction yields no value at all.
    EXPECT_TRUE(L::ArrearsRefusal(u""_s).isEmpty());
    EXPECT_EQ(L::PrintCopies(u""_s), u"1"_s);
    EXPECT_FALSE(L::PrintCopies(u"1.5"_s));
}

// Amounts typed in hundreds: keys within a second build one number; a pause restarts it.
TEST(SupplementOnlineLogic, HundredsEntryCollectsKeysWithinASecond)
{
    // The entry remembers the digits and the time of the last key, while the field's present text
    // is passed in with each call. The pause is measured from the previous key: 10,400 follows
    // 10,000 by 400 ms and extends 1 to 12, whereas 11,500 comes 1,100 ms later and starts again
    // at 5.
    THundredsEntry e;
    auto s = e.Key(u'1', 10'000, u""_s);
    EXPECT_EQ(s.amountText, u"100"_s);
    EXPECT_TRUE(s.sync);
    s = e.Key(u'2', 10'400, u"100"_s);
    EXPECT_EQ(s.amountText, u"1200"_s);
    EXPECT_TRUE(s.sync);
    s = e.Key(u'5', 11'500, u"1200"_s);
    EXPECT_EQ(s.amountText, u"500"_s) << "a pause of a second restarts with the digit";
    EXPECT_FALSE(s.sync);
    s = e.Key(u'0', 11'600, u"500"_s);
    EXPECT_EQ(s.amountText, u"5000"_s);
    s = e.Key(u'x', 11'700, u"5000"_s);
    EXPECT_EQ(s.amountText, u""_s) << "any other key empties the field";
    // The key before this one emptied the entry, so the zero has no digit to extend. After the 5
    // above, a zero did count and turned 500 into 5000.
    s = e.Key(u'0', 11'800, u""_s);
    EXPECT_EQ(s.amountText, u""_s) << "a zero alone is no amount";
    // The local recharge window's rule: 600 ms restart a number, another key writes "0".
    THundredsEntry local(600, u"0"_s);
    // The limit itself already restarts: the third key comes exactly 600 ms after the second and
    // gives 500, not 35500, while the 300 ms before it still extended 3 to 35.
    EXPECT_EQ(local.Key(u'3', 20'000, u""_s).amountText, u"300"_s);
    EXPECT_EQ(local.Key(u'5', 20'300, u"300"_s).amountText, u"3500"_s);
    EXPECT_EQ(local.Key(u'5', 20'900, u"3500"_s).amountText, u"500"_s)
        << "a pause of 600 ms restarts";
    EXPECT_EQ(local.Key(u'a', 21'000, u"500"_s).amountText, u"0"_s);
}

// Typed or swiped: a number typed by hand needs right 152 (this shop) or 153 (another shop);
// a paste counts as typed, a number read from the card counts as swiped.
TEST(SupplementOnlineLogic, TypedNumbersNeedTheRightSwipedOnesDoNot)
{
    const QString own = u"对不起！你没有手工输入卡号的权限，请刷卡！"_s;
    const QString other = u"对不起！你没有手工输入其它店卡号的权限，请刷卡！"_s;
    const std::int64_t wait = 300;
    const struct
    {
        const char* what;
        // The cases fill this by position: time of the key press, time the field is left, the
        // longest gap still taken as a swipe, then member of another shop, right 152, right 153,
        // and number held by the card just read. A swipe of 100 ms stays below the 300 ms limit
        // and needs no right; 2,000 ms counts as typing. Right 152 does not stand in for 153 when
        // the member belongs to another shop.
        L::TTypingCheck check;
        QString refusal;
    } cases[] = {
        {"swiped", {10'000, 10'100, wait}, {}},
        {"typed, no right", {10'000, 12'000, wait}, own},
        {"typed with 152", {10'000, 12'000, wait, false, true}, {}},
        {"pasted", {L::PastedKeydown(10'000, wait), 10'000, wait}, own},
        {"handed over without a key", {0, 10'000, wait}, own},
        {"other shop typed with 152 only", {10'000, 12'000, wait, true, true, false}, other},
        {"other shop typed with 153", {10'000, 12'000, wait, true, false, true}, {}},
        {"the card read holds it", {0, 10'000, wait, false, false, false, true}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(L::TypingRefusal(c.check), c.refusal);
    }
}

// Shop B's member recharged at shop A: refused unless right 110 and the shop groups allow it.
TEST(SupplementOnlineLogic, OtherShopsMembersFollowTheShopGroups)
{
    const QString refusal = u"对不起!您不能对B店的会员进行充值！"_s;
    // The middle number decides whether a group is closed to shops outside it: 1 closes it, 0 does
    // not. In the last list, shop B is in no group at all and may still be served by A.
    const QList<TShopGroup> shared{{u"1"_s, 1, {u"A"_s, u"B"_s}}};
    const QList<TShopGroup> apart{{u"1"_s, 1, {u"A"_s}}, {u"2"_s, 1, {u"B"_s}}};
    const QList<TShopGroup> loose{{u"1"_s, 0, {u"A"_s}}};
    EXPECT_EQ(L::ShopRefusal(false, shared, u"A"_s, u"B"_s), refusal);
    EXPECT_TRUE(L::ShopRefusal(true, shared, u"A"_s, u"B"_s).isEmpty());
    EXPECT_EQ(L::ShopRefusal(true, apart, u"A"_s, u"B"_s), refusal);
    EXPECT_TRUE(L::ShopRefusal(true, loose, u"A"_s, u"B"_s).isEmpty());
    EXPECT_EQ(L::ShopRefusal(true, {{u"2"_s, 1, {u"B"_s}}}, u"A"_s, u"B"_s), refusal)
        << "a shop of no group cannot serve a closed group";
    // Without a shop of its own the station is not restricted, even though right 110 is missing
    // and no groups are given. The same holds for a member of the station's own shop.
    EXPECT_TRUE(L::ShopRefusal(false, {}, u""_s, u"B"_s).isEmpty()) << "no shop of its own";
    EXPECT_TRUE(L::ShopRefusal(false, {}, u"A"_s, u"A"_s).isEmpty());
}

// The member's card and card type states, the prefix and the refund amounts.
TEST(SupplementOnlineLogic, MemberChecksAndRefundAmounts)
{
    TOnlineMember m = member(u"VIP0001"_s, 500, 80);
    TOnlineCardType fixed = scaleType(100, 100);
    fixed.isFixed = true;
    EXPECT_TRUE(L::MemberStateRefusal(m, &fixed).isEmpty());
    fixed.stopped = true;
    EXPECT_EQ(L::MemberStateRefusal(m, &fixed), u"您输入的会员卡类型已停用，不行进行充值！"_s);
    m.state = u"停用"_s;
    // The type is still stopped here, so this also fixes the order of the checks: the member's own
    // state is reported before that of the card type.
    EXPECT_EQ(L::MemberStateRefusal(m, &fixed), u"您输入的会员卡已停用，不行进行充值！"_s);
    // The member is still 停用 at this point, yet without a card type nothing is refused: the check
    // needs the type before it applies either rule.
    EXPECT_TRUE(L::MemberStateRefusal(m, nullptr).isEmpty());

    TOnlineCardType a = scaleType(1, 1), b = scaleType(1, 1);
    a.id = u"A"_s;
    // A prefix of blanks has to count as no prefix. Trimmed to nothing and then compared, it would
    // match every number, and A would win over B because it comes first in the list. B's own
    // prefix matches only once its blank and carriage return are removed.
    a.clientPrefix = u" \t"_s;
    b.id = u"B"_s;
    b.clientPrefix = u" VIP\r"_s;
    EXPECT_EQ(L::CardTypeByPrefix({a, b}, u"VIP0001"_s), u"B"_s);
    EXPECT_TRUE(L::CardTypeByPrefix({a, b}, u"0001"_s).isEmpty());

    const struct
    {
        int rebate, paid;
    } refunds[] = {{80, -400}, {120, -500}, {-5, 0}};
    // The refund is the balance times the rebate, with the rebate held between 0 and 100: 500 at
    // 80 pays back 400, 120 is treated as 100 and pays 500, and -5 pays nothing. The full balance
    // leaves the card in each case, and both amounts are negative because money goes out.
    for (const auto& r : refunds) {
        const TOnlineAmounts a2 = L::RefundAmounts(Currency(500), Currency(r.rebate));
        EXPECT_EQ(a2.canCostMoney, Currency(-500)) << r.rebate;
        EXPECT_EQ(a2.money, Currency(r.paid)) << r.rebate;
    }
    EXPECT_EQ(L::SupplementTypeFor(0), u"新增"_s);
    EXPECT_EQ(L::SupplementTypeFor(3), u"续充"_s);
    EXPECT_EQ(L::SlaveCardQuestion(u"C9"_s),
              u"消费卡[C9] 是从卡,充值将会把金额充入主卡,确认要给主卡充值么？"_s);
}

// Older cards are padded to the full 19 lines; other counts are no member card. The written
// card keeps the lines it does not own.
TEST(SupplementOnlineLogic, CardLinesArePaddedAndWrittenBack)
{
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << u"L%1"_s.arg(i);
    const auto full = L::FullCardLines(ten);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->size(), 19);
    // The added lines are not all blank: the four rebates among them start at 100, meaning no
    // discount, and the last two lines at 0. An empty or zero rebate there would read as a
    // different price for the member.
    EXPECT_EQ(full->mid(10), (QStringList{u""_s, u"100"_s, u"100"_s, u"100"_s, u"100"_s, u""_s,
                                          u""_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(L::FullCardLines(full->mid(0, 18))->last(), u"0"_s);
    EXPECT_FALSE(L::FullCardLines(ten.mid(0, 9)));
    EXPECT_FALSE(L::FullCardLines(*full + QStringList{u"x"_s}));

    L::TCardWrite w;
    w.member = member(u"0001"_s, 600, 90);
    w.member.rebates = {u"91"_s, u"92"_s, u"93"_s, u"94"_s, u"95"_s, u"96"_s};
    w.integral = Currency(7);
    w.recharged = u"2026-12-27 10:00"_s;
    w.ownShop = u"01"_s;
    w.credited = Currency(100);
    const QStringList written = L::CardLinesToWrite(*full, w).split(u'\r');
    EXPECT_EQ(written,
              (QStringList{u"0001"_s, u"张三"_s, u"L2"_s, u"91"_s, u"93"_s, u"90"_s, u"600"_s,
                           u"L7"_s, u"L8"_s, u"L9"_s, u""_s, u"92"_s, u"94"_s, u"95"_s, u"96"_s,
                           u"2026-12-27 10:00"_s, u"01"_s, u"100"_s, u"7"_s}));
}

// Sellers: one at 100 goes to the save; 60 then 40 preset, 50 refused; shares full, no row.
TEST(SupplementOnlineLogic, SellerSharesAddUpToAHundred)
{
    EXPECT_EQ(L::NewSellerShare({}), Currency(100));
    EXPECT_EQ(L::ShareExit({}, u"100"_s, u"W1"_s, false).action, L::TShareExit::FocusSave);
    EXPECT_EQ(L::ShareExit({}, u"60"_s, u"W1"_s, false).action, L::TShareExit::AppendRest);
    const QList<TSellerRow> first{{u"W1"_s, Currency(60)}};
    EXPECT_EQ(L::NewSellerShare(first), Currency(40));
    // 60 is already given away, so 50 would bring the total to 110. A share of 40 fills it exactly
    // and moves on to the save.
    const L::TShareExit fifty = L::ShareExit(first, u"50"_s, u"W2"_s, false);
    EXPECT_EQ(fifty.action, L::TShareExit::Refuse);
    EXPECT_EQ(fifty.message, u"您输入的数据不合法,请检查!"_s);
    EXPECT_EQ(L::ShareExit(first, u"40"_s, u"W2"_s, false).action, L::TShareExit::FocusSave);
    EXPECT_EQ(L::ShareExit(first, u"abc"_s, u"W2"_s, false).action, L::TShareExit::Refuse);
    EXPECT_EQ(L::ShareExit(first, u"0"_s, u"W2"_s, false).action, L::TShareExit::Refuse);
    EXPECT_EQ(L::ShareExit(first, u"20"_s, u""_s, true).message,
              u"您先输入员工编号，再输入提成比例"_s);
    EXPECT_FALSE(L::NewSellerShare({{u"W1"_s, Currency(60)}, {u"W2"_s, Currency(40)}}));

    TOnlineCardType t = scaleType(100, 100);
    t.deduct = Currency(5);
    t.canGoodsType = u"3"_s;
    const TWorkerRates w{Currency(1), Currency(2), Currency(3), Currency(4),
                         Currency(5), Currency(6), Currency(7)};
    // With 1 as the first argument the rate comes from the worker's own rates, chosen by the
    // type's canGoodsType, and not from the type's deduct of 5. Without a card type the commission
    // is zero.
    EXPECT_EQ(L::CommissionRate(1, &t, w), Currency(4));
    EXPECT_EQ(L::CommissionRate(0, &t, w), Currency(5));
    EXPECT_EQ(L::CommissionRate(1, nullptr, w), Currency());
}

// The split text names the other payment types; the dialog's parts must make the amount.
TEST(SupplementOnlineLogic, SplitPaymentTypesAndParts)
{
    const L::TOtherTypes two = L::OtherTypesOfSplit(u" 现金100支付宝50微信30\r\n"_s, u"30"_s);
    EXPECT_EQ(two.first, u"支付宝"_s);
    EXPECT_EQ(two.second, u"微信"_s);
    EXPECT_EQ(L::OtherTypesOfSplit(u"现金100.5支付宝49.5"_s, u"0"_s).first, u"支付宝"_s);
    // The second argument is the amount of the second other payment and decides the slot. Here the
    // only other part, 50, equals it, so 支付宝 becomes the second type and the first stays empty;
    // with 0 above, the same kind of text filled the first.
    const L::TOtherTypes moved = L::OtherTypesOfSplit(u"现金100支付宝50"_s, u"50"_s);
    EXPECT_TRUE(moved.first.isEmpty());
    EXPECT_EQ(moved.second, u"支付宝"_s);
    EXPECT_EQ(L::MicroPayType(u"WECHAT"_s), u"微信支付"_s);
    EXPECT_EQ(L::MicroPayType(u"ALIPAY"_s), u"支付宝支付"_s);
    EXPECT_EQ(L::RemarkWithPayOrder(u"备注"_s, u"P1"_s), u"备注 移动支付单号:P1"_s);

    TPaymentParts p;
    p.cash = u"100"_s;
    p.other = u"50"_s;
    p.otherType = u"支付宝"_s;
    p.other1 = u"30"_s;
    p.other1Type = u"微信"_s;
    EXPECT_TRUE(L::PaymentPartsRefusal(p, Currency(180)).isEmpty());
    EXPECT_EQ(L::MorePaymentText(p), u"现金100支付宝50微信30"_s);
    EXPECT_FALSE(L::PaymentPartsRefusal(p, Currency(200)).isEmpty()) << "short of the amount";
    const struct
    {
        const char* what;
        QString cash;
        // The text 1e2 would equal the 100 it replaces and make the sum right, so only the check
        // of the written form can refuse it. That check therefore has to come before the parts are
        // added up.
        QString refusal;
    } bad[] = {{"negative", u"-10"_s, u"请确认您输入的数据大于0!"_s},
               {"three decimals", u"99.999"_s, u"金额最多只能有两位小数,请检查!"_s},
               {"no number", u"1e2"_s, u"您输入的数据不合法,请检查!"_s}};
    for (const auto& b : bad) {
        TPaymentParts q = p;
        q.cash = b.cash;
        EXPECT_EQ(L::PaymentPartsRefusal(q, Currency(180)), b.refusal) << b.what;
    }
    TPaymentParts unnamed = p;
    // The parts still add up to 180, so the refusal comes solely from the 30 that no longer has a
    // payment type.
    unnamed.other1Type.clear();
    EXPECT_EQ(L::PaymentPartsRefusal(unnamed, Currency(180)), u"请选择其它支付方式!"_s);
}

// The confirmation shows the balance after the recharge; the logic's answers and what the
// window does with them.
TEST(SupplementOnlineLogic, ConfirmationAndAnswers)
{
    L::TConfirm c;
    c.member = member(u"0001"_s, 250, 80);
    c.memberCardTypeName = u"银卡"_s;
    c.cardTypeText = u"A1  金卡"_s;
    // Credited and paid differ on purpose: the balance shown after the recharge is 250 + 1200 =
    // 1450, built from the credit, while the closing amount shows the 1000 paid.
    c.credited = Currency(1200);
    c.paid = Currency(1000);
    c.splitText = u"现金500银行卡500"_s;
    const QString text = L::ConfirmText(c);
    EXPECT_TRUE(text.startsWith(u"          充值确认         \n\n卡号：0001\n姓名：张三"_s));
    EXPECT_TRUE(text.contains(u"-----------充值前-----------\n\n卡类型：银卡\n余额：250"_s));
    EXPECT_TRUE(text.contains(u"本次充值：1200\n余额：1450"_s));
    EXPECT_TRUE(text.endsWith(u"金额：1000\n现金500银行卡500"_s));

    const struct
    {
        TErrorType type;
        // These say whether the answer's message is shown, the window closes, or the entry starts
        // again. etExitProcs restarts without a message, etClientNotFound gives a message but
        // keeps what was entered, and etBuildSupplement does nothing.
        bool message, close, restart;
        TSaveReaction::Focus focus;
    } answers[] = {
        {etSuccessAndClose, false, true, false, TSaveReaction::None},
        {etFactor, true, false, true, TSaveReaction::Share},
        {etSalesDouble, true, false, true, TSaveReaction::None},
        {SaveWrong, true, false, true, TSaveReaction::None},
        {etExitProcs, false, false, true, TSaveReaction::None},
        {etRebate, true, false, true, TSaveReaction::CardNumber},
        {etClientNotFound, true, false, false, TSaveReaction::None},
        {etBuildSupplement, false, false, false, TSaveReaction::None},
    };
    for (const auto& a : answers) {
        const TSaveReaction r = L::ReactionTo(a.type);
        EXPECT_EQ(r.message, a.message) << a.type;
        EXPECT_EQ(r.close, a.close) << a.type;
        EXPECT_EQ(r.restart, a.restart) << a.type;
        EXPECT_EQ(r.focus, a.focus) << a.type;
    }
}

// The SMS template by what was recharged; the member QR code's text.
TEST(SupplementOnlineLogic, SmsTemplateAndQrText)
{
    // The three texts are for money alone, items alone and both together, in that order. The
    // choice depends on whether the amount is zero and the item detail empty; with the flag off,
    // the result is empty even though a text is set.
    const L::TSmsTemplates t{true, u"S"_s, u"T"_s, u"TS"_s};
    EXPECT_EQ(L::ChooseSmsTemplate(t, Currency(100), u"[足浴]充值2次剩余2次"_s), u"TS"_s);
    EXPECT_EQ(L::ChooseSmsTemplate(t, Currency(100), {}), u"S"_s);
    EXPECT_EQ(L::ChooseSmsTemplate(t, Currency(), u"x"_s), u"T"_s);
    EXPECT_TRUE(L::ChooseSmsTemplate({false, u"S"_s, u""_s, u""_s}, Currency(100), {}).isEmpty());
    EXPECT_EQ(L::PrintCountText(2), u"第2次打印"_s);
    EXPECT_EQ(
        L::AfterSaveError(u"写储值卡错误,请检查IC卡设置"_s, u"无打印机"_s),
        u"写储值卡错误,请检查IC卡设置\n充值已成功。处理【打印/短信】有错误\n错误消费：无打印机"_s);
    // Placeholders are matched with their exact case: [ShopID] is replaced, while [shopid] at the
    // end stays in the text.
    EXPECT_EQ(L::MemberQrText(u"[BASEURI]/s?shop=[ShopID]&n=[noncestr]&src=[source]&st=[state]"
                              u"&crm=[CrmID]&x=[shopid]"_s,
                              u"https://w"_s, u"01"_s, u"N"_s, u"C"_s),
              u"https://w/s?shop=01&n=N&src=AddSupplement&st=8&crm=C&x=[shopid]"_s);
}

namespace supplement_online_logic_test {

// The card types offered: every shop's with right 151; without it this shop's and the shared
// ones, or this shop's only where the shop keeps card types of its own.
TEST(SupplementOnlineLogic, CardTypesOfferedFollowTheShopAndRight151)
{
    QList<TOnlineCardType> all;
    for (const auto& [id, shop] :
         {std::pair{u"A", u"01"}, std::pair{u"B", u"02"}, std::pair{u"C", u""}}) {
        TOnlineCardType t = scaleType(100, 100);
        t.id = QString::fromUtf16(id);
        // An empty shop marks a card type shared by all shops, which makes C the shared one beside
        // A of this shop and B of another.
        t.shopID = QString::fromUtf16(shop);
        all << t;
    }
    struct Case
    {
        bool right151;
        // This matters only without right 151: true adds the shared types to the shop's own,
        // giving AC, and false leaves the shop's own alone, giving A.
        bool general;
        QString offered;
    };
    for (const Case& c :
         {Case{true, false, u"ABC"_s}, Case{false, true, u"AC"_s}, Case{false, false, u"A"_s}}) {
        QString ids;
        for (const TOnlineCardType& t : L::CardTypesOffered(all, u"01"_s, c.right151, c.general))
            ids += t.id;
        EXPECT_EQ(ids, c.offered) << c.right151 << c.general;
    }
}

} // namespace supplement_online_logic_test
