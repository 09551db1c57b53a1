/*
 * Recognises a fixed set of SELECT texts and splits them into table, column and ids, so that a
 * caller can build its own query with bound values. The constant kShapes drives both functions:
 * parseLocalBillStatement matches table, column and operator together, localBillTable the table
 * alone. The names returned are copied from kShapes, never from the caller's text.
 */
#include "LocalBillStatements.h"

#include "store/InList.h"

#include "Exception.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

struct Shape
{
    const char16_t* table;
    const char16_t* column;
    bool list; // "in (...)", else "= '...'"
};

constexpr Shape kShapes[] = {
    {u"T_RECEIVE", u"F_ID", true},
    {u"T_CONSUME", u"F_RECEIVEID", true},
    {u"T_CONSUMEWORKER", u"F_CONSUMEID", true},
    {u"T_WORKERQUEUESTATISTICS", u"F_CONSUMEWORKERID", true},
    {u"T_WORKERQUEUESTATISTICS_H", u"F_CONSUMEWORKERID", true},
    {u"T_CHECKOUT", u"F_ID", false},
    {u"T_SYN_BILL", u"F_CHECKOUTID", false},
};

} // namespace

QString localBillTable(const QString& aTable)
{
    for (const Shape& s : kShapes)
        if (aTable.compare(QStringView(s.table), Qt::CaseInsensitive) == 0)
            return QString::fromUtf16(s.table);
    return {};
}

std::optional<LocalBillStatement> parseLocalBillStatement(const QString& aSql)
{
    // The dot also matches line breaks, so the id list may run over several lines.
    static const QRegularExpression statement(
        uR"(^\s*SELECT\s+\*\s+FROM\s+(\w+)\s+WHERE\s+(\w+)\s*(=|\bin\b)(.*)$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = statement.match(aSql);
    if (!m.hasMatch())
        return std::nullopt;
    // The operator is part of the shape: T_RECEIVE by F_ID is accepted with "in" but not with "=",
    // T_CHECKOUT the other way round.
    const bool list = m.captured(3).compare(u"in"_s, Qt::CaseInsensitive) == 0;
    const Shape* shape = nullptr;
    for (const Shape& s : kShapes)
        if (m.captured(1).compare(QStringView(s.table), Qt::CaseInsensitive) == 0 &&
            m.captured(2).compare(QStringView(s.column), Qt::CaseInsensitive) == 0 &&
            s.list == list)
            shape = &s;
    const QString values = m.captured(4).trimmed();
    // A list in parentheses of quoted ids, or one quoted id.
    if (!shape || !values.startsWith(list ? u'(' : u'\''))
        return std::nullopt;
    QStringList ids;
    try {
        // A list that can't be parsed gives the same empty result as an unknown shape, so callers
        // have one refusal to handle.
        ids = parseInList(values);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    if (ids.isEmpty() || (!list && ids.size() != 1))
        return std::nullopt;
    return LocalBillStatement{QString::fromUtf16(shape->table), QString::fromUtf16(shape->column),
                              ids};
}
