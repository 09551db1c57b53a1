#include "BillStore.h"
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

// The reads of a shop's rotation: the queue rows the queue window edits, the
// queue view the boards draw with its computed fields, the boards' counts and
// extra lists (docs/station/queue-rotation.md, "Reads").
namespace worker_queue_read_rule {
namespace {

namespace S = WorkerQueueStore;
namespace Q = QueueRotation;
using T = CatalogueFieldType;

// An invalid time becomes a null value that still carries the QDateTime type, so the column is
// null in the packet and not an untyped or invalid value.
QVariant qrTime(const QDateTime& t)
{
    return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime));
}

// One technician as T_WORKER has him, looked up by F_ARCHIVESID, which is the id the queue rows
// store.
struct QrWorker
{
    // The F_ID column, the number shown to people. It is distinct from the id the queue rows and
    // bill lines use, so the two must not be swapped in comparisons.
    QString shown;
    QString name;
    QString sex;
    QString headshipFlag;
    QString state; // 在职, 离职 ...
    // Set only when a T_WORKER row was read. A lookup in the hash that misses yields a default
    // QrWorker with false here, and the views then show the queue row's own id in place of the
    // shown number.
    bool known = false;
};

// A technician's line on an open bill of the shop.
struct QrLine
{
    // Same id as the workerId of a queue row; the helpers below match lines to rows by it.
    QString workerId;
    QString headshipId;
    QString roomId;
    QString goodsName;
    QDateTime start;
    // True once the line has a valid end time. An ended line stays in the list while the bill is
    // open, which is what separates qrHasOpenLine from qrBusy.
    bool ended = false;
    bool small = false;
    int lengthSeconds = 0; // the item's clock length
};

// What the view needs beside the queue rows, read once per call.
struct QrFacts
{
    // Keyed by the queue rows' workerId.
    QHash<QString, QrWorker> workers;
    QHash<QString, QString> headshipNames;
    QList<QrLine> lines;
    QDateTime now;
};

// Loads the given technicians with one query and keys them by F_ARCHIVESID. Ids without a T_WORKER
// row are simply absent from the result, so callers must check known.
QHash<QString, QrWorker> qrWorkers(Store& store, const QStringList& ids)
{
    QHash<QString, QrWorker> out;
    // Without ids there is nothing to look up, and the statement would otherwise be built with an
    // empty IN list.
    if (ids.isEmpty())
        return out;
    QVariantList binds;
    // The placeholders and the bind values are built together, so the list must be complete before
    // the statement is run.
    const QString in = BillStore::marks(ids, binds);
    QSqlQuery q = store.exec(u"SELECT F_ARCHIVESID, F_ID, F_NAME, F_SEX, F_HEADSHIPFLAG, F_STATE "
                             u"FROM T_WORKER WHERE F_ARCHIVESID IN ("_s +
                                 in + u')',
                             binds);
    while (q.next())
        out.insert(q.value(0).toString(),
                   {q.value(1).toString(), q.value(2).toString(), q.value(3).toString().trimmed(),
                    q.value(4).toString(), q.value(5).toString().trimmed(), true});
    return out;
}

// Reads the technicians' lines on the shop's open bills, ended ones included. Lines for the goods
// id StopClock are left out, and so are lines whose goods id is null, because the comparison is
// then not true in SQL.
QList<QrLine> qrOpenLines(Store& store, const QString& shop)
{
    // The goods are joined with LEFT JOIN, so a line whose item is no longer in T_GOODS is kept,
    // with an empty name, not small and with length 0. The order by the line's id matters:
    // qrRunning takes the last match.
    QSqlQuery q = store.exec(
        u"SELECT w.F_WORKERID, w.F_HEADSHIPID, r.F_ROOMID, g.F_NAME, c.F_STARTDATETIME, "
        u"c.F_ENDDATETIME, g.F_ISSMALL, g.F_STARTTIMES FROM T_CONSUMEWORKER w "
        u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID WHERE r.F_SHOPID = ? AND "_s +
            BillStore::openBill(u"r"_s) +
            u" AND c.F_GOODSID <> 'StopClock' AND w.F_WORKERID IS NOT NULL ORDER BY w.F_ID"_s,
        {shop});
    QList<QrLine> out;
    while (q.next()) {
        const QString w = q.value(0).toString();
        // Lines booked on a placeholder id belong to no actual technician and would otherwise
        // count as someone's work.
        if (w.isEmpty() || Q::isPlaceholder(w))
            continue;
        QrLine l;
        l.workerId = w;
        l.headshipId = q.value(1).toString();
        l.roomId = q.value(2).toString();
        l.goodsName = q.value(3).toString();
        l.start = storedDateTime(q.value(4));
        l.ended = storedDateTime(q.value(5)).isValid();
        l.small = q.value(6).toInt() == 1;
        // The item's length is stored in minutes and may have a fraction: 45 gives 2700 seconds,
        // 1.5 gives 90. A missing value gives 0, which the views treat as no known length.
        l.lengthSeconds = int(std::lround(q.value(7).toDouble() * 60));
        out << l;
    }
    return out;
}

// Collects the snapshot for the given rows. The worker lookup covers just the technicians in those
// rows, while the open lines are read for the whole shop.
QrFacts qrFacts(Store& store, const QString& shop, const QList<Q::Row>& rows)
{
    QrFacts f;
    QStringList ids;
    for (const Q::Row& r : rows) {
        // A technician has one row per headship he stands in, so his id can come up several times
        // but is bound once.
        if (!ids.contains(r.workerId))
            ids << r.workerId;
    }
    f.workers = qrWorkers(store, ids);
    QSqlQuery h = store.exec(u"SELECT F_ID, F_NAME FROM T_HEADSHIP"_s);
    while (h.next())
        f.headshipNames.insert(h.value(0).toString(), h.value(1).toString());
    h.finish();
    f.lines = qrOpenLines(store, shop);
    // Taken once, so that the elapsed and remaining times of all rows in a packet are measured
    // against the same moment.
    f.now = Clock::currentDateTime();
    return f;
}

// The technician's running clock: his started, unended line (the latest).
const QrLine* qrRunning(const QrFacts& f, const QString& worker, bool withSmall = true)
{
    // The result points into f.lines. It is valid only while that QrFacts lives and its list is
    // unchanged, and it is null when the technician has no matching line.
    const QrLine* found = nullptr;
    for (const QrLine& l : f.lines) {
        // A line without a start time is assigned but not yet running, so it is skipped here
        // although qrBusy counts it. A later match replaces an earlier one, which makes the line
        // with the highest id win.
        if (l.workerId == worker && !l.ended && l.start.isValid() && (withSmall || !l.small))
            found = &l;
    }
    return found;
}

// True for any line on a bill that is still open, even when the technician has finished it; the
// view reports this as F_ISNOCHECKOUT.
bool qrHasOpenLine(const QrFacts& f, const QString& worker)
{
    return std::any_of(f.lines.cbegin(), f.lines.cend(),
                       [&](const QrLine& l) { return l.workerId == worker; });
}

// True while a line has no end time, whether or not it has started. This is the test the
// abnormal-row check holds against the queue state.
bool qrBusy(const QrFacts& f, const QString& worker)
{
    return std::any_of(f.lines.cbegin(), f.lines.cend(),
                       [&](const QrLine& l) { return l.workerId == worker && !l.ended; });
}

// The queue view: the queue row, the look-ups and the computed fields.
const QList<const CatalogueField*>& viewFields()
{
    // The order here is the order of the values viewRow returns. A field added, removed or moved
    // must be changed in both places, or values land under the wrong column.
    static const CatalogueField fields[] = {
        queryText(u"F_WORKERID", 10),
        queryText(u"F_WORKERNAME", 20),
        queryText(u"F_SEX", 10),
        queryTyped(u"F_WORKERSTATE", T::Integer),
        queryTyped(u"F_QUEUESTATE", T::Integer),
        queryText(u"F_SHOPID", 10),
        queryTyped(u"F_CURRENTINDEX", T::Integer),
        queryTyped(u"F_ORIGINALINDEX", T::Integer),
        queryText(u"F_HEADSHIPID", 10),
        queryText(u"F_HEADSHIPNAME", 20),
        queryText(u"F_HEADSHIPFLAG", 10),
        queryTyped(u"F_TRUNTIMES", T::Integer),
        queryTyped(u"F_ISOVERTIME", T::Integer),
        queryText(u"F_SCHEDULEID", 10),
        queryText(u"F_AWOKE", 100),
        queryTyped(u"F_ISNOCHECKOUT", T::SmallInt),
        queryTyped(u"F_NEXTINDEX", T::Integer),
        queryTyped(u"f_lastdatetime", T::DateTime),
        queryTyped(u"F_GlomSecond", T::Integer),
        queryTyped(u"F_ISDRAWQUEUESTATE", T::SmallInt),
        queryTyped(u"F_REMAINSECOND", T::Integer),
        queryText(u"F_ShowWORKERID", 10),
        queryTyped(u"F_ISTHEWATCH", T::Integer),
        queryTyped(u"F_ISBREAKTIME", T::Integer),
        queryTyped(u"F_ISWORK", T::Integer),
    };
    // The list holds pointers to the fields above, which is why both are static and outlive the
    // call.
    static const QList<const CatalogueField*> list = fieldsOf(fields);
    return list;
}

// Builds one row for viewFields from a queue row and the snapshot. It runs no query, so it can be
// called for many rows cheaply.
QVariantList viewRow(const Q::Row& r, const QrFacts& f)
{
    const QrWorker w = f.workers.value(r.workerId);
    // The clock is looked up only for a row in the on-clock state; in other states elapsed and
    // remaining time stay 0 even if the bills hold an unended line.
    const QrLine* running = r.workerState == Q::OnClock ? qrRunning(f, r.workerId) : nullptr;
    int glom = 0;
    int remain = 0;
    QString awoke;
    if (running) {
        // Clamped at 0 for a start time that lies ahead of the server's clock.
        glom = int(std::max<qint64>(0, running->start.secsTo(f.now)));
        // An item without a length has no remaining time and is not reported as overrun. With a
        // length of 3600 seconds, a clock started at 14:00 shows 3000 elapsed and 600 remaining at
        // 14:50; at 15:05 it shows 3900 elapsed, 0 remaining and the overrun text.
        if (running->lengthSeconds > 0) {
            remain = std::max(0, running->lengthSeconds - glom);
            if (remain == 0)
                awoke = u"超时"_s;
        }
    }
    // The break is computed from the row's own out span and the snapshot's time of day, so it
    // changes with the clock and without any write to the row.
    const bool breakTime = Q::inSpan(f.now.time(), r.outTime, r.outOffTime);
    return {r.workerId,
            w.name,
            w.sex,
            r.workerState,
            r.queueState,
            r.shopId,
            r.currentIndex,
            r.originalIndex,
            r.headshipId,
            f.headshipNames.value(r.headshipId),
            w.headshipFlag,
            r.turns,
            r.isOverTime,
            r.scheduleId,
            awoke,
            qrHasOpenLine(f, r.workerId) ? 1 : 0,
            r.nextIndex,
            qrTime(r.lastDateTime),
            glom,
            r.queueState != Q::Queued ? 1 : 0,
            remain,
            w.known ? w.shown : r.workerId,
            r.isTheWatch,
            breakTime ? 1 : 0,
            1};
}

// The shop's rows in the order the boards draw them: per headship by place.
QList<Q::Row> qrSorted(QList<Q::Row> rows, bool byNext)
{
    // Places are comparable only within one headship, so the headship comes first. Its ids compare
    // as text, which puts "10" before "9". The worker id breaks ties between equal places and
    // keeps the order the same from call to call.
    std::stable_sort(rows.begin(), rows.end(), [byNext](const Q::Row& a, const Q::Row& b) {
        if (a.headshipId != b.headshipId)
            return a.headshipId < b.headshipId;
        const int pa = byNext ? a.nextIndex : a.currentIndex;
        const int pb = byNext ? b.nextIndex : b.currentIndex;
        if (pa != pb)
            return pa < pb;
        return a.workerId < b.workerId;
    });
    return rows;
}

// Shared end of the view calls. The rows go out in the order given, so a caller that wants them
// sorted does that first.
OleVariant viewPacket(Store& store, const QString& shop, const QList<Q::Row>& rows)
{
    const QrFacts f = qrFacts(store, shop, rows);
    QList<QVariantList> out;
    for (const Q::Row& r : rows)
        out << viewRow(r, f);
    return OleVariant(packetOf(store.driver(), viewFields(), out));
}

// Returns the stored queue columns in the catalogue layout of cdsWorkerQueue, without the
// looked-up and computed fields of the view.
OleVariant GetByShopID(ServerContext& ctx, const QString& aShopID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsWorkerQueue"_s);
    return OleVariant(selectedPacket(ctx.store.database(), layout, u"F_SHOPID = ?"_s,
                                                   {aShopID.trimmed()},
                                                   u"F_HEADSHIPID, F_CURRENTINDEX, F_WORKERID"_s));
}

// The stored rows of one technician. There can be several, one per headship, hence the order by
// headship.
OleVariant GetWorkerQueueById(ServerContext& ctx, const QString& aShopId, const QString& aID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsWorkerQueue"_s);
    return OleVariant(selectedPacket(ctx.store.database(), layout, u"F_SHOPID = ? AND F_WORKERID = ?"_s,
                            {aShopId.trimmed(), aID.trimmed()}, u"F_HEADSHIPID"_s));
}

// aIsReGet: every caller asks for the stored rows as they are now; the view
// is always read afresh.
OleVariant GetVByShopID(ServerContext& ctx, const QString& aShopID, bool)
{
    // The id is trimmed once and the same text is used for the rows and for the bill lines, so
    // both reads address the same shop.
    const QString shop = aShopID.trimmed();
    return viewPacket(ctx.store, shop, qrSorted(S::shopRows(ctx.store, shop), false));
}

// Same view as GetVByShopID, but ordered within each headship by nextIndex where that one uses
// currentIndex.
OleVariant GetWorkerQueueByDynamic(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = aShopID.trimmed();
    return viewPacket(ctx.store, shop, qrSorted(S::shopRows(ctx.store, shop), true));
}

// The technicians in the rotation (waiting, on a clock or on overtime; not
// tagged), per headship first in line first.
OleVariant queuedPacket(ServerContext& ctx, const QString& shop, const QString& headship)
{
    // F_ID and F_SHOWWORKERID both carry the shown number; the id that the queue rows are keyed by
    // is in F_WORKERID.
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 10),
        queryText(u"F_NAME", 20),
        queryText(u"F_SEX", 10),
        queryText(u"F_HEADSHIPID", 10),
        queryText(u"F_SHOWWORKERID", 10),
        queryText(u"F_WORKERID", 10),
        queryTyped(u"F_CURRENTINDEX", T::Integer),
    };
    QList<Q::Row> rows;
    for (const Q::Row& r : S::shopRows(ctx.store, shop)) {
        // An empty headship means no filter, so callers that require one must refuse a blank value
        // themselves.
        if (!headship.isEmpty() && r.headshipId != headship)
            continue;
        if (r.workerState == Q::Waiting || r.workerState == Q::OnClock ||
            r.workerState == Q::OverTime)
            rows << r;
    }
    // Sorted after filtering. The places are sent as stored, so gaps remain where rows in other
    // states were dropped.
    rows = qrSorted(rows, false);
    QStringList ids;
    for (const Q::Row& r : std::as_const(rows))
        ids << r.workerId;
    // Only the worker table is needed here, so the lookup is called directly and the bill lines of
    // qrFacts are not read.
    const QHash<QString, QrWorker> workers = qrWorkers(ctx.store, ids);
    QList<QVariantList> out;
    for (const Q::Row& r : std::as_const(rows)) {
        const QrWorker w = workers.value(r.workerId);
        const QString shown = w.known ? w.shown : r.workerId;
        out << QVariantList{shown, w.name, w.sex, r.headshipId, shown, r.workerId, r.currentIndex};
    }
    return rowsPacket(ctx.store.driver(), fields, out);
}

OleVariant GetVByNormalByShopID(ServerContext& ctx, const QString& aShopID)
{
    return queuedPacket(ctx, aShopID.trimmed(), QString());
}

OleVariant GetVByNormalByShopIDByHeadShip(ServerContext& ctx, const QString& aShopID,
                                          const QString& aHeadShipID)
{
    const QString headship = aHeadShipID.trimmed();
    // Refused here because queuedPacket would take the blank as all headships and return the whole
    // shop.
    if (headship.isEmpty())
        throw EConvertError(u"职务编号不能为空"_s);
    return queuedPacket(ctx, aShopID.trimmed(), headship);
}

// A running leave: begun, not ended by hand, not past its end.
QSet<QString> qrOnLeave(Store& store, const QString& shop, const QDateTime& now)
{
    // Leaves recorded without a shop count for every shop, so the result can contain technicians
    // who are not in this shop's queue. Callers only test membership.
    QSqlQuery q = store.exec(u"SELECT F_WORKERID, F_BEGINTIME, F_ENDTIME, F_ENDLEAVETIME FROM "
                             u"T_LEAVE WHERE F_SHOPID = ? OR F_SHOPID IS NULL OR F_SHOPID = ''"_s,
                             {shop});
    QSet<QString> out;
    while (q.next()) {
        const QDateTime begin = storedDateTime(q.value(1));
        const QDateTime end = storedDateTime(q.value(2));
        // A valid F_ENDLEAVETIME means the leave was ended by hand, whatever its planned end says.
        if (storedDateTime(q.value(3)).isValid())
            continue;
        // A missing begin counts as already begun and a missing end as open-ended; both bounds are
        // inclusive.
        if ((!begin.isValid() || begin <= now) && (!end.isValid() || end >= now))
            out.insert(q.value(0).toString());
    }
    return out;
}

// Technicians of today's reservations whose guest has not come. One with two reservations today
// stays in the set as long as one of them has no come time.
QSet<QString> qrReserved(Store& store, const QString& shop, const QDateTime& now)
{
    // Used as an exclusive bound: a reservation for 00:00 tomorrow is not part of today, one for
    // 23:59:59 is.
    const QDateTime dayEnd(now.date().addDays(1), QTime(0, 0));
    QSqlQuery q = store.exec(u"SELECT DISTINCT dw.F_WORKERID, d.F_COMEDATETIME FROM "
                             u"T_DESTINEWORKER dw JOIN T_DESTINE d ON d.F_ID = dw.F_DESTINEID "
                             u"WHERE d.F_SHOPID = ? AND d.F_STARTDATETIME >= ? AND "
                             u"d.F_STARTDATETIME < ?"_s,
                             {shop, QDateTime(now.date(), QTime(0, 0)), dayEnd});
    QSet<QString> out;
    while (q.next()) {
        if (!storedDateTime(q.value(1)).isValid())
            out.insert(q.value(0).toString());
    }
    return out;
}

// Counted per technician, whatever number of headships he stands in: free
// (waiting or overtime, not out), working (on a clock), resting (hang tag,
// out, paused leave), on leave (a running leave), stopped (stop tag without
// a leave), reserved today and not come, and those whose shift ends within
// the shop's MinitesByApproachingTheOffDutyTime.
void GetWorkerCount(ServerContext& ctx, const QString& aShopID, QString& oFreeCount,
                    QString& oWorkCount, QString& oRestCount, QString& oLeaveCount,
                    QString& oStopCount, QString& oDestineCount,
                    QString& oApproachingTheOffDutyTimeCount)
{
    const QString shop = aShopID.trimmed();
    // One time for leaves, reservations and shift ends, so the counts of one answer describe the
    // same moment even around midnight.
    const QDateTime now = Clock::currentDateTime();
    const QList<Q::Row> rows = S::shopRows(ctx.store, shop);
    const QSet<QString> leave = qrOnLeave(ctx.store, shop, now);
    const QSet<QString> reserved = qrReserved(ctx.store, shop, now);
    // A missing or non-numeric parameter gives 0, which turns the off-duty count off.
    const int approach =
        S::parameter(ctx.store, shop, u"MinitesByApproachingTheOffDutyTime"_s).toInt();
    // Sets of technician ids, not counters: a technician waiting in three headships adds three
    // rows but one entry to free.
    QSet<QString> inQueue, free, work, rest, onLeave, stop, destine, closing;
    for (const Q::Row& r : rows) {
        inQueue.insert(r.workerId);
        const bool leaving = leave.contains(r.workerId);
        switch (r.workerState) {
        case Q::Waiting:
        case Q::OverTime:
            // Waiting alone does not make him free; one marked out is counted as resting.
            if (r.isOut == 0)
                free.insert(r.workerId);
            else
                rest.insert(r.workerId);
            break;
        case Q::OnClock:
            work.insert(r.workerId);
            break;
        case Q::Hang:
            (leaving ? onLeave : rest).insert(r.workerId);
            break;
        case Q::Stop:
            (leaving ? onLeave : stop).insert(r.workerId);
            break;
        default:
            break;
        }
        // The span runs from the given number of minutes before the shift's end up to that end.
        // With 30 minutes and an end at 22:00 it covers 21:30 to 22:00. Stopped rows and rows
        // without an end time are left out.
        if (approach > 0 && r.endTime.isValid() && r.workerState != Q::Stop &&
            Q::inSpan(now.time(), r.endTime.addSecs(-qint64(approach) * 60), r.endTime))
            closing.insert(r.workerId);
    }
    // A technician working counts as working only, whatever his other rows say.
    for (const QString& w : std::as_const(work)) {
        free.remove(w);
        rest.remove(w);
    }
    // Reservations may name technicians who have no row in this rotation; only those in the queue
    // are counted.
    for (const QString& w : reserved) {
        if (inQueue.contains(w))
            destine.insert(w);
    }
    oFreeCount = QString::number(free.size());
    oWorkCount = QString::number(work.size());
    oRestCount = QString::number(rest.size());
    oLeaveCount = QString::number(onLeave.size());
    oStopCount = QString::number(stop.size());
    oDestineCount = QString::number(destine.size());
    oApproachingTheOffDutyTimeCount = QString::number(closing.size());
}

// The shop's technicians in service, without a rotation.
struct QrPlain
{
    QString id, shown, name, sex, headshipId, flag;
    int state = Q::Waiting;
};
// Derives each technician's state from the bills and the leaves, since there are no queue rows to
// read it from. A null F_STATE counts as in service.
QList<QrPlain> qrPlainWorkers(ServerContext& ctx, const QString& shop)
{
    const QDateTime now = Clock::currentDateTime();
    const QSet<QString> leave = qrOnLeave(ctx.store, shop, now);
    const QSet<QString> busy = S::busyWorkers(ctx.store, shop);
    QSqlQuery q = ctx.store.exec(u"SELECT F_ARCHIVESID, F_ID, F_NAME, F_SEX, F_HEADSHIPID, "
                                 u"F_HEADSHIPFLAG FROM T_WORKER WHERE F_SHOPID = ? AND "
                                 u"(F_STATE IS NULL OR F_STATE <> '离职') ORDER BY F_ID"_s,
                                 {shop});
    QList<QrPlain> out;
    while (q.next()) {
        QrPlain p{q.value(0).toString(),           q.value(1).toString(), q.value(2).toString(),
                  q.value(3).toString().trimmed(), q.value(4).toString(), q.value(5).toString()};
        // A worker without an F_ARCHIVESID is identified by his shown number, so he still has an
        // id for the lookups below.
        if (p.id.isEmpty())
            p.id = p.shown;
        // The order of the tests matters: a technician with an unfinished clock shows as working
        // even while a leave is running for him.
        p.state = busy.contains(p.id) ? Q::OnClock : leave.contains(p.id) ? Q::Stop : Q::Waiting;
        out << p;
    }
    return out;
}

// Sorts each technician into exactly one of the three counts. Resting here means the Stop state,
// which qrPlainWorkers gives to technicians on leave who are not working.
void GetNOQueueWorkerCount(ServerContext& ctx, const QString& aShopID, QString& oFreeCount,
                           QString& oWorkCount, QString& oRestCount)
{
    int free = 0, work = 0, rest = 0;
    for (const QrPlain& p : qrPlainWorkers(ctx, aShopID.trimmed()))
        ++(p.state == Q::OnClock ? work : p.state == Q::Waiting ? free : rest);
    oFreeCount = QString::number(free);
    oWorkCount = QString::number(work);
    oRestCount = QString::number(rest);
}

// The states without a rotation, in the queue view layout: one row per
// technician in his own headship, placed by his shown number.
OleVariant GetWorkerStateData(ServerContext& ctx, const QString& aShopId)
{
    const QString shop = aShopId.trimmed();
    // These rows exist in memory only. Fields not set below keep the defaults of the row type.
    QList<Q::Row> rows;
    int place = 0;
    for (const QrPlain& p : qrPlainWorkers(ctx, shop)) {
        Q::Row r;
        r.workerId = p.id;
        r.headshipId = p.headshipId;
        r.shopId = shop;
        r.workerState = p.state;
        // All three places get the same running number, counted across the whole shop and not per
        // headship: the first technician gets 1, the second 2. viewPacket keeps this order because
        // the rows are not sorted again.
        r.currentIndex = r.originalIndex = r.nextIndex = ++place;
        rows << r;
    }
    return viewPacket(ctx.store, shop, rows);
}

// The clock records of the shop's bills not yet checked out, without those
// of the minister headships listed ("'$defaultheadshipid$'" names none).
OleVariant GetWQSNotCheckOutFinished(ServerContext& ctx, const QString& aShopID,
                                     const QString& aMinisterHeadShipId)
{
    // Static because the field list below holds pointers to them beside the layout's own fields.
    static const CatalogueField extra[] = {queryText(u"F_RECEIVEID", 20),
                                           queryText(u"F_ROOMID", 10)};
    const CatalogueDataSet& layout =
        LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsWorkerQueueStatistics"_s);
    QList<const CatalogueField*> fields = layout.dataFields();
    QStringList columns;
    // The select list is generated from the layout, so columns and fields agree in order; the two
    // extra fields must therefore match the two columns added at the end of the list.
    for (const CatalogueField* f : std::as_const(fields))
        columns << u"s."_s + f->name;
    fields << &extra[0] << &extra[1];
    // The shop is bound first because its placeholder comes first in the statement; the headships
    // follow when their condition is added.
    QVariantList binds{aShopID.trimmed()};
    const QStringList ministers = parseInList(aMinisterHeadShipId, u"职务"_s);
    QString sql = u"SELECT "_s + columns.join(u", "_s) +
                  u", r.F_ID, r.F_ROOMID FROM T_WORKERQUEUESTATISTICS s "
                  u"JOIN T_CONSUMEWORKER w ON w.F_ID = s.F_CONSUMEWORKERID "
                  u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                  u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE r.F_SHOPID = ? AND "_s +
                  BillStore::openBill(u"r"_s);
    // With an empty list the condition is left out altogether and the clocks of all headships are
    // returned.
    if (!ministers.isEmpty())
        sql += u" AND s.F_HEADSHIPID NOT IN ("_s + BillStore::marks(ministers, binds) + u')';
    sql += u" ORDER BY s.F_DATETIME, s.F_ID"_s;
    return queryPacket(ctx.store, fields, sql, binds);
}

// The second-screen boards' technician rows: one per technician (his first
// headship) or, grouped, one per technician and headship, with his running
// clock's room, item and remaining time; small items left out when asked.
OleVariant GetWorkerQueueDataForRoomStateMonitor(ServerContext& ctx, const QString& aShopID,
                                                 bool aGroupByHeadShip, bool IsFilterSmallGoods)
{
    static const CatalogueField fields[] = {
        queryText(u"F_WORKERID", 10),
        queryText(u"F_ShowWORKERID", 10),
        queryText(u"F_WORKERNAME", 20),
        queryText(u"F_SEX", 10),
        queryText(u"F_HEADSHIPID", 10),
        queryText(u"F_HEADSHIPNAME", 20),
        queryTyped(u"F_WORKERSTATE", T::Integer),
        queryTyped(u"F_CURRENTINDEX", T::Integer),
        queryText(u"F_ROOMID", 10),
        queryText(u"F_GOODSNAME", 100),
        queryTyped(u"F_STARTDATETIME", T::DateTime),
        queryTyped(u"F_REMAINSECOND", T::Integer),
    };
    const QString shop = aShopID.trimmed();
    // The sort also decides which row is kept when not grouping: the one with the lowest headship
    // id.
    const QList<Q::Row> rows = qrSorted(S::shopRows(ctx.store, shop), false);
    const QrFacts f = qrFacts(ctx.store, shop, rows);
    QSet<QString> seen;
    QList<QVariantList> out;
    for (const Q::Row& r : rows) {
        // Grouped output skips this test and keeps one row per headship, so a technician's running
        // clock is then repeated on each of his rows.
        if (!aGroupByHeadShip) {
            if (seen.contains(r.workerId))
                continue;
            seen.insert(r.workerId);
        }
        const QrWorker w = f.workers.value(r.workerId);
        // Unlike in viewRow, the clock is looked up whatever the row's state, so room and item can
        // appear on a row that is not on a clock.
        const QrLine* running = qrRunning(f, r.workerId, !IsFilterSmallGoods);
        int state = r.workerState;
        if (IsFilterSmallGoods && state == Q::OnClock && !running &&
            !std::any_of(f.lines.cbegin(), f.lines.cend(), [&](const QrLine& l) {
                // An unended line for a full item keeps the on-clock state even if it has not
                // started yet, a case in which running is null. Without this test such a
                // technician would be shown as available.
                return l.workerId == r.workerId && !l.ended && !l.small;
            }))
            state = r.isOverTime != 0 ? Q::OverTime : Q::Waiting; // only on a small item
        int remain = 0;
        // For an item of 3600 seconds started 3000 seconds ago this gives 600; once the length is
        // used up it stays at 0.
        if (running && running->lengthSeconds > 0)
            remain = std::max<qint64>(0, running->lengthSeconds - running->start.secsTo(f.now));
        out << QVariantList{r.workerId,
                            w.known ? w.shown : r.workerId,
                            w.name,
                            w.sex,
                            r.headshipId,
                            f.headshipNames.value(r.headshipId),
                            state,
                            r.currentIndex,
                            running ? running->roomId : QString(),
                            running ? running->goodsName : QString(),
                            qrTime(running ? running->start : QDateTime()),
                            remain};
    }
    return rowsPacket(ctx.store.driver(), fields, out);
}

// Rows whose state the bills contradict, or whose technician the chain no
// longer has in service, each with the reason.
OleVariant GetAbnormalWorkerQueue(ServerContext& ctx, const QString& aShopId)
{
    static const CatalogueField fields[] = {
        queryText(u"F_WORKERID", 10),
        queryText(u"F_ShowWORKERID", 10),
        queryText(u"F_WORKERNAME", 20),
        queryText(u"F_HEADSHIPID", 10),
        queryTyped(u"F_WORKERSTATE", T::Integer),
        queryText(u"F_REASON", 50),
    };
    // The checks compare the stored state with the worker table and the open bills; rows are
    // reported and not changed.
    const QString shop = aShopId.trimmed();
    const QList<Q::Row> rows = qrSorted(S::shopRows(ctx.store, shop), false);
    const QrFacts f = qrFacts(ctx.store, shop, rows);
    QList<QVariantList> out;
    for (const Q::Row& r : rows) {
        const QrWorker w = f.workers.value(r.workerId);
        QString reason;
        // The first reason that applies is the one reported. A missing worker is tested first
        // because his state text would be empty and prove nothing. Hang and stop rows are checked
        // against the worker table but not against the bills.
        if (!w.known)
            reason = u"员工不存在"_s;
        else if (w.state == u"离职")
            reason = u"员工已离职"_s;
        else if (r.workerState == Q::OnClock && !qrBusy(f, r.workerId))
            reason = u"上钟状态但没有未完成的钟"_s;
        else if ((r.workerState == Q::Waiting || r.workerState == Q::OverTime) &&
                 qrBusy(f, r.workerId))
            reason = u"有未完成的钟但不是上钟状态"_s;
        // Rows without a contradiction are dropped, so an empty packet means none was found.
        if (reason.isEmpty())
            continue;
        out << QVariantList{r.workerId,    w.known ? w.shown : r.workerId,
                            w.name,        r.headshipId,
                            r.workerState, reason};
    }
    return rowsPacket(ctx.store.driver(), fields, out);
}

// The technician's shift and state, one row per headship he stands in.
OleVariant GetFindWorkerData(ServerContext& ctx, const QString& pvShopID, const QString& pvWorkerID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_WORKERID", 10),
        queryText(u"F_HEADSHIPID", 10),
        queryText(u"F_SCHEDULEID", 10),
        queryText(u"F_SCHEDULENAME", 20),
        queryTyped(u"F_STARTTIME", T::Time),
        queryTyped(u"F_ENDTIME", T::Time),
        queryTyped(u"F_WORKERSTATE", T::Integer),
    };
    // The start and end times come from the queue row itself and only the name from T_SCHEDULE.
    // The LEFT JOIN keeps a row whose schedule is unset or no longer exists, with a null name.
    return queryPacket(
        ctx.store, fields,
        u"SELECT q.F_WORKERID, q.F_HEADSHIPID, q.F_SCHEDULEID, s.F_NAME, q.F_STARTTIME, "
        u"q.F_ENDTIME, q.F_WORKERSTATE FROM T_WORKERQUEUE q LEFT JOIN T_SCHEDULE s ON "
        u"s.F_ID = q.F_SCHEDULEID WHERE q.F_SHOPID = ? AND q.F_WORKERID = ? "
        u"ORDER BY q.F_HEADSHIPID"_s,
        {pvShopID.trimmed(), pvWorkerID.trimmed()});
}

// The technicians with a prior clock (clock kind 1), in the view's layout.
OleVariant GetPriorQueueWorkerData(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = aShopID.trimmed();
    QList<Q::Row> rows;
    // Filtering happens before viewPacket, so workers are looked up only for the rows that remain.
    for (const Q::Row& r : S::shopRows(ctx.store, shop)) {
        if (r.queueState == Q::Prior)
            rows << r;
    }
    return viewPacket(ctx.store, shop, qrSorted(rows, false));
}

// The headships the shop's rotation has rows in, in the headships' order.
OleVariant GetWorkerQueueHeadShipsData(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {queryText(u"F_ID", 10), queryText(u"F_NAME", 20)};
    // The IN subquery lists a headship once however many technicians stand in it, where a join
    // would repeat it. A headship id without a T_HEADSHIP row does not appear.
    return queryPacket(
        ctx.store, fields,
        u"SELECT h.F_ID, h.F_NAME FROM T_HEADSHIP h WHERE h.F_ID IN (SELECT F_HEADSHIPID FROM "
        u"T_WORKERQUEUE WHERE F_SHOPID = ?) ORDER BY h.F_ORDERINDEX, h.F_ID"_s,
        {aShopID.trimmed()});
}

} // namespace
} // namespace worker_queue_read_rule

// Entry for other server code, which gets the same packet as the remote call without going through
// the dispatcher.
OleVariant WorkerQueueBoardCalls::shopQueue(ServerContext& ctx, const QString& aShopID)
{
    return worker_queue_read_rule::GetByShopID(ctx, aShopID);
}

// Chooses between the stored rotation and the states derived from bills and leaves. Both branches
// end in viewPacket, so the caller receives the same columns either way. The true passed on is a
// parameter GetVByShopID does not use.
OleVariant WorkerQueueBoardCalls::stateView(ServerContext& ctx, const QString& aShopID,
                                            bool aUseWorkerQueue)
{
    return aUseWorkerQueue ? worker_queue_read_rule::GetVByShopID(ctx, aShopID, true)
                           : worker_queue_read_rule::GetWorkerStateData(ctx, aShopID);
}

void registerWorkerQueueReadRule(RpcDispatcher& d)
{
    using namespace worker_queue_read_rule;
    namespace W = TWorkerQueueRule;
    // GetWorkerStateData is bound under two method names, so a change to it affects both calls.
    // The handlers' parameters must stay in line with the method descriptions they are bound to.
    ServerClass(d)
        .method(W::GetByShopID, &GetByShopID)
        .method(W::GetWorkerQueueById, &GetWorkerQueueById)
        .method(W::GetVByShopID, &GetVByShopID)
        .method(W::GetWorkerQueueByDynamic, &GetWorkerQueueByDynamic)
        .method(W::GetVByNormalByShopID, &GetVByNormalByShopID)
        .method(W::GetVByNormalByShopIDByHeadShip, &GetVByNormalByShopIDByHeadShip)
        .method(W::GetWorkerCount, &GetWorkerCount)
        .method(W::GetNOQueueWorkerCount, &GetNOQueueWorkerCount)
        .method(W::GetWorkerStateData, &GetWorkerStateData)
        .method(W::GetNoWorkerQueueStateData, &GetWorkerStateData)
        .method(W::GetWQSNotCheckOutFinished, &GetWQSNotCheckOutFinished)
        .method(W::GetWorkerQueueDataForRoomStateMonitor, &GetWorkerQueueDataForRoomStateMonitor)
        .method(W::GetAbnormalWorkerQueue, &GetAbnormalWorkerQueue)
        .method(W::GetFindWorkerData, &GetFindWorkerData)
        .method(W::GetPriorQueueWorkerData, &GetPriorQueueWorkerData)
        .method(W::GetWorkerQueueHeadShipsData, &GetWorkerQueueHeadShipsData);
}
