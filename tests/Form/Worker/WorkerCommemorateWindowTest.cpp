/*
 * Runs the important-dates editor and its alert list against a test server, comparing what the
 * forms show with the rows in T_WORKERCOMMEMORATE. The fixture fixes the clock and sets the shop,
 * user and rights globals, which TearDown empties again. The first test takes one form through
 * refusal, failed save, retry, repeated add and delete, so its steps depend on the rows left by
 * the earlier ones. The second stores its dates through the logic class alone and then builds a
 * new list for each reminder setting.
 */
#include "Worker/WorkerCommemorateFrm.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "grid/DataSetGrid.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_commemorate_window_test {

// Important dates of the demo technician 1001 (001-0001) on 10 March 2024.
class WorkerCommemorateWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2024, 3, 10), QTime(11, 0)));
        // The alert test changes the reminder days in this global record, so a copy is kept for
        // TearDown to put back.
        savedShop = gShopWorkerQueueParameter;
        gShopID = u"001"_s;
        gShopList = u"'001'"_s;
        gUserName = u"admin"_s;
        // One character stands for one right and '6' grants it, so this grants all 400.
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
    }
    void TearDown() override
    {
        // The lambda holds a pointer to this fixture, so it must not stay in the global services
        // once the fixture is gone.
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gShopList.clear();
        gUserName.clear();
        gPopedomValue.clear();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // The stored dates of 001-0001: "key name shop" each.
    QStringList stored()
    {
        QStringList out;
        QSqlQuery q = store().exec(u"SELECT F_AUTOID, F_NAME, F_SHOPID FROM T_WORKERCOMMEMORATE "
                                   u"WHERE F_WorkerID = '001-0001' ORDER BY F_AUTOID"_s);
        while (q.next())
            out << u"%1 %2 %3"_s.arg(q.value(0).toString(), q.value(1).toString(),
                                     q.value(2).toString());
        return out;
    }
    void enter(TWorkerCOMMEMORATEForm& f, const QString& name, const QDate& date)
    {
        f.edtName->setText(name);
        f.deDate->setDate(date);
        f.edtMessage->setText(u"提前一周通知"_s);
    }

    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<ScopedFixedClock> clock;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
};

// A date is refused without a name, added once however often "新增" is pressed, keeps its
// key through a failed save, and is deleted after the question.
TEST_F(WorkerCommemorateWindowTest, TheEditorAddsOneKeyedDateAndDeletesAfterAsking)
{
    TWorkerCOMMEMORATEForm form;
    form.SetWorkerId(u"001-0001"_s);
    form.SetShopID(u"001"_s);
    form.resize(1366, 768);
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(form.edtName->isEnabled());

    form.AddClick();
    EXPECT_TRUE(form.edtName->isEnabled());
    form.SaveClick();
    EXPECT_EQ(boxes.lastText(), u"名称为必填项！"_s);
    EXPECT_TRUE(stored().isEmpty());

    form.AddClick();
    enter(form, u"合同续签"_s, QDate(2024, 3, 12));
    // The table is away: the save fails, the row keeps the key it was given.
    store().exec(u"ALTER TABLE T_WORKERCOMMEMORATE RENAME TO T_WORKERCOMMEMORATE_AWAY"_s);
    // Cleared so that the text checked below can only come from this save.
    boxes.clear();
    form.SaveClick();
    store().exec(u"ALTER TABLE T_WORKERCOMMEMORATE_AWAY RENAME TO T_WORKERCOMMEMORATE"_s);
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存错误: "_s)) << boxes.lastText().toStdString();
    // AddClick has run twice by now, before and after the refused save, yet there is one row: the
    // second press reused the first one's.
    ASSERT_EQ(form.Logic().cdsCommemorate.RecordCount(), 1);
    const int key = form.Logic().cdsCommemorate.FieldByName(u"F_AUTOID")->AsInteger();
    EXPECT_GT(key, 0);
    // Nothing is entered again: the retry stores the same row under the key it already had, so
    // stored() gives a single line.
    form.SaveClick();
    EXPECT_EQ(boxes.lastText(), u"保存成功！"_s);
    EXPECT_EQ(stored(), QStringList{u"%1 合同续签 001"_s.arg(key)});
    EXPECT_FALSE(form.edtName->isEnabled());

    form.AddClick();
    form.AddClick();
    enter(form, u"体检"_s, QDate(2024, 3, 20));
    form.SaveClick();
    EXPECT_EQ(stored().size(), 2);
    EXPECT_EQ(form.Logic().cdsCommemorate.RecordCount(), 2);
    saveScreenshot(form, u"WorkerCOMMEMORATEForm"_s);

    // "No" keeps it; "Yes" deletes the one shown.
    form.Logic().cdsCommemorate.First();
    // The cursor stands on the first date again, not on the one added last, so the question has to
    // name 合同续签.
    boxes.answerNext(IDNO);
    form.DeleteClick();
    EXPECT_EQ(boxes.lastText(), u"您确定要删除名称【合同续签】的重要提醒吗？\r"_s);
    EXPECT_EQ(stored().size(), 2);
    boxes.answerNext(IDYES);
    form.DeleteClick();
    EXPECT_EQ(stored().size(), 1);
    EXPECT_TRUE(stored().first().contains(u"体检"_s));
    // The deletion has reached the store and is not left behind as a pending change.
    EXPECT_EQ(form.Logic().cdsCommemorate.ChangeCount(), 0);
}

// The alert list covers today and the shop's reminder days, with the worker's name and number.
TEST_F(WorkerCommemorateWindowTest, TheAlertListCoversTheReminderDays)
{
    TWorkerCommemorateLogic dates;
    dates.Load(u"001-0001"_s);
    for (const auto& [name, date] :
         {std::pair{u"今天"_s, QDate(2024, 3, 10)}, std::pair{u"后天"_s, QDate(2024, 3, 12)},
          std::pair{u"下月"_s, QDate(2024, 4, 10)}}) {
        QString message;
        bool refused = false;
        ASSERT_TRUE(dates.StartNew());
        ASSERT_TRUE(dates.Save({name, date, {}, {}}, u"001"_s, message, refused))
            << message.toStdString();
    }
    struct Case
    {
        int days;
        QStringList names;
    };
    // With 0 days only 10 March is listed; with 3, 12 March (2 days on) joins it, while 10 April
    // (31 days on) stays out.
    for (const Case& c : {Case{0, {u"今天"_s}}, Case{3, {u"今天"_s, u"后天"_s}}}) {
        SCOPED_TRACE(c.days);
        // Set before the list is built, because its rows are read below without a further load
        // call.
        gShopWorkerQueueParameter.RizivWorkerCommemorateDay = c.days;
        TWorkerCommemorateAlerTForm list;
        QStringList names;
        TClientDataSet& rows = list.Rows();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            names << rows.FieldByName(u"F_NAME")->AsString();
            EXPECT_EQ(rows.FieldByName(u"F_SHOWWORKERID")->AsString(), u"1001"_s);
            EXPECT_FALSE(rows.FieldByName(u"F_WorkerNAME")->AsString().isEmpty());
        }
        EXPECT_EQ(names, c.names);
    }
}

} // namespace worker_commemorate_window_test
