#include "StoreSchema.h"

#include "Store.h"

#include "DefineUnt.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

using T = CatalogueFieldType;

const QList<SchemaTable>& ownTables()
{
    static const QList<SchemaTable> tables = {
        // Id counters per name (a table's enumeration name, or a kind of id
        // such as "JoinID") and shop.
        {u"KIV_IDCOUNTER"_s,
         {{u"F_NAME"_s, T::String, 60, 0, 0},
          {u"F_SHOPID"_s, T::String, 20, 0, 0},
          {u"F_VALUE"_s, T::Decimal, 0, 18, 0}},
         {u"F_NAME"_s, u"F_SHOPID"_s},
         {},
         {}},
        // The list of base-information tables of the base-info editor.
        {u"KIV_BASETABLELIST"_s,
         {{u"F_INDEX"_s, T::Integer, 0, 0, 0},
          {u"F_TABLENAME"_s, T::String, 50, 0, 0},
          {u"F_DESCRIPTION"_s, T::String, 50, 0, 0},
          {u"F_DIRECTORY"_s, T::String, 50, 0, 0},
          {u"F_ISVISIBLE"_s, T::Integer, 0, 0, 0}},
         {u"F_INDEX"_s},
         {},
         {}},
    };
    return tables;
}

QString createSql(const SchemaTable& t, SqlDialect dialect)
{
    QStringList parts;
    for (const SchemaColumn& c : t.columns)
        parts << c.name + u' ' + CatalogueSchema::columnType(c, dialect);
    parts << u"PRIMARY KEY ("_s + t.key.join(u", "_s) + u')';
    return u"CREATE TABLE %1 (%2)"_s.arg(t.name, parts.join(u", "_s));
}

} // namespace

namespace StoreSchema {

SqlDialect dialectOf(StoreSettings::Driver driver)
{
    return driver == StoreSettings::Driver::Postgres ? SqlDialect::PostgreSQL : SqlDialect::SQLite;
}

const SchemaTable* table(const QString& name)
{
    for (const SchemaTable& t : ownTables()) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return CatalogueSchema::instance().table(name);
}

const SchemaView* view(const QString& name)
{
    return CatalogueSchema::instance().view(name);
}

const QList<StoreMigration>& migrations()
{
    static const QList<StoreMigration> steps = {
        {1, u"id counters"_s,
         [](Store& s) {
             s.exec(createSql(ownTables().at(0), dialectOf(s.settings().driver)));
         }},
        {2, u"catalogue tables and views"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             for (const QString& statement : CatalogueSchema::instance().createStatements(dialect))
                 s.exec(statement);
             s.exec(createSql(ownTables().at(1), dialect));
             for (int type = 0; type < TBaseInfoTypeCount; ++type) {
                 s.exec(u"INSERT INTO KIV_BASETABLELIST (F_INDEX, F_TABLENAME, F_DESCRIPTION, "
                        "F_DIRECTORY, F_ISVISIBLE) VALUES (?, ?, ?, ?, ?)"_s,
                        {type, baseInfoTypeNameOf(type), baseInfoTypeNameOf(type),
                         u"基础表列表"_s, 1});
             }
         }},
        {3, u"ticket-type goods and day locks"_s,
         [](Store& s) {
             // A database made after these tables joined the catalogue has
             // them from step 2 already.
             const SqlDialect dialect = dialectOf(s.settings().driver);
             const QStringList existing = s.database().tables();
             for (const QString& name : {u"T_TicketTypeGoods"_s, u"T_DAYLOCK"_s}) {
                 if (existing.contains(name, Qt::CaseInsensitive))
                     continue;
                 for (const QString& statement :
                      CatalogueSchema::instance().createTableStatements(name, dialect))
                     s.exec(statement);
             }
         }},
        {4, u"file cabinet, hang records, reservation technicians, card keys, client terminals"_s,
         [](Store& s) {
             const SqlDialect dialect = dialectOf(s.settings().driver);
             const QStringList existing = s.database().tables();
             for (const QString& name : {u"T_FILE"_s, u"T_HANGRECEIVE"_s, u"T_DESTINEWORKER"_s,
                                         u"T_CARDPASSWORD"_s, u"T_CLIENTTERMINAL"_s}) {
                 if (existing.contains(name, Qt::CaseInsensitive))
                     continue;
                 for (const QString& statement :
                      CatalogueSchema::instance().createTableStatements(name, dialect))
                     s.exec(statement);
             }
             // The copy of a consumption card's unique code that the member
             // import writes.
             const SchemaTable* cards = CatalogueSchema::instance().table(u"T_EXPENSECARD"_s);
             const SchemaColumn* clone = cards ? cards->column(u"F_UniqueCodeClone"_s) : nullptr;
             if (clone && !s.hasColumn(cards->name, clone->name))
                 s.exec(u"ALTER TABLE %1 ADD COLUMN %2 %3"_s.arg(
                     cards->name, clone->name, CatalogueSchema::columnType(*clone, dialect)));
         }},
        {5, u"hand-tag activation and the WeChat push log"_s,
         [](Store& s) {
             // A database made after these joined the catalogue has them
             // from step 2 already.
             const SqlDialect dialect = dialectOf(s.settings().driver);
             if (!s.database().tables().contains(u"T_WECHATPUSHLOG"_s, Qt::CaseInsensitive)) {
                 for (const QString& statement :
                      CatalogueSchema::instance().createTableStatements(u"T_WECHATPUSHLOG"_s,
                                                                        dialect))
                     s.exec(statement);
             }
             if (s.database().tables().contains(u"T_HANDBRAND"_s, Qt::CaseInsensitive)
                 && !s.hasColumn(u"T_HANDBRAND"_s, u"F_ACTIVATED"_s)) {
                 const SchemaTable* t = StoreSchema::table(u"T_HANDBRAND"_s);
                 const SchemaColumn* c = t ? t->column(u"F_ACTIVATED"_s) : nullptr;
                 if (c)
                     s.exec(u"ALTER TABLE T_HANDBRAND ADD COLUMN F_ACTIVATED "_s
                            + CatalogueSchema::columnType(*c, dialect));
             }
         }},
    };
    return steps;
}

} // namespace StoreSchema
