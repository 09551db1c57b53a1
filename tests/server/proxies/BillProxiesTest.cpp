/*
 * Checks the client proxies of the receive and consume rules against the server. One test compares
 * the declared methods with those the dispatcher serves. The next replaces single handlers with a
 * recorder, which keeps the parameters sent and gives a prepared reply, to show that inputs and
 * outputs use the right ordinals. The last one covers a method the server does not support.
 */
#include "../journal/InProcessServer.h"
#include "methods/ConsumeRuleMethods.h"
#include "methods/ReceiveRuleMethods.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Records what a method was sent and answers the given parameters.
struct BillRecorder
{
    // Held by shared pointer so that the handler, which keeps its own copy, writes to the same
    // list the test reads. Each call overwrites what the one before it sent.
    std::shared_ptr<RpcParams> sent = std::make_shared<RpcParams>();
    RpcHandler answer(RpcParams reply) const
    {
        return [sent = sent, reply](RpcSession&, const RpcParams& in, RpcParams& out) {
            *sent = in;
            out = reply;
        };
    }
    QList<int> ordinals() const
    {
        QList<int> out;
        for (const RpcParam& p : *sent)
            out << p.ordinal;
        // Sorted, because parameters are found by ordinal and their order in the message does not
        // matter.
        std::sort(out.begin(), out.end());
        return out;
    }
    RpcType typeAt(int ordinal) const
    {
        const RpcParam* p = rpcFind(*sent, ordinal);
        // An ordinal that was not sent reports Null instead of failing.
        return p ? p->type : RpcType::Null;
    }
};

// The callers pass the prefix with its dot, so a class whose name merely starts the same is not
// counted.
int billMethodsOf(const RpcDispatcher& d, const QString& prefix)
{
    int n = 0;
    for (const QString& m : d.methods())
        n += m.startsWith(prefix) ? 1 : 0;
    return n;
}

} // namespace

TEST(BillProxies, EveryMethodOfTheTwoClassesIsDeclaredAndServed)
{
    // The sizes are checked when compiling; whoever adds a method has to raise this number and the
    // one checked against the dispatcher below.
    static_assert(TReceiveRule::All.size() == 110);
    static_assert(TConsumeRule::All.size() == 202);
    InProcessServer server;
    AppServerSettings s;
    const auto d = AppServer::makeDispatcher(s, server.store());
    // Equal counts together with the lookups below show both directions: no declared method lacks
    // a handler, and no handler lacks a declaration.
    EXPECT_EQ(billMethodsOf(*d, u"TReceiveRule."_s), 110);
    EXPECT_EQ(billMethodsOf(*d, u"TConsumeRule."_s), 202);
    for (const RpcMethodInfo* m : TReceiveRule::All)
        EXPECT_TRUE(d->has(m->fullName())) << m->fullName().toStdString();
    for (const RpcMethodInfo* m : TConsumeRule::All)
        EXPECT_TRUE(d->has(m->fullName())) << m->fullName().toStdString();
    // Odd spellings are the names on the wire.
    for (const QString& m : {u"TReceiveRule.GetBuckupBusinessDataConsume"_s,
                             u"TReceiveRule.GetRecieveTimingMoneyOutnumberLockingData"_s,
                             u"TConsumeRule.GetConsumeWorkerInRecieveID"_s,
                             u"TConsumeRule.GetVCNC_And_WokerNotNull_ByRoomID"_s,
                             u"TConsumeRule.GetWorkerClcokDetail"_s})
        EXPECT_TRUE(d->has(m)) << m.toStdString();
}

TEST(BillProxies, InputsAndOutputsTravelAtTheirOwnOrdinals)
{
    InProcessServer server;
    BillRecorder r;
    {
        // The outs lie between the inputs.
        server.replace(u"TConsumeRule.Save"_s, r.answer({rpcParam(1, 2), rpcParam(2, u"两行"_s)}));
        int errors = 0;
        QString message;
        TConsumeRuleClient().Save(OleVariant(u"set"_s), errors, message, true);
        // Only the inputs travel to the server. Ordinals 1 and 2 belong to the outputs, so the
        // flag after them keeps ordinal 3 and is not moved up.
        EXPECT_EQ(r.ordinals(), (QList<int>{0, 3}));
        EXPECT_EQ(r.typeAt(3), RpcType::Bool);
        EXPECT_EQ(errors, 2);
        EXPECT_EQ(message, u"两行"_s);
    }
    {
        // Here both inputs come first, so the outputs sit at 2 and 3. The negative error count has
        // to arrive unchanged.
        server.replace(u"TReceiveRule.Save"_s, r.answer({rpcParam(2, -1), rpcParam(3, u"否"_s)}));
        int errors = 0;
        QString message;
        TReceiveRuleClient().Save(OleVariant(), OleVariant(), errors, message);
        EXPECT_EQ(r.ordinals(), (QList<int>{0, 1}));
        EXPECT_EQ(errors, -1);
        EXPECT_EQ(message, u"否"_s);
    }
    {
        RpcParams reply;
        // Each ordinal answers its own value, so outputs that were swapped would show: ordinal 3
        // gives 30 in counts[0] and ordinal 8 gives 80 in counts[5].
        for (int o = 3; o <= 8; ++o)
            reply.push_back(rpcParam(o, o * 10));
        server.replace(u"TReceiveRule.GetEntryStatisticCount"_s, r.answer(reply));
        int counts[6] = {};
        TReceiveRuleClient().GetEntryStatisticCount(u"001"_s, u"a"_s, u"b"_s, counts[0], counts[1],
                                                    counts[2], counts[3], counts[4], counts[5]);
        EXPECT_EQ(r.ordinals(), (QList<int>{0, 1, 2}));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(counts[i], (i + 3) * 10);
    }
    {
        // The method's return value travels as a parameter too, at the ordinal after the last
        // output.
        server.replace(u"TReceiveRule.GroupReceive"_s,
                       r.answer({rpcParam(3, u"已结账"_s), rpcParam(4, false)}));
        QString message;
        EXPECT_FALSE(TReceiveRuleClient().GroupReceive(u"R1,R2"_s, u"u"_s, u"001"_s, message));
        EXPECT_EQ(r.ordinals(), (QList<int>{0, 1, 2}));
        EXPECT_EQ(message, u"已结账"_s);
    }
    {
        const Currency amount = *Currency::parse(u"12.5"_s);
        RpcParams reply;
        // The same amount at all five ordinals shows that each output is filled and keeps its
        // currency type, but not which is which.
        for (int o = 1; o <= 5; ++o)
            reply.push_back(rpcParam(o, amount));
        server.replace(u"TConsumeRule.GetConsumeInfoByReceiveId"_s, r.answer(reply));
        Currency v[5];
        TConsumeRuleClient().GetConsumeInfoByReceiveId(u"R1"_s, v[0], v[1], v[2], v[3], v[4]);
        for (const Currency& c : v)
            EXPECT_EQ(c, amount);
    }
    {
        // A method without outputs has to accept an empty reply.
        server.replace(u"TConsumeRule.AsyncNotifyGenerateSurcharge"_s, r.answer({}));
        TConsumeRuleClient().AsyncNotifyGenerateSurcharge(u"T_RECEIVE"_s, u"R1"_s);
        EXPECT_EQ(r.ordinals(), (QList<int>{0, 1}));
    }
}

TEST(BillProxies, AMethodNotServedYetFailsAsAKivException)
{
    InProcessServer server;
    // Starts with old text to show that the output is emptied even though the call fails, so a
    // caller cannot take an earlier message for this one's.
    QString message = u"stale"_s;
    try {
        TConsumeRuleClient().DelGratistByGoodsid(u"R1"_s, u"0001"_s, message);
        FAIL();
    } catch (const EKivException& e) {
        // The client sees one exception class, while the text names the method and the class
        // raised on the server.
        EXPECT_TRUE(e.message().startsWith(
            u"方法:TConsumeRule.DelGratistByGoodsid 异常类:ENotSupportedError"_s));
    }
    EXPECT_TRUE(message.isEmpty());
}
