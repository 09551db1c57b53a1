#include "RoomTileKeys.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct RtkSwipeCase
{
    const char* name;
    QString digits;
    std::vector<qint64> times;
    QString text;
    bool swipe;
};

// Digits typed at the given ticks, then Enter.
class RoomTileKeysSwipe : public ::testing::TestWithParam<RtkSwipeCase>
{
};

TEST_P(RoomTileKeysSwipe, EnterTakesTheNewestRunOfDigits)
{
    const RtkSwipeCase& c = GetParam();
    qint64 now = 0;
    TRoomTileKeys keys;
    keys.SetTickSource([&now] { return now; });
    for (int i = 0; i < c.digits.size(); ++i) {
        now = c.times[size_t(i)];
        EXPECT_EQ(keys.KeyPress(c.digits.at(i)), TRoomTileKeys::TAction::None);
    }
    now += 5;
    EXPECT_EQ(keys.KeyPress(QChar(13)), TRoomTileKeys::TAction::Enter);
    EXPECT_EQ(keys.SwipedText, c.text);
    EXPECT_EQ(keys.IsSwipe, c.swipe);
    EXPECT_TRUE(keys.KeyPressStack.empty());
    EXPECT_EQ(keys.KeydownDatetime, now);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoomTileKeysSwipe,
    ::testing::Values(
        RtkSwipeCase{"reader30ms", u"0010000"_s, {0, 30, 60, 90, 120, 150, 180}, u"0010000"_s,
                     true},
        RtkSwipeCase{"person200ms", u"123"_s, {0, 200, 400}, u"3"_s, false},
        RtkSwipeCase{"lastGap81", u"123"_s, {0, 50, 131}, u"123"_s, false},
        RtkSwipeCase{"lastGap80", u"123"_s, {0, 50, 130}, u"123"_s, true},
        RtkSwipeCase{"olderRunCutAt151", u"98123"_s, {0, 10, 161, 171, 181}, u"123"_s, true},
        RtkSwipeCase{"gap150Joins", u"12"_s, {0, 150}, u"12"_s, false},
        RtkSwipeCase{"oneDigit", u"7"_s, {0}, u"7"_s, false},
        RtkSwipeCase{"nothing", QString(), {}, QString(), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoomTileKeys, FullWidthFormsActLikeTheirAsciiKeys)
{
    struct Case
    {
        char16_t typed;
        TRoomTileKeys::TAction action;
    };
    const Case cases[] = {{u'+', TRoomTileKeys::TAction::Edit},
                          {u'\uFF0B', TRoomTileKeys::TAction::Edit},
                          {u'*', TRoomTileKeys::TAction::FastInvoice},
                          {u'\uFF0A', TRoomTileKeys::TAction::FastInvoice},
                          {u'-', TRoomTileKeys::TAction::InputWorker},
                          {u'\uFF0D', TRoomTileKeys::TAction::InputWorker},
                          {u'a', TRoomTileKeys::TAction::None}};
    for (const Case& c : cases) {
        TRoomTileKeys keys;
        EXPECT_EQ(keys.KeyPress(QChar(c.typed)), c.action) << int(c.typed);
    }
    EXPECT_EQ(TRoomTileKeys::ToHalfWidth(QChar(0x3000)), QChar(u' '));
    EXPECT_EQ(TRoomTileKeys::ToHalfWidth(QChar(0xFF10)), QChar(u'0'));
    EXPECT_EQ(TRoomTileKeys::ToHalfWidth(QChar(0xFF5E)), QChar(u'~'));
    EXPECT_EQ(TRoomTileKeys::ToHalfWidth(QChar(0xFF5F)), QChar(0xFF5F));
    // A full-width digit is stacked as its ASCII digit.
    TRoomTileKeys keys;
    keys.KeyPress(QChar(0xFF15));
    ASSERT_EQ(keys.KeyPressStack.size(), 1u);
    EXPECT_EQ(keys.KeyPressStack[0].Key, QChar(u'5'));
}

} // namespace
