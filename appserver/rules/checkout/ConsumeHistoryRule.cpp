/*
 * Reads consumption lines and technician lines back by checkout, by receives, by consumption card
 * or by technician and period; nothing is written. Most calls only choose a condition with its
 * bound values and pass it to a shared reader: linesWithBill for lines with their bill's data, or
 * BillStore for plain lines and technician lines. The card calls go through cardLines, which
 * builds one condition for both kinds of row. Two calls have a statement of their own, whose
 * columns must follow the order of their field list.
 */
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Consumption read after the fact: the lines of a checkout (receipts,
// reprints, the guest's rating), the lines paid with a consumption card and
// one technician's work in a period. Ids come as the callers send them and
// are bound.
namespace consume_history_rule {
namespace {

using T = CatalogueFieldType;

// The receives of a checkout, as a sub-select with one bound value.
const QString kChCheckoutReceives = u"SELECT F_ID FROM T_RECEIVE WHERE F_CHECKOUTID = ? AND "
                                    u"F_CHECKOUTID <> ''"_s;

// Consumption lines in the station's layout (cdsConsume) followed by the
// bill's room, hand tag and checkout, which the reprints and the card windows
// show beside them; where is over T_CONSUME with ? for each value.
OleVariant linesWithBill(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    // The order is that of the three values stored per line below, since they are appended by
    // position.
    static const CatalogueField bill[] = {
        queryText("F_ROOMID", 10),
        queryText("F_HANDBRANDID", 10),
        queryText("F_CHECKOUTID", 20),
    };
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsConsume"_s);
    LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), layout, where, binds, u"F_ID"_s);
    QHash<QString, QVariantList> ofLine;
    // The caller's condition uses bare column names, and F_ID exists in both joined tables.
    // Keeping the condition in a sub-select over T_CONSUME alone avoids the clash. It holds the
    // same marks as the first query, so the same values are bound again.
    QSqlQuery q = ctx.store.exec(u"SELECT c.F_ID, r.F_ROOMID, r.F_HANDBRANDID, r.F_CHECKOUTID "
                                 u"FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                                 u"WHERE c.F_ID IN (SELECT F_ID FROM T_CONSUME WHERE "_s +
                                     where + u')',
                                 binds);
    while (q.next())
        ofLine.insert(q.value(0).toString(), {q.value(1), q.value(2), q.value(3)});
    // Finds where the layout put the line id, which is the key into ofLine. The bill's fields are
    // added at the end, so this index stays right.
    const int id = int(rows.fields.indexOf(layout.field(u"F_ID"_s)));
    for (const CatalogueField& f : bill)
        rows.fields << &f;
    // Appends three separate values to the row. A line whose receive was not found gets three
    // nulls, so that every row stays as long as the field list.
    for (QVariantList& row : rows.rows)
        row << ofLine.value(row.value(id).toString(), QVariantList(3));
    return OleVariant(packetOf(rows));
}

OleVariant GetConsumeByCheckOutID(ServerContext& ctx, const QString& aID)
{
    return linesWithBill(ctx, u"F_RECEIVEID IN ("_s + kChCheckoutReceives + u')', {aID});
}

OleVariant GetLocalConsumeByCheckOutId(ServerContext& ctx, const QString& pvId)
{
    // The same lines as GetConsumeByCheckOutID, but read through BillStore::lines and without the
    // room, hand tag and checkout columns added.
    return BillStore::lines(ctx, u"F_RECEIVEID IN ("_s + kChCheckoutReceives + u')', {pvId});
}

OleVariant GetLocalConsumeByReceiveIds(ServerContext& ctx, const QString& pvReceiveIds)
{
    return BillStore::linesOfReceives(ctx, pvReceiveIds);
}

OleVariant GetConsumeWorkerByCheckOutID(ServerContext& ctx, const QString& aID)
{
    // The id is bound twice, so the condition built around the sub-select must contain its mark
    // twice; a change there has to be matched here.
    return BillStore::technicianLines(
        ctx, BillStore::receiveTechniciansWhere(kChCheckoutReceives), {aID, aID});
}

// The checkout's technician lines with their item and headship, and the
// guest's rating (F_EFFECT) left empty for the customer display to fill.
OleVariant GetVConsumeWorkerByCheckOutID(ServerContext& ctx, const QString& aID)
{
    // F_ID and F_CONSUMEID both carry the consumption line's id; the technician row's own id is
    // F_CONSUMEWORKERID. A line with two technicians therefore gives two rows with the same F_ID,
    // which cannot serve as a unique key.
    static const CatalogueField fields[] = {
        queryText("F_ID", 20),
        queryText("F_CONSUMEID", 20),
        queryText("F_CONSUMEWORKERID", 20),
        queryText("F_CONSUMEWORKERHEADSHIPID", 10),
        queryText("F_HEADSHIPNAME", 20),
        queryText("F_RECEIVEID", 20),
        queryText("F_GOODSID", 30),
        queryText("F_GOODNAME", 100),
        queryText("F_WORKERID", 10),
        queryText("F_SHOWWORKERID", 20),
        queryText("F_WORKERNAME", 20),
        queryTyped("F_ISNAMED", T::Integer),
        queryTyped("F_ISADDCLOCK", T::Integer),
        queryTyped("F_ORDERINDEX", T::Integer),
        queryText("F_EFFECT", 20),
    };
    // Item, headship and technician are LEFT JOINs, so a row stays when one of them no longer
    // exists. F_SHOWWORKERID then falls back to the stored id, while the names are null. Rows are
    // grouped by line and sorted within it by the headship's order.
    return queryPacket(
        ctx.store, fields,
        u"SELECT c.F_ID, w.F_CONSUMEID, w.F_ID, w.F_HEADSHIPID, h.F_NAME, c.F_RECEIVEID, "
        u"c.F_GOODSID, g.F_NAME, w.F_WORKERID, COALESCE(k.F_ID, w.F_WORKERID), k.F_NAME, "
        u"w.F_ISNAMED, w.F_ISADDCLOCK, h.F_ORDERINDEX, NULL FROM T_CONSUMEWORKER w "
        u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID "
        u"LEFT JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID "
        u"WHERE c.F_RECEIVEID IN ("_s +
            kChCheckoutReceives + u") ORDER BY c.F_ID, h.F_ORDERINDEX, w.F_ID"_s,
        {aID});
}

// A card's lines: those paid with it, named by the card's id or its code.
QString cardLines(const QString& card, const QString& from, const QString& to,
                  QVariantList& binds)
{
    // The brackets are needed because the date limits are added with AND, which binds tighter than
    // OR. Without them the dates would limit only the match by code.
    QString where = u"(F_ExpenseCardID = ? OR F_ExpenseCardCode = ?)"_s;
    binds << card.trimmed() << card.trimmed();
    // A bound that is not valid is simply left out, unlike in GetConsumeChangeLog, which throws.
    // With only a start date the values are card, card, start, in the order of the marks.
    const QDateTime start = BillStore::dateBound(from, false);
    const QDateTime end = BillStore::dateBound(to, true);
    if (start.isValid()) {
        where += u" AND F_ENTERDATETIME >= ?"_s;
        binds << start;
    }
    if (end.isValid()) {
        where += u" AND F_ENTERDATETIME <= ?"_s;
        binds << end;
    }
    return where;
}

OleVariant cardLineRows(ServerContext& ctx, const QString& card, const QString& from,
                        const QString& to)
{
    // A blank card would match lines whose card fields are empty, so it is answered with a
    // condition that is never true. The caller still gets a packet with all the columns, only
    // without rows.
    if (card.trimmed().isEmpty())
        return linesWithBill(ctx, u"1 = 0"_s, {});
    QVariantList binds;
    const QString where = cardLines(card, from, to, binds);
    return linesWithBill(ctx, where, binds);
}

OleVariant cardTechnicianRows(ServerContext& ctx, const QString& card, const QString& from,
                              const QString& to)
{
    // The same guard as in cardLineRows: a blank card gives the technician layout without rows.
    if (card.trimmed().isEmpty())
        return BillStore::technicianLines(ctx, u"1 = 0"_s, {});
    QVariantList binds;
    const QString where = cardLines(card, from, to, binds);
    // The card and date columns belong to the consumption line, so they are tested in a sub-select
    // and the technician rows are picked by line id.
    return BillStore::technicianLines(
        ctx, u"F_CONSUMEID IN (SELECT F_ID FROM T_CONSUME WHERE "_s + where + u')', binds);
}

OleVariant GetInExpenseCardID(ServerContext& ctx, const QString& aExpenseCardID)
{
    // No dates are passed, so the period is left to cardLines, which drops a bound that is not
    // valid.
    return cardLineRows(ctx, aExpenseCardID, {}, {});
}

OleVariant GetInExpenseCardIDByDate(ServerContext& ctx, const QString& aExpenseCardID,
                                    const QString& aStartDate, const QString& aEndDate)
{
    return cardLineRows(ctx, aExpenseCardID, aStartDate, aEndDate);
}

OleVariant GetExpenseCardByCardAndDate(ServerContext& ctx, const QString& aExpenseCardID,
                                       const QString& aStartDate, const QString& aEndDate)
{
    // The same query as GetInExpenseCardIDByDate under a second method name; a change to one
    // should be weighed for the other.
    return cardLineRows(ctx, aExpenseCardID, aStartDate, aEndDate);
}

OleVariant GetConsumeWorkerByExpenseCardID(ServerContext& ctx, const QString& aCardID)
{
    return cardTechnicianRows(ctx, aCardID, {}, {});
}

OleVariant GetConsumeWorkerByExpenseCardIDAndDate(ServerContext& ctx, const QString& aCardID,
                                                  const QString& aStartDate,
                                                  const QString& aEndDate)
{
    return cardTechnicianRows(ctx, aCardID, aStartDate, aEndDate);
}

// One technician's work of the bills checked out in the period: a row per
// technician line, with the line's item, prices and the bill it was on.
OleVariant GetVByWorkerIDAndDate(ServerContext& ctx, const QString& aWorkerID,
                                 const QString& BeginDate, const QString& EndDate)
{
    // Here F_ID is the technician row's id and F_CONSUMEID the line's, unlike in
    // GetVConsumeWorkerByCheckOutID. F_DATETIME and F_CLIENTID are taken from the checkout, not
    // from the line or the receive.
    static const CatalogueField fields[] = {
        queryText("F_ID", 20),
        queryText("F_CONSUMEID", 20),
        queryText("F_GOODSID", 30),
        queryText("F_GOODSNAME", 100),
        queryTyped("F_PRICE", T::Decimal, 9, 2),
        queryTyped("F_OLDPRICE", T::Decimal, 9, 2),
        queryTyped("F_AMOUNT", T::Decimal, 9, 2),
        queryTyped("F_GATHERINGSUM", T::Decimal, 15, 2),
        queryTyped("F_COST", T::Decimal, 9, 2),
        queryTyped("F_ISPRESENT", T::SmallInt),
        queryTyped("F_ISTIME", T::SmallInt),
        queryText("F_HEADSHIPID", 10),
        queryText("f_headshipName", 20),
        queryTyped("f_deduct", T::Decimal, 9, 2),
        queryTyped("f_money", T::Decimal, 15, 2),
        queryTyped("F_ISNAMED", T::Integer),
        queryText("F_USERID", 20),
        queryText("F_HANDBRANDID", 10),
        queryText("F_ROOMID", 10),
        queryTyped("F_DATETIME", T::DateTime),
        queryText("F_RECEIVEID", 20),
        queryText("F_CLIENTID", 20),
        queryText("F_CHECKOUTID", 20),
        queryText("F_SHOPID", 10),
        queryText("F_WORKERID", 10),
    };
    QVariantList binds{aWorkerID.trimmed()};
    // The plain JOIN to T_CHECKOUT leaves out bills that have no checkout. The technician is
    // matched by the stored id, not by the shown number that other calls return as F_SHOWWORKERID.
    QString sql =
        u"SELECT w.F_ID, c.F_ID, c.F_GOODSID, g.F_NAME, c.F_PRICE, c.F_OLDPRICE, c.F_AMOUNT, "
        u"c.F_GATHERINGSUM, c.F_COST, c.F_ISPRESENT, c.F_ISTIME, w.F_HEADSHIPID, h.F_NAME, "
        u"w.F_DEDUCT, w.F_MONEY, w.F_ISNAMED, c.F_USERID, r.F_HANDBRANDID, r.F_ROOMID, "
        u"k.F_DATETIME, c.F_RECEIVEID, k.F_CLIENTID, r.F_CHECKOUTID, r.F_SHOPID, w.F_WORKERID "
        u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID "
        u"WHERE w.F_WORKERID = ?"_s;
    // The period is measured on the checkout's time, so a line entered before midnight and paid
    // after it belongs to the later day. Either end may be missing; each condition is added
    // together with its value to keep marks and values in step.
    const QDateTime start = BillStore::dateBound(BeginDate, false);
    const QDateTime end = BillStore::dateBound(EndDate, true);
    if (start.isValid()) {
        sql += u" AND k.F_DATETIME >= ?"_s;
        binds << start;
    }
    if (end.isValid()) {
        sql += u" AND k.F_DATETIME <= ?"_s;
        binds << end;
    }
    // The line id and technician row id settle the order of rows that share one checkout time.
    sql += u" ORDER BY k.F_DATETIME, c.F_ID, w.F_ID"_s;
    return queryPacket(ctx.store, fields, sql, binds);
}

} // namespace
} // namespace consume_history_rule

void registerConsumeHistoryRule(RpcDispatcher& d)
{
    namespace C = TConsumeRule;
    using namespace consume_history_rule;
    // Each entry ties a descriptor to the function of the same name; functions that are only
    // helpers, such as cardLineRows, are not registered.
    ServerClass(d)
        .method(C::GetConsumeByCheckOutID, &GetConsumeByCheckOutID)
        .method(C::GetLocalConsumeByCheckOutId, &GetLocalConsumeByCheckOutId)
        .method(C::GetLocalConsumeByReceiveIds, &GetLocalConsumeByReceiveIds)
        .method(C::GetConsumeWorkerByCheckOutID, &GetConsumeWorkerByCheckOutID)
        .method(C::GetVConsumeWorkerByCheckOutID, &GetVConsumeWorkerByCheckOutID)
        .method(C::GetVByWorkerIDAndDate, &GetVByWorkerIDAndDate)
        .method(C::GetConsumeWorkerByExpenseCardID, &GetConsumeWorkerByExpenseCardID)
        .method(C::GetConsumeWorkerByExpenseCardIDAndDate,
                &GetConsumeWorkerByExpenseCardIDAndDate)
        .method(C::GetInExpenseCardID, &GetInExpenseCardID)
        .method(C::GetInExpenseCardIDByDate, &GetInExpenseCardIDByDate)
        .method(C::GetExpenseCardByCardAndDate, &GetExpenseCardByCardAndDate);
}
