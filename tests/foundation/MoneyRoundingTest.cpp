/*
 * Pins down how money is rounded to whole units in each mode, mostly by a table of amounts and
 * expected texts. Amounts go in through money() and come back as text, so sign, size and leftover
 * decimals are all compared. Two further tests cover what the table leaves out: amounts that are
 * already whole, and the ends of the 64-bit range, where rounding away from zero has no result to
 * give.
 */
#include "MoneyRounding.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// For literals that are known to parse: the parsed value is dereferenced without a test.
Currency money(const char16_t* text)
{
    return *Currency::parse(QStringView(text));
}

struct RoundCase
{
    int mode;
    const char16_t* amount;
    const char16_t* expected;
};

// The modes differ most below zero: -12.3 gives -13 in mode 1 but -12 in modes 2 and 4. In mode 3,
// -0.4 gives -1 while 0.4999 gives 0. The large amounts catch a detour through 32-bit integers:
// 2147483647.0001 must go up to 2147483648, one more than a signed 32-bit integer holds.
const RoundCase kCases[] = {
    // floor
    {1, u"12.3456", u"12"},
    {1, u"12.5", u"12"},
    {1, u"-12.3", u"-13"},
    {1, u"-0.0001", u"-1"},
    {1, u"0.9999", u"0"},
    // ceiling
    {2, u"12.3456", u"13"},
    {2, u"12.5", u"13"},
    {2, u"-12.3", u"-12"},
    {2, u"0.0001", u"1"},
    {2, u"-0.9999", u"0"},
    // up from half a unit, else down: the fraction has the amount's sign, so every
    // negative amount with a fraction goes down as in mode 1
    {3, u"12.3456", u"12"},
    {3, u"12.5", u"13"},
    {3, u"12.4999", u"12"},
    {3, u"0.5", u"1"},
    {3, u"0.4999", u"0"},
    {3, u"-0.5", u"-1"},
    {3, u"-0.4", u"-1"},
    {3, u"-0.0001", u"-1"},
    {3, u"-2.3", u"-3"},
    {3, u"-12.5", u"-13"},
    {3, u"-12.6", u"-13"},
    // truncation toward zero
    {4, u"12.3456", u"12"},
    {4, u"-2.9", u"-2"},
    {4, u"-12.3", u"-12"},
    {4, u"0.9999", u"0"},
    // other modes leave the amount alone
    {0, u"3.1416", u"3.1416"},
    {7, u"3.1416", u"3.1416"},
    {-1, u"-12.3", u"-12.3"},
    // beyond 32-bit whole units
    {1, u"3000000000.5", u"3000000000"},
    {2, u"3000000000.5", u"3000000001"},
    {3, u"3000000000.5", u"3000000001"},
    {3, u"-3000000000.5", u"-3000000001"},
    {3, u"-3000000000.1", u"-3000000001"},
    {4, u"-3000000000.5", u"-3000000000"},
    {1, u"-2147483648.5", u"-2147483649"},
    {2, u"2147483647.0001", u"2147483648"},
    {3, u"900000000000000.4999", u"900000000000000"},
};

TEST(RoundMoneyByMode, RoundsByTable)
{
    for (const RoundCase& c : kCases) {
        EXPECT_EQ(RoundMoneyByMode(c.mode, money(c.amount)).toString(),
                  QString::fromUtf16(c.expected))
            << "mode " << c.mode << " amount " << qPrintable(QString::fromUtf16(c.amount));
    }
}

TEST(RoundMoneyByMode, WholeUnitsStayUnchangedInEveryMode)
{
    // Modes 0 and 5 are among those that leave an amount alone; 1 to 4 must not move one without a
    // fraction.
    for (int mode = 0; mode <= 5; ++mode) {
        for (const char16_t* amount : {u"0", u"12", u"-7", u"5000000000", u"-5000000000"})
            EXPECT_EQ(RoundMoneyByMode(mode, money(amount)), money(amount)) << mode;
    }
}

TEST(RoundMoneyByMode, ResultBeyondTheRangeThrowsInsteadOfWrapping)
{
    // The highest raw value is 922337203685477.5807 in units. Going up needs 922337203685478,
    // which no longer fits, and mode 3 goes up too because .5807 is over a half. Modes 1 and 4
    // drop the fraction and stay in range. The lowest value ends in .5808, so rounding it down
    // fails in the same way.
    const Currency top = Currency::fromRaw(std::numeric_limits<std::int64_t>::max());
    const Currency bottom = Currency::fromRaw(std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(RoundMoneyByMode(2, top), std::overflow_error);
    EXPECT_THROW(RoundMoneyByMode(3, top), std::overflow_error);
    EXPECT_THROW(RoundMoneyByMode(1, bottom), std::overflow_error);
    EXPECT_EQ(RoundMoneyByMode(4, top).raw(), 922337203685477LL * Currency::Scale);
    EXPECT_EQ(RoundMoneyByMode(1, top).raw(), 922337203685477LL * Currency::Scale);
    EXPECT_EQ(RoundMoneyByMode(0, top), top);
}

} // namespace
