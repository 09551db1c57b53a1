#include "OleVariant.h"

#include <cmath>
#include <limits>

namespace {

// Joins the call operators of several lambdas in one object, so that std::visit picks one by the
// held type. All lambdas of a visit must return the same type, which is why some spell theirs out.
template <class... Fs> struct Overload : Fs... {
    using Fs::operator()...;
};
template <class... Fs> Overload(Fs...) -> Overload<Fs...>;

} // namespace

bool OleVariant::toBool() const
{
    // The test is made on the whole-number part, so 0.5 counts as false, and a text counts as true
    // only when it reads as a non-zero integer.
    return toInt64() != 0;
}

int OleVariant::toInt() const
{
    // Only the low 32 bits are kept: 4294967297 gives 1. exactInteger returns the full 64 bits.
    return int(toInt64());
}

qint64 OleVariant::toInt64() const
{
    // Fractions are cut toward zero, so 2.9 gives 2 and -2.9 gives -2, and a date-time gives its
    // whole days. A text must be an integer throughout: " 12 " gives 12, but "12.5" gives 0
    // because toLongLong returns 0 when it fails.
    return std::visit(Overload{
                          [](std::monostate) -> qint64 { return 0; },
                          [](bool v) -> qint64 { return v ? 1 : 0; },
                          [](int v) -> qint64 { return v; },
                          [](qint64 v) -> qint64 { return v; },
                          [](double v) -> qint64 { return qint64(v); },
                          [](Currency v) -> qint64 { return v.truncated(); },
                          [](TDateTime v) -> qint64 { return qint64(v.value()); },
                          [](const QString& v) -> qint64 { return v.trimmed().toLongLong(); },
                          [](const QByteArray&) -> qint64 { return 0; },
                          [](const std::shared_ptr<const DataPacket>&) -> qint64 { return 0; },
                      },
                      m_value);
}

double OleVariant::toDouble() const
{
    return std::visit(Overload{
                          [](std::monostate) { return 0.0; },
                          [](bool v) { return v ? 1.0 : 0.0; },
                          [](int v) { return double(v); },
                          [](qint64 v) { return double(v); },
                          [](double v) { return v; },
                          [](Currency v) { return v.toDouble(); },
                          [](TDateTime v) { return v.value(); },
                          [](const QString& v) { return v.trimmed().toDouble(); },
                          [](const QByteArray&) { return 0.0; },
                          [](const std::shared_ptr<const DataPacket>&) { return 0.0; },
                      },
                      m_value);
}

Currency OleVariant::toCurrency() const
{
    // Integers count whole units here, so 5 becomes an amount of 5 and not 5 ten-thousandths; a
    // scaled integer has to go through Currency::fromRaw instead.
    return std::visit(Overload{
                          [](std::monostate) { return Currency(); },
                          [](bool v) { return Currency(v ? 1 : 0); },
                          [](int v) { return Currency(v); },
                          [](qint64 v) { return Currency(v); },
                          [](double v) { return Currency::fromDouble(v); },
                          [](Currency v) { return v; },
                          [](TDateTime v) { return Currency::fromDouble(v.value()); },
                          [](const QString& v) { return Currency::fromString(v); },
                          [](const QByteArray&) { return Currency(); },
                          [](const std::shared_ptr<const DataPacket>&) { return Currency(); },
                      },
                      m_value);
}

TDateTime OleVariant::toDateTime() const
{
    if (const auto* dt = std::get_if<TDateTime>(&m_value))
        return *dt;
    if (const auto* s = std::get_if<QString>(&m_value)) {
        // A text is read as ISO only, such as 2024-05-01T08:30:00. It is never tried as a day
        // count, so "45000" gives a default TDateTime.
        const QDateTime parsed = QDateTime::fromString(*s, Qt::ISODateWithMs);
        return parsed.isValid() ? TDateTime::fromDateTime(parsed) : TDateTime();
    }
    // Every other kind is taken as a day count, so null, bytes and packets land on day 0.
    return TDateTime(toDouble());
}

QString OleVariant::toString() const
{
    // Fifteen significant digits keep binary noise out of the text: the double 0.1 + 0.2 prints as
    // 0.3, not 0.30000000000000004. Bytes come out as hexadecimal digits.
    return std::visit(Overload{
                          [](std::monostate) { return QString(); },
                          [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); },
                          [](int v) { return QString::number(v); },
                          [](qint64 v) { return QString::number(v); },
                          [](double v) { return QString::number(v, 'g', 15); },
                          [](Currency v) { return v.toString(); },
                          [](TDateTime v) {
                              // The pattern stops at seconds, so a text made here no longer
                              // carries the milliseconds.
                              return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                          },
                          [](const QString& v) { return v; },
                          [](const QByteArray& v) { return QString::fromLatin1(v.toHex()); },
                          [](const std::shared_ptr<const DataPacket>&) { return QString(); },
                      },
                      m_value);
}

QByteArray OleVariant::toBytes() const
{
    // A text is not encoded here and gives an empty array; TParam::AsBytes is where text becomes
    // UTF-8.
    if (const auto* b = std::get_if<QByteArray>(&m_value))
        return *b;
    return {};
}

std::shared_ptr<const DataPacket> OleVariant::packet() const
{
    if (const auto* p = std::get_if<std::shared_ptr<const DataPacket>>(&m_value))
        return *p;
    return {};
}

QVariant OleVariant::toVariant() const
{
    // An amount keeps its own type inside the QVariant rather than becoming a double, so its
    // decimals stay exact.
    return std::visit(Overload{
                          [](std::monostate) { return QVariant(); },
                          [](bool v) { return QVariant(v); },
                          [](int v) { return QVariant(v); },
                          [](qint64 v) { return QVariant(v); },
                          [](double v) { return QVariant(v); },
                          [](Currency v) { return QVariant::fromValue(v); },
                          [](TDateTime v) { return QVariant(v.toDateTime()); },
                          [](const QString& v) { return QVariant(v); },
                          [](const QByteArray& v) { return QVariant(v); },
                          [](const std::shared_ptr<const DataPacket>&) { return QVariant(); },
                      },
                      m_value);
}

namespace {

// A double as ten-thousandths, when it is a number within Currency's range.
std::optional<Currency> exactAmountOf(double v)
{
    // isfinite is needed for NaN, which compares false with everything and would pass the range
    // test. 9.2e18 lies a little below the qint64 maximum of about 9.223e18, leaving room for
    // rounding in the product.
    if (!std::isfinite(v) || std::fabs(v) * double(Currency::Scale) >= 9.2e18)
        return std::nullopt;
    return Currency::fromDouble(v);
}

std::optional<Currency> amountOfUnits(qint64 v)
{
    // Dividing the maximum, rather than multiplying v, keeps the check itself from overflowing.
    // With ten-thousandths the limit is 922337203685477 units.
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / Currency::Scale;
    if (v > limit || v < -limit)
        return std::nullopt;
    return Currency(v);
}

} // namespace

std::optional<Currency> OleVariant::exactCurrency() const
{
    using R = std::optional<Currency>;
    // Stricter than toCurrency in kind as well as in range: a bool and a date-time have a number
    // there but are refused here.
    return std::visit(Overload{
                          [](std::monostate) -> R { return std::nullopt; },
                          [](bool) -> R { return std::nullopt; },
                          [](int v) -> R { return Currency(v); },
                          [](qint64 v) -> R { return amountOfUnits(v); },
                          [](double v) -> R { return exactAmountOf(v); },
                          [](Currency v) -> R { return v; },
                          [](TDateTime) -> R { return std::nullopt; },
                          [](const QString& v) -> R { return Currency::parse(v); },
                          [](const QByteArray&) -> R { return std::nullopt; },
                          [](const std::shared_ptr<const DataPacket>&) -> R { return std::nullopt; },
                      },
                      m_value);
}

std::optional<qint64> OleVariant::exactInteger() const
{
    using R = std::optional<qint64>;
    return std::visit(Overload{
                          [](std::monostate) -> R { return std::nullopt; },
                          [](bool v) -> R { return v ? 1 : 0; },
                          [](int v) -> R { return v; },
                          [](qint64 v) -> R { return v; },
                          [](double v) -> R {
                              // Beyond 2^53 a double is no longer one whole number.
                              if (!std::isfinite(v) || std::trunc(v) != v || std::fabs(v) > 9.0e15)
                                  return std::nullopt;
                              // The cast is exact because 9.0e15 is just under 2^53
                              // (9007199254740992): 3.0 gives 3, while 3.5 has been refused above.
                              return qint64(v);
                          },
                          [](Currency v) -> R {
                              // raw() counts ten-thousandths, so a remainder means decimals: 12.5
                              // is raw 125000 and leaves 5000, while 12 is raw 120000 and leaves
                              // nothing.
                              if (v.raw() % Currency::Scale != 0)
                                  return std::nullopt;
                              return v.truncated();
                          },
                          [](TDateTime) -> R { return std::nullopt; },
                          [](const QString& v) -> R {
                              bool ok = false;
                              // The flag tells a real "0" from a failed reading, which also
                              // returns 0. "12.0" fails.
                              const qint64 n = v.trimmed().toLongLong(&ok);
                              return ok ? R(n) : std::nullopt;
                          },
                          [](const QByteArray&) -> R { return std::nullopt; },
                          [](const std::shared_ptr<const DataPacket>&) -> R { return std::nullopt; },
                      },
                      m_value);
}

std::optional<TDateTime> OleVariant::exactDateTime() const
{
    std::optional<TDateTime> t;
    // type() is the variant's index, so std::get below matches the held value only while Type
    // lists the kinds in the same order as the variant's alternatives.
    switch (type()) {
    case Type::DateTime: t = std::get<TDateTime>(m_value); break;
    case Type::Int:
    case Type::Int64:
    case Type::Double:
    // The whole part counts days and the fraction is the time of day, so 1.5 is noon on day 1.
    case Type::Currency: t = TDateTime(toDouble()); break;
    case Type::String: {
        const QDateTime parsed = QDateTime::fromString(std::get<QString>(m_value).trimmed(),
                                                       Qt::ISODateWithMs);
        if (parsed.isValid())
            t = TDateTime::fromDateTime(parsed);
        break;
    }
    default: break;
    }
    // One range test at the end covers all branches, so a number too large for a date is refused
    // just as an unreadable text is.
    if (t && !t->isInRange())
        return std::nullopt;
    return t;
}
