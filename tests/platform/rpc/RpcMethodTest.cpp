/*
 * Checks that one constexpr method descriptor governs both ends of a call: which handler
 * signatures bind to it, which arguments a client may pass, and which parameter lists are accepted
 * at run time. The static_asserts settle the first two, so a break there stops the build. The
 * tests then feed parameter lists to rpcCheckParams directly, or through a client joined to a
 * dispatcher by an in-process transport, with no socket involved. Some handlers there work on the
 * raw lists, so that a test can count their runs or send a reply that does not fit.
 */
#include "rpc/RpcBind.h"
#include "rpc/RpcClient.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Qt::StringLiterals;

namespace TKinds {

// Joined to a method's own name by a dot, this gives the full name that a raw call uses, as in
// "TKinds.Name".
inline constexpr QStringView Class = u"TKinds";
// Ordinals: 0 and 1 inputs, 2 an out, 3 the result.
inline constexpr RpcMethod<QString(int, const QString&, QString&)> Name{Class, u"Name"};
// 0 any value, 1 a wide integer, 2 a JSON object both ways, 3 the result.
inline constexpr RpcMethod<OleVariant(const OleVariant&, qint64, RpcVar<RpcJson>)> Loose{Class,
                                                                                         u"Loose"};
// Returns nothing, so its reply has to be empty: the table below refuses even a single value at
// ordinal 1.
inline constexpr RpcMethod<void(Currency)> Pay{Class, u"Pay"};
// Without parameters the result moves up to ordinal 0, which is where the handler of the last test
// puts it.
inline constexpr RpcMethod<bool()> Setting{Class, u"Setting"};

} // namespace TKinds

namespace {

// The handler that fits: the session first, then the declared parameters in order with exactly the
// declared types, the out as a plain reference. Called with 42 it returns "42" and copies the text
// to the out.
QString name(RpcSession&, int aNumber, const QString& aText, QString& oEcho)
{
    oEcho = aText;
    return QString::number(aNumber);
}

// Handlers whose signatures differ from TKinds::Name, each in one way.
using TextByValue = QString (*)(RpcSession&, int, QString, QString&);
using OtherResult = int (*)(RpcSession&, int, const QString&, QString&);
using NoOut = QString (*)(RpcSession&, int, const QString&);
using OutAsInput = QString (*)(RpcSession&, int, const QString&, const QString&);
using WideNumber = QString (*)(RpcSession&, qint64, const QString&, QString&);

// True when the rpcHandler call is well-formed. A mismatch has to show in the declaration of
// rpcHandler, as a constraint or a failed deduction; one found inside its body would not turn this
// false.
template <class M, class Fn>
concept Binds = requires(const M& m, Fn fn)
{
    rpcHandler<RpcSession>(m, fn);
};

// The one case that must bind. Without it the refusals below would also hold if the expression in
// Binds could not compile for any handler.
static_assert(Binds<decltype(TKinds::Name), decltype(&name)>);
static_assert(!Binds<decltype(TKinds::Name), TextByValue>);
static_assert(!Binds<decltype(TKinds::Name), OtherResult>);
static_assert(!Binds<decltype(TKinds::Name), NoOut>);
// A const reference would make ordinal 2 an input, and the handler could not fill the out.
static_assert(!Binds<decltype(TKinds::Name), OutAsInput>);
// An int would widen to qint64 in a plain C++ call, but a handler has to name the declared type
// itself.
static_assert(!Binds<decltype(TKinds::Name), WideNumber>);

// Inside the requires expression the arguments are named and so are lvalues, even for a plain int.
// Constness survives in A, which lets the asserts tell a writable out from a const one.
template <class M, class... A>
concept Calls = requires(RpcClient& c, const M& m, A&&... a)
{
    c.invoke(m, a...);
};

static_assert(Calls<decltype(TKinds::Name), int, const QString&, QString&>);
static_assert(!Calls<decltype(TKinds::Name), int, const QString&>);
static_assert(!Calls<decltype(TKinds::Name), int, const QString&, QString&, int>);
static_assert(!Calls<decltype(TKinds::Name), int, const QString&, const QString&>);
static_assert(!Calls<decltype(TKinds::Name), int, const QString&, int&>);
static_assert(Calls<decltype(TKinds::Loose), OleVariant, qint64, RpcJson&>);
// A var travels both ways, so the caller must pass something that the reply can be written to.
static_assert(!Calls<decltype(TKinds::Loose), OleVariant, qint64, const RpcJson&>);

// Sets the wire type apart from the value, so that a row can pair them freely: text marked as
// json, or a wide string that carries nothing.
RpcParam param(int ordinal, RpcType type, OleVariant value = {})
{
    return {ordinal, type, std::move(value)};
}

// What rpcCheckParams says of a request or reply: empty when it passes.
QString verdict(const RpcMethodInfo& m, RpcSide side, const RpcParams& params)
{
    try {
        rpcCheckParams(m, side, params);
        return {};
    } catch (const ERpcSignatureError& e) {
        // Checked here, so that each refusing row of the table also proves that the message names
        // the method.
        EXPECT_TRUE(e.message().contains(m.fullName())) << e.message().toStdString();
        return e.message();
    }
}

} // namespace

TEST(RpcMethod, ADescriptorKnowsItsOrdinalsAndKinds)
{
    const RpcMethodInfo& m = TKinds::Name;
    EXPECT_EQ(m.fullName(), u"TKinds.Name"_s);
    ASSERT_EQ(m.paramCount, 3);
    EXPECT_EQ(m.params[0].direction, RpcDirection::In);
    EXPECT_EQ(m.params[2].direction, RpcDirection::Out);
    // The result takes the ordinal after the last parameter: three parameters at 0 to 2 put it at
    // 3.
    EXPECT_EQ(m.resultOrdinal(), 3);
    EXPECT_TRUE(m.hasResult);
    EXPECT_EQ(TKinds::Loose.params[2].direction, RpcDirection::Var);
    EXPECT_FALSE(TKinds::Pay.hasResult);
}

TEST(RpcMethod, CallsAndRepliesMustFitTheDeclaration)
{
    using T = RpcType;
    const OleVariant text(u"a"_s);
    struct Case
    {
        const RpcMethodInfo& method;
        RpcSide side;
        RpcParams params;
        QString refusal; // empty: passes
    };
    const RpcSide Req = RpcSide::Request;
    const RpcSide Rep = RpcSide::Reply;
    // The wire type decides, not what the value could be turned into: the text "5" is no int32,
    // and neither is the currency 12.3456. The order within a list does not count, as the second
    // row shows. Each refusal text is only the part that gives the reason, matched within the
    // whole message.
    const Case cases[] = {
        {TKinds::Name, Req, {param(0, T::Int32, 5), param(1, T::WideString, text)}, {}},
        {TKinds::Name, Req, {param(1, T::WideString, text), param(0, T::Int32, 5)}, {}},
        {TKinds::Name, Req, {param(0, T::Int32, 5)}, u"缺少序号 1 的参数"_s},
        {TKinds::Name, Req, {}, u"缺少序号 0 的参数"_s},
        {TKinds::Name,
         Req,
         {param(0, T::Int32, 5), param(1, T::WideString, text), param(2, T::WideString, text)},
         u"序号 2 不是它的输入参数"_s},
        {TKinds::Name,
         Req,
         {param(0, T::Int32, 5), param(1, T::WideString, text), param(7, T::Int32, 1)},
         u"序号 7 不是它的输入参数"_s},
        {TKinds::Name,
         Req,
         {param(0, T::Int32, 5), param(0, T::Int32, 6), param(1, T::WideString, text)},
         u"序号 0 出现了两次"_s},
        {TKinds::Name,
         Req,
         {param(0, T::WideString, OleVariant(u"5"_s)), param(1, T::WideString, text)},
         u"序号 0 应为 int32, 收到的是 wide string"_s},
        {TKinds::Name,
         Req,
         {param(0, T::Currency, Currency::fromRaw(123456)), param(1, T::WideString, text)},
         u"序号 0 应为 int32, 收到的是 currency"_s},
        // A typed value that carries nothing is no value.
        {TKinds::Name,
         Req,
         {param(0, T::Int32, 5), param(1, T::WideString)},
         u"序号 1 应为 wide string, 收到的是 null"_s},
        {TKinds::Name,
         Req,
         {param(0, T::Int32, 5), param(1, T::Json, OleVariant(u"{}"_s))},
         u"序号 1 应为 wide string, 收到的是 json"_s},
        // A variant takes anything, null and a null packet too; an int32
        // widens to int64; no object goes as null.
        {TKinds::Loose, Req, {param(0, T::Null), param(1, T::Int32, 7), param(2, T::Null)}, {}},
        {TKinds::Loose,
         Req,
         {param(0, T::DataPacket), param(1, T::Int64, qint64(1) << 40),
          param(2, T::Json, OleVariant(u"{}"_s))},
         {}},
        {TKinds::Loose,
         Req,
         {param(0, T::Bytes, QByteArray("x")), param(1, T::Int64, qint64(1)),
          param(2, T::WideString, OleVariant(u"{}"_s))},
         u"序号 2 应为 null 或 json, 收到的是 wide string"_s},
        {TKinds::Loose,
         Req,
         {param(0, T::Null), param(1, T::Double, 1.5), param(2, T::Null)},
         u"序号 1 应为 int32 或 int64, 收到的是 double"_s},
        {TKinds::Name, Rep, {param(2, T::WideString, text), param(3, T::WideString, text)}, {}},
        {TKinds::Name, Rep, {param(2, T::WideString, text)}, u"缺少序号 3 的返回值"_s},
        {TKinds::Name, Rep, {param(3, T::WideString, text)}, u"缺少序号 2 的返回值"_s},
        {TKinds::Name,
         Rep,
         {param(2, T::WideString, text), param(3, T::Int32, 3)},
         u"序号 3 应为 wide string, 收到的是 int32"_s},
        {TKinds::Name,
         Rep,
         {param(0, T::Int32, 5), param(2, T::WideString, text), param(3, T::WideString, text)},
         u"序号 0 不是它的返回值"_s},
        {TKinds::Loose, Rep, {param(2, T::Null), param(3, T::DataPacket)}, {}},
        {TKinds::Loose, Rep, {param(3, T::Null)}, u"缺少序号 2 的返回值"_s},
        {TKinds::Pay, Rep, {}, {}},
        {TKinds::Pay, Rep, {param(1, T::Bool, true)}, u"序号 1 不是它的返回值"_s},
        {TKinds::Pay, Req, {param(0, T::Currency, Currency::fromRaw(1))}, {}},
        {TKinds::Pay, Req, {param(0, T::Int32, 1)}, u"序号 0 应为 currency, 收到的是 int32"_s},
    };
    int row = 0;
    for (const Case& c : cases) {
        const QString got = verdict(c.method, c.side, c.params);
        // The two cases need separate checks, because every string contains the empty string: a
        // passing row tested with contains() would hide a refusal.
        if (c.refusal.isEmpty())
            EXPECT_TRUE(got.isEmpty()) << row << ": " << got.toStdString();
        else
            EXPECT_TRUE(got.contains(c.refusal)) << row << ": " << got.toStdString();
        ++row;
    }
}

TEST(RpcMethod, TheServerRefusesAMisfitCallBeforeTheHandlerRuns)
{
    static std::atomic<int> runs{0};
    auto d = std::make_shared<RpcDispatcher>();
    d->setCredentials(u"u"_s, u"p"_s);
    // Counts before the usual adapter unpacks the parameters. If the misfit were found only in the
    // adapter, runs would already have gone up, so an unchanged count shows that the dispatcher
    // refused the call.
    d->add(TKinds::Name, [](RpcSession& s, const RpcParams& in, RpcParams& out) {
        ++runs;
        rpcHandler<RpcSession>(TKinds::Name, &name)(s, in, out);
    });
    RpcClient client(std::make_unique<RpcInProcessTransport>(d, u"u"_s, u"p"_s));
    client.open();
    QString echo;
    EXPECT_EQ(client.invoke(TKinds::Name, 42, u"文"_s, echo), u"42"_s);
    EXPECT_EQ(echo, u"文"_s);
    EXPECT_EQ(runs, 1);
    try {
        // A raw call by name has no compile-time check, so it can put an int32 at ordinal 1, where
        // the declaration wants text.
        client.call(u"TKinds.Name"_s, {rpcParam(0, 42), rpcParam(1, 7)});
        ADD_FAILURE();
    } catch (const ERpcServerError& e) {
        EXPECT_EQ(e.className(), u"ERpcSignatureError"_s);
        EXPECT_EQ(e.message(),
                  u"服务器方法 TKinds.Name 的参数不符: 序号 1 应为 wide string, 收到的是 int32"_s);
    }
    EXPECT_EQ(runs, 1);
}

TEST(RpcMethod, AReplyOfTheWrongKindFailsTheCallInsteadOfGivingADefault)
{
    auto d = std::make_shared<RpcDispatcher>();
    d->setCredentials(u"u"_s, u"p"_s);
    // Writes the reply by hand, since a handler bound through rpcHandler could not return an int
    // here. Ordinal 2 fits; the 12 at ordinal 3 does not.
    d->add(TKinds::Name, [](RpcSession&, const RpcParams&, RpcParams& out) {
        out = {rpcParam(2, u"echo"_s), rpcParam(3, 12)};
    });
    RpcClient client(std::make_unique<RpcInProcessTransport>(d, u"u"_s, u"p"_s));
    client.open();
    // A start value that is neither empty nor "echo" tells the possible ends apart: untouched,
    // filled from the bad reply, or cleared, which is what the test expects.
    QString echo = u"before"_s;
    try {
        client.invoke(TKinds::Name, 1, u"x"_s, echo);
        ADD_FAILURE();
    } catch (const ERpcSignatureError& e) {
        EXPECT_EQ(e.message(),
                  u"服务器方法 TKinds.Name 的应答不符: 序号 3 应为 wide string, 收到的是 int32"_s);
    }
    // The out is not half-filled from a reply that failed.
    EXPECT_TRUE(echo.isEmpty());
}

TEST(RpcMethod, AValueReadByHandThatDidNotComeIsAnError)
{
    const RpcParams params = {rpcParam(1, u"有"_s)};
    EXPECT_EQ(rpcValueAt<QString>(params, 1), u"有"_s);
    // A missing ordinal must not read as an empty string, which could be a real value.
    EXPECT_THROW(rpcValueAt<QString>(params, 0), ERpcSignatureError);
}

// A setting the server read at its start is asked once per opening of the connection: a
// connection opened again (perhaps to a server restarted with another setting) asks again.
TEST(RpcMethod, AKeptAnswerIsAskedOncePerOpeningOfTheConnection)
{
    static std::atomic<int> asked{0};
    static std::atomic<bool> setting{true};
    auto d = std::make_shared<RpcDispatcher>();
    d->setCredentials(u"u"_s, u"p"_s);
    d->add(TKinds::Setting, [](RpcSession&, const RpcParams&, RpcParams& out) {
        ++asked;
        out = {rpcParam(0, bool(setting))};
    });
    RpcClient client(std::make_unique<RpcInProcessTransport>(d, u"u"_s, u"p"_s));
    client.open();
    const QString name = TKinds::Setting.fullName();
    // callKept gives the raw reply, whether fresh or remembered, and answer turns it into the
    // declared bool.
    auto kept = [&] {
        return RpcDetail::answer<bool>(TKinds::Setting, client.callKept(TKinds::Setting, name));
    };
    EXPECT_TRUE(kept());
    EXPECT_TRUE(kept());
    EXPECT_EQ(asked, 1);
    // Changed before the reopening, so that an answer kept from the first connection would show as
    // true below.
    setting = false;
    client.close();
    EXPECT_THROW(kept(), ESocketError); // nothing answered from memory once closed
    client.open();
    EXPECT_FALSE(kept());
    EXPECT_FALSE(kept());
    EXPECT_EQ(asked, 2);
}
