/*
 * Exercises the free helper functions for change sets, money rounding, comma lists, sorted id
 * lists, filters and shared records on in-memory datasets, without a server. The change-set tests
 * use two builders: one returns a packet of two records, the other fills a caller's dataset with
 * an empty change set in one of two layouts. Append calls turn a dataset's pending changes into
 * rows of that set, and the tests unpack the F_Delta value into a dataset of its own to look at
 * the records. The remaining tests pass literal input to a helper and compare the result.
 */
#include "Kiv.CashPro.Routines.h"
#include "Kiv.CashPro.Types.h"

#include "Exception.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two lines as the server sends them: no change log.
OleVariant cprTwoLines()
{
    TClientDataSet lines;
    lines.AddFieldDef(u"F_ID"_s, ftString, 20);
    lines.AddFieldDef(u"F_AMOUNT"_s, ftInteger);
    lines.CreateDataSet();
    lines.AppendRecord({OleVariant(u"L1"_s), OleVariant(1)});
    lines.AppendRecord({OleVariant(u"L2"_s), OleVariant(2)});
    // AppendRecord logs both rows as inserts. Merging empties that log, so a ChangeCount of 1
    // later on can only come from the test's own edit.
    lines.MergeChangeLog();
    return lines.Data();
}

// Fills the caller's dataset and returns the same object, so ownership stays with the caller. Only
// the custom layout has an F_OPERATION column, which is why the tests pair it with the append
// functions that take an operation number.
TClientDataSet& cprChangeSet(TClientDataSet& aSet, bool aCustom)
{
    aSet.SetData(aCustom ? TGetSaveAllRule::GetCustomSaveStructure()
                         : TGetSaveAllRule::GetSaveStructure());
    aSet.Open();
    return aSet;
}

} // namespace

TEST(CashProRoutines, ADatasetAddsARowOnlyOnceItHasChangesAndTheRowHoldsThatRecord)
{
    for (const bool custom : {true, false}) {
        TClientDataSet lines;
        lines.SetData(cprTwoLines());
        TClientDataSet set;
        cprChangeSet(set, custom);
        if (custom)
            AppendCdsDelta(set, u"T_CONSUME"_s, lines, 1);
        else
            AppendSaveAllDelta(set, u"T_CONSUME"_s, lines);
        // Nothing has been edited yet, so the append above must have left the set without a row.
        EXPECT_EQ(set.RecordCount(), 0) << custom;

        // The edit goes to the second record, so the checks below tell the changed record from the
        // one that merely comes first.
        lines.Locate(u"F_ID"_s, OleVariant(u"L2"_s));
        lines.Edit();
        lines.FieldByName(u"F_AMOUNT")->SetAsInteger(3);
        lines.Post();
        if (custom)
            AppendCdsDelta(set, u"T_CONSUME"_s, lines, 1);
        else
            AppendSaveAllDelta(set, u"T_CONSUME"_s, lines);
        ASSERT_EQ(set.RecordCount(), 1) << custom;
        EXPECT_EQ(set.FieldByName(u"F_Table")->AsString(), u"T_CONSUME"_s);
        if (custom)
            EXPECT_EQ(set.FieldByName(u"F_OPERATION")->AsInteger(), 1);
        else
            EXPECT_EQ(set.FindField(u"F_OPERATION"), nullptr);
        // The record as loaded, then the field that changed.
        TClientDataSet delta;
        delta.SetData(set.FieldByName(u"F_Delta")->Value());
        // One edit gives two delta records: L2 as it was, with amount 2, and then the new amount
        // 3. The id is read from the first of them.
        ASSERT_EQ(delta.RecordCount(), 2);
        delta.First();
        EXPECT_EQ(delta.FieldByName(u"F_ID")->AsString(), u"L2"_s);
        delta.Next();
        EXPECT_EQ(delta.FieldByName(u"F_AMOUNT")->AsInteger(), 3);
        // The change log stays for the caller to merge after the save.
        EXPECT_EQ(lines.ChangeCount(), 1);
    }
}

TEST(CashProRoutines, ANullDeltaAddsNothingAndAnyOtherOneARowInTheOrderAppended)
{
    TClientDataSet empty;
    empty.AddFieldDef(u"F_ID"_s, ftString, 20);
    empty.CreateDataSet();
    // Delta of an open dataset without records is still a packet, not a null variant. The append
    // functions skip on null, not on an empty packet.
    const OleVariant noRecords = empty.Delta();
    ASSERT_FALSE(noRecords.isNull());

    TClientDataSet custom;
    cprChangeSet(custom, true);
    // Three calls leave two rows: the null for T_RECEIVE is dropped, T_HANGRECEIVE comes first
    // with operation 1, and the later T_RECEIVE row follows with 0.
    AppendVariantDelta(custom, u"T_RECEIVE"_s, OleVariant(), 0);
    AppendVariantDelta(custom, u"T_HANGRECEIVE"_s, noRecords, 1);
    AppendVariantDelta(custom, u"T_RECEIVE"_s, noRecords, 0);
    ASSERT_EQ(custom.RecordCount(), 2);
    custom.First();
    EXPECT_EQ(custom.FieldByName(u"F_Table")->AsString(), u"T_HANGRECEIVE"_s);
    EXPECT_EQ(custom.FieldByName(u"F_OPERATION")->AsInteger(), 1);
    custom.Next();
    EXPECT_EQ(custom.FieldByName(u"F_Table")->AsString(), u"T_RECEIVE"_s);
    EXPECT_EQ(custom.FieldByName(u"F_OPERATION")->AsInteger(), 0);

    TClientDataSet saveAll;
    cprChangeSet(saveAll, false);
    AppendSaveAllVariant(saveAll, u"T_CHECKOUT"_s, OleVariant());
    AppendSaveAllVariant(saveAll, u"T_CHECKOUT"_s, noRecords);
    EXPECT_EQ(saveAll.RecordCount(), 1);
}

TEST(CashProRoutines, RoundMoneyByModeProRoundsToWholeUnitsByMode)
{
    struct Case {
        int mode;
        const char16_t* amount;
        const char16_t* expected;
    };
    // The negative amount tells the modes apart: -2.3 goes down to -3 in mode 1 and up to -2 in
    // mode 2. Mode 3 takes 12.5 to 13 but 12.4999 to 12. In mode 2 even 12.0001 becomes 13, and
    // the modes 0 and 5 return the amount unrounded.
    const Case cases[] = {
        {1, u"12.5", u"12"},    {2, u"12.5", u"13"},     {3, u"12.5", u"13"},
        {4, u"12.5", u"12"},    {3, u"12.4999", u"12"},  {1, u"-2.3", u"-3"},
        {3, u"-2.3", u"-3"},    {2, u"-2.3", u"-2"},     {4, u"-2.3", u"-2"},
        {0, u"12.5", u"12.5"},
        {5, u"12.5", u"12.5"},  {2, u"12.0001", u"13"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundMoneyByModePro(c.mode, Currency::fromString(c.amount)).toString(),
                  QString::fromUtf16(c.expected))
            << c.mode << ' ' << QString::fromUtf16(c.amount).toStdString();
}

TEST(CashProRoutines, CommaListPiecesAreSplitAtCommasAndBlanksWithoutRegardToCase)
{
    EXPECT_TRUE(IsInCommaListPro(u"1,2, 3"_s, u"3"_s));
    EXPECT_TRUE(IsInCommaListPro(u"A,B"_s, u"a"_s));
    // The quotes keep the blank inside one piece; without them x and y would be two.
    EXPECT_TRUE(IsInCommaListPro(u"\"x y\",z"_s, u"x y"_s));
    // Whole pieces are compared, so 1 is not found inside 12.
    EXPECT_FALSE(IsInCommaListPro(u"12,3"_s, u"1"_s));
    // An empty list has no pieces at all, so not even an empty text is in it.
    EXPECT_FALSE(IsInCommaListPro(QString(), QString()));
    EXPECT_FALSE(IsInCommaListPro(QString(), u"a"_s));
}

TEST(CashProRoutines, PreparedListsCollectDistinctIdsInOrder)
{
    std::unique_ptr<TSortedStrings> list;
    PrepareSortedStrings(u',', list, true);
    ASSERT_TRUE(list);
    list->Add(u"b"_s);
    list->Add(u"a"_s);
    TSortedStrings* same = list.get();
    // A second call must empty the existing object instead of making a new one, so that a pointer
    // taken earlier stays valid.
    PrepareSortedStrings(u',', list, true);
    EXPECT_EQ(list.get(), same);
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_TRUE(list->Add(u"b"_s));
    EXPECT_TRUE(list->Add(u"a"_s));
    // Add returns false for a text already held, ignoring case, and the first spelling stays.
    EXPECT_FALSE(list->Add(u"b"_s));
    EXPECT_FALSE(list->Add(u"A"_s));
    EXPECT_EQ(list->DelimitedText(), u"a,b"_s);
    EXPECT_EQ(list->IndexOf(u"B"_s), 1);

    // Quoting: the delimiter or a quote always, a blank only without strict delimiting.
    list->Add(u"c,d"_s);
    list->Add(u"e f"_s);
    list->Add(u"g\"h"_s);
    EXPECT_EQ(list->DelimitedText(), u"a,b,\"c,d\",e f,\"g\"\"h\""_s);
    PrepareSortedStrings(u';', list, false);
    list->Add(u"e f"_s);
    list->Add(u"a,b"_s);
    EXPECT_EQ(list->DelimitedText(), u"a,b;\"e f\""_s);
    PrepareSortedStrings(u',', list, true);
    // A list holding one empty text is written as a pair of quotes, which keeps it distinct from
    // an empty list.
    list->Add(QString());
    EXPECT_EQ(list->DelimitedText(), u"\"\""_s);
}

TEST(CashProRoutines, SmallHelpers)
{
    TClientDataSet names;
    names.AddFieldDef(u"F_NAME"_s, ftString, 20);
    names.CreateDataSet();
    names.AppendRecord({OleVariant(u"O'Neil"_s)});
    EXPECT_EQ(QuotedFieldValue(*names.FieldByName(u"F_NAME")), u"'O''Neil'"_s);
    names.AppendRecord({OleVariant(QString())});
    // An empty value gives an empty string, not a pair of quotes, so a caller building SQL has to
    // handle that case.
    EXPECT_EQ(QuotedFieldValue(*names.FieldByName(u"F_NAME")), QString());

    EXPECT_EQ(IfThenVariantPro(true, OleVariant(1), OleVariant(u"b"_s)), OleVariant(1));
    EXPECT_EQ(IfThenVariantPro(false, OleVariant(1), OleVariant(u"b"_s)), OleVariant(u"b"_s));

    std::unique_ptr<TClientDataSet> loaded;
    LoadCdsFromData(cprTwoLines(), loaded);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->RecordCount(), 2);
    // The delete leaves a pending change and one record. Loading again into the same object must
    // bring back both records and drop the change.
    loaded->Delete();
    TClientDataSet* same = loaded.get();
    LoadCdsFromData(cprTwoLines(), loaded);
    EXPECT_EQ(loaded.get(), same);
    EXPECT_EQ(loaded->RecordCount(), 2);
    EXPECT_EQ(loaded->ChangeCount(), 0);

    // RecordCount counts just the records that pass the filter, and an empty expression lifts it
    // again.
    SetCdsFilterPro(*loaded, u"F_AMOUNT = 2"_s);
    EXPECT_EQ(loaded->RecordCount(), 1);
    SetCdsFilterPro(*loaded, QString());
    EXPECT_EQ(loaded->RecordCount(), 2);
    EXPECT_ANY_THROW(SetCdsFilterPro(*loaded, u"F_AMOUNT = = 2"_s));
}

TEST(CashProRoutines, SharedRecordsClearAndCopyWhole)
{
    // Every member checked below is first given a value other than its default, so one that the
    // clear forgets shows up.
    TOutClientInfo info;
    info.ClientID = u"A01"_s;
    info.ClientName = u"张三"_s;
    info.ClientPayMoney = Currency(50);
    info.Count = Currency(2);
    info.IsTime = info.IsReadCard = info.IsVIPPrice = true;
    info.OpenID = info.PayID = info.GoodsID = info.GoodsName = u"x"_s;
    info.ClientActualRebate = info.TimePrice = info.OriginPrice = info.ClientCanCostMoney =
        info.ClientGetIntegral = Currency(1);
    ClearOutClientInfo(info);
    EXPECT_TRUE(info.ClientID.isEmpty() && info.ClientName.isEmpty() && info.GoodsID.isEmpty() &&
                info.GoodsName.isEmpty() && info.OpenID.isEmpty() && info.PayID.isEmpty());
    for (const Currency c : {info.ClientPayMoney, info.ClientGetIntegral, info.ClientCanCostMoney,
                             info.Count, info.OriginPrice, info.TimePrice, info.ClientActualRebate})
        EXPECT_TRUE(c.isZero());
    EXPECT_FALSE(info.IsTime || info.IsReadCard || info.IsVIPPrice);

    // The values are matched to the members by position, so reordering the struct's members
    // changes what this line means.
    const TCashProTicket source{u"T1"_s, u"9"_s, ctkSingleRebate, u"单品八折"_s, 1, Currency(80),
                                1, u"05"_s, u"足浴*1"_s};
    TCashProTicket target;
    EXPECT_EQ(target.TicketType, ctkNone);
    CopyCashProTicket(source, target);
    EXPECT_EQ(target, source);
    EXPECT_EQ(CashProTicketKindText(ctkBillRebate), u"整单折扣券"_s);
    EXPECT_EQ(CashProTicketKindText(3), QString());
}
