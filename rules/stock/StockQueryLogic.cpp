/*
 * Reads, computes and changes stock for the query windows through the server's rule clients. Stock
 * rows get money and unit-text columns, either straight in the packet's storage or row by row,
 * with the same formulas on both roads. The movement detail and the month-end each split into a
 * reading function that fetches the datasets and a building one that works on them alone. The
 * deletes of voucher and transfer lines read the line and its stock afresh, take the line's amount
 * back out of the stock, and send both changes in one call with the journal, so line and stock
 * stay in step.
 */
#include "StockQueryLogic.h"

#include "StockMovement.h"
#include "StockVoucherSave.h"

#include "journal/KivLog.h"
#include "proxies/AttemperRuleClient.h"
#include "proxies/DepotRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/MonthRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"
#include "proxies/SystemRuleClient.h"

#include "Exception.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataTable.h"
#include "dataset/FieldValue.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace StockQuery {
namespace {

Currency figure(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

QString text(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString().trimmed() : QString();
}

// Doubles inner quotes before wrapping: ab'c becomes 'ab''c'. The value is a copy, so the caller's
// text stays unchanged.
QString quoted(QString aValue)
{
    return u'\'' + aValue.replace(u'\'', u"''"_s) + u'\'';
}

void openOn(TClientDataSet& ds, const OleVariant& packet)
{
    ds.Close();
    ds.SetData(packet);
    ds.Open();
}

// Issues server keys of aTable to the rows appended with temporary (negative) ones.
void keyNewRows(TClientDataSet& ds, int aTable)
{
    // The rows are collected before any key is changed, which lets one server call reserve all
    // keys and keeps the walk apart from the edits that alter what it tests.
    QList<TBookmark> rows;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.UpdateStatus() == usInserted && ds.FieldByName(u"F_AUTOID")->AsInteger() < 0)
            rows << ds.GetBookmark();
    if (rows.isEmpty())
        return;
    // The server answers the last of the reserved keys. For 3 rows and an answer of 105 the first
    // is 105 - 3 + 1 = 103, so the rows get 103, 104 and 105.
    const int last = ServerStockKeys()(aTable, int(rows.size()));
    int key = last - int(rows.size()) + 1;
    for (const TBookmark& b : std::as_const(rows)) {
        ds.GotoBookmark(b);
        ds.Edit();
        ds.FieldByName(u"F_AUTOID")->SetAsInteger(key++);
        ds.Post();
    }
}

// Callers start their error count at -1, so a save that leaves it untouched counts as failed. An
// empty result means the delete went through, which is why a failure without a message gets a text
// of its own.
QString failureText(int aErrors, const QString& aMessage)
{
    if (aErrors > 0 || aErrors == -1)
        return aMessage.isEmpty() ? u"删除失败"_s : aMessage;
    return {};
}

} // namespace

// Takes whole numbers of each unit in list order and passes the rest on. 30 with units of 12 (箱)
// and 1 (瓶) gives 2箱, leaves 6 and ends as 2箱6瓶. The larger units must come first: with 瓶 in front
// it would be 30瓶. An amount of zero gives an empty text, and what no unit can hold is left out.
QString FormatStockInUnits(Currency aAmount, const QList<TUnit>& aUnits)
{
    const Currency one(1);
    QString out;
    Currency remaining = aAmount;
    for (const TUnit& unit : aUnits) {
        if (remaining.isZero())
            break;
        if (unit.rate > one) {
            const std::int64_t n = (remaining / unit.rate).truncated();
            // Negative quotients fail this test too, so a negative amount writes nothing for units
            // of rate 1 and above.
            if (n >= 1) {
                out += QString::number(n) + unit.name;
                remaining -= unit.rate * n;
            }
        } else if (unit.rate == one) {
            const std::int64_t n = remaining.truncated();
            if (n >= 1) {
                out += QString::number(n) + unit.name;
                remaining -= Currency(n);
            }
        } else if (!unit.rate.isZero() && unit.rate > Currency()) {
            // Units smaller than the base unit split up only the part after the decimal point.
            // With 0.35 left and a rate of 0.1, n is 3 and 0.05 remains. The count is written even
            // when it is 0. Rates of zero or below do not get here, which rules out a division by
            // zero.
            const Currency fraction = remaining - Currency(remaining.truncated());
            const std::int64_t n = (fraction / unit.rate).truncated();
            out += QString::number(n) + unit.name;
            remaining -= unit.rate * n;
        }
    }
    return out;
}

QList<TUnit> UnitsOf(const TClientDataSet& aUnits, const QString& aGoodsID)
{
    QList<TUnit> units;
    if (!aUnits.Active())
        return units;
    auto& ds = const_cast<TClientDataSet&>(aUnits);
    // This walks the caller's own cursor, so its place is remembered and restored; on an empty
    // list the bookmark may not be valid.
    const TBookmark at = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        if (text(ds, u"F_GOODID") == aGoodsID)
            units.append({figure(ds, u"F_RATE"), text(ds, u"F_UNITNAME")});
    if (ds.BookmarkValid(at))
        ds.GotoBookmark(at);
    return units;
}

// Groups the whole list in one pass, for loads that would otherwise walk it once per row. Units
// keep their list order within an item, on which FormatStockInUnits depends.
QHash<QString, QList<TUnit>> UnitsByGoods(const TClientDataSet& aUnits)
{
    QHash<QString, QList<TUnit>> units;
    if (!aUnits.Active())
        return units;
    TClientDataSet ds;
    ds.CloneCursor(const_cast<TClientDataSet*>(&aUnits), true);
    const TField* goods = ds.FindField(u"F_GOODID");
    const TField* rate = ds.FindField(u"F_RATE");
    const TField* name = ds.FindField(u"F_UNITNAME");
    if (!goods || !rate || !name)
        return units;
    for (ds.First(); !ds.Eof(); ds.Next())
        units[goods->AsString().trimmed()].append(
            {rate->IsNull() ? Currency() : rate->AsCurrency(), name->AsString().trimmed()});
    return units;
}

void LoadWithColumns(const OleVariant& aData, const QList<std::pair<QString, int>>& aColumns,
                     const std::function<void(TClientDataSet&)>& aCalc, TClientDataSet& oRows)
{
    // Old fields, filter and calculation handler go first: fields left from an earlier load need
    // not match the new packet, and a filter would hide rows from the fill loop.
    oRows.Close();
    oRows.ClearFields();
    oRows.FieldDefs().clear();
    oRows.OnCalcFields = {};
    oRows.SetFilter(QString());
    oRows.SetFiltered(false);
    if (aColumns.isEmpty()) {
        oRows.SetData(aData);
        oRows.Open();
        return;
    }
    // A throwaway dataset only reveals the packet's field definitions. oRows needs them spelled
    // out, because its fields are added by hand here and the extra columns must stand beside the
    // packet's own.
    TClientDataSet shape;
    shape.SetData(aData);
    TFieldDefList defs;
    for (int i = 0; i < shape.FieldCount(); ++i)
        defs.push_back(shape.Field(i)->Def());
    oRows.AddFields(defs);
    // Kept in each record (internal calculation): a size of 0 is a money column, any other a
    // text of that size.
    for (const auto& [name, size] : aColumns) {
        TFieldDef def;
        def.Name = name;
        def.DataType = size > 0 ? ftString : ftCurrency;
        def.Size = size;
        def.FieldKind = fkInternalCalc;
        oRows.AddField(def);
    }
    oRows.SetData(aData);
    oRows.Open();
    if (aCalc) {
        // Written as edits nobody logs: the rows stay as loaded, with their columns filled.
        oRows.SetLogChanges(false);
        for (oRows.First(); !oRows.Eof(); oRows.Next()) {
            oRows.Edit();
            aCalc(oRows);
            oRows.Post();
        }
        oRows.SetLogChanges(true);
    }
    oRows.First();
}

// Expects the row in edit state and leaves the posting to the caller. An item without units gets
// an empty F_TEXTAMOUNT.
void FillStockColumns(TClientDataSet& aRow, const QHash<QString, QList<TUnit>>& aUnits)
{
    const Currency amount = figure(aRow, u"F_AMOUNT");
    aRow.FieldByName(u"F_TEXTAMOUNT")
        ->SetAsString(FormatStockInUnits(
            amount, aUnits.value(aRow.FieldByName(u"F_GOODSID")->AsString().trimmed())));
    const TStockValue v = StockValue(figure(aRow, u"F_PRICE"), figure(aRow, u"F_COST"),
                                     text(aRow, u"F_COSTTYPE"), amount);
    aRow.FieldByName(u"F_AMONEY")->SetAsCurrency(v.money);
    aRow.FieldByName(u"F_ACOST")->SetAsCurrency(v.cost);
    aRow.FieldByName(u"F_TOTALCOST")->SetAsCurrency(v.totalCost);
}

// Fills the same columns on one of two roads. The fast one copies the packet's table and appends
// finished column vectors, without editing a single row; the other leaves it to LoadWithColumns. A
// change to a formula or column must reach both.
void LoadStockRows(const OleVariant& aData, const QHash<QString, QList<TUnit>>& aUnits,
                   const std::function<QString(const QString& aTypeID)>& aCaption,
                   TClientDataSet& oRows)
{
    QList<std::pair<QString, int>> columns;
    if (aCaption)
        columns.append({u"F_GoodsShowCaption"_s, 50});
    columns.append(
        {{u"F_AMONEY"_s, 0}, {u"F_ACOST"_s, 0}, {u"F_TOTALCOST"_s, 0}, {u"F_TEXTAMOUNT"_s, 50}});
    // The rows as loaded; a packet with changes, or without the fields the columns come
    // from, takes the row-by-row road (which answers for a missing field as it always has).
    std::shared_ptr<const DataPacket> packet;
    // The temporary dataset only serves to turn the data into a packet. Null data leaves packet
    // empty and so ends on the row-by-row road.
    if (!aData.isNull()) {
        TClientDataSet loaded;
        loaded.SetData(aData);
        packet = loaded.DataPacketPtr();
    }
    const auto fieldOf = [&](QStringView name) { return packet ? packet->fieldIndex(name) : -1; };
    const int goods = fieldOf(u"F_GOODSID"), typeID = fieldOf(u"F_GOODSTYPEID");
    bool plain = packet && !packet->isDelta() &&
                 packet->liveRecordCount() == packet->recordCount() && goods >= 0 &&
                 (!aCaption || typeID >= 0);
    // A packet that already has a field of a computed column's name would end up with two of them.
    for (const auto& [name, size] : std::as_const(columns))
        plain = plain && fieldOf(name) < 0;
    if (!plain) {
        LoadWithColumns(
            aData, columns,
            [&](TClientDataSet& row) {
                if (aCaption)
                    row.FieldByName(u"F_GoodsShowCaption")
                        ->SetAsString(aCaption(row.FieldByName(u"F_GOODSTYPEID")->AsString()));
                FillStockColumns(row, aUnits);
            },
            oRows);
        return;
    }

    using dataset::Cell;
    using dataset::CellState;
    const TFieldDefList& defs = packet->fields();
    const dataset::Table& table = *packet->table();
    // A field's cell of a slot; a missing field reads as null, as figure() and text() do.
    const auto cellAt = [&](int field, int slot) {
        return field < 0 ? Cell() : table.columns[size_t(field)].get(slot);
    };
    const auto money = [&](int field, int slot) {
        return field < 0 ? Currency()
                         : dataset::cellToCurrency(defs[size_t(field)], cellAt(field, slot));
    };
    const auto textOf = [&](int field, int slot) {
        return field < 0 ? QString()
                         : dataset::cellToText(defs[size_t(field)], cellAt(field, slot));
    };
    const int amountField = fieldOf(u"F_AMOUNT"), price = fieldOf(u"F_PRICE"),
              cost = fieldOf(u"F_COST"), costType = fieldOf(u"F_COSTTYPE");

    // The packet is shared and read-only, so the new columns go onto a copy of its table and of
    // its field list.
    auto out = std::make_shared<dataset::Table>(table);
    auto outDefs = std::make_shared<TFieldDefList>(defs);
    // Each computed column's cells by slot, null where no row is, moved into the storage
    // in one go at the end.
    struct TColumn
    {
        std::vector<CellState> state;
        std::vector<qint64> num;
        std::vector<QString> str;
    };
    // The vectors cover every storage slot, not just the live rows, because a new column must be
    // as long as the ones beside it.
    const size_t slotCount = size_t(table.slotCount());
    std::vector<TColumn> added(size_t(columns.size()));
    for (qsizetype i = 0; i < columns.size(); ++i) {
        TFieldDef def;
        def.Name = columns[i].first;
        def.DataType = columns[i].second > 0 ? ftString : ftCurrency;
        def.Size = columns[i].second;
        def.FieldKind = fkInternalCalc;
        outDefs->push_back(def);
        TColumn& c = added[size_t(i)];
        c.state.assign(slotCount, CellState::Null);
        if (def.DataType == ftString)
            c.str.resize(slotCount);
        else
            c.num.assign(slotCount, 0);
    }
    // Computed definitions follow the packet's own, so column i sits at defs.size() + i. defs
    // still refers to the unextended list.
    const auto defOf = [&](qsizetype i) -> const TFieldDef& {
        return (*outDefs)[defs.size() + size_t(i)];
    };
    const auto setText = [&](qsizetype i, int slot, const QString& aText) {
        added[size_t(i)].state[size_t(slot)] = CellState::Value;
        added[size_t(i)].str[size_t(slot)] = aText;
    };
    const auto setMoney = [&](qsizetype i, int slot, Currency aValue) {
        const Cell c = dataset::currencyToCell(defOf(i), aValue);
        added[size_t(i)].state[size_t(slot)] = c.state;
        added[size_t(i)].num[size_t(slot)] = c.num;
    };
    // Values go into the vectors past the dataset's fields, so the column's fit check is run here
    // by hand. The text comes back as it went in.
    const auto fitting = [&](qsizetype i, const QString& aText) {
        Cell c;
        c.state = CellState::Value;
        c.str = aText;
        dataset::checkFits(defOf(i), c);
        return aText;
    };
    // With captions the order is caption, F_AMONEY, F_ACOST, F_TOTALCOST, F_TEXTAMOUNT, so first
    // is 1 and the text column first + 3 = 4; without them everything moves down by one.
    const qsizetype first = aCaption ? 1 : 0; // F_AMONEY's column
    QHash<QString, QString> captions;         // per main category, asked once
    // Per item its units and the text of the stock last written in them: an item's rows of
    // the months and depots often hold the same stock.
    struct TWritten
    {
        const QList<TUnit>* units = nullptr;
        std::optional<Currency> amount;
        QString text;
    };
    QHash<QString, TWritten> written;
    static const QList<TUnit> kNoUnits;
    for (int record = 0; record < packet->liveRecordCount(); ++record) {
        // Records count the live rows, slots their places in storage; all column vectors are
        // indexed by slot.
        const int slot = packet->slotOf(record);
        if (aCaption) {
            const QString type = textOf(typeID, slot);
            auto at = captions.constFind(type);
            if (at == captions.constEnd())
                at = captions.insert(type, fitting(0, aCaption(type)));
            setText(0, slot, *at);
        }
        const Currency amount = money(amountField, slot);
        const QString goodsID = textOf(goods, slot).trimmed();
        auto item = written.find(goodsID);
        if (item == written.end()) {
            const auto units = aUnits.constFind(goodsID);
            item = written.insert(
                goodsID, {units == aUnits.constEnd() ? &kNoUnits : &*units, std::nullopt, {}});
        }
        // An amount not yet set differs from every value, so the first row of an item is always
        // formatted. Rows of 30, 30 and 12 for one item are formatted twice, as the second finds
        // its text ready.
        if (item->amount != amount) {
            item->amount = amount;
            item->text = fitting(first + 3, FormatStockInUnits(amount, *item->units));
        }
        setText(first + 3, slot, item->text);
        const TStockValue v =
            StockValue(money(price, slot), money(cost, slot), textOf(costType, slot), amount);
        setMoney(first, slot, v.money);
        setMoney(first + 1, slot, v.cost);
        setMoney(first + 2, slot, v.totalCost);
    }
    // Columns are appended in the order of outDefs, since a field finds its column by position.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        TColumn& c = added[size_t(i)];
        dataset::Column column;
        column.storage = dataset::storageClassOf(defOf(i).DataType);
        column.state.append(c.state.data(), int(slotCount));
        if (column.storage == dataset::StorageClass::Str)
            column.str.append(c.str.data(), int(slotCount));
        else
            column.num.append(c.num.data(), int(slotCount));
        out->columns.push_back(std::move(column));
    }

    // oRows is touched only from here on, so an exception while the columns are built leaves its
    // earlier contents in place.
    oRows.Close();
    oRows.ClearFields();
    oRows.FieldDefs().clear();
    oRows.OnCalcFields = {};
    oRows.SetFilter(QString());
    oRows.SetFiltered(false);
    // The computed columns stay fields of their own (internal calculation), as the
    // row-by-row road leaves them.
    oRows.AddFields(*outDefs);
    oRows.SetData(OleVariant(std::make_shared<const DataPacket>(outDefs, std::move(out))));
    oRows.Open();
    oRows.First();
}

// A row whose stock equals its safety stock passes only when neither flag is set. The neutral 1=1
// keeps the result a complete condition.
QString SafetyStockFilter(bool aLess, bool aHyper)
{
    QString filter;
    if (aLess)
        filter = u"F_AMOUNT < F_SAFEAMOUNT"_s;
    if (aHyper)
        filter += aLess ? u" and F_AMOUNT > F_SAFEAMOUNT"_s : u"F_AMOUNT > F_SAFEAMOUNT"_s;
    return filter.isEmpty() ? u"1=1"_s : filter;
}

// With cost type % the cost is a percentage of the price, otherwise an amount per unit. Price 50,
// cost 20 and amount 3 give money 150; with % the unit cost is 50 × 20 / 100 = 10 and the total
// 30, without it 20 and 60.
TStockValue StockValue(Currency aPrice, Currency aCost, const QString& aCostType, Currency aAmount)
{
    TStockValue v;
    v.money = aPrice * aAmount;
    v.cost = aCostType.trimmed() == u"%"_s ? aPrice * aCost / Currency(100) : aCost;
    v.totalCost = v.cost * aAmount;
    return v;
}

// Lays out a ledger as plain rows: for each month and depot a heading and a blank row, then for
// each item that moved a title, the opening balance, its movements with a running balance, the
// closing balance and a blank row. Dates and item names share a text column, which is why F_DATE
// is a string.
void BuildStockDetail(const TDetailInput& aInput, TClientDataSet& oRows)
{
    oRows.Close();
    oRows.ClearFields();
    oRows.FieldDefs().clear();
    for (const auto& [name, size] : {std::pair{u"F_RULETYPE"_s, 50},
                                     {u"F_DATE"_s, 50},
                                     {u"F_ID"_s, 50},
                                     {u"F_UNITNAME"_s, 20},
                                     {u"F_SHOPID"_s, 10},
                                     {u"F_DEPOTNAME"_s, 20}})
        oRows.AddFieldDef(name, ftString, size);
    oRows.AddFieldDef(u"F_AUTOID"_s, ftInteger);
    for (const QString& name : {u"F_STOCKINAMOUNT"_s, u"F_TAKEOUTAMOUNT"_s, u"F_BALANCE"_s})
        oRows.AddFieldDef(name, ftCurrency);
    oRows.CreateDataSet();
    oRows.SetLogChanges(false);

    const auto& movements = *aInput.movements;
    const auto& stock = *aInput.stock;
    // Each list is walked once and grouped here: a build asks the server five times and
    // filters nothing row by row.
    const auto key = [](const QString& month, const QString& depot,
                        const QString& goods) -> QString {
        // The separator keeps neighbouring ids apart: depot 1 with item 23 and depot 12 with item
        // 3 would otherwise share a key.
        return month + u'\x1f' + depot + u'\x1f' + goods;
    };
    QHash<QString, QList<int>> moved; // month, depot, item -> movement rows in their order
    QHash<QString, QList<int>> stockAt;
    auto& mv = const_cast<TClientDataSet&>(movements);
    auto& st = const_cast<TClientDataSet&>(stock);
    const auto ofShop = [&](const TClientDataSet& ds) {
        return aInput.shopID.isEmpty() || text(ds, u"F_SHOPID") == aInput.shopID;
    };
    // Row numbers are kept instead of values and revisited with SetRecNo, so neither list may be
    // sorted, filtered or changed before the build ends.
    if (mv.Active())
        for (mv.First(); !mv.Eof(); mv.Next())
            if (ofShop(mv))
                moved[key(text(mv, u"F_MONTH"), text(mv, u"F_DEPOTID"), text(mv, u"F_GOODSID"))]
                    << mv.RecNo();
    if (st.Active())
        for (st.First(); !st.Eof(); st.Next())
            if (ofShop(st))
                stockAt[key(text(st, u"F_MONTH"), text(st, u"F_DEPOTID"), text(st, u"F_GOODSID"))]
                    << st.RecNo();

    const auto rowsOf = [](const TClientDataSet* ds, const QString& only) {
        QList<std::pair<QString, QString>> rows; // id, name
        auto& d = const_cast<TClientDataSet&>(*ds);
        if (!d.Active())
            return rows;
        for (d.First(); !d.Eof(); d.Next()) {
            const QString id = text(d, u"F_ID");
            if (only.isEmpty() || id == only)
                rows.append({id, text(d, u"F_NAME")});
        }
        return rows;
    };
    const auto depots = rowsOf(aInput.depots, aInput.depotID);
    const auto items = rowsOf(aInput.items, aInput.goodsID);
    QHash<QString, QString> unitOf;
    {
        auto& d = const_cast<TClientDataSet&>(*aInput.items);
        if (d.Active())
            for (d.First(); !d.Eof(); d.Next())
                unitOf.insert(text(d, u"F_ID"), text(d, u"F_UNITNAME"));
    }
    // Leaves the new row unposted so that the caller can add fields; each use needs a Post. Empty
    // texts leave their field unset, so append({}) makes a blank row.
    const auto append = [&](const QString& rule, const QString& date = {}) {
        oRows.Append();
        if (!rule.isEmpty())
            oRows.FieldByName(u"F_RULETYPE")->SetAsString(rule);
        if (!date.isEmpty())
            oRows.FieldByName(u"F_DATE")->SetAsString(date);
    };
    auto& months = const_cast<TClientDataSet&>(*aInput.months);
    if (!months.Active())
        return;
    for (months.First(); !months.Eof(); months.Next()) {
        const QString month = text(months, u"F_NAME");
        for (const auto& [depotID, depotName] : depots) {
            // Written before the items are looked at, so a depot without movements still gets its
            // heading.
            append(u"月结月份:"_s + month + u"    "_s + u"店号:"_s + aInput.shopID +
                   u"    仓库:"_s + depotName);
            oRows.Post();
            append({});
            oRows.Post();
            for (const auto& [goodsID, goodsName] : items) {
                const QString k = key(month, depotID, goodsID);
                const QList<int> lines = moved.value(k);
                // An item with stock but no movement in the month is left out.
                if (lines.isEmpty())
                    continue;
                Currency opening, closing;
                // The balances are used only when exactly one stock row matches. With none, or
                // with several that would be ambiguous, opening and closing stay zero.
                if (const QList<int> rows = stockAt.value(k); rows.size() == 1) {
                    st.SetRecNo(rows.first());
                    opening = figure(st, u"F_INITIAL");
                    closing = st.FindField(u"F_AMOUNT") ? figure(st, u"F_AMOUNT")
                                                        : figure(st, u"F_Storage");
                }
                append(u"产品编号("_s + goodsID + u")"_s, u"产品名称:"_s + goodsName);
                oRows.Post();
                append(u"期初结存"_s);
                oRows.FieldByName(u"F_BALANCE")->SetAsCurrency(opening);
                oRows.Post();
                Currency balance = opening;
                for (const int at : lines) {
                    mv.SetRecNo(at);
                    const Currency amount = figure(mv, u"F_AMOUNT");
                    // The sign decides the column. From an opening of 10, amounts of 5 and -3 give
                    // 5 in with balance 15, then 3 out with balance 12.
                    const Currency in = amount > Currency() ? amount : Currency();
                    const Currency out = amount < Currency() ? -amount : Currency();
                    balance = balance + in - out;
                    const TField* date = mv.FieldByName(u"F_DATE");
                    append(text(mv, u"F_KINDNAME"),
                           date->IsNull() ? QString()
                                          : date->AsDateTime().date().toString(u"yyyy-MM-dd"_s));
                    if (const TField* f = mv.FindField(u"F_AUTOID"); f && !f->IsNull())
                        oRows.FieldByName(u"F_AUTOID")->SetAsInteger(f->AsInteger());
                    oRows.FieldByName(u"F_ID")->SetAsString(text(mv, u"F_ID"));
                    oRows.FieldByName(u"F_UNITNAME")->SetAsString(unitOf.value(goodsID));
                    oRows.FieldByName(u"F_SHOPID")->SetAsString(text(mv, u"F_SHOPID"));
                    oRows.FieldByName(u"F_DEPOTNAME")->SetAsString(text(mv, u"F_DEPOTNAME"));
                    oRows.FieldByName(u"F_STOCKINAMOUNT")->SetAsCurrency(in);
                    oRows.FieldByName(u"F_TAKEOUTAMOUNT")->SetAsCurrency(out);
                    oRows.FieldByName(u"F_BALANCE")->SetAsCurrency(balance);
                    oRows.Post();
                }
                append(u"期末结存"_s);
                // Comes from the stock row and not from the running balance, so the two can
                // differ.
                oRows.FieldByName(u"F_BALANCE")->SetAsCurrency(closing);
                oRows.Post();
                append({});
                oRows.Post();
            }
        }
    }
    oRows.First();
}

void ReadStockDetail(const QString& aStartMonth, const QString& aEndMonth, const QString& aShopID,
                     const QString& aDepotID, const QString& aGoodsID, TClientDataSet& oRows)
{
    TClientDataSet movements, stock, months, items, depots;
    TStorageRuleClient storage;
    openOn(movements, storage.GetVStorageDetailByBetweenMonth(aStartMonth, aEndMonth, aShopID,
                                                              aDepotID, aGoodsID));
    openOn(stock,
           storage.GetVStorageByBetweenMonth(aStartMonth, aEndMonth, aShopID, aDepotID, aGoodsID));
    openOn(months, TMonthRuleClient().GetMonthByBetweenMonth(aStartMonth, aEndMonth));
    openOn(items, TGoodsRuleClient().GetVByIsStorage(aShopID, false));
    openOn(depots,
           TDepotRuleClient().GetAllByShopID(aShopID.isEmpty() ? QString() : quoted(aShopID)));
    BuildStockDetail({&movements, &stock, &months, &items, &depots, aShopID, aDepotID, aGoodsID},
                     oRows);
}

// ---- The month-end ----

QString FollowingMonth(const QString& aMonth)
{
    // Older books keep "yyyy-MM": the month after is written in the same form.
    const QString month = aMonth.trimmed();
    // Seven characters mean the dashed form. 202412 gives 202501 and 2024-12 gives 2025-01; a text
    // that is no month gives an empty one.
    const QString form = month.size() == 7 ? u"yyyy-MM"_s : u"yyyyMM"_s;
    const QDate d = QDate::fromString(month, form);
    return d.isValid() ? d.addMonths(1).toString(form) : QString();
}

// Brings a typed month into the form the current one has, so that the texts compare. 202501
// becomes 2025-01 beside 2024-12, and 2025-01 becomes 202501 beside 202412.
QString MonthInFormOf(const QString& aMonth, const QString& aCurrent)
{
    QString digits = aMonth.trimmed();
    digits.remove(u'-');
    if (aCurrent.trimmed().size() == 7 && digits.size() == 6)
        return digits.left(4) + u'-' + digits.mid(4);
    return digits;
}

QString NextMonthRefusal(const QString& aCurrent, const QString& aNext)
{
    const QString current = aCurrent.trimmed();
    const QString next = MonthInFormOf(aNext, current);
    if (next.isEmpty())
        return u"请先输入下个月份！"_s;
    // Text order equals time order here because both months have the same zero-padded form.
    if (next <= current)
        return u"下个月份不能比当前月份小！"_s;
    // Catches gaps, such as 202502 after 202412. An unreadable current month has an empty
    // successor and is refused here as well.
    if (next != FollowingMonth(current))
        return u"新月份[%1]不是[%2]的下一个月"_s.arg(next, current);
    return {};
}

QStringList PickerYears(const QDate& aToday)
{
    QStringList years;
    for (int y = aToday.year() - 1; y <= aToday.year() + 8; ++y)
        years << QString::number(y);
    return years;
}

// For today's year the list starts one month back, for an earlier year it holds only 12, for a
// later one all twelve. In March 2025, 2025 starts at 02; in January it starts at 01, with the
// month before found as 12 of the past year.
QStringList PickerMonths(int aYear, const QDate& aToday)
{
    int first = 1;
    if (aYear < aToday.year())
        first = 12;
    else if (aYear == aToday.year() && aToday.month() > 1)
        first = aToday.month() - 1;
    QStringList months;
    for (int m = first; m <= 12; ++m)
        months << QString::number(m).rightJustified(2, u'0');
    return months;
}

// Asks whether the shop's open month is already aNext or later. Dashes are removed and the months
// compared as numbers, so 2025-01 and 202501 are equal. Without a shop, or without an open record
// of it, the answer is no.
bool ClosedAlready(const TClientDataSet& aMonthRecords, const QString& aShopID,
                   const QString& aNext)
{
    auto& ds = const_cast<TClientDataSet&>(aMonthRecords);
    if (!ds.Active() || aShopID.isEmpty())
        return false;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.FieldByName(u"F_ISCURMONTH")->AsInteger() == 1 && text(ds, u"F_SHOPID") == aShopID)
            return text(ds, u"F_NAME").remove(u'-').toLongLong() >=
                   QString(aNext).remove(u'-').trimmed().toLongLong();
    return false;
}

// Changes the month records, the month list and the stock rows handed in and returns their deltas.
// They must come freshly loaded: a second run on the same datasets would append the new month
// again.
OleVariant MonthEndChangeSet(const QString& aShopID, const QString& aCurrent, const QString& aNext,
                             TClientDataSet& aMonthRecords, TClientDataSet& aMonthList,
                             TClientDataSet& aStock, const TClientDataSet& aItems,
                             const TClientDataSet& aDepots)
{
    // The month records: the shop's open one closed, the next appended.
    for (aMonthRecords.First(); !aMonthRecords.Eof(); aMonthRecords.Next()) {
        if (aMonthRecords.FieldByName(u"F_ISCURMONTH")->AsInteger() == 1 &&
            (aShopID.isEmpty() || text(aMonthRecords, u"F_SHOPID") == aShopID)) {
            aMonthRecords.Edit();
            aMonthRecords.FieldByName(u"F_ISCURMONTH")->SetAsInteger(0);
            aMonthRecords.Post();
            // Only the first open record is closed; with no shop given that is the first of any
            // shop.
            break;
        }
    }
    aMonthRecords.Append();
    aMonthRecords.FieldByName(u"F_NAME")->SetAsString(aNext);
    aMonthRecords.FieldByName(u"F_ISCURMONTH")->SetAsInteger(1);
    aMonthRecords.FieldByName(u"F_LASTMONTH")->SetAsString(aCurrent);
    if (!aShopID.isEmpty())
        aMonthRecords.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    // The id joins month and shop: 202501 and shop 02 give 20250102.
    aMonthRecords.FieldByName(u"F_ID")->SetAsString(aNext + aShopID);
    aMonthRecords.Post();

    // The entry written here carries no shop, so it may exist already from another shop's closing.
    if (!aMonthList.Locate(u"F_NAME"_s, OleVariant(aNext))) {
        aMonthList.Append();
        aMonthList.FieldByName(u"F_NAME")->SetAsString(aNext);
        aMonthList.FieldByName(u"F_ISCURMONTH")->SetAsInteger(1);
        aMonthList.FieldByName(u"F_LASTMONTH")->SetAsString(aCurrent);
        aMonthList.Post();
    }

    // The next month's rows as the station sees them now. The server carries the stock from
    // its own rows in the same transaction, so a sale in between is not lost by these.
    QHash<QString, std::array<Currency, 5>> closing;
    // The closing figures are copied out before the first Append, because the new rows land in the
    // same dataset. Depot and item form the key; a pair met twice keeps the later row.
    for (aStock.First(); !aStock.Eof(); aStock.Next())
        closing.insert(text(aStock, u"F_DEPOTID") + u'\x1f' + text(aStock, u"F_GOODSID"),
                       {figure(aStock, u"F_INITIAL"), figure(aStock, u"F_IN"),
                        figure(aStock, u"F_OUT"), figure(aStock, u"F_ADJUST"),
                        figure(aStock, u"F_ATTEMPER")});
    int key = -10000;
    auto& depots = const_cast<TClientDataSet&>(aDepots);
    auto& items = const_cast<TClientDataSet&>(aItems);
    if (depots.Active() && items.Active()) {
        for (depots.First(); !depots.Eof(); depots.Next()) {
            for (items.First(); !items.Eof(); items.Next()) {
                const auto found =
                    closing.constFind(text(depots, u"F_ID") + u'\x1f' + text(items, u"F_ID"));
                // Only pairs that have a stock row this month are carried on.
                if (found == closing.constEnd())
                    continue;
                const auto& f = *found;
                aStock.Append();
                aStock.FieldByName(u"F_AUTOID")->SetAsInteger(key++);
                aStock.FieldByName(u"F_GOODSID")->SetAsString(text(items, u"F_ID"));
                if (!aShopID.isEmpty())
                    aStock.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
                aStock.FieldByName(u"F_DEPOTID")->SetAsString(text(depots, u"F_ID"));
                // Initial plus in, minus out, plus adjustment and transfer: 100 + 20 - 30 - 5 + 2
                // gives 87 as the next month's opening.
                aStock.FieldByName(u"F_INITIAL")->SetAsCurrency(f[0] + f[1] - f[2] + f[3] + f[4]);
                for (const QString& name : {u"F_IN"_s, u"F_OUT"_s, u"F_ADJUST"_s, u"F_ATTEMPER"_s})
                    aStock.FieldByName(name)->SetAsCurrency(Currency());
                aStock.FieldByName(u"F_MONTH")->SetAsString(aNext);
                aStock.Post();
            }
        }
    }
    // The month records always go along, since one was just appended; the others are null when
    // nothing changed.
    return TGetSaveAllRule::AppendTables(
        TGetSaveAllRule::GetSaveStructure(),
        {{u"T_STORAGEDELTA"_s, aStock.ChangeCount() > 0 ? aStock.Delta() : OleVariant()},
         {u"T_MONTHFINANCIAL"_s, aMonthRecords.Delta()},
         {u"T_MONTH"_s, aMonthList.ChangeCount() > 0 ? aMonthList.Delta() : OleVariant()}});
}

bool ShopAtOrPast(const QString& aShopID, const QString& aNext)
{
    TClientDataSet records;
    openOn(records, TMonthRuleClient().GetMonthFinancialAll());
    return ClosedAlready(records, aShopID, aNext);
}

TCloseAnswer CloseMonthForShop(const QString& aShopID, const QString& aNext, bool aForce)
{
    TMonthRuleClient months;
    TClientDataSet records, list, stock, items, depots;
    openOn(records, months.GetMonthFinancialAll());
    const QString current = months.GetCurMonth(aShopID);
    openOn(list, months.GetAll());
    if (!aForce && ClosedAlready(records, aShopID, aNext))
        return {false, true, {}};
    openOn(stock, TStorageRuleClient().GetByMonthAndShopID(current, aShopID, {}));
    openOn(items, TGoodsRuleClient().GetVAll(false, false));
    openOn(depots,
           TDepotRuleClient().GetAllByShopID(aShopID.isEmpty() ? QString() : quoted(aShopID)));
    const OleVariant set =
        MonthEndChangeSet(aShopID, current, aNext, records, list, stock, items, depots);
    // Starts as a failure, so only a server answer of 0 counts as success.
    int errors = -1;
    QString message;
    months.SaveMonthFinished(set, errors, message);
    return {errors == 0, false, message};
}

// ---- Deletes from the query windows ----

QString DeleteVoucherLine(const QString& aKind, int aAutoID, const QString& aGoodsID,
                          const QString& aDepotID, const QString& aShopID, const QString& aMonth,
                          bool aUpload)
{
    // An unknown kind is handled as stock-in, because StockSheetKind falls back to it.
    const TStockSheetKind& kind = StockSheetKind(aKind);
    if (aUpload)
        TKivLog::Start();
    TClientDataSet stock, line;
    openOn(stock, TStorageRuleClient().GetByGoodsID1(aGoodsID, aDepotID, aShopID, aMonth));
    openOn(line, TStockInDetailRuleClient().GetByAutoID(kind.kind, aAutoID));
    // The line may have been deleted since the window loaded it. Locate also makes it the current
    // row for the reads and the delete below.
    if (!line.Locate(u"F_AUTOID"_s, OleVariant(aAutoID)))
        return u"单据记录不存在或已被删除"_s;
    const Currency amount = figure(line, u"F_AMOUNT");
    // The line's row, when the month has one: its figure loses what the line moved.
    if (!stock.IsEmpty()) {
        // Only the first row is changed. A figure of 20 and a line of 5 leave 15; without a row no
        // stock change is sent, and unlike DeleteTransferLine no row is made.
        stock.First();
        stock.Edit();
        stock.FieldByName(kind.figure)->SetAsCurrency(figure(stock, kind.figure) - amount);
        stock.Post();
        if (aUpload && !text(stock, u"F_TRANSMITGROUP").isEmpty())
            TKivLog::CreateDataUploadLog(u"T_STORAGE"_s, text(stock, u"F_AUTOID"),
                                         u"删除出入库/调整单"_s, QString());
    }
    if (aUpload && !text(line, u"F_TRANSMITGROUP").isEmpty())
        TKivLog::CreateDataUploadLog(kind.table, text(line, u"F_AUTOID"), u"删除出入库/调整单"_s,
                                     QString());
    line.Delete();
    const OleVariant set = TGetSaveAllRule::AppendTables(
        TGetSaveAllRule::GetSaveStructure(),
        {{kind.table, line.Delta()},
         {u"T_STORAGE"_s, stock.ChangeCount() > 0 ? stock.Delta() : OleVariant()},
         {u"T_DATAUPLOADLOG"_s, aUpload ? TKivLog::TakePending() : OleVariant()}});
    int errors = -1;
    QString message;
    TStockInDetailRuleClient().SaveByAllDelta(kind.kind, set, errors, message);
    return failureText(errors, message);
}

QString DeleteTransferLine(int aAutoID, const QString& aMonth, bool aUpload)
{
    TClientDataSet lines;
    openOn(lines, TAttemperRuleClient().GetByAutoID(aAutoID));
    if (!lines.Locate(u"F_AUTOID"_s, OleVariant(aAutoID)))
        return u"调拨单不存在或已被删除"_s;
    const QString goods = text(lines, u"F_GOODSID");
    const QString shop = text(lines, u"F_SHOPID");
    // A transfer without a target shop stays within its own.
    const QString shopTo = text(lines, u"F_SHOPIDTO").isEmpty() ? shop : text(lines, u"F_SHOPIDTO");
    const QString from = text(lines, u"F_DEPOTIDFROM");
    const QString to = text(lines, u"F_DEPOTIDTO");
    const Currency amount = figure(lines, u"F_AMOUNT");
    if (aUpload)
        TKivLog::Start();
    TClientDataSet stock;
    openOn(stock, TStorageRuleClient().GetByGoodsID(goods, from, to, {}, aMonth));
    // The movement rule locates each side by item, shop and depot and makes a side that has
    // gone again with the figure, so the set adds up as the server checks it.
    TStockMovement movement(stock, aMonth, shop);
    movement.upload = aUpload;
    movement.operation = u"删除调拨单"_s;
    // Begin undoes changes and restarts the journal, so it must come before the first stock row is
    // touched.
    movement.Begin(aUpload);
    movement.LocateOrCreateStockRow(goods, from, shop);
    // Undoes the transfer on both sides: for 5 moved, the source gains 5 and the target loses 5,
    // so the two corrections cancel out.
    movement.ApplyStockDelta(u"F_ATTEMPER"_s, amount);
    movement.LocateOrCreateStockRow(goods, to, shopTo);
    movement.ApplyStockDelta(u"F_ATTEMPER"_s, -amount);
    // A side made again carries a temporary key. It needs its server key before Delta is taken, as
    // that is what goes out.
    keyNewRows(*movement.Stock(), 11);
    lines.Locate(u"F_AUTOID"_s, OleVariant(aAutoID));
    if (aUpload && !text(lines, u"F_TRANSMITGROUP").isEmpty())
        TKivLog::CreateDataUploadLog(u"T_ATTEMPER"_s, text(lines, u"F_AUTOID"), u"删除调拨单"_s,
                                     QString());
    lines.Delete();
    int errors = -1;
    QString message;
    // Line, stock and journal travel in one call, made only after every journal entry has been
    // written.
    TAttemperRuleClient().Save(lines.Delta(), movement.Delta(),
                               aUpload ? TKivLog::TakePending() : OleVariant(), errors, message);
    return failureText(errors, message);
}

// ---- The windows' reads ----

OleVariant Months()
{
    return TMonthRuleClient().GetAll();
}

OleVariant AllDepots()
{
    return TDepotRuleClient().GetAll();
}

OleVariant DepotsOf(const QString& aShopID)
{
    return TDepotRuleClient().GetAllByShopID(aShopID.isEmpty() ? QString() : quoted(aShopID));
}

OleVariant Units(const QString& aShops)
{
    return TGoodsRuleClient().GetVAllGoodUnit(aShops, false);
}

OleVariant StockItems(const QString& aShopID)
{
    return TGoodsRuleClient().GetVByIsStorage(aShopID, false);
}

QString CurrentMonthOf(const QString& aShopID)
{
    return TSystemRuleClient().GetCurMonthByShopId(aShopID);
}

// aByDate decides how aStart and aEnd are read, as dates or as months; the caller must pass the
// matching form.
OleVariant VoucherLines(const QString& aKind, bool aByDate, const QString& aStart,
                        const QString& aEnd, const QString& aShopID, const QString& aDepotID)
{
    TStockInDetailRuleClient proxy;
    return aByDate ? proxy.GetVByBetweenDate(aKind, aStart, aEnd, aShopID, aDepotID)
                   : proxy.GetVByBetweenMonth(aKind, aStart, aEnd, aShopID, aDepotID);
}

OleVariant TransferLines(bool aByDate, const QString& aStart, const QString& aEnd,
                         const QString& aShops)
{
    TAttemperRuleClient proxy;
    return aByDate ? proxy.GetVByBetweenDate(aStart, aEnd, aShops)
                   : proxy.GetVByBetweenMonth(aStart, aEnd, aShops);
}

OleVariant StockRows(const QString& aStartMonth, const QString& aEndMonth, const QString& aShops,
                     const QString& aDepotID)
{
    return TStorageRuleClient().GetVByBetweenMonth(aStartMonth, aEndMonth, aShops, aDepotID);
}

OleVariant EmptyTransfer()
{
    return TAttemperRuleClient().GetByAutoID(-1);
}

OleVariant StockOfShops(const QString& aMonth, const QString& aShopID, const QString& aShopID1)
{
    return TStorageRuleClient().GetByMonthAndShopID(aMonth, aShopID, aShopID1);
}

QString DeleteStockRow(int aAutoID, bool aUpload)
{
    QString message;
    // The answer decides, not the message: a refusal without a text gets the general one.
    if (TStorageRuleClient().DeleteByAutoID(aAutoID, aUpload, message))
        return {};
    return message.isEmpty() ? u"删除失败"_s : message;
}

} // namespace StockQuery
