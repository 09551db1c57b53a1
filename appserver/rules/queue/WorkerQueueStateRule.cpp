/*
 * Changes and reads technicians' queue rows in a shop on behalf of remote calls. A typical change
 * first turns its text arguments into a shop, a state, a flag or a set of technicians, then hands
 * a callback to run or runIfChanged, which supplies the shop's rows to be edited in place; a false
 * from the callback means that nothing matched or the change is refused. Helpers working on plain
 * row lists hold the state rules, so the single, list and shift commands share them.
 * ChangeStateWithLog sits on top and runs the same commands with a log row attached. The dispatch
 * pause is kept per shop, outside the rows.
 */
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The technicians' states, watch duty, the dispatch pause and the refreshes
// (docs/station/queue-rotation.md, "States" and "Refreshes").
namespace worker_queue_state_rule {
namespace {

using QueueRotation::Row;
namespace Q = QueueRotation;
using dataset::RecordStatus;
using WorkerQueueChange::run;
using WorkerQueueChange::runIfChanged;
using WorkerQueueChange::stateCode;

// Sets a tag (3, 4) or overtime (5) on the technician's rows; one on a clock
// is refused.
bool setState(QList<Row>& rows, const QSet<QString>& workers, int state)
{
    // stateCode has already turned the text into a number, but only these three states may be set
    // or cancelled by command. Waiting and on-clock are reached by other paths, so they raise an
    // error here rather than a quiet false.
    if (state != Q::Hang && state != Q::Stop && state != Q::OverTime)
        throw EConvertError(u"无效的员工状态: "_s + QString::number(state));
    bool any = false;
    // The whole set is checked before any row is touched. One technician on a clock, in any of his
    // headships, refuses the change for all of them, and the rows stay as they were.
    for (const Row& r : rows) {
        if (workers.contains(r.workerId) && r.workerState == Q::OnClock)
            return false;
    }
    for (Row& r : rows) {
        if (!workers.contains(r.workerId))
            continue;
        r.workerState = state;
        // Overtime lives in two places, the state and the flags. The flags outlast the state: when
        // a later tag replaces state 5, isOverTime still tells cancelState and endStop where to
        // return him.
        if (state == Q::OverTime) {
            r.isOverTime = 1;
            r.isApplyOverTime = 1;
        }
        any = true;
    }
    // False when none of the technicians has a row here, so an unknown id is reported as a failed
    // change.
    return any;
}

// Takes the state away from those who are in it.
bool cancelState(QList<Row>& rows, const QSet<QString>& workers, int state)
{
    if (state != Q::Hang && state != Q::Stop && state != Q::OverTime)
        throw EConvertError(u"无效的员工状态: "_s + QString::number(state));
    bool any = false;
    for (Row& r : rows) {
        // Rows in another state are skipped, not refused: cancelling 3 for a technician who is in
        // 4 changes nothing and ends in false.
        if (!workers.contains(r.workerId) || r.workerState != state)
            continue;
        // The flags must be cleared before the next state is chosen below, otherwise cancelling
        // overtime would lead straight back to overtime.
        if (state == Q::OverTime) {
            r.isOverTime = 0;
            r.isApplyOverTime = 0;
        }
        // A tag may have been laid over overtime. With isOverTime 1, cancelling state 3 gives
        // overtime again; with 0 it gives waiting.
        r.workerState = r.isOverTime != 0 ? Q::OverTime : Q::Waiting;
        any = true;
    }
    return any;
}

// A blank id gives a set of one empty string, not an empty set, so it cannot be mistaken for
// "everyone" by code that reads an empty set that way.
QSet<QString> oneWorker(const QString& worker)
{
    return {worker.trimmed()};
}

// Parses a quoted list such as 'A','B' into a set, which also folds duplicates; the label passed
// along names the field for parseInList.
QSet<QString> listed(const QString& list)
{
    const QStringList ids = parseInList(list, u"员工编号"_s);
    return QSet<QString>(ids.begin(), ids.end());
}

// Gives technicians, not rows. Since setState and cancelState match on the technician alone,
// someone with one row in this shift and another in a different shift has both rows changed.
QSet<QString> ofSchedule(const QList<Row>& rows, const QString& schedule)
{
    QSet<QString> out;
    for (const Row& r : rows) {
        if (r.scheduleId == schedule.trimmed())
            out.insert(r.workerId);
    }
    return out;
}

// The arguments are read before run is entered, so a bad shop or state is raised before any row is
// loaded for the change.
bool UpdateWorkerStateById(ServerContext& ctx, const QString& aShopId, const QString& aWorkerID,
                           const QString& aState)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateWorkerStateById, aShopId);
    const int state = stateCode(aState);
    return run(ctx, shop,
               [&](QList<Row>& rows) { return setState(rows, oneWorker(aWorkerID), state); });
}

// Goes through cancelState, so the given state must be the one he is in now; it is not the state
// he goes to.
bool CannelWorkerStateById(ServerContext& ctx, const QString& aShopId, const QString& aWorkerID,
                           const QString& aState)
{
    const QString shop = readShop(TWorkerQueueRule::CannelWorkerStateById, aShopId);
    const int state = stateCode(aState);
    return run(ctx, shop,
               [&](QList<Row>& rows) { return cancelState(rows, oneWorker(aWorkerID), state); });
}

bool UpdateWorkerStateByScheduleId(ServerContext& ctx, const QString& aShopId,
                                   const QString& aScheduId, const QString& aState)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateWorkerStateByScheduleId, aShopId);
    const int state = stateCode(aState);
    // The shift's technicians are worked out inside the callback, from the same rows that are then
    // changed, so membership and change cannot disagree.
    return run(ctx, shop, [&](QList<Row>& rows) {
        return setState(rows, ofSchedule(rows, aScheduId), state);
    });
}

bool CannelWorkerStateByScheduleId(ServerContext& ctx, const QString& aShopId,
                                   const QString& aScheduId, const QString& aState)
{
    const QString shop = readShop(TWorkerQueueRule::CannelWorkerStateByScheduleId, aShopId);
    const int state = stateCode(aState);
    // As with setting, membership comes from the rows being edited. Technicians of the shift who
    // are in some other state are left alone, and one match is enough for true.
    return run(ctx, shop, [&](QList<Row>& rows) {
        return cancelState(rows, ofSchedule(rows, aScheduId), state);
    });
}

// State and out flag for the listed technicians: going out (3, "1") and
// coming back (1, "0") by shift.
bool setStateAndOut(QList<Row>& rows, const QSet<QString>& workers, int state, int out)
{
    bool any = false;
    for (Row& r : rows) {
        if (!workers.contains(r.workerId))
            continue;
        // Coming back while a clock runs leaves him on it.
        r.workerState = (r.workerState == Q::OnClock && state == Q::Waiting) ? Q::OnClock : state;
        // The out flag is written even when the state stays on the clock, so a technician called
        // back in during a clock is no longer marked as out.
        r.isOut = out;
        any = true;
    }
    return any;
}

// Blank counts as 0, so a caller that sends no flag means "not out". Anything but 0, 1 or blank is
// an error, quoted by its first ten characters.
int outFlag(const QString& text)
{
    const QString t = text.trimmed();
    if (t == u"1")
        return 1;
    if (t.isEmpty() || t == u"0")
        return 0;
    throw EConvertError(u"无效的外出标志: "_s + t.left(10));
}

bool UpdateWorkerStateByListID(ServerContext& ctx, const QString& aShopId,
                               const QString& aListWorkerID, const QString& aState,
                               const QString& aIsOut)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateWorkerStateByListID, aShopId);
    const int state = stateCode(aState);
    const int out = outFlag(aIsOut);
    // The list is parsed once, outside the callback, because it does not depend on the rows.
    const QSet<QString> workers = listed(aListWorkerID);
    return run(ctx, shop,
               [&](QList<Row>& rows) { return setStateAndOut(rows, workers, state, out); });
}

// Leave and going out name no shop: every shop's rows of the technician.
bool UpdateWorkerState(ServerContext& ctx, const QString& aWorkerID, const QString& aState,
                       const QString& aIsOut)
{
    const int state = stateCode(aState);
    const int out = outFlag(aIsOut);
    QStringList shops;
    // A technician can have several rows in one shop, one per headship. The shop ids are collected
    // without repeats so that run is entered once per shop and covers all his rows there.
    for (const Row& r : WorkerQueueStore::workerRows(ctx.store, aWorkerID.trimmed())) {
        if (!shops.contains(r.shopId))
            shops << r.shopId;
    }
    // Without this test a technician who has no rows would fall through the loop and be answered
    // with true.
    if (shops.isEmpty())
        return false;
    for (const QString& shop : std::as_const(shops)) {
        if (!run(ctx, shop, [&](QList<Row>& rows) {
                return setStateAndOut(rows, oneWorker(aWorkerID), state, out);
            }))
            return false;
    }
    return true;
}

// A technician in several headships has several rows; the order by headship makes the answer the
// first of them every time. No row gives an empty string, which differs from any state number.
QString GetWorkerStateById(ServerContext& ctx, const QString& aShopId, const QString& aID)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_SHOPID = ? AND "
                                 u"F_WORKERID = ? ORDER BY F_HEADSHIPID"_s,
                                 {aShopId, aID.trimmed()});
    return q.next() ? QString::number(q.value(0).toInt()) : QString();
}

// Prior "1", cancel prior "2", reward "4" (turns less), penalty "5" (turns
// more) in one headship's rotation.
bool UpdateQueueState(ServerContext& ctx, const QString& aShopID, const QString& aUserID,
                      const QString& aWorkerID, const QString& aHeadShipID,
                      const QString& aQueueState, int aCount)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateQueueState, aShopID);
    const QString kind = aQueueState.trimmed();
    if (kind != u"1" && kind != u"2" && kind != u"4" && kind != u"5")
        throw EConvertError(u"无效的钟态: "_s + kind.left(10));
    // The limit is on the size of the count; its sign is decided further down from the kind. The
    // check applies to all kinds, so prior and cancel prior also need a count from 1 to 100.
    if (aCount < 1 || aCount > 100)
        throw EConvertError(u"无效的轮数: "_s + QString::number(aCount));
    const QString worker = aWorkerID.trimmed();
    const QString headship = aHeadShipID.trimmed();
    // The rotation belongs to a technician within one headship, so both ids must match. With no
    // such row the call is refused, even for a reward or penalty, which would not write to the
    // row.
    return run(ctx, shop, [&](QList<Row>& rows) {
        Row* row = nullptr;
        for (Row& r : rows) {
            if (r.workerId == worker && r.headshipId == headship)
                row = &r;
        }
        if (!row)
            return false;
        if (kind == u"1") {
            row->queueState = Q::Prior;
        } else if (kind == u"2") {
            // Only a prior place can be cancelled. Rows in other queue states are refused, so a
            // cancel cannot reset them to queued.
            if (row->queueState != Q::Prior)
                return false;
            row->queueState = Q::Queued;
        } else {
            // Rewards and penalties are stored as records instead of changing the row here. A
            // count of 3 becomes turnTime -3 for a reward, three turns less, and 3 for a penalty.
            const bool reward = kind == u"4";
            WorkerQueueStore::Record record;
            record.workerId = worker;
            record.headshipId = headship;
            record.type = reward ? u"奖钟"_s : u"罚钟"_s;
            record.queueState = reward ? Q::Reward : Q::Penalty;
            record.turnTime = reward ? -aCount : aCount;
            record.userId = aUserID.left(20);
            WorkerQueueStore::addRecord(ctx.store, shop, record, Clock::currentDateTime());
        }
        return true;
    });
}

// The callback edits nothing and agrees to go on, so whatever refresh takes place is the work of
// runIfChanged itself.
bool UpdateState(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateState, aShopID);
    return runIfChanged(ctx, shop, [](QList<Row>&) { return true; });
}

// The four unnamed arguments have no effect; the call does the same as UpdateState. The shop is
// read here first so that a bad one is reported under this method's name.
bool UpdateStateByTime(ServerContext& ctx, const QString& aShopID, const QString&, const QString&,
                       const QString&, const QString&)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateStateByTime, aShopID);
    return UpdateState(ctx, shop);
}

// Expects hours, minutes and seconds, as in 09:30:00. Text such as 25:00:00 gives an invalid QTime
// and is raised as an error, so callers can rely on a valid time.
QTime timeOfDay(const QString& text)
{
    const QTime t = QTime::fromString(text.trimmed(), u"HH:mm:ss"_s);
    if (!t.isValid())
        throw EConvertError(u"时间格式错误: "_s + text.left(20));
    return t;
}

// Shared by the remote call and the board's own entry point. It takes a parsed time and the shop
// as given; reading them from text is left to the callers.
bool updateAtTime(ServerContext& ctx, QTime now, const QString& aShopId)
{
    return runIfChanged(ctx, aShopId, [now](QList<Row>& rows) {
        Q::refreshByTime(rows, now);
        return true;
    });
}

bool UpdateWorkerByDate(ServerContext& ctx, const QString& aCurTime, const QString& aShopId)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateWorkerByDate, aShopId);
    return updateAtTime(ctx, timeOfDay(aCurTime), shop);
}

// UpdateWorkerByDate and the states of the listed technicians ("'A','B'", empty for the whole
// shop) after it, in one call: the rotation statistics of every bill save ask both. A refresh
// refused because another station changed a row answers the states as they are stored.
OleVariant GetWorkerStatesByDate(ServerContext& ctx, const QString& aCurTime,
                                 const QString& aShopId, const QString& aWorkerIds)
{
    // The order of these fields must match the order of values in each output row below, as
    // nothing but position ties a value to its name.
    static const CatalogueField fields[] = {
        {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_WORKERSTATE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_QUEUESTATE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_ISOVERTIME"_s, .type = CatalogueFieldType::Integer},
    };
    const QTime now = timeOfDay(aCurTime);
    const QStringList ids = parseInList(aWorkerIds, u"员工编号"_s);
    const QSet<QString> asked(ids.begin(), ids.end());
    QList<Row> rows;
    // The refreshed rows come back through the last argument, which saves a second read of the
    // shop when the refresh succeeds.
    const bool refreshed = runIfChanged(
        ctx, aShopId,
        [now](QList<Row>& r) {
            Q::refreshByTime(r, now);
            return true;
        },
        &rows);
    if (!refreshed)
        rows = WorkerQueueStore::shopRows(ctx.store, aShopId);
    QList<QVariantList> out;
    for (const Row& r : std::as_const(rows)) {
        // An empty set lets every row through. The match is by technician, so one with two
        // headships gives two output rows, told apart by the headship column.
        if (asked.isEmpty() || asked.contains(r.workerId.trimmed()))
            out << QVariantList{r.headshipId, r.workerId, r.workerState, r.queueState,
                                r.isOverTime};
    }
    return OleVariant(
        packetOf(ctx.store.driver(), {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]},
                 out));
}

// A clock that began outside the technician's shift is overtime.
bool UpdateWorkerOverTimeByStartDateTime(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateWorkerOverTimeByStartDateTime, aShopID);
    return runIfChanged(ctx, shop, [](QList<Row>& rows) {
        for (Row& r : rows) {
            // The test needs a running clock, its start and both ends of the shift. A row lacking
            // one of them keeps its flag, as overtime cannot be judged.
            if (r.workerState != Q::OnClock || !r.lastDateTime.isValid() ||
                !r.startTime.isValid() || !r.endTime.isValid())
                continue;
            // Only the time of day is compared. For a shift from 10:00 to 18:00, a clock begun at
            // 19:30 sets the flag. The state stays on-clock, and the flag is never cleared here.
            if (!Q::inSpan(r.lastDateTime.time(), r.startTime, r.endTime))
                r.isOverTime = 1;
        }
        return true;
    });
}

// Same refresh as UpdateWorkerByDate, but by the server's clock instead of a time sent by the
// caller. The time is taken once, so all rows are judged at the same moment.
bool UpdateWorkerQueue(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateWorkerQueue, aShopID);
    const QTime now = Clock::currentDateTime().time();
    return runIfChanged(ctx, shop, [now](QList<Row>& rows) {
        Q::refreshByTime(rows, now);
        return true;
    });
}

// The argument is true to stop dispatch and false to resume it. The lock is taken inside the
// transaction and before the write, so that stations changing the same shop take turns.
bool UpdateAutoDispatch(ServerContext& ctx, const QString& aShopID, bool aIsStopAutoDispatch)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateAutoDispatch, aShopID);
    StoreTransaction t(ctx.store);
    WorkerQueueStore::lockShop(ctx.store, shop);
    ctx.store.exec(u"UPDATE KIV_QUEUESHOP SET F_STOPAUTODISPATCH = ? WHERE F_SHOPID = ?"_s,
                   {aIsStopAutoDispatch ? 1 : 0, shop});
    t.commit();
    return true;
}

// Answers the stored stop flag as it is: true means dispatch is stopped. A shop without a row
// answers false.
bool GetIsAutoDDispatch(ServerContext& ctx, const QString& aShopID)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_STOPAUTODISPATCH FROM KIV_QUEUESHOP WHERE F_SHOPID = ?"_s, {aShopID});
    return q.next() && q.value(0).toInt() == 1;
}

// The end of a stop: the dynamic queue takes him in at the back.
bool endStop(ServerContext& ctx, const QString& shop, const QString& worker, bool dynamic)
{
    const QString w = worker.trimmed();
    return run(ctx, shop, [&](QList<Row>& rows) {
        bool any = false;
        for (Row& r : rows) {
            if (r.workerId != w || r.workerState != Q::Stop)
                continue;
            // The stop may have been laid over overtime, so the flag decides where he returns,
            // just as in cancelState.
            r.workerState = r.isOverTime != 0 ? Q::OverTime : Q::Waiting;
            // Only the dynamic queue moves him; in the other kind he keeps his place and just the
            // state changes.
            if (dynamic)
                Q::toBack(rows, r);
            any = true;
        }
        // A stop already cancelled by the state method is still ended: the
        // dynamic queue puts him at the back.
        if (!any && dynamic) {
            for (Row& r : rows) {
                // Runs only when no row was in the stop state. A row on a clock keeps its place;
                // the technician's other rows go to the back with their state unchanged.
                if (r.workerId == w && r.workerState != Q::OnClock) {
                    Q::toBack(rows, r);
                    any = true;
                }
            }
        }
        return any;
    });
}

bool CannelStopStateByDynamicQueue(ServerContext& ctx, const QString& aShopId,
                                   const QString& aWorkerID)
{
    const QString shop = readShop(TWorkerQueueRule::CannelStopStateByDynamicQueue, aShopId);
    return endStop(ctx, shop, aWorkerID, true);
}

// Without the move to the back there is nothing left to do for a stop that is already cancelled,
// so that case answers false here, while the dynamic variant can still succeed.
bool CannelStopStateByAptoticQueue(ServerContext& ctx, const QString& aShopId,
                                   const QString& aWorkerID)
{
    const QString shop = readShop(TWorkerQueueRule::CannelStopStateByAptoticQueue, aShopId);
    return endStop(ctx, shop, aWorkerID, false);
}

// A board's state command and the queue-log row that says why, in one transaction: the
// change without its row, or the row without its change, is never stored. aCommand names
// the single-change method whose rule runs (aTarget its technician, or its shift for the
// shift commands); aState and aCount are that method's. False with oMessage when the change
// was refused or nothing of it could be stored.
bool ChangeStateWithLog(ServerContext& ctx, const QString& aShopId, const QString& aUserID,
                        const QString& aCommand, const QString& aTarget, const QString& aHeadShipID,
                        const QString& aState, int aCount, const OleVariant& aLogDelta,
                        QString& oMessage)
{
    const QString shop = readShop(TWorkerQueueRule::ChangeStateWithLog, aShopId);
    oMessage.clear();
    const std::shared_ptr<const DataPacket> log = DeltaSave::packetIn(aLogDelta);
    // The log packet is checked against the shop before any change is prepared, so an unacceptable
    // one stops the call early. A call without a packet is allowed and simply changes the state.
    if (log)
        WorkerQueueChange::checkBoardLog(*log, shop);
    const QString command = aCommand.trimmed();
    // The command is only stored here and run later, because the log step must be in place before
    // the change opens its transaction. Capturing by reference is fine since the call happens
    // before this method returns.
    std::function<bool()> change;
    if (command == u"UpdateQueueState") {
        change = [&] {
            return UpdateQueueState(ctx, shop, aUserID, aTarget, aHeadShipID, aState, aCount);
        };
    } else if (command == u"UpdateWorkerStateById") {
        change = [&] { return UpdateWorkerStateById(ctx, shop, aTarget, aState); };
    } else if (command == u"CannelWorkerStateById") {
        change = [&] { return CannelWorkerStateById(ctx, shop, aTarget, aState); };
    } else if (command == u"CannelStopStateByDynamicQueue" ||
               command == u"CannelStopStateByAptoticQueue") {
        const bool dynamic = command == u"CannelStopStateByDynamicQueue";
        // dynamic is captured by value because it is local to this branch and would be gone by the
        // time the stored command runs.
        change = [&, dynamic] { return endStop(ctx, shop, aTarget, dynamic); };
    } else if (command == u"UpdateWorkerStateByScheduleId") {
        change = [&] { return UpdateWorkerStateByScheduleId(ctx, shop, aTarget, aState); };
    } else if (command == u"CannelWorkerStateByScheduleId") {
        change = [&] { return CannelWorkerStateByScheduleId(ctx, shop, aTarget, aState); };
    } else {
        throw EConvertError(u"无效的排钟命令: "_s + command.left(40));
    }
    // Starts as true when there is no log to write. Otherwise it becomes true only once the step
    // below has run and applyDelta has not thrown.
    bool logged = !log;
    // This object must exist before change() is called and live until it is over; it supplies the
    // step that joins the change's transaction.
    WorkerQueueChange::SameTransaction withLog([&] {
        if (log)
            DeltaSave::applyDelta(ctx.store, u"T_WORKERQUEUELOG"_s, *log);
        logged = true;
    });
    try {
        // A refusal by the rule, such as tagging a technician who is on a clock, comes back as
        // plain false and gets the general message.
        if (!change()) {
            oMessage = u"更新员工状态失败"_s;
            return false;
        }
    } catch (const EConvertError&) {
        throw;
    } catch (const Exception& e) {
        oMessage = e.message();
        return false;
    }
    // Success needs both halves: the change was accepted and, where a log was sent, its step ran.
    return logged;
}

bool setWatch(ServerContext& ctx, const QString& shop, const QString& list, const QString& headship,
              int on)
{
    const QSet<QString> workers = listed(list);
    const QString h = headship.trimmed();
    // Starting a watch needs named technicians and a headship. Ending one may leave either empty,
    // and an empty value then matches all rows, which must not happen when switching on.
    if (on && (workers.isEmpty() || h.isEmpty()))
        return false;
    return run(ctx, shop, [&](QList<Row>& rows) {
        bool any = false;
        for (Row& r : rows) {
            // The two filters work together: technicians 'A','B' with no headship end the watch of
            // both in all their headships, while a headship with no list ends it for everyone in
            // that headship.
            if (!h.isEmpty() && r.headshipId != h)
                continue;
            if (!workers.isEmpty() && !workers.contains(r.workerId))
                continue;
            r.isTheWatch = on;
            any = true;
        }
        // Ending a watch that nobody holds counts as done, whereas starting one must have reached
        // at least one row.
        return any || !on;
    });
}

bool UpdateTheWatch(ServerContext& ctx, const QString& aShopID, const QString& aListWorkerID,
                    const QString& aHeadShipID)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateTheWatch, aShopID);
    return setWatch(ctx, shop, aListWorkerID, aHeadShipID, 1);
}

// An empty list ends the headship's watch, an empty headship too the shop's.
bool CancelTheWatch(ServerContext& ctx, const QString& aShopID, const QString& aListWorkerID,
                    const QString& aHeadShipID)
{
    const QString shop = readShop(TWorkerQueueRule::CancelTheWatch, aShopID);
    return setWatch(ctx, shop, aListWorkerID, aHeadShipID, 0);
}

bool ForwardTheWatch(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueRule::ForwardTheWatch, aShopID);
    // The queue kind is a property of the shop, not of the rows, so it is looked up beforehand and
    // passed into the callback by value.
    const bool dynamic = WorkerQueueStore::isDynamic(ctx.store, shop);
    return run(ctx, shop, [dynamic](QList<Row>& rows) {
        Q::forwardTheWatch(rows, dynamic);
        return true;
    });
}

bool ChangedTheWatchByDynamicQueue(ServerContext& ctx, const QString& aShopId,
                                   const QString& aTheWatchWorkerID,
                                   const QString& aRepalceWorkerID, QString& oRetMessage)
{
    const QString shop = readShop(TWorkerQueueRule::ChangedTheWatchByDynamicQueue, aShopId);
    const QString from = aTheWatchWorkerID.trimmed();
    const QString to = aRepalceWorkerID.trimmed();
    if (from.isEmpty() || to.isEmpty() || from == to) {
        oRetMessage = u"值班技师和替班技师不能相同"_s;
        return false;
    }
    const bool done = run(ctx, shop, [&](QList<Row>& rows) {
        bool any = false;
        for (Row& a : rows) {
            if (a.workerId != from || a.isTheWatch == 0)
                continue;
            // The replacement must have a row in the same headship and not be on watch there
            // already. A technician on watch in two headships is handled headship by headship, and
            // one successful pair is enough for true.
            for (Row& b : rows) {
                if (b.workerId != to || b.headshipId != a.headshipId || b.isTheWatch != 0)
                    continue;
                // Places are exchanged along with the duty: if the one on watch has index 2 and
                // the replacement 7, they end with 7 and 2, so no index is lost or doubled.
                std::swap(a.nextIndex, b.nextIndex);
                a.isTheWatch = 0;
                b.isTheWatch = 1;
                any = true;
            }
        }
        return any;
    });
    // The message names technicians by their shown numbers, not their ids, and is filled in for
    // success and failure alike.
    const QString fromShown = WorkerQueueStore::shownNumber(ctx.store, from);
    const QString toShown = WorkerQueueStore::shownNumber(ctx.store, to);
    oRetMessage = done
                      ? u"技师【%1】的值班已交给技师【%2】"_s.arg(fromShown, toShown)
                      : u"交换值班失败: 技师【%1】没有值班, 或技师【%2】不在同一职务或已值班"_s.arg(
                            fromShown, toShown);
    return done;
}

} // namespace
} // namespace worker_queue_state_rule

// Opens the file-local parser to the board code, so that both accept the same time format and
// raise the same error.
QTime WorkerQueueBoardCalls::timeOfDay(const QString& aText)
{
    return worker_queue_state_rule::timeOfDay(aText);
}

// Takes a time that is already parsed, so a board can refresh without going through the remote
// call and its text arguments.
bool WorkerQueueBoardCalls::updateWorkerByDate(ServerContext& ctx, QTime aNow,
                                               const QString& aShopID)
{
    return worker_queue_state_rule::updateAtTime(ctx, aNow, aShopID);
}

void registerWorkerQueueStateRule(RpcDispatcher& d)
{
    using namespace worker_queue_state_rule;
    namespace W = TWorkerQueueRule;
    // Ties each call name to its function. ChangeStateWithLog compares command names on its own,
    // so a new state command that should also be logged needs a branch there as well as an entry
    // here.
    ServerClass(d)
        .method(W::UpdateQueueState, &UpdateQueueState)
        .method(W::UpdateState, &UpdateState)
        .method(W::UpdateStateByTime, &UpdateStateByTime)
        .method(W::UpdateWorkerState, &UpdateWorkerState)
        .method(W::UpdateWorkerStateById, &UpdateWorkerStateById)
        .method(W::CannelWorkerStateById, &CannelWorkerStateById)
        .method(W::UpdateWorkerStateByScheduleId, &UpdateWorkerStateByScheduleId)
        .method(W::CannelWorkerStateByScheduleId, &CannelWorkerStateByScheduleId)
        .method(W::GetWorkerStateById, &GetWorkerStateById)
        .method(W::UpdateWorkerByDate, &UpdateWorkerByDate)
        .method(W::GetWorkerStatesByDate, &GetWorkerStatesByDate)
        .method(W::UpdateAutoDispatch, &UpdateAutoDispatch)
        .method(W::GetIsAutoDDispatch, &GetIsAutoDDispatch)
        .method(W::UpdateWorkerStateByListID, &UpdateWorkerStateByListID)
        .method(W::UpdateTheWatch, &UpdateTheWatch)
        .method(W::CancelTheWatch, &CancelTheWatch)
        .method(W::CannelStopStateByDynamicQueue, &CannelStopStateByDynamicQueue)
        .method(W::ChangedTheWatchByDynamicQueue, &ChangedTheWatchByDynamicQueue)
        .method(W::ForwardTheWatch, &ForwardTheWatch)
        .method(W::UpdateWorkerQueue, &UpdateWorkerQueue)
        .method(W::UpdateWorkerOverTimeByStartDateTime, &UpdateWorkerOverTimeByStartDateTime)
        .method(W::CannelStopStateByAptoticQueue, &CannelStopStateByAptoticQueue)
        .method(W::ChangeStateWithLog, &ChangeStateWithLog);
}
