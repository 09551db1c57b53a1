/*
 * Checks the conversion between QString and GBK bytes, and the byte counts and cuts that depend on
 * it. Lengths here are in encoded bytes, not characters, and a cut must fall between characters.
 */
#include "Gbk.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Gbk, EncodesChineseAsTwoBytesAndBack)
{
    const QString text = u"保健沐足 A1"_s;
    const QByteArray bytes = Gbk::encode(text);
    // Four Chinese characters at two bytes each, plus the blank, A and 1.
    EXPECT_EQ(bytes.size(), 11);
    EXPECT_EQ(bytes.left(2), QByteArray("\xB1\xA3"));
    EXPECT_EQ(Gbk::decode(bytes), text);
    EXPECT_EQ(Gbk::byteLength(text), 11);
}

TEST(Gbk, UnrepresentableCharactersBecomeQuestionMarks)
{
    // The emoji is two UTF-16 units but gives a single question mark.
    EXPECT_EQ(Gbk::encode(u"a😀b"_s), QByteArray("a?b"));
    EXPECT_EQ(Gbk::byteLength(u"a😀b"_s), 3);
}

TEST(Gbk, InvalidBytesAreReported)
{
    bool ok = true;
    const QString text = Gbk::decode(QByteArray("ab\xFF"), &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(text.startsWith(u"ab"_s));
}

TEST(Gbk, CutsNeverSplitACharacter)
{
    const QString text = u"a保健b"_s;
    // The text takes 1 + 2 + 2 + 1 bytes; a limit of 2 falls inside the second character, so only
    // "a" fits.
    EXPECT_EQ(Gbk::leftBytes(text, 2), u"a"_s);
    EXPECT_EQ(Gbk::leftBytes(text, 3), u"a保"_s);
    EXPECT_EQ(Gbk::leftBytes(text, 100), text);
    const QByteArray bytes = Gbk::encode(text);
    EXPECT_EQ(Gbk::leftBytes(QByteArrayView(bytes), 2), QByteArray("a"));
    EXPECT_EQ(Gbk::leftBytes(QByteArrayView(bytes), 4).size(), 3);
}

// The widths come from a table; iconv, through encode, is the reference for every unit
// of the first plane, lone surrogates and unencodable characters included.
TEST(Gbk, EveryUnitTakesTheBytesItsEncodingTakes)
{
    int wrong = 0;
    // A 32-bit counter, because a 16-bit one would wrap after 0xFFFF and never end the loop.
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const QChar c{char16_t(unit)};
        const qsizetype expected = Gbk::encode(QStringView(&c, 1)).size();
        const qsizetype got = Gbk::byteLength(QStringView(&c, 1));
        const qsizetype fitted = Gbk::leftBytes(QStringView(&c, 1), expected).size();
        // One byte less than needed must drop the unit whole.
        const qsizetype cut = Gbk::leftBytes(QStringView(&c, 1), expected - 1).size();
        if (got != expected || fitted != 1 || cut != 0) {
            // Counts every mismatch but prints the first five only.
            if (++wrong <= 5)
                ADD_FAILURE() << "U+" << std::hex << unsigned(unit) << ": " << got << " bytes, "
                              << expected << " encoded";
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(Gbk::byteLength(u"€¤保"_s), 5); // the euro sign is one byte in code page 936
    // A lone surrogate counts as one byte.
    EXPECT_EQ(Gbk::byteLength(u"a\xD83D"_s), 2);
}
