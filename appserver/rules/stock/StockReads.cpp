/*
 * Builds SELECT texts over a stock table under the alias d, and runs them through queryPacket. The
 * condition helpers return a piece of WHERE text and append its values to ioBinds, so a caller has
 * to join the pieces in the order it called the helpers, or the ? marks take each other's values.
 * A condition with nothing to restrict comes back as "1 = 1", which can be joined with AND like
 * the rest.
 */
#include "StockReads.h"

#include "BillMarks.h"
#include "MemberReads.h"

#include "core/ServerContext.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "Exception.h"

#include <QRegularExpression>

#include <map>
#include <mutex>

using namespace Qt::StringLiterals;

namespace StockReads {

QList<const CatalogueField*> fields(const QString& table, const QList<Named>& named)
{
    QList<const CatalogueField*> fields = BillMarks::tableFields(table);
    // The named columns live as long as the process: a read's fields are pointers.
    // (a map's entries stay where they are as it grows).
    static std::map<QString, CatalogueField> extra;
    static std::mutex extraLock;
    for (const Named& n : named) {
        // The size is part of the key, so F_GOODSNAME/100 and F_GOODSNAME/50 are two fields; a
        // quantity takes -1, which keeps it apart from a text of the same name.
        const QString key = n.name + u'/' + QString::number(n.quantity ? -1 : n.size);
        {
            std::lock_guard lock(extraLock);
            auto it = extra.find(key);
            if (it == extra.end())
                it = extra
                         .emplace(key, n.quantity
                                           ? queryTyped(n.name, CatalogueFieldType::Decimal, 15, 4)
                                           : queryText(n.name, n.size))
                         .first;
            fields << &it->second;
        }
    }
    return fields;
}

OleVariant rows(ServerContext& ctx, const QString& table, const QList<Named>& named,
                const QString& joins, const QString& where, const QVariantList& binds,
                const QString& orderBy)
{
    const QList<const CatalogueField*> fields = StockReads::fields(table, named);
    QStringList columns;
    // fields() puts the named columns last, so with 12 fields and 5 names the indexes 0 to 6 are
    // the table's own. The select list has to keep the order of fields, which goes to queryPacket
    // with it.
    for (qsizetype i = 0; i < fields.size() - named.size(); ++i)
        columns << u"d."_s + fields[i]->name;
    for (const Named& n : named)
        columns << n.expression;
    // The joins stand before the WHERE text, so the values of ? marks in them come first in binds.
    QString sql = u"SELECT "_s + columns.join(u", "_s) + u" FROM "_s + table + u" d "_s + joins;
    if (!where.isEmpty())
        sql += u" WHERE "_s + where;
    if (!orderBy.isEmpty())
        sql += u" ORDER BY "_s + orderBy;
    return queryPacket(ctx.store, fields, sql, binds);
}

const QList<Named>& voucherNames()
{
    static const QList<Named> names = {{u"F_GOODSNAME"_s, u"g.F_NAME"_s, 100},
                                       {u"F_GOODSUNIT"_s, u"g.F_UNITNAME"_s, 20},
                                       {u"F_GOODSTYPE1NAME"_s, u"g.F_GOODSTYPE1NAME"_s, 20},
                                       {u"F_DEPOTNAME"_s, u"p.F_NAME"_s, 20},
                                       {u"F_WORKERNAME"_s, u"w.F_NAME"_s, 20}};
    return names;
}

QString voucherJoins(const QString& aDepotColumn)
{
    // Left joins keep a row whose item, depot or worker is not found; its names are then null.
    // aDepotColumn goes into the SQL as text, so it has to be a fixed column name.
    return u"LEFT JOIN V_GOODS g ON g.F_ID = d.F_GOODSID LEFT JOIN T_DEPOT p ON p.F_ID = d."_s +
           aDepotColumn + u" LEFT JOIN T_WORKER w ON w.F_ID = d.F_WORKERID"_s;
}

QString equalOrAny(const QString& aColumn, const QString& aValue, QVariantList& ioBinds)
{
    if (aValue.trimmed().isEmpty())
        return u"1 = 1"_s;
    ioBinds << aValue.trimmed();
    return aColumn + u" = ?"_s;
}

QString shops(const RpcMethodInfo& aMethod, const QString& aColumn, const QString& aText,
              QVariantList& ioBinds, int aOrdinal)
{
    return MemberReads::shops(aMethod, aColumn, aText, ioBinds, aOrdinal);
}

QString shop(const RpcMethodInfo& aMethod, const QString& aText, int aOrdinal)
{
    return readShop(aMethod, aText, aOrdinal);
}

QString month(const QString& aText)
{
    // Both 202401 and 2024-01 pass, and month() returns the form it was given, without adding or
    // removing the dash.
    static const QRegularExpression digits(u"^\\d{4}-?\\d{2}$"_s);
    const QString m = aText.trimmed();
    if (!digits.match(m).hasMatch())
        throw EConvertError(u"月份格式错误: "_s + m.left(20));
    return m;
}

QString monthRange(const QString& aColumn, const QString& aStart, const QString& aEnd,
                   QVariantList& ioBinds)
{
    // With a start of 202401 and an empty end this gives "column >= ?" and one value; both bounds
    // are inclusive.
    QStringList parts;
    if (!aStart.trimmed().isEmpty()) {
        parts << aColumn + u" >= ?"_s;
        ioBinds << month(aStart);
    }
    if (!aEnd.trimmed().isEmpty()) {
        parts << aColumn + u" <= ?"_s;
        ioBinds << month(aEnd);
    }
    return parts.isEmpty() ? u"1 = 1"_s : parts.join(u" AND "_s);
}

QString dayRange(ServerContext& ctx, const QString& aColumn, const QString& aStart,
                 const QString& aEnd, QVariantList& ioBinds)
{
    // The prefix test also takes a placeholder day with a time behind it, and either side accepts
    // all three placeholders.
    const auto open = [](const QString& t) {
        const QString d = t.trimmed();
        return d.isEmpty() || d.startsWith(u"1900-01-01"_s) || d.startsWith(u"2100-01-01"_s) ||
               d.startsWith(u"3000-01-01"_s);
    };
    QStringList parts;
    if (!open(aStart)) {
        parts << aColumn + u" >= ?"_s;
        ioBinds << MemberReads::day(ctx.store, aStart, false);
    }
    if (!open(aEnd)) {
        parts << aColumn + u" <= ?"_s;
        ioBinds << MemberReads::day(ctx.store, aEnd, true);
    }
    return parts.isEmpty() ? u"1 = 1"_s : parts.join(u" AND "_s);
}

} // namespace StockReads
