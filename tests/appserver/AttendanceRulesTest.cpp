/*
 * Runs attendance, leave and card-checkout calls through the station's proxies against a real
 * server, then reads the tables directly to see what was stored. Attendance rows are built in a
 * client dataset, and its change log is sent as one set. After a save, the log is merged so that
 * the next set holds just the newer changes, while a refused set is either kept for another user
 * or cancelled. The fixture's proxy takes its connection from the pool, so the pool has to be
 * installed first; the tests about rights use clients logged in as users holding only the listed
 * rights.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "core/AppServer.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A moment in March 2026, in local time: arDay(2, 14, 40) is 2026-03-02 14:40. Day 2 from 08:00 on
// lies inside the span that counts() asks for, day 1 lies before it.
QDateTime arDay(int aDay, int aHour, int aMinute = 0)
{
    return QDateTime(QDate(2026, 3, aDay), QTime(aHour, aMinute));
}

// The real server on the demo chain; attendance rows travel as a station saves them.
class AttendanceRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip in the base only leaves the base's SetUp, so this one has to stop by itself
        // before it uses the server.
        if (IsSkipped())
            return;
        server->installPool(2, 5000);
        // Sizes matter to the string fields only; dates and numbers pass 0. The fields must all be
        // defined before CreateDataSet.
        for (const auto& [name, type, size] :
             {std::tuple{u"F_ID", ftString, 20}, std::tuple{u"F_STATE", ftString, 10},
              std::tuple{u"F_SCHEDULEID", ftString, 10}, std::tuple{u"F_WORKERID", ftString, 20},
              std::tuple{u"F_DATETIME", ftDateTime, 0}, std::tuple{u"F_ONTIME", ftDateTime, 0},
              std::tuple{u"F_REMARK", ftString, 250}, std::tuple{u"F_SHOPID", ftString, 10},
              std::tuple{u"F_ISONDUTY", ftInteger, 0}, std::tuple{u"F_ISHANDCRAFT", ftSmallint, 0},
              std::tuple{u"F_ISOUT", ftInteger, 0}})
            rows.AddFieldDef(QString::fromUtf16(name), type, size);
        rows.CreateDataSet();
    }
    void TearDown() override { TestServer::removePool(); }

    Store& store() { return server->server().store(); }
    // First column of the first row, or a null QVariant when there is no row. Through toInt or
    // toString a missing row therefore reads as 0 or as empty text.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Adds a row to the local dataset only; nothing reaches the server before its Delta is saved.
    // Each row is marked as entered by hand and not as on duty, and F_ONTIME and F_REMARK stay
    // null. The posted row remains the current one, so a test can edit it further.
    void row(const QString& aId, const QString& aWorker, const QDateTime& aAt, bool aOut,
             const QString& aShift = u"001S01"_s, const QString& aShop = u"001"_s)
    {
        rows.Append();
        rows.FieldByName(u"F_ID")->SetAsString(aId);
        rows.FieldByName(u"F_STATE")->SetAsString(u"正常"_s);
        rows.FieldByName(u"F_SCHEDULEID")->SetAsString(aShift);
        rows.FieldByName(u"F_WORKERID")->SetAsString(aWorker);
        rows.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(aAt));
        rows.FieldByName(u"F_SHOPID")->SetAsString(aShop);
        rows.FieldByName(u"F_ISONDUTY")->SetAsInteger(0);
        rows.FieldByName(u"F_ISHANDCRAFT")->SetAsInteger(1);
        rows.FieldByName(u"F_ISOUT")->SetAsInteger(aOut ? 1 : 0);
        rows.Post();
    }
    // Sends all pending changes and expects them to be stored. Without the merge the next Delta
    // would carry these rows again and fail on their keys. A failed assertion leaves only this
    // helper, before the merge, and the test goes on.
    void save()
    {
        int errors = -1;
        QString message;
        rule().Save(rows.Delta(), errors, message);
        ASSERT_EQ(errors, 0) << message.toStdString();
        rows.MergeChangeLog();
    }
    // Clockings first, out rows second, for the business day from 08:00 on 2 March to 02:00 on 3
    // March. An empty shift or shop does not narrow the count. The -1 start values show up in the
    // result if the call fills nothing in.
    std::pair<int, int> counts(const QString& aWorker, const QString& aShift = QString(),
                               const QString& aShop = u"001"_s)
    {
        int attendance = -1;
        int out = -1;
        rule().GetCountByWorkerId(u"2026-03-02 08:00:00"_s, u"2026-03-03 02:00:00"_s, aWorker,
                                  aShift, aShop, attendance, out);
        return {attendance, out};
    }

    TClientDataSet rows;
    // Made once the pool is there.
    std::unique_ptr<TAttendanceRuleClient> proxy;
    // Built on first use, because a proxy made as a plain member would be constructed before SetUp
    // installs the pool.
    TAttendanceRuleClient& rule()
    {
        if (!proxy)
            proxy = std::make_unique<TAttendanceRuleClient>();
        return *proxy;
    }
};

KIV_INSTANTIATE_FOR_DIALECTS(AttendanceRulesTest);

// One field of every row as text, in the order of the packet, so comparing the list checks the
// sorting as well as the content.
QStringList arIds(const OleVariant& aPacket, const char16_t* aField = u"F_ID")
{
    TClientDataSet ds;
    ds.SetData(aPacket);
    ds.Open();
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(QStringView(aField))->AsString();
    return out;
}

} // namespace

// Out rows and clockings are counted apart, within the business day, per worker, shift and
// shop; the parity of the out rows is what the boards read.
TEST_P(AttendanceRulesTest, OutRowsAndClockingsAreCountedApartWithinTheSpan)
{
    if (IsSkipped())
        return;
    EXPECT_EQ(counts(u"001-0001"_s), std::pair(0, 0)) << "nobody has rows yet";
    row(u"001-A1"_s, u"001-0001"_s, arDay(2, 9), false);     // on duty
    row(u"001-A2"_s, u"001-0001"_s, arDay(2, 14), true);     // out
    row(u"001-A3"_s, u"001-0001"_s, arDay(2, 14, 40), true); // back
    row(u"001-A4"_s, u"001-0001"_s, arDay(2, 16), true);     // out again
    row(u"001-A5"_s, u"001-0001"_s, arDay(1, 14), true);     // the day before
    row(u"001-A6"_s, u"001-0002"_s, arDay(2, 14), true);     // someone else
    row(u"001-A7"_s, u"001-0001"_s, arDay(2, 15), true, u"001S02"_s);
    row(u"002-A8"_s, u"001-0001"_s, arDay(2, 15), true, u"001S01"_s, u"002"_s);
    save();
    // The clocking is A1; the out rows are A2, A3, A4 and A7. A5 falls before the span, A6 is
    // another worker's and A8 belongs to shop 002.
    EXPECT_EQ(counts(u"001-0001"_s), std::pair(1, 4)) << "both shifts of shop 001";
    // Naming the shift drops A7, which leaves A2, A3 and A4: out, back, out again.
    EXPECT_EQ(counts(u"001-0001"_s, u"001S01"_s), std::pair(1, 3)) << "odd: he is out";
    EXPECT_EQ(counts(u"001-0002"_s, u"001S01"_s), std::pair(0, 1));
    // A7 is still excluded by its shift, but A8 of shop 002 now counts, so three becomes four.
    EXPECT_EQ(counts(u"001-0001"_s, u"001S01"_s, QString()), std::pair(1, 4)) << "any shop";

    // The shift's out rows of every worker, in time order; the clockings apart.
    EXPECT_EQ(arIds(rule().GetByDateID(u"2026-03-02 08:00:00"_s, u"2026-03-03 02:00:00"_s,
                                       QString(), u"001S01"_s, u"001"_s, true)),
              (QStringList{u"001-A2"_s, u"001-A6"_s, u"001-A3"_s, u"001-A4"_s}));
    // Bare dates at both ends still find the 09:00 clocking, so the end date is not taken as
    // midnight at its start. The out rows of the same day stay away because the last argument asks
    // for clockings.
    EXPECT_EQ(arIds(rule().GetByDateID(u"2026-03-02"_s, u"2026-03-02"_s, u"001-0001"_s, QString(),
                                       u"001"_s, false)),
              (QStringList{u"001-A1"_s}));
    int attendance = 0, out = 0;
    // Text that is no date has to raise an error; it must not pass as an open span and return a
    // count.
    EXPECT_THROW(rule().GetCountByWorkerId(u"gestern"_s, QString(), u"001-0001"_s, QString(),
                                           u"001"_s, attendance, out),
                 std::exception);
}

TEST_P(AttendanceRulesTest, ASaveIsAllOrNothing)
{
    if (IsSkipped())
        return;
    row(u"001-B1"_s, u"001-0001"_s, arDay(2, 14), true);
    save();
    // The same key again and a new row: neither is kept.
    row(u"001-B2"_s, u"001-0001"_s, arDay(2, 15), true);
    // The good row B2 comes first in the set, so it would survive if rows were stored one by one
    // up to the failing key.
    row(u"001-B1"_s, u"001-0001"_s, arDay(2, 16), true);
    int errors = 0;
    QString message;
    // Called directly because save() expects zero errors.
    rule().Save(rows.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(message.isEmpty());
    // The one row is B1 from the first save; B2 was rolled back with the duplicate.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE"_s).toInt(), 1);
}

// The board's going out and coming back are new rows any front desk adds; changing a stored
// row asks the manual attendance's right to edit (243), deleting one its right to delete
// (244), and a set that does either stores nothing of itself without it.
TEST_P(AttendanceRulesTest, StoredRowsAreChangedOrDeletedOnlyWithTheManualAttendanceRights)
{
    if (IsSkipped())
        return;
    row(u"001-C1"_s, u"001-0001"_s, arDay(2, 9), false);
    row(u"001-C2"_s, u"001-0001"_s, arDay(2, 14), true);
    save();
    auto nobody = userWithOnlyRights(*server, u"norights"_s, {});
    auto editor = userWithOnlyRights(*server, u"attedit"_s, {243});
    auto remover = userWithOnlyRights(*server, u"attdel"_s, {244});
    // Empty text means stored; otherwise it is the refusal, whether it was thrown or came back
    // with an error count. A thrown refusal returns before the merge, so the same changes stay
    // pending and the next user's call sends them again.
    auto saveAs = [&](RpcClient& c) {
        int errors = -1;
        QString message;
        try {
            TAttendanceRuleClient(&c).Save(rows.Delta(), errors, message);
        } catch (const EKivException& e) {
            return e.message();
        }
        rows.MergeChangeLog();
        return errors == 0 ? QString() : message;
    };
    auto state = [&](const QString& id) {
        return value(u"SELECT F_STATE FROM T_ATTENDANCE WHERE F_ID = ?"_s, {id}).toString();
    };

    // Late, typed over a stored row: refused without 243, with the new row beside it.
    rows.Locate(u"F_ID"_s, OleVariant(u"001-C1"_s));
    rows.Edit();
    rows.FieldByName(u"F_STATE")->SetAsString(u"迟到"_s);
    rows.Post();
    row(u"001-C3"_s, u"001-0001"_s, arDay(2, 15), true);
    EXPECT_TRUE(saveAs(*nobody).contains(u"权限"_s));
    EXPECT_EQ(state(u"001-C1"_s), u"正常"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_ID = '001-C3'"_s).toInt(), 0);
    // The same pending set, the changed C1 and the new C3, now goes through under the editor.
    EXPECT_EQ(saveAs(*editor), QString());
    EXPECT_EQ(state(u"001-C1"_s), u"迟到"_s);

    rows.Locate(u"F_ID"_s, OleVariant(u"001-C2"_s));
    rows.Delete();
    // The deletion stays pending after this refusal and is what the remover sends next.
    EXPECT_TRUE(saveAs(*editor).contains(u"权限"_s)) << "243 does not delete";
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_ID = '001-C2'"_s).toInt(), 1);
    EXPECT_EQ(saveAs(*remover), QString());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_ID = '001-C2'"_s).toInt(), 0);

    // His own going out, a new row, needs no right.
    row(u"001-C4"_s, u"001-0002"_s, arDay(2, 16), true);
    EXPECT_EQ(saveAs(*nobody), QString());
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE WHERE F_ID = '001-C4'"_s).toInt(), 1);

    // The manual window's deletion asks 244, as the window does.
    QString message;
    EXPECT_THROW(TAttendanceRuleClient(editor.get()).DeleteAttenDanceDataByID(u"001-C4"_s, message),
                 EKivException);
    EXPECT_TRUE(TAttendanceRuleClient(remover.get()).DeleteAttenDanceDataByID(u"001-C4"_s, message))
        << message.toStdString();
}

// A clocking typed in by hand asks the manual attendance's right to add (242), and is refused
// when it repeats a clocking already stored, as a swipe would be; the room board's outings,
// marked alike, need no right.
TEST_P(AttendanceRulesTest, AHandEnteredClockingAsksItsRightAndIsNotTakenTwice)
{
    if (IsSkipped())
        return;
    auto lister = userWithOnlyRights(*server, u"attlist"_s, {245});
    auto adder = userWithOnlyRights(*server, u"attadd"_s, {242});
    // Saves one row at 09:20 for a shift starting at 09:00, as a clocking or as an outing. Unlike
    // the helper of the previous test it cancels a refused row, so each call sends its own row
    // alone.
    const auto saveAs = [&](RpcClient& c, const QString& id, bool out) {
        row(id, u"001-0001"_s, arDay(2, 9, 20), out);
        // Reopens the row that row() has just posted. It is still unsaved, so the server receives
        // one new row with these values, not a change to a stored one.
        rows.Edit();
        rows.FieldByName(u"F_ONTIME")->SetAsDateTime(TDateTime::fromDateTime(arDay(2, 9)));
        rows.FieldByName(u"F_ISONDUTY")->SetAsInteger(1);
        rows.Post();
        // Stays -1 when the call throws, so a thrown refusal also takes the cancelling branch
        // below.
        int errors = -1;
        QString message;
        try {
            TAttendanceRuleClient(&c).Save(rows.Delta(), errors, message);
        } catch (const EKivException& e) {
            message = e.message();
        }
        if (errors == 0)
            rows.MergeChangeLog();
        else
            rows.CancelUpdates();
        return errors == 0 ? QString() : message;
    };
    EXPECT_TRUE(saveAs(*lister, u"001-M1"_s, false).contains(u"权限"_s));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE"_s).toInt(), 0);
    EXPECT_EQ(saveAs(*adder, u"001-M1"_s, false), QString());
    // M2 has a fresh key, so the refusal comes from repeating M1's worker, shift and time, and its
    // text names the shift.
    EXPECT_EQ(saveAs(*adder, u"001-M2"_s, false), u"早班:已经签到成功!"_s);
    EXPECT_EQ(saveAs(*lister, u"001-M3"_s, true), QString()) << "the board's outing";
    // M1 and the outing M3; both refused clockings left nothing behind.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_ATTENDANCE"_s).toInt(), 2);
}

TEST_P(AttendanceRulesTest, TheOpenLeavesOfAWorkerAreThoseNobodyEnded)
{
    if (IsSkipped())
        return;
    // Writes the leave straight into the table, with the time converted to the form the current
    // database driver stores. A leave nobody ended has a null F_ENDLEAVETIME.
    auto leave = [this](int aId, const QString& aWorker, const QString& aShop, bool aEnded) {
        const QVariant at =
            storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(arDay(2, 9))),
                       CatalogueFieldType::DateTime);
        store().exec(
            u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, F_ENDTIME, "
            "F_ENDLEAVETIME, F_DAYCOUNT, F_STATE, F_ISLEAVE) VALUES (?, ?, ?, ?, ?, ?, 1, ?, 1)"_s,
            {aId, aWorker, aShop, at, at, aEnded ? at : QVariant(), u"事假"_s});
    };
    // Number 7 goes in before 3, so the expected order 3, 7 cannot come from insertion order.
    leave(7, u"001-0003"_s, u"001"_s, false);
    leave(3, u"001-0003"_s, u"001"_s, false);
    leave(4, u"001-0003"_s, u"001"_s, true);
    leave(5, u"001-0003"_s, u"002"_s, false);
    leave(6, u"001-0004"_s, u"001"_s, false);
    TWorkerLeaveRuleClient leaves;
    // Leave 4 is ended, 5 belongs to shop 002 and 6 to another worker.
    EXPECT_EQ(arIds(leaves.GetUnLeaveByWorkerId(u"001-0003"_s, u"001"_s), u"F_AUTOID"),
              (QStringList{u"3"_s, u"7"_s}));
    // An empty shop means every shop, which adds leave 5.
    EXPECT_EQ(arIds(leaves.GetUnLeaveByWorkerId(u"001-0003"_s, QString()), u"F_AUTOID"),
              (QStringList{u"3"_s, u"5"_s, u"7"_s}));
    EXPECT_TRUE(arIds(leaves.GetUnLeaveByWorkerId(u"001-0009"_s, u"001"_s), u"F_AUTOID").isEmpty());
    // A worker id that looks like SQL is a worker id, nothing more.
    EXPECT_TRUE(
        arIds(leaves.GetUnLeaveByWorkerId(u"x' OR '1'='1"_s, QString()), u"F_AUTOID").isEmpty());
}

// Until consumption cards check out bills themselves the call touches nothing and succeeds.
TEST_P(AttendanceRulesTest, TheAutomaticCardCheckoutChecksOutNothingYet)
{
    if (IsSkipped())
        return;
    // Counted before the call and compared afterwards, so the test does not depend on how many
    // unpaid bills the demo data holds.
    const int open = value(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_CHECKOUTID IS NULL"_s).toInt();
    EXPECT_NO_THROW(TExpenseCardRuleClient().AutoCheckoutByExpenseCard(u"001"_s));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_RECEIVE WHERE F_CHECKOUTID IS NULL"_s).toInt(), open);
}

// The demo shop's technicians have shifts with windows to go out in.
TEST_P(AttendanceRulesTest, TheDemoShiftsHaveOutWindows)
{
    if (IsSkipped())
        return;
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_SCHEDULE WHERE F_SHOPID = ? AND F_OUTTIME IS NOT NULL "
                    "AND F_OUTTIMEOFF IS NOT NULL"_s,
                    {u"001"_s})
                  .toInt(),
              2);
    // Null and empty text both count as having no shift. A queue entry without one could not be
    // matched to an out window.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_WORKERQUEUE WHERE F_SHOPID = ? AND "
                    "(F_SCHEDULEID IS NULL OR F_SCHEDULEID = '')"_s,
                    {u"001"_s})
                  .toInt(),
              0);
}
