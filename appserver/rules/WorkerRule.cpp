#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/WorkerRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace worker_rule {
namespace {

// F_ID is the archive number here, as the seniority report matches it.
OleVariant GetStartWorkingDataByShop(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 10},
        {.name = u"F_STARTWORKINGDATE"_s, .type = CatalogueFieldType::Date},
    };
    const QString where = aShopID.isEmpty() ? QString() : u"F_SHOPID = ?"_s;
    const QVariantList binds = aShopID.isEmpty() ? QVariantList() : QVariantList{aShopID};
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_ARCHIVESID, F_STARTWORKINGDATE FROM T_WORKER WHERE F_ARCHIVESID IS NOT NULL"_s
            + (where.isEmpty() ? QString() : u" AND "_s + where) + u" ORDER BY F_ARCHIVESID"_s,
        binds);
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1)};
    return OleVariant(packetOf(ctx.store.driver(), {&fields[0], &fields[1]}, rows));
}

// The shop's technicians at work ("正常"), in the fields of the rotation's list: F_ID is the
// worker number the cashier types, F_SHOWWORKERID the number shown.
OleVariant GetNormalByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 10},           {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_SEX"_s, .size = 10},          {.name = u"F_HEADSHIPID"_s, .size = 10},
        {.name = u"F_SHOWWORKERID"_s, .size = 10},
    };
    QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_NAME, F_SEX, F_HEADSHIPID, F_ID FROM T_WORKER "
                                 u"WHERE F_SHOPID = ? AND F_STATE = ? ORDER BY F_ID"_s,
                                 {aShopID, u"正常"_s});
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    return OleVariant(packetOf(ctx.store.driver(),
                               {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]}, rows));
}

// The pickers' list of the shop's technicians in job-number order: f_flag 0 (nobody picked
// yet), the headship's name beside its id and the duty state as F_STATE2.
OleVariant GetVNaturalHaveFlagByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        queryTyped(u"f_flag", CatalogueFieldType::Integer),
        queryText(u"F_ID", 10),
        queryText(u"F_NAME", 20),
        queryText(u"F_SEX", 10),
        queryText(u"F_HEADSHIPID", 10),
        queryText(u"F_HEADSHIPNAME", 20),
        queryText(u"F_STATE", 10),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_ARCHIVESID", 10),
        queryText(u"F_HEADSHIPFLAG", 10),
        queryText(u"F_STATE2", 10),
    };
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT 0, w.F_ID, w.F_NAME, w.F_SEX, w.F_HEADSHIPID, h.F_NAME, w.F_STATE, "
                       u"w.F_SHOPID, w.F_ARCHIVESID, w.F_HEADSHIPFLAG, w.F_WORKSTATE FROM T_WORKER w "
                       u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE w.F_SHOPID = ? "
                       u"ORDER BY w.F_ID"_s,
                       {aShopID.trimmed()});
}

// The technician lines of the bills received in the period (the placeholders "男", "女",
// "随意" and the stop clock left out), each with its bill, item and checkout; F_WORKERID is
// the worker number. The period's texts carry their times; aStartTime and aEndTime, the
// business day the window reckons with, only complete a bare date. aWorkerId: the worker
// number as typed, empty for all.
OleVariant GetWorkerQueueDetial(ServerContext& ctx, const QString& aStartDate,
                                const QString& aEndDate, const QString& aStartTime,
                                const QString& aEndTime, const QString& aShopId,
                                const QString& aWorkerId)
{
    using T = CatalogueFieldType;
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_ISNAMED"_s, .size = 4},
        {.name = u"F_HEADSHIPNAME"_s, .size = 20},
        {.name = u"F_RECEIVEID"_s, .size = 20},
        {.name = u"F_RECEIVEDATETIME"_s, .type = T::DateTime},
        {.name = u"F_CHECKOUTID"_s, .size = 20},
        {.name = u"F_CHECKOUTDATETIME"_s, .type = T::DateTime},
        {.name = u"F_GOODSNAME"_s, .size = 131},
        {.name = u"F_STARTTIMES"_s, .type = T::Decimal, .precision = 18, .scale = 2},
        {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_STARTDATETIME"_s, .type = T::DateTime},
        {.name = u"F_ENDDATETIME"_s, .type = T::DateTime},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"f_outdatetime"_s, .type = T::DateTime},
        {.name = u"f_backdatetime"_s, .type = T::DateTime},
        {.name = u"F_FALLTIME"_s, .type = T::Integer},
    };
    auto bound = [](const QString& text, const QString& time, bool end) {
        QDateTime at = BillStore::dateBound(text, end);
        const QTime t = QTime::fromString(time.trimmed(), u"HH:mm:ss"_s);
        if (at.isValid() && t.isValid() && !text.trimmed().contains(u' '))
            at.setTime(t);
        return at;
    };
    const QDateTime from = bound(aStartDate, aStartTime, false);
    const QDateTime to = bound(aEndDate, aEndTime, true);
    if (!from.isValid() || !to.isValid())
        throw EConvertError(u"日期格式错误"_s);
    QVariantList binds{from, to};
    QString where = u"r.F_DATETIME >= ? AND r.F_DATETIME <= ? AND w.F_WORKERID NOT IN "
                    u"('男', '女', '随意') AND c.F_GOODSID <> 'StopClock'"_s;
    where +=
        u" AND "_s +
        readShops(TWorkerRule::GetWorkerQueueDetial, aShopId).condition(u"r.F_SHOPID"_s, binds);
    if (!aWorkerId.trimmed().isEmpty()) {
        where += u" AND wk.F_ID = ?"_s;
        binds << aWorkerId.trimmed();
    }
    QSqlQuery q = ctx.store.exec(
        u"SELECT wk.F_ID, w.F_ISNAMED, h.F_NAME, r.F_ID, r.F_DATETIME, r.F_CHECKOUTID, "
        u"k.F_DATETIME, g.F_NAME, g.F_STARTTIMES, c.F_USERID, r.F_SHOPID, c.F_STARTDATETIME, "
        u"c.F_ENDDATETIME, r.F_HANDBRANDID, r.F_ROOMID, w.F_OUTDATETIME, w.F_BACKDATETIME, "
        u"g.F_FALLTIME FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"LEFT JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_WORKER wk ON wk.F_ARCHIVESID = w.F_WORKERID "
        u"LEFT JOIN T_HEADSHIP h ON h.F_ID = w.F_HEADSHIPID WHERE "_s +
            where + u" ORDER BY r.F_DATETIME, r.F_ID, c.F_ID, w.F_ID"_s,
        binds);
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 18; ++i)
            row << q.value(i);
        // The clock kind as the logs write it.
        row[1] = q.value(1).toInt() == 1 ? u"点钟"_s : u"排钟"_s;
        rows << row;
    }
    QList<const CatalogueField*> list;
    for (const CatalogueField& f : fields)
        list << &f;
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

} // namespace
} // namespace worker_rule

void registerWorkerRule(RpcDispatcher& d)
{
    using namespace worker_rule;
    ServerClass(d)
        .method(TWorkerRule::GetStartWorkingDataByShop, &GetStartWorkingDataByShop)
        .method(TWorkerRule::GetNormalByShopID, &GetNormalByShopID)
        .method(TWorkerRule::GetVNaturalHaveFlagByShopID, &GetVNaturalHaveFlagByShopID)
        .method(TWorkerRule::GetWorkerQueueDetial, &GetWorkerQueueDetial);
}
