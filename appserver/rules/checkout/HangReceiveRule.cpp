#include "BillMarks.h"
#include "BillStore.h"

#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <cmath>

using namespace Qt::StringLiterals;

// Marks on bills: hang records, hand-tag locks and over-limit locks
// (docs/station/bill-marks-and-reminders.md).
namespace hang_receive_rule {
namespace {

using BillStore::Changes;
using BillStore::openBill;

const QString kActiveHang =
    u"COALESCE(h.F_ISCANCELED, 0) <> 1 AND (h.F_CANCELID IS NULL OR h.F_CANCELID = '')"_s;

// Hang records with the checkout of their bill; where is on h (hang) and r
// (receive).
OleVariant hangs(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    static const CatalogueField checkout{.name = u"F_CHECKOUTID"_s, .size = 20};
    static const QList<const CatalogueField*> fields = [] {
        QList<const CatalogueField*> f = BillMarks::tableFields(u"T_HANGRECEIVE"_s);
        f << &checkout;
        return f;
    }();
    QStringList columns;
    for (qsizetype i = 0; i + 1 < fields.size(); ++i)
        columns << u"h."_s + fields[i]->name;
    columns << u"r.F_CHECKOUTID"_s;
    QSqlQuery q = ctx.store.exec(u"SELECT "_s + columns.join(u", "_s) +
                                     u" FROM T_HANGRECEIVE h LEFT JOIN T_RECEIVE r ON r.F_ID = "
                                     u"h.F_RECEIVEID WHERE "_s +
                                     where + u" ORDER BY h.F_DATETIME, h.F_ID"_s,
                                 binds);
    return BillMarks::queryRows(ctx, fields, q);
}

OleVariant GetHangReceiveByReceiveID(ServerContext& ctx, const QString& pvReceiveID)
{
    return hangs(ctx, u"h.F_RECEIVEID = ?"_s, {pvReceiveID});
}

// The shop's active hang records.
OleVariant GetPartHanged(ServerContext& ctx, const QString& aShopID)
{
    return hangs(ctx, u"h.F_SHOPID = ? AND "_s + kActiveHang, {aShopID});
}

OleVariant GetPartHangedByDateTime(ServerContext& ctx, const QString& aShopID,
                                   const QString& aStartDateTime, const QString& aEndDateTime)
{
    return hangs(ctx, u"h.F_SHOPID = ? AND h.F_DATETIME >= ? AND h.F_DATETIME <= ?"_s,
                 {aShopID, BillStore::dateBound(aStartDateTime, false),
                  BillStore::dateBound(aEndDateTime, true)});
}

// The hung-bill query: an empty worker, tag or room matches any; cancelled
// records and those of checked-out bills only when asked for.
OleVariant GetHangedReceiveByDateTime(ServerContext& ctx, const QString& aShopID,
                                      const QString& aStartDateTime, const QString& aEndDateTime,
                                      const QString& aWorkerShowId,
                                      const QString& aHandBrandShowId,
                                      const QString& aRoomShowId, bool aIsCanceled,
                                      bool aIsCheckout)
{
    QString where = u"h.F_SHOPID = ? AND h.F_DATETIME >= ? AND h.F_DATETIME <= ?"_s;
    QVariantList binds{aShopID, BillStore::dateBound(aStartDateTime, false),
                       BillStore::dateBound(aEndDateTime, true)};
    const std::pair<QString, QString> filters[] = {{u"h.F_WORKER"_s, aWorkerShowId.trimmed()},
                                                   {u"h.F_HANDBRANDID"_s, aHandBrandShowId.trimmed()},
                                                   {u"h.F_ROOMID"_s, aRoomShowId.trimmed()}};
    for (const auto& [column, value] : filters) {
        if (!value.isEmpty()) {
            where += u" AND "_s + column + u" = ?"_s;
            binds << value;
        }
    }
    if (!aIsCanceled)
        where += u" AND "_s + kActiveHang;
    if (!aIsCheckout)
        where += u" AND "_s + openBill(u"r"_s);
    return hangs(ctx, where, binds);
}

// The one appended record of a hang delta, which must be the bill's and, when
// it names a shop, the bill's shop's (the shop's hang list shows it).
void checkHangDelta(const OleVariant& pvData, const QString& receive, const QString& shop)
{
    const auto delta = DeltaSave::packetIn(pvData);
    if (!delta || delta->changeCount() != 1)
        throw EDatabaseError(u"挂单记录必须是一条新增记录"_s);
    for (int r = 0; r < delta->recordCount(); ++r) {
        const auto status = delta->status(r);
        if (status == dataset::RecordStatus::Original)
            continue;
        if (status != dataset::RecordStatus::Inserted)
            throw EDatabaseError(u"挂单记录必须是一条新增记录"_s);
        const int field = delta->fieldIndex(u"F_RECEIVEID");
        if (field < 0 || delta->value(r, field).toString() != receive)
            throw EDatabaseError(u"挂单记录不属于接待单[%1]"_s.arg(receive));
        const int shopField = delta->fieldIndex(u"F_SHOPID");
        const QString named =
            shopField >= 0 ? delta->value(r, shopField).toString().trimmed() : QString();
        if (!named.isEmpty() && named != shop.trimmed())
            throw EDatabaseError(u"挂单记录不属于分店 "_s + shop);
        const int canceled = delta->fieldIndex(u"F_ISCANCELED");
        const int cancelId = delta->fieldIndex(u"F_CANCELID");
        if ((canceled >= 0 && delta->value(r, canceled).toInt() == 1) ||
            (cancelId >= 0 && !delta->value(r, cancelId).toString().isEmpty()))
            throw EDatabaseError(u"新挂单记录不能是已取消的"_s);
    }
}

// Hangs an open bill that has no active hang; with pvEmptyRoom the bill
// leaves its room (kept in F_ORIGINALROOMID) and a room left without an
// open bill is free again, in the same transaction.
bool AddHangReceive(ServerContext& ctx, const QString& pvReceiveID, const OleVariant& pvData,
                    bool pvEmptyRoom, QString& oMessage)
{
    return BillStore::save(ctx, oMessage, [&](Changes& c) {
        QSqlQuery r = ctx.store.exec(
            u"SELECT F_SHOPID, F_CHECKOUTID, F_ROOMID FROM T_RECEIVE WHERE F_ID = ?"_s,
            {pvReceiveID});
        if (!r.next())
            throw EDatabaseError(u"接待单[%1]不存在"_s.arg(pvReceiveID));
        if (!r.value(1).toString().isEmpty())
            throw EDatabaseError(u"已结账的接待单"_s);
        const QString shop = r.value(0).toString();
        const QString room = r.value(2).toString();
        r.finish();
        QSqlQuery active = ctx.store.exec(
            u"SELECT COUNT(*) FROM T_HANGRECEIVE h WHERE h.F_RECEIVEID = ? AND "_s + kActiveHang,
            {pvReceiveID});
        if (active.next() && active.value(0).toInt() > 0)
            throw EDatabaseError(u"接待单已有有效的挂单记录"_s);
        active.finish();
        checkHangDelta(pvData, pvReceiveID, shop);
        BillStore::apply(ctx.store, c, u"T_HANGRECEIVE"_s, pvData);
        c.noteShop(shop);
        if (pvEmptyRoom && !room.isEmpty()) {
            ctx.store.exec(u"UPDATE T_RECEIVE SET F_ORIGINALROOMID = ?, F_ROOMID = NULL "
                           u"WHERE F_ID = ?"_s,
                           {room, pvReceiveID});
            ctx.store.exec(u"UPDATE T_ROOM SET F_STATE = '空闲' WHERE F_ID = ? AND NOT EXISTS "
                           u"(SELECT 1 FROM T_RECEIVE WHERE F_ROOMID = ? AND "_s +
                               openBill() + u')',
                           {room, room});
        }
    });
}

// One update of an active hang record; false when there is none.
bool changeHang(ServerContext& ctx, const QString& id, const QString& sets,
                const QVariantList& values, QString& oMessage)
{
    return BillStore::save(ctx, oMessage, [&](Changes& c) {
        QSqlQuery h = ctx.store.exec(
            u"SELECT h.F_SHOPID FROM T_HANGRECEIVE h WHERE h.F_ID = ? AND "_s + kActiveHang,
            {id});
        if (!h.next())
            throw EDatabaseError(u"挂单记录[%1]不存在或已取消"_s.arg(id));
        c.noteShop(h.value(0).toString());
        h.finish();
        QVariantList binds = values;
        binds << id;
        ctx.store.exec(u"UPDATE T_HANGRECEIVE SET "_s + sets + u" WHERE F_ID = ?"_s, binds);
    });
}

bool CancelHangReceive(ServerContext& ctx, const QString& pvID, const QString& pvUserId,
                       const QString& pvCancelReason, const QString& pvShopId, QString& oMessage)
{
    // The hung bill's own shop counts; a malformed one is still refused.
    readShop(TReceiveRule::CancelHangReceive, pvShopId);
    if (pvUserId.trimmed().isEmpty()) {
        oMessage = u"取消挂单必须有操作员"_s;
        return false;
    }
    QSqlQuery q = ctx.store.exec(u"SELECT F_REMARK FROM T_HANGRECEIVE WHERE F_ID = ?"_s, {pvID});
    const QString remark = q.next() ? q.value(0).toString() : QString();
    q.finish();
    const QString reason = pvCancelReason.trimmed();
    const QString withReason =
        reason.isEmpty() ? remark : (remark.isEmpty() ? reason : remark + u' ' + reason);
    return changeHang(ctx, pvID, u"F_ISCANCELED = 1, F_CANCELID = ?, F_REMARK = ?"_s,
                      {pvUserId.trimmed().left(20), withReason.left(250)}, oMessage);
}

bool ModifyHangReceive(ServerContext& ctx, const QString& pvID, const QString& pvNewReason,
                       QString& oMessage)
{
    return changeHang(ctx, pvID, u"F_REASON = ?"_s, {pvNewReason.left(100)}, oMessage);
}

bool ModifyHangReceiveWorker(ServerContext& ctx, const QString& pvID, const QString& pvNewWorker,
                             QString& oMessage)
{
    const QString worker = pvNewWorker.trimmed();
    if (worker.isEmpty()) {
        oMessage = u"工号[%1]非法!!"_s.arg(worker);
        return false;
    }
    return changeHang(ctx, pvID, u"F_WORKER = ?"_s, {worker.left(10)}, oMessage);
}

// Marks the open bills of the tags locked or not; true when one had a bill.
bool lockTags(ServerContext& ctx, const QStringList& tags, bool lock)
{
    if (tags.isEmpty())
        return false;
    QStringList shops;
    int marked = 0;
    {
        StoreTransaction t(ctx.store);
        QVariantList binds;
        const QString in = BillStore::marks(tags, binds);
        QSqlQuery s = ctx.store.exec(u"SELECT DISTINCT F_SHOPID FROM T_RECEIVE WHERE "
                                     u"F_HANDBRANDID IN ("_s +
                                         in + u") AND "_s + openBill(),
                                     binds);
        while (s.next())
            shops << s.value(0).toString();
        s.finish();
        binds.prepend(lock ? 1 : 0);
        QSqlQuery q = ctx.store.exec(u"UPDATE T_RECEIVE SET F_HANDBRANDLOCKING = ? WHERE "
                                     u"F_HANDBRANDID IN ("_s +
                                         in + u") AND "_s + openBill(),
                                     binds);
        marked = q.numRowsAffected();
        t.commit();
    }
    for (const QString& shop : std::as_const(shops))
        BillMarks::changed(ctx, shop);
    return marked > 0;
}

bool SetHandBrandLockingState(ServerContext& ctx, const QString& aHandBrandID, bool aIsLock)
{
    const QString tag = aHandBrandID.trimmed();
    return !tag.isEmpty() && lockTags(ctx, {tag}, aIsLock);
}

// The tags of a comma list (the delimited text of a string list; a tag in
// quotes is taken without them).
bool LockHandBrand(ServerContext& ctx, const QString& pvHandBrandIDs)
{
    return lockTags(ctx, parseInList(pvHandBrandIDs, u"手牌"_s), true);
}

bool GetHandBrandLockingState(ServerContext& ctx, const QString& aHandBrandID)
{
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_HANDBRANDID = ? AND "
                                 u"COALESCE(F_HANDBRANDLOCKING, 0) = 1 AND "_s +
                                     openBill(),
                                 {aHandBrandID.trimmed()});
    return q.next() && q.value(0).toInt() > 0;
}

// Open bills with a tag that are locked by hand or over their limit.
OleVariant GetLockingHandbrandData(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_HANDBRANDID"_s, .size = 10},
        {.name = u"F_RecieveLockingState"_s, .type = CatalogueFieldType::Integer},
        {.name = u"F_RecieveLockingTime"_s, .type = CatalogueFieldType::DateTime},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3], &fields[4]};
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_ID, F_SHOPID, F_HANDBRANDID, COALESCE(F_RecieveLockingState, 0), "
        u"F_RecieveLockingTime FROM T_RECEIVE WHERE F_SHOPID = ? AND F_HANDBRANDID IS NOT NULL "
        u"AND F_HANDBRANDID <> '' AND (COALESCE(F_HANDBRANDLOCKING, 0) = 1 OR "
        u"COALESCE(F_RecieveLockingState, 0) = 1) AND "_s +
            openBill() + u" ORDER BY F_HANDBRANDID, F_ID"_s,
        {aShopID});
    return BillMarks::queryRows(ctx, list, q);
}

// Each open bill with a tag and a running timed line: when its last timed
// line runs out (start plus the item's minutes) and the minutes left till
// then, negative once passed.
OleVariant GetHandbrandOverTimeData(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_DATETIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_SHOPID"_s, .size = 10},
        {.name = u"F_ROOMSHOWID"_s, .size = 10},
        {.name = u"F_HANDBRANDSHOWID"_s, .size = 10},
        {.name = u"F_OVERTIME"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_MINUTE"_s, .type = CatalogueFieldType::Integer},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3], &fields[4], &fields[5],
                                                      &fields[6]};
    QSqlQuery q = ctx.store.exec(
        u"SELECT r.F_ID, r.F_DATETIME, r.F_SHOPID, rm.F_SHOWID, hb.F_SHOWID, c.F_STARTDATETIME, "
        u"g.F_FALLTIME FROM T_RECEIVE r JOIN T_CONSUME c ON c.F_RECEIVEID = r.F_ID "
        u"JOIN T_GOODS g ON g.F_ID = c.F_GOODSID "
        u"LEFT JOIN T_ROOM rm ON rm.F_ID = r.F_ROOMID "
        u"LEFT JOIN T_HANDBRAND hb ON hb.F_ID = r.F_HANDBRANDID "
        u"WHERE r.F_SHOPID = ? AND r.F_HANDBRANDID IS NOT NULL AND r.F_HANDBRANDID <> '' AND "
        u"c.F_ENDDATETIME IS NULL AND c.F_STARTDATETIME IS NOT NULL AND g.F_FALLTIME > 0 AND "_s +
            openBill(u"r"_s) + u" ORDER BY r.F_ID"_s,
        {aShopID});
    const QDateTime now = Clock::currentDateTime();
    QList<QVariantList> rows;
    while (q.next()) {
        const QDateTime start = storedDateTime(q.value(5));
        if (!start.isValid())
            continue;
        const QDateTime over = start.addSecs(qint64(q.value(6).toInt()) * 60);
        if (!rows.isEmpty() && rows.last().at(0) == q.value(0)) {
            if (over > rows.last().at(5).toDateTime())
                rows.last()[5] = over;
            continue;
        }
        rows << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), over, 0};
    }
    for (QVariantList& row : rows)
        row[6] = int(std::floor(double(now.secsTo(row[5].toDateTime())) / 60.0));
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

OleVariant GetRecieveTimingMoneyOutnumberLockingData(ServerContext& ctx, const QString& aShopID)
{
    return BillStore::receives(ctx, u"F_SHOPID = ? AND "_s + openBill(), {aShopID});
}

// Locks the open bills in state 0 (of the shop, or the one bill) whose lines
// entered within the shop's minutes reach its amount.
void checkLimits(ServerContext& ctx, const QString& shop, const QString& receive)
{
    Store& s = ctx.store;
    if (!BillMarks::shopSwitch(s, shop, u"IsRecieveTimingMoneyOutnumberLocking"_s))
        return;
    const int units = BillMarks::shopNumber(s, shop, u"RecieveTimingMoneyOutnumberLockingMoney"_s, 0);
    const int minutes = BillMarks::shopNumber(s, shop, u"RecieveTimingMoneyOutnumberLockingTime"_s, 0);
    if (units <= 0 || minutes <= 0)
        return;
    const QDateTime now = Clock::currentDateTime();
    QString where = u"r.F_SHOPID = ? AND COALESCE(r.F_RecieveLockingState, 0) = 0 AND "
                    u"c.F_ENTERDATETIME >= ? AND c.F_GOODSID <> 'StopClock' AND "_s +
                    openBill(u"r"_s);
    QVariantList binds{shop, now.addSecs(-qint64(minutes) * 60)};
    if (!receive.isEmpty()) {
        where += u" AND r.F_ID = ?"_s;
        binds << receive;
    }
    QSqlQuery q = s.exec(u"SELECT r.F_ID, c.F_GATHERINGSUM FROM T_RECEIVE r JOIN T_CONSUME c ON "
                         u"c.F_RECEIVEID = r.F_ID WHERE "_s +
                             where + u" ORDER BY r.F_ID"_s,
                         binds);
    QHash<QString, Currency> sums;
    while (q.next())
        sums[q.value(0).toString()] += s.driver().readMoney(q.value(1)).value_or(Currency());
    q.finish();
    QStringList locked;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
        if (it.value() >= Currency(units))
            locked << it.key();
    }
    if (locked.isEmpty())
        return;
    {
        StoreTransaction t(s);
        for (const QString& id : std::as_const(locked))
            s.exec(u"UPDATE T_RECEIVE SET F_RecieveLockingState = 1, F_RecieveLockingTime = ? "
                   u"WHERE F_ID = ? AND COALESCE(F_RecieveLockingState, 0) = 0"_s,
                   {now, id});
        t.commit();
    }
    BillMarks::changed(ctx, shop);
}

bool CheckAllReceiveTimingMoneyOutnumberLocking(ServerContext& ctx, const QString& aShopID)
{
    checkLimits(ctx, aShopID, {});
    return true;
}

// One step of the state: from to the new state; false when the bill is open
// in none of the from states.
bool moveLock(ServerContext& ctx, const QString& receive, const QString& fromStates, int to)
{
    QSqlQuery s = ctx.store.exec(u"SELECT F_SHOPID FROM T_RECEIVE WHERE F_ID = ?"_s, {receive});
    const QString shop = s.next() ? s.value(0).toString() : QString();
    s.finish();
    QSqlQuery q = ctx.store.exec(u"UPDATE T_RECEIVE SET F_RecieveLockingState = ?, "
                                 u"F_RecieveLockingTime = ? WHERE F_ID = ? AND "
                                 u"COALESCE(F_RecieveLockingState, 0) IN ("_s +
                                     fromStates + u") AND "_s + openBill(),
                                 {to, Clock::currentDateTime(), receive});
    const bool moved = q.numRowsAffected() > 0;
    if (moved)
        BillMarks::changed(ctx, shop);
    return moved;
}

bool CancelReceiveTimingMoneyOutnumberLocking(ServerContext& ctx, const QString& aReceiveID)
{
    return moveLock(ctx, aReceiveID, u"1"_s, 2);
}

bool ResetReceiveTimingMoneyOutnumberLocking(ServerContext& ctx, const QString& aReceiveID)
{
    return moveLock(ctx, aReceiveID, u"1, 2"_s, 0);
}

} // namespace
} // namespace hang_receive_rule

void registerHangReceiveRule(RpcDispatcher& d)
{
    using namespace hang_receive_rule;
    namespace R = TReceiveRule;
    ServerClass(d)
        .method(R::GetHangReceiveByReceiveID, &GetHangReceiveByReceiveID)
        .notSupported(R::GetHangReceiveByRoomID)
        .method(R::AddHangReceive, &AddHangReceive)
        .method(R::CancelHangReceive, &CancelHangReceive)
        .method(R::ModifyHangReceive, &ModifyHangReceive)
        .method(R::ModifyHangReceiveWorker, &ModifyHangReceiveWorker)
        .method(R::GetPartHanged, &GetPartHanged)
        .method(R::GetPartHangedByDateTime, &GetPartHangedByDateTime)
        .method(R::GetHangedReceiveByDateTime, &GetHangedReceiveByDateTime)
        .method(R::SetHandBrandLockingState, &SetHandBrandLockingState)
        .method(R::GetHandBrandLockingState, &GetHandBrandLockingState)
        .notSupported(R::GetHandBrandLockingStateByReceiveID)
        .method(R::GetLockingHandbrandData, &GetLockingHandbrandData)
        .method(R::LockHandBrand, &LockHandBrand)
        .method(R::GetHandbrandOverTimeData, &GetHandbrandOverTimeData)
        .method(R::GetRecieveTimingMoneyOutnumberLockingData,
                &GetRecieveTimingMoneyOutnumberLockingData)
        .method(R::CheckAllReceiveTimingMoneyOutnumberLocking,
                &CheckAllReceiveTimingMoneyOutnumberLocking)
        .notSupported(R::CheckReceiveTimingMoneyOutnumberLocking)
        .method(R::CancelReceiveTimingMoneyOutnumberLocking,
                &CancelReceiveTimingMoneyOutnumberLocking)
        .method(R::ResetReceiveTimingMoneyOutnumberLocking,
                &ResetReceiveTimingMoneyOutnumberLocking);
}
