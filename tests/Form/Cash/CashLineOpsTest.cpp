/*
 * Checks the cashier's line rules as plain functions, with no window, server or database behind
 * them. Facts go in as structs or as small datasets built in memory, and each result is compared
 * with a literal. The menu and colour tests run tables of cases, starting from a plain line and
 * changing a few fields per case, so a failure points to the fields that were set. The tests share
 * no state, so they may run in any order.
 */
#include "Cash/CashLineOps.h"

#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

// The items of the line menu that follow the line, as letters: P present, S storage,
// * price, + amount, D delete, R return, A add clock, Q cancel start.
QString loItems(const TCashPopupState& s)
{
    // Letters come out in the order of this table, whatever order the state was filled in, so
    // expected strings must keep the order P S * + D R A Q. A package line under all three rights
    // gives "AQ".
    QString out;
    const std::pair<char16_t, bool> flags[] = {{u'P', s.Present},    {u'S', s.Storage},
                                               {u'*', s.EditPrice},  {u'+', s.EditAmount},
                                               {u'D', s.Delete},     {u'R', s.Back},
                                               {u'A', s.AddClock},   {u'Q', s.CancelStart}};
    for (const auto& [letter, on] : flags)
        if (on)
            out += letter;
    return out;
}

std::function<bool(int)> loRights(std::set<int> aRights)
{
    // The function owns its copy of the set, so it stays usable after the argument is gone. An
    // empty set refuses every right.
    return [aRights = std::move(aRights)](int n) { return aRights.count(n) > 0; };
}

TCashLineFacts loLine(bool aNew, bool aPackage, bool aPrior, bool aOnline)
{
    // HasLine is set here, so the case without a line has to use a default TCashLineFacts instead.
    // The present and storage marks keep their defaults; a test that needs them sets them
    // afterwards.
    TCashLineFacts f;
    f.HasLine = true;
    f.IsNew = aNew;
    f.IsPackage = aPackage;
    f.IsPrior = aPrior;
    f.IsOnline = aOnline;
    return f;
}

} // namespace

TEST(CashLineOpsTest, TheLineMenuFollowsEachLineAndItsRights)
{
    // The third case passes no rights at all, so P, A and Q go together while S, *, +, D and R
    // stay. Prior, package and online lines keep just A and Q, but an online line that is still
    // new can also be deleted: "DAQ".
    const std::set<int> all = {162, 185, 195};
    const struct
    {
        const char* line;
        TCashLineFacts facts;
        std::set<int> rights;
        const char16_t* expected;
    } cases[] = {
        {"new", loLine(true, false, false, false), all, u"PS*+DRAQ"},
        {"saved", loLine(false, false, false, false), all, u"PS*+DRAQ"},
        {"saved without 162", loLine(false, false, false, false), {}, u"S*+DR"},
        {"prior", loLine(false, false, true, false), all, u"AQ"},
        {"package", loLine(false, true, false, false), all, u"AQ"},
        {"online", loLine(false, false, false, true), all, u"AQ"},
        {"new online", loLine(true, false, false, true), all, u"DAQ"},
        {"no line", TCashLineFacts{}, all, u"AQ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(loItems(TCashLineOps::PopupState(c.facts, loRights(c.rights))),
                  QString::fromUtf16(c.expected))
            << c.line;
}

TEST(CashLineOpsTest, DeleteAndReturnComeBackOnANormalLineAfterAPriorOne)
{
    // One right is enough here, since delete and return depend on the line and not on 185 or 195.
    const auto rights = loRights({162});
    TCashPopupState s = TCashLineOps::PopupState(loLine(false, false, true, false), rights);
    EXPECT_FALSE(s.Delete);
    EXPECT_FALSE(s.Back);
    s = TCashLineOps::PopupState(loLine(false, false, false, false), rights);
    EXPECT_TRUE(s.Delete);
    EXPECT_TRUE(s.Back);
    // The two marks of the line come back as the check marks of the menu items, apart from whether
    // those items are enabled.
    TCashLineFacts present = loLine(false, false, false, false);
    present.IsPresent = true;
    present.IsStorage = true;
    s = TCashLineOps::PopupState(present, rights);
    EXPECT_TRUE(s.PresentChecked);
    EXPECT_TRUE(s.StorageChecked);
}

TEST(CashLineOpsTest, ClockTypeTextsAndTheButtonThatContinuesAStoppedCheckout)
{
    EXPECT_EQ(TCashLineOps::GetClockTypeText(false, false), u"排钟"_s);
    EXPECT_EQ(TCashLineOps::GetClockTypeText(true, false), u"点钟"_s);
    EXPECT_EQ(TCashLineOps::GetClockTypeText(false, true), u"加钟"_s);
    // Both flags together have a text of their own, not the two single texts joined.
    EXPECT_EQ(TCashLineOps::GetClockTypeText(true, true), u"点加钟"_s);
    // An empty name means that no button continues the checkout. 继续结账 is what the check box reads
    // while no checkout is stopped, so it must not lead to a button.
    const std::pair<QString, QString> buttons[] = {
        {u"现金"_s, u"bbtnCheckOut"_s},          {u"储值卡"_s, u"bbtnCheckOutByVIPCard"_s},
        {u"银行卡"_s, u"bbtnCheckoutByBank"_s},  {u"挂账"_s, u"bbtnCredit"_s},
        {u"other"_s, u"bbtnCheckOutOther"_s},    {u"移动支付"_s, QString()},
        {u"继续结账"_s, QString()}};
    for (const auto& [kind, button] : buttons)
        EXPECT_EQ(TCashLineOps::ContinueButton(kind), button) << kind.toStdString();
}

TEST(CashLineOpsTest, LineColoursFollowTheirRulesInOrder)
{
    // A started line with an ordinary id, which must get no colour. Any colour in a later case
    // therefore comes from the fields that case sets.
    const auto base = [] {
        TCashLineLook l;
        l.ID = u"001-C1"_s;
        l.HasStart = true;
        return l;
    };
    struct Case
    {
        const char* what;
        TCashLineLook look;
        // A default QColor is invalid and stands for "no colour of its own", so {} in a case
        // demands that the rule leaves the brush or font alone.
        QColor brush;
        QColor font;
    };
    QList<Case> cases;
    cases << Case{"plain", base(), {}, {}};
    {
        TCashLineLook l = base();
        l.ID = u"-10000"_s;
        cases << Case{"unsaved", l, QColor(192, 220, 192), {}};
    }
    {
        TCashLineLook l = base();
        // The free categories are a comma-separated list, and C02 is found as its second entry.
        // The colour lasts only until the line has started.
        l.GoodsType1ID = u"C02"_s;
        l.NotStartIsFreedGoodType = u"C01,C02"_s;
        l.HasStart = false;
        cases << Case{"free before start", l, QColor(255, 128, 0), {}};
        l.HasStart = true;
        cases << Case{"free category started", l, {}, {}};
    }
    {
        TCashLineLook l = base();
        // Grey for a prior line hides the card rule, which shows once IsPrior is cleared. 产品 lies
        // outside a card for "1" and inside one for "1,2"; the √ of a count card line switches the
        // card rule off even for "1".
        l.IsPrior = true;
        l.GoodsTypeName = u"产品"_s;
        l.CardGoodsTypes = u"1"_s;
        cases << Case{"prior wins over the card", l, QColor(128, 128, 128), {}};
        l.IsPrior = false;
        cases << Case{"outside the card", l, QColor(139, 0, 0), {}};
        l.CardGoodsTypes = u"1,2"_s;
        cases << Case{"inside the card", l, {}, {}};
        l.CardGoodsTypes = u"1"_s;
        l.IsTimeText = u"√"_s;
        cases << Case{"count card line", l, {}, {}};
    }
    {
        TCashLineLook l = base();
        // The id alone would give the green of an unsaved line, as -10000 does above; the return
        // rule wins over it.
        l.ID = u"-10001"_s;
        l.BackConsumeID = u"001-C1"_s;
        cases << Case{"returned", l, QColor(255, 228, 225), QColor(0, 0, 255)};
    }
    {
        TCashLineLook l = base();
        l.IsTicketColumn = true;
        l.TicketRebate = u"80"_s;
        cases << Case{"discount coupon", l, QColor(128, 0, 128), QColor(255, 255, 255)};
        // The rebate of 80 is still set, so this case has both kinds of coupon and red must win
        // over purple.
        l.TicketMoney = Currency(5);
        cases << Case{"money coupon wins", l, QColor(255, 0, 0), QColor(255, 255, 255)};
        l.IsTicketColumn = false;
        cases << Case{"coupon outside its column", l, {}, {}};
    }
    {
        TCashLineLook l = base();
        l.IsPrior = true;
        l.IsCurrentReceiveOfMany = true;
        cases << Case{"current receive of several", l, QColor(97, 142, 215), {}};
    }
    for (const Case& c : cases) {
        const TCashLineColors got = TCashLineOps::LineColors(c.look);
        EXPECT_EQ(got.Brush, c.brush) << c.what;
        EXPECT_EQ(got.Font, c.font) << c.what;
    }
}

TEST(CashLineOpsTest, PackageTicketsAreCountedPerIssuingAndType)
{
    TClientDataSet detail;
    detail.AddFieldDef(u"F_ID"_s, ftString, 20);
    detail.AddFieldDef(u"F_PackageTicketIssuingID"_s, ftString, 20);
    detail.AddFieldDef(u"F_TYPE"_s, ftString, 20);
    detail.AddFieldDef(u"F_TYPENAME"_s, ftString, 20);
    detail.CreateDataSet();
    const std::vector<std::vector<const char16_t*>> rows = {
        {u"1", u"I1", u"T1", u"足疗券"}, {u"2", u"I1", u"T1", u"足疗券"},
        {u"3", u"I1", u"T2", u"修脚券"}, {u"4", u"I2", u"T1", u"足疗券"},
        {u"5", u"I1", u"T1", u"足疗券"}};
    for (const auto& r : rows) {
        detail.Append();
        detail.FieldByName(u"F_ID"_s)->SetAsString(QString::fromUtf16(r[0]));
        detail.FieldByName(u"F_PackageTicketIssuingID"_s)->SetAsString(QString::fromUtf16(r[1]));
        detail.FieldByName(u"F_TYPE"_s)->SetAsString(QString::fromUtf16(r[2]));
        detail.FieldByName(u"F_TYPENAME"_s)->SetAsString(QString::fromUtf16(r[3]));
        detail.Post();
    }
    // Handed over without any field defined: the grouping creates the fields that are read below,
    // F_TYPEID and F_AMOUNT among them.
    TClientDataSet tickets;
    // Only neighbouring rows with the same issuing and type are merged. Rows 1 and 2 give I1/T1=2;
    // sorting the detail first would give I1/T1=3 and change the result.
    TCashLineOps::GroupPackageTickets(detail, tickets);
    QStringList got;
    for (tickets.First(); !tickets.Eof(); tickets.Next())
        got << tickets.FieldByName(u"F_PackageTicketIssuingID"_s)->AsString() + u'/' +
                   tickets.FieldByName(u"F_TYPEID"_s)->AsString() + u'=' +
                   tickets.FieldByName(u"F_AMOUNT"_s)->AsString();
    // The fifth row follows another issuing: a new row, as the walk in order gives it.
    EXPECT_EQ(got.join(u' '), u"I1/T1=2 I1/T2=1 I2/T1=1 I1/T1=1"_s);
}

TEST(CashLineOpsTest, TheCouponHintListsEachCouponOfTheLineAndNothingWithoutOne)
{
    TClientDataSet tickets;
    tickets.AddFieldDef(u"F_TYPENAME"_s, ftString, 20);
    tickets.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    tickets.AddFieldDef(u"F_FACTORTYPE"_s, ftInteger);
    tickets.AddFieldDef(u"F_CONSUMEID"_s, ftString, 20);
    tickets.CreateDataSet();
    // Without coupons the hint is empty altogether, with no title line left over.
    EXPECT_TRUE(TCashLineOps::TicketHint(tickets, u"足疗"_s).isEmpty());
    // F_FACTORTYPE decides how a coupon is described: 0 gives 抵金 and 2 gives 单品折扣.
    tickets.AppendRecord({u"十元券"_s, Currency(10), 0, u"C1"_s});
    tickets.AppendRecord({u"八折券"_s, Currency(80), 2, u"C1"_s});
    const QStringList hint = TCashLineOps::TicketHint(tickets, u"足疗"_s).split(u"\r\n"_s);
    // Title, a second line not checked here, two coupons, and an empty part because the text ends
    // with a line break. The size is asserted first since the indexes below rely on it.
    ASSERT_EQ(hint.size(), 5);
    EXPECT_EQ(hint[0], u"所选项目使用的消费券:"_s);
    EXPECT_TRUE(hint[2].startsWith(u"十元券"_s));
    EXPECT_TRUE(hint[2].contains(u"抵金"_s));
    EXPECT_TRUE(hint[3].contains(u"单品折扣"_s));
    EXPECT_TRUE(hint[3].endsWith(u"足疗  C1"_s));
    EXPECT_TRUE(hint[4].isEmpty());
}
