/*
 * Checks the worker-leave and print-log rules through their client proxies against a real server.
 * Leave rows are written into the store by SQL, with times converted to the driver's form, and
 * results are read from the returned packets or by SQL from the tables. The tests on marks and
 * prints repeat the same call, since the rules must tell a first call from a later one.
 */
#include "DialectStore.h"

#include "../server/TestServer.h"
#include "core/AppServer.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ReportPrintRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server on the demo chain; leave rows are written straight into its store.
class LeavePrintLogRulesTest : public DialectPooledServerTest
{
protected:

    Store& store() { return server->server().store(); }
    // Converts through the driver, so the tests need not know how a dialect stores a time;
    // storeRead is the way back.
    QVariant at(const QDateTime& aAt)
    {
        return storeValue(store().driver(), OleVariant(TDateTime::fromDateTime(aAt)),
                          CatalogueFieldType::DateTime);
    }
    // Without aEnded the default is an invalid QDateTime, which is stored as NULL: the leave has
    // not been ended yet. F_DAYCOUNT is 1 whatever the span.
    void leave(int aId, const QString& aShop, const QDateTime& aBegin, const QDateTime& aEnd,
               const QDateTime& aEnded = {})
    {
        store().exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, "
                     "F_ENDTIME, F_ENDLEAVETIME, F_DAYCOUNT, F_STATE, F_ISLEAVE) "
                     "VALUES (?, ?, ?, ?, ?, ?, 1, ?, 1)"_s,
                     {aId, QString(u"W"_s + QString::number(aId)), aShop, at(aBegin), at(aEnd),
                      aEnded.isValid() ? at(aEnded) : QVariant(), u"请假"_s});
    }
    // First column of the first row. With no row it is an invalid QVariant, which reads as 0 or as
    // an empty text.
    QVariant value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? q.value(0) : QVariant();
    }
    // Keeps the packet's order, so comparing with a list checks the order of the rows too.
    QList<int> ids(const OleVariant& aPacket)
    {
        TClientDataSet ds;
        ds.SetData(aPacket);
        QList<int> out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(u"F_AUTOID")->AsInteger();
        return out;
    }
};

KIV_INSTANTIATE_FOR_DIALECTS(LeavePrintLogRulesTest);

QDateTime lprDay(int aDay, int aHour)
{
    return QDateTime(QDate(2026, 3, aDay), QTime(aHour, 0));
}

} // namespace

// The span 2 March 10:00 to 3 March 02:00: what is in force at some moment of it is listed,
// a leave still open after its planned end included.
TEST_P(LeavePrintLogRulesTest, TheLeaveListHoldsWhatIsInForceDuringTheSpanOfTheShop)
{
    if (IsSkipped())
        return;
    leave(1, u"001"_s, lprDay(2, 12), lprDay(2, 18));                 // within
    leave(2, u"001"_s, lprDay(1, 8), lprDay(5, 8));                   // around
    leave(3, u"001"_s, lprDay(3, 3), lprDay(3, 9));                   // after
    leave(4, u"001"_s, lprDay(1, 8), lprDay(1, 20), lprDay(1, 20));   // ended before
    leave(5, u"001"_s, lprDay(1, 8), lprDay(1, 20));                  // over, never ended
    leave(6, u"002"_s, lprDay(2, 12), lprDay(2, 18));                 // another shop
    TWorkerLeaveRuleClient rule;
    // Leave 3 starts at 03:00 on 3 March, an hour after the span ends. Leaves 4 and 5 have the
    // same planned times; only the NULL in F_ENDLEAVETIME keeps 5 in the list.
    EXPECT_EQ(ids(rule.GetBetweenDate(u"2026-03-02 10:00:00"_s, u"2026-03-03 02:00:00"_s,
                                      u"001"_s)),
              (QList<int>{1, 2, 5}));
    // The shop may also be a list of quoted ids, and a date may come without a time.
    EXPECT_EQ(ids(rule.GetBetweenDate(u"1900-01-01"_s, u"3000-01-01"_s, u"'001','002'"_s)),
              (QList<int>{1, 2, 3, 4, 5, 6}));
    // A text that is no date reaches the caller as an exception, not as an empty list.
    EXPECT_THROW(rule.GetBetweenDate(u"morgen"_s, QString(), u"001"_s), std::exception);
}

TEST_P(LeavePrintLogRulesTest, EachLeaveMarkIsWrittenOnceAndOnlyForAnExistingRecord)
{
    if (IsSkipped())
        return;
    // The clock is fixed so that the stored end time can be compared exactly.
    ScopedFixedClock clock(lprDay(2, 12));
    leave(1, u"001"_s, lprDay(2, 10), lprDay(2, 11));
    TWorkerLeaveRuleClient rule;
    // True means that this call set the mark: a repeated call and the unknown id 99 both give
    // false.
    EXPECT_TRUE(rule.UpdateIsStop(1));
    EXPECT_FALSE(rule.UpdateIsStop(1));
    EXPECT_FALSE(rule.UpdateIsStop(99));
    EXPECT_EQ(value(u"SELECT F_ISSTOP FROM T_LEAVE WHERE F_AUTOID = 1"_s).toInt(), 1);

    EXPECT_TRUE(rule.UpdateEedLeaveTime(1));
    // Moves the clock to 12:01, so a second write would show. The stored time must still be 12:00,
    // that of the first call.
    Clock::advanceSecs(60);
    EXPECT_FALSE(rule.UpdateEedLeaveTime(1));
    EXPECT_FALSE(rule.UpdateEedLeaveTime(99));
    const QVariant ended = value(u"SELECT F_ENDLEAVETIME FROM T_LEAVE WHERE F_AUTOID = 1"_s);
    EXPECT_EQ(storeRead(store().driver(), ended, CatalogueFieldType::DateTime)
                  .toDateTime()
                  .toDateTime(),
              lprDay(2, 12));
}

TEST_P(LeavePrintLogRulesTest, APrintIsCountedPerKindAndDocumentAndEachPrintIsLogged)
{
    if (IsSkipped())
        return;
    TReportPrintRuleClient rule;
    // The result is the number of prints of this document so far. The kind and the number together
    // identify it, and the queries below find the number in a column named after the kind.
    EXPECT_EQ(rule.AddPrintLog(u"001"_s, u"CheckOutID"_s, QString(), u"C1"_s, u"admin"_s), 1);
    EXPECT_EQ(rule.AddPrintLog(u"001"_s, u"CheckOutID"_s, QString(), u"C1"_s, u"收银01"_s), 2);
    // Another kind with the same number is another document.
    EXPECT_EQ(rule.AddPrintLog(u"001"_s, u"SupplentID"_s, QString(), u"C1"_s, u"admin"_s), 1);
    EXPECT_EQ(rule.AddPrintLog(u"001"_s, u"ConsumeWorkerID"_s, u"X1"_s, u"W1"_s, u"admin"_s), 1);
    // The third argument of AddPrintLog is what lands in F_CONSUMEID.
    EXPECT_EQ(value(u"SELECT F_CONSUMEID FROM T_REPORTPRINTLOG WHERE F_ConsumeWorkerID = ?"_s,
                    {u"W1"_s})
                  .toString(),
              u"X1"_s);
    EXPECT_EQ(value(u"SELECT F_Count FROM T_REPORTPRINTLOG WHERE F_CheckOutID = ?"_s, {u"C1"_s})
                  .toInt(),
              2);
    // Four accepted prints make four detail rows but three log rows, since the two prints of
    // CheckOutID C1 share one row with count 2.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_REPORTPRINTLOGDETAIL"_s).toInt(), 4);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_REPORTPRINTLOGDETAIL WHERE F_UserID = ?"_s,
                    {u"收银01"_s})
                  .toInt(),
              1);

    // A kind the log does not know, or no document, is refused and leaves no trace.
    EXPECT_THROW(rule.AddPrintLog(u"001"_s, u"Invoice'--"_s, QString(), u"C1"_s, u"admin"_s),
                 std::exception);
    // A number of blanks only counts as no document.
    EXPECT_THROW(rule.AddPrintLog(u"001"_s, u"CheckOutID"_s, QString(), u" "_s, u"admin"_s),
                 std::exception);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_REPORTPRINTLOG"_s).toInt(), 3);
}
