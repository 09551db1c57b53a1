/*
 * Times Currency parsing and the GBK byte count of mixed Chinese and Latin text, both on fixed
 * input.
 */
#include "Currency.h"
#include "Gbk.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

static void BM_CurrencyParse(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(Currency::parse(u"12345.6789"));
}
BENCHMARK(BM_CurrencyParse);

static void BM_GbkByteLength(benchmark::State& state)
{
    // Built outside the loop, so only the count is timed.
    const QString text = u"保健沐足 room 101 张三"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(Gbk::byteLength(text));
}
BENCHMARK(BM_GbkByteLength);

BENCHMARK_MAIN();
