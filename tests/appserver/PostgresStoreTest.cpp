/*
 * Exercises the store on PostgreSQL from the bottom up: schema creation, id counters, saving
 * deltas, and finally the whole server with two logged-in sessions. SetUp takes a new database for
 * each test, so the expected row counts hold whatever order the tests run in. The save tests share
 * one idea: a delta carries the values a row was read with, and a save whose old values no longer
 * match the stored row is refused.
 */
#include "CounterRace.h"
#include "PgTestServer.h"

#include "../server/TestServer.h"
#include "proxies/BaseInfoRuleClient.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/Store.h"

#include "DefineUnt.h"
#include "catalogue/CatalogueSchema.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

// The store on a private PostgreSQL server, chosen by setting as a station
// installation would; the same paths the SQLite tests walk, where the two
// databases differ (names, types, locks, aborted transactions).
class PostgresStoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a PostgreSQL server the test is skipped here, before settings is filled; the
        // bodies rely on both being set.
        pg = PgTestServer::get();
        if (!pg)
            GTEST_SKIP() << "PostgreSQL: " << PgTestServer::unavailableReason().toStdString();
        settings = pg->newDatabase();
    }

    // Gives -1 when the query yields no row, so a missing result cannot be mistaken for a real
    // count of 0.
    static int count(Store& store, const QString& sql)
    {
        QSqlQuery q = store.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    PgTestServer* pg = nullptr;
    StoreSettings settings;
};

TEST_F(PostgresStoreTest, SchemaIsCreatedOnceAndKeepsItsRows)
{
    // Replaces the database SetUp took. The inner block ends the first store before a second one
    // opens the same settings, so the rows found later come from the database and not from a live
    // object.
    settings = pg->newDatabase(false);
    {
        Store store(settings);
        store.open();
        EXPECT_EQ(store.schemaVersion(), StoreSchema::migrations().last().version);
        const CatalogueSchema& schema = CatalogueSchema::instance();
        // The catalogue's tables and the store's own (counters, versions, logs
        // and the like): the same set the SQLite file gets from the same steps, but for
        // the running sums of turns SQLite alone keeps.
        QTemporaryDir dir;
        StoreSettings file;
        file.file = dir.filePath(u"same.db"_s);
        Store sqlite(file);
        sqlite.open();
        // SQLite lists its internal tables in sqlite_master as well; the name filter leaves them
        // out so that the two counts compare like with like.
        const int sqliteTables = count(sqlite, u"SELECT COUNT(*) FROM sqlite_master WHERE "
                                               u"type = 'table' AND name NOT LIKE 'sqlite_%' AND "
                                               u"name <> 'KIV_QUEUETURNS'"_s);
        // The store adds tables of its own to the catalogue's, so the count must be strictly
        // greater. This also keeps the comparison below from passing on two empty databases.
        EXPECT_GT(sqliteTables, schema.tables().size());
        EXPECT_EQ(count(store, u"SELECT COUNT(*) FROM information_schema.tables WHERE "
                               u"table_schema = 'public' AND table_type = 'BASE TABLE'"_s),
                  sqliteTables);
        EXPECT_EQ(count(store, u"SELECT COUNT(*) FROM information_schema.views WHERE "
                               u"table_schema = 'public'"_s),
                  schema.views().size());
        store.exec(u"INSERT INTO T_DEPOT (F_ID, F_NAME) VALUES (?, ?)"_s, {u"01"_s, u"总仓"_s});
    }
    Store again(settings);
    again.open();
    // Opening a second time must not run or record a migration again: there is still one version
    // row for each migration.
    EXPECT_EQ(count(again, u"SELECT COUNT(*) FROM KIV_SCHEMA_VERSION"_s),
              StoreSchema::migrations().size());
    QSqlQuery rows = again.exec(u"SELECT F_NAME FROM T_DEPOT"_s);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.value(0).toString(), u"总仓"_s);
}

TEST_F(PostgresStoreTest, CountersNeverRepeatAcrossConnectionsAndServers)
{
    Store a(settings);
    a.open();
    Store b(settings);
    b.open();
    const QSet<qint64> seen = reserveFromTwoStores(a, b, 20);
    // A number handed out twice would collapse in the set and leave fewer than 240 entries.
    // Finding 240 itself among them shows that the numbering reached that value.
    EXPECT_EQ(seen.size(), 240);
    EXPECT_TRUE(seen.contains(240));
    // The quote and the statement text inside the argument must be handled as plain data: the call
    // succeeds and this value gets a count of its own, starting at 1.
    EXPECT_EQ(IdCounter::reserve(a, u"T_CONSUME"_s, u"x');DROP TABLE t--"_s, 1), 1);
    EXPECT_EQ(count(a, u"SELECT COUNT(*) FROM T_DEPOT"_s), 0);
}

TEST_F(PostgresStoreTest, MoneyAndTimesRoundTripAndMatchTheirOriginals)
{
    Store store(settings);
    store.open();
    // The 123 milliseconds matter: if the database or the conversion dropped them, the edit
    // further down could not match the row by its original time.
    const TDateTime paid =
        TDateTime::fromDateTime(QDateTime(QDate(2026, 3, 5), QTime(14, 7, 9, 123)));
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftString, 30);
    ds.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    ds.AddFieldDef(u"F_MONEY"_s, ftCurrency);
    ds.AddFieldDef(u"F_ShopID"_s, ftString, 20); // a mixed-case column of another table's layout
    ds.CreateDataSet();
    ds.AppendRecord({OleVariant(u"M1"_s), OleVariant(paid),
                     OleVariant(Currency::fromRaw(123456789)), OleVariant(u"0003"_s)});
    SaveResult r = DeltaSave::saveDelta(store, u"T_MICROPAY"_s, ds.Delta());
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();
    // Accepts the insert as the new baseline. Without this the change log would still hold the
    // insert of M1, and the next delta would not be a plain edit of a stored row.
    ds.MergeChangeLog();

    // The edit finds the row by the values it was read with.
    ds.First();
    ds.Edit();
    ds.FieldByName(u"F_MONEY")->SetAsCurrency(Currency::fromRaw(5));
    ds.Post();
    r = DeltaSave::saveDelta(store, u"T_MICROPAY"_s, ds.Delta());
    ASSERT_EQ(r.errorCount, 0) << r.message.toStdString();

    QSqlQuery q =
        store.exec(u"SELECT F_DATETIME, F_MONEY FROM T_MICROPAY WHERE F_ID = ?"_s, {u"M1"_s});
    ASSERT_TRUE(q.next());
    // The raw column value depends on the driver, so it is converted by storeRead with the
    // catalogue type before it is compared.
    EXPECT_EQ(storeRead(store.driver(), q.value(0), CatalogueFieldType::DateTime)
                  .toDateTime()
                  .toDateTime(),
              paid.toDateTime());
    EXPECT_EQ(
        storeRead(store.driver(), q.value(1), CatalogueFieldType::Currency).toCurrency().raw(), 5);

    // Editing again from the first reading is a conflict, and nothing changes.
    r = DeltaSave::saveDelta(store, u"T_MICROPAY"_s, ds.Delta());
    // The log was not merged after the second save, so this delta still names 123456789 as the old
    // raw amount while the row now holds 5. No row matches, and that counts as one error.
    EXPECT_EQ(r.errorCount, 1);
    EXPECT_TRUE(r.message.contains(u"记录已被其他用户修改或删除"_s)) << r.message.toStdString();
    EXPECT_EQ(count(store, u"SELECT COUNT(*) FROM T_MICROPAY"_s), 1);
}

TEST_F(PostgresStoreTest, TheServerSavesThroughTheProxiesAndRefusesTheStaleSession)
{
    TestServer server(settings);
    // Gives each caller its own connection and login, so the two clients below act as separate
    // sessions.
    auto session = [&] {
        auto c =
            std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(server.clientSettings()));
        c->open();
        server.logIn(*c);
        return c;
    };
    auto connA = session();
    auto connB = session();
    TBaseInfoRuleClient a(connA.get());
    TBaseInfoRuleClient b(connB.get());

    TClientDataSet first;
    first.SetData(a.GetAll(T_DEPOT, true, true));
    // The database already holds depots, so later counts are taken relative to this number.
    const int demoRows = first.RecordCount();
    first.Append();
    first.FieldByName(u"F_ID")->SetAsString(u"X01"_s);
    first.FieldByName(u"F_NAME")->SetAsString(u"新仓"_s);
    first.Post();
    // Starts at a value that is not 0, so the check after Save passes only if the call really
    // wrote its result.
    int errors = -5;
    QString message;
    a.Save(T_DEPOT, first.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    TClientDataSet mine;
    TClientDataSet theirs;
    // Both sessions read before either one saves. That order makes the second save stale: a stores
    // 甲改 first, while b's delta still expects the old name 新仓.
    mine.SetData(a.GetAll(T_DEPOT, true, true));
    theirs.SetData(b.GetAll(T_DEPOT, true, true));
    ASSERT_EQ(mine.RecordCount(), demoRows + 1);
    for (TClientDataSet* ds : {&mine, &theirs}) {
        ASSERT_TRUE(ds->Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
        ds->Edit();
        ds->FieldByName(u"F_NAME")->SetAsString(ds == &mine ? u"甲改"_s : u"乙改"_s);
        ds->Post();
    }
    a.Save(T_DEPOT, mine.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    b.Save(T_DEPOT, theirs.Delta(), errors, message);
    EXPECT_NE(errors, 0);
    EXPECT_TRUE(message.contains(u"记录已被其他用户修改或删除"_s)) << message.toStdString();

    // A change set whose second table clashes leaves nothing of the first.
    auto depots = [](const QStringList& ids) {
        // Builds a delta made only of inserts and encodes it to a packet, the form in which a
        // change set carries it in F_Delta.
        TClientDataSet ds;
        ds.AddFieldDef(u"F_ID"_s, ftString, 10);
        ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
        ds.CreateDataSet();
        for (const QString& id : ids)
            ds.AppendRecord({OleVariant(id), OleVariant(u"仓库"_s + id)});
        return OleVariant(DataPacketCodec::encode(*ds.Delta().packet()));
    };
    TClientDataSet set;
    set.AddFieldDef(u"F_Table"_s, ftString, 50);
    set.AddFieldDef(u"F_Delta"_s, ftBlob);
    set.CreateDataSet();
    // X10 and X11 are new and would succeed alone; X01 in the second row already exists. One error
    // must undo all three, so the count stays at demoRows + 1.
    set.AppendRecord({OleVariant(u"T_DEPOT"_s), depots({u"X10"_s, u"X11"_s})});
    set.AppendRecord({OleVariant(u"T_DEPOT"_s), depots({u"X01"_s})});
    Store& store = server.server().store();
    EXPECT_EQ(DeltaSave::saveChangeSet(store, set.Data()).errorCount, 1);
    EXPECT_EQ(count(store, u"SELECT COUNT(*) FROM T_DEPOT"_s), demoRows + 1);

    TClientDataSet now;
    // Read through b, the session that was refused: it must see a's name and not its own.
    now.SetData(b.GetAll(T_DEPOT, true, true));
    ASSERT_TRUE(now.Locate(u"F_ID"_s, OleVariant(u"X01"_s)));
    EXPECT_EQ(now.FieldByName(u"F_NAME")->AsString(), u"甲改"_s);
}
