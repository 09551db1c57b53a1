#include "BillStore.h"
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The save of a whole queue (the queue window, the daily arrangement and the
// boards' turns to zero), the queue log, the before-and-after snapshots and
// the shop's last automatic arrangement time (docs/station/queue-rotation.md, "Saves").
namespace worker_queue_save_rule {
namespace {

namespace S = WorkerQueueStore;
using dataset::RecordStatus;

// The queue rows a save sends must be the shop's: its lock covers no other.
void qsCheckShop(const DataPacket& delta, const QString& shop)
{
    const int f = delta.fieldIndex(u"F_SHOPID");
    if (f < 0)
        throw EDatabaseError(u"排钟记录没有店号"_s);
    for (int r = 0; r < delta.recordCount(); ++r) {
        if (delta.status(r) == RecordStatus::Modified && delta.isNull(r, f))
            continue; // the shop is not changed; its original record says whose it is
        if (delta.value(r, f).toString().trimmed() != shop)
            throw EDatabaseError(u"排钟记录不属于分店 "_s + shop);
    }
}

// Clock records and shift-plan rows that carry their shop must be the shop's
// as well: the save is made under that shop's lock and for its queue only.
void qsCheckOwnShop(const DataPacket& delta, const QString& shop, const QString& what)
{
    const int f = delta.fieldIndex(u"F_SHOPID");
    if (f < 0)
        return;
    for (int r = 0; r < delta.recordCount(); ++r) {
        if (delta.status(r) == RecordStatus::Modified && delta.isNull(r, f))
            continue;
        if (delta.value(r, f).toString().trimmed() != shop)
            throw EDatabaseError(what + u"不属于分店 "_s + shop);
    }
}

// Rows the save does not send are not checked; a place another station gave
// one of them meanwhile must still not clash with the arrangement's. Only the
// fixed queue keeps an original order: the flow queue's day start and its
// index write-back leave F_ORIGINALINDEX 0 on many rows, and 0 is no place.
void qsCheckPlaces(Store& store, const QString& shop)
{
    if (S::isDynamic(store, shop))
        return;
    QSqlQuery q = store.exec(u"SELECT F_HEADSHIPID, F_ORIGINALINDEX FROM T_WORKERQUEUE WHERE "
                             u"F_SHOPID = ? AND F_ORIGINALINDEX > 0 "
                             u"GROUP BY F_HEADSHIPID, F_ORIGINALINDEX HAVING COUNT(*) > 1"_s,
                             {shop});
    if (q.next())
        throw EDatabaseError(u"排钟职务原始顺序有重复！请取消此次操作。再重新排钟"_s);
}

// The station gives new shift-plan rows their ids before it saves; a row
// still carrying a temporary one ("-10000", "-9999" ...) would clash with the
// next save's.
void qsCheckIds(const DataPacket& delta)
{
    const int f = delta.fieldIndex(u"F_ID");
    for (int r = 0; f >= 0 && r < delta.recordCount(); ++r) {
        if (delta.status(r) == RecordStatus::Inserted &&
            delta.value(r, f).toString().trimmed().startsWith(u'-'))
            throw EDatabaseError(u"排班记录的编号还没有分配: "_s + delta.value(r, f).toString());
    }
}

// Log rows are only ever added.
void qsCheckAppendOnly(const DataPacket& delta, const QString& what)
{
    for (int r = 0; r < delta.recordCount(); ++r) {
        if (delta.status(r) != RecordStatus::Inserted)
            throw EDatabaseError(what + u"只能追加，不能修改或删除"_s);
    }
}

bool qsGiven(const OleVariant& delta)
{
    return DeltaSave::packetIn(delta) != nullptr;
}

// Type 0: the arrangement (queue rows, clock records, schedule rows, log);
// type 1: turns to zero, clock records and the queue log only. All of it in one transaction
// under the shop's queue lock; a queue row another station changed since the
// caller read it (its old values no longer match) fails the whole save.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aStatisticsDelta,
          const OleVariant& aLogDelta, const OleVariant& aDisposeDelta,
          const OleVariant& aWorkerQueueStatisticsDelta, const OleVariant& aWorkerQueueLog,
          const QString& aCurShopID, int& oErrorCount, QString& oMessage, int aType)
{
    const QString shop = readShop(TWorkerQueueRule::Save, aCurShopID);
    oErrorCount = 1;
    if (aType != 0 && aType != 1) {
        oMessage = u"无效的保存类型: "_s + QString::number(aType);
        return;
    }
    if (shop.isEmpty()) {
        oMessage = u"店号不能为空"_s;
        return;
    }
    try {
        // Zeroing turns stores its clock records and their queue-log rows together.
        if (aType == 1 && (qsGiven(aDelta) || qsGiven(aLogDelta) || qsGiven(aDisposeDelta))) {
            oMessage = u"轮数清零只能保存钟记录和排钟日志"_s;
            return;
        }
    } catch (const Exception& e) {
        oMessage = e.message();
        return;
    }
    BillStore::save(ctx, oErrorCount, oMessage, [&](BillStore::Changes& changes) {
        S::lockShop(ctx.store, shop);
        if (const auto queue = DeltaSave::packetIn(aDelta)) {
            qsCheckShop(*queue, shop);
            DeltaSave::applyDelta(ctx.store, u"T_WORKERQUEUE"_s, *queue);
            qsCheckPlaces(ctx.store, shop);
        }
        for (const OleVariant* records : {&aStatisticsDelta, &aWorkerQueueStatisticsDelta}) {
            const auto packet = DeltaSave::packetIn(*records);
            if (!packet)
                continue;
            if (aType == 1)
                qsCheckAppendOnly(*packet, u"轮数清零的钟记录"_s);
            qsCheckOwnShop(*packet, shop, u"钟记录"_s);
            DeltaSave::applyDelta(ctx.store, u"T_WORKERQUEUESTATISTICS"_s, *packet);
        }
        if (const auto dispose = DeltaSave::packetIn(aDisposeDelta)) {
            qsCheckIds(*dispose);
            qsCheckOwnShop(*dispose, shop, u"排班记录"_s);
            DeltaSave::applyDelta(ctx.store, u"T_DISPOSE"_s, *dispose);
        }
        for (const OleVariant* log : {&aLogDelta, &aWorkerQueueLog}) {
            const auto packet = DeltaSave::packetIn(*log);
            if (!packet)
                continue;
            qsCheckAppendOnly(*packet, u"排钟日志"_s);
            DeltaSave::applyDelta(ctx.store, u"T_WORKERQUEUELOG"_s, *packet);
        }
        S::refreshShop(ctx.store, shop, Clock::currentDateTime());
        changes.noteShop(shop);
    });
}

// A board's save (type 0) and what the board asks right after it, in one call: the shop
// brought up to the station's time of day (UpdateWorkerByDate), then its queue rows
// (GetByShopID) and its state view (GetVByShopID with the rotation, GetWorkerStateData
// without). The time is checked before anything is stored. A refused save answers as Save
// does and reads nothing. A follow-up step that fails never undoes the stored queue: its text
// comes back in oFollowUpError and what it did not read stays empty.
void SaveAndReload(ServerContext& ctx, const OleVariant& aDelta,
                   const OleVariant& aStatisticsDelta, const OleVariant& aLogDelta,
                   const OleVariant& aDisposeDelta, const OleVariant& aWorkerQueueStatisticsDelta,
                   const OleVariant& aWorkerQueueLog, const QString& aCurShopID,
                   const QString& aCurTime, bool aUseWorkerQueue, int& oErrorCount,
                   QString& oMessage, OleVariant& oQueue, OleVariant& oStates,
                   QString& oFollowUpError)
{
    const QString shop = readShop(TWorkerQueueRule::SaveAndReload, aCurShopID);
    namespace B = WorkerQueueBoardCalls;
    oQueue = OleVariant();
    oStates = OleVariant();
    oFollowUpError.clear();
    const QTime now = B::timeOfDay(aCurTime);
    Save(ctx, aDelta, aStatisticsDelta, aLogDelta, aDisposeDelta, aWorkerQueueStatisticsDelta,
         aWorkerQueueLog, shop, oErrorCount, oMessage, 0);
    if (oErrorCount != 0)
        return;
    try {
        B::updateWorkerByDate(ctx, now, shop);
    } catch (const Exception& e) {
        oFollowUpError = u"UpdateWorkerByDate: "_s + e.message();
    }
    try {
        oQueue = B::shopQueue(ctx, shop);
        oStates = B::stateView(ctx, shop, aUseWorkerQueue);
    } catch (const Exception& e) {
        oQueue = OleVariant();
        oStates = OleVariant();
        if (oFollowUpError.isEmpty())
            oFollowUpError = e.message();
    }
}

void SaveLogData(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    try {
        if (const auto packet = DeltaSave::packetIn(aDelta))
            qsCheckAppendOnly(*packet, u"排钟日志"_s);
    } catch (const Exception& e) {
        oErrorCount = 1;
        oMessage = e.message();
        return;
    }
    DeltaSave::saveDelta(ctx.store, u"T_WORKERQUEUELOG"_s, aDelta, oErrorCount, oMessage);
}

// aWorkerId: shown numbers in the in-list form (the window sends one), or
// empty for every technician; an empty shop lists every shop.
OleVariant GetWorkerQueueLogByDate(ServerContext& ctx, const QString& aStartDate,
                                   const QString& aEndDate, const QString& aShopID,
                                   const QString& aWorkerId)
{
    QStringList where{u"F_DATETIME >= ?"_s, u"F_DATETIME <= ?"_s};
    QVariantList binds{BillStore::dateBound(aStartDate, false),
                       BillStore::dateBound(aEndDate, true)};
    if (!binds[0].toDateTime().isValid() || !binds[1].toDateTime().isValid())
        throw EConvertError(u"日期格式错误"_s);
    // One bare shop id (the change-log window) or the log browser's quoted shop selection.
    where << readShops(TWorkerQueueRule::GetWorkerQueueLogByDate, aShopID)
                 .condition(u"F_SHOPID"_s, binds);
    const QStringList workers = parseInList(aWorkerId, u"员工"_s);
    if (!workers.isEmpty())
        where << u"F_WORKERID IN ("_s + BillStore::marks(workers, binds) + u')';
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsWorkerQueueLog"_s);
    return OleVariant(selectedPacket(
        ctx.store.database(), layout, where.join(u" AND "_s), binds, u"F_DATETIME"_s));
}

// The snapshots: the layout's fields (with or without the two documents) and
// the selection column F_FLAG, 0 on every row.
OleVariant qsSnapshots(ServerContext& ctx, bool withFiles, const QString& where,
                       const QVariantList& binds)
{
    static const CatalogueField flag{.name = u"F_FLAG"_s, .type = CatalogueFieldType::SmallInt};
    const CatalogueDataSet& layout =
        LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsWorkerQueueChangeLog"_s);
    QList<const CatalogueField*> fields;
    for (const CatalogueField* f : layout.dataFields()) {
        if (withFiles || f->name == u"F_ID" || f->name == u"F_DATETIME" || f->name == u"F_Type")
            fields << f;
    }
    LayoutRows rows = LayoutQuery::select(ctx.store.database(), u"T_WORKERQUEUECHANGEFILE"_s,
                                          fields, where, binds, u"F_DATETIME, F_ID"_s);
    if (withFiles) {
        rows.fields << &flag;
        for (QVariantList& r : rows.rows)
            r << 0;
    }
    return OleVariant(packetOf(rows));
}

QVariantList qsPeriod(const QString& aStartDate, const QString& aEndDate, const QString& aShopID)
{
    const QDateTime from = BillStore::dateBound(aStartDate, false);
    const QDateTime to = BillStore::dateBound(aEndDate, true);
    if (!from.isValid() || !to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    return {from, to, aShopID.trimmed()};
}

OleVariant GetWorkerQueueChangeFile(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aShopID, int aType)
{
    QVariantList binds = qsPeriod(aStartDate, aEndDate, aShopID);
    binds << aType;
    return qsSnapshots(ctx, true,
                       u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_SHOPID = ? AND "
                       u"COALESCE(F_Type, 0) = ?"_s,
                       binds);
}

OleVariant GetWorkerQueueChangeFileDateAndType(ServerContext& ctx, const QString& aStartDate,
                                               const QString& aEndDate, const QString& aShopID)
{
    return qsSnapshots(ctx, false, u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_SHOPID = ?"_s,
                       qsPeriod(aStartDate, aEndDate, aShopID));
}

OleVariant GetWorkerQueueChangeFileByID(ServerContext& ctx, const QString& aID)
{
    return qsSnapshots(ctx, true, u"F_ID = ?"_s, {aID.trimmed()});
}

// A snapshot is stored once and never changed.
void SaveWorkerQueueChangeFile(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                               QString& oMessage)
{
    try {
        if (const auto packet = DeltaSave::packetIn(aDelta))
            qsCheckAppendOnly(*packet, u"排钟变动记录"_s);
    } catch (const Exception& e) {
        oErrorCount = 1;
        oMessage = e.message();
        return;
    }
    DeltaSave::saveDelta(ctx.store, u"T_WORKERQUEUECHANGEFILE"_s, aDelta, oErrorCount, oMessage);
}

// The reason typed for the technician's (shown number) last log row of
// today whose operation is the state's name.
QString GetCurDayLastWorkerQueueLogCausationByWorkerID(ServerContext& ctx, const QString& aWorkerID,
                                                       const QString& aWorkerState)
{
    const QDate today = Clock::currentDate();
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_CAUSATION FROM T_WORKERQUEUELOG WHERE F_WORKERID = ? AND F_OPERATION = ? "
        u"AND F_DATETIME >= ? AND F_DATETIME < ? ORDER BY F_DATETIME DESC"_s,
        {aWorkerID.trimmed(), aWorkerState.trimmed(), QDateTime(today, QTime(0, 0)),
         QDateTime(today.addDays(1), QTime(0, 0))});
    return q.next() ? q.value(0).toString() : QString();
}

// The shop parameter row AutoWorkerQueueLastTime.
QString GetAutoWorkerQueueLastTimeByShop(ServerContext& ctx, const QString& aShopID)
{
    return S::parameter(ctx.store, aShopID.trimmed(), u"AutoWorkerQueueLastTime"_s);
}

bool UpdateAutoWorkerQueueLastTimeByShop(ServerContext& ctx, const QString& aShopID,
                                         const QString& aAutoWorkerQueueLastTime)
{
    const QString shop = readShop(TWorkerQueueRule::UpdateAutoWorkerQueueLastTimeByShop, aShopID);
    const QString value = aAutoWorkerQueueLastTime.trimmed();
    if (shop.isEmpty() || value.isEmpty() || value.size() > 50)
        return false;
    StoreTransaction t(ctx.store);
    QSqlQuery q = ctx.store.exec(u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE "
                                 u"F_SHOPID = ? AND F_ID = 'AutoWorkerQueueLastTime'"_s,
                                 {value, shop});
    if (q.numRowsAffected() < 1)
        ctx.store.exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE, F_TYPE) "
                       u"VALUES (?, 'AutoWorkerQueueLastTime', ?, '排钟')"_s,
                       {shop, value});
    t.commit();
    return true;
}

} // namespace
} // namespace worker_queue_save_rule

void registerWorkerQueueSaveRule(RpcDispatcher& d)
{
    using namespace worker_queue_save_rule;
    namespace W = TWorkerQueueRule;
    ServerClass(d)
        .method(W::Save, &Save)
        .method(W::SaveAndReload, &SaveAndReload)
        .method(W::SaveLogData, &SaveLogData)
        .method(W::GetWorkerQueueLogByDate, &GetWorkerQueueLogByDate)
        .method(W::GetWorkerQueueChangeFile, &GetWorkerQueueChangeFile)
        .method(W::GetWorkerQueueChangeFileDateAndType, &GetWorkerQueueChangeFileDateAndType)
        .method(W::GetWorkerQueueChangeFileByID, &GetWorkerQueueChangeFileByID)
        .method(W::SaveWorkerQueueChangeFile, &SaveWorkerQueueChangeFile)
        .method(W::GetCurDayLastWorkerQueueLogCausationByWorkerID,
                &GetCurDayLastWorkerQueueLogCausationByWorkerID)
        .method(W::GetAutoWorkerQueueLastTimeByShop, &GetAutoWorkerQueueLastTimeByShop)
        .method(W::UpdateAutoWorkerQueueLastTimeByShop, &UpdateAutoWorkerQueueLastTimeByShop);
}
