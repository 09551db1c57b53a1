/*
 * Checks on-the-spot authorisation end to end: a station logged in as the cashier asks the server
 * whether a named user's password or finger grants a right, then stores a record of the grant.
 * SetUp gives the users known passwords and opens the connection that most tests wrap in rule
 * clients, while SQL run straight on the server's store arranges data and reads results back. One
 * test calls the dispatcher in process instead, so that it can look into the session. The check
 * answers 0 for granted, 1 for an unknown user, 2 for a wrong password, 3 for a stopped user and 4
 * for a right not held.
 */
#include "DialectStore.h"
#include "PgTestServer.h"

#include "../server/TestServer.h"
#include "core/AppServer.h"
#include "core/LoginTokens.h"
#include "core/ServerContext.h"
#include "dataset/ClientDataSet.h"
#include "proxies/TempAccreditRuleClient.h"
#include "proxies/UserRuleClient.h"
#include "store/UserPassword.h"

#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server on the demo chain, on both databases, with users whose passwords the
// test knows. The demo cashier's role grants the front desk's rights (34 among them, not
// 200). The test's connection works as the cashier.
class TempAccreditRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        // A skip inside the base SetUp only returns from that function, so this one must stop too
        // before it touches the server.
        if (IsSkipped())
            return;
        exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'admin'"_s,
             {hashUserPassword(u"admin-pw"_s)});
        exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'cashier'"_s,
             {hashUserPassword(u"cash-pw"_s)});
        // A stopped user holding every right, and one whose role has no row: its own
        // rights count.
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID, F_ROLENAME) VALUES (?, ?, '666', 1, '001', NULL), "
             u"(?, ?, '65', 0, NULL, '无此角色')"_s,
             {u"gone"_s, hashUserPassword(u"gone-pw"_s), u"roaming"_s,
              hashUserPassword(u"roam-pw"_s)});
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        // The login has to follow the password updates above, since it uses the plain text of the
        // digest just stored.
        server->logIn(*conn, u"cashier"_s, u"cash-pw"_s);
    }

    void exec(const QString& sql, const QVariantList& values = {})
    {
        server->server().store().exec(sql, values);
    }
    // Gives the first column of the first row, or a null QVariant when no row matches, which
    // toInt() turns into 0.
    QVariant value(const QString& sql)
    {
        QSqlQuery q = server->server().store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    // Builds the record's columns on the client instead of loading an empty packet from the
    // server. CreateDataSet comes last because it makes the fields from the definitions added
    // before it.
    static void defineAccreditRow(TClientDataSet& row)
    {
        row.AddFieldDef(u"F_ID"_s, ftString, 30);
        row.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
        row.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
        row.AddFieldDef(u"F_USERID"_s, ftString, 50);
        row.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
        row.AddFieldDef(u"F_POPEDOMNAME"_s, ftString, 30);
        row.AddFieldDef(u"F_ACCREDITTYPE"_s, ftString, 20);
        row.CreateDataSet();
    }

    // Stays null when the test is skipped. The fingerprint pass replaces it, so a proxy made from
    // conn.get() must not outlive that change.
    std::unique_ptr<RpcClient> conn;
};

struct AccreditCase
{
    const char* name;
    QString user;
    QString password;
    // Rights count from 1 into the user's string of digits, 6 meaning held: roaming's '65' holds
    // right 1 and lacks right 2. 0 asks for the password alone; a negative number or one past the
    // end is answered as not held.
    int popedom;
    bool byFingerPrint;
    // The answer expected when the server accepts fingerprints; the loop derives the one for the
    // other setting.
    int state;
};

} // namespace

TEST_P(TempAccreditRulesTest, CheckUserAccreditAnswersEachState)
{
    // The password is judged before the stopped state: gone with "x" gets 2, and only with the
    // right password 3.
    const QList<AccreditCase> cases = {
        {"AdminHoldsTheRight", u"admin"_s, u"admin-pw"_s, 200, false, 0},
        {"CashierRoleLacksIt", u"cashier"_s, u"cash-pw"_s, 200, false, 4},
        {"CashierRoleHoldsTheCheckout", u"cashier"_s, u"cash-pw"_s, 34, false, 0},
        {"PastTheEndOfTheRights", u"cashier"_s, u"cash-pw"_s, 400, false, 4},
        {"NegativeRight", u"admin"_s, u"admin-pw"_s, -3, false, 4},
        {"NoSuchUser", u"nobody"_s, u"admin-pw"_s, 200, false, 1},
        {"ARoleIsNoUser", u"管理员"_s, QString(), 200, false, 1},
        {"WrongPassword", u"admin"_s, u"admin-pW"_s, 200, false, 2},
        {"EmptyPassword", u"admin"_s, QString(), 200, false, 2},
        {"Stopped", u"gone"_s, u"gone-pw"_s, 1, false, 3},
        {"StoppedWrongPasswordTellsThePassword", u"gone"_s, u"x"_s, 1, false, 2},
        {"MissingRoleOwnRightsHeld", u"roaming"_s, u"roam-pw"_s, 1, false, 0},
        {"MissingRoleOwnRightsNotHeld", u"roaming"_s, u"roam-pw"_s, 2, false, 4},
        {"ZeroChecksThePasswordOnly", u"cashier"_s, u"cash-pw"_s, 0, false, 0},
        {"ZeroWrongPassword", u"cashier"_s, u"bad"_s, 0, false, 2},
        {"FingerPrintSkipsThePassword", u"admin"_s, QString(), 200, true, 0},
        {"FingerPrintRightNotHeld", u"cashier"_s, QString(), 200, true, 4},
        {"FingerPrintStopped", u"gone"_s, QString(), 1, true, 3},
        {"FingerPrintNoSuchUser", u"nobody"_s, QString(), 1, true, 1},
    };
    // Without the server's [Login] FingerPrint a finger proves nothing: the empty password
    // of a known user is wrong (2). With it the finger stands for the password.
    for (const bool fingers : {false, true}) {
        if (fingers) {
            server->setFingerPrintLogin(true);
            conn = server->openClient(u"cashier"_s, u"cash-pw"_s);
        }
        // Made anew in each pass, after conn may have been replaced, because it works on the raw
        // pointer.
        TUserRuleClient proxy(conn.get());
        // Four of the cases use a finger and both passes run them, which makes the 8 log rows
        // counted at the end; refused attempts are therefore logged as well.
        for (const AccreditCase& c : cases) {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(fingers ? "fingerprints on" : "fingerprints off");
            // With fingerprints off, FingerPrintStopped turns from 3 into 2, while
            // FingerPrintNoSuchUser stays 1 because the user is looked up first.
            const int expected = c.byFingerPrint && !fingers && c.state != 1 ? 2 : c.state;
            int state = -1;
            EXPECT_EQ(
                proxy.CheckUserAccredit(c.user, c.password, c.popedom, c.byFingerPrint, state),
                expected == 0);
            EXPECT_EQ(state, expected);
        }
    }
    // Every fingerprint authorisation is journalled with the station it came from.
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_USERLOG WHERE F_OPERATION = '指纹授权'"_s).toInt(), 8);
}

TEST_P(TempAccreditRulesTest, TheRoleDecidesOverTheUsersOwnRights)
{
    // The cashier now holds all 307 rights personally, yet 200 is still refused: own rights count
    // only when the role has no row, as with roaming.
    exec(u"UPDATE T_USER SET F_POPEDOMVALUE = ? WHERE F_USERNAME = 'cashier'"_s,
         {QString(307, u'6')});
    TUserRuleClient proxy(conn.get());
    int state = -1;
    EXPECT_FALSE(proxy.CheckUserAccredit(u"cashier"_s, u"cash-pw"_s, 200, false, state));
    EXPECT_EQ(state, 4);
}

TEST_P(TempAccreditRulesTest, TheCheckLeavesTheSessionsUserAlone)
{
    const std::shared_ptr<const RpcDispatcher> d = server->server().dispatcher();
    RpcSession session;
    session.user = QString::fromUtf16(TestServer::User);
    d->startSession(session);
    // Going through the dispatcher without a socket keeps the session in the test's hands, so the
    // login can be compared before and after the check.
    const auto* context = static_cast<const ServerContext*>(session.context.get());
    ASSERT_NE(context, nullptr);
    RpcReply login = d->dispatch(
        session, {1, u"TUserRule.Login"_s, {rpcParam(0, u"cashier"_s), rpcParam(1, u"cash-pw"_s)}});
    ASSERT_TRUE(login.ok) << login.errorMessage.toStdString();
    ASSERT_NE(context->login, nullptr);
    ASSERT_EQ(context->login->user().name, u"cashier"_s);
    RpcReply check = d->dispatch(session, {2,
                                           u"TUserRule.CheckUserAccredit"_s,
                                           {rpcParam(0, u"admin"_s), rpcParam(1, u"admin-pw"_s),
                                            rpcParam(2, 200), rpcParam(3, false)}});
    ASSERT_TRUE(check.ok) << check.errorMessage.toStdString();
    ASSERT_NE(context->login, nullptr);
    // Admin's password was accepted in between, but the session must go on with the cashier's
    // identity and rights.
    EXPECT_EQ(context->login->user().name, u"cashier"_s);
    // No answer carries a digest: the state and the result are all there is.
    const QString digest =
        value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s).toString();
    // Comparing only the first 16 characters also catches a digest that was cut short.
    for (const RpcParam& p : check.params)
        EXPECT_FALSE(p.value.toString().contains(digest.left(16)));
    EXPECT_EQ(check.params.size(), 2u);
}

TEST_P(TempAccreditRulesTest, SaveAddsTheRowsAndRefusesChanges)
{
    // The row stands for a grant the server gave this station.
    exec(u"INSERT INTO T_POPEDOM (F_ID, F_NAME, F_VALUE) VALUES (200, '结帐信息', 200)"_s);
    int state = -1;
    // The grant is obtained on the same connection that saves the record, for the right whose name
    // the row carries.
    ASSERT_TRUE(TUserRuleClient(conn.get())
                    .CheckUserAccredit(u"admin"_s, u"admin-pw"_s, 200, false, state));
    TClientDataSet row;
    defineAccreditRow(row);
    row.Append();
    row.SetFieldValue(u"F_ID", OleVariant(u"0010000001"_s));
    row.SetFieldValue(u"F_DATETIME", OleVariant(TDateTime::fromDateTime(
                                         QDateTime(QDate(2026, 12, 16), QTime(9, 30)))));
    row.SetFieldValue(u"F_SHOPID", OleVariant(u"001"_s));
    // F_USERID is the user logged in at the station, F_USERNAME the one whose password gave the
    // grant.
    row.SetFieldValue(u"F_USERID", OleVariant(u"cashier"_s));
    row.SetFieldValue(u"F_USERNAME", OleVariant(u"admin"_s));
    row.SetFieldValue(u"F_POPEDOMNAME", OleVariant(u"结帐信息"_s));
    row.SetFieldValue(u"F_ACCREDITTYPE", OleVariant(u"用户授权"_s));
    row.Post();
    TTempAccreditRuleClient proxy(conn.get());
    int errors = -1;
    QString message;
    proxy.Save(row.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(
        value(u"SELECT F_USERNAME FROM T_TEMPACCREDIT WHERE F_ID = '0010000001'"_s).toString(),
        u"admin"_s);

    // The same id again fails whole; a changed row is refused and nothing moves.
    proxy.Save(row.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    // Turns the inserted row into the baseline, so the edit below reaches the server as a change.
    // Without it the edit would merge into the pending insert, and the refusal of changes would go
    // untested.
    row.MergeChangeLog();
    row.Edit();
    row.SetFieldValue(u"F_USERNAME", OleVariant(u"cashier"_s));
    row.Post();
    proxy.Save(row.Delta(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(message, u"授权记录只能增加, 不能修改或删除"_s);
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_TEMPACCREDIT"_s).toInt(), 1);
    EXPECT_EQ(value(u"SELECT F_USERNAME FROM T_TEMPACCREDIT"_s).toString(), u"admin"_s);
}

KIV_INSTANTIATE_FOR_DIALECTS(TempAccreditRulesTest);
