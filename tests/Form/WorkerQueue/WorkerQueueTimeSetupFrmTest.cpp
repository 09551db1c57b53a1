/*
 * Checks two set-up windows, one for the times of automatic queue arranging and one for the
 * waiting times before a technician is changed. The forms are mostly used without being shown: a
 * test calls their click handlers, fills the controls and then reads the tables with plain SQL.
 * Shop list and rights are globals that a form finds when it is built, so they are set before its
 * constructor runs.
 */
#include "WorkerQueue/AutoWorkerQueueTimeFrm.h"
#include "WorkerQueue/WaitingTimeForAutoChangedWorkerFrm.h"

#include "DemoShopWindowTest.h"

#include "CheckComboBox.h"
#include "Kiv.WorkerQueue.Arrange.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTableView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The two set-up windows over the demo shop.
class WorkerQueueTimeSetupFrmTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        GetLocalData({}, dir.path());
        // A list ready for use in SQL, with the quotes as part of the text. It is global, so
        // TearDown empties it again for the tests that follow.
        gShopList = u"'001'"_s;
    }
    void TearDown() override
    {
        gShopList.clear();
        DemoShopWindowTest::TearDown();
    }
    // Gives the first column of the first row as a number, be it a COUNT or a plain field. No row
    // gives -1, which keeps it apart from a stored 0; a NULL also reads as 0.
    int count(const QString& aSql)
    {
        QSqlQuery q = store().exec(aSql);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString value(const QString& aSql)
    {
        QSqlQuery q = store().exec(aSql);
        // An empty string can mean no row, a NULL or an empty field, so callers compare with a
        // text that is not empty.
        return q.next() ? q.value(0).toString() : QString();
    }
    void point(const QString& aId, const QString& aShop)
    {
        // Puts a time point into the table without going through a form. The name is built from
        // the id: "T1" becomes "点T1", which a later test looks for in the name box.
        store().exec(u"INSERT INTO T_AUTOWORKERQUEUETIME (F_ID, F_NAME, F_TIME, F_SHOPID) "
                     u"VALUES (?, ?, '09:00:00', ?)"_s,
                     {aId, QString(u"点"_s + aId), aShop});
    }
};

} // namespace

TEST_F(WorkerQueueTimeSetupFrmTest, ANewTimePointIsSavedOnceWithItsOptions)
{
    TAutoWorkerQueueTimeForm form;
    EXPECT_EQ(form.windowTitle(), u"自动整理时间设置"_s);
    QStringList modes;
    for (int i = 0; i < form.cbbWorkerQueueType->count(); ++i)
        modes << form.cbbWorkerQueueType->itemText(i);
    // The order counts as well as the texts, since a mode is chosen by its position further down.
    EXPECT_EQ(modes, (QStringList{u"按前一天最后顺序为原始顺序(固定排)"_s,
                                  u"按原始队列排序(固定排)"_s,
                                  u"按当前顺序(固定排流水排都适用)"_s,
                                  u"按前一天排钟数(流水排)"_s, u"按前一天排点加钟数(流水排)"_s,
                                  u"合班(早班)"_s, u"合班(晚班)"_s}));
    EXPECT_EQ(form.cxGrid1->model()->footerText(0), u"合计:0"_s);

    form.btnAddClick();
    const QString id = form.CurrentId();
    ASSERT_FALSE(id.isEmpty());
    // A new row must start with its options at 0, before anything is ticked.
    for (const QString& flag : TWorkerQueueTimeSetupLogic::ArrangementFlags())
        EXPECT_EQ(form.Logic.Field(id, flag).toInt(), 0) << flag.toStdString();
    EXPECT_EQ(form.Logic.Field(id, u"F_SHOPID"_s).toString(), u"001"_s);

    form.edtName->setText(u"早班整理"_s);
    // QLineEdit sends textEdited only for a user's typing, not for setText, so the signal is
    // emitted by hand.
    emit form.edtName->textEdited(form.edtName->text());
    form.cbbWorkerQueueType->setCurrentIndex(1);
    form.chkIsCheckSchedule->setChecked(true);
    // Two entries are ticked by index, so the test stops here if the list is shorter.
    ASSERT_GE(form.cbbZeroClearing->ItemCount(), 2);
    form.cbbZeroClearing->SetChecked(0, true);
    form.cbbZeroClearing->SetChecked(1, true);
    emit form.cbbZeroClearing->checkedChanged();
    form.Button1Click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    const QString where = u" FROM T_AUTOWORKERQUEUETIME WHERE F_ID = '%1'"_s.arg(id);
    EXPECT_EQ(value(u"SELECT F_NAME"_s + where), u"早班整理"_s);
    // The table keeps the mode's text, not its position: index 1 is the second entry.
    EXPECT_EQ(value(u"SELECT F_WORKERQUEUETYPE"_s + where), u"按原始队列排序(固定排)"_s);
    // The ticked headships are stored in one field, in list order with a comma between them.
    EXPECT_EQ(value(u"SELECT F_ZEROCLEARINGHEADSHIPIDS"_s + where),
              form.cbbZeroClearing->Description(0) + u',' + form.cbbZeroClearing->Description(1));
    EXPECT_EQ(count(u"SELECT F_IsCheckSchedule"_s + where), 1);
    EXPECT_EQ(count(u"SELECT F_IsTomorrow"_s + where), 0);

    // The first save has used up the pending changes, so the second finds none and says so.
    form.Button1Click();
    EXPECT_EQ(boxes.lastText(), u"没有需要保存的数据!"_s);
}

TEST_F(WorkerQueueTimeSetupFrmTest, ARefusedSaveKeepsTheChangesPending)
{
    TAutoWorkerQueueTimeForm form;
    form.btnAddClick();
    const QString id = form.CurrentId();
    // The form's new row is so far only in its dataset, so this insert succeeds and the form's own
    // insert then collides on the id.
    point(id, u"001"_s); // another station took the id meanwhile
    form.Button1Click();
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存失败:"_s)) << boxes.lastText().toStdString();
    // The refused row still counts as a change, so the user's input is not lost and a later save
    // can send it.
    EXPECT_GT(form.Logic.Rows().ChangeCount(), 0);
}

TEST_F(WorkerQueueTimeSetupFrmTest, WithoutRight23TheUsersShopsAreListed)
{
    point(u"T1"_s, u"001"_s);
    point(u"T2"_s, u"002"_s);
    // Right 23 is at index 22, as the string counts from 0. Without it the shop box is locked and
    // the list is held to gShopList: of T1 in shop 001 and T2 in shop 002, only T1 remains.
    gPopedomValue[22] = u'0';
    gShopList = u"'001'"_s;
    TAutoWorkerQueueTimeForm form;
    EXPECT_FALSE(form.cxccbShop->isEnabled());
    EXPECT_EQ(form.Logic.Rows().RecordCount(), 1);
    // The form places itself on the first row and fills the edits from it, without a click.
    EXPECT_EQ(form.CurrentId(), u"T1"_s);
    EXPECT_EQ(form.edtName->text(), u"点T1"_s);
}

TEST_F(WorkerQueueTimeSetupFrmTest, TheWaitingTimesListTheQueuesHeadships)
{
    TWaitingTimeForAutoChangedWorkerForm form;
    EXPECT_EQ(form.windowTitle(), u"自动换技师时间设置"_s);
    QStringList heads;
    for (int i = 0; i < form.cbbHeadShip->count(); ++i)
        heads << form.cbbHeadShip->itemText(i);
    EXPECT_EQ(heads, (QStringList{u"足疗技师"_s, u"推拿技师"_s, u"修脚师"_s}));
    form.btnAddClick();
    // Position 1 is 推拿技师. The table stores its id '02', while the grid is expected to show the
    // name again.
    form.cbbHeadShip->setCurrentIndex(1);
    form.speTime->setValue(25);
    form.Button1Click();
    EXPECT_EQ(count(u"SELECT F_TIME FROM T_WAITINGTIMEFORCHANGEWORKER WHERE F_HEADSHIPID = '02'"_s),
              25);
    form.Button2Click();
    const QModelIndex cell = form.cxGrid1->model()->index(0, 0);
    EXPECT_EQ(cell.data().toString(), u"推拿技师"_s);
}

TEST_F(WorkerQueueTimeSetupFrmTest, ScreenshotsShowBothWindowsWhole)
{
    point(u"T1"_s, u"001"_s);
    TAutoWorkerQueueTimeForm arrange;
    arrange.resize(1366, 768);
    arrange.show();
    QApplication::processEvents();
    // Only the pictures in the test's own folder are checked. The copies below are extras, made
    // when the variable names a folder, and their result is not looked at.
    EXPECT_TRUE(arrange.grab().save(dir.filePath(u"AutoWorkerQueueTimeForm.png"_s)));
    TWaitingTimeForAutoChangedWorkerForm waiting;
    waiting.resize(1366, 768);
    waiting.show();
    QApplication::processEvents();
    EXPECT_TRUE(waiting.grab().save(dir.filePath(u"WaitingTimeForAutoChangedWorkerForm.png"_s)));
    if (const QByteArray keep = qgetenv("KIV_SCREENSHOTS"); !keep.isEmpty()) {
        // An environment value arrives as bytes in the system's encoding, so it is converted
        // before the file name is added.
        arrange.grab().save(QString::fromLocal8Bit(keep) + u"/AutoWorkerQueueTimeForm.png"_s);
        waiting.grab().save(QString::fromLocal8Bit(keep) +
                            u"/WaitingTimeForAutoChangedWorkerForm.png"_s);
    }
}
