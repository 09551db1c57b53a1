/*
 * Starts, ends and reports room cleanings stored as rows of T_DEPURATE. Both ways of starting one,
 * addRecord and SetDepurateState, first take the room's row, then look for a running cleaning and
 * only then insert, all inside one transaction; this order keeps a room to one running cleaning.
 * After a successful write the shop is passed to BillMarks::changed, outside the transaction. The
 * list queries share records(), which joins the room and shop names, while the efficiency report
 * aggregates finished rows through BillMarks. The rule's methods become callable through the
 * registration at the end.
 */
#include "BillMarks.h"
#include "BillStore.h"
#include "RuleTransaction.h"

#include "core/ServerContext.h"
#include "methods/DepurateRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"

#include <QMap>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Cleaning records: one per cleaning of a room, running until its end is set
// (docs/station/bill-marks-and-reminders.md).
namespace depurate_rule {
namespace {

// The answers of AddRoom and AddRoomWithReceive.
enum AddRoomResult { Added = 0, IdTaken = 1, NoSuchRoom = 2, AlreadyCleaning = 3, BadCount = 4 };

// Shared by the check before a start and by the UPDATE that ends a cleaning, so both mean the same
// rows by "running".
const QString kRunning = u"F_ENDTIME IS NULL"_s;

// Takes the room's row inside the caller's transaction, so that two cleanings
// of one room started at once are checked one after the other; false when the
// shop has no such room.
bool takeRoom(Store& s, const QString& room, const QString& shop)
{
    // The assignment changes no value. It is there for the write lock on the row, held until the
    // transaction ends, and for the count of matched rows.
    QSqlQuery q =
        s.exec(u"UPDATE T_ROOM SET F_ID = F_ID WHERE F_ID = ? AND F_SHOPID = ?"_s, {room, shop});
    return q.numRowsAffected() == 1;
}

// The answer holds only for a caller that has already taken the room in the same transaction;
// otherwise another station could insert between this check and the write.
bool cleaning(Store& s, const QString& room, const QString& shop)
{
    QSqlQuery q = s.exec(u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ROOMID = ? AND F_SHOPID = ? "
                         u"AND "_s + kRunning,
                         {room, shop});
    return q.next() && q.value(0).toInt() > 0;
}

// receive must hold exactly five values in the order of the last five columns of the INSERT: the
// ids, then the received, named, normal and added amounts. Refusals return before the INSERT, so
// any answer but Added leaves no new record.
int addRecord(ServerContext& ctx, const QString& room, const QString& shop, const QString& id,
              const QString& workers, const QVariantList& receive)
{
    const int result = RuleTransaction::run(ctx.store, [&] {
        QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_DEPURATE WHERE F_ID = ?"_s, {id});
        // A blank id is answered as IdTaken too, without reading the count.
        const bool taken = id.trimmed().isEmpty() || (q.next() && q.value(0).toInt() > 0);
        // Ends the read before the same transaction goes on to write.
        q.finish();
        if (taken)
            return int(IdTaken);
        if (!takeRoom(ctx.store, room, shop))
            return int(NoSuchRoom);
        if (cleaning(ctx.store, room, shop))
            return int(AlreadyCleaning);
        const QDateTime now = Clock::currentDateTime();
        // The classic board names no technician with two single quotes.
        const QString named = workers.trimmed() == u"''"_s ? QString() : workers.trimmed();
        // One clock reading fills both F_DATETIME and F_STARTTIME, so they are equal in a new
        // record. These six values plus the five of receive match the eleven marks.
        QVariantList binds{id, now, room, shop, now, named.left(500)};
        binds << receive;
        ctx.store.exec(u"INSERT INTO T_DEPURATE (F_ID, F_DATETIME, F_ROOMID, F_SHOPID, F_STARTTIME, "
                       u"F_WORKERIDS, F_RECEIVEIDS, F_RECEIVEAMOUNT, F_NAMEDAMOUNT, "
                       u"F_NORMALAMOUNT, F_ADDAMOUNT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                       binds);
        return int(Added);
    });
    // Runs after the transaction has returned, and not for a refused start, which changed nothing
    // to show.
    if (result == Added)
        BillMarks::changed(ctx, shop);
    return result;
}

// WorkerIDs are kept as sent: record ids from the checkout, technicians'
// numbers from the background service.
int AddRoom(ServerContext& ctx, const QString& aRoomID, const QString& aShopID,
            const QString& aAutoID, const QString& WorkerIDs)
{
    // Five nulls leave the receive columns NULL, which stays distinct from the zero counts
    // AddRoomWithReceive can store.
    return addRecord(ctx, aRoomID, readShop(TDepurateRule::AddRoom, aShopID), aAutoID, WorkerIDs,
                     {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});
}

int AddRoomWithReceive(ServerContext& ctx, const QString& aRoomID, const QString& aShopID,
                       const QString& aAutoID, const QString& WorkerIDs,
                       const QString& ReceiveIds, int aReceiveAmount, int aNamedAmount,
                       int aNormalAmount, int aAddAmount)
{
    const QString shop = readShop(TDepurateRule::AddRoomWithReceive, aShopID);
    // Zero is a valid count; one negative count refuses the call before the transaction starts.
    if (aReceiveAmount < 0 || aNamedAmount < 0 || aNormalAmount < 0 || aAddAmount < 0)
        return BadCount;
    const QString receives = parseInList(ReceiveIds, u"接待单"_s).join(u',');
    return addRecord(ctx, aRoomID, shop, aAutoID, WorkerIDs,
                     {receives.left(500), aReceiveAmount, aNamedAmount, aNormalAmount, aAddAmount});
}

// Gives the shop, a dash and the counter padded with zeros. For shop "01", counter 42 and a key
// width of 6 this is "01-000042"; without a shop it is "000042". The width is a minimum, so a
// longer number is not cut.
QString newDepurateId(Store& s, const QString& shop)
{
    const QString table = u"T_DEPURATE"_s;
    const qint64 n = IdCounter::reserveWithin(s, table, shop, 1);
    const QString number = u"%1"_s.arg(qlonglong(n), keyDigitsOf(table), 10, QChar(u'0'));
    return shop.isEmpty() ? number : shop + u'-' + number;
}

// "S" starts a cleaning of the room when none runs (false when one does), "E"
// ends the running one; the worker "随意" stands for anyone. Checked and
// written in one transaction that holds the room.
bool SetDepurateState(ServerContext& ctx, const QString& aRoomID, const QString& aShopID,
                      const QString& aWorkerID, const QString& aType)
{
    // False covers several cases alike: an unknown type, a room the shop does not have, a start
    // while one runs, an end with none running, and a transaction that did not go through.
    const QString shop = readShop(TDepurateRule::SetDepurateState, aShopID);
    const QString kind = aType.trimmed().toUpper();
    if (kind != u"S"_s && kind != u"E"_s)
        return false;
    const QString worker = aWorkerID.trimmed().left(10);
    // Set only after a write took effect; the early returns in the transaction leave it false,
    // which is how they reach the caller.
    bool changed = false;
    const bool done = RuleTransaction::attempt(ctx.store, u"TDepurateRule.SetDepurateState"_s, [&] {
        Store& s = ctx.store;
        if (!takeRoom(s, aRoomID, shop))
            return;
        const QDateTime now = Clock::currentDateTime();
        if (kind == u"S"_s) {
            if (cleaning(s, aRoomID, shop))
                return;
            // Writes F_WORKERID, while addRecord fills F_WORKERIDS and leaves this column out.
            s.exec(u"INSERT INTO T_DEPURATE (F_ID, F_DATETIME, F_ROOMID, F_WORKERID, F_STARTTIME, "
                   u"F_SHOPID) VALUES (?, ?, ?, ?, ?, ?)"_s,
                   {newDepurateId(s, shop), now, aRoomID, worker, now, shop});
            changed = true;
        } else {
            // The worker given at the start is kept; the one ending the cleaning is stored only
            // where none was. Started by "7" and ended by "12" stays "7"; started with an empty
            // worker it becomes "12".
            QSqlQuery q = s.exec(u"UPDATE T_DEPURATE SET F_ENDTIME = ?, F_WORKERID = CASE WHEN "
                                 u"F_WORKERID IS NULL OR F_WORKERID = '' THEN ? ELSE F_WORKERID "
                                 u"END WHERE F_ROOMID = ? AND F_SHOPID = ? AND "_s +
                                     kRunning,
                                 {now, worker, aRoomID, shop});
            changed = q.numRowsAffected() > 0;
        }
    });
    if (!done || !changed)
        return false;
    BillMarks::changed(ctx, shop);
    return true;
}

QList<const CatalogueField*> depurateFields()
{
    // Built once. The list holds pointers, so the two added fields are static as well and outlive
    // the call.
    static const QList<const CatalogueField*> list = [] {
        static const CatalogueField names[] = {{.name = u"F_LINKROOMNAME"_s, .size = 20},
                                               {.name = u"F_LINKSHOPNAME"_s, .size = 50}};
        QList<const CatalogueField*> l = BillMarks::tableFields(u"T_DEPURATE"_s);
        // These two must stay last: records() takes the final two fields as joined columns, not
        // columns of T_DEPURATE.
        l << &names[0] << &names[1];
        return l;
    }();
    return list;
}

// where goes into the SQL as text, so it must be fixed text on alias d with a ? for each entry of
// binds, in the same order.
OleVariant records(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    const QList<const CatalogueField*> fields = depurateFields();
    QStringList columns;
    // Stops before the two joined fields: with five fields, i runs from 0 to 2. The columns
    // selected next then line up with the field list.
    for (qsizetype i = 0; i + 2 < fields.size(); ++i)
        columns << u"d."_s + fields[i]->name;
    columns << u"rm.F_SHOWID"_s << u"sh.F_NAME"_s;
    // The left joins keep a cleaning in the list even when its room or shop row is gone; the name
    // is then null.
    QSqlQuery q = ctx.store.exec(u"SELECT "_s + columns.join(u", "_s) +
                                     u" FROM T_DEPURATE d LEFT JOIN T_ROOM rm ON rm.F_ID = "
                                     u"d.F_ROOMID LEFT JOIN T_SHOP sh ON sh.F_ID = d.F_SHOPID "
                                     u"WHERE "_s +
                                     where + u" ORDER BY d.F_DATETIME, d.F_ID"_s,
                                 binds);
    return BillMarks::queryRows(ctx, fields, q);
}

OleVariant GetDepurateDataByDate(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                 const QString& aShopID)
{
    QVariantList binds;
    // condition() appends the shop values to binds, so it has to run before the dates are added,
    // as its marks come first in the SQL.
    const QString shops =
        readShops(TDepurateRule::GetDepurateDataByDate, aShopID).condition(u"d.F_SHOPID"_s, binds);
    binds << BillStore::dateBound(aStart, false) << BillStore::dateBound(aEnd, true);
    return records(ctx, shops + u" AND d.F_DATETIME >= ? AND d.F_DATETIME <= ?"_s, binds);
}

OleVariant GetDepurateDataToMonitor(ServerContext& ctx, const QString& aShopID)
{
    // No date limit: a cleaning left running since an earlier day is still listed.
    return records(ctx, u"d.F_SHOPID = ? AND d.F_ENDTIME IS NULL"_s, {aShopID});
}

// Per cleaner, the cleanings of the period that ended: how many, their minutes in all and
// the minutes per cleaning.
OleVariant GetDepurateEfficiency(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                 const QString& aShopID, const QString& aWorkerID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_COUNT"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_TIMECOUNT"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 18,
         .scale = 2},
        {.name = u"F_EFFICIENCY"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 18,
         .scale = 2},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3]};
    QVariantList binds;
    // The period tests F_DATETIME, not the end, so a cleaning recorded inside it counts even if it
    // ended later.
    QString where =
        readShops(TDepurateRule::GetDepurateEfficiency, aShopID).condition(u"F_SHOPID"_s, binds) +
        u" AND F_DATETIME >= ? AND F_DATETIME <= ? AND F_ENDTIME IS NOT NULL"_s;
    binds << BillStore::dateBound(aStart, false) << BillStore::dateBound(aEnd, true);
    // A blank worker means all cleaners. The extra condition goes last in both the text and binds.
    if (!aWorkerID.trimmed().isEmpty()) {
        where += u" AND F_WORKERID = ?"_s;
        binds << aWorkerID.trimmed();
    }
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_WORKERID, F_STARTTIME, F_ENDTIME FROM T_DEPURATE WHERE "_s + where, binds);
    QList<QVariantList> rows;
    // Each row's values follow the order of list above.
    for (const BillMarks::WorkerEfficiency& w : BillMarks::workerEfficiency(q))
        rows << QVariantList{w.worker, w.count, QVariant::fromValue(w.minutes),
                             QVariant::fromValue(w.perJob)};
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

} // namespace
} // namespace depurate_rule

// The one function here visible outside; the handlers sit in an unnamed namespace, so a new one is
// reachable only once it is registered below.
void registerDepurateRule(RpcDispatcher& d)
{
    using namespace depurate_rule;
    namespace D = TDepurateRule;
    ServerClass(d)
        .method(D::AddRoom, &AddRoom)
        .method(D::AddRoomWithReceive, &AddRoomWithReceive)
        .method(D::SetDepurateState, &SetDepurateState)
        .method(D::GetDepurateDataByDate, &GetDepurateDataByDate)
        .method(D::GetDepurateDataToMonitor, &GetDepurateDataToMonitor)
        .notSupported(D::CheckRoomIsDepurate)
        .method(D::GetDepurateEfficiency, &GetDepurateEfficiency)
        .notSupported(D::SetCheckupState)
        .notSupported(D::SetHandBrandOutRoom);
}
