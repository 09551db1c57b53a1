/*
 * Keeps online coupon codes from being used, reassigned or entered twice, by checking deltas and
 * the rows they leave behind. refuseUse judges the delta alone. Guard compares stored rows across
 * a save: before must run ahead of the delta and after must follow it on the same object, since
 * m_rows carries the earlier state between them. requireOneCouponPerCode reads T_TICKET once its
 * delta is applied. The later checks throw when rows are already written, so the caller needs a
 * transaction it can roll back.
 */
#include "OnlineECoupons.h"

#include "store/DeltaChanges.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSet>
#include <QSqlQuery>

using namespace Qt::StringLiterals;
using dataset::CellState;
using dataset::RecordStatus;

namespace online_ecoupons {

QString oecText(const DataPacket& d, int record, int field)
{
    // Missing columns and records arrive as negative indexes and read as empty, so callers can
    // pass a failed fieldIndex or an absent original without testing it.
    if (field < 0 || record < 0 || d.cellState(record, field) != CellState::Value)
        return {};
    return d.value(record, field).toString().trimmed();
}

bool oecIs(const QString& aTable, QStringView aName)
{
    return aTable.compare(aName, Qt::CaseInsensitive) == 0;
}

} // namespace online_ecoupons

using namespace online_ecoupons;

namespace OnlineECoupons {

void refuseUse(const QString& aTable, const DataPacket& aDelta)
{
    if (!oecIs(aTable, u"T_ONLINEECoupon"))
        return;
    const int done = aDelta.fieldIndex(u"isDone");
    const int code = aDelta.fieldIndex(u"ticketCode");
    // A delta without isDone cannot mark a row used.
    if (done < 0)
        return;
    DeltaSave::forEachChange(aDelta, [&](RecordStatus st, int r, int original) {
        if (st == RecordStatus::Deleted)
            return;
        const bool usedNow =
            aDelta.cellState(r, done) == CellState::Value && aDelta.value(r, done).toInt() == 1;
        // Only the step to 1 is refused. A row that already held 1 may be saved again with 1,
        // while 0 to 1, or an insert with 1, throws.
        const bool usedBefore = original >= 0 && oecText(aDelta, original, done) == u"1"_s;
        if (usedNow && !usedBefore)
            throw EDatabaseError(u"线上券[%1]只能由结账核销 (表 T_ONLINEECoupon)"_s.arg(
                oecText(aDelta, st == RecordStatus::Inserted ? r : original, code)));
    });
}

void Guard::before(Store& store, const DataPacket& aDelta)
{
    const int id = aDelta.fieldIndex(u"F_ID");
    DeltaSave::forEachChange(aDelta, [&](RecordStatus st, int r, int original) {
        if (st == RecordStatus::Deleted)
            throw EDatabaseError(
                u"线上券跟踪记录[%1]不能删除 (表 T_ONLINEECoupon)"_s.arg(oecText(aDelta, r, id)));
        // Indexing the map creates an entry with stored false. The old and the new F_ID are both
        // entered, so a delta that changes the key is followed under each.
        if (original >= 0)
            m_rows[oecText(aDelta, original, id)];
        if (id >= 0 && aDelta.cellState(r, id) == CellState::Value)
            m_rows[oecText(aDelta, r, id)];
    });
    for (auto& [key, row] : m_rows) {
        QSqlQuery q =
            store.exec(u"SELECT isDone, ticketCode FROM T_ONLINEECoupon WHERE F_ID = ?"_s, {key});
        // A key without a row keeps stored false, which is how after recognises a new row.
        if (q.next())
            row = {true, q.value(0).toInt(), q.value(1).toString().trimmed()};
    }
}

void Guard::after(Store& store) const
{
    for (const auto& [key, was] : m_rows) {
        QSqlQuery q =
            store.exec(u"SELECT isDone, ticketCode FROM T_ONLINEECoupon WHERE F_ID = ?"_s, {key});
        if (!q.next())
            continue;
        const int done = q.value(0).toInt();
        const QString code = q.value(1).toString().trimmed();
        // Ends this read before further statements run on the same store.
        q.finish();
        if (was.stored && code != was.code)
            throw EDatabaseError(
                u"线上券跟踪记录[%1]的券号不能修改 (表 T_ONLINEECoupon)"_s.arg(key));
        if (code.isEmpty())
            throw EDatabaseError(u"线上券跟踪记录[%1]没有券号 (表 T_ONLINEECoupon)"_s.arg(key));
        // The count includes the new row itself, so 1 is normal and 2 means the code was already
        // tracked.
        if (!was.stored) {
            QSqlQuery same =
                store.exec(u"SELECT COUNT(*) FROM T_ONLINEECoupon WHERE ticketCode = ?"_s, {code});
            if (same.next() && same.value(0).toInt() > 1)
                throw EDatabaseError(u"线上券[%1]已有跟踪记录 (表 T_ONLINEECoupon)"_s.arg(code));
        }
        if (done == 1 && (!was.stored || was.isDone != 1))
            throw EDatabaseError(u"线上券[%1]只能由结账核销 (表 T_ONLINEECoupon)"_s.arg(code));
        // Going back from 1 is allowed while no online coupon of this code has state 1 or names a
        // checkout; a single such ticket refuses it.
        if (was.stored && was.isDone == 1 && done != 1) {
            QSqlQuery used = store.exec(
                u"SELECT COUNT(*) FROM T_TICKET WHERE F_SNID = ? AND F_IsECoupon = 1 AND "
                u"(F_STATE = 1 OR (F_CHECKOUTID IS NOT NULL AND F_CHECKOUTID <> ''))"_s,
                {code});
            if (used.next() && used.value(0).toInt() > 0)
                throw EDatabaseError(
                    u"线上券[%1]已用于结账, 不能解绑 (表 T_ONLINEECoupon)"_s.arg(code));
        }
    }
}

void requireOneCouponPerCode(Store& store, const DataPacket& aTicketDelta)
{
    const int online = aTicketDelta.fieldIndex(u"F_IsECoupon");
    const int number = aTicketDelta.fieldIndex(u"F_SNID");
    const int id = aTicketDelta.fieldIndex(u"F_ID");
    // A set, so a ticket changed several times in one delta is checked once.
    QSet<QString> keys;
    DeltaSave::forEachChange(aTicketDelta, [&](RecordStatus st, int r, int original) {
        if (st == RecordStatus::Deleted)
            return;
        // A changed row names its key in the original when the key itself did not change.
        const QString key = oecText(aTicketDelta, r, id);
        keys.insert(key.isEmpty() ? oecText(aTicketDelta, original, id) : key);
    });
    // Without either column the delta can neither change a code nor turn a ticket into an online
    // coupon.
    if (online < 0 && number < 0)
        return;
    for (const QString& key : std::as_const(keys)) {
        // The code is read from the stored row, because a delta that changes one of the two
        // columns need not carry the other. Tickets that are not online coupons, or have no code,
        // drop out here.
        QSqlQuery q = store.exec(u"SELECT F_SNID FROM T_TICKET WHERE F_ID = ? AND "
                                 u"F_IsECoupon = 1 AND F_SNID IS NOT NULL AND F_SNID <> ''"_s,
                                 {key});
        if (!q.next())
            continue;
        const QString code = q.value(0).toString().trimmed();
        q.finish();
        QSqlQuery same = store.exec(
            u"SELECT COUNT(*) FROM T_TICKET WHERE F_SNID = ? AND F_IsECoupon = 1"_s, {code});
        if (same.next() && same.value(0).toInt() > 1)
            throw EDatabaseError(u"线上券[%1]已经录入, 不能重复使用 (表 T_TICKET)"_s.arg(code));
    }
}

} // namespace OnlineECoupons
