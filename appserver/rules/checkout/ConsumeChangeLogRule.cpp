/*
 * Keeps two logs and works out which technician check sheets are still to be printed. The two
 * saves pass the station's delta straight to DeltaSave::saveDelta for their table, which reports
 * through the error count and message. The logs are read differently: the change log is returned
 * for a period and shops, while the print log only serves to leave out sheets already recorded. A
 * station therefore reads the due sheets, prints them and saves log rows, after which those sheets
 * no longer come back.
 */
#include "BillStore.h"
#include "Rules.h"
#include "store/QueryPacket.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The consumption change log of splits and transfers (T_CONSUMECHANGELOG) and
// the log of printed technician check sheets (T_WORKERGOODSPRINTLOG).
namespace consume_change_log_rule {
namespace {

void SaveConsumeChangeLog(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                          QString& oErrorMsg)
{
    DeltaSave::saveDelta(ctx.store, u"T_CONSUMECHANGELOG"_s, aDelta, oErrorCount, oErrorMsg);
}

// aShopID: the shop chooser's text, one shop or a quoted list; empty for all.
OleVariant GetConsumeChangeLog(ServerContext& ctx, const QString& aShopID,
                               const QString& aStartDate, const QString& aEndDate)
{
    // Both ends of the period are required here: if either is not a valid date, the call throws
    // before anything is read.
    const QDateTime from = BillStore::dateBound(aStartDate, false);
    const QDateTime to = BillStore::dateBound(aEndDate, true);
    if (!from.isValid() || !to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    QString where = u"F_DATETIME >= ? AND F_DATETIME <= ?"_s;
    // The two dates come first, in the order of their marks; the shop condition is given the same
    // list after them.
    QVariantList binds{from, to};
    where += u" AND "_s +
             readShops(TConsumeRule::GetConsumeChangeLog, aShopID).condition(u"F_SHOPID"_s, binds);
    // The station's layout decides the columns. Sorting by F_ID after the time gives entries of
    // the same moment a fixed order.
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsConsumeChangeLog"_s);
    return OleVariant(selectedPacket(ctx.store.database(), layout, where, binds, u"F_DATETIME, F_ID"_s));
}

// A sheet is due for a started technician line of an open bill of the shop
// whose line and technician (shown number) have no log row yet.
OleVariant GetWorkerGoodsPrintData(ServerContext& ctx, const QString& aShopID)
{
    // These twelve fields match the first twelve selected columns by position. The thirteenth
    // column, the stored technician id, is used for the filter below and is not sent.
    static const CatalogueField fields[] = {
        {.name = u"F_CONSUMEID"_s, .size = 20},
        {.name = u"F_CONSUMEWORKERID"_s, .size = 20},
        {.name = u"F_SHOWWORKERID"_s, .size = 20},
        {.name = u"F_WORKERNAME"_s, .size = 20},
        {.name = u"F_GOODTYPE1ID"_s, .size = 10},
        {.name = u"F_GOODSID"_s, .size = 30},
        {.name = u"F_GOODSNAME"_s, .size = 100},
        {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
        {.name = u"F_STARTDATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_ISNAMED"_s, .type = CatalogueFieldType::Integer},
    };
    // A start time at or before 1 January 1900 counts as not started. The log is compared with the
    // shown number, or the stored id where no technician matches, so log rows must carry that same
    // value. A line with two technicians is due twice, and logging one leaves the other due.
    QSqlQuery q = ctx.store.exec(
        u"SELECT c.F_ID, w.F_ID, COALESCE(wk.F_ID, w.F_WORKERID), wk.F_NAME, g.F_GOODSTYPE1ID, "
        u"c.F_GOODSID, g.F_NAME, r.F_ID, r.F_ROOMID, r.F_HANDBRANDID, c.F_STARTDATETIME, "
        u"w.F_ISNAMED, w.F_WORKERID FROM T_CONSUMEWORKER w "
        u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_WORKER wk ON wk.F_ARCHIVESID = w.F_WORKERID "
        u"WHERE r.F_SHOPID = ? AND c.F_GOODSID <> 'StopClock' AND c.F_STARTDATETIME IS NOT NULL "
        u"AND c.F_STARTDATETIME > ? AND "_s +
            BillStore::openBill(u"r"_s) +
            u" AND NOT EXISTS (SELECT 1 FROM T_WORKERGOODSPRINTLOG p WHERE "
            u"p.F_CONSUMEID = c.F_ID AND p.F_Worker = COALESCE(wk.F_ID, w.F_WORKERID)) "
            u"ORDER BY c.F_STARTDATETIME, w.F_ID"_s,
        {aShopID.trimmed(), QDateTime(QDate(1900, 1, 1), QTime(0, 0))});
    QList<QVariantList> rows;
    while (q.next()) {
        // The stored id can be empty or a word for male (男), female (女) or anyone (随意) instead of
        // a technician. Nobody is assigned yet, so no sheet is due.
        const QString worker = q.value(12).toString();
        if (worker.isEmpty() || worker == u"男" || worker == u"女" || worker == u"随意")
            continue;
        QVariantList row;
        for (int i = 0; i < 12; ++i)
            row << q.value(i);
        rows << row;
    }
    return rowsPacket(ctx.store.driver(), fields, rows);
}

void SaveWorkerGoodsPrintLog(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                             QString& oMessage)
{
    // A row saved here with the line id and the shown number is what removes that sheet from
    // GetWorkerGoodsPrintData.
    DeltaSave::saveDelta(ctx.store, u"T_WORKERGOODSPRINTLOG"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace consume_change_log_rule

void registerConsumeChangeLogRule(RpcDispatcher& d)
{
    using namespace consume_change_log_rule;
    namespace C = TConsumeRule;
    ServerClass(d)
        .method(C::SaveConsumeChangeLog, &SaveConsumeChangeLog)
        .method(C::GetConsumeChangeLog, &GetConsumeChangeLog)
        .method(C::GetWorkerGoodsPrintData, &GetWorkerGoodsPrintData)
        .method(C::SaveWorkerGoodsPrintLog, &SaveWorkerGoodsPrintLog);
}
