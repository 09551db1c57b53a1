#include "relay/KivTcpClientUnt.h"

#include "FakeRelay.h"
#include "Gbk.h"
#include "RelayTestSupport.h"
#include "RelayWait.h"
#include "TestPorts.h"
#include "relay/RelayLog.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class KivTcpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = std::make_unique<TKivTcpClient>();
        TKivTcpClientTiming timing;
        timing.TickMs = 5;
        client->setTiming(timing);
        client->setOnDisplay([this](const QString& line) { shown.append(line); });
    }

    void connectTo(FakeRelay& relay)
    {
        client->setAddr(u"127.0.0.1"_s);
        client->setPort(QString::number(relay.port()));
        client->Start();
        ASSERT_TRUE(waitUntil([&] { return client->isConnected() && relay.connected(); }));
    }

    // Settings that the timer reads before each attempt.
    void useTimer(quint16 port)
    {
        client->setSettingsSource([port] {
            TKivTcpClientSettings s;
            s.Port = QString::number(port);
            return s;
        });
        client->setIsNeedTcp(true);
    }

    std::unique_ptr<TKivTcpClient> client;
    QStringList shown;
};

QByteArray envelopeLine(TKivServiceCommand command, const QString& content)
{
    TKivServiceData data;
    data.Command = command;
    data.Content = content;
    return Gbk::encode(TKivService::StrTrimLineBreak(TKivService::EncKivServiceData(data)));
}

} // namespace

TEST_F(KivTcpClientTest, StartsDisconnectedWithTheDefaults)
{
    EXPECT_EQ(client->State(), u"断开");
    EXPECT_EQ(client->Addr(), u"127.0.0.1");
    EXPECT_EQ(client->Port(), u"5201");
    EXPECT_FALSE(client->IsNeedTcp());
    EXPECT_EQ(client->ClientInfo().TotalCount, 0);
    EXPECT_EQ(TKivTcpClientTiming{}.TickMs, 30);
    EXPECT_EQ(TKivTcpClientTiming{}.KeepAliveMs, 20000);
    EXPECT_EQ(TKivTcpClientTiming{}.MaxLineAgeSecs, 180);
}

TEST_F(KivTcpClientTest, BlankLinesAreNotQueuedAndControlCharactersAreRemoved)
{
    FakeRelay relay;
    connectTo(relay);
    EXPECT_EQ(client->State(), u"连接");
    for (const QByteArray& blank : {QByteArray(), QByteArray("   "), QByteArray("\r\n\t\x01 ")})
        EXPECT_TRUE(client->SendStr(blank));
    EXPECT_EQ(client->ClientInfo().TotalCount, 0);
    EXPECT_EQ(client->queuedCount(), 0);

    client->SendStr(Gbk::encode(u"<a>\r\n\t<b>中文</b>\n</a> "));
    ASSERT_TRUE(waitUntil([&] { return relay.messages().size() == 1; }));
    EXPECT_EQ(relay.messages()[0], Gbk::encode(u"<a><b>中文</b></a> "));
    EXPECT_EQ(client->ClientInfo().TotalCount, 1);
    EXPECT_EQ(client->ClientInfo().BufCount, 0);
}

TEST_F(KivTcpClientTest, AnswersTheIdentityQuestionOnlyWhenExact)
{
    FakeRelay relay;
    connectTo(relay);
    relay.send(" WHOISKIV\r\nwhoiskiv\r\nWHOISKIV\r\n");
    ASSERT_TRUE(waitUntil([&] { return relay.messages().size() == 1; }));
    spin(30);
    EXPECT_EQ(relay.messages(), QList<QByteArray>{"MainEXE"});
    EXPECT_EQ(shown.size(), 3);
}

TEST_F(KivTcpClientTest, DispatchesTheFourReceivedCommandsToOneHandlerEach)
{
    FakeRelay relay;
    QStringList calls;
    int all = 0;
    client->setProcessTTSData([&](const TTTSData& d) { calls.append(u"tts:"_s + d.WorkerID); });
    client->setProcessXunLingRemainData(
        [&](const TXunLingRemindData& d) { calls.append(u"xunling:"_s + d.RoomID); });
    client->setProcessSmartRemainData(
        [&](const TSmartRemindData& d) { calls.append(u"smart:"_s + d.ForwardRoomID); });
    client->setProcessMainPromData(
        [&](const TMainPromData& d) { calls.append(u"prom:"_s + d.CheckoutId); });
    client->setProcessAllData([&](const TKivServiceData&) { ++all; });
    connectTo(relay);

    QByteArray lines;
    lines += envelopeLine(KivServiceCommandTTSData, TKivService::EncTTSData(u"8"_s, {}, {}, {}))
             + "\r\n";
    lines += "<KivNew>"
             + envelopeLine(KivServiceCommandXunLingRemindData,
                            TKivService::EncXunLingRemindData({u"R1"_s, {}, {}, 0}))
             + "\r\n";
    lines += envelopeLine(KivServiceCommandSmartRemindData,
                          TKivService::EncSmartRemindData({u"F2"_s, {}, {}, {}, SRTRoomState}))
             + "\r\n";
    lines += envelopeLine(KivServiceCommandMainPromData,
                          TKivService::EncMainPromData({{}, u"C3"_s, {}, MPTNoticePrint}))
             + "\r\n";
    for (int command : {1, 2, 8, 14, 15, 29, 30})
        lines += envelopeLine(TKivServiceCommand(command), u"x"_s) + "\r\n";
    lines += "TestServer\r\n" + Gbk::encode(u"非法数据包") + "\r\nnot xml\r\n";
    relay.send(lines);

    ASSERT_TRUE(waitUntil([&] { return shown.size() == 14; }));
    EXPECT_EQ(calls, (QStringList{u"tts:8"_s, u"xunling:R1"_s, u"smart:F2"_s, u"prom:C3"_s}));
    EXPECT_EQ(all, 11);
    EXPECT_TRUE(relay.messages().isEmpty());
}

TEST_F(KivTcpClientTest, ABadLineIsDroppedAndTheConnectionStays)
{
    FakeRelay relay;
    QStringList calls;
    client->setProcessTTSData([&](const TTTSData& d) { calls.append(d.WorkerID); });
    connectTo(relay);
    relay.send("<KivNew><KivServiceData><Command>9\r\n"
               "<KivServiceData><Command>nine</Command></KivServiceData>\r\n"
               + envelopeLine(KivServiceCommandTTSData, u"<TTSData><WorkerID>"_s) + "\r\n"
               + envelopeLine(KivServiceCommandTTSData,
                              TKivService::EncTTSData(u"7"_s, {}, {}, {}))
               + "\r\n");
    ASSERT_TRUE(waitUntil([&] { return calls.size() == 1; }));
    EXPECT_EQ(calls, QStringList{u"7"_s});
    EXPECT_TRUE(client->isConnected());
    EXPECT_EQ(relay.connections(), 1);
}

TEST_F(KivTcpClientTest, ReceivedLinesAreLineEdited)
{
    FakeRelay relay;
    connectTo(relay);
    relay.send("ab\bc\td\r\n\b\bx\r\n\t\r\n12345678\t|\r\n");
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 4; }));
    EXPECT_EQ(shown[0], u"ac      d");
    EXPECT_EQ(shown[1], u"x");
    EXPECT_EQ(shown[2], u"        ");
    EXPECT_EQ(shown[3], u"12345678        |");
}

TEST_F(KivTcpClientTest, ALineLongerThan65536BytesIsDiscardedWholly)
{
    FakeRelay relay;
    connectTo(relay);
    const QByteArray longest(TKivTcpClient::MaxLineLength, 'a');
    const QByteArray tooLong(TKivTcpClient::MaxLineLength + 1, 'b');
    relay.send(longest + "\r\n" + tooLong + "tail\r\nafter\r\n");
    ASSERT_TRUE(waitUntil([&] { return shown.size() == 2; }));
    spin(20);
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0].size(), TKivTcpClient::MaxLineLength);
    EXPECT_EQ(shown[1], u"after");
    EXPECT_TRUE(client->isConnected());
}

TEST_F(KivTcpClientTest, KeepAliveGoesOutEveryTwentySecondsWhileIdle)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    FakeRelay relay;
    useTimer(relay.port());
    ASSERT_TRUE(waitUntil([&] { return relay.lines().size() == 1; }));
    EXPECT_EQ(relay.lines()[0], "TestServer");
    spin(40);
    Clock::advanceSecs(19);
    spin(40);
    EXPECT_EQ(relay.lines().size(), 1);
    Clock::advanceSecs(1);
    ASSERT_TRUE(waitUntil([&] { return relay.lines().size() == 2; }));
    spin(40);
    EXPECT_EQ(relay.lines().size(), 2);
    EXPECT_EQ(relay.lines()[1], "TestServer");
}

TEST_F(KivTcpClientTest, LinesQueuedWhileTheRelayIsDownAgeOutAfter180Seconds)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    const TestPort nobody = TestPort::refusing();
    client->setPort(QString::number(nobody.port()));
    client->SendStr("first");
    Clock::advanceSecs(60);
    client->SendStr("second");
    Clock::advanceSecs(60);
    client->SendStr("third");
    Clock::advanceSecs(60);
    client->SendStr("fourth");
    Clock::advanceSecs(61); // first is 241 s old, second 181 s, third 121 s
    spin(30);
    EXPECT_EQ(client->ClientInfo().TotalCount, 4);
    EXPECT_EQ(client->queuedCount(), 4);

    // The relay comes up where it can and the client is sent there.
    FakeRelay relay;
    useTimer(relay.port());
    ASSERT_TRUE(waitUntil([&] { return relay.messages().size() == 2; }));
    spin(30);
    EXPECT_EQ(relay.messages(), (QList<QByteArray>{"third", "fourth"}));
    EXPECT_EQ(client->ClientInfo().ScrapCount, 2);
    EXPECT_EQ(client->ClientInfo().BufCount, 0);
}

TEST_F(KivTcpClientTest, AFullQueueDropsItsOldestLineWithALogLine)
{
    QStringList log;
    RelayLog::setSink([&](RelayLogLevel, const QString& text) { log.append(text); });
    TKivTcpClientTiming timing = client->timing();
    timing.MaxQueuedLines = 3;
    client->setTiming(timing);
    const TestPort nobody = TestPort::refusing();
    client->setPort(QString::number(nobody.port()));
    for (const char* line : {"1", "2", "3", "4", "5"})
        client->SendStr(line);
    RelayLog::setSink({});
    EXPECT_EQ(client->queuedCount(), 3);
    EXPECT_EQ(client->ClientInfo().TotalCount, 5);
    EXPECT_EQ(client->ClientInfo().ScrapCount, 2);
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log[0].contains(u"丢弃最早的一行: 1"_s)) << log[0].toStdString();
}

TEST_F(KivTcpClientTest, ReconnectSendsEachLineOnceInOrder)
{
    FakeRelay relay;
    useTimer(relay.port());
    ASSERT_TRUE(waitUntil([&] { return client->isConnected(); }));
    client->SendStr("one");
    client->SendStr("two");
    ASSERT_TRUE(waitUntil([&] { return relay.messages().size() == 2; }));
    relay.dropClient();
    // Under load the client may notice the drop and reconnect between two
    // polls, so either sign of the drop will do.
    ASSERT_TRUE(waitUntil([&] { return !client->isConnected() || relay.connections() == 2; }));
    client->SendStr("three");
    ASSERT_TRUE(waitUntil([&] { return relay.connections() == 2 && relay.messages().size() == 3; }));
    spin(50);
    EXPECT_EQ(relay.messages(), (QList<QByteArray>{"one", "two", "three"}));
}

TEST_F(KivTcpClientTest, ABadPortFromSendStrReachesTheCallerButNotTheTimer)
{
    client->setPort(u"port"_s);
    EXPECT_THROW(client->SendStr("x"), EConvertError);
    client->setSettingsSource([] { return TKivTcpClientSettings{u"127.0.0.1"_s, u"99999"_s}; });
    client->setIsNeedTcp(true);
    spin(30);
    EXPECT_EQ(client->State(), u"断开");
    client->setIsNeedTcp(false);
}

TEST_F(KivTcpClientTest, TellsTheObserverOfStateChanges)
{
    int updates = 0;
    client->setOnUpdateClintInfo([&] { ++updates; });
    FakeRelay relay;
    connectTo(relay);
    EXPECT_GT(updates, 0);
    const int before = updates;
    client->Stop();
    EXPECT_GT(updates, before);
    EXPECT_EQ(client->State(), u"断开");
}
