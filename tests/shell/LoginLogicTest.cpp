/*
 * Tests the login and the password change, first through the TLoginLogic functions and then
 * through the login window. A login reads the station's shop from gShopID and answers with a
 * result and the field that should get the focus, while a refusal also shows one recorded message
 * box. An accepted login sets gUserName and adds a journal row, which is how the tests tell a real
 * login from a mere check. Finger readers come from a replaceable factory that a test must set
 * before it makes the window and clear afterwards. The last tests look at the focus and the
 * layout.
 */
#include "StationFixture.h"

#include "Screenshot.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConnectAliveRuleClient.h"

#include "ConnectionPool.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace {

// A logged-out station of shop 001 with its pool and modules, as start-up leaves it just
// before the login window.
class LoginLogicTest : public StationFixture
{
protected:
    // No start-up runs here, so the pool, the data modules and the shop are set by hand. The
    // modules come after the pool, and TearDown frees them before the server goes.
    void SetUp() override
    {
        StationFixture::SetUp();
        // A shop that logs in by finger: its server answers fingerprints.
        server->setFingerPrintLogin(true);
        server->installPool(4, 2000);
        modules = std::make_unique<TSharedDataModules>(station);
        gShopID = u"001"_s;
        info = std::make_unique<TAppInfo>(station);
    }
    void TearDown() override
    {
        modules.reset();
        StationFixture::TearDown();
    }

    // Gives -1 when the query yields no row, so a failed query cannot pass for an empty journal.
    int journalRows()
    {
        QSqlQuery q = server->server().store().exec(u"SELECT COUNT(*) FROM T_LOGINLOG"_s);
        return q.next() ? q.value(0).toInt() : -1;
    }

    std::unique_ptr<TSharedDataModules> modules;
    std::unique_ptr<TAppInfo> info;
};

struct PasswordCase
{
    const char* name;
    QString user;
    QString password;
    QString station; // the station's shop
    TLoginAnswer::Result result;
    TLoginField focus;
    // Empty means that no box is shown, since lastText() is compared with it after the boxes were
    // cleared.
    QString message; // the one box, or none
};

// Matches by plain equality, so a short text such as "S1" can serve as both the captured finger
// and the stored template.
class SampleOf : public IFingerComparer
{
public:
    explicit SampleOf(QString sample) : m_sample(std::move(sample)) {}
    bool CompareTo(const QString& aTemplate) const override { return aTemplate == m_sample; }

private:
    QString m_sample;
};

} // namespace

// Each case gives the input, the station's shop and the expected answer; whether a user name is
// set and a row written follows from the expected result.
TEST_F(LoginLogicTest, PasswordLoginChecksTheBoxesTheServerAndTheShop)
{
    // A user without a shop may log in at each of them: the last case lets him in at shop 002,
    // where the admin of shop 001 is refused.
    exec(u"UPDATE T_USER SET F_SHOPID = NULL WHERE F_USERNAME = 'cashier'"_s);
    // The demo chain's administrator is of every shop; here he belongs to the first.
    exec(u"UPDATE T_USER SET F_SHOPID = '001' WHERE F_USERNAME = 'admin'"_s);
    exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'cashier'"_s,
         {hashUserPassword(u"cash-pw"_s)});
    const QString admin = QString::fromUtf16(AdminPassword);
    using R = TLoginAnswer::Result;
    const QList<PasswordCase> cases = {
        {"Trimmed",
         u"  admin "_s,
         u" "_s + admin + u"  "_s,
         u"001"_s,
         R::Accepted,
         TLoginField::None,
         {}},
        {"EmptyName", u"   "_s, admin, u"001"_s, R::Refused, TLoginField::Name,
         u"请输入用户名！"_s},
        {"EmptyPassword", u"admin"_s, u"  "_s, u"001"_s, R::Refused, TLoginField::Password,
         u"请输入密码！"_s},
        {"WrongPassword", u"admin"_s, u"nope"_s, u"001"_s, R::Refused, TLoginField::Name,
         u"登录失败!\r用户名或密码错误"_s},
        {"OtherShop", u"admin"_s, admin, u"002"_s, R::Refused, TLoginField::None,
         u"您的账号属于[001店]\r不能在[002店]登录！"_s},
        {"UserOfEveryShop",
         u"cashier"_s,
         u"cash-pw"_s,
         u"002"_s,
         R::Accepted,
         TLoginField::None,
         {}},
    };
    // The user name is cleared and the journal counted anew in each round, because an accepted
    // case leaves both changed for the next one.
    for (const PasswordCase& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        gUserName.clear();
        gShopID = c.station;
        const int before = journalRows();
        const TLoginAnswer a = TLoginLogic::PasswordLogin(*info, c.user, c.password);
        EXPECT_EQ(a.result, c.result);
        EXPECT_EQ(a.focus, c.focus);
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_LE(boxes.shown().size(), 1);
        const bool accepted = c.result == R::Accepted;
        // The name is stored trimmed: "  admin " becomes "admin". A refusal leaves it empty.
        EXPECT_EQ(gUserName, accepted ? c.user.trimmed() : QString());
        // Rows pile up over the cases, so only the difference counts: one for an accepted login,
        // none for a refusal.
        EXPECT_EQ(journalRows(), before + (accepted ? 1 : 0));
    }
}

// The stored login is one hour later than the fixed clock. Answering No gives Cancelled, which is
// a result of its own and not Refused.
TEST_F(LoginLogicTest, AStoredLoginLaterThanNowAsksAndNoCancels)
{
    Clock::setFixed(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    info->setLastLoginDateTime(u"2026-12-16 10:00:00"_s);
    boxes.answerNext(IDNO);
    const TLoginAnswer no =
        TLoginLogic::PasswordLogin(*info, u"admin"_s, QString::fromUtf16(AdminPassword));
    EXPECT_EQ(no.result, TLoginAnswer::Result::Cancelled);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.lastText(), u"上次登录时间:2026-12-16 10:00:00\r本次登录时间:2026-12-16 "
                                u"09:00:00\r时间出现异常！建议检测系统时间。\r是否继续登陆？"_s);
    // The second button is the default, so a quick Enter does not continue the login.
    EXPECT_EQ(boxes.shown().first().flags & MB::DEFMASK, MB::DEFBUTTON2);
    EXPECT_TRUE(gUserName.isEmpty());

    boxes.answerNext(IDYES);
    EXPECT_EQ(
        TLoginLogic::PasswordLogin(*info, u"admin"_s, QString::fromUtf16(AdminPassword)).result,
        TLoginAnswer::Result::Accepted);
    // The login stored the present time: the next login asks nothing.
    boxes.clear();
    // The accepted login replaced 10:00 by 09:00, which is not later than now.
    EXPECT_TRUE(TLoginLogic::CheckClock(*info, Clock::currentDateTime()));
    EXPECT_TRUE(boxes.shown().isEmpty());
    // Gives the clock back its own source, so the fixed time does not reach later tests.
    Clock::setSource({});
}

TEST_F(LoginLogicTest, JournalRowsOfBothLoginsWithTheStationsShopAndMachine)
{
    services->computerName = [] { return u"DESK-1"_s; };
    services->localIP = [] { return u"10.0.0.8"_s; };
    // Collects each call of the hook as "user@shop", in the order of the logins.
    QStringList cameraTold;
    services->sendSetUserShopID = [&](const QString& aUser, const QString& aShop) {
        cameraTold << aUser + u'@' + aShop;
    };
    ASSERT_EQ(
        TLoginLogic::PasswordLogin(*info, u"admin"_s, QString::fromUtf16(AdminPassword)).result,
        TLoginAnswer::Result::Accepted);
    // The finger login trims the name as the password login does.
    ASSERT_EQ(TLoginLogic::FingerPrintLogin(*info, u" cashier "_s).result,
              TLoginAnswer::Result::Accepted);
    EXPECT_EQ(gUserName, u"cashier"_s);
    EXPECT_EQ(cameraTold, (QStringList{u"admin@001"_s, u"cashier@001"_s}));
    QSqlQuery q = server->server().store().exec(
        u"SELECT F_USERNAME, F_OPERATION, F_SHOPID, F_REMARK FROM T_LOGINLOG ORDER BY F_OPERATION"_s);
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString()}
                    .join(u'|');
    const QString remark = u"计算机名称:DESK-1 \\IP地址:10.0.0.8"_s;
    // The finger row comes first although it was written second: the rows are sorted by operation,
    // and 指 stands before 登 in code point order.
    EXPECT_EQ(rows,
              (QStringList{u"cashier|指纹登录|001|"_s + remark, u"admin|登录|001|"_s + remark}));
}

// The cashier belongs to shop 001 here, so only the station's shop is changed to bring about the
// refusal.
TEST_F(LoginLogicTest, FingerprintLoginOfAnotherShopNamesTheUser)
{
    gShopID = u"002"_s;
    EXPECT_EQ(TLoginLogic::FingerPrintLogin(*info, u"cashier"_s).result,
              TLoginAnswer::Result::Refused);
    EXPECT_EQ(boxes.lastText(), u"您的账号[cashier]属于[001店]\r不能在[002店]登录！"_s);
    EXPECT_TRUE(gUserName.isEmpty());
    // Nor does the server keep acting for him on this station.
    EXPECT_FALSE(GetConnectionPool().Station()->hasLogin());
}

// The fields are checked from top to bottom, and the first failure decides the message and the
// focus. None of the refusals changes the password, so the cases can share one user.
TEST_F(LoginLogicTest, PasswordChangeChecksInOrderAndNeedsSixCharacters)
{
    const QString admin = QString::fromUtf16(AdminPassword);
    struct Case
    {
        QString name, password, newPassword, confirm;
        TLoginField focus;
        QString message;
    };
    // Each of the first cases fills one field more than the one before. A confirmation of a single
    // blank counts as empty. "abcdeg" differs from the new password; "abcde" matches its
    // confirmation but has only 5 characters. The wrong old password comes up last, when all other
    // fields are in order.
    const QList<Case> refused = {
        {{}, {}, {}, {}, TLoginField::Name, u"请输入用户名！"_s},
        {u"admin"_s, {}, {}, {}, TLoginField::Password, u"请输入原始密码！"_s},
        {u"admin"_s, admin, {}, {}, TLoginField::NewPassword, u"请输入新密码！"_s},
        {u"admin"_s, admin, u"abcdef"_s, u" "_s, TLoginField::ConfirmPassword,
         u"请输入验证密码！"_s},
        {u"admin"_s, admin, u"abcdef"_s, u"abcdeg"_s, TLoginField::Password,
         u"两次密码输入不一样或密码长度小于6，请重新输入！"_s},
        {u"admin"_s, admin, u"abcde"_s, u"abcde"_s, TLoginField::Password,
         u"两次密码输入不一样或密码长度小于6，请重新输入！"_s},
        {u"admin"_s, u"wrong"_s, u"abcdef"_s, u"abcdef"_s, TLoginField::NewPassword,
         u"修改密码出错，请检查！"_s},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.clear();
        const TLoginAnswer a =
            TLoginLogic::ChangePassword(c.name, c.password, c.newPassword, c.confirm);
        EXPECT_EQ(a.result, TLoginAnswer::Result::Refused);
        EXPECT_EQ(a.focus, c.focus);
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.lastText(), c.message);
    }
    boxes.clear();
    // Name and new password are trimmed before the comparison, so " abcdef " equals "abcdef".
    EXPECT_EQ(TLoginLogic::ChangePassword(u" admin"_s, admin, u" abcdef "_s, u"abcdef"_s).result,
              TLoginAnswer::Result::Accepted);
    EXPECT_EQ(boxes.lastText(), u"修改密码成功！"_s);
    EXPECT_TRUE(gUserName.isEmpty()); // no login happened
    // Logging in with the trimmed text shows what was really stored.
    EXPECT_EQ(TLoginLogic::PasswordLogin(*info, u"admin"_s, u"abcdef"_s).result,
              TLoginAnswer::Result::Accepted);
}

// Two templates of the same user differ only in their type, so the type alone decides which of
// them may log him in.
TEST_F(LoginLogicTest, OnlyUserTemplatesMatchAndTheMatchLogsIn)
{
    TClientDataSet& users = *modules->Base().cdsFingerPrintsUser;
    users.CreateDataSet();
    const std::pair<const char16_t*, const char16_t*> rows[] = {{u"管理授权", u"S1"},
                                                                {u"用户授权", u"S2"}};
    int id = 0;
    for (const auto& [type, print] : rows) {
        users.Append();
        users.SetFieldValue(u"F_ID", OleVariant(QString::number(++id)));
        users.SetFieldValue(u"F_TYPE", OleVariant(QString::fromUtf16(type)));
        users.SetFieldValue(u"F_IDENTITYID", OleVariant(u"admin"_s));
        users.SetFieldValue(u"F_FINGER", OleVariant(u"右手食指"_s));
        users.SetFieldValue(u"F_FINGERPRINT", OleVariant(QString::fromUtf16(print)));
        users.Post();
    }
    // A plain pointer for the test; the window gets the reader from the factory, so it is used
    // only while the window lives.
    FakeFingerPrintReader* reader = nullptr;
    fingerPrintDevices().reader = [&reader] {
        auto r = std::make_unique<FakeFingerPrintReader>();
        reader = r.get();
        return r;
    };
    // With no stored login time there is no later time for the clock check to ask about.
    info->setLastLoginDateTime(QString());
    // Device 0 is the reader. It must be written before the window is made, because the
    // constructor already creates and starts the reader.
    writeStation(u"001"_s, 0);
    {
        TLoginForm form(nullptr, station);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->started);
        // Touching the reader puts a note into the user box, and lifting the finger takes it out
        // again.
        reader->touch();
        EXPECT_EQ(form.edtName->text(), u"指纹认证中..."_s);
        reader->gone();
        EXPECT_TRUE(form.edtName->text().isEmpty());
        // A template of a worker's authorisation never logs a user in.
        EXPECT_EQ(TLoginLogic::MatchFingerPrint(users, SampleOf(u"S1"_s)), -1);
        // The second row, with F_ID 2, is the match; -1 above means none.
        EXPECT_EQ(TLoginLogic::MatchFingerPrint(users, SampleOf(u"S2"_s)), 2);
        // The capture alone completes the login and closes the window as accepted; no button is
        // clicked.
        reader->capture(u"S2"_s);
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(gUserName, u"admin"_s);
    }
    // The factory refers to a local variable, so it is cleared before the test returns.
    fingerPrintDevices().reader = {};
}

// Device 0 is chosen but no reader factory is set, so the window shows its note in the user box
// and has no reader, while the password way goes on working.
TEST_F(LoginLogicTest, AStationWithoutItsReaderStillLogsInByPassword)
{
    writeStation(u"001"_s, 0);
    TLoginForm form(nullptr, station);
    EXPECT_EQ(form.edtName->text(), u" 指纹仪未连接"_s);
    EXPECT_EQ(form.FingerPrintReader(), nullptr);
    EXPECT_EQ(form.windowTitle(), u"欢迎登录"_s);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    form.show();
    // Taken while the password half is hidden; opening that half adds exactly its height, and
    // Cancel takes it away again.
    const int loginHeight = form.height();
    EXPECT_EQ(loginHeight, form.pnlLogin->height());
    EXPECT_FALSE(form.pnlPwd->isVisible());
    saveScreenshot(form, u"LoginForm"_s);
    form.sbtnChangePassword->click();
    EXPECT_TRUE(form.pnlPwd->isVisible());
    EXPECT_EQ(form.height(), loginHeight + form.pnlPwd->height());
    saveScreenshot(form, u"LoginFormPassword"_s);
    form.sbtnCancelPassword->click();
    EXPECT_EQ(form.height(), loginHeight);
    form.edtName->setText(u"admin"_s);
    form.edtPwd->setText(u"bad"_s);
    form.sbtnLogin->click();
    EXPECT_EQ(boxes.lastText(), u"登录失败!\r用户名或密码错误"_s);
    // A refused login leaves the window open for another try.
    EXPECT_TRUE(form.isVisible());
    // Escape sent to the window ends it as rejected.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form, &escape);
    EXPECT_EQ(form.result(), QDialog::Rejected);
}

namespace {

struct FocusCase
{
    const char* name;
    int fingerDevice; // 0: a reader that is not connected
    QString user;     // put in the user box before the window shows
    // Object name of the widget that must have the focus.
    const char* focus;
};

} // namespace

// The cashier types at once: the user box has the focus, or the password box when the user is
// already in; the reader's note is no user and is selected so typing replaces it.
TEST_F(LoginLogicTest, TheWindowOpensWithTheFocusWhereTheCashierTypes)
{
    // Device -1 means that no reader is set up, so the user box starts empty; 0 gives the note of
    // a reader that is not connected.
    const QList<FocusCase> cases = {{"NoReader", -1, {}, "edtName"},
                                    {"ReaderNote", 0, {}, "edtName"},
                                    {"UserKnown", -1, u"admin"_s, "edtPwd"}};
    for (const FocusCase& c : cases) {
        SCOPED_TRACE(c.name);
        writeStation(u"001"_s, c.fingerDevice);
        TLoginForm form(nullptr, station);
        // Filled in before show(), because the focus is chosen when the window opens.
        if (!c.user.isEmpty())
            form.edtName->setText(c.user);
        form.show();
        // The keys typed below need a window that is active, so the test waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_NE(form.focusWidget(), nullptr);
        EXPECT_EQ(form.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        // Only this case has the note. It must be selected as a whole, or the typed name would be
        // added to it instead of replacing it.
        if (c.fingerDevice == 0) {
            EXPECT_EQ(form.edtName->selectedText(), form.edtName->text());
            QTest::keyClicks(form.focusWidget(), u"admin"_s);
            EXPECT_EQ(form.edtName->text(), u"admin"_s);
        }
    }
}

// Each box has its caption to its left, every control lies inside its half, and none covers
// another or the brand and greeting in the upper part of the login picture.
TEST_F(LoginLogicTest, EveryBoxHasItsCaptionAndNothingOverlaps)
{
    TLoginForm form(nullptr, station);
    const struct
    {
        QLabel* caption;
        QLineEdit* box;
        QString text;
    } captions[] = {{form.lblName, form.edtName, u"用户名"_s},
                    {form.lblPwd, form.edtPwd, u"密码"_s},
                    {form.lblNPwd, form.edtNPwd, u"新密码"_s},
                    {form.lblUPwd, form.edtUPwd, u"验证密码"_s}};
    for (const auto& c : captions) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.caption->text(), c.text);
        EXPECT_EQ(c.caption->buddy(), c.box);
        EXPECT_EQ(c.caption->parentWidget(), c.box->parentWidget());
        // right() is the last pixel inside the caption: at x 10 with a width of 50 it is 59, and a
        // box at 60 passes.
        EXPECT_LE(c.caption->geometry().right(), c.box->x());
        // The caption must be wide enough for its text, or the words would be cut off.
        EXPECT_GE(c.caption->width(), c.caption->fontMetrics().horizontalAdvance(c.text));
    }
    for (QWidget* panel : {form.pnlLogin, form.pnlPwd}) {
        QList<QWidget*> controls;
        // Direct children only, since geometry() is relative to the parent and must be in the
        // panel's own coordinates. The two pictures are left out because they lie behind the
        // controls.
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (w != form.imgLogin && w != form.imgPwd)
                controls << w;
        }
        for (int i = 0; i < controls.size(); ++i) {
            SCOPED_TRACE(controls[i]->objectName().toStdString());
            EXPECT_TRUE(panel->rect().contains(controls[i]->geometry()));
            // Starts after i, so each pair is compared once and no control with itself.
            for (int j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << controls[j]->objectName().toStdString();
            }
            if (panel == form.pnlLogin) {
                EXPECT_GE(controls[i]->y(), 165); // the brand and its greeting end above
            }
        }
    }
}
