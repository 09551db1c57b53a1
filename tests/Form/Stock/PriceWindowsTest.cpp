#include "Stock/BatchAddClientPriceFrm.h"
#include "Stock/ClientPriceFrm.h"
#include "Stock/GoodsPacketEditFrm.h"
#include "Stock/GoodsPakcetBrowseFrm.h"
#include "Stock/HandBrandTypeEditFrm.h"
#include "Stock/StockForms.h"
#include "Stock/TimeQuantumFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace price_windows_test {

// The member price and period windows over the demo chain: station shop 001, the admin
// with every right; items 0001 "足疗", 0002, 0003 on sale; card types 01 "普通卡" to 04.
class PriceWindowsTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001','002'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    }
    void TearDown() override
    {
        gShopList.clear();
        gUserName.clear();
        DemoShopWindowTest::TearDown();
    }
    QStringList rows(const QString& sql, const QVariantList& binds = {})
    {
        QStringList out;
        QSqlQuery q = store().exec(sql, binds);
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            out << cells.join(u'|');
        }
        return out;
    }
    template <class W> void show(W& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
    }
    static void pick(QComboBox* aBox, const QString& aText)
    {
        const int i = aBox->findText(aText);
        ASSERT_GE(i, 0) << aText.toStdString();
        aBox->setCurrentIndex(i);
    }
    static QString itemName(int aGoods) { return QString::number(aGoods).rightJustified(4, u'0'); }

};

} // namespace price_windows_test

using namespace price_windows_test;

// A manager prices 足疗 for card type 01 without a period: stored with its remark, and the
// panel is ready for the next new row; the same again is refused with the composed text and
// nothing is stored; with a period it is another price. Editing the stored row changes its
// price and leaves the panel disabled.
TEST_F(PriceWindowsTest, AMemberPriceIsEnteredOnceAndEditedInPlace)
{
    store().exec(u"INSERT INTO T_TIMEQUANTUM (F_AUTOID, F_NAME, F_STARTTIME, F_ENDTIME, "
                 u"F_SHOPID) VALUES (7001, '夜场', ?, ?, '001')"_s,
                 {QTime(20, 0), QTime(2, 0)});
    RegisterStockForms();
    std::unique_ptr<QWidget> made(TFormRegistry::Create(u"TClientPriceForm"_s, nullptr));
    auto* w = qobject_cast<TClientPriceForm*>(made.get());
    ASSERT_TRUE(w);
    w->setProperty("GoodsID", QString());
    show(*w);
    EXPECT_EQ(w->windowTitle(), u"会员时段价管理"_s);
    EXPECT_FALSE(w->pnlEdit->isEnabled()) << "the panel starts disabled";

    QTest::mouseClick(w->bbtnAdd, Qt::LeftButton);
    EXPECT_TRUE(w->pnlEdit->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), w->cxlcbGoods);
    QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"项目不能为空！"_s);
    pick(w->cxlcbGoods, u"足疗"_s);
    pick(w->cxlcbCardType, u"普通卡"_s);
    QTest::mouseClick(w->bbtnSave, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"价格不能为空！"_s);
    EXPECT_EQ(QApplication::focusWidget(), w->edtPrice);
    w->edtPrice->setText(u"80"_s);
    w->edtRemark->setText(u"会员日"_s);
    ASSERT_TRUE(w->bbtnSaveClick());
    EXPECT_EQ(rows(u"SELECT F_GOODSID, F_CARDTYPEID, F_TIMEQUANTUMAUTOID, F_SHOPID, F_REMARK "
                   u"FROM T_CLIENTPRICE"_s),
              QStringList{u"0001|01||001|会员日"_s});
    EXPECT_TRUE(w->Logic().IsNewRow() && w->pnlEdit->isEnabled()) << "the next new row";
    EXPECT_TRUE(w->cxlcbGoods->currentText().isEmpty());
    EXPECT_EQ(w->Logic().cdsVClientPrice.RecordCount(), 1);

    pick(w->cxlcbGoods, u"足疗"_s);
    pick(w->cxlcbCardType, u"普通卡"_s);
    w->edtPrice->setText(u"70"_s);
    boxes.clear();
    EXPECT_FALSE(w->bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(),
              u"店号:  001\r项目:  足疗\r卡类型: 普通卡\r时段:  \r已经存在不能重复添加！"_s);
    pick(w->cxdblcbTimeQuantum, u"夜场"_s);
    ASSERT_TRUE(w->bbtnSaveClick());
    saveScreenshot(*w, u"ClientPriceForm"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_CLIENTPRICE"_s), QStringList{u"2"_s});

    // Cancel drops the new row; a double click edits the first stored row.
    QTest::mouseClick(w->bbtnCancel, Qt::LeftButton);
    EXPECT_FALSE(w->pnlEdit->isEnabled());
    w->cxGridMain->view()->selectRow(0);
    w->cxGridMainDBTableViewMainCellDblClick();
    ASSERT_TRUE(w->Logic().Editing());
    EXPECT_FALSE(w->Logic().IsNewRow());
    const QString edited = w->Logic().cdsClientPrice.FieldByName(u"F_AUTOID"_s)->AsString();
    w->edtPrice->setText(u"66"_s);
    ASSERT_TRUE(w->bbtnSaveClick());
    EXPECT_FALSE(w->pnlEdit->isEnabled()) << "after an edit the panel is done";
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_CLIENTPRICE"_s), QStringList{u"2"_s});
    QSqlQuery q = store().exec(u"SELECT F_VIPPRICE FROM T_CLIENTPRICE WHERE F_AUTOID = ?"_s,
                               {edited.toInt()});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(store().driver().readMoney(q.value(0)).value_or(Currency()), Currency(66));
}

// Opened from the item editor the list holds that item's prices only; "刷新(&F)" lists the
// shop's.
TEST_F(PriceWindowsTest, OpenedForOneItemTheListHoldsItsPricesOnly)
{
    store().exec(
        u"INSERT INTO T_CLIENTPRICE (F_AUTOID, F_GOODSID, F_CARDTYPEID, F_VIPPRICE, "
        u"F_SHOPID) VALUES (900001, '0001', '01', ?, '001'), (900002, '0002', '01', ?, '001')"_s,
        {store().driver().moneyValue(Currency(80)), store().driver().moneyValue(Currency(50))});
    TClientPriceForm w;
    w.SetGoodsID(u"0002"_s);
    show(w);
    EXPECT_EQ(w.Logic().cdsVClientPrice.RecordCount(), 1);
    QTest::mouseClick(w.bbtnRefresh, Qt::LeftButton);
    EXPECT_EQ(w.Logic().cdsVClientPrice.RecordCount(), 2);
}

// The batch: "选择 >" moves the ticked items, "全选>>" then adds every other item once and
// keeps the moved ones; an item priced already for the card type stays in the check list;
// one empty price sends nothing and names the item; filled, one save stores them all and the
// member price list reloads.
TEST_F(PriceWindowsTest, TheBatchPricesEveryItemOnceInOneSave)
{
    store().exec(u"INSERT INTO T_CLIENTPRICE (F_AUTOID, F_GOODSID, F_CARDTYPEID, F_VIPPRICE, "
                 u"F_SHOPID) VALUES (900001, '0001', '02', ?, '001')"_s,
                 {store().driver().moneyValue(Currency(80))});
    TClientPriceForm list;
    list.SetGoodsID(QString());
    TBatchAddClientPriceForm w(&list, u"001"_s);
    // A small shop: three items on sale, so that the steps are easy to follow.
    w.Logic().OnSale = w.Logic().OnSale.mid(0, 3);
    w.Logic().CheckExist = [](const QString& aGoods, const QString& aCard, const QString&) {
        return aGoods == u"0001"_s && aCard == u"02"_s;
    };
    show(w);
    ASSERT_EQ(w.Logic().OnSale.size(), 3);
    const QString first = w.Logic().OnSale.at(0).name;
    const QString second = w.Logic().OnSale.at(1).name;

    w.btnAddClick();
    EXPECT_EQ(boxes.lastText(), u"请选择卡类型！"_s);
    pick(w.cxlcbCardType, u"银卡"_s);
    // The list widget shows what the logic holds; tick the second item.
    QList<PriceRules::TBatchItem> three = w.Logic().OnSale;
    w.cxchklstGoods->clear();
    for (const auto& item : three) {
        auto* row = new QListWidgetItem(item.name, w.cxchklstGoods);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(item.name == second ? Qt::Checked : Qt::Unchecked);
    }
    w.btnAddClick();
    ASSERT_EQ(w.Logic().Work.size(), 1);
    EXPECT_EQ(w.Logic().Work.at(0).name, second);
    w.btnAddAllClick();
    QStringList work;
    for (const auto& item : std::as_const(w.Logic().Work))
        work << item.id;
    EXPECT_EQ(work.size(), 2) << "the priced item stays out: " << work.join(u',').toStdString();
    EXPECT_EQ(work.removeDuplicates(), 0);
    EXPECT_EQ(w.cxchklstGoods->count(), 1);
    EXPECT_EQ(w.cxchklstGoods->item(0)->text(), first);
    EXPECT_EQ(w.lblCount->text(), u"合计:2"_s);

    w.cxgrdWork->item(0, 1)->setText(u"60"_s);
    saveScreenshot(w, u"BatchAddClientPriceForm"_s);
    boxes.clear();
    EXPECT_FALSE(w.btnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"["_s + w.Logic().Work.at(1).name + u"]会员价未填写,请检查！"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_CLIENTPRICE"_s), QStringList{u"1"_s});
    w.cxgrdWork->item(1, 1)->setText(u"45.5"_s);
    ASSERT_TRUE(w.btnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT F_CARDTYPEID, F_SHOPID FROM T_CLIENTPRICE WHERE F_CARDTYPEID = '02' "
                   u"AND F_GOODSID <> '0001'"_s),
              (QStringList{u"02|001"_s, u"02|001"_s}));
    EXPECT_TRUE(w.Logic().Work.isEmpty());
    EXPECT_EQ(list.Logic().cdsVClientPrice.RecordCount(), 3) << "the open list reloads";
}

// "时段管理": a new period runs all day and takes its key at the save; a period member prices
// use is kept by the server.
TEST_F(PriceWindowsTest, ANewPeriodRunsAllDayAndAPeriodInUseStays)
{
    TTimeQuantumForm w;
    show(w);
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.dbeName);
    EXPECT_EQ(w.dbeStartTime->text(), u"00:00:00"_s);
    EXPECT_EQ(w.dbeEndTime->text(), u"23:59:59"_s);
    EXPECT_TRUE(w.dbeID->isReadOnly()) << "the server issues the key";
    w.dbeName->setText(u"夜场"_s);
    emit w.dbeName->textEdited(w.dbeName->text());
    w.dbeStartTime->setText(u"22:00:00"_s);
    emit w.dbeStartTime->textEdited(w.dbeStartTime->text());
    w.dbeEndTime->setText(u"02:00:00"_s);
    emit w.dbeEndTime->textEdited(w.dbeEndTime->text());
    saveScreenshot(w, u"TimeQuantumForm"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    const QStringList stored =
        rows(u"SELECT F_AUTOID, F_NAME, F_SHOPID FROM T_TIMEQUANTUM WHERE F_NAME = '夜场'"_s);
    ASSERT_EQ(stored.size(), 1);
    const int id = stored.at(0).section(u'|', 0, 0).toInt();
    EXPECT_GT(id, 0);
    EXPECT_EQ(stored.at(0).section(u'|', 1), u"夜场|001"_s);

    store().exec(u"INSERT INTO T_CLIENTPRICE (F_AUTOID, F_GOODSID, F_CARDTYPEID, "
                 u"F_TIMEQUANTUMAUTOID, F_VIPPRICE, F_SHOPID) VALUES (900005, '0001', '01', ?, ?, "
                 u"'001')"_s,
                 {id, store().driver().moneyValue(Currency(60))});
    ASSERT_TRUE(w.Logic().Rows().Locate(u"F_AUTOID"_s, OleVariant(id)));
    w.bbtnDeleteClick();
    boxes.clear();
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_TRUE(boxes.lastText().contains(u"时段已被会员价使用"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TIMEQUANTUM WHERE F_NAME = '夜场'"_s),
              QStringList{u"1"_s});
}

// "手牌类型": a new type costs 0 until a minimum is typed, takes the station's shop and its key
// at the save; a minimum below 0 is refused before anything is sent.
TEST_F(PriceWindowsTest, AHandTagTypeKeepsItsMinimumConsumption)
{
    THandBrandTypeEdiTForm w;
    show(w);
    EXPECT_EQ(w.windowTitle(), u"手牌类型"_s);
    const int before = w.Logic().Rows().RecordCount();
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), w.dbeName);
    EXPECT_EQ(Currency::fromString(w.dbeMoney->text()), Currency());
    EXPECT_EQ(w.dbeMoney->maxLength(), 15);
    const auto type = [](QLineEdit* aEdit, const QString& aText) {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    };
    type(w.dbeName, u"贵宾牌"_s);
    type(w.dbeMoney, u"-5"_s);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"最低消费不能小于0"_s);
    type(w.dbeMoney, u"50"_s);
    saveScreenshot(w, u"HandBrandTypeEdiTForm"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    const QStringList stored =
        rows(u"SELECT F_ID, F_SHOPID FROM T_HANDBRANDTYPE WHERE F_NAME = '贵宾牌'"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_FALSE(stored.at(0).startsWith(u'-')) << stored.at(0).toStdString();
    EXPECT_TRUE(stored.at(0).endsWith(u"|001"_s));
    QSqlQuery q = store().exec(u"SELECT F_MONEY FROM T_HANDBRANDTYPE WHERE F_NAME = '贵宾牌'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(store().driver().readMoney(q.value(0)).value_or(Currency()), Currency(50));
    EXPECT_EQ(w.Logic().Rows().RecordCount(), before + 1);
}

// A package: a name is required; an item's discount above its price is refused; saved, the
// package keeps the station's shop and the editor starts the next one. The list shows it,
// leaves out a stopped package until "隐藏停用套餐" is cleared, and asks by the package's name
// before deleting it.
TEST_F(PriceWindowsTest, APackageIsKeptWithItsItemsAndDiscounts)
{
    TGoodsPakcetBrowseForm list;
    show(list);
    EXPECT_EQ(list.windowTitle(), u"项目套餐浏览"_s);
    list.ShowEdit = [&](TRecordEditForm& aEditor) {
        auto& w = static_cast<TGoodsPacketEditForm&>(aEditor);
        show(w);
        EXPECT_EQ(w.windowTitle(), u"项目套餐编辑"_s);
        EXPECT_EQ(QApplication::focusWidget(), w.dbeName);
        EXPECT_FALSE(w.dbchIsDisable->isChecked()) << "a new package is in use";
        QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
        EXPECT_EQ(boxes.lastText(), u"套餐名称不能为空！"_s);
        w.dbeName->setText(u"足浴套餐"_s);
        emit w.dbeName->textEdited(w.dbeName->text());
        w.cbGoods->setCurrentIndex(w.cbGoods->findData(u"0001"_s));
        QTest::mouseClick(w.btnAddGoods, Qt::LeftButton);
        QTest::mouseClick(w.btnAddGoods, Qt::LeftButton);
        TClientDataSet& items = w.Logic().cdsGoodsPacketDetail;
        ASSERT_EQ(items.RecordCount(), 1) << "an item stands once in a package";
        items.Edit();
        items.FieldByName(u"F_PREFERENTIAL"_s)->SetAsCurrency(Currency(120));
        items.Post();
        EXPECT_FALSE(w.bbtnSaveClick());
        EXPECT_EQ(boxes.lastText(), u"优惠金额不能大于项目单价"_s);
        items.Edit();
        items.FieldByName(u"F_PREFERENTIAL"_s)->SetAsCurrency(Currency(20));
        items.Post();
        w.cxgrdDetail->model()->refresh();
        saveScreenshot(w, u"GoodsPacketEditForm"_s);
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_TRUE(w.Logic().IsNew()) << "the next new package";
        EXPECT_EQ(w.Logic().cdsGoodsPacketDetail.RecordCount(), 0);
    };
    QTest::mouseClick(list.bbtnAdd, Qt::LeftButton);
    const QStringList stored = rows(u"SELECT p.F_ID, p.F_NAME, p.F_SHOPID, p.F_ISDISABLE, "
                                    u"d.F_GOODSID FROM T_GOODSPACKET p JOIN T_GOODSPACKETDETAIL d "
                                    u"ON d.F_PACKETID = p.F_ID"_s);
    ASSERT_EQ(stored.size(), 1) << boxes.lastText().toStdString();
    const QString id = stored.at(0).section(u'|', 0, 0);
    EXPECT_FALSE(id.startsWith(u'-'));
    EXPECT_EQ(stored.at(0).section(u'|', 1), u"足浴套餐|001|0|0001"_s);
    {
        QSqlQuery q = store().exec(u"SELECT F_PREFERENTIAL FROM T_GOODSPACKETDETAIL"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(store().driver().readMoney(q.value(0)).value_or(Currency()), Currency(20));
    }

    list.bbtnRefreshClick();
    ASSERT_EQ(list.Logic().Rows().RecordCount(), 1);
    saveScreenshot(list, u"GoodsPakcetBrowseForm"_s);
    store().exec(u"UPDATE T_GOODSPACKET SET F_ISDISABLE = 1"_s);
    list.bbtnRefreshClick();
    EXPECT_EQ(list.Logic().Rows().RecordCount(), 0) << "a stopped package is hidden";
    list.chkHideStopped->setChecked(false);
    list.bbtnRefreshClick();
    ASSERT_EQ(list.Logic().Rows().RecordCount(), 1);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(list.bbtnDeleteClick());
    EXPECT_EQ(boxes.shown().last().text, u"您真的要删除【足浴套餐】该套餐吗？"_s);
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_GOODSPACKET"_s), QStringList{u"0"_s});
}
