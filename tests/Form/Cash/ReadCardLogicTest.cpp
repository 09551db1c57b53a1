#include "Cash/ReadCardLogic.h"

#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using L = TReadCardLogic;

Currency M(qint64 v)
{
    return Currency(v);
}

} // namespace

// Swipe, slow typing, paste and the card's own number, against a reader that types within
// 100 ms.
TEST(ReadCardLogicTest, EntryCountsAsSwipedOnlyWithinTheReaderTime)
{
    const struct
    {
        const char* name;
        qint64 keydown, load;
        bool cardLine, swiped;
    } cases[] = {
        {"swipe", 1000, 1080, false, true},
        {"exactly the wait", 1000, 1100, false, true},
        {"slow typing", 1000, 2500, false, false},
        {"paste", L::TypedTick(5000, 100), 5000, false, false},
        {"no key seen", 0, 5000, false, false},
        {"the card's own number", 1000, 9000, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L::IsSwiped(c.load, c.keydown, 100, c.cardLine), c.swiped) << c.name;
}

// The daily count covers the business day in a fixed format; after midnight it is still
// the day that began yesterday.
TEST(ReadCardLogicTest, DailyCountRangeIsTheBusinessDayInAFixedFormat)
{
    QString from, to;
    L::UseCountRange(u"10:00:00"_s, u"02:00:00"_s, QDateTime(QDate(2026, 3, 8), QTime(1, 30)),
                     from, to);
    EXPECT_EQ(from, u"2026-03-07 10:00:00"_s);
    EXPECT_EQ(to, u"2026-03-08 02:00:00"_s);
    L::UseCountRange(u"10:00:00"_s, u"02:00:00"_s, QDateTime(QDate(2026, 3, 8), QTime(23, 0)),
                     from, to);
    EXPECT_EQ(from, u"2026-03-08 10:00:00"_s);
    EXPECT_EQ(to, u"2026-03-09 02:00:00"_s);
    L::UseCountRange(u"8:00"_s, u"23:00:00"_s, QDateTime(QDate(2026, 3, 8), QTime(12, 0)), from,
                     to);
    EXPECT_EQ(from, u"2026-03-08 08:00:00"_s);
    EXPECT_EQ(to, u"2026-03-08 23:00:00"_s);
    EXPECT_EQ(L::NotComeDays(QDateTime(QDate(2026, 3, 8), QTime(12, 0)),
                             QDateTime(QDate(2026, 2, 5), QTime(12, 0))),
              31);
    EXPECT_EQ(L::NotComeDays(QDateTime(QDate(2026, 3, 8), QTime(12, 0)), QDateTime()), 0);
}

TEST(ReadCardLogicTest, UsageWindowAcrossMidnightAndStartEqualEnd)
{
    const QTime night(22, 0), morning(6, 0);
    EXPECT_TRUE(L::InUsageWindow(night, morning, QTime(23, 30)));
    EXPECT_TRUE(L::InUsageWindow(night, morning, QTime(5, 0)));
    EXPECT_FALSE(L::InUsageWindow(night, morning, QTime(12, 0)));
    EXPECT_TRUE(L::InUsageWindow(QTime(9, 0), QTime(18, 0), QTime(12, 0)));
    EXPECT_FALSE(L::InUsageWindow(QTime(9, 0), QTime(18, 0), QTime(20, 0)));
    EXPECT_FALSE(L::InUsageWindow(QTime(9, 0), QTime(9, 0), QTime(9, 0)));

    L::TCardCheck c;
    c.ID = u"A1"_s;
    c.MemberLoaded = true;
    c.IsCheckOut = true;
    c.IsCheckOutRequestPassWord = false;
    c.State = u"正常"_s;
    c.Today = QDate(2026, 3, 8);
    c.StartPeriod = night;
    c.EndPeriod = morning;
    c.ReceiveTimes = {QTime(23, 30), QTime(5, 0)};
    EXPECT_TRUE(L::CheckCard(c).Ok);
    c.ReceiveTimes << QTime(12, 0);
    const L::TCheckResult r = L::CheckCard(c);
    EXPECT_FALSE(r.Ok);
    EXPECT_EQ(r.Message, u"该会员只能在(22:00:00~06:00:00)时段内使用！"_s);
}

// The password rule: a wrong entry, an empty password typed versus swiped, and the verified
// path (fingerprint, confirmed pay order, SMS code) that passes without the password.
TEST(ReadCardLogicTest, PasswordRuleTable)
{
    const struct
    {
        const char* name;
        QString entry, stored;
        bool typed, stroke, emptyByHand, verified;
        QString message;
    } cases[] = {
        {"right password", u"C1"_s, u"C1"_s, true, false, false, false, QString()},
        {"wrong password", u"C2"_s, u"C1"_s, true, true, false, false, u"密码错误！"_s},
        {"empty password typed card", QString(), QString(), false, false, false, false,
         u"手工输入卡号且卡内密码为空，不能进行买单操作！"_s},
        {"empty password swiped card", QString(), QString(), false, true, false, false,
         QString()},
        {"empty password allowed by hand", QString(), QString(), false, false, true, false,
         QString()},
        {"verified without password", QString(), u"C1"_s, false, false, false, true, QString()},
    };
    for (const auto& k : cases) {
        L::TCardCheck c;
        c.ID = u"A1"_s;
        c.MemberLoaded = true;
        c.IsCheckOut = true;
        c.IsCheckOutRequestPassWord = true;
        c.EntryCipher = k.entry;
        c.StoredPassword = k.stored;
        c.PasswordTyped = k.typed;
        c.IsStrokeCard = k.stroke;
        c.IsEmptyPasswordByHandWork = k.emptyByHand;
        c.PasswordVerified = k.verified;
        c.Today = QDate(2026, 3, 8);
        const L::TCheckResult r = L::CheckCard(c);
        EXPECT_EQ(r.Message, k.message) << k.name;
    }
    L::TCardCheck c;
    EXPECT_EQ(L::CheckCard(c).Message, u"对不起！请先刷卡！"_s);
    c.ID = u"A1"_s;
    EXPECT_EQ(L::CheckCard(c).Message, u"该会员不存在！"_s);
    c.MemberLoaded = true;
    c.State = u"停用"_s;
    EXPECT_EQ(L::CheckCard(c).Message, u"该会员已停用,请检查！"_s);
    c.State = u"正常"_s;
    c.Consume = M(100);
    c.Ticket = M(80);
    c.Oddment = M(30);
    const L::TCheckResult stop = L::CheckCard(c);
    EXPECT_TRUE(stop.StopIcon);
    EXPECT_EQ(stop.Focus, L::TFocus::Ticket);
}

// The default split and what typing cash does to it.
TEST(ReadCardLogicTest, SplitTable)
{
    L::TSplitIn in;
    in.T = M(150);
    in.S = M(100);
    in.R = M(130);
    in.Q = M(150);
    in.Balance = M(100);
    in.GiftUsable = true;
    L::TSplit s = L::DefaultSplit(in);
    EXPECT_EQ(s.VIP, M(100));
    EXPECT_EQ(s.Gift, M(30));
    EXPECT_TRUE(s.ShowShortfall);
    EXPECT_EQ(s.Shortfall, M(20));
    EXPECT_EQ(s.Cash, Currency());
    EXPECT_EQ(s.After, Currency());
    in.MoneyFirst = true;
    s = L::DefaultSplit(in);
    EXPECT_EQ(s.Cash, M(20));
    EXPECT_FALSE(s.ShowShortfall);

    // The cashier types 20 in cash: the card and gift stay, nothing is missing.
    in.MoneyFirst = false;
    in.VIP = M(100);
    in.Gift = M(30);
    in.Cash = M(20);
    s = L::Recompute(in);
    EXPECT_EQ(s.VIP, M(100));
    EXPECT_FALSE(s.ShowShortfall);
    EXPECT_TRUE(L::SplitCheck(in.T, s.VIP, in.Cash, Currency(), Currency(), s.Gift).isEmpty());
    // 60 in cash: the card pays less.
    in.Cash = M(60);
    s = L::Recompute(in);
    EXPECT_EQ(s.VIP + s.Gift, M(90));
    // More cash than the bill: nothing changes, the box is selected.
    in.Cash = M(200);
    EXPECT_TRUE(L::Recompute(in).Overpaid);
    EXPECT_EQ(L::SplitCheck(M(150), M(100), M(10), Currency(), Currency(), M(30)),
              u"客户支付的金额不正确，不能结账!\r\n应付150  实付140"_s);

    // A bill the card covers.
    L::TSplitIn small;
    small.T = M(60);
    small.S = M(100);
    small.R = M(100);
    small.Q = M(60);
    small.Balance = M(100);
    s = L::DefaultSplit(small);
    EXPECT_EQ(s.VIP, M(60));
    EXPECT_EQ(s.After, M(40));
    EXPECT_FALSE(s.ShowShortfall);
}

// IsGrantCheckOut 2 loses the rebate when the card does not cover the bill or other money
// tops it up; the limited amount holds today and not tomorrow; an item the card type may not
// pay is left out and named.
TEST(ReadCardLogicTest, DueLimitAndCardPayable)
{
    L::TDue d = L::DueByCard(M(150), M(100), M(130), false, 2, false);
    EXPECT_TRUE(d.NoRebate && d.UseUnrebated && d.ShowInfo && d.NoClientPrice);
    d = L::DueByCard(M(80), M(100), M(130), false, 2, true);
    EXPECT_FALSE(d.NoRebate || d.ShowInfo || d.NoClientPrice);
    d = L::DueByCard(M(80), M(100), M(130), true, 2, true);
    EXPECT_TRUE(d.NoRebate && d.ShowInfo);
    d = L::DueByCard(M(150), M(100), M(130), false, 0, true);
    EXPECT_FALSE(d.NoRebate);
    EXPECT_TRUE(d.ShowInfo);

    const QDateTime now(QDate(2026, 3, 8), QTime(12, 0));
    const QDateTime recharged = now.addSecs(-2 * 3600);
    EXPECT_EQ(L::LimitedAmount(M(50), recharged, {}, 1, now), M(50));
    EXPECT_EQ(L::LimitedAmount(M(50), recharged, {}, 1, now.addDays(1)), Currency());
    EXPECT_EQ(L::LimitedAmount(M(50), recharged, now.addDays(-10), 0, now), Currency());
    EXPECT_EQ(L::LimitedAmount(M(50), recharged, now.addSecs(-3600), 0, now), M(50));
    EXPECT_EQ(L::LimitedAmount(M(50), recharged, {}, 2, now), Currency());
    const L::TUsable u = L::Usable(M(200), Currency(), Currency(), M(50), M(30), false, true, false);
    EXPECT_EQ(u.S, M(150));
    EXPECT_EQ(u.R, M(180));
    EXPECT_EQ(L::Usable(M(100), M(50), Currency(), Currency(), Currency(), true, false, false).S,
              M(150));
    EXPECT_EQ(L::Usable(M(100), M(50), Currency(), Currency(), Currency(), false, false, false).S,
              M(50));

    QString refused;
    const QList<L::TLine> lines = {
        {u"服务项目"_s, u"足疗"_s, M(98), M(1), M(98), false, false},
        {u"酒水"_s, u"啤酒"_s, M(30), M(2), M(15), false, false},
        {u"服务项目"_s, u"次卡足疗"_s, M(98), M(1), M(98), true, false},
    };
    const Currency payable = L::CardPayable(
        lines, M(1), [](const QString& t) { return t == u"服务项目"_s; }, refused);
    EXPECT_EQ(payable, M(97));
    EXPECT_EQ(refused, u"啤酒   2*15\r"_s);
    EXPECT_EQ(L::RoundCents(Currency::fromRaw(1005)), Currency::fromRaw(1000));
    EXPECT_EQ(L::RoundCents(Currency::fromRaw(1050)), Currency::fromRaw(1100));
    EXPECT_EQ(L::RoundCents(Currency::fromRaw(-1050)), Currency::fromRaw(-1100));
}

// Credit 50, reserve 20, balance 100: 140 is near the line, 160 below it; arrears refuse.
TEST(ReadCardLogicTest, OnAccountRules)
{
    L::TOnAccountResult r = L::OnAccount(M(100), M(140), M(50), {}, {}, M(20), true);
    EXPECT_EQ(r.Step, L::TOnAccount::Ask);
    EXPECT_EQ(r.Message, u"该会员的信用额度即将到底线，请及时充值!\r是否继续结账？"_s);
    r = L::OnAccount(M(100), M(160), M(50), {}, {}, M(20), true);
    EXPECT_EQ(r.Message, u"该会员的信用额度已达底线，确定继续挂账吗？"_s);
    r = L::OnAccount(M(100), M(60), M(50), {}, {}, M(20), true);
    EXPECT_EQ(r.Step, L::TOnAccount::Accept);
    r = L::OnAccount(M(100), M(140), M(0), M(30), M(30), M(20), false);
    EXPECT_EQ(r.Step, L::TOnAccount::Refuse);
    EXPECT_EQ(r.Message, u"该会员的可消费金额将不足，请还清欠款30元再消费！"_s);
    const QList<TCheckoutPayment> rows =
        L::OnAccountRows(M(140), M(40), Currency(), u"微信"_s, M(10));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].Kind, u"挂账"_s);
    EXPECT_EQ(rows[0].Money, M(90));
}

// The type boxes never offer on account (either spelling) nor the card's own kinds, and the
// payment rows keep one row per kind.
TEST(ReadCardLogicTest, TypeBoxesLeaveOutOnAccountAndRowsMergeByKind)
{
    TClientDataSet types;
    for (const QString& f : {u"F_ID"_s, u"F_NAME"_s, u"F_IsStop"_s, u"F_IsCheckout"_s})
        types.AddFieldDef(f, ftString, 40);
    types.CreateDataSet();
    const struct
    {
        const char16_t* id;
        const char16_t* name;
        int stop, checkout;
    } rows[] = {{u"01", u"现金", 0, 1},  {u"02", u"银行卡", 0, 1}, {u"03", u"挂账", 0, 1},
                {u"04", u"挂帐", 0, 1},  {u"05", u"微信", 0, 1},   {u"06", u"储值卡", 0, 1},
                {u"07", u"停用券", 1, 1}, {u"08", u"充值卡", 0, 0}, {u"09", u"挂账 ", 0, 1}};
    for (const auto& r : rows) {
        types.Append();
        types.FieldByName(u"F_ID"_s)->SetAsString(QString::fromUtf16(r.id));
        types.FieldByName(u"F_NAME"_s)->SetAsString(QString::fromUtf16(r.name));
        types.FieldByName(u"F_IsStop"_s)->SetAsString(QString::number(r.stop));
        types.FieldByName(u"F_IsCheckout"_s)->SetAsString(QString::number(r.checkout));
        types.Post();
    }
    const QStringList kinds = L::PaymentTypeChoices(&types);
    EXPECT_EQ(kinds, (QStringList{u"现金"_s, u"银行卡"_s, u"微信"_s, u"挂账 "_s}));
    EXPECT_FALSE(kinds.contains(u"挂账"_s));

    const QList<TCheckoutPayment> pay = L::CardRows(M(100), u"银行卡"_s, M(20), u"银行卡"_s,
                                                    M(5), QString(), M(9), M(30));
    ASSERT_EQ(pay.size(), 3);
    EXPECT_EQ(pay[0].Kind, u"储值卡"_s);
    EXPECT_EQ(pay[1].Kind, u"银行卡"_s);
    EXPECT_EQ(pay[1].Money, M(25));
    EXPECT_EQ(pay[2].Kind, u"储值卡赠送"_s);
}

TEST(ReadCardLogicTest, ShopGroupsAndCardLines)
{
    L::TShopUse in;
    in.MemberShop = u"002"_s;
    in.StationShop = u"001"_s;
    in.HasBill = true;
    in.MemberLoaded = true;
    in.GroupOfShop = {{u"002"_s, u"G1"_s}};
    in.GroupType = {{u"G1"_s, 1}};
    QString message;
    EXPECT_FALSE(L::ShopUsable(in, message));
    EXPECT_EQ(message, u"002店的卡不能在本店使用！"_s);
    in.GroupType = {{u"G1"_s, 0}};
    EXPECT_TRUE(L::ShopUsable(in, message));
    in.CardGeneral = false;
    in.CardTypeID = u"03"_s;
    in.CardTypeName = u"金卡"_s;
    EXPECT_FALSE(L::ShopUsable(in, message));
    EXPECT_EQ(message, u"002店的[03-金卡]卡不能在本店使用！"_s);
    in.CardGeneral = true;
    in.MemberFlag = false;
    EXPECT_FALSE(L::ShopUsable(in, message));
    EXPECT_EQ(message, u"002店的储值卡不能在本店使用！"_s);

    QStringList card;
    for (int i = 0; i < 10; ++i)
        card << QString::number(i);
    EXPECT_TRUE(L::ExtendCardLines(card));
    ASSERT_EQ(card.size(), 19);
    EXPECT_EQ(card[11], u"100"_s);
    EXPECT_EQ(card[17], u"0"_s);
    EXPECT_EQ(card[18], u"0"_s);
    EXPECT_FALSE(L::ExtendCardLines(card));
    EXPECT_EQ(L::Caption(QString()), u"请刷卡  会员默认密码为空"_s);
    EXPECT_EQ(L::Caption(u"888"_s), u"请刷卡  会员默认密码为888"_s);
}
