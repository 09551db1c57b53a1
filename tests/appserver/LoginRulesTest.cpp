/*
 * Tests what a station does around login, over RPC against a server on the demo chain: password
 * and fingerprint login, password change, the delay after wrong passwords, shop lists, the login
 * journal and last checkout times. SetUp stores digests of known passwords and adds users before
 * it logs in, and the tests rely on those rows. Most tests call a client proxy on the shared conn
 * and read the database behind the server to confirm the effect. The plain tests at the end need
 * no dialect fixture and cover the digest format, the computer list and the upgrade of a database
 * without the journal.
 */
#include "DialectStore.h"
#include "PgTestServer.h"

#include "../platform/rpc/FromAddress.h"
#include "../server/TestServer.h"
#include "core/AppServer.h"
#include "rpc/RpcLoginGuard.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/FingerPlateRuleClient.h"
#include "proxies/LoginLogRuleClient.h"
#include "proxies/ShopGroupRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "proxies/UserRuleClient.h"
#include "store/UserPassword.h"

#include <QFile>
#include <QSqlQuery>

#include <mutex>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The real server on the demo chain, on SQLite and on PostgreSQL, with users
// whose passwords the test knows.
class LoginRulesTest : public DialectServerTest
{
protected:
    void SetUp() override
    {
        DialectServerTest::SetUp();
        if (IsSkipped())
            return;
        // T_USER holds digests, so a known password must be hashed first; this has to come before
        // the login at the end of SetUp.
        exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'admin'"_s,
             {hashUserPassword(u"admin-pw"_s)});
        exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'cashier'"_s,
             {hashUserPassword(u"cash-pw"_s)});
        // A stopped user, one of every shop whose role has no row, and a role
        // row that must never log in.
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID, F_ROLENAME) VALUES (?, ?, '66', 1, '001', NULL), "
             u"(?, ?, '65', 0, NULL, '无此角色')"_s,
             {u"gone"_s, hashUserPassword(u"gone-pw"_s), u"roaming"_s,
              hashUserPassword(u"roam-pw"_s)});
        // 管理员 is a role row. It gets a known password so that a refused login cannot be put down
        // to a wrong one.
        exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = '管理员'"_s,
             {hashUserPassword(u"role-pw"_s)});
        conn = std::make_unique<RpcClient>(
            std::make_unique<RpcTcpTransport>(server->clientSettings()));
        conn->open();
        server->logIn(*conn, u"admin"_s, u"admin-pw"_s);
    }

    void exec(const QString& sql, const QVariantList& values = {})
    {
        server->server().store().exec(sql, values);
    }
    // Gives the first column of the first row, or an invalid QVariant when the query finds
    // nothing.
    QVariant value(const QString& sql)
    {
        QSqlQuery q = server->server().store().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    std::unique_ptr<RpcClient> conn;
};

struct LoginCase
{
    const char* name;
    QString user;
    QString password;
    bool ok;
    QString message;
    QString rightsFrom; // the T_USER row whose rights the login grants
    // Empty for a user who belongs to every shop.
    QString shop;
};

} // namespace

TEST_P(LoginRulesTest, LoginChecksThePasswordTheStateAndTakesTheRoleRights)
{
    // The role row's rights differ from the user's own, so the test sees which it got.
    exec(u"UPDATE T_USER SET F_POPEDOMVALUE = '6566' WHERE F_USERNAME = '管理员'"_s);
    // The order of the checks shows in the messages: a stopped user is told so only with the right
    // password, and a role row with its right password gets the same answer as an unknown user.
    // The role of roaming has no row, so that user keeps the rights of its own row.
    const QList<LoginCase> cases = {
        {"AdminOfEveryShop", u"admin"_s, u"admin-pw"_s, true, {}, u"管理员"_s, QString()},
        {"Cashier", u"cashier"_s, u"cash-pw"_s, true, {}, u"收银员"_s, u"001"_s},
        {"WrongPassword", u"admin"_s, u"admin-pW"_s, false, u"用户名或密码错误"_s, {}, {}},
        {"UnknownUser", u"nobody"_s, u"admin-pw"_s, false, u"用户名或密码错误"_s, {}, {}},
        {"EmptyPassword", u"admin"_s, QString(), false, u"用户名或密码错误"_s, {}, {}},
        {"Stopped", u"gone"_s, u"gone-pw"_s, false, u"用户已停用"_s, {}, {}},
        {"StoppedWrongPassword", u"gone"_s, u"x"_s, false, u"用户名或密码错误"_s, {}, {}},
        {"RoleRow", u"管理员"_s, u"role-pw"_s, false, u"用户名或密码错误"_s, {}, {}},
        {"MissingRoleOwnRights", u"roaming"_s, u"roam-pw"_s, true, {}, u"roaming"_s, QString()},
    };
    TUserRuleClient proxy(conn.get());
    for (const LoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The outs start as x, so a refused login passes only if the call really empties the
        // rights and the shop.
        QString message = u"x"_s, rights = u"x"_s, shop = u"x"_s;
        EXPECT_EQ(proxy.Login(c.user, c.password, message, rights, shop), c.ok);
        EXPECT_EQ(message, c.message);
        // The rights are read from the row named in rightsFrom, so the table of cases does not
        // repeat values of the demo data.
        const QString expected =
            c.ok ? value(u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = '%1'"_s.arg(
                             c.rightsFrom))
                       .toString()
                 : QString();
        EXPECT_EQ(rights, expected);
        EXPECT_EQ(shop, c.shop);
    }
}

TEST_P(LoginRulesTest, FingerprintLoginTrustsTheMatchButNotAStoppedUserOrARole)
{
    QString message, rights, shop;
    // Off unless the server's setting says so: no password, no login.
    EXPECT_FALSE(
        TUserRuleClient(conn.get()).LoginWithFingerPrint(u"cashier"_s, message, rights, shop));
    EXPECT_EQ(message, u"服务器未启用指纹登录"_s);
    EXPECT_TRUE(rights.isEmpty());
    server->setFingerPrintLogin(true);
    // Opened without logIn, so the fingerprint login is the first login on this connection.
    conn = std::make_unique<RpcClient>(std::make_unique<RpcTcpTransport>(server->clientSettings()));
    conn->open();
    TUserRuleClient proxy(conn.get());
    EXPECT_TRUE(proxy.LoginWithFingerPrint(u"cashier"_s, message, rights, shop));
    EXPECT_EQ(shop, u"001"_s);
    EXPECT_FALSE(rights.isEmpty());
    EXPECT_FALSE(proxy.LoginWithFingerPrint(u"gone"_s, message, rights, shop));
    EXPECT_EQ(message, u"用户已停用"_s);
    // The cashier's login has just filled rights, so an empty text here means that the refusal
    // cleared it.
    EXPECT_TRUE(rights.isEmpty());
    // A role row is refused even though its name exists in T_USER.
    EXPECT_FALSE(proxy.LoginWithFingerPrint(u"收银员"_s, message, rights, shop));
    EXPECT_FALSE(proxy.LoginWithFingerPrint(u"nobody"_s, message, rights, shop));
    // Each use, let in or not, is in the user log with the station it came from.
    QSqlQuery q = server->server().store().exec(
        u"SELECT F_USERNAME, F_REMARK FROM T_USERLOG WHERE F_OPERATION = '指纹登录' ORDER BY "
        u"F_DATETIME, F_USERNAME"_s);
    QStringList journal;
    while (q.next()) {
        journal << q.value(0).toString();
        EXPECT_TRUE(q.value(1).toString().startsWith(u"工作站 127.0.0.1"_s))
            << q.value(1).toString().toStdString();
    }
    // Two entries may carry the same time, so the names are sorted before they are compared.
    journal.sort();
    // Five calls give five entries: cashier is there twice, once refused while the setting was off
    // and once let in.
    EXPECT_EQ(journal,
              (QStringList{u"cashier"_s, u"cashier"_s, u"gone"_s, u"nobody"_s, u"收银员"_s}));
}

TEST_P(LoginRulesTest, NoAnswerCarriesAPasswordDigest)
{
    const QString digest =
        value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s).toString();
    // An empty digest would leave nothing to search for in the answers below.
    ASSERT_FALSE(digest.isEmpty());
    TClientDataSet users;
    users.SetData(TUserRuleClient(conn.get()).GetAll(true));
    // The number depends on the demo data and on the users SetUp inserts, so a change to either
    // has to be followed here.
    EXPECT_EQ(users.RecordCount(), 6);
    for (users.First(); !users.Eof(); users.Next())
        EXPECT_EQ(users.FieldByName(u"F_PASSWORD")->AsString(), QString())
            << users.FieldByName(u"F_USERNAME")->AsString().toStdString();
    ASSERT_TRUE(users.Locate(u"F_USERNAME"_s, OleVariant(u"admin"_s)));
    EXPECT_EQ(users.FieldByName(u"F_ROLENAME")->AsString(), u"管理员"_s);

    QString message, rights, shop;
    for (const QString& password : {u"admin-pw"_s, u"wrong"_s}) {
        TUserRuleClient(conn.get()).Login(u"admin"_s, password, message, rights, shop);
        // Searching for the first 16 characters also finds a digest that was cut short. Both the
        // accepted and the refused login are checked.
        for (const QString& out : {message, rights, shop})
            EXPECT_FALSE(out.contains(digest.left(16)));
    }
}

// The login window changes a password before anybody logged in on its station.
TEST_P(LoginRulesTest, PasswordChangeNeedsTheOldOneAndSixCharacters)
{
    RpcClient loginWindow(std::make_unique<RpcTcpTransport>(server->clientSettings()));
    loginWindow.open();
    TUserRuleClient proxy(&loginWindow);
    // The new password comes before the old one. Five characters fail although the old password is
    // right; the six of the accepted call below are just enough.
    EXPECT_FALSE(proxy.UpdatePassword(u"admin"_s, u"12345"_s, u"admin-pw"_s));
    EXPECT_FALSE(proxy.UpdatePassword(u"admin"_s, u"123456"_s, u"wrong"_s));
    EXPECT_FALSE(proxy.UpdatePassword(u"nobody"_s, u"123456"_s, u"admin-pw"_s));
    // The old password is right here, so the refusal is due to the role row itself.
    EXPECT_FALSE(proxy.UpdatePassword(u"管理员"_s, u"123456"_s, u"role-pw"_s));
    EXPECT_TRUE(proxy.UpdatePassword(u"admin"_s, u"123456"_s, u"admin-pw"_s));
    QString message, rights, shop;
    // The old password must stop working as well as the new one start.
    EXPECT_FALSE(proxy.Login(u"admin"_s, u"admin-pw"_s, message, rights, shop));
    EXPECT_TRUE(proxy.Login(u"admin"_s, u"123456"_s, message, rights, shop));
    const QString stored =
        value(u"SELECT F_PASSWORD FROM T_USER WHERE F_USERNAME = 'admin'"_s).toString();
    // The stored value is a digest, so it differs from the password and is checked with
    // checkUserPassword instead of being compared.
    EXPECT_NE(stored, u"123456"_s);
    EXPECT_TRUE(checkUserPassword(stored, u"123456"_s));
}

// Wrong passwords slow down the station they come from, from the fifth on;
// the right password from a station that has not failed is in at once. Time
// is the test's clock.
TEST_P(LoginRulesTest, WrongPasswordsSlowTheirStationDownButNotAnother)
{
    // The guard must see no time pass except what the sleeper adds, or the waits would vary with
    // the speed of the machine.
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 1), QTime(10, 0)));
    std::mutex mutex;
    QList<qint64> waits;
    // Takes the place of a real sleep: it records the wait and moves the fixed clock on by the
    // same amount, so the test ends at once while the guard sees the delay as served. The lock is
    // there because the server may call it from another thread. It captures locals by reference,
    // so they must outlive the logins that can call it.
    server->server().userGuard()->setSleeper([&](qint64 ms) {
        std::lock_guard lock(mutex);
        waits << ms;
        Clock::setFixed(Clock::currentDateTime().addMSecs(ms));
        return true;
    });
    RpcClient other(std::make_unique<FromAddressTransport>("127.0.0.2", server->clientSettings()));
    other.open();
    TUserRuleClient guessing(&other);
    QString message, rights, shop;
    for (int i = 0; i < 7; ++i)
        EXPECT_FALSE(guessing.Login(u"admin"_s, u"guess-"_s + QString::number(i), message, rights,
                                    shop));
    // Seven guesses cause two waits, of 1000 and 2000 ms. The eighth, made below as a password
    // change, waits 4000, so each wait is twice the one before.
    EXPECT_EQ(waits, (QList<qint64>{1000, 2000}));

    EXPECT_TRUE(TUserRuleClient(conn.get()).Login(u"admin"_s, u"admin-pw"_s, message, rights, shop));
    // Still two, so the login from the other address was not delayed.
    EXPECT_EQ(waits.size(), 2);

    // A password change with a wrong old password is one more guess.
    EXPECT_FALSE(guessing.UpdatePassword(u"admin"_s, u"new-password"_s, u"guess-7"_s));
    // Asserted, because last() needs a list that is not empty.
    ASSERT_EQ(waits.size(), 3);
    EXPECT_EQ(waits.last(), 4000);
}

TEST_P(LoginRulesTest, ShopListIsTheGroupsOfTheShop)
{
    // Shop 009 is put in no group, while 010 joins the new group 2 together with 002, which the
    // demo chain already groups with 001.
    exec(u"INSERT INTO T_SHOP (F_ID, F_NAME, F_CANVIP, F_CANREBATE) VALUES "
         u"('009', '独立店', 0, 0), ('010', '乙组店', 0, 0)"_s);
    exec(u"INSERT INTO T_SHOPGROUP (F_AUTOID, F_NAME, F_UNIVERSALLYTYPE) VALUES (2, '乙组', 0)"_s);
    exec(u"INSERT INTO T_SHOPGROUPDETAIL (F_AUTOID, F_SHOPGROUPAUTOID, F_SHOPID) VALUES "
         u"(20, 2, '002'), (21, 2, '010')"_s);
    // An empty shop gives every shop. 002 is in two groups, so it gets the members of both, each
    // named once; 009 has no group and gets only itself.
    const QList<std::pair<QString, QString>> cases = {
        {QString(), u"'001','002','009','010'"_s}, {u"001"_s, u"'001','002'"_s},
        {u"002"_s, u"'001','002','010'"_s},        {u"009"_s, u"'009'"_s},
    };
    TShopGroupRuleClient proxy(conn.get());
    for (const auto& [shop, expected] : cases) {
        // The junk value shows that the call replaces the list instead of adding to it.
        QString list = u"'junk'"_s;
        proxy.GetShopList(shop, list);
        EXPECT_EQ(list, expected) << shop.toStdString();
    }
    // A shop id that is none comes back as no list at all.
    QString list = u"'junk'"_s;
    // The list holds quoted ids, so an id that itself contains quotes is refused with an
    // exception.
    EXPECT_THROW(proxy.GetShopList(u"x' OR '1'='1"_s, list), EKivException);
    TClientDataSet shops;
    shops.SetData(TShopRuleClient(conn.get()).GetAll(false));
    EXPECT_EQ(shops.RecordCount(), 4);
}

TEST_P(LoginRulesTest, LoginJournalOnlyGrows)
{
    TClientDataSet log;
    // The fields leave out F_ID although the table has that column: Save has to accept a row
    // without it. F_SHOPID is defined but never set, and arrives as NULL.
    log.AddFieldDef(u"F_USERNAME"_s, ftString, 50);
    log.AddFieldDef(u"F_OPERATION"_s, ftString, 150);
    log.AddFieldDef(u"F_DATETIME"_s, ftDateTime);
    log.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    log.AddFieldDef(u"F_REMARK"_s, ftString, 8000);
    log.CreateDataSet();
    log.Append();
    log.SetFieldValue(u"F_USERNAME", OleVariant(u"admin"_s));
    log.SetFieldValue(u"F_OPERATION", OleVariant(u"登录"_s));
    log.SetFieldValue(u"F_DATETIME", OleVariant(TDateTime::fromDateTime(
                                         QDateTime(QDate(2026, 12, 16), QTime(9, 30)))));
    log.SetFieldValue(u"F_REMARK", OleVariant(u"计算机名称:desk \\IP地址:127.0.0.1"_s));
    log.Post();
    TLoginLogRuleClient proxy(conn.get());
    // Starts at a value Save would not give, so the 0 below must come from the call.
    int errors = -5;
    QString message;
    proxy.Save(log.Delta(), errors, message);
    EXPECT_EQ(errors, 0) << message.toStdString();
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM T_LOGINLOG"_s).toInt(), 1);
    EXPECT_EQ(value(u"SELECT F_OPERATION FROM T_LOGINLOG"_s).toString(), u"登录"_s);
    EXPECT_TRUE(value(u"SELECT F_SHOPID FROM T_LOGINLOG"_s).isNull());

    // Folds the inserted row into the base data. Without it the next delta would still carry the
    // insert, and the test would not send a pure update.
    log.MergeChangeLog();
    log.Edit();
    log.SetFieldValue(u"F_OPERATION", OleVariant(u"改过"_s));
    log.Post();
    proxy.Save(log.Delta(), errors, message);
    // The update is reported as an error and the stored text stays: a row of the journal can be
    // added but not edited.
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(value(u"SELECT F_OPERATION FROM T_LOGINLOG"_s).toString(), u"登录"_s);
}

TEST_P(LoginRulesTest, LastCheckoutAndRechargeTimesOfTheShop)
{
    TCheckOutRuleClient checkouts(conn.get());
    TSupplementRuleClient recharges(conn.get());
    // A shop without any row gives a zero time, not an error.
    EXPECT_TRUE(checkouts.GetLastCheckOutDateTime(u"009"_s).isZero());
    EXPECT_TRUE(recharges.GetLastSupplementDateTime(u"009"_s).isZero());
    const QDateTime late(QDate(2026, 12, 16), QTime(9, 0, 5));
    // Clears the demo rows so that the ones below are the only candidates.
    exec(u"DELETE FROM T_CHECKOUT"_s);
    exec(u"DELETE FROM T_SUPPLEMENT"_s);
    // C2 is the expected one: C1 is ten minutes earlier, and C3 is three days later but belongs to
    // shop 008. Taking the first row or the latest of all shops would fail.
    exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES ('C1', ?, '009'), "
         u"('C2', ?, '009'), ('C3', ?, '008')"_s,
         {late.addSecs(-600), late, late.addDays(3)});
    exec(u"INSERT INTO T_SUPPLEMENT (F_AUTOID, F_CLIENTID, F_USERID, F_DATETIME, F_SHOPID) "
         u"VALUES (1, 'M1', 'admin', ?, '009')"_s,
         {late});
    EXPECT_EQ(checkouts.GetLastCheckOutDateTime(u"009"_s).toDateTime(), late);
    EXPECT_EQ(recharges.GetLastSupplementDateTime(u"009"_s).toDateTime(), late);
}

TEST_P(LoginRulesTest, FingerprintTemplatesOfOneKindAndShop)
{
    // Row 2 differs from row 1 in kind and row 3 in shop, so each filter has to work for a single
    // row to come back.
    exec(u"INSERT INTO T_FINGERPRINTS (F_ID, F_TYPE, F_IDENTITYID, F_FINGER, F_FINGERPRINT, "
         u"F_SHOPID) VALUES ('1', '用户授权', 'admin', '右手食指', 'T1', '001'), "
         u"('2', '管理授权', 'W1', '右手食指', 'T2', '001'), "
         u"('3', '用户授权', 'cashier', '右手食指', 'T3', '002')"_s);
    TFingerPlateRuleClient proxy(conn.get());
    TClientDataSet fingers;
    fingers.SetData(proxy.GetLocalAll(u"用户授权"_s, u"001"_s));
    ASSERT_EQ(fingers.RecordCount(), 1);
    EXPECT_EQ(fingers.FieldByName(u"F_IDENTITYID")->AsString(), u"admin"_s);
    fingers.SetData(proxy.GetLocalAll(u"管理授权"_s, u"001"_s));
    EXPECT_EQ(fingers.RecordCount(), 1);
}

KIV_INSTANTIATE_FOR_DIALECTS(LoginRulesTest);

// A digest stored by an earlier server (standard PBKDF2-HMAC-SHA-256, 20000
// rounds, made here by another implementation) keeps checking its password.
TEST(UserPasswordDigest, ADigestStoredBeforeStillChecks)
{
    // Must stay a fixed text: made anew with hashUserPassword, it would only test the present code
    // against itself, which the last line here already does.
    const QString stored = u"$p$AQIDBAUG$LQLnxDisoEnuNMtYabkbfAh+zXgJfq9p"_s;
    EXPECT_TRUE(checkUserPassword(stored, u"pa55-测试"_s));
    // The same password without its last character must fail.
    EXPECT_FALSE(checkUserPassword(stored, u"pa55-测"_s));
    EXPECT_TRUE(checkUserPassword(hashUserPassword(u"pa55-测试"_s), u"pa55-测试"_s));
}

TEST(ComputerList, AppServerIniNamesTheShopOfEachComputer)
{
    QTemporaryDir dir;
    QFile ini(dir.filePath(u"AppServer.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The entries differ in form on purpose: one has a lower-case name, the other blanks around
    // the sign and after the value. The lookups below use the opposite case and expect the bare
    // shop id.
    ini.write("[DataSnap]\r\nUserName=kiv\r\nPassword=p\r\n[Computers]\r\n"
              "ab12cd=002\r\nDESK-9 = 001 \r\n");
    // Closing writes the buffered text to disk before the settings are read.
    ini.close();
    AppServerSettings s = AppServerSettings::read(dir.path(), {u"appserver"_s});
    // Puts the database into the temporary directory, so the test leaves nothing behind.
    s.store.file = dir.filePath(u"kiv.db"_s);
    Store store(s.store);
    store.open();
    auto d = AppServer::makeDispatcher(s, store);
    // The transport calls the dispatcher inside this process, with the user and password written
    // to the ini above.
    RpcClient conn(std::make_unique<RpcInProcessTransport>(d, u"kiv"_s, u"p"_s));
    conn.open();
    TSystemRuleClient proxy(&conn);
    EXPECT_EQ(proxy.GetShopIDFromComputerList(u"AB12CD"_s), u"002"_s);
    EXPECT_EQ(proxy.GetShopIDFromComputerList(u"desk-9"_s), u"001"_s);
    // An unknown computer and an empty name both give an empty shop id, not an exception.
    EXPECT_EQ(proxy.GetShopIDFromComputerList(u"other"_s), QString());
    EXPECT_EQ(proxy.GetShopIDFromComputerList(QString()), QString());
}

TEST(LoginJournalSchema, AnOlderDatabaseGetsTheJournal)
{
    // Declared first and so destroyed last, after the store that has its file open in there.
    QTemporaryDir dir;
    StoreSettings settings;
    settings.file = dir.filePath(u"kiv.db"_s);
    {
        // The block ends this store before the second one opens the same file.
        Store store(settings);
        store.open();
        store.exec(u"DROP TABLE T_LOGINLOG"_s);
        // Dropping the table is not enough: while version 8 is still recorded as applied, the next
        // open would have no reason to create the journal again.
        store.exec(u"DELETE FROM KIV_SCHEMA_VERSION WHERE F_VERSION = 8"_s);
    }
    Store store(settings);
    store.open();
    // The insert is the check itself, as it cannot succeed unless the second open created the
    // table.
    store.exec(u"INSERT INTO T_LOGINLOG (F_ID, F_USERNAME) VALUES ('1', 'admin')"_s);
}
