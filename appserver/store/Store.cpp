#include "Store.h"

#include "RowReader.h"

#include "rpc/RpcDispatcher.h"

#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace store {

// The turns of this process's writers of one database file, first come first served. Only
// while the writer that has waited longest has waited less than kGrace may a writer that is
// running already take a free turn before it: waking a sleeping thread can take longer than a
// whole turn on a busy machine, and a strict hand-over would leave the file idle meanwhile.
class WriteGate
{
public:
    static constexpr std::chrono::milliseconds kGrace{2};

    // False when the turn did not come within the wait.
    bool enter(std::chrono::milliseconds wait)
    {
        std::unique_lock lock(m_mutex);
        const auto now = std::chrono::steady_clock::now();
        if (!m_busy && (m_waiting.empty() || now - m_waiting.front()->since < kGrace)) {
            m_busy = true;
            return true;
        }
        Waiter me;
        me.since = now;
        m_waiting.push_back(&me);
        const bool got = me.ready.wait_for(lock, wait, [this, &me] {
            if (!me.turn && !m_busy && m_waiting.front() == &me) {
                m_waiting.pop_front();
                m_busy = true;
                me.turn = true;
            }
            return me.turn;
        });
        if (!got)
            m_waiting.erase(std::find(m_waiting.begin(), m_waiting.end(), &me));
        return got;
    }
    int waiting()
    {
        std::lock_guard lock(m_mutex);
        return int(m_waiting.size());
    }
    // Hands the turn to the writer that has waited longest once it has waited kGrace; before,
    // frees it and wakes that writer, which takes it unless a running one did first.
    void leave()
    {
        std::lock_guard lock(m_mutex);
        if (m_waiting.empty()) {
            m_busy = false;
            return;
        }
        Waiter* head = m_waiting.front();
        if (std::chrono::steady_clock::now() - head->since >= kGrace) {
            m_waiting.pop_front();
            head->turn = true;
        } else {
            m_busy = false;
        }
        head->ready.notify_one();
    }

private:
    struct Waiter
    {
        std::chrono::steady_clock::time_point since;
        std::condition_variable ready;
        bool turn = false;
    };
    std::mutex m_mutex;
    bool m_busy = false;
    std::deque<Waiter*> m_waiting;
};

// Copies the WAL back into the database file on a thread of its own once it has grown:
// SQLite's own checkpoint runs in the commit that fills the WAL, while that writer still holds
// its turn and every writer after it waits. A passive checkpoint waits for nobody.
class Checkpointer
{
public:
    explicit Checkpointer(QString file) : m_file(std::move(file)) {}
    ~Checkpointer()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable())
            m_thread.join();
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    void due()
    {
        {
            std::lock_guard lock(m_mutex);
            m_due = true;
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_one();
    }

private:
    void run()
    {
        sqlite3* db = nullptr;
        // A connection opens the WAL at its first read; a checkpoint before that does nothing.
        if (sqlite3_open_v2(m_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
                SQLITE_OK ||
            sqlite3_exec(db, "SELECT 1 FROM sqlite_master LIMIT 1", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
        std::unique_lock lock(m_mutex);
        while (true) {
            m_wake.wait(lock, [this] { return m_due || m_stop; });
            if (m_stop)
                break;
            m_due = false;
            lock.unlock();
            if (db)
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
        sqlite3_close(db);
    }

    const QString m_file;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_due = false;
    bool m_stop = false;
    std::thread m_thread;
};

// The WAL's frames after a commit of one of the store's connections, in place of SQLite's
// own checkpoint at the commit (the frames SQLite would have waited for).
constexpr int kCheckpointFrames = 1000;
int walCommitted(void* checkpointer, sqlite3*, const char*, int frames)
{
    if (frames >= kCheckpointFrames)
        static_cast<Checkpointer*>(checkpointer)->due();
    return SQLITE_OK;
}

} // namespace store

// What every thread's connection to one store shares: the writers' gate of its file and the
// checkpoints of its WAL (SQLite), and the count of open connections, which the page caches
// divide their budget by.
struct StoreShared
{
    std::shared_ptr<store::WriteGate> gate;
    std::unique_ptr<store::Checkpointer> checkpointer;
    std::atomic<int> connections{0};
    std::once_flag filePrepared;
    int cacheBudgetKiB = 0;
    int cacheMaxKiB = 0;

    // A connection's share of the budget, in whole powers of two so that a connection more or
    // less seldom changes it, never below SQLite's own default of 2 MB.
    int cacheKiB() const
    {
        const int share = cacheBudgetKiB / std::max(1, connections.load());
        int kib = 2048;
        while (kib * 2 <= std::min(share, cacheMaxKiB))
            kib *= 2;
        return kib;
    }
};

namespace store {

std::atomic<int> g_nextStoreId{1};

// SQLite counts its memory under one mutex of the whole process unless told otherwise before
// it starts: every session opening its connection and parsing the schema at once would take
// their turns at it.
void startSqlite()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// The gate of a database file: stores of the same file in this process share it.
std::shared_ptr<WriteGate> gateOf(const QString& file)
{
    static std::mutex mutex;
    static QHash<QString, std::weak_ptr<WriteGate>> gates;
    const QString key = QFileInfo(file).absoluteFilePath();
    std::lock_guard lock(mutex);
    std::shared_ptr<WriteGate> gate = gates.value(key).lock();
    if (!gate) {
        gate = std::make_shared<WriteGate>();
        gates.insert(key, gate);
    }
    return gate;
}

// The gates whose turn this thread holds: a second transaction on the same file from the same
// thread does not wait for itself (SQLite refuses it as it always did).
thread_local std::vector<const WriteGate*> t_turnsHeld;

// Takes the gate's turn for this thread; null when there is no gate or the thread holds its
// turn already. EDatabaseError when the turn does not come in time.
WriteGate* takeTurn(WriteGate* gate)
{
    if (!gate || std::find(t_turnsHeld.begin(), t_turnsHeld.end(), gate) != t_turnsHeld.end())
        return nullptr;
    if (!gate->enter(std::chrono::seconds(StoreTransaction::kWriteTurnSeconds)))
        throw EDatabaseError(u"数据库忙，请稍后再试"_s);
    t_turnsHeld.push_back(gate);
    return gate;
}

void leaveTurn(WriteGate* gate)
{
    if (!gate)
        return;
    std::erase(t_turnsHeld, gate);
    gate->leave();
}

// A change outside any transaction takes the file's write lock as a transaction does, so it
// waits its turn as well.
class StatementTurn
{
public:
    StatementTurn(WriteGate* gate, sqlite3_stmt* statement)
    {
        if (gate && statement && !sqlite3_stmt_readonly(statement) &&
            sqlite3_get_autocommit(sqlite3_db_handle(statement)))
            m_gate = takeTurn(gate);
    }
    ~StatementTurn() { leaveTurn(m_gate); }
    StatementTurn(const StatementTurn&) = delete;
    StatementTurn& operator=(const StatementTurn&) = delete;

private:
    WriteGate* m_gate = nullptr;
};

sqlite3* handleOf(const QSqlDatabase& db)
{
    const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(h.constData());
}

sqlite3_stmt* statementOf(const QSqlQuery& q)
{
    const QVariant h = q.result() ? q.result()->handle() : QVariant();
    if (!h.isValid() || qstrcmp(h.typeName(), "sqlite3_stmt*") != 0)
        return nullptr;
    return *static_cast<sqlite3_stmt* const*>(h.constData());
}

// Set once this thread's table below is gone (the main thread's goes before
// static objects are destroyed, so a Store held in one must not touch it).
thread_local bool t_connectionsGone = false;

struct ThreadConnection
{
    QString name;
    QSqlDatabase db;
    std::shared_ptr<StoreShared> shared;
    int cacheKiB = 0;
    sqlite3* handle = nullptr; // SQLite's own connection, for its count of changed rows
};

// Closes one of this thread's connections, its kept statements first.
void closeConnection(ThreadConnection& c)
{
    RowReader::dropStatements(c.db);
    c.db = QSqlDatabase();
    QSqlDatabase::removeDatabase(c.name);
    --c.shared->connections;
}

// Set when the application object goes: the process is ending, and a pooled thread that ends
// after it (the global thread pool's, at exit) may meet QtSql's own tables already destroyed.
std::atomic<bool> g_applicationGone{false};

void watchApplicationEnd()
{
    static std::once_flag once;
    std::call_once(once, [] { qAddPostRoutine([] { g_applicationGone = true; }); });
}

// The connections this thread opened, by store; closed when the thread ends (left to the
// process's end once the application has gone).
struct ThreadConnections
{
    QHash<int, ThreadConnection> byStore;
    ~ThreadConnections()
    {
        if (!g_applicationGone)
            for (ThreadConnection& c : byStore)
                closeConnection(c);
        t_connectionsGone = true;
    }
};
thread_local ThreadConnections t_connections;

// A text column a plain "?" of a handler's own INSERT or UPDATE binds, by the bind's place.
struct BoundText
{
    int bind = 0;
    const SchemaTable* table = nullptr;
    const SchemaColumn* column = nullptr;
};

// The parts of a list split at its commas outside parentheses and quotes.
QStringList topLevelParts(QStringView text)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        else if (!quoted && depth == 0 && c == u',') {
            parts << text.mid(from, i - from).trimmed().toString();
            from = i + 1;
        }
    }
    parts << text.mid(from).trimmed().toString();
    return parts;
}

QString unquotedName(QString name)
{
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith(u'"') && name.endsWith(u'"'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// The columns the plain binds of "INSERT INTO t (a, b) VALUES (?, ?)" and of
// "UPDATE t SET a = ?, b = ? WHERE ..." write, for the texts among them; any other statement
// (a select, an insert of a select, a set to an expression) binds nothing checked here.
QList<BoundText> boundTextsOf(const QString& sql)
{
    static const QRegularExpression insert(
        u"^\\s*INSERT\\s+INTO\\s+(\"?[A-Za-z_][A-Za-z0-9_]*\"?)\\s*\\(([^()]*)\\)\\s*VALUES\\s*\\((.*)\\)\\s*$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression update(
        u"^\\s*UPDATE\\s+(\"?[A-Za-z_][A-Za-z0-9_]*\"?)\\s+SET\\s+(.*?)(\\s+WHERE\\s.*)?$"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QList<BoundText> out;
    QList<std::pair<QString, QString>> assignments; // column, value term
    QString tableName;
    qsizetype before = 0; // the binds ahead of the first value term
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch()) {
        tableName = unquotedName(m.captured(1));
        const QStringList columns = topLevelParts(m.capturedView(2));
        const QStringList values = topLevelParts(m.capturedView(3));
        if (columns.size() != values.size())
            return out;
        for (qsizetype i = 0; i < columns.size(); ++i)
            assignments << std::pair{unquotedName(columns[i]), values[i]};
    } else if (const QRegularExpressionMatch u = update.match(sql); u.hasMatch()) {
        tableName = unquotedName(u.captured(1));
        for (const QString& item : topLevelParts(u.capturedView(2))) {
            const qsizetype eq = item.indexOf(u'=');
            if (eq < 0)
                return {};
            assignments << std::pair{unquotedName(item.left(eq)), item.mid(eq + 1).trimmed()};
        }
    } else {
        return out;
    }
    const SchemaTable* table = StoreSchema::table(tableName);
    if (!table)
        return out;
    qsizetype bind = before;
    for (const auto& [name, term] : std::as_const(assignments)) {
        const SchemaColumn* column = table->column(name);
        if (term == u"?"_s && column &&
            (column->type == CatalogueFieldType::String ||
             column->type == CatalogueFieldType::WideString))
            out.push_back({int(bind), table, column});
        bind += term.count(u'?');
    }
    return out;
}

// Refuses a text a handler's own statement would store beyond its column, as the saves of
// change sets refuse it (storeColumnValue), naming the table, the field and the text. Only
// inside a call: what a station sends goes through a call, and the server's own work outside
// one (the schema's steps, the demo, a test's own rows) writes what it made itself.
void checkBoundTexts(const StoreDriver& driver, const QString& sql, const QVariantList& values)
{
    if (!rpcCurrentCall())
        return;
    thread_local QHash<QString, QList<BoundText>> shapes;
    auto it = shapes.constFind(sql);
    if (it == shapes.cend()) {
        if (shapes.size() > 4096)
            shapes.clear();
        it = shapes.insert(sql, boundTextsOf(sql));
    }
    for (const BoundText& b : *it) {
        if (b.bind >= values.size())
            continue;
        const QVariant& v = values[b.bind];
        if (v.typeId() == QMetaType::QString)
            storeColumnValue(driver, OleVariant(v.toString()), *b.column, b.table->name);
    }
}

} // namespace store

Store::Store(StoreSettings settings)
    : m_settings(std::move(settings)), m_driver(StoreDriver::create(m_settings.driver)),
      m_id(store::g_nextStoreId++), m_shared(std::make_shared<StoreShared>())
{
    store::watchApplicationEnd();
    if (m_settings.driver == StoreSettings::Driver::Sqlite) {
        store::startSqlite();
        m_shared->gate = store::gateOf(m_settings.file);
        m_shared->checkpointer = std::make_unique<store::Checkpointer>(m_settings.file);
        m_shared->cacheBudgetKiB = std::max(m_settings.cacheBudgetMiB, 2) * 1024;
        m_shared->cacheMaxKiB = std::max(m_settings.cacheMaxMiB, 2) * 1024;
    }
}

Store::~Store()
{
    // Other threads' connections go with their threads (the sessions end
    // before the store); this thread's goes now.
    if (store::t_connectionsGone)
        return;
    auto it = store::t_connections.byStore.find(m_id);
    if (it == store::t_connections.byStore.end())
        return;
    store::closeConnection(*it);
    store::t_connections.byStore.erase(it);
}

int Store::connectionCount() const
{
    return m_shared->connections.load();
}

int Store::waitingWriters() const
{
    return m_shared->gate ? m_shared->gate->waiting() : 0;
}

QSqlDatabase Store::database()
{
    const auto it = store::t_connections.byStore.find(m_id);
    if (it != store::t_connections.byStore.end()) {
        if (m_shared->gate) {
            // Connections opened or closed since on other threads move this one's share.
            const int kib = m_shared->cacheKiB();
            if (kib != it->cacheKiB) {
                it->cacheKiB = kib;
                m_driver->setCacheKiB(it->db, kib);
            }
        }
        return it->db;
    }

    const QString name = u"kivstore-%1-%2"_s.arg(m_id).arg(
        quintptr(QThread::currentThreadId()), 0, 16);
    QSqlDatabase db = QSqlDatabase::addDatabase(m_driver->qtDriverName(), name);
    m_driver->configure(db, m_settings);
    if (!db.open()) {
        const QString error = db.lastError().text();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw EDatabaseError(u"无法打开数据库: "_s + error);
    }
    ++m_shared->connections;
    store::ThreadConnection c{name, db, m_shared, 0};
    try {
        std::call_once(m_shared->filePrepared, [&] { m_driver->prepareFile(db); });
        m_driver->afterOpen(db);
        if (m_shared->gate) {
            c.cacheKiB = m_shared->cacheKiB();
            m_driver->setCacheKiB(db, c.cacheKiB);
            if (sqlite3* handle = store::handleOf(db))
                sqlite3_wal_hook(handle, &store::walCommitted, m_shared->checkpointer.get());
        }
    } catch (...) {
        store::closeConnection(c);
        throw;
    }
    RowReader::keepStatements(db);
    c.handle = store::handleOf(db);
    store::t_connections.byStore.insert(m_id, c);
    return db;
}

namespace store {

// The rows the store's statements changed on this thread and the table of the last change.
thread_local qint64 t_rowsChanged = 0;
thread_local QString t_changedTable;

// The table a statement that changes rows names, or empty for any other statement.
QString changedTableOf(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    if (i >= sql.size())
        return {};
    const QChar first = sql[i].toUpper();
    if (first != u'I' && first != u'U' && first != u'D' && first != u'R')
        return {};
    static const QRegularExpression change(
        u"^\\s*(?:INSERT(?:\\s+OR\\s+\\w+)?\\s+INTO|REPLACE\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+"
        u"\"?([\\w.]+)"_s,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = change.match(sql);
    return m.hasMatch() ? m.captured(1).toUpper() : QString();
}

void noteChanges(const QString& sql, qint64 rows)
{
    if (rows <= 0)
        return;
    const QString table = changedTableOf(sql);
    if (table.isEmpty())
        return;
    t_rowsChanged += rows;
    t_changedTable = table;
}

} // namespace store

StoreChanges Store::changesOnThisThread()
{
    if (m_settings.driver == StoreSettings::Driver::Sqlite) {
        if (store::t_connectionsGone)
            return {0, store::t_changedTable};
        // A thread without its connection yet has changed nothing through it.
        const auto it = store::t_connections.byStore.constFind(m_id);
        const qint64 rows = it != store::t_connections.byStore.constEnd() && it->handle
                                ? qint64(sqlite3_total_changes64(it->handle))
                                : 0;
        return {rows, store::t_changedTable};
    }
    return {store::t_rowsChanged, store::t_changedTable};
}

QSqlQuery Store::exec(const QString& sql, const QVariantList& values)
{
    if (!values.isEmpty())
        store::checkBoundTexts(*m_driver, sql, values);
    QSqlQuery q(database());
    if (values.isEmpty() && !m_shared->gate) {
        // Run as it stands: PostgreSQL cannot prepare BEGIN or COMMIT.
        if (!q.exec(sql))
            throw EDatabaseError(q.lastError().text());
        if (!q.isSelect())
            store::noteChanges(sql, q.numRowsAffected());
        return q;
    }
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text());
    for (const QVariant& v : values)
        q.addBindValue(v);
    const store::StatementTurn turn(m_shared->gate.get(), store::statementOf(q));
    if (!q.exec())
        throw EDatabaseError(q.lastError().text());
    if (!q.isSelect())
        store::noteChanges(sql, q.numRowsAffected());
    return q;
}

int Store::write(const QString& sql, const QVariantList& values)
{
    if (m_settings.driver != StoreSettings::Driver::Sqlite)
        return exec(sql, values).numRowsAffected();
    if (!values.isEmpty())
        store::checkBoundTexts(*m_driver, sql, values);
    RowReader r(database(), sql, values, {});
    const store::StatementTurn turn(m_shared->gate.get(), r.statement());
    while (r.next()) {
    }
    store::noteChanges(sql, r.changes());
    return r.changes();
}

bool Store::hasColumn(const QString& table, const QString& column)
{
    QSqlRecord r = database().record(table);
    if (r.isEmpty())
        r = database().record(table.toLower());
    return r.indexOf(column) >= 0;
}

QSqlQuery Store::prepare(const QString& sql)
{
    QSqlQuery q(database());
    if (!q.prepare(sql))
        throw EDatabaseError(q.lastError().text());
    return q;
}

void Store::run(QSqlQuery& query)
{
    if (!query.exec())
        throw EDatabaseError(query.lastError().text());
    if (!query.isSelect())
        store::noteChanges(query.lastQuery(), query.numRowsAffected());
}

void Store::open()
{
    if (m_settings.driver == StoreSettings::Driver::Sqlite) {
        const QFileInfo file(m_settings.file);
        QDir().mkpath(file.absolutePath());
    }
    database();
    migrate();
}

int Store::schemaVersion()
{
    QSqlQuery q = exec(u"SELECT MAX(F_VERSION) FROM KIV_SCHEMA_VERSION"_s);
    return q.next() ? q.value(0).toInt() : 0;
}

void Store::migrate()
{
    {
        StoreTransaction t(*this);
        exec(u"CREATE TABLE IF NOT EXISTS KIV_SCHEMA_VERSION (F_VERSION INTEGER PRIMARY KEY, "
             "F_NAME VARCHAR(100), F_APPLIED TIMESTAMP)"_s);
        t.commit();
    }
    for (const StoreMigration& m : StoreSchema::migrations()) {
        StoreTransaction t(*this);
        // Read under the write lock: two servers starting on one file apply
        // each step once.
        QSqlQuery q = exec(u"SELECT COUNT(*) FROM KIV_SCHEMA_VERSION WHERE F_VERSION = ?"_s,
                           {m.version});
        const bool applied = q.next() && q.value(0).toInt() > 0;
        // A statement left open would keep a step from dropping a table.
        q.finish();
        if (applied)
            continue;
        m.apply(*this);
        exec(u"INSERT INTO KIV_SCHEMA_VERSION (F_VERSION, F_NAME, F_APPLIED) VALUES (?, ?, ?)"_s,
             {m.version, m.name, Clock::currentDateTime()});
        t.commit();
    }
}

StoreTransaction::StoreTransaction(Store& store) : m_store(store)
{
    if (store::takeTurn(m_store.m_shared->gate.get()))
        m_turn = m_store.m_shared.get();
    try {
        m_store.write(m_store.driver().beginWrite());
    } catch (...) {
        leaveTurn();
        throw;
    }
}

StoreTransaction::~StoreTransaction()
{
    if (!m_done) {
        QSqlQuery q(m_store.database());
        q.exec(u"ROLLBACK"_s);
    }
    leaveTurn();
}

void StoreTransaction::commit()
{
    m_store.write(u"COMMIT"_s);
    m_done = true;
    leaveTurn();
}

void StoreTransaction::leaveTurn()
{
    if (!m_turn)
        return;
    store::WriteGate* gate = m_turn->gate.get();
    m_turn = nullptr;
    store::leaveTurn(gate);
}

namespace {

[[noreturn]] void notA(const OleVariant& value, const QString& what)
{
    throw EConvertError(u"值\"%1\"不是有效的%2"_s.arg(value.toString().left(60), what));
}

Currency amountOf(const OleVariant& value)
{
    const std::optional<Currency> c = value.exactCurrency();
    if (!c)
        notA(value, u"数字"_s);
    return *c;
}

qint64 integerOf(const OleVariant& value)
{
    const std::optional<qint64> n = value.exactInteger();
    if (!n)
        notA(value, u"整数"_s);
    return *n;
}

TDateTime dateTimeOf(const OleVariant& value)
{
    const std::optional<TDateTime> t = value.exactDateTime();
    if (!t)
        notA(value, u"日期时间"_s);
    return *t;
}

QVariant bindValue(const StoreDriver& driver, const OleVariant& value, CatalogueFieldType type)
{
    using T = CatalogueFieldType;
    switch (type) {
    case T::String:
    case T::WideString:
    case T::Memo: return value.toString();
    case T::Integer:
    case T::SmallInt: {
        const qint64 n = integerOf(value);
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            throw EConvertError(u"值%1超出范围"_s.arg(n));
        return int(n);
    }
    case T::Decimal:
    case T::Currency: return driver.moneyValue(amountOf(value));
    case T::DateTime: return dateTimeOf(value).toDateTime();
    case T::Date: return dateTimeOf(value).date();
    case T::Time: return dateTimeOf(value).time();
    case T::Blob: return value.toBytes();
    case T::Aggregate: break;
    }
    return value.toVariant();
}

// How a refused value is shown: as it came, cut short.
QString shown(const OleVariant& value)
{
    return value.toString().left(60);
}

class ColumnCheck
{
public:
    ColumnCheck(const SchemaColumn& column, const QString& table, const OleVariant& value)
        : m_column(column), m_table(table), m_value(value)
    {
    }

    [[noreturn]] void refuse(const QString& what) const
    {
        throw EStoreValueError(u"表 %1 字段\"%2\"%3"_s.arg(m_table, m_column.name, what));
    }
    [[noreturn]] void outOfRange() const { refuse(u"的值%1超出范围"_s.arg(shown(m_value))); }
    [[noreturn]] void notA(const QString& what) const
    {
        refuse(u"的值\"%1\"不是有效的%2"_s.arg(shown(m_value), what));
    }

    void text() const
    {
        using T = OleVariant::Type;
        if (m_value.type() == T::Packet || m_value.type() == T::Bytes)
            notA(u"文本"_s);
        const int size = m_column.size;
        if (size <= 0 || m_column.type == CatalogueFieldType::Memo)
            return;
        const QString t = m_value.toString();
        // GBK takes at most two bytes a UTF-16 unit: most texts need no count.
        const bool tooLong = m_column.type == CatalogueFieldType::WideString
                                 ? t.size() > size
                                 : t.size() * 2 > size && Gbk::byteLength(t) > size;
        if (tooLong)
            refuse(u"的内容\"%1\"超过长度%2"_s.arg(t.left(60)).arg(size));
    }

    void integer() const
    {
        const std::optional<qint64> n = m_value.exactInteger();
        if (!n)
            notA(u"整数"_s);
        const bool small = m_column.type == CatalogueFieldType::SmallInt;
        const qint64 low = small ? -32768 : std::numeric_limits<qint32>::min();
        const qint64 high = small ? 32767 : std::numeric_limits<qint32>::max();
        if (*n < low || *n > high)
            outOfRange();
    }

    void decimal() const
    {
        const std::optional<Currency> c = m_value.exactCurrency();
        if (!c)
            notA(u"数字"_s);
        const qint64 raw = c->raw();
        const int scale = m_column.scale;
        if (scale < 4 && raw % kPowersOfTen[4 - std::max(scale, 0)] != 0)
            refuse(u"的值%1的小数超过%2位"_s.arg(shown(m_value)).arg(scale));
        // Whole digits: precision less scale; a Currency never holds more than 15.
        const int digits = m_column.precision - scale + 4;
        if (digits >= 0 && digits <= 18 && (raw >= kPowersOfTen[digits] || raw <= -kPowersOfTen[digits]))
            outOfRange();
    }

    void dateTime() const
    {
        if (!m_value.exactDateTime())
            notA(u"日期时间"_s);
    }

private:
    const SchemaColumn& m_column;
    const QString& m_table;
    const OleVariant& m_value;
};

} // namespace

QVariant storeValue(const StoreDriver& driver, const OleVariant& value, CatalogueFieldType type)
{
    if (value.isNull())
        return QVariant();
    return bindValue(driver, value, type);
}

QVariant storeColumnValue(const StoreDriver& driver, const OleVariant& value,
                          const SchemaColumn& column, const QString& table)
{
    using T = CatalogueFieldType;
    if (value.isNull())
        return QVariant();
    const ColumnCheck check(column, table, value);
    switch (column.type) {
    case T::String:
    case T::WideString:
    case T::Memo: check.text(); break;
    case T::Integer:
    case T::SmallInt: check.integer(); break;
    case T::Decimal:
    case T::Currency: check.decimal(); break;
    case T::DateTime:
    case T::Date:
    case T::Time: check.dateTime(); break;
    case T::Blob:
    case T::Aggregate: break;
    }
    return bindValue(driver, value, column.type);
}

QDateTime storedDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    const QDateTime t = v.toDateTime();
    if (!t.isValid() || t.date() <= QDate(1899, 12, 30))
        return {};
    return t;
}

OleVariant storeRead(const StoreDriver& driver, const QVariant& value, CatalogueFieldType type)
{
    using T = CatalogueFieldType;
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<Currency>()) {
        // An amount read from a money column, for a field of another type.
        const Currency amount = value.value<Currency>();
        switch (type) {
        case T::Decimal:
        case T::Currency:
            return OleVariant(amount);
        case T::Integer:
        case T::SmallInt:
            return OleVariant(int(amount.truncated()));
        default:
            return OleVariant(amount.toString());
        }
    }
    switch (type) {
    case T::String:
    case T::WideString:
    case T::Memo: return OleVariant(value.toString());
    case T::Integer:
    case T::SmallInt: return OleVariant(value.toInt());
    case T::Decimal:
    case T::Currency:
        return OleVariant(*driver.readMoney(value));
    case T::DateTime:
    case T::Date:
    case T::Time: {
        if (value.typeId() == QMetaType::QTime)
            return OleVariant(TDateTime::fromTime(value.toTime()));
        if (value.typeId() == QMetaType::QDate)
            return OleVariant(TDateTime::fromDate(value.toDate()));
        if (value.typeId() == QMetaType::QString && type == T::Time)
            return OleVariant(TDateTime::fromTime(QTime::fromString(value.toString(), Qt::ISODateWithMs)));
        // SQLite's text of a moment: read from the text, not through the local time zone, whose
        // look-up stats the zone file on every value.
        if (QDate d; value.typeId() == QMetaType::QString)
            if (QTime t; momentOfStoredText(value.toString(), d, t))
                return OleVariant(TDateTime::fromDateTime(d, t));
        return OleVariant(TDateTime::fromDateTime(value.toDateTime()));
    }
    case T::Blob: return OleVariant(value.toByteArray());
    case T::Aggregate: break;
    }
    return {};
}
