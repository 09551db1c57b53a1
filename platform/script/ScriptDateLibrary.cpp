/*
 * Gives scripts their date and time routines. A script date is a number of days whose fraction is
 * the time of day, so the routines convert between that number, calendar parts, Unix seconds and
 * text. encodeDate, encodeTime and parseShortDate report bad input as nullopt; the plain routines
 * turn that into a run error, while the Try forms return False. These are free routines without an
 * object in front, so their arguments count from 0.
 */
#include "ScriptDateLibrary.h"

#include "report/ReportFormat.h"

#include <QRegularExpression>

#include <cmath>

using namespace Qt::StringLiterals;

namespace script {

namespace script_date_library {

constexpr double kUnixEpoch = 25569.0; // 1970-01-01 as a TDateTime
constexpr double kMSecsPerDay = 86400000.0;

// Takes years 1 to 9999 and leaves month lengths and leap years to QDate: 2024-02-29 gives a date,
// 2023-02-29 gives nullopt.
std::optional<TDateTime> encodeDate(qint64 y, qint64 m, qint64 d)
{
    const QDate date{int(y), int(m), int(d)};
    if (y < 1 || y > 9999 || !date.isValid())
        return std::nullopt;
    return TDateTime::fromDate(date);
}

// Adds the parts up in milliseconds and divides by a day's worth. 06:00 is 21600000 / 86400000 =
// 0.25. Hour 24 and second 60 are refused, so the result stays below 1 and never spills into the
// next day.
std::optional<TDateTime> encodeTime(qint64 h, qint64 n, qint64 s, qint64 ms)
{
    if (h < 0 || h > 23 || n < 0 || n > 59 || s < 0 || s > 59 || ms < 0 || ms > 999)
        return std::nullopt;
    return TDateTime(double(((h * 60 + n) * 60 + s) * 1000 + ms) / kMSecsPerDay);
}

// Reads argument i as a calendar date. The range check comes before date(), so a number outside
// TDateTime's range ends in a run error instead of being converted.
QDate dateOf(const NativeCall& c, int i)
{
    const TDateTime at(c.real(i));
    if (!at.isInRange())
        c.fail(u"Invalid date"_s);
    return at.date();
}

} // namespace script_date_library

using namespace script_date_library;

// A date out of range gives an empty string here, so DateToStr does not fail the run on it, unlike
// FormatDateTime.
QString shortDateText(TDateTime date)
{
    return date.isInRange() ? date.date().toString(u"yyyy-MM-dd"_s) : QString();
}

std::optional<TDateTime> parseShortDate(const QString& text)
{
    // Each separator is matched by itself, so "2024-3/5" passes too, as do blanks at either end.
    // The year is taken as written: "24-3-5" is the year 24. The digit limits keep toInt from
    // overflowing; month 13 or year 0 matches the pattern but is refused by encodeDate.
    static const QRegularExpression pattern(
        u"^\\s*(\\d{1,4})[-/.](\\d{1,2})[-/.](\\d{1,2})\\s*$"_s);
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return encodeDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

void registerDateLibrary(Environment& env)
{
    env.addRoutine(u"function EncodeDate(Year, Month, Day: Word): TDateTime;"_s, [](NativeCall& c) {
        const auto d = encodeDate(c.integer(0), c.integer(1), c.integer(2));
        if (!d)
            c.fail(u"Invalid argument to date encode"_s);
        return Value::ofDateTime(d->value());
    });
    env.addRoutine(
        u"function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime;"_s, [](NativeCall& c) {
            const auto t = encodeTime(c.integer(0), c.integer(1), c.integer(2), c.integer(3));
            if (!t)
                c.fail(u"Invalid argument to time encode"_s);
            return Value::ofDateTime(t->value());
        });
    env.addRoutine(
        u"function TryEncodeDate(Year, Month, Day: Word; var Date: TDateTime): Boolean;"_s,
        [](NativeCall& c) {
            const auto d = encodeDate(c.integer(0), c.integer(1), c.integer(2));
            // On failure the caller's variable keeps its old value; only the result tells that
            // nothing was stored.
            if (d)
                c.ref(3) = Value::ofDateTime(d->value());
            return Value::ofBool(d.has_value());
        });
    env.addRoutine(
        u"function TryEncodeTime(Hour, Min, Sec, MSec: Word; var Time: TDateTime): Boolean;"_s,
        [](NativeCall& c) {
            const auto t = encodeTime(c.integer(0), c.integer(1), c.integer(2), c.integer(3));
            if (t)
                c.ref(4) = Value::ofDateTime(t->value());
            return Value::ofBool(t.has_value());
        });
    env.addRoutine(
        u"procedure DecodeDate(const DateTime: TDateTime; var Year, Month, Day: Word);"_s,
        [](NativeCall& c) {
            // The date is read and checked before the first var parameter is written, so a failing
            // call changes none of them.
            const QDate d = dateOf(c, 0);
            c.ref(1) = Value::ofInt(d.year());
            c.ref(2) = Value::ofInt(d.month());
            c.ref(3) = Value::ofInt(d.day());
            return Value();
        });
    env.addRoutine(
        u"procedure DecodeTime(const DateTime: TDateTime; var Hour, Min, Sec, MSec: Word);"_s,
        [](NativeCall& c) {
            const TDateTime at(c.real(0));
            if (!at.isInRange())
                c.fail(u"Invalid date"_s);
            const QTime t = at.time();
            c.ref(1) = Value::ofInt(t.hour());
            c.ref(2) = Value::ofInt(t.minute());
            c.ref(3) = Value::ofInt(t.second());
            c.ref(4) = Value::ofInt(t.msec());
            return Value();
        });
    env.addRoutine(u"function DayOfWeek(const DateTime: TDateTime): Word;"_s, [](NativeCall& c) {
        // Sunday is 1, Saturday 7.
        return Value::ofInt(dateOf(c, 0).dayOfWeek() % 7 + 1);
    });
    env.addRoutine(u"function Date: TDateTime;"_s,
                   [](NativeCall&) { return Value::ofDateTime(Clock::now().datePart().value()); });
    env.addRoutine(u"function Time: TDateTime;"_s,
                   [](NativeCall&) { return Value::ofDateTime(Clock::now().timePart().value()); });
    env.addRoutine(u"function Now: TDateTime;"_s,
                   [](NativeCall&) { return Value::ofDateTime(Clock::now().value()); });
    env.addRoutine(u"function DateTimeToUnix(D: TDateTime): Int64;"_s, [](NativeCall& c) {
        // Rounds to the nearest second, since a day fraction seldom holds one exactly. 25570.5 is
        // 1.5 days past the epoch and gives 129600; dates before 1970 come out negative.
        const double secs = std::round((c.real(0) - kUnixEpoch) * 86400.0);
        // Converting a NaN, an infinity or a double too large for qint64 is undefined, so these
        // must be caught before the cast. The limit lies a little below the largest qint64, about
        // 9.22e18.
        if (!std::isfinite(secs) || std::fabs(secs) > 9.0e18)
            c.fail(u"Invalid date"_s);
        return Value::ofInt(qint64(secs));
    });
    env.addRoutine(u"function UnixToDateTime(U: Int64): TDateTime;"_s, [](NativeCall& c) {
        // The inverse of DateTimeToUnix: 129600 / 86400 + 25569 = 25570.5.
        return Value::ofDateTime(double(c.integer(0)) / 86400.0 + kUnixEpoch);
    });
    env.addRoutine(u"function DateToStr(D: TDateTime): string;"_s, [](NativeCall& c) {
        return Value::ofString(shortDateText(TDateTime(c.real(0))));
    });
    env.addRoutine(u"function StrToDate(const S: string): TDateTime;"_s, [](NativeCall& c) {
        const auto d = parseShortDate(c.string(0));
        // The message quotes at most 100 characters of the text, so a long string cannot swell it.
        if (!d)
            c.fail(u"'%1' is not a valid date"_s.arg(c.string(0).left(100)));
        return Value::ofDateTime(d->value());
    });
    env.addRoutine(u"function FormatDateTime(const fmt: string; D: TDateTime): string;"_s,
                   [](NativeCall& c) {
                       const TDateTime at(c.real(1));
                       if (!at.isInRange())
                           c.fail(u"Invalid date"_s);
                       return c.text(ReportFormat::formatDateTime(c.string(0), at));
                   });
}

} // namespace script
