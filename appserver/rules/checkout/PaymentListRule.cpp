#include "BillMarks.h"
#include "BillStore.h"

#include "core/ServerContext.h"
#include "methods/ReceiveRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QMap>
#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Payment groups, their payment lists, prior checkouts and prepayments. Every
// save that moves money is one transaction with the old-value check: a row or
// a bill changed since it was read fails the whole call.
namespace payment_list_rule {
namespace {

using BillStore::Changes;
using BillStore::openBill;

const QString kPrior = u"F_PRIORCHECKOUTID IS NOT NULL AND F_PRIORCHECKOUTID <> ''"_s;
// A bill whose every line has ended (a stopped clock is no line).
const QString kAllEnded = u"NOT EXISTS (SELECT 1 FROM T_CONSUME c WHERE c.F_RECEIVEID = "
                          u"T_RECEIVE.F_ID AND c.F_ENDDATETIME IS NULL AND c.F_GOODSID <> "
                          u"'StopClock')"_s;

// The one pay id the listed bills share; two different ones are refused.
bool GetReceivePayID(ServerContext& ctx, const QString& pvReceiveIDs, QString& oPayID)
{
    oPayID.clear();
    QVariantList binds;
    const QString in = BillStore::idMarks(pvReceiveIDs, binds);
    QSqlQuery q = ctx.store.exec(u"SELECT DISTINCT F_PAYID FROM T_RECEIVE WHERE F_ID IN ("_s + in +
                                     u") AND F_PAYID IS NOT NULL AND F_PAYID <> ''"_s,
                                 binds);
    QStringList ids;
    while (q.next())
        ids << q.value(0).toString();
    if (ids.size() > 1)
        return false;
    if (!ids.isEmpty())
        oPayID = ids.first();
    return true;
}

OleVariant GetByPayID(ServerContext& ctx, const QString& pvPayID)
{
    return BillStore::receives(ctx, u"F_PAYID = ? AND F_PAYID <> '' AND "_s + openBill(),
                               {pvPayID.trimmed()});
}

// An empty pay id takes the open bill out of its group.
bool UpdateReceivePayID(ServerContext& ctx, const QString& pvReceiveID, const QString& pvPayID)
{
    const QString pay = pvPayID.trimmed();
    QString message;
    int changed = 0;
    BillStore::save(ctx, message, [&](Changes& c) {
        QSqlQuery q = ctx.store.exec(
            u"UPDATE T_RECEIVE SET F_PAYID = ? WHERE F_ID = ? AND "_s + openBill(),
            {pay.isEmpty() ? QVariant() : QVariant(pay), pvReceiveID});
        changed = q.numRowsAffected();
        c.noteReceive(pvReceiveID);
    });
    return changed > 0;
}

// A checkout window closing without payments gives its pay id back. The list is read and the
// bill cleared in one statement of one transaction, so a row another station records
// meanwhile keeps the pay id on the bill (its row would be orphaned otherwise).
bool ClearUnpaidReceivePayID(ServerContext& ctx, const QString& pvReceiveID,
                             const QString& pvPayID)
{
    const QString pay = pvPayID.trimmed();
    if (pay.isEmpty())
        return false;
    QString message;
    int changed = 0;
    BillStore::save(ctx, message, [&](Changes& c) {
        QSqlQuery q = ctx.store.exec(
            u"UPDATE T_RECEIVE SET F_PAYID = NULL WHERE F_ID = ? AND F_PAYID = ? AND "_s +
                openBill() +
                u" AND NOT EXISTS (SELECT 1 FROM T_PROPAYMENTLIST p WHERE p.F_PAYID = ?)"_s,
            {pvReceiveID, pay, pay});
        changed = q.numRowsAffected();
        if (changed > 0)
            c.noteReceive(pvReceiveID);
    });
    return changed > 0;
}

OleVariant GetPaymentListByPayID(ServerContext& ctx, const QString& pvPayID)
{
    return BillMarks::tableRows(ctx, u"T_PROPAYMENTLIST"_s, u"F_PAYID = ?"_s, {pvPayID},
                                u"F_DATETIME, F_ID"_s);
}

// A pay-service order (kind 7, its order id in F_KEYID) pays once: a second row of an order
// already recorded, under this pay id or another, refuses the save. The keys the delta names
// are checked after it was applied, inside the save's transaction.
void checkOrdersOnce(Store& store, const OleVariant& payDelta)
{
    const auto delta = DeltaSave::packetIn(payDelta);
    if (!delta)
        return;
    const int keyField = delta->fieldIndex(u"F_KEYID");
    if (keyField < 0)
        return;
    QStringList keys;
    for (int r = 0; r < delta->recordCount(); ++r) {
        if (delta->cellState(r, keyField) == dataset::CellState::Unassigned)
            continue;
        const QString key = delta->value(r, keyField).toString().trimmed();
        if (!key.isEmpty() && !keys.contains(key))
            keys << key;
    }
    if (keys.isEmpty())
        return;
    QVariantList binds;
    const QString in = BillStore::marks(keys, binds);
    QSqlQuery q = store.exec(u"SELECT F_KEYID FROM T_PROPAYMENTLIST WHERE F_TYPE = 7 AND "
                             u"F_KEYID IN ("_s + in +
                                 u") GROUP BY F_KEYID HAVING COUNT(*) > 1"_s,
                             binds);
    if (q.next())
        throw EDatabaseError(u"岚朔支付订单[%1]已经记录, 不能重复记录"_s.arg(q.value(0).toString()));
}

// The payment list of a pay id is history once one of its bills is checked out: a row
// recorded, changed or removed then would count for nothing, or against a stored checkout.
void checkPayIdsOpen(Store& store, const OleVariant& payDelta)
{
    const auto delta = DeltaSave::packetIn(payDelta);
    if (!delta)
        return;
    const int payField = delta->fieldIndex(u"F_PAYID");
    if (payField < 0)
        return;
    QSet<QString> pays;
    for (int r = 0; r < delta->recordCount(); ++r) {
        if (delta->status(r) == dataset::RecordStatus::Unmodified)
            continue;
        if (delta->cellState(r, payField) == dataset::CellState::Value)
            pays.insert(delta->value(r, payField).toString().trimmed());
    }
    for (const QString& pay : std::as_const(pays)) {
        if (pay.isEmpty())
            continue;
        QSqlQuery q = store.exec(u"SELECT F_ID FROM T_RECEIVE WHERE F_PAYID = ? AND F_CHECKOUTID IS "
                                 u"NOT NULL AND F_CHECKOUTID <> ''"_s,
                                 {pay});
        if (q.next())
            throw EDatabaseError(u"支付单[%1]的接待单[%2]已经结账, 不能修改支付记录"_s.arg(
                pay, q.value(0).toString()));
    }
}

bool SavePaymentList(ServerContext& ctx, const OleVariant& pvDelta, QString& oMessage)
{
    return BillStore::save(ctx, oMessage, [&](Changes& c) {
        checkPayIdsOpen(ctx.store, pvDelta);
        BillStore::apply(ctx.store, c, u"T_PROPAYMENTLIST"_s, pvDelta);
        checkOrdersOnce(ctx.store, pvDelta);
    });
}

// The receive delta may only change bills that exist, and of them only the
// pay id of an open bill: it moves with the payment list, never a bill added
// or removed on the way, nor an amount of a bill.
void checkOnlyPayId(Store& store, const OleVariant& receiveDelta)
{
    const auto delta = DeltaSave::packetIn(receiveDelta);
    if (!delta)
        return;
    const int idField = delta->fieldIndex(u"F_ID");
    for (int r = 0; r < delta->recordCount(); ++r) {
        const auto s = delta->status(r);
        if (s == dataset::RecordStatus::Inserted || s == dataset::RecordStatus::Deleted)
            throw EDatabaseError(u"支付单只能修改接待单, 不能新增或删除"_s);
        if (s != dataset::RecordStatus::Modified)
            continue;
        for (int f = 0; f < delta->fieldCount(); ++f) {
            if (delta->cellState(r, f) == dataset::CellState::Unassigned)
                continue;
            const QString name = delta->fields().at(f).Name;
            if (name.compare(u"F_PAYID"_s, Qt::CaseInsensitive) != 0)
                throw EDatabaseError(u"支付单只能修改接待单的支付单号, 不能修改 "_s + name);
        }
        const int original = delta->originalOf(r);
        const QString id =
            idField >= 0 && original >= 0 ? delta->value(original, idField).toString() : QString();
        // A bill of one payment group never moves into another by this call: its rows stay
        // under the pay id it had, so joining it here would pay its lines twice. Taking it
        // out (an empty pay id) is the way.
        const int payField = delta->fieldIndex(u"F_PAYID");
        if (payField >= 0 && original >= 0 &&
            delta->cellState(r, payField) == dataset::CellState::Value) {
            const QString before = delta->isNull(original, payField)
                                       ? QString()
                                       : delta->value(original, payField).toString().trimmed();
            const QString after = delta->value(r, payField).toString().trimmed();
            if (!before.isEmpty() && !after.isEmpty() && before != after)
                throw EDatabaseError(
                    u"接待单[%1]已属于支付单[%2], 不能并入支付单[%3]"_s.arg(id, before, after));
        }
        QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_ID = ? AND "_s +
                                     openBill(),
                                 {id});
        if (!q.next() || q.value(0).toInt() == 0)
            throw EDatabaseError(u"接待单[%1]不存在或已结账"_s.arg(id));
    }
}

bool UpdateReceiveWithPaymentList(ServerContext& ctx, const OleVariant& pvPayDelta,
                                  const OleVariant& pvReceiveDelta, const QString& /*oMessage*/)
{
    QString message;
    return BillStore::save(ctx, message, [&](Changes& c) {
        checkOnlyPayId(ctx.store, pvReceiveDelta);
        checkPayIdsOpen(ctx.store, pvPayDelta);
        BillStore::apply(ctx.store, c, u"T_PROPAYMENTLIST"_s, pvPayDelta);
        checkOrdersOnce(ctx.store, pvPayDelta);
        BillStore::apply(ctx.store, c, u"T_RECEIVE"_s, pvReceiveDelta);
    });
}

OleVariant GetPayment(ServerContext& ctx, const QString& pvConsumeID)
{
    return BillMarks::tableRows(ctx, u"T_PROPAYMENTLIST"_s, u"F_CONSUMEID = ?"_s, {pvConsumeID},
                                u"F_DATETIME, F_ID"_s);
}

OleVariant GetPriorNotCheckOutPart(ServerContext& ctx, const QString& aShopID)
{
    return BillStore::receives(ctx, u"F_SHOPID = ? AND "_s + kPrior + u" AND "_s + openBill(),
                               {aShopID});
}

// Why the prior bill may not be turned into its checkout, empty when it is
// due: only what its prior checkout paid may be closed, so every line has
// ended and the lines of its bills add up to what that checkout settled.
QString notDue(Store& store, const QString& receive)
{
    QSqlQuery q = store.exec(u"SELECT F_PRIORCHECKOUTID, CASE WHEN "_s + kAllEnded +
                                 u" THEN 1 ELSE 0 END FROM T_RECEIVE WHERE F_ID = ?"_s,
                             {receive});
    if (!q.next())
        return u"接待单[%1]不存在"_s.arg(receive);
    const QString prior = q.value(0).toString();
    const bool ended = q.value(1).toInt() == 1;
    q.finish();
    if (!ended)
        return u"接待单[%1]还有未下钟的项目, 不能转结账"_s.arg(receive);
    const StoreDriver& driver = store.driver();
    QSqlQuery settled =
        store.exec(u"SELECT F_GATHERINGSUM FROM T_CHECKOUT WHERE F_ID = ?"_s, {prior});
    if (!settled.next())
        return u"预结账单[%1]不存在"_s.arg(prior);
    const Currency paid = driver.readMoney(settled.value(0)).value_or(Currency());
    settled.finish();
    // A line split off after the prior checkout and paid on a bill of its own comes back
    // naming that paid bill: its checkout settled it, so it is not this one's to cover.
    QSqlQuery lines = store.exec(u"SELECT "_s + driver.moneySum(u"c.F_GATHERINGSUM"_s) +
                                     u" FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = "
                                     u"c.F_RECEIVEID WHERE r.F_PRIORCHECKOUTID = ? AND NOT EXISTS "
                                     u"(SELECT 1 FROM T_RECEIVE p WHERE p.F_ID = "
                                     u"c.F_SOURCERECEIVEID AND p.F_ID <> r.F_ID AND "
                                     u"COALESCE(p.F_CHECKOUTID, '') <> '')"_s,
                                 {prior});
    const Currency total =
        lines.next() ? driver.readMoney(lines.value(0)).value_or(Currency()) : Currency();
    if (total != paid) {
        return u"接待单[%1]的消费金额%2与预结金额%3不符, 不能转结账"_s.arg(
            receive, total.toString(2), paid.toString(2));
    }
    return {};
}

// Prior checkouts due to be turned. The classic job turns them all in one
// call, so a bill that is not due is left out rather than holding back the
// others.
OleVariant GetPriorCheckoutData(ServerContext& ctx, const QString& aShopID)
{
    QSqlQuery q = ctx.store.exec(u"SELECT F_ID FROM T_RECEIVE WHERE F_SHOPID = ? AND "_s + kPrior +
                                     u" AND "_s + openBill() + u" AND "_s + kAllEnded,
                                 {aShopID});
    QStringList due;
    while (q.next())
        due << q.value(0).toString();
    q.finish();
    due.removeIf([&](const QString& id) { return !notDue(ctx.store, id).isEmpty(); });
    QVariantList binds;
    const QString in = BillStore::marks(due, binds);
    return BillStore::receives(ctx, u"F_ID IN ("_s + in + u')', binds);
}

// Turns the bills inside the caller's transaction: each must still be an open
// prior checkout (of the shop, when given) and due; answers the refusals,
// having turned none of them then.
QStringList turnPrior(Store& store, Changes& c, const QStringList& ids, const QString& shop)
{
    QStringList refused;
    for (const QString& id : ids) {
        QString sql = u"UPDATE T_RECEIVE SET F_CHECKOUTID = F_PRIORCHECKOUTID WHERE F_ID = ? AND "_s +
                      kPrior + u" AND "_s + openBill();
        QVariantList binds{id};
        if (!shop.isEmpty()) {
            sql += u" AND F_SHOPID = ?"_s;
            binds << shop;
        }
        // The write first: it takes the bill's row, so no line moves under the check.
        QSqlQuery q = store.exec(sql, binds);
        if (q.numRowsAffected() != 1) {
            refused << u"接待单[%1]已不是预结账单"_s.arg(id);
            continue;
        }
        q.finish();
        if (const QString why = notDue(store, id); !why.isEmpty())
            refused << why;
        c.noteReceive(id);
    }
    return refused;
}

// All listed bills or none, with their journal rows in the same
// transaction; oErrorCount counts the bills refused (changed since they were
// read: checked out, no longer a prior checkout, or not due).
bool UpdatePriorReceive(ServerContext& ctx, const QString& aShopID, const QString& aID,
                        const OleVariant& aDataUpLoadDelta, int& oErrorCount)
{
    const QString shop = readShop(TReceiveRule::UpdatePriorReceive, aShopID);
    int refused = 0;
    QString message;
    const bool ok = BillStore::save(ctx, message, [&](Changes& c) {
        const QStringList ids = BillStore::idList(aID);
        if (ids.isEmpty())
            throw EDatabaseError(u"没有要转结账的接待单"_s);
        const QStringList why = turnPrior(ctx.store, c, ids, shop);
        refused = int(why.size());
        if (refused > 0)
            throw EDatabaseError(why.join(u"; "_s));
        BillStore::apply(ctx.store, c, u"T_DATAUPLOADLOG"_s, aDataUpLoadDelta);
    });
    oErrorCount = ok ? 0 : qMax(refused, 1);
    return ok;
}

// The open bills of a payment group of the shop, turned together; a bill of
// the group without a prior checkout, or one not due, refuses the whole group.
bool ProcessPriorPro(ServerContext& ctx, const QString& pvShopID, const QString& /*pvUserID*/,
                     const QString& pvPayID, QString& oMessage)
{
    const QString shop = readShop(TReceiveRule::ProcessPriorPro, pvShopID);
    const QString pay = pvPayID.trimmed();
    return BillStore::save(ctx, oMessage, [&](Changes& c) {
        if (pay.isEmpty())
            throw EDatabaseError(u"支付单号为空"_s);
        QSqlQuery q = ctx.store.exec(u"SELECT F_ID, F_PRIORCHECKOUTID FROM T_RECEIVE WHERE "
                                     u"F_SHOPID = ? AND F_PAYID = ? AND "_s +
                                         openBill() + u" ORDER BY F_ID"_s,
                                     {shop, pay});
        QStringList ids;
        while (q.next()) {
            if (q.value(1).toString().isEmpty())
                throw EDatabaseError(u"支付单[%1]中有未预结的接待单"_s.arg(pay));
            ids << q.value(0).toString();
        }
        q.finish();
        if (ids.isEmpty())
            throw EDatabaseError(u"支付单[%1]没有未结账的预结账单"_s.arg(pay));
        if (const QStringList why = turnPrior(ctx.store, c, ids, shop); !why.isEmpty())
            throw EDatabaseError(why.join(u"; "_s));
    });
}

// The payment groups of the shop whose bills are all prior checkouts with
// every line ended: one row per group.
OleVariant GetPriorCheckoutDataPro(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_PAYID"_s, .size = 30},         {.name = u"F_ROOMSHOWID"_s, .size = 100},
        {.name = u"F_HANDBRANDSHOWID"_s, .size = 100}, {.name = u"F_USERID"_s, .size = 20},
        {.name = u"F_SHOPID"_s, .size = 10},
    };
    static const QList<const CatalogueField*> list = {&fields[0], &fields[1], &fields[2],
                                                      &fields[3], &fields[4]};
    QSqlQuery q = ctx.store.exec(
        u"SELECT T_RECEIVE.F_PAYID, rm.F_SHOWID, hb.F_SHOWID, T_RECEIVE.F_USERID, "
        u"T_RECEIVE.F_PRIORCHECKOUTID, CASE WHEN "_s +
            kAllEnded +
            u" THEN 1 ELSE 0 END FROM T_RECEIVE LEFT JOIN T_ROOM rm ON rm.F_ID = "
            u"T_RECEIVE.F_ROOMID LEFT JOIN T_HANDBRAND hb ON hb.F_ID = T_RECEIVE.F_HANDBRANDID "
            u"WHERE T_RECEIVE.F_SHOPID = ? AND T_RECEIVE.F_PAYID IS NOT NULL AND "
            u"T_RECEIVE.F_PAYID <> '' AND "_s +
            openBill(u"T_RECEIVE"_s) + u" ORDER BY T_RECEIVE.F_PAYID, T_RECEIVE.F_ID"_s,
        {aShopID});
    struct Group
    {
        QStringList rooms, tags;
        QString user;
        bool due = true;
    };
    QMap<QString, Group> groups;
    while (q.next()) {
        Group& g = groups[q.value(0).toString()];
        if (!q.value(1).toString().isEmpty())
            g.rooms << q.value(1).toString();
        if (!q.value(2).toString().isEmpty())
            g.tags << q.value(2).toString();
        if (g.user.isEmpty())
            g.user = q.value(3).toString();
        if (q.value(4).toString().isEmpty() || q.value(5).toInt() != 1)
            g.due = false;
    }
    QList<QVariantList> rows;
    for (auto it = groups.cbegin(); it != groups.cend(); ++it) {
        if (it->due)
            rows << QVariantList{it.key(), it->rooms.join(u','), it->tags.join(u','), it->user,
                                 aShopID};
    }
    return OleVariant(packetOf(ctx.store.driver(), list, rows));
}

OleVariant GetReceivePerpayByID(ServerContext& ctx, const QString& aID)
{
    return BillMarks::tableRows(ctx, u"T_RECEIVE_PREPAY"_s, u"F_RECEIVEID = ?"_s, {aID},
                                u"F_ID"_s);
}

// Prepayments belong to an open bill: a bill checked out or under a prior checkout has its
// money settled, and a prepayment added, changed or removed there would move it again. The
// bills are those the rows name and those the stored rows belong to.
void requirePrepayBillsOpen(Store& store, const DataPacket& d)
{
    const int idField = d.fieldIndex(u"F_ID"_s);
    const int receiveField = d.fieldIndex(u"F_RECEIVEID"_s);
    QStringList receives;
    for (int r = 0; r < d.recordCount(); ++r) {
        if (d.status(r) == dataset::RecordStatus::Dropped)
            continue;
        if (receiveField >= 0 && d.cellState(r, receiveField) == dataset::CellState::Value)
            receives << d.value(r, receiveField).toString();
        if (idField >= 0 && d.cellState(r, idField) == dataset::CellState::Value) {
            QSqlQuery q = store.exec(u"SELECT F_RECEIVEID FROM T_RECEIVE_PREPAY WHERE F_ID = ?"_s,
                                     {d.value(r, idField).toString()});
            if (q.next())
                receives << q.value(0).toString();
        }
    }
    receives.removeDuplicates();
    for (const QString& receive : std::as_const(receives)) {
        if (receive.isEmpty())
            continue;
        QSqlQuery q = store.exec(
            u"SELECT F_CHECKOUTID, F_PRIORCHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {receive});
        if (!q.next())
            throw EDatabaseError(u"接待单[%1]不存在"_s.arg(receive));
        if (!q.value(0).toString().isEmpty())
            throw EDatabaseError(u"接待单[%1]已经结账, 不能修改"_s.arg(receive));
        if (!q.value(1).toString().isEmpty())
            throw EDatabaseError(u"接待单[%1]已经预结, 不能修改"_s.arg(receive));
    }
}

// An online reservation's prepayment (type "2", the reservation in F_KEYID) is booked once
// per payment type, on one bill: a retry after a lost answer books nothing twice, and a
// reservation handled again after its first bill failed to take its lines is paid on that
// first bill, not a second time on a new one.
void requireOnePrepayPerReservation(Store& store, const DataPacket& d)
{
    const int receiveField = d.fieldIndex(u"F_RECEIVEID"_s);
    const int keyField = d.fieldIndex(u"F_KEYID"_s);
    QStringList receives;
    QStringList keys;
    for (int r = 0; receiveField >= 0 && r < d.recordCount(); ++r) {
        if (d.status(r) == dataset::RecordStatus::Dropped)
            continue;
        if (d.cellState(r, receiveField) == dataset::CellState::Value)
            receives << d.value(r, receiveField).toString();
        if (keyField >= 0 && d.cellState(r, keyField) == dataset::CellState::Value)
            keys << d.value(r, keyField).toString();
    }
    receives.removeDuplicates();
    keys.removeDuplicates();
    for (const QString& key : std::as_const(keys)) {
        if (key.trimmed().isEmpty())
            continue;
        QSqlQuery q = store.exec(
            u"SELECT MIN(p.F_RECEIVEID) FROM T_RECEIVE_PREPAY p JOIN T_RECEIVE r ON r.F_ID = "
            u"p.F_RECEIVEID WHERE p.F_KEYID = ? AND p.F_TYPE = '2' GROUP BY p.F_PAYMENTTYPE "
            u"HAVING COUNT(DISTINCT p.F_RECEIVEID) > 1"_s,
            {key});
        if (q.next())
            throw EDatabaseError(
                u"预约[%1]的线上预付款已经登记在接待单[%2]"_s.arg(key, q.value(0).toString()));
    }
    for (const QString& receive : std::as_const(receives)) {
        QSqlQuery q = store.exec(
            u"SELECT F_KEYID FROM T_RECEIVE_PREPAY WHERE F_RECEIVEID = ? AND F_TYPE = '2' AND "
            u"COALESCE(F_KEYID, '') <> '' GROUP BY F_KEYID, F_PAYMENTTYPE HAVING COUNT(*) > 1"_s,
            {receive});
        if (q.next())
            throw EDatabaseError(
                u"接待单[%1]已经登记了预约[%2]的线上预付款"_s.arg(receive, q.value(0).toString()));
    }
}

void SaveReceivePrepay(ServerContext& ctx, const OleVariant& delta, int& oErrorCount,
                       QString& oMessage)
{
    BillStore::save(ctx, oErrorCount, oMessage, [&](Changes& c) {
        const auto packet = DeltaSave::packetIn(delta);
        if (packet)
            requirePrepayBillsOpen(ctx.store, *packet);
        BillStore::apply(ctx.store, c, u"T_RECEIVE_PREPAY"_s, delta);
        if (packet)
            requireOnePrepayPerReservation(ctx.store, *packet);
    });
}

} // namespace
} // namespace payment_list_rule

void registerPaymentListRule(RpcDispatcher& d)
{
    using namespace payment_list_rule;
    namespace R = TReceiveRule;
    ServerClass(d)
        .method(R::GetReceivePayID, &GetReceivePayID)
        .method(R::GetByPayID, &GetByPayID)
        .method(R::UpdateReceivePayID, &UpdateReceivePayID)
        .method(R::ClearUnpaidReceivePayID, &ClearUnpaidReceivePayID)
        .method(R::GetPaymentListByPayID, &GetPaymentListByPayID)
        .notSupported(R::GetPaymentListInPayIDs)
        .method(R::SavePaymentList, &SavePaymentList)
        .method(R::UpdateReceiveWithPaymentList, &UpdateReceiveWithPaymentList)
        .method(R::GetPayment, &GetPayment)
        .method(R::GetPriorNotCheckOutPart, &GetPriorNotCheckOutPart)
        .method(R::GetPriorCheckoutData, &GetPriorCheckoutData)
        .method(R::UpdatePriorReceive, &UpdatePriorReceive)
        .method(R::ProcessPriorPro, &ProcessPriorPro)
        .method(R::GetPriorCheckoutDataPro, &GetPriorCheckoutDataPro)
        .notSupported(R::CheckIsPriorByPayID)
        .method(R::GetReceivePerpayByID, &GetReceivePerpayByID)
        .method(R::SaveReceivePrepay, &SaveReceivePrepay);
}
