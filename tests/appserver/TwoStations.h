#pragma once

// Two other stations on a loopback server, each its own pool of one connection, logged in
// as the administrator: for the races where two desks send their calls at the same moment.
#include "../server/TestServer.h"
#include "ConnectionPool.h"

#include <functional>
#include <latch>
#include <memory>
#include <thread>

class TwoStations
{
public:
    explicit TwoStations(const TestServer& aServer)
    {
        for (auto& pool : m_pools) {
            pool = std::make_unique<TFixedConnectionPool>(
                QStringLiteral("127.0.0.1"), QString::fromUtf16(TestServer::User),
                QString::fromUtf16(TestServer::Password), aServer.port(), 1, 60000, 600000,
                10000);
            aServer.logInStation(pool->Station());
        }
    }

    TFixedConnectionPool& station(int aIndex) { return *m_pools[aIndex]; }

    // Runs first on the first station and second on the other, let go together.
    void race(const std::function<void(RpcClient&)>& first,
              const std::function<void(RpcClient&)>& second)
    {
        std::latch start(2);
        std::thread a([&] {
            IConnection c = m_pools[0]->GetConnection();
            start.arrive_and_wait();
            first(c.Connection());
        });
        std::thread b([&] {
            IConnection c = m_pools[1]->GetConnection();
            start.arrive_and_wait();
            second(c.Connection());
        });
        a.join();
        b.join();
    }

private:
    std::unique_ptr<TFixedConnectionPool> m_pools[2];
};
