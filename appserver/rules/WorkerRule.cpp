#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/WorkerRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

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

} // namespace

void registerWorkerRule(RpcDispatcher& d)
{
    ServerClass(d).method(TWorkerRule::GetStartWorkingDataByShop, &GetStartWorkingDataByShop);
}
