#include "DialectStore.h"

#include "DateTime.h"
#include "rpc/RpcClient.h"
#include "rpc/RpcDispatcher.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Every read the server serves, called on the demo shop as it comes from the dispatcher's
// table (so a method added later is called too): a refusal of the values sent is an answer,
// a statement the database cannot run is a fault.
namespace read_methods_smoke_test {

bool isRead(const QString& method)
{
    static const QRegularExpression read(
        u"\\.(Get|Load|Check|Is|Search|Query|Find)[A-Za-z0-9_]*$"_s);
    return read.match(method).hasMatch();
}

// A value of a kind the parameter takes: empty texts (an open period, every shop), or the demo
// shop and a day of the demo's month; a packet parameter gets null.
RpcParam paramOf(int ordinal, RpcKinds kinds, bool demo)
{
    const auto takes = [kinds](RpcType t) { return (kinds & rpcKind(t)) != 0; };
    if (takes(RpcType::WideString))
        return {ordinal, RpcType::WideString, OleVariant(demo ? u"001"_s : QString())};
    if (takes(RpcType::Int32))
        return {ordinal, RpcType::Int32, OleVariant(demo ? 1 : 0)};
    if (takes(RpcType::Int64))
        return {ordinal, RpcType::Int64, OleVariant(qint64(demo ? 1 : 0))};
    if (takes(RpcType::Bool))
        return {ordinal, RpcType::Bool, OleVariant(demo)};
    if (takes(RpcType::Currency))
        return {ordinal, RpcType::Currency, OleVariant(Currency(demo ? 1 : 0))};
    if (takes(RpcType::DateTime))
        return {ordinal, RpcType::DateTime, OleVariant(Clock::now())};
    if (takes(RpcType::Double))
        return {ordinal, RpcType::Double, OleVariant(0.0)};
    return {ordinal, RpcType::Null, OleVariant()};
}

RpcParams requestOf(const RpcMethodInfo& m, bool demo)
{
    RpcParams params;
    for (int i = 0; i < m.paramCount; ++i)
        if (m.params[i].direction != RpcDirection::Out)
            params.push_back(paramOf(i, m.params[i].kinds, demo));
    return params;
}

// What the database itself said: the drivers' words around its own error text.
bool databaseFault(const QString& message)
{
    static const QRegularExpression words(
        u"Unable to (execute|fetch|prepare|create|bind|send)|QPSQL|QSQLITE|Parameter count "
        u"mismatch|no such (column|table|function)|syntax error|does not exist|ambiguous"_s,
        QRegularExpression::CaseInsensitiveOption);
    return words.match(message).hasMatch();
}

class ReadMethodsSmokeTest : public DialectServerTest
{
};

} // namespace read_methods_smoke_test

using namespace read_methods_smoke_test;

TEST_P(ReadMethodsSmokeTest, EveryServedReadRunsOnTheDemoShop)
{
    if (IsSkipped())
        return;
    const std::shared_ptr<const RpcDispatcher> d = server->server().dispatcher();
    RpcClient conn(std::make_unique<RpcTcpTransport>(server->clientSettings()));
    conn.open();
    // As the administrator, so that every read reaches its handler.
    server->logIn(conn);
    QStringList methods = d->methods();
    methods.sort();
    int called = 0;
    for (const QString& name : std::as_const(methods)) {
        const RpcMethodInfo* m = d->declaration(name);
        if (!m || d->isNotSupported(name) || !isRead(name))
            continue;
        ++called;
        for (const bool demo : {false, true}) {
            SCOPED_TRACE(name.toStdString() + (demo ? " (demo values)" : " (empty values)"));
            try {
                conn.call(name, requestOf(*m, demo));
            } catch (const ERpcServerError& e) {
                EXPECT_FALSE(databaseFault(e.message())) << e.message().toStdString();
            }
            ASSERT_TRUE(conn.isOpen()) << "the server dropped the connection";
        }
    }
    EXPECT_GT(called, 300);
}

KIV_INSTANTIATE_FOR_DIALECTS(ReadMethodsSmokeTest);
