#include "Worker/HeadShipBrowseFrm.h"
#include "Worker/HeadShipMixedFrm.h"
#include "Worker/HeadShipPlusFrm.h"
#include "Worker/HeadShipScheduleFrm.h"
#include "Worker/HeadShipTraiTFrm.h"
#include "Worker/MinisterHeadShipFrm.h"

#include "Screenshot.h"
#include "WorkerWindowFixture.h"
#include "grid/DataSetGrid.h"

#include "DefineUnt.h"
#include "Exception.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/ShopRuleClient.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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

// A headship added after the largest order 7 takes order 8 and a new headship's defaults (queueing,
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

// Two shift rules added at once take two keys of the shop in one save; an activation time
// typed short is kept as "HH:mm:ss", one that is no time is refused before the call, and a
// rule whose headship is gone shows no name.
TEST_F(HeadShipWindowsTest, ShiftRulesTakeShopKeysAndCheckTheirTime)
{
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    CdsDSSM->cdsSchedule->SetData(TScheduleRuleClient().GetAll(u"001"_s));
    THeadShipScheduleForm w;
    show(w);
    EXPECT_EQ(w.cxlcbShopId->currentData().toString(), u"001"_s);
    TClientDataSet& rows = w.Logic().Rows();
    for (const QString& headship : {u"01"_s, u"02"_s}) {
        QTest::mouseClick(w.bbtnAdd, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), w.cxdblcbShopID);
        EXPECT_EQ(rows.FieldByName(u"F_SHOPID"_s)->AsString(), u"001"_s);
        EXPECT_EQ(rows.FieldByName(u"F_CONDITION"_s)->AsInteger(), 0);
        rows.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(headship);
        rows.FieldByName(u"F_SCHEDULEID"_s)->SetAsString(u"001S01"_s);
        rows.FieldByName(u"F_CONDITION"_s)->SetAsInteger(3);
        rows.FieldByName(u"F_PLUSTURN"_s)->SetAsInteger(1);
        rows.Post();
    }
    rows.Edit();
    rows.FieldByName(u"F_ACTIVETIME"_s)->SetAsString(u"25:70"_s);
    rows.Post();
    EXPECT_FALSE(w.bbtnSaveClick());
    EXPECT_EQ(boxes.lastText(), u"激活时间\"25:70\"不是有效的时间(时:分:秒)"_s);
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_HEADSHIPSCHEDULE"_s), u"0"_s);

    w.dbeActiveTime->setFocus();
    type(w.dbeActiveTime, u"9:30"_s);
    emit w.dbeActiveTime->editingFinished();
    EXPECT_EQ(w.dbeActiveTime->text(), u"09:30:00"_s);
    saveScreenshot(w, u"HeadShipScheduleForm"_s);
    EXPECT_TRUE(w.bbtnSaveClick()) << boxes.lastText().toStdString();
    QSqlQuery q = store().exec(u"SELECT F_ID, F_SHOPID, F_HEADSHIPID, F_ACTIVETIME FROM "
                               u"T_HEADSHIPSCHEDULE ORDER BY F_HEADSHIPID"_s);
    QStringList keys;
    while (q.next()) {
        keys << q.value(0).toString();
        EXPECT_FALSE(keys.last().startsWith(u'-')) << "a server key";
        EXPECT_EQ(q.value(1).toString(), u"001"_s);
    }
    ASSERT_EQ(keys.size(), 2);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_EQ(text(u"SELECT F_ACTIVETIME FROM T_HEADSHIPSCHEDULE WHERE F_HEADSHIPID = '02'"_s),
              u"09:30:00"_s);

    store().exec(u"UPDATE T_HEADSHIPSCHEDULE SET F_HEADSHIPID = 'GONE' WHERE F_HEADSHIPID = "
                 u"'01'"_s);
    QTest::mouseClick(w.bbtnRefresh, Qt::LeftButton);
    QStringList shown;
    for (int r = 0; r < w.cxgdMain->model()->rowCount(); ++r)
        shown << w.cxgdMain->model()->cellText(r, 2);
    EXPECT_TRUE(shown.contains(QString())) << "the deleted headship shows no name";
    EXPECT_TRUE(shown.contains(u"推拿技师"_s));
}

// A mixed-queue rule keeps its headships' ids joined with ","; a headship chosen twice is
// there once; an emptied list keeps the stored one; a list longer than the rule keeps is
// refused at the station and by the server; closing the browse puts the rule into the
// program-wide list.
TEST_F(HeadShipWindowsTest, MixedRulesKeepTheirHeadships)
{
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    CdsDSSM->cdsVGoodsList->SetData(TGoodsRuleClient().GetVByShop(u"001"_s, true));
    {
        THeadShipMixedBrowseForm browse;
        show(browse);
        EXPECT_FALSE(browse.Logic().HasRows());
        EXPECT_FALSE(browse.bbtnDeleteClick());
        EXPECT_EQ(boxes.lastText(), u"没有可删除的数据！"_s);

        browse.ShowEdit = [&](THeadShipMixedEdiTForm& e) {
            e.resize(1366, 768);
            e.show();
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), e.cxdblcbGoods);
            e.cxdblcbGoods->setCurrentIndex(e.cxdblcbGoods->findData(u"0001"_s));
            const auto at = [&](const QString& id) {
                for (int i = 0; i < e.lbAll->count(); ++i)
                    if (e.lbAll->item(i)->data(Qt::UserRole).toString() == id)
                        return i;
                return -1;
            };
            for (const QString& id : {u"03"_s, u"01"_s, u"03"_s}) {
                e.lbAll->setCurrentRow(at(id));
                e.bbtnRightClick();
            }
            ASSERT_EQ(e.lbChosen->count(), 2) << "a headship chosen twice is there once";
            saveScreenshot(e, u"HeadShipMixedEdiTForm"_s);
            EXPECT_EQ(e.bbtnSaveClick(), THeadShipMixedEditLogic::SaveStep::Saved)
                << boxes.lastText().toStdString();
        };
        QTest::mouseClick(browse.bbtnAdd, Qt::LeftButton);
        EXPECT_EQ(text(u"SELECT F_SHOPID || '|' || F_CASCADEHEADSHIP FROM T_HEADSHIPMIXED WHERE "
                       u"F_GOODSID = '0001'"_s),
                  u"001|03,01"_s);
        ASSERT_TRUE(browse.Logic().HasRows()) << "the list is read again";
        EXPECT_EQ(browse.cxgdMain->model()->cellText(0, 3), u"修脚师,足疗技师"_s);

        // An emptied list is no change; a list of too many headships never leaves.
        browse.ShowEdit = [&](THeadShipMixedEdiTForm& e) {
            ASSERT_EQ(e.lbChosen->count(), 2);
            e.bbtnAllLeftClick();
            EXPECT_EQ(e.bbtnSaveClick(), THeadShipMixedEditLogic::SaveStep::Unchanged);
            EXPECT_EQ(boxes.lastText(), u"内容没有改变无需保存"_s);
        };
        QTest::mouseClick(browse.bbtnEdit, Qt::LeftButton);
        EXPECT_EQ(text(u"SELECT F_CASCADEHEADSHIP FROM T_HEADSHIPMIXED"_s), u"03,01"_s);
        saveScreenshot(browse, u"HeadShipMixedBrowseForm"_s);
    }
    EXPECT_TRUE(CdsDSSM->cdsHeadShipMixed->Locate(u"F_GOODSID"_s, OleVariant(u"0001"_s)))
        << "closing the browse reads the program-wide rules";

    // The station's check and the server's: 21 ids of ten characters are 230 characters.
    QStringList many;
    for (int i = 0; i < 21; ++i) {
        const QString id = u"H%1"_s.arg(i, 9, 10, QChar(u'0'));
        many << id;
        store().exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_TYPE) VALUES (?, ?, 0)"_s, {id, id});
    }
    THeadShipMixedEditLogic wide;
    wide.SetID(u"0001"_s);
    wide.ChooseAll();
    QString message;
    EXPECT_EQ(wide.Save(message), THeadShipMixedEditLogic::SaveStep::TooLong);
    EXPECT_TRUE(message.contains(u"200"_s)) << message.toStdString();
    // A station that ignores the width sends a wider field.
    TClientDataSet forged;
    forged.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
    forged.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    forged.AddFieldDef(u"F_CASCADEHEADSHIP"_s, ftString, 400);
    forged.CreateDataSet();
    forged.AppendRecord({OleVariant(u"0002"_s), OleVariant(u"001"_s), OleVariant(many.join(u','))});
    int errors = 0;
    THeadShipRuleClient().SaveMixed(forged.Delta(), errors, message);
    EXPECT_NE(errors, 0) << "the server holds to the width";
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_HEADSHIPMIXED"_s), u"1"_s);

    // A stored id the headship table lacks is shown as it is.
    store().exec(u"UPDATE T_HEADSHIPMIXED SET F_CASCADEHEADSHIP = '01,ZZ'"_s);
    THeadShipMixedBrowseForm again;
    EXPECT_EQ(again.cxgdMain->model()->cellText(0, 3), u"足疗技师,ZZ"_s);
    EXPECT_EQ(again.cxgdMain->model()->cellText(0, 0), u"0001"_s) << "the item's display code";
}

// A worker headship belongs to one recommendation headship in a shop: mapping it under a
// second one there is refused by the server; in another shop it may be mapped.
TEST_F(HeadShipWindowsTest, AHeadshipIsRecommendedOncePerShop)
{
    store().exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_TYPE) VALUES ('R1', '领班一', 1), "
                 u"('R2', '领班二', 1)"_s);
    auto map = [&](const QString& aMinister, const QString& aShop) {
        TClientDataSet rows;
        rows.SetData(THeadShipRuleClient().GetMinisterHeadShipByID(aMinister, aShop));
        rows.Append();
        rows.FieldByName(u"F_MINISTERHEADSHIPID"_s)->SetAsString(aMinister);
        rows.FieldByName(u"F_HEADSHIPID"_s)->SetAsString(u"03"_s);
        rows.FieldByName(u"F_SHOPID"_s)->SetAsString(aShop);
        rows.Post();
        int errors = 0;
        QString message;
        THeadShipRuleClient().SaveMinisterHeadship(OleVariant(), rows.Delta(), errors, message);
        return std::pair{errors, message};
    };
    EXPECT_EQ(map(u"R1"_s, u"001"_s).first, 0);
    const auto [errors, message] = map(u"R2"_s, u"001"_s);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"R1"_s)) << message.toStdString();
    EXPECT_EQ(map(u"R2"_s, u"002"_s).first, 0) << message.toStdString();
    EXPECT_EQ(text(u"SELECT COUNT(*) FROM T_MINISTERHEADSHIP WHERE F_HEADSHIPID = '03'"_s), u"2"_s);
}

// The recommendation editor: a new one is checked by its key (a worker headship's key is
// refused, an existing recommendation headship's switches to it with its mapping), maps
// only headships free in its shop, keeps the shop while the mapping is unsaved, and after a
// save starts the next new one at order 999; the browse joins the mapped names.
TEST_F(HeadShipWindowsTest, RecommendationHeadshipsMapFreeHeadshipsOfTheirShop)
{
    CdsDSSM->cdsShop->SetData(TShopRuleClient().GetAll(false));
    store().exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_TYPE, F_ORDERINDEX, F_AVAILABLE) "
                 u"VALUES ('R1', '领班一', 1, 1, 1)"_s);
    store().exec(u"INSERT INTO T_MINISTERHEADSHIP (F_MINISTERHEADSHIPID, F_HEADSHIPID, "
                 u"F_SHOPID) VALUES ('R1', '03', '001')"_s);
    TMinisterHeadShipBrowseForm browse;
    show(browse);
    ASSERT_TRUE(browse.Logic().HasRows());
    EXPECT_EQ(browse.cxgdMain->model()->cellText(0, 2), u"修脚师"_s);
    EXPECT_EQ(browse.cxgdMain->model()->cellText(0, 4), u"√"_s);
    saveScreenshot(browse, u"MinisterHeadShipBrowseForm"_s);

    auto names = [](QListWidget* aList) {
        QStringList out;
        for (int i = 0; i < aList->count(); ++i)
            out << aList->item(i)->text();
        return out;
    };
    bool opened = false;
    browse.ShowEdit = [&](TMinisterHeadShipBrowseEdiTForm& e) {
        opened = true;
        e.resize(1366, 768);
        e.show();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), e.dbeID);
        EXPECT_EQ(e.dbeOrderIndex->text(), u"999"_s);
        EXPECT_EQ(names(e.lbFree), (QStringList{u"足疗技师"_s, u"推拿技师"_s}))
            << "03 is mapped in 001 already";
        EXPECT_FALSE(e.bbtnRight->isEnabled()) << "nothing maps before the key is checked";

        type(e.dbeID, u"01"_s);
        EXPECT_FALSE(e.dbeIDExit());
        EXPECT_EQ(boxes.lastText(), u"推荐编号和员工职务编号重复"_s);
        type(e.dbeID, u"R2"_s);
        EXPECT_TRUE(e.dbeIDExit());
        EXPECT_TRUE(e.bbtnRight->isEnabled());
        type(e.dbeName, u"领班二"_s);
        e.lbFree->setCurrentRow(1);
        e.bbtnRightClick();
        EXPECT_EQ(names(e.lbMapped), QStringList{u"推拿技师"_s});
        EXPECT_FALSE(e.cxlcbShop->isVisible()) << "the shop waits for the save";
        EXPECT_EQ(e.edtShop->text(), u"请先保存001店数据在操作其他店数据"_s);
        e.cxlcbShop->setCurrentIndex(e.cxlcbShop->findData(u"002"_s));
        EXPECT_EQ(e.Logic().Shop(), u"001"_s);
        saveScreenshot(e, u"MinisterHeadShipBrowseEdiTForm"_s);

        EXPECT_EQ(e.bbtnSaveClick(), TMinisterHeadShipEditLogic::SaveStep::Saved)
            << boxes.lastText().toStdString();
        EXPECT_EQ(e.dbeOrderIndex->text(), u"999"_s) << "the next new one";
        EXPECT_TRUE(e.dbeID->text().isEmpty());
        EXPECT_TRUE(e.cxlcbShop->isVisibleTo(&e));
        int shown = int(boxes.shown().size());
        EXPECT_EQ(e.bbtnSaveClick(), TMinisterHeadShipEditLogic::SaveStep::NoKey);
        EXPECT_EQ(int(boxes.shown().size()), shown + 1);

        // The shop's free list moves with the chooser; 03 is free in 002.
        e.cxlcbShop->setCurrentIndex(e.cxlcbShop->findData(u"002"_s));
        EXPECT_EQ(e.Logic().Shop(), u"002"_s);
        EXPECT_TRUE(names(e.lbFree).contains(u"修脚师"_s));

        // Typing R1's key switches to R1 with its mapping in the shop shown.
        e.cxlcbShop->setCurrentIndex(e.cxlcbShop->findData(u"001"_s));
        type(e.dbeID, u"R1"_s);
        EXPECT_TRUE(e.dbeIDExit());
        EXPECT_EQ(e.Logic().ID(), u"R1"_s);
        EXPECT_EQ(e.dbeName->text(), u"领班一"_s);
        EXPECT_EQ(names(e.lbMapped), QStringList{u"修脚师"_s});
        shown = int(boxes.shown().size());
        EXPECT_EQ(e.bbtnSaveClick(), TMinisterHeadShipEditLogic::SaveStep::Unchanged);
        EXPECT_EQ(int(boxes.shown().size()), shown) << "nothing sent, nothing shown";
    };
    QTest::mouseClick(browse.bbtnAdd, Qt::LeftButton);
    ASSERT_TRUE(opened);
    EXPECT_EQ(text(u"SELECT F_NAME || '|' || F_TYPE || '|' || F_ORDERINDEX FROM T_HEADSHIP "
                   u"WHERE F_ID = 'R2'"_s),
              u"领班二|1|999"_s);
    EXPECT_EQ(text(u"SELECT F_HEADSHIPID || '|' || F_SHOPID FROM T_MINISTERHEADSHIP WHERE "
                   u"F_MINISTERHEADSHIPID = 'R2'"_s),
              u"02|001"_s);
    EXPECT_TRUE(BaseDSSM->cdsT_HEADSHIP->Locate(u"F_ID"_s, OleVariant(u"R2"_s)))
        << "the shared list is read again after the editor";
    EXPECT_EQ(browse.Logic().Rows().RecordCount(), 2);
}
