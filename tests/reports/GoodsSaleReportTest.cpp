/*
 * Tests the goods sale report in two layers: the plain logic that picks the server read, builds
 * filter texts and works out the profit, and the window itself on a seeded shop. The window's mode
 * is its ShowType property: 1 lists consumption lines, 3 those of open bills, 2 ranks goods.
 * Setting it starts a read that ends later, so the window tests go through open(), which waits for
 * the rows. The fixture's three lines on two bills explain the expected counts: three lines in
 * mode 1, one in mode 3, two goods in mode 2.
 */
#include "GoodsSaleReportFrm.h"
#include "GoodsSaleReportLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CheckComboBox.h"
#include "DateTime.h"
#include "MsgFrm.h"
#include "ParameterRecord.h"
#include "grid/DataSetGrid.h"
#include "methods/ConsumeRuleMethods.h"
#include "report/Report.h"
#include "report/ReportOutput.h"
#include "store/Store.h"
#include "store/StoreDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace goods_sale_report_test {

using Logic = TGoodsSaleReportLogic;

// Which read each mode makes, with and without the checkout-time parameter and the room area.
TEST(GoodsSaleReportLogicTest, EachModeReadsThroughItsMethod)
{
    struct Case
    {
        int showType;
        bool byCheckout;
        bool area;
        // Kept as a pointer because the test compares the identity of the method descriptor, not
        // its content.
        const RpcMethodInfo* method;
        bool offersAllOpen;
    };
    using namespace TConsumeRule;
    // The checkout-time parameter switches modes 1 and 2 to the variants with an A, while mode 3
    // keeps its method either way. Mode 7 reads like mode 2. The choice to show all open bills is
    // offered only outside mode 3 and without checkout time; the room area does not affect it.
    const Case cases[] = {
        {1, false, false, &GetGoodsSaleFilterDetail, true},
        {1, true, false, &GetGoodsSaleFilterDetailA, false},
        {3, false, false, &GetGoodsSaleDetail, false},
        {3, true, false, &GetGoodsSaleDetail, false},
        {2, false, false, &GetGoodsSaleStat, true},
        {2, true, false, &GetGoodsSaleStatA, false},
        {7, false, false, &GetGoodsSaleStat, true},
        {1, false, true, &GetGoodsSaleFilterDetailWithRoomArea, true},
        {1, true, true, &GetGoodsSaleFilterDetailAWithRoomArea, false},
        {3, false, true, &GetGoodsSaleDetailWithRoomArea, false},
        {2, false, true, &GetGoodsSaleStatWithRoomArea, true},
        {2, true, true, &GetGoodsSaleStatAWithRoomArea, false},
    };
    for (const Case& c : cases) {
        Logic::TRequest r;
        r.showType = c.showType;
        r.byCheckoutTime = c.byCheckout;
        r.roomArea = c.area;
        // Method has to return a reference to the shared descriptor; the address of a copy would
        // not match.
        EXPECT_EQ(&Logic::Method(r), c.method) << c.showType << c.byCheckout << c.area;
        EXPECT_EQ(Logic::OffersAllNoCheckout(c.showType, c.byCheckout), c.offersAllOpen);
    }
    EXPECT_EQ(Logic::Caption(1), u"产品消费明细报表"_s);
    EXPECT_EQ(Logic::Caption(3), u"当天未结消费明细报表"_s);
    EXPECT_EQ(Logic::Caption(2), u"产品消费排行榜"_s);
    // Mode 3 uses the layout name whose file the mode 1 window also leaves behind, while the
    // statistics have one of their own.
    EXPECT_EQ(Logic::LayoutName(3), u"GoodsSaleReporTFormbtvGoods"_s);
    EXPECT_EQ(Logic::LayoutName(2), u"GoodsSaleReporTFormbtvGoods1"_s);
}

// The statistics' filter and the hidden goods types; quotes typed are doubled.
TEST(GoodsSaleReportLogicTest, FiltersAreBuiltFromWhatWasChosen)
{
    // The filter is compared as exact text, so even the double space after AND counts.
    EXPECT_EQ(Logic::StatFilter(u"12"_s, {u"3"_s}, {}),
              u"F_GoodsID like'12%' AND  F_GOODSTYPEID in ('3')"_s);
    // With nothing chosen the filter is a condition true for every row, not an empty text.
    EXPECT_EQ(Logic::StatFilter({}, {}, {}), u"1=1"_s);
    // The quote inside the name is doubled, otherwise it would end the SQL text early.
    EXPECT_EQ(Logic::StatFilter({}, {}, {u"足'浴"_s, u"茶水"_s}),
              u" F_GOODSTYPE1NAME in ('足''浴','茶水')"_s);
    EXPECT_EQ(Logic::StatFilter(u"A"_s, {u"1"_s, u"2"_s}, {u"茶水"_s}),
              u"F_GoodsID like'A%' AND  F_GOODSTYPEID in ('1','2') AND F_GOODSTYPE1NAME in "
              u"('茶水')"_s);
    TSystemParameter p;
    p.ShowGTServe = false;
    p.ShowGTServe1 = false;
    p.ShowGTServe2 = true;
    p.ShowGTServe3 = true;
    p.ShowGTGoods1 = true;
    // Each type switched off adds one exclusion, here types 3 and 1, joined with "and" so that
    // both stay hidden.
    EXPECT_EQ(Logic::GoodsTypeFilter(p), u"F_ID <> '3' and F_ID <> '1'"_s);
    p.GTServe = u"服务"_s;
    p.GTGoods = u"商品"_s;
    // The same caption now belongs to two types; the lookup below must settle on type 2.
    p.GTServe1 = u"商品"_s;
    EXPECT_EQ(Logic::TypeIDOfCaption(p, u"商品"_s), u"2"_s);
    EXPECT_EQ(Logic::TypeIDOfCaption(p, u"无此类"_s), QString());
    EXPECT_EQ(Logic::TypeCaption(p, u"1"_s), u"服务"_s);
    EXPECT_EQ(Logic::TypeCaption(p, u"9"_s), QString());
    // Price less cost, times amount: (10 - 6.5) * 2 = 7.
    EXPECT_EQ(Logic::GrossProfit(Currency(10), Currency::fromString(u"6.5"_s), Currency(2)),
              Currency(7));
}

// The demo shop with a checked-out bill of two lines and an open one, read in each mode.
class GoodsSaleReportTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001','002'"_s;
        // One moment is taken for the bills, the checkout and the lines, so they all fall into the
        // same period.
        const QVariant at =
            storeValue(store().driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime);
        store().exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_USERID) VALUES "
                     u"('001-GS1', ?, '001', 'admin')"_s,
                     {at});
        // R-GS1 is tied to the checkout; R-GS2 gets a null there, which is what makes it an open
        // bill.
        for (const auto& [receive, checkout] :
             {std::pair{u"R-GS1"_s, QVariant(u"001-GS1"_s)}, {u"R-GS2"_s, QVariant()}})
            store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                         u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES (?, '001', "
                         u"'', ?, 1, ?, 'admin', 0, ?)"_s,
                         {receive, at, money(u"0"_s), checkout});
        // Goods 0001 appears on both bills, with amount 2 here and 1 on the open one, so a test
        // can tell the lines apart by amount.
        line(u"L-GS1"_s, u"R-GS1"_s, u"0001"_s, u"10"_s, u"2"_s, u"6.5"_s, at);
        line(u"L-GS2"_s, u"R-GS1"_s, u"0002"_s, u"68"_s, u"1"_s, u"20"_s, at);
        line(u"L-GS3"_s, u"R-GS2"_s, u"0001"_s, u"10"_s, u"1"_s, u"6.5"_s, at);
    }
    void TearDown() override
    {
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    QVariant money(const QString& aText)
    {
        return store().driver().moneyValue(Currency::fromString(aText));
    }
    void line(const QString& aID, const QString& aReceive, const QString& aGoods,
              const QString& aPrice, const QString& aAmount, const QString& aCost,
              const QVariant& aAt)
    {
        // The line total is price times amount, 20 for two at 10, while F_COST keeps the cost of a
        // single unit.
        const Currency sum =
            Currency::fromString(aPrice) * Currency::fromString(aAmount);
        store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_OLDPRICE, "
                     u"F_AMOUNT, F_GATHERINGSUM, F_COST, F_USERID, F_ENTERDATETIME, F_ISPRESENT) "
                     u"VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'admin', ?, 0)"_s,
                     {aID, aReceive, aGoods, money(aPrice), money(aPrice), money(aAmount),
                      store().driver().moneyValue(sum), money(aCost), aAt});
    }
    // Sets the mode as the menu does and waits for the rows.
    void open(TGoodsSaleReporTForm& w, int aShowType)
    {
        // Set by property name, which starts the read for that mode.
        w.setProperty("ShowType", aShowType);
        // Gives up after 10 seconds. A failed ASSERT leaves only this helper, so the calling test
        // still runs on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.IsLoading(); }, 10000));
        QApplication::processEvents();
    }
    RecordingMsgForm errors;
};

// Each mode has its own block, so one window is destroyed before the next is opened.
TEST_F(GoodsSaleReportTest, TheModesListTheirRowsWithTheGrossProfit)
{
    {
        TGoodsSaleReporTForm w;
        open(w, 1);
        EXPECT_EQ(w.windowTitle(), u"产品消费明细报表"_s);
        // The window has not been shown yet, so isVisible would be false for everything;
        // isVisibleTo tells whether the control would appear along with it.
        EXPECT_TRUE(w.cbShowAllNoCheckout->isVisibleTo(&w));
        EXPECT_FALSE(w.cbOption->isVisibleTo(&w));
        EXPECT_TRUE(w.cxgrdDetail->isVisibleTo(&w));
        ASSERT_TRUE(w.lblStatus->isHidden()) << w.lblStatus->text().toStdString();
        TClientDataSet& rows = w.cdsGoodsSaleDetail;
        // Mode 1 includes the line of the open bill.
        EXPECT_EQ(rows.RecordCount(), 3);
        ASSERT_TRUE(rows.Locate(u"F_GOODSID"_s, OleVariant(u"0002"_s)));
        // One unit sold at 68 with a cost of 20 leaves 48.
        EXPECT_EQ(rows.FieldByName(u"F_GrossProfit"_s)->AsCurrency(), Currency(48));
        // Searching by amount 2 finds the checked-out line of goods 0001; its code alone would fit
        // two rows.
        ASSERT_TRUE(rows.Locate(u"F_AMOUNT"_s, OleVariant(Currency(2))));
        EXPECT_EQ(rows.FieldByName(u"F_GrossProfit"_s)->AsCurrency(), Currency(7));
        EXPECT_FALSE(rows.FieldByName(u"F_GoodsShowCaption"_s)->IsNull());
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        saveScreenshot(w, u"GoodsSaleReporTForm-detail"_s);
    }
    {
        TGoodsSaleReporTForm w;
        open(w, 3);
        EXPECT_FALSE(w.cbShowAllNoCheckout->isVisibleTo(&w));
        // Only L-GS3 remains, the line whose bill has no checkout.
        EXPECT_EQ(w.cdsGoodsSaleDetail.RecordCount(), 1);
    }
    {
        TGoodsSaleReporTForm w;
        open(w, 2);
        EXPECT_EQ(w.windowTitle(), u"产品消费排行榜"_s);
        EXPECT_TRUE(w.cbOption->isVisibleTo(&w));
        EXPECT_TRUE(w.cxgrdStat->isVisibleTo(&w));
        EXPECT_FALSE(w.DBLookupComboboxEh1->isVisibleTo(&w));
        EXPECT_EQ(w.cdsGoodsSaleStat.Filter(), u"1=1"_s);
        // The two lines of goods 0001 merge into one row, so three lines give two.
        EXPECT_EQ(w.cdsGoodsSaleStat.RecordCount(), 2);
        w.edtGoodsID->setText(u"0002"_s);
        w.FilterGoodsSaleStat();
        EXPECT_EQ(w.cdsGoodsSaleStat.RecordCount(), 1);
        // As a wildcard the underscore would match 0002, so zero rows show that it is compared as
        // a plain character.
        w.edtGoodsID->setText(u"00_2"_s);
        w.FilterGoodsSaleStat();
        EXPECT_EQ(w.cdsGoodsSaleStat.RecordCount(), 0);
        w.edtGoodsID->clear();
        w.FilterGoodsSaleStat();
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        saveScreenshot(w, u"GoodsSaleReporTForm-stat"_s);
    }
    {
        // The variant with room areas reads through other methods; both bills carry the same empty
        // room, so there are still two rows.
        TGoodsSaleReporTWithRoomAreaForm w;
        open(w, 2);
        EXPECT_FALSE(w.cbOption->isVisibleTo(&w));
        EXPECT_EQ(w.cdsGoodsSaleStat.RecordCount(), 2) << w.lblStatus->text().toStdString();
        EXPECT_NE(w.cdsGoodsSaleStat.FindField(u"F_ROOMAREA"_s), nullptr);
    }
    // Runs after the last block, so a message from any of the four windows fails the test, and
    // each one is reported.
    for (const auto& e : errors.shown())
        ADD_FAILURE() << e.msg.toStdString();
}

// Without right 18 the operator is the logged-in user and cannot be chosen; a layout reset in
// the statistics deletes only the statistics' layout.
TEST_F(GoodsSaleReportTest, TheOperatorAndTheLayoutsKeepToTheirMode)
{
    // Right 18 is at index 17, as the string counts from 0.
    gPopedomValue[17] = u'0';
    {
        TGoodsSaleReporTForm w;
        open(w, 1);
        EXPECT_FALSE(w.DBLookupComboboxEh1->isEnabled());
        EXPECT_EQ(w.DBLookupComboboxEh1->currentText(), u"admin"_s);
    }
    const QString detail = dir.path() + u"/GridIni/GoodsSaleReporTFormbtvGoods.ini"_s;
    const QString stat = dir.path() + u"/GridIni/GoodsSaleReporTFormbtvGoods1.ini"_s;
    // Checked once the window is gone; this is the file that the reset further down has to leave
    // alone.
    ASSERT_TRUE(QFile::exists(detail));
    {
        TGoodsSaleReporTForm w;
        open(w, 2);
    }
    ASSERT_TRUE(QFile::exists(stat));
    TGoodsSaleReporTForm w;
    open(w, 2);
    // The answer is queued first because ResetLayout asks for confirmation while it runs.
    boxes.answerNext(IDYES);
    w.ResetLayout();
    // Looked at while w still exists, since the blocks above show that a window which has come and
    // gone leaves its layout file behind.
    EXPECT_FALSE(QFile::exists(stat));
    EXPECT_TRUE(QFile::exists(detail));
}

// The print binds the mode's rows and heads the page with the period.
TEST_F(GoodsSaleReportTest, ThePrintShowsThePeriodAndTheRows)
{
    const QDir shipped(QStringLiteral(KIV_RECEIVE_REPORT_DIR));
    QDir().mkpath(dir.path() + u"/Report"_s);
    for (const QString& name : {u"GoodsSaleStat.fr3"_s, u"GoodsSaleDetail.fr3"_s})
        QFile::copy(shipped.filePath(name), dir.path() + u"/Report/"_s + name);
    QStringList printed;
    // The hook writes to a local list by reference, so it has to be removed before this test
    // returns.
    TReportOutput::SetOutput([&](TReport& aReport, const TReportJob&) {
        aReport.PrepareReport();
        printed << aReport.Prepared().dump();
        return true;
    });
    TGoodsSaleReporTForm w;
    open(w, 2);
    EXPECT_TRUE(w.PrintTemplate());
    // Removed ahead of the ASSERT, which would leave the test early on failure with the hook still
    // set.
    TReportOutput::SetOutput({});
    ASSERT_EQ(printed.size(), 1);
    // The tilde directly after the start time shows that the heading holds a period, not just a
    // date.
    EXPECT_TRUE(printed[0].contains(w.dbdtehStart->Text() + u"~"_s)) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(u"产品消费排行榜"_s));
}

} // namespace goods_sale_report_test
