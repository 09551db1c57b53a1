/*
 * Turns dataset values and variables into one tagged value for report expressions, and converts or
 * compares such values on demand. The from functions put one alternative into m_value, and its
 * index is the value's Kind, so the variant's alternatives and the enum must stay in the same
 * order. toBool and toInt hand what they don't settle themselves to toMoney, which reads texts as
 * numbers. A value without a fitting meaning ends in notA, and compare lets that error pass to its
 * caller.
 */
#include "ReportValue.h"

#include "dataset/ClientDataSet.h"
#include "dataset/FieldValue.h"

using namespace Qt::StringLiterals;

namespace {

// Both texts go into one arg call, which fills the places in a single pass, so a "%2" inside the
// value's text stays as it is. For abc and 数字 the message reads "abc"不是数字.
[[noreturn]] void notA(const QString& what, const QString& text)
{
    throw EReportError(u"\"%1\"不是%2"_s.arg(text, what));
}

TFieldType fieldTypeOf(TReportValue::DateKind kind)
{
    switch (kind) {
    case TReportValue::DateKind::Date:
        return ftDate;
    case TReportValue::DateKind::Time:
        return ftTime;
    case TReportValue::DateKind::DateTime:
        break;
    }
    return ftDateTime;
}

} // namespace

TReportValue TReportValue::fromBool(bool v)
{
    TReportValue r;
    r.m_value = v;
    return r;
}

TReportValue TReportValue::fromInt(qint64 v)
{
    TReportValue r;
    r.m_value = v;
    return r;
}

TReportValue TReportValue::fromMoney(Currency v)
{
    TReportValue r;
    r.m_value = v;
    return r;
}

TReportValue TReportValue::fromDateTime(TDateTime v, DateKind kind)
{
    TReportValue r;
    r.m_value = v;
    r.m_dateKind = kind;
    return r;
}

TReportValue TReportValue::fromText(const QString& v)
{
    TReportValue r;
    r.m_value = v;
    return r;
}

TReportValue TReportValue::fromVariant(const OleVariant& v)
{
    using T = OleVariant::Type;
    switch (v.type()) {
    case T::Null:
    case T::Packet:
        return {};
    case T::Bool:
        return fromBool(v.toBool());
    case T::Int:
    case T::Int64:
        return fromInt(v.toInt64());
    case T::Double:
        return fromMoney(Currency::fromDouble(v.toDouble()));
    case T::Currency:
        return fromMoney(v.toCurrency());
    case T::DateTime:
        // The variant doesn't tell a date or a time from a full date-time, so the kind stays
        // DateTime here; fromField narrows it by the field's type.
        return fromDateTime(v.toDateTime());
    case T::String:
    case T::Bytes:
        return fromText(v.toString());
    }
    return {};
}

TReportValue TReportValue::fromField(const TField& field)
{
    TReportValue v = fromVariant(field.Value());
    if (v.kind() == Kind::DateTime) {
        if (field.DataType() == ftDate)
            v.m_dateKind = DateKind::Date;
        else if (field.DataType() == ftTime)
            v.m_dateKind = DateKind::Time;
    }
    return v;
}

bool TReportValue::toBool() const
{
    switch (kind()) {
    case Kind::Null:
        return false;
    case Kind::Bool:
        return std::get<bool>(m_value);
    case Kind::Int:
        return std::get<qint64>(m_value) != 0;
    case Kind::Money:
        return !std::get<Currency>(m_value).isZero();
    case Kind::DateTime:
        return !std::get<TDateTime>(m_value).isZero();
    case Kind::Text: {
        const QString& t = std::get<QString>(m_value);
        if (t.compare(u"true"_s, Qt::CaseInsensitive) == 0)
            return true;
        if (t.compare(u"false"_s, Qt::CaseInsensitive) == 0 || t.isEmpty())
            return false;
        // Other texts must read as a number: "2" is true, "0.00" and a blank one are false, and
        // "yes" raises.
        return !toMoney().isZero();
    }
    }
    return false;
}

qint64 TReportValue::toInt() const
{
    switch (kind()) {
    case Kind::Int:
        return std::get<qint64>(m_value);
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    default:
        // Null, date-time, money and text go through toMoney, so an empty text gives 0 and a
        // date-time raises. The text "12.7" gives 12: the fraction is cut off, not rounded.
        return toMoney().truncated();
    }
}

Currency TReportValue::toMoney() const
{
    switch (kind()) {
    case Kind::Null:
        return Currency();
    case Kind::Bool:
        return Currency(std::get<bool>(m_value) ? 1 : 0);
    case Kind::Int:
        return Currency(std::get<qint64>(m_value));
    case Kind::Money:
        return std::get<Currency>(m_value);
    case Kind::DateTime:
        notA(u"数字"_s, toText());
    case Kind::Text: {
        const QString& t = std::get<QString>(m_value);
        // A blank text counts as zero, as Null does, and is no error.
        if (t.trimmed().isEmpty())
            return Currency();
        const auto parsed = Currency::parse(t);
        if (!parsed)
            notA(u"数字"_s, t);
        return *parsed;
    }
    }
    return Currency();
}

TDateTime TReportValue::toDateTime() const
{
    switch (kind()) {
    case Kind::Null:
        return TDateTime();
    case Kind::DateTime:
        return std::get<TDateTime>(m_value);
    case Kind::Text: {
        TDateTime out;
        if (!dataset::parseDateTimeText(std::get<QString>(m_value), out))
            notA(u"日期"_s, std::get<QString>(m_value));
        return out;
    }
    // Bool, Int and Money raise here; a number isn't taken as a count of days.
    default:
        notA(u"日期"_s, toText());
    }
}

QString TReportValue::toText() const
{
    switch (kind()) {
    case Kind::Null:
        return QString();
    case Kind::Bool:
        return std::get<bool>(m_value) ? u"True"_s : u"False"_s;
    case Kind::Int:
        return QString::number(std::get<qint64>(m_value));
    case Kind::Money:
        return std::get<Currency>(m_value).toString();
    case Kind::DateTime:
        return dataset::dateTimeText(fieldTypeOf(m_dateKind), std::get<TDateTime>(m_value));
    case Kind::Text:
        return std::get<QString>(m_value);
    }
    return QString();
}

int TReportValue::compare(const TReportValue& a, const TReportValue& b)
{
    auto sign = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    if (a.isNull() && b.isNull())
        return 0;
    const Kind ka = a.kind();
    const Kind kb = b.kind();
    // Two whole numbers are compared as they are, without the conversion to Currency that mixed
    // pairs go through below.
    if (ka == Kind::Int && kb == Kind::Int)
        return sign(std::get<qint64>(a.m_value), std::get<qint64>(b.m_value));
    if (ka == Kind::DateTime || kb == Kind::DateTime) {
        // Null has to be settled first, since toDateTime would turn it into a default date and
        // compare that.
        if (a.isNull() || b.isNull())
            return a.isNull() ? -1 : 1;
        return sign(a.toDateTime(), b.toDateTime());
    }
    const bool aNum = a.isNumber() || ka == Kind::Bool;
    const bool bNum = b.isNumber() || kb == Kind::Bool;
    // One number or Bool is enough to compare both sides as money: the text "10" is greater than
    // the Int 9. Two texts don't come here and go by their characters, so "10" sorts before "9".
    if (aNum || bNum)
        return sign(a.toMoney(), b.toMoney());
    return sign(a.toText(), b.toText());
}
