/*
 * Writes stock to T_STORAGE as movements added to five quantity columns, so that changes made by
 * other stations meanwhile are kept. A change set is applied table by table and gives back the
 * movements its stock rows asked for; requireMoves then holds these against the totals expectLines
 * drew from the voucher lines. Single movements and the opening of a new month have their own
 * entry points. Shop locks are taken before the rows are looked up, because finding a row and
 * making a missing one are separate statements. Nothing here begins or commits a transaction, so
 * rows written before an exception are the caller's to roll back.
 */
#include "StockStore.h"

#include "MonthStock.h"
#include "WorkerQueueStore.h"

#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/Store.h"

#include "Currency.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSet>
#include <QSqlQuery>

#include <array>

using namespace Qt::StringLiterals;

namespace stock_store {

using dataset::CellState;
using dataset::RecordStatus;

// The quantity columns; the schema's names, the only column text that reaches SQL.
const std::array<QString, 5>& stockQuantities()
{
    // The position in this list is the index into every array of five amounts: amounts[1] is F_IN.
    // The INSERT statements below name the columns in the same order, so a change of order here
    // has to be made there too.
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
    // An absent field, a null and an unassigned cell all count as zero. A value that exactCurrency
    // cannot give is refused rather than rounded.
    if (field < 0 || d.cellState(record, field) != CellState::Value)
        return Currency();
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
        // The addition is done by the database: a stored 10 moved by 3 becomes 13, even if the
        // station last read 8. COALESCE lets a null quantity count as zero, where null + 3 would
        // stay null.
        sets << stockQuantities()[i] + u" = COALESCE("_s + stockQuantities()[i] + u", 0) + ?"_s;
        binds << s.driver().moneyValue(aMoves[i]);
    }
    binds << aAutoID;
    QSqlQuery q =
        s.exec(u"UPDATE T_STORAGE SET "_s + sets.join(u", "_s) + u" WHERE F_AUTOID = ?"_s, binds);
    // No affected row means the id is gone; stockModify reports that as a record changed by
    // someone else.
    return q.numRowsAffected() == 1;
}

// Moves the row of the item, shop, month and depot when there is one.
bool stockMoveExisting(Store& s, const QString& goods, const QString& shop, const QString& month,
                       const QString& depot, const std::array<Currency, 5>& aMoves)
{
    // Rows without a shop or month hold null, while the callers pass an empty text, so COALESCE
    // makes the two meet. Should several rows match, the one with the lowest F_AUTOID takes the
    // movement.
    QSqlQuery existing = s.exec(
        u"SELECT F_AUTOID FROM T_STORAGE WHERE F_GOODSID = ? AND COALESCE(F_SHOPID, '') = ? AND "
        u"COALESCE(F_MONTH, '') = ? AND F_DEPOTID = ? ORDER BY F_AUTOID"_s,
        {goods, shop, month, depot});
    if (!existing.next())
        return false;
    const QVariant id = existing.value(0);
    // Ends the SELECT before the UPDATE runs on the same table.
    existing.finish();
    stockMove(s, id, aMoves);
    return true;
}

// The month a movement of the shop's stock lands in: its own, or the shop's open month when
// its own has been closed since the station read the rows (a sale saved just after the
// month-end), so that what moved is in the month the books now keep, never lost on a closed
// row.
QString landingMonth(Store& s, const QString& shop, const QString& month)
{
    if (month.isEmpty())
        return month;
    const QString open = MonthStock::openMonth(s, shop).name;
    // A row of 202401 lands in 202402 once that is the open month. The test is for a different
    // month, not an earlier one, and a shop with no open month keeps the row's own.
    return open.isEmpty() || open == month ? month : open;
}

// Moves the open month's row of the item, shop and depot, making it (with no opening: the
// month-end gave the row its opening, or it will) when there is none yet.
void stockMoveIntoMonth(Store& s, const QString& goods, const QString& shop, const QString& month,
                        const QString& depot, const std::array<Currency, 5>& aMoves)
{
    if (stockMoveExisting(s, goods, shop, month, depot, aMoves))
        return;
    // The id is reserved after the lookup has failed, so a movement onto an existing row uses up
    // no number.
    const qint64 id = IdCounter::reserveWithin(s, u"T_STORAGE"_s, QString(), 1);
    // Empty shop and month are stored as null, which stockMoveExisting reads back as an empty
    // text.
    QVariantList binds{id, goods, shop.isEmpty() ? QVariant() : shop,
                       month.isEmpty() ? QVariant() : month, depot};
    for (const Currency& a : aMoves)
        binds << s.driver().moneyValue(a);
    s.exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_MONTH, F_DEPOTID, "
           u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
           binds);
}

void stockRecord(QList<StockStore::Move>* aMoves, const DataPacket& d, int r,
                 const std::array<Currency, 5>& amounts)
{
    // A caller that passes null wants no record of the movements. The month noted is the packet's,
    // not the one the movement landed in; requireMoves compares without the month.
    if (!aMoves)
        return;
    aMoves->append({stockText(d, r, d.fieldIndex(u"F_GOODSID")),
                    stockText(d, r, d.fieldIndex(u"F_SHOPID")),
                    stockText(d, r, d.fieldIndex(u"F_DEPOTID")),
                    stockText(d, r, d.fieldIndex(u"F_MONTH")), amounts});
}

void stockInsert(Store& s, const DataPacket& d, int r, QList<StockStore::Move>* aMoves)
{
    const int autoId = d.fieldIndex(u"F_AUTOID");
    // The key is required even when the quantities end up on an existing row and the packet's id
    // is not used.
    if (autoId < 0 || d.cellState(r, autoId) != CellState::Value)
        throw EDatabaseError(u"数据包缺少主键字段 F_AUTOID (表 T_STORAGE)"_s);
    const QString goods = stockText(d, r, d.fieldIndex(u"F_GOODSID"));
    const QString shop = stockText(d, r, d.fieldIndex(u"F_SHOPID"));
    const QString depot = stockText(d, r, d.fieldIndex(u"F_DEPOTID"));
    if (goods.isEmpty() || depot.isEmpty())
        throw EDatabaseError(u"库存记录缺少商品或仓库"_s);
    // The landing month has to be known before the lookup below, which would otherwise search the
    // closed month.
    const QString month = landingMonth(s, shop, stockText(d, r, d.fieldIndex(u"F_MONTH")));
    std::array<Currency, 5> amounts;
    for (size_t i = 0; i < amounts.size(); ++i)
        amounts[i] = stockAmount(d, r, d.fieldIndex(stockQuantities()[i]));
    stockRecord(aMoves, d, r, amounts);
    // Another station may have made the row since this one read the month's stock.
    if (stockMoveExisting(s, goods, shop, month, depot, amounts))
        return;
    // Reached when no row exists yet, so the packet's own id, remark and transmit group are
    // stored. When two stations insert the same item with F_IN 5 and 3, the second adds to the
    // first one's row, which then holds 8, and its id and remark are dropped.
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

void stockModify(Store& s, const DataPacket& d, int original, int r,
                 QList<StockStore::Move>* aMoves)
{
    const int autoId = d.fieldIndex(u"F_AUTOID");
    if (autoId < 0 || d.cellState(original, autoId) != CellState::Value)
        throw EDatabaseError(u"数据包缺少主键字段 F_AUTOID (表 T_STORAGE)"_s);
    // An unassigned cell was not changed. An assigned one has to be a quantity, so an edit cannot
    // carry a row to another item, shop, depot or month.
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
        // What is applied is the difference from what the station read: 10 changed to 7 is a move
        // of -3, and a row that has since become 12 ends at 9.
        moves[i] = stockAmount(d, r, f) - stockAmount(d, original, f);
        any = any || !moves[i].isZero();
    }
    const QVariant id = d.value(original, autoId).toInt();
    // The item, shop and depot are read from the original, since the modified row carries its
    // changes alone. A row whose moves are all zero is recorded as well.
    stockRecord(aMoves, d, original, moves);
    if (any) {
        // A row of a month closed since the station read it: what moved goes to the open month.
        QSqlQuery row = s.exec(u"SELECT F_GOODSID, COALESCE(F_SHOPID, ''), F_DEPOTID, "
                               u"COALESCE(F_MONTH, '') FROM T_STORAGE WHERE F_AUTOID = ?"_s,
                               {id});
        // Item, shop, depot and month come from the stored row, not the packet. When the row is
        // gone, control falls through to stockMove, which changes nothing, and so to the exception
        // at the end.
        if (row.next()) {
            const QString goods = row.value(0).toString();
            const QString shop = row.value(1).toString();
            const QString depot = row.value(2).toString();
            const QString month = row.value(3).toString();
            row.finish();
            const QString landing = landingMonth(s, shop, month);
            // The closed row stays as it is and the whole movement goes to the open month's row,
            // which is made if need be.
            if (landing != month) {
                stockMoveIntoMonth(s, goods, shop, landing, depot, moves);
                return;
            }
        }
    }
    // With no net change there is nothing to write, but the row still has to exist; one that was
    // deleted meanwhile gives the same error as a failed move.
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

} // namespace stock_store

namespace StockStore {

using namespace stock_store;

void applyStorage(Store& store, const DataPacket& delta, QList<Move>* aMoves)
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
    // Sorted so that two calls that share several shops lock them in the same order. Taken in
    // packet order, A then B could meet B then A, and each would wait for the other.
    std::sort(shops.begin(), shops.end());
    for (const QString& shop : std::as_const(shops))
        WorkerQueueStore::lockShop(store, shop);
    // The last original row passed, used for a modified row when originalOf gives no index. It is
    // cleared after use, so that a later modified row without an original is refused instead of
    // being measured against a stranger's values.
    int pendingOriginal = -1;
    for (int r = 0; r < delta.recordCount(); ++r) {
        switch (delta.status(r)) {
        case RecordStatus::Inserted:
            stockInsert(store, delta, r, aMoves);
            break;
        case RecordStatus::Original:
            pendingOriginal = r;
            break;
        case RecordStatus::Modified: {
            int original = delta.originalOf(r);
            if (original < 0)
                original = pendingOriginal;
            if (original < 0)
                throw EConvertError(u"修改的记录没有原值"_s);
            stockModify(store, delta, original, r, aMoves);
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

void applyTable(Store& store, const QString& table, const DataPacket& delta, QList<Move>* aMoves)
{
    // Stock rows go in as movements and are noted in aMoves; the other tables are saved by the
    // general delta code and add nothing to it.
    if (table.compare(u"T_STORAGE"_s, Qt::CaseInsensitive) == 0)
        applyStorage(store, delta, aMoves);
    else
        DeltaSave::applyDelta(store, table, delta);
}

const QStringList& stockTables()
{
    // The outer limit of what a change set may write: a table the caller allows is still refused
    // when it is not listed here.
    static const QStringList tables = {u"T_STOCKINDETAIL"_s, u"T_TAKEOUTDETAIL"_s,
                                       u"T_ADJUSTDETAIL"_s,  u"T_ATTEMPER"_s,
                                       u"T_STORAGE"_s,       u"T_DATAUPLOADLOG"_s};
    return tables;
}

QString allowedTable(const QString& aName, const QStringList& aAllowed)
{
    const QString name = aName.trimmed();
    for (const QString& t : aAllowed) {
        // The name is matched without regard to case, but what is returned is the allowed list's
        // spelling, so the client's text does not reach the SQL. The second test is
        // case-sensitive, so aAllowed has to spell names as stockTables() does.
        if (name.compare(t, Qt::CaseInsensitive) == 0 && stockTables().contains(t))
            return t;
    }
    return {};
}

QList<Move> applyChangeSet(Store& store, const QList<Part>& aParts, const QStringList& aAllowed)
{
    // Every name is checked before the first row is written.
    QList<std::pair<QString, std::shared_ptr<const DataPacket>>> parts;
    for (const Part& part : aParts) {
        const QString table = allowedTable(part.table, aAllowed);
        if (table.isEmpty())
            throw EDatabaseError(u"不能保存到表 "_s + part.table.trimmed().left(50));
        // A part that yields no packet is skipped, though its table name has been checked all the
        // same.
        if (auto packet = DeltaSave::packetIn(part.delta))
            parts.append({table, std::move(packet)});
    }
    QList<Move> moves;
    for (const auto& [table, delta] : std::as_const(parts))
        applyTable(store, table, *delta, &moves);
    return moves;
}

QList<Move> applyChangeSet(Store& store, const OleVariant& aChangeSet, const QStringList& aAllowed)
{
    QList<Part> parts;
    for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aChangeSet))
        parts.append({row.table, row.delta});
    return applyChangeSet(store, parts, aAllowed);
}

QString expectedKey(const QString& goods, const QString& shop, const QString& depot)
{
    // The separator keeps item 1 with shop 23 apart from item 12 with shop 3, and requireMoves
    // splits the key on it again. The month is left out, so a movement sent to the open month
    // still matches its voucher line.
    return goods + u'\x1f' + shop + u'\x1f' + depot;
}

void expectLines(Expected& ioExpected, const OleVariant& aDelta, const QString& aDepotColumn,
                 const QString& aShopColumn, const QString& aShopFallback, bool aOff)
{
    const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
    if (!d)
        return;
    // A modified line carries its changes alone, so a text without a value in it is taken from the
    // original line.
    const auto text = [&](int r, int original, const QString& field) {
        const int f = d->fieldIndex(field);
        if (f >= 0 && d->cellState(r, f) == CellState::Value)
            return d->value(r, f).toString().trimmed();
        return original >= 0 ? stockText(*d, original, f) : QString();
    };
    const auto amount = [&](int r, int original) {
        const int f = d->fieldIndex(u"F_AMOUNT");
        // Unlike the texts, an amount that was set to null counts as zero; the original's amount
        // is used when the cell is unassigned.
        if (f >= 0 && d->cellState(r, f) != CellState::Unassigned)
            return stockAmount(*d, r, f);
        return original >= 0 ? stockAmount(*d, original, f) : Currency();
    };
    const auto add = [&](int r, int original, bool negate) {
        QString shop = text(r, original, aShopColumn);
        if (shop.isEmpty() && !aShopFallback.isEmpty())
            shop = text(r, original, aShopFallback);
        const Currency a = amount(r, original);
        Currency& e = ioExpected[expectedKey(text(r, original, u"F_GOODSID"_s), shop,
                                             text(r, original, aDepotColumn))];
        // aOff marks vouchers that take stock off, and two reversals cancel out: a deleted line
        // subtracts when aOff is false and adds when it is true.
        e = negate != aOff ? e - a : e + a;
    };
    DeltaSave::forEachChange(*d, [&](RecordStatus st, int r, int original) {
        if (st == RecordStatus::Inserted) {
            add(r, -1, false);
        } else if (st == RecordStatus::Deleted) {
            add(r, -1, true);
        } else if (st == RecordStatus::Modified) {
            if (original < 0)
                throw EConvertError(u"修改的记录没有原值"_s);
            // The old line is taken back in full and the new one added, so that a changed item or
            // depot comes out right. A line of 5 in depot A changed to 7 in depot B expects -5 for
            // A and +7 for B.
            add(original, -1, true);
            add(r, original, false);
        }
    });
}

void requireMoves(const Expected& aExpected, const QList<Move>& aMoves, const QString& aQuantity)
{
    // Movements with the same key are summed first, so +5 and -2 on one item, shop and depot meet
    // an expected 3. A movement in a quantity other than aQuantity is refused unless it is zero.
    Expected moved;
    for (const Move& m : aMoves) {
        for (size_t i = 0; i < m.amounts.size(); ++i) {
            const bool own = stockQuantities()[i].compare(aQuantity, Qt::CaseInsensitive) == 0;
            if (own)
                moved[expectedKey(m.goods, m.shop, m.depot)] += m.amounts[i];
            else if (!m.amounts[i].isZero())
                throw EDatabaseError(u"库存记录只能修改 %1 (表 T_STORAGE)"_s.arg(aQuantity));
        }
    }
    // The keys of both sides are joined, so a voucher line without its stock movement fails just
    // as a stock movement without a voucher line does.
    QSet<QString> keys;
    for (auto it = aExpected.cbegin(); it != aExpected.cend(); ++it)
        keys.insert(it.key());
    for (auto it = moved.cbegin(); it != moved.cend(); ++it)
        keys.insert(it.key());
    for (const QString& k : std::as_const(keys)) {
        // A key absent on one side reads as a default Currency, so an expected zero needs no
        // movement.
        const Currency want = aExpected.value(k);
        const Currency got = moved.value(k);
        if (want != got)
            throw EDatabaseError(
                u"商品[%1]仓库[%2]的库存变化 %3 与单据数量 %4 不符 (表 T_STORAGE)"_s.arg(
                    k.section(u'\x1f', 0, 0), k.section(u'\x1f', 2, 2), got.toString(),
                    want.toString()));
    }
}

void moveStock(Store& store, const Move& aRow, const QString& aQuantity, const Currency& aAmount)
{
    std::array<Currency, 5> moves{};
    // The array's size stands for "not found" until a name matches.
    size_t index = moves.size();
    for (size_t i = 0; i < moves.size(); ++i) {
        if (stockQuantities()[i].compare(aQuantity, Qt::CaseInsensitive) == 0)
            index = i;
    }
    if (index == moves.size())
        throw EDatabaseError(u"库存记录没有数量 "_s + aQuantity.left(30));
    moves[index] = aAmount;
    // The lock comes before the lookup, so that two stations moving the same new item do not both
    // find no row and make two. The month is used as given, without the redirection to the open
    // month that the change sets get.
    if (!aRow.shop.isEmpty())
        WorkerQueueStore::lockShop(store, aRow.shop);
    if (stockMoveExisting(store, aRow.goods, aRow.shop, aRow.month, aRow.depot, moves))
        return;
    const qint64 id = IdCounter::reserveWithin(store, u"T_STORAGE"_s, QString(), 1);
    QVariantList binds{id, aRow.goods, aRow.shop.isEmpty() ? QVariant() : aRow.shop,
                       aRow.month.isEmpty() ? QVariant() : aRow.month, aRow.depot};
    for (const Currency& a : moves)
        binds << store.driver().moneyValue(a);
    store.exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_MONTH, F_DEPOTID, "
               u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
               u"?)"_s,
               binds);
}

int openNextMonth(Store& store, const QString& aShopID, const QString& aMonth,
                  const QString& aNextMonth)
{
    // The openings are set, not added to, so a second run over the same months computes them
    // afresh instead of doubling them. The result counts rows updated and rows added.
    if (!aShopID.isEmpty())
        WorkerQueueStore::lockShop(store, aShopID);
    // The closing figure: an opening of 10 with 5 in, 3 out, an adjustment of 1 and no transfer
    // gives 13. Adjustments and transfers are added with their own sign.
    const QString closing = u"c.F_INITIAL + c.F_IN - c.F_OUT + c.F_ADJUST + c.F_ATTEMPER"_s;
    // c is the row of the closing month and %1 the name of the next month's row: T_STORAGE in the
    // UPDATE, n in the search for missing rows. Both must pair rows alike, or an item could be
    // updated and inserted too, or left out of both.
    const QString sameItem = u"c.F_GOODSID = %1.F_GOODSID AND c.F_DEPOTID = %1.F_DEPOTID AND "
                             u"COALESCE(c.F_SHOPID, '') = COALESCE(%1.F_SHOPID, '')"_s;
    // A row of the next month made already (a sale after the turn of the month) keeps its
    // movements and takes the closing figure as its opening.
    const int updated =
        store
            .exec(u"UPDATE T_STORAGE SET F_INITIAL = (SELECT %1 FROM T_STORAGE c WHERE "
                  u"c.F_MONTH = ? AND %2) WHERE F_MONTH = ? AND COALESCE(F_SHOPID, '') = ? AND "
                  u"EXISTS (SELECT 1 FROM T_STORAGE c WHERE c.F_MONTH = ? AND %2)"_s.arg(
                      closing, sameItem.arg(u"T_STORAGE"_s)),
                  {aMonth, aNextMonth, aShopID, aMonth})
            .numRowsAffected();
    // Shared by the count and the INSERT, so that the number of ids reserved is the number of rows
    // written. Its three values are bound in the order month, shop, next month.
    const QString missing = u"FROM T_STORAGE c WHERE c.F_MONTH = ? AND COALESCE(c.F_SHOPID, '') "
                            u"= ? AND NOT EXISTS (SELECT 1 FROM T_STORAGE n WHERE n.F_MONTH = ? "
                            u"AND %1)"_s.arg(sameItem.arg(u"n"_s));
    QSqlQuery count = store.exec(u"SELECT COUNT(*) "_s + missing, {aMonth, aShopID, aNextMonth});
    const int added = count.next() ? count.value(0).toInt() : 0;
    count.finish();
    if (added == 0)
        return updated;
    // Takes the ids as one block, of which the last is returned. With 3 rows and a last id of 50
    // the numbering starts from 47, and ROW_NUMBER gives 48, 49 and 50.
    const qint64 last = IdCounter::reserveWithin(store, u"T_STORAGE"_s, QString(), added);
    // The new rows open with the closing figure and have zero in the four movement columns. The
    // first two values belong to the select list, the other three to the shared condition.
    store.exec(u"INSERT INTO T_STORAGE (F_AUTOID, F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, "
               u"F_INITIAL, F_IN, F_OUT, F_ADJUST, F_ATTEMPER, F_TRANSMITGROUP, F_REMARK) "
               u"SELECT CAST(? AS INTEGER) + ROW_NUMBER() OVER (ORDER BY c.F_GOODSID, "
               u"c.F_DEPOTID, c.F_AUTOID), c.F_GOODSID, c.F_SHOPID, c.F_DEPOTID, ?, %1, 0, 0, 0, "
               u"0, c.F_TRANSMITGROUP, c.F_REMARK "_s.arg(closing) +
                   missing,
               {last - added, aNextMonth, aMonth, aShopID, aNextMonth});
    return updated + added;
}

} // namespace StockStore
