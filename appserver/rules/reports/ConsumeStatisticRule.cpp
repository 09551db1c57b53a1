#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

// The report reads of consumption. Each read's columns are those its window
// reads:
//
// | read                | columns                                                |
// |---------------------|--------------------------------------------------------|
// | GetClockInfoByTime  | F_TIME, F_NamedCount, F_AddCount, F_PaidCount          |
namespace consume_statistic_rule {
namespace {

// The clocks of the period by the hour they started in: one row per hour
// slot, F_TIME the hour the slot ends at (0 for the slot ending at midnight),
// hourCounts in the order of the day. A clock is a started technician line of a
// real technician; named when the guest named him, added when the line is an
// added clock, else a rotation clock.
OleVariant GetClockInfoByTime(ServerContext& ctx, const QString& aStartDate,
                              const QString& aEndDate, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_TIME"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_NamedCount"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_AddCount"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_PaidCount"_s, .type = CatalogueFieldType::Integer},
    };
    const QDateTime from = BillStore::dateBound(aStartDate, false);
    const QDateTime to = BillStore::dateBound(aEndDate, true);
    if (!from.isValid() || !to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    QSqlQuery q = ctx.store.exec(
        u"SELECT c.F_STARTDATETIME, w.F_ISNAMED, c.F_ISADDCLOCK, w.F_WORKERID FROM "
        u"T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE r.F_SHOPID = ? AND "
        u"c.F_GOODSID <> 'StopClock' AND c.F_STARTDATETIME >= ? AND c.F_STARTDATETIME <= ?"_s,
        {aShopID.trimmed(), from, to});
    std::array<std::array<int, 3>, 24> hourCounts{};
    while (q.next()) {
        const QDateTime start = storedDateTime(q.value(0));
        const QString worker = q.value(3).toString();
        if (!start.isValid() || worker.isEmpty() || worker == u"男" || worker == u"女" ||
            worker == u"随意")
            continue;
        const int kind = q.value(1).toInt() == 1 ? 0 : q.value(2).toInt() == 1 ? 1 : 2;
        ++hourCounts[size_t(start.time().hour())][size_t(kind)];
    }
    QList<QVariantList> rows;
    for (int h = 0; h < 24; ++h)
        rows << QVariantList{(h + 1) % 24, hourCounts[size_t(h)][0], hourCounts[size_t(h)][1],
                             hourCounts[size_t(h)][2]};
    return OleVariant(
        packetOf(ctx.store.driver(), {&fields[0], &fields[1], &fields[2], &fields[3]}, rows));
}

} // namespace
} // namespace consume_statistic_rule

void registerConsumeStatisticRule(RpcDispatcher& d)
{
    using namespace consume_statistic_rule;
    ServerClass(d).method(TConsumeRule::GetClockInfoByTime, &GetClockInfoByTime);
}
