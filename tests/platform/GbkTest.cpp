#include "Gbk.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(Gbk, EncodesChineseAsTwoBytesAndBack)
{
    const QString text = u"保健沐足 A1"_s;
    const QByteArray bytes = Gbk::encode(text);
    EXPECT_EQ(bytes.size(), 11);
    EXPECT_EQ(bytes.left(2), QByteArray("\xB1\xA3"));
    EXPECT_EQ(Gbk::decode(bytes), text);
    EXPECT_EQ(Gbk::byteLength(text), 11);
}

TEST(Gbk, UnrepresentableCharactersBecomeQuestionMarks)
{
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
    EXPECT_EQ(Gbk::leftBytes(text, 2), u"a"_s);
    EXPECT_EQ(Gbk::leftBytes(text, 3), u"a保"_s);
    EXPECT_EQ(Gbk::leftBytes(text, 100), text);
    const QByteArray bytes = Gbk::encode(text);
    EXPECT_EQ(Gbk::leftBytes(QByteArrayView(bytes), 2), QByteArray("a"));
    EXPECT_EQ(Gbk::leftBytes(QByteArrayView(bytes), 4).size(), 3);
}
