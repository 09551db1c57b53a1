/*
 * Measures what a parsed filter costs against the same test written by hand, over the same 100,000
 * generated rows. Columns holds the rows and serves them through the FilterRowSource interface;
 * one hand-written loop uses that interface too, the other reads the vectors directly and gives
 * the floor. All benchmarks share one constant Columns, built ahead of their timed loops. main
 * then asks for ratios between benchmarks by name.
 */
#include "BenchRatio.h"
#include "dataset/FilterExpression.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace dataset;

namespace {

constexpr int RowCount = 100000;

// Column-wise rows, as the dataset engine keeps them.
class Columns : public FilterRowSource
{
public:
    Columns()
    {
        const QString shops[] = {u"001"_s, u"002"_s, u"003"_s, u"004"_s};
        const QString names[] = {u"张三"_s, u"李四"_s, u"王五"_s, u"Zhang San"_s, u"赵张氏"_s,
                                 u"Li Si"_s, u"钱七"_s};
        // The columns change at different paces, so their values mix: the state each row, the shop
        // every 3 rows, the name every 7. Row 1 has state 1, shop 001 and 张三 and passes the
        // filter; row 7 has state 1 but shop 003 and fails.
        for (int i = 0; i < RowCount; ++i) {
            state.push_back(i % 3);
            // A null row still has a number in state: row 34 holds 1 there but is null, so
            // stateNull has to be tested first.
            stateNull.push_back(i % 17 == 0);
            shop.push_back(shops[(i / 3) % 4]);
            name.push_back(names[(i / 7) % 7]);
        }
    }

    // These indexes are the ones fieldKind and fieldValue answer to, and the hand-written loop
    // passes them as plain 0, 1 and 2. Case is ignored, and an unknown name gives -1.
    int fieldIndex(QStringView n) const override
    {
        if (n.compare(u"F_STATE", Qt::CaseInsensitive) == 0)
            return 0;
        if (n.compare(u"F_SHOPID", Qt::CaseInsensitive) == 0)
            return 1;
        if (n.compare(u"F_NAME", Qt::CaseInsensitive) == 0)
            return 2;
        return -1;
    }
    FilterValueKind fieldKind(int field) const override
    {
        return field == 0 ? FilterValueKind::Int : FilterValueKind::String;
    }
    FilterValue fieldValue(int field, int row) const override
    {
        FilterValue v;
        switch (field) {
        case 0:
            // For a null state v goes back as constructed, with no number set.
            if (!stateNull[size_t(row)]) {
                v.kind = FilterValueKind::Int;
                v.i = state[size_t(row)];
            }
            break;
        case 1:
            v.kind = FilterValueKind::String;
            v.s = shop[size_t(row)];
            break;
        default:
            v.kind = FilterValueKind::String;
            v.s = name[size_t(row)];
            break;
        }
        return v;
    }

    std::vector<qint64> state;
    std::vector<bool> stateNull;
    std::vector<QString> shop;
    std::vector<QString> name;
};

const Columns& columns()
{
    static const Columns c;
    return c;
}

// Of the seven names only 张三 and 赵张氏 contain the character; Zhang San does not match. With the
// state and shop tests, 4,483 of the 100,000 rows pass. The hand-written loops repeat this
// condition, so a change here must be made there too.
const QString Text = u"F_STATE = 1 and F_SHOPID in ('001','002') and F_NAME like '%张%'"_s;

// Called after the loop, when the iteration count is final. The inverted rate gives time per row:
// an iteration of 1 ms over 100,000 rows shows as 10 ns.
void perRow(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * RowCount);
    state.counters["per_row"] = benchmark::Counter(double(RowCount),
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
}

} // namespace

static void BM_FilterBoundExpression(benchmark::State& state)
{
    const Columns& c = columns();
    // Parsed and bound once, outside the timing. The results are dereferenced untested, so Text
    // must parse and name only fields that Columns knows.
    const auto bound = FilterExpression::parse(Text)->bind(c);
    for (auto _ : state) {
        int count = 0;
        for (int row = 0; row < RowCount; ++row)
            count += bound->matches(c, row);
        benchmark::DoNotOptimize(count);
    }
    perRow(state);
}
BENCHMARK(BM_FilterBoundExpression)->Unit(benchmark::kMicrosecond);

// The same filter over whole blocks of rows, as the dataset applies it.
static void BM_FilterBoundSelect(benchmark::State& state)
{
    const Columns& c = columns();
    const auto bound = FilterExpression::parse(Text)->bind(c);
    std::vector<int> rows(RowCount);
    for (auto _ : state) {
        // select is handed a writable list of row numbers, so it is refilled with 0 to RowCount -
        // 1 for each pass to start from all rows. The refill counts in the time.
        for (int row = 0; row < RowCount; ++row)
            rows[size_t(row)] = row;
        benchmark::DoNotOptimize(bound->select(c, rows.data(), RowCount));
    }
    perRow(state);
}
BENCHMARK(BM_FilterBoundSelect)->Unit(benchmark::kMicrosecond);

// The same test written by hand against the same row source.
static void BM_FilterPlainLoopThroughSource(benchmark::State& state)
{
    const Columns& c = columns();
    for (auto _ : state) {
        int count = 0;
        for (int row = 0; row < RowCount; ++row) {
            // Each read builds a FilterValue, with a QString copy for the text fields. The tests
            // run in the filter's order and stop at the first failure, so most rows never read
            // their name.
            const FilterValue st = c.fieldValue(0, row);
            if (st.kind == FilterValueKind::Null || st.i != 1)
                continue;
            const FilterValue shop = c.fieldValue(1, row);
            if (shop.kind == FilterValueKind::Null || (shop.s != u"001" && shop.s != u"002"))
                continue;
            const FilterValue name = c.fieldValue(2, row);
            count += name.kind != FilterValueKind::Null && name.s.contains(u'张');
        }
        benchmark::DoNotOptimize(count);
    }
    perRow(state);
}
BENCHMARK(BM_FilterPlainLoopThroughSource)->Unit(benchmark::kMicrosecond);

// The same test straight on the columns: the floor.
static void BM_FilterPlainLoopOnColumns(benchmark::State& state)
{
    const Columns& c = columns();
    for (auto _ : state) {
        int count = 0;
        for (size_t row = 0; row < size_t(RowCount); ++row) {
            if (c.stateNull[row] || c.state[row] != 1)
                continue;
            // A reference into the vector: no FilterValue and no string copy, which is what
            // separates this loop from the one above.
            const QString& shop = c.shop[row];
            if (shop != u"001" && shop != u"002")
                continue;
            count += c.name[row].contains(u'张');
        }
        benchmark::DoNotOptimize(count);
    }
    perRow(state);
}
BENCHMARK(BM_FilterPlainLoopOnColumns)->Unit(benchmark::kMicrosecond);

static void BM_FilterParseAndBind(benchmark::State& state)
{
    const Columns& c = columns();
    // No row is tested here; each round also destroys the expression it made, and that is timed as
    // well.
    for (auto _ : state)
        benchmark::DoNotOptimize(FilterExpression::parse(Text)->bind(c));
}
BENCHMARK(BM_FilterParseAndBind);


int main(int argc, char** argv)
{
    // The names are plain strings, so renaming a benchmark function means changing it here too.
    // The last pair sets the expression against a loop using the same row source, leaving out the
    // floor's direct access.
    return runWithRatios(argc, argv,
                         {{"BM_FilterBoundExpression", "BM_FilterPlainLoopOnColumns"},
                          {"BM_FilterBoundSelect", "BM_FilterPlainLoopOnColumns"},
                          {"BM_FilterBoundExpression", "BM_FilterPlainLoopThroughSource"}});
}
