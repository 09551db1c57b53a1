#include "rpc/RpcBind.h"
#include "rpc/RpcClient.h"
#include "rpc/RpcFrame.h"
#include "rpc/RpcSocket.h"
#include "rpc/RpcTcpServer.h"

#include <QFile>
#include <QThread>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

using namespace Qt::StringLiterals;

// What one frame after login costs the server in memory: the growth of the
// peak resident size while the server reads, decodes and answers a 16 MB
// frame, as a multiple of the frame. Shapes that would cost more to decode
// than they are long (empty maps, small arrays) against a plain 16 MB value.
namespace {

namespace TBenchMemory {
inline constexpr RpcMethod<int(const OleVariant&)> Size{u"TBenchMemory", u"Size"};
} // namespace TBenchMemory

constexpr qsizetype FrameBytes = 16 * 1024 * 1024;

qint64 statusKiB(const char* field)
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qsizetype(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The peak starts again from the present size (Linux: "5" to clear_refs).
void resetPeak()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

struct MemoryServer
{
    std::unique_ptr<RpcTcpServer> server;

    MemoryServer()
    {
        auto d = std::make_shared<RpcDispatcher>();
        d->setCredentials(u"bench"_s, u"bench-pass"_s);
        d->setLog([](const QString&) {});
        d->add(TBenchMemory::Size, [](RpcSession&, const RpcParams& in, RpcParams& out) {
            const RpcParam* p = rpcFind(in, 0);
            out.push_back(rpcParam(1, int(p ? p->value.toBytes().size() : 0)));
        });
        RpcServerSettings s;
        s.port = 0;
        s.loopbackOnly = true;
        server = std::make_unique<RpcTcpServer>(d, s);
        server->start();
    }
};

MemoryServer& memoryServer()
{
    static MemoryServer m;
    return m;
}

// [3, 1, "TBenchMemory.Size", <params>] with params made to fill the frame.
QByteArray requestWith(const QByteArray& params)
{
    const QByteArray method = TBenchMemory::Size.fullName().toUtf8();
    return QByteArray::fromHex("8401") + char(0x60 + method.size()) + method + params;
}

QByteArray arrayOf(qsizetype count, const QByteArray& element)
{
    QByteArray head = QByteArray::fromHex("9a00000000");
    qToBigEndian<quint32>(quint32(count), head.data() + 1);
    return head + element.repeated(count);
}

void runFrame(benchmark::State& state, const QByteArray& body, bool expectOk)
{
    MemoryServer& m = memoryServer();
    RpcSocket socket;
    socket.connectTo(u"127.0.0.1"_s, m.server->port(), 2000, {});
    try {
        rpcLogin(socket, u"bench"_s, u"bench-pass"_s, 5000);
    } catch (const std::exception& e) {
        state.SkipWithError((std::string("login refused: ") + e.what()).c_str());
        return;
    }
    const QByteArray frame = RpcFrame::withHeader(body);
    double ratio = 0;
    for (auto _ : state) {
        QThread::msleep(50); // the server's threads settle
        const qint64 before = statusKiB("VmRSS:");
        resetPeak();
        socket.writeAll(frame, 30000);
        const RpcReply reply = RpcFrame::decodeReply(socket.readFrame(60000));
        const qint64 peak = statusKiB("VmHWM:");
        if (reply.ok != expectOk) {
            state.SkipWithError(reply.ok ? "accepted" : "refused");
            break;
        }
        ratio = double(peak - before) * 1024.0 / double(body.size());
    }
    state.counters["growth_per_frame_byte"] = ratio;
    state.counters["frame_MB"] = double(body.size()) / (1024.0 * 1024.0);
}

// A 16 MB frame of empty maps where the parameters go.
void BM_FrameOfEmptyMaps(benchmark::State& state)
{
    runFrame(state, requestWith(arrayOf(FrameBytes, QByteArray(1, '\xa0'))), false);
}
BENCHMARK(BM_FrameOfEmptyMaps)->Iterations(1)->UseRealTime();

// The same of one-element arrays.
void BM_FrameOfSmallArrays(benchmark::State& state)
{
    runFrame(state, requestWith(arrayOf(FrameBytes / 2, QByteArray::fromHex("8100"))), false);
}
BENCHMARK(BM_FrameOfSmallArrays)->Iterations(1)->UseRealTime();

// A frame the server takes: one 16 MB byte string.
void BM_FrameOfOneLargeValue(benchmark::State& state)
{
    const RpcParams params = {{0, RpcType::Bytes, OleVariant(QByteArray(FrameBytes, 'x'))}};
    runFrame(state, RpcFrame::encodeRequest({1, TBenchMemory::Size.fullName(), params}), true);
}
BENCHMARK(BM_FrameOfOneLargeValue)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
