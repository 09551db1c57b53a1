/*
 * Drives the depot, supplier and voucher windows as a user would, over a real test server and
 * database, and checks both what the widgets show and what SQL reads back from the store. The
 * fixture builds server, shared data modules and session globals before a test and takes them down
 * after it. Windows read those globals, so a test changes them before it constructs a window.
 * Message boxes are recorded and answered from a queue, so the answers are set before the click
 * that asks. Editors and file choices go through callbacks that the tests supply.
 */
#include "Stock/DepotFrm.h"
#include "Stock/GoodsRowsPanel.h"
#include "Stock/StockForms.h"
#include "Stock/StockInDetailEditFrm.h"
#include "Stock/SupplierEditFrm.h"
#include "Stock/SupplierFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "SearchFrm.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "grid/cxGridMenuUnt.h"
#include "proxies/SearchConditionRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "sheet/SheetReader.h"
#include "store/Store.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace stock_windows_test {

// The stock windows over the demo chain: station shop 001, the admin with every right, the
// shared shop list, and the demo's depot 01 "总仓".
class StockWindowsTest : public ::testing::Test
{
protected:
    // The order matters: the pool is installed before the data modules, and the modules exist
    // before CdsDSSM is filled. The session globals outlive a fixture object, so they are set
    // again for each test.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gShopList = u"'001','002'"_s;
        gUserName = u"admin"_s;
        // One character per right, right n at index n - 1: right 113 is read at index 112. A test
        // withdraws a right by writing '0' there, and must do so before it constructs the window.
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        CdsDSSM->cdsSearchCondition->SetData(TSearchConditionRuleClient().GetAll(false));
    }
    // Undoes SetUp so that no global carries over to the next test in the process. The modules go
    // before the pool is removed, the reverse of how they were built. gCurMonth is not cleared
    // here: the tests that set it clear it themselves at their end.
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Gives the first column of each row as text, in the query's order. NULL reads as an empty
    // string, so a query that has to tell several columns apart joins them with '|' into one.
    QStringList column(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        QSqlQuery q = store().exec(sql, binds);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Gives the first value, or an empty string when the query finds no row, because value(0) on
    // an empty list yields a default QString. An expected non-empty text therefore also proves
    // that the row exists.
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        return column(sql, binds).value(0);
    }
    // The size is fixed so that layout and screenshots do not depend on a window's own default.
    // Pending events are run before returning, so the test looks at a window that is laid out.
    template <class W> void show(W& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
    }
    // QLineEdit::setText emits textChanged but not textEdited, which Qt keeps for the user's own
    // typing. The signal is emitted by hand so that handlers bound to it run as they would for
    // keys.
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
    // The key is the caller's choice, so a test can name the supplier again in its SQL. The
    // supplier starts in use, F_ISSTOP being 0, with the contact '王'.
    void supplier(int aAutoID, const QString& aName, const QString& aShop = u"001"_s)
    {
        store().exec(u"INSERT INTO T_SUPPLIER (F_AUTOID, F_NAME, F_LINKMAN, F_SHOPID, F_ISSTOP) "
                     u"VALUES (?, ?, '王', ?, 0)"_s,
                     {aAutoID, aName, aShop});
    }
    // A stock-in line of the demo's depot naming the supplier.
    void stockInLine(int aSupplier)
    {
        // Money and amount fields are bound in the form the store's driver keeps them, and
        // readMoney is the way back. The line's F_AUTOID is fixed at 880001, so a second call
        // within a test would insert the same key again.
        const QVariant one = store().driver().moneyValue(Currency(1));
        store().exec(u"INSERT INTO T_STOCKINDETAIL (F_AUTOID, F_ID, F_MONTH, F_DATE, F_GOODSID, "
                     u"F_AMOUNT, F_PRICE, F_USERNAME, F_SHOPID, F_DEPOTID, F_SUPPLIERID) VALUES "
                     u"(880001, 'RK-1', '202401', ?, 'G1', ?, ?, 'admin', '001', '01', ?)"_s,
                     {QDateTime(QDate(2024, 1, 5), QTime(10, 0)), one, one, aSupplier});
    }

    // Members are destroyed in reverse order, so the server and the temporary folder outlive the
    // modules that use them, even if TearDown has not reset the modules.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    // Records each message with its flags in place of a box that would wait for a user. Answers
    // given with answerNext are used up in the order they were queued.
    RecordingMessageBox boxes;
};

} // namespace stock_windows_test

using namespace stock_windows_test;

// A manager adds depot "10" after "01" to "09": the next code, order 999, the station's shop
// and "√"; the save says "保存成功！" and the list is read again; saving again without a change
// shows nothing.
TEST_F(StockWindowsTest, ANewDepotTakesTheNextCodeAndTheStationsShop)
{
    // Adds "02" to "09" with order numbers 2 to 9. With the demo's "01" that makes nine depots, so
    // the next free code is the first that needs no leading zero.
    for (int n = 2; n <= 9; ++n)
        store().exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) "
                     u"VALUES (?, ?, ?, 1, '001')"_s,
                     {QVariant(u"0"_s + QString::number(n)),
                      QVariant(u"分仓"_s + QString::number(n)), QVariant(n)});
    TDepoTForm w;
    show(w);
    ASSERT_EQ(w.Logic().Rows().RecordCount(), 9);
    EXPECT_TRUE(w.dbeID->isReadOnly());
    EXPECT_TRUE(w.cxdblcbShopID->isEnabled()) << "right 113 on a station of a shop";

    // The key field opens for typing only on a depot not yet stored. It was read-only before this
    // click and is read-only again once the save has gone through.
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(w.dbeID->text(), u"10"_s);
    EXPECT_FALSE(w.dbeID->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), w.dbeName);
    EXPECT_EQ(w.dbeOrderIndex->text(), u"999"_s);
    EXPECT_EQ(w.cxdblcbShopID->currentData().toString(), u"001"_s);
    EXPECT_TRUE(w.dbchAvailable->isChecked());
    // The name is the one field typed. The other values found in the stored row below, 999, 1 and
    // 001, come from the defaults that the add button filled in.
    type(w.dbeName, u"冷库"_s);
    saveScreenshot(w, u"DepoTForm"_s);
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    // The flags hold the buttons as well as the icon, so they are masked before the icon is
    // compared.
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONINFORMATION);
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_ORDERINDEX || '|' || F_AVAILABLE || '|' || "
                   u"F_SHOPID FROM T_DEPOT WHERE F_ID = '10'"_s),
              u"冷库|999|1|001"_s);
    EXPECT_TRUE(w.dbeID->isReadOnly());
    EXPECT_EQ(w.Logic().Rows().RecordCount(), 10) << "read again";
    // Rows and columns count from 0, so row 9 is the tenth depot. Its order number 999 places it
    // behind the seeded 2 to 9.
    EXPECT_EQ(w.cxgdMain->model()->cellText(9, 4), u"√"_s) << "the new depot is last, in use";

    // The number of boxes is compared, not the last text: lastText would still give the first
    // save's message and could not show that the second save stayed silent.
    const int shown = int(boxes.shown().size());
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    EXPECT_EQ(int(boxes.shown().size()), shown) << "nothing to save, nothing shown";
}

// A depot that holds stock is not deleted: the server's refusal is shown, the change stays
// pending until "取消(&C)" brings the depot back, and the depot stays stored.
TEST_F(StockWindowsTest, ADepotWithStockStays)
{
    // One stock row for depot 01 with an opening amount of 3 and no movements. It is this record
    // that the server's refusal below speaks of.
    const QVariant zero = store().driver().moneyValue(Currency(0));
    store().exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
                 u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (870001, 'G1', '001', "
                 u"'01', '202401', ?, ?, ?, ?, ?)"_s,
                 {store().driver().moneyValue(Currency(3)), zero, zero, zero, zero});
    TDepoTForm w;
    show(w);
    ASSERT_EQ(w.Logic().Rows().RecordCount(), 1);
    // The delete takes the row out of the window's own data set only. The server first hears of it
    // on save, which is why the count is already 0 here while the depot is still stored.
    QTest::mouseClick(w.bbtnDelete, Qt::LeftButton);
    EXPECT_EQ(w.Logic().Rows().RecordCount(), 0);
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    EXPECT_TRUE(boxes.lastText().startsWith(u"有错误产生，请检查！"_s));
    // The message is a general heading followed by the server's own reason, so the two parts are
    // checked separately.
    EXPECT_TRUE(boxes.lastText().contains(u"仓库[01]已有库存记录, 不能删除"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, 0u) << "no icon";
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_DEPOT WHERE F_ID = '01'"_s), u"总仓"_s);
    // Cancel drops the pending delete. Without it the refused change would stay in the data set
    // and HasChanges would remain true.
    QTest::mouseClick(w.bbtnCancel, Qt::LeftButton);
    EXPECT_EQ(w.Logic().Rows().RecordCount(), 1) << "the depot is back";
    EXPECT_FALSE(w.Logic().HasChanges());
}

// A station of no shop: the record's shop lookup is disabled and a new depot has no shop.
TEST_F(StockWindowsTest, AStationOfNoShopGivesNewDepotsNone)
{
    // Has to come before the window is constructed: the lookup is checked on a window that was
    // never shown, so its state is settled by then.
    gShopID.clear();
    TDepoTForm w;
    EXPECT_FALSE(w.cxdblcbShopID->isEnabled());
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(w.dbeID->text(), u"02"_s);
    // The shop must be NULL, not an empty text. The field is asked directly because both would
    // look the same in the widget.
    EXPECT_TRUE(w.Logic().Rows().FieldByName(u"F_SHOPID")->IsNull());
}

// The supplier editor from "新增(&A)": the new supplier belongs to shop 001 and is in use;
// saved, the window starts the next one, and the second save stores a second supplier
// under a key of its own. The browse window then lists both.
TEST_F(StockWindowsTest, TwoNewSuppliersInOneEditorSession)
{
    TSupplierForm browse;
    show(browse);
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 0);
    ASSERT_NE(browse.cxccbShop, nullptr);
    int windows = 0;
    // The browse window hands its editor to this callback, which plays the user's part. It runs
    // inside the click on bbtnAdd and returns before that click does, so capturing locals by
    // reference holds and the results can be checked right after the click.
    browse.ShowEdit = [&](TRecordEditForm& aEditor) {
        ++windows;
        auto* w = qobject_cast<TSupplierEdiTForm*>(&aEditor);
        // ASSERT_NE inside a lambda leaves only the lambda. The test body goes on, and the checks
        // after the click then fail as well.
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), u"供应商编辑"_s);
        EXPECT_EQ(w->size(), w->minimumSize()) << "a fixed size";
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(w->cxdblcbShopID->currentText(), text(u"SELECT F_NAME FROM T_SHOP WHERE "
                                                        u"F_ID = '001'"_s));
        EXPECT_FALSE(w->dbchIsStop->isChecked());
        type(w->dbeName, u"鲜花供应"_s);
        type(w->dbeLinkMan, u"李"_s);
        type(w->dbeTelephone, u"0571-1234"_s);
        type(w->dbeMoveTel, u"13800000001"_s);
        saveScreenshot(*w, u"SupplierEdiTForm"_s);
        // The handler is called directly because it returns whether the save succeeded, which a
        // simulated click could not tell.
        EXPECT_TRUE(w->bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_TRUE(w->Logic().IsNew()) << "the next new supplier";
        EXPECT_TRUE(w->dbeName->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), w->dbeName);
        // Only the name is typed for the second supplier. The stored rows below show '李' on the
        // first and an empty contact on the second, so nothing typed for the first carries over.
        type(w->dbeName, u"茶叶供应"_s);
        EXPECT_TRUE(w->bbtnSaveClick());
        w->close();
    };
    QTest::mouseClick(browse.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(windows, 1);
    const QStringList keys = column(u"SELECT F_AUTOID FROM T_SUPPLIER ORDER BY F_AUTOID"_s);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_NE(keys[0], keys[1]);
    // COALESCE is needed because joining a NULL with || gives NULL in SQL, and the second
    // supplier's whole row would then read as an empty string.
    EXPECT_EQ(column(u"SELECT F_NAME || '|' || COALESCE(F_LINKMAN, '') || '|' || F_SHOPID || "
                     u"'|' || F_ISSTOP FROM T_SUPPLIER ORDER BY F_AUTOID"_s),
              (QStringList{u"鲜花供应|李|001|0"_s, u"茶叶供应||001|0"_s}));
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 2) << "read again after the editor closed";
    saveScreenshot(browse, u"SupplierForm"_s);
}

// Stopping a supplier in the editor: the browse window keeps him, his state shown raw.
TEST_F(StockWindowsTest, AStoppedSupplierStaysInTheList)
{
    supplier(41, u"甲供应"_s);
    supplier(42, u"乙供应"_s);
    TSupplierForm browse;
    show(browse);
    // Saving a stored supplier keeps the editor on him, whereas saving a new one moves on to the
    // next blank record. IsNew tells the two cases apart after the save.
    browse.ShowEdit = [&](TRecordEditForm& aEditor) {
        auto* w = qobject_cast<TSupplierEdiTForm*>(&aEditor);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->dbeName->text(), u"乙供应"_s);
        QTest::mouseClick(w->dbchIsStop, Qt::LeftButton);
        EXPECT_TRUE(w->bbtnSaveClick());
        EXPECT_FALSE(w->Logic().IsNew()) << "the stored supplier, read again";
        EXPECT_TRUE(w->dbchIsStop->isChecked());
    };
    // Selects the second row, supplier 42. Selecting the first would not show whether the window
    // finds its place again, since the list is read anew after the editor closes.
    browse.cxgdMain->view()->selectRow(1);
    QTest::mouseClick(browse.bbtnEdit, Qt::LeftButton);
    EXPECT_EQ(text(u"SELECT F_ISSTOP FROM T_SUPPLIER WHERE F_AUTOID = 42"_s), u"1"_s);
    EXPECT_EQ(browse.Logic().CurrentKey(), OleVariant(42)) << "the edited row is current";
    // The column is looked up by field name, so the check does not depend on where the grid places
    // it. The cell gives the stored "1", unlike the depot grid, which shows "√" for its flag.
    const int state = browse.cxgdMain->model()->columnOf(u"F_ISSTOP"_s);
    EXPECT_EQ(browse.cxgdMain->model()->cellText(1, state), u"1"_s);
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 2);
}

// Deleting a supplier named on a stock-in voucher is refused and he stays; one on no voucher
// goes.
TEST_F(StockWindowsTest, ASupplierOnAVoucherIsNotDeleted)
{
    supplier(51, u"用过的"_s);
    supplier(52, u"没用过的"_s);
    // Ties supplier 51 to a stock-in line and leaves 52 free, so the two deletes below differ in
    // nothing else that matters.
    stockInLine(51);
    TSupplierForm browse;
    show(browse);
    browse.cxgdMain->view()->selectRow(0);
    // The delete asks for confirmation first, so the Yes is queued before the call. The last text
    // is then the refusal, shown after the question was answered.
    boxes.answerNext(IDYES);
    EXPECT_FALSE(browse.bbtnDeleteClick());
    EXPECT_EQ(boxes.lastText(), u"删除失败！供应商已有入库记录, 不能删除, 请改为停用"_s);
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONERROR);
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 2);
    // The refused delete left both rows in the list, so row 1 is still supplier 52.
    browse.cxgdMain->view()->selectRow(1);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(browse.bbtnDeleteClick());
    EXPECT_EQ(column(u"SELECT F_AUTOID FROM T_SUPPLIER"_s), QStringList{u"51"_s});
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 1);
}

// Without the supplier rights the buttons stay off; a shop's suppliers are those the
// checked shops hold.
TEST_F(StockWindowsTest, TheSupplierButtonsFollowTheirRights)
{
    supplier(61, u"一店的"_s, u"001"_s);
    supplier(62, u"二店的"_s, u"002"_s);
    // Rights 131 to 133 sit at indexes 130 to 132. They are withdrawn before the window is
    // constructed, since the buttons are checked without showing it.
    for (int r : {131, 132, 133})
        gPopedomValue[r - 1] = QChar(u'0');
    TSupplierForm browse;
    EXPECT_FALSE(browse.bbtnAdd->isEnabled());
    EXPECT_FALSE(browse.bbtnEdit->isEnabled());
    EXPECT_FALSE(browse.bbtnDelete->isEnabled());
    int shown = 0;
    browse.ShowEdit = [&](TRecordEditForm&) { ++shown; };
    // A double click on a row is a second way into the editor, apart from the edit button. It must
    // follow the same right, so the callback has to stay uncalled.
    emit browse.cxgdMain->view()->doubleClicked(browse.cxgdMain->model()->index(0, 0));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 1) << "the station's shop is checked";
    // At first just the station's shop 001 is checked and one supplier is listed. With each shop
    // checked, the refresh reads the list again and supplier 62 of shop 002 joins it.
    for (int i = 0; i < browse.cxccbShop->ItemCount(); ++i)
        browse.cxccbShop->SetChecked(i, true);
    QTest::mouseClick(browse.bbtnRefresh, Qt::LeftButton);
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 2);
}

// "导出Excel" of three suppliers: the workbook read back holds the captions and three rows.
TEST_F(StockWindowsTest, TheExportHoldsTheListedSuppliers)
{
    supplier(71, u"甲"_s);
    supplier(72, u"乙"_s);
    supplier(73, u"丙"_s);
    TSupplierForm browse;
    QString suggested;
    // The callback stands in for the file dialog and answers with an .xls name on purpose. The
    // path returned by the export ends in .xlsx, so the extension chosen is replaced and the file
    // must be read under the returned name.
    browse.ChooseExportFile = [&](const QString& aSuggested) {
        suggested = aSuggested;
        return dir.filePath(u"供应商.xls"_s);
    };
    const QString file = browse.pmmiExcelClick();
    EXPECT_EQ(suggested, u"供应商.xlsx"_s);
    EXPECT_EQ(file, dir.filePath(u"供应商.xlsx"_s));
    const SheetCells cells = SheetReader::readFirstSheet(file);
    // Cells are addressed as column, row, both from 1. Row 1 holds the captions and rows 2 to 4
    // the three suppliers, which makes 4 the last row.
    EXPECT_EQ(cells.lastRow(), 4);
    EXPECT_EQ(cells.cell(1, 1), u"序号"_s);
    EXPECT_EQ(cells.cell(2, 1), u"名称"_s);
    EXPECT_EQ(cells.cell(10, 1), u"状态"_s);
    EXPECT_EQ((QStringList{cells.cell(2, 2), cells.cell(2, 3), cells.cell(2, 4)}),
              (QStringList{u"甲"_s, u"乙"_s, u"丙"_s}));

    // The search bar filters the rows loaded: a value is a quoted text, whatever it holds.
    TSearchFrame& search = *browse.SearchFrame1;
    ASSERT_EQ(search.dblcSearchCondition->findText(u"名称"_s), 0);
    search.dblcSearchCondition->setCurrentIndex(0);
    search.edtContent->setText(u"乙"_s);
    search.bbtnFilterClick();
    EXPECT_EQ(browse.cxgdMain->model()->rowCount(), 1);
    // Put into the filter unquoted, this text would end the value early and add a condition true
    // for each row, so all three suppliers would show. Taken as a plain text it equals no name,
    // and no row is left.
    search.edtContent->setText(u"' or ''='"_s);
    search.bbtnFilterClick();
    EXPECT_EQ(browse.cxgdMain->model()->rowCount(), 0);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The menu table opens the two windows by the names it gives them.
TEST_F(StockWindowsTest, TheMenuRowsFindTheirWindows)
{
    // The registry knows a window by name only after this call, so it comes before the lookups.
    // The window is created without a parent, hence the unique_ptr that owns it.
    RegisterStockForms();
    EXPECT_TRUE(TFormRegistry::IsRegistered(u"TDepoTForm"_s));
    EXPECT_TRUE(TFormRegistry::IsRegistered(u"TSupplierForm"_s));
    std::unique_ptr<QWidget> w(TFormRegistry::Create(u"TSupplierForm"_s, nullptr));
    EXPECT_EQ(w->windowTitle(), u"供应商浏览"_s);
}

// The storekeeper's three vouchers: each kind's heading, the supplier only on the stock-in,
// a voucher number each; a stock-in of 2 boxes of twelve and 5 bottles saved from the
// window moves F_IN by 24 and 5 and starts the next voucher.
TEST_F(StockWindowsTest, TheVoucherEditorEntersEachKindAndSavesAStockIn)
{
    // Stock rows are kept per month, and the saved voucher is looked up under this one below. It
    // is set before any editor is constructed.
    gCurMonth = text(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
    // Only goods whose type has F_ISSTORAGE = 1 are taken, in key order, so items[0] and items[1]
    // are the same two goods on each run.
    const QStringList items = column(
        u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID WHERE "
        u"t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s);
    ASSERT_GE(items.size(), 2);
    const auto unit = [&](int id, const QString& item, qint64 rate, qint64 price) {
        store().exec(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_RATE, F_UNITPRICE) VALUES "
                     u"(?, ?, ?, ?)"_s,
                     {id, item, store().driver().moneyValue(Currency(rate)),
                      store().driver().moneyValue(Currency(price))});
    };
    // Unit 701 holds 12 pieces at 60 a unit, unit 703 one piece at 8. Two of the first make an
    // amount of 24 and a line total of 2 x 60 = 120; five of the second make an amount of 5.
    unit(701, items[0], 12, 60);
    unit(703, items[1], 1, 8);
    for (const auto& [kind, name] : {std::pair{u"STOCKINDETAIL"_s, u"入库单"_s},
                                     {u"TAKEOUTDETAIL"_s, u"出库单"_s},
                                     {u"ADJUSTDETAIL"_s, u"调整单"_s}}) {
        SCOPED_TRACE(kind.toStdString());
        TStockInDetailEdiTForm w;
        // The table name picks the kind of voucher, and -1 asks for a new one where a stored
        // F_AUTOID would open that line. Both are set before the window is shown.
        w.SetTableName(kind);
        w.SetAutoID(-1);
        show(w);
        EXPECT_EQ(w.windowTitle(), name);
        EXPECT_EQ(w.lblInfo->text(), name);
        EXPECT_EQ(w.cxlcbSupplier->isVisible(), kind == u"STOCKINDETAIL"_s);
        EXPECT_FALSE(w.edtSn->text().isEmpty());
        EXPECT_EQ(w.cxlcbDepot->currentData().toString(), u"01"_s);
        // The first four characters are the heading and the line count: a new voucher starts with
        // one line.
        EXPECT_EQ(w.FooterText().left(4), u"合计:1"_s);
        if (kind == u"STOCKINDETAIL"_s) {
            // Lines are addressed by their F_AUTOID, not by their row in the grid. AppendLine
            // returns the key of the line it adds for the same purpose.
            const int first = w.cdsStockInDetail.FieldByName(u"F_AUTOID")->AsInteger();
            w.CommitCell(first, u"F_GOODUNITAUTOID"_s, u"701"_s);
            w.CommitCell(first, u"F_UNITAMOUNT"_s, u"2"_s);
            const int second = w.AppendLine();
            w.CommitCell(second, u"F_GOODUNITAUTOID"_s, u"703"_s);
            w.CommitCell(second, u"F_UNITAMOUNT"_s, u"5"_s);
            w.edtID->setText(u"RK-2026"_s);
            QApplication::processEvents();
            TDataSetModel* model = w.lines->grid->model();
            EXPECT_EQ(model->data(model->index(0, 6)).toString(), u"120"_s);
            EXPECT_EQ(model->data(model->index(1, 1)).toString(), u"菊花茶"_s);
        }
        saveScreenshot(w, u"StockInDetailEdiTForm-"_s + name);
        if (kind != u"STOCKINDETAIL"_s)
            continue;
        // Kept before the save, because a successful save puts the next voucher's number into the
        // field. The stored lines can then be found only through this copy.
        const QString sn = w.edtSn->text();
        QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        // The count and the sum agree at "2/2" only if the number typed once in the header reached
        // both lines.
        EXPECT_EQ(text(u"SELECT COUNT(*) || '/' || SUM(CASE WHEN F_ID = 'RK-2026' THEN 1 ELSE 0 "
                       u"END) FROM T_STOCKINDETAIL WHERE F_SNID = ?"_s,
                       {sn}),
                  u"2/2"_s);
        // F_IN is compared as a whole, not as a difference, so both goods must begin the month
        // with nothing received in depot 01.
        for (const auto& [item, moved] : {std::pair{items[0], 24}, {items[1], 5}}) {
            QSqlQuery q = store().exec(u"SELECT F_IN FROM T_STORAGE WHERE F_GOODSID = ? AND "
                                       u"F_DEPOTID = '01' AND F_MONTH = ?"_s,
                                       {item, gCurMonth});
            ASSERT_TRUE(q.next());
            EXPECT_EQ(store().driver().readMoney(q.value(0)), Currency(moved));
        }
        EXPECT_NE(w.edtSn->text(), sn) << "the next voucher takes a new number";
        EXPECT_EQ(w.cdsStockInDetail.RecordCount(), 1);
        EXPECT_EQ(QApplication::focusWidget(), w.edtID);
    }
    gCurMonth.clear();
}

// A saved take-out line opened again shows its own date and keeps it when its quantity is
// changed; closing with unsaved lines asks, Cancel keeps the window, and a Yes whose save
// fails keeps it open with its lines.
TEST_F(StockWindowsTest, ASavedLineKeepsItsDateAndAFailedSaveKeepsTheWindow)
{
    gCurMonth = text(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
    const QString item =
        column(
            u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID WHERE "
            u"t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s)
            .value(0);
    store().exec(
        u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_RATE, F_UNITPRICE) VALUES "
        u"(702, ?, ?, ?)"_s,
        {item, store().driver().moneyValue(Currency(1)), store().driver().moneyValue(Currency(5))});
    // A day a week back differs from today, so a save that put today's date on the line would be
    // noticed.
    const QDate third = QDate::currentDate().addDays(-7);
    store().exec(
        u"INSERT INTO T_TAKEOUTDETAIL (F_AUTOID, F_ID, F_SNID, F_MONTH, F_DATE, "
        u"F_GOODSID, F_GOODUNITAUTOID, F_UNITAMOUNT, F_AMOUNT, F_PRICE, "
        u"F_GOODUNITPRICE, F_USERNAME, F_SHOPID, F_DEPOTID) VALUES (870001, 'CK-1', "
        u"'000009', ?, ?, ?, 702, ?, ?, ?, ?, 'admin', '001', '01')"_s,
        {gCurMonth, QDateTime(third, QTime(0, 0)), item, store().driver().moneyValue(Currency(5)),
         store().driver().moneyValue(Currency(5)), store().driver().moneyValue(Currency(5)),
         store().driver().moneyValue(Currency(5))});
    {
        TStockInDetailEdiTForm w;
        w.SetTableName(u"TAKEOUTDETAIL"_s);
        // Opens the stored line by its key. Voucher number, date and shop then come from that
        // line, and the shop can no longer be changed.
        w.SetAutoID(870001);
        show(w);
        EXPECT_EQ(w.cxdtedtDate->date(), third);
        EXPECT_EQ(w.edtSn->text(), u"000009"_s);
        EXPECT_FALSE(w.cxlcbShopId->isEnabled());
        w.CommitCell(870001, u"F_UNITAMOUNT"_s, u"3"_s);
        QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        // The line is found only while its date lies before the midnight that ends its own day.
        // Today's date is seven days later and would give an empty result.
        EXPECT_EQ(text(u"SELECT F_ID FROM T_TAKEOUTDETAIL WHERE F_AUTOID = 870001 AND F_DATE "
                       u"< ?"_s,
                       {QDateTime(third.addDays(1), QTime(0, 0))}),
                  u"CK-1"_s)
            << "the line keeps its own day";

        // Unsaved again; Cancel keeps the window.
        w.CommitCell(870001, u"F_UNITAMOUNT"_s, u"2"_s);
        boxes.answerNext(IDCANCEL);
        QTest::mouseClick(w.bbtnClose, Qt::LeftButton);
        EXPECT_EQ(boxes.lastText(), u"您有数据未保存, 是否先保存数据后再关闭?"_s);
        EXPECT_TRUE(w.isVisible());
        // Yes, but the line was deleted meanwhile: the save fails and the window stays.
        store().exec(u"DELETE FROM T_TAKEOUTDETAIL WHERE F_AUTOID = 870001"_s);
        // Two boxes follow one click: Yes answers the question whether to save, OK dismisses the
        // error that the failed save shows. They are queued in that order.
        boxes.answerNext(IDYES);
        boxes.answerNext(IDOK);
        QTest::mouseClick(w.bbtnClose, Qt::LeftButton);
        EXPECT_TRUE(boxes.lastText().startsWith(u"保存数据产生出错，请检查:"_s))
            << boxes.lastText().toStdString();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.cdsStockInDetail.RecordCount(), 1);
        // No closes without saving, the only one of the three answers here after which the window
        // is gone.
        boxes.answerNext(IDNO);
        QTest::mouseClick(w.bbtnClose, Qt::LeftButton);
        EXPECT_FALSE(w.isVisible());
    }
    gCurMonth.clear();
}

// The picker lists each item's stock in the depot chosen: the stock rows are filtered to it
// (a quote in a key stays inside the filter's text), and typing into the picker finds the
// entries holding the text, that text marked.
TEST_F(StockWindowsTest, ThePickerShowsTheChosenDepotsStockAndFindsTypedText)
{
    gCurMonth = text(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
    const QString item =
        column(
            u"SELECT g.F_ID FROM T_GOODS g JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID WHERE "
            u"t.F_ISSTORAGE = 1 ORDER BY g.F_ID"_s)
            .value(0);
    const QString name = text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = ?"_s, {item});
    store().exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) "
                 u"VALUES ('02', '分仓', 2, 1, '001')"_s);
    const auto money = [&](qint64 v) { return store().driver().moneyValue(Currency(v)); };
    int key = 990001;
    // The same item in both depots with different balances: 7 - 2 = 5 in depot 01 and 30 - 27 = 3
    // in depot 02. A picker reading the wrong depot would show the other figure.
    for (const auto& [depot, in, out] : {std::tuple{u"01"_s, 7, 2}, {u"02"_s, 30, 27}})
        store().exec(
            u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, "
            u"F_MONTH, F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, "
            u"'001', ?, ?, ?, ?, ?, ?, ?)"_s,
            {key++, item, depot, gCurMonth, money(0), money(in), money(out), money(0), money(0)});
    TStockInDetailEdiTForm w;
    w.SetTableName(u"TAKEOUTDETAIL"_s);
    w.SetAutoID(-1);
    show(w);
    // Builds the item editor through the delegate of column 0, as the view does when a cell is
    // edited. The view is fetched on each call because choosing a depot builds the grid afresh.
    // The result is null if the editor is not a combo box.
    const auto picker = [&] {
        QTableView* view = w.lines->grid->view();
        const QModelIndex cell = view->model()->index(0, 0);
        return std::unique_ptr<QComboBox>(qobject_cast<QComboBox*>(
            view->itemDelegateForColumn(0)->createEditor(view, QStyleOptionViewItem(), cell)));
    };
    for (const auto& [depot, stock] : {std::pair{u"01"_s, u"5.0000"_s}, {u"02"_s, u"3.0000"_s}}) {
        SCOPED_TRACE(depot.toStdString());
        w.cxlcbDepot->setCurrentIndex(w.cxlcbDepot->findData(depot));
        // QComboBox emits activated only when a user picks an entry, not from setCurrentIndex, so
        // the signal is sent by hand to make the window filter its stock.
        emit w.cxlcbDepot->activated(w.cxlcbDepot->currentIndex());
        EXPECT_EQ(w.cdsStorage.Filter(), u"F_DEPOTID = '"_s + depot + u"'"_s);
        EXPECT_TRUE(w.cdsStorage.Filtered());
        EXPECT_EQ(w.cdsStorage.RecordCount(), 1);
        const std::unique_ptr<QComboBox> box = picker();
        ASSERT_TRUE(box);
        const int at = box->findText(name, Qt::MatchContains);
        ASSERT_GE(at, 0);
        EXPECT_TRUE(box->itemText(at).endsWith(u"库存 "_s + stock))
            << box->itemText(at).toStdString();
        EXPECT_TRUE(box->isEditable());
        ASSERT_TRUE(box->completer());
        EXPECT_EQ(box->completer()->filterMode(), Qt::MatchContains);
        // The last character of the name stands inside the entry, not at its start, so a completer
        // matching beginnings alone would be unlikely to find it.
        box->completer()->setCompletionPrefix(name.right(1));
        EXPECT_GE(box->completer()->completionCount(), 1);
    }
    // The picker as the storekeeper types into it: the list of matches, the text marked.
    QTableView* view = w.lines->grid->view();
    // The view edits its current cell, so one is made current first. The editor it opens is its
    // own child and is found there, unlike the loose one made by the picker lambda.
    view->setCurrentIndex(view->model()->index(0, 0));
    view->edit(view->currentIndex());
    QApplication::processEvents();
    auto* editor = view->findChild<QComboBox*>();
    ASSERT_TRUE(editor);
    // Typed keys are the item number's last digits (the test keyboard types no Chinese).
    const int entry = editor->findText(name, Qt::MatchContains);
    QTest::keyClicks(editor->lineEdit(), editor->itemText(entry).section(u' ', 0, 0).right(2));
    QApplication::processEvents();
    EXPECT_EQ(editor->completer()->completionPrefix(), editor->lineEdit()->text());
    // The offscreen platform gives no window the focus: the list is opened as typing does.
    editor->completer()->complete();
    QApplication::processEvents();
    EXPECT_TRUE(editor->completer()->popup()->isVisible());
    saveScreenshot(w, u"StockInDetailEdiTForm-picker"_s);
    saveScreenshot(*editor->completer()->popup(), u"StockInDetailEdiTForm-picker-list"_s);
    QTest::keyClick(editor->completer()->popup(), Qt::Key_Escape);
    // Positions count from 0: in the sample text 菊 is at 4, 花 at 5 and J at 8, so "花茶" gives (5,
    // 2) and "jhc" gives (8, 3) whatever its case. A text not found and an empty text both give
    // (-1, 0), so nothing is marked.
    for (const auto& [textIn, typed, start, length] :
         {std::tuple{u"A01 菊花茶 JHC 瓶"_s, u"jhc"_s, 8, 3},
          {u"A01 菊花茶 JHC 瓶"_s, u"花茶"_s, 5, 2},
          {u"A01 菊花茶 JHC 瓶"_s, u"咖啡"_s, -1, 0},
          {u"A01 菊花茶 JHC 瓶"_s, QString(), -1, 0}}) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(TGoodsRowsPanel::MatchIn(textIn, typed), std::pair(start, length));
    }
    // A depot key with a quote stays one value of the filter.
    w.cxlcbDepot->addItem(u"x'y"_s, u"x'y"_s);
    w.cxlcbDepot->setCurrentIndex(w.cxlcbDepot->count() - 1);
    // Called directly, since setCurrentIndex does not emit activated. The quote in the key is
    // doubled, as filter texts require, and no stock row has that depot.
    w.FilterStockByDepot();
    EXPECT_EQ(w.cdsStorage.Filter(), u"F_DEPOTID = 'x''y'"_s);
    EXPECT_EQ(w.cdsStorage.RecordCount(), 0);
    gCurMonth.clear();
}

// The grid's layout and the header's height come back at the next opening; a layout file
// that does not read as settings is passed over (the designed widths) and written afresh.
TEST_F(StockWindowsTest, TheEditorKeepsItsGridLayoutAndHeaderHeight)
{
    gCurMonth = text(u"SELECT F_NAME FROM T_MONTH WHERE F_ISCURMONTH = 1"_s);
    // The folder is made up front so that the broken files can be written into it later.
    QDir().mkpath(dir.path() + u"/GridIni"_s);
    const QString layout = dir.path() + u"/GridIni/cxgrdbtvStockInDetailEdit.ini"_s;
    const QString options = dir.path() + u"/GridIni/StockInDetailEdit.ini"_s;
    const auto write = [](const QString& aFile, const QByteArray& aText) {
        QFile f(aFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(aText);
    };
    int kept = 0;
    {
        TStockInDetailEdiTForm w;
        w.SetAutoID(-1);
        show(w);
        QHeaderView* header = w.lines->grid->view()->horizontalHeader();
        // 140 differs from the designed 90, so finding it again proves that the width was kept and
        // not merely set up anew.
        header->resizeSection(3, 140);
        // Another depot builds the grid afresh: the user's widths stay.
        emit w.cxlcbDepot->activated(w.cxlcbDepot->currentIndex());
        header = w.lines->grid->view()->horizontalHeader();
        EXPECT_EQ(header->sectionSize(3), 140);
        // What one pane gains the other loses, so the total stays the same and the splitter need
        // not rescale the sizes.
        w.splMain->setSizes({w.splMain->sizes().first() + 40, w.splMain->sizes().last() - 40});
        QApplication::processEvents();
        kept = w.HeaderHeight();
    }
    // Checked after the block has ended: the layout file must be there once the window has been
    // destroyed.
    ASSERT_TRUE(QFileInfo::exists(layout));
    {
        TStockInDetailEdiTForm w;
        w.SetAutoID(-1);
        show(w);
        EXPECT_EQ(w.lines->grid->view()->horizontalHeader()->sectionSize(3), 140);
        EXPECT_EQ(w.splMain->sizes().first(), kept);
    }
    // The first sample begins with a zero byte, where a QByteArray built without a length would
    // stop and be empty. The length is therefore given. The second is plain text that holds no
    // settings.
    for (const QByteArray& broken : {QByteArray("\0\x01garbage\xff", 11), QByteArray("no ini")}) {
        SCOPED_TRACE(broken.toStdString());
        write(layout, broken);
        write(options, broken);
        {
            TStockInDetailEdiTForm w;
            w.SetAutoID(-1);
            show(w);
            EXPECT_EQ(w.lines->grid->view()->horizontalHeader()->sectionSize(3), 90);
            EXPECT_FALSE(w.cbIsPrint->isChecked());
        }
        // The window above has closed by now, so the file examined is the one it wrote over the
        // broken text. The next round breaks it again before opening another window.
        EXPECT_TRUE(TGridLayoutIni::IsReadable(layout));
    }
    gCurMonth.clear();
}
