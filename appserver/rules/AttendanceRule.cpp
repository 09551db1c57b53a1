#include "BillStore.h"
#include "MasterDataRule.h"
#include "Rules.h"
#include "ServerTables.h"

#include "DateTime.h"
#include "core/ServerContext.h"
#include "methods/AttendanceRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Attendance records (see attendance-rules.md): the rows of a span, their counts, and saving
// them. Every value the stations send is bound.
namespace attendance_rule {
namespace {

// The conditions every read shares: the span on F_DATETIME (an open side when empty), the
// worker, the shift and the shop when named.
QString attWhere(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                 const QString& aWorkerID, const QString& aScheduleID, const QString& aShopID,
                 QVariantList& binds)
{
    QString where = u"1 = 1"_s;
    auto time = [&ctx](const QDateTime& at) {
        return storeValue(ctx.store.driver(), OleVariant(TDateTime::fromDateTime(at)),
                          CatalogueFieldType::DateTime);
    };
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
        if (value.trimmed().isEmpty())
            continue;
        where += u" AND "_s + field + u" = ?"_s;
        binds << value.trimmed();
    }
    return where;
}

const QString kAttOutRow = u"F_ISOUT = 1"_s;
const QString kAttDutyRow = u"(F_ISOUT IS NULL OR F_ISOUT <> 1)"_s;

OleVariant GetByDateID(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                       const QString& aWorkerID, const QString& aScheduleID, const QString& aShopID,
                       bool IsOut)
{
    QVariantList binds;
    const QString where =
        attWhere(ctx, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID, binds) + u" AND "_s +
        (IsOut ? kAttOutRow : kAttDutyRow);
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

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_ATTENDANCE"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace attendance_rule

void registerAttendanceRule(RpcDispatcher& d)
{
    using namespace attendance_rule;
    ServerClass(d)
        .method(TAttendanceRule::GetByDateID, &GetByDateID)
        .method(TAttendanceRule::GetCountByWorkerId, &GetCountByWorkerId)
        .method(TAttendanceRule::Save, &Save);
}
