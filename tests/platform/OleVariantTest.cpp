/*
 * Checks the strict reads of an OleVariant, which give an empty optional when the value has no
 * exact form of the kind asked for. One table runs each sample through exactCurrency, exactInteger
 * and exactDateTime, so a row states all three results side by side. The second test probes the
 * limits of exactDateTime.
 */
#include "OleVariant.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

// The exact conversions a stored or sent value goes through: what is no
// amount, whole number or date-time gives none, never a zero.
TEST(OleVariantExact, AmountsWholeNumbersAndDateTimes)
{
    using C = std::optional<Currency>;
    using I = std::optional<qint64>;
    struct Case
    {
        const char* name;
        OleVariant value;
        C amount;
        I whole;
        bool isDateTime;
    };
    const qint64 big = std::numeric_limits<qint64>::max();
    // Raw amounts count ten-thousandths: 12.50 is raw 125000 and 2.5 is raw 25000. The largest
    // qint64 times 10000 does not fit 64 bits, so it is a whole number without being an amount.
    const Case cases[] = {
        {"int", OleVariant(42), Currency(42), 42, true},
        {"int64 beyond an amount", OleVariant(big), std::nullopt, big, false},
        {"amount with decimals", OleVariant(Currency::fromRaw(15000)), Currency::fromRaw(15000),
         std::nullopt, true},
        {"whole amount", OleVariant(Currency(3)), Currency(3), 3, true},
        {"text amount", OleVariant(u" 12.50 "_s), Currency::fromRaw(125000), std::nullopt, false},
        {"text with exponent", OleVariant(u"1e999"_s), std::nullopt, std::nullopt, false},
        {"twenty nines", OleVariant(u"99999999999999999999"_s), std::nullopt, std::nullopt,
         false},
        {"empty text", OleVariant(u""_s), std::nullopt, std::nullopt, false},
        {"whole text", OleVariant(u"17"_s), Currency(17), 17, false},
        {"double", OleVariant(2.5), Currency::fromRaw(25000), std::nullopt, true},
        {"infinite double", OleVariant(std::numeric_limits<double>::infinity()), std::nullopt,
         std::nullopt, false},
        {"double beyond an amount", OleVariant(1e300), std::nullopt, std::nullopt, false},
        {"bool", OleVariant(true), std::nullopt, 1, false},
        {"bytes", OleVariant(QByteArray("12")), std::nullopt, std::nullopt, false},
        {"null", OleVariant(), std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comparing optionals checks presence as well as value, so a zero returned in place of
        // nothing fails.
        EXPECT_EQ(c.value.exactCurrency(), c.amount);
        EXPECT_EQ(c.value.exactInteger(), c.whole);
        // Only presence is compared for date-times, since the table holds no expected moment.
        EXPECT_EQ(c.value.exactDateTime().has_value(), c.isDateTime);
    }
}

TEST(OleVariantExact, DateTimesStayWithinTheStoredSpan)
{
    const QDateTime evening(QDate(2026, 12, 1), QTime(20, 0));
    EXPECT_EQ(OleVariant(u"2026-12-01T20:00:00"_s).exactDateTime(),
              TDateTime::fromDateTime(evening));
    EXPECT_FALSE(OleVariant(u"昨天"_s).exactDateTime());
    // MaxValue itself is already outside the span, while one day less passes in the last check.
    EXPECT_FALSE(OleVariant(TDateTime(TDateTime::MaxValue)).exactDateTime());
    EXPECT_FALSE(OleVariant(std::numeric_limits<double>::quiet_NaN()).exactDateTime());
    EXPECT_TRUE(OleVariant(TDateTime(TDateTime::MaxValue - 1)).exactDateTime());
}
