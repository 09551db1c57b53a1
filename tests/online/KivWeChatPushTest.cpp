/*
 * Drives the WeChat notices from the calls that raise them to what arrives over HTTP, in the log
 * or in the table T_WECHATPUSHLOG. The fixture points the global shop parameters at a local relay,
 * fills the worker and room datasets, and installs the push gateway. Notices are sent in the
 * background, so a test must call WaitForIdle() before it counts posts or reads the table. The
 * tests cover addressing, masking, fallback to the table, checkout texts and the cashier notice.
 */
#include "KivWeChatPush.h"

#include "FakeWeChatRelay.h"

#include "../server/journal/InProcessServer.h"
#include "../server/routines/RoutinesFixture.h"
#include "AppInfo.h"
#include "Kiv.CashBehavior.Messages.h"
#include "Kiv.Logger.h"
#include "ParameterRecord.h"
#include "TestPorts.h"
#include "WorkerQueueStatisticsRule.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedDataModules.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <future>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Holds the relay, the in-process server and the shared data modules for one test. Shop parameters
// and shop id are globals, so SetUp saves the parameters and TearDown puts them back; otherwise
// one test's relay address would leak into the next.
class KivWeChatPushTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gShopID = u"001"_s;
        saved = gShopWorkerQueueParameter;
        gShopWorkerQueueParameter = TShopWorkerQueueParameter{};
        gShopWorkerQueueParameter.WeChatAPIReqURI = relay.url();
        gShopWorkerQueueParameter.WeChatConifgPassword = u"s3cret-key"_s;
        // Three workers cover the address cases: 7 has only the text "null" and a blank, which
        // count as no address; 8 has both ids; 9 has the open id alone.
        fillRows(CdsDSSM->cdsWorkerAllNatural, {{{u"F_ID"_s, u"7"_s},
                                                 {u"F_ARCHIVESID"_s, u"A7"_s},
                                                 {u"F_OPENID"_s, u"null"_s},
                                                 {u"F_KIVUSERID"_s, u" "_s}},
                                                {{u"F_ID"_s, u"8"_s},
                                                 {u"F_ARCHIVESID"_s, u"A8"_s},
                                                 {u"F_OPENID"_s, u"wx8"_s},
                                                 {u"F_KIVUSERID"_s, u"k8"_s}},
                                                {{u"F_ID"_s, u"9"_s},
                                                 {u"F_ARCHIVESID"_s, u"A9"_s},
                                                 {u"F_OPENID"_s, u"wx9"_s},
                                                 {u"F_KIVUSERID"_s, u""_s}}});
        fillRows(CdsDSSM->cdsRoom, {{{u"F_ID"_s, u"RM1"_s}, {u"F_SHOWID"_s, u"101"_s}}});
        InstallWeChatPush();
        // Information lines are written where the program folder holds the "Debug" flag.
        QFile flag(dir.filePath(u"Debug"_s));
        ASSERT_TRUE(flag.open(QIODevice::WriteOnly));
        flag.close();
        TKivLogger::InitSynLog(dir.filePath(u"log"_s), dir.path());
        // The lock is needed because a line can come from the push thread while the test reads the
        // list through log().
        TKivLogger::SetCustomWriter([this](const QString& line) {
            QMutexLocker lock(&logMutex);
            logged << line;
        });
    }
    void TearDown() override
    {
        // Waiting comes first, so no notice is still under way when the sender, the log writer and
        // the parameters are taken from it. The writer captures this fixture and has to be gone
        // before the fixture is.
        TWeChatPushGateway::WaitForIdle();
        TWeChatPushGateway::SetSender({});
        TKivLogger::SetCustomWriter({});
        TKivLogger::CloseSynLog();
        gShopWorkerQueueParameter = saved;
        gShopID.clear();
    }
    // Returns the titles of the notices kept in the table, oldest first by rowid. It waits for the
    // gateway first, since a notice reaches the table only after its delivery has been tried or
    // ruled out.
    QStringList pushTable()
    {
        TWeChatPushGateway::WaitForIdle();
        QStringList out;
        QSqlQuery q = server.store().exec(u"SELECT F_MSG FROM T_WECHATPUSHLOG ORDER BY rowid"_s);
        while (q.next())
            out << QJsonDocument::fromJson(q.value(0).toString().toUtf8())
                       .object()
                       .value(u"title"_s)
                       .toString();
        return out;
    }
    QString log()
    {
        QMutexLocker lock(&logMutex);
        return logged.join(u'\n');
    }
    // Sends one clock notice for the worker with this archives id and returns when the gateway is
    // idle, so the caller can count posts right away. The title is built from info: "退钟" arrives
    // as "退钟提醒".
    void clock(const QString& archives, const QString& info)
    {
        TWorkerQueueStatisticsRule::PushWorkerClockMsgToWeChat(archives, u"RM1"_s, u"足疗*1"_s,
                                                               info, u"2026-12-16 13:10:00"_s);
        TWeChatPushGateway::WaitForIdle();
    }

    FakeWeChatRelay relay;
    InProcessServer server;
    QTemporaryDir dir;
    TSharedDataModules modules{dir.path()};
    TShopWorkerQueueParameter saved;
    QMutex logMutex;
    QStringList logged;
};

// A8 has both ids and goes out under kivUserId alone, A9 falls back to userOpenId, and A7 has
// neither, so nothing is posted for it.
TEST_F(KivWeChatPushTest, ATechnicianIsAddressedByThePlatformIdFirstAndOtherwiseNotAtAll)
{
    struct Case
    {
        QString archives;
        QString address; // "key=value", empty: no message
    };
    for (const Case& c : {Case{u"A8"_s, u"kivUserId=k8"_s}, Case{u"A9"_s, u"userOpenId=wx9"_s},
                          Case{u"A7"_s, QString()}}) {
        SCOPED_TRACE(c.archives.toStdString());
        // The relay keeps its posts across the loop, so each case is measured against the count
        // before it.
        const qsizetype before = relay.posts().size();
        clock(c.archives, u"退钟"_s);
        if (c.address.isEmpty()) {
            EXPECT_EQ(relay.posts().size(), before);
            continue;
        }
        ASSERT_EQ(relay.posts().size(), before + 1);
        const QJsonObject m = relay.lastMessage();
        const QStringList kv = c.address.split(u'=');
        EXPECT_EQ(m.value(kv[0]).toString(), kv[1]);
        // The other address key must be absent, not merely empty.
        EXPECT_FALSE(m.contains(kv[0] == u"kivUserId" ? u"userOpenId"_s : u"kivUserId"_s));
        EXPECT_EQ(m.value(u"title"_s).toString(), u"退钟提醒"_s);
        // The notice was raised with the room id RM1; the message carries that room's F_SHOWID,
        // 101.
        EXPECT_EQ(m.value(u"roomId"_s).toString(), u"101"_s);
        EXPECT_EQ(m.value(u"goodsName"_s).toString(), u"足疗*1"_s);
        // The footer's two characters became a line break.
        EXPECT_EQ(m.value(u"remark"_s).toString(),
                  u"------[微笑在脸,服务在心]------\n------[技术支持:岚朔软件]------"_s);
    }
    EXPECT_TRUE(log().contains(u"[PushWorkerClockMsgToWeChat]工号:7 OPENID.KIVUSERID 为空"_s));
    // The key travels in its header and never into the log.
    EXPECT_TRUE(relay.posts().first().head.contains("X-Kiv-Key: s3cret-key"));
    EXPECT_FALSE(log().contains(u"s3cret-key"_s));
    // A worker without an address leaves a log line only: A7's notice is not kept in the table
    // either.
    EXPECT_EQ(pushTable(), QStringList());
}

// Masking depends on the length: 13812345678 has 11 digits and becomes 138****5678, while 12
// digits or 5 digits pass unchanged.
TEST_F(KivWeChatPushTest, AReservationShowsAnElevenDigitMobileMaskedAndAnyOtherWhole)
{
    for (const auto& [mobile, shown] : {std::pair{u"13812345678"_s, u"138****5678"_s},
                                        {u"138123456789"_s, u"138123456789"_s},
                                        {u"12345"_s, u"12345"_s}}) {
        TWorkerQueueStatisticsRule::PushDestineInfoToWeChat(u"A8"_s, u"王先生"_s, mobile,
                                                            u"2026-12-16 18:00"_s, u"新预约"_s);
        TWeChatPushGateway::WaitForIdle();
        const QJsonObject m = relay.lastMessage();
        EXPECT_EQ(m.value(u"clientMoveTel"_s).toString(), shown);
        EXPECT_EQ(m.value(u"title"_s).toString(), u"新预约提醒"_s);
        // The call names the worker by archives id A8, but the message carries the F_ID, 8.
        EXPECT_EQ(m.value(u"workerID"_s).toString(), u"8"_s);
    }
    // Without an address the reservation leaves its own log line, worded differently from the
    // clock notice's.
    TWorkerQueueStatisticsRule::PushDestineInfoToWeChat(u"A7"_s, u"王先生"_s, u"1"_s, u"x"_s,
                                                        u"新预约"_s);
    EXPECT_TRUE(log().contains(u"[PushDestineInfoToWeChat]worker:7 OPENID.KIVUSERID empty"_s));
}

// Four notices fail to be delivered for four reasons: the relay answers 500, the port refuses, the
// address is empty, and the shop wants the table. Each has its own title, so the table shows which
// was kept and in what order.
TEST_F(KivWeChatPushTest, ANoticeTheRelayDoesNotTakeIsKeptInThePushTable)
{
    relay.setStatus(500);
    clock(u"A8"_s, u"排钟"_s);
    // The relay records a post before it answers, so the refused notice still counts as one.
    EXPECT_EQ(relay.posts().size(), 1);
    const TestPort down = TestPort::refusing();
    gShopWorkerQueueParameter.WeChatAPIReqURI = u"http://127.0.0.1:%1/push"_s.arg(down.port());
    clock(u"A8"_s, u"点钟"_s);
    // No relay address (the demo shop), or the shop keeps every notice in the table.
    gShopWorkerQueueParameter.WeChatAPIReqURI.clear();
    clock(u"A8"_s, u"加钟"_s);
    // The relay's address is valid again, so only the flag below can keep the last notice away
    // from it.
    gShopWorkerQueueParameter.WeChatAPIReqURI = relay.url();
    gShopWorkerQueueParameter.IsPushWeChatByTable = true;
    clock(u"A8"_s, u"退钟"_s);
    // Still the single post from the first notice: the other three never reached the relay.
    EXPECT_EQ(relay.posts().size(), 1);
    EXPECT_EQ(pushTable(),
              (QStringList{u"排钟提醒"_s, u"点钟提醒"_s, u"加钟提醒"_s, u"退钟提醒"_s}));
}

// One checkout gives two messages, the bill and the time card. Line breaks are real characters in
// the text and must be escaped exactly once in the JSON.
TEST_F(KivWeChatPushTest, ACheckoutsMessagesReachTheRelayWithRealLineBreaks)
{
    TCheckoutNotice n;
    n.CheckoutID = u"001-K1"_s;
    n.HasMember = true;
    n.ClientID = u"123456789"_s;
    n.OpenID = u"wx1"_s;
    n.KivUserID = u"k1"_s;
    n.Consume = u"100"_s;
    n.CanCostMoney = u"420"_s;
    n.PaymentsOpen = true;
    // The two payments add up to Consume, 20 + 80 = 100. The message's costMoney is expected to be
    // 80, the stored-value card's part, and not the whole bill.
    n.Payments = {{u"现金"_s, u"20"_s}, {u"储值卡"_s, u"80"_s}};
    n.ShopID = u"001"_s;
    n.ShopName = u"一号店"_s;
    n.ShopPhone = u"1234"_s;
    n.TimeCards = {{u"足疗"_s, 1, u"4"_s}};

    TCheckoutMessages::PushCheckoutMsgToWeChat(n, u"足疗 剩余4次\n"_s);
    TWeChatPushGateway::WaitForIdle();
    // Stops the test here on a missing post, because last() below must not be called on an empty
    // list.
    ASSERT_EQ(relay.posts().size(), 1);
    // One JSON escape per line break, no doubled backslash.
    const QByteArray body = relay.posts().last().body;
    EXPECT_TRUE(body.contains("\\n")) << body.toStdString();
    EXPECT_FALSE(body.contains("\\\\")) << body.toStdString();
    QJsonObject m = relay.lastMessage();
    EXPECT_EQ(m.value(u"type"_s).toString(), u"member.checkout"_s);
    EXPECT_EQ(m.value(u"kivUserId"_s).toString(), u"k1"_s);
    EXPECT_EQ(m.value(u"costMoney"_s).toString(), u"80"_s);
    // The remark joins the caller's time card text with the shop's name and phone; its own "\n"
    // ends the second line, so no blank line follows.
    EXPECT_EQ(m.value(u"remark"_s).toString(),
              u"[按次明细]\n足疗 剩余4次\n一号店感谢您的光临！\n欢迎对我们的服务进行评价！\n"
              u"[一号店 电话:1234]\n[技术支持:岚朔软件]"_s);

    // The time card entry {足疗, 1, 4} becomes ciShu 1 and shengYuCiShu 4, both sent as text.
    TCheckoutMessages::PushCheckoutCiKaToWeChat(n);
    TWeChatPushGateway::WaitForIdle();
    ASSERT_EQ(relay.posts().size(), 2);
    m = relay.lastMessage();
    EXPECT_EQ(m.value(u"type"_s).toString(), u"member.timeCard"_s);
    EXPECT_EQ(m.value(u"userOpenId"_s).toString(), u"wx1"_s);
    EXPECT_EQ(m.value(u"ciShu"_s).toString(), u"1"_s);
    EXPECT_EQ(m.value(u"shengYuCiShu"_s).toString(), u"4"_s);
    EXPECT_EQ(pushTable(), QStringList());
}

} // namespace

namespace {

// Builds the JSON first and checks it field by field, then hands the same text to PushMessage,
// which returns whether the relay took it. The log may name the message type but neither the
// receiver nor the key.
TEST_F(KivWeChatPushTest, TheUnusualCashierNoticeIsTemplate005AndItsReceiverStaysOutOfTheLog)
{
    TUnusualCashierMsgNew n;
    n.ReCheckoutCount = 2;
    n.DelCheckoutCount = 1;
    n.UnSupplementCount = 0;
    n.UserOpenId = u"wx-boss-1"_s;
    n.Title = u"收银异常相关数据如下:"_s;
    n.Remark = u"详细内容请查阅程序更新日志."_s;
    const QString json = GetWeChatPushInstance()->GetUnusualCashierMsg(n);
    const QJsonObject o = QJsonDocument::fromJson(json.toUtf8()).object();
    // The eight are type, templateType, userOpenId, title, the three counts and remark; an extra
    // field would fail here.
    EXPECT_EQ(o.size(), 8) << json.toStdString();
    EXPECT_EQ(o.value(u"type"_s).toString(), u"cashier.unusual"_s);
    EXPECT_EQ(o.value(u"templateType"_s).toString(), u"005"_s);
    EXPECT_EQ(o.value(u"userOpenId"_s).toString(), u"wx-boss-1"_s);
    EXPECT_EQ(o.value(u"title"_s).toString(), u"收银异常相关数据如下:"_s);
    // Compared as JSON values because the counts must be numbers: the text "2" would not match.
    EXPECT_EQ(o.value(u"reCheckoutCount"_s), QJsonValue(2));
    EXPECT_EQ(o.value(u"delCheckoutCount"_s), QJsonValue(1));
    EXPECT_EQ(o.value(u"unSupplementCount"_s), QJsonValue(0));
    EXPECT_EQ(o.value(u"remark"_s).toString(), u"详细内容请查阅程序更新日志."_s);

    QStringList logged;
    // Takes the place of the fixture's writer for this one push. The lambda refers to the local
    // list, so it is removed again before the list goes out of scope.
    TKivLogger::SetCustomWriter([&](const QString& aLine) { logged << aLine; });
    const bool taken = GetWeChatPushInstance()->PushMessage(json);
    TKivLogger::SetCustomWriter({});
    EXPECT_TRUE(taken);
    ASSERT_EQ(relay.posts().size(), 1);
    EXPECT_EQ(relay.lastMessage().value(u"userOpenId"_s).toString(), u"wx-boss-1"_s);
    EXPECT_TRUE(relay.posts().last().head.contains("X-Kiv-Key: s3cret-key"));
    const QString all = logged.join(u'\n');
    EXPECT_TRUE(all.contains(u"cashier.unusual"_s)) << all.toStdString();
    EXPECT_FALSE(all.contains(u"wx-boss-1"_s)) << all.toStdString();
    EXPECT_FALSE(all.contains(u"s3cret-key"_s)) << all.toStdString();

    EXPECT_TRUE(IsNotNullText(u" a "_s));
    // The word "null" counts as no text in either case and with blanks around it, just like an
    // empty or blank string.
    for (const QString& none : {QString(), u"  "_s, u"null"_s, u" NULL "_s})
        EXPECT_FALSE(IsNotNullText(none)) << none.toStdString();
}

} // namespace
