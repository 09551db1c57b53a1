#pragma once

#include "OleVariant.h"
#include "catalogue/Catalogue.h"
#include "dataset/FieldDef.h"

#include <QList>
#include <QVariantList>

#include <memory>

class DataPacket;
class Store;
class StoreDriver;
struct LayoutRows;

// What a save tells its caller (oErrorCount, oMessage): 0 and empty when every
// row was applied.
struct SaveResult
{
    int errorCount = 0;
    QString message;
};

struct SchemaTable;

namespace DeltaSave {

// The schema's table a station may write under this name: "不能保存到表 …" for a name the
// schema does not know and for the server's own tables (KIV_…: id counters, operations
// already done, card charges), which its rules alone write.
const SchemaTable& stationTable(const QString& name);

// The packet a station passed: a packet, or its binary form; null for a null or empty
// value. A malformed binary form throws EConvertError.
std::shared_ptr<const DataPacket> packetIn(const OleVariant& v);

// Applies a client dataset's delta to table (a table of the schema, never a
// name the client made up), rows in their order, in one transaction: an
// insert adds its row; a modification or deletion finds its row by the key
// AND every value the row had when it was read, so a row someone else changed
// since fails the save instead of being overwritten. Every row's shop is judged
// as stored (docs/station/login-rules.md, "Shops"): a modification or deletion
// reads the row's shop, and its parent's where the catalogue names one, and a
// row of a shop outside the acting user's group refuses the save. The first
// failure rolls everything back. A null delta saves nothing.
SaveResult saveDelta(Store& store, const QString& table, const OleVariant& delta);
// The same, answered in the out parameters the server methods hand back.
void saveDelta(Store& store, const QString& table, const OleVariant& delta, int& oErrorCount,
               QString& oMessage);

// A change set: a packet (or the delta of one) whose rows name a table
// (F_Table) and carry its delta (F_Delta, a packet or its binary form);
// F_OPERATION, when present, is the caller's and ignored here. Every table's
// delta goes in one transaction, rows in the given order.
SaveResult saveChangeSet(Store& store, const OleVariant& changeSet);

// The rows of a change set as the station built them, in its order: each one's table (as
// sent) and delta. The set's own change log (originals of edited rows, deleted rows) is
// not a save and is left out; a set without F_Table or F_Delta is refused.
struct ChangeSetRow
{
    QString table;
    OleVariant delta;
};
QList<ChangeSetRow> changeSetRows(const OleVariant& changeSet);

// Applies inside the caller's transaction; throws on the first failure.
void applyDelta(Store& store, const QString& table, const DataPacket& delta);

// While one lives, the saves of this thread copy rows as another store keeps them (a shop's
// local server taking the central copy of its bills): their user columns keep whom they
// name. Elsewhere the server writes a table's user columns (the catalogue's "user" lines)
// as the acting user, whatever the set says, and checks its "person" columns.
class CopiedRows
{
public:
    CopiedRows();
    ~CopiedRows();
    CopiedRows(const CopiedRows&) = delete;
    CopiedRows& operator=(const CopiedRows&) = delete;
};

} // namespace DeltaSave

// A data packet of rows read for a catalogue layout through the driver's
// connection.
std::shared_ptr<const DataPacket> packetOf(const StoreDriver& driver,
                                           const QList<const CatalogueField*>& fields,
                                           const QList<QVariantList>& rows);
// The same for rows a LayoutQuery read.
std::shared_ptr<const DataPacket> packetOf(const LayoutRows& rows);
// The field definitions packetOf() gives its packet.
std::shared_ptr<const TFieldDefList> packetDefs(const QList<const CatalogueField*>& fields);
// The packet packetOf(LayoutQuery::select(...)) gives, read straight from the
// rows (LayoutQuery::selectPacket).
std::shared_ptr<const DataPacket> selectedPacket(const QSqlDatabase& db, const QString& object,
                                                 const QList<const CatalogueField*>& fields,
                                                 const QString& where = {},
                                                 const QVariantList& binds = {},
                                                 const QString& orderBy = {});
std::shared_ptr<const DataPacket> selectedPacket(const QSqlDatabase& db,
                                                 const CatalogueDataSet& layout,
                                                 const QString& where = {},
                                                 const QVariantList& binds = {},
                                                 const QString& orderBy = {});
// The packet of a select of the caller's, as queryPacket() answers it.
std::shared_ptr<const DataPacket> queriedPacket(const QSqlDatabase& db,
                                                const QList<const CatalogueField*>& fields,
                                                const QString& sql, const QVariantList& binds);
