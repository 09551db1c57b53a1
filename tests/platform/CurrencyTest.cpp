/*
 * Pins down Currency, an amount held as a 64-bit count of ten-thousandths, so that raw 125000 is
 * 12.5. Tables of cases cover parsing, writing, conversion from double and the two rounding rules:
 * products and quotients send ties to even, fromDouble sends them away from zero. Results outside
 * the 64-bit range must raise EOverflow instead of wrapping. A random test then compares the
 * operators with exact 128-bit arithmetic, so a change in rounding or in a range check shows up
 * there even where the tables have no case.
 */
#include "Currency.h"

#include <gtest/gtest.h>

#include <iomanip>

#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <stdexcept>

using namespace Qt::StringLiterals;

TEST(Currency, ParsesAndWritesShortestForm)
{
    struct Case {
        QString text;
        std::int64_t raw;
        QString written;
    };
    // Blanks around the number, a plus sign and a missing leading zero are accepted, and digits
    // past the fourth are rounded: 1.23456 is 12345.6 ten-thousandths, hence raw 12346. Writing
    // drops trailing zeros, so "100.00" comes back as "100". The last row is the largest amount
    // there is.
    const Case cases[] = {
        {u"0"_s, 0, u"0"_s},
        {u"12.5"_s, 125000, u"12.5"_s},
        {u"-0.0001"_s, -1, u"-0.0001"_s},
        {u"100.00"_s, 1000000, u"100"_s},
        {u" 7.25 "_s, 72500, u"7.25"_s},
        {u"+3"_s, 30000, u"3"_s},
        {u".5"_s, 5000, u"0.5"_s},
        {u"1.23456"_s, 12346, u"1.2346"_s},
        {u"-1.23455"_s, -12346, u"-1.2346"_s},
        {u"922337203685477.5807"_s, 9223372036854775807LL, u"922337203685477.5807"_s},
    };
    for (const Case& c : cases) {
        const auto parsed = Currency::parse(c.text);
        // Asserted, since the lines below dereference the optional.
        ASSERT_TRUE(parsed.has_value()) << c.text.toStdString();
        EXPECT_EQ(parsed->raw(), c.raw) << c.text.toStdString();
        EXPECT_EQ(parsed->toString(), c.written) << c.text.toStdString();
    }
}

TEST(Currency, RefusesMalformedText)
{
    // Grouping commas, exponents and full-width digits are refused, and so is 922337203685478, the
    // first whole number above the range.
    for (const QString& bad : {u""_s, u"-"_s, u"1,000"_s, u"1e3"_s, u"abc"_s, u"1.2.3"_s,
                               u"922337203685478"_s, u"１２"_s})
        EXPECT_FALSE(Currency::parse(bad).has_value()) << bad.toStdString();
    // fromString does not report bad text; it returns the fallback it was given.
    EXPECT_EQ(Currency::fromString(u"x", Currency(5)), Currency(5));
}

TEST(Currency, ProductsAndQuotientsRoundOnceHalfToEven)
{
    // 0.0001 * 0.5 = 0.00005 -> ties to even -> 0
    EXPECT_EQ((Currency::fromRaw(1) * Currency::fromRaw(5000)).raw(), 0);
    // 0.0003 * 0.5 = 0.00015 -> 0.0002
    EXPECT_EQ((Currency::fromRaw(3) * Currency::fromRaw(5000)).raw(), 2);
    // Large amounts do not overflow in the intermediate product.
    const Currency big(800000000000LL);
    // The raw product is 8,000,000,000,000,000 * 5000 = 4e19, beyond the 64-bit limit of about
    // 9.2e18, though the result after dividing by 10,000 fits easily.
    EXPECT_EQ((big * Currency::fromRaw(5000)).raw(), big.raw() / 2);
    EXPECT_EQ((Currency(10) / Currency(3)).raw(), 33333);
    EXPECT_EQ((Currency(-10) / Currency(3)).raw(), -33333);
    // In raw units 1000000 * 10000 / 30000 = 333333.3, which rounds to 333333.
    EXPECT_EQ(Currency::mulDiv(Currency(100), Currency(1), Currency(3)).raw(), 333333);
    // Division by zero is a domain error, kept apart from EOverflow, for a Currency divisor and an
    // integer one alike.
    EXPECT_THROW(Currency(1) / Currency(0), std::domain_error);
    EXPECT_THROW(Currency(1) / std::int64_t(0), std::domain_error);
}

TEST(Currency, FixedDecimalsRoundHalfAwayFromZero)
{
    // Raw 125 is 0.0125 and prints as 0.01; raw 15000 is 1.5, a tie, and prints as 2 without
    // decimals. Raw -49 is -0.0049, which rounds to zero and must lose its minus sign.
    EXPECT_EQ(Currency::fromRaw(125000).toString(2), u"12.50"_s);
    EXPECT_EQ(Currency::fromRaw(125).toString(2), u"0.01"_s);
    EXPECT_EQ(Currency::fromRaw(-125).toString(2), u"-0.01"_s);
    EXPECT_EQ(Currency::fromRaw(-49).toString(2), u"0.00"_s);
    EXPECT_EQ(Currency::fromRaw(15000).toString(0), u"2"_s);
}

TEST(Currency, FromDoubleRoundsToTenThousandths)
{
    // The decimal the double was written as is rounded once, half away from
    // zero.
    const struct
    {
        // The tie rows tell this rule from half to even: -2.00005 is -20000.5 ten-thousandths and
        // must give -20001, and 0.00005 must give 1, not 0.
        double value;
        std::int64_t raw;
    } cases[] = {
        {0.1, 1000},
        {-2.00005, -20001},
        {2.00004999, 20000},
        {0.00005, 1},
        {-0.0, 0},
        // Above about 7.6e9 multiplying by 10,000 first rounded twice.
        {7640825899.505549, 76408258995055LL},
        {-7640825899.505549, -76408258995055LL},
        {7640825899.50555, 76408258995056LL},
        {922337203685477.5, 9223372036854775000LL},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Currency::fromDouble(c.value).raw(), c.raw) << std::setprecision(17) << c.value;
}

namespace {

// 922337203685477.5807 as an amount. The negative side reaches one ten-thousandth further, which
// is why negating kMinRaw overflows.
constexpr std::int64_t kMaxRaw = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinRaw = std::numeric_limits<std::int64_t>::min();

} // namespace

TEST(Currency, EveryWayOutOfTheRangeRaisesInsteadOfWrapping)
{
    const Currency max = Currency::fromRaw(kMaxRaw);
    const Currency min = Currency::fromRaw(kMinRaw);
    const struct
    {
        const char* what;
        // Each operation is wrapped so that it runs inside EXPECT_THROW; evaluated while the table
        // is built, it would throw before any check. The compound assignments work on a copy, as
        // max and min are shared by the other cases.
        std::function<Currency()> op;
    } cases[] = {
        {"max + 0.0001", [&] { return max + Currency::fromRaw(1); }},
        {"min - 0.0071", [&] { return min - Currency::fromRaw(71); }},
        {"min + -1", [&] { return min + Currency(-1); }},
        {"max += 1", [&] { Currency c = max; return c += Currency(1); }},
        {"min -= 1", [&] { Currency c = min; return c -= Currency(1); }},
        {"-min", [&] { return -min; }},
        {"max * 2", [&] { return max * std::int64_t(2); }},
        {"3 * min", [&] { return std::int64_t(3) * min; }},
        {"max * 1.0001", [&] { return max * Currency::fromRaw(10001); }},
        {"max / 0.5", [&] { return max / Currency::fromRaw(5000); }},
        {"min / -1 (raw)", [&] { return min / std::int64_t(-1); }},
        {"mulDiv", [&] { return Currency::mulDiv(max, Currency(2), Currency(1)); }},
        {"Currency(units)", [] { return Currency(922337203685478LL); }},
        {"fromDouble(inf)", [] { return Currency::fromDouble(std::numeric_limits<double>::infinity()); }},
        {"fromDouble(-inf)", [] { return Currency::fromDouble(-std::numeric_limits<double>::infinity()); }},
        {"fromDouble(NaN)", [] { return Currency::fromDouble(std::numeric_limits<double>::quiet_NaN()); }},
        {"fromDouble(1e19)", [] { return Currency::fromDouble(1e19); }},
        {"fromDouble(1e15)", [] { return Currency::fromDouble(1e15); }},
        {"fromDouble(-1e15)", [] { return Currency::fromDouble(-1e15); }},
    };
    for (const auto& c : cases)
        EXPECT_THROW(c.op(), EOverflow) << c.what;
    // The edges themselves are amounts.
    EXPECT_EQ((max - Currency::fromRaw(1) + Currency::fromRaw(1)).raw(), kMaxRaw);
    // -kMaxRaw is kMinRaw + 1, so the largest amount can be negated, unlike the smallest.
    EXPECT_EQ((-max).raw(), -kMaxRaw);
    // The same digits parse with a minus sign and are refused without one, because the range is
    // not symmetric.
    EXPECT_EQ(Currency::parse(u"-922337203685477.5808")->raw(), kMinRaw);
    EXPECT_FALSE(Currency::parse(u"922337203685477.5808").has_value());
    EXPECT_EQ(Currency::fromDouble(-1e14).raw(), -1000000000000000000LL);
}

// Sums, differences, products and quotients of random amounts (limits and
// near-limits among them) against the same done exactly in 128 bits: either
// the exact result, or EOverflow when it does not fit.
TEST(Currency, RandomArithmeticMatchesAnExactReference)
{
    using Wide = __int128;
    // A fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937_64 rng(20240229);
    const std::int64_t edges[] = {0, 1, -1, 5000, -5000, 10000, kMaxRaw, kMinRaw, kMaxRaw - 1,
                                  kMinRaw + 1, kMaxRaw / 2, kMinRaw / 2, 3037000499LL,
                                  -3037000499LL, 922337203685477LL};
    // Mixes four sources: the edge values, full 64-bit values, values shifted right by 0 to 62
    // bits to spread the magnitudes, and small ones within 1000000 raw, or 100.0000, of zero.
    // Uniform 64-bit values alone would make nearly every product overflow.
    auto draw = [&]() -> std::int64_t {
        switch (rng() % 4) {
        case 0: return edges[rng() % std::size(edges)];
        case 1: return std::int64_t(rng());
        case 2: return std::int64_t(rng()) >> (rng() % 63);
        default: return std::int64_t(rng() % 2000001) - 1000000;
        }
    };
    auto fits = [](Wide v) { return v >= Wide(kMinRaw) && v <= Wide(kMaxRaw); };
    // Half to even, as the products and quotients round.
    auto roundDiv = [](Wide num, Wide den) {
        // Moves the sign to the numerator, so that the remainder can be compared with a positive
        // divisor and the sign of num gives the direction of rounding.
        if (den < 0) {
            num = -num;
            den = -den;
        }
        // Integer division cuts toward zero, and r takes the sign of num. For 15 / 10, q is 1 and
        // twice the remainder equals 10: a tie with q odd, so the result is 2. For 25 / 10, q is
        // 2, already even, and stays.
        Wide q = num / den, r = num % den;
        const Wide twice = (r < 0 ? -r : r) * 2;
        if (twice > den || (twice == den && q % 2 != 0))
            q += num < 0 ? -1 : 1;
        return q;
    };
    auto check = [&](const char* op, std::int64_t a, std::int64_t b, Wide exact,
                     const std::function<Currency()>& run) {
        // The exact result alone decides which outcome is demanded: a value that fits must be
        // returned exactly, any other must raise. run is called here and not earlier so that the
        // throw can be caught.
        if (fits(exact)) {
            EXPECT_EQ(Wide(run().raw()), exact) << op << ' ' << a << ' ' << b;
        } else {
            EXPECT_THROW(run(), EOverflow) << op << ' ' << a << ' ' << b;
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const std::int64_t a = draw(), b = draw();
        const Currency x = Currency::fromRaw(a), y = Currency::fromRaw(b);
        check("+", a, b, Wide(a) + b, [&] { return x + y; });
        check("-", a, b, Wide(a) - b, [&] { return x - y; });
        check("neg", a, b, -Wide(a), [&] { return -x; });
        // The integer factor is cut to within 99999 of zero, the same for the reference, the label
        // and the operator.
        check("*int", a, b % 100000, Wide(a) * (b % 100000), [&] { return x * (b % 100000); });
        // The widest product, kMinRaw squared, is 2 to the power 126, so the 128-bit reference
        // itself cannot overflow.
        check("*", a, b, roundDiv(Wide(a) * b, Currency::Scale), [&] { return x * y; });
        // A zero divisor raises std::domain_error and not EOverflow, so it has no place in this
        // comparison.
        if (b != 0)
            check("/", a, b, roundDiv(Wide(a) * Currency::Scale, b), [&] { return x / y; });
        // Text written is text read back.
        EXPECT_EQ(Currency::parse(x.toString())->raw(), a);
    }
}
