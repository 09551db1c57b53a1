#include "KivLunar.h"
#include "KivSound.h"
#include "KivSpellCode.h"
#include "KivSystem.h"

#include "Gbk.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct CapitalCase {
    double amount;
    bool money;
    const char16_t* expected;
};

TEST(GetCapitalWord, GivesTheCapitalNumeralsOfTheTable)
{
    const CapitalCase cases[] = {
        {1234.5, true, u"壹仟贰佰叁拾肆圆伍角整"},
        {100, true, u"壹佰圆整"},
        {1005, true, u"壹仟零伍圆整"},
        {120000, true, u"壹拾贰万圆整"},
        {-5, true, u"负伍圆整"},
        {12.3, true, u"壹拾贰圆叁角整"},
        {12.345, true, u"壹拾贰圆叁角肆分伍厘"},
        {100.05, true, u"壹佰圆零伍分"},
        {100001, true, u"壹拾万零壹圆整"},
        {100100000, true, u"壹亿零壹拾万圆整"},
        {100000001, true, u"壹亿零壹圆整"},
        {1000000000000, true, u"壹万亿圆整"},
        {12.34, false, u"壹拾贰点叁肆"},
        {10.05, false, u"壹拾点零伍"},
        {7, false, u"柒"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TKivSystem::GetCapitalWord(c.amount, c.money), QString::fromUtf16(c.expected))
            << c.amount;
    }
}

TEST(GetCapitalWord, WritesNoUnitsWordBelowOneAndNoWordForAnEmptyGroup)
{
    const CapitalCase cases[] = {
        {0.5, true, u"伍角整"},
        {0.05, true, u"伍分"},
        {-0.5, true, u"负伍角整"},
        {0, true, u"零圆整"},
        {-0.00001, true, u"零圆整"},
        {100000000, true, u"壹亿圆整"},
        {1000000000, true, u"壹拾亿圆整"},
        {0.5, false, u"零点伍"},
        {0, false, u"零"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TKivSystem::GetCapitalWord(c.amount, c.money), QString::fromUtf16(c.expected))
            << c.amount;
    }
}

TEST(GetCapitalWord, GivesNothingBeyondThirteenIntegerDigits)
{
    EXPECT_FALSE(TKivSystem::GetCapitalWord(9999999999999.0, true).isEmpty());
    EXPECT_TRUE(TKivSystem::GetCapitalWord(10000000000000.0, true).isEmpty());
    EXPECT_TRUE(TKivSystem::GetCapitalWord(std::numeric_limits<double>::quiet_NaN(), true).isEmpty());
}

TEST(MakeSpellCode, InitialsOfChineseAndUpperCaseLatin)
{
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"张三 VIP"_s, 4, 100), u"zs VIP"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"张三 vip"_s, 4, 100), u"zs VIP"_s);
    // Without bit 4 only letters and digits of one byte are kept.
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"张三 V-1"_s, 0, 100), u"zsV1"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"中国"_s, 1, 100), u"zhongguo"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"女"_s, 1, 100), u"nv"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"长行张中"_s, 0, 100), u"zhzz"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"张三丰"_s, 4, 3), u"zsf"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"张三丰ABC"_s, 4, 3), u"zsf"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"张三"_s, -1, 100), QString());
}

TEST(MakeSpellCode, NumeralsFullWidthAndGreekRows)
{
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"Ⅻ号①"_s, 4, 100), u"12h1"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"ＡＢ１"_s, 4, 100), u"AB1"_s);
    EXPECT_EQ(TKivSystem::MakeSpellCode(u"ΑΩαω"_s, 4, 100), u"aoao"_s);
}

TEST(MakeSpellCode, MarksCharactersWithoutReadingOnlyWithBitTwo)
{
    // A1A1 is the ideographic space: a GBK pair with no reading.
    const QByteArray text = QByteArray("\xA1\xA1", 2) + Gbk::encode(u"王");
    EXPECT_EQ(MakeSpellCodeAnsi(text, 2, 100), u"?w"_s);
    EXPECT_EQ(MakeSpellCodeAnsi(text, 0, 100), u"w"_s);
    // A lead byte at the end stands alone.
    EXPECT_EQ(MakeSpellCodeAnsi(QByteArray("A\xB0", 2), 0, 100), u"A"_s);
}

struct LunarCase {
    QDate solar;
    int year, month, day;
};

TEST(GetLunarDate, FollowsThePublishedCalendar)
{
    const LunarCase cases[] = {
        {{1901, 1, 1}, 1900, 11, 11},  {{1901, 1, 20}, 1900, 12, 1},
        {{1901, 2, 19}, 1901, 1, 1},   {{2000, 2, 5}, 2000, 1, 1},
        {{2023, 1, 22}, 2023, 1, 1},   {{2023, 3, 22}, 2023, 2, 1},
        {{2023, 4, 20}, 2023, 3, 1},   {{2024, 2, 10}, 2024, 1, 1},
        {{2020, 6, 21}, 2020, 5, 1},   {{2033, 12, 22}, 2033, 11, 1},
        {{2051, 2, 10}, 2050, 12, 29},
    };
    for (const auto& c : cases) {
        int y = -1, m = -1, d = -1;
        EXPECT_TRUE(GetLunarDate(TDateTime::fromDateTime(c.solar, QTime(15, 30)), y, m, d));
        EXPECT_EQ(QList<int>({y, m, d}), QList<int>({c.year, c.month, c.day})) << qPrintable(c.solar.toString(Qt::ISODate));
    }
}

TEST(GetLunarDate, GivesZerosOutsideItsRange)
{
    for (const QDate date : {QDate(1900, 12, 31), QDate(2051, 2, 11)}) {
        int y = -1, m = -1, d = -1;
        EXPECT_FALSE(GetLunarDate(TDateTime::fromDate(date), y, m, d));
        EXPECT_EQ(QList<int>({y, m, d}), QList<int>({0, 0, 0}));
    }
}

class SoundTest : public ::testing::Test
{
protected:
    void SetUp() override { setSoundFolder(u"/station/sound"_s); }
    void TearDown() override { setSoundFolder(QString()); }
    RecordingSoundPlayer player;
};

TEST_F(SoundTest, PlayFileAndPlayWordTakeFilesFromTheSoundFolder)
{
    TKivSystem::PlayFile(u"欢迎光临"_s);
    TKivSystem::PlayWord(Gbk::encode(u"八号"_s) + 'x');
    EXPECT_EQ(player.played(), QStringList({u"/station/sound/欢迎光临.wav"_s,
                                            u"/station/sound/八.wav"_s,
                                            u"/station/sound/号.wav"_s}));
}

TEST_F(SoundTest, PlayDateTimeSpeaksDigitsByPosition)
{
    TKivSystem::PlayDateTime(Gbk::encode(u"2008年08月10日"_s));
    EXPECT_EQ(player.playedNames(), QStringList({u"贰"_s, u"零"_s, u"零"_s, u"捌"_s, u"年"_s,
                                                 u"捌"_s, u"月"_s, u"拾"_s, u"日"_s}));
}

TEST_F(SoundTest, PlayDateTimeTensAndDoubleZero)
{
    TKivSystem::PlayDateTime(Gbk::encode(u"2024年12月31日00时45分"_s));
    EXPECT_EQ(player.playedNames(),
              QStringList({u"贰"_s, u"零"_s, u"贰"_s, u"肆"_s, u"年"_s, u"拾"_s, u"贰"_s, u"月"_s,
                           u"叁"_s, u"拾"_s, u"壹"_s, u"日"_s, u"零"_s, u"时"_s, u"肆"_s, u"拾"_s,
                           u"伍"_s, u"分"_s}));
}

TEST_F(SoundTest, AFailedSoundEndsTheDateButNotAWord)
{
    player.failOn(u"零.wav"_s);
    TKivSystem::PlayDateTime(Gbk::encode(u"2008年"_s));
    EXPECT_EQ(player.playedNames(), QStringList({u"贰"_s, u"零"_s}));
    player.failOn(u"八.wav"_s);
    TKivSystem::PlayWord(Gbk::encode(u"八号"_s));
    EXPECT_EQ(player.playedNames().mid(2), QStringList({u"八"_s, u"号"_s}));
}

} // namespace

TEST(GetCapitalWord, AnAmountOfMoneyKeepsItsLastDecimal)
{
    // Through a double both would end in a different last digit.
    const struct
    {
        const char16_t* amount;
        const char16_t* expected;
    } cases[] = {
        {u"9999999999999.9999",
         u"玖万玖仟玖佰玖拾玖亿玖仟玖佰玖拾玖万玖仟玖佰玖拾玖圆玖角玖分玖厘玖毫"},
        {u"1234567890123.4567",
         u"壹万贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁圆肆角伍分陆厘柒毫"},
    };
    for (const auto& c : cases) {
        const Currency amount = *Currency::parse(QStringView(c.amount));
        EXPECT_EQ(TKivSystem::GetCapitalWord(amount, true), QString::fromUtf16(c.expected));
    }
    EXPECT_TRUE(TKivSystem::GetCapitalWord(Currency(10000000000000LL), true).isEmpty());
}
