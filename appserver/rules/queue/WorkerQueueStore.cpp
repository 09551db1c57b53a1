/*
 * Reads a shop's technician queue rows from the database, recomputes them through QueueRotation
 * and writes back the differences. Rows travel as QueueRotation::Row values: a caller takes the
 * shop lock, loads rows, changes copies, and hands both the earlier and the changed list to
 * saveRows(), which refuses the write if the table has moved on in between. A refresh follows the
 * same path, with open technician lines, turn sums and shop parameters as its facts, and then
 * clears lapsed reservations. The locks hold until the transaction ends, so lock, read and save
 * belong in one transaction.
 */
#include "WorkerQueueStore.h"

#include "BillStore.h"
#include "store/RowReader.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

#include <type_traits>
#include <utility>

using namespace Qt::StringLiterals;

namespace WorkerQueueStore {

namespace {

using QueueRotation::Row;

// queueRowsOf() reads these columns by position, from 0 (F_ID) to 22 (F_ENDDATETIME). Inserting or
// moving a name here shifts the later positions, so both places must change together.
const QString kQueueColumns =
    u"F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, F_CURRENTINDEX, F_ORIGINALINDEX, F_LASTINDEX, "
    u"F_NEXTINDEX, F_TRUNTIMES, F_LASTTURNTIME, F_WORKERSTATE, F_QUEUESTATE, F_ISOVERTIME, "
    u"F_ISAPPLYOVERTIME, F_ISOUT, F_ISTHEWATCH, F_SCHEDULEID, F_STARTTIME, F_ENDTIME, F_OUTTIME, "
    u"F_OUTOFFTIME, F_LASTDATETIME, F_ENDDATETIME"_s;

// A time of day from the text it is stored as ("HH:mm", "HH:mm:ss" or "HH:mm:ss.zzz"),
// read straight; an invalid time for any other text.
QTime queueClockText(QByteArrayView t)
{
    // Two digits at a position as a number, or -1 when either is not a digit; the -1 is carried
    // along and rejected with the range check below.
    auto two = [&](int at) {
        const char a = t[at], b = t[at + 1];
        return a >= '0' && a <= '9' && b >= '0' && b <= '9' ? (a - '0') * 10 + (b - '0') : -1;
    };
    const qsizetype n = t.size();
    // The length is tested first, so the separator positions read after it exist: 5 for "09:30", 8
    // for "09:30:15", 12 for "09:30:15.250".
    if ((n != 5 && n != 8 && n != 12) || t[2] != ':' || (n > 5 && t[5] != ':') ||
        (n == 12 && t[8] != '.'))
        return {};
    const int h = two(0), m = two(3), sec = n > 5 ? two(6) : 0;
    int ms = 0;
    if (n == 12) {
        // Three digits of milliseconds, two and then one: ".789" gives hi = 78 and c = '9', hence
        // 78 * 10 + 9 = 789.
        const int hi = two(9);
        const char c = t[11];
        if (hi < 0 || c < '0' || c > '9')
            return {};
        ms = hi * 10 + (c - '0');
    }
    if (h < 0 || m < 0 || sec < 0 || !QTime::isValid(h, m, sec, ms))
        return {};
    return QTime(h, m, sec, ms);
}

// A clock value in whichever form the driver hands it over: a native time or date-time is taken as
// it is, text is tried against the stored formats. Null or unreadable values give an invalid
// QTime.
QTime queueStoredClock(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    const QString text = v.toString().trimmed();
    for (const QString& f : {u"HH:mm:ss.zzz"_s, u"HH:mm:ss"_s, u"HH:mm"_s}) {
        const QTime t = QTime::fromString(text, f);
        if (t.isValid())
            return t;
    }
    // Text that is no bare time may still be a full date-time, in which case its time part counts.
    const QDateTime dt = v.toDateTime();
    return dt.isValid() ? dt.time() : QTime();
}

// Same result as the QVariant overload, which remains the fallback for text that queueClockText()
// does not accept, such as a time with blanks around it.
QTime queueStoredClock(const RowReader& r, int column)
{
    if (r.kind(column) == RowReader::Kind::Null)
        return {};
    // The usual stored form is read without a format parse.
    const QTime t = queueClockText(r.utf8(column));
    return t.isValid() ? t : queueStoredClock(r.value(column));
}

// A null, and a date up to 1899-12-30 (the zero date), both come back as an invalid QDateTime, so
// callers can test isValid() alone to see whether a moment is set.
QDateTime queueStoredDateTime(const RowReader& r, int column)
{
    if (r.kind(column) == RowReader::Kind::Null)
        return {};
    QDate date;
    QTime time;
    if (!r.dateTime(column, date, time))
        return storedDateTime(r.value(column));
    return date <= QDate(1899, 12, 30) ? QDateTime() : QDateTime(date, time);
}

QString queueText(const RowReader& r, int column)
{
    return r.kind(column) == RowReader::Kind::Null ? QString() : r.text(column);
}

// Null reads as 0, which is why saveRows() compares integer columns through COALESCE. Values not
// stored as integers go through QVariant's conversion, which gives 0 for text that is no number.
int queueInt(const RowReader& r, int column)
{
    switch (r.kind(column)) {
    case RowReader::Kind::Integer: return int(r.integer(column));
    case RowReader::Kind::Null: return 0;
    default: return r.value(column).toInt();
    }
}

// The where text goes into the statement as it stands, so it must be fixed SQL with its values
// passed in binds. The fixed order gives callers the same row sequence on each read of unchanged
// data.
QList<Row> queueRowsOf(Store& store, const QString& where, const QVariantList& binds)
{
    RowReader q(store.database(),
                u"SELECT "_s + kQueueColumns + u" FROM T_WORKERQUEUE WHERE "_s + where +
                    u" ORDER BY F_HEADSHIPID, F_WORKERID"_s,
                binds, {});
    QList<Row> rows;
    while (q.next()) {
        Row r;
        r.id = queueText(q, 0);
        r.workerId = queueText(q, 1);
        r.headshipId = queueText(q, 2);
        r.shopId = queueText(q, 3);
        r.currentIndex = queueInt(q, 4);
        r.originalIndex = queueInt(q, 5);
        r.lastIndex = queueInt(q, 6);
        r.nextIndex = queueInt(q, 7);
        r.turns = queueInt(q, 8);
        r.lastTurnTime = queueInt(q, 9);
        r.workerState = queueInt(q, 10);
        r.queueState = queueInt(q, 11);
        r.isOverTime = queueInt(q, 12);
        r.isApplyOverTime = queueInt(q, 13);
        r.isOut = queueInt(q, 14);
        r.isTheWatch = queueInt(q, 15);
        r.scheduleId = queueText(q, 16);
        r.startTime = queueStoredClock(q, 17);
        r.endTime = queueStoredClock(q, 18);
        r.outTime = queueStoredClock(q, 19);
        r.outOffTime = queueStoredClock(q, 20);
        r.lastDateTime = queueStoredDateTime(q, 21);
        r.endDateTime = queueStoredDateTime(q, 22);
        rows << std::move(r);
    }
    return rows;
}

// An invalid date becomes a null that still carries the date-time type, so it binds as an empty
// date and answers isNull() in saveRows().
QVariant queueTimeValue(const QDateTime& t)
{
    return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
}

// Ties one column that saveRows() writes to its member of Row: how to bind it, how to copy it, and
// whether it needs the date form of the change check.
struct QueueColumn
{
    const char16_t* name;
    bool isDateTime;
    QVariant (*get)(const Row&);
    // Gives a row the other one's value of the column.
    void (*copy)(Row& to, const Row& from);
};

QVariant queueColumnValue(int v)
{
    return QVariant(v);
}

QVariant queueColumnValue(const QDateTime& t)
{
    return queueTimeValue(t);
}

// The member pointer is a template argument, so the lambdas capture nothing and convert to the
// plain function pointers of QueueColumn. The member's type selects the queueColumnValue()
// overload and sets isDateTime.
template <auto Member> QueueColumn queueColumn(const char16_t* name)
{
    using Value = std::remove_cvref_t<decltype(std::declval<Row>().*Member)>;
    return {name, std::is_same_v<Value, QDateTime>,
            [](const Row& r) { return queueColumnValue(r.*Member); },
            [](Row& to, const Row& from) { to.*Member = from.*Member; }};
}

// The columns a save may change. saveRows() builds both its SET list and its change check from
// this list, and refreshShop() copies by it, so a new entry takes effect in all three. Schedule,
// start, end and out times are read into Row but are absent here, so changes to them are not
// stored.
const QList<QueueColumn>& queueWritten()
{
    static const QList<QueueColumn> columns = {
        queueColumn<&Row::currentIndex>(u"F_CURRENTINDEX"),
        queueColumn<&Row::originalIndex>(u"F_ORIGINALINDEX"),
        queueColumn<&Row::lastIndex>(u"F_LASTINDEX"),
        queueColumn<&Row::nextIndex>(u"F_NEXTINDEX"),
        queueColumn<&Row::turns>(u"F_TRUNTIMES"),
        queueColumn<&Row::lastTurnTime>(u"F_LASTTURNTIME"),
        queueColumn<&Row::workerState>(u"F_WORKERSTATE"),
        queueColumn<&Row::queueState>(u"F_QUEUESTATE"),
        queueColumn<&Row::isOverTime>(u"F_ISOVERTIME"),
        queueColumn<&Row::isApplyOverTime>(u"F_ISAPPLYOVERTIME"),
        queueColumn<&Row::isOut>(u"F_ISOUT"),
        queueColumn<&Row::isTheWatch>(u"F_ISTHEWATCH"),
        queueColumn<&Row::lastDateTime>(u"F_LASTDATETIME"),
        queueColumn<&Row::endDateTime>(u"F_ENDDATETIME"),
    };
    return columns;
}

} // namespace

// The upsert writes the shop's row even when it exists, so a second transaction locking the same
// shop waits for the first to end. A first call stores F_WRITES = 1, the next makes it 2;
// F_STOPAUTODISPATCH gets its 0 on insertion and keeps its value afterwards.
void lockShop(Store& store, const QString& shop)
{
    store.write(u"INSERT INTO KIV_QUEUESHOP (F_SHOPID, F_STOPAUTODISPATCH, F_WRITES) "
                u"VALUES (?, 0, 1) ON CONFLICT (F_SHOPID) DO UPDATE SET "
                u"F_WRITES = KIV_QUEUESHOP.F_WRITES + 1"_s,
                // An empty shop binds as '' on both databases, never as a null key.
                {shop.isNull() ? u""_s : shop});
}

// Serialises work on a technician across shops, which lockShop() cannot do. The advisory locks are
// PostgreSQL's and end with the transaction; SQLite admits one writer at a time anyway. They are
// taken in list order, so callers with technicians in common need the same order to avoid a
// deadlock.
void lockTechnicians(Store& store, const QStringList& workers)
{
    if (store.settings().driver != StoreSettings::Driver::Postgres)
        return;
    for (const QString& worker : workers)
        store.exec(u"SELECT pg_advisory_xact_lock(hashtextextended(?, 0))"_s,
                   {QString(u"kiv-technician:"_s + worker)});
}

QList<Row> shopRows(Store& store, const QString& shop)
{
    return queueRowsOf(store, u"F_SHOPID = ?"_s, {shop});
}

QList<Row> workerRows(Store& store, const QString& worker)
{
    return queueRowsOf(store, u"F_WORKERID = ?"_s, {worker});
}

// Optimistic save: each changed row is updated on condition that the written columns still hold
// the values from before. Rows are matched by technician and headship. A row missing from before
// is skipped and one missing from after is left alone, so nothing is inserted or deleted here.
void saveRows(Store& store, const QList<Row>& before, const QList<Row>& after)
{
    // Holds pointers into before, which must stay unchanged while the loop below runs.
    QHash<QString, const Row*> old;
    for (const Row& r : before)
        old.insert(QueueRotation::turnKey(r.workerId, r.headshipId), &r);
    const StoreDriver& driver = store.driver();
    for (const Row& r : after) {
        const Row* was = old.value(QueueRotation::turnKey(r.workerId, r.headshipId));
        if (!was || *was == r)
            continue;
        QStringList sets;
        QStringList checks;
        QVariantList setValues;
        QVariantList checkValues;
        for (const QueueColumn& c : queueWritten()) {
            const QString name = QString::fromUtf16(c.name);
            const QVariant now = c.get(r);
            const QVariant then = c.get(*was);
            // Null and 0 (and the zero date) read alike, so they compare alike.
            if (!c.isDateTime) {
                // A stored null was read as 0, so then is 0 and a plain "= 0" would not match the
                // null; COALESCE makes both match.
                checks << u"COALESCE(%1, 0) = ?"_s.arg(name);
                checkValues << then;
            } else if (then.isNull()) {
                // An unset date may be stored as null or as the zero date 1899-12-30; the bound of
                // 1900-01-01 accepts both and rejects a real date written meanwhile.
                checks << u"(%1 IS NULL OR %1 < ?)"_s.arg(name);
                checkValues << QDateTime(QDate(1900, 1, 1), QTime(0, 0));
            } else {
                checks << driver.sameValue(name, true);
                checkValues << then;
            }
            // The check above covers columns that stay the same too. For a current index going
            // from 3 to 5, the check binds 3 and the SET binds 5; an unchanged column adds its
            // check alone.
            if (now != then) {
                sets << name + u" = ?"_s;
                setValues << now;
            }
        }
        // Rows can differ in a member that is not written, which leaves no SET list and would make
        // the UPDATE invalid SQL.
        if (sets.isEmpty())
            continue;
        // The values are bound in the order of the placeholders: SET values, the two key columns,
        // then the checks.
        const int changed =
            store.write(u"UPDATE T_WORKERQUEUE SET "_s + sets.join(u", "_s) +
                            u" WHERE F_WORKERID = ? AND F_HEADSHIPID = ? AND "_s +
                            checks.join(u" AND "_s),
                        setValues + QVariantList{r.workerId, r.headshipId} + checkValues);
        // Zero rows means that another writer changed or removed the row since it was read. Rows
        // updated earlier in the loop are undone by the caller's transaction rolling back, not
        // here.
        if (changed != 1)
            throw EDatabaseError(u"排钟表已经变动过，请重新操作"_s);
    }
}

// Technician lines on open bills of the shop that have not ended, started or not; an empty worker
// means all technicians. The stop clock and placeholder technicians are left out.
QList<OpenLine> openLines(Store& store, const QString& shop, const QString& worker)
{
    QString sql = u"SELECT w.F_ID, w.F_CONSUMEID, r.F_ID, c.F_GOODSID, r.F_ROOMID, w.F_HEADSHIPID, "
                  u"w.F_WORKERID, c.F_STARTDATETIME, c.F_ENDDATETIME FROM T_CONSUMEWORKER w "
                  u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                  u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                  u"WHERE r.F_SHOPID = ? AND "_s +
                  BillStore::openBill(u"r"_s) +
                  u" AND c.F_GOODSID <> 'StopClock' AND w.F_WORKERID IS NOT NULL"_s;
    QVariantList binds{shop};
    if (!worker.isEmpty()) {
        sql += u" AND w.F_WORKERID = ?"_s;
        binds << worker;
    }
    sql += u" ORDER BY w.F_ID"_s;
    RowReader q(store.database(), sql, binds, {});
    QList<OpenLine> out;
    while (q.next()) {
        // The end is tested here and not in the SQL because queueStoredDateTime() treats a null
        // and the zero date alike as not ended.
        if (queueStoredDateTime(q, 8).isValid())
            continue;
        const QString w = queueText(q, 6);
        if (w.isEmpty() || QueueRotation::isPlaceholder(w))
            continue;
        out << OpenLine{queueText(q, 0), queueText(q, 1), queueText(q, 2),
                        queueText(q, 3), queueText(q, 4), queueText(q, 5),
                        w,               queueStoredDateTime(q, 7).isValid()};
    }
    return out;
}

QSet<QString> busyWorkers(Store& store, const QString& shop)
{
    QSet<QString> out;
    for (const OpenLine& l : openLines(store, shop, {}))
        out.insert(l.workerId);
    return out;
}

// Sum of turns per technician and headship, keyed by turnKey(). Records without a shop count for
// whichever shop is asked for, and virtual records join in on request.
QHash<QString, int> turns(Store& store, const QString& shop, bool withVirtual)
{
    QHash<QString, int> out;
    if (store.settings().driver == StoreSettings::Driver::Sqlite) {
        // The store keeps the sums as the records change (kind 1 current records, 2 virtual;
        // records without a shop under '').
        RowReader q(store.database(),
                    u"SELECT F_WORKERID, F_HEADSHIPID, F_TURNS FROM KIV_QUEUETURNS WHERE "_s +
                        (withVirtual ? u"F_KIND IN (1, 2)"_s : u"F_KIND = 1"_s) +
                        (shop.isEmpty() ? u" AND F_SHOPID = ''"_s
                                        : u" AND F_SHOPID IN (?, '')"_s),
                    shop.isEmpty() ? QVariantList() : QVariantList{shop}, {});
        // One key can come back in several rows, by kind and by shop, so they add up: 3 under the
        // shop and 1 under '' give 4.
        while (q.next())
            out[QueueRotation::turnKey(queueText(q, 0), queueText(q, 1))] += queueInt(q, 2);
        return out;
    }
    QStringList tables{u"T_WORKERQUEUESTATISTICS"_s};
    if (withVirtual)
        tables << u"T_VIRTUALSTATISTICS"_s;
    for (const QString& t : std::as_const(tables)) {
        // One equality per shop value, each read from the table's shop index in its order
        // (an OR of them reads every record back from the table).
        QStringList parts;
        for (const char16_t* shopIs : {u"F_SHOPID = ?", u"F_SHOPID = ''", u"F_SHOPID IS NULL"})
            parts << u"SELECT F_WORKERID, F_HEADSHIPID, SUM(F_TURNTIME) FROM %1 WHERE %2 "
                     u"GROUP BY F_WORKERID, F_HEADSHIPID"_s.arg(t, QString::fromUtf16(shopIs));
        // A shop without an id is the records without one, counted once.
        if (shop.isEmpty())
            parts.removeFirst();
        RowReader q(store.database(), parts.join(u" UNION ALL "_s),
                    shop.isEmpty() ? QVariantList() : QVariantList{shop}, {});
        while (q.next())
            out[QueueRotation::turnKey(queueText(q, 0), queueText(q, 1))] += queueInt(q, 2);
    }
    return out;
}

// Sex and headship trait per technician of the rows, keyed by system id. A technician unknown to
// T_WORKER has no entry, so callers must allow for a missing key.
QHash<QString, QueueRotation::Worker> workers(Store& store, const QList<Row>& rows)
{
    QStringList ids;
    for (const Row& r : rows) {
        if (!ids.contains(r.workerId))
            ids << r.workerId;
    }
    QHash<QString, QueueRotation::Worker> out;
    // Without ids the statement would contain "IN ()", which PostgreSQL rejects.
    if (ids.isEmpty())
        return out;
    QVariantList binds;
    const QString in = BillStore::marks(ids, binds);
    QSqlQuery q = store.exec(u"SELECT F_ARCHIVESID, F_SEX, F_HEADSHIPTRAIT FROM T_WORKER "
                             u"WHERE F_ARCHIVESID IN ("_s +
                                 in + u')',
                             binds);
    while (q.next())
        out.insert(q.value(0).toString(), {q.value(1).toString().trimmed(), q.value(2).toInt()});
    return out;
}

// A missing parameter and a blank one both come back as empty text, so callers see them as not
// set.
QString parameter(Store& store, const QString& shop, const QString& name)
{
    RowReader q(store.database(),
                u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = ?"_s,
                {shop, name}, {});
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

bool parameterOn(Store& store, const QString& shop, const QString& name)
{
    const QString v = parameter(store, shop, name);
    return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// Accepts "1" alone, unlike parameterOn(), which also takes "true".
bool isDynamic(Store& store, const QString& shop)
{
    return parameter(store, shop, u"WorkerQueueType"_s) == u"1";
}

// Technicians whose reservation is younger than kReserveSeconds. The age is checked here, so a
// lapsed row that still awaits deletion does not count.
QSet<QString> reserved(Store& store, const QString& shop, const QDateTime& now)
{
    QSqlQuery q = store.exec(
        u"SELECT F_WORKERID, F_DATETIME FROM KIV_QUEUERESERVE WHERE F_SHOPID = ?"_s, {shop});
    QSet<QString> out;
    while (q.next()) {
        const QDateTime at = storedDateTime(q.value(1));
        if (at.isValid() && at.secsTo(now) < kReserveSeconds)
            out.insert(q.value(0).toString());
    }
    return out;
}

// Deleting first leaves one reservation per shop and technician and restarts its time when the
// technician is reserved again.
void reserve(Store& store, const QString& shop, const QString& worker, const QString& receive,
             const QDateTime& now)
{
    store.exec(u"DELETE FROM KIV_QUEUERESERVE WHERE F_SHOPID = ? AND F_WORKERID = ?"_s,
               {shop, worker});
    store.exec(u"INSERT INTO KIV_QUEUERESERVE (F_SHOPID, F_WORKERID, F_RECEIVEID, F_DATETIME) "
               u"VALUES (?, ?, ?, ?)"_s,
               {shop, worker, receive, now});
}

void release(Store& store, const QString& shop, const QString& worker)
{
    store.exec(u"DELETE FROM KIV_QUEUERESERVE WHERE F_SHOPID = ? AND F_WORKERID = ?"_s,
               {shop, worker});
}

// Works on a copy and writes nothing, so the caller keeps the rows as read for the comparison in
// saveRows().
QList<Row> refreshed(Store& store, const QString& shop, const QDateTime& now,
                     const QList<Row>& rows)
{
    QList<Row> out = rows;
    QueueRotation::RefreshFacts facts;
    facts.busy = busyWorkers(store, shop);
    facts.turns = turns(store, shop, parameterOn(store, shop, u"IsUseHeadShipMixed"_s));
    facts.dynamic = isDynamic(store, shop);
    facts.now = now;
    QueueRotation::refresh(out, facts);
    return out;
}

// Uses the same bound as the deletion in refreshRows(), so a true answer means that a refresh at
// this time has reservations to clear.
bool hasLapsedReservations(Store& store, const QString& shop, const QDateTime& now)
{
    RowReader q(store.database(),
                u"SELECT 1 FROM KIV_QUEUERESERVE WHERE F_SHOPID = ? AND F_DATETIME < ? LIMIT 1"_s,
                {shop, now.addSecs(-kReserveSeconds)}, {});
    return q.next();
}

namespace {

// The rows are saved before the reservations go; if the save throws, the deletion is not reached.
QList<Row> refreshRows(Store& store, const QString& shop, const QDateTime& now,
                       const QList<Row>& before)
{
    const QList<Row> rows = refreshed(store, shop, now, before);
    saveRows(store, before, rows);
    // A reservation lapses once its time is up; the saved line then keeps
    // the technician busy, or nothing does.
    store.write(u"DELETE FROM KIV_QUEUERESERVE WHERE F_SHOPID = ? AND F_DATETIME < ?"_s,
                {shop, now.addSecs(-kReserveSeconds)});
    return rows;
}

} // namespace

void refreshShop(Store& store, const QString& shop, const QDateTime& now)
{
    refreshRows(store, shop, now, shopRows(store, shop));
}

// Spares a second read of the table after a save. Before must be the rows as read and saved the
// rows just passed to saveRows(), with no other write between, or the rebuilt rows fail the change
// check of the next save.
QList<Row> refreshShop(Store& store, const QString& shop, const QDateTime& now,
                       const QList<Row>& before, const QList<Row>& saved)
{
    // What saveRows() left in the table: each row read, with the columns it writes
    // from its saved copy.
    QHash<QString, const Row*> byKey;
    for (const Row& r : saved)
        byKey.insert(QueueRotation::turnKey(r.workerId, r.headshipId), &r);
    QList<Row> stored = before;
    for (Row& r : stored) {
        if (const Row* s = byKey.value(QueueRotation::turnKey(r.workerId, r.headshipId))) {
            // Copying the whole saved row would also take over members that the save did not
            // store, and the rebuilt row would no longer match the table.
            for (const QueueColumn& c : queueWritten())
                c.copy(r, *s);
        }
    }
    return refreshRows(store, shop, now, stored);
}

// Holding lockShop() in the same transaction keeps two callers from working out the same next
// number for a shop.
void addRecord(Store& store, const QString& shop, const Record& record, const QDateTime& now)
{
    // Ids of these records come from the table's own counter, read in this
    // transaction: the largest number used in the shop's prefix plus one.
    const QString prefix = shop + u"-Q"_s;
    // The handed-over records are searched as well, so that a number moved out of the current
    // table is not given out again.
    QSqlQuery q =
        store.exec(u"SELECT F_ID FROM T_WORKERQUEUESTATISTICS WHERE F_ID LIKE ? UNION ALL "
                   u"SELECT F_ID FROM T_WORKERQUEUESTATISTICS_H WHERE F_ID LIKE ?"_s,
                   {QString(prefix + u'%'), QString(prefix + u'%')});
    qint64 last = 0;
    // A rest that is not a plain number converts to 0 and so does not affect the maximum; with no
    // records at all the numbering starts at 1.
    while (q.next())
        last = std::max(last, q.value(0).toString().mid(prefix.size()).toLongLong());
    q.finish();
    // Padded to eight digits: for shop 001 with 41 as the largest number, the id is
    // "001-Q00000042". A longer number is not cut.
    const QString id = prefix + u"%1"_s.arg(last + 1, 8, 10, QChar(u'0'));
    // An empty technician line is stored as null, which keeps the record out of the clock counts
    // that require F_CONSUMEWORKERID. The type is bound twice, for F_TYPE and F_TYPE_REPORT.
    store.exec(
        u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, F_DATETIME, "
        u"F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, F_CONSUMEWORKERID, F_SHOPID, "
        u"F_USERID, F_REMARK, F_TYPE_REPORT) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?)"_s,
        QVariantList{id, record.workerId, record.headshipId, now, record.type, record.queueState,
                     record.turnTime,
                     record.consumeWorkerId.isEmpty() ? QVariant(QMetaType(QMetaType::QString))
                                                      : QVariant(record.consumeWorkerId),
                     shop, record.userId, record.remark, record.type});
}

// Falls back to the system id it was given when the technician is unknown, so a caller still has
// something to show.
QString shownNumber(Store& store, const QString& worker)
{
    QSqlQuery q = store.exec(u"SELECT F_ID FROM T_WORKER WHERE F_ARCHIVESID = ?"_s, {worker});
    return q.next() ? q.value(0).toString() : worker;
}

// The reverse of shownNumber(), but an unknown number gives an empty string, so a mistyped number
// is not taken for an id.
QString systemId(Store& store, const QString& shown)
{
    QSqlQuery q = store.exec(u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_ID = ?"_s, {shown});
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace WorkerQueueStore
