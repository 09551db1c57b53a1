#include "dataset/ClientDataSet.h"

#include "Exception.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TDateTime at(int y, int m, int d, int hh = 0, int mm = 0)
{
    return TDateTime::fromDateTime(QDate(y, m, d), QTime(hh, mm));
}

Currency money(const char16_t* text)
{
    return *Currency::parse(QStringView(text));
}

// A small bill list as the windows filter it.
class FilterDataSet : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.AddFieldDef(u"F_ID"_s, ftString, 10);
        ds.AddFieldDef(u"F_STATE"_s, ftInteger);
        ds.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        ds.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
        ds.AddFieldDef(u"F_MONEY"_s, ftCurrency);
        ds.AddFieldDef(u"F_DATE"_s, ftDateTime);
        ds.CreateDataSet();
        const OleVariant null;
        ds.AppendRecord({u"1"_s, 1, u"001"_s, u"张三"_s, money(u"12.5"), at(2026, 12, 15, 10, 30)});
        ds.AppendRecord({u"2"_s, 0, u"002"_s, u"O'Brien"_s, money(u"100"), at(2026, 12, 20, 23, 59)});
        ds.AppendRecord({u"3"_s, 1, u"003"_s, u"abc"_s, money(u"0.0001"), at(2026, 12, 21)});
        ds.AppendRecord({u"4"_s, null, u""_s, null, null, null});
        ds.AppendRecord({u"5"_s, 1, null, u"ABCDEF"_s, money(u"-12.5"), at(2026, 1, 1)});
        ds.First();
    }

    // The ids of the rows the dataset shows, in order, walking it as the windows do.
    QString visibleIds()
    {
        QStringList ids;
        for (ds.First(); !ds.Eof(); ds.Next())
            ids << ds.FieldByName(u"F_ID")->AsString();
        return ids.join(u',');
    }

    QString filtered(const QString& text, TFilterOptions options = 0)
    {
        ds.SetFiltered(false);
        ds.SetFilterOptions(options);
        ds.SetFilter(text);
        ds.SetFiltered(true);
        return visibleIds();
    }

    TClientDataSet ds;
};

} // namespace

TEST_F(FilterDataSet, ShowsOnlyTheRowsTheExpressionAccepts)
{
    struct Case
    {
        QString text;
        QString ids;
        TFilterOptions options = 0;
    };
    const Case cases[] = {
        {u""_s, u"1,2,3,4,5"_s},
        {u"1=1"_s, u"1,2,3,4,5"_s},
        {u"F_STATE = 1"_s, u"1,3,5"_s},
        {u"f_state <> 1"_s, u"2"_s},
        {u"F_STATE = 1 and F_SHOPID in ('001','002') and F_NAME like '%张%'"_s, u"1"_s},
        {u"not F_SHOPID in ('001','002')"_s, u"3,4,5"_s},
        {u"F_SHOPID is null"_s, u"5"_s},
        {u"F_SHOPID = ''"_s, u"4"_s},
        {u"F_NAME is not null and F_MONEY > 0"_s, u"1,2,3"_s},
        {u"F_NAME = 'O''Brien'"_s, u"2"_s},
        {u"F_NAME like 'abc%'"_s, u"3"_s},
        {u"F_NAME like 'abc%'"_s, u"3,5"_s, foCaseInsensitive},
        {u"F_NAME = 'ABC*'"_s, u"5"_s},
        {u"F_NAME = 'ABC*'"_s, u""_s, foNoPartialCompare},
        {u"F_MONEY = 12.5"_s, u"1"_s},
        {u"F_MONEY = 0.0001 or F_MONEY = -12.5"_s, u"3,5"_s},
        {u"F_DATE > '2026-12-15' and F_DATE <= '2026-12-20 23:59:59'"_s, u"1,2"_s},
        {u"(F_DATE < '2026-12-01') or (F_STATE = 0)"_s, u"2,5"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filtered(c.text, c.options), c.ids) << c.text.toStdString();
        EXPECT_EQ(ds.RecordCount(), c.ids.isEmpty() ? 0 : int(c.ids.count(u',')) + 1)
            << c.text.toStdString();
    }
}

TEST_F(FilterDataSet, BadTextRaisesAndLeavesTheFilterAsItWas)
{
    filtered(u"F_STATE = 1"_s);
    for (const QString& bad : {u"F_STATE ="_s, u"F_NOSUCH = 1"_s, u"F_MONEY = 'abc'"_s}) {
        EXPECT_THROW(ds.SetFilter(bad), EDatabaseError) << bad.toStdString();
        EXPECT_EQ(ds.Filter(), u"F_STATE = 1"_s);
        EXPECT_TRUE(ds.Filtered());
        EXPECT_EQ(visibleIds(), u"1,3,5"_s);
    }
    // Off, the text is only kept; switching the filter on raises and leaves it off.
    ds.SetFiltered(false);
    ds.SetFilter(u"F_STATE in (1"_s);
    EXPECT_THROW(ds.SetFiltered(true), EDatabaseError);
    EXPECT_FALSE(ds.Filtered());
    EXPECT_EQ(visibleIds(), u"1,2,3,4,5"_s);
}

TEST_F(FilterDataSet, FollowsEditsAndNewRows)
{
    filtered(u"F_STATE = 1"_s);
    // Posting a change that no longer matches takes the row out of view.
    ds.First();
    ds.Edit();
    ds.FieldByName(u"F_STATE")->SetAsInteger(0);
    ds.Post();
    EXPECT_EQ(visibleIds(), u"3,5"_s);
    // A new row shows only when it matches.
    ds.AppendRecord({u"6"_s, 1, u"001"_s, u"x"_s, money(u"1"), at(2026, 12, 1)});
    ds.AppendRecord({u"7"_s, 2, u"001"_s, u"y"_s, money(u"1"), at(2026, 12, 1)});
    EXPECT_EQ(visibleIds(), u"3,5,6"_s);
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 7);
}

TEST_F(FilterDataSet, CloneKeepsItsOwnFilter)
{
    filtered(u"F_STATE = 1"_s);
    TClientDataSet clone;
    clone.CloneCursor(&ds, true);
    clone.SetFilter(u"F_STATE = 0"_s);
    clone.SetFiltered(true);
    EXPECT_EQ(clone.RecordCount(), 1);
    EXPECT_EQ(clone.FieldByName(u"F_ID")->AsString(), u"2"_s);
    EXPECT_EQ(visibleIds(), u"1,3,5"_s);
}

TEST(FilterDataSetTypes, ComparesDateAndFixedDecimalFields)
{
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftString, 10);
    ds.AddFieldDef(u"F_DAY"_s, ftDate);
    ds.AddFieldDef(u"F_RATE"_s, ftFMTBcd, 2);
    ds.AddFieldDef(u"F_COUNT"_s, ftSmallint);
    ds.CreateDataSet();
    ds.AppendRecord({u"a"_s, TDateTime::fromDate(QDate(2026, 12, 15)), money(u"0.95"), 3});
    ds.AppendRecord({u"b"_s, TDateTime::fromDate(QDate(2026, 12, 16)), money(u"1"), 12});
    struct Case
    {
        QString text;
        int count;
    };
    const Case cases[] = {
        {u"F_DAY = '2026-12-15'"_s, 1},
        {u"F_DAY >= '2026-12-15' and F_DAY < '2026-12-16 00:00:01'"_s, 2},
        {u"F_RATE = 0.95"_s, 1},
        {u"F_RATE < '1.00'"_s, 1},
        {u"F_COUNT in (3, 12)"_s, 2},
        {u"F_COUNT > F_RATE"_s, 2},
    };
    for (const Case& c : cases) {
        ds.SetFiltered(false);
        ds.SetFilter(c.text);
        ds.SetFiltered(true);
        EXPECT_EQ(ds.RecordCount(), c.count) << c.text.toStdString();
    }
}
