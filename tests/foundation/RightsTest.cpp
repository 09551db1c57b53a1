/*
 * Tests rights kept as one string in which the character at a right's number decides whether it is
 * granted. HasRightChar looks at a given string, HasRight at the global string of the logged-in
 * user. On a refusal the message functions ask a replaceable lookup for the right's name, and fall
 * back to a general text when there is no name. The lookup and the global string outlive a test,
 * so the fixture resets both.
 */
#include "Rights.h"

#include "AppInfo.h"
#include "MessageBox.h"

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;

namespace {

TEST(HasRightChar, OnlySixGrants)
{
    struct Case
    {
        QString rights;
        int no;
        bool granted;
    };
    // Numbers count from 1: in "6566", right 1 is the first 6 and right 2 is the 5. Zero, negative
    // numbers and numbers past the end are refused without an error. The last case puts the
    // granting 6 after 306 other characters, at position 307.
    const Case cases[] = {
        {u"6566"_s, 1, true},   {u"6566"_s, 2, false}, {u"6566"_s, 3, true},
        {u"6566"_s, 4, true},   {u"6566"_s, 5, false}, {u"6566"_s, 0, false},
        {u"6566"_s, -1, false}, {QString(), 1, false}, {u"1x 6"_s, 1, false},
        {u"1x 6"_s, 3, false},  {u"１"_s, 1, false},   {QString(306, u'5') + u'6', 307, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasRightChar(c.rights, c.no), c.granted) << qPrintable(c.rights) << " " << c.no;
}

class CheckRightWithMessageTest : public testing::Test
{
protected:
    // Both are globals; left in place, a catalogue would give later tests a named message where
    // they expect the general one.
    void TearDown() override
    {
        setPopedomNameLookup({});
        gPopedomValue.clear();
    }

    void installCatalogue(std::map<int, QString> names)
    {
        // The map is moved into the lambda, so the installed lookup owns its names and can be
        // called after this method has returned.
        setPopedomNameLookup([names = std::move(names)](int aNo) -> std::optional<QString> {
            const auto it = names.find(aNo);
            return it == names.end() ? std::nullopt : std::optional<QString>(it->second);
        });
    }
};

TEST_F(CheckRightWithMessageTest, GrantedLeavesMessageEmpty)
{
    // Starts with text to show that a grant clears the message and does not just leave it
    // untouched.
    QString message = u"stale"_s;
    EXPECT_TRUE(CheckRightWithMessage(u"6566"_s, 1, message));
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(CheckRightWithMessageTest, RefusedWithoutCatalogueGivesGenericText)
{
    QString message;
    EXPECT_FALSE(CheckRightWithMessage(u"6566"_s, 2, message));
    EXPECT_EQ(message, u"对不起，您没有该权限！"_s);
}

TEST_F(CheckRightWithMessageTest, RefusedRightNamedFromCatalogue)
{
    installCatalogue({{5, u"结账"_s}});
    QString message;
    EXPECT_FALSE(CheckRightWithMessage(QString(), 5, message));
    EXPECT_EQ(message, u"对不起，您没有〖结账〗权限，无法进行操作！"_s);
    // A catalogue is installed but has no entry for right 2, so the general text is used again.
    EXPECT_FALSE(CheckRightWithMessage(u"6566"_s, 2, message));
    EXPECT_EQ(message, u"对不起，您没有该权限！"_s);
}

TEST_F(CheckRightWithMessageTest, HasRightReadsTheLoggedInUsersRights)
{
    gPopedomValue = u"6566"_s;
    EXPECT_TRUE(HasRight(1));
    EXPECT_FALSE(HasRight(2));
    // The string has four characters, so right 5 lies past its end.
    EXPECT_FALSE(HasRight(5));
}

TEST_F(CheckRightWithMessageTest, ShowMessageTellsTheUserOnlyWhenRefused)
{
    // Has to exist before the first check, so that the messages are recorded in it.
    RecordingMessageBox box;
    gPopedomValue = u"6566"_s;
    EXPECT_TRUE(CheckRightShowMessage(3));
    EXPECT_TRUE(box.shown().isEmpty());

    EXPECT_FALSE(CheckRightShowMessage(2));
    ASSERT_EQ(box.shown().size(), 1);
    // These texts end in "! " with a plain exclamation mark and a space, unlike the full-width
    // mark from CheckRightWithMessage, so the two cannot share one expected string.
    EXPECT_EQ(box.shown()[0].text, u"对不起，您没有该权限! "_s);
    EXPECT_EQ(box.shown()[0].caption, msgBoxCaption());
    EXPECT_EQ(box.shown()[0].flags, 0x40u);

    // Without any rights, number 3, granted above, is now refused and gets its name from the
    // catalogue.
    gPopedomValue.clear();
    installCatalogue({{3, u"前台收银"_s}});
    EXPECT_FALSE(CheckRightShowMessage(3));
    EXPECT_EQ(box.lastText(), u"对不起，您没有〖前台收银〗权限，无法进行操作! "_s);
}

} // namespace
