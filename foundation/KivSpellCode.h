#pragma once

#include <QByteArray>
#include <QString>

// Bits of the search-code mode.
namespace SpellCodeMode {
constexpr int WholeSyllables = 1; // whole syllables instead of initials
constexpr int MarkUnknown = 2;    // "?" for a character without a reading
constexpr int KeepAllSingle = 4;  // keep every single-byte character, not only 0-9 A-Z a-z
} // namespace SpellCodeMode

// The pinyin search code of a GBK name (F_NAMEABC): Chinese characters as
// lower-case initials (or whole syllables), single-byte letters upper case,
// GBK numerals as their numbers, full-width ASCII as ASCII, Greek letters as
// Latin ones; cut to iCount characters. A negative iMode gives "".
// The callers pass iMode 4 and iCount 100: 张三 VIP gives "zs VIP".
QString MakeSpellCodeAnsi(const QByteArray& stText, int iMode, int iCount);
