/*
 * Table-driven check of CardNumberRun::make: a row gives the texts of the input boxes and the
 * numbers in stock, and states the numbers and the error expected back. One loop runs the rows and
 * compares both results, so a row with an error also pins which numbers come back with it.
 */
#include "CardNumberRun.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace card_number_run_test {

struct Case
{
    // Printed with a failed comparison, because the loop carries on after a failing row.
    const char* name;
    TCardNumberRunInput input;
    QSet<QString> stock;
    QStringList numbers;
    // Left empty where the run must report no error.
    QStringView error;
};

} // namespace card_number_run_test

TEST(CardNumberRunTest, MakesTheRunAsTheBoxesSay)
{
    using card_number_run_test::Case;
    // The input reads prefix, total length, first serial, count, skip texts and skip endings. The
    // length includes the prefix: VIP with length 6 leaves three digits, so serial 1 is VIP001. A
    // skipped serial is replaced by a later one, so four cards without digit 4 end at 05, and 119
    // jumps to 130 when 12 is skipped. One found in stock is not replaced: 007 to 009 yields two
    // numbers.
    const Case cases[] = {
        {"prefix",
         {u"VIP"_s, u"6"_s, u"1"_s, u"3"_s, {}, {}},
         {},
         {u"VIP001"_s, u"VIP002"_s, u"VIP003"_s},
         {}},
        {"skip digit extends the run",
         {{}, u"2"_s, u"1"_s, u"4"_s, {u"4"_s, {}}, {}},
         {},
         {u"01"_s, u"02"_s, u"03"_s, u"05"_s},
         {}},
        {"two skip digits",
         {{}, u"2"_s, u"3"_s, u"3"_s, {u" 4 "_s, u"5"_s}, {}},
         {},
         {u"03"_s, u"06"_s, u"07"_s},
         {}},
        {"skip digit nine carries",
         {{}, u"3"_s, u"89"_s, u"3"_s, {u"9"_s}, {}},
         {},
         {u"100"_s, u"101"_s, u"102"_s},
         {}},
        {"two-digit skip text",
         {{}, u"3"_s, u"119"_s, u"3"_s, {u"12"_s}, {}},
         {},
         {u"119"_s, u"130"_s, u"131"_s},
         {}},
        {"a skip text early in a long number",
         {{}, u"18"_s, u"1"_s, u"2"_s, {u"00"_s}, {}},
         {},
         {u"010101010101010101"_s, u"010101010101010102"_s},
         {}},
        {"too many cards",
         {{}, u"8"_s, u"1"_s, u"100001"_s, {}, {}},
         {},
         {},
         CardNumberRun::kTooMany},
        {"skip ending",
         {u"A"_s, u"4"_s, u"112"_s, u"3"_s, {}, {u"13"_s, {}}},
         {},
         {u"A112"_s, u"A114"_s, u"A115"_s},
         {}},
        {"stock shortens the run",
         {{}, u"3"_s, u"7"_s, u"3"_s, {}, {}},
         {u"008"_s},
         {u"007"_s, u"009"_s},
         {}},
        {"shortage keeps what was made",
         {{}, u"2"_s, u"98"_s, u"5"_s, {}, {}},
         {},
         {u"98"_s, u"99"_s},
         CardNumberRun::kShortage},
        {"prefix as long as the length",
         {u"VIP"_s, u"3"_s, u"1"_s, u"3"_s, {}, {}},
         {},
         {},
         CardNumberRun::kPrefixTooLong},
        {"skip digit in the prefix",
         {u"V4"_s, u"6"_s, u"1"_s, u"3"_s, {u"4"_s}, {}},
         {},
         {},
         CardNumberRun::kSkipInPrefix},
        {"empty count", {u"V"_s, u"6"_s, u"1"_s, u" "_s, {}, {}}, {}, {}, CardNumberRun::kEmpty},
        {"letters in a number box",
         {{}, u"6"_s, u"x"_s, u"3"_s, {}, {}},
         {},
         {},
         CardNumberRun::kBadNumber},
        {"serial part past 64 bits",
         {{}, u"19"_s, u"1"_s, u"1"_s, {}, {}},
         {},
         {},
         CardNumberRun::kTooLong},
        {"ten digits count past 32 bits",
         {{}, u"12"_s, u"4294967296"_s, u"2"_s, {}, {}},
         {},
         {u"004294967296"_s, u"004294967297"_s},
         {}},
    };
    for (const Case& c : cases) {
        const TCardNumberRun run = CardNumberRun::make(c.input, c.stock);
        EXPECT_EQ(run.numbers, c.numbers) << c.name;
        EXPECT_EQ(run.error, c.error.toString()) << c.name;
    }
}
