#include "Stock/GoodsAreaFrm.h"
#include "Stock/GoodsDetailEditFrm.h"
#include "Stock/GoodsPlusFrm.h"
#include "Stock/GoodsShopEditFrm.h"
#include "Stock/TasteFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "CheckComboBox.h"
#include "InputBox.h"
#include "RecordForms.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace goods_side_windows_test {

// The item side windows over the demo chain: station shop 001 of shops 001 and 002, every
// item on sale in both; item 0001 "足疗" has no materials; product 0021 "矿泉水" comes in a
// box of 12 (unit row 9001).
class GoodsSideWindowsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001','002'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
        store().exec(
            u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_RATE, F_UNITPRICE) "
            u"VALUES (9001, '0021', 'U03', ?, ?)"_s,
            {store().driver().moneyValue(Currency(12)), store().driver().moneyValue(Currency(60))});
    }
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
    Currency storedMoney(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? store().driver().readMoney(q.value(0)).value_or(Currency())
                        : Currency(-1);
    }
    static void show(QWidget& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
    }
};

// An item without materials opens with one empty row; 3 boxes of 12 save a base quantity of
// 36, for a row left before the save too, and the row left empty is not sent.
TEST_F(GoodsSideWindowsTest, MaterialsTakeTheirBaseQuantityFromTheUnitsRate)
{
    TGoodsDetailEdiTForm form;
    form.SetGoodsID(u"0001"_s);
    show(form);
    TClientDataSet& rows = form.Logic().cdsGoodsDetail;
    ASSERT_EQ(rows.RecordCount(), 1);
    const int box = form.cbbUnit->findData(9001);
    ASSERT_GE(box, 0);
    form.cbbUnitChosen(box);
    EXPECT_EQ(rows.FieldByName(u"F_GOODSDetailID")->AsString(), u"0021"_s);
    rows.Edit();
    rows.FieldByName(u"F_UNITAMOUNT")->SetAsCurrency(Currency(3));
    rows.Post();
    // A second row, left empty.
    form.bbtnAddClick();
    saveScreenshot(form, u"GoodsDetailEdiTForm"_s);
    ASSERT_TRUE(form.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODSDETAIL WHERE F_GOODSID = '0001'"_s), u"1"_s);
    EXPECT_EQ(storedMoney(u"SELECT F_AMOUNT FROM T_GOODSDETAIL WHERE F_GOODSID = '0001'"_s),
              Currency(36));
    EXPECT_GT(stored(u"SELECT F_AUTOID FROM T_GOODSDETAIL WHERE F_GOODSID = '0001'"_s).toInt(), 0);
}

// Nothing chosen: nothing is sent. The chosen items take the ticked room types as their areas.
TEST_F(GoodsSideWindowsTest, AreasGoToTheChosenItemsOnly)
{
    store().exec(u"INSERT INTO T_ROOMTYPE (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) "
                 u"VALUES ('00181', '浴场大厅', 9, 1, '001')"_s);
    BaseDSSM->cdsT_ROOMTYPE->SetData(
        TBaseInfoRuleClient().GetAllByShopID(4, true, false, u"001"_s));
    TGoodsAreaForm form;
    show(form);
    const QString before = stored(u"SELECT COUNT(*) FROM T_GOODSAREA"_s);
    EXPECT_FALSE(form.btnSetAreaClick());
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODSAREA"_s), before);
    EXPECT_TRUE(boxes.shown().isEmpty());

    TPickListLogic& pick = form.pnlPick->Logic();
    ASSERT_TRUE(pick.Source().Locate(u"F_ID"_s, OleVariant(u"0001"_s)));
    pick.ChooseCurrent();
    form.pnlPick->Refresh();
    for (int i = 0; i < form.cxccbArea->ItemCount(); ++i)
        form.cxccbArea->SetChecked(i, form.cxccbArea->Description(i) == u"浴场大厅"_s);
    saveScreenshot(form, u"GoodsAreaForm"_s);
    ASSERT_TRUE(form.btnSetAreaClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT F_SMTTypeName FROM T_GOODS WHERE F_ID = '0001'"_s), u";4:浴场大厅"_s);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODS WHERE F_SMTTypeName IS NOT NULL"_s), u"1"_s);
}

// Unticking a shop of the last item and pressing "保 存" removes that link; "刷 新" before the
// save drops the untick.
TEST_F(GoodsSideWindowsTest, TheLastItemsUntickedShopLosesItsLink)
{
    TGoodsShopEditForm form;
    show(form);
    TDataSetModel* items = form.grdGoods->model();
    ASSERT_GT(items->rowCount(), 1);
    const int last = items->rowCount() - 1;
    form.grdGoods->view()->setCurrentIndex(items->index(last, 0));
    const QString item = form.Logic().ShownGoods();
    ASSERT_TRUE(form.Logic().Checked(u"002"_s));
    const QString links = u"SELECT COUNT(*) FROM T_SHOPGOODS WHERE F_GOODSID = ?"_s;
    const QString before = stored(links, {item});

    form.Logic().SetChecked(u"002"_s, false);
    form.btnRefreshClick();
    form.grdGoods->view()->setCurrentIndex(items->index(last, 0));
    EXPECT_FALSE(form.btnSaveClick());
    EXPECT_EQ(stored(links, {item}), before);

    form.Logic().SetChecked(u"002"_s, false);
    saveScreenshot(form, u"GoodsShopEditForm"_s);
    ASSERT_TRUE(form.btnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"保存成功!"_s);
    EXPECT_EQ(stored(links, {item}), QString::number(before.toInt() - 1));
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_SHOPGOODS WHERE F_GOODSID = ? AND F_SHOPID = "
                     u"'002'"_s,
                     {item}),
              u"0"_s);
}

// Two new tastes take the server's keys; a name with ";" is refused. The item's window adds
// exactly the selected tastes, never one twice, and stores them joined.
TEST_F(GoodsSideWindowsTest, TastesAndAnItemsChoiceOfThem)
{
    RecordingInputBox answers;
    TTasteBrowserForm list;
    list.LoadDataSource();
    show(list);
    for (const QString& name : {u"甜"_s, u"微辣"_s, u"特辣"_s, u"甜;辣"_s}) {
        answers.answerNext({name});
        list.btnAddClick();
    }
    EXPECT_EQ(boxes.lastText(), u"口味名称不能含有分号(;)"_s);
    EXPECT_EQ(list.Logic().cdsTaste.RecordCount(), 3);
    saveScreenshot(list, u"TasteBrowserForm"_s);
    ASSERT_TRUE(list.btnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_TASTE WHERE F_SHOPID = '001' AND F_ID NOT LIKE "
                     u"'-%'"_s),
              u"3"_s);
    EXPECT_FALSE(list.btnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"未修改数据"_s);

    TGoodsTasteForm form;
    ASSERT_TRUE(form.LoadDataSource(u"0021"_s));
    show(form);
    EXPECT_EQ(form.lstChosen->count(), 0);
    for (int i : {1, 2})
        form.lstAvailable->item(i)->setSelected(true);
    form.btnAddClick();
    form.btnAddClick();
    EXPECT_EQ(form.Logic().Chosen(), (QStringList{u"微辣"_s, u"特辣"_s}));
    saveScreenshot(form, u"GoodsTasteForm"_s);
    ASSERT_TRUE(form.btnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT F_TASTE FROM T_GOODSTASTE WHERE F_GOODSID = '0021' AND F_SHOPID = "
                     u"'001'"_s),
              u"微辣;特辣"_s);
    // Opened again, the item shows its stored choice.
    TGoodsTasteForm again;
    ASSERT_TRUE(again.LoadDataSource(u"0021"_s));
    EXPECT_EQ(again.lstChosen->count(), 2);
}

// Surcharges: an item whose commission rows all name a recommending headship (02, made one)
// leaves the headship list as it was; item 0001's headship 01 carries the new row. The list
// shows it and deletes it after the question, without a reload.
TEST_F(GoodsSideWindowsTest, SurchargesByHeadshipAndTrait)
{
    store().exec(u"UPDATE T_HEADSHIP SET F_TYPE = 1 WHERE F_ID = '02'"_s);
    for (const auto& [id, name] : {std::pair{1, u"男技师"_s}, std::pair{2, u"女技师"_s}})
        store().exec(u"INSERT INTO T_HEADSHIPTRAIT (F_ID, F_NAME, F_VALUE) VALUES (?, ?, ?)"_s,
                     {id, name, id});
    BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(2, true, false));
    CdsDSSM->cdsHeadShipTrait->SetData(THeadShipRuleClient().GetTraitAll(true));
    CdsDSSM->cdsVGoods->SetData(TGoodsRuleClient().GetVAll(true, false));
    CdsDSSM->cdsVGoodsList->SetData(TGoodsRuleClient().GetVAll(true, false));

    TGoodsPlusEditForm editor;
    show(editor);
    editor.cbbGoodsChosen(editor.cbbGoods->findData(u"0003"_s));
    EXPECT_EQ(editor.cbbHeadship->count(), 0);
    editor.cbbGoodsChosen(editor.cbbGoods->findData(u"0001"_s));
    ASSERT_EQ(editor.cbbHeadship->count(), 1);
    EXPECT_EQ(editor.cbbHeadship->itemData(0).toString(), u"01"_s);
    editor.cbbGoodsChosen(editor.cbbGoods->findData(u"0003"_s));
    EXPECT_EQ(editor.cbbHeadship->count(), 1);
    editor.cbbGoodsChosen(editor.cbbGoods->findData(u"0001"_s));
    editor.cbbHeadship->activated(0);
    editor.cbbLevel->activated(editor.cbbLevel->findData(2));
    editor.cbbPlusGoods->activated(editor.cbbPlusGoods->findData(u"0039"_s));
    saveScreenshot(editor, u"GoodsPlusEditForm"_s);
    ASSERT_TRUE(editor.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(stored(u"SELECT F_GOODSID || ' ' || F_HEADSHIPID || ' ' || F_LEVELID || ' ' || "
                     u"F_GOODSPLUSID || ' ' || F_SHOPID FROM T_GOODSPLUS"_s),
              u"0001 01 2 0039 001"_s);
    EXPECT_FALSE(stored(u"SELECT F_ID FROM T_GOODSPLUS"_s).startsWith(u'-'));
    // A new set starts over with an empty row of no item.
    EXPECT_TRUE(editor.Logic().GoodsId().isEmpty());

    TGoodsPlusForm list;
    show(list);
    ASSERT_EQ(list.grdGoodsPlus->model()->rowCount(), 1);
    saveScreenshot(list, u"GoodsPlusForm"_s);
    list.grdGoodsPlus->view()->setCurrentIndex(list.grdGoodsPlus->model()->index(0, 0));
    boxes.answerNext(IDYES);
    ASSERT_TRUE(list.bbtnDeleteClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.shown().first().text, u"您真的要删除【足疗】[女技师]吗？"_s);
    EXPECT_EQ(list.grdGoodsPlus->model()->rowCount(), 0);
    EXPECT_EQ(stored(u"SELECT COUNT(*) FROM T_GOODSPLUS"_s), u"0"_s);
}

} // namespace goods_side_windows_test
