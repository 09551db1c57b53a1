#include "AttendanceReports.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace TAttendance;

namespace attendance_reports_test {

QDateTime at(int aMonth, int aDay, int aHour, int aMinute = 0)
{
    return QDateTime(QDate(2024, aMonth, aDay), QTime(aHour, aMinute));
}

// March 2024 of one worker on the day shift 早班 (10:00) every day, the queue day 10:00-02:00.
MatrixInput march()
{
    MatrixInput in;
    in.Month = QDate(2024, 3, 1);
    in.Shifts = {{u"S1"_s, u"早班"_s, QTime(10, 0)}, {u"S2"_s, u"晚班"_s, QTime(18, 0)}};
    in.Slots = 2;
    in.QueueStart = QTime(10, 0);
    in.QueueEnd = QTime(2, 0);
    MatrixWorker w{u"1001"_s, u"张三"_s, u"001-0001"_s, {}, {}, {}};
    for (int d = 1; d <= 31; ++d)
        w.Roster << u"S1"_s;
    in.Workers << w;
    return in;
}

} // namespace attendance_reports_test

using namespace attendance_reports_test;

// A late clock-in with a normal clock-out: the day takes the late colour and shows only the
// late time; the totals count both; an outing is never shown; a clock-out after midnight
// counts on the business day it closes.
TEST(AttendanceMatrixTest, PunchesFillTheirBusinessDay)
{
    MatrixInput in = march();
    QList<Punch>& p = in.Workers[0].Punches;
    p << Punch{at(3, 5, 10, 5), at(3, 5, 10, 0), u"迟到"_s, true, false}
      << Punch{at(3, 5, 18, 0), at(3, 5, 18, 0), u"正常"_s, false, false}
      << Punch{at(3, 7, 14, 0), at(3, 7, 14, 0), u"正常"_s, false, true}
      // The night of the 9th: in at 22:00, out early at 01:30 on the 10th.
      << Punch{at(3, 9, 22, 0), at(3, 9, 22, 0), u"正常"_s, true, false}
      << Punch{at(3, 10, 1, 30), at(3, 10, 2, 0), u"早退"_s, false, false};
    const QList<MatrixRow> rows = BuildMatrix(in);
    ASSERT_EQ(rows.size(), 1);
    const MatrixRow& r = rows[0];
    EXPECT_EQ(r.Caption, u"1001-张三"_s);
    ASSERT_EQ(r.Days.size(), 31);
    const Cell& fifth = r.Days[4];
    EXPECT_EQ(fifth.Fill, Tone::Late);
    EXPECT_EQ(fifth.ScheduleName, u"早班"_s);
    EXPECT_EQ(fifth.Times, (QStringList{u"10:05"_s, QString(), QString()}));
    EXPECT_EQ(fifth.Marks.value(0), 1);
    EXPECT_EQ(r.Days[6].Fill, Tone::None) << "an outing is not attendance";
    EXPECT_TRUE(r.Days[6].Times.isEmpty());
    EXPECT_EQ(r.Days[8].Fill, Tone::Early);
    EXPECT_EQ(r.Days[8].Times.value(1), u"01:30"_s);
    EXPECT_EQ(r.Days[9].Fill, Tone::None);
    EXPECT_EQ(r.Totals.Attendance, 4);
    EXPECT_EQ(r.Totals.Up, 2);
    EXPECT_EQ(r.Totals.Down, 2);
    EXPECT_EQ(r.Totals.Late, 1);
    EXPECT_EQ(r.Totals.Early, 1);
    EXPECT_EQ(r.Totals.NonDays, -2);

    in.HideNormalTimes = false;
    EXPECT_EQ(BuildMatrix(in)[0].Days[4].Times.value(1), u"18:00"_s);
}

// A 2.5-day leave from the 3rd at 14:00 to the 6th at 02:00 marks the 3rd, 4th and 5th; one
// that ends before its last day's shift starts marks a day less.
TEST(AttendanceMatrixTest, ALeaveMarksItsDays)
{
    struct Case
    {
        QDateTime begin, end;
        double days;
        QList<int> marked;
    };
    const Case cases[] = {
        {at(3, 3, 14), at(3, 6, 2), 2.5, {3, 4, 5}},
        {at(3, 3, 14), at(3, 4, 9), 2.0, {3}},
        {at(3, 30, 14), at(4, 3, 14), 4.0, {30, 31}}, // not past the month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.begin.toString(u"MM-dd HH:mm"_s).toStdString());
        MatrixInput in = march();
        in.Workers[0].Leaves << Leave{c.begin, c.end, u"请假"_s, c.days};
        const MatrixRow r = BuildMatrix(in)[0];
        QList<int> marked;
        for (int d = 1; d <= 31; ++d)
            if (r.Days[d - 1].Fill == Tone::Leave) {
                EXPECT_EQ(r.Days[d - 1].ScheduleName, u"请假"_s);
                marked << d;
            }
        EXPECT_EQ(marked, c.marked);
        EXPECT_EQ(r.Totals.LeaveDays, c.days);
    }
}

TEST(AttendanceMatrixTest, TheMonthsShape)
{
    MatrixInput in = march();
    in.Month = QDate(2023, 2, 14);
    in.Workers << MatrixWorker{u"男"_s, u"男"_s, u"x"_s, {}, {}, {}};
    const QList<MatrixRow> rows = BuildMatrix(in);
    ASSERT_EQ(rows.size(), 1) << "the choice rows are no workers";
    EXPECT_EQ(rows[0].Days.size(), 28);
    EXPECT_EQ(Weekday(QDate(2024, 3, 3)), u"周日"_s);
    EXPECT_EQ(ToneOf(u"正常|早退|"_s), Tone::Early);
    EXPECT_EQ(ToneOf(u"暂停"_s), Tone::Leave);
    EXPECT_EQ(ToneOf(u"无考勤|"_s), Tone::None);
}

TEST(AttendanceMinutesTest, LateAndEarlyMinutes)
{
    struct Case
    {
        const char16_t* state;
        QDateTime punch, onTime;
        QTime start, end;
        bool mode;
        int minutes;
    };
    const Case cases[] = {
        {u"迟到", at(3, 2, 0, 20), {}, QTime(23, 50), QTime(6, 0), false, 30},
        {u"迟到", at(3, 2, 10, 20), {}, QTime(10, 0), QTime(18, 0), false, 20},
        {u"早退", at(3, 2, 1, 30), {}, QTime(18, 0), QTime(2, 0), true, 30},
        {u"早退", at(3, 2, 23, 30), {}, QTime(18, 0), QTime(0, 30), true, 60},
        {u"早退", at(3, 2, 9, 30), {}, QTime(10, 0), QTime(18, 0), false, 30},
        {u"迟到", at(3, 2, 10, 20), at(3, 2, 9, 0), QTime(10, 0), QTime(18, 0), false, 80},
        {u"正常", at(3, 2, 10, 20), {}, QTime(10, 0), QTime(18, 0), false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LateEarlyMinutes(QString::fromUtf16(c.state), c.punch, c.onTime, c.start, c.end,
                                   c.mode),
                  c.minutes)
            << c.punch.toString().toStdString();
}

TEST(AttendanceMinutesTest, SeniorityMonths)
{
    EXPECT_EQ(SeniorityMonths(QDate(2023, 1, 15), at(1, 20, 12), 0, 0, 0), 12);
    EXPECT_EQ(SeniorityMonths(QDate(), at(1, 20, 12), 0, 0, 0), 0);
    // 40 leave days move the cut-off back past a month boundary.
    EXPECT_EQ(SeniorityMonths(QDate(2023, 1, 15), at(1, 20, 12), 0, 0, 40), 10);
}

// The summary against a roster with rest days and against a fixed expectation.
TEST(AttendanceSumTest, PunchesAgainstExpectedPunches)
{
    SumInput in;
    in.Workers = {{u"1001"_s, u"张三"_s, u"001"_s, u"A1"_s},
                  {u"1002"_s, u"李四"_s, u"001"_s, u"A2"_s},
                  {u"随意"_s, u"随意"_s, {}, u"x"_s}};
    in.Start = QDate(2024, 4, 25);
    in.End = QDate(2024, 5, 3);
    in.Now = at(5, 3, 20);
    // A1 punches at 05:30 on each day: the working day before it.
    for (QDate d = in.Start; d <= in.End; d = d.addDays(1))
        in.Punches << SumPunch{u"A1"_s, d.day() == 26 ? u"迟到"_s : u"正常"_s,
                               QDateTime(d, QTime(5, 30))};
    in.Punches << SumPunch{u"A1"_s, u"早退"_s, at(5, 9, 9)}; // after the span: counted as early
    SumRosterMonth april{u"A1"_s, QDate(2024, 4, 1), {}, {}};
    SumRosterMonth may{u"A1"_s, QDate(2024, 5, 1), {}, {}};
    for (int d = 1; d <= 31; ++d) {
        april.Shift << (d == 25 || d == 30 || d == 10 ? u"S1"_s : QString());
        april.Kind << (d == 25 ? u"上下班"_s : u"上班"_s);
        may.Shift << (d == 2 || d == 10 ? u"S1"_s : QString());
        may.Kind << u"上下班"_s;
    }
    in.Roster = {april, may};

    in.AttendanceMode = true;
    QList<SumRow> rows = FillSum(in);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].WorkTimes, 9);
    EXPECT_EQ(rows[0].NotWorkTimes, 5 - 9) << "25th 2, 30th 1, May 2nd 2";
    EXPECT_EQ(rows[0].LaterTimes, 1);
    EXPECT_EQ(rows[0].EarlyTimes, 1);
    EXPECT_EQ(rows[0].WorkingDays, 8)
        << "each 05:30 falls into the window of the day before; the first day's before all";
    EXPECT_EQ(rows[0].NotAttendanceDays, 0);
    EXPECT_EQ(rows[1].WorkTimes, 0);
    EXPECT_EQ(rows[1].NotAttendanceDays, 8) << "days since the first day";

    in.AttendanceMode = false;
    in.Expected = 31;
    rows = FillSum(in);
    EXPECT_EQ(rows[0].NotWorkTimes, 22);
    EXPECT_EQ(rows[1].NotWorkTimes, 31);

    // Within one month the expected punches stop at the span's last day.
    in.AttendanceMode = true;
    in.Start = QDate(2024, 4, 1);
    in.End = QDate(2024, 4, 20);
    EXPECT_EQ(FillSum(in)[1].NotWorkTimes, 0);
    EXPECT_EQ(FillSum(in)[0].NotWorkTimes, 1 - 0) << "only the 10th";
}
