#include "AttendanceAdminLogic.h"

using namespace Qt::StringLiterals;

namespace AttendanceAdmin {

namespace {

constexpr int kDayMinutes = 24 * 60;

// The whole minutes between two times of day, whichever is later.
int minutesBetween(const QTime& a, const QTime& b)
{
    return int(std::abs(a.secsTo(b)) / 60);
}

} // namespace

std::optional<int> LateOrEarlyMinutes(const QString& aState, const QDateTime& aClocking,
                                      const QDateTime& aOnTime, const QTime& aShiftTime,
                                      const QTime& aShiftTimeOff)
{
    if (aOnTime.isValid() && aClocking.isValid())
        return int(std::abs(aClocking.secsTo(aOnTime)) / 60);
    if (!aClocking.isValid())
        return std::nullopt;
    // The clocking's time of day to the second, as the list shows it.
    const QTime a = QTime::fromString(aClocking.time().toString(u"hh:mm:ss"_s), u"hh:mm:ss"_s);
    const QString state = aState.trimmed();
    if (state == u"迟到"_s && aShiftTime.isValid()) {
        const int d = minutesBetween(a, aShiftTime);
        // A shift time later than the clocking: the clocking came after midnight.
        return aShiftTime > a ? kDayMinutes - d : d;
    }
    if (state == u"早退"_s && aShiftTimeOff.isValid()) {
        const int d = minutesBetween(a, aShiftTimeOff);
        return aShiftTimeOff >= a ? d : kDayMinutes - d;
    }
    return std::nullopt;
}

QString PeriodLine(const std::optional<QDate>& aStart, const std::optional<QDate>& aEnd)
{
    QString line;
    if (aStart)
        line = aStart->toString(u"yyyy-MM-dd"_s) + u'~';
    if (aEnd)
        line += (aStart ? QString() : u"~"_s) + aEnd->toString(u"yyyy-MM-dd"_s);
    return line;
}

int CalendarDay(const QDate& aMonth, int aRow, int aColumn)
{
    if (!aMonth.isValid() || aRow < 1 || aColumn < 0 || aColumn > 6)
        return 0;
    const QDate first(aMonth.year(), aMonth.month(), 1);
    // Monday-first columns: the first day sits in the column of its weekday (Monday 0).
    const int day = 7 * (aRow - 1) + aColumn - (first.dayOfWeek() - 1) + 1;
    return day >= 1 && day <= first.daysInMonth() ? day : 0;
}

bool TShiftColours::Next(const QString& aName)
{
    if (!m_started) {
        m_started = true;
        m_first = true;
    } else if (aName != m_last) {
        m_first = !m_first;
    }
    m_last = aName;
    return m_first;
}

std::optional<int> DelayMinutes(const QDateTime& aNormal, const QDateTime& aClocking)
{
    if (!aNormal.isValid() || !aClocking.isValid())
        return std::nullopt;
    return int(std::abs(aNormal.secsTo(aClocking)) / 60);
}

QString ShiftIdFault(const QString& aId)
{
    if (aId.contains(u',') || aId.contains(u':'))
        return u"班次编号不能含有逗号或冒号"_s;
    return {};
}

} // namespace AttendanceAdmin
