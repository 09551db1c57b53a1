#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/WorkerRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace worker_rule {
namespace {

// F_ID is the archive number here, as the seniority report matches it.
OleVariant GetStartWorkingDataByShop(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 10},
        {.name = u"F_STARTWORKINGDATE"_s, .type = CatalogueFieldType::Date},
    };
    const QString where = aShopID.isEmpty() ? QString() : u"F_SHOPID = ?"_s;
    const QVariantList binds = aShopID.isEmpty() ? QVariantList() : QVariantList{aShopID};
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_ARCHIVESID, F_STARTWORKINGDATE FROM T_WORKER WHERE F_ARCHIVESID IS NOT NULL"_s
            + (where.isEmpty() ? QString() : u" AND "_s + where) + u" ORDER BY F_ARCHIVESID"_s,
        binds);
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1)};
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1]}, rows));
}

// The shop's technicians at work ("正常"), in the fields of the rotation's list: F_ID is the
// worker number the cashier types, F_SHOWWORKERID the number shown.
OleVariant GetNormalByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 10},           {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_SEX"_s, .size = 10},          {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
    };
    QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_NAME, F_SEX, F_HEADSHIPID, F_ID FROM T_WORKER "
                                 u"WHERE F_SHOPID = ? AND F_STATE = ? ORDER BY F_ID"_s,
                                 {aShopID, u"正常"_s});
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    return OleVariant(packetOf(ctx.store.driver(),
                               {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]}, rows));
}

// The pickers' list of the shop's technicians in job-number order: f_flag 0 (nobody picked
// yet), the headship's name beside its id and the duty state as F_STATE2.
OleVariant GetVNaturalHaveFlagByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryTyped(u"f_flag", CatalogueFieldType::Integer),
        queryText(u"F_ID", 10),
        queryText(u"F_NAME", 20),
        queryText(u"F_SEX", 10),
        queryText(u"F_HEADSHIPID", 10),
        queryText(u"F_HEADSHIPNAME", 20),
        queryText(u"F_STATE", 10),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_ARCHIVESID", 10),
        queryText(u"F_HEADSHIPFLAG", 10),
        queryText(u"F_STATE2", 10),
    };
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT 0, w.F_ID, w.F_NAME, w.F_SEX, w.F_HEADSHIPID, h.F_NAME, w.F_STATE, "
                       u"w.F_SHOPID, w.F_ARCHIVESID, w.F_HEADSHIPFLAG, w.F_WORKSTATE FROM T_WORKER w "
                       u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE w.F_SHOPID = ? "
                       u"ORDER BY w.F_ID"_s,
                       {aShopID.trimmed()});
}

} // namespace
} // namespace worker_rule

void registerWorkerRule(RpcDispatcher& d)
{
    using namespace worker_rule;
    ServerClass(d)
        .method(TWorkerRule::GetStartWorkingDataByShop, &GetStartWorkingDataByShop)
        .method(TWorkerRule::GetNormalByShopID, &GetNormalByShopID)
        .method(TWorkerRule::GetVNaturalHaveFlagByShopID, &GetVNaturalHaveFlagByShopID);
}
