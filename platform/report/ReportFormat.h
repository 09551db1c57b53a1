#pragma once

#include "Currency.h"
#include "DateTime.h"

#include <QString>

// The display formats of report templates, in the notation the shops' template
// authors know from their old designer.
namespace ReportFormat {

// A number pattern: "0" a digit always shown, "#" a digit shown when
// significant, "." the decimal point, "," thousands separators, text in quotes
// or any other character copied; up to three sections "positive;negative;zero"
// (the negative section shows the amount without its sign). Rounds half away
// from zero on the exact amount. An empty pattern gives the shortest form.
QString formatFloat(const QString& aPattern, Currency aValue);

// A date pattern: "yyyy"/"yy" year, "m"/"mm" month ("m" right after an hour
// is the minute), "mmm" the month as "3月", "d"/"dd" day, "ddd" "周一",
// "dddd" "星期一", "h"/"hh" hour (24-hour), "n"/"nn" minute, "s"/"ss" second,
// "z"/"zzz" milliseconds, "am/pm" (switches to a 12-hour clock); letters match
// without regard to case; text in quotes and other characters are copied.
QString formatDateTime(const QString& aPattern, TDateTime aValue);

} // namespace ReportFormat
