/*
 * Holds calls to their declarations at both ends of the wire. Static assertions cover the
 * registering of a handler, one test puts each declared method through a dispatcher in process,
 * another sends hand-built requests over a socket, and a third lets replaced handlers answer
 * wrongly so that the client proxies have to object. The last test walks the catalogue and fetches
 * the layouts that a server call fills. Parameters are matched by ordinal throughout, and one that
 * does not travel in a given direction still keeps its number.
 */
#include "../TestServer.h"
#include "../journal/InProcessServer.h"
#include "catalogue/Catalogue.h"
#include "core/ServerContext.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "methods/AutoIDRuleMethods.h"
#include "methods/FileRuleMethods.h"
#include "methods/ServerMethods.h"
#include "methods/UserRuleMethods.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/FileRuleClient.h"

#include "rpc/RpcClient.h"
#include "rpc/RpcSocket.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A handler that differs from TAutoIDRule::GetNewAutoID in one parameter
// cannot be registered for it.
template <class M, class Fn>
concept Registers = requires(ServerClass& s, const M& m, Fn fn)
{
    s.method(m, fn);
};
static_assert(Registers<decltype(TAutoIDRule::GetNewAutoID), int (*)(ServerContext&, int, int)>);
static_assert(
    !Registers<decltype(TAutoIDRule::GetNewAutoID), int (*)(ServerContext&, int, qint64)>);
// The return type is part of the declaration too: a handler that takes the right parameters but
// answers text instead of a number is turned away at compile time.
static_assert(
    !Registers<decltype(TAutoIDRule::GetNewAutoID), QString (*)(ServerContext&, int, int)>);

// A value of the first kind a parameter takes, as a well-behaved station
// would send it.
RpcParam plainValue(int ordinal, RpcKinds kinds)
{
    // The order of these tests decides the value when a parameter takes several kinds. Null wins
    // wherever it is allowed, and a mask of Int32 and Double gives the Int32 zero because Int32 is
    // asked first.
    if (kinds == RpcAnyKind || (kinds & rpcKind(RpcType::Null)))
        return {ordinal, RpcType::Null, {}};
    if (kinds & rpcKind(RpcType::WideString))
        return rpcParam(ordinal, QString());
    if (kinds & rpcKind(RpcType::Int32))
        return rpcParam(ordinal, 0);
    if (kinds & rpcKind(RpcType::Int64))
        return rpcParam(ordinal, qint64(0));
    if (kinds & rpcKind(RpcType::Bool))
        return rpcParam(ordinal, false);
    if (kinds & rpcKind(RpcType::Currency))
        return rpcParam(ordinal, Currency());
    if (kinds & rpcKind(RpcType::DateTime))
        return rpcParam(ordinal, TDateTime(0.0));
    if (kinds & rpcKind(RpcType::Double))
        return rpcParam(ordinal, 0.0);
    // A kind with no branch above marks the test as failed but still yields a parameter, so the
    // caller can go on to the remaining methods.
    ADD_FAILURE() << "no plain value for kinds " << kinds;
    return {ordinal, RpcType::Null, {}};
}

// The index in the declaration is the ordinal, so skipped outs leave gaps: a method declared in,
// out, in gives a request with ordinals 0 and 2.
RpcParams plainRequest(const RpcMethodInfo& m)
{
    RpcParams params;
    for (int i = 0; i < m.paramCount; ++i) {
        if (m.params[i].direction != RpcDirection::Out)
            params.push_back(plainValue(i, m.params[i].kinds));
    }
    return params;
}

// One logged-in raw connection to the real server.
class RawStation
{
public:
    // Two logins are needed in this order: rpcLogin for the connection, then TUserRule.Login as an
    // ordinary request on it. A refused user login throws here, so that a test does not go on to
    // blame its own cases.
    explicit RawStation(const TestServer& server)
    {
        m_socket.connectTo(u"127.0.0.1"_s, server.port(), 2000, {});
        rpcLogin(m_socket, QString::fromUtf16(TestServer::User),
                 QString::fromUtf16(TestServer::Password), 2000);
        // As a station whose user logged in.
        const RpcReply login = send(TUserRule::Login.fullName(),
                                    {rpcParam(0, u"admin"_s), rpcParam(1, server.adminPassword())});
        if (!login.ok)
            throw Exception(login.errorMessage);
    }
    // Writes one request and waits for one reply, so calls on a station run strictly in turn. An
    // error reply is returned like any other, and the caller has to look at ok. The sequence
    // number is raised before use, which makes the login in the constructor number 1.
    RpcReply send(const QString& method, const RpcParams& params)
    {
        m_socket.writeFrame(RpcFrame::encodeRequest({++m_seq, method, params}), 2000);
        return RpcFrame::decodeReply(m_socket.readFrame(5000));
    }

private:
    RpcSocket m_socket;
    quint32 m_seq = 0;
};

} // namespace

TEST(ServerMethodsDeclared, EveryDeclaredMethodIsServedOrRefusedAsNotSupported)
{
    InProcessServer server;
    AppServerSettings s;
    const auto d = AppServer::makeDispatcher(s, server.store());
    d->setLog({});
    RpcSession session;
    d->startSession(session);
    // As the administrator, so that every real handler runs.
    ASSERT_TRUE(d->dispatch(session, {0,
                                      TUserRule::Login.fullName(),
                                      {rpcParam(0, u"admin"_s),
                                       rpcParam(1, QString::fromUtf16(TestServer::AdminPassword))}})
                    .ok);
    // Holds addresses, not names: the dispatcher must serve the very declaration objects that
    // allServerMethods lists.
    QSet<const RpcMethodInfo*> declared;
    for (const RpcMethodInfo* m : allServerMethods()) {
        const QString name = m->fullName();
        declared.insert(m);
        ASSERT_TRUE(d->has(name)) << name.toStdString();
        EXPECT_EQ(d->declaration(name), m) << name.toStdString();
        // Called as declared, with plain values, no method is unknown or
        // refuses its own form, and what a real handler answers fits.
        const RpcReply reply = d->dispatch(session, {1, name, plainRequest(*m)});
        EXPECT_NE(reply.errorClass, u"EServerMethodNotFound"_s) << name.toStdString();
        EXPECT_NE(reply.errorClass, u"ERpcSignatureError"_s)
            << name.toStdString() << ": " << reply.errorMessage.toStdString();
        // Plain zeros and empty texts may well make a real handler fail, and that is accepted.
        // What must agree is the error class and the flag: ENotSupportedError comes exactly from
        // the methods marked as not supported.
        if (reply.ok)
            EXPECT_NO_THROW(rpcCheckParams(*m, RpcSide::Reply, reply.params)) << name.toStdString();
        else
            EXPECT_EQ(reply.errorClass == u"ENotSupportedError"_s, d->isNotSupported(name))
                << name.toStdString();
    }
    // Nor does the server serve a method the station does not declare.
    for (const QString& name : d->methods())
        EXPECT_TRUE(declared.contains(d->declaration(name))) << name.toStdString();
    // The loop above only compares replies with the flag and would also pass if a real handler
    // were swapped for a refusal. These names pin which side they are on.
    EXPECT_FALSE(d->isNotSupported(u"TSearchConditionRule.GetBase"_s));
    EXPECT_FALSE(d->isNotSupported(u"TWorkerQueueParameterRule.GetLastSynDateTime"_s));
    EXPECT_FALSE(d->isNotSupported(u"TShopRule.GetAll"_s));
    EXPECT_FALSE(d->isNotSupported(u"TShopRule.Save"_s));
    EXPECT_TRUE(d->isNotSupported(u"TUserRule.GetUserByUserNameAndPass"_s));
}

TEST(ServerMethodsDeclared, ARawCallThatDoesNotFitIsRefusedWithTheMethodAndOrdinal)
{
    TestServer server;
    RawStation station(server);
    const QString ids = TAutoIDRule::GetNewStringIDByShop.fullName();
    const QString save = TFileRule::Save.fullName();
    struct Case
    {
        QString method;
        RpcParams params;
        QString refusal;
    };
    // Each request breaks one rule: a missing input, an extra ordinal, a wrong type, a repeated
    // ordinal. The amount 12.3456 is refused for an int32, not rounded to 12.
    const Case cases[] = {
        {ids, {rpcParam(0, 1)}, u"缺少序号 1 的参数"_s},
        {ids,
         {rpcParam(0, 1), rpcParam(1, u"001"_s), rpcParam(2, u"x"_s)},
         u"序号 2 不是它的输入参数"_s},
        {ids,
         {rpcParam(0, u"1"_s), rpcParam(1, u"001"_s)},
         u"序号 0 应为 int32, 收到的是 wide string"_s},
        {ids,
         {rpcParam(0, Currency::fromString(u"12.3456"_s)), rpcParam(1, u"001"_s)},
         u"序号 0 应为 int32, 收到的是 currency"_s},
        {ids, {rpcParam(1, u"001"_s), rpcParam(0, 1), rpcParam(0, 2)}, u"序号 0 出现了两次"_s},
        // The outs of a save are the server's to fill.
        {save,
         {rpcParam(0, OleVariant()), rpcParam(1, 0), rpcParam(2, QString())},
         u"序号 1 不是它的输入参数"_s},
        {save, {rpcParam(0, RpcJson{u"{}"_s})}, {}},
    };
    for (const Case& c : cases) {
        const RpcReply r = station.send(c.method, c.params);
        // An empty refusal marks a request that must fit, here JSON for the data of a save. The
        // handler may still fail on its content, so only the signature error is ruled out.
        if (c.refusal.isEmpty()) {
            EXPECT_NE(r.errorClass, u"ERpcSignatureError"_s) << r.errorMessage.toStdString();
            continue;
        }
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.errorClass, u"ERpcSignatureError"_s);
        EXPECT_TRUE(r.errorMessage.startsWith(u"服务器方法 "_s + c.method + u" 的参数不符: "_s))
            << r.errorMessage.toStdString();
        EXPECT_TRUE(r.errorMessage.contains(c.refusal)) << r.errorMessage.toStdString();
    }
    // The session goes on after a refused call.
    const RpcReply good = station.send(ids, {rpcParam(0, 1), rpcParam(1, u"001"_s)});
    ASSERT_TRUE(good.ok) << good.errorMessage.toStdString();
    // The two inputs take ordinals 0 and 1, which puts the result at 2.
    EXPECT_EQ(rpcFind(good.params, 2)->type, RpcType::WideString);
}

TEST(ServerMethodsDeclared, AReplyThatDoesNotFitRaisesOnTheStation)
{
    InProcessServer server;
    struct Case
    {
        QString method;
        RpcParams reply;
        std::function<void()> call;
        QString refusal;
    };
    // The lambdas below capture these by reference as the outs of their calls, so both must live
    // as long as the table.
    QString text;
    int count = 0;
    // The ordinals follow from the argument lists. GetNewStringIDSByShop has four inputs at 0 to
    // 3, its out text at 4 and its result at 5, so an answer with only 5 lacks 4. Save has outs at
    // 1 and 2 and no result, so 3 is one too many.
    const Case cases[] = {
        {u"TAutoIDRule.GetNewStringIDByShop"_s,
         {rpcParam(2, 5)},
         [] { TAutoIDRuleClient().GetNewStringIDByShop(1, u"001"_s); },
         u"序号 2 应为 wide string, 收到的是 int32"_s},
        {u"TAutoIDRule.GetNewAutoID"_s,
         {rpcParam(2, Currency::fromString(u"12.3456"_s))},
         [] { TAutoIDRuleClient().GetNewAutoID(1, 1); },
         u"序号 2 应为 int32, 收到的是 currency"_s},
        {u"TAutoIDRule.GetNewStringIDSByShop"_s,
         {rpcParam(5, 7)},
         [&] { TAutoIDRuleClient().GetNewStringIDSByShop(1, 1, 0, u"001"_s, text); },
         u"缺少序号 4 的返回值"_s},
        {u"TAutoIDRule.GetIsDataSnapMiddleWare"_s,
         {},
         [] { TAutoIDRuleClient().GetIsDataSnapMiddleWare(); },
         u"缺少序号 0 的返回值"_s},
        {u"TFileRule.Save"_s,
         {rpcParam(1, 0), {2, RpcType::Null, {}}},
         [&] { TFileRuleClient().Save(OleVariant(), count, text); },
         u"序号 2 应为 wide string, 收到的是 null"_s},
        {u"TFileRule.Save"_s,
         {rpcParam(1, 0), rpcParam(2, QString()), rpcParam(3, true)},
         [&] { TFileRuleClient().Save(OleVariant(), count, text); },
         u"序号 3 不是它的返回值"_s},
    };
    for (const Case& c : cases) {
        // The handler keeps its own copy of the reply. A later replace for the same name takes
        // over, which lets TFileRule.Save appear twice.
        server.replace(c.method, [reply = c.reply](RpcSession&, const RpcParams&, RpcParams& out) {
            out = reply;
        });
        try {
            c.call();
            ADD_FAILURE() << c.method.toStdString();
        } catch (const EKivException& e) {
            // One arg call fills both places of %1 with the method name.
            EXPECT_TRUE(e.message().startsWith(
                u"方法:%1 异常类:ERpcSignatureError 异常信息:服务器方法 %1 的应答不符: "_s.arg(
                    c.method)))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.refusal)) << e.message().toStdString();
        }
    }
}

TEST(ServerMethodsDeclared, EveryLayoutFilledFromTheServerIsFetchedThroughItsMethod)
{
    InProcessServer server;
    int fetched = 0;
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        if (!ds.source.isServerCall())
            continue;
        try {
            FetchCatalogueDataSet(ds, u"001"_s, u"'001'"_s);
            // Counted after the fetch returns, so a layout that raised is not included.
            ++fetched;
        } catch (const Exception& e) {
            ADD_FAILURE() << ds.module.toStdString() << "." << ds.name.toStdString() << ": "
                          << e.message().toStdString();
        }
    }
    // Without this the test would pass on a catalogue that has no server calls at all.
    EXPECT_GT(fetched, 0);
}
