#pragma once

#include "StoreDriver.h"

#include "catalogue/CatalogueSchema.h"

#include <QList>
#include <QString>

#include <functional>

class Store;

// One step of the schema: applied once, in order, inside one transaction, and
// recorded in KIV_SCHEMA_VERSION, so that a later version adds tables to a
// database without losing its rows. A later step appends to migrations().
struct StoreMigration
{
    int version = 0;
    QString name;
    std::function<void(Store&)> apply;
};

namespace StoreSchema {

// The allow-list of tables: the catalogue's tables and the server's own
// (KIV_...), case-insensitive; null when the name is not ours. Only names
// found here ever reach SQL text.
const SchemaTable* table(const QString& name);
// A view of the catalogue, or null.
const SchemaView* view(const QString& name);

const QList<StoreMigration>& migrations();

SqlDialect dialectOf(StoreSettings::Driver driver);

} // namespace StoreSchema
