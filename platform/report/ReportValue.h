#pragma once

#include "Currency.h"
#include "DateTime.h"
#include "Exception.h"
#include "OleVariant.h"

#include <QString>

#include <variant>

class TField;

// Every failure of the report engine: a template that cannot be read, an
// expression that does not parse or evaluate, a dataset that is not bound.
// The text names the template and, where there is one, the object.
KIV_DECLARE_EXCEPTION(EReportError, Exception)

// A value inside a report expression. Numbers are whole (Int) or money
// (Currency, four decimals): amounts never pass through a double, so sums of
// a report are exact. Floating-point fields are rounded to Currency once,
// when they are read.
class TReportValue
{
public:
    enum class Kind
    {
        Null,
        Bool,
        Int,
        Money,
        DateTime,
        Text
    };
    // How a date-time value shows by default.
    enum class DateKind
    {
        DateTime,
        Date,
        Time
    };

    TReportValue() = default;
    static TReportValue fromBool(bool v);
    static TReportValue fromInt(qint64 v);
    static TReportValue fromMoney(Currency v);
    static TReportValue fromDateTime(TDateTime v, DateKind kind = DateKind::DateTime);
    static TReportValue fromText(const QString& v);
    // A dataset value or a variable handed over by a window.
    static TReportValue fromVariant(const OleVariant& v);
    static TReportValue fromField(const TField& field);

    Kind kind() const { return Kind(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isNumber() const { return kind() == Kind::Int || kind() == Kind::Money; }
    DateKind dateKind() const { return m_dateKind; }

    // The conversions raise EReportError with a short reason when the value
    // has no such meaning (a text that is not a number, say). Null reads as
    // false, 0, zero money and empty text.
    bool toBool() const;
    qint64 toInt() const;
    Currency toMoney() const;
    TDateTime toDateTime() const;
    // The text a memo shows without a display format: money in its shortest
    // form ("12.5"), dates as "yyyy-MM-dd hh:mm:ss".
    QString toText() const;

    // Order of two values for comparisons, MIN and MAX: numbers by value,
    // texts by code point, dates by time. Null sorts first. Raises on kinds
    // that do not compare (a text that is not a number against a number).
    static int compare(const TReportValue& a, const TReportValue& b);

private:
    std::variant<std::monostate, bool, qint64, Currency, TDateTime, QString> m_value;
    DateKind m_dateKind = DateKind::DateTime;
};
