#pragma once

#include <QSet>
#include <QString>

// What the server reads of a custom query's stored text before it runs or stores it.
namespace CustomQueryText {

// The one statement of the text without a closing ";": empty when the text is not one
// SELECT (or WITH ... SELECT).
QString oneSelect(const QString& aText);

// The first word of the text (in quotes and comments too) whose upper-case spelling is one
// of aUpperNames, as aUpperNames has it; empty when none is.
QString firstWordOf(const QString& aText, const QSet<QString>& aUpperNames);

} // namespace CustomQueryText
