#include "BenchServer.h"
#include "proxies/ClientRuleClient.h"

#include "rpc/RpcClient.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// The member look-up of the password, invoice and member-search windows over a chain of
// 100,000 members: each call must stay under 20 ms.
struct MemberChain : BenchFixture<MemberChain>
{
    BenchServer bench;
    std::unique_ptr<RpcClient> conn;

    MemberChain() : bench(chain(), 1, 1000)
    {
        conn = bench.connect();
    }
    static DemoShopOptions chain()
    {
        DemoShopOptions o;
        o.shops = 2;
        o.roomsPerShop = 10;
        o.handTagsPerShop = 0;
        o.workersPerShop = 5;
        o.members = 100000;
        o.openBillsPerShop = 0;
        o.linesPerShop = 0;
        return o;
    }
};

// Target: under 20 ms a call, for a card number, a mobile number and its start.
void BM_GetByNamePhoneMoveTelNameABC(benchmark::State& state)
{
    TClientRuleClient c(MemberChain::get().conn.get());
    const QString typed[] = {u"A0054321"_s, u"138000054321"_s, u"1380000543"_s};
    const QString& value = typed[state.range(0)];
    for (auto _ : state)
        benchmark::DoNotOptimize(c.GetByNamePhoneMoveTelNameABC(value));
}
BENCHMARK(BM_GetByNamePhoneMoveTelNameABC)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MemberChain::instance().reset();
    return 0;
}
