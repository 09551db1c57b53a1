/*
 * Keeps sets of records in memory and lets one or more cursors browse, edit, sort, filter and
 * search them. A Storage holds the field definitions and the Table, and each TClientDataSet
 * attached to it adds its own position, view, edit buffer and aggregates. An edit gathers in the
 * buffer, Post writes it through Storage::write, and the open cursors then repair their views and
 * aggregates. A slot is a record's fixed index in the table, while a position is an index into a
 * view. Cached positions, indexes and calculated values are checked against Storage::version.
 */
#include "ClientDataSet.h"

#include "DataPacketCodec.h"
#include "Exception.h"
#include "FieldValue.h"
#include "FilterExpression.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <array>
#include <cstring>
#include <unordered_map>
#include <utility>

using namespace Qt::StringLiterals;
using namespace dataset;

namespace dataset {

// One text of a sorted view, with its first twelve code units four to a number (zero past
// the end), so that a search compares these and reads the text itself only where the heads
// agree and a text is longer than they hold.
struct ViewKey
{
    // Twelve units of 16 bits fill three 64-bit numbers; the size of head and the shifts in the
    // constructor depend on this count.
    static constexpr qsizetype HeadUnits = 12;
    quint64 head[3] = {0, 0, 0};
    QString text;

    ViewKey() = default;
    // Packs the first unit into the highest bits, so that comparing the numbers gives the same
    // order as comparing the units. "AB" (0x0041, 0x0042) gives head[0] = 0x0041004200000000 and
    // zero in the other two.
    explicit ViewKey(QString t) : text(std::move(t))
    {
        const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
        const qsizetype n = std::min(text.size(), HeadUnits);
        // i >> 2 picks the number and i & 3 the place in it: unit 5 goes into head[1], shifted
        // left by 48 - 16 = 32 bits.
        for (qsizetype i = 0; i < n; ++i)
            head[i >> 2] |= quint64(u[i]) << (48 - 16 * (i & 3));
    }
    // Order of the units (as compareUnits): -1, 0, 1.
    int compare(const ViewKey& key) const
    {
        // A difference here settles the order for texts of any length, since it lies within the
        // first twelve units; the zero padding puts the shorter text first.
        for (int h = 0; h < 3; ++h)
            if (head[h] != key.head[h])
                return head[h] < key.head[h] ? -1 : 1;
        // Texts of at most twelve units with equal heads can still differ by zero units at the
        // end, which look like padding, so the lengths decide.
        if (text.size() <= HeadUnits && key.text.size() <= HeadUnits)
            return text.size() == key.text.size() ? 0 : (text.size() < key.text.size() ? -1 : 1);
        // Callers must take 2 as no answer and compare the texts themselves: "ABCDEFGHIJKL" and
        // "ABCDEFGHIJKLM" have equal heads.
        return 2; // the heads cannot tell
    }
};

// The records one or more cursors (a dataset and its clones) share.
struct Storage
{
    // The index of a definition is also the index of its column in table->columns, so the two
    // lists must always be extended together.
    std::shared_ptr<const TFieldDefList> defs;
    // Data packets made by DataPacketPtr or taken in by SetData may hold the same table, so
    // changes to it go through write().
    std::shared_ptr<Table> table;
    // Open cursors, not owned. openStorage enters a cursor, and Close and detachStorage take it
    // out, so that changes no longer reach it.
    std::vector<TClientDataSet*> cursors;
    // Changes with every change of the records, drawn from one count for all storages so
    // that no two record sets ever show the same number.
    quint64 version = nextVersion();
    // Counts from 1, so the zero that posInOrderVersion and indexCacheVersion start with never
    // equals a real version, and the first use builds the cache.
    static quint64 nextVersion()
    {
        static std::atomic<quint64> count{0};
        return count.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    // Record-order position of each slot, built when a search needs it.
    std::vector<int> posInOrder;
    quint64 posInOrderVersion = 0;
    // Holds TClientDataSet::Index objects without their type; indexFor fills the list and casts
    // the entries back.
    std::vector<std::shared_ptr<const void>> indexCache;
    quint64 indexCacheVersion = 0;
    // For a cursor sorted on one text field: that field's text of each row of
    // its view, in view order, so that a search reads contiguous memory and
    // not a slot, its chunk and its string each step. Kept in step with the
    // view by the cursor; dropped when the view is rebuilt. A null cell holds a
    // null string.
    std::unordered_map<const TClientDataSet*, std::vector<ViewKey>> viewKeys;
    // The stored columns by name, built when a cursor first binds its fields; defs never
    // change for the life of a storage.
    FieldNameTable columnNames;
    bool columnNamesBuilt = false;

    const FieldNameTable& names()
    {
        if (!columnNamesBuilt) {
            columnNames.build(defs->size(), [this](size_t i) { return QStringView((*defs)[i].Name); });
            columnNamesBuilt = true;
        }
        return columnNames;
    }
    // A negative result means that there is no such column. bindFields puts it into m_column as it
    // is, where a negative number marks a field without stored data.
    int columnOf(QStringView name)
    {
        return names().find(name, [this](size_t i) { return QStringView((*defs)[i].Name); });
    }

    static const std::vector<ViewKey>& viewTexts(const TClientDataSet& ds, const Column& column);

    // Where a cursor reads a stored column, as readCell does, without copying the value:
    // the record being edited, else a slot of the table (the record a filter or a
    // calculation looks at, else the current one); no slot when there is no record.
    struct Place
    {
        // Set when the value lies in the edit buffer; column and slot then keep their defaults.
        const Cell* buffered = nullptr;
        const Column* column = nullptr;
        int slot = -1;
    };
    static Place placeOf(const TClientDataSet& ds, int column);

    // Gives the table for changing. If anything besides this storage holds it, such as a packet
    // from Data, the table is copied first and the holder keeps its records as they were. Fetch
    // the reference anew for each operation: one taken before the copy would still point at the
    // old table.
    Table& write()
    {
        if (table.use_count() > 1)
            table = std::make_shared<Table>(*table);
        // The new number voids the order positions, the index cache and the calculated values of
        // the old records, so it is set even when no copy was made.
        version = nextVersion();
        return *table;
    }
    const std::vector<int>& orderPositions()
    {
        // Slots outside the live order hold -1. An order of {4, 0, 2} over five slots gives {1,
        // -1, 2, -1, 0}.
        if (posInOrderVersion != version) {
            posInOrder.assign(size_t(table->slotCount()), -1);
            const auto& order = table->liveOrder();
            for (size_t i = 0; i < order.size(); ++i)
                posInOrder[size_t(order[i])] = int(i);
            posInOrderVersion = version;
        }
        return posInOrder;
    }
    // Takes the record's share out of every cursor's aggregates while the table still holds the
    // old values; after() adds the new share. Called after the write, it would subtract the wrong
    // amounts. A new record has no old share, so an insert skips this call.
    void before(int slot)
    {
        for (TClientDataSet* c : cursors)
            c->maintainAggregates(slot, -1);
    }
    // kind: 0 changed in place, 1 inserted, 2 deleted, 3 everything changed
    void after(int slot, int kind)
    {
        if (cursors.size() == 1) {
            // The usual case, one cursor: nothing to copy against cursors closing meanwhile.
            cursors.front()->afterStorageChange(slot, kind);
            return;
        }
        // A handler may open or close a cursor and so change the list during the loop. A cursor
        // closed meanwhile is still called, but returns at once because it is inactive.
        const auto copy = cursors;
        for (TClientDataSet* c : copy)
            c->afterStorageChange(slot, kind);
    }
};

// Entry i must stay the text of ds.m_view[i], because locateSlot returns an index found here as a
// position in the view. The list is built at the first search from m_view, so it serves only a
// cursor that has a view of its own.
const std::vector<ViewKey>& Storage::viewTexts(const TClientDataSet& ds, const Column& column)
{
    auto& keys = ds.m_storage->viewKeys;
    auto it = keys.find(&ds);
    if (it == keys.end()) {
        std::vector<ViewKey> texts;
        texts.reserve(ds.m_view.size());
        for (int slot : ds.m_view)
            texts.emplace_back(column.stateAt(slot) == CellState::Value ? column.str.at(slot) : QString());
        it = keys.emplace(&ds, std::move(texts)).first;
    }
    return it->second;
}

// Makes the same choice as readCell and storedIsNull; a change to the rule has to be made in all
// three.
Storage::Place Storage::placeOf(const TClientDataSet& ds, int column)
{
    Place p;
    if (!ds.Active())
        return p;
    // While OnCalcFields runs the state is dsCalcFields, so the state before it, kept in
    // m_savedState, tells whether an edit is under way.
    const bool editing = ds.m_state == dsEdit || ds.m_state == dsInsert ||
                         (ds.m_state == dsCalcFields && (ds.m_savedState == dsEdit || ds.m_savedState == dsInsert));
    // A peeked row goes before the edit buffer: a filter that tests slot 7 while slot 3 is being
    // edited has to read slot 7.
    if (ds.m_peekSlot < 0 && (editing || ds.m_posting)) {
        p.buffered = &ds.m_buffer[size_t(column)];
        return p;
    }
    p.column = &ds.m_storage->table->columns[size_t(column)];
    // CurrentSlot gives -1 when there is no record, so callers must test slot before they read the
    // column.
    p.slot = ds.m_peekSlot >= 0 ? ds.m_peekSlot : ds.CurrentSlot();
    return p;
}

// The fields of a packet by name, for matching a dataset's fields against it once.
class PacketFieldNames
{
public:
    // Keeps a reference to the list and reads the names from it at each look-up, so the list must
    // outlive this object.
    explicit PacketFieldNames(const TFieldDefList& defs) : m_defs(defs)
    {
        m_table.build(defs.size(), [this](size_t i) { return QStringView(m_defs[i].Name); });
    }
    // Negative when no field has the name.
    int indexOf(QStringView name) const
    {
        return m_table.find(name, [this](size_t i) { return QStringView(m_defs[i].Name); });
    }

private:
    const TFieldDefList& m_defs;
    FieldNameTable m_table;
};

// Lets a bound filter read a cursor's records by column and slot. It fetches the table from the
// storage at each call and keeps no pointer to it, so a bound filter goes on working after
// Storage::write has put a copy in the table's place.
class CursorFilterSource final : public FilterRowSource
{
public:
    explicit CursorFilterSource(const TClientDataSet& ds) : m_ds(ds) {}

    int fieldIndex(QStringView name) const override
    {
        // A calculated or look-up field has no stored column and gives -1 just as an unknown name
        // does: a filter text can test stored columns alone.
        const TField* f = m_ds.FindField(name);
        return f ? f->m_column : -1;
    }
    FilterValueKind fieldKind(int column) const override
    {
        return kindOf((*m_ds.m_storage->defs)[size_t(column)].DataType);
    }
    // Types not listed map to Null, and both fieldValue and fieldValues then answer null for their
    // rows even where a value is stored.
    static FilterValueKind kindOf(TFieldType type)
    {
        switch (type) {
        case ftString:
        case ftWideString:
        case ftMemo:
            return FilterValueKind::String;
        case ftInteger:
        case ftSmallint:
        case ftLargeint:
            return FilterValueKind::Int;
        case ftBoolean:
            return FilterValueKind::Bool;
        case ftFloat:
            return FilterValueKind::Float;
        case ftCurrency:
        case ftFMTBcd:
            return FilterValueKind::Currency;
        case ftDateTime:
        case ftDate:
        case ftTime:
            return FilterValueKind::DateTime;
        default:
            return FilterValueKind::Null;
        }
    }
    FilterValue fieldValue(int column, int slot) const override
    {
        FilterValue v;
        const Column& col = m_ds.m_storage->table->columns[size_t(column)];
        if (col.stateAt(slot) != CellState::Value)
            return v;
        const TFieldDef& def = (*m_ds.m_storage->defs)[size_t(column)];
        v.kind = kindOf(def.DataType);
        switch (v.kind) {
        case FilterValueKind::String:
            v.s = col.str.at(slot);
            break;
        case FilterValueKind::Int:
            v.i = col.num.at(slot);
            break;
        case FilterValueKind::Bool:
            v.b = col.num.at(slot) != 0;
            break;
        case FilterValueKind::Float:
            // Columns keep numbers as 64-bit integers. Floating values and dates lie in them as
            // the bit pattern of a double, so they are reinterpreted and not converted.
            v.f = std::bit_cast<double>(col.num.at(slot));
            break;
        case FilterValueKind::Currency: {
            Cell c;
            c.state = CellState::Value;
            c.num = col.num.at(slot);
            // With a stored scale of 4 the number already is a raw Currency and is taken as it
            // stands; other scales are converted by cellToCurrency.
            v.c = def.DataType == ftCurrency || def.storeScale() == 4 ? Currency::fromRaw(c.num)
                                                                       : cellToCurrency(def, c);
            break;
        }
        case FilterValueKind::DateTime:
            v.dt = std::bit_cast<double>(col.num.at(slot));
            break;
        case FilterValueKind::Null:
            break;
        }
        return v;
    }

    // The column and the field's kind are looked up once for the block, and each chunk
    // once for the run of rows that falls in it.
    void fieldValues(int column, const int* rows, int count, FilterValue* out) const override
    {
        const Column& col = m_ds.m_storage->table->columns[size_t(column)];
        const TFieldDef& def = (*m_ds.m_storage->defs)[size_t(column)];
        // The kind is chosen once for the block, and scan is instantiated with a lambda for it, so
        // no row goes through a switch. The answers must agree with fieldValue, which does the
        // same for a single row.
        switch (kindOf(def.DataType)) {
        case FilterValueKind::String:
            return scan(col.state, col.str, rows, count, out, [](FilterValue& v, const QString& s) {
                v.kind = FilterValueKind::String;
                v.s = s;
            });
        case FilterValueKind::Int:
            return scan(col.state, col.num, rows, count, out, [](FilterValue& v, qint64 n) {
                v.kind = FilterValueKind::Int;
                v.i = n;
            });
        case FilterValueKind::Bool:
            return scan(col.state, col.num, rows, count, out, [](FilterValue& v, qint64 n) {
                v.kind = FilterValueKind::Bool;
                v.b = n != 0;
            });
        case FilterValueKind::Float:
            return scan(col.state, col.num, rows, count, out, [](FilterValue& v, qint64 n) {
                v.kind = FilterValueKind::Float;
                v.f = std::bit_cast<double>(n);
            });
        case FilterValueKind::DateTime:
            return scan(col.state, col.num, rows, count, out, [](FilterValue& v, qint64 n) {
                v.kind = FilterValueKind::DateTime;
                v.dt = std::bit_cast<double>(n);
            });
        case FilterValueKind::Currency:
            if (def.DataType == ftCurrency || def.storeScale() == 4)
                return scan(col.state, col.num, rows, count, out, [](FilterValue& v, qint64 n) {
                    v.kind = FilterValueKind::Currency;
                    v.c = Currency::fromRaw(n);
                });
            return scan(col.state, col.num, rows, count, out, [&def](FilterValue& v, qint64 n) {
                Cell c;
                c.state = CellState::Value;
                c.num = n;
                v.kind = FilterValueKind::Currency;
                v.c = cellToCurrency(def, c);
            });
        case FilterValueKind::Null:
            break;
        }
        // Reached for the kind Null alone, as each of the other cases returns.
        for (int i = 0; i < count; ++i)
            out[i].kind = FilterValueKind::Null;
    }

    // False tells the caller that the column holds no text and that out was not touched. The views
    // point into the table's strings, so they may be used only until the records change.
    bool textValues(int column, const int* rows, int count, QStringView* out) const override
    {
        if (kindOf((*m_ds.m_storage->defs)[size_t(column)].DataType) != FilterValueKind::String)
            return false;
        const Column& col = m_ds.m_storage->table->columns[size_t(column)];
        int chunk = -1;
        const CellState* states = nullptr;
        const QString* items = nullptr;
        for (int i = 0; i < count; ++i) {
            const int slot = rows[i];
            if ((slot >> ChunkBits) != chunk) {
                chunk = slot >> ChunkBits;
                states = col.state.chunk(chunk);
                items = col.str.chunk(chunk);
            }
            const int at = slot & (ChunkSize - 1);
            // A null cell has to stay distinct from an empty text: the first gives a view without
            // data, the second a view of length 0 whose pointer is not null.
            if (states[at] != CellState::Value) {
                out[i] = QStringView();
            } else if (items[at].isNull()) { // an empty text held as a null string
                out[i] = QStringView(u"", 0);
            } else {
                out[i] = items[at];
                // Each text is a block of its own: fetched now, while the rest of the block
                // is gathered, it is at hand when the test reads it.
                __builtin_prefetch(out[i].data());
            }
        }
        return true;
    }

    // out[i] is filled for null cells as well, so a caller must look at present[i] before it uses
    // the number.
    bool intValues(int column, const int* rows, int count, qint64* out, bool* present) const override
    {
        if (kindOf((*m_ds.m_storage->defs)[size_t(column)].DataType) != FilterValueKind::Int)
            return false;
        const Column& col = m_ds.m_storage->table->columns[size_t(column)];
        int chunk = -1;
        const CellState* states = nullptr;
        const qint64* items = nullptr;
        for (int i = 0; i < count; ++i) {
            const int slot = rows[i];
            if ((slot >> ChunkBits) != chunk) {
                chunk = slot >> ChunkBits;
                states = col.state.chunk(chunk);
                items = col.num.chunk(chunk);
            }
            const int at = slot & (ChunkSize - 1);
            present[i] = states[at] == CellState::Value;
            out[i] = items[at];
        }
        return true;
    }

    // Only the member the kind names is read, so only that one is written.
    template <typename T, typename Put>
    static void scan(const ChunkedVector<CellState>& state, const ChunkedVector<T>& values,
                     const int* rows, int count, FilterValue* out, Put put)
    {
        // No slot yields chunk -1, so the first row loads the pointers. Rows in slot order cross
        // the fewest chunk borders, but the results are right for any order of rows.
        int chunk = -1;
        const CellState* states = nullptr;
        const T* items = nullptr;
        for (int i = 0; i < count; ++i) {
            const int slot = rows[i];
            if ((slot >> ChunkBits) != chunk) {
                chunk = slot >> ChunkBits;
                states = state.chunk(chunk);
                items = values.chunk(chunk);
            }
            // This takes ChunkSize as 2 to the power of ChunkBits: the low bits of a slot are the
            // place within its chunk, the bits above them the number of the chunk.
            const int at = slot & (ChunkSize - 1);
            if (states[at] == CellState::Value)
                put(out[i], items[at]);
            else
                out[i].kind = FilterValueKind::Null;
        }
    }

private:
    const TClientDataSet& m_ds;
};

} // namespace dataset

// A sorted list of live slots by key columns.
struct TClientDataSet::Index
{
    // columns, desc and caseIns run in parallel with one entry per key field, the most significant
    // key first.
    std::vector<int> columns;
    std::vector<char> desc;
    std::vector<char> caseIns;
    bool unique = false;
    // Filled by indexFor for searches. The active index of a cursor leaves it empty, since its
    // order is kept in m_view.
    std::vector<int> sorted;
};

// Running totals of one aggregate field, kept up record by record in maintainAggregates instead of
// being summed at each read. They cover all live records of the storage, whatever filter or master
// narrows the cursor's view.
struct TClientDataSet::Aggregate
{
    TField* field = nullptr;
    enum Func { Sum, Count, Avg } func = Sum;
    // A negative column is no column: -1 - i stands for constants[i], so the second constant is
    // -2, and -999999 marks a term that cannot be computed and makes the result null. For "F_A -
    // 5" the terms are (column of F_A, 1) and (-1, -1).
    std::vector<std::pair<int, int>> terms; // (column, sign); column -1 is a constant
    std::vector<Currency> constants;
    bool countAll = false;
    qint64 sum = 0; // Currency raw
    // The records that took part in sum. Avg divides by it.
    qint64 count = 0;
};

namespace {

[[noreturn]] void dbError(const QString& text)
{
    throw EDatabaseError(text);
}

// Blank parts vanish, so "F_A; ;F_B;" gives two names and an empty text gives none.
QStringList splitFieldNames(const QString& names)
{
    QStringList out;
    for (const QString& part : names.split(u';', Qt::SkipEmptyParts)) {
        const QString t = part.trimmed();
        if (!t.isEmpty())
            out << t;
    }
    return out;
}

// Calls f with each name of "F_A;F_B" (trimmed, empty parts skipped), copying nothing.
template <typename F>
void forEachFieldName(QStringView names, F f)
{
    // Each part is a view into names, so f has to copy what it wants to keep. After the last part
    // start becomes size + 1, which ends the loop for an empty text too.
    qsizetype start = 0;
    while (start <= names.size()) {
        qsizetype end = names.indexOf(u';', start);
        if (end < 0)
            end = names.size();
        const QStringView part = names.sliced(start, end - start).trimmed();
        if (!part.isEmpty())
            f(part);
        start = end + 1;
    }
}

// The few key fields or values of one search, kept in place.
template <typename T, size_t N = 4>
class SmallList
{
public:
    // With N = 4 the first four values stay in the array. The fifth moves them all into the
    // vector, so that data() always gives one contiguous run; whether the vector is empty tells
    // the two forms apart.
    void push_back(T value)
    {
        if (m_heap.empty() && m_size < N) {
            m_inline[m_size++] = std::move(value);
            return;
        }
        if (m_heap.empty())
            m_heap.assign(std::make_move_iterator(m_inline.begin()), std::make_move_iterator(m_inline.end()));
        m_heap.push_back(std::move(value));
        ++m_size;
    }
    size_t size() const { return m_size; }
    const T* data() const { return m_heap.empty() ? m_inline.data() : m_heap.data(); }
    const T& operator[](size_t i) const { return data()[i]; }
    // Good until the next push_back, which may move the values.
    std::span<const T> span() const { return {data(), m_size}; }

private:
    std::array<T, N> m_inline{};
    std::vector<T> m_heap;
    size_t m_size = 0;
};

// The letters A to Z lie 32 below their small forms: 'A' (65) becomes 'a' (97).
inline char16_t foldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
}

// Order of two texts (-1, 0, 1) as QStringView::compare gives it; without case, the
// ASCII part is folded in line and the rest from the first other character left to Qt.
// Code unit by code unit, then the shorter first: Qt's case-sensitive order, inline,
// since the short keys of searches and sorts spend more on the call than on the compare.
inline int compareUnits(QStringView a, QStringView b)
{
    // The order goes by unit value and not by locale, so "Z" (90) comes before "a" (97). The
    // packed heads of ViewKey and rebuildView give the same order, and searches in sorted views
    // depend on that.
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    for (qsizetype i = 0; i < n; ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int compareTexts(QStringView a, QStringView b, bool ci)
{
    if (!ci)
        return compareUnits(a, b);
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t* x = a.utf16();
    const char16_t* y = b.utf16();
    // For "abc" and "ABD" the first two units are equal after folding, and c before d gives -1.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t cx = x[i], cy = y[i];
        // The bitwise or reaches 0x80 as soon as one of the two units lies outside ASCII. All
        // units before i were equal after folding, so the remainders alone decide.
        if ((cx | cy) >= 0x80) {
            const int r = a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
            return r < 0 ? -1 : (r > 0 ? 1 : 0);
        }
        const char16_t fx = foldAscii(cx), fy = foldAscii(cy);
        if (fx != fy)
            return fx < fy ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Compares two slots of one column without copying their values.
int compareSlots(const Column& col, TFieldType type, int a, int b, bool ci)
{
    // Null and unassigned cells count as one: equal to each other and before every value.
    // compareSlotKey has to rank them the same way, or a binary search in a list sorted with this
    // function would miss records.
    const CellState sa = col.stateAt(a), sb = col.stateAt(b);
    if (sa != CellState::Value || sb != CellState::Value) {
        const bool an = sa != CellState::Value, bn = sb != CellState::Value;
        return an == bn ? 0 : (an ? -1 : 1);
    }
    switch (col.storage) {
    case StorageClass::Str: {
        return compareTexts(col.str.at(a), col.str.at(b), ci);
    }
    case StorageClass::Bytes: {
        const QByteArray &x = col.bytes.at(a), &y = col.bytes.at(b);
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    case StorageClass::Num:
        // These types hold the bits of a double, which do not sort as integers: the bits of -2.0
        // rank above those of -1.0.
        if (type == ftFloat || type == ftDateTime || type == ftDate || type == ftTime) {
            const double x = std::bit_cast<double>(col.num.at(a));
            const double y = std::bit_cast<double>(col.num.at(b));
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        // Both numbers come from one column and have its scale in common, so the raw values can be
        // compared.
        return col.num.at(a) < col.num.at(b) ? -1 : (col.num.at(b) < col.num.at(a) ? 1 : 0);
    }
    return 0;
}

// Compares a slot's value with a key cell; partial: text keys match as prefixes.
int compareSlotKey(const Column& col, TFieldType type, int slot, const Cell& key, bool ci,
                   bool partial)
{
    const CellState s = col.stateAt(slot);
    if (s != CellState::Value || key.state != CellState::Value) {
        const bool an = s != CellState::Value, bn = key.state != CellState::Value;
        return an == bn ? 0 : (an ? -1 : 1);
    }
    switch (col.storage) {
    case StorageClass::Str: {
        // Cut to the key's length, the value "ABCDE" equals the key "ABC"; a shorter value stays
        // whole and differs. Cutting does not disturb the order of a sorted list, so prefix
        // searches can still use lower_bound.
        QStringView v = col.str.at(slot);
        if (partial && v.size() > key.str.size())
            v = v.left(key.str.size());
        return compareTexts(v, key.str, ci);
    }
    case StorageClass::Bytes: {
        const QByteArray& x = col.bytes.at(slot);
        return x < key.bytes ? -1 : (key.bytes < x ? 1 : 0);
    }
    case StorageClass::Num:
        if (type == ftFloat || type == ftDateTime || type == ftDate || type == ftTime) {
            const double x = std::bit_cast<double>(col.num.at(slot)), y = key.asDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        return col.num.at(slot) < key.num ? -1 : (key.num < col.num.at(slot) ? 1 : 0);
    }
    return 0;
}

// Turns a field's default text into a cell. Blank text or the word null gives an empty cell, a
// text in single quotes loses them and has doubled quotes halved ('it''s' gives it's), and the
// result is converted to the field's type.
Cell defaultCell(const TFieldDef& def)
{
    QString text = def.DefaultExpression.trimmed();
    if (text.isEmpty())
        return Cell();
    if (text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        text = text.mid(1, text.size() - 2).replace(u"''"_s, u"'"_s);
    if (text.compare(u"null"_s, Qt::CaseInsensitive) == 0)
        return Cell();
    return textToCell(def, text);
}

} // namespace

// ---------------------------------------------------------------- TField

QString TField::JsonName() const
{
    // A filled ConstraintErrorMessage is used as the JSON name as it stands. Otherwise the first
    // two characters of the field name are cut and the rest is put in lower case, so F_Name gives
    // name.
    if (!m_def.ConstraintErrorMessage.isEmpty())
        return m_def.ConstraintErrorMessage;
    return m_def.Name.mid(2).toLower();
}

void TField::SetLookupDataSet(TClientDataSet* dataSet)
{
    m_lookupDataSet = dataSet;
    // Values calculated with the former look-up dataset are dropped, and the next read looks up
    // anew.
    m_dataSet->m_calcSlot = -1;
}

Cell TField::cell() const
{
    return m_dataSet->readCell(*this);
}

void TField::setCell(Cell c)
{
    m_dataSet->writeCell(*this, std::move(c));
}

bool TField::IsNull() const
{
    if (m_column >= 0)
        return m_dataSet->storedIsNull(*this);
    // A field without a stored column has no cell state to look at, so its value has to be worked
    // out first.
    return cell().state != CellState::Value;
}
QString TField::AsString() const
{
    if (m_column >= 0 && storageClassOf(m_def.DataType) == StorageClass::Str) {
        // A stored text is its own text: handed out as one shared copy, not through a cell.
        const Storage::Place p = Storage::placeOf(*m_dataSet, m_column);
        // During an edit the text comes from the buffer, so a field that was just set reads back
        // its new value before Post.
        if (p.buffered)
            return p.buffered->state == CellState::Value ? p.buffered->str : QString();
        // Neither buffer nor column means that the dataset is closed.
        if (!p.column)
            return QString();
        // A persistent field may be bound to a column stored as another class.
        if (p.column->storage == StorageClass::Str) {
            if (p.slot < 0 || p.column->stateAt(p.slot) != CellState::Value)
                return QString();
            return p.column->str.at(p.slot);
        }
    }
    return cellToText(m_def, cell());
}
int TField::AsInteger() const
{
    // The value is read with 64 bits and then narrowed to int; AsLargeInt keeps the full range.
    return int(cellToInt(m_def, cell()));
}
qint64 TField::AsLargeInt() const
{
    return cellToInt(m_def, cell());
}
double TField::AsFloat() const
{
    return cellToDouble(m_def, cell());
}
Currency TField::AsCurrency() const
{
    return cellToCurrency(m_def, cell());
}
TDateTime TField::AsDateTime() const
{
    return cellToDateTime(m_def, cell());
}
bool TField::AsBoolean() const
{
    return cellToBool(m_def, cell());
}
QByteArray TField::AsBytes() const
{
    return cellToBytes(m_def, cell());
}
OleVariant TField::Value() const
{
    return cellToVariant(m_def, cell());
}

// Gives the value from before the changes in the log: a field loaded as 5, posted as 7 and now
// edited to 9 answers 5. A record being inserted, or listed in the log as inserted, has no old
// value and answers null.
OleVariant TField::OldValue() const
{
    const TClientDataSet& ds = *m_dataSet;
    if (m_column < 0 || !ds.Active())
        return Value();
    const int slot = ds.m_state == dsEdit ? ds.m_editSlot : ds.CurrentSlot();
    if (slot < 0 || ds.m_state == dsInsert)
        return OleVariant();
    const Table& t = *ds.m_storage->table;
    const SlotMeta& m = t.meta.at(slot);
    if (m.status == RecordStatus::Inserted)
        return OleVariant();
    // Without a kept original the table's own value is used. During a first edit that is still the
    // old one, because the new value stays in the buffer until Post.
    const int from = m.original >= 0 ? m.original : slot;
    return cellToVariant(m_def, t.cell(from, m_column));
}

// With OnGetText set, the handler alone shapes the text, starting from the plain one, and
// DisplayFormat is not applied. The argument true tells it that the text is for display; Text
// passes false.
QString TField::DisplayText() const
{
    QString text;
    if (OnGetText) {
        text = AsString();
        OnGetText(const_cast<TField&>(*this), text, true);
        return text;
    }
    const Cell c = cell();
    if (c.state == CellState::Value && !m_def.DisplayFormat.isEmpty()) {
        switch (m_def.DataType) {
        case ftDateTime:
        case ftDate:
        case ftTime: {
            QString fmt = m_def.DisplayFormat;
            // The format writes minutes as nn and hours as hh; Qt expects mm, and HH for the
            // 24-hour clock.
            fmt.replace(u"nn"_s, u"mm"_s).replace(u"hh"_s, u"HH"_s);
            return TDateTime(c.asDouble()).toDateTime().toString(fmt);
        }
        case ftCurrency:
        case ftFMTBcd:
        case ftFloat: {
            // "0.00", "#,##0.00": the decimals of the format.
            const qsizetype dot = m_def.DisplayFormat.indexOf(u'.');
            // "#,##0.00" has its dot at index 5 of 8 characters, which gives 8 - 5 - 1 = 2
            // decimals. Without a dot there are none.
            const int decimals = dot < 0 ? 0 : int(m_def.DisplayFormat.size() - dot - 1);
            if (m_def.DataType == ftFloat)
                return QString::number(c.asDouble(), 'f', decimals);
            // A Currency carries four decimals, so a format with more is limited to four.
            return cellToCurrency(m_def, c).toString(std::min(decimals, 4));
        }
        default:
            break;
        }
    }
    return cellToText(m_def, c);
}

QString TField::Text() const
{
    QString text = AsString();
    if (OnGetText)
        OnGetText(const_cast<TField&>(*this), text, false);
    return text;
}

void TField::SetAsString(const QString& v)
{
    if (storageClassOf(m_def.DataType) == StorageClass::Str) {
        // The caller's string itself, shared and not copied: rows entered from a few
        // texts (shops, kinds, states) then hold a few texts, which a scan keeps in cache.
        Cell c;
        c.state = CellState::Value;
        c.str = v;
        // This path does not go through textToCell, so the field's limits are tested here, before
        // the value reaches the buffer.
        checkFits(m_def, c);
        setCell(std::move(c));
        return;
    }
    setCell(textToCell(m_def, v));
}
void TField::SetAsInteger(int v)
{
    setCell(intToCell(m_def, v));
}
void TField::SetAsLargeInt(qint64 v)
{
    setCell(intToCell(m_def, v));
}
void TField::SetAsFloat(double v)
{
    setCell(doubleToCell(m_def, v));
}
void TField::SetAsCurrency(Currency v)
{
    setCell(currencyToCell(m_def, v));
}
void TField::SetAsDateTime(TDateTime v)
{
    setCell(dateTimeToCell(m_def, v));
}
void TField::SetAsBoolean(bool v)
{
    setCell(boolToCell(m_def, v));
}
void TField::SetAsBytes(const QByteArray& v)
{
    setCell(bytesToCell(m_def, v));
}
void TField::SetValue(const OleVariant& v)
{
    setCell(variantToCell(m_def, v));
}
void TField::SetText(const QString& v)
{
    // With OnSetText set nothing is stored here; the handler has to assign the field itself.
    if (OnSetText)
        OnSetText(*this, v);
    else
        SetAsString(v);
}
void TField::Clear()
{
    setCell(Cell());
}

// ---------------------------------------------------------------- TClientDataSet

TClientDataSet::TClientDataSet() = default;

TClientDataSet::TClientDataSet(const QString& name) : m_name(name) {}

TClientDataSet::~TClientDataSet()
{
    // The links between master and details are plain pointers and must be cut on both sides.
    // Otherwise the master would call a destroyed detail from setPos, and a detail would read the
    // keys of a destroyed master.
    if (m_master) {
        auto& d = m_master->m_details;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    for (TClientDataSet* detail : m_details)
        detail->m_master = nullptr;
    // In contrast to Close this raises no AfterClose and calls no listener.
    detachStorage();
}

void TClientDataSet::AddFieldDef(const QString& name, TFieldType type, int size, bool required)
{
    // The list serves CreateDataSet, which reads it only while there are no persistent fields.
    TFieldDef def;
    def.Name = name;
    def.DataType = type;
    def.Size = size;
    def.Required = required;
    m_fieldDefs.push_back(def);
}

TField* TClientDataSet::AddField(const TFieldDef& def)
{
    // A repeated name makes AddFields throw, so the return is reached only when the new field is
    // the last one.
    AddFields(TFieldDefList{def});
    return m_fields.back();
}

void TClientDataSet::AddFields(const TFieldDefList& defs)
{
    if (defs.empty())
        return;
    if (Active())
        dbError(u"数据集\"%1\"已打开，不能添加字段"_s.arg(m_name));
    // The fields there (also ones made for a closed packet) and the new ones are checked
    // with one table for the lot: a catalogue dataset adds a hundred fields at once. The
    // fields before the first repeated name are added, as one by one.
    FieldNameTable added;
    added.build(defs.size(), [&defs](size_t i) { return QStringView(defs[i].Name); });
    size_t take = 0;
    // For {F_A, F_B, F_A} the loop stops at take = 2: the first two fields are added, and the
    // error then names the third.
    for (; take < defs.size(); ++take) {
        const QStringView name(defs[take].Name);
        if (FindField(name) ||
            added.find(name, [&defs](size_t i) { return QStringView(defs[i].Name); }) != int(take))
            break;
    }
    if (take > 0) {
        // The first fields added by hand turn those made for a closed packet into persistent ones.
        // They are moved into new objects, so pointers to the dynamic fields are void afterwards.
        if (!m_persistent) {
            for (TField& f : m_dynamicFields)
                m_persistentFields.push_back(std::unique_ptr<TField>(new TField(std::move(f))));
            m_dynamicFields.clear();
        }
        m_persistent = true;
        for (size_t i = 0; i < take; ++i)
            m_persistentFields.push_back(std::unique_ptr<TField>(new TField(this, defs[i])));
        // A closed dataset has no columns to bind to. The empty list leaves every field unbound
        // and just renews the field list, the name table and the aggregates; opening binds the
        // columns.
        bindFields(TFieldDefList());
    }
    if (take < defs.size())
        dbError(u"字段名重复：%1"_s.arg(defs[take].Name));
}

void TClientDataSet::ClearFields()
{
    // Closing comes first, because an open cursor still uses the fields that are dropped here.
    Close();
    m_fields.clear();
    m_persistentFields.clear();
    m_dynamicFields.clear();
    m_persistent = false;
    m_fieldNames.clear();
    m_nameHits.fill(NameHit());
    m_aggregates.clear();
}

TField* TClientDataSet::FindField(QStringView name) const
{
    // The address of the text picks a place in m_nameHits, so the same literal asked for again
    // finds its field without the name table. The lowest bit is shifted out since char16_t
    // addresses are even.
    const char16_t* text = name.utf16();
    const quintptr at = quintptr(text);
    NameHit& hit = m_nameHits[((at >> 1) ^ (at >> 7)) & (kNameHits - 1)];
    // The address may hold another text by now, so the name is compared unit by unit before the
    // hit counts. Any difference sends the search to the table.
    if (hit.text == text && text) {
        TField* f = m_fields[size_t(hit.index)];
        const QString& known = f->m_def.Name;
        if (known.size() == name.size() && sameUnits(QStringView(known).utf16(), text, name.size()))
            return f;
    }
    const int i = m_fieldNames.find(name, [this](size_t i) { return QStringView(m_fields[i]->m_def.Name); });
    if (i < 0)
        return nullptr;
    if (text)
        hit = NameHit{text, i};
    return m_fields[size_t(i)];
}

// Throws where FindField gives null, so callers use the result without a test.
TField* TClientDataSet::FieldByName(QStringView name) const
{
    TField* f = FindField(name);
    if (!f)
        dbError(u"%1: 字段\"%2\"不存在"_s.arg(m_name, name.toString()));
    return f;
}

OleVariant TClientDataSet::FieldValue(QStringView name) const
{
    return FieldByName(name)->Value();
}

void TClientDataSet::SetFieldValue(QStringView name, const OleVariant& value)
{
    FieldByName(name)->SetValue(value);
}

QStringList TClientDataSet::FieldNames() const
{
    QStringList names;
    for (const auto& f : m_fields)
        names << f->FieldName();
    return names;
}

// Creates dynamic fields for the stored columns (when no persistent fields exist),
// binds every field to its column and rebuilds the name table and aggregates.
void TClientDataSet::bindFields(const TFieldDefList& storedDefs)
{
    // Linear in the fields: the fields made for the columns are the columns in order, and
    // persistent fields find theirs through the storage's name table. Clones bind on
    // every CloneCursor, so this runs many times per pricing of a bill.
    const bool ofStorage = m_storage && &storedDefs == m_storage->defs.get();
    m_fields.clear();
    if (!m_persistent) {
        // Dynamic fields are made anew at each binding: pointers to them, and handlers set on
        // them, do not outlast it.
        m_dynamicFields.clear();
        m_dynamicFields.reserve(storedDefs.size());
        for (const TFieldDef& d : storedDefs)
            m_dynamicFields.push_back(TField(this, d));
        for (TField& f : m_dynamicFields)
            m_fields.push_back(&f);
    } else {
        for (const auto& f : m_persistentFields)
            m_fields.push_back(f.get());
    }
    int calc = 0;
    for (size_t i = 0; i < m_fields.size(); ++i) {
        TField& f = *m_fields[i];
        f.m_index = int(i);
        // -1 marks a field without a stored column. Searches refuse such a field, and writeCell
        // accepts it only inside a calculation.
        f.m_column = -1;
        f.m_calcIndex = -1;
        if (f.m_def.isStored()) {
            if (!m_persistent)
                f.m_column = int(i);
            else if (ofStorage)
                f.m_column = m_storage->columnOf(f.m_def.Name);
            else
                for (size_t c = 0; c < storedDefs.size(); ++c)
                    if (sameFieldName(storedDefs[c].Name, f.m_def.Name)) {
                        f.m_column = int(c);
                        break;
                    }
        } else if (f.m_def.FieldKind != fkAggregate) {
            // Calculated and look-up fields share one numbering into m_calcBuffer and
            // m_calcValues. Aggregates get no number, as readCell finds them in m_aggregates.
            f.m_calcIndex = calc++;
        }
    }
    m_calcBuffer.assign(size_t(calc), Cell());
    m_calcValues.assign(size_t(calc), Cell());
    // Values worked out for the former fields must not be shown for the new ones.
    m_calcSlot = -1;
    // A hit remembers an index into m_fields, which now may mean another field.
    m_nameHits.fill(NameHit());
    if (!m_persistent && ofStorage)
        m_fieldNames = m_storage->names();
    else
        m_fieldNames.build(m_fields.size(), [this](size_t i) { return QStringView(m_fields[i]->m_def.Name); });
    // An aggregate's expression has the form func(terms), such as Sum(F_A - F_B + 1) or Count(*).
    // Names are resolved to columns once, here, which is why this runs after the columns are bound
    // and the name table is built.
    m_aggregates.clear();
    for (auto& f : m_fields) {
        if (f->m_def.FieldKind != fkAggregate)
            continue;
        auto agg = std::make_unique<Aggregate>();
        agg->field = f;
        QString expr = f->m_def.Expression.trimmed();
        const qsizetype open = expr.indexOf(u'(');
        if (open > 0 && expr.endsWith(u')')) {
            const QString func = expr.left(open).trimmed().toLower();
            // In Sum(F_A) the bracket is at index 3 of 8 characters, so mid(4, 8 - 3 - 2 = 3)
            // gives F_A.
            const QString body = expr.mid(open + 1, expr.size() - open - 2).trimmed();
            agg->func = func == u"count"_s ? Aggregate::Count
                        : func == u"avg"_s ? Aggregate::Avg
                                           : Aggregate::Sum;
            if (func != u"sum"_s && func != u"count"_s && func != u"avg"_s) {
                agg->terms.push_back({-999999, 1}); // not maintained: always null
            } else if (body == u"*"_s) {
                agg->countAll = true;
            } else {
                // A sign belongs to the term after it, so at + or - the pending term is stored
                // with the former sign before sign changes. For F_A-F_B the first flush stores F_A
                // with 1, and the flush after the loop stores F_B with -1. Nothing else splits a
                // term: F_A*F_B is taken as one name.
                int sign = 1;
                QString token;
                auto flush = [&] {
                    token = token.trimmed();
                    if (token.isEmpty())
                        return;
                    // The number comes first: a token that parses as one is a constant and is not
                    // looked up as a field.
                    if (const auto c = Currency::parse(token)) {
                        agg->terms.push_back({-1 - int(agg->constants.size()), sign});
                        agg->constants.push_back(*c);
                    } else {
                        // A field the dataset does not store makes the aggregate null.
                        const TField* target = FindField(token);
                        agg->terms.push_back({target && target->m_column >= 0 ? target->m_column : -999999, sign});
                    }
                    token.clear();
                };
                for (QChar ch : body) {
                    if (ch == u'+' || ch == u'-') {
                        flush();
                        sign = ch == u'-' ? -1 : 1;
                    } else {
                        token += ch;
                    }
                }
                flush();
            }
        }
        m_aggregates.push_back(std::move(agg));
    }
}

void TClientDataSet::checkActive() const
{
    if (!Active())
        dbError(u"%1: 数据集未打开"_s.arg(m_name));
}

void TClientDataSet::SetActive(bool active)
{
    if (active)
        Open();
    else
        Close();
}

void TClientDataSet::Open()
{
    if (Active())
        return;
    if (!m_storage)
        dbError(u"%1: 缺少数据"_s.arg(m_name));
    openStorage(m_storage);
}

void TClientDataSet::Close()
{
    if (!Active())
        return;
    // An edit under way is discarded and not posted. The state changes before the events below, so
    // handlers already see a closed dataset.
    m_state = dsInactive;
    m_buffer.clear();
    m_view.clear();
    // The texts are kept under this cursor's address and belong to the view just cleared. Left
    // behind, they could be taken for those of a later cursor at the same address.
    if (m_storage)
        m_storage->viewKeys.erase(this);
    m_ownView = false;
    m_pos = -1;
    m_eof = m_bof = true;
    // The records stay, so that Open shows them again, as a closed dataset keeps its Data.
    if (m_storage) {
        // Changes made through clones no longer concern this cursor; openStorage enters it again.
        auto& c = m_storage->cursors;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
    }
    if (AfterClose)
        AfterClose(*this);
    notifyData();
}

void TClientDataSet::detachStorage()
{
    // Gives up the records without events and without posting. The storage itself goes with its
    // last owner, so clones that share it keep their records.
    if (m_storage) {
        auto& c = m_storage->cursors;
        c.erase(std::remove(c.begin(), c.end(), this), c.end());
        m_storage->viewKeys.erase(this);
    }
    m_storage.reset();
    m_state = dsInactive;
}

void TClientDataSet::openStorage(std::shared_ptr<Storage> storage)
{
    // New data, reopening and clones all pass through here. The order matters: fields are bound
    // first, because index, filter and aggregates need their columns, then the view is built and
    // the cursor placed, and the events come when all of that stands.
    if (m_storage && m_storage != storage)
        detachStorage();
    m_storage = std::move(storage);
    if (std::find(m_storage->cursors.begin(), m_storage->cursors.end(), this) ==
        m_storage->cursors.end())
        m_storage->cursors.push_back(this);
    bindFields(*m_storage->defs);
    // Has to be set already at this point: for an inactive dataset SetIndexFieldNames merely notes
    // the names and rebuildAggregates does not count.
    m_state = dsBrowse;
    m_activeIndex.reset();
    // Index and filter apply again to the new records.
    try {
        if (!m_indexFieldNames.isEmpty() || !m_indexName.isEmpty()) {
            // The names are copied and cleared before the call, so that names which do not fit the
            // new records are no longer in force when the call throws.
            const QString names = m_indexFieldNames;
            const QString index = m_indexName;
            m_indexFieldNames.clear();
            m_indexName.clear();
            if (!names.isEmpty())
                SetIndexFieldNames(names);
            else
                SetIndexName(index);
        }
        if (m_filtered && !m_filterText.trimmed().isEmpty())
            applyFilterText(m_filterText, true, m_filterOptions);
    } catch (...) {
        // An index or filter text that does not fit the new records does not stop the opening; the
        // records then show without the bound filter.
        m_boundFilter.reset();
    }
    rebuildAggregates();
    rebuildView();
    m_pos = -1;
    // The scroll event is held back here and raised below, after AfterOpen.
    setPos(view().empty() ? -1 : 0, false);
    m_bof = true;
    if (AfterOpen)
        AfterOpen(*this);
    if (AfterScroll)
        AfterScroll(*this);
    notifyData();
    for (TClientDataSet* d : m_details)
        d->masterScrolled();
}

void TClientDataSet::CreateDataSet()
{
    TFieldDefList stored;
    // Persistent fields go before the definitions of AddFieldDef. Those that are not stored get no
    // column.
    if (m_persistent) {
        for (const auto& f : m_fields)
            if (f->m_def.isStored())
                stored.push_back(f->m_def);
    } else {
        if (m_fieldDefs.empty())
            dbError(u"%1: 没有字段定义，不能创建数据集"_s.arg(m_name));
        stored = m_fieldDefs;
    }
    // Checked before Close, so that a layout with a repeated name leaves the present records
    // alone.
    const PacketFieldNames names(stored);
    for (size_t i = 0; i < stored.size(); ++i)
        if (names.indexOf(stored[i].Name) != int(i))
            dbError(u"字段名重复：%1"_s.arg(stored[i].Name));
    Close();
    detachStorage();
    auto storage = std::make_shared<Storage>();
    storage->defs = std::make_shared<TFieldDefList>(std::move(stored));
    storage->table = Table::create(*storage->defs);
    openStorage(storage);
}

void TClientDataSet::EmptyDataSet()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    // A new table also drops the change log and the undo list, while packets that share the old
    // one keep it. Since write() is not used here, the version has to be renewed by hand.
    m_storage->table = Table::create(*m_storage->defs);
    m_storage->version = Storage::nextVersion();
    m_storage->after(-1, 3);
}

// ---------------------------------------------------------------- packets

std::shared_ptr<const DataPacket> TClientDataSet::DataPacketPtr() const
{
    if (!m_storage)
        return std::make_shared<const DataPacket>(nullptr, nullptr);
    // Copies no record: the packet shares the table, and a later change of the dataset makes the
    // copy in Storage::write. An edit that is not posted yet is not part of the packet.
    return std::make_shared<const DataPacket>(m_storage->defs, m_storage->table);
}

OleVariant TClientDataSet::Data() const
{
    if (!m_storage)
        return OleVariant();
    return OleVariant(DataPacketPtr());
}

void TClientDataSet::SetData(const OleVariant& data)
{
    // Null gives up the records altogether, whereas Close alone keeps them for the next Open.
    if (data.isNull()) {
        Close();
        detachStorage();
        return;
    }
    std::shared_ptr<const DataPacket> packet = data.packet();
    // A value that holds no packet object must hold bytes, in the binary form or in XML;
    // isBinaryPacket tells which.
    if (!packet) {
        const QByteArray bytes = data.toBytes();
        if (bytes.isEmpty())
            throw EConvertError(u"%1: 数据不是数据包"_s.arg(m_name));
        packet = DataPacketCodec::isBinaryPacket(bytes) ? DataPacketCodec::decode(bytes)
                                                        : DataPacketCodec::decodeXml(bytes);
    }
    auto defs = packet->sharedFields();
    // The const is dropped only to fit Storage's pointer type. Changes go through write(), which
    // makes a copy as long as the packet still holds the table.
    auto table = std::const_pointer_cast<Table>(packet->table());
    if (packet->isDelta()) {
        // A delta shown as data: its records as rows, without a change log.
        auto copy = std::make_shared<Table>(*table);
        // Cleared in a copy, because the packet's own table must keep its list. ChangeCount then
        // starts at 0.
        copy->changed.clear();
        table = copy;
    }
    // These checks come before Close, so a packet that does not fit throws and leaves the dataset
    // with its present records.
    if (m_persistent) {
        // Persistent fields must find their column with the same type and size.
        std::shared_ptr<TFieldDefList> extended;
        const PacketFieldNames packetNames(packet->fields());
        for (const auto& f : m_fields) {
            if (!f->m_def.isStored())
                continue;
            const int c = packetNames.indexOf(f->m_def.Name);
            if (c < 0) {
                // An internally calculated field may be missing from the packet, as Post works it
                // out: a column for it is added behind the packet's own.
                if (f->m_def.FieldKind == fkInternalCalc) {
                    if (!extended)
                        extended = std::make_shared<TFieldDefList>(*defs);
                    extended->push_back(f->m_def);
                    continue;
                }
                dbError(u"%1: 数据包中没有字段\"%2\""_s.arg(m_name, f->m_def.Name));
            }
            const TFieldDef& pd = packet->fields()[size_t(c)];
            if (pd.DataType != f->m_def.DataType)
                dbError(u"%1: 字段\"%2\"的类型与数据包不符"_s.arg(m_name, f->m_def.Name));
            const bool text = pd.DataType == ftString || pd.DataType == ftWideString;
            // Only short texts and ftFMTBcd fields must agree in size; for other types a different
            // size is accepted.
            if ((text || pd.DataType == ftFMTBcd) && pd.Size != f->m_def.Size)
                dbError(u"%1: 字段\"%2\"的长度与数据包不符"_s.arg(m_name, f->m_def.Name));
        }
        if (extended) {
            // The new columns go into a copy, since the packet shares the table. Definitions and
            // table are extended alike, because one column number indexes both.
            auto copy = std::make_shared<Table>(*table);
            for (size_t i = defs->size(); i < extended->size(); ++i)
                copy->addColumn((*extended)[i].DataType);
            table = copy;
            defs = extended;
        }
    }
    Close();
    detachStorage();
    auto storage = std::make_shared<Storage>();
    storage->defs = defs;
    storage->table = table;
    openStorage(storage);
}

OleVariant TClientDataSet::Delta() const
{
    if (!m_storage)
        return OleVariant();
    // Builds a packet of the changes alone, in the order of t.changed. An insert gives one record,
    // a delete gives one with its original values where those were kept, and a modification gives
    // two: the original, then a record with just the cells that differ.
    const Table& t = *m_storage->table;
    const TFieldDefList& defs = *m_storage->defs;
    std::vector<int> columns;
    auto deltaDefs = std::make_shared<TFieldDefList>();
    // Only plain data columns go into the delta; columns[i] leads from its column i back to the
    // table's column.
    for (size_t c = 0; c < defs.size(); ++c)
        if (defs[c].FieldKind == fkData) {
            columns.push_back(int(c));
            deltaDefs->push_back(defs[c]);
        }
    auto delta = Table::create(*deltaDefs);
    auto copyRecord = [&](int from, RecordStatus status) {
        const int rec = delta->appendSlot(status);
        for (size_t i = 0; i < columns.size(); ++i)
            delta->columns[i].set(rec, t.cell(from, columns[i]));
        return rec;
    };
    for (int slot : t.changed) {
        const SlotMeta& m = t.meta.at(slot);
        switch (m.status) {
        case RecordStatus::Inserted:
            copyRecord(slot, RecordStatus::Inserted);
            break;
        case RecordStatus::Deleted:
            copyRecord(m.original >= 0 ? m.original : slot, RecordStatus::Deleted);
            break;
        case RecordStatus::Modified: {
            if (m.original < 0) { // loaded without its original values
                copyRecord(slot, RecordStatus::Modified);
                break;
            }
            const int org = copyRecord(m.original, RecordStatus::Original);
            // Cells stay unassigned where nothing changed, which a reader can tell from a cell set
            // to null. With F_A changed from 1 to 2 and F_B left at 5, the pair is (1, 5) and (2,
            // unassigned).
            const int rec = delta->appendSlot(RecordStatus::Modified, CellState::Unassigned);
            // org is a slot of the delta's own table; m.original would be a slot of the dataset's
            // table and mean nothing here.
            delta->meta.mut(rec).original = org;
            for (size_t i = 0; i < columns.size(); ++i) {
                const Cell now = t.cell(slot, columns[i]);
                if (!cellsEqual(now, t.cell(m.original, columns[i])))
                    delta->columns[i].set(rec, now);
            }
            break;
        }
        default:
            break;
        }
    }
    // Each slot becomes a visible record in slot order, originals included, so the two records of
    // a modification stay next to each other.
    auto& order = *delta->order;
    order.resize(size_t(delta->slotCount()));
    for (int i = 0; i < delta->slotCount(); ++i)
        order[size_t(i)] = i;
    return OleVariant(std::make_shared<const DataPacket>(deltaDefs, delta, true));
}

void TClientDataSet::AppendData(const OleVariant& data, bool hitEof)
{
    std::shared_ptr<const DataPacket> packet = data.packet();
    if (!packet) {
        // Null adds nothing; handed on to SetData it would drop the records.
        if (data.isNull())
            return;
        SetData(data);
        return;
    }
    if (!Active()) {
        SetData(data);
        return;
    }
    CheckBrowseMode();
    const TFieldDefList& defs = *m_storage->defs;
    const PacketFieldNames packetNames(packet->fields());
    std::vector<int> map(defs.size(), -1);
    // map[c] is the packet's field for column c, or negative if it has none. Matching by name lets
    // the two layouts differ in order and number of fields.
    for (size_t c = 0; c < defs.size(); ++c)
        map[c] = packetNames.indexOf(defs[c].Name);
    // Should the packet share this very table, write() makes a copy, so the loop reads the old
    // records and its bound does not grow with each row added.
    Table& t = m_storage->write();
    auto& order = t.mutableOrder();
    for (int r = 0; r < packet->liveRecordCount(); ++r) {
        // The rows enter as Unmodified and get no log or undo entry, so Delta does not list them
        // and UndoLastChange does not take them back.
        const int slot = t.appendSlot(RecordStatus::Unmodified);
        for (size_t c = 0; c < defs.size(); ++c)
            if (map[c] >= 0) {
                Cell cell = packet->cell(r, map[c]);
                // A field of another type is converted by way of a variant to the type of the
                // column.
                if (packet->fields()[size_t(map[c])].DataType != defs[c].DataType)
                    cell = variantToCell(defs[c], packet->value(r, map[c]));
                t.columns[c].set(slot, cell);
            }
        order.push_back(slot);
    }
    // Reported once for the lot as kind 3, so views and aggregates are rebuilt one time and not
    // per row.
    m_storage->after(-1, 3);
    if (hitEof)
        Last();
}

QByteArray TClientDataSet::XMLData() const
{
    return DataPacketCodec::encodeXml(*DataPacketPtr());
}

void TClientDataSet::SetXMLData(const QByteArray& xml)
{
    SetData(OleVariant(DataPacketCodec::decodeXml(xml)));
}

void TClientDataSet::SaveToFile(const QString& fileName) const
{
    // A name ending in .xml, in any letter case, gets the XML form and any other name the binary
    // one. LoadFromFile goes by the bytes and not by the name.
    const bool xml = fileName.endsWith(u".xml"_s, Qt::CaseInsensitive);
    const QByteArray bytes = xml ? XMLData() : DataPacketCodec::encode(*DataPacketPtr());
    // QSaveFile writes beside the target and replaces it at commit, so a failed save leaves an
    // existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        dbError(u"无法写入文件\"%1\""_s.arg(fileName));
}

void TClientDataSet::LoadFromFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        dbError(u"无法打开文件\"%1\""_s.arg(fileName));
    const QByteArray bytes = file.readAll();
    SetData(OleVariant(DataPacketCodec::isBinaryPacket(bytes) ? DataPacketCodec::decode(bytes)
                                                              : DataPacketCodec::decodeXml(bytes)));
}

void TClientDataSet::CloneCursor(TClientDataSet* source, bool reset, bool keepSettings)
{
    if (!source || !source->m_storage)
        dbError(u"%1: 克隆的来源数据集没有数据"_s.arg(m_name));
    // An edit of the source is posted first, because the clone shares its table but not its edit
    // buffer.
    source->CheckBrowseMode();
    Close();
    // Three cases: keepSettings leaves this dataset's own index and filter in place, reset clears
    // them, and otherwise those of the source are taken over together with its filter event.
    if (!keepSettings) {
        if (reset) {
            m_indexFieldNames.clear();
            m_indexName.clear();
            m_filterText.clear();
            m_filtered = false;
            m_filterOptions = 0;
        } else {
            m_indexFieldNames = source->m_indexFieldNames;
            m_indexName = source->m_indexName;
            m_indexDefs = source->m_indexDefs;
            m_filterText = source->m_filterText;
            m_filtered = source->m_filtered;
            m_filterOptions = source->m_filterOptions;
            OnFilterRecord = source->OnFilterRecord;
        }
    }
    // The bound filter belongs to the former columns; openStorage binds the text again to the new
    // ones.
    m_boundFilter.reset();
    openStorage(source->m_storage);
    // A row appended through the clone gets the values a row appended to the source gets:
    // the source's fields may carry defaults (a catalogue layout) its stored columns lack.
    if (!m_persistent)
        for (TField& f : m_dynamicFields)
            if (f.m_def.DefaultExpression.isEmpty())
                if (const TField* from = source->FindField(f.m_def.Name))
                    f.m_def.DefaultExpression = from->m_def.DefaultExpression;
}

// ---------------------------------------------------------------- change log

quint64 TClientDataSet::DataVersion() const
{
    // 0 stands for no records, as real versions start at 1.
    return m_storage ? m_storage->version : 0;
}

int TClientDataSet::ChangeCount() const
{
    return m_storage ? int(m_storage->table->changed.size()) : 0;
}

void TClientDataSet::MergeChangeLog()
{
    if (!m_storage)
        return;
    CheckBrowseMode();
    if (m_storage->table->changed.empty() && m_storage->table->undo.empty())
        return;
    // Makes the present state the base for later changes: kept originals and deleted records
    // become Dropped, the rest Unmodified. No cursor is told, because neither the live order nor
    // any visible value changes.
    Table& t = m_storage->write();
    for (int slot : t.changed) {
        SlotMeta& m = t.meta.mut(slot);
        if (m.original >= 0)
            t.meta.mut(m.original).status = RecordStatus::Dropped;
        m.original = -1;
        m.seq = 0;
        m.status = m.status == RecordStatus::Deleted ? RecordStatus::Dropped : RecordStatus::Unmodified;
    }
    t.changed.clear();
    t.undo.clear();
}

bool TClientDataSet::UndoLastChange(bool followChange)
{
    checkActive();
    // A pending edit is cancelled and not counted as the change to undo; the last posted change is
    // still taken back below.
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    if (m_storage->table->undo.empty())
        return false;
    Table& t = m_storage->write();
    UndoEntry e = std::move(t.undo.back());
    t.undo.pop_back();
    auto removeChanged = [&t](int slot) {
        t.changed.erase(std::remove(t.changed.begin(), t.changed.end(), slot), t.changed.end());
    };
    auto& order = t.mutableOrder();
    switch (e.kind) {
    // The slot is marked Dropped and leaves the order, but it is not removed from the table, so
    // the numbers of the other slots stay valid.
    case UndoEntry::Insert:
        order.erase(std::remove(order.begin(), order.end(), e.slot), order.end());
        t.meta.mut(e.slot).status = RecordStatus::Dropped;
        removeChanged(e.slot);
        break;
    case UndoEntry::Edit:
    case UndoEntry::Delete: {
        const SlotMeta now = t.meta.at(e.slot);
        t.setRow(e.slot, e.values);
        // The edit taken back is the one that created the kept original, so the original goes too.
        // Later edits of the record share that original, and undoing them leaves it in place.
        if (now.original >= 0 && e.meta.original < 0)
            t.meta.mut(now.original).status = RecordStatus::Dropped;
        t.meta.mut(e.slot) = e.meta;
        if (e.meta.status == RecordStatus::Unmodified) {
            removeChanged(e.slot);
        } else if (std::find(t.changed.begin(), t.changed.end(), e.slot) == t.changed.end()) {
            // Puts the slot back by seq, so that Delta goes on listing the records in the order in
            // which they were first changed.
            auto at = std::find_if(t.changed.begin(), t.changed.end(),
                                   [&](int s) { return t.meta.at(s).seq > e.meta.seq; });
            t.changed.insert(at, e.slot);
        }
        if (e.kind == UndoEntry::Delete) {
            // The order may be shorter now than at the delete: with three records left and an
            // orderPos of 5 the record goes to the end.
            const auto pos = std::min<size_t>(size_t(std::max(0, e.orderPos)), order.size());
            order.insert(order.begin() + qsizetype(pos), e.slot);
        }
        break;
    }
    }
    m_storage->after(-1, 3);
    // After an undone insert there is no record to go to, so the cursor stays as near to its
    // position as it can.
    if (followChange)
        resync(e.kind == UndoEntry::Insert ? -1 : e.slot);
    return true;
}

void TClientDataSet::CancelUpdates()
{
    if (!m_storage)
        return;
    if (m_state == dsEdit || m_state == dsInsert)
        Cancel();
    const int slot = CurrentSlot();
    // Goes from the newest change back to the oldest, as each entry's saved values fit only the
    // state right after its own change.
    while (!m_storage->table->undo.empty())
        UndoLastChange(false);
    // Changes made while the log was off or merged stay; what the log still lists goes.
    if (!m_storage->table->changed.empty()) {
        Table& t = m_storage->write();
        auto& order = t.mutableOrder();
        for (int s : t.changed) {
            SlotMeta& m = t.meta.mut(s);
            if (m.status == RecordStatus::Inserted) {
                order.erase(std::remove(order.begin(), order.end(), s), order.end());
                m.status = RecordStatus::Dropped;
            } else {
                if (m.original >= 0) {
                    t.setRow(s, t.row(m.original));
                    t.meta.mut(m.original).status = RecordStatus::Dropped;
                }
                // The record returns at the end of the order, since only an undo entry would know
                // its former place.
                if (m.status == RecordStatus::Deleted)
                    order.push_back(s);
                m.status = RecordStatus::Unmodified;
                m.original = -1;
            }
        }
        t.changed.clear();
        m_storage->after(-1, 3);
    }
    resync(slot);
}

void TClientDataSet::RevertRecord()
{
    // Takes back all logged changes of the current record, while UndoLastChange takes back one
    // change of whichever record was changed last. During an edit or insert only that is
    // cancelled.
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert) {
        Cancel();
        return;
    }
    const int slot = CurrentSlot();
    if (slot < 0)
        return;
    const SlotMeta m = m_storage->table->meta.at(slot);
    if (m.status == RecordStatus::Unmodified)
        return;
    Table& t = m_storage->write();
    // The undo entries of this slot describe states that no longer lead to its present one, so
    // they go; those of other records stay.
    t.undo.erase(std::remove_if(t.undo.begin(), t.undo.end(),
                                [slot](const UndoEntry& e) { return e.slot == slot; }),
                 t.undo.end());
    t.changed.erase(std::remove(t.changed.begin(), t.changed.end(), slot), t.changed.end());
    if (m.status == RecordStatus::Inserted) {
        auto& order = t.mutableOrder();
        order.erase(std::remove(order.begin(), order.end(), slot), order.end());
        t.meta.mut(slot).status = RecordStatus::Dropped;
    } else if (m.status == RecordStatus::Modified) {
        t.setRow(slot, t.row(m.original));
        t.meta.mut(m.original).status = RecordStatus::Dropped;
        SlotMeta& mm = t.meta.mut(slot);
        mm.status = RecordStatus::Unmodified;
        mm.original = -1;
    }
    m_storage->after(-1, 3);
    resync(slot);
}

TUpdateStatus TClientDataSet::UpdateStatus() const
{
    // A record being inserted has no slot yet, so the state answers for it.
    if (m_state == dsInsert)
        return usInserted;
    const int slot = m_state == dsEdit ? m_editSlot : CurrentSlot();
    if (slot < 0)
        return usUnmodified;
    switch (m_storage->table->meta.at(slot).status) {
    case RecordStatus::Inserted:
        return usInserted;
    case RecordStatus::Modified:
        return usModified;
    case RecordStatus::Deleted:
        return usDeleted;
    default:
        return usUnmodified;
    }
}

// ---------------------------------------------------------------- cursor

const std::vector<int>& TClientDataSet::view() const
{
    // A cursor without index, filter and master uses the table's live order and needs no list of
    // its own. The reference is good only until the records or the view change.
    static const std::vector<int> empty;
    if (m_ownView)
        return m_view;
    return m_storage ? m_storage->table->liveOrder() : empty;
}

int TClientDataSet::CurrentSlot() const
{
    if (!Active() || m_pos < 0)
        return -1;
    const auto& v = view();
    // Between a change of the order and the resync, m_pos can lie past the end of the view; that
    // reads as no record.
    return m_pos < int(v.size()) ? v[size_t(m_pos)] : -1;
}

bool TClientDataSet::passesMaster(int slot) const
{
    if (!m_master)
        return true;
    // Without keys the master has no current record, and no detail record shows.
    if (m_masterKeys.empty())
        return false;
    const Table& t = *m_storage->table;
    for (size_t i = 0; i < m_detailColumns.size(); ++i) {
        const int c = m_detailColumns[i];
        // A null master key matches nothing. Its state has to be tested separately, since
        // compareSlotKey calls two nulls equal.
        if (compareSlotKey(t.columns[size_t(c)], (*m_storage->defs)[size_t(c)].DataType, slot,
                           m_masterKeys[i], false, false) != 0 ||
            m_masterKeys[i].state != CellState::Value)
            return false;
    }
    return true;
}

bool TClientDataSet::rowVisible(int slot)
{
    // Tests one record after a change and has to agree with rebuildView, which applies the same
    // tests to whole lists.
    if (!passesMaster(slot))
        return false;
    if (!m_filtered)
        return true;
    if (m_boundFilter && !static_cast<const BoundFilter*>(m_boundFilter.get())->matches(*m_filterSource, slot))
        return false;
    return !OnFilterRecord || filterEventAccepts(slot);
}

bool TClientDataSet::filterEventAccepts(int slot)
{
    bool accept = true;
    const int saved = m_peekSlot;
    // While m_peekSlot is set, the fields of this dataset read that record and not the current
    // one, so the handler can use them as usual. It is put back on an exception too, or later
    // reads would stay on the tested record.
    m_peekSlot = slot;
    try {
        OnFilterRecord(*this, accept);
    } catch (...) {
        m_peekSlot = saved;
        throw;
    }
    m_peekSlot = saved;
    return accept;
}

void TClientDataSet::rebuildView()
{
    // Positions and sort texts of the former view are void from here on; posOfSlot and viewTexts
    // build them again when they are needed.
    m_posOfSlotValid = false;
    m_storage->viewKeys.erase(this);
    const bool filtering = m_filtered && (m_boundFilter || OnFilterRecord);
    if (!m_activeIndex && !filtering && !m_master) {
        m_ownView = false;
        m_view.clear();
        return;
    }
    // The tests without side effects go first, over whole blocks of rows, so that the
    // sort and the event see only the rows left.
    std::vector<int> v = m_storage->table->liveOrder();
    if (m_master)
        v.erase(std::remove_if(v.begin(), v.end(), [this](int s) { return !passesMaster(s); }), v.end());
    // select moves the slots that pass to the front and returns their number, which becomes the
    // new size.
    if (m_filtered && m_boundFilter)
        v.resize(size_t(static_cast<const BoundFilter*>(m_boundFilter.get())
                            ->select(*m_filterSource, v.data(), int(v.size()))));
    const bool oneText = m_activeIndex && m_activeIndex->columns.size() == 1
                         && m_storage->table->columns[size_t(m_activeIndex->columns[0])].storage
                                == StorageClass::Str;
    if (oneText) {
        // One text field, the usual index: its texts are taken out once and sorted with
        // their slots, so that a compare reads two views and not two slots' chunks.
        const Index& ix = *m_activeIndex;
        const Column& col = m_storage->table->columns[size_t(ix.columns[0])];
        struct Keyed
        {
            // The first twelve code units, four to a number, so that the compares of the
            // sort read these and not the texts (every text is a block of its own): zero
            // past the end; equal heads leave it to the lengths when both texts fit, else
            // to the texts.
            quint64 head[3];
            QStringView text;
            int slot;
            int pos; // in record order: equal keys keep it
        };
        std::vector<Keyed> keyed;
        keyed.reserve(v.size());
        // Nulls are set apart: they take part in no compare and keep record order among themselves
        // in both directions.
        std::vector<int> nulls;
        {
            // Chunk by chunk: the states and texts of a run of slots in one chunk are read
            // without finding the chunk again.
            int chunk = -1;
            const CellState* states = nullptr;
            const QString* texts = nullptr;
            for (size_t i = 0; i < v.size(); ++i) {
                const int slot = v[i];
                if ((slot >> ChunkBits) != chunk) {
                    chunk = slot >> ChunkBits;
                    states = col.state.chunk(chunk);
                    texts = col.str.chunk(chunk);
                }
                const int at = slot & (ChunkSize - 1);
                if (states[at] == CellState::Value)
                    keyed.push_back({{0, 0, 0}, texts[at], slot, int(i)});
                else
                    nulls.push_back(slot);
            }
        }
        const bool desc = ix.desc[0];
        const bool ci = ix.caseIns[0];
        constexpr qsizetype headUnits = 12;
        if (!ci) { // without case the order is not that of the units: no heads
            constexpr size_t ahead = 16;
            // The prefetch is a hint to the processor. It makes texts that are read soon arrive
            // earlier and has no effect on the result.
            for (size_t j = 0; j < keyed.size(); ++j) {
                if (j + ahead < keyed.size())
                    __builtin_prefetch(keyed[j + ahead].text.utf16());
                Keyed& k = keyed[j];
                const char16_t* u = k.text.utf16();
                const qsizetype n = std::min(k.text.size(), headUnits);
                for (qsizetype i = 0; i < n; ++i)
                    k.head[i >> 2] |= quint64(u[i]) << (48 - 16 * (i & 3));
            }
        }
        auto order = [&](const Keyed& a, const Keyed& b) {
            // When case is ignored the heads are all zero, so the loop finds no difference and the
            // whole texts are compared.
            for (int h = 0; h < 3; ++h)
                if (a.head[h] != b.head[h])
                    return a.head[h] < b.head[h] ? -1 : 1;
            if (!ci && a.text.size() <= headUnits && b.text.size() <= headUnits)
                return a.text.size() == b.text.size() ? 0 : (a.text.size() < b.text.size() ? -1 : 1);
            return compareTexts(a.text, b.text, ci);
        };
        auto before = [&](const Keyed& a, const Keyed& b) {
            // Ties go by pos for a descending index as well: the keys are reversed, but equal keys
            // stay in record order, as with the stable sort in the other branch.
            const int r = order(a, b);
            return r != 0 ? (desc ? r > 0 : r < 0) : a.pos < b.pos;
        };
        // Records often come in key order already (a server's answer sorted on its key):
        // one pass tells. Otherwise equal keys keep record order through their positions,
        // which makes the unstable sort give the stable order.
        if (!std::is_sorted(keyed.begin(), keyed.end(), before))
            std::sort(keyed.begin(), keyed.end(), before);
        // Nulls sort first, and last when descending.
        const size_t total = keyed.size() + nulls.size();
        v.clear();
        // Keys B and A with two nulls give null, null, A, B in ascending order and B, A, null,
        // null in descending order.
        if (!desc)
            v = std::move(nulls);
        v.reserve(total);
        for (const Keyed& k : keyed)
            v.push_back(k.slot);
        if (desc)
            v.insert(v.end(), nulls.begin(), nulls.end());
    } else if (m_activeIndex) {
        // Stable, so equal keys keep record order.
        const Index& ix = *m_activeIndex;
        const Table& t = *m_storage->table;
        const TFieldDefList& defs = *m_storage->defs;
        std::stable_sort(v.begin(), v.end(), [&](int a, int b) {
            // The first key that differs decides, and desc reverses only the key it belongs to.
            for (size_t k = 0; k < ix.columns.size(); ++k) {
                const int c = ix.columns[k];
                int r = compareSlots(t.columns[size_t(c)], defs[size_t(c)].DataType, a, b, ix.caseIns[k]);
                if (r != 0)
                    return ix.desc[k] ? r > 0 : r < 0;
            }
            return false;
        });
    }
    // The event comes last and is raised in view order, once for each record that the other tests
    // let through.
    if (m_filtered && OnFilterRecord)
        v.erase(std::remove_if(v.begin(), v.end(), [this](int s) { return !filterEventAccepts(s); }),
                v.end());
    m_view = std::move(v);
    m_ownView = true;
}

void TClientDataSet::setPos(int pos, bool scrollEvent)
{
    const int n = int(view().size());
    if (n == 0) {
        m_pos = -1;
        m_eof = m_bof = true;
    } else {
        // Positions outside the view are pulled to its ends: in a view of 3 records position 7
        // becomes 2.
        m_pos = std::clamp(pos, 0, n - 1);
        m_eof = m_bof = false;
    }
    m_calcSlot = -1;
    if (scrollEvent && AfterScroll)
        AfterScroll(*this);
    // The details are filled again even when scrollEvent is false, because their keys come from
    // the current record.
    for (TClientDataSet* d : m_details)
        d->masterScrolled();
}

// Puts the cursor back on a slot after the view changed; the nearest row otherwise.
void TClientDataSet::resync(int preferSlot)
{
    const auto& v = view();
    if (preferSlot >= 0) {
        // Usual cases first: the cursor did not move, or the record went to the end.
        auto it = v.end();
        const int n = int(v.size());
        // The guesses avoid a search through the whole view. After an append without an index, for
        // instance, the record sits at n - 1.
        for (int guess : {m_pos, m_pos + 1, m_pos - 1, n - 1})
            if (guess >= 0 && guess < n && v[size_t(guess)] == preferSlot) {
                it = v.begin() + guess;
                break;
            }
        if (it == v.end())
            it = std::find(v.begin(), v.end(), preferSlot);
        if (it != v.end()) {
            m_pos = int(it - v.begin());
            m_eof = m_bof = false;
            m_calcSlot = -1;
            return;
        }
    }
    // setPos clears Eof. A cursor that was at the end and still stands on the last record gets it
    // back, so a loop that runs until Eof still ends.
    const bool wasEof = m_eof;
    setPos(m_pos < 0 ? 0 : m_pos, false);
    if (wasEof && !v.empty() && m_pos == int(v.size()) - 1)
        m_eof = true;
}

void TClientDataSet::afterStorageChange(int slot, int kind)
{
    // Brings this cursor in line with a change of one slot or, for kind 3, of everything. The
    // table must be in its final state by now, because the new values are read here.
    if (!Active())
        return;
    const int current = CurrentSlot();
    m_calcSlot = -1;
    m_posOfSlotValid = false;
    if (kind == 3) {
        rebuildAggregates();
        rebuildView();
        resync(current);
        notifyData();
        for (TClientDataSet* d : m_details)
            d->masterScrolled();
        return;
    }
    // Adds the share of the new values; Storage::before took out the old one. After a delete the
    // status is Deleted or Dropped, and maintainAggregates returns without adding anything.
    maintainAggregates(slot, +1);
    if (m_ownView) {
        auto it = std::find(m_view.begin(), m_view.end(), slot);
        const bool was = it != m_view.end();
        const bool visible = kind != 2 && rowVisible(slot);
        if (m_activeIndex) {
            // If a search has built the sort texts, they must lose and gain the same entries as
            // m_view, or the positions found in them would be wrong.
            const auto keys = m_storage->viewKeys.find(this);
            std::vector<ViewKey>* flat = keys == m_storage->viewKeys.end() ? nullptr : &keys->second;
            // The slot is taken out even when it stays visible: its key may have changed, and
            // upper_bound needs a list that is in order without it.
            if (was) {
                if (flat)
                    flat->erase(flat->begin() + (it - m_view.begin()));
                m_view.erase(it);
            }
            if (visible) {
                const Index& ix = *m_activeIndex;
                const Table& t = *m_storage->table;
                const TFieldDefList& defs = *m_storage->defs;
                const auto& posInOrder = m_storage->orderPositions();
                // The same order as in rebuildView, with the place in record order as the last
                // key, so the slot lands exactly where a full sort would put it.
                auto less = [&](int a, int b) {
                    for (size_t k = 0; k < ix.columns.size(); ++k) {
                        const int c = ix.columns[k];
                        int r = compareSlots(t.columns[size_t(c)], defs[size_t(c)].DataType, a, b, ix.caseIns[k]);
                        if (r != 0)
                            return ix.desc[k] ? r > 0 : r < 0;
                    }
                    return posInOrder[size_t(a)] < posInOrder[size_t(b)];
                };
                const auto at = m_view.insert(std::upper_bound(m_view.begin(), m_view.end(), slot, less), slot);
                if (flat) {
                    // The texts exist only after a search on the first key field of the index, so
                    // that is the column they hold, even if the index has more fields.
                    const Column& col = t.columns[size_t(ix.columns[0])];
                    flat->insert(flat->begin() + (at - m_view.begin()),
                                 ViewKey(col.stateAt(slot) == CellState::Value ? col.str.at(slot) : QString()));
                }
            }
        } else if (was && !visible) {
            // Without an index the view follows record order, so a record that was visible and
            // still is needs no move.
            m_view.erase(it);
        } else if (!was && visible) {
            // A record at the end of the order also goes to the end of the view. One that appears
            // further up, say because it now passes the filter, gets its place from a rebuild.
            const auto& order = m_storage->table->liveOrder();
            if (!order.empty() && order.back() == slot)
                m_view.push_back(slot);
            else
                rebuildView();
        }
    }
    if (current >= 0 && current != slot)
        resync(current);
    else if (kind != 2)
        resync(slot);
    else
        resync(-1);
    notifyData();
}

void TClientDataSet::First()
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    setPos(0);
    // setPos clears Bof when there are records, so it has to be set afterwards.
    m_bof = true;
}

void TClientDataSet::Last()
{
    checkActive();
    CheckBrowseMode();
    if (BeforeScroll)
        BeforeScroll(*this);
    setPos(int(view().size()) - 1);
    m_eof = true;
}

void TClientDataSet::Next()
{
    checkActive();
    CheckBrowseMode();
    const int n = int(view().size());
    // On the last record nothing moves and no scroll event is raised; only Eof is set. A loop that
    // calls Next until Eof therefore visits the last record once and then stops.
    if (m_pos + 1 >= n) {
        m_eof = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    setPos(m_pos + 1);
}

void TClientDataSet::Prior()
{
    checkActive();
    CheckBrowseMode();
    if (m_pos <= 0) {
        m_bof = true;
        return;
    }
    if (BeforeScroll)
        BeforeScroll(*this);
    setPos(m_pos - 1);
}

int TClientDataSet::MoveBy(int distance)
{
    checkActive();
    CheckBrowseMode();
    const int n = int(view().size());
    if (n == 0)
        return 0;
    // The move stops at the ends of the view, and the distance really covered is returned: from
    // position 3 of 5 records, counted from 0, MoveBy(10) goes to 4 and returns 1.
    const int target = std::clamp(m_pos + distance, 0, n - 1);
    const int moved = target - m_pos;
    if (moved != 0) {
        if (BeforeScroll)
            BeforeScroll(*this);
        setPos(target);
    }
    if (m_pos + distance >= n)
        m_eof = true;
    if (m_pos + distance < 0)
        m_bof = true;
    return moved;
}

int TClientDataSet::RecordCount() const
{
    return Active() ? int(view().size()) : 0;
}

int TClientDataSet::RecNo() const
{
    // Record numbers start at 1, one above m_pos. -1 means that there is no record or that one is
    // being inserted.
    if (!Active() || m_state == dsInsert || m_pos < 0)
        return -1;
    return m_pos + 1;
}

void TClientDataSet::SetRecNo(int recNo)
{
    checkActive();
    CheckBrowseMode();
    // A number outside the view is ignored without an error.
    if (recNo < 1 || recNo > RecordCount())
        return;
    if (BeforeScroll)
        BeforeScroll(*this);
    setPos(recNo - 1);
}

TBookmark TClientDataSet::GetBookmark() const
{
    TBookmark b;
    // A bookmark names the record by its slot and not by its position, so it still fits after
    // sorting, filtering or adding records. The storage pointer only serves for comparison and
    // keeps nothing alive.
    b.slot = CurrentSlot();
    b.storage = m_storage.get();
    return b;
}

bool TClientDataSet::BookmarkValid(const TBookmark& bookmark) const
{
    if (!Active() || bookmark.storage != m_storage.get() || bookmark.slot < 0)
        return false;
    // A record that exists but is hidden by the filter or the master counts as not valid.
    return posOfSlot(bookmark.slot) >= 0;
}

// The position of a slot in the view, from the position table of the view (built once
// per change of it), so that going to bookmarks again and again does not search the view.
int TClientDataSet::posOfSlot(int slot) const
{
    const auto& v = view();
    if (slot < 0)
        return -1;
    int p = -1;
    if (m_ownView) {
        if (!m_posOfSlotValid) {
            // The table is indexed by slot and so is as long as slotCount, not as the view; slots
            // the view does not show hold -1.
            m_posOfSlot.assign(size_t(m_storage->table->slotCount()), -1);
            for (size_t i = 0; i < m_view.size(); ++i)
                m_posOfSlot[size_t(m_view[i])] = int(i);
            m_posOfSlotValid = true;
        }
        if (size_t(slot) < m_posOfSlot.size())
            p = m_posOfSlot[size_t(slot)];
    } else {
        const auto& order = m_storage->orderPositions();
        if (size_t(slot) < order.size())
            p = order[size_t(slot)];
    }
    // The entry is used only if the view really has the slot at that place; otherwise the view is
    // searched.
    if (p >= 0 && size_t(p) < v.size() && v[size_t(p)] == slot)
        return p;
    const auto it = std::find(v.begin(), v.end(), slot);
    return it == v.end() ? -1 : int(it - v.begin());
}

void TClientDataSet::GotoBookmark(const TBookmark& bookmark)
{
    checkActive();
    CheckBrowseMode();
    if (!BookmarkValid(bookmark))
        dbError(u"%1: 书签对应的记录不存在"_s.arg(m_name));
    if (BeforeScroll)
        BeforeScroll(*this);
    setPos(posOfSlot(bookmark.slot));
}

// ---------------------------------------------------------------- reading and writing cells

Cell TClientDataSet::readCell(const TField& field) const
{
    // Decides where a value comes from: aggregates from their running totals, stored fields from
    // the peeked record, the edit buffer or the current slot, in this order, and calculated fields
    // from m_calcValues, filled when needed. Without a record the cell is empty.
    if (field.m_def.FieldKind == fkAggregate) {
        for (const auto& a : m_aggregates) {
            if (a->field != &field)
                continue;
            if (!m_aggregatesActive)
                return Cell();
            Cell c;
            if (a->func == Aggregate::Count) {
                const bool money = field.m_def.DataType == ftCurrency || field.m_def.DataType == ftFMTBcd;
                c.state = CellState::Value;
                c.num = money ? a->count * Currency::Scale : a->count;
                return c;
            }
            // Sum and Avg over no records, or over nulls alone, are null, while Count above gives
            // 0.
            if (a->count == 0)
                return Cell();
            c.state = CellState::Value;
            const qint64 raw = a->func == Aggregate::Avg ? (Currency::fromRaw(a->sum) / a->count).raw() : a->sum;
            switch (field.m_def.DataType) {
            case ftFMTBcd:
            case ftCurrency:
                return currencyToCell(field.m_def, Currency::fromRaw(raw));
            case ftFloat:
                c.num = Cell::fromDouble(Currency::fromRaw(raw).toDouble());
                return c;
            case ftInteger:
            case ftSmallint:
            case ftLargeint:
                // An integer field drops the decimals, so 2.75 becomes 2.
                c.num = Currency::fromRaw(raw).truncated();
                return c;
            default:
                // Aggregates without a stated type give money.
                c.num = raw;
                return c;
            }
        }
        return Cell();
    }
    if (!Active())
        return Cell();
    if (field.m_column >= 0) {
        if (m_peekSlot >= 0)
            return m_storage->table->cell(m_peekSlot, field.m_column);
        const bool editing = m_state == dsEdit || m_state == dsInsert ||
                             (m_state == dsCalcFields && (m_savedState == dsEdit || m_savedState == dsInsert));
        if (editing || m_posting)
            return m_buffer[size_t(field.m_column)];
        const int slot = CurrentSlot();
        if (slot < 0)
            return Cell();
        return m_storage->table->cell(slot, field.m_column);
    }
    if (field.m_calcIndex < 0)
        return Cell();
    // Inside OnCalcFields the handler reads what has been worked out so far for this record. Going
    // on from here would start the calculation again within itself.
    if (m_inCalc)
        return m_calcBuffer[size_t(field.m_calcIndex)];
    // Slots are not negative, so numbers from -2 down can stand for the edit buffer, varying with
    // m_editGeneration, while -1 still means no record.
    const int slot = m_peekSlot >= 0 ? m_peekSlot
                     : (m_state == dsEdit || m_state == dsInsert) ? -2 - int(m_editGeneration % 1000000)
                                                                  : CurrentSlot();
    if (slot == -1)
        return Cell();
    // Values are reused for the same slot and version only, and for the edit buffer they are
    // worked out at each read. A change in a look-up dataset does not alter this version;
    // invalidateLookupCaches serves that case.
    if (m_calcSlot != slot || m_calcVersion != m_storage->version || slot <= -2)
        runCalcFields(slot);
    return m_calcValues[size_t(field.m_calcIndex)];
}

// Whether a stored field is null where readCell would read it, without copying the value.
bool TClientDataSet::storedIsNull(const TField& field) const
{
    if (!Active())
        return true;
    const Column& col = m_storage->table->columns[size_t(field.m_column)];
    if (m_peekSlot >= 0)
        return col.stateAt(m_peekSlot) != CellState::Value;
    const bool editing = m_state == dsEdit || m_state == dsInsert ||
                         (m_state == dsCalcFields && (m_savedState == dsEdit || m_savedState == dsInsert));
    if (editing || m_posting)
        return m_buffer[size_t(field.m_column)].state != CellState::Value;
    const int slot = CurrentSlot();
    return slot < 0 || col.stateAt(slot) != CellState::Value;
}

void TClientDataSet::runCalcFields(int slot) const
{
    auto* self = const_cast<TClientDataSet*>(this);
    const int savedPeek = m_peekSlot;
    // For a real slot the peek makes the key fields and the handler read that record. For the edit
    // buffer it stays as it was, so reads go to the buffer.
    if (slot >= 0)
        m_peekSlot = slot;
    // m_calcBuffer is the work area. It is copied to m_calcValues only after everything has
    // succeeded, so an exception leaves the former values and their slot in place.
    m_calcBuffer.assign(m_calcBuffer.size(), Cell());
    // Look-up fields first, so that OnCalcFields can use them.
    for (const auto& f : m_fields) {
        if (f->m_def.FieldKind != fkLookup || !f->m_lookupDataSet || !f->m_lookupDataSet->Active())
            continue;
        std::vector<OleVariant> keys;
        bool anyNull = false;
        for (const QString& k : splitFieldNames(f->m_def.KeyFields)) {
            const TField* kf = FindField(k);
            if (!kf) {
                anyNull = true;
                break;
            }
            keys.push_back(kf->Value());
            anyNull = anyNull || keys.back().isNull();
        }
        // One null or unknown key field leaves the result null without a search.
        if (anyNull)
            continue;
        const OleVariant v =
            f->m_lookupDataSet->Lookup(f->m_def.LookupKeyFields, keys, f->m_def.LookupResultField);
        try {
            m_calcBuffer[size_t(f->m_calcIndex)] = variantToCell(f->m_def, v);
        } catch (const Exception&) {
            // A found value that this field cannot hold shows as null instead of making the read
            // fail.
            m_calcBuffer[size_t(f->m_calcIndex)] = Cell();
        }
    }
    if (OnCalcFields) {
        const TDataSetState saved = m_state;
        self->m_savedState = saved;
        self->m_state = dsCalcFields;
        // With this flag set, writeCell directs the handler's assignments to m_calcBuffer and
        // refuses ordinary data fields.
        m_inCalc = true;
        try {
            OnCalcFields(*self);
        } catch (...) {
            // Flag, state and peek are put back before the exception goes on, or the dataset would
            // stay in dsCalcFields on the wrong record.
            m_inCalc = false;
            self->m_state = saved;
            m_peekSlot = savedPeek;
            throw;
        }
        m_inCalc = false;
        self->m_state = saved;
    }
    m_peekSlot = savedPeek;
    m_calcValues = m_calcBuffer;
    m_calcSlot = slot;
    m_calcVersion = m_storage->version;
}

void TClientDataSet::writeCell(TField& field, Cell cell)
{
    // In a calculation, values go to m_calcBuffer. An internally calculated field has a stored
    // column instead and is written to the edit buffer, but only during Post. At other times the
    // assignment is dropped without an error, so one OnCalcFields handler serves both occasions.
    if (m_inCalc) {
        if (field.m_calcIndex >= 0) {
            m_calcBuffer[size_t(field.m_calcIndex)] = std::move(cell);
            return;
        }
        if (field.m_def.FieldKind == fkInternalCalc && m_posting && field.m_column >= 0) {
            m_buffer[size_t(field.m_column)] = std::move(cell);
            return;
        }
        if (field.m_def.FieldKind == fkInternalCalc)
            return;
        dbError(u"%1: 计算字段事件中不能修改字段\"%2\""_s.arg(m_name, field.FieldName()));
    }
    if (m_state != dsEdit && m_state != dsInsert)
        dbError(u"%1: 数据集不在编辑或插入状态"_s.arg(m_name));
    if (field.m_column < 0)
        dbError(u"%1: 字段\"%2\"不能修改"_s.arg(m_name, field.FieldName()));
    if (field.m_readOnly)
        dbError(u"%1: 字段\"%2\"是只读的"_s.arg(m_name, field.FieldName()));
    Cell& slot = m_buffer[size_t(field.m_column)];
    // An assignment that changes neither value nor state raises no event and leaves m_modified
    // alone, so posting an edit made of such assignments does not touch the table.
    if (cellsEqual(slot, cell) && slot.state == cell.state)
        return;
    if (!field.OnValidate) {
        slot = std::move(cell);
    } else {
        // The value before is kept only where a check may refuse the new one.
        Cell previous = std::exchange(slot, std::move(cell));
        try {
            // The handler finds the new value already in the field. If it throws, the former value
            // returns, and the assignment neither sets m_modified nor raises OnChange.
            field.OnValidate(field);
        } catch (...) {
            m_buffer[size_t(field.m_column)] = std::move(previous);
            throw;
        }
    }
    m_modified = true;
    ++m_editGeneration;
    if (field.OnChange)
        field.OnChange(field);
}

// ---------------------------------------------------------------- editing

void TClientDataSet::CheckBrowseMode()
{
    // Moving and searching call this first, so leaving a record posts its edit. Post can throw,
    // for instance over a required field, and the move then does not take place.
    if (m_state == dsEdit || m_state == dsInsert)
        Post();
}

void TClientDataSet::applyDefaults()
{
    // Writes to the buffer directly and not through writeCell, so defaults raise neither
    // OnValidate nor OnChange and also fill read-only fields.
    for (const auto& f : m_fields)
        if (f->m_column >= 0 && !f->m_def.DefaultExpression.isEmpty())
            m_buffer[size_t(f->m_column)] = defaultCell(f->m_def);
}

void TClientDataSet::Append()
{
    checkActive();
    CheckBrowseMode();
    if (BeforeInsert)
        BeforeInsert(*this);
    // One empty cell for each stored column, as m_column of a field indexes the buffer.
    m_buffer.assign(m_storage->defs->size(), Cell());
    m_insertPos = -1;
    m_editSlot = -1;
    m_state = dsInsert;
    m_modified = false;
    ++m_editGeneration;
    // The defaults come before OnNewRecord, so that the event can replace them.
    applyDefaults();
    if (OnNewRecord)
        OnNewRecord(*this);
    // Defaults and the values set in OnNewRecord do not count as modifications. Post inserts the
    // record all the same, because postRow looks at m_modified for edits only.
    m_modified = false;
    if (AfterInsert)
        AfterInsert(*this);
}

void TClientDataSet::Insert()
{
    checkActive();
    CheckBrowseMode();
    // The slot before which postRow will put the new record. It is taken after the pending edit
    // was posted, since that can move the cursor, and stored after Append, which resets
    // m_insertPos. Without a current record it is -1 and the new record goes to the end.
    const int before = CurrentSlot();
    Append();
    m_insertPos = before;
}

void TClientDataSet::Edit()
{
    checkActive();
    if (m_state == dsEdit || m_state == dsInsert)
        return;
    const int slot = CurrentSlot();
    // With no record to edit, an insert is started, so a caller cannot rely on the state being
    // dsEdit afterwards.
    if (slot < 0) {
        Append();
        return;
    }
    if (BeforeEdit)
        BeforeEdit(*this);
    // The whole row is copied and the table stays as it is until Post, which is why Cancel only
    // has to drop the buffer.
    m_buffer = m_storage->table->row(slot);
    m_editSlot = slot;
    m_state = dsEdit;
    m_modified = false;
    ++m_editGeneration;
    if (AfterEdit)
        AfterEdit(*this);
}

void TClientDataSet::Cancel()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    if (BeforeCancel)
        BeforeCancel(*this);
    m_state = dsBrowse;
    m_buffer.clear();
    m_modified = false;
    m_calcSlot = -1;
    if (AfterCancel)
        AfterCancel(*this);
}

void TClientDataSet::checkRequired()
{
    // Only plain data fields with a column are checked. An empty text is a value and passes; a
    // cell that was never set does not.
    for (const auto& f : m_fields)
        if (f->m_def.Required && f->m_def.FieldKind == fkData && f->m_column >= 0 &&
            m_buffer[size_t(f->m_column)].state != CellState::Value)
            dbError(u"字段\"%1\"必须有值"_s.arg(f->DisplayLabel()));
}

void TClientDataSet::Post()
{
    if (m_state != dsEdit && m_state != dsInsert)
        return;
    // Runs before the checks, so a handler can still fill required fields. If the handler, the
    // check or the calculation throws, the dataset stays in its edit or insert state with the
    // buffer intact.
    if (BeforePost)
        BeforePost(*this);
    checkRequired();
    bool hasInternalCalc = false;
    for (const auto& f : m_fields)
        hasInternalCalc = hasInternalCalc || f->m_def.FieldKind == fkInternalCalc;
    // Internally calculated fields are stored, so they are worked out here and go into the table
    // with the record. m_posting lets writeCell put them into the buffer and makes reads use it.
    if (hasInternalCalc && OnCalcFields) {
        m_posting = true;
        m_inCalc = true;
        const TDataSetState saved = m_state;
        m_calcBuffer.assign(m_calcBuffer.size(), Cell());
        try {
            m_savedState = saved;
            m_state = dsCalcFields;
            OnCalcFields(*this);
        } catch (...) {
            m_state = saved;
            m_inCalc = m_posting = false;
            throw;
        }
        m_state = saved;
        m_inCalc = m_posting = false;
    }
    postRow();
    if (AfterPost)
        AfterPost(*this);
}

void TClientDataSet::postRow()
{
    Storage& st = *m_storage;
    int slot = -1;
    int kind = 0;
    if (m_state == dsInsert) {
        Table& t = st.write();
        // The new slot takes the edit buffer's values, moved: the buffer is cleared below.
        slot = t.meta.size();
        // The number of entries before the push is the index of the new slot. meta and the state
        // and value lists of each column must grow by exactly one here, or slots would no longer
        // line up.
        SlotMeta meta;
        meta.status = m_logChanges ? RecordStatus::Inserted : RecordStatus::Unmodified;
        t.meta.push_back(meta);
        Cell none;
        for (size_t c = 0; c < t.columns.size(); ++c) {
            Column& col = t.columns[c];
            // Columns beyond the end of the buffer get an empty cell.
            Cell& v = c < m_buffer.size() ? m_buffer[c] : none;
            // The state is stored as it is, so null and unassigned remain distinct. The value list
            // gets a filler for both and keeps its length.
            col.state.push_back(v.state);
            const bool has = v.state == CellState::Value;
            switch (col.storage) {
            case StorageClass::Num:
                col.num.push_back(has ? v.num : 0);
                break;
            case StorageClass::Str:
                col.str.push_back(has ? std::move(v.str) : QString());
                break;
            case StorageClass::Bytes:
                col.bytes.push_back(has ? std::move(v.bytes) : QByteArray());
                break;
            }
        }
        auto& order = t.mutableOrder();
        auto at = order.end();
        // m_insertPos is a slot, not a position. If its record has left the order meanwhile, find
        // gives the end and the new record is appended.
        if (m_insertPos >= 0)
            at = std::find(order.begin(), order.end(), m_insertPos);
        order.insert(at, slot);
        if (m_logChanges) {
            t.meta.mut(slot).seq = t.nextSeq++;
            t.changed.push_back(slot);
            UndoEntry e;
            e.kind = UndoEntry::Insert;
            e.slot = slot;
            t.undo.push_back(std::move(e));
        }
        kind = 1;
    } else {
        slot = m_editSlot;
        // An edit without changes leaves no trace: no log entry, no new version and no word to the
        // other cursors.
        if (!m_modified) {
            m_state = dsBrowse;
            m_buffer.clear();
            return;
        }
        st.before(slot);
        Table& t = st.write();
        // A copy of the entry, since the undo entry and the test below need the state from before
        // this edit.
        const SlotMeta m = t.meta.at(slot);
        if (m_logChanges) {
            UndoEntry e;
            e.kind = UndoEntry::Edit;
            e.slot = slot;
            e.meta = m;
            e.values = t.row(slot);
            t.undo.push_back(std::move(e));
            // Only the first edit of an unmodified record keeps an original and enters the list of
            // changes. Later edits, and edits of inserted records, add undo entries alone, so a
            // record edited twice gives one pair in Delta, from its first value to its last.
            if (m.status == RecordStatus::Unmodified) {
                const int org = t.copySlot(slot, RecordStatus::Original);
                SlotMeta& mm = t.meta.mut(slot);
                mm.status = RecordStatus::Modified;
                mm.original = org;
                mm.seq = t.nextSeq++;
                t.changed.push_back(slot);
            }
        }
        for (size_t c = 0; c < m_buffer.size(); ++c)
            if (!cellsEqual(t.columns[c].get(slot), m_buffer[c]))
                t.columns[c].set(slot, m_buffer[c]);
    }
    // The state must change before the cursors are told, or the fields of this cursor would still
    // be read from the buffer that has just been cleared.
    m_state = dsBrowse;
    m_buffer.clear();
    m_modified = false;
    if (kind == 1)
        st.version = Storage::nextVersion();
    // The posting cursor follows its record, wherever the index puts it.
    const int keepPos = m_pos;
    st.after(slot, kind);
    (void)keepPos;
    // The call above goes back to the record that was current, which after an insert is not the
    // new one. If the posted record is hidden by a filter, the cursor stays near its old position.
    resync(slot);
}

void TClientDataSet::Delete()
{
    checkActive();
    // Deleting a record that was never posted only gives up the insert. An edit is cancelled and
    // its record is then deleted.
    if (m_state == dsInsert) {
        Cancel();
        return;
    }
    if (m_state == dsEdit)
        Cancel();
    const int slot = CurrentSlot();
    if (slot < 0)
        dbError(u"%1: 没有可删除的记录"_s.arg(m_name));
    if (BeforeDelete)
        BeforeDelete(*this);
    const int pos = m_pos;
    Storage& st = *m_storage;
    st.before(slot);
    Table& t = st.write();
    auto& order = t.mutableOrder();
    const auto it = std::find(order.begin(), order.end(), slot);
    // Kept in the undo entry, so that UndoLastChange can put the record back at this place.
    const int orderPos = int(it - order.begin());
    if (it != order.end())
        order.erase(it);
    const SlotMeta m = t.meta.at(slot);
    if (m_logChanges) {
        UndoEntry e;
        e.kind = UndoEntry::Delete;
        e.slot = slot;
        e.meta = m;
        e.values = t.row(slot);
        e.orderPos = orderPos;
        t.undo.push_back(std::move(e));
        // A record inserted and deleted again adds up to no change, so it leaves the list and
        // Delta says nothing of it. The undo entry holds its former meta, from which it can
        // return.
        if (m.status == RecordStatus::Inserted) {
            t.meta.mut(slot).status = RecordStatus::Dropped;
            t.changed.erase(std::remove(t.changed.begin(), t.changed.end(), slot), t.changed.end());
        } else {
            SlotMeta& mm = t.meta.mut(slot);
            mm.status = RecordStatus::Deleted;
            // A modified record is in the list already and keeps its seq; entered again, it would
            // be reported twice.
            if (m.status == RecordStatus::Unmodified) {
                mm.seq = t.nextSeq++;
                t.changed.push_back(slot);
            }
        }
    } else {
        // Without the log there is no way back, so the record and any original kept for it are
        // dropped at once.
        t.meta.mut(slot).status = RecordStatus::Dropped;
        if (m.original >= 0)
            t.meta.mut(m.original).status = RecordStatus::Dropped;
        t.changed.erase(std::remove(t.changed.begin(), t.changed.end(), slot), t.changed.end());
    }
    // Other cursors resync themselves; this one stays at the same position.
    for (TClientDataSet* c : std::vector<TClientDataSet*>(st.cursors))
        c->afterStorageChange(slot, 2);
    // The next record has moved up into the place of the deleted one. If the deleted record was
    // the last, the position is pulled back to the new last one.
    setPos(pos, true);
    if (AfterDelete)
        AfterDelete(*this);
}

void TClientDataSet::AppendRecord(const std::vector<OleVariant>& values)
{
    Append();
    try {
        // Values are given to the fields in order. Surplus values are ignored, and the value for a
        // field without a stored column is skipped.
        for (size_t i = 0; i < values.size() && i < m_fields.size(); ++i)
            if (m_fields[i]->m_column >= 0)
                m_fields[i]->SetValue(values[i]);
        Post();
    } catch (...) {
        // Gives up the half-filled record, so that a refused value does not leave the dataset in
        // insert state.
        Cancel();
        throw;
    }
}

// ---------------------------------------------------------------- search

std::vector<int> TClientDataSet::parseFieldList(const QString& names, bool storedOnly) const
{
    // The result holds indexes into m_fields and not column numbers; callers take m_column from
    // the field. storedOnly refuses calculated fields, because sorting and searching read the
    // table directly.
    std::vector<int> out;
    forEachFieldName(names, [&](QStringView n) {
        const TField* f = FieldByName(n);
        if (storedOnly && f->m_column < 0)
            dbError(u"%1: 字段\"%2\"不能用于索引或查找"_s.arg(m_name, n.toString()));
        out.push_back(f->m_index);
    });
    return out;
}

std::shared_ptr<const TClientDataSet::Index> TClientDataSet::indexFor(std::span<const int> columns,
                                                                      bool caseInsensitive)
{
    Storage& st = *m_storage;
    // The cache fits one version of the records, and the first request after a change empties it.
    // All cursors of the storage can share it, because the indexes cover every live record and
    // leave filters out.
    if (st.indexCacheVersion != st.version) {
        st.indexCache.clear();
        st.indexCacheVersion = st.version;
    }
    for (const auto& p : st.indexCache) {
        auto ix = std::static_pointer_cast<const Index>(p);
        // caseIns has the same value for each key of these indexes, so the first entry speaks for
        // all.
        if (std::equal(ix->columns.begin(), ix->columns.end(), columns.begin(), columns.end())
            && !ix->caseIns.empty() && bool(ix->caseIns[0]) == caseInsensitive)
            return ix;
    }
    auto ix = std::make_shared<Index>();
    ix->columns.assign(columns.begin(), columns.end());
    ix->desc.assign(columns.size(), 0);
    ix->caseIns.assign(columns.size(), caseInsensitive ? 1 : 0);
    ix->sorted = st.table->liveOrder();
    const Table& t = *st.table;
    const TFieldDefList& defs = *st.defs;
    // The sort is stable, so records with equal keys stay in record order, and Lookup meets the
    // earliest of them first.
    std::stable_sort(ix->sorted.begin(), ix->sorted.end(), [&](int a, int b) {
        for (int c : columns) {
            const int r = compareSlots(t.columns[size_t(c)], defs[size_t(c)].DataType, a, b, caseInsensitive);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    st.indexCache.push_back(ix);
    return ix;
}

int TClientDataSet::locateSlot(std::span<const int> columns, std::span<const Cell> keys,
                               TLocateOptions options)
{
    // Gives the first position in the view whose record matches all keys, or -1. The ways to it
    // differ in work: a binary search in the sorted view, one in a cached index, or a pass over
    // the rows.
    const bool ci = options & loCaseInsensitive;
    const bool partial = options & loPartialKey;
    const Table& t = *m_storage->table;
    const TFieldDefList& defs = *m_storage->defs;
    const auto& v = view();

    // The index to search: the active one when it is sorted on the same leading fields,
    // else a named one declared on them.
    bool byActive = m_activeIndex && m_activeIndex->columns.size() >= columns.size();
    // A binary search needs the view in ascending order under the same case rule, so a descending
    // key or another case rule excludes the active index.
    for (size_t k = 0; byActive && k < columns.size(); ++k)
        byActive = m_activeIndex->columns[k] == columns[k] && !m_activeIndex->desc[k]
                   && bool(m_activeIndex->caseIns[k]) == ci;
    bool named = false;
    for (size_t d = 0; !byActive && !named && d < m_indexDefs.size(); ++d) {
        // Only the leading fields of a definition count: a search on F_A fits an index on F_A;F_B,
        // a search on F_B does not. The options of the definition play no part, because indexFor
        // builds an ascending index of its own.
        size_t k = 0;
        bool prefix = true;
        forEachFieldName(m_indexDefs[d].Fields, [&](QStringView n) {
            if (k < columns.size()) {
                const TField* f = FindField(n);
                prefix = prefix && f && f->m_column == columns[k];
            }
            ++k;
        });
        named = prefix && k >= columns.size();
    }

    auto search = [&](auto cmpKey, auto isKey) -> int {
        if (byActive) {
            // The 0 is a placeholder for lower_bound's value argument; the keys are captured in
            // cmpKey.
            auto it = std::lower_bound(v.begin(), v.end(), 0, [&](int slot, int) { return cmpKey(slot) < 0; });
            return it != v.end() && isKey(*it) ? int(it - v.begin()) : -1;
        }
        if (named) {
            // Candidates by binary search, then the first in view order.
            auto ix = indexFor(columns, ci);
            const auto& s = ix->sorted;
            auto lo = std::lower_bound(s.begin(), s.end(), 0, [&](int slot, int) { return cmpKey(slot) < 0; });
            // Fills the same table as posOfSlot, so whichever comes first does the work for both.
            if (m_ownView && !m_posOfSlotValid) {
                m_posOfSlot.assign(size_t(t.slotCount()), -1);
                for (size_t i = 0; i < m_view.size(); ++i)
                    m_posOfSlot[size_t(m_view[i])] = int(i);
                m_posOfSlotValid = true;
            }
            const auto& orderPos = m_ownView ? m_posOfSlot : m_storage->orderPositions();
            int best = -1;
            // Equal keys lie in record order here and not in view order, so each of them is looked
            // at for the smallest position. A position of -1 belongs to a record that the view
            // hides.
            for (auto it = lo; it != s.end() && isKey(*it); ++it) {
                const int p = orderPos[size_t(*it)];
                if (p >= 0 && (best < 0 || p < best))
                    best = p;
            }
            return best;
        }
        // Linear search is one pass; an index only pays when one is declared.
        for (size_t i = 0; i < v.size(); ++i)
            if (isKey(v[i]))
                return int(i);
        return -1;
    };

    // One text key, the usual search: compared in place, without the dispatch on types.
    if (columns.size() == 1 && t.columns[size_t(columns[0])].storage == StorageClass::Str
        && keys[0].state == CellState::Value) {
        const Column& first = t.columns[size_t(columns[0])];
        const QStringView key = keys[0].str;
        auto valueAt = [&](int slot) {
            const QStringView value = first.str.at(slot);
            return partial && value.size() > key.size() ? value.first(key.size()) : value;
        };
        auto cmpKey = [&](int slot) {
            // A null cell ranks below every key, in line with its place at the start of an
            // ascending list.
            return first.stateAt(slot) != CellState::Value ? -1 : compareTexts(valueAt(slot), key, ci);
        };
        // Equal texts have equal lengths, with or without case.
        auto isKey = [&](int slot) {
            if (first.stateAt(slot) != CellState::Value)
                return false;
            const QStringView value = valueAt(slot);
            if (value.size() != key.size())
                return false;
            return ci ? compareTexts(value, key, true) == 0
                      : std::memcmp(value.utf16(), key.utf16(), size_t(key.size()) * sizeof(char16_t)) == 0;
        };
        // An empty key is left to the general search: viewTexts holds null cells as empty texts,
        // so the two could not be told apart there, while isKey looks at the state of the cell.
        if (byActive && m_ownView && !key.isEmpty()) {
            // The view is sorted on this field: a binary search over its texts alone.
            const std::vector<ViewKey>& texts = Storage::viewTexts(*this, first);
            if (!ci && !partial) {
                // The whole key in code units: the heads decide most steps.
                const ViewKey probe(keys[0].str);
                auto order = [&](const ViewKey& value) {
                    const int r = value.compare(probe);
                    return r != 2 ? r : compareUnits(value.text, probe.text);
                };
                // Since an entry has the same index in texts and in the view, the distance from
                // the beginning is the position to return.
                const auto it = std::partition_point(texts.begin(), texts.end(),
                                                     [&](const ViewKey& value) { return order(value) < 0; });
                return it != texts.end() && order(*it) == 0 ? int(it - texts.begin()) : -1;
            }
            auto textAt = [&](const ViewKey& entry) {
                const QString& value = entry.text;
                return partial && value.size() > key.size() ? QStringView(value).first(key.size())
                                                            : QStringView(value);
            };
            const auto it = std::partition_point(texts.begin(), texts.end(), [&](const ViewKey& value) {
                return compareTexts(textAt(value), key, ci) < 0;
            });
            if (it == texts.end())
                return -1;
            const QStringView value = textAt(*it);
            // Equal texts have equal lengths, with or without case; a null cell is empty.
            if (value.size() != key.size())
                return -1;
            const bool same = ci ? compareTexts(value, key, true) == 0
                                 : std::memcmp(value.utf16(), key.utf16(),
                                               size_t(key.size()) * sizeof(char16_t)) == 0;
            return same ? int(it - texts.begin()) : -1;
        }
        return search(cmpKey, isKey);
    }
    auto cmpKey = [&](int slot) {
        // Only the last key may match as a prefix. With the keys before it equal, the matches in a
        // sorted list then still lie side by side.
        for (size_t k = 0; k < columns.size(); ++k) {
            const int c = columns[k];
            const int r = compareSlotKey(t.columns[size_t(c)], defs[size_t(c)].DataType, slot, keys[k],
                                         ci, partial && k + 1 == columns.size());
            if (r != 0)
                return r;
        }
        return 0;
    };
    return search(cmpKey, [&](int slot) { return cmpKey(slot) == 0; });
}

bool TClientDataSet::Locate(const QString& keyFields, const std::vector<OleVariant>& keyValues,
                            TLocateOptions options)
{
    return locateValues(keyFields, keyValues.data(), keyValues.size(), options);
}

bool TClientDataSet::Locate(const QString& keyFields, const OleVariant& keyValue, TLocateOptions options)
{
    return locateValues(keyFields, &keyValue, 1, options);
}

bool TClientDataSet::locateValues(const QString& keyFields, const OleVariant* keyValues, size_t count,
                                  TLocateOptions options)
{
    checkActive();
    CheckBrowseMode();
    SmallList<const TField*> fields;
    forEachFieldName(keyFields, [&](QStringView n) {
        const TField* f = FieldByName(n);
        if (f->m_column < 0)
            dbError(u"%1: 字段\"%2\"不能用于索引或查找"_s.arg(m_name, n.toString()));
        fields.push_back(f);
    });
    // A wrong number of values is an error here, whereas Lookup answers it with null.
    if (fields.size() != count)
        dbError(u"%1: 查找字段与值的个数不一致"_s.arg(m_name));
    SmallList<int> columns;
    SmallList<Cell> keys;
    for (size_t i = 0; i < count; ++i) {
        const TField& f = *fields[i];
        columns.push_back(f.m_column);
        try {
            // A text meant for a text field goes into the key as it is and skips the conversion.
            if (keyValues[i].type() == OleVariant::Type::String &&
                storageClassOf(f.DataType()) == StorageClass::Str) {
                Cell c;
                c.state = CellState::Value;
                c.str = keyValues[i].toString();
                keys.push_back(std::move(c));
            } else {
                keys.push_back(variantToCell(f.m_def, keyValues[i]));
            }
        } catch (const Exception&) {
            return false; // a key that the field cannot hold matches no record
        }
    }
    const int pos = locateSlot(columns.span(), keys.span(), options);
    // Scroll event and move come only after a hit, so a search that finds nothing leaves the
    // cursor where it is.
    if (pos < 0)
        return false;
    if (BeforeScroll)
        BeforeScroll(*this);
    setPos(pos);
    return true;
}

OleVariant TClientDataSet::Lookup(const QString& keyFields, const std::vector<OleVariant>& keyValues,
                                  const QString& resultField)
{
    if (!Active())
        return OleVariant();
    const std::vector<int> fields = parseFieldList(keyFields, true);
    if (fields.size() != keyValues.size())
        return OleVariant();
    std::vector<int> columns;
    std::vector<Cell> keys;
    for (size_t i = 0; i < fields.size(); ++i) {
        const TField& f = *m_fields[size_t(fields[i])];
        columns.push_back(f.m_column);
        try {
            keys.push_back(variantToCell(f.m_def, keyValues[i]));
        } catch (const Exception&) {
            return OleVariant();
        }
    }
    // A look-up searches without moving the cursor, through an index of its own.
    const Table& t = *m_storage->table;
    const TFieldDefList& defs = *m_storage->defs;
    auto ix = indexFor(columns, false);
    auto cmpKey = [&](int slot) {
        for (size_t k = 0; k < columns.size(); ++k) {
            const int c = columns[k];
            const int r = compareSlotKey(t.columns[size_t(c)], defs[size_t(c)].DataType, slot, keys[k], false, false);
            if (r != 0)
                return r;
        }
        return 0;
    };
    const auto& s = ix->sorted;
    auto it = std::lower_bound(s.begin(), s.end(), 0, [&](int slot, int) { return cmpKey(slot) < 0; });
    for (; it != s.end() && cmpKey(*it) == 0; ++it) {
        // The index covers all live records and knows nothing of this cursor's filter or master. A
        // hit outside its view is passed over, and the next record with equal keys is tried.
        if (m_ownView && std::find(m_view.begin(), m_view.end(), *it) == m_view.end())
            continue;
        const TField* rf = FieldByName(resultField);
        if (rf->m_column >= 0)
            return cellToVariant(rf->m_def, t.cell(*it, rf->m_column));
        return derivedValueAt(*rf, *it);
    }
    return OleVariant();
}

// A look-up whose result is itself derived (a look-up or calculated field of
// the other dataset) reads it as that dataset would show it on the found row,
// still without moving its cursor. The depth bound stops datasets that look
// each other up from recursing without end.
OleVariant TClientDataSet::derivedValueAt(const TField& field, int slot)
{
    // One count per thread for all datasets together, since a cycle can lead through several of
    // them. Eight nested calls go through, and the ninth answers null.
    thread_local int depth = 0;
    if (depth >= 8 || m_inCalc)
        return OleVariant();
    ++depth;
    const int saved = m_peekSlot;
    // Lets the field read the found record while m_pos stays where it is.
    m_peekSlot = slot;
    OleVariant v;
    try {
        v = field.Value();
    } catch (...) {
        m_peekSlot = saved;
        --depth;
        throw;
    }
    m_peekSlot = saved;
    --depth;
    return v;
}

// ---------------------------------------------------------------- order and filters

void TClientDataSet::SetIndexFieldNames(const QString& fields)
{
    // A closed dataset only notes the fields, and openStorage applies them. Field names and a
    // named index exclude each other: the one set last is in force.
    if (!Active()) {
        m_indexFieldNames = fields;
        if (!fields.isEmpty())
            m_indexName.clear();
        return;
    }
    CheckBrowseMode();
    std::shared_ptr<Index> ix;
    // The index is finished before any member changes, so an unknown field throws and leaves the
    // present order in force. Blank names leave ix null, which means record order.
    if (!fields.trimmed().isEmpty()) {
        ix = std::make_shared<Index>();
        for (int f : parseFieldList(fields, true)) {
            ix->columns.push_back(m_fields[size_t(f)]->m_column);
            ix->desc.push_back(0);
            ix->caseIns.push_back(0);
        }
    }
    // Taken from the old view before it is rebuilt, because a position loses its meaning with the
    // new order.
    const int slot = CurrentSlot();
    m_indexFieldNames = fields;
    m_indexName.clear();
    m_activeIndex = ix;
    rebuildView();
    resync(slot);
    notifyData();
}

void TClientDataSet::AddIndex(const QString& name, const QString& fields, TIndexOptions options,
                              const QString& descFields, const QString& caseInsFields)
{
    // Replaces a definition of the same name, whatever its letter case. An order already in force
    // stays; the new definition counts from the next SetIndexName or opening, and for searches by
    // Locate at once.
    DeleteIndex(name);
    m_indexDefs.push_back(TIndexDef{name, fields, descFields, caseInsFields, options});
}

void TClientDataSet::DeleteIndex(const QString& name)
{
    m_indexDefs.erase(std::remove_if(m_indexDefs.begin(), m_indexDefs.end(),
                                     [&](const TIndexDef& d) { return d.Name.compare(name, Qt::CaseInsensitive) == 0; }),
                      m_indexDefs.end());
}

void TClientDataSet::SetIndexName(const QString& name)
{
    if (!Active()) {
        m_indexName = name;
        if (!name.isEmpty())
            m_indexFieldNames.clear();
        return;
    }
    CheckBrowseMode();
    std::shared_ptr<Index> ix;
    if (!name.isEmpty()) {
        const auto it = std::find_if(m_indexDefs.begin(), m_indexDefs.end(), [&](const TIndexDef& d) {
            return d.Name.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (it == m_indexDefs.end())
            dbError(u"%1: 索引\"%2\"不存在"_s.arg(m_name, name));
        ix = std::make_shared<Index>();
        const QStringList desc = splitFieldNames(it->DescFields);
        const QStringList ci = splitFieldNames(it->CaseInsFields);
        for (int f : parseFieldList(it->Fields, true)) {
            const TField& field = *m_fields[size_t(f)];
            ix->columns.push_back(field.m_column);
            // A key is descending or folded if the option covers the whole index or if the field
            // is named in the matching list: for fields F_A;F_B with DescFields F_B only the
            // second key is reversed.
            ix->desc.push_back((it->Options & ixDescending) ||
                               desc.contains(field.FieldName(), Qt::CaseInsensitive));
            ix->caseIns.push_back((it->Options & ixCaseInsensitive) ||
                                  ci.contains(field.FieldName(), Qt::CaseInsensitive));
        }
        ix->unique = it->Options & (ixUnique | ixPrimary);
    }
    const int slot = CurrentSlot();
    m_indexName = name;
    m_indexFieldNames.clear();
    m_activeIndex = ix;
    rebuildView();
    resync(slot);
    notifyData();
}

void TClientDataSet::applyFilterText(const QString& text, bool on, TFilterOptions options)
{
    // Only binds the text; the callers rebuild the view. With on false or a blank text the former
    // bound filter is cleared.
    std::shared_ptr<const void> bound;
    if (on && Active() && !text.trimmed().isEmpty()) {
        if (!m_filterSource)
            m_filterSource = std::make_unique<CursorFilterSource>(*this);
        dataset::FilterOptions fo;
        fo.caseInsensitive = options & foCaseInsensitive;
        fo.noPartialCompare = options & foNoPartialCompare;
        // Parse and bind before anything changes, so that a bad text leaves all as it was.
        bound = FilterExpression::parse(text)->bind(*m_filterSource, fo);
    }
    m_boundFilter = bound;
}

void TClientDataSet::SetFilter(const QString& text)
{
    if (text == m_filterText)
        return;
    // While the filter is off or the dataset is closed the text is just stored, without being
    // parsed, so a mistake in it does not show here.
    if (m_filtered && Active()) {
        CheckBrowseMode();
        applyFilterText(text, true, m_filterOptions);
        m_filterText = text;
        const int slot = CurrentSlot();
        rebuildView();
        resync(slot);
        First();
        notifyData();
    } else {
        m_filterText = text;
    }
}

void TClientDataSet::SetFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (Active()) {
        CheckBrowseMode();
        // The new value is passed as an argument, since m_filtered may change only after the text
        // has been bound without an exception.
        applyFilterText(m_filterText, on, m_filterOptions);
        m_filtered = on;
        rebuildView();
        setPos(0, true);
        m_bof = true;
        notifyData();
    } else {
        m_filtered = on;
    }
}

void TClientDataSet::SetFilterOptions(TFilterOptions options)
{
    if (options == m_filterOptions)
        return;
    if (m_filtered && Active()) {
        applyFilterText(m_filterText, true, options);
        m_filterOptions = options;
        rebuildView();
        setPos(0, true);
        notifyData();
    } else {
        m_filterOptions = options;
    }
}

// ---------------------------------------------------------------- master-detail

void TClientDataSet::SetMasterSource(TClientDataSet* master, const QString& masterFields,
                                     const QString& detailFields)
{
    // A dataset has one master at most, so it leaves the former master's list before it enters
    // another.
    if (m_master) {
        auto& d = m_master->m_details;
        d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    m_master = master;
    m_masterColumns.clear();
    m_detailColumns.clear();
    if (!master) {
        m_masterKeys.clear();
        if (Active()) {
            rebuildView();
            setPos(0, true);
        }
        return;
    }
    master->m_details.push_back(this);
    // Master fields are kept by field index and read with readCell, so a calculated field can
    // serve as a key. Detail fields are kept by column, because passesMaster compares in the
    // table.
    for (const QString& n : splitFieldNames(masterFields))
        m_masterColumns.push_back(master->FieldByName(n)->m_index);
    for (const QString& n : splitFieldNames(detailFields))
        m_detailColumns.push_back(FieldByName(n)->m_column);
    if (m_masterColumns.size() != m_detailColumns.size())
        dbError(u"%1: 主从字段个数不一致"_s.arg(m_name));
    masterScrolled();
}

void TClientDataSet::masterScrolled()
{
    if (!m_master || !Active())
        return;
    // The keys are read anew and the first matching record becomes current. If the master is
    // closed or has no record, the keys stay empty and passesMaster hides every record. setPos
    // hands the change on to the details of this dataset.
    m_masterKeys.clear();
    if (m_master->Active() && m_master->CurrentSlot() >= 0)
        for (int f : m_masterColumns)
            m_masterKeys.push_back(m_master->readCell(*m_master->m_fields[size_t(f)]));
    rebuildView();
    setPos(0, true);
    m_bof = true;
    notifyData();
}

// ---------------------------------------------------------------- aggregates

void TClientDataSet::SetAggregatesActive(bool on)
{
    m_aggregatesActive = on;
    // Totals are not kept up while aggregates are off, so they are counted again from all live
    // records.
    rebuildAggregates();
}

void TClientDataSet::rebuildAggregates()
{
    for (auto& a : m_aggregates) {
        a->sum = 0;
        a->count = 0;
    }
    if (!m_aggregatesActive || m_aggregates.empty() || !m_storage || !Active())
        return;
    for (int slot : m_storage->table->liveOrder())
        maintainAggregates(slot, +1);
}

// Adds (sign 1) or takes away (sign -1) one live record's share of every aggregate.
void TClientDataSet::maintainAggregates(int slot, int sign)
{
    if (!m_aggregatesActive || m_aggregates.empty() || slot < 0 || !Active())
        return;
    const Table& t = *m_storage->table;
    const RecordStatus s = t.meta.at(slot).status;
    if (s != RecordStatus::Unmodified && s != RecordStatus::Inserted && s != RecordStatus::Modified)
        return;
    const TFieldDefList& defs = *m_storage->defs;
    for (auto& a : m_aggregates) {
        if (a->countAll) {
            a->count += sign;
            continue;
        }
        // The result of one record in raw Currency: for F_A - F_B + 1 with 5 and 2 it is 5 - 2 + 1
        // = 4, at Currency's scale.
        qint64 value = 0;
        bool null = false;
        for (const auto& [col, termSign] : a->terms) {
            if (col <= -999999) {
                null = true;
                break;
            }
            if (col < 0) {
                value += termSign * a->constants[size_t(-1 - col)].raw();
                continue;
            }
            const Column& c = t.columns[size_t(col)];
            // One null term leaves the record out of sum and count alike. Avg therefore divides by
            // the records that took part, and Count(F_A) gives the number of records in which F_A
            // has a value.
            if (c.stateAt(slot) != CellState::Value) {
                null = true;
                break;
            }
            const TFieldDef& def = defs[size_t(col)];
            qint64 raw;
            if (def.DataType == ftCurrency || (def.DataType == ftFMTBcd && def.storeScale() == 4))
                raw = c.num.at(slot);
            else
                raw = cellToCurrency(def, c.get(slot)).raw();
            value += termSign * raw;
        }
        if (null)
            continue;
        a->sum += sign * value;
        a->count += sign;
    }
}

// ---------------------------------------------------------------- controls

void TClientDataSet::DisableControls()
{
    // Calls nest: each one needs its own EnableControls before listeners are called again.
    ++m_disableCount;
}

void TClientDataSet::EnableControls()
{
    // Only the call that ends the nesting notifies, and once, however many changes there were. A
    // surplus call does nothing.
    if (m_disableCount > 0 && --m_disableCount == 0 && m_pendingNotify) {
        m_pendingNotify = false;
        notifyData();
    }
}

int TClientDataSet::AddDataListener(std::function<void(TClientDataSet&)> listener)
{
    // Numbers are not used again, so removing by an old id cannot hit a later listener.
    const int id = m_nextListener++;
    m_listeners.emplace_back(id, std::move(listener));
    return id;
}

void TClientDataSet::RemoveDataListener(int id)
{
    m_listeners.erase(std::remove_if(m_listeners.begin(), m_listeners.end(),
                                     [id](const auto& p) { return p.first == id; }),
                      m_listeners.end());
}

void TClientDataSet::notifyData()
{
    if (m_listeners.empty())
        return;
    if (m_disableCount > 0) {
        m_pendingNotify = true;
        return;
    }
    // The copy lets a listener add or remove listeners while the calls go on; one removed
    // meanwhile is still called this time.
    const auto copy = m_listeners;
    for (const auto& [id, fn] : copy)
        if (fn)
            fn(*this);
}

void TClientDataSet::invalidateLookupCaches()
{
    // The next read of a calculated field runs the look-ups again, although the version of this
    // storage has not changed.
    m_calcSlot = -1;
}
