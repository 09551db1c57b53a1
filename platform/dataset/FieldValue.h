#pragma once

#include "Currency.h"
#include "DataTable.h"
#include "DateTime.h"
#include "FieldDef.h"
#include "OleVariant.h"

#include <QString>
#include <QStringView>

// Conversions between the stored cells of a field and the values callers read and
// write. Every conversion that can fail raises EConvertError (a value that is not
// a number or a date) or EDatabaseError (a value that does not fit the field),
// naming the field.
namespace dataset {

OleVariant cellToVariant(const TFieldDef& def, const Cell& cell);
Cell variantToCell(const TFieldDef& def, const OleVariant& value);

// The field's text (AsString): empty for null.
QString cellToText(const TFieldDef& def, const Cell& cell);
// Empty text clears a non-text field; a text field keeps the empty text.
Cell textToCell(const TFieldDef& def, QStringView text);

qint64 cellToInt(const TFieldDef& def, const Cell& cell);
double cellToDouble(const TFieldDef& def, const Cell& cell);
Currency cellToCurrency(const TFieldDef& def, const Cell& cell);
TDateTime cellToDateTime(const TFieldDef& def, const Cell& cell);
bool cellToBool(const TFieldDef& def, const Cell& cell);
QByteArray cellToBytes(const TFieldDef& def, const Cell& cell);

Cell intToCell(const TFieldDef& def, qint64 value);
Cell doubleToCell(const TFieldDef& def, double value);
Cell currencyToCell(const TFieldDef& def, Currency value);
Cell dateTimeToCell(const TFieldDef& def, TDateTime value);
Cell boolToCell(const TFieldDef& def, bool value);
Cell bytesToCell(const TFieldDef& def, const QByteArray& value);

// Raises the field's error when a text is longer than the field allows.
void checkFits(const TFieldDef& def, const Cell& cell);
// Raises EDatabaseError when a stored number is one no entry into the field
// could have put there: an integer beyond its kind, a flag other than 0 and 1,
// a decimal beyond its digits, a float that is no number, a date outside
// 0001-9999. Packets read from outside are held to this.
void checkStoredNumber(const TFieldDef& def, const Cell& cell);

// Order of two non-null cells of one field (-1, 0, 1); nulls sort first.
int compareCells(const TFieldDef& def, const Cell& a, const Cell& b, bool caseInsensitive);
bool cellsEqual(const Cell& a, const Cell& b);

// Date-time text as the station writes it: "yyyy-MM-dd hh:mm:ss" (the time left out
// at midnight), and the parser that reads it back (also "yyyy/M/d", ISO "T", time only).
QString dateTimeText(TFieldType type, TDateTime value);
bool parseDateTimeText(QStringView text, TDateTime& out);
// Decimal text with up to `scale` decimals into a count of 10^-scale units; more
// decimals round half away from zero. False on anything but a plain decimal number.
bool parseScaled(QStringView text, int scale, qint64& out);
QString scaledText(qint64 value, int scale);

} // namespace dataset
