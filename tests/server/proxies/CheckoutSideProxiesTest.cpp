/*
 * Drives methods of several rule proxies against an in-process server whose handlers are swapped
 * for recorders. A recorder keeps the parameters it was sent and answers with a prepared list, so
 * the tests check both directions: the ordinal and kind of each input, and the value the proxy
 * picks out of the answer. Inputs and answers share one numbering, so an answer's ordinal follows
 * from the method's parameter list. The first test walks a table of cases; the second looks at the
 * values sent, an amount with four decimals and a negative number.
 */
#include "../journal/InProcessServer.h"
#include "proxies/BossRestRuleClient.h"
#include "proxies/ClientUsedStatRuleClient.h"
#include "proxies/MicroPayRuleClient.h"
#include "proxies/MoneyLogRuleClient.h"
#include "proxies/PayOrderRuleClient.h"
#include "proxies/SMSRuleClient.h"
#include "proxies/TalkRuleClient.h"
#include "proxies/TradeNoRuleClient.h"
#include "proxies/WeiXinPushRuleClient.h"

#include "Currency.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// What one proxy call sends (each ordinal's kind) and at which ordinal it reads its answer.
struct OrdinalCase
{
    // Class and method joined by a dot, the key under which server.replace() installs the handler.
    // It goes through fromLatin1, so it must stay Latin-1 text.
    const char* method;
    RpcParams reply;
    // The complete list of inputs: its size is compared too, so an extra parameter fails the case
    // as well as an absent one.
    std::vector<std::pair<int, RpcType>> sent;
    std::function<void()> call;
    // Defaults to a no-op because the loop calls it for each case; TClientUsedStatRule.Stop has no
    // answer to compare and leaves it out.
    std::function<void()> check = [] {};
};

// Lives outside the table so that a case's call can store what its check reads afterwards.
struct Answers
{
    QString text;
    int number = 0;
    bool flag = false;
    OleVariant packet;
};

} // namespace

TEST(CheckoutSideProxies, EachMethodSendsItsInputsAtTheirOrdinalsAndReadsItsAnswerAfterThem)
{
    InProcessServer server;
    Answers a;
    // Starts at a value no reply below carries, so the 0 from TSMSRule.Save shows that the count
    // was really written.
    int errors = -1;
    QString message;
    // A variant holding text travels as WideString, which is why the cases list that kind at the
    // delta's ordinal.
    const OleVariant delta(u"delta"_s);
    // The closures capture the locals above by reference, so those must be declared before the
    // table and outlive it.
    const std::vector<OrdinalCase> cases = {
        {"TPayOrderRule.CheckHaveOrder",
         {rpcParam(2, u"P0001"_s)},
         {{0, RpcType::WideString}, {1, RpcType::Int32}},
         [&] { a.text = TPayOrderRuleClient().CheckHaveOrder(u"KEY-1"_s, 300); },
         [&] { EXPECT_EQ(a.text, u"P0001"_s); }},
        {"TPayOrderRule.CheckOrderState",
         {rpcParam(1, 2)},
         {{0, RpcType::WideString}},
         [&] { a.number = TPayOrderRuleClient().CheckOrderState(u"P0001"_s); },
         [&] { EXPECT_EQ(a.number, 2); }},
        {"TMicroPayRule.SetProcessID",
         {rpcParam(3, true)},
         {{0, RpcType::WideString}, {1, RpcType::WideString}, {2, RpcType::WideString}},
         [&] { a.flag = TMicroPayRuleClient().SetProcessID(u"M1"_s, QString(), u"C1"_s); },
         [&] { EXPECT_TRUE(a.flag); }},
        {"TTradeNoRule.GetTradeNoData",
         {rpcParam(2, OleVariant(u"rows"_s))},
         {{0, RpcType::WideString}, {1, RpcType::WideString}},
         [&] { a.packet = TTradeNoRuleClient().GetTradeNoData(u"2026-12-01"_s, u"2026-12-17"_s); },
         [&] { EXPECT_EQ(a.packet.toString(), u"rows"_s); }},
        {"TMoneyLogRule.CheckMoneyLogByPayIDAndClientID",
         {rpcParam(3, true)},
         {{0, RpcType::WideString}, {1, RpcType::WideString}, {2, RpcType::Currency}},
         [&] {
             a.flag = TMoneyLogRuleClient().CheckMoneyLogByPayIDAndClientID(
                 u"PAY1"_s, u"A0000001"_s, *Currency::parse(u"12.3456"_s));
         },
         [&] { EXPECT_TRUE(a.flag); }},
        {"TSMSRule.Save",
         {rpcParam(2, 0), rpcParam(3, u"好"_s)},
         {{0, RpcType::Null}, {1, RpcType::WideString}},
         [&] { TSMSRuleClient().Save(OleVariant(), delta, errors, message); },
         [&] {
             // Two inputs take ordinals 0 and 1, so the count is read at 2 and the text at 3.
             EXPECT_EQ(errors, 0);
             EXPECT_EQ(message, u"好"_s);
         }},
        {"TSMSRule.DeleteByAutoID",
         {rpcParam(2, u"已删除"_s), rpcParam(3, true)},
         {{0, RpcType::Int32}, {1, RpcType::WideString}},
         [&] { a.flag = TSMSRuleClient().DeleteByAutoID(7, delta, message); },
         [&] {
             EXPECT_TRUE(a.flag);
             EXPECT_EQ(message, u"已删除"_s);
         }},
        {"TClientUsedStatRule.Start",
         {rpcParam(5, true)},
         {{0, RpcType::WideString},
          {1, RpcType::WideString},
          {2, RpcType::WideString},
          {3, RpcType::WideString},
          {4, RpcType::WideString}},
         [&] {
             a.flag = TClientUsedStatRuleClient().Start(u"001"_s, u"2026-09-17"_s, u"2026-12-17"_s,
                                                        u"'01'"_s, u"'T'"_s);
         },
         [&] { EXPECT_TRUE(a.flag); }},
        {"TClientUsedStatRule.Stop", {}, {}, [&] { TClientUsedStatRuleClient().Stop(); }},
        {"TTalkRule.GetTemplateDetailData",
         {rpcParam(0, OleVariant(u"templates"_s))},
         {},
         [&] { a.packet = TTalkRuleClient().GetTemplateDetailData(); },
         [&] { EXPECT_EQ(a.packet.toString(), u"templates"_s); }},
        {"TBossRestRule.GetShopList",
         {rpcParam(0, OleVariant(u"shops"_s))},
         {},
         [&] { a.packet = TBossRestRuleClient().GetShopList(); },
         [&] { EXPECT_EQ(a.packet.toString(), u"shops"_s); }},
        {"TBossRestRule.DeleteAndroidMonitorConfiByID",
         {rpcParam(1, u"已删除"_s), rpcParam(2, true)},
         {{0, RpcType::WideString}},
         [&] { a.flag = TBossRestRuleClient().DeleteAndroidMonitorConfiByID(u"A1"_s, message); },
         [&] {
             EXPECT_TRUE(a.flag);
             EXPECT_EQ(message, u"已删除"_s);
         }},
        {"TBossRestRule.SaveAndroidMonitorConfig",
         {rpcParam(1, 2), rpcParam(2, u"两行未存"_s), rpcParam(3, OleVariant(u"back"_s))},
         {{0, RpcType::WideString}},
         [&] { a.packet = TBossRestRuleClient().SaveAndroidMonitorConfig(delta, errors, message); },
         [&] {
             // One input, then outs at 1 and 2, which puts the returned packet at ordinal 3.
             EXPECT_EQ(errors, 2);
             EXPECT_EQ(message, u"两行未存"_s);
             EXPECT_EQ(a.packet.toString(), u"back"_s);
         }},
        {"TWeiXinPushRule.GetMsgByShopIDAndDate",
         {rpcParam(4, OleVariant(u"msgs"_s))},
         {{0, RpcType::WideString},
          {1, RpcType::WideString},
          {2, RpcType::WideString},
          {3, RpcType::Bool}},
         [&] {
             a.packet = TWeiXinPushRuleClient().GetMsgByShopIDAndDate(
                 u"001"_s, u"2026-12-16 00:00:00"_s, u"2026-12-17 00:00:00"_s, true);
         },
         [&] { EXPECT_EQ(a.packet.toString(), u"msgs"_s); }},
    };
    for (const OrdinalCase& c : cases) {
        SCOPED_TRACE(c.method);
        // A new list per case keeps the count of calls at one; shared ownership lets the handler,
        // which stays installed after the iteration, keep its list alive.
        auto sent = std::make_shared<std::vector<RpcParams>>();
        server.replace(QString::fromLatin1(c.method),
                       [sent, reply = c.reply](RpcSession&, const RpcParams& in, RpcParams& out) {
                           sent->push_back(in);
                           out = reply;
                       });
        c.call();
        // Fatal, because at(0) below needs an entry; two entries would mean the proxy called
        // twice.
        ASSERT_EQ(sent->size(), 1u);
        ASSERT_EQ(sent->at(0).size(), c.sent.size());
        for (const auto& [ordinal, type] : c.sent) {
            // Found by ordinal, so the order in which the proxy packs its parameters does not
            // matter.
            const RpcParam* p = rpcFind(sent->at(0), ordinal);
            ASSERT_NE(p, nullptr) << "ordinal " << ordinal;
            EXPECT_EQ(p->type, type) << "ordinal " << ordinal;
        }
        c.check();
    }
}

TEST(CheckoutSideProxies, TheUnconfirmedAmountTravelsExactlyAndTheCheckTimeUnchanged)
{
    InProcessServer server;
    auto sent = std::make_shared<std::vector<RpcParams>>();
    // Builds a handler per reply: the reply is copied into each, while the log is shared by all of
    // them.
    auto record = [sent](RpcParams reply) {
        return [sent, reply](RpcSession&, const RpcParams& in, RpcParams& out) {
            sent->push_back(in);
            out = reply;
        };
    };
    server.replace(u"TMoneyLogRule.CheckMoneyLogByPayIDAndClientID"_s,
                   record({rpcParam(3, false)}));
    server.replace(u"TPayOrderRule.CheckHaveOrder"_s, record({rpcParam(2, QString())}));
    EXPECT_FALSE(TMoneyLogRuleClient().CheckMoneyLogByPayIDAndClientID(
        u"PAY1"_s, u"A0000001"_s, *Currency::parse(u"12.3456"_s)));
    EXPECT_TRUE(TPayOrderRuleClient().CheckHaveOrder(u"KEY-1"_s, -5).isEmpty());
    // Both handlers write into one log, so the entries are told apart by call order: index 0 is
    // the amount, index 1 the order check.
    ASSERT_EQ(sent->size(), 2u);
    // 12.3456 uses all four decimals of the currency, so rounding to cents on the way would show
    // up as 12.35.
    EXPECT_EQ(rpcFind(sent->at(0), 2)->value.exactCurrency(), Currency::parse(u"12.3456"_s));
    EXPECT_EQ(rpcFind(sent->at(1), 1)->value.toInt(), -5);
}
