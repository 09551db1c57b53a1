/*
 * Drives the server's rule proxies for users, login log, temporary authorisations and custom
 * queries as a station would, then reads the tables directly to see what was stored. Edits follow
 * one path: a packet fills a client data set, the data set is changed, and its Delta goes to Save,
 * which reports through an error count and a message. A caller without the needed right gets an
 * EKivException instead. Several tests run a table of cases against one database, so the order of
 * the cases matters where one builds on the rows left by another.
 */
#include "SetupServerFixture.h"

#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacketCodec.h"
#include "proxies/CustomBrowseRuleClient.h"
#include "proxies/LoginLogRuleClient.h"
#include "proxies/TempAccreditRuleClient.h"
#include "proxies/UserRuleClient.h"
#include "store/UserPassword.h"

#include "DateTime.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace setup_rules_test {

// The setup server with a user of his own rights besides.
class SetupRulesTest : public SetupServerTest
{
protected:
    // The base opens the server and both clients, so it has to run first. A skip inside it returns
    // from the base method alone, hence the second IsSkipped check before the store is touched.
    void SetUp() override
    {
        SetupServerTest::SetUp();
        if (IsSkipped())
            return;
        // The row is written past the user rule, so the password has to be hashed here. The rights
        // text '555' grants none of the first three rights; a '6' in a position grants that right.
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID) VALUES ('clerk', ?, '555', 0, '001')"_s,
             {hashUserPassword(u"clerk-pw"_s)});
    }
};

// The user rows as the users window holds them, with the row of name current.
void loadUsers(TUserRuleClient& proxy, TClientDataSet& users, const QString& name)
{
    // A fresh packet replaces the whole data set, pending changes included. ASSERT_TRUE on the
    // next line needs a void function and, on failure, leaves this helper and not the calling
    // test.
    users.SetData(proxy.GetAll(true));
    ASSERT_TRUE(users.Locate(u"F_USERNAME"_s, OleVariant(name)));
}

// Builds the log entry a station sends along with a save: one appended row, returned as a Delta so
// that it arrives as a pending insert. The name in it is deliberately not the session's user,
// which lets the save test show that the server writes the session's user to the log.
OleVariant logRow(const QString& operation)
{
    TClientDataSet log;
    log.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
    log.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log.AddFieldDef(u"F_REMARK"_s, ftString, 8000);
    // The field definitions must stand before this call, and AppendRecord then takes its values in
    // the same order. The third value, F_DATETIME, is left null.
    log.CreateDataSet();
    log.AppendRecord({OleVariant(u"someone"_s), OleVariant(operation), OleVariant(),
                      OleVariant(u"001"_s), OleVariant(u"操作员[admin]修改权限"_s)});
    return log.Delta();
}

} // namespace setup_rules_test

using namespace setup_rules_test;

// Loads the list for every case, changes one field of one row and saves it with a log row. Two
// kinds of refusal are told apart: a session without the right throws, while a forbidden change by
// the administrator comes back as one error with nothing stored and nothing logged.
TEST_P(SetupRulesTest, UserSaveIsTheUsersWindowsAndNobodyGrantsHimselfRights)
{
    struct Case
    {
        const char* name;
        bool byAdmin;
        QString user;
        QString field;
        QString value;
        bool stored;
    };
    // Roles are found by F_USERNAME too, being rows of T_USER like the users. The clerk starts at
    // '555': the cashier's '666' must leave that alone, then the administrator's '656' turns on
    // the first and third rights. The administrator's own row refuses rights and role, yet takes a
    // discount limit.
    const QList<Case> cases = {
        {"ACashierLacksTheRight", false, u"clerk"_s, u"F_POPEDOMVALUE"_s, u"666"_s, false},
        {"TheAdministratorGrants", true, u"clerk"_s, u"F_POPEDOMVALUE"_s, u"656"_s, true},
        {"NotToHimself", true, u"admin"_s, u"F_POPEDOMVALUE"_s, u"5"_s, false},
        {"NorToHisRole", true, u"管理员"_s, u"F_POPEDOMVALUE"_s, u"5"_s, false},
        {"NorHisOwnRole", true, u"admin"_s, u"F_ROLENAME"_s, u"收银员"_s, false},
        {"HisDiscountLimitIsNoRight", true, u"admin"_s, u"F_CHECKOUTREBATEMAX"_s, u"80"_s, true},
        {"AnotherRole", true, u"收银员"_s, u"F_POPEDOMVALUE"_s, u"6"_s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TUserRuleClient proxy(c.byAdmin ? admin.get() : cashier.get());
        TClientDataSet users;
        loadUsers(proxy, users, c.user);
        // The old value comes from the table and not from the data set, so both readings show what
        // is really stored. The column name is formatted into the text because a name cannot be
        // bound; the user name is bound.
        const QString before =
            value(u"SELECT %1 FROM T_USER WHERE F_USERNAME = ?"_s.arg(c.field), {c.user})
                .toString();
        // Earlier cases have already added log rows, so the checks compare with this count and not
        // with a fixed number.
        const int logs = count(u"T_USERLOG"_s);
        users.Edit();
        users.SetFieldValue(c.field, OleVariant(c.value));
        users.Post();
        // -1 is neither of the expected results, so a Save that leaves the count untouched cannot
        // pass for success or for a refusal.
        int errors = -1;
        QString message;
        if (!c.byAdmin) {
            EXPECT_THROW(proxy.Save(users.Delta(), logRow(u"修改权限"_s), errors, message),
                         EKivException);
        } else {
            proxy.Save(users.Delta(), logRow(u"修改权限"_s), errors, message);
            // A refusal by rule returns normally with a count of 1; the message is printed to
            // explain a mismatch.
            EXPECT_EQ(errors, c.stored ? 0 : 1) << message.toStdString();
        }
        const QString after =
            value(u"SELECT %1 FROM T_USER WHERE F_USERNAME = ?"_s.arg(c.field), {c.user})
                .toString();
        if (c.stored) {
            EXPECT_NE(after, before);
            EXPECT_EQ(count(u"T_USERLOG"_s), logs + 1);
            // The newest entry names admin although logRow sent 'someone', so the log's user comes
            // from the session.
            EXPECT_EQ(value(u"SELECT F_USERNAME FROM T_USERLOG ORDER BY F_DATETIME DESC, F_ID"_s)
                          .toString(),
                      u"admin"_s);
        } else {
            EXPECT_EQ(after, before);
            EXPECT_EQ(count(u"T_USERLOG"_s), logs);
        }
    }
}

// Follows a password through the three ways it could reach the table: a changed column in an
// existing row, a new row, and the reset call. Logins afterwards prove which of them took effect,
// since the digest itself is not readable.
TEST_P(SetupRulesTest, APasswordTravelsOnlyAsANewUsersOrThroughTheReset)
{
    TUserRuleClient proxy(admin.get());
    TClientDataSet users;
    loadUsers(proxy, users, u"clerk"_s);
    EXPECT_TRUE(users.FieldValue(u"F_PASSWORD").toString().isEmpty());
    // GetAll blanks the column, so the digest to compare with later is read from the table.
    const QString digest =
        value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'clerk'"_s).toString();
    // A changed password column is not stored; the rest of the row is.
    users.Edit();
    // Password and shop change in the same row: the save must drop the first and keep the second,
    // without failing the row.
    users.SetFieldValue(u"F_PASSWORD", OleVariant(u"hacked1"_s));
    users.SetFieldValue(u"F_SHOPID", OleVariant(u"002"_s));
    users.Post();
    // A new user's password becomes its digest.
    users.Append();
    users.SetFieldValue(u"F_USERNAME", OleVariant(u"newbie"_s));
    users.SetFieldValue(u"F_PASSWORD", OleVariant(u"newbie-pw"_s));
    users.SetFieldValue(u"F_POPEDOMVALUE", OleVariant(u"555"_s));
    users.SetFieldValue(u"F_USEFULSTATE", OleVariant(0));
    users.Post();
    int errors = -1;
    QString message;
    // One Delta carries both the changed clerk and the inserted newbie. The log argument is null
    // here, which the save accepts.
    proxy.Save(users.Delta(), OleVariant(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'clerk'"_s).toString(),
              digest);
    EXPECT_EQ(value(u"SELECT F_SHOPID FROM T_USER WHERE F_USERNAME = 'clerk'"_s).toString(),
              u"002"_s);
    // Being different from the typed text shows that it was not stored as typed; the login below
    // shows that what was stored still matches it.
    EXPECT_NE(value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'newbie'"_s).toString(),
              u"newbie-pw"_s);
    QString text, rights, shop;
    EXPECT_TRUE(
        TUserRuleClient(cashier.get()).Login(u"newbie"_s, u"newbie-pw"_s, text, rights, shop));
    EXPECT_FALSE(
        TUserRuleClient(cashier.get()).Login(u"clerk"_s, u"hacked1"_s, text, rights, shop));
    // The reset of the right holder, without the old password; then the new one logs in.
    auto other = server->openClient();
    // A further connection, opened with the same default user as the fixture's admin client.
    TUserRuleClient resetter(other.get());
    EXPECT_TRUE(resetter.UpdatePassword(u"clerk"_s, u"123456"_s, QString()));
    EXPECT_TRUE(TUserRuleClient(cashier.get()).Login(u"clerk"_s, u"123456"_s, text, rights, shop));
    // A short password for a new user is refused whole.
    users.SetData(proxy.GetAll(true));
    // The list was reloaded first, because the data set still held the changes already saved. This
    // Delta therefore carries the new row alone.
    users.Append();
    users.SetFieldValue(u"F_USERNAME", OleVariant(u"short"_s));
    // Five characters are refused for a new user, where the reset above took the six of 123456.
    users.SetFieldValue(u"F_PASSWORD", OleVariant(u"12345"_s));
    users.Post();
    proxy.Save(users.Delta(), OleVariant(), errors, message);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(count(u"T_USER"_s, u"F_USERNAME = 'short'"_s), 0);
}

// Runs renames in a fixed order, then checks the rows, the users' role names and the log once at
// the end. Refusals come back as false with a message, but a session without the right throws.
TEST_P(SetupRulesTest, RenamesOfUsersAndRolesAndTheUsersRole)
{
    TUserRuleClient proxy(admin.get());
    struct Case
    {
        const char* name;
        bool role;
        QString from;
        QString to;
        bool done;
    };
    // The first case turns clerk into clerk2, and later cases start from that name, so they cannot
    // be reordered. The blanks around " clerk2 " are trimmed before storing, and a name of blanks
    // alone counts as empty. Users and roles share a table, yet neither call accepts a row of the
    // other kind.
    const QList<Case> cases = {
        {"UserRenamed", false, u"clerk"_s, u" clerk2 "_s, true},
        {"ToANameTaken", false, u"clerk2"_s, u"cashier"_s, false},
        {"AnUnknownUser", false, u"nobody"_s, u"somebody"_s, false},
        {"ARoleIsNoUser", false, u"收银员"_s, u"x"_s, false},
        {"Empty", false, u"clerk2"_s, u"  "_s, false},
        {"RoleRenamedWithItsUsers", true, u"收银员"_s, u"前台"_s, true},
        {"AUserIsNoRole", true, u"clerk2"_s, u"y"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        const bool done = c.role ? proxy.UpdateRoleName(c.from, c.to, message)
                                 : proxy.UpdateUserName(c.from, c.to, message);
        EXPECT_EQ(done, c.done) << message.toStdString();
        // The message must be empty exactly when the rename was done.
        EXPECT_EQ(message.isEmpty(), c.done);
    }
    EXPECT_EQ(count(u"T_USER"_s, u"F_USERNAME = 'clerk2'"_s), 1);
    // The cashier's own row has followed the rename of his role.
    EXPECT_EQ(value(u"SELECT F_ROLENAME FROM T_USER WHERE F_USERNAME = 'cashier'"_s).toString(),
              u"前台"_s);
    // Two of the seven cases succeed, and those two alone are logged.
    EXPECT_EQ(count(u"T_USERLOG"_s), 2);
    QString message;
    // The role has to be given by its new name, as the rename above replaced the old one.
    EXPECT_TRUE(proxy.UpdateUserRole(u"clerk2"_s, u"前台"_s, message)) << message.toStdString();
    EXPECT_FALSE(proxy.UpdateUserRole(u"clerk2"_s, u"无此角色"_s, message));
    // The session is admin's own, and his role cannot be cleared.
    EXPECT_FALSE(proxy.UpdateUserRole(u"admin"_s, QString(), message));
    EXPECT_THROW(TUserRuleClient(cashier.get()).UpdateUserName(u"clerk2"_s, u"z"_s, message),
                 EKivException);
}

TEST_P(SetupRulesTest, TheLoginLogOfAShopListAndTheAuthorisationLogsPurge)
{
    // Rows a and b match both conditions. Row c lies in the period but in shop 003, and row d is
    // of shop 001 but falls in April.
    exec(u"INSERT INTO T_LOGINLOG (F_ID, F_USERNAME, F_OPERATION, F_DATETIME, F_SHOPID) VALUES "
         u"('a', 'admin', '登录', ?, '001'), ('b', 'admin', '登录', ?, '002'), "
         u"('c', 'admin', '登录', ?, '003'), ('d', 'admin', '登录', ?, '001')"_s,
         {dateTime(u"2026-03-01 09:00:00"_s), dateTime(u"2026-03-02 09:00:00"_s),
          dateTime(u"2026-03-02 10:00:00"_s), dateTime(u"2026-04-01 09:00:00"_s)});
    TClientDataSet log;
    log.SetData(
        TLoginLogRuleClient(admin.get())
            .GetAllByTime(u"2026-03-01 00:00:00"_s, u"2026-03-31 23:59:59"_s, u"'001','002'"_s));
    QStringList ids;
    for (log.First(); !log.Eof(); log.Next())
        ids << log.FieldValue(u"F_ID").toString();
    // Comparing lists checks the order as well: a of 1 March before b of 2 March.
    EXPECT_EQ(ids, (QStringList{u"a"_s, u"b"_s}));

    exec(u"INSERT INTO T_TEMPACCREDIT (F_ID, F_DATETIME, F_SHOPID, F_USERNAME) VALUES "
         u"('t1', ?, '001', 'admin'), ('t2', ?, '002', 'admin'), ('t3', ?, '001', 'admin')"_s,
         {dateTime(u"2026-03-01 09:00:00"_s), dateTime(u"2026-03-01 09:00:00"_s),
          dateTime(u"2026-05-01 09:00:00"_s)});
    TClientDataSet journal;
    journal.SetData(
        TTempAccreditRuleClient(admin.get())
            .GetDataByBetweenDate(u"1900-01-01 00:00:00"_s, u"3000-01-01 00:00:00"_s, u"'001'"_s));
    // With the period wide open, the shop filter alone decides: t1 and t3 are of shop 001, t2 is
    // not.
    EXPECT_EQ(journal.RecordCount(), 2);
    // The purge is right 193's and goes into the user log.
    EXPECT_THROW(TTempAccreditRuleClient(cashier.get())
                     .DelDataByDate(u"1900-01-01"_s, u"3000-01-01"_s, u"'001'"_s),
                 EKivException);
    EXPECT_TRUE(
        TTempAccreditRuleClient(admin.get())
            .DelDataByDate(u"2026-03-01 00:00:00"_s, u"2026-03-31 23:59:59"_s, u"'001','002'"_s));
    // March takes t1 and t2 from the two shops; t3 of May stays.
    EXPECT_EQ(count(u"T_TEMPACCREDIT"_s), 1);
    // One purge writes one log row, though it removed two entries.
    EXPECT_EQ(count(u"T_USERLOG"_s, u"F_OPERATION = '删除临时授权日志' AND F_USERNAME = 'admin'"_s),
              1);
}

// Reading the authorisation journal is right 192's, purging it right 193's; a purge keeps to
// the purger's shop group (the demo chain's shops; 950 is none of them) and writes one user log row
// with its period, shops and rows.
TEST_P(SetupRulesTest, TheAuthorisationPurgeNeedsItsOwnRightAndKeepsToTheGroup)
{
    // Stores a user holding just the given rights and logs him in. Rights must lie between 1 and
    // 307; right 193, for example, sets index 192. The row has to exist before openClient, which
    // checks the password against it.
    auto user = [&](const QString& name, QList<int> rights) {
        QString value(307, u'5');
        for (int r : rights)
            value[r - 1] = u'6'; // right n is the n-th character
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID) VALUES (?, ?, ?, 0, '001')"_s,
             {name, hashUserPassword(u"pw"_s), value});
        return server->openClient(name, u"pw"_s);
    };
    // The returned clients own their connections and must outlive the proxies, which are given a
    // plain pointer.
    const auto reader = user(u"reader"_s, {192});
    const auto purger = user(u"purger"_s, {192, 193});
    exec(u"INSERT INTO T_TEMPACCREDIT (F_ID, F_DATETIME, F_SHOPID, F_USERNAME) VALUES "
         u"('t1', ?, '001', 'admin'), ('t2', ?, '002', 'admin'), ('t3', ?, '001', 'admin')"_s,
         {dateTime(u"2026-03-01 09:00:00"_s), dateTime(u"2026-03-01 09:00:00"_s),
          dateTime(u"2026-05-01 09:00:00"_s)});
    const QString all = u"1900-01-01 00:00:00"_s;
    const QString end = u"3000-01-01 00:00:00"_s;
    TClientDataSet journal;
    journal.SetData(
        TTempAccreditRuleClient(reader.get()).GetDataByBetweenDate(all, end, u"'001'"_s));
    EXPECT_EQ(journal.RecordCount(), 2);
    // A reader who may open the log may not purge it, nor may anyone purge every shop or a
    // shop outside his group.
    EXPECT_THROW(TTempAccreditRuleClient(reader.get()).DelDataByDate(all, end, u"'001'"_s),
                 EKivException);
    // One shop outside the group refuses the whole call, so shop 001's entries stay too.
    EXPECT_THROW(TTempAccreditRuleClient(purger.get()).DelDataByDate(all, end, u"'001','950'"_s),
                 EKivException);
    EXPECT_THROW(TTempAccreditRuleClient(purger.get()).DelDataByDate(all, end, QString()),
                 EKivException);
    // All three refusals must have left the journal and the log untouched.
    EXPECT_EQ(count(u"T_TEMPACCREDIT"_s), 3);
    EXPECT_EQ(count(u"T_USERLOG"_s, u"F_OPERATION = '删除临时授权日志'"_s), 0);
    EXPECT_TRUE(TTempAccreditRuleClient(purger.get()).DelDataByDate(all, end, u"'001'"_s));
    // Entries t1 and t3 of shop 001 are gone, which is the count of 2 in the remark below. The
    // remark lists the shop without its quotes.
    EXPECT_EQ(value(u"SELECT F_ID FROM T_TEMPACCREDIT"_s).toString(), u"t2"_s);
    EXPECT_EQ(
        value(u"SELECT F_REMARK FROM T_USERLOG WHERE F_OPERATION = '删除临时授权日志'"_s)
            .toString(),
        u"操作员[purger]删除了1900-01-01 00:00:00至3000-01-01 00:00:00门店[001]的临时授权日志2条"_s);
}

// Checks that a query runs when its text equals a stored one, and that being stored does not let a
// write or a second statement through.
TEST_P(SetupRulesTest, TheCustomQueryRunsOnlyAStoredSelectReadOnly)
{
    const QString shops = u"SELECT F_ID, F_NAME FROM T_SHOP ORDER BY F_ID"_s;
    // The two named placeholders take the period passed to GetData.
    const QString period = u"SELECT F_ID FROM T_LOGINLOG WHERE F_DATETIME >= :StartDate AND "
                           u"F_DATETIME <= :EndDate ORDER BY F_ID"_s;
    const QString twoStatements = u"SELECT F_ID FROM T_SHOP; DELETE FROM T_SHOP"_s;
    const QString writes = u"WITH x AS (SELECT 1 AS n) DELETE FROM T_SHOP"_s;
    // These rows go in by plain SQL, past the checks of Save, so GetData itself has to refuse the
    // third and fourth.
    exec(u"INSERT INTO T_CUSTOMBROWSE (F_ID, F_NAME, F_SELECTSQL, F_ISFILTERDATE) VALUES "
         u"('1', '门店', ?, '否'), ('2', '登录', ?, '是'), ('3', '两句', ?, '否'), "
         u"('4', '改写', ?, '否')"_s,
         {shops, period, twoStatements, writes});
    // One row lies inside the March period and one outside: the filtered case returns 1, and the
    // same text with the filter off returns both.
    exec(u"INSERT INTO T_LOGINLOG (F_ID, F_USERNAME, F_DATETIME, F_SHOPID) VALUES "
         u"('in', 'admin', ?, '001'), ('out', 'admin', ?, '001')"_s,
         {dateTime(u"2026-03-01 09:00:00"_s), dateTime(u"2026-04-01 09:00:00"_s)});
    const int shopCount = count(u"T_SHOP"_s);
    struct Case
    {
        const char* name;
        QString sql;
        bool filter;
        int rows; // -1: refused
    };
    // Adding DESC to a stored text is enough to make it a different, refused query.
    const QList<Case> cases = {
        {"Stored", shops, false, shopCount},
        {"StoredWithAPeriod", period, true, 1},
        {"PeriodOff", period, false, 2},
        {"Changed", shops + u" DESC"_s, false, -1},
        {"TypedAtTheStation", u"SELECT F_PASSWORD FROM T_USER"_s, false, -1},
        {"AStoredSecondStatement", twoStatements, false, -1},
        {"AStoredWrite", writes, false, -1},
    };
    TCustomBrowseRuleClient proxy(admin.get());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.rows < 0) {
            EXPECT_THROW(
                proxy.GetData(u"2026-03-01 00:00:00"_s, u"2026-03-31 23:59:59"_s, c.sql, c.filter),
                EKivException);
            continue;
        }
        TClientDataSet rows;
        rows.SetData(
            proxy.GetData(u"2026-03-01 00:00:00"_s, u"2026-03-31 23:59:59"_s, c.sql, c.filter));
        EXPECT_EQ(rows.RecordCount(), c.rows);
    }
    // Two of the refused texts would have deleted shops, so the unchanged count shows that neither
    // ran.
    EXPECT_EQ(count(u"T_SHOP"_s), shopCount);
    // The right of the custom query window.
    EXPECT_THROW(TCustomBrowseRuleClient(cashier.get()).GetData({}, {}, shops, false),
                 EKivException);
    // The connection writes again afterwards.
    EXPECT_NO_THROW(exec(u"UPDATE T_SHOP SET F_ADDRESS = 'x' WHERE F_ID = '001'"_s));
}

// The station's query list as the custom query window keeps it.
void customList(TClientDataSet& list)
{
    // The fields flagged true are filled in all rows the tests append; the last two stay null. The
    // data set passed in must be a new one.
    list.AddFieldDef(u"F_ID"_s, ftString, 10, true);
    list.AddFieldDef(u"F_NAME"_s, ftString, 50, true);
    list.AddFieldDef(u"F_SELECTSQL"_s, ftString, 1000, true);
    list.AddFieldDef(u"F_ISFILTERDATE"_s, ftString, 2, true);
    list.AddFieldDef(u"F_SUMFIELDNAMES"_s, ftString, 250);
    list.AddFieldDef(u"F_REMARK"_s, ftString, 250);
    list.CreateDataSet();
}

// A list saved by a holder of right 20 is what GetData runs: a changed text replaces the
// stored one, a deleted query is refused afterwards, and no list stores a write, a second
// statement or a secret column.
TEST_P(SetupRulesTest, TheSavedListIsWhatTheCustomQueryRuns)
{
    const QString shops = u"SELECT F_ID, F_NAME FROM T_SHOP ORDER BY F_ID"_s;
    const QString one = u"SELECT F_ID FROM T_SHOP WHERE F_ID = '001'"_s;
    TClientDataSet list;
    customList(list);
    list.AppendRecord({OleVariant(u"1"_s), OleVariant(u"门店"_s), OleVariant(shops),
                       OleVariant(u"否"_s), OleVariant(), OleVariant()});
    list.AppendRecord({OleVariant(u"2"_s), OleVariant(u"一店"_s), OleVariant(one),
                       OleVariant(u"否"_s), OleVariant(), OleVariant()});
    TCustomBrowseRuleClient proxy(admin.get());
    int errors = -1;
    QString message;
    // The whole list as the window sends a file never stored.
    proxy.Save(list.Data(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    // Makes the saved rows the new baseline. Without it they would still count as inserts, and the
    // next Delta would not carry one change and one deletion.
    list.MergeChangeLog();
    TClientDataSet rows;
    // With the filter off, the two dates may be left out.
    rows.SetData(proxy.GetData({}, {}, shops, false));
    EXPECT_EQ(rows.RecordCount(), count(u"T_SHOP"_s));

    // A changed text replaces the stored one; a deleted query is gone.
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"1"_s)));
    list.Edit();
    list.FieldByName(u"F_SELECTSQL")->SetAsString(shops + u" DESC"_s);
    list.Post();
    ASSERT_TRUE(list.Locate(u"F_ID"_s, OleVariant(u"2"_s)));
    list.Delete();
    proxy.Save(list.Delta(), errors, message);
    ASSERT_EQ(errors, 0) << message.toStdString();
    EXPECT_NO_THROW(proxy.GetData({}, {}, shops + u" DESC"_s, false));
    // The former text is refused at once, although it differs from the new one in sort order
    // alone.
    EXPECT_THROW(proxy.GetData({}, {}, shops, false), EKivException);
    EXPECT_THROW(proxy.GetData({}, {}, one, false), EKivException);
    EXPECT_EQ(count(u"T_CUSTOMBROWSE"_s), 1);

    struct Refused
    {
        const char* name;
        QString sql;
    };
    // The last text spells the column in lower case and renames it with an alias; neither hides it
    // from the check.
    for (const Refused& r :
         {Refused{"AWrite", u"UPDATE T_SHOP SET F_NAME = 'x'"_s},
          Refused{"TwoStatements", u"SELECT 1; DELETE FROM T_SHOP"_s},
          Refused{"APasswordDigest", u"SELECT F_USERNAME, F_PASSWORD FROM T_USER"_s},
          Refused{"AnAliasedWord", u"SELECT f_verificationword AS w FROM T_CLIENT"_s}}) {
        SCOPED_TRACE(r.name);
        TClientDataSet bad;
        customList(bad);
        bad.AppendRecord({OleVariant(u"9"_s), OleVariant(u"坏"_s), OleVariant(r.sql),
                          OleVariant(u"否"_s), OleVariant(), OleVariant()});
        proxy.Save(bad.Delta(), errors, message);
        EXPECT_NE(errors, 0);
        // The single row is the changed query saved above, so no refused text was added.
        EXPECT_EQ(count(u"T_CUSTOMBROWSE"_s), 1);
    }
    // Storing a query needs right 20.
    EXPECT_THROW(TCustomBrowseRuleClient(cashier.get()).Save(list.Data(), errors, message),
                 EKivException);
}

// A stored query that would show a secret column is refused, naming it, whether it names
// the column or reads it through "*".
TEST_P(SetupRulesTest, AStoredQueryShowsNoSecret)
{
    const QString named = u"SELECT F_USERNAME, F_PASSWORD FROM T_USER"_s;
    const QString star = u"SELECT * FROM T_USER"_s;
    const QString members = u"SELECT u.* FROM T_CLIENT u"_s;
    const QString many = u"SELECT a.F_ID FROM T_SHOP a, T_SHOP b, T_SHOP c"_s;
    // Save would refuse such texts, so they are inserted directly to make GetData meet them.
    exec(u"INSERT INTO T_CUSTOMBROWSE (F_ID, F_NAME, F_SELECTSQL, F_ISFILTERDATE) VALUES "
         u"('1', '口令', ?, '否'), ('2', '全部', ?, '否'), ('3', '会员', ?, '否'), "
         u"('4', '很多', ?, '否')"_s,
         {named, star, members, many});
    TCustomBrowseRuleClient proxy(admin.get());
    for (const auto& [sql, secret] :
         {std::pair{named, u"F_PASSWORD"_s}, std::pair{star, u"F_PASSWORD"_s},
          std::pair{members, u"F_VerificationWord"_s}}) {
        SCOPED_TRACE(sql.toStdString());
        try {
            // A try block is used where EXPECT_THROW would do elsewhere, because the message has
            // to be examined.
            proxy.GetData({}, {}, sql, false);
            ADD_FAILURE() << "a secret column was shown";
        } catch (const EKivException& e) {
            EXPECT_TRUE(e.message().contains(u"保密字段"_s)) << e.message().toStdString();
            // Case is ignored, as PostgreSQL folds unquoted column names to lower case.
            EXPECT_TRUE(e.message().endsWith(secret, Qt::CaseInsensitive))
                << e.message().toStdString();
        }
    }
    // A query that reads no secret runs as before, its rows all there.
    const int shops = count(u"T_SHOP"_s);
    TClientDataSet rows;
    rows.SetData(proxy.GetData({}, {}, many, false));
    // The join has no condition, so it yields the cube of the shop count; four shops, for
    // instance, would give 64 rows. Repeated values must not be merged or cut off.
    EXPECT_EQ(rows.RecordCount(), shops * shops * shops);
}

// TEST_P bodies run only through an instantiation, here over the database dialects.
KIV_INSTANTIATE_FOR_DIALECTS(SetupRulesTest);
