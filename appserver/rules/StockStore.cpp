/*
 * Applies change sets to T_STORAGE as movements, so that sales from several stations add up.
 * applyStorage first locks the shops named in the delta, then walks its records in order: inserts
 * go to stockInsert, changes to stockModify, and both end in stockMove when the row exists.
 * Nothing here opens or ends a transaction, so the caller must hold one, and an exception has to
 * reach it for the earlier rows to be undone.
 */
#include "StockStore.h"

#include "WorkerQueueStore.h"

#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Currency.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace {

using dataset::CellState;
using dataset::RecordStatus;

// The quantity columns; the schema's names, the only column text that reaches SQL.
const std::array<QString, 5>& stockQuantities()
{
    // The position in this array is the position in the amounts and moves arrays, so stockMove,
    // stockInsert and stockModify depend on this order. The column list of the INSERT in
    // stockInsert repeats it by hand.
    static const std::array<QString, 5> names = {u"F_INITIAL"_s, u"F_IN"_s, u"F_OUT"_s,
                                                 u"F_ADJUST"_s, u"F_ATTEMPER"_s};
    return names;
}

bool stockIsQuantity(const QString& name)
{
    for (const QString& q : stockQuantities()) {
        if (q.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Currency stockAmount(const DataPacket& d, int record, int field)
{
    // A missing column, an unassigned cell and a null all count as zero.
    if (field < 0 || d.cellState(record, field) != CellState::Value)
        return Currency();
    // Only a value with an exact Currency form is taken; anything else is refused rather than
    // rounded into the stock.
    const std::optional<Currency> v = d.value(record, field).exactCurrency();
    if (!v)
        throw EConvertError(u"库存数量格式错误"_s);
    return *v;
}

QString stockText(const DataPacket& d, int record, int field)
{
    if (field < 0 || d.cellState(record, field) != CellState::Value)
        return {};
    return d.value(record, field).toString().trimmed();
}

// Moves the quantities of the stored row aAutoID by aMoves; false when there is no such row.
bool stockMove(Store& s, const QVariant& aAutoID, const std::array<Currency, 5>& aMoves)
{
    QStringList sets;
    QVariantList binds;
    for (size_t i = 0; i < aMoves.size(); ++i) {
        // The database does the addition on the value stored at that moment. COALESCE lets a NULL
        // column start from zero, as NULL plus a number would stay NULL.
        sets << stockQuantities()[i] + u" = COALESCE("_s + stockQuantities()[i] + u", 0) + ?"_s;
        binds << s.driver().moneyValue(aMoves[i]);
    }
    binds << aAutoID;
    QSqlQuery q =
        s.exec(u"UPDATE T_STORAGE SET "_s + sets.join(u", "_s) + u" WHERE F_AUTOID = ?"_s, binds);
    return q.numRowsAffected() == 1;
}

void stockInsert(Store& s, const DataPacket& d, int r)
{
    const int autoId = d.fieldIndex(u"F_AUTOID");
    if (autoId < 0 || d.cellState(r, autoId) != CellState::Value)
        throw EDatabaseError(u"数据包缺少主键字段 F_AUTOID (表 T_STORAGE)"_s);
    const QString goods = stockText(d, r, d.fieldIndex(u"F_GOODSID"));
    const QString shop = stockText(d, r, d.fieldIndex(u"F_SHOPID"));
    const QString month = stockText(d, r, d.fieldIndex(u"F_MONTH"));
    const QString depot = stockText(d, r, d.fieldIndex(u"F_DEPOTID"));
    // Shop and month may be empty, but goods and depot may not: the lookup below compares these
    // two directly.
    if (goods.isEmpty() || depot.isEmpty())
        throw EDatabaseError(u"库存记录缺少商品或仓库"_s);
    std::array<Currency, 5> amounts;
    for (size_t i = 0; i < amounts.size(); ++i)
        amounts[i] = stockAmount(d, r, d.fieldIndex(stockQuantities()[i]));
    // Another station may have made the row since this one read the month's stock.
    QSqlQuery existing = s.exec(
        u"SELECT F_AUTOID FROM T_STORAGE WHERE F_GOODSID = ? AND COALESCE(F_SHOPID, '') = ? AND "
        u"COALESCE(F_MONTH, '') = ? AND F_DEPOTID = ? ORDER BY F_AUTOID"_s,
        {goods, shop, month, depot});
    // The new row's figures are added to the existing one: a stored F_OUT of 4 and an insert with
    // 2 give 6. The F_AUTOID, remark and transmit group from the packet are not used in this case.
    if (existing.next()) {
        const QVariant id = existing.value(0);
        // Ends the SELECT before the next statement runs on the same store.
        existing.finish();
        stockMove(s, id, amounts);
        return;
    }
    existing.finish();
    // Empty shop and month are stored as NULL, which the COALESCE in the lookup above reads as
    // empty again, so the row is found next time.
    QVariantList binds{d.value(r, autoId).toInt(),
                       goods,
                       shop.isEmpty() ? QVariant() : shop,
                       month.isEmpty() ? QVariant() : month,
                       depot,
                       stockText(d, r, d.fieldIndex(u"F_REMARK")),
                       stockText(d, r, d.fieldIndex(u"F_TRANSMITGROUP"))};
    for (const Currency& a : amounts)
        binds << s.driver().moneyValue(a);
    s.exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_MONTH, F_DEPOTID, F_REMARK, "
           u"F_TRANSMITGROUP, F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, ?, ?, ?, "
           u"?, ?, ?, ?, ?, ?, ?)"_s,
           binds);
}

void stockModify(Store& s, const DataPacket& d, int original, int r)
{
    const int autoId = d.fieldIndex(u"F_AUTOID");
    if (autoId < 0 || d.cellState(original, autoId) != CellState::Value)
        throw EDatabaseError(u"数据包缺少主键字段 F_AUTOID (表 T_STORAGE)"_s);
    // Any assigned cell outside the five quantities refuses the change, the key included, even if
    // its value is the same as before.
    for (int f = 0; f < d.fieldCount(); ++f) {
        if (d.cellState(r, f) == CellState::Unassigned)
            continue;
        const QString name = d.fields().at(f).Name;
        if (!stockIsQuantity(name))
            throw EDatabaseError(u"库存记录只能修改数量: "_s + name.left(30));
    }
    std::array<Currency, 5> moves;
    bool any = false;
    for (size_t i = 0; i < moves.size(); ++i) {
        const int f = d.fieldIndex(stockQuantities()[i]);
        if (f < 0 || d.cellState(r, f) == CellState::Unassigned)
            continue;
        // If the station read F_OUT as 5 and set 8, the move is 3; should the stored value be 7 by
        // now, it becomes 10.
        moves[i] = stockAmount(d, r, f) - stockAmount(d, original, f);
        any = any || !moves[i].isZero();
    }
    const QVariant id = d.value(original, autoId).toInt();
    // When nothing moves, no UPDATE is needed, but the row must still exist, so that a deleted row
    // is reported in both cases.
    if (!any) {
        QSqlQuery q = s.exec(u"SELECT 1 FROM T_STORAGE WHERE F_AUTOID = ?"_s, {id});
        if (q.next())
            return;
    } else if (stockMove(s, id, moves)) {
        return;
    }
    throw EDatabaseError(u"记录已被其他用户修改或删除, 请重新读取: 表 T_STORAGE (F_AUTOID="_s +
                         id.toString() + u')');
}

} // namespace

namespace StockStore {

void applyStorage(Store& store, const DataPacket& delta)
{
    // Stations of a shop write its stock one after another, so that two of them making the
    // same month's row make one.
    QStringList shops;
    const int shopField = delta.fieldIndex(u"F_SHOPID");
    for (int r = 0; r < delta.recordCount(); ++r) {
        // A changed row carries only what changed: its shop is on its original. A row without
        // a shop has nothing to take the lock of.
        if (delta.status(r) == RecordStatus::Modified)
            continue;
        const QString shop = stockText(delta, r, shopField);
        if (!shop.isEmpty() && !shops.contains(shop))
            shops << shop;
    }
    // Sorting gives every call the same locking order. Otherwise one delta with shops A, B and
    // another with B, A could each hold one lock and wait for the other.
    std::sort(shops.begin(), shops.end());
    for (const QString& shop : std::as_const(shops))
        WorkerQueueStore::lockShop(store, shop);
    int pendingOriginal = -1;
    for (int r = 0; r < delta.recordCount(); ++r) {
        switch (delta.status(r)) {
        case RecordStatus::Inserted:
            stockInsert(store, delta, r);
            break;
        case RecordStatus::Original:
            pendingOriginal = r;
            break;
        case RecordStatus::Modified: {
            // The packet's own link to the original comes first; the last Original record seen is
            // the fallback, and it is cleared after use so that the next change cannot take it.
            int original = delta.originalOf(r);
            if (original < 0)
                original = pendingOriginal;
            if (original < 0)
                throw EConvertError(u"修改的记录没有原值"_s);
            stockModify(store, delta, original, r);
            pendingOriginal = -1;
            break;
        }
        case RecordStatus::Deleted:
            throw EDatabaseError(u"库存记录不能删除"_s);
        case RecordStatus::Unmodified:
        case RecordStatus::Dropped:
            break;
        }
    }
}

void applyTable(Store& store, const QString& table, const DataPacket& delta)
{
    // T_STORAGE must not reach applyDelta, since the handling of a change as a movement is found
    // only in applyStorage.
    if (table.compare(u"T_STORAGE"_s, Qt::CaseInsensitive) == 0)
        applyStorage(store, delta);
    else
        DeltaSave::applyDelta(store, table, delta);
}

} // namespace StockStore
