/*
 * Checks the calculations behind the displays without opening a window: panel layouts, slide
 * selection, and the rules for rating modes, rewards and messages. The functions are static and
 * get their data as arguments, so most tests are tables of input and expected result. Expected
 * sizes are written as sums to show which margin each part comes from.
 */
#include "Display/ClientCashLogic.h"
#include "Display/EvaluationLogic.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(ClientCashLogicTest, WholeBillPanelWidensToFourHundredAndShrinksItsButtons)
{
    struct Case
    {
        int count, width, height, caption;
        QSize panel;
        int button;
    };
    // Columns are count, button width, height, caption height, then panel and resulting button
    // width. Height is caption + button + 60, as in 30 + 80 + 60 = 170. A count of 5 at width 120
    // gives 5 × 150 + 30 = 780, wide enough to keep the buttons as they are.
    const QList<Case> cases = {
        {3, 100, 100, 40, {420, 200}, 100}, // 3 × 130 + 30
        {1, 100, 100, 40, {400, 200}, 340}, // widened: (400 − 60) / 1
        {2, 100, 80, 30, {400, 170}, 155},  // (400 − 90) / 2, fraction cut off
        {5, 120, 100, 40, {780, 200}, 120},
    };
    for (const Case& c : cases) {
        const auto p = TClientCashLogic::WholeBillPanel(c.count, c.width, c.height, c.caption);
        EXPECT_EQ(p.size, c.panel) << c.count;
        EXPECT_EQ(p.buttonWidth, c.button) << c.count;
        ASSERT_EQ(p.buttons.size(), c.count);
        // The last button shows any error in the spacing: for three buttons it starts at 2 × 130 +
        // 30 = 290 and ends at 390, 30 short of the panel's 420.
        EXPECT_EQ(p.buttons.last(),
                  QRect((c.count - 1) * (c.button + 30) + 30, c.caption + 30, c.button, c.height));
    }
    // Zero ratings must give an empty list, although the count is the divisor when a panel is
    // widened.
    EXPECT_TRUE(TClientCashLogic::WholeBillPanel(0, 100, 100, 40).buttons.isEmpty());
}

TEST(ClientCashLogicTest, PerItemPanelHasOneRowPerLineWithPhotoNameAndButtons)
{
    // Two lines and three ratings. Rows and buttons repeat every 115, the side of 100 plus a gap
    // of 15, and buttons are numbered row × ratings + rating.
    const auto p = TClientCashLogic::PerItemPanel(2, 3, 100, 100, 40);
    EXPECT_EQ(p.size, QSize(100 + 3 * 115 + 415, 2 * 115 + 70));
    ASSERT_EQ(p.buttons.size(), 6);
    EXPECT_EQ(p.photos.at(1), QRect(15, 115 + 55, 100, 100));
    EXPECT_EQ(p.names.at(1), QRect(115, 170, 400, 100));
    // Row 1, rating 2 is button 5.
    EXPECT_EQ(p.buttons.at(5), QRect(100 + 115 * 2 + 415, 170, 100, 100));
}

TEST(ClientCashLogicTest, ButtonSideBelowOneCountsAsHundredAndSlidesCycle)
{
    for (const auto& [value, side] : QList<std::pair<int, int>>{{0, 100}, {-5, 100}, {1, 1}, {80, 80}})
        EXPECT_EQ(TClientCashSettings::ButtonSide(value), side) << value;
    EXPECT_EQ(TClientCashLogic::NextSlide(0, 3), 1);
    EXPECT_EQ(TClientCashLogic::NextSlide(2, 3), 0);
    // An empty show stays at 0 instead of dividing by its count.
    EXPECT_EQ(TClientCashLogic::NextSlide(0, 0), 0);
    // Halves are cut off: (1365 − 400) / 2 = 482.5 becomes 482 and (767 − 200) / 2 = 283.5 becomes
    // 283.
    EXPECT_EQ(TClientCashLogic::Centred({400, 200}, {1365, 767}), QPoint(482, 283));
}

TEST(ClientCashLogicTest, SlidesAreBoundedInNumberAndFileSize)
{
    QTemporaryDir dir;
    QImage small(4, 4, QImage::Format_RGB32);
    small.fill(Qt::blue);
    // Two slides more than allowed; with the oversized file below that makes the three names
    // expected in skipped.
    for (int i = 0; i < TClientCashLogic::MaxSlides + 2; ++i)
        ASSERT_TRUE(small.save(dir.filePath(u"s%1.jpg"_s.arg(i, 2, 10, QChar(u'0')))));
    QFile big(dir.filePath(u"huge.jpg"_s));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit, reached by resizing, so no real picture of that size is needed.
    big.resize(TClientCashLogic::MaxSlideBytes + 1);
    big.close();
    ASSERT_TRUE(small.save(dir.filePath(u"other.png"_s)));
    QStringList skipped;
    const QStringList files = TClientCashLogic::SlideFiles(dir.path(), &skipped);
    EXPECT_EQ(files.size(), TClientCashLogic::MaxSlides);
    EXPECT_EQ(skipped.size(), 3);
    EXPECT_TRUE(skipped.contains(u"huge.jpg"_s));
    EXPECT_FALSE(files.contains(u"other.png"_s));
    // A folder that does not exist counts as one without slides, and the list of skipped names may
    // be left out.
    EXPECT_TRUE(TClientCashLogic::SlideFiles(dir.filePath(u"none"_s)).isEmpty());
}

TEST(EvaluationLogicTest, ModesFollowTheShopParameters)
{
    // With the first argument false the 2 has no effect; with it true the same 2 selects rating
    // per item.
    EXPECT_EQ(TEvaluationLogic::Mode(false, 2), TEvaluationMode::WholeBill);
    EXPECT_EQ(TEvaluationLogic::Mode(true, 1), TEvaluationMode::WholeBillWithReward);
    EXPECT_EQ(TEvaluationLogic::Mode(true, 2), TEvaluationMode::PerItem);
    EXPECT_EQ(TEvaluationLogic::Mode(true, 0), TEvaluationMode::Keep);
}

TEST(EvaluationLogicTest, RecommendHeadshipsAndItemsWithoutStartTimesTakeNoPart)
{
    const QList<TRatingLine> lines = {
        {u"W1"_s, u"01"_s, u"G1"_s, u"足疗"_s, u"8"_s, u"A8"_s, false},
        {u"W2"_s, u"03"_s, u"G1"_s, u"足疗"_s, u"9"_s, u"A9"_s, false},   // recommend
        {u"W3"_s, u"01"_s, u"G0"_s, u"茶水"_s, u"8"_s, u"A8"_s, false},   // start times 0
        {u"W4"_s, u"01"_s, u"GX"_s, u"未知"_s, u"8"_s, u"A8"_s, false},   // unknown item
        {u"W5"_s, u"'01'"_s, u"G1"_s, u"足疗"_s, u"8"_s, u"A8"_s, false}, // quoted id: no match
        {u"W6"_s, u"033"_s, u"G1"_s, u"足疗"_s, u"8"_s, u"A8"_s, false},  // exact, not prefix
    };
    // Items other than G1 get 0 here, so the unknown GX is dropped just like G0.
    const auto startTimes = [](const QString& g) { return g == u"G1"_s ? 1 : 0; };
    QStringList kept;
    // The ids come as a quoted, comma-separated list and are compared whole: 03 is left out, while
    // 033 and an id that itself contains quotes stay.
    for (const TRatingLine& l : TEvaluationLogic::Rated(lines, u"'03','07'"_s, startTimes))
        kept << l.ConsumeWorkerID;
    EXPECT_EQ(kept, (QStringList{u"W1"_s, u"W5"_s, u"W6"_s}));
}

TEST(EvaluationLogicTest, TheLastCardOfTheRatingThatNamesTheItemPays)
{
    // G1 stands on two cards of the same rating, and the later one pays 8, not 5. The 20 belongs
    // to another rating and must not win for being last. Blanks around a whole entry are ignored,
    // but those beside the & stay part of the id.
    const QList<TSatisfyReward> cards = {
        {u"G1&G2"_s, Currency::fromString(u"5"), u"满意"_s},
        {u" G3&G1 "_s, Currency::fromString(u"8"), u"满意"_s},
        {u"G1"_s, Currency::fromString(u"20"), u"非常满意"_s},
        {u"G4 & G5"_s, Currency::fromString(u"3"), u"满意"_s},
    };
    struct Case
    {
        QString effect, goods, reward;
    };
    for (const Case& c : QList<Case>{{u"满意"_s, u"G1"_s, u"8.00"_s},
                                     {u"满意"_s, u"G2"_s, u"5.00"_s},
                                     {u"满意"_s, u"G3"_s, u"8.00"_s},
                                     {u"非常满意"_s, u"G1"_s, u"20.00"_s},
                                     {u"满意"_s, u"G4"_s, u"0.00"_s}, // "G4 " is the id there
                                     {u"满意"_s, u"G5"_s, u"0.00"_s},
                                     {u"不满意"_s, u"G1"_s, u"0.00"_s}})
        EXPECT_EQ(TEvaluationLogic::Reward(cards, c.effect, c.goods).toString(2), c.reward)
            << c.effect.toStdString() << ' ' << c.goods.toStdString();
}

TEST(EvaluationLogicTest, TheBadRatingMessageFillsEveryMarker)
{
    EXPECT_TRUE(TEvaluationLogic::IsBadRating(u"不满意"_s));
    EXPECT_TRUE(TEvaluationLogic::IsBadRating(u"差评"_s));
    EXPECT_FALSE(TEvaluationLogic::IsBadRating(u"满意"_s));
    // The second line has no technician and must drop out of the text; the flag at the end of the
    // first one becomes the + after A8.
    const QList<TRatingLine> lines = {
        {u"W1"_s, u"01"_s, u"G1"_s, u"足疗"_s, u"8"_s, u"A8"_s, true},
        {u"W2"_s, u"01"_s, u"G2"_s, u"按摩"_s, u"9"_s, QString(), false},
        {u"W3"_s, u"01"_s, u"G3"_s, u"采耳"_s, u"7"_s, u"A7"_s, false},
    };
    EXPECT_EQ(TEvaluationLogic::TechnicianText(lines), u"A8+足疗 A7采耳 "_s);
    // The time marker occurs twice and both must be filled. Month, day and hour are padded to two
    // digits, so 9:05 on 10 March reads 03月10日09:05.
    const QString text = TEvaluationLogic::BadRatingMessage(
        u"[时间]单[结账单号]:[工号消费项目]被评[差评],店[店号][时间]"_s, u"CO1"_s, lines,
        QDateTime(QDate(2026, 3, 10), QTime(9, 5)), u"差评"_s, u"001"_s);
    EXPECT_EQ(text, u"2026年03月10日09:05单CO1:A8+足疗 A7采耳 被评差评,店0012026年03月10日09:05"_s);
    // An empty thank-you text falls back to the built-in sentence.
    EXPECT_EQ(TEvaluationLogic::ThanksText(QString()), u"感谢您对我们的评价!"_s);
}

} // namespace
