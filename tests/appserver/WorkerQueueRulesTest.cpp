/*
 * Drives a shop's technician rotation through the client proxies against a test server, then reads
 * the tables back with direct SQL. The fixture writes a shop of four technicians and two bills
 * under a fixed clock; its helpers save consumption lines the way a station would, and the tests
 * call the rule clients and compare states, turn counts and queue order. Data runs from a pick to
 * a saved line, to the mark or state update, to the clock's start and end. A pick also leaves a
 * reservation in KIV_QUEUERESERVE, so tests that pick twice must clear it or expect the next
 * technician.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A shop of its own keeps the demo chain's technicians out of order() and of the picks, so
// expected orders can be written out as A, B, C, D.
const QString kQueueShop = u"910"_s;
const QString kFoot = u"91"_s; // the headship of the rotation

// The rotation's methods as the stations reach them, on loopback, over a
// small shop of their own beside the demo chain: four technicians of one
// headship (A and C women, B and D men), a room and its bills.
class WorkerQueueRulesTest : public DialectServerTest
{
protected:
    // Order matters here: the clock is fixed before buildShop(), because bill() stamps its rows
    // with Clock::currentDateTime() and later tests measure waiting time from such stamps.
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip raised in the base SetUp only leaves that function, so it has to be asked for
        // here; otherwise the pool and the shop would be set up for a test that will not run.
        if (IsSkipped())
            return;
        server->installPool(3, 5000);
        // Time stands still at 14:00 unless a test advances it. The shift of 9:00 to 13:00 used
        // further down is therefore over, and reservations do not lapse while threads run.
        m_clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        buildShop();
    }
    // GoogleTest calls this after a skipped SetUp as well, when m_clock is still null; reset()
    // accepts that.
    void TearDown() override
    {
        TestServer::removePool();
        m_clock.reset();
    }

    Store& store() { return server->server().store(); }
    // Binds an amount of whole units in the form the current driver wants, so one SQL text serves
    // the different dialects.
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }

    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }
    int number(const QString& sql, const QVariantList& binds = {})
    {
        return value(sql, binds).toInt();
    }
    // A column name cannot be bound, so it is put into the text; pass column literals only. The
    // technician and the headship are bound as usual.
    int row(const QString& worker, const QString& column)
    {
        return number(
            u"SELECT %1 FROM T_WORKERQUEUE WHERE F_WORKERID = ? AND F_HEADSHIPID = ?"_s.arg(column),
            {worker, kFoot});
    }
    // Deletes before it inserts, so a second call replaces the value instead of adding a row. The
    // first test relies on this when it switches WorkerQueueType after buildShop() has set it.
    void parameter(const QString& name, const QString& v)
    {
        exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = ?"_s,
             {kQueueShop, name});
        exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE, F_TYPE) "
             u"VALUES (?, ?, ?, '排钟')"_s,
             {kQueueShop, name, v});
    }

    // Writes the staff row and the queue row. Mind the two ids: the letter goes to F_ARCHIVESID
    // and is what the queue and the lines refer to, while the number goes to F_ID and is what
    // messages show. For A these are "A" and "101".
    void worker(const QString& id, const QString& shown, const QString& sex, int index)
    {
        // The trait is 1 for index 4 and 0 for the others, so D alone answers a pick that asks for
        // trait 1.
        exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, F_STATE, "
             u"F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
             u"F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES, F_HEADSHIPTRAIT) "
             u"VALUES (?, ?, ?, ?, ?, '在职', ?, ?, 0, ?, ?, ?, 1, 0, 0, ?)"_s,
             {shown, id, QString(u"技师"_s + shown), sex, kFoot, kQueueShop, index, money(1),
              money(1), money(0), index == 4 ? 1 : 0});
        // Current, original and next index start out equal, with no turns taken. F_WORKERSTATE 1
        // is the state in which a technician can be picked; the tests see 2 once he is sent, 3 and
        // 4 when he is taken out, and 5 outside his shift.
        exec(
            u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, F_CURRENTINDEX, "
            u"F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, F_ISOVERTIME, "
            u"F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, F_ISTHEWATCH) "
            u"VALUES (?, ?, ?, ?, ?, ?, 0, 1, 2, 0, 0, ?, 0, 0, 0)"_s,
            {QString(u"Q"_s + id), id, kFoot, kQueueShop, index, index, index});
    }

    // Women and men alternate along the rotation, so a pick by sex has to pass over somebody:
    // asking for a man skips A and gives B. Only R1 and R2 become bills; some tests pick for ids
    // beyond these, for which no bill is stored.
    void buildShop()
    {
        exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
             u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, '十号店', 1, 1, 1, 1, 1)"_s,
             {kQueueShop});
        parameter(u"WorkerQueueType"_s, u"1"_s);
        worker(u"A"_s, u"101"_s, u"女"_s, 1);
        worker(u"B"_s, u"102"_s, u"男"_s, 2);
        worker(u"C"_s, u"103"_s, u"女"_s, 3);
        worker(u"D"_s, u"104"_s, u"男"_s, 4);
        bill(u"R1"_s);
        bill(u"R2"_s);
    }
    void bill(const QString& id)
    {
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_EARNEST, "
             u"F_USERID, F_ISSTROKECARD) VALUES (?, ?, 'RM1', ?, 1, ?, 'admin', 0)"_s,
             {id, kQueueShop, Clock::currentDateTime(), money(0)});
    }
    // A consumption line with its technician line, as a station's save
    // leaves them; with turns, also its clock record.
    void line(const QString& id, const QString& receive, const QString& worker, int turns = -1,
              int walkthrough = 0)
    {
        // The three rows share one suffix: id "C1" gives consumption C1, technician line WC1 and
        // clock record SC1. Tests address the rows by these derived ids.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_GATHERINGSUM, F_USERID) VALUES (?, ?, '0003', ?, ?, ?, 'admin')"_s,
             {id, receive, money(1), money(98), money(98)});
        // The worker column may hold a placeholder (随意, 女 or 男) instead of a technician's id. Such
        // a line waits for somebody, and walkthrough is its place among the waiting lines.
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             u"F_ENTERDATETIME, F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
             u"VALUES (?, ?, ?, ?, ?, 0, ?, ?, '1', ?, ?, 0)"_s,
             {QString(u"W"_s + id), id, receive, kFoot, worker, money(1), money(1),
              Clock::currentDateTime(), walkthrough});
        // The default of -1 writes no clock record, while 0 would write one worth no turns. The
        // same number fills both the turn time and the goods' full time.
        if (turns >= 0)
            exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
                 u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
                 u"F_CONSUMEWORKERID, F_SHOPID) VALUES (?, ?, ?, ?, '正常', 2, ?, ?, ?, ?)"_s,
                 {QString(u"S"_s + id), worker, kFoot, Clock::currentDateTime(), turns, turns,
                  QString(u"W"_s + id), kQueueShop});
    }
    // The positions of the headship's rotation, first to last.
    QStringList order()
    {
        // Filtering by shop is enough, since the fixture puts its four technicians into a single
        // headship.
        QSqlQuery q = store().exec(u"SELECT F_WORKERID FROM T_WORKERQUEUE WHERE F_SHOPID = ? "
                                   u"ORDER BY F_CURRENTINDEX"_s,
                                   {kQueueShop});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Asks for goods 0003 and no trait. The technician returned stays reserved, so an immediate
    // second call gives the next one; tests delete from KIV_QUEUERESERVE to start again from the
    // front.
    QString pick(const QString& receive, const QString& sex = u"随意"_s)
    {
        return TWorkerQueueRuleClient().GetFirstWorkerByHeadShip(receive, kQueueShop, kFoot, sex, 0,
                                                                 u"0003"_s);
    }
    // One dispatch as a station runs it: pick, save the line, mark.
    QString dispatch(const QString& receive, const QString& lineId)
    {
        // Nobody free gives an empty id, and then neither a line nor a mark is written. Otherwise
        // the line comes with a clock record of one turn, which is what a later UpdateState counts
        // into F_TRUNTIMES.
        const QString w = pick(receive);
        if (w.isEmpty())
            return w;
        line(lineId, receive, w, 1);
        TWorkerQueueRuleClient().MarkWorkStateyWorkerId(kQueueShop, w);
        return w;
    }

    // Held by pointer so that the clock is fixed after the base SetUp and released in TearDown,
    // not when the fixture is constructed.
    std::unique_ptr<ScopedFixedClock> m_clock;
};

} // namespace

// Runs the same day under both values of WorkerQueueType, since the expected picks and orders are
// the same for the two.
TEST_P(WorkerQueueRulesTest, ADayOfDispatchesAndClockEndsInBothQueues)
{
    for (const QString& kind : {u"1"_s, u"0"_s}) {
        SCOPED_TRACE(kind.toStdString());
        parameter(u"WorkerQueueType"_s, kind);
        // The second pass saves C1 to C4 again, so lines, records and reservations of the first
        // pass must be gone or they would keep technicians busy and count as turns.
        exec(u"DELETE FROM T_WORKERQUEUESTATISTICS"_s);
        exec(u"DELETE FROM T_CONSUMEWORKER"_s);
        exec(u"DELETE FROM T_CONSUME"_s);
        exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
        // F_CURRENTINDEX is left where the first pass moved it. The UpdateState below has to
        // rebuild it, and the check for A, B, C, D shows that it did.
        exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 1, F_TRUNTIMES = 0, "
             u"F_NEXTINDEX = F_ORIGINALINDEX"_s);
        TWorkerQueueRuleClient q;
        ASSERT_TRUE(q.UpdateState(kQueueShop));
        EXPECT_EQ(order(), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));

        EXPECT_EQ(dispatch(u"R1"_s, u"C1"_s), u"A");
        EXPECT_EQ(dispatch(u"R1"_s, u"C2"_s), u"B");
        // Turns now stand at A 1, B 1, C 0, D 0. Those without a turn come first and ties keep
        // their earlier order, which gives C, D, A, B.
        ASSERT_TRUE(q.UpdateState(kQueueShop));
        EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 2);
        EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 1);
        EXPECT_EQ(order(), (QStringList{u"C"_s, u"D"_s, u"A"_s, u"B"_s}));

        // A's clock starts and ends; he waits again behind the others.
        QString message;
        // The third argument of UpdateTimeByAutoIdList chooses between starting the clock (true)
        // and ending it (false). The list holds quoted consumption ids, and the technician named
        // must be the one on that line.
        TConsumeRuleClient c;
        ASSERT_TRUE(c.UpdateTimeByAutoIdList(u"'C1'"_s, u"A"_s, true, false, message))
            << message.toStdString();
        EXPECT_FALSE(c.UpdateTimeByAutoIdList(u"'C1'"_s, u"A"_s, true, false, message))
            << "a started clock does not start again";
        EXPECT_FALSE(c.UpdateTimeByAutoIdList(u"'C2'"_s, u"A"_s, true, false, message))
            << "another technician's line";
        ASSERT_TRUE(c.UpdateTimeByAutoIdList(u"'C1'"_s, u"A"_s, false, false, message));
        // Ending the clock does two things: it frees the technician, state 2 back to 1, and it
        // writes the end time to the consumption row.
        EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 1);
        EXPECT_EQ(value(u"SELECT F_ENDDATETIME FROM T_CONSUME WHERE F_ID = 'C1'"_s).isEmpty(),
                  false);
        // A is free again but has had his turn, so C and D go before him.
        EXPECT_EQ(dispatch(u"R2"_s, u"C3"_s), u"C");
        EXPECT_EQ(dispatch(u"R2"_s, u"C4"_s), u"D");
        // B is still busy: A is next.
        EXPECT_EQ(pick(u"R2"_s), u"A");
    }
}

// Starting a clock places the technician as every consumption save does:
// not while he has an unended line on another open bill, in the same words,
// and nothing of the lines or the rotation moves.
TEST_P(WorkerQueueRulesTest, AClockStartForATechnicianOnAnotherOpenBillIsRefused)
{
    line(u"C1"_s, u"R1"_s, u"A"_s, 1);
    TConsumeRuleClient c;
    QString message;
    ASSERT_TRUE(c.UpdateTimeByAutoIdList(u"'C1'"_s, u"A"_s, true, false, message))
        << message.toStdString();
    line(u"C5"_s, u"R2"_s, u"A"_s, 1); // a stale station copy placed him twice
    // Flattens lines, clock records and queue rows into text, in a fixed row order, so that two
    // dumps can be compared as a whole. A refused call must leave both dumps equal, F_LASTDATETIME
    // included.
    auto dump = [&] {
        QStringList out;
        for (const QString& sql :
             {u"SELECT F_ID, F_STARTDATETIME, F_ENDDATETIME FROM T_CONSUME ORDER BY F_ID"_s,
              u"SELECT F_ID, F_STARTTIMEBYGOODS, F_ENDDATETIME FROM T_WORKERQUEUESTATISTICS "
              u"ORDER BY F_ID"_s,
              u"SELECT F_WORKERID, F_WORKERSTATE, F_QUEUESTATE, F_CURRENTINDEX, F_TRUNTIMES, "
              u"F_LASTDATETIME FROM T_WORKERQUEUE ORDER BY F_WORKERID, F_HEADSHIPID"_s}) {
            QSqlQuery q = store().exec(sql);
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i).toString();
                out << row.join(u'|');
            }
        }
        return out;
    };
    const QStringList before = dump();
    // Looks up the room's label as the refusal shows it: the shown id if there is one, otherwise
    // the room id itself. With a blank shown id, or no room row at all, this gives RM1.
    const QString room = value(u"SELECT COALESCE(NULLIF(m.F_SHOWID, ''), r.F_ROOMID) FROM "
                               u"T_RECEIVE r LEFT JOIN T_ROOM m ON m.F_ID = r.F_ROOMID "
                               u"WHERE r.F_ID = 'R1'"_s);
    EXPECT_FALSE(c.UpdateTimeByAutoIdList(u"'C5'"_s, u"A"_s, true, false, message));
    // The message quotes the technician by his number 101, not by the id A that was passed in.
    EXPECT_EQ(message, u"员工【101】正在房间【%1】上钟"_s.arg(room));
    EXPECT_EQ(dump(), before);

    // Once his clock there has ended he may start on the other bill.
    ASSERT_TRUE(c.UpdateTimeByAutoIdList(u"'C1'"_s, u"A"_s, false, false, message));
    EXPECT_TRUE(c.UpdateTimeByAutoIdList(u"'C5'"_s, u"A"_s, true, false, message))
        << message.toStdString();
}

// Covers the gap between a pick and its save. No line exists yet when the second station asks, so
// only the reservation left by the first pick can keep A from being handed out again.
TEST_P(WorkerQueueRulesTest, AnotherStationsPickBeforeTheSaveGetsAnotherTechnician)
{
    TWorkerQueueRuleClient first;
    TWorkerQueueRuleClient second;
    const QString one =
        first.GetFirstWorkerByHeadShip(u"R1"_s, kQueueShop, kFoot, u"随意"_s, 0, u"0003"_s);
    const QString two =
        second.GetFirstWorkerByHeadShip(u"R2"_s, kQueueShop, kFoot, u"随意"_s, 0, u"0003"_s);
    EXPECT_EQ(one, u"A");
    EXPECT_EQ(two, u"B");
    // The first station saves and marks; the reservation has served its time.
    line(u"C1"_s, u"R1"_s, one, 1);
    EXPECT_TRUE(first.MarkWorkStateyWorkerId(kQueueShop, one));
    EXPECT_TRUE(first.MarkWorkStateyWorkerId(kQueueShop, one)) << "the mark is idempotent";
    // An unknown technician is answered with false, not with an exception.
    EXPECT_FALSE(first.MarkWorkStateyWorkerId(kQueueShop, u"nobody"_s));
    // B was picked but not saved, so nothing but the reservation held him, and after 300 seconds
    // he can be picked again. A stays out because line C1 is stored and marked.
    Clock::advanceSecs(300);
    EXPECT_TRUE(second.UpdateState(kQueueShop));
    EXPECT_EQ(second.GetFirstWorkerByHeadShip(u"R2"_s, kQueueShop, kFoot, u"随意"_s, 0, u"0003"_s),
              u"B")
        << "an unsaved reservation lapses; A is on his line";
}

// Four picks race for four technicians. Bills R3 and R4 are not stored, so a pick must also work
// for a bill that has not been saved yet.
TEST_P(WorkerQueueRulesTest, SimultaneousPicksNeverHandOutOneTechnicianTwice)
{
    std::mutex mutex;
    QStringList picked;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const QString w = TWorkerQueueRuleClient().GetFirstWorkerByHeadShip(
                u"R%1"_s.arg(t + 1), kQueueShop, kFoot, u"随意"_s, 0, u"0003"_s);
            // Results are collected under the lock and checked on the main thread after the joins,
            // when no other thread touches the list.
            std::lock_guard lock(mutex);
            picked << w;
        });
    }
    for (auto& t : threads)
        t.join();
    // Which thread gets which technician is left to chance, so the list is sorted and only the set
    // is compared: four different ids, none twice.
    picked.sort();
    EXPECT_EQ(picked, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    // The clock has not moved since the race, so the four reservations still hold and a fifth
    // station gets an empty id.
    EXPECT_EQ(pick(u"R5"_s), QString()) << "everyone is handed out";
}

// Two stations start one technician's clock at the same moment: one start goes through, the
// other is refused; he is on one clock, once.
TEST_P(WorkerQueueRulesTest, TwoStationsStartingOneClockStartItOnce)
{
    ASSERT_EQ(dispatch(u"R1"_s, u"C1"_s), u"A");
    std::mutex mutex;
    QList<bool> started;
    QStringList messages;
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&] {
            QString message;
            const bool ok = TConsumeRuleClient().UpdateTimeByAutoIdList(u"'C1'"_s, u"A"_s, true,
                                                                        false, message);
            std::lock_guard lock(mutex);
            started << ok;
            messages << message;
        });
    }
    for (auto& t : threads)
        t.join();
    ASSERT_EQ(started.size(), 2);
    // Either thread may win. The test therefore counts the successes and looks for the refusal
    // text in the joined messages rather than in a particular one.
    EXPECT_EQ(started.count(true), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.join(QString()).contains(u"已经起钟"_s))
        << messages.join(u" | "_s).toStdString();
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 2);
    // Checks the clock record as well as the answers: a second start that was refused but still
    // written would show up here.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_WORKERID = 'A' AND "
                     u"F_STARTTIMEBYGOODS IS NOT NULL"_s),
              1);
}

// The board's clock start and end carry their queue-log row: stored with the clock or not at
// all. A start sent again (a lost answer, or a second station at the same moment) is refused
// and leaves one row; a row that may not be stored keeps the clock from starting.
TEST_P(WorkerQueueRulesTest, ABoardsClockAndItsLogRowAreStoredTogetherOrNotAtAll)
{
    ASSERT_EQ(dispatch(u"R1"_s, u"C1"_s), u"A");
    // Fetches the log for a day long before the fixed clock, to get a dataset with the log's
    // columns, appends one row and returns the change set. The causation text serves as a tag by
    // which rows() finds the row later.
    const auto logRow = [](const QString& causation, const QString& shop) {
        TClientDataSet ds;
        ds.SetData(TWorkerQueueRuleClient().GetWorkerQueueLogByDate(
            u"2000-01-01"_s, u"2000-01-01"_s, kQueueShop, QString()));
        ds.Append();
        ds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        ds.FieldByName(u"F_OPERATION")->SetAsString(u"房态起钟"_s);
        ds.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        ds.FieldByName(u"F_SHOPID")->SetAsString(shop);
        // The log row carries the technician's number 101, whereas the clock call itself takes the
        // id A.
        ds.FieldByName(u"F_WORKERID")->SetAsString(u"101"_s);
        ds.FieldByName(u"F_CAUSATION")->SetAsString(causation);
        ds.Post();
        return ds.Delta();
    };
    const auto rows = [this](const QString& causation) {
        return number(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_CAUSATION = ?"_s,
                      {causation});
    };
    const auto started = [this] {
        return value(u"SELECT F_STARTDATETIME FROM T_CONSUME WHERE F_ID = 'C1'"_s);
    };
    // The value before any start is remembered instead of assumed, so the later checks hold
    // however a dialect returns an unset time.
    const QString unstarted = started();
    QString message;

    // A row of another shop: nothing of the call is kept.
    const OleVariant foreign = logRow(u"别店"_s, u"931"_s);
    // The row names shop 931 while the line belongs to 910. The call throws, and the checks after
    // it show that the start time, the technician's state and the log are as before: clock and row
    // share one fate.
    EXPECT_ANY_THROW(TConsumeRuleClient().UpdateTimeByAutoIdListWithLog(u"'C1'"_s, u"A"_s, true,
                                                                        false, foreign, message));
    EXPECT_EQ(started(), unstarted);
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 2) << "sent, not started";
    EXPECT_EQ(rows(u"别店"_s), 0);

    // Two stations start his clock with their rows at once: one clock, one row.
    std::mutex mutex;
    QList<bool> answers;
    QStringList messages;
    std::vector<std::thread> threads;
    // Each station's row is made before the race: a station holds one connection at a time.
    for (const OleVariant& delta : {logRow(u"站一"_s, kQueueShop), logRow(u"站二"_s, kQueueShop)}) {
        // The change set is captured by copy, since the list the loop runs over ends with the loop
        // while the thread may still be working.
        threads.emplace_back([&, delta] {
            QString m;
            const bool ok = TConsumeRuleClient().UpdateTimeByAutoIdListWithLog(
                u"'C1'"_s, u"A"_s, true, false, delta, m);
            std::lock_guard lock(mutex);
            answers << ok;
            messages << m;
        });
    }
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(answers.count(true), 1) << messages.join(u" | "_s).toStdString();
    EXPECT_TRUE(messages.join(QString()).contains(u"已经起钟"_s));
    // The winner's row is stored and the loser's is not, so the two tags add up to 1 whichever
    // station was first.
    EXPECT_EQ(rows(u"站一"_s) + rows(u"站二"_s), 1);
    EXPECT_NE(started(), unstarted);

    // The same start sent again is refused and adds no row; the end goes with its own.
    const OleVariant again = logRow(u"重发"_s, kQueueShop);
    // The rows for the repeat and for the end carry different tags, so a count of 0 for one and 1
    // for the other shows which call stored its row.
    const OleVariant end = logRow(u"下钟"_s, kQueueShop);
    TConsumeRuleClient c;
    EXPECT_FALSE(c.UpdateTimeByAutoIdListWithLog(u"'C1'"_s, u"A"_s, true, false, again, message));
    EXPECT_EQ(rows(u"重发"_s), 0);
    ASSERT_TRUE(c.UpdateTimeByAutoIdListWithLog(u"'C1'"_s, u"A"_s, false, false, end, message))
        << message.toStdString();
    EXPECT_EQ(rows(u"下钟"_s), 1);
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 1);
}

// Adds one restriction after another and clears the reservations between picks, so that a
// technician is passed over because of the rule under test and not because he was just handed out.
TEST_P(WorkerQueueRulesTest, PickHonoursSexTraitSkillsAndTheDoNotSendList)
{
    EXPECT_EQ(pick(u"R1"_s, u"男"_s), u"B");
    exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
    EXPECT_EQ(TWorkerQueueRuleClient().GetFirstWorkerByHeadShip(u"R1"_s, kQueueShop, kFoot,
                                                                u"随意"_s, 1, u"0003"_s),
              u"D")
        << "only D has the trait bit";
    exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
    // F_unGOODSID lists goods the technician does not do. With 0003 entered for A, the first woman
    // who can be sent is C.
    exec(u"INSERT INTO T_WORKERSKILL (F_ID, F_WORKERID, F_HEADSHIPID, F_unGOODSID, F_SHOPID) "
         u"VALUES ('K1', 'A', ?, '0003', ?)"_s,
         {kFoot, kQueueShop});
    EXPECT_EQ(pick(u"R1"_s, u"女"_s), u"C");
    exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
    line(u"C9"_s, u"R1"_s, u"男"_s);
    // The doubled quotes store the id with quotes around it, 'C', the same quoted form the list
    // arguments use. On R1 both women are now out, A by goods and C by this list, so the pick is
    // empty.
    exec(u"UPDATE T_CONSUMEWORKER SET F_DONTWORKER = '''C''' WHERE F_ID = 'WC9'"_s);
    EXPECT_EQ(pick(u"R1"_s, u"女"_s), QString()) << "nobody may go";
    EXPECT_EQ(pick(u"R2"_s, u"女"_s), u"C") << "the list is the bill's";
    EXPECT_TRUE(
        TWorkerQueueRuleClient().CheckDontWorkerByReceiveID(u"R1"_s, u"C"_s, u"RECEIVEID"_s));
}

// UpdateQueueState takes its action as a code. As used here, 1 grants a prior clock, 2 cancels
// one, 4 is a reward that takes a turn off, and 5 is a penalty that adds one. Code 3 is refused
// with an exception, unlike a cancel with nothing to cancel, which returns false.
TEST_P(WorkerQueueRulesTest, PriorRewardAndPenaltyMoveTheRotation)
{
    TWorkerQueueRuleClient q;
    ASSERT_TRUE(q.UpdateQueueState(kQueueShop, u"admin"_s, u"C"_s, kFoot, u"1"_s, 1));
    EXPECT_EQ(pick(u"R1"_s), u"C") << "a prior clock goes first";
    EXPECT_TRUE(q.UpdateQueueState(kQueueShop, u"admin"_s, u"C"_s, kFoot, u"2"_s, 1));
    EXPECT_FALSE(q.UpdateQueueState(kQueueShop, u"admin"_s, u"C"_s, kFoot, u"2"_s, 1))
        << "no prior left to cancel";
    EXPECT_ANY_THROW(q.UpdateQueueState(kQueueShop, u"admin"_s, u"C"_s, kFoot, u"3"_s, 1));

    // The penalty raises A from 0 turns to 1 and puts him behind the three who have none.
    ASSERT_TRUE(q.UpdateQueueState(kQueueShop, u"admin"_s, u"A"_s, kFoot, u"5"_s, 1));
    EXPECT_EQ(order(), (QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s}));
    EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 1);
    ASSERT_TRUE(q.UpdateQueueState(kQueueShop, u"admin"_s, u"A"_s, kFoot, u"4"_s, 1));
    EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 0);
    // The reward brings his turns back to 0 but not his old place: he moves up one, ahead of D,
    // and does not return to the front.
    EXPECT_EQ(order(), (QStringList{u"B"_s, u"C"_s, u"A"_s, u"D"_s}));
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_TYPE IN "
                     u"('奖钟', '罚钟')"_s),
              2);
    // The detail window's corrections leave those kinds alone.
    const QString reward =
        value(u"SELECT F_ID FROM T_WORKERQUEUESTATISTICS WHERE F_TYPE = '奖钟'"_s);
    EXPECT_FALSE(q.ModifyWorkerQueueTypeByIDAndType(reward, u"正常"_s, 1));
}

TEST_P(WorkerQueueRulesTest, HangStopAndTheEndOfAStop)
{
    TWorkerQueueRuleClient q;
    ASSERT_TRUE(q.UpdateWorkerStateById(kQueueShop, u"A"_s, u"3"_s));
    EXPECT_EQ(q.GetWorkerStateById(kQueueShop, u"A"_s), u"3");
    EXPECT_EQ(pick(u"R1"_s), u"B");
    exec(u"DELETE FROM KIV_QUEUERESERVE"_s);
    // A cancel must name the state the technician is in. A is in state 3, so cancelling 4 changes
    // nothing and returns false; cancelling 3 brings him back, still first in the rotation.
    EXPECT_FALSE(q.CannelWorkerStateById(kQueueShop, u"A"_s, u"4"_s)) << "not stopped";
    ASSERT_TRUE(q.CannelWorkerStateById(kQueueShop, u"A"_s, u"3"_s));
    EXPECT_EQ(pick(u"R1"_s), u"A");
    exec(u"DELETE FROM KIV_QUEUERESERVE"_s);

    // Coming back from a stop takes two calls: one cancels the state, the other places him in the
    // dynamic queue. Unlike after a hang, he then stands last.
    ASSERT_TRUE(q.UpdateWorkerStateById(kQueueShop, u"A"_s, u"4"_s));
    ASSERT_TRUE(q.CannelWorkerStateById(kQueueShop, u"A"_s, u"4"_s));
    ASSERT_TRUE(q.CannelStopStateByDynamicQueue(kQueueShop, u"A"_s));
    EXPECT_EQ(order(), (QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s}))
        << "back from a stop at the end of the dynamic queue";

    // Going out by list, and back.
    ASSERT_TRUE(q.UpdateWorkerStateByListID(kQueueShop, u"'B','C'"_s, u"3"_s, u"1"_s));
    EXPECT_EQ(row(u"B"_s, u"F_ISOUT"_s), 1);
    EXPECT_EQ(pick(u"R1"_s), u"D");
    ASSERT_TRUE(q.UpdateWorkerStateByListID(kQueueShop, u"'B','C'"_s, u"1"_s, u"0"_s));
    EXPECT_EQ(row(u"C"_s, u"F_WORKERSTATE"_s), 1);
    // The list may hold quoted ids and nothing else; other text makes the call throw.
    EXPECT_ANY_THROW(q.UpdateWorkerStateByListID(kQueueShop, u"'B' OR 1=1"_s, u"1"_s, u"0"_s));
    // A technician on a clock is tagged after it.
    line(u"C1"_s, u"R1"_s, u"B"_s, 1);
    // UpdateState finds B's unended line and makes him busy, after which setting state 3 directly
    // is refused.
    ASSERT_TRUE(q.UpdateState(kQueueShop));
    EXPECT_FALSE(q.UpdateWorkerStateById(kQueueShop, u"B"_s, u"3"_s));
}

TEST_P(WorkerQueueRulesTest, WatchDutyAndForwardTheWatch)
{
    TWorkerQueueRuleClient q;
    // Marks the two on watch; the order changes with ForwardTheWatch, which brings them to the
    // front and keeps their order among themselves: A, B, C, D becomes C, D, A, B.
    ASSERT_TRUE(q.UpdateTheWatch(kQueueShop, u"'C','D'"_s, kFoot));
    ASSERT_TRUE(q.ForwardTheWatch(kQueueShop));
    EXPECT_EQ(order(), (QStringList{u"C"_s, u"D"_s, u"A"_s, u"B"_s}));
    QString message;
    // D hands his watch to A and the two trade places as well: C, D, A, B becomes C, A, D, B.
    ASSERT_TRUE(q.ChangedTheWatchByDynamicQueue(kQueueShop, u"D"_s, u"A"_s, message))
        << message.toStdString();
    EXPECT_EQ(row(u"A"_s, u"F_ISTHEWATCH"_s), 1);
    EXPECT_EQ(row(u"D"_s, u"F_ISTHEWATCH"_s), 0);
    EXPECT_EQ(order(), (QStringList{u"C"_s, u"A"_s, u"D"_s, u"B"_s}));
    // An empty technician list stands for everybody in the headship.
    ASSERT_TRUE(q.CancelTheWatch(kQueueShop, QString(), kFoot)) << "the whole headship";
    EXPECT_EQ(
        number(u"SELECT SUM(F_ISTHEWATCH) FROM T_WORKERQUEUE WHERE F_SHOPID = ?"_s, {kQueueShop}),
        0);
}

TEST_P(WorkerQueueRulesTest, ChangeWorkerWithPunishAndNamed)
{
    line(u"C1"_s, u"R1"_s, u"A"_s, 1);
    TWorkerQueueRuleClient q;
    ASSERT_TRUE(q.MarkWorkStateyWorkerId(kQueueShop, u"A"_s));
    QString error, goods, room;
    // B has no line to be replaced on, so the call is refused, and the message names him by his
    // number 102.
    EXPECT_FALSE(q.ChangeWorker(kQueueShop, u"B"_s, u"C"_s, u"102"_s, u"103"_s, u"0"_s, u"0"_s,
                                error, goods, room));
    EXPECT_EQ(error, u"技师【102】未上钟，请您输入正确退钟技师！");
    // With both flags set the change is punished and named: A gets a turn as penalty, the line's
    // F_ISNAMED becomes 1 and the clock record's queue state goes from 2 to 3.
    ASSERT_TRUE(q.ChangeWorker(kQueueShop, u"A"_s, u"C"_s, u"101"_s, u"103"_s, u"1"_s, u"1"_s,
                               error, goods, room))
        << error.toStdString();
    EXPECT_EQ(goods, u"0003");
    EXPECT_EQ(room, u"RM1");
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), u"C");
    EXPECT_EQ(value(u"SELECT F_ISNAMED FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), u"1");
    // The remark keeps the trail of changes by number. The next change adds to it, giving
    // 101->103->102.
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_WORKERQUEUESTATISTICS WHERE F_ID = 'SC1'"_s),
              u"101->103");
    EXPECT_EQ(value(u"SELECT F_QUEUESTATE FROM T_WORKERQUEUESTATISTICS WHERE F_ID = 'SC1'"_s),
              u"3");
    EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 1) << "the penalty record";
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 1);
    EXPECT_EQ(row(u"C"_s, u"F_WORKERSTATE"_s), 2);

    // By placeholder: the first who may be picked, never a busy one.
    ASSERT_TRUE(q.ChangeWorker(kQueueShop, u"C"_s, QString(), u"103"_s, u"男"_s, u"0"_s, u"0"_s,
                               error, goods, room))
        << error.toStdString();
    // No id was given, only the placeholder 男 in place of the number. A is a woman and B is the
    // first free man, so the line goes to B.
    EXPECT_EQ(value(u"SELECT F_WORKERID FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), u"B");
    EXPECT_EQ(value(u"SELECT F_REMARK FROM T_WORKERQUEUESTATISTICS WHERE F_ID = 'SC1'"_s),
              u"101->103->102");
    // D is not marked after this line is saved. The unended line alone is enough for the change to
    // him to be refused.
    line(u"C2"_s, u"R2"_s, u"D"_s, 1);
    EXPECT_FALSE(q.ChangeWorker(kQueueShop, u"B"_s, u"D"_s, u"102"_s, u"104"_s, u"0"_s, u"0"_s,
                                error, goods, room));
    EXPECT_EQ(error, u"员工【104】正在上钟");
}

TEST_P(WorkerQueueRulesTest, AnUnpunishedReturnGoesBackToHisPlaceBeforeTheClock)
{
    EXPECT_EQ(dispatch(u"R1"_s, u"C1"_s), u"A");
    EXPECT_EQ(order(), (QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s}));
    TWorkerQueueRuleClient q;
    QString error, goods, room;
    // Without a penalty the change undoes A's turn and takes him back to the front, while C
    // inherits the turn and goes last: B, C, D, A becomes A, B, D, C.
    ASSERT_TRUE(q.ChangeWorker(kQueueShop, u"A"_s, u"C"_s, u"101"_s, u"103"_s, u"0"_s, u"0"_s,
                               error, goods, room))
        << error.toStdString();
    EXPECT_EQ(order(), (QStringList{u"A"_s, u"B"_s, u"D"_s, u"C"_s}));
    EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 0);
    EXPECT_EQ(row(u"C"_s, u"F_TRUNTIMES"_s), 1);
}

TEST_P(WorkerQueueRulesTest, AutoChangedWorkerEntriesWithAndWithoutLineIds)
{
    line(u"C1"_s, u"R1"_s, u"A"_s, 1);
    line(u"C2"_s, u"R2"_s, u"B"_s, 1);
    TWorkerQueueRuleClient q;
    QString list, error;
    // No placeholder is given, so the next free technician takes the line: A and B have lines of
    // their own, which leaves C, number 103.
    ASSERT_TRUE(q.AutoChangedWorker(kQueueShop, u"'WC1'"_s, u"超时等待换技师"_s, QString(), list,
                                    error, QString(), false));
    EXPECT_EQ(list, u"103");
    // The last argument adds the line's id to each entry, as in "104|WC2". The placeholder 男
    // limits the choice to men, and with B on the line that is D.
    ASSERT_TRUE(q.AutoChangedWorker(kQueueShop, u"'WC2'"_s, u"超时等待换技师"_s, QString(), list,
                                    error, u"男"_s, true));
    EXPECT_EQ(list, u"104|WC2");
    EXPECT_EQ(row(u"B"_s, u"F_WORKERSTATE"_s), 1) << "B's line went to D";
    // State 3 takes B out and D is on the line, so no man can replace him. The list must come back
    // empty even though the previous call had filled it.
    exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_WORKERID = 'B'"_s);
    EXPECT_FALSE(q.AutoChangedWorker(kQueueShop, u"'WC2'"_s, u"超时等待换技师"_s, QString(), list,
                                     error, u"男"_s, true))
        << "no man left";
    EXPECT_TRUE(list.isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST_P(WorkerQueueRulesTest, OverdueLinesFollowTheHeadshipsWaitingTime)
{
    line(u"C1"_s, u"R1"_s, u"A"_s, 1);
    TWorkerQueueRuleClient q;
    TClientDataSet ds;
    ds.SetData(q.GetChangeWorker(kQueueShop));
    EXPECT_EQ(ds.RecordCount(), 0) << "no waiting time set";
    exec(u"INSERT INTO T_WAITINGTIMEFORCHANGEWORKER (F_ID, F_HEADSHIPID, F_TIME, F_SHOPID) "
         u"VALUES ('T1', ?, 10, ?)"_s,
         {kFoot, kQueueShop});
    // The line was saved at 14:00 with a waiting time of 10 minutes. At 14:09 it is not overdue;
    // one minute later, at exactly 10, it is, so the limit itself counts as overdue.
    Clock::advanceSecs(9 * 60);
    ds.SetData(q.GetChangeWorker(kQueueShop));
    EXPECT_EQ(ds.RecordCount(), 0);
    Clock::advanceSecs(60);
    ds.SetData(q.GetChangeWorker(kQueueShop));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_ID")->AsString(), u"WC1");
    // The overdue line has no started clock, so it is among those not started and absent from the
    // started ones.
    ds.SetData(q.GetNotStartedWorker(kQueueShop));
    EXPECT_EQ(ds.RecordCount(), 1);
    ds.SetData(q.GetStartedWorker(kQueueShop));
    EXPECT_EQ(ds.RecordCount(), 0);
}

TEST_P(WorkerQueueRulesTest, WaitingLinesNumberFromAnEmptyQueueAndRenumberOnAMove)
{
    TConsumeRuleClient c;
    EXPECT_EQ(c.GetLastWalkthroughIndex(kQueueShop), 0);
    // Three waiting lines for anybody, a woman and a man. No clock records are written, since no
    // technician is assigned yet.
    line(u"C1"_s, u"R1"_s, u"随意"_s, -1, 100);
    line(u"C2"_s, u"R1"_s, u"女"_s, -1, 200);
    line(u"C3"_s, u"R2"_s, u"男"_s, -1, 300);
    EXPECT_EQ(c.GetLastWalkthroughIndex(kQueueShop), 300);
    QString message;
    // The arguments are the new index and then the index the caller believes the line has. WC3
    // holds 300 and not 250, so the move is refused as based on an outdated view.
    EXPECT_FALSE(c.UpdateWalkthrough(kQueueShop, u"WC3"_s, 100, 250, message))
        << "the line no longer holds the old index";
    // Moving WC3 from 300 to 100 pushes the lines in between back by one place: WC1 goes from 100
    // to 200 and WC2 from 200 to 300.
    ASSERT_TRUE(c.UpdateWalkthrough(kQueueShop, u"WC3"_s, 100, 300, message))
        << message.toStdString();
    EXPECT_EQ(number(u"SELECT F_WALKTHROUGHINDEX FROM T_CONSUMEWORKER WHERE F_ID = 'WC3'"_s), 100);
    EXPECT_EQ(number(u"SELECT F_WALKTHROUGHINDEX FROM T_CONSUMEWORKER WHERE F_ID = 'WC1'"_s), 200);
    EXPECT_EQ(number(u"SELECT F_WALKTHROUGHINDEX FROM T_CONSUMEWORKER WHERE F_ID = 'WC2'"_s), 300);
    // B may take lines for a man or for anybody. WC3 comes first with index 100; once it is
    // stopped, WC1 follows with 200, and WC2 is passed over because it asks for a woman.
    EXPECT_EQ(c.GetConsumeWorkerIdByWalkthrough(kQueueShop, u"B"_s, u"男"_s, u"随意"_s), u"WC3");
    ASSERT_TRUE(c.UpdateIsStopWalkthrough(u"WC3"_s, 1, message));
    EXPECT_EQ(c.GetConsumeWorkerIdByWalkthrough(kQueueShop, u"B"_s, u"男"_s, u"随意"_s), u"WC1");
    TClientDataSet ds;
    ds.SetData(c.GetAllNotStartConsumeByShop(kQueueShop));
    // A stopped line is no longer offered but is still waiting, so it is counted here.
    EXPECT_EQ(ds.RecordCount(), 3);
    EXPECT_EQ(c.GetSingleWorkerByRoomId(u"RM1"_s, kFoot).isEmpty(), false);
}

TEST_P(WorkerQueueRulesTest, DispatchPauseAndTheTimeRefresh)
{
    TWorkerQueueRuleClient q;
    EXPECT_FALSE(q.GetIsAutoDDispatch(kQueueShop));
    ASSERT_TRUE(q.UpdateAutoDispatch(kQueueShop, true));
    EXPECT_TRUE(q.GetIsAutoDDispatch(kQueueShop)) << "true while paused";
    // Gives A a shift of 9:00 to 13:00. At 14:00 he is outside it and gets state 5 with the
    // overtime flag; refreshing for 10:00 returns him to state 1.
    exec(u"UPDATE T_WORKERQUEUE SET F_STARTTIME = ?, F_ENDTIME = ? WHERE F_WORKERID = 'A'"_s,
         {QTime(9, 0), QTime(13, 0)});
    ASSERT_TRUE(q.UpdateWorkerByDate(u"14:00:00"_s, kQueueShop));
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 5);
    EXPECT_EQ(row(u"A"_s, u"F_ISOVERTIME"_s), 1);
    ASSERT_TRUE(q.UpdateWorkerByDate(u"10:00:00"_s, kQueueShop));
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 1);
    EXPECT_ANY_THROW(q.UpdateWorkerByDate(u"25:00"_s, kQueueShop));

    // The same refresh answering the states after it: of the technicians asked, or the shop's.
    TClientDataSet states;
    states.SetData(q.GetWorkerStatesByDate(u"14:00:00"_s, kQueueShop, u"'A'"_s));
    ASSERT_EQ(states.RecordCount(), 1);
    EXPECT_EQ(states.FieldByName(u"F_WORKERID")->AsString(), u"A");
    EXPECT_EQ(states.FieldByName(u"F_HEADSHIPID")->AsString(), kFoot);
    EXPECT_EQ(states.FieldByName(u"F_WORKERSTATE")->AsInteger(), 5);
    EXPECT_EQ(states.FieldByName(u"F_ISOVERTIME")->AsInteger(), 1);
    EXPECT_EQ(states.FieldByName(u"F_QUEUESTATE")->AsInteger(), row(u"A"_s, u"F_QUEUESTATE"_s));
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 5) << "the refresh is stored";
    // An empty list asks for the whole shop, so one row per queue entry is expected. A list naming
    // nobody known gives an empty set and no error.
    states.SetData(q.GetWorkerStatesByDate(u"10:00:00"_s, kQueueShop, QString()));
    EXPECT_EQ(states.RecordCount(),
              number(u"SELECT COUNT(*) FROM T_WORKERQUEUE WHERE F_SHOPID = ?"_s, {kQueueShop}));
    ASSERT_TRUE(states.Locate(u"F_WORKERID"_s, OleVariant(u"A"_s)));
    EXPECT_EQ(states.FieldByName(u"F_WORKERSTATE")->AsInteger(), 1);
    states.SetData(q.GetWorkerStatesByDate(u"10:00:00"_s, kQueueShop, u"'nobody'"_s));
    EXPECT_EQ(states.RecordCount(), 0);
    // Three kinds of bad input must throw: a time that does not exist, a list with text after the
    // quoted id, and a list with an unclosed quote.
    for (const auto& [time, list] : {std::pair{u"25:00"_s, u"'A'"_s},
                                     std::pair{u"10:00:00"_s, u"'A' OR 1=1"_s},
                                     std::pair{u"10:00:00"_s, u"'A"_s}}) {
        SCOPED_TRACE(list.toStdString());
        EXPECT_ANY_THROW(q.GetWorkerStatesByDate(time, kQueueShop, list));
    }
}

TEST_P(WorkerQueueRulesTest, ClockRecordReadsAndTheHistoryMove)
{
    line(u"C1"_s, u"R1"_s, u"A"_s, 2);
    TWorkerQueueRuleClient q;
    TClientDataSet ds;
    ds.SetData(q.GetWQStatisticsInConsumeWorkerAutoID(u"'WC1'"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_TURNTIME")->AsInteger(), 2);
    QString state, kind;
    // Starts as true so that the false checked below must have been written by the call.
    bool overtime = true;
    q.GetWorkerState(kQueueShop, kFoot, u"A"_s, state, kind, overtime);
    // State is still 1 although a line exists, because neither a mark nor UpdateState has run; the
    // call reports what is stored.
    EXPECT_EQ(state, u"1");
    EXPECT_EQ(kind, u"2");
    EXPECT_FALSE(overtime);
    QString room;
    EXPECT_EQ(q.GetReceiveDateTimeById(u"R1"_s, false, room).toDateTime(),
              Clock::currentDateTime());
    EXPECT_EQ(room, u"RM1");
    EXPECT_EQ(q.GetHeadShipListsByWorkerId(kQueueShop, u"A"_s), u"'91'");
    ASSERT_TRUE(q.UpdateState(kQueueShop));
    EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 2);
    // Hands the day over: the clock records move to the history and the turns start again from 0,
    // so the same record is then found by the history read and not by the current one.
    ASSERT_TRUE(q.DevolveWorkerQueueStatisticsData(kQueueShop));
    ds.SetData(q.GetWQStatisticsHistoryInConsumeWorkerAutoID(u"'WC1'"_s));
    EXPECT_EQ(ds.RecordCount(), 1);
    ds.SetData(q.GetWQStatisticsInConsumeWorkerAutoID(u"'WC1'"_s));
    EXPECT_EQ(ds.RecordCount(), 0);
    EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 0) << "the day handed over";
}

TEST_P(WorkerQueueRulesTest, LeaveShiftsAndTheReadsOfTheRulesAndBoards)
{
    TWorkerQueueRuleClient q;
    EXPECT_EQ(q.GetTurnTimeByGoodsId(u"0003"_s), 90);
    EXPECT_EQ(q.GetTurnTimeByGoodsId(u"none"_s), 0);
    bool timed = false;
    q.GetIsSmallGoods(u"0003"_s, timed);
    EXPECT_TRUE(timed);
    q.GetIsSmallGoods(u"0017"_s, timed);
    EXPECT_FALSE(timed) << "the tea has no clock";

    // Leave names no shop.
    ASSERT_TRUE(q.UpdateWorkerState(u"A"_s, u"4"_s, u"0"_s));
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 4);
    ASSERT_TRUE(q.UpdateWorkerState(u"A"_s, u"1"_s, u"0"_s));
    // An unknown technician gives false, whereas a state outside the accepted codes throws.
    EXPECT_FALSE(q.UpdateWorkerState(u"nobody"_s, u"1"_s, u"0"_s));
    EXPECT_ANY_THROW(q.UpdateWorkerState(u"A"_s, u"9"_s, u"0"_s));

    // By shift.
    exec(u"UPDATE T_WORKERQUEUE SET F_SCHEDULEID = 'S1' WHERE F_WORKERID IN ('A', 'B')"_s);
    ASSERT_TRUE(q.UpdateWorkerStateByScheduleId(kQueueShop, u"S1"_s, u"3"_s));
    EXPECT_EQ(row(u"B"_s, u"F_WORKERSTATE"_s), 3);
    EXPECT_EQ(row(u"C"_s, u"F_WORKERSTATE"_s), 1);
    ASSERT_TRUE(q.CannelWorkerStateByScheduleId(kQueueShop, u"S1"_s, u"3"_s));
    EXPECT_EQ(row(u"A"_s, u"F_WORKERSTATE"_s), 1);

    // Waiting lines offered by get type.
    line(u"C9"_s, u"R2"_s, u"随意"_s, -1, 100);
    TConsumeRuleClient c;
    TClientDataSet ds;
    // Each of the four accepted get types offers the one waiting line; a fifth value throws
    // instead of returning an empty set.
    for (const QString& type : {u"1"_s, u"2"_s, u"3"_s, u"4"_s}) {
        ds.SetData(c.GetWalkthroughByWorkerId(kQueueShop, u"B"_s, u"男"_s, u"随意"_s, type, 0));
        EXPECT_EQ(ds.RecordCount(), 1) << type.toStdString();
    }
    EXPECT_ANY_THROW(c.GetWalkthroughByWorkerId(kQueueShop, u"B"_s, u"男"_s, u"随意"_s, u"5"_s, 0));

    // Started and not started clocks.
    line(u"C1"_s, u"R1"_s, u"A"_s, 1);
    line(u"C2"_s, u"R1"_s, u"B"_s, 1);
    exec(u"UPDATE T_WORKERQUEUE SET F_STARTTIME = ?, F_ENDTIME = ? WHERE F_WORKERID = 'A'"_s,
         {QTime(9, 0), QTime(13, 0)});
    QString message;
    ASSERT_TRUE(c.UpdateTimeByAutoIdList(u"'C1'"_s, u"A"_s, true, false, message));
    // A has started and B has not, so each list holds one of them. The waiting line C9 names no
    // technician and appears in neither.
    ds.SetData(c.GetStartUnfinishedList(kQueueShop, QString()));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_WORKERID")->AsString(), u"A");
    EXPECT_EQ(ds.FieldByName(u"F_ROOMID")->AsString(), u"RM1");
    // The second argument lists headships to leave out. Excluding 99 keeps B; excluding 91, his
    // own, leaves the list empty.
    ds.SetData(c.GetNotStartWorkerList(kQueueShop, u"'99'"_s));
    ASSERT_EQ(ds.RecordCount(), 1);
    EXPECT_EQ(ds.FieldByName(u"F_ARCHIVESID")->AsString(), u"B");
    ds.SetData(c.GetNotStartWorkerList(kQueueShop, u"'91'"_s));
    EXPECT_EQ(ds.RecordCount(), 0) << "a recommending headship is left out";
    ASSERT_TRUE(q.UpdateWorkerOverTimeByStartDateTime(kQueueShop));
    EXPECT_EQ(row(u"A"_s, u"F_ISOVERTIME"_s), 1) << "the clock began after his shift";

    QString goods, named, tag, lineId;
    // The line can be found by technician or by its own id, with the other argument left empty. An
    // id that matches nothing gives false.
    ASSERT_TRUE(q.GetSatisfyCardDataByConsumeWorkerID(kQueueShop, u"A"_s, QString(), true, goods,
                                                      named, tag, lineId));
    EXPECT_EQ(goods, u"全身推拿");
    EXPECT_EQ(named, u"0");
    EXPECT_EQ(lineId, u"WC1");
    EXPECT_FALSE(q.GetSatisfyCardDataByConsumeWorkerID(kQueueShop, QString(), u"none"_s, true,
                                                       goods, named, tag, lineId));
    EXPECT_TRUE(q.ModifyWorkerQueueEndDateTimeByID(u"SC1"_s, u"2026-12-16 15:00:00"_s));
    EXPECT_FALSE(q.ModifyWorkerQueueEndDateTimeByID(u"none"_s, u"2026-12-16 15:00:00"_s));
    // The record of one turn becomes one of none, and A's total follows in the same call without a
    // separate UpdateState.
    EXPECT_TRUE(q.ModifyWorkerQueueTypeByIDAndType(u"SC1"_s, u"加班"_s, 0));
    EXPECT_EQ(row(u"A"_s, u"F_TRUNTIMES"_s), 0) << "the correction counts at once";
}

TEST_P(WorkerQueueRulesTest, ShopParameters)
{
    // UpdateValueByID changes existing parameters and does not create any, so the row has to be
    // there first; an unknown name returns false.
    parameter(u"IsUseTheWatch"_s, u"0"_s);
    TWorkerQueueParameterRuleClient p;
    EXPECT_TRUE(p.UpdateValueByID(u"IsUseTheWatch"_s, u"1"_s, kQueueShop));
    EXPECT_FALSE(p.UpdateValueByID(u"NoSuchParameter"_s, u"1"_s, kQueueShop));
    EXPECT_TRUE(p.GetRebootValue(kQueueShop).isEmpty()) << "no order issued yet";
    const QString reboot = p.SaveRebootValue(kQueueShop);
    EXPECT_FALSE(reboot.isEmpty());
    EXPECT_EQ(p.GetRebootValue(kQueueShop), reboot);
    // The clock has not moved between the two orders, yet they must differ, because a station
    // notices a new order by its changed value.
    const QString again = p.SaveRebootValue(kQueueShop);
    EXPECT_NE(again, reboot);
    EXPECT_EQ(p.GetRebootValue(kQueueShop), again) << "the stations see the newest order";
    EXPECT_TRUE(p.GetRebootValue(u"nowhere"_s).isEmpty());
    EXPECT_TRUE(p.SaveRebootValue(u"nowhere"_s).isEmpty());
    EXPECT_TRUE(p.GetLastSynDateTime(kQueueShop).isEmpty());
    QString message;
    // Copying a shop onto itself is refused.
    EXPECT_FALSE(p.CopyParameterBetweenShops(kQueueShop, kQueueShop, message));
    ASSERT_TRUE(p.CopyParameterBetweenShops(kQueueShop, u"001"_s, message))
        << message.toStdString();
    EXPECT_TRUE(message.contains(u"IsUseTheWatch=1"));
    // Shop 001 ends up with the two parameters written for this shop, WorkerQueueType and
    // IsUseTheWatch; the issued orders add no third.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = '001'"_s), 2);
    TClientDataSet ds;
    ds.SetData(p.GetType());
    EXPECT_GE(ds.RecordCount(), 1);
}

// Picks in the demo shop with no bill id at all. The id's prefix shows that the technician comes
// from shop 001 and not from the fixture's own four.
TEST_P(WorkerQueueRulesTest, TheDemoShopsTechniciansWaitInTheirRotation)
{
    const QString first = TWorkerQueueRuleClient().GetFirstWorkerByHeadShip(
        QString(), u"001"_s, u"01"_s, u"随意"_s, 0, u"0001"_s);
    EXPECT_TRUE(first.startsWith(u"001-"_s)) << first.toStdString();
}

// Supplies the dialect parameters; without it the TEST_P bodies above would be compiled but not
// run.
KIV_INSTANTIATE_FOR_DIALECTS(WorkerQueueRulesTest);
