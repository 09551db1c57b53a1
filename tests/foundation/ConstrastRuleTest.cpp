/*
 * Tests how TConstrastRule brings a local data set into line with a source, matching rows by a key
 * field: adding missing rows, copying differences and deleting surplus ones. It also covers the
 * choice of the key field and the log files. Small in-memory tables are the input, and the result
 * is flattened to sorted text so that row order does not matter. The fixture freezes the clock,
 * which makes log lines and log file names predictable.
 */
#include "ConstrastRule.h"

#include "DateTime.h"
#include "Gbk.h"
#include "dataset/ClientDataSet.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Row
{
    QString id;
    QString name;
    int price;
};

// AppendRecord takes values by position, so the list must follow the order of the AddFieldDef
// calls. F_ID is a string here; integer keys have a test of their own.
std::unique_ptr<TClientDataSet> table(const QList<Row>& rows)
{
    auto ds = std::make_unique<TClientDataSet>(u"cdsGoods"_s);
    ds->AddFieldDef(u"F_ID"_s, ftString, 10);
    ds->AddFieldDef(u"F_NAME"_s, ftString, 20);
    ds->AddFieldDef(u"F_PRICE"_s, ftInteger);
    ds->CreateDataSet();
    for (const Row& r : rows)
        ds->AppendRecord({OleVariant(r.id), OleVariant(r.name), OleVariant(r.price)});
    return ds;
}

// Walks the rows the data set currently shows, so a filter left on would hide rows from the
// result, and leaves the cursor at the end.
QStringList contents(TClientDataSet& ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        out << u"%1 %2 %3"_s.arg(ds.FieldByName(u"F_ID")->AsString(),
                                 ds.FieldByName(u"F_NAME")->AsString())
                   .arg(ds.FieldByName(u"F_PRICE")->AsInteger());
    }
    out.sort();
    return out;
}

class ConstrastRuleTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // A member, so time stands still for the whole test. The 08:05:01 and 2026-07-09 expected
    // below come from here.
    ScopedFixedClock clock{QDateTime(QDate(2026, 7, 9), QTime(8, 5, 1))};
    TConstrastRule rule{dir.path()};
};

} // namespace

TEST_F(ConstrastRuleTest, AddLocalExistAddsOnlyTheMissingKeysEvenWhenTheLocalCopyIsFiltered)
{
    auto source = table({{u"1"_s, u"茶"_s, 10}, {u"2"_s, u"水"_s, 20}, {u"3"_s, u"O'K"_s, 30}});
    auto local = table({{u"2"_s, u"旧水"_s, 25}});
    // The filter hides the only local row, whose price is 25. Searching for key 2 through it would
    // find nothing and add the row again. The expected list also needs the filter out of the way
    // afterwards, and keeps 旧水 25 because existing rows are not amended.
    local->SetFilter(u"F_PRICE > 100"_s);
    local->SetFiltered(true);
    EXPECT_TRUE(rule.AddLocalExist(*source, *local, u"F_ID"_s));
    EXPECT_EQ(contents(*local), (QStringList{u"1 茶 10"_s, u"2 旧水 25"_s, u"3 O'K 30"_s}));
}

TEST_F(ConstrastRuleTest, AmendLocalUnlikeCopiesDifferencesAndLogsKeysTheSourceLacks)
{
    auto source = table({{u"1"_s, u"茶"_s, 10}, {u"2"_s, u"水"_s, 20}});
    auto local = table({{u"1"_s, u"茶"_s, 10}, {u"2"_s, u"旧水"_s, 25}, {u"9"_s, u"多余"_s, 1}});
    // Sorted by a field the amendment changes: every row is still visited once.
    local->SetIndexFieldNames(u"F_PRICE"_s);
    QStringList seen;
    // The callback refers to a local variable while rule belongs to the fixture, so it must not be
    // called once the test body has ended.
    rule.FFuncViewLog = [&](const QString& msg) { seen << msg; };
    EXPECT_TRUE(rule.AmendLocalUnlike(*source, *local, u"F_ID"_s));
    EXPECT_EQ(contents(*local), (QStringList{u"1 茶 10"_s, u"2 水 20"_s, u"9 多余 1"_s}));
    // Key 9 is missing from the source: it is reported as time, colon, key, and its row stays in
    // the local table.
    EXPECT_EQ(seen, QStringList{u"08:05:01:9"_s});
    EXPECT_TRUE(QFile::exists(dir.filePath(u"LocalData/BaseUpdate 2026-07-09.Log"_s)));
}

TEST_F(ConstrastRuleTest, DelLocalSpilthDeletesEveryRowTheSourceLacksInOnePass)
{
    auto source = table({{u"2"_s, u"水"_s, 20}, {u"4"_s, u"果"_s, 40}});
    auto local = table({{u"1"_s, u"a"_s, 1}, {u"2"_s, u"b"_s, 2}, {u"3"_s, u"c"_s, 3},
                        {u"4"_s, u"d"_s, 4}, {u"5"_s, u"e"_s, 5}});
    EXPECT_TRUE(rule.DelLocalSpilth(*source, *local, u"F_ID"_s));
    // Rows 2 and 4 keep their local names and prices; deleting surplus rows does not copy anything
    // from the source.
    EXPECT_EQ(contents(*local), (QStringList{u"2 b 2"_s, u"4 d 4"_s}));

    // With an empty source each remaining row is surplus. Rows 2 and 4 are neighbours by now, so a
    // loop that steps forward after a delete has already moved to the next row would leave 4
    // behind.
    auto none = table({});
    EXPECT_TRUE(rule.DelLocalSpilth(*none, *local, u"F_ID"_s));
    EXPECT_EQ(local->RecordCount(), 0);
}

TEST_F(ConstrastRuleTest, IntegerKeysAreComparedAsValues)
{
    auto make = [](const QList<int>& ids) {
        auto ds = std::make_unique<TClientDataSet>(u"cdsAuto"_s);
        ds->AddFieldDef(u"F_AUTOID"_s, ftInteger);
        ds->AddFieldDef(u"F_NAME"_s, ftString, 20);
        ds->CreateDataSet();
        for (int id : ids)
            ds->AppendRecord({OleVariant(id), OleVariant(QString::number(id))});
        return ds;
    };
    // As text, 10 sorts before 2, so a comparison by text order would go wrong on these keys.
    // Deleting turns 2, 10, 11 into 2, 10; adding then brings in 1.
    auto source = make({1, 2, 10});
    auto local = make({2, 10, 11});
    EXPECT_EQ(TConstrastRule::GetKeyName(*local), u"F_AUTOID"_s);
    rule.DelLocalSpilth(*source, *local, u"F_AUTOID"_s);
    rule.AddLocalExist(*source, *local, u"F_AUTOID"_s);
    QList<int> ids;
    for (local->First(); !local->Eof(); local->Next())
        ids << local->FieldByName(u"F_AUTOID")->AsInteger();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (QList<int>{1, 2, 10}));
}

TEST_F(ConstrastRuleTest, GetKeyNameTakesTheFirstKnownKeyField)
{
    struct Case
    {
        QStringList fields;
        QString key;
    };
    // Preference counts, not field order: F_ID wins although F_AUTOID stands before it. Matching
    // ignores case and returns the upper-case spelling, F_NAME is chosen when no better key is
    // present, and an empty string means no known key.
    const Case cases[] = {{{u"F_NAME"_s, u"F_AUTOID"_s, u"F_ID"_s}, u"F_ID"_s},
                          {{u"F_NAME"_s, u"f_username"_s}, u"F_USERNAME"_s},
                          {{u"F_NAME"_s, u"F_TABLENAME"_s}, u"F_TABLENAME"_s},
                          {{u"F_NAME"_s}, u"F_NAME"_s},
                          {{u"F_VALUE"_s}, QString()}};
    for (const Case& c : cases) {
        TClientDataSet ds;
        for (const QString& f : c.fields)
            ds.AddFieldDef(f, ftString, 10);
        ds.CreateDataSet();
        EXPECT_EQ(TConstrastRule::GetKeyName(ds), c.key) << c.fields.join(u',').toStdString();
    }
}

TEST_F(ConstrastRuleTest, LogLinesOfOneKindAndDayGoToOneGbkFile)
{
    // The number selects the file: 1 goes to CheckOutUpdate and 7 to DefaultUpdate. Lines of the
    // same kind are appended, each with the time in front and CRLF behind.
    EXPECT_TRUE(rule.WriteLog(u"结账单 001-00000001"_s, 1));
    EXPECT_TRUE(rule.WriteLog(u"second"_s, 1));
    EXPECT_TRUE(rule.WriteLog(u"other"_s, 7));
    QFile file(dir.filePath(u"LocalData/CheckOutUpdate 2026-07-09.Log"_s));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Gbk::encode(u"08:05:01:结账单 001-00000001\r\n08:05:01:second\r\n"));
    EXPECT_TRUE(QFile::exists(dir.filePath(u"LocalData/DefaultUpdate 2026-07-09.Log"_s)));
    // The folder already exists from the writes above; the call still returns its path, with a
    // trailing slash.
    EXPECT_EQ(rule.CreateLogDirectory(), dir.path() + u"/LocalData/"_s);
}
