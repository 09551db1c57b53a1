/*
 * Checks how a station listens for room and parameter notices over MQTT. The first tests call the
 * static helpers that judge a payload, match its shop and read the broker settings, and need no
 * broker. The last one runs a real mosquitto with the client under test and a second client as
 * sender, and is skipped where mosquitto is not installed. There the callbacks only count, and the
 * counts show which messages were acted on.
 */
#include "RoomStateClient.h"

#include "MosquittoBroker.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(RoomStateClient, OnlyCommandOneInReadableJsonCounts)
{
    // The number 1 and the text "1" both count, but 1.5 is not cut down to 1. An object inside an
    // array, cut-off JSON, raw bytes with a zero among them and 100000 open brackets must all give
    // a plain false.
    const QList<std::pair<QByteArray, bool>> cases{
        {R"({"cmd":1})", true},
        {R"({"cmd":1,"shopId":"001"})", true},
        {R"({"cmd":"1"})", true},
        {R"({"cmd":2})", false},
        {R"({"cmd":1.5})", false},
        {R"({"shopId":"001"})", false},
        {R"([{"cmd":1}])", false},
        {R"({"cmd":1)", false},
        {"", false},
        {QByteArray("\xff\xfe\x00{", 4), false},
        {QByteArray(100000, '['), false},
    };
    for (const auto& [payload, expected] : cases)
        EXPECT_EQ(TRoomStateClient::IsCommandOne(payload), expected) << payload.left(40).data();
}

// A chain's server announces every shop's change to every station: each station takes its
// own shop's, and those that name no shop.
TEST(RoomStateClient, ARoomNoticeCountsOnlyForTheShopItNames)
{
    struct Case
    {
        QByteArray payload;
        QString station;
        bool taken;
    };
    // Blanks around the shop id are ignored and the number 1 matches station "1". A null shop is
    // the same as none, and a station without a shop id takes even a notice for 002.
    const QList<Case> cases{
        {R"({"cmd":1,"shopId":"001"})", u"001"_s, true},
        {R"({"cmd":1,"shopId":"002"})", u"001"_s, false},
        {R"({"cmd":1,"shopId":" 001 "})", u"001"_s, true},
        {R"({"cmd":1,"shopId":1})", u"1"_s, true},
        {R"({"cmd":1})", u"001"_s, true},
        {R"({"cmd":1,"shopId":null})", u"001"_s, true},
        {R"({"cmd":1,"shopId":"002"})", QString(), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TRoomStateClient::IsForShop(c.payload, c.station), c.taken)
            << c.payload.data() << " at " << c.station.toStdString();
}

TEST(RoomStateClient, TheBrokerComesFromTheConnectionFileElseTheServer)
{
    QTemporaryDir dir;
    // There is no connection file yet, so the host is the server passed in and the other values
    // are the defaults.
    MqttSettings s = TRoomStateClient::ReadSettings(dir.path(), u"10.0.0.5"_s);
    EXPECT_EQ(s.host, u"10.0.0.5"_s);
    EXPECT_EQ(s.port, 1883);
    EXPECT_EQ(s.reconnectMinSecs, 5);
    EXPECT_EQ(s.reconnectMaxSecs, 5);
    QFile f(dir.filePath(u"dsDataBase.Connection"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Keys match in any letter case and with blanks around "=". "Port=211" belongs to something
    // else and must not be taken for MqttPort.
    f.write("Port=211\r\nmqtthost = 192.168.1.9\r\nMqttPort=18830\r\n");
    f.close();
    s = TRoomStateClient::ReadSettings(dir.path(), u"10.0.0.5"_s);
    EXPECT_EQ(s.host, u"192.168.1.9"_s);
    EXPECT_EQ(s.port, 18830);
}

TEST(RoomStateClient, CommandOneOnEachTopicActsAndTheLinkComesBackAfterABrokerRestart)
{
    if (!MosquittoBroker::available())
        GTEST_SKIP() << "mosquitto not installed";
    auto broker = MosquittoBroker::start();
    ASSERT_TRUE(broker);
    MqttSettings settings;
    settings.port = broker->port();
    settings.reconnectMinSecs = 5;
    settings.reconnectMaxSecs = 5;

    int rooms = 0, parameters = 0;
    TRoomStateClient client;
    client.stationShop = [] { return u"001"_s; };
    client.onRoomState = [&] { ++rooms; };
    client.onParameter = [&] { ++parameters; };
    client.MonitorRoomState(settings);
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return client.IsConnected(); }));

    // The sender reconnects after 1 second, so after the restart the wait is mainly for the client
    // under test with its 5.
    MqttSettings sender = settings;
    sender.reconnectMinSecs = 1;
    sender.reconnectMaxSecs = 1;
    MqttClient peer(sender);
    peer.start();
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return peer.isConnected(); }));
    // The subscription may land a moment after the connect: send until it is heard.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] {
        peer.publish(u"/kiv/roomstate"_s, R"({"cmd":1})");
        MosquittoBroker::waitFor([&] { return rooms > 0; }, 200);
        return rooms > 0;
    }));
    // The loop above may have been heard more than once, so later checks compare with this count
    // and not with 1.
    const int roomsBefore = rooms;
    peer.publish(u"/kiv/roomstate"_s, R"({"cmd":2})");
    peer.publish(u"/kiv/roomstate"_s, R"({"cmd":1,"shopId":"002"})");
    peer.publish(u"/kiv/parameter"_s, R"({"cmd":0})");
    // The one parameter command that counts is sent last; once it is heard, the three before it
    // should have had their turn.
    peer.publish(u"/kiv/parameter"_s, R"({"cmd":1})");
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return parameters == 1; }));
    // The condition is never true, so this is a pause of 200 ms in which a wrongly accepted
    // message could still show up.
    MosquittoBroker::waitFor([] { return false; }, 200);
    EXPECT_EQ(rooms, roomsBefore);
    EXPECT_EQ(parameters, 1);

    // The broker must return on the same port, since both clients keep the settings they were
    // started with.
    const quint16 port = broker->port();
    broker.reset();
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return !client.IsConnected(); }));
    broker = MosquittoBroker::start(port);
    ASSERT_TRUE(broker);
    // 15 seconds leave room for the 5-second reconnect delay and a further attempt.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return client.IsConnected() && peer.isConnected(); },
                                         15000));
    // A connection alone does not prove that the subscription is back, so the command is repeated
    // until a second one is heard.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] {
        peer.publish(u"/kiv/parameter"_s, R"({"cmd":1})");
        MosquittoBroker::waitFor([&] { return parameters > 1; }, 200);
        return parameters > 1;
    }));
    client.StopMonitor();
    EXPECT_FALSE(client.IsMonitoring());
    peer.stop();
}
