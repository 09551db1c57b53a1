#include "BillMarks.h"

#include "core/ServerContext.h"
#include "methods/WaitingTimeForAutoChangedWorkerRuleMethods.h"
#include "store/DeltaSave.h"

using namespace Qt::StringLiterals;

// The waiting times per headship for the automatic change of technicians, and
// the time points of the daily re-arrangement of the queue, kept as their
// set-up windows send them. Both reads take a quoted shop list.
namespace waiting_time_for_auto_changed_worker_rule {
namespace {

OleVariant GetData(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString in = BillMarks::listMarks(aShopID, binds, u"分店"_s);
    return BillMarks::tableRows(ctx, u"T_WAITINGTIMEFORCHANGEWORKER"_s,
                                u"F_SHOPID IN ("_s + in + u')', binds, u"F_SHOPID, F_ID"_s);
}

// The windows take any count but 0 for a failure; the count is 0 or 1.
void saveOf(ServerContext& ctx, const QString& table, const OleVariant& aDelta,
            int& oErrorCount, QString& oErrorMsg)
{
    const SaveResult r = DeltaSave::saveDelta(ctx.store, table, aDelta);
    oErrorCount = r.errorCount == 0 ? 0 : 1;
    oErrorMsg = r.message;
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    saveOf(ctx, u"T_WAITINGTIMEFORCHANGEWORKER"_s, aDelta, oErrorCount, oErrorMsg);
}

// The background service asks for its shop's points about once a minute and
// runs the re-arrangement at each; the window edits those of its shops.
OleVariant GetAutoWorkerQueueTimeData(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString in = BillMarks::listMarks(aShopID, binds, u"分店"_s);
    return BillMarks::tableRows(ctx, u"T_AUTOWORKERQUEUETIME"_s, u"F_SHOPID IN ("_s + in + u')',
                                binds, u"F_SHOPID, F_TIME, F_ID"_s);
}

void AutoWorkerQueueTimeSave(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                             QString& oErrorMsg)
{
    saveOf(ctx, u"T_AUTOWORKERQUEUETIME"_s, aDelta, oErrorCount, oErrorMsg);
}

} // namespace
} // namespace waiting_time_for_auto_changed_worker_rule

void registerWaitingTimeForAutoChangedWorkerRule(RpcDispatcher& d)
{
    using namespace waiting_time_for_auto_changed_worker_rule;
    namespace W = TWaitingTimeForAutoChangedWorkerRule;
    ServerClass(d)
        .method(W::GetData, &GetData)
        .method(W::Save, &Save)
        .method(W::GetAutoWorkerQueueTimeData, &GetAutoWorkerQueueTimeData)
        .method(W::AutoWorkerQueueTimeSave, &AutoWorkerQueueTimeSave);
}
