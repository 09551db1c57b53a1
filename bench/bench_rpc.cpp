#include "BenchRatio.h"
#include "BenchServer.h"
#include "core/AppServer.h"
#include "store/DeltaSave.h"
#include "store/DemoShop.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "ConnectionPool.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "methods/AutoIDRuleMethods.h"
#include "methods/DayLockRuleMethods.h"
#include "methods/UserRuleMethods.h"
#include "proxies/CheckOutRuleClient.h"
#include "rpc/RpcBind.h"
#include "rpc/RpcCertificate.h"
#include "rpc/RpcClient.h"
#include "rpc/RpcFrame.h"
#include "rpc/RpcSocket.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>

using namespace Qt::StringLiterals;

// The road to the application server, each figure set against the plainest
// code that does the same job in the same run: a proxy call against a TCP echo
// of its bytes, the generic change-set save against a hand-written insert loop.
namespace {

constexpr int PoolSize = 50;
constexpr int ChangeSetRows = 1000;
const QString BenchTable = u"T_CONSUME"_s;

// The real server on loopback over a small demo shop, and the pool of 50 that
// every proxy here borrows from.
struct Server : BenchServer
{
    Server() : BenchServer(DemoShopOptions{}, PoolSize, 10000) {}
};

std::unique_ptr<Server> g_server;

Server& server()
{
    if (!g_server)
        g_server = std::make_unique<Server>();
    return *g_server;
}

// A blocking TCP socket, as plain as a round trip gets.
int connectLoopback(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
        throw std::runtime_error("connect");
    const int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

bool readAll(int fd, char* p, size_t n)
{
    while (n > 0) {
        const ssize_t r = ::recv(fd, p, n, 0);
        if (r <= 0)
            return false;
        p += r;
        n -= size_t(r);
    }
    return true;
}

// Sends every frame it receives straight back.
struct EchoServer
{
    RpcListener listener;
    std::thread thread;

    EchoServer()
    {
        listener.listen(0, true);
        thread = std::thread([this] {
            for (;;) {
                const int fd = listener.accept();
                if (fd < 0)
                    return;
                const int one = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
                std::thread([fd] {
                    QByteArray buf;
                    char header[4];
                    while (readAll(fd, header, 4)) {
                        const quint32 n = qFromBigEndian<quint32>(header);
                        buf.resize(4 + qsizetype(n));
                        memcpy(buf.data(), header, 4);
                        if (!readAll(fd, buf.data() + 4, n))
                            break;
                        if (::send(fd, buf.constData(), size_t(buf.size()), MSG_NOSIGNAL) !=
                            buf.size())
                            break;
                    }
                    ::close(fd);
                }).detach();
            }
        });
    }
    ~EchoServer()
    {
        listener.close();
        thread.join();
    }
};

EchoServer& echoServer()
{
    static EchoServer e;
    return e;
}

// (a) One small method through a proxy that holds its pooled connection:
// client encoding, the socket both ways, the server's dispatch and handler.
void BM_ProxyRoundTrip(benchmark::State& state)
{
    server();
    // A method the connection does not keep, so that every call goes to the server.
    TCheckOutRuleClient checkout;
    for (auto _ : state)
        benchmark::DoNotOptimize(checkout.SeverIsMiddleWare());
}
BENCHMARK(BM_ProxyRoundTrip)->UseRealTime();

// The bytes of that request, sent and echoed back over a plain socket.
void BM_RawTcpEcho(benchmark::State& state)
{
    const int fd = connectLoopback(echoServer().listener.port());
    const QByteArray frame = RpcFrame::withHeader(
        RpcFrame::encodeRequest({1, TAutoIDRule::GetIsDataSnapMiddleWare.fullName(), {}}));
    QByteArray back(frame.size(), Qt::Uninitialized);
    for (auto _ : state) {
        if (::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) != frame.size() ||
            !readAll(fd, back.data(), size_t(back.size()))) {
            state.SkipWithError("echo failed");
            break;
        }
        benchmark::DoNotOptimize(back.data());
    }
    ::close(fd);
}
BENCHMARK(BM_RawTcpEcho)->UseRealTime();

// (c) A station's login as it starts: TLS on loopback to the server's own
// certificate, pinned; the SCRAM exchange of the DataSnap password; then the
// user's TUserRule.Login. Each iteration is a new connection.
// The server under TLS beside the plain one, on the same database.
struct TlsServer
{
    std::unique_ptr<AppServer> appServer;
    RpcClientSettings client;
    TlsServer()
    {
        Server& base = server();
        AppServerSettings s = base.s;
        s.tls.enabled = true;
        s.tls.certFile = base.dir.filePath(u"appserver.crt"_s);
        s.tls.keyFile = base.dir.filePath(u"appserver.key"_s);
        appServer = std::make_unique<AppServer>(s);
        appServer->start();
        client.port = appServer->port();
        client.user = s.user;
        client.password = s.password;
        client.tls.enabled = true;
        client.tls.pinnedSha256 = rpcCertificateFileSha256(s.tls.certFile);
    }
};

TlsServer& tlsServer()
{
    static TlsServer t;
    return t;
}

void BM_LoginOverTls(benchmark::State& state)
{
    const RpcClientSettings c = tlsServer().client;
    for (auto _ : state) {
        RpcClient client(std::make_unique<RpcTcpTransport>(c));
        client.open();
        QString message;
        QString rights;
        QString shop;
        if (!client.invoke(TUserRule::Login, u"admin"_s, u"bench"_s, message, rights, shop)) {
            state.SkipWithError("login refused");
            break;
        }
    }
}
BENCHMARK(BM_LoginOverTls)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its first part alone: the TLS handshake and the DataSnap login.
void BM_ConnectOverTls(benchmark::State& state)
{
    const RpcClientSettings c = tlsServer().client;
    for (auto _ : state) {
        RpcClient client(std::make_unique<RpcTcpTransport>(c));
        client.open();
    }
}
BENCHMARK(BM_ConnectOverTls)->Unit(benchmark::kMillisecond)->UseRealTime();

// The checks a call and its answer go through, for a method of five
// parameters (two of them outs) and a result.
void BM_SignatureCheck(benchmark::State& state)
{
    const RpcMethodInfo& m = TAutoIDRule::GetNewStringIDSByShop;
    const RpcParams request = {rpcParam(0, 1), rpcParam(1, 1), rpcParam(2, 0),
                               rpcParam(3, u"001"_s)};
    const RpcParams reply = {rpcParam(4, u"%.8d"_s), rpcParam(5, 41)};
    for (auto _ : state) {
        rpcCheckParams(m, RpcSide::Request, request);
        rpcCheckParams(m, RpcSide::Reply, reply);
    }
}
BENCHMARK(BM_SignatureCheck);

// A proxy made, called once and freed, as window code does: the borrow and
// give-back on top of the round trip.
void BM_ProxyBorrowCallFree(benchmark::State& state)
{
    server();
    for (auto _ : state) {
        TCheckOutRuleClient checkout;
        benchmark::DoNotOptimize(checkout.SeverIsMiddleWare());
    }
}
BENCHMARK(BM_ProxyBorrowCallFree)->UseRealTime();

// (b) Eight threads sharing the pool of 50, each call on a proxy of its own.
void BM_PoolCallsEightThreads(benchmark::State& state)
{
    if (state.thread_index() == 0)
        server();
    for (auto _ : state) {
        TCheckOutRuleClient checkout;
        benchmark::DoNotOptimize(checkout.SeverIsMiddleWare());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PoolCallsEightThreads)->Threads(8)->UseRealTime();

// The acting user's check around a call: the same call dispatched in process by the
// server's method table with its gate, as a logged-in station's session makes it, and by
// a table without one. The method asks a right (279) and answers at once (an empty
// period), so the figures hold the dispatch and the check, not the handler's work.
struct GateCalls
{
    std::shared_ptr<RpcDispatcher> gated;
    std::shared_ptr<RpcDispatcher> ungated;
    RpcSession gatedSession;
    RpcSession ungatedSession;
    const RpcRequest request{2,
                             TDayLockRule::UnlockData.fullName(),
                             {rpcParam(0, u"001"_s), rpcParam(1, QString()), rpcParam(2, QString()),
                              rpcParam(3, u"admin"_s)}};

    GateCalls()
    {
        Server& base = server();
        gated = AppServer::makeDispatcher(base.s, base.server->store());
        ungated = AppServer::makeDispatcher(base.s, base.server->store());
        ungated->setGate({});
        for (auto [d, session] :
             {std::pair{gated.get(), &gatedSession}, std::pair{ungated.get(), &ungatedSession}}) {
            d->startSession(*session);
            const RpcReply login =
                d->dispatch(*session, {1,
                                       TUserRule::Login.fullName(),
                                       {rpcParam(0, u"admin"_s), rpcParam(1, u"bench"_s)}});
            if (!login.ok)
                throw std::runtime_error("bench: login refused");
        }
    }
};

GateCalls& gateCalls()
{
    static GateCalls g;
    return g;
}

void BM_CallWithAccessCheck(benchmark::State& state)
{
    GateCalls& g = gateCalls();
    for (auto _ : state) {
        const RpcReply r = g.gated->dispatch(g.gatedSession, g.request);
        if (!r.ok) {
            state.SkipWithError("refused");
            break;
        }
        benchmark::DoNotOptimize(r.params.data());
    }
}
BENCHMARK(BM_CallWithAccessCheck);

void BM_CallWithoutAccessCheck(benchmark::State& state)
{
    GateCalls& g = gateCalls();
    for (auto _ : state) {
        const RpcReply r = g.ungated->dispatch(g.ungatedSession, g.request);
        benchmark::DoNotOptimize(r.params.data());
    }
}
BENCHMARK(BM_CallWithoutAccessCheck);

// A method declared to change nothing, through the gate: besides the login it counts the
// rows the call changed on the session's connection, before and after the handler.
void BM_ReadWithAccessCheck(benchmark::State& state)
{
    GateCalls& g = gateCalls();
    const RpcRequest read{3, TAutoIDRule::GetIsDataSnapMiddleWare.fullName(), {}};
    for (auto _ : state) {
        const RpcReply r = g.gated->dispatch(g.gatedSession, read);
        if (!r.ok) {
            state.SkipWithError("refused");
            break;
        }
        benchmark::DoNotOptimize(r.params.data());
    }
}
BENCHMARK(BM_ReadWithAccessCheck);

void BM_ReadWithoutAccessCheck(benchmark::State& state)
{
    GateCalls& g = gateCalls();
    const RpcRequest read{3, TAutoIDRule::GetIsDataSnapMiddleWare.fullName(), {}};
    for (auto _ : state) {
        const RpcReply r = g.ungated->dispatch(g.ungatedSession, read);
        benchmark::DoNotOptimize(r.params.data());
    }
}
BENCHMARK(BM_ReadWithoutAccessCheck);

// (c) A change set of 1,000 new consumption rows, every column given.

bool stored(const SchemaColumn& c)
{
    return c.type != CatalogueFieldType::Blob && c.type != CatalogueFieldType::Aggregate;
}

TFieldType fieldTypeOf(CatalogueFieldType t)
{
    using T = CatalogueFieldType;
    switch (t) {
    case T::String:
        return ftString;
    case T::WideString:
        return ftWideString;
    case T::Integer:
        return ftInteger;
    case T::SmallInt:
        return ftSmallint;
    case T::Decimal:
        return ftFMTBcd;
    case T::Currency:
        return ftCurrency;
    case T::DateTime:
        return ftDateTime;
    case T::Date:
        return ftDate;
    case T::Time:
        return ftTime;
    case T::Memo:
        return ftMemo;
    case T::Blob:
    case T::Aggregate:
        break;
    }
    return ftString;
}

QString textOf(const SchemaColumn& c, int row)
{
    const QString t = u"B"_s + QString::number(row);
    return c.size > 0 ? t.right(c.size) : t;
}

// An amount with a half where the column keeps decimals, a whole number where it keeps none.
Currency moneyOf(const SchemaColumn& c, int row)
{
    return Currency::fromRaw(qint64(row) * 10000 + (c.isMoney() ? 5000 : 0));
}

OleVariant cellValue(const SchemaColumn& c, int row)
{
    using T = CatalogueFieldType;
    switch (c.type) {
    case T::Integer:
        return OleVariant(row);
    case T::SmallInt:
        return OleVariant(row % 100);
    case T::Decimal:
    case T::Currency:
        return OleVariant(moneyOf(c, row));
    case T::DateTime:
    case T::Date:
        return OleVariant(TDateTime(46000.5));
    case T::Time:
        return OleVariant(TDateTime(0.25));
    default:
        return OleVariant(textOf(c, row));
    }
}

// The same value as hand-written code binds it.
QVariant handValue(const SchemaColumn& c, int row)
{
    using T = CatalogueFieldType;
    switch (c.type) {
    case T::Integer:
        return row;
    case T::SmallInt:
        return row % 100;
    case T::Decimal:
    case T::Currency:
        return moneyOf(c, row).toString();
    case T::DateTime:
        return TDateTime(46000.5).toDateTime();
    case T::Date:
        return TDateTime(46000.5).toDateTime().date();
    case T::Time:
        return TDateTime(0.25).toDateTime().time();
    default:
        return textOf(c, row);
    }
}

QList<SchemaColumn> benchColumns()
{
    const SchemaTable* t = StoreSchema::table(BenchTable);
    if (!t)
        throw std::runtime_error("no bench table");
    QList<SchemaColumn> out;
    for (const SchemaColumn& c : t->columns) {
        if (stored(c))
            out << c;
    }
    return out;
}

// The change set as the server's handler receives it.
const OleVariant& changeSet()
{
    static const OleVariant set = [] {
        const QList<SchemaColumn> columns = benchColumns();
        TClientDataSet rows;
        for (const SchemaColumn& c : columns)
            rows.AddFieldDef(c.name, fieldTypeOf(c.type),
                             c.type == CatalogueFieldType::Decimal ? c.scale : c.size);
        rows.CreateDataSet();
        std::vector<OleVariant> values(size_t(columns.size()));
        for (int r = 0; r < ChangeSetRows; ++r) {
            for (qsizetype i = 0; i < columns.size(); ++i)
                values[size_t(i)] = cellValue(columns[i], r);
            rows.AppendRecord(values);
        }
        TClientDataSet set;
        set.AddFieldDef(u"F_Table"_s, ftString, 50);
        set.AddFieldDef(u"F_Delta"_s, ftBlob);
        set.CreateDataSet();
        set.AppendRecord(
            {OleVariant(BenchTable), OleVariant(DataPacketCodec::encode(*rows.Delta().packet()))});
        return set.Data();
    }();
    return set;
}

void emptyBenchTable(Store& store)
{
    store.exec(u"DELETE FROM "_s + BenchTable);
}

int benchRows(Store& store)
{
    QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM "_s + BenchTable);
    return q.next() ? q.value(0).toInt() : -1;
}

void BM_ChangeSetGenericSave(benchmark::State& state)
{
    Store& store = server().server->store();
    const OleVariant& set = changeSet();
    emptyBenchTable(store);
    for (auto _ : state) {
        const SaveResult r = DeltaSave::saveChangeSet(store, set);
        state.PauseTiming();
        if (r.errorCount != 0 || benchRows(store) != ChangeSetRows) {
            state.SkipWithError(r.message.toStdString().c_str());
            break;
        }
        emptyBenchTable(store);
        state.ResumeTiming();
    }
    state.counters["rows"] = ChangeSetRows;
}
BENCHMARK(BM_ChangeSetGenericSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The share of the generic save spent reading the table's delta out of the
// change set.
void BM_ChangeSetDecodeOnly(benchmark::State& state)
{
    const OleVariant& set = changeSet();
    const QByteArray bytes = set.packet()->value(0, set.packet()->fieldIndex(u"F_Delta")).toBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(DataPacketCodec::decode(bytes));
    state.counters["columns"] = double(benchColumns().size());
}
BENCHMARK(BM_ChangeSetDecodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChangeSetByHand(benchmark::State& state)
{
    Store& store = server().server->store();
    const QList<SchemaColumn> columns = benchColumns();
    QStringList names;
    QStringList marks;
    for (const SchemaColumn& c : columns) {
        names << store.driver().quote(c.name);
        marks << u"?"_s;
    }
    const QString sql = u"INSERT INTO %1 (%2) VALUES (%3)"_s.arg(BenchTable, names.join(u", "_s),
                                                                 marks.join(u", "_s));
    emptyBenchTable(store);
    QSqlDatabase db = store.database();
    for (auto _ : state) {
        QSqlQuery(db).exec(store.driver().beginWrite());
        QSqlQuery q(db);
        q.prepare(sql);
        for (int r = 0; r < ChangeSetRows; ++r) {
            for (qsizetype i = 0; i < columns.size(); ++i)
                q.bindValue(int(i), handValue(columns[i], r));
            if (!q.exec()) {
                state.SkipWithError(q.lastError().text().toStdString().c_str());
                break;
            }
        }
        QSqlQuery(db).exec(u"COMMIT"_s);
        state.PauseTiming();
        if (benchRows(store) != ChangeSetRows) {
            state.SkipWithError("rows missing");
            break;
        }
        emptyBenchTable(store);
        state.ResumeTiming();
    }
    state.counters["rows"] = ChangeSetRows;
}
BENCHMARK(BM_ChangeSetByHand)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return runWithGoals(
        argc, argv,
        {{"BM_ProxyRoundTrip/real_time", "BM_RawTcpEcho/real_time", 2},
         // The check may add at most 50 us a call: read the two figures, not the ratio.
         {"BM_CallWithAccessCheck", "BM_CallWithoutAccessCheck", 0},
         {"BM_ChangeSetGenericSave/real_time", "BM_ChangeSetByHand/real_time", 2}},
        {}, [] {
            // The pool's connections go before the server they talk to.
            FreeConnectionPool();
            g_server.reset();
        });
}
