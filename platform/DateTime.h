#pragma once

#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QTime>

#include <compare>
#include <functional>

// A point in time as the stored data counts it: days since 1899-12-30 with the
// time of day as the fraction. Before the epoch the whole part counts days
// backwards while the fraction still runs forwards (-1.25 is 1899-12-29 06:00),
// which is why conversions never treat the value as a plain signed number.
class TDateTime
{
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double value) : m_value(value) {}

    static TDateTime fromDate(const QDate& date);
    static TDateTime fromTime(const QTime& time);
    static TDateTime fromDateTime(const QDateTime& dateTime);
    static TDateTime fromDateTime(const QDate& date, const QTime& time);

    constexpr double value() const { return m_value; }
    constexpr bool isZero() const { return m_value == 0.0; }
    // From 0001-01-01 to 9999-12-31, the span stored data holds. A value
    // outside it (or no number at all) has no date, time or date-time: each
    // of those is then the invalid one.
    static constexpr double MinValue = -693594.0; // exclusive
    static constexpr double MaxValue = 2958466.0; // exclusive
    constexpr bool isInRange() const { return m_value > MinValue && m_value < MaxValue; }

    QDate date() const;
    QTime time() const;
    // Local time, as the stations keep it.
    QDateTime toDateTime() const;

    // The date part alone (time 00:00) and the time part alone.
    TDateTime datePart() const;
    TDateTime timePart() const;

    TDateTime addDays(double days) const { return TDateTime(m_value + days); }
    TDateTime addSecs(qint64 secs) const;

    friend constexpr bool operator==(TDateTime a, TDateTime b) = default;
    friend constexpr auto operator<=>(TDateTime a, TDateTime b) = default;

private:
    double m_value = 0.0;
};

Q_DECLARE_METATYPE(TDateTime)

// Every "now" of the program goes through this clock so that tests can fix
// time. The source is process-wide and thread-safe to read.
class Clock
{
public:
    using Source = std::function<QDateTime()>;

    static QDateTime currentDateTime();
    static QDate currentDate() { return currentDateTime().date(); }
    static TDateTime now() { return TDateTime::fromDateTime(currentDateTime()); }

    // Replaces the source; an empty function restores the system clock.
    static void setSource(Source source);
    // Fixes the clock at one instant (tests).
    static void setFixed(const QDateTime& at);
    // Moves a fixed clock on (tests); no effect on the system clock.
    static void advanceSecs(qint64 secs);
};

// Restores the system clock when a test scope ends.
class ScopedFixedClock
{
public:
    explicit ScopedFixedClock(const QDateTime& at) { Clock::setFixed(at); }
    ~ScopedFixedClock() { Clock::setSource({}); }
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
};
