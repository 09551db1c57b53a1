#include "BillStore.h"
#include "DateTime.h"
#include "MasterDataRule.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/WorkerLeaveRuleMethods.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace worker_leave_rule {
namespace {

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
// shop when one is named (see worker-leave-reads.md).
OleVariant GetUnLeaveByWorkerId(ServerContext& ctx, const QString& aWorkerId,
                                const QString& aShopId)
{
    QString where = u"F_WORKERID = ? AND F_ENDLEAVETIME IS NULL"_s;
    QVariantList binds{aWorkerId.trimmed()};
    where +=
        u" AND "_s +
        readShops(TWorkerLeaveRule::GetUnLeaveByWorkerId, aShopId).condition(u"F_SHOPID"_s, binds);
    return layoutPacket(ctx.store.database(), u"T_LEAVE"_s,
                                            serverTableFields(u"T_LEAVE"_s),
                                            where + u" ORDER BY F_AUTOID"_s, binds);
}

} // namespace
} // namespace worker_leave_rule

void registerWorkerLeaveRule(RpcDispatcher& d)
{
    using namespace worker_leave_rule;
    ServerClass(d)
        .method(TWorkerLeaveRule::GetIsWorkerInLeave, &GetIsWorkerInLeave)
        .method(TWorkerLeaveRule::GetUnLeaveByWorkerId, &GetUnLeaveByWorkerId);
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
    return layoutPacket(ctx.store.database(), u"T_LEAVE"_s,
                                            serverTableFields(u"T_LEAVE"_s),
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
