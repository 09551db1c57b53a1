/*
 * Converts between Qt's date and time types and a double that counts days from 1899-12-30, and
 * tells the current time from a replaceable clock. Conversions to Qt check the range first and
 * give invalid results outside it, while invalid Qt input becomes zero. The clock shares one
 * mutex, one source function and one fixed instant; setting the source or the instant clears the
 * other.
 */
#include "DateTime.h"
#include "LocalZone.h"

#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>

namespace {

const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;

QMutex& clockMutex()
{
    static QMutex m;
    return m;
}

Clock::Source& clockSource()
{
    static Clock::Source s;
    return s;
}

QDateTime& fixedAt()
{
    static QDateTime at;
    return at;
}

} // namespace

TDateTime TDateTime::fromDate(const QDate& date)
{
    if (!date.isValid())
        return TDateTime();
    return TDateTime(double(kEpoch.daysTo(date)));
}

TDateTime TDateTime::fromTime(const QTime& time)
{
    if (!time.isValid())
        return TDateTime();
    return TDateTime(double(time.msecsSinceStartOfDay()) / double(kMsPerDay));
}

TDateTime TDateTime::fromDateTime(const QDate& date, const QTime& time)
{
    // An invalid half counts as zero. For 1899-12-28 18:00 the halves are -2 and 0.75, giving
    // -2.75.
    const double days = fromDate(date).value();
    const double frac = fromTime(time).value();
    // Before the epoch the fraction is added to the magnitude.
    return TDateTime(days < 0 ? days - frac : days + frac);
}

TDateTime TDateTime::fromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return TDateTime();
    return fromDateTime(dateTime.date(), dateTime.time());
}

QDate TDateTime::date() const
{
    if (!isInRange())
        return QDate();
    return kEpoch.addDays(static_cast<qint64>(std::trunc(m_value)));
}

QTime TDateTime::time() const
{
    if (!isInRange())
        return QTime();
    const double frac = std::fabs(m_value - std::trunc(m_value));
    qint64 ms = std::llround(frac * double(kMsPerDay));
    // A fraction within half a millisecond of 1 rounds to 86400000, which no QTime holds, so it
    // stays at the day's last millisecond.
    if (ms >= kMsPerDay)
        ms = kMsPerDay - 1;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

QDateTime TDateTime::toDateTime() const
{
    if (!isInRange())
        return QDateTime();
    // A fraction that rounds to a whole day belongs to the next day.
    const double frac = std::fabs(m_value - std::trunc(m_value));
    const qint64 ms = std::llround(frac * double(kMsPerDay));
    QDate d = date();
    if (ms >= kMsPerDay)
        return QDateTime(m_value < 0 ? d.addDays(-1) : d.addDays(1), QTime(0, 0));
    return QDateTime(d, QTime::fromMSecsSinceStartOfDay(int(ms)));
}

TDateTime TDateTime::datePart() const
{
    return TDateTime(std::trunc(m_value));
}

TDateTime TDateTime::timePart() const
{
    return TDateTime(std::fabs(m_value - std::trunc(m_value)));
}

TDateTime TDateTime::addSecs(qint64 secs) const
{
    // Goes through the calendar because adding a fraction to a negative value would move the time
    // of day backwards; an out-of-range value comes back as zero.
    return fromDateTime(toDateTime().addSecs(secs));
}

QDateTime Clock::currentDateTime()
{
    // The lock is held while the source runs, so a source must not call back into Clock: the mutex
    // is not recursive.
    QMutexLocker lock(&clockMutex());
    if (fixedAt().isValid())
        return fixedAt();
    if (clockSource())
        return clockSource()();
    return QDateTime::currentDateTime();
}

void Clock::setSource(Source source)
{
    QMutexLocker lock(&clockMutex());
    fixedAt() = QDateTime();
    clockSource() = std::move(source);
}

void Clock::setFixed(const QDateTime& at)
{
    QMutexLocker lock(&clockMutex());
    clockSource() = {};
    fixedAt() = at;
}

void Clock::advanceSecs(qint64 secs)
{
    QMutexLocker lock(&clockMutex());
    if (fixedAt().isValid())
        fixedAt() = fixedAt().addSecs(secs);
}

void readyLocalZone()
{
    // A TZ that is already set wins.
    if (qEnvironmentVariableIsEmpty("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
}
