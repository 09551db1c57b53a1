#include "Setup/BaseInfoFrm.h"
#include "Setup/SetupTableForms.h"
#include "Setup/ShopFrm.h"
#include "Setup/ShopGroupFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "DefineUnt.h"
#include "Exception.h"
#include "StationSetupGateway.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "grid/DataSetGrid.h"
#include "proxies/ShopGroupRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "store/Store.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace setup_tables_test {

class SetupTablesTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        gShopList = u"'001'"_s;
        CdsDSSM->cdsShop->SetData(TShopRuleClient().GetByShopID(gShopList));
    }
    void TearDown() override
    {
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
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
        QTest::qWait(20);
        QApplication::processEvents();
    }
    // Chinese is typed through the input method: the text arrives whole.
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
        emit aEdit->editingFinished();
    }
};

// A new row's code and order follow the largest numbers of the table; codes are never typed.
TEST_F(SetupTablesTest, NewBaseRowsTakeTheNextCodeAndOrder)
{
    struct Case
    {
        QStringList codes;
        QString code;
        int order;
    };
    const Case cases[] = {
        {{}, u"1"_s, 1},
        {{u"01"_s, u"02"_s, u"03"_s, u"04"_s, u"05"_s, u"06"_s, u"07"_s, u"08"_s, u"09"_s},
         u"10"_s,
         10},
    };
    for (const Case& c : cases) {
        store().exec(u"DELETE FROM T_UNIT"_s);
        for (int i = 0; i < c.codes.size(); ++i)
            store().exec(u"INSERT INTO T_UNIT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE) "
                         u"VALUES (?, ?, ?, 1)"_s,
                         {c.codes[i], u"单位%1"_s.arg(i), i + 1});
        TBaseInfoForm w;
        w.setBaseInfoType(u"T_UNIT"_s);
        showAt1366(w);
        w.bbtnAddClick();
        EXPECT_EQ(w.dbeID->text(), c.code);
        EXPECT_TRUE(w.dbeID->isReadOnly());
        EXPECT_EQ(w.dbeOrderIndex->text(), QString::number(c.order));
        EXPECT_EQ(w.focusWidget(), w.dbeName);
        type(w.dbeName, u"盒"_s);
        ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
        EXPECT_EQ(text(u"SELECT F_NAME || '/' || F_ORDERINDEX || '/' || F_AVAILABLE FROM T_UNIT "
                       u"WHERE F_ID = ?"_s,
                       {c.code}),
                  u"盒/%1/1"_s.arg(c.order));
        // Saving again finds nothing changed.
        try {
            w.bbtnSaveClick();
            ADD_FAILURE() << "saved nothing";
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), u"您未进行任何数据修改!"_s);
        }
        w.close();
    }
}

// The checkout kinds the program relies on by name are neither deleted nor given as a name.
TEST_F(SetupTablesTest, ReservedCheckoutKindsStay)
{
    TBaseInfoForm w;
    w.setBaseInfoType(T_CHECKOUTTYPE);
    TClientDataSet& rows = *w.Logic().Rows();
    ASSERT_TRUE(rows.Locate(u"F_NAME"_s, OleVariant(u"现金"_s)));
    w.Logic().Delete();
    EXPECT_EQ(boxes.lastText(), u"[现金] 是系统关键字　不允许删除！"_s);
    EXPECT_EQ(rows.ChangeCount(), 0);

    // A renamed row gets its stored name back; a new row so named goes.
    rows.First();
    while (TBaseInfoLogic::ReservedCheckoutName(rows.FieldByName(u"F_NAME")->AsString()))
        rows.Next();
    const QString before = rows.FieldByName(u"F_NAME")->AsString();
    rows.Edit();
    rows.FieldByName(u"F_NAME")->SetAsString(u"储值卡"_s);
    EXPECT_EQ(boxes.lastText(), u"[储值卡] 是系统关键字 请您换个名称！"_s);
    EXPECT_EQ(rows.FieldByName(u"F_NAME")->AsString(), before);
    const int count = rows.RecordCount();
    w.Logic().Append();
    rows.FieldByName(u"F_NAME")->SetAsString(u"储值卡赠送"_s);
    EXPECT_EQ(rows.RecordCount(), count);
    EXPECT_EQ(rows.ChangeCount(), 0);
}

// Room types: the station's shop's or every shop's, and a new one takes the station's shop
// (none on a station of no shop, which reads the room types of no shop).
TEST_F(SetupTablesTest, RoomTypesFollowTheStationsShop)
{
    store().exec(u"INSERT INTO T_ROOMTYPE (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE, F_SHOPID) "
                 u"VALUES ('R9', '二店包房', 99, 1, '002')"_s);
    auto names = [](TClientDataSet& rows) {
        QStringList n;
        for (rows.First(); !rows.Eof(); rows.Next())
            n << rows.FieldByName(u"F_NAME")->AsString();
        return n;
    };
    TBaseInfoForm w;
    w.setBaseInfoType(u"T_ROOMTYPE"_s);
    showAt1366(w);
    EXPECT_TRUE(w.cbShowAllShop->isVisible());
    EXPECT_FALSE(names(*w.Logic().Rows()).contains(u"二店包房"_s));
    w.cbShowAllShop->setChecked(true);
    w.bbtnRefreshClick();
    EXPECT_TRUE(names(*w.Logic().Rows()).contains(u"二店包房"_s));
    w.bbtnAddClick();
    EXPECT_EQ(w.Logic().Rows()->FieldByName(u"F_SHOPID")->AsString(), u"001"_s);
    saveScreenshot(w, u"BaseInfoForm"_s);
    w.bbtnCancelClick();

    // A station of no shop reads the room types of no shop.
    gShopID.clear();
    w.cbShowAllShop->setChecked(false);
    w.bbtnRefreshClick();
    EXPECT_EQ(names(*w.Logic().Rows()), QStringList());
    w.bbtnAddClick();
    EXPECT_EQ(w.Logic().Rows()->FieldByName(u"F_SHOPID")->AsString(), QString());
}

// The tree: the tables of the list, the list itself in its own mode, an unknown text does
// nothing, and a list row naming no base table is reported instead of loaded.
TEST_F(SetupTablesTest, TheTreeSwitchesTablesAndTheListMode)
{
    store().exec(u"UPDATE KIV_BASETABLELIST SET F_DESCRIPTION = '会员来源' WHERE F_TABLENAME = "
                 u"'T_SOURCE'"_s);
    store().exec(u"UPDATE KIV_BASETABLELIST SET F_ISVISIBLE = 0 WHERE F_TABLENAME = 'T_DEPOT'"_s);
    store().exec(
        u"INSERT INTO KIV_BASETABLELIST (F_INDEX, F_TABLENAME, F_DESCRIPTION, "
        u"F_DIRECTORY, F_ISVISIBLE) VALUES (90, 'T_USER; DROP', '坏表', '基础表列表', 1)"_s);
    TBaseInfoForm w;
    w.setBaseInfoType(u"T_UNIT"_s);
    showAt1366(w);
    QTreeWidgetItem* root = w.tvTableList->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), u"基础表列表"_s);
    EXPECT_EQ(root->childCount(), 32);
    EXPECT_EQ(w.tvTableList->currentItem()->text(0), u"坏表"_s);

    w.tvTableListClick(u"会员来源"_s);
    EXPECT_EQ(w.Logic().BaseInfoType(), int(T_SOURCE));
    EXPECT_EQ(w.windowTitle(), u"会员来源"_s);
    w.tvTableListClick(u"没有这张表"_s);
    EXPECT_EQ(w.Logic().BaseInfoType(), int(T_SOURCE));
    EXPECT_THROW(w.tvTableListClick(u"坏表"_s), Exception);
    EXPECT_EQ(w.Logic().BaseInfoType(), int(T_SOURCE));

    w.tvTableListClick(u"基础表索引"_s);
    EXPECT_TRUE(w.Logic().ListMode());
    EXPECT_TRUE(w.dbgData->isVisible());
    EXPECT_FALSE(w.dbeName->isEnabled());
    TClientDataSet& list = w.Logic().cdsData;
    ASSERT_TRUE(list.Locate(u"F_TABLENAME"_s, OleVariant(u"T_UNIT"_s)));
    list.Edit();
    list.FieldByName(u"F_DESCRIPTION")->SetAsString(u"计量单位"_s);
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_DESCRIPTION FROM KIV_BASETABLELIST WHERE F_TABLENAME = 'T_UNIT'"_s),
              u"计量单位"_s);
}

// Closing reloads the shared base data as every window reads them: the unavailable rows the
// window showed are gone from the look-ups again.
TEST_F(SetupTablesTest, ClosingReloadsTheSharedBaseData)
{
    store().exec(u"INSERT INTO T_UNIT (F_ID, F_NAME, F_ORDERINDEX, F_AVAILABLE) "
                 u"VALUES ('U99', '停用单位', 99, 0)"_s);
    TBaseInfoForm w;
    w.setBaseInfoType(u"T_UNIT"_s);
    showAt1366(w);
    EXPECT_TRUE(BaseDSSM->cdsT_UNIT->Locate(u"F_ID"_s, OleVariant(u"U99"_s)));
    w.close();
    EXPECT_FALSE(BaseDSSM->cdsT_UNIT->Locate(u"F_ID"_s, OleVariant(u"U99"_s)));
}

// Other areas open the window through the setup gateway, on their table with their caption.
TEST_F(SetupTablesTest, TheGatewayOpensTheBaseDataWindow)
{
    RegisterSetupTableForms();
    QString title;
    int kind = -1;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<TBaseInfoForm*>(QApplication::activeModalWidget())) {
            title = w->windowTitle();
            kind = w->Logic().BaseInfoType();
            w->close();
        }
    });
    EXPECT_TRUE(TStationSetupGateway::OpenBaseInfo(nullptr, T_FLOWAWAYTYPE, u"客户流失类型"_s));
    EXPECT_EQ(title, u"客户流失类型"_s);
    EXPECT_EQ(kind, int(T_FLOWAWAYTYPE));
    TStationSetupGateway::InstallBaseInfo({});
}

// Shops: the next number keeps its width, a new shop may do everything, the save
// congratulates, and the shared list holds the user's shops again afterwards.
TEST_F(SetupTablesTest, ANewShopTakesTheNextNumber)
{
    for (int s = 3; s <= 12; ++s)
        store().exec(
            u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE) VALUES (?, ?, 1, 1)"_s,
            {u"%1"_s.arg(s, 3, 10, QChar(u'0')), u"分店%1"_s.arg(s)});
    store().exec(
        u"INSERT INTO T_MONTHFINANCIAL (F_ID, F_NAME, F_ISCURMONTH, F_LASTMONTH, F_SHOPID) "
        u"VALUES ('001-1', '2026-11', 0, '2026-10', '001'), "
        u"('001-2', '2026-12', 1, '2026-11', '001')"_s);
    TShopForm w;
    showAt1366(w);
    EXPECT_EQ(w.edtCurMonth->text(), u"2026-12"_s);
    w.bbtnAddClick();
    EXPECT_EQ(w.dbeID->text(), u"013"_s);
    EXPECT_FALSE(w.dbeID->isReadOnly());
    for (QCheckBox* box : {w.dbchCanVip, w.dbchCanRebate, w.dbchGeneralCardType, w.dbchGeneralGoods,
                           w.dbchAllowRecharged})
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    type(w.dbeName, u"新开分店"_s);
    w.dbchCanRebate->click();
    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"恭喜,数据保存成功!"_s);
    EXPECT_EQ(text(u"SELECT F_NAME || '/' || F_CANVIP || F_CANREBATE || F_ALLOWRECHARGED FROM "
                   u"T_SHOP WHERE F_ID = '013'"_s),
              u"新开分店/101"_s);
    EXPECT_TRUE(w.dbeID->isReadOnly());
    saveScreenshot(w, u"ShopForm"_s);
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(true));
    w.close();
    EXPECT_EQ(CdsDSSM->cdsShop->RecordCount(), 1);
}

// Groups: a new group with two ticked shops stores them under its server key; a shop of
// another group is not offered; a pending change refuses "新增(&A)"; nothing changed sends
// nothing.
TEST_F(SetupTablesTest, ANewGroupKeepsItsTickedShops)
{
    for (const QString& shop : {u"101"_s, u"102"_s})
        store().exec(
            u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE) VALUES (?, ?, 1, 1)"_s,
            {shop, QString(u"加盟"_s + shop)});
    TShopGroupForm w;
    showAt1366(w);
    // The demo chain's group holds every demo shop.
    ASSERT_GT(w.clbShop->count(), 0);
    const QList<QListWidgetItem*> first = w.clbShop->findItems(u"001"_s, Qt::MatchExactly);
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0]->checkState(), Qt::Checked);

    w.bbtnAddClick();
    EXPECT_EQ(w.focusWidget(), w.dbedtName);
    type(w.dbedtName, u"加盟店组"_s);
    QStringList offered;
    for (int i = 0; i < w.clbShop->count(); ++i)
        offered << w.clbShop->item(i)->text();
    EXPECT_EQ(offered, (QStringList{u"101"_s, u"102"_s}));
    w.clbShop->item(0)->setCheckState(Qt::Checked);
    w.clbShop->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(w.dbedtName->text(), u"加盟店组"_s) << "the fields speak of the ticked group";
    w.bbtnAddClick();
    EXPECT_EQ(boxes.lastText(), u"请您先保存或取消本次操作，再新增数据！"_s);
    saveScreenshot(w, u"ShopGroupForm"_s);

    ASSERT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(boxes.lastText(), u"恭喜保存信息成功！"_s);
    const QString group = text(u"SELECT F_AUTOID FROM T_SHOPGROUP WHERE F_NAME = '加盟店组'"_s);
    ASSERT_GT(group.toInt(), 0);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_SHOPGROUPDETAIL WHERE F_SHOPGROUPAUTOID = ? AND "
                   u"F_SHOPID IN ('101', '102') AND F_AUTOID > 0"_s,
                   {group}),
              u"2"_s);
    EXPECT_EQ(w.Logic().NewAutoID(), TShopGroupLogic::kFirstPlaceholder);

    const int shown = boxes.shown().size();
    w.bbtnSaveClick();
    EXPECT_EQ(boxes.shown().size(), shown);
    // Closed, the shared memberships are whole again for the other windows.
    w.close();
    EXPECT_FALSE(CdsDSSM->cdsShopGroupDetail->Filtered());
}

// A shop held by one group cannot be put in another, also by a station that has not seen
// the first group's save.
TEST_F(SetupTablesTest, TheServerKeepsAShopInOneGroup)
{
    TClientDataSet members;
    members.SetData(TShopGroupRuleClient().GetAllDetail(true));
    store().exec(u"INSERT INTO T_SHOPGROUP (F_AUTOID, F_NAME, F_UNIVERSALLYTYPE) VALUES "
                 u"(77, '第二组', 1)"_s);
    members.Append();
    members.FieldByName(u"F_AUTOID")->SetAsInteger(9001);
    members.FieldByName(u"F_SHOPGROUPAUTOID")->SetAsInteger(77);
    members.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
    members.Post();
    int errors = 0;
    QString message;
    TShopGroupRuleClient().Save(OleVariant(), members.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"分店001已属于店组[悦心连锁]"_s)) << message.toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_SHOPGROUPDETAIL WHERE F_SHOPID = '001'"_s), u"1"_s);
}

} // namespace setup_tables_test
