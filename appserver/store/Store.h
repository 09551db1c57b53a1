#pragma once

#include "StoreDriver.h"
#include "StoreSchema.h"

#include "OleVariant.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

#include <atomic>
#include <memory>

struct StoreShared;

// What the calling thread's statements have changed so far: the rows, and the table the
// last change the store ran named. Two readings around a call tell whether it changed
// anything (the access gate's check of the methods declared to change nothing).
struct StoreChanges
{
    qint64 rows = 0;
    QString table;
};

// The server's database. Each thread gets a connection of its own on first
// use (Qt SQL connections belong to the thread that opened them), so the
// session threads work side by side; SQLite runs in WAL mode for that. On
// SQLite the connections share one page-cache budget (StoreSettings), and the
// writers of one database file in this process take their turns in the order
// they came (StoreTransaction).
class Store
{
public:
    explicit Store(StoreSettings settings);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens the database (creating the SQLite file) and applies the schema
    // steps not yet recorded.
    void open();

    const StoreSettings& settings() const { return m_settings; }
    const StoreDriver& driver() const { return *m_driver; }

    // The calling thread's connection.
    QSqlDatabase database();
    // Whether the table has the column, whichever case the server folded
    // the table's name to.
    bool hasColumn(const QString& table, const QString& column);

    // Runs a statement with bound values; EDatabaseError on failure.
    QSqlQuery exec(const QString& sql, const QVariantList& values = {});
    // The same for a statement whose rows nobody reads (a change, a transaction's begin or
    // end), through the connection's kept statements on SQLite; answers the rows it changed.
    int write(const QString& sql, const QVariantList& values = {});
    // A statement prepared on the calling thread's connection, to be run many
    // times with run(); EDatabaseError when it does not prepare.
    QSqlQuery prepare(const QString& sql);
    // Runs a prepared statement with the values bound to it.
    void run(QSqlQuery& query);

    int schemaVersion();

    // The rows changed on the calling thread's connection: on SQLite every row it changed,
    // whatever ran the statement (sqlite3_total_changes64); on PostgreSQL the rows the
    // store's own statements reported (their command tags).
    StoreChanges changesOnThisThread();

    // The connections the store has open on all threads.
    int connectionCount() const;
    // The writers of the store's file in this process waiting for their turn.
    int waitingWriters() const;

private:
    friend class StoreTransaction;
    void migrate();

    StoreSettings m_settings;
    std::unique_ptr<StoreDriver> m_driver;
    const int m_id;
    std::shared_ptr<StoreShared> m_shared;
};

// One write transaction on the calling thread's connection: commits only when
// told, rolls back when left otherwise (an exception on the way). On SQLite it
// first waits its turn behind the writers of the same file that came before it,
// so no writer sleeps in SQLite's busy handler while later ones take the lock;
// a turn that does not come within kWriteTurnSeconds throws EDatabaseError
// "数据库忙，请稍后再试". Reads never wait for a turn.
class StoreTransaction
{
public:
    explicit StoreTransaction(Store& store);
    ~StoreTransaction();
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;

    void commit();

    static constexpr int kWriteTurnSeconds = 30;

private:
    void leaveTurn();

    Store& m_store;
    bool m_done = false;
    StoreShared* m_turn = nullptr; // the gate whose turn this transaction holds
};

// Values between the wire and a column, as every writer of the database keeps
// them: money and decimals as the driver keeps money (never binary floating
// point), date-times as Qt's date-time values. A value that is no amount, whole
// number or date-time for a column of that type throws EConvertError instead
// of being stored as zero.
QVariant storeValue(const StoreDriver& driver, const OleVariant& value, CatalogueFieldType type);

// A value its column cannot hold, refused before any statement runs; the text
// names the table, the field and the value.
KIV_DECLARE_EXCEPTION(EStoreValueError, EDatabaseError)

// The value to bind for a column of table, checked against the column as the
// catalogue declares it, the same on every database: a decimal's whole digits
// and decimals, text's length (GBK bytes for ANSI text, characters for wide
// text), an integer's range, a date-time within 0001-01-01 .. 9999-12-31, and
// the kind (no text amount that is not a number, no decimals into a whole
// number). Throws EStoreValueError.
QVariant storeColumnValue(const StoreDriver& driver, const OleVariant& value,
                          const SchemaColumn& column, const QString& table);
// A value read from a column (or an amount already read, a Currency in a
// QVariant) as a field of the given type.
OleVariant storeRead(const StoreDriver& driver, const QVariant& value, CatalogueFieldType type);
// A stored date-time read from a column; null and the stations' zero date (1899-12-30 and
// before) are none.
QDateTime storedDateTime(const QVariant& v);
