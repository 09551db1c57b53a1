#pragma once

#include "OleVariant.h"
#include "catalogue/Catalogue.h"
#include "store/ShopArgument.h"

#include <QString>
#include <QVariantList>

struct ServerContext;
class Store;

// The argument forms the back-office browsers send, read as values: shop lists, periods
// and row numbers are bound, never put into SQL.
namespace BackOffice {

// "field IN (?, …)" for the method's shop argument, read as its row in methods/ShopLists.h
// declares (readShops).
QString shopWhere(const RpcMethodInfo& method, const QString& field, const QString& shops,
                  QVariantList& binds);

// "field >= ? AND field <= ?" for a period of two texts as the stations send them (a date,
// a date and time, or empty for an open side), bound as the column's type (a date column
// compares days only).
QString periodWhere(Store& store, const QString& field, CatalogueFieldType type,
                    const QString& start, const QString& end, QVariantList& binds);

// The rows of a table that no station layout follows, every column the catalogue lists.
OleVariant tableRows(ServerContext& ctx, const QString& table, const QString& where = {},
                     const QVariantList& binds = {}, const QString& orderBy = {});
// The rows of a table the server keeps itself (StoreSchema's own tables), every column.
OleVariant ownTableRows(ServerContext& ctx, const QString& table, const QString& where = {},
                        const QVariantList& binds = {}, const QString& orderBy = {});
// The rows of a shared dataset's table as that dataset's layout holds them.
OleVariant layoutRows(ServerContext& ctx, const QString& module, const QString& dataSet,
                      const QString& where = {}, const QVariantList& binds = {},
                      const QString& orderBy = {});

// A change set's delta saved to one table only: every row must be that table's.
void saveOnly(ServerContext& ctx, const QString& table, const OleVariant& delta, int& oErrorCount,
              QString& oMessage);

// Deletes the rows of a key in one transaction; false and the reason when there is none.
bool deleteByKey(ServerContext& ctx, const QString& table, const QString& keyField,
                 const QVariant& key, QString& oMessage);

// A day's number as text ("12"), or a failure in the system's words.
int recordNumber(const QString& text);

} // namespace BackOffice
