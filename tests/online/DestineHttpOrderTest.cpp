/*
 * Runs the order and shop-state calls of `TDestineHttpOrder` against a fake service that checks
 * signatures and records what it receives. The class keeps its address and salt between calls and
 * also reads global parameters, so the fixture sets up both before each test and puts the globals
 * back afterwards. The tests cover the signature, the exact text of each request, the wording of
 * refusals, the reading of the closed flag, and where the service address comes from.
 */
#include "DestineHttpOrder.h"

#include "../server/FakeDestineService.h"
#include "../server/FakeHttpServer.h"

#include "AppInfo.h"
#include "ParameterRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace DestineHttpOrderTestParts {

// Client and fake service must use the same salt, or the fake refuses the signature. The fixed MD5
// sums in the tests include it, so changing it means computing them anew.
const QString kSalt = u"AbCdEfGh12345678"_s;

class DestineHttpOrderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The globals are copied before anything is changed, so that `TearDown` can hand the next
        // test the values found here.
        shop = gShopWorkerQueueParameter;
        system = gSystemParameter;
        user = gUserName;
        // An address already in use survives a change of the parameters, so it is dropped before
        // this test's service is set. The empty host passed next leaves the address to
        // `OnlineDestineService2Api`.
        TDestineHttpOrder::Reset();
        TDestineHttpOrder::Configure(QString(), kSalt);
        gShopWorkerQueueParameter.OnlineDestineService2Api = service.base();
        gShopWorkerQueueParameter.OnlineDestineTenantCode = u"S01"_s;
        gSystemParameter.TenantId = u"T9"_s;
        gUserName = u"前台小李"_s;
        service.setShopCode(u"S01"_s);
    }
    void TearDown() override
    {
        gShopWorkerQueueParameter = shop;
        gSystemParameter = system;
        gUserName = user;
        // Drops the address of this test's fake service, whose port closes when the fixture is
        // destroyed.
        TDestineHttpOrder::Reset();
    }

    // Gives the message of an `EHttpDestineError`, or an empty text when the call went through.
    // Exceptions of unrelated types are not caught and fail the test.
    static QString failure(const std::function<void()>& aCall)
    {
        try {
            aCall();
        } catch (const EHttpDestineError& e) {
            return e.message();
        }
        return {};
    }

    // GoogleTest makes a new fixture object for every test, so the service starts with an empty
    // request list and the counts below need no clearing.
    FakeDestineService service{kSalt};
    TShopWorkerQueueParameter shop;
    TSystemParameter system;
    QString user;
};

} // namespace DestineHttpOrderTestParts

using DestineHttpOrderTestParts::DestineHttpOrderTest;
using DestineHttpOrderTestParts::kSalt;

TEST_F(DestineHttpOrderTest, SignIsLowerHexMd5OfTheUtf8Text)
{
    // Computed outside the program (md5sum of the UTF-8 bytes).
    EXPECT_EQ(TDestineHttpOrder::Sign(
                  u"shopCode=S01&orderNo=NO-7&version=3&destineId=0001&salt=AbCdEfGh12345678"_s),
              u"128c919a7f9363f67eabfd7915e4c92a"_s);
    // An order number outside ASCII shows that the sum is taken over UTF-8 bytes and not over
    // another encoding. This text has no version part.
    EXPECT_EQ(TDestineHttpOrder::Sign(
                  u"shopCode=S01&orderNo=订单7&destineId=0001&salt=AbCdEfGh12345678"_s),
              u"298380530597d610e25963f66af05be1"_s);
    // The same parts with the first two swapped must give another sum: their order belongs to the
    // signature.
    EXPECT_NE(TDestineHttpOrder::Sign(
                  u"orderNo=NO-7&shopCode=S01&version=3&destineId=0001&salt=AbCdEfGh12345678"_s),
              u"128c919a7f9363f67eabfd7915e4c92a"_s);
}

TEST_F(DestineHttpOrderTest, EachRoutineSendsItsPathBodyAndSign)
{
    struct Case
    {
        std::function<void()> call;
        QByteArray path;
        QString body; // the exact text sent
    };
    // Taking and refunding sign the same text, so they share one sum. The user name goes out in
    // the body but is not part of that text.
    const QString takeSign = u"128c919a7f9363f67eabfd7915e4c92a"_s;
    // The text behind this sum has no version, although the body of `HandleOrder` still carries
    // "version":0.
    const QString handleSign = u"298380530597d610e25963f66af05be1"_s;
    const QString closeSign = u"78f0c8143c446b355feef784ec4b4d81"_s;
    const Case cases[] = {
        {[] { TDestineHttpOrder::TakingOrder(u"0001"_s, u"NO-7"_s, 3); },
         "/destine-service2/api/order/taking",
         u"{\"orderNo\":\"NO-7\",\"version\":3,\"destineId\":\"0001\",\"userName\":\"\","
         u"\"sign\":\""_s +
             takeSign + u"\"}"_s},
        {[] { TDestineHttpOrder::HandleOrder(u"0001"_s, u"订单7"_s); },
         "/destine-service2/api/order/confirm/online/V2",
         u"{\"orderNo\":\"订单7\",\"version\":0,\"destineId\":\"0001\",\"userName\":\"前台小李\","
         u"\"sign\":\""_s +
             handleSign + u"\"}"_s},
        {[] { TDestineHttpOrder::RefundOrder(u"0001"_s, u"NO-7"_s, 3); },
         "/destine-service2/api/order/confirm/refund",
         u"{\"orderNo\":\"NO-7\",\"version\":3,\"destineId\":\"0001\",\"userName\":\"\","
         u"\"sign\":\""_s +
             takeSign + u"\"}"_s},
        {[] { TDestineHttpOrder::ChangeShopState(true); }, "/destine-service2/api/update/configure",
         u"{\"tenantId\":\"T9\",\"shopCode\":\"S01\",\"isClose\":1,\"sign\":\""_s + closeSign +
             u"\"}"_s},
        {[] {
             // Starts as true, so the false expected below can only come from the call itself.
             bool closed = true;
             TDestineHttpOrder::GetShopState(closed);
             EXPECT_FALSE(closed);
         },
         "/destine-service2/api/get/shop-state",
         u"{\"tenantId\":\"T9\",\"shopCode\":\"S01\",\"isClose\":0,\"sign\":\"\"}"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const qsizetype before = service.requests().size();
        c.call();
        // Exactly one new request per call. A silent retry or an extra query would be caught here,
        // and `last()` below is then surely this call's request.
        ASSERT_EQ(service.requests().size(), before + 1);
        const auto& sent = service.requests().last();
        EXPECT_EQ(sent.path, c.path);
        // Compared as text and not as parsed JSON, so the order of the keys and the spacing count
        // as well.
        EXPECT_EQ(QString::fromUtf8(sent.body), c.body);
        // The service's own verdict on the signature. It also accepts the empty sign that
        // `GetShopState` sends.
        EXPECT_TRUE(sent.signOk);
    }
}

TEST_F(DestineHttpOrderTest, RefusalsCarryThePrefixAndTheBody)
{
    struct Case
    {
        std::function<void()> call;
        QByteArray path;
        int status;
        QString expected;
    };
    // The paths are given without the common "/destine-service2/api", which the loop adds. An
    // empty expected text means that the call must not raise.
    const Case cases[] = {
        {[] { TDestineHttpOrder::TakingOrder(u"1"_s, u"N"_s, 1); }, "/order/taking", 401,
         u"TakingOrder:busy"_s},
        {[] { TDestineHttpOrder::HandleOrder(u"1"_s, u"N"_s); }, "/order/confirm/online/V2", 500,
         u"HandleOrder:busy"_s},
        {[] { TDestineHttpOrder::RefundOrder(u"1"_s, u"N"_s, 1); }, "/order/confirm/refund", 500,
         u"RefundOrder:busy"_s},
        {[] { TDestineHttpOrder::ChangeShopState(false); }, "/update/configure", 500,
         u"ChangeShopState:busy"_s},
        {[] {
             bool closed = false;
             TDestineHttpOrder::GetShopState(closed);
         },
         "/get/shop-state", 404, u"ChangeShopState:busy"_s},
        // An order the service confirmed before counts as confirmed.
        {[] { TDestineHttpOrder::HandleOrder(u"1"_s, u"N"_s); }, "/order/confirm/online/V2", 409,
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.toStdString());
        service.answer("/destine-service2/api" + c.path, c.status);
        EXPECT_EQ(failure(c.call), c.expected);
        // Takes the prepared answer away, so that the calls after the loop reach the service's own
        // signature check.
        service.clear("/destine-service2/api" + c.path);
    }
    // A wrong salt is refused by the service (401) with its own body.
    TDestineHttpOrder::Configure(QString(), u"WrongSalt1234567"_s);
    EXPECT_EQ(failure([] { TDestineHttpOrder::TakingOrder(u"1"_s, u"N"_s, 1); }),
              u"TakingOrder:sign error"_s);
    // Without a salt nothing is sent.
    TDestineHttpOrder::Configure(QString(), QString());
    const qsizetype sent = service.requests().size();
    // Only the prefix is compared here. The unchanged request count below proves that the call
    // stopped before the network.
    EXPECT_TRUE(failure([] {
                    TDestineHttpOrder::HandleOrder(u"1"_s, u"N"_s);
                }).startsWith(u"HandleOrder:"_s));
    EXPECT_EQ(service.requests().size(), sent);
}

TEST_F(DestineHttpOrderTest, ShopStateIsClosedOnlyForOne)
{
    for (const auto& [flag, closed] : {std::pair{1, true}, {0, false}, {2, false}}) {
        service.setClosed(flag);
        // Starts as the opposite of the expected value, so a call that leaves it untouched fails.
        // For flag 2 it starts true and must come back false.
        bool answer = !closed;
        EXPECT_TRUE(TDestineHttpOrder::GetShopState(answer));
        EXPECT_EQ(answer, closed) << flag;
    }
    // Both bodies come with status 200, so the failure lies in the content alone: one is no JSON,
    // the other is valid JSON but no object.
    for (const QByteArray& body : {QByteArray("not json"), QByteArray("[1,2]")}) {
        service.answer("/destine-service2/api/get/shop-state", 200, body);
        bool closed = false;
        EXPECT_THROW(TDestineHttpOrder::GetShopState(closed), EHTTPResultException)
            << body.toStdString();
    }
}

TEST_F(DestineHttpOrderTest, TheServiceAddressOnceSetIsKept)
{
    gShopWorkerQueueParameter.OnlineDestineService2Api.clear();
    TDestineHttpOrder::Reset();
    TDestineHttpOrder::Configure(QString(), kSalt);
    EXPECT_EQ(TDestineHttpOrder::BaseAddress(),
              u"https://destine.kivcloud.cn/destine-service2/api"_s);
    // Asking for the built-in address above did not fix it: a parameter filled in afterwards is
    // still used by the first order sent.
    gShopWorkerQueueParameter.OnlineDestineService2Api = service.base();
    TDestineHttpOrder::TakingOrder(u"1"_s, u"N"_s, 1);
    // Emptying the parameter now has no effect. The second order still goes to the fake service,
    // which is why two requests are counted.
    gShopWorkerQueueParameter.OnlineDestineService2Api.clear();
    TDestineHttpOrder::TakingOrder(u"1"_s, u"N"_s, 2);
    EXPECT_EQ(service.requests().size(), 2);

    // The station's settings: host and salt from System.ini.
    QTemporaryDir dir;
    QFile ini(dir.filePath(u"System.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DestineService]\r\nHost=http://127.0.0.1:9\r\nSalt=Zz12345678901234\r\n");
    // Closing writes the buffered bytes to disk before `LoadSettings` opens the file by itself.
    ini.close();
    // Without this the address used by the two orders above would be kept and the host from the
    // file ignored.
    TDestineHttpOrder::Reset();
    TDestineHttpOrder::LoadSettings(dir.path());
    EXPECT_EQ(TDestineHttpOrder::BaseAddress(), u"http://127.0.0.1:9/destine-service2/api"_s);
}
