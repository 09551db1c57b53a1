#include "BillMarks.h"
#include "BillStore.h"

#include "core/ServerContext.h"
#include "methods/TeabillRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The tea reports: the free lines served in a period, and the serving times
// per tea server.
namespace teabill_rule {
namespace {

// The period's condition on the bills of the shops and the tea server (empty:
// any); t is the tea bill, r the receive.
QString teaPeriod(const RpcMethodInfo& method, const QString& shops, const QString& start,
                  const QString& end, const QString& worker, const QString& servedColumn,
                  QVariantList& binds)
{
    QString where = readShops(method, shops).condition(u"r.F_SHOPID"_s, binds) + u" AND "_s +
                    servedColumn + u" >= ? AND "_s + servedColumn + u" <= ?"_s;
    binds << BillStore::dateBound(start, false) << BillStore::dateBound(end, true);
    if (!worker.trimmed().isEmpty()) {
        where += u" AND t.F_WORKERID = ?"_s;
        binds << worker.trimmed();
    }
    return where;
}

// The tea lines entered in the period, delivered or not (a line not delivered yet has no end).
OleVariant GetTeabillDetail(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                            const QString& aShopID, const QString& aWorkerID)
{
    // The line's own columns, then what the report shows beside them: the room, the tea
    // server (archive number and id), the shop, the bill's time, operator and hand tag, and
    // the item's categories.
    static const CatalogueField more[] = {
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
        {.name = u"F_RECEIVEDATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
        {.name = u"F_HANDBRANDSHOWID"_s, .size = 10},
        {.name = u"F_GOODSTYPENAME"_s, .size = 20},
        {.name = u"F_GOODSTYPE1NAME"_s, .size = 20}};
    static const QList<const CatalogueField*> fields = [] {
        QList<const CatalogueField*> l = BillMarks::tableFields(u"T_GRATISTCONSUME"_s);
        for (const CatalogueField& f : more)
            l << &f;
        return l;
    }();
    QStringList columns;
    for (qsizetype i = 0; i + qsizetype(std::size(more)) < fields.size(); ++i)
        columns << u"g."_s + fields[i]->name;
    columns << u"COALESCE(t.F_ROOMID, r.F_ROOMID)"_s << u"t.F_WORKERID"_s << u"r.F_SHOPID"_s
            << u"(SELECT MIN(k.F_ID) FROM T_WORKER k WHERE k.F_ARCHIVESID = t.F_WORKERID)"_s
            << u"r.F_DATETIME"_s << u"r.F_USERID"_s << u"r.F_HANDBRANDID"_s << u"h.F_SHOWID"_s
            << u"gt.F_NAME"_s << u"gt1.F_NAME"_s;
    QVariantList binds;
    const QString where = teaPeriod(TTeabillRule::GetTeabillDetail, aShopID, aStart, aEnd,
                                    aWorkerID, u"g.F_STARTDATETIME"_s, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT "_s + columns.join(u", "_s) +
                                     u" FROM T_GRATISTCONSUME g JOIN T_RECEIVE r ON r.F_ID = "
                                     u"g.F_RECEIVEID LEFT JOIN T_TEABILL t ON t.F_ID = "
                                     u"g.F_TEABILLID LEFT JOIN T_HANDBRAND h ON h.F_ID = "
                                     u"r.F_HANDBRANDID LEFT JOIN T_GOODS gd ON gd.F_ID = "
                                     u"g.F_GOODSID LEFT JOIN T_GOODSTYPE gt ON gt.F_ID = "
                                     u"gd.F_GOODSTYPEID LEFT JOIN T_GOODSTYPE1 gt1 ON gt1.F_ID = "
                                     u"gd.F_GOODSTYPE1ID WHERE "_s +
                                     where + u" ORDER BY g.F_STARTDATETIME, g.F_ID"_s,
                                 binds);
    return BillMarks::queryRows(ctx, fields, q);
}

// Per tea server, the tea bills served in the period: how many, their minutes from order to
// serving in all and per bill, with the server's worker id and name.
OleVariant GetTeabillEfficiency(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                const QString& aShopID, const QString& aWorkerID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
        {.name = u"F_WORKERNAME"_s, .size = 20},
        {.name = u"F_COUNT"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_TIMECOUNT"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 18,
         .scale = 2},
        {.name = u"F_EFFICIENCY"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 18,
         .scale = 2},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3], &fields[4], &fields[5]};
    QVariantList binds;
    const QString where = teaPeriod(TTeabillRule::GetTeabillEfficiency, aShopID, aStart, aEnd,
                                    aWorkerID, u"t.F_ENDDATETIME"_s, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT t.F_WORKERID, t.F_STARTDATETIME, t.F_ENDDATETIME FROM "
                                 u"T_TEABILL t JOIN T_RECEIVE r ON r.F_ID = t.F_RECEIVEID WHERE "_s +
                                     where,
                                 binds);
    const QList<BillMarks::WorkerEfficiency> done = BillMarks::workerEfficiency(q);
    QHash<QString, QPair<QString, QString>> workers;
    QSqlQuery n = ctx.store.exec(u"SELECT F_ARCHIVESID, F_ID, F_NAME FROM T_WORKER"_s);
    while (n.next())
        workers.insert(n.value(0).toString(), {n.value(1).toString(), n.value(2).toString()});
    QList<QVariantList> rows;
    for (const BillMarks::WorkerEfficiency& w : done) {
        const auto who = workers.value(w.worker);
        rows << QVariantList{w.worker,
                             who.first,
                             who.second,
                             w.count,
                             QVariant::fromValue(w.minutes),
                             QVariant::fromValue(w.perJob)};
    }
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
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
