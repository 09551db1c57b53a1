#pragma once

#include <QString>

// What the server judges of a custom query's stored text before it runs or stores it.
namespace CustomQueryText {

// The one statement of the text without a closing ";": empty when the text is not one
// SELECT (or WITH ... SELECT).
QString oneSelect(const QString& aText);

// The first word of the text (outside nothing: quotes and comments count too) that names
// a column the catalogue marks secret, as the catalogue spells it; empty when none does.
QString secretNamed(const QString& aText);

// Whether the table's column is secret; an empty table: whether any table's column of that
// name is.
bool isSecret(const QString& aTable, const QString& aColumn);

} // namespace CustomQueryText
