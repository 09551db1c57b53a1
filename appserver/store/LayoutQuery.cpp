/*
 * Reads rows of a store's table or view, either as lists of QVariant or as the cells of a data
 * packet. selectSql() puts the statement together, a RowReader steps through the answer, and
 * readsOf() settles beforehand how the amounts of each column are read. select() takes its values
 * from readValue(), while the packet reads share readPacket(), where cellOf() makes the cells.
 * PacketFiller serves a caller that steps through the rows itself: it fills the fields of a row,
 * calls endRow(), and takes packet() last. In the reads that run a whole select here, column i
 * answers field i.
 */
#include "LayoutQuery.h"

#include "RowReader.h"
#include "Store.h"
#include "StoreDriver.h"
#include "StoreSchema.h"

#include "Exception.h"

#include "dataset/FieldValue.h"
#include "dataset/RecentTexts.h"

#include "Gbk.h"

#include <algorithm>
#include <limits>
#include <utility>

using namespace Qt::StringLiterals;

const CatalogueDataSet& LayoutQuery::layout(const QString& module, const QString& dataSet)
{
    const CatalogueDataSet* ds = Catalogue::instance().find(module, dataSet);
    // A data set may be known and still name no table or view; it is refused here, before a SELECT
    // with nothing after FROM could be built. The reference returned is to the catalogue's own
    // entry, not to a copy.
    if (!ds || ds->schemaObject.isEmpty())
        throw EDatabaseError(u"数据集 %1.%2 没有对应的表"_s.arg(module, dataSet));
    return *ds;
}

QString LayoutQuery::selectSql(const QString& object, const QList<const CatalogueField*>& fields,
                               const QString& where, const QString& orderBy)
{
    QStringList columns;
    // The columns keep the order of fields, because the readers pair them by position and not by
    // name.
    for (const CatalogueField* f : fields)
        columns << f->name;
    return selectSql(object, columns, where, orderBy);
}

QString LayoutQuery::selectSql(const QString& object, const QStringList& columns,
                               const QString& where, const QString& orderBy)
{
    // Columns A and B of T with where "C = ?" and orderBy "A" give SELECT A, B FROM T WHERE C = ?
    // ORDER BY A; an empty where or orderBy leaves out its whole clause. Names go in unquoted,
    // just as they are passed.
    QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + object;
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy;
    return sql;
}

namespace {

// Money is read by what the column holds, whatever type the layout gives the
// field; a whole number the layout shows as money is whole units.
enum class ColumnRead
{
    AsIs,
    Money,
    Units
};

// One entry per field, worked out before the first row so that no row has to consult the schema. A
// field whose column the schema does not list, or an object that is neither table nor view, stays
// AsIs.
std::vector<ColumnRead> readsOf(const QString& object, const QList<const CatalogueField*>& fields)
{
    std::vector<ColumnRead> read(size_t(fields.size()), ColumnRead::AsIs);
    // The table or view is looked up once for the read, not once per field.
    const SchemaTable* table = StoreSchema::table(object);
    const SchemaView* view = table ? nullptr : StoreSchema::view(object);
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const SchemaColumn* c = nullptr;
        if (table) {
            c = table->column(fields[i]->name);
        } else if (view) {
            const SchemaViewColumn* vc = view->column(fields[i]->name);
            c = vc ? &vc->type : nullptr;
        }
        const CatalogueFieldType t = fields[i]->type;
        const bool fieldMoney =
            t == CatalogueFieldType::Decimal || t == CatalogueFieldType::Currency;
        // The column decides first: a money column is read as Money even under a text or
        // whole-number field. Only a known column that is not money, under a Decimal or Currency
        // field, becomes Units, so that a stored 5 is the amount 5.
        if (c && c->isMoney())
            read[size_t(i)] = ColumnRead::Money;
        else if (c && fieldMoney)
            read[size_t(i)] = ColumnRead::Units;
    }
    return read;
}

QVariant readValue(const RowReader& r, int i, ColumnRead read, const StoreDriver& driver)
{
    // A null passes through unchanged whatever the read is, so the two conversions only ever get a
    // real value.
    QVariant v = r.value(i);
    if (!v.isNull() && read == ColumnRead::Money)
        v = QVariant::fromValue(*driver.readMoney(v));
    else if (!v.isNull() && read == ColumnRead::Units)
        v = QVariant::fromValue(Currency::fromString(v.toString()));
    return v;
}

bool isText(CatalogueFieldType t)
{
    using T = CatalogueFieldType;
    return t == T::String || t == T::WideString || t == T::Memo;
}

// The cell of field def that column i of the current row gives: the same cell
// as storeRead() and variantToCell() over QtSql's value, with the usual kinds
// (a text, a whole number, an amount) read straight from the row.
dataset::Cell cellOf(const RowReader& r, int i, ColumnRead read, const CatalogueField& f,
                     const TFieldDef& def, const StoreDriver& driver,
                     dataset::RecentTexts& recent)
{
    using K = RowReader::Kind;
    using T = CatalogueFieldType;
    // Four direct routes follow, each taken only when the stored kind, the layout's type and the
    // def's type agree. A value that suits none of them, or that drops out of one, reaches the
    // general conversion on the last line, so a condition may be narrowed without losing values,
    // but widening one changes results.
    const K kind = r.kind(i);
    if (kind == K::Null)
        return {};
    const bool textDef = def.DataType == ftString || def.DataType == ftWideString
                         || def.DataType == ftMemo;
    if (read == ColumnRead::AsIs && kind == K::Text && textDef && isText(f.type)) {
        // A text of the row, shared with the column's recent ones where it repeats.
        const QByteArrayView bytes = r.utf8(i);
        dataset::Cell c;
        c.state = dataset::CellState::Value;
        // Without UTF-8 bytes the text is taken unshared, and as its length in bytes is then
        // unknown it is always measured. With Size 20, a text of 20 bytes goes in unmeasured; one
        // of 21 bytes is measured and may still fit.
        c.str = bytes.isNull() ? r.text(i) : recent.text(bytes);
        // A text fits when its UTF-8 does: neither its GBK bytes nor its UTF-16 units are ever
        // more, so only a longer one is measured.
        if (bytes.isNull() || bytes.size() > def.Size)
            dataset::checkFits(def, c);
        return c;
    }
    const bool intDef = def.DataType == ftInteger || def.DataType == ftSmallint;
    if (read == ColumnRead::AsIs && kind == K::Integer && intDef
        && (f.type == T::Integer || f.type == T::SmallInt)) {
        const qint64 v = r.integer(i);
        // A number beyond int, such as 3000000000, is not cut down but left to the general
        // conversion.
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return dataset::intToCell(def, v);
    }
    if (kind == K::Text && def.DataType == ftDateTime && f.type == T::DateTime &&
        read == ColumnRead::AsIs) {
        QDate date;
        QTime time;
        // A text that dateTime() cannot take apart is not refused here; storeRead() gets it below.
        if (r.dateTime(i, date, time))
            return dataset::dateTimeToCell(def, TDateTime::fromDateTime(date, time));
    }
    const bool moneyDef = def.DataType == ftFMTBcd || def.DataType == ftCurrency;
    if (read == ColumnRead::Money && kind == K::Integer && moneyDef
        && (f.type == T::Decimal || f.type == T::Currency))
        return dataset::currencyToCell(def, *driver.readMoney(r.integer(i)));
    return dataset::variantToCell(def, storeRead(driver, readValue(r, i, read, driver), f.type));
}

// A key of a look-up as text, whatever kind of cell holds it.
QString keyOf(const RowReader& r, int column)
{
    // Both sides of a look-up go through here, the small table's keys and the rows' keys, so a key
    // stored as the number 7 in one and as the text 7 in the other still meet.
    return r.kind(column) == RowReader::Kind::Text ? r.text(column) : r.value(column).toString();
}

// The cells of a looked-up field by key; column is the select's column of the field, which
// holds the row's key.
struct LookedUp
{
    int column = -1;
    // To be filled completely before the first at(): m_last points into this hash, and a later
    // insert could move the cell it points to.
    QHash<QString, dataset::Cell> cells;

    // The cell of the current row's key; none for a null key or one without a row.
    const dataset::Cell& at(const RowReader& r)
    {
        // Rows of one key tend to come together: the last key's bytes find its cell again.
        const QByteArrayView bytes =
            r.kind(column) == RowReader::Kind::Text ? r.utf8(column) : QByteArrayView();
        // With the keys A, A, B the second A is answered by comparing bytes, and B goes to the
        // hash again. A key without a row is remembered too, through m_none, so a run of them
        // costs one search. Keys that are not text are searched for every time.
        if (m_last && !bytes.isNull() && bytes == m_lastKey)
            return *m_last;
        const auto it = r.kind(column) == RowReader::Kind::Null ? cells.constEnd()
                                                                : cells.constFind(keyOf(r, column));
        const dataset::Cell& cell = it == cells.constEnd() ? m_none : *it;
        m_last = bytes.isNull() ? nullptr : &cell;
        // The bytes are copied because they are compared after the reader has moved on to another
        // row.
        if (m_last)
            m_lastKey = bytes.toByteArray();
        return cell;
    }

private:
    QByteArray m_lastKey;
    const dataset::Cell* m_last = nullptr;
    const dataset::Cell m_none;
};

std::shared_ptr<const DataPacket> readPacket(RowReader& r, const StoreDriver& driver,
                                             const QList<const CatalogueField*>& fields,
                                             const std::shared_ptr<const TFieldDefList>& defs,
                                             const std::vector<ColumnRead>& read,
                                             LookedUp* lookedUp = nullptr)
{
    const int n = int(fields.size());
    // One index runs through fields, defs and the columns of the table, so differing counts are
    // refused before any row is read.
    if (int(defs->size()) != n)
        throw EDatabaseError(u"读取的字段与数据包的字段不一致"_s);
    auto table = dataset::Table::create(*defs);
    std::vector<int>& order = *table->order;
    // Kept per column, since repeats are looked for among the values of the same column.
    std::vector<dataset::RecentTexts> recent(static_cast<size_t>(n));
    // -1 equals no index of the loop below, so without a look-up every cell comes from cellOf().
    const int lookedUpColumn = lookedUp ? lookedUp->column : -1;
    // Each cell goes straight into its column; a read that fails drops the whole table.
    std::vector<dataset::Column>& columns = table->columns;
    while (r.next()) {
        for (int i = 0; i < n; ++i) {
            if (i == lookedUpColumn)
                columns[size_t(i)].append(lookedUp->at(r));
            else
                columns[size_t(i)].append(cellOf(r, i, read[size_t(i)], *fields[i],
                                                 (*defs)[size_t(i)], driver, recent[size_t(i)]));
        }
        // The slot number is taken before meta grows, so order gets the number of the row just
        // read, and rows stay in the order of the select.
        order.push_back(table->slotCount());
        table->meta.push_back(dataset::SlotMeta{});
    }
    return std::make_shared<const DataPacket>(defs, std::move(table));
}

} // namespace

// The defs are copied, because read() and put() may widen them; the caller's list keeps its sizes.
// The driver is held by reference and has to outlive the filler.
PacketFiller::PacketFiller(const StoreDriver& driver, const QList<const CatalogueField*>& fields,
                           const std::shared_ptr<const TFieldDefList>& defs)
    : m_driver(driver), m_fields(fields), m_defs(*defs), m_table(dataset::Table::create(*defs)),
      m_row(size_t(fields.size())), m_recent(size_t(fields.size()))
{
    if (m_defs.size() != size_t(fields.size()))
        throw EDatabaseError(u"读取的字段与数据包的字段不一致"_s);
}

PacketFiller::~PacketFiller() = default;

void PacketFiller::read(int field, const RowReader& r, int column)
{
    const size_t f = size_t(field);
    TFieldDef& def = m_defs[f];
    try {
        // def refers to the entry in m_defs, so a size changed in the handler below already holds
        // for the second cellOf(), and for every later row.
        m_row[f] =
            cellOf(r, column, ColumnRead::AsIs, *m_fields[field], def, m_driver, m_recent[f]);
    } catch (const EDatabaseError&) {
        // A stored text beyond its field (written before values were checked) widens the
        // field, as packetOf() reads it; anything else stays refused.
        const bool text = def.DataType == ftString || def.DataType == ftWideString;
        // Only a stored text in a sized string field can be helped by widening. A memo, a field
        // without a size or a value of another kind passes the error on to the caller.
        if (!text || def.Size <= 0 || r.kind(column) != RowReader::Kind::Text)
            throw;
        const QString value = r.text(column);
        // The size counts GBK bytes for ftString and UTF-16 units for ftWideString. The text 空闲中
        // in an ftString of Size 4 takes 6 bytes and raises Size to 6; in an ftWideString of Size
        // 2 it raises it to 3. std::max keeps a field from ever shrinking.
        def.Size = std::max(def.Size, def.DataType == ftString ? int(Gbk::byteLength(value))
                                                               : int(value.size()));
        m_row[f] =
            cellOf(r, column, ColumnRead::AsIs, *m_fields[field], def, m_driver, m_recent[f]);
    }
}

void PacketFiller::put(int field, const dataset::Cell& cell)
{
    TFieldDef& def = m_defs[size_t(field)];
    // The other filler may have widened its own defs, which this one does not see, so the text is
    // measured here again. Nulls and fields without a size are stored as they come.
    if (!cell.isNull() && def.Size > 0 &&
        (def.DataType == ftString || def.DataType == ftWideString)) {
        const int size = def.DataType == ftString ? int(Gbk::byteLength(cell.str))
                                                  : int(cell.str.size());
        def.Size = std::max(def.Size, size);
    }
    m_row[size_t(field)] = cell;
}

// endRow() writes into the chunks behind the backs of the chunked vectors; here they learn how
// many entries were added. State and value storage of a column are told the same number, and
// m_tailRows returns to 0 so that no row is counted twice.
void PacketFiller::countTails()
{
    if (m_tailRows == 0)
        return;
    for (size_t i = 0; i < m_tails.size(); ++i) {
        dataset::Column& c = m_table->columns[i];
        c.state.added(m_tailRows);
        switch (c.storage) {
        case dataset::StorageClass::Num:
            c.num.added(m_tailRows);
            break;
        case dataset::StorageClass::Str:
            c.str.added(m_tailRows);
            break;
        case dataset::StorageClass::Bytes:
            c.bytes.added(m_tailRows);
            break;
        }
    }
    m_tailRows = 0;
}

void PacketFiller::takeTails()
{
    // The rows written so far must be counted before new tails are asked for, as the vectors would
    // otherwise hand out chunks without knowing of them. On the first call there is nothing to
    // count.
    countTails();
    m_tails.resize(m_table->columns.size());
    m_tailRoom = dataset::ChunkSize;
    for (size_t i = 0; i < m_tails.size(); ++i) {
        dataset::Column& c = m_table->columns[i];
        Tail& t = m_tails[i];
        int room = 0;
        t.state = &c.state.tail(&room);
        // The room is the smallest that any state or value chunk has left, so one counter in
        // endRow() guards all the tails at once.
        m_tailRoom = std::min(m_tailRoom, room);
        switch (c.storage) {
        case dataset::StorageClass::Num:
            t.num = &c.num.tail(&room);
            break;
        case dataset::StorageClass::Str:
            t.str = &c.str.tail(&room);
            break;
        case dataset::StorageClass::Bytes:
            t.bytes = &c.bytes.tail(&room);
            break;
        }
        m_tailRoom = std::min(m_tailRoom, room);
    }
}

void PacketFiller::endRow()
{
    const int slot = m_table->slotCount();
    m_table->meta.push_back(dataset::SlotMeta{});
    // m_tailRoom starts at 0, so the first row fetches the tails. If they have room for 3 rows,
    // three calls bring m_tailRoom to 0 and m_tailRows to 3; the fourth comes here, has those 3
    // counted and gets fresh tails before it writes.
    if (m_tailRoom == 0)
        takeTails();
    // The row's cells move into the columns, as Column::append() adds them; the next row sets
    // every one again.
    for (size_t i = 0; i < m_row.size(); ++i) {
        dataset::Cell& cell = m_row[i];
        const Tail& t = m_tails[i];
        const bool has = cell.state == dataset::CellState::Value;
        t.state->push_back(cell.state);
        switch (m_table->columns[i].storage) {
        case dataset::StorageClass::Num:
            // A cell without a value still adds a filler entry, so that position k in the values
            // and position k in the states belong to the same row.
            t.num->push_back(has ? cell.num : 0);
            break;
        case dataset::StorageClass::Str:
            t.str->push_back(has ? std::move(cell.str) : QString());
            break;
        case dataset::StorageClass::Bytes:
            t.bytes->push_back(has ? std::move(cell.bytes) : QByteArray());
            break;
        }
        // A moved-from cell would still claim to hold a value; resetting it also means that cell()
        // shows nothing of this row once it has been added.
        cell = dataset::Cell();
    }
    ++m_tailRows;
    --m_tailRoom;
    m_table->order->push_back(slot);
}

std::shared_ptr<const DataPacket> PacketFiller::packet()
{
    // Rows still in the tails are unknown to the vectors until counted, so this comes before the
    // table leaves. The packet gets the widened defs, not the caller's. The table is moved out,
    // which makes this the last call on a filler.
    countTails();
    m_tailRoom = 0;
    return std::make_shared<const DataPacket>(std::make_shared<const TFieldDefList>(m_defs),
                                              std::move(m_table));
}

LayoutRows LayoutQuery::select(const QSqlDatabase& db, const QString& object,
                               const QList<const CatalogueField*>& fields, const QString& where,
                               const QVariantList& binds, const QString& orderBy)
{
    LayoutRows out;
    out.object = object;
    out.fields = fields;
    RowReader r(db, selectSql(object, fields, where, orderBy), binds, object);
    const StoreDriver& driver = StoreDriver::of(db);
    // Only amounts are converted below; the other values stay as the database gave them, and
    // whoever reads them needs this driver for storeRead().
    out.driver = &driver;
    const int n = int(out.fields.size());
    const std::vector<ColumnRead> read = readsOf(object, fields);
    while (r.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << readValue(r, i, read[size_t(i)], driver);
        out.rows << row;
    }
    return out;
}

std::shared_ptr<const DataPacket> LayoutQuery::selectPacket(
    const QSqlDatabase& db, const QString& object, const QList<const CatalogueField*>& fields,
    const std::shared_ptr<const TFieldDefList>& defs, const QString& where,
    const QVariantList& binds, const QString& orderBy)
{
    RowReader r(db, selectSql(object, fields, where, orderBy), binds, object);
    return readPacket(r, StoreDriver::of(db), fields, defs, readsOf(object, fields));
}

std::shared_ptr<const DataPacket> LayoutQuery::selectPacketLookingUp(
    const QSqlDatabase& db, const QString& view, const LayoutLookup& lookup,
    const QList<const CatalogueField*>& fields, const std::shared_ptr<const TFieldDefList>& defs,
    const QString& where, const QVariantList& binds, const QString& orderBy)
{
    const StoreDriver& driver = StoreDriver::of(db);
    // Values are read as the view's columns would give them.
    const std::vector<ColumnRead> read = readsOf(view, fields);
    LookedUp lookedUp;
    QStringList columns;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // The key column takes the place of the looked-up field at the same index, so the other
        // columns keep their positions and field i is still column i.
        if (fields[i]->name.compare(lookup.field, Qt::CaseInsensitive) == 0) {
            lookedUp.column = int(i);
            columns << lookup.keyColumn;
        } else {
            columns << fields[i]->name;
        }
    }
    // Without the field among those asked for there is nothing to look up. A differing number of
    // defs also gives null here, where readPacket() would throw.
    if (lookedUp.column < 0 || int(defs->size()) != int(fields.size()))
        return nullptr;
    {
        const size_t f = size_t(lookedUp.column);
        dataset::RecentTexts recent;
        try {
            // The small table is read to its end within this block, so its reader is gone and the
            // cells are complete before the main read starts.
            RowReader small(db, lookup.select, {}, {});
            while (small.next()) {
                // A null key is left out because at() gives a row with a null key no cell anyway;
                // as text it would pass for an empty key.
                if (small.kind(0) == RowReader::Kind::Null)
                    continue;
                const QString key = keyOf(small, 0);
                // A key answered twice would repeat the joined row.
                if (lookedUp.cells.contains(key))
                    return nullptr;
                // The cell is made once per key with the read and the def of the field filled, and
                // then copied into each row that names the key.
                lookedUp.cells.insert(key, cellOf(small, 1, read[f], *fields[lookedUp.column],
                                                  (*defs)[f], driver, recent));
            }
        } catch (const EDatabaseError&) {
            // A value beyond its field is refused only when a row names it: the join says so.
            return nullptr;
        }
    }
    RowReader r(db, selectSql(lookup.table, columns, where, orderBy), binds, lookup.table);
    return readPacket(r, driver, fields, defs, read, &lookedUp);
}

std::shared_ptr<const DataPacket> queryRowsPacket(const QSqlDatabase& db,
                                                  const QList<const CatalogueField*>& fields,
                                                  const std::shared_ptr<const TFieldDefList>& defs,
                                                  const QString& sql, const QVariantList& binds)
{
    // No object is named, so there is no schema column to tell money by: every field is AsIs, and
    // amounts are converted by the field's type alone.
    RowReader r(db, sql, binds, {});
    return readPacket(r, StoreDriver::of(db), fields, defs,
                      std::vector<ColumnRead>(size_t(fields.size()), ColumnRead::AsIs));
}

QStringList parseQuotedIdList(const QString& text)
{
    QStringList out;
    // More lenient than parseInList(): the text is cut at every comma, inside quotes too, and
    // nothing is refused. "'001', ,002" gives 001 and 002; an entry of two quotes is dropped as
    // empty, and an id named twice stays twice.
    for (QString part : text.split(u',')) {
        part = part.trimmed();
        if (part.size() >= 2 && part.startsWith(u'\'') && part.endsWith(u'\''))
            part = part.mid(1, part.size() - 2);
        if (!part.isEmpty())
            out << part;
    }
    return out;
}
