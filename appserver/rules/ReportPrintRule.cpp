/*
 * Counts how often a document was printed and returns the number of the current print. AddPrintLog
 * turns the kind of print into a column, builds a key from kind, shop and document, and then
 * raises the counter and writes a detail row in one transaction. Bad input throws before a number
 * is reserved or a row is written.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ReportPrintRuleMethods.h"
#include "store/IdCounter.h"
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
    // A column name cannot be bound, so it goes into the SQL as text. It is therefore taken from
    // this list and not from the argument: " checkoutid " gives F_CheckOutID.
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
    const QString column = rprIdColumn(aPrintType);
    const QString id = aId.trimmed();
    const QString shop = readShop(TReportPrintRule::AddPrintLog, aShopID);
    if (id.isEmpty())
        throw EConvertError(u"打印记录编号为空"_s);
    if (id.size() > 30 || shop.size() > 10 || aConsumeId.size() > 30 || aUserId.size() > 20)
        throw EConvertError(u"打印记录编号过长: "_s + id.left(40));
    // Kind CheckOutID, shop 01 and document A100 give "CheckOutID|01|A100", so the same id in
    // another shop or kind has its own count.
    const QString key = column.mid(2) + u'|' + shop + u'|' + id;
    const QVariant now = storeValue(ctx.store.driver(),
                                    OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())),
                                    CatalogueFieldType::DateTime);
    // Taken before the transaction below opens, so the number is not part of what that transaction
    // rolls back, and gaps can occur.
    const qint64 detail =
        IdCounter::reserve(ctx.store, u"T_REPORTPRINTLOGDETAIL"_s, shop, 1);

    StoreTransaction t(ctx.store);
    // A new row starts at 0 and an existing one is left alone, because the UPDATE that follows
    // adds one in either case: 0 becomes 1 on the first print, 1 becomes 2 on the second.
    ctx.store.exec(u"INSERT INTO T_REPORTPRINTLOG (F_ID, F_PRINTTYPE, %1, F_CONSUMEID, F_Count, "
                   "F_ShopID, F_DATE) VALUES (?, ?, ?, ?, 0, ?, ?) ON CONFLICT DO NOTHING"_s.arg(
                       column),
                   {key, column.mid(2), id, aConsumeId.trimmed(), shop, now});
    // RETURNING reads the count in the statement that raises it, so no other print can slip in
    // between.
    QSqlQuery q = ctx.store.exec(u"UPDATE T_REPORTPRINTLOG SET F_Count = F_Count + 1, F_DATE = ? "
                                 "WHERE F_ID = ? RETURNING F_Count"_s,
                                 {now, key});
    if (!q.next())
        throw EDatabaseError(u"打印日志不可用"_s);
    const int count = q.value(0).toInt();
    // Ends the open result before the next statement and the commit; the count has to be read
    // first.
    q.finish();
    ctx.store.exec(u"INSERT INTO T_REPORTPRINTLOGDETAIL (F_ID, F_PrintLogID, F_DateTime, "
                   "F_UserID, F_ShopID) VALUES (?, ?, ?, ?, ?)"_s,
                   {QString(shop + QString::number(detail)), key, now, aUserId.trimmed(), shop});
    t.commit();
    return count;
}

} // namespace
} // namespace report_print_rule

void registerReportPrintRule(RpcDispatcher& d)
{
    using namespace report_print_rule;
    ServerClass(d).method(TReportPrintRule::AddPrintLog, &AddPrintLog);
}
