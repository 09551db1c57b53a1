#include "relay/KivServiceDefineUnt.h"

#include "RelayTestSupport.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "TestPorts.h"


#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

class QueueVoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        client = std::make_unique<TKivTcpClient>();
        client->setPort(QString::number(nobody.port()));
        gKivTcpClient = client.get();
        gProjectType = TProjectType::MainEXE;

        TSpeakOption& o = gSpeakOption;
        o = TSpeakOption{};
        o.NormalGoods = u"请[工号]到[房间][钟型][项目]"_s;
        o.DefineGoods = u"请[工号]到[房间][钟型]"_s;
        o.DelGoods = u"[工号]退出[房间]"_s;
        o.WorkerIDPostfix = u"号"_s;
        o.cdsWorkerNameList.load({{u"w1"_s, u"8"_s, {}, u"wr1"_s, u"h1"_s},
                                  {u"w2"_s, u"9"_s, {}, u"wr1"_s, u"h1"_s},
                                  {u"w3"_s, u"10"_s, {}, u"wr1"_s, u"h9"_s}});
        o.cdsWorkerRoom.load({{u"wr1"_s, u"技师房"_s}});
        o.cdsRoom.load({{u"r1"_s, u"A01"_s, {}, {}, {}, {}}});
        o.cdsVGoods.load({{u"g1"_s, u"足疗"_s, {}, {}, {}, 1, 1}, {u"g0"_s, u"小吃"_s, {}, {}, {}, 0, 0}});
        gSoundDeviceList.load({{u"1"_s, u"PC"_s, u"S"_s}});
        gPlaySoundList.load({{u"报钟"_s, u"1"_s, 1, 0}, {u"退技师"_s, u"1"_s, 1, 0}});
        gPrinterList.load({{u"1"_s, u"吧台"_s}});
        gPrinterSetUpList.load({{u"清水"_s, {}, {}, {}, u"1"_s, 1}});
        gDefaultHeadShipIDs = u"'h9'"_s;
    }

    void TearDown() override
    {
        client.reset();
        gSpeakOption = TSpeakOption{};
        gSoundDeviceList.clear();
        gPlaySoundList.clear();
        gPrinterList.clear();
        gPrinterSetUpList.clear();
        gDefaultHeadShipIDs.clear();
    }

    static TQueueStatRow inserted(const QString& worker, const QString& goods = u"g1"_s,
                                  const QString& state = u"2"_s, double time = 1.0)
    {
        TQueueStatRow row;
        row.Status = TRelayRowStatus::Inserted;
        row.F_WORKERID = worker;
        row.Old_F_WORKERID = worker;
        row.F_GOODSID = goods;
        row.F_QUEUESTATE = state;
        row.F_TYPE = u"正常"_s;
        row.F_DATETIME = TDateTime(time);
        return row;
    }

    // Spoken texts (command 1 and 19) and screen data (command 9), in order.
    QStringList spoken() const
    {
        QStringList out;
        for (const QString& line : client->queuedLines()) {
            const TKivServiceData d = TKivService::DecKivServiceData(line);
            if (d.Command == KivServiceCommandTTSData)
                out.append(u"screen:"_s + TKivService::DecTTSData(d.Content).WorkerID);
            else
                out.append(d.Content);
        }
        return out;
    }

    // Nobody listens there, and no other test can take the port meanwhile.
    const TestPort nobody = TestPort::refusing();
    std::unique_ptr<TKivTcpClient> client;
};

} // namespace

TEST_F(QueueVoiceTest, TwoTechniciansForOneItemAreAnnouncedTogetherWhenGrouped)
{
    TQueueStatistics stats;
    stats.Rows = {inserted(u"w2"_s, u"g1"_s, u"2"_s, 2.0), inserted(u"w1"_s, u"g1"_s, u"2"_s, 1.0)};
    gSpeakOption.IsWorkerBroadCastSeries = true;
    TKivService::PlayVoiceByCds(stats, u"A01"_s, false);
    EXPECT_EQ(spoken(), (QStringList{u"screen:8"_s, u"screen:9"_s, u"请8号 9号到A01排钟足疗"_s}));

    client = std::make_unique<TKivTcpClient>();
    gKivTcpClient = client.get();
    client->setPort(u"1"_s);
    gSpeakOption.IsWorkerBroadCastSeries = false;
    TKivService::PlayVoiceByCds(stats, u"A01"_s, true);
    EXPECT_EQ(spoken(), (QStringList{u"screen:8"_s, u"请8号到A01选钟足疗"_s, u"screen:9"_s,
                                     u"请9号到A01选钟足疗"_s}));
}

TEST_F(QueueVoiceTest, AReplacedTechnicianIsAnnouncedAsReturned)
{
    TQueueStatRow row = inserted(u"w2"_s);
    row.Status = TRelayRowStatus::Modified;
    row.Old_F_WORKERID = u"w1"_s;
    TQueueStatistics stats;
    stats.Rows = {row};
    TKivService::PlayVoiceByCds(stats, u"A01"_s, false);
    EXPECT_EQ(spoken(), (QStringList{u"screen:8"_s, u"8号退出A01"_s, u"screen:9"_s,
                                     u"请9号到A01排钟足疗"_s}));
}

TEST_F(QueueVoiceTest, RowsThatAreNotAnnounced)
{
    TQueueStatRow addClock = inserted(u"w1"_s, u"g1"_s, u"6"_s);
    TQueueStatRow noStart = inserted(u"w1"_s, u"g0"_s);
    TQueueStatRow defaultHeadship = inserted(u"w3"_s);
    TQueueStatRow placeholder = inserted(u"随意"_s);
    TQueueStatRow ended = inserted(u"w1"_s);
    ended.F_ENDDATETIME = u"10:00"_s;
    TQueueStatRow unchanged = inserted(u"w1"_s);
    unchanged.Status = TRelayRowStatus::Unmodified;
    for (const TQueueStatRow& row : {addClock, noStart, defaultHeadship, placeholder, ended, unchanged})
        EXPECT_FALSE(TKivService::CheckCurRecordIsNeedSpeak(row));
    gSpeakOption.IsBroadCastByAddClock = true;
    EXPECT_TRUE(TKivService::CheckCurRecordIsNeedSpeak(addClock));

    TQueueStatRow deleted = inserted(u"w1"_s);
    deleted.Status = TRelayRowStatus::Deleted;
    TQueueStatistics stats;
    stats.Rows = {deleted};
    TKivService::PlayVoiceByCds(stats, u"A01"_s, false);
    EXPECT_EQ(spoken(), (QStringList{u"screen:8"_s, u"8号退出A01"_s}));
}

TEST_F(QueueVoiceTest, CallBellAndCleanWaterOfADispatch)
{
    gSpeakOption.rbXunLing = true;
    TQueueStatRow row = inserted(u"w1"_s);
    row.F_HEADSHIPID = u"h1"_s;
    TQueueStatRow guest = inserted(u"男"_s);
    TQueueStatistics stats;
    stats.Rows = {row, guest};
    TRelayList<THeadShipRow> headships;
    headships.load({{u"h1"_s, u"技师"_s}});
    TKivService::SendWorkerQueueMsg(stats, headships, u"r1"_s, u"'h1'"_s);
    TKivService::SendCleanWater(stats, u"r1"_s, u"8"_s);
    const QStringList lines = client->queuedLines();
    ASSERT_EQ(lines.size(), 2);
    const TXunLingRemindData bell =
        TKivService::DecXunLingRemindData(TKivService::DecKivServiceData(lines[0]).Content);
    EXPECT_EQ(bell.TypeName, u"派工技师");
    EXPECT_EQ(bell.TypeValue, u"F");
    EXPECT_EQ(bell.RoomID, u"r1");
    const TKivServiceData water = TKivService::DecKivServiceData(lines[1]);
    EXPECT_EQ(water.Printer, u"吧台");
    const TTeaPrint ticket = TKivService::DecTeaPrintXMLStr(water.Content);
    EXPECT_EQ(ticket.GoodsName, u"清水");
    EXPECT_EQ(ticket.Amount, 1);
    EXPECT_EQ(ticket.RoomID, u"A01");
}
