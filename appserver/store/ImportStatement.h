#pragma once

#include "Exception.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// A statement text the server will not run: not one of the shapes its callers
// send, or not well formed.
KIV_DECLARE_EXCEPTION(EStatementRefused, Exception)

// One value of an import insert as written: the keyword null, a string
// literal ('...' with '' for a quote inside) or a plain numeral.
struct ImportValue
{
    enum class Kind
    {
        Null,
        Text,
        Number
    };
    Kind kind = Kind::Null;
    QString text;
};

// The only statement the imports send, read by our own recogniser:
//   insert into <table> (<column>, ...) values (<value>, ...)
// keywords in any case, blanks anywhere between the parts. Anything else
// (another statement, a second one after it, expressions, function calls,
// comments, quoted names) is refused; the text never reaches the database.
struct ImportStatement
{
    QString table;
    QStringList columns;
    QList<ImportValue> values;
};

// Throws EStatementRefused naming what is wrong.
ImportStatement parseImportStatement(const QString& sql);

// An insert the server accepts: its table and exactly its columns (in any
// order, without regard to case), as the spreadsheet imports build them.
struct ImportShape
{
    QString name;
    QString table;
    QStringList columns;
};

namespace ImportShapes {
const ImportShape& member();      // T_CLIENT, one imported member
const ImportShape& expenseCard(); // T_EXPENSECARD, the member's consumption card
const ImportShape& handBrand();   // T_HANDBRAND, the member's hand tag
const ImportShape& cardKey();     // T_CARDPASSWORD, one imported card key
const ImportShape& worker();      // T_WORKER, one imported worker
QList<const ImportShape*> all();
} // namespace ImportShapes

class StoreDriver;

// The statement rebuilt from the catalogue's names with every value bound.
struct BoundInsert
{
    const ImportShape* shape = nullptr;
    QString sql;
    QStringList columns; // the schema's names, in the order of values
    QVariantList values;

    // The position of a column (any case) among columns; -1 when the insert has none.
    qsizetype indexOf(const QString& column) const
    {
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
};

// Parses sql and matches it to one of the accepted shapes; table and column
// names come from the schema, values are converted to their columns' types
// (date-times in the station's format, money as the driver keeps it). Throws
// EStatementRefused when the text or its shape is not accepted, EConvertError
// when a value does not fit its column.
BoundInsert bindImportStatement(const StoreDriver& driver, const QString& sql,
                                const QList<const ImportShape*>& accepted);
