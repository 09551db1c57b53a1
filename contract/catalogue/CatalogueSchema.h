#pragma once

#include "Catalogue.h"

#include <QHash>

// The application server's tables and views, derived from the dataset
// catalogue: a table holds every data field of all the layouts that follow it;
// a view selects its layouts' columns from its base table and joins.

struct SchemaColumn
{
    QString name;
    CatalogueFieldType type = CatalogueFieldType::String;
    int size = 0;
    int precision = 0; // decimals, always given here
    int scale = 0;
    // A password digest, a verification word or a key: no query of a report shows it.
    bool secret = false;

    // Money: a fixed decimal with decimals, which the server reads and writes
    // as Currency (on SQLite an INTEGER of ten-thousandths). A whole-number
    // decimal (the server's id counters) is not.
    bool isMoney() const
    {
        return (type == CatalogueFieldType::Decimal && scale > 0) ||
               type == CatalogueFieldType::Currency;
    }

    // The column as a field of a packet that carries the table's rows.
    CatalogueField field() const
    {
        CatalogueField f;
        f.name = name;
        f.type = type;
        f.size = size;
        f.precision = precision;
        f.scale = scale;
        return f;
    }
};

struct SchemaTable
{
    QString name;
    QList<SchemaColumn> columns;
    QStringList key;
    QList<QStringList> indexes;
    QStringList layouts; // the datasets that follow it, "module.name"
    // Who a row names (the catalogue's "user", "person" and "shop" lines): the columns the
    // server writes as the acting user, the columns naming somebody else, and the column
    // naming the row whose shop a row takes besides its own, with that row's
    // "table.column".
    QStringList actingUser{};
    QStringList persons{};
    QString shopThrough{};
    QString shopThroughTable{};

    const SchemaColumn* column(const QString& name) const; // case-insensitive
};

struct SchemaViewColumn
{
    QString name;
    int source = 0; // 0 the base table, n the n-th join
    QString sourceColumn;
    SchemaColumn type;
};

struct SchemaView
{
    QString name;
    QString base;
    QList<CatalogueViewJoin> joins;
    QList<SchemaViewColumn> columns;
    QStringList layouts;

    const SchemaViewColumn* column(const QString& name) const;
};

// Two layouts of one table (or view) that declare a column differently.
struct SchemaDisagreement
{
    QString object;
    QString column;
    QStringList declarations; // "cdsX: text 20" for every layout that differs
    QString chosen;
};

enum class SqlDialect { SQLite, PostgreSQL };

class CatalogueSchema
{
public:
    // Throws EConvertError when a view names a table, view or column that
    // does not exist.
    static CatalogueSchema build(const Catalogue& catalogue);
    static const CatalogueSchema& instance(); // of the built-in catalogue

    const QList<SchemaTable>& tables() const { return m_tables; }
    const QList<SchemaView>& views() const { return m_views; }
    const QList<SchemaDisagreement>& disagreements() const { return m_disagreements; }
    const SchemaTable* table(const QString& name) const;
    const SchemaView* view(const QString& name) const;

    // CREATE TABLE and CREATE VIEW statements, views in dependency order.
    QStringList createStatements(SqlDialect dialect) const;
    // The CREATE TABLE and CREATE INDEX statements of one table; none when
    // the schema has no such table.
    QStringList createTableStatements(const QString& name, SqlDialect dialect) const;
    static QString columnType(const SchemaColumn& column, SqlDialect dialect);
    // The SELECT body of a view.
    QString viewSelect(const SchemaView& view) const;

private:
    SchemaTable* mutableTable(const QString& name);
    void mergeColumn(SchemaTable& table, const CatalogueField& field, const QString& layout);

    QList<SchemaTable> m_tables;
    QList<SchemaView> m_views;
    QList<SchemaDisagreement> m_disagreements;
    // every declaration of a column, for the disagreement list
    QHash<QString, QList<std::pair<QString, SchemaColumn>>> m_declared;
};

// "text 20", "dec 9.2" ...: how a column is written in the catalogue.
QString schemaColumnText(const SchemaColumn& column);
