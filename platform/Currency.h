#pragma once

#include "Exception.h"

#include <QString>
#include <QStringView>
#include <QMetaType>
#include <QtGlobal>

#include <compare>
#include <cstdint>
#include <optional>

// An amount beyond Currency's range (about ±922 337 203 685 477.5807), or one
// made from a double that is no number: raised instead of a wrapped or zero
// amount, so that no sum ever turns into another one unnoticed.
KIV_DECLARE_EXCEPTION(EOverflow, Exception)

// 10^0 to 10^18, every power of ten a qint64 holds: the scales of amounts and decimal fields.
inline constexpr qint64 kPowersOfTen[19] = {1LL,
                                            10LL,
                                            100LL,
                                            1000LL,
                                            10000LL,
                                            100000LL,
                                            1000000LL,
                                            10000000LL,
                                            100000000LL,
                                            1000000000LL,
                                            10000000000LL,
                                            100000000000LL,
                                            1000000000000LL,
                                            10000000000000LL,
                                            100000000000000LL,
                                            1000000000000000LL,
                                            10000000000000000LL,
                                            100000000000000000LL,
                                            1000000000000000000LL};

// Money as the stored data keeps it: a signed 64-bit count of ten-thousandths.
// There is deliberately no constructor from double: an amount never passes
// through binary floating point on its way from entry to the database.
// Every operation that would leave the range raises EOverflow.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;
    // Whole units, the common case for literals in rules ("Currency(100)").
    constexpr explicit Currency(std::int64_t units) : m_raw(checkedMul(units, Scale)) {}

    static constexpr Currency fromRaw(std::int64_t raw)
    {
        Currency c;
        c.m_raw = raw;
        return c;
    }
    // For values that arrive as floating point from outside (JSON numbers, a
    // ratio typed by a user): rounded to the nearest ten-thousandth, once.
    // Infinity, NaN and values beyond the range raise EOverflow.
    static Currency fromDouble(double value);
    // Parses "12", "-0.5", "1234.5678", "+3", " 7.25 "; more than four
    // decimals are rounded half away from zero. Returns nullopt on anything else
    // (separators, exponents, empty text, out of range).
    static std::optional<Currency> parse(QStringView text);
    // Parse with a fallback, for settings and parameters.
    static Currency fromString(QStringView text);
    static Currency fromString(QStringView text, Currency fallback);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / double(Scale); }
    // Whole units toward zero.
    constexpr std::int64_t truncated() const { return m_raw / Scale; }
    constexpr bool isZero() const { return m_raw == 0; }

    // The shortest form the system writes money in: no separators, no trailing
    // zeros, no decimal point for whole amounts ("12.5", "-0.0001", "100").
    QString toString() const;
    // Fixed decimals (0..4), rounded half away from zero: "12.50".
    QString toString(int decimals) const;

    constexpr Currency operator-() const { return fromRaw(checkedSub(0, m_raw)); }
    constexpr Currency& operator+=(Currency o)
    {
        m_raw = checkedAdd(m_raw, o.m_raw);
        return *this;
    }
    constexpr Currency& operator-=(Currency o)
    {
        m_raw = checkedSub(m_raw, o.m_raw);
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return fromRaw(checkedAdd(a.m_raw, b.m_raw)); }
    friend constexpr Currency operator-(Currency a, Currency b) { return fromRaw(checkedSub(a.m_raw, b.m_raw)); }

    // Products and quotients are formed in 128 bits and rounded once, half to
    // even, as the stations' floating-point unit rounded Currency arithmetic.
    friend Currency operator*(Currency a, Currency b);
    friend constexpr Currency operator*(Currency a, std::int64_t b) { return fromRaw(checkedMul(a.m_raw, b)); }
    friend constexpr Currency operator*(std::int64_t a, Currency b) { return fromRaw(checkedMul(a, b.m_raw)); }
    // Division by zero throws std::domain_error rather than crashing a shift.
    friend Currency operator/(Currency a, Currency b);
    friend Currency operator/(Currency a, std::int64_t b);
    Currency& operator*=(Currency o) { return *this = *this * o; }
    Currency& operator/=(Currency o) { return *this = *this / o; }

    friend constexpr bool operator==(Currency a, Currency b) = default;
    friend constexpr auto operator<=>(Currency a, Currency b) = default;

    // a * b / c with one rounding at the end (shares, proportional splits).
    static Currency mulDiv(Currency a, Currency b, Currency c);

    // Raises EOverflow naming the operation ("+", "fromDouble", ...).
    [[noreturn]] static void overflow(const char* operation);

private:
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            overflow("+");
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            overflow("-");
        return r;
    }
    static constexpr std::int64_t checkedMul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            overflow("*");
        return r;
    }

    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
