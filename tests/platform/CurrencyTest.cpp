#include "Currency.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

TEST(Currency, ParsesAndWritesShortestForm)
{
    struct Case {
        QString text;
        std::int64_t raw;
        QString written;
    };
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
        ASSERT_TRUE(parsed.has_value()) << c.text.toStdString();
        EXPECT_EQ(parsed->raw(), c.raw) << c.text.toStdString();
        EXPECT_EQ(parsed->toString(), c.written) << c.text.toStdString();
    }
}

TEST(Currency, RefusesMalformedText)
{
    for (const QString& bad : {u""_s, u"-"_s, u"1,000"_s, u"1e3"_s, u"abc"_s, u"1.2.3"_s,
                               u"922337203685478"_s, u"１２"_s})
        EXPECT_FALSE(Currency::parse(bad).has_value()) << bad.toStdString();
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
    EXPECT_EQ((big * Currency::fromRaw(5000)).raw(), big.raw() / 2);
    EXPECT_EQ((Currency(10) / Currency(3)).raw(), 33333);
    EXPECT_EQ((Currency(-10) / Currency(3)).raw(), -33333);
    EXPECT_EQ(Currency::mulDiv(Currency(100), Currency(1), Currency(3)).raw(), 333333);
    EXPECT_THROW(Currency(1) / Currency(0), std::domain_error);
    EXPECT_THROW(Currency(1) / std::int64_t(0), std::domain_error);
}

TEST(Currency, FixedDecimalsRoundHalfAwayFromZero)
{
    EXPECT_EQ(Currency::fromRaw(125000).toString(2), u"12.50"_s);
    EXPECT_EQ(Currency::fromRaw(125).toString(2), u"0.01"_s);
    EXPECT_EQ(Currency::fromRaw(-125).toString(2), u"-0.01"_s);
    EXPECT_EQ(Currency::fromRaw(-49).toString(2), u"0.00"_s);
    EXPECT_EQ(Currency::fromRaw(15000).toString(0), u"2"_s);
}

TEST(Currency, FromDoubleRoundsToTenThousandths)
{
    EXPECT_EQ(Currency::fromDouble(0.1).raw(), 1000);
    EXPECT_EQ(Currency::fromDouble(-2.00005).raw(), -20001);
}
