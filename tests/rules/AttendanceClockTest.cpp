#include "AttendanceClock.h"

#include "../appserver/DialectStore.h"

#include "DateTime.h"
#include "Exception.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QSqlQuery>

#include <functional>

using namespace Qt::StringLiterals;

// The attendance clock over the loopback server, on both databases: each case a shop's shifts
// and roster, then swipes with what each must answer and store.
namespace attendance_clock_test {

const QString kAcShop = u"930"_s;

QDateTime acOn(int aMonth, int aDay, int aHour, int aMinute = 0)
{
    return QDateTime(QDate(2024, aMonth, aDay), QTime(aHour, aMinute));
}

// One swipe and what it must give: saved or refused with a text that contains Message; a saved
// row's state, due time, kind, outing flag, shift and a text its remark starts with.
struct Swipe
{
    QString worker;
    QDateTime at;
    bool saved;
    QString message;
    QString state = {};
    QDateTime due = {};
    int onDuty = -1;
    int out = 0;
    QString shift = {};
    QString remark = {};
    int attType = 0;
};

class AttendanceClockTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
             u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, '考勤店', 1, 1, 1, 1, 1)"_s,
             {kAcShop});
        for (int i = 1; i <= 3; ++i)
            worker(u"A%1"_s.arg(i), u"93%1"_s.arg(i), i);
        settings.ShopID = kAcShop;
        settings.QueueStartTime = u"10:00:00"_s;
        settings.QueueEndTime = u"02:00:00"_s;
        settings.Rights = QString(400, u'6');
        settings.AttendanceMode = true;
    }
    void TearDown() override
    {
        Clock::setSource({});
        DialectPooledServerTest::TearDown();
    }

    Store& store() { return server->server().store(); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }

    void worker(const QString& archive, const QString& number, int index)
    {
        exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, F_STATE, "
             u"F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
             u"F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES, F_HEADSHIPTRAIT, F_CARDID) "
             u"VALUES (?, ?, ?, '女', '93', '正常', ?, ?, 0, ?, ?, ?, 1, 0, 0, 0, ?)"_s,
             {number, archive, QString(u"技师"_s + number), kAcShop, index, money(1), money(1),
              money(0), QString(u"C"_s + number)});
        exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
             u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
             u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, "
             u"F_ISTHEWATCH) VALUES (?, ?, '93', ?, ?, ?, 0, 3, 2, 0, 0, ?, 0, 0, 0)"_s,
             {QString(u"Q"_s + archive), archive, kAcShop, index, index, index});
    }
    // A shift; aDistance the minutes between its on- and off-duty clocks.
    void shift(const QString& id, const QString& name, QTime from, QTime to, int aDistance = 0,
               const QString& type = u"上下班"_s, QVariant outFrom = {}, QVariant outTo = {},
               int outDistance = 0, QVariant period = {})
    {
        exec(u"INSERT INTO T_SCHEDULE (F_ID, F_NAME, F_TIME, F_TYPE, F_TIMEOFF, F_SHOPID, "
             u"F_DISTANCEMINUTE, F_OUTTIME, F_OUTTIMEOFF, F_OUTDISTANCEMINUTE, "
             u"F_SCHEDULETIMEAUTOID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
             {id, name, from, type, to, kAcShop, aDistance, outFrom, outTo, outDistance, period});
    }
    // The worker's shift on the listed days of a month.
    void roster(const QString& archive, int aMonth, const QList<std::pair<int, QString>>& days)
    {
        const QString id = u"R%1%2"_s.arg(archive).arg(aMonth);
        exec(u"INSERT INTO T_DISPOSE (F_ID, F_WORKID, F_SHOPID, F_MONTH) VALUES (?, ?, ?, ?)"_s,
             {id, archive, kAcShop, stored(acOn(aMonth, 1, 0))});
        for (const auto& [day, shiftId] : days)
            exec(u"UPDATE T_DISPOSE SET F_%1 = ? WHERE F_ID = ?"_s.arg(day), {shiftId, id});
    }

    // Runs the swipes in order on one clock logic, as the window would.
    void run(const QList<Swipe>& swipes)
    {
        TAttendanceClockLogic logic(settings);
        logic.LoadShiftsAndWorkers();
        logic.ChosenScheduleID = chosen;
        for (const Swipe& s : swipes) {
            SCOPED_TRACE(s.worker.toStdString() + " at " +
                         s.at.toString(u"MM-dd HH:mm"_s).toStdString());
            Clock::setFixed(s.at);
            logic.FAttDateTime = s.at;
            logic.FAttDate = s.at.date();
            QString message;
            const bool saved =
                settings.IsOutWithAtt
                    ? logic.DecideAttendanceWithOuting(s.worker, s.worker, false, message)
                    : logic.DecideAttendance(s.worker, s.worker, s.attType, false, message);
            EXPECT_EQ(saved, s.saved) << message.toStdString();
            EXPECT_TRUE(message.contains(s.message)) << message.toStdString();
            EXPECT_FALSE(saved && message.contains(u'\n')) << message.toStdString();
            if (!saved || !s.saved)
                continue;
            QSqlQuery q = store().exec(
                u"SELECT F_STATE, CASE WHEN F_ONTIME = ? THEN 1 ELSE 0 END, F_ISONDUTY, F_ISOUT, "
                u"F_SCHEDULEID, F_REMARK FROM T_ATTENDANCE WHERE F_WORKERID = ? AND "
                u"F_DATETIME = ?"_s,
                {stored(s.due.isValid() ? s.due : s.at), s.worker, stored(s.at)});
            ASSERT_TRUE(q.next()) << "no row stored";
            EXPECT_EQ(q.value(0).toString().toStdString(), s.state.toStdString());
            if (s.due.isValid()) {
                EXPECT_EQ(q.value(1).toInt(), 1) << "due time";
            }
            if (s.onDuty >= 0) {
                EXPECT_EQ(q.value(2).toInt(), s.onDuty);
            }
            EXPECT_EQ(q.value(3).toInt(), s.out);
            if (!s.shift.isEmpty()) {
                EXPECT_EQ(q.value(4).toString().trimmed().toStdString(), s.shift.toStdString());
            }
            EXPECT_TRUE(q.value(5).toString().startsWith(s.remark))
                << q.value(5).toString().toStdString();
        }
    }
    QVariant stored(const QDateTime& aAt)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    }
    int rows(const QString& aWorker)
    {
        return value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = ?"_s, {aWorker})
            .toInt();
    }

    TAttendanceClockSettings settings;
    QString chosen;
};

KIV_INSTANTIATE_FOR_DIALECTS(AttendanceClockTest);

} // namespace attendance_clock_test

using attendance_clock_test::acOn;
using attendance_clock_test::AttendanceClockTest;
using attendance_clock_test::kAcShop;
using attendance_clock_test::Swipe;

// The business day, the nearest shift over D-2 .. D+2 and its ties.
TEST_P(AttendanceClockTest, TheSwipeFindsItsBusinessDayAndNearestShift)
{
    if (IsSkipped())
        return;
    shift(u"N"_s, u"夜班"_s, QTime(20, 0), QTime(8, 0));
    shift(u"M"_s, u"早班"_s, QTime(8, 0), QTime(20, 0));
    shift(u"E"_s, u"晚班"_s, QTime(20, 0), QTime(2, 0));
    shift(u"L"_s, u"中班"_s, QTime(14, 0), QTime(22, 0));
    shift(u"K"_s, u"晨班"_s, QTime(6, 0), QTime(14, 0));
    // A1: the night of the 14th; A2: the evening of 31 January, then the day shift of the 1st.
    roster(u"A1"_s, 1, {{14, u"N"_s}});
    roster(u"A2"_s, 1, {{31, u"E"_s}});
    roster(u"A2"_s, 2, {{1, u"M"_s}});
    // A3: 中班 on the 10th ends at 22:00, 晨班 on the 11th starts at 06:00; 02:00 is as far from
    // both, and the earlier day wins.
    roster(u"A3"_s, 3, {{10, u"L"_s}, {11, u"K"_s}});
    run({
        {u"A1"_s, acOn(1, 15, 0, 30), true, u"恭喜，考勤成功！"_s, u"迟到"_s, acOn(1, 14, 20), 1, 0,
         u"N"_s, u"上班 上班考勤 钟态:待钟"_s},
        {u"A1"_s, acOn(1, 15, 8, 5), true, u"恭喜"_s, u"正常"_s, acOn(1, 15, 8), 0, 0, u"N"_s},
        {u"A1"_s, acOn(1, 15, 8, 6), false, u"您当日已经上下班考勤过了, 请检查！"_s},
        {u"A2"_s, acOn(2, 1, 7, 55), true, u"恭喜"_s, u"正常"_s, acOn(2, 1, 8), 1, 0, u"M"_s},
        {u"A3"_s, acOn(3, 11, 2, 0), true, u"恭喜"_s, u"正常"_s, acOn(3, 10, 22), 0, 0, u"L"_s,
         u"考勤异常：此次为下班考勤，   没有上班考勤"_s},
        {u"A3"_s, acOn(3, 11, 2, 0), false, u"已经下班考勤了!\n提示：您当日没有上班考勤"_s},
    });
    TAttendanceClockLogic logic(settings);
    logic.LoadShiftsAndWorkers();
    logic.FAttDateTime = acOn(1, 20, 12);
    QString message;
    EXPECT_FALSE(logic.DecideAttendance(u"A1"_s, u"0012"_s, 0, false, message));
    EXPECT_EQ(message.toStdString(), "员工:0012没有排班");
}

// Time periods: the window the swipe falls in decides, with its tolerance; a start delay moves
// the due time and says so; an off-duty clock too soon after the on-duty one is refused.
TEST_P(AttendanceClockTest, TimeWindowsTolerancesDelaysAndTheMinimumSpan)
{
    if (IsSkipped())
        return;
    exec(u"INSERT INTO T_SCHEDULETIME (F_AUTOID, F_NAME, F_ONSTARTTIME, F_ONENDTIME, "
         u"F_OFFSTARTTIME, F_OFFENDTIME, F_ONCOSTMINUTE, F_OFFCOSTMINUTE, F_SHOPID) "
         u"VALUES (7, '白班时段', ?, ?, ?, ?, 5, 5, ?)"_s,
         {QTime(9, 0), QTime(14, 0), QTime(21, 0), QTime(2, 0), kAcShop});
    shift(u"D"_s, u"白班"_s, QTime(9, 0), QTime(21, 0), 0, u"上下班"_s, {}, {}, 0, 7);
    shift(u"H"_s, u"短班"_s, QTime(9, 0), QTime(10, 0), 60);
    roster(u"A1"_s, 4, {{2, u"D"_s}});
    roster(u"A2"_s, 4, {{2, u"D"_s}, {3, u"H"_s}});
    roster(u"A3"_s, 4, {{2, u"H"_s}});
    exec(u"INSERT INTO T_ATTENDANCEDEFER (F_ID, F_WORKERID, F_USERNAME, F_MINUTE, "
         u"F_NEXTWROKERDATE, F_CAUSE) VALUES ('AD1', 'A2', 'admin', 30, ?, '加班')"_s,
         {stored(acOn(4, 3, 0))});
    Swipe wrongKind{u"A2"_s, acOn(4, 2, 21, 30), false, u"当前时间不能上班考勤！"_s};
    wrongKind.attType = 1;
    run({
        {u"A1"_s, acOn(4, 2, 9, 4), true, u"恭喜"_s, u"正常"_s, acOn(4, 2, 9), 1},
        {u"A2"_s, acOn(4, 2, 9, 6), true, u"恭喜"_s, u"迟到"_s, acOn(4, 2, 9), 1},
        {u"A1"_s, acOn(4, 2, 20, 58), false, u"当前时间不能考勤"_s},
        {u"A1"_s, acOn(4, 2, 21, 0), true, u"恭喜"_s, u"正常"_s, acOn(4, 2, 21), 0},
        {u"A1"_s, acOn(4, 2, 21, 0), false, u"白班:已经签退成功!"_s},
        wrongKind,
        // The delay of 30 minutes on the 3rd: due 09:30, so 09:20 is on time.
        {u"A2"_s, acOn(4, 3, 9, 20), true, u"恭喜"_s, u"正常"_s, acOn(4, 3, 9, 30), 1, 0, u"H"_s,
         u"上班延长-应到时间:2024-04-03 09:00:00 延后时间:2024-04-03 09:30:00"_s},
        {u"A3"_s, acOn(4, 2, 9, 0), true, u"恭喜"_s, u"正常"_s, acOn(4, 2, 9), 1},
        {u"A3"_s, acOn(4, 2, 9, 40), false,
         u"您上班考勤刚过40分钟，\n请再过20分钟后来下班考勤。"_s},
        {u"A3"_s, acOn(4, 2, 10, 0), true, u"恭喜"_s, u"正常"_s, acOn(4, 2, 10), 0},
    });
    EXPECT_EQ(rows(u"A1"_s), 2);
}

// An off-duty clock 90 minutes after its due time, the worker scheduled the next day: a start
// delay of 90 minutes for that day is stored before the clock.
TEST_P(AttendanceClockTest, LongOvertimeDelaysTheNextStart)
{
    if (IsSkipped())
        return;
    settings.AttendanceDeferMinutes = 60;
    shift(u"D"_s, u"白班"_s, QTime(11, 0), QTime(21, 0));
    roster(u"A1"_s, 5, {{6, u"D"_s}, {7, u"D"_s}});
    run({
        {u"A1"_s, acOn(5, 6, 11, 0), true, u"恭喜"_s, u"正常"_s, acOn(5, 6, 11), 1},
        {u"A1"_s, acOn(5, 6, 22, 30), true, u"恭喜"_s, u"正常"_s, acOn(5, 6, 21), 0},
    });
    EXPECT_EQ(value(u"SELECT F_MINUTE FROM T_ATTENDANCEDEFER WHERE F_WORKERID = 'A1'"_s), u"90"_s);
    EXPECT_EQ(value(u"SELECT F_CAUSE FROM T_ATTENDANCEDEFER WHERE F_WORKERID = 'A1'"_s),
              u"考勤加班，自动上班考勤延时"_s);
    // The next day's on-duty clock is measured against the moved start.
    run({{u"A1"_s, acOn(5, 7, 12, 0), true, u"恭喜"_s, u"正常"_s, acOn(5, 7, 12, 30), 1}});
}

// Outings inside the shift's window, a return too late, a swipe nearer the end of the shift
// than the outing's, and shifts that take one clock only.
TEST_P(AttendanceClockTest, OutingsLeaveAndComeBack)
{
    if (IsSkipped())
        return;
    settings.IsOutWithAtt = true;
    shift(u"D"_s, u"全班"_s, QTime(9, 0), QTime(21, 0), 0, u"上下班"_s, QTime(17, 0), QTime(19, 0),
          10);
    shift(u"U"_s, u"上班班"_s, QTime(9, 0), QTime(21, 0), 0, u"上班"_s);
    shift(u"E"_s, u"早出班"_s, QTime(9, 0), QTime(21, 0), 0, u"上下班"_s, QTime(11, 0),
          QTime(13, 0), 10);
    worker(u"A4"_s, u"934"_s, 4);
    roster(u"A1"_s, 6, {{3, u"D"_s}});
    roster(u"A2"_s, 6, {{3, u"E"_s}});
    roster(u"A3"_s, 6, {{3, u"U"_s}});
    roster(u"A4"_s, 6, {{3, u"D"_s}});
    run({
        // Not clocked in yet: inside the outing window it is the on-duty clock.
        {u"A2"_s, acOn(6, 3, 11, 30), true, u"恭喜"_s, u"迟到"_s, acOn(6, 3, 9), 1, 0},
        {u"A1"_s, acOn(6, 3, 10, 30), true, u"恭喜"_s, u"迟到"_s, acOn(6, 3, 9), 1, 0},
        {u"A1"_s, acOn(6, 3, 17, 30), true, u"恭喜"_s, u"正常"_s, acOn(6, 3, 17), 0, 1, u"D"_s,
         u"外出考勤-出去 外出考勤 钟态:挂牌"_s},
        {u"A1"_s, acOn(6, 3, 17, 35), false, u"您外出考勤刚过5分钟，\n请再过5分钟后来外出考勤。"_s},
        {u"A1"_s, acOn(6, 3, 18, 50), true, u"恭喜"_s, u"正常"_s, acOn(6, 3, 19), 1, 1, u"D"_s,
         u"外出考勤-回来 回来考勤 钟态:待钟"_s},
        {u"A1"_s, acOn(6, 3, 18, 55), true, u"恭喜"_s, u"正常"_s, acOn(6, 3, 17), 0, 1},
        {u"A4"_s, acOn(6, 3, 9, 0), true, u"恭喜"_s, u"正常"_s, acOn(6, 3, 9), 1, 0},
        {u"A4"_s, acOn(6, 3, 18, 0), true, u"恭喜"_s, u"正常"_s, acOn(6, 3, 17), 0, 1},
        {u"A4"_s, acOn(6, 3, 19, 10), true, u"恭喜"_s, u"迟到"_s, acOn(6, 3, 19), 1, 1},
        // Out, but nearer the shift's end: the off-duty clock, early.
        {u"A1"_s, acOn(6, 3, 20, 50), true, u"恭喜"_s, u"早退"_s, acOn(6, 3, 21), 0, 0, u"D"_s,
         u"下班"_s},
        {u"A1"_s, acOn(6, 3, 20, 55), false, u"您当日已经上下班考勤过了, 请检查！"_s},
        {u"A3"_s, acOn(6, 3, 9, 0), true, u"恭喜"_s, u"正常"_s, acOn(6, 3, 9), 1},
        {u"A3"_s, acOn(6, 3, 21, 0), false, u"该班次您已经考勤过了,请检查!"_s},
    });
}

// Manual-shift mode with an outing shift of half an hour: leaving, then coming back due half an
// hour after it.
TEST_P(AttendanceClockTest, AnOutingShiftComesBackAfterItsTime)
{
    if (IsSkipped())
        return;
    settings.IsOutWithAtt = true;
    settings.AttendanceMode = false;
    shift(u"O"_s, u"外出班"_s, QTime(0, 30), QTime(0, 30), 0, u"外出"_s);
    chosen = u"O"_s;
    run({
        {u"A1"_s, acOn(7, 1, 14, 0), true, u"恭喜"_s, u"正常"_s, acOn(7, 1, 14), 0, 0, u"O"_s,
         u"外出考勤-出去"_s},
        {u"A1"_s, acOn(7, 1, 14, 40), true, u"恭喜"_s, u"迟到"_s, acOn(7, 1, 14, 30), 1, 0, u"O"_s,
         u"外出考勤-回来"_s},
    });
    chosen.clear();
    TAttendanceClockLogic logic(settings);
    logic.FAttDateTime = acOn(7, 1, 15);
    QString message;
    EXPECT_FALSE(logic.DecideAttendanceWithOuting(u"A1"_s, u"A1"_s, false, message));
    EXPECT_EQ(message, u"没有选择班次!"_s);
    EXPECT_EQ(logic.RefusalFocus, TAttendanceFocus::ShiftCombo);
}

// The queue after the save: a later clock stored elsewhere leaves the state alone and the remark
// says so; a dynamic queue puts a technician 12 minutes late at its back.
TEST_P(AttendanceClockTest, TheQueueFollowsTheClock)
{
    if (IsSkipped())
        return;
    settings.IsAttendanceJoinWorkerQueue = true;
    settings.WorkerQueueType = 1;
    settings.TailLaterMinites = 10;
    shift(u"D"_s, u"白班"_s, QTime(11, 0), QTime(21, 0));
    roster(u"A1"_s, 8, {{5, u"D"_s}});
    roster(u"A2"_s, 8, {{5, u"D"_s}});
    roster(u"A3"_s, 8, {{5, u"D"_s}});
    // A clock of A2 at 20:00 is already stored (another station); his 11:00 swipe arrives late.
    exec(u"INSERT INTO T_ATTENDANCE (F_ID, F_WORKERID, F_SCHEDULEID, F_DATETIME, F_STATE, "
         u"F_ISONDUTY, F_ISOUT, F_SHOPID) VALUES ('X1', 'A2', 'Z', ?, '正常', 1, 0, ?)"_s,
         {stored(acOn(8, 5, 20)), kAcShop});
    run({
        {u"A2"_s, acOn(8, 5, 11, 0), true, u"恭喜"_s, u"正常"_s, acOn(8, 5, 11), 1, 0, u"D"_s,
         u"下载超时，未更新状态: 上班 钟态:待钟"_s},
        {u"A3"_s, acOn(8, 5, 11, 1), true, u"恭喜"_s, u"迟到"_s, acOn(8, 5, 11), 1},
        {u"A1"_s, acOn(8, 5, 11, 12), true, u"恭喜"_s, u"迟到"_s, acOn(8, 5, 11), 1},
    });
    EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(kAcShop, u"A2"_s), u"3"_s);
    EXPECT_EQ(TWorkerQueueRuleClient().GetWorkerStateById(kAcShop, u"A1"_s), u"1"_s);
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_WORKERQUEUE WHERE F_SHOPID = ? "
                    u"ORDER BY F_NEXTINDEX DESC"_s,
                    {kAcShop}),
              u"A1"_s);
}

// The server has only the worker and the shop from the station: a worker it does not hold is
// refused, and a clocking without a shop is not stored.
TEST_P(AttendanceClockTest, AClockingNamesAWorkerAndAShopTheServerHolds)
{
    if (IsSkipped())
        return;
    shift(u"D"_s, u"白班"_s, QTime(11, 0), QTime(21, 0));
    roster(u"A1"_s, 9, {{2, u"D"_s}});
    TAttendanceClockLogic logic(settings);
    logic.LoadShiftsAndWorkers();
    logic.FAttDateTime = acOn(9, 2, 11, 0);
    logic.FAttDate = logic.FAttDateTime.date();
    QString message;
    EXPECT_FALSE(logic.DecideAttendance(u"Z9"_s, u"Z9"_s, 0, false, message));
    EXPECT_EQ(message.toStdString(), "工号:Z9不存在");
    TAttendanceClockSettings shopless = settings;
    shopless.ShopID.clear();
    TAttendanceClockLogic station(shopless);
    station.FAttDateTime = logic.FAttDateTime;
    station.FAttDate = logic.FAttDate;
    EXPECT_THROW(station.DecideAttendance(u"A1"_s, u"931"_s, 0, false, message), EKivException);
    EXPECT_EQ(rows(u"A1"_s) + rows(u"Z9"_s), 0);
}
