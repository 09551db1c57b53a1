/*
 * Checks over real client connections that a leave can be ended and deleted once, and only by a
 * user holding the right for it. The fixture seeds leaves 51 and 52, both not ended; one test
 * races two stations for 51, the other logs in users with chosen rights and works on 52. A rule
 * says no in two ways: a bad argument or a missing right throws, while a leave already ended or
 * not there returns false.
 */
#include "DialectStore.h"
#include "TwoStations.h"

#include "../server/TestServer.h"
#include "core/AppServer.h"
#include "dataset/ClientDataSet.h"
#include "proxies/WorkerLeaveRuleClient.h"

#include "DateTime.h"
#include "Exception.h"
#include "store/UserPassword.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace worker_leave_end_rules_test {

// Ending and deleting leave on the real server: each once, each behind its right.
class WorkerLeaveEndRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so it is asked for again
        // before the server is used.
        if (IsSkipped())
            return;
        server->installPool(2, 5000);
        // F_ENDLEAVETIME is left out of the insert and stays null, which the tests read as not
        // ended. The day count starts at 2.
        for (int id : {51, 52}) {
            const QVariant at = storeValue(
                store().driver(),
                OleVariant(TDateTime::fromDateTime(QDateTime(QDate(2024, 3, 4), QTime(10, 0)))),
                CatalogueFieldType::DateTime);
            store().exec(u"INSERT INTO T_LEAVE (F_AUTOID, F_WORKERID, F_SHOPID, F_BEGINTIME, "
                         u"F_ENDTIME, F_DAYCOUNT, F_STATE, F_ISLEAVE) "
                         u"VALUES (?, '001-0002', '001', ?, ?, ?, '请假', 1)"_s,
                         {id, at, at,
                          storeValue(store().driver(), OleVariant(Currency(2)),
                                     CatalogueFieldType::Currency)});
        }
    }
    void TearDown() override { TestServer::removePool(); }
    Store& store() { return server->server().store(); }
    // A missing row and a null column give different texts, so a leave that has vanished cannot
    // pass for one that is merely not ended.
    QString value(const QString& sql, const QVariantList& binds = {})
    {
        QSqlQuery q = store().exec(sql, binds);
        return q.next() ? (q.value(0).isNull() ? u"<null>"_s : q.value(0).toString()) : u"<none>"_s;
    }
};

KIV_INSTANTIATE_FOR_DIALECTS(WorkerLeaveEndRulesTest);

} // namespace worker_leave_end_rules_test

using namespace worker_leave_end_rules_test;

// Two stations ending one leave at once: one stamps it, the other is told it was ended
// already; a day count that is no number is refused before anything is written.
TEST_P(WorkerLeaveEndRulesTest, ALeaveIsEndedOnce)
{
    if (IsSkipped())
        return;
    TWorkerLeaveRuleClient rule;
    QString message;
    EXPECT_THROW(rule.EndLeave(51, u"2024-03-05 12:00:00"_s, u"x; DROP"_s, message), EKivException);
    EXPECT_EQ(value(u"SELECT F_ENDLEAVETIME FROM T_LEAVE WHERE F_AUTOID = 51"_s), u"<null>"_s);

    TwoStations stations(*server);
    bool a = false, b = false;
    QString messageA, messageB;
    // Each station writes its own flag and message, so the two calls share no variable of the
    // test.
    stations.race(
        [&](RpcClient& c) {
            a = TWorkerLeaveRuleClient(&c).EndLeave(51, u"2024-03-05 12:00:00"_s, u"1.50"_s,
                                                    messageA);
        },
        [&](RpcClient& c) {
            b = TWorkerLeaveRuleClient(&c).EndLeave(51, u"2024-03-05 16:00:00"_s, u"1.50"_s,
                                                    messageB);
        });
    // Either station may win, so the sum is checked and not the winner; the message is then taken
    // from whichever lost.
    EXPECT_EQ(int(a) + int(b), 1);
    EXPECT_EQ(a ? messageB : messageA, u"该请假单已销假！"_s);
    TClientDataSet ended;
    ended.SetData(rule.GetByAutoID(51));
    ended.Open();
    // The text 1.50 from the winning call has replaced the seeded 2.
    EXPECT_EQ(ended.FieldByName(u"F_DAYCOUNT")->AsFloat(), 1.5);
    EXPECT_FALSE(rule.EndLeave(99, u"2024-03-05 12:00:00"_s, u"1"_s, message));
    EXPECT_EQ(message, u"请假单不存在！"_s);
}

// Deleting needs right 100 and ending right 250 or 100 (the leave list's and the board's
// roads), asked by the server whatever the station checked; with them the row goes once.
TEST_P(WorkerLeaveEndRulesTest, DeletingAndEndingNeedTheirRights)
{
    if (IsSkipped())
        return;
    // Right 99 (enter leave) only.
    QString rights(300, u'0');
    // Right n stands at index n - 1 of the text, so right 99 is index 98 and right 100, used
    // further down, is index 99.
    rights[98] = u'6';
    store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                 u"F_SHOPID) VALUES ('clerk', ?, ?, 0, '001')"_s,
                 {hashUserPassword(u"c-pw"_s), rights});
    const std::unique_ptr<RpcClient> clerk = server->openClient(u"clerk"_s, u"c-pw"_s);
    // The rule client gets a plain pointer; the unique_ptr above keeps the connection alive for as
    // long as it is used.
    TWorkerLeaveRuleClient denied(clerk.get());
    QString message;
    EXPECT_THROW(denied.DeleteByAutoID(52, message), EKivException);
    EXPECT_THROW(denied.EndLeave(52, u"2024-03-05 12:00:00"_s, u"1"_s, message), EKivException);
    // Both refusals are checked in the table too: the row is still there and still not ended.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_AUTOID = 52"_s), u"1"_s);
    EXPECT_EQ(value(u"SELECT F_ENDLEAVETIME FROM T_LEAVE WHERE F_AUTOID = 52"_s), u"<null>"_s);

    // Right 100 alone, as the board's end of leave asks: the leave is ended.
    rights[98] = u'0';
    // Right 99 was cleared just before, so 100 is the only right the foreman holds.
    rights[99] = u'6';
    store().exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
                 u"F_SHOPID) VALUES ('foreman', ?, ?, 0, '001')"_s,
                 {hashUserPassword(u"f-pw"_s), rights});
    const std::unique_ptr<RpcClient> foreman = server->openClient(u"foreman"_s, u"f-pw"_s);
    EXPECT_TRUE(TWorkerLeaveRuleClient(foreman.get())
                    .EndLeave(52, u"2024-03-05 12:00:00"_s, u"1"_s, message))
        << message.toStdString();
    EXPECT_NE(value(u"SELECT F_ENDLEAVETIME FROM T_LEAVE WHERE F_AUTOID = 52"_s), u"<null>"_s);

    TWorkerLeaveRuleClient rule;
    // Leave 52 has been ended by now and can still be deleted; the second call finds no row and
    // answers false.
    EXPECT_TRUE(rule.DeleteByAutoID(52, message));
    EXPECT_FALSE(rule.DeleteByAutoID(52, message));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_AUTOID = 52"_s), u"0"_s);
}
