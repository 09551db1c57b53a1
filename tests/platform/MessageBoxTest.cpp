/*
 * Checks how a word of message box flags turns into a list of buttons and a default button, and
 * what MsgBox answers from it. Two table tests call the flag helpers directly. The others go
 * through MsgBox, either with a RecordingMessageBox that queues answers and keeps what was shown,
 * or with no service at all.
 */
#include "MessageBox.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MsgBox, DefaultButtonFollowsTheFlags)
{
    struct Case
    {
        std::uint64_t flags;
        int expected;
    };
    const Case cases[] = {
        {0x40, IDOK}, {0x10, IDOK},      {0x24, IDYES},     {0x124, IDNO},
        {0x21, IDOK}, {0x121, IDCANCEL}, {0x223, IDCANCEL}, {0x5, IDRETRY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(msgBoxDefaultButton(c.flags), c.expected) << std::hex << c.flags;
}

TEST(MsgBox, FlagSetsInUseGiveTheirButtonsAndDefault)
{
    struct Case
    {
        std::uint64_t flags;
        QList<int> buttons;
        int defaultButton;
    };
    // The lowest hex digit picks the buttons and the third one picks the default by position,
    // counted from zero: 0x243 gives Yes, No, Cancel and position 2, so IDCANCEL.
    const Case cases[] = {
        {0x40, {IDOK}, IDOK},
        {0x10, {IDOK}, IDOK},
        {0x0, {IDOK}, IDOK},
        {0x30, {IDOK}, IDOK},
        {0x124, {IDYES, IDNO}, IDNO},
        {0x24, {IDYES, IDNO}, IDYES},
        {0x134, {IDYES, IDNO}, IDNO},
        {0x104, {IDYES, IDNO}, IDNO},
        {0x44, {IDYES, IDNO}, IDYES},
        {0x144, {IDYES, IDNO}, IDNO},
        {0x4, {IDYES, IDNO}, IDYES},
        {0x133, {IDYES, IDNO, IDCANCEL}, IDNO},
        {0x243, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB::TOPMOST | 0x134, {IDYES, IDNO}, IDNO},
        {0x304, {IDYES, IDNO}, IDYES}, // a default past the last button falls back to the first
    };
    for (const Case& c : cases) {
        EXPECT_EQ(msgBoxButtons(c.flags), c.buttons) << std::hex << c.flags;
        EXPECT_EQ(msgBoxDefaultButton(c.flags), c.defaultButton) << std::hex << c.flags;
    }
}

TEST(MsgBox, ServiceSeesOnlyTheLow32BitsOfTheFlags)
{
    RecordingMessageBox box;
    EXPECT_EQ(MsgBox(u"确定退出吗?"_s, msgBoxCaption(), 0xABCD00040134ull), IDNO);
    ASSERT_EQ(box.shown().size(), 1);
    // 0xABCD00040134 loses its upper 0xABCD here; the 0x134 that is left still picks the second
    // button, hence IDNO above.
    EXPECT_EQ(box.shown()[0].flags, 0x40134u);
    EXPECT_EQ(box.shown()[0].caption, msgBoxCaption());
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
    // The recording boxes in the tests above are locals, so this holds only if each stops being
    // the service when its scope ends.
    ASSERT_EQ(messageBoxService(), nullptr);
    EXPECT_EQ(MsgBox(u"x"_s, u"t"_s, 0x40), IDOK);
    EXPECT_EQ(MsgBox(u"x"_s, u"t"_s, 0x100000124ull), IDNO);
}
