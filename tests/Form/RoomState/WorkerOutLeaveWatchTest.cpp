/*
 * Tests how technicians are sent out of the shop and taken back, alone or by shift, and how a
 * leave is ended. The first tests use in-memory datasets: a shift's window decides whether the
 * move is allowed and whether it needs a question, and attendance rows record it. The later ones
 * run the same commands against a test server with a fixed clock, and read T_ATTENDANCE and
 * T_WORKERQUEUE to see that the row and the queue state agree. Time and queued message box answers
 * must be set before each command, since a command reads both while it runs.
 */
#include "RoomState/WorkerOutLeaveWatch.h"
#include "RoomState/QueueCommands.h"
#include "RoomState/RoomStateBoardLogic.h"
#include "WorkersGateway.h"

#include "TestServer.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "FormRegistry.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/SharedDataModules.h"
#include "proxies/ScheduleRuleClient.h"

#include <QDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A fixed day keeps the expected date-times independent of the day the tests run; windows past
// midnight end on the day after it.
const QDate kOlwDay(2026, 3, 2);

// A moment on the test day: olwAt(15, 30) is half past three in the afternoon.
QDateTime olwAt(int aHour, int aMinute = 0)
{
    return QDateTime(kOlwDay, QTime(aHour, aMinute));
}

// The shift list with one shift of each kind the check meets.
void olwSchedules(TClientDataSet& ds)
{
    ds.AddFieldDef(u"F_ID"_s, ftString, 10);
    ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
    ds.AddFieldDef(u"F_OUTTIME"_s, ftTime);
    ds.AddFieldDef(u"F_OUTTIMEOFF"_s, ftTime);
    ds.CreateDataSet();
    auto time = [](int h, int m) {
        // 1899-12-30 is day zero of TDateTime, so the value holds a bare time of day: 13:00
        // becomes 13/24 with no date part.
        return OleVariant(TDateTime::fromDateTime(QDate(1899, 12, 30), QTime(h, m)));
    };
    ds.AppendRecord({OleVariant(u"S1"_s), OleVariant(u"早班"_s), time(13, 0), time(15, 0)});
    // Null times mean that the shift has no window. This is also the last record appended, so the
    // list is left standing on record 2, which a test relies on to see that a lookup restores the
    // position.
    ds.AppendRecord({OleVariant(u"S2"_s), OleVariant(u"夜班"_s), OleVariant(), OleVariant()});
}

// The board around the operations: counts what they ask of it.
class OlwFakeBoard : public QueueCommands::IQueueBoard
{
public:
    QString CurShopId() const override { return u"001"_s; }
    QString StationShopId() const override { return u"001"_s; }
    void PauseRefresh(bool) override {}
    void NotifyRooms() override { ++notices; }
    void Highlight(const QString&, const QString&) override {}
    // Counted because ending a leave has to refresh the board.
    void Reload() override { ++reloads; }
    void Announce(const QString&, const QString&) override {}
    void OpenWorkerLeave(const QString&) override {}
    void EndWorkerLeave(const QString&) override {}
    void WorkerOutOrBack(const QString&, const QString&, bool) override {}
    bool CheckAutoPriorQueue(const QString&, const QString&) override { return true; }
    int notices = 0;
    int reloads = 0;
};

// The queue copy: technicians of the demo shop with their shifts.
void olwQueue(TClientDataSet& ds, const QList<std::tuple<QString, QString, QString>>& rows)
{
    // The dataset may already hold a queue: the server fixture fills one and some tests replace
    // it. Closing it and dropping fields and definitions lets the same columns be defined again.
    ds.Close();
    ds.ClearFields();
    ds.FieldDefs().clear();
    for (const char16_t* f : {u"F_WORKERID", u"F_ShowWORKERID", u"F_SCHEDULEID", u"F_HEADSHIPID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    ds.AddFieldDef(u"F_ISTHEWATCH"_s, ftInteger);
    ds.CreateDataSet();
    // Every row gets the same headship and no watch; only archive id, shown number and shift
    // differ between tests.
    for (const auto& [archive, number, shift] : rows)
        ds.AppendRecord({OleVariant(archive), OleVariant(number), OleVariant(shift),
                         OleVariant(u"01"_s), OleVariant(0)});
}

} // namespace

TEST(WorkerOutLeaveWatchTest, TheOutWindowOfAShift)
{
    TClientDataSet shifts;
    olwSchedules(shifts);
    struct Case
    {
        const char* what;
        const char16_t* shift;
        bool goingOut;
        QTime now;
        bool allowed;
        const char16_t* message;
        // A late return is both allowed and asked about, so Allowed alone is not enough: the
        // caller has to put the question before it writes anything.
        bool asks;
    };
    // The two directions treat the edges differently. Going out includes the start and excludes
    // the end: 13:00 passes, 15:00 is refused. Coming back is the reverse: 13:00 is refused, 15:00
    // is still on time, and 15:30 is let through with a question.
    const Case cases[] = {
        {"out within the window", u"S1", true, QTime(14, 0), true, u"", false},
        {"out at its start", u"S1", true, QTime(13, 0), true, u"", false},
        {"out before it", u"S1", true, QTime(12, 59), false, u"【班次:早班】没到外出时间！", false},
        {"out at its end", u"S1", true, QTime(15, 0), false, u"【班次:早班】没到外出时间！", false},
        {"back at its start", u"S1", false, QTime(13, 0), false,
         u"【班次:早班】当前时间不能外出回来！", false},
        {"back within it", u"S1", false, QTime(14, 30), true, u"", false},
        {"back at its end", u"S1", false, QTime(15, 0), true, u"", false},
        {"back late", u"S1", false, QTime(15, 30), true, u"", true},
        {"a shift without a window", u"S2", true, QTime(14, 0), false, u"【班次:夜班】不允许外出！",
         false},
        {"an unknown shift", u"S9", true, QTime(14, 0), false, u"班次不存在！", false},
    };
    for (const Case& c : cases) {
        const WorkerOutLeaveWatch::TOutWindowCheck r = WorkerOutLeaveWatch::CheckOutWindow(
            &shifts, QString::fromUtf16(c.shift), c.goingOut, c.now);
        EXPECT_EQ(r.Allowed, c.allowed) << c.what;
        EXPECT_EQ(r.Message, QString::fromUtf16(c.message)) << c.what;
        EXPECT_EQ(!r.Question.isEmpty(), c.asks) << c.what;
    }
    EXPECT_EQ(WorkerOutLeaveWatch::CheckOutWindow(&shifts, u"S1"_s, false, QTime(15, 30)).Question,
              u"超过【班次:早班】外出回来时间!\r是否继续操作？"_s);
    // The list stood on S2 after it was filled. The lookups of S1, S2 and the unknown S9 moved
    // through it, and each has to put the cursor back for other users of the list.
    EXPECT_EQ(shifts.RecNo(), 2) << "the shared list keeps its position";
}

// A window from 23:00 to 01:00 runs past midnight: inside it on both sides, and a return
// within it is on time on the next day.
TEST(WorkerOutLeaveWatchTest, AnOutWindowOverMidnight)
{
    TClientDataSet shifts;
    shifts.AddFieldDef(u"F_ID"_s, ftString, 10);
    shifts.AddFieldDef(u"F_NAME"_s, ftString, 20);
    // The times are text here and time fields in the test above, so the check has to read both
    // forms.
    shifts.AddFieldDef(u"F_OUTTIME"_s, ftString, 10);
    shifts.AddFieldDef(u"F_OUTTIMEOFF"_s, ftString, 10);
    shifts.CreateDataSet();
    shifts.AppendRecord({u"S3", u"夜班", u"23:00", u"01:00"});
    struct Case
    {
        const char* what;
        bool goingOut;
        QTime now;
        bool allowed;
        bool asks;
    };
    // With the start later than the end, a plain "start <= now < end" would refuse everything.
    // 23:30 and 0:30 are inside, 1:00 is the excluded end, and 15:00 lies in the gap between end
    // and start.
    const Case cases[] = {
        {"out before midnight", true, QTime(23, 30), true, false},
        {"out after midnight", true, QTime(0, 30), true, false},
        {"out after its end", true, QTime(1, 0), false, false},
        {"out in the afternoon", true, QTime(15, 0), false, false},
        {"back before midnight", false, QTime(23, 40), true, false},
        {"back after midnight", false, QTime(0, 50), true, false},
        {"back late", false, QTime(2, 0), true, true},
    };
    for (const Case& c : cases) {
        const auto r = WorkerOutLeaveWatch::CheckOutWindow(&shifts, u"S3"_s, c.goingOut, c.now);
        EXPECT_EQ(r.Allowed, c.allowed) << c.what;
        EXPECT_EQ(!r.Question.isEmpty(), c.asks) << c.what;
    }
    using WorkerOutLeaveWatch::ExpectedReturn;
    const QTime from(23, 0), to(1, 0);
    const QDateTime nextDay(kOlwDay.addDays(1), to);
    // The end belongs to the window around the given moment. 23:30 is before midnight, so 01:00
    // falls on the next day; 0:40 is past it, so 01:00 is on that same day.
    EXPECT_EQ(ExpectedReturn(from, to, olwAt(23, 30)), nextDay);
    EXPECT_EQ(ExpectedReturn(from, to, QDateTime(kOlwDay.addDays(1), QTime(0, 40))), nextDay);
    // An hour late still gives the 01:00 just missed, not that of the following night; otherwise a
    // late return would be recorded as on time.
    EXPECT_EQ(ExpectedReturn(from, to, QDateTime(kOlwDay.addDays(1), QTime(2, 0))), nextDay);
    // A window after midnight ends on the day it starts.
    EXPECT_EQ(ExpectedReturn(QTime(0, 30), QTime(1, 30), QDateTime(kOlwDay, QTime(1, 0))),
              QDateTime(kOlwDay, QTime(1, 30)));

    // Coming back within the window is on time; after it, late.
    TClientDataSet rows;
    WorkerOutLeaveWatch::CreateAttendance(rows);
    const QDateTime back(kOlwDay.addDays(1), QTime(0, 40));
    // The state comes from comparing the moment with the expected return: 0:40 is before 01:00 and
    // on time, 2:00 is after it and late.
    WorkerOutLeaveWatch::AppendOutRow(rows, u"1"_s, u"S3"_s, u"A1"_s, back,
                                      ExpectedReturn(from, to, back), false, u"admin"_s, {});
    const QDateTime late(kOlwDay.addDays(1), QTime(2, 0));
    WorkerOutLeaveWatch::AppendOutRow(rows, u"2"_s, u"S3"_s, u"A1"_s, late,
                                      ExpectedReturn(from, to, late), false, u"admin"_s, {});
    rows.First();
    EXPECT_EQ(rows.FieldByName(u"F_STATE")->AsString(), u"正常"_s);
    rows.Next();
    EXPECT_EQ(rows.FieldByName(u"F_STATE")->AsString(), u"迟到"_s);
}

// Going out takes the technicians who are in, coming back those who are out, each once.
TEST(WorkerOutLeaveWatchTest, TheTechniciansOfAShiftByTheirOutRows)
{
    TClientDataSet queue, out;
    // A1 stands in the queue twice, which must not make it go out twice.
    olwQueue(queue, {{u"A1"_s, u"1"_s, u"S1"_s},
                     {u"A1"_s, u"1"_s, u"S1"_s},
                     {u"A2"_s, u"2"_s, u"S1"_s},
                     {u"A3"_s, u"3"_s, u"S1"_s},
                     {u"A4"_s, u"4"_s, u"S2"_s}});
    WorkerOutLeaveWatch::CreateAttendance(out);
    // Every row here is written as a going out, and still A3 with two rows counts as in. It is the
    // number of rows that tells: none or two means in, one means out.
    for (const char16_t* w : {u"A2", u"A3", u"A3"})
        WorkerOutLeaveWatch::AppendOutRow(out, u"x"_s, u"S1"_s, QString::fromUtf16(w), olwAt(14),
                                          olwAt(15), true, u"admin"_s, u"001"_s);
    EXPECT_EQ(WorkerOutLeaveWatch::ScheduleCandidates(queue, out, u"S1"_s, true),
              (QStringList{u"A1"_s, u"A3"_s}));
    // A1 without rows and A3 with two are in, which leaves A2 for coming back. The two lists never
    // share a technician here.
    EXPECT_EQ(WorkerOutLeaveWatch::ScheduleCandidates(queue, out, u"S1"_s, false),
              (QStringList{u"A2"_s}));
    EXPECT_TRUE(WorkerOutLeaveWatch::ScheduleCandidates(queue, out, u"S7"_s, true).isEmpty());
}

TEST(WorkerOutLeaveWatchTest, TheRowsTheBoardWrites)
{
    TClientDataSet rows;
    WorkerOutLeaveWatch::CreateAttendance(rows);
    // For a window within one day the expected return is its end on the day of the given moment,
    // here 15:00.
    const QDateTime due =
        WorkerOutLeaveWatch::ExpectedReturn(QTime(13, 0), QTime(15, 0), olwAt(14));
    EXPECT_EQ(due, olwAt(15));
    // The empty shop id is on purpose: it has to be stored as null, not as an empty text.
    WorkerOutLeaveWatch::AppendOutRow(rows, u"001-1"_s, u"S1"_s, u"A1"_s, olwAt(14), due, true,
                                      u"admin"_s, QString());
    WorkerOutLeaveWatch::AppendOutRow(rows, u"001-2"_s, u"S1"_s, u"A1"_s, olwAt(15, 30), due, false,
                                      u"admin"_s, u"001"_s);
    rows.First();
    EXPECT_EQ(rows.FieldByName(u"F_STATE")->AsString(), u"正常"_s);
    EXPECT_EQ(rows.FieldByName(u"F_REMARK")->AsString(), u"外出 操作员:admin"_s);
    // F_ISONDUTY holds the direction of an out row: 0 for leaving, 1 for being back. Later tests
    // select the return row by it.
    EXPECT_EQ(rows.FieldByName(u"F_ISONDUTY")->AsInteger(), 0);
    EXPECT_EQ(rows.FieldByName(u"F_ISOUT")->AsInteger(), 1) << "an out row, apart from clockings";
    EXPECT_TRUE(rows.FieldByName(u"F_SHOPID")->IsNull()) << "no shop shown";
    rows.Next();
    EXPECT_EQ(rows.FieldByName(u"F_STATE")->AsString(), u"迟到"_s);
    EXPECT_EQ(rows.FieldByName(u"F_REMARK")->AsString(), u"外出回来 操作员:admin"_s);
    EXPECT_EQ(rows.FieldByName(u"F_ISONDUTY")->AsInteger(), 1);
    // The row keeps the time the technician was due, 15:00, beside the actual 15:30 that made it
    // late.
    EXPECT_EQ(rows.FieldByName(u"F_ONTIME")->AsDateTime().toDateTime(), due);
}

// ---- on the server, over the demo shop (technicians 1001.. with the shifts 001S01 "早班",
// out window 13:00 to 15:00, and 001S02 "晚班")

class WorkerOutLeaveServerTest : public ::testing::Test
{
protected:
    // The pool and the shared modules have to stand before the shift list is loaded, as that load
    // calls the server and fills a shared dataset.
    void SetUp() override
    {
        server.installPool(4, 5000);
        modules = std::make_unique<TSharedDataModules>(dir.path());
        // These parameters are globals seen by other tests in the same process, so they are copied
        // before being changed and put back in TearDown.
        savedShop = gShopWorkerQueueParameter;
        savedSystem = gSystemParameter;
        gShopID = u"001"_s;
        gUserName = u"admin"_s;
        gPopedomValue = QString(400, u'6');
        gShopWorkerQueueParameter.IsUserWorkerQueueTime = false;
        // The business day runs from 08:00 past midnight to 02:00, so the afternoon moments used
        // in the tests all fall in one business day.
        gSystemParameter.BusinessStartTime = u"08:00:00"_s;
        gSystemParameter.BusinessEndTime = u"02:00:00"_s;
        CdsDSSM->cdsSchedule->SetData(TScheduleRuleClient().GetAll(u"001"_s));
        // Number 9999 is put in this local copy but is missing from the server's queue, which lets
        // a test get past the local lookup and fail on the state.
        olwQueue(logic.cdsVWorkerQueueTmp, {{u"001-0001"_s, u"1001"_s, u"001S01"_s},
                                            {u"001-0002"_s, u"1002"_s, u"001S01"_s},
                                            {u"001-0003"_s, u"1003"_s, u"001S01"_s},
                                            {u"001-0004"_s, u"1004"_s, u"001S02"_s},
                                            {u"001-9999"_s, u"9999"_s, u"001S01"_s}});
    }
    void TearDown() override
    {
        // Drops the fixed time; otherwise later tests would go on with this one's clock.
        Clock::setSource({});
        gShopWorkerQueueParameter = savedShop;
        gSystemParameter = savedSystem;
        gShopID.clear();
        gPopedomValue.clear();
        // Taken down in the reverse order of SetUp: the modules go while the pool they were built
        // on still exists.
        modules.reset();
        TestServer::removePool();
    }
    Store& store() { return server.server().store(); }
    // Another station's out row lands together with each row of this station that matches
    // aWhen, as when both record the same technician at the same moment.
    void otherStationWritesAlong(const QString& aWhen)
    {
        // A trigger puts the second row in at the very moment of the first, which two real calls
        // could not do reliably. The test on 'other' keeps the trigger's own row from matching
        // again. The condition is pasted into the SQL, so it must be an expression on NEW, and the
        // trigger must exist before the command runs.
        store().exec(u"CREATE TRIGGER other_station AFTER INSERT ON T_ATTENDANCE "
                     u"WHEN NEW.F_ID <> 'other' AND "_s +
                     aWhen +
                     u" BEGIN INSERT INTO T_ATTENDANCE (F_ID, F_STATE, F_SCHEDULEID, F_WORKERID, "
                     u"F_DATETIME, F_SHOPID, F_ISONDUTY, F_ISHANDCRAFT, F_ISOUT) VALUES ('other', "
                     u"'正常', NEW.F_SCHEDULEID, NEW.F_WORKERID, NEW.F_DATETIME, NEW.F_SHOPID, 0, "
                     u"1, 1); END"_s);
    }
    // First column of the first row. Without a row the result is an invalid QVariant, which
    // toInt() turns into 0, so a missing row and a stored 0 look alike.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Queue state by archive id, not by shown number. The tests meet 1 for a technician who is in
    // and 3 for one who is out; 0 would also mean that the queue has no such row.
    int queueState(const QString& aArchive)
    {
        return value(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {aArchive})
            .toInt();
    }
    int outFlag(const QString& aArchive)
    {
        return value(u"SELECT F_ISOUT FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {aArchive})
            .toInt();
    }

    // Members are built from top to bottom and destroyed in reverse. The server comes first so
    // that it outlives the rest, and logic, board and ops must precede watch, which is built from
    // them.
    TestServer server;
    QTemporaryDir dir;
    std::unique_ptr<TSharedDataModules> modules;
    TShopWorkerQueueParameter savedShop;
    TSystemParameter savedSystem;
    TRoomStateBoardLogic logic;
    OlwFakeBoard board;
    QueueCommands::TQueueOperations ops{logic, board};
    // No host callbacks are set: the commands tested here get the technician or shift as
    // arguments.
    TWorkerOutLeaveWatch watch{logic, board, ops, {}};
    RecordingMessageBox boxes;
};

TEST_F(WorkerOutLeaveServerTest, GoingOutOnceAndComingBackLate)
{
    // 14:00 lies in the 13:00 to 15:00 window of this shift, so the window check lets the
    // technician go without a question.
    Clock::setFixed(olwAt(14));
    EXPECT_TRUE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"操作成功！"_s);
    EXPECT_EQ(board.notices, 1);
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {u"001-0001"_s})
                  .toString(),
              u"正常"_s);
    EXPECT_EQ(value(u"SELECT F_ISOUT FROM T_ATTENDANCE"_s).toInt(), 1);
    EXPECT_EQ(queueState(u"001-0001"_s), 3) << "on a hang tag while out";
    EXPECT_EQ(outFlag(u"001-0001"_s), 1);

    // A second time the same day: refused, nothing written.
    Clock::setFixed(olwAt(14, 20));
    EXPECT_FALSE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"【员工:1001】已经外出！"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE"_s).toInt(), 1);

    // Back after the window: asked first; No changes nothing, Yes writes "迟到".
    Clock::setFixed(olwAt(15, 30));
    boxes.answerNext(IDNO);
    EXPECT_FALSE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, false));
    EXPECT_TRUE(boxes.lastText().startsWith(u"超过【班次:早班】"_s));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE"_s).toInt(), 1);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, false));
    // Two rows exist now, the going out and the return; F_ISONDUTY = 1 picks the return.
    EXPECT_EQ(value(u"SELECT F_STATE FROM T_ATTENDANCE WHERE F_ISONDUTY = 1"_s).toString(),
              u"迟到"_s);
    EXPECT_EQ(queueState(u"001-0001"_s), 1);
    EXPECT_EQ(outFlag(u"001-0001"_s), 0);
    // At 15:30 the late question is asked before it is checked whether the technician is out, so a
    // Yes is needed to reach the refusal.
    boxes.answerNext(IDYES);
    EXPECT_FALSE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, false));
    EXPECT_EQ(boxes.lastText(), u"【员工:1001】没有外出！"_s);
}

// The classic board answers in its own words: a plain mark and a blank; one technician's
// success keeps its wide mark.
TEST_F(WorkerOutLeaveServerTest, TheClassicBoardWordsItsGoingOutAnswers)
{
    // The wording is set on the operations object, and the watch commands built on it follow. It
    // has to be set before the first answer.
    ops.SetClassicWords(true);
    Clock::setFixed(olwAt(12, 59));
    EXPECT_FALSE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"【班次:早班】没到外出时间! "_s);
    Clock::setFixed(olwAt(14));
    EXPECT_TRUE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"操作成功！"_s);
    // Same minute, still within the window: this is the refusal for being out already, in the
    // classic wording.
    EXPECT_FALSE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"【员工:1001】已经外出! "_s);
    Clock::setFixed(olwAt(15, 30));
    boxes.answerNext(IDNO);
    EXPECT_FALSE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, false));
    EXPECT_TRUE(boxes.lastText().endsWith(u"是否继续操作? "_s)) << boxes.lastText().toStdString();
}

// Another station records the same going out at the same moment (its row lands together with
// ours): this station takes its row back and refuses, so the technician is out once.
TEST_F(WorkerOutLeaveServerTest, TheSecondOfTwoStationsSendingATechnicianOutIsRefused)
{
    // True for every row, so whatever this station inserts gets a rival row at once.
    otherStationWritesAlong(u"1 = 1"_s);
    Clock::setFixed(olwAt(14));
    EXPECT_FALSE(watch.WorkerOutOrBack(u"1001"_s, u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"【员工:1001】已经外出！"_s);
    EXPECT_EQ(board.notices, 0);
    // Two rows would count as in, as with A3 above, so the station's own row has to go. One row is
    // left, and its id shows that it is the other station's.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE"_s).toInt(), 1);
    EXPECT_EQ(value(u"SELECT F_ID FROM T_ATTENDANCE"_s).toString(), u"other"_s);
    // The row and the state travel together: the state is the going out the other station's
    // row records, once.
    EXPECT_EQ(queueState(u"001-0001"_s), 3);
}

// The same by shift: the technician another station sent out at the same moment is left out.
TEST_F(WorkerOutLeaveServerTest, AShiftGoingOutLeavesOutATechnicianAnotherStationSent)
{
    // Only 1003 gets a rival row; 1001 must go out undisturbed in the same call.
    otherStationWritesAlong(u"NEW.F_WORKERID = '001-0003'"_s);
    olwQueue(logic.cdsVWorkerQueueTmp, {{u"001-0001"_s, u"1001"_s, u"001S01"_s},
                                        {u"001-0003"_s, u"1003"_s, u"001S01"_s}});
    Clock::setFixed(olwAt(14));
    // The command succeeds although one technician was dropped: a collision affects that
    // technician, not the whole shift.
    EXPECT_TRUE(watch.WorkerOutOrBackBySchedule(u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"【班次:早班】操作成功！"_s);
    EXPECT_EQ(
        value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {u"001-0003"_s}).toInt(),
        1);
    EXPECT_EQ(value(u"SELECT F_ID FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {u"001-0003"_s})
                  .toString(),
              u"other"_s);
    EXPECT_EQ(queueState(u"001-0001"_s), 3);
    // His row is the other station's; the state, set with the rows in one call, is the going
    // out that row records.
    EXPECT_EQ(queueState(u"001-0003"_s), 3);
}

// The queue does not hold the technician: the cashier is told, the row stays.
TEST_F(WorkerOutLeaveServerTest, ARefusedStateIsToldAndTheRowStays)
{
    Clock::setFixed(olwAt(14));
    // The local copy knows the number and the window is open, so the attendance row is written
    // before the server refuses the queue state. The result is false, and the rooms are not
    // notified, yet the row is kept.
    EXPECT_FALSE(watch.WorkerOutOrBack(u"9999"_s, u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"员工不在本店排钟表中, 考勤已保存, 未更新钟态"_s);
    EXPECT_EQ(board.notices, 0);
    EXPECT_EQ(
        value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {u"001-9999"_s}).toInt(),
        1);
}

TEST_F(WorkerOutLeaveServerTest, AWholeShiftGoesOutAndComesBack)
{
    Clock::setFixed(olwAt(14));
    // Sends one technician out alone first, so that the shift command meets a mix of technicians
    // in and out.
    ASSERT_TRUE(watch.WorkerOutOrBack(u"1002"_s, u"001S01"_s, true));
    boxes.clear();
    // 1002 is out already; the others of the shift go.
    olwQueue(logic.cdsVWorkerQueueTmp, {{u"001-0001"_s, u"1001"_s, u"001S01"_s},
                                        {u"001-0002"_s, u"1002"_s, u"001S01"_s},
                                        {u"001-0003"_s, u"1003"_s, u"001S01"_s},
                                        {u"001-0004"_s, u"1004"_s, u"001S02"_s}});
    EXPECT_TRUE(watch.WorkerOutOrBackBySchedule(u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"【班次:早班】操作成功！"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID IN (?, ?)"_s,
                    {u"001-0001"_s, u"001-0003"_s})
                  .toInt(),
              2);
    // Still the one row from before. A second going-out row would make the count two, and the
    // technician would pass for in.
    EXPECT_EQ(
        value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {u"001-0002"_s}).toInt(),
        1);
    EXPECT_EQ(queueState(u"001-0003"_s), 3);
    EXPECT_EQ(queueState(u"001-0004"_s), 1) << "another shift";
    EXPECT_TRUE(value(u"SELECT F_ID FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {u"001-0003"_s})
                    .toString()
                    .startsWith(u"001-"_s))
        << "server ids in place of the temporary ones";
    // Nobody of the shift is left in: nothing to do.
    EXPECT_FALSE(watch.WorkerOutOrBackBySchedule(u"001S01"_s, true));
    EXPECT_EQ(boxes.lastText(), u"【班次:早班】的员工无操作信息！"_s);
    // Before 15:00, so the whole shift returns without a question and no row may be marked late.
    Clock::setFixed(olwAt(14, 45));
    EXPECT_TRUE(watch.WorkerOutOrBackBySchedule(u"001S01"_s, false));
    EXPECT_EQ(queueState(u"001-0002"_s), 1);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_STATE = ?"_s, {u"迟到"_s}).toInt(),
              0);
}

namespace {

} // namespace

TEST_F(WorkerOutLeaveServerTest, EndingALeaveNeedsExactlyOneOpenLeave)
{
    // Records which leave editors are asked for, so no dialog has to be handled.
    TRecordingWorkersGateway gateway;
    // A reference to the live list: its size grows with each editor asked for after this line.
    const QList<TLeaveOpening>& shown = gateway.Editors;
    watch.EndWorkerLeave(u"1001"_s);
    EXPECT_EQ(boxes.lastText(), u"【员工:1001】没有请假记录！"_s);
    // Adds an open leave for technician 1001, stored under the archive id; the commands get the
    // shown number and must find the archive id from it.
    auto leave = [this](int aId) {
        store().exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_ENDTIME, F_DAYCOUNT, "
                     "F_STATE, F_ISLEAVE) VALUES (?, ?, ?, ?, 1, ?, 1)"_s,
                     {aId, u"001-0001"_s, u"001"_s, QDateTime(kOlwDay, QTime(20, 0)), u"事假"_s});
    };
    leave(41);
    watch.EndWorkerLeave(u"1001"_s);
    // Asserted, not just expected, because the next lines index the first element.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].IsEndLeave);
    EXPECT_EQ(shown[0].AutoID, 41);
    // The board is reloaded once the editor is done; the refusal before it opened no editor and
    // reloaded nothing.
    EXPECT_EQ(board.reloads, 1);
    // Leave 41 is still open, since the recording gateway changes no data, so there are now two.
    // The command can't tell which one is meant: it opens no further editor and points to the
    // leave records.
    leave(42);
    watch.EndWorkerLeave(u"1001"_s);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(boxes.lastText(),
              u"【员工:1001】有多条未未销假的记录！\r 请打开请假记录管理进行销假操作。"_s);
}
