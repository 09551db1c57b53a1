/*
 * Runs the online member platform's client code against a fake platform that records its requests.
 * The tests share one path: a request carries the global token, a refused one logs in through the
 * installed login and is asked again, and remaining errors go to the reporter, which the fixture
 * collects in a list. Pay codes and coupon gifts are the quiet exceptions, answering with nobody
 * or false. Address, query and nonce building are tested without the fake.
 */
#include "FakeTorvixPlatform.h"

#include "KivHttp.h"
#include "TorvixAnswer.h"
#include "TorvixBase.h"
#include "TorvixCouponGift.h"
#include "TorvixPayOrder.h"
#include "TorvixPlatformClient.h"

#include "ParameterRecord.h"

#include <QJsonDocument>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace torvix_platform_client_test {

// The platform switched on, its login going to the fake, refusals collected.
class TorvixPlatformClientTest : public ::testing::Test
{
protected:
    // Login, token, reporter and the enabling flag are global. The token is emptied so that each
    // test starts logged out and its login count begins at 0.
    void SetUp() override
    {
        m_saved = gShopWorkerQueueParameter.EnableOnlineMemberService;
        gShopWorkerQueueParameter.EnableOnlineMemberService = true;
        SetTorvixToken({});
        SetTorvixLogin(fake.login());
        TTorvixPlatformClient::SetErrorReporter([this](const QString& t) { errors << t; });
        fake.addMember(
            {{u"id"_s, u"A0000001"_s}, {u"name"_s, u"张三"_s}, {u"canCostMoney"_s, 100}});
    }
    void TearDown() override
    {
        // The login and the reporter refer to members of this fixture, so they are cleared before
        // it is destroyed.
        gShopWorkerQueueParameter.EnableOnlineMemberService = m_saved;
        SetTorvixLogin({});
        SetTorvixToken({});
        TTorvixPlatformClient::SetErrorReporter({});
    }

    FakeTorvixPlatform fake;
    QStringList errors;

private:
    bool m_saved = false;
};

} // namespace torvix_platform_client_test

using namespace torvix_platform_client_test;

TEST_F(TorvixPlatformClientTest, ALapsedTokenLogsInAgainAndAsksOnceMore)
{
    // The type is checked here and the message in the block below, because EXPECT_THROW does not
    // hand over the exception.
    EXPECT_THROW(GetTorvixToken(), ETorvixException);
    try {
        GetTorvixToken();
    } catch (const ETorvixException& e) {
        EXPECT_EQ(e.message(), u"Torvix服务未登录"_s);
    }
    TTorvixPlatformClient client(fake.base());
    // No token yet: refused, logged in, asked again.
    QJsonArray rows = client.GetClientByID(u"A0000001"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).toObject().value(u"name"_s).toString(), u"张三"_s);
    EXPECT_EQ(fake.logins(), 1);
    // The client still holds token-1, which the fake now refuses. The second login brings token-2,
    // and the repeated request must carry it.
    fake.expireToken();
    rows = client.GetClientByID(u"A0000001"_s);
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(fake.logins(), 2);
    EXPECT_EQ(fake.requests().last().authorization, u"token-2"_s.toUtf8());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // An empty number asks nothing.
    const qsizetype asked = fake.requests().size();
    EXPECT_TRUE(client.GetClientByID(u"  "_s).isEmpty());
    EXPECT_EQ(fake.requests().size(), asked);
}

TEST_F(TorvixPlatformClientTest, ASearchTextIsOneSegmentWhateverItHolds)
{
    // A token the fake never gave out, so the first search has to go through a login too.
    SetTorvixToken(u"stale"_s);
    TTorvixPlatformClient client(fake.base());
    fake.addMember({{u"id"_s, u"A2"_s}, {u"name"_s, u"a/b?c#d.."_s}});
    const QJsonArray rows = client.GetClientFuzzy(u"a/b?c#d.."_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.at(0).toObject().value(u"id"_s).toString(), u"A2"_s);
    // "/", "?" and "#" are escaped so that they cannot end the segment; dots stay as they are,
    // being harmless next to other characters.
    EXPECT_EQ(fake.requests().last().target, QByteArray("/client/search/a%2Fb%3Fc%23d.."));
    // A text of dots alone would climb the path: nobody is called so, nothing is asked.
    const qsizetype asked = fake.requests().size();
    EXPECT_TRUE(client.GetClientFuzzy(u".."_s).isEmpty());
    EXPECT_EQ(fake.requests().size(), asked);
    // The shop id is a segment as well: the "/" in "../001" becomes %2F, so the two dots do not
    // stand alone. 张 travels as its three UTF-8 bytes.
    client.GetClientFuzzyByShopId(u"张"_s, u"../001"_s);
    EXPECT_EQ(fake.requests().last().target,
              QByteArray("/client/search/%E5%BC%A0/shopId/..%2F001"));
}

// Each of the three calls returns no rows, so the reporter is the only way to tell a failure from
// an unknown member. Every failure is expected to add exactly one report.
TEST_F(TorvixPlatformClientTest, RefusalsAndRepliesOfTheWrongKindAreReported)
{
    TTorvixPlatformClient client(fake.base());
    // An error body in JSON is turned into text from its four fields: path, error, exception and
    // message.
    fake.answer("client/id/X1", 500,
                R"({"path":"/client/id/X1","error":"Internal","exception":"E","message":"坏了"})");
    EXPECT_TRUE(client.GetClientByID(u"X1"_s).isEmpty());
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.last(),
              u"请求路径: /client/id/X1\r\n错误: Internal \r\n异常: E \r\n信息: 坏了 "_s);
    fake.answer("client/id/X2", 502, "<html>bad gateway</html>");
    EXPECT_TRUE(client.GetClientByID(u"X2"_s).isEmpty());
    EXPECT_EQ(errors.last(), u"非法的返回内容"_s) << errors.last().toStdString();
    // An object where rows were asked is no empty answer.
    fake.answer("client/id/X3", 200, R"({"id":"X3"})");
    EXPECT_TRUE(client.GetClientByID(u"X3"_s).isEmpty());
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(errors.last(), u"非法的返回内容"_s);
    // HandleError expects an object; a JSON array is itself an invalid reply and raises.
    EXPECT_THROW(TTorvixBase::HandleError(u"[1]"_s), ETorvixException);
}

TEST_F(TorvixPlatformClientTest, SavesAndIdsGoThroughTheirPaths)
{
    TTorvixPlatformClient client(fake.base());
    const QJsonObject saved =
        client.EditClient({{u"id"_s, u"A3"_s}, {u"name"_s, u"李四"_s}}, {}, {}, {});
    EXPECT_EQ(saved.value(u"id"_s).toString(), u"A3"_s);
    EXPECT_EQ(fake.member(u"A3"_s).value(u"name"_s).toString(), u"李四"_s);
    const QJsonObject body = QJsonDocument::fromJson(fake.requests().last().body).object();
    // An empty change log must be sent as null and not as an empty object.
    EXPECT_TRUE(body.value(u"clientStateChangeLog"_s).isNull());
    EXPECT_EQ(client.GetNewAutoId(u"T_CLIENT"_s, u"001"_s), 1);
    // A missing table name or card number raises, unlike the blank id in GetClientByID, which
    // quietly gives no rows.
    EXPECT_THROW(client.GetNewAutoId(QString(), u"001"_s), ETorvixException);
    EXPECT_THROW(client.GetCardManagerData(QString()), ETorvixException);
}

// A blank address counts as none, and the constructor itself raises, so no client exists that
// could send a request.
TEST(TorvixPlatform, WithoutAnAddressThereIsNoClient)
{
    try {
        TTorvixPlatformClient client(u"  "_s);
        FAIL() << "no address, yet a client";
    } catch (const HTTPException& e) {
        EXPECT_EQ(e.message(), u"HTTP请求器不可用, 未设置ROOT请求URI"_s);
    }
}

TEST(TorvixPlatform, PayOrderNoncesAreRandomHex)
{
    const QString a = NewPayOrderNonce();
    const QString b = NewPayOrderNonce();
    // 32 lower-case hex digits, anchored at both ends, so nothing may stand before or after them.
    EXPECT_TRUE(QRegularExpression(u"^[0-9a-f]{32}$"_s).match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
}

TEST(TorvixPlatform, QueriesCarryTheirShopsAndTheLoginShop)
{
    // GetShopID takes the list in its quoted form, '001','002', and drops the quotes; the comma
    // between the ids is then escaped as %2C.
    const QString q =
        ClientsQuery::BuildQuery(TTorvixBase::GetShopID(u"'001','002'"_s), 2, 50, true, false);
    EXPECT_TRUE(q.startsWith(u"?shopIds=001%2C002&page=2&size=50&seeAll=true&stopped=false"_s))
        << q.toStdString();
    EXPECT_TRUE(q.contains(u"currentShopId"_s));
    const QString debts =
        ClientsQuery::BuildQuery({u"001"_s}, u"2026-12-01"_s, u"2026-12-31"_s, u"A&1"_s, u"欠款"_s);
    // Unescaped, the "&" in "A&1" would end clientId after "A" and begin another parameter.
    EXPECT_TRUE(debts.contains(u"clientId=A%261"_s)) << debts.toStdString();
}

// The member behind a pay code: only a card number in "clientId" counts; every other answer,
// a refusal or a lapsed login is no member, asked once and reported nowhere.
TEST_F(TorvixPlatformClientTest, ThePayOrderAnswersACardNumberOrNobodyAndNeverRaises)
{
    // Logs in before the loop, so the count of 1 checked after it proves that the 401 case did not
    // log in again.
    TorvixLoginIfEnabled();
    const TTorvixPayOrder orders(fake.base());
    struct Case
    {
        int status;
        QByteArray body;
        QString member;
    };
    // The id is trimmed, but the text "null", a number, an embedded zero character and a reply
    // that is not an object all give nobody. The 404 carries a valid id to show that the status
    // decides before the body.
    for (const Case& c :
         {Case{200, R"({"clientId":"A0000001"})", u"A0000001"_s},
          Case{200, R"({"clientId":" A0000001 "})", u"A0000001"_s},
          Case{200, R"({"clientId":"null"})", QString()},
          Case{200, R"({"clientId":null})", QString()}, Case{200, R"({"clientId":7})", QString()},
          Case{200, R"({"clientId":"A\u0000B"})", QString()},
          Case{200, R"(["A0000001"])", QString()}, Case{200, "A0000001", QString()},
          Case{404, R"({"clientId":"A0000001"})", QString()},
          Case{401, R"({"error":"Unauthorized"})", QString()}}) {
        // The same answer is set for both lookups, by order number and by nonce, since they must
        // judge it alike.
        fake.answer("client/payorder/P1/checkTime/60", c.status, c.body);
        fake.answer("client/payorder/nonce/N1", c.status, c.body);
        EXPECT_EQ(orders.GetClientCheckout(u"P1"_s, 60), c.member) << c.body.constData();
        EXPECT_EQ(orders.GetOnlineClientIdByNonce(u"N1"_s), c.member) << c.body.constData();
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(fake.logins(), 1);
    // A nonce holding "/" is one segment; an empty one or no address asks nothing.
    const qsizetype asked = fake.requests().size();
    orders.GetOnlineClientIdByNonce(u"a/b"_s);
    ASSERT_EQ(fake.requests().size(), asked + 1);
    EXPECT_EQ(fake.requests().last().target, "/client/payorder/nonce/a%2Fb");
    EXPECT_TRUE(orders.GetOnlineClientIdByNonce(u" "_s).isEmpty());
    EXPECT_TRUE(TTorvixPayOrder(QString()).GetClientCheckout(u"P1"_s, 60).isEmpty());
    // Only the nonce "a/b" added a request; the blank nonce and the client without an address
    // added none.
    EXPECT_EQ(fake.requests().size(), asked + 1);
}

// A recharge's coupon gift: the member of the platform (14) or of a shopping code (12) goes
// to the platform once; nobody to give to, or no platform, sends nothing and never raises.
TEST_F(TorvixPlatformClientTest, ARechargesCouponGiftGoesOnceToItsMember)
{
    // TearDown restores only the enabling flag, so this test puts the address back itself.
    const QString savedUri = gShopWorkerQueueParameter.OnlineMemberServiceURI;
    gShopWorkerQueueParameter.OnlineMemberServiceURI = fake.base();
    TorvixLoginIfEnabled();
    EXPECT_TRUE(SendRechargeCouponGift(u"500003"_s, u"T01"_s, u"U7"_s, u"S0001"_s));
    EXPECT_TRUE(
        SendRechargeCouponGiftByShoppingCode(uR"({"userId":"U8","code":"X1"})"_s, u"S0002"_s));
    ASSERT_EQ(fake.gifts().size(), 2);
    const QJsonObject member = fake.gifts()[0];
    EXPECT_EQ(member.value(u"trigger"_s).toInt(), 14);
    EXPECT_EQ(member.value(u"tenantId"_s).toString(), u"500003"_s);
    EXPECT_EQ(member.value(u"tenantCode"_s).toString(), u"T01"_s);
    EXPECT_EQ(member.value(u"userId"_s).toString(), u"U7"_s);
    EXPECT_EQ(member.value(u"businessId"_s).toString(), u"S0001"_s);
    // For a shopping code the JSON text is passed on as a nested object, and its userId names the
    // receiver.
    const QJsonObject code = fake.gifts()[1];
    EXPECT_EQ(code.value(u"trigger"_s).toInt(), 12);
    EXPECT_EQ(code.value(u"shoppingCode"_s).toObject().value(u"userId"_s).toString(), u"U8"_s);

    // No receiver: an empty, blank or "null" user, and below it code data that is not an object or
    // has no userId. Each returns false.
    for (const QString& user : {QString(), u" "_s, u"null"_s})
        EXPECT_FALSE(SendRechargeCouponGift(u"500003"_s, u"T01"_s, user, u"S0003"_s));
    for (const QString& data : {QString(), u"[1]"_s, u"{}"_s, u"not json"_s})
        EXPECT_FALSE(SendRechargeCouponGiftByShoppingCode(data, u"S0004"_s));
    // Still the two gifts from above, so the refused calls sent nothing.
    EXPECT_EQ(fake.gifts().size(), 2);

    // The member is valid here; the missing address alone makes the call return false.
    gShopWorkerQueueParameter.OnlineMemberServiceURI.clear();
    EXPECT_FALSE(SendRechargeCouponGift(u"500003"_s, u"T01"_s, u"U7"_s, u"S0005"_s));
    gShopWorkerQueueParameter.OnlineMemberServiceURI = savedUri;
    EXPECT_EQ(fake.gifts().size(), 2);
}
