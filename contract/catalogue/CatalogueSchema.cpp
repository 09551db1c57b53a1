/*
 * Derives the server's tables and views from the catalogue and writes the SQL that creates them.
 * build merges the fields of all layouts of a table into one column each, wide enough for every
 * declaration, then resolves views, applies the table blocks and finally copies the finished
 * column types into the views. Its steps depend on that order, because each reads what the earlier
 * ones left in m_tables, m_views and m_declared. The statement methods only read the result, and
 * differences between layouts are kept as a list of disagreements instead of stopping the build.
 */
#include "CatalogueSchema.h"

#include "Exception.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using T = CatalogueFieldType;

bool isText(T t)
{
    return t == T::String || t == T::WideString;
}
bool isNumber(T t)
{
    return t == T::Integer || t == T::SmallInt || t == T::Decimal || t == T::Currency;
}
bool isTime(T t)
{
    return t == T::DateTime || t == T::Date || t == T::Time;
}

// Precision and scale are filled for decimals and currency only. The scale is held to the
// precision, so a decimal of precision 3 without a scale becomes 3.3, and currency takes the
// defaults, 19.4.
SchemaColumn fromField(const CatalogueField& f, const QString& name)
{
    SchemaColumn c;
    c.name = name;
    c.type = f.type;
    c.size = f.size;
    if (f.type == T::Decimal) {
        c.precision = f.effectivePrecision();
        c.scale = std::min(f.effectiveScale(), c.precision);
    } else if (f.type == T::Currency) {
        c.precision = CatalogueField::DefaultPrecision;
        c.scale = CatalogueField::DefaultScale;
    }
    return c;
}

// Digits before the decimal point. The largest 32-bit integer, 2147483647, has ten and the largest
// 16-bit one, 32767, has five.
int integerDigits(const SchemaColumn& c)
{
    switch (c.type) {
    case T::Integer: return 10;
    case T::SmallInt: return 5;
    case T::Decimal:
    case T::Currency: return c.precision - c.scale;
    default: return 0;
    }
}

// The narrowest column that holds the values of both.
SchemaColumn widen(const SchemaColumn& a, const SchemaColumn& b)
{
    SchemaColumn r = a;
    if (a.type == b.type) {
        r.size = std::max(a.size, b.size);
        if (a.type == T::Decimal || a.type == T::Currency) {
            r.scale = std::max(a.scale, b.scale);
            // Whole digits and decimals are widened apart, since the larger precision alone could
            // lose digits: 10.2 and 8.4 have 8 and 4 whole digits, so the result is 12.4, not
            // 10.4.
            r.precision = std::max(integerDigits(a), integerDigits(b)) + r.scale;
        }
        return r;
    }
    if (isText(a.type) && isText(b.type)) {
        r.type = T::WideString;
        r.size = std::max(a.size, b.size);
    } else if (isNumber(a.type) && isNumber(b.type)) {
        if ((a.type == T::Integer || a.type == T::SmallInt)
            && (b.type == T::Integer || b.type == T::SmallInt)) {
            r.type = T::Integer;
        } else {
            r.type = T::Decimal;
            const int scale = std::max(a.type == T::Decimal || a.type == T::Currency ? a.scale : 0,
                                       b.type == T::Decimal || b.type == T::Currency ? b.scale : 0);
            r.scale = scale;
            // An integer needs room for its ten digits beside the other side's decimals: Integer
            // with decimal 5.2 gives max(10, 3) + 2, that is 12.2.
            r.precision = std::max(integerDigits(a), integerDigits(b)) + scale;
        }
    } else if (isTime(a.type) && isTime(b.type)) {
        // Differing time types meet in DateTime, which has both a date and a time part.
        r.type = T::DateTime;
    } else if ((a.type == T::Blob || a.type == T::Memo) && (b.type == T::Blob || b.type == T::Memo)) {
        r.type = T::Blob;
    } else {
        // Text holds anything the other writes as text.
        r.type = T::String;
        // At least 30 characters, because a number or date has no text size of its own to go by:
        // sizes 20 and 0 give 30, sizes 50 and 0 give 50.
        r.size = std::max({a.size, b.size, 30});
        r.precision = r.scale = 0;
    }
    return r;
}

// Leaves names out, as a view's layout may call the column something else.
bool sameColumn(const SchemaColumn& a, const SchemaColumn& b)
{
    return a.type == b.type && a.size == b.size && a.precision == b.precision
           && a.scale == b.scale;
}

// Upper case on both sides makes the map agree with the case-insensitive name searches: T_Shop and
// F_Id give T_SHOP.F_ID.
QString key(const QString& object, const QString& column)
{
    return object.toUpper() + u'.' + column.toUpper();
}

} // namespace

// Used for the disagreement list, for example "text 40" or "dec 19.4". Currency shows its type
// name without numbers.
QString schemaColumnText(const SchemaColumn& c)
{
    switch (c.type) {
    case T::String: return u"text %1"_s.arg(c.size);
    case T::WideString: return u"wide %1"_s.arg(c.size);
    case T::Decimal: return u"dec %1.%2"_s.arg(c.precision).arg(c.scale);
    default: return catalogueFieldTypeName(c.type);
    }
}

const SchemaColumn* SchemaTable::column(const QString& name) const
{
    for (const SchemaColumn& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const SchemaViewColumn* SchemaView::column(const QString& name) const
{
    for (const SchemaViewColumn& c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const SchemaTable* CatalogueSchema::table(const QString& name) const
{
    for (const SchemaTable& t : m_tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

const SchemaView* CatalogueSchema::view(const QString& name) const
{
    for (const SchemaView& v : m_views) {
        if (v.name.compare(name, Qt::CaseInsensitive) == 0)
            return &v;
    }
    return nullptr;
}

// Finds the table or appends an empty one, so naming a table is enough to create it. The pointer
// holds only until another table is appended, because the list may then move its elements; fetch
// it again after any call that can add one.
SchemaTable* CatalogueSchema::mutableTable(const QString& name)
{
    for (SchemaTable& t : m_tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    m_tables << SchemaTable{name, {}, {}, {}, {}};
    return &m_tables.last();
}

void CatalogueSchema::mergeColumn(SchemaTable& table, const CatalogueField& field,
                                  const QString& layout)
{
    const SchemaColumn declared = fromField(field, field.name);
    // Every declaration is recorded before merging, since the widened column no longer tells what
    // each layout asked for.
    m_declared[key(table.name, field.name)] << std::pair{layout, declared};
    for (SchemaColumn& c : table.columns) {
        if (c.name.compare(field.name, Qt::CaseInsensitive) == 0) {
            const QString name = c.name;
            const bool secret = c.secret;
            // The first spelling of the name and a secret mark already set stay with the column,
            // whatever is merged into it later.
            c = widen(c, declared);
            c.name = name;
            c.secret = secret;
            return;
        }
    }
    table.columns << declared;
}

CatalogueSchema CatalogueSchema::build(const Catalogue& catalogue)
{
    CatalogueSchema schema;
    auto layoutName = [](const CatalogueDataSet& ds) -> QString { return ds.module + u'.' + ds.name; };

    // Tables with layouts come first. Fields that are looked up or calculated are not stored, so
    // only data fields become columns.
    for (const CatalogueDataSet& ds : catalogue.dataSets()) {
        if (ds.schemaObject.isEmpty() || ds.isViewLayout)
            continue;
        SchemaTable* t = schema.mutableTable(ds.schemaObject);
        t->layouts << layoutName(ds);
        for (const CatalogueField* f : ds.dataFields())
            schema.mergeColumn(*t, *f, ds.name);
    }

    for (const CatalogueViewDef& def : catalogue.viewDefs()) {
        if (schema.view(def.base))
            throw EConvertError(u"视图 %1 的基表 %2 是视图"_s.arg(def.name, def.base));
        // Makes sure the base table exists even when no layout follows it; the key check further
        // down uses it without a null test.
        schema.mutableTable(def.base);
        SchemaView v{def.name, def.base, def.joins, {}, {}};
        for (const CatalogueViewJoin& j : def.joins) {
            if (schema.view(j.object))
                continue;
            // A V_ name not known yet is a view defined later or not at all. Without this check
            // the next line would create a table under the view's name.
            if (j.object.startsWith(u"V_"_s, Qt::CaseInsensitive))
                throw EConvertError(u"视图 %1 连接的视图 %2 未在它之前定义"_s.arg(def.name, j.object));
            schema.mutableTable(j.object);
        }
        for (const CatalogueDataSet& ds : catalogue.dataSets()) {
            if (!ds.isViewLayout || ds.schemaObject.compare(def.name, Qt::CaseInsensitive) != 0)
                continue;
            v.layouts << layoutName(ds);
            for (const CatalogueField* f : ds.dataFields()) {
                // Source 0 is the base table and n is the nth join. The first join that takes the
                // column wins, so a field found in the second join's list gets 2, which viewSelect
                // writes as alias j2.
                int source = 0;
                QString column = f->name;
                for (qsizetype j = 0; j < def.joins.size() && source == 0; ++j) {
                    for (const auto& [viewColumn, there] : def.joins[j].take) {
                        if (viewColumn.compare(f->name, Qt::CaseInsensitive) == 0) {
                            source = int(j + 1);
                            column = there;
                            break;
                        }
                    }
                }
                if (source > 0) {
                    const QString& object = def.joins[source - 1].object;
                    if (const SchemaView* joined = schema.view(object)) {
                        // At this point a joined view has only the columns its own layouts show;
                        // the rest of its base table's columns are added near the end and cannot
                        // be taken here.
                        if (!joined->column(column))
                            throw EConvertError(
                                u"视图 %1 取的 %2.%3 不存在"_s.arg(def.name, object, column));
                    } else {
                        // The column is merged under its name in the joined table, while the
                        // recorded declaration keeps the view's field name, so that a disagreement
                        // can be traced to the layout.
                        CatalogueField renamed = *f;
                        renamed.name = column;
                        schema.mergeColumn(*schema.mutableTable(object), renamed,
                                           ds.name + u'.' + f->name);
                    }
                } else {
                    schema.mergeColumn(*schema.mutableTable(def.base), *f, ds.name);
                }
                // Several layouts may show the same field. Each one's type was merged above, but
                // the view lists the column once.
                if (!v.column(f->name))
                    v.columns << SchemaViewColumn{f->name, source, column, {}};
            }
        }
        // Join keys: the base table must have its side; a table joined only
        // for this view gets its key column in the same type.
        for (const CatalogueViewJoin& j : def.joins) {
            if (j.localFields.size() != j.remoteFields.size())
                throw EConvertError(u"视图 %1 的连接字段个数不符"_s.arg(def.name));
            for (qsizetype k = 0; k < j.localFields.size(); ++k) {
                // The column must come from a layout handled so far. Those a table block declares
                // are merged later and do not count here.
                const SchemaColumn* found = schema.table(def.base)->column(j.localFields[k]);
                if (!found)
                    throw EConvertError(
                        u"视图 %1 的连接字段 %2 不存在"_s.arg(def.name, j.localFields[k]));
                // A copy, because mutableTable and the append below can move the column that found
                // points to.
                const SchemaColumn local = *found;
                if (const SchemaView* joined = schema.view(j.object)) {
                    if (!joined->column(j.remoteFields[k]))
                        throw EConvertError(u"视图 %1 的连接字段 %2.%3 不存在"_s.arg(
                            def.name, j.object, j.remoteFields[k]));
                    continue;
                }
                SchemaTable* t = schema.mutableTable(j.object);
                if (!t->column(j.remoteFields[k])) {
                    // The new key column takes the base side's type as it stands now, so both
                    // sides of the join compare alike. It is not recorded as a declaration.
                    SchemaColumn c = local;
                    c.name = j.remoteFields[k];
                    t->columns << c;
                }
            }
        }
        // Added only when complete, so later views can join this one and check its columns.
        schema.m_views << v;
    }

    // Table blocks come after all layouts, so their keys, indexes and marks can name any column
    // gathered above as well as their own.
    for (const CatalogueTableDef& def : catalogue.tableDefs()) {
        SchemaTable* t = schema.mutableTable(def.name);
        for (const CatalogueField& f : def.columns)
            schema.mergeColumn(*t, f, u"table "_s + def.name);
        for (const QString& k : def.key) {
            if (!t->column(k))
                throw EConvertError(u"表 %1 的主键字段 %2 不存在"_s.arg(def.name, k));
        }
        // An empty key leaves the table as it is, for the default chosen after this loop.
        if (!def.key.isEmpty())
            t->key = def.key;
        for (const QStringList* names : {&def.actingUser, &def.persons}) {
            for (const QString& n : *names) {
                const SchemaColumn* c = t->column(n);
                if (!c)
                    throw EConvertError(u"表 %1 的人员字段 %2 不存在"_s.arg(def.name, n));
                (names == &def.actingUser ? t->actingUser : t->persons) << c->name;
            }
        }
        for (const QString& n : def.secrets) {
            SchemaColumn* c = nullptr;
            // Searched by hand because column() returns a const pointer and the mark has to be
            // set.
            for (SchemaColumn& column : t->columns)
                if (column.name.compare(n, Qt::CaseInsensitive) == 0)
                    c = &column;
            if (!c)
                throw EConvertError(u"表 %1 的保密字段 %2 不存在"_s.arg(def.name, n));
            c->secret = true;
        }
        if (!def.shopThrough.isEmpty()) {
            const SchemaColumn* c = t->column(def.shopThrough);
            if (!c)
                throw EConvertError(u"表 %1 的门店字段 %2 不存在"_s.arg(def.name, def.shopThrough));
            t->shopThrough = c->name;
            t->shopThroughTable = def.shopThroughTable;
        }
        for (const QStringList& index : def.indexes) {
            for (const QString& k : index) {
                if (!t->column(k))
                    throw EConvertError(u"表 %1 的索引字段 %2 不存在"_s.arg(def.name, k));
            }
            t->indexes << index;
        }
    }
    // Tables without a declared key fall back to F_ID, then F_AUTOID. With neither they stay
    // without one, and no PRIMARY KEY clause is written.
    for (SchemaTable& t : schema.m_tables) {
        if (!t.key.isEmpty())
            continue;
        if (t.column(u"F_ID"_s))
            t.key = QStringList{t.column(u"F_ID"_s)->name};
        else if (t.column(u"F_AUTOID"_s))
            t.key = QStringList{t.column(u"F_AUTOID"_s)->name};
    }

    // A view also shows every column of its base table, so that the server can
    // filter it by columns its layouts leave out (a shop, a state).
    for (SchemaView& v : schema.m_views) {
        for (const SchemaColumn& c : schema.table(v.base)->columns) {
            // A name the view already shows is skipped: if F_NAME is taken from a join, the base
            // table's F_NAME stays hidden behind it.
            if (!v.column(c.name))
                v.columns << SchemaViewColumn{c.name, 0, c.name, {}};
        }
    }
    // View columns take the final type of what they select.
    for (SchemaView& v : schema.m_views) {
        for (SchemaViewColumn& c : v.columns) {
            const QString object = c.source == 0 ? v.base : v.joins[c.source - 1].object;
            if (const SchemaView* joined = schema.view(object)) {
                // Relies on a joined view standing earlier in the list, so that its types are
                // already final when read here.
                c.type = joined->column(c.sourceColumn)->type;
            } else {
                // Copies the whole column, so a secret mark reaches the view as well. The name
                // copied with it is then replaced by the view's.
                c.type = *schema.table(object)->column(c.sourceColumn);
            }
            c.type.name = c.name;
        }
    }

    for (const SchemaTable& t : schema.m_tables) {
        for (const SchemaColumn& c : t.columns) {
            const auto declared = schema.m_declared.value(key(t.name, c.name));
            if (declared.size() < 2)
                continue;
            bool differ = false;
            // Comparing with the first is enough: if all equal it, they equal each other.
            for (const auto& d : declared)
                differ = differ || !sameColumn(d.second, declared.first().second);
            if (!differ)
                continue;
            SchemaDisagreement dis{t.name, c.name, {}, schemaColumnText(c)};
            for (const auto& [layout, column] : declared) {
                const QString line = layout + u": "_s + schemaColumnText(column);
                // Layouts of the same name in two modules give the same line when their types
                // match, and it is listed once.
                if (!dis.declarations.contains(line))
                    dis.declarations << line;
            }
            schema.m_disagreements << dis;
        }
    }
    return schema;
}

const CatalogueSchema& CatalogueSchema::instance()
{
    // Built on the first call and shared from then on. If build throws, the error reaches the
    // caller and the next call tries again.
    static const CatalogueSchema schema = build(Catalogue::instance());
    return schema;
}

QString CatalogueSchema::columnType(const SchemaColumn& c, SqlDialect dialect)
{
    const bool pg = dialect == SqlDialect::PostgreSQL;
    switch (c.type) {
    case T::String:
    // At least 1, because PostgreSQL rejects VARCHAR(0).
    case T::WideString: return u"VARCHAR(%1)"_s.arg(std::max(c.size, 1));
    case T::Integer: return u"INTEGER"_s;
    case T::SmallInt: return u"SMALLINT"_s;
    // In SQLite an amount of 12.50 is thus held as 125000, and whoever reads or writes it there
    // has to scale it.
    case T::Decimal:
    case T::Currency:
        // SQLite would keep NUMERIC as binary floating point; money there is
        // a whole number of ten-thousandths, so sums stay exact.
        if (!pg && c.isMoney())
            return u"INTEGER"_s;
        return u"NUMERIC(%1,%2)"_s.arg(c.precision).arg(c.scale);
    case T::DateTime: return u"TIMESTAMP"_s;
    case T::Date: return u"DATE"_s;
    case T::Time: return u"TIME"_s;
    case T::Blob: return pg ? u"BYTEA"_s : u"BLOB"_s;
    case T::Memo:
    case T::Aggregate: return u"TEXT"_s;
    }
    return {};
}

// Gives, for example, SELECT b.F_ID AS F_ID, j1.F_NAME AS F_SHOPNAME FROM T b LEFT JOIN S j1 ON
// j1.F_ID = b.F_SHOPID. Each join is tied to the base table, not to another join. A base row
// without a partner still appears, with nulls in the joined columns; one with several partners
// appears several times.
QString CatalogueSchema::viewSelect(const SchemaView& v) const
{
    QStringList columns;
    for (const SchemaViewColumn& c : v.columns) {
        const QString alias = c.source == 0 ? u"b"_s : u"j%1"_s.arg(c.source);
        columns << u"%1.%2 AS %3"_s.arg(alias, c.sourceColumn, c.name);
    }
    QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + v.base + u" b"_s;
    for (qsizetype j = 0; j < v.joins.size(); ++j) {
        const CatalogueViewJoin& join = v.joins[j];
        const QString alias = u"j%1"_s.arg(j + 1);
        QStringList on;
        for (qsizetype k = 0; k < join.localFields.size(); ++k)
            on << u"%1.%2 = b.%3"_s.arg(alias, join.remoteFields.value(k), join.localFields[k]);
        sql += u" LEFT JOIN %1 %2 ON %3"_s.arg(join.object, alias, on.join(u" AND "_s));
    }
    return sql;
}

// Tables go before views, and views keep their catalogue order, because a view can select from one
// defined before it.
QStringList CatalogueSchema::createStatements(SqlDialect dialect) const
{
    QStringList out;
    for (const SchemaTable& t : m_tables)
        out << createTableStatements(t.name, dialect);
    for (const SchemaView& v : m_views)
        out << u"CREATE VIEW %1 AS %2"_s.arg(v.name, viewSelect(v));
    return out;
}

// An unknown name gives an empty list, not an error.
QStringList CatalogueSchema::createTableStatements(const QString& name, SqlDialect dialect) const
{
    QStringList out;
    if (const SchemaTable* found = table(name)) {
        const SchemaTable& t = *found;
        QStringList parts;
        for (const SchemaColumn& c : t.columns)
            parts << c.name + u' ' + columnType(c, dialect);
        if (!t.key.isEmpty())
            parts << u"PRIMARY KEY ("_s + t.key.join(u", "_s) + u')';
        out << u"CREATE TABLE %1 (%2)"_s.arg(t.name, parts.join(u", "_s));
        // Index names follow their position, T_I1, T_I2 and so on, so inserting one in the middle
        // renames those after it.
        for (qsizetype i = 0; i < t.indexes.size(); ++i)
            out << u"CREATE INDEX %1_I%2 ON %1 (%3)"_s.arg(t.name).arg(i + 1).arg(
                t.indexes[i].join(u", "_s));
    }
    return out;
}
