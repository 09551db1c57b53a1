#include "DialectStore.h"

#include "../server/TestServer.h"
#include "core/ServerContext.h"
#include "methods/AccountDetailRuleMethods.h"
#include "proxies/AccountDetailRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/StorageRuleClient.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace frame_kinds_test {

// The value kinds of the back-office methods from the database through the wire into the
// proxy, on both databases: a stock quantity of four decimals, an amount, a month as a
// date-time, an out packet.
class FrameKindsTest : public DialectPooledServerTest
{
protected:
    void SetUp() override
    {
        DialectPooledServerTest::SetUp();
        if (IsSkipped())
            return;
        const auto raw = [this](qint64 r) {
            return store().driver().moneyValue(Currency::fromRaw(r));
        };
        store().exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, "
                     u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER, F_MONTH) "
                     u"VALUES (9001, 'G9', '081', 'K1', ?, ?, ?, ?, ?, '202603')"_s,
                     {raw(123456), raw(0), raw(0), raw(0), raw(0)});
    }
    Store& store() { return server->server().store(); }

    static QString failureOf(const std::function<void()>& f)
    {
        try {
            f();
        } catch (const EKivException& e) {
            return e.message();
        }
        return u"(no failure)"_s;
    }
};

} // namespace frame_kinds_test

using frame_kinds_test::FrameKindsTest;

TEST_P(FrameKindsTest, ADoubleQuantityArrivesAsTheStoredDecimal)
{
    TStorageRuleClient proxy;
    EXPECT_EQ(proxy.GetAmoutByGoodsID(u"202603"_s, u"G9"_s, u"K1"_s, u"081"_s), 12.3456);
    EXPECT_EQ(proxy.GetAmoutByGoodsID(u"202603"_s, u"G0"_s, u"K1"_s, u"081"_s), 0.0);
}

// No window asks for the day's average amount, so the server refuses it; a server that
// answers it from a stored amount hands the caller exactly that amount.
TEST_P(FrameKindsTest, ACurrencyResultArrivesExactly)
{
    TAccountDetailRuleClient proxy;
    EXPECT_TRUE(failureOf([&] { proxy.GetAVGAmountByDate(u"2026-03-10"_s, u"081"_s); })
                    .startsWith(u"方法:TAccountDetailRule.GetAVGAmountByDate 异常类:"
                                u"ENotSupportedError"_s));
    using Handler = decltype(TAccountDetailRule::GetAVGAmountByDate)::Handler<ServerContext>;
    const Handler stored = [](ServerContext& ctx, const QString&, const QString& aShopID) {
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_INITIAL FROM T_STORAGE WHERE F_SHOPID = ?"_s, {aShopID});
        return q.next() ? ctx.store.driver().readMoney(q.value(0)).value_or(Currency())
                        : Currency();
    };
    auto& dispatcher = const_cast<RpcDispatcher&>(*server->server().dispatcher());
    dispatcher.replace(TAccountDetailRule::GetAVGAmountByDate.fullName(),
                       rpcHandler<ServerContext>(TAccountDetailRule::GetAVGAmountByDate, stored));
    EXPECT_EQ(proxy.GetAVGAmountByDate(u"2026-03-10"_s, u"081"_s),
              Currency::fromString(u"12.3456"_s));
}

TEST_P(FrameKindsTest, ADateTimeInputSelectsItsMonth)
{
    store().exec(u"INSERT INTO T_DISPOSE (F_ID, F_SHOPID, F_WORKID, F_MONTH, F_1) "
                 u"VALUES ('P1', '081', '081-0001', ?, '早班')"_s,
                 {QDateTime(QDate(2026, 3, 1), QTime(0, 0))});
    TDisposeRuleClient proxy;
    const auto rows = [&](const QDateTime& at) {
        TClientDataSet ds;
        ds.SetData(proxy.GetByMonth(TDateTime::fromDateTime(at), u"081"_s));
        ds.Open();
        return ds.RecordCount();
    };
    EXPECT_EQ(rows(QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59))), 1);
    EXPECT_EQ(rows(QDateTime(QDate(2026, 4, 1), QTime(0, 0))), 0);
}

// An out packet is read at its own position: what the caller held before is gone.
TEST_P(FrameKindsTest, AnOutVariantIsReplacedByTheServersValue)
{
    OleVariant reminders(u"stale"_s);
    TRemindSchemeRuleClient().AutoPrccessRemind(u"081"_s, reminders);
    EXPECT_TRUE(reminders.isNull());
}

KIV_INSTANTIATE_FOR_DIALECTS(FrameKindsTest);
