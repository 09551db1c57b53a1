#include "BillMarks.h"

#include "core/ServerContext.h"
#include "methods/WorkerSkillRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Skills: each row names one item (F_unGOODSID) a queue technician cannot do;
// a technician without such a row for an item can do it.
namespace worker_skill_rule {
namespace {

QList<const CatalogueField*> queueWorkerFields()
{
    static const CatalogueField fields[] = {
        {.name = u"F_WorkerID"_s, .size = 20},     {.name = u"F_WorkerNAME"_s, .size = 50},
        {.name = u"F_HEADSHIPID"_s, .size = 20},   {.name = u"F_SEX"_s, .size = 10},
        {.name = u"F_ShowWORKERID"_s, .size = 20}, {.name = u"F_HEADSHIPNAME"_s, .size = 50},
        {.name = u"F_ARCHIVESID"_s, .size = 20},
    };
    static const QList<const CatalogueField*> list = [] {
        QList<const CatalogueField*> l;
        for (const CatalogueField& f : fields)
            l << &f;
        return l;
    }();
    return list;
}

// The shop's queue technicians, in queue order; extra: a further fixed
// condition on the queue row q.
OleVariant queueWorkers(ServerContext& ctx, const QString& shop, const QString& extra,
                        QVariantList binds)
{
    binds.prepend(shop);
    QSqlQuery q = ctx.store.exec(
        u"SELECT q.F_WORKERID, w.F_NAME, q.F_HEADSHIPID, w.F_SEX, w.F_ID, h.F_NAME, "
        u"q.F_WORKERID FROM T_WORKERQUEUE q "
        u"LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = q.F_WORKERID "
        u"LEFT JOIN T_HEADSHIP h ON h.F_ID = q.F_HEADSHIPID WHERE q.F_SHOPID = ?"_s +
            extra + u" ORDER BY q.F_HEADSHIPID, q.F_CURRENTINDEX, q.F_WORKERID"_s,
        binds);
    return BillMarks::queryRows(ctx, queueWorkerFields(), q);
}

// The queue technicians the item-technician window splits by the item's skill
// rows into those who can and cannot do it: every queue technician of the
// shop, so that one marked "cannot" can be moved back.
OleVariant GetQueueByGoodsID(ServerContext& ctx, const QString& /*aGoodsID*/,
                             const QString& aShopId)
{
    return queueWorkers(ctx, aShopId, {}, {});
}

OleVariant GetVWorkerQueueByShopID(ServerContext& ctx, const QString& aShopId)
{
    return queueWorkers(ctx, aShopId, {}, {});
}

// The items the technician can do: the shop's goods no skill row of his
// names.
OleVariant GetGoodsByWorkerIDAndShopId(ServerContext& ctx, const QString& aWorkerID,
                                       const QString& aShopId)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 30},
        {.name = u"F_NAME"_s, .size = 100},
        {.name = u"F_GOODSTYPEID"_s, .size = 10},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2]};
    QSqlQuery q = ctx.store.exec(
        u"SELECT g.F_ID, g.F_NAME, g.F_GOODSTYPEID FROM T_GOODS g WHERE g.F_ID NOT IN "
        u"(SELECT s.F_unGOODSID FROM T_WORKERSKILL s WHERE s.F_SHOPID = ? AND s.F_WORKERID = ? "
        u"AND s.F_unGOODSID IS NOT NULL) ORDER BY g.F_ID"_s,
        {aShopId, aWorkerID});
    return BillMarks::queryRows(ctx, list, q);
}

OleVariant GetByUnGoodsIDAndShopId(ServerContext& ctx, const QString& unGoodsID,
                                   const QString& aShopId)
{
    return BillMarks::tableRows(ctx, u"T_WORKERSKILL"_s, u"F_SHOPID = ? AND F_unGOODSID = ?"_s,
                                {aShopId, unGoodsID}, u"F_WORKERID, F_ID"_s);
}

OleVariant GetunGoodsByWorkerIDAndShopId(ServerContext& ctx, const QString& aWorkerID,
                                         const QString& aShopId)
{
    return BillMarks::tableRows(ctx, u"T_WORKERSKILL"_s, u"F_SHOPID = ? AND F_WORKERID = ?"_s,
                                {aShopId, aWorkerID}, u"F_unGOODSID, F_ID"_s);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    const SaveResult r = DeltaSave::saveDelta(ctx.store, u"T_WORKERSKILL"_s, aDelta);
    oErrorCount = r.errorCount == 0 ? 0 : 1;
    oMessage = r.message;
}

} // namespace
} // namespace worker_skill_rule

// GetByShopId is one of the master-data getters.
void registerWorkerSkillRule(RpcDispatcher& d)
{
    using namespace worker_skill_rule;
    namespace S = TWorkerSkillRule;
    ServerClass(d)
        .method(S::GetQueueByGoodsID, &GetQueueByGoodsID)
        .method(S::GetGoodsByWorkerIDAndShopId, &GetGoodsByWorkerIDAndShopId)
        .method(S::GetVWorkerQueueByShopID, &GetVWorkerQueueByShopID)
        .method(S::GetByUnGoodsIDAndShopId, &GetByUnGoodsIDAndShopId)
        .method(S::GetunGoodsByWorkerIDAndShopId, &GetunGoodsByWorkerIDAndShopId)
        .method(S::Save, &Save);
}
