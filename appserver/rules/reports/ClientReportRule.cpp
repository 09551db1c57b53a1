// TClientRule: member statistics, analyses and the members' tickets. Which bills, recharges
// and balance changes each one counts: docs/server/members.md.

#include "BillStore.h"
#include "MemberReads.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/ClientRuleMethods.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace client_report_rule {
namespace {

using namespace MemberReads;
using T = CatalogueFieldType;

CatalogueField money(const char16_t* aName)
{
    return queryTyped(QStringView(aName), T::Decimal, 15, 2);
}

// The member bills (checkouts that name a member) of a period and shop selection, and of
// one member when aClientID is not empty; k is the checkout, c the member.
QString memberBills(Store& store, const QString& aStart, const QString& aEnd,
                    const ShopChoice& aShops, const QString& aClientID, QVariantList& ioBinds,
                    const QString& aShopField = u"k.F_SHOPID"_s)
{
    ioBinds << at(store, aStart, false) << at(store, aEnd, true);
    QString where = u"k.F_DATETIME >= ? AND k.F_DATETIME <= ? AND k.F_CLIENTID IS NOT NULL "
                    u"AND k.F_CLIENTID <> '' AND "_s +
                    aShops.condition(aShopField, ioBinds);
    if (!aClientID.trimmed().isEmpty()) {
        where += u" AND k.F_CLIENTID = ?"_s;
        ioBinds << aClientID.trimmed();
    }
    return where;
}

const QString kBills = u" FROM T_CHECKOUT k LEFT JOIN T_CLIENT c ON c.F_ID = k.F_CLIENTID "_s;

OleVariant GetVVisitCount(ServerContext& ctx, const QString& aClientID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_NAME", 20),
        queryTyped(u"F_COUNT", T::Integer),
        queryTyped(u"F_LASTDATETIME", T::DateTime),
        money(u"F_SUMCONSUME"),
        money(u"F_SUMREBATEMONEY"),
        money(u"F_SUMODDMENT"),
        money(u"F_SUMGATHERING"),
        money(u"F_SUMTICKET"),
    };
    const StoreDriver& d = ctx.store.driver();
    return queryPacket(
        ctx.store, fields,
        u"SELECT c.F_ID, c.F_NAME, COUNT(k.F_ID), MAX(k.F_DATETIME), %1, %2, %3, %4, %5 "
        u"FROM T_CLIENT c LEFT JOIN T_CHECKOUT k ON k.F_CLIENTID = c.F_ID WHERE c.F_ID = ? "
        u"GROUP BY c.F_ID, c.F_NAME"_s.arg(
            d.moneySum(u"k.F_CONSUME"_s), d.moneySum(u"k.F_REBATEMONEY"_s),
            d.moneySum(u"k.F_ODDMENT"_s), d.moneySum(u"k.F_GATHERING"_s),
            d.moneySum(u"k.F_TICKET"_s)),
        {aClientID.trimmed()});
}

OleVariant GetVSupplementCount(ServerContext& ctx, const QString& aClientID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_CLIENTID", 20),       queryText(u"F_NAME", 20),
        queryTyped(u"F_COUNT", T::Integer), money(u"F_MONEY"),
        money(u"F_CANCOSTMONEY"),
    };
    const StoreDriver& d = ctx.store.driver();
    return queryPacket(ctx.store, fields,
                       u"SELECT c.F_ID, c.F_NAME, COUNT(s.F_CLIENTID), %1, %2 FROM T_CLIENT c "
                       u"LEFT JOIN T_SUPPLEMENT s ON s.F_CLIENTID = c.F_ID WHERE c.F_ID = ? "
                       u"GROUP BY c.F_ID, c.F_NAME"_s.arg(d.moneySum(u"s.F_MONEY"_s),
                                                          d.moneySum(u"s.F_CANCOSTMONEY"_s)),
                       {aClientID.trimmed()});
}

// One row per member bill.
const CatalogueField kBillFields[] = {
    queryText(u"F_ID", 20),
    queryTyped(u"F_DATETIME", T::DateTime),
    queryText(u"F_CLIENTID", 20),
    queryText(u"F_NAME", 20),
    queryText(u"F_CARDTYPEID", 10),
    queryText(u"F_TYPE", 200),
    money(u"F_CONSUME"),
    money(u"F_REBATEMONEY"),
    money(u"F_GATHERING"),
    money(u"F_SUPPLEMENTMONEY"),
    queryText(u"F_SHOPID", 10),
    queryText(u"F_CLIENTSHOPID", 10),
};
const QString kBillColumns = u"SELECT k.F_ID, k.F_DATETIME, k.F_CLIENTID, c.F_NAME, "
                             u"c.F_CARDTYPEID, k.F_TYPE, k.F_CONSUME, k.F_REBATEMONEY, "
                             u"k.F_GATHERING, k.F_SUPPLEMENTMONEY, k.F_SHOPID, c.F_SHOPID"_s;

// Per member with bills or recharges in the period: his visits, their sums, and the recharges
// he made in the same period and shops. One pass over the bills and one over the recharges, summed
// here, so that the days with a bill are counted alike on either database. Without right
// 91 the mobile reads "*********", as the member browser shows it.
OleVariant GetVByBetweenDate(ServerContext& ctx, const QString& startDate, const QString& endDate,
                             const QString& aShopId, const QString& aClientId)
{
    static const CatalogueField fields[] = {
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_NAME", 20),
        queryText(u"F_CARDTYPENAME", 20),
        queryText(u"F_MOVETEL", 50),
        queryTyped(u"F_LASTDATETIME", T::DateTime),
        queryTyped(u"F_COUNT", T::Integer),
        queryTyped(u"F_ConsumptionDays", T::Integer),
        money(u"F_SUMCONSUME"),
        money(u"F_SUMREBATEMONEY"),
        money(u"F_SUMODDMENT"),
        money(u"F_SUMGATHERING"),
        money(u"F_SUMTICKET"),
        queryTyped(u"F_SUPPLEMENTTOTALTIME", T::Integer),
        money(u"F_SUPPLEMENTTOTALMONEY"),
    };
    struct Visits
    {
        QString name, cardType, phone;
        QDateTime last;
        int count = 0;
        QSet<QDate> days;
        Currency consume, rebate, oddment, gathering, ticket;
        int recharges = 0;
        Currency recharged;
    };
    const ShopChoice shops = readShops(TClientRule::GetVByBetweenDate, aShopId);
    const StoreDriver& d = ctx.store.driver();
    const auto moneyAt = [&](const QSqlQuery& q, int i) {
        return d.readMoney(q.value(i)).value_or(Currency());
    };
    std::map<QString, Visits> members;
    {
        QVariantList binds;
        const QString where = memberBills(ctx.store, startDate, endDate, shops, aClientId, binds);
        QSqlQuery q = ctx.store.exec(
            u"SELECT k.F_CLIENTID, c.F_NAME, t.F_NAME, c.F_MOVETEL, k.F_DATETIME, k.F_CONSUME, "
            u"k.F_REBATEMONEY, k.F_ODDMENT, k.F_GATHERING, k.F_TICKET"_s +
                kBills + u"LEFT JOIN T_CARDTYPE t ON t.F_ID = c.F_CARDTYPEID WHERE "_s + where,
            binds);
        while (q.next()) {
            const auto [it, added] = members.try_emplace(q.value(0).toString());
            Visits& v = it->second;
            if (added) {
                v.name = q.value(1).toString();
                v.cardType = q.value(2).toString();
                v.phone = q.value(3).toString();
            }
            const QDateTime when = storedDateTime(q.value(4));
            if (when.isValid()) {
                if (!v.last.isValid() || when > v.last)
                    v.last = when;
                v.days.insert(when.date());
            }
            ++v.count;
            v.consume += moneyAt(q, 5);
            v.rebate += moneyAt(q, 6);
            v.oddment += moneyAt(q, 7);
            v.gathering += moneyAt(q, 8);
            v.ticket += moneyAt(q, 9);
        }
    }
    {
        QVariantList binds{at(ctx.store, startDate, false), at(ctx.store, endDate, true)};
        QString where = u"s.F_DATETIME >= ? AND s.F_DATETIME <= ? AND "_s +
                        shops.condition(u"s.F_SHOPID"_s, binds);
        if (!aClientId.trimmed().isEmpty()) {
            where += u" AND s.F_CLIENTID = ?"_s;
            binds << aClientId.trimmed();
        }
        QSqlQuery q = ctx.store.exec(
            u"SELECT s.F_CLIENTID, s.F_MONEY, c.F_NAME, t.F_NAME, c.F_MOVETEL FROM T_SUPPLEMENT s "
            u"LEFT JOIN T_CLIENT c ON c.F_ID = s.F_CLIENTID "
            u"LEFT JOIN T_CARDTYPE t ON t.F_ID = c.F_CARDTYPEID WHERE "_s +
                where,
            binds);
        while (q.next()) {
            // A member who only recharged has his row too, without visits (F_COUNT 0).
            const auto [it, added] = members.try_emplace(q.value(0).toString());
            Visits& v = it->second;
            if (added) {
                v.name = q.value(2).toString();
                v.cardType = q.value(3).toString();
                v.phone = q.value(4).toString();
            }
            ++v.recharges;
            v.recharged += moneyAt(q, 1);
        }
    }
    const bool contacts = holdsOrTakesRight(ctx, 91);
    QList<QVariantList> rows;
    rows.reserve(qsizetype(members.size()));
    for (const auto& [id, v] : members)
        rows << QVariantList{id,
                             v.name,
                             v.cardType,
                             contacts || v.phone.isEmpty() ? v.phone : QString(9, u'*'),
                             v.last.isValid() ? QVariant(v.last) : QVariant(),
                             v.count,
                             int(v.days.size()),
                             QVariant::fromValue(v.consume),
                             QVariant::fromValue(v.rebate),
                             QVariant::fromValue(v.oddment),
                             QVariant::fromValue(v.gathering),
                             QVariant::fromValue(v.ticket),
                             v.recharges,
                             QVariant::fromValue(v.recharged)};
    return rowsPacket(d, fields, rows);
}

// The items of a member's bills checked out in the period, each with its bill, room and
// hand tag: the consumption lines of the member history, shown under the bill they belong to.
OleVariant GetUnionCourse(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_CHECKOUTID", 20),
        queryText(u"F_RECEIVEID", 20),
        queryTyped(u"F_DATETIME", T::DateTime),
        queryTyped(u"F_STARTDATETIME", T::DateTime),
        queryTyped(u"F_ENDDATETIME", T::DateTime),
        queryText(u"F_GOODSID", 30),
        queryText(u"F_GOODSNAME", 100),
        money(u"F_OLDPRICE"),
        money(u"F_PRICE"),
        money(u"F_AMOUNT"),
        money(u"F_SUM"),
        money(u"F_REBATE"),
        money(u"F_COST"),
        queryTyped(u"F_CANREBATE", T::SmallInt),
        queryTyped(u"F_ISPRESENT", T::SmallInt),
        queryTyped(u"F_ISTIME", T::SmallInt),
        queryText(u"F_TIMEMEMBERID", 20),
        queryTyped(u"F_ISPROMOTION", T::SmallInt),
        queryTyped(u"F_ISTOGO", T::SmallInt),
        queryText(u"F_HANDBRANDID", 10),
        queryText(u"F_ROOMID", 10),
        queryText(u"F_WORKERDEDUCT", 200),
        queryText(u"F_REMARK", 250),
        queryText(u"F_USERID", 20),
        queryText(u"F_SHOPID", 10),
    };
    const QVariant from = at(ctx.store, aStartDate, false);
    const QVariant to = at(ctx.store, aEndDate, true);
    return queryPacket(
        ctx.store, fields,
        u"SELECT k.F_ID, c.F_RECEIVEID, k.F_DATETIME, c.F_STARTDATETIME, c.F_ENDDATETIME, "
        u"c.F_GOODSID, g.F_NAME, c.F_OLDPRICE, c.F_PRICE, c.F_AMOUNT, c.F_GATHERINGSUM, "
        u"c.F_REBATE, c.F_COST, c.F_CANREBATE, c.F_ISPRESENT, c.F_ISTIME, c.F_TIMEMEMBERID, "
        u"c.F_ISPROMOTION, c.F_ISTOGO, r.F_HANDBRANDID, r.F_ROOMID, c.F_WORKERDEDUCT, "
        u"c.F_REMARK, c.F_USERID, k.F_SHOPID FROM T_CONSUME c "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"WHERE k.F_CLIENTID = ? AND k.F_DATETIME >= ? AND k.F_DATETIME <= ? "
        u"ORDER BY k.F_DATETIME, c.F_ID"_s,
        {aID.trimmed(), from, to});
}

// The shops a read without a shop argument covers: the acting user's shop group.
ShopChoice clientCourseShops(const ServerContext& ctx)
{
    const ActingUser& actor = ctx.actor();
    if (actor.isUser() && !actor.shopId.isEmpty())
        return ShopChoice::of(actor.shops);
    return ShopChoice::every();
}

// The items of the member bills checked out in the period ("会员消费历程"), one row per
// consumption line with its bill, member and card type, in the reader's shop group. Without
// right 91 the two phone numbers read "*********", as the member browser shows them, so that
// no list of numbers leaves the server for a user who may not see them.
OleVariant GetVCourseByCheckDate(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_AUTOID", 20),
        queryText(u"F_RECEIVEID", 20),
        queryText(u"F_GOODSID", 30),
        queryText(u"F_NAME", 200),
        queryText(u"F_GOODSTYPENAME", 20),
        money(u"F_PRICE"),
        money(u"F_AMOUNT"),
        money(u"F_SUM"),
        queryTyped(u"F_ISPRESENT", T::Integer),
        queryText(u"F_STATE", 10),
        queryText(u"F_CHECKOUTID", 20),
        queryTyped(u"F_CHECKOUTDATETIME", T::DateTime),
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_CLIENTNAME", 20),
        queryText(u"F_EFFECT", 20),
        queryText(u"F_CARDTYPEID", 10),
        queryText(u"F_CARDTYPENAME", 20),
        queryTyped(u"F_RECEIVEDATETIME", T::DateTime),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_OTHERINFO", 200),
        queryText(u"F_REMARK", 250),
        queryText(u"F_CLIENTMOVETEL", 50),
        queryText(u"F_CLIENTTELEPHONE", 30),
    };
    QVariantList binds;
    const QString where =
        memberBills(ctx.store, aStartDate, aEndDate, clientCourseShops(ctx), aID, binds);
    // The mask is the select's, so that the year's lines go straight into the packet.
    const auto phone = [contacts = holdsOrTakesRight(ctx, 91)](const QString& aColumn) {
        return contacts
                   ? aColumn
                   : u"CASE WHEN %1 IS NULL OR %1 = '' THEN %1 ELSE '*********' END"_s.arg(aColumn);
    };
    return queryPacket(
        ctx.store, fields,
        u"SELECT l.F_ID, r.F_ID, l.F_GOODSID, g.F_NAME, y.F_NAME, l.F_PRICE, l.F_AMOUNT, "
        u"l.F_GATHERINGSUM, l.F_ISPRESENT, l.F_STATE, k.F_ID, k.F_DATETIME, k.F_CLIENTID, "
        u"c.F_NAME, k.F_EFFECT, c.F_CARDTYPEID, t.F_NAME, r.F_DATETIME, k.F_SHOPID, "
        u"k.F_OTHERINFO, k.F_REMARK, "_s +
            phone(u"c.F_MOVETEL"_s) + u", "_s + phone(u"c.F_TELEPHONE"_s) + kBills +
            u"JOIN T_RECEIVE r ON r.F_CHECKOUTID = k.F_ID JOIN T_CONSUME l ON l.F_RECEIVEID = "
            u"r.F_ID LEFT JOIN T_GOODS g ON g.F_ID = l.F_GOODSID LEFT JOIN T_GOODSTYPE y ON "
            u"y.F_ID = g.F_GOODSTYPEID LEFT JOIN T_CARDTYPE t ON t.F_ID = c.F_CARDTYPEID WHERE "_s +
            where + u" ORDER BY k.F_DATETIME, k.F_ID, l.F_ID"_s,
        binds);
}

// Members (not their visits) counted by a key worked out per member: rows F_NAME and
// F_AMOUNT, numeric keys in their numbers' order before the others; a member without the
// key counts under "未知". aStartDate/aEndDate limit the members' start dates (empty: no
// limit), aShops their home shops within the reader's shop group.
OleVariant membersBy(Store& store, const QString& aColumn, const QString& aStartDate,
                     const QString& aEndDate, const ShopChoice& aShops,
                     const std::function<QString(const QVariant&)>& aKey)
{
    QVariantList binds;
    QString where = aShops.condition(u"c.F_SHOPID"_s, binds);
    if (!aStartDate.trimmed().isEmpty()) {
        where += u" AND c.F_STARTDATE >= ?"_s;
        binds << day(store, aStartDate, false);
    }
    if (!aEndDate.trimmed().isEmpty()) {
        where += u" AND c.F_STARTDATE <= ?"_s;
        binds << day(store, aEndDate, true);
    }
    const auto numberFirst = [](const QString& l, const QString& r) {
        bool lNumber = false;
        bool rNumber = false;
        const qlonglong ln = l.toLongLong(&lNumber);
        const qlonglong rn = r.toLongLong(&rNumber);
        if (lNumber && rNumber)
            return ln < rn;
        if (lNumber != rNumber)
            return lNumber;
        return l < r;
    };
    std::map<QString, int, decltype(numberFirst)> counts(numberFirst);
    QSqlQuery q =
        store.exec(u"SELECT %1 FROM T_CLIENT c LEFT JOIN T_AREA a ON a.F_ID = c.F_AREAID "
                   u"LEFT JOIN T_SOURCE s ON s.F_ID = c.F_SOURCEID "
                   u"LEFT JOIN T_CARDTYPE t ON t.F_ID = c.F_CARDTYPEID WHERE "_s.arg(aColumn) +
                       where,
                   binds);
    while (q.next()) {
        const QString key = aKey(q.value(0)).trimmed();
        ++counts[key.isEmpty() ? u"未知"_s : key];
    }
    const CatalogueField fields[] = {queryText(u"F_NAME", 50), queryTyped(u"F_AMOUNT", T::Integer)};
    QList<QVariantList> rows;
    for (const auto& [key, count] : counts)
        rows << QVariantList{key, count};
    return rowsPacket(store.driver(), fields, rows);
}

// Members grouped by one of their fields: the sex, the source, the area, the home shop or
// the card type. The field is one of these words; any other is refused, for it names a column.
OleVariant GetGroupByPart(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aPart, const QString& aShopID)
{
    static const QMap<QString, QString> columns = {
        {u"F_SEX"_s, u"c.F_SEX"_s},           {u"F_SOURCENAME"_s, u"s.F_NAME"_s},
        {u"F_AREANAME"_s, u"a.F_NAME"_s},     {u"F_SHOPID"_s, u"c.F_SHOPID"_s},
        {u"F_CARDTYPENAME"_s, u"t.F_NAME"_s},
    };
    const QString column = columns.value(aPart.trimmed().toUpper());
    if (column.isEmpty())
        throw EConvertError(u"无效的统计字段: "_s + aPart.left(20));
    return membersBy(ctx.store, column, aStartDate, aEndDate,
                     readShops(TClientRule::GetGroupByPart, aShopID),
                     [](const QVariant& v) { return v.toString(); });
}

// Members by their age in whole years in aNowYear (the year less the birth year); no birth
// date is "未知".
OleVariant GetGroupByAge(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                         const QString& aNowYear, const QString& aShopID)
{
    const int year = aNowYear.trimmed().toInt();
    if (year < 1900 || year > 9999)
        throw EConvertError(u"年份格式错误: "_s + aNowYear.left(10));
    return membersBy(ctx.store, u"c.F_BORNDATE"_s, aStartDate, aEndDate,
                     readShops(TClientRule::GetGroupByAge, aShopID), [year](const QVariant& v) {
                         const QDate born = storedDateTime(v).date();
                         return born.isValid() ? QString::number(qMax(0, year - born.year()))
                                               : QString();
                     });
}

// The member lines of the period, by time: each payment of a member bill ("消费") and each
// recharge ("充值"), with the balance the member was left with.
OleVariant GetClientOneDay(ServerContext& ctx, const QString& aSatrtDate, const QString& aEndDate,
                           const QString& aShopId, const QString& aClientId)
{
    static const CatalogueField fields[] = {
        queryTyped(u"f_datetime", T::DateTime),
        queryText(u"f_checktype", 20),
        queryText(u"f_Clientid", 20),
        queryText(u"f_cardtypename", 20),
        queryText(u"f_PayMent", 20),
        queryText(u"f_RoomID", 50),
        queryText(u"f_Name", 20),
        money(u"f_money"),
        money(u"f_reayMoney"),
        money(u"F_CLIENTCANCOSTMONEY"),
        money(u"F_ADDSUPPLEMENTMONEY"),
        money(u"F_ADDFACTSUPPLEMENTMONEY"),
        queryText(u"F_shopId", 10),
        queryText(u"F_ClientshopId", 10),
        queryText(u"F_USERID", 20),
        queryText(u"F_ID", 20),
    };
    const ShopChoice shops = readShops(TClientRule::GetClientOneDay, aShopId);
    const StoreDriver& d = ctx.store.driver();
    const auto moneyOf = [&](const QSqlQuery& q, int i) {
        return QVariant::fromValue(d.readMoney(q.value(i)).value_or(Currency()));
    };
    std::multimap<QDateTime, QVariantList> lines;
    {
        QVariantList binds;
        const QString where = memberBills(ctx.store, aSatrtDate, aEndDate, shops, aClientId, binds);
        QSqlQuery q = ctx.store.exec(
            u"SELECT k.F_DATETIME, k.F_CLIENTID, t.F_NAME, p.F_TYPE, k.F_ROOMID, c.F_NAME, "
            u"p.F_GATHERING, k.F_CLIENTCANCOSTMONEY, k.F_SHOPID, c.F_SHOPID, k.F_USERID, k.F_ID"_s +
                kBills +
                u"JOIN T_CHECKOUTPAYMENT p ON p.F_CHECKOUTID = k.F_ID "
                u"LEFT JOIN T_CARDTYPE t ON t.F_ID = c.F_CARDTYPEID WHERE "_s +
                where + u" ORDER BY k.F_DATETIME, p.F_ID"_s,
            binds);
        while (q.next()) {
            const QDateTime when = storedDateTime(q.value(0));
            lines.emplace(when, QVariantList{when, u"消费"_s, q.value(1).toString(),
                                             q.value(2).toString(), q.value(3).toString(),
                                             q.value(4).toString(), q.value(5).toString(),
                                             moneyOf(q, 6), moneyOf(q, 6), moneyOf(q, 7),
                                             QVariant::fromValue(Currency()),
                                             QVariant::fromValue(Currency()), q.value(8).toString(),
                                             q.value(9).toString(), q.value(10).toString(),
                                             q.value(11).toString()});
        }
    }
    {
        QVariantList binds{at(ctx.store, aSatrtDate, false), at(ctx.store, aEndDate, true)};
        QString where = u"s.F_DATETIME >= ? AND s.F_DATETIME <= ? AND "_s +
                        shops.condition(u"s.F_SHOPID"_s, binds);
        if (!aClientId.trimmed().isEmpty()) {
            where += u" AND s.F_CLIENTID = ?"_s;
            binds << aClientId.trimmed();
        }
        QSqlQuery q = ctx.store.exec(
            u"SELECT s.F_DATETIME, s.F_CLIENTID, t.F_NAME, s.F_TYPE, c.F_NAME, s.F_MONEY, "
            u"s.F_CLIENTCANCOSTMONEY, s.F_CANCOSTMONEY, s.F_SHOPID, c.F_SHOPID, s.F_USERID, "
            u"s.F_ID FROM T_SUPPLEMENT s LEFT JOIN T_CLIENT c ON c.F_ID = s.F_CLIENTID "
            u"LEFT JOIN T_CARDTYPE t ON t.F_ID = c.F_CARDTYPEID WHERE "_s +
                where + u" ORDER BY s.F_DATETIME, s.F_AUTOID"_s,
            binds);
        while (q.next()) {
            const QDateTime when = storedDateTime(q.value(0));
            lines.emplace(
                when, QVariantList{when, u"充值"_s, q.value(1).toString(), q.value(2).toString(),
                                   q.value(3).toString(), QString(), q.value(4).toString(),
                                   moneyOf(q, 5), moneyOf(q, 5), moneyOf(q, 6), moneyOf(q, 7),
                                   moneyOf(q, 5), q.value(8).toString(), q.value(9).toString(),
                                   q.value(10).toString(), q.value(11).toString()});
        }
    }
    QList<QVariantList> rows;
    for (auto& [when, row] : lines)
        rows << row;
    return rowsPacket(d, fields, rows);
}

// The change of a figure between two periods in percent, to two places; 100 when it grew
// from nothing, 0 when it stayed at nothing.
Currency clientReportChange(Currency aBefore, Currency aAfter)
{
    if (aBefore == Currency())
        return aAfter == Currency() ? Currency() : Currency(100);
    return Currency::mulDiv(aAfter - aBefore, Currency(100), aBefore);
}

// The member bills of a period: how many and what they took.
std::pair<int, Currency> clientReportBills(ServerContext& ctx, const QString& aStart,
                                           const QString& aEnd, const ShopChoice& aShops)
{
    QVariantList binds;
    const QString where = memberBills(ctx.store, aStart, aEnd, aShops, {}, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*), %1"_s.arg(ctx.store.driver().moneySum(u"k.F_GATHERING"_s)) + kBills +
            u"WHERE "_s + where,
        binds);
    if (!q.next())
        return {0, Currency()};
    return {q.value(0).toInt(), ctx.store.driver().readMoney(q.value(1)).value_or(Currency())};
}

// The member bills of two periods side by side: their numbers and takings, the change and
// the change in percent.
OleVariant GetClientOutPercentage(ServerContext& ctx, const QString& aBeforStartDate,
                                  const QString& aBeforEndDate, const QString& aAfterStartDate,
                                  const QString& aAfterEndDate, const QString& aShopId)
{
    static const CatalogueField fields[] = {
        queryTyped(u"f_beforCount", T::Integer),
        queryTyped(u"f_AfterCount", T::Integer),
        queryTyped(u"f_AddCount", T::Integer),
        queryTyped(u"f_AddPercentage", T::Decimal, 15, 2),
        money(u"f_beforMoney"),
        money(u"f_afterMoney"),
        money(u"f_addMoney"),
        queryTyped(u"f_MoneyPercentage", T::Decimal, 15, 2),
    };
    const ShopChoice shops = readShops(TClientRule::GetClientOutPercentage, aShopId);
    const auto [beforeCount, beforeMoney] =
        clientReportBills(ctx, aBeforStartDate, aBeforEndDate, shops);
    const auto [afterCount, afterMoney] =
        clientReportBills(ctx, aAfterStartDate, aAfterEndDate, shops);
    const Currency countChange =
        clientReportChange(Currency(qint64(beforeCount)), Currency(qint64(afterCount)));
    return rowsPacket(
        ctx.store.driver(), fields,
        {{beforeCount, afterCount, afterCount - beforeCount, QVariant::fromValue(countChange),
          QVariant::fromValue(beforeMoney), QVariant::fromValue(afterMoney),
          QVariant::fromValue(afterMoney - beforeMoney),
          QVariant::fromValue(clientReportChange(beforeMoney, afterMoney))}});
}

// The recharges of a period: how many (f_AddCount) and what was paid (f_AddMoney), how many
// members recharged (f_count) and what their balances were credited with (f_money).
OleVariant GetClientSupplePercentage(ServerContext& ctx, const QString& aBeforStartDate,
                                     const QString& aBeforEndDate, const QString& aShopId)
{
    static const CatalogueField fields[] = {
        queryTyped(u"f_AddCount", T::Integer),
        queryTyped(u"f_count", T::Integer),
        money(u"f_AddMoney"),
        money(u"f_money"),
    };
    const StoreDriver& d = ctx.store.driver();
    QVariantList binds{at(ctx.store, aBeforStartDate, false), at(ctx.store, aBeforEndDate, true)};
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*), COUNT(DISTINCT F_CLIENTID), %1, %2 FROM T_SUPPLEMENT WHERE "
        u"F_DATETIME >= ? AND F_DATETIME <= ? AND "_s.arg(d.moneySum(u"F_MONEY"_s),
                                                          d.moneySum(u"F_CANCOSTMONEY"_s)) +
            shops(TClientRule::GetClientSupplePercentage, u"F_SHOPID"_s, aShopId, binds),
        binds);
    QVariantList row{0, 0, QVariant::fromValue(Currency()), QVariant::fromValue(Currency())};
    if (q.next())
        row = {q.value(0).toInt(), q.value(1).toInt(),
               QVariant::fromValue(d.readMoney(q.value(2)).value_or(Currency())),
               QVariant::fromValue(d.readMoney(q.value(3)).value_or(Currency()))};
    return rowsPacket(d, fields, {row});
}

// The transactions of members outside their home shop: member-card checkouts ("消费") and
// recharges ("充值"). aMembersOfShops: the members of the chosen shops in other shops;
// otherwise other shops' members in the chosen shops. The other side keeps to the reader's
// shop group, so no other group's member is shown.
OleVariant strideConsume(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                         const ShopChoice& aShops, bool aMembersOfShops)
{
    static const CatalogueField fields[] = {
        queryTyped(u"F_DATETIME", T::DateTime),
        queryText(u"F_TYPE", 4),
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_NAME", 20),
        queryText(u"F_CLIENTSHOPID", 10),
        queryText(u"F_CLIENTSHOPNAME", 50),
        money(u"F_MONEY"),
        queryTyped(u"F_CANCOSTMONEY", T::Decimal, 9, 2),
        queryText(u"F_USERID", 20),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_SHOPNAME", 50),
        queryText(u"F_ID", 30),
        money(u"F_REBATE"),
        money(u"F_CLIENTCANCOSTMONEY"),
        money(u"F_ADDSUPPLEMENTMONEY"),
        money(u"F_ADDFACTSUPPLEMENTMONEY"),
    };
    const ShopChoice group = shopsOfActor();
    const StoreDriver& d = ctx.store.driver();
    const auto amount = [&d](const QVariant& v) {
        const std::optional<Currency> c = d.readMoney(v);
        return c ? QVariant::fromValue(*c) : QVariant();
    };
    // chosen: the side the shops name; other: the side that is elsewhere.
    const auto where = [&](const QString& aHere, QVariantList& ioBinds) -> QString {
        const QString member = u"c.F_SHOPID"_s;
        const QString chosen = aMembersOfShops ? member : aHere;
        const QString other = aMembersOfShops ? aHere : member;
        return aShops.condition(chosen, ioBinds) + u" AND "_s + group.condition(other, ioBinds) +
               u" AND "_s + aHere + u" <> "_s + member;
    };
    QList<std::pair<QDateTime, QVariantList>> rows;
    {
        QVariantList binds{at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true),
                           u"%储值卡%"_s};
        const QString shops = where(u"k.F_SHOPID"_s, binds);
        QSqlQuery q = ctx.store.exec(
            u"SELECT k.F_DATETIME, k.F_CLIENTID, c.F_NAME, c.F_SHOPID, hs.F_NAME, k.F_GATHERING, "
            u"k.F_USERID, k.F_SHOPID, ts.F_NAME, k.F_ID, k.F_REBATE, k.F_CLIENTCANCOSTMONEY "
            u"FROM T_CHECKOUT k JOIN T_CLIENT c ON c.F_ID = k.F_CLIENTID "
            u"LEFT JOIN T_SHOP hs ON hs.F_ID = c.F_SHOPID LEFT JOIN T_SHOP ts ON ts.F_ID = "
            u"k.F_SHOPID WHERE k.F_DATETIME >= ? AND k.F_DATETIME <= ? AND k.F_TYPE LIKE ? AND "_s +
                shops,
            binds);
        while (q.next()) {
            const QDateTime when = storedDateTime(q.value(0));
            rows.append(
                {when,
                 {when, u"消费"_s, q.value(1), q.value(2), q.value(3), q.value(4),
                  amount(q.value(5)), amount(q.value(5)), q.value(6), q.value(7), q.value(8),
                  q.value(9), amount(q.value(10)), amount(q.value(11)), QVariant(), QVariant()}});
        }
    }
    {
        QVariantList binds{at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true)};
        const QString shops = where(u"s.F_SHOPID"_s, binds);
        QSqlQuery q = ctx.store.exec(
            u"SELECT s.F_DATETIME, s.F_CLIENTID, c.F_NAME, c.F_SHOPID, hs.F_NAME, s.F_MONEY, "
            u"s.F_CANCOSTMONEY, s.F_USERID, s.F_SHOPID, ts.F_NAME, s.F_AUTOID, "
            u"s.F_CLIENTCANCOSTMONEY FROM T_SUPPLEMENT s JOIN T_CLIENT c ON c.F_ID = s.F_CLIENTID "
            u"LEFT JOIN T_SHOP hs ON hs.F_ID = c.F_SHOPID LEFT JOIN T_SHOP ts ON ts.F_ID = "
            u"s.F_SHOPID WHERE s.F_DATETIME >= ? AND s.F_DATETIME <= ? AND "_s +
                shops,
            binds);
        while (q.next()) {
            const QDateTime when = storedDateTime(q.value(0));
            rows.append({when,
                         {when, u"充值"_s, q.value(1), q.value(2), q.value(3), q.value(4),
                          amount(q.value(5)), amount(q.value(6)), q.value(7), q.value(8),
                          q.value(9), q.value(10).toString(), QVariant(), amount(q.value(11)),
                          amount(q.value(6)), amount(q.value(5))}});
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<QVariantList> out;
    for (auto& [when, row] : rows)
        out << row;
    return rowsPacket(d, fields, out);
}

OleVariant GetVClientConsumeIsShopID(ServerContext& ctx, const QString& aStartDate,
                                     const QString& aEndDate, const QString& aShopID)
{
    return strideConsume(ctx, aStartDate, aEndDate,
                         readShops(TClientRule::GetVClientConsumeIsShopID, aShopID), true);
}

OleVariant GetVClientConsumeNotShopID(ServerContext& ctx, const QString& aStartDate,
                                      const QString& aEndDate, const QString& aShopID)
{
    return strideConsume(ctx, aStartDate, aEndDate,
                         readShops(TClientRule::GetVClientConsumeNotShopID, aShopID), false);
}

// What a shop's members hold at one moment: stored value, time-card value and time-card
// count; and, per day, how much of each came in (or went, negative).
struct EverySingleDayFigures
{
    Currency money, timeMoney, timeCount;
    EverySingleDayFigures& operator+=(const EverySingleDayFigures& o)
    {
        money += o.money;
        timeMoney += o.timeMoney;
        timeCount += o.timeCount;
        return *this;
    }
    EverySingleDayFigures& operator-=(const EverySingleDayFigures& o)
    {
        money -= o.money;
        timeMoney -= o.timeMoney;
        timeCount -= o.timeCount;
        return *this;
    }
};

// A day bound as the window sends it ("yyyy-MM-dd", a time ignored); empty or the whole
// history's bounds leave that side open (nullopt).
std::optional<QDate> everySingleDayBound(Store& aStore, const QString& aText, bool aEnd)
{
    const QVariant checked = day(aStore, aText, aEnd); // refuses a malformed text
    if (aText.trimmed().isEmpty() || !checked.isValid())
        return std::nullopt;
    const QDate d = QDate::fromString(aText.trimmed().left(10), u"yyyy-MM-dd"_s);
    if (!d.isValid())
        throw EConvertError(u"日期格式错误: %1"_s.arg(aText));
    // The pickers' "no limit" bounds.
    if (d <= QDate(1900, 1, 1) || d >= QDate(3000, 1, 1))
        return std::nullopt;
    return d;
}

// Per day and shop, the members' stored value and time cards at the start and end of the
// day. The figures are walked back from what the members hold now through the changes
// after each day: the balance log (T_MONEYLOG, new minus old balance), time cards bought
// with recharges (T_SUPPLEMENTBYTIME) and counts checkouts took (KIV_TIMECARDUSE). So the
// end of a day is the start of the next, and today's end is what the members hold now.
OleVariant GetEverySingleDay(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryTyped(u"F_DATE", T::Date), queryText(u"F_SHOPID", 10), money(u"F_STARTMONEY"),
        money(u"F_ENDMONEY"),           money(u"F_STARTTIMEMONEY"), money(u"F_ENDTIMEMONEY"),
        money(u"F_STARTFACTMONEY"),     money(u"F_ENDFACTMONEY"),   money(u"F_STARTTIMECOUNT"),
        money(u"F_ENDTIMECOUNT"),
    };
    const std::optional<QDate> from = everySingleDayBound(ctx.store, aStartDate, false);
    const std::optional<QDate> to = everySingleDayBound(ctx.store, aEndDate, true);
    const ShopChoice choice = readShops(TClientRule::GetEverySingleDay, aShopID);
    const StoreDriver& d = ctx.store.driver();
    const auto amount = [&d](const QVariant& v) { return d.readMoney(v).value_or(Currency()); };

    std::map<QString, EverySingleDayFigures> now;
    std::map<QString, std::map<QDate, EverySingleDayFigures>> changes;
    const auto each = [&](const QString& aSql, const std::function<void(const QSqlQuery&)>& aRow) {
        QVariantList binds;
        const QString where = choice.condition(u"c.F_SHOPID"_s, binds);
        QSqlQuery q = ctx.store.exec(aSql + where, binds);
        while (q.next())
            aRow(q);
    };
    each(u"SELECT c.F_SHOPID, c.F_CANCOSTMONEY FROM T_CLIENT c WHERE "_s,
         [&](const QSqlQuery& q) { now[q.value(0).toString()].money += amount(q.value(1)); });
    each(u"SELECT c.F_SHOPID, m.F_PRICE, m.F_AMOUNT FROM T_MEMBERBYTIME m JOIN T_CLIENT c ON "
         u"c.F_ID = m.F_MEMBERID WHERE "_s,
         [&](const QSqlQuery& q) {
             EverySingleDayFigures& f = now[q.value(0).toString()];
             f.timeMoney += amount(q.value(1)) * amount(q.value(2));
             f.timeCount += amount(q.value(2));
         });
    const auto change = [&](const QSqlQuery& q) -> EverySingleDayFigures& {
        return changes[q.value(0).toString()][storedDateTime(q.value(1)).date()];
    };
    each(u"SELECT c.F_SHOPID, l.F_DATETIME, l.F_OLDMONEY, l.F_CURMONEY FROM T_MONEYLOG l JOIN "
         u"T_CLIENT c ON c.F_ID = l.F_MEMBERID WHERE "_s,
         [&](const QSqlQuery& q) { change(q).money += amount(q.value(3)) - amount(q.value(2)); });
    each(u"SELECT c.F_SHOPID, s.F_DATETIME, b.F_PRICE, b.F_AMOUNT FROM T_SUPPLEMENTBYTIME b "
         u"JOIN T_SUPPLEMENT s ON s.F_AUTOID = b.F_SUPPLEMENTAUTOID JOIN T_CLIENT c ON c.F_ID = "
         u"s.F_CLIENTID WHERE "_s,
         [&](const QSqlQuery& q) {
             EverySingleDayFigures& f = change(q);
             f.timeMoney += amount(q.value(2)) * amount(q.value(3));
             f.timeCount += amount(q.value(3));
         });
    each(u"SELECT c.F_SHOPID, k.F_DATETIME, u.F_PRICE, u.F_AMOUNT FROM KIV_TIMECARDUSE u JOIN "
         u"T_CHECKOUT k ON k.F_ID = u.F_CHECKOUTID JOIN T_CLIENT c ON c.F_ID = u.F_MEMBERID "
         u"WHERE "_s,
         [&](const QSqlQuery& q) {
             EverySingleDayFigures& f = change(q);
             f.timeMoney -= amount(q.value(2)) * amount(q.value(3));
             f.timeCount -= amount(q.value(3));
         });

    const QDate today = Clock::currentDate();
    const QDate last = to ? std::min(*to, today) : today;
    QList<QVariantList> rows;
    for (auto& [shop, held] : now) {
        const auto& days = changes[shop];
        // From the day asked for; without one, from the first day anything changed (a shop
        // without changes has today alone).
        QDate first = today;
        if (from) {
            first = *from;
        } else {
            for (const auto& [when, figures] : days)
                if (when.isValid()) {
                    first = std::min(first, when);
                    break;
                }
        }
        if (first > last)
            continue;
        // The end of the last day: what is held now less what came in after it.
        EverySingleDayFigures end = held;
        for (auto it = days.upper_bound(last); it != days.end(); ++it)
            end -= it->second;
        QList<QVariantList> shopRows;
        for (QDate day = last; day >= first; day = day.addDays(-1)) {
            EverySingleDayFigures start = end;
            const auto found = days.find(day);
            if (found != days.end())
                start -= found->second;
            shopRows.prepend({day, shop, QVariant::fromValue(start.money),
                              QVariant::fromValue(end.money), QVariant::fromValue(start.timeMoney),
                              QVariant::fromValue(end.timeMoney), QVariant(), QVariant(),
                              QVariant::fromValue(start.timeCount),
                              QVariant::fromValue(end.timeCount)});
            end = start;
        }
        rows << shopRows;
    }
    std::stable_sort(rows.begin(), rows.end(), [](const QVariantList& a, const QVariantList& b) {
        return a[0].toDate() < b[0].toDate();
    });
    return rowsPacket(d, fields, rows);
}

// The member browser's totals: every member of the shops and those not in state "正常"
// (the ones the browser's "不显示停用卡" leaves out), with their balances and points. The
// money totals as the acting user may see them.
OleVariant GetVTotalDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryTyped(u"F_AllCount", T::Integer),
        queryTyped(u"F_StopCount", T::Integer),
        money(u"F_AllMoney"),
        money(u"F_StopMoney"),
        money(u"F_AllIntegral"),
        money(u"F_StopIntegral"),
    };
    const StoreDriver& d = ctx.store.driver();
    const QString stopped = u"COALESCE(F_STATE, '') <> '正常'"_s;
    const auto ofStopped = [&](const QString& aColumn) {
        return d.moneySum(u"CASE WHEN %1 THEN %2 ELSE 0 END"_s.arg(stopped, aColumn));
    };
    QVariantList binds;
    const QString where = shops(TClientRule::GetVTotalDataByShopID, u"F_SHOPID"_s, aShopID, binds);
    return shownToActor(
        ctx,
        queryPacket(ctx.store, fields,
                    u"SELECT COUNT(*), COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0), "
                    u"%2, %3, %4, %5 FROM T_CLIENT WHERE "_s.arg(
                        stopped, d.moneySum(u"F_CANCOSTMONEY"_s), ofStopped(u"F_CANCOSTMONEY"_s),
                        d.moneySum(u"F_INTEGRAL"_s), ofStopped(u"F_INTEGRAL"_s)) +
                        where,
                    binds));
}

int GetClientUseCountByCurDay(ServerContext& ctx, const QString& aClientID,
                              const QString& aStartDate, const QString& aEndDate)
{
    return MemberReads::firstText(ctx.store,
                                  u"SELECT COUNT(*) FROM T_CHECKOUT WHERE F_CLIENTID = ? AND "
                                  u"F_DATETIME >= ? AND F_DATETIME <= ?"_s,
                                  {aClientID.trimmed(), at(ctx.store, aStartDate, false),
                                   at(ctx.store, aEndDate, true)})
        .toInt();
}

// The columns of a per-card count: F_CLIENTID, then one integer per key (aPrefix + key).
std::vector<CatalogueField> clientAnalysisFields(int aFirst, int aLast, bool aAverage)
{
    std::vector<CatalogueField> fields{queryText(u"F_CLIENTID", 20)};
    for (int i = aFirst; i <= aLast; ++i)
        fields.push_back(queryTyped(u"F_%1"_s.arg(i), T::Integer));
    fields.push_back(queryTyped(u"F_TOTAL", T::Integer));
    if (aAverage)
        fields.push_back(money(u"F_AVG"));
    return fields;
}

// The member bills of the period, counted per card under a key of their checkout time
// (the day of the month, the hour); one row per card in card order.
std::map<QString, std::vector<int>>
clientAnalysisCounts(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aStartDate,
                     const QString& aEndDate, const QString& aShopID, const QString& aClientId,
                     int aKeys, const std::function<int(const QDateTime&)>& aKey,
                     QDate* oFirst = nullptr, QDate* oLast = nullptr)
{
    QVariantList binds;
    const QString where =
        memberBills(ctx.store, aStartDate, aEndDate, readShops(aMethod, aShopID), aClientId, binds);
    std::map<QString, std::vector<int>> cards;
    QSqlQuery q = ctx.store.exec(
        u"SELECT k.F_CLIENTID, k.F_DATETIME FROM T_CHECKOUT k WHERE "_s + where, binds);
    while (q.next()) {
        const QDateTime t = storedDateTime(q.value(1));
        if (!t.isValid())
            continue;
        const int key = aKey(t);
        if (key < 0 || key >= aKeys)
            continue;
        std::vector<int>& counts = cards[q.value(0).toString().trimmed()];
        if (counts.empty())
            counts.assign(std::size_t(aKeys), 0);
        ++counts[std::size_t(key)];
        if (oFirst && (!oFirst->isValid() || t.date() < *oFirst))
            *oFirst = t.date();
        if (oLast && (!oLast->isValid() || t.date() > *oLast))
            *oLast = t.date();
    }
    return cards;
}

// One row per card with member bills in the period: F_1 ... F_31 the bills checked out on
// that day of a month, F_TOTAL all of them, F_AVG the bills per calendar day of the period
// (an open end of the period counts from the first or to the last bill of the answer).
OleVariant GetClientDailyConsumeReport(ServerContext& ctx, const QString& aStartDate,
                                       const QString& aEndDate, const QString& aShopID,
                                       const QString& aClientId)
{
    static const std::vector<CatalogueField> fields = clientAnalysisFields(1, 31, true);
    QDate first, last;
    const auto cards = clientAnalysisCounts(
        ctx, TClientRule::GetClientDailyConsumeReport, aStartDate, aEndDate, aShopID, aClientId, 31,
        [](const QDateTime& t) { return t.date().day() - 1; }, &first, &last);
    QDate from = BillStore::dateBound(aStartDate, false).date();
    QDate to = BillStore::dateBound(aEndDate, true).date();
    if (!from.isValid() || from.year() <= 1900)
        from = first;
    if (!to.isValid() || to.year() >= 3000)
        to = last;
    const qint64 days = from.isValid() && to.isValid() ? qMax<qint64>(1, from.daysTo(to) + 1) : 1;
    QList<QVariantList> rows;
    for (const auto& [card, counts] : cards) {
        QVariantList row{card};
        int total = 0;
        for (int n : counts) {
            row << n;
            total += n;
        }
        // Two decimals, as the column shows them.
        row << total
            << QVariant::fromValue(Currency::fromString((Currency(total) / days).toString(2)));
        rows << row;
    }
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// One row per card with member bills in the period: F_0 ... F_23 the bills checked out in
// that hour of the day, F_TOTAL all of them ("时段消费分析").
OleVariant GetClientTimeConsumeReport(ServerContext& ctx, const QString& aStartDate,
                                      const QString& aEndDate, const QString& aShopID,
                                      const QString& aClientId)
{
    static const std::vector<CatalogueField> fields = clientAnalysisFields(0, 23, false);
    const auto cards = clientAnalysisCounts(ctx, TClientRule::GetClientTimeConsumeReport,
                                            aStartDate, aEndDate, aShopID, aClientId, 24,
                                            [](const QDateTime& t) { return t.time().hour(); });
    QList<QVariantList> rows;
    for (const auto& [card, counts] : cards) {
        QVariantList row{card};
        int total = 0;
        for (int n : counts) {
            row << n;
            total += n;
        }
        row << total;
        rows << row;
    }
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// Cards in normal state of the reader's shop group that have not been used for aDayCount
// days or more ("沉睡卡"), longest unused first: F_NoDay the whole days since the last visit
// (none: never used), and the card's last state change (F_TYPE, F_DATETIME, F_USERID).
OleVariant GetClientControlLogReport(ServerContext& ctx, int aDayCount)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ClientID", 20),           queryTyped(u"F_LastDATE", T::DateTime),
        queryTyped(u"F_NoDay", T::Integer),     queryText(u"F_TYPE", 50),
        queryTyped(u"F_DATETIME", T::DateTime), queryText(u"F_USERID", 20),
    };
    const QDate today = Clock::currentDate();
    const QDateTime since(today.addDays(-qMax(0, aDayCount)), QTime(0, 0));
    QVariantList binds{u"正常"_s,
                       storeValue(ctx.store.driver(), OleVariant(TDateTime::fromDateTime(since)),
                                  CatalogueFieldType::DateTime)};
    const QString where = clientCourseShops(ctx).condition(u"c.F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT c.F_ID, c.F_LASTDATE, s.F_CONTENT, s.F_DATETIME, s.F_USERID FROM T_CLIENT c "
        u"LEFT JOIN T_CLIENTSTATECHANGELOG s ON s.F_CLIENTID = c.F_ID WHERE c.F_STATE = ? AND "
        u"(c.F_LASTDATE IS NULL OR c.F_LASTDATE < ?) AND "_s +
            where + u" ORDER BY c.F_LASTDATE, c.F_ID, s.F_DATETIME DESC, s.F_AUTOID DESC"_s,
        binds);
    QList<QVariantList> rows;
    QString last;
    while (q.next()) {
        const QString card = q.value(0).toString();
        if (card == last)
            continue; // an older state change of the same card
        last = card;
        const QDateTime used = storedDateTime(q.value(1));
        const QDateTime changed = storedDateTime(q.value(3));
        rows << QVariantList{card,
                             used.isValid() ? QVariant(used) : QVariant(),
                             used.isValid() ? QVariant(int(used.date().daysTo(today))) : QVariant(),
                             q.value(2).toString(),
                             changed.isValid() ? QVariant(changed) : QVariant(),
                             q.value(4).toString()};
    }
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// The balance-log actions of a recharge and of a card change; every other change of a
// card's balance is a checkout's (a card payment, its correction, a debt paid by card).
bool monthSettlementRecharge(const QString& aAction)
{
    static const QSet<QString> actions{u"会员充值"_s, u"批量新增充值"_s, u"反充值"_s,
                                       u"退卡返现"_s, u"兑换充值"_s,     u"删除积分充值"_s};
    return actions.contains(aAction);
}

bool monthSettlementCardChange(const QString& aAction)
{
    static const QSet<QString> actions{u"转卡转入"_s, u"转卡转出"_s, u"换卡转出"_s, u"换卡转入"_s};
    return actions.contains(aAction);
}

// One row per card of the selected shops ("会员每月结算报表"), from the balance log: the
// balance at the start of the period (before the card's first change from the start on;
// without one, its balance now), the period's recharges, checkouts (what went out, a refund
// to the card taken off) and card changes (signed: in positive, out negative), and the
// balance at its end (before the first change after the end; without one, the balance now).
// Every change of the period falls in one of the three, so closing = opening + recharges -
// checkouts + card changes wherever the log is the card's chain of balances.
OleVariant GetClientMonthSettlement(ServerContext& ctx, const QString& aShopID,
                                    const QString& aStartDateTime, const QString& aEndDateTime)
{
    static const CatalogueField fields[] = {
        queryText(u"F_ID", 20),    queryText(u"F_SHOPID", 10), money(u"F_OPENINGBALANCE"),
        money(u"F_SUPPLEMENTSUM"), money(u"F_CHECKOUTSUM"),    money(u"F_CARDCHANGE"),
        money(u"F_BALANCE"),
    };
    struct Card
    {
        QString shop;
        Currency now, opening, recharges, checkouts, changes, closing;
        bool opened = false, closed = false;
    };
    const ShopChoice shops = readShops(TClientRule::GetClientMonthSettlement, aShopID);
    const StoreDriver& d = ctx.store.driver();
    std::map<QString, Card> cards;
    {
        QVariantList binds;
        const QString where = shops.condition(u"c.F_SHOPID"_s, binds);
        QSqlQuery q = ctx.store.exec(
            u"SELECT c.F_ID, c.F_SHOPID, c.F_CANCOSTMONEY FROM T_CLIENT c WHERE "_s + where, binds);
        while (q.next()) {
            Card& c = cards[q.value(0).toString()];
            c.shop = q.value(1).toString();
            c.now = d.readMoney(q.value(2)).value_or(Currency());
        }
    }
    QVariantList binds{at(ctx.store, aEndDateTime, true), at(ctx.store, aStartDateTime, false)};
    const QString where = shops.condition(u"c.F_SHOPID"_s, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT l.F_MEMBERID, CASE WHEN l.F_DATETIME <= ? THEN 1 ELSE 0 END, l.F_OLDMONEY, "
        u"l.F_CURMONEY, l.F_ACTION FROM T_MONEYLOG l JOIN T_CLIENT c ON c.F_ID = l.F_MEMBERID "
        u"WHERE l.F_DATETIME >= ? AND "_s +
            where + u" ORDER BY l.F_MEMBERID, l.F_DATETIME, l.F_ID"_s,
        binds);
    while (q.next()) {
        const auto found = cards.find(q.value(0).toString());
        if (found == cards.end())
            continue;
        Card& c = found->second;
        const Currency before = d.readMoney(q.value(2)).value_or(Currency());
        const Currency after = d.readMoney(q.value(3)).value_or(Currency());
        if (!c.opened) {
            c.opened = true;
            c.opening = before;
        }
        if (q.value(1).toInt() != 1) {
            if (!c.closed) {
                c.closed = true;
                c.closing = before;
            }
            continue;
        }
        const QString action = q.value(4).toString().trimmed();
        const Currency change = after - before;
        if (monthSettlementCardChange(action))
            c.changes += change;
        else if (monthSettlementRecharge(action))
            c.recharges += change;
        else
            c.checkouts -= change;
    }
    QList<QVariantList> rows;
    rows.reserve(qsizetype(cards.size()));
    for (const auto& [id, c] : cards)
        rows << QVariantList{id,
                             c.shop,
                             QVariant::fromValue(c.opened ? c.opening : c.now),
                             QVariant::fromValue(c.recharges),
                             QVariant::fromValue(c.checkouts),
                             QVariant::fromValue(c.changes),
                             QVariant::fromValue(c.closed ? c.closing : c.now)};
    return rowsPacket(d, fields, rows);
}

// One shop's member-card consumption (F_CONSUME), actual consumption (F_GATHERING) and
// recharges (F_MONEY) by kind: its members at home ("本店会员本店消费"), its members in the
// group's other shops ("本店会员在外消费"), the group's other members here ("外来会员本店消费").
OleVariant GetClientSettlementReprot(ServerContext& ctx, const QString& aStartDate,
                                     const QString& aEndDate, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_TYPE", 20),       queryText(u"F_SHOPID", 10),
        money(u"F_ConsuemGatheringed"), money(u"F_ConsumeFactGatheringed"),
        money(u"F_SupplementMoney"),
    };
    const ShopChoice shops = readShops(TClientRule::GetClientSettlementReprot, aShopID);
    const ShopChoice group = shopsOfActor();
    const StoreDriver& d = ctx.store.driver();
    struct Kind
    {
        QString type;
        // here: the transaction's shop is the row's; home: the member's is.
        bool here, home;
    };
    const Kind kinds[] = {{u"本店会员本店消费"_s, true, true},
                          {u"本店会员在外消费"_s, false, true},
                          {u"外来会员本店消费"_s, true, false}};
    QList<QVariantList> rows;
    for (const QString& shop : shops.ids) {
        // A shop that does not exist has no rows, as none named.
        QSqlQuery known = ctx.store.exec(u"SELECT F_ID FROM T_SHOP WHERE F_ID = ?"_s, {shop});
        if (!known.next())
            continue;
        for (const Kind& kind : kinds) {
            Currency sums[3];
            // Binds in the order the text names them.
            const auto condition = [&](const QString& aTxShop, QVariantList& ioBinds) {
                QString w;
                if (kind.here) {
                    w = aTxShop + u" = ?"_s;
                    ioBinds << shop;
                } else {
                    w = aTxShop + u" <> ?"_s;
                    ioBinds << shop;
                    w += u" AND "_s + group.condition(aTxShop, ioBinds);
                }
                if (kind.home) {
                    w += u" AND c.F_SHOPID = ?"_s;
                    ioBinds << shop;
                } else {
                    w += u" AND c.F_SHOPID <> ? AND "_s;
                    ioBinds << shop;
                    w += group.condition(u"c.F_SHOPID"_s, ioBinds);
                }
                return w;
            };
            {
                QVariantList binds{at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true),
                                   u"%储值卡%"_s};
                const QString w = condition(u"k.F_SHOPID"_s, binds);
                QSqlQuery q = ctx.store.exec(
                    u"SELECT k.F_CONSUME, k.F_GATHERING FROM T_CHECKOUT k JOIN T_CLIENT c ON "
                    u"c.F_ID = k.F_CLIENTID WHERE k.F_DATETIME >= ? AND k.F_DATETIME <= ? AND "
                    u"k.F_TYPE LIKE ? AND "_s +
                        w,
                    binds);
                while (q.next()) {
                    sums[0] += d.readMoney(q.value(0)).value_or(Currency());
                    sums[1] += d.readMoney(q.value(1)).value_or(Currency());
                }
            }
            {
                QVariantList binds{at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true)};
                const QString w = condition(u"s.F_SHOPID"_s, binds);
                QSqlQuery q = ctx.store.exec(
                    u"SELECT s.F_MONEY FROM T_SUPPLEMENT s JOIN T_CLIENT c ON c.F_ID = "
                    u"s.F_CLIENTID WHERE s.F_DATETIME >= ? AND s.F_DATETIME <= ? AND "_s +
                        w,
                    binds);
                while (q.next())
                    sums[2] += d.readMoney(q.value(0)).value_or(Currency());
            }
            rows << QVariantList{kind.type, shop, QVariant::fromValue(sums[0]),
                                 QVariant::fromValue(sums[1]), QVariant::fromValue(sums[2])};
        }
    }
    return rowsPacket(d, fields, rows);
}

OleVariant GetcClientStateChangeLog(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aShopID,
                                    const QString& aClientID)
{
    QVariantList binds{at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true)};
    QString where = u"F_DATETIME >= ? AND F_DATETIME <= ? AND "_s +
                    shops(TClientRule::GetcClientStateChangeLog, u"F_SHOPID"_s, aShopID, binds);
    if (!aClientID.trimmed().isEmpty()) {
        where += u" AND F_CLIENTID = ?"_s;
        binds << aClientID.trimmed();
    }
    return packet(tableRows(ctx, u"T_CLIENTSTATECHANGELOG"_s, where, binds, u"F_DATETIME"_s));
}

// The members' tickets not used yet (state 0), counted per member and ticket type.
OleVariant clientTickets(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    static const CatalogueField fields[] = {
        queryText(u"F_CLIENTID", 20),
        queryText(u"F_TYPEID", 10),
        queryText(u"F_TYPENAME", 20),
        queryTyped(u"F_SUMAMOUNT", T::Integer),
    };
    return queryPacket(ctx.store, fields,
                       u"SELECT t.F_CLIENTID, t.F_TYPE, y.F_NAME, COUNT(*) FROM T_TICKET t "
                       u"LEFT JOIN T_TICKETTYPE y ON y.F_ID = t.F_TYPE WHERE t.F_STATE = 0 AND "
                       u"t.F_CLIENTID IS NOT NULL AND t.F_CLIENTID <> '' AND "_s +
                           aWhere +
                           u" GROUP BY t.F_CLIENTID, t.F_TYPE, y.F_NAME "
                           u"ORDER BY t.F_CLIENTID, t.F_TYPE"_s,
                       aBinds);
}

OleVariant GetVClientTicketByAll(ServerContext& ctx)
{
    return clientTickets(ctx, u"1 = 1"_s, {});
}

OleVariant GetClientTicketAmountByClientID(ServerContext& ctx, const QString& aClientId)
{
    return clientTickets(ctx, u"t.F_CLIENTID = ?"_s, {aClientId.trimmed()});
}

} // namespace
} // namespace client_report_rule

void registerClientReportRule(RpcDispatcher& d)
{
    using namespace client_report_rule;
    ServerClass(d)
        .method(TClientRule::GetVVisitCount, &GetVVisitCount)
        .method(TClientRule::GetVSupplementCount, &GetVSupplementCount)
        .method(TClientRule::GetVByBetweenDate, &GetVByBetweenDate)
        .method(TClientRule::GetUnionCourse, &GetUnionCourse)
        .method(TClientRule::GetVCourseByCheckDate, &GetVCourseByCheckDate)
        .method(TClientRule::GetGroupByPart, &GetGroupByPart)
        .method(TClientRule::GetGroupByAge, &GetGroupByAge)
        .method(TClientRule::GetClientOneDay, &GetClientOneDay)
        .method(TClientRule::GetClientOutPercentage, &GetClientOutPercentage)
        .method(TClientRule::GetClientSupplePercentage, &GetClientSupplePercentage)
        .method(TClientRule::GetVClientConsumeIsShopID, &GetVClientConsumeIsShopID)
        .method(TClientRule::GetVClientConsumeNotShopID, &GetVClientConsumeNotShopID)
        .method(TClientRule::GetEverySingleDay, &GetEverySingleDay)
        .method(TClientRule::GetVTotalDataByShopID, &GetVTotalDataByShopID)
        .method(TClientRule::GetClientUseCountByCurDay, &GetClientUseCountByCurDay)
        .notSupported(TClientRule::GetClientStatisticsInfo)
        .method(TClientRule::GetClientDailyConsumeReport, &GetClientDailyConsumeReport)
        .method(TClientRule::GetClientTimeConsumeReport, &GetClientTimeConsumeReport)
        .method(TClientRule::GetClientControlLogReport, &GetClientControlLogReport)
        .method(TClientRule::GetClientMonthSettlement, &GetClientMonthSettlement)
        .method(TClientRule::GetClientSettlementReprot, &GetClientSettlementReprot)
        .method(TClientRule::GetcClientStateChangeLog, &GetcClientStateChangeLog)
        .method(TClientRule::GetVClientTicketByAll, &GetVClientTicketByAll)
        .notSupported(TClientRule::GetVClientTicketByShopID)
        .notSupported(TClientRule::GetVClientTicketByLike)
        .method(TClientRule::GetClientTicketAmountByClientID, &GetClientTicketAmountByClientID);
}
