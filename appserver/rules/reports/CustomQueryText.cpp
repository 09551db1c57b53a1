#include "CustomQueryText.h"

#include "catalogue/CatalogueSchema.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

using namespace Qt::StringLiterals;

namespace CustomQueryText {
namespace {

struct CqtSecrets
{
    QSet<QString> columns;             // upper case, of any table
    QSet<QString> tableColumns;        // "TABLE.COLUMN", upper case
    QHash<QString, QString> spellings; // upper case -> as the catalogue writes it
};

const CqtSecrets& cqtSecrets()
{
    static const CqtSecrets s = [] {
        CqtSecrets out;
        for (const SchemaTable& t : CatalogueSchema::instance().tables())
            for (const SchemaColumn& c : t.columns)
                if (c.secret) {
                    out.columns.insert(c.name.toUpper());
                    out.tableColumns.insert(t.name.toUpper() + u'.' + c.name.toUpper());
                    out.spellings.insert(c.name.toUpper(), c.name);
                }
        return out;
    }();
    return s;
}

} // namespace

QString oneSelect(const QString& aText)
{
    QString sql = aText.trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    static const QRegularExpression select(u"^(SELECT|WITH)\\b"_s,
                                           QRegularExpression::CaseInsensitiveOption);
    if (sql.contains(u';') || !select.match(sql).hasMatch())
        return {};
    return sql;
}

QString secretNamed(const QString& aText)
{
    const CqtSecrets& s = cqtSecrets();
    // Every word, in quotes and comments too: a name a query spells anywhere is refused
    // rather than guessed harmless.
    static const QRegularExpression word(u"[A-Za-z_][A-Za-z0-9_]*"_s);
    for (auto it = word.globalMatch(aText); it.hasNext();) {
        const QString upper = it.next().captured(0).toUpper();
        if (s.columns.contains(upper))
            return s.spellings.value(upper);
    }
    return {};
}

bool isSecret(const QString& aTable, const QString& aColumn)
{
    const CqtSecrets& s = cqtSecrets();
    const QString column = aColumn.trimmed().toUpper();
    if (aTable.trimmed().isEmpty())
        return s.columns.contains(column);
    return s.tableColumns.contains(aTable.trimmed().toUpper() + u'.' + column);
}

} // namespace CustomQueryText
