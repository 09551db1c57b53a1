// TSupplementRule: member recharges, their payments, time-card items and sellers. A
// recharge is known by its row number F_AUTOID or its text id F_ID; its parts name it by
// either (payments F_SUPPLEMENTID, items F_SUPPLEMENTAUTOID or F_SUPPLEMENTID, sellers
// F_SUPPLEMENTID or F_SUPPLEMENTIID).

#include "BillStore.h"
#include "DayLockRule.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/SupplementRuleMethods.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace supplement_rule {
namespace {

using namespace MemberReads;
using T = CatalogueFieldType;

// The time of the shop's latest recharge; zero (long ago) when it has none, so
// that a shop without one never makes a station's clock look wrong.
TDateTime GetLastSupplementDateTime(ServerContext& ctx, const QString& aShopID)
{
    // An aggregate without GROUP BY answers with one row even when the shop has no recharge; that
    // row then holds NULL. The null test on the next line is therefore what recognises such a
    // shop, not the failed next().
    QSqlQuery q =
        ctx.store.exec(u"SELECT MAX(F_DATETIME) FROM T_SUPPLEMENT WHERE F_SHOPID = ?"_s, {aShopID});
    if (!q.next() || q.value(0).isNull())
        return TDateTime();
    return storeRead(ctx.store.driver(), q.value(0), CatalogueFieldType::DateTime).toDateTime();
}

// "the recharge is aID" for alias s: its text id, or its row number when aID is one.
QString recharge(const QString& aAlias, const QString& aID, QVariantList& ioBinds)
{
    // Two values are bound whatever aID looks like, because the condition below has two
    // placeholders. The text id goes first and the row number second, in the order the
    // placeholders stand.
    bool isNumber = false;
    const int number = aID.trimmed().toInt(&isNumber);
    // A text that is no int, or too large for one, is bound as the smallest int, so the row number
    // side is meant to match nothing while the placeholder count stays right. "R12" binds "R12"
    // and -2147483648; " 57 " binds "57" and 57, which finds text id "57" as well as row number
    // 57. The constant is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied.
    ioBinds << aID.trimmed() << (isNumber ? QVariant(number) : QVariant(-2147483647 - 1));
    // The parentheses belong to the result: callers append " AND ..." to it or place it after
    // other conditions, and a bare OR would then bind more loosely than the AND.
    return u"(%1.F_ID = ? OR %1.F_AUTOID = ?)"_s.arg(aAlias);
}

// A part's link to its recharge: the part's text column names the recharge's text id or
// its row number.
QString partOf(const QString& aPart, const QString& aTextColumn)
{
    // An IN list, not an OR: both databases look each value up in the column's index.
    return u"%1.%2 IN (s.F_ID, CAST(s.F_AUTOID AS VARCHAR(20)))"_s.arg(aPart, aTextColumn);
}

// The recharge row's columns: the layout's and the server's own.
QList<const CatalogueField*> supplementFields()
{
    // The list holds pointers to field descriptions owned elsewhere, not copies. A caller that
    // wants to alter a field must copy it first, as viewColumns() does.
    QList<const CatalogueField*> fields =
        LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsSupplement"_s).dataFields();
    for (const CatalogueField* extra : serverTableFields(u"T_SUPPLEMENT"_s))
        fields << extra;
    return fields;
}

OleVariant GetByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    QVariantList binds;
    // The select reads the table under its own name, without the alias s that the joined queries
    // use, so the full table name is passed as the alias here.
    const QString where = recharge(u"T_SUPPLEMENT"_s, aAutoID, binds);
    return packet(LayoutQuery::select(ctx.store.database(), u"T_SUPPLEMENT"_s, supplementFields(),
                                      where, binds));
}

// The recharge view: the recharge's columns with the member's name, mobile and home shop,
// the card type's and the seller's names. Column i of viewColumns() fills field i.
struct ViewColumn
{
    // A copy of the catalogue's field, so that viewColumns() can widen it without touching the
    // shared layout.
    CatalogueField field;
    // The SQL that yields the field's value. It is placed in the select list at the same position
    // as the field, and it may use the aliases of kViewFrom or of the join given to view().
    QString expression;
};

const QList<ViewColumn>& viewColumns()
{
    // Built on first use and then shared by later calls; C++ makes the initialisation of a local
    // static run once even when threads arrive together. Callers get a const reference and copy
    // the list before they add to it.
    static const QList<ViewColumn> columns = [] {
        QList<ViewColumn> list;
        for (const CatalogueField* f : supplementFields()) {
            ViewColumn c{*f, u"s."_s + f->name};
            // A split recharge's kinds are stored joined ("现金|银行卡"), longer than the
            // layout's 10 bytes: a list of such a month was read twice, the second time with
            // its fields widened.
            if (c.field.name.compare(u"F_TYPE"_s, Qt::CaseInsensitive) == 0)
                c.field.size = std::max(c.field.size, 100);
            list << c;
        }
        // These names are chosen to stand beside the recharge's own columns: F_NAME is the
        // member's name, and F_CLIENTSHOPID the member's home shop, since F_SHOPID already means
        // the shop that took the recharge. The aliases c, t and w come from kViewFrom and must
        // change together with it.
        list << ViewColumn{queryText(u"F_NAME", 20), u"c.F_NAME"_s}
             << ViewColumn{queryText(u"F_MOVETEL", 50), u"c.F_MOVETEL"_s}
             << ViewColumn{queryText(u"F_CLIENTSHOPID", 10), u"c.F_SHOPID"_s}
             << ViewColumn{queryText(u"F_CARDTYPENAME", 20), u"t.F_NAME"_s}
             << ViewColumn{queryText(u"F_WORKERNAME", 20), u"w.F_NAME"_s};
        return list;
    }();
    return columns;
}

// Left joins keep a recharge in the list when its member, card type or seller has no row; the
// joined names are then NULL. An inner join would drop such recharges from the lists while the
// counts, which read T_SUPPLEMENT alone, would still include them.
const QString kViewFrom =
    u" FROM T_SUPPLEMENT s LEFT JOIN T_CLIENT c ON c.F_ID = s.F_CLIENTID LEFT JOIN T_CARDTYPE t "
    u"ON t.F_ID = s.F_CARDTYPEID LEFT JOIN T_WORKER w ON w.F_ID = s.F_WORKERID"_s;

// Common reader behind the recharge lists. aWhere is SQL text written for alias s, with its values
// in aBinds in placeholder order. aJoin is inserted before the WHERE and has no bind list of its
// own, so a placeholder in it would shift the values of aWhere.
OleVariant view(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds,
                const QList<ViewColumn>& aExtra = {}, const QString& aJoin = {},
                const QString& aOrder = u"s.F_DATETIME, s.F_AUTOID"_s)
{
    QList<ViewColumn> columns = viewColumns();
    // The extra columns are added before any address is taken below: growing the list later could
    // move its elements and leave the collected field pointers dangling. For the same reason the
    // list has to outlive the queryPacket call.
    columns << aExtra;
    QList<const CatalogueField*> fields;
    QStringList select;
    // as_const keeps the loop from detaching the list, which may still share its data with the
    // static one. Fields and expressions are filled in the same pass, so position i means the same
    // column in both.
    for (const ViewColumn& c : std::as_const(columns)) {
        fields << &c.field;
        select << c.expression;
    }
    return queryPacket(ctx.store, fields,
                       u"SELECT "_s + select.join(u", "_s) + kViewFrom + aJoin + u" WHERE "_s +
                           aWhere + u" ORDER BY "_s + aOrder,
                       aBinds);
}

// Recharges of the period in the shops chosen.
QString period(Store& store, const QString& aStart, const QString& aEnd, const ShopChoice& aShops,
               QVariantList& ioBinds)
{
    // Both time bounds are bound before condition() adds the shops' values, matching the order of
    // the placeholders in the text. A caller that appends a further condition has to append its
    // value after this call too. The flag tells at() whether the text is the start or the end of
    // the period.
    ioBinds << at(store, aStart, false) << at(store, aEnd, true);
    return u"s.F_DATETIME >= ? AND s.F_DATETIME <= ? AND "_s +
           aShops.condition(u"s.F_SHOPID"_s, ioBinds);
}

// One row per payment, a recharge's rows next to each other.
OleVariant payments(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    // F_MONEYSUM is the amount of the whole recharge and repeats on each of its payment rows. A
    // recharge of 500 paid as 300 and 200 gives two rows, both with F_MONEYSUM 500, and with
    // F_PAYMENTMONEY 300 and 200. Adding up F_MONEYSUM over the rows would give 1000.
    static const QList<ViewColumn> extra = {
        {queryText(u"F_SUPPLEMENTID", 20), u"p.F_SUPPLEMENTID"_s},
        {queryText(u"F_PAYMENTTYPE", 20), u"p.F_TYPE"_s},
        {queryTyped(u"F_MONEYSUM", T::Decimal, 9, 2), u"s.F_MONEY"_s},
        {queryTyped(u"F_PAYMENTMONEY", T::Decimal, 18, 2), u"p.F_Money"_s},
    };
    // This is an inner join, so a recharge without payment rows does not appear. Ordering by the
    // row number after the time keeps two recharges of the same moment from mixing their payments.
    return view(ctx, aWhere, aBinds, extra,
                u" JOIN T_SUPPLEMENTPAYMENT p ON "_s + partOf(u"p"_s, u"F_SUPPLEMENTID"_s),
                u"s.F_DATETIME, s.F_AUTOID, p.F_ID"_s);
}

OleVariant GetVPaymentByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    QVariantList binds;
    // recharge() fills binds while the arguments are evaluated. That works in whatever order they
    // are evaluated because payments() takes the list by const reference and reads it in its body;
    // a parameter by value could be copied while still empty. The other calls that build the
    // condition in the argument list rely on the same thing.
    return payments(ctx, recharge(u"s"_s, aAutoID, binds), binds);
}

OleVariant GetVPaymentByDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID)
{
    QVariantList binds;
    return payments(ctx,
                    period(ctx.store, aStartDate, aEndDate,
                           readShops(TSupplementRule::GetVPaymentByDate, aShopID), binds),
                    binds);
}

// Time-card items of recharges, with the service's name and the recharge's time.
OleVariant items(ServerContext& ctx, const QString& aWhere, const QVariantList& aBinds)
{
    // Fields and selected expressions are matched by position, so a column added here needs its
    // expression at the same place in the SELECT below.
    static const CatalogueField fields[] = {
        queryTyped(u"F_AUTOID", T::Integer),
        queryText(u"F_ID", 20),
        queryTyped(u"F_SUPPLEMENTAUTOID", T::Integer),
        queryText(u"F_SUPPLEMENTID", 20),
        queryText(u"F_GOODSID", 30),
        queryText(u"F_GOODSNAME", 100),
        queryTyped(u"F_PRICE", T::Decimal, 9, 2),
        queryTyped(u"F_AMOUNT", T::Decimal, 9, 2),
        queryText(u"F_REMARK", 250),
        queryText(u"F_TRANSMITGROUP", 20),
        queryTyped(u"F_DATETIME", T::DateTime),
        queryText(u"F_CLIENTID", 20),
    };
    // Both ways of linking an item stand in one join condition, so an item that carries the row
    // number and the text id of the same recharge still gives one row. The service's present name
    // wins; the name stored on the item is used when the service has no row or no name. Items
    // whose recharge cannot be found are left out.
    return queryPacket(
        ctx.store, fields,
        u"SELECT b.F_AUTOID, b.F_ID, b.F_SUPPLEMENTAUTOID, b.F_SUPPLEMENTID, b.F_GOODSID, "
        u"COALESCE(g.F_NAME, b.F_GoodsName), b.F_PRICE, b.F_AMOUNT, b.F_REMARK, "
        u"b.F_TRANSMITGROUP, s.F_DATETIME, s.F_CLIENTID FROM T_SUPPLEMENTBYTIME b JOIN "
        u"T_SUPPLEMENT s ON (b.F_SUPPLEMENTAUTOID = s.F_AUTOID OR "_s +
            partOf(u"b"_s, u"F_SUPPLEMENTID"_s) +
            u") LEFT JOIN T_GOODS g ON g.F_ID = b.F_GOODSID WHERE "_s + aWhere +
            u" ORDER BY s.F_DATETIME, b.F_AUTOID"_s,
        aBinds);
}

OleVariant GetSupplementByTimeByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    QVariantList binds;
    return items(ctx, recharge(u"s"_s, aAutoID, binds), binds);
}

OleVariant GetVSupplementByTimeByDate(ServerContext& ctx, const QString& aStartDate,
                                      const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    return items(ctx,
                 period(ctx.store, aStartDate, aEndDate,
                        readShops(TSupplementRule::GetVSupplementByTimeByDate, aShopID), binds),
                 binds);
}

// aID is the member's id here, not the recharge's: it is compared with F_CLIENTID.
OleVariant GetVSupplementByTimeByID(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aID)
{
    QVariantList binds;
    // No shop is asked for by the caller, so the period is built over every shop and the member
    // alone narrows it. The member's id is bound last, after the values period() has added.
    const QString where = period(ctx.store, aStartDate, aEndDate, ShopChoice::every(), binds) +
                          u" AND s.F_CLIENTID = ?"_s;
    binds << aID.trimmed();
    return items(ctx, where, binds);
}

// Coupons issued with recharges: this server keeps tickets without the recharge that
// issued them, so there are none to list; the answer has the fields the lists show.
OleVariant noCouponIssues(ServerContext& ctx)
{
    static const CatalogueField fields[] = {
        queryText(u"F_SUPPLEMENTID", 20),    queryText(u"F_TYPEID", 10),
        queryText(u"F_TYPENAME", 20),        queryTyped(u"F_ENDDATE", T::DateTime),
        queryTyped(u"F_AMOUNT", T::Integer),
    };
    return rowsPacket(ctx.store.driver(), fields, {});
}

OleVariant GetVSupplementByTicketByDate(ServerContext& ctx, const QString& aStartDate,
                                        const QString& aEndDate, const QString&)
{
    // Neither returned bound is used, since no query follows: the result is the same empty table
    // for whatever period and shop.
    BillStore::dateBound(aStartDate, false);
    BillStore::dateBound(aEndDate, true);
    return noCouponIssues(ctx);
}

OleVariant GetVSupplementByTicketByDateForPresentCard(ServerContext& ctx, const QString& aStartDate,
                                                      const QString& aEndDate, const QString&)
{
    BillStore::dateBound(aStartDate, false);
    BillStore::dateBound(aEndDate, true);
    return noCouponIssues(ctx);
}

OleVariant GetVByDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                      const QString& aShopID)
{
    QVariantList binds;
    return view(ctx,
                period(ctx.store, aStartDate, aEndDate,
                       readShops(TSupplementRule::GetVByDate, aShopID), binds),
                binds);
}

// As in GetVSupplementByTimeByID, aID names the member, and the recharges are read over every
// shop.
OleVariant GetVByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                        const QString& aID)
{
    QVariantList binds;
    const QString where = period(ctx.store, aStartDate, aEndDate, ShopChoice::every(), binds) +
                          u" AND s.F_CLIENTID = ?"_s;
    binds << aID.trimmed();
    return view(ctx, where, binds);
}

// Recharge totals by the recharging shop and the member's home shop, one row per pair, both
// shops of the reader's shop group: a settlement never shows another group's members.
OleVariant GetGroupByShopIDByDate(ServerContext& ctx, const QString& aStartDate,
                                  const QString& aEndDate)
{
    static const CatalogueField fields[] = {
        queryText(u"F_SHOPID", 10),
        queryText(u"F_ClientSHOPID", 10),
        queryTyped(u"F_MONEY", T::Decimal, 15, 2),
    };
    QVariantList binds;
    // The same choice is applied twice, to the recharging shop and to the member's home shop. Its
    // values are therefore bound twice: start, end, the shops for s.F_SHOPID, then the shops for
    // c.F_SHOPID.
    const ShopChoice group = shopsOfActor();
    QString where = period(ctx.store, aStartDate, aEndDate, group, binds);
    where += u" AND "_s + group.condition(u"c.F_SHOPID"_s, binds);
    // arg() acts on the literal alone, before the condition is joined on, so text in the condition
    // is not searched for place markers. The aggregate queries below are put together in the same
    // way.
    return queryPacket(
        ctx.store, fields,
        u"SELECT s.F_SHOPID, c.F_SHOPID, %1 FROM T_SUPPLEMENT s LEFT JOIN T_CLIENT "
        u"c ON c.F_ID = s.F_CLIENTID WHERE "_s.arg(ctx.store.driver().moneySum(u"s.F_MONEY"_s)) +
            where + u" GROUP BY s.F_SHOPID, c.F_SHOPID ORDER BY s.F_SHOPID, c.F_SHOPID"_s,
        binds);
}

// The seller shares of one recharge.
OleVariant sellers(ServerContext& ctx, const QString& aAutoID)
{
    // The two links have other types than in the payments: here F_SUPPLEMENTID is the recharge's
    // integer row number and F_SUPPLEMENTIID its text id, whereas a payment's F_SUPPLEMENTID is
    // text that may hold either.
    static const CatalogueField fields[] = {
        queryTyped(u"F_AUTOID", T::Integer),
        queryText(u"F_ID", 20),
        queryTyped(u"F_SUPPLEMENTID", T::Integer),
        queryText(u"F_SUPPLEMENTIID", 20),
        queryText(u"F_WORKERID", 10),
        queryText(u"F_WORKERNAME", 20),
        queryTyped(u"F_MONEYFACTOR", T::Decimal, 19, 4),
        queryTyped(u"F_DEDUCTFACTOR", T::Decimal, 9, 2),
        queryTyped(u"F_DEDUCT", T::Decimal, 9, 2),
    };
    QVariantList binds;
    const QString where = recharge(u"s"_s, aAutoID, binds);
    // A seller row matches by either link, and the OR inside the single join keeps it to one row
    // per recharge matched. The seller's name comes through a left join, so a share stays listed
    // when the worker has no row.
    return queryPacket(
        ctx.store, fields,
        u"SELECT v.F_AUTOID, v.F_ID, v.F_SUPPLEMENTID, v.F_SUPPLEMENTIID, v.F_WORKERID, w.F_NAME, "
        u"v.F_MONEYFACTOR, v.F_DEDUCTFACTOR, v.F_DEDUCT FROM T_SUPPLEMENTWORKER v JOIN "
        u"T_SUPPLEMENT s ON (v.F_SUPPLEMENTID = s.F_AUTOID OR v.F_SUPPLEMENTIID = s.F_ID) LEFT "
        u"JOIN T_WORKER w ON w.F_ID = v.F_WORKERID WHERE "_s +
            where + u" ORDER BY v.F_AUTOID"_s,
        binds);
}

OleVariant GetSupplementWorkerByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    return sellers(ctx, aAutoID);
}

OleVariant GetSupplementWorkerDataBySupplenmentAutoID(ServerContext& ctx,
                                                      const QString& aSupplenmentAutoID)
{
    // Same answer as GetSupplementWorkerByAutoID; both names lead to sellers().
    return sellers(ctx, aSupplenmentAutoID);
}

OleVariant GetSupplementPaymentDataBySupplenmentAutoID(ServerContext& ctx,
                                                       const QString& aSupplenmentAutoID)
{
    // The condition is used in two subqueries below, so its values are passed twice: for "57" the
    // list is "57", 57, "57", 57. Changing the number of subqueries means changing the binds with
    // it.
    QVariantList binds;
    const QString where = recharge(u"s"_s, aSupplenmentAutoID, binds);
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsSupplementPayment"_s);
    // The payment table is read without joining the recharge, so partOf(), which needs alias s in
    // the same query, cannot be used. The two subqueries express the same rule instead: the
    // payment names the recharge by its text id or by its row number as text.
    return packet(LayoutQuery::select(
        ctx.store.database(), u"T_SUPPLEMENTPAYMENT"_s, layout.dataFields(),
        u"F_SUPPLEMENTID IN (SELECT s.F_ID FROM T_SUPPLEMENT s WHERE "_s + where +
            u") OR F_SUPPLEMENTID IN (SELECT CAST(s.F_AUTOID AS VARCHAR(20)) FROM T_SUPPLEMENT s "
            u"WHERE "_s +
            where + u")"_s,
        binds + binds, u"F_ID"_s));
}

// Recharges by seller: their number, amount and commission; aUserID one seller or all.
OleVariant GetSupplementAnalyse(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aShopID,
                                const QString& aUserID)
{
    // Rows are counted per seller share, and F_MONEY adds the full amount of the recharge for each
    // share. A recharge of 1000 shared by two sellers shows 1 and 1000 for both of them, so the
    // column can add up to more than the period's recharges. F_DEDUCT is the share's own
    // commission.
    static const CatalogueField fields[] = {
        queryText(u"F_WORKERID", 10),
        queryText(u"F_WORKERNAME", 20),
        queryTyped(u"F_COUNT", T::Integer),
        queryTyped(u"F_MONEY", T::Decimal, 15, 2),
        queryTyped(u"F_DEDUCT", T::Decimal, 15, 2),
    };
    const StoreDriver& d = ctx.store.driver();
    QVariantList binds;
    QString where = period(ctx.store, aStartDate, aEndDate,
                           readShops(TSupplementRule::GetSupplementAnalyse, aShopID), binds);
    // An empty seller leaves the condition out altogether, which gives all sellers. The text and
    // its value have to be added together, or placeholders and binds no longer match.
    if (!aUserID.trimmed().isEmpty()) {
        where += u" AND v.F_WORKERID = ?"_s;
        binds << aUserID.trimmed();
    }
    return queryPacket(
        ctx.store, fields,
        u"SELECT v.F_WORKERID, w.F_NAME, COUNT(*), %1, %2 FROM T_SUPPLEMENTWORKER v JOIN "
        u"T_SUPPLEMENT s ON (v.F_SUPPLEMENTID = s.F_AUTOID OR v.F_SUPPLEMENTIID = s.F_ID) LEFT "
        u"JOIN T_WORKER w ON w.F_ID = v.F_WORKERID WHERE "_s.arg(d.moneySum(u"s.F_MONEY"_s),
                                                                 d.moneySum(u"v.F_DEDUCT"_s)) +
            where + u" GROUP BY v.F_WORKERID, w.F_NAME ORDER BY v.F_WORKERID"_s,
        binds);
}

// Card changes by the operator and kind of change; aUserName one operator or all.
OleVariant GetCardChangeAnalyse(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aShopID,
                                const QString& aUserName)
{
    static const CatalogueField fields[] = {
        queryText(u"F_USERID", 20),
        queryText(u"F_TYPE", 20),
        queryTyped(u"F_COUNT", T::Integer),
        queryTyped(u"F_MONEY", T::Decimal, 15, 2),
        queryTyped(u"F_EXPENSE", T::Decimal, 15, 2),
    };
    const StoreDriver& d = ctx.store.driver();
    // period() cannot serve here because it writes its conditions for the recharge alias s. The
    // log is filtered by its own F_DATETIME and F_CURSHOPID, and shops() adds its values after the
    // two bounds.
    QVariantList binds{at(ctx.store, aStartDate, false), at(ctx.store, aEndDate, true)};
    QString where = u"F_DATETIME >= ? AND F_DATETIME <= ? AND "_s +
                    shops(TSupplementRule::GetCardChangeAnalyse, u"F_CURSHOPID"_s, aShopID, binds);
    if (!aUserName.trimmed().isEmpty()) {
        where += u" AND F_USERID = ?"_s;
        binds << aUserName.trimmed();
    }
    return queryPacket(
        ctx.store, fields,
        u"SELECT F_USERID, F_TYPE, COUNT(*), %1, %2 FROM T_CARDCHANGELOG WHERE "_s.arg(
            d.moneySum(u"F_MONEY"_s), d.moneySum(u"F_EXPENSE"_s)) +
            where + u" GROUP BY F_USERID, F_TYPE ORDER BY F_USERID, F_TYPE"_s,
        binds);
}

// Reversals and the recharges they took back, of the period: the rows a recharge's later
// change made.
OleVariant GetVByModifyByDate(ServerContext& ctx, const QString& aStartDate,
                              const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    // A link counts as set when the row number is not NULL or the text id is neither NULL nor
    // empty. The period applies to each row's own time: when a February recharge is reversed in
    // March, the March list shows the reversal and the February list the recharge.
    const QString where = period(ctx.store, aStartDate, aEndDate,
                                 readShops(TSupplementRule::GetVByModifyByDate, aShopID), binds) +
                          u" AND (s.F_UNSUPPLEMENTID IS NOT NULL OR (s.F_UNSUPPLEMENTIID IS NOT "
                          u"NULL AND s.F_UNSUPPLEMENTIID <> ''))"_s;
    return view(ctx, where, binds);
}

// Irregular recharges: those whose payments do not add up to the amount paid in.
QString irregular(ServerContext& ctx)
{
    // The subquery refers to the recharge of the outer query through alias s, so this text fits
    // only after the WHERE of a query that reads T_SUPPLEMENT s. A recharge of 500 with payments
    // of 300 and 200 is regular; with 300 and 100 it is irregular.
    return u" AND s.F_MONEY <> (SELECT %1 FROM T_SUPPLEMENTPAYMENT p WHERE "_s.arg(
               ctx.store.driver().moneySum(u"p.F_Money"_s)) +
           partOf(u"p"_s, u"F_SUPPLEMENTID"_s) + u")"_s;
}

OleVariant GetVSupplenmentByTimeAndAutoID(ServerContext& ctx, const QString& aStartDate,
                                          const QString& aEndDate, const QString& aShopID,
                                          int& oExceptSupplenmentCount)
{
    QVariantList binds;
    const QString where =
        period(ctx.store, aStartDate, aEndDate,
               readShops(TSupplementRule::GetVSupplenmentByTimeAndAutoID, aShopID), binds) +
        irregular(ctx);
    const OleVariant rows = view(ctx, where, binds);
    // The condition names only s and, inside its subquery, p, so the same text and values work
    // here without the joins of the view.
    oExceptSupplenmentCount =
        firstText(ctx.store, u"SELECT COUNT(*) FROM T_SUPPLEMENT s WHERE "_s + where, binds)
            .toInt();
    return rows;
}

int GetExceptSupplenmentCount(ServerContext& ctx, const QString& aStartDate,
                              const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    // This has to stay the same condition as in GetVSupplenmentByTimeAndAutoID, or the number
    // stops agreeing with the list and the count returned there.
    const QString where =
        period(ctx.store, aStartDate, aEndDate,
               readShops(TSupplementRule::GetExceptSupplenmentCount, aShopID), binds) +
        irregular(ctx);
    return firstText(ctx.store, u"SELECT COUNT(*) FROM T_SUPPLEMENT s WHERE "_s + where, binds)
        .toInt();
}

// A recharge paid in one way gets another payment type, on the recharge and its one payment:
// its amounts stay, a recharge paid in several ways or by the card or on account keeps its
// types, a recharge taken back and a reversal keep theirs, the new type is one the shop takes
// for recharges (never "挂账": no debt row comes with the change), and a recharge of a locked
// day is not changed until the day is opened again. The operation's id is kept with the
// change: a retry of a stored change answers true.
bool UpDateSupplementType(ServerContext& ctx, const QString& aSupplementAutoID,
                          const QString& aSupplementType, const QString& aOperationID)
{
    // Together with the operation's id this is the key under which the change is remembered. The
    // same text must go to isDone, attempt and claim; with a different one a retry would not find
    // the stored change.
    const QString kind = u"TSupplementRule.UpDateSupplementType"_s;
    const QString operation = aOperationID.trimmed();
    // Without an id a retry could not be told from a new change, so the request is refused before
    // anything is read.
    if (operation.isEmpty())
        return false;
    // This comes before the checks: after a stored change the recharge already has the new type,
    // and a retry would otherwise be turned down below as a change to the same type.
    if (MoneySave::isDone(ctx.store, kind, operation))
        return true;
    const bool changed = RuleTransaction::attempt(ctx.store, kind, [&] {
        const QString type = aSupplementType.trimmed();
        // A joined type such as "现金|银行卡" is refused as well, because the method writes one type to
        // the recharge and its one payment. The checks here and below throw, so neither the
        // updates nor the claim are reached after a failed one.
        if (type.isEmpty() || type.contains(u'|') ||
            !MemberReads::isRechargePayType(ctx.store, type))
            throw EDatabaseError(u"付款方式错误"_s);
        QVariantList binds;
        const QString where = recharge(u"s"_s, aSupplementAutoID, binds);
        QSqlQuery q = ctx.store.exec(
            u"SELECT s.F_AUTOID, s.F_ID, s.F_TYPE, s.F_UNSUPPLEMENTID, s.F_UNSUPPLEMENTIID FROM "
            u"T_SUPPLEMENT s WHERE "_s +
                where,
            binds);
        if (!q.next())
            throw EDatabaseError(u"充值记录不存在"_s);
        // The values are copied out before finish(), which releases the result set. From here on
        // the row number identifies the recharge, whichever of its two ids the caller sent.
        const int number = q.value(0).toInt();
        const QString id = q.value(1).toString();
        const QString was = q.value(2).toString().trimmed();
        // A NULL text id reads as an empty string, so NULL and blank both mean that there is no
        // link on that side.
        const bool reversed = !q.value(3).isNull() || !q.value(4).toString().trimmed().isEmpty();
        q.finish();
        if (reversed)
            throw EDatabaseError(u"已反充值的充值记录和反充值记录不能修改付款方式"_s);
        if (was.contains(u'|'))
            throw EDatabaseError(u"不允许修改多种付款方式的充值类型！"_s);
        if (was.contains(u"储值卡"_s) || was == u"挂账"_s)
            throw EDatabaseError(u"此类型不能修改！"_s);
        if (was == type)
            throw EDatabaseError(u"类型相同！无需修改"_s);
        // The text id is preferred; a recharge without one is named by its row number written as
        // text.
        DayLocks::requireSupplementOpen(ctx.store, id.isEmpty() ? QString::number(number) : id);
        // F_TYPE alone does not settle that there is one payment, so the rows are counted too,
        // under both forms in which a payment can name its recharge. One row or none passes; with
        // none, just the recharge's own type changes below.
        QSqlQuery paid =
            ctx.store.exec(u"SELECT COUNT(*) FROM T_SUPPLEMENTPAYMENT WHERE F_SUPPLEMENTID = ? OR "
                           u"F_SUPPLEMENTID = ?"_s,
                           {id, QString::number(number)});
        if (paid.next() && paid.value(0).toInt() > 1)
            throw EDatabaseError(u"不允许修改多种付款方式的充值类型！"_s);
        paid.finish();
        ctx.store.exec(u"UPDATE T_SUPPLEMENT SET F_TYPE = ? WHERE F_AUTOID = ?"_s, {type, number});
        // This uses the same two links as the count above, so the payment that is changed is the
        // one that was counted. If one of the conditions changes, the other has to follow.
        ctx.store.exec(u"UPDATE T_SUPPLEMENTPAYMENT SET F_TYPE = ? WHERE F_SUPPLEMENTID = ? OR "
                       u"F_SUPPLEMENTID = ?"_s,
                       {type, id, QString::number(number)});
        // The claim is made last and in the same attempt as the two updates, so the operation is
        // not recorded as done when an earlier step has thrown.
        MoneySave::claim(ctx.store, kind, operation);
    });
    // Two attempts of one change at once: the one that waited finds the other's stored.
    return changed || MoneySave::isDone(ctx.store, kind, operation);
}

OleVariant GetUsePromotionDataByDate(ServerContext& ctx, const QString& aShopID,
                                     const QString& aStartDate, const QString& aEndDate,
                                     const QString& aCardTypeID)
{
    QVariantList binds;
    QString where = period(ctx.store, aStartDate, aEndDate,
                           readShops(TSupplementRule::GetUsePromotionDataByDate, aShopID), binds);
    // An empty card type means all card types. The condition added after this one has no
    // placeholder, so it leaves the binds as they are.
    if (!aCardTypeID.trimmed().isEmpty()) {
        where += u" AND s.F_CARDTYPEID = ?"_s;
        binds << aCardTypeID.trimmed();
    }
    // A recharge taken back earns no coupon, nor does the reversal that took it back: both
    // carry the other's id.
    where += u" AND s.F_UNSUPPLEMENTID IS NULL AND (s.F_UNSUPPLEMENTIID IS NULL OR "
             u"s.F_UNSUPPLEMENTIID = '')"_s;
    return view(ctx, where, binds);
}

OleVariant GetVSupplementByDate(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aShopID)
{
    QVariantList binds;
    // The same view and period as GetVByDate; the two differ in the method passed to readShops().
    return view(ctx,
                period(ctx.store, aStartDate, aEndDate,
                       readShops(TSupplementRule::GetVSupplementByDate, aShopID), binds),
                binds);
}

int GetUnSupplementCount(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                         const QString& aShopID)
{
    QVariantList binds;
    const QString where = period(ctx.store, aStartDate, aEndDate,
                                 readShops(TSupplementRule::GetUnSupplementCount, aShopID), binds);
    // Both sides of a reversal carry a link, so a recharge taken back within the period counts as
    // 2: the recharge and its reversal. The condition is the one GetVByModifyByDate lists by.
    return firstText(ctx.store,
                     u"SELECT COUNT(*) FROM T_SUPPLEMENT s WHERE "_s + where +
                         u" AND (s.F_UNSUPPLEMENTID IS NOT NULL OR (s.F_UNSUPPLEMENTIID IS NOT "
                         u"NULL AND s.F_UNSUPPLEMENTIID <> ''))"_s,
                     binds)
        .toInt();
}

OleVariant GetVSupplementByDateAndUserId(ServerContext& ctx, const QString& aStartDate,
                                         const QString& aEndDate, const QString& aShopID,
                                         const QString& aUserID)
{
    QVariantList binds;
    // The seller is the one on the recharge itself, not the shares in T_SUPPLEMENTWORKER. An empty
    // aUserID does not mean all sellers here: it is compared as an empty text.
    const QString where =
        period(ctx.store, aStartDate, aEndDate,
               readShops(TSupplementRule::GetVSupplementByDateAndUserId, aShopID), binds) +
        u" AND s.F_WORKERID = ?"_s;
    binds << aUserID.trimmed();
    return view(ctx, where, binds);
}

// Recharge totals by card type; aUserID one seller or all.
OleVariant GetSupplementCardType(ServerContext& ctx, const QString& aStartDate,
                                 const QString& aEndDate, const QString& aShopID,
                                 const QString& aUserID)
{
    // F_SupplementAmount is the number of recharges, filled by COUNT(*), while the two fields
    // before it are sums of money.
    static const CatalogueField fields[] = {
        queryText(u"F_CARDTYPEID", 10),
        queryText(u"F_CARDTYPENAME", 20),
        queryTyped(u"F_SupplementMONEY", T::Decimal, 15, 2),
        queryTyped(u"F_SupplementCANCOSTMONEY", T::Decimal, 15, 2),
        queryTyped(u"F_SupplementAmount", T::Integer),
    };
    const StoreDriver& d = ctx.store.driver();
    QVariantList binds;
    QString where = period(ctx.store, aStartDate, aEndDate,
                           readShops(TSupplementRule::GetSupplementCardType, aShopID), binds);
    // Sellers are matched by the recharge's own F_WORKERID, so each recharge is counted once.
    // GetSupplementAnalyse goes by seller shares instead, and the two can differ for the same
    // seller.
    if (!aUserID.trimmed().isEmpty()) {
        where += u" AND s.F_WORKERID = ?"_s;
        binds << aUserID.trimmed();
    }
    // The name is part of the grouping because SQL requires a selected column to be grouped or
    // aggregated. Recharges whose card type has no row stay in the totals, with a NULL name.
    return queryPacket(ctx.store, fields,
                       u"SELECT s.F_CARDTYPEID, t.F_NAME, %1, %2, COUNT(*) FROM T_SUPPLEMENT s "
                       u"LEFT JOIN T_CARDTYPE t ON t.F_ID = s.F_CARDTYPEID WHERE "_s.arg(
                           d.moneySum(u"s.F_MONEY"_s), d.moneySum(u"s.F_CANCOSTMONEY"_s)) +
                           where + u" GROUP BY s.F_CARDTYPEID, t.F_NAME ORDER BY s.F_CARDTYPEID"_s,
                       binds);
}

} // namespace
} // namespace supplement_rule

void registerSupplementRule(RpcDispatcher& d)
{
    using namespace supplement_rule;
    // Each entry ties a method of the TSupplementRule interface to its function above, and a new
    // function cannot be called remotely until it is entered here. Interface methods without a
    // function in this rule are named through notSupported; Save is one of them, so through this
    // table UpDateSupplementType is the one call that changes recharges.
    ServerClass(d)
        .method(TSupplementRule::GetByAutoID, &GetByAutoID)
        .method(TSupplementRule::GetVPaymentByAutoID, &GetVPaymentByAutoID)
        .method(TSupplementRule::GetSupplementByTimeByAutoID, &GetSupplementByTimeByAutoID)
        .method(TSupplementRule::GetVSupplementByTimeByDate, &GetVSupplementByTimeByDate)
        .method(TSupplementRule::GetVSupplementByTicketByDate, &GetVSupplementByTicketByDate)
        .method(TSupplementRule::GetVSupplementByTicketByDateForPresentCard,
                &GetVSupplementByTicketByDateForPresentCard)
        .method(TSupplementRule::GetVByDate, &GetVByDate)
        .method(TSupplementRule::GetVPaymentByDate, &GetVPaymentByDate)
        .method(TSupplementRule::GetVByDateID, &GetVByDateID)
        .notSupported(TSupplementRule::Save)
        .method(TSupplementRule::GetGroupByShopIDByDate, &GetGroupByShopIDByDate)
        .method(TSupplementRule::GetSupplementWorkerByAutoID, &GetSupplementWorkerByAutoID)
        .notSupported(TSupplementRule::GetSupplementInfo)
        .notSupported(TSupplementRule::GetSupplementTotalInfo)
        .notSupported(TSupplementRule::GetSupplementPaymentInfo)
        .notSupported(TSupplementRule::GetSupplementPaymentTotalInfo)
        .notSupported(TSupplementRule::GetSupplementOtherInfo)
        .notSupported(TSupplementRule::GetSupplementOtherTotalInfo)
        .method(TSupplementRule::GetSupplementAnalyse, &GetSupplementAnalyse)
        .method(TSupplementRule::GetCardChangeAnalyse, &GetCardChangeAnalyse)
        .method(TSupplementRule::GetVSupplementByTimeByID, &GetVSupplementByTimeByID)
        .method(TSupplementRule::GetVByModifyByDate, &GetVByModifyByDate)
        .method(TSupplementRule::GetLastSupplementDateTime, &GetLastSupplementDateTime)
        .method(TSupplementRule::GetVSupplenmentByTimeAndAutoID, &GetVSupplenmentByTimeAndAutoID)
        .method(TSupplementRule::GetExceptSupplenmentCount, &GetExceptSupplenmentCount)
        .method(TSupplementRule::GetSupplementWorkerDataBySupplenmentAutoID,
                &GetSupplementWorkerDataBySupplenmentAutoID)
        .notSupported(TSupplementRule::GetSupplementWorkerDuctSum)
        .method(TSupplementRule::GetSupplementPaymentDataBySupplenmentAutoID,
                &GetSupplementPaymentDataBySupplenmentAutoID)
        .method(TSupplementRule::UpDateSupplementType, &UpDateSupplementType)
        .method(TSupplementRule::GetUsePromotionDataByDate, &GetUsePromotionDataByDate)
        .method(TSupplementRule::GetVSupplementByDate, &GetVSupplementByDate)
        .method(TSupplementRule::GetUnSupplementCount, &GetUnSupplementCount)
        .notSupported(TSupplementRule::GetSupplementByTimeCount)
        .method(TSupplementRule::GetVSupplementByDateAndUserId, &GetVSupplementByDateAndUserId)
        .method(TSupplementRule::GetSupplementCardType, &GetSupplementCardType);
}
