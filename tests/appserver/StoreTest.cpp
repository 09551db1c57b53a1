#include "store/Store.h"
#include "core/AppServer.h"
#include "store/IdCounter.h"
#include "store/RowReader.h"
#include "store/StoreDriver.h"

#include "CounterRace.h"

#include "DateTime.h"
#include "Exception.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

StoreSettings sqliteAt(const QTemporaryDir& dir)
{
    StoreSettings s;
    s.file = dir.filePath(u"sub/kiv.db"_s);
    return s;
}

QStringList columnsOf(Store& store, const QString& table)
{
    QStringList names;
    const QSqlRecord r = store.database().record(table);
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i);
    return names;
}

} // namespace

// A moment stored as text reads as QtSql's own reading of it made it, read from the text without
// the local time zone: whole seconds, milliseconds, and texts of other shapes or out of range
// left to QtSql.
TEST(Store, AMomentStoredAsTextReadsAsQtSqlReadIt)
{
    const auto sqlite = StoreDriver::create(StoreSettings::Driver::Sqlite);
    for (const QString& text :
         {u"2026-12-01T08:30:15"_s, u"2026-12-01T08:30:15.250"_s, u"1899-12-30T00:00:00"_s,
          u"1850-06-01T23:59:59.999"_s, u"2026-12-01 08:30:15"_s, u"2026-02-30T08:00:00"_s,
          u"2026-12-01T24:00:00"_s, u"2026-12-01"_s, u"x026-12-01T08:30:15"_s}) {
        const OleVariant read = storeRead(*sqlite, QVariant(text), CatalogueFieldType::DateTime);
        const QDateTime qt = QVariant(text).toDateTime();
        if (!qt.isValid()) {
            EXPECT_TRUE(read.isNull() || read.toDateTime().isZero()) << text.toStdString();
            continue;
        }
        EXPECT_EQ(read.toDateTime(), TDateTime::fromDateTime(qt)) << text.toStdString();
    }
}

TEST(Store, FirstOpenCreatesTheFileAndRecordsEveryStep)
{
    QTemporaryDir dir;
    Store store(sqliteAt(dir));
    store.open();
    EXPECT_TRUE(QFile::exists(dir.filePath(u"sub/kiv.db"_s)));
    EXPECT_EQ(store.schemaVersion(), StoreSchema::migrations().last().version);
    const QStringList depot = columnsOf(store, u"T_DEPOT"_s);
    EXPECT_TRUE(depot.contains(u"F_ID"_s) && depot.contains(u"F_NAME"_s));
    EXPECT_FALSE(columnsOf(store, u"KIV_IDCOUNTER"_s).isEmpty());
    EXPECT_FALSE(columnsOf(store, u"KIV_BASETABLELIST"_s).isEmpty());
    QSqlQuery mode = store.exec(u"PRAGMA journal_mode"_s);
    ASSERT_TRUE(mode.next());
    EXPECT_EQ(mode.value(0).toString(), u"wal"_s);
}

TEST(Store, ReopeningKeepsRowsAndAppliesNoStepTwice)
{
    QTemporaryDir dir;
    {
        Store store(sqliteAt(dir));
        store.open();
        store.exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES (?, ?)"_s, {u"01"_s, u"总仓"_s});
    }
    Store again(sqliteAt(dir));
    again.open();
    QSqlQuery rows = again.exec(u"SELECT F_NAME FROM T_DEPOT"_s);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), u"总仓"_s);
    QSqlQuery steps = again.exec(u"SELECT COUNT(*) FROM KIV_SCHEMA_VERSION"_s);
    ASSERT_TRUE(steps.next());
    EXPECT_EQ(steps.value(0).toInt(), StoreSchema::migrations().size());
}

TEST(Store, ATransactionLeftByAnExceptionRollsBack)
{
    QTemporaryDir dir;
    Store store(sqliteAt(dir));
    store.open();
    try {
        StoreTransaction t(store);
        store.exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES (?, ?)"_s, {u"01"_s, u"a"_s});
        store.exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES (?, ?)"_s, {u"01"_s, u"b"_s});
        t.commit();
        ADD_FAILURE() << "duplicate key accepted";
    } catch (const EDatabaseError&) {
    }
    QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM T_DEPOT"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// How many of this process's open files are the file (or its WAL and index).
int openHandlesOf(const QString& file)
{
    int n = 0;
    const std::string target = QFileInfo(file).canonicalFilePath().toStdString();
    std::error_code error;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        if (std::filesystem::read_symlink(fd.path(), error).string().starts_with(target))
            ++n;
    }
    return n;
}

TEST(Store, KeptStatementsRunAgainRightAndLeaveWithTheirConnection)
{
    QTemporaryDir dir;
    const StoreSettings settings = sqliteAt(dir);
    const auto names = [](Store& store, const QString& sql, const QVariantList& binds) {
        QStringList out;
        RowReader r(store.database(), sql, binds, {});
        while (r.next())
            out << r.text(0);
        return out;
    };
    {
        Store store(settings);
        store.open();
        for (const QString& id : {u"01"_s, u"02"_s, u"03"_s})
            EXPECT_EQ(store.write(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES (?, ?)"_s,
                                  QVariantList{id, QString(u"仓"_s + id)}),
                      1);
        const QString byId = u"SELECT F_NAME FROM T_DEPOT WHERE F_ID >= ? ORDER BY F_ID"_s;
        // A reader left in the middle, then the same text with other values, and two of
        // the same text at once.
        {
            RowReader half(store.database(), byId, {u"01"_s}, {});
            ASSERT_TRUE(half.next());
        }
        EXPECT_EQ(names(store, byId, {u"02"_s}), (QStringList{u"仓02"_s, u"仓03"_s}));
        {
            RowReader outer(store.database(), byId, {u"01"_s}, {});
            QStringList seen;
            while (outer.next())
                seen << outer.text(0) + u':' + names(store, byId, {u"03"_s}).join(u',');
            EXPECT_EQ(seen, (QStringList{u"仓01:仓03"_s, u"仓02:仓03"_s, u"仓03:仓03"_s}));
        }
        // The table changed under a kept statement; then many texts, more than are kept.
        store.exec(u"DROP TABLE T_DEPOT"_s);
        store.exec(u"CREATE TABLE T_DEPOT (F_ID VARCHAR(10), F_NAME VARCHAR(50), F_X INT)"_s);
        store.write(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES ('04', 'new')"_s);
        EXPECT_EQ(names(store, byId, {u"00"_s}), QStringList{u"new"_s});
        for (int i = 0; i < 300; ++i)
            EXPECT_EQ(names(store, u"SELECT F_NAME FROM T_DEPOT WHERE %1 = %1"_s.arg(i), {}),
                      QStringList{u"new"_s});
        // A failed change is told, and its statement runs again.
        const QString into = u"INSERT INTO KIV_IDCOUNTER (F_NAME, F_SHOPID, F_VALUE) VALUES "
                             u"(?, '', 0)"_s;
        EXPECT_EQ(store.write(into, {u"once"_s}), 1);
        EXPECT_THROW(store.write(into, {u"once"_s}), EDatabaseError);
        EXPECT_EQ(store.write(into, {u"twice"_s}), 1);
        EXPECT_THROW(store.write(u"DELETE FROM T_DEPOT; DROP TABLE T_DEPOT"_s), EDatabaseError);
        EXPECT_EQ(names(store, u"SELECT F_NAME FROM T_DEPOT; "_s, {}), QStringList{u"new"_s});
        EXPECT_GT(openHandlesOf(settings.file), 0);
    }
    // The connection closed although its statements were kept (SQLite closes none that
    // has statements left), also for a connection of a thread that ended.
    EXPECT_EQ(openHandlesOf(settings.file), 0);
    Store store(settings);
    std::thread([&] {
        EXPECT_EQ(names(store, u"SELECT F_NAME FROM T_DEPOT"_s, {}), QStringList{u"new"_s});
    }).join();
    EXPECT_EQ(openHandlesOf(settings.file), 0);
}

TEST(Store, ClientTextNeverBecomesSql)
{
    QTemporaryDir dir;
    Store store(sqliteAt(dir));
    store.open();
    const QString hostile = u"x'); DROP TABLE T_DEPOT; --"_s;
    EXPECT_EQ(IdCounter::reserve(store, u"T_RECEIVE"_s, hostile, 1), 1);
    EXPECT_EQ(IdCounter::reserve(store, u"T_RECEIVE"_s, hostile, 1), 2);
    EXPECT_FALSE(columnsOf(store, u"T_DEPOT"_s).isEmpty());
    EXPECT_EQ(StoreSchema::table(u"T_DEPOT; DROP"_s), nullptr);
    EXPECT_NE(StoreSchema::table(u"t_depot"_s), nullptr);
}

TEST(Store, CountersNeverRepeatAcrossConnectionsAndServers)
{
    QTemporaryDir dir;
    // Two stores on one file stand for two server processes.
    Store a(sqliteAt(dir));
    a.open();
    Store b(sqliteAt(dir));
    b.open();
    const QSet<qint64> seen = reserveFromTwoStores(a, b, 30);
    EXPECT_EQ(seen.size(), 360);
    EXPECT_TRUE(seen.contains(360));
    EXPECT_THROW(IdCounter::reserve(a, u"T_CONSUME"_s, u"0003"_s, 0), EConvertError);
}

TEST(AppServerSettings, FilesEnvironmentAndArgumentsInThatOrder)
{
    QTemporaryDir dir;
    auto write = [&](const QString& name, const QByteArray& text) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    AppServerSettings s = AppServerSettings::read(dir.path(), {u"appserver"_s});
    EXPECT_EQ(s.port, 211);
    EXPECT_EQ(s.store.file, dir.filePath(u"kiv.db"_s));

    write(u"dsDataBase.Connection"_s, "DriverName=DataSnap\r\nPort=8211\r\n");
    EXPECT_EQ(AppServerSettings::read(dir.path(), {u"appserver"_s}).port, 8211);

    write(u"AppServer.ini"_s, "[DataSnap]\nUserName=ds\nPassword=pw\n[Store]\nFile=data/x.db\n");
    s = AppServerSettings::read(dir.path(), {u"appserver"_s, u"--port"_s, u"9000"_s});
    EXPECT_EQ(s.port, 9000);
    EXPECT_EQ(s.user, u"ds"_s);
    EXPECT_EQ(s.password, u"pw"_s);
    EXPECT_EQ(s.store.file, dir.filePath(u"data/x.db"_s));

    EXPECT_THROW(AppServerSettings::read(dir.path(), {u"appserver"_s, u"--port"_s, u"70000"_s}),
                 EConvertError);
    EXPECT_THROW(AppServerSettings::read(dir.path(), {u"appserver"_s, u"--what"_s}), EConvertError);
}

TEST(AppServer, FrameAndConnectionLimitsComeFromTheDataSnapSection)
{
    QTemporaryDir dir;
    auto write = [&](const QByteArray& text) {
        QFile f(dir.filePath(u"AppServer.ini"_s));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    };
    write("[DataSnap]\nUserName=ds\n");
    AppServerSettings s = AppServerSettings::read(dir.path(), {u"appserver"_s});
    EXPECT_EQ(s.maxFrameBytes, 64u * 1024u * 1024u);
    EXPECT_EQ(s.maxConnections, 500);
    EXPECT_EQ(s.idleTimeoutSeconds, 1800);

    write("[DataSnap]\nMaxFrameBytes=1048576\nMaxConnections=20\nIdleTimeoutSeconds=60\n");
    s = AppServerSettings::read(dir.path(), {u"appserver"_s});
    EXPECT_EQ(s.maxFrameBytes, 1048576u);
    EXPECT_EQ(s.maxConnections, 20);
    EXPECT_EQ(s.idleTimeoutSeconds, 60);

    // Below the login limit, beyond the protocol's, or no number: refused, not guessed.
    for (const QByteArray& bad : {QByteArray("MaxFrameBytes=1000"), QByteArray("MaxFrameBytes=4294967296"),
                                  QByteArray("MaxFrameBytes=64M"), QByteArray("MaxConnections=0"),
                                  QByteArray("IdleTimeoutSeconds=0")}) {
        write("[DataSnap]\n" + bad + "\n");
        EXPECT_THROW(AppServerSettings::read(dir.path(), {u"appserver"_s}), EConvertError)
            << bad.constData();
    }
}

TEST(AppServer, RefusesToStartWithoutCredentials)
{
    QTemporaryDir dir;
    AppServerSettings s;
    s.port = 0;
    s.store.file = dir.filePath(u"kiv.db"_s);
    AppServer server(s);
    EXPECT_THROW(server.start(), EConvertError);
}

TEST(AppServer, EveryServerMethodHasOneRealHandler)
{
    // Two rule files claiming one method make the table refuse to build.
    QTemporaryDir dir;
    AppServerSettings s;
    s.user = u"u"_s;
    s.password = u"p"_s;
    s.store.file = dir.filePath(u"kiv.db"_s);
    Store store(s.store);
    std::shared_ptr<RpcDispatcher> d;
    ASSERT_NO_THROW(d = AppServer::makeDispatcher(s, store));
    for (const QString& m : {u"DSAdmin.GetPlatformName"_s, u"TAutoIDRule.GetNewStringIDByShop"_s,
                             u"TBaseInfoRule.GetAll"_s, u"TBaseInfoRule.Save"_s}) {
        EXPECT_TRUE(d->has(m)) << m.toStdString();
        EXPECT_FALSE(d->isNotSupported(m)) << m.toStdString();
    }
    EXPECT_TRUE(d->isNotSupported(u"TConnectAliveRule.CheckSum"_s));
}

namespace {

// Waits until the condition holds, a few seconds at most.
bool storeTestEventually(const std::function<bool()>& done)
{
    for (int i = 0; i < 5000 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

} // namespace

// A writer that waits is served before every writer that came after it, whether it writes in a
// transaction, with one statement outside any, or through a second store of the same file;
// none of them sees SQLite's "database is locked", and readers do not wait at all.
TEST(Store, WritersOfOneFileTakeTheirTurnsInTheOrderTheyCame)
{
    QTemporaryDir dir;
    Store a(sqliteAt(dir));
    a.open();
    Store b(sqliteAt(dir));
    std::mutex mutex;
    QStringList errors;
    enum class Kind { Transaction, Statement, OtherStore };
    const QList<std::pair<QString, Kind>> writers = {
        {u"t1"_s, Kind::Transaction}, {u"s2"_s, Kind::Statement}, {u"o3"_s, Kind::OtherStore},
        {u"t4"_s, Kind::Transaction}, {u"s5"_s, Kind::Statement}, {u"o6"_s, Kind::OtherStore},
    };
    std::vector<std::thread> threads;
    {
        StoreTransaction first(a);
        a.write(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES ('00', 'first')"_s);
        for (int i = 0; i < int(writers.size()); ++i) {
            const auto [who, kind] = writers[i];
            threads.emplace_back([&, who, kind] {
                try {
                    Store& s = kind == Kind::OtherStore ? b : a;
                    const QString insert =
                        u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES (?, ?)"_s;
                    if (kind == Kind::Statement) {
                        s.write(insert, {who, who});
                        return;
                    }
                    StoreTransaction t(s);
                    s.write(insert, {who, who});
                    t.commit();
                } catch (const std::exception& e) {
                    std::lock_guard lock(mutex);
                    errors << who + u": "_s + exceptionMessage(e);
                }
            });
            ASSERT_TRUE(storeTestEventually([&] { return a.waitingWriters() == i + 1; }));
        }
        // A read on another thread meanwhile is answered from the last commit.
        std::thread([&] {
            QSqlQuery q = b.exec(u"SELECT COUNT(*) FROM T_DEPOT"_s);
            EXPECT_TRUE(q.next());
            EXPECT_EQ(q.value(0).toInt(), 0);
        }).join();
        first.commit();
    }
    for (auto& t : threads)
        t.join();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u"; "_s).toStdString();
    // The order of the rows is the order the writes were served in: a note taken by a thread
    // after its write returns could come after the next writer's.
    QStringList served;
    QSqlQuery rows = a.exec(u"SELECT F_ID FROM T_DEPOT WHERE F_ID <> '00' ORDER BY rowid"_s);
    while (rows.next())
        served << rows.value(0).toString();
    EXPECT_EQ(served, (QStringList{u"t1"_s, u"s2"_s, u"o3"_s, u"t4"_s, u"s5"_s, u"o6"_s}));
    EXPECT_EQ(a.waitingWriters(), 0);
}

// The connections of a store share one page-cache budget: each gets its share of it, never
// more than the most one may keep nor less than SQLite's own 2 MB, and the share follows the
// number of connections open.
TEST(Store, ConnectionsShareOnePageCacheBudget)
{
    QTemporaryDir dir;
    StoreSettings settings = sqliteAt(dir);
    settings.cacheBudgetMiB = 64;
    settings.cacheMaxMiB = 32;
    Store store(settings);
    store.open();
    const auto cacheKiB = [&store] {
        QSqlQuery q = store.exec(u"PRAGMA cache_size"_s);
        return q.next() ? -q.value(0).toInt() : 0;
    };
    EXPECT_EQ(store.connectionCount(), 1);
    EXPECT_EQ(cacheKiB(), 32 * 1024);
    std::mutex mutex;
    std::condition_variable done;
    bool release = false;
    std::vector<std::thread> sessions;
    for (int i = 0; i < 7; ++i)
        sessions.emplace_back([&] {
            store.database();
            std::unique_lock lock(mutex);
            done.wait(lock, [&] { return release; });
        });
    ASSERT_TRUE(storeTestEventually([&] { return store.connectionCount() == 8; }));
    EXPECT_EQ(cacheKiB(), 8 * 1024);
    {
        std::lock_guard lock(mutex);
        release = true;
    }
    done.notify_all();
    for (auto& t : sessions)
        t.join();
    EXPECT_EQ(store.connectionCount(), 1);
    EXPECT_EQ(cacheKiB(), 32 * 1024);
}

// The writers no longer copy the WAL back into the file at their commits: a thread of the
// store's own does, once the WAL has grown, so the file takes the rows and the WAL does not
// grow without end.
TEST(Store, TheWalIsCopiedBackIntoTheFileOnceItHasGrown)
{
    QTemporaryDir dir;
    const StoreSettings settings = sqliteAt(dir);
    Store store(settings);
    store.open();
    const qint64 before = QFileInfo(settings.file).size();
    const QString text(400, u'x');
    // About 1,500 pages of rows, past the 1,000 of the WAL at which it is copied back.
    for (int t = 0; t < 60; ++t) {
        StoreTransaction tx(store);
        for (int r = 0; r < 100; ++r)
            store.write(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES (?, ?)"_s,
                        {QString::number(t * 100 + r), text});
        tx.commit();
    }
    EXPECT_TRUE(storeTestEventually(
        [&] { return QFileInfo(settings.file).size() > before + 1024 * 1024; }))
        << QFileInfo(settings.file).size();
}
