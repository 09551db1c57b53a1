/*
 * Checks the attendance screens' calculation rules with literal inputs and expected results; no
 * fixture, database or clock is involved. Lateness and delay cases build their times through aaAt,
 * while the period line and the calendar take plain dates. The tests share no state, so they can
 * run in any order. Only the shift colours carry state from one call to the next, inside a single
 * test.
 */
#include "queue/AttendanceAdminLogic.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace AttendanceAdmin;

namespace {

// Days 1 and 2 of the same month are enough to put a clocking on the far side of midnight. Seconds
// are passed only where a case shows that they are cut off, not rounded: 9:25:59 against 9:00 is
// 25.
QDateTime aaAt(int aDay, int aHour, int aMinute, int aSecond = 0)
{
    return QDateTime(QDate(2024, 5, aDay), QTime(aHour, aMinute, aSecond));
}

} // namespace

// The minutes late or early: the due time when the row has one, else the shift's times
// across midnight; nothing for a state that is neither.
TEST(AttendanceAdminLogicTest, LateAndEarlyMinutesCrossMidnight)
{
    struct Case
    {
        const char16_t* state;
        // A null onTime leaves the decision to shift and off; a valid one wins over both, and then
        // even the state 正常 yields minutes.
        QDateTime clocking, onTime;
        QTime shift, off;
        std::optional<int> minutes;
    };
    // Without a due time, late counts from shift and early counts up to off, both as positive
    // numbers: 22:00 to 00:10 is 130, 23:30 to 01:00 is 90. An invalid shift time gives no value
    // rather than 0.
    const Case cases[] = {
        {u"迟到", aaAt(2, 0, 10), {}, QTime(22, 0), QTime(6, 0), 130},
        {u"迟到", aaAt(2, 9, 25, 59), {}, QTime(9, 0), QTime(18, 0), 25},
        {u"早退", aaAt(1, 23, 30), {}, QTime(14, 0), QTime(1, 0), 90},
        {u"早退", aaAt(1, 17, 15), {}, QTime(9, 0), QTime(18, 0), 45},
        {u"正常", aaAt(1, 9, 17), aaAt(1, 9, 0), QTime(9, 0), QTime(18, 0), 17},
        {u"早退", aaAt(1, 9, 17, 40), aaAt(1, 9, 0), QTime(22, 0), QTime(1, 0), 17},
        {u"迟到", aaAt(2, 0, 30), aaAt(1, 22, 0), QTime(22, 0), QTime(6, 0), 150},
        {u"正常", aaAt(1, 9, 17), {}, QTime(9, 0), QTime(18, 0), std::nullopt},
        {u"迟到", aaAt(1, 9, 17), {}, QTime(), QTime(18, 0), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(QString::fromUtf16(c.state) + c.clocking.toString()).toStdString());
        EXPECT_EQ(
            LateOrEarlyMinutes(QString::fromUtf16(c.state), c.clocking, c.onTime, c.shift, c.off),
            c.minutes);
    }
}

TEST(AttendanceAdminLogicTest, ThePeriodLineFollowsTheTickedPickers)
{
    const QDate start(2024, 5, 1), end(2024, 5, 31);
    EXPECT_EQ(PeriodLine(start, end), u"2024-05-01~2024-05-31"_s);
    EXPECT_EQ(PeriodLine(std::nullopt, end), u"~2024-05-31"_s);
    EXPECT_EQ(PeriodLine(start, std::nullopt), u"2024-05-01~"_s);
    EXPECT_EQ(PeriodLine(std::nullopt, std::nullopt), QString());
}

// Weeks begin on Monday: a month's first day sits under its weekday, the last row ends with
// the month, cells outside it show nothing.
TEST(AttendanceAdminLogicTest, TheCalendarPlacesEachDayUnderItsWeekday)
{
    const QDate sunday(2024, 9, 1); // a 30-day month starting on a Sunday
    EXPECT_EQ(CalendarDay(sunday, 1, 6), 1);
    EXPECT_EQ(CalendarDay(sunday, 1, 5), 0);
    // Sunday leaves six blank cells before day 1, so row 2, column 0 is 7 + 0 - 6 + 1 = 2.
    EXPECT_EQ(CalendarDay(sunday, 2, 0), 2);
    EXPECT_EQ(CalendarDay(sunday, 6, 0), 30);
    EXPECT_EQ(CalendarDay(sunday, 6, 1), 0);
    const QDate monday(2024, 1, 1);
    EXPECT_EQ(CalendarDay(monday, 1, 0), 1);
    EXPECT_EQ(CalendarDay(monday, 5, 2), 31);
    EXPECT_EQ(CalendarDay(monday, 0, 0), 0) << "the weekday row";
    // Every day of a month is drawn exactly once.
    for (const QDate& month : {sunday, monday, QDate(2024, 2, 1), QDate(2026, 2, 1)}) {
        QList<int> days;
        for (int r = 1; r <= 6; ++r)
            for (int c = 0; c < 7; ++c)
                if (const int d = CalendarDay(month, r, c); d > 0)
                    days << d;
        EXPECT_EQ(days.size(), month.daysInMonth()) << month.toString().toStdString();
        EXPECT_TRUE(std::is_sorted(days.begin(), days.end()));
    }
}

TEST(AttendanceAdminLogicTest, ShiftColoursSwitchOnEachNewName)
{
    TShiftColours colours;
    QList<bool> seen;
    for (const QString& name : {u"早班"_s, u"早班"_s, u"晚班"_s, u"早班"_s, u"早班"_s})
        seen << colours.Next(name);
    // The flag starts true and flips when a name differs from the one just before it, so equal
    // neighbours share a colour.
    EXPECT_EQ(seen, (QList<bool>{true, true, false, true, true}));
    // Without the reset, 晚班 after 早班 would flip the flag to false.
    colours.Reset();
    EXPECT_TRUE(colours.Next(u"晚班"_s));
}

TEST(AttendanceAdminLogicTest, DelayMinutesAndShiftIds)
{
    EXPECT_EQ(DelayMinutes(aaAt(1, 22, 0), aaAt(1, 23, 35)), 95);
    EXPECT_EQ(DelayMinutes(aaAt(1, 23, 0), aaAt(2, 0, 30, 59)), 90);
    EXPECT_EQ(DelayMinutes(aaAt(1, 22, 0), {}), std::nullopt);
    for (const auto& [id, fault] :
         {std::pair{u"A,1"_s, true}, std::pair{u"A:1"_s, true}, std::pair{u"001S03"_s, false}})
        EXPECT_EQ(ShiftIdFault(id).isEmpty(), !fault) << id.toStdString();
}
