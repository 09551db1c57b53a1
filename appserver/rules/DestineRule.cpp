/*
 * Serves the reservations: reads for the room and technician views, for the order entry's hints
 * and for a bill, and one write that changes a reservation's state. The time-span reads share one
 * idea of "waiting": the state is 正常 and no bill id is set. UpdateState therefore decides what
 * they show, since a reservation given another state drops out of them. The two hint methods
 * differ only in one condition and share a common query. The reads keep no state between calls,
 * and the write runs in a rule transaction.
 */
#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"
#include "RuleTransaction.h"

#include "core/ServerContext.h"
#include "methods/DestineRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace destine_rule {
namespace {

// The window's reservations still waiting for their guests, one row per reserved
// technician (a reservation without one gives a row without a technician, so that its room
// still shows), in start order.
OleVariant GetOneDayDataByCurTime(ServerContext& ctx, const QString& aStartDateTime,
                                  const QString& aEndDateTime, const QString& aShopID)
{
    static const CatalogueField worker{.name = u"F_WORKERID"_s, .size = 10};
    static const CatalogueField room{.name = u"F_ROOMID"_s, .size = 10};
    static const CatalogueField time{.name = u"F_TIME"_s, .type = CatalogueFieldType::Time};
    // The values stand in the order of the placeholders: shop, state, start, end. The flag given
    // to dateBound tells the lower bound (false) from the upper one (true), and the query includes
    // both ends.
    const QVariantList binds{aShopID, u"正常"_s, BillStore::dateBound(aStartDateTime, false),
                             BillStore::dateBound(aEndDateTime, true)};
    // F_RECEIVEID is tested for NULL and for the empty string because SQL does not treat NULL as
    // equal to ''; either one means that no bill exists yet. A reservation with two technicians
    // gives two rows with the same room and time.
    QSqlQuery q =
        ctx.store.exec(u"SELECT w.F_WORKERID, d.F_ROOMID, d.F_STARTDATETIME FROM T_DESTINE d "
                       u"LEFT JOIN T_DESTINEWORKER w ON w.F_DESTINEID = d.F_ID "
                       u"WHERE d.F_SHOPID = ? AND d.F_STATE = ? "
                       u"AND (d.F_RECEIVEID IS NULL OR d.F_RECEIVEID = '') "
                       u"AND d.F_STARTDATETIME >= ? AND d.F_STARTDATETIME <= ? "
                       u"ORDER BY d.F_STARTDATETIME, d.F_ID, w.F_WORKERID"_s,
                       binds);
    QList<QVariantList> rows;
    while (q.next()) {
        // The driver's value is first turned into a real date-time, from which the time of day can
        // be taken: a reservation starting at 14:30 on any day answers 14:30. A null start stays
        // null instead of being turned into a time.
        const OleVariant start =
            storeRead(ctx.store.driver(), q.value(2), CatalogueFieldType::DateTime);
        const QVariant timeOfDay =
            start.isNull() ? QVariant() : QVariant(start.toDateTime().time());
        // The order of the values must match the field list given to packetOf below: technician,
        // room, time.
        rows << QVariantList{q.value(0), q.value(1), timeOfDay};
    }
    return OleVariant(packetOf(ctx.store.driver(), {&worker, &room, &time}, rows));
}

// The reservations of one technician (archive id) that start in the span and still wait for
// their guests; the order entry only counts them. aCurDatetime is the caller's clock, kept for
// the callers that send it.
OleVariant GetWorkerOneDayDestineData(ServerContext& ctx, const QString& aStartDateTime,
                                      const QString& aEndDateTime, const QString& aWorkerID,
                                      const QString& /*aCurDatetime*/, const QString& aShopID)
{
    static const CatalogueField id{.name = u"F_ID"_s, .size = 20};
    static const CatalogueField worker{.name = u"F_WORKERID"_s, .size = 10};
    static const CatalogueField room{.name = u"F_ROOMID"_s, .size = 10};
    static const CatalogueField start{.name = u"F_STARTDATETIME"_s,
                                      .type = CatalogueFieldType::DateTime};
    // The technician comes first here because the query names w.F_WORKERID before the shop; the
    // order must follow the placeholders.
    const QVariantList binds{aWorkerID, aShopID, u"正常"_s,
                             BillStore::dateBound(aStartDateTime, false),
                             BillStore::dateBound(aEndDateTime, true)};
    // The inner join leaves out reservations without a technician, which could not match the
    // archive id anyway. As the caller counts rows, a further join that multiplies them would
    // change its result.
    QSqlQuery q =
        ctx.store.exec(u"SELECT d.F_ID, w.F_WORKERID, d.F_ROOMID, d.F_STARTDATETIME "
                       u"FROM T_DESTINE d JOIN T_DESTINEWORKER w ON w.F_DESTINEID = d.F_ID "
                       u"WHERE w.F_WORKERID = ? AND d.F_SHOPID = ? AND d.F_STATE = ? "
                       u"AND (d.F_RECEIVEID IS NULL OR d.F_RECEIVEID = '') "
                       u"AND d.F_STARTDATETIME >= ? AND d.F_STARTDATETIME <= ? "
                       u"ORDER BY d.F_STARTDATETIME, d.F_ID"_s,
                       binds);
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3)};
    return OleVariant(packetOf(ctx.store.driver(), {&id, &worker, &room, &start}, rows));
}

// The reservations that led to a bill; an empty id names none.
OleVariant GetDestinesByReceiveID(ServerContext& ctx, const QString& aReceiveID)
{
    const QString id = aReceiveID.trimmed();
    // A blank id needs the 1 = 0 condition, since an equality with '' would return the
    // reservations whose bill id is stored as an empty string, which are still waiting. The
    // condition and the binds switch together, so that the number of placeholders and values
    // agrees.
    return BillMarks::tableRows(ctx, u"T_DESTINE"_s, id.isEmpty() ? u"1 = 0"_s : u"F_RECEIVEID = ?"_s,
                                id.isEmpty() ? QVariantList{} : QVariantList{id}, u"F_ID"_s);
}

// The hint's reservations (appserver/rules/destine-hint-reads.md): one row per reserved
// technician, or one without a technician, of the reservations still waiting that start in
// the span and match the one bound condition.
OleVariant destineInfo(ServerContext& ctx, const QString& aStartDateTime,
                       const QString& aEndDateTime, const QString& aCondition,
                       const QString& aValue, const QString& aShopID)
{
    // The names are those the caller sees, not always those of the source columns: F_ShowWorkerID
    // is filled from T_WORKER.F_ID and F_ROOMSHOWID from T_ROOM.F_SHOWID. Values are matched to
    // fields by position.
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_ShowWorkerID"_s, .size = 10},
        {.name = u"F_ROOMSHOWID"_s, .size = 10},
        {.name = u"F_NAME"_s, .size = 30},
        {.name = u"F_TELEPHONE"_s, .size = 30},
        {.name = u"F_STARTDATETIME"_s, .type = CatalogueFieldType::DateTime},
    };
    // aValue must stay last, because its placeholder arrives with aCondition at the end of the
    // WHERE clause.
    const QVariantList binds{aShopID, u"正常"_s, BillStore::dateBound(aStartDateTime, false),
                             BillStore::dateBound(aEndDateTime, true), aValue};
    // aCondition becomes part of the SQL text, so it has to be a fixed string from the code with
    // exactly one placeholder; caller input belongs in aValue. The left joins keep a reservation
    // whose technician or room has no master record, with the looked-up columns empty.
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_WORKERID, wk.F_ID, rm.F_SHOWID, d.F_NAME, d.F_TELEPHONE, d.F_STARTDATETIME "
        u"FROM T_DESTINE d LEFT JOIN T_DESTINEWORKER w ON w.F_DESTINEID = d.F_ID "
        u"LEFT JOIN T_WORKER wk ON wk.F_ARCHIVESID = w.F_WORKERID "
        u"LEFT JOIN T_ROOM rm ON rm.F_ID = d.F_ROOMID "
        u"WHERE d.F_SHOPID = ? AND d.F_STATE = ? "
        u"AND (d.F_RECEIVEID IS NULL OR d.F_RECEIVEID = '') "
        u"AND d.F_STARTDATETIME >= ? AND d.F_STARTDATETIME <= ? AND "_s +
            aCondition + u" ORDER BY d.F_STARTDATETIME, d.F_ID, w.F_WORKERID"_s,
        binds);
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0), q.value(1), q.value(2),
                             q.value(3), q.value(4), q.value(5)};
    return OleVariant(packetOf(ctx.store.driver(),
                               {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4],
                                &fields[5]},
                               rows));
}

OleVariant GetWorkerDestineInfoByDate(ServerContext& ctx, const QString& aStartDateTime,
                                      const QString& aEndDateTime, const QString& aWorkerID,
                                      const QString& aShopID)
{
    // A condition on w.F_WORKERID is never true for NULL, so despite the left join this read gives
    // no rows without a technician. If a reservation has two technicians, only the row of the one
    // asked for comes back.
    return destineInfo(ctx, aStartDateTime, aEndDateTime, u"w.F_WORKERID = ?"_s, aWorkerID,
                       aShopID);
}

OleVariant GetRoomDestineInfoByDate(ServerContext& ctx, const QString& aStartDateTime,
                                    const QString& aEndDateTime, const QString& aRoomID,
                                    const QString& aShopID)
{
    // The condition is on the reservation itself, so all its technicians are listed, and a
    // reservation without one still gives its single row.
    return destineInfo(ctx, aStartDateTime, aEndDateTime, u"d.F_ROOMID = ?"_s, aRoomID, aShopID);
}

} // namespace
} // namespace destine_rule

namespace destine_rule {
namespace {

// A reservation's state, as the states the reservation windows keep ("正常" while it waits
// for its guests); one row or none.
bool UpdateState(ServerContext& ctx, const QString& aID, const QString& aState,
                 QString& oMessage)
{
    oMessage.clear();
    const QString state = aState.trimmed();
    // Refused before a transaction is opened. Only emptiness and length are tested, not whether
    // the state is a known one: 正常 has 2 characters and passes, a text of 11 does not.
    if (aID.trimmed().isEmpty() || state.isEmpty() || state.size() > 10) {
        oMessage = u"预约状态不正确"_s;
        return false;
    }
    // Filled by the lambda through its reference capture. It stays false when the update throws or
    // matches no row.
    bool changed = false;
    RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery q = ctx.store.exec(u"UPDATE T_DESTINE SET F_STATE = ? WHERE F_ID = ?"_s,
                                     {state, aID});
        changed = q.numRowsAffected() > 0;
    });
    // The message is set only when none is there yet, so an error reported by the transaction is
    // not replaced by "does not exist". An empty message at this point means that the update ran
    // without finding the reservation.
    if (!changed && oMessage.isEmpty())
        oMessage = u"预约单[%1]不存在"_s.arg(aID);
    return changed;
}

} // namespace
} // namespace destine_rule

void registerDestineRule(RpcDispatcher& d)
{
    using namespace destine_rule;
    // The published name GetByReceiveID is served by GetDestinesByReceiveID; the other handlers
    // carry the same name as their method.
    ServerClass(d)
        .method(TDestineRule::GetOneDayDataByCurTime, &GetOneDayDataByCurTime)
        .method(TDestineRule::GetWorkerOneDayDestineData, &GetWorkerOneDayDestineData)
        .method(TDestineRule::GetByReceiveID, &GetDestinesByReceiveID)
        .method(TDestineRule::GetWorkerDestineInfoByDate, &GetWorkerDestineInfoByDate)
        .method(TDestineRule::GetRoomDestineInfoByDate, &GetRoomDestineInfoByDate)
        .method(TDestineRule::UpdateState, &UpdateState);
}
