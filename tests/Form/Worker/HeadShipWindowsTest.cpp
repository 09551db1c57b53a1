#include "Worker/HeadShipBrowseFrm.h"
#include "Worker/HeadShipPlusFrm.h"
#include "Worker/HeadShipTraiTFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"
#include "grid/DataSetGrid.h"

#include "DefineUnt.h"
#include "Exception.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace headship_windows_test {

// The headship window over the demo headships 01 "足疗技师", 02 "推拿技师", 03 "修脚师"
// (orders 0 to 2), the shared headship list loaded as at start-up.
class HeadShipWindowsTest : public WorkerWindowFixture
{
protected:
    void SetUp() override
    {
        WorkerWindowFixture::SetUp();
        BaseDSSM->cdsT_HEADSHIP->SetData(TBaseInfoRuleClient().GetAll(T_HEADSHIP, true, false));
    }
    QString text(const QString& sql)
    {
        QSqlQuery q = store().exec(sql);
        return q.next() ? q.value(0).toString() : QString();
    }
    template <class W> void show(W& aWindow)
    {
        aWindow.resize(1366, 768);
        aWindow.show();
        QApplication::processEvents();
    }
    static void type(QLineEdit* aEdit, const QString& aText)
    {
        aEdit->setText(aText);
        emit aEdit->textEdited(aText);
    }
};

} // namespace headship_windows_test

using namespace headship_windows_test;

// A headship added after the largest order 7 takes order 8 and the Part's defaults (queueing,
// early work as overtime, in use); the save flashes the tip, stores the row and the shared
// list carries it at once.
TEST_F(HeadShipWindowsTest, ANewHeadshipTakesTheNextOrderAndItsDefaults)
{
    store().exec(u"UPDATE T_HEADSHIP SET F_ORDERINDEX = 7 WHERE F_ID = '03'"_s);
    THeadShipBrowseForm w;
    show(w);
    ASSERT_EQ(w.Logic().Rows().RecordCount(), 3);
    EXPECT_TRUE(w.dbeID->isReadOnly());
    EXPECT_FALSE(w.btnChangePrimarykey) << "the key of a saved headship stays";

    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    EXPECT_FALSE(w.dbeID->isReadOnly());
    EXPECT_EQ(w.dbeOrderIndex->text(), u"8"_s);
    EXPECT_TRUE(w.dbchIsQueue->isChecked());
    EXPECT_TRUE(w.dbchIsOverTimeForEarlyWork->isChecked());
    EXPECT_TRUE(w.dbchAvailable->isChecked());
    EXPECT_FALSE(w.dbchAttendance->isChecked());
    EXPECT_FALSE(w.dbchIsNamedStop->isChecked());
    type(w.dbeID, u"09"_s);
    type(w.dbeName, u"高级技师"_s);
    saveScreenshot(w, u"HeadShipBrowseForm"_s);
    EXPECT_TRUE(w.bbtnSaveClick());
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_ISQUEUE || '|' || F_ATTENDANCE || '|' || "
                   u"F_IsOverTimeForEarlyWork || '|' || F_AVAILABLE || '|' || F_ORDERINDEX || "
                   u"'|' || F_TYPE FROM T_HEADSHIP WHERE F_ID = '09'"_s),
              u"高级技师|1|0|1|1|8|0"_s);
    EXPECT_TRUE(w.dbeID->isReadOnly());
    EXPECT_TRUE(BaseDSSM->cdsT_HEADSHIP->Locate(u"F_ID"_s, OleVariant(u"09"_s)))
        << "the shared list is read again";
    EXPECT_TRUE(w.Logic().NameList().contains(u";高级技师"_s));

    try {
        w.Logic().Save();
        ADD_FAILURE() << "nothing raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"您未进行任何数据修改!"_s) << "the error window's text";
    }
}

// A name the shared list carries warns on leaving the name edit, and the save goes on.
TEST_F(HeadShipWindowsTest, ACachedNameWarnsButSaves)
{
    THeadShipBrowseForm w;
    show(w);
    QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
    type(w.dbeID, u"08"_s);
    type(w.dbeName, u"修脚师"_s);
    EXPECT_TRUE(w.Logic().CheckName(w.dbeName->text()));
    EXPECT_EQ(boxes.lastText(), u"错误！该职务名已经存在！"_s);
    EXPECT_EQ(boxes.shown().last().flags & MB::ICONMASK, MB::ICONINFORMATION);
    EXPECT_FALSE(w.Logic().CheckName(u"全新职务"_s)) << "a name nobody carries";
    EXPECT_TRUE(w.bbtnSaveClick());
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_HEADSHIP WHERE F_NAME = '修脚师'"_s), u"2"_s);
}

// Deleting the headship the demo workers name is refused by the server; "取消(&C)" brings
// the row back and the stored one stays.
TEST_F(HeadShipWindowsTest, AHeadshipWorkersNameStays)
{
    THeadShipBrowseForm w;
    show(w);
    ASSERT_TRUE(w.Logic().Rows().Locate(u"F_ID"_s, OleVariant(u"01"_s)));
    QTest::mouseClick(w.bbtnDelete, Qt::LeftButton);
    EXPECT_EQ(w.Logic().Rows().RecordCount(), 2);
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_TRUE(boxes.lastText().startsWith(u"有错误产生，请检查！"_s));
    EXPECT_TRUE(boxes.lastText().contains(u"职务[足疗技师]已有员工使用, 不能删除"_s))
        << boxes.lastText().toStdString();
    EXPECT_EQ(text(u"SELECT F_NAME FROM T_HEADSHIP WHERE F_ID = '01'"_s), u"足疗技师"_s);
    QTest::mouseClick(w.bbtnCancel, Qt::LeftButton);
    EXPECT_EQ(w.Logic().Rows().RecordCount(), 3);
    EXPECT_FALSE(w.Logic().HasChanges());
}

// "↑" on the first row and "↓" on the last change nothing; "↓" on the first swaps orders.
TEST_F(HeadShipWindowsTest, MovesStopAtTheEnds)
{
    THeadShipBrowseForm w;
    show(w);
    TClientDataSet& rows = w.Logic().Rows();
    rows.First();
    w.Logic().Move(true);
    EXPECT_FALSE(w.Logic().HasChanges());
    rows.Last();
    w.Logic().Move(false);
    EXPECT_FALSE(w.Logic().HasChanges());
    rows.First();
    EXPECT_EQ(rows.FieldByName(u"F_ID"_s)->AsString(), u"01"_s);
    w.Logic().Move(false);
    EXPECT_TRUE(w.Logic().HasChanges());
    EXPECT_EQ(rows.FieldByName(u"F_ID"_s)->AsString(), u"01"_s) << "stays on the moved row";
    EXPECT_EQ(rows.FieldByName(u"F_ORDERINDEX"_s)->AsInteger(), 1);
}

// The trait window edits the program-wide list: a saved name is there at once, an edit left
// unsaved is gone with the window, and the server refuses a forged change of a value.
TEST_F(HeadShipWindowsTest, TraitsChangeNamesOnly)
{
    store().exec(u"INSERT INTO T_HEADSHIPTRAIT (F_ID, F_NAME, F_VALUE, F_REMARK) VALUES "
                 u"(1, '足疗', 1, ''), (2, '按摩', 2, '')"_s);
    TClientDataSet& shared = *CdsDSSM->cdsHeadShipTrait;
    {
        THeadShipTraiTForm w;
        show(w);
        EXPECT_EQ(QApplication::focusWidget(), w.dbeName);
        EXPECT_FALSE(w.bbtnAdd->isVisible());
        EXPECT_FALSE(w.bbtnDelete->isVisible());
        ASSERT_EQ(shared.RecordCount(), 2) << "the window reads the shared list afresh";
        ASSERT_TRUE(shared.Locate(u"F_ID"_s, OleVariant(1)));
        type(w.dbeName, u"足疗A"_s);
        type(w.dbeRemark, u"足部"_s);
        saveScreenshot(w, u"HeadShipTraiTForm"_s);
        EXPECT_TRUE(w.bbtnSaveClick());
        EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_REMARK || '|' || F_VALUE FROM T_HEADSHIPTRAIT "
                       u"WHERE F_ID = 1"_s),
                  u"足疗A|足部|1"_s);
        ASSERT_TRUE(shared.Locate(u"F_ID"_s, OleVariant(2)));
        type(w.dbeName, u"不保存"_s);
        shared.Post();
        EXPECT_TRUE(w.Logic().HasChanges());
    }
    EXPECT_EQ(shared.ChangeCount(), 0) << "the unsaved edit went with the window";
    ASSERT_TRUE(shared.Locate(u"F_ID"_s, OleVariant(2)));
    EXPECT_EQ(shared.FieldByName(u"F_NAME"_s)->AsString(), u"按摩"_s);
    ASSERT_TRUE(shared.Locate(u"F_ID"_s, OleVariant(1)));
    EXPECT_EQ(shared.FieldByName(u"F_NAME"_s)->AsString(), u"足疗A"_s);

    TClientDataSet forged;
    forged.SetData(THeadShipRuleClient().GetTraitAll(true));
    ASSERT_TRUE(forged.Locate(u"F_ID"_s, OleVariant(2)));
    forged.Edit();
    forged.FieldByName(u"F_VALUE"_s)->SetAsInteger(6);
    forged.Post();
    int errors = 0;
    QString message;
    THeadShipRuleClient().SaveTrait(forged.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_EQ(text(u"SELECT F_VALUE FROM T_HEADSHIPTRAIT WHERE F_ID = 2"_s), u"2"_s);
    forged.CancelUpdates();
    forged.Append();
    forged.FieldByName(u"F_ID"_s)->SetAsInteger(3);
    forged.FieldByName(u"F_NAME"_s)->SetAsString(u"新"_s);
    forged.FieldByName(u"F_VALUE"_s)->SetAsInteger(4);
    forged.Post();
    THeadShipRuleClient().SaveTrait(forged.Delta(), errors, message);
    EXPECT_NE(errors, 0) << "no trait is added";
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_HEADSHIPTRAIT"_s), u"2"_s);
}

// Two new surcharge rows made while the chooser is empty belong to the user's shop and take
// consecutive server keys in one save; the grid shows the headship's name.
TEST_F(HeadShipWindowsTest, SurchargesTakeTheUsersShopAndServerKeys)
{
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    THeadShipPlusForm w;
    show(w);
    EXPECT_EQ(w.cxlcbShop->currentData().toString(), u"001"_s) << "the user's shop";
    w.cxlcbShop->setCurrentIndex(0);
    TClientDataSet& rows = w.Logic().Rows();
    for (const QString& headship : {u"01"_s, u"02"_s}) {
        QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), w.cxdblcbHeadShip);
        rows.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(headship);
        rows.FieldByName(u"F_GOODSID"_s)->SetAsString(u"0001"_s);
        rows.Post();
    }
    saveScreenshot(w, u"HeadShipPlusForm"_s);
    EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_AUTOID, F_SHOPID, F_TYPE FROM T_HEADSHIPPLUS ORDER BY "
                               u"F_AUTOID"_s);
    QList<int> keys;
    while (q.next()) {
        keys << q.value(0).toInt();
        EXPECT_EQ(q.value(1).toString(), u"001"_s);
        EXPECT_EQ(q.value(2).toInt(), 1);
    }
    ASSERT_EQ(keys.size(), 2);
    EXPECT_GT(keys[0], 0);
    EXPECT_EQ(keys[1], keys[0] + 1);
    EXPECT_EQ(w.cxgdMain->model()->cellText(0, 0), u"足疗技师"_s);
}
