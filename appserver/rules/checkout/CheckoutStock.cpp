#include "CheckoutStock.h"
#include "BillStore.h"

#include "store/DeltaChanges.h"
#include "store/Store.h"

#include "Currency.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

#include <map>
#include <optional>
#include <set>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

using dataset::CellState;
using dataset::RecordStatus;

// What the station writes on the take-out rows of a bill's free items.
const QString kGratisRemark = u"免费项目结算库存"_s;
const QString kTakeOut = u"T_TAKEOUTDETAIL"_s;
const QString kStorage = u"T_STORAGE"_s;

bool same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString cell(const DataPacket& d, int record, const QString& field)
{
    const int f = d.fieldIndex(field);
    if (f < 0 || d.cellState(record, f) != CellState::Value)
        return {};
    return d.value(record, f).toString().trimmed();
}

bool carries(const DataPacket& d, int record, const QString& field)
{
    const int f = d.fieldIndex(field);
    return f >= 0 && d.cellState(record, f) == CellState::Value;
}

bool assigned(const DataPacket& d, int record, const QString& field)
{
    const int f = d.fieldIndex(field);
    return f >= 0 && d.cellState(record, f) != CellState::Unassigned;
}

Currency quantity(const DataPacket& d, int record, const QString& field, const QString& table)
{
    const int f = d.fieldIndex(field);
    if (f < 0 || d.cellState(record, f) != CellState::Value)
        return {};
    const std::optional<Currency> v = d.value(record, f).exactCurrency();
    if (!v)
        throw EConvertError(u"表 %1 的 %2 不是有效的数量"_s.arg(table, field));
    return *v;
}

Currency stored(Store& store, const QVariant& v)
{
    return storeRead(store.driver(), v, CatalogueFieldType::Decimal).toCurrency();
}

// A goods in a depot, shop and month: one stock figure.
QString stockKey(const QString& goods, const QString& depot, const QString& shop,
                 const QString& month)
{
    return QStringList{goods, depot, shop, month}.join(QChar(u'\n'));
}

QString goodsOfKey(const QString& key)
{
    return key.section(QChar(u'\n'), 0, 0);
}

using Amounts = std::map<QString, Currency>;

void add(Amounts& to, const QString& key, Currency amount)
{
    to[key] += amount;
}

void dropZeros(Amounts& a)
{
    for (auto it = a.begin(); it != a.end();) {
        if (it->second.isZero())
            it = a.erase(it);
        else
            ++it;
    }
}

// The stocked parts of a goods (its details whose own goods is kept in stock) and how many of
// each one of the goods holds.
class Parts
{
public:
    explicit Parts(Store& store) : m_store(store) {}

    const QList<std::pair<QString, Currency>>& of(const QString& goods)
    {
        auto it = m_parts.find(goods);
        if (it != m_parts.end())
            return *it;
        QList<std::pair<QString, Currency>> parts;
        QSqlQuery q = m_store.exec(
            u"SELECT d.F_GOODSDetailID, d.F_AMOUNT FROM T_GOODSDETAIL d JOIN T_GOODS g ON "
            u"g.F_ID = d.F_GOODSDetailID JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID "
            u"WHERE d.F_GOODSID = ? AND t.F_ISSTORAGE = 1 ORDER BY d.F_AUTOID"_s,
            {goods});
        while (q.next())
            parts.append({q.value(0).toString().trimmed(), stored(m_store, q.value(1))});
        return *m_parts.insert(goods, parts);
    }

    bool isStocked(const QString& goods)
    {
        auto it = m_stocked.find(goods);
        if (it != m_stocked.end())
            return *it;
        QSqlQuery q = m_store.exec(u"SELECT t.F_ISSTORAGE FROM T_GOODS g JOIN T_GOODSTYPE1 t ON "
                                   u"t.F_ID = g.F_GOODSTYPE1ID WHERE g.F_ID = ?"_s,
                                   {goods});
        const bool stocked = q.next() && q.value(0).toInt() == 1;
        return *m_stocked.insert(goods, stocked);
    }

    // What selling aAmount of a goods takes out: its stocked parts, else the goods itself
    // when it is stocked.
    void takeOut(Amounts& to, const QString& goods, Currency aAmount, bool aStocked)
    {
        const auto& parts = of(goods);
        if (!parts.isEmpty()) {
            for (const auto& [part, each] : parts)
                add(to, part, aAmount * each);
            return;
        }
        if (aStocked)
            add(to, goods, aAmount);
    }

private:
    Store& m_store;
    QHash<QString, QList<std::pair<QString, Currency>>> m_parts;
    QHash<QString, bool> m_stocked;
};

// Per goods: what the lines of the bills take out, or (aGratis) their free items.
Amounts expected(Store& store, const QStringList& bills, bool aGratis)
{
    Amounts out;
    if (bills.isEmpty())
        return out;
    Parts parts(store);
    QVariantList binds;
    const QString in = BillStore::marks(bills, binds);
    const QString sql =
        aGratis ? u"SELECT F_GOODSID, F_AMOUNT FROM T_GRATISTCONSUME WHERE F_RECEIVEID IN (%1) "
                  u"ORDER BY F_ID"_s
                : u"SELECT F_GOODSID, F_AMOUNT, F_ISSTORAGE FROM T_CONSUME WHERE F_RECEIVEID IN "
                  u"(%1) ORDER BY F_ID"_s;
    QList<std::tuple<QString, Currency, bool>> rows;
    {
        QSqlQuery q = store.exec(sql.arg(in), binds);
        while (q.next())
            rows.append({q.value(0).toString().trimmed(), stored(store, q.value(1)),
                         !aGratis && q.value(2).toInt() == 1});
    }
    for (const auto& [goods, amount, stockedLine] : std::as_const(rows)) {
        if (goods.isEmpty())
            continue;
        parts.takeOut(out, goods, amount, aGratis ? parts.isStocked(goods) : stockedLine);
    }
    dropZeros(out);
    return out;
}

// The first key, in order, whose amount differs between a and b (a key missing counts 0).
struct Difference
{
    QString key;
    Currency a, b;
};

std::optional<Difference> firstDifference(const Amounts& a, const Amounts& b)
{
    std::set<QString> keys;
    for (const auto& [k, v] : a)
        keys.insert(k);
    for (const auto& [k, v] : b)
        keys.insert(k);
    const auto at = [](const Amounts& m, const QString& k) {
        const auto it = m.find(k);
        return it == m.end() ? Currency() : it->second;
    };
    for (const QString& k : keys) {
        if (at(a, k) != at(b, k))
            return Difference{k, at(a, k), at(b, k)};
    }
    return std::nullopt;
}

void requireSame(Amounts sent, Amounts due, const QString& aWhat)
{
    dropZeros(sent);
    if (const std::optional<Difference> d = firstDifference(sent, due))
        throw EDatabaseError(u"%1商品[%2]的出库数量 %3 与账单不符, 应为 %4 (表 T_TAKEOUTDETAIL)"_s
                                 .arg(aWhat, d->key, d->a.toString(), d->b.toString()));
}

} // namespace

namespace CheckoutStock {

void check(Store& store, const MoneySave::Applied& applied, const QString& aCheckoutID)
{
    bool any = false;
    for (const MoneySave::AppliedDelta& d : applied.deltas)
        any = any || same(d.table, kTakeOut) || same(d.table, kStorage);
    if (!any)
        return;
    QStringList bills;
    {
        QSqlQuery q = store.exec(
            u"SELECT F_ID FROM T_RECEIVE WHERE F_CHECKOUTID = ? OR F_PRIORCHECKOUTID = ? "
            u"ORDER BY F_ID"_s,
            {aCheckoutID, aCheckoutID});
        while (q.next())
            bills << q.value(0).toString();
    }
    const QSet<QString> billSet(bills.begin(), bills.end());
    // A row under the checkout's id is the checkout's own; the checkout and a bill it closes
    // may carry the same number (their counters are separate), and then the shop's setting
    // tells whose rows they are (2: stock is taken at checkout).
    std::optional<bool> atCheckout;
    const auto ownSheet = [&](const QString& sheet) {
        if (sheet != aCheckoutID)
            return false;
        if (!billSet.contains(sheet))
            return true;
        if (!atCheckout) {
            QSqlQuery q = store.exec(
                u"SELECT F_VALUE FROM T_SYSTEMPARAMETERS WHERE F_ID = 'AutoUpdateStorageType'"_s);
            atCheckout = q.next() && q.value(0).toString().trimmed() == u"2"_s;
        }
        return *atCheckout;
    };

    Amounts taken;     // per stock figure: what the take-out rows add
    Amounts moved;     // per stock figure: how far F_OUT moves
    Amounts forLines;  // per goods: the checkout's rows of the bills' lines
    Amounts forGratis; // per goods: the checkout's rows of the free items
    int ownRows = 0;
    // Rows under a bill's own id: stock counted at every save of the bill (rebuilt here as the
    // consumption save rebuilds it), whose earlier rows may be of another month or depot.
    bool billRows = false;
    for (const MoneySave::AppliedDelta& part : applied.deltas) {
        const DataPacket& d = *part.delta;
        if (same(part.table, kTakeOut)) {
            DeltaSave::forEachChange(d, [&](RecordStatus st, int r, int) {
                if (st == RecordStatus::Modified)
                    throw EDatabaseError(u"结帐不能修改已有的出库记录 (表 T_TAKEOUTDETAIL)"_s);
                const QString sheet = cell(d, r, u"F_ID"_s);
                const QString goods = cell(d, r, u"F_GOODSID"_s);
                const QString key = stockKey(goods, cell(d, r, u"F_DEPOTID"_s),
                                             cell(d, r, u"F_SHOPID"_s), cell(d, r, u"F_MONTH"_s));
                const Currency amount = quantity(d, r, u"F_AMOUNT"_s, kTakeOut);
                if (st == RecordStatus::Deleted) {
                    // A bill's own rows, taken back when its stock is counted again.
                    if (!billSet.contains(sheet))
                        throw EDatabaseError(
                            u"结帐只能删除本次结帐账单的出库记录 [%1] (表 T_TAKEOUTDETAIL)"_s.arg(
                                sheet.left(30)));
                    billRows = true;
                    return;
                }
                if (sheet != aCheckoutID && !billSet.contains(sheet))
                    throw EDatabaseError(
                        u"出库记录的单号[%1]不属于本次结帐 (表 T_TAKEOUTDETAIL)"_s.arg(sheet.left(30)));
                if (goods.isEmpty() || cell(d, r, u"F_DEPOTID"_s).isEmpty())
                    throw EDatabaseError(u"出库记录缺少商品或仓库 (表 T_TAKEOUTDETAIL)"_s);
                if (!carries(d, r, u"F_AMOUNT"_s))
                    throw EDatabaseError(u"出库记录缺少数量 (表 T_TAKEOUTDETAIL)"_s);
                if (!ownSheet(sheet)) {
                    billRows = true;
                    return;
                }
                add(taken, key, amount);
                {
                    ++ownRows;
                    add(cell(d, r, u"F_REMARK"_s) == kGratisRemark ? forGratis : forLines, goods,
                        amount);
                }
            });
        } else if (same(part.table, kStorage)) {
            DeltaSave::forEachChange(d, [&](RecordStatus st, int r, int original) {
                static const QStringList others = {u"F_INITIAL"_s, u"F_IN"_s, u"F_ADJUST"_s,
                                                   u"F_ATTEMPER"_s};
                if (st == RecordStatus::Deleted)
                    throw EDatabaseError(u"库存记录不能删除 (表 T_STORAGE)"_s);
                if (st == RecordStatus::Inserted) {
                    for (const QString& q : others)
                        if (!quantity(d, r, q, kStorage).isZero())
                            throw EDatabaseError(u"结帐只能修改库存的出库数量 (表 T_STORAGE)"_s);
                    add(moved,
                        stockKey(cell(d, r, u"F_GOODSID"_s), cell(d, r, u"F_DEPOTID"_s),
                                 cell(d, r, u"F_SHOPID"_s), cell(d, r, u"F_MONTH"_s)),
                        quantity(d, r, u"F_OUT"_s, kStorage));
                    return;
                }
                const QString autoId = cell(d, original, u"F_AUTOID"_s);
                QSqlQuery q = store.exec(
                    u"SELECT F_GOODSID, F_DEPOTID, COALESCE(F_SHOPID, ''), COALESCE(F_MONTH, '') "
                    u"FROM T_STORAGE WHERE F_AUTOID = ?"_s,
                    {autoId.toInt()});
                if (!q.next())
                    throw EDatabaseError(
                        u"记录已被其他用户修改或删除, 请重新读取: 表 T_STORAGE (F_AUTOID=%1)"_s.arg(
                            autoId));
                const QStringList row = {q.value(0).toString().trimmed(),
                                         q.value(1).toString().trimmed(),
                                         q.value(2).toString().trimmed(),
                                         q.value(3).toString().trimmed()};
                q.finish();
                // The row the station read is the one stored: the same goods, depot, shop and
                // month, so its take-out counts where it was meant to.
                const QStringList fields = {u"F_GOODSID"_s, u"F_DEPOTID"_s, u"F_SHOPID"_s,
                                            u"F_MONTH"_s};
                for (int i = 0; i < fields.size(); ++i)
                    if (carries(d, original, fields[i]) && cell(d, original, fields[i]) != row[i])
                        throw EDatabaseError(
                            u"库存记录与读取时不符: 表 T_STORAGE (F_AUTOID=%1) 的 %2"_s.arg(
                                autoId, fields[i]));
                for (const QString& f : others)
                    if (assigned(d, r, f) &&
                        quantity(d, r, f, kStorage) != quantity(d, original, f, kStorage))
                        throw EDatabaseError(u"结帐只能修改库存的出库数量 (表 T_STORAGE)"_s);
                if (!assigned(d, r, u"F_OUT"_s))
                    return;
                if (!carries(d, original, u"F_OUT"_s))
                    throw EDatabaseError(
                        u"表 T_STORAGE (F_AUTOID=%1) 修改了 F_OUT, 但没有读取时的原值"_s.arg(autoId));
                add(moved, stockKey(row[0], row[1], row[2], row[3]),
                    quantity(d, r, u"F_OUT"_s, kStorage) - quantity(d, original, u"F_OUT"_s, kStorage));
            });
        }
    }

    // Every stock figure moves by what the checkout's take-out rows take, and by nothing else.
    if (billRows && ownRows == 0)
        return;
    if (billRows)
        throw EDatabaseError(u"结帐出库记录不能同时记在结帐单和接待单下 (表 T_TAKEOUTDETAIL)"_s);
    dropZeros(taken);
    dropZeros(moved);
    if (const std::optional<Difference> d = firstDifference(taken, moved))
        throw EDatabaseError(u"商品[%1]的库存出库数量变化 %2 与出库记录 %3 不符 (表 T_STORAGE)"_s.arg(
            goodsOfKey(d->key), d->b.toString(), d->a.toString()));

    // The checkout's own rows were not there before: a checkout takes its stock once.
    if (ownRows > 0) {
        QSqlQuery q = store.exec(u"SELECT COUNT(*) FROM T_TAKEOUTDETAIL WHERE F_ID = ?"_s,
                                 {aCheckoutID});
        if (q.next() && q.value(0).toInt() != ownRows)
            throw EDatabaseError(
                u"结帐单[%1]的库存已经出库, 不能重复出库 (表 T_TAKEOUTDETAIL)"_s.arg(aCheckoutID));
    }
    if (!forLines.empty())
        requireSame(forLines, expected(store, bills, false), QString());
    if (!forGratis.empty())
        requireSame(forGratis, expected(store, bills, true), u"免费项目"_s);
}

} // namespace CheckoutStock
