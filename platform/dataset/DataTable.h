#pragma once

#include "FieldDef.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

// The storage behind client datasets and their packets: one column per stored
// field, each cut into chunks that are shared between copies. Copying a table
// copies chunk pointers only, and a write copies just the chunk it lands in, so a
// dataset's Data, a clone and the dataset itself share rows until one of them
// changes one.
namespace dataset {

enum class CellState : quint8 { Null = 0, Value = 1, Unassigned = 2 };

// The state of one stored record. Original holds the values a modified record
// had when it was loaded; Dropped marks a slot nothing refers to any more.
enum class RecordStatus : quint8 { Unmodified, Inserted, Modified, Deleted, Original, Dropped };

enum class StorageClass : quint8 { Num, Str, Bytes };

StorageClass storageClassOf(TFieldType type);

// One cell as it is read and written: which member holds the value depends on the
// column's storage class.
struct Cell
{
    CellState state = CellState::Null;
    qint64 num = 0;
    QString str;
    QByteArray bytes;

    bool isNull() const { return state != CellState::Value; }
    double asDouble() const { return std::bit_cast<double>(num); }
    static qint64 fromDouble(double v) { return std::bit_cast<qint64>(v); }
};

constexpr int ChunkBits = 10;
constexpr int ChunkSize = 1 << ChunkBits;

// A growable vector cut into shared chunks, copied on write one chunk at a time.
template <class T> class ChunkedVector
{
public:
    int size() const { return m_size; }

    const T& at(int i) const { return (*m_chunks[size_t(i >> ChunkBits)])[size_t(i & (ChunkSize - 1))]; }
    // The elements of one chunk (ChunkSize of them, fewer in the last), for scans.
    const T* chunk(int c) const { return m_chunks[size_t(c)]->data(); }

    T& mut(int i)
    {
        auto& chunk = m_chunks[size_t(i >> ChunkBits)];
        if (chunk.use_count() > 1)
            chunk = std::make_shared<std::vector<T>>(*chunk);
        return (*chunk)[size_t(i & (ChunkSize - 1))];
    }

    void push_back(T value)
    {
        if ((m_size & (ChunkSize - 1)) == 0) {
            auto chunk = std::make_shared<std::vector<T>>();
            chunk->reserve(ChunkSize);
            m_chunks.push_back(std::move(chunk));
        } else if (m_chunks.back().use_count() > 1) {
            auto copy = std::make_shared<std::vector<T>>();
            copy->reserve(ChunkSize);
            copy->insert(copy->end(), m_chunks.back()->begin(), m_chunks.back()->end());
            m_chunks.back() = std::move(copy);
        }
        m_chunks.back()->push_back(std::move(value));
        ++m_size;
    }

    // Appends values[0, n), moved, a chunk at a time: for filling a column in one go.
    void append(T* values, int n)
    {
        int done = 0;
        while (done < n) {
            const int room = ChunkSize - (m_size & (ChunkSize - 1));
            if (room == ChunkSize || m_chunks.back().use_count() > 1)
                push_back(std::move(values[done++])); // a new or a shared last chunk
            else {
                const int take = std::min(room, n - done);
                auto& chunk = *m_chunks.back();
                chunk.insert(chunk.end(), std::make_move_iterator(values + done),
                             std::make_move_iterator(values + done + take));
                m_size += take;
                done += take;
            }
        }
    }

    // Up to n new default elements at the end, as many as the last chunk (a new one if it is
    // full) has room for, to be filled in place; returns the first, their count in *got.
    T* grow(int n, int* got)
    {
        int room = 0;
        auto& chunk = tail(&room);
        const int take = std::min(room, n);
        const size_t at = chunk.size();
        chunk.resize(at + size_t(take));
        m_size += take;
        *got = take;
        return chunk.data() + at;
    }

    // The last chunk, unshared and with room (a new one when it is full), for appending to in
    // place: its room in *room; added(n) counts the n elements then appended to it.
    std::vector<T>& tail(int* room)
    {
        if ((m_size & (ChunkSize - 1)) == 0) {
            auto chunk = std::make_shared<std::vector<T>>();
            chunk->reserve(ChunkSize);
            m_chunks.push_back(std::move(chunk));
        } else if (m_chunks.back().use_count() > 1) {
            m_chunks.back() = std::make_shared<std::vector<T>>(*m_chunks.back());
            m_chunks.back()->reserve(ChunkSize);
        }
        *room = ChunkSize - (m_size & (ChunkSize - 1));
        return *m_chunks.back();
    }
    void added(int n) { m_size += n; }

    void reserve(int n) { m_chunks.reserve(size_t((n + ChunkSize - 1) >> ChunkBits)); }

private:
    std::vector<std::shared_ptr<std::vector<T>>> m_chunks;
    int m_size = 0;
};

struct Column
{
    StorageClass storage = StorageClass::Num;
    ChunkedVector<CellState> state;
    ChunkedVector<qint64> num;
    ChunkedVector<QString> str;
    ChunkedVector<QByteArray> bytes;

    CellState stateAt(int slot) const { return state.at(slot); }
    Cell get(int slot) const;
    void set(int slot, const Cell& cell);
    void append(const Cell& cell);
    void append(Cell&& cell);
    // The empty value of the storage class, for padding a new slot.
    void appendNull();
};

struct SlotMeta
{
    RecordStatus status = RecordStatus::Unmodified;
    int original = -1; // slot holding the loaded values of a modified or deleted record
    int seq = 0;       // order of the first change, for the delta
};

// One undoable change: the record's state and values before it.
struct UndoEntry
{
    enum Kind : quint8 { Insert, Edit, Delete };
    Kind kind = Edit;
    int slot = -1;
    SlotMeta meta;
    std::vector<Cell> values; // empty when the change was an insert
    int orderPos = -1;        // where the record stood in the order (-1: it was not there)
};

struct Table
{
    std::vector<Column> columns;
    ChunkedVector<SlotMeta> meta;
    // Live records in record order (slots).
    std::shared_ptr<std::vector<int>> order = std::make_shared<std::vector<int>>();
    // Slots with pending changes, in the order of their first change.
    std::vector<int> changed;
    std::vector<UndoEntry> undo;
    int nextSeq = 1;

    int slotCount() const { return meta.size(); }
    const std::vector<int>& liveOrder() const { return *order; }
    std::vector<int>& mutableOrder()
    {
        if (order.use_count() > 1)
            order = std::make_shared<std::vector<int>>(*order);
        return *order;
    }

    // A new slot with every cell null (or unassigned); returns its number.
    int appendSlot(RecordStatus status, CellState fill = CellState::Null);
    Cell cell(int slot, int column) const { return columns[size_t(column)].get(slot); }
    std::vector<Cell> row(int slot) const;
    void setRow(int slot, const std::vector<Cell>& values);
    int copySlot(int from, RecordStatus status);

    static std::shared_ptr<Table> create(const TFieldDefList& storedDefs);
    void addColumn(TFieldType type);
};

} // namespace dataset
