#include "StoreSchema.h"

#include "Store.h"

#include "DefineUnt.h"
#include "catalogue/Catalogue.h"

#include <QHash>

using namespace Qt::StringLiterals;

const StoreColumn* StoreTable::column(const QString& name) const
{
    for (const StoreColumn& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QString StoreTable::createSql(const StoreDriver& driver) const
{
    QString sql = u"CREATE TABLE IF NOT EXISTS "_s + driver.quote(name) + u" ("_s;
    for (const StoreColumn& c : columns)
        sql += driver.quote(c.name) + u' ' + driver.columnType(c.type, c.size) + u", "_s;
    QStringList quotedKey;
    for (const QString& k : key)
        quotedKey << driver.quote(k);
    sql += u"PRIMARY KEY ("_s + quotedKey.join(u", "_s) + u"))"_s;
    return sql;
}

namespace {

ColumnType columnTypeOf(const CatalogueField& f)
{
    switch (f.type) {
    case CatalogueFieldType::String:
    case CatalogueFieldType::WideString:
    case CatalogueFieldType::Memo: return ColumnType::Text;
    case CatalogueFieldType::Integer:
    case CatalogueFieldType::SmallInt: return ColumnType::Integer;
    case CatalogueFieldType::Currency: return ColumnType::Money;
    case CatalogueFieldType::Decimal:
        return f.effectiveScale() <= 4 ? ColumnType::Money : ColumnType::Double;
    case CatalogueFieldType::DateTime:
    case CatalogueFieldType::Date:
    case CatalogueFieldType::Time: return ColumnType::DateTime;
    case CatalogueFieldType::Blob: return ColumnType::Blob;
    case CatalogueFieldType::Aggregate: break;
    }
    return ColumnType::Text;
}

// A table shaped like a shared dataset of the catalogue: its stored fields,
// keyed by F_ID (or F_AUTOID) as the base tables are.
StoreTable fromCatalogue(const QString& tableName, const QString& module, const QString& dataSet)
{
    StoreTable t;
    t.name = tableName;
    const CatalogueDataSet* ds = Catalogue::instance().find(module, dataSet);
    if (ds) {
        for (const CatalogueField* f : ds->dataFields())
            t.columns.push_back({f->name, columnTypeOf(*f), f->size});
    }
    if (t.columns.isEmpty())
        t.columns = {{u"F_ID"_s, ColumnType::Text, 10}, {u"F_NAME"_s, ColumnType::Text, 30}};
    for (const char16_t* k : {u"F_ID", u"F_AUTOID"}) {
        if (const StoreColumn* c = t.column(QString::fromUtf16(k))) {
            t.key = {c->name};
            break;
        }
    }
    if (t.key.isEmpty())
        t.key = {t.columns.first().name};
    return t;
}

QList<StoreTable> buildTables()
{
    QList<StoreTable> tables;
    // Id counters per name (a table's enumeration name, or a kind of id such
    // as "JoinID") and shop.
    tables.push_back({u"KIV_IDCOUNTER"_s,
                      {{u"F_NAME"_s, ColumnType::Text, 60},
                       {u"F_SHOPID"_s, ColumnType::Text, 20},
                       {u"F_VALUE"_s, ColumnType::BigInt, 0}},
                      {u"F_NAME"_s, u"F_SHOPID"_s}});
    // The list of base-information tables for the base-info editor.
    tables.push_back({u"KIV_BASETABLELIST"_s,
                      {{u"F_INDEX"_s, ColumnType::Integer, 0},
                       {u"F_TABLENAME"_s, ColumnType::Text, 50},
                       {u"F_DESCRIPTION"_s, ColumnType::Text, 50},
                       {u"F_DIRECTORY"_s, ColumnType::Text, 50},
                       {u"F_ISVISIBLE"_s, ColumnType::Integer, 0}},
                      {u"F_INDEX"_s}});
    for (int type = 0; type < TBaseInfoTypeCount; ++type) {
        const QString name = baseInfoTypeNameOf(type);
        const QString dataSet = type == T_POINT ? u"cdsPoint"_s : u"cds"_s + name;
        const QString module = type == T_POINT ? u"TCdsDSSM"_s : u"TBaseDSSM"_s;
        tables.push_back(fromCatalogue(name, module, dataSet));
    }
    return tables;
}

const QList<StoreTable>& allTables()
{
    static const QList<StoreTable> tables = buildTables();
    return tables;
}

const QHash<QString, int>& tableIndex()
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < allTables().size(); ++i)
            h.insert(allTables().at(i).name.toUpper(), i);
        return h;
    }();
    return index;
}

void createTables(Store& store, const QStringList& names)
{
    for (const QString& n : names)
        store.exec(StoreSchema::table(n)->createSql(store.driver()));
}

} // namespace

namespace StoreSchema {

const StoreTable* table(const QString& name)
{
    const auto it = tableIndex().constFind(name.toUpper());
    return it == tableIndex().constEnd() ? nullptr : &allTables().at(it.value());
}

const QList<StoreTable>& tables()
{
    return allTables();
}

QString baseInfoTableName(int type)
{
    return baseInfoTypeNameOf(type);
}

const QList<StoreMigration>& migrations()
{
    static const QList<StoreMigration> steps = {
        {1, u"id counters"_s, [](Store& s) { createTables(s, {u"KIV_IDCOUNTER"_s}); }},
        {2, u"base information"_s,
         [](Store& s) {
             QStringList names{u"KIV_BASETABLELIST"_s};
             for (int type = 0; type < BaseInfoTypeCount; ++type)
                 names << baseInfoTypeNameOf(type);
             createTables(s, names);
             for (int type = 0; type < BaseInfoTypeCount; ++type) {
                 s.exec(u"INSERT INTO KIV_BASETABLELIST (F_INDEX, F_TABLENAME, F_DESCRIPTION, "
                        "F_DIRECTORY, F_ISVISIBLE) VALUES (?, ?, ?, ?, ?)"_s,
                        {type, baseInfoTypeNameOf(type), baseInfoTypeNameOf(type),
                         u"基础表列表"_s, 1});
             }
         }},
    };
    return steps;
}

} // namespace StoreSchema
