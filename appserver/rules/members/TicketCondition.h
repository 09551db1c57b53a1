#pragma once

#include <QList>
#include <QString>

// The condition the gift-coupon window appends to its coupon query, parsed instead of
// spliced: a run of clauses " and F_CLIENTID = '…'", " or F_NAME = '…'", " and F_PHONE = '…'"
// (values quoted, a quote inside doubled), or " and 1=2" for the empty layout. Words and
// names in any case, blanks free between them. Anything else throws EConvertError
// "查询条件格式错误".
struct TicketConditionClause
{
    bool isOr = false;
    QString column; // F_CLIENTID, F_NAME or F_PHONE; empty for the false "1=2"
    QString value;
};

QList<TicketConditionClause> parseTicketCondition(const QString& aCondition);

// The clauses as a fixed SQL text over the coupon alias t, a ? for each value in order,
// to follow "WHERE 1=1" as the condition followed the station's own query.
QString ticketConditionSql(const QList<TicketConditionClause>& aClauses);
