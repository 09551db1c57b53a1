#include "BillStore.h"
#include "Rules.h"
#include "WorkerQueueRules.h"
#include "WorkerQueueStore.h"

#include "core/ServerContext.h"
#include "methods/WorkerQueueRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The clock records the rotation counts turns from, and the facts the
// stations' statistics rule asks for while it builds them.
namespace worker_queue_clock_rule {
namespace {

namespace S = WorkerQueueStore;

OleVariant recordsOfLines(ServerContext& ctx, const QString& dataSet, const QString& list)
{
    QVariantList binds;
    const QString in = BillStore::marks(BillStore::idList(list), binds);
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, dataSet);
    return OleVariant(selectedPacket(ctx.store.database(), layout,
                                                   u"F_CONSUMEWORKERID IN ("_s + in + u')', binds,
                                                   u"F_DATETIME, F_ID"_s));
}

OleVariant GetWQStatisticsInConsumeWorkerAutoID(ServerContext& ctx, const QString& aAutoIDS)
{
    return recordsOfLines(ctx, u"cdsWorkerQueueStatistics"_s, aAutoIDS);
}

OleVariant GetWQStatisticsHistoryInConsumeWorkerAutoID(ServerContext& ctx, const QString& aAutoIDS)
{
    return recordsOfLines(ctx, u"cdsWorkerQueueStatisticsHistory"_s, aAutoIDS);
}

OleVariant GetVirtualStatisticsInConsumeWorkerAutoID(ServerContext& ctx, const QString& aAutoIDS)
{
    return recordsOfLines(ctx, u"cdsVirtualStatistics"_s, aAutoIDS);
}

void GetWorkerState(ServerContext& ctx, const QString& aShopID, const QString& aHeadShipId,
                    const QString& aWorkerId, QString& oWorkerState, QString& oQueueState,
                    bool& oIsOverTime)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_WORKERSTATE, F_QUEUESTATE, F_ISOVERTIME FROM "
                                 u"T_WORKERQUEUE WHERE F_SHOPID = ? AND F_HEADSHIPID = ? AND "
                                 u"F_WORKERID = ?"_s,
                                 {aShopID, aHeadShipId.trimmed(), aWorkerId.trimmed()});
    if (q.next()) {
        oWorkerState = QString::number(q.value(0).toInt());
        oQueueState = QString::number(q.value(1).toInt());
        oIsOverTime = q.value(2).toInt() == 1;
    } else {
        // A technician outside the rotation works a plain queue clock.
        oWorkerState = u"1"_s;
        oQueueState = u"2"_s;
        oIsOverTime = false;
    }
}

int GetTurnTimeByGoodsId(ServerContext& ctx, const QString& aId)
{
    QSqlQuery q =
        ctx.store.exec(u"SELECT F_FALLTIME FROM T_GOODS WHERE F_ID = ?"_s, {aId.trimmed()});
    return q.next() ? q.value(0).toInt() : 0;
}

// Small: the goods say so; timed: the goods have a clock length.
bool GetIsSmallGoods(ServerContext& ctx, const QString& aGoodsId, bool& oIsTimeGoods)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_ISSMALL, F_STARTTIMES FROM T_GOODS WHERE F_ID = ?"_s,
                                 {aGoodsId.trimmed()});
    if (!q.next()) {
        oIsTimeGoods = false;
        return false;
    }
    const std::optional<Currency> minutes = ctx.store.driver().readMoney(q.value(1));
    oIsTimeGoods = minutes ? *minutes > Currency(0) : q.value(1).toDouble() > 0;
    return q.value(0).toInt() == 1;
}

QString GetHeadShipListsByWorkerId(ServerContext& ctx, const QString& aShopId,
                                   const QString& aWorkerId)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_HEADSHIPID FROM T_WORKERQUEUE WHERE F_SHOPID = ? AND "
                                 u"F_WORKERID = ? ORDER BY F_HEADSHIPID"_s,
                                 {aShopId, aWorkerId.trimmed()});
    QStringList out;
    while (q.next())
        out << u'\'' + q.value(0).toString() + u'\'';
    return out.join(u',');
}

TDateTime GetReceiveDateTimeById(ServerContext& ctx, const QString& aReceidId, bool,
                                 QString& oRoomID)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_DATETIME, F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s,
                                 {aReceidId.trimmed()});
    if (!q.next())
        throw EDatabaseError(u"没有接待单 "_s + aReceidId.left(20));
    oRoomID = q.value(1).toString();
    return TDateTime::fromDateTime(q.value(0).toDateTime());
}

// Overtime at the record's time: the record of that time says "加班", or,
// without one, the technician's row says overtime.
bool CheckIsOverTimeByWokerId(ServerContext& ctx, const QString& pvShopID,
                              const QString& pvWorkerId, const QString& pvHeadShipId,
                              TDateTime pvWorkerQueueDateTime)
{
    const QDateTime at = pvWorkerQueueDateTime.toDateTime();
    QSqlQuery q = ctx.store.exec(u"SELECT F_TYPE, F_DATETIME FROM T_WORKERQUEUESTATISTICS WHERE "
                                 u"F_WORKERID = ? AND F_HEADSHIPID = ?"_s,
                                 {pvWorkerId.trimmed(), pvHeadShipId.trimmed()});
    while (q.next()) {
        if (std::abs(q.value(1).toDateTime().msecsTo(at)) < 1000)
            return q.value(0).toString() == u"加班";
    }
    q.finish();
    QSqlQuery row = ctx.store.exec(u"SELECT F_ISOVERTIME FROM T_WORKERQUEUE WHERE F_SHOPID = ? AND "
                                   u"F_WORKERID = ? AND F_HEADSHIPID = ?"_s,
                                   {pvShopID, pvWorkerId.trimmed(), pvHeadShipId.trimmed()});
    return row.next() && row.value(0).toInt() == 1;
}

const QString kRecordColumns =
    u"F_ID, F_WORKERID, F_HEADSHIPID, F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, "
    u"F_GOODSFULLTIME, F_CONSUMEWORKERID, F_SHOPID, F_USERID, F_REMARK, F_GOODSID, "
    u"F_STARTTIMEBYPLAN, F_STARTTIMEBYGOODS, F_ENDDATETIME, F_TYPE_REPORT"_s;

// Moves the shop's current records (up to a time, when given) to the
// history and refreshes the turns, in one transaction.
bool devolve(ServerContext& ctx, const QString& shop, const QDateTime& upTo)
{
    QString where = u"(F_SHOPID = ? OR F_SHOPID IS NULL OR F_SHOPID = '')"_s;
    QVariantList binds{shop};
    if (upTo.isValid()) {
        where += u" AND F_DATETIME <= ?"_s;
        binds << upTo;
    }
    return WorkerQueueChange::run(ctx, shop, [&](QList<QueueRotation::Row>&) {
        ctx.store.exec(u"INSERT INTO T_WORKERQUEUESTATISTICS_H (%1) SELECT %1 FROM "
                       u"T_WORKERQUEUESTATISTICS WHERE %2"_s.arg(kRecordColumns, where),
                       binds);
        ctx.store.exec(u"DELETE FROM T_WORKERQUEUESTATISTICS WHERE "_s + where, binds);
        return true;
    });
}

bool DevolveWorkerQueueStatisticsData(ServerContext& ctx, const QString& aCurShopId)
{
    const QString shop = readShop(TWorkerQueueRule::DevolveWorkerQueueStatisticsData, aCurShopId);
    return devolve(ctx, shop, {});
}

bool DevolveWorkerQueueStatisticsByDate(ServerContext& ctx, const QString& aDateTime,
                                        const QString& aCurShopId)
{
    const QString shop = readShop(TWorkerQueueRule::DevolveWorkerQueueStatisticsByDate, aCurShopId);
    const QDateTime upTo = BillStore::dateBound(aDateTime, true);
    if (!upTo.isValid())
        throw EConvertError(u"日期格式错误"_s);
    return devolve(ctx, shop, upTo);
}

bool isFixedKind(const QString& type)
{
    return type == u"奖钟" || type == u"罚钟" || type == u"跳钟";
}

// A record of the current or the history table; kinds "奖钟", "罚钟" and
// "跳钟" are never changed, nor made.
bool modifyType(ServerContext& ctx, const QString& table, const QString& id, const QString& type,
                int turns)
{
    const QString t = type.trimmed();
    if (t.isEmpty() || isFixedKind(t) || t.size() > 20)
        return false;
    StoreTransaction tr(ctx.store);
    QSqlQuery q = ctx.store.exec(u"SELECT F_TYPE, F_SHOPID FROM %1 WHERE F_ID = ?"_s.arg(table),
                                 {id.trimmed()});
    if (!q.next() || isFixedKind(q.value(0).toString()) || q.value(0).toString() == t)
        return false;
    const QString old = q.value(0).toString();
    const QString shop = q.value(1).toString();
    q.finish();
    QSqlQuery u = ctx.store.exec(u"UPDATE %1 SET F_TYPE = ?, F_TYPE_REPORT = ?, F_TURNTIME = ? "
                                 u"WHERE F_ID = ? AND F_TYPE = ?"_s.arg(table),
                                 {t, t, turns, id.trimmed(), old});
    if (u.numRowsAffected() != 1)
        return false;
    if (table == u"T_WORKERQUEUESTATISTICS" && !shop.isEmpty()) {
        S::lockShop(ctx.store, shop);
        S::refreshShop(ctx.store, shop, Clock::currentDateTime());
    }
    tr.commit();
    return true;
}

bool ModifyWorkerQueueTypeByIDAndType(ServerContext& ctx, const QString& AID, const QString& AType,
                                      int ATurntime)
{
    return modifyType(ctx, u"T_WORKERQUEUESTATISTICS"_s, AID, AType, ATurntime);
}

bool ModifyWorkerQueueTypeByIDAndTypeByServe(ServerContext& ctx, const QString& AID,
                                             const QString& AType, int ATurntime)
{
    // A checked-out bill's record may have been moved to the history already.
    return modifyType(ctx, u"T_WORKERQUEUESTATISTICS"_s, AID, AType, ATurntime) ||
           modifyType(ctx, u"T_WORKERQUEUESTATISTICS_H"_s, AID, AType, ATurntime);
}

bool ModifyWorkerQueueEndDateTimeByID(ServerContext& ctx, const QString& AID,
                                      const QString& ADateTime)
{
    const QDateTime end = BillStore::dateBound(ADateTime, false);
    if (!end.isValid())
        throw EConvertError(u"日期格式错误"_s);
    QSqlQuery q =
        ctx.store.exec(u"UPDATE T_WORKERQUEUESTATISTICS SET F_ENDDATETIME = ? WHERE F_ID = ?"_s,
                       {end, AID.trimmed()});
    return q.numRowsAffected() == 1;
}

} // namespace
} // namespace worker_queue_clock_rule

void registerWorkerQueueClockRule(RpcDispatcher& d)
{
    using namespace worker_queue_clock_rule;
    namespace W = TWorkerQueueRule;
    ServerClass(d)
        .method(W::GetWorkerState, &GetWorkerState)
        .method(W::GetWQStatisticsInConsumeWorkerAutoID, &GetWQStatisticsInConsumeWorkerAutoID)
        .method(W::GetWQStatisticsHistoryInConsumeWorkerAutoID,
                &GetWQStatisticsHistoryInConsumeWorkerAutoID)
        .method(W::GetVirtualStatisticsInConsumeWorkerAutoID,
                &GetVirtualStatisticsInConsumeWorkerAutoID)
        // At checkout the bill is still open: the same records.
        .method(W::GetWQStatisticsInConsumeWorkerAutoIDByCheckout,
                &GetWQStatisticsInConsumeWorkerAutoID)
        .method(W::GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout,
                &GetWQStatisticsHistoryInConsumeWorkerAutoID)
        .method(W::GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout,
                &GetVirtualStatisticsInConsumeWorkerAutoID)
        .method(W::GetTurnTimeByGoodsId, &GetTurnTimeByGoodsId)
        .method(W::GetIsSmallGoods, &GetIsSmallGoods)
        .method(W::GetHeadShipListsByWorkerId, &GetHeadShipListsByWorkerId)
        .method(W::GetReceiveDateTimeById, &GetReceiveDateTimeById)
        .method(W::CheckIsOverTimeByWokerId, &CheckIsOverTimeByWokerId)
        .method(W::DevolveWorkerQueueStatisticsData, &DevolveWorkerQueueStatisticsData)
        .method(W::DevolveWorkerQueueStatisticsByDate, &DevolveWorkerQueueStatisticsByDate)
        .method(W::ModifyWorkerQueueTypeByIDAndType, &ModifyWorkerQueueTypeByIDAndType)
        .method(W::ModifyWorkerQueueTypeByIDAndTypeByServe,
                &ModifyWorkerQueueTypeByIDAndTypeByServe)
        .method(W::ModifyWorkerQueueEndDateTimeByID, &ModifyWorkerQueueEndDateTimeByID);
}
