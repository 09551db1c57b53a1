/*
 * Checks three things about the package-ticket and expense-card proxies through replaced handlers:
 * which ordinals a delete reads its message and result from, that a currency input keeps its
 * precision, and how a server-side exception reaches the caller. Each test swaps in its own
 * handler before the proxy is called.
 */
#include "../journal/InProcessServer.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/PackageTicketRuleClient.h"

#include "Currency.h"
#include "Exception.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records what a method was sent and answers the given parameters, or throws.
struct Recorder
{
    // Shared, because answer() copies the pointer into the handler while the test reads the same
    // list through its own Recorder.
    std::shared_ptr<std::vector<RpcParams>> sent = std::make_shared<std::vector<RpcParams>>();
    RpcHandler answer(RpcParams reply) const
    {
        return [sent = sent, reply](RpcSession&, const RpcParams& in, RpcParams& out) {
            sent->push_back(in);
            out = reply;
        };
    }
};

} // namespace

// The single input takes ordinal 0, so the out text sits at 1 and the Boolean result at 2; a
// refusal is an ordinary false with a message, not an exception.
TEST(ExpenseCardProxies, DeleteByIDReadsTheMessageAtOrdinalOneAndTheResultAtTwo)
{
    InProcessServer server;
    Recorder r;
    server.replace(u"TPackageTicketRule.DeleteByID"_s,
                   r.answer({rpcParam(1, u"该套票已经发放, 不能删除"_s), rpcParam(2, false)}));
    TPackageTicketRuleClient proxy;
    QString message;
    EXPECT_FALSE(proxy.DeleteByID(u"001-P00001"_s, message));
    EXPECT_EQ(message, u"该套票已经发放, 不能删除"_s);
    ASSERT_EQ(r.sent->size(), 1u);
    ASSERT_EQ(r.sent->at(0).size(), 1u);
    EXPECT_EQ(r.sent->at(0).at(0).ordinal, 0);
    EXPECT_EQ(r.sent->at(0).at(0).value.toString(), u"001-P00001"_s);
}

TEST(ExpenseCardProxies, ACurrencyInputKeepsItsFourDecimals)
{
    InProcessServer server;
    Recorder r;
    server.replace(u"TExpenseCardRule.GenExpenseConsumeAwoke"_s, r.answer({}));
    TExpenseCardRuleClient().GenExpenseConsumeAwoke(u"001"_s, u"0001"_s, u"C10001"_s,
                                                    *Currency::parse(u"12.3456"_s));
    ASSERT_EQ(r.sent->size(), 1u);
    const RpcParam* money = rpcFind(r.sent->at(0), 3);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->type, RpcType::Currency);
    EXPECT_EQ(money->value.exactCurrency(), Currency::parse(u"12.3456"_s));
}

// The handler throws EDatabaseError, but the caller catches an EKivException whose text carries
// the method, the original exception class and its message.
TEST(ExpenseCardProxies, AFailureInSaveReachesTheCallerWithTheServerMethodsName)
{
    InProcessServer server;
    server.replace(u"TExpenseCardRule.Save"_s, [](RpcSession&, const RpcParams&, RpcParams&) {
        throw EDatabaseError(u"磁盘已满"_s);
    });
    int errors = 0;
    QString message;
    try {
        TExpenseCardRuleClient().Save(OleVariant(), OleVariant(), errors, message);
        FAIL() << "no failure";
    } catch (const EKivException& e) {
        EXPECT_EQ(e.message(),
                  u"方法:TExpenseCardRule.Save 异常类:EDatabaseError 异常信息:磁盘已满"_s);
    }
}
