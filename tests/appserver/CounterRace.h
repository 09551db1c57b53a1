#pragma once

#include "store/IdCounter.h"
#include "store/Store.h"

#include <QSet>
#include <QString>

#include <mutex>
#include <thread>
#include <vector>

// Six threads, half on each store, each reserving two ids of one counter
// perThread times: every id they were given, to check none came twice.
inline QSet<qint64> reserveFromTwoStores(Store& a, Store& b, int perThread)
{
    std::mutex mutex;
    QSet<qint64> seen;
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&, t] {
            Store& s = t % 2 ? a : b;
            for (int i = 0; i < perThread; ++i) {
                const qint64 last = IdCounter::reserve(s, QStringLiteral("T_CONSUME"),
                                                       QStringLiteral("0003"), 2);
                std::lock_guard lock(mutex);
                seen.insert(last);
                seen.insert(last - 1);
            }
        });
    }
    for (auto& t : threads)
        t.join();
    return seen;
}
