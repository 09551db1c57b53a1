/*
 * Tests what technicians earn on a bill and the checks a bill passes on its way to checkout. A
 * test fills the shared datasets with goods, rules, lines and technician rows, sets the global
 * parameters, calls a static method of the engine and reads the result back from the datasets or
 * the recorded message box. The engine reads its settings from statics and globals, so they must
 * be in place before the call.
 */
#include "CashCalcFixture.h"

#include "Kiv.CashBehavior.h"

#include "../server/journal/InProcessServer.h"

#include "KivLunar.h"
#include "MessageBox.h"
#include "datamodules/SharedMemoryDataUnt.h"

using namespace Qt::StringLiterals;
using namespace calctest;

namespace {

class CashWorkerDeductTest : public CashCalcFixture
{
protected:
    void SetUp() override
    {
        CashCalcFixture::SetUp();
        TCashBaseBehavior::SetConsumeWorkerCds(cds().cdsConsumeWorker);
        // The headship id is passed inside quotes, while rule() and row() store the same T without
        // them.
        TCashBaseBehavior::SetTechHeadShipIDs(u"'T'"_s);
        TCashBaseBehavior::SetCutoffMode(0);
        gSystemParameter.DeductType = 1;
        gSystemParameter.PresentRebate = Currency(100);
        goods({{{u"F_ID"_s, u"C1"_s}}, {{u"F_ID"_s, u"C2"_s}}});
        fillRows(cds().cdsWorker, {worker(u"001"_s), worker(u"002"_s)});
    }
    // Both quotieties are 100 %, so the worker's own share leaves the rule's rate as it is in the
    // expected amounts.
    static RowValues worker(const QString& aArchivesID)
    {
        return {{u"F_ARCHIVESID"_s, aArchivesID},
                {u"F_ISDEDUCTENABLE"_s, 1},
                {u"F_DEDUCTQUOTIETY"_s, money("100")},
                {u"F_DEDUCTQUOTIETYTYPE"_s, u"%"_s},
                {u"F_NAMEDEDUCTQUOTIETY"_s, money("100")},
                {u"F_NAMEDEDUCTQUOTIETYTYPE"_s, u"%"_s}};
    }
    // The rate of a chosen clock is always 9 元, unlike the normal rates the tests pass in, so the
    // amount shows which rate was taken. The order of the pairs matters: a test replaces the
    // headship by its index, 2.
    static RowValues rule(int aAutoID, const QString& aGoods, const char* aDeduct,
                          const QString& aType)
    {
        return {{u"F_AUTOID"_s, aAutoID},         {u"F_GOODSID"_s, aGoods},
                {u"F_HEADSHIPID"_s, u"T"_s},      {u"F_MONEYFACTOR"_s, money("100")},
                {u"F_DEDUCT"_s, money(aDeduct)},  {u"F_DEDUCTTYPE"_s, aType},
                {u"F_SelDeduct"_s, money("9")},   {u"F_SelDeductType"_s, u"元"_s}};
    }
    // The deduct factor starts at 0, so an expected amount can only come from the calculation. The
    // headship must stay at index 2 here too.
    static RowValues row(const QString& aLine, int aAutoID, const QString& aWorker = u"001"_s)
    {
        return {{u"F_ID"_s, QString(u"W"_s + aLine + aWorker)}, {u"F_CONSUMEID"_s, aLine},
                {u"F_HEADSHIPID"_s, u"T"_s},          {u"F_WORKERID"_s, aWorker},
                {u"F_GOODSDEDUCTAUTOID"_s, aAutoID},   {u"F_MONEYFACTOR"_s, money("100")},
                {u"F_DEDUCTFACTOR"_s, money("0")},     {u"F_DEDUCTTYPE"_s, u"%"_s}};
    }
    TClientDataSet& rows() { return *cds().cdsConsumeWorker; }
    // Moves the cursor of the shared dataset to the row before reading it; an unknown id is
    // reported together with its text.
    Currency rowValue(const QString& aID, const char16_t* aField)
    {
        EXPECT_TRUE(rows().Locate(u"F_ID"_s, OleVariant(aID))) << aID.toStdString();
        return rows().FieldByName(QString::fromUtf16(aField))->AsCurrency();
    }
};

TEST_F(CashWorkerDeductTest, EveryRowEarnsByItsRuleTheLineAndTheClock)
{
    gSystemParameter.PresentRebate = Currency(50);
    // Rule 1 pays a percentage of the line's receivable sum, rule 2 a sum in yuan for each unit.
    fillRows(cds().cdsVGoodsDeductDetailIsSale,
             {rule(1, u"C1"_s, "10", u"%"_s), rule(2, u"C2"_s, "8", u"元"_s)});
    lines({{{u"F_GOODSID"_s, u"C1"_s}, {u"F_ISPRESENT"_s, 1}, {u"F_RECEIVABLESUM"_s, money("100")}},
           {{u"F_GOODSID"_s, u"C1"_s}, {u"F_REBATE"_s, money("0")}, {u"F_RECEIVABLESUM"_s, money("100")}},
           {{u"F_GOODSID"_s, u"C2"_s}, {u"F_AMOUNT"_s, money("3")}, {u"F_REBATE"_s, money("100")},
            {u"F_RECEIVABLESUM"_s, money("300")}},
           {{u"F_GOODSID"_s, u"C2"_s}, {u"F_AMOUNT"_s, money("3")}, {u"F_REBATE"_s, money("100")},
            {u"F_RECEIVABLESUM"_s, money("300")}}});
    // Rows 3 and 4 share rule 2 and equal lines; only F_SelClock differs. That isolates the rate:
    // 3 units at 8 give 24, at 9 they give 27.
    RowValues chosen = row(u"4"_s, 2);
    chosen += {{u"F_SelClock"_s, 1}};
    fillRows(&rows(), {row(u"1"_s, 1), row(u"2"_s, 1), row(u"3"_s, 2), chosen});
    TCashCalcBehavior::CalcWorkerDeduct();
    const struct
    {
        QString id;
        const char* money;
        const char* deduct;
    } cases[] = {
        {u"W1001"_s, "100", "5"},   // gift: half of 10 % of the receivable sum
        {u"W2001"_s, "100", "5"},   // free (rebate 0) like a gift
        {u"W3001"_s, "300", "24"},  // 8 元 a unit, 3 units
        {u"W4001"_s, "300", "27"},  // the chosen clock's rate
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(rowValue(c.id, u"F_MONEY"), cash(c.money));
        EXPECT_EQ(rowValue(c.id, u"F_DEDUCT"), cash(c.deduct));
    }
    // A second run changes nothing.
    rows().MergeChangeLog();
    // The change log was merged just before, so ChangeCount() sees nothing but the changes of this
    // second run.
    TCashCalcBehavior::CalcWorkerDeduct();
    EXPECT_EQ(rows().ChangeCount(), 0);
}

TEST_F(CashWorkerDeductTest, SeniorityAddsItsBonusPerPeriodOfService)
{
    gShopWorkerQueueParameter.IsUseSycService = true;
    gShopWorkerQueueParameter.SycServiceMode = u"元"_s;
    gShopWorkerQueueParameter.SycServiceValue = 50;
    RowValues senior = worker(u"001"_s);
    // At the test's clock this start lies 25 full months back.
    senior += {{u"F_STARTWORKINGDATE"_s, OleVariant(TDateTime::fromDateTime(
                                             QDateTime(QDate(2024, 11, 10), QTime(0, 0))))}};
    fillRows(cds().cdsWorker, {senior});
    fillRows(cds().cdsVGoodsDeductDetailIsSale, {rule(1, u"C1"_s, "10", u"%"_s)});
    lines({{{u"F_GOODSID"_s, u"C1"_s}, {u"F_REBATE"_s, money("100")},
            {u"F_RECEIVABLESUM"_s, money("100")}}});
    // With periods of 12 months, 25 months hold two full ones: 2 * 50 on top of the rule's 10
    // gives 110. A period of 0 adds no bonus and must not be divided by.
    for (const auto& [months, deduct] : {std::pair{12, "110"}, std::pair{0, "10"}}) {
        SCOPED_TRACE(months);
        gShopWorkerQueueParameter.SycServiceMonth = months;
        // Fresh rows for each period keep the amount of the previous pass out of the result.
        fillRows(&rows(), {row(u"1"_s, 1)});
        TCashCalcBehavior::CalcWorkerDeduct();
        EXPECT_EQ(rowValue(u"W1001"_s, u"F_DEDUCT"), cash(deduct));
    }
}

TEST_F(CashWorkerDeductTest, RowsOfUnknownItemsOrWorkersEarnNothing)
{
    fillRows(cds().cdsVGoodsDeductDetailIsSale,
             {rule(1, u"C1"_s, "10", u"%"_s), rule(2, u"GONE"_s, "10", u"%"_s)});
    lines({{{u"F_GOODSID"_s, u"C1"_s}, {u"F_REBATE"_s, money("100")},
            {u"F_RECEIVABLESUM"_s, money("100")}},
           {{u"F_GOODSID"_s, u"GONE"_s}, {u"F_REBATE"_s, money("100")},
            {u"F_RECEIVABLESUM"_s, money("100")}}});
    fillRows(&rows(), {row(u"1"_s, 1, u"009"_s), row(u"1"_s, 1), row(u"2"_s, 2)});
    TCashCalcBehavior::CalcWorkerDeduct();
    EXPECT_EQ(rowValue(u"W1009"_s, u"F_MONEY"), cash("0"));
    EXPECT_EQ(rowValue(u"W1009"_s, u"F_DEDUCT"), cash("0"));
    EXPECT_EQ(rowValue(u"W1001"_s, u"F_DEDUCT"), cash("10"));
    EXPECT_EQ(rowValue(u"W2001"_s, u"F_MONEY"), cash("0"));
    EXPECT_EQ(rowValue(u"W2001"_s, u"F_DEDUCT"), cash("0"));
}

// Adds a recorder for message boxes: a test queues the answer first and reads the shown text
// afterwards. The rule and row builders are inherited because some checks compare lines with
// technician rows.
class CashChecksTest : public CashWorkerDeductTest
{
protected:
    RecordingMessageBox box;
};

TEST_F(CashChecksTest, ACardPaysOnlyItsClassesAndMovesTheOthersOnYes)
{
    // The card's class 1 covers the service item S1 but not the product P1.
    goods({{{u"F_ID"_s, u"S1"_s}, {u"F_GOODSTYPENAME"_s, u"服务项目"_s}},
           {{u"F_ID"_s, u"P1"_s}, {u"F_GOODSTYPENAME"_s, u"产品"_s}}});
    member(u"VIP"_s, {}, {{u"F_CANGOODSTYPE"_s, u"1"_s}});
    QString split = u"x"_s;
    // The engine writes the id of the split-off bill through this pointer; the start value x shows
    // that it was really written.
    TCashBaseBehavior::SetSplitReceiveIDRef(&split);
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        lines({{{u"F_GOODSID"_s, u"S1"_s}},
               {{u"F_GOODSID"_s, u"P1"_s}, {u"F_AMOUNT"_s, money("2")}, {u"F_OLDPRICE"_s, money("15")}},
               {{u"F_GOODSID"_s, u"P1"_s}, {u"F_ISTIME"_s, 1}}});
        box.clear();
        box.answerNext(answer);
        EXPECT_EQ(TCashAssistBehavior::CheckAllCanGoodsType(), answer == IDYES);
        ASSERT_EQ(box.shown().size(), 1);
        EXPECT_EQ(box.lastText(), u"此卡不能消费以下项目:\r   2*15\r"_s
                                  u"是否把能消费的项目先用此卡结账,不能消费的项目自动转到另一张接待单再结账?"_s);
        EXPECT_EQ(text(u"1"_s, u"F_RECEIVEID"), u"R1"_s);
        EXPECT_EQ(text(u"2"_s, u"F_RECEIVEID"), answer == IDYES ? u"-2"_s : u"R1"_s);
        EXPECT_EQ(text(u"3"_s, u"F_RECEIVEID"), u"R1"_s);
    }
    EXPECT_EQ(split, u"-2"_s);
}

TEST_F(CashChecksTest, PackageItemsGoAloneToTheCheckout)
{
    goods({{{u"F_ID"_s, u"K1"_s}, {u"F_GOODSTYPE1ID"_s, u"PK"_s}},
           {{u"F_ID"_s, u"K2"_s}, {u"F_GOODSTYPE1ID"_s, u"PK"_s}},
           {{u"F_ID"_s, u"N1"_s}, {u"F_GOODSTYPE1ID"_s, u"NS"_s}}});
    // Here the package flag comes from the goods type, not from the goods record.
    fillRows(cds().cdsGoodsType1, {{{u"F_ID"_s, u"PK"_s}, {u"F_ISPACKAGE"_s, 1}},
                                   {{u"F_ID"_s, u"NS"_s}, {u"F_ISPACKAGE"_s, 0}}});
    // A mixed bill may not be checked out, and it is tried in both orders so that the answer
    // cannot hang on the first line. A bill without packages may be checked out but is not all
    // package.
    const struct
    {
        QStringList items;
        bool canCheckOut;
        bool allPackage;
    } cases[] = {
        {{u"K1"_s, u"K2"_s, u"K1"_s}, true, true},
        {{u"K1"_s, u"N1"_s}, false, false},
        {{u"N1"_s, u"K1"_s}, false, false},
        {{u"N1"_s}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.join(u',').toStdString());
        QList<RowValues> rowsOfBill;
        for (const QString& item : c.items)
            rowsOfBill << RowValues{{u"F_GOODSID"_s, item}};
        lines(rowsOfBill);
        // The start values are the opposite of what N1 alone must give, so in that case both
        // outputs have to be written.
        bool can = false;
        bool all = true;
        TCashAssistBehavior::CheckAllConsumeIsPackAge(can, all);
        EXPECT_EQ(can, c.canCheckOut);
        EXPECT_EQ(all, c.allPackage);
    }
}

TEST_F(CashChecksTest, EveryLineHasTheTechniciansItsTextAndRulesName)
{
    gShopWorkerQueueParameter.IsCheckConsumewokerCount = true;
    lines({{{u"F_GOODSID"_s, u"C1"_s}, {u"F_WORKERDEDUCT"_s, u"12技师100%|13技师100%"_s}},
           {{u"F_GOODSID"_s, u"C2"_s}}});
    fillRows(&rows(), {row(u"1"_s, 1), row(u"1"_s, 1, u"002"_s)});
    rows().SetFilter(u"F_CONSUMEID = '2'"_s);
    rows().SetFiltered(true);
    EXPECT_TRUE(TCashAssistBehavior::CheckConsumeWorkerCount(consume(), rows()));
    EXPECT_EQ(rows().RecordCount(), 2);
    rows().Last();
    rows().Delete();
    EXPECT_FALSE(TCashAssistBehavior::CheckConsumeWorkerCount(consume(), rows()));

    // Rules of other headships need their rows; technician headships are chosen later.
    RowValues assistant = rule(5, u"C2"_s, "1", u"%"_s);
    assistant[2].second = u"A"_s;
    fillRows(cds().cdsVGoodsDeductDetailIsSale, {rule(1, u"C1"_s, "10", u"%"_s), assistant});
    EXPECT_FALSE(TCashAssistBehavior::CheckSaveByWorker());
    RowValues helper = row(u"2"_s, 5, u"002"_s);
    helper[2].second = u"A"_s;
    rows().Append();
    for (const auto& [field, v] : helper)
        rows().FieldByName(field)->SetValue(v);
    rows().Post();
    EXPECT_TRUE(TCashAssistBehavior::CheckSaveByWorker());
}

TEST_F(CashChecksTest, ALineMayChangeItsItemWhenNewOrWithTheRight)
{
    goods({{{u"F_ID"_s, u"K1"_s}, {u"F_ISPACKAGE"_s, 1}}, {{u"F_ID"_s, u"C1"_s}}});
    // A string of zeros grants no right.
    gPopedomValue = QString(300, u'0');
    lines({{{u"F_GOODSID"_s, u"C1"_s}}});
    EXPECT_FALSE(TCashAssistBehavior::CheckIsCanModifyConsume(u"C1"_s));
    EXPECT_EQ(box.lastText(), u"您没有修改该项目的权限!"_s);
    // An item on this comma-separated list may be changed without the right.
    gShopWorkerQueueParameter.DefaultQueueGoodsId = u"Q1,C1"_s;
    EXPECT_TRUE(TCashAssistBehavior::CheckIsCanModifyConsume(u"C1"_s));
    // Rights are counted from 1, so index 184 holds right 185, and 6 grants it. Even so, the
    // package item of a saved line is refused.
    gPopedomValue[184] = u'6';
    EXPECT_FALSE(TCashAssistBehavior::CheckIsCanModifyConsume(u"K1"_s));
    EXPECT_EQ(box.lastText(), u"套票项目不能修改"_s);
    // A package line entered on this bill may change.
    lines({{{u"F_GOODSID"_s, u"K1"_s}, {u"F_ID"_s, u"-10000"_s}}});
    gPopedomValue.clear();
    EXPECT_TRUE(TCashAssistBehavior::CheckIsCanModifyConsume(u"K1"_s));
}

TEST_F(CashChecksTest, TheCheckoutMustStillMatchItsLines)
{
    // The lines add up to 199.99, so a checkout of 200 is refused for a single cent.
    lines({{{u"F_GOODSID"_s, u"C1"_s}, {u"F_RECEIVABLESUM"_s, money("99.99")}},
           {{u"F_GOODSID"_s, u"C1"_s}, {u"F_RECEIVABLESUM"_s, money("100")}}});
    for (const auto& [due, ok] : {std::pair{"200", false}, std::pair{"199.99", true}}) {
        SCOPED_TRACE(due);
        fillRows(cds().cdsCheckOut, {{{u"F_CONSUME"_s, money(due)}}});
        EXPECT_EQ(TCashAssistBehavior::VerifyCheckoutMoney(), ok);
    }
}

TEST_F(CashChecksTest, TodaysBirthdayMembersAreReadOnceAndGreetTheirMember)
{
    InProcessServer server;
    // Today (2026-12-16) is lunar month and day of this date's lunar birthday too.
    int year = 0;
    int month = 0;
    int day = 0;
    ASSERT_TRUE(GetLunarDate(Clock::now(), year, month, day));
    // Only the lunar month and day have to match today; the year is arbitrary.
    const QDate lunarBorn(1980, month, day);
    // B1 matches by solar date and B2 by lunar date. B3 is a day late and B4 belongs to another
    // shop, so the list of today's members is B1 and B2.
    server.store().exec(
        u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_BORNDATE, F_LUNARYBORNDATE) "
        u"VALUES ('B1', '一', '正常', '001', ?, NULL), ('B2', '二', '正常', '001', NULL, ?), "
        u"('B3', '三', '正常', '001', ?, NULL), ('B4', '四', '正常', '002', ?, NULL)"_s,
        {QDate(1990, 12, 16), lunarBorn, QDate(1990, 12, 17), QDate(1990, 12, 16)});
    gClientAdvert = u"欢迎光临"_s;
    QString message;
    EXPECT_TRUE(TCashAssistBehavior::CheckClientISBirthday(u"B2"_s, message));
    EXPECT_EQ(message, u"恭祝贵宾二生日快乐。"_s);
    // The members stay loaded: a member added now is not seen.
    server.store().exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_BORNDATE) "
                        u"VALUES ('B5', '五', '正常', '001', ?)"_s,
                        {QDate(1991, 12, 16)});
    // For a member without a birthday today the result is false, yet the message is still filled:
    // the advert followed by the names of today's members.
    EXPECT_FALSE(TCashAssistBehavior::CheckClientISBirthday(u"B3"_s, message));
    EXPECT_EQ(message, u"欢迎光临   恭祝贵宾一,二生日快乐。"_s);
    // The advert is a global and would reach the messages of later tests.
    gClientAdvert.clear();
}

} // namespace
