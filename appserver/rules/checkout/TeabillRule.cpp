#include "BillMarks.h"
#include "BillStore.h"

#include "core/ServerContext.h"
#include "methods/TeabillRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include <QMap>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The tea reports: the free lines served in a period, and the serving times
// per tea server.
namespace teabill_rule {
namespace {

// The period's condition on the bills of the shops and the tea server (empty:
// any); t is the tea bill, r the receive.
QString teaPeriod(const QString& shops, const QString& start, const QString& end,
                  const QString& worker, const QString& servedColumn, QVariantList& binds)
{
    QString where = u"r.F_SHOPID IN ("_s + BillMarks::listMarks(shops, binds, u"分店"_s) +
                    u") AND "_s + servedColumn + u" >= ? AND "_s + servedColumn + u" <= ?"_s;
    binds << BillStore::dateBound(start, false) << BillStore::dateBound(end, true);
    if (!worker.trimmed().isEmpty()) {
        where += u" AND t.F_WORKERID = ?"_s;
        binds << worker.trimmed();
    }
    return where;
}

OleVariant GetTeabillDetail(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                            const QString& aShopID, const QString& aWorkerID)
{
    static const QList<const CatalogueField*> fields = [] {
        static const CatalogueField more[] = {{.name = u"F_ROOMID"_s, .size = 10},
                                              {.name = u"F_WORKERID"_s, .size = 10},
                                              {.name = u"F_SHOPID"_s, .size = 10}};
        QList<const CatalogueField*> l = BillMarks::tableFields(u"T_GRATISTCONSUME"_s);
        l << &more[0] << &more[1] << &more[2];
        return l;
    }();
    QStringList columns;
    for (qsizetype i = 0; i + 3 < fields.size(); ++i)
        columns << u"g."_s + fields[i]->name;
    columns << u"COALESCE(t.F_ROOMID, r.F_ROOMID)"_s << u"t.F_WORKERID"_s << u"r.F_SHOPID"_s;
    QVariantList binds;
    const QString where =
        teaPeriod(aShopID, aStart, aEnd, aWorkerID, u"g.F_ENDDATETIME"_s, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT "_s + columns.join(u", "_s) +
                                     u" FROM T_GRATISTCONSUME g JOIN T_RECEIVE r ON r.F_ID = "
                                     u"g.F_RECEIVEID LEFT JOIN T_TEABILL t ON t.F_ID = "
                                     u"g.F_TEABILLID WHERE "_s +
                                     where + u" ORDER BY g.F_ENDDATETIME, g.F_ID"_s,
                                 binds);
    return BillMarks::queryRows(ctx, fields, q);
}

// Per tea server, the tea bills served in the period: how many and the
// average minutes from order to serving.
OleVariant GetTeabillEfficiency(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                const QString& aShopID, const QString& aWorkerID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_COUNT"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_MINUTE"_s, .type = CatalogueFieldType::Integer},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2]};
    QVariantList binds;
    const QString where =
        teaPeriod(aShopID, aStart, aEnd, aWorkerID, u"t.F_ENDDATETIME"_s, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT t.F_WORKERID, t.F_STARTDATETIME, t.F_ENDDATETIME FROM "
                                 u"T_TEABILL t JOIN T_RECEIVE r ON r.F_ID = t.F_RECEIVEID WHERE "_s +
                                     where,
                                 binds);
    return BillMarks::workerEfficiency(ctx, list, q);
}

} // namespace
} // namespace teabill_rule

void registerTeabillRule(RpcDispatcher& d)
{
    using namespace teabill_rule;
    ServerClass(d)
        .method(TTeabillRule::GetTeabillDetail, &GetTeabillDetail)
        .method(TTeabillRule::GetTeabillEfficiency, &GetTeabillEfficiency);
}
