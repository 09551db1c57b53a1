#include "TicketCondition.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

// The helpers are named by the file: unity batches share one anonymous namespace.
namespace ticket_condition {
namespace {

[[noreturn]] void refuse()
{
    throw EConvertError(u"查询条件格式错误"_s);
}

class Reader
{
public:
    explicit Reader(const QString& text) : m_text(text) {}

    bool atEnd()
    {
        skipBlanks();
        return m_at >= m_text.size();
    }
    // The next word of letters, digits and underscores, or one sign character.
    QString word()
    {
        skipBlanks();
        const qsizetype start = m_at;
        while (m_at < m_text.size() && (m_text[m_at].isLetterOrNumber() || m_text[m_at] == u'_'))
            ++m_at;
        if (m_at == start && m_at < m_text.size())
            ++m_at;
        return m_text.mid(start, m_at - start);
    }
    // A quoted literal, its doubled quotes made single.
    QString literal()
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text[m_at] != u'\'')
            refuse();
        QString value;
        for (++m_at; m_at < m_text.size(); ++m_at) {
            if (m_text[m_at] != u'\'') {
                value += m_text[m_at];
                continue;
            }
            if (m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\'') {
                value += u'\'';
                ++m_at;
                continue;
            }
            ++m_at;
            return value;
        }
        refuse();
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }
    const QString& m_text;
    qsizetype m_at = 0;
};

} // namespace
} // namespace ticket_condition

QList<TicketConditionClause> parseTicketCondition(const QString& aCondition)
{
    static const QStringList columns{u"F_CLIENTID"_s, u"F_NAME"_s, u"F_PHONE"_s};
    QList<TicketConditionClause> clauses;
    ticket_condition::Reader r(aCondition);
    while (!r.atEnd()) {
        TicketConditionClause c;
        const QString conjunction = r.word();
        if (conjunction.compare(u"or"_s, Qt::CaseInsensitive) == 0)
            c.isOr = true;
        else if (conjunction.compare(u"and"_s, Qt::CaseInsensitive) != 0)
            ticket_condition::refuse();
        const QString left = r.word();
        if (left == u"1"_s) {
            if (r.word() != u"="_s || r.word() != u"2"_s)
                ticket_condition::refuse();
        } else {
            for (const QString& known : columns)
                if (known.compare(left, Qt::CaseInsensitive) == 0)
                    c.column = known;
            if (c.column.isEmpty() || r.word() != u"="_s)
                ticket_condition::refuse();
            c.value = r.literal();
        }
        clauses << c;
    }
    return clauses;
}

QString ticketConditionSql(const QList<TicketConditionClause>& aClauses)
{
    QString sql;
    for (const TicketConditionClause& c : aClauses) {
        sql += c.isOr ? u" OR "_s : u" AND "_s;
        sql += c.column.isEmpty() ? u"1 = 2"_s : u"t."_s + c.column + u" = ?"_s;
    }
    return sql;
}
