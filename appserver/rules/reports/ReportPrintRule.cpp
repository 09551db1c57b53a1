/*
 * Counts how often a document has been printed and lists those prints. AddPrintLog keeps one row
 * per document in T_REPORTPRINTLOG with the running count, and adds one row per print to
 * T_REPORTPRINTLOGDETAIL, linked by the log key. The two queries read these tables back through
 * rprWhere, which builds their shared condition and its binds in matching order. The registration
 * function also registers the business report rule.
 */
#include "Rules.h"

#include "BillStore.h"
#include "core/ServerContext.h"
#include "methods/ReportPrintRuleMethods.h"

#include "store/IdCounter.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace report_print_rule {
namespace {

// The column of the print log that holds the document's id, by the kind of print.
QString rprIdColumn(const QString& aPrintType)
{
    // The spelling here becomes part of a column name and of the log key, so renaming an entry
    // would separate new prints from the rows already counted.
    static const QStringList kinds{u"CheckOutID"_s, u"SupplentID"_s, u"ConsumeWorkerID"_s,
                                   u"ReceiveID"_s};
    for (const QString& kind : kinds)
        if (kind.compare(aPrintType.trimmed(), Qt::CaseInsensitive) == 0)
            return u"F_"_s + kind;
    throw EConvertError(u"打印类型无效: "_s + aPrintType.left(40));
}

// One print of a document: its log row is made on its first print and counted up on every
// print, in one transaction, so two stations printing the same receipt at once get 1 and 2.
int AddPrintLog(ServerContext& ctx, const QString& aShopID, const QString& aPrintType,
                const QString& aConsumeId, const QString& aId, const QString& aUserId)
{
    // Refuses an unknown kind before a number is reserved or a row written.
    const QString column = rprIdColumn(aPrintType);
    const QString id = aId.trimmed();
    const QString shop = readShop(TReportPrintRule::AddPrintLog, aShopID);
    if (id.isEmpty())
        throw EConvertError(u"打印记录编号为空"_s);
    // The limits equal the field sizes listed further down. With them the longest key has 15 + 1 +
    // 10 + 1 + 30 = 57 characters, within the 100 of F_ID.
    if (id.size() > 30 || shop.size() > 10 || aConsumeId.size() > 30 || aUserId.size() > 20)
        throw EConvertError(u"打印记录编号过长: "_s + id.left(40));
    // mid(2) cuts off F_, which gives a key such as CheckOutID|S1|1001. It uses the listed
    // spelling, so checkoutid from a caller leads to the same row.
    const QString key = column.mid(2) + u'|' + shop + u'|' + id;
    // Taken once, so the log row and the detail row of a print carry the same time.
    const QVariant now = storeValue(ctx.store.driver(),
                                    OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())),
                                    CatalogueFieldType::DateTime);
    // Reserved before the transaction below begins, so rolling that back does not cover this step.
    const qint64 detail =
        IdCounter::reserve(ctx.store, u"T_REPORTPRINTLOGDETAIL"_s, shop, 1);

    StoreTransaction t(ctx.store);
    // Starts the row at 0 and leaves an existing one alone; the UPDATE then does all the counting,
    // giving 1 on the first print. A column name cannot be bound, so it is put into the text, and
    // it comes from the fixed list of rprIdColumn.
    ctx.store.exec(u"INSERT INTO T_REPORTPRINTLOG (F_ID, F_PRINTTYPE, %1, F_CONSUMEID, F_Count, "
                   "F_ShopID, F_DATE) VALUES (?, ?, ?, ?, 0, ?, ?) ON CONFLICT DO NOTHING"_s.arg(
                       column),
                   {key, column.mid(2), id, aConsumeId.trimmed(), shop, now});
    QSqlQuery q = ctx.store.exec(u"UPDATE T_REPORTPRINTLOG SET F_Count = F_Count + 1, F_DATE = ? "
                                 "WHERE F_ID = ? RETURNING F_Count"_s,
                                 {now, key});
    if (!q.next())
        throw EDatabaseError(u"打印日志不可用"_s);
    const int count = q.value(0).toInt();
    // Ends the RETURNING result before the next statement and the commit.
    q.finish();
    // The detail id is the shop followed by the number: up to 10 characters plus at most 19
    // digits, which fits the 30 of its field.
    ctx.store.exec(u"INSERT INTO T_REPORTPRINTLOGDETAIL (F_ID, F_PrintLogID, F_DateTime, "
                   "F_UserID, F_ShopID) VALUES (?, ?, ?, ?, ?)"_s,
                   {QString(shop + QString::number(detail)), key, now, aUserId.trimmed(), shop});
    t.commit();
    return count;
}

using T = CatalogueFieldType;

// Listed in the same order as the columns selected in GetDataByAnyID; change both together.
const CatalogueField kRprLogFields[] = {
    queryText("F_ID", 100),
    queryText("F_CONSUMEID", 30),
    queryText("F_ReceiveID", 30),
    queryText("F_ConsumeWorkerID", 30),
    queryText("F_CheckOutID", 30),
    queryText("F_SupplentID", 30),
    queryTyped("F_Count", T::Integer),
    queryText("F_ShopID", 10),
    queryTyped("F_DATE", T::DateTime),
};

// Follows the column order of the SELECT in GetDetailDataByAnyID.
const CatalogueField kRprDetailFields[] = {
    queryText("F_ID", 30),
    queryText("F_PrintLogID", 100),
    queryTyped("F_DateTime", T::DateTime),
    queryText("F_UserID", 20),
    queryText("F_ShopID", 10),
};

// The log rows of the shops and period the window asks for, of the record whose number is
// aAnyID (any of its ids; empty: every record). The window sends the day after the last
// day wanted as the end, so the end is left out.
QString rprWhere(const RpcMethodInfo& aMethod, const QString& aShopID, const QString& aAnyID,
                 const QString& aStartDate, const QString& aEndDate, const QString& aDateColumn,
                 QVariantList& binds)
{
    // The caller's SQL must name the log table l, and its bind list must be empty, because the
    // dates, shops and ids are appended in the order of the marks.
    const ShopChoice shops = readShops(aMethod, aShopID);
    binds << BillStore::dateBound(aStartDate, false) << BillStore::dateBound(aEndDate, false);
    QString where = aDateColumn + u" >= ? AND "_s + aDateColumn + u" < ? AND "_s +
                    shops.condition(u"l.F_ShopID"_s, binds);
    const QString id = aAnyID.trimmed();
    if (!id.isEmpty()) {
        where += u" AND (l.F_CheckOutID = ? OR l.F_SupplentID = ? OR l.F_ConsumeWorkerID = ? OR "
                 u"l.F_ReceiveID = ? OR l.F_CONSUMEID = ?)"_s;
        // One value for each of the five marks above.
        for (int i = 0; i < 5; ++i)
            binds << id;
    }
    return where;
}

// F_DATE is overwritten at each print, so the period is tested against the latest one. A document
// printed on 1 and 5 May is missing from a search for 1 May alone, and a search that covers 5 May
// shows its full count of 2.
OleVariant GetDataByAnyID(ServerContext& ctx, const QString& aShopID, const QString& aAnyID,
                          const QString& aStartDate, const QString& aEndDate)
{
    QVariantList binds;
    const QString where = rprWhere(TReportPrintRule::GetDataByAnyID, aShopID, aAnyID, aStartDate,
                                   aEndDate, u"l.F_DATE"_s, binds);
    return queryPacket(ctx.store, kRprLogFields,
                       u"SELECT l.F_ID, l.F_CONSUMEID, l.F_ReceiveID, l.F_ConsumeWorkerID, "
                       u"l.F_CheckOutID, l.F_SupplentID, l.F_Count, l.F_ShopID, l.F_DATE FROM "
                       u"T_REPORTPRINTLOG l WHERE "_s +
                           where + u" ORDER BY l.F_DATE, l.F_ID"_s,
                       binds);
}

// The single prints of the record in the period.
OleVariant GetDetailDataByAnyID(ServerContext& ctx, const QString& aShopID, const QString& aAnyID,
                                const QString& aStartDate, const QString& aEndDate)
{
    // The period applies to the time of the single print, while shop and record are still tested
    // on the joined log row.
    QVariantList binds;
    const QString where = rprWhere(TReportPrintRule::GetDetailDataByAnyID, aShopID, aAnyID,
                                   aStartDate, aEndDate, u"d.F_DateTime"_s, binds);
    return queryPacket(ctx.store, kRprDetailFields,
                       u"SELECT d.F_ID, d.F_PrintLogID, d.F_DateTime, d.F_UserID, d.F_ShopID FROM "
                       u"T_REPORTPRINTLOGDETAIL d JOIN T_REPORTPRINTLOG l ON l.F_ID = "
                       u"d.F_PrintLogID WHERE "_s +
                           where + u" ORDER BY d.F_DateTime, d.F_ID"_s,
                       binds);
}

} // namespace
} // namespace report_print_rule

// Also brings in the business report rule, so leaving out this call would drop both.
void registerReportPrintRule(RpcDispatcher& d)
{
    using namespace report_print_rule;
    ServerClass(d)
        .method(TReportPrintRule::AddPrintLog, &AddPrintLog)
        .method(TReportPrintRule::GetDataByAnyID, &GetDataByAnyID)
        .method(TReportPrintRule::GetDetailDataByAnyID, &GetDetailDataByAnyID);
    registerBusinessReportRule(d);
}
