#include "MosquittoBroker.h"

#include "../server/TestServer.h"
#include "board/RoomBoard.h"
#include "core/AppServer.h"
#include "mqtt/MqttClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "store/Store.h"

#include "DateTime.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "rpc/RpcClient.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A station's saves of a bill on the running server, and what its board
// data shows afterwards.
class BillBoardTest : public ::testing::Test
{
protected:
    void startServer(quint16 mqttPort)
    {
        AppServerSettings s;
        s.port = 0;
        s.loopbackOnly = true;
        s.user = u"kivds"_s;
        s.password = u"pw"_s;
        s.store.file = dir.filePath(u"kiv.db"_s);
        s.mqttEnabled = true;
        s.mqtt.port = mqttPort;
        server = std::make_unique<AppServer>(s);
        server->start();
        RpcClientSettings c;
        c.port = server->port();
        c.user = s.user;
        c.password = s.password;
        conn = std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(c));
        conn->open();
        TestServer::logInAsAdministrator(server->store(), *conn);
    }

    // Room 103's word on the board as prepared now.
    QString room103()
    {
        const auto s = server->board()->read(u"001"_s);
        const int id = s->rooms->fieldIndex(u"F_ROOMID");
        const int state = s->rooms->fieldIndex(u"F_STATE");
        for (int r = 0; r < s->rooms->recordCount(); ++r) {
            if (s->rooms->value(r, id).toString() == u"0010003"_s)
                return s->rooms->value(r, state).toString();
        }
        return {};
    }

    // Opens bill B1 on room 103 as order entry saves it.
    void saveBill(int& errors, QString& message)
    {
        TReceiveRuleClient r(conn.get());
        TClientDataSet ds;
        ds.SetData(r.GetByID(u"-1"_s));
        ds.Append();
        ds.FieldByName(u"F_ID")->SetAsString(u"B1"_s);
        ds.FieldByName(u"F_SHOPID")->SetAsString(u"001"_s);
        ds.FieldByName(u"F_ROOMID")->SetAsString(u"0010003"_s);
        ds.FieldByName(u"F_DATETIME")
            ->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
        ds.FieldByName(u"F_AMOUNT")->SetAsInteger(1);
        ds.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        ds.Post();
        r.Save(ds.Delta(), OleVariant(), errors, message);
    }

    // A running line on B1.
    void saveLine(int& errors, QString& message)
    {
        TConsumeRuleClient c(conn.get());
        TClientDataSet ds;
        ds.SetData(c.GetByReceiveID(u"-1"_s));
        ds.Append();
        ds.FieldByName(u"F_ID")->SetAsString(u"L1"_s);
        ds.FieldByName(u"F_RECEIVEID")->SetAsString(u"B1"_s);
        ds.FieldByName(u"F_GOODSID")->SetAsString(u"0003"_s);
        ds.FieldByName(u"F_USERID")->SetAsString(u"admin"_s);
        ds.FieldByName(u"F_STARTDATETIME")
            ->SetAsDateTime(TDateTime::fromDateTime(Clock::currentDateTime()));
        ds.Post();
        c.Save(
            TGetSaveAllRule::GetConsume(ds.Delta(), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}),
            errors, message, false);
    }

    QTemporaryDir dir;
    std::unique_ptr<AppServer> server;
    std::unique_ptr<RpcClient> conn;
};

} // namespace

TEST_F(BillBoardTest, ASavedBillIsAnnouncedAndShownOnTheBoard)
{
    if (!MosquittoBroker::available())
        GTEST_SKIP() << "no mosquitto broker";
    const auto broker = MosquittoBroker::start();
    ASSERT_TRUE(broker);
    startServer(broker->port());
    MqttSettings ms;
    ms.port = broker->port();
    MqttClient station(ms);
    QObject context;
    QList<QByteArray> notices;
    station.subscribe(u"/kiv/roomstate"_s, &context,
                      [&](const QString&, const QByteArray& payload) { notices << payload; });
    station.start();
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return station.isConnected(); }));
    // The server's client comes up in its own time: until it has, a notice
    // may be lost.
    ASSERT_TRUE(MosquittoBroker::waitFor([&] {
        server->board()->roomsChanged(u"001"_s);
        server->board()->waitIdle();
        MosquittoBroker::waitFor([&] { return !notices.isEmpty(); }, 200);
        return !notices.isEmpty();
    }));
    EXPECT_EQ(room103(), u"空闲"_s);

    int errors = -1;
    QString message;
    notices.clear();
    saveBill(errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(notices.first(), QByteArray(R"({"cmd":1,"shopId":"001"})"));
    EXPECT_EQ(room103(), u"未点单"_s);

    notices.clear();
    saveLine(errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    ASSERT_TRUE(MosquittoBroker::waitFor([&] { return !notices.isEmpty(); }));
    EXPECT_EQ(room103(), u"使用中"_s);
}

TEST_F(BillBoardTest, ABrokerThatIsDownFailsNoSave)
{
    startServer(1); // nothing listens on port 1
    int errors = -1;
    QString message;
    saveBill(errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    server->board()->waitIdle();
    EXPECT_EQ(room103(), u"未点单"_s);
}

TEST_F(BillBoardTest, ASurchargeNoticeOfAReceivePreparesItsShopAgain)
{
    startServer(1);
    EXPECT_EQ(room103(), u"空闲"_s);
    // A bill the board has not heard of yet.
    server->store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                         u"F_USERID) VALUES ('B2', '001', '0010003', ?, 1, 'admin')"_s,
                         {Clock::currentDateTime()});
    TConsumeRuleClient c(conn.get());
    c.AsyncNotifyGenerateSurcharge(u"T_CHECKOUT"_s, u"B2"_s);
    c.AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, u"nobody"_s);
    server->board()->waitIdle();
    EXPECT_EQ(room103(), u"空闲"_s);
    c.AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, u"B2"_s);
    server->board()->waitIdle();
    EXPECT_EQ(room103(), u"未点单"_s);
}
