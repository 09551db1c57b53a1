/*
 * Exercises the queue rule client end to end: packets go through the test server into a database
 * prepared for the current SQL dialect, and the results are checked both through the client and by
 * direct SQL. The fixture stores one shop with three technicians in places 1 to 3 and holds the
 * clock at a fixed time. The tests then follow one pattern: read a data set from the server, edit
 * it, send its Delta, and compare the error count, message and stored rows. Refused saves are
 * checked as closely as accepted ones, since rows, clock records and log rows must go in together
 * or not at all. The order of read and write matters, because a conflict only arises when a row
 * changes after the data set was read.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "proxies/WorkerQueueRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Ids made up below start with this shop's number, such as "930-1" and "930-D1"; "931" stands for
// a shop these saves must not touch.
const QString kSaveShop = u"930"_s;
const QString kSaveFoot = u"93"_s;

// The queue window's and the boards' saves of a whole queue, the queue log
// and the snapshots, over a shop of three technicians (A, B, C).
class WorkerQueueSavesTest : public DialectServerTest
{
protected:
    // Builds on the base set-up, which has to come first because the pool, the store and the
    // inserts all work through the server object.
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip inside the base set-up only leaves that function, so without this check the lines
        // below would still run.
        if (IsSkipped())
            return;
        // A pool is installed for every test here and taken down again in TearDown.
        server->installPool(3, 5000);
        // Assigning alone would construct the new guard before destroying the old one; resetting
        // first keeps two fixed clocks from overlapping.
        m_clock.reset();
        m_clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 16), QTime(14, 0)));
        exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE, F_GENERALCARDTYPE, "
             u"F_GENERALGOODS, F_ALLOWRECHARGED) VALUES (?, '三十号店', 1, 1, 1, 1, 1)"_s,
             {kSaveShop});
        // The counter gives a technician both number and place: A is 301 in place 1, B is 302 in
        // place 2, C is 303 in place 3.
        int i = 0;
        for (const QString& w : {u"A"_s, u"B"_s, u"C"_s}) {
            ++i;
            // F_ID is the number people see (301) and F_ARCHIVESID the key (A). Queue rows and
            // clock records refer to the key, while the log rows below carry the number, so the
            // two must not be mixed up.
            exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, "
                 u"F_STATE, F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, "
                 u"F_NAMEDEDUCTQUOTIETY, F_SALARY, F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES) "
                 u"VALUES (?, ?, ?, '女', ?, '在职', ?, ?, 0, ?, ?, ?, 1, 0, 0)"_s,
                 {QString::number(300 + i), w, w, kSaveFoot, kSaveShop, i, money(1), money(1),
                  money(0)});
            // Current, original and next index all start equal to the place, with no turns and
            // F_WORKERSTATE 1. The tests rely on that 1 as the state to which a technician
            // returns.
            exec(u"INSERT INTO T_WORKERQUEUE (F_ID, F_WORKERID, F_HEADSHIPID, F_SHOPID, "
                 u"F_CURRENTINDEX, F_ORIGINALINDEX, F_TRUNTIMES, F_WORKERSTATE, F_QUEUESTATE, "
                 u"F_ISOVERTIME, F_LASTINDEX, F_NEXTINDEX, F_BEFORESPELLINDEX, F_ISOUT, "
                 u"F_ISTHEWATCH) VALUES (?, ?, ?, ?, ?, ?, 0, 1, 2, 0, 0, ?, 0, 0, 0)"_s,
                 {QString(u"Q"_s + w), w, kSaveFoot, kSaveShop, i, i, i});
        }
    }
    // Also runs when SetUp was skipped; m_clock is then still null and resetting it does nothing.
    void TearDown() override
    {
        TestServer::removePool();
        m_clock.reset();
    }

    Store& store() { return server->server().store(); }
    // Lets the driver choose how an amount is bound, so the same insert works for whichever
    // dialect is being run.
    QVariant money(int units) { return store().driver().moneyValue(Currency(units)); }
    void exec(const QString& sql, const QVariantList& binds = {}) { store().exec(sql, binds); }
    // Answers -1 when no row is found, which keeps a missing row apart from a stored 0. A NULL
    // value reads as 0.
    int number(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toInt() : -1;
    }
    QString text(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0).toString() : u"<none>"_s;
    }

    // The queue as the window edits it: the order reversed (C, B, A).
    void reverse(TClientDataSet& queue)
    {
        // Reading afresh drops earlier edits, so the next Delta holds just this reversal, set
        // against the rows as they are stored now.
        queue.SetData(TWorkerQueueRuleClient().GetByShopID(kSaveShop));
        // A fatal assertion needs a void function and leaves only this helper; the calling test
        // goes on.
        ASSERT_EQ(queue.RecordCount(), 3);
        for (queue.First(); !queue.Eof(); queue.Next()) {
            // With three rows, 4 minus the place mirrors the order: 1 becomes 3, 2 stays 2, 3
            // becomes 1. Applied to an already reversed and saved queue, it brings back A, B, C.
            const int place = 4 - queue.FieldByName(u"F_ORIGINALINDEX")->AsInteger();
            queue.Edit();
            queue.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(place);
            queue.FieldByName(u"F_CURRENTINDEX")->SetAsInteger(place);
            queue.FieldByName(u"F_NEXTINDEX")->SetAsInteger(place);
            queue.Post();
        }
    }
    // One clock record per technician, turns given.
    void records(TClientDataSet& ds, const QList<std::pair<QString, int>>& turns)
    {
        // Asking for the id 'none' serves to fetch the columns without rows. SetData replaces the
        // content, so a second call on the same data set starts over instead of adding to it.
        ds.SetData(TWorkerQueueRuleClient().GetWQStatisticsInConsumeWorkerAutoID(u"'none'"_s));
        int n = 0;
        for (const auto& [worker, t] : turns) {
            ds.Append();
            // Numbering restarts at 930-1 in each call, so two data sets filled here carry the
            // same ids and only one of them can be stored in a test.
            ds.FieldByName(u"F_ID")->SetAsString(u"930-%1"_s.arg(++n));
            ds.FieldByName(u"F_WORKERID")->SetAsString(worker);
            ds.FieldByName(u"F_HEADSHIPID")->SetAsString(kSaveFoot);
            ds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
            ds.FieldByName(u"F_TYPE")->SetAsString(u"清零"_s);
            ds.FieldByName(u"F_QUEUESTATE")->SetAsInteger(2);
            // May be negative: a record of -3 takes back three turns counted earlier.
            ds.FieldByName(u"F_TURNTIME")->SetAsInteger(t);
            ds.FieldByName(u"F_GOODSFULLTIME")->SetAsInteger(0);
            ds.FieldByName(u"F_SHOPID")->SetAsString(kSaveShop);
            ds.Post();
        }
    }
    // Adds one pending log row. Unlike records(), it keeps the rows of earlier calls, so several
    // calls followed by one Delta send them all together.
    void log(TClientDataSet& ds, const QString& operation, const QString& worker,
             const QString& causation)
    {
        // Only the first call reads from the server, for a day long before the test's clock, to
        // get the columns. Reading again would throw away the rows still waiting to be sent.
        if (!ds.Active())
            ds.SetData(TWorkerQueueRuleClient().GetWorkerQueueLogByDate(
                u"2000-01-01"_s, u"2000-01-01"_s, kSaveShop, QString()));
        ds.Append();
        // The time comes from the fixed clock at the moment of the call, so a test that needs a
        // later row must move the clock between two calls.
        ds.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        ds.FieldByName(u"F_OPERATION")->SetAsString(operation);
        ds.FieldByName(u"F_USERNAME")->SetAsString(u"admin"_s);
        ds.FieldByName(u"F_SHOPID")->SetAsString(kSaveShop);
        ds.FieldByName(u"F_REMARK")->SetAsString(operation);
        ds.FieldByName(u"F_WORKERID")->SetAsString(worker);
        ds.FieldByName(u"F_CAUSATION")->SetAsString(causation);
        ds.Post();
    }
    // Sends the queue, the clock records and the log rows in one call and leaves the three packets
    // between them empty. The result is the error count, 0 for stored and 1 for refused in these
    // tests, with the message.
    std::pair<int, QString> save(const OleVariant& queue, const OleVariant& records,
                                 const OleVariant& logRows, int type)
    {
        // Starts at a value no test expects, so a 0 or 1 afterwards must have been set by the
        // call.
        int errors = -2;
        QString message;
        TWorkerQueueRuleClient().Save(queue, OleVariant(), OleVariant(), OleVariant(), records,
                                      logRows, kSaveShop, errors, message, type);
        return {errors, message};
    }
    // Reads the technicians by original place straight from the table, past the client, so it
    // shows what was really stored.
    QStringList order()
    {
        QSqlQuery q = store().exec(u"SELECT F_WORKERID FROM T_WORKERQUEUE WHERE F_SHOPID = ? "
                                   u"ORDER BY F_ORIGINALINDEX"_s,
                                   {kSaveShop});
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    std::unique_ptr<ScopedFixedClock> m_clock;
};

} // namespace

// Both conflicts are tried with the same clock record and log row, which stay pending on the
// client after a refusal and are sent once more in the save that succeeds.
TEST_P(WorkerQueueSavesTest, AnArrangementFailsWholeWhenAnotherStationMovedATechnician)
{
    TClientDataSet queue, stats, logRows;
    records(stats, {{u"A"_s, 0}});
    log(logRows, u"整理排钟"_s, QString(), QString());

    // Another station hangs A's tag after the window read the queue; or it gives
    // B (whom the arrangement leaves in place) the place the arrangement gives A.
    for (const QString& other :
         {u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_WORKERID = 'A'"_s,
          u"UPDATE T_WORKERQUEUE SET F_ORIGINALINDEX = 3 WHERE F_WORKERID = 'B'"_s}) {
        SCOPED_TRACE(other.toStdString());
        // The window must read before the other station writes; the other way round the data set
        // would already hold the change and there would be no conflict.
        reverse(queue);
        exec(other);
        // In the second round the window wants A in place 3 (4 - 1) and leaves B at 2, while the
        // table by now has B at 3. Going by the window's rows alone, the clash would not show.
        const auto [errors, message] = save(queue.Delta(), stats.Delta(), logRows.Delta(), 0);
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(message.isEmpty());
        // C would have moved to place 1; finding it at 3 shows that the rows without a conflict
        // were held back too.
        EXPECT_EQ(number(u"SELECT F_ORIGINALINDEX FROM T_WORKERQUEUE WHERE F_WORKERID = 'C'"_s), 3);
        // The clock record and the log row travel with the queue, so a refused queue must leave
        // both tables empty for this shop.
        EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_SHOPID = ?"_s,
                         {kSaveShop}),
                  0);
        EXPECT_EQ(
            number(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_SHOPID = ?"_s, {kSaveShop}), 0);
        // Undoes whichever change the round made, so the next round meets a single conflict. The
        // arrangement itself needs no undoing, as it was never stored.
        exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 1"_s);
        exec(u"UPDATE T_WORKERQUEUE SET F_ORIGINALINDEX = 2 WHERE F_WORKERID = 'B'"_s);
    }

    // Read again, the same arrangement goes in whole.
    reverse(queue);
    const auto [errors, message] = save(queue.Delta(), stats.Delta(), logRows.Delta(), 0);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(order(), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
    // Exactly one record and one log row, although the same packets were sent three times: the two
    // refused tries left nothing behind.
    EXPECT_EQ(
        number(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_SHOPID = ?"_s, {kSaveShop}),
        1);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_SHOPID = ?"_s, {kSaveShop}),
              1);
}

// The board's save that reads the board back itself: refused saves read nothing, and a stored
// one answers the queue and state view the separate calls give after it.
TEST_P(WorkerQueueSavesTest, ASaveThatReadsTheBoardBackAnswersWhatTheCallsAfterItWould)
{
    struct Answer
    {
        int errors = -2;
        QString message;
        OleVariant queue;
        OleVariant states;
        QString followUp;
    };
    // Sends only the queue packet; the other five stay empty. The answer starts at -2 with null
    // packets, so whatever the server fills in can be told from what it leaves alone.
    const auto saveAndReload = [&](const OleVariant& queue, const QString& shop,
                                   const QString& time, bool withRotation) {
        Answer a;
        TWorkerQueueRuleClient().SaveAndReload(queue, OleVariant(), OleVariant(), OleVariant(),
                                               OleVariant(), OleVariant(), shop, time,
                                               withRotation, a.errors, a.message, a.queue,
                                               a.states, a.followUp);
        return a;
    };
    // Compares packets by their content: each is loaded into a data set and written out as XML, so
    // fields and rows are compared as text.
    const auto xml = [](const OleVariant& packet) {
        TClientDataSet ds;
        ds.SetData(packet);
        return ds.XMLData();
    };
    const QStringList stored{u"A"_s, u"B"_s, u"C"_s};
    TClientDataSet queue;

    // A time of day the station could not have sent is refused before anything is stored.
    for (const QString& time : {u"25:00:00"_s, u"14:00' OR 1=1"_s, QString()}) {
        // An hour out of range, a text that goes on after the time, and no time at all. These
        // throw, unlike a refused save, which returns an error count and a message.
        SCOPED_TRACE(time.toStdString());
        reverse(queue);
        EXPECT_ANY_THROW(saveAndReload(queue.Delta(), kSaveShop, time, false));
        // The queue sent was a valid reversal, so an unchanged order proves that the time is
        // checked before the rows are written.
        EXPECT_EQ(order(), stored);
    }
    // A save the server refuses (no shop; a row another station changed; a row of another
    // shop) answers as Save does and reads nothing back.
    reverse(queue);
    // A shop id made of blanks counts as no shop.
    Answer refused = saveAndReload(queue.Delta(), u"  "_s, u"14:00:00"_s, false);
    EXPECT_EQ(refused.errors, 1);
    // Both packets must stay null, so that a caller cannot take a refused save for a fresh board.
    EXPECT_TRUE(refused.queue.isNull() && refused.states.isNull());
    exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 3 WHERE F_WORKERID = 'A'"_s);
    refused = saveAndReload(queue.Delta(), kSaveShop, u"14:00:00"_s, false);
    EXPECT_EQ(refused.errors, 1);
    EXPECT_FALSE(refused.message.isEmpty());
    EXPECT_TRUE(refused.queue.isNull() && refused.states.isNull());
    EXPECT_EQ(order(), stored);
    // Puts A's state back before the queue is read again; otherwise the next refusal would not be
    // tied to the foreign row alone.
    exec(u"UPDATE T_WORKERQUEUE SET F_WORKERSTATE = 1"_s);
    reverse(queue);
    // Only the first row is given to another shop. The two others remain valid changes, yet the
    // order checked below must not move at all.
    queue.First();
    queue.Edit();
    queue.FieldByName(u"F_SHOPID")->SetAsString(u"931"_s);
    queue.Post();
    refused = saveAndReload(queue.Delta(), kSaveShop, u"14:00:00"_s, false);
    EXPECT_EQ(refused.errors, 1);
    EXPECT_TRUE(refused.queue.isNull() && refused.states.isNull());
    EXPECT_EQ(order(), stored);

    // Stored: the answers are the shop's queue and its view as read after the save, with the
    // rotation's view or the plain state view.
    for (const bool withRotation : {false, true}) {
        SCOPED_TRACE(withRotation);
        // Read again in each round, because the round before has stored a new order.
        reverse(queue);
        const Answer saved = saveAndReload(queue.Delta(), kSaveShop, u"14:00:00"_s, withRotation);
        ASSERT_EQ(saved.errors, 0) << saved.message.toStdString();
        EXPECT_TRUE(saved.followUp.isEmpty()) << saved.followUp.toStdString();
        // The first round turns A, B, C into C, B, A; the second reverses that stored order and so
        // ends at A, B, C again.
        EXPECT_EQ(order(), withRotation ? stored : QStringList({u"C"_s, u"B"_s, u"A"_s}));
        TWorkerQueueRuleClient q;
        // The separate calls can be compared with the saved answer because nothing writes in
        // between and the clock stands still.
        EXPECT_EQ(xml(saved.queue), xml(q.GetByShopID(kSaveShop)));
        // The flag selects which view comes back, so each round is held against its own separate
        // call.
        EXPECT_EQ(xml(saved.states), xml(withRotation ? q.GetVByShopID(kSaveShop, true)
                                                      : q.GetWorkerStateData(kSaveShop)));
        TClientDataSet rows;
        rows.SetData(saved.queue);
        EXPECT_EQ(rows.RecordCount(), 3);
    }
}

// The flow queue keeps no original order: its day start leaves F_ORIGINALINDEX 0 on every row,
// which the fixed queue would refuse as a repeated place.
TEST_P(WorkerQueueSavesTest, AFlowQueuesDayStartWithoutOriginalPlacesIsSaved)
{
    struct Case
    {
        // Bound as the shop's WorkerQueueType parameter: "1" for the flow queue, "0" for the fixed
        // one.
        QString queueType;
        QList<int> originals; // A, B, C
        int errors;
    };
    // Zero means no place and may repeat under either type. A real place given twice, as in 1, 1,
    // 3, is refused for the fixed queue and accepted for the flow queue.
    const QList<Case> cases{{u"1"_s, {0, 0, 0}, 0},
                            {u"0"_s, {0, 0, 0}, 0},
                            {u"0"_s, {1, 1, 3}, 1},
                            {u"1"_s, {1, 1, 3}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queueType.toStdString() + " " + std::to_string(c.originals[0]));
        // Removes the row of the round before, so that exactly one queue type is stored for the
        // shop.
        exec(
            u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND F_ID = 'WorkerQueueType'"_s,
            {kSaveShop});
        exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE, F_TYPE) VALUES "
             u"(?, 'WorkerQueueType', ?, '排钟')"_s,
             {kSaveShop, c.queueType});
        // The rounds never edit F_CURRENTINDEX, so it still holds 1, 2, 3 and can restore the
        // places. Without this, the second round would write zeros over zeros and test no change.
        exec(u"UPDATE T_WORKERQUEUE SET F_ORIGINALINDEX = F_CURRENTINDEX"_s);
        TClientDataSet queue;
        queue.SetData(TWorkerQueueRuleClient().GetByShopID(kSaveShop));
        for (queue.First(); !queue.Eof(); queue.Next()) {
            // Turns the place 1 to 3 into the list position 0 to 2, so the values go to A, B and C
            // whatever order the rows arrive in.
            const int at = queue.FieldByName(u"F_CURRENTINDEX")->AsInteger() - 1;
            queue.Edit();
            queue.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(c.originals[at]);
            queue.FieldByName(u"F_LASTINDEX")->SetAsInteger(0);
            queue.FieldByName(u"F_TRUNTIMES")->SetAsInteger(0);
            queue.Post();
        }
        const auto [errors, message] = save(queue.Delta(), OleVariant(), OleVariant(), 0);
        EXPECT_EQ(errors, c.errors) << message.toStdString();
        // The text is compared only for a refusal, to make sure it was the repeated place that
        // stopped the save and not something else.
        if (c.errors != 0) {
            EXPECT_EQ(message, u"排钟职务原始顺序有重复！请取消此次操作。再重新排钟"_s);
        }
    }
}

// The accepted row comes last on purpose: the count by technician must still be 0 after the two
// refused ones and becomes 1 only with the third.
TEST_P(WorkerQueueSavesTest, ShiftPlanRowsAreSavedWithTheArrangementOnceTheyHaveTheirIds)
{
    // A temporary id, another shop's row, then a row of the shop with its id.
    for (const auto& [id, shop] :
         {std::pair{u"-10000"_s, kSaveShop}, std::pair{u"931-D1"_s, u"931"_s},
          std::pair{u"930-D1"_s, kSaveShop}}) {
        SCOPED_TRACE(id.toStdString());
        TClientDataSet plan;
        // This data set is built by hand instead of being read from the server, so its Delta
        // carries just these five columns.
        plan.AddFieldDef(u"F_ID"_s, ftString, 30);
        plan.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        plan.AddFieldDef(u"F_WORKID"_s, ftString, 20);
        plan.AddFieldDef(u"F_MONTH"_s, ftDateTime);
        plan.AddFieldDef(u"F_16"_s, ftString, 10);
        plan.CreateDataSet();
        // Values are matched to the fields by position and must follow the order of the
        // definitions above.
        plan.AppendRecord(
            {OleVariant(id), OleVariant(shop), OleVariant(u"A"_s),
             OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2026, 12, 1), QTime(0, 0)))),
             OleVariant(u"早班"_s)});
        // Only the fourth packet is filled, so a plan can be saved without any queue rows.
        int errors = -2;
        QString message;
        TWorkerQueueRuleClient().Save(OleVariant(), OleVariant(), OleVariant(), plan.Delta(),
                                      OleVariant(), OleVariant(), kSaveShop, errors, message, 0);
        // The rule under test: an id beginning with a minus sign is still temporary, and the row's
        // shop must be the shop named in the call. "-10000" fails the first part, "931-D1" the
        // second.
        const bool refused = id.startsWith(u'-') || shop != kSaveShop;
        EXPECT_EQ(errors, refused ? 1 : 0) << message.toStdString();
        EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_DISPOSE WHERE F_WORKID = 'A'"_s),
                  refused ? 0 : 1);
    }
    // Reads the cell back by the final id, to show that the day's shift text was stored and not
    // merely a row.
    EXPECT_EQ(text(u"SELECT F_16 FROM T_DISPOSE WHERE F_ID = '930-D1'"_s), u"早班");
}

// Zeroing turns stores its clock records and their queue-log rows in one transaction: both
// or neither.
TEST_P(WorkerQueueSavesTest, TurnsToZeroSavesClockRecordsWithTheirLogAndUnknownTypesAreRefused)
{
    // Gives A a record of three turns, so that there is something to set to zero.
    exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, F_DATETIME, "
         u"F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, F_SHOPID) "
         u"VALUES ('930-0', 'A', ?, ?, '正常', 2, 3, 3, ?)"_s,
         {kSaveFoot, Clock::currentDateTime(), kSaveShop});
    // UpdateState brings the queue's turn count in line with the records; the 3 asserted next is
    // the starting point for all checks below.
    ASSERT_TRUE(TWorkerQueueRuleClient().UpdateState(kSaveShop));
    ASSERT_EQ(number(u"SELECT F_TRUNTIMES FROM T_WORKERQUEUE WHERE F_WORKERID = 'A'"_s), 3);
    const auto logRowsStored = [this] {
        return number(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_OPERATION = '清零'"_s);
    };

    TClientDataSet queue, stats, logRows;
    reverse(queue);
    // A record of -3 against the stored 3 gives a sum of 0. Zeroing therefore adds a record and
    // keeps the earlier one.
    records(stats, {{u"A"_s, -3}});
    log(logRows, u"清零"_s, u"301"_s, u"交班"_s);
    struct Case
    {
        bool withQueue;
        int type;
    };
    // Type 1 is refused when queue rows come with it; types 2 and -1 are refused even without
    // them.
    for (const Case& c : {Case{true, 1}, Case{false, 2}, Case{false, -1}}) {
        SCOPED_TRACE(c.type);
        const auto [errors, message] = save(c.withQueue ? queue.Delta() : OleVariant(),
                                            stats.Delta(), logRows.Delta(), c.type);
        EXPECT_EQ(errors, 1);
        EXPECT_FALSE(message.isEmpty());
        // Had the -3 record been stored and counted, this would read 0.
        EXPECT_EQ(number(u"SELECT F_TRUNTIMES FROM T_WORKERQUEUE WHERE F_WORKERID = 'A'"_s), 3);
        EXPECT_EQ(logRowsStored(), 0);
    }
    // Clock records of another shop are not this shop's save, and their log stays out too.
    TClientDataSet foreign;
    records(foreign, {{u"A"_s, -3}});
    // The record is moved to shop 931 while the call still names shop 930, so the two disagree.
    foreign.First();
    foreign.Edit();
    foreign.FieldByName(u"F_SHOPID")->SetAsString(u"931"_s);
    foreign.Post();
    // The log rows are valid by themselves; they must stay out because the records sent with them
    // are refused.
    EXPECT_EQ(save(OleVariant(), foreign.Delta(), logRows.Delta(), 1).first, 1);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUESTATISTICS WHERE F_SHOPID = '931'"_s), 0);
    EXPECT_EQ(logRowsStored(), 0);

    // The same packets as in the refused tries, now with the accepted type and no queue. Their ids
    // are still free because nothing was stored before.
    const auto [errors, message] = save(OleVariant(), stats.Delta(), logRows.Delta(), 1);
    EXPECT_EQ(errors, 0) << message.toStdString();
    // The count is already 0 without another UpdateState call, so the save itself brings the queue
    // row up to date.
    EXPECT_EQ(number(u"SELECT F_TRUNTIMES FROM T_WORKERQUEUE WHERE F_WORKERID = 'A'"_s), 0);
    EXPECT_EQ(logRowsStored(), 1);
    EXPECT_EQ(text(u"SELECT F_CAUSATION FROM T_WORKERQUEUELOG WHERE F_OPERATION = '清零'"_s),
              u"交班"_s);
    // The reversed queue was sent only in the refused first case, so the places must be untouched.
    EXPECT_EQ(order(), (QStringList{u"A"_s, u"B"_s, u"C"_s})) << "the queue rows are not saved";
}

TEST_P(WorkerQueueSavesTest, TheLogIsAppendedAndReadByDayAndTechnician)
{
    TWorkerQueueRuleClient p;
    TClientDataSet logRows;
    log(logRows, u"挂牌"_s, u"301"_s, u"吃饭"_s);
    log(logRows, u"停牌"_s, u"302"_s, u"请假"_s);
    // Moves the clock from 14:00 to 15:00, so the third row is clearly the later of 301's two rows
    // with the same operation.
    m_clock.reset();
    m_clock = std::make_unique<ScopedFixedClock>(QDateTime(QDate(2026, 12, 16), QTime(15, 0)));
    log(logRows, u"挂牌"_s, u"301"_s, u"培训"_s);
    int errors = -2;
    QString message;
    // One Delta carries all three rows, since log() kept adding to the same data set.
    p.SaveLogData(logRows.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    TClientDataSet read;
    read.SetData(p.GetWorkerQueueLogByDate(u"2026-12-16"_s, u"2026-12-16"_s, kSaveShop, QString()));
    EXPECT_EQ(read.RecordCount(), 3);
    // The technician filter is a list of quoted numbers, and an empty one means no filter: three
    // rows without it, two for 301.
    read.SetData(
        p.GetWorkerQueueLogByDate(u"2026-12-16"_s, u"2026-12-16"_s, kSaveShop, u"'301'"_s));
    EXPECT_EQ(read.RecordCount(), 2);
    // Of the reasons given at 14:00 and 15:00, the later one is returned.
    EXPECT_EQ(p.GetCurDayLastWorkerQueueLogCausationByWorkerID(u"301"_s, u"挂牌"_s), u"培训");
    // That operation was logged only for 302, so asking for 301 gives an empty text and not the
    // other technician's reason.
    EXPECT_EQ(p.GetCurDayLastWorkerQueueLogCausationByWorkerID(u"301"_s, u"停牌"_s), QString());

    // A log row is never changed afterwards.
    read.First();
    // Editing a row that came from the server puts a change into Delta instead of a new row, and
    // the log accepts only new rows.
    read.Edit();
    read.FieldByName(u"F_CAUSATION")->SetAsString(u"改"_s);
    read.Post();
    p.SaveLogData(read.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_CAUSATION = '改'"_s), 0);
}

// A board's state command and its queue-log row (the reason typed) are one transaction: a
// refused change keeps no row, and a row that cannot be stored keeps no change.
TEST_P(WorkerQueueSavesTest, AStateCommandAndItsLogRowAreStoredTogetherOrNotAtAll)
{
    TWorkerQueueRuleClient p;
    // Looks the technician up by the queue's key, so "A" and not "301".
    const auto state = [this](const QString& w) {
        return number(u"SELECT F_WORKERSTATE FROM T_WORKERQUEUE WHERE F_WORKERID = ?"_s, {w});
    };
    // Each attempt uses a reason of its own, so counting by reason tells exactly which attempt
    // left a row.
    const auto rows = [this](const QString& causation) {
        return number(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_CAUSATION = ?"_s,
                      {causation});
    };
    // Fills in what the single state changes share. The empty text and the 1 take the places where
    // the penalty at the end passes a headship and its 2 turns.
    const auto send = [&](const QString& command, const QString& target, const QString& st,
                          const OleVariant& logDelta, QString& message) {
        return p.ChangeStateWithLog(kSaveShop, u"admin"_s, command, target, QString(), st, 1,
                                    logDelta, message);
    };
    QString message;

    TClientDataSet hang;
    log(hang, u"挂牌"_s, u"301"_s, u"吃饭"_s);
    ASSERT_TRUE(send(u"UpdateWorkerStateById"_s, u"A"_s, u"3"_s, hang.Delta(), message))
        << message.toStdString();
    EXPECT_EQ(state(u"A"_s), 3);
    EXPECT_EQ(rows(u"吃饭"_s), 1);

    // Refused changes: the row stays out.
    struct Refused
    {
        // Plain pointers to literals, which live as long as the program; they become strings only
        // where they are used.
        const char16_t* command;
        const char16_t* target;
        const char16_t* state;
    };
    // B is still in state 1, so there is no stop to lift, and Z has no queue row. A refused
    // command answers false with a message, in contrast to the throws expected further down.
    for (const Refused& r : {Refused{u"CannelWorkerStateById", u"B", u"4"}, // not stopped
                             Refused{u"UpdateWorkerStateById", u"Z", u"3"}, // no such row
                             Refused{u"CannelStopStateByAptoticQueue", u"B", u"4"}}) {
        SCOPED_TRACE(QString::fromUtf16(r.command).toStdString());
        TClientDataSet why;
        log(why, u"取消停牌"_s, u"302"_s, u"不该有"_s);
        EXPECT_FALSE(send(QString::fromUtf16(r.command), QString::fromUtf16(r.target),
                          QString::fromUtf16(r.state), why.Delta(), message));
        EXPECT_FALSE(message.isEmpty());
        EXPECT_EQ(rows(u"不该有"_s), 0);
    }

    // Rows that may not be stored (another shop's, a changed one): the change stays out.
    TClientDataSet foreign;
    log(foreign, u"停牌"_s, u"302"_s, u"别店"_s);
    // The row just posted is still the current one, so it can be edited without searching. It goes
    // out as a new row that names shop 931.
    foreign.Edit();
    foreign.FieldByName(u"F_SHOPID")->SetAsString(u"931"_s);
    foreign.Post();
    EXPECT_ANY_THROW(send(u"UpdateWorkerStateById"_s, u"B"_s, u"4"_s, foreign.Delta(), message));
    TClientDataSet changed;
    // The day's log already holds the row stored with A's change, so there is a row to edit; the
    // edit makes it a change to an existing row.
    changed.SetData(
        p.GetWorkerQueueLogByDate(u"2026-12-16"_s, u"2026-12-16"_s, kSaveShop, QString()));
    changed.First();
    changed.Edit();
    changed.FieldByName(u"F_CAUSATION")->SetAsString(u"改"_s);
    changed.Post();
    EXPECT_ANY_THROW(send(u"UpdateWorkerStateById"_s, u"B"_s, u"4"_s, changed.Delta(), message));
    // Both failed calls asked for state 4. B still being at 1 shows that the state change was
    // undone, or never made, when its log row could not be stored.
    EXPECT_EQ(state(u"B"_s), 1);
    // Counts cannot be negative, so a sum of 0 means that neither reason is in the table.
    EXPECT_EQ(rows(u"别店"_s) + rows(u"改"_s), 0);
    // Throws even without a log row, because the command itself is not among those this call
    // accepts.
    EXPECT_ANY_THROW(send(u"UpdateWorkerState"_s, u"B"_s, u"4"_s, OleVariant(), message))
        << "only the board's single changes";

    // The end of a stop in the fixed queue is one change that answers true.
    TClientDataSet stop, back;
    // The stop and its end use separate data sets; with a shared one the second Delta would send
    // the stop row again.
    log(stop, u"停牌"_s, u"302"_s, u"开会"_s);
    ASSERT_TRUE(send(u"UpdateWorkerStateById"_s, u"B"_s, u"4"_s, stop.Delta(), message));
    log(back, u"取消停牌"_s, u"302"_s, QString());
    EXPECT_TRUE(send(u"CannelStopStateByAptoticQueue"_s, u"B"_s, u"4"_s, back.Delta(), message))
        << message.toStdString();
    // State 1 became 4 with the stop and is 1 again after its end.
    EXPECT_EQ(state(u"B"_s), 1);
    // The refused tries above used the same operation text, so a count of 1 also confirms that
    // none of them was stored.
    EXPECT_EQ(number(u"SELECT COUNT(*) FROM T_WORKERQUEUELOG WHERE F_OPERATION = '取消停牌'"_s), 1);

    // A penalty keeps its record and its row together.
    TClientDataSet penalty;
    log(penalty, u"罚钟"_s, u"303"_s, u"迟到"_s);
    ASSERT_TRUE(p.ChangeStateWithLog(kSaveShop, u"admin"_s, u"UpdateQueueState"_s, u"C"_s,
                                     kSaveFoot, u"5"_s, 2, penalty.Delta(), message))
        << message.toStdString();
    // C started with no turns, so the 2 comes from the penalty alone.
    EXPECT_EQ(number(u"SELECT F_TRUNTIMES FROM T_WORKERQUEUE WHERE F_WORKERID = 'C'"_s), 2);
    EXPECT_EQ(rows(u"迟到"_s), 1);
}

TEST_P(WorkerQueueSavesTest, ASnapshotsTwoDocumentsComeBackByteForByte)
{
    // Contains line ends of two characters, an escaped ampersand and Chinese text, all of which
    // could be altered if the document were parsed or converted on its way.
    const QString before =
        u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<DATAPACKET Version=\"2.0\">"
        u"<ROWDATA><ROW F_WORKERID=\"A\" F_NAME=\"技师&amp;甲\"/></ROWDATA></DATAPACKET>\r\n"_s;
    // Differs from the first document by one character, so swapped columns would be noticed, and
    // ends in blanks and a tab, which any trimming would remove.
    const QString after = QString(before).replace(u"甲"_s, u"乙"_s) + u"  \t"_s;
    TWorkerQueueRuleClient p;
    TClientDataSet snap;
    // An id that matches nothing supplies the columns without rows, ready for the append.
    snap.SetData(p.GetWorkerQueueChangeFileByID(u"none"_s));
    ASSERT_EQ(snap.RecordCount(), 0);
    snap.Append();
    snap.FieldByName(u"F_ID")->SetAsString(u"S1"_s);
    snap.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
    snap.FieldByName(u"F_SHOPID")->SetAsString(kSaveShop);
    snap.FieldByName(u"F_Type")->SetAsInteger(0);
    snap.FieldByName(u"F_STARTFILE")->SetAsString(before);
    snap.FieldByName(u"F_ENDFILE")->SetAsString(after);
    snap.Post();
    int errors = -2;
    QString message;
    p.SaveWorkerQueueChangeFile(snap.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();

    TClientDataSet read;
    read.SetData(p.GetWorkerQueueChangeFileByID(u"S1"_s));
    ASSERT_EQ(read.RecordCount(), 1);
    EXPECT_EQ(read.FieldByName(u"F_STARTFILE")->AsString(), before);
    EXPECT_EQ(read.FieldByName(u"F_ENDFILE")->AsString(), after);
    // The last argument selects the type and matches the 0 stored above.
    read.SetData(p.GetWorkerQueueChangeFile(u"2026-12-16 00:00:00"_s, u"2026-12-16 23:59:59"_s,
                                            kSaveShop, 0));
    EXPECT_EQ(read.RecordCount(), 1);
    read.SetData(
        p.GetWorkerQueueChangeFileDateAndType(u"2026-12-16"_s, u"2026-12-16"_s, kSaveShop));
    ASSERT_EQ(read.RecordCount(), 1);
    // The list by date leaves the documents out, so they are fetched only when one snapshot is
    // asked for by its id.
    EXPECT_FALSE(read.FindField(u"F_STARTFILE"));
    EXPECT_EQ(read.FieldByName(u"F_Type")->AsInteger(), 0);

    // The last automatic arrangement time is the shop's parameter row.
    EXPECT_TRUE(p.GetAutoWorkerQueueLastTimeByShop(kSaveShop).isEmpty());
    // The shop has no such parameter yet, so this call must create the row and not just update
    // one.
    EXPECT_TRUE(p.UpdateAutoWorkerQueueLastTimeByShop(kSaveShop, u"2026-12-16 14:00:00"_s));
    EXPECT_EQ(p.GetAutoWorkerQueueLastTimeByShop(kSaveShop), u"2026-12-16 14:00:00");
    // Checks the parameter row itself, so the answer above cannot have come from somewhere else.
    EXPECT_EQ(text(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? AND "
                   u"F_ID = 'AutoWorkerQueueLastTime'"_s,
                   {kSaveShop}),
              u"2026-12-16 14:00:00");
}

TEST_P(WorkerQueueSavesTest, TheDaysClockTotalsFollowAQueueDayAcrossMidnight)
{
    // The end time is earlier than the start time, so the queue day of the 16th runs from 10:00
    // until 02:00 on the 17th.
    exec(u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, F_ID, F_VALUE, F_TYPE) VALUES "
         u"(?, 'WorkerQueueStartTime', '10:00:00', '排钟'), "
         u"(?, 'WorkerQueueEndTime', '02:00:00', '排钟')"_s,
         {kSaveShop, kSaveShop});
    // An open bill with a clock started at 23:00 and one started the day before;
    // a checked-out bill with a clock of 12:00.
    int n = 0;
    // Stores a bill with one item and one clock per start time; an empty checkout id makes it an
    // open bill. The list must not be empty, because its first entry is also the bill's own time.
    auto bill = [&](const QString& id, const QString& checkout, const QList<QDateTime>& starts) {
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
             u"F_EARNEST, F_USERID, F_ISSTROKECARD, F_CHECKOUTID) "
             u"VALUES (?, ?, 'RM1', ?, 1, ?, 'admin', 0, ?)"_s,
             {id, kSaveShop, starts.first(), money(0), checkout});
        for (const QDateTime& s : starts) {
            // The counter runs on across bills: R1 gets L1 and L2, R2 gets L3. The clocks are
            // named WL1 to WL3, and the records further down refer to them by those names.
            const QString line = u"L%1"_s.arg(++n);
            exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
                 u"F_GATHERINGSUM, F_USERID, F_STARTDATETIME) "
                 u"VALUES (?, ?, '0003', ?, ?, ?, 'admin', ?)"_s,
                 {line, id, money(1), money(98), money(98), s});
            exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
                 u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
                 u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
                 u"VALUES (?, ?, ?, ?, 'A', 0, ?, ?, '1', 0, 0)"_s,
                 {QString(u"W"_s + line), line, id, kSaveFoot, money(1), money(1)});
        }
    };
    bill(u"R1"_s, QString(),
         {QDateTime(QDate(2026, 12, 16), QTime(23, 0)),
          QDateTime(QDate(2026, 12, 15), QTime(20, 0))});
    bill(u"R2"_s, u"K1"_s, {QDateTime(QDate(2026, 12, 16), QTime(12, 0))});

    struct Case
    {
        QDateTime now;
        int dayCheckedOut, dayOpen, allOpen;
    };
    // At 01:00 on the 17th the day of the 16th is still running: the 12:00 clock counts as checked
    // out and the 23:00 clock as open. At 03:00 it is over and both drop to 0. The open total is 2
    // throughout, as it also takes in the clock of the 15th.
    for (const Case& c : {Case{QDateTime(QDate(2026, 12, 17), QTime(1, 0)), 1, 1, 2},
                          Case{QDateTime(QDate(2026, 12, 17), QTime(3, 0)), 0, 0, 2},
                          Case{QDateTime(QDate(2026, 12, 16), QTime(23, 30)), 1, 1, 2}}) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        m_clock.reset();
        m_clock = std::make_unique<ScopedFixedClock>(c.now);
        int checkedOut = -1, open = -1, allOpen = -1;
        TWorkerQueueRuleClient().GetOneDayTotalAmountByShop(kSaveShop, checkedOut, open, allOpen);
        EXPECT_EQ(checkedOut, c.dayCheckedOut);
        EXPECT_EQ(open, c.dayOpen);
        EXPECT_EQ(allOpen, c.allOpen);
    }
    int checkedOut = -1, open = -1;
    // Asks by date and not by the current time, and gives the same totals for the 16th as the
    // running day did.
    TWorkerQueueRuleClient().GetTotalAmountByShopAndDate(kSaveShop, u"2026-12-16"_s,
                                                         u"2026-12-16"_s, checkedOut, open);
    EXPECT_EQ(checkedOut, 1);
    EXPECT_EQ(open, 1);

    // The clock records of the queue day: a queue clock and an added clock of A,
    // and a reward that is no clock.
    int r = 0;
    // Three records of one turn each, told apart by their kind: 2, 6 and 4. The last has no clock
    // to point at, so its link is bound as a typed NULL.
    for (const auto& [line, kind] :
         QList<std::pair<QString, int>>{{u"WL1"_s, 2}, {u"WL3"_s, 6}, {QString(), 4}})
        exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
             u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
             u"F_CONSUMEWORKERID, F_SHOPID) VALUES (?, 'A', ?, ?, '正常', ?, 1, 1, ?, ?)"_s,
             {u"930-S%1"_s.arg(++r), kSaveFoot, QDateTime(QDate(2026, 12, 16), QTime(23, 10)), kind,
              line.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(line),
              kSaveShop});
    TWorkerQueueRuleClient p;
    // Answers the turn count only if there is exactly one row; none or several both give -1.
    auto turns = [&](const OleVariant& packet) {
        TClientDataSet ds;
        ds.SetData(packet);
        return ds.RecordCount() == 1 ? ds.FieldByName(u"F_TURNTIMECOUNT")->AsInteger() : -1;
    };
    const QString from = u"2026-12-16 10:00:00"_s, to = u"2026-12-17 02:00:00"_s;
    // Two of the three turns count, as the reward is left out; with the last flag set one remains.
    // The added clock alone gives 1, and with no named clock there is no row, hence -1.
    EXPECT_EQ(turns(p.GetVStatisticsDataByDate(from, to, kSaveShop, false)), 2);
    EXPECT_EQ(turns(p.GetVStatisticsDataByDate(from, to, kSaveShop, true)), 1);
    EXPECT_EQ(turns(p.GetVStatisticsAddDataByDate(from, to, kSaveShop, false)), 1);
    EXPECT_EQ(turns(p.GetVStatisticsNamedDataByDate(from, to, kSaveShop, false)), -1);

    // The detail window's rows: each record with its bill; the day crosses midnight.
    TClientDataSet detail;
    // Both dates are the 16th, and the hours 10:00 to 02:00 carry the range into the next morning.
    // The reward is listed too, which makes three rows.
    detail.SetData(p.GetWorkerQueueStatisticsDetail(u"2026-12-16"_s, u"2026-12-16"_s, u"10:00:00"_s,
                                                    u"02:00:00"_s, kSaveShop, u"'A'"_s, true));
    ASSERT_EQ(detail.RecordCount(), 3);
    // Locate also moves to the row it finds, and the checks below read that row; the assertion
    // keeps them from reading another one.
    ASSERT_TRUE(detail.Locate(u"F_ID"_s, OleVariant(u"930-S1"_s)));
    // The bill is reached through the chain of record 930-S1, clock WL1, item L1 and bill R1.
    EXPECT_EQ(detail.FieldByName(u"F_RECEIVEID")->AsString(), u"R1");
    EXPECT_EQ(detail.FieldByName(u"F_SHOWWORKERID")->AsString(), u"301");
    EXPECT_TRUE(detail.FieldByName(u"F_CHECKOUTID")->AsString().isEmpty());
    // The last case above left the clock at 23:30, which is thirty minutes after WL1's start at
    // 23:00.
    EXPECT_EQ(detail.FieldByName(u"F_GlomMinutes")->AsInteger(), 30);
    // The item's nominal minutes as its goods row gives them, on either database.
    const int nominal = number(u"SELECT F_FALLTIME FROM T_GOODS WHERE F_ID = '0003'"_s);
    // A missing goods row would give -1 and an empty value 0; the comparison below means something
    // only with a real number of minutes.
    ASSERT_GT(nominal, 0);
    EXPECT_EQ(detail.FieldByName(u"F_STARTTIMES")->AsInteger(), nominal);
    detail.SetData(p.GetWorkerQueueStatisticsDetail(u"2026-12-16"_s, u"2026-12-16"_s, u"10:00:00"_s,
                                                    u"02:00:00"_s, kSaveShop, u"'B'"_s, true));
    EXPECT_EQ(detail.RecordCount(), 0);
}

// A clock record shows its technician's and the item's minister's numbers, its headship's name,
// its goods and its bill's room and tag by their numbers; a row gone leaves its cell empty. Two
// technician rows with one archive number show the record twice, as the joined read did.
TEST_P(WorkerQueueSavesTest, TheClockDetailNamesWhatItsRecordPointsAt)
{
    exec(u"INSERT INTO T_HEADSHIP (F_ID, F_NAME, F_ISQUEUE, F_ATTENDANCE, F_TYPE, F_ORDERINDEX, "
         u"F_AVAILABLE) VALUES (?, '足疗', 1, 1, 1, 1, 1)"_s,
         {kSaveFoot});
    // Ids and shown numbers differ on purpose (RM9 and V8, HB9 and 077), so a cell that showed the
    // id would fail.
    exec(u"INSERT INTO T_ROOM (F_ID, F_ROOMTYPEID, F_STATE, F_AMOUNT, F_CHECKINAMOUNT, F_SHOPID, "
         u"F_SHOWID, F_ISCHARGE, F_ISTAKE, F_ISLEAST, F_LEAST, F_ISAUDIOMUTING, "
         u"F_ISAUTOTEAREMIND, F_ISCHECKOUTALL) VALUES ('RM9', '90001', '空闲', 2, 0, ?, 'V8', 0, "
         u"0, 0, ?, 0, 1, 0)"_s,
         {kSaveShop, money(0)});
    exec(u"INSERT INTO T_HANDBRAND (F_ID, F_SHOPID, F_STATE, F_SHOWID, F_ISHIDE) "
         u"VALUES ('HB9', ?, '空闲', '077', 0)"_s,
         {kSaveShop});
    // Noon lies inside the 10:00 to 02:00 range that is read below.
    const QDateTime at(QDate(2026, 12, 16), QTime(12, 0));
    struct Bill
    {
        QString id, room, tag, goods, minister;
    };
    // R1: everything known; R2: its room, tag, goods and minister gone from their tables.
    for (const Bill& b : {Bill{u"R1"_s, u"RM9"_s, u"HB9"_s, u"0003"_s, u"B"_s},
                          Bill{u"R2"_s, u"RMX"_s, u"HBX"_s, u"GX"_s, u"X"_s}}) {
        // The second bill names a room and a tag that have no row; the inserts go through because
        // the references are not enforced here.
        exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_HANDBRANDID, F_DATETIME, "
             u"F_AMOUNT, F_EARNEST, F_USERID, F_ISSTROKECARD) VALUES (?, ?, ?, ?, ?, 1, ?, "
             u"'admin', 0)"_s,
             {b.id, kSaveShop, b.room, b.tag, at, money(0)});
        // The minister is stored by key, so B must later be shown as 302.
        exec(u"INSERT INTO T_CONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_AMOUNT, F_PRICE, "
             u"F_GATHERINGSUM, F_USERID, F_STARTDATETIME, F_MINISTERID) "
             u"VALUES (?, ?, ?, ?, ?, ?, 'admin', ?, ?)"_s,
             {QString(u"L"_s + b.id), b.id, b.goods, money(1), money(98), money(98), at,
              b.minister});
        exec(u"INSERT INTO T_CONSUMEWORKER (F_ID, F_CONSUMEID, F_RECEIVEID, F_HEADSHIPID, "
             u"F_WORKERID, F_ISNAMED, F_MONEYFACTOR, F_DEDUCTFACTOR, F_DEDUCTTYPE, "
             u"F_WALKTHROUGHINDEX, F_ISSTOPWALKTHROUGH) "
             u"VALUES (?, ?, ?, ?, 'A', 0, ?, ?, '1', 0, 0)"_s,
             {QString(u"WL"_s + b.id), QString(u"L"_s + b.id), b.id, kSaveFoot, money(1),
              money(1)});
        // Ids are built from the bill's id: record SR1 points at clock WLR1, which belongs to item
        // LR1 of bill R1.
        exec(u"INSERT INTO T_WORKERQUEUESTATISTICS (F_ID, F_WORKERID, F_HEADSHIPID, "
             u"F_DATETIME, F_TYPE, F_QUEUESTATE, F_TURNTIME, F_GOODSFULLTIME, "
             u"F_CONSUMEWORKERID, F_SHOPID) VALUES (?, 'A', ?, ?, '正常', 2, 1, 1, ?, ?)"_s,
             {QString(u"S"_s + b.id), kSaveFoot, at, QString(u"WL"_s + b.id), kSaveShop});
    }
    TWorkerQueueRuleClient p;
    // Reads with an empty technician filter, which stands for all technicians.
    auto read = [&](TClientDataSet& detail) {
        detail.SetData(p.GetWorkerQueueStatisticsDetail(u"2026-12-16"_s, u"2026-12-16"_s,
                                                        u"10:00:00"_s, u"02:00:00"_s,
                                                        kSaveShop, QString(), true));
    };
    TClientDataSet detail;
    read(detail);
    // The second record must be listed although four of the rows it refers to do not exist.
    ASSERT_EQ(detail.RecordCount(), 2);
    const int nominal = number(u"SELECT F_FALLTIME FROM T_GOODS WHERE F_ID = '0003'"_s);
    struct Expect
    {
        QString record, room, tag, goodsName, minister;
        int nominal;
    };
    // For SR2 the missing rows give empty texts and 0 minutes. Technician and headship exist for
    // both records, so the loop expects 301 and the same headship name each time.
    for (const Expect& e :
         {Expect{u"SR1"_s, u"V8"_s, u"077"_s,
                 text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '0003'"_s), u"302"_s, nominal},
          Expect{u"SR2"_s, QString(), QString(), QString(), QString(), 0}}) {
        SCOPED_TRACE(e.record.toStdString());
        ASSERT_TRUE(detail.Locate(u"F_ID"_s, OleVariant(e.record)));
        EXPECT_EQ(detail.FieldByName(u"F_SHOWWORKERID")->AsString(), u"301");
        EXPECT_EQ(detail.FieldByName(u"F_HEADSHIPNAME")->AsString(), u"足疗");
        EXPECT_EQ(detail.FieldByName(u"F_ROOMSHOWID")->AsString(), e.room);
        EXPECT_EQ(detail.FieldByName(u"F_HANDBRANDSHOWID")->AsString(), e.tag);
        EXPECT_EQ(detail.FieldByName(u"F_GOODSNAME")->AsString(), e.goodsName);
        EXPECT_EQ(detail.FieldByName(u"F_MINISTERSHOWID")->AsString(), e.minister);
        EXPECT_EQ(detail.FieldByName(u"F_STARTTIMES")->AsInteger(), e.nominal);
    }
    // The expected goods name was read from the table, so an empty one would have made that
    // comparison prove nothing.
    ASSERT_FALSE(text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = '0003'"_s).isEmpty());

    // A second technician row under A's archive number.
    exec(u"INSERT INTO T_WORKER (F_ID, F_ARCHIVESID, F_NAME, F_SEX, F_HEADSHIPID, F_STATE, "
         u"F_SHOPID, F_INDEX, F_INDEXTYPE, F_DEDUCTQUOTIETY, F_NAMEDEDUCTQUOTIETY, F_SALARY, "
         u"F_ISDEDUCTENABLE, F_ISCONTRACT, F_ISARCHIVES) VALUES ('399', 'A', 'A2', '女', ?, "
         u"'在职', ?, 9, 0, ?, ?, ?, 1, 0, 0)"_s,
         {kSaveFoot, kSaveShop, money(1), money(1), money(0)});
    // Two records times two technician rows with the key A give four rows, numbered 301 and 399.
    read(detail);
    QStringList shown;
    for (detail.First(); !detail.Eof(); detail.Next())
        shown << detail.FieldByName(u"F_ID")->AsString() + u':' +
                     detail.FieldByName(u"F_SHOWWORKERID")->AsString() + u':' +
                     detail.FieldByName(u"F_ROOMSHOWID")->AsString();
    // Sorted before comparing, as the order in which the rows arrive is not part of what is
    // tested.
    shown.sort();
    EXPECT_EQ(shown, (QStringList{u"SR1:301:V8"_s, u"SR1:399:V8"_s, u"SR2:301:"_s,
                                  u"SR2:399:"_s}));
}

// Parameterised tests run only once their suite is instantiated; this line gives the tests above
// the dialects they run with.
KIV_INSTANTIATE_FOR_DIALECTS(WorkerQueueSavesTest);
