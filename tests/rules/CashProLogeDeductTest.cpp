/*
 * Runs the commission calculation over small bills built in memory and checks the money, rate and
 * commission that land on the technician rows. A test first sets global parameters and fills the
 * template and worker tables, then builds the bill, its technicians and, where needed, its
 * payments, and calls calc() before reading rows back. Bill lines get the ids 1, 2 and so on by
 * position and technician rows W1, W2 and so on, so the order of the lists ties the expected
 * values to their inputs. The last two tests instead check the technician count on its own and
 * that a repeated calculation alters nothing.
 */
#include "CashProLogeFixture.h"

#include <QRandomGenerator>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using namespace calctest;
using namespace protest;

namespace {

class CashProLogeDeductTest : public CashProLogeFixture
{
protected:
    void SetUp() override
    {
        // The base setup comes first, so the values below are the ones the tests start from. A
        // present share of 100 percent and workers at 100 percent leave amounts unscaled, and a
        // test changes just the factor it is about.
        CashProLogeFixture::SetUp();
        gSystemParameter.DeductType = 1;
        gSystemParameter.PresentRebate = Currency(100);
        // C1 has no goods type, while T1 and N1 carry types that start to matter when a test names
        // TEA or NS in a shop parameter.
        proGoods({{{u"F_ID"_s, u"C1"_s}},
                  {{u"F_ID"_s, u"T1"_s}, {u"F_GOODSTYPE1ID"_s, u"TEA"_s}},
                  {{u"F_ID"_s, u"N1"_s}, {u"F_GOODSTYPE1ID"_s, u"NS"_s}}});
        workers({{{u"F_ARCHIVESID"_s, u"001"_s}}, {{u"F_ARCHIVESID"_s, u"007"_s}}});
    }
    // Workers whose own factors leave the commission as it is, unless a row says otherwise.
    void workers(const QList<RowValues>& aRows)
    {
        QList<RowValues> rows;
        // Each row is taken by value because the defaults are added to it. They go in front so
        // that a value given by the test for the same field comes later and wins: worker 001 with
        // a quotient of 125 gets 125, not 100.
        for (RowValues r : aRows) {
            r.prepend({u"F_NAMEDEDUCTQUOTIETYTYPE"_s, u"%"_s});
            r.prepend({u"F_NAMEDEDUCTQUOTIETY"_s, money("100")});
            r.prepend({u"F_DEDUCTQUOTIETYTYPE"_s, u"%"_s});
            r.prepend({u"F_DEDUCTQUOTIETY"_s, money("100")});
            r.prepend({u"F_ISDEDUCTENABLE"_s, 1});
            rows << r;
        }
        fillRows(cds().cdsWorker, rows);
    }
    // Commission template rows: (auto id, goods, headship, money factor, plain rate).
    void templates(const QList<RowValues>& aRows)
    {
        fillRows(cds().cdsVGoodsDeductDetailIsSale, aRows);
    }
    // A type of "%" pays a share of the line's money after the money factor, and "元" pays a fixed
    // amount per unit. With a factor of 50, a line of 100 counts as 50, so a rate of 15 % pays
    // 7.5; a rate of 5 元 on three units pays 15.
    static RowValues rate(int aAutoID, const QString& aGoods, const QString& aHeadShip,
                          const char* aDeduct, const QString& aType, const char* aFactor = "100")
    {
        return {{u"F_AUTOID"_s, aAutoID},        {u"F_GOODSID"_s, aGoods},
                {u"F_HEADSHIPID"_s, aHeadShip},  {u"F_MONEYFACTOR"_s, money(aFactor)},
                {u"F_DEDUCT"_s, money(aDeduct)}, {u"F_DEDUCTTYPE"_s, aType}};
    }
    // aLine is the position of the bill line, counted from 1, and aAutoID picks the commission
    // template. With an id of 0 the calculation finds the template itself by goods and headship,
    // as the recommendation test checks on W4.
    static RowValues tech(const QString& aLine, int aAutoID, const QString& aHeadShip = u"H1"_s,
                          const QString& aWorker = u"001"_s)
    {
        // The window gives every row a factor and a rate type.
        return {{u"F_CONSUMEID"_s, aLine},           {u"F_MONEYFACTOR"_s, money("100")},
                {u"F_DEDUCTFACTOR"_s, money("0")},   {u"F_DEDUCTTYPE"_s, u"%"_s},
                {u"F_GOODSDEDUCTAUTOID"_s, aAutoID}, {u"F_HEADSHIPID"_s, aHeadShip},
                {u"F_WORKERID"_s, aWorker}};
    }
};

TEST_F(CashProLogeDeductTest, APresentLineEarnsThePresentShareOfItsReceivableSum)
{
    // Half is used because the 100 from SetUp would hide whether the share is applied at all.
    gSystemParameter.PresentRebate = Currency(50);
    templates({rate(1, u"C1"_s, u"H1"_s, "10", u"%"_s)});
    bill({{{u"F_GOODSID"_s, u"C1"_s}, {u"F_OLDPRICE"_s, money("200")}}});
    technicians({tech(u"1"_s, 1)});
    pay({{{u"F_TYPE"_s, 9}, {u"F_CONSUMEID"_s, u"1"_s}}});
    calc();
    // The row keeps the full 200 as its money; the share enters through the commission alone: 200
    // x 50 % = 100, and 10 % of that is 10. The 10 in F_DEDUCTFACTOR further down is the
    // template's rate, which happens to be the same number.
    EXPECT_EQ(row(u"W1"_s, u"F_MONEY"), cash("200"));
    EXPECT_EQ(row(u"W1"_s, u"F_DEDUCT"), cash("10"));
    EXPECT_EQ(row(u"W1"_s, u"F_MONEYFACTOR"), cash("100"));
    EXPECT_EQ(row(u"W1"_s, u"F_DEDUCTFACTOR"), cash("10"));
    EXPECT_EQ(worker->FieldByName(u"F_DEDUCTTYPE"_s)->AsString(), u"%"_s);
    EXPECT_EQ(worker->FieldByName(u"F_RECEIVEID"_s)->AsString(), u"R1"_s);
}

TEST_F(CashProLogeDeductTest, TheClockKindChoosesTheRate)
{
    // Plain, named, added and selected clocks get the distinct rates 1, 2, 3 and 4, so the rate
    // stored on a row tells which kind was chosen.
    RowValues t = rate(1, u"C1"_s, u"H1"_s, "1", u"元"_s);
    t += {{u"F_NAMEDEDUCT"_s, money("2")}, {u"F_NAMEDEDUCTTYPE"_s, u"元"_s},
          {u"F_ADDDEDUCT"_s, money("3")},  {u"F_ADDDEDUCTTYPE"_s, u"元"_s},
          {u"F_SelDeduct"_s, money("4")},  {u"F_SelDeductType"_s, u"元"_s}};
    RowValues cheapAdd = rate(2, u"C1"_s, u"H1"_s, "1", u"元"_s, "50");
    // Named 10 money against added 15 % of a factor of 50: 10 < 15 x 50, the add wins.
    cheapAdd += {{u"F_NAMEDEDUCT"_s, money("10")},
                 {u"F_NAMEDEDUCTTYPE"_s, u"元"_s},
                 {u"F_ADDDEDUCT"_s, money("15")},
                 {u"F_ADDDEDUCTTYPE"_s, u"%"_s}};
    templates({t, cheapAdd});
    bill({{{u"F_GOODSID"_s, u"C1"_s}}});
    // Named and added together take the added rate here, 3 over 2, and a selected clock goes
    // before both with 4. The last case uses the second template.
    const struct
    {
        int named;
        int added;
        int selected;
        int autoID;
        const char* deduct;
    } cases[] = {
        {0, 0, 0, 1, "1"}, {1, 0, 0, 1, "2"}, {0, 1, 0, 1, "3"},
        {1, 1, 0, 1, "3"}, {1, 1, 1, 1, "4"}, {1, 1, 0, 2, "15"},
    };
    QList<RowValues> rows;
    for (const auto& c : cases) {
        RowValues r = tech(u"1"_s, c.autoID);
        r += {
            {u"F_ISNAMED"_s, c.named}, {u"F_ISADDCLOCK"_s, c.added}, {u"F_SelClock"_s, c.selected}};
        rows << r;
    }
    technicians(rows);
    calc();
    int n = 0;
    for (const auto& c : cases) {
        // The counter goes up before use because technician ids start at W1, in the order of the
        // cases.
        const QString id = u"W"_s + QString::number(++n);
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(row(id, u"F_DEDUCTFACTOR"), cash(c.deduct));
    }
    // "%" of a performance of 100 x 50 / 100 = 50: 15 % of it.
    EXPECT_EQ(row(u"W6"_s, u"F_MONEY"), cash("50"));
    EXPECT_EQ(row(u"W6"_s, u"F_DEDUCT"), cash("7.5"));
}

TEST_F(CashProLogeDeductTest, TheSeniorityAddOnCountsWholeMonthsOfService)
{
    // This has to stay a reference: the calculation reads the global, so settings written to a
    // copy would have no effect.
    auto& shop = gShopWorkerQueueParameter;
    shop.IsUseSycService = true;
    shop.SycCalMode = 0; // the cut-off is now
    templates({rate(1, u"C1"_s, u"H1"_s, "5", u"元"_s)});
    bill({{{u"F_GOODSID"_s, u"C1"_s}}});
    technicians({tech(u"1"_s, 1)});
    // Only full periods count. 25 months hold two periods of 12, so 5 + 2 x 50 = 105, while 11
    // months hold none and leave the base of 5. In percent mode the add-on is a share of the base:
    // 5 + 20 % of 5 = 6. A period of 0 gives no add-on. The start dates fit the test's current
    // date, so moving that date can change the month counts.
    const struct
    {
        const char* name;
        QDate start;
        int serviceMonth;
        const char* mode;
        int value;
        bool leave;
        const char* deduct;
    } cases[] = {
        {"25 months, 50 per 12", QDate(2024, 11, 10), 12, "元", 50, false, "105"},
        {"11 months", QDate(2026, 1, 10), 12, "元", 50, false, "5"},
        {"25 months, 10 % per 12", QDate(2024, 11, 10), 12, "%", 10, false, "6"},
        {"25 months of 25", QDate(2024, 11, 14), 25, "元", 50, false, "55"},
        {"leave of 2.5 days counts 3", QDate(2024, 11, 14), 25, "元", 50, true, "5"},
        {"no service month set", QDate(2024, 11, 10), 0, "元", 50, false, "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shop.SycServiceMonth = c.serviceMonth;
        shop.SycServiceMode = QString::fromUtf8(c.mode);
        shop.SycServiceValue = c.value;
        shop.SycIsUseLeaveDay = c.leave;
        workers({{{u"F_ARCHIVESID"_s, u"001"_s},
                  {u"F_STARTWORKINGDATE"_s, OleVariant(TDateTime::fromDate(c.start))}}});
        // The leave is present in every case but counts only when the flag is on. The same start
        // date then gives 55 without leave and 5 with it, because three days off the service leave
        // less than 25 full months.
        fillRows(cds().cdsVLeave, {{{u"F_WORKERID"_s, u"001"_s}, {u"F_DAYCONT"_s, money("2.5")}}});
        // The same technician row is calculated again for each case, so a 5 right after a 105 also
        // shows that an earlier add-on is not carried over.
        calc();
        EXPECT_EQ(row(u"W1"_s, u"F_DEDUCT"), cash(c.deduct));
    }
}

TEST_F(CashProLogeDeductTest, TheRecommendingTechnicianOfTeaEarnsPerUnitOfOtherGoodsOnce)
{
    // The headship ids are passed as quoted text and kept by the class rather than by an object.
    // H9 is what makes the rows below eligible as recommending technicians.
    TCashProLoge::SetTechHeadShipIDs(u"'H9'"_s);
    gShopWorkerQueueParameter.DefaultTeaType = u"TEA"_s;
    templates({rate(9, u"T1"_s, u"H9"_s, "5", u"元"_s), rate(10, u"C1"_s, u"H9"_s, "5", u"元"_s)});
    // A technician counts as recommending when his worker id equals the line's F_MINISTERID, here
    // 007. The line of -2 units checks that the sign of a return survives.
    bill(
        {{{u"F_GOODSID"_s, u"T1"_s}, {u"F_AMOUNT"_s, money("3")}, {u"F_MINISTERID"_s, u"007"_s}},
         {{u"F_GOODSID"_s, u"C1"_s}, {u"F_AMOUNT"_s, money("3")}, {u"F_MINISTERID"_s, u"007"_s}},
         {{u"F_GOODSID"_s, u"C1"_s}, {u"F_AMOUNT"_s, money("-2")}, {u"F_MINISTERID"_s, u"007"_s}}});
    // The last row's technician recommended nothing: his row takes the goods' rate.
    technicians({tech(u"1"_s, 9, u"H9"_s, u"007"_s), tech(u"2"_s, 10, u"H9"_s, u"007"_s),
                 tech(u"3"_s, 10, u"H9"_s, u"007"_s), tech(u"2"_s, 0, u"H9"_s, u"001"_s)});
    calc();
    EXPECT_EQ(row(u"W1"_s, u"F_DEDUCT"), cash("15"));
    EXPECT_EQ(row(u"W2"_s, u"F_DEDUCT"), cash("5"));
    EXPECT_EQ(row(u"W3"_s, u"F_DEDUCT"), cash("-5"));
    EXPECT_EQ(row(u"W4"_s, u"F_GOODSDEDUCTAUTOID"), Currency(10));
    EXPECT_EQ(row(u"W4"_s, u"F_DEDUCT"), cash("15"));
    // With the shop's rule that a recommendation earns on one line only, units count.
    gShopWorkerQueueParameter.IsMinisterDuctForOnlyOneConsume = true;
    calc();
    EXPECT_EQ(row(u"W2"_s, u"F_DEDUCT"), cash("15"));
}

TEST_F(CashProLogeDeductTest, ALineThatNeverStartedEarnsNothing)
{
    // The rule applies to goods whose type is listed here, which is why N1 got the type NS in
    // SetUp.
    gShopWorkerQueueParameter.NotStartIsFreedGoodType = u"NS"_s;
    templates({rate(1, u"N1"_s, u"H1"_s, "10", u"%"_s)});
    // Both lines sell the same goods and differ only in the start time, so the start time alone
    // decides between nothing and 10 % of 100.
    bill({{{u"F_GOODSID"_s, u"N1"_s}},
          {{u"F_GOODSID"_s, u"N1"_s}, {u"F_STARTDATETIME"_s, moment("13:00:00")}}});
    technicians({tech(u"1"_s, 1), tech(u"2"_s, 1)});
    calc();
    EXPECT_EQ(row(u"W1"_s, u"F_MONEY"), Currency());
    EXPECT_EQ(row(u"W1"_s, u"F_DEDUCT"), Currency());
    // The unpaid row is still processed: it gets its receiver like any other row, only with zero
    // amounts.
    EXPECT_EQ(worker->FieldByName(u"F_RECEIVEID"_s)->AsString(), u"R1"_s);
    EXPECT_EQ(row(u"W2"_s, u"F_MONEY"), cash("100"));
    EXPECT_EQ(row(u"W2"_s, u"F_DEDUCT"), cash("10"));
}

TEST_F(CashProLogeDeductTest, TheWorkersOwnFactorsAndTheRoundingOfStoredResults)
{
    gSystemParameter.MoneyOddmentType = 1;
    gSystemParameter.DeductOddmentType = 3;
    // Fields left out here keep the defaults from workers(), so 007 still has a plain quotient of
    // 100 percent and only his named quotient is a money amount.
    workers({{{u"F_ARCHIVESID"_s, u"001"_s}, {u"F_DEDUCTQUOTIETY"_s, money("125")}},
             {{u"F_ARCHIVESID"_s, u"007"_s},
              {u"F_NAMEDEDUCTQUOTIETY"_s, money("3")},
              {u"F_NAMEDEDUCTQUOTIETYTYPE"_s, u"元"_s}},
             {{u"F_ARCHIVESID"_s, u"008"_s},
              {u"F_ISDEDUCTENABLE"_s, 0},
              {u"F_DEDUCTQUOTIETY"_s, money("9")},
              {u"F_DEDUCTQUOTIETYTYPE"_s, u"元"_s}}});
    templates(
        {rate(1, u"C1"_s, u"H1"_s, "10", u"%"_s, "99.5"), rate(2, u"C1"_s, u"H1"_s, "2", u"元"_s)});
    bill({{{u"F_GOODSID"_s, u"C1"_s}}});
    RowValues named = tech(u"1"_s, 2, u"H1"_s, u"007"_s);
    named += {{u"F_ISNAMED"_s, 1}};
    technicians({tech(u"1"_s, 1), named, tech(u"1"_s, 2, u"H1"_s, u"008"_s)});
    calc();
    // 100 x 99.5 / 100 = 99.5, stored floored; 10 % of it x 125 % = 12.4375, stored half up.
    EXPECT_EQ(row(u"W1"_s, u"F_MONEY"), cash("99"));
    EXPECT_EQ(row(u"W1"_s, u"F_DEDUCT"), cash("12"));
    // A named clock of a template without a named rate earns nothing but the worker's named
    // money quotient.
    EXPECT_EQ(row(u"W2"_s, u"F_DEDUCT"), cash("3"));
    // A worker without own commission takes no money quotient.
    EXPECT_EQ(row(u"W3"_s, u"F_DEDUCT"), cash("2"));
}

TEST_F(CashProLogeDeductTest, TheCountCheckCountsTheNamedTechnicians)
{
    gShopWorkerQueueParameter.IsCheckConsumewokerCount = true;
    gSystemParameter.IsDataUpLoad = true;
    // The expected count is the number of non-empty parts between the bars, so a leading or
    // trailing bar adds nobody. What a part says does not matter. Both too many and too few rows
    // fail.
    const struct
    {
        const char* text;
        int rows;
        bool ok;
    } cases[] = {
        {"", 0, true},   {"12+技师100%", 1, true}, {"a|b", 2, true}, {"a|b|", 2, true},
        {"|a", 1, true}, {"a|b|c", 2, false},      {"", 1, false},   {"a", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        bill({{{u"F_GOODSID"_s, u"C1"_s}, {u"F_WORKERDEDUCT"_s, QString::fromUtf8(c.text)}}});
        QList<RowValues> rows;
        for (int i = 0; i < c.rows; ++i)
            rows << tech(u"1"_s, 1);
        technicians(rows);
        // Log rows pile up over the cases, so the check compares the growth: one new row for a
        // mismatch, none for a match.
        const int before = server.count(u"T_DATAUPLOADLOG"_s);
        EXPECT_EQ(TCashProLoge::CheckConsumeWorkerCount(*consume, *worker), c.ok);
        EXPECT_EQ(server.count(u"T_DATAUPLOADLOG"_s) - before, c.ok ? 0 : 1);
    }
    QSqlQuery q = server.store().exec(
        u"SELECT F_TABLENAME, F_KEYID, F_OPERATION, F_REMARK FROM T_DATAUPLOADLOG"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"T_CONSUME"_s);
    EXPECT_EQ(q.value(1).toString(), u"1"_s);
    EXPECT_EQ(q.value(2).toString(), u"检查提成明细"_s);
    EXPECT_EQ(q.value(3).toString(), u"提成明细数量不匹配 消费号:1"_s);
    // Off: every bill passes.
    gShopWorkerQueueParameter.IsCheckConsumewokerCount = false;
    // The bill still loaded is the last case, one named technician and no row, which failed a
    // moment ago. It passes now only because the switch is off.
    EXPECT_TRUE(TCashProLoge::CheckConsumeWorkerCount(*consume, *worker));
}

// Init + Calc twice on the same bill and clock: the second run changes nothing.
TEST_F(CashProLogeDeductTest, ASecondCalculationChangesNothing)
{
    serverMember(u"M1"_s, u"A"_s, 1, 1, cash("85"));
    TCashProLoge::SetTechHeadShipIDs(u"'H9'"_s);
    gSystemParameter.DeductType = 0;
    gSystemParameter.IsGrossProfitReduceCost = 2;
    gSystemParameter.PresentRebate = Currency(50);
    gSystemParameter.MoneyOddmentType = 3;
    templates({rate(1, u"C1"_s, u"H1"_s, "12.5", u"%"_s, "90"),
               rate(2, u"T1"_s, u"H1"_s, "3", u"元"_s), rate(3, u"C1"_s, u"H9"_s, "4", u"元"_s),
               rate(4, u"N1"_s, u"H1"_s, "7", u"%"_s)});
    // The member price holds for card type A, the type given to M1, between 12:00 and 16:00. Lines
    // entered at 13:00 fall inside that window and those at 18:00 outside it, so both paths are
    // drawn.
    fillRows(cds().cdsVClientPrice, {{{u"F_GOODSID"_s, u"C1"_s},
                                      {u"F_CARDTYPEID"_s, u"A"_s},
                                      {u"F_STARTTIME"_s, timeOfDay("12:00:00")},
                                      {u"F_ENDTIME"_s, timeOfDay("16:00:00")},
                                      {u"F_VIPPRICE"_s, money("66.6")}}});
    const QStringList goods = {u"C1"_s, u"T1"_s, u"N1"_s};
    // The fixed seed lets a failing bill be drawn again, and the trace gives its number. Every
    // draw moves the generator on, so adding, removing or reordering one changes all bills after
    // it.
    QRandomGenerator random(20261216);
    for (int bills = 0; bills < 20; ++bills) {
        SCOPED_TRACE(bills);
        // The upper bound is exclusive: a bill has 1 to 25 lines, each with 0 to 2 technicians,
        // and there are 0 to 6 payments.
        const int count = random.bounded(1, 26);
        QList<RowValues> lines;
        QList<RowValues> techs;
        for (int i = 1; i <= count; ++i) {
            const QString id = QString::number(i);
            lines << RowValues{
                {u"F_GOODSID"_s, goods.at(random.bounded(3))},
                {u"F_RECEIVEID"_s, random.bounded(2) ? u"R1"_s : u"R2"_s},
                {u"F_AMOUNT"_s, OleVariant(Currency(random.bounded(1, 4)))},
                {u"F_OLDPRICE"_s, OleVariant(Currency::fromRaw(random.bounded(1, 3000000)))},
                {u"F_COST"_s, money("3.3")},
                {u"F_CANREBATE"_s, random.bounded(4) ? 1 : 0},
                {u"F_MINISTERID"_s, random.bounded(3) ? QString() : u"007"_s},
                {u"F_ENTERDATETIME"_s, moment(random.bounded(2) ? "13:00:00" : "18:00:00")}};
            for (int t = random.bounded(0, 3); t > 0; --t) {
                // The template id is drawn without looking at the line's goods or headship, so
                // rows whose template belongs to other goods are covered too.
                RowValues r = tech(id, random.bounded(1, 5), random.bounded(3) ? u"H1"_s : u"H9"_s,
                                   random.bounded(2) ? u"001"_s : u"007"_s);
                r += {{u"F_ISNAMED"_s, random.bounded(2)}, {u"F_ISADDCLOCK"_s, random.bounded(2)}};
                techs << r;
            }
        }
        bill(lines);
        technicians(techs);
        QList<RowValues> payments;
        for (int p = random.bounded(0, 7); p > 0; --p) {
            // Staying within 1 to count means a payment tied to a line always names one that
            // exists.
            const QString lineID = QString::number(random.bounded(1, count + 1));
            switch (random.bounded(6)) {
            case 0:
                payments << memberCard(u"M1"_s);
                break;
            case 1:
                payments << coupon(random.bounded(3), lineID, "85", "7");
                break;
            case 2:
                payments << manual(random.bounded(2) ? u"R1"_s : u"R2"_s, "95");
                break;
            case 3:
                payments << RowValues{{u"F_TYPE"_s, 9}, {u"F_CONSUMEID"_s, lineID}};
                break;
            case 4:
                payments << RowValues{
                    {u"F_TYPE"_s, 8}, {u"F_CONSUMEID"_s, lineID}, {u"F_CLIENTID"_s, u"M1"_s}};
                break;
            default:
                payments << RowValues{{u"F_TYPE"_s, 0}};
                break;
            }
        }
        pay(payments);
        calc();
        // The full contents and the change counts are both kept, since a second run has to leave
        // the data as it is and also add no further entries to the change log.
        const QByteArray lineData = consume->XMLData();
        const QByteArray rowData = worker->XMLData();
        const int lineChanges = consume->ChangeCount();
        const int rowChanges = worker->ChangeCount();
        // Without this check, a calculation that did nothing at all would pass the comparison
        // below.
        EXPECT_GT(lineChanges, 0);
        calc();
        EXPECT_EQ(consume->ChangeCount(), lineChanges);
        EXPECT_EQ(worker->ChangeCount(), rowChanges);
        EXPECT_EQ(consume->XMLData(), lineData);
        EXPECT_EQ(worker->XMLData(), rowData);
    }
}

} // namespace
