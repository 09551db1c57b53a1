#pragma once

#include "StoreDriver.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Store;

struct StoreColumn
{
    QString name;
    ColumnType type = ColumnType::Text;
    int size = 0; // characters of text
};

// A table the server may touch. Only names found here ever reach SQL text.
struct StoreTable
{
    QString name;
    QList<StoreColumn> columns;
    QStringList key;

    const StoreColumn* column(const QString& name) const; // case-insensitive
    QString createSql(const StoreDriver& driver) const;
};

// One step of the schema: applied once, in order, inside one transaction, and
// recorded in KIV_SCHEMA_VERSION so a later version adds tables to a database
// without losing its rows.
struct StoreMigration
{
    int version = 0;
    QString name;
    std::function<void(Store&)> apply;
};

namespace StoreSchema {

// The allow-list of tables, case-insensitive; null when the name is not ours.
const StoreTable* table(const QString& name);
const QList<StoreTable>& tables();
// The steps in version order; a later step appends here.
const QList<StoreMigration>& migrations();

// The base-information tables by kind number (TBaseInfoType), 0 to 31.
QString baseInfoTableName(int type);
constexpr int BaseInfoTypeCount = 32;

} // namespace StoreSchema
