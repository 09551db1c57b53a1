/*
 * Reads T_RCCALL for the station's call lists and worker statistics, and closes calls by handing a
 * condition to BillMarks. The two list methods differ only in their condition: both go through
 * calls(), which runs one shared SELECT and packs the rows by the field list of callFields(). The
 * closing methods all end in BillMarks::endCalls, which gets the WHERE text, its binds, the new
 * state, and a worker or a user name where there is one. The handlers keep no state between calls
 * apart from constant field tables. registerRoomCallRule ties each handler to its remote name.
 */
#include "BillMarks.h"
#include "BillStore.h"

#include "core/ServerContext.h"
#include "methods/RoomCallRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"

#include <QMap>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The open room calls of a shop and their closing (docs/station/bill-marks-and-reminders.md).
// Every close is followed by the board routine, whatever the caller notifies.
namespace room_call_rule {
namespace {

using BillMarks::CallAnswered;
using BillMarks::CallCancelled;

// Answers the room's calls from the room itself; oType is the kind answered.
int SucceedRoom(ServerContext& ctx, const QString& aShopID, const QString& aRoomID,
                const QString& aWorkerID, QString& oType)
{
    const QString shop = readShop(TRoomCallRule::SucceedRoom, aShopID);
    // Set before any call is closed, so the caller gets the kind even when the room had nothing
    // open.
    oType = QString::number(BillMarks::RoomCall);
    return BillMarks::endCalls(ctx, u"F_SHOPID = ? AND F_ROOMID = ? AND F_TYPE = 0"_s,
                               {shop, aRoomID}, CallAnswered, aWorkerID, {});
}

// Describes the columns of the SELECT in calls(), in the same order. A column added, dropped or
// moved in one place must change in the other too, or values land under the wrong field name.
QList<const CatalogueField*> callFields()
{
    static const CatalogueField fields[] = {
        {.name = u"F_DATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_SHOWID"_s, .size = 10},
        {.name = u"F_MSG"_s, .size = 200},
        {.name = u"F_TYPE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_ROOMID"_s, .size = 10},
        {.name = u"F_ID"_s, .size = 40},
        {.name = u"F_STATE"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_ENDDATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_WORKERID"_s, .size = 20},
        {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
    };
    // Built once, on first use. The list holds pointers only, which stay valid because the array
    // they point into is static as well.
    static const QList<const CatalogueField*> list = [] {
        QList<const CatalogueField*> l;
        // The loop variable must stay a reference: with a copy, the stored address would dangle
        // after each turn.
        for (const CatalogueField& f : fields)
            l << &f;
        return l;
    }();
    return list;
}

// The where text is spliced into the statement as it stands, so values belong in binds, one per
// question mark and in the same order. Columns need the c. prefix, because T_ROOM also has F_ID
// and F_SHOPID and a bare name would be ambiguous.
OleVariant calls(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    // The left join keeps a call whose room record no longer exists; its F_SHOWID is then null.
    // F_ROOMID and F_ID break ties, so calls of the same moment come in a stable order.
    QSqlQuery q = ctx.store.exec(
        u"SELECT c.F_DATETIME, rm.F_SHOWID, c.F_MSG, c.F_TYPE, c.F_ROOMID, c.F_ID, c.F_STATE, "
        u"c.F_ENDDATETIME, c.F_WORKERID, c.F_USERID, c.F_SHOPID FROM T_RCCALL c "
        u"LEFT JOIN T_ROOM rm ON rm.F_ID = c.F_ROOMID WHERE "_s +
            where + u" ORDER BY c.F_DATETIME, c.F_ROOMID, c.F_ID"_s,
        binds);
    return BillMarks::queryRows(ctx, callFields(), q);
}

// The open calls, a postponed reminder only once its minutes have run out.
OleVariant GetRoomCallDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    // The parentheses keep the OR within the shop and state conditions; without them, due calls of
    // other shops and closed ones would match. A call due at 10:30 is left out at 10:20 and listed
    // from 10:30 on.
    return calls(ctx,
                 u"c.F_SHOPID = ? AND c.F_STATE = 0 AND (c.F_DUETIME IS NULL OR c.F_DUETIME <= ?)"_s,
                 {aShopID, Clock::currentDateTime()});
}

OleVariant GetRoomCallDataByDate(ServerContext& ctx, const QString& aStart, const QString& aEnd,
                                 const QString& aShopID)
{
    // condition() adds the shop binds first and the two dates follow, matching the order of the
    // question marks in the finished text.
    QVariantList binds;
    const QString shops =
        readShops(TRoomCallRule::GetRoomCallDataByDate, aShopID).condition(u"c.F_SHOPID"_s, binds);
    binds << BillStore::dateBound(aStart, false) << BillStore::dateBound(aEnd, true);
    return calls(ctx, shops + u" AND c.F_DATETIME >= ? AND c.F_DATETIME <= ?"_s, binds);
}

// Per shop and worker who answered calls of the period: how many and their minutes in all
// (the station works out the minutes per call). The worker box is sent as typed: an archive
// number, or a worker id the archive numbers of that id stand for.
OleVariant GetRoomCallEfficiencyDataByDate(ServerContext& ctx, const QString& aStart,
                                           const QString& aEnd, const QString& aShopID,
                                           const QString& aWorkerID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_WORKERID"_s, .size = 20},
        {.name = u"F_COUNT"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_TIMECOUNT"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 18,
         .scale = 2},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3]};
    QVariantList binds;
    // The period is measured on when the call was made, not on when it was answered. Calls closed
    // without a worker are left out, since there is nobody to credit.
    QString where = readShops(TRoomCallRule::GetRoomCallEfficiencyDataByDate, aShopID)
                        .condition(u"F_SHOPID"_s, binds) +
                    u" AND F_DATETIME >= ? AND F_DATETIME <= ? AND F_STATE = 1 AND "
                    u"F_WORKERID IS NOT NULL AND F_WORKERID <> ''"_s;
    binds << BillStore::dateBound(aStart, false) << BillStore::dateBound(aEnd, true);
    if (const QString worker = aWorkerID.trimmed(); !worker.isEmpty()) {
        where += u" AND (F_WORKERID = ? OR F_WORKERID IN (SELECT F_ARCHIVESID FROM T_WORKER "
                 u"WHERE F_ID = ?))"_s;
        // Bound twice, once for the direct match and once for the subquery. A blank box adds
        // neither condition nor binds, so all workers are covered.
        binds << worker << worker;
    }
    // Fetches one row per call without grouping; workerEfficiency turns them into counts and
    // minutes.
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_WORKERID, F_DATETIME, F_ENDDATETIME, F_SHOPID FROM T_RCCALL WHERE "_s + where,
        binds);
    QList<QVariantList> rows;
    // The values follow the order of the field table above: shop, worker, count, minutes.
    for (const BillMarks::WorkerEfficiency& w : BillMarks::workerEfficiency(q, true))
        rows << QVariantList{w.shop, w.worker, w.count, QVariant::fromValue(w.minutes)};
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

// Pauses (true) or resumes the room's automatic tea reminders.
bool SetRoomAutoTeaStopByRoomID(ServerContext& ctx, const QString& ARoomID, const QString& AShopID,
                                bool AIsStop)
{
    const QString shop = readShop(TRoomCallRule::SetRoomAutoTeaStopByRoomID, AShopID);
    // The column says whether reminders are on, so the flag is inverted: AIsStop true stores 0,
    // false stores 1. The shop is part of the condition, so a room of another shop matches no row,
    // and the answer is false with no change announced.
    QSqlQuery q =
        ctx.store.exec(u"UPDATE T_ROOM SET F_ISAUTOTEAREMIND = ? WHERE F_ID = ? AND F_SHOPID = ?"_s,
                       {AIsStop ? 0 : 1, ARoomID, shop});
    const bool done = q.numRowsAffected() > 0;
    if (done)
        BillMarks::changed(ctx, shop);
    return done;
}

// The pop-up window passes the call's room.
bool CancelWorkerAddClockAwake(ServerContext& ctx, const QString& AID, const QString& AUserName)
{
    // Despite its name, AID is compared with F_ROOMID, so every call of type 3 matching that room
    // is addressed, not a single call. The number of calls closed is not passed on: the answer is
    // true even if there were none.
    BillMarks::endCalls(ctx, u"F_ROOMID = ? AND F_TYPE = 3"_s, {AID}, CallCancelled, {},
                        AUserName);
    return true;
}

// Does the same as CancelWorkerAddClockAwake, but takes the user name first and the room second.
// Both are strings, so a mix-up would compile.
bool CancelWorkerAddClockAwakeByRoomID(ServerContext& ctx, const QString& aUserName,
                                       const QString& aRoomID)
{
    BillMarks::endCalls(ctx, u"F_ROOMID = ? AND F_TYPE = 3"_s, {aRoomID}, CallCancelled, {},
                        aUserName);
    return true;
}

bool CancelTeaAwakeByRoomID(ServerContext& ctx, const QString& aRoomID)
{
    // F_KIND = 0 narrows the cancelling; calls of type 1 with another kind stay as they are.
    // Neither a worker nor a user name is handed over.
    BillMarks::endCalls(ctx, u"F_ROOMID = ? AND F_TYPE = 1 AND F_KIND = 0"_s, {aRoomID},
                        CallCancelled, {}, {});
    return true;
}

} // namespace
} // namespace room_call_rule

// AsyncNotifyGenerateRoom is registered with the other room services.
void registerRoomCallRule(RpcDispatcher& d)
{
    using namespace room_call_rule;
    namespace C = TRoomCallRule;
    // The handlers sit in an unnamed namespace, so other files reach them only through this
    // registration; a new one needs its line here.
    ServerClass(d)
        .notSupported(C::GetRoomCallState)
        .notSupported(C::AddNewRoom)
        .method(C::SucceedRoom, &SucceedRoom)
        .method(C::GetRoomCallDataByShopID, &GetRoomCallDataByShopID)
        .method(C::GetRoomCallDataByDate, &GetRoomCallDataByDate)
        .method(C::GetRoomCallEfficiencyDataByDate, &GetRoomCallEfficiencyDataByDate)
        .notSupported(C::ProssRoomCall)
        .notSupported(C::GetIsAutoTeaByRoomID)
        .method(C::SetRoomAutoTeaStopByRoomID, &SetRoomAutoTeaStopByRoomID)
        .notSupported(C::AddWorkerAddClockAwake)
        .method(C::CancelWorkerAddClockAwake, &CancelWorkerAddClockAwake)
        .method(C::CancelWorkerAddClockAwakeByRoomID, &CancelWorkerAddClockAwakeByRoomID)
        .method(C::CancelTeaAwakeByRoomID, &CancelTeaAwakeByRoomID)
        .notSupported(C::CheckWorkerHaveNotStartConsume)
        .notSupported(C::GetRemoteRoomCallByServe)
        .notSupported(C::SaveRoomCallByServe);
}
