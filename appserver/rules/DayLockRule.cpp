#include "DayLocks.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/DayLockRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace day_lock_rule {
namespace {

QList<const CatalogueField*> periodFields()
{
    QList<const CatalogueField*> out;
    for (const CatalogueField* f : serverTableFields(u"T_DAYLOCK"_s)) {
        if (f->name == u"F_DAYSTARTDATETIME"_s || f->name == u"F_DAYENDDATETIME"_s)
            out << f;
    }
    return out;
}

// The shop's locked periods, in order.
OleVariant GetDayLockDateTime(ServerContext& ctx, const QString& aShopID)
{
    const LayoutRows rows = LayoutQuery::select(ctx.store.database(), u"T_DAYLOCK"_s,
                                                periodFields(), u"F_SHOPID = ?"_s, {aShopID},
                                                u"F_DAYSTARTDATETIME"_s);
    return OleVariant(packetOf(rows));
}

// What may still be locked: the running period, from the end of the last
// lock (or, before the first lock, the shop's first checkout) on; its end is
// open. A shop without either has no period yet.
OleVariant GetWorkablenessDateTime(ServerContext& ctx, const QString& aShopID)
{
    QSqlQuery last = ctx.store.exec(
        u"SELECT MAX(F_DAYENDDATETIME) FROM T_DAYLOCK WHERE F_SHOPID = ?"_s, {aShopID});
    QVariant start = last.next() ? last.value(0) : QVariant();
    if (start.isNull()) {
        QSqlQuery first = ctx.store.exec(
            u"SELECT MIN(F_DATETIME) FROM T_CHECKOUT WHERE F_SHOPID = ?"_s, {aShopID});
        start = first.next() ? first.value(0) : QVariant();
    }
    QList<QVariantList> rows;
    if (!start.isNull())
        rows << QVariantList{start, QVariant()};
    return OleVariant(packetOf(ctx.store.driver(), periodFields(), rows));
}

} // namespace
} // namespace day_lock_rule

void registerDayLockRule(RpcDispatcher& d)
{
    using namespace day_lock_rule;
    ServerClass(d)
        .method(TDayLockRule::GetWorkablenessDateTime, &GetWorkablenessDateTime)
        .method(TDayLockRule::GetDayLockDateTime, &GetDayLockDateTime);
}

namespace DayLocks {

bool isLocked(Store& store, const QString& aShopID, const QDateTime& aAt)
{
    QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM T_DAYLOCK WHERE F_SHOPID = ? AND "
                             u"F_DAYSTARTDATETIME <= ? AND F_DAYENDDATETIME > ?"_s,
                             {aShopID, aAt, aAt});
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace DayLocks
