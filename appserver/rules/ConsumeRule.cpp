#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// Where a worker is on a clock: the technician lines of the shop's open bills
// (not checked out) whose worker is the archive number, the room and hand tag
// from the bill. Without aIsAll only clocks that have started and not ended.
OleVariant CheckWorkerIsClock(ServerContext& ctx, const QString& aWorkerID, const QString& aShopID,
                              bool aIsAll)
{
    static const CatalogueField fields[] = {
        {.name = u"F_CONSUMEWORKERID"_s, .size = 20}, {.name = u"F_CONSUMEID"_s, .size = 20},
        {.name = u"F_RECEIVEID"_s, .size = 20},       {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
    };
    QString sql =
        u"SELECT w.F_ID, w.F_CONSUMEID, r.F_ID, r.F_ROOMID, r.F_HANDBRANDID "
        u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"WHERE w.F_WORKERID = ? AND r.F_SHOPID = ? "
        u"AND (r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '')"_s;
    if (!aIsAll)
        sql += u" AND c.F_STARTDATETIME IS NOT NULL AND c.F_ENDDATETIME IS NULL"_s;
    sql += u" ORDER BY c.F_STARTDATETIME DESC, w.F_ID"_s;
    QSqlQuery q = ctx.store.exec(sql, {aWorkerID, aShopID});
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    return OleVariant(packetOf(ctx.store.driver(),
                               {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]}, rows));
}

// True when no open bill of the room has a line of one of the goods.
bool CheckNotCheckOutForSpecialSwitch(ServerContext& ctx, const QString& aRoomId,
                                      const QString& aSpecialGoodsIds)
{
    const QStringList goods = parseQuotedIdList(aSpecialGoodsIds);
    if (goods.isEmpty())
        return true;
    QVariantList binds{aRoomId};
    QStringList marks;
    for (const QString& g : goods) {
        binds << g;
        marks << u"?"_s;
    }
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*) FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"WHERE r.F_ROOMID = ? AND (r.F_CHECKOUTID IS NULL OR r.F_CHECKOUTID = '') "
        u"AND c.F_GOODSID IN ("_s
            + marks.join(u", "_s) + u')',
        binds);
    return !q.next() || q.value(0).toInt() == 0;
}

} // namespace

void registerConsumeRule(RpcDispatcher& d)
{
    ServerClass(d)
        .method(TConsumeRule::CheckWorkerIsClock, &CheckWorkerIsClock)
        .method(TConsumeRule::CheckNotCheckOutForSpecialSwitch, &CheckNotCheckOutForSpecialSwitch);
}
