/*
 * Tests the text form of a member card: items joined by carriage returns, always 19 once read.
 * CardLines splits the text and fills up older cards of 10 or 18 items, MemberCardLines builds the
 * items from a member row, and CardText joins them again. CardShop then works on the split items
 * and settles item 10, the card's shop.
 */
#include "ICCardLogic.h"

#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ic_card_lines_test {

// Numbers the items by position, so a shifted item shows up: linesOf(3) gives L0, L1 and L2.
QString linesOf(int aCount)
{
    QStringList lines;
    for (int i = 0; i < aCount; ++i)
        lines << u"L%1"_s.arg(i);
    return lines.join(u'\r');
}

} // namespace ic_card_lines_test

using namespace ic_card_lines_test;

TEST(ICCardLines, OlderCardsAreExtendedAndOtherCountsRefused)
{
    struct Case
    {
        int count;
        bool ok;
    };
    for (const Case c : {Case{19, true}, Case{10, true}, Case{18, true}, Case{12, false},
                         Case{20, false}, Case{1, false}}) {
        QStringList lines;
        QString message;
        EXPECT_EQ(TICCardLogic::CardLines(linesOf(c.count), u"002"_s, lines, message), c.ok)
            << c.count;
        if (!c.ok) {
            EXPECT_EQ(message, u"卡内数据格式错误,请检查!"_s);
            // A refused card has no items to check.
            continue;
        }
        // Asserted, because the at() calls below need all 19 items.
        ASSERT_EQ(lines.size(), 19);
        EXPECT_EQ(lines.at(9), u"L9"_s);
        // Nine items are added: the shop passed in becomes item 10, items 11 to 14 are 100, 15 and
        // 16 are empty, 17 and 18 are 0.
        if (c.count == 10) {
            EXPECT_EQ(lines.mid(10), (QStringList{u"002"_s, u"100"_s, u"100"_s, u"100"_s, u"100"_s,
                                                  QString(), QString(), u"0"_s, u"0"_s}));
        } else if (c.count == 18) {
            // Here only item 18 is missing, so the card's own item 17 must survive.
            EXPECT_EQ(lines.at(17), u"L17"_s);
            EXPECT_EQ(lines.at(18), u"0"_s);
        } else {
            EXPECT_EQ(lines.at(18), u"L18"_s);
        }
    }
    // Lines are joined by a carriage return alone.
    EXPECT_EQ(TICCardLogic::CardText({u"a"_s, u"b"_s}), u"a\rb"_s);
}

TEST(ICCardLines, AMemberIsWrittenWithoutHisPassword)
{
    TClientDataSet m;
    m.AddFieldDef(u"F_ID"_s, ftString, 20);
    m.AddFieldDef(u"F_NAME"_s, ftString, 20);
    m.AddFieldDef(u"F_PASSWORD"_s, ftString, 50);
    m.AddFieldDef(u"F_CANCOSTMONEY"_s, ftCurrency);
    m.AddFieldDef(u"F_INTEGRAL"_s, ftCurrency);
    m.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    m.CreateDataSet();
    m.AppendRecord({OleVariant(u"A1"_s), OleVariant(u"张三"_s), OleVariant(u"8F3A"_s),
                    OleVariant(Currency::fromString(u"88.5")), OleVariant(Currency(12)),
                    OleVariant(u"001"_s)});
    const QStringList lines = TICCardLogic::MemberCardLines(m);
    ASSERT_EQ(lines.size(), 19);
    EXPECT_EQ(lines.at(0), u"A1"_s);
    EXPECT_EQ(lines.at(1), u"张三"_s);
    // The row does hold a password, so the empty item shows that it is held back; its place stays,
    // so later items keep their positions.
    EXPECT_TRUE(lines.at(2).isEmpty());
    EXPECT_EQ(lines.at(5), u"100"_s); // a rebate the row does not carry
    // Amounts are written without padding zeros: 88.5 here, and 12 for the points in item 18.
    EXPECT_EQ(lines.at(6), u"88.5"_s);
    EXPECT_EQ(lines.at(10), u"001"_s);
    EXPECT_EQ(lines.at(18), u"12"_s);
    QStringList back;
    QString message;
    // Round trip: a full card comes back unchanged, empty items included.
    EXPECT_TRUE(TICCardLogic::CardLines(TICCardLogic::CardText(lines), QString(), back, message));
    EXPECT_EQ(back, lines);
}

// The shop of a card taken into the member: the card's own shop item, else the shop whose
// card-number prefix the number starts with, else the member's, else the station's; the
// item is written with what was found.
TEST(ICCardLines, TheCardsShopFollowsItsItemThePrefixTheMemberAndTheStation)
{
    // Only prefix B has a shop; the empty answer for C sends the search on to the member and then
    // the station.
    const auto byPrefix = [](QChar aPrefix) { return aPrefix == u'B' ? u"002"_s : QString(); };
    struct Case
    {
        const char* why;
        QString number, item10, memberShop;
        QString shop;
    } cases[] = {
        {"the card's own item", u"B123"_s, u"003"_s, u"001"_s, u"003"_s},
        {"the shop of the prefix", u"B123"_s, QString(), u"001"_s, u"002"_s},
        {"the member's shop", u"C123"_s, QString(), u"001"_s, u"001"_s},
        {"the station's shop", u"C123"_s, QString(), QString(), u"009"_s},
    };
    for (const Case& c : cases) {
        QStringList lines;
        QString message;
        // A ten-item card is used because its item 10 is filled from the argument, which lets each
        // case choose it.
        QStringList ten{c.number};
        for (int i = 1; i < 10; ++i)
            ten << u"x"_s;
        ASSERT_TRUE(TICCardLogic::CardLines(ten.join(u'\r'), c.item10, lines, message));
        EXPECT_EQ(TICCardLogic::CardShop(lines, c.memberShop, u"009"_s, byPrefix), c.shop) << c.why;
        // CardShop changes the list it is given: for C123 with no shop on card or member, the
        // station's 009 ends up in item 10.
        EXPECT_EQ(lines.at(10), c.shop) << c.why;
    }
}
