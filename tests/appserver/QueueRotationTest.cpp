/*
 * Checks the rules of a technician queue on rows held in memory, with no server or database: who
 * may be picked, who is picked first, and how clocks, turns, shifts and watch duty change the
 * rows. The rules get everything else they need, the time of day included, as facts, so each
 * result is repeatable. Calls that move the queue change the rows in place, and the tests then
 * read the order from currentIndex. The last test replays text scenarios through the same calls,
 * one command a line, with state carried from line to line.
 */
#include "rules/queue/QueueRotation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;
namespace Q = QueueRotation;

namespace {

// Current place starts equal to the original one, while the next index is given apart, so a test
// can make the two disagree. The headship is fixed at 01, which the requests and the turn keys
// must repeat to match the row.
Q::Row queueRow(const QString& worker, int original, int next, int turns = 0,
                int state = Q::Waiting)
{
    Q::Row r;
    r.workerId = worker;
    r.headshipId = u"01"_s;
    r.shopId = u"910"_s;
    r.originalIndex = original;
    r.currentIndex = original;
    r.nextIndex = next;
    r.turns = turns;
    r.workerState = state;
    return r;
}

// The number beside the sex is a set of trait bits: A has 1 and 2, B has 1, C none, D has 1, 2 and
// 4. The time, 14:00, matters to the break case, whose bounds lie around it.
Q::PickFacts facts(bool dynamic)
{
    Q::PickFacts f;
    f.workers = {{u"A"_s, {u"女"_s, 3}},
                 {u"B"_s, {u"男"_s, 1}},
                 {u"C"_s, {u"女"_s, 0}},
                 {u"D"_s, {u"男"_s, 7}}};
    f.dynamic = dynamic;
    f.now = QTime(14, 0);
    return f;
}

QString pickOf(const QList<Q::Row>& rows, const Q::PickFacts& f, const QString& sex = u"随意"_s,
               int trait = 0)
{
    return Q::pick(rows, {u"01"_s, sex, trait, u"G1"_s}, f);
}

// Sorts pointers, not the rows, so rows[0] is still A after a refresh has moved him to the back.
// The sort is not stable: two rows with the same currentIndex would come out in either order, so
// the expectations need distinct places.
QStringList order(const QList<Q::Row>& rows)
{
    QList<const Q::Row*> sorted;
    for (const Q::Row& r : rows)
        sorted << &r;
    std::sort(sorted.begin(), sorted.end(),
              [](const Q::Row* a, const Q::Row* b) { return a->currentIndex < b->currentIndex; });
    QStringList out;
    for (const Q::Row* r : sorted)
        out << r->workerId;
    return out;
}

} // namespace

// The unchanged row, request and facts are accepted, as the first case proves. Every other case
// alters one thing from there, so the refusal it gets can come from nothing else.
TEST(QueueRotationTest, EligibilityRefusesEachReasonAndOnlyIt)
{
    struct Case
    {
        const char* what;
        std::function<void(Q::Row&, Q::PickRequest&, Q::PickFacts&)> change;
        Q::Refusal expected;
    };
    const Case cases[] = {
        {"a waiting technician", [](Q::Row&, Q::PickRequest&, Q::PickFacts&) {}, Q::Refusal::None},
        {"overtime may be picked",
         [](Q::Row& r, Q::PickRequest&, Q::PickFacts&) { r.workerState = Q::OverTime; },
         Q::Refusal::None},
        {"on a clock",
         [](Q::Row& r, Q::PickRequest&, Q::PickFacts&) { r.workerState = Q::OnClock; },
         Q::Refusal::State},
        {"hang tag", [](Q::Row& r, Q::PickRequest&, Q::PickFacts&) { r.workerState = Q::Hang; },
         Q::Refusal::State},
        {"stop tag", [](Q::Row& r, Q::PickRequest&, Q::PickFacts&) { r.workerState = Q::Stop; },
         Q::Refusal::State},
        {"out", [](Q::Row& r, Q::PickRequest&, Q::PickFacts&) { r.isOut = 1; }, Q::Refusal::Out},
        {"in the shift's break",
         [](Q::Row& r, Q::PickRequest&, Q::PickFacts&) {
             // Facts put the time at 14:00, inside this break of 13:30 to 14:30.
             r.outTime = QTime(13, 30);
             r.outOffTime = QTime(14, 30);
         },
         Q::Refusal::Break},
        {"another sex", [](Q::Row&, Q::PickRequest& q, Q::PickFacts&) { q.sex = u"男"_s; },
         Q::Refusal::Sex},
        {"the requested sex", [](Q::Row&, Q::PickRequest& q, Q::PickFacts&) { q.sex = u"女"_s; },
         Q::Refusal::None},
        {"any sex, empty", [](Q::Row&, Q::PickRequest& q, Q::PickFacts&) { q.sex.clear(); },
         Q::Refusal::None},
        {"trait bits he has", [](Q::Row&, Q::PickRequest& q, Q::PickFacts&) { q.trait = 2; },
         Q::Refusal::None},
        {"a trait bit he lacks", [](Q::Row&, Q::PickRequest& q, Q::PickFacts&) { q.trait = 4; },
         Q::Refusal::Trait},
        {"a skill row refusing the item",
         [](Q::Row&, Q::PickRequest&, Q::PickFacts& f) { f.cannotDoGoods.insert(u"A"_s); },
         Q::Refusal::Skill},
        {"on the bill's do-not-send list",
         [](Q::Row&, Q::PickRequest&, Q::PickFacts& f) { f.dontSend.insert(u"A"_s); },
         Q::Refusal::DontSend},
        {"on an unended line",
         [](Q::Row&, Q::PickRequest&, Q::PickFacts& f) { f.busy.insert(u"A"_s); },
         Q::Refusal::Busy},
        {"handed out by another pick",
         [](Q::Row&, Q::PickRequest&, Q::PickFacts& f) { f.reserved.insert(u"A"_s); },
         Q::Refusal::Reserved},
        {"another headship",
         [](Q::Row&, Q::PickRequest& q, Q::PickFacts&) { q.headshipId = u"02"_s; },
         Q::Refusal::OtherHeadship},
        {"not in the worker list",
         [](Q::Row&, Q::PickRequest&, Q::PickFacts& f) { f.workers.remove(u"A"_s); },
         Q::Refusal::Unknown},
    };
    for (const Case& c : cases) {
        // Built anew for each case, or the change of one case would leak into the next.
        Q::Row row = queueRow(u"A"_s, 1, 1);
        Q::PickRequest request{u"01"_s, u"随意"_s, 0, u"G1"_s};
        Q::PickFacts f = facts(false);
        c.change(row, request, f);
        EXPECT_EQ(Q::refusal(row, request, f), c.expected) << c.what;
    }
}

TEST(QueueRotationTest, FixedQueuePicksFewestTurnsThenOriginalPlace)
{
    // Turns are A 2, B 1, C 1, D 0, so D is first. Among the women C beats A by turns; among the
    // men with trait bit 1, D beats B. With D busy, B and C tie at one turn and B wins by original
    // place, 2 before 3.
    const QList<Q::Row> rows = {queueRow(u"A"_s, 1, 0, 2), queueRow(u"B"_s, 2, 0, 1),
                                queueRow(u"C"_s, 3, 0, 1), queueRow(u"D"_s, 4, 0, 0)};
    const Q::PickFacts f = facts(false);
    EXPECT_EQ(pickOf(rows, f), u"D");
    EXPECT_EQ(pickOf(rows, f, u"女"_s), u"C");
    EXPECT_EQ(pickOf(rows, f, u"男"_s, 1), u"D");
    Q::PickFacts busy = f;
    busy.busy = {u"D"_s};
    EXPECT_EQ(pickOf(rows, busy), u"B");
}

TEST(QueueRotationTest, DynamicQueuePicksByNextIndexWithPriorAndWatchFirst)
{
    // The next indexes 3, 1, 2, 4 differ from the places 1 to 4 on purpose: B wins with next index
    // 1 although A stands first.
    QList<Q::Row> rows = {queueRow(u"A"_s, 1, 3), queueRow(u"B"_s, 2, 1), queueRow(u"C"_s, 3, 2),
                          queueRow(u"D"_s, 4, 4)};
    Q::PickFacts f = facts(true);
    EXPECT_EQ(pickOf(rows, f), u"B");
    rows[3].isTheWatch = 1;
    EXPECT_EQ(pickOf(rows, f), u"B") << "watch duty orders only where the shop uses it";
    // D now wins with the highest next index of all, 4, so the watch outranks the index; the prior
    // mark given to A below outranks both.
    f.useTheWatch = true;
    EXPECT_EQ(pickOf(rows, f), u"D");
    rows[0].queueState = Q::Prior;
    EXPECT_EQ(pickOf(rows, f), u"A") << "a prior clock comes before the watch";
}

TEST(QueueRotationTest, RefreshCountsTurnsMovesTheDynamicQueueAndFollowsTheClocks)
{
    QList<Q::Row> rows = {queueRow(u"A"_s, 1, 1), queueRow(u"B"_s, 2, 2), queueRow(u"C"_s, 3, 3)};
    Q::RefreshFacts f;
    f.dynamic = true;
    f.now = QDateTime(QDate(2026, 12, 16), QTime(14, 0));
    f.busy = {u"A"_s};
    // A total, not an increase: the entry stays at 1 for the second refresh, which must not move A
    // again. The key joins worker and headship, so 01 has to match the rows.
    f.turns = {{Q::turnKey(u"A"_s, u"01"_s), 1}};
    // A goes from place 1 to the back for his one turn: B and C close up, and A gets next index 3.
    Q::refresh(rows, f);
    EXPECT_EQ(order(rows), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    EXPECT_EQ(rows[0].workerState, Q::OnClock);
    EXPECT_EQ(rows[0].turns, 1);
    EXPECT_EQ(rows[0].lastTurnTime, 1);
    EXPECT_EQ(rows[0].lastIndex, 1) << "where he stood before the clock";
    EXPECT_EQ(rows[0].nextIndex, 3);

    // A 0-turn clock moves nobody; the end of the clock frees him.
    f.busy = {u"B"_s};
    // B is on a clock but has no turn recorded, so he keeps the front. A left the busy set and is
    // waiting again, with the refresh time as the end of his clock.
    Q::refresh(rows, f);
    EXPECT_EQ(order(rows), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    EXPECT_EQ(rows[0].workerState, Q::Waiting);
    EXPECT_EQ(rows[0].endDateTime, f.now);
    EXPECT_EQ(rows[1].workerState, Q::OnClock);

    // A reward (a turn less) moves him one place ahead.
    f.busy.clear();
    // The total falls from 1 to 0, one less than the row holds, so A goes from place 3 to 2 and C
    // drops behind him.
    f.turns[Q::turnKey(u"A"_s, u"01"_s)] = 0;
    Q::refresh(rows, f);
    EXPECT_EQ(order(rows), (QStringList{u"B"_s, u"A"_s, u"C"_s}));
}

TEST(QueueRotationTest, RefreshOfTheFixedQueueNumbersByTurnsWithoutGaps)
{
    // Original places 1, 5 and 9 leave gaps that must not reach currentIndex. B has no entry in
    // turns and counts as zero, C has 1 and A 2, which gives the places 1, 2 and 3 in that order.
    QList<Q::Row> rows = {queueRow(u"A"_s, 1, 0), queueRow(u"B"_s, 5, 0), queueRow(u"C"_s, 9, 0)};
    Q::RefreshFacts f;
    f.turns = {{Q::turnKey(u"A"_s, u"01"_s), 2}, {Q::turnKey(u"C"_s, u"01"_s), 1}};
    Q::refresh(rows, f);
    EXPECT_EQ(order(rows), (QStringList{u"B"_s, u"C"_s, u"A"_s}));
    EXPECT_EQ(rows[1].currentIndex, 1);
    EXPECT_EQ(rows[0].currentIndex, 3);
    EXPECT_EQ(rows[1].originalIndex, 5) << "the original order is the board's";
}

TEST(QueueRotationTest, TimeRefreshPutsWaitingTechniciansOutsideTheirShiftOnOvertime)
{
    struct Case
    {
        QTime start, end, now;
        int state, applied;
        int expectedState;
    };
    // A shift whose end is before its start runs over midnight: 20:00 to 04:00 holds 02:00 but not
    // 05:00. Overtime inside the shift falls back to waiting unless it was applied for, a hang tag
    // is left alone, and a row without shift times stays as it is.
    const Case cases[] = {
        {QTime(9, 0), QTime(18, 0), QTime(19, 0), Q::Waiting, 0, Q::OverTime},
        {QTime(9, 0), QTime(18, 0), QTime(12, 0), Q::Waiting, 0, Q::Waiting},
        {QTime(20, 0), QTime(4, 0), QTime(2, 0), Q::Waiting, 0, Q::Waiting}, // across midnight
        {QTime(20, 0), QTime(4, 0), QTime(5, 0), Q::Waiting, 0, Q::OverTime},
        {QTime(9, 0), QTime(18, 0), QTime(12, 0), Q::OverTime, 0, Q::Waiting},
        {QTime(9, 0), QTime(18, 0), QTime(12, 0), Q::OverTime, 1, Q::OverTime}, // applied
        {QTime(9, 0), QTime(18, 0), QTime(19, 0), Q::Hang, 0, Q::Hang},
        {QTime(), QTime(), QTime(19, 0), Q::Waiting, 0, Q::Waiting}, // no shift
    };
    for (const Case& c : cases) {
        QList<Q::Row> rows = {queueRow(u"A"_s, 1, 1, 0, c.state)};
        rows[0].startTime = c.start;
        rows[0].endTime = c.end;
        rows[0].isApplyOverTime = c.applied;
        // The flag starts in step with the state, so the last check shows that the two change
        // together.
        rows[0].isOverTime = c.state == Q::OverTime ? 1 : 0;
        Q::refreshByTime(rows, c.now);
        EXPECT_EQ(rows[0].workerState, c.expectedState) << c.now.toString().toStdString();
        EXPECT_EQ(rows[0].isOverTime, c.expectedState == Q::OverTime ? 1 : 0);
    }
}

TEST(QueueRotationTest, MarkIsIdempotentAndUsesThePriorUp)
{
    QList<Q::Row> rows = {queueRow(u"A"_s, 1, 1), queueRow(u"B"_s, 2, 2)};
    rows[0].queueState = Q::Prior;
    const QDateTime now(QDate(2026, 12, 16), QTime(14, 0));
    EXPECT_TRUE(Q::mark(rows, u"A"_s, now));
    EXPECT_EQ(rows[0].workerState, Q::OnClock);
    EXPECT_EQ(rows[0].queueState, Q::Queued);
    EXPECT_EQ(rows[0].lastDateTime, now);
    // The second mark comes a minute later, reports that nothing changed, and must leave the time
    // of the first in place.
    EXPECT_FALSE(Q::mark(rows, u"A"_s, now.addSecs(60)));
    EXPECT_EQ(rows[0].lastDateTime, now);
    rows[1].workerState = Q::Hang;
    Q::mark(rows, u"B"_s, now);
    EXPECT_EQ(rows[1].workerState, Q::Hang) << "a tag stays through a named clock";
}

TEST(QueueRotationTest, ForwardTheWatchPutsTheWatchFirstInBothQueues)
{
    for (const bool dynamic : {true, false}) {
        // Fresh rows for each mode, since the call reorders them. C and D, both on watch, go to
        // the front and keep their order between themselves.
        QList<Q::Row> rows = {queueRow(u"A"_s, 1, 1), queueRow(u"B"_s, 2, 2),
                              queueRow(u"C"_s, 3, 3), queueRow(u"D"_s, 4, 4)};
        rows[2].isTheWatch = 1;
        rows[3].isTheWatch = 1;
        Q::forwardTheWatch(rows, dynamic);
        EXPECT_EQ(order(rows), (QStringList{u"C"_s, u"D"_s, u"A"_s, u"B"_s}))
            << (dynamic ? "dynamic" : "fixed");
    }
}

// Golden scenarios (tests/appserver/queue/*.txt): a queue of one headship,
// then lines of events and expectations, one a line:
//   queue dynamic|fixed        usewatch on|off
//   row <worker> <sex> <trait> <position>
//   busy [<worker>...]         turns <worker> <n>      (the current records)
//   refresh                    mark <worker>           forward
//   set <worker> state <n> | prior | queued | watch <0|1> | out <0|1>
//   toback <worker>            (the end of a stop in the dynamic queue)
//   pick <sex> <trait> <expected worker or ->
//   order <worker>...          state <worker> <n>      turns? <worker> <n>
namespace {

// State of one scenario file. Picking and refreshing take separate facts that share some values,
// such as the dynamic flag and the busy set, so a command that changes one of these must write
// both. The clock stays at 14:00 for the whole file.
struct Scenario
{
    QList<Q::Row> rows;
    Q::PickFacts pick;
    Q::RefreshFacts refresh;
    QDateTime now{QDate(2026, 12, 16), QTime(14, 0)};

    // The pointer leads into rows and may dangle once a row is added, so use it within the same
    // command.
    Q::Row* find(const QString& w)
    {
        for (Q::Row& r : rows) {
            if (r.workerId == w)
                return &r;
        }
        ADD_FAILURE() << "no row " << w.toStdString();
        static Q::Row none;
        return &none;
    }
};

// Must return void, as ASSERT_TRUE leaves the function with a plain return. A file that cannot be
// opened ends only its own run.
void runScenario(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
    Scenario s;
    s.pick.now = s.now.time();
    s.refresh.now = s.now;
    int lineNo = 0;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // Counted before blank and comment lines are skipped, so the trace shows the real line of
        // the file.
        ++lineNo;
        const QString text = raw.section(u'#', 0, 0).trimmed();
        if (text.isEmpty())
            continue;
        const QStringList w = text.split(u' ', Qt::SkipEmptyParts);
        SCOPED_TRACE(
            QString(QFileInfo(path).fileName() + u':' + QString::number(lineNo) + u' ' + text)
                .toStdString());
        // The text is not blank, so a first word exists. Later words are read with value(), which
        // gives an empty string for a missing one, and toInt() then gives 0.
        const QString& op = w[0];
        if (op == u"queue") {
            s.pick.dynamic = s.refresh.dynamic = w.value(1) == u"dynamic";
        } else if (op == u"usewatch") {
            s.pick.useTheWatch = w.value(1) == u"on";
        } else if (op == u"row") {
            // The one position becomes the original, current and next index alike.
            Q::Row r = queueRow(w.value(1), w.value(4).toInt(), w.value(4).toInt());
            s.rows << r;
            // Sex and traits live in the facts, not in the row; without this entry the worker
            // would be refused as unknown.
            s.pick.workers.insert(r.workerId, {w.value(2), w.value(3).toInt()});
        } else if (op == u"busy") {
            // Replaces the whole set, so a bare "busy" clears it. The rows themselves do not
            // change until the next refresh or mark.
            s.pick.busy = s.refresh.busy = QSet<QString>(w.begin() + 1, w.end());
        } else if (op == u"turns") {
            s.refresh.turns[Q::turnKey(w.value(1), u"01"_s)] = w.value(2).toInt();
        } else if (op == u"refresh") {
            Q::refresh(s.rows, s.refresh);
        } else if (op == u"mark") {
            Q::mark(s.rows, w.value(1), s.now);
        } else if (op == u"forward") {
            Q::forwardTheWatch(s.rows, s.pick.dynamic);
        } else if (op == u"toback") {
            Q::Row* r = s.find(w.value(1));
            Q::toBack(s.rows, *r);
            // Renumbering follows the move, before any later line reads the order.
            Q::renumber(s.rows, s.pick.dynamic);
        } else if (op == u"set") {
            Q::Row* r = s.find(w.value(1));
            const QString what = w.value(2);
            if (what == u"state")
                r->workerState = w.value(3).toInt();
            else if (what == u"prior")
                r->queueState = Q::Prior;
            else if (what == u"queued")
                r->queueState = Q::Queued;
            else if (what == u"watch")
                r->isTheWatch = w.value(3).toInt();
            else if (what == u"out")
                r->isOut = w.value(3).toInt();
            else
                ADD_FAILURE() << "unknown setting";
        } else if (op == u"pick") {
            // A dash stands for nobody, which pick answers with an empty id.
            const QString expected = w.value(3) == u"-" ? QString() : w.value(3);
            EXPECT_EQ(Q::pick(s.rows, {u"01"_s, w.value(1), w.value(2).toInt(), u"G1"_s}, s.pick),
                      expected);
        } else if (op == u"order") {
            // Compares the full list, so the line has to name every row of the queue.
            EXPECT_EQ(order(s.rows), QStringList(w.begin() + 1, w.end()));
        } else if (op == u"state") {
            EXPECT_EQ(s.find(w.value(1))->workerState, w.value(2).toInt());
        } else if (op == u"turns?") {
            EXPECT_EQ(s.find(w.value(1))->turns, w.value(2).toInt());
        } else {
            // A misspelt command fails here rather than being passed over.
            ADD_FAILURE() << "unknown line";
        }
    }
}

} // namespace

TEST(QueueRotationTest, GoldenScenarios)
{
    const QDir dir(QStringLiteral(KIV_QUEUE_SCENARIO_DIR));
    const QStringList files = dir.entryList({u"*.txt"_s}, QDir::Files, QDir::Name);
    // With no files the loop would run nothing and the test would pass without checking a rule.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files)
        runScenario(dir.filePath(f));
}
