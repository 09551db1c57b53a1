#include "BenchServer.h"
#include "KivDataSetJson.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"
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

// 1,000 member rows of the shared member layout (every field of the member record) to the
// online platform's JSON and back into a fresh dataset. Target: under 30 ms together.
constexpr int MemberRows = 1000;

std::unique_ptr<TClientDataSet> members()
{
    auto ds = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    ds->CreateDataSet();
    return ds;
}

// Every data field filled, each row its own values.
std::unique_ptr<TClientDataSet> filled()
{
    auto ds = members();
    for (int r = 0; r < MemberRows; ++r) {
        ds->Append();
        for (int i = 0; i < ds->FieldCount(); ++i) {
            TField& f = *ds->Field(i);
            if (f.FieldKind() != fkData)
                continue;
            switch (f.DataType()) {
            case ftInteger:
            case ftSmallint:
            case ftLargeint:
                f.SetAsInteger(r % 2);
                break;
            case ftBoolean:
                f.SetAsBoolean(r % 2 == 0);
                break;
            case ftFloat:
                f.SetAsFloat(r + 0.5);
                break;
            case ftCurrency:
            case ftFMTBcd:
                f.SetAsCurrency(Currency::fromString(u"%1.5"_s.arg(r)));
                break;
            case ftDateTime:
            case ftDate:
            case ftTime:
                f.SetAsDateTime(
                    TDateTime::fromDateTime(QDate(2026, 12, 1 + r % 28), QTime(10, r % 60)));
                break;
            case ftBlob:
                break;
            default: {
                const QString text = u"%1会员%2"_s.arg(i).arg(r);
                f.SetAsString(f.Size() > 0 ? text.left(std::max(1, f.Size() / 2)) : text);
            }
            }
        }
        ds->FieldByName(u"F_ID")->SetAsString(u"A%1"_s.arg(r, 7, 10, QChar(u'0')));
        ds->Post();
    }
    ds->MergeChangeLog();
    return ds;
}

void BM_MemberRowsToJsonAndBack(benchmark::State& state)
{
    auto rows = filled();
    for (auto _ : state) {
        const QString text = DataSetToJsonArrayText(*rows);
        auto back = members();
        LoadDataSetFromJsonArray(*back, text);
        benchmark::DoNotOptimize(back->RecordCount());
    }
}
BENCHMARK(BM_MemberRowsToJsonAndBack)->Unit(benchmark::kMillisecond)->Repetitions(5);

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
