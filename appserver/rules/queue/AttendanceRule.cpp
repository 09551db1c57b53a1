/*
 * Serves the stations' attendance calls: listings, counts, saves, card clockings with their effect
 * on the shop's queue, start delays and the month sheet. The reads build a WHERE text and its bind
 * list side by side and hand both to a packet builder. The saves run inside RuleTransaction::save,
 * and those that touch the queue keep one order: check the arguments, lock the shop, write the
 * rows, then move the queue state. No state is held here between calls; what calls share lies in
 * the tables and behind the shop and worker locks. registerAttendanceRule at the end ties the
 * functions to their remote names.
 */
#include "AttendanceClockRule.h"
#include "BillStore.h"
#include "MasterDataRule.h"
#include "QueueRotation.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"
#include "TimeKeeping.h"
#include "WorkerQueueStore.h"

#include "DateTime.h"
#include "Exception.h"
#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/AttendanceRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/RowReader.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "dataset/DataPacket.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

// Attendance records (see docs/server/queue.md): the rows of a span,
// their counts, the log, start delay adjustments, card clockings with the queue state, and
// the month sheet. Every value the stations send is bound.
namespace attendance_rule {
namespace {

using TimeKeeping::at;

// The conditions every read shares: the span on the time column (an open side when empty),
// the worker, the shift and the shop when named.
QString attWhere(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                 const QString& aWorkerID, const QString& aScheduleID, const QString& aShopID,
                 QVariantList& binds, const QString& timeColumn = u"F_DATETIME"_s)
{
    // A condition that is true for any row lets each later one be appended with a leading AND, and
    // keeps the WHERE valid when no filter is given.
    QString where = u"1 = 1"_s;
    const QDateTime start = BillStore::dateBound(aStartDate, false);
    const QDateTime end = BillStore::dateBound(aEndDate, true);
    if (start.isValid()) {
        where += u" AND "_s + timeColumn + u" >= ?"_s;
        // Binds are positional, so each value is added in the same step as its question mark. A
        // caller that adds conditions with marks of its own must put them after this text and
        // append their values after these.
        binds << at(ctx.store, start);
    }
    if (end.isValid()) {
        where += u" AND "_s + timeColumn + u" <= ?"_s;
        binds << at(ctx.store, end);
    }
    for (const auto& [field, value] :
         {std::pair{u"F_WORKERID"_s, aWorkerID}, std::pair{u"F_SCHEDULEID"_s, aScheduleID},
          std::pair{u"F_SHOPID"_s, aShopID}}) {
        // A blank worker, shift or shop adds no condition, so it means all of them rather than
        // rows with an empty field.
        if (value.trimmed().isEmpty())
            continue;
        where += u" AND "_s + field + u" = ?"_s;
        binds << value.trimmed();
    }
    return where;
}

// The two conditions split the table without overlap: a row whose F_ISOUT is null belongs to duty.
// The null test is needed because in SQL NULL <> 1 is not true, and the brackets keep the OR from
// swallowing the conditions it is joined to with AND.
const QString kAttOutRow = u"F_ISOUT = 1"_s;
const QString kAttDutyRow = u"(F_ISOUT IS NULL OR F_ISOUT <> 1)"_s;

// IsOut chooses between the outings and the duty rows; the two are not returned together. F_ID
// settles the order of rows with the same time, so repeated reads list them alike.
OleVariant GetByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aWorkerID, const QString& aScheduleID, const QString& aShopID,
                       bool IsOut)
{
    QVariantList binds;
    const QString where =
        attWhere(ctx, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID, binds) + u" AND "_s +
        (IsOut ? kAttOutRow : kAttDutyRow);
    return layoutPacket(ctx.store.database(), u"T_ATTENDANCE"_s,
                        serverTableFields(u"T_ATTENDANCE"_s),
                        where + u" ORDER BY F_DATETIME, F_ID"_s, binds);
}

// The on- and off-duty rows whose due time falls in the span.
OleVariant GetByOnTime(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aWorkerID, const QString& aScheduleID, const QString& aShopID)
{
    // The span is laid on F_ONTIME instead of the clocking's own time. A row without a due time
    // therefore drops out as soon as one side of the span is given, since a comparison with null
    // is not true.
    QVariantList binds;
    const QString where =
        attWhere(ctx, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID, binds, u"F_ONTIME"_s) +
        u" AND "_s + kAttDutyRow;
    return layoutPacket(ctx.store.database(), u"T_ATTENDANCE"_s,
                        serverTableFields(u"T_ATTENDANCE"_s),
                        where + u" ORDER BY F_ONTIME, F_DATETIME, F_ID"_s, binds);
}

OleVariant GetByAutoID(ServerContext& ctx, const QString& autoID)
{
    return layoutPacket(ctx.store.database(), u"T_ATTENDANCE"_s,
                        serverTableFields(u"T_ATTENDANCE"_s), u"F_ID = ?"_s, {autoID.trimmed()});
}

// Counts duty rows and outings in one pass over the same rows, so the two numbers add up to all
// the rows matched. Rows with F_ISOUT null, 0 and 1 give an attendance count of 2 and an outing
// count of 1, the null falling to the ELSE branch.
void GetCountByWorkerId(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                        const QString& aWorkerID, const QString& aScheduleID,
                        const QString& aShopID, int& oAttendanceCount, int& oOutCount)
{
    QVariantList binds;
    const QString where =
        attWhere(ctx, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID, binds);
    // SUM over no rows yields null, not zero; COALESCE turns that into 0 for a span without
    // clockings.
    QSqlQuery q =
        ctx.store.exec(u"SELECT COALESCE(SUM(CASE WHEN "_s + kAttOutRow +
                           u" THEN 0 ELSE 1 END), 0), COALESCE(SUM(CASE WHEN "_s + kAttOutRow +
                           u" THEN 1 ELSE 0 END), 0) FROM T_ATTENDANCE "
                           u"WHERE "_s +
                           where,
                       binds);
    oAttendanceCount = 0;
    oOutCount = 0;
    if (q.next()) {
        oAttendanceCount = q.value(0).toInt();
        oOutCount = q.value(1).toInt();
    }
}

// A clocking on or off duty typed in by hand: marked F_ISHANDCRAFT 1 and no outing (the room
// board's outings carry the mark too).
bool manualRow(const DataPacket& delta, int r)
{
    // A delta need not carry both columns. Without F_ISHANDCRAFT no row counts as manual; without
    // F_ISOUT a row marked by hand counts as a duty clocking.
    const int handcraft = delta.fieldIndex(u"F_ISHANDCRAFT");
    const int out = delta.fieldIndex(u"F_ISOUT");
    return handcraft >= 0 && delta.value(r, handcraft).toInt() == 1 &&
           (out < 0 || delta.value(r, out).toInt() != 1);
}

// Checks the hand-entered rows of a save like the card's clockings (defined below).
void refuseRepeatedManualRows(Store& store, const DataPacket& delta);

// The board's going out and coming back are new rows, which any front desk adds (for its own
// shop's workers, as every save checks the shop); a clocking entered by hand asks
// the manual attendance's right to add (242), correcting a stored row its right to edit (243),
// removing one its right to delete (244). A hand-entered row that repeats a clocking already
// stored is refused as a repeated swipe is.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // With no packet there is nothing to save: the call reports zero errors and an empty message,
    // and asks for no right.
    const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
    if (!delta) {
        oErrorCount = 0;
        oMessage.clear();
        return;
    }
    // The whole delta is walked once to learn which kinds of change it holds. Each right is then
    // asked for once, before the transaction opens, and a mixed delta needs all the rights that
    // apply to it.
    bool manual = false;
    bool changes = false;
    bool deletes = false;
    DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
        // An inserted row that is not manual, such as an outing, sets none of the flags and so
        // asks for no right here.
        manual = manual || (s == dataset::RecordStatus::Inserted && manualRow(*delta, r));
        changes = changes || s == dataset::RecordStatus::Modified;
        deletes = deletes || s == dataset::RecordStatus::Deleted;
    });
    if (manual)
        requireRightNamed(ctx, 242);
    if (changes)
        requireRightNamed(ctx, 243);
    if (deletes)
        requireRightNamed(ctx, 244);
    // The repeat check must come before the delta is applied; afterwards each new row would find
    // itself in the table and be refused as its own duplicate.
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        if (manual)
            refuseRepeatedManualRows(ctx.store, *delta);
        DeltaSave::applyDelta(ctx.store, u"T_ATTENDANCE"_s, *delta);
    });
}

// The span of a listing; a blank side is open.
std::pair<QDateTime, QDateTime> attSpan(const QString& aStartDate, const QString& aEndDate)
{
    // The flag passed to dateBound tells the opening side of the span from the closing side; both
    // members of the pair are used as inclusive bounds by the callers.
    return {BillStore::dateBound(aStartDate, false), BillStore::dateBound(aEndDate, true)};
}

// The attendance view: every row of the span (on and off duty, going out and coming back)
// of the shops and the technicians, with the worker's number and name and the shift's name,
// times and kind; in time order.
OleVariant attView(ServerContext& ctx, const RpcMethodInfo& method, const QDateTime& start,
                   const QDateTime& end, const QString& aShopID, const QString& aWorkerId)
{
    using T = CatalogueFieldType;
    // The list runs in the order of the SELECT below, column for column, so an entry added or
    // moved here needs the same change there. F_WORKERID is the archive id the clocking stores,
    // while F_SHOWWORKERID takes T_WORKER.F_ID, the worker's number.
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_STATE"_s, .size = 10},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_WORKERID"_s, .size = 20},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
        {.name = u"F_WORKERNAME"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = T::DateTime},
        {.name = u"F_ONTIME"_s, .type = T::DateTime},
        {.name = u"F_SCHEDULEID"_s, .size = 10},
        {.name = u"F_SCHEDULENAME"_s, .size = 20},
        {.name = u"F_SCHEDULETIME"_s, .type = T::Time},
        {.name = u"F_SCHEDULETIMEOFF"_s, .type = T::Time},
        {.name = u"F_SCHEDULETYPE"_s, .size = 10},
        {.name = u"F_REMARK"_s, .size = 250},
        {.name = u"F_ISONDUTY"_s, .type = T::Integer},
        {.name = u"F_ISOUT"_s, .type = T::Integer},
        {.name = u"F_ISHANDCRAFT"_s, .type = T::SmallInt},
        {.name = u"F_TRANSMITGROUP"_s, .size = 20},
    };
    // The binds grow in the order of the marks: the two span bounds, then the shops, then the
    // workers. Moving one condition without its values would compare columns with the wrong data.
    QVariantList binds{at(ctx.store, start), at(ctx.store, end)};
    QString where = u"a.F_DATETIME >= ? AND a.F_DATETIME <= ?"_s;
    where += u" AND "_s + readShops(method, aShopID).condition(u"a.F_SHOPID"_s, binds);
    // An empty worker list leaves the condition out and so lists all workers of the shops; an IN
    // with no marks would not be valid SQL.
    if (const QStringList workers = parseInList(aWorkerId, u"员工"_s); !workers.isEmpty())
        where += u" AND a.F_WORKERID IN ("_s + BillStore::marks(workers, binds) + u')';
    // Left joins keep a clocking whose worker or shift no longer has a row; its name, number and
    // shift times then come back null.
    return queryPacket(
        ctx.store, std::span<const CatalogueField>(fields),
        u"SELECT a.F_ID, a.F_STATE, a.F_SHOPID, a.F_WORKERID, w.F_ID, w.F_NAME, a.F_DATETIME, "
        u"a.F_ONTIME, a.F_SCHEDULEID, s.F_NAME, s.F_TIME, s.F_TIMEOFF, s.F_TYPE, a.F_REMARK, "
        u"a.F_ISONDUTY, a.F_ISOUT, a.F_ISHANDCRAFT, a.F_TRANSMITGROUP "
        u"FROM T_ATTENDANCE a LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = a.F_WORKERID "
        u"LEFT JOIN T_SCHEDULE s ON s.F_ID = a.F_SCHEDULEID WHERE "_s +
            where + u" ORDER BY a.F_DATETIME, a.F_ID"_s,
        binds);
}

// The method's own description goes along with the shop argument, because attView serves two
// remote methods and readShops reads the shops on behalf of the one that was called.
OleVariant GetVByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                        const QString& aShopID, const QString& aWorkerId)
{
    const auto [start, end] = attSpan(aStartDate, aEndDate);
    return attView(ctx, TAttendanceRule::GetVByDateID, start, end, aShopID, aWorkerId);
}

// One date's view for the clock-in window's list.
OleVariant GetVByDate(ServerContext& ctx, const QString& aDate, const QString& aShopID)
{
    // The closing bound is built from the first ten characters, so a time sent with the date does
    // not shorten the end of the day. The opening bound takes the text as sent.
    return attView(ctx, TAttendanceRule::GetVByDate, TimeKeeping::required(aDate, false),
                   TimeKeeping::required(aDate.trimmed().left(10), true), aShopID, {});
}

// The log rows of the span, of the shops and workers named.
OleVariant GetExDataByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID, const QString& aWorkerId)
{
    // The rows read here are those logClocking writes. Their F_DATETIME is the moment of the
    // clocking, not the time the log row was made, so a clocking sent late appears under the time
    // it was swiped.
    const auto [start, end] = attSpan(aStartDate, aEndDate);
    QVariantList binds{at(ctx.store, start), at(ctx.store, end)};
    QString where =
        u"F_DATETIME >= ? AND F_DATETIME <= ? AND "_s +
        readShops(TAttendanceRule::GetExDataByDateID, aShopID).condition(u"F_SHOPID"_s, binds);
    if (const QStringList workers = parseInList(aWorkerId, u"员工"_s); !workers.isEmpty())
        where += u" AND F_WORKERID IN ("_s + BillStore::marks(workers, binds) + u')';
    return TimeKeeping::tableRows(ctx.store, u"T_ATTENDANCEEX"_s, where, binds,
                                  u"F_DATETIME, F_ID"_s);
}

// ---- start delay adjustments ----

OleVariant GetVAttenDanceDeferByDate(ServerContext& ctx, const QString& aStartDate,
                                     const QString& aEndDate, const QString& aShopID,
                                     const QString& aWorkerID)
{
    // The column list is taken from the table's fields before the four joined ones are appended.
    // Built after them, it would ask T_ATTENDANCEDEFER, under the alias d, for columns that belong
    // to T_WORKER and T_HEADSHIP.
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_ATTENDANCEDEFER"_s);
    const QString columns = TimeKeeping::columnList(fields, u"d"_s);
    for (const auto& [name, size] :
         {std::pair{u"F_WORKERNAME"_s, 20}, std::pair{u"F_HEADSHIPID"_s, 10},
          std::pair{u"F_HEADSHIPNAME"_s, 20}, std::pair{u"F_SHOPID"_s, 10}})
        fields.push_back(queryText(name, size));
    const auto [start, end] = attSpan(aStartDate, aEndDate);
    QVariantList binds{at(ctx.store, start), at(ctx.store, end)};
    // The shop is read from the worker's row, so a delay is listed under the shop he belongs to
    // now and follows him when he changes shop. For the same reason the worker join is an inner
    // one: a delay without a worker row has no shop to match.
    QString where = u"d.F_NEXTWROKERDATE >= ? AND d.F_NEXTWROKERDATE <= ? AND "_s +
                    readShops(TAttendanceRule::GetVAttenDanceDeferByDate, aShopID)
                        .condition(u"w.F_SHOPID"_s, binds);
    if (const QStringList workers = parseInList(aWorkerID, u"员工"_s); !workers.isEmpty())
        where += u" AND d.F_WORKERID IN ("_s + BillStore::marks(workers, binds) + u')';
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", w.F_NAME, w.F_HEADSHIPID, h.F_NAME, w.F_SHOPID "
                           u"FROM T_ATTENDANCEDEFER d "
                           u"JOIN T_WORKER w ON w.F_ARCHIVESID = d.F_WORKERID "
                           u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE "_s +
                           where + u" ORDER BY d.F_NEXTWROKERDATE, d.F_ID"_s,
                       binds);
}

// The id here is that of a start delay. A clocking is removed through DeleteAttenDanceDataByID,
// which shares the helper but names the other table.
bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, u"T_ATTENDANCEDEFER"_s, u"F_ID"_s, aID,
                                   u"考勤延时调整"_s, oMessage);
}

// Both bounds come from the first ten characters of aDate, so the delays of that whole day are
// returned whatever time the caller sent with it.
OleVariant GetAttenDanceDeferByWorkerId(ServerContext& ctx, const QString& aWorkerID,
                                        const QString& aDate)
{
    return TimeKeeping::tableRows(
        ctx.store, u"T_ATTENDANCEDEFER"_s,
        u"F_WORKERID = ? AND F_NEXTWROKERDATE >= ? AND F_NEXTWROKERDATE <= ?"_s,
        {aWorkerID.trimmed(), at(ctx.store, TimeKeeping::required(aDate.left(10), false)),
         at(ctx.store, TimeKeeping::required(aDate.left(10), true))},
        u"F_NEXTWROKERDATE, F_ID"_s);
}

OleVariant GetAttenDanceDeferByID(ServerContext& ctx, const QString& aID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_ATTENDANCEDEFER"_s, u"F_ID = ?"_s,
                                  {aID.trimmed()});
}

// One delay per worker and date: the clock rules add one delay's minutes, so a second one
// typed at another station would be silently ignored. Checked on the stored rows after the
// change, inside the worker's lock, so two stations saving at once cannot both pass.
void SaveAttenDanceDefer(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                         QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        // The packet is read inside the transaction's function; a call without one returns from it
        // early and leaves the tables as they were.
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const int key = delta->fieldIndex(u"F_ID");
        const int worker = delta->fieldIndex(u"F_WORKERID");
        QStringList changed;
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int original) {
            // A deletion cannot make a second delay for a day, so deleted rows are neither locked
            // nor checked afterwards.
            if (s == dataset::RecordStatus::Deleted || key < 0)
                return;
            // A modified row carries values for the cells that changed and leaves the others
            // unassigned. An untouched F_ID must therefore be read from the row's original; a new
            // row has no original and is read itself.
            const int from =
                delta->cellState(r, key) != dataset::CellState::Unassigned || original < 0
                    ? r
                    : original;
            changed << delta->value(from, key).toString().trimmed();
            // The lock is taken while the delta is walked, before anything is written. Another
            // save for the same worker then waits until it can see the rows of this one.
            if (worker >= 0 && !delta->isNull(r, worker))
                TimeKeeping::lockKey(ctx.store, u"T_ATTENDANCEDEFER"_s,
                                     delta->value(r, worker).toString().trimmed());
        });
        // Applied before the check on purpose: a modified row may carry a new date without the
        // worker, or the reverse, and only the stored row shows both together.
        DeltaSave::applyDelta(ctx.store, u"T_ATTENDANCEDEFER"_s, *delta);
        for (const QString& id : std::as_const(changed)) {
            QSqlQuery row = ctx.store.exec(
                u"SELECT F_WORKERID, F_NEXTWROKERDATE FROM T_ATTENDANCEDEFER WHERE F_ID = ?"_s,
                {id});
            if (!row.next())
                continue;
            const QString who = row.value(0).toString().trimmed();
            const QDate day = storedDateTime(row.value(1)).date();
            if (who.isEmpty() || !day.isValid())
                throw EConvertError(u"上班考勤延时缺少员工或延迟日期"_s);
            // The window runs from midnight to the last millisecond, so delays at 00:00 and 09:00
            // of one day count as the same day. The row just saved is part of the count: 1 means
            // it stands alone, 2 means another delay exists, and the throw fails the save.
            QSqlQuery same =
                ctx.store.exec(u"SELECT COUNT(*) FROM T_ATTENDANCEDEFER WHERE F_WORKERID = ? AND "
                               u"F_NEXTWROKERDATE >= ? AND F_NEXTWROKERDATE <= ?"_s,
                               {who, at(ctx.store, QDateTime(day, QTime(0, 0))),
                                at(ctx.store, QDateTime(day, QTime(23, 59, 59, 999)))});
            if (same.next() && same.value(0).toInt() > 1)
                throw EDatabaseError(u"员工%1在%2已有上班考勤延时, 不能重复"_s.arg(
                    who, day.toString(u"yyyy-MM-dd"_s)));
        }
    });
}

// Removes one stored clocking by its id. The queue state and the log row of that clocking are not
// touched here.
bool DeleteAttenDanceDataByID(ServerContext& ctx, const QString& aAutoID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, u"T_ATTENDANCE"_s, u"F_ID"_s, aAutoID, u"考勤记录"_s,
                                   oMessage);
}

// ---- card clockings ----

} // namespace

// The comparison is strict, so a clocking at the very same moment is not later. Neither kind nor
// shop is tested: an outing, or a clocking in another shop, counts too.
bool laterClocking(Store& store, const QString& worker, const QDateTime& moment)
{
    RowReader q(store.database(),
                u"SELECT 1 FROM T_ATTENDANCE WHERE F_WORKERID = ? AND F_DATETIME > ? LIMIT 1"_s,
                {worker, at(store, moment)}, {});
    return q.next();
}

namespace {

// Asks without a lock, so the answer may be outdated by the time the station saves. SaveAttenDance
// puts the same question again under the shop's lock and goes by that answer.
bool CheckIsAfterAtt(ServerContext& ctx, const QString& aDateTime, const QString& aSysWorkerId)
{
    return laterClocking(ctx.store, aSysWorkerId.trimmed(),
                         TimeKeeping::required(aDateTime, false));
}

// The time cell of a delta may hold a real date-time or a text; a text goes through the same
// strict reading as a date argument.
QDateTime clockingTime(const OleVariant& aValue)
{
    if (aValue.type() == OleVariant::Type::DateTime)
        return aValue.toDateTime().toDateTime();
    return TimeKeeping::required(aValue.toString(), false);
}

// Reads the single new row of a card clocking out of the delta and refuses any other shape.
// Callers can rely on a valid packet with one inserted row once it returns.
Clocking clockingOf(const OleVariant& aDelta)
{
    const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
    QList<int> inserted;
    if (delta) {
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
            // Changes of other kinds are entered as -1, so the list's size counts all changes. An
            // insert at row 4 together with a modified row gives 4 and -1, refused by size; a lone
            // deletion gives -1, refused by the sign.
            inserted << (s == dataset::RecordStatus::Inserted ? r : -1);
        });
    }
    // A missing packet leaves the list empty and is refused here too, which is why delta can be
    // used below without another test.
    if (inserted.size() != 1 || inserted.first() < 0)
        throw EConvertError(u"考勤数据应为一条新的考勤记录"_s);
    const int r = inserted.first();
    const int id = delta->fieldIndex(u"F_ID");
    const int worker = delta->fieldIndex(u"F_WORKERID");
    const int moment = delta->fieldIndex(u"F_DATETIME");
    if (id < 0 || worker < 0 || moment < 0 || delta->isNull(r, moment))
        throw EConvertError(u"考勤记录缺少编号、员工或考勤时间"_s);
    Clocking c;
    c.id = delta->value(r, id).toString().trimmed();
    c.worker = delta->value(r, worker).toString().trimmed();
    c.moment = clockingTime(delta->value(r, moment));
    // An absent column and a null cell both read as empty text, and empty text turns into 0. A row
    // without F_ISONDUTY is thus taken as off duty, and one without F_ISOUT as no outing.
    const auto text = [&](const char16_t* name) {
        const int f = delta->fieldIndex(name);
        return f < 0 || delta->isNull(r, f) ? QString() : delta->value(r, f).toString().trimmed();
    };
    c.schedule = text(u"F_SCHEDULEID");
    c.onDuty = text(u"F_ISONDUTY").toInt();
    c.out = text(u"F_ISOUT").toInt() == 1;
    // A row without a due time leaves due invalid, and refuseRepeatedClocking then lets the
    // clocking pass unchecked.
    if (const int due = delta->fieldIndex(u"F_ONTIME"); due >= 0 && !delta->isNull(r, due))
        c.due = clockingTime(delta->value(r, due));
    return c;
}

} // namespace

// A card swiped at two stations at once, or twice within a second, sends the same clocking
// twice; a second row would make every later swipe of the shift "考勤次数出现异常". Refused
// inside the shop's lock: an on- or off-duty row of the same worker, shift, kind and due time,
// or an outing that repeats the worker's newest outing of that shift and due time (outings
// alternate, leaving and coming back).
void refuseRepeatedClocking(Store& store, const Clocking& c)
{
    // Shift and due time are what identify a clocking; without either there is nothing to match,
    // and two swipes cannot be told to be the same.
    if (!c.due.isValid() || c.schedule.isEmpty())
        return;
    bool repeated = false;
    if (!c.out) {
        // The clocking's own moment is left out of the comparison: a swipe at 09:00:01 repeats one
        // at 09:00:00 if worker, shift, kind and due time agree. Outings are kept out by
        // kAttDutyRow, since they use F_ISONDUTY as well.
        RowReader q(
            store.database(),
            u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_WORKERID = ? AND F_SCHEDULEID = ? AND "
            u"F_ISONDUTY = ? AND F_ONTIME = ? AND "_s +
                kAttDutyRow,
            {c.worker, c.schedule, c.onDuty, at(store, c.due)}, {});
        repeated = q.next() && q.value(0).toInt() > 0;
    } else {
        // Only the newest outing of the shift is fetched, then compared by kind and due time.
        // After outings of kinds 1 and 0 a new 1 passes, because the newest is 0, while a second 0
        // with the same due time is refused. The due time stands in the SELECT list, so its bind
        // comes first.
        RowReader q(store.database(),
                    u"SELECT F_ISONDUTY, CASE WHEN F_ONTIME = ? THEN 1 ELSE 0 END "
                    u"FROM T_ATTENDANCE WHERE F_WORKERID = ? AND F_SCHEDULEID = ? "
                    u"AND "_s +
                        kAttOutRow + u" ORDER BY F_DATETIME DESC, F_ID DESC LIMIT 1"_s,
                    {at(store, c.due), c.worker, c.schedule}, {});
        repeated = q.next() && q.value(0).toInt() == c.onDuty && q.value(1).toInt() == 1;
    }
    if (!repeated)
        return;
    // The shift's id stands in for the name when the shift has no row, so the message still says
    // which shift was meant.
    RowReader name(store.database(), u"SELECT F_NAME FROM T_SCHEDULE WHERE F_ID = ?"_s,
                   {c.schedule}, {});
    const QString shift = name.next() ? name.value(0).toString().trimmed() : c.schedule;
    throw EDatabaseError(shift + (c.onDuty == 1 ? u":已经签到成功!"_s : u":已经签退成功!"_s));
}

namespace {

// Every hand-entered new row, inside its shop's lock, as a swipe of the same worker, shift,
// kind and due time would be.
void refuseRepeatedManualRows(Store& store, const DataPacket& delta)
{
    const int shop = delta.fieldIndex(u"F_SHOPID");
    const int worker = delta.fieldIndex(u"F_WORKERID");
    const int moment = delta.fieldIndex(u"F_DATETIME");
    if (worker < 0 || moment < 0)
        return;
    const auto text = [&](int r, const char16_t* name) {
        const int f = delta.fieldIndex(name);
        return f < 0 || delta.isNull(r, f) ? QString() : delta.value(r, f).toString().trimmed();
    };
    DeltaSave::forEachChange(delta, [&](dataset::RecordStatus s, int r, int) {
        if (s != dataset::RecordStatus::Inserted || !manualRow(delta, r))
            return;
        // Refuses the row before any lock or query for it; the throw ends the save with nothing of
        // the delta applied, as the caller applies it after this check.
        if (delta.isNull(r, moment) || text(r, u"F_WORKERID").isEmpty())
            throw EConvertError(u"考勤记录缺少员工或考勤时间"_s);
        // The id stays empty because the repeat check does not read it. manualRow has already
        // excluded outings, so out comes to false and the check takes its duty branch.
        Clocking c;
        c.worker = text(r, u"F_WORKERID");
        c.moment = clockingTime(delta.value(r, moment));
        c.schedule = text(r, u"F_SCHEDULEID");
        c.onDuty = text(r, u"F_ISONDUTY").toInt();
        c.out = text(r, u"F_ISOUT").toInt() == 1;
        if (const int due = delta.fieldIndex(u"F_ONTIME"); due >= 0 && !delta.isNull(r, due))
            c.due = clockingTime(delta.value(r, due));
        // The lock has to precede the check: two stations entering the same clocking would
        // otherwise both find nothing stored and both insert it.
        if (shop >= 0 && !delta.isNull(r, shop))
            WorkerQueueStore::lockShop(store, delta.value(r, shop).toString().trimmed());
        refuseRepeatedClocking(store, c);
    });
}

} // namespace

// The worker's rows of the shop's queue take the state after his clocking; one on a clock
// stays on it, and one on an unended line of the shop is put on it (what the shop's refresh
// would make of the change). Only his rows are read and written: the order of a headship does
// not follow the states, so no other row moves. False when he has no row there.
bool moveQueueState(Store& store, const QString& shop, const QString& worker, int state, int out)
{
    // The read covers all shops the worker is queued in; rows of other shops are dropped before
    // anything changes, so his state there stays as it is.
    QList<QueueRotation::Row> before = WorkerQueueStore::workerRows(store, worker);
    before.removeIf([&](const QueueRotation::Row& r) { return r.shopId != shop; });
    if (before.isEmpty())
        return false;
    // The untouched copy is kept in the same order as the changed rows, because saveRows is given
    // both the old and the new values.
    QList<QueueRotation::Row> rows = before;
    for (QueueRotation::Row& r : rows) {
        // A row on a clock keeps its state at this step, but its outing flag is set like the
        // others. Whether it really belongs on the clock is settled in the second loop.
        if (r.workerState != QueueRotation::OnClock)
            r.workerState = state;
        r.isOut = out;
    }
    // Asked once for the worker and shop, so all his rows are judged by the same answer; one time
    // stamp is likewise shared by all of them.
    const bool busy = !WorkerQueueStore::openLines(store, shop, worker).isEmpty();
    const QDateTime now = Clock::currentDateTime();
    for (QueueRotation::Row& r : rows) {
        // With a line still open, a row left waiting or on overtime goes on the clock; a row in
        // another state is left as it is. An existing lastDateTime is kept, and now is filled in
        // only where there was none.
        if (busy &&
            (r.workerState == QueueRotation::Waiting || r.workerState == QueueRotation::OverTime)) {
            r.workerState = QueueRotation::OnClock;
            if (!r.lastDateTime.isValid())
                r.lastDateTime = now;
        } else if (!busy && r.workerState == QueueRotation::OnClock) {
            // A row on the clock with no open line comes off it, and isOverTime decides where it
            // goes, not the state passed in. For example, such a row with isOverTime 0 ends as
            // Waiting even when the clocking sent state 4, and its end time becomes now.
            r.workerState = r.isOverTime != 0 ? QueueRotation::OverTime : QueueRotation::Waiting;
            r.endDateTime = now;
        }
    }
    WorkerQueueStore::saveRows(store, before, rows);
    return true;
}

// The attendance log's row of a card clocking: what became of the queue state.
void logClocking(Store& store, const Clocking& c, const QString& shop, const QString& logState,
                 const QString& told)
{
    // The worker may have no row: known is settled first, and number and name are then stored as
    // null instead of being read from an empty result.
    RowReader w(store.database(), u"SELECT F_ID, F_NAME FROM T_WORKER WHERE F_ARCHIVESID = ?"_s,
                {c.worker}, {});
    const bool known = w.next();
    // The clocking's id serves both as the log row's own id and as F_ATTID, which ties each log
    // row to one clocking. F_NO takes the worker's number and F_WORKERID his archive id.
    store.write(u"INSERT INTO T_ATTENDANCEEX (F_ID, F_NO, F_ATTID, F_WORKERID, F_NAME, "
                u"F_DATETIME, F_STATE, F_REMARK, F_SHOPID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                {c.id, known ? w.value(0) : QVariant(QString()), c.id, c.worker,
                 known ? w.value(1) : QVariant(QString()), at(store, c.moment), logState, told,
                 shop});
}

namespace {

void SaveAttenDance(ServerContext& ctx, const OleVariant& aDelta, const QString& pvShopId,
                    const QString& pvWorkerID, const QString& pvState, const QString& pvIsOut,
                    bool /*pvIsCheckClock*/, int& oErrorCount, QString& oMessage)
{
    // Declared outside the transaction's function because it is needed after the save has ended,
    // when the message for the station is chosen.
    QString told;
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const QString shop = readShop(TAttendanceRule::SaveAttenDance, pvShopId);
        const QString state = pvState.trimmed();
        // The state arrives as text and is later written to the queue as a number, so just the
        // three values a card clocking may set are let through.
        if (state != u"1" && state != u"3" && state != u"4")
            throw EConvertError(u"无效的员工状态: "_s + pvState.left(10));
        const QString outText = pvIsOut.trimmed();
        // A blank flag is accepted and counts as not out, since the queue change below compares
        // the text with 1 alone.
        if (outText != u"0" && outText != u"1" && !outText.isEmpty())
            throw EConvertError(u"无效的外出标志: "_s + pvIsOut.left(10));
        const Clocking c = clockingOf(aDelta);
        // The worker named in the arguments must be the one in the row; otherwise one man's
        // clocking would be stored while the caller meant another's queue state.
        if (shop.isEmpty() || c.worker.isEmpty() || c.worker != pvWorkerID.trimmed())
            throw EConvertError(u"考勤记录的员工或门店与所传的不符"_s);
        // The shop's queue writers wait here, so the later-clocking check and the state
        // change see the same queue and the same clockings.
        WorkerQueueStore::lockShop(ctx.store, shop);
        // Comes before the row is written, as the check would otherwise find the new row itself
        // and refuse it.
        refuseRepeatedClocking(ctx.store, c);
        const bool late = laterClocking(ctx.store, c.worker, c.moment);
        DeltaSave::applyDelta(ctx.store, u"T_ATTENDANCE"_s, *DeltaSave::packetIn(aDelta));
        QString logState;
        // A clocking that arrives after a newer one, for example 09:00 sent when 12:00 is already
        // stored, is kept as a record. The queue already reflects the newer one, so setting its
        // state from the older would turn it back.
        if (late) {
            told = u"已有更晚的考勤记录, 考勤已保存, 未更新钟态"_s;
            logState = u"下载超时"_s;
        } else if (!moveQueueState(ctx.store, shop, c.worker, state.toInt(),
                                   outText == u"1" ? 1 : 0)) {
            told = u"员工不在本店排钟表中, 考勤已保存, 未更新钟态"_s;
            logState = u"未更新钟态"_s;
        } else {
            logState = u"已更新钟态"_s;
        }
        // Written for all three outcomes and inside the same transaction, so a stored clocking
        // comes with its log row, and a failure in the log takes the clocking back too.
        logClocking(ctx.store, c, shop, logState, told);
    });
    // After a failure oMessage keeps the error text from the transaction. After a success it takes
    // the note, which is empty when the queue state was updated.
    if (oErrorCount == 0)
        oMessage = told;
}

// A shift's going out or coming back from the room board: the new rows of the listed
// technicians and their queue state, in one transaction. A row that is no new row, names a
// technician outside the list or another shop fails the whole call.
void SaveOutAttenDanceByList(ServerContext& ctx, const OleVariant& aDelta, const QString& pvShopId,
                             const QString& pvWorkerIdList, const QString& pvState,
                             const QString& pvIsOut, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const QString shop = readShop(TAttendanceRule::SaveOutAttenDanceByList, pvShopId);
        const QString state = pvState.trimmed();
        const QString out = pvIsOut.trimmed();
        // State and flag must fit together: 3 with 1, or 1 with 0. Unlike in SaveAttenDance, a
        // blank flag is refused, because the pair decides the queue change for the whole list.
        if (!((state == u"3" && out == u"1") || (state == u"1" && out == u"0")))
            throw EConvertError(u"无效的外出状态: "_s + pvState.left(10) + u'/' + pvIsOut.left(10));
        const QStringList listed = parseInList(pvWorkerIdList, u"员工编号"_s);
        // The set drops workers listed twice, so each one's queue rows are moved once, and it
        // makes the test for each delta row quick.
        const QSet<QString> workers(listed.begin(), listed.end());
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (shop.isEmpty() || workers.isEmpty() || !delta)
            throw EConvertError(u"没有要保存的外出记录"_s);
        const int worker = delta->fieldIndex(u"F_WORKERID");
        const int shopField = delta->fieldIndex(u"F_SHOPID");
        if (worker < 0 || shopField < 0)
            throw EConvertError(u"外出记录缺少员工或门店"_s);
        // The whole delta is checked before the lock is taken and before anything is written; one
        // bad row stops the call while the tables are still unchanged.
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
            if (s != dataset::RecordStatus::Inserted)
                throw EConvertError(u"外出记录只能追加"_s);
            if (!workers.contains(delta->value(r, worker).toString().trimmed()) ||
                delta->value(r, shopField).toString().trimmed() != shop)
                throw EConvertError(u"外出记录的员工或门店与所传的不符"_s);
        });
        WorkerQueueStore::lockShop(ctx.store, shop);
        DeltaSave::applyDelta(ctx.store, u"T_ATTENDANCE"_s, *delta);
        // Goes by the list, not by the delta: a listed worker without a new row has his queue
        // state moved as well. The result is not used, so a worker with no queue row in the shop
        // still keeps his outing record and fails nothing.
        for (const QString& w : workers)
            moveQueueState(ctx.store, shop, w, state.toInt(), out.toInt());
    });
}

// ---- the month sheet ----

QTime sheetTime(const QString& text, const QTime& blank)
{
    // A blank text yields the default the caller chose for that side of the day, so a sheet
    // without opening hours covers whole calendar days.
    const QString t = text.trimmed();
    if (t.isEmpty())
        return blank;
    // The forms are tried in turn and the first that fits is taken; hours without a leading zero,
    // such as 8:30, have forms of their own. Text that fits none is refused instead of being read
    // as midnight.
    for (const QString& f : {u"HH:mm:ss"_s, u"HH:mm"_s, u"H:mm:ss"_s, u"H:mm"_s}) {
        const QTime time = QTime::fromString(t, f);
        if (time.isValid())
            return time;
    }
    throw EConvertError(u"时间格式错误: "_s + text.left(20));
}

// One business day of the sheet: the day's column and its span; leave counts by the
// calendar day, so a leave from midnight on does not mark the evening before.
struct SheetDay
{
    // The day of the month, 1 to 31, which is also the number in the sheet's column name.
    int column = 0;
    // Both ends belong to the day when a clocking is placed, and the end may fall on the next
    // calendar date.
    QDateTime start;
    QDateTime end;
    QDate date;
};

// Builds one row per worker with a cell for each day of the month. The business days are laid out
// first, then the workers are collected, then clockings and leaves are placed in their cells, and
// last the cells become text and totals. Clockings must be read before leaves, because a leave is
// entered only for a worker who already has a sheet.
OleVariant GetTotalData(ServerContext& ctx, TDateTime aStartDate, TDateTime aEndDate,
                        const QString& aStratTime, const QString& aEndTime, const QString& aShopID)
{
    const QDateTime from = aStartDate.toDateTime();
    const QDateTime until = aEndDate.toDateTime();
    if (!from.isValid() || !until.isValid() || until < from)
        throw EConvertError(u"日期格式错误"_s);
    const QTime open = sheetTime(aStratTime, QTime(0, 0));
    const QTime close = sheetTime(aEndTime, QTime(23, 59, 59, 999));
    // A closing time at or before the opening time belongs to the next date: 09:00 to 02:00 is one
    // day of 17 hours, and equal times make a full 24 hours.
    const bool crosses = close <= open;
    // The days from the start on whose business day begins before the end; a day of the
    // month comes once, so the window's extra day after the month does not overwrite its 1st.
    QList<SheetDay> days;
    QSet<int> used;
    // Three things end the loop: 31 days, a day that would open at or after the end, or a day
    // number already used. With opening at 09:00, an end at 02:00 on the next 1st stops it by
    // time, and an end at 12:00 on that 1st stops it by the used number. The time of day in the
    // start argument plays no part.
    for (QDate d = from.date(); days.size() < 31; d = d.addDays(1)) {
        const QDateTime start(d, open);
        if (start >= until || used.contains(d.day()))
            break;
        used.insert(d.day());
        days.push_back({d.day(), start, QDateTime(crosses ? d.addDays(1) : d, close), d});
    }
    const QString shop = readShop(TAttendanceRule::GetTotalData, aShopID);
    struct Sheet
    {
        QString number, name, headship;
        // Keyed by column number; a missing key means nothing was recorded for that day.
        QHash<int, QString> on, off, leave;
    };
    // The worker's number, name and headship from three columns of a query.
    auto sheetOf = [](const QSqlQuery& q, int column) {
        // The two queries hold these columns at different places: the worker list passes 1, the
        // clockings pass 3.
        Sheet s;
        s.number = q.value(column).toString();
        s.name = q.value(column + 1).toString();
        s.headship = q.value(column + 2).toString();
        return s;
    };
    std::map<QString, Sheet> sheets; // by archive id
    // Starting from the staff gives a row to workers who never clocked in the span. Those marked
    // as having left (离职) are skipped here; the null test is needed because a null state would
    // fail the inequality and lose the worker.
    QSqlQuery w = ctx.store.exec(
        u"SELECT F_ARCHIVESID, F_ID, F_NAME, F_HEADSHIPID FROM T_WORKER WHERE F_SHOPID = ? "
        u"AND F_ARCHIVESID IS NOT NULL AND F_ARCHIVESID <> '' "
        u"AND (F_STATE IS NULL OR F_STATE <> '离职')"_s,
        {shop});
    while (w.next())
        sheets[w.value(0).toString()] = sheetOf(w, 1);
    // Without any day the queries have no bounds, so they are skipped and the staff come out with
    // empty cells.
    if (!days.isEmpty()) {
        const QDateTime first = days.first().start;
        const QDateTime last = days.last().end;
        auto dayOf = [&days](const QDateTime& t) -> const SheetDay* {
            for (const SheetDay& d : days) {
                // Both ends are inclusive, so a clocking on a boundary shared by two days goes to
                // the earlier one, which is met first.
                if (t >= d.start && t <= d.end)
                    return &d;
            }
            return nullptr;
        };
        QSqlQuery a = ctx.store.exec(
            u"SELECT a.F_WORKERID, a.F_DATETIME, a.F_ISONDUTY, w.F_ID, w.F_NAME, w.F_HEADSHIPID "
            u"FROM T_ATTENDANCE a LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = a.F_WORKERID "
            u"WHERE a.F_SHOPID = ? AND a.F_DATETIME >= ? AND a.F_DATETIME <= ? AND "
            u"(a.F_ISOUT IS NULL OR a.F_ISOUT <> 1) ORDER BY a.F_DATETIME"_s,
            {shop, at(ctx.store, first), at(ctx.store, last)});
        while (a.next()) {
            const QDateTime t = a.value(1).toDateTime();
            const SheetDay* d = dayOf(t);
            // The query spans the first opening to the last closing, gaps included. With hours
            // from 09:00 to 02:00, a clocking at 05:00 lies in no business day and is left out of
            // the sheet.
            if (!d)
                continue;
            // A clocking in this shop by someone not in the staff list, such as a worker who has
            // since left or changed shop, still gets a row, headed from the columns joined to the
            // clocking.
            auto [it, added] = sheets.try_emplace(a.value(0).toString());
            if (added)
                it->second = sheetOf(a, 3);
            const QString hm = t.toString(u"HH:mm"_s);
            if (a.value(2).toInt() == 1) {
                // The rows come in time order, so the first on-duty time is kept here while each
                // later off-duty time below replaces the one before. On at 09:00 and 13:00, off at
                // 12:00 and 21:30, leaves 09:00 and 21:30 for the day.
                if (!it->second.on.contains(d->column))
                    it->second.on.insert(d->column, hm);
            } else {
                it->second.off.insert(d->column, hm);
            }
        }
        // F_ENDLEAVETIME overrides the planned F_ENDTIME when it is set. A leave without a
        // beginning counts as begun, one without either end matches nothing, and one without a
        // shop is taken for any shop; the search for its worker's sheet below then narrows it.
        QSqlQuery l = ctx.store.exec(
            u"SELECT F_WORKERID, F_BEGINTIME, COALESCE(F_ENDLEAVETIME, F_ENDTIME), F_STATE "
            u"FROM T_LEAVE WHERE (F_SHOPID = ? OR F_SHOPID IS NULL OR F_SHOPID = '') AND "
            u"(F_BEGINTIME IS NULL OR F_BEGINTIME < ?) AND COALESCE(F_ENDLEAVETIME, F_ENDTIME) > ? "
            u"ORDER BY F_AUTOID"_s,
            {shop, at(ctx.store, last), at(ctx.store, first)});
        while (l.next()) {
            auto it = sheets.find(l.value(0).toString());
            if (it == sheets.end())
                continue;
            const QDateTime begin = l.value(1).toDateTime();
            const QDateTime end = l.value(2).toDateTime();
            for (const SheetDay& d : days) {
                const QDateTime dayStart(d.date, QTime(0, 0));
                // Tests for overlap with the calendar day from midnight to midnight, both sides
                // strict: a leave from 00:00 on the 5th to 00:00 on the 6th marks the 5th alone.
                // When two leaves touch one day, the one with the higher F_AUTOID replaces the
                // other's text.
                if ((!begin.isValid() || begin < dayStart.addDays(1)) && end > dayStart)
                    it->second.leave.insert(d.column, l.value(3).toString());
            }
        }
    }
    // Three heading columns, 31 day columns and the remark, in the order the rows below are
    // filled. The day columns are there for short months too, with empty cells, so the layout
    // stays the same from month to month.
    std::vector<CatalogueField> fields{queryText(u"F_WorkerID", 20), queryText(u"F_WorkerName", 20),
                                       queryText(u"F_HeadShipID", 10)};
    for (int d = 1; d <= 31; ++d)
        fields.push_back(queryText(u"F_%1"_s.arg(d), 50));
    fields.push_back(queryText(u"F_Remark", 200));
    QList<QVariantList> rows;
    for (const auto& [archive, s] : sheets) {
        // A worker without a number, as when the join found no row for him, is shown by his
        // archive id.
        QVariantList row{s.number.isEmpty() ? archive : s.number, s.name, s.headship};
        int worked = 0;
        int away = 0;
        for (int d = 1; d <= 31; ++d) {
            QString cell;
            // A clocking outweighs a leave on the same day, so a day is counted as worked or away
            // but not both. A missing side stays blank: on duty at 09:00 with no clocking off
            // gives "09:00-", and the day still counts as worked.
            if (s.on.contains(d) || s.off.contains(d)) {
                cell = s.on.value(d) + u'-' + s.off.value(d);
                ++worked;
            } else if (s.leave.contains(d)) {
                cell = s.leave.value(d);
                ++away;
            }
            row << cell;
        }
        // Twenty days with clockings and two of leave give 出勤20天 请假2天; the leave part is dropped
        // when there is none.
        QString remark = u"出勤%1天"_s.arg(worked);
        if (away > 0)
            remark += u" 请假%1天"_s.arg(away);
        row << remark;
        rows << row;
    }
    // The map held the rows by archive id, so they are put in order of the number shown. The
    // comparison is by text: 10 comes before 9 unless the numbers are padded to one length.
    std::sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        return a.first().toString() < b.first().toString();
    });
    return rowsPacket(ctx.store.driver(), std::span<const CatalogueField>(fields), rows);
}

} // namespace
} // namespace attendance_rule

// Ties each remote method to the function that answers it, and marks the three that this server
// does not answer. It stands outside the namespace so that other code can call it, and the using
// directive lets it reach the functions in the unnamed one. A new method needs its entry here as
// well as its function.
void registerAttendanceRule(RpcDispatcher& d)
{
    using namespace attendance_rule;
    namespace A = TAttendanceRule;
    ServerClass(d)
        .method(A::GetVByDate, &GetVByDate)
        .method(A::GetByAutoID, &GetByAutoID)
        .method(A::GetByDateID, &GetByDateID)
        .method(A::GetVByDateID, &GetVByDateID)
        .notSupported(A::GetVUpDownByDateID)
        .notSupported(A::GetHaveWorkingDataByDateID)
        .method(A::Save, &Save)
        .notSupported(A::SaveExData)
        .method(A::GetExDataByDateID, &GetExDataByDateID)
        .method(A::GetCountByWorkerId, &GetCountByWorkerId)
        .method(A::GetVAttenDanceDeferByDate, &GetVAttenDanceDeferByDate)
        .method(A::DeleteByID, &DeleteByID)
        .method(A::GetAttenDanceDeferByWorkerId, &GetAttenDanceDeferByWorkerId)
        .method(A::GetAttenDanceDeferByID, &GetAttenDanceDeferByID)
        .method(A::SaveAttenDanceDefer, &SaveAttenDanceDefer)
        .method(A::DeleteAttenDanceDataByID, &DeleteAttenDanceDataByID)
        .method(A::SaveAttenDance, &SaveAttenDance)
        .method(A::SaveOutAttenDanceByList, &SaveOutAttenDanceByList)
        .method(A::CheckIsAfterAtt, &CheckIsAfterAtt)
        .method(A::GetByOnTime, &GetByOnTime)
        .method(A::GetTotalData, &GetTotalData)
        .method(A::ClockAttendance, &ClockAttendance);
}
