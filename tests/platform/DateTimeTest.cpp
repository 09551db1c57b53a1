/*
 * Checks TDateTime, a day count with the time as its fraction, against QDateTime in both
 * directions, and a Clock that a scoped object can hold at a fixed moment.
 */
#include "DateTime.h"

#include <gtest/gtest.h>

TEST(TDateTime, CountsDaysFromTheEpochBothWays)
{
    struct Case {
        QDateTime at;
        double value;
    };
    // Before the epoch the whole part counts days back while the fraction still counts forward
    // from midnight: 6:00 on 29 December 1899 is day -1 and a quarter, written -1.25 and not
    // -0.75.
    const Case cases[] = {
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), 0.0},
        {QDateTime(QDate(1900, 1, 1), QTime(12, 0)), 2.5},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        {QDateTime(QDate(2026, 12, 15), QTime(18, 0)), 46371.75},
    };
    for (const Case& c : cases) {
        const TDateTime dt = TDateTime::fromDateTime(c.at);
        EXPECT_DOUBLE_EQ(dt.value(), c.value) << c.at.toString().toStdString();
        EXPECT_EQ(dt.toDateTime(), c.at);
    }
    EXPECT_EQ(TDateTime(46371.75).datePart().date(), QDate(2026, 12, 15));
    EXPECT_EQ(TDateTime(46371.75).timePart().time(), QTime(18, 0));
}

TEST(TDateTime, MillisecondsSurviveTheRoundTrip)
{
    const QDateTime at(QDate(2024, 2, 29), QTime(23, 59, 59, 999));
    EXPECT_EQ(TDateTime::fromDateTime(at).toDateTime(), at);
}

TEST(Clock, FixedClockIsSeenEverywhereUntilReleased)
{
    const QDateTime at(QDate(2026, 1, 1), QTime(9, 30));
    {
        ScopedFixedClock fixed(at);
        EXPECT_EQ(Clock::currentDateTime(), at);
        // The held time moves only by such a call, here to 9:31:30.
        Clock::advanceSecs(90);
        EXPECT_EQ(Clock::currentDateTime(), at.addSecs(90));
    }
    EXPECT_NE(Clock::currentDateTime().date(), QDate(2026, 1, 1));
}
