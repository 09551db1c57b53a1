/*
 * Checks how a technician's consumption line goes from typed text to stored rows, first with the
 * pure helpers of TWorkerInputConsumeLogic, then with the logic over a test server, then with the
 * window itself. The fixture writes its own item, promotion and bills by SQL, fills the shared
 * datasets from them and lets the logic load last. A typical test loads a bill, prepares
 * technician slots for an item, fills them, saves, and reads T_CONSUME and T_CONSUMEWORKER back by
 * SQL. The window tests build a form with a logic of its own, which meets the fixture's logic in
 * the same store and the same global parameters. Message boxes are recorded, so a test can queue
 * an answer and compare text and flags.
 */
#include "Worker/WorkerInputConsumeFrm.h"
#include "Worker/WorkerInputConsumeLogic.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "Kiv.CashPro.FormHelper.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Logic = TWorkerInputConsumeLogic;
using Step = TWorkerInputConsumeLogic::SaveStep;

// PromotionPrice gets a plain in-memory dataset here, so this test needs no server. The same cases
// run twice, first over an empty dataset and then over one with a single promotion row.
TEST(WorkerInputConsumeLogicTest, ThePromotionPriceFollowsTheItemTypesRebate)
{
    // The field definitions have to be complete before CreateDataSet, and their order is the order
    // in which AppendRecord takes its values further down.
    TClientDataSet promotion;
    for (const char16_t* f : {u"F_GOODSREBATE", u"F_GOODSREBATE1", u"F_SERVEREBATE",
                              u"F_SERVEREBATE1", u"F_SERVEREBATE2", u"F_SERVEREBATE3"})
        promotion.AddFieldDef(QString::fromUtf16(f), ftCurrency);
    promotion.AddFieldDef(u"F_NAME"_s, ftString, 30);
    promotion.CreateDataSet();
    // An empty field means that PromotionRebateField knows no rebate for the type, so the price
    // stays at 100. That holds for an unlisted type and for an empty one.
    struct Case
    {
        QString type;
        QString field;
        Currency price;
    };
    // 100 at the rebates 90, 95, 80, 85, 75 and 70 of the six types.
    const Case cases[] = {
        {u"产品"_s, u"F_GOODSREBATE"_s, Currency(90)},
        {u"产品1"_s, u"F_GOODSREBATE1"_s, Currency(95)},
        {u"服务项目"_s, u"F_SERVEREBATE"_s, Currency(80)},
        {u"服务项目1"_s, u"F_SERVEREBATE1"_s, Currency(85)},
        {u"服务项目2"_s, u"F_SERVEREBATE2"_s, Currency(75)},
        {u"服务项目3"_s, u"F_SERVEREBATE3"_s, Currency(70)},
        {u"足浴"_s, QString(), Currency(100)},
        {QString(), QString(), Currency(100)},
    };
    // Without a promotion every item keeps its price.
    for (const Case& c : cases)
        EXPECT_EQ(Logic::PromotionPrice(Currency(100), true, c.type, promotion), Currency(100));
    // The values go by position: 90 and 95 for the two goods rebates, then 80, 85, 75 and 70 for
    // the four service rebates, and the name last. Swapping two of them would give a type the
    // wrong price.
    promotion.AppendRecord({OleVariant(Currency(90)), OleVariant(Currency(95)),
                            OleVariant(Currency(80)), OleVariant(Currency(85)),
                            OleVariant(Currency(75)), OleVariant(Currency(70)),
                            OleVariant(u"春季促销"_s)});
    for (const Case& c : cases) {
        // Checks the chosen field apart from the price, so a failure shows whether the mapping or
        // the arithmetic went wrong.
        EXPECT_EQ(Logic::PromotionRebateField(c.type), c.field) << c.type.toStdString();
        EXPECT_EQ(Logic::PromotionPrice(Currency(100), true, c.type, promotion), c.price)
            << c.type.toStdString();
        // With false as second argument the promotion row is ignored: a "服务项目" at 100 stays 100
        // instead of becoming 80.
        EXPECT_EQ(Logic::PromotionPrice(Currency(100), false, c.type, promotion), Currency(100))
            << c.type.toStdString();
    }
    // Rounded once, to the currency's four decimals.
    EXPECT_EQ(Logic::PromotionPrice(*Currency::parse(u"33.33"), true, u"服务项目"_s, promotion),
              *Currency::parse(u"26.664"));
}

// GoodsFilter builds a condition from the typed text and the checked sub-categories. Each part is
// a chain of "or", so the two are put in brackets when both are present, because "and" binds
// tighter than "or" and would otherwise join just the neighbouring terms.
TEST(WorkerInputConsumeLogicTest, TheItemFilterJoinsTheTextAndTheSubCategories)
{
    struct Case
    {
        QString text;
        QStringList types;
        QString filter;
    };
    // With neither text nor types the result is "1=1", which lets every row through. The text is
    // matched as a prefix, in upper case for F_NameABC, so "zl" becomes 'ZL%'. A quote in the text
    // is doubled, so "0'1" stays inside its SQL literal as '0''1%'.
    const Case cases[] = {
        {QString(), {}, u"1=1"_s},
        {u"zl"_s, {}, u"F_ID like 'zl%' or F_Name like 'zl%' or F_NameABC like 'ZL%'"_s},
        {QString(),
         {u"服务项目"_s, u"吧台"_s},
         u"F_GoodsType1Name='服务项目' or F_GoodsType1Name='吧台'"_s},
        {u"0'1"_s,
         {u"吧台"_s},
         u"(F_ID like '0''1%' or F_Name like '0''1%' or F_NameABC like '0''1%') and "
         u"(F_GoodsType1Name='吧台')"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Logic::GoodsFilter(c.text, c.types), c.filter) << c.text.toStdString();
}

// Blanks are trimmed around the text and again once the plus is taken off, so "1001 +" gives
// "1001". A lone "+" yields an empty number that still counts as named, so Named alone does not
// prove that a number was typed.
TEST(WorkerInputConsumeLogicTest, ATrailingPlusAsksForANamedClock)
{
    const std::tuple<QString, QString, bool> cases[] = {{u"1001+"_s, u"1001"_s, true},
                                                        {u" 1001 "_s, u"1001"_s, false},
                                                        {u"1001 +"_s, u"1001"_s, true},
                                                        {u"+"_s, QString(), true},
                                                        {QString(), QString(), false}};
    for (const auto& [typed, number, named] : cases) {
        const Logic::TWorkerNumber n = Logic::ParseWorkerNumber(typed);
        EXPECT_EQ(n.Number, number) << typed.toStdString();
        EXPECT_EQ(n.Named, named) << typed.toStdString();
    }
}

// The demo chain's shop 001 on loopback with a service "9001" (type "服务项目", 100, two
// commission rows: 足疗技师 and 推拿技师), a promotion of 80 for services, and open bills R1
// on hand tag "005" and R2 on hand tag "006". Its technicians are numbered 1001.. with the
// archive ids 001-0001..
class WorkerInputConsumeTest : public ::testing::Test
{
protected:
    // The order matters: the pool comes before the shared modules, the rows before the datasets
    // that are read from them, and LoadData comes last. A row inserted after the dataset calls
    // would be missing from those copies.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // These two globals are kept so that TearDown can put them back. The ones set below are
        // plain strings and are simply cleared there.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        gSystemParameter.IsDataUpLoad = false;
        // The same shop number is written into the bills, the promotion, the commission rows and
        // the T_SHOPGOODS link below, so these have to change together.
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        // The lambda captures the fixture, so TearDown has to replace it before the fixture is
        // destroyed.
        windowServices().programFolder = [this] { return dir.path(); };
        // Turns whole units into the form the database driver stores. The money() member goes the
        // other way with readMoney, so 100 written here compares equal to Currency(100).
        const auto money = [this](qint64 units) {
            return store().driver().moneyValue(Currency(units));
        };
        store().exec(u"INSERT INTO T_GOODSTYPE (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE) "
                     u"VALUES ('T09', '服务项目', 9, 1)"_s);
        // The seven placeholders are, in order, price 100, VIP price 80, cost 30, start times 60,
        // start price 100, and 0 for both further times and their price. Type T09 makes this a
        // "服务项目" and F_CANREBATE is 1, which is why the saved line is expected at the promotion's
        // price.
        store().exec(
            u"INSERT INTO T_GOODS (F_ID, F_NAME, F_ShowID, F_PRICE, F_VIPPRICE, F_COST, "
            u"F_UNITID, F_GOODSTYPEID, F_GOODSTYPE1ID, F_COSTTYPE, F_STARTTIMES, "
            u"F_STARTTIMESPRICE, F_TIMES, F_TIMESPRICE, F_FALLTIME, F_CANREBATE, "
            u"F_TIMEKEEPING, F_ISOVERTIME, F_HEADSHIPTRAIT, F_HUMANAMOUNT, F_ISSHOW, "
            u"F_AVAILABLE, F_ISPACKAGE, F_NAMEABC) VALUES ('9001', '至尊足疗', '9001', ?, ?, "
            u"?, 'U01', 'T09', 'C01', '元', ?, ?, ?, ?, 60, 1, 1, 1, 0, 1, 1, 1, 0, "
            u"'ZZZL')"_s,
            {money(100), money(80), money(30), money(60), money(100), money(0), money(0)});
        store().exec(u"INSERT INTO T_SHOPGOODS (F_ID, F_SHOPID, F_GOODSID) "
                     u"VALUES ('001-T9001', '001', '9001')"_s);
        // Incremented before use, so the two commission rows get the ids 9001 and 9002.
        int rule = 9000;
        // One commission row per headship. PrepareConsumeWorkers makes one slot from each, so the
        // number of entries here is the number of slots the tests expect for 9001.
        for (const char16_t* headship : {u"01", u"02"})
            store().exec(u"INSERT INTO T_GOODSDEDUCTDETAIL (F_AUTOID, F_GOODSID, F_HEADSHIPID, "
                         u"F_SHOPID, F_MONEYFACTOR, F_DEDUCT, F_DEDUCTTYPE) "
                         u"VALUES (?, '9001', ?, '001', ?, ?, '元')"_s,
                         {++rule, QString::fromUtf16(headship), money(100), money(30)});
        // Every weekday is switched on, so the result does not depend on the day the tests run. Of
        // the rebates only F_SERVEREBATE is 80, which ties the expected price of 9001 to that one
        // field.
        store().exec(
            u"INSERT INTO T_PROMOTION (F_ID, F_NAME, F_GOODSREBATE, F_GOODSREBATE1, "
            u"F_SERVEREBATE, F_SERVEREBATE1, F_SERVEREBATE2, F_SERVEREBATE3, "
            u"F_CLIENTREBATE, F_SHOPID, F_ISMONDAYTOUSE, F_ISTUESDAYTOUSE, "
            u"F_ISWEDNESDAYTOUSE, F_ISTHURSDAYTOUSE, F_ISFRIDAYTOUSE, F_ISSATURDAYTOUSE, "
            u"F_ISSUNDAYTOUSE) VALUES ('P1', '周年庆', ?, ?, ?, ?, ?, ?, ?, '001', "
            u"1, 1, 1, 1, 1, 1, 1)"_s,
            {money(90), money(90), money(80), money(90), money(90), money(90), money(100)});
        // The stored tag ids carry the shop number in front: typing "005" has to find 00100005,
        // and "006" finds 00100006.
        bill(u"R1"_s, u"00100005"_s);
        bill(u"R2"_s, u"00100006"_s);
        CdsDSSM->cdsHandBrand->SetData(THandBrandRuleClient().GetByShopIDForSearch(u"001"_s));
        CdsDSSM->cdsVGoodsDeductDetailIsSale->SetData(
            TGoodsRuleClient().GetVGoodsDeductDetailByIsSale(u"001"_s));
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
        logic.AppPath = QString::fromUtf8(KIV_WORKER_REPORT_DIR);
        // Sends the slip to a PDF in the temporary folder, where the print test can look at its
        // size.
        logic.Print.outputFileName = dir.filePath(u"slip.pdf"_s);
        logic.LoadData();
    }
    // Takes things down against the order of SetUp: the shared modules go while the pool still
    // exists, and the pool goes last.
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Inserts a bill dated now with one guest and a default Currency as deposit. F_UPDATETIME is
    // left out, which the test of a refused save builds on.
    void bill(const QString& id, const QString& tag)
    {
        store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_DATETIME, "
                     u"F_AMOUNT, F_MALEAMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CASHTYPE, "
                     u"F_IsContinuous) VALUES (?, '001', ?, ?, 1, 0, ?, 'admin', 0, 0, 0)"_s,
                     {id, tag, Clock::currentDateTime(), store().driver().moneyValue(Currency())});
    }
    // Gives one string per row with the cells joined by "|", for example "R2|9001". A NULL cell
    // reads as empty text, and a query without rows gives an empty list. Row order is the query's
    // own, so a test expecting several rows needs an ORDER BY.
    QStringList rows(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // Reads the first cell of the first row. A missing row or an unreadable value gives -1, which
    // differs from the amounts the tests expect, so a lost line fails the comparison instead of
    // passing as zero.
    Currency money(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency(-1))
                        : Currency(-1);
    }
    // Record numbers start at 1. The call moves the cursor of cdsConsumeWorker and leaves it
    // there, so a later direct FieldByName reads the same slot.
    QString slotField(int aRecNo, const QString& aField)
    {
        logic.cdsConsumeWorker.SetRecNo(aRecNo);
        return logic.cdsConsumeWorker.FieldByName(aField)->AsString();
    }

    // Members are destroyed in reverse order, the logic first and the server last. The logic is
    // also constructed before SetUp runs, so at that moment the shared modules do not exist yet.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    RecordingMessageBox boxes;
    Logic logic;
};

// Follows one line through the whole path: tag "005" finds R1, the promotion turns 100 into 80,
// and the typed numbers 1001 and 1003 are stored as archive ids.
TEST_F(WorkerInputConsumeTest, TheLineTakesThePromotionPriceAndTheTechniciansArchiveID)
{
    ASSERT_TRUE(logic.LoadBill(Logic::BillKind::HandBrand, u"005"_s));
    EXPECT_EQ(logic.ReceiveID(), u"R1"_s);
    EXPECT_EQ(logic.cdsPromotion.FieldByName(u"F_NAME")->AsString(), u"周年庆"_s);
    logic.PrepareConsumeWorkers(u"9001"_s);
    ASSERT_EQ(logic.cdsConsumeWorker.RecordCount(), 2);
    // Temporary ids count upwards from -10000, so the second slot gets -9999. The server replaces
    // them on saving.
    EXPECT_EQ(slotField(1, u"F_ID"_s), u"-10000"_s);
    EXPECT_EQ(slotField(2, u"F_ID"_s), u"-9999"_s);
    EXPECT_EQ(slotField(2, u"F_HEADSHIPNAME"_s), u"推拿技师"_s);
    // The plus marks this technician as asked for by name. It comes back as F_ISNAMED 1 and as the
    // "+" in the commission text, while 1003 gets 0 and no plus.
    ASSERT_TRUE(logic.SetSlotWorker(1, u"1001+"_s));
    ASSERT_TRUE(logic.SetSlotWorker(2, u"1003"_s));
    EXPECT_EQ(slotField(1, u"F_WORKERID"_s), u"001-0001"_s);
    EXPECT_EQ(logic.WorkerNumber(u"001-0001"_s), u"1001"_s);

    const Logic::TSaveResult r =
        logic.SaveConsumeLine(Logic::BillKind::HandBrand, u"005"_s, u"9001"_s, false);
    ASSERT_EQ(r.Step, Step::Saved) << boxes.lastText().toStdString();
    // The queries below look the line up by this id, so it has to be the one the server gave and
    // not the temporary one.
    EXPECT_FALSE(TCashProFormHelper::IsTemporaryID(r.LineID)) << r.LineID.toStdString();
    // Starts with the table name, so each query only puts its column list and "FROM" in front.
    const QString line = u"T_CONSUME WHERE F_ID = '"_s + r.LineID + u'\'';
    EXPECT_EQ(money(u"SELECT F_PRICE FROM "_s + line), Currency(80));
    EXPECT_EQ(money(u"SELECT F_OLDPRICE FROM "_s + line), Currency(100));
    EXPECT_EQ(money(u"SELECT F_GATHERINGSUM FROM "_s + line), Currency(80));
    // F_WORKERDEDUCT is itself a text joined with "|", one part per technician: number, "+" if
    // named, headship and share. The expected string therefore looks like five cells although four
    // columns are read.
    EXPECT_EQ(rows(u"SELECT F_RECEIVEID, F_GOODSID, F_USERID, F_WORKERDEDUCT FROM "_s + line),
              (QStringList{u"R1|9001|admin|1001+足疗技师100%|1003推拿技师100%"_s}));
    // The technician rows carry the archive ids and the line's server id.
    EXPECT_EQ(rows(u"SELECT F_WORKERID, F_ISNAMED, F_HEADSHIPID, F_RECEIVEID FROM "
                   u"T_CONSUMEWORKER WHERE F_CONSUMEID = '"_s +
                   r.LineID + u"' ORDER BY F_HEADSHIPID"_s),
              (QStringList{u"001-0001|1|01|R1"_s, u"001-0003|0|02|R1"_s}));
    // Ready for the next technician: the slots are gone, the bill shows the new line, the
    // counters start again.
    EXPECT_EQ(logic.cdsConsumeWorker.RecordCount(), 0);
    EXPECT_EQ(logic.cdsConsume.RecordCount(), 1);
    // No pending change may remain, or the next save would send this line again.
    EXPECT_EQ(logic.cdsConsume.ChangeCount(), 0);
    EXPECT_EQ(logic.ConsumeAutoID, -10000);
}

// An item without commission rows gets no slots. The last argument of SaveConsumeLine asks for the
// warning about missing technicians, yet the line is saved all the same.
TEST_F(WorkerInputConsumeTest, AnItemWithoutCommissionRowsIsSavedWithoutTechnicians)
{
    // 0017 "绿茶" pays no technician.
    logic.PrepareConsumeWorkers(u"0017"_s);
    EXPECT_EQ(logic.cdsConsumeWorker.RecordCount(), 0);
    const auto r = logic.SaveConsumeLine(Logic::BillKind::ReceiveID, u"R2"_s, u"0017"_s, true);
    ASSERT_EQ(r.Step, Step::Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT F_GOODSID, COALESCE(F_WORKERDEDUCT, '') FROM T_CONSUME "
                   u"WHERE F_RECEIVEID = 'R2'"_s),
              (QStringList{u"0017|"_s}));
    EXPECT_TRUE(rows(u"SELECT F_ID FROM T_CONSUMEWORKER WHERE F_RECEIVEID = 'R2'"_s).isEmpty());
    // A product: 18 at the promotion's 90 %; its cost, 6 % of that price, kept in cents.
    EXPECT_EQ(money(u"SELECT F_PRICE FROM T_CONSUME WHERE F_RECEIVEID = 'R2'"_s),
              *Currency::parse(u"16.2"));
    // 6 % of 16.2 is 0.972, which is stored as 0.97.
    EXPECT_EQ(money(u"SELECT F_COST FROM T_CONSUME WHERE F_RECEIVEID = 'R2'"_s),
              *Currency::parse(u"0.97"));
}

TEST_F(WorkerInputConsumeTest, UnknownNumbersClearTheSlotAndNamedNeedsATechnician)
{
    logic.PrepareConsumeWorkers(u"9001"_s);
    // A slot without a technician refuses the mark: the call returns false and F_ISNAMED stays 0.
    EXPECT_FALSE(logic.SetSlotNamed(1, true));
    EXPECT_EQ(slotField(1, u"F_ISNAMED"_s), u"0"_s);
    // Fills the slot first, so that the failed entry after it has something to clear. The old
    // technician is not kept when the new number is unknown.
    ASSERT_TRUE(logic.SetSlotWorker(1, u"1002"_s));
    // Another shop's technician is no technician here.
    EXPECT_FALSE(logic.SetSlotWorker(1, u"2001"_s));
    EXPECT_EQ(boxes.lastText(), u"您输入的[2001]员工编号不存在，请检查！"_s);
    // Reads the current record directly; the cursor still stands on slot 1. Both fields are NULL
    // now, not 0 as in a freshly prepared slot.
    EXPECT_TRUE(logic.cdsConsumeWorker.FieldByName(u"F_WORKERID")->IsNull());
    EXPECT_TRUE(logic.cdsConsumeWorker.FieldByName(u"F_ISNAMED")->IsNull());
    // The plus is taken off before the lookup, so the message names "abc" and not the text as
    // typed.
    EXPECT_FALSE(logic.SetSlotWorker(1, u"abc+"_s));
    EXPECT_EQ(boxes.lastText(), u"您输入的[abc]员工编号不存在，请检查！"_s);
    ASSERT_TRUE(logic.SetSlotWorker(1, u"1002"_s));
    EXPECT_TRUE(logic.SetSlotNamed(1, true));
    EXPECT_EQ(slotField(1, u"F_ISNAMED"_s), u"1"_s);
}

// Slot 1 is filled and slot 2 stays empty for the whole table of cases. That half-filled state is
// what triggers the question about missing technicians when the switch is on.
TEST_F(WorkerInputConsumeTest, EachSaveStepStopsWithItsTextAndStoresNothing)
{
    logic.PrepareConsumeWorkers(u"9001"_s);
    ASSERT_TRUE(logic.SetSlotWorker(1, u"1001"_s));
    struct Case
    {
        const char* name;
        Logic::BillKind kind;
        QString bill;
        QString goods;
        bool awoke;
        Step step;
        QString text;
        std::uint64_t flags;
    };
    // A bill text of blanks counts as empty. "R1" exists as a bill number but fails as a hand tag,
    // since the kind decides where the text is looked up. The question has "No" as its default
    // button, so a careless Enter does not save.
    const Case cases[] = {
        {"no bill text", Logic::BillKind::HandBrand, u"  "_s, u"9001"_s, false, Step::NoBillText,
         u"请输入手牌或接待单号!"_s, MB::ICONINFORMATION},
        {"no open bill", Logic::BillKind::HandBrand, u"030"_s, u"9001"_s, false, Step::NoOpenBill,
         u"您输入的手牌/接待单号未开单或不存在,请检查!"_s, MB::ICONINFORMATION},
        {"a bill number as hand tag", Logic::BillKind::HandBrand, u"R1"_s, u"9001"_s, false,
         Step::NoOpenBill, u"您输入的手牌/接待单号未开单或不存在,请检查!"_s, MB::ICONINFORMATION},
        {"no technician, No", Logic::BillKind::HandBrand, u"005"_s, u"9001"_s, true,
         Step::NoWorkerStop, u"您没有输入工号,确定要继续吗？"_s,
         MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2},
        {"no item", Logic::BillKind::ReceiveID, u"R1"_s, QString(), false, Step::NoGoods,
         u"请输入项目编号!"_s, MB::ICONINFORMATION},
        {"unknown item", Logic::BillKind::ReceiveID, u"R1"_s, u"zz"_s, false, Step::UnknownGoods,
         u"您输入的项目编号不存在,请检查!"_s, MB::ICONINFORMATION},
    };
    for (const Case& c : cases) {
        boxes.clear();
        // The answer matters to the one case that shows a YESNO box; the others show plain
        // information boxes.
        boxes.answerNext(IDNO);
        const auto r = logic.SaveConsumeLine(c.kind, c.bill, c.goods, c.awoke);
        EXPECT_EQ(r.Step, c.step) << c.name;
        ASSERT_FALSE(boxes.shown().isEmpty()) << c.name;
        EXPECT_EQ(boxes.shown().last().text, c.text) << c.name;
        EXPECT_EQ(boxes.shown().last().flags, c.flags) << c.name;
        // A stopped step must not leave a half-built line among the pending changes, where a later
        // save would pick it up.
        EXPECT_EQ(logic.cdsConsume.ChangeCount(), 0) << c.name;
        // After "No" the slots left without technician are what is shown, until the next save.
        EXPECT_EQ(logic.cdsConsumeWorker.RecordCount(), c.step == Step::NoWorkerStop ? 1 : 2)
            << c.name;
    }
    EXPECT_TRUE(rows(u"SELECT F_ID FROM T_CONSUME WHERE F_RECEIVEID IN ('R1', 'R2')"_s).isEmpty());
    // "Yes" goes on with the technician typed.
    boxes.answerNext(IDYES);
    // The slot typed before the loop has survived all the stopped saves. The empty slot writes no
    // row, so one technician is stored for the two headships.
    const auto r = logic.SaveConsumeLine(Logic::BillKind::HandBrand, u"005"_s, u"9001"_s, true);
    EXPECT_EQ(r.Step, Step::Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_RECEIVEID = 'R1'"_s),
              (QStringList{u"001-0001"_s}));
}

// Covers two stations working on the same bill. The save is refused as a whole, and the unsaved
// line has to vanish locally too, or the next attempt would store it twice.
TEST_F(WorkerInputConsumeTest, ARefusedSaveLeavesNoLineForTheNextOne)
{
    // The bill is loaded before the update below on purpose: the logic then holds a copy without
    // the new F_UPDATETIME, and the save is refused because of the difference.
    ASSERT_TRUE(logic.LoadBill(Logic::BillKind::HandBrand, u"005"_s));
    logic.PrepareConsumeWorkers(u"9001"_s);
    ASSERT_TRUE(logic.SetSlotWorker(1, u"1001"_s));
    // Another station saves the bill meanwhile: this station's copy is out of date.
    store().exec(u"UPDATE T_RECEIVE SET F_UPDATETIME = ? WHERE F_ID = 'R1'"_s,
                 {Clock::currentDateTime().addSecs(-5)});
    const auto refused =
        logic.SaveConsumeLine(Logic::BillKind::HandBrand, u"005"_s, u"9001"_s, false);
    ASSERT_EQ(refused.Step, Step::Refused);
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存消费信息时有错误产生，请检查！"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.shown().last().flags, MB::ICONERROR);
    EXPECT_TRUE(rows(u"SELECT F_ID FROM T_CONSUME WHERE F_RECEIVEID = 'R1'"_s).isEmpty());
    // The list and both change counts are back at zero, so neither the line nor its technician
    // rows wait for another save.
    EXPECT_EQ(logic.cdsConsume.RecordCount(), 0);
    EXPECT_EQ(logic.cdsConsume.ChangeCount(), 0);
    EXPECT_EQ(logic.cdsBillWorker.ChangeCount(), 0);
    // The slots stay as typed, and the next F5 sends one line.
    EXPECT_EQ(slotField(1, u"F_WORKERID"_s), u"001-0001"_s);
    // Succeeds without a LoadBill in between, so after a refusal the logic must have a current
    // copy of the bill by the time it saves again.
    const auto saved =
        logic.SaveConsumeLine(Logic::BillKind::HandBrand, u"005"_s, u"9001"_s, false);
    ASSERT_EQ(saved.Step, Step::Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT F_GOODSID FROM T_CONSUME WHERE F_RECEIVEID = 'R1'"_s),
              (QStringList{u"9001"_s}));
    EXPECT_EQ(rows(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_RECEIVEID = 'R1'"_s),
              (QStringList{u"001-0001"_s}));
}

// What counts at saving is the text passed in, not what was loaded earlier. The line goes to R2
// although R1 was loaded, and technician 1001 is dropped because the slots belonged to item 0001.
TEST_F(WorkerInputConsumeTest, TheBillAndTheSlotsFollowTheBoxesAtF5)
{
    // R1 was loaded, then the next technician typed R2's tag and pressed F5 at once.
    ASSERT_TRUE(logic.LoadBill(Logic::BillKind::HandBrand, u"005"_s));
    logic.PrepareConsumeWorkers(u"0001"_s);
    ASSERT_TRUE(logic.SetSlotWorker(1, u"1001"_s));
    const auto r = logic.SaveConsumeLine(Logic::BillKind::HandBrand, u"006"_s, u"9001"_s, false);
    ASSERT_EQ(r.Step, Step::Saved) << boxes.lastText().toStdString();
    EXPECT_EQ(
        rows(u"SELECT F_RECEIVEID, F_GOODSID FROM T_CONSUME WHERE F_ID = '"_s + r.LineID + u'\''),
        (QStringList{u"R2|9001"_s}));
    // The slots typed for 0001 were not 9001's.
    EXPECT_TRUE(rows(u"SELECT F_ID FROM T_CONSUMEWORKER WHERE F_CONSUMEID = '"_s + r.LineID + u'\'')
                    .isEmpty());
}

TEST_F(WorkerInputConsumeTest, TheSlipOfTheSavedLinePrints)
{
    logic.PrepareConsumeWorkers(u"9001"_s);
    ASSERT_TRUE(logic.SetSlotWorker(1, u"1001"_s));
    const auto r = logic.SaveConsumeLine(Logic::BillKind::HandBrand, u"005"_s, u"9001"_s, false);
    ASSERT_EQ(r.Step, Step::Saved);
    // Printing needs the id the server gave, so it follows a successful save. An id that matches
    // no line returns false, as the last check shows.
    ASSERT_TRUE(logic.PrintConsumeLine(r.LineID, 2));
    EXPECT_GT(QFileInfo(logic.Print.outputFileName).size(), 0);
    // The list shows every line again.
    EXPECT_EQ(logic.cdsConsume.RecordCount(), 1);
    EXPECT_FALSE(logic.PrintConsumeLine(u"nothing"_s, 1));
}

// The window over the same shop.
class WorkerInputConsumeFrmTest : public WorkerInputConsumeTest
{
};

TEST_F(WorkerInputConsumeFrmTest, TheFunctionKeysChooseTheBoxesAndF5Saves)
{
    // R1 has a tea already.
    ASSERT_EQ(logic.SaveConsumeLine(Logic::BillKind::ReceiveID, u"R1"_s, u"0017"_s, false).Step,
              Step::Saved)
        << boxes.lastText().toStdString();
    TWorkerInputConsumeForm form;
    EXPECT_TRUE(form.windowTitle().startsWith(u"员工自助录单系统"_s));
    EXPECT_TRUE(form.rbHandBrand->isChecked());
    // F6 switches to the bill number and F1 back to the hand tag, whichever box has the key. F7
    // has no meaning here, so FormKeyUp returns false for it.
    QTest::keyClick(form.edtHandBrandID, Qt::Key_F6);
    EXPECT_TRUE(form.rbReceiveID->isChecked());
    QTest::keyClick(form.edtGoodsID, Qt::Key_F1);
    EXPECT_TRUE(form.rbHandBrand->isChecked());
    EXPECT_FALSE(form.FormKeyUp(Qt::Key_F7));
    // F5 from any box saves.
    boxes.clear();
    QTest::keyClick(form.edtGoodsID, Qt::Key_F5);
    EXPECT_EQ(boxes.lastText(), u"请输入手牌或接待单号!"_s);

    form.edtHandBrandID->setText(u"005"_s);
    // The window is not shown in this test, so no focus change fires the handlers and they are
    // called directly.
    form.edtHandBrandIDExit();
    EXPECT_FALSE(form.DBText1->text().isEmpty());
    EXPECT_EQ(form.dbedtPromotion->text(), u"周年庆"_s);
    // "zz" is a prefix of the initials ZZZL of item 9001 once it is in upper case.
    form.edtGoodsID->setText(u"zz"_s);
    form.edtGoodsIDChange();
    // The initials in lower case find the item.
    EXPECT_EQ(form.dbgGoods->model()->rowCount(), 1);
    // Leaving the box replaces "zz" with the id 9001 of the one match and prepares its slots. The
    // logic does not do this itself: SaveConsumeLine given "zz" reports an unknown item.
    EXPECT_TRUE(form.edtGoodsIDExit());
    EXPECT_EQ(form.edtGoodsID->text(), u"9001"_s);
    ASSERT_EQ(form.cxgdConsumeWorker->model()->rowCount(), 2);
    // Rows count from 0 here while WorkerRecNo counts from 1. Column 2 holds the mark for a named
    // technician, set by the plus.
    form.ConsumeWorkerEntered(0, u"1001+"_s);
    EXPECT_EQ(form.cxgdConsumeWorker->model()->data(form.cxgdConsumeWorker->model()->index(0, 2),
                                                    Qt::CheckStateRole),
              QVariant(Qt::Checked));
    form.ConsumeWorkerEntered(1, u"1999"_s);
    EXPECT_EQ(boxes.lastText(), u"您输入的[1999]员工编号不存在，请检查！"_s);
    // After an unknown number the window stays on slot 2, so it can be typed again. A valid number
    // in the last slot sets WorkerRecNo to 0, meaning that no slot is waiting.
    EXPECT_EQ(form.WorkerRecNo, 2);
    form.ConsumeWorkerEntered(1, u"1002"_s);
    EXPECT_EQ(form.WorkerRecNo, 0);
    saveScreenshot(form, u"workerinputconsume"_s);

    QTest::keyClick(form.edtGoodsID, Qt::Key_F5);
    EXPECT_EQ(rows(u"SELECT F_GOODSID, F_WORKERDEDUCT FROM T_CONSUME WHERE F_RECEIVEID = 'R1' "
                   u"AND F_GOODSID = '9001'"_s),
              (QStringList{u"9001|1001+足疗技师100%|1002推拿技师100%"_s}));
    // A saved line empties the boxes and slots for the next technician, while the list below keeps
    // showing the bill.
    EXPECT_TRUE(form.edtHandBrandID->text().isEmpty());
    EXPECT_TRUE(form.edtGoodsID->text().isEmpty());
    EXPECT_EQ(form.cxgdConsumeWorker->model()->rowCount(), 0);
    EXPECT_EQ(form.cxgrdConsume->model()->rowCount(), 2);
}

// Key 2 moves down and key 8 moves up, and each move puts the item into the box and prepares its
// slots.
TEST_F(WorkerInputConsumeFrmTest, EightAndTwoWalkTheItemListAndTheSlotsFollow)
{
    TWorkerInputConsumeForm form;
    TDataSetModel* goods = form.dbgGoods->model();
    ASSERT_GT(goods->rowCount(), 2);
    form.dbgGoods->view()->setCurrentIndex(goods->index(0, 0));
    EXPECT_TRUE(form.dbgGoodsKey(Qt::Key_2));
    EXPECT_EQ(form.edtGoodsID->text(), goods->cellText(1, 0));
    EXPECT_EQ(form.Logic().SlotsGoodsID(), goods->cellText(1, 0));
    EXPECT_TRUE(form.dbgGoodsKey(Qt::Key_8));
    // The second 8 comes when row 0 is already reached. It is still taken as handled and the
    // selection stays, so the list does not wrap round.
    EXPECT_TRUE(form.dbgGoodsKey(Qt::Key_8));
    EXPECT_EQ(form.edtGoodsID->text(), goods->cellText(0, 0));
    EXPECT_EQ(form.cxgdConsumeWorker->model()->rowCount(), 1); // 0001 足疗: one headship
    EXPECT_FALSE(form.dbgGoodsKey(Qt::Key_5));
}

// The first window is closed and destroyed before the second is built, so the second can know the
// choices only from what was stored in between.
TEST_F(WorkerInputConsumeFrmTest, TheSubCategoryChoiceIsKeptForTheNextWindow)
{
    int barGoods = 0;
    {
        TWorkerInputConsumeForm form;
        const int all = form.dbgGoods->model()->rowCount();
        ASSERT_GT(all, 0);
        for (int i = 0; i < form.cxccbGoodsType1->ItemCount(); ++i)
            form.cxccbGoodsType1->SetChecked(i, form.cxccbGoodsType1->Description(i) == u"茶水"_s);
        // Calls the change handler directly, so the filter surely runs before the rows are
        // counted.
        form.cxccbGoodsType1PropertiesChange();
        barGoods = form.dbgGoods->model()->rowCount();
        EXPECT_GT(barGoods, 0);
        EXPECT_LT(barGoods, all);
        form.cbAwokeNoWorker->setChecked(true);
        form.rbReceiveID->setChecked(true);
        form.edtPrintPages->setText(u"2"_s);
        form.spbtnSetupClick();
        EXPECT_EQ(form.spbtnSetup->text(), u"∨"_s);
        EXPECT_FALSE(form.pnlSetup->isHidden());
        form.close();
    }
    TWorkerInputConsumeForm again;
    EXPECT_EQ(again.CheckedGoodsTypes1(), QStringList{u"茶水"_s});
    EXPECT_EQ(again.dbgGoods->model()->rowCount(), barGoods);
    EXPECT_TRUE(again.cbAwokeNoWorker->isChecked());
    EXPECT_TRUE(again.rbReceiveID->isChecked());
    EXPECT_EQ(again.PrintPages(), 2);
    // The opened setup panel is not among the choices kept: a new window starts with it hidden and
    // the button back at "∧".
    EXPECT_TRUE(again.pnlSetup->isHidden());
    EXPECT_EQ(again.spbtnSetup->text(), u"∧"_s);
}

} // namespace

namespace {

// The keyboard road of a technician, where the platform gives the window the focus.
TEST_F(WorkerInputConsumeFrmTest, ATechnicianEntersALineWithTheKeyboardAlone)
{
    TWorkerInputConsumeForm form;
    form.show();
    form.activateWindow();
    // Without an active window no widget gets the focus, and the checks below would fail for
    // reasons outside the program. The test is therefore skipped on such a platform.
    if (!QTest::qWaitForWindowActive(&form))
        GTEST_SKIP() << "the platform gives no window the focus";
    form.edtHandBrandID->setFocus();
    QTest::keyClicks(form.edtHandBrandID, u"005"_s);
    QTest::keyClick(form.edtHandBrandID, Qt::Key_Return);
    // qWaitFor keeps the event loop running until the condition holds, so the test does not depend
    // on whether Enter acts at once or through a queued event.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Logic().ReceiveID() == u"R1"_s; }));
    EXPECT_EQ(QApplication::focusWidget(), form.edtGoodsID);
    QTest::keyClicks(form.edtGoodsID, u"9001"_s);
    QTest::keyClick(form.edtGoodsID, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.cxgdConsumeWorker->model()->rowCount() == 2; }));
    QTableView* slotView = form.cxgdConsumeWorker->view();
    EXPECT_EQ(slotView->currentIndex(), form.cxgdConsumeWorker->model()->index(0, 1));
    // Standing on a number cell opens its editor.
    const auto type = [&](const QString& aText) {
        // The editor may open a moment later, so this waits until a line edit has the focus. A
        // failed ASSERT returns from the lambda alone, and the test goes on with its next line.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
        QTest::keyClicks(QApplication::focusWidget(), aText);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    type(u"1001+"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return form.Logic().cdsConsumeWorker.Locate(u"F_WORKERID"_s, OleVariant(u"001-0001"_s));
    }));
    // Enter goes on to the next slot, and a number in the last one leads to "录单F5".
    EXPECT_TRUE(QTest::qWaitFor([&] { return slotView->currentIndex().column() == 2; }));
    // Column 2 is the mark for a named technician. Enter there moves on to the next row, where the
    // second number is typed.
    QTest::keyClick(slotView, Qt::Key_Return);
    EXPECT_EQ(slotView->currentIndex().row(), 1);
    type(u"1002"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form.bbtnInput; }));
    QTest::keyClick(form.bbtnInput, Qt::Key_F5);
    EXPECT_EQ(rows(u"SELECT F_WORKERDEDUCT FROM T_CONSUME WHERE F_RECEIVEID = 'R1'"_s),
              (QStringList{u"1001+足疗技师100%|1002推拿技师100%"_s}));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return QApplication::focusWidget() == form.edtHandBrandID; }));

    // F5 straight from a cell editor takes the number typed there.
    QTest::keyClicks(form.edtHandBrandID, u"006"_s);
    QTest::keyClick(form.edtHandBrandID, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Logic().ReceiveID() == u"R2"_s; }));
    QTest::keyClicks(form.edtGoodsID, u"9001"_s);
    QTest::keyClick(form.edtGoodsID, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr; }));
    // The number is still in the open editor when F5 comes, so it has to be taken into the slot
    // before the save reads the slots. Slot 2 stays empty and adds nothing to the stored text.
    QTest::keyClicks(QApplication::focusWidget(), u"1004"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(rows(u"SELECT F_WORKERDEDUCT FROM T_CONSUME WHERE F_RECEIVEID = 'R2'"_s),
              (QStringList{u"1004足疗技师100%"_s}));
    form.close();
}

} // namespace
