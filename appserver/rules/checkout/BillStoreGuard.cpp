#include "BillStore.h"
#include "QueueRotation.h"
#include "StockStore.h"
#include "WorkerQueueStore.h"

#include "DayLockRule.h"
#include "OnlineECoupons.h"
#include "core/AccessGate.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QHash>
#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

// The rules of the consumption saves (BillStore.h): what a station may do to
// bills through them, checked against the store inside the save's transaction.
namespace {

using dataset::CellState;
using dataset::RecordStatus;

enum class GuardKind
{
    Other,
    Receive,
    Line,
    Technician,
    ByReceive
};

struct GuardTable
{
    GuardKind kind = GuardKind::Other;
    QString name; // as the schema spells it: the only table text that reaches SQL
};

GuardTable guardTableOf(const QString& table)
{
    static const GuardTable tables[] = {
        {GuardKind::Receive, u"T_RECEIVE"_s},
        {GuardKind::Line, u"T_CONSUME"_s},
        {GuardKind::Technician, u"T_CONSUMEWORKER"_s},
        {GuardKind::ByReceive, u"T_GRATISTCONSUME"_s},
        {GuardKind::ByReceive, u"T_TEABILL"_s},
    };
    for (const GuardTable& t : tables) {
        if (t.name.compare(table, Qt::CaseInsensitive) == 0)
            return t;
    }
    return {};
}

QString guardClosed(const QString& receive)
{
    return u"接待单[%1]已经结账, 不能修改"_s.arg(receive);
}

QString guardMissing(const QString& receive)
{
    return u"接待单[%1]不存在"_s.arg(receive);
}

QString guardCheckout(const QString& receive)
{
    return u"接待单[%1]的结账单号只能由结账修改"_s.arg(receive);
}

bool guardAssigned(const DataPacket& d, int record, int field)
{
    return field >= 0 && d.cellState(record, field) != CellState::Unassigned;
}

QString guardText(const DataPacket& d, int record, int field)
{
    if (field < 0 || d.cellState(record, field) != CellState::Value)
        return {};
    return d.value(record, field).toString();
}

// A date-time a station sets: the stations' zero date and earlier mean none.
bool guardTimeSet(const DataPacket& d, int record, int field)
{
    if (field < 0 || d.cellState(record, field) != CellState::Value)
        return false;
    const TDateTime t = d.value(record, field).toDateTime();
    return t.isInRange() && t.value() >= 1.0;
}

// The key of the stored row a modification or deletion names: without it the
// row would be found by its other values, past these checks.
QString guardKey(const DataPacket& d, int record, int idField, const QString& table)
{
    if (idField < 0 || d.cellState(record, idField) != CellState::Value)
        throw EDatabaseError(u"数据包缺少主键字段 F_ID (表 "_s + table + u')');
    return d.value(record, idField).toString();
}

// Each change of the delta; a modification without its original is passed over, as the
// apply refuses that row.
template <class F> void guardEachChange(const DataPacket& d, F&& f)
{
    DeltaSave::forEachChange(d, [&f](RecordStatus st, int r, int original) {
        if (st != RecordStatus::Modified || original >= 0)
            f(st, r, original);
    });
}

struct GuardReceive
{
    bool exists = false;
    QString checkout;
    QString priorCheckout;
    bool open() const { return checkout.isEmpty(); }
};

GuardReceive guardReceive(Store& store, const QString& id)
{
    QSqlQuery q =
        store.exec(u"SELECT F_CHECKOUTID, F_PRIORCHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {id});
    GuardReceive r;
    if (q.next()) {
        r.exists = true;
        r.checkout = q.value(0).toString();
        r.priorCheckout = q.value(1).toString();
    }
    return r;
}

// The bill of a technician line as stored: its line's, or its own when the
// line is not there.
QString guardTechnicianBill(Store& store, const QString& id, QString* worker = nullptr)
{
    QSqlQuery q = store.exec(u"SELECT c.F_RECEIVEID, w.F_RECEIVEID, w.F_WORKERID FROM "
                             u"T_CONSUMEWORKER w LEFT JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                             u"WHERE w.F_ID = ?"_s,
                             {id});
    if (!q.next())
        return {};
    if (worker)
        *worker = q.value(2).toString();
    return q.value(0).isNull() ? q.value(1).toString() : q.value(0).toString();
}

bool guardStartsTechnician(const QString& worker)
{
    return !worker.isEmpty() && !QueueRotation::isPlaceholder(worker);
}

// The technicians waiting lines are given to, by the shop whose queue marks them.
QHash<QString, QSet<QString>> guardGivenOut(Store& store, const QSet<QString>& technicianLines)
{
    QHash<QString, QSet<QString>> byShop;
    for (const QString& line : technicianLines) {
        QSqlQuery q = store.exec(u"SELECT w.F_WORKERID, r.F_SHOPID FROM T_CONSUMEWORKER w JOIN "
                                 u"T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON "
                                 u"r.F_ID = c.F_RECEIVEID WHERE w.F_ID = ?"_s,
                                 {line});
        if (q.next() && guardStartsTechnician(q.value(0).toString()))
            byShop[q.value(1).toString()].insert(q.value(0).toString());
    }
    return byShop;
}

QStringList guardShops(const QHash<QString, QSet<QString>>& byShop)
{
    QStringList shops(byShop.keyBegin(), byShop.keyEnd());
    std::sort(shops.begin(), shops.end());
    return shops;
}

// A waiting line given to a technician marks him in the same transaction, as the mark after
// a dispatch does: a refused save leaves the line waiting and him free.
void markGivenOut(Store& store, const QHash<QString, QSet<QString>>& byShop)
{
    const QDateTime now = Clock::currentDateTime();
    for (const QString& shop : guardShops(byShop)) {
        WorkerQueueStore::lockShop(store, shop);
        const QList<QueueRotation::Row> before = WorkerQueueStore::shopRows(store, shop);
        QList<QueueRotation::Row> rows = before;
        for (const QString& worker : byShop[shop]) {
            QueueRotation::mark(rows, worker, now);
            WorkerQueueStore::release(store, shop, worker);
        }
        WorkerQueueStore::saveRows(store, before, rows);
    }
}

} // namespace

namespace BillStore {

// What a technician line says about who served and what he earns: a save that writes one of
// these on a checked-out bill corrects its technicians.
static bool correctsTechnician(const DataPacket& d, int record)
{
    static const char16_t* const fields[] = {
        u"F_WORKERID",   u"F_HEADSHIPID",  u"F_MONEY",        u"F_DEDUCT",     u"F_ISNAMED",
        u"F_ISADDCLOCK", u"F_MONEYFACTOR", u"F_DEDUCTFACTOR", u"F_DEDUCTTYPE", u"F_CONSUMEID"};
    for (const char16_t* f : fields)
        if (guardAssigned(d, record, d.fieldIndex(QStringView(f))))
            return true;
    return false;
}

// The technicians of a checked-out bill change only as the reports' correction allows,
// whatever the station checked: not in a locked business day, only with right 119 ("修改员工"
// of the performance flow), and, without right 224, not once the bill is older than the
// system parameter InputWorkerDeductDays in days.
static void requireTechnicianCorrection(Store& s, const QString& aReceiveID,
                                        const QString& aCheckoutID)
{
    DayLocks::requireCheckoutOpen(s, aCheckoutID);
    if (!holdsOrTakesRight(119)) {
        QSqlQuery q =
            s.exec(u"SELECT F_NAME FROM T_POPEDOM WHERE F_VALUE = ? ORDER BY F_ID"_s, {119});
        if (q.next() && !q.value(0).toString().isEmpty())
            throw EDatabaseError(
                u"对不起，您没有〖%1〗权限，无法进行操作！"_s.arg(q.value(0).toString()));
        throw EDatabaseError(u"对不起，您没有该权限！"_s);
    }
    if (holdsOrTakesRight(224))
        return;
    QSqlQuery p =
        s.exec(u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'InputWorkerDeductDays'"_s);
    const int days = p.next() ? p.value(0).toString().trimmed().toInt() : 0;
    QSqlQuery r = s.exec(u"SELECT F_DATETIME FROM T_RECEIVE WHERE F_ID = ?"_s, {aReceiveID});
    const QDateTime at = r.next() ? storedDateTime(r.value(0)) : QDateTime();
    if (!at.isValid() || Clock::currentDateTime() > at.addSecs(qint64(days) * 24 * 3600))
        throw EDatabaseError(
            u"接待单已经结帐!并且已经超过重新录入员工的期限[%1]天！请检查!"_s.arg(days));
}

ConsumeSave::ConsumeSave(Store& store, Changes& changes, Bills bills)
    : m_store(store), m_changes(changes), m_bills(bills)
{
}

ConsumeSave::ConsumeSave(Store& store, Changes& changes, const QString& aCheckoutID)
    : m_store(store), m_changes(changes), m_bills(Bills::CheckOut), m_checkoutID(aCheckoutID)
{
}

void ConsumeSave::add(const QString& table, const OleVariant& delta)
{
    add(table, DeltaSave::packetIn(delta));
}

void ConsumeSave::add(const QString& table, std::shared_ptr<const DataPacket> delta)
{
    if (delta)
        m_parts.append({table, std::move(delta)});
}

// A satisfaction card rewards its technician line once: two scans of one card at once must
// not leave two satisfaction lines for it, whatever bills they were saved on.
static void requireOneSatisfactionLine(Store& s, const DataPacket& d)
{
    const int satisfy = d.fieldIndex(u"F_SATISFYCOMSUMEWORKERID");
    if (satisfy < 0)
        return;
    QSet<QString> named;
    guardEachChange(d, [&](RecordStatus st, int r, int) {
        if (st != RecordStatus::Deleted)
            named.insert(guardText(d, r, satisfy).trimmed());
    });
    named.remove(QString());
    for (const QString& line : std::as_const(named)) {
        QSqlQuery q =
            s.exec(u"SELECT COUNT(*) FROM T_CONSUME WHERE F_SATISFYCOMSUMEWORKERID = ?"_s, {line});
        if (q.next() && q.value(0).toInt() > 1)
            throw EDatabaseError(u"技师单[%1]已经有满意项目"_s.arg(line));
    }
}

void ConsumeSave::run()
{
    Store& s = m_store;
    const bool checkOut = m_bills == Bills::CheckOut;
    const bool openOnly = m_bills != Bills::AlsoCheckedOut;
    // In a checkout the only checkout a bill may be given is this one.
    const auto givenThisCheckout = [&](const QString& id) {
        return checkOut && !m_checkoutID.isEmpty() && id == m_checkoutID;
    };
    // Bills whose state before the save counts (rows changed or deleted, and
    // receives changed), and those that must hold the rows afterwards.
    QSet<QString> before;
    QSet<QString> after;
    QSet<QString> insertedReceives;
    QSet<QString> technicianLinesAfter; // resolved to their bill once applied
    QSet<QString> startedTechnicians;   // technician lines a technician starts on
    QSet<QString> startedLines;         // consumption lines whose clock starts
    QSet<QString> givenOut;             // waiting technician lines that get their technician
    QSet<QString> correctedBills;       // stored bills whose technicians change
    QSet<QString> addedTechnicians;     // technician lines the save inserts
    struct ReceiveChange
    {
        QString id;
        bool checkoutSet = false;
        QString checkout;
        bool priorSet = false;
        QString prior;
    };
    QList<ReceiveChange> receiveChanges;

    for (const auto& [tableName, delta] : std::as_const(m_parts)) {
        // Money moves only through the money routine: a bill save touches no balance,
        // card, coupon, credit or log row.
        if (!checkOut)
            MoneySave::refuseMoney(tableName, *delta, u"消费保存"_s);
        if (!checkOut)
            OnlineECoupons::refuseUse(tableName, *delta);
        const GuardTable table = guardTableOf(tableName);
        if (table.kind == GuardKind::Other)
            continue;
        const DataPacket& d = *delta;
        const int id = d.fieldIndex(u"F_ID");
        const int receive = d.fieldIndex(u"F_RECEIVEID");
        if (table.kind == GuardKind::Receive) {
            const int checkout = d.fieldIndex(u"F_CHECKOUTID");
            const int prior = d.fieldIndex(u"F_PRIORCHECKOUTID");
            guardEachChange(d, [&](RecordStatus st, int r, int original) {
                if (st == RecordStatus::Inserted) {
                    const QString newId = guardText(d, r, id);
                    const QString closing = guardText(d, r, checkout);
                    const QString priorClosing = guardText(d, r, prior);
                    if ((!closing.isEmpty() && !givenThisCheckout(closing)) ||
                        (!priorClosing.isEmpty() && !givenThisCheckout(priorClosing)))
                        throw EDatabaseError(guardCheckout(newId));
                    insertedReceives.insert(newId);
                    return;
                }
                const QString key = guardKey(d, original, id, table.name);
                before.insert(key);
                if (st == RecordStatus::Modified) {
                    receiveChanges.append({key, guardAssigned(d, r, checkout),
                                           guardText(d, r, checkout), guardAssigned(d, r, prior),
                                           guardText(d, r, prior)});
                }
            });
            continue;
        }
        const int worker = d.fieldIndex(u"F_WORKERID");
        const int consume = d.fieldIndex(u"F_CONSUMEID");
        const int start = d.fieldIndex(u"F_STARTDATETIME");
        const int end = d.fieldIndex(u"F_ENDDATETIME");
        guardEachChange(d, [&](RecordStatus st, int r, int original) {
            if (st == RecordStatus::Inserted) {
                if (table.kind == GuardKind::Technician) {
                    const QString newId = guardText(d, r, id);
                    technicianLinesAfter.insert(newId);
                    addedTechnicians.insert(newId);
                    if (guardStartsTechnician(guardText(d, r, worker)))
                        startedTechnicians.insert(newId);
                } else {
                    after.insert(guardText(d, r, receive));
                }
                return;
            }
            const QString key = guardKey(d, original, id, table.name);
            const QString newKey =
                st == RecordStatus::Modified && guardAssigned(d, r, id) ? guardText(d, r, id) : key;
            if (table.kind == GuardKind::Technician) {
                QString storedWorker;
                const QString bill = guardTechnicianBill(s, key, &storedWorker);
                if (!bill.isEmpty())
                    before.insert(bill);
                if (!bill.isEmpty() && (st != RecordStatus::Modified || correctsTechnician(d, r)))
                    correctedBills.insert(bill);
                if (st != RecordStatus::Modified)
                    return;
                if (guardAssigned(d, r, consume) || guardAssigned(d, r, receive))
                    technicianLinesAfter.insert(newKey);
                const QString newWorker = guardText(d, r, worker);
                if (guardAssigned(d, r, worker) && newWorker != storedWorker &&
                    guardStartsTechnician(newWorker)) {
                    startedTechnicians.insert(newKey);
                    if (QueueRotation::isPlaceholder(storedWorker))
                        givenOut.insert(newKey);
                }
                return;
            }
            // The stored row's bill; a row not stored is refused by the apply.
            QString bill;
            bool started = false;
            bool ended = false;
            if (table.kind == GuardKind::Line) {
                QSqlQuery q = s.exec(u"SELECT F_RECEIVEID, F_STARTDATETIME, F_ENDDATETIME FROM "
                                     u"T_CONSUME WHERE F_ID = ?"_s,
                                     {key});
                if (q.next()) {
                    bill = q.value(0).toString();
                    started = storedDateTime(q.value(1)).isValid();
                    ended = storedDateTime(q.value(2)).isValid();
                }
            } else {
                QSqlQuery q = s.exec(
                    u"SELECT F_RECEIVEID FROM "_s + table.name + u" WHERE F_ID = ?"_s, {key});
                if (q.next())
                    bill = q.value(0).toString();
            }
            if (!bill.isEmpty())
                before.insert(bill);
            if (st != RecordStatus::Modified)
                return;
            if (guardAssigned(d, r, receive))
                after.insert(guardText(d, r, receive));
            if (table.kind == GuardKind::Line &&
                ((!started && guardTimeSet(d, r, start)) ||
                 (ended && guardAssigned(d, r, end) && !guardTimeSet(d, r, end))))
                startedLines.insert(newKey);
        });
    }

    // The stored bills the save starts from, each held until the commit, so
    // that a checkout committing meanwhile is seen (in the order of their ids,
    // as every save takes them).
    QStringList held(before.begin(), before.end());
    for (const QString& id : std::as_const(after)) {
        if (!before.contains(id) && !insertedReceives.contains(id))
            held << id;
    }
    std::sort(held.begin(), held.end());
    for (const QString& id : std::as_const(held))
        s.exec(u"UPDATE T_RECEIVE SET F_ID = F_ID WHERE F_ID = ?"_s, {id});
    QHash<QString, GuardReceive> stored;
    for (const QString& id : std::as_const(held))
        stored.insert(id, guardReceive(s, id));
    QStringList beforeIds(before.begin(), before.end());
    std::sort(beforeIds.begin(), beforeIds.end());
    for (const QString& id : std::as_const(beforeIds)) {
        const GuardReceive& r = stored[id];
        if (!r.exists)
            throw EDatabaseError(guardMissing(id));
        if (openOnly && !r.open())
            throw EDatabaseError(guardClosed(id));
    }
    if (!openOnly) {
        QStringList corrected(correctedBills.begin(), correctedBills.end());
        std::sort(corrected.begin(), corrected.end());
        for (const QString& id : std::as_const(corrected))
            if (const GuardReceive& r = stored[id]; r.exists && !r.open())
                requireTechnicianCorrection(s, id, r.checkout);
    }
    for (const ReceiveChange& c : std::as_const(receiveChanges)) {
        const GuardReceive& r = stored[c.id];
        const bool checkoutKept = !c.checkoutSet || c.checkout == r.checkout;
        const bool priorKept = !c.priorSet || c.prior == r.priorCheckout;
        const bool closedHere = c.checkoutSet && r.checkout.isEmpty() &&
                                givenThisCheckout(c.checkout);
        const bool priorHere = c.priorSet && r.priorCheckout.isEmpty() &&
                               givenThisCheckout(c.prior);
        if ((!checkoutKept && !closedHere) || (!priorKept && !priorHere))
            throw EDatabaseError(guardCheckout(c.id));
    }

    for (const auto& [table, delta] : std::as_const(m_parts)) {
        StockStore::applyTable(s, table, *delta);
        m_changes.note(table, *delta);
    }
    for (const auto& [table, delta] : std::as_const(m_parts))
        if (table.compare(u"T_TICKET"_s, Qt::CaseInsensitive) == 0)
            OnlineECoupons::requireOneCouponPerCode(s, *delta);
    for (const auto& [table, delta] : std::as_const(m_parts))
        if (table.compare(u"T_CONSUME"_s, Qt::CaseInsensitive) == 0)
            requireOneSatisfactionLine(s, *delta);

    // Where the rows are now: every bill they name exists and, for these
    // saves, is still open.
    QSet<QString> correctedAfter;
    for (const QString& line : std::as_const(technicianLinesAfter)) {
        const QString bill = guardTechnicianBill(s, line);
        if (bill.isEmpty())
            throw EDatabaseError(guardMissing(bill));
        after.insert(bill);
        if (!openOnly && addedTechnicians.contains(line) && !correctedBills.contains(bill))
            correctedAfter.insert(bill);
    }
    QStringList correctedLater(correctedAfter.begin(), correctedAfter.end());
    std::sort(correctedLater.begin(), correctedLater.end());
    for (const QString& id : std::as_const(correctedLater))
        if (const GuardReceive r = guardReceive(s, id); r.exists && !r.open())
            requireTechnicianCorrection(s, id, r.checkout);
    QStringList afterIds(after.begin(), after.end());
    std::sort(afterIds.begin(), afterIds.end());
    for (const QString& id : std::as_const(afterIds)) {
        const GuardReceive r = guardReceive(s, id);
        if (!r.exists)
            throw EDatabaseError(guardMissing(id));
        if (openOnly && !r.open() && !givenThisCheckout(r.checkout))
            throw EDatabaseError(guardClosed(id));
    }

    for (const QString& line : std::as_const(startedLines)) {
        QSqlQuery q = s.exec(u"SELECT F_ID FROM T_CONSUMEWORKER WHERE F_CONSUMEID = ?"_s, {line});
        while (q.next())
            startedTechnicians.insert(q.value(0).toString());
    }
    // The queues these lines are marked in are locked before the technicians, as every writer
    // of a queue that checks technicians takes them.
    const QHash<QString, QSet<QString>> givenOutByShop = guardGivenOut(s, givenOut);
    for (const QString& shop : guardShops(givenOutByShop))
        WorkerQueueStore::lockShop(s, shop);
    requireTechniciansFree(s, startedTechnicians);
    markGivenOut(s, givenOutByShop);
}

void requireTechniciansFree(Store& store, const QSet<QString>& technicianLines)
{
    if (technicianLines.isEmpty())
        return;
    // The technicians these lines start and the bills they start them on; of those a guest
    // named, only the bills where his clock runs.
    QHash<QString, QSet<QString>> startedOn;
    QHash<QString, QSet<QString>> namedRunningOn;
    // The technicians a guest named on each bill, read once a bill from the bill's lines (the
    // technician's own rows are his whole history): asked line by line, a long bill read its
    // own lines once for each of them.
    QHash<QString, QSet<QString>> namedOn;
    const auto namedOnBill = [&](const QString& aBill) -> const QSet<QString>& {
        auto it = namedOn.find(aBill);
        if (it != namedOn.end())
            return *it;
        QSet<QString> named;
        QSqlQuery q = store.exec(u"SELECT DISTINCT w.F_WORKERID FROM T_CONSUME c CROSS JOIN "
                                 u"T_CONSUMEWORKER w WHERE w.F_CONSUMEID = c.F_ID AND "
                                 u"c.F_RECEIVEID = ? AND w.F_ISNAMED = 1"_s,
                                 {aBill});
        while (q.next())
            named.insert(q.value(0).toString());
        return *namedOn.insert(aBill, named);
    };
    for (const QString& line : technicianLines) {
        QSqlQuery q = store.exec(
            u"SELECT w.F_WORKERID, r.F_ID, r.F_SHOPID, c.F_ENDDATETIME, c.F_STARTDATETIME FROM "
            u"T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON "
            u"r.F_ID = c.F_RECEIVEID WHERE w.F_ID = ? AND c.F_GOODSID <> 'StopClock' AND "_s +
                openBill(u"r"_s),
            {line});
        if (!q.next() || storedDateTime(q.value(3)).isValid())
            continue;
        const QString worker = q.value(0).toString();
        const QString bill = q.value(1).toString();
        const bool running = storedDateTime(q.value(4)).isValid();
        if (!guardStartsTechnician(worker))
            continue;
        q.finish();
        // A guest who names a technician waits for him: on that bill his lines wait while he
        // serves elsewhere, and the station reminds him; his clock there starts only once he
        // is free.
        const bool isNamed = namedOnBill(bill).contains(worker);
        if (isNamed && !running)
            continue;
        (isNamed ? namedRunningOn : startedOn)[worker].insert(bill);
    }
    // A second station placing the same technician waits here and then sees this one's line.
    // The lock is the technician's own, not his shop's queue: the check writes no queue, and
    // saves of a shop that place other technicians go on side by side.
    QSet<QString> placed(startedOn.keyBegin(), startedOn.keyEnd());
    for (auto it = namedRunningOn.keyBegin(); it != namedRunningOn.keyEnd(); ++it)
        placed.insert(*it);
    QStringList locked(placed.begin(), placed.end());
    std::sort(locked.begin(), locked.end());
    WorkerQueueStore::lockTechnicians(store, locked);
    if (locked.isEmpty())
        return;
    // Their lines on open bills. Two roads read the same rows: from the technicians' own rows
    // through their index (T_CONSUMEWORKER by F_WORKERID), each line and bill then by its key,
    // or from the open bills and their lines ("|| ''" keeps the technician's index out of it).
    // The first costs what these technicians ever served, the second what all shops have open
    // now: a full evening made every save read hundreds of bills for five new technicians, a
    // year of history made a technician's own rows thousands. Counted through the indexes (no
    // row read, and never past the open bills' share), the cheaper road is taken. The CROSS
    // JOINs keep SQLite's order.
    struct OpenLine
    {
        QString bill;
        QString room;
        bool started = false;
        bool ended = false;
    };
    QHash<QString, QList<OpenLine>> openLinesOf;
    {
        QVariantList binds;
        const QString in = marks(locked, binds);
        const auto count = [&](const QString& aSql, const QVariantList& aBinds) {
            QSqlQuery q = store.exec(aSql, aBinds);
            return q.next() ? q.value(0).toLongLong() : 0;
        };
        // About two lines of two technicians each on an open bill.
        const qint64 openShare = std::max<qint64>(
            64, 4 * count(u"SELECT COUNT(*) FROM T_RECEIVE r WHERE "_s + openBill(u"r"_s), {}));
        QVariantList limited = binds;
        limited << openShare;
        const bool byTechnician =
            count(u"SELECT COUNT(*) FROM (SELECT 1 FROM T_CONSUMEWORKER WHERE F_WORKERID IN ("_s +
                      in + u") LIMIT ?) own"_s,
                  limited) < openShare;
        const QString columns =
            u"SELECT w.F_WORKERID, r.F_ID, COALESCE(NULLIF(rm.F_SHOWID, ''), NULLIF(r.F_ROOMID, "
            u"''), r.F_HANDBRANDID), c.F_STARTDATETIME, c.F_ENDDATETIME FROM "_s;
        const QString rest = u" AND c.F_GOODSID <> 'StopClock' AND "_s + openBill(u"r"_s) +
                             u" ORDER BY w.F_WORKERID, r.F_ID, w.F_ID"_s;
        QSqlQuery q = store.exec(
            byTechnician
                ? columns +
                      u"T_CONSUMEWORKER w CROSS JOIN T_CONSUME c CROSS JOIN T_RECEIVE r LEFT JOIN "
                      u"T_ROOM rm ON rm.F_ID = r.F_ROOMID WHERE w.F_WORKERID IN ("_s +
                      in + u") AND c.F_ID = w.F_CONSUMEID AND r.F_ID = c.F_RECEIVEID"_s + rest
                : columns +
                      u"T_RECEIVE r CROSS JOIN T_CONSUME c CROSS JOIN T_CONSUMEWORKER w LEFT JOIN "
                      u"T_ROOM rm ON rm.F_ID = r.F_ROOMID WHERE c.F_RECEIVEID = r.F_ID AND "
                      u"w.F_CONSUMEID = c.F_ID AND (w.F_WORKERID || '') IN ("_s +
                      in + u")"_s + rest,
            binds);
        while (q.next())
            openLinesOf[q.value(0).toString()].append(
                {q.value(1).toString(), q.value(2).toString(), storedDateTime(q.value(3)).isValid(),
                 storedDateTime(q.value(4)).isValid()});
    }
    // He may be on one bill only: the first of those the save starts him on, when he was on
    // none before; a named technician may wait elsewhere, but no other clock of his runs.
    const auto requireOnly = [&](const QHash<QString, QSet<QString>>& startedBy,
                                 bool aRunningOnly) {
        QStringList workers(startedBy.keyBegin(), startedBy.keyEnd());
        std::sort(workers.begin(), workers.end());
        for (const QString& worker : std::as_const(workers)) {
            const QSet<QString>& bills = startedBy[worker];
            const QString first = *std::min_element(bills.begin(), bills.end());
            for (const OpenLine& l : std::as_const(openLinesOf[worker])) {
                if (l.bill == first || l.ended || (aRunningOnly && !l.started))
                    continue;
                throw EDatabaseError(u"员工【%1】正在房间【%2】上钟"_s.arg(
                    WorkerQueueStore::shownNumber(store, worker), l.room));
            }
        }
    };
    requireOnly(namedRunningOn, true);
    requireOnly(startedOn, false);
}

} // namespace BillStore
