#pragma once

#include "RoomBoardData.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class Store;

// The prepared board data of every shop the server has been asked about
// (docs/station/room-board.md), and the one thread that prepares it again on
// request. Handlers call it from their session threads.
//
// Correct with several servers on one database: every change moves the
// shop's mark in the database, and a read whose data is older than the mark
// prepares again, whichever server moved it.
class RoomBoard
{
public:
    struct Hooks
    {
        // After each requested preparation, on the regeneration thread (the
        // server announces the new data here).
        std::function<void(const QString& shop)> prepared;
        std::function<void(const QString& line)> log;
        // Before each requested preparation, on the regeneration thread.
        std::function<void(const QString& shop)> beforePreparation;
    };

    explicit RoomBoard(Store& store, Hooks hooks = {});
    // Ends the regeneration thread after the preparation under way; requests
    // still waiting are dropped.
    ~RoomBoard();
    RoomBoard(const RoomBoard&) = delete;
    RoomBoard& operator=(const RoomBoard&) = delete;

    // The shop's prepared data; prepared now when there is none yet or the
    // shop changed since. Readers of one shop share one preparation. A shop
    // that does not exist gets empty rows, kept nowhere.
    std::shared_ptr<const BoardSnapshot> read(const QString& shop);
    // The same rows worked out with other defaults than the shop's own (not
    // kept); with the shop's own, read(shop).
    std::shared_ptr<const BoardSnapshot> read(const QString& shop, const BoardOptions& options);
    // Prepares the shop now on the calling thread and keeps the result.
    std::shared_ptr<const BoardSnapshot> prepare(const QString& shop);
    // Asks the regeneration thread to prepare the shop; returns at once.
    // Requests waiting for one shop are one; a request while the shop is
    // being prepared makes one more preparation after it.
    void request(const QString& shop);
    // After a change that boards show has committed: marks the shop changed
    // in the database and requests it. Never throws: the change is saved
    // already, a failure here is logged.
    void roomsChanged(const QString& shop);

    // Preparations made so far (requested and read-triggered).
    int preparations() const;
    // Blocks until no request waits or runs.
    void waitIdle();

private:
    std::shared_ptr<const BoardSnapshot> cached(const QString& shop, qint64 stamp) const;
    std::shared_ptr<std::mutex> shopMutex(const QString& shop);
    // Under the shop's mutex.
    std::shared_ptr<const BoardSnapshot> prepareHeld(const QString& shop);
    void run();
    void log(const QString& line) const;

    Store& m_store;
    Hooks m_hooks;

    mutable std::mutex m_mutex; // guards everything below but the thread
    QHash<QString, std::shared_ptr<const BoardSnapshot>> m_snapshots;
    QHash<QString, std::shared_ptr<std::mutex>> m_shopMutexes;
    QStringList m_pending;
    QSet<QString> m_pendingSet;
    bool m_running = false;
    bool m_stopping = false;
    int m_preparations = 0;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::thread m_thread;
};
