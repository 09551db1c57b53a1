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

// The shop's queue technicians for the skills window's chooser, one row each
// however many headships he queues under.
OleVariant GetVWorkerQueueByShopID(ServerContext& ctx, const QString& aShopId)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ArchivesID"_s, .size = 20}, {.name = u"F_NAME"_s, .size = 50},
        {.name = u"F_SEX"_s, .size = 2},         {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3], &fields[4]};
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_ARCHIVESID, w.F_NAME, w.F_SEX, w.F_ID, q.F_SHOPID FROM T_WORKER w "
        u"JOIN (SELECT F_WORKERID, F_SHOPID, MIN(F_HEADSHIPID) AS F_FIRSTHEADSHIP, "
        u"MIN(F_CURRENTINDEX) AS F_FIRSTINDEX FROM T_WORKERQUEUE WHERE F_SHOPID = ? "
        u"GROUP BY F_WORKERID, F_SHOPID) q ON q.F_WORKERID = w.F_ARCHIVESID "
        u"ORDER BY q.F_FIRSTHEADSHIP, q.F_FIRSTINDEX, w.F_ID"_s,
        {aShopId});
    return BillMarks::queryRows(ctx, list, q);
}

// Every item offered under the technician's queue headships in the shop, once
// per headship, whether or not a skill row marks it as one he cannot do: the
// skills window splits them by those rows.
OleVariant GetGoodsByWorkerIDAndShopId(ServerContext& ctx, const QString& aWorkerID,
                                       const QString& aShopId)
{
    static const CatalogueField fields[] = {
        {.name = u"F_SHOWID"_s, .size = 30},     {.name = u"F_GoodsID"_s, .size = 30},
        {.name = u"F_GoodsNAME"_s, .size = 100}, {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_HEADSHIPID"_s, .size = 10}, {.name = u"F_HEADSHIPNAME"_s, .size = 20},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3], &fields[4], &fields[5]};
    QSqlQuery q =
        ctx.store.exec(u"SELECT DISTINCT g.F_ID, g.F_ID, g.F_NAME, ?, d.F_HEADSHIPID, h.F_NAME "
                       u"FROM T_GOODSDEDUCTDETAIL d JOIN T_GOODS g ON g.F_ID = d.F_GOODSID "
                       u"LEFT JOIN T_HEADSHIP h ON h.F_ID = d.F_HEADSHIPID "
                       u"WHERE d.F_HEADSHIPID IN (SELECT F_HEADSHIPID FROM T_WORKERQUEUE "
                       u"WHERE F_WORKERID = ? AND F_SHOPID = ?) "
                       u"AND g.F_ID IN (SELECT F_GOODSID FROM T_SHOPGOODS WHERE F_SHOPID = ?) "
                       u"ORDER BY d.F_HEADSHIPID, g.F_ID"_s,
                       {aShopId, aWorkerID, aShopId, aShopId});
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
