/*
 * Answers narrow reads of consumption lines and technician lines, two board notices and two
 * yes-or-no style checks on open bills. Most reads only build a condition and its binds and leave
 * the select to BillStore; GetVConsumeWorkerInRecieveID merges two queries by technician line id,
 * and the two checks run their own SQL. registerConsumeRule is the entry point for the whole call
 * group: it registers these functions, names the calls that are not supported, and then lets the
 * sibling rules add theirs to the same dispatcher.
 */
#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ConsumeRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Reads of the lines of one bill, a few bills or single lines, and the change
// notices. List inputs are the stations' in-list form, parsed and bound.
namespace consume_rule {
namespace {

using BillStore::lines;
using BillStore::technicianLines;

// Technician lines of the receives: by their own receive, or by the receive
// of their line (a line moved with a technician line not yet following).
OleVariant GetByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    // The receive id alone decides, whatever the state of the bill. For several receives there is
    // GetInReceiveID, which parses a list.
    return lines(ctx, u"F_RECEIVEID = ?"_s, {aReceiveID});
}

OleVariant GetConsumeWorkerByRecieveID(ServerContext& ctx, const QString& aID)
{
    // Bound twice, because the shared condition holds its mark once for the technician line's own
    // receive and once for that of its consumption line.
    return technicianLines(ctx, BillStore::receiveTechniciansWhere(u"?"_s), {aID, aID});
}

OleVariant GetConsumeWorkerByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    // The id is that of the technician line itself, not of the consumption line it belongs to;
    // GetConsumeByAutoID below takes the latter.
    return technicianLines(ctx, u"F_ID = ?"_s, {aAutoID});
}

// The technician lines of the room's open bills.
OleVariant GetRoomHaveHeadShipWorker(ServerContext& ctx, const QString& aRoomID)
{
    // A whole subselect takes the place of the single mark. The shared condition repeats it, so
    // its one mark for the room occurs twice and the room id is bound twice. A room with open
    // bills A and B gives the technicians of both.
    const QString bills =
        u"SELECT F_ID FROM T_RECEIVE WHERE F_ROOMID = ? AND "_s + BillStore::openBill();
    return technicianLines(ctx, BillStore::receiveTechniciansWhere(bills), {aRoomID, aRoomID});
}

OleVariant GetConsumeByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    return lines(ctx, u"F_ID = ?"_s, {aAutoID});
}

// The stopped clocks of a receive (the callers pass the receive's id).
OleVariant GetStopConsumeByAutoID(ServerContext& ctx, const QString& aAutoID)
{
    return lines(ctx, u"F_RECEIVEID = ? AND F_GOODSID = 'StopClock'"_s, {aAutoID});
}

OleVariant GetConsumeByAutoIDS(ServerContext& ctx, const QString& aAutoIDs)
{
    QVariantList binds;
    // Marks and values come from the same call, which keeps their number equal. It runs before the
    // read so that binds is already filled when passed.
    const QString in = BillStore::idMarks(aAutoIDs, binds);
    return lines(ctx, u"F_ID IN ("_s + in + u')', binds);
}

OleVariant GetConsumeWorkerByAutoIDS(ServerContext& ctx, const QString& aAutoIDS)
{
    QVariantList binds;
    const QString in = BillStore::idMarks(aAutoIDS, binds);
    return technicianLines(ctx, u"F_ID IN ("_s + in + u')', binds);
}

OleVariant GetInReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    // Despite the singular name, the argument is handled as a list of receives.
    return BillStore::linesOfReceives(ctx, aReceiveID);
}

OleVariant GetConsumeWorkerInRecieveID(ServerContext& ctx, const QString& aID)
{
    return BillStore::techniciansOfReceives(ctx, aID);
}

// The technician lines of the receives with what the receipt prints beside
// them: the line's item and its name, the technician's name and number.
OleVariant GetVConsumeWorkerInRecieveID(ServerContext& ctx, const QString& pvReceiveIds)
{
    // The columns added behind the layout's own. The array is static, so the addresses put into
    // rows.fields below remain valid, and its order has to match the four values collected from
    // the second query.
    static const CatalogueField details[] = {
        {.name = u"F_GOODSID"_s, .size = 30},
        {.name = u"F_GOODSNAME"_s, .size = 100},
        {.name = u"F_WORKERNAME"_s, .size = 20},
        {.name = u"F_WORKERSHOWID"_s, .size = 10},
    };
    QVariantList binds;
    const QStringList ids = BillStore::idList(pvReceiveIds);
    const QString in = BillStore::marks(ids, binds);
    // Called only for its effect on binds; the returned marks are not needed again. The condition
    // uses the list twice, so ids A and B have to be bound as A, B, A, B for its four marks.
    BillStore::marks(ids, binds);
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsConsumeWorker"_s);
    LayoutRows rows = LayoutQuery::select(ctx.store.database(), layout,
                                          BillStore::receiveTechniciansWhere(in), binds, u"F_ID"_s);
    // Item and worker details by technician line id. They come from a second query because the
    // first returns just the layout's columns; both use the same condition and binds, here with
    // the alias w.
    QHash<QString, QVariantList> extra;
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_ID, c.F_GOODSID, g.F_NAME, k.F_NAME, k.F_ID FROM T_CONSUMEWORKER w "
        u"LEFT JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
        u"LEFT JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_WORKER k ON k.F_ARCHIVESID = w.F_WORKERID WHERE "_s +
            BillStore::receiveTechniciansWhere(in, u"w"_s),
        binds);
    // A repeated id replaces the earlier entry, so extra matches in the joins cannot multiply the
    // rows of the packet.
    while (q.next())
        extra.insert(q.value(0).toString(), {q.value(1), q.value(2), q.value(3), q.value(4)});
    // Finds the column by comparing field addresses, so the layout asked here has to be the same
    // object that the select was given.
    const int id = int(rows.fields.indexOf(layout.field(u"F_ID"_s)));
    for (const CatalogueField& f : details)
        rows.fields << &f;
    for (QVariantList& row : rows.rows) {
        // A technician line missing from the second query, for instance one removed in between,
        // gets four null values, so its row still has as many cells as there are fields. The
        // parentheses matter: braces would make a list of one element holding 4.
        const QVariantList more = extra.value(row.value(id).toString(), QVariantList(4));
        row << more;
    }
    return OleVariant(packetOf(rows));
}

void AsyncNotifyGenerateRoom(ServerContext& ctx, const QString& pvShopID)
{
    // Takes a single shop, unlike the shop lists of the board reads.
    BillStore::boardChanged(ctx, readShop(TConsumeRule::AsyncNotifyGenerateRoom, pvShopID));
}

// Charges are priced on the stations; what the server has to do when a
// receive's lines changed is to show them: the shop of that receive gets its
// board prepared again.
void AsyncNotifyGenerateSurcharge(ServerContext& ctx, const QString& pvFindType,
                                  const QString& pvFindValue)
{
    // Only a change found through a receive is handled, with the table name compared regardless of
    // case. Another find type or an empty value returns quietly, without an error to the caller.
    if (pvFindType.compare(u"T_RECEIVE", Qt::CaseInsensitive) != 0 || pvFindValue.isEmpty())
        return;
    BillStore::Changes changes;
    // Noting only collects the receive; it has to come before announce, which acts on what was
    // collected.
    changes.noteReceive(pvFindValue);
    changes.announce(ctx);
}

// Where a worker is on a clock: the technician lines of the shop's open bills
// (not checked out) whose worker is the archive number, the room and hand tag
// from the bill. Without aIsAll only clocks that have started and not ended.
OleVariant CheckWorkerIsClock(ServerContext& ctx, const QString& aWorkerID, const QString& aShopID,
                              bool aIsAll)
{
    static const CatalogueField fields[] = {
        {.name = u"F_CONSUMEWORKERID"_s, .size = 20}, {.name = u"F_CONSUMEID"_s, .size = 20},
        {.name = u"F_RECEIVEID"_s, .size = 20},       {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
    };
    // The inner joins limit the answer to technician lines that still have their consumption line
    // and receive. The worker's mark comes before the shop's, in the order they are bound below.
    QString sql = u"SELECT w.F_ID, w.F_CONSUMEID, r.F_ID, r.F_ROOMID, r.F_HANDBRANDID "
                  u"FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                  u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
                  u"WHERE w.F_WORKERID = ? AND r.F_SHOPID = ? AND "_s +
                  BillStore::openBill(u"r"_s);
    // Take a worker with one ended clock, one running and one waiting without a start: by default
    // only the running one is returned, with aIsAll all three, as long as their bills are open.
    if (!aIsAll)
        sql += u" AND c.F_STARTDATETIME IS NOT NULL AND c.F_ENDDATETIME IS NULL"_s;
    // The latest start comes first, so a caller that looks at one row sees the most recent clock.
    // The id settles equal starts.
    sql += u" ORDER BY c.F_STARTDATETIME DESC, w.F_ID"_s;
    QSqlQuery q = ctx.store.exec(sql, {aWorkerID, aShopID});
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
    // The fields are listed in the order of the select. Another column needs a change in four
    // places: the field table, the select, the row and this list.
    return OleVariant(packetOf(ctx.store.driver(),
                               {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4]}, rows));
}

// True when no open bill of the room has a line of one of the goods.
bool CheckNotCheckOutForSpecialSwitch(ServerContext& ctx, const QString& aRoomId,
                                      const QString& aSpecialGoodsIds)
{
    const QStringList goods = parseQuotedIdList(aSpecialGoodsIds);
    // With no goods to look for, nothing can stand in the way, and an IN list without entries
    // would not be valid SQL in many databases.
    if (goods.isEmpty())
        return true;
    // The room comes first because its mark stands before those of the goods.
    QVariantList binds{aRoomId};
    const QString in = BillStore::marks(goods, binds);
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*) FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID "
        u"WHERE r.F_ROOMID = ? AND "_s +
            BillStore::openBill(u"r"_s) + u" AND c.F_GOODSID IN ("_s + in + u')',
        binds);
    // COUNT(*) gives one row even when nothing matches, so the number decides: 0 gives true, 2
    // matching lines give false. Should no row come back, that is taken as no such line.
    return !q.next() || q.value(0).toInt() == 0;
}

} // namespace
} // namespace consume_rule

void registerConsumeRule(RpcDispatcher& d)
{
    using namespace consume_rule;
    namespace C = TConsumeRule;
    // Calls without a function here are still named, as notSupported, which makes this chain the
    // place to see whether a call is served. None of the ids that registerConsumeReadRule adds
    // stands in this chain, so a call served there needs no entry here.
    ServerClass(d)
        .method(C::GetByReceiveID, &GetByReceiveID)
        .notSupported(C::GetConsumeWorkerCount)
        .notSupported(C::GetConsumeGoodsCount)
        .notSupported(C::GetVConsumeNotCheckOutByID)
        .notSupported(C::GetRecommendWorkerByReceiveID)
        .method(C::GetConsumeWorkerByRecieveID, &GetConsumeWorkerByRecieveID)
        .method(C::GetConsumeWorkerByAutoID, &GetConsumeWorkerByAutoID)
        .notSupported(C::GetConsumeWorkerByConsumeID)
        .notSupported(C::GetRoomIDByConsumeID)
        .method(C::GetRoomHaveHeadShipWorker, &GetRoomHaveHeadShipWorker)
        .method(C::GetConsumeByAutoID, &GetConsumeByAutoID)
        .notSupported(C::GetConsumeAndStopByAutoID)
        .notSupported(C::CheckConsumeStopByAutoID)
        .method(C::GetStopConsumeByAutoID, &GetStopConsumeByAutoID)
        .method(C::GetConsumeByAutoIDS, &GetConsumeByAutoIDS)
        .method(C::GetConsumeWorkerByAutoIDS, &GetConsumeWorkerByAutoIDS)
        .method(C::GetInReceiveID, &GetInReceiveID)
        .method(C::GetConsumeWorkerInRecieveID, &GetConsumeWorkerInRecieveID)
        .method(C::GetVConsumeWorkerInRecieveID, &GetVConsumeWorkerInRecieveID)
        .notSupported(C::GetConsumeWorkerByAutoIDByWorkerID)
        .notSupported(C::GetConsumeInfoByReceiveId)
        .notSupported(C::GetIsBigGoodsByWorkerForSmart)
        .notSupported(C::CheckRecommendByConsumeID)
        .notSupported(C::GetNotCheckOutByReceiveId)
        .notSupported(C::GetNotCheckOutForTouchByReceiveId)
        .notSupported(C::GetRemindBillDate)
        .notSupported(C::GetNotCheckOutEnd)
        .notSupported(C::GetNotCheckOutEndBySex)
        .notSupported(C::GetNotCheckOutEndByWorkerId)
        .notSupported(C::GetPedicureWaitByWorkerId)
        .notSupported(C::GetNotCheckOutEndByRoomId)
        .notSupported(C::GetNotCheckOutEndByRoomIdByWorkerID)
        .notSupported(C::GetNotCheckOutEndAndIsEndByRoomIdByWorkerID)
        .notSupported(C::GetVNotCheckOutEndByRoomIdByWorkerID)
        .notSupported(C::GetCheckOutEndByRoomIdByWorkerID)
        .notSupported(C::GetVConsumeNotCheckOutByWorkerId)
        .notSupported(C::GetCheckOutEndByAutoIdByWorkerID)
        .notSupported(C::GetCheckOutEndByRoomIdByReceiveId)
        .notSupported(C::GetWQSNotCheckOutEnd)
        .notSupported(C::GetNotCheckOutEndByRoomIdForTouch)
        .notSupported(C::UpdateTime)
        .notSupported(C::UpdateEnterDatetimeByWorkerIdAndRoom)
        .notSupported(C::UpdateTimeByAutoIdList)
        .notSupported(C::UpdateConsumeWorkerUpAndDownDateTime)
        .notSupported(C::UpdateEnterDatetimeByAutoID)
        .notSupported(C::GetFirstStopClockConsumeAutoid)
        .notSupported(C::GetLastWalkthroughIndex)
        .notSupported(C::GetConsumeWorkerIdByWalkthrough)
        .notSupported(C::UpdateWalkthrough)
        .notSupported(C::GetConsumeByTimeByCheckOutID)
        .notSupported(C::GetVCheckoutPayment)
        .notSupported(C::GetConsumeWorkerDuctAll)
        .notSupported(C::GetConsumeWorkerDuctAllByLastReceive)
        .notSupported(C::GetConsumeWorkerDuctAllByDate)
        .notSupported(C::GetConsumeWorkerDuctSum)
        .notSupported(C::GetConInfo)
        .notSupported(C::GetConTotalInfo)
        .notSupported(C::GetConInfoBySex)
        .notSupported(C::GetConInfoByNamed)
        .method(C::AsyncNotifyGenerateRoom, &AsyncNotifyGenerateRoom)
        .method(C::AsyncNotifyGenerateSurcharge, &AsyncNotifyGenerateSurcharge)
        .notSupported(C::GetNotCheckOutEndByReceiveID)
        .notSupported(C::GetNotCheckOutRecommendByReceiveID)
        .notSupported(C::DeleteConsumeByID)
        .notSupported(C::UpdateReceiveIDByConsumeIds)
        .notSupported(C::GetVCNC_And_WokerNotNull_ByRoomID)
        .notSupported(C::GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall)
        .notSupported(C::GetHandBrandCostDataByHandBrandID)
        .notSupported(C::GetNotCheckOutEndByStartTime)
        .notSupported(C::GetConsumeWorkerNotCheckOutById)
        .notSupported(C::GetVConsumeNotCheckOutByDefaultWorker)
        .notSupported(C::GetVCNC_And_WokerNotNull_ByHandBrandID)
        .notSupported(C::GetConsumeIdByRoomIdByWorkerID)
        .notSupported(C::GetConsumeDataByRoomidAndGoodsidAndWorkerID)
        .notSupported(C::CheckAllcompletedByRoomId)
        .notSupported(C::GetExtervalVoiceConsume)
        .notSupported(C::GetNotCheckOutEndByPriorType)
        .notSupported(C::GetVGratisGoodsByPriorType)
        .method(C::CheckNotCheckOutForSpecialSwitch, &CheckNotCheckOutForSpecialSwitch)
        .notSupported(C::GetConsumeByRoomID)
        .notSupported(C::GetConsumeByHandBrandID)
        .notSupported(C::GetHandBrandInfobyRoomID)
        .notSupported(C::GetNotCheckOutByRoomAndWorker)
        .notSupported(C::CheckAllcompletedByReceiveId)
        .notSupported(C::GetHandBrandInfobyRoomIDByWorkerId)
        .notSupported(C::GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard)
        .notSupported(C::GetConsumeByWorkerID)
        .notSupported(C::GetConsumeByWorkerIDForExpenseCard)
        .notSupported(C::UpdateIsStopWalkthrough)
        .notSupported(C::UpdateWalkthroughByRoomID)
        .notSupported(C::GetWalkthroughByWorkerId)
        .notSupported(C::GetNotStartNamedWorkerList)
        .notSupported(C::GetNotStartWorkerList)
        .notSupported(C::GetNotStartWorkerData)
        .notSupported(C::GetNotStartWorkerListByHeadship)
        .notSupported(C::GetYuPaiWorkerListByHeadship)
        .notSupported(C::GetNotClockAmountByHeadShipID)
        .notSupported(C::GetNotClockRoomByWorkerID)
        .method(C::CheckWorkerIsClock, &CheckWorkerIsClock)
        .notSupported(C::GetNotStartClockByWorkerID)
        .notSupported(C::GetNotEndClockByWorkerID)
        .notSupported(C::GetNotEndClockByRoomAndWorker)
        .notSupported(C::GetAllNotStartConsumeByShop)
        .notSupported(C::GetSingleWorkerByRoomId)
        .notSupported(C::GetLastGoodsIDByWorkerID)
        .notSupported(C::SaveConsumeWorker)
        .notSupported(C::CheckIsLockConsumeWorker)
        .notSupported(C::GetConsumeCaseHistroryByReceiveId)
        .notSupported(C::SaveConsumeCaseHistoryForSmart)
        .notSupported(C::GetConsumeCaseHistoryInfoMsgByConsumeId)
        .notSupported(C::GetConsumeCaseHistoryInfoMsgByReceiveId)
        .notSupported(C::GetConsumeWorkerAmount)
        .notSupported(C::GetConsumeCheckOutPaymentDetail)
        .notSupported(C::GetDayConsumeDataByDateAndShopID)
        .notSupported(C::GetTimePhaseConsumeGoodsTypeDataByDateAndShopID)
        .notSupported(C::GetTimePhaseConsumeGoodsDataByDateAndShopID)
        .notSupported(C::GetRevenueDataByShopAndDate)
        .notSupported(C::GetWorkerClcokDetail)
        .notSupported(C::GetCheckoutPaymentByRowToCol)
        .notSupported(C::GetCheckoutTicket)
        .notSupported(C::GetAllBathAmount);
    // The sibling rules register on the same dispatcher from here, so a caller of
    // registerConsumeRule does not have to call them separately. A new rule of this group is
    // reached only once its register function is added to these calls.
    registerConsumeSaveRule(d);
    registerConsumeTeaRule(d);
    registerConsumeReadRule(d);
    registerConsumeCaseHistoryRule(d);
    registerConsumeChangeLogRule(d);
    registerConsumeStatisticRule(d);
    registerConsumeHistoryRule(d);
    registerConsumeReportRule(d);
}
