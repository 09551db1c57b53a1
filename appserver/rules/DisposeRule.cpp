#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/DisposeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace dispose_rule {
namespace {

// The shop's working technicians that today's column of this month's roster
// gives no shift: a roster row with an empty day, or no row while the shop
// keeps a roster this month. A shop without a roster this month names nobody,
// so a shop that plans no shifts never sees everyone as "no shift".
OleVariant GetCurDayNOScheduleData(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField archives{.name = u"F_ARCHIVESID"_s, .size = 10};
    const QString shop = aShopID.trimmed();
    const QDate today = Clock::currentDateTime().date();
    const QDateTime month(QDate(today.year(), today.month(), 1), QTime(0, 0));
    // The day's column is named by the server from the date, never by a caller.
    const QString day = u"F_%1"_s.arg(today.day());
    QSqlQuery plan = ctx.store.exec(u"SELECT F_WORKID, "_s + day +
                                        u" FROM T_DISPOSE WHERE F_SHOPID = ? AND F_MONTH >= ? "
                                        u"AND F_MONTH < ?"_s,
                                    {shop, month, month.addMonths(1)});
    bool planned = false;
    QSet<QString> withShift;
    while (plan.next()) {
        planned = true;
        if (!plan.value(1).toString().trimmed().isEmpty())
            withShift.insert(plan.value(0).toString());
    }
    QList<QVariantList> rows;
    if (planned) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_ARCHIVESID FROM T_WORKER WHERE F_SHOPID = ? AND F_ARCHIVESID IS NOT NULL "
            u"AND F_ARCHIVESID <> '' AND (F_STATE IS NULL OR F_STATE <> '离职') "
            u"ORDER BY F_ARCHIVESID"_s,
            {shop});
        while (q.next()) {
            if (!withShift.contains(q.value(0).toString()))
                rows << QVariantList{q.value(0)};
        }
    }
    return OleVariant(packetOf(ctx.store.driver(), {&archives}, rows));
}

// The roster rows of the shop for the month that holds aMonth, one per technician, in the
// order of the technicians' archive numbers.
OleVariant GetByMonth(ServerContext& ctx, TDateTime aMonth, const QString& aShopId)
{
    static const std::vector<CatalogueField> fields = [] {
        std::vector<CatalogueField> f{queryText(u"F_ID", 30), queryText(u"F_SHOPID", 10),
                                      queryText(u"F_WORKID", 20),
                                      queryTyped(u"F_MONTH", CatalogueFieldType::DateTime)};
        for (int d = 1; d <= 31; ++d)
            f.push_back(queryText(u"F_%1"_s.arg(d), 10));
        return f;
    }();
    const QDate day = aMonth.toDateTime().date();
    if (!day.isValid())
        throw EConvertError(u"日期格式错误"_s);
    const QDateTime month(QDate(day.year(), day.month(), 1), QTime(0, 0));
    QStringList columns;
    for (const CatalogueField& f : fields)
        columns << f.name;
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns.join(u", "_s) +
                           u" FROM T_DISPOSE WHERE F_SHOPID = ? AND F_MONTH >= ? AND F_MONTH < ? "
                           u"ORDER BY F_WORKID, F_ID"_s,
                       {aShopId.trimmed(), month, month.addMonths(1)});
}

// The store keeps no custom shifts yet (the worker records' custom-shift window brings their
// table): every day answers the empty list, so the roster alone decides.
OleVariant GetCustomByDateOnlyNewest(ServerContext& ctx, const QString& aDate,
                                     const QString& /*aShopID*/)
{
    static const CatalogueField fields[] = {
        queryText(u"F_WORKERID", 10),
        queryText(u"F_SCHEDULEID", 10),
        queryTyped(u"F_STARTTIME", CatalogueFieldType::Time),
        queryTyped(u"F_ENDTIME", CatalogueFieldType::Time),
    };
    if (!QDate::fromString(aDate.trimmed().left(10), u"yyyy-MM-dd"_s).isValid())
        throw EConvertError(u"日期格式错误"_s);
    return rowsPacket(ctx.store.driver(), std::span<const CatalogueField>(fields), {});
}

} // namespace
} // namespace dispose_rule

void registerDisposeRule(RpcDispatcher& d)
{
    using namespace dispose_rule;
    ServerClass(d).method(TDisposeRule::GetCurDayNOScheduleData, &GetCurDayNOScheduleData)
        .method(TDisposeRule::GetByMonth, &GetByMonth)
        .method(TDisposeRule::GetCustomByDateOnlyNewest, &GetCustomByDateOnlyNewest);
}
