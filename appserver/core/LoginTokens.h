#pragma once

#include "ActingUser.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// One station's login: who acts for it, as long as the station uses it.
class StationLogin
{
public:
    StationLogin(QByteArray station, ActingUser user, qint64 nowMs);

    const QByteArray& station() const { return m_station; }
    const ActingUser& user() const { return m_user; }
    // Not ended and used within idleMs before nowMs.
    bool isLive(qint64 nowMs, qint64 idleMs) const;
    void touch(qint64 nowMs) { m_lastUse.store(nowMs, std::memory_order_relaxed); }
    qint64 lastUse() const { return m_lastUse.load(std::memory_order_relaxed); }
    void end() { m_ended.store(true, std::memory_order_relaxed); }

private:
    QByteArray m_station;
    ActingUser m_user;
    std::atomic<qint64> m_lastUse;
    std::atomic<bool> m_ended{false};
};

// A right one user lent another for one call (the one-time authorisation).
struct AccreditGrant
{
    int right = 0;
    QString grantor; // who lent it
    QString grantee; // the station's user it was lent to
};

// The server's logins of stations, only in memory: a server that starts again knows
// none. A token is 32 random bytes, kept as its SHA-256 only, found by that and compared
// with the presenting station in constant time; it ends with a new login of its station,
// when the station ends it, and after idleMs without use.
class LoginTokens
{
public:
    using MsClock = std::function<qint64()>;
    // The one-time grants hold for this long.
    static constexpr qint64 GrantMs = 60 * 1000;
    // At most this many logins are held; the oldest idle one gives way beyond.
    static constexpr int MaxLogins = 100000;

    explicit LoginTokens(qint64 idleMs, MsClock clock = {});

    // A new login of the station, which ends its earlier one; the token the station
    // presents from now on.
    QByteArray issue(const QByteArray& station, ActingUser user);
    // The live login of the token when the station presents it; null for a token not
    // issued here, ended, idle too long, or another station's.
    std::shared_ptr<StationLogin> find(const QByteArray& station, const QByteArray& token);
    // Ends the station's login when the token is its own.
    void end(const QByteArray& station, const QByteArray& token);

    // A right lent to the station's user, for its next call that needs it.
    void grant(const QByteArray& station, AccreditGrant grant);
    // Takes the station's live grant of the right, which no later call can take again.
    std::optional<AccreditGrant> take(const QByteArray& station, int right);
    // Marks the station's live grant by grantor of a right as written to the
    // authorisation journal; false when there is none left to write (each grant is
    // journalled once).
    bool journal(const QByteArray& station, const QString& grantor,
                 const std::function<bool(int right)>& matches);

    qint64 nowMs() const;
    qint64 idleMs() const { return m_idleMs; }
    // Tests move time on.
    void setClock(MsClock clock);

private:
    struct Grant
    {
        QByteArray station;
        AccreditGrant grant;
        qint64 until = 0;
        bool journalled = false;
    };
    void dropLocked(const QByteArray& digest);
    void sweepLocked(qint64 now);

    qint64 m_idleMs;
    MsClock m_clock;
    mutable std::mutex m_mutex;
    // By the token's digest.
    QHash<QByteArray, std::shared_ptr<StationLogin>> m_logins;
    // Each station's current login, by station id.
    QHash<QByteArray, QByteArray> m_byStation;
    std::vector<Grant> m_grants;
};
