#include "DayLockRule.h"

#include "BillMarks.h"
#include "BillStore.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/DayLockRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <optional>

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

// The start of what may still be locked: the end of the last lock, or before the first
// lock the shop's first checkout, or before that its first bill (a new shop must be able to
// check its first bill out); null when the shop has none of them.
QVariant openStart(Store& store, const QString& aShopID)
{
    QSqlQuery last =
        store.exec(u"SELECT MAX(F_DAYENDDATETIME) FROM T_DAYLOCK WHERE F_SHOPID = ?"_s, {aShopID});
    QVariant start = last.next() ? last.value(0) : QVariant();
    for (const QString& table : {u"T_CHECKOUT"_s, u"T_RECEIVE"_s}) {
        if (!start.isNull())
            break;
        QSqlQuery first = store.exec(
            u"SELECT MIN(F_DATETIME) FROM %1 WHERE F_SHOPID = ?"_s.arg(table), {aShopID});
        start = first.next() ? first.value(0) : QVariant();
    }
    return start;
}

// What may still be locked: the running period, from openStart on; its end is open.
OleVariant GetWorkablenessDateTime(ServerContext& ctx, const QString& aShopID)
{
    const QVariant start = openStart(ctx.store, aShopID);
    QList<QVariantList> rows;
    if (!start.isNull())
        rows << QVariantList{start, QVariant()};
    return OleVariant(packetOf(ctx.store.driver(), periodFields(), rows));
}

// The stations send the periods as they showed them, to the second.
QDateTime toSecond(const QDateTime& at)
{
    QDateTime t = at;
    t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
    return t;
}

std::optional<std::pair<QDateTime, QDateTime>> period(const QString& aStart, const QString& aEnd)
{
    if (aStart.trimmed().isEmpty() || aEnd.trimmed().isEmpty())
        return std::nullopt;
    try {
        return std::pair{toSecond(BillStore::dateBound(aStart, false)),
                         toSecond(BillStore::dateBound(aEnd, false))};
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// A station's clock may run a little ahead of the server's.
constexpr qint64 ClockSkewSeconds = 300;

// Locks the next open period only: it starts where the last lock ended (or at the shop's
// first checkout) and ends after its start and not after now. Another period, an old one
// again or one in the future is refused, so the locked periods always run on without a gap.
bool LockData(ServerContext& ctx, const QString& aShopID, const QString& aStartDateTime,
              const QString& aEndDateTime, const QString& aUserID)
{
    const QString shop = readShop(TDayLockRule::LockData, aShopID);
    const auto p = period(aStartDateTime, aEndDateTime);
    if (!p || shop.trimmed().isEmpty())
        return false;
    const auto [start, end] = *p;
    if (end <= start || end > Clock::currentDateTime().addSecs(ClockSkewSeconds))
        return false;
    bool locked = false;
    RuleTransaction::attempt(ctx.store, u"TDayLockRule.LockData"_s, [&] {
        const QDateTime open = storedDateTime(openStart(ctx.store, shop));
        if (!open.isValid() || toSecond(open) != start)
            return;
        // Who locked is who acts, whatever name the station sends.
        const QString user = ctx.actor().isUser() ? ctx.actor().name : aUserID;
        ctx.store.exec(u"INSERT INTO T_DAYLOCK (F_SHOPID, F_DAYSTARTDATETIME, F_DAYENDDATETIME, "
                       u"F_USERID, F_DATETIME) VALUES (?, ?, ?, ?, ?)"_s,
                       {shop, open, end, user.left(20), Clock::currentDateTime()});
        locked = true;
    });
    return locked;
}

// Unlocks the last locked period only, so that no earlier period opens while later ones stay
// locked.
bool UnlockData(ServerContext& ctx, const QString& aShopID, const QString& aStartDateTime,
                const QString& aEndDateTime, const QString&)
{
    const QString shop = readShop(TDayLockRule::UnlockData, aShopID);
    const auto p = period(aStartDateTime, aEndDateTime);
    if (!p)
        return false;
    bool unlocked = false;
    RuleTransaction::attempt(ctx.store, u"TDayLockRule.UnlockData"_s, [&] {
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_DAYSTARTDATETIME, F_DAYENDDATETIME FROM T_DAYLOCK WHERE F_SHOPID = ? "
            u"ORDER BY F_DAYSTARTDATETIME DESC"_s,
            {shop});
        if (!q.next())
            return;
        const QVariant stored = q.value(0);
        if (toSecond(storedDateTime(stored)) != p->first ||
            toSecond(storedDateTime(q.value(1))) != p->second)
            return;
        q.finish();
        QSqlQuery gone =
            ctx.store.exec(u"DELETE FROM T_DAYLOCK WHERE F_SHOPID = ? AND F_DAYSTARTDATETIME = ?"_s,
                           {shop, stored});
        unlocked = gone.numRowsAffected() == 1;
    });
    return unlocked;
}

bool GetSupplentIdIsLock(ServerContext& ctx, const QString& aShopID, const QString& aSupplentId)
{
    return DayLocks::supplementLocked(
        ctx.store, readShop(TDayLockRule::GetSupplentIdIsLock, aShopID), aSupplentId);
}

bool GetCheckoutIdIsLock(ServerContext& ctx, const QString& aShopID, const QString& aCheckoutId)
{
    return DayLocks::checkoutLocked(ctx.store, readShop(TDayLockRule::GetCheckoutIdIsLock, aShopID),
                                    aCheckoutId);
}

// A stored row's time and shop, and whether it was found.
struct Dated
{
    bool found = false;
    QDateTime at;
    QString shop;
};

Dated dated(Store& store, const QString& aSql, const QVariant& aId)
{
    QSqlQuery q = store.exec(aSql, {aId});
    Dated d;
    d.found = q.next();
    if (d.found) {
        d.at = storedDateTime(q.value(0));
        d.shop = q.value(1).toString().trimmed();
    }
    return d;
}

// With day locking off nothing is locked; with it on an unknown row is an error.
bool lockedRow(Store& store, const QString& aShopID, const Dated& aRow, const QString& aUnknown)
{
    const QString lockShop = aRow.shop.isEmpty() ? aShopID : aRow.shop;
    if (!BillMarks::shopSwitch(store, lockShop, u"IsUseDayReport"_s))
        return false;
    if (!aRow.found)
        throw EDatabaseError(aUnknown);
    return DayLocks::isLocked(store, lockShop, aRow.at);
}

const QString kLockedWords = u"结帐单已日结,请反日结后再进行操作!"_s;

} // namespace
} // namespace day_lock_rule

bool DayLocks::isLocked(Store& store, const QString& aShopID, const QDateTime& aAt)
{
    if (!aAt.isValid())
        return false;
    QSqlQuery q = store.exec(u"SELECT 1 FROM T_DAYLOCK WHERE F_SHOPID = ? AND "
                             u"F_DAYSTARTDATETIME <= ? AND F_DAYENDDATETIME >= ?"_s,
                             {aShopID, aAt, aAt});
    return q.next();
}

bool DayLocks::checkoutLocked(Store& store, const QString& aShopID, const QString& aCheckoutId)
{
    using namespace day_lock_rule;
    const QString id = aCheckoutId.trimmed();
    return lockedRow(
        store, aShopID,
        dated(store, u"SELECT F_DATETIME, F_SHOPID FROM T_CHECKOUT WHERE F_ID = ?"_s, id),
        u"结帐单[%1]不存在"_s.arg(id.left(40)));
}

bool DayLocks::supplementLocked(Store& store, const QString& aShopID, const QString& aSupplementId)
{
    using namespace day_lock_rule;
    const QString id = aSupplementId.trimmed();
    Dated row = dated(store, u"SELECT F_DATETIME, F_SHOPID FROM T_SUPPLEMENT WHERE F_ID = ?"_s, id);
    bool numeric = false;
    const qint64 autoId = id.toLongLong(&numeric);
    if (!row.found && numeric)
        row = dated(store, u"SELECT F_DATETIME, F_SHOPID FROM T_SUPPLEMENT WHERE F_AUTOID = ?"_s,
                    autoId);
    return lockedRow(store, aShopID, row, u"充值记录[%1]不存在"_s.arg(id.left(40)));
}

void DayLocks::requireCheckoutOpen(Store& store, const QString& aCheckoutId)
{
    if (checkoutLocked(store, QString(), aCheckoutId))
        throw EDatabaseError(day_lock_rule::kLockedWords);
}

void DayLocks::requireSupplementOpen(Store& store, const QString& aSupplementId)
{
    if (supplementLocked(store, QString(), aSupplementId))
        throw EDatabaseError(day_lock_rule::kLockedWords);
}

void registerDayLockRule(RpcDispatcher& d)
{
    using namespace day_lock_rule;
    ServerClass(d)
        .method(TDayLockRule::GetWorkablenessDateTime, &GetWorkablenessDateTime)
        .method(TDayLockRule::GetDayLockDateTime, &GetDayLockDateTime)
        .method(TDayLockRule::LockData, &LockData)
        .method(TDayLockRule::UnlockData, &UnlockData)
        .method(TDayLockRule::GetCheckoutIdIsLock, &GetCheckoutIdIsLock)
        .method(TDayLockRule::GetSupplentIdIsLock, &GetSupplentIdIsLock);
    registerDayReportRule(d);
}
