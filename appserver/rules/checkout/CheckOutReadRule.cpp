#include "BillStore.h"
#include "MasterDataRule.h"
#include "MemberReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CheckOutRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <map>

using namespace Qt::StringLiterals;

// The checkout reads of the takings, member and anomaly windows
// (docs/server/checkout.md). Amounts are summed as Currency and time parts
// formed here, the same on every database.
namespace check_out_read_rule {
namespace {

using T = CatalogueFieldType;

QVariantList period(const QString& aStart, const QString& aEnd)
{
    return {BillStore::dateBound(aStart, false), BillStore::dateBound(aEnd, true)};
}

OleVariant checkouts(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds,
                     const QString& aOrder = u"F_DATETIME, F_ID"_s)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsCheckOut"_s);
    return layoutPacket(ctx.store.database(), layout, aWhere, aBinds, aOrder);
}

Currency money(ServerContext& ctx, const QVariant& v)
{
    return v.isNull() ? Currency() : storeRead(ctx.store.driver(), v, T::Decimal).toCurrency();
}

QDateTime when(ServerContext& ctx, const QVariant& v)
{
    return storeRead(ctx.store.driver(), v, T::DateTime).toDateTime().toDateTime();
}

// The key of a moment's time part, as the charts label it: weekday 0 (Sunday) to 6, hour 0
// to 23, day of the month 1 to 31, month 1 to 12, year; an unknown part is refused.
int partOf(const QString& aPart, const QDateTime& at)
{
    if (aPart.compare(u"WeekDay"_s, Qt::CaseInsensitive) == 0)
        return at.date().dayOfWeek() % 7;
    if (aPart.compare(u"Hour"_s, Qt::CaseInsensitive) == 0)
        return at.time().hour();
    if (aPart.compare(u"Day"_s, Qt::CaseInsensitive) == 0)
        return at.date().day();
    if (aPart.compare(u"Month"_s, Qt::CaseInsensitive) == 0)
        return at.date().month();
    if (aPart.compare(u"Year"_s, Qt::CaseInsensitive) == 0)
        return at.date().year();
    throw EDatabaseError(u"统计方式错误: %1"_s.arg(aPart.left(20)));
}

// Rows F_NAME (the part's key) and aSumField (the amounts summed as Currency) of the (time,
// amount) pairs a query gives, keys in order.
OleVariant byPart(ServerContext& ctx, const QString& aPart, const QString& aSumField, QSqlQuery& q)
{
    const CatalogueField fields[] = {
        {.name = u"F_NAME"_s, .size = 20},
        {.name = aSumField, .type = T::Decimal, .precision = 18, .scale = 2},
    };
    partOf(aPart, QDateTime(QDate(2000, 1, 1), QTime(0, 0))); // refuses before reading
    std::map<int, Currency> sums;
    while (q.next()) {
        const QDateTime at = when(ctx, q.value(0));
        if (at.isValid())
            sums[partOf(aPart, at)] += money(ctx, q.value(1));
    }
    QList<QVariantList> rows;
    for (const auto& [key, sum] : sums)
        rows.append(
            {QString::number(key), storeValue(ctx.store.driver(), OleVariant(sum), T::Decimal)});
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1]}, rows));
}

OleVariant checkoutsByPart(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aColumn,
                           const QString& aSumField, const QString& aStartDate,
                           const QString& aEndDate, const QString& aPart, const QString& aShopID)
{
    QVariantList binds = period(aStartDate, aEndDate);
    const QString shops = MemberReads::shops(aMethod, u"F_SHOPID"_s, aShopID, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT F_DATETIME, %1 FROM T_CHECKOUT WHERE F_DATETIME >= ? "
                                 u"AND F_DATETIME <= ? AND %2"_s.arg(aColumn, shops),
                                 binds);
    return byPart(ctx, aPart, aSumField, q);
}

OleVariant GetConsumeByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aPart, const QString& aShopID)
{
    return checkoutsByPart(ctx, TCheckOutRule::GetConsumeByPart, u"F_CONSUME"_s, u"F_SUM"_s,
                           aStartDate, aEndDate, aPart, aShopID);
}

OleVariant GetMoneyByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aPart, const QString& aShopID)
{
    return checkoutsByPart(ctx, TCheckOutRule::GetMoneyByPart, u"F_GATHERING"_s, u"F_AMOUNT"_s,
                           aStartDate, aEndDate, aPart, aShopID);
}

OleVariant GetCardSaleByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aPart, const QString& aShopID, const QString& aCardType)
{
    QVariantList binds = period(aStartDate, aEndDate);
    binds << aCardType;
    const QString shops =
        MemberReads::shops(TCheckOutRule::GetCardSaleByPart, u"k.F_SHOPID"_s, aShopID, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT k.F_DATETIME, p.F_GATHERING FROM T_CHECKOUTPAYMENT p JOIN T_CHECKOUT k ON "
        u"k.F_ID = p.F_CHECKOUTID WHERE k.F_DATETIME >= ? AND k.F_DATETIME <= ? AND "
        u"p.F_TYPE = ? AND "_s +
            shops,
        binds);
    return byPart(ctx, aPart, u"F_AMOUNT"_s, q);
}

OleVariant GetVIPCardByDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID)
{
    QVariantList binds = period(aStartDate, aEndDate);
    binds << u"%储值卡%"_s;
    const QString shops =
        MemberReads::shops(TCheckOutRule::GetVIPCardByDate, u"F_SHOPID"_s, aShopID, binds);
    return checkouts(ctx,
                     u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_CLIENTID IS NOT NULL AND "
                     u"F_CLIENTID <> '' AND F_TYPE LIKE ? AND "_s +
                         shops,
                     binds);
}

OleVariant GetByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aID)
{
    return checkouts(ctx, u"F_DATETIME >= ? AND F_DATETIME <= ? AND F_CLIENTID = ?"_s,
                     period(aStartDate, aEndDate) + QVariantList{aID});
}

OleVariant GetGroupByEffect(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_AMOUNT"_s, .type = T::Integer},
    };
    QVariantList binds = period(aStartDate, aEndDate);
    const QString shops =
        MemberReads::shops(TCheckOutRule::GetGroupByEffect, u"F_SHOPID"_s, aShopID, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_EFFECT, COUNT(*) FROM T_CHECKOUT WHERE F_DATETIME >= ? AND F_DATETIME <= ? "
        u"AND F_EFFECT IS NOT NULL AND F_EFFECT <> '' AND %1 GROUP BY F_EFFECT "
        u"ORDER BY F_EFFECT"_s.arg(shops),
        binds);
    QList<QVariantList> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toInt()});
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1]}, rows));
}

OleVariant GetGroupByShopIDByDate(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate)
{
    static const CatalogueField fields[] = {
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_ClientSHOPID"_s, .size = 10},
        {.name = u"F_Gatheringed"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_Gatheringed1"_s, .type = T::Decimal, .precision = 18, .scale = 2},
    };
    // The member-card checkouts (as GetVIPCardByDate lists them) whose shop and member's shop
    // are both of the reader's shop group; the consumption is the bills' F_CONSUME, the
    // actual consumption what they took (F_GATHERING).
    QVariantList binds = period(aStartDate, aEndDate);
    binds << u"%储值卡%"_s;
    const ShopChoice group = shopsOfActor();
    QString shops = group.condition(u"k.F_SHOPID"_s, binds);
    shops += u" AND "_s + group.condition(u"m.F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT k.F_SHOPID, m.F_SHOPID, k.F_CONSUME, k.F_GATHERING FROM T_CHECKOUT k "
        u"JOIN T_CLIENT m ON m.F_ID = k.F_CLIENTID WHERE k.F_DATETIME >= ? AND "
        u"k.F_DATETIME <= ? AND k.F_TYPE LIKE ? AND "_s +
            shops,
        binds);
    std::map<std::pair<QString, QString>, std::pair<Currency, Currency>> sums;
    while (q.next()) {
        auto& s = sums[{q.value(0).toString(), q.value(1).toString()}];
        s.first += money(ctx, q.value(2));
        s.second += money(ctx, q.value(3));
    }
    QList<QVariantList> rows;
    const StoreDriver& driver = ctx.store.driver();
    for (const auto& [shops, s] : sums)
        rows.append({shops.first, shops.second, storeValue(driver, OleVariant(s.first), T::Decimal),
                     storeValue(driver, OleVariant(s.second), T::Decimal)});
    return OleVariant(packetOf(driver, {&fields[0], &fields[1], &fields[2], &fields[3]}, rows));
}

// A page of 100 checkouts of the takings list, from the offset the station counts.
OleVariant GetCheckOutByDateForShow(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aShopID,
                                    const QString& aUserID, const QString& aSkipNum,
                                    bool aIsFilteredBankBusinessData)
{
    bool ok = true;
    const int skip = aSkipNum.trimmed().isEmpty() ? 0 : aSkipNum.trimmed().toInt(&ok);
    if (!ok || skip < 0)
        throw EDatabaseError(u"分页序号错误: %1"_s.arg(aSkipNum));
    QVariantList binds = period(aStartDate, aEndDate);
    QString where =
        u"F_DATETIME >= ? AND F_DATETIME <= ? AND "_s +
        MemberReads::shops(TCheckOutRule::GetCheckOutByDateForShow, u"F_SHOPID"_s, aShopID, binds);
    if (!aUserID.isEmpty()) {
        where += u" AND F_USERID = ?"_s;
        binds << aUserID;
    }
    if (aIsFilteredBankBusinessData) {
        where += u" AND F_TYPE <> ?"_s;
        binds << u"银行卡"_s;
    }
    binds << 100 << skip;
    return checkouts(ctx, where, binds, u"F_DATETIME, F_ID LIMIT ? OFFSET ?"_s);
}

int backupCount(ServerContext& ctx, const RpcMethodInfo& aMethod, const QStringList& aTypes,
                const QString& aStartDate, const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds = period(aStartDate, aEndDate);
    QStringList marks;
    for (const QString& t : aTypes) {
        binds << t;
        marks << u"?"_s;
    }
    const QString shops = MemberReads::shops(aMethod, u"F_DELETE_SHOPID"_s, aShopID, binds);
    QSqlQuery q =
        ctx.store.exec(u"SELECT COUNT(*) FROM T_BACKUP_CHECKOUT WHERE F_DELETE_DATETIME >= ? AND "
                       u"F_DELETE_DATETIME <= ? AND F_DELETE_TYPE IN (%1) AND %2"_s.arg(
                           marks.join(u", "_s), shops),
                       binds);
    return q.next() ? q.value(0).toInt() : 0;
}

int GetDeleteCheckoutCount(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                           const QString& aShopID)
{
    return backupCount(ctx, TCheckOutRule::GetDeleteCheckoutCount, {u"删除"_s, u"删单"_s},
                       aStartDate, aEndDate, aShopID);
}

int GetReCheckoutCount(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aShopID)
{
    return backupCount(ctx, TCheckOutRule::GetReCheckoutCount, {u"改单"_s}, aStartDate, aEndDate,
                       aShopID);
}

bool CheckHandWorkId(ServerContext& ctx, const QString& aHandWorkId)
{
    if (aHandWorkId.trimmed().isEmpty())
        return true;
    QSqlQuery q =
        ctx.store.exec(u"SELECT 1 FROM T_CHECKOUT WHERE F_HANDWORKID = ?"_s, {aHandWorkId});
    return !q.next();
}

} // namespace
} // namespace check_out_read_rule

void registerCheckOutReadRule(RpcDispatcher& d)
{
    using namespace check_out_read_rule;
    ServerClass(d)
        .method(TCheckOutRule::GetVIPCardByDate, &GetVIPCardByDate)
        .method(TCheckOutRule::GetByDateID, &GetByDateID)
        .method(TCheckOutRule::GetGroupByEffect, &GetGroupByEffect)
        .method(TCheckOutRule::GetConsumeByPart, &GetConsumeByPart)
        .method(TCheckOutRule::GetGroupByShopIDByDate, &GetGroupByShopIDByDate)
        .method(TCheckOutRule::GetCheckOutByDateForShow, &GetCheckOutByDateForShow)
        .method(TCheckOutRule::CheckHandWorkId, &CheckHandWorkId)
        .method(TCheckOutRule::GetMoneyByPart, &GetMoneyByPart)
        .method(TCheckOutRule::GetCardSaleByPart, &GetCardSaleByPart)
        .method(TCheckOutRule::GetDeleteCheckoutCount, &GetDeleteCheckoutCount)
        .method(TCheckOutRule::GetReCheckoutCount, &GetReCheckoutCount);
}
