#include "BillStore.h"
#include "GroupNumber.h"
#include "RoomSaves.h"

#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <algorithm>

using namespace Qt::StringLiterals;

// Saves, deletions, moves and groups of receives. Every save is one
// transaction: all its deltas or none, each row checked against the values
// it had when the station read it.
namespace receive_save_rule {
namespace {

using BillStore::Changes;

QStringList removedReceives(const OleVariant& receiveDelta);
void removeBillContents(Store& store, Changes& changes, const QString& receive);

void SaveReceive(ServerContext& ctx, const OleVariant& aReceiveDelta,
                 const OleVariant& aDestineDelta, int& oErrorCount, QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        // A receive deleted here (a fast bill taken back) takes its lines and technician
        // rows with it, in the same transaction.
        for (const QString& receive : removedReceives(aReceiveDelta))
            removeBillContents(ctx.store, c, receive);
        BillStore::apply(ctx.store, c, u"T_RECEIVE"_s, aReceiveDelta);
        BillStore::apply(ctx.store, c, u"T_DESTINE"_s, aDestineDelta);
    });
}

void SaveByCheckout(ServerContext& ctx, const OleVariant& aReceiveDelta,
                    const OleVariant& aDestineDelta, int& oErrorCount, QString& oMessage)
{
    SaveReceive(ctx, aReceiveDelta, aDestineDelta, oErrorCount, oMessage);
}

// The receives a delta removes.
QStringList removedReceives(const OleVariant& receiveDelta)
{
    QStringList ids;
    const auto packet = DeltaSave::packetIn(receiveDelta);
    if (!packet)
        return ids;
    const int id = packet->fieldIndex(u"F_ID");
    for (int r = 0; id >= 0 && r < packet->recordCount(); ++r) {
        if (packet->status(r) == dataset::RecordStatus::Deleted)
            ids << packet->value(r, id).toString();
    }
    return ids;
}

// What a deleted receive takes with it: its lines, their technician lines,
// its gratis lines and tea bills. A checked-out receive is a bill and is
// never deleted here.
void removeBillContents(Store& store, Changes& changes, const QString& receive)
{
    QSqlQuery q =
        store.exec(u"SELECT F_SHOPID, F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {receive});
    if (q.next()) {
        if (!q.value(1).toString().isEmpty())
            throw EDatabaseError(u"接待单[%1]已经结账, 不能删除"_s.arg(receive));
        changes.noteShop(q.value(0).toString());
    }
    store.exec(u"DELETE FROM T_CONSUMEWORKER WHERE F_RECEIVEID = ? OR F_CONSUMEID IN "
               u"(SELECT F_ID FROM T_CONSUME WHERE F_RECEIVEID = ?)"_s,
               {receive, receive});
    for (const QString& table : {u"T_CONSUME"_s, u"T_GRATISTCONSUME"_s, u"T_TEABILL"_s})
        store.exec(u"DELETE FROM "_s + table + u" WHERE F_RECEIVEID = ?"_s, {receive});
}

void deleteReceives(Store& store, Changes& c, const QStringList& receives,
                    const OleVariant& aDataUpLoadDelta, const OleVariant& aReceiveDelta,
                    const OleVariant& aDestineDelta)
{
    for (const QString& id : receives)
        removeBillContents(store, c, id);
    BillStore::apply(store, c, u"T_DATAUPLOADLOG"_s, aDataUpLoadDelta);
    BillStore::apply(store, c, u"T_RECEIVE"_s, aReceiveDelta);
    BillStore::apply(store, c, u"T_DESTINE"_s, aDestineDelta);
}

void SaveByDeleteNew(ServerContext& ctx, const OleVariant& aDataUpLoadDelta,
                     const OleVariant& aReceiveDelta, const OleVariant& aDestineDelta,
                     const OleVariant& aSynReceiveAction, int& oErrorCount, QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        deleteReceives(ctx.store, c, removedReceives(aReceiveDelta), aDataUpLoadDelta,
                       aReceiveDelta, aDestineDelta);
        BillStore::apply(ctx.store, c, u"T_SYN_RECEIVEACTION"_s, aSynReceiveAction);
    });
}

// aReceiveIDs names the receives the receive delta removes; a listed receive
// the delta keeps would lose its lines without being deleted, and fails the
// whole deletion.
void DeleteByExpenseCard(ServerContext& ctx, const QString& aReceiveIDs,
                         const OleVariant& aDataUpLoadDelta, const OleVariant& aReceiveDelta,
                         const OleVariant& aDestineDelta, const OleVariant& aExpenseCardDelta,
                         int& oErrorCount, QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        const QStringList removed = removedReceives(aReceiveDelta);
        for (const QString& id : BillStore::idList(aReceiveIDs)) {
            if (!removed.contains(id))
                throw EDatabaseError(u"接待单[%1]不在要删除的接待信息中"_s.arg(id));
        }
        deleteReceives(ctx.store, c, removed, aDataUpLoadDelta, aReceiveDelta, aDestineDelta);
        BillStore::apply(ctx.store, c, u"T_EXPENSECARD"_s, aExpenseCardDelta);
    });
}

bool UpdatePersonAmountByReceiveID(ServerContext& ctx, const QString& pvReceiveID,
                                   const QString& pvAmount)
{
    bool ok = false;
    const int amount = pvAmount.trimmed().toInt(&ok);
    if (!ok || amount < 0)
        return false;
    QSqlQuery q = ctx.store.exec(u"UPDATE T_RECEIVE SET F_PersonAmount = ? WHERE F_ID = ?"_s,
                                 {amount, pvReceiveID});
    return q.numRowsAffected() > 0;
}

QString withRemark(const QString& old, const QString& remark)
{
    return QString(old + remark).left(250);
}

// Moves the open receives of a room (kind 1) or hand tag (kind 2) of the
// shop to another, with their tea bills, and in the same transaction gives
// both rooms (or tags) their words anew and stores the station's journal rows
// of the change; a room left empty is checked out (IsCheckoutState) or free.
// True when there was a bill to move; nothing is stored otherwise.
bool UpdateNotCheckOutIdByType(ServerContext& ctx, const QString& aShopID, const QString& aFromId,
                               const QString& aToId, const QString& aRemark, int cRPriorType,
                               bool IsCheckoutState, const OleVariant& aDataUpLoadDelta)
{
    const QString shop = readShop(TReceiveRule::UpdateNotCheckOutIdByType, aShopID);
    if ((cRPriorType != 1 && cRPriorType != 2) || aToId.trimmed().isEmpty() || aFromId == aToId)
        return false;
    // The gate lets either right through; a change of room takes 164, of hand tag 165.
    if (!holdsOrTakesRight(ctx, cRPriorType == 1 ? 164 : 165))
        throw EAccessDenied(u"您没有此操作的权限!"_s);
    const QString column = cRPriorType == 1 ? u"F_ROOMID"_s : u"F_HANDBRANDID"_s;
    QString message;
    const bool ok = BillStore::save(ctx, message, [&](Changes& c) {
        QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_REMARK, F_ORIGINALROOMID FROM T_RECEIVE "
                                     u"WHERE F_SHOPID = ? AND "_s +
                                         column + u" = ? AND "_s + BillStore::openBill(),
                                     {shop, aFromId});
        QList<QVariantList> rows;
        while (q.next())
            rows << QVariantList{q.value(0), q.value(1), q.value(2)};
        q.finish();
        // Without a bill to move, the journal rows of the change are not stored either.
        if (rows.isEmpty())
            throw EDatabaseError(u"没有未结账的接待单"_s);
        const QDateTime now = Clock::currentDateTime();
        for (const QVariantList& r : rows) {
            QString sql =
                u"UPDATE T_RECEIVE SET "_s + column + u" = ?, F_REMARK = ?, F_UPDATETIME = ?"_s;
            QVariantList binds{aToId, withRemark(r[1].toString(), aRemark), now};
            if (cRPriorType == 1 && r[2].toString().isEmpty()) {
                sql += u", F_ORIGINALROOMID = ?"_s;
                binds << aFromId;
            }
            binds << r[0];
            ctx.store.exec(sql + u" WHERE F_ID = ?"_s, binds);
            // The bill's tea bills stood where the bill stood; they move with it.
            ctx.store.exec(
                u"UPDATE T_TEABILL SET %1 = ? WHERE F_RECEIVEID = ? AND %1 = ?"_s.arg(column),
                {aToId, r[0], aFromId});
        }
        if (cRPriorType == 1)
            RoomSaves::restateRooms(ctx.store, {aFromId, aToId}, IsCheckoutState);
        else
            RoomSaves::restateTags(ctx.store, {aFromId, aToId});
        BillStore::apply(ctx.store, c, u"T_DATAUPLOADLOG"_s, aDataUpLoadDelta);
        c.noteShop(shop);
    });
    return ok;
}

// Gives the open receives of the shop the group number; all or none.
bool joinReceives(ServerContext& ctx, const QStringList& ids, const QString& join,
                  const QString& shop)
{
    if (ids.isEmpty() || join.isEmpty() || join.size() > 10)
        return false;
    QString message;
    return BillStore::save(ctx, message, [&](Changes& c) {
        const QDateTime now = Clock::currentDateTime();
        for (const QString& id : ids) {
            QSqlQuery q = ctx.store.exec(u"UPDATE T_RECEIVE SET F_JOINID = ?, F_UPDATETIME = ? "
                                         u"WHERE F_ID = ? AND F_SHOPID = ? AND "_s +
                                             BillStore::openBill(),
                                         {join, now, id, shop});
            if (q.numRowsAffected() != 1)
                throw EDatabaseError(u"接待单[%1]不存在或已经结账"_s.arg(id));
        }
        c.noteShop(shop);
    });
}

bool UpdateJoinIDByReceiveIDs(ServerContext& ctx, const QString& aIDs, const QString& aJoinID,
                              const QString& aShopID)
{
    const QString shop = readShop(TReceiveRule::UpdateJoinIDByReceiveIDs, aShopID);
    return joinReceives(ctx, BillStore::idList(aIDs), aJoinID.trimmed(), shop);
}

// The listed receives (bare ids, comma-joined) take the group number the
// first of them that has one carries, else a new one. Read, drawn and written
// in one transaction, each bill written only while it has the values it was
// read with: a bill another station grouped or checked out meanwhile refuses
// the whole call and nothing changes, so no bill is taken out of a group
// behind a success.
bool GroupReceive(ServerContext& ctx, const QString& aReceiveIds, const QString& /*aUserId*/,
                  const QString& FCurShopId, QString& oMessage)
{
    const QString shop = readShop(TReceiveRule::GroupReceive, FCurShopId);
    oMessage.clear();
    QStringList ids;
    for (const QString& part : aReceiveIds.split(u',')) {
        const QString id = part.trimmed();
        if (!id.isEmpty() && !ids.contains(id))
            ids << id;
    }
    if (ids.isEmpty()) {
        oMessage = u"请选择要组团的接待单！"_s;
        return false;
    }
    return BillStore::save(ctx, oMessage, [&](Changes& c) {
        Store& s = ctx.store;
        struct Read
        {
            QString id;
            QVariant join;
            QVariant updated;
        };
        QList<Read> read;
        QString join;
        for (const QString& id : ids) {
            QSqlQuery q = s.exec(u"SELECT F_CHECKOUTID, F_JOINID, F_UPDATETIME FROM T_RECEIVE "
                                 u"WHERE F_ID = ? AND F_SHOPID = ?"_s,
                                 {id, shop});
            if (!q.next())
                throw EDatabaseError(u"接待单[%1]不存在"_s.arg(id));
            if (!q.value(0).toString().isEmpty())
                throw EDatabaseError(u"接待单[%1]已经结账"_s.arg(id));
            if (join.isEmpty())
                join = q.value(1).toString().trimmed();
            read << Read{id, q.value(1), q.value(2)};
        }
        if (join.isEmpty())
            join = GroupNumber::drawWithin(s, shop);
        // One order of row locks for every grouping, so two never wait on each other.
        std::sort(read.begin(), read.end(),
                  [](const Read& a, const Read& b) { return a.id < b.id; });
        const StoreDriver& d = s.driver();
        const QString unchanged = d.sameValue(d.quote(u"F_JOINID"_s), false) + u" AND "_s +
                                  d.sameValue(d.quote(u"F_UPDATETIME"_s), true);
        const QDateTime now = Clock::currentDateTime();
        for (const Read& r : read) {
            QSqlQuery q = s.exec(u"UPDATE T_RECEIVE SET F_JOINID = ?, F_UPDATETIME = ? WHERE "
                                 u"F_ID = ? AND "_s +
                                     unchanged + u" AND "_s + BillStore::openBill(),
                                 {join, now, r.id, r.join, r.updated});
            if (q.numRowsAffected() != 1)
                throw EDatabaseError(u"组团失败, 接待单[%1]已被修改, 请重新读取"_s.arg(r.id));
        }
        c.noteShop(shop);
    });
}

void AsyncNotifyGenerateRoom(ServerContext& ctx, const QString& pvShopID)
{
    BillStore::boardChanged(ctx, readShop(TReceiveRule::AsyncNotifyGenerateRoom, pvShopID));
}

} // namespace
} // namespace receive_save_rule

void registerReceiveSaveRule(RpcDispatcher& d)
{
    using namespace receive_save_rule;
    namespace R = TReceiveRule;
    ServerClass(d)
        .method(R::Save, &SaveReceive)
        .method(R::SaveByCheckout, &SaveByCheckout)
        .notSupported(R::SaveByCreate)
        .notSupported(R::SaveAndConsume)
        .notSupported(R::SaveReceiveFast)
        .notSupported(R::SaveAndChangeConsumeRoom)
        .notSupported(R::SaveAndChangeConsumeRoomWithDestine)
        .notSupported(R::SaveByDelete)
        .method(R::SaveByDeleteNew, &SaveByDeleteNew)
        .method(R::DeleteByExpenseCard, &DeleteByExpenseCard)
        .method(R::UpdatePersonAmountByReceiveID, &UpdatePersonAmountByReceiveID)
        .notSupported(R::UpdateAmount)
        .notSupported(R::UpdateTotalAmount)
        .notSupported(R::UpdateHandBrandId)
        .notSupported(R::UpdateRoomByReceiveID)
        .method(R::UpdateNotCheckOutIdByType, &UpdateNotCheckOutIdByType)
        .notSupported(R::UpdateNotCheckOutIdByReceiveID)
        .method(R::UpdateJoinIDByReceiveIDs, &UpdateJoinIDByReceiveIDs)
        .method(R::GroupReceive, &GroupReceive)
        .method(R::AsyncNotifyGenerateRoom, &AsyncNotifyGenerateRoom);
}
