/*
 * Does the parts of money arithmetic that need rounding, parsing or formatting, on whole counts of
 * ten-thousandths. Intermediate results are held in 128 bits, rounded once, checked against 64
 * bits and only then narrowed. Two rounding rules live side by side: products and quotients round
 * ties to even, while text and doubles round ties away from zero. Out-of-range results raise
 * EOverflow, except in parse, which answers nullopt.
 */
#include "Currency.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

using Wide = __int128;

// Rounds num/den to the nearest integer, ties to even; den > 0.
std::int64_t divRoundHalfEven(Wide num, Wide den)
{
    // Division cuts toward zero and the remainder keeps num's sign. 25/10 gives 2 rest 5, a tie
    // with an even quotient, and stays 2; 35/10 becomes 4. The direction is taken from num because
    // q may be 0: -7/10 must become -1.
    Wide q = num / den;
    Wide r = num % den;
    if (r != 0) {
        Wide twice = (r < 0 ? -r : r) * 2;
        const bool negative = (num < 0);
        if (twice > den || (twice == den && (q % 2 != 0)))
            q += negative ? -1 : 1;
    }
    if (q > std::numeric_limits<std::int64_t>::max() || q < std::numeric_limits<std::int64_t>::min())
        Currency::overflow("*/");
    return static_cast<std::int64_t>(q);
}

std::int64_t divSigned(Wide num, Wide den)
{
    if (den == 0)
        throw std::domain_error("currency division by zero");
    // divRoundHalfEven needs a positive divisor, so the sign moves to the numerator. In 128 bits
    // even the smallest 64-bit value can be negated.
    if (den < 0) {
        num = -num;
        den = -den;
    }
    return divRoundHalfEven(num, den);
}

} // namespace

void Currency::overflow(const char* operation)
{
    throw EOverflow(u"金额超出范围 (%1)"_s.arg(QLatin1StringView(operation)));
}

// The amount a double stands for is the shortest decimal that reads back as
// that double (what the caller wrote: 7640825899.505549, -2.00005); it is
// rounded once, half away from zero, on its digits. Multiplying by 10,000 in
// floating point first would round twice and be one ten-thousandth off for
// large amounts.
Currency Currency::fromDouble(double value)
{
    if (std::isnan(value))
        throw EOverflow(u"金额不是有效的数字"_s);
    if (!std::isfinite(value))
        throw EOverflow(u"金额超出范围: %1"_s.arg(value, 0, 'g', 17));
    char digits[1100];
    // Without a precision argument to_chars writes the shortest digits that read back as the same
    // double. For -2.00005 the steps below collect 20000, see the next digit 5, go to 20001 and
    // negate: -2.0001.
    const auto [end, ec] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed);
    if (ec != std::errc())
        throw EOverflow(u"金额超出范围: %1"_s.arg(value, 0, 'g', 17));
    const char* p = digits;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    Wide units = 0;
    int intDigits = 0;
    for (; p < end && *p != '.'; ++p) {
        units = units * 10 + (*p - '0');
        // At most 19 whole digits get through, so the four decimals still to come cannot overflow
        // 128 bits; the exact range is checked at the end.
        if (++intDigits > 19)
            throw EOverflow(u"金额超出范围: %1"_s.arg(value, 0, 'g', 17));
    }
    if (p < end)
        ++p; // the point
    // Missing decimals count as zero: 12.5 becomes 125000, and a whole number printed without a
    // point is scaled the same way.
    for (int i = 0; i < 4; ++i)
        units = units * 10 + (p < end ? *p++ - '0' : 0);
    if (p < end && *p >= '5')
        ++units;
    if (negative)
        units = -units;
    if (units > std::numeric_limits<std::int64_t>::max() ||
        units < std::numeric_limits<std::int64_t>::min())
        throw EOverflow(u"金额超出范围: %1"_s.arg(value, 0, 'g', 17));
    return fromRaw(static_cast<std::int64_t>(units));
}

std::optional<Currency> Currency::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (text[0] == u'-' || text[0] == u'+') {
        negative = text[0] == u'-';
        ++i;
    }
    Wide units = 0;
    int intDigits = 0;
    // The test for codes below 128 keeps out digits of other scripts, which isDigit accepts but
    // the subtraction would misread.
    for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i, ++intDigits) {
        units = units * 10 + (text[i].unicode() - u'0');
        // Checked at each digit, so a text of any length stops before the 128 bits could overflow.
        if (units > Wide(std::numeric_limits<std::int64_t>::max() / Scale))
            return std::nullopt;
    }
    Wide frac = 0;
    int fracDigits = 0;
    bool roundUp = false;
    if (i < text.size() && text[i] == u'.') {
        ++i;
        for (; i < text.size() && text[i].isDigit() && text[i].unicode() < 128; ++i) {
            const int d = text[i].unicode() - u'0';
            // Four decimals are kept and the fifth alone decides the rounding; later ones are only
            // checked to be digits. "1.23456" gives frac 2345 and rounds up to 1.2346.
            if (fracDigits < 4)
                frac = frac * 10 + d;
            else if (fracDigits == 4)
                roundUp = d >= 5;
            ++fracDigits;
        }
    }
    // Anything left over, such as the comma in "1,000", fails the text, as does a sign or point
    // without digits. "5." and ".5" are accepted.
    if (i != text.size() || (intDigits == 0 && fracDigits == 0))
        return std::nullopt;
    for (int k = std::min(fracDigits, 4); k < 4; ++k)
        frac *= 10;
    Wide raw = units * Scale + frac + (roundUp ? 1 : 0);
    if (negative)
        raw = -raw;
    // The limits are not symmetric: 922337203685477.5808 is refused, while the same amount with a
    // minus sign just fits.
    if (raw > std::numeric_limits<std::int64_t>::max() || raw < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return fromRaw(static_cast<std::int64_t>(raw));
}

// Unreadable text becomes zero here without notice; use parse where a zero and a bad text must be
// told apart.
Currency Currency::fromString(QStringView text)
{
    return parse(text).value_or(Currency());
}

Currency Currency::fromString(QStringView text, Currency fallback)
{
    return parse(text).value_or(fallback);
}

QString Currency::toString() const
{
    QString s = toString(4);
    // The point stops the chopping: "100.0000" shrinks to "100." and then "100", keeping the zeros
    // of the whole part.
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    return s;
}

QString Currency::toString(int decimals) const
{
    decimals = qBound(0, decimals, 4);
    Wide raw = m_raw;
    const bool negative = raw < 0;
    if (negative)
        raw = -raw;
    // unit is the number of ten-thousandths in the last digit shown. With two decimals it is 100,
    // so 12.345 (raw 123450) gives q = 1235, split into 12 and 35.
    Wide unit = 1;
    for (int k = decimals; k < 4; ++k)
        unit *= 10;
    // Half away from zero, on the magnitude.
    Wide q = (raw + unit / 2) / unit;
    if (unit == 1)
        q = raw;
    Wide perUnit = 1;
    for (int k = 0; k < decimals; ++k)
        perUnit *= 10;
    const auto whole = static_cast<unsigned long long>(q / perUnit);
    const auto part = static_cast<unsigned long long>(q % perUnit);
    QString s = QString::number(whole);
    // Padding keeps the zeros after the point: a part of 5 with two decimals is written "05".
    if (decimals > 0)
        s += u'.' + QString::number(part).rightJustified(decimals, u'0');
    // The sign follows the rounded value, so -0.004 with two decimals reads "0.00", not "-0.00".
    if (negative && q != 0)
        s.prepend(u'-');
    return s;
}

Currency operator*(Currency a, Currency b)
{
    // The product carries the scale twice, so one is divided out: 0.0003 * 0.5 is 3 * 5000 / 10000
    // = 1.5, a tie that goes to 2, or 0.0002.
    return Currency::fromRaw(divRoundHalfEven(Wide(a.m_raw) * Wide(b.m_raw), Currency::Scale));
}

Currency operator/(Currency a, Currency b)
{
    // The scale cancels in a quotient, so it is multiplied in first: 1 / 3 is 100000000 / 30000,
    // rounded to 3333, or 0.3333.
    return Currency::fromRaw(divSigned(Wide(a.m_raw) * Currency::Scale, Wide(b.m_raw)));
}

Currency operator/(Currency a, std::int64_t b)
{
    return Currency::fromRaw(divSigned(Wide(a.m_raw), Wide(b)));
}

Currency Currency::mulDiv(Currency a, Currency b, Currency c)
{
    // The scales of b and c cancel, and the product of two 64-bit counts fits 128 bits. 10 * 1 / 3
    // gives 3.3333, where 10 * (1 / 3) would give only 3.333.
    return fromRaw(divSigned(Wide(a.m_raw) * Wide(b.m_raw), Wide(c.m_raw)));
}
