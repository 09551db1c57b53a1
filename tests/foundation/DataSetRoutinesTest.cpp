/*
 * Exercises the free functions that work on data sets: loading and filtering, field value lists,
 * reordering, time-based sums, look-ups in shared tables, and some text helpers. A compact field
 * description and a list of values give each test its table, positioned on the first row with no
 * pending changes. The fixture starts the logger in a temporary folder and collects its lines, so
 * tests can check that a failure was logged. Several tests also check that a function gives its
 * data set back unfiltered.
 */
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Kiv.Logger.h"
#include "dataset/ClientDataSet.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Merging the change log makes the rows count as loaded data instead of pending inserts, so
// ChangeCount starts at 0. AppendRecord leaves the cursor on the last row, hence the return to the
// first.
std::unique_ptr<TClientDataSet> rows(const QString& fields, const std::vector<std::vector<OleVariant>>& values)
{
    auto ds = std::make_unique<TClientDataSet>(u"cdsTest"_s);
    ds->AddFields(parseFieldDefs(fields));
    ds->CreateDataSet();
    for (const auto& r : values)
        ds->AppendRecord(r);
    ds->MergeChangeLog();
    ds->First();
    return ds;
}

class RoutinesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        QDir().mkpath(m_dir.filePath(u"bin"_s));
        TKivLogger::InitSynLog(m_dir.filePath(u"log"_s), m_dir.filePath(u"bin"_s));
        // Installed after InitSynLog, so lines holds only what the test itself causes. No Debug
        // file is placed in bin, which leaves errors and exceptions as the logged kinds.
        TKivLogger::SetCustomWriter([this](const QString& line) { lines << line; });
    }
    void TearDown() override
    {
        // The writer captures this and must go before the fixture does. The log is closed while
        // m_dir still exists, as the folder is removed with it.
        TKivLogger::SetCustomWriter({});
        TKivLogger::CloseSynLog();
    }
    QTemporaryDir m_dir;
    QStringList lines;
};

TEST_F(RoutinesTest, FillCdsDataWithANonPacketFailsClosedAndLogsOnce)
{
    auto ds = rows(u"F_ID S10"_s, {{u"a"}});
    // The integer 5 is no data packet. The call reports false, closes the data set instead of
    // keeping the old rows, enables its controls again and logs one line.
    EXPECT_FALSE(FillCdsData(ds.get(), OleVariant(5)));
    EXPECT_FALSE(ds->Active());
    EXPECT_FALSE(ds->ControlsDisabled());
    EXPECT_EQ(lines.filter(u"Error When FillCdsData "_s).size(), 1);
    auto src = rows(u"F_ID S10"_s, {{u"x"}, {u"y"}});
    ds->SetFilter(u"F_ID = 'x'"_s);
    ds->SetFiltered(true);
    // Loading drops the earlier filter; with F_ID = 'x' still active only one of the two rows
    // would be counted.
    EXPECT_TRUE(SetCdsData(ds.get(), src->Data()));
    EXPECT_EQ(ds->RecordCount(), 2);
    EXPECT_FALSE(ds->Filtered());
    EXPECT_TRUE(CdsHasRecords(ds.get()));
}

TEST_F(RoutinesTest, MalformedFilterIsLoggedAndLeavesTheDataSetUnfiltered)
{
    auto ds = rows(u"F_ID S10, F_N I"_s, {{u"a", 1}, {u"b", 2}});
    SetCdsFilter(ds.get(), u"F_N = 2"_s);
    EXPECT_EQ(ds->RecordCount(), 1);
    // The broken expression must not leave the previous filter in force: filtering goes off and
    // both rows show again.
    SetCdsFilter(ds.get(), u"F_N = = 2"_s);
    EXPECT_FALSE(ds->Filtered());
    EXPECT_EQ(ds->RecordCount(), 2);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().contains(u"F:F_N = = 2  ERR:"_s)) << lines.last().toStdString();
    SetCdsFilterQuiet(ds.get(), u"F_NOSUCH = 1"_s);
    EXPECT_FALSE(ds->Filtered());
    EXPECT_FALSE(ds->ControlsDisabled());
    SetCdsFilter(ds.get(), QString());
    EXPECT_EQ(ds->Filter(), QString());
}

TEST_F(RoutinesTest, ControlsPairRestoreTheirState)
{
    auto ds = rows(u"F_ID S10"_s, {});
    // Enabling without an earlier disable must not upset the balance. If it pushed a counter below
    // zero, the next disable would only bring it back to zero and the controls would still count
    // as enabled.
    SetCdsControls(ds.get(), true);
    EXPECT_FALSE(ds->ControlsDisabled());
    SetCdsControls(ds.get(), false);
    EXPECT_TRUE(ds->ControlsDisabled());
    SetCdsControls(ds.get(), true);
    EXPECT_FALSE(ds->ControlsDisabled());
    SetCdsControls(nullptr, true);
}

TEST_F(RoutinesTest, ClearCdsCopiesTheStructureAndTheJsonNames)
{
    // The name in braces sets the JSON name; F_NAME has none and gets "name". The calculated field
    // is not copied, which is why the target has two fields.
    auto src = rows(u"F_DATETIME DT {dateTime}, F_NAME S20, F_Calc I (calculated)"_s, {{OleVariant(), u"x"}});
    TClientDataSet target;
    ClearCds(&target, src.get());
    EXPECT_TRUE(target.Active());
    EXPECT_EQ(target.RecordCount(), 0);
    EXPECT_EQ(target.FieldCount(), 2);
    EXPECT_EQ(target.FieldByName(u"F_DATETIME")->JsonName(), u"dateTime"_s);
    EXPECT_EQ(target.FieldByName(u"F_NAME")->JsonName(), u"name"_s);
    target.AppendRecord({OleVariant(), u"y"});
    // Without a source the target loses its rows but keeps its own fields.
    ClearCds(&target, nullptr);
    EXPECT_EQ(target.RecordCount(), 0);
    EXPECT_EQ(target.FieldCount(), 2);
}

TEST_F(RoutinesTest, ValueListsAndNumericCodes)
{
    auto ds = rows(u"F_CODE S10"_s, {{u" b "}, {u"a"}, {u"b"}, {u"001"}});
    // Values come back trimmed, without duplicates and sorted: " b " and "b" become one entry. The
    // cursor is left at the end, so callers must not count on their position.
    EXPECT_EQ(GetFieldValueList(ds.get(), u"F_CODE"_s), (QStringList{u"001"_s, u"a"_s, u"b"_s}));
    EXPECT_TRUE(ds->Eof());
    struct Case
    {
        std::vector<std::vector<OleVariant>> codes;
        QString next;
    };
    // The highest number plus one, with leading zeros kept: 010 gives 011, and 9 with 0099 gives
    // 0100, four digits like 0099. Codes that are not numbers are passed over, so x alone gives 1,
    // as an empty table does.
    const std::vector<Case> cases = {{{{u"001"}, {u"002"}, {u"010"}}, u"011"_s},
                                     {{{u"x"}}, u"1"_s},
                                     {{}, u"1"_s},
                                     {{{u"9"}, {u"0099"}}, u"0100"_s}};
    for (const Case& c : cases) {
        auto codes = rows(u"F_CODE S10"_s, c.codes);
        EXPECT_EQ(GetNextNumericCode(codes.get(), u"F_CODE"_s), c.next);
    }
}

TEST_F(RoutinesTest, MoveRecordOrderSwapsWithTheNeighbour)
{
    auto ds = rows(u"F_ID S10, F_ORDER I"_s, {{u"a", 1}, {u"b", 2}, {u"c", 3}});
    MoveRecordOrder(ds.get(), true, u"F_ID"_s, u"F_ORDER"_s); // first record: nothing
    EXPECT_EQ(ds->ChangeCount(), 0);
    // Sorted by F_ORDER, a swap moves the rows: b goes from 2 to 1 and a takes 2. The cursor must
    // follow b to RecNo 1 and not stay at its old position.
    ds->SetIndexFieldNames(u"F_ORDER"_s);
    ds->Locate(u"F_ID"_s, OleVariant(u"b"_s));
    MoveRecordOrder(ds.get(), true, u"F_ID"_s, u"F_ORDER"_s);
    EXPECT_EQ(ds->FieldByName(u"F_ID")->AsString(), u"b"_s);
    EXPECT_EQ(ds->RecNo(), 1);
    ds->Last();
    // c is already last, so moving it down changes nothing.
    MoveRecordOrder(ds.get(), false, u"F_ID"_s, u"F_ORDER"_s);
    EXPECT_EQ(ds->RecNo(), 3);
}

TEST_F(RoutinesTest, GoodsStartTimesFollowPeriodsPastMidnight)
{
    auto goods = rows(u"F_ID S30, F_STARTTIMES I"_s, {{u"G1", 2}});
    // G1's period runs from 22:00 to 02:00 and so wraps past midnight: 23:30 and 01:00 lie inside
    // and give 5, 12:00 lies outside and gives the goods' own 2. G2 covers the whole day with 9,
    // so a search that ignored the goods id could return 9.
    auto periods = rows(u"F_GOODSID S30, F_STARPERIODTTIME S8, F_ENDPERIODTIME S8, F_STARTTIMES I"_s,
                        {{u"G1", u"22:00:00", u"02:00:00", 5}, {u"G2", u"00:00:00", u"23:59:59", 9}});
    EXPECT_EQ(GetGoodsStartTimes(u"G1"_s, u"23:30:00"_s, goods.get(), periods.get(), true), 5);
    EXPECT_EQ(GetGoodsStartTimes(u"G1"_s, u"01:00:00"_s, goods.get(), periods.get(), true), 5);
    EXPECT_EQ(GetGoodsStartTimes(u"G1"_s, u"12:00:00"_s, goods.get(), periods.get(), true), 2);
    // With the last argument false the periods are ignored, even at a time that lies inside one.
    EXPECT_EQ(GetGoodsStartTimes(u"G1"_s, u"23:30:00"_s, goods.get(), periods.get(), false), 2);
    EXPECT_FALSE(periods->Filtered());
    EXPECT_EQ(periods->Filter(), QString());
}

TEST_F(RoutinesTest, RecentConsumeSumsTheReceivesRowsOfTheLastMinutes)
{
    // Rows and function read the same frozen time, so the ages in minutes are exact.
    ScopedFixedClock clock(QDateTime(QDate(2024, 5, 1), QTime(12, 0)));
    auto ds = rows(u"F_RECEIVEID S20, F_ENTERDATETIME DT, F_GATHERINGSUM N15.2"_s,
                   {{u"R1", Clock::now().addSecs(-5 * 60), Currency(60)},
                    {u"R1", Clock::now().addSecs(-50 * 60), Currency(100)},
                    {u"R2", Clock::now(), Currency(100)},
                    {u"R1", Clock::now().addSecs(-1 * 60), Currency(40)}});
    // Within ten minutes R1 has 60 + 40 = 100. The 100 from 50 minutes ago is too old and R2 is
    // another receive. Reaching the limit is enough, so 100 is true and 101 false.
    EXPECT_TRUE(IsRecentConsumeOver(ds.get(), u"R1"_s, 100, 10));
    EXPECT_FALSE(IsRecentConsumeOver(ds.get(), u"R1"_s, 101, 10));
    EXPECT_FALSE(ds->Filtered());
    EXPECT_EQ(ds->RecordCount(), 4);
}

TEST_F(RoutinesTest, SharedDataSetLookUps)
{
    auto headships = rows(u"F_ID S10, F_TYPE I16"_s, {{u"01", 1}, {u"02", 0}, {u"03", 1}});
    EXPECT_EQ(GetRecommendHeadshipIDs(headships.get()), u"'01','03'"_s);
    EXPECT_FALSE(headships->Filtered());
    EXPECT_EQ(GetRecommendHeadshipIDs(nullptr), QString());
    auto minister = rows(u"F_HEADSHIPID S10, F_SHOPID S10, F_MINISTERHEADSHIPID S10"_s,
                         {{u"T1", u"001", u"M1"}, {u"T1", u"002", u"M2"}});
    // M1 is itself a minister id and is returned unchanged. T1 is looked up with its shop; without
    // a shop the first T1 row decides, and an unknown id gives an empty string.
    EXPECT_EQ(GetMinisterHeadshipID(minister.get(), u"M1"_s, QString()), u"M1"_s);
    EXPECT_EQ(GetMinisterHeadshipID(minister.get(), u"T1"_s, u"002"_s), u"M2"_s);
    EXPECT_EQ(GetMinisterHeadshipID(minister.get(), u"T1"_s, QString()), u"M1"_s);
    EXPECT_EQ(GetMinisterHeadshipID(minister.get(), u"T9"_s, QString()), QString());
    // C9 is the card of H1 and also the shown number of H2. Without a shop H1, listed first, is
    // the answer; shop 002 leaves H2. An F_ID is accepted as well.
    auto brands = rows(u"F_ID S10, F_SHOWID S10, F_CARDID S20, F_SHOPID S10"_s,
                       {{u"H1", u"101", u"C9", u"001"}, {u"H2", u"C9", u"X", u"002"}});
    EXPECT_EQ(GetHandBrandID(brands.get(), u"C9"_s, QString()), u"H1"_s);
    EXPECT_EQ(GetHandBrandID(brands.get(), u"C9"_s, u"002"_s), u"H2"_s);
    EXPECT_EQ(GetHandBrandID(brands.get(), u"H2"_s, QString()), u"H2"_s);
    EXPECT_EQ(GetHandBrandID(brands.get(), QString(), QString()), QString());
    auto workers = rows(u"F_ID S10, F_SHOPID S10, F_ARCHIVESID S10"_s, {{u"8", u"001", u"A8"}});
    EXPECT_EQ(GetUserArchivesID(workers.get(), u"8"_s, u"001"_s), u"A8"_s);
    EXPECT_EQ(GetUserArchivesID(workers.get(), u"8"_s, u"002"_s), QString());
}

TEST_F(RoutinesTest, CommaListsAndTexts)
{
    // Whole entries are compared, ignoring case and blanks around them, so a is not found in ab.
    // Single quotes belong to the entry, while double quotes hold an entry together that contains
    // a comma.
    EXPECT_TRUE(IsInCommaList(u"a, b"_s, u"B"_s));
    EXPECT_TRUE(IsInCommaList(u"'01','02'"_s, u"'02'"_s));
    EXPECT_TRUE(IsInCommaList(u"\"x,y\",z"_s, u"x,y"_s));
    EXPECT_FALSE(IsInCommaList(u"ab,c"_s, u"a"_s));
    EXPECT_EQ(QuoteCommaList(QString()), QString());
    // Empty entries are dropped, and a quote inside an entry is doubled, as SQL literals require.
    EXPECT_EQ(QuoteCommaList(u"a,,b"_s), u"'a','b'"_s);
    EXPECT_EQ(QuoteCommaList(u"o'k"_s), u"'o''k'"_s);
    // Unlike the quoting above, splitting keeps empty parts: a trailing separator adds one, and an
    // empty text gives a list with one empty string, not an empty list.
    EXPECT_EQ(SplitString(u"a,b,"_s, u","_s), (QStringList{u"a"_s, u"b"_s, QString()}));
    EXPECT_EQ(SplitString(QString(), u","_s), QStringList{QString()});
    EXPECT_EQ(SplitString(u"a<>b"_s, u"<>"_s), (QStringList{u"a"_s, u"b"_s}));
    // The length counts characters, not bytes, so 1 returns the whole 豪; a length beyond the end
    // returns the full text.
    EXPECT_EQ(LeftStrDBCS(u"豪华间"_s, 1), u"豪"_s);
    EXPECT_EQ(LeftStrDBCS(u"ab"_s, 5), u"ab"_s);
    EXPECT_EQ(IfThenVariant(false, OleVariant(1), OleVariant(2)), OleVariant(2));
    const QString guid = NewGuidString();
    // 32 hex digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_EQ(guid, guid.toUpper());
    EXPECT_TRUE(guid.startsWith(u'{') && guid.endsWith(u'}'));
}

} // namespace
