/*
 * Exercises the catalogue's calculation rules as plain static functions, without a data set or a
 * database. Values go in as arguments and the result comes back, so each rule can be checked with
 * literal numbers. The first tests cover display texts, the later ones guest counts, commission
 * and money received.
 */
#include "catalogue/CdsDSSMLogic.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using L = TCdsDSSMLogic;

TEST(CdsDSSMLogic, MemberNamesAndNumbersAreMasked)
{
    EXPECT_EQ(L::clientShortName(u"王"_s), u"王"_s);
    EXPECT_EQ(L::clientShortName(u"王芳"_s), u"王*"_s);
    // Only the second character is replaced, whatever the length, and a name of a single character
    // stays as it is.
    EXPECT_EQ(L::clientShortName(u"欧阳娜娜"_s), u"欧*娜娜"_s);
    EXPECT_EQ(L::clientShortName(QString()), QString());

    // The number says how many characters at the end stay readable. An id no longer than that is
    // returned unchanged, and 0 hides all of it.
    EXPECT_EQ(L::clientShortId(u"12345678"_s, 4), u"****5678"_s);
    EXPECT_EQ(L::clientShortId(u"1234"_s, 4), u"1234"_s);
    // 21 characters are hidden here but fewer stars are shown, so the run of stars has an upper
    // limit.
    EXPECT_EQ(L::clientShortId(u"ABCDEFGHIJKLMNOPQRSTU1234"_s, 4), u"***************1234"_s);
    EXPECT_EQ(L::clientShortId(u"A00001"_s, 0), u"******"_s);
}

TEST(CdsDSSMLogic, NoticeAndFlagTexts)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(10, 0, 0));
    EXPECT_EQ(L::noticeState(now, now.addSecs(-1)), u"已过期"_s);
    // The end time itself already counts as expired.
    EXPECT_EQ(L::noticeState(now, now), u"已过期"_s);
    EXPECT_EQ(L::noticeState(now, now.addSecs(60)), u"正常"_s);
    EXPECT_EQ(L::noticeShowText(1), u"是"_s);
    EXPECT_EQ(L::noticeShowText(2), u"否"_s);
    EXPECT_EQ(L::noticeTypeText(2), u"前台通知"_s);
    // A code without a text gives an empty string, not an error.
    EXPECT_EQ(L::noticeTypeText(7), QString());
    EXPECT_EQ(L::shopGroupTypeText(1), u"店组内通用"_s);
    EXPECT_EQ(L::shopGroupTypeText(-1), QString());
    EXPECT_EQ(L::ticketFactorTypeText(0), u"金额"_s);
    EXPECT_EQ(L::ticketFactorTypeText(3), u"折扣"_s);
    EXPECT_EQ(L::checkMarkText(1), u"√"_s);
    EXPECT_EQ(L::checkMarkText(0), QString());
    EXPECT_EQ(L::timeCardText(1, u"A0000001"_s), u"√A0000001"_s);
    // The flag decides: with 0 the card number is left out even though one is given.
    EXPECT_EQ(L::timeCardText(0, u"A0000001"_s), QString());
}

TEST(CdsDSSMLogic, GuestCountsFollowEachOther)
{
    using G = L::GuestCount;
    G g = L::amountChanged(G{0, 0, 0}, true);
    EXPECT_EQ(g.amount, 1);
    // The members are amount, male and female. With true as second argument, an amount of 0 or
    // less is raised to 1.
    g = L::amountChanged(G{-3, 0, 0}, true);
    EXPECT_EQ(g.amount, 1);
    g = L::amountChanged(G{2, 3, 0}, true);
    // Men are cut to the new amount: 3 of 2 become 2, which leaves no women.
    EXPECT_EQ(g.male, 2);
    EXPECT_EQ(g.female, 0);
    // Changing the men works the other way round: 4 men in a party of 2 raise the amount to 4,
    // while 2 men in a party of 5 leave 3 women.
    g = L::maleChanged(G{2, 4, 0});
    EXPECT_EQ(g.amount, 4);
    EXPECT_EQ(g.female, 0);
    g = L::maleChanged(G{5, 2, 0});
    EXPECT_EQ(g.female, 3);
    // The person count keeps a count of 0.
    g = L::amountChanged(G{0, 1, 0}, false);
    EXPECT_EQ(g.amount, 0);
    EXPECT_EQ(g.male, 0);
}

TEST(CdsDSSMLogic, CommissionOfANamedLine)
{
    L::CommissionRule r;
    r.deduct = Currency(10);
    r.deductType = u"元"_s;
    r.namedDeduct = Currency(30);
    r.namedDeductType = u"%"_s;
    r.addDeduct = Currency(50);
    r.addDeductType = u"元"_s;
    // Raw values count ten-thousandths, so 12000 is 1.2.
    r.moneyFactor = Currency::fromRaw(12000);
    // 30 x 1.2 = 36 < 50: the added clock's commission, with its unit
    auto c = L::chooseCommission(r, true, true);
    EXPECT_EQ(c.factor, Currency(50));
    EXPECT_EQ(c.type, u"元"_s);
    c = L::chooseCommission(r, true, false);
    EXPECT_EQ(c.factor, Currency(30));
    EXPECT_EQ(c.type, u"%"_s);
    c = L::chooseCommission(r, false, true);
    EXPECT_EQ(c.factor, Currency(50));
    // With neither flag set the basic commission applies.
    c = L::chooseCommission(r, false, false);
    EXPECT_EQ(c.factor, Currency(10));

    r.addDeduct = Currency(35); // 36 is not below 35
    EXPECT_EQ(L::chooseCommission(r, true, true).factor, Currency(30));
    r.addDeductType = u"%"_s; // equal units compare directly
    // Both are percentages now, so 30 is compared with 35 without the factor, and 35 wins.
    EXPECT_EQ(L::chooseCommission(r, true, true).factor, Currency(35));
    r.namedDeductType = u"元"_s;
    r.addDeductType = u"%"_s;
    r.namedDeduct = Currency(40); // 40 < 35 x 1.2 = 42
    // The percentage is scaled by 1.2 only for the comparison; the result is the plain 35.
    EXPECT_EQ(L::chooseCommission(r, true, true).factor, Currency(35));
}

TEST(CdsDSSMLogic, WorkerTextShowsTheJobNumberWithoutRewriting)
{
    EXPECT_EQ(L::workerIdText(u"001-0001"_s, u"1001"_s, std::nullopt), u"1001"_s);
    // The second argument is the answer when present. With only the third, the text itself comes
    // back, so 1001 is not turned into 001-0001.
    EXPECT_EQ(L::workerIdText(u"1001"_s, std::nullopt, u"001-0001"_s), u"1001"_s);
    EXPECT_EQ(L::workerIdText(u"x"_s, std::nullopt, std::nullopt), QString());
}

TEST(CdsDSSMLogic, AmountReceivedIsExact)
{
    // In money: 100.01 - 20 - 0.0001 - 0.0099 - 5 = 75. Raw units keep the ten-thousandths that
    // rounding would lose.
    EXPECT_EQ(L::gatheringed(Currency::fromRaw(1000100), Currency(20), Currency::fromRaw(1),
                             Currency::fromRaw(99), Currency(5)),
              Currency::fromRaw(1000100 - 200000 - 1 - 99 - 50000));
}
