/*
 * Checks the printer list, the routing grid that sends tickets to printers, and the station's own
 * printer settings. The tests put rows into the demo shop's store, work the windows or their logic
 * object, and read the outcome back by SQL, through the relay's GetPrinter, or from a freshly made
 * object. The relay's printer and route lists are globals shared by the whole process, so the
 * fixture empties them after each test.
 */
#include "Setup/PrinterBrowseFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "Exception.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace printer_setup_test {

// The demo shop with three printers of keys 2, 3 and 12 (no printer of the machine is ever
// asked for).
class PrinterSetupTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        for (const auto& [key, name] : {std::pair{2, u"前台"}, {3, u"吧台"}, {12, u"厨房"}})
            store().exec(u"INSERT INTO T_PRINTER (F_AUTOID, F_NAME, F_PRINTERNAME, F_SHOPID) "
                         u"VALUES (?, ?, ?, '001')"_s,
                         {key, QString::fromUtf16(name), u"PDF-%1"_s.arg(key)});
        BaseDSSM->cdsT_ROOMTYPE->SetData(
            TBaseInfoRuleClient().GetAllByShopID(4, true, false, u"001"_s));
    }
    void TearDown() override
    {
        // These lists outlive the fixture; left filled, they would let the next test's relay calls
        // find this test's printers and routes.
        gPrinterList.load({});
        gPrinterSetUpList.load({});
        DemoShopWindowTest::TearDown();
    }
    // Gives the first column of the first row. No row, NULL and empty text all come back as an
    // empty string.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : QString();
    }
    static void showAt1366(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
        // The short wait between the two rounds lets delayed events arrive, so that focus and
        // layout have settled before a test checks them or takes a screenshot.
        QTest::qWait(20);
        QApplication::processEvents();
    }
    // Returns the message of the Exception that aSave throws, or an empty string when it returns
    // normally. Comparing with a message therefore also proves that the save was refused by
    // throwing; the save's own bool result is dropped.
    static QString nothingSaved(const std::function<void()>& aSave)
    {
        try {
            aSave();
        } catch (const Exception& e) {
            return e.message();
        }
        return {};
    }
};

// A routing row's printer list ticks each printer whose key it names whole.
TEST_F(PrinterSetupTest, TheGridTicksThePrintersARowNames)
{
    struct Case
    {
        QString printers;
        QList<int> ticked; // of the columns 2, 3, 12
    };
    // 12 contains the digit 2, so matching by substring would tick printer 2 in the first case. "
    // 3 ," has blanks and an empty last part, which must not matter. "1,22" names no existing key,
    // although 1 begins 12 and 22 contains 2.
    const Case cases[] = {
        {u"12"_s, {0, 0, 1}},
        {u"2,3"_s, {1, 1, 0}},
        {u" 3 ,"_s, {0, 1, 0}},
        {u"1,22"_s, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printers.toStdString());
        // Each case inserts its row under key 1 and expects exactly one row in the grid, so the
        // row of the case before has to go.
        store().exec(u"DELETE FROM T_PRINTERSETUP"_s);
        store().exec(
            u"INSERT INTO T_PRINTERSETUP (F_AUTOID, F_PRINTERS, F_SHOPID, F_TYPE, F_AMOUNT) "
            u"VALUES (1, ?, '001', '茶水', 1)"_s,
            {c.printers});
        TPrinterBrowseLogic logic;
        logic.Refresh();
        TClientDataSet& grid = logic.cdsPrinterSetUpConfig;
        ASSERT_EQ(grid.RecordCount(), 1);
        QList<int> ticked;
        for (const auto& column : logic.PrinterColumns())
            ticked << grid.FieldByName(column.field)->AsInteger();
        EXPECT_EQ(ticked, c.ticked);
    }
}

// The print types: the calls but "取消" and "静音", then the fixed kinds.
TEST_F(PrinterSetupTest, PrintTypesLeaveOutCancelAndMute)
{
    store().exec(u"DELETE FROM T_CALL"_s);
    int key = 0;
    for (const QString& name : {u"加钟"_s, u"取消"_s, u"静音"_s, u"买单"_s})
        store().exec(u"INSERT INTO T_CALL (F_AUTOID, F_SHOWNAME, F_SHOPID) VALUES (?, ?, '001')"_s,
                     {++key, name});
    // PrintTypes() is static and is handed no rows; the calls reach it through this shared
    // dataset, which must be loaded after the inserts.
    CdsDSSM->cdsCall->SetData(TRoomRuleClient().GetAllCall(u"001"_s));
    // The order counts too: plain "呼叫" first, then calls 1 and 4 with the prefix "呼叫-", then the
    // fixed kinds.
    EXPECT_EQ(TPrinterBrowseLogic::PrintTypes(),
              (QStringList{u"呼叫"_s, u"呼叫-加钟"_s, u"呼叫-买单"_s, u"茶水"_s, u"满意卡"_s,
                           u"鞋吧结账单"_s, u"项目核对单"_s, u"提醒-加茶水"_s, u"清水"_s,
                           u"清洁单"_s, u"药水"_s}));
}

// Two new rows become two server rows; a cleared criterion is cleared in the stored row;
// nothing changed says so on either tab.
TEST_F(PrinterSetupTest, RoutingRowsAreSavedFromTheGrid)
{
    // Row 5 starts with a goods type, so that there is a stored criterion to clear.
    store().exec(u"INSERT INTO T_PRINTERSETUP (F_AUTOID, F_GOODSTYPE1ID, F_PRINTERS, F_SHOPID, "
                 u"F_TYPE, F_AMOUNT) VALUES (5, 'C01', '2', '001', '项目核对单', 1)"_s);
    TPrinterBrowseForm w;
    showAt1366(w);
    EXPECT_EQ(w.pcMain->currentIndex(), 0);
    EXPECT_EQ(nothingSaved([&] { w.bbtnSaveClick(); }), u"您未进行任何数据修改!"_s);
    TClientDataSet& grid = w.Logic().cdsPrinterSetUpConfig;
    ASSERT_TRUE(grid.Locate(u"编号"_s, OleVariant(5)));
    EXPECT_FALSE(grid.FieldByName(u"项目小类")->AsString().isEmpty());
    grid.Edit();
    grid.FieldByName(u"项目小类")->SetAsString(QString());
    grid.Post();

    // The copy count also tells the two new rows apart: the checks below find the second one by
    // its amount of 3.
    for (int copies : {2, 3}) {
        // Adding leaves the grid on a new row in edit state, so the fields are set without calling
        // Edit, and Post ends the row.
        w.bbtnAddClick();
        EXPECT_EQ(w.focusWidget(), w.cbbGoodsType1);
        for (const auto& column : w.Logic().PrinterColumns())
            EXPECT_EQ(grid.FieldByName(column.field)->AsInteger(), 0);
        EXPECT_EQ(grid.FieldByName(u"备注")->AsString(), QString());
        grid.FieldByName(u"打印类型")->SetAsString(u"茶水"_s);
        grid.FieldByName(u"页数")->SetAsInteger(copies);
        // A printer's column is named "P" plus its key; ticking P3 has to be stored as '3' in
        // F_PRINTERS.
        grid.FieldByName(u"P3")->SetAsInteger(1);
        // The second routes only the tickets of the rooms in one area.
        if (copies == 3)
            grid.FieldByName(u"房间区域")->SetAsString(u"贵宾区"_s);
        grid.Post();
    }
    saveScreenshot(w, u"PrinterBrowseForm"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    // Counting distinct positive keys shows that each new row got its own; two rows sharing one
    // key would give 1.
    EXPECT_EQ(text(u"SELECT COUNT(DISTINCT F_AUTOID) FROM T_PRINTERSETUP WHERE F_TYPE = '茶水' "
                   u"AND F_PRINTERS = '3' AND F_AUTOID > 0 AND F_SHOPID = '001'"_s),
              u"2"_s);
    EXPECT_EQ(text(u"SELECT COALESCE(F_GOODSTYPE1ID, '') FROM T_PRINTERSETUP WHERE F_AUTOID = 5"_s),
              QString());
    EXPECT_EQ(
        text(u"SELECT F_ROOMAREA FROM T_PRINTERSETUP WHERE F_TYPE = '茶水' AND F_AMOUNT = 3"_s),
        u"贵宾区"_s);
    // Reads the routes again, so that the area checked next comes from the store and not from the
    // edit above.
    w.Logic().LoadRoutes();
    ASSERT_TRUE(grid.Locate(u"页数"_s, OleVariant(3)));
    EXPECT_EQ(grid.FieldByName(u"房间区域")->AsString(), u"贵宾区"_s);

    w.pcMain->setCurrentIndex(1);
    EXPECT_EQ(nothingSaved([&] { w.bbtnSaveClick(); }), u"您未进行任何数据修改!"_s);
}

// A printer added on its tab gets its server key and its own column in the routing grid; a
// ticket routed to it reaches the relay's lists once the window closes, with its copies.
TEST_F(PrinterSetupTest, ARoutedTicketGoesToItsPrinterAfterClosing)
{
    // Fills the relay's lists before the route exists, so that the empty answer further down shows
    // that saving alone does not refresh them.
    TSharedMemoryDataRule::ReloadPrinters();
    TPrinterBrowseForm w;
    showAt1366(w);
    w.pcMain->setCurrentIndex(1);
    w.bbtnAddClick();
    EXPECT_EQ(w.focusWidget(), w.dbeName);
    w.dbeName->setText(u"水吧"_s);
    // setText does not emit textEdited, which Qt sends only for typing, so the test emits it
    // itself.
    emit w.dbeName->textEdited(u"水吧"_s);
    w.cbbPrinterName->setCurrentText(u"PDF-BAR"_s);
    w.Logic().cdsPrinter.FieldByName(u"F_PRINTERNAME")->SetAsString(u"PDF-BAR"_s);
    saveScreenshot(w, u"PrinterBrowseForm-printers"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    // The key is known only after the save; it names the new printer's grid column below.
    const QString key = text(u"SELECT F_AUTOID FROM T_PRINTER WHERE F_NAME = '水吧'"_s);
    ASSERT_GT(key.toInt(), 0);
    ASSERT_EQ(w.Logic().PrinterColumns().size(), 4);

    w.pcMain->setCurrentIndex(0);
    w.bbtnAddClick();
    TClientDataSet& grid = w.Logic().cdsPrinterSetUpConfig;
    grid.FieldByName(u"打印类型")->SetAsString(u"茶水"_s);
    grid.FieldByName(u"页数")->SetAsInteger(2);
    grid.FieldByName(QString(u"P"_s + key))->SetAsInteger(1);
    grid.Post();
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    // Until the window closes the relay prints by the rows it read.
    TKivServiceMessage tea;
    tea.Value = u"8号房 加茶"_s;
    EXPECT_TRUE(TKivService::GetPrinter(tea, u"茶水"_s, {}, {}).isEmpty());
    w.close();
    const TKivServiceMessageArr sent = TKivService::GetPrinter(tea, u"茶水"_s, {}, {});
    // Two copies travel as one message with the count in PlaySyc, not as two messages.
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].Printer, u"PDF-BAR"_s);
    EXPECT_EQ(sent[0].PlaySyc, 2);
}

// The routing grid keeps what the user made of its columns, in "GridIni/PrinterBrowseForm.ini",
// across openings.
TEST_F(PrinterSetupTest, TheRoutingGridKeepsItsColumns)
{
    {
        TPrinterBrowseForm w;
        showAt1366(w);
        w.cxgdSetUp->view()->setColumnHidden(7, true);
        w.cxgdSetUp->view()->setColumnWidth(1, 133);
        w.close();
    }
    // Checked on its own, so that a failure shows whether writing the layout or reading it back
    // went wrong.
    ASSERT_TRUE(QFile::exists(dir.path() + u"/GridIni/PrinterBrowseForm.ini"_s));
    TPrinterBrowseForm again;
    showAt1366(again);
    EXPECT_TRUE(again.cxgdSetUp->view()->isColumnHidden(7));
    EXPECT_EQ(again.cxgdSetUp->view()->columnWidth(1), 133);
}

// "打印机设置" writes this station's printers, its own default among them, and shows them again.
TEST_F(PrinterSetupTest, TheStationsPrintersAreKeptInItsFile)
{
    {
        TPrinterEdiTForm w;
        showAt1366(w);
        saveScreenshot(w, u"PrinterEdiTForm"_s);
        // Five different names, so that two settings swapped on the way to the file would show.
        w.cbbDefault->setCurrentText(u"PDF-2"_s);
        w.cbbCheckOut->setCurrentText(u"PDF-3"_s);
        w.cbbSupplement->setCurrentText(u"PDF-12"_s);
        w.cbbViewCard->setCurrentText(u"PDF-VIEW"_s);
        w.cbbPoint->setCurrentText(u"PDF-POINT"_s);
        w.btnSaveClick();
    }
    // A new TAppInfo on the same folder reads what was stored, after the window is gone.
    const TAppInfo info(dir.path());
    EXPECT_EQ(info.DefaultPrinter(), u"PDF-2"_s);
    EXPECT_EQ(info.CheckOutPrinter(), u"PDF-3"_s);
    EXPECT_EQ(info.SupplementPrinter(), u"PDF-12"_s);
    EXPECT_EQ(info.ViewCardPrinter(), u"PDF-VIEW"_s);
    EXPECT_EQ(info.PointPrinter(), u"PDF-POINT"_s);
    // This window is never shown: the stored names must already be in the boxes once it is
    // constructed.
    TPrinterEdiTForm again;
    EXPECT_EQ(again.cbbViewCard->currentText(), u"PDF-VIEW"_s);
}

} // namespace printer_setup_test
