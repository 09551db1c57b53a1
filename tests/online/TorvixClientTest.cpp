#include "TorvixClient.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Without a platform the settlement is not done and says why; nothing is settled quietly.
TEST(TorvixClient, ClearCreditWithoutAPlatformSettlesNothingAndSaysSo)
{
    QString message;
    EXPECT_FALSE(
        TTorvixClient::ClearCredit(u"C1"_s, u"现金"_s, u"A0000001"_s, Currency(40), &message));
    EXPECT_EQ(message, u"在线会员服务未配置"_s);
    EXPECT_FALSE(TTorvixClient::ClearCredit(u"C1"_s, u"现金"_s, u"A0000001"_s, Currency(40)));
}
