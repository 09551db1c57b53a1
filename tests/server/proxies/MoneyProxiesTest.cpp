/*
 * Tests the proxies that deal with money in two settings. Most tests swap handlers into an
 * in-process server and check what travels at each ordinal, how null is kept apart from empty and
 * what a failure leaves behind. One test uses a real loopback server with a pool of two
 * connections to show that a proxy borrows a place when built and returns it when destroyed. The
 * last one calls methods the server does not support and expects a refusal that names the method.
 * MoneyRecorder collects the calls, and moneyFailureOf turns a thrown failure into text to
 * compare.
 */
#include "../TestServer.h"
#include "../journal/InProcessServer.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/CreditRuleClient.h"
#include "proxies/IntegralProjectRuleClient.h"
#include "proxies/TicketRuleClient.h"

#include "Currency.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Records what a method was sent and answers the given parameters.
struct MoneyRecorder
{
    // One list across all handlers made from this recorder, so the call index runs on when a test
    // replaces a handler or switches to another method.
    std::shared_ptr<std::vector<RpcParams>> sent = std::make_shared<std::vector<RpcParams>>();
    RpcHandler answer(RpcParams reply) const
    {
        return [sent = sent, reply](RpcSession&, const RpcParams& in, RpcParams& out) {
            sent->push_back(in);
            out = reply;
        };
    }
    // Gives null for a call that was not made, and otherwise what rpcFind returns for that
    // ordinal.
    const RpcParam* at(size_t call, int ordinal) const
    {
        return call < sent->size() ? rpcFind(sent->at(call), ordinal) : nullptr;
    }
};

// Only EKivException is turned into text; another exception passes through and fails the test. The
// fallback text does not begin with the 方法: prefix, so a call that succeeds cannot be taken for a
// refusal.
QString moneyFailureOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const EKivException& e) {
        return e.message();
    }
    return u"(no failure)"_s;
}

} // namespace

// The card lines travel both ways as JSON; no list is null, a null answer is no list, and
// the list handed back is the caller's own.
TEST(MoneyProxies, TheCardLinesTravelAsJsonAndNullStaysNull)
{
    InProcessServer server;
    MoneyRecorder r;
    // The list is both input and out at ordinal 0, and the Boolean result follows at 1. The answer
    // holds three items where one was sent, so the final comparison shows that the list was
    // replaced, not appended to.
    server.replace(u"TClientRule.OnlyIDToMeneySave"_s,
                   r.answer({rpcParam(0, RpcJson{uR"({"items":["A0000001","张三","100.00"]})"_s}),
                             rpcParam(1, true)}));
    TClientRuleClient proxy;
    auto lines = std::make_unique<QStringList>(QStringList{u"A0000001"_s});
    EXPECT_TRUE(proxy.OnlyIDToMeneySave(lines));
    const RpcParam* sent = r.at(0, 0);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->type, RpcType::Json);
    EXPECT_EQ(sent->value.toString(), uR"({"items":["A0000001"]})"_s);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (QStringList{u"A0000001"_s, u"张三"_s, u"100.00"_s}));

    server.replace(u"TClientRule.OnlyIDToMeneySave"_s,
                   r.answer({rpcParam(0, RpcJson{}), rpcParam(1, false)}));
    std::unique_ptr<QStringList> none;
    EXPECT_FALSE(proxy.OnlyIDToMeneySave(none));
    // A null pointer goes as kind Null, not as JSON with no items.
    EXPECT_EQ(r.at(1, 0)->type, RpcType::Null);
    EXPECT_FALSE(none);
    // The answer replaces the list sent, which the call used up.
    lines = std::make_unique<QStringList>(QStringList{u"B"_s});
    // Sent with one item, answered with an RpcJson that holds nothing: the caller's pointer ends
    // up null.
    EXPECT_FALSE(proxy.OnlyIDToMeneySave(lines));
    EXPECT_FALSE(lines);
    EXPECT_EQ(proxy.CommandCount(), 1);
}

TEST(MoneyProxies, ASecondCallSendsItsOwnInputsAndCurrencyAndBooleansKeepTheirOrdinals)
{
    InProcessServer server;
    MoneyRecorder r;
    server.replace(u"TCreditRule.UpdateCancelClearCreditData"_s, r.answer({rpcParam(4, true)}));
    TCreditRuleClient credit;
    // A command is made at the first call, not with the proxy: the count goes from 0 to 1 and
    // stays there for the second call, which must therefore overwrite the inputs of the first.
    EXPECT_EQ(credit.CommandCount(), 0);
    EXPECT_TRUE(credit.UpdateCancelClearCreditData(u"C1"_s, u"M1"_s, Currency(12), true));
    EXPECT_TRUE(credit.UpdateCancelClearCreditData(u"C2"_s, u"M2"_s, Currency::fromString(u"0.5"_s),
                                                   false));
    EXPECT_EQ(credit.CommandCount(), 1);
    ASSERT_EQ(r.sent->size(), 2u);
    // C2 and not C1: the reused command carries no input over from the previous call.
    EXPECT_EQ(r.at(1, 0)->value.toString(), u"C2"_s);
    EXPECT_EQ(r.at(1, 2)->type, RpcType::Currency);
    EXPECT_EQ(r.at(1, 2)->value.toCurrency(), Currency::fromString(u"0.5"_s));
    EXPECT_EQ(r.at(1, 3)->type, RpcType::Bool);
    EXPECT_FALSE(r.at(1, 3)->value.toBool());

    // Inputs fill 0 to 3, so the count is read at 4 and the packet at 5.
    server.replace(u"TCheckOutRule.GetVCheckOutByTimeAndAutoID"_s,
                   r.answer({rpcParam(4, 3), rpcParam(5, OleVariant(u"packet"_s))}));
    int count = -1;
    const OleVariant rows = TCheckOutRuleClient().GetVCheckOutByTimeAndAutoID(
        u"2026-12-01"_s, u"2026-12-01 23:59:59"_s, u"001"_s, 24, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rows.toString(), u"packet"_s);
    // The recorder is shared, so this call has index 2, after the two credit calls.
    EXPECT_EQ(r.at(2, 3)->type, RpcType::Int32);

    server.replace(u"TCheckOutRule.CreateLocalBillLog"_s, r.answer({rpcParam(4, true)}));
    EXPECT_TRUE(TCheckOutRuleClient().CreateLocalBillLog(u"K1"_s, u"R1,R2"_s, u"001"_s, u"改单"_s));
    EXPECT_EQ(r.at(3, 2)->value.toString(), u"001"_s);
    EXPECT_EQ(r.at(3, 3)->value.toString(), u"改单"_s);

    // With no inputs the amount is at ordinal 0.
    server.replace(u"TIntegralProjectRule.GetIntegralMoney"_s,
                   r.answer({rpcParam(0, Currency(10))}));
    EXPECT_EQ(TIntegralProjectRuleClient().GetIntegralMoney(), Currency(10));
}

// A failing save leaves its out text empty and names the method; the null delta goes as
// null, not as an empty packet.
TEST(MoneyProxies, AFailureLeavesTheOutTextsEmptyAndANullDeltaTravelsAsNull)
{
    InProcessServer server;
    MoneyRecorder r;
    // Records before it throws, so the input can still be examined after the failure.
    server.replace(u"TCheckOutRule.SaveByAllDelta"_s,
                   [sent = r.sent](RpcSession&, const RpcParams& in, RpcParams&) {
                       sent->push_back(in);
                       throw EDatabaseError(u"坏了"_s);
                   });
    int errors = 7;
    // Prefilled so that the empty text at the end proves the call clears it, even though the
    // handler fills no out.
    QString message = u"stale"_s;
    TCheckOutRuleClient checkout;
    const QString text =
        moneyFailureOf([&] { checkout.SaveByAllDelta(OleVariant(), errors, message); });
    EXPECT_EQ(text, u"方法:TCheckOutRule.SaveByAllDelta 异常类:EDatabaseError 异常信息:坏了"_s);
    EXPECT_TRUE(message.isEmpty());
    ASSERT_EQ(r.sent->size(), 1u);
    EXPECT_EQ(r.at(0, 0)->type, RpcType::Null);
}

// Over real loopback connections: a proxy borrows only when it is made, gives its place back
// when it goes, and a full pool makes the next one wait its time-out and fail with the pool's
// own words; a place freed within the wait serves the waiter.
TEST(MoneyProxies, ProxiesHoldTheirPooledConnectionForTheirLifeOnly)
{
    TestServer server;
    // Two places, and 600 milliseconds before a borrower gives up.
    server.installPool(2, 600);
    {
        TCreditRuleClient first;
        TCheckOutRuleClient second(nullptr);
        EXPECT_EQ(first.CommandCount(), 0);
        // Neither proxy has made a call, yet both places are taken: building the proxy is what
        // borrows.
        EXPECT_EQ(GetConnectionPool().Count(), 2);
        const auto started = std::chrono::steady_clock::now();
        try {
            // The constructor itself throws, so no third proxy exists and no place has to be
            // returned.
            TTicketRuleClient third;
            ADD_FAILURE() << "borrowed from a full pool";
        } catch (const EConnPoolException& e) {
            EXPECT_EQ(e.message(), u"连接池超时. 无法取得连接"_s);
        }
        // Measured on the steady clock, with 50 milliseconds of slack below the time-out of 600.
        EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(550));
        // A proxy already holding its place still works after the other's time-out.
        EXPECT_FALSE(second.SeverIsMiddleWare());
    }
    {
        // The block above has ended, so both places are free again; these two proxies take them.
        auto held = std::make_unique<TCreditRuleClient>();
        TIntegralProjectRuleClient other;
        std::thread release([&] {
            // 150 milliseconds lies well inside the 600 that the waiter may wait.
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            held.reset();
        });
        TTicketRuleClient waiter; // served by the place given back
        // The thread refers to held, and a joinable thread may not be destroyed, so it is joined
        // inside this block.
        release.join();
        EXPECT_FALSE(waiter.CheckIDByID(u"没有的券"_s));
    }
    // Comes after both blocks, when the proxies have returned their connections.
    TestServer::removePool();
}

// The methods no station calls exist on the proxies too, and the server answers each of them
// with a clear refusal naming it instead of inventing rows.
TEST(MoneyProxies, TheMethodsWithoutACallerAreRefusedByTheServerByName)
{
    InProcessServer server;
    const QString d = u"2026-12-01"_s;
    const QString e = u"2026-12-01 23:59:59"_s;
    const QString shop = u"001"_s;
    int errors = 0;
    QString message;
    TCheckOutRuleClient checkout;
    TTicketRuleClient ticket;
    TCreditRuleClient credit;
    // Each name is paired with the call that should reach it; the calls capture the arguments and
    // proxies above by reference.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"TCheckOutRule.GetByDate", [&] { checkout.GetByDate(d, e, shop, u"u"_s); }},
        {"TCheckOutRule.GetByBetweenDateType",
         [&] { checkout.GetByBetweenDateType(d, e, u"现金"_s); }},
        {"TCheckOutRule.GetGroupByPart", [&] { checkout.GetGroupByPart(d, e, u"Day"_s, shop); }},
        {"TCheckOutRule.GetGroupPresentByShopIDByDate",
         [&] { checkout.GetGroupPresentByShopIDByDate(d, e); }},
        {"TCheckOutRule.GetCheckOutInfo",
         [&] { checkout.GetCheckOutInfo(d, e, d, e, shop, {}, u"0"_s, false); }},
        {"TCheckOutRule.GetCheckOutTotalInfo",
         [&] { checkout.GetCheckOutTotalInfo(d, e, shop, {}); }},
        {"TCheckOutRule.GetCheckOutPaymentInfo",
         [&] { checkout.GetCheckOutPaymentInfo(d, e, d, e, shop, {}, u"0"_s, true); }},
        {"TCheckOutRule.GetCheckOutPaymentTotalInfo",
         [&] { checkout.GetCheckOutPaymentTotalInfo(d, e, shop, {}); }},
        {"TCheckOutRule.GetCheckOutByDate",
         [&] { checkout.GetCheckOutByDate(d, e, shop, {}, u"0"_s); }},
        {"TCheckOutRule.SaveByClientDelta",
         [&] { checkout.SaveByClientDelta(OleVariant(), errors, message); }},
        {"TCheckOutRule.SaveLocalReceiveData",
         [&] { checkout.SaveLocalReceiveData(u"T_RECEIVE"_s, OleVariant(), errors, message); }},
        {"TCheckOutRule.DelLocalDataByReceiveID",
         [&] { checkout.DelLocalDataByReceiveID(u"R1"_s); }},
        {"TCheckOutRule.GetCheckOutPaymentInfoByPackage",
         [&] { checkout.GetCheckOutPaymentInfoByPackage(d, e, d, e, shop, {}, u"0"_s, false); }},
        {"TCheckOutRule.GetCheckOutPaymentTotalInfoByPackage",
         [&] { checkout.GetCheckOutPaymentTotalInfoByPackage(d, e, shop, {}); }},
        {"TCheckOutRule.IsHavePriorCheckOut", [&] { checkout.IsHavePriorCheckOut(u"H1"_s); }},
        {"TCheckOutRule.CheckWeiXinPayWord", [&] { checkout.CheckWeiXinPayWord(u"W1"_s); }},
        {"TCheckOutRule.SaveWeiXinPayToLoaclData",
         [&] { checkout.SaveWeiXinPayToLoaclData(OleVariant(), u"W1"_s); }},
        {"TCheckOutRule.GetCheckoutByTimeCount",
         [&] { checkout.GetCheckoutByTimeCount(d, e, shop, {}, true, d, e); }},
        {"TTicketRule.GetAll", [&] { ticket.GetAll(true); }},
        {"TTicketRule.SaveToLoaclData", [&] { ticket.SaveToLoaclData(OleVariant()); }},
        {"TTicketRule.GetTicketInfo", [&] { ticket.GetTicketInfo(d, e, d, e, shop, {}); }},
        {"TTicketRule.GetTicketTotalInfo", [&] { ticket.GetTicketTotalInfo(d, e, shop, {}); }},
        {"TTicketRule.GetCheckoutTicketReport",
         [&] { ticket.GetCheckoutTicketReport(d, e, d, e, shop, {}); }},
        {"TTicketRule.GetCheckoutTicketStyleReport",
         [&] { ticket.GetCheckoutTicketStyleReport(d, e, d, e, shop, {}); }},
        {"TTicketRule.GetCheckoutTicketReportTotal",
         [&] { ticket.GetCheckoutTicketReportTotal(d, e, shop, {}); }},
        {"TTicketRule.GetCheckoutTicketStyleReportTotal",
         [&] { ticket.GetCheckoutTicketStyleReportTotal(d, e, shop, {}); }},
        {"TTicketRule.GetClientPackageTicket", [&] { ticket.GetClientPackageTicket(u"M1"_s); }},
        {"TTicketRule.GetRemoteClientPackageTicket",
         [&] { ticket.GetRemoteClientPackageTicket(u"M1"_s); }},
        {"TCreditRule.GetVByCheckoutID", [&] { credit.GetVByCheckoutID(u"K1"_s); }},
        {"TCreditRule.GetCreditInfo", [&] { credit.GetCreditInfo(d, e, d, e, shop, {}); }},
        {"TCreditRule.GetCreditTotalInfo", [&] { credit.GetCreditTotalInfo(d, e, shop, {}); }},
        {"TCreditRule.GetClearCreditInfo",
         [&] { credit.GetClearCreditInfo(d, e, d, e, shop, {}); }},
        {"TCreditRule.GetClearCreditTotalInfo",
         [&] { credit.GetClearCreditTotalInfo(d, e, shop, {}); }},
        {"TCreditRule.GetGroupByShopIDByDate", [&] { credit.GetGroupByShopIDByDate(d, e); }},
    };
    for (const auto& [method, call] : cases) {
        // For TTicketRule.GetAll the text has to begin with 方法:TTicketRule.GetAll
        // 异常类:ENotSupportedError; the message after it is left open.
        const QString expected =
            u"方法:%1 异常类:ENotSupportedError"_s.arg(QLatin1StringView(method));
        EXPECT_TRUE(moneyFailureOf(call).startsWith(expected)) << method;
    }
    // The two saves with an out text are refused as well and leave it empty.
    EXPECT_TRUE(message.isEmpty());
}
