#include "BillStore.h"
#include "DateTime.h"
#include "MasterDataRule.h"
#include "Rules.h"
#include "ServerTables.h"

#include "RuleTransaction.h"
#include "TimeKeeping.h"

#include "Exception.h"
#include "core/ServerContext.h"
#include "dataset/DataPacket.h"
#include "methods/WorkerLeaveRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace worker_leave_rule {
namespace {

QVariant wlrTimeOf(ServerContext& ctx, const QDateTime& aAt)
{
    return TimeKeeping::at(ctx.store, aAt);
}

// A worker (archive id) is away while a leave of his has begun and has not been closed by
// his report back (F_ENDLEAVETIME), also when its planned end has passed.
bool GetIsWorkerInLeave(ServerContext& ctx, const QString& aWorkerID)
{
    const QVariant now = storeValue(ctx.store.driver(),
                                    OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())),
                                    CatalogueFieldType::DateTime);
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_WORKERID = ? "
                                 u"AND F_ENDLEAVETIME IS NULL "
                                 u"AND (F_BEGINTIME IS NULL OR F_BEGINTIME <= ?)"_s,
                                 {aWorkerID, now});
    return q.next() && q.value(0).toInt() > 0;
}

// The worker's leave records nobody has ended yet (no F_ENDLEAVETIME), begun or not, of the
// shop when one is named (see docs/server/queue.md).
OleVariant GetUnLeaveByWorkerId(ServerContext& ctx, const QString& aWorkerId,
                                const QString& aShopId)
{
    QString where = u"F_WORKERID = ? AND F_ENDLEAVETIME IS NULL"_s;
    QVariantList binds{aWorkerId.trimmed()};
    where +=
        u" AND "_s +
        readShops(TWorkerLeaveRule::GetUnLeaveByWorkerId, aShopId).condition(u"F_SHOPID"_s, binds);
    return layoutPacket(ctx.store.database(), u"T_LEAVE"_s, serverTableFields(u"T_LEAVE"_s),
                        where + u" ORDER BY F_AUTOID"_s, binds);
}

OleVariant leaveRows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return layoutPacket(ctx.store.database(), u"T_LEAVE"_s, serverTableFields(u"T_LEAVE"_s),
                        where + u" ORDER BY F_AUTOID"_s, binds);
}

// -1 (or any id without a row): no row, the table's fields.
OleVariant GetByAutoID(ServerContext& ctx, int aAutoID)
{
    return leaveRows(ctx, u"F_AUTOID = ?"_s, {aAutoID});
}

OleVariant GetByWorkerID(ServerContext& ctx, const QString& aWorkerID)
{
    return leaveRows(ctx, u"F_WORKERID = ?"_s, {aWorkerID.trimmed()});
}

// A leave holds its worker from its begin to its end: the moment it was ended, else its
// planned end. Two spans overlap when each begins before the other ends.
const QString kLeaveEnd = u"COALESCE(F_ENDLEAVETIME, F_ENDTIME)"_s;

OleVariant GetByWorkerIDAndDate(ServerContext& ctx, const QString& aWorkerID,
                                const QString& StartDate, const QString& EndDate)
{
    return leaveRows(ctx,
                     u"F_WORKERID = ? AND (F_BEGINTIME IS NULL OR F_BEGINTIME <= ?) AND "_s +
                         kLeaveEnd + u" >= ?"_s,
                     {aWorkerID.trimmed(), wlrTimeOf(ctx, BillStore::dateBound(EndDate, true)),
                      wlrTimeOf(ctx, BillStore::dateBound(StartDate, false))});
}

// How many leave records of the worker other than aExcept overlap the span.
int crossings(Store& store, const QString& worker, const QDateTime& begin, const QDateTime& end,
              const QVariant& except = {})
{
    QVariantList binds{worker, TimeKeeping::at(store, end), TimeKeeping::at(store, begin)};
    QString sql = u"SELECT COUNT(*) FROM T_LEAVE WHERE F_WORKERID = ? AND "
                  u"(F_BEGINTIME IS NULL OR F_BEGINTIME < ?) AND "_s +
                  kLeaveEnd + u" > ?"_s;
    if (except.isValid()) {
        sql += u" AND F_AUTOID <> ?"_s;
        binds << except;
    }
    QSqlQuery q = store.exec(sql, binds);
    return q.next() ? q.value(0).toInt() : 0;
}

bool CheckIsCorssed(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                    const QString& aWorkerID)
{
    const QDateTime begin = TimeKeeping::required(aStartDate, false);
    const QDateTime end = TimeKeeping::required(aEndDate, true);
    return crossings(ctx.store, aWorkerID.trimmed(), begin, end) > 0;
}

const QString kCrossed = u"该职员已在这段时间内已请过假， 请重新选择请假时间！"_s;

// Saves leave and holds every record it writes to its worker's other leave: two stations
// entering overlapping leave for one worker cannot both succeed, whatever CheckIsCorssed
// told them. The writers of one worker's leave wait for each other.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const int key = delta->fieldIndex(u"F_AUTOID");
        const int worker = delta->fieldIndex(u"F_WORKERID");
        QStringList workers;
        QVariantList written;
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int original) {
            if (s == dataset::RecordStatus::Deleted || key < 0)
                return;
            const int from = (s == dataset::RecordStatus::Modified && original >= 0 &&
                              delta->cellState(r, key) == dataset::CellState::Unassigned)
                                 ? original
                                 : r;
            written << delta->value(from, key).toString().toInt();
            for (int row : {r, original}) {
                if (row >= 0 && worker >= 0 &&
                    delta->cellState(row, worker) == dataset::CellState::Value)
                    workers << delta->value(row, worker).toString().trimmed();
            }
        });
        workers.removeDuplicates();
        workers.sort();
        for (const QString& w : std::as_const(workers))
            TimeKeeping::lockKey(ctx.store, u"T_LEAVE"_s, w);
        DeltaSave::applyDelta(ctx.store, u"T_LEAVE"_s, *delta);
        for (const QVariant& id : std::as_const(written)) {
            QSqlQuery q = ctx.store.exec(u"SELECT F_WORKERID, F_BEGINTIME, "_s + kLeaveEnd +
                                             u" FROM T_LEAVE WHERE F_AUTOID = ?"_s,
                                         {id});
            if (!q.next())
                continue;
            QDateTime begin = q.value(1).toDateTime();
            if (!begin.isValid())
                begin = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
            if (crossings(ctx.store, q.value(0).toString(), begin, q.value(2).toDateTime(), id) > 0)
                throw EDatabaseError(kCrossed);
        }
    });
}

// Open leave of the shop that ends from now to the end of the day aDay days on.
OleVariant GetLeaveAwokeByDay(ServerContext& ctx, int aDay, const QString& aShopID)
{
    const QDateTime now = Clock::currentDateTime();
    const QDateTime until(now.date().addDays(aDay), QTime(23, 59, 59, 999));
    QVariantList binds{wlrTimeOf(ctx, now), wlrTimeOf(ctx, until)};
    const QString shops =
        readShops(TWorkerLeaveRule::GetLeaveAwokeByDay, aShopID).condition(u"F_SHOPID"_s, binds);
    return leaveRows(
        ctx, u"F_ENDLEAVETIME IS NULL AND F_ENDTIME >= ? AND F_ENDTIME <= ? AND "_s + shops, binds);
}

// Whether the worker has leave nobody has ended yet: the rows GetUnLeaveByWorkerId lists.
bool CheckWorkerDontLeave(ServerContext& ctx, const QString& aWorkerId, const QString& aShopId)
{
    QVariantList binds{aWorkerId.trimmed()};
    const QString shops =
        readShops(TWorkerLeaveRule::CheckWorkerDontLeave, aShopId).condition(u"F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_WORKERID = ? AND "
                                 u"F_ENDLEAVETIME IS NULL AND "_s +
                                     shops,
                                 binds);
    return q.next() && q.value(0).toInt() > 0;
}

bool DeleteByAutoID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, u"T_LEAVE"_s, u"F_AUTOID"_s, QString::number(aAutoID),
                                   u"请假单"_s, oMessage);
}

// Ends a leave once: the stamp is written only while the leave is open, so a second station
// ending the same leave is told and changes nothing (nor the worker's queue state after it).
bool EndLeave(ServerContext& ctx, int aAutoID, const QString& aEndLeaveTime,
              const QString& aDayCount, QString& oMessage)
{
    const QDateTime at = TimeKeeping::required(aEndLeaveTime, false);
    const std::optional<Currency> days = Currency::parse(aDayCount.trimmed());
    if (!days || *days < Currency(0) || *days > Currency(99999))
        throw EConvertError(u"请假天数错误: "_s + aDayCount.left(20));
    StoreTransaction t(ctx.store);
    TimeKeeping::lockKey(ctx.store, u"T_LEAVE"_s, QString::number(aAutoID));
    QSqlQuery q =
        ctx.store.exec(u"SELECT F_ENDLEAVETIME FROM T_LEAVE WHERE F_AUTOID = ?"_s, {aAutoID});
    if (!q.next()) {
        oMessage = u"请假单不存在！"_s;
        return false;
    }
    if (!q.value(0).isNull()) {
        oMessage = u"该请假单已销假！"_s;
        return false;
    }
    ctx.store.exec(u"UPDATE T_LEAVE SET F_ENDLEAVETIME = ?, F_DAYCOUNT = ? WHERE F_AUTOID = ? "
                   u"AND F_ENDLEAVETIME IS NULL"_s,
                   {TimeKeeping::at(ctx.store, at),
                    storeValue(ctx.store.driver(), OleVariant(*days), CatalogueFieldType::Currency),
                    aAutoID});
    t.commit();
    return true;
}

} // namespace
} // namespace worker_leave_rule

void registerWorkerLeaveRule(RpcDispatcher& d)
{
    using namespace worker_leave_rule;
    namespace L = TWorkerLeaveRule;
    ServerClass(d)
        .method(L::GetByAutoID, &GetByAutoID)
        .method(L::GetByWorkerIDAndDate, &GetByWorkerIDAndDate)
        .method(L::GetByWorkerID, &GetByWorkerID)
        .method(L::DeleteByAutoID, &DeleteByAutoID)
        .method(L::EndLeave, &EndLeave)
        .method(L::Save, &Save)
        .notSupported(L::GetNotEndLeave)
        .notSupported(L::AutoLeave)
        .method(L::CheckIsCorssed, &CheckIsCorssed)
        .method(L::GetUnLeaveByWorkerId, &GetUnLeaveByWorkerId)
        .method(L::GetLeaveAwokeByDay, &GetLeaveAwokeByDay)
        .method(L::GetIsWorkerInLeave, &GetIsWorkerInLeave)
        .method(L::CheckWorkerDontLeave, &CheckWorkerDontLeave);
}

// ---- Automatic leave of the background service: the list it walks and its two marks ----
namespace worker_leave_rule {
namespace {

QVariant wlrTime(Store& s, const QDateTime& aAt)
{
    return storeValue(s.driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                      CatalogueFieldType::DateTime);
}

// The shop's leave records in force at some moment of the span: begun by its end and not
// over before its start. A leave nobody has ended yet (no F_ENDLEAVETIME) stays in force
// past its planned end until it is ended, so it is listed too and the automatic end still
// sees it after a station was off at that moment. An open side of the span is unbounded.
OleVariant GetBetweenDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopID)
{
    const QDateTime start = BillStore::dateBound(aStartDate, false);
    const QDateTime end = BillStore::dateBound(aEndDate, true);
    QVariantList binds;
    QString where = u"1 = 1"_s;
    if (end.isValid()) {
        where += u" AND (F_BEGINTIME IS NULL OR F_BEGINTIME <= ?)"_s;
        binds << wlrTime(ctx.store, end);
    }
    if (start.isValid()) {
        where += u" AND (F_ENDLEAVETIME IS NULL OR F_ENDTIME >= ?)"_s;
        binds << wlrTime(ctx.store, start);
    }
    where += u" AND "_s +
             readShops(TWorkerLeaveRule::GetBetweenDate, aShopID).condition(u"F_SHOPID"_s, binds);
    return layoutPacket(ctx.store.database(), u"T_LEAVE"_s, serverTableFields(u"T_LEAVE"_s),
                        where + u" ORDER BY F_AUTOID"_s, binds);
}

// Each mark is written once: a second station running the same job, or a second run, finds
// it set and gets false, so only one of them reports having done it.
bool UpdateIsStop(ServerContext& ctx, int aAutoID)
{
    StoreTransaction t(ctx.store);
    const int rows = ctx.store
                         .exec(u"UPDATE T_LEAVE SET F_ISSTOP = 1 WHERE F_AUTOID = ? AND "
                               "(F_ISSTOP IS NULL OR F_ISSTOP <> 1)"_s,
                               {aAutoID})
                         .numRowsAffected();
    t.commit();
    return rows > 0;
}

bool UpdateEedLeaveTime(ServerContext& ctx, int aAutoID)
{
    StoreTransaction t(ctx.store);
    const int rows = ctx.store
                         .exec(u"UPDATE T_LEAVE SET F_ENDLEAVETIME = ? WHERE F_AUTOID = ? AND "
                               "F_ENDLEAVETIME IS NULL"_s,
                               {wlrTime(ctx.store, Clock::currentDateTime()), aAutoID})
                         .numRowsAffected();
    t.commit();
    return rows > 0;
}

} // namespace
} // namespace worker_leave_rule

void registerWorkerLeaveAutoRules(RpcDispatcher& d)
{
    using namespace worker_leave_rule;
    ServerClass(d)
        .method(TWorkerLeaveRule::GetBetweenDate, &GetBetweenDate)
        .method(TWorkerLeaveRule::UpdateIsStop, &UpdateIsStop)
        .method(TWorkerLeaveRule::UpdateEedLeaveTime, &UpdateEedLeaveTime);
}
// ---- end of the automatic leave ----
