/*
 * Drives the engine that adds, changes, deletes and returns the lines of a bill, together with the
 * technician rows, tickets and delete notes that hang on them. The fixtures build on one another:
 * lines first, then technicians and their rules, then rights and authorisation. A test fills the
 * datasets, puts the cursor on a line, calls the engine and reads the outcome by line id. New
 * records take negative temporary ids from two counters, one for lines and one for technician
 * rows, that run upwards from -10000.
 */
#include "CashCalcFixture.h"

#include "Kiv.CashBehavior.h"

#include "MessageBox.h"

using namespace Qt::StringLiterals;
using namespace calctest;

namespace {

class CashBehaviorLinesTest : public CashCalcFixture
{
protected:
    void SetUp() override
    {
        CashCalcFixture::SetUp();
        // The engine keeps a pointer to this member, so TearDown has to take it back before the
        // fixture is destroyed.
        TCashBehavior::SetConsumeWorkerAutoIDRef(&workerCounter);
        TCashBaseBehavior::SetConsumeWorkerCds(cds().cdsConsumeWorker);
        // Technician rows and lines both start empty, so whatever a test finds there comes from
        // its own steps.
        fillRows(cds().cdsConsumeWorker, {});
        lines({});
        onSale({sale(u"A"_s, "100"), sale(u"B"_s, "80"), sale(u"T"_s, "20", u"TEA"_s)});
        // The cashier's clock runs without the technician queue: new lines start at once.
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    }
    void TearDown() override
    {
        // Both the counter and the authorisation callback of a derived fixture refer to the
        // fixture object. They are cleared here so that no later test reaches a destroyed one.
        TCashBehavior::SetConsumeWorkerAutoIDRef(nullptr);
        TCashBehavior::SetTempAuthorization({});
        gPopedomValue.clear();
        CashCalcFixture::TearDown();
    }
    // The defaults keep other rules out of the sums: rebate allowed, no storage goods, cost 0. S
    // is an ordinary type; TEA matters only to tests that name it as a tea type.
    static RowValues sale(const QString& aID, const char* aPrice, const QString& aType1 = u"S"_s)
    {
        return {{u"F_ID"_s, aID},          {u"F_PRICE"_s, money(aPrice)},
                {u"F_CANREBATE"_s, 1},     {u"F_STATE"_s, u"正常"_s},
                {u"F_ISSTORAGE"_s, 0},     {u"F_GOODSTYPE1ID"_s, aType1},
                {u"F_COSTTYPE"_s, u"元"_s}, {u"F_COST"_s, money("0")}};
    }
    // The same rows fill the list of items on sale and the goods themselves, so the two cannot
    // disagree about a price or a type.
    void onSale(const QList<RowValues>& aRows)
    {
        fillRows(cds().cdsVGoodsIsSale, aRows);
        goods(aRows);
    }
    // Adds a line of a goods on sale; the result of the engine.
    bool add(const QString& aGoodsID)
    {
        bool show = false;
        // The third argument chooses between a new line (true) and changing the current line
        // (false). The show flag is dropped here; changeTo() is the helper that returns it.
        return TCashBehavior::AppendConsume(true, aGoodsID, true, show);
    }
    // The counter holds the next free id, so the last one used is one below: after the first line
    // it stands at -9999 and this gives -10000.
    QString lastID() const { return QString::number(counter - 1); }

    int workerCounter = -10000;
    RecordingMessageBox box;
};

TEST_F(CashBehaviorLinesTest, ALineTakesItsItemsPriceSumsAndTheBillsNextTemporaryID)
{
    ASSERT_TRUE(add(u"A"_s));
    EXPECT_EQ(text(u"-10000"_s, u"F_GOODSID"), u"A"_s);
    EXPECT_EQ(text(u"-10000"_s, u"F_RECEIVEID"), u"R1"_s);
    EXPECT_EQ(value(u"-10000"_s, u"F_PRICE"), cash("100"));
    EXPECT_EQ(value(u"-10000"_s, u"F_RECEIVABLESUM"), cash("100"));
    EXPECT_EQ(value(u"-10000"_s, u"F_GATHERINGSUM"), cash("100"));
    EXPECT_EQ(text(u"-10000"_s, u"F_USERID"), u"admin"_s);
    // Temporary ids count upwards, from -10000 to -9999.
    EXPECT_EQ(counter, -9999);
    EXPECT_TRUE(box.shown().isEmpty());
}

TEST_F(CashBehaviorLinesTest, AnItemNotOnSaleIsToldAndAddsNothing)
{
    // The result is true although nothing was added, so a caller cannot tell success from it; the
    // empty bill is the proof.
    EXPECT_TRUE(add(u"X"_s));
    EXPECT_EQ(box.lastText(), u"您添加的的项目不存在,请检查!"_s);
    EXPECT_TRUE(consume().IsEmpty());
}

TEST_F(CashBehaviorLinesTest, GatheringSumsAreRoundedByThePriceOddmentType)
{
    // The receivable sum is price times amount, before rebate and rounding: 100 * 2 = 200, while
    // 85 % of it, 170, is gathered. At 33.33 and 90 % the exact value is 29.997: mode 0 keeps it,
    // modes 1 and 4 give 29, modes 2 and 3 give 30.
    const struct
    {
        const char* price;
        const char* amount;
        const char* rebate;
        int mode;
        const char* receivable;
        const char* gathering;
    } cases[] = {
        {"100", "2", "85", 1, "200", "170"},     {"33.33", "1", "90", 0, "33.33", "29.997"},
        {"33.33", "1", "90", 1, "33.33", "29"},  {"33.33", "1", "90", 2, "33.33", "30"},
        {"33.33", "1", "90", 3, "33.33", "30"},  {"33.33", "1", "90", 4, "33.33", "29"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        onSale({sale(u"A"_s, c.price)});
        // The line starts with item B and is changed to A. Amount and rebate belong to the line
        // and survive the change, while the price comes from the new item.
        lines({{{u"F_GOODSID"_s, u"B"_s},
                {u"F_AMOUNT"_s, money(c.amount)},
                {u"F_REBATE"_s, money(c.rebate)}}});
        // Has to be set before the change, which is when the sums are computed.
        gSystemParameter.PriceOddmentType = c.mode;
        bool show = false;
        ASSERT_TRUE(TCashBehavior::AppendConsume(true, u"A"_s, false, show));
        EXPECT_EQ(value(u"1"_s, u"F_RECEIVABLESUM"), cash(c.receivable));
        EXPECT_EQ(value(u"1"_s, u"F_GATHERINGSUM"), cash(c.gathering));
    }
}

TEST_F(CashBehaviorLinesTest, TheCostIsAnAmountInYuanOrAPercentOfThePrice)
{
    // A cost of 30 is 30 yuan for one type and 30 % of the price 200, which is 60, for the other.
    for (const auto& [type, expected] : {std::pair{u"元"_s, "30"}, std::pair{u"%"_s, "60"}}) {
        RowValues item = sale(u"A"_s, "200");
        // sale() already holds both columns; the pairs appended here take precedence.
        item += {{u"F_COSTTYPE"_s, type}, {u"F_COST"_s, money("30")}};
        onSale({item});
        lines({});
        ASSERT_TRUE(add(u"A"_s));
        EXPECT_EQ(value(lastID(), u"F_COST"), cash(expected)) << type.toStdString();
    }
}

TEST_F(CashBehaviorLinesTest, ATimeCardLineCostsNothingAndKeepsTheCardPrice)
{
    // The card has 3 uses of item A left, bought at 100 each.
    fillRows(cds().cdsVMemberByTime, {{{u"F_GOODSID"_s, u"A"_s},
                                       {u"F_GOODSNAME"_s, u"足疗"_s},
                                       {u"F_MEMBERID"_s, u"M1"_s},
                                       {u"F_AMOUNT"_s, money("3")},
                                       {u"F_PRICE"_s, money("100")}}});
    // Time card lines already on the bill count against the card: with 2 of them the third use is
    // still free, with 3 there is none left for another.
    const struct
    {
        int onBill;
        bool added;
    } cases[] = {{2, true}, {3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onBill);
        QList<RowValues> rows;
        for (int i = 0; i < c.onBill; ++i)
            rows << RowValues{{u"F_GOODSID"_s, u"A"_s}, {u"F_ISTIME"_s, 1}};
        lines(rows);
        box.clear();
        bool show = false;
        // No goods id is passed: the item comes from the member's time card record.
        EXPECT_EQ(TCashBehavior::AppendConsume(false, QString(), true, show), c.added);
        EXPECT_EQ(consume().RecordCount(), c.onBill + (c.added ? 1 : 0));
        if (!c.added) {
            EXPECT_EQ(box.lastText(), u"项目[足疗]剩余次数不足"_s);
            // A refused line leaves nothing new to inspect.
            continue;
        }
        EXPECT_EQ(text(lastID(), u"F_ISTIME"), u"1"_s);
        EXPECT_EQ(text(lastID(), u"F_TIMEMEMBERID"), u"M1"_s);
        // The line itself is free, so price and sums are 0; what the use was worth survives in the
        // old price and old sum.
        EXPECT_EQ(value(lastID(), u"F_PRICE"), cash("0"));
        EXPECT_EQ(value(lastID(), u"F_OLDPRICE"), cash("100"));
        EXPECT_EQ(value(lastID(), u"F_OLDSUM"), cash("100"));
        EXPECT_EQ(value(lastID(), u"F_RECEIVABLESUM"), cash("0"));
        EXPECT_EQ(value(lastID(), u"F_GATHERINGSUM"), cash("0"));
    }
}

TEST_F(CashBehaviorLinesTest, AHandTagInUseTooLongAsksBeforeAnotherItem)
{
    gShopWorkerQueueParameter.IsHandBrandOverTimeAwoke = true;
    gShopWorkerQueueParameter.HandBrandOverTimeOut = 120;
    fillRows(cds().cdsHandBrand, {{{u"F_ID"_s, u"H1"_s}, {u"F_SHOWID"_s, u"008"_s}}});
    // The test's clock stands at 14:00 and the limit is 120 minutes. Opened at 12:00 the tag is
    // exactly at the limit and nothing is asked; a minute earlier it is over.
    const struct
    {
        const char* opened;
        bool asked;
    } cases[] = {{"12:00:00", false}, {"11:59:00", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opened);
        fillRows(cds().cdsReceive, {{{u"F_ID"_s, u"R1"_s},
                                     {u"F_HANDBRANDID"_s, u"H1"_s},
                                     {u"F_DATETIME"_s, moment(c.opened)}}});
        lines({});
        box.clear();
        // The answer is No, so an empty bill afterwards means that the question was asked and
        // obeyed. Without a question the answer has no effect and the line is added.
        box.answerNext(IDNO);
        // True in both cases, even when the cashier declines.
        EXPECT_TRUE(add(u"A"_s));
        EXPECT_EQ(consume().IsEmpty(), c.asked);
        if (c.asked)
            EXPECT_EQ(box.lastText(),
                      u"【手牌:008】使用时间已经超过2小时\r是否继续添加项目？"_s);
        else
            EXPECT_TRUE(box.shown().isEmpty());
    }
    // A bill not saved yet has just been opened.
    TClientDataSet& r = *cds().cdsReceive;
    // Appended rather than filled, because that is what makes the record count as not saved yet.
    r.Append();
    r.FieldByName(u"F_ID"_s)->SetAsString(u"R2"_s);
    r.FieldByName(u"F_HANDBRANDID"_s)->SetAsString(u"H2"_s);
    // Only three fields get a value, so the others must not be required when the record is posted.
    for (int i = 0; i < r.FieldCount(); ++i)
        r.Field(i)->SetRequired(false);
    // Six hours before the test's clock, far over the limit; only the unsaved state keeps the
    // question away.
    r.FieldByName(u"F_DATETIME"_s)->SetValue(moment("08:00:00"));
    r.Post();
    box.clear();
    EXPECT_TRUE(add(u"A"_s));
    EXPECT_TRUE(box.shown().isEmpty());
}

TEST_F(CashBehaviorLinesTest, StartTimesFollowTheQueueAndTheTeaTypes)
{
    // A comma-separated list of goods types; T belongs to TEA, A to none of them.
    gShopWorkerQueueParameter.DefaultTeaType = u"TEA,DRINK"_s;
    ASSERT_TRUE(add(u"A"_s));
    // Adding leaves the cursor on the new line, so its fields can be read directly. With the queue
    // in use an ordinary item has no start time yet.
    EXPECT_TRUE(consume().FieldByName(u"F_STARTDATETIME"_s)->IsNull());
    // Tea does not wait for a technician and starts at the current time even with the queue in
    // use.
    ASSERT_TRUE(add(u"T"_s));
    EXPECT_EQ(consume().FieldByName(u"F_STARTDATETIME"_s)->AsDateTime().toDateTime(),
              at("14:00:00"));
    gShopWorkerQueueParameter.IsUseWorkerQueue = false;
    ASSERT_TRUE(add(u"A"_s));
    EXPECT_FALSE(consume().FieldByName(u"F_STARTDATETIME"_s)->IsNull());
}

// Adds workers, headships and deduct rules. A row stores the worker's archive number (A12),
// whereas the text of a line shows the worker number and the headship name (12技师).
class CashBehaviorWorkersTest : public CashBehaviorLinesTest
{
protected:
    void SetUp() override
    {
        CashBehaviorLinesTest::SetUp();
        // The third worker's number equals the second one's archive number. A lookup of A13 in the
        // wrong column would therefore find A99 and show up in the results.
        fillRows(cds().cdsWorkerAllNatural, {{{u"F_ID"_s, u"12"_s}, {u"F_ARCHIVESID"_s, u"A12"_s}},
                                             {{u"F_ID"_s, u"13"_s}, {u"F_ARCHIVESID"_s, u"A13"_s}},
                                             {{u"F_ID"_s, u"A13"_s}, {u"F_ARCHIVESID"_s, u"A99"_s}},
                                             {{u"F_ID"_s, u"20"_s}, {u"F_ARCHIVESID"_s, u"A20"_s}}});
        fillRows(cds().cdsHeadShip, {{{u"F_ID"_s, u"X"_s}, {u"F_NAME"_s, u"技师"_s}},
                                     {{u"F_ID"_s, u"Y"_s}, {u"F_NAME"_s, u"助理"_s}},
                                     {{u"F_ID"_s, u"S"_s}, {u"F_NAME"_s, u"领班"_s}}});
    }
    // Carries three rates that differ from each other, normal 10 %, named 20 元 and added 30 元, so
    // a row's factor tells which one was chosen.
    static RowValues detail(int aAutoID, const QString& aGoods, const QString& aHeadShip,
                            const char* aDeduct = "10", const char* aFactor = "100")
    {
        return {{u"F_AUTOID"_s, aAutoID},        {u"F_GOODSID"_s, aGoods},
                {u"F_HEADSHIPID"_s, aHeadShip},  {u"F_MONEYFACTOR"_s, money(aFactor)},
                {u"F_DEDUCT"_s, money(aDeduct)}, {u"F_DEDUCTTYPE"_s, u"%"_s},
                {u"F_NAMEDEDUCT"_s, money("20")}, {u"F_NAMEDEDUCTTYPE"_s, u"元"_s},
                {u"F_ADDDEDUCT"_s, money("30")},  {u"F_ADDDEDUCTTYPE"_s, u"元"_s}};
    }
    TClientDataSet& rows() { return *cds().cdsConsumeWorker; }
    void append(const QString& aWorker, const QString& aHeadShip, bool aNamed = false,
                bool aAdded = false, const QString& aLine = u"1"_s, const QString& aGoods = u"A"_s)
    {
        TCashBehavior::AppendConsumeWorker(u"R1"_s, aGoods, aWorker, aHeadShip, aLine, QString(),
                                           QString(), consume(), rows(), aNamed, aAdded);
    }
    // Changes line 1 to aGoods; whether the technician dialog is to open.
    bool changeTo(const QString& aGoods)
    {
        to(u"1"_s);
        bool show = false;
        EXPECT_TRUE(TCashBehavior::AppendConsume(true, aGoods, false, show));
        return show;
    }
    // Gives each row as worker, rule and rate, for example A12:1:10%. It walks a cloned cursor, so
    // the position of the dataset under test does not move.
    QStringList rowsOf(const QString& aLine)
    {
        QStringList out;
        TClientDataSet walk;
        walk.CloneCursor(&rows(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (walk.FieldByName(u"F_CONSUMEID"_s)->AsString() == aLine)
                out << walk.FieldByName(u"F_WORKERID"_s)->AsString() + u':' +
                           walk.FieldByName(u"F_GOODSDEDUCTAUTOID"_s)->AsString() + u':' +
                           walk.FieldByName(u"F_DEDUCTFACTOR"_s)->AsCurrency().toString() +
                           walk.FieldByName(u"F_DEDUCTTYPE"_s)->AsString();
        return out;
    }
};

TEST_F(CashBehaviorWorkersTest, TheClockKindChoosesTheRuleOfANewRow)
{
    RowValues equal = detail(2, u"B"_s, u"X"_s);
    equal += {{u"F_NAMEDEDUCT"_s, money("30")}};
    fillRows(cds().cdsVGoodsDeductDetailIsSale, {detail(1, u"A"_s, u"X"_s), equal});
    lines({{{u"F_GOODSID"_s, u"A"_s}}, {{u"F_GOODSID"_s, u"B"_s}}});
    append(u"A12"_s, u"X"_s);
    append(u"A13"_s, u"X"_s, true);
    append(u"A20"_s, u"X"_s, false, true);
    append(u"A12"_s, u"X"_s, true, true);
    // Named 30 against added 30: a tie keeps the named rate.
    append(u"A13"_s, u"X"_s, true, true, u"2"_s, u"B"_s);
    EXPECT_EQ(rowsOf(u"1"_s),
              (QStringList{u"A12:1:10%"_s, u"A13:1:20元"_s, u"A20:1:30元"_s, u"A12:1:30元"_s}));
    EXPECT_EQ(rowsOf(u"2"_s), QStringList{u"A13:2:30元"_s});
    // The line's text is the last row's part only.
    EXPECT_EQ(text(u"1"_s, u"F_WORKERDEDUCT"), u"12+技师100%"_s);
}

TEST_F(CashBehaviorWorkersTest, AWorkerForAMissingLineBringsTheLine)
{
    fillRows(cds().cdsVGoodsDeductDetailIsSale, {detail(1, u"A"_s, u"X"_s)});
    // With no line id the engine first adds a line for the item and then ties the row to it.
    append(u"A12"_s, u"X"_s, false, false, QString());
    ASSERT_EQ(consume().RecordCount(), 1);
    EXPECT_EQ(text(u"-10000"_s, u"F_GOODSID"), u"A"_s);
    EXPECT_EQ(value(u"-10000"_s, u"F_PRICE"), cash("100"));
    EXPECT_EQ(text(u"-10000"_s, u"F_WORKERDEDUCT"), u"12技师100%"_s);
    EXPECT_EQ(rowsOf(u"-10000"_s), QStringList{u"A12:1:10%"_s});
    // The same number as the line's id, but from the other counter: lines and technician rows are
    // numbered separately.
    EXPECT_EQ(rows().FieldByName(u"F_ID"_s)->AsString(), u"-10000"_s);
    EXPECT_EQ(workerCounter, -9999);
}

TEST_F(CashBehaviorWorkersTest, ChangingTheItemKeepsTheRowsItsRulesHave)
{
    fillRows(cds().cdsVGoodsDeductDetailIsSale,
             {detail(1, u"A"_s, u"X"_s), detail(2, u"A"_s, u"Y"_s), detail(3, u"B"_s, u"X"_s, "15"),
              detail(4, u"B"_s, u"Y"_s, "5"), detail(5, u"B"_s, u"X"_s, "7")});
    // When the item changes from A to B, a row survives if B has a rule for its headship that no
    // earlier row has taken, and it moves to that rule. In these cases the dialog is wanted
    // exactly where B has more rules than rows were kept: two against one, or one against none.
    const struct
    {
        QList<std::pair<QString, QString>> workers;
        QList<RowValues> rulesOfB;
        QStringList kept;
        bool show;
        QString text;
    } cases[] = {
        // B has rules for X only (two of them): the Y row goes, X takes B's first one.
        {{{u"A12"_s, u"X"_s}, {u"A13"_s, u"Y"_s}},
         {detail(3, u"B"_s, u"X"_s, "15"), detail(5, u"B"_s, u"X"_s, "7")},
         {u"A12:3:15%"_s},
         true,
         u"12技师100%"_s},
        // Two technicians of one headship and one rule: the first keeps it.
        {{{u"A12"_s, u"X"_s}, {u"A13"_s, u"X"_s}},
         {detail(3, u"B"_s, u"X"_s, "15")},
         {u"A12:3:15%"_s},
         false,
         u"12技师100%"_s},
        // Every rule has its row.
        {{{u"A12"_s, u"X"_s}, {u"A13"_s, u"Y"_s}},
         {detail(3, u"B"_s, u"X"_s, "15"), detail(4, u"B"_s, u"Y"_s, "5")},
         {u"A12:3:15%"_s, u"A13:4:5%"_s},
         false,
         u"12技师100%|13助理100%"_s},
        // No rule of the technician's headship: the row and the text go, the dialog opens.
        {{{u"A13"_s, u"Y"_s}}, {detail(3, u"B"_s, u"X"_s, "15")}, {}, true, QString()},
        // No rule at all: no technician stays and the text goes.
        {{{u"A12"_s, u"X"_s}, {u"A13"_s, u"Y"_s}}, {}, {}, false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A's rules stay the same in each case so that append() finds one for every starting row;
        // only B's rules vary.
        QList<RowValues> rules = {detail(1, u"A"_s, u"X"_s), detail(2, u"A"_s, u"Y"_s)};
        rules += c.rulesOfB;
        fillRows(cds().cdsVGoodsDeductDetailIsSale, rules);
        lines({{{u"F_GOODSID"_s, u"A"_s}}});
        fillRows(&rows(), {});
        for (const auto& [worker, headship] : c.workers)
            append(worker, headship);
        EXPECT_EQ(changeTo(u"B"_s), c.show);
        EXPECT_EQ(rowsOf(u"1"_s), c.kept);
        EXPECT_EQ(text(u"1"_s, u"F_GOODSID"), u"B"_s);
        // After a change the text names all rows that were kept, joined by a bar, not just the
        // last one.
        EXPECT_EQ(text(u"1"_s, u"F_WORKERDEDUCT"), c.text);
        // A text without technicians must be null in the dataset, not an empty string.
        EXPECT_EQ(consume().FieldByName(u"F_WORKERDEDUCT"_s)->IsNull(), c.text.isEmpty());
    }
}

TEST_F(CashBehaviorWorkersTest, TheSupervisorsRowFollowsTheCheaperItemUnderRuleTwo)
{
    // Under this setting the supervisor is paid by the rule of whichever item is cheaper, the old
    // or the new one.
    gShopWorkerQueueParameter.ChangeConsumeForMinisterCostDuct = 2;
    // The supervisor's worker number (13) is another worker's archive number: the headship
    // comes from the supervisor, never from that worker.
    fillRows(cds().cdsWorkerNameList, {{{u"F_ID"_s, u"13"_s}, {u"F_HEADSHIPID"_s, u"S"_s}},
                                       {{u"F_ID"_s, u"A13"_s}, {u"F_HEADSHIPID"_s, u"X"_s}}});
    fillRows(cds().cdsMinisterHeadship,
             {{{u"F_HEADSHIPID"_s, u"S"_s}, {u"F_MINISTERHEADSHIPID"_s, u"S"_s}}});
    // A costs 100. With B at 80 the supervisor moves to B's rule 3 at 6 %; with B at 120 the row
    // stays on A's rule 1 at 4 %. The technician follows B's rule 4 in both cases.
    for (const auto& [price, autoID] : {std::pair{"80", 3}, std::pair{"120", 1}}) {
        SCOPED_TRACE(price);
        onSale({sale(u"A"_s, "100"), sale(u"B"_s, price)});
        fillRows(cds().cdsVGoodsDeductDetailIsSale,
                 {detail(1, u"A"_s, u"S"_s, "4"), detail(2, u"A"_s, u"X"_s),
                  detail(3, u"B"_s, u"S"_s, "6"), detail(4, u"B"_s, u"X"_s)});
        // The line names its supervisor by archive number and also keeps the item that the
        // supervisor's share was based on.
        lines({{{u"F_GOODSID"_s, u"A"_s},
                {u"F_MINISTERID"_s, u"A13"_s},
                {u"F_MINISTERGOODSID"_s, u"A"_s}}});
        fillRows(&rows(), {});
        // Only the technician is appended; the supervisor's row has to come from the change
        // itself.
        append(u"A12"_s, u"X"_s);
        changeTo(u"B"_s);
        EXPECT_EQ(rowsOf(u"1"_s),
                  (QStringList{u"A12:4:10%"_s,
                               u"A13:"_s + QString::number(autoID) + (autoID == 3 ? u":6%"_s : u":4%"_s)}));
        EXPECT_EQ(text(u"1"_s, u"F_WORKERDEDUCT"), u"12技师100%|13领班100%"_s);
    }
    // New rows never share an id.
    QStringList ids;
    for (rows().First(); !rows().Eof(); rows().Next())
        ids << rows().FieldByName(u"F_ID"_s)->AsString();
    // removeDuplicates() returns how many entries it dropped, so 0 means that the ids are unique.
    EXPECT_EQ(ids.removeDuplicates(), 0);
}

// Replaces the authorisation prompt with a recorder: asked keeps each request, and lent lists the
// rights that are granted when requested.
class CashBehaviorDeleteTest : public CashBehaviorWorkersTest
{
protected:
    void SetUp() override
    {
        CashBehaviorWorkersTest::SetUp();
        fillRows(cds().cdsDeleteConsume, {});
        useTickets({});
        // The callback captures the fixture; TearDown of the base fixture removes it again.
        TCashBehavior::SetTempAuthorization(
            [this](int aPopedom, const QString& aFrom, const QString& aSummary, bool) {
                asked << QString::number(aPopedom) + u' ' + aFrom + u' ' + aSummary;
                return lent.contains(aPopedom);
            });
    }
    // Grants exactly the listed rights. They are counted from 1 while the string is indexed from
    // 0, so right 35 sits at index 34; 6 grants it and 0 refuses it.
    void rights(std::initializer_list<int> aRights)
    {
        gPopedomValue = QString(300, u'0');
        for (int r : aRights)
            gPopedomValue[r - 1] = u'6';
    }
    // Reads through a cloned cursor, so a test can look at the bill without leaving its current
    // line.
    QStringList ids()
    {
        QStringList out;
        TClientDataSet walk;
        walk.CloneCursor(&consume(), true);
        for (walk.First(); !walk.Eof(); walk.Next())
            out << walk.FieldByName(u"F_ID"_s)->AsString();
        return out;
    }
    QStringList asked;
    QList<int> lent;
};

TEST_F(CashBehaviorDeleteTest, DeletingFollowsTheRightsAndTheAuthorisation)
{
    gShopWorkerQueueParameter.DefaultTeaType = u"TEA"_s;
    // A saved line needs right 35. An unsaved one needs right 209 once it has started, and no
    // right before that or when it is tea. A missing right is asked for once, and the line goes
    // only if it is lent.
    const struct
    {
        const char* what;
        bool saved;
        bool started;
        QString type1;
        std::initializer_list<int> rights;
        QList<int> lent;
        bool deleted;
        int asks;
    } cases[] = {
        {"saved without right 35", true, false, u"S"_s, {}, {}, false, 1},
        {"saved, 35 lent", true, false, u"S"_s, {}, {35}, true, 1},
        {"saved with 35", true, false, u"S"_s, {35}, {}, true, 0},
        {"unsaved without 35", false, false, u"S"_s, {}, {}, true, 0},
        {"unsaved, started, no 209", false, true, u"S"_s, {}, {}, false, 1},
        {"unsaved, started, 209 lent", false, true, u"S"_s, {}, {209}, true, 1},
        {"started tea", false, true, u"TEA"_s, {}, {}, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rights(c.rights);
        lent = c.lent;
        asked.clear();
        onSale({sale(u"A"_s, "100", c.type1)});
        lines({});
        if (c.saved) {
            // Lines filled by the fixture count as saved, those made by add() as new.
            lines({{{u"F_GOODSID"_s, u"A"_s}}});
            if (c.started) {
                consume().Edit();
                consume().FieldByName(u"F_STARTDATETIME"_s)->SetValue(moment("13:00:00"));
                consume().Post();
            }
        } else {
            // Without the queue a new line starts at once, so this switch decides whether the line
            // has started.
            gShopWorkerQueueParameter.IsUseWorkerQueue = !c.started;
            ASSERT_TRUE(add(u"A"_s));
        }
        TCashBehavior::DeleteConsume();
        EXPECT_EQ(consume().IsEmpty(), c.deleted);
        EXPECT_EQ(asked.size(), c.asks);
        if (!asked.isEmpty()) {
            // Only the end is compared, because the entry begins with the number of the right,
            // which differs between the cases.
            EXPECT_TRUE(asked.first().endsWith(u" 开单收银 接待单:R1卡号:"_s)) << asked.first().toStdString();
        }
    }
}

TEST_F(CashBehaviorDeleteTest, ADeletedLineTakesItsFamilyAndTicketsAndIsNoted)
{
    rights({35});
    fillRows(cds().cdsVGoodsDeductDetailIsSale, {detail(1, u"A"_s, u"X"_s)});
    lines({{{u"F_GOODSID"_s, u"A"_s}, {u"F_GOODSPLUSPARENTID"_s, u"3"_s}, {u"F_AMOUNT"_s, money("2")}},
           {{u"F_GOODSID"_s, u"A"_s}},
           {{u"F_GOODSID"_s, u"B"_s}},
           {{u"F_GOODSID"_s, u"A"_s}, {u"F_BACKCONSUMEID"_s, u"2"_s}}});
    append(u"A12"_s, u"X"_s);
    // After the merge the appended technician row counts as saved, like the lines.
    consume().MergeChangeLog();
    rows().MergeChangeLog();
    useTickets({{{u"F_CONSUMEID"_s, u"1"_s}}, {{u"F_CONSUMEID"_s, u"2"_s}}});
    to(u"1"_s);
    TCashBehavior::DeleteConsume();
    EXPECT_EQ(ids(), (QStringList{u"2"_s, u"4"_s}));
    TClientDataSet& noted = *cds().cdsDeleteConsume;
    ASSERT_EQ(noted.RecordCount(), 1);
    EXPECT_EQ(noted.FieldByName(u"F_WORKERID"_s)->AsString(), u"A12"_s);
    EXPECT_EQ(noted.FieldByName(u"F_ROOMID"_s)->AsString(), u"0101"_s);
    EXPECT_EQ(noted.FieldByName(u"F_AMOUNT"_s)->AsCurrency(), cash("2"));
    // A saved line's technicians stay for the save to remove; the line's ticket goes.
    EXPECT_EQ(rowsOf(u"1"_s).size(), 1);
    TClientDataSet& tickets = *cds().cdsTicketEdit;
    ASSERT_EQ(tickets.RecordCount(), 1);
    EXPECT_EQ(tickets.FieldByName(u"F_CONSUMEID"_s)->AsString(), u"2"_s);
    // A return line goes without a note.
    to(u"4"_s);
    // The count of notes checked below stays at 1, although this line was saved too.
    TCashBehavior::DeleteConsume();
    EXPECT_EQ(ids(), QStringList{u"2"_s});
    EXPECT_EQ(noted.RecordCount(), 1);
}

// Adds nothing of its own; the return tests get a suite name and inherit the worker tables, the
// rules helper and the ticket setup.
class CashBehaviorBackTest : public CashBehaviorDeleteTest
{
};

TEST_F(CashBehaviorBackTest, AReturnedLineGetsItsNegativeTwinWithTheTechnicians)
{
    fillRows(cds().cdsVGoodsDeductDetailIsSale, {detail(1, u"A"_s, u"X"_s)});
    // An existing remark is kept and the return note follows after a slash; with no remark the
    // note stands alone, without the slash.
    for (const QString& remark : {u"VIP"_s, QString()}) {
        SCOPED_TRACE(remark.toStdString());
        lines({{{u"F_GOODSID"_s, u"A"_s},
                {u"F_AMOUNT"_s, money("2")},
                {u"F_PRICE"_s, money("30")},
                {u"F_RECEIVABLESUM"_s, money("60")},
                {u"F_GATHERINGSUM"_s, money("54")},
                {u"F_REMARK"_s, remark}}});
        fillRows(&rows(), {});
        append(u"A12"_s, u"X"_s, true);
        append(u"A13"_s, u"X"_s, true);
        // Merged so that line and rows count as saved; a line still new is not returned, as the
        // next test shows.
        consume().MergeChangeLog();
        rows().MergeChangeLog();
        useTickets({{{u"F_CONSUMEID"_s, u"1"_s}}, {{u"F_CONSUMEID"_s, QString()}}});
        to(u"1"_s);
        // Has to be read before the call: the twin takes this id and the counter moves on.
        const QString back = QString::number(counter);
        TCashAssistBehavior::BackConsume();
        EXPECT_EQ(text(u"1"_s, u"F_REMARK"), remark.isEmpty() ? u"退消费:1"_s : u"VIP/退消费:1"_s);
        EXPECT_FALSE(consume().FieldByName(u"F_ENDDATETIME"_s)->IsNull());
        // Amount and sums change their sign while the price does not: -2 * 30 = -60, and the 54
        // gathered become -54.
        EXPECT_EQ(value(back, u"F_AMOUNT"), cash("-2"));
        EXPECT_EQ(value(back, u"F_RECEIVABLESUM"), cash("-60"));
        EXPECT_EQ(value(back, u"F_GATHERINGSUM"), cash("-54"));
        EXPECT_EQ(value(back, u"F_PRICE"), cash("30"));
        EXPECT_EQ(text(back, u"F_BACKCONSUMEID"), u"1"_s);
        // The twin gets copies with the same rule and named rate, and the original line keeps its
        // own two rows.
        EXPECT_EQ(rowsOf(back), (QStringList{u"A12:1:20元"_s, u"A13:1:20元"_s}));
        EXPECT_EQ(rowsOf(u"1"_s).size(), 2);
        EXPECT_EQ(cds().cdsTicketEdit->RecordCount(), 1);
    }
}

TEST_F(CashBehaviorBackTest, AnyoneLinesLoseTheirTechniciansAndNewLinesStayAsTheyAre)
{
    lines({{{u"F_GOODSID"_s, u"A"_s}, {u"F_WORKERDEDUCT"_s, u"随意"_s}}});
    // The word for anyone stands where a worker's id would be, so there is no real technician to
    // carry over. The row goes and the text is emptied on both the line and its twin.
    fillRows(&rows(), {{{u"F_ID"_s, u"W1"_s}, {u"F_CONSUMEID"_s, u"1"_s}, {u"F_WORKERID"_s, u"随意"_s}}});
    to(u"1"_s);
    const QString back = QString::number(counter);
    TCashAssistBehavior::BackConsume();
    EXPECT_TRUE(rows().IsEmpty());
    EXPECT_EQ(text(back, u"F_WORKERDEDUCT"), QString());
    EXPECT_EQ(text(u"1"_s, u"F_WORKERDEDUCT"), QString());

    // This line was never saved, so returning it must add no twin and write no remark.
    ASSERT_TRUE(add(u"A"_s));
    const int before = consume().RecordCount();
    TCashAssistBehavior::BackConsume();
    EXPECT_EQ(consume().RecordCount(), before);
    EXPECT_EQ(text(lastID(), u"F_REMARK"), QString());
}

} // namespace
