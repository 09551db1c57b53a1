/*
 * Presents a shared table as numbered records: live rows first, in the table's order, then the
 * extra slots its change log needs. The constructor fixes this numbering once, and the record
 * accessors turn a record into a slot with slotOf before reading the table. Counting and
 * comparison go through those accessors, so they work on records, not slots.
 */
#include "DataPacket.h"

using namespace dataset;

DataPacket::DataPacket(std::shared_ptr<const TFieldDefList> fields,
                       std::shared_ptr<const Table> table, bool isDelta)
    : m_fields(std::move(fields)), m_table(std::move(table)), m_isDelta(isDelta)
{
    // The field list is settled before the table, because a missing table is created from it.
    if (!m_fields)
        m_fields = std::make_shared<TFieldDefList>();
    if (!m_table)
        m_table = Table::create(*m_fields);
    m_order = m_table->order;
    m_liveCount = int(m_order->size());
    // The change log's records that are not rows: deleted ones and the loaded
    // values of modified ones, each once.
    auto addExtra = [this](int slot) {
        if (slot < 0 || m_extraRecordOfSlot.count(slot))
            return;
        // The number is taken before the slot is pushed: with 3 live rows, the first extra slot
        // becomes record 3 and the next record 4.
        m_extraRecordOfSlot.emplace(slot, m_liveCount + int(m_extra.size()));
        m_extra.push_back(slot);
    };
    for (int slot : m_table->changed) {
        const SlotMeta& m = m_table->meta.at(slot);
        if (m.status == RecordStatus::Deleted) {
            addExtra(m.original);
            addExtra(slot);
        } else if (m.status == RecordStatus::Modified) {
            addExtra(m.original);
        }
    }
}

int DataPacket::fieldIndex(QStringView name) const
{
    for (size_t i = 0; i < m_fields->size(); ++i)
        if (QStringView((*m_fields)[i].Name).compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

RecordStatus DataPacket::status(int record) const
{
    return m_table->meta.at(slotOf(record)).status;
}

int DataPacket::originalOf(int record) const
{
    const int original = m_table->meta.at(slotOf(record)).original;
    if (original < 0)
        return -1;
    if (m_isDelta)
        return original; // delta tables are built with records as slots
    // Outside a delta the original is a slot and must be translated; one that was not numbered as
    // an extra also gives -1.
    const auto it = m_extraRecordOfSlot.find(original);
    return it == m_extraRecordOfSlot.end() ? -1 : it->second;
}

CellState DataPacket::cellState(int record, int field) const
{
    return m_table->columns[size_t(field)].stateAt(slotOf(record));
}

Cell DataPacket::cell(int record, int field) const
{
    return m_table->columns[size_t(field)].get(slotOf(record));
}

OleVariant DataPacket::value(int record, int field) const
{
    return cellToVariant((*m_fields)[size_t(field)], cell(record, field));
}

int DataPacket::changeCount() const
{
    int n = 0;
    for (int r = 0; r < recordCount(); ++r) {
        const RecordStatus s = status(r);
        if (s == RecordStatus::Inserted || s == RecordStatus::Modified || s == RecordStatus::Deleted)
            ++n;
    }
    return n;
}

bool operator==(const DataPacket& a, const DataPacket& b)
{
    // Equal field lists and record counts are established first, so the loops can use a's bounds
    // to index b.
    if (a.fields() != b.fields() || a.recordCount() != b.recordCount() ||
        a.liveRecordCount() != b.liveRecordCount() || a.isDelta() != b.isDelta())
        return false;
    for (int r = 0; r < a.recordCount(); ++r) {
        if (a.status(r) != b.status(r) || a.originalOf(r) != b.originalOf(r))
            return false;
        for (int f = 0; f < a.fieldCount(); ++f)
            if (!cellsEqual(a.cell(r, f), b.cell(r, f)))
                return false;
    }
    return true;
}
