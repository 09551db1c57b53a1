#include "Kiv.MoneyLog.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MoneyLog, NothingAppendedIsNullAndEachChangeIsOneInsertedRow)
{
    ScopedFixedClock clock(QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    TMoneyLog log;
    EXPECT_TRUE(log.Delta().isNull());
    log.Append({.id = u"001-0000000007"_s,
                .action = u"储值卡还账"_s,
                .oldMoney = Currency(100),
                .curMoney = Currency(60),
                .keyId = u"C1"_s,
                .memberId = u"A0000001"_s,
                .memberName = u"张三"_s,
                .shopId = u"001"_s,
                .userId = u"admin"_s});
    const OleVariant delta = log.Delta();
    ASSERT_FALSE(delta.isNull());
    TClientDataSet rows;
    rows.SetData(delta);
    ASSERT_EQ(rows.RecordCount(), 1);
    EXPECT_EQ(rows.FieldByName(u"F_ID")->AsString(), u"001-0000000007"_s);
    EXPECT_EQ(rows.FieldByName(u"F_OLDMONEY")->AsCurrency(), Currency(100));
    EXPECT_EQ(rows.FieldByName(u"F_CURMONEY")->AsCurrency(), Currency(60));
    EXPECT_EQ(rows.FieldByName(u"F_ACTION")->AsString(), u"储值卡还账"_s);
    EXPECT_EQ(rows.FieldByName(u"F_KEYID")->AsString(), u"C1"_s);
    EXPECT_EQ(rows.FieldByName(u"F_MEMBERNAME")->AsString(), u"张三"_s);
    EXPECT_EQ(rows.FieldByName(u"F_DATETIME")->AsDateTime().toDateTime(),
              QDateTime(QDate(2026, 12, 17), QTime(9, 30)));
    EXPECT_TRUE(rows.FieldByName(u"F_OLDDATETIME")->IsNull());
    ASSERT_TRUE(delta.isPacket());
    EXPECT_EQ(delta.packet()->status(0), dataset::RecordStatus::Inserted);
}
