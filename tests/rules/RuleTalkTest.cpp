#include "MessageBox.h"
#include "RuleTalk.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// With no talk installed a rule's words reach the message boxes as the rules' own boxes
// always looked: the icon of their tone, Yes or No on Enter as the question says.
TEST(RuleTalkTest, WithoutATalkTheWordsShowAsTheirMessageBoxes)
{
    RecordingMessageBox boxes;
    ruleTell(u"a"_s);
    ruleTell(u"b"_s, RuleTone::Error);
    ruleTell(u"c"_s, RuleTone::Plain);
    EXPECT_FALSE(ruleAsk(u"d"_s));
    EXPECT_TRUE(ruleAsk(u"e"_s, RuleDefault::Yes));
    boxes.answerNext(IDYES);
    EXPECT_TRUE(ruleAsk(u"f"_s, RuleDefault::No, RuleTone::Warning));
    const std::uint64_t expected[] = {
        MB::OK | MB::ICONINFORMATION,
        MB::OK | MB::ICONERROR,
        MB::OK,
        MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2,
        MB::YESNO | MB::ICONQUESTION,
        MB::YESNO | MB::ICONWARNING | MB::DEFBUTTON2,
    };
    ASSERT_EQ(boxes.shown().size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(boxes.shown().at(i).flags, expected[i]) << i;
        EXPECT_EQ(boxes.shown().at(i).caption, msgBoxCaption()) << i;
    }
}

// An installed talk hears everything instead of the boxes, answers in turn and then by each
// question's default, and gives the boxes back when it ends.
TEST(RuleTalkTest, AnInstalledTalkHearsAndAnswersInsteadOfTheBoxes)
{
    RecordingMessageBox boxes;
    {
        TRecordingRuleTalk talk;
        talk.answerNext(true);
        EXPECT_TRUE(ruleAsk(u"q1"_s));
        EXPECT_FALSE(ruleAsk(u"q2"_s));
        EXPECT_TRUE(ruleAsk(u"q3"_s, RuleDefault::Yes));
        ruleTell(u"told"_s, RuleTone::Warning);
        ASSERT_EQ(talk.said().size(), 4);
        EXPECT_TRUE(talk.said().at(0).question);
        EXPECT_FALSE(talk.said().at(3).question);
        EXPECT_EQ(talk.said().at(3).tone, RuleTone::Warning);
        EXPECT_EQ(talk.lastText(), u"told"_s);
        EXPECT_TRUE(boxes.shown().isEmpty());
    }
    ruleTell(u"after"_s);
    EXPECT_EQ(boxes.lastText(), u"after"_s);
}
