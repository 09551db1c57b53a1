#include "Kiv.CVCode.h"

#include "DateTime.h"
#include "KivSystem.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kKey = u"lanky"_s;

QString entry(const QString& aCode)
{
    return TKivSystem::PowerEncry(aCode, kKey);
}

} // namespace

// A code lives ten minutes on the program's clock; a wrong entry may be typed again, an
// expired code or another member's entry clears it; in time the sealed text comes back.
TEST(CVCodeTest, ACodePassesOnlyInTimeForItsMemberAndExpiresAfterTenMinutes)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    TCVCode code(kKey);
    EXPECT_FALSE(code.HasCode());
    code.Seal(u"13800000001"_s, u"A0000001"_s, u"STORED"_s);
    const QString plain = code.NewCode();
    ASSERT_EQ(plain.size(), 5);
    EXPECT_TRUE(code.HasCode());
    QString text, message;
    EXPECT_FALSE(code.Verify(u"A0000001"_s, entry(plain == u"00000"_s ? u"11111"_s : u"00000"_s),
                             text, message));
    EXPECT_EQ(message, u"验证码错误, 请重新输入"_s);
    EXPECT_TRUE(code.HasCode()) << "a wrong entry keeps the code";
    Clock::advanceSecs(9 * 60);
    EXPECT_TRUE(code.Verify(u"A0000001"_s, entry(plain), text, message)) << message.toStdString();
    EXPECT_EQ(text, u"STORED"_s);

    code.Seal(u"13800000001"_s, u"A0000001"_s, u"STORED"_s);
    const QString late = code.NewCode();
    Clock::advanceSecs(11 * 60);
    EXPECT_FALSE(code.Verify(u"A0000001"_s, entry(late), text, message));
    EXPECT_EQ(message, u"验证码已过期, 请重新发送"_s);
    EXPECT_FALSE(code.HasCode());

    code.Seal(u"13800000001"_s, u"A0000001"_s, u"STORED"_s);
    const QString other = code.NewCode();
    EXPECT_FALSE(code.Verify(u"A0000002"_s, entry(other), text, message));
    EXPECT_EQ(message, u"验证码校验失败, 请重新发送"_s);
    EXPECT_FALSE(code.HasCode());
}

// The countdown reads the same clock: 30 seconds after issue, 30 seconds have passed.
TEST(CVCodeTest, SecondsSinceIssueFollowTheClock)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    TCVCode code(kKey);
    code.Seal(u"1"_s, u"A"_s, QString());
    code.NewCode();
    Clock::advanceSecs(30);
    EXPECT_EQ(code.SecondsSinceIssue(), 30);
    code.Clear();
    EXPECT_EQ(code.SecondsSinceIssue(), 0);
}

// The edges of a code's life: accepted 10 min 59 s after issue, expired at 11 min (also with
// the clock set back that far); the entry is compared sealed, so "01234" is not "1234".
TEST(CVCodeTest, TheLifeEndsAfterTenWholeMinutesEitherWay)
{
    struct Case
    {
        qint64 secs;
        bool passes;
    };
    for (const Case c : {Case{10 * 60 + 59, true}, Case{11 * 60, false},
                         Case{-(10 * 60 + 59), true}, Case{-11 * 60, false}}) {
        ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
        TCVCode code(kKey);
        code.Seal(u"13800000001"_s, u"A0000001"_s, u"Tom"_s);
        const QString plain = code.NewCode();
        Clock::advanceSecs(c.secs);
        QString text, message;
        EXPECT_EQ(code.Verify(u"A0000001"_s, entry(plain), text, message), c.passes) << c.secs;
        if (!c.passes) {
            EXPECT_EQ(message, u"验证码已过期, 请重新发送"_s);
            EXPECT_TRUE(code.Telephone().isEmpty()) << "an expired code is cleared";
        }
    }
}

TEST(CVCodeTest, TheEntryIsComparedSealedAndFiveWrongOnesUseTheCodeUp)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    TCVCode code(kKey);
    code.Seal(u"13800000001"_s, u"A0000001"_s, u"Tom"_s);
    // A code with a leading zero, whose digits read as a number are those without it.
    QString plain = code.NewCode();
    for (int i = 0; i < 500 && !plain.startsWith(u'0'); ++i)
        plain = code.NewCode();
    ASSERT_TRUE(plain.startsWith(u'0'));
    QString text, message;
    EXPECT_FALSE(code.Verify(u"A0000001"_s, entry(plain.mid(1)), text, message));
    EXPECT_EQ(message, u"验证码错误, 请重新输入"_s);
    for (int i = 2; i <= 4; ++i) {
        EXPECT_FALSE(code.Verify(u"A0000001"_s, entry(plain + u'9'), text, message));
        EXPECT_EQ(message, u"验证码错误, 请重新输入"_s) << i;
        EXPECT_TRUE(code.HasCode()) << i;
    }
    EXPECT_FALSE(code.Verify(u"A0000001"_s, entry(plain + u'9'), text, message));
    EXPECT_EQ(message, u"验证码校验失败, 请重新发送"_s);
    EXPECT_FALSE(code.HasCode());
    EXPECT_FALSE(code.Verify(u"A0000001"_s, entry(plain), text, message))
        << "the right code after the fifth wrong one is too late";

    // A new code starts with five tries again.
    code.Seal(u"13800000001"_s, u"A0000001"_s, u"Tom"_s);
    const QString next = code.NewCode();
    for (int i = 0; i < 4; ++i)
        code.Verify(u"A0000001"_s, entry(next + u'9'), text, message);
    EXPECT_TRUE(code.Verify(u"A0000001"_s, entry(next), text, message)) << message.toStdString();
    EXPECT_EQ(text, u"Tom"_s);
}
