#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The reconciliation's reads of one bill (docs/server/checkout.md): "SELECT * FROM
// <table> WHERE <column> in (<quoted ids>)" for the receives, lines, technician lines and
// queue statistics, "... WHERE <column> = <quoted id>" for the checkout and the sync-bill row.
struct LocalBillStatement
{
    QString table; // as the schema names it
    QString column;
    QStringList ids; // to be bound, never put into SQL
};

// The statement a text is, or none for any other text (another table or column, a second
// statement, a condition spliced after the ids, an empty list).
std::optional<LocalBillStatement> parseLocalBillStatement(const QString& aSql);
// The schema's name of a table of the reconciliation; empty for any other.
QString localBillTable(const QString& aTable);
