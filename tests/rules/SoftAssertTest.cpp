/*
 * Checks that a failed soft assertion reports its text and place to the listener and then runs the
 * recovery statement given to it, here a continue or a return.
 */
#include "SoftAssert.h"

#include <gtest/gtest.h>

namespace SoftAssertTest {

int firstPositive(const QList<int>& aValues)
{
    for (int v : aValues) {
        KIV_ASSERT(v != 0, continue);
        if (v > 0)
            return v;
    }
    KIV_ASSERT(!aValues.isEmpty(), return -1);
    return 0;
}

} // namespace SoftAssertTest

TEST(SoftAssertTest, LogsThePlaceAndRunsTheRecoveryInsteadOfStopping)
{
    QStringList heard;
    SoftAssert::Listener() = [&](const QString& aText) { heard << aText; };
    // In {-1, 0, -2} only the zero reports, and the function ends with 0.
    const struct
    {
        QList<int> values;
        int result;
        int guards;
    } cases[] = {{{3}, 3, 0}, {{0, 5}, 5, 1}, {{}, -1, 1}, {{-1, 0, -2}, 0, 1}};
    for (const auto& c : cases) {
        heard.clear();
        EXPECT_EQ(SoftAssertTest::firstPositive(c.values), c.result);
        ASSERT_EQ(heard.size(), c.guards);
        for (const QString& h : heard) {
            EXPECT_TRUE(h.startsWith(QStringLiteral("SOFT ASSERT: \""))) << h.toStdString();
            EXPECT_TRUE(h.contains(QStringLiteral("SoftAssertTest.cpp:"))) << h.toStdString();
        }
    }
    // The listener refers to the local list, so it must be removed before that list goes.
    SoftAssert::Listener() = {};
}
