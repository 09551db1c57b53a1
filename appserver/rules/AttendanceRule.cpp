/*
 * Answers the attendance calls over T_ATTENDANCE and registers them with the dispatcher.
 * GetByDateID and GetCountByWorkerId share the conditions built by attWhere() and the same test
 * for going-out rows, so the rows and the counts agree for the same arguments. GetVByDateID builds
 * its own joined query and packet instead. In each query, values are appended to the bind list in
 * the order of their question marks.
 */
#include "BillStore.h"
#include "MasterDataRule.h"
#include "Rules.h"
#include "ServerTables.h"

#include "DateTime.h"
#include "core/ServerContext.h"
#include "methods/AttendanceRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Attendance records (see attendance-rules.md): the rows of a span, their counts, and saving
// them. Every value the stations send is bound.
namespace attendance_rule {
namespace {

// A moment as the store keeps F_DATETIME.
QVariant attTime(ServerContext& ctx, const QDateTime& at)
{
    // Bounds pass through the same conversion as stored values, so that the comparison in SQL is
    // between like forms for the driver in use.
    return storeValue(ctx.store.driver(), OleVariant(TDateTime::fromDateTime(at)),
                      CatalogueFieldType::DateTime);
}

// The conditions every read shares: the span on F_DATETIME (an open side when empty), the
// worker, the shift and the shop when named.
QString attWhere(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                 const QString& aWorkerID, const QString& aScheduleID, const QString& aShopID,
                 QVariantList& binds)
{
    // An always-true start lets each condition below begin with AND, and leaves valid SQL when no
    // filter is given.
    QString where = u"1 = 1"_s;
    auto time = [&ctx](const QDateTime& at) { return attTime(ctx, at); };
    // The flag picks which end of the day a bare date stands for, so a span from a date to the
    // same date covers that whole day.
    const QDateTime start = BillStore::dateBound(aStartDate, false);
    const QDateTime end = BillStore::dateBound(aEndDate, true);
    if (start.isValid()) {
        where += u" AND F_DATETIME >= ?"_s;
        binds << time(start);
    }
    if (end.isValid()) {
        where += u" AND F_DATETIME <= ?"_s;
        binds << time(end);
    }
    for (const auto& [field, value] :
         {std::pair{u"F_WORKERID"_s, aWorkerID}, std::pair{u"F_SCHEDULEID"_s, aScheduleID},
          std::pair{u"F_SHOPID"_s, aShopID}}) {
        // A blank filter means no restriction. With worker " W1 " and all else empty, the result
        // is "1 = 1 AND F_WORKERID = ?" with "W1" bound. Field names are fixed text here; only
        // values come from the caller.
        if (value.trimmed().isEmpty())
            continue;
        where += u" AND "_s + field + u" = ?"_s;
        binds << value.trimmed();
    }
    return where;
}

const QString kAttOutRow = u"F_ISOUT = 1"_s;
// NULL needs its own test: in SQL, NULL <> 1 is not true, so such rows would appear in neither
// list.
const QString kAttDutyRow = u"(F_ISOUT IS NULL OR F_ISOUT <> 1)"_s;

OleVariant GetByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aWorkerID, const QString& aScheduleID, const QString& aShopID,
                       bool IsOut)
{
    QVariantList binds;
    const QString where =
        attWhere(ctx, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID, binds) + u" AND "_s +
        (IsOut ? kAttOutRow : kAttDutyRow);
    // F_ID settles the order of rows with the same time, so repeated reads answer alike.
    return layoutPacket(ctx.store.database(), u"T_ATTENDANCE"_s,
                                            serverTableFields(u"T_ATTENDANCE"_s),
                                            where + u" ORDER BY F_DATETIME, F_ID"_s, binds);
}

void GetCountByWorkerId(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                        const QString& aWorkerID, const QString& aScheduleID,
                        const QString& aShopID, int& oAttendanceCount, int& oOutCount)
{
    QVariantList binds;
    const QString where =
        attWhere(ctx, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID, binds);
    // A NULL F_ISOUT falls to the ELSE branch and counts as attendance, matching kAttDutyRow:
    // values 1, 0 and NULL give 2 attendances and 1 going out. COALESCE turns the NULL that SUM
    // yields over no rows into 0.
    QSqlQuery q =
        ctx.store.exec(u"SELECT COALESCE(SUM(CASE WHEN "_s + kAttOutRow +
                           u" THEN 0 ELSE 1 END), 0), COALESCE(SUM(CASE WHEN "_s + kAttOutRow +
                           u" THEN 1 ELSE 0 END), 0) FROM T_ATTENDANCE "
                           u"WHERE "_s +
                           where,
                       binds);
    oAttendanceCount = 0;
    oOutCount = 0;
    if (q.next()) {
        oAttendanceCount = q.value(0).toInt();
        oOutCount = q.value(1).toInt();
    }
}

// The outcome of the save goes back through oErrorCount and oMessage, which saveDelta() receives
// by reference.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_ATTENDANCE"_s, aDelta, oErrorCount, oMessage);
}

// The attendance view of the queue change log: every row of the span (on and off duty,
// going out and coming back) of the shop and the technicians, with the worker's number and
// name and the shift's name, times and kind; in time order.
OleVariant GetVByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                        const QString& aShopID, const QString& aWorkerId)
{
    using T = CatalogueFieldType;
    // Fields pair with the SELECT columns below by position, not by name: F_SHOWWORKERID receives
    // w.F_ID and F_SCHEDULETIME receives s.F_TIME. Reordering one list without the other would put
    // values under the wrong names.
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_STATE"_s, .size = 10},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_WORKERID"_s, .size = 20},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
        {.name = u"F_WORKERNAME"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = T::DateTime},
        {.name = u"F_ONTIME"_s, .type = T::DateTime},
        {.name = u"F_SCHEDULEID"_s, .size = 10},
        {.name = u"F_SCHEDULENAME"_s, .size = 20},
        {.name = u"F_SCHEDULETIME"_s, .type = T::Time},
        {.name = u"F_SCHEDULETIMEOFF"_s, .type = T::Time},
        {.name = u"F_SCHEDULETYPE"_s, .size = 10},
        {.name = u"F_REMARK"_s, .size = 200},
    };
    const QDateTime start = BillStore::dateBound(aStartDate, false);
    const QDateTime end = BillStore::dateBound(aEndDate, true);
    // Both bounds are required here, unlike in attWhere(), where an empty one leaves its side
    // open.
    if (!start.isValid() || !end.isValid())
        throw EConvertError(u"日期格式错误"_s);
    // The two times come first because their marks do; the shop condition and then the worker list
    // append theirs after them.
    QVariantList binds{attTime(ctx, start), attTime(ctx, end)};
    QString where = u"a.F_DATETIME >= ? AND a.F_DATETIME <= ?"_s;
    where += u" AND "_s +
             readShops(TAttendanceRule::GetVByDateID, aShopID).condition(u"a.F_SHOPID"_s, binds);
    // An empty list adds no condition and so selects all workers; marks() would turn it into
    // "NULL", which matches no row.
    if (const QStringList workers = parseInList(aWorkerId, u"员工"_s); !workers.isEmpty())
        where += u" AND a.F_WORKERID IN ("_s + BillStore::marks(workers, binds) + u')';
    // Left joins keep attendance rows whose worker or shift is not found, with those columns NULL.
    // The worker is matched on F_ARCHIVESID, while w.F_ID is only the number shown.
    QSqlQuery q = ctx.store.exec(
        u"SELECT a.F_ID, a.F_STATE, a.F_SHOPID, a.F_WORKERID, w.F_ID, w.F_NAME, a.F_DATETIME, "
        u"a.F_ONTIME, a.F_SCHEDULEID, s.F_NAME, s.F_TIME, s.F_TIMEOFF, s.F_TYPE, a.F_REMARK "
        u"FROM T_ATTENDANCE a LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = a.F_WORKERID "
        u"LEFT JOIN T_SCHEDULE s ON s.F_ID = a.F_SCHEDULEID WHERE "_s +
            where + u" ORDER BY a.F_DATETIME, a.F_ID"_s,
        binds);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        // The 14 is the number of selected columns and of entries in fields; all three must change
        // together.
        for (int i = 0; i < 14; ++i)
            row << q.value(i);
        rows << row;
    }
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

} // namespace
} // namespace attendance_rule

// The handlers have internal linkage, so other files reach them only through this registration.
void registerAttendanceRule(RpcDispatcher& d)
{
    using namespace attendance_rule;
    ServerClass(d)
        .method(TAttendanceRule::GetByDateID, &GetByDateID)
        .method(TAttendanceRule::GetCountByWorkerId, &GetCountByWorkerId)
        .method(TAttendanceRule::Save, &Save)
        .method(TAttendanceRule::GetVByDateID, &GetVByDateID);
}
