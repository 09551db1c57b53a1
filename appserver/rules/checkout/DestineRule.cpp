#include "BillMarks.h"
#include "BillStore.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/DestineRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/LayoutQuery.h"
#include "store/RowReader.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"
#include "dataset/FieldValue.h"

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
    const QVariantList binds{aShopID, u"正常"_s, BillStore::dateBound(aStartDateTime, false),
                             BillStore::dateBound(aEndDateTime, true)};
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
        const OleVariant start =
            storeRead(ctx.store.driver(), q.value(2), CatalogueFieldType::DateTime);
        const QVariant timeOfDay =
            start.isNull() ? QVariant() : QVariant(start.toDateTime().time());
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
    const QVariantList binds{aWorkerID, aShopID, u"正常"_s,
                             BillStore::dateBound(aStartDateTime, false),
                             BillStore::dateBound(aEndDateTime, true)};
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
    return BillMarks::tableRows(ctx, u"T_DESTINE"_s,
                                id.isEmpty() ? u"1 = 0"_s : u"F_RECEIVEID = ?"_s,
                                id.isEmpty() ? QVariantList{} : QVariantList{id}, u"F_ID"_s);
}

// The hint's reservations (docs/server/checkout.md): one row per reserved
// technician, or one without a technician, of the reservations still waiting that start in
// the span and match the one bound condition.
OleVariant destineInfo(ServerContext& ctx, const QString& aStartDateTime,
                       const QString& aEndDateTime, const QString& aCondition,
                       const QString& aValue, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_WORKERID"_s, .size = 10},
        {.name = u"F_ShowWorkerID"_s, .size = 10},
        {.name = u"F_ROOMSHOWID"_s, .size = 10},
        {.name = u"F_NAME"_s, .size = 30},
        {.name = u"F_TELEPHONE"_s, .size = 30},
        {.name = u"F_STARTDATETIME"_s, .type = CatalogueFieldType::DateTime},
        // The reservation window leaves the reservation it changes out of its overlap check.
        {.name = u"F_DESTINEID"_s, .size = 10},
    };
    const QVariantList binds{aShopID, u"正常"_s, BillStore::dateBound(aStartDateTime, false),
                             BillStore::dateBound(aEndDateTime, true), aValue};
    QSqlQuery q = ctx.store.exec(
        u"SELECT w.F_WORKERID, wk.F_ID, rm.F_SHOWID, d.F_NAME, d.F_TELEPHONE, d.F_STARTDATETIME, "
        u"d.F_ID "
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
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3),
                             q.value(4), q.value(5), q.value(6)};
    return OleVariant(packetOf(
        ctx.store.driver(),
        {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5], &fields[6]},
        rows));
}

OleVariant GetWorkerDestineInfoByDate(ServerContext& ctx, const QString& aStartDateTime,
                                      const QString& aEndDateTime, const QString& aWorkerID,
                                      const QString& aShopID)
{
    return destineInfo(ctx, aStartDateTime, aEndDateTime, u"w.F_WORKERID = ?"_s, aWorkerID,
                       aShopID);
}

OleVariant GetRoomDestineInfoByDate(ServerContext& ctx, const QString& aStartDateTime,
                                    const QString& aEndDateTime, const QString& aRoomID,
                                    const QString& aShopID)
{
    return destineInfo(ctx, aStartDateTime, aEndDateTime, u"d.F_ROOMID = ?"_s, aRoomID, aShopID);
}

} // namespace
} // namespace destine_rule

namespace destine_rule {
namespace {

using dataset::CellState;
using dataset::RecordStatus;

const QString kOpen = u"正常"_s;
const QString kDone = u"完成"_s;
const QString kCancelled = u"取消"_s;

// An open reservation: still waiting for its guest, no bill made for it (alias "d").
const QString kOpenWhere = u"d.F_STATE = ? AND (d.F_RECEIVEID IS NULL OR d.F_RECEIVEID = '')"_s;
// Made through an online channel (0 or empty is the desk).
const QString kOnlineWhere = u"COALESCE(d.F_SOURCE, 0) <> 0"_s;

// The shops of a shop argument, one id or a quoted list, as marks appended to binds.
QString shopMarks(const QString& aShopID, QVariantList& binds)
{
    return BillStore::marks(parseQuotedIdList(aShopID), binds);
}

// A start or end a station sends for one reservation: a date-time, to the minute or the
// second.
QDateTime reservationTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const QString& f : {u"yyyy-MM-dd HH:mm:ss"_s, u"yyyy-MM-dd HH:mm"_s}) {
        const QDateTime at = QDateTime::fromString(t, f);
        if (at.isValid())
            return at;
    }
    throw EConvertError(u"日期格式错误: "_s + text.left(40));
}

// The reservation lists: every column of T_DESTINE, the room's show number and the first
// reserved technician (archive id and worker number). where and orderBy are fixed texts on
// alias d with ? for every value; limit < 0 is no limit. The technicians are read once for the
// whole list: looked up per row, a month's list would sort each reservation's technicians
// again.
OleVariant reservationList(ServerContext& ctx, const QString& where, const QVariantList& binds,
                           const QString& orderBy, int limit = -1, bool perTechnician = false)
{
    static const CatalogueField roomShow{.name = u"F_ROOMSHOWID"_s, .size = 10};
    static const CatalogueField worker{.name = u"F_WORKERID"_s, .size = 10};
    static const CatalogueField workerShow{.name = u"F_ShowWORKERID"_s, .size = 10};
    const QSqlDatabase db = ctx.store.database();

    // The first technician of each reservation the list holds, by F_AutoID then key.
    struct First
    {
        qint64 autoId;
        QString key, worker;
    };
    // Every technician of each reservation, first by F_AutoID then key; a list that shows one
    // row per technician (the day list) takes them all, the others the first.
    QHash<QString, QList<First>> first;
    {
        RowReader r(db,
                    u"SELECT w.F_DESTINEID, w.F_WORKERID, COALESCE(w.F_AutoID, 0), w.F_ID "
                    u"FROM T_DESTINE d JOIN T_DESTINEWORKER w ON w.F_DESTINEID = d.F_ID WHERE "_s +
                        where,
                    binds, u"T_DESTINEWORKER"_s);
        while (r.next()) {
            if (r.kind(0) == RowReader::Kind::Null || r.kind(1) == RowReader::Kind::Null)
                continue;
            first[r.value(0).toString()].append(
                {r.value(2).toLongLong(), r.value(3).toString(), r.value(1).toString()});
        }
        for (QList<First>& list : first) {
            std::sort(list.begin(), list.end(), [](const First& a, const First& b) {
                return std::tie(a.autoId, a.key) < std::tie(b.autoId, b.key);
            });
            if (!perTechnician)
                list.resize(1);
        }
    }
    // Their worker numbers (the smallest, should two records share an archive id).
    QHash<QString, QString> workerNumber;
    if (!first.isEmpty()) {
        QSet<QString> archives;
        for (const QList<First>& list : std::as_const(first))
            for (const First& f : list)
                archives.insert(f.worker);
        QVariantList ids;
        const QString marks = BillStore::marks(archives.values(), ids);
        RowReader r(db,
                    u"SELECT F_ARCHIVESID, MIN(F_ID) FROM T_WORKER WHERE F_ARCHIVESID IN (%1) "
                    u"GROUP BY F_ARCHIVESID"_s.arg(marks),
                    ids, u"T_WORKER"_s);
        while (r.next())
            workerNumber.insert(r.value(0).toString(), r.value(1).toString());
    }

    QList<const CatalogueField*> fields = BillMarks::tableFields(u"T_DESTINE"_s);
    QStringList columns;
    for (const CatalogueField* f : std::as_const(fields))
        columns << u"d."_s + f->name;
    const int room = int(fields.size());
    fields << &roomShow << &worker << &workerShow;
    columns << u"rm.F_SHOWID"_s;
    QString sql = u"SELECT "_s + columns.join(u", "_s) +
                  u" FROM T_DESTINE d LEFT JOIN T_ROOM rm ON rm.F_ID = d.F_ROOMID WHERE "_s +
                  where + u" ORDER BY "_s + orderBy;
    QVariantList listBinds = binds;
    if (limit >= 0) {
        sql += u" LIMIT ?"_s;
        listBinds << limit;
    }
    PacketFiller out(ctx.store.driver(), fields, packetDefs(fields));
    RowReader r(db, sql, listBinds, u"T_DESTINE"_s);
    static const QList<First> none{First{}};
    while (r.next()) {
        const auto technicians = first.constFind(r.value(0).toString());
        for (const First& technician : technicians == first.cend() ? none : *technicians) {
            for (int c = 0; c <= room; ++c)
                out.read(c, r, c);
            if (technician.worker.isEmpty()) {
                out.set(room + 1, {});
                out.set(room + 2, {});
            } else {
                out.put(room + 1, dataset::textToCell(out.def(room + 1), technician.worker));
                const auto shown = workerNumber.constFind(technician.worker);
                if (shown == workerNumber.cend())
                    out.set(room + 2, {});
                else
                    out.put(room + 2, dataset::textToCell(out.def(room + 2), *shown));
            }
            out.endRow();
        }
    }
    return OleVariant(out.packet());
}

// The shop's reservations starting in the period, and what else where asks.
OleVariant periodList(ServerContext& ctx, const QString& aShopID, const QString& aStart,
                      const QString& aEnd, const QString& where, const QVariantList& whereBinds,
                      bool perTechnician = false)
{
    QVariantList binds;
    const QString shops = shopMarks(aShopID, binds);
    binds << BillStore::dateBound(aStart, false) << BillStore::dateBound(aEnd, true) << whereBinds;
    return reservationList(ctx,
                           u"d.F_SHOPID IN (%1) AND d.F_STARTDATETIME >= ? AND "
                           u"d.F_STARTDATETIME <= ?"_s.arg(shops) +
                               (where.isEmpty() ? QString() : u" AND "_s + where),
                           binds, u"d.F_STARTDATETIME, d.F_ID"_s, -1, perTechnician);
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return BillMarks::tableRows(ctx, u"T_DESTINE"_s, u"F_ID = ?"_s, {aID.trimmed()}, u"F_ID"_s);
}

OleVariant GetWorkerIDByID(ServerContext& ctx, const QString& aID)
{
    return BillMarks::tableRows(ctx, u"T_DESTINEWORKER"_s, u"F_DESTINEID = ?"_s, {aID.trimmed()},
                                u"COALESCE(F_AutoID, 0), F_ID"_s);
}

// A guest's last reservations at the shops, newest first; column is a fixed name.
OleVariant history(ServerContext& ctx, const QString& match, const QString& value,
                   const QString& aShopId, int aRecordCount)
{
    const QString v = value.trimmed();
    QVariantList binds;
    const QString shops = shopMarks(aShopId, binds);
    QString where = u"d.F_SHOPID IN (%1) AND "_s.arg(shops);
    if (v.isEmpty()) {
        where += u"1 = 0"_s;
    } else {
        where += match;
        binds << v;
        if (match.count(u'?') == 2)
            binds << v;
    }
    return reservationList(ctx, where, binds,
                           u"d.F_DATETIME DESC, d.F_STARTDATETIME DESC, d.F_ID DESC"_s,
                           std::clamp(aRecordCount, 0, 1000));
}

OleVariant GetDestineByClientID(ServerContext& ctx, const QString& aClientID,
                                const QString& aShopId, int aRecordCount)
{
    return history(ctx, u"d.F_CLIENTID = ?"_s, aClientID, aShopId, aRecordCount);
}

OleVariant GetDestineByTelephone(ServerContext& ctx, const QString& aTelephone,
                                 const QString& aShopId, int aRecordCount)
{
    return history(ctx, u"(d.F_TELEPHONE = ? OR d.F_SURETEL = ?)"_s, aTelephone, aShopId,
                   aRecordCount);
}

OleVariant GetOneDayAllDestineData(ServerContext& ctx, const QString& aStartDateTime,
                                   const QString& aEndDateTime, const QString& aShopID)
{
    return periodList(ctx, aShopID, aStartDateTime, aEndDateTime, {}, {}, true);
}

// A technician's (archive id) open reservations whose hold time has passed.
OleVariant GetExpiredByWorker(ServerContext& ctx, const QString& pvWorkerId)
{
    const QString worker = pvWorkerId.trimmed();
    if (worker.isEmpty())
        return reservationList(ctx, u"1 = 0"_s, {}, u"d.F_ID"_s);
    return reservationList(ctx,
                           kOpenWhere + u" AND d.F_ENDDATETIME < ? AND d.F_ID IN (SELECT "
                                        u"F_DESTINEID FROM T_DESTINEWORKER WHERE F_WORKERID = ?)"_s,
                           {kOpen, Clock::currentDateTime(), worker},
                           u"d.F_STARTDATETIME, d.F_ID"_s);
}

OleVariant GetNeedHandle(ServerContext& ctx, const QString& aShopID, const QString& aStartDateTime,
                         const QString& aEndDateTime)
{
    return periodList(ctx, aShopID, aStartDateTime, aEndDateTime,
                      kOnlineWhere + u" AND "_s + kOpenWhere, {kOpen});
}

OleVariant GetComplete(ServerContext& ctx, const QString& aShopID, const QString& aStartDateTime,
                       const QString& aEndDateTime)
{
    return periodList(ctx, aShopID, aStartDateTime, aEndDateTime,
                      kOnlineWhere + u" AND NOT ("_s + kOpenWhere + u')', {kOpen});
}

// Why a change of a reservation's state found no row to change: it is not there, or its
// state is another now.
QString whyNot(Store& store, const QString& id, const QString& wanted)
{
    QSqlQuery q = store.exec(u"SELECT F_STATE, F_RECEIVEID FROM T_DESTINE WHERE F_ID = ?"_s, {id});
    if (!q.next())
        return u"预约单[%1]不存在"_s.arg(id);
    const QString state = q.value(0).toString();
    if (state == wanted)
        return u"预约单[%1]已经是%2状态"_s.arg(id, state);
    if (state == kOpen && !q.value(1).toString().isEmpty())
        return u"预约单[%1]已经开单, 不能改为%2"_s.arg(id, wanted);
    return u"预约单[%1]当前为%2状态, 不能改为%3"_s.arg(id, state, wanted);
}

// A reservation's one guarded update in a transaction of its own. Changed: the boards of its
// shop are told once it has committed. Not changed, or failed with its words in oMessage:
// nothing is.
enum class Update
{
    Changed,
    Unchanged,
    Failed
};
Update updateReservation(ServerContext& ctx, const QString& id, const QString& sql,
                         const QVariantList& binds, QString& oMessage)
{
    bool changed = false;
    QString shop;
    RuleTransaction::save(ctx.store, oMessage, [&] {
        changed = ctx.store.exec(sql, binds).numRowsAffected() > 0;
        if (!changed)
            return;
        QSqlQuery q = ctx.store.exec(u"SELECT F_SHOPID FROM T_DESTINE WHERE F_ID = ?"_s, {id});
        shop = q.next() ? q.value(0).toString() : QString();
    });
    if (!oMessage.isEmpty())
        return Update::Failed;
    if (!changed)
        return Update::Unchanged;
    BillStore::boardChanged(ctx, shop);
    return Update::Changed;
}

// One statement with the state the row must have in its WHERE, so that of two stations
// changing one reservation the second finds nothing to change. "取消" and "完成" leave an
// open reservation; "正常" opens one again, without its arrival and bill.
bool UpdateState(ServerContext& ctx, const QString& aID, const QString& aState, QString& oMessage)
{
    oMessage.clear();
    const QString id = aID.trimmed();
    const QString state = aState.trimmed();
    QString sql;
    if (state == kCancelled || state == kDone) {
        sql = u"UPDATE T_DESTINE SET F_STATE = ? WHERE F_ID = ? AND "_s +
              QString(kOpenWhere).remove(u"d."_s);
    } else if (state == kOpen) {
        sql = u"UPDATE T_DESTINE SET F_STATE = ?, F_COMEDATETIME = NULL, F_RECEIVEID = NULL, "
              u"F_ISCHECKED = 0 WHERE F_ID = ? AND NOT ("_s +
              QString(kOpenWhere).remove(u"d."_s) + u')';
    } else {
        oMessage = u"预约状态不正确: "_s + aState.left(20);
        return false;
    }
    if (id.isEmpty()) {
        oMessage = u"预约单号不能为空"_s;
        return false;
    }
    const Update done = updateReservation(ctx, id, sql, {state, id, kOpen}, oMessage);
    if (done == Update::Unchanged)
        oMessage = whyNot(ctx.store, id, state);
    return done == Update::Changed;
}

// Moves an open reservation to a start not before its stored one.
bool UpdateStartDateTime(ServerContext& ctx, const QString& aID, const QString& aStartDateTime,
                         const QString& aEndDateTime, QString& oMessage)
{
    oMessage.clear();
    const QString id = aID.trimmed();
    QDateTime start, end;
    try {
        start = reservationTime(aStartDateTime);
        end = reservationTime(aEndDateTime);
    } catch (const Exception& e) {
        oMessage = e.message();
        return false;
    }
    if (end < start) {
        oMessage = u"结束时间不能早于开始时间"_s;
        return false;
    }
    const Update done =
        updateReservation(ctx, id,
                          u"UPDATE T_DESTINE SET F_STARTDATETIME = ?, F_ENDDATETIME = ? "
                          u"WHERE F_ID = ? AND F_STARTDATETIME <= ? AND "_s +
                              QString(kOpenWhere).remove(u"d."_s),
                          {start, end, id, start, kOpen}, oMessage);
    if (done == Update::Unchanged) {
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_STATE, F_RECEIVEID FROM T_DESTINE WHERE F_ID = ?"_s, {id});
        const bool open =
            q.next() && q.value(0).toString() == kOpen && q.value(1).toString().isEmpty();
        oMessage = open ? u"延时时间必须大于原预约时间！"_s : whyNot(ctx.store, id, kOpen);
    }
    return done == Update::Changed;
}

// A reservation whose online order was refunded: an open one becomes "取消" with the
// caller's reason added to its remark; the message comes back in the server's words.
bool UpdateOnlineCanceled(ServerContext& ctx, const QString& pvID, QString& oMessage)
{
    const QString id = pvID.trimmed();
    const QString reason = oMessage.trimmed().left(50);
    oMessage.clear();
    const Update done = updateReservation(
        ctx, id,
        u"UPDATE T_DESTINE SET F_STATE = ?, F_REMARK = SUBSTR(CASE WHEN "
        u"COALESCE(F_REMARK, '') = '' THEN ? ELSE F_REMARK || ' ' || ? END, 1, 250) "
        u"WHERE F_ID = ? AND "_s +
            QString(kOpenWhere).remove(u"d."_s),
        {kCancelled, reason, reason, id, kOpen}, oMessage);
    if (done == Update::Unchanged)
        oMessage = whyNot(ctx.store, id, kCancelled);
    if (done != Update::Changed)
        return false;
    oMessage = u"预约单[%1]已取消"_s.arg(id);
    return true;
}

// A cell of a delta's row, or of its original where the row leaves it unchanged.
OleVariant cellOf(const DataPacket& d, int record, int original, int field)
{
    if (field < 0)
        return {};
    if (d.cellState(record, field) != CellState::Unassigned || original < 0)
        return d.value(record, field);
    return d.value(original, field);
}

// The reservation taken for an online order is the only one of its shop for that order:
// of two stations taking the order at once the second is refused. The order then names the
// reservation.
void claimOrder(Store& store, const QString& shop, const QString& uid, const QString& id)
{
    QSqlQuery add = store.exec(u"INSERT INTO KIV_DESTINEUID (F_SHOPID, F_UID, F_DESTINEID) "
                               u"VALUES (?, ?, ?) ON CONFLICT (F_SHOPID, F_UID) DO NOTHING"_s,
                               {shop, uid, id});
    if (add.numRowsAffected() == 0) {
        QSqlQuery held =
            store.exec(u"SELECT F_DESTINEID FROM KIV_DESTINEUID WHERE F_SHOPID = ? AND F_UID = ?"_s,
                       {shop, uid});
        const QString holder = held.next() ? held.value(0).toString() : QString();
        if (holder != id)
            throw EDatabaseError(u"该线上预约已经生成预约单[%1]"_s.arg(holder));
    }
    store.exec(u"UPDATE T_DESTINEORDER SET destineID = ? WHERE uuid = ? "
               u"AND (destineID IS NULL OR destineID = '')"_s,
               {id, uid});
}

void keepOneReservationPerOrder(Store& store, const DataPacket& delta)
{
    const int id = delta.fieldIndex(u"F_ID");
    const int uid = delta.fieldIndex(u"F_uid");
    const int shop = delta.fieldIndex(u"F_SHOPID");
    DeltaSave::forEachChange(delta, [&](RecordStatus status, int r, int original) {
        const QString key = cellOf(delta, r, original, id).toString();
        if (status == RecordStatus::Deleted) {
            store.exec(u"DELETE FROM KIV_DESTINEUID WHERE F_DESTINEID = ?"_s, {key});
            return;
        }
        if (status == RecordStatus::Modified) {
            const bool moved = (uid >= 0 && delta.cellState(r, uid) != CellState::Unassigned) ||
                               (shop >= 0 && delta.cellState(r, shop) != CellState::Unassigned);
            if (!moved)
                return;
            store.exec(u"DELETE FROM KIV_DESTINEUID WHERE F_DESTINEID = ?"_s, {key});
        }
        const QString order = cellOf(delta, r, original, uid).toString().trimmed();
        if (!order.isEmpty())
            claimOrder(store, cellOf(delta, r, original, shop).toString(), order, key);
    });
}

// Technician rows name a reservation that exists, stored or saved with them. A shop that
// keeps one reservation per technician (IsDestineIDMulti) stores no reservation with two
// technician rows, whatever the station sent: it makes one reservation for each.
void checkTechnicianRows(Store& store, const DataPacket& delta)
{
    const int destine = delta.fieldIndex(u"F_DESTINEID");
    QSet<QString> checked;
    DeltaSave::forEachChange(delta, [&](RecordStatus status, int r, int original) {
        if (status == RecordStatus::Deleted)
            return;
        const QString id = cellOf(delta, r, original, destine).toString();
        if (checked.contains(id))
            return;
        checked.insert(id);
        QSqlQuery q =
            store.exec(u"SELECT d.F_SHOPID, (SELECT COUNT(*) FROM T_DESTINEWORKER w "
                       u"WHERE w.F_DESTINEID = d.F_ID) FROM T_DESTINE d WHERE d.F_ID = ?"_s,
                       {id});
        if (!q.next())
            throw EDatabaseError(u"预约技师记录的预约单[%1]不存在"_s.arg(id));
        if (q.value(1).toInt() > 1 &&
            BillMarks::shopSwitch(store, q.value(0).toString(), u"IsDestineIDMulti"_s))
            throw EDatabaseError(u"预约单[%1]只能预约一个技师(本店每个技师单独预约)"_s.arg(id));
    });
}

// Reminder rows saved with reservations are added, or removed with the technician they
// tell of; they are never changed. A temporary id (one the station marks with "-", as
// "-9999999" of the cancellation reminder) becomes a new key of the shop.
void saveReminders(Store& store, const DataPacket& delta)
{
    const SchemaTable& table = *StoreSchema::table(u"T_SMARTMESSAGE"_s);
    const int id = delta.fieldIndex(u"F_ID");
    const int shop = delta.fieldIndex(u"F_SHOPID");
    const int correlation = delta.fieldIndex(u"F_CORRELATIONID");
    DeltaSave::forEachChange(delta, [&](RecordStatus status, int r, int original) {
        if (status == RecordStatus::Deleted) {
            // Only a reservation's own reminder goes, and only once: a second station that
            // removed it first refuses this save.
            const QString key = cellOf(delta, r, original, id).toString();
            const QString destine = cellOf(delta, r, original, correlation).toString();
            QSqlQuery gone =
                store.exec(u"DELETE FROM T_SMARTMESSAGE WHERE F_ID = ? AND F_CORRELATIONID = ?"_s,
                           {key, destine});
            if (gone.numRowsAffected() != 1)
                throw EDatabaseError(
                    u"记录已被其他用户修改或删除, 请重新读取: 表 T_SMARTMESSAGE 主键 %1"_s.arg(
                        key));
            return;
        }
        if (status != RecordStatus::Inserted)
            throw EDatabaseError(u"预约的提醒记录只能增加或删除, 不能修改"_s);
        if (id < 0 || delta.isNull(r, id) || delta.value(r, id).toString().trimmed().isEmpty())
            throw EDatabaseError(u"表 T_SMARTMESSAGE 新增的记录缺少主键 F_ID"_s);
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (int f = 0; f < delta.fieldCount(); ++f) {
            const SchemaColumn* c = table.column(delta.fields()[size_t(f)].Name);
            if (!c || delta.cellState(r, f) == CellState::Unassigned)
                continue;
            OleVariant v = delta.value(r, f);
            if (f == id && v.toString().trimmed().startsWith(u'-')) {
                const QString owner =
                    shop >= 0 ? delta.value(r, shop).toString().trimmed() : QString();
                v = OleVariant(IdCounter::shopKeyWithin(store, u"T_SmartMessage"_s, owner));
            }
            names << c->name;
            marks << u"?"_s;
            values << storeColumnValue(store.driver(), v, *c, table.name);
        }
        store.exec(u"INSERT INTO T_SMARTMESSAGE (%1) VALUES (%2)"_s.arg(names.join(u", "_s),
                                                                        marks.join(u", "_s)),
                   values);
    });
}

// The three sides in one transaction, a Null side skipped; a reservation row changed or
// removed since the station read it refuses the whole call.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDestineWorkerDelta,
          const OleVariant& aSmartMessageDelta, int& oErrorCount, QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](BillStore::Changes& changes) {
        if (const auto destines = DeltaSave::packetIn(aDelta)) {
            DeltaSave::applyDelta(ctx.store, u"T_DESTINE"_s, *destines);
            changes.note(u"T_DESTINE"_s, *destines);
            keepOneReservationPerOrder(ctx.store, *destines);
        }
        if (const auto workers = DeltaSave::packetIn(aDestineWorkerDelta)) {
            DeltaSave::applyDelta(ctx.store, u"T_DESTINEWORKER"_s, *workers);
            checkTechnicianRows(ctx.store, *workers);
        }
        if (const auto reminders = DeltaSave::packetIn(aSmartMessageDelta))
            saveReminders(ctx.store, *reminders);
    });
}

} // namespace
} // namespace destine_rule

// Web reservations and the orders of the online reservation service.
namespace destine_rule {
namespace {

// The web reservations of a state: 1 (handled) also holds the voided ones (-1), which the
// handled page lists so that they can be restored.
QString webStateWhere(int aState, QVariantList& binds)
{
    binds << aState;
    if (aState != 1)
        return u"state = ?"_s;
    binds << -1;
    return u"state IN (?, ?)"_s;
}

OleVariant GetHttpDestineInfoByShop(ServerContext& ctx, const QString& aShopID,
                                    const QString& aCode, int aState)
{
    QVariantList binds;
    QString where = u"shopId IN (%1) AND "_s.arg(shopMarks(aShopID, binds));
    where += webStateWhere(aState, binds);
    const QString code = aCode.trimmed();
    if (!code.isEmpty()) {
        where += u" AND code = ?"_s;
        binds << code;
    }
    return BillMarks::tableRows(ctx, u"T_HTTPDESTINE"_s, where, binds, u"datetime, tradeNo"_s);
}

OleVariant GetHttpDestineInfoByDate(ServerContext& ctx, const QString& aShopID,
                                    const QString& aStartDate, const QString& aEndDate, int aState)
{
    QVariantList binds;
    const QString shops = shopMarks(aShopID, binds);
    const QString state = webStateWhere(aState, binds);
    binds << BillStore::dateBound(aStartDate, false) << BillStore::dateBound(aEndDate, true);
    return BillMarks::tableRows(
        ctx, u"T_HTTPDESTINE"_s,
        u"shopId IN (%1) AND %2 AND datetime >= ? AND datetime <= ?"_s.arg(shops, state), binds,
        u"datetime, tradeNo"_s);
}

int GetHttpDestineCount(ServerContext& ctx, const QString& aShopID, int aState)
{
    QVariantList binds;
    const QString shops = shopMarks(aShopID, binds);
    binds << aState;
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*) FROM T_HTTPDESTINE WHERE shopId IN (%1) AND state = ?"_s.arg(shops),
        binds);
    return q.next() ? q.value(0).toInt() : 0;
}

OleVariant GetHttpDestineGoods(ServerContext& ctx, const QString& aShopID, int aState)
{
    QVariantList binds;
    const QString shops = shopMarks(aShopID, binds);
    const QString state = webStateWhere(aState, binds);
    return BillMarks::tableRows(ctx, u"T_HTTPDESTINEGOODS"_s,
                                u"tradeNo IN (SELECT tradeNo FROM T_HTTPDESTINE WHERE shopId IN "
                                u"(%1) AND %2)"_s.arg(shops, state),
                                binds, u"tradeNo, goodsId"_s);
}

// 1 (handled) and -1 (voided) from 0 (waiting), 0 from -1 (restored): one statement with the
// state the record must have.
bool UpdateDestineState(ServerContext& ctx, const QString& tradeNo, int aState, QString& oMessage)
{
    oMessage.clear();
    int from = 0;
    if (aState == 0)
        from = -1;
    else if (aState != 1 && aState != -1) {
        oMessage = u"网络预约状态不正确: %1"_s.arg(aState);
        return false;
    }
    const QString id = tradeNo.trimmed();
    bool changed = false;
    RuleTransaction::save(ctx.store, oMessage, [&] {
        changed = ctx.store
                      .exec(u"UPDATE T_HTTPDESTINE SET state = ? WHERE tradeNo = ? AND state = ?"_s,
                            {aState, id, from})
                      .numRowsAffected() > 0;
    });
    if (!oMessage.isEmpty())
        return false;
    if (changed)
        return true;
    QSqlQuery q = ctx.store.exec(u"SELECT state FROM T_HTTPDESTINE WHERE tradeNo = ?"_s, {id});
    oMessage =
        q.next()
            ? u"网络预约[%1]当前状态为%2, 不能改为%3"_s.arg(id).arg(q.value(0).toInt()).arg(aState)
            : u"网络预约[%1]不存在"_s.arg(id);
    return false;
}

OleVariant GetDestineOrderNeedHandle(ServerContext& ctx, const QString& pvShopCode, int pvState,
                                     int pvState1)
{
    return BillMarks::tableRows(ctx, u"T_DESTINEORDER"_s, u"shopCode = ? AND state IN (?, ?)"_s,
                                {pvShopCode.trimmed(), pvState, pvState1}, u"dateTime, uuid"_s);
}

OleVariant GetOneDestineOrderByUUID(ServerContext& ctx, const QString& pvUUID)
{
    return BillMarks::tableRows(ctx, u"T_DESTINEORDER"_s, u"uuid = ?"_s, {pvUUID.trimmed()},
                                u"uuid"_s);
}

OleVariant GetOneDestineOrderWorkerByUUID(ServerContext& ctx, const QString& pvUUID)
{
    return BillMarks::tableRows(ctx, u"T_DESTINEORDERWORKER"_s, u"uuid = ?"_s, {pvUUID.trimmed()},
                                u"workerId"_s);
}

// The station passes the order's orderNo (or its uuid); the reservation of the order carries
// the order's uuid in F_uid.
bool CheckByUuid(ServerContext& ctx, const QString& pvUUID, QString& oDestineId)
{
    oDestineId.clear();
    const QString key = pvUUID.trimmed();
    if (key.isEmpty())
        return false;
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_ID FROM T_DESTINE WHERE F_uid = ? OR F_uid IN "
        u"(SELECT uuid FROM T_DESTINEORDER WHERE orderNo = ? OR uuid = ?) ORDER BY F_ID"_s,
        {key, key, key});
    if (!q.next())
        return false;
    oDestineId = q.value(0).toString();
    return true;
}

// One row per reservation and day: the first station to insert it sends the reminder.
bool ClaimNotComeRemind(ServerContext& ctx, const QString& aDestineID, const QString& aDay)
{
    const QString id = aDestineID.trimmed();
    const QDate day = QDate::fromString(aDay.trimmed(), u"yyyy-MM-dd"_s);
    if (!day.isValid())
        throw EConvertError(u"日期格式错误: "_s + aDay.left(40));
    bool claimed = false;
    QString message;
    RuleTransaction::save(ctx.store, message, [&] {
        QSqlQuery known = ctx.store.exec(u"SELECT 1 FROM T_DESTINE WHERE F_ID = ?"_s, {id});
        if (!known.next())
            throw EDatabaseError(u"预约单[%1]不存在"_s.arg(id.left(20)));
        claimed = ctx.store
                      .exec(u"INSERT INTO KIV_DESTINEREMIND (F_DESTINEID, F_DAY, F_DATETIME) "
                            u"VALUES (?, ?, ?) ON CONFLICT (F_DESTINEID, F_DAY) DO NOTHING"_s,
                            {id, day.toString(u"yyyy-MM-dd"_s), Clock::currentDateTime()})
                      .numRowsAffected() > 0;
    });
    if (!message.isEmpty())
        throw EDatabaseError(message);
    return claimed;
}

} // namespace
} // namespace destine_rule

void registerDestineRule(RpcDispatcher& d)
{
    using namespace destine_rule;
    namespace M = TDestineRule;
    ServerClass(d)
        .notSupported(M::GetAll)
        .method(M::GetByID, &GetByID)
        .notSupported(M::GetVByWorkerID)
        .method(M::GetWorkerIDByID, &GetWorkerIDByID)
        .notSupported(M::GetVByDate)
        .notSupported(M::GetVByControlDate)
        .notSupported(M::GetVByComeDate)
        .notSupported(M::GetVNatural)
        .method(M::Save, &Save)
        .notSupported(M::SaveWeiXinDestine)
        .notSupported(M::DeleteByID)
        .method(M::UpdateState, &UpdateState)
        .method(M::UpdateStartDateTime, &UpdateStartDateTime)
        .notSupported(M::GetDestineByDate)
        .notSupported(M::GetDestineTotalByDate)
        .method(M::GetDestineByClientID, &GetDestineByClientID)
        .method(M::GetDestineByTelephone, &GetDestineByTelephone)
        .method(M::GetOneDayDataByCurTime, &GetOneDayDataByCurTime)
        .notSupported(M::SaveToLoaclData)
        .method(M::GetWorkerOneDayDestineData, &GetWorkerOneDayDestineData)
        .notSupported(M::CheckCurRoomDestineState)
        .notSupported(M::GetOneDayDestineData)
        .notSupported(M::GetCurRoomDestineState)
        .notSupported(M::GetDestineWorkerByID)
        .notSupported(M::GetDestinDailyInfo)
        .notSupported(M::GetDestineDailyTotalInfo)
        .method(M::GetOneDayAllDestineData, &GetOneDayAllDestineData)
        .method(M::GetWorkerDestineInfoByDate, &GetWorkerDestineInfoByDate)
        .method(M::GetRoomDestineInfoByDate, &GetRoomDestineInfoByDate)
        .method(M::GetByReceiveID, &GetDestinesByReceiveID)
        .notSupported(M::GetAwokeVWeiXinDestineNoticeByShopID)
        .notSupported(M::GetAwokeWeiXinDestineNoticeByShopID)
        .notSupported(M::GetFASTDESTINEWORKERBYWorkerID)
        .notSupported(M::SaveHttpDestine)
        .method(M::GetHttpDestineInfoByShop, &GetHttpDestineInfoByShop)
        .method(M::GetHttpDestineInfoByDate, &GetHttpDestineInfoByDate)
        .method(M::GetHttpDestineCount, &GetHttpDestineCount)
        .method(M::GetHttpDestineGoods, &GetHttpDestineGoods)
        .method(M::UpdateDestineState, &UpdateDestineState)
        .method(M::GetExpiredByWorker, &GetExpiredByWorker)
        .method(M::GetDestineOrderNeedHandle, &GetDestineOrderNeedHandle)
        .notSupported(M::GetOneDestineOrder)
        .method(M::GetOneDestineOrderByUUID, &GetOneDestineOrderByUUID)
        .method(M::GetOneDestineOrderWorkerByUUID, &GetOneDestineOrderWorkerByUUID)
        .notSupported(M::GetOneDestineOrderByDestineID)
        .notSupported(M::CheckOrderByDestineIDAndState)
        .method(M::CheckByUuid, &CheckByUuid)
        .method(M::GetNeedHandle, &GetNeedHandle)
        .method(M::GetComplete, &GetComplete)
        .notSupported(M::GetNeedHandleWorker)
        .method(M::UpdateOnlineCanceled, &UpdateOnlineCanceled)
        .method(M::ClaimNotComeRemind, &ClaimNotComeRemind);
}
