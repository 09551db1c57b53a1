#pragma once

#include "catalogue/Catalogue.h"
#include "dataset/DataPacket.h"
#include "dataset/DataTable.h"
#include "dataset/RecentTexts.h"

#include <memory>

#include <QSqlDatabase>
#include <QVariant>

class StoreDriver;

// Rows of one dataset layout read from the server table or view the layout
// follows: exactly the layout's data fields, in its order, so that the packet
// built from them opens into the station's dataset. The values of money
// columns are already read exactly (a Currency in each QVariant).
struct LayoutRows
{
    QString object; // the table or view read
    QList<const CatalogueField*> fields;
    QList<QVariantList> rows;
    const StoreDriver* driver = nullptr; // of the connection read, for the other values
};

// A field a read fills from a small table held in memory instead of a join the database
// would look up again for every row: select answers each key once (column 0) with the
// field's value (column 1), and keyColumn of the table read gives a row's key. A null key, or
// one the small table lacks, leaves the field null, as a left join does.
struct LayoutLookup
{
    QString table;     // the view's base table, read in its place
    QString field;     // the field filled
    QString keyColumn; // of table
    QString select;    // fixed text, no values
};

class LayoutQuery
{
public:
    // The layout of module.dataSet; throws EDatabaseError when it is unknown or
    // follows no server object.
    static const CatalogueDataSet& layout(const QString& module, const QString& dataSet);
    // where and orderBy are fixed texts of the caller with ? for every value;
    // no client text is ever put into them.
    static QString selectSql(const QString& object, const QList<const CatalogueField*>& fields,
                             const QString& where, const QString& orderBy);
    static QString selectSql(const QString& object, const QStringList& columns,
                             const QString& where, const QString& orderBy);
    static LayoutRows select(const QSqlDatabase& db, const QString& object,
                             const QList<const CatalogueField*>& fields,
                             const QString& where = {}, const QVariantList& binds = {},
                             const QString& orderBy = {});
    static LayoutRows select(const QSqlDatabase& db, const CatalogueDataSet& layout,
                             const QString& where = {}, const QVariantList& binds = {},
                             const QString& orderBy = {})
    {
        return select(db, layout.schemaObject, layout.dataFields(), where, binds, orderBy);
    }
    // The same rows straight into a data packet whose field i (defs[i]) column i
    // fills: the cells storeRead() and the fields would make of select()'s
    // rows, without a value list per row. Throws EDatabaseError when a stored
    // value does not fit its field.
    static std::shared_ptr<const DataPacket>
    selectPacket(const QSqlDatabase& db, const QString& object,
                 const QList<const CatalogueField*>& fields,
                 const std::shared_ptr<const TFieldDefList>& defs, const QString& where = {},
                 const QVariantList& binds = {}, const QString& orderBy = {});
    // selectPacket() of view, reading lookup.table with lookup.field from the small table;
    // where and orderBy name the table's columns. Null where the small table cannot stand in
    // for the join exactly (a key answered twice, a value beyond its field): the caller then
    // reads the view.
    static std::shared_ptr<const DataPacket>
    selectPacketLookingUp(const QSqlDatabase& db, const QString& view, const LayoutLookup& lookup,
                          const QList<const CatalogueField*>& fields,
                          const std::shared_ptr<const TFieldDefList>& defs,
                          const QString& where = {}, const QVariantList& binds = {},
                          const QString& orderBy = {});
};

// The rows of a select of the caller's into a data packet as selectPacket()
// reads them, column i into field i, every value as it is stored.
std::shared_ptr<const DataPacket> queryRowsPacket(const QSqlDatabase& db,
                                                  const QList<const CatalogueField*>& fields,
                                                  const std::shared_ptr<const TFieldDefList>& defs,
                                                  const QString& sql, const QVariantList& binds);

class RowReader;

// A data packet filled row by row from a RowReader: each cell read() as queryRowsPacket()
// reads it, or one the caller worked out and set(), for a read whose fields are more than
// the select's columns. A stored text beyond its field widens the field, as packetOf() does.
class PacketFiller
{
public:
    PacketFiller(const StoreDriver& driver, const QList<const CatalogueField*>& fields,
                 const std::shared_ptr<const TFieldDefList>& defs);
    ~PacketFiller();
    PacketFiller(const PacketFiller&) = delete;
    PacketFiller& operator=(const PacketFiller&) = delete;

    const TFieldDef& def(int field) const { return m_defs[size_t(field)]; }
    // Field's cell of the row being filled from the reader's column, as it is stored.
    void read(int field, const RowReader& r, int column);
    void set(int field, dataset::Cell cell) { m_row[size_t(field)] = std::move(cell); }
    // The cell of the row being filled, as read() or set() left it.
    const dataset::Cell& cell(int field) const { return m_row[size_t(field)]; }
    // Field's cell as another filler of the same fields read it: a text beyond the field
    // widens the field, as read() does.
    void put(int field, const dataset::Cell& cell);
    // Adds the row being filled; every field is set or read before.
    void endRow();
    std::shared_ptr<const DataPacket> packet();

private:
    // The last chunk of a column's states and values, appended to in place: a long read adds
    // its rows there without the chunked vectors' checks per cell, and counts them into the
    // vectors a chunk at a time (and before the packet is handed over).
    struct Tail
    {
        std::vector<dataset::CellState>* state = nullptr;
        std::vector<qint64>* num = nullptr;
        std::vector<QString>* str = nullptr;
        std::vector<QByteArray>* bytes = nullptr;
    };
    void countTails();
    void takeTails();

    const StoreDriver& m_driver;
    QList<const CatalogueField*> m_fields;
    TFieldDefList m_defs;
    std::shared_ptr<dataset::Table> m_table;
    std::vector<dataset::Cell> m_row;
    std::vector<dataset::RecentTexts> m_recent;
    std::vector<Tail> m_tails;
    int m_tailRoom = 0; // rows the tails still take
    int m_tailRows = 0; // rows in the tails not yet counted
};

// The ids of a quoted comma list as the station sends shop lists
// ("'001','002'"); blanks and empty entries are dropped.
QStringList parseQuotedIdList(const QString& text);
