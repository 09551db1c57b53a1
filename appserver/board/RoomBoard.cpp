/*
 * Keeps the latest prepared snapshot of each existing shop and makes new ones, on the calling
 * thread or on one worker thread that empties a queue. A read compares the shop's mark in the
 * database with the stamp of the kept snapshot and prepares again when the mark has moved on. A
 * mutex per shop lets one thread at a time prepare that shop, while m_mutex guards the shared
 * fields and is not held during store work. Where both are needed, the shop's mutex is taken
 * first.
 */
#include "RoomBoard.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

// The thread starts here, in the initialiser list. m_thread is declared last, so the fields run()
// uses are already built.
RoomBoard::RoomBoard(Store& store, Hooks hooks)
    : m_store(store), m_hooks(std::move(hooks)), m_thread([this] { run(); })
{
}

RoomBoard::~RoomBoard()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_pending.clear();
        m_pendingSet.clear();
    }
    m_wake.notify_all();
    // run() uses the members until it returns, so they may not be destroyed before this join.
    m_thread.join();
}

std::shared_ptr<const BoardSnapshot> RoomBoard::cached(const QString& shop, qint64 stamp) const
{
    std::lock_guard lock(m_mutex);
    const auto it = m_snapshots.constFind(shop);
    // Marks only move on: a snapshot made at the mark read or later is current.
    if (it != m_snapshots.constEnd() && (*it)->stamp >= stamp)
        return *it;
    return {};
}

std::shared_ptr<std::mutex> RoomBoard::shopMutex(const QString& shop)
{
    // Entries are never removed, so threads that ask for one shop meet on the same mutex.
    std::lock_guard lock(m_mutex);
    std::shared_ptr<std::mutex>& m = m_shopMutexes[shop];
    if (!m)
        m = std::make_shared<std::mutex>();
    return m;
}

std::shared_ptr<const BoardSnapshot> RoomBoard::prepareHeld(const QString& shop)
{
    // The mark first: data read after it is at least as new as the mark says.
    const qint64 stamp = RoomBoardData::readStamp(m_store, shop);
    auto snapshot = std::make_shared<const BoardSnapshot>(
        RoomBoardData::prepare(m_store, shop, RoomBoardData::shopOptions(m_store, shop), stamp));
    // Held just to publish the result; readers of other shops do not wait for the queries above.
    std::lock_guard lock(m_mutex);
    ++m_preparations;
    m_snapshots.insert(shop, snapshot);
    return snapshot;
}

std::shared_ptr<const BoardSnapshot> RoomBoard::read(const QString& shop)
{
    const qint64 stamp = RoomBoardData::readStamp(m_store, shop);
    if (auto s = cached(shop, stamp))
        return s;
    if (!RoomBoardData::shopExists(m_store, shop))
        return std::make_shared<const BoardSnapshot>(
            RoomBoardData::prepare(m_store, shop, BoardOptions{}, stamp));
    const std::shared_ptr<std::mutex> m = shopMutex(shop);
    std::lock_guard hold(*m);
    // Another reader or the regeneration thread may have prepared it meanwhile.
    if (auto s = cached(shop, stamp))
        return s;
    return prepareHeld(shop);
}

std::shared_ptr<const BoardSnapshot> RoomBoard::read(const QString& shop,
                                                     const BoardOptions& options)
{
    std::shared_ptr<const BoardSnapshot> s = read(shop);
    if (s->options == options)
        return s;
    // Carries the stamp of the kept snapshot, though its rows may be newer than that mark.
    return std::make_shared<const BoardSnapshot>(
        RoomBoardData::prepare(m_store, shop, options, s->stamp));
}

std::shared_ptr<const BoardSnapshot> RoomBoard::prepare(const QString& shop)
{
    if (!RoomBoardData::shopExists(m_store, shop))
        return read(shop);
    const std::shared_ptr<std::mutex> m = shopMutex(shop);
    std::lock_guard hold(*m);
    return prepareHeld(shop);
}

void RoomBoard::request(const QString& shop)
{
    // Only shops that exist take a place in the queue, so that nothing a
    // station sends can make it grow.
    if (!RoomBoardData::shopExists(m_store, shop))
        return;
    {
        std::lock_guard lock(m_mutex);
        if (m_stopping || m_pendingSet.contains(shop))
            return;
        m_pending << shop;
        m_pendingSet.insert(shop);
    }
    m_wake.notify_one();
}

void RoomBoard::roomsChanged(const QString& shop)
{
    try {
        if (!RoomBoardData::shopExists(m_store, shop))
            return;
        // The mark moves before the request, so the worker thread cannot start on the old one.
        RoomBoardData::touch(m_store, shop);
        request(shop);
    } catch (const std::exception& e) {
        log(u"房态数据标记失败 [%1]: %2"_s.arg(shop, exceptionMessage(e)));
    }
}

int RoomBoard::preparations() const
{
    std::lock_guard lock(m_mutex);
    return m_preparations;
}

void RoomBoard::waitIdle()
{
    std::unique_lock lock(m_mutex);
    // m_running covers the shop already taken from the queue but not finished.
    m_idle.wait(lock, [this] { return m_pending.isEmpty() && !m_running; });
}

void RoomBoard::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_pending.isEmpty(); });
        if (m_stopping)
            break;
        const QString shop = m_pending.takeFirst();
        // Taken out before the work starts, so that a request during the preparation queues the
        // shop again.
        m_pendingSet.remove(shop);
        m_running = true;
        lock.unlock();
        try {
            if (m_hooks.beforePreparation)
                m_hooks.beforePreparation(shop);
            {
                const std::shared_ptr<std::mutex> m = shopMutex(shop);
                std::lock_guard hold(*m);
                prepareHeld(shop);
            }
            // The shop's mutex is free again here, so the hook can read the shop without blocking
            // itself.
            if (m_hooks.prepared)
                m_hooks.prepared(shop);
        } catch (const std::exception& e) {
            // A failure costs this one preparation; an exception leaving the thread function would
            // end the program.
            log(u"房态数据准备失败 [%1]: %2"_s.arg(shop, exceptionMessage(e)));
        }
        lock.lock();
        m_running = false;
        m_idle.notify_all();
    }
    m_running = false;
    m_idle.notify_all();
}

void RoomBoard::log(const QString& line) const
{
    if (m_hooks.log)
        m_hooks.log(line);
}
