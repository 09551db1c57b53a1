/*
 * Checks the queue board's calculations on datasets built in memory: the grid layout, cell texts
 * and marks, the legend, the sex filter, the queue day and the index model kept for queue type 1.
 * Layout tests fill a queue dataset from short row lists, pair it with the fixture's headship and
 * name tables, and read the returned layout by column and row. Index tests give each logic object
 * its own datasets, call BuildWorkerIndex and compare the entries as lines of text. Parameters
 * have to be set before a build, since the result depends on them.
 */
#include "WorkerQueue/WorkerQueueBoardLogic.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tests fill this by position, so the field order matters: headship, worker, current place,
// original place, then state, turns and queue state. A row given only the first four values is in
// state 1 with queue state 2, which prints as the job number and a blank.
struct WqlRow
{
    QString headship = {};
    QString worker = {};
    int current = 0;
    int original = 0;
    int state = 1;
    int turns = 0;
    int queueState = 2;
};

// Closing and clearing the field definitions first lets one fixture dataset be refilled, as tests
// that call layout in a loop need. AppendRecord takes its values in the order the fields were
// added, so worker comes before headship here although WqlRow has them the other way round.
void wqlQueue(TClientDataSet& ds, const QList<WqlRow>& rows)
{
    ds.Close();
    ds.FieldDefs().clear();
    ds.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    ds.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    for (const char16_t* f :
         {u"F_CURRENTINDEX", u"F_ORIGINALINDEX", u"F_WORKERSTATE", u"F_TRUNTIMES", u"F_QUEUESTATE"})
        ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
    ds.CreateDataSet();
    for (const WqlRow& r : rows)
        ds.AppendRecord({OleVariant(r.worker), OleVariant(r.headship), OleVariant(r.current),
                         OleVariant(r.original), OleVariant(r.state), OleVariant(r.turns),
                         OleVariant(r.queueState)});
}

// Headships "01" 足疗 (first), "02" 推拿, "03" 修脚 (no rows in the tests).
void wqlHeadShips(TClientDataSet& ds)
{
    ds.AddFieldDef(u"F_ID"_s, ftString, 10);
    ds.AddFieldDef(u"F_NAME"_s, ftString, 20);
    ds.AddFieldDef(u"F_ORDERINDEX"_s, ftInteger);
    ds.AddFieldDef(u"F_ISCHANGEMODEL"_s, ftInteger);
    ds.CreateDataSet();
    // The rows go in as 02, 01, 03 while F_ORDERINDEX says 01, 02, 03, so a layout that took them
    // in stored order would put the wrong block first. Only 01 has F_ISCHANGEMODEL at 1, which the
    // overtime test depends on.
    ds.AppendRecord({OleVariant(u"02"_s), OleVariant(u"推拿"_s), OleVariant(2), OleVariant(0)});
    ds.AppendRecord({OleVariant(u"01"_s), OleVariant(u"足疗"_s), OleVariant(1), OleVariant(1)});
    ds.AppendRecord({OleVariant(u"03"_s), OleVariant(u"修脚"_s), OleVariant(3), OleVariant(0)});
}

// Job number "9" + the archive id's digits; every second technician a man.
void wqlNames(TClientDataSet& ds, int aCount)
{
    ds.AddFieldDef(u"F_ID"_s, ftString, 10);
    ds.AddFieldDef(u"F_ARCHIVESID"_s, ftString, 10);
    ds.AddFieldDef(u"F_SEX"_s, ftString, 10);
    ds.CreateDataSet();
    // W2 gets job number 92 and, being even, is a man; the cell text test expects exactly that
    // pair.
    for (int i = 1; i <= aCount; ++i)
        ds.AppendRecord({OleVariant(u"9%1"_s.arg(i)), OleVariant(u"W%1"_s.arg(i)),
                         OleVariant(i % 2 == 0 ? u"男"_s : u"女"_s)});
}

class WorkerQueueBoardLogicTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wqlHeadShips(heads);
        wqlNames(names, 40);
        params.DefaultColWidth = 60;
        params.DefaultRowHeight = 40;
        params.OneRowsWorkerAmount = 10;
        params.IsGridShowTurns = true;
    }
    // Refills the queue and builds a layout under the fixture's current parameters, so a test
    // changes params before calling it. The order choice is enabled only for queue type 0, so
    // byOriginal alone does not decide the order.
    TWorkerQueueLayout layout(const QList<WqlRow>& rows, bool byOriginal = false)
    {
        wqlQueue(queue, rows);
        TWorkerQueueLayoutSources s;
        s.Queue = &queue;
        s.HeadShips = &heads;
        s.Names = &names;
        TWorkerQueueLayoutArgs a;
        a.Width = width;
        a.ByOriginal = byOriginal;
        a.OrderChoiceEnabled = params.WorkerQueueType == 0;
        return TWorkerQueueBoardLogic::BuildLayout(params, s, a);
    }

    TClientDataSet queue, heads, names;
    TWorkerQueueBoardParams params;
    int width = 60 + 60 + 10 * 60; // N = 10
};

// Current places rise from 1 while original places fall from count to 1, so reading the wrong
// field gives a different order. With count 3 and from 30, W30 has places 1 and 3, W31 has 2 and
// 2, and W32 has 3 and 1.
QList<WqlRow> wqlRun(const QString& headship, int count, int from = 1)
{
    QList<WqlRow> rows;
    for (int i = 0; i < count; ++i)
        rows.push_back({headship, u"W%1"_s.arg(from + i), i + 1, count - i});
    return rows;
}

} // namespace

// The expected counts fit taking one ordinary column, the fixed column and the extra width off the
// total and dividing the rest by the column width, rounded down: 1366 - 60 - 60 - 170 = 1076, and
// 1076 / 60 gives 17. A column width of 0, or a total too small for one position such as 100 -
// 120, gives the fallback 7.
TEST_F(WorkerQueueBoardLogicTest, PositionsPerRowFollowTheWidthOrTheShopsAmount)
{
    struct Case
    {
        int width, colWidth, fixed, extra, fallback, expected;
    };
    const Case cases[] = {{720, 60, 60, 0, 7, 10},  {1366, 60, 60, 0, 7, 20},
                          {1366, 60, 80, 0, 7, 20}, {1366, 60, 60, 170, 7, 17},
                          {1366, 0, 60, 0, 7, 7},   {100, 60, 60, 0, 7, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(TWorkerQueueBoardLogic::PositionsPerRow(c.width, c.colWidth, c.fixed, c.extra,
                                                          c.fallback),
                  c.expected)
            << c.width << " " << c.colWidth;
}

// Four header rows come first, then ten places to a row between a headship column and a range
// column, hence 12 columns and 7 rows. Place p stands at column (p - 1) % 10 + 1 and row 4 + (p -
// 1) / 10, so place 25 is at column 5, row 6.
TEST_F(WorkerQueueBoardLogicTest, TwentyFiveTechniciansMakeThreeRowsOfTen)
{
    const TWorkerQueueLayout L = layout(wqlRun(u"01"_s, 25));
    EXPECT_EQ(L.N, 10);
    EXPECT_EQ(L.ColCount, 12);
    EXPECT_EQ(L.RowCount, 4 + 3);
    // With a row height of 40, two header rows take a third (13) and two take two thirds (26), in
    // whole numbers.
    EXPECT_EQ(L.RowHeights.mid(0, 4), (QList<int>{13, 13, 26, 26}));
    EXPECT_EQ(L.Cell(0, 2), u"职务"_s);
    EXPECT_EQ(L.Cell(11, 3), u"序号"_s);
    EXPECT_EQ(L.Cell(1, 3), u"1"_s);
    EXPECT_EQ(L.Cell(10, 3), u"10"_s);
    EXPECT_EQ(L.Cell(0, 4), u"足疗"_s);
    EXPECT_EQ(L.Cell(11, 4), u"1-10"_s);
    EXPECT_EQ(L.Cell(11, 5), u"11-20"_s);
    EXPECT_EQ(L.Cell(11, 6), u"21-30"_s);
    EXPECT_EQ(L.Cell(1, 4), u"91 "_s); // waiting: the job number and a blank
    EXPECT_EQ(L.Cell(5, 6), u"925 "_s);
    // Places 26 to 30 of the last row are unused and have no entry, so the size counts technicians
    // and not grid positions.
    EXPECT_EQ(L.Cells.size(), 25);
    EXPECT_EQ(L.RowHeadShipIds.value(6), u"01"_s);
    EXPECT_EQ(L.Cell(0, 0), u"当前顺序"_s);
}

// The rows of 02 are added first, yet their block comes second, because blocks follow
// F_ORDERINDEX. Headship 03 has no technicians and takes no row, so the total is 4 + 1 + 1 = 6.
TEST_F(WorkerQueueBoardLogicTest, BlocksFollowTheHeadshipOrderAndSkipEmptyHeadships)
{
    QList<WqlRow> rows = wqlRun(u"02"_s, 3, 30);
    rows += wqlRun(u"01"_s, 2);
    const TWorkerQueueLayout L = layout(rows);
    EXPECT_EQ(L.RowCount, 6);
    EXPECT_EQ(L.Cell(0, 4), u"足疗"_s);
    EXPECT_EQ(L.Cell(0, 5), u"推拿"_s);
    // RowHeadShipIds counts the four header rows too, hence mid(4) to reach the blocks.
    EXPECT_EQ(L.RowHeadShipIds.mid(4), (QStringList{u"01"_s, u"02"_s}));
    // The cell carries its headship, whatever the row's label says.
    EXPECT_EQ(L.Cells.value(QPoint(3, 5)).HeadShipId, u"02"_s);
    EXPECT_EQ(L.Cells.value(QPoint(3, 5)).WorkerId, u"W32"_s);
}

// Two headships of one name: each cell still knows its own headship.
TEST_F(WorkerQueueBoardLogicTest, CellsOfTwoHeadshipsOfOneNameKeepTheirOwnHeadship)
{
    // The rename is made in the headship table before the layout is built. The labels in column 0
    // are then equal, and HeadShipId is what tells the two blocks apart.
    heads.Locate(u"F_ID"_s, OleVariant(u"02"_s));
    heads.Edit();
    heads.FieldByName(u"F_NAME")->SetAsString(u"足疗"_s);
    heads.Post();
    QList<WqlRow> rows = wqlRun(u"01"_s, 1);
    rows += wqlRun(u"02"_s, 1, 2);
    const TWorkerQueueLayout L = layout(rows);
    EXPECT_EQ(L.Cell(0, 4), L.Cell(0, 5));
    EXPECT_EQ(L.Cells.value(QPoint(1, 4)).HeadShipId, u"01"_s);
    EXPECT_EQ(L.Cells.value(QPoint(1, 5)).HeadShipId, u"02"_s);
}

TEST_F(WorkerQueueBoardLogicTest, AShopWithoutRowsShowsOnlyTheHeaderRows)
{
    const TWorkerQueueLayout L = layout({});
    EXPECT_EQ(L.RowCount, 4);
    EXPECT_TRUE(L.Cells.isEmpty());
}

// A current place of 0 or below keeps a technician off the grid. W2 keeps place 2, so column 1
// stays empty and nobody moves up to fill it.
TEST_F(WorkerQueueBoardLogicTest, PlaceZeroIsNotPlacedAndOthersTakeTheirCells)
{
    const TWorkerQueueLayout L =
        layout({{u"01"_s, u"W1"_s, 0, 1}, {u"01"_s, u"W2"_s, 2, 2}, {u"01"_s, u"W3"_s, -1, 3}});
    EXPECT_EQ(L.Cells.size(), 1);
    EXPECT_EQ(L.Cell(2, 4), u"92 "_s);
    EXPECT_TRUE(L.Cell(1, 4).isEmpty());
}

TEST_F(WorkerQueueBoardLogicTest, CellTextsStateColoursAndTurnMarksTable)
{
    struct Case
    {
        int state, queueState, turns;
        QString text, turnText;
    };
    // State 1 prints a blank with queue state 2 and with 1 alike, while queue state 1 under state
    // 2 adds 优. The turn mark changes form with the count: none at 0, a circled digit at 1,
    // parenthesised numbers at 11 and 20, and plain digits at 21.
    const QList<Case> cases{{1, 2, 20, u"92 "_s, u"⒇"_s},
                            {2, 1, 21, u"92优"_s, u"21"_s},
                            {2, 3, 0, u"92点"_s, QString()},
                            {4, 2, 1, u"92排"_s, u"①"_s},
                            {1, 1, 11, u"92 "_s, u"⑾"_s}};
    for (const Case& c : cases) {
        const TWorkerQueueLayout L =
            layout({{u"01"_s, u"W2"_s, 1, 1, c.state, c.turns, c.queueState}});
        const TWorkerQueueCell cell = L.Cells.value(QPoint(1, 4));
        EXPECT_EQ(cell.Text, c.text) << c.state << c.queueState;
        EXPECT_EQ(cell.TurnText, c.turnText) << c.turns;
        EXPECT_EQ(cell.Brush, QueueGrid::StateColor(c.state));
        EXPECT_TRUE(cell.Male);
    }
    params.IsGridShowTurns = false;
    EXPECT_TRUE(
        layout({{u"01"_s, u"W2"_s, 1, 1, 1, 5}}).Cells.value(QPoint(1, 4)).TurnText.isEmpty());
}

// W1 is first by current place and W2 by original place, so the first cell shows which field was
// used. With queue type 1 the same request for the original order is ignored, and the title
// changes as well.
TEST_F(WorkerQueueBoardLogicTest, TheOrderChoicePlacesByOriginalOnlyForTheFixedQueue)
{
    const QList<WqlRow> rows{{u"01"_s, u"W1"_s, 1, 2}, {u"01"_s, u"W2"_s, 2, 1}};
    TWorkerQueueLayout L = layout(rows, true);
    EXPECT_EQ(L.Cell(1, 4), u"92 "_s);
    EXPECT_EQ(L.Cell(0, 0), u"原始顺序"_s);
    params.WorkerQueueType = 1;
    L = layout(rows, true);
    EXPECT_EQ(L.Cell(1, 4), u"91 "_s);
    EXPECT_EQ(L.Cell(0, 0), u"顺序调整"_s);
}

TEST_F(WorkerQueueBoardLogicTest, TheFastDrawingWidensTheFixedColumn)
{
    wqlQueue(queue, wqlRun(u"01"_s, 3));
    TWorkerQueueLayoutSources s;
    s.Queue = &queue;
    s.HeadShips = &heads;
    s.Names = &names;
    // The arguments are built by hand because the fixture's layout method does not set Fast. The
    // fixed column takes 80 here, so 740 - 60 - 80 leaves 600, which is ten columns of 60; the
    // fixture's 720 would leave 580 and room for nine.
    TWorkerQueueLayoutArgs a;
    a.Width = 60 + 80 + 10 * 60;
    a.Fast = true;
    const TWorkerQueueLayout L = TWorkerQueueBoardLogic::BuildLayout(params, s, a);
    EXPECT_EQ(L.N, 10);
    EXPECT_EQ(L.FixedColWidth, 80);
    EXPECT_EQ(L.TitleFontSize, 14);
    EXPECT_EQ(L.Cells.value(QPoint(2, 4)).HeadShipId, u"01"_s);
}

TEST_F(WorkerQueueBoardLogicTest, TheLegendShowsStatesSixAndSevenByParameter)
{
    auto states = [](const TWorkerQueueBoardParams& p) {
        QList<int> out;
        for (const TWorkerQueueLegendItem& i : TWorkerQueueBoardLogic::Legend(p))
            out << i.State;
        return out;
    };
    TWorkerQueueBoardParams p;
    EXPECT_EQ(states(p), (QList<int>{1, 2, 3, 4, 5}));
    p.IsDestineCombineWorkerQueue = true;
    p.IsWorkedByApproachingTheOffDutyTime = true;
    EXPECT_EQ(states(p), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    // Index 1 is the second item, state 2. QList::value returns a default item when the index is
    // past the end instead of asserting.
    EXPECT_EQ(TWorkerQueueBoardLogic::Legend(p).value(1).X, 54);
}

// The first flag keeps men and the second keeps women; with both off the woman is not blanked. Her
// cell is left at its defaults, so the test also depends on Male starting as false.
TEST_F(WorkerQueueBoardLogicTest, TheSexFilterBlanksTheOtherSex)
{
    TWorkerQueueCell man;
    man.Male = true;
    const TWorkerQueueCell woman;
    EXPECT_FALSE(TWorkerQueueBoardLogic::IsBlanked(man, true, false));
    EXPECT_TRUE(TWorkerQueueBoardLogic::IsBlanked(woman, true, false));
    EXPECT_TRUE(TWorkerQueueBoardLogic::IsBlanked(man, false, true));
    EXPECT_FALSE(TWorkerQueueBoardLogic::IsBlanked(woman, false, false));
}

// An end earlier than the start means the queue day runs past midnight. With an end of 02:00,
// 02:00 itself still belongs to the day before and 02:01 to the new day. From 08:00 to 23:00 there
// is no crossing, so 01:00 counts for its own date although the start has not been reached.
TEST(WorkerQueueBoardQueueDay, ADayAcrossMidnightIsYesterdayUntilItsEnd)
{
    const QDate day(2026, 12, 14);
    struct Case
    {
        QString start, end;
        QTime now;
        QDate expected;
    };
    const QList<Case> cases{{u"10:00:00"_s, u"02:00:00"_s, QTime(1, 30), day.addDays(-1)},
                            {u"10:00:00"_s, u"02:00:00"_s, QTime(2, 0), day.addDays(-1)},
                            {u"10:00:00"_s, u"02:00:00"_s, QTime(2, 1), day},
                            {u"08:00:00"_s, u"23:00:00"_s, QTime(1, 0), day}};
    for (const Case& c : cases)
        EXPECT_EQ(TWorkerQueueBoardLogic::GetQueueDay(c.start, c.end, QDateTime(day, c.now)),
                  c.expected)
            << c.start.toStdString() << " " << c.now.toString().toStdString();
}

namespace {

// Worker comes first here and headship second, the reverse of WqlRow, and the tests fill both by
// position. A row given only these two has next place 1 and its other places at 0.
struct WqiRow
{
    QString worker = {};
    QString headship = {};
    int state = 1;
    int next = 1, last = 0, original = 0, beforeSpell = 0;
    int overtime = 0;
    QString schedule = {};
};

void wqiQueue(TClientDataSet& ds, const QList<WqiRow>& rows)
{
    ds.Close();
    ds.FieldDefs().clear();
    for (const char16_t* f : {u"F_WORKERID", u"F_HEADSHIPID", u"F_SCHEDULEID"})
        ds.AddFieldDef(QString::fromUtf16(f), ftString, 10);
    for (const char16_t* f : {u"F_WORKERSTATE", u"F_NEXTINDEX", u"F_LASTINDEX", u"F_ORIGINALINDEX",
                              u"F_BEFORESPELLINDEX", u"F_ISOVERTIME"})
        ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
    ds.CreateDataSet();
    for (const WqiRow& r : rows)
        ds.AppendRecord({OleVariant(r.worker), OleVariant(r.headship), OleVariant(r.schedule),
                         OleVariant(r.state), OleVariant(r.next), OleVariant(r.last),
                         OleVariant(r.original), OleVariant(r.beforeSpell),
                         OleVariant(r.overtime)});
}

// "worker field index visible state cur" per entry, in the model's order.
QStringList wqiEntries(TClientDataSet& ds)
{
    // The call mid(2, 4) drops the F_ and keeps four letters of the stored field name, so
    // F_BEFORESPELLINDEX becomes BEFO. The walk follows the dataset's current order, so a
    // comparison covers the sorting as well as the values.
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << u"%1 %2 %3 %4 %5 %6"_s.arg(
            ds.FieldByName(u"F_WORKERID")->AsString(),
            ds.FieldByName(u"F_FIELDNAME")->AsString().mid(2, 4),
            ds.FieldByName(u"F_INDEX")->AsString(), ds.FieldByName(u"F_ISVISIBLEINDEX")->AsString(),
            ds.FieldByName(u"F_STATE")->AsString(), ds.FieldByName(u"F_CURINDEX")->AsString());
    return out;
}

} // namespace

// The seven entries are sorted by index across the workers, and only the NEXT ones are marked
// visible. F_CURINDEX numbers them from 1, except that with dynamic queue type 0 and IsDevolveData
// false the two below zero get -100 and -99. Those two still use up a number each, so B NEXT is 3
// in all three cases.
TEST(WorkerQueueBoardIndexModel, EntriesPerStateAndTheirRenumberingTable)
{
    const QList<WqiRow> rows{
        {u"A"_s, u"01"_s, 1, 3, 5, 2, 4},  // waiting: all four that are not 0
        {u"B"_s, u"01"_s, 2, 1, -2, 6, 7}, // on a clock: next and last only
        {u"C"_s, u"01"_s, 4, -1, 9, 9, 9}, // stop tag: next only, "停牌"
    };
    struct Case
    {
        int dynamicQueueType;
        bool devolve;
        QStringList expected;
    };
    const QList<Case> cases{
        {0,
         false,
         {u"B LAST -2 0 正常 -100"_s, u"C NEXT -1 1 停牌 -99"_s, u"B NEXT 1 1 正常 3"_s,
          u"A ORIG 2 0 正常 4"_s, u"A NEXT 3 1 正常 5"_s, u"A BEFO 4 0 正常 6"_s,
          u"A LAST 5 0 正常 7"_s}},
        {1,
         false,
         {u"B LAST -2 0 正常 1"_s, u"C NEXT -1 1 停牌 2"_s, u"B NEXT 1 1 正常 3"_s,
          u"A ORIG 2 0 正常 4"_s, u"A NEXT 3 1 正常 5"_s, u"A BEFO 4 0 正常 6"_s,
          u"A LAST 5 0 正常 7"_s}},
        {0,
         true,
         {u"B LAST -2 0 正常 1"_s, u"C NEXT -1 1 停牌 2"_s, u"B NEXT 1 1 正常 3"_s,
          u"A ORIG 2 0 正常 4"_s, u"A NEXT 3 1 正常 5"_s, u"A BEFO 4 0 正常 6"_s,
          u"A LAST 5 0 正常 7"_s}},
    };
    for (const Case& c : cases) {
        // A new logic object per case gives wqlHeadShips a fresh dataset; unlike the queue
        // helpers, it does not close and clear before adding its fields.
        TWorkerQueueBoardLogic logic;
        logic.Params.WorkerQueueType = 1;
        logic.Params.DynamicQueueType = c.dynamicQueueType;
        logic.IsDevolveData = c.devolve;
        wqlHeadShips(logic.cdsHeadShipTmp);
        wqiQueue(logic.cdsWorkerQueue, rows);
        logic.BuildWorkerIndex();
        EXPECT_EQ(wqiEntries(logic.cdsWorkerIndex), c.expected)
            << c.dynamicQueueType << " " << c.devolve;
    }
}

// Only A gets its shift S2 as state text: B's headship has F_ISCHANGEMODEL 0 and C is not on
// overtime, so both stay 正常. The numbering restarts for each headship but not for each shift: A is
// 1 and C is 2 within 01, then B is 1 again. Places of 0 give no entry, which leaves one NEXT line
// per worker.
TEST(WorkerQueueBoardIndexModel, OvertimeWorkersOfAChangeModelHeadshipQueueByShift)
{
    TWorkerQueueBoardLogic logic;
    logic.Params.WorkerQueueType = 1;
    logic.Params.IsAttendanceJoinWorkerQueue = true;
    logic.Params.SchduleChangeModel = 1;
    wqlHeadShips(logic.cdsHeadShipTmp); // "01" changes model, "02" does not
    wqiQueue(logic.cdsWorkerQueue, {{u"A"_s, u"01"_s, 1, 1, 0, 0, 0, 1, u"S2"_s},
                                    {u"B"_s, u"02"_s, 1, 1, 0, 0, 0, 1, u"S2"_s},
                                    {u"C"_s, u"01"_s, 1, 2, 0, 0, 0, 0, u"S2"_s}});
    logic.BuildWorkerIndex();
    EXPECT_EQ(wqiEntries(logic.cdsWorkerIndex),
              (QStringList{u"A NEXT 1 1 S2 1"_s, u"C NEXT 2 1 正常 2"_s, u"B NEXT 1 1 正常 1"_s}));
}

// A's next place of 1 would give an entry under queue type 1; with Params left at its defaults
// none is made.
TEST(WorkerQueueBoardIndexModel, TheFixedQueueKeepsNoIndexModel)
{
    TWorkerQueueBoardLogic logic;
    wqlHeadShips(logic.cdsHeadShipTmp);
    wqiQueue(logic.cdsWorkerQueue, {{u"A"_s, u"01"_s}});
    logic.BuildWorkerIndex();
    EXPECT_EQ(logic.cdsWorkerIndex.RecordCount(), 0);
}
