/*
 * Tests the windows in which items are set up: clock rules, custom categories, touch screen goods,
 * the showcase, and the physiotherapy schemes with their points. Each window edits data sets held
 * in memory, and its changes reach the store on save, so the tests look at the data set first and
 * at the tables afterwards. The hooks ShowEdit, ShowWizard and PickNames run in the middle of a
 * click and do there what a user would do. The data sets of CdsDSSM are shared and outlive the
 * windows, so they are filled before use and checked again after a window has closed.
 */
#include "Stock/CaseHistoryFrm.h"
#include "Stock/GoodsAddClockRuleSettingFrm.h"
#include "Stock/GoodsCustomTypeFrm.h"
#include "Stock/ShowGoodsFrm.h"
#include "Stock/TouchGoodsSettingFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "InputBox.h"
#include "Kiv.Exception.Define.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace goods_setup_windows_test {

// The item setup windows over the demo chain: station shop 001, every item on sale; item
// 0001 "足疗", 0002 and 0021 "矿泉水" among them.
class GoodsSetupWindowsTest : public DemoShopWindowTest
{
protected:
    // cdsShop belongs to the shared CdsDSSM and not to a window, so it is filled here before a
    // test builds one. The base set-up has to run first, because the shops are read from the
    // store.
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001','002'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    }
    // The shop list is global and would otherwise carry over into the next test.
    void TearDown() override
    {
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    QString stored(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    QStringList storedList(const QString& sql)
    {
        QStringList out;
        QSqlQuery q = store().exec(sql);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Without processEvents() the checks could run before the window has handled its show and
    // layout events.
    static void show(QWidget& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
    }
    // setText() does not emit textEdited, which Qt reserves for typing by the user. It is emitted
    // by hand, so that handlers connected to it run as they would for real input.
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
    // Searches by the item id kept as data and not by the text shown. A failed ASSERT leaves only
    // this function: the failure is recorded, but the calling test goes on with the box unchanged.
    static void pick(QComboBox* aBox, const QString& aGoodsID)
    {
        const int at = aBox->findData(aGoodsID);
        ASSERT_GE(at, 0) << aGoodsID.toStdString();
        aBox->setCurrentIndex(at);
    }
};

// A new rule keeps the "非点钟" box as shown; saving it unchanged afterwards sends nothing;
// with "保存后继续添加" each save starts a fresh rule.
TEST_F(GoodsSetupWindowsTest, AddClockRulesKeepTheBoxAndStartAfreshWhenAsked)
{
    TGoodsAddClockRuleSettingForm list;
    show(list);
    // Everything in this handler happens inside list.btnAddClick(), so two rules are saved from a
    // single opening of the editor.
    list.ShowEdit = [&](TGoodsAddClockRuleEditForm& aEdit) {
        show(aEdit);
        aEdit.chkSaveAndAdd->setChecked(true);
        // An untouched new rule: nothing to send, the window stays.
        EXPECT_FALSE(aEdit.btnSaveClick());
        // No box either: an untouched rule is nothing to do and not an error.
        EXPECT_TRUE(boxes.shown().isEmpty());
        pick(aEdit.cbPreGoods, u"0001"_s);
        pick(aEdit.cbCurGoods, u"0002"_s);
        EXPECT_FALSE(aEdit.lblPreGoods->text().isEmpty());
        aEdit.chkNotAsNamed->setChecked(false);
        saveScreenshot(aEdit, u"GoodsAddClockRuleEditForm"_s);
        ASSERT_TRUE(aEdit.btnSaveClick()) << boxes.lastText().toStdString();
        // A fresh rule follows.
        EXPECT_TRUE(aEdit.Logic().IsNew());
        EXPECT_TRUE(aEdit.edtID->text().isEmpty());
        // Back on the first entry, so the item of the rule just saved does not slip into the next
        // one.
        EXPECT_EQ(aEdit.cbPreGoods->currentIndex(), 0);
        pick(aEdit.cbPreGoods, u"0002"_s);
        pick(aEdit.cbCurGoods, u"0001"_s);
        ASSERT_TRUE(aEdit.btnSaveClick()) << boxes.lastText().toStdString();
        aEdit.chkSaveAndAdd->setChecked(false);
    };
    list.btnAddClick();
    // Sorted by the preceding item, so the rule for 0001 comes first. Its box was unchecked and is
    // stored as 0; the rule for 0002 kept the box as the fresh rule showed it and is stored as 1.
    EXPECT_EQ(storedList(u"SELECT F_NOTASNAMED FROM T_GOODSADDCLOCKRULE WHERE F_SHOPID = '001' "
                         u"ORDER BY F_PREGOODSID"_s),
              (QStringList{u"0"_s, u"1"_s}));
    ASSERT_EQ(list.Logic().cdsRule.RecordCount(), 2);
    saveScreenshot(list, u"GoodsAddClockRuleSettingForm"_s);

    // An edited rule saved unchanged sends nothing and the editor stays.
    list.grdRule->view()->selectRow(0);
    // Starts as false, so the test also fails if the editor is never opened.
    bool stayed = false;
    list.ShowEdit = [&](TGoodsAddClockRuleEditForm& aEdit) {
        show(aEdit);
        EXPECT_FALSE(aEdit.Logic().IsNew());
        EXPECT_FALSE(aEdit.btnSaveClick());
        // Read inside the handler, while the editor still exists.
        stayed = aEdit.isVisible();
    };
    list.btnEditClick();
    EXPECT_TRUE(stayed);

    boxes.answerNext(IDOK);
    ASSERT_TRUE(list.btnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.shown().last().caption, u"警告"_s);
    // One of the two rules is left: the button deletes the current row and nothing else.
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODSADDCLOCKRULE WHERE F_SHOPID = '001'"_s), u"1"_s);
}

// A new category's items carry "-1" until the save gives them its key; an item twice is
// refused; deleting the category takes its items with it in the same call.
TEST_F(GoodsSetupWindowsTest, CustomCategoriesKeepTheirItemsTogether)
{
    TGoodsCustomTypeForm list;
    list.LoadDataSource();
    show(list);
    list.ShowEdit = [&](TGoodsCustomTypeEditForm& aEdit) {
        show(aEdit);
        TGoodsCustomTypeEditLogic& logic = aEdit.Logic();
        ASSERT_TRUE(logic.cdsItems.Locate(u"F_ID"_s, OleVariant(u"0001"_s)));
        QString message;
        ASSERT_TRUE(logic.AddGoods(u"0001"_s, message));
        EXPECT_FALSE(logic.AddGoods(u"0001"_s, message));
        EXPECT_EQ(message, u"已存在项目"_s);
        ASSERT_TRUE(logic.AddGoods(u"0021"_s, message));
        // The items were added through the logic and not through the grid, so the grid's model has
        // to be told before the screenshot.
        aEdit.grdDetail->model()->refresh();
        EXPECT_EQ(logic.cdsDetail.FieldByName(u"F_TYPEID")->AsString(), u"-1"_s);
        // Without a name nothing is sent.
        EXPECT_FALSE(aEdit.btnSaveClick());
        // The refusal comes before anything is sent and loses nothing: the same editor, with its
        // two items, is saved once it has a name.
        EXPECT_EQ(boxes.lastText(), u"名称未填写"_s);
        aEdit.edtName->setText(u"足浴类"_s);
        saveScreenshot(aEdit, u"GoodsCustomTypeEditForm"_s);
        ASSERT_TRUE(aEdit.btnSaveClick()) << boxes.lastText().toStdString();
    };
    list.btnAddClick();
    // The key is not known until the save, so the row is found by its name.
    const QString key = stored(u"SELECT F_ID FROM T_GOODSCUSTOMTYPE WHERE F_NAME = '足浴类'"_s);
    ASSERT_NE(key, u"<none>"_s);
    EXPECT_NE(key, u"-1"_s);
    EXPECT_EQ(stored(u"SELECT F_SHOPID FROM T_GOODSCUSTOMTYPE WHERE F_ID = ?"_s, {key}), u"001"_s);
    // Both item rows have to carry the new key. One still holding "-1" would belong to no
    // category.
    EXPECT_EQ(storedList(u"SELECT F_TYPEID FROM T_GOODSCUSTOMTYPEDETAIL ORDER BY F_GOODSID"_s),
              (QStringList{key, key}));
    ASSERT_TRUE(list.Logic().cdsType.Locate(u"F_ID"_s, OleVariant(key)));
    // Locate() moves the cursor among the categories; the items are asked for separately, by key.
    list.LoadDetail(key);
    EXPECT_EQ(list.Logic().cdsDetail.RecordCount(), 2);
    saveScreenshot(list, u"GoodsCustomTypeForm"_s);

    boxes.answerNext(IDOK);
    ASSERT_TRUE(list.Logic().cdsType.Locate(u"F_ID"_s, OleVariant(key)));
    QString message;
    ASSERT_TRUE(list.Logic().DeleteCurrent(message)) << message.toStdString();
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODSCUSTOMTYPE"_s), u"0"_s);
    // Counted over the whole table and without a key, so an item row left behind under whatever
    // key would show.
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODSCUSTOMTYPEDETAIL"_s), u"0"_s);
}

class TouchGoodsSettingTest : public GoodsSetupWindowsTest
{
protected:
    // Writes each item as id:place in the order of the data set, so one comparison checks both
    // order and numbering, for example 0001:0 and 0021:1. It moves the real cursor and leaves it
    // at the end, so a caller has to position it again before it acts on the current item.
    QStringList positions(TTouchGoodsLogic& aLogic)
    {
        QStringList out;
        TClientDataSet& rows = aLogic.cdsGoods;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(u"F_GOODSID")->AsString() + u":"_s +
                       rows.FieldByName(u"F_INDEX")->AsString();
        return out;
    }
};

// One name once per type, the same name under another type; a rename to a name the type
// has already, or one longer than the column, is refused.
TEST_F(TouchGoodsSettingTest, CategoryNamesAreUniqueWithinAType)
{
    TTouchGoodsSettingForm form;
    form.Load();
    show(form);
    // The open window can also be reached through a global pointer, which has to point at this
    // one.
    EXPECT_EQ(TouchGoodsSettingForm, &form);
    TTouchGoodsLogic& logic = form.Logic();
    form.AppendCategory(u"热饮"_s);
    form.AppendCategory(u"热饮"_s);
    // The repeated name is dropped quietly: one row and no message.
    EXPECT_EQ(logic.cdsCategory.RecordCount(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    form.AppendCategory(u"冷饮"_s);
    EXPECT_EQ(logic.cdsCategory.RecordCount(), 2);
    form.SetGoodsType(1);
    form.AppendCategory(u"热饮"_s);
    // The data set holds the categories of one type at a time, 2 under type 0 and 1 here, and
    // places start again at 0 for each type.
    EXPECT_EQ(logic.cdsCategory.RecordCount(), 1);
    EXPECT_EQ(logic.cdsCategory.FieldByName(u"F_INDEX")->AsInteger(), 0);

    form.SetGoodsType(0);
    ASSERT_TRUE(logic.cdsCategory.Locate(u"F_CATEGORYNAME"_s, OleVariant(u"冷饮"_s)));
    // Locate() only moves the cursor; SelectCategory() makes the logic take up the row. The rename
    // works on the current category, so both come first.
    logic.SelectCategory(logic.CurrentCategoryID());
    QString refusal;
    EXPECT_FALSE(logic.RenameCurrentCategory(u"热饮"_s, refusal));
    EXPECT_FALSE(refusal.isEmpty());
    // Eleven characters, too many for the name column.
    EXPECT_FALSE(logic.RenameCurrentCategory(u"一二三四五六七八九十一"_s, refusal));
    EXPECT_TRUE(logic.RenameCurrentCategory(u"果汁"_s, refusal)) << refusal.toStdString();
    EXPECT_EQ(logic.CurrentCategoryName(), u"果汁"_s);

    ASSERT_TRUE(form.btnSaveClick()) << boxes.lastText().toStdString();
    // Type, name and place. 果汁 keeps place 1, which it had as 冷饮, so a rename does not move a
    // category. The last entry belongs to type 1 although type 0 was on the screen: one save
    // stores both types.
    EXPECT_EQ(storedList(u"SELECT F_TYPEID || ':' || F_CATEGORYNAME || ':' || F_INDEX FROM "
                         u"T_TS_GOODSCATEGORY ORDER BY F_TYPEID, F_INDEX"_s),
              (QStringList{u"0:热饮:0"_s, u"0:果汁:1"_s, u"1:热饮:0"_s}));
}

// The wizard offers only items in no category; positions stay 0, 1, 2 … after a delete, and
// "上移" on the first and "下移" on the last change nothing; upload and download round-trip.
TEST_F(TouchGoodsSettingTest, ItemsKeepTheirPlacesAndTravelToTheDevices)
{
    TTouchGoodsSettingForm form;
    form.Load();
    show(form);
    TTouchGoodsLogic& logic = form.Logic();
    form.AppendCategory(u"热饮"_s);
    // -1 marks a wizard that was never shown, which keeps it apart from one that offered nothing.
    int offered = -1;
    bool heldOffered = false;
    form.ShowWizard = [&](TTouchGoodsEditForm& aWizard) {
        show(aWizard);
        offered = aWizard.grdFree->model()->rowCount();
        // cellText() takes a column number, so the number is looked up by field name and does not
        // depend on the order of the columns.
        const int id = aWizard.grdFree->model()->columnOf(u"F_ID"_s);
        for (int r = 0; r < offered; ++r)
            heldOffered = heldOffered || aWizard.grdFree->model()->cellText(r, id) == u"0001"_s;
        // The order of these ids becomes the order in the category: places 0, 1 and 2.
        aWizard.SelectIDs({u"0001"_s, u"0002"_s, u"0021"_s});
        saveScreenshot(aWizard, u"TouchGoodsEditForm-选择项目"_s);
        aWizard.btnNextClick();
        ASSERT_EQ(aWizard.lstConfirm->count(), 3);
        // The confirmation page counts from 1 for the reader while F_INDEX counts from 0: the line
        // "1. 0001" is stored as 0001:0.
        EXPECT_TRUE(aWizard.lstConfirm->item(0)->text().startsWith(u"1. 0001 -- "_s));
        EXPECT_TRUE(aWizard.windowTitle().startsWith(u"添加项目(项目类型: 茶水 分类:热饮)"_s))
            << aWizard.windowTitle().toStdString();
        saveScreenshot(aWizard, u"TouchGoodsEditForm-确认选择"_s);
        aWizard.btnFinishClick();
    };
    form.btnAddGoodsClick();
    // Kept apart, because offered is overwritten when the wizard opens a second time.
    const int allOffered = offered;
    EXPECT_EQ(positions(logic), (QStringList{u"0001:0"_s, u"0002:1"_s, u"0021:2"_s}));

    // A second category: the wizard leaves out the three.
    form.AppendCategory(u"冷饮"_s);
    // This handler just looks and never finishes the wizard, so the second category stays empty.
    form.ShowWizard = [&](TTouchGoodsEditForm& aWizard) {
        show(aWizard);
        offered = aWizard.grdFree->model()->rowCount();
        const int id = aWizard.grdFree->model()->columnOf(u"F_ID"_s);
        // Reset before the count: the first wizard may have left it true.
        heldOffered = false;
        for (int r = 0; r < offered; ++r)
            heldOffered = heldOffered || aWizard.grdFree->model()->cellText(r, id) == u"0001"_s;
    };
    form.btnAddGoodsClick();
    EXPECT_EQ(offered, allOffered - 3);
    EXPECT_FALSE(heldOffered);

    // The new category became the current one, so the first has to be chosen again before its
    // items are moved.
    ASSERT_TRUE(logic.cdsCategory.Locate(u"F_CATEGORYNAME"_s, OleVariant(u"热饮"_s)));
    logic.SelectCategory(logic.CurrentCategoryID());
    logic.cdsGoods.First();
    // true moves up and false moves down. At either end there is no neighbour to change places
    // with, so the call returns false.
    EXPECT_FALSE(logic.MoveCurrentGoods(true));
    logic.cdsGoods.Last();
    EXPECT_FALSE(logic.MoveCurrentGoods(false));
    logic.cdsGoods.First();
    logic.cdsGoods.Next();
    QString message;
    // The second item, 0002 at place 1, goes. 0021 moves up from 2 to 1, so no gap is left.
    ASSERT_TRUE(logic.DeleteCurrentGoods(message));
    EXPECT_EQ(positions(logic), (QStringList{u"0001:0"_s, u"0021:1"_s}));
    // positions() left the cursor at the end of the data set, so it is put back on 0021 before the
    // move. Moving up exchanges the places of the two items.
    logic.cdsGoods.Last();
    ASSERT_TRUE(logic.MoveCurrentGoods(true));
    EXPECT_EQ(positions(logic), (QStringList{u"0021:0"_s, u"0001:1"_s}));
    saveScreenshot(form, u"TouchGoodsSettingForm"_s);

    // Saved before the upload, because the check below compares two tables and the local one has
    // to hold the new places by then.
    ASSERT_TRUE(form.btnSaveClick()) << boxes.lastText().toStdString();
    ASSERT_TRUE(form.btnUploadClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"上传成功"_s);
    const QString rows = u"SELECT F_GOODSID || ':' || F_INDEX FROM %1 ORDER BY F_INDEX"_s;
    // The upload fills the table with the prefix. Equal lists mean that the ids and the places
    // both arrived.
    EXPECT_EQ(storedList(rows.arg(u"KIV_TSREMOTE_T_TS_GOODSDETAIL"_s)),
              storedList(rows.arg(u"T_TS_GOODSDETAIL"_s)));
    // The local rows are removed, so whatever is found after the download can only have come from
    // the other side.
    store().exec(u"DELETE FROM T_TS_GOODSDETAIL"_s);
    ASSERT_TRUE(form.btnDownloadClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"下载成功"_s);
    EXPECT_EQ(storedList(rows.arg(u"T_TS_GOODSDETAIL"_s)), (QStringList{u"0021:0"_s, u"0001:1"_s}));

    // Deleting a category takes its items; the type's categories are renumbered.
    ASSERT_TRUE(logic.SelectCategory(logic.CurrentCategoryID()));
    ASSERT_TRUE(logic.cdsCategory.Locate(u"F_CATEGORYNAME"_s, OleVariant(u"热饮"_s)));
    logic.SelectCategory(logic.CurrentCategoryID());
    boxes.answerNext(IDYES);
    form.btnDeleteCategoryClick();
    EXPECT_EQ(logic.cdsCategory.RecordCount(), 1);
    // 冷饮 had place 1 and moves to 0 once the category before it is gone.
    EXPECT_EQ(logic.cdsCategory.FieldByName(u"F_INDEX")->AsInteger(), 0);
    // 冷饮 never received an item, so deleting 热饮 leaves no item in a category.
    EXPECT_TRUE(logic.GoodsInAnyCategory().isEmpty());
}

// Items no longer on sale show their stored name marked; a wizard item the category holds
// is skipped; no category: "请先添加分类！".
TEST_F(TouchGoodsSettingTest, AppendingNeedsACategoryAndSkipsHeldItems)
{
    TTouchGoodsSettingForm form;
    form.Load();
    show(form);
    TTouchGoodsLogic& logic = form.Logic();
    // Without a category there is nothing to attach the item to, so the request ends in a message.
    form.AppendGoods({{u"0001"_s, u"足疗"_s}});
    EXPECT_EQ(boxes.lastText(), u"请先添加分类！"_s);
    form.AppendCategory(u"服务一"_s);
    QString message;
    QStringList failed;
    // The same item twice in one call: the second is skipped and the call still succeeds. The
    // blanks around the first name are removed before it is kept.
    EXPECT_TRUE(
        logic.AppendGoods({{u"0001"_s, u" 足疗 "_s}, {u"0001"_s, u"足疗"_s}}, message, failed));
    EXPECT_EQ(logic.cdsGoods.RecordCount(), 1);
    EXPECT_EQ(logic.cdsGoods.FieldByName(u"F_GOODSNAME")->AsString(), u"足疗"_s);
    // NOSUCH is not an item on sale, so the name that was stored is shown with the mark behind it.
    EXPECT_EQ(logic.ShownName(u"NOSUCH"_s, u"旧项目"_s), u"旧项目(已停用)"_s);
    // The answer No ends the delete before anything changes, so the category is still there
    // afterwards.
    boxes.answerNext(IDNO);
    form.btnDeleteCategoryClick();
    EXPECT_EQ(boxes.lastText(), u"删除分类[服务一]将会删除该分类下所有项目定义，是否继续删除?"_s);
    EXPECT_EQ(logic.cdsCategory.RecordCount(), 1);
}

// Without a showcase category the window does not open; a batch skips the items the category
// shows already, the same item may stand in another category; a deleted row comes back with
// "取消(&C)"; the save keys the new rows.
TEST_F(GoodsSetupWindowsTest, ShowcaseBatchSkipsWhatTheCategoryShows)
{
    {
        // Opened() is asked without showing the window, so the constructor itself has already
        // looked for a category. The block destroys this window before the categories are added.
        TShowGoodsForm none;
        EXPECT_FALSE(none.Opened());
        EXPECT_EQ(boxes.lastText(), u"请先在基础信息菜单中设置展示项目类型！"_s);
    }
    store().exec(u"INSERT INTO T_SHOWGOODSTYPE (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE) VALUES "
                 u"('01', '推荐', 1, 1), ('02', '热门', 2, 1)"_s);
    TShowGoodsForm form;
    ASSERT_TRUE(form.Opened());
    show(form);
    ASSERT_EQ(form.tcType->count(), 2);
    TShowGoodsLogic& logic = form.Logic();
    QString message;
    EXPECT_FALSE(logic.AddBatch(u"001"_s, {}, message));
    EXPECT_EQ(message, u"请选择需要展示的项目！"_s);
    ASSERT_TRUE(logic.AddBatch(u"001"_s, {u"足疗"_s}, message));
    // 足疗 is already shown and is skipped without failing the call, so 1 + 1 = 2 rows. The batch
    // goes by name: 0002 and 0021 share the name 矿泉水 and still add a single row.
    ASSERT_TRUE(logic.AddBatch(u"001"_s, {u"足疗"_s, u"矿泉水"_s}, message));
    EXPECT_EQ(logic.cdsShowGoods.RecordCount(), 2);
    form.tcType->setCurrentIndex(1);
    ASSERT_TRUE(logic.AddBatch(u"001"_s, {u"足疗"_s}, message));
    // The data set holds the rows of the chosen tab, so the two of the first tab are not counted
    // here.
    EXPECT_EQ(logic.cdsShowGoods.RecordCount(), 1);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    // 2 rows from the first tab and 1 from the second, each with a positive key. The save
    // therefore covers both tabs and not just the one shown.
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_SHOWGOODS WHERE F_AUTOID > 0"_s), u"3"_s);
    // The row leaves the data set but not yet the store, which is why the cancel below can bring
    // it back.
    form.bbtnDeleteClick();
    EXPECT_EQ(logic.cdsShowGoods.RecordCount(), 0);
    form.bbtnCancelClick();
    EXPECT_EQ(logic.cdsShowGoods.RecordCount(), 1);
    form.tcType->setCurrentIndex(0);
    form.btnBatchClick();
    saveScreenshot(form, u"ShowGoodsForm-批量新增"_s);
    form.btnBatchCloseClick();
    saveScreenshot(form, u"ShowGoodsForm"_s);
}

// A cancelled picker leaves the field; choosing nothing empties it; a choice longer than the
// field is refused; a saved scheme's code is no longer typed.
TEST_F(GoodsSetupWindowsTest, PhysiotherapyPickersKeepCancelAndRefuseWhatDoesNotFit)
{
    store().exec(u"INSERT INTO T_POINT (F_ID, F_NAME) VALUES ('01', '足三里'), ('02', '涌泉')"_s);
    // cdsPoint is a copy in memory, so it is loaded after the insert; loaded earlier, it would
    // lack the two points.
    CdsDSSM->cdsPoint->SetData(TBaseInfoRuleClient().GetAll(10, true, false));
    TCaseHistoryfrom form;
    show(form);
    QString answer;
    // The handler refers to answer and reads it on each call, so each step below only has to set
    // the variable.
    form.PickNames = [&](const TClientDataSet&, const QString&) { return answer; };
    form.bbtnAddClick();
    EXPECT_FALSE(form.dbeID->isReadOnly());
    type(form.dbeID, u"F01"_s);
    type(form.dbeName, u"足疗方案"_s);
    answer = u"足三里,涌泉"_s;
    ASSERT_TRUE(form.PickField(u"F_MASTERPOINT"_s));
    EXPECT_EQ(form.dbedtMasterPoint->text(), u"足三里,涌泉"_s);
    // The word "null" is the picker's sign for a cancel. An empty answer is something else: a
    // choice of nothing, which clears the field.
    answer = u"null"_s;
    EXPECT_FALSE(form.PickField(u"F_MASTERPOINT"_s));
    EXPECT_EQ(form.dbedtMasterPoint->text(), u"足三里,涌泉"_s);
    // 51 characters do not fit the field, so the choice is refused with a message and not cut
    // short.
    answer = QString(51, u'穴');
    EXPECT_FALSE(form.PickField(u"F_MASTERPOINT"_s));
    EXPECT_FALSE(boxes.lastText().isEmpty());
    // Filled now so that there is something to clear in the second half of the test.
    answer = u"足三里"_s;
    ASSERT_TRUE(form.PickField(u"F_COSTARPOINT"_s));
    saveScreenshot(form, u"CaseHistoryfrom"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT F_MASTERPOINT FROM T_CASEHISTORY WHERE F_ID = 'F01'"_s),
              u"足三里,涌泉"_s);
    EXPECT_TRUE(form.dbeID->isReadOnly());
    // PickField() writes into the current scheme, so the row is located again after the save.
    ASSERT_TRUE(form.Logic().Rows().Locate(u"F_ID"_s, OleVariant(u"F01"_s)));
    answer = QString();
    ASSERT_TRUE(form.PickField(u"F_COSTARPOINT"_s));
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    // COALESCE gives the word null for a database null and leaves an empty text empty. The check
    // therefore shows that a cleared field is stored as null and not as empty text.
    EXPECT_EQ(stored(u"SELECT COALESCE(F_COSTARPOINT, 'null') FROM T_CASEHISTORY"_s), u"null"_s);
}

// The points: saving unchanged is refused in words; closing with changes drops them from the
// shared points.
TEST_F(GoodsSetupWindowsTest, PointsDropWhatWasNotSaved)
{
    store().exec(u"INSERT INTO T_POINT (F_ID, F_NAME) VALUES ('01', '足三里')"_s);
    {
        // The block ends the window's life before the last checks, while the shared points live
        // on.
        TPointBrowseForm form;
        show(form);
        // The test has not loaded cdsPoint itself since the insert, so the window did.
        EXPECT_EQ(CdsDSSM->cdsPoint->RecordCount(), 1);
        // With nothing changed the button's handler throws, and the message is left to whoever
        // catches the exception.
        EXPECT_THROW(form.bbtnSaveClick(), Exception);
        form.bbtnAddClick();
        type(form.dbeID, u"02"_s);
        type(form.dbeName, u"涌泉"_s);
        saveScreenshot(form, u"PointBrowseForm"_s);
        // Closed with 涌泉 still unsaved: this call has to take the new row out of the shared data
        // set.
        form.close();
    }
    // Back to one point in memory and one in the store. A row left in the shared set would show up
    // wherever the points are used next, although it was never saved.
    EXPECT_EQ(CdsDSSM->cdsPoint->RecordCount(), 1);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_POINT"_s), u"1"_s);
}

} // namespace goods_setup_windows_test
