/*
 * Failures are counted in two hash maps, one keyed by address and one by shortened user name, and
 * each count holds the earliest time of the next attempt. An attempt reserves its turn in
 * waitTurn() and sleeps until then; its outcome goes to failed(), which pushes the turn back, or
 * to succeeded(), which drops both counts. Refusals pass through note(), which holds back repeats
 * in a window per address. One mutex guards the counts, the windows and the stop flag, and is
 * released before the log function or a sleeper runs. After stop(), waitTurn() returns false until
 * resume().
 */
#include "RpcLoginGuard.h"

#include "DateTime.h"
#include "RpcDispatcher.h"

#include <chrono>

using namespace Qt::StringLiterals;

namespace {

qint64 nowMs()
{
    return Clock::currentDateTime().toMSecsSinceEpoch();
}

// User names are keys only up to this length: a name of 64 KiB costs no more
// than one of 64 characters.
constexpr qsizetype kUserKeyLength = 64;
constexpr qsizetype kLoggedNameLength = 5;
// Ended minutes are looked for at most this often.
constexpr qint64 kFlushEveryMs = 1000;

} // namespace

RpcLoginGuard::RpcLoginGuard(QString what, LogFunction log)
    : RpcLoginGuard(std::move(what), std::move(log), Settings())
{
}

RpcLoginGuard::RpcLoginGuard(QString what, LogFunction log, Settings settings)
    : m_what(std::move(what)), m_log(std::move(log)), m_settings(settings)
{
}

RpcLoginGuard::~RpcLoginGuard()
{
    stop();
}

void RpcLoginGuard::setSleeper(Sleeper sleeper)
{
    std::lock_guard lock(m_mutex);
    m_sleeper = std::move(sleeper);
}

QString RpcLoginGuard::userKey(const QString& user)
{
    return user.left(kUserKeyLength);
}

QString RpcLoginGuard::loggedName(QStringView user)
{
    QString out = RpcDispatcher::escapeControls(user.left(kLoggedNameLength));
    if (user.size() > kLoggedNameLength)
        out += u'…';
    return out;
}

// With the default settings 4 failures give 0, 5 give 1000 ms, 8 give 8000 ms, and 11 would give
// 64000 ms but are held to 60000. The shift stops at 30 so that a long run of failures cannot
// shift the delay out of 64 bits.
qint64 RpcLoginGuard::delayAfter(int failures) const
{
    if (failures < m_settings.freeFailures)
        return 0;
    const int doublings = qMin(failures - m_settings.freeFailures, 30);
    const qint64 delay = m_settings.firstDelayMs << doublings;
    return delay < 0 ? m_settings.maxDelayMs : qMin(delay, m_settings.maxDelayMs);
}

// An expired count reads as absent but stays in the map, as this lookup is const. The pointer
// leads into the map, so it is good only under the lock and until that map changes.
const RpcLoginGuard::Count* RpcLoginGuard::findLocked(const QHash<QString, Count>& map,
                                                      const QString& key, qint64 now) const
{
    const auto it = map.constFind(key);
    if (it == map.constEnd() || it->failures == 0 ||
        now - it->lastFailure > m_settings.forgetMs)
        return nullptr;
    return &*it;
}

// Finds or creates the count to add to; an expired one starts again from zero. The caller must
// hold the lock, and the reference lasts until the map next changes.
RpcLoginGuard::Count& RpcLoginGuard::countLocked(QHash<QString, Count>& map, const QString& key,
                                                 qint64 now)
{
    auto it = map.find(key);
    if (it != map.end()) {
        if (now - it->lastFailure > m_settings.forgetMs)
            *it = Count{};
        return *it;
    }
    // The full scan runs only when a new key meets a full map. If nothing has expired, an
    // arbitrary entry goes, since QHash keeps no order.
    if (map.size() >= m_settings.maxEntries) {
        for (auto i = map.begin(); i != map.end();)
            i = now - i->lastFailure > m_settings.forgetMs ? map.erase(i) : std::next(i);
        if (map.size() >= m_settings.maxEntries)
            map.erase(map.begin());
    }
    return map[key];
}

// Reserves nothing, unlike waitTurn(), so asking repeatedly does not move the turn.
qint64 RpcLoginGuard::delayFor(const QString& address, const QString& user) const
{
    std::lock_guard lock(m_mutex);
    const qint64 now = nowMs();
    const Count* a = findLocked(m_byAddress, address, now);
    if (!a)
        return 0;
    qint64 at = qMax(now, a->next);
    if (const Count* u = findLocked(m_byUser, userKey(user), now))
        at = qMax(at, u->next);
    return at - now;
}

bool RpcLoginGuard::waitTurn(const QString& address, const QString& user)
{
    qint64 wait = 0;
    Sleeper sleeper;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped)
            return false;
        const qint64 now = nowMs();
        // An address that has not failed waits for nothing, whoever else
        // guesses at the same user.
        if (!findLocked(m_byAddress, address, now))
            return true;
        Count& a = m_byAddress[address];
        qint64 at = qMax(now, a.next);
        Count* u = nullptr;
        if (findLocked(m_byUser, userKey(user), now)) {
            u = &m_byUser[userKey(user)];
            at = qMax(at, u->next);
        }
        // The next attempt waits behind this one: attempts sent side by side
        // on several connections take their turns one after the other.
        a.next = at + delayAfter(a.failures);
        if (u)
            u->next = qMax(u->next, at + delayAfter(u->failures));
        wait = at - now;
        // Copied under the lock and called without it, so a sleeper may take its time or call the
        // guard.
        sleeper = m_sleeper;
    }
    if (wait <= 0)
        return true;
    if (sleeper)
        return sleeper(wait);
    std::unique_lock lock(m_mutex);
    // wait_for() returns the predicate's value: true when stopped, false when the time ran out,
    // hence the negation. The predicate also absorbs spurious wake-ups.
    return !m_wake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return m_stopped; });
}

void RpcLoginGuard::failed(const QString& address, const QString& user, const QString& reason)
{
    {
        std::lock_guard lock(m_mutex);
        const qint64 now = nowMs();
        for (Count* c : {&countLocked(m_byAddress, address, now),
                         &countLocked(m_byUser, userKey(user), now)}) {
            ++c->failures;
            c->lastFailure = now;
            // The later time wins, so a failure never shortens a queue that waiting attempts have
            // already built up.
            c->next = qMax(c->next, now + delayAfter(c->failures));
        }
    }
    note(address, u"拒绝%1 %2: 用户 %3 %4"_s.arg(m_what, address, loggedName(user), reason));
}

void RpcLoginGuard::note(const QString& address, const QString& text)
{
    QStringList lines;
    {
        std::lock_guard lock(m_mutex);
        const qint64 now = nowMs();
        // Comes before the lookup below, because flushing erases from m_windows and would
        // invalidate the iterator. This address is excepted so that its held-back count joins its
        // own new line instead of making a separate one.
        if (now - m_lastFlush >= kFlushEveryMs) {
            flushLocked(now, lines, address);
            m_lastFlush = now;
        }
        auto it = m_windows.find(address);
        if (it != m_windows.end() && now - it->start < m_settings.logWindowMs) {
            ++it->unlogged;
            it->lastText = text;
        } else {
            QString line = text;
            if (it != m_windows.end() && it->unlogged > 0)
                line += u" (前一分钟内另有 %1 次)"_s.arg(it->unlogged);
            lines << line;
            if (it == m_windows.end() && m_windows.size() >= m_settings.maxEntries)
                m_windows.erase(m_windows.begin());
            // Replaces an ended window, so its count must already be in the line. A first refusal,
            // three more within the minute and one after 61 seconds give two lines, the second
            // mentioning 3.
            m_windows.insert(address, LogWindow{now, 0, text});
        }
    }
    if (m_log) {
        for (const QString& line : std::as_const(lines))
            m_log(line);
    }
}

void RpcLoginGuard::succeeded(const QString& address, const QString& user)
{
    std::lock_guard lock(m_mutex);
    m_byAddress.remove(address);
    m_byUser.remove(userKey(user));
}

// Logs the last text of each ended window that held something back, then drops the window. Lines
// are only collected here; the caller writes them after unlocking.
void RpcLoginGuard::flushLocked(qint64 now, QStringList& lines, const QString& except)
{
    for (auto it = m_windows.begin(); it != m_windows.end();) {
        if (it.key() == except || now - it->start < m_settings.logWindowMs) {
            ++it;
            continue;
        }
        if (it->unlogged > 0)
            lines << it->lastText + u" (前一分钟内另有 %1 次)"_s.arg(it->unlogged);
        it = m_windows.erase(it);
    }
}

void RpcLoginGuard::flush()
{
    QStringList lines;
    {
        std::lock_guard lock(m_mutex);
        // Moving the time on by one window length makes windows still running count as ended.
        flushLocked(nowMs() + m_settings.logWindowMs, lines, QString());
    }
    if (m_log) {
        for (const QString& line : std::as_const(lines))
            m_log(line);
    }
}

void RpcLoginGuard::stop()
{
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a waiter cannot test the flag, miss the notification and
        // then sleep its full time.
        m_stopped = true;
    }
    m_wake.notify_all();
}

void RpcLoginGuard::resume()
{
    std::lock_guard lock(m_mutex);
    m_stopped = false;
}
