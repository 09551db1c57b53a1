/*
 * Checks TMemberRecord's rules for a member row against in-memory client data sets, with no server
 * involved. Each test takes a fresh row from newMember, changes it through the static
 * TMemberRecord calls and reads the fields back. The row is still an unposted insert, so the calls
 * write straight into it. Steps within a test build on each other, because they share that one
 * row.
 */
#include "MemberRecord.h"

#include "Kiv.MoneyLog.h"
#include "catalogue/CatalogueDataSets.h"
#include "dataset/ClientDataSet.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace member_record_test {

// A new member row of the shared member layout, being edited.
std::unique_ptr<TClientDataSet> newMember()
{
    auto m = createDataSet(u"TCdsDSSM"_s, u"cdsClient"_s);
    m->CreateDataSet();
    m->Append();
    TMemberRecord::SetNewMemberValues(*m);
    m->FieldByName(u"F_ID")->SetAsString(u"A0000009"_s);
    m->FieldByName(u"F_NAME")->SetAsString(u"张三"_s);
    return m;
}

} // namespace member_record_test

using namespace member_record_test;

TEST(MemberRecord, ANewMemberStartsWithoutDiscountAndHisNameGivesItsInitials)
{
    auto m = newMember();
    EXPECT_EQ(m->FieldByName(u"F_REBATE")->AsCurrency(), Currency());
    // In these fields 100 means the full price is charged, whereas F_REBATE starts at zero.
    for (const char16_t* f : {u"F_SERVEREBATE", u"F_SERVEREBATE3", u"F_GOODSREBATE1"})
        EXPECT_EQ(m->FieldByName(f)->AsCurrency(), Currency(100));
    TMemberRecord::UpdateNameABC(*m);
    EXPECT_EQ(m->FieldByName(u"F_NAMEABC")->AsString(), u"zs"_s);
    // An introducer of blanks only counts as none and leaves the field null.
    TMemberRecord::SetIntroducer(*m, u"  "_s);
    EXPECT_TRUE(m->FieldByName(u"F_INTRODUCERID")->IsNull());
    m->Post();
}

TEST(MemberRecord, SavesRefuseAChangedNumberAndTheMemberAsHisOwnIntroducer)
{
    auto m = newMember();
    QString message;
    // An empty earlier number marks a member not saved before, so there is nothing to compare.
    EXPECT_TRUE(TMemberRecord::CheckSave(*m, QString(), message)) << message.toStdString();
    EXPECT_FALSE(TMemberRecord::CheckSave(*m, u"A0000001"_s, message));
    EXPECT_EQ(message, u"您不能进行直接修改卡号操作, 修改卡号请进行换卡操作!"_s);
    // The lower-case spelling must still be recognised as the member's own number. The earlier
    // number passed next matches the row, so the check gets past the changed-number rule.
    TMemberRecord::SetIntroducer(*m, u"a0000009"_s);
    EXPECT_FALSE(TMemberRecord::CheckSave(*m, u"A0000009"_s, message));
    EXPECT_EQ(message, u"推荐人不能和会员相同，请检查！"_s);
}

TEST(MemberRecord, TheMonthFeeNeedsSmsAndACardTypeGivesItsRebatesUnlessTimed)
{
    auto m = newMember();
    // SMS starts off, so the 1 read below can only come from SetMonthFee.
    TMemberRecord::SetSmsAwoke(*m, false);
    TMemberRecord::SetMonthFee(*m, true);
    EXPECT_EQ(m->FieldByName(u"F_ISSMSAWOKE")->AsInteger(), 1);
    // The link also works backwards: switching SMS off drops the month fee.
    TMemberRecord::SetSmsAwoke(*m, false);
    EXPECT_EQ(m->FieldByName(u"F_ISSMSMONTHFEE")->AsInteger(), 0);
    TMemberRecord::SetMonthFee(*m, true);
    TMemberRecord::DropMonthFeeBelow(*m, 10); // a balance of 0
    EXPECT_EQ(m->FieldByName(u"F_ISSMSMONTHFEE")->AsInteger(), 0);

    TClientDataSet types;
    types.AddFieldDef(u"F_ID"_s, ftString, 10);
    types.AddFieldDef(u"F_ISTIME"_s, ftInteger);
    types.AddFieldDef(u"F_SERVEREBATE"_s, ftCurrency);
    types.AddFieldDef(u"F_REBATE"_s, ftCurrency);
    types.CreateDataSet();
    types.AppendRecord(
        {OleVariant(u"T1"_s), OleVariant(1), OleVariant(Currency(70)), OleVariant(Currency(50))});
    // F_ISTIME is 1 here, so the type's 70 must not replace the row's 100.
    TMemberRecord::ApplyCardType(*m, types);
    EXPECT_EQ(m->FieldByName(u"F_SERVEREBATE")->AsCurrency(), Currency(100));
    types.Edit();
    types.FieldByName(u"F_ISTIME")->SetAsInteger(0);
    types.Post();
    TMemberRecord::ApplyCardType(*m, types);
    EXPECT_EQ(m->FieldByName(u"F_CARDTYPEID")->AsString(), u"T1"_s);
    EXPECT_EQ(m->FieldByName(u"F_SERVEREBATE")->AsCurrency(), Currency(70));
    // The type's own F_REBATE of 50 is not carried over to the member.
    EXPECT_EQ(m->FieldByName(u"F_REBATE")->AsCurrency(), Currency());

    m->FieldByName(u"F_CANCOSTMONEY")->SetAsCurrency(Currency::fromString(u"88.5"));
    // The word covers the money, so it is rebuilt after the amount changes. The check takes the
    // amount as text, "88.5" without padding zeros.
    TMemberRecord::RebuildVerificationWord(*m, u"lanky"_s);
    EXPECT_TRUE(CheckVerificationWord(
        u"A0000009"_s, u"88.5"_s, m->FieldByName(u"F_VerificationWord")->AsString(), u"lanky"_s));
}
