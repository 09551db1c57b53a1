/*
 * Reads the server's time from text and sets the station's clock by it when the two have drifted
 * apart. SyncLocalClockWithServer fetches the text, ParseStationDateTime reads it, SyncLocalClock
 * compares and decides, and the LocalClock passed in does the setting. Unreadable text and a
 * refused setting show as flags in the ClockSyncResult.
 */
#include "LocalClock.h"

#include "Kiv.Logger.h"

#include "DateTime.h"

#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <ctime>

using namespace Qt::StringLiterals;

QDateTime LocalClock::now() const
{
    return Clock::currentDateTime();
}

bool SystemLocalClock::setLocalTime(const QDateTime& at)
{
    const qint64 ms = at.toMSecsSinceEpoch();
    timespec ts{};
    // The part below a second goes over as nanoseconds: 1500 ms is 1 s and 500000000 ns.
    ts.tv_sec = time_t(ms / 1000);
    ts.tv_nsec = long(ms % 1000) * 1000000L;
    if (clock_settime(CLOCK_REALTIME, &ts) == 0) {
        m_lastError.clear();
        return true;
    }
    m_lastError = u"不能设置本机时间为 %1: %2"_s.arg(at.toString(u"yyyy-MM-dd HH:mm:ss"_s),
                                                     QString::fromLocal8Bit(std::strerror(errno)));
    TKivLogger::Log(SynLogLevel::sllError, m_lastError);
    return false;
}

bool FakeLocalClock::setLocalTime(const QDateTime& at)
{
    // A refused call is not added to setTimes, which holds accepted settings only.
    if (refuse) {
        m_lastError = u"不能设置本机时间"_s;
        return false;
    }
    setTimes << at;
    return true;
}

std::optional<QDateTime> ParseStationDateTime(const QString& aText)
{
    static const QRegularExpression re(
        u"^\\s*(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:\\s+(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2})(?:\\.(\\d{1,3}))?)?)?\\s*$"_s);
    const QRegularExpressionMatch m = re.match(aText);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    QTime time(0, 0);
    if (m.hasCaptured(4)) {
        const QString ms = m.captured(7);
        // The digits are a decimal fraction, so they are padded on the right: ".5" is 500 ms, not
        // 5. Seconds left out read as 0.
        time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                     ms.isEmpty() ? 0 : ms.leftJustified(3, u'0').toInt());
    }
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime at(date, time);
    if (!at.isValid()) // a local time that does not exist (a clock change)
        return std::nullopt;
    return at;
}

ClockSyncResult SyncLocalClock(const QString& aServerText, LocalClock& aClock)
{
    ClockSyncResult r;
    const QDateTime local = aClock.now();
    const std::optional<QDateTime> server = ParseStationDateTime(aServerText);
    r.serverTimeRead = server.has_value();
    // Standing in with the same reading makes the difference exactly 0, so the clock is not
    // touched.
    r.serverTime = server.value_or(local);
    const qint64 wholeMinutes = qAbs(local.msecsTo(r.serverTime)) / 60000;
    // 119999 ms is 1 whole minute and leaves the clock alone; 120000 ms is 2 and sets it,
    // whichever side is ahead.
    if (wholeMinutes > 1) {
        r.setAttempted = true;
        r.set = aClock.setLocalTime(r.serverTime);
    }
    return r;
}

ClockSyncResult SyncLocalClockWithServer(const std::function<QString()>& aFetch, LocalClock& aClock)
{
    QString text;
    try {
        text = aFetch();
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"SynchDateTime"_s);
        text.clear();
    }
    return SyncLocalClock(text, aClock);
}
