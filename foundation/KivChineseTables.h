#pragma once

#include <QtGlobal>

// Published Chinese data the station needs at run time, generated once from
// Debian's packages (see tools/make_chinese_tables.py).
namespace KivChineseTables {

// Hanyu Pinyin syllables, lower case, "ü" as "v"; index 0 is "no reading".
extern const char* const kSyllables[];
extern const int kSyllableCount;

// The syllable number of every two-byte GBK code, lead bytes 0x81..0xFE by
// trail bytes 0x40..0xFE; 0 where the code has no reading.
constexpr int kGbkLeadCount = 0xFF - 0x81;
constexpr int kGbkTrailCount = 0xFF - 0x40;
extern const quint16 kGbkSyllable[];

// GBK row A2 from trail byte A1 on: the number each numeral stands for, or "".
extern const char* const kNumeralRow[];

// GBK row A6: the Latin letter of each of the 24 Greek letters (upper case at
// trail bytes A1..B8, lower case at C1..D8, the same letters).
extern const char kGreekLatin[];

// Lunar years 1901 to 2050: the leap month (0 for none, two years a byte, the
// earlier year in the high nibble) and the month word, bit 15 - k set when the
// k-th month in calendar order (a leap month in its place) has 30 days.
constexpr int kLunarFirstYear = 1901;
constexpr int kLunarLastYear = 2050;
extern const quint8 kLunarLeapMonths[];
extern const quint16 kLunarMonthWords[];

} // namespace KivChineseTables
