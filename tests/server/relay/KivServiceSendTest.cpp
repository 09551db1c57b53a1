#include "relay/KivServiceDefineUnt.h"

#include "Gbk.h"
#include "RelayTestSupport.h"
#include "RelayWait.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "relay/RelayReceivers.h"
#include "TestPorts.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Sends go to a client whose relay is not there, so every line stays queued
// where the test reads it back.
class KivServiceSendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = std::make_unique<TKivTcpClient>();
        client->setPort(QString::number(nobody.port()));
        gKivTcpClient = client.get();
        gProjectType = TProjectType::MainEXE;
        resetGlobals();
    }

    void TearDown() override
    {
        client.reset();
        resetGlobals();
        TRelayReceivers::clear();
    }

    static void resetGlobals()
    {
        gSpeakOption = TSpeakOption{};
        gPrinterList.clear();
        gPrinterSetUpList.clear();
        gSoundDeviceList.clear();
        gPlaySoundList.clear();
        gDefaultHeadShipIDs.clear();
    }

    QList<TKivServiceData> sent() const
    {
        QList<TKivServiceData> out;
        for (const QString& line : client->queuedLines())
            out.append(TKivService::DecKivServiceData(line));
        return out;
    }

    QStringList sentContents() const
    {
        QStringList out;
        for (const TKivServiceData& d : sent())
            out.append(d.Content);
        return out;
    }

    static void loadSound()
    {
        gSoundDeviceList.load({{u"1"_s, u"前台电脑"_s, u"扬声器A"_s},
                               {u"2"_s, u"二楼电脑"_s, u"扬声器B"_s}});
        gPlaySoundList.load({{u"报钟"_s, u"1"_s, 2, 1},
                             {u"提醒"_s, u"1,2"_s, 1, 0},
                             {u"呼叫"_s, u"1"_s, 1, 0},
                             {u"呼叫-二楼"_s, u"2, 9"_s, 3, 4},
                             {u"前台"_s, u"1"_s, 1, 0},
                             {u"暂停排钟"_s, u"2"_s, 1, 0},
                             {u"退技师"_s, u"1"_s, 1, 0}});
    }

    // Nobody listens there, and no other test can take the port meanwhile.
    const TestPort nobody = TestPort::refusing();
    std::unique_ptr<TKivTcpClient> client;
};

TKivServiceMessage voice(const QString& text)
{
    TKivServiceMessage m;
    m.Command = KivServiceCommandTTS;
    m.Value = text;
    return m;
}

} // namespace

TEST_F(KivServiceSendTest, PlaySoundRoutesToEachConfiguredDevice)
{
    loadSound();
    const TKivServiceMessageArr keyed = TKivService::GetPlaySound(voice(u"x"_s), u"呼叫"_s, u"二楼"_s);
    ASSERT_EQ(keyed.size(), 1) << "an unknown device id is skipped";
    EXPECT_EQ(keyed[0].Computer, u"二楼电脑");
    EXPECT_EQ(keyed[0].SoundDevice, u"扬声器B");
    EXPECT_EQ(keyed[0].PlaySyc, 3);
    EXPECT_EQ(keyed[0].PlayType, 4);
    EXPECT_TRUE(keyed[0].IsNewInterface);

    const TKivServiceMessageArr fallback =
        TKivService::GetPlaySound(voice(u"x"_s), u"呼叫"_s, u"三楼"_s);
    ASSERT_EQ(fallback.size(), 1);
    EXPECT_EQ(fallback[0].Computer, u"前台电脑");
    EXPECT_EQ(TKivService::GetPlaySound(voice(u"x"_s), u"提醒"_s, {}).size(), 2);
    EXPECT_TRUE(TKivService::GetPlaySound(voice(u"x"_s), u"转房"_s, {}).isEmpty());
    EXPECT_TRUE(TKivService::GetPlaySound(voice(u"x"_s), {}, {}).isEmpty());
    gSoundDeviceList.clear();
    EXPECT_TRUE(TKivService::GetPlaySound(voice(u"x"_s), u"提醒"_s, {}).isEmpty());
}

TEST_F(KivServiceSendTest, PrinterRoutingByAreaGoodsAndRoomType)
{
    gPrinterList.load({{u"1"_s, u"吧台"_s}, {u"2"_s, u"二楼"_s}, {u"3"_s, u"默认"_s},
                       {u"4"_s, u"贵宾"_s}});
    gPrinterSetUpList.load({{u"茶水"_s, {}, {}, u"二楼区"_s, u"1, 2,9"_s, 2},
                            {u"茶水"_s, {}, {}, {}, u"3"_s, 1},
                            {u"茶水"_s, u"G1"_s, u"T1"_s, {}, u"4"_s, 1},
                            {u"满意卡"_s, {}, {}, {}, u"3"_s, 1}});
    gSpeakOption.cdsVGoods.load({{u"g1"_s, u"茶"_s, {}, u"G1"_s, u"饮品"_s, 1, 0}});
    gSpeakOption.cdsRoom.load({{u"r1"_s, u"A01"_s, {}, {}, u"T1"_s, u"二楼区"_s},
                               {u"r2"_s, u"B01"_s, {}, {}, u"T1"_s, u"三楼区"_s},
                               {u"r3"_s, u"C01"_s, {}, {}, u"T1"_s, {}}});
    TKivServiceMessage m;
    m.Command = KivServiceCommandTeaPrint;
    m.Value = u"ticket"_s;

    const TKivServiceMessageArr area = TKivService::GetPrinter(m, u"茶水"_s, u"g1"_s, u"r1"_s);
    ASSERT_EQ(area.size(), 2);
    EXPECT_EQ(area[0].Printer, u"吧台");
    EXPECT_EQ(area[1].Printer, u"二楼");
    EXPECT_EQ(area[1].PlaySyc, 2);
    EXPECT_EQ(area[0].Value, u"ticket");

    EXPECT_TRUE(TKivService::GetPrinter(m, u"茶水"_s, u"g1"_s, u"r2"_s).isEmpty())
        << "a room in another area prints nowhere, even with a default row";

    const TKivServiceMessageArr keyed = TKivService::GetPrinter(m, u"茶水"_s, u"g1"_s, u"r3"_s);
    ASSERT_EQ(keyed.size(), 1);
    EXPECT_EQ(keyed[0].Printer, u"贵宾");

    const TKivServiceMessageArr card = TKivService::GetPrinter(m, u"满意卡"_s, {}, {});
    ASSERT_EQ(card.size(), 1);
    EXPECT_EQ(card[0].Printer, u"默认");
    const TKivServiceMessageArr unknownRoom = TKivService::GetPrinter(m, u"茶水"_s, {}, u"zz"_s);
    ASSERT_EQ(unknownRoom.size(), 1);
    EXPECT_EQ(unknownRoom[0].Printer, u"默认");
    EXPECT_TRUE(TKivService::GetPrinter(m, {}, {}, {}).isEmpty());
}

TEST_F(KivServiceSendTest, CompoundTTSStringReplacesEveryOccurrenceInOrder)
{
    EXPECT_EQ(TKivService::CompoundTTSString(u"[房间][房间]请[工号]"_s, {u"[房间]"_s, u"[工号]"_s},
                                             {u"A[工号]"_s, u"8"_s}),
              u"A8A8请8");
    EXPECT_EQ(TKivService::CompoundTTSString(u"无标记"_s, {u"[房间]"_s}, {}), u"无标记");
}

TEST_F(KivServiceSendTest, ProcessNumberAndMoneyConvert)
{
    EXPECT_EQ(TKivService::ProcessNumber(u"A01b9号"_s), u"A零一b九号");
    const QList<std::tuple<QString, bool, QString>> cases = {
        {u"100"_s, true, u"壹佰元"_s},
        {u"0.05"_s, true, u"伍分"_s},
        {u"-3"_s, true, u"输入参数应大于零。"_s},
        {u"0"_s, false, u"输入参数应大于零。"_s},
        {u"1205.5"_s, true, u"壹仟贰佰伍元伍角"_s},
        {u"1205.5"_s, false, u"壹仟贰佰零拾伍元伍角零分"_s},
        {u"0.125"_s, false, u"壹角贰分"_s},
        {u"0.135"_s, false, u"壹角肆分"_s},
        {u"30000"_s, true, u"叁万元"_s},
    };
    for (const auto& [amount, drop, expected] : cases)
        EXPECT_EQ(TKivService::MoneyConvert(Currency::fromString(amount), drop), expected)
            << amount.toStdString();
}

TEST_F(KivServiceSendTest, VoiceTemplateSendsOneEnvelopePerDevice)
{
    loadSound();
    TKivService::SendVoiceTemplate(u"请[工号]到[房间]"_s, {u"[工号]"_s, u"[房间]"_s},
                                   {u"8号"_s, u"A01"_s}, KivServiceCommandTTS, u"提醒"_s, {});
    const QList<TKivServiceData> messages = sent();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].Content, u"请8号到A01");
    EXPECT_EQ(messages[0].Computer, u"前台电脑");
    EXPECT_EQ(messages[1].SoundDevice, u"扬声器B");
    EXPECT_TRUE(messages[0].IsNewInterface);
    EXPECT_EQ(messages[0].Source, TProjectType::MainEXE);
    EXPECT_EQ(client->ClientInfo().TotalCount, 2);

    TKivService::SendVoiceTemplate(u"  "_s, {}, {}, KivServiceCommandTTS, u"提醒"_s, {});
    TKivService::SendVoiceTemplate(u"无配置"_s, {}, {}, KivServiceCommandTTS, u"转房"_s, {});
    EXPECT_EQ(sent().size(), 2);
}

TEST_F(KivServiceSendTest, CheckoutRemindersPairRoomsWithHandTags)
{
    loadSound();
    gPlaySoundList.Rows[1].F_SOUNDS = u"1"_s;
    gSpeakOption.CheckOutTTS = u"[房间][手牌]结账"_s;
    gSpeakOption.CheckOutTTSNoRoom = u"手牌[手牌]结账"_s;
    gSpeakOption.CheckOutTTSNoHandBrand = u"房间[房间]结账"_s;
    gSpeakOption.cdsRoom.load({{u"r1"_s, u"A01"_s, u"阿零一"_s, {}, {}, {}}});

    TKivService::SendCheckout(u"无手牌号,H5"_s, u"A01,无房间号"_s);
    EXPECT_EQ(sentContents(), (QStringList{u"房间阿零一结账"_s, u"手牌H五结账"_s}));

    TKivService::SendCheckout(u"无手牌号,H5"_s, u"无房间号,A01"_s);
    EXPECT_EQ(sent().size(), 2) << "a first pair of two missing entries stops everything";

    TKivService::SendCheckout(u"7"_s, u"A01"_s);
    EXPECT_EQ(sentContents().last(), u"阿零一七结账");
    EXPECT_THROW(TKivService::SendCheckout(u"7"_s, u"A01,A01"_s), Exception);
}

TEST_F(KivServiceSendTest, DirectSendersHonourTheirSwitches)
{
    TKivService::SendUpdateRoomStateToSmart(u"'A1','A2'"_s);
    TKivService::SendXunLingRemindData(u"R"_s, u"T"_s, u"V"_s, 0);
    EXPECT_TRUE(sent().isEmpty());

    gSpeakOption.IsSendToSmart = true;
    gSpeakOption.rbXunLing = true;
    TKivService::SendUpdateRoomStateToSmart(u"'A1','A2'"_s);
    TKivService::SendCanelCallToSmart(u"A3"_s);
    TKivService::SendUpdateSmartData(u"A4"_s);
    TKivService::SendXunLingRemindData(u"R"_s, u"T"_s, u"V"_s, 1);
    TKivService::SendMainPromData({u"v"_s, u"C1"_s, {}, MPTNoticePrint});
    const QList<TKivServiceData> messages = sent();
    ASSERT_EQ(messages.size(), 6);
    const TSmartRemindData a2 = TKivService::DecSmartRemindData(messages[1].Content);
    EXPECT_EQ(a2.ForwardRoomID, u"A2");
    EXPECT_EQ(a2.RemindType, SRTRoomState);
    EXPECT_EQ(TKivService::DecSmartRemindData(messages[2].Content).RemindType, SRTRoomCanelCall);
    const TSmartRemindData a4 = TKivService::DecSmartRemindData(messages[3].Content);
    EXPECT_EQ(a4.RoomID, u"A4");
    EXPECT_EQ(a4.RemindType, SRTUpdateBaseInfo);
    EXPECT_EQ(messages[4].Command, KivServiceCommandXunLingRemindData);
    EXPECT_EQ(TKivService::DecXunLingRemindData(messages[4].Content).CancelFlag, 1);
    EXPECT_EQ(messages[5].Command, KivServiceCommandMainPromData);
    EXPECT_FALSE(messages[5].IsNewInterface);
}

TEST_F(KivServiceSendTest, PrintKindsChooseTheirCommands)
{
    gPrinterList.load({{u"1"_s, u"P"_s}});
    QList<TPrinterSetUpRow> rows;
    for (const QString& kind : {u"茶水"_s, u"鞋吧结账单"_s, u"项目核对单"_s, u"药水"_s,
                                u"清水"_s, u"提醒-加茶水"_s, u"满意卡"_s, u"清洁单"_s})
        rows.append({kind, {}, {}, {}, u"1"_s, 1});
    gPrinterSetUpList.load(rows);
    const QList<std::pair<QString, TKivServiceCommand>> cases = {
        {u"茶水"_s, KivServiceCommandTeaPrint},
        {u"鞋吧结账单"_s, KivServiceCommandCheckOut},
        {u"项目核对单"_s, KivServiceCommandPrintWorkerGoods},
        {u"药水"_s, KivServiceCommandConsumeSpicePrint},
        {u"清水"_s, KivServiceCommandTeaPrint},
    };
    for (const auto& [kind, command] : cases) {
        TKivService::SendMsgToPrint(kind, {}, u"c"_s, {}, {});
        ASSERT_FALSE(sent().isEmpty());
        EXPECT_EQ(sent().last().Command, command) << kind.toStdString();
        EXPECT_EQ(sent().last().Printer, u"P");
    }
    const qsizetype before = sent().size();
    TKivService::SendMsgToPrint(u"提醒"_s, u"加茶水"_s, u"c"_s, {}, {});
    EXPECT_EQ(sent().size(), before + 1) << "kind and sub kind route as \"提醒-加茶水\"";
    TKivService::SendMsgToPrint(u"茶水"_s, {}, {}, {}, {});
    EXPECT_EQ(sent().size(), before + 1);

    TKivService::SendSatisfyToService(u"A01"_s, u"CW"_s, u"随意"_s, u"G"_s, u"H"_s, u"S"_s);
    EXPECT_EQ(sent().size(), before + 1);
    TKivService::SendSatisfyToService(u"A01"_s, u"CW"_s, u"008"_s, u"G"_s, u"H"_s, u"S"_s);
    EXPECT_EQ(sent().last().Command, KivServiceCommandSatisfy);
    EXPECT_EQ(TKivService::DecSatisfyCard(sent().last().Content).WorkerID, u"008");

    gSpeakOption.cdsRoom.load({{u"r1"_s, u"A01"_s, {}, {}, {}, {}}});
    gSpeakOption.cdsVGoods.load({{u"g1"_s, u"打扫"_s, {}, {}, {}, 0, 0}});
    TKivService::SendCleanWorker(u"r1"_s, u"g1"_s, u"008"_s);
    const TTeaPrint ticket = TKivService::DecTeaPrintXMLStr(sent().last().Content);
    EXPECT_EQ(ticket.RoomID, u"A01");
    EXPECT_EQ(ticket.GoodsName, u"打扫");
    EXPECT_EQ(ticket.Amount, 1);
}

TEST_F(KivServiceSendTest, ReceivedAnnouncementsReachTheSwitchedOnScreens)
{
    gSpeakOption.NormalGoods = u"[工号]到[房间][钟型][项目]"_s;
    gSpeakOption.DefineGoods = u"[工号]到[房间][钟型]"_s;
    gSpeakOption.MonitorDefault = true;
    gSpeakOption.Monitor2 = true;
    QStringList one, two, three;
    TRelayReceivers::registerText(u"TRoomStateForMonitorForm"_s, u"岚朔软件 (一)"_s,
                                  [&](const QString& t) { one.append(t); });
    TRelayReceivers::registerText(u"TRoomStateForMonitorForm"_s, u"岚朔软件 (二)"_s,
                                  [&](const QString& t) { two.append(t); });
    TRelayReceivers::registerText(u"TRoomStateForMonitorForm"_s, u"岚朔软件 (三)"_s,
                                  [&](const QString& t) { three.append(t); });

    TKivService::ProcessTTSData({u"足疗"_s, u"8"_s, u"A01"_s, u"点钟"_s});
    TKivService::ProcessTTSData({{}, u"9"_s, u"A02"_s, u"排钟"_s});
    TKivService::ProcessTTSData({{}, u"7"_s, u"A03"_s, u"预约"_s});
    EXPECT_EQ(one, (QStringList{u"8到A01点钟足疗"_s, u"9到A02排钟"_s, u"7号技师在A03有预约"_s}));
    EXPECT_TRUE(two.isEmpty());
    EXPECT_EQ(three.size(), 3);

    gSpeakOption.DefineGoods.clear();
    TKivService::ProcessTTSData({{}, {}, {}, {}});
    gProjectType = TProjectType::ZIREDUVU;
    TKivService::ProcessTTSData({u"足疗"_s, u"8"_s, u"A01"_s, u"点钟"_s});
    EXPECT_EQ(one.size(), 3);
}

TEST_F(KivServiceSendTest, PromptsGoToTheCashAndBackgroundWindowsWithACaption)
{
    QStringList calls;
    TRelayReceivers::registerProm(u"TCashForm"_s, {},
                                  [&](const TMainPromData&) { calls.append(u"hidden"_s); });
    const int cash = TRelayReceivers::registerProm(
        u"TCashForm"_s, u"收银"_s, [&](const TMainPromData& d) { calls.append(u"cash:"_s + d.Value); });
    TRelayReceivers::registerProm(u"TCashForm"_s, u"收银2"_s,
                                  [&](const TMainPromData&) { calls.append(u"second"_s); });
    TRelayReceivers::registerProm(u"TBackgroundServiceForm"_s, u"后台"_s,
                                  [&](const TMainPromData& d) { calls.append(u"bg:"_s + d.CheckoutId); });
    TKivService::ProcessMainPromData({u"请结账"_s, u"C1"_s, {}, MPTNoticePrint});
    EXPECT_EQ(calls, (QStringList{u"cash:请结账"_s, u"bg:C1"_s}));
    TRelayReceivers::unregister(cash);
    gProjectType = TProjectType::RestService;
    TKivService::ProcessMainPromData({});
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(KivServiceSendTest, TheSnapServerProgramGetsTheTextOverALocalSocket)
{
    const QString name = u"kiv-relay-test-%1"_s.arg(QCoreApplication::applicationPid());
    QLocalServer server;
    QLocalServer::removeServer(name);
    ASSERT_TRUE(server.listen(name));
    TRelayReceivers::setSnapServerSocketName(name);
    QByteArray bytes;
    QObject::connect(&server, &QLocalServer::newConnection, [&] {
        QLocalSocket* s = server.nextPendingConnection();
        QObject::connect(s, &QIODevice::readyRead, [&bytes, s] { bytes += s->readAll(); });
    });
    TKivService::SendMsgToMonitor(u"请8号技师上钟"_s);
    EXPECT_TRUE(waitUntil([&] { return bytes.endsWith('\0'); }));
    EXPECT_EQ(bytes, Gbk::encode(u"请8号技师上钟") + '\0');
    TRelayReceivers::setSnapServerSocketName(u"TSnapServerMainForm"_s);
}

TEST_F(KivServiceSendTest, QueueAnnouncementSendsScreenDataAndSpeech)
{
    loadSound();
    gSpeakOption.NormalGoods = u"请[工号]到[房间][钟型][项目]"_s;
    gSpeakOption.DefineGoods = u"请[工号]到[房间]"_s;
    gSpeakOption.WorkerIDPostfix = u"号"_s;
    gSpeakOption.DefaultQueueGoodsId = u"g2"_s;
    gSpeakOption.cdsWorkerNameList.load({{u"w1"_s, u"008"_s, {}, {}, {}}});
    gSpeakOption.cdsRoom.load({{u"r1"_s, u"A01"_s, u"阿零一"_s, {}, {}, {}}});
    gSpeakOption.cdsVGoods.load({{u"g1"_s, u"足疗"_s, u"足疗九十"_s, {}, {}, 1, 0},
                                 {u"g2"_s, u"默认"_s, {}, {}, {}, 1, 0}});

    TKivService::PlayVoice(gSpeakOption.NormalGoods, u"008"_s, u"A01"_s, u"点钟"_s, u"g1"_s,
                           true, 0);
    QList<TKivServiceData> messages = sent();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].Command, KivServiceCommandTTSData);
    const TTTSData screen = TKivService::DecTTSData(messages[0].Content);
    EXPECT_EQ(screen.WorkerID, u"008");
    EXPECT_EQ(screen.GoodName, u"足疗");
    EXPECT_EQ(messages[1].Command, KivServiceCommandTTS);
    EXPECT_EQ(messages[1].Content, u"请008号到阿零一点钟足疗九十");

    TKivService::PlayVoice(gSpeakOption.NormalGoods, u"008"_s, u"A01"_s, {}, u"g2"_s, true, 0);
    EXPECT_EQ(sent().last().Content, u"请008号到阿零一") << "default queue goods are not named";

    const qsizetype before = sent().size();
    TKivService::PlayVoice(gSpeakOption.NormalGoods, u"随意"_s, u"A01"_s, {}, u"g1"_s, true, 0);
    EXPECT_EQ(sent().size(), before);
    TKivService::PlayVoice(gSpeakOption.NormalGoods, u"008"_s, u"A01"_s, {}, u"g1"_s, false, 0);
    EXPECT_EQ(sent().size(), before + 1);
    EXPECT_EQ(sent().last().Command, KivServiceCommandTTSData);

    TKivService::PlayVoice(u"呼叫"_s, u"[房间]呼叫服务"_s, u"A01"_s, {}, {}, true, 0);
    EXPECT_EQ(sent().last().Command, KivServiceCommandRoomCall);
    EXPECT_EQ(sent().last().Content, u"阿零一呼叫服务");
}

TEST_F(KivServiceSendTest, SpokenTechnicianNumbers)
{
    gSpeakOption.cdsWorkerNameList.load(
        {{u"w1"_s, u"0080"_s, {}, {}, {}}, {u"w2"_s, u"009"_s, u"小美"_s, {}, {}}});
    const auto word = [](const QString& id) {
        return TKivService::GetWorkerPlayWordByShowWorkerID(id);
    };
    EXPECT_EQ(word(u"0080"_s), u"0080");
    gSpeakOption.IsWorkerIDDiscardZero = true;
    EXPECT_EQ(word(u"0080"_s), u"80");
    EXPECT_EQ(word(u"009"_s), u"小美");
    gSpeakOption.rbWorkerIDChinese = true;
    EXPECT_EQ(word(u"0080"_s), u"零零八零");
    EXPECT_EQ(word(u"009"_s), u"小美");
    gSpeakOption.WorkerIdDefaultLength = 2;
    EXPECT_EQ(word(u"0080"_s), u"八零");
    gSpeakOption.cdsWorkerNameList.clear();
    EXPECT_EQ(word(u"0080"_s), u"");
}

TEST_F(KivServiceSendTest, SpokenRoomsFloorsAndGoods)
{
    gSpeakOption.cdsRoom.load({{u"r1"_s, u"A01"_s, {}, u"f1"_s, {}, {}},
                               {u"r2"_s, u"A02"_s, u"阿二"_s, u"f2"_s, {}, {}}});
    gSpeakOption.cdsFloor.load({{u"f1"_s, u"一楼"_s, 0}, {u"f2"_s, u"二楼"_s, 1}});
    EXPECT_EQ(TKivService::GetRoomPlayWordByRoomShowID(u"A01"_s), u"A01");
    EXPECT_EQ(TKivService::GetRoomPlayWordByRoomShowIDList(u"A01,A02"_s), u"阿二");
    gSpeakOption.rbRoomChinese = true;
    EXPECT_EQ(TKivService::GetRoomPlayWordByRoomShowID(u"A01"_s), u"A零一");
    EXPECT_EQ(TKivService::GetFloorNameByShowRoomID(u"A01"_s), u"");
    EXPECT_EQ(TKivService::GetFloorNameByShowRoomID(u"A02"_s), u"二楼");
    EXPECT_EQ(TKivService::GetGoodsPlayWordByGoodsID(u"none"_s), u"");
}

TEST_F(KivServiceSendTest, SmallHelpers)
{
    EXPECT_TRUE(TKivService::IsInCommaList(u"a1,B2,c3"_s, u"b2"_s));
    EXPECT_FALSE(TKivService::IsInCommaList(u"a1,B2"_s, u"b"_s));
    EXPECT_EQ(TKivService::RegIsMatch(u"房间A012号"_s, u"[0-9]+"_s), u"012");
    EXPECT_EQ(TKivService::RegIsMatch(u"abc"_s, u"[0-9]+"_s), u"");
    EXPECT_LE(TKivService::ComputerName().size(), 15);

    QTemporaryDir dir;
    QDir(dir.path()).mkpath(u"sub"_s);
    for (const QString& name : {u"a.wav"_s, u"sub/b.WAV"_s, u"c.txt"_s}) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QStringList wav = TKivService::FindFiles(dir.path(), u".wav"_s);
    wav.sort();
    EXPECT_EQ(wav, (QStringList{dir.filePath(u"a.wav"_s), dir.filePath(u"sub/b.WAV"_s)}));
    EXPECT_EQ(TKivService::FindFiles(dir.path(), u".*"_s).size(), 3);
    EXPECT_TRUE(TKivService::FindFiles(dir.filePath(u"none"_s), u".*"_s).isEmpty());
}
