/*
 * Drives the item browser, the subcategory window, the commission templates and the technicians
 * window through their real widgets, and compares what the grids show with what SQL finds in the
 * store. A typical path is to show the window, make a row current with select(), call
 * PreparePopup() so that the menu fits the row and tab, and then call the click handler. Questions
 * are answered in advance with boxes.answerNext(), because the box opens inside the click, and
 * boxes.lastText() is read afterwards. Hooks such as ShowEdit and ShowReport replace windows that
 * would wait for a user. Rights, shop id and shop list are globals, so a test that changes them
 * affects whatever runs next.
 */
#include "Stock/DuctModelFrm.h"
#include "Stock/GoodsBrowseFrm.h"
#include "Stock/GoodsEditFrm.h"
#include "Stock/GoodsRowsPanel.h"
#include "Stock/GoodsType1Frm.h"
#include "Stock/GoodsWorkerFrm.h"
#include "Stock/StockForms.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CheckComboBox.h"
#include "ParameterRecord.h"
#include "datamodules/GetParameterUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "report/Report.h"
#include "stock/GoodsBrowseLogic.h"
#include "store/Store.h"
#include "store/StoreDriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabBar>
#include <QTableView>

using namespace Qt::StringLiterals;
using GoodsBrowse::TTab;

namespace goods_items_test {

// The item browser, the subcategories, the templates and the technicians per item over the
// demo chain (shop 001, the administrator with every right, items 0001-0040 linked to both
// shops), with no default queue item and no satisfaction-card item to begin with.
class GoodsItemsTest : public DemoShopWindowTest
{
protected:
    // The base set-up comes first because everything after it works on the store. The two
    // parameters are blanked in the table before LoadShopParameters() runs; in the other order the
    // station's loaded copy would keep the old values while the table is empty.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        // The ids carry their own quotes, so the string can stand as it is between the brackets of
        // an SQL in (...).
        gShopList = u"'001','002'"_s;
        setParameter(u"DefaultQueueGoodsId"_s, QString());
        setParameter(u"SatisfyCardGoodsID"_s, QString());
        LoadShopParameters(u"001"_s);
        // Technicians of headship 01 queue for the first two items.
        exec(u"UPDATE T_GOODS SET F_HEADSHIPFLAG = '01' WHERE F_ID IN ('0001', '0002')"_s);
    }
    // gShopList is global and outlives the fixture. Left filled, it would give the two shops to
    // the next test in the same process.
    void TearDown() override
    {
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return text(sql, binds).toInt();
    }
    // The driver decides in which form an amount is bound, so amounts go through it and are not
    // written into the SQL as plain numbers.
    QVariant money(qint64 units) { return store().driver().moneyValue(Currency(units)); }
    // An UPDATE alone: where the shop has no row for the parameter, nothing is written and nothing
    // is reported. It changes the table and not the values already loaded, so a test that needs
    // the station to see the change calls LoadShopParameters() afterwards.
    void setParameter(const QString& id, const QString& value, const QString& shop = u"001"_s)
    {
        exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE F_ID = ? AND F_SHOPID = ?"_s,
             {value, id, shop});
    }
    QString parameter(const QString& id)
    {
        return text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_ID = ? AND "
                    u"F_SHOPID = '001'"_s,
                    {id});
    }
    // processEvents() lets the pending show and layout events run, so that visibility and contents
    // are settled before the checks and the screenshot.
    static void show(QWidget& w)
    {
        w.resize(1366, 768);
        w.show();
        QApplication::processEvents();
    }
    static int rows(TDataSetGrid* g) { return g->model()->rowCount(); }
    // The grid's row of the item, made current; false when the grid does not show it.
    static bool select(TDataSetGrid* g, const QString& field, const QString& value)
    {
        // This is the grid's own cursor and not a copy, so the search moves it: it ends on the
        // matching record, or on the last one when nothing matches.
        TClientDataSet& shown = g->model()->cursor();
        for (int r = 0; r < shown.RecordCount(); ++r) {
            // Records count from 1 and model rows from 0: row 0 is record 1.
            shown.SetRecNo(r + 1);
            // Only the stored side is trimmed, so a padded code still matches but value has to be
            // passed without blanks.
            if (shown.FieldByName(field)->AsString().trimmed() == value) {
                // The view has to follow the cursor, because later steps read the view's current
                // index, such as the colour check on a stopped item and the double click on a
                // template.
                g->view()->setCurrentIndex(g->model()->index(r, 0));
                return true;
            }
        }
        return false;
    }
};

// Plain functions without a window or a store, hence TEST and not TEST_F. A failure here lies in
// the rules themselves and not in the browser that uses them.
TEST(GoodsBrowseRules, ListsFiltersAndAreas)
{
    struct Case
    {
        QString stored;
        QStringList ids;
    };
    // Bare and quoted lists are both read. In the fourth case the blanks, the empty piece between
    // the two commas and the repeated 0003 disappear, which leaves 0003 and 0004. In the last one
    // the doubled quote inside the literal counts as one character, so 'it''s' becomes it's.
    for (const Case& c : {Case{u""_s, {}}, Case{u"0001"_s, {u"0001"_s}},
                          Case{u"'0001','0002'"_s, {u"0001"_s, u"0002"_s}},
                          Case{u" 0003 ,,0003, '0004' "_s, {u"0003"_s, u"0004"_s}},
                          Case{u"'it''s'"_s, {u"it's"_s}}})
        EXPECT_EQ(GoodsBrowse::ParseIds(c.stored), c.ids) << c.stored.toStdString();

    const QStringList none;
    const QStringList one = {u"0001"_s};
    // A stored value that would end a literal stays inside it.
    const QStringList hostile = {u"x') or (1=1"_s};
    struct Filter
    {
        TTab tab;
        QStringList first, second;
        QString filter;
    };
    // An empty list cannot be written as in (), which standard SQL does not allow, so a constant
    // takes its place: 1=1 shows everything on the ordinary tab and 1=0 nothing on a parameter's
    // tab. The ordinary tab leaves out both lists at once, so 0001 from the first and 0002 from
    // the second end up in one condition. In the last case the quote after x is doubled, which
    // keeps the whole value one literal.
    for (const Filter& f : {
             Filter{TTab::Normal, none, none, u"1=1"_s},
             Filter{TTab::First, none, none, u"1=0"_s},
             Filter{TTab::Second, none, one, u"F_ID in ('0001')"_s},
             Filter{TTab::Normal, one, {u"0002"_s}, u"not F_ID in ('0001','0002')"_s},
             Filter{TTab::First, hostile, none, u"F_ID in ('x'') or (1=1')"_s},
         })
        EXPECT_EQ(GoodsBrowse::TabFilter(f.tab, f.first, f.second), f.filter);

    // The last argument chooses between taking out (false) and adding (true). The new list is
    // written without quotes, a form that ParseIds() reads as well: 0001,0002 without 0001 leaves
    // 0002, and 0001 with 0003 gives 0001,0003.
    EXPECT_EQ(GoodsBrowse::ChangedList({u"0001"_s, u"0002"_s}, u"0001"_s, false), u"0002"_s);
    EXPECT_EQ(GoodsBrowse::ChangedList({u"0001"_s}, u"0003"_s, true), u"0001,0003"_s);
    EXPECT_EQ(GoodsBrowse::AreaText(u";4:浴场大厅4:浴场房间"_s), u"浴场大厅,浴场房间"_s);
    // Digits are dropped wherever they stand and not just in front of a colon, so A区3号 comes out
    // as A区号. The colon between two areas becomes a comma, and none is left at the front.
    EXPECT_EQ(GoodsBrowse::AreaText(u";12:A区3号:B区"_s), u"A区号,B区"_s);
    EXPECT_EQ(GoodsBrowse::AreaText(QString()), QString());

    // The pop-up acts by its tab, whatever its caption.
    EXPECT_EQ(GoodsBrowse::ItemPopup(TTab::First).first.caption, u"取消默认项目(&Z)"_s);
    // second is the satisfaction-card entry. It is hidden on the tab of the default items, and on
    // its own tab it takes the item off, so add is false there.
    EXPECT_FALSE(GoodsBrowse::ItemPopup(TTab::First).second.shown);
    EXPECT_FALSE(GoodsBrowse::ItemPopup(TTab::Second).second.add);
    EXPECT_EQ(GoodsBrowse::Type1Popup(TTab::Second).second.caption, u"取消默认药水(&P)"_s);
}

// Takes both parameters through a whole life: empty, set from the ordinary tab, shown on their own
// tab. The satisfaction-card item is also taken off again. The empty tabs at the start depend on
// SetUp having blanked both values.
TEST_F(GoodsItemsTest, TheTabsAndTheTwoParameterItems)
{
    TGoodsBrowseForm w(nullptr, u"消费项目"_s);
    show(w);
    // Counted and not written as a fixed number, so the later checks compare with the demo data as
    // it is. Three different items are used below, hence more than 2.
    const int all = count(u"SELECT COUNT(*) FROM T_GOODS"_s);
    ASSERT_GT(all, 2);
    EXPECT_EQ(w.windowTitle(), u"消费项目管理"_s);
    EXPECT_EQ(rows(w.cxgdMain), all);
    for (TTab t : {TTab::First, TTab::Second}) {
        w.SetTab(t);
        EXPECT_EQ(rows(w.cxgdMain), 0);
    }

    // 0001 becomes a default queue item: written, read back by the station, on its tab.
    w.SetTab(TTab::Normal);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0001"_s));
    // Takes the place of opening the menu: captions and visibility are set here for the current
    // tab, so it has to run before they are read.
    w.PreparePopup();
    EXPECT_EQ(w.pmmiDefault->text(), u"设置为默认项目(&Z)"_s);
    w.pmmiDefaultClick();
    EXPECT_EQ(parameter(u"DefaultQueueGoodsId"_s), u"0001"_s);
    EXPECT_EQ(gShopWorkerQueueParameter.DefaultQueueGoodsId, u"0001"_s);
    // One row fewer without a refresh from the test: the click filters the ordinary tab again by
    // itself, and 0001 now belongs to the other tab.
    EXPECT_EQ(rows(w.cxgdMain), all - 1);
    w.SetTab(TTab::First);
    EXPECT_EQ(rows(w.cxgdMain), 1);
    w.PreparePopup();
    EXPECT_FALSE(w.pmmiSatisfy->isVisible());

    // 0002 becomes the satisfaction-card item; a second one is refused.
    w.SetTab(TTab::Normal);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0002"_s));
    w.pmmiSatisfyClick();
    EXPECT_EQ(parameter(u"SatisfyCardGoodsID"_s), u"0002"_s);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0003"_s));
    // Emptied first, so that the text read below can only come from this click.
    boxes.clear();
    w.pmmiSatisfyClick();
    EXPECT_EQ(boxes.lastText(), u"已经有满意卡项目了,无法继续添加!"_s);
    EXPECT_EQ(parameter(u"SatisfyCardGoodsID"_s), u"0002"_s);

    // Removed from its own tab: the pop-up there takes it off.
    w.SetTab(TTab::Second);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0002"_s));
    w.PreparePopup();
    EXPECT_EQ(w.pmmiSatisfy->text(), u"取消满意卡项目"_s);
    w.pmmiSatisfyClick();
    EXPECT_EQ(parameter(u"SatisfyCardGoodsID"_s), QString());
    EXPECT_EQ(rows(w.cxgdMain), 0);
    w.SetTab(TTab::Normal);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0003"_s));
    QApplication::processEvents();
    saveScreenshot(w, u"GoodsBrowseForm-消费项目"_s);
}

// The right is withheld during both clicks and only the link to the other shop changes in between.
// The difference between no editor and one editor therefore comes from the shops the item belongs
// to.
TEST_F(GoodsItemsTest, EditOfAnotherShopsItemNeedsRight293)
{
    TGoodsBrowseForm w(nullptr, u"消费项目"_s);
    int opened = 0;
    // Counting the calls tells whether the click got as far as opening an editor, and no window
    // waits for a user.
    w.ShowEdit = [&](TRecordEditForm&) { ++opened; };
    show(w);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0001"_s));
    // Rights are numbered from 1 and the string from 0, so right 293 is the character at index
    // 292. '0' withholds it.
    gPopedomValue[293 - 1] = u'0';
    w.bbtnEditClick();
    EXPECT_EQ(opened, 0);
    // An item of the station's shop alone opens.
    exec(u"DELETE FROM T_SHOPGOODS WHERE F_GOODSID = '0001' AND F_SHOPID <> '001'"_s);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0001"_s));
    w.bbtnEditClick();
    EXPECT_EQ(opened, 1);
}

// Three items with three outcomes: 0005 is on a bill and has to survive, 0007 is on none and goes,
// 0006 is stopped and appears on request. The bill and the stopped flag are written before the
// window exists, so its first load already sees them.
TEST_F(GoodsItemsTest, DeleteRefusedWhileBillsUseTheItemAndStoppedItemsOnRed)
{
    exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_USERID) VALUES "
         u"('001CT1', '001BT1', '0005', 'admin')"_s);
    exec(u"UPDATE T_GOODS SET F_AVAILABLE = 0 WHERE F_ID = '0006'"_s);
    TGoodsBrowseForm w(nullptr, u"消费项目"_s);
    show(w);
    EXPECT_FALSE(select(w.cxgdMain, u"F_ID"_s, u"0006"_s));

    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0005"_s));
    // Queued before the click, because the question opens and is answered inside
    // bbtnDeleteClick().
    boxes.answerNext(IDYES);
    EXPECT_FALSE(w.bbtnDeleteClick());
    // At least two boxes are needed before at(0) is read: the question first, then the refusal.
    ASSERT_GE(boxes.shown().size(), 2);
    EXPECT_TRUE(boxes.shown().at(0).text.startsWith(u"您真的要删除项目[0005"_s));
    EXPECT_TRUE(boxes.lastText().startsWith(u"删除失败！"_s));
    // Longer than its fixed opening, which means that a reason follows it.
    EXPECT_GT(boxes.lastText().size(), QString(u"删除失败！"_s).size());
    // A refused delete has to leave the row in the grid as well as in the table, or the window
    // would show a state that the store does not have.
    EXPECT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0005"_s));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODS WHERE F_ID = '0005'"_s), 1);

    // An item nobody billed goes.
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0007"_s));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(w.bbtnDeleteClick());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODS WHERE F_ID = '0007'"_s), 0);

    // Checking the box is enough to bring in the stopped items; select() finds 0006 with no
    // refresh in between.
    w.chkShowStop->setChecked(true);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0006"_s));
    // select() left the index on the stopped row. The colour is asked from the model by role, so
    // the check does not depend on painting.
    const QModelIndex cell = w.cxgdMain->view()->currentIndex();
    EXPECT_EQ(w.cxgdMain->model()->data(cell, Qt::BackgroundRole).value<QColor>(), QColor(Qt::red));
}

// One window serves both kinds of goods. The kind given to the constructor decides the title, the
// tabs and the template button, so the same checks run for each kind with different expectations.
TEST_F(GoodsItemsTest, StockProductsAndThePrint)
{
    // QFile::copy() does not create folders, so the folder is made first. It does not overwrite
    // either: a report already there stays as it is.
    QDir().mkpath(dir.path() + u"/Report"_s);
    for (const QString& f : {u"GoodsStocks.fr3"_s, u"GoodsDeduct.fr3"_s})
        QFile::copy(QStringLiteral(KIV_RECEIVE_REPORT_DIR) + u'/' + f,
                    dir.path() + u"/Report/"_s + f);
    // The stock area installs the openers of the item side windows.
    RegisterStockForms();
    for (const QString& kind : {u"库存产品"_s, u"消费项目"_s}) {
        TGoodsBrowseForm w(nullptr, kind);
        QString shopText;
        bool printed = false;
        // Receives the report in place of a preview. printed tells that the hook ran, and finding
        // MemoShopID tells that the report holds that memo, so both are checked.
        w.ShowReport = [&](TReport& r) {
            printed = true;
            if (r.FindMemo(u"MemoShopID"))
                shopText = u"set"_s;
        };
        show(w);
        EXPECT_EQ(w.windowTitle(), kind + u"管理"_s);
        // isVisible() is false for each child of a window that is not shown, so these checks need
        // the show(w) above.
        EXPECT_EQ(w.tcGoods->isVisible(), kind == u"消费项目"_s);
        EXPECT_EQ(w.btnDuctModel->isVisible(), kind == u"消费项目"_s);
        // A button shows with its opener; the tastes only in a video-on-demand shop.
        using B = TGoodsBrowseButton;
        for (B b : {B::Materials, B::Areas, B::ShopSettings, B::TouchSettings})
            EXPECT_TRUE(w.OpenerButtons.at(int(b))->isVisible());
        for (B b : {B::Tastes, B::TasteList})
            EXPECT_FALSE(w.OpenerButtons.at(int(b))->isVisible());
        w.bbtnPrintClick();
        EXPECT_TRUE(printed);
        EXPECT_EQ(shopText, u"set"_s);
        if (kind == u"库存产品"_s)
            saveScreenshot(w, u"GoodsBrowseForm-库存产品"_s);
    }
}

TEST_F(GoodsItemsTest, AnInstalledOpenerShowsItsButton)
{
    QString opened;
    // Installed before the window is built, since the button's visibility goes by its opener. The
    // handler lives outside the window and refers to the local variable opened, which limits how
    // long it may stay installed.
    SetGoodsBrowseOpener(TGoodsBrowseButton::ShopSettings,
                         [&](QWidget*, const QString&, const QString& id) { opened = id; });
    {
        TGoodsBrowseForm w(nullptr, u"消费项目"_s);
        show(w);
        // The buttons are reached by the number of the enum value, so the order of OpenerButtons
        // and of TGoodsBrowseButton have to agree.
        QPushButton* b = w.OpenerButtons.at(int(TGoodsBrowseButton::ShopSettings));
        EXPECT_TRUE(b->isVisible());
        ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"0003"_s));
        // The same click is made twice on an item linked to both shops, and only the right
        // differs. Withheld, it gives the refusal and the opener is not called; with '6' the
        // opener receives the id of the current row.
        gPopedomValue[293 - 1] = u'0';
        w.openerClick(TGoodsBrowseButton::ShopSettings);
        EXPECT_EQ(boxes.lastText(), u"你没有权限[消费项目编辑(所有店)]"_s);
        EXPECT_TRUE(opened.isEmpty());
        gPopedomValue[293 - 1] = u'6';
        w.openerClick(TGoodsBrowseButton::ShopSettings);
        EXPECT_EQ(opened, u"0003"_s);
    }
    // Puts the usual openers back, so that the handler above is not called once this test and its
    // local variable are gone.
    RegisterStockForms();
}

TEST_F(GoodsItemsTest, SubcategoriesCodesNamesAndDefaultTea)
{
    TGoodsType1Form w(nullptr, u"消费项目"_s);
    show(w);
    EXPECT_EQ(w.windowTitle(), u"消费项目小类"_s);
    // Append() returns the new code and leaves the cursor on the new row, which is why the name
    // can be set straight away. The second call has to take the first, still unsaved row into
    // account, or both would get the same code.
    const QString first = w.EditorLogic().Append();
    w.EditorLogic().Rows().FieldByName(u"F_NAME"_s)->SetAsString(u"甲"_s);
    const QString second = w.EditorLogic().Append();
    EXPECT_NE(first, second);
    // A reserved name takes the new row away.
    w.EditorLogic().Rows().FieldByName(u"F_NAME"_s)->SetAsString(u"服务"_s);
    EXPECT_FALSE(w.Logic().CheckName());
    EXPECT_EQ(boxes.lastText(), u"[服务] 是系统关键字！请您换个名称。"_s);
    // Looked up by its code, which shows that the row itself is gone and not just its name. The
    // first row is untouched and is saved next.
    EXPECT_FALSE(w.EditorLogic().Rows().Locate(u"F_ID"_s, OleVariant(second)));
    EXPECT_TRUE(w.bbtnSaveClick());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSTYPE1 WHERE F_ID = ?"_s, {first}), 1);

    // The default tea: the demo's T04 list, then C02 added from the ordinary tab.
    setParameter(u"DefaultTeaType"_s, u"'C04'"_s);
    // The parameter was changed directly in the table, so it is carried on step by step: into the
    // loaded values here, then into the window by the refresh.
    LoadShopParameters(u"001"_s);
    w.bbtnRefreshClick();
    w.SetTab(TTab::First);
    EXPECT_EQ(w.cxgdMain->model()->rowCount(), 1);
    w.SetTab(TTab::Normal);
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"C02"_s));
    w.PreparePopup();
    EXPECT_EQ(w.pmmiTea->text(), u"设置为默认茶水(&T)"_s);
    w.pmmiTeaClick();
    // The list was stored with quotes as 'C04' and is written back without them once C02 joins it,
    // the same form as for the items.
    EXPECT_EQ(parameter(u"DefaultTeaType"_s), u"C04,C02"_s);
    saveScreenshot(w, u"GoodsType1Form"_s);

    // A station of no shop writes nothing.
    gShopID.clear();
    ASSERT_TRUE(select(w.cxgdMain, u"F_ID"_s, u"C03"_s));
    w.pmmiSpiceClick();
    EXPECT_EQ(parameter(u"DefaultConsumeSpiceType"_s), QString());
    // The shop id is global, so it is put back for whatever runs after this.
    gShopID = u"001"_s;
}

TEST_F(GoodsItemsTest, SubcategorySaveShowsTheServersReason)
{
    TGoodsType1Form w(nullptr, u"库存产品"_s);
    show(w);
    EXPECT_FALSE(w.tcType->isVisible());
    // Nothing changed: the exception window's text.
    EXPECT_THROW(w.EditorLogic().Save(), Exception);
    // A code that is taken: the server refuses the row.
    w.EditorLogic().Append();
    // Append() has already given the row a free code, so it is overwritten by hand to bring about
    // the refusal.
    w.EditorLogic().Rows().FieldByName(u"F_ID"_s)->SetAsString(u"C05"_s);
    w.EditorLogic().Rows().FieldByName(u"F_NAME"_s)->SetAsString(u"重复"_s);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_TRUE(boxes.lastText().startsWith(u"有错误产生，请检查！"_s));
    EXPECT_GT(boxes.lastText().size(), QString(u"有错误产生，请检查！"_s).size());
}

TEST_F(GoodsItemsTest, TemplatesOneDefaultAndNoEmptyTemplate)
{
    // Fixed keys, so that CurrentAutoID() can be compared with known numbers further down.
    for (const auto& [id, name, define] :
         {std::tuple{8001, u"甲模板"_s, 1}, std::tuple{8002, u"乙模板"_s, 1}})
        exec(u"INSERT INTO T_DUCTMODEL (F_AUTOID, F_NAME, F_DEFINE) VALUES (?, ?, ?)"_s,
             {id, name, define});
    // Only 8002 gets a detail row. The single row found in grdDetail later therefore shows that
    // the details follow the current template.
    exec(u"INSERT INTO T_DUCTMODELDETIAL (F_AUTOID, F_DUCTMODELAUTOID, F_HEADSHIPID, "
         u"F_MONEYFACTOR, F_DEDUCT, F_DEDUCTTYPE, F_NAMEDEDUCT, F_NAMEDEDUCTTYPE, F_ADDDEDUCT, "
         u"F_ADDDEDUCTTYPE) VALUES (8101, 8002, '01', ?, ?, '元', ?, '元', ?, '元')"_s,
         {money(100), money(30), money(40), money(30)});
    TDuctModelBrowseoForm list;
    show(list);
    // Two marked (an old store): 乙 loses its mark, then takes it back as the only one.
    ASSERT_TRUE(select(list.grdModel, u"F_NAME"_s, u"乙模板"_s));
    list.PreparePopup();
    EXPECT_EQ(list.pmmiDefine->text(), u"取消默认"_s);
    list.pmmiDefineClick();
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_DUCTMODEL WHERE F_DEFINE = 1"_s), u"甲模板"_s);
    // After the mark is taken away the list stands on the template that still has one, 8001, so 乙
    // has to be selected again before the next click.
    EXPECT_EQ(list.CurrentAutoID(), 8001);
    ASSERT_TRUE(select(list.grdModel, u"F_NAME"_s, u"乙模板"_s));
    list.PreparePopup();
    EXPECT_EQ(list.pmmiDefine->text(), u"设成默认"_s);
    list.pmmiDefineClick();
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_DUCTMODEL WHERE F_DEFINE = 1"_s), u"乙模板"_s);
    // The text() call above reads one row and would not notice a second marked template; the count
    // does.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DUCTMODEL WHERE F_DEFINE = 1"_s), 1);
    EXPECT_EQ(list.CurrentAutoID(), 8002);
    EXPECT_EQ(rows(list.grdDetail), 1);
    saveScreenshot(list, u"DuctModelBrowseoForm"_s);

    // A new template whose only row has no headship is not saved.
    TDuctModelEdiTForm editor;
    // -1 asks for a new template. It has its key before anything is saved, so the key can be used
    // to look for the row in the table after both the refused and the accepted save.
    editor.SetFID(-1);
    show(editor);
    const int key = editor.Logic().AutoID();
    EXPECT_GT(key, 0);
    editor.edtName->setText(u"丙模板"_s);
    // True lets the focus leave the name. 丙模板 is not stored yet, so nothing is asked.
    EXPECT_TRUE(editor.NameLeft());
    EXPECT_FALSE(editor.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"没有提成明细的模板不能被保存！"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_DUCTMODEL WHERE F_AUTOID = ?"_s, {key}), 0);
    // With a headship the template and its row are stored, the kinds "%".
    const int row = editor.Logic().AppendRow();
    editor.Logic().SetCell(row, u"F_HEADSHIPID"_s, u"02"_s);
    // SetCell() changed the data behind the panel, so the panel is told to show that row again
    // before the screenshot.
    editor.pnlRows->Refresh(row);
    saveScreenshot(editor, u"DuctModelEdiTForm"_s);
    EXPECT_TRUE(editor.bbtnSaveClick());
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_DUCTMODEL WHERE F_AUTOID = ?"_s, {key}), u"丙模板"_s);
    // Joins kind and headship into one value: "%" and "02" give "%02". In SQL a null on either
    // side makes the whole result null, so a missing part fails the check too.
    EXPECT_EQ(text(u"SELECT F_DEDUCTTYPE || F_HEADSHIPID FROM T_DUCTMODELDETIAL WHERE "
                   u"F_DUCTMODELAUTOID = ?"_s,
                   {key}),
              u"%02"_s);

    // A new template named as a stored one: No keeps the focus on the name.
    TDuctModelEdiTForm again;
    again.SetFID(-1);
    again.edtName->setText(u"乙模板"_s);
    boxes.answerNext(IDNO);
    EXPECT_FALSE(again.NameLeft());
    EXPECT_EQ(boxes.lastText(), u"[乙模板] 已经存在 是否修改"_s);
}

// Both child windows are opened by the editor's own buttons, and the hooks play the user's part
// inside those clicks. Template 8003 has a single row, for headship 03, by which it can be
// recognised in the item.
TEST_F(GoodsItemsTest, TheEditorPicksATemplateAndOpensTheTechnicians)
{
    exec(u"INSERT INTO T_DUCTMODEL (F_AUTOID, F_NAME, F_DEFINE) VALUES (8003, '丁模板', 0)"_s);
    exec(u"INSERT INTO T_DUCTMODELDETIAL (F_AUTOID, F_DUCTMODELAUTOID, F_HEADSHIPID, "
         u"F_MONEYFACTOR, F_DEDUCT, F_DEDUCTTYPE, F_NAMEDEDUCT, F_NAMEDEDUCTTYPE, F_ADDDEDUCT, "
         u"F_ADDDEDUCTTYPE) VALUES (8103, 8003, '03', ?, ?, '%', ?, '%', ?, '%')"_s,
         {money(100), money(12), money(14), money(12)});
    TGoodsEdiTForm editor(nullptr, TGoodsEditLogic::kSale);
    editor.SetID(u"0002"_s);
    show(editor);
    EXPECT_TRUE(editor.btnSelectModel->isVisibleTo(&editor));
    bool accepted = false;
    // Runs inside btnSelectModelClick(), when the list is already built. Its return value tells
    // the editor whether a template was chosen.
    editor.ShowDuctModels = [&](TDuctModelBrowseoForm& aList) {
        EXPECT_EQ(aList.windowTitle(), u"选择提成方式"_s);
        EXPECT_TRUE(select(aList.grdModel, u"F_NAME"_s, u"丁模板"_s));
        // Replaces the mouse. The signal carries the view's current index, so select() has to come
        // before it; the double click is expected to accept the list, which result() then tells.
        emit aList.grdModel->view()->doubleClicked(aList.grdModel->view()->currentIndex());
        accepted = aList.result() == QDialog::Accepted;
        return accepted;
    };
    boxes.answerNext(IDYES); // the item's own commissions give way
    editor.btnSelectModelClick();
    EXPECT_TRUE(accepted);
    TClientDataSet& deduct = editor.Logic().cdsGoodsDeductDetail;
    EXPECT_TRUE(deduct.Locate(u"F_HEADSHIPID"_s, OleVariant(u"03"_s)));

    // Stays empty if the hook is never called, so the check at the end fails in that case as well.
    QString shown;
    // The window is shown and hidden again without waiting for a user. What matters is that its
    // item box stands on the item being edited.
    editor.ShowGoodsWorker = [&](TGoodsWorkerForm& aWorkers) {
        aWorkers.show();
        QApplication::processEvents();
        shown = aWorkers.cbGoods->currentData().toString();
        aWorkers.hide();
    };
    editor.btnGoodsWorkerClick();
    EXPECT_EQ(shown, u"0002"_s);
}

TEST_F(GoodsItemsTest, TechniciansWhoCannotDoTheItem)
{
    TGoodsWorkerForm w;
    w.SetGoodsID(u"0001"_s);
    show(w);
    TGoodsWorkerLogic& logic = w.Logic();
    // Three technicians are moved to the right below, so a shorter queue could not carry the test.
    // The item is one of the two that SetUp put under headship 01.
    const int queue = logic.cdsCan.RecordCount();
    ASSERT_GE(queue, 4);
    EXPECT_EQ(logic.cdsCannot.RecordCount(), 0);
    // Right and back again: nothing to send.
    w.btnRightClick();
    w.btnLeftClick();
    // The two moves cancel each other out: changes are judged by the outcome and not by the number
    // of clicks.
    EXPECT_FALSE(logic.HasChanges());
    // A number not in the list keeps the text.
    w.edtWorkerID->setText(u"9999"_s);
    w.NumberEntered();
    EXPECT_EQ(w.edtWorkerID->text(), u"9999"_s);

    // Three to the right and one back leave 3 - 1 = 2 who cannot do the item, and the store has to
    // show the same 2 after the save.
    for (int i = 0; i < 3; ++i)
        w.btnRightClick();
    w.btnLeftClick();
    EXPECT_EQ(logic.cdsCannot.RecordCount(), 2);
    saveScreenshot(w, u"GoodsWorkerForm"_s);
    EXPECT_TRUE(w.SaveData());
    // Rows whose key begins with a minus are left out, so the count reaches 2 only if the saved
    // rows carry other keys.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSKILL WHERE F_unGOODSID = '0001' AND "
                    u"F_SHOPID = '001' AND F_ID NOT LIKE '-%'"_s),
              2);
    // Saved once: a second save sends nothing.
    EXPECT_FALSE(logic.HasChanges());
    // An exception of a technician outside the queue stays untouched.
    exec(u"INSERT INTO T_WORKERSKILL (F_ID, F_WORKERID, F_HEADSHIPID, F_unGOODSID, F_SHOPID) "
         u"VALUES ('001-X1', 'nobody', '01', '0001', '001')"_s);
    // Chosen again after the insert, so that the window works from the store as it is now.
    w.ItemChosen();
    w.btnAllLeftClick();
    EXPECT_TRUE(w.SaveData());
    // Counted for the item in all shops and with all keys: the two saved rows are gone, and the 1
    // that remains is the row of 'nobody'.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_WORKERSKILL WHERE F_unGOODSID = '0001'"_s), 1);
}

} // namespace goods_items_test
