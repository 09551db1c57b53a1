#pragma once

#include "DataTable.h"
#include "FieldDef.h"
#include "FieldValue.h"
#include "OleVariant.h"

#include <memory>
#include <unordered_map>
#include <vector>

// The immutable content of a client dataset's Data or Delta: field definitions,
// records and the change log. Packets share their rows with the dataset they came
// from; handing one around or keeping it costs nothing.
//
// Records are numbered 0..recordCount()-1. In a data packet the first
// liveRecordCount() records are the dataset's rows in record order (unmodified,
// inserted or modified); after them come the change log's deleted records and the
// loaded values of modified ones. In a delta every record is a change, in the order
// the changes were first made: an inserted record; an Original record followed by
// its Modified record, which assigns only the fields that changed; or a deleted
// record with the values it had when loaded.
class DataPacket
{
public:
    using RecordStatus = dataset::RecordStatus;
    using CellState = dataset::CellState;

    DataPacket(std::shared_ptr<const TFieldDefList> fields,
               std::shared_ptr<const dataset::Table> table, bool isDelta = false);

    const TFieldDefList& fields() const { return *m_fields; }
    const std::shared_ptr<const TFieldDefList>& sharedFields() const { return m_fields; }
    int fieldCount() const { return int(m_fields->size()); }
    // Case-insensitive; -1 when there is no such field.
    int fieldIndex(QStringView name) const;

    bool isDelta() const { return m_isDelta; }
    int recordCount() const { return m_liveCount + int(m_extra.size()); }
    int liveRecordCount() const { return m_liveCount; }
    RecordStatus status(int record) const;
    // The record holding the loaded values of a Modified (or Deleted) record; -1 if none.
    int originalOf(int record) const;
    CellState cellState(int record, int field) const;
    bool isNull(int record, int field) const { return cellState(record, field) != CellState::Value; }
    // Null for a null or unassigned cell.
    OleVariant value(int record, int field) const;
    dataset::Cell cell(int record, int field) const;

    // Number of changed records (for a delta: the changes, not the Original records).
    int changeCount() const;

    // The storage the records live in, and the slot of a record in it.
    const std::shared_ptr<const dataset::Table>& table() const { return m_table; }
    int slotOf(int record) const
    {
        return record < m_liveCount ? (*m_order)[size_t(record)] : m_extra[size_t(record - m_liveCount)];
    }

    // Same fields and the same records with the same states and values.
    friend bool operator==(const DataPacket& a, const DataPacket& b);

private:
    std::shared_ptr<const TFieldDefList> m_fields;
    std::shared_ptr<const dataset::Table> m_table;
    std::shared_ptr<const std::vector<int>> m_order;
    std::vector<int> m_extra; // slots of deleted and original records
    std::unordered_map<int, int> m_extraRecordOfSlot;
    int m_liveCount = 0;
    bool m_isDelta = false;
};

