/*
 * Times the station's start-up download whole and in parts. downloadCalls() flattens the download
 * plan into getter calls, which two benchmarks run straight on the in-memory chain(), all together
 * or one by one. The other two share station(), a loopback server with logged-in modules: one
 * repeats the full download, the other only decodes and binds packets recorded from a single run.
 * The chain, the call list, the station and the recording are function-local statics, each built
 * on first use and then kept for later runs.
 */
#include "BenchServer.h"
#include "catalogue/CatalogueSchema.h"
#include "catalogue/DownloadPlan.h"
#include "core/AppServer.h"
#include "datamodules/SharedDataModules.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "rules/setup/MasterDataRule.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "dataset/DataPacketCodec.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

DemoShopOptions chainOptions()
{
    DemoShopOptions o;
    o.shops = 50;
    o.roomsPerShop = 100;
    o.handTagsPerShop = 100;
    o.workersPerShop = 20;
    o.goods = 2000;
    o.members = 1000;
    return o;
}

// A chain of 50 shops with 100 rooms and 100 hand tags each, 2,000 goods and
// 1,000 workers, built once in memory.
QSqlDatabase chain()
{
    // Only the connection's name is kept, and each call looks the handle up again. A :memory:
    // database lives just as long as its connection, so closing or removing this one would lose
    // the whole chain.
    static const QString name = [] {
        const QString n = u"bench-download"_s;
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, n);
        db.setDatabaseName(u":memory:"_s);
        db.open();
        for (const QString& sql : CatalogueSchema::instance().createStatements(SqlDialect::SQLite))
            QSqlQuery(db).exec(sql);
        DemoShop::create(db, chainOptions(), u"bench"_s);
        return n;
    }();
    return QSqlDatabase::database(name);
}

// A getter with its arguments in the order the catalogue lists them. The benchmarks dereference
// getter without a test, so it must not be null.
struct Call
{
    const MasterDataGetter* getter;
    QList<OleVariant> args;
};

// Replaces each Push by the actions it pushes, at any depth and in the same place, so the plan's
// order is kept. Pushes must not lead back to themselves, or the recursion would not end.
QList<DownloadAction> unfold(const QList<DownloadAction>& actions)
{
    QList<DownloadAction> out;
    for (const DownloadAction& a : actions)
        out << (a.kind == DownloadAction::Kind::Push ? unfold(DownloadPlan::push(a.push))
                                                     : QList<DownloadAction>{a});
    return out;
}

// The server calls of the start-up download for shop 001, in their order.
const QList<Call>& downloadCalls()
{
    static const QList<Call> calls = [] {
        QList<Call> c;
        for (const DownloadStep& step : DownloadPlan::steps()) {
            for (const DownloadAction& a : unfold(step.actions)) {
                QString method;
                QList<OleVariant> args;
                if (a.kind == DownloadAction::Kind::Special && a.special == u"goodsLinks"_s) {
                    method = u"TGoodsRule.GetGoodsDataByShopGoodsMode"_s;
                    args << OleVariant(u"001"_s);
                } else if (a.kind == DownloadAction::Kind::Special
                           && (a.special == u"systemParameters"_s || a.special == u"shopParameters"_s)) {
                    const CatalogueSource& s = Catalogue::instance().find(a.module, a.dataSet)->source;
                    // Dropping the last six characters of proxyClass leaves the class part of a
                    // "Class.Method" name, the form findMasterDataGetter is given for the goods
                    // links above.
                    method = s.proxyClass.chopped(6) + u'.' + s.method;
                    // The two parameter sets differ in their argument: true for the system's, the
                    // shop ID for the shop's.
                    args << (a.special == u"systemParameters"_s ? OleVariant(true) : OleVariant(u"001"_s));
                } else if (a.kind == DownloadAction::Kind::Load && a.onlyWhen.isEmpty()) {
                    const CatalogueDataSet* ds = Catalogue::instance().find(a.module, a.dataSet);
                    // A data set with packetFields adds no call; the continue moves on to the next
                    // action. Load actions that carry an onlyWhen condition never get into this
                    // branch.
                    if (ds->packetFields)
                        continue;
                    method = ds->source.proxyClass.chopped(6) + u'.' + ds->source.method;
                    for (const CatalogueArgument& arg : ds->source.arguments) {
                        // Fixed arguments come from the catalogue, while the shop ones are filled
                        // in here. The shop list is one string of quoted IDs and names two shops,
                        // unlike the station's gShopList, which holds all fifty.
                        switch (arg.kind) {
                        case CatalogueArgument::Kind::Bool: args << OleVariant(arg.boolValue); break;
                        case CatalogueArgument::Kind::Int: args << OleVariant(arg.intValue); break;
                        case CatalogueArgument::Kind::String: args << OleVariant(arg.stringValue); break;
                        case CatalogueArgument::Kind::ShopId: args << OleVariant(u"001"_s); break;
                        case CatalogueArgument::Kind::ShopList:
                            args << OleVariant(u"'001','002'"_s);
                            break;
                        }
                    }
                } else {
                    // Any other action, such as a further Special, makes no call in this list.
                    continue;
                }
                c << Call{findMasterDataGetter(method), args};
            }
        }
        return c;
    }();
    return calls;
}

// The server's share of the download: every getter's packet read from the store.
void BM_DownloadServerQueries(benchmark::State& state)
{
    const QSqlDatabase db = chain();
    qint64 rows = 0;
    for (auto _ : state) {
        // Starts again each round, so the counter shows the rows of one pass and not the sum over
        // all iterations.
        rows = 0;
        for (const Call& c : downloadCalls()) {
            rows += masterDataPacket(db, *c.getter, c.args).packet()->recordCount();
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["calls"] = double(downloadCalls().size());
}
BENCHMARK(BM_DownloadServerQueries)->Unit(benchmark::kMillisecond);

// One getter of the download, to find the costly ones.
void BM_DownloadOneCall(benchmark::State& state)
{
    const QSqlDatabase db = chain();
    // The benchmark's argument is an index into downloadCalls(), so a number stands for another
    // getter once the plan's order changes. The label below tells which one ran.
    const Call& c = downloadCalls()[state.range(0)];
    state.SetLabel(c.getter->method->fullName().toStdString());
    for (auto _ : state)
        benchmark::DoNotOptimize(masterDataPacket(db, *c.getter, c.args).packet()->recordCount());
}
// Both ends count, giving 93 runs, 0 to 92. The range is fixed at registration and does not follow
// the plan, so downloadCalls() must hold at least 93 entries.
BENCHMARK(BM_DownloadOneCall)->DenseRange(0, 92)->Unit(benchmark::kMicrosecond);

// The same chain behind the real application server on loopback, and the
// station's modules and pool logged in to it.
struct Station : BenchServer
{
    // Destroyed before the BenchServer base, so the modules go while their server is still there.
    std::unique_ptr<TSharedDataModules> modules;

    Station() : BenchServer(chainOptions(), 4, 200)
    {
        modules = std::make_unique<TSharedDataModules>(dir.path());
        gShopID = u"001"_s;
        QStringList shops;
        // Quotes each ID and joins them with commas: A, B and C would become 'A','B','C'.
        for (int i = 0; i < chainOptions().shops; ++i)
            shops << u'\'' + DemoShop::shopId(i) + u'\'';
        gShopList = shops.join(u',');
    }
};

Station& station()
{
    static Station s;
    return s;
}

// The whole start-up download over loopback: server queries, packets on the
// wire, decoding and binding into the shared datasets.
void BM_DownloadLoopback(benchmark::State& state)
{
    Station& st = station();
    for (auto _ : state)
        GetLocalData({}, st.dir.path());
    // Read after the loop, so these are the row counts the last download left in the shared
    // datasets.
    state.counters["rooms"] = double(st.modules->Cds().cdsRoom->RecordCount());
    state.counters["tags"] = double(st.modules->Cds().cdsHandBrand->RecordCount());
}
// Measures for at least two seconds instead of the library's default half second.
BENCHMARK(BM_DownloadLoopback)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Keeps every packet the download assigns, in its binary wire form.
class RecordingHost : public TStationDownloadHost
{
public:
    using TStationDownloadHost::TStationDownloadHost;
    struct Assigned
    {
        DownloadAction action;
        QByteArray bytes;
    };
    QList<Assigned> assigned;

    // The base class still does its own work, so a recorded download fills the datasets like a
    // normal one. The action is kept beside the bytes because it names the dataset they are bound
    // to later.
    void replace(const DownloadAction& action, const OleVariant& packet) override
    {
        TStationDownloadHost::replace(action, packet);
        assigned << Assigned{action, DataPacketCodec::encode(*packet.packet())};
    }
};

// The station's share: decoding the download's packets from their wire form
// and binding them to the persistent fields of the shared datasets.
void BM_DownloadDecodeAndBind(benchmark::State& state)
{
    Station& st = station();
    // One full download is recorded here, outside the timed loop, and replayed from memory by
    // every later run. The list is returned by value, since the host ends with the lambda.
    static const QList<RecordingHost::Assigned> assigned = [&] {
        RecordingHost host({}, st.dir.path());
        TDownloadRunner::run(host);
        return host.assigned;
    }();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const RecordingHost::Assigned& a : assigned) {
            TClientDataSet& ds = st.modules->DataSet(a.action.module, a.action.dataSet);
            // Decoding belongs to the measured work, so the bytes are decoded afresh each round
            // and not kept as a ready packet.
            ds.SetData(OleVariant(DataPacketCodec::decode(a.bytes)));
            ds.Open();
            bytes += a.bytes.size();
        }
    }
    state.counters["packets"] = double(assigned.size());
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_DownloadDecodeAndBind)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt needs the application object to load its SQL driver plugins, so it is made before any
    // benchmark runs. The databases are opened only from within the benchmarks.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
