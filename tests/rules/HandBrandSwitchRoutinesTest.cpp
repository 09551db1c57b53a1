#include "HandBrandSwitchRoutines.h"

#include "../server/journal/InProcessServer.h"
#include "AppInfo.h"
#include "Exception.h"
#include "ParameterRecord.h"
#include "../server/routines/RoutinesFixture.h"
#include "datamodules/SharedDataModules.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"
#include "TestPorts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class HandBrandSwitchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.EnableHandBrandActivate = true;
        gSpeakOption = TSpeakOption{};
        gSpeakOption.IsSendToSmart = true;
        // Sends go to a relay that is not there, so they stay queued for reading.
        client = std::make_unique<TKivTcpClient>();
        client->setPort(QString::number(nobody.port()));
        gKivTcpClient = client.get();
        gProjectType = TProjectType::MainEXE;

        tag(u"T1"_s, u"1"_s, u"001"_s, u"1"_s);
        tag(u"T2"_s, u"2"_s, u"001"_s, u"0"_s);
        tag(u"T3"_s, u"3"_s, u"001"_s, u"1"_s);
        tag(u"T4"_s, u"7"_s, u"001"_s, u"1"_s);
        tag(u"T5"_s, u"7"_s, u"001"_s, u"0"_s);
        // An open bill uses T3.
        server.store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID, F_ROOMID) "
                            u"VALUES ('B1', '001', 'T3', 'R1')"_s);
    }
    void TearDown() override
    {
        gKivTcpClient = nullptr;
        client.reset();
        gShopID.clear();
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gSpeakOption = TSpeakOption{};
    }

    void tag(const QString& id, const QString& show, const QString& shop, const QString& activated)
    {
        server.store().exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOWID, F_SHOPID, F_STATE, "
                            u"F_ACTIVATED) VALUES (?, ?, ?, '空闲', ?)"_s,
                            {id, show, shop, activated});
    }
    QString activated(const QString& id)
    {
        QSqlQuery q = server.store().exec(u"SELECT F_ACTIVATED FROM T_HANDBRAND WHERE F_ID = ?"_s, {id});
        return q.next() ? q.value(0).toString() : u"?"_s;
    }
    QList<TSmartRemindData> sentSmart() const
    {
        QList<TSmartRemindData> out;
        for (const QString& line : client->queuedLines())
            out << TKivService::DecSmartRemindData(TKivService::DecKivServiceData(line).Content);
        return out;
    }

    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TCdsDSSM& cds = modules.Cds();
    // Nobody listens there, and no other test can take the port meanwhile.
    const TestPort nobody = TestPort::refusing();
    std::unique_ptr<TKivTcpClient> client;
};

} // namespace

TEST_F(HandBrandSwitchTest, WithoutActivationEveryTagIsOpenAndNothingIsAsked)
{
    gShopWorkerQueueParameter.EnableHandBrandActivate = false;
    int calls = 0;
    server.replace(u"THandBrandRule.GetByID"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams&) { ++calls; });
    QString message = u"old"_s;
    EXPECT_TRUE(IsHandBrandActivated(u"T2"_s));
    EXPECT_TRUE(SetHandBrandActivated(u"T2"_s, false, message));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_EQ(calls, 0);
}

TEST_F(HandBrandSwitchTest, ActivationIsReadByIdThenByShowNumber)
{
    EXPECT_TRUE(IsHandBrandActivated(u"T1"_s));
    EXPECT_FALSE(IsHandBrandActivated(u"T2"_s));
    EXPECT_TRUE(IsHandBrandActivated(u"1"_s));  // show number of T1
    EXPECT_FALSE(IsHandBrandActivated(u"99"_s));
    try {
        IsHandBrandActivated(u"7"_s);
        FAIL() << "two tags share the show number";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"CheckHandBrandActivated 手牌数据异常"_s);
    }
}

TEST_F(HandBrandSwitchTest, OpeningAndRecyclingChangeTheTagOnlyWhenThatMeansSomething)
{
    struct Case
    {
        QString tag;
        bool open;
        bool result;
        QString message;
        QString stored;
    };
    const Case cases[] = {
        {u"T2"_s, true, true, u"手牌开牌成功"_s, u"1"_s},
        {u"T2"_s, true, false, u"未修改手牌状态"_s, u"1"_s},
        {u"T1"_s, false, true, u"手牌回收成功"_s, u"0"_s},
        {u"T1"_s, false, false, u"未修改手牌状态"_s, u"0"_s},
        {u"T3"_s, false, false, u"手牌回收失败:未结账"_s, u"1"_s},
        {u"T9"_s, true, false, u"未找到手牌"_s, u"?"_s},
    };
    for (const Case& c : cases) {
        QString message;
        EXPECT_EQ(SetHandBrandActivated(c.tag, c.open, message), c.result) << c.tag.toStdString();
        EXPECT_EQ(message, c.message) << c.tag.toStdString();
        EXPECT_EQ(activated(c.tag), c.stored) << c.tag.toStdString();
    }
}

TEST_F(HandBrandSwitchTest, ARefusedSaveNamesTheServersMessage)
{
    server.replace(u"THandBrandRule.Save"_s, [](RpcSession&, const RpcParams&, RpcParams& out) {
        out.push_back(rpcParam<int>(1, 1));
        out.push_back(rpcParam<QString>(2, u"被占用"_s));
    });
    QString message;
    EXPECT_FALSE(SetHandBrandActivated(u"T2"_s, true, message));
    EXPECT_EQ(message, u"手牌开牌失败 被占用"_s);
    EXPECT_EQ(activated(u"T2"_s), u"0"_s);
}

TEST_F(HandBrandSwitchTest, SwitchCommandsCarryTheirTextsAndTypes)
{
    fillRows(cds.cdsSwitchSetUp, {{{u"F_TYPE"_s, u"开单"_s}, {u"F_SWITCHBITSTR"_s, u"11000000"_s}}});
    fillRows(cds.cdsSwitch, {{{u"F_NAME"_s, u"灯"_s}, {u"F_SWITCHINDEX"_s, 2}}});
    gShopWorkerQueueParameter.SpecialSwitchId = u"3"_s;

    SendRoomSwitchByAction(u"R1"_s, u"开单"_s);
    SendRoomSwitchByAction(u"R1"_s, u"关闭所有"_s);
    SendRoomSwitchByAction(u"R1"_s, u"跳舞"_s);  // not an action: nothing
    SendRoomSwitchByAction(QString(), u"开单"_s); // no room: nothing
    SendRoomSwitchCommand(u"R1"_s, u"灯"_s, true);
    SendRoomSwitchCommand(u"R1"_s, u"风扇"_s, true); // unknown: nothing sent
    SendAllSwitchesByMenu(u"pmmiSwitchCloseAll4"_s);
    SendAllSwitchesByMenu(u"pmmiSwitchOpenAll0"_s); // index 0: nothing
    SendSpecialSwitchAll(true);
    RefreshSwitchStates();

    const QList<TSmartRemindData> sent = sentSmart();
    ASSERT_EQ(sent.size(), 6);
    const std::tuple<QString, QString, TSmartRemindType> expected[] = {
        {u"R1"_s, u"11000000"_s, SRTKivSwitch},  {u"R1"_s, u"11110000"_s, SRTKivSwitch},
        {u"R1"_s, u"$21"_s, SRTOneSwitch},       {QString(), u"$40"_s, SRTAllOneSwitch},
        {QString(), u"$31"_s, SRTAllOneSwitch},  {QString(), QString(), SRTAllSwitchState},
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(sent[i].ForwardRoomID, std::get<0>(expected[i])) << i;
        EXPECT_EQ(sent[i].Value, std::get<1>(expected[i])) << i;
        EXPECT_EQ(sent[i].RemindType, std::get<2>(expected[i])) << i;
    }
}

TEST_F(HandBrandSwitchTest, UnknownSwitchStillReloadsStatesAndRoomStateComesFromItsBox)
{
    fillRows(cds.cdsSwitch, {{{u"F_NAME"_s, u"灯"_s}, {u"F_SWITCHINDEX"_s, 2}}});
    fillRows(cds.cdsSmartList, {{{u"F_ROOMID"_s, u"R1"_s}, {u"F_ADDRESS"_s, u"5"_s}}});
    int reloads = 0;
    server.replace(u"TSwitchRule.GetAllSwitchState"_s,
                   [&](RpcSession&, const RpcParams&, RpcParams& out) {
                       ++reloads;
                       TClientDataSet states;
                       states.AddFieldDef(u"F_Address"_s, ftInteger);
                       states.AddFieldDef(u"F_State"_s, ftString, 10);
                       states.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
                       states.CreateDataSet();
                       states.AppendRecord({OleVariant(5), OleVariant(u"1010"_s), OleVariant(u"001"_s)});
                       out.push_back(rpcParam<OleVariant>(1, states.Data()));
                   });
    SendRoomSwitchCommand(u"R1"_s, u"风扇"_s, false);
    EXPECT_TRUE(sentSmart().isEmpty());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(GetRoomSwitchState(u"R1"_s), u"1010"_s);
    EXPECT_EQ(GetRoomSwitchState(u"R2"_s), QString());
}

TEST_F(HandBrandSwitchTest, SpecialSwitchGoesOffOnlyWithoutOpenSpecialGoods)
{
    gShopWorkerQueueParameter.SpecialSwitchId = u"3"_s;
    gShopWorkerQueueParameter.SpecialSwitchGoodsIds = u"G1,G2"_s;
    server.store().exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID) VALUES ('C1', 'B1', 'G2')"_s);
    SendSpecialSwitchOff(u"R1"_s); // G2 still open in R1
    SendSpecialSwitchOff(u"R2"_s);
    gShopWorkerQueueParameter.SpecialSwitchId = u"0"_s;
    SendSpecialSwitchOff(u"R2"_s);
    SendSpecialSwitchAll(false);
    const QList<TSmartRemindData> sent = sentSmart();
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].ForwardRoomID, u"R2"_s);
    EXPECT_EQ(sent[0].Value, u"$30"_s);
    EXPECT_EQ(sent[0].RemindType, SRTOneSwitch);
}

TEST_F(HandBrandSwitchTest, NoSpecialSwitchWhetherItsIdIsZeroOrEmpty)
{
    gShopWorkerQueueParameter.SpecialSwitchGoodsIds = u"G1"_s;
    for (const QString& none : {u"0"_s, QString()}) {
        gShopWorkerQueueParameter.SpecialSwitchId = none;
        SendSpecialSwitchOff(u"R2"_s); // the room has no open G1
        SendSpecialSwitchAll(true);
        SendSpecialSwitchAll(false);
        EXPECT_TRUE(sentSmart().isEmpty()) << none.toStdString();
    }
}

TEST_F(HandBrandSwitchTest, ClockPlaceIsTheRoomElseTheHandTagOfTheRunningClock)
{
    fillRows(cds.cdsWorkerAllNatural, {{{u"F_ID"_s, u"8"_s}, {u"F_ARCHIVESID"_s, u"A08"_s}},
                                       {{u"F_ID"_s, u"9"_s}, {u"F_ARCHIVESID"_s, u"A09"_s}}});
    fillRows(cds.cdsRoom, {{{u"F_ID"_s, u"R1"_s}, {u"F_SHOWID"_s, u"101"_s}}});
    fillRows(cds.cdsHandBrand, {{{u"F_ID"_s, u"T4"_s}, {u"F_SHOWID"_s, u"7"_s}}});
    Store& st = server.store();
    const QVariant started =
        storeValue(st.driver(), OleVariant(Clock::now()), CatalogueFieldType::DateTime);
    st.exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_HANDBRANDID) VALUES ('B2', '001', 'T4')"_s);
    st.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_STARTDATETIME) VALUES ('C1', 'B1', ?)"_s,
            {started});
    st.exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID) VALUES ('C2', 'B2')"_s);
    st.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_WORKERID) VALUES ('W1', 'C1', 'A08')"_s);
    st.exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_WORKERID) VALUES ('W2', 'C2', 'A09')"_s);
    cds.cdsRoom->Last();

    EXPECT_EQ(GetWorkerClockPlace(u"8"_s, false), u"101"_s);
    EXPECT_EQ(GetWorkerClockPlace(u"9"_s, false), QString()); // not started
    EXPECT_EQ(GetWorkerClockPlace(u"9"_s, true), u"7"_s);
    EXPECT_EQ(GetWorkerClockPlace(u"5"_s, true), QString());
}
