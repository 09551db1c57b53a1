#include "MessageBox.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MsgBox, DefaultButtonFollowsTheFlags)
{
    struct Case {
        std::uint64_t flags;
        int expected;
    };
    const Case cases[] = {
        {0x40, IDOK},   {0x10, IDOK},  {0x24, IDYES},       {0x124, IDNO},
        {0x21, IDOK},   {0x121, IDCANCEL}, {0x223, IDCANCEL}, {0x5, IDRETRY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(msgBoxDefaultButton(c.flags), c.expected) << std::hex << c.flags;
}

TEST(MsgBox, DoubleAnswersFromItsQueueAndRecords)
{
    RecordingMessageBox box;
    box.answerNext(IDYES);
    EXPECT_EQ(MsgBox(u"确定删除吗?"_s, msgBoxCaption(), 0x124), IDYES);
    EXPECT_EQ(MsgBox(u"再问一次"_s, msgBoxCaption(), 0x124), IDNO); // Enter: the default button
    ASSERT_EQ(box.shown().size(), 2);
    EXPECT_EQ(box.shown()[0].text, u"确定删除吗?"_s);
    EXPECT_EQ(box.shown()[1].flags, 0x124u);
}

TEST(MsgBox, WithoutAServiceAnswersTheDefaultButton)
{
    ASSERT_EQ(messageBoxService(), nullptr);
    EXPECT_EQ(MsgBox(u"x"_s, u"t"_s, 0x40), IDOK);
    EXPECT_EQ(MsgBox(u"x"_s, u"t"_s, 0x100000124ull), IDNO);
}
