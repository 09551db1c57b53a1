/*
 * Times a client dataset at filtering, locating, appending, indexing, copying, aggregating and
 * packet coding, next to the same work on plain vectors or in-memory SQLite. Row values are
 * computed from the row number, and those formulas are repeated in appendRows, plainRows,
 * insertRows and the plain append loop; they must change together or the pairs stop doing equal
 * work. The filled datasets, vector and database are built on first use and shared, so a benchmark
 * that changes a setting has to put it back. main passes the pairs and goals to runWithGoals,
 * which finds results by benchmark name.
 */
#include "BenchRatio.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QHash>
#include <QVariant>

#include <algorithm>
#include <map>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

// 100,000 rows of a 20-field dataset, each measured against the plain C++ loop
// that does the same job on plain vectors.
namespace {

// The value is also written out in names that main compares, such as BM_DataCopy/100000, and in
// the name BM_Locate_Unindexed looks for. Changing it means changing those too, or the comparisons
// drop out of the report and the locate no longer ends on the last row.
constexpr int kRows = 100000;

// appendRows writes the first 20 fields by position, and the SQLite table lists its columns in the
// same order, so inserting or moving a field here shifts both. F_Total is computed and comes last,
// which leaves positions 0 to 19 to the stored fields.
const QString kFields =
    u"F_ID S20*, F_STATE I, F_SHOPID S10, F_NAME S20, F_GATHERINGSUM N15.2, F_TICKETMONEY N9.2, "
    u"F_DATETIME DT, F_AMOUNT N9.2, F_PRICE N9.2, F_GOODSID S30, F_ROOMID S10, F_HANDBRANDID S10, "
    u"F_USERID S20, F_REMARK S250, F_ISPRESENT I16, F_REBATE N9.2, F_WORKERID S10, F_COUNT I, "
    u"F_TYPE S10, F_ENTERDATETIME DT, "
    u"F_Total AGG (aggregate sum(F_GATHERINGSUM-F_TICKETMONEY))"_s;

// Holds only the six fields the plain loops need. Money is an integer count of ten-thousandths, so
// 100 is stored as 1000000 and sums stay exact.
struct PlainRow
{
    QString id;
    int state;
    QString shop;
    QString name;
    qint64 gathering;
    qint64 ticket;
};

const QString kNames[] = {u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s, u"张小明"_s};
const QString kShops[] = {u"001"_s, u"002"_s, u"003"_s, u"004"_s};

std::unique_ptr<TClientDataSet> emptyDataSet()
{
    auto ds = std::make_unique<TClientDataSet>(u"cdsBench"_s);
    ds->AddFields(parseFieldDefs(kFields));
    ds->CreateDataSet();
    return ds;
}

// Appends and posts rows as a window entering them does, field by field.
// The key of row i: in key order, or scattered over the same keys (7919 is prime to kRows).
int keyOf(int i, bool scattered)
{
    // Because 7919 and 100000 share no factor, each key comes up exactly once: row 1 gets 7919,
    // row 13 gets 102947 - 100000 = 2947. A unique index therefore holds on the scattered rows as
    // well.
    return scattered ? int((qint64(i) * 7919) % kRows) : i;
}

// Leaves change logging and controls switched on at the end, whatever the log setting was on
// entry. Logging is off in between so that the load itself does not become a change log.
void appendRows(TClientDataSet& ds, int rows, bool scattered = false)
{
    ds.SetLogChanges(false);
    ds.DisableControls();
    std::vector<TField*> f;
    // The field objects are fetched once, before the row loop, so no row pays for the lookup.
    for (int i = 0; i < 20; ++i)
        f.push_back(ds.Field(i));
    for (int i = 0; i < rows; ++i) {
        ds.Append();
        // Padding to eight digits makes text order equal number order: C00000099 sorts before
        // C00000100, while C99 would sort after C100.
        f[0]->SetAsString(u"C%1"_s.arg(keyOf(i, scattered), 8, 10, QChar(u'0')));
        f[1]->SetAsInteger(i % 3);
        f[2]->SetAsString(kShops[i % 4]);
        f[3]->SetAsString(kNames[i % 5] + QString::number(i));
        f[4]->SetAsCurrency(Currency(100 + i % 50));
        f[5]->SetAsCurrency(Currency(i % 7));
        f[6]->SetAsDateTime(TDateTime(45000.5 + i / 1000.0));
        f[7]->SetAsCurrency(Currency(1));
        f[8]->SetAsCurrency(Currency(88));
        f[9]->SetAsString(u"G%1"_s.arg(i % 300));
        f[10]->SetAsString(u"R%1"_s.arg(i % 80));
        f[11]->SetAsString(u"H%1"_s.arg(i % 500));
        f[12]->SetAsString(u"user"_s);
        f[13]->SetAsString(i % 10 == 0 ? u"备注"_s : QString());
        f[14]->SetAsInteger(0);
        f[15]->SetAsCurrency(Currency(100));
        f[16]->SetAsString(u"W%1"_s.arg(i % 60));
        f[17]->SetAsInteger(i);
        f[18]->SetAsString(u"T1"_s);
        f[19]->SetAsDateTime(TDateTime(45000.25));
        ds.Post();
    }
    ds.EnableControls();
    ds.SetLogChanges(true);
}

// Fills a dataset at the first request for a row count and returns the same object afterwards.
// Callers fetch it before their timed loop, so the fill is not measured. The map stores pointers,
// so a reference already handed out stays valid when another row count is added.
TClientDataSet& bigDataSet(int rows = kRows)
{
    static std::map<int, std::unique_ptr<TClientDataSet>> cache;
    // For a new row count, operator[] inserts a null pointer, which the test below reads as not
    // built yet.
    auto& ds = cache[rows];
    if (ds)
        return *ds;
    ds = emptyDataSet();
    appendRows(*ds, rows);
    return *ds;
}

// The reference is not const because BM_AggregatePlainRecompute writes the ticket of row 0 in
// place. No other benchmark's work depends on that value.
std::vector<PlainRow>& plainRows()
{
    static std::vector<PlainRow> rows = [] {
        std::vector<PlainRow> r;
        r.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            r.push_back({u"C%1"_s.arg(i, 8, 10, QChar(u'0')), i % 3, kShops[i % 4],
                         kNames[i % 5] + QString::number(i), (100 + i % 50) * 10000LL, (i % 7) * 10000LL});
        return r;
    }();
    return rows;
}

// Fits only benchmarks that handle kRows rows in each iteration, and is called after the loop,
// when the iteration count is final. The inverted rate reads as time per row: an iteration of 50
// ms gives 0.05 s / 100000 = 500 ns.
void perRow(benchmark::State& state)
{
    state.SetItemsProcessed(state.iterations() * kRows);
    state.counters["per_row"] = benchmark::Counter(double(kRows),
                                                   benchmark::Counter::kIsIterationInvariantRate
                                                       | benchmark::Counter::kInvert);
}

// Row i passes when i % 3 is 1, i % 4 is 0 or 1, and i % 5 is 0 or 4. That is four rows in every
// 60 (4, 25, 40 and 49 in the first 60), or 6666 of the 100,000. Row 4, for instance, has state 1,
// shop 001 and the name 张小明4.
const QString kFilter = u"F_STATE = 1 and F_SHOPID in ('001','002') and F_NAME like '%张%'"_s;

void BM_Filter_DataSet(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet();
    ds.SetFilter(kFilter);
    for (auto _ : state) {
        // Switching off first makes each round pass from unfiltered to filtered. Without it, later
        // rounds would set a flag that is already set.
        ds.SetFiltered(false);
        ds.SetFiltered(true);
        benchmark::DoNotOptimize(ds.RecordCount());
    }
    ds.SetFiltered(false);
    perRow(state);
}
BENCHMARK(BM_Filter_DataSet)->Unit(benchmark::kMillisecond);

void BM_Filter_PlainLoop(benchmark::State& state)
{
    const auto& rows = plainRows();
    for (auto _ : state) {
        std::vector<int> hits;
        hits.reserve(rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const PlainRow& r = rows[i];
            if (r.state == 1 && (r.shop == u"001"_s || r.shop == u"002"_s) && r.name.contains(u'张'))
                hits.push_back(int(i));
        }
        benchmark::DoNotOptimize(hits.size());
    }
    perRow(state);
}
BENCHMARK(BM_Filter_PlainLoop)->Unit(benchmark::kMillisecond);

void BM_Locate_Indexed(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet();
    ds.SetIndexFieldNames(u"F_ID"_s);
    // The dataset, vector and SQLite lookups use the same seed and formula, so all three search
    // for the same keys in the same order. The count of 1024 goes with the mask 1023, which wraps
    // k from 1023 back to 0; another count needs another way to wrap.
    std::mt19937 rng(7);
    std::vector<OleVariant> keys;
    for (int i = 0; i < 1024; ++i)
        keys.emplace_back(u"C%1"_s.arg(int(rng() % kRows), 8, 10, QChar(u'0')));
    size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(ds.Locate(u"F_ID"_s, keys[k++ & 1023]));
    // The dataset is shared, so the F_ID order is dropped here. Otherwise BM_Locate_Unindexed and
    // BM_GroupSum_DataSet would run under it.
    ds.SetIndexFieldNames(QString());
}
BENCHMARK(BM_Locate_Indexed);

void BM_Locate_PlainBinarySearch(benchmark::State& state)
{
    // lower_bound needs sorted input, and plainRows supplies its ids in ascending order. A search
    // over 100,000 of them takes about 17 comparisons.
    std::vector<QString> ids;
    for (const PlainRow& r : plainRows())
        ids.push_back(r.id);
    std::mt19937 rng(7);
    std::vector<QString> keys;
    for (int i = 0; i < 1024; ++i)
        keys.push_back(u"C%1"_s.arg(int(rng() % kRows), 8, 10, QChar(u'0')));
    size_t k = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::lower_bound(ids.begin(), ids.end(), keys[k++ & 1023]));
}
BENCHMARK(BM_Locate_PlainBinarySearch);

void BM_Locate_Unindexed(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet();
    // 99999 % 5 is 4, which picks 张小明, so this is the name of row 99999. Each name ends in its row
    // number, so no earlier row can match and stop the scan.
    const OleVariant last(u"张小明99999"_s); // the last row: one whole pass
    for (auto _ : state)
        benchmark::DoNotOptimize(ds.Locate(u"F_NAME"_s, last));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Locate_Unindexed)->Unit(benchmark::kMicrosecond);

void BM_Locate_PlainLinearScan(benchmark::State& state)
{
    const auto& rows = plainRows();
    const QString last = u"张小明99999"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::find_if(rows.begin(), rows.end(), [&](const PlainRow& r) {
            return r.name == last;
        }));
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_Locate_PlainLinearScan)->Unit(benchmark::kMicrosecond);

// Arg: rows; the time must not grow with them.
void BM_DataCopy(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet(int(state.range(0)));
    for (auto _ : state) {
        OleVariant copy = ds.Data();
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_DataCopy)->Arg(1000)->Arg(kRows);

void BM_CloneCursor(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet(int(state.range(0)));
    for (auto _ : state) {
        // The clone is constructed and destroyed inside the loop, so the figure covers its whole
        // life and not just the CloneCursor call.
        TClientDataSet clone;
        clone.CloneCursor(&ds, true);
        benchmark::DoNotOptimize(clone.RecordCount());
    }
}
BENCHMARK(BM_CloneCursor)->Arg(1000)->Arg(kRows);

// A snapshot, then one edit: copies chunk pointers and the one chunk written.
void BM_FirstWriteAfterDataCopy(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet(int(state.range(0)));
    ds.First();
    TField* count = ds.FieldByName(u"F_COUNT");
    ds.SetLogChanges(false); // the log of earlier rounds is not this round's cost
    int v = 0;
    for (auto _ : state) {
        // The snapshot has to stay alive until after Post. Were it released before Edit, the data
        // would no longer be shared and the round would time an ordinary edit.
        OleVariant copy = ds.Data();
        ds.Edit();
        count->SetAsInteger(++v);
        ds.Post();
        benchmark::DoNotOptimize(copy);
    }
    ds.SetLogChanges(true);
}
BENCHMARK(BM_FirstWriteAfterDataCopy)->Arg(1000)->Arg(kRows)->Unit(benchmark::kMicrosecond);

void BM_DataCopy_PlainDeepCopy(benchmark::State& state)
{
    const auto& rows = plainRows();
    for (auto _ : state) {
        // Copying a QString only raises a reference count, so a round allocates the vector's block
        // and copies 100,000 small structs, but no characters.
        std::vector<PlainRow> copy = rows;
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_DataCopy_PlainDeepCopy)->Unit(benchmark::kMicrosecond);

// One posted edit with the aggregate on: constant in the row count.
void BM_AggregatePost(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet(int(state.range(0)));
    ds.SetAggregatesActive(true);
    ds.SetLogChanges(false);
    ds.First();
    TField* ticket = ds.FieldByName(u"F_TICKETMONEY");
    TField* total = ds.FieldByName(u"F_Total");
    int v = 0;
    for (auto _ : state) {
        ds.Edit();
        // The values run 1, 2, 3, 4, 0, 1 and so on, so successive posts differ and each gives the
        // aggregate a change to take in. Reading F_Total afterwards puts the cost of a current sum
        // inside the round.
        ticket->SetAsCurrency(Currency(++v % 5));
        ds.Post();
        benchmark::DoNotOptimize(total->AsCurrency());
    }
    ds.SetLogChanges(true);
    // BM_FirstWriteAfterDataCopy posts to the same cached datasets, so aggregates left on would
    // add their upkeep to its figure.
    ds.SetAggregatesActive(false);
}
BENCHMARK(BM_AggregatePost)->Arg(1000)->Arg(kRows)->Unit(benchmark::kMicrosecond);

void BM_AggregatePlainRecompute(benchmark::State& state)
{
    auto& rows = plainRows();
    int v = 0;
    for (auto _ : state) {
        rows[0].ticket = (++v % 5) * 10000LL;
        qint64 sum = 0;
        for (const PlainRow& r : rows)
            sum += r.gathering - r.ticket;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AggregatePlainRecompute)->Unit(benchmark::kMicrosecond);

// Entering rows: every text a field takes is checked against the field's size in bytes.
void BM_AppendPost(benchmark::State& state)
{
    for (auto _ : state) {
        // Creating and destroying the dataset is part of the timed round, as opening and closing
        // the database is in BM_AppendPost_Sqlite.
        auto ds = emptyDataSet();
        appendRows(*ds, kRows);
        benchmark::DoNotOptimize(ds->RecordCount());
    }
    perRow(state);
}
BENCHMARK(BM_AppendPost)->Unit(benchmark::kMillisecond);

void BM_PacketEncodeDecode(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet();
    const auto packet = ds.DataPacketPtr();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray wire = DataPacketCodec::encode(*packet);
        auto back = DataPacketCodec::decode(wire);
        bytes = wire.size();
        benchmark::DoNotOptimize(back);
    }
    // This is a plain size. The reporter's throughput goals read bytes_per_second, which this
    // benchmark does not set.
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_PacketEncodeDecode)->Unit(benchmark::kMillisecond);

// The same rows copied field by field into QVariants.
void BM_PacketPlainCopyToVariants(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet();
    const auto packet = ds.DataPacketPtr();
    const int fields = 20;
    for (auto _ : state) {
        std::vector<QVariant> out;
        // Reserving all 2,000,000 entries at once keeps the vector from reallocating while it is
        // filled.
        out.reserve(size_t(kRows) * fields);
        for (int r = 0; r < packet->liveRecordCount(); ++r)
            for (int f = 0; f < fields; ++f)
                out.push_back(packet->value(r, f).toVariant());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_PacketPlainCopyToVariants)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- SQLite
// The same rows in SQLite 3 (in memory, through its C API, prepared statements),
// the database a reader of these figures knows.

class Sqlite
{
public:
    // Each :memory: connection is a separate empty database that disappears on close, so two
    // instances share no rows. TEXT PRIMARY KEY makes SQLite maintain a unique index on F_ID from
    // the first insert, and lookups by key use it.
    Sqlite()
    {
        sqlite3_open(":memory:", &m_db);
        exec("CREATE TABLE t (F_ID TEXT PRIMARY KEY, F_STATE INTEGER, F_SHOPID TEXT, F_NAME TEXT, "
             "F_GATHERINGSUM INTEGER, F_TICKETMONEY INTEGER, F_DATETIME REAL, F_AMOUNT INTEGER, "
             "F_PRICE INTEGER, F_GOODSID TEXT, F_ROOMID TEXT, F_HANDBRANDID TEXT, F_USERID TEXT, "
             "F_REMARK TEXT, F_ISPRESENT INTEGER, F_REBATE INTEGER, F_WORKERID TEXT, "
             "F_COUNT INTEGER, F_TYPE TEXT, F_ENTERDATETIME REAL)");
    }
    // sqlite3_close does not close a connection that still has open statements, so whatever
    // prepare returned must be finalized before the object goes away.
    ~Sqlite() { sqlite3_close(m_db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // The caller owns the returned statement and ends it with sqlite3_finalize. SQL that does not
    // compile yields null.
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        return st;
    }

    // The rows appendRows() enters, in one transaction through one prepared insert.
    void insertRows(int rows)
    {
        // With one transaction around the loop, SQLite commits once and not after each row.
        exec("BEGIN");
        sqlite3_stmt* st = prepare("INSERT INTO t VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                   "?, ?, ?, ?, ?, ?)");
        auto text = [&](int at, const QString& v) {
            const QByteArray u = v.toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call. That is required
            // because u is destroyed when the lambda returns, before sqlite3_step uses the
            // parameter.
            sqlite3_bind_text(st, at, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        };
        for (int i = 0; i < rows; ++i) {
            // SQLite numbers parameters from 1, so parameter n takes the value appendRows writes
            // to field n - 1.
            text(1, u"C%1"_s.arg(i, 8, 10, QChar(u'0')));
            sqlite3_bind_int(st, 2, i % 3);
            text(3, kShops[i % 4]);
            text(4, kNames[i % 5] + QString::number(i));
            sqlite3_bind_int64(st, 5, (100 + i % 50) * 10000LL);
            sqlite3_bind_int64(st, 6, (i % 7) * 10000LL);
            sqlite3_bind_double(st, 7, 45000.5 + i / 1000.0);
            sqlite3_bind_int64(st, 8, 10000);
            sqlite3_bind_int64(st, 9, 880000);
            text(10, u"G%1"_s.arg(i % 300));
            text(11, u"R%1"_s.arg(i % 80));
            text(12, u"H%1"_s.arg(i % 500));
            text(13, u"user"_s);
            // sqlite3_reset keeps the previous row's bindings, so NULL has to be bound explicitly.
            // Without that, rows 1 to 9 would repeat the remark of row 0.
            if (i % 10 == 0)
                text(14, u"备注"_s);
            else
                sqlite3_bind_null(st, 14);
            sqlite3_bind_int(st, 15, 0);
            sqlite3_bind_int64(st, 16, 1000000);
            text(17, u"W%1"_s.arg(i % 60));
            sqlite3_bind_int(st, 18, i);
            text(19, u"T1"_s);
            sqlite3_bind_double(st, 20, 45000.25);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        exec("COMMIT");
    }

private:
    sqlite3* m_db = nullptr;
};

// The 100,000 rows, with the covering index a grouped sum by shop reads alone.
Sqlite& filledSqlite()
{
    static Sqlite db;
    // The initializer of a local static runs once, so later calls return the filled database
    // directly. The extra index exists only here; the databases of BM_AppendPost_Sqlite do not
    // carry its cost.
    static const bool filled = [] {
        db.insertRows(kRows);
        db.exec("CREATE INDEX t_shop_sum ON t (F_SHOPID, F_GATHERINGSUM)");
        return true;
    }();
    (void)filled;
    return db;
}

// Steps the statement to its end and resets it, so the same statement can run again next round.
// Ownership stays with the caller.
std::vector<int> stepRowIds(sqlite3_stmt* st)
{
    std::vector<int> hits;
    hits.reserve(kRows);
    while (sqlite3_step(st) == SQLITE_ROW)
        hits.push_back(sqlite3_column_int(st, 0));
    sqlite3_reset(st);
    return hits;
}

void BM_Filter_Sqlite(benchmark::State& state)
{
    sqlite3_stmt* st = filledSqlite().prepare(
        "SELECT rowid FROM t WHERE F_STATE = 1 AND F_SHOPID IN ('001','002') AND F_NAME LIKE '%张%'");
    for (auto _ : state)
        benchmark::DoNotOptimize(stepRowIds(st).size());
    sqlite3_finalize(st);
    perRow(state);
}
BENCHMARK(BM_Filter_Sqlite)->Unit(benchmark::kMillisecond);

void BM_Locate_SqliteIndexed(benchmark::State& state)
{
    sqlite3_stmt* st = filledSqlite().prepare("SELECT rowid FROM t WHERE F_ID = ?");
    std::mt19937 rng(7);
    std::vector<QByteArray> keys;
    for (int i = 0; i < 1024; ++i)
        keys.push_back(u"C%1"_s.arg(int(rng() % kRows), 8, 10, QChar(u'0')).toUtf8());
    size_t k = 0;
    for (auto _ : state) {
        const QByteArray& key = keys[k++ & 1023];
        // SQLITE_STATIC lets SQLite use the pointer without copying, which holds because keys
        // outlives the loop. The reset below must precede the next bind, since SQLite rejects
        // binding to a statement that has been stepped and not reset.
        sqlite3_bind_text(st, 1, key.constData(), int(key.size()), SQLITE_STATIC);
        benchmark::DoNotOptimize(sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int(st, 0) : -1);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}
BENCHMARK(BM_Locate_SqliteIndexed);

void BM_AppendPost_Sqlite(benchmark::State& state)
{
    for (auto _ : state) {
        Sqlite db;
        db.insertRows(kRows);
    }
    perRow(state);
}
BENCHMARK(BM_AppendPost_Sqlite)->Unit(benchmark::kMillisecond);

// Appending to a plain vector of structs: the floor for entering rows.
void BM_AppendPost_PlainVector(benchmark::State& state)
{
    for (auto _ : state) {
        // Unlike plainRows this reserves nothing, so the reallocations of a growing vector belong
        // to the figure.
        std::vector<PlainRow> rows;
        for (int i = 0; i < kRows; ++i)
            rows.push_back({u"C%1"_s.arg(i, 8, 10, QChar(u'0')), i % 3, kShops[i % 4],
                            kNames[i % 5] + QString::number(i), (100 + i % 50) * 10000LL,
                            (i % 7) * 10000LL});
        benchmark::DoNotOptimize(rows.data());
    }
    perRow(state);
}
BENCHMARK(BM_AppendPost_PlainVector)->Unit(benchmark::kMillisecond);

// A unique index on the key field, built from nothing.
void BM_UniqueIndexBuild_DataSet(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet();
    int n = 0;
    for (auto _ : state) {
        // The index is deselected and deleted within the round, so names can start again at
        // ixBench1 when the library calls this function anew. The time covers adding, selecting
        // and removing it.
        const QString name = u"ixBench%1"_s.arg(++n);
        ds.AddIndex(name, u"F_ID"_s, ixUnique);
        ds.SetIndexName(name);
        benchmark::DoNotOptimize(ds.RecordCount());
        ds.SetIndexName(QString());
        ds.DeleteIndex(name);
    }
}
BENCHMARK(BM_UniqueIndexBuild_DataSet)->Unit(benchmark::kMillisecond);

// The same on rows whose keys come in no order: the sort itself.
void BM_UniqueIndexBuild_DataSetScattered(benchmark::State& state)
{
    // The library may call a benchmark function several times while it settles the iteration
    // count. The static keeps the scattered rows from being built again each time.
    static const std::unique_ptr<TClientDataSet> scattered = [] {
        auto ds = emptyDataSet();
        appendRows(*ds, kRows, true);
        return ds;
    }();
    TClientDataSet& ds = *scattered;
    int n = 0;
    for (auto _ : state) {
        const QString name = u"ixBench%1"_s.arg(++n);
        ds.AddIndex(name, u"F_ID"_s, ixUnique);
        ds.SetIndexName(name);
        benchmark::DoNotOptimize(ds.RecordCount());
        ds.SetIndexName(QString());
        ds.DeleteIndex(name);
    }
}
BENCHMARK(BM_UniqueIndexBuild_DataSetScattered)->Unit(benchmark::kMillisecond);

void BM_UniqueIndexBuild_PlainSortScattered(benchmark::State& state)
{
    std::vector<QString> ids;
    for (int i = 0; i < kRows; ++i)
        ids.push_back(u"C%1"_s.arg(keyOf(i, true), 8, 10, QChar(u'0')));
    for (auto _ : state) {
        // The row numbers are refilled each round, because sorting the same vector twice would
        // start from sorted input.
        std::vector<int> order(ids.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) { return ids[size_t(a)] < ids[size_t(b)]; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_UniqueIndexBuild_PlainSortScattered)->Unit(benchmark::kMillisecond);

void BM_UniqueIndexBuild_PlainSort(benchmark::State& state)
{
    const auto& rows = plainRows();
    for (auto _ : state) {
        std::vector<int> order(rows.size());
        std::iota(order.begin(), order.end(), 0);
        // plainRows is already in key order, so the sort gets ordered input, as the index build in
        // BM_UniqueIndexBuild_DataSet does.
        std::sort(order.begin(), order.end(),
                  [&](int a, int b) { return rows[size_t(a)].id < rows[size_t(b)].id; });
        benchmark::DoNotOptimize(order.data());
    }
}
BENCHMARK(BM_UniqueIndexBuild_PlainSort)->Unit(benchmark::kMillisecond);

void BM_UniqueIndexBuild_Sqlite(benchmark::State& state)
{
    Sqlite& db = filledSqlite();
    for (auto _ : state) {
        // This index stands beside the one SQLite keeps for the primary key. Dropping it frees the
        // name for the next round and is timed too, like DeleteIndex on the dataset side.
        db.exec("CREATE UNIQUE INDEX t_bench ON t (F_ID)");
        db.exec("DROP INDEX t_bench");
    }
}
BENCHMARK(BM_UniqueIndexBuild_Sqlite)->Unit(benchmark::kMillisecond);

// The sum of a field per shop, as a report's group totals read it.
void BM_GroupSum_DataSet(benchmark::State& state)
{
    TClientDataSet& ds = bigDataSet();
    TField* shop = ds.FieldByName(u"F_SHOPID");
    TField* sum = ds.FieldByName(u"F_GATHERINGSUM");
    for (auto _ : state) {
        QHash<QString, Currency> totals;
        // The two field objects read whichever record the cursor is on. First() rewinds the cursor
        // that the previous round left at the end.
        for (ds.First(); !ds.Eof(); ds.Next())
            totals[shop->AsString()] += sum->AsCurrency();
        benchmark::DoNotOptimize(totals.size());
    }
    perRow(state);
}
BENCHMARK(BM_GroupSum_DataSet)->Unit(benchmark::kMillisecond);

void BM_GroupSum_SqliteCoveringIndex(benchmark::State& state)
{
    sqlite3_stmt* st = filledSqlite().prepare(
        "SELECT F_SHOPID, SUM(F_GATHERINGSUM) FROM t GROUP BY F_SHOPID");
    for (auto _ : state) {
        std::map<std::string, qint64> totals;
        // Each result row is a finished group, so its sum is assigned and not added. The text
        // pointer lasts only until the next step, and the std::string key copies it before then.
        while (sqlite3_step(st) == SQLITE_ROW)
            totals[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                sqlite3_column_int64(st, 1);
        sqlite3_reset(st);
        benchmark::DoNotOptimize(totals.size());
    }
    sqlite3_finalize(st);
    perRow(state);
}
BENCHMARK(BM_GroupSum_SqliteCoveringIndex)->Unit(benchmark::kMillisecond);

void BM_GroupSum_PlainLoop(benchmark::State& state)
{
    const auto& rows = plainRows();
    for (auto _ : state) {
        // Each of the four shops has 25,000 rows. Shop 001 sums to 3,100,000, held as
        // 31,000,000,000 ten-thousandths, which needs more than 32 bits.
        QHash<QString, qint64> totals;
        for (const PlainRow& r : rows)
            totals[r.shop] += r.gathering;
        benchmark::DoNotOptimize(totals.size());
    }
    perRow(state);
}
BENCHMARK(BM_GroupSum_PlainLoop)->Unit(benchmark::kMillisecond);

// The wire codec on the 2M-cell packet, each way, in MB/s of the encoded form.
void BM_PacketEncode(benchmark::State& state)
{
    const auto packet = bigDataSet().DataPacketPtr();
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray wire = DataPacketCodec::encode(*packet);
        bytes = wire.size();
        benchmark::DoNotOptimize(wire.data());
    }
    // This sets the bytes_per_second counter that the reporter compares with the goal given in
    // main.
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_PacketEncode)->Unit(benchmark::kMillisecond);

void BM_PacketDecode(benchmark::State& state)
{
    const QByteArray wire = DataPacketCodec::encode(*bigDataSet().DataPacketPtr());
    for (auto _ : state) {
        auto back = DataPacketCodec::decode(wire);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(state.iterations() * wire.size());
}
BENCHMARK(BM_PacketDecode)->Unit(benchmark::kMillisecond);

} // namespace

// The number in a pair is the highest ratio that counts as met: 1.5 allows the dataset filter one
// and a half times the plain loop's time. Names must equal the registered ones, including an
// argument such as /100000, because a name without a result drops its line silently. The last list
// gives minimum throughput in units of 2^20 bytes per second.
int main(int argc, char** argv)
{
    return runWithGoals(
        argc, argv,
        {{"BM_Filter_DataSet", "BM_Filter_PlainLoop", 1.5},
         {"BM_Filter_DataSet", "BM_Filter_Sqlite"},
         {"BM_Locate_Indexed", "BM_Locate_PlainBinarySearch", 2.0},
         {"BM_Locate_Indexed", "BM_Locate_SqliteIndexed"},
         {"BM_Locate_Unindexed", "BM_Locate_PlainLinearScan"},
         {"BM_AppendPost", "BM_AppendPost_Sqlite", 1.0},
         {"BM_AppendPost", "BM_AppendPost_PlainVector"},
         {"BM_UniqueIndexBuild_DataSet", "BM_UniqueIndexBuild_PlainSort", 1.0},
         {"BM_UniqueIndexBuild_DataSet", "BM_UniqueIndexBuild_Sqlite"},
         {"BM_UniqueIndexBuild_DataSetScattered", "BM_UniqueIndexBuild_PlainSortScattered", 1.0},
         {"BM_GroupSum_DataSet", "BM_GroupSum_SqliteCoveringIndex", 1.5},
         {"BM_GroupSum_DataSet", "BM_GroupSum_PlainLoop"},
         {"BM_DataCopy/100000", "BM_DataCopy_PlainDeepCopy"},
         {"BM_CloneCursor/100000", "BM_DataCopy_PlainDeepCopy"},
         {"BM_FirstWriteAfterDataCopy/100000", "BM_DataCopy_PlainDeepCopy"},
         {"BM_AggregatePost/100000", "BM_AggregatePlainRecompute"},
         {"BM_PacketEncodeDecode", "BM_PacketPlainCopyToVariants"}},
        {{"BM_PacketDecode", 400}, {"BM_PacketEncode", 300}});
}
