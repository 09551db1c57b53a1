// The worker performance by category on the station: the rows of one load, made from the
// server's JSON, without a server.
#include "WorkerDeductDetailLogic.h"

#include "Currency.h"
#include "dataset/ClientDataSet.h"

#include <QCoreApplication>
#include <QStringList>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Target: the rows of 60 technicians in about 200 columns (the JSON filled in, the clock
// totals copied, the order and the wage) under 300 ms.
void BM_CategoryRowsOf60Technicians(benchmark::State& state)
{
    const QStringList categories{u"足疗"_s, u"推拿"_s, u"修脚"_s, u"饮品"_s};
    const QStringList columns =
        WorkerDeductDetail::Columns(u"点钟"_s, u"轮钟"_s, categories, {u"迟到"_s, u"表扬"_s});
    QStringList objects;
    for (int w = 0; w < 60; ++w) {
        QStringList members{u"\"工号\":\"%1\""_s.arg(1001 + w),
                            u"\"排序工号\":\"%1\""_s.arg(1001 + w)};
        for (const QString& c : columns)
            if (c.contains(u'|'))
                members << u"\""_s + c + u"\":\"%1.25\""_s.arg(w + 1);
        objects << u'{' + members.join(u',') + u'}';
    }
    const QString json = u"{\"data\":["_s + objects.join(u',') + u"]}"_s;
    TClientDataSet clocks;
    clocks.AddFieldDef(u"工号"_s, ftWideString, 10);
    clocks.AddFieldDef(u"钟数明细"_s, ftWideString, 200);
    clocks.AddFieldDef(u"总钟数"_s, ftCurrency);
    clocks.CreateDataSet();
    for (int w = 0; w < 60; ++w) {
        clocks.Append();
        clocks.FieldByName(u"工号"_s)->SetAsString(QString::number(1001 + w));
        clocks.FieldByName(u"钟数明细"_s)->SetAsString(u"01-01:3;01-02:4"_s);
        clocks.FieldByName(u"总钟数"_s)->SetAsCurrency(Currency(7));
        clocks.Post();
    }
    TClientDataSet main;
    WorkerDeductDetail::Build(main, u"点钟"_s, u"轮钟"_s, categories, {u"迟到"_s, u"表扬"_s});
    for (auto _ : state)
        WorkerDeductDetail::Fill(main, json, &clocks, nullptr, nullptr, u"'001'"_s, false);
    state.counters["columns"] = main.FieldCount();
    state.counters["rows"] = main.RecordCount();
    if (main.RecordCount() != 60)
        state.SkipWithError("rows lost");
}
BENCHMARK(BM_CategoryRowsOf60Technicians)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
