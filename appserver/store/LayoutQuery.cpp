#include "LayoutQuery.h"

#include "StoreDriver.h"
#include "StoreSchema.h"

#include "Exception.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace {

// The column of a schema table or view; null for a name the schema lacks.
const SchemaColumn* storedColumn(const QString& object, const QString& column)
{
    if (const SchemaTable* t = StoreSchema::table(object))
        return t->column(column);
    if (const SchemaView* v = StoreSchema::view(object)) {
        const SchemaViewColumn* c = v->column(column);
        return c ? &c->type : nullptr;
    }
    return nullptr;
}

} // namespace

const CatalogueDataSet& LayoutQuery::layout(const QString& module, const QString& dataSet)
{
    const CatalogueDataSet* ds = Catalogue::instance().find(module, dataSet);
    if (!ds || ds->schemaObject.isEmpty())
        throw EDatabaseError(u"数据集 %1.%2 没有对应的表"_s.arg(module, dataSet));
    return *ds;
}

QString LayoutQuery::selectSql(const QString& object, const QList<const CatalogueField*>& fields,
                               const QString& where, const QString& orderBy)
{
    QStringList columns;
    for (const CatalogueField* f : fields)
        columns << f->name;
    QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + object;
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy;
    return sql;
}

LayoutRows LayoutQuery::select(const QSqlDatabase& db, const QString& object,
                               const QList<const CatalogueField*>& fields, const QString& where,
                               const QVariantList& binds, const QString& orderBy)
{
    LayoutRows out;
    out.object = object;
    out.fields = fields;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(selectSql(object, fields, where, orderBy)))
        throw EDatabaseError(u"查询 %1 失败: %2"_s.arg(object, q.lastError().text()));
    for (qsizetype i = 0; i < binds.size(); ++i)
        q.bindValue(int(i), binds[i]);
    if (!q.exec())
        throw EDatabaseError(u"查询 %1 失败: %2"_s.arg(object, q.lastError().text()));
    const StoreDriver& driver = StoreDriver::of(db);
    out.driver = &driver;
    const int n = int(out.fields.size());
    // Money is read by what the column holds, whatever type the layout gives
    // the field; a whole number the layout shows as money is whole units.
    enum class Read
    {
        AsIs,
        Money,
        Units
    };
    std::vector<Read> read(size_t(n), Read::AsIs);
    for (int i = 0; i < n; ++i) {
        const SchemaColumn* c = storedColumn(object, out.fields[i]->name);
        const CatalogueFieldType t = out.fields[i]->type;
        const bool fieldMoney =
            t == CatalogueFieldType::Decimal || t == CatalogueFieldType::Currency;
        if (c && c->isMoney())
            read[size_t(i)] = Read::Money;
        else if (c && fieldMoney)
            read[size_t(i)] = Read::Units;
    }
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            QVariant v = q.value(i);
            if (!v.isNull() && read[size_t(i)] == Read::Money)
                v = QVariant::fromValue(*driver.readMoney(v));
            else if (!v.isNull() && read[size_t(i)] == Read::Units)
                v = QVariant::fromValue(Currency::fromString(v.toString()));
            row << v;
        }
        out.rows << row;
    }
    return out;
}

QStringList parseQuotedIdList(const QString& text)
{
    QStringList out;
    for (QString part : text.split(u',')) {
        part = part.trimmed();
        if (part.size() >= 2 && part.startsWith(u'\'') && part.endsWith(u'\''))
            part = part.mid(1, part.size() - 2);
        if (!part.isEmpty())
            out << part;
    }
    return out;
}
