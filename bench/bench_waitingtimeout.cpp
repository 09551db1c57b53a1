/*
 * Times TWaitingTimeOutWatch::Update on a 200-item waiting list. Two lists that differ only in
 * their prior cost times are built once, and the snapshot is primed from the first of them before
 * timing starts. The timed loop then alternates between the lists and hands the same snapshot to
 * every call, so each refresh compares against earlier state.
 */
#include "WaitingTimeOutWatch.h"

#include "DateTime.h"
#include "dataset/ClientDataSet.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// A board's waiting list of aCount items, entered over the last hour.
void waitingList(TClientDataSet& ds, int aCount, const QDateTime& aNow, int aShift)
{
    ds.Close();
    ds.FieldDefs().clear();
    for (const char16_t* f : {u"F_CONSUMEWORKERID", u"F_GOODSID", u"F_ROOMSHOWID", u"F_WORKERID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftWideString, 20);
    ds.AddFieldDef(u"F_PRIORCOSTTIME"_s, ftFloat);
    ds.AddFieldDef(u"F_ENTERDATETIME"_s, ftDateTime);
    ds.CreateDataSet();
    // Item 61 becomes CW00061 in room 101, entered one minute before aNow; its prior cost time is
    // 67 with shift 0 and 80 with shift 13.
    for (int i = 0; i < aCount; ++i)
        ds.AppendRecord({OleVariant(u"CW%1"_s.arg(i, 5, 10, QChar(u'0'))), OleVariant(u"G01"_s),
                         OleVariant(QString::number(100 + i % 60)), OleVariant(u"女"_s),
                         OleVariant(double((i * 7 + aShift) % 90)),
                         OleVariant(TDateTime::fromDateTime(aNow.addSecs(-60 * (i % 60))))});
}

} // namespace

// A refresh of 200 waiting items that were all seen at the refresh before (the usual case).
static void BM_CheckWaitingTimeOut200(benchmark::State& state)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 0));
    TClientDataSet snapshot, first, second;
    waitingList(first, 200, now, 0);
    waitingList(second, 200, now, 13);
    TWaitingTimeOutWatch::Update(snapshot, first, 10, now);
    int turn = 0;
    for (auto _ : state) {
        const QDateTime at = now.addSecs(60 * (++turn % 5));
        benchmark::DoNotOptimize(
            TWaitingTimeOutWatch::Update(snapshot, turn % 2 ? second : first, 10, at));
    }
}
BENCHMARK(BM_CheckWaitingTimeOut200)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
