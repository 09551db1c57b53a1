/*
 * Runs the leave, batch leave, attendance and device log windows on a fixed clock against a real
 * store behind a test server. The fixture sets the shop, user, rights and queue parameters that
 * the windows read as globals, and puts them back or clears them afterwards. Tests seed rows by
 * SQL, call the windows' handlers in the order a user would trigger them, then compare message
 * boxes, window data and table contents. Seeding bypasses the windows, so a test that needs a
 * certain queue state writes it itself. Reports go to a hook that keeps their prepared pages as
 * text.
 */
#include "Worker/AttendanceHistoryFrm.h"
#include "Worker/AttendanceSumFrm.h"
#include "Worker/WorkerLeaveFrm.h"
#include "Worker/WorkerReports.h"

#include "Screenshot.h"
#include "TestServer.h"

#include "AppInfo.h"
#include "CheckComboBox.h"
#include "DateTime.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "WindowServices.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "grid/DataSetGrid.h"
#include "proxies/WorkerRuleClient.h"
#include "report/Report.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

using namespace Qt::StringLiterals;

namespace leave_attendance_windows_test {

// Dates in the tests are mostly offsets from this moment: kNow.addSecs(-3600) is a leave begun at
// 10:00, kNow.addDays(1) one that has not begun.
const QDateTime kNow(QDate(2024, 3, 10), QTime(11, 0));

// The leave and attendance windows on the demo shop 001 on 2024-03-10 at 11:00; its
// technicians 1001.. (archive 001-0001..) all wait in the queue (state 1).
class LeaveAttendanceWindowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pool and the fixed clock are in place before the data modules are made, so whatever
        // these read or stamp already uses the test server and the test's time.
        server.installPool(4, 5000);
        clock = std::make_unique<ScopedFixedClock>(kNow);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // The parameters are a global that outlives the test: they are kept for TearDown and
        // replaced by defaults, so a test sees just the switches it sets itself.
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        // One character per right, addressed by position; a test takes a single right away by
        // overwriting its character.
        gPopedomValue = QString(400, u'6');
        windowServices().programFolder = [this] { return dir.path(); };
        // The worker list is fetched last, when pool, modules, shop and user are set. Tests may
        // edit this data set to make the station's view differ from the store.
        CdsDSSM->cdsWorkerAllNatural->SetData(TWorkerRuleClient().GetAllNatural(true));
    }
    // Undoes SetUp, with the modules going before the clock and the pool they were created under.
    // gShopList is not reset here, so a test that fills it has to clear it.
    void TearDown() override
    {
        windowServices().programFolder = {};
        gShopWorkerQueueParameter = savedShop;
        gShopID.clear();
        gUserName.clear();
        gPopedomValue.clear();
        modules.reset();
        clock.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Gives the first column of the first row as text. A null value and a missing row get their
    // own markers, so neither can pass for an empty string or a "0" in a comparison.
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : q.value(0).toString()) : u"<none>"_s;
    }
    QString queueState(const QString& archive)
    {
        return value(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {archive});
    }
    // Writes a leave straight into the table, with no check for overlaps and no change to the
    // queue. The day count is 1 whatever the span, and an ended leave gets its begin as the time
    // it was ended; otherwise that column stays null.
    void leave(int id, const QString& archive, const QDateTime& begin, const QDateTime& end,
               bool ended = false)
    {
        store().exec(
            u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, "
            u"F_ENDTIME, F_ENDLEAVETIME, F_DAYCOUNT, F_STATE, F_ISLEAVE, F_ISSTOP) "
            u"VALUES (?, ?, '001', ?, ?, ?, ?, '请假', 1, 0)"_s,
            {id, archive, begin, end, ended ? begin : QVariant(),
             storeValue(store().driver(), OleVariant(Currency(1)), CatalogueFieldType::Currency)});
    }
    // A new leave in the editor for worker number aNumber from aBegin for aDays days.
    std::unique_ptr<TWorkerLeaveEdiTForm> newLeave(const QString& aNumber, const QString& aKind,
                                                   const QDateTime& aBegin, double aDays)
    {
        // Setting a text in code moves no focus, so the exit handlers are called by hand.
        // WorkerExit takes up the typed number, and DaysExit comes last because it works out the
        // end from the start and the days.
        auto f = std::make_unique<TWorkerLeaveEdiTForm>();
        f->SetIsCal(true);
        f->SetAutoID(-1);
        f->edtWorkerID->setText(aNumber);
        f->WorkerExit();
        f->dbcbehState->setCurrentText(aKind);
        f->dbdteStartTime->setDateTime(aBegin);
        f->dbeDay->setText(QString::number(aDays));
        f->DaysExit();
        return f;
    }

    // Members are destroyed in reverse order, so the server and the folder outlive the modules,
    // the clock and the hook reset declared after them.
    TestServer server;
    QTemporaryDir dir;
    // Puts the shipped template aName into the program folder's "Report" and shows reports
    // by preparing them into aPages, for the test's lifetime.
    void shipTemplate(const QString& aName, QString& aPages)
    {
        // QFile::copy creates no folders and overwrites nothing, so "Report" is made first; the
        // folder is new for each test. The hook keeps a reference to aPages, so no report may be
        // shown once the caller's string is gone.
        QDir().mkpath(dir.path() + u"/Report"_s);
        QFile::copy(QString::fromUtf8(KIV_WORKER_REPORT_DIR) + u"/Report/"_s + aName,
                    dir.path() + u"/Report/"_s + aName);
        TWorkerReports::Preview() = [&aPages](TReport& aReport) {
            aPages = aReport.Prepared().dump();
        };
    }
    // Empties the preview hook when the fixture is destroyed, which also happens after a failed
    // assertion has ended the test early.
    struct PreviewReset
    {
        ~PreviewReset() { TWorkerReports::Preview() = {}; }
    } previewReset;
    std::unique_ptr<ScopedFixedClock> clock;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    RecordingMessageBox boxes;
};

} // namespace leave_attendance_windows_test

using namespace leave_attendance_windows_test;

// Pins the arithmetic the editors rely on, without server or window: Count turns a span into days,
// and EndOf turns days into the last second of the leave.
TEST(LeaveDaysTest, HalfDaysOfASpan)
{
    const QDateTime d1(QDate(2024, 5, 1), QTime(10, 0));
    struct Case
    {
        QDateTime to;
        double days;
    };
    // The expected values fit whole days plus a remainder that adds a half below 12 hours and a
    // full day from 12 hours on. One day and 60 seconds gives 1 + 0.5, 36 hours gives 1 + 1, and
    // exactly two days adds nothing. An end one hour before the start still counts 0.5.
    const Case cases[] = {
        {d1.addDays(1).addSecs(-1), 1}, {d1.addDays(1).addSecs(60), 1.5},
        {d1.addSecs(36 * 3600), 2},     {d1.addDays(2), 2},
        {d1.addSecs(-3600), 0.5},       {d1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TLeaveDays::Count(d1, c.to), c.days) << c.to.toString().toStdString();
    // 2.5 days from day 1 at 10:00: day 3 at 21:59:59.
    EXPECT_EQ(TLeaveDays::EndOf(d1, 2.5), QDateTime(QDate(2024, 5, 3), QTime(21, 59, 59)));
}

// Each check of a new leave in its order; an overlap the station did not see is refused by
// the server and shown as its text.
TEST_F(LeaveAttendanceWindowsTest, ANewLeaveIsCheckedAndAnOverlapIsRefused)
{
    // Occupies 9 March 11:00 to 11 March 11:00 for worker 1002; the last step below runs into it.
    leave(7, u"001-0002"_s, kNow.addDays(-1), kNow.addDays(1));
    // Marks 1003 as having left in the station's data set. The editor has to notice this when the
    // number is typed.
    CdsDSSM->cdsWorkerAllNatural->Locate(u"F_ID"_s, OleVariant(u"1003"_s));
    CdsDSSM->cdsWorkerAllNatural->Edit();
    CdsDSSM->cdsWorkerAllNatural->FieldByName(u"F_STATE")->SetAsString(u"离职"_s);
    CdsDSSM->cdsWorkerAllNatural->Post();

    auto f = std::make_unique<TWorkerLeaveEdiTForm>();
    f->SetIsCal(true);
    f->SetAutoID(-1);
    // A new leave starts out as the whole current day, 00:00:00 to 23:59:59, counted as 1 day.
    EXPECT_EQ(f->dbdteStartTime->dateTime(), QDateTime(kNow.date(), QTime(0, 0)));
    EXPECT_EQ(f->dbdteEndTime->dateTime(), QDateTime(kNow.date(), QTime(23, 59, 59)));
    EXPECT_EQ(f->dbeDay->text(), u"1"_s);
    struct Step
    {
        std::function<void()> change;
        QString message;
    };
    // The steps build on one another: each cures the previous complaint and leaves the next one
    // standing, so their order must follow the order of the checks in SaveClick.
    const Step steps[] = {
        {[&] { f->dbcbehState->setCurrentIndex(-1); }, u"请选择请假类型！"_s},
        {[&] { f->dbcbehState->setCurrentText(u"请假"_s); }, u"请选择请假员工！"_s},
        {[&] {
             // The number of a worker who has left is reported on exit and not taken over, so
             // saving still finds no worker.
             f->edtWorkerID->setText(u"1003"_s);
             f->WorkerExit();
         },
         u"请选择请假员工！"_s},
        {[&] {
             f->edtWorkerID->setText(u"1002"_s);
             f->WorkerExit();
             // 8 March lies before the default start of 10 March 00:00, so the end is refused
             // before any overlap is looked at.
             f->dbdteEndTime->setDateTime(kNow.addDays(-2));
         },
         u"结束时间不允许比开始时间小!"_s},
        {[&] { f->dbdteEndTime->setDateTime(kNow.addDays(2)); },
         u"该职员已在这段时间内已请过假， 请重新选择请假时间！"_s},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_FALSE(f->SaveClick());
        EXPECT_EQ(boxes.lastText(), s.message);
    }
    // Boxes 0 and 1 come from the first two saves; box 2 was shown by WorkerExit in the third
    // step, ahead of that step's own save message.
    EXPECT_EQ(boxes.shown()[2].text, u"职员已离职!"_s);

    // The server holds the overlap even when the station's check is skipped.
    TWorkerLeaveEdit& logic = f->Logic();
    // Save is called on the editor's logic, past SaveClick and its overlap check. The refusal then
    // comes back from the server with an extra sentence in front of the same text.
    const TWorkerLeaveEdit::SaveResult r = logic.Save(u"001"_s);
    EXPECT_FALSE(r.Saved);
    EXPECT_EQ(r.Message,
              u"有错误产生，请检查！该职员已在这段时间内已请过假， 请重新选择请假时间！"_s);
    // The refused save has left the seeded leave as the one row and has not touched the queue.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_WORKERID = '001-0002'"_s), u"1"_s);
    EXPECT_EQ(queueState(u"001-0002"_s), u"1"_s);
}

// A started pause stops the technician (3), a started leave takes him off (4), a leave to
// come leaves the queue alone; ending puts him back (1) once, and a second station's end of
// the same leave is refused without a second state change.
TEST_F(LeaveAttendanceWindowsTest, LeaveMovesTheQueueAndIsEndedOnce)
{
    // Begun at 10:00 for one day, the pause covers the fixed 11:00 and so takes effect at once.
    auto pause = newLeave(u"1001"_s, u"暂停"_s, kNow.addSecs(-3600), 1);
    ASSERT_TRUE(pause->SaveClick()) << boxes.lastText().toStdString();
    EXPECT_EQ(queueState(u"001-0001"_s), u"3"_s);
    EXPECT_EQ(value(u"SELECT F_ISSTOP FROM T_LEAVE WHERE F_WORKERID = '001-0001'"_s), u"1"_s);
    // A successful save leaves the editor ready for another new leave, with the worker cleared.
    EXPECT_EQ(pause->edtWorkerID->text(), QString()) << "the next new leave";

    auto away = newLeave(u"1002"_s, u"请假"_s, kNow.addSecs(-3600), 2.5);
    // 10 March 10:00 plus 60 hours less a second is 12 March 21:59:59.
    EXPECT_EQ(away->dbdteEndTime->dateTime(), kNow.addSecs(-3600 + 60 * 3600 - 1));
    ASSERT_TRUE(away->SaveClick());
    EXPECT_EQ(queueState(u"001-0002"_s), u"4"_s);
    auto later = newLeave(u"1004"_s, u"请假"_s, kNow.addDays(1), 1);
    ASSERT_TRUE(later->SaveClick());
    EXPECT_EQ(queueState(u"001-0004"_s), u"1"_s);
    EXPECT_EQ(value(u"SELECT F_ISSTOP FROM T_LEAVE WHERE F_WORKERID = '001-0004'"_s), u"0"_s);

    const int id = value(u"SELECT F_AUTOID FROM T_LEAVE WHERE F_WORKERID = '001-0002'"_s).toInt();
    // The end-leave mode is set before the leave is loaded, because loading prepares the window
    // for the mode it is in.
    auto openEnd = [&] {
        auto f = std::make_unique<TWorkerLeaveEdiTForm>();
        f->SetIsEndLeave(true);
        f->SetAutoID(id);
        return f;
    };
    // Both windows load the leave while it is still open, so the second one goes on holding the
    // old state after the first has saved.
    auto first = openEnd();
    auto second = openEnd();
    EXPECT_EQ(first->windowTitle(), u"销假"_s);
    EXPECT_FALSE(first->edtWorkerID->isEnabled());
    EXPECT_TRUE(first->dbdteEndLeaveTime->isVisibleTo(first.get()));
    // The proposed time is 12 March 22:00, one second after the stored end of the leave.
    EXPECT_EQ(first->dbdteEndLeaveTime->dateTime(), kNow.addSecs(-3600 + 60 * 3600))
        << "2.5 days from the start in whole hours";
    // Ending after 30 hours leaves one day and a remainder of 6 hours, which counts 1.5. TimeExit
    // is called by hand, as no focus moves.
    first->dbdteEndLeaveTime->setDateTime(kNow.addSecs(-3600 + 30 * 3600));
    first->TimeExit(2);
    EXPECT_EQ(first->dbeDay->text(), u"1.5"_s);
    ASSERT_TRUE(first->SaveClick());
    EXPECT_EQ(queueState(u"001-0002"_s), u"1"_s);
    // Loading the leave again shows that 1.5 was stored, not merely displayed.
    first->SetAutoID(id);
    EXPECT_EQ(first->Logic().Leave().FieldByName(u"F_DAYCOUNT")->AsFloat(), 1.5);
    // The worker is moved to state 2 so that a wrong second reset to 1 would show; had he stayed
    // at 1, it would go unnoticed.
    store().exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 2 WHERE F_WORKERID = '001-0002'"_s);
    EXPECT_FALSE(second->SaveClick());
    EXPECT_EQ(boxes.lastText(), u"该请假单已销假！"_s);
    EXPECT_EQ(queueState(u"001-0002"_s), u"2"_s);

    first->show();
    first->resize(1366, 768);
    saveScreenshot(*first, u"WorkerLeaveEdiTForm"_s);
}

// Five workers, one of whom is on leave in the span: four leaves and four custom shifts of
// the last day (the late shift until 02:00), and only the refused worker stays listed.
TEST_F(LeaveAttendanceWindowsTest, BatchLeaveCountsWhatTheServerStored)
{
    // Lies within the batch span set below, 10 March 14:00 to 12 March 13:59:59, so the server
    // refuses this one worker.
    leave(7, u"001-0003"_s, QDateTime(QDate(2024, 3, 11), QTime(9, 0)),
          QDateTime(QDate(2024, 3, 11), QTime(18, 0)));
    // The roster has one row per worker and month, dated the 1st, with a column per day. F_12
    // holds the shift of 12 March, the day on which the batch ends. The padding makes 001-0001 out
    // of n = 1.
    for (int n = 1; n <= 5; ++n)
        store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_SHOPID, F_WORKID, F_MONTH, F_12) "
                     u"VALUES (?, '001', ?, ?, '001S02')"_s,
                     {u"BL%1"_s.arg(n), u"001-%1"_s.arg(n, 4, 10, QChar(u'0')),
                      QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    TWorkerMultiLeaveForm f;
    // Seven entries for five workers: the repeated 1005 and the unknown 9999 raise one box each
    // and add no row.
    for (const QString& n :
         {u"1001"_s, u"1002"_s, u"1003"_s, u"1004"_s, u"1005"_s, u"1005"_s, u"9999"_s}) {
        f.edtWorkerID->setText(n);
        f.AddWorkerClick();
    }
    EXPECT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[1].text, u"无效的工号[9999]"_s);
    EXPECT_TRUE(boxes.shown()[0].text.startsWith(u"员工[1005 "_s));
    EXPECT_EQ(f.Workers().RecordCount(), 5);
    // Days that are no number must not upset the window while the start changes. Once 2 is typed,
    // the end follows without an exit handler being called.
    f.edtDays->setText(u"x"_s);
    f.dtStart->setDateTime(QDateTime(QDate(2024, 3, 10), QTime(14, 0)));
    f.edtDays->setText(u"2"_s);
    EXPECT_EQ(f.dtEnd->dateTime(), QDateTime(QDate(2024, 3, 12), QTime(13, 59, 59)));
    // Without a reason nothing is processed, and the five workers stay listed for the second
    // attempt.
    f.ProcessClick();
    EXPECT_EQ(boxes.lastText(), u"原因未填写, 不允许操作!"_s);
    f.memoReason->setPlainText(u"培训"_s);
    f.show();
    f.resize(1366, 768);
    saveScreenshot(f, u"WorkerMultiLeaveForm"_s);
    f.ProcessClick();
    // The two summaries are found by counting from the end, since earlier boxes are kept; the
    // assertion guards the index n - 2.
    const int n = int(boxes.shown().size());
    ASSERT_GE(n, 2);
    EXPECT_EQ(boxes.shown()[n - 2].text,
              u"处理请假成功 成功:4个 失败:1个\r\n可能部分员工在该时段内已请过假"_s);
    EXPECT_EQ(boxes.shown()[n - 1].text,
              u"处理自定义班次 成功:4个\r\n已请假或者请假日期结束当天未排班的员工未处理"_s);
    // Four new leaves and the seeded one make five.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_LEAVE"_s), u"5"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE WHERE F_SCHEDULEID = '001S02'"_s),
              u"4"_s);
    // The refused worker has a roster shift on the 12th too, but gets no custom shift, because his
    // leave was not stored.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_CUSTOMDISPOSE WHERE F_WORKERID = '001-0003'"_s),
              u"0"_s);
    ASSERT_EQ(f.Workers().RecordCount(), 1);
    f.Workers().First();
    EXPECT_EQ(f.Workers().FieldByName(u"F_ID")->AsString(), u"1003"_s);
    EXPECT_EQ(queueState(u"001-0001"_s), u"1"_s) << "batch leave leaves the queue alone";
}

// The list of the business day and the reminder of leave ending within RizivWorkerLeave
// days; ending an ended leave is refused, deleting a begun open leave puts its worker back.
TEST_F(LeaveAttendanceWindowsTest, TheLeaveListRemindsEndsAndDeletes)
{
    // With 3 days of notice, leave 1 ending in 2 days is due and leave 2 ending in 5 is not; leave
    // 3 has already been ended.
    gShopWorkerQueueParameter.RizivWorkerLeave = 3;
    leave(1, u"001-0001"_s, kNow.addDays(-1), kNow.addDays(2));
    leave(2, u"001-0002"_s, kNow.addDays(-1), kNow.addDays(5));
    leave(3, u"001-0003"_s, kNow.addDays(-2), kNow.addDays(-1), true);
    store().exec(u"UPDATE T_LEAVE SET F_ISLEAVE = 0 WHERE F_AUTOID = 2"_s);
    // The seeding helper leaves the queue as it is, so the away state that deleting should undo is
    // set here.
    store().exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 4 WHERE F_WORKERID = '001-0001'"_s);

    // A closing time earlier than the opening time belongs to the next day. At 01:00 the shop day
    // of 9 May is still running until 02:00; at 03:00 it is over, and the span is that of 10 May.
    EXPECT_EQ(TWorkerLeaveForm::BusinessSpan(u"10:00:00"_s, u"02:00:00"_s,
                                             QDateTime(QDate(2024, 5, 10), QTime(1, 0))),
              std::pair(QDateTime(QDate(2024, 5, 9), QTime(10, 0)),
                        QDateTime(QDate(2024, 5, 10), QTime(2, 0))));
    EXPECT_EQ(TWorkerLeaveForm::BusinessSpan(u"10:00:00"_s, u"02:00:00"_s,
                                             QDateTime(QDate(2024, 5, 10), QTime(3, 0))),
              std::pair(QDateTime(QDate(2024, 5, 10), QTime(10, 0)),
                        QDateTime(QDate(2024, 5, 11), QTime(2, 0))));

    TWorkerLeaveForm f;
    f.chkStart->setChecked(false);
    f.chkEnd->setChecked(false);
    f.LoadDataSource();
    EXPECT_EQ(f.List().Rows().RecordCount(), 3);
    // This box filters as soon as it is ticked, while the reminder box below is followed by a
    // reload.
    f.chkIsLeave->setChecked(true);
    EXPECT_EQ(f.List().Rows().RecordCount(), 2) << "the leave not counted is hidden";
    f.chkIsLeave->setChecked(false);
    f.chkAwoke->setChecked(true);
    f.LoadDataSource();
    ASSERT_EQ(f.List().Rows().RecordCount(), 1);
    f.List().Rows().First();
    EXPECT_EQ(f.List().Rows().FieldByName(u"F_AUTOID")->AsInteger(), 1);

    // An empty text means the leave may be ended; otherwise the text is the reason shown to the
    // user.
    EXPECT_EQ(TWorkerLeaveList::CanEnd(3), u"该请假单已销假！"_s);
    EXPECT_EQ(TWorkerLeaveList::CanEnd(1), QString());
    QList<TLeaveOpening> opened;
    // The hook collects the requests to open an editor, so the test can check which leave was
    // asked for, and in which mode, without opening a window.
    f.OpenEditor = [&](const TLeaveOpening& o) { opened << o; };
    f.chkAwoke->setChecked(false);
    f.LoadDataSource();
    // Row 2 holds leave 3, already ended: the click shows the refusal and requests no editor.
    f.grid->view()->selectRow(2);
    f.EndLeaveClick();
    EXPECT_EQ(boxes.lastText(), u"该请假单已销假！"_s);
    EXPECT_TRUE(opened.isEmpty());
    f.grid->view()->selectRow(0);
    f.EndLeaveClick();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].IsEndLeave);
    EXPECT_EQ(opened[0].AutoID, 1);

    // The confirmation is queued before the click. Row 0 is selected again so that the delete hits
    // leave 1, which has begun and is still open.
    boxes.answerNext(IDYES);
    f.grid->view()->selectRow(0);
    f.DeleteClick();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_AUTOID = 1"_s), u"0"_s);
    EXPECT_EQ(queueState(u"001-0001"_s), u"1"_s);
    EXPECT_EQ(f.List().Rows().RecordCount(), 2);

    f.show();
    saveScreenshot(f, u"WorkerLeaveForm"_s);

    // "打印(&P)" prints the listed leaves through "Report/WorkerLeave.fr3".
    QString pages;
    // Template and hook must be in place before printing, as the pages are prepared from the
    // copied file.
    shipTemplate(u"WorkerLeave.fr3"_s, pages);
    f.PrintClick();
    EXPECT_TRUE(pages.contains(u"员工请假表"_s)) << pages.left(400).toStdString();
    f.List().Rows().First();
    EXPECT_TRUE(pages.contains(f.List().Rows().FieldByName(u"F_WORKERID")->AsString().trimmed()));
    // The printed total matches the two leaves left after the delete.
    EXPECT_TRUE(pages.contains(u"合计: 2"_s)) << pages.toStdString();
    EXPECT_TRUE(pages.contains(u"第 1 页"_s));
}

// The demo month's reports open on March 2024: the matrix with a late day and a leave, the
// summary loaded in the background.
TEST_F(LeaveAttendanceWindowsTest, TheMonthsReportsOpen)
{
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
    gShopWorkerQueueParameter.WorkerQueueStartTime = u"08:00:00"_s;
    gShopWorkerQueueParameter.WorkerQueueEndTime = u"02:00:00"_s;
    // Shifts on 4, 5 and 6 March for one worker; the others have none, so the matrix below has a
    // single row.
    store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_SHOPID, F_WORKID, F_MONTH, F_4, F_5, F_6) "
                 u"VALUES ('R1', '001', '001-0001', ?, '001S01', '001S01', '001S01')"_s,
                 {QDateTime(QDate(2024, 3, 1), QTime(0, 0))});
    int n = 0;
    // AT1 is an arrival at 9:20 for 9:00, AT2 a departure on time at 18:00, AT3 a departure at
    // 17:00 for 18:00. The last tuple value is F_ISONDUTY.
    for (const auto& [state, at, onTime, duty] :
         {std::tuple{u"迟到"_s, QDateTime(QDate(2024, 3, 4), QTime(9, 20)),
                     QDateTime(QDate(2024, 3, 4), QTime(9, 0)), 1},
          std::tuple{u"正常"_s, QDateTime(QDate(2024, 3, 4), QTime(18, 0)),
                     QDateTime(QDate(2024, 3, 4), QTime(18, 0)), 0},
          std::tuple{u"早退"_s, QDateTime(QDate(2024, 3, 5), QTime(17, 0)),
                     QDateTime(QDate(2024, 3, 5), QTime(18, 0)), 0}})
        store().exec(u"INSERT INTO T_ATTENDANCE (F_ID, F_STATE, F_SCHEDULEID, F_WORKERID, "
                     u"F_DATETIME, F_ONTIME, F_SHOPID, F_ISONDUTY) "
                     u"VALUES (?, ?, '001S01', '001-0001', ?, ?, '001', ?)"_s,
                     {u"AT%1"_s.arg(++n), state, at, onTime, duty});
    // Covers noon of the 6th to just before noon of the 7th, so the rostered day without punches
    // shows as leave.
    leave(9, u"001-0001"_s, QDateTime(QDate(2024, 3, 6), QTime(12, 0)),
          QDateTime(QDate(2024, 3, 7), QTime(11, 59, 59)));

    TAttendanceCompositeForm composite;
    composite.deMonth->setDate(QDate(2024, 3, 1));
    composite.RefreshClick();
    ASSERT_EQ(composite.Rows().size(), 1) << "only workers with a shift this month";
    const TAttendance::MatrixRow& r = composite.Rows()[0];
    // Days counts from 0, so index 3 is the 4th, 4 the 5th and 5 the 6th.
    EXPECT_EQ(r.Days[3].Fill, TAttendance::Tone::Late);
    EXPECT_EQ(r.Days[4].Fill, TAttendance::Tone::Early);
    EXPECT_EQ(r.Days[5].Fill, TAttendance::Tone::Leave);
    EXPECT_EQ(composite.grid->columnCount(), 33);
    EXPECT_EQ(composite.grid->item(2, 4)->background().color(), QColor(232, 171, 203));
    composite.show();
    saveScreenshot(composite, u"AttendanceCompositeForm"_s);

    TAttendanceSumForm sum;
    sum.show();
    // The enabled refresh button is the sign that the background load has ended. Waiting keeps the
    // event loop running, and the assertion stops the test after 10 seconds instead of reading
    // unfinished rows.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sum.btnRefresh->isEnabled(); }, 10000));
    TClientDataSet& rows = sum.Result();
    // The summary identifies the worker by his number 1001, whereas the tables use the archive
    // number 001-0001.
    ASSERT_TRUE(rows.Locate(u"F_WORKERID"_s, OleVariant(u"1001"_s)));
    EXPECT_EQ(rows.FieldByName(u"F_WorkTimes")->AsInteger(), 3);
    EXPECT_EQ(rows.FieldByName(u"F_LaterTimes")->AsInteger(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_EarlyTimes")->AsInteger(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_NotAttendanceDays")->AsInteger(), 4);
    saveScreenshot(sum, u"AttendanceSumForm"_s);
    // "打印(&P)" prints the rows through "Report/AttendanceSum.fr3", the span in its title.
    QString pages;
    shipTemplate(u"AttendanceSum.fr3"_s, pages);
    sum.PrintClick();
    EXPECT_TRUE(pages.contains(u"考勤统计报表"_s)) << pages.left(400).toStdString();
    // The start date is read from the window, so the check follows the span in use.
    EXPECT_TRUE(pages.contains(sum.dtpStart->date().toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s));
    EXPECT_TRUE(pages.contains(u"1001"_s));
    // Closed while it loads: the loads are cancelled and nothing reaches the closed window.
    sum.LoadDataSource();
    sum.close();
    EXPECT_FALSE(sum.isVisible());
    rows.EmptyDataSet();
    QTest::qWait(300);
    EXPECT_TRUE(rows.IsEmpty());

    // One worker's history: the late punch is 20 minutes after its due time.
    TAttendanceAmplyForm history;
    history.Start(QDateTime(QDate(2024, 3, 1), QTime(8, 0)),
                  QDateTime(QDate(2024, 3, 31), QTime(23, 0)), u"1001"_s);
    ASSERT_TRUE(history.Punches().Locate(u"F_ID"_s, OleVariant(u"AT1"_s)));
    // 9:20 against 9:00 gives 20. The early departure AT3 gives 60 for 17:00 against 18:00, so
    // both directions count as positive minutes.
    EXPECT_EQ(history.Punches().FieldByName(u"F_Minute")->AsInteger(), 20);
    ASSERT_TRUE(history.Punches().Locate(u"F_ID"_s, OleVariant(u"AT3"_s)));
    EXPECT_EQ(history.Punches().FieldByName(u"F_Minute")->AsInteger(), 60);
    EXPECT_EQ(history.Leaves().RecordCount(), 1);
    history.show();
    saveScreenshot(history, u"AttendanceAmplyForm"_s);
    // An unknown number makes the exit handler return false after telling the user.
    history.edtWorkerID->setText(u"9999"_s);
    EXPECT_FALSE(history.WorkerExit());
    EXPECT_EQ(boxes.lastText(), u"该工号不存在!"_s);
}

// The month sheet asks for the month and a day more, keeps each headship once, and a double
// click on a day asks for that day's queue window.
TEST_F(LeaveAttendanceWindowsTest, TheMonthSheetAndTheDeviceLog)
{
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
    gShopWorkerQueueParameter.WorkerQueueStartTime = u"10:00:00"_s;
    gShopWorkerQueueParameter.WorkerQueueEndTime = u"02:00:00"_s;
    TAttendanceLookForm look;
    look.deMonth->setDate(QDate(2024, 2, 1));
    look.RefreshClick();
    // The second refresh fills the headship list from the same workers, so an unchanged count
    // shows that nothing was added twice.
    const int heads = look.lstHeadShip->count();
    look.RefreshClick();
    EXPECT_EQ(look.lstHeadShip->count(), heads);
    EXPECT_EQ(look.StartDate(), QDateTime(QDate(2024, 2, 1), QTime(0, 0)));
    // February 2024 has 29 days, and the extra day makes 1 March the end. It takes in the hours up
    // to 02:00 that still belong to the queue window of the 29th.
    EXPECT_EQ(look.EndDate(), QDateTime(QDate(2024, 3, 1), QTime(23, 59, 59, 999)));
    // Column 5 stands for the 3rd, so the 1st is in column 3. The window closes at 02:00 on the
    // following date.
    EXPECT_EQ(look.SpanOfColumn(5), std::pair(QDateTime(QDate(2024, 2, 3), QTime(10, 0)),
                                              QDateTime(QDate(2024, 2, 4), QTime(2, 0))));
    look.show();
    saveScreenshot(look, u"AttendanceLookForm"_s);

    // At 01:00 on 10 May the shop day is still that of the 9th. The log therefore opens one month
    // earlier, on 9 April at 10:00, and ends when the current shop day closes.
    EXPECT_EQ(TATTLogForm::OpeningSpan(u"10:00:00"_s, u"02:00:00"_s,
                                       QDateTime(QDate(2024, 5, 10), QTime(1, 0))),
              std::pair(QDateTime(QDate(2024, 4, 9), QTime(10, 0)),
                        QDateTime(QDate(2024, 5, 10), QTime(2, 0))));
    // Punches of two shops: none checked asks for the user's shops, a checked shop for
    // itself; a state that is neither success nor failure shows nothing; the layout is kept.
    for (const auto& [id, shop, state] :
         {std::tuple{u"X1"_s, u"001"_s, u"1"_s}, std::tuple{u"X2"_s, u"002"_s, u"2"_s}})
        store().exec(u"INSERT INTO T_ATTENDANCEEX (F_ID, F_NO, F_ATTID, F_WORKERID, F_NAME, "
                     u"F_DATETIME, F_STATE, F_SHOPID) VALUES (?, '1', 'A1', '1001', '甲', ?, ?, "
                     u"?)"_s,
                     {id, kNow.addDays(-1), state, shop});
    // The list is written as quoted values separated by commas, and has to be set before the log
    // window is created.
    gShopList = u"'001','002'"_s;
    // Joins shop (column 6) and state text (column 7) of each visible row, so one comparison
    // covers rows, order and texts.
    auto shopsShown = [](TATTLogForm& aLog) {
        QStringList out;
        for (int r = 0; r < aLog.grid->model()->rowCount(); ++r)
            out << aLog.grid->model()->index(r, 6).data().toString() + u':' +
                       aLog.grid->model()->index(r, 7).data().toString();
        return out;
    };
    {
        TATTLogForm log;
        EXPECT_TRUE(log.Rows().Active());
        EXPECT_TRUE(log.cxccbShop->isEnabled());
        // The shops are replaced by two known entries, which makes index 1 below stand for shop
        // 002.
        log.cxccbShop->ClearItems();
        log.cxccbShop->AddItem(u"001"_s, u"001"_s);
        log.cxccbShop->AddItem(u"002"_s, u"002"_s);
        log.LoadData();
        EXPECT_EQ(shopsShown(log), (QStringList{u"001:成功"_s, u"002:"_s}));
        log.cxccbShop->SetChecked(1, true);
        log.LoadData();
        EXPECT_EQ(shopsShown(log), QStringList{u"002:"_s});
        log.show();
        saveScreenshot(log, u"ATTLogForm"_s);
        log.close();
    }
    // Looked for after the block, when the log has been closed and destroyed; the layout file lies
    // under the program folder the fixture set.
    EXPECT_TRUE(QFileInfo::exists(dir.path() + u"/GridIni/ExLogForm.ini"_s));
    gShopList.clear();
    // With the shop list empty and this one right at '0', a new log window must lock its shop
    // choice. Both are changed before the window is made.
    gPopedomValue[22] = u'0';
    TATTLogForm narrow;
    EXPECT_FALSE(narrow.cxccbShop->isEnabled());
}
