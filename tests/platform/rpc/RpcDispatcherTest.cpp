/*
 * Checks how the dispatcher registers methods, answers calls, tests credentials and puts a gate
 * around its handlers. The first tests call dispatch directly and tell handlers apart by the
 * number each returns. The later ones go through RpcClient and an in-process transport, with a
 * recording gate that keeps what every call presented and which access entry it ran under. Those
 * tests count the gate's records after each step, so the order of their calls is part of what they
 * check.
 */
#include "rpc/RpcDispatcher.h"
#include "rpc/RpcClient.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Makes a handler that ignores its input and puts the value at ordinal 0, so the number in the
// answer shows which registration ran.
RpcHandler answering(int value)
{
    return [value](RpcSession&, const RpcParams&, RpcParams& out) {
        out.push_back({0, RpcType::Int32, OleVariant(value)});
    };
}

// What a call of the method answers: its number, or the error's class name.
QString answerOf(const RpcDispatcher& d, const QString& method)
{
    // Each call gets a new session, so nothing an earlier call left in one can change the answer.
    RpcSession session;
    const RpcReply r = d.dispatch(session, {1, method, {}});
    // A failed call is told by its class name before the parameters are touched, since the number
    // is only there when a handler ran.
    if (!r.ok)
        return r.errorClass;
    return QString::number(r.params.at(0).value.toInt());
}

} // namespace

TEST(RpcDispatcher, ASecondRealHandlerForOneMethodIsAProgrammingFault)
{
    RpcDispatcher d;
    d.add(u"TAutoIDRule.GetNewAutoID"_s, answering(1));
    EXPECT_THROW(d.add(u"TAutoIDRule.GetNewAutoID"_s, answering(2)), std::logic_error);
    // The refused registration must leave the first handler in place, so the answer is still 1 and
    // not 2.
    EXPECT_EQ(answerOf(d, u"TAutoIDRule.GetNewAutoID"_s), u"1"_s);
    // Another class's method of the same name is another method.
    EXPECT_NO_THROW(d.add(u"TBaseInfoRule.GetNewAutoID"_s, answering(3)));
}

TEST(RpcDispatcher, NotSupportedNeverHidesARealHandlerInEitherOrder)
{
    struct Case
    {
        const char* order;
        bool notSupportedFirst;
    };
    // Registration order must not matter, so both orders run through the same checks, and c.order
    // names the failing one.
    for (const Case& c : {Case{"not supported first", true}, Case{"real first", false}}) {
        RpcDispatcher d;
        if (c.notSupportedFirst) {
            d.addNotSupported(u"TTicketRule.Save"_s);
            d.add(u"TTicketRule.Save"_s, answering(7));
        } else {
            d.add(u"TTicketRule.Save"_s, answering(7));
            d.addNotSupported(u"TTicketRule.Save"_s);
        }
        EXPECT_EQ(answerOf(d, u"TTicketRule.Save"_s), u"7"_s) << c.order;
        EXPECT_FALSE(d.isNotSupported(u"TTicketRule.Save"_s)) << c.order;
        // The real handler is still the only one.
        EXPECT_THROW(d.add(u"TTicketRule.Save"_s, answering(8)), std::logic_error) << c.order;
    }

    // Marking a method as not supported twice is allowed, unlike adding two real handlers, and a
    // call to it then answers with an error class.
    RpcDispatcher d;
    d.addNotSupported(u"TTicketRule.Old"_s);
    d.addNotSupported(u"TTicketRule.Old"_s);
    EXPECT_TRUE(d.isNotSupported(u"TTicketRule.Old"_s));
    EXPECT_EQ(answerOf(d, u"TTicketRule.Old"_s), u"ENotSupportedError"_s);
}

TEST(RpcDispatcher, ReplacePutsAStandInInPlace)
{
    RpcDispatcher d;
    d.add(u"TNoticeRule.GetAll"_s, answering(1));
    d.replace(u"TNoticeRule.GetAll"_s, answering(2));
    EXPECT_EQ(answerOf(d, u"TNoticeRule.GetAll"_s), u"2"_s);
    // replace also takes a name that has no handler yet and then works like add.
    d.replace(u"TNoticeRule.New"_s, answering(3));
    EXPECT_EQ(answerOf(d, u"TNoticeRule.New"_s), u"3"_s);
}

TEST(RpcDispatcher, WithoutCredentialsNobodyLogsIn)
{
    auto d = std::make_shared<RpcDispatcher>();
    // While no credentials are set, an empty pair must not count as equal to the unset ones.
    EXPECT_FALSE(d->authenticate(QString(), QString()));
    EXPECT_FALSE(d->authenticate(u"admin"_s, QString()));
    // The same refusal has to reach a client, whose open() fails instead of giving a connection
    // without a login.
    RpcClient client(std::make_unique<RpcInProcessTransport>(d, QString(), QString()));
    EXPECT_THROW(client.open(), EAuthenticationError);

    d->setCredentials(u"admin"_s, u"s3cret"_s);
    EXPECT_TRUE(d->authenticate(u"admin"_s, u"s3cret"_s));
    EXPECT_FALSE(d->authenticate(u"admin"_s, QString()));
    EXPECT_FALSE(d->authenticate(QString(), u"s3cret"_s));
    // The user name is compared with regard to case.
    EXPECT_FALSE(d->authenticate(u"Admin"_s, u"s3cret"_s));
}

namespace rpc_dispatcher_test {

// Records what each call presented, and gives a login from "Login" on.
class RecordingGate final : public RpcGate
{
public:
    void present(RpcSession&, const RpcActor& actor) const override { presented.push_back(actor); }
    void run(RpcSession&, const RpcRequest& request, const RpcAccess* access, RpcReply& reply,
             const std::function<void()>& handler) const override
    {
        // Recorded before the refusal below, so a denied call leaves an entry too.
        accesses.push_back(access);
        // Throwing before handler() keeps the method from running; the client sees the exception
        // as an ERpcServerError.
        if (request.method == u"Denied")
            throw Exception(QStringLiteral("refused"));
        handler();
        // Tokens are numbered from 1, so the first login gives "token-1", the value a test can
        // expect on another connection.
        if (request.method == u"Login")
            reply.login = QByteArray("token-") + QByteArray::number(++logins);
    }
    // The gate's functions are const, so the records have to be mutable to be written from them.
    mutable std::vector<RpcActor> presented;
    mutable std::vector<const RpcAccess*> accesses;
    mutable int logins = 0;
};

// A dispatcher with credentials, three methods that do nothing, one unsupported method and the
// recording gate. Clients made from it share the dispatcher, so their calls land in one record in
// the order they were made.
struct GatedServer
{
    GatedServer()
    {
        // Without credentials no client could open, and these are the ones client() logs in with.
        d->setCredentials(QStringLiteral("u"), QStringLiteral("p"));
        for (const char* name : {"Login", "Call", "Denied"})
            d->add(QString::fromLatin1(name), [](RpcSession&, const RpcParams&, RpcParams&) {});
        d->addNotSupported(QStringLiteral("Nothing"));
        d->setGate(gate);
    }
    RpcClient client() const
    {
        return RpcClient(
            std::make_unique<RpcInProcessTransport>(d, QStringLiteral("u"), QStringLiteral("p")));
    }
    std::shared_ptr<RpcDispatcher> d = std::make_shared<RpcDispatcher>();
    std::shared_ptr<RecordingGate> gate = std::make_shared<RecordingGate>();
};

} // namespace rpc_dispatcher_test

// A connection presents its station with its first call and again only when the
// station's login changed or it opened again; a login one connection is given reaches
// every connection of the station, and ending it is said once.
TEST(RpcDispatcher, AStationIsPresentedOncePerOpeningAndAgainWhenItsLoginChanges)
{
    using rpc_dispatcher_test::GatedServer;
    GatedServer s;
    auto station = std::make_shared<RpcStation>();
    RpcClient a = s.client();
    RpcClient b = s.client();
    a.setStation(station);
    b.setStation(station);
    a.open();
    b.open();
    const auto presented = [&] { return s.gate->presented.size(); };

    a.call(QStringLiteral("Call"));
    ASSERT_EQ(presented(), 1u);
    // Copied, not referenced: later calls append to the vector and may move its elements. The id
    // is there although the test never set one, and it must be the same for both connections.
    const QByteArray id = s.gate->presented.back().station;
    EXPECT_FALSE(id.isEmpty());
    EXPECT_TRUE(s.gate->presented.back().token.isEmpty());
    a.call(QStringLiteral("Call"));
    EXPECT_EQ(presented(), 1u);

    a.call(QStringLiteral("Login"));
    EXPECT_EQ(presented(), 1u) << "the connection that logged in is bound already";
    EXPECT_TRUE(station->hasLogin());
    // b was opened before the login and has presented nothing yet, so its first call brings the
    // station with the token a was given.
    b.call(QStringLiteral("Call"));
    ASSERT_EQ(presented(), 2u);
    EXPECT_EQ(s.gate->presented.back().station, id);
    EXPECT_EQ(s.gate->presented.back().token, QByteArray("token-1"));
    b.call(QStringLiteral("Call"));
    EXPECT_EQ(presented(), 2u);

    // A reopened connection has to present again although the login is unchanged, which takes the
    // count from 2 to 3.
    b.close();
    b.open();
    b.call(QStringLiteral("Call"));
    EXPECT_EQ(presented(), 3u);

    // A refused or unknown call still took what it presented.
    station->setToken(QByteArray("token-x"));
    // The denied call presents token-x and raises the count to 4. The unknown method after it adds
    // nothing, which shows that the refusal did not undo the presentation.
    EXPECT_THROW(a.call(QStringLiteral("Denied")), ERpcServerError);
    EXPECT_THROW(a.call(QStringLiteral("Nobody")), ERpcServerError);
    EXPECT_EQ(presented(), 4u);

    // The first call afterwards, on a, carries the old token marked as ending. b then presents the
    // station once more with no token and no end mark, so the end is told to the server a single
    // time.
    station->endLogin();
    EXPECT_FALSE(station->hasLogin());
    a.call(QStringLiteral("Call"));
    ASSERT_EQ(presented(), 5u);
    EXPECT_TRUE(s.gate->presented.back().ends);
    EXPECT_EQ(s.gate->presented.back().token, QByteArray("token-x"));
    b.call(QStringLiteral("Call"));
    ASSERT_EQ(presented(), 6u);
    EXPECT_FALSE(s.gate->presented.back().ends);
    EXPECT_TRUE(s.gate->presented.back().token.isEmpty()) << "the login is gone";
}

TEST(RpcDispatcher, TheGateRunsAroundEveryRealHandlerWithItsAccessEntry)
{
    using rpc_dispatcher_test::GatedServer;
    static constexpr RpcMethod<void()> call{u"X", u"Call"};
    // Static because the dispatcher hands out the address of this very entry, as the checks below
    // compare; an entry has to outlive the dispatcher it is given to.
    static constexpr auto access = rpcAccessList(rpcRight(call, 17));
    GatedServer s;
    s.d->add(call, [](RpcSession&, const RpcParams&, RpcParams&) {});
    s.d->setAccess(access[0]);
    RpcClient c = s.client();
    c.open();
    c.call(QStringLiteral("X.Call"));
    // "Call" is another method than "X.Call" and has no access entry, so the gate runs around it
    // with a null pointer. A gate has to cope with that.
    c.call(QStringLiteral("Call"));
    EXPECT_THROW(c.call(QStringLiteral("Nothing")), ERpcServerError);
    ASSERT_EQ(s.gate->accesses.size(), 2u) << "not around a method that is not supported";
    EXPECT_EQ(s.gate->accesses[0], &access[0]);
    EXPECT_EQ(s.gate->accesses[1], nullptr);
    EXPECT_EQ(s.d->access(QStringLiteral("X.Call")), &access[0]);
}
