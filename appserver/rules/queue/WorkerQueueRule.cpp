/*
 * Carries a change to a shop's queue rows from reading through editing, saving and refreshing to
 * commit, with an optional extra step stored in the same transaction. runIfChanged first tries the
 * edit on rows read without the lock and hands over to run when something would change; run
 * repeats the edit on rows read under the lock. The extra step reaches run through a per-thread
 * stack of SameTransaction objects instead of a parameter, so the object must be alive on the
 * calling thread. The remaining code checks log packets and state codes and registers the rule's
 * methods.
 */
#include "RuleTransaction.h"
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace WorkerQueueChange {

namespace {
// Top of this thread's stack of live SameTransaction objects, linked through m_outer. It owns
// nothing, so objects must be destroyed on the thread that made them, in reverse order of
// creation, as scoped locals are.
thread_local SameTransaction* tlsSameTransaction = nullptr;
}

SameTransaction::SameTransaction(std::function<void()> step)
    : m_step(std::move(step)), m_outer(tlsSameTransaction)
{
    // The initializer list has already kept the previous top in m_outer; setting this earlier
    // would make the object its own outer.
    tlsSameTransaction = this;
}

// A step that no change has run is dropped here with the object, without being called.
SameTransaction::~SameTransaction()
{
    tlsSameTransaction = m_outer;
}

// Only the innermost object is looked at: once its step is spent, an outer object's step still
// waits until the inner one is destroyed. The step is taken out before it is called, so a run()
// nested inside it cannot start it again, and a step that throws is spent too.
void SameTransaction::runCurrent()
{
    // Once: a step belongs to one change.
    if (tlsSameTransaction && tlsSameTransaction->m_step)
        std::exchange(tlsSameTransaction->m_step, nullptr)();
}

void checkBoardLog(const DataPacket& aLog, const QString& aShop)
{
    const int shopField = aLog.fieldIndex(u"F_SHOPID");
    for (int r = 0; r < aLog.recordCount(); ++r) {
        if (aLog.status(r) != dataset::RecordStatus::Inserted)
            throw EDatabaseError(u"排钟日志只能追加，不能修改或删除"_s);
        // A packet without the shop column, or a row with a null shop, passes. The row's value is
        // trimmed but aShop is not, so callers pass it already trimmed.
        if (shopField >= 0 && !aLog.isNull(r, shopField) &&
            aLog.value(r, shopField).toString().trimmed() != aShop)
            throw EDatabaseError(u"排钟日志不属于分店 "_s + aShop);
    }
}

bool run(ServerContext& ctx, const QString& shop,
         const std::function<bool(QList<QueueRotation::Row>&)>& body,
         QList<QueueRotation::Row>* oStored)
{
    try {
        return RuleTransaction::commitIf(ctx.store, [&] {
            // The lock comes before the read, so that the rows handed to body are those the save
            // will be compared with.
            WorkerQueueStore::lockShop(ctx.store, shop);
            const QList<QueueRotation::Row> before = WorkerQueueStore::shopRows(ctx.store, shop);
            // The untouched copy in before lets saveRows and refreshShop tell what body edited.
            QList<QueueRotation::Row> rows = before;
            if (!body(rows))
                return false;
            WorkerQueueStore::saveRows(ctx.store, before, rows);
            QList<QueueRotation::Row> stored = WorkerQueueStore::refreshShop(
                ctx.store, shop, Clock::currentDateTime(), before, rows);
            // Filled before the step and the commit, so the caller may use it only when run
            // returns true.
            if (oStored)
                *oStored = std::move(stored);
            SameTransaction::runCurrent();
            return true;
        });
    } catch (const EDatabaseError& e) {
        // A row another station changed since it was read: nothing is saved,
        // and the caller's next refresh shows the newer state.
        if (e.message() == u"排钟表已经变动过，请重新操作")
            return false;
        // The conflict is recognised by its message text alone, so that literal must stay
        // identical to the thrown one. Other database errors, including those from the step, reach
        // the caller.
        throw;
    }
}

// body can be called twice, here on a trial copy and again in run on freshly read rows, so it must
// have no effect beyond the rows it is given.
bool runIfChanged(ServerContext& ctx, const QString& shop,
                  const std::function<bool(QList<QueueRotation::Row>&)>& body,
                  QList<QueueRotation::Row>* oStored)
{
    const QDateTime now = Clock::currentDateTime();
    const QList<QueueRotation::Row> before = WorkerQueueStore::shopRows(ctx.store, shop);
    QList<QueueRotation::Row> rows = before;
    if (!body(rows))
        return false;
    // A lapsed reservation forces the full run even when body left the rows equal.
    if (rows == before && !WorkerQueueStore::hasLapsedReservations(ctx.store, shop, now)) {
        QList<QueueRotation::Row> after = WorkerQueueStore::refreshed(ctx.store, shop, now, rows);
        if (after == before) {
            if (oStored)
                *oStored = std::move(after);
            // Success without a transaction: nothing is written and a pending SameTransaction step
            // is not run.
            return true;
        }
    }
    // The trial rows are discarded; run reads the shop again, since another station may have
    // changed it in the meantime.
    return run(ctx, shop, body, oStored);
}

int stateCode(const QString& text)
{
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    // " 3 " gives 3, while "0", "6", "x" and empty text throw. The error quotes at most ten
    // characters of the input.
    if (!ok || code < 1 || code > 5)
        throw EConvertError(u"无效的员工状态: "_s + text.left(10));
    return code;
}

} // namespace WorkerQueueChange

// The technicians' rotation queue is declared whole; the families that are
// served register their handlers in files of their own, the rest answer
// "not supported" until their callers are served.
void registerWorkerQueueRule(RpcDispatcher& d)
{
    registerWorkerQueueStateRule(d);
    registerWorkerQueueDispatchRule(d);
    registerWorkerQueueClockRule(d);
    registerWorkerQueueLineRule(d);
    registerWorkerQueueParameterRule(d);
    registerWorkerQueueReadRule(d);
    registerWorkerQueueSaveRule(d);
    registerWorkerQueueStatisticRule(d);
    ServerClass(d)
        .notSupported(TWorkerQueueRule::GetByShopIDForLeave)
        .notSupported(TWorkerQueueRule::GetRoomStateForMonitorDataByShopID)
        .notSupported(TWorkerQueueRule::GetWorkerPaidByShopID)
        .notSupported(TWorkerQueueRule::GetShowWorkerStateData)
        .notSupported(TWorkerQueueRule::GetWorkerCountByHeadShip)
        .notSupported(TWorkerQueueRule::GetWorkerQueueDataForSmart)
        .notSupported(TWorkerQueueRule::GetConsumeStateForSmart)
        .notSupported(TWorkerQueueRule::GetWaitAmountByHeadShip)
        .notSupported(TWorkerQueueRule::CannelQueueState)
        .notSupported(TWorkerQueueRule::GetWorkerIsOut)
        .notSupported(TWorkerQueueRule::GetWorkerIsTheWatch)
        .notSupported(TWorkerQueueRule::GetWorkerStateByWorkerID)
        .notSupported(TWorkerQueueRule::GetWorkerScheduleIDByWorkerID)
        .notSupported(TWorkerQueueRule::SetWorkerOut)
        .notSupported(TWorkerQueueRule::UpdateWorkerStateByWorkerID)
        .notSupported(TWorkerQueueRule::GetCheckIsCurScheduleByWorkerID)
        .notSupported(TWorkerQueueRule::UpdateApplyOverTime)
        .notSupported(TWorkerQueueRule::GetWorkerIdByHeadShipId)
        .notSupported(TWorkerQueueRule::GetUndischarged)
        .notSupported(TWorkerQueueRule::GetNoCheckOutConsumeWorker)
        .notSupported(TWorkerQueueRule::GetWorkerConsumeByReceiveId)
        .notSupported(TWorkerQueueRule::GetConsumeAmountByWorkerIds)
        .notSupported(TWorkerQueueRule::GetWorkerHastenData)
        .notSupported(TWorkerQueueRule::GetWorkerWalkthroughByRoom)
        .notSupported(TWorkerQueueRule::ChangeConsumeWorkerById)
        .notSupported(TWorkerQueueRule::GetWorkerNamedWaitTimeByRoom)
        .notSupported(TWorkerQueueRule::GetWorkerQueueCurMsgByWorkerIDs)
        .notSupported(TWorkerQueueRule::CheckWorkerIsMakedAnAppointment)
        .notSupported(TWorkerQueueRule::GetRemainMinuteByWorkerkID)
        .notSupported(TWorkerQueueRule::CheckWorkerInPriorQueue)
        .notSupported(TWorkerQueueRule::GetWorkerHastenDataByRoomId)
        .notSupported(TWorkerQueueRule::GetWorkerFirstDestineDate)
        .notSupported(TWorkerQueueRule::GetWQStatisticsInRecieveID)
        .notSupported(TWorkerQueueRule::GetWQStatisticsHistoryInRecieveID)
        .notSupported(TWorkerQueueRule::GetWorkerQueueLastEndDateTime)
        .notSupported(TWorkerQueueRule::GetWorkerNamedClockReward)
        .notSupported(TWorkerQueueRule::GetWorkerNamedClockRewardSamePeriod)
        .notSupported(TWorkerQueueRule::NamedClockRewardDecTurnTime)
        .notSupported(TWorkerQueueRule::GetWorkerQueueHistory)
        .notSupported(TWorkerQueueRule::GetHByShopID)
        .notSupported(TWorkerQueueRule::SaveDataToH)
        .notSupported(TWorkerQueueRule::GetOneDayWQStatisticsByAptoticQueue)
        .notSupported(TWorkerQueueRule::GetOneDayWQStatisticsByOverTimeByAptoticQueue)
        .notSupported(TWorkerQueueRule::GetWorkerClockDetail)
        .notSupported(TWorkerQueueRule::GetGratistConsumeDetail)
        .notSupported(TWorkerQueueRule::GetOneDayHumanaAmount)
        .notSupported(TWorkerQueueRule::GetAllWorkerQueueClockAmount);
}
