/*
 * Tests how pending changes are packed for saving: single deltas become rows of one change set,
 * each naming its table and carrying its delta as bytes, and a user log entry becomes a delta with
 * one inserted row. The tests unpack the results and look inside. Both the save data set and the
 * shop id are shared static state, so the tests that set them also reset them.
 */
#include "AppInfo.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The change log is not merged, so the posted row is still a pending insert and is part of Delta.
OleVariant someDelta(const QString& id)
{
    TClientDataSet cds;
    cds.AddFieldDef(u"F_ID"_s, ftString, 20);
    cds.CreateDataSet();
    cds.Append();
    cds.FieldByName(u"F_ID")->SetAsString(id);
    cds.Post();
    return cds.Delta();
}

TEST(GetSaveAllRuleTest, ConsumeChangeSetHasOneRowPerGivenPacketInParameterOrder)
{
    const OleVariant n;
    EXPECT_TRUE(TGetSaveAllRule::GetConsume(n, n, n, n, n, n, n, n, n, n, n, n, n).isNull());

    // Only the first and fourth arguments are given. Nulls add no row, so the set has two, in
    // argument order; with nothing but nulls the result is null instead of an empty set.
    const OleVariant set = TGetSaveAllRule::GetConsume(someDelta(u"c"_s), n, n, someDelta(u"h"_s), n,
                                                       n, n, n, n, n, n, n, n);
    TClientDataSet cds;
    cds.SetData(set);
    ASSERT_EQ(cds.RecordCount(), 2);
    EXPECT_EQ(cds.ChangeCount(), 2); // pending inserts
    EXPECT_EQ(cds.FieldByName(u"F_Table")->AsString(), u"T_CONSUME"_s);
    cds.Next();
    EXPECT_EQ(cds.FieldByName(u"F_Table")->AsString(), u"T_WORKERQUEUESTATISTICS_H"_s);
    TClientDataSet inner;
    // The nested delta is stored as bytes, which form a complete packet again once wrapped in an
    // OleVariant.
    inner.SetData(OleVariant(cds.FieldByName(u"F_Delta")->AsBytes()));
    EXPECT_EQ(inner.FieldByName(u"F_ID")->AsString(), u"h"_s);
}

TEST(GetSaveAllRuleTest, SaveStructureIsEmptyEveryTimeAndLeavesCdsSaveClosed)
{
    TClientDataSet cdsSave(u"cdsSave"_s);
    cdsSave.AddFields(parseFieldDefs(u"F_Table S50*, F_Delta B*"_s));
    TGetSaveAllRule::SetSaveDataSet(&cdsSave);
    const OleVariant a = TGetSaveAllRule::GetSaveStructure();
    const OleVariant b = TGetSaveAllRule::GetSaveStructure();
    // cdsSave is a local object registered by address, so it is deregistered before it is
    // destroyed.
    TGetSaveAllRule::SetSaveDataSet(nullptr);
    // Equal packets show that the first call left nothing behind that the second would pick up.
    EXPECT_EQ(*a.packet(), *b.packet());
    EXPECT_EQ(a.packet()->recordCount(), 0);
    EXPECT_FALSE(cdsSave.Active());
    const auto custom = TGetSaveAllRule::GetCustomSaveStructure().packet();
    ASSERT_EQ(custom->fieldCount(), 3);
    EXPECT_FALSE(custom->fields()[0].Required);
    EXPECT_EQ(custom->fields()[2].Name, u"F_OPERATION"_s);
}

TEST(GetSaveAllRuleTest, UserLogDeltaIsOneInsertedRowWithNullShopWhenNoShop)
{
    // Freezing the time lets F_DATETIME be compared with Clock::now() for equality.
    ScopedFixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(9, 30)));
    for (const QString& shop : {QString(), u"001"_s}) {
        gShopID = shop;
        const auto delta = BuildUserLogDelta(u"T_USER"_s, u"admin"_s, u"修改用户"_s, u"备注"_s).packet();
        ASSERT_TRUE(delta);
        ASSERT_EQ(delta->recordCount(), 1);
        EXPECT_EQ(delta->status(0), DataPacket::RecordStatus::Inserted);
        EXPECT_EQ(delta->value(0, delta->fieldIndex(u"F_USERNAME")).toString(), u"admin"_s);
        EXPECT_EQ(delta->value(0, delta->fieldIndex(u"F_DATETIME")).toDateTime(), Clock::now());
        // No shop is stored as null, not as an empty string.
        EXPECT_EQ(delta->isNull(0, delta->fieldIndex(u"F_SHOPID")), shop.isEmpty());
    }
    gShopID.clear();
}

} // namespace
