/*
 * Prices small bills through priceAll() and checks the fee rows that pricing adds, changes or
 * deletes: hand tag minimums, overtime, overnight, bath and room fees. Each test sets global shop
 * parameters, fills the client data sets with goods, receives and bill rows, runs the pricing and
 * reads the rows back through cloned cursors. Most tests price more than once, because a fee row
 * left by one run is input to the next and must not be charged again or added twice. A second
 * fixture does the same with seeded 200-line bills, comparing their totals and a hash of their
 * fields with a fixed table. The parameters, the data sets and the clock are shared state, so a
 * test has to set them before it prices.
 */
#include "CashCalcFixture.h"

#include "../server/journal/InProcessServer.h"

#include "MessageBox.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using namespace calctest;

namespace {

// A bill with hand tags: H1 and H2 of type T1 (minimum 100), H0 of type T0 (no minimum),
// K1 of the children's type KID (minimum 50); server ids from an in-process server.
class CashCalcFeesTest : public CashCalcFixture
{
public:
    // The base set-up runs first, since the rows below go into data sets reached through cds(). A
    // test that never calls receives() works with the one receive made at the end: R1 with tag H1,
    // which means a minimum of 100.
    void SetUp() override
    {
        CashCalcFixture::SetUp();
        fillRows(cds().cdsHandBrandType, {{{u"F_ID"_s, u"T1"_s}, {u"F_MONEY"_s, money("100")}},
                                          {{u"F_ID"_s, u"T0"_s}, {u"F_MONEY"_s, money("0")}},
                                          {{u"F_ID"_s, u"KID"_s}, {u"F_MONEY"_s, money("50")}}});
        fillRows(cds().cdsHandBrand,
                 {{{u"F_ID"_s, u"H1"_s}, {u"F_SHOWID"_s, u"001"_s}, {u"F_HANDBRANDTYPEID"_s, u"T1"_s}},
                  {{u"F_ID"_s, u"H2"_s}, {u"F_SHOWID"_s, u"002"_s}, {u"F_HANDBRANDTYPEID"_s, u"T1"_s}},
                  {{u"F_ID"_s, u"H0"_s}, {u"F_SHOWID"_s, u"000"_s}, {u"F_HANDBRANDTYPEID"_s, u"T0"_s}},
                  {{u"F_ID"_s, u"K1"_s}, {u"F_SHOWID"_s, u"100"_s},
                   {u"F_HANDBRANDTYPEID"_s, u"KID"_s}}});
        // Both sets start without rows, so whatever a test finds in them was written during that
        // test.
        fillRows(cds().cdsBathAmount, {});
        fillRows(cds().cdsOverNightAmount, {});
        receives({{u"R1"_s, u"H1"_s}});
    }

    // Receives opened at 13:00 with the given hand tags.
    void receives(const QList<std::pair<QString, QString>>& aTags, const RowValues& aExtra = {})
    {
        QList<RowValues> rows;
        for (const auto& [id, tag] : aTags) {
            RowValues r{{u"F_USERID"_s, u"admin"_s}, {u"F_ID"_s, id}, {u"F_SHOPID"_s, u"001"_s},
                        {u"F_ROOMID"_s, u"0101"_s}, {u"F_DATETIME"_s, moment("13:00:00")}};
            // An empty tag leaves F_HANDBRANDID out of the row altogether; this is how tests make
            // a receive without a hand tag.
            if (!tag.isEmpty())
                r += {{u"F_HANDBRANDID"_s, tag}};
            // The extra fields go into every receive of the call, not just the first.
            r += aExtra;
            rows << r;
        }
        fillRows(cds().cdsReceive, rows);
    }
    // Changes the opening time of the first receive only; the others keep the 13:00 given by
    // receives(). Call it after receives(), which fills the set anew and would undo the change.
    void openedAt(const OleVariant& aWhen)
    {
        cds().cdsReceive->First();
        cds().cdsReceive->Edit();
        cds().cdsReceive->FieldByName(u"F_DATETIME"_s)->SetValue(aWhen);
        cds().cdsReceive->Post();
    }
    // "receive:amount:gathering" of every row of the item, in row order.
    QStringList rowsOf(const QString& aItem)
    {
        QStringList out;
        TClientDataSet walk;
        // The clone has a cursor of its own over the same records, so the walk leaves the current
        // row of the bill where the test or the pricing put it.
        walk.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (walk.FieldByName(u"F_GOODSID"_s)->AsString() == aItem)
                out << walk.FieldByName(u"F_RECEIVEID"_s)->AsString() + u':' +
                           walk.FieldByName(u"F_AMOUNT"_s)->AsCurrency().toString() + u':' +
                           walk.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency().toString();
        return out;
    }
    // Gives the F_ID of the first row of the item, or an empty string when the bill has none.
    // Callers that go on to look up fields by this id need to check for the empty case first.
    QString rowIDOf(const QString& aItem)
    {
        TClientDataSet walk;
        walk.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (walk.FieldByName(u"F_GOODSID"_s)->AsString() == aItem)
                return walk.FieldByName(u"F_ID"_s)->AsString();
        return {};
    }
    // Every row of the bill, its bath amounts and its overnight periods, field by field, with
    // its update status.
    QStringList snapshot()
    {
        // Two snapshots are equal only if rows, values, row order and change state all agree. The
        // update status is part of each line, so a row that goes from unmodified to modified shows
        // up even when its values end up the same.
        QStringList out;
        for (TClientDataSet* ds : {&consume(), cds().cdsBathAmount, cds().cdsOverNightAmount}) {
            TClientDataSet walk;
            walk.CloneCursor(ds, true);
            for (walk.First(); !walk.Eof(); walk.Next()) {
                QStringList values{QString::number(int(walk.UpdateStatus()))};
                // Only stored fields are listed; calculated and lookup fields follow from other
                // data and are skipped.
                for (int i = 0; i < walk.FieldCount(); ++i)
                    if (walk.Field(i)->FieldKind() == fkData)
                        values << walk.Field(i)->FieldName() + u'=' + walk.Field(i)->AsString();
                out << values.join(u' ');
            }
            // The walk no longer meets a deleted row, so the change count is added as a further
            // sign that the set was touched.
            out << ds->Name() + u" changes " + QString::number(ds->ChangeCount());
        }
        return out;
    }

    // The lines of aNow that aBefore lacks, and the other way round.
    static std::string diff(const QStringList& aBefore, const QStringList& aNow)
    {
        // Serves only as failure text. It asks whether a line occurs at all, so order and
        // repetition do not show here; the comparison of the whole lists in the caller decides the
        // test.
        QStringList out;
        for (const QString& l : aNow)
            if (!aBefore.contains(l))
                out << u"+ "_s + l;
        for (const QString& l : aBefore)
            if (!aNow.contains(l))
                out << u"- "_s + l;
        return out.join(u'\n').toStdString();
    }

    // Google Test builds a new fixture object for each test, so the server and the message box
    // last for one test and lastText() cannot come from an earlier one.
    InProcessServer server;
    RecordingMessageBox box;
};

// Chooses how a hand tag's minimum is charged and names LEAST as the item of the fee row. In these
// tests mode 1 adds the missing money, mode 2 charges a fixed admission and mode 3 counts
// admission units by time. Other parameters that a mode reads are left to the test.
void minimumMode(int aMode)
{
    gShopWorkerQueueParameter.HandBrandIsLeast = aMode;
    gShopWorkerQueueParameter.HandBrandLeastGoodsID = u"LEAST"_s;
}

// Tag H1 asks for 100. With 80 spent the make-up row is 100 - 80 = 20, with exactly 100 it stays
// at 0, and with 120 no row is made at all.
TEST_F(CashCalcFeesTest, MoneyMakeUpTopsEachReceiveUpToItsMinimumAndStaysPut)
{
    minimumMode(1);
    gShopWorkerQueueParameter.HandBrandOverTimeGoodsID = u"OT"_s;
    // Item X has sub-category 009 from this list and OT is the overtime item, so neither counts
    // toward the minimum. If they did, the first case would reach 80 + 50 + 30 = 160 and owe
    // nothing.
    gShopWorkerQueueParameter.HandBrandLeastGoodsIDs = u"009,010"_s;
    goods({{{u"F_ID"_s, u"S"_s}, {u"F_PRICE"_s, money("10")}},
           {{u"F_ID"_s, u"OT"_s}, {u"F_PRICE"_s, money("50")}},
           {{u"F_ID"_s, u"X"_s}, {u"F_PRICE"_s, money("30")}, {u"F_GOODSTYPE1ID"_s, u"009"_s}},
           {{u"F_ID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("0")}}});
    struct Case
    {
        const char* spent;
        QStringList want;
    };
    // The make-up row never counts toward the spending, so pricing again owes the same.
    for (const Case& c : {Case{"80", {u"R1:1:20"_s}}, Case{"100", {u"R1:1:0"_s}},
                          Case{"120", {}}}) {
        // Filling the bill anew also removes the make-up row of the previous case. Otherwise the
        // 120 case would find an old row and set it to 0 instead of having none.
        lines({{{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money(c.spent)}},
               {{u"F_GOODSID"_s, u"OT"_s}, {u"F_PRICE"_s, money("50")}},
               {{u"F_GOODSID"_s, u"X"_s}, {u"F_PRICE"_s, money("30")}}});
        // From the second run on the bill already holds the make-up row. Were its 20 counted as
        // spending, 80 + 20 would reach the minimum and the row would drop to 0.
        for (int run = 0; run < 3; ++run) {
            priceAll();
            EXPECT_EQ(rowsOf(u"LEAST"_s), c.want) << c.spent << " run " << run;
        }
    }
    // Spending past the minimum zeroes a make-up row, or deletes it when the shop says so.
    lines({{{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money("80")}}});
    priceAll();
    // The make-up row of 20 is put in by hand next to 150 of spending, since pricing would not
    // create one above the minimum. It is first kept at 0, then deleted once the flag below is
    // set.
    lines({{{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money("150")}},
           {{u"F_GOODSID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("20")}}});
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList{u"R1:1:0"_s});
    gShopWorkerQueueParameter.EnableDeleteFreeLeastGoods = true;
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList());
}

// The minimum is worked out per receive, not over the whole bill. R1 has spent 80 and owes 20, R2
// has spent 30 and owes 70, and R3 has no tag, so its 5 leads to no row.
TEST_F(CashCalcFeesTest, EveryHandTagOfABillGetsItsOwnMakeUpRow)
{
    minimumMode(1);
    goods({{{u"F_ID"_s, u"S"_s}, {u"F_PRICE"_s, money("10")}},
           {{u"F_ID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("0")}}});
    receives({{u"R1"_s, u"H1"_s}, {u"R2"_s, u"H2"_s}, {u"R3"_s, QString()}});
    // The first line names no receive and is counted for R1, as the expected 20 on R1 shows.
    lines({{{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money("80")}},
           {{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money("30")}, {u"F_RECEIVEID"_s, u"R2"_s}},
           {{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money("5")}, {u"F_RECEIVEID"_s, u"R3"_s}}});
    priceAll();
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), (QStringList{u"R1:1:20"_s, u"R2:1:70"_s}));
    // Make-up rows take server ids of the shop.
    EXPECT_TRUE(rowIDOf(u"LEAST"_s).startsWith(u"001-"_s)) << rowIDOf(u"LEAST"_s).toStdString();
}

// Three kinds of receive are tried in turn on an empty bill: one without a tag, one with
// F_PRIORCHECKOUTID and one with F_ContinuousId. Each must leave the bill without an admission
// row, so the next can start from the same state.
TEST_F(CashCalcFeesTest, ReceivesWithoutTagPriorOrContinuedOweNoMinimum)
{
    minimumMode(2);
    gShopWorkerQueueParameter.IsContinuousAndCancelPaidGoods = true;
    goods({{{u"F_ID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")}}});
    receives({{u"R1"_s, QString()}});
    lines({});
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList());
    receives({{u"R1"_s, u"H1"_s}}, {{u"F_PRIORCHECKOUTID"_s, u"C1"_s}});
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList());
    receives({{u"R1"_s, u"H1"_s}}, {{u"F_ContinuousId"_s, u"R0"_s}});
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList());
    // A fixed admission is charged once at its price.
    receives({{u"R1"_s, u"H1"_s}});
    // The row carries the item's price of 60, not the tag type's minimum of 100. In this mode a
    // minimum above zero only decides that admission is due. The second run must find the row and
    // not add another.
    priceAll();
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList{u"R1:1:60"_s});
}

TEST_F(CashCalcFeesTest, FixedAdmissionKeepsOneOpenRowAndMovedInRowsWithoutMinimum)
{
    minimumMode(2);
    gShopWorkerQueueParameter.HandBrandExpensesCalType = 1;
    goods({{{u"F_ID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")}}});
    // The rows are known by their position, as ids 1, 2 and 3. The third has a turn remark, which
    // marks it as moved in from another receive, so it does not count as one of the open rows.
    lines({{{u"F_GOODSID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")}},
           {{u"F_GOODSID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")}},
           {{u"F_GOODSID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")},
            {u"F_TURNREMARK"_s, u"原接待单R9"_s}}});
    priceAll();
    EXPECT_FALSE(to(u"1"_s)) << "the first of two open rows goes";
    EXPECT_TRUE(to(u"2"_s));
    // A type without a minimum removes the rows, the moved-in one excepted.
    receives({{u"R1"_s, u"H0"_s}});
    priceAll();
    EXPECT_FALSE(to(u"2"_s));
    EXPECT_EQ(text(u"3"_s, u"F_TURNREMARK"), u"原接待单R9"_s);
}

// The mode is set directly and not through minimumMode(), which would also name the LEAST item.
// With no item to charge, pricing shows a message and leaves the empty bill empty.
TEST_F(CashCalcFeesTest, MissingMinimumItemParameterIsToldAndNothingChanges)
{
    gShopWorkerQueueParameter.HandBrandIsLeast = 1;
    lines({});
    priceAll();
    EXPECT_EQ(box.lastText(), u"最低手牌消费对应的项目编号不存在,请通知管理员!"_s);
    EXPECT_TRUE(consume().IsEmpty());
}

// The admission item counted by time: 1 unit for the first 30 minutes, then 1 per begun 15.
void admissionGoods(CashCalcFixture& f, const char* aTimes = "15")
{
    f.goods({{{u"F_ID"_s, u"S"_s}, {u"F_PRICE"_s, money("10")}},
             {{u"F_ID"_s, u"GIFT"_s}, {u"F_PRICE"_s, money("0")}},
             {{u"F_ID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")}, {u"F_TIMINGTYPE"_s, 2},
              {u"F_STARTTIMES"_s, money("30")}, {u"F_STARTTIMESPRICE"_s, money("1")},
              {u"F_TIMES"_s, money(aTimes)}, {u"F_TIMESPRICE"_s, money("1")}}});
}

// Each case starts from the time count and takes off the gifts, plus one more unit when the
// spending has passed the tag's minimum of 100. The row must hold the remaining units, a remark
// spelling out the sum and a bath amount row with the parts.
TEST_F(CashCalcFeesTest, AdmissionCountsByTimeLessGiftsNeverBelowZero)
{
    minimumMode(3);
    // The amounts of GIFT rows on the bill are the number of units given away.
    gShopWorkerQueueParameter.HandBrandIsLeastNoAutoCalTicketGoodsID = u"GIFT"_s;
    struct Case
    {
        const char* name;
        const char* times;
        const char* spent;
        const char* gifts;
        QString amount;
        QString remark;
        QString bath; // F_Amount:F_ManJianAmount:F_GiveAmount
    };
    // In passedTakesOneMore the stay gives 3 units; 150 spent takes off 1 and the gift another,
    // leaving 1, and the bath row reads 3:1:1. In giftsTwoOnOneGiveZero the stay gives 1 unit and
    // the gifts are 2, so the amount stops at 0 while the bath row still records both gifts.
    const std::vector<Case> cases = {
        {"byTime", "15", "0", "0", u"3"_s, QString(), u"3:0:0"_s},
        {"giftsTwoOnThree", "15", "0", "2", u"1"_s, u"手牌最低消费参数3,卡赠送次数:3-2=1"_s,
         u"3:0:2"_s},
        {"passedTakesOneMore", "15", "150", "1", u"1"_s,
         u"手牌最低消费参数3,卡赠送次数:3-2=1,其中有1个为满减 赠送次为1"_s, u"3:1:1"_s},
        {"noUnitLength", "0", "0", "0", u"1"_s, QString(), u"1:0:0"_s},
        {"giftsTwoOnOneGiveZero", "0", "0", "2", u"0"_s,
         u"手牌最低消费参数3,卡赠送次数:1-2=0"_s, u"1:0:2"_s},
    };
    for (const Case& c : cases) {
        admissionGoods(*this, c.times);
        // The bath amounts of the previous case are dropped, so that the row read at the end
        // belongs to this bill.
        fillRows(cds().cdsBathAmount, {});
        lines({{{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money(c.spent)}},
               {{u"F_GOODSID"_s, u"GIFT"_s}, {u"F_PRICE"_s, money("0")},
                {u"F_AMOUNT"_s, money(c.gifts)}}});
        priceAll();
        // The state after one run is the reference for two more. Taking the gifts off the stored
        // amount instead of the fresh time count would lower the units with every run.
        const QStringList once = snapshot();
        priceAll();
        priceAll();
        EXPECT_TRUE(snapshot() == once) << c.name << diff(once, snapshot());
        const QString id = rowIDOf(u"LEAST"_s);
        // The checks below look the row up by this id, so a missing row ends the test here.
        ASSERT_FALSE(id.isEmpty()) << c.name;
        EXPECT_EQ(value(id, u"F_AMOUNT").toString(), c.amount) << c.name;
        // The money is always whole units times the price of 60, for example 3 units give 180 and
        // 0 units give 0.
        EXPECT_EQ(value(id, u"F_GATHERINGSUM"), cash("60") * value(id, u"F_AMOUNT").truncated())
            << c.name;
        EXPECT_EQ(text(id, u"F_REMARK"), c.remark) << c.name;
        QString bath;
        TClientDataSet& amounts = *cds().cdsBathAmount;
        // If no bath row belongs to the admission row, the text stays empty and the comparison
        // below fails.
        if (amounts.Locate(u"F_CONSUMEID"_s, OleVariant(id)))
            bath = amounts.FieldByName(u"F_Amount"_s)->AsString() + u':' +
                   amounts.FieldByName(u"F_ManJianAmount"_s)->AsString() + u':' +
                   amounts.FieldByName(u"F_GiveAmount"_s)->AsString();
        EXPECT_EQ(bath, c.bath) << c.name;
    }
}

TEST_F(CashCalcFeesTest, AdmissionIsRemovedOnceCoveredAndKeepsItsCountWhenItsItemIsMissing)
{
    minimumMode(3);
    gShopWorkerQueueParameter.HandBrandIsLeastNoAutoCalTicketGoodsID = u"GIFT"_s;
    gShopWorkerQueueParameter.EnableDeleteFreeLeastGoods = true;
    admissionGoods(*this);
    // Spending of exactly 100 covers the minimum. With the delete flag on, the whole admission row
    // goes, whereas in the test above the spending took off a single unit.
    lines({{{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money("100")}},
           {{u"F_GOODSID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")}}});
    priceAll();
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList());

    // Without the item the row keeps its count: the gifts are not taken off again and again.
    gShopWorkerQueueParameter.EnableDeleteFreeLeastGoods = false;
    // LEAST is now missing from the goods, so its time count cannot be worked out again. The row
    // holds 3 units and one gift is on the bill; after two runs it must still hold 3, not 2 and
    // then 1.
    goods({{{u"F_ID"_s, u"S"_s}, {u"F_PRICE"_s, money("10")}}});
    lines({{{u"F_GOODSID"_s, u"GIFT"_s}, {u"F_AMOUNT"_s, money("1")}},
           {{u"F_GOODSID"_s, u"LEAST"_s}, {u"F_PRICE"_s, money("60")},
            {u"F_AMOUNT"_s, money("3")}, {u"F_STARTDATETIME"_s, moment("13:00:00")}}});
    priceAll();
    priceAll();
    EXPECT_EQ(box.lastText(), u"项目未找到[LEAST]"_s);
    EXPECT_EQ(rowsOf(u"LEAST"_s), QStringList{u"R1:3:0"_s});
}

// The receive opens at 13:00 and the timeout is 60 minutes. The first pricing comes before the
// limit has been passed and adds nothing; one second past 14:00 the fee of 25 appears, and a
// further run does not add a second row.
TEST_F(CashCalcFeesTest, OvertimeIsAddedOnceStrictlyAfterTheTimeout)
{
    gShopWorkerQueueParameter.IsHandBrandOverTime = true;
    gShopWorkerQueueParameter.HandBrandOverTimeGoodsID = u"OT"_s;
    gShopWorkerQueueParameter.HandBrandOverTimeOut = 60;
    goods({{{u"F_ID"_s, u"OT"_s}, {u"F_PRICE"_s, money("25")}}});
    lines({});
    priceAll();
    EXPECT_EQ(rowsOf(u"OT"_s), QStringList());
    Clock::setFixed(at("14:00:01"));
    priceAll();
    priceAll();
    EXPECT_EQ(rowsOf(u"OT"_s), QStringList{u"R1:1:25"_s});
    // Unlike the make-up rows, the overtime row has a fixed id and not one from the server.
    EXPECT_EQ(rowIDOf(u"OT"_s), u"-10000"_s);
    // A receive whose tag has no shown number gets no fee.
    receives({{u"R1"_s, QString()}});
    // The fee charged above is cleared from the bill first, so an empty result means that none was
    // added. The clock still stands past the timeout, which leaves the missing tag as the reason.
    lines({});
    priceAll();
    EXPECT_EQ(rowsOf(u"OT"_s), QStringList());
}

// Sets the 02 o'clock time point for the overnight fee, charged with item NIGHT. Tests that need
// another time point change the interval afterwards.
void overnight()
{
    gShopWorkerQueueParameter.OverNightGoodsID = u"NIGHT"_s;
    gShopWorkerQueueParameter.OverNighTimeInterval = u"02"_s;
    gShopWorkerQueueParameter.OverNighTimeOut = 2;
}

QStringList periods(TClientDataSet& aAmounts)
{
    QStringList out;
    TClientDataSet walk;
    walk.CloneCursor(&aAmounts, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out << walk.FieldByName(u"F_TIMEPOINT"_s)->AsString() + u' ' +
                   walk.FieldByName(u"F_TIMEQUANTUM"_s)->AsString();
    // Sorting makes the result independent of the order in which pricing stored the periods.
    // Cancelled periods are included, since F_CANCEL is not looked at.
    out.sort();
    return out;
}

TEST_F(CashCalcFeesTest, OvernightFeeCountsTheTimePointsTheStayCrossed)
{
    overnight();
    goods({{{u"F_ID"_s, u"NIGHT"_s}, {u"F_PRICE"_s, money("100")}}});
    struct Case
    {
        const char* now;
        int day;
        QStringList rows;
        QStringList periods;
    };
    // The stay begins at 22:00 on the 16th. At 23:30 the row is left as it was, and at 01:00 it is
    // removed because 02:00 has not been reached. At 07:00 on the 17th one time point has been
    // crossed, giving 1 x 100, and a day later two, giving 2 x 100. The first period runs from the
    // opening to the first time point, and the next starts where that one ended.
    const std::vector<Case> cases = {
        {"23:30:00", 16, {u"R1:5:500"_s}, {}},
        {"01:00:00", 17, {}, {}},
        {"07:00:00", 17, {u"R1:1:100"_s}, {u"02 2026-12-16 22:00:00 -> 2026-12-17 02:00:00"_s}},
        {"07:00:00",
         18,
         {u"R1:2:200"_s},
         {u"02 2026-12-16 22:00:00 -> 2026-12-17 02:00:00"_s,
          u"02 2026-12-17 02:00:00 -> 2026-12-18 02:00:00"_s}},
    };
    for (const Case& c : cases) {
        openedAt(moment("22:00:00"));
        // Periods left by the previous case would otherwise mix with those of this one.
        fillRows(cds().cdsOverNightAmount, {});
        // The bill starts with a deliberately wrong row of 5 units and 500, so a right count shows
        // that pricing corrects or removes an existing row and does more than add new ones.
        lines({{{u"F_GOODSID"_s, u"NIGHT"_s}, {u"F_PRICE"_s, money("100")},
                {u"F_AMOUNT"_s, money("5")}, {u"F_GATHERINGSUM"_s, money("500")}}});
        Clock::setFixed(at(c.now, c.day));
        priceAll();
        const QStringList once = snapshot();
        priceAll();
        EXPECT_TRUE(snapshot() == once) << c.now << c.day << diff(once, snapshot());
        EXPECT_EQ(rowsOf(u"NIGHT"_s), c.rows) << c.now << c.day;
        EXPECT_EQ(periods(*cds().cdsOverNightAmount), c.periods) << c.now << c.day;
    }
    // Opened exactly at a time point: that point counts.
    openedAt(moment("02:00:00", 17));
    lines({});
    fillRows(cds().cdsOverNightAmount, {});
    Clock::setFixed(at("07:00:00", 17));
    priceAll();
    EXPECT_EQ(rowsOf(u"NIGHT"_s), QStringList{u"R1:1:100"_s});
    EXPECT_TRUE(rowIDOf(u"NIGHT"_s).startsWith(u"001-"_s));
}

// Between 22:00 on the 16th and 07:00 on the 18th two time points are crossed. Cancelling one
// period must leave 2 - 1 = 1 unit to pay on every later run, while both period rows remain stored
// as the record of the cancellation.
TEST_F(CashCalcFeesTest, CancelledPeriodsStayCancelledUntilTheTimePointChanges)
{
    overnight();
    goods({{{u"F_ID"_s, u"NIGHT"_s}, {u"F_PRICE"_s, money("100")}}});
    openedAt(moment("22:00:00"));
    lines({});
    Clock::setFixed(at("07:00:00", 18));
    priceAll();
    TClientDataSet& amounts = *cds().cdsOverNightAmount;
    // This edits the live data set and not a clone, so the next pricing sees the cancelled flag.
    amounts.First();
    amounts.Edit();
    amounts.FieldByName(u"F_CANCEL"_s)->SetAsInteger(1);
    amounts.Post();
    for (int run = 0; run < 2; ++run) {
        priceAll();
        EXPECT_EQ(rowsOf(u"NIGHT"_s), QStringList{u"R1:1:100"_s}) << run;
        EXPECT_EQ(amounts.RecordCount(), 2) << run;
    }
    // Another time point drops the old period rows, cancellations included.
    gShopWorkerQueueParameter.OverNighTimeInterval = u"03"_s;
    priceAll();
    EXPECT_EQ(rowsOf(u"NIGHT"_s), QStringList{u"R1:2:200"_s});
    EXPECT_EQ(periods(amounts),
              (QStringList{u"03 2026-12-16 22:00:00 -> 2026-12-17 03:00:00"_s,
                           u"03 2026-12-17 03:00:00 -> 2026-12-18 03:00:00"_s}));
    // Without the item among the goods the row keeps its money; the periods still follow.
    goods({});
    gShopWorkerQueueParameter.OverNighTimeInterval = u"02"_s;
    priceAll();
    EXPECT_EQ(rowsOf(u"NIGHT"_s), QStringList{u"R1:2:200"_s});
    EXPECT_EQ(periods(amounts).size(), 2);
    EXPECT_TRUE(periods(amounts).first().startsWith(u"02 "_s));
}

// Chooses when the bath item BATH is charged. Mode 1 looks at the small-item flag of the goods
// taken, mode 3 at the sub-categories 01 and 02 listed here, and mode 2 charges regardless of the
// goods.
void bathFee(int aMode)
{
    gShopWorkerQueueParameter.OnlySmallGoodsIsPaid = aMode;
    gShopWorkerQueueParameter.OnlySmallGoodsPaidGoodsID = u"BATH"_s;
    gShopWorkerQueueParameter.OnlySmallGoodsIsPaidGoodsType1IDs = u"01,02"_s;
}

TEST_F(CashCalcFeesTest, BathFeeFollowsWhetherOnlySmallItemsWereTaken)
{
    bathFee(1);
    // SMALL satisfies both tests, by its flag and by sub-category 01. BIG satisfies neither, so
    // one such row is enough to lift the fee in modes 1 and 3.
    goods({{{u"F_ID"_s, u"SMALL"_s}, {u"F_PRICE"_s, money("5")}, {u"F_ISSMALL"_s, 1},
            {u"F_GOODSTYPE1ID"_s, u"01"_s}},
           {{u"F_ID"_s, u"BIG"_s}, {u"F_PRICE"_s, money("88")}, {u"F_ISSMALL"_s, 0},
            {u"F_GOODSTYPE1ID"_s, u"09"_s}},
           {{u"F_ID"_s, u"BATH"_s}, {u"F_PRICE"_s, money("30")}}});
    lines({});
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList{u"R1:1:30"_s}) << "an empty receive is charged";
    lines({{{u"F_GOODSID"_s, u"SMALL"_s}, {u"F_PRICE"_s, money("5")}}});
    priceAll();
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList{u"R1:1:30"_s});
    // The row is appended to the bill as it stands instead of calling lines(), which would refill
    // the bill and drop the BATH row. That row has to be there for the next pricing to remove.
    consume().Append();
    consume().FieldByName(u"F_ID"_s)->SetAsString(u"9"_s);
    consume().FieldByName(u"F_RECEIVEID"_s)->SetAsString(u"R1"_s);
    consume().FieldByName(u"F_GOODSID"_s)->SetAsString(u"BIG"_s);
    consume().FieldByName(u"F_USERID"_s)->SetAsString(u"admin"_s);
    consume().FieldByName(u"F_PRICE"_s)->SetAsCurrency(cash("88"));
    consume().Post();
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList());
    // to() makes row 9 the current row and Delete() removes the current row. The assertion stops
    // the test before another row could be deleted by mistake.
    ASSERT_TRUE(to(u"9"_s));
    consume().Delete();
    // With the large item gone only SMALL remains, so the fee comes back.
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList{u"R1:1:30"_s});

    // Mode 3 asks for the listed sub-categories instead; mode 2 always charges.
    bathFee(3);
    // BIG has sub-category 09, which is not in the list, so the BATH row put on the bill here must
    // go.
    lines({{{u"F_GOODSID"_s, u"BIG"_s}, {u"F_PRICE"_s, money("88")}},
           {{u"F_GOODSID"_s, u"BATH"_s}, {u"F_PRICE"_s, money("30")}}});
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList());
    // The same bill still holds BIG, yet this mode charges 30, and only once over two runs.
    bathFee(2);
    priceAll();
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList{u"R1:1:30"_s});

    // A continued receive is neither charged nor cleared.
    bathFee(1);
    gShopWorkerQueueParameter.IsContinuousAndCancelPaidGoods = true;
    receives({{u"R1"_s, u"H1"_s}}, {{u"F_ContinuousId"_s, u"R0"_s}});
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList{u"R1:1:30"_s});
    lines({});
    priceAll();
    EXPECT_EQ(rowsOf(u"BATH"_s), QStringList());
}

TEST_F(CashCalcFeesTest, RoomMinimumMakesUpTheDifferenceAndGoesWhenReached)
{
    gShopWorkerQueueParameter.RoomIsLeast = true;
    gShopWorkerQueueParameter.RoomLeastGoodsID = u"RL"_s;
    // The room's own flag and amount apply as well as the shop switch; the receives of this
    // fixture are in room 0101.
    fillRows(cds().cdsRoom, {{{u"F_ID"_s, u"0101"_s}, {u"F_ISLEAST"_s, 1},
                              {u"F_LEAST"_s, money("100")}}});
    goods({{{u"F_ID"_s, u"S"_s}, {u"F_PRICE"_s, money("10")}},
           {{u"F_ID"_s, u"RL"_s}, {u"F_PRICE"_s, money("0")}}});
    // The fee is the minimum of 100 less the spending: 99 leaves 1 and 40.5 leaves 59.5. At
    // exactly 100 the row is deleted, unlike the hand tag make-up, which stays at 0 when its
    // minimum is just met.
    for (const auto& [spent, want] : std::vector<std::pair<const char*, QStringList>>{
             {"100", {}}, {"99", {u"R1:1:1"_s}}, {"40.5", {u"R1:1:59.5"_s}}}) {
        // Every case begins with a wrong fee row of 77. If it counted as spending, 40.5 + 77 would
        // pass the minimum and no fee would be left.
        lines({{{u"F_GOODSID"_s, u"S"_s}, {u"F_PRICE"_s, money(spent)}},
               {{u"F_GOODSID"_s, u"RL"_s}, {u"F_PRICE"_s, money("77")},
                {u"F_GATHERINGSUM"_s, money("77")}}});
        for (int run = 0; run < 3; ++run) {
            priceAll();
            EXPECT_EQ(rowsOf(u"RL"_s), want) << spent << " run " << run;
        }
    }
    // With the item id cleared, pricing reports the missing parameter and has no item to charge.
    gShopWorkerQueueParameter.RoomLeastGoodsID.clear();
    priceAll();
    EXPECT_EQ(box.lastText(), u"最低房费对应的项目编号不存在,请通知管理员!"_s);
}

// Bills of generated rows with every fee switched on, priced twice at the same clock: the
// second run changes nothing.
TEST_F(CashCalcFeesTest, PricingWithEveryFeeIsIdempotentOverGeneratedBills)
{
    TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    shop.RoomIsLeast = true;
    shop.RoomLeastGoodsID = u"RL"_s;
    shop.IsHandBrandOverTime = true;
    shop.HandBrandOverTimeGoodsID = u"OT"_s;
    shop.HandBrandOverTimeOut = 30;
    shop.HandBrandLeastGoodsID = u"LEAST"_s;
    shop.ChildrenHandBrandType = u"KID"_s;
    shop.ChildrenHandBrandLestGoodsID = u"KLEAST"_s;
    shop.HandBrandIsLeastNoAutoCalTicketGoodsID = u"GIFT"_s;
    shop.OverNightGoodsID = u"NIGHT"_s;
    shop.OverNighTimeInterval = u"02"_s;
    shop.OverNighTimeOut = 2;
    shop.OnlySmallGoodsPaidGoodsID = u"BATH"_s;
    shop.OnlySmallGoodsIsPaidGoodsType1IDs = u"01"_s;
    shop.IsUseGoodsPacket = true;
    fillRows(cds().cdsRoom, {{{u"F_ID"_s, u"0101"_s}, {u"F_ISLEAST"_s, 1},
                              {u"F_LEAST"_s, money("300")}}});
    fillRows(cds().cdsVGoodsPacket,
             {{{u"F_ID"_s, u"1"_s}, {u"F_PACKETID"_s, u"P1"_s}, {u"F_GOODSID"_s, u"A"_s},
               {u"F_PREFERENTIAL"_s, money("5")}, {u"F_TOTALPREFERENTIAL"_s, money("8")}},
              {{u"F_ID"_s, u"2"_s}, {u"F_PACKETID"_s, u"P1"_s}, {u"F_GOODSID"_s, u"B"_s},
               {u"F_PREFERENTIAL"_s, money("3")}, {u"F_TOTALPREFERENTIAL"_s, money("8")}}});
    // Both admission items, for adults and for children, get the same time tariff: 1 unit for the
    // first 30 minutes and 1 for each further 15.
    const auto timed = [](const char* id) {
        return RowValues{{u"F_ID"_s, QString::fromLatin1(id)}, {u"F_PRICE"_s, money("60")},
                         {u"F_TIMINGTYPE"_s, 2}, {u"F_STARTTIMES"_s, money("30")},
                         {u"F_STARTTIMESPRICE"_s, money("1")}, {u"F_TIMES"_s, money("15")},
                         {u"F_TIMESPRICE"_s, money("1")}};
    };
    goods({{{u"F_ID"_s, u"A"_s}, {u"F_PRICE"_s, money("50")}, {u"F_ISSMALL"_s, 1},
            {u"F_GOODSTYPE1ID"_s, u"01"_s}},
           {{u"F_ID"_s, u"B"_s}, {u"F_PRICE"_s, money("40")}, {u"F_ISSMALL"_s, 0}},
           {{u"F_ID"_s, u"C"_s}, {u"F_PRICE"_s, money("33.3333")}, {u"F_VIPPRICE"_s, money("30")}},
           {{u"F_ID"_s, u"GIFT"_s}, {u"F_PRICE"_s, money("0")}},
           {{u"F_ID"_s, u"RL"_s}, {u"F_PRICE"_s, money("0")}},
           {{u"F_ID"_s, u"OT"_s}, {u"F_PRICE"_s, money("25")}},
           {{u"F_ID"_s, u"BATH"_s}, {u"F_PRICE"_s, money("30")}},
           {{u"F_ID"_s, u"NIGHT"_s}, {u"F_PRICE"_s, money("100")}}, timed("LEAST"),
           timed("KLEAST")});
    // The fixed seed gives the same 40 bills on every run, so a failing bill number can be
    // reproduced. Adding, removing or moving a draw changes all bills after it.
    QRandomGenerator random(20261217);
    const QStringList items{u"A"_s, u"B"_s, u"C"_s, u"GIFT"_s};
    const QStringList tags{u"H1"_s, u"H2"_s, u"H0"_s, u"K1"_s, QString()};
    for (int bill = 0; bill < 40; ++bill) {
        // bounded(4) yields 0 to 3, so each of the two modes is tried with 0 as well as with its
        // three charging values.
        shop.HandBrandIsLeast = int(random.bounded(4));
        shop.OnlySmallGoodsIsPaid = int(random.bounded(4));
        shop.EnableDeleteFreeLeastGoods = random.bounded(2) == 0;
        shop.HandBrandExpensesCalType = int(random.bounded(2));
        // About half of the bills belong to a member. For the others the client set is closed, or
        // the member of an earlier bill would stay in force.
        if (random.bounded(2) == 0)
            member(u"A"_s, {{u"F_SERVEREBATE"_s, money("85")}}, {{u"F_ISVIPPRICEBYNOCASH"_s, 1}});
        else
            cds().cdsClient->Close();
        QList<std::pair<QString, QString>> bills;
        const int receiveCount = 1 + int(random.bounded(3));
        for (int r = 0; r < receiveCount; ++r)
            bills << std::pair{u"R%1"_s.arg(r + 1), tags[int(random.bounded(5))]};
        receives(bills);
        // The first receive opens up to 1799 minutes, almost 30 hours, before 14:00. Openings more
        // than 12 hours back lie before the 02:00 time point, so some stays can owe an overnight
        // fee.
        openedAt(OleVariant(TDateTime::fromDateTime(
            at("14:00:00").addSecs(-60 * int(random.bounded(60 * 30))))));
        QList<RowValues> rows;
        // The count runs from 0 to 6, so bills without any rows can occur too.
        const int count = int(random.bounded(7));
        for (int i = 0; i < count; ++i) {
            RowValues row{{u"F_GOODSID"_s, items[int(random.bounded(4))]},
                          {u"F_RECEIVEID"_s, bills[int(random.bounded(receiveCount))].first},
                          {u"F_PRICE"_s, money("50")},
                          {u"F_AMOUNT"_s, OleVariant(Currency(1 + int(random.bounded(2))))}};
            // About one row in six is marked as moved in from another receive, which pricing
            // treats differently for admission rows.
            if (random.bounded(6) == 0)
                row += {{u"F_TURNREMARK"_s, u"原接待单R7"_s}};
            rows << row;
        }
        lines(rows);
        // Amounts and periods of the previous bill are dropped, so every bill is priced from a
        // clean start.
        fillRows(cds().cdsBathAmount, {});
        fillRows(cds().cdsOverNightAmount, {});
        priceAll();
        const QStringList once = snapshot();
        priceAll();
        EXPECT_TRUE(snapshot() == once) << bill << diff(once, snapshot());
    }
}

// A shop with every charge switched on and a generated bill of 200 lines over three
// receives: member and card-type prices, a promotion, timed goods of both kinds, gifts,
// returns, goods packets, money tickets on every tenth line, a discount ticket, the room fee
// and every make-up fee. Priced as the windows do, each case comes to the totals recorded
// from the engine as it was before pricing moved to plain rows (a fingerprint covers every
// field of every row and ticket); priced again, nothing changes.
struct TReferenceCase
{
    const char* name;
    bool member;
    // Goes into HandBrandIsLeast: 1 makes up the money, 2 is a fixed admission and 3 counts by
    // time.
    int leastMode;
    bool packets;
    // Adds a ticket that names no row of the bill, next to the discount ticket that is tied to row
    // 7.
    bool billDiscount;
    // Fixes the generated bill. The figures below are valid for this seed only.
    quint32 seed;
    // Rows; sums of F_RECEIVABLESUM, F_GATHERINGSUM, F_TICKETMONEY, F_OLDSUM, F_COST; the
    // fingerprint.
    int rows;
    // The sums are kept as text in the form Currency prints, so the comparison is exact to the
    // last decimal.
    const char* receivable;
    const char* gathering;
    const char* ticketMoney;
    const char* oldSum;
    const char* cost;
    const char* fingerprint;
};

// For each case shop() sets parameters, prices and receives, bill() fills rows and tickets,
// price() runs the engine and figures() condenses the result. The cases of one test share a
// fixture object, so shop() and bill() have to set again everything that a case can change.
class CashCalcReferenceBillTest : public CashCalcFeesTest
{
public:
    void shop(const TReferenceCase& c)
    {
        TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
        gSystemParameter.IsRoomCost = true;
        gSystemParameter.IsUserGoodsTime = true;
        shop.RoomIsLeast = true;
        shop.RoomLeastGoodsID = u"RL"_s;
        shop.IsHandBrandOverTime = true;
        shop.HandBrandOverTimeGoodsID = u"OT"_s;
        shop.HandBrandOverTimeOut = 60;
        shop.HandBrandIsLeast = c.leastMode;
        shop.HandBrandLeastGoodsID = u"LEAST"_s;
        shop.OnlySmallGoodsIsPaid = 1;
        shop.OnlySmallGoodsPaidGoodsID = u"BATH"_s;
        shop.OverNightGoodsID = u"NIGHT"_s;
        shop.OverNighTimeInterval = u"02"_s;
        shop.OverNighTimeOut = 1;
        shop.IsUseGoodsPacket = c.packets;
        fillRows(modules.Base().cdsT_TICKETTYPE,
                 {{{u"F_ID"_s, u"M"_s}, {u"F_FACTORTYPE"_s, 0}},
                  {{u"F_ID"_s, u"MR"_s}, {u"F_FACTORTYPE"_s, 0}, {u"F_ISMONEYCANREBATE"_s, 1}},
                  {{u"F_ID"_s, u"D1"_s}, {u"F_FACTORTYPE"_s, 1}},
                  {{u"F_ID"_s, u"D2"_s}, {u"F_FACTORTYPE"_s, 2}}});
        QList<RowValues> items;
        // The remainders of i spread the item properties so that they overlap in many
        // combinations: G3 and every seventh item after it allow no rebate, every third has its
        // cost as a percentage, and every fourth is small.
        for (int i = 0; i < 40; ++i) {
            // The price steps by 3333 raw units, with four decimals held in the raw value: G0
            // costs 50 and G1 50.3333. Discounts on such prices bring rounding into play.
            RowValues g{{u"F_ID"_s, u"G%1"_s.arg(i)},
                        {u"F_PRICE"_s, OleVariant(Currency::fromRaw(500000 + 3333 * i))},
                        {u"F_VIPPRICE"_s, OleVariant(Currency(40 + i))},
                        {u"F_CANREBATE"_s, i % 7 == 3 ? 0 : 1},
                        {u"F_COSTTYPE"_s, i % 3 ? u"元"_s : u"%"_s},
                        {u"F_COST"_s, OleVariant(Currency(5 + i % 4))},
                        {u"F_ISSMALL"_s, i % 4 == 0 ? 1 : 0},
                        {u"F_GOODSTYPENAME"_s, i % 2 ? u"服务项目"_s : u"产品"_s}};
            // Every fifth item is timed, and the two timing types alternate: G0 has type 1, G5
            // type 2, G10 type 1 again.
            if (i % 5 == 0)
                g += {{u"F_TIMINGTYPE"_s, 1 + (i / 5) % 2},
                      {u"F_STARTTIMES"_s, money("30")},
                      {u"F_STARTTIMESPRICE"_s, money("50")},
                      {u"F_TIMES"_s, money("15")},
                      {u"F_TIMESPRICE"_s, money("20")}};
            items << g;
        }
        items << RowValues{
            {u"F_ID"_s, u"ROOM"_s}, {u"F_PRICE"_s, money("80")}, {u"F_STARTTIMES"_s, money("60")}};
        for (const QString& fee : {u"RL"_s, u"OT"_s, u"LEAST"_s, u"BATH"_s, u"NIGHT"_s})
            items << RowValues{{u"F_ID"_s, fee}, {u"F_PRICE"_s, money("20")}};
        goods(items);
        QList<RowValues> prices;
        // Card type A has its own prices for G0, G3 and so on up to G21, from 30 to 37. The row
        // added after the loop gives G1 a price limited to the time from 12:00 to 15:00.
        for (int i = 0; i < 8; ++i)
            prices << RowValues{{u"F_GOODSID"_s, u"G%1"_s.arg(i * 3)},
                                {u"F_CARDTYPEID"_s, u"A"_s},
                                {u"F_VIPPRICE"_s, OleVariant(Currency(30 + i))}};
        prices << RowValues{{u"F_GOODSID"_s, u"G1"_s},
                            {u"F_CARDTYPEID"_s, u"A"_s},
                            {u"F_STARTTIME"_s, timeOfDay("12:00:00")},
                            {u"F_ENDTIME"_s, timeOfDay("15:00:00")},
                            {u"F_VIPPRICE"_s, money("25.5")}};
        fillRows(cds().cdsVClientPrice, prices);
        // Both branches set the client state, because a guest case can follow a member case and
        // must not inherit the card.
        if (c.member)
            member(u"A"_s, {{u"F_SERVEREBATE"_s, money("85")}, {u"F_GOODSREBATE"_s, money("90")}},
                   {{u"F_ISVIPPRICEBYNOCASH"_s, 1}});
        else
            cds().cdsClient->Close();
        RowValues promotion{{u"F_ID"_s, u"P1"_s},
                            {u"F_REBATEMODE"_s, 3},
                            {u"F_SERVEREBATE"_s, money("95")},
                            {u"F_ISUSESERVEREBATE"_s, 1}};
        // The promotion is enabled for all seven weekdays, so the result does not hang on which
        // day the clock shows.
        for (const char16_t* day :
             {u"F_ISMONDAYTOUSE", u"F_ISTUESDAYTOUSE", u"F_ISWEDNESDAYTOUSE", u"F_ISTHURSDAYTOUSE",
              u"F_ISFRIDAYTOUSE", u"F_ISSATURDAYTOUSE", u"F_ISSUNDAYTOUSE"})
            promotion += {{QString::fromUtf16(day), 1}};
        fillRows(cds().cdsVPromotion, {promotion});
        TCashBaseBehavior::SetPromotionCds(&valid);
        fillRows(cds().cdsRoom, {{{u"F_ID"_s, u"0101"_s},
                                  {u"F_ROOMTYPEID"_s, u"T1"_s},
                                  {u"F_ISCHARGE"_s, 1},
                                  {u"F_ISLEAST"_s, 1},
                                  {u"F_LEAST"_s, money("100000")}}});
        // The band from 0 to 100000 minutes covers the whole stay, so the room charge uses item
        // ROOM however long it has lasted.
        fillRows(cds().cdsRoomCostType, {{{u"F_ROOMTYPEID"_s, u"T1"_s},
                                          {u"F_GOODSID"_s, u"ROOM"_s},
                                          {u"F_STARTMINUTE"_s, 0},
                                          {u"F_ENDMINUTE"_s, 100000}}});
        QList<RowValues> packet;
        // The packet consists of G1, G12 and G23 with 2 off each. The total of 3 x 2 = 6 is
        // repeated on every row and has to change along with the single amounts.
        for (int i = 0; i < 3; ++i)
            packet << RowValues{{u"F_ID"_s, QString::number(i)},
                                {u"F_PACKETID"_s, u"PK1"_s},
                                {u"F_GOODSID"_s, u"G%1"_s.arg(i * 11 + 1)},
                                {u"F_PREFERENTIAL"_s, money("2")},
                                {u"F_TOTALPREFERENTIAL"_s, money("6")}};
        fillRows(cds().cdsVGoodsPacket, packet);
        receives({{u"R1"_s, u"H1"_s}, {u"R2"_s, u"H2"_s}, {u"R3"_s, u"K1"_s}});
        // Must follow receives(), which sets all three to 13:00. Only R1 moves to 11:30, so the
        // receives differ in length of stay.
        openedAt(moment("11:30:00"));
    }

    // The recorded figures depend on every draw made here. Draws inside a braced list run from
    // left to right, so reordering fields that draw a number changes the bill just as an added
    // draw does.
    void bill(const TReferenceCase& c)
    {
        QRandomGenerator random(c.seed);
        QList<RowValues> rows;
        QList<RowValues> tickets;
        for (int i = 0; i < 200; ++i) {
            // The ids 1 to 200 match the numbers that lines() gives the rows by position. Tickets
            // and returns refer to rows through them.
            const QString id = QString::number(i + 1);
            RowValues row{{u"F_GOODSID"_s, u"G%1"_s.arg(random.bounded(40))},
                          {u"F_RECEIVEID"_s, u"R%1"_s.arg(1 + random.bounded(3))},
                          {u"F_PRICE"_s, OleVariant(Currency(10 + int(random.bounded(90))))},
                          {u"F_AMOUNT"_s, OleVariant(Currency(1 + int(random.bounded(3))))},
                          {u"F_STARTDATETIME"_s,
                           OleVariant(TDateTime::fromDateTime(
                               at("14:00:00").addSecs(-60 * int(random.bounded(150)))))}};
            if (random.bounded(12) == 0)
                row += {{u"F_ISPRESENT"_s, 1}};
            // The return points to an id from 1 up to this row's own, so it never names a row that
            // comes later in the bill.
            if (random.bounded(15) == 0)
                row += {{u"F_BACKCONSUMEID"_s, QString::number(1 + random.bounded(i + 1))}};
            // Start times lie between 11:31 and 14:00, so this fixed end can also fall before the
            // start of its row.
            if (random.bounded(9) == 0)
                row += {{u"F_ENDDATETIME"_s, moment("13:45:00")}};
            rows << row;
            // Rows 1, 11, 21 up to 191 each get a money ticket of 20, of type MR and M in turn.
            // That makes 20 tickets with a face value of 400 in all.
            if (i % 10 == 0)
                tickets << RowValues{{u"F_ID"_s, QString(u"T"_s + id)},
                                     {u"F_TYPE"_s, i % 20 == 0 ? u"MR"_s : u"M"_s},
                                     {u"F_STATE"_s, 1},
                                     {u"F_OLDMONEY"_s, money("20")},
                                     {u"F_MONEY"_s, money("20")},
                                     {u"F_ConsumeID"_s, id}};
        }
        // Row 7 has no money ticket, so the discount ticket is the only one tied to that row.
        tickets << RowValues{{u"F_ID"_s, u"D"_s},
                             {u"F_TYPE"_s, u"D2"_s},
                             {u"F_STATE"_s, 1},
                             {u"F_MONEY"_s, money("88")},
                             {u"F_ConsumeID"_s, u"7"_s}};
        if (c.billDiscount)
            tickets << RowValues{{u"F_ID"_s, u"B"_s},
                                 {u"F_TYPE"_s, u"D1"_s},
                                 {u"F_STATE"_s, 1},
                                 {u"F_MONEY"_s, money("92")}};
        lines(rows);
        useTickets(tickets);
        fillRows(cds().cdsBathAmount, {});
        fillRows(cds().cdsOverNightAmount, {});
    }

    // The recorded figures are those after these three calls in this order. The engine is reached
    // through static functions and finds the bill through shared data sets, so no arguments carry
    // it.
    static void price()
    {
        TCashCalcBehavior::CalcRoomCharge(QString());
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    }

    // The sums and the fingerprint of the bill as a table row.
    QString figures()
    {
        Currency receivable, gathering, ticketMoney, oldSum, cost;
        QStringList rows;
        TClientDataSet walk;
        walk.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            receivable += walk.FieldByName(u"F_RECEIVABLESUM"_s)->AsCurrency();
            gathering += walk.FieldByName(u"F_GATHERINGSUM"_s)->AsCurrency();
            ticketMoney += walk.FieldByName(u"F_TICKETMONEY"_s)->AsCurrency();
            oldSum += walk.FieldByName(u"F_OLDSUM"_s)->AsCurrency();
            cost += walk.FieldByName(u"F_COST"_s)->AsCurrency();
            // Beyond the five sums every stored field goes into the fingerprint, along with the
            // tickets, bath amounts and overnight periods below. A change that cancels out in the
            // totals is still noticed.
            rows << fieldsOf(walk);
        }
        TClientDataSet tickets;
        tickets.CloneCursor(cds().cdsTicketEdit, true);
        for (tickets.First(); !tickets.Eof(); tickets.Next())
            rows << fieldsOf(tickets);
        for (TClientDataSet* ds : {cds().cdsBathAmount, cds().cdsOverNightAmount}) {
            TClientDataSet amounts;
            amounts.CloneCursor(ds, true);
            for (amounts.First(); !amounts.Eof(); amounts.Next())
                rows << fieldsOf(amounts);
        }
        // Row ids and row order are the engine's own business; the values are not.
        rows.sort();
        // The first 16 hex digits of the hash tell that some value differs, but not which one. The
        // sums printed beside it help to narrow that down.
        const QByteArray print =
            QCryptographicHash::hash(rows.join(u'\n').toUtf8(), QCryptographicHash::Sha1)
                .toHex()
                .left(16);
        // The first arg() call fills %1 with the row count, and the second fills the six remaining
        // places in one pass. The layout equals the figures part of a kCases entry, so the actual
        // values in a failure message read like a table row.
        return u"%1, \"%2\", \"%3\", \"%4\", \"%5\", \"%6\", \"%7\""_s.arg(consume().RecordCount())
            .arg(receivable.toString(), gathering.toString(), ticketMoney.toString(),
                 oldSum.toString(), cost.toString(), QString::fromLatin1(print));
    }
    // F_ID and F_CONSUMEID are left out because ids handed out for new rows are not part of the
    // result. Names are written with the values, so adding or renaming a stored field changes the
    // fingerprint even if all prices stay the same.
    static QString fieldsOf(const TClientDataSet& aRow)
    {
        QStringList values;
        for (int i = 0; i < aRow.FieldCount(); ++i) {
            const TField* f = aRow.Field(i);
            if (f->FieldKind() == fkData && f->FieldName() != u"F_ID"_s &&
                f->FieldName() != u"F_CONSUMEID"_s)
                values << f->FieldName() + u'=' + f->AsString();
        }
        return values.join(u' ');
    }

    // TCashBaseBehavior receives a pointer to this set in shop(). It is a member and not a local
    // there because it must still exist when price() runs.
    TClientDataSet valid;
};

TEST_F(CashCalcReferenceBillTest, ARandom200LineBillPricesAsBeforeAndAgainChangesNothing)
{
    // The row count shows how many rows pricing added to the 200 lines: 205 means 5 more and 207
    // means 7 more.
    static const TReferenceCase kCases[] = {
        {"guest", false, 1, true, false, 176001, 205, "105086", "100397", "378", "105086",
         "1123.97", "4da24fb0eed4b974"},
        {"member", true, 1, true, false, 176002, 205, "121453.5567", "100390.75", "374.6",
         "121453.5567", "1129.34", "ef9deef463aae6df"},
        {"memberByTime", true, 3, false, true, 176003, 207, "115500", "105106", "0", "115560",
         "1081.02", "cab73877bfd85d39"},
        {"guestFixedAdmission", false, 2, false, false, 176004, 207, "161171", "152061.46", "320",
         "161171", "1159.77", "4214d78efb27662f"},
    };
    for (const TReferenceCase& c : kCases) {
        shop(c);
        bill(c);
        price();
        // The expected values take the same form as figures(), in the same order, so one string
        // comparison checks all seven at once.
        const QString want =
            u"%1, \"%2\", \"%3\", \"%4\", \"%5\", \"%6\", \"%7\""_s.arg(c.rows).arg(
                QString::fromLatin1(c.receivable), QString::fromLatin1(c.gathering),
                QString::fromLatin1(c.ticketMoney), QString::fromLatin1(c.oldSum),
                QString::fromLatin1(c.cost), QString::fromLatin1(c.fingerprint));
        EXPECT_EQ(figures().toStdString(), want.toStdString()) << c.name;
        const QStringList once = snapshot();
        // Prices the finished bill again with its fee rows, discounts and tickets already applied.
        // Each step has to start from the original values, since a rebate taken from an already
        // reduced sum would show up here.
        price();
        EXPECT_TRUE(snapshot() == once) << c.name << diff(once, snapshot());
    }
}

} // namespace
