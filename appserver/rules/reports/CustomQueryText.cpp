#include "CustomQueryText.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace CustomQueryText {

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

QString firstWordOf(const QString& aText, const QSet<QString>& aUpperNames)
{
    // Every word, in quotes and comments too: a name a query spells anywhere counts rather
    // than being guessed harmless.
    static const QRegularExpression word(u"[A-Za-z_][A-Za-z0-9_]*"_s);
    for (auto it = word.globalMatch(aText); it.hasNext();) {
        const QString upper = it.next().captured(0).toUpper();
        if (aUpperNames.contains(upper))
            return upper;
    }
    return {};
}

} // namespace CustomQueryText
