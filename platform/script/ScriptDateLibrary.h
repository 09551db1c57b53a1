#pragma once

#include "DateTime.h"
#include "Script.h"

#include <QString>

#include <optional>

namespace script {

// The date and time library of the language: EncodeDate, EncodeTime, TryEncodeDate,
// TryEncodeTime, DecodeDate, DecodeTime, DayOfWeek, Date, Time, Now, DateTimeToUnix,
// UnixToDateTime, DateToStr, StrToDate and FormatDateTime. "Now" reads the program's clock;
// nothing sets it.
void registerDateLibrary(Environment& environment);

// The station's short date format, "yyyy-MM-dd", both ways; a text that is no date gives
// nullopt ("2024-3-5" and "2024/03/05" are taken).
QString shortDateText(TDateTime date);
std::optional<TDateTime> parseShortDate(const QString& text);

} // namespace script
