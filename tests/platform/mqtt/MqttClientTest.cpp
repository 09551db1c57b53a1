/*
 * Checks the client against a real mosquitto broker, or a port without one: message delivery,
 * connection state and log lines. Subscriptions and callbacks are registered before start(), and
 * results are awaited with MosquittoBroker::waitFor, because connecting and delivery go on after
 * start() and publish() have returned. The first two tests are skipped where no broker is
 * available; the last needs none.
 */
#include "mqtt/MqttClient.h"

#include "MosquittoBroker.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

MqttSettings settingsFor(quint16 port)
{
    MqttSettings s;
    s.port = port;
    // Equal bounds keep the reconnect delay short and fixed, so a client started before its broker
    // soon finds it.
    s.reconnectMinSecs = 1;
    s.reconnectMaxSecs = 1;
    return s;
}

struct Received
{
    QObject context;
    QList<std::pair<QString, QByteArray>> messages;

    // messages has no lock: the handler runs on the thread of context, which is the test's own.
    void listen(MqttClient& client, const QString& topic)
    {
        client.subscribe(topic, &context, [this](const QString& t, const QByteArray& p) {
            messages.append({t, p});
        });
    }
};

} // namespace

TEST(MqttClient, APublishedMessageReachesASubscriberOnTheReceiversThread)
{
    if (!MosquittoBroker::available())
        GTEST_SKIP() << "no mosquitto broker";
    const auto broker = MosquittoBroker::start();
    ASSERT_TRUE(broker);

    MqttClient subscriber(settingsFor(broker->port()));
    Received got;
    got.listen(subscriber, u"/kiv/#"_s);
    subscriber.start();
    MqttClient publisher(settingsFor(broker->port()));
    publisher.start();
    ASSERT_TRUE(MosquittoBroker::waitFor(
        [&] { return subscriber.isConnected() && publisher.isConnected(); }));

    // The subscription is on once the broker has it: publish until it arrives.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] {
        if (got.messages.isEmpty())
            publisher.publish(u"/kiv/roomstate"_s, R"({"cmd":1,"shopId":"001"})");
        // The short inner wait spaces the attempts. More than one copy may arrive, so the checks
        // below read just the first message.
        MosquittoBroker::waitFor([&] { return !got.messages.isEmpty(); }, 200);
        return !got.messages.isEmpty();
    }));
    EXPECT_EQ(got.messages.first().first, u"/kiv/roomstate"_s);
    EXPECT_EQ(got.messages.first().second, QByteArray(R"({"cmd":1,"shopId":"001"})"));
    EXPECT_FALSE(publisher.publish(u"/kiv/other"_s, "x", 3)) << "QoS 3 does not exist";
}

TEST(MqttClient, ABrokerThatIsDownIsLoggedOnceAndReachedWhenItComes)
{
    if (!MosquittoBroker::available())
        GTEST_SKIP() << "no mosquitto broker";
    // A port that nothing listens on, then a broker on it.
    quint16 port = 0;
    {
        const auto probe = MosquittoBroker::start();
        ASSERT_TRUE(probe);
        port = probe->port();
    }
    QStringList log;
    std::mutex logMutex;
    MqttClient client(settingsFor(port), [&](const QString& line) {
        // The callback may run on another thread than the test, so log is read and written under
        // logMutex.
        std::lock_guard lock(logMutex);
        log << line;
    });
    QObject context;
    int ups = 0;
    client.onConnectionChanged(&context, [&](bool up) { ups += up ? 1 : 0; });
    client.start();
    // Five refused publishes add no lines: the single entry stands for the whole outage, not for
    // an attempt.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(client.publish(u"/kiv/roomstate"_s, "{}"));
    {
        std::lock_guard lock(logMutex);
        EXPECT_EQ(log.size(), 1) << log.join(u'\n').toStdString();
    }

    const auto broker = MosquittoBroker::start(port);
    ASSERT_TRUE(broker);
    // Both are awaited because isConnected() may turn true before the callback has run; ups == 1
    // means the connection was announced once.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return client.isConnected() && ups == 1; }));
    EXPECT_TRUE(client.publish(u"/kiv/roomstate"_s, "{}"));
    std::lock_guard lock(logMutex);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.last().contains(u"已连接"_s));
}

TEST(MqttClient, StoppingWhileTheBrokerIsAwayReturnsAtOnce)
{
    MqttClient client(settingsFor(1));
    client.start();
    client.stop();
    EXPECT_FALSE(client.isConnected());
    EXPECT_FALSE(client.publish(u"/kiv/roomstate"_s, "{}"));
}
