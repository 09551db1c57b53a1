/*
 * Starts and ends the clocks of technicians and keeps the order of the lines that wait for one. A
 * clock change checks and writes the consumption lines first, then the statistics, then the
 * technician's queue rows, and commits them together; a caller can hang one more step into that
 * same transaction. Waiting lines are those whose technician is still a placeholder, and
 * waitingLines is the common source for listing, offering and reordering them. Ordinary refusals
 * return false with a message and leave through the uncommitted transaction, so the lines already
 * written are undone.
 */
#include "BillStore.h"
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The clock starts and ends of technician lines and the waiting
// (pre-arranged) lines: the methods of the consumption class that move the
// rotation (docs/station/queue-rotation.md, "Waiting lines").
namespace worker_queue_line_rule {
namespace {

namespace Q = QueueRotation;
namespace S = WorkerQueueStore;

// Tells a real time from an unset one. Besides null, a date up to 1899-12-30, day zero of OLE
// dates, counts as unset: 1899-12-30 10:00 gives false and 1899-12-31 00:00 gives true.
bool lineTimeSet(const QVariant& v)
{
    if (v.isNull())
        return false;
    const QDateTime t = v.toDateTime();
    return t.isValid() && t.date() > QDate(1899, 12, 30);
}

// Starts or ends the technician's clocks on the listed consumption lines of
// open bills; a line not in the expected state, or a start while he is busy
// on another open bill, fails the whole call.
bool UpdateTimeByAutoIdList(ServerContext& ctx, const QString& aConSumeAutoIDList,
                            const QString& aWorkerID, bool IsStart, bool, QString& oMessage)
{
    const QStringList ids = parseInList(aConSumeAutoIDList, u"消费明细编号"_s);
    const QString worker = aWorkerID.trimmed();
    if (ids.isEmpty() || worker.isEmpty()) {
        oMessage = u"没有要更新的消费明细"_s;
        return false;
    }
    // One moment is used for all lines, the statistics and the queue rows, so that their times
    // agree exactly.
    const QDateTime now = Clock::currentDateTime();
    QString shop;
    // The ids of the technician lines, gathered in the loop. They differ from the consumption ids
    // passed in, and the statistics and the check for free technicians need these.
    QStringList lineIds;
    // Each return before the commit at the end undoes what the loop has written so far. If the
    // third of three lines is refused, the first two keep their old times.
    StoreTransaction t(ctx.store);
    for (const QString& id : ids) {
        // The inner joins make one question of three: the line exists, this technician is on it,
        // and its bill is open. If one of these fails there is no row, and the message covers all
        // of them.
        QSqlQuery q = ctx.store.exec(
            u"SELECT c.F_STARTDATETIME, c.F_ENDDATETIME, r.F_SHOPID, w.F_ID FROM T_CONSUME c "
            u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
            u"JOIN T_CONSUMEWORKER w ON w.F_CONSUMEID = c.F_ID AND w.F_WORKERID = ? "
            u"WHERE c.F_ID = ? AND "_s +
                BillStore::openBill(u"r"_s),
            {worker, id});
        if (!q.next()) {
            oMessage = u"消费明细[%1]没有该技师的未结账项目"_s.arg(id);
            return false;
        }
        const bool started = lineTimeSet(q.value(0));
        const bool ended = lineTimeSet(q.value(1));
        // An ended line is refused for both actions. Otherwise a start needs a line not yet
        // started and an end needs a started one.
        if (ended || (IsStart && started) || (!IsStart && !started)) {
            oMessage =
                IsStart ? u"消费明细[%1]已经起钟"_s.arg(id) : u"消费明细[%1]没有在上钟"_s.arg(id);
            return false;
        }
        // Only one shop is locked and refreshed below, so lines of two shops cannot share a call.
        if (!shop.isEmpty() && shop != q.value(2).toString()) {
            oMessage = u"消费明细不属于同一分店"_s;
            return false;
        }
        shop = q.value(2).toString();
        lineIds << q.value(3).toString();
        // The read is closed before the same line is updated on this connection.
        q.finish();
        // The write checks the line's state again: a station that started or ended it since
        // the read above (the row's lock waits for its commit) leaves nothing to change here,
        // and this call is refused, so that a clock never starts twice.
        const QDateTime unset(QDate(1899, 12, 31), QTime(0, 0));
        // The bound 1899-12-31 00:00 draws the same border in SQL as lineTimeSet does: earlier is
        // unset, equal or later is set. Both statements take the binds in the same order (time,
        // id, border, border), so one list serves either.
        const int changed =
            ctx.store
                .exec(IsStart ? u"UPDATE T_CONSUME SET F_STARTDATETIME = ? WHERE F_ID = ? AND "
                                u"(F_STARTDATETIME IS NULL OR F_STARTDATETIME < ?) AND "
                                u"(F_ENDDATETIME IS NULL OR F_ENDDATETIME < ?)"_s
                              : u"UPDATE T_CONSUME SET F_ENDDATETIME = ? WHERE F_ID = ? AND "
                                u"F_STARTDATETIME >= ? AND "
                                u"(F_ENDDATETIME IS NULL OR F_ENDDATETIME < ?)"_s,
                      {now, id, unset, unset})
                .numRowsAffected();
        if (changed != 1) {
            oMessage =
                IsStart ? u"消费明细[%1]已经起钟"_s.arg(id) : u"消费明细[%1]没有在上钟"_s.arg(id);
            return false;
        }
    }
    // The shop's queue is written below: its lock comes before the technician's.
    S::lockShop(ctx.store, shop);
    // A clock started here places him as every consumption save does: not
    // while he is on another open bill. Refused, the transaction rolls back
    // with nothing changed.
    if (IsStart) {
        // The check comes after the starts were written, and the exception becomes an ordinary
        // refusal. Returning here skips the commit and so takes those starts back.
        try {
            BillStore::requireTechniciansFree(ctx.store,
                                              QSet<QString>(lineIds.begin(), lineIds.end()));
        } catch (const EDatabaseError& e) {
            oMessage = e.message();
            return false;
        }
    }
    // The time is bound first because its placeholder stands in the SET part; marks then adds the
    // line ids for the IN list to the same binds.
    QVariantList binds{now};
    const QString in = BillStore::marks(lineIds, binds);
    ctx.store.exec((IsStart ? u"UPDATE T_WORKERQUEUESTATISTICS SET F_STARTTIMEBYGOODS = ? "_s
                            : u"UPDATE T_WORKERQUEUESTATISTICS SET F_ENDDATETIME = ? "_s) +
                       u"WHERE F_CONSUMEWORKERID IN ("_s + in + u')',
                   binds);
    // The untouched copy stays beside the edited one because saveRows takes both, the state before
    // and the state after.
    const QList<Q::Row> before = S::shopRows(ctx.store, shop);
    QList<Q::Row> rows = before;
    for (Q::Row& r : rows) {
        // All rows of the technician are changed, whatever their headship, since one clock
        // occupies him in all of them.
        if (r.workerId != worker)
            continue;
        if (IsStart) {
            // Only a waiting or overtime technician becomes on clock; another state is kept as it
            // is.
            if (r.workerState == Q::Waiting || r.workerState == Q::OverTime)
                r.workerState = Q::OnClock;
            r.lastDateTime = now;
            // The start uses up a priority: from here on he counts as normally queued.
            if (r.queueState == Q::Prior)
                r.queueState = Q::Queued;
        } else {
            // An end notes the time and leaves his worker state alone at this point.
            r.endDateTime = now;
        }
    }
    // The rows are saved before the refresh, because refreshShop is given the store and not this
    // list; the other way round it would work from the old rows.
    S::saveRows(ctx.store, before, rows);
    S::release(ctx.store, shop, worker);
    S::refreshShop(ctx.store, shop, now);
    // Runs the step that UpdateTimeByAutoIdListWithLog may have set up. It has to come before the
    // commit, so that an exception from it also undoes the clock.
    WorkerQueueChange::SameTransaction::runCurrent();
    t.commit();
    // The board is told after the commit, so that a station reading at once finds the new state.
    BillStore::boardChanged(ctx, shop);
    return true;
}

// The board's clock start or end and the queue-log rows that say so, in one transaction: a
// clock refused keeps no row, a row that cannot be stored keeps no clock. The rows must be
// new and of the lines' shop (or of none).
bool UpdateTimeByAutoIdListWithLog(ServerContext& ctx, const QString& aConSumeAutoIDList,
                                   const QString& aWorkerID, bool IsStart, bool aIsUseTheWatch,
                                   const OleVariant& aLogDelta, QString& oMessage)
{
    // The list is parsed here as well because the log step needs one of its ids to find the shop.
    const QStringList ids = parseInList(aConSumeAutoIDList, u"消费明细编号"_s);
    const std::shared_ptr<const DataPacket> log = DeltaSave::packetIn(aLogDelta);
    // Without a packet there is nothing to store and the call counts as logged. With one, this
    // turns true only when the step has run to its end, so a step that did not run cannot be
    // reported as success.
    bool logged = !log;
    // The object must exist before UpdateTimeByAutoIdList is called and outlive it, since that
    // method runs the step from within. The callback refers to the locals of this function.
    WorkerQueueChange::SameTransaction withLog([&] {
        if (!log)
            return;
        // Every listed line was found to be of one shop before the step runs.
        QSqlQuery q = ctx.store.exec(u"SELECT r.F_SHOPID FROM T_CONSUME c JOIN T_RECEIVE r ON "
                                     u"r.F_ID = c.F_RECEIVEID WHERE c.F_ID = ?"_s,
                                     {ids.value(0)});
        const QString shop = q.next() ? q.value(0).toString().trimmed() : QString();
        q.finish();
        // The rows are checked against the shop before any is stored. An exception here or in
        // applyDelta passes through the clock change ahead of its commit.
        WorkerQueueChange::checkBoardLog(*log, shop);
        DeltaSave::applyDelta(ctx.store, u"T_WORKERQUEUELOG"_s, *log);
        logged = true;
    });
    if (!UpdateTimeByAutoIdList(ctx, aConSumeAutoIDList, aWorkerID, IsStart, aIsUseTheWatch,
                                oMessage))
        return false;
    return logged;
}

// The waiting lines of the shop's open bills, in their order.
struct WaitingLine
{
    // Here id is the technician line and consumeId the consumption line it belongs to. The
    // workerId is a placeholder (男, 女 or 随意) and not a person.
    QString id, receiveId, headshipId, goodsId, workerId, roomId, roomShowId, name, consumeId;
    // goodsTrait is a set of bits that the technician must have, index is the place in the waiting
    // order, and isStop is 1 while the line is paused.
    int headshipLevel = 0, goodsTrait = 0, index = 0, isStop = 0;
    // Kept as variants, so that a null amount or time reaches the packet as null and not as zero.
    QVariant amount, enterDateTime;
};

// Reads the waiting lines of open bills, paused ones included. Entry time and then id settle the
// order between lines of equal index, so repeated reads agree. Room and product are joined
// loosely: a line missing either is still listed, with empty texts and a trait of 0.
QList<WaitingLine> waitingLines(ServerContext& ctx, const QString& shop)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_ID, r.F_ID, w.F_HEADSHIPID, c.F_GOODSID, w.F_WORKERID, r.F_ROOMID, "
        u"m.F_SHOWID, g.F_NAME, c.F_ID, c.F_HEADSHIPLEVEL, g.F_HEADSHIPTRAIT, "
        u"w.F_WALKTHROUGHINDEX, w.F_ISSTOPWALKTHROUGH, c.F_AMOUNT, w.F_ENTERDATETIME, "
        u"c.F_STARTDATETIME, c.F_ENDDATETIME FROM T_CONSUMEWORKER w "
        u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_ROOM m ON m.F_ID = r.F_ROOMID LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"WHERE r.F_SHOPID = ? AND w.F_WORKERID IN ('男', '女', '随意') AND "_s +
            BillStore::openBill(u"r"_s) +
            u" ORDER BY w.F_WALKTHROUGHINDEX, w.F_ENTERDATETIME, w.F_ID"_s,
        {shop});
    QList<WaitingLine> out;
    while (q.next()) {
        // A line whose clock was started or ended no longer waits, even if it still has a
        // placeholder. The test is made here so that unset times are judged by lineTimeSet as
        // elsewhere.
        if (lineTimeSet(q.value(15)) || lineTimeSet(q.value(16)))
            continue;
        WaitingLine l;
        l.id = q.value(0).toString();
        l.receiveId = q.value(1).toString();
        l.headshipId = q.value(2).toString();
        l.goodsId = q.value(3).toString();
        l.workerId = q.value(4).toString();
        l.roomId = q.value(5).toString();
        l.roomShowId = q.value(6).toString();
        l.name = q.value(7).toString();
        l.consumeId = q.value(8).toString();
        l.headshipLevel = q.value(9).toInt();
        l.goodsTrait = q.value(10).toInt();
        l.index = q.value(11).toInt();
        l.isStop = q.value(12).toInt();
        l.amount = q.value(13);
        l.enterDateTime = q.value(14);
        out << l;
    }
    return out;
}

// The highest index among the lines still waiting, or 0 when there are none. Lines that have left
// the waiting list do not count, so the value can fall again.
int GetLastWalkthroughIndex(ServerContext& ctx, const QString& aShopId)
{
    int last = 0;
    for (const WaitingLine& l : waitingLines(ctx, aShopId))
        last = std::max(last, l.index);
    return last;
}

// The lines of his sex or any sex that are not paused; with his headships
// and trait for the get types "1" and "4".
QList<WaitingLine> offered(ServerContext& ctx, const QString& shop, const QString& worker,
                           const QString& sex, const QString& anySex, bool ownHeadships, int trait)
{
    // The technician's headships come from his rows in the shop's queue. If he has no row there
    // the set is empty, and with ownHeadships nothing is offered to him.
    QSet<QString> headships;
    for (const Q::Row& r : S::shopRows(ctx.store, shop)) {
        if (r.workerId == worker)
            headships.insert(r.headshipId);
    }
    QList<WaitingLine> out;
    for (const WaitingLine& l : waitingLines(ctx, shop)) {
        // The placeholder of a line is compared with the two texts from the caller, so these must
        // be written exactly as stored, apart from outer blanks.
        if (l.isStop == 1 || (l.workerId != sex.trimmed() && l.workerId != anySex.trimmed()))
            continue;
        // The technician needs each bit that the product asks for. With a product trait of 6, a
        // trait of 2 gives 2 and is skipped, while 7 gives 6 and passes. A product trait of 0
        // suits everyone.
        if (ownHeadships &&
            (!headships.contains(l.headshipId) || (trait & l.goodsTrait) != l.goodsTrait))
            continue;
        out << l;
    }
    return out;
}

// The first line this technician may take, in waiting order, or an empty string if there is none.
// It only looks: the line is neither reserved nor changed.
QString GetConsumeWorkerIdByWalkthrough(ServerContext& ctx, const QString& aShopId,
                                        const QString& aWorkerId, const QString& aWorkerSex,
                                        const QString& aAnySex)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_HEADSHIPTRAIT FROM T_WORKER WHERE F_ARCHIVESID = ?"_s,
                                 {aWorkerId.trimmed()});
    // The trait is read from the technician's record. If there is none it is 0, which leaves only
    // products that ask for no trait.
    const int trait = q.next() ? q.value(0).toInt() : 0;
    const QList<WaitingLine> lines =
        offered(ctx, aShopId, aWorkerId.trimmed(), aWorkerSex, aAnySex, true, trait);
    return lines.isEmpty() ? QString() : lines.first().id;
}

// The same offer as a list. In contrast to GetConsumeWorkerIdByWalkthrough the trait comes from
// the caller, and the get type decides whether headship and trait count at all.
OleVariant GetWalkthroughByWorkerId(ServerContext& ctx, const QString& aShopId,
                                    const QString& aWorkerId, const QString& aWorkerSex,
                                    const QString& aAnySex, const QString& aGetType,
                                    int aWorkerHeadShipTrait)
{
    const QString type = aGetType.trimmed();
    // An unknown type is refused with an exception; otherwise it would pass for a type without the
    // headship filter and return too many lines.
    if (type != u"1" && type != u"2" && type != u"3" && type != u"4")
        throw EConvertError(u"无效的预排方式: "_s + type.left(10));
    // Types 1 and 4 filter alike here, and types 2 and 3 go by sex and pause alone.
    const bool own = type == u"1" || type == u"4";
    static const CatalogueField fields[] = {
        {.name = u"F_CONSUMEWORKERID"_s, .size = 20},
        {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_HEADSHIPLEVEL"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_GOODSID"_s, .size = 30},
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_ROOMSHOWID"_s, .size = 10},
        {.name = u"F_NAME"_s, .size = 100},
        {.name = u"F_AMOUNT"_s, .type = CatalogueFieldType::Decimal, .precision = 9, .scale = 2},
        {.name = u"F_ENTERDATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_WALKTHROUGHINDEX"_s, .type = CatalogueFieldType::Integer},
    };
    QList<QVariantList> rows;
    for (const WaitingLine& l : offered(ctx, aShopId, aWorkerId.trimmed(), aWorkerSex, aAnySex, own,
                                        aWorkerHeadShipTrait)) {
        // The values follow the order of the fields above, and the two lists must be changed
        // together.
        rows << QVariantList{l.id,      l.receiveId, l.headshipId,    l.headshipLevel,
                             l.goodsId, l.workerId,  l.roomId,        l.roomShowId,
                             l.name,    l.amount,    l.enterDateTime, l.index};
    }
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

// The shop's whole waiting list without regard to a technician. Paused lines are included and
// carry their flag, unlike in the offered lists.
OleVariant GetAllNotStartConsumeByShop(ServerContext& ctx, const QString& aShopId)
{
    static const CatalogueField fields[] = {
        {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_ISSTOPWALKTHROUGH"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_ROOMSHOWID"_s, .size = 10},
        {.name = u"F_NAME"_s, .size = 100},
        {.name = u"F_GOODSID"_s, .size = 30},
        {.name = u"F_CONSUMEWORKERID"_s, .size = 20},
        {.name = u"F_GOODSHEADSHIPTRAIT"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_ENTERDATETIME"_s, .type = CatalogueFieldType::DateTime},
    };
    QList<QVariantList> rows;
    for (const WaitingLine& l : waitingLines(ctx, aShopId)) {
        rows << QVariantList{l.receiveId, l.headshipId, l.isStop,       l.workerId,
                             l.roomId,    l.roomShowId, l.name,         l.goodsId,
                             l.id,        l.goodsTrait, l.enterDateTime};
    }
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

// Moves one waiting line to another's place and numbers the shop's waiting
// lines 100, 200, ... in the new order.
bool UpdateWalkthrough(ServerContext& ctx, const QString& aShopId, const QString& aUpdateAutoId,
                       int aAfterUpdateIndex, int aBeferUpdateIndex, QString& oMessage)
{
    const QString shop = readShop(TConsumeRule::UpdateWalkthrough, aShopId);
    StoreTransaction t(ctx.store);
    // Locked before the lines are read, so that two stations reordering at once work one after the
    // other, and the second one is checked against the new order.
    S::lockShop(ctx.store, shop);
    QList<WaitingLine> lines = waitingLines(ctx, shop);
    qsizetype from = -1;
    qsizetype to = -1;
    // The moved line is found by its id, the target by its index. Several lines can share an
    // index, and then the first of them is the target.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].id == aUpdateAutoId.trimmed())
            from = i;
        if (to < 0 && lines[i].index == aAfterUpdateIndex)
            to = i;
    }
    // The index the user saw must still be the current one. If another station has renumbered the
    // lines since, the call is refused instead of moving the line to a place nobody chose.
    if (from < 0 || lines[from].index != aBeferUpdateIndex || to < 0) {
        oMessage = u"预排顺序已经变动, 请刷新后重试"_s;
        return false;
    }
    // With A 100, B 200 and C 300, moving C to index 100 takes position 2 to 0 and gives C, A, B.
    // Moving A to index 300 gives B, C, A, so the line ends on the target's place in either
    // direction.
    lines.move(from, to);
    // All lines are numbered afresh, which also parts those that shared an index.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        ctx.store.exec(u"UPDATE T_CONSUMEWORKER SET F_WALKTHROUGHINDEX = ? WHERE F_ID = ?"_s,
                       {int((i + 1) * 100), lines[i].id});
    }
    t.commit();
    BillStore::boardChanged(ctx, shop);
    return true;
}

// Pauses a waiting line (1) or lets it go on (0). A paused line keeps its index and so its place,
// but offered leaves it out until it is resumed.
bool UpdateIsStopWalkthrough(ServerContext& ctx, const QString& aUpdateAutoId,
                             int aIsStopWalkthrough, QString& oMessage)
{
    if (aIsStopWalkthrough != 0 && aIsStopWalkthrough != 1) {
        oMessage = u"无效的暂停标志"_s;
        return false;
    }
    QSqlQuery q =
        ctx.store.exec(u"UPDATE T_CONSUMEWORKER SET F_ISSTOPWALKTHROUGH = ? WHERE F_ID = ?"_s,
                       {aIsStopWalkthrough, aUpdateAutoId.trimmed()});
    // No row was updated, so the id belongs to no technician line. The message shows at most 20
    // characters of what was sent.
    if (q.numRowsAffected() != 1) {
        oMessage = u"没有技师明细 "_s + aUpdateAutoId.left(20);
        return false;
    }
    return true;
}

// The technician of that headship on an open bill of the room, newest first;
// the caller treats a placeholder as none.
QString GetSingleWorkerByRoomId(ServerContext& ctx, const QString& aRoomId,
                                const QString& aHeadShipId)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_WORKERID FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE r.F_ROOMID = ? AND "
        u"w.F_HEADSHIPID = ? AND "_s +
            BillStore::openBill(u"r"_s) + u" ORDER BY w.F_ENTERDATETIME DESC, w.F_ID DESC"_s,
        {aRoomId.trimmed(), aHeadShipId.trimmed()});
    // A real technician wins over a newer placeholder: if the newest line has 随意 and an older one
    // 1005, the result is 1005. A placeholder is returned when there is no one else, and an empty
    // string when the room has no matching line.
    QString placeholder;
    while (q.next()) {
        const QString w = q.value(0).toString();
        if (w.isEmpty())
            continue;
        if (!Q::isPlaceholder(w))
            return w;
        placeholder = w;
    }
    return placeholder;
}

// Technicians on started or not started unended lines, without the
// recommending headships.
OleVariant clockList(ServerContext& ctx, const QString& shop, const QString& ministers,
                     bool started)
{
    // Headships in this list are left out of both results.
    const QStringList excluded = parseInList(ministers, u"职务编号"_s);
    QList<QVariantList> rows;
    QSet<QString> seen;
    for (const S::OpenLine& l : S::openLines(ctx.store, shop, {})) {
        if (l.started != started || excluded.contains(l.headshipId))
            continue;
        // Started lines are listed one by one with their room, so a technician working on two
        // lines appears twice. Of the not started ones only the person matters, and he is listed
        // once.
        if (started) {
            rows << QVariantList{l.workerId, l.roomId};
        } else if (!seen.contains(l.workerId)) {
            seen.insert(l.workerId);
            rows << QVariantList{l.workerId};
        }
    }
    // Both shapes carry the technician's id in the first column, but under different names:
    // F_WORKERID with the room for started lines, F_ARCHIVESID alone for the others.
    static const CatalogueField worker{.name = u"F_WORKERID"_s, .size = 10};
    static const CatalogueField archives{.name = u"F_ARCHIVESID"_s, .size = 10};
    static const CatalogueField room{.name = u"F_ROOMID"_s, .size = 10};
    if (started)
        return OleVariant(packetOf(ctx.store.driver(), {&worker, &room}, rows));
    return OleVariant(packetOf(ctx.store.driver(), {&archives}, rows));
}

OleVariant GetStartUnfinishedList(ServerContext& ctx, const QString& aShopId,
                                  const QString& aMinisterCostHeadShipId)
{
    return clockList(ctx, aShopId, aMinisterCostHeadShipId, true);
}

OleVariant GetNotStartWorkerList(ServerContext& ctx, const QString& aShopId,
                                 const QString& aMinisterCostHeadShipId)
{
    return clockList(ctx, aShopId, aMinisterCostHeadShipId, false);
}

} // namespace
} // namespace worker_queue_line_rule

// Binds these handlers to names of the consumption class, TConsumeRule, although they work on the
// rotation. Helpers such as offered and clockList are not bound and are reached through the
// handlers that use them.
void registerWorkerQueueLineRule(RpcDispatcher& d)
{
    using namespace worker_queue_line_rule;
    namespace C = TConsumeRule;
    ServerClass(d)
        .method(C::UpdateTimeByAutoIdList, &UpdateTimeByAutoIdList)
        .method(C::UpdateTimeByAutoIdListWithLog, &UpdateTimeByAutoIdListWithLog)
        .method(C::GetLastWalkthroughIndex, &GetLastWalkthroughIndex)
        .method(C::GetConsumeWorkerIdByWalkthrough, &GetConsumeWorkerIdByWalkthrough)
        .method(C::UpdateWalkthrough, &UpdateWalkthrough)
        .method(C::UpdateIsStopWalkthrough, &UpdateIsStopWalkthrough)
        .method(C::GetWalkthroughByWorkerId, &GetWalkthroughByWorkerId)
        .method(C::GetAllNotStartConsumeByShop, &GetAllNotStartConsumeByShop)
        .method(C::GetSingleWorkerByRoomId, &GetSingleWorkerByRoomId)
        .method(C::GetStartUnfinishedList, &GetStartUnfinishedList)
        .method(C::GetNotStartWorkerList, &GetNotStartWorkerList);
}
