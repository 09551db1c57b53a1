/*
 * Compares the text cipher with reference outputs and fixes its rules for padding, odd input and
 * errors. Text and key are turned into GBK bytes, the text is padded with zero bytes to blocks of
 * eight, and each block comes out as 16 hex digits. Most tests go through TKivSystem, which takes
 * and returns QString; those about zero bytes use TPowerDes directly, because it works on byte
 * arrays.
 */
#include "PowerDes.h"
#include "KivSystem.h"

#include "Exception.h"
#include "Gbk.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct CipherVector
{
    // Becomes part of the test's name, so it has to be unique and made of ASCII letters, digits or
    // underscores.
    const char* name;
    QString text;
    QString key;
    QString hex;
};

// Reference outputs from `openssl enc -des-ecb -nopad` on the zero-padded GBK
// bytes with the zero-padded first eight key bytes.
const CipherVector kVectors[] = {
    {"ShortText", u"123456"_s, u"lanky"_s, u"5185DBF94855B155"_s},
    {"WholeBlock", u"abcdefgh"_s, u"lanky"_s, u"CED247B2CF847335"_s},
    {"EqualBlocksGiveEqualGroups", u"abcdefghabcdefgh"_s, u"lanky"_s,
     u"CED247B2CF847335CED247B2CF847335"_s},
    {"TwoBytes", u"sa"_s, u"lanky"_s, u"44859DCFE32515E2"_s},
    {"EmptyKeyIsEightZeroBytes", u"hello"_s, QString(), u"6EFF9DEE14C40F43"_s},
    {"FullKey", u"hello"_s, u"12345678"_s, u"60EB44E27E73BA1D"_s},
    {"KeyBytesAfterEighthIgnored", u"hello"_s, u"12345678extra"_s, u"60EB44E27E73BA1D"_s},
    {"ChineseTextAsGbk", u"中文测试"_s, u"lanky"_s, u"D956F9FD04E9DF85"_s},
    {"ChineseKeyAsGbk", u"888888"_s, u"密钥"_s, u"704BE5A48896D4A5"_s},
    {"NineBytesTakeTwoBlocks", u"password9"_s, u"KivKey!!"_s,
     u"CD99A26D6EB4A528FAD6458BE96B8750"_s},
};

// Adds nothing to its base; it only ties the vectors to the tests written with TEST_P.
class CipherVectorTest : public testing::TestWithParam<CipherVector>
{
};

TEST_P(CipherVectorTest, EnciphersToReferenceAndBack)
{
    const CipherVector& v = GetParam();
    EXPECT_EQ(TKivSystem::PowerEncry(v.text, v.key), v.hex);
    EXPECT_EQ(TKivSystem::PowerDecry(v.hex, v.key), v.text);
    // The cipher text is written in capitals, but small hex digits must decipher as well.
    EXPECT_EQ(TKivSystem::PowerDecry(v.hex.toLower(), v.key), v.text);
}

INSTANTIATE_TEST_SUITE_P(Reference, CipherVectorTest, testing::ValuesIn(kVectors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PowerDesTest, EmptyTextsStayEmpty)
{
    EXPECT_EQ(TKivSystem::PowerEncry(QString(), u"lanky"_s), QString());
    EXPECT_EQ(TKivSystem::PowerDecry(QString(), u"lanky"_s), QString());
}

TEST(PowerDesTest, LengthOfCipherTextFollowsBlocks)
{
    for (int n = 1; n <= 17; ++n) {
        const QString text(n, u'x');
        // Rounds up to whole blocks: 8 characters give 1 block and 16 digits, 9 give 2 and 32, 17
        // give 3 and 48.
        const int blocks = (n + 7) / 8;
        EXPECT_EQ(TKivSystem::PowerEncry(text, u"k"_s).size(), 16 * blocks) << n;
        EXPECT_EQ(TKivSystem::PowerDecry(TKivSystem::PowerEncry(text, u"k"_s), u"k"_s), text);
    }
}

TEST(PowerDesTest, InnerZeroBytesComeBackWhole)
{
    const TPowerDes des;
    // The length is given because a constructor without it would stop at the first zero byte and
    // keep only "a".
    const QByteArray plain("a\0b", 3);
    EXPECT_EQ(des.PowerEncry(plain, "lanky"), QByteArray("790F9405417AE6D6"));
    EXPECT_EQ(des.PowerDecry("790F9405417AE6D6", "lanky"), plain);
}

TEST(PowerDesTest, TrailingZeroByteIsRefused)
{
    const TPowerDes des;
    try {
        // Padding zeros are dropped when deciphering, so a zero at the end of the text could not
        // be told from padding. It is refused before anything is enciphered.
        des.EncryStr(QByteArray("ab\0", 3), "lanky");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), u"错误：最后一个字符为空！"_s);
    }
}

TEST(PowerDesTest, NonHexCipherTextIsRefused)
{
    // A letter past F, a space, Chinese text and a 0x prefix: one wrong character is enough to
    // refuse the whole text.
    for (const QString& bad : {u"5185DBF94855B15G"_s, u"51 5"_s, u"中文"_s, u"0x12"_s}) {
        try {
            TKivSystem::PowerDecry(bad, u"lanky"_s);
            FAIL() << qPrintable(bad);
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), u"错误：不是十六进制的字符串！"_s);
        }
    }
}

TEST(PowerDesTest, PartialBlocksAndOddDigitsAreIgnored)
{
    const QString hex = u"CED247B2CF847335"_s;
    // The 17th digit is half a byte and is dropped, which leaves the 8 bytes of the first block.
    EXPECT_EQ(TKivSystem::PowerDecry(hex + u"C"_s, u"lanky"_s), u"abcdefgh"_s);
    // 8 to 15 bytes decipher to the first block only.
    EXPECT_EQ(TKivSystem::PowerDecry(hex + u"CED247B2CF8473"_s, u"lanky"_s), u"abcdefgh"_s);
    // 14 digits are 7 bytes, less than one block, so nothing is deciphered.
    EXPECT_EQ(TKivSystem::PowerDecry(u"CED247B2CF8473"_s, u"lanky"_s), QString());
}

TEST(PowerDesTest, WrongKeyGivesOtherTextWithoutError)
{
    // Nothing in the cipher text tells whether a key fits, so a caller cannot rely on an exception
    // for a wrong one.
    EXPECT_NE(TKivSystem::PowerDecry(u"5185DBF94855B155"_s, u"other"_s), u"123456"_s);
}

} // namespace
