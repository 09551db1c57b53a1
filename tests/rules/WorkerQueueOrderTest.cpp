/*
 * Checks how TWorkerQueueOrder renumbers a technician queue, entirely on in-memory datasets and
 * without a server. Helpers build the queue, shift and count tables; the fixture holds the queue,
 * the shifts and the options, and hands all three to a rule object made for each call. The rule
 * rewrites the index fields in place, and the tests read the resulting order back per headship.
 * Several tests reuse one queue for a list of cases, so the helper rebuilds it completely and each
 * case sets the options it depends on.
 */
#include "Kiv.WorkerQueue.Order.h"

#include <QTime>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Rows are written by position, so {"A", "01", 2, 1, 3} means current place 2, original place 1, 3
// turns. Most members are plain ints: a new one inserted in the middle would silently shift the
// values of the existing rows, so add it at the end.
struct WqoRow
{
    QString worker;
    QString headship = u"01"_s;
    int current = 0;
    int original = 0;
    int turns = 0;
    int state = 1;
    QString schedule = {};
    int next = 0;
    // Starts at 3 so that a day start which resets it to 2 can be told apart from one that leaves
    // it alone.
    int queueState = 3;
};

// All of these columns are created, but only some get a value in wqoQueue. The others, such as
// F_LASTINDEX and F_ISOUT, stay null.
const char16_t* const kWqoInts[] = {
    u"F_CURRENTINDEX", u"F_ORIGINALINDEX", u"F_TRUNTIMES",      u"F_WORKERSTATE", u"F_NEXTINDEX",
    u"F_QUEUESTATE",   u"F_ISOVERTIME",    u"F_LASTTURNTIME",   u"F_LASTINDEX",   u"F_ISWORK",
    u"F_ISOUT",        u"F_ASSISTANT",     u"F_ISAPPLYOVERTIME"};

void wqoQueue(TClientDataSet& ds, const QList<WqoRow>& rows)
{
    // Tests call this repeatedly on the same dataset. Without closing it and clearing the
    // definitions, the second call would add every field again.
    ds.Close();
    ds.FieldDefs().clear();
    ds.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    ds.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    ds.AddFieldDef(u"F_SCHEDULEID"_s, ftString, 10);
    for (const char16_t* f : kWqoInts)
        ds.AddFieldDef(QString::fromUtf16(f), ftInteger);
    for (const char16_t* f : {u"F_STARTTIME", u"F_ENDTIME", u"F_OUTTIME", u"F_OUTOFFTIME"})
        ds.AddFieldDef(QString::fromUtf16(f), ftTime);
    ds.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
    ds.CreateDataSet();
    for (const WqoRow& r : rows) {
        ds.Append();
        ds.FieldByName(u"F_WORKERID")->SetAsString(r.worker);
        ds.FieldByName(u"F_HEADSHIPID")->SetAsString(r.headship);
        // Without a shift the field stays null and is not set to an empty string.
        if (!r.schedule.isEmpty())
            ds.FieldByName(u"F_SCHEDULEID")->SetAsString(r.schedule);
        ds.FieldByName(u"F_CURRENTINDEX")->SetAsInteger(r.current);
        ds.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(r.original);
        ds.FieldByName(u"F_TRUNTIMES")->SetAsInteger(r.turns);
        ds.FieldByName(u"F_WORKERSTATE")->SetAsInteger(r.state);
        ds.FieldByName(u"F_NEXTINDEX")->SetAsInteger(r.next);
        ds.FieldByName(u"F_QUEUESTATE")->SetAsInteger(r.queueState);
        // Seeded with 1 because a later check for 0 would prove nothing if the fields started out
        // empty or at 0.
        for (const char16_t* f : {u"F_ISOVERTIME", u"F_LASTTURNTIME", u"F_ASSISTANT"})
            ds.FieldByName(f)->SetAsInteger(1);
        ds.Post();
    }
}

// Two shifts, "S1" before "S2"; "S2" is queued as "S9" by the queue.
void wqoShifts(TClientDataSet& ds)
{
    // Unlike the queue helper this one does not clear the dataset first; SetUp calls it once on a
    // fresh fixture.
    ds.AddFieldDef(u"F_ID"_s, ftString, 10);
    ds.AddFieldDef(u"F_WORKERQUEUESHEDULEID"_s, ftString, 10);
    ds.AddFieldDef(u"F_TEMPINDEX"_s, ftInteger);
    for (const char16_t* f : {u"F_TIME", u"F_TIMEOFF", u"F_OUTTIME", u"F_OUTTIMEOFF"})
        ds.AddFieldDef(QString::fromUtf16(f), ftTime);
    ds.CreateDataSet();
    // The values follow the order of the field definitions: id, replacing id, place, start, end,
    // then the two out times, left null. S1 has no replacing id, so it is queued under its own.
    ds.AppendRecord({OleVariant(u"S1"_s), OleVariant(), OleVariant(1),
                     OleVariant(TDateTime::fromTime(QTime(9, 0))),
                     OleVariant(TDateTime::fromTime(QTime(18, 0))), OleVariant(), OleVariant()});
    // This shift runs from 14:00 to 02:00, so its end is a smaller time of day than its start.
    ds.AppendRecord({OleVariant(u"S2"_s), OleVariant(u"S9"_s), OleVariant(2),
                     OleVariant(TDateTime::fromTime(QTime(14, 0))),
                     OleVariant(TDateTime::fromTime(QTime(2, 0))), OleVariant(), OleVariant()});
}

// Per (headship, worker) the counts of a period.
void wqoCounts(TClientDataSet& ds, const QList<std::tuple<QString, QString, int>>& rows)
{
    // One layout serves the clock counts, the named counts and the added counts alike. A
    // technician without a count is simply left out of the rows.
    ds.Close();
    ds.FieldDefs().clear();
    ds.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    ds.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    ds.AddFieldDef(u"F_TURNTIMECOUNT"_s, ftInteger);
    ds.CreateDataSet();
    for (const auto& [h, w, n] : rows)
        ds.AppendRecord({OleVariant(h), OleVariant(w), OleVariant(n)});
}

// gtest creates a new fixture for each test, so options start from their defaults every time.
// Within one test they persist from case to case and from call to call.
class WorkerQueueOrderTest : public ::testing::Test
{
protected:
    void SetUp() override { wqoShifts(shifts); }
    // The workers of a headship by the given field, lowest first.
    QStringList by(QStringView field, const QString& headship = u"01"_s)
    {
        // Reads through the whole queue and leaves its cursor at the end. The sort is stable, so
        // rows with equal values keep the order in which the dataset returns them.
        std::vector<std::pair<int, QString>> rows;
        for (queue.First(); !queue.Eof(); queue.Next())
            if (queue.FieldByName(u"F_HEADSHIPID")->AsString() == headship)
                rows.push_back({queue.FieldByName(field)->AsInteger(),
                                queue.FieldByName(u"F_WORKERID")->AsString()});
        std::stable_sort(rows.begin(), rows.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        QStringList out;
        for (const auto& r : rows)
            out << r.second;
        return out;
    }
    // Moves the cursor to the worker's row. The Locate check is not fatal: after a miss the test
    // is marked as failed but the value still comes from whichever row is current, so look at that
    // failure first.
    int value(const QString& worker, QStringView field)
    {
        EXPECT_TRUE(queue.Locate(u"F_WORKERID"_s, OleVariant(worker)));
        return queue.FieldByName(field)->AsInteger();
    }
    // Makes a new rule object on each call, so options have to be set before calling it.
    TWorkerQueueOrder rules() { return TWorkerQueueOrder(queue, shifts, options); }

    TClientDataSet queue, shifts;
    TWorkerQueueOrderOptions options;
};

} // namespace

TEST_F(WorkerQueueOrderTest, AFixedQueuesDayStartTakesTheCurrentOrderAsTheOriginalOne)
{
    struct Case
    {
        int startType;
        QStringList original; // by F_ORIGINALINDEX afterwards
        QStringList current;
    };
    // By current place the queue reads C (1), A (2), B (3), by original place A, B, C. Start type
    // 0 carries the current order into both fields, type 1 carries the original order into both,
    // and type 2 leaves each field with its own order.
    const QList<Case> cases{{0, {u"C"_s, u"A"_s, u"B"_s}, {u"C"_s, u"A"_s, u"B"_s}},
                            {1, {u"A"_s, u"B"_s, u"C"_s}, {u"A"_s, u"B"_s, u"C"_s}},
                            {2, {u"A"_s, u"B"_s, u"C"_s}, {u"C"_s, u"A"_s, u"B"_s}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startType);
        // The previous case has already renumbered the queue and zeroed its turns, so it is built
        // anew.
        wqoQueue(
            queue,
            {{u"A"_s, u"01"_s, 2, 1, 3}, {u"B"_s, u"01"_s, 3, 2, 1}, {u"C"_s, u"01"_s, 1, 3, 0}});
        options.WorkerQueueType = 0;
        options.StartWorkerQueueType = c.startType;
        rules().StartDay();
        EXPECT_EQ(by(u"F_ORIGINALINDEX"), c.original);
        EXPECT_EQ(by(u"F_CURRENTINDEX"), c.current);
        for (const QString& w : {u"A"_s, u"B"_s, u"C"_s}) {
            // These fields were seeded with other values (3, 1 and 0 turns, queue state 3, the two
            // flags at 1), so the checks show a real reset, in every start type.
            EXPECT_EQ(value(w, u"F_TRUNTIMES"), 0);
            EXPECT_EQ(value(w, u"F_QUEUESTATE"), 2);
            EXPECT_EQ(value(w, u"F_ISOVERTIME"), 0);
            EXPECT_EQ(value(w, u"F_ASSISTANT"), 0);
            // The next index was seeded with 0 and has to follow the new current place, not the
            // one from before the day start.
            EXPECT_EQ(value(w, u"F_NEXTINDEX"), value(w, u"F_CURRENTINDEX"));
        }
    }
}

TEST_F(WorkerQueueOrderTest, AFlowQueuesDayStartClearsTheOriginalPlaces)
{
    wqoQueue(queue, {{u"A"_s, u"01"_s, 2, 1, 3}, {u"B"_s, u"01"_s, 1, 2, 1}});
    options.WorkerQueueType = 1;
    rules().StartDay();
    EXPECT_EQ(value(u"A"_s, u"F_ORIGINALINDEX"), 0);
    EXPECT_EQ(value(u"B"_s, u"F_ORIGINALINDEX"), 0);
    // Without "清除所有记录" the clock kind stays.
    EXPECT_EQ(value(u"A"_s, u"F_QUEUESTATE"), 3);
    // The next index is set to the current place, 2 for A, even without ClearAll. Only the queue
    // state waits for that option, whereas the fixed queue above resets it without being asked.
    EXPECT_EQ(value(u"A"_s, u"F_NEXTINDEX"), 2);
    options.ClearAll = true;
    rules().StartDay();
    EXPECT_EQ(value(u"A"_s, u"F_QUEUESTATE"), 2);
}

// Fewer turns always first: 0 turns at original place 7 scores 1007, 1 turn at place 1 2001.
TEST_F(WorkerQueueOrderTest, TheOvertimeScorePutsFewerTurnsBeforeAnEarlierOriginalPlace)
{
    // The score is (turns + 1) × 1000 + original place. In headship 01 B's 1007 beats A's 2001; in
    // headship 02 both have 2 turns, so D's 3002 comes before C's 3003. Each headship is numbered
    // by itself.
    wqoQueue(queue, {{u"A"_s, u"01"_s, 1, 1, 1},
                     {u"B"_s, u"01"_s, 2, 7, 0},
                     {u"C"_s, u"02"_s, 1, 3, 2},
                     {u"D"_s, u"02"_s, 2, 2, 2}});
    options.WorkerQueueType = 1;
    options.IsOverTimeByAptoticQueue = true;
    // A flow queue's day start also clears places, so the scores must be taken from the values
    // that stood there before the call.
    rules().StartDay();
    EXPECT_EQ(by(u"F_CURRENTINDEX"), (QStringList{u"B"_s, u"A"_s}));
    EXPECT_EQ(by(u"F_CURRENTINDEX", u"02"_s), (QStringList{u"D"_s, u"C"_s}));
}

TEST_F(WorkerQueueOrderTest, YesterdaysOrderReversedWithinARoundNumbersTurnsThenCurrentDown)
{
    // B and C have 0 turns, A and D have 1. The group with 0 turns comes first, and in each group
    // the higher current place leads: C (3), B (2), then D (4), A (1).
    wqoQueue(queue, {{u"A"_s, u"01"_s, 1, 1, 1},
                     {u"B"_s, u"01"_s, 2, 2, 0},
                     {u"C"_s, u"01"_s, 3, 3, 0},
                     {u"D"_s, u"01"_s, 4, 4, 1}});
    options.WorkerQueueType = 0;
    options.YesterdayOrder = true;
    options.ReverseInRound = true;
    rules().StartDay();
    const QStringList expected{u"C"_s, u"B"_s, u"D"_s, u"A"_s};
    EXPECT_EQ(by(u"F_CURRENTINDEX"), expected);
    EXPECT_EQ(by(u"F_ORIGINALINDEX"), expected);
    // The turns decide the order and are cleared by the same call. Clearing them before sorting
    // would put all four into one group and give D, C, B, A.
    EXPECT_EQ(value(u"D"_s, u"F_TRUNTIMES"), 0);
}

TEST_F(WorkerQueueOrderTest, OrderByShiftTable)
{
    struct Case
    {
        const char* name;
        QList<WqoRow> rows;
        QStringList expected; // headship 01 by F_CURRENTINDEX
    };
    // In the first case the original places 9, 8, 7 would give C, B, A, so the expected B, C, A
    // can only come from the current ones. In the second, D (S1) and C (S2) are active with a
    // known shift, B (S1) follows because of state 4, and A and E close the list in their current
    // order.
    const QList<Case> cases{
        // Nobody has a shift: 1..n in the current order.
        {"no shifts",
         {{u"A"_s, u"01"_s, 3, 9}, {u"B"_s, u"01"_s, 1, 8}, {u"C"_s, u"01"_s, 2, 7}},
         {u"B"_s, u"C"_s, u"A"_s}},
        // Stop-tagged with a shift after the active ones, before those without (or with an
        // unknown) shift; the shift's place first within each pass.
        {"passes",
         {{u"A"_s, u"01"_s, 1, 1, 0, 1},
          {u"B"_s, u"01"_s, 2, 2, 0, 4, u"S1"_s},
          {u"C"_s, u"01"_s, 3, 3, 0, 1, u"S2"_s},
          {u"D"_s, u"01"_s, 4, 4, 0, 1, u"S1"_s},
          {u"E"_s, u"01"_s, 5, 5, 0, 1, u"SX"_s}},
         {u"D"_s, u"C"_s, u"B"_s, u"A"_s, u"E"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wqoQueue(queue, c.rows);
        // The result goes into both index fields, so the sort also replaces the original places.
        rules().SortBySchedule();
        EXPECT_EQ(by(u"F_CURRENTINDEX"), c.expected);
        EXPECT_EQ(by(u"F_ORIGINALINDEX"), c.expected);
    }
}

TEST_F(WorkerQueueOrderTest, HeadshipsThatAreNotSortedByShiftKeepTheirPlaces)
{
    // The numbers make any change visible: sorted by shift, B would move ahead of A, and the
    // original places 5 and 6 would be overwritten with small ones.
    wqoQueue(queue, {{u"A"_s, u"01"_s, 1, 5, 0, 1},
                     {u"B"_s, u"01"_s, 2, 6, 0, 1, u"S1"_s},
                     {u"C"_s, u"02"_s, 1, 1, 0, 1},
                     {u"D"_s, u"02"_s, 2, 2, 0, 1, u"S1"_s}});
    options.DontSortByScheduleHeasShipIds = {u"01"_s};
    rules().SortBySchedule();
    EXPECT_EQ(value(u"A"_s, u"F_CURRENTINDEX"), 1);
    EXPECT_EQ(value(u"A"_s, u"F_ORIGINALINDEX"), 5);
    // The exclusion works per headship: 02 is still sorted in the same call, and D with its shift
    // moves ahead of C without one.
    EXPECT_EQ(by(u"F_CURRENTINDEX", u"02"_s), (QStringList{u"D"_s, u"C"_s}));
}

TEST_F(WorkerQueueOrderTest, TheShiftPlanOfADaySetsShiftsTimesAndHangsTheUnplanned)
{
    // Only the worker is given; everyone starts in headship 01 with state 1 and no shift, so any
    // shift or hang tag seen later was set by the plan.
    wqoQueue(queue, {{u"A"_s}, {u"B"_s}, {u"C"_s}, {u"D"_s}});
    TClientDataSet plan;
    plan.AddFieldDef(u"F_WORKID"_s, ftString, 20);
    // The plan has a column per day of the month, F_17 for the 17th. The day number passed to the
    // calls below has to match a column that exists.
    plan.AddFieldDef(u"F_17"_s, ftString, 10);
    plan.CreateDataSet();
    plan.AppendRecord({OleVariant(u"A"_s), OleVariant(u"S1"_s)});
    plan.AppendRecord({OleVariant(u"B"_s), OleVariant(u"S2"_s)});
    plan.AppendRecord({OleVariant(u"C"_s), OleVariant(u"S7"_s)});
    plan.AppendRecord({OleVariant(u"D"_s), OleVariant()});
    TClientDataSet custom;
    custom.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    custom.AddFieldDef(u"F_SCHEDULEID"_s, ftString, 10);
    custom.AddFieldDef(u"F_STARTTIME"_s, ftTime);
    custom.AddFieldDef(u"F_ENDTIME"_s, ftTime);
    custom.CreateDataSet();
    // A custom shift with times but no shift id. It supplies C's times, because the planned S7 is
    // not in the shift table.
    custom.AppendRecord({OleVariant(u"C"_s), OleVariant(),
                         OleVariant(TDateTime::fromTime(QTime(11, 0))),
                         OleVariant(TDateTime::fromTime(QTime(20, 0)))});
    // Only an empty plan entry counts as being without a shift. C has one, even though S7 is
    // unknown, so D alone is reported.
    EXPECT_EQ(TWorkerQueueOrder::WorkersWithoutShift(queue, plan, 17), (QStringList{u"D"_s}));
    EXPECT_EQ(TWorkerQueueOrder::WithoutShiftText({u"1004"_s, u"1005"_s}, QDate(2026, 12, 17)),
              u"工号：1004[2026-12-17日]没有考勤排钟。\n工号：1005[2026-12-17日]没有考勤排钟。"_s);
    rules().ApplyShiftPlan(plan, &custom, 17);
    auto shift = [&](const QString& w) {
        queue.Locate(u"F_WORKERID"_s, OleVariant(w));
        return queue.FieldByName(u"F_SCHEDULEID")->AsString();
    };
    // A null start becomes an invalid QTime, which differs from midnight, so a missing time cannot
    // pass for 00:00.
    auto start = [&](const QString& w) {
        queue.Locate(u"F_WORKERID"_s, OleVariant(w));
        const TField* f = queue.FieldByName(u"F_STARTTIME");
        return f->IsNull() ? QTime() : f->AsDateTime().toDateTime().time();
    };
    EXPECT_EQ(shift(u"A"_s), u"S1"_s);
    EXPECT_EQ(start(u"A"_s), QTime(9, 0));
    // The shift table names S9 as the replacement for S2, so the queue row gets S9 and not the
    // planned id. A's S1 has no replacement and is kept.
    EXPECT_EQ(shift(u"B"_s), u"S9"_s); // the shift the queue uses instead
    EXPECT_EQ(shift(u"C"_s), u"S7"_s); // unknown: kept, times from the custom shift
    EXPECT_EQ(start(u"C"_s), QTime(11, 0));
    EXPECT_TRUE(shift(u"D"_s).isEmpty());
    // D has no planned shift and is put on the hang tag, state 3; planned technicians stay at 1.
    EXPECT_EQ(value(u"D"_s, u"F_WORKERSTATE"), 3);
    EXPECT_EQ(value(u"A"_s, u"F_WORKERSTATE"), 1);
}

TEST_F(WorkerQueueOrderTest, ClockCountsTable)
{
    // morning, revise and dynamic are handed to the call as they are, while namedAdded goes into
    // the options. dynamic also decides which index field is written and so which one the expected
    // order refers to.
    struct Case
    {
        const char* name;
        bool morning, revise, dynamic, namedAdded;
        QList<WqoRow> rows;
        QList<std::tuple<QString, QString, int>> counts;
        QStringList expected; // by the field that is written
    };
    // In the first case C has no count and E has 0, so they lead; B and D have 1 each, and A comes
    // last with 2. D is listed before B in the counts, yet B stays ahead because its original
    // place is 2 and D's is 4.
    const QList<Case> cases{
        // Without counts first (queue order), then counts rising; equal counts keep the
        // present (original) order.
        {"current period",
         false,
         false,
         false,
         false,
         {{u"A"_s, u"01"_s, 1, 1},
          {u"B"_s, u"01"_s, 2, 2},
          {u"C"_s, u"01"_s, 3, 3},
          {u"D"_s, u"01"_s, 4, 4},
          {u"E"_s, u"01"_s, 5, 5}},
         {{u"01"_s, u"A"_s, 2}, {u"01"_s, u"D"_s, 1}, {u"01"_s, u"B"_s, 1}, {u"01"_s, u"E"_s, 0}},
         {u"C"_s, u"E"_s, u"B"_s, u"D"_s, u"A"_s}},
        // The flow queue's morning per shift, the rows without a shift last in their order.
        {"morning per shift",
         true,
         true,
         true,
         false,
         {{u"A"_s, u"01"_s, 1, 0, 0, 1, u"S2"_s, 1},
          {u"B"_s, u"01"_s, 2, 0, 0, 1, {}, 2},
          {u"C"_s, u"01"_s, 3, 0, 0, 1, u"S1"_s, 3},
          {u"D"_s, u"01"_s, 4, 0, 0, 1, u"S1"_s, 4},
          {u"E"_s, u"01"_s, 5, 0, 0, 1, {}, 5}},
         {{u"01"_s, u"C"_s, 3}, {u"01"_s, u"D"_s, 1}, {u"01"_s, u"E"_s, 1}},
         {u"D"_s, u"C"_s, u"A"_s, u"B"_s, u"E"_s}},
        // Named × 10000 + added, highest first, within each count group.
        {"named and added",
         true,
         false,
         true,
         true,
         {{u"A"_s, u"01"_s, 1, 0, 0, 1, {}, 1},
          {u"B"_s, u"01"_s, 2, 0, 0, 1, {}, 2},
          {u"C"_s, u"01"_s, 3, 0, 0, 1, {}, 3}},
         {{u"01"_s, u"A"_s, 2}, {u"01"_s, u"B"_s, 2}, {u"01"_s, u"C"_s, 2}},
         {u"B"_s, u"C"_s, u"A"_s}},
    };
    // In the morning case S1 comes first with D (1) before C (3), then A as the only one in S2,
    // then B and E, who have no shift.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wqoQueue(queue, c.rows);
        TClientDataSet counts, named, added;
        wqoCounts(counts, c.counts);
        // Both tables are filled for every case but count only where namedAdded is set. There all
        // three have the count 2: B scores 1 × 10000 = 10000 and leads, C scores 0 × 10000 + 5 =
        // 5, and A, with 5 added but no named row, is expected after C.
        wqoCounts(named, {{u"01"_s, u"B"_s, 1}, {u"01"_s, u"C"_s, 0}});
        wqoCounts(added, {{u"01"_s, u"C"_s, 5}, {u"01"_s, u"A"_s, 5}});
        // The options outlive a case, so this is assigned each time, also when it is false.
        options.ByNamedAndAdded = c.namedAdded;
        rules().ArrangeByClockCounts({&counts, &named, &added}, c.morning, c.revise, c.dynamic);
        EXPECT_EQ(by(c.dynamic ? u"F_CURRENTINDEX" : u"F_ORIGINALINDEX"), c.expected);
        if (c.dynamic) {
            // A dynamic run moves the next index along with the current one and leaves the
            // original place as seeded, at 0.
            EXPECT_EQ(by(u"F_NEXTINDEX"), c.expected);
            EXPECT_EQ(value(u"A"_s, u"F_ORIGINALINDEX"), 0);
        } else {
            // The original place before the combination is kept in F_ASSISTANT.
            EXPECT_EQ(value(u"D"_s, u"F_ASSISTANT"), 4);
        }
    }
}

TEST_F(WorkerQueueOrderTest, ExcludedHeadshipsAreLeftAloneOutsideTheMorning)
{
    // A has a count of 3 and B none, so arranging would put B first. An unchanged A, B therefore
    // proves that the headship was skipped.
    wqoQueue(queue, {{u"A"_s, u"01"_s, 1, 1}, {u"B"_s, u"01"_s, 2, 2}});
    TClientDataSet counts;
    wqoCounts(counts, {{u"01"_s, u"A"_s, 3}});
    options.CombineScheduleDebarHeadShipIDs = {u"01"_s};
    rules().ArrangeByClockCounts({&counts}, false, false, false);
    EXPECT_EQ(by(u"F_ORIGINALINDEX"), (QStringList{u"A"_s, u"B"_s}));
    // The morning arranges every headship.
    rules().ArrangeByClockCounts({&counts}, true, false, true);
    // The exclusion is still set in the options; passing true for morning is what makes the call
    // ignore it. The call is also dynamic, so the result is read from the current index.
    EXPECT_EQ(by(u"F_CURRENTINDEX"), (QStringList{u"B"_s, u"A"_s}));
}

TEST_F(WorkerQueueOrderTest, TurnsToZeroWriteAClockRecordAndALogRowPerTechnicianWithTurns)
{
    TClientDataSet states;
    states.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    states.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    states.AddFieldDef(u"F_TRUNTIMES"_s, ftInteger);
    states.CreateDataSet();
    // A has turns to clear, B has none. B is there to show that a technician with 0 turns gets
    // neither a clock record nor a log row.
    states.AppendRecord({OleVariant(u"A"_s), OleVariant(u"01"_s), OleVariant(2)});
    states.AppendRecord({OleVariant(u"B"_s), OleVariant(u"01"_s), OleVariant(0)});
    TClientDataSet stats, log;
    for (const char16_t* f : {u"F_ID", u"F_SHOPID", u"F_USERID", u"F_WORKERID", u"F_HEADSHIPID",
                              u"F_TYPE", u"F_REMARK"})
        stats.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    stats.AddFieldDef(u"F_TURNTIME"_s, ftInteger);
    stats.AddFieldDef(u"F_QUEUESTATE"_s, ftInteger);
    stats.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    stats.CreateDataSet();
    for (const char16_t* f :
         {u"F_USERNAME", u"F_SHOPID", u"F_OPERATION", u"F_REMARK", u"F_WORKERID", u"F_CAUSATION"})
        log.AddFieldDef(QString::fromUtf16(f), ftWideString, 60);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log.CreateDataSet();
    // The id callback captures this counter by reference, so the first record gets 001-1.
    int ids = 0;
    // The call takes the turns to clear from states and writes to the two other datasets. User,
    // shop and time are passed in with the id callback, so the test depends neither on the clock
    // nor on global settings.
    const int n = TWorkerQueueOrder::ZeroTurns(
        states, stats, log,
        {u"admin"_s, u"001"_s, TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 17), QTime(9, 0))),
         [&] { return u"001-%1"_s.arg(++ids); }});
    // The result counts the technicians that were cleared, not the rows in states.
    EXPECT_EQ(n, 1);
    ASSERT_EQ(stats.RecordCount(), 1);
    stats.First();
    EXPECT_EQ(stats.FieldByName(u"F_ID")->AsString(), u"001-1"_s);
    // The record carries the turns with the sign reversed: added to A's 2 turns, -2 gives 0. The
    // log remark below quotes the same number.
    EXPECT_EQ(stats.FieldByName(u"F_TURNTIME")->AsInteger(), -2);
    EXPECT_EQ(stats.FieldByName(u"F_TYPE")->AsString(), u"清零"_s);
    EXPECT_EQ(stats.FieldByName(u"F_REMARK")->AsString(), u"合班整理"_s);
    EXPECT_EQ(stats.FieldByName(u"F_QUEUESTATE")->AsInteger(), 0);
    ASSERT_EQ(log.RecordCount(), 1);
    log.First();
    EXPECT_EQ(log.FieldByName(u"F_REMARK")->AsString(), u"员工:[A] 进行清零操作 轮数:-2"_s);
    EXPECT_EQ(log.FieldByName(u"F_CAUSATION")->AsString(), u"整理班次时轮数清零操作"_s);
}
