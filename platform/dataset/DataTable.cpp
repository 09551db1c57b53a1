#include "DataTable.h"

namespace dataset {

StorageClass storageClassOf(TFieldType type)
{
    switch (type) {
    case ftString:
    case ftWideString:
    case ftMemo:
        return StorageClass::Str;
    case ftBlob:
        return StorageClass::Bytes;
    default:
        return StorageClass::Num;
    }
}

Cell Column::get(int slot) const
{
    Cell c;
    c.state = state.at(slot);
    if (c.state != CellState::Value)
        return c;
    switch (storage) {
    case StorageClass::Num:
        c.num = num.at(slot);
        break;
    case StorageClass::Str:
        c.str = str.at(slot);
        break;
    case StorageClass::Bytes:
        c.bytes = bytes.at(slot);
        break;
    }
    return c;
}

void Column::set(int slot, const Cell& cell)
{
    state.mut(slot) = cell.state;
    const bool has = cell.state == CellState::Value;
    switch (storage) {
    case StorageClass::Num:
        if (num.at(slot) != (has ? cell.num : 0))
            num.mut(slot) = has ? cell.num : 0;
        break;
    case StorageClass::Str:
        if (has || !str.at(slot).isNull())
            str.mut(slot) = has ? cell.str : QString();
        break;
    case StorageClass::Bytes:
        if (has || !bytes.at(slot).isNull())
            bytes.mut(slot) = has ? cell.bytes : QByteArray();
        break;
    }
}

void Column::append(const Cell& cell)
{
    append(Cell(cell));
}

void Column::append(Cell&& cell)
{
    state.push_back(cell.state);
    const bool has = cell.state == CellState::Value;
    switch (storage) {
    case StorageClass::Num:
        num.push_back(has ? cell.num : 0);
        break;
    case StorageClass::Str:
        str.push_back(has ? std::move(cell.str) : QString());
        break;
    case StorageClass::Bytes:
        bytes.push_back(has ? std::move(cell.bytes) : QByteArray());
        break;
    }
}

void Column::appendNull()
{
    state.push_back(CellState::Null);
    switch (storage) {
    case StorageClass::Num:
        num.push_back(0);
        break;
    case StorageClass::Str:
        str.push_back(QString());
        break;
    case StorageClass::Bytes:
        bytes.push_back(QByteArray());
        break;
    }
}

int Table::appendSlot(RecordStatus status, CellState fill)
{
    const int slot = meta.size();
    SlotMeta m;
    m.status = status;
    meta.push_back(m);
    for (Column& c : columns) {
        c.appendNull();
        if (fill != CellState::Null)
            c.state.mut(slot) = fill;
    }
    return slot;
}

std::vector<Cell> Table::row(int slot) const
{
    std::vector<Cell> values;
    values.reserve(columns.size());
    for (const Column& c : columns)
        values.push_back(c.get(slot));
    return values;
}

void Table::setRow(int slot, const std::vector<Cell>& values)
{
    for (size_t i = 0; i < columns.size() && i < values.size(); ++i)
        columns[i].set(slot, values[i]);
}

int Table::copySlot(int from, RecordStatus status)
{
    const int slot = meta.size();
    SlotMeta m;
    m.status = status;
    meta.push_back(m);
    for (Column& c : columns)
        c.append(c.get(from));
    return slot;
}

std::shared_ptr<Table> Table::create(const TFieldDefList& storedDefs)
{
    auto table = std::make_shared<Table>();
    for (const TFieldDef& def : storedDefs)
        table->addColumn(def.DataType);
    return table;
}

void Table::addColumn(TFieldType type)
{
    Column c;
    c.storage = storageClassOf(type);
    for (int i = 0; i < slotCount(); ++i)
        c.appendNull();
    columns.push_back(std::move(c));
}

} // namespace dataset
