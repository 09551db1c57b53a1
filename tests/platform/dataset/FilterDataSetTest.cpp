/*
 * Checks row filtering through an open TClientDataSet, from the filter text to the rows that a
 * walk and RecordCount show. The fixture's tests share five rows, built afresh for each test, and
 * go through filtered(), which switches the filter on and reads back the visible ids. They cover
 * accepted and bad texts, edits under an active filter and a cloned cursor. The last test compares
 * a thousand generated rows with predicates written in C++, with and without an index.
 */
#include "dataset/ClientDataSet.h"

#include "DataSetTestUtil.h"
#include "Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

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
        // Row 4 gets an empty shop id and row 5 a null one, which keeps "= ''" and "is null" apart
        // in the cases.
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
        // The walk leaves the cursor at the end, so a caller that wants to edit a row must
        // position it again.
        for (ds.First(); !ds.Eof(); ds.Next())
            ids << ds.FieldByName(u"F_ID")->AsString();
        return ids.join(u',');
    }

    QString filtered(const QString& text, TFilterOptions options = 0)
    {
        // Switching off first lets options and text change while neither is applied, so the old
        // text is not evaluated with the new options.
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
    // Null fails a comparison, yet NOT is a plain inversion: row 4 is missing from f_state <> 1,
    // but row 5 with its null shop id passes the negated IN. A lone '*' is an empty prefix, which
    // accepts the empty shop id of row 4 and still refuses the null of row 5.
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
        {u"F_SHOPID = '*'"_s, u"1,2,3,4"_s},
        {u"F_SHOPID <> '*'"_s, u""_s},
        {u"F_MONEY = 12.5"_s, u"1"_s},
        {u"F_MONEY = 0.0001 or F_MONEY = -12.5"_s, u"3,5"_s},
        {u"F_DATE > '2026-12-15' and F_DATE <= '2026-12-20 23:59:59'"_s, u"1,2"_s},
        {u"(F_DATE < '2026-12-01') or (F_STATE = 0)"_s, u"2,5"_s},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(filtered(c.text, c.options), c.ids) << c.text.toStdString();
        // "1,3,5" has two commas and so stands for three records; an empty list needs its own
        // branch, as zero commas would otherwise count as one record.
        EXPECT_EQ(ds.RecordCount(), c.ids.isEmpty() ? 0 : int(c.ids.count(u',')) + 1)
            << c.text.toStdString();
    }
}

TEST_F(FilterDataSet, BadTextRaisesAndLeavesTheFilterAsItWas)
{
    filtered(u"F_STATE = 1"_s);
    for (const QString& bad : {u"F_STATE ="_s, u"F_NOSUCH = 1"_s, u"F_MONEY = 'abc'"_s}) {
        // With the filter on, the new text has to be checked before it replaces the old one, so
        // that text, state and visible rows survive the exception.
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
    // filtered() left the cursor at the end, so First() was needed to reach row 1, the first
    // match.
    ds.Edit();
    ds.FieldByName(u"F_STATE")->SetAsInteger(0);
    ds.Post();
    EXPECT_EQ(visibleIds(), u"3,5"_s);
    // A new row shows only when it matches.
    ds.AppendRecord({u"6"_s, 1, u"001"_s, u"x"_s, money(u"1"), at(2026, 12, 1)});
    ds.AppendRecord({u"7"_s, 2, u"001"_s, u"y"_s, money(u"1"), at(2026, 12, 1)});
    EXPECT_EQ(visibleIds(), u"3,5,6"_s);
    ds.SetFiltered(false);
    // Five original rows plus two appended ones; the edited row was hidden, not deleted.
    EXPECT_EQ(ds.RecordCount(), 7);
}

TEST_F(FilterDataSet, CloneKeepsItsOwnFilter)
{
    filtered(u"F_STATE = 1"_s);
    TClientDataSet clone;
    // The clone sees the rows of ds without any being appended to it, but its filter must not
    // reach back into ds.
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
    // A date-only field counts as midnight, so the 16th is still below 00:00:01 of that day and
    // both rows pass. Rates compare by value: 0.95 is below '1.00', while 1 equals it and drops
    // out.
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

// Enough rows for several blocks of the scan, with nulls in every field, ANSI and wide
// text, an index on, and each answer checked against the same test written by hand
// (Qt's own search standing for the like patterns).
TEST(FilterDataSetScan, AgreesWithTheTestWrittenByHand)
{
    struct Row
    {
        // An empty optional stands for null, which differs from one holding an empty text.
        std::optional<int> state;
        std::optional<QString> shop;
        std::optional<QString> name;  // wide
        std::optional<QString> aname; // ANSI
    };
    const QString shops[] = {u"001"_s, u"002"_s, u"003"_s, u"A01"_s};
    // U+212A is the Kelvin sign, which folds to k, so it is the only name here that '%K%' can find
    // when case is ignored. In "aaab" the search for aab fails at the first a and has to start
    // again at the second.
    const QString names[] = {u"张三"_s,  u"李四"_s, u"Zhang San"_s, u"赵张氏"_s,
                             u"aaab"_s, u"xABy"_s, u"\u212Aelvin"_s, u"张"_s};
    TClientDataSet ds;
    ds.AddFieldDef(u"F_ID"_s, ftInteger);
    ds.AddFieldDef(u"F_STATE"_s, ftInteger);
    ds.AddFieldDef(u"F_SHOP"_s, ftString, 10);
    ds.AddFieldDef(u"F_NAME"_s, ftWideString, 20);
    ds.AddFieldDef(u"F_ANAME"_s, ftString, 20);
    ds.CreateDataSet();
    std::vector<Row> rows;
    const OleVariant null;
    auto orNull = [&](const auto& v) { return v ? OleVariant(*v) : null; };
    for (int i = 0; i < 1000; ++i) {
        Row r;
        // No two of the divisors 7, 11, 9 and 10 share a factor, so nulls meet in varying
        // combinations; row 0 is null in every field but F_ID.
        if (i % 7 != 0)
            r.state = i % 3;
        // Null wins over empty: 13 gives an empty shop, but 143, a multiple of both 11 and 13,
        // gives null.
        if (i % 11 != 0)
            r.shop = i % 13 == 0 ? QString(u""_s) : shops[i % 4];
        if (i % 9 != 0)
            r.name = names[i % 8] + (i % 2 ? QString::number(i) : QString());
        if (i % 10 != 0)
            r.aname = names[(i / 3) % 8];
        ds.AppendRecord({i, orNull(r.state), orNull(r.shop), orNull(r.name), orNull(r.aname)});
        rows.push_back(r);
    }
    // Null gives false here, so a negated call gives true for null, just as NOT does in the
    // filter.
    auto has = [](const std::optional<QString>& v, const QString& part, bool ci = false) {
        return v && v->contains(part, ci ? Qt::CaseInsensitive : Qt::CaseSensitive);
    };
    auto in = [](const std::optional<QString>& v, std::initializer_list<QString> list, bool ci = false) {
        return v && std::any_of(list.begin(), list.end(), [&](const QString& s) {
                   return s.compare(*v, ci ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
               });
    };
    struct Case
    {
        QString text;
        std::function<bool(const Row&)> expected;
        TFilterOptions options = 0;
    };
    // An empty std::optional is not equal to 1 and orders below any value, so == and > reject null
    // by themselves. For <> the value has to be tested first, because an empty optional also
    // satisfies != 1. The long IN list names six shops that do not occur, so its predicate lists
    // just the three that do.
    const Case cases[] = {
        {u"F_NAME like '%张%'"_s, [&](const Row& r) { return has(r.name, u"张"_s); }},
        {u"F_ANAME like '%张%'"_s, [&](const Row& r) { return has(r.aname, u"张"_s); }},
        {u"F_NAME like '%aab%'"_s, [&](const Row& r) { return has(r.name, u"aab"_s); }},
        {u"F_NAME like '%张三1%'"_s, [&](const Row& r) { return has(r.name, u"张三1"_s); }},
        {u"F_NAME like '%ab%'"_s, [&](const Row& r) { return has(r.name, u"ab"_s, true); },
         foCaseInsensitive},
        {u"F_ANAME like '%K%'"_s, [&](const Row& r) { return has(r.aname, u"K"_s, true); },
         foCaseInsensitive},
        {u"F_ANAME like '%张氏%'"_s, [&](const Row& r) { return has(r.aname, u"张氏"_s, true); },
         foCaseInsensitive},
        {u"not F_NAME like '%张%'"_s, [&](const Row& r) { return !has(r.name, u"张"_s); }},
        {u"F_NAME like '%张三%' or F_ANAME like '%Zhang%'"_s,
         [&](const Row& r) { return has(r.name, u"张三"_s) || has(r.aname, u"Zhang"_s); }},
        {u"F_SHOP in ('001','002')"_s, [&](const Row& r) { return in(r.shop, {u"001"_s, u"002"_s}); }},
        {u"not F_SHOP in ('001','002')"_s,
         [&](const Row& r) { return !in(r.shop, {u"001"_s, u"002"_s}); }},
        {u"F_SHOP in ('a01', '')"_s, [&](const Row& r) { return in(r.shop, {u"a01"_s, u""_s}, true); },
         foCaseInsensitive},
        {u"F_SHOP in ('009','008','007','006','005','004','003','002','A01')"_s,
         [&](const Row& r) { return in(r.shop, {u"002"_s, u"003"_s, u"A01"_s}); }},
        {u"F_STATE in (0, 2)"_s, [&](const Row& r) { return r.state && *r.state != 1; }},
        {u"F_STATE = 1 and F_SHOP in ('001','002') and F_NAME like '%张%'"_s,
         [&](const Row& r) {
             return r.state == 1 && in(r.shop, {u"001"_s, u"002"_s}) && has(r.name, u"张"_s);
         }},
        {u"F_STATE <> 1 or F_SHOP is null"_s,
         [&](const Row& r) { return (r.state && *r.state != 1) || !r.shop; }},
        {u"not (F_STATE > 0 and F_NAME is not null)"_s,
         [&](const Row& r) { return !(r.state > 0 && r.name); }},
    };
    for (const bool indexed : {false, true}) {
        // F_ID as second key settles the order of rows with equal F_ANAME.
        ds.SetIndexFieldNames(indexed ? u"F_ANAME;F_ID"_s : QString());
        for (const Case& c : cases) {
            ds.SetFiltered(false);
            ds.SetFilterOptions(c.options);
            ds.SetFilter(c.text);
            ds.SetFiltered(true);
            std::vector<int> got;
            for (ds.First(); !ds.Eof(); ds.Next())
                got.push_back(ds.FieldByName(u"F_ID")->AsInteger());
            std::vector<int> want;
            for (int i = 0; i < int(rows.size()); ++i)
                if (c.expected(rows[size_t(i)]))
                    want.push_back(i);
            // Without an index the order itself is checked, since want ascends; with one, the view
            // runs by F_ANAME and only the set of ids can be compared.
            if (indexed)
                std::sort(got.begin(), got.end());
            EXPECT_EQ(got, want) << c.text.toStdString() << (indexed ? " (indexed)" : "");
        }
    }
}
