#include "BillMarks.h"
#include "MemberReads.h"
#include "MonthStock.h"
#include "RuleTransaction.h"
#include "StockReads.h"
#include "StockRules.h"

#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/StorageRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/QueryPacket.h"
#include "store/RowReader.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "Gbk.h"
#include "dataset/DataTable.h"
#include "dataset/FieldValue.h"

#include <QSqlQuery>

#include <QHash>

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace storage_rule {

namespace S = TStorageRule;

// The stock query's view: the row, its item's names, the depot's and the shop's, and what is
// left (F_Storage).
const QString kLeft = u"d.F_INITIAL + d.F_IN - d.F_OUT + d.F_ADJUST + d.F_ATTEMPER"_s;

const QList<StockReads::Named>& viewNames()
{
    static const QList<StockReads::Named> names = {
        {u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100},
        {u"F_UNITNAME"_s, u"g.F_UNITNAME"_s, 20},
        {u"F_GOODSTYPE1ID"_s, u"g.F_GOODSTYPE1ID"_s, 10},
        {u"F_GOODSTYPE1NAME"_s, u"g.F_GOODSTYPE1NAME"_s, 20},
        {u"F_DEPOTNAME"_s, u"p.F_NAME"_s, 20},
        {u"F_SHOPNAME"_s, u"s.F_NAME"_s, 50},
        {u"F_Storage"_s, kLeft, 0, true},
        // The stock query's figures of the item: its main category, unit, safety stock,
        // price and cost, and the current stock under the name the query shows it by.
        {u"F_GOODSTYPEID"_s, u"g.F_GOODSTYPEID"_s, 10},
        {u"F_GOODSTYPENAME"_s, u"g.F_GOODSTYPENAME"_s, 20},
        {u"F_GOODSUNIT"_s, u"g.F_UNITNAME"_s, 20},
        {u"F_SAFEAMOUNT"_s, u"g.F_SAFEAMOUNT"_s, 0, true},
        {u"F_PRICE"_s, u"g.F_PRICE"_s, 0, true},
        {u"F_COST"_s, u"g.F_COST"_s, 0, true},
        {u"F_COSTTYPE"_s, u"g.F_COSTTYPE"_s, 10},
        {u"F_AMOUNT"_s, kLeft, 0, true}};
    return names;
}

// The view's columns beside the table's own, built a column at a time: a year of a chain's
// stock is tens of thousands of rows, each with fifteen of them.
struct ViewColumns
{
    ViewColumns(const TFieldDefList& aDefs, int aFirst)
        : defs(aDefs.begin() + aFirst, aDefs.end()), first(aFirst), columns(defs.size())
    {
    }

    // Field's cell of the next row; aSize: the size of a text beyond the field, which then
    // widens to it (0 for one within).
    void add(int field, const dataset::Cell& cell, int aSize = 0)
    {
        const size_t at = size_t(field - first);
        Column& c = columns[at];
        c.state.push_back(cell.state);
        if (dataset::storageClassOf(defs[at].DataType) == dataset::StorageClass::Str)
            c.str.push_back(cell.isNull() ? QString() : cell.str);
        else
            c.num.push_back(cell.isNull() ? 0 : cell.num);
        if (aSize > defs[at].Size)
            defs[at].Size = aSize;
    }
    // The table's own rows with these columns after them.
    std::shared_ptr<const DataPacket> packet(const DataPacket& aOwn)
    {
        auto table = std::make_shared<dataset::Table>(*aOwn.table());
        auto all = std::make_shared<TFieldDefList>(aOwn.fields());
        for (size_t i = 0; i < defs.size(); ++i) {
            Column& c = columns[i];
            dataset::Column column;
            column.storage = dataset::storageClassOf(defs[i].DataType);
            column.state.append(c.state.data(), int(c.state.size()));
            if (column.storage == dataset::StorageClass::Str)
                column.str.append(c.str.data(), int(c.str.size()));
            else
                column.num.append(c.num.data(), int(c.num.size()));
            table->columns.push_back(std::move(column));
            all->push_back(defs[i]);
        }
        return std::make_shared<const DataPacket>(std::move(all), std::move(table));
    }

    TFieldDefList defs;
    int first;

private:
    struct Column
    {
        std::vector<dataset::CellState> state;
        std::vector<qint64> num;
        std::vector<QString> str;
    };
    std::vector<Column> columns;
};

// The columns of the view's rows one small table gives (the items, the depots, the shops),
// read once per call and found in memory by the row's key: joined, the database would look
// them up again for each of a year's tens of thousands of rows.
struct ViewLookup
{
    explicit ViewLookup(const QString& aAlias) : alias(aAlias) {}

    QString alias; // of the join the columns' expressions name
    QList<int> fields;
    QStringList columns;

    // Column 0 of the select is the key, the others fill fields as the joined read would.
    // False when a key repeats (the join would repeat the row) or a value does not fit its
    // field (the join refuses it when a row names it): the caller then joins.
    bool load(ServerContext& ctx, PacketFiller& look, const TFieldDefList& aDefs,
              const QString& select)
    {
        try {
            RowReader r(ctx.store.database(), select, {}, {});
            while (r.next()) {
                if (r.kind(0) == RowReader::Kind::Null)
                    continue;
                const QString key =
                    r.kind(0) == RowReader::Kind::Text ? r.text(0) : r.value(0).toString();
                if (m_rows.contains(key))
                    return false;
                Entry e;
                e.cells.reserve(size_t(fields.size()));
                e.sizes.resize(size_t(fields.size()));
                for (qsizetype i = 0; i < fields.size(); ++i) {
                    look.read(fields[i], r, int(i) + 1);
                    const dataset::Cell& c = e.cells.emplace_back(look.cell(fields[i]));
                    // A text beyond its field (stored before values were checked) widens the
                    // field of the rows that name it, as their own read would.
                    const TFieldDef& def = aDefs[size_t(fields[i])];
                    if (!c.isNull() && def.Size > 0 && def.DataType == ftString)
                        e.sizes[size_t(i)] = int(Gbk::byteLength(c.str));
                    else if (!c.isNull() && def.Size > 0 && def.DataType == ftWideString)
                        e.sizes[size_t(i)] = int(c.str.size());
                }
                m_rows.insert(key, std::move(e));
            }
        } catch (const EDatabaseError&) {
            return false;
        }
        return true;
    }
    // The row's columns of the key's cell (the row's own field, as read); nulls for a null
    // key or one the table lacks, as a left join gives.
    void fill(ViewColumns& out, const dataset::Cell& key)
    {
        // The rows come by month, shop and depot: the last key finds its columns again.
        if (!m_last || key.isNull() || key.str != m_lastKey) {
            const auto it = key.isNull() ? m_rows.constEnd() : m_rows.constFind(key.str);
            m_last = it == m_rows.constEnd() ? nullptr : &*it;
            m_lastKey = key.isNull() ? QString() : key.str;
        }
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (m_last)
                out.add(fields[i], m_last->cells[size_t(i)], m_last->sizes[size_t(i)]);
            else
                out.add(fields[i], {});
        }
    }

private:
    struct Entry
    {
        std::vector<dataset::Cell> cells;
        std::vector<int> sizes; // of the texts
    };
    QHash<QString, Entry> m_rows;
    const Entry* m_last = nullptr;
    QString m_lastKey;
};

OleVariant viewRows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    static const QString joins =
        u"LEFT JOIN V_GOODS g ON g.F_ID = d.F_GOODSID LEFT JOIN T_DEPOT p ON p.F_ID = "
        u"d.F_DEPOTID LEFT JOIN T_SHOP s ON s.F_ID = d.F_SHOPID"_s;
    static const QString orderBy = u"d.F_MONTH, d.F_SHOPID, d.F_DEPOTID, d.F_GOODSID"_s;
    const QList<StockReads::Named>& names = viewNames();
    const QList<const CatalogueField*> fields = StockReads::fields(u"T_STORAGE"_s, names);
    const int own = int(fields.size() - names.size());
    const auto ownField = [&](QStringView name) {
        for (int i = 0; i < own; ++i)
            if (fields[i]->name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    const int goodsKey = ownField(u"F_GOODSID");
    const int depotKey = ownField(u"F_DEPOTID");
    const int shopKey = ownField(u"F_SHOPID");
    // What is left: the opening stock, what came in, went out, was adjusted and transferred.
    const int figures[] = {ownField(u"F_INITIAL"), ownField(u"F_IN"), ownField(u"F_OUT"),
                           ownField(u"F_ADJUST"), ownField(u"F_ATTEMPER")};
    const int signs[] = {1, 1, -1, 1, 1};

    // The item's, the depot's and the shop's columns from memory, what is left summed here:
    // the database reads the table's own columns alone.
    ViewLookup goods(u"g."_s), depots(u"p."_s), shops(u"s."_s);
    QList<int> left;
    bool inMemory = goodsKey >= 0 && depotKey >= 0 && shopKey >= 0 &&
                    std::ranges::find(figures, -1) == std::end(figures);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const StockReads::Named& n = names[i];
        ViewLookup* by = nullptr;
        for (ViewLookup* l : {&goods, &depots, &shops})
            if (n.expression.startsWith(l->alias))
                by = l;
        if (by) {
            by->fields << own + int(i);
            by->columns << n.expression;
        } else if (n.expression == kLeft) {
            left << own + int(i);
        } else {
            inMemory = false;
        }
    }
    const std::shared_ptr<const TFieldDefList> defs = packetDefs(fields);
    const StoreDriver& driver = ctx.store.driver();
    PacketFiller look(driver, fields, defs);
    inMemory =
        inMemory &&
        goods.load(ctx, look, *defs,
                   u"SELECT g.F_ID, "_s + goods.columns.join(u", "_s) + u" FROM V_GOODS g"_s) &&
        depots.load(ctx, look, *defs,
                    u"SELECT p.F_ID, "_s + depots.columns.join(u", "_s) + u" FROM T_DEPOT p"_s) &&
        shops.load(ctx, look, *defs,
                   u"SELECT s.F_ID, "_s + shops.columns.join(u", "_s) + u" FROM T_SHOP s"_s);
    if (!inMemory)
        return StockReads::rows(ctx, u"T_STORAGE"_s, names, joins, where, binds, orderBy);

    // The table's own columns as the store reads them, the others beside them.
    const QList<const CatalogueField*> ownFields = fields.mid(0, own);
    PacketFiller out(driver, ownFields, packetDefs(ownFields));
    ViewColumns named(*defs, own);
    QStringList select;
    for (int i = 0; i < own; ++i)
        select << u"d."_s + fields[i]->name;
    RowReader r(ctx.store.database(),
                u"SELECT "_s + select.join(u", "_s) + u" FROM T_STORAGE d WHERE "_s + where +
                    u" ORDER BY "_s + orderBy,
                binds, {});
    while (r.next()) {
        for (int i = 0; i < own; ++i)
            out.read(i, r, i);
        // Null when any figure is, as the sum in the select gives it; exact, in the figures'
        // own decimals.
        bool null = false;
        Currency sum;
        for (size_t k = 0; k < std::size(figures); ++k) {
            const dataset::Cell& c = out.cell(figures[k]);
            null = null || c.isNull();
            if (!null) {
                const Currency v = dataset::cellToCurrency(out.def(figures[k]), c);
                sum = signs[k] > 0 ? sum + v : sum - v;
            }
        }
        for (const int f : std::as_const(left))
            named.add(f, null ? dataset::Cell()
                              : dataset::currencyToCell(named.defs[size_t(f - own)], sum));
        goods.fill(named, out.cell(goodsKey));
        depots.fill(named, out.cell(depotKey));
        shops.fill(named, out.cell(shopKey));
        out.endRow();
    }
    return OleVariant(named.packet(*out.packet()));
}

OleVariant tableRows(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return BillMarks::tableRows(ctx, u"T_STORAGE"_s, where, binds, u"F_AUTOID"_s);
}

OleVariant GetByGoodsID1(ServerContext& ctx, const QString& aGoodsID, const QString& aDepotID,
                         const QString& aShopID, const QString& aMonth)
{
    QVariantList binds{aGoodsID.trimmed(), aDepotID.trimmed(), aMonth.trimmed()};
    return tableRows(ctx,
                     u"F_GOODSID = ? AND F_DEPOTID = ? AND F_MONTH = ? AND "_s +
                         StockReads::shops(S::GetByGoodsID1, u"F_SHOPID"_s, aShopID, binds),
                     binds);
}

// Both depots' rows of a transfer; an empty shop: whatever their shop.
OleVariant GetByGoodsID(ServerContext& ctx, const QString& aGoodsID, const QString& aDepotIDFrom,
                        const QString& aDepotIDTo, const QString& aShopID, const QString& aMonth)
{
    QVariantList binds{aGoodsID.trimmed(), aMonth.trimmed(), aDepotIDFrom.trimmed(),
                       aDepotIDTo.trimmed()};
    return tableRows(ctx,
                     u"F_GOODSID = ? AND F_MONTH = ? AND F_DEPOTID IN (?, ?) AND "_s +
                         StockReads::shops(S::GetByGoodsID, u"F_SHOPID"_s, aShopID, binds),
                     binds);
}

// What is left of a goods in a depot: the month's opening stock, what came in, went out,
// was adjusted and transferred; 0 without a row. Summed exactly, answered as the double the
// method declares.
double GetAmoutByGoodsID(ServerContext& ctx, const QString& aMonth, const QString& aGoodsID,
                         const QString& aDepotID, const QString& aShopID)
{
    Store& s = ctx.store;
    const QString left = u"COALESCE(F_INITIAL, 0) + COALESCE(F_IN, 0) - COALESCE(F_OUT, 0) + "
                         u"COALESCE(F_ADJUST, 0) + COALESCE(F_ATTEMPER, 0)"_s;
    QVariantList binds{aMonth.trimmed(), aGoodsID.trimmed(), aDepotID.trimmed()};
    const QString shop =
        StockReads::shops(S::GetAmoutByGoodsID, u"COALESCE(F_SHOPID, '')"_s, aShopID, binds);
    QSqlQuery q = s.exec(u"SELECT "_s + s.driver().moneySum(left) +
                             u" FROM T_STORAGE WHERE F_MONTH = ? AND F_GOODSID = ? AND "
                             u"F_DEPOTID = ? AND "_s +
                             shop,
                         binds);
    if (!q.next())
        return 0.0;
    return s.driver().readMoney(q.value(0)).value_or(Currency()).toDouble();
}

OleVariant GetByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    return tableRows(ctx, StockReads::shops(S::GetByShopID, u"F_SHOPID"_s, aShopID, binds), binds);
}

OleVariant GetVByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    return viewRows(ctx, StockReads::shops(S::GetVByShopID, u"d.F_SHOPID"_s, aShopID, binds),
                    binds);
}

// The shop of a range of months' rows, kept out of the index: the month index then walks
// the range in the list's order (month, shop, depot, item) and nothing is sorted.
const QString kShopsOfRange = u"(d.F_SHOPID || '')"_s;

OleVariant GetVByBetweenMonth1(ServerContext& ctx, const QString& aStartMonth,
                               const QString& aEndMonth, const QString& aShopID)
{
    QVariantList binds;
    const QString months = StockReads::monthRange(u"d.F_MONTH"_s, aStartMonth, aEndMonth, binds);
    return viewRows(ctx,
                    months + u" AND "_s +
                        StockReads::shops(S::GetVByBetweenMonth1, kShopsOfRange, aShopID, binds),
                    binds);
}

OleVariant GetVByBetweenMonth(ServerContext& ctx, const QString& aStartMonth,
                              const QString& aEndMonth, const QString& aShopID,
                              const QString& aDepotID)
{
    QVariantList binds;
    QString where = StockReads::monthRange(u"d.F_MONTH"_s, aStartMonth, aEndMonth, binds);
    where += u" AND "_s + StockReads::shops(S::GetVByBetweenMonth, kShopsOfRange, aShopID, binds);
    where += u" AND "_s + StockReads::equalOrAny(u"d.F_DEPOTID"_s, aDepotID, binds);
    return viewRows(ctx, where, binds);
}

// The rows of a month of one shop, or of two (a transfer's from-shop and to-shop).
OleVariant GetByMonthAndShopID(ServerContext& ctx, const QString& aMonth, const QString& aShopID,
                               const QString& aShopID1)
{
    QStringList shops;
    for (const auto& [text, ordinal] : {std::pair{aShopID, 1}, std::pair{aShopID1, 2}}) {
        const QString shop = StockReads::shop(S::GetByMonthAndShopID, text, ordinal);
        if (!shop.isEmpty() && !shops.contains(shop))
            shops << shop;
    }
    if (shops.isEmpty())
        return tableRows(ctx, u"1 = 0"_s, {});
    QVariantList binds{aMonth.trimmed()};
    const QString marks = QStringList(shops.size(), u"?"_s).join(u", "_s);
    for (const QString& s : std::as_const(shops))
        binds << s;
    return tableRows(ctx, u"F_MONTH = ? AND F_SHOPID IN ("_s + marks + u')', binds);
}

OleVariant GetByMonthAndShopIDAndDepotID(ServerContext& ctx, const QString& aMonth,
                                         const QString& aShopID, const QString& aDepotID)
{
    if (aDepotID.trimmed().isEmpty())
        throw EDatabaseError(u"默认出库仓库未设置！"_s);
    QVariantList binds{aMonth.trimmed(), aDepotID.trimmed()};
    return tableRows(
        ctx,
        u"F_MONTH = ? AND F_DEPOTID = ? AND "_s +
            StockReads::shops(S::GetByMonthAndShopIDAndDepotID, u"F_SHOPID"_s, aShopID, binds),
        binds);
}

// A stock row of the shop's open month only; with the upload journal on, the deletion is
// journalled in the same transaction.
bool DeleteByAutoID(ServerContext& ctx, int aAutoID, bool aIsDataUpLoad, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery q =
            ctx.store.exec(u"SELECT COALESCE(F_SHOPID, ''), F_MONTH, F_TRANSMITGROUP, F_GOODSID, "
                           u"F_DEPOTID FROM T_STORAGE WHERE F_AUTOID = ?"_s,
                           {aAutoID});
        if (!q.next())
            throw EDatabaseError(u"库存记录不存在或已被删除"_s);
        const QString shop = q.value(0).toString();
        const QString month = q.value(1).toString();
        const QVariant group = q.value(2);
        const QString goods = q.value(3).toString();
        const QString depot = q.value(4).toString();
        q.finish();
        if (!ctx.actor().mayActOnShop(shop))
            throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
        if (month != MonthStock::openMonth(ctx.store, shop).name)
            throw EDatabaseError(u"只能删除当前月份的库存记录"_s);
        // The lines of the month that moved this row would be left without their stock.
        const QVariantList at{goods, depot, month, shop};
        const auto lines = [&](const QString& table) {
            return ctx.store
                .exec(u"SELECT 1 FROM "_s + table +
                          u" WHERE F_GOODSID = ? AND F_DEPOTID = ? AND F_MONTH = ? "
                          u"AND COALESCE(F_SHOPID, '') = ?"_s,
                      at)
                .next();
        };
        const bool moved =
            lines(u"T_STOCKINDETAIL"_s) || lines(u"T_TAKEOUTDETAIL"_s) ||
            lines(u"T_ADJUSTDETAIL"_s) ||
            ctx.store
                .exec(u"SELECT 1 FROM T_ATTEMPER WHERE F_GOODSID = ? AND F_MONTH = ? AND "
                      u"((F_DEPOTIDFROM = ? AND COALESCE(F_SHOPID, '') = ?) OR (F_DEPOTIDTO = ? "
                      u"AND COALESCE(F_SHOPIDTO, F_SHOPID, '') = ?))"_s,
                      {goods, month, depot, shop, depot, shop})
                .next();
        if (moved)
            throw EDatabaseError(u"库存已有出入库记录, 不能删除"_s);
        ctx.store.exec(u"DELETE FROM T_STORAGE WHERE F_AUTOID = ?"_s, {aAutoID});
        if (aIsDataUpLoad)
            ctx.store.exec(u"INSERT INTO T_DATAUPLOADLOG (F_TABLENAME, F_KEYID, F_OPERATION, "
                           u"F_DATETIME, F_USERNAME, F_TRANSMITGROUP, F_SHOPID) VALUES "
                           u"('T_STORAGE', ?, ?, ?, ?, ?, ?)"_s,
                           {QString::number(aAutoID), u"删除库存"_s, Clock::currentDateTime(),
                            ctx.actor().name, group, shop.isEmpty() ? QVariant() : shop});
    });
}

// ---- Movements and analyses (docs/server/stock.md) ----

// Every movement line of the stock tables as (item, shop, depot, month, date, number, amount
// signed as it moves the depot's stock, kind, user, remark): a transfer gives two, one off
// the from-depot and one onto the to-depot.
QString movements()
{
    const auto voucher = [](const QString& table, const QString& kind, const QString& sign) {
        return u"SELECT F_GOODSID, F_SHOPID, F_DEPOTID, F_MONTH, F_DATE, F_ID, %3F_AMOUNT AS "
               u"F_AMOUNT, '%2' AS F_KIND, F_USERNAME, F_REMARK FROM %1"_s.arg(table, kind, sign);
    };
    return u"("_s + voucher(u"T_STOCKINDETAIL"_s, u"IN"_s, {}) + u" UNION ALL "_s +
           voucher(u"T_TAKEOUTDETAIL"_s, u"OUT"_s, u"-"_s) + u" UNION ALL "_s +
           voucher(u"T_ADJUSTDETAIL"_s, u"ADJUST"_s, {}) +
           u" UNION ALL SELECT F_GOODSID, F_SHOPID, F_DEPOTIDFROM, F_MONTH, F_DATE, F_ID, "
           u"-F_AMOUNT, 'ATTEMPER', F_USERNAME, F_REMARK FROM T_ATTEMPER UNION ALL SELECT "
           u"F_GOODSID, COALESCE(F_SHOPIDTO, F_SHOPID), F_DEPOTIDTO, F_MONTH, F_DATE, F_ID, "
           u"F_AMOUNT, 'ATTEMPER', F_USERNAME, F_REMARK FROM T_ATTEMPER) m"_s;
}

OleVariant GetVStorageDetailByBetweenMonth(ServerContext& ctx, const QString& aStartMonth,
                                           const QString& aEndMonth, const QString& aShopID,
                                           const QString& aDepotID, const QString& aGoodsID)
{
    static const CatalogueField fields[] = {
        queryText(u"F_KIND", 10),
        queryText(u"F_KINDNAME", 10),
        queryText(u"F_ID", 50),
        queryText(u"F_MONTH", 10),
        queryTyped(u"F_DATE", CatalogueFieldType::Date),
        queryText(u"F_GOODSID", 30),
        queryText(u"F_GOODSNAME", 100),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_DEPOTID", 10),
        queryText(u"F_DEPOTNAME", 20),
        queryTyped(u"F_AMOUNT", CatalogueFieldType::Decimal, 15, 4),
        queryText(u"F_USERNAME", 20),
        queryText(u"F_REMARK", 250)};
    QVariantList binds;
    QString where = StockReads::monthRange(u"m.F_MONTH"_s, aStartMonth, aEndMonth, binds);
    where += u" AND "_s +
             StockReads::shops(S::GetVStorageDetailByBetweenMonth, u"m.F_SHOPID"_s, aShopID, binds);
    where += u" AND "_s + StockReads::equalOrAny(u"m.F_DEPOTID"_s, aDepotID, binds);
    where += u" AND "_s + StockReads::equalOrAny(u"m.F_GOODSID"_s, aGoodsID, binds);
    return queryPacket(
        ctx.store, fields,
        u"SELECT m.F_KIND, CASE m.F_KIND WHEN 'IN' THEN '入库' WHEN 'OUT' THEN '出库' WHEN "
        u"'ADJUST' THEN '调整' ELSE '调拨' END, m.F_ID, m.F_MONTH, m.F_DATE, m.F_GOODSID, "
        u"g.F_NAME, m.F_SHOPID, m.F_DEPOTID, p.F_NAME, m.F_AMOUNT, m.F_USERNAME, m.F_REMARK FROM "_s +
            movements() +
            u" LEFT JOIN T_GOODS g ON g.F_ID = m.F_GOODSID LEFT JOIN T_DEPOT p ON p.F_ID = "
            u"m.F_DEPOTID WHERE "_s +
            where + u" ORDER BY m.F_DATE, m.F_ID"_s,
        binds);
}

OleVariant GetVStorageByBetweenMonth(ServerContext& ctx, const QString& aStartMonth,
                                     const QString& aEndMonth, const QString& aShopID,
                                     const QString& aDepotID, const QString& aGoodsID)
{
    QVariantList binds;
    QString where = StockReads::monthRange(u"d.F_MONTH"_s, aStartMonth, aEndMonth, binds);
    where += u" AND "_s +
             StockReads::shops(S::GetVStorageByBetweenMonth, u"d.F_SHOPID"_s, aShopID, binds);
    where += u" AND "_s + StockReads::equalOrAny(u"d.F_DEPOTID"_s, aDepotID, binds);
    where += u" AND "_s + StockReads::equalOrAny(u"d.F_GOODSID"_s, aGoodsID, binds);
    return viewRows(ctx, where, binds);
}

// The analysis fields: per item (and depot), opening, in, out, adjust, transfer, closing.
std::span<const CatalogueField> analysisFields()
{
    static const CatalogueField fields[] = {
        queryText(u"F_GOODSID", 30),
        queryText(u"F_GOODSNAME", 100),
        queryText(u"F_UNITNAME", 20),
        queryText(u"F_GOODSTYPE1NAME", 20),
        queryText(u"F_DEPOTID", 10),
        queryText(u"F_DEPOTNAME", 20),
        queryTyped(u"F_INITIAL", CatalogueFieldType::Decimal, 15, 4),
        queryTyped(u"F_IN", CatalogueFieldType::Decimal, 15, 4),
        queryTyped(u"F_OUT", CatalogueFieldType::Decimal, 15, 4),
        queryTyped(u"F_ADJUST", CatalogueFieldType::Decimal, 15, 4),
        queryTyped(u"F_ATTEMPER", CatalogueFieldType::Decimal, 15, 4),
        queryTyped(u"F_Storage", CatalogueFieldType::Decimal, 15, 4)};
    return fields;
}

// "库存对比分析报表": two stock months of one depot and shop side by side, one row per item
// that has a stock row in either: what came in, went out, was adjusted and transferred in
// the earlier month and in the later one, and the two months' names.
OleVariant GetVStorageMonthAnalysis(ServerContext& ctx, const QString& aMonth1,
                                    const QString& aMonth2, const QString& aDepotID,
                                    const QString& aShopID)
{
    using T = CatalogueFieldType;
    static const CatalogueField fields[] = {queryText(u"F_GOODSID", 30),
                                            queryText(u"F_GOODSNAME", 100),
                                            queryText(u"F_SHOPID", 10),
                                            queryText(u"F_DEPOTID", 10),
                                            queryText(u"F_DEPOTNAME", 20),
                                            queryTyped(u"F_IN", T::Decimal, 15, 4),
                                            queryTyped(u"F_IN2", T::Decimal, 15, 4),
                                            queryTyped(u"F_OUT", T::Decimal, 15, 4),
                                            queryTyped(u"F_OUT2", T::Decimal, 15, 4),
                                            queryTyped(u"F_ADJUST", T::Decimal, 15, 4),
                                            queryTyped(u"F_ADJUST2", T::Decimal, 15, 4),
                                            queryTyped(u"F_ATTEMPER", T::Decimal, 15, 4),
                                            queryTyped(u"F_ATTEMPER2", T::Decimal, 15, 4),
                                            queryText(u"F_MONTH", 10),
                                            queryText(u"F_MONTH2", 10)};
    const QString first = StockReads::month(aMonth1);
    const QString second = StockReads::month(aMonth2);
    QStringList sums;
    QVariantList binds;
    for (const QString& column : {u"F_IN"_s, u"F_OUT"_s, u"F_ADJUST"_s, u"F_ATTEMPER"_s})
        for (const QString& month : {first, second}) {
            sums << u"SUM(CASE WHEN d.F_MONTH = ? THEN d.%1 ELSE 0 END)"_s.arg(column);
            binds << month;
        }
    binds << first << second << first << second;
    QString where =
        u"d.F_MONTH IN (?, ?) AND "_s +
        StockReads::shops(S::GetVStorageMonthAnalysis, u"d.F_SHOPID"_s, aShopID, binds, 3);
    where += u" AND "_s + StockReads::equalOrAny(u"d.F_DEPOTID"_s, aDepotID, binds);
    return queryPacket(
        ctx.store, fields,
        u"SELECT d.F_GOODSID, MAX(g.F_NAME), MAX(d.F_SHOPID), d.F_DEPOTID, MAX(p.F_NAME), "_s +
            sums.join(u", "_s) +
            u", CAST(? AS VARCHAR(10)), CAST(? AS VARCHAR(10)) FROM T_STORAGE d LEFT JOIN "
            u"T_GOODS g ON g.F_ID = d.F_GOODSID LEFT JOIN T_DEPOT p ON p.F_ID = d.F_DEPOTID "
            u"WHERE "_s +
            where + u" GROUP BY d.F_GOODSID, d.F_DEPOTID ORDER BY d.F_GOODSID, d.F_DEPOTID"_s,
        binds);
}

// Over two days: the opening is that of the month holding the first day and the lines of
// that month before it; the movements are the lines of the days.
OleVariant analyse(ServerContext& ctx, const RpcMethodInfo& aMethod, const QString& aStartDate,
                   const QString& aEndDate, const QString& aShopID, bool aByDepot)
{
    const QDate start = QDate::fromString(aStartDate.trimmed().left(10), u"yyyy-MM-dd"_s);
    const QDate end = QDate::fromString(aEndDate.trimmed().left(10), u"yyyy-MM-dd"_s);
    if (!start.isValid() || !end.isValid())
        throw EConvertError(u"日期格式错误"_s);
    const QString month = start.toString(u"yyyyMM"_s);
    const QVariant from = MemberReads::day(ctx.store, aStartDate, false);
    const QVariant to = MemberReads::day(ctx.store, aEndDate, true);
    const QVariant monthStart = MemberReads::day(
        ctx.store, QDate(start.year(), start.month(), 1).toString(Qt::ISODate), false);
    QVariantList shopBinds;
    const QString shops = StockReads::shops(aMethod, u"F_SHOPID"_s, aShopID, shopBinds);
    const QString depot = aByDepot ? u"F_DEPOTID"_s : u"''"_s;
    // One row per item (and depot): opening figures, then the lines before the first day
    // and those within the days, by kind.
    const QString sql =
        u"SELECT x.F_GOODSID, MAX(g.F_NAME), MAX(g.F_UNITNAME), MAX(g.F_GOODSTYPE1NAME), "
        u"x.F_DEPOTID, MAX(p.F_NAME), SUM(x.o), SUM(x.i), SUM(x.u), SUM(x.a), SUM(x.t), "
        u"SUM(x.o) + SUM(x.i) + SUM(x.u) + SUM(x.a) + SUM(x.t) FROM ("
        u"SELECT F_GOODSID, %1 AS F_DEPOTID, F_INITIAL AS o, 0 AS i, 0 AS u, 0 AS a, 0 AS t "
        u"FROM T_STORAGE WHERE F_MONTH = ? AND %2 UNION ALL "
        u"SELECT F_GOODSID, %1, F_AMOUNT, 0, 0, 0, 0 FROM %3 WHERE F_DATE >= ? AND F_DATE < ? "
        u"AND %2 UNION ALL "
        u"SELECT F_GOODSID, %1, 0, CASE WHEN F_KIND = 'IN' THEN F_AMOUNT ELSE 0 END, "
        u"CASE WHEN F_KIND = 'OUT' THEN F_AMOUNT ELSE 0 END, CASE WHEN F_KIND = 'ADJUST' THEN "
        u"F_AMOUNT ELSE 0 END, CASE WHEN F_KIND = 'ATTEMPER' THEN F_AMOUNT ELSE 0 END FROM %3 "
        u"WHERE F_DATE >= ? AND F_DATE <= ? AND %2) x LEFT JOIN V_GOODS g ON g.F_ID = "
        u"x.F_GOODSID LEFT JOIN T_DEPOT p ON p.F_ID = x.F_DEPOTID GROUP BY x.F_GOODSID, "
        u"x.F_DEPOTID ORDER BY x.F_GOODSID, x.F_DEPOTID"_s.arg(depot, shops, movements());
    QVariantList binds{month};
    binds << shopBinds << monthStart << from << shopBinds << from << to << shopBinds;
    return queryPacket(ctx.store, analysisFields(), sql, binds);
}

OleVariant GetStorageAnalyse(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                             const QString& aShopID)
{
    return analyse(ctx, S::GetStorageAnalyse, aStartDate, aEndDate, aShopID, false);
}

OleVariant GetStorageInfo(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopID)
{
    return analyse(ctx, S::GetStorageInfo, aStartDate, aEndDate, aShopID, true);
}

OleVariant GetStorageTotalInfo(ServerContext& ctx, const QString& aStartDate,
                               const QString& aEndDate, const QString& aShopID)
{
    return analyse(ctx, S::GetStorageTotalInfo, aStartDate, aEndDate, aShopID, false);
}

} // namespace storage_rule

void registerStorageRule(RpcDispatcher& d)
{
    using namespace storage_rule;
    // GetRizivStorageMonth is served with the reminders (AwokeReadRules).
    ServerClass(d)
        .method(S::GetByGoodsID1, &GetByGoodsID1)
        .method(S::GetByGoodsID, &GetByGoodsID)
        .method(S::GetAmoutByGoodsID, &GetAmoutByGoodsID)
        .method(S::GetByShopID, &GetByShopID)
        .method(S::GetVByShopID, &GetVByShopID)
        .method(S::GetVByBetweenMonth1, &GetVByBetweenMonth1)
        .method(S::GetVByBetweenMonth, &GetVByBetweenMonth)
        .method(S::GetByMonthAndShopID, &GetByMonthAndShopID)
        .method(S::DeleteByAutoID, &DeleteByAutoID)
        .method(S::GetByMonthAndShopIDAndDepotID, &GetByMonthAndShopIDAndDepotID)
        .method(S::GetVStorageDetailByBetweenMonth, &GetVStorageDetailByBetweenMonth)
        .method(S::GetVStorageByBetweenMonth, &GetVStorageByBetweenMonth)
        .method(S::GetStorageInfo, &GetStorageInfo)
        .method(S::GetStorageTotalInfo, &GetStorageTotalInfo)
        .method(S::GetStorageAnalyse, &GetStorageAnalyse)
        .method(S::GetVStorageMonthAnalysis, &GetVStorageMonthAnalysis);
}
