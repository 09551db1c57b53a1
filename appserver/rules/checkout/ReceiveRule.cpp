#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"
#include "store/QueryPacket.h"

#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Look-ups of receives. A look-up that finds nothing answers an empty packet
// of the layout, never a failure; "-1" is such an id.
namespace receive_rule {
namespace {

using BillStore::openBill;
using BillStore::receives;

const QString kShopOpen = u"F_SHOPID = ? AND "_s + openBill();

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return receives(ctx, u"F_ID = ?"_s, {aID});
}

OleVariant GetByIDs(ServerContext& ctx, const QString& aIds)
{
    QVariantList binds;
    const QString in = BillStore::marks(BillStore::idList(aIds), binds);
    return receives(ctx, u"F_ID IN ("_s + in + u')', binds);
}

OleVariant GetNotCheckOut(ServerContext& ctx, const QString& aShopID)
{
    return receives(ctx, kShopOpen, {aShopID});
}

OleVariant GetNotCheckOutDataTime(ServerContext& ctx, const QString& aShopID)
{
    return receives(ctx, kShopOpen, {aShopID});
}

OleVariant GetNotCheckOutAndJoin(ServerContext& ctx, const QString& aShopID)
{
    return receives(ctx, kShopOpen, {aShopID});
}

OleVariant GetNotCheckOutRoom(ServerContext& ctx, const QString& aShopID, const QString& aRoomID)
{
    return receives(ctx, kShopOpen + u" AND F_ROOMID = ?"_s, {aShopID, aRoomID});
}

OleVariant GetNotCheckOutHandBrand(ServerContext& ctx, const QString& aShopID,
                                   const QString& aHandBrandID)
{
    return receives(ctx, kShopOpen + u" AND F_HANDBRANDID = ?"_s, {aShopID, aHandBrandID});
}

// aGetIsCheckOut false: only while the receive is open.
OleVariant GetNotCheckOutID(ServerContext& ctx, const QString& aShopID, const QString& aID,
                            bool aGetIsCheckOut)
{
    if (aGetIsCheckOut)
        return receives(ctx, u"F_SHOPID = ? AND F_ID = ?"_s, {aShopID, aID});
    return receives(ctx, kShopOpen + u" AND F_ID = ?"_s, {aShopID, aID});
}

// Every open receive of the group; whether the caller then loads them all is
// its own setting. No group number is no group.
OleVariant GetNotCheckOutJoinID(ServerContext& ctx, const QString& aShopID, const QString& aJoinID,
                                bool /*aIsAutoLoadByJoinId*/)
{
    const QString join = aJoinID.trimmed();
    return receives(ctx, kShopOpen + u" AND F_JOINID = ? AND F_JOINID <> ''"_s,
                    {aShopID, join.isEmpty() ? QVariant() : QVariant(join)});
}

// The open bills of one shop or of a list of shops (the browser sends its checked shops).
OleVariant GetNotCheckOutPart(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString shops =
        readShops(TReceiveRule::GetNotCheckOutPart, aShopID).condition(u"F_SHOPID"_s, binds);
    return receives(ctx, shops + u" AND "_s + openBill(), binds);
}

// The open receives of a quoted list of rooms (hand tags) of the shops chosen, for the
// transfer dialog; with F_FLAG and the receive's transfer count.
OleVariant openReceivesForTransfer(ServerContext& ctx, const ShopChoice& aShops,
                                   const QString& aIDs, const QString& aColumn)
{
    QVariantList binds;
    QString where = aShops.condition(u"F_SHOPID"_s, binds) + u" AND "_s;
    const QString in = BillStore::idMarks(aIDs, binds);
    where += openBill() + u" AND "_s + aColumn + u" IN ("_s + in + u')';
    return BillStore::receivesForTransfer(ctx, where, binds);
}

OleVariant GetNotCheckOutRoomAddFlag(ServerContext& ctx, const QString& aShopID,
                                     const QString& aRoomID)
{
    return openReceivesForTransfer(ctx, readShops(TReceiveRule::GetNotCheckOutRoomAddFlag, aShopID),
                                   aRoomID, u"F_ROOMID"_s);
}

OleVariant GetNotCheckOutHandBrandAddFlag(ServerContext& ctx, const QString& aShopID,
                                          const QString& aHandBrandID)
{
    return openReceivesForTransfer(ctx,
                                   readShops(TReceiveRule::GetNotCheckOutHandBrandAddFlag, aShopID),
                                   aHandBrandID, u"F_HANDBRANDID"_s);
}

// The condition on a receive of the key kinds 1 room, 2 hand tag, 3 group,
// 4 receive, 5 technician (through the technician lines of its lines); a kind
// of key no receive has matches nothing.
QString priorKey(int kind)
{
    switch (kind) {
    case 1:
        return u"F_ROOMID = ?"_s;
    case 2:
        return u"F_HANDBRANDID = ?"_s;
    case 3:
        return u"F_JOINID = ? AND F_JOINID <> ''"_s;
    case 4:
        return u"F_ID = ?"_s;
    case 5:
        return u"F_ID IN (SELECT c.F_RECEIVEID FROM T_CONSUME c JOIN T_CONSUMEWORKER w "
               u"ON w.F_CONSUMEID = c.F_ID WHERE w.F_WORKERID = ?)"_s;
    default:
        throw EConvertError(u"无效的接待单查询类型: "_s + QString::number(kind));
    }
}

OleVariant GetNotCheckOutByPriorType(ServerContext& ctx, const QString& aShopID, const QString& aID,
                                     int cRPriorType)
{
    return receives(ctx, kShopOpen + u" AND "_s + priorKey(cRPriorType), {aShopID, aID});
}

bool CheckNotCheckOutByPriorType(ServerContext& ctx, const QString& aShopID, const QString& aID,
                                 int cRPriorType)
{
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_RECEIVE WHERE "_s + kShopOpen +
                                     u" AND "_s + priorKey(cRPriorType),
                                 {aShopID, aID});
    return q.next() && q.value(0).toInt() > 0;
}

OleVariant GetByIDByCheckout(ServerContext& ctx, const QString& aID)
{
    return receives(ctx, u"F_ID = ?"_s, {aID});
}

// The group dialog's view of the open receives: what was consumed so far and
// the rooms' and hand tags' shown numbers, oldest receive first.
OleVariant GetVReceiveNotCheckOut(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_GATHERINGSUM"_s, .type = CatalogueFieldType::Currency},
        {.name = u"F_ROOMShowID"_s, .size = 10},
        {.name = u"F_HandBrandShowID"_s, .size = 10},
        {.name = u"F_JoinID"_s, .size = 10},
    };
    QSqlQuery q = ctx.store.exec(
        u"SELECT r.F_ID, r.F_DATETIME, (SELECT SUM(c.F_GATHERINGSUM) FROM T_CONSUME c "
        u"WHERE c.F_RECEIVEID = r.F_ID), COALESCE(rm.F_SHOWID, r.F_ROOMID), "
        u"COALESCE(h.F_SHOWID, r.F_HANDBRANDID), r.F_JOINID FROM T_RECEIVE r "
        u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
        u"LEFT JOIN T_HANDBRAND h ON h.F_ID = r.F_HANDBRANDID "
        u"WHERE r.F_SHOPID = ? AND "_s +
            openBill(u"r"_s) + u" ORDER BY r.F_DATETIME, r.F_ID"_s,
        {aShopID});
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < 6; ++i)
            row << q.value(i);
        if (row[2].isNull())
            row[2] = ctx.store.driver().moneyValue(Currency());
        rows << row;
    }
    return rowsPacket(ctx.store.driver(), fields, rows);
}

// Receives by a typed value: 0 a receive id or a group number, 1 a room, 2 a
// hand tag, 3 a technician. A receive number names one bill, answered open or
// checked out; a group, a room, a hand tag and a technician carry many bills
// over time, of which the open ones are answered (the quick checkout takes
// them all). Each value keeps to its own shop: the shop of the room, the tag
// or the technician; a group number, which the stations may type alike in two
// shops, to the shop of the bill of that number or, without one, to the shop
// whose id it begins with when the server made it.
OleVariant FindReceive(ServerContext& ctx, const QString& pvValue, int pvType)
{
    const QString value = pvValue.trimmed();
    switch (pvType) {
    case 0: {
        QString shop;
        QSqlQuery own = ctx.store.exec(u"SELECT F_SHOPID FROM T_RECEIVE WHERE F_ID = ?"_s, {value});
        if (own.next())
            shop = own.value(0).toString();
        own.finish();
        if (shop.isEmpty()) {
            QSqlQuery q = ctx.store.exec(u"SELECT DISTINCT F_SHOPID FROM T_RECEIVE WHERE "
                                         u"F_JOINID = ? AND F_JOINID <> '' AND "_s +
                                             openBill(),
                                         {value});
            QStringList shops;
            while (q.next())
                shops << q.value(0).toString();
            for (const QString& s : std::as_const(shops)) {
                if (!s.isEmpty() && value.startsWith(s))
                    shop = s;
            }
            if (shop.isEmpty() && shops.size() == 1)
                shop = shops.first();
        }
        return receives(ctx,
                        u"F_SHOPID = ? AND (F_ID = ? OR (F_JOINID = ? AND F_JOINID <> '' AND "_s +
                            openBill() + u"))"_s,
                        {shop, value, value});
    }
    case 1:
    case 2:
        return receives(ctx, openBill() + u" AND "_s + priorKey(pvType), {value});
    case 3:
        return receives(ctx,
                        openBill() + u" AND "_s + priorKey(5) +
                            u" AND F_SHOPID IN (SELECT F_SHOPID FROM T_WORKER WHERE "
                            u"F_ARCHIVESID = ?)"_s,
                        {value, value});
    default:
        return receives(ctx, u"1 = 0"_s, {});
    }
}

bool CheckIsCheckOutByReceiveId(ServerContext& ctx, const QString& aReceiveId)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ? AND NOT "_s + openBill(), {aReceiveId});
    return q.next() && q.value(0).toInt() > 0;
}

// The hand tag's last checkout within the last aHour hours, "yyyy-MM-dd
// HH:mm:ss"; empty when there was none.
QString GetLastCheckoutTimeByHandBrand(ServerContext& ctx, const QString& aHandBrandId, int aHour)
{
    const QDateTime since = Clock::currentDateTime().addSecs(-qint64(qMax(aHour, 0)) * 3600);
    QSqlQuery q = ctx.store.exec(
        u"SELECT MAX(k.F_DATETIME) FROM T_RECEIVE r JOIN T_CHECKOUT k ON k.F_ID = r.F_CHECKOUTID "
        u"WHERE r.F_HANDBRANDID = ? AND k.F_DATETIME >= ?"_s,
        {aHandBrandId, since});
    if (!q.next() || q.value(0).isNull())
        return {};
    const QDateTime at = q.value(0).toDateTime();
    return at.isValid() ? at.toString(u"yyyy-MM-dd HH:mm:ss") : QString();
}

} // namespace
} // namespace receive_rule

void registerReceiveRule(RpcDispatcher& d)
{
    using namespace receive_rule;
    namespace R = TReceiveRule;
    ServerClass(d)
        .method(R::GetByID, &GetByID)
        .method(R::GetByIDs, &GetByIDs)
        .method(R::GetNotCheckOut, &GetNotCheckOut)
        .method(R::GetNotCheckOutDataTime, &GetNotCheckOutDataTime)
        .method(R::GetNotCheckOutAndJoin, &GetNotCheckOutAndJoin)
        .notSupported(R::GetNotCheckOutAndJoinNotNull)
        .method(R::GetNotCheckOutRoom, &GetNotCheckOutRoom)
        .method(R::GetNotCheckOutHandBrand, &GetNotCheckOutHandBrand)
        .method(R::GetNotCheckOutID, &GetNotCheckOutID)
        .method(R::GetNotCheckOutJoinID, &GetNotCheckOutJoinID)
        .method(R::GetNotCheckOutPart, &GetNotCheckOutPart)
        .method(R::GetNotCheckOutRoomAddFlag, &GetNotCheckOutRoomAddFlag)
        .method(R::GetNotCheckOutHandBrandAddFlag, &GetNotCheckOutHandBrandAddFlag)
        .method(R::GetNotCheckOutByPriorType, &GetNotCheckOutByPriorType)
        .method(R::CheckNotCheckOutByPriorType, &CheckNotCheckOutByPriorType)
        .method(R::GetByIDByCheckout, &GetByIDByCheckout)
        .notSupported(R::GetNotCheckOutByIDs)
        .method(R::GetVReceiveNotCheckOut, &GetVReceiveNotCheckOut)
        .method(R::FindReceive, &FindReceive)
        .method(R::CheckIsCheckOutByReceiveId, &CheckIsCheckOutByReceiveId)
        .notSupported(R::GetRoomIdByReceiveId)
        .notSupported(R::GetHandBrandByRoomID)
        .notSupported(R::GetRoomReceivePayState)
        .method(R::GetLastCheckoutTimeByHandBrand, &GetLastCheckoutTimeByHandBrand);
    registerReceiveSaveRule(d);
    registerReceiveBackupRule(d);
    registerReceiveStatisticRule(d);
    registerHangReceiveRule(d);
    registerPaymentListRule(d);
    ServerClass(d)
        .notSupported(R::GetRecInfo)
        .notSupported(R::GetRecTotalInfo)
        .notSupported(R::GetByExpenseCardID)
        .notSupported(R::CheckIsAllCheckoutByUniqueCode)
        .notSupported(R::CheckReceiveHaveConsumeWorker)
        .notSupported(R::GetMinisterIDByReceiveID);
}
