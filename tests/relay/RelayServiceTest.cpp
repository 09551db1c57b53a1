/*
 * Runs a real relay on a local port and connects real clients and bare sockets to it, then checks
 * what arrives where. A message is packed by envelope(), encoded as GBK, sent with SendStr and
 * passed on by the relay as one line ending in CR LF; stations collect it decoded and observers as
 * bytes. Because delivery is asynchronous, the tests first wait for connections, then send, then
 * wait for the result before comparing. The last test leaves the network aside and reads relay
 * settings from a file.
 */
#include "core/KivRelayServer.h"

#include "Gbk.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "relay/RelayReceivers.h"

#include "../server/relay/RelayTestSupport.h"
#include "../server/relay/RelayWait.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A station: a real client with what it was shown and handed.
struct Station
{
    // The handlers capture this, so a Station must stay where it was built and not be copied or
    // moved. The short tick keeps the tests fast, and the client is switched on last, when its
    // settings and handlers are in place.
    explicit Station(quint16 port)
    {
        TKivTcpClientTiming timing;
        timing.TickMs = 5;
        client.setTiming(timing);
        client.setSettingsSource([port] {
            TKivTcpClientSettings s;
            s.Port = QString::number(port);
            return s;
        });
        client.setOnDisplay([this](const QString& line) { shown.append(line); });
        client.setProcessAllData([this](const TKivServiceData& d) { received.append(d); });
        client.setIsNeedTcp(true);
    }

    // Received message lines (no keep-alives, questions or rejections).
    QStringList messages() const
    {
        // Envelopes are XML and start with '<'; lines such as WHOISKIV or TestServer do not, so
        // the first character is enough to tell them apart.
        QStringList out;
        for (const QString& line : shown)
            if (line.startsWith(u'<'))
                out.append(line);
        return out;
    }

    TKivTcpClient client;
    QStringList shown;
    QList<TKivServiceData> received;
};

// A raw socket on the relay, to see the bytes as they travel.
struct Observer
{
    // Connecting returns before any data can be handled, so attaching readyRead afterwards misses
    // nothing. The observer sends nothing by itself, not even an identity.
    explicit Observer(quint16 port)
    {
        socket.connectToHost(QHostAddress::LocalHost, port);
        QObject::connect(&socket, &QIODevice::readyRead, [this] { bytes += socket.readAll(); });
    }
    QTcpSocket socket;
    QByteArray bytes;
};

// The result may contain line breaks; tests that compare with a received line first pass it
// through StrTrimLineBreak, since a line break ends a message on the wire.
QString envelope(TKivServiceCommand command, const QString& content)
{
    TKivServiceData data;
    data.Command = command;
    data.Content = content;
    return TKivService::EncKivServiceData(data);
}

class RelayServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TRelaySettings settings;
        // Port 0 lets the system pick a free port, so parallel runs do not collide; the real
        // number is read back after the start.
        settings.Port = 0;
        ASSERT_TRUE(relay.start(settings)) << relay.errorString().toStdString();
        port = relay.serverPort();
    }

    // As a fixture member the relay outlives the stations and observers, which are locals of the
    // test bodies.
    TKivRelayServer relay;
    quint16 port = 0;
};

} // namespace

TEST_F(RelayServiceTest, AMessageReachesTheOtherStationByteForByte)
{
    Station a(port), b(port);
    Observer raw(port);
    ASSERT_TRUE(waitUntil([&] {
        return a.client.isConnected() && b.client.isConnected()
               && raw.socket.state() == QAbstractSocket::ConnectedState;
    }));
    // Being connected is not enough: the relay must also have read both identities. The raw socket
    // never names itself, hence 2 and not 3.
    ASSERT_TRUE(waitUntil([&] { return relay.identities().count(u"MainEXE"_s) == 2; }));

    // Angle brackets, an ampersand and quotes would break the envelope if they were not encoded on
    // the way.
    const QString content = u"技师 008 请到 A01 房间 <足疗> & '点钟'"_s.repeated(4);
    const QString xml = envelope(KivServiceCommandSmartRemindData,
                                 TKivService::EncSmartRemindData(
                                     {u"A01"_s, {}, u"008"_s, content, SRTCallWorker}));
    a.client.SendStr(Gbk::encode(xml));

    ASSERT_TRUE(waitUntil([&] { return b.messages().size() == 1; }));
    const QByteArray wire = Gbk::encode(TKivService::StrTrimLineBreak(xml));
    EXPECT_EQ(Gbk::encode(b.messages()[0]), wire);
    // The observer also holds the relay's opening question, so the line is searched for and not
    // compared with the whole buffer.
    ASSERT_TRUE(waitUntil([&] { return raw.bytes.contains(QByteArray(wire + "\r\n")); }));
    ASSERT_EQ(b.received.size(), 1);
    const TSmartRemindData smart = TKivService::DecSmartRemindData(b.received[0].Content);
    EXPECT_EQ(smart.Value, content);
    EXPECT_EQ(smart.RemindType, SRTCallWorker);
    // The absence of a message cannot be waited for, so a returned copy is given some time to show
    // up before the check.
    spin(30);
    EXPECT_TRUE(a.messages().isEmpty()) << "a smart-terminal reminder does not go back";
}

TEST_F(RelayServiceTest, AnnouncementDataAndPromptsAlsoGoBackToTheSender)
{
    Station a(port), b(port);
    ASSERT_TRUE(waitUntil([&] { return relay.connectionCount() == 2 && a.client.isConnected()
                                       && b.client.isConnected(); }));
    a.client.SendStr(Gbk::encode(envelope(KivServiceCommandTTSData,
                                          TKivService::EncTTSData(u"8"_s, u"A1"_s, {}, {}))));
    a.client.SendStr(Gbk::encode(envelope(KivServiceCommandMainPromData,
                                          TKivService::EncMainPromData({}))));
    // Both stations get both messages, in the order sent: index 0 is the announcement and index 1
    // the prompt.
    ASSERT_TRUE(waitUntil([&] { return a.received.size() == 2 && b.received.size() == 2; }));
    EXPECT_EQ(a.received[0].Command, KivServiceCommandTTSData);
    EXPECT_EQ(b.received[1].Command, KivServiceCommandMainPromData);
}

TEST_F(RelayServiceTest, ReceivedAnnouncementReachesTheRoomStateScreenOfTheOtherStation)
{
    // The placeholders are filled by name, not by argument order: EncTTSData gets 足疗 before 点钟,
    // yet the template puts [钟型] before [项目], giving 上点钟足疗.
    gSpeakOption.NormalGoods = u"请[工号]号到[房间]上[钟型][项目]"_s;
    gSpeakOption.MonitorDefault = true;
    QStringList screen;
    const int handle = TRelayReceivers::registerText(u"TRoomStateForMonitorForm"_s,
                                                     u"岚朔软件 (一)"_s,
                                                     [&](const QString& t) { screen.append(t); });
    Station a(port);
    TKivTcpClient b; // with the program's own handlers
    b.setSettingsSource([this] { return TKivTcpClientSettings{u"127.0.0.1"_s, QString::number(port)}; });
    b.setIsNeedTcp(true);
    ASSERT_TRUE(waitUntil([&] { return a.client.isConnected() && b.isConnected(); }));
    a.client.SendStr(Gbk::encode(envelope(
        KivServiceCommandTTSData, TKivService::EncTTSData(u"8"_s, u"A01"_s, u"足疗"_s, u"点钟"_s))));
    ASSERT_TRUE(waitUntil([&] { return !screen.isEmpty(); }));
    EXPECT_EQ(screen[0], u"请8号到A01上点钟足疗");
    // The callback refers to the local screen list and the speak options are global, so both are
    // undone before the test ends and later tests start from defaults.
    TRelayReceivers::unregister(handle);
    gSpeakOption = TSpeakOption{};
}

TEST_F(RelayServiceTest, AnswersKeepAlivesAndRejectsLinesItCannotRead)
{
    Observer raw(port);
    ASSERT_TRUE(waitUntil([&] { return raw.bytes == "WHOISKIV\r\n"; }));
    // Four lines in one write: the keep-alive is echoed, hello and the unfinished envelope are
    // each rejected, and MainEXE is recorded as an identity without a reply.
    raw.socket.write("TestServer\r\nhello\r\n<KivServiceData><Command>1</Command>\r\nMainEXE\r\n");
    const QByteArray expected = "WHOISKIV\r\nTestServer\r\n" + Gbk::encode(u"非法数据包") + "\r\n"
                                + Gbk::encode(u"非法数据包") + "\r\n";
    ASSERT_TRUE(waitUntil([&] { return raw.bytes == expected; }));
    ASSERT_TRUE(waitUntil([&] { return relay.identities() == QStringList{u"MainEXE"_s}; }));
}

TEST_F(RelayServiceTest, AnOverLongLineIsDroppedAndTheStationStays)
{
    Observer sender(port), receiver(port);
    ASSERT_TRUE(waitUntil([&] { return relay.connectionCount() == 2; }));
    const QByteArray line = Gbk::encode(TKivService::StrTrimLineBreak(envelope(KivServiceCommandTTS, u"x"_s)));
    // The excess line and a good one go out together, which shows that reading resumes right after
    // the line break that ends the dropped one.
    sender.socket.write(QByteArray(TKivRelayServer::MaxLineLength + 10, 'z') + "\r\n" + line + "\r\n");
    ASSERT_TRUE(waitUntil([&] { return receiver.bytes.endsWith(QByteArray(line + "\r\n")); }));
    // An exact comparison, so no part of the long line may have been passed on; the count of 2
    // shows that the sender was not disconnected.
    EXPECT_EQ(receiver.bytes, "WHOISKIV\r\n" + line + "\r\n");
    EXPECT_EQ(relay.connectionCount(), 2);
}

TEST_F(RelayServiceTest, NothingQueuedIsLostWhenTheRelayRestarts)
{
    Station a(port), b(port);
    ASSERT_TRUE(waitUntil([&] { return a.client.isConnected() && b.client.isConnected(); }));
    relay.stop();
    // Both clients must have noticed the loss before anything is sent, so that the five messages
    // are really queued.
    ASSERT_TRUE(waitUntil([&] { return !a.client.isConnected() && !b.client.isConnected(); }));

    QStringList sent;
    for (int i = 0; i < 5; ++i) {
        sent.append(TKivService::StrTrimLineBreak(
            envelope(KivServiceCommandSmartRemindData,
                     TKivService::EncSmartRemindData({QString::number(i), {}, {}, {}, SRTRoomState}))));
        a.client.SendStr(Gbk::encode(sent.last()));
    }
    // Leaves time for connection attempts while the relay is down; these must not use up the
    // queue.
    spin(50);
    EXPECT_EQ(a.client.queuedCount(), 5);

    TRelaySettings settings;
    // The same port again, because the stations captured its number when they were built.
    settings.Port = port;
    ASSERT_TRUE(relay.start(settings)) << relay.errorString().toStdString();
    ASSERT_TRUE(waitUntil([&] { return b.messages().size() == 5; }));
    // Comparing whole lists checks order and duplicates as well as loss.
    EXPECT_EQ(b.messages(), sent);
    EXPECT_EQ(a.client.queuedCount(), 0);
    EXPECT_EQ(a.client.ClientInfo().ScrapCount, 0);
}

TEST_F(RelayServiceTest, XmllintReadsTheRelayedEnvelope)
{
    if (QStandardPaths::findExecutable(u"xmllint"_s).isEmpty())
        GTEST_SKIP() << "xmllint is not installed";
    Station a(port), b(port);
    ASSERT_TRUE(waitUntil([&] { return a.client.isConnected() && b.client.isConnected(); }));
    a.client.SendStr(Gbk::encode(envelope(KivServiceCommandTTS, u"请结账"_s)));
    ASSERT_TRUE(waitUntil([&] { return b.messages().size() == 1; }));
    QProcess lint;
    lint.start(u"xmllint"_s, {u"--xpath"_s, u"string(/KivServiceData/Content)"_s, u"-"_s});
    lint.write(b.messages()[0].toUtf8());
    // xmllint reads standard input because of the "-" argument and needs the end of input to
    // finish; without this the wait would run into its timeout.
    lint.closeWriteChannel();
    ASSERT_TRUE(lint.waitForFinished(10000));
    EXPECT_EQ(lint.exitCode(), 0);
    // Content travels as Base64, so the extracted text is decoded before it is compared.
    EXPECT_EQ(TKivService::Base64ToStr(QString::fromUtf8(lint.readAllStandardOutput())), u"请结账");
}

TEST(RelaySettings, ReadsAddressAndPortAndRefusesABadPort)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"Relay.ini"_s);
    // The file does not exist yet, so these are the defaults.
    EXPECT_EQ(TRelaySettings::read(file).Addr, u"127.0.0.1");
    EXPECT_EQ(TRelaySettings::read(file).Port, 5201);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Section and key names are spelt in other cases here than in the second file below, and must
    // be found all the same.
    f.write("[relay]\r\naddr=192.168.1.5\r\nPORT=6000\r\n");
    f.close();
    EXPECT_EQ(TRelaySettings::read(file).Addr, u"192.168.1.5");
    EXPECT_EQ(TRelaySettings::read(file).Port, 6000);
    // Opening for writing empties the file, so the earlier address and port are gone.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Relay]\r\nPort=70000\r\n");
    f.close();
    // 70000 is above 65535, the highest port; cut to 16 bits it would silently become 4464, so it
    // has to be refused.
    EXPECT_THROW(TRelaySettings::read(file), Exception);
}
