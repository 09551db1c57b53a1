#include "Kiv.CashBehavior.Messages.h"

#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashPro.Checkout.h"

#include "../server/TestServer.h"
#include "../server/relay/RelayWait.h"
#include "../server/routines/RoutinesFixture.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "FakeRelay.h"
#include "StationRelay.h"
#include "Gbk.h"
#include "IniFile.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

class CheckoutMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        server.installPool(4, 5000);
        savedShop = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopID = u"001"_s;
        Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(14, 5)));
        TCashPrintBehavior::SetAppPath(app.path());
        TCashPrintBehavior::ForgetShoesPrintSetting();
        TCheckoutMessages::SetSmsSink([this](const QString& aNumbers, const QString& aText) {
            QMutexLocker lock(&mutex);
            sms << aNumbers + u'|' + aText;
        });
        SetLog4KivBaseFolder(app.path());
    }
    void TearDown() override
    {
        TWeChatPushGateway::WaitForIdle();
        SetLog4KivBaseFolder(QString());
        TCheckoutMessages::SetSmsSink({});
        TCashPrintBehavior::ForgetShoesPrintSetting();
        TCashPrintBehavior::SetAppPath(QString());
        Clock::setSource({});
        gShopWorkerQueueParameter = savedShop;
        gSpeakOption = TSpeakOption{};
        gPrinterList.clear();
        gPrinterSetUpList.clear();
        gSoundDeviceList.clear();
        gPlaySoundList.clear();
        gKivTcpClient = nullptr;
        gShopID.clear();
        TestServer::removePool();
    }

    void exec(const QString& aSql, const QVariantList& aBinds = {})
    {
        server.server().store().exec(aSql, aBinds);
    }
    // Money as the store keeps it.
    QVariant money(int aUnits)
    {
        return server.server().store().driver().moneyValue(Currency(aUnits));
    }
    QStringList sent()
    {
        QMutexLocker lock(&mutex);
        return sms;
    }
    // The day's log.
    QString log() const
    {
        QFile f(app.filePath(u"Logs/2026-12-16.log"_s));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The messages in the push table, oldest first.
    QList<QJsonObject> pushTable()
    {
        QList<QJsonObject> out;
        QSqlQuery q = server.server().store().exec(
            u"SELECT F_MSG FROM T_WECHATPUSHLOG ORDER BY F_DATETIME, rowid"_s);
        while (q.next())
            out << QJsonDocument::fromJson(q.value(0).toString().toUtf8()).object();
        return out;
    }

    // A member paying by card, as the cashier window holds the bill after its commit.
    static TCheckoutNotice memberNotice()
    {
        TCheckoutNotice n;
        n.CheckoutID = u"001-K1"_s;
        n.CheckoutType = u"储值卡"_s;
        n.CheckoutDateTime = u"2026-12-16 14:05:00"_s;
        n.Consume = u"80"_s;
        n.GatheringSum = u"80"_s;
        n.Integral = u"8"_s;
        n.HasMember = true;
        n.ClientID = u"123456789"_s;
        n.Name = u"王芳"_s;
        n.Sex = u"女"_s;
        n.MoveTel = u"13800000001"_s;
        n.IsSmsAwoke = 1;
        n.CanCostMoney = u"420"_s;
        n.ClientIntegral = u"120"_s;
        n.CreditMoney = u"300"_s;
        n.PaymentsOpen = true;
        n.Payments = {{u"储值卡"_s, u"80"_s}};
        n.ShopID = u"001"_s;
        n.ShopName = u"一号店"_s;
        n.ShopPhone = u"0571-1234"_s;
        return n;
    }

    TestServer server;
    QTemporaryDir app;
    TSharedDataModules modules{app.path()};
    TShopWorkerQueueParameter savedShop;
    QMutex mutex;
    QStringList sms;
};

} // namespace

TEST_F(CheckoutMessagesTest, TheSmsTemplateFollowsTheTypeTheSwitchesAndTheDetail)
{
    TAppInfo info(app.path());
    info.setChekcOutMsg(u"CO"_s);
    info.setTimeCardAndCheckOutMsg(u"TCCO"_s);
    info.setRebateCardCheckOutMsg(u"RB"_s);
    info.setTimeCardCheckOutMsg(u"TC"_s);
    info.setCreditMsg(u"CR[总金额]"_s);
    struct Case
    {
        QString type;
        QString gathering;
        QString detail;
        bool cardSms, rebateSms, creditSms;
        QString text; // empty: no message
    };
    const QString d = u"足疗1次"_s;
    const Case cases[] = {
        {u"储值卡"_s, u"80"_s, {}, true, false, false, u"CO"_s},
        {u"储值卡"_s, u"80"_s, d, true, false, false, u"TCCO"_s},
        {u"储值卡"_s, u"0"_s, {}, true, true, false, {}},
        {u"储值卡"_s, u"0"_s, d, true, false, false, u"TC"_s},
        {u"储值卡"_s, u"80"_s, {}, false, true, false, {}},
        {u"储值卡"_s, u"80"_s, d, false, false, false, u"TC"_s},
        {u"现金"_s, u"80"_s, {}, false, true, false, u"RB"_s},
        {u"现金"_s, u"80"_s, d, false, true, false, u"TC"_s},
        {u"现金"_s, u"80"_s, {}, true, false, false, {}},
        {u"挂账"_s, u"80"_s, d, true, true, true, u"CR300"_s},
        {u"挂账"_s, u"80"_s, d, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.type + u' ' + c.gathering + u' ' + c.detail).toStdString() +
                     " card " + std::to_string(c.cardSms) + " rebate " +
                     std::to_string(c.rebateSms) + " credit " + std::to_string(c.creditSms));
        info.setIsCanCostMoneySend(c.cardSms);
        info.setIsRebateCardSend(c.rebateSms);
        info.setIsCreditAutoSend(c.creditSms);
        TCheckoutNotice n = memberNotice();
        n.GatheringSum = c.gathering;
        EXPECT_EQ(
            TCheckoutMessages::SmsText(n, c.type, c.detail, app.path(), Clock::currentDateTime()),
            c.text);
    }
}

TEST_F(CheckoutMessagesTest, TheSmsTextCarriesTheMembersAndTheCheckoutsValues)
{
    const QString all =
        u"[称呼]|[卡号]|[姓名]|[时间]|[金额]|[本次积分]|[余额]|[总积分]|[消费明细]|[卡消费]|"
        u"[结束日期]|[卡号]"_s;
    struct Case
    {
        QString card;
        QString sex;
        QList<std::pair<QString, QString>> payments;
        QString endDate;
        QString text;
    };
    const Case cases[] = {
        {u"123456789"_s,
         u"女"_s,
         {{u"储值卡"_s, u"80"_s}, {u"现金"_s, u"20"_s}},
         {},
         u"女士|尾号6789|王芳|12月16日14:05|80|8|420|120|足疗1次|80元,现金:20元|3000-12-30|"
         u"尾号6789"_s},
        {u"1234"_s,
         u"男"_s,
         {{u"现金"_s, u"20"_s}},
         u"2027-06-30"_s,
         u"先生|1234|王芳|12月16日14:05|80|8|420|120|足疗1次|元|2027-06-30|1234"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card.toStdString());
        TCheckoutNotice n = memberNotice();
        n.ClientID = c.card;
        n.Sex = c.sex;
        n.Payments = c.payments;
        n.EndDate = c.endDate;
        EXPECT_EQ(
            TCheckoutMessages::FillSms(all, n, u"足疗1次"_s, app.path(), Clock::currentDateTime()),
            c.text);
    }
}

// The same member and checkout, as the classic checkout's notice and as the newer checkout's
// record, give the same SMS text in the station's style, and the same WeChat message but for
// the date and the remark each checkout gives; the newer checkout shows the whole card number
// and the time year-month-day.
TEST_F(CheckoutMessagesTest, BothCheckoutsMakeTheMembersMessagesAlike)
{
    const QString all =
        u"[称呼]|[卡号]|[姓名]|[时间]|[金额]|[本次积分]|[余额]|[总积分]|[消费明细]|[卡消费]|"
        u"[结束日期]"_s;
    struct Case
    {
        const char* name;
        QString card;
        QString sex;
        QString money;
        QString endDate;
        QString openID;
        QString kivUserID;
        QString station; // both checkouts, the station's style
        QString newer;   // the newer checkout's own style
    };
    const Case cases[] = {
        {"a long card, no end date",
         u"123456789"_s,
         u"女"_s,
         u"80"_s,
         {},
         u"oid"_s,
         {},
         u"女士|尾号6789|王芳|12月16日14:05|80|8|420|120|足疗1次|80元,现金:20元|3000-12-30"_s,
         u"女士|123456789|王芳|2026-12-16 14:05|80|8|420|120|足疗1次|80元,现金:20元|3000-12-30"_s},
        {"a short card, an end date", u"1234"_s, u"男"_s, u"12.5"_s, u"2027-06-30"_s, u"oid"_s,
         u"kid"_s,
         u"先生|1234|王芳|12月16日14:05|12.5|8|420|120|足疗1次|12.5元,现金:20元|2027-06-30"_s,
         u"先生|1234|王芳|2026-12-16 14:05|12.5|8|420|120|足疗1次|12.5元,现金:20元|2027-06-30"_s},
        {"no sex, no WeChat id",
         u"A0000001"_s,
         {},
         u"0.01"_s,
         {},
         u"null"_s,
         {},
         u"女士|尾号0001|王芳|12月16日14:05|0.01|8|420|120|足疗1次|0.01元,现金:20元|3000-12-30"_s,
         u"女士|A0000001|王芳|2026-12-16 14:05|0.01|8|420|120|足疗1次|0.01元,现金:20元|"
         u"3000-12-30"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCheckoutNotice n = memberNotice();
        n.ClientID = c.card;
        n.Sex = c.sex;
        n.GatheringSum = c.money;
        n.EndDate = c.endDate;
        n.OpenID = c.openID;
        n.KivUserID = c.kivUserID;
        n.Payments = {{u"储值卡"_s, c.money}, {u"现金"_s, u"20"_s}};

        TClientSMS r;
        ClearClientSMS(r);
        r.CardId = c.card;
        r.Name = n.Name;
        r.Sex = c.sex;
        r.ConsumeTime = Clock::currentDateTime();
        r.Money = *Currency::parse(c.money);
        r.CurIntegral = Currency(8);
        r.Balance = Currency(420);
        r.Integral = Currency(120);
        r.ConsumeDetail = u"足疗1次"_s;
        r.PayMentStr = c.money + u"元,现金:20元"_s;
        r.EndDate = c.endDate.isEmpty() ? u"3000-12-30"_s : c.endDate;
        r.OpenId = c.openID;
        r.KivUserID = c.kivUserID;
        r.CheckOutID = n.CheckoutID;
        r.TotalSum = Currency(80);

        const QString classic =
            TCheckoutMessages::FillSms(all, n, u"足疗1次"_s, app.path(), Clock::currentDateTime());
        EXPECT_EQ(classic, c.station);
        EXPECT_EQ(ClientSmsValues(r).Fill(all, TMemberSms::SettingsStyle(app.path())), classic);
        EXPECT_EQ(ClientSmsText(r, all, u"先生"_s, u"女士"_s), c.newer);

        TCheckOutMsgNew fromNotice;
        TCheckOutMsgNew fromRecord;
        const bool sent = TCheckoutMessages::CheckoutMsg(n, QString(), fromNotice);
        EXPECT_EQ(ClientWeChatMsg(r, n.ShopName, n.ShopPhone, fromRecord), sent);
        EXPECT_EQ(sent, c.openID != u"null"_s || !c.kivUserID.isEmpty());
        for (const auto& [classicText, newerText] :
             {std::pair{fromNotice.KivUserId, fromRecord.KivUserId},
              {fromNotice.UserOpenId, fromRecord.UserOpenId},
              {fromNotice.CosnumeSum, fromRecord.CosnumeSum},
              {fromNotice.CostMoney, fromRecord.CostMoney},
              {fromNotice.CanCostMoney, fromRecord.CanCostMoney},
              {fromNotice.CheckoutId, fromRecord.CheckoutId},
              {fromNotice.CardId, fromRecord.CardId},
              {fromNotice.Title, fromRecord.Title}})
            EXPECT_EQ(classicText, newerText);
    }
}

TEST_F(CheckoutMessagesTest, AnSmsGoesOnlyToAMemberWhoWantsOneAndHasANumber)
{
    TAppInfo(app.path()).setIsCanCostMoneySend(true);
    struct Case
    {
        bool member;
        int awoke;
        QString tel;
        bool sent;
    };
    for (const Case& c : {Case{true, 1, u"13800000001"_s, true}, Case{true, 0, u"138"_s, false},
                          Case{true, 1, u"  "_s, false}, Case{false, 1, u"138"_s, false}}) {
        TCheckoutNotice n = memberNotice();
        n.HasMember = c.member;
        n.IsSmsAwoke = c.awoke;
        n.MoveTel = c.tel;
        const qsizetype before = sent().size();
        TCheckoutMessages::SendSms(n, u"储值卡"_s, {}, app.path());
        EXPECT_EQ(sent().size(), before + (c.sent ? 1 : 0)) << c.awoke << c.tel.toStdString();
    }
    ASSERT_EQ(sent().size(), 1);
    EXPECT_TRUE(sent()[0].startsWith(u"13800000001|尊敬的会员,您尾号6789的卡于12月16日14:05"_s))
        << sent()[0].toStdString();
}

TEST_F(CheckoutMessagesTest, TheWeChatMessageAddressesThePlatformIdFirstAndKeepsBackslashes)
{
    struct Case
    {
        QString openId;
        QString kivUserId;
        QString key; // empty: no message
        QString value;
    };
    const Case cases[] = {
        {u"wx1"_s, u"k1"_s, u"kivUserId"_s, u"k1"_s},
        {u"wx1"_s, u" "_s, u"userOpenId"_s, u"wx1"_s},
        {u"null"_s, QString(), QString(), QString()},
        {QString(), u"NULL"_s, QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.openId + u'/' + c.kivUserId).toStdString());
        TCheckoutNotice n = memberNotice();
        n.OpenID = c.openId;
        n.KivUserID = c.kivUserId;
        TCheckOutMsgNew msg;
        ASSERT_EQ(TCheckoutMessages::CheckoutMsg(n, {}, msg), !c.key.isEmpty());
        if (c.key.isEmpty())
            continue;
        const QJsonObject o =
            QJsonDocument::fromJson(WeChatPushJson::CheckoutMsg(msg).toUtf8()).object();
        EXPECT_EQ(o.value(c.key).toString(), c.value);
        EXPECT_FALSE(o.contains(c.key == u"kivUserId" ? u"userOpenId"_s : u"kivUserId"_s));
    }

    // Line breaks arrive as line breaks; a backslash of a name stays one backslash.
    TCheckoutNotice n = memberNotice();
    n.OpenID = u"wx1"_s;
    n.ShopName = u"一号\\n店"_s;
    n.PaymentsOpen = false;
    n.Payments.clear();
    TCheckOutMsgNew msg;
    ASSERT_TRUE(TCheckoutMessages::CheckoutMsg(n, u"足疗 剩余2次\n"_s, msg));
    const QJsonObject o =
        QJsonDocument::fromJson(WeChatPushJson::CheckoutMsg(msg).toUtf8()).object();
    EXPECT_EQ(o.value(u"title"_s).toString(),
              u"您的卡号为123456789的储值卡刚刚进行了消费\n结账单号:001-K1"_s);
    EXPECT_EQ(o.value(u"remark"_s).toString(),
              u"[按次明细]\n足疗 剩余2次\n一号\\n店感谢您的光临！\n欢迎对我们的服务进行评价！\n"
              u"[一号\\n店 电话:0571-1234]\n[技术支持:岚朔软件]"_s);
    EXPECT_EQ(o.value(u"costMoney"_s).toString(), u"0"_s);
    EXPECT_EQ(o.value(u"cosnumeSum"_s).toString(), u"80"_s);
    EXPECT_EQ(o.value(u"canCostMoney"_s).toString(), u"420"_s);
    EXPECT_EQ(o.value(u"cardId"_s).toString(), u"123456789"_s);
    EXPECT_EQ(o.value(u"checkoutId"_s).toString(), u"001-K1"_s);
}

TEST_F(CheckoutMessagesTest, TheTimeCardMessageCountsWhatTheBillTookFromTheCard)
{
    TCdsDSSM& cds = modules.Cds();
    fillRows(cds.cdsVGoods, {{{u"F_ID"_s, u"G1"_s}, {u"F_NAME"_s, u"足疗"_s}}});
    fillRows(cds.cdsClient, {{{u"F_ID"_s, u"123456789"_s}, {u"F_OPENID"_s, u"wx1"_s}}});
    fillRows(cds.cdsMemberByTime, {{{u"F_MEMBERID"_s, u"123456789"_s},
                                    {u"F_GOODSID"_s, u"G1"_s},
                                    {u"F_AMOUNT"_s, OleVariant(*Currency::parse(u"5"_s))}}});
    cds.cdsMemberByTime->Edit();
    cds.cdsMemberByTime->FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(*Currency::parse(u"3"_s));
    cds.cdsMemberByTime->Post();
    fillRows(cds.cdsCheckOut, {{{u"F_ID"_s, u"001-K1"_s}, {u"F_TYPE"_s, u"储值卡"_s}}});

    fillRows(cds.cdsRoom, {{{u"F_ID"_s, u"0101"_s}, {u"F_SHOWID"_s, u"101"_s}}});
    fillRows(cds.cdsHandBrand, {{{u"F_ID"_s, u"H1"_s}, {u"F_SHOWID"_s, u"甲一"_s}}});
    fillRows(cds.cdsReceive, {{{u"F_ID"_s, u"R1"_s}, {u"F_ROOMID"_s, u"0101"_s}},
                              {{u"F_ID"_s, u"R2"_s}, {u"F_HANDBRANDID"_s, u"H1"_s}}});

    const TCheckoutNotice n = TCheckoutNotice::FromBill();
    EXPECT_EQ(TCheckoutMessages::RoomText(n), u"101,无房间号"_s);
    EXPECT_EQ(TCheckoutMessages::HandBrandText(n), u"无手牌号,甲一"_s);
    ASSERT_EQ(n.TimeCards.size(), 1);
    const QList<TCheckoutCiKa> messages =
        TCheckoutMessages::CheckoutCiKaMsgs(n, Clock::currentDateTime());
    ASSERT_EQ(messages.size(), 1);
    const TCheckoutCiKa& m = messages[0];
    EXPECT_EQ(m.UserOpenId, u"wx1"_s);
    EXPECT_EQ(m.Title, QString());
    EXPECT_EQ(m.ClientID, u"123456789"_s);
    EXPECT_EQ(m.CheckoutId, u"001-K1"_s);
    EXPECT_EQ(m.ShopID, u"001"_s);
    EXPECT_EQ(m.ShiJian, u"2026-12-16 14:05:00"_s);
    EXPECT_EQ(m.GoodsName, u"足疗"_s);
    EXPECT_EQ(m.CiShu, u"2"_s);
    EXPECT_EQ(m.ShengYuCiShu, u"3"_s);
    EXPECT_EQ(m.YouXiaoQi, QString());

    TCheckoutNotice noOpenId = n;
    noOpenId.OpenID = u" null "_s;
    EXPECT_TRUE(TCheckoutMessages::CheckoutCiKaMsgs(noOpenId, Clock::currentDateTime()).isEmpty());
    TCheckoutNotice noCard = n;
    noCard.TimeCards.clear();
    EXPECT_TRUE(TCheckoutMessages::CheckoutCiKaMsgs(noCard, Clock::currentDateTime()).isEmpty());
}

TEST_F(CheckoutMessagesTest, RoomsAndTagsOfBillsWithoutOneAreNamedSo)
{
    TCheckoutNotice n;
    n.Bills = {{u"101"_s, QString()}, {QString(), u"A08"_s}};
    EXPECT_EQ(TCheckoutMessages::RoomText(n), u"101,无房间号"_s);
    EXPECT_EQ(TCheckoutMessages::HandBrandText(n), u"无手牌号,A08"_s);
    n.Bills.clear();
    EXPECT_EQ(TCheckoutMessages::RoomText(n), QString());
}

// The stored checkout read back from the server, and everything it sends out, from a thread
// other than the user interface's, as the after-commit work runs.
TEST_F(CheckoutMessagesTest, AStoredCheckoutSendsEverythingOnceFromAnyThread)
{
    const QString room = [&] {
        QSqlQuery q = server.server().store().exec(
            u"SELECT F_ID, F_SHOWID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
        return q.next() ? q.value(0).toString() + u'|' + q.value(1).toString() : QString();
    }();
    ASSERT_FALSE(room.isEmpty());
    const QString roomId = room.section(u'|', 0, 0);
    const QString roomShow = room.section(u'|', 1, 1);
    exec(u"UPDATE T_SHOP SET F_NAME = '一号店', F_PHONE = '0571-1234' WHERE F_ID = '001'"_s);
    exec(u"INSERT INTO T_HANDBRAND (F_ID, F_STATE, F_SHOPID, F_SHOWID) VALUES "
         u"('HB1', '空闲', '001', '甲一'), ('HB2', '空闲', '001', '乙二')"_s);
    exec(u"INSERT INTO T_CLIENT (F_ID, F_NAME, F_STATE, F_SHOPID, F_SEX, F_MOVETEL, "
         u"F_ISSMSAWOKE, F_OPENID, F_KIVUSERID, F_CANCOSTMONEY, F_INTEGRAL) VALUES "
         u"('123456789', '王芳', '正常', '001', '女', '13800000001', 1, 'wx1', 'k1', ?, ?)"_s,
         {money(420), money(0)});
    exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_DATETIME, "
         u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) VALUES "
         u"('R1', '001', ?, 'HB1', ?, 1, 0, 'admin', 0, '001-K1'), "
         u"('R2', '001', NULL, 'HB2', ?, 1, 0, 'admin', 0, '001-K1')"_s,
         {roomId, Clock::currentDateTime(), Clock::currentDateTime()});
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID, F_CLIENTID, F_TYPE, F_RECEIVEID, "
         u"F_CONSUME, F_GATHERINGSUM, F_INTEGRAL, F_USERID) VALUES "
         u"('001-K1', ?, '001', '123456789', '储值卡', 'R1 R2', ?, ?, ?, 'admin')"_s,
         {Clock::currentDateTime(), money(100), money(80), money(8)});
    exec(u"INSERT INTO T_CHECKOUTPAYMENT (F_ID, F_CHECKOUTID, F_TYPE, F_GATHERING) VALUES "
         u"('P1', '001-K1', '储值卡', ?), ('P2', '001-K1', '现金', ?)"_s,
         {money(80), money(20)});

    // The relay on a port of its own, the shoe-bar printer and the voices set up.
    FakeRelay relay;
    TKivTcpClient client;
    ASSERT_TRUE(connectStationRelay(client, relay));
    gPrinterList.load({{u"1"_s, u"吧台"_s}});
    gPrinterSetUpList.load({{u"鞋吧结账单"_s, {}, {}, {}, u"1"_s, 1}});
    gSoundDeviceList.load({{u"1"_s, u"前台电脑"_s, u"扬声器A"_s}});
    gPlaySoundList.load({{u"提醒"_s, u"1"_s, 1, 0}});
    gSpeakOption.CheckOutTTS = u"[房间][手牌]结账"_s;
    gSpeakOption.CheckOutTTSNoRoom = u"手牌[手牌]结账"_s;
    gSpeakOption.CheckOutTTSNoHandBrand = u"房间[房间]结账"_s;
    gSpeakOption.cdsRoom.load({{roomId, roomShow, u"贵宾一"_s, {}, {}, {}}});
    gShopWorkerQueueParameter.IsPushWeChatByTable = true;
    TAppInfo(app.path()).setIsCanCostMoneySend(true);

    TCheckoutNotice notice;
    std::thread worker([&] {
        notice = TCheckoutNotice::FromServer(u"001-K1"_s);
        TCheckoutNotice withCard = notice;
        withCard.TimeCards = {{u"足疗"_s, 1, u"4"_s}};
        TCheckoutMessages::SendAll(withCard, {}, u"足疗1次"_s, u"足疗 剩余4次"_s);
    });
    worker.join();

    // What the server holds.
    EXPECT_EQ(notice.CheckoutID, u"001-K1"_s);
    EXPECT_EQ(notice.CheckoutType, u"储值卡"_s);
    EXPECT_EQ(notice.GatheringSum, u"80"_s);
    EXPECT_TRUE(notice.HasMember);
    EXPECT_EQ(notice.KivUserID, u"k1"_s);
    EXPECT_EQ(notice.MoveTel, u"13800000001"_s);
    EXPECT_EQ(notice.Payments,
              (QList<std::pair<QString, QString>>{{u"储值卡"_s, u"80"_s}, {u"现金"_s, u"20"_s}}));
    EXPECT_EQ(notice.ShopName, u"一号店"_s);
    EXPECT_EQ(notice.ShopPhone, u"0571-1234"_s);
    EXPECT_EQ(TCheckoutMessages::RoomText(notice), roomShow + u",无房间号"_s);
    EXPECT_EQ(TCheckoutMessages::HandBrandText(notice), u"甲一,乙二"_s);

    // The relay notes went out on this thread: the shoe-bar job and a voice per bill.
    ASSERT_TRUE(waitUntil([&] { return relay.messages().size() >= 3; }));
    spin(50);
    QList<TKivServiceData> lines;
    for (const QByteArray& line : relay.messages())
        lines << TKivService::DecKivServiceData(Gbk::decode(line));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].Command, KivServiceCommandCheckOut);
    const TSevicePrintCheckOutData slip = TKivService::DecCheckOut(lines[0].Content);
    EXPECT_EQ(slip.CheckOutID, u"001-K1"_s);
    EXPECT_EQ(slip.RoomID, roomShow + u",无房间号"_s);
    EXPECT_EQ(slip.HandBrandID, u"甲一,乙二"_s);
    EXPECT_EQ(lines[1].Content, u"贵宾一甲一结账"_s);
    EXPECT_EQ(lines[2].Content, u"手牌乙二结账"_s);

    // The member's SMS and the two WeChat messages, kept for the server to send.
    EXPECT_EQ(sent(), QStringList{u"13800000001|尊敬的王芳,您尾号6789的卡于12月16日14:05在本店"
                                  u"消费80元积8分,余额还有420元总积分0,次卡消费:足疗1次,"
                                  u"本店竭诚为您服务"_s});
    const QList<QJsonObject> pushed = pushTable();
    ASSERT_EQ(pushed.size(), 2);
    EXPECT_EQ(pushed[0].value(u"type"_s).toString(), u"member.timeCard"_s);
    EXPECT_EQ(pushed[0].value(u"ciShu"_s).toString(), u"1"_s);
    EXPECT_EQ(pushed[1].value(u"type"_s).toString(), u"member.checkout"_s);
    EXPECT_EQ(pushed[1].value(u"kivUserId"_s).toString(), u"k1"_s);
    EXPECT_EQ(pushed[1].value(u"costMoney"_s).toString(), u"80"_s);
    EXPECT_TRUE(pushed[1].value(u"remark"_s).toString().startsWith(u"[按次明细]\n足疗 剩余4次"_s));

    // Once per checkout: a second run sends nothing more.
    TCheckoutMessages::SendAll(TCheckoutNotice::FromServer(u"001-K1"_s), {}, u"足疗1次"_s, {});
    spin(50);
    EXPECT_EQ(sent().size(), 1);
    EXPECT_EQ(pushTable().size(), 2);
    EXPECT_EQ(relay.messages().size(), 3);

    // The shoe-bar slip setting was missing: it is written off, and nothing printed.
    EXPECT_EQ(TIniFile(app.path() + u"/System.ini"_s)
                  .ReadString(u"Option"_s, u"IsShoesPrintCheckout"_s, u"?"_s)
                  .toLower(),
              u"0"_s);
}

TEST_F(CheckoutMessagesTest, AFailingStepIsLoggedAndTheOthersStillRun)
{
    TAppInfo(app.path()).setIsCanCostMoneySend(true);
    TCheckoutMessages::SetSmsSink(
        [](const QString&, const QString&) { throw std::runtime_error("短信工具不在"); });
    gShopWorkerQueueParameter.IsPushWeChatByTable = true;
    TCheckoutNotice n = memberNotice();
    n.CheckoutID = u"001-K2"_s;
    n.OpenID = u"wx1"_s;
    TCheckoutMessages::SendAll(n, {}, {}, {});
    EXPECT_TRUE(log().contains(u"[结账通知 001-K2] SendMsgByCheckOutType: 短信工具不在"_s))
        << log().toStdString();
    EXPECT_EQ(pushTable().size(), 1);

    // A notice without a checkout sends nothing at all.
    TCheckoutMessages::SendAll(TCheckoutNotice::FromServer(u"001-K9"_s), {}, {}, {});
    EXPECT_EQ(pushTable().size(), 1);
    EXPECT_TRUE(log().contains(u"没有结账单"_s));
}
