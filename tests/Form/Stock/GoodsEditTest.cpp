#include "Stock/ClientPriceFrm.h"
#include "Stock/GoodsEditFrm.h"
#include "Stock/GoodsOtherPanel.h"
#include "Stock/GoodsRowsPanel.h"
#include "Stock/GoodsTouchPanel.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "grid/DataSetModel.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace goods_edit_test {

// The item editor over the demo chain: station shop 001, the admin with every right, the
// shared lists loaded as the station loads them, two headship traits, the room types
// 浴场大厅 and 浴场房间 of shop 001, the touch subcategories 红茶 (茶水) and 足疗 (服务), and
// a default commission template of headship 01. The shop's default queue item is 0001.
class GoodsEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        gShopList = u"'001','002'"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        systemBefore = gSystemParameter;
        shopBefore = gShopWorkerQueueParameter;
        gSystemParameter.IsUserGoodsTime = true;
        gSystemParameter.IsUseMultipleStartTimePrice = true;
        gShopWorkerQueueParameter.IsUseWorkerQueue = true;
        gShopWorkerQueueParameter.DefaultQueueGoodsId = u"0001"_s;
        for (const auto& [id, name] : {std::pair{1, u"男技师"_s}, std::pair{2, u"女技师"_s}})
            exec(u"INSERT INTO T_HEADSHIPTRAIT (F_ID, F_NAME, F_VALUE) VALUES (?, ?, ?)"_s,
                 {id, name, id});
        for (const auto& [id, name] :
             {std::pair{u"00181"_s, u"浴场大厅"_s}, std::pair{u"00182"_s, u"浴场房间"_s}})
            exec(u"INSERT INTO T_ROOMTYPE (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) "
                 u"VALUES (?, ?, 9, 1, '001')"_s,
                 {id, name});
        for (const auto& [id, kind, name] :
             {std::tuple{u"001-TC1"_s, 0, u"红茶"_s}, std::tuple{u"001-TC2"_s, 2, u"足疗"_s}})
            exec(u"INSERT INTO T_TS_GOODSCATEGORY (F_ID, F_TYPEID, F_INDEX, F_SHOPID, "
                 u"F_CATEGORYNAME) VALUES (?, ?, 0, '001', ?)"_s,
                 {id, kind, name});
        exec(u"INSERT INTO T_DUCTMODEL (F_AUTOID, F_NAME, F_DEFINE) VALUES (7001, '默认', 1)"_s);
        exec(u"INSERT INTO T_DUCTMODELDETIAL (F_AUTOID, F_DUCTMODELAUTOID, F_HEADSHIPID, "
             u"F_MONEYFACTOR, F_DEDUCT, F_DEDUCTTYPE, F_NAMEDEDUCT, F_NAMEDEDUCTTYPE, "
             u"F_ADDDEDUCT, F_ADDDEDUCTTYPE) VALUES (7101, 7001, '01', ?, ?, '元', ?, '元', ?, "
             u"'元')"_s,
             {money(100), money(25), money(35), money(25)});
        TBaseInfoRuleClient base;
        BaseDSSM->cdsT_GOODSTYPE->SetData(base.GetAll(1, true, false));
        BaseDSSM->cdsT_HEADSHIP->SetData(base.GetAll(2, true, false));
        BaseDSSM->cdsT_UNIT->SetData(base.GetAll(3, true, false));
        BaseDSSM->cdsT_ROOMTYPE->SetData(base.GetAllByShopID(4, true, false, u"001"_s));
        CdsDSSM->cdsHeadShipTrait->SetData(THeadShipRuleClient().GetTraitAll(true));
    }
    void TearDown() override
    {
        gSystemParameter = systemBefore;
        gShopWorkerQueueParameter = shopBefore;
        windowServices().programFolder = {};
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QVariant money(qint64 units) { return store().driver().moneyValue(Currency(units)); }
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    int count(const QString& sql, const QVariantList& binds = {})
    {
        return text(sql, binds).toInt();
    }
    static void show(QWidget& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
    }
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setFocus();
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
    // The focus leaves the control, as a tab to the next one does.
    static void leave(QWidget* aControl)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(aControl, &out);
    }
    static void choose(QComboBox* aBox, const QString& aText)
    {
        const int at = aBox->findText(aText);
        ASSERT_GE(at, 0) << aText.toStdString();
        aBox->setCurrentIndex(at);
        emit aBox->activated(at);
        emit aBox->textActivated(aText);
    }
    static void check(TCheckComboBox* aBox, const QString& aText)
    {
        for (int i = 0; i < aBox->ItemCount(); ++i)
            if (aBox->Description(i) == aText)
                aBox->SetChecked(i, true);
    }
    // Every page of the editor in a picture of its own: the first under aName itself.
    static void shots(TGoodsEdiTForm& w, const QString& aName)
    {
        for (int page = 0; page < w.pcGoods->count(); ++page) {
            if (!w.pcGoods->isTabVisible(page))
                continue;
            w.pcGoods->setCurrentIndex(page);
            QApplication::processEvents();
            saveScreenshot(w, page == 0 ? aName : aName + u'-' + w.pcGoods->tabText(page));
        }
        w.pcGoods->setCurrentIndex(0);
    }
    // A stored item of sub-category aCategory linked to aShops: price 30, member price 25.
    void storedItem(const QString& id, const QString& number, const QString& category,
                    const QStringList& shops, const QString& unit = u"U03"_s)
    {
        exec(u"INSERT INTO T_GOODS (F_ID, F_ShowID, F_NAME, F_NAMEABC, F_UNITID, F_PRICE, "
             u"F_VIPPRICE, F_COST, F_COSTTYPE, F_GOODSTYPEID, F_GOODSTYPE1ID, F_CANREBATE, "
             u"F_STARTTIMES, F_STARTTIMESPRICE, F_TIMES, F_TIMESPRICE, F_FALLTIME, "
             u"F_HUMANAMOUNT, F_HEADSHIPTRAIT, F_TIMEKEEPING, F_ISOVERTIME, F_AVAILABLE, "
             u"F_ISINPUTDEDUCT, F_SAFEAMOUNT) VALUES (?, ?, ?, 'X', ?, ?, ?, ?, '元', 'T04', ?, 1, "
             u"?, ?, ?, ?, 1, 1, 0, 0, 1, 1, 0, ?)"_s,
             {id, number, QString(u"项目"_s + number), unit, money(30), money(25), money(10),
              category, money(0), money(0), money(0), money(0), money(0)});
        for (const QString& shop : shops)
            exec(u"INSERT INTO T_SHOPGOODS (F_ID, F_SHOPID, F_GOODSID) VALUES (?, ?, ?)"_s,
                 {QString(shop + u"-L" + id), shop, id});
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    RecordingMessageBox boxes;
    TSystemParameter systemBefore;
    TShopWorkerQueueParameter shopBefore;
};

} // namespace goods_edit_test

using namespace goods_edit_test;

// A manager enters a new service: the number, copied into "条码" as it is left; the name with
// its pinyin; the price, which the member price takes; the default template's commission of
// headship 01 and one of 02 typed into the grid (its add-on commission follows); a period;
// two areas and a trait. "保存(&S)" stores the item with all its rows and its change log in
// one call, flashes the tip, and the next new item starts with the same categories.
TEST_F(GoodsEditTest, ANewServiceIsSavedWithItsRowsAndTheNextStartsLikeIt)
{
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
    w.SetID(QString());
    w.SetCanChangeID(false);
    show(w);
    EXPECT_EQ(w.windowTitle(), u"消费项目:带*为必填项目"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.dbeShowID);
    EXPECT_EQ(w.pcGoods->tabText(w.pcGoods->currentIndex()), u"提成设置"_s);
    EXPECT_FALSE(w.dbeSafeAmount->isVisible());
    EXPECT_TRUE(w.dbeFallTime->isVisible());
    EXPECT_TRUE(w.btnClientPrice->isVisible());
    EXPECT_TRUE(w.btnSelectModel->isVisible());
    ASSERT_EQ(w.Logic().cdsGoodsDeductDetail.RecordCount(), 1) << "the default template's row";

    type(w.dbeShowID, u"0901"_s);
    leave(w.dbeShowID);
    EXPECT_EQ(w.edtBarCode->text(), u"0901"_s);
    type(w.dbeName, u"足浴90"_s);
    EXPECT_EQ(w.dbeNameABC->text(), u"zy90"_s);
    choose(w.dblcbGoodsType, u"服务项目"_s);
    choose(w.dblcbGoodsType1, u"足浴"_s);
    type(w.dbePrice, u"98"_s);
    leave(w.dbePrice);
    EXPECT_EQ(w.dbeVipPrice->text(), u"98"_s);
    QTest::mouseClick(w.pnlDeduct->btnAppend, Qt::LeftButton);
    ASSERT_EQ(w.pnlDeduct->grid->model()->rowCount(), 2);
    w.pnlDeduct->TypeCell(1, u"F_HEADSHIPID"_s, u"02"_s);
    w.pnlDeduct->TypeCell(1, u"F_DEDUCT"_s, u"20"_s);
    EXPECT_EQ(w.pnlDeduct->grid->model()->cellText(1, 0), u"推拿技师"_s);
    EXPECT_EQ(w.pnlDeduct->grid->model()->cellText(1, 6), u"20"_s) << "the add-on follows";
    QTest::mouseClick(w.pnlTime->btnAppend, Qt::LeftButton);
    w.pnlTime->TypeCell(0, u"F_STARTTIMES"_s, u"60"_s);
    w.pnlTime->TypeCell(0, u"F_STARTTIMESPRICE"_s, u"98"_s);
    check(w.pnlOther->cxccbArea, u"浴场大厅"_s);
    check(w.pnlOther->cxccbArea, u"浴场房间"_s);
    check(w.cxccbHeadShipTrait, u"女技师"_s);
    shots(w, u"GoodsEdiTForm-消费项目"_s);

    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    const QString id = text(u"SELECT F_ID FROM T_GOODS WHERE F_ShowID = '0901'"_s);
    ASSERT_TRUE(id.startsWith(u"001-"_s)) << id.toStdString();
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_NAMEABC || '|' || F_SMTTypeName || '|' || "
                   u"F_HEADSHIPTRAIT || '|' || F_HEADSHIPFLAG || '|' || F_GOODSTYPE1ID || '|' || "
                   u"F_CREATEUSERID FROM T_GOODS WHERE F_ID = ?"_s,
                   {id}),
              u"足浴90|zy90|;4:浴场大厅4:浴场房间|2|女技师|C01|admin"_s);
    EXPECT_EQ(text(u"SELECT F_SHOPID FROM T_SHOPGOODS WHERE F_GOODSID = ?"_s, {id}), u"001"_s);
    EXPECT_EQ(text(u"SELECT F_BARCODE FROM T_GOODUNIT WHERE F_GOODID = ?"_s, {id}), u"0901"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSDEDUCTDETAIL WHERE F_GOODSID = ?"_s, {id}), 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSTIME WHERE F_GOODSID = ?"_s, {id}), 1);
    const QString remark = text(u"SELECT F_REMARK FROM T_UPDATELOG WHERE F_KEYID = ?"_s, {id});
    EXPECT_TRUE(
        remark.startsWith(u"项目编号:0901 项目名:足浴90 单价:->98 会员价:->98 提成删除: "_s))
        << remark.toStdString();

    EXPECT_TRUE(w.Logic().IsNew()) << "the next new item";
    EXPECT_TRUE(w.dbeShowID->text().isEmpty());
    EXPECT_EQ(w.dblcbGoodsType1->currentText(), u"足浴"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.dbeShowID);
    EXPECT_EQ(w.Logic().cdsGoodsDeductDetail.RecordCount(), 1);
}

// Opening a stored item: the price from 30 to 35 is told in the change text, stamped by the
// admin; a second save right after it goes through too (the server's stamp read back). A
// number another item of the shop has is refused as it is left; the item's own is not.
TEST_F(GoodsEditTest, AStoredItemChangesItsPriceAndKeepsItsNumberFree)
{
    storedItem(u"001-G1"_s, u"0801"_s, u"C01"_s, {u"001"_s});
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
    w.SetID(u"001-G1"_s);
    w.SetCanChangeID(true);
    show(w);
    EXPECT_EQ(w.dbeShowID->text(), u"0801"_s);
    type(w.dbeShowID, u"0002"_s);
    w.dbeName->setFocus();
    leave(w.dbeShowID);
    QApplication::processEvents();
    EXPECT_EQ(boxes.lastText(), u"该编号已存在，请检查！"_s);
    EXPECT_EQ(QApplication::focusWidget(), w.dbeShowID) << "back to the number";
    boxes.clear();
    type(w.dbeShowID, u"0801"_s);
    leave(w.dbeShowID);
    EXPECT_TRUE(boxes.shown().isEmpty()) << "its own number";
    type(w.dbePrice, u"35"_s);
    leave(w.dbePrice);
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), w.dbeName);
    EXPECT_TRUE(text(u"SELECT F_REMARK FROM T_UPDATELOG WHERE F_KEYID = '001-G1'"_s)
                    .contains(u"单价:30->35 "_s));
    EXPECT_EQ(text(u"SELECT F_PRICE FROM T_GOODS WHERE F_ID = '001-G1'"_s),
              text(u"SELECT ?"_s, {money(35)}));
    EXPECT_EQ(text(u"SELECT F_MODIFYUSERID FROM T_GOODS WHERE F_ID = '001-G1'"_s), u"admin"_s);
    type(w.dbeName, u"足浴加长"_s);
    QTest::mouseClick(w.bbtnSave, Qt::LeftButton);
    ASSERT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_UPDATELOG WHERE F_KEYID = '001-G1'"_s), 2);
    EXPECT_FALSE(w.Logic().HasChanges());
}

// The default queue item (the shop's parameter names its key 0001) is not changed here.
TEST_F(GoodsEditTest, TheDefaultQueueItemIsNotSaved)
{
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
    w.SetID(u"0001"_s);
    show(w);
    const QString before = text(u"SELECT COUNT(*) FROM T_UPDATELOG"_s);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"此项目不能修改！"_s);
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONERROR);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_UPDATELOG"_s), before);
}

// An item only shop 002 uses, opened at shop 001: the question in its exact words. No keeps
// its links; Yes links it here locally, and closing without saving stores no link.
TEST_F(GoodsEditTest, AnotherShopsItemIsLinkedHereOnlyWhenAskedAndSaved)
{
    storedItem(u"002-G2"_s, u"0802"_s, u"C01"_s, {u"002"_s});
    for (const int answer : {IDNO, IDYES}) {
        boxes.answerNext(answer);
        {
            TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
            w.SetID(u"002-G2"_s);
            ASSERT_FALSE(boxes.shown().isEmpty());
            EXPECT_EQ(boxes.shown().last().text,
                      u"当前将要编辑项目：\n\r\n\r      [0802:项目0802]\n\r\n\r不属于本店,"
                      u"需要把项目转为本店可以使用吗?"_s);
            EXPECT_EQ(boxes.shown().last().flags, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2);
            EXPECT_EQ(w.Logic().cdsShopGoods.RecordCount(), answer == IDYES ? 2 : 1);
            EXPECT_FALSE(w.Logic().HasChanges()) << "a link asked for is no change to ask about";
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SHOPGOODS WHERE F_GOODSID = '002-G2'"_s), 1);
        boxes.clear();
    }
}

// A stock product shown to a user without rights 174 and 175: price and cost read "***" and
// are shut, the service controls are gone, "安全库存" is there. Its second unit is carried:
// the same unit as the main one with a rate is refused, and the touch link step still runs.
TEST_F(GoodsEditTest, AStockProductHidesItsPricesAndRefusesTheSameUnitTwice)
{
    storedItem(u"001-G3"_s, u"0803"_s, u"C05"_s, {u"001"_s});
    exec(u"INSERT INTO T_GOODUNIT (F_AUTOID, F_GOODID, F_UNITID, F_BARCODE) VALUES (9301, "
         u"'001-G3', 'U03', '6900001')"_s);
    gPopedomValue[173] = u'0';
    gPopedomValue[174] = u'0';
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kStock);
    w.SetID(u"001-G3"_s);
    w.SetCanChangeID(true);
    show(w);
    EXPECT_EQ(w.windowTitle(), u"库存产品:带*为必填项目"_s);
    EXPECT_EQ(w.dbePrice->text(), u"***"_s);
    EXPECT_FALSE(w.dbePrice->isEnabled());
    EXPECT_FALSE(w.dbcbCostType->isEnabled());
    EXPECT_FALSE(w.dbeFallTime->isVisible());
    EXPECT_FALSE(w.dbeHumanAmount->isVisible());
    EXPECT_FALSE(w.cxccbHeadShipTrait->isVisible());
    EXPECT_TRUE(w.dbeSafeAmount->isVisible());
    EXPECT_FALSE(w.pnlOther->gbUnit->isVisible()) << "the second unit is never shown";
    EXPECT_EQ(w.edtBarCode->text(), u"6900001"_s);
    shots(w, u"GoodsEdiTForm-库存产品"_s);

    w.pcGoods->setCurrentWidget(w.pnlTouch);
    choose(w.pnlTouch->cbServiceType, u"茶水"_s);
    choose(w.pnlTouch->cbCategory, u"红茶"_s);
    w.pnlOther->cbUnit2->setCurrentIndex(w.pnlOther->cbUnit2->findData(u"U03"_s));
    emit w.pnlOther->cbUnit2->activated(w.pnlOther->cbUnit2->currentIndex());
    type(w.pnlOther->edtRate, u"1"_s);
    leave(w.pnlOther->edtRate);
    EXPECT_TRUE(w.pnlOther->edtRate->text().isEmpty()) << "a rate of 1 is no second unit";
    type(w.pnlOther->edtRate, u"12"_s);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.shown().first().text, u"请不要设置相同的主副单位！"_s);
    EXPECT_EQ(text(u"SELECT F_CATEGORYID || '|' || F_INDEX FROM T_TS_GOODSDETAIL WHERE "
                   u"F_GOODSID = '001-G3'"_s),
              u"001-TC1|0"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_UPDATELOG WHERE F_KEYID = '001-G3'"_s), 0);
    EXPECT_TRUE(w.bbtnSave->isEnabled());
}

// The page "Q7设置": a kind typed wrong empties the list; "保存服务小类" refuses a name of
// another kind and adds a new one, which the item is linked to with its save; stopped, the
// item loses its link at the next save though the subcategory stays chosen.
TEST_F(GoodsEditTest, TheTouchPageAddsASubcategoryAndAStoppedItemLosesItsLink)
{
    storedItem(u"001-G4"_s, u"0804"_s, u"C01"_s, {u"001"_s});
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
    w.SetID(u"001-G4"_s);
    w.SetCanChangeID(true);
    show(w);
    w.pcGoods->setCurrentWidget(w.pnlTouch);
    TGoodsTouchPanel& q7 = *w.pnlTouch;
    q7.cbServiceType->setEditText(u"水"_s);
    leave(q7.cbServiceType->lineEdit());
    EXPECT_EQ(boxes.lastText(), u"错误的大类值!"_s);
    EXPECT_EQ(q7.cbCategory->count(), 0);
    choose(q7.cbServiceType, u"服务"_s);
    EXPECT_EQ(q7.cbCategory->count(), 1);
    type(q7.edtNewCategory, u"红茶"_s);
    QTest::mouseClick(q7.btnSaveCategory, Qt::LeftButton);
    EXPECT_EQ(boxes.lastText(), u"小类名已经存在了,在大类[茶水]中."_s);
    type(q7.edtNewCategory, u"推拿"_s);
    QTest::mouseClick(q7.btnSaveCategory, Qt::LeftButton);
    EXPECT_EQ(q7.cbCategory->currentText(), u"推拿"_s);
    saveScreenshot(w, u"GoodsEdiTForm-消费项目-Q7设置-新增"_s);
    boxes.clear();
    EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    const QString category =
        text(u"SELECT F_ID FROM T_TS_GOODSCATEGORY WHERE F_CATEGORYNAME = '推拿'"_s);
    EXPECT_EQ(text(u"SELECT F_TYPEID || '|' || F_INDEX FROM T_TS_GOODSCATEGORY WHERE F_ID = ?"_s,
                   {category}),
              u"2|1"_s);
    EXPECT_EQ(text(u"SELECT F_CATEGORYID FROM T_TS_GOODSDETAIL WHERE F_GOODSID = '001-G4'"_s),
              category);

    w.chkStop->click();
    EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_AVAILABLE FROM T_GOODS WHERE F_ID = '001-G4'"_s), u"0"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TS_GOODSDETAIL WHERE F_GOODSID = '001-G4'"_s), 0);
    EXPECT_EQ(q7.cbCategory->currentText(), u"推拿"_s) << "the choice stays on screen";
}

// A commission row left without a headship is dropped at the save; the others are stored
// with the item's key.
TEST_F(GoodsEditTest, ACommissionRowWithoutAHeadshipIsDropped)
{
    storedItem(u"001-G5"_s, u"0805"_s, u"C01"_s, {u"001"_s});
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
    w.SetID(u"001-G5"_s);
    show(w);
    QTest::mouseClick(w.pnlDeduct->btnAppend, Qt::LeftButton);
    w.pnlDeduct->TypeCell(0, u"F_HEADSHIPID"_s, u"01"_s);
    w.pnlDeduct->TypeCell(0, u"F_DEDUCT"_s, u"30"_s);
    QTest::mouseClick(w.pnlDeduct->btnAppend, Qt::LeftButton);
    w.pnlDeduct->TypeCell(1, u"F_DEDUCT"_s, u"40"_s);
    EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_HEADSHIPID || '|' || F_ADDDEDUCT FROM T_GOODSDEDUCTDETAIL WHERE "
                   u"F_GOODSID = '001-G5'"_s),
              u"01|"_s + text(u"SELECT ?"_s, {money(30)}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_GOODSDEDUCTDETAIL WHERE F_GOODSID = '001-G5'"_s), 1);
    EXPECT_EQ(w.Logic().cdsGoodsDeductDetail.RecordCount(), 1);
}

// "选择提成模板": a template replaces the commissions only when the manager says Yes, copying
// its shares and clock commissions; the add-on commission follows the queue commission. A new
// item takes the first default template's rows: none when that one has none.
TEST_F(GoodsEditTest, ATemplateReplacesTheCommissionsOnlyWhenAsked)
{
    storedItem(u"001-G6"_s, u"0806"_s, u"C01"_s, {u"001"_s});
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
    w.SetID(u"001-G6"_s);
    TGoodsEditLogic& logic = w.Logic();
    const int own = logic.AppendDeduct();
    logic.SetCell(logic.cdsGoodsDeductDetail, own, u"F_HEADSHIPID"_s, u"02"_s);
    boxes.answerNext(IDNO);
    EXPECT_FALSE(logic.UseTemplate(7001));
    EXPECT_EQ(boxes.lastText(), u"您真的要清空当前提成数据！并使用模板吗？"_s);
    EXPECT_EQ(boxes.shown().last().flags, MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2);
    EXPECT_EQ(logic.cdsGoodsDeductDetail.RecordCount(), 1);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(logic.UseTemplate(7001));
    TClientDataSet& rows = logic.cdsGoodsDeductDetail;
    ASSERT_EQ(rows.RecordCount(), 1);
    rows.First();
    EXPECT_EQ(rows.FieldByName(u"F_HEADSHIPID")->AsString(), u"01"_s);
    EXPECT_EQ(rows.FieldByName(u"F_NAMEDEDUCT")->AsCurrency(), Currency(35));
    EXPECT_EQ(rows.FieldByName(u"F_ADDDEDUCT")->AsCurrency(), Currency(25));
    EXPECT_FALSE(logic.UseTemplate(7999)) << "a template without rows changes nothing";

    exec(u"INSERT INTO T_DUCTMODEL (F_AUTOID, F_NAME, F_DEFINE) VALUES (7000, '空', 1)"_s);
    TGoodsEdiTForm fresh(nullptr, TGoodsEditLogic::kSale);
    fresh.SetID(QString());
    EXPECT_EQ(fresh.Logic().cdsGoodsDeductDetail.RecordCount(), 0);
}

// "会员时段价" opens the member prices of the item being edited.
TEST_F(GoodsEditTest, TheMemberPriceButtonOpensTheItemsPrices)
{
    TGoodsEdiTForm w(nullptr, TGoodsEditLogic::kSale);
    w.SetID(u"0001"_s);
    QString opened;
    w.ShowClientPrice = [&](TClientPriceForm& aPrices) { opened = aPrices.GoodsID(); };
    show(w);
    QTest::mouseClick(w.btnClientPrice, Qt::LeftButton);
    EXPECT_EQ(opened, u"0001"_s);
}
