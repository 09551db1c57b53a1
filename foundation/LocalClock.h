#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// The station's own clock, which start-up and the main window keep in step
// with the server's. Setting it needs the right to change the system time,
// which Linux stations seldom grant, so a refusal is reported, never raised.
class LocalClock
{
public:
    virtual ~LocalClock() = default;
    // The local time now.
    virtual QDateTime now() const;
    // Sets the clock to at, taken as local time; false (with lastError) when
    // the system refuses.
    virtual bool setLocalTime(const QDateTime& at) = 0;
    QString lastError() const { return m_lastError; }

protected:
    QString m_lastError;
};

// The system clock (clock_settime). A refusal is logged as an error with the
// system's reason; the clock stays as it was.
class SystemLocalClock : public LocalClock
{
public:
    bool setLocalTime(const QDateTime& at) override;
};

// For tests: remembers every time it was set and may refuse. It reads and
// moves nothing of the real clock; now() is the program clock (Clock).
class FakeLocalClock : public LocalClock
{
public:
    bool setLocalTime(const QDateTime& at) override;

    bool refuse = false;
    QList<QDateTime> setTimes;
};

// A date-time text in the station's format, "yyyy-MM-dd HH:mm:ss" (the
// date alone, or the time without seconds, read too); nothing for other text.
std::optional<QDateTime> ParseStationDateTime(const QString& aText);

struct ClockSyncResult
{
    // The server's time, or the local time when it could not be had.
    QDateTime serverTime;
    bool serverTimeRead = false;
    // The clock was told to change, and whether it did.
    bool setAttempted = false;
    bool set = false;
};

// The clock rule: the server's time text read in the station's format; when
// it cannot be read the local time stands in (so nothing changes). The
// local clock is set when the two are more than one whole minute apart (the
// difference in whole minutes, fractions dropped, greater than 1).
ClockSyncResult SyncLocalClock(const QString& aServerText, LocalClock& aClock);
// The same with the text fetched by aFetch (TSystemRuleClient::SynchDateTime);
// a failing call counts as a text that cannot be read.
ClockSyncResult SyncLocalClockWithServer(const std::function<QString()>& aFetch,
                                         LocalClock& aClock);
