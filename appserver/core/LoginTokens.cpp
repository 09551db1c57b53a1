/*
 * Keeps the server's station logins and short-lived grants in memory behind one mutex. issue()
 * makes a token and stores a login under its digest, with a second index from station to digest;
 * find() and end() hash the presented token to reach the same entry. Logins leave both tables
 * through dropLocked(), which keeps the two in step. Grants wait in a list of their own until
 * take() removes them, they expire, or end() clears the station's.
 */
#include "LoginTokens.h"

#include "rpc/RpcScram.h"

#include <QCryptographicHash>

#include <chrono>

namespace login_tokens {

constexpr int kTokenBytes = 32;

// A steady clock never jumps when the wall clock is set, so idle times stay true; its values mean
// nothing outside the running system.
qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

QByteArray digestOf(const QByteArray& token)
{
    return QCryptographicHash::hash(token, QCryptographicHash::Sha256);
}

// Whether two station ids are the same, in a time that does not depend on where they
// differ.
bool sameStation(const QByteArray& a, const QByteArray& b)
{
    // Hashing first gives both sides 32 bytes, so the loop's length does not depend on the ids'
    // lengths.
    const QByteArray ha = digestOf(a);
    const QByteArray hb = digestOf(b);
    // Differences are gathered without an early exit, which would reveal by timing how far the two
    // agree.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < ha.size(); ++i)
        diff |= static_cast<unsigned char>(ha[i] ^ hb[i]);
    return diff == 0;
}

} // namespace login_tokens

StationLogin::StationLogin(QByteArray station, ActingUser user, qint64 nowMs)
    : m_station(std::move(station)), m_user(std::move(user)), m_lastUse(nowMs)
{
}

bool StationLogin::isLive(qint64 nowMs, qint64 idleMs) const
{
    // The limit is inclusive: with idleMs 1000 and a last use at 5000, the login is live at 6000
    // and not at 6001.
    return !m_ended.load(std::memory_order_relaxed) &&
           nowMs - m_lastUse.load(std::memory_order_relaxed) <= idleMs;
}

LoginTokens::LoginTokens(qint64 idleMs, MsClock clock)
    : m_idleMs(idleMs), m_clock(clock ? std::move(clock) : MsClock(&login_tokens::steadyMs))
{
}

qint64 LoginTokens::nowMs() const
{
    // Methods that already hold m_mutex call m_clock directly, since locking this mutex twice
    // would deadlock.
    std::lock_guard lock(m_mutex);
    return m_clock();
}

void LoginTokens::setClock(MsClock clock)
{
    std::lock_guard lock(m_mutex);
    m_clock = clock ? std::move(clock) : MsClock(&login_tokens::steadyMs);
}

// The caller holds m_mutex. Marking the login ended matters because others may still hold its
// shared pointer and would otherwise see it as live.
void LoginTokens::dropLocked(const QByteArray& digest)
{
    const auto it = m_logins.find(digest);
    if (it == m_logins.end())
        return;
    (*it)->end();
    const auto current = m_byStation.constFind((*it)->station());
    if (current != m_byStation.constEnd() && *current == digest)
        m_byStation.erase(current);
    m_logins.erase(it);
}

void LoginTokens::sweepLocked(qint64 now)
{
    // Digests are collected first because dropLocked() erases from the hash being walked.
    QList<QByteArray> gone;
    for (auto it = m_logins.cbegin(); it != m_logins.cend(); ++it) {
        if (!(*it)->isLive(now, m_idleMs))
            gone << it.key();
    }
    for (const QByteArray& digest : std::as_const(gone))
        dropLocked(digest);
    std::erase_if(m_grants, [now](const Grant& g) { return g.until < now; });
}

QByteArray LoginTokens::issue(const QByteArray& station, ActingUser user)
{
    const QByteArray token = RpcScram::randomBytes(login_tokens::kTokenBytes);
    const QByteArray digest = login_tokens::digestOf(token);
    std::lock_guard lock(m_mutex);
    const qint64 now = m_clock();
    // The digest is copied because dropLocked() takes a reference and erases the very entry that
    // holds it.
    if (const auto it = m_byStation.constFind(station); it != m_byStation.constEnd())
        dropLocked(QByteArray(*it));
    if (m_logins.size() >= MaxLogins)
        sweepLocked(now);
    if (m_logins.size() >= MaxLogins) {
        // Still full of live logins: the one idle longest gives way.
        auto oldest = m_logins.cbegin();
        for (auto it = m_logins.cbegin(); it != m_logins.cend(); ++it) {
            if ((*it)->lastUse() < (*oldest)->lastUse())
                oldest = it;
        }
        dropLocked(QByteArray(oldest.key()));
    }
    m_logins.insert(digest, std::make_shared<StationLogin>(station, std::move(user), now));
    m_byStation.insert(station, digest);
    return token;
}

std::shared_ptr<StationLogin> LoginTokens::find(const QByteArray& station, const QByteArray& token)
{
    if (token.isEmpty())
        return {};
    const QByteArray digest = login_tokens::digestOf(token);
    std::lock_guard lock(m_mutex);
    const auto it = m_logins.constFind(digest);
    if (it == m_logins.constEnd())
        return {};
    // This copy keeps the login alive after the lock is released, even if another thread drops it.
    // Finding a login does not renew its last use; that takes touch().
    const std::shared_ptr<StationLogin> login = *it;
    const qint64 now = m_clock();
    if (!login->isLive(now, m_idleMs)) {
        dropLocked(digest);
        return {};
    }
    // Another station's token proves nothing of this one.
    if (!login_tokens::sameStation(login->station(), station))
        return {};
    return login;
}

void LoginTokens::end(const QByteArray& station, const QByteArray& token)
{
    if (token.isEmpty())
        return;
    const QByteArray digest = login_tokens::digestOf(token);
    std::lock_guard lock(m_mutex);
    const auto it = m_logins.constFind(digest);
    if (it != m_logins.constEnd() && login_tokens::sameStation((*it)->station(), station)) {
        dropLocked(digest);
        std::erase_if(m_grants, [&](const Grant& g) { return g.station == station; });
    }
}

void LoginTokens::grant(const QByteArray& station, AccreditGrant grant)
{
    std::lock_guard lock(m_mutex);
    const qint64 now = m_clock();
    std::erase_if(m_grants, [now](const Grant& g) { return g.until < now; });
    // A station asks one authorisation at a time: a new one of the same right replaces
    // one not yet used.
    std::erase_if(m_grants, [&](const Grant& g) {
        return g.station == station && g.grant.right == grant.right;
    });
    // A grant made at 10000 can be taken up to and including 70000.
    m_grants.push_back({station, std::move(grant), now + GrantMs, false});
}

std::optional<AccreditGrant> LoginTokens::take(const QByteArray& station, int right)
{
    std::lock_guard lock(m_mutex);
    const qint64 now = m_clock();
    std::erase_if(m_grants, [now](const Grant& g) { return g.until < now; });
    for (auto it = m_grants.begin(); it != m_grants.end(); ++it) {
        if (it->station == station && it->grant.right == right && it->until >= now) {
            // Moved out before the erase destroys the element; both happen under the lock, so two
            // calls cannot take the same grant.
            AccreditGrant taken = std::move(it->grant);
            m_grants.erase(it);
            return taken;
        }
    }
    return std::nullopt;
}

// matches runs with m_mutex held, so it must not call back into this object. A marked grant can
// still be taken, but a taken one can no longer be journalled.
bool LoginTokens::journal(const QByteArray& station, const QString& grantor,
                          const std::function<bool(int right)>& matches)
{
    std::lock_guard lock(m_mutex);
    const qint64 now = m_clock();
    for (Grant& g : m_grants) {
        if (g.station == station && !g.journalled && g.until >= now && g.grant.grantor == grantor &&
            matches(g.grant.right)) {
            g.journalled = true;
            return true;
        }
    }
    return false;
}
