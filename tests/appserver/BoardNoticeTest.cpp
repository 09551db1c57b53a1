/*
 * Runs a complete AppServer and checks that a changed room ends up as an MQTT notice on
 * /kiv/roomstate and in the board's next read. A change enters through the board object inside the
 * process or over RPC, as a station sends it, and a second MQTT client collects the payloads in a
 * list that the test polls. The broker starts first, because its port goes into the settings of
 * server and client. Two tests need no broker: one points the server at a dead port, the other
 * reads the MQTT settings from an ini file.
 */
#include "MosquittoBroker.h"

#include "../server/TestServer.h"
#include "board/RoomBoard.h"
#include "core/AppServer.h"
#include "mqtt/MqttClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/RoomStateRuleClient.h"
#include "rpc/RpcClient.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

AppServerSettings serverOn(const QTemporaryDir& dir, quint16 mqttPort)
{
    AppServerSettings s;
    // Port 0 lets the system choose a free port, which a test then reads from server.port(). The
    // database file lies in the caller's temporary directory, so that directory must outlive the
    // server.
    s.port = 0;
    s.loopbackOnly = true;
    s.user = u"kivds"_s;
    s.password = u"pw"_s;
    s.store.file = dir.filePath(u"kiv.db"_s);
    s.mqttEnabled = true;
    s.mqtt.port = mqttPort;
    return s;
}

void openBill(Store& store)
{
    store.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
               u"F_USERID, F_ISSTROKECARD) VALUES ('R1', '001', '0010001', ?, 1, 0, 'admin', 0)"_s,
               {Clock::currentDateTime()});
}

// Reads the board in process, without RPC, and takes row 0 for the room 0010001 that openBill
// writes to.
QString stateOfFirstRoom(RoomBoard& board)
{
    const auto s = board.read(u"001"_s);
    const int f = s->rooms->fieldIndex(u"F_STATE");
    return s->rooms->value(0, f).toString();
}

} // namespace

TEST(BoardNotice, AChangeIsAnnouncedToTheStationsAfterItsPreparation)
{
    if (!MosquittoBroker::available())
        GTEST_SKIP() << "no mosquitto broker";
    const auto broker = MosquittoBroker::start();
    ASSERT_TRUE(broker);
    QTemporaryDir dir;
    AppServer server(serverOn(dir, broker->port()));
    server.start();

    MqttSettings ms;
    ms.port = broker->port();
    MqttClient station(ms);
    QObject context;
    QList<QByteArray> notices;
    station.subscribe(u"/kiv/roomstate"_s, &context,
                      [&](const QString&, const QByteArray& payload) { notices << payload; });
    station.start();
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return station.isConnected(); }));

    openBill(server.store());
    // The server's client and the station's subscription come up in their own
    // time: change again until a notice arrives.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] {
        server.board()->roomsChanged(u"001"_s);
        // Waits for the preparation started by this change before looking for its notice. The
        // inner wait of 200 ms just paces the repeats; its result is dropped and the list is asked
        // again.
        server.board()->waitIdle();
        MosquittoBroker::waitFor([&] { return !notices.isEmpty(); }, 200);
        return !notices.isEmpty();
    }));
    // Repeated changes may have produced several notices, so the first one is compared. The
    // comparison is byte for byte, so key order and the lack of spaces count.
    EXPECT_EQ(notices.first(), QByteArray(R"({"cmd":1,"shopId":"001"})"));
    EXPECT_EQ(stateOfFirstRoom(*server.board()), u"未点单"_s);
}

TEST(BoardNotice, AStationsNoticeReachesTheStationsWhoseNextReadShowsTheChange)
{
    if (!MosquittoBroker::available())
        GTEST_SKIP() << "no mosquitto broker";
    const auto broker = MosquittoBroker::start();
    ASSERT_TRUE(broker);
    QTemporaryDir dir;
    AppServer server(serverOn(dir, broker->port()));
    server.start();

    MqttSettings ms;
    ms.port = broker->port();
    MqttClient other(ms);
    QObject context;
    QList<QByteArray> notices;
    other.subscribe(u"/kiv/roomstate"_s, &context,
                    [&](const QString&, const QByteArray& payload) { notices << payload; });
    other.start();
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return other.isConnected(); }));

    RpcClientSettings c;
    c.port = server.port();
    c.user = u"kivds"_s;
    c.password = u"pw"_s;
    c.callTimeoutMs = 5000;
    RpcClient station(std::make_unique<RpcTcpTransport>(c));
    station.open();
    // The room calls below go through this RPC client, so its login has to come before them.
    TestServer::logInAsAdministrator(server.store(), station);
    openBill(server.store());
    // The saving station's notice, as it sends it after its save.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] {
        TRoomRuleClient(&station).AsyncNotifyGenerateRoom(u"001"_s);
        MosquittoBroker::waitFor([&] { return !notices.isEmpty(); }, 200);
        return !notices.isEmpty();
    }));
    EXPECT_EQ(notices.first(), QByteArray(R"({"cmd":1,"shopId":"001"})"));
    const TParams read = TRoomStateRuleClient(&station).GetOnlyRoomForShow(u"001"_s);
    const auto rooms = DataPacketCodec::decode(read.ParamByName(u"ROOMDATA").AsBytes());
    const int id = rooms->fieldIndex(u"F_ROOMID");
    int row = 0;
    while (row < rooms->recordCount() && rooms->value(row, id).toString() != u"0010001"_s)
        ++row;
    // The search stops at the record count when the room is missing, and this ends the test before
    // such a row is read.
    ASSERT_LT(row, rooms->recordCount());
    EXPECT_EQ(rooms->value(row, rooms->fieldIndex(u"F_STATE")).toString(), u"未点单"_s);
}

TEST(BoardNotice, ABrokerThatIsDownFailsNoChange)
{
    QTemporaryDir dir;
    AppServer server(serverOn(dir, 1)); // nothing listens on port 1
    server.start();
    // Reading before the bill exists gets the free state prepared, so the later 未点单 has to come
    // from roomsChanged and not from a first preparation.
    EXPECT_EQ(stateOfFirstRoom(*server.board()), u"空闲"_s);
    openBill(server.store());
    EXPECT_NO_THROW(server.board()->roomsChanged(u"001"_s));
    server.board()->waitIdle();
    EXPECT_EQ(stateOfFirstRoom(*server.board()), u"未点单"_s);
}

TEST(BoardNotice, TheMqttSectionOfTheSettingsAndItsDefaults)
{
    QTemporaryDir dir;
    AppServerSettings s = AppServerSettings::read(dir.path(), {u"appserver"_s});
    EXPECT_TRUE(s.mqttEnabled);
    EXPECT_EQ(s.mqtt.host, u"127.0.0.1"_s);
    EXPECT_EQ(s.mqtt.port, 1883);

    QFile ini(dir.filePath(u"AppServer.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[MQTT]\r\nEnabled=0\r\nHost=10.0.0.5\r\nPort=1884\r\n");
    ini.close();
    s = AppServerSettings::read(dir.path(), {u"appserver"_s});
    EXPECT_FALSE(s.mqttEnabled);
    EXPECT_EQ(s.mqtt.host, u"10.0.0.5"_s);
    EXPECT_EQ(s.mqtt.port, 1884);

    // WriteOnly truncates the file, so the earlier Enabled, Host and Port lines are gone. 99999
    // lies above 65535, the highest port, and read throws instead of falling back to 1883.
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[MQTT]\r\nPort=99999\r\n");
    ini.close();
    EXPECT_THROW(AppServerSettings::read(dir.path(), {u"appserver"_s}), EConvertError);
}
