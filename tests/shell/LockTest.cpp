/*
 * Drives the lock window and the idle lock against a demo server, with a settable clock, recorded
 * message boxes and a counter in place of the program's end. Each test begins with the admin
 * logged in and a main window open. The global LockForm points to the lock window while the
 * station is locked and is null again after an unlock, so the tests read it together with
 * IsUnlock() and the user globals. Mouse and key events are sent straight to widgets to see which
 * ones the lock lets through. The idle tests supply their own tick count and call Check() by hand,
 * so no real waiting is involved.
 */
#include "StationFixture.h"

#include "BackgroundServiceFrm.h"
#include "IdleLock.h"
#include "LockFrm.h"
#include "LockSoftWareFrm.h"
#include "MainFrm.h"

#include "FormRegistry.h"
#include "Kiv.Message.Alert.h"
#include "Screenshot.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include "ConnectionPool.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>

using namespace Qt::StringLiterals;

namespace {

// A tile of a room board that counts the clicks it gets.
class CountingTile : public QLabel
{
public:
    using QLabel::QLabel;
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++clicks;
        QLabel::mousePressEvent(event);
    }
};

// Qt::Window makes it a top-level window although it has a parent, so it is not a part of the main
// window's area. The tile belongs to the board and goes with it.
class FakeRoomBoard : public QWidget
{
public:
    explicit FakeRoomBoard(QWidget* parent) : QWidget(parent, Qt::Window)
    {
        tile = new CountingTile(u"101"_s, this);
        tile->setObjectName(u"tile101"_s);
    }
    CountingTile* tile;
};

// The demo station after the admin's start-up, its main window open, the clock fixed.
class LockTest : public StationFixture
{
protected:
    // The order matters: the server exists only after the base SetUp, and the users, the clock and
    // the terminate hook must be in place before the start-up logs the admin in.
    void SetUp() override
    {
        StationFixture::SetUp();
        // A shop that takes fingers: its server answers fingerprints.
        server->setFingerPrintLogin(true);
        // Gives the cashier a password the tests know; the table holds only its hash.
        exec(u"UPDATE T_USER SET F_PASSWORD = ? WHERE F_USERNAME = 'cashier'"_s,
             {hashUserPassword(u"cash-pw"_s)});
        // A user with a valid password but of shop 002, for the refusals on this station of shop
        // 001.
        exec(u"INSERT INTO T_USER (F_USERNAME, F_PASSWORD, F_POPEDOMVALUE, F_USEFULSTATE, "
             u"F_SHOPID) VALUES ('far', ?, '666', 0, '002')"_s,
             {hashUserPassword(u"far-pw"_s)});
        now = QDateTime(Clock::currentDate(), QTime(10, 0));
        Clock::setFixed(now);
        // Counts instead of ending the process, so a test can go on and check that an end was
        // asked for.
        services->terminate = [this] { ++terminations; };
        TWelcomeForm welcome(nullptr, station);
        ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
        main = std::make_unique<TMainForm>(nullptr, station);
        ASSERT_FALSE(main->Terminated());
        // Drops what the start-up may have shown, so each test sees only its own boxes.
        boxes.clear();
    }
    // A test may end while still locked, so the lock window goes first and the main window it was
    // opened with after it; deleting a null LockForm does nothing. The fixed clock is taken away
    // before the next test.
    void TearDown() override
    {
        delete LockForm;
        main.reset();
        FreeAlertManager();
        Clock::setSource({});
        StationFixture::TearDown();
    }

    // Sends a press without a release. sendEvent delivers at once and passes the application's
    // event filters, so the result can be checked on the next line and the widget need not be
    // visible.
    void press(QWidget* aWidget, Qt::MouseButton aButton = Qt::LeftButton)
    {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(2, 2), aWidget->mapToGlobal(QPointF(2, 2)),
                      aButton, aButton, Qt::NoModifier);
        QApplication::sendEvent(aWidget, &e);
    }
    void key(QWidget* aWidget, int aKey)
    {
        QKeyEvent e(QEvent::KeyPress, aKey, Qt::NoModifier);
        QApplication::sendEvent(aWidget, &e);
    }
    // Must run before the TIdleLock is made and started for the values to count in that test.
    void writeSoftSet(bool aIsLock, int aSeconds)
    {
        const TIniFile ini(station + u"System.ini"_s);
        ini.WriteString(u"SoftSet"_s, u"IsLock"_s, aIsLock ? u"1"_s : u"0"_s);
        ini.WriteString(u"SoftSet"_s, u"LockSec"_s, QString::number(aSeconds));
    }

    QDateTime now;
    int terminations = 0;
    std::unique_ptr<TMainForm> main;
};

} // namespace

// Unlocking as somebody else is a full login: the user globals, the stored login time, the status
// panel, the journal and the alert all follow the new user.
TEST_F(LockTest, AnUnlockMakesTheUserTheLoggedInOneAndJournalsIt)
{
    services->computerName = [] { return u"DESK-1"_s; };
    services->localIP = [] { return u"10.0.0.8"_s; };
    TLockForm* lock = TLockForm::Open(main.get(), station);
    ASSERT_EQ(LockForm, lock);
    EXPECT_FALSE(main->IsUnlock());
    EXPECT_EQ(lock->edtUserName->text(), u"admin"_s);
    EXPECT_TRUE(lock->edtPassword->text().isEmpty());
    EXPECT_TRUE(lock->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    saveScreenshot(*lock, u"LockForm"_s);
    EXPECT_EQ(TLockForm::Open(main.get(), station), lock); // one at a time

    // The blanks around the name are trimmed: the user becomes "cashier".
    lock->edtUserName->setText(u" cashier "_s);
    lock->edtPassword->setText(u"cash-pw"_s);
    lock->btnLogin->click();
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    EXPECT_EQ(LockForm, nullptr);
    EXPECT_TRUE(main->IsUnlock());
    EXPECT_EQ(gUserName, u"cashier"_s);
    QSqlQuery rights = server->server().store().exec(
        u"SELECT F_POPEDOMVALUE FROM T_USER WHERE F_USERNAME = '收银员'"_s);
    ASSERT_TRUE(rights.next());
    EXPECT_EQ(gPopedomValue, rights.value(0).toString());
    EXPECT_EQ(gUserShopID, u"001"_s);
    EXPECT_EQ(TAppInfo(station).LastLoginDateTime(), now.toString(u"yyyy-MM-dd HH:mm:ss"_s));
    EXPECT_EQ(main->Panel(0)->text(), u"操作员: cashier"_s);
    // The pattern picks the journal rows of the lock only, so rows of ordinary logins do not
    // disturb the check.
    QSqlQuery q = server->server().store().exec(
        u"SELECT F_USERNAME, F_OPERATION, F_SHOPID, F_REMARK FROM T_LOGINLOG "
        u"WHERE F_OPERATION LIKE '锁屏%'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"cashier"_s);
    // The row's user is the one who unlocked; the end of the operation text names the one who was
    // logged in before, here admin.
    EXPECT_EQ(q.value(1).toString(), u"锁屏-账号登陆-admin"_s);
    EXPECT_EQ(q.value(2).toString(), u"001"_s);
    // The doubled backslash in the literal is a single one in the stored remark.
    EXPECT_EQ(q.value(3).toString(), u"计算机名称:DESK-1 \\IP地址:10.0.0.8"_s);
    const QList<TAlertWindow*> alerts = GetAlertManager()->openWindows();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->findChild<QLabel*>(u"lblCaption"_s)->text(), u"cashier"_s);
    EXPECT_EQ(alerts.first()->findChild<QLabel*>(u"lblText"_s)->text(), u"登陆成功"_s);
}

// One lock window goes through all refusals in turn, so each of them must leave the window, the
// user and the shop as they were.
TEST_F(LockTest, RefusedLoginsKeepTheStationLocked)
{
    TLockForm* lock = TLockForm::Open(main.get(), station);
    const QString shop = gUserShopID;
    struct Case
    {
        QString user, password, message;
    };
    // The first two fail on blank input, the third on the password. The fourth has the right
    // password and fails only on the shop. It must stay last, because the check after the loop
    // looks at what the shop refusal did to the password box.
    const QList<Case> cases = {
        {u"  "_s, u"x"_s, u"请输入用户名！"_s},
        {u"cashier"_s, u"  "_s, u"请输入密码！"_s},
        {u"cashier"_s, u"wrong"_s, u"登录失败!\r用户名或密码错误"_s},
        {u"far"_s, u"far-pw"_s, u"您的账号属于[002店]\r不能在[001店]登录！"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        boxes.clear();
        lock->edtUserName->setText(c.user);
        lock->edtPassword->setText(c.password);
        lock->PasswordUnlock();
        EXPECT_EQ(boxes.lastText(), c.message);
        EXPECT_EQ(LockForm, lock);
        EXPECT_FALSE(main->IsUnlock());
        EXPECT_EQ(gUserName, u"admin"_s);
        EXPECT_EQ(gUserShopID, shop);
    }
    EXPECT_TRUE(lock->edtPassword->text().isEmpty()); // cleared after the shop refusal
    boxes.clear();
    // With a finger nobody typed a name, so this refusal names the user in the message, unlike the
    // one for a password.
    lock->FingerPrintUnlock(u"far"_s);
    EXPECT_EQ(boxes.lastText(), u"您的账号[far]属于[002店]\r不能在[001店]登录！"_s);
    EXPECT_EQ(LockForm, lock);
    // The login the server gave him is ended; the station's user unlocks by logging in.
    EXPECT_FALSE(GetConnectionPool().Station()->hasLogin());
}

// The stored login of 2099 lies after the fixed clock, so an unlock asks first. No leaves the lock
// and the user alone; Yes, here by finger, goes on.
TEST_F(LockTest, AClockSetBackAsksAndNoKeepsTheLock)
{
    TAppInfo(station).setLastLoginDateTime(u"2099-01-01 00:00:00"_s);
    TLockForm* lock = TLockForm::Open(main.get(), station);
    boxes.answerNext(IDNO);
    lock->edtUserName->setText(u"cashier"_s);
    lock->edtPassword->setText(u"cash-pw"_s);
    lock->PasswordUnlock();
    ASSERT_EQ(boxes.shown().size(), 1);
    // Only the start is compared, because the rest holds the present time, which changes with the
    // day of the run.
    EXPECT_TRUE(boxes.lastText().startsWith(u"上次登录时间:2099-01-01 00:00:00\r"_s));
    EXPECT_EQ(LockForm, lock);
    EXPECT_EQ(gUserName, u"admin"_s);
    boxes.answerNext(IDYES);
    lock->FingerPrintUnlock(u"cashier"_s);
    EXPECT_EQ(LockForm, nullptr);
    EXPECT_EQ(gUserName, u"cashier"_s);
    QSqlQuery q = server->server().store().exec(
        u"SELECT F_OPERATION FROM T_LOGINLOG WHERE F_OPERATION LIKE '锁屏%'"_s);
    ASSERT_TRUE(q.next());
    // The former user is still admin, which shows that the cancelled attempt changed nothing.
    EXPECT_EQ(q.value(0).toString(), u"锁屏-指纹登陆-admin"_s);
    EXPECT_EQ(GetAlertManager()->openWindows().first()->findChild<QLabel*>(u"lblText"_s)->text(),
              u"指纹登陆成功"_s);
}

TEST_F(LockTest, WhileLockedOnlyTheLockAndTheRoomBoardTakeInput)
{
    TScopedFormRegistration board(u"TRoomStateForm"_s,
                                  [](QWidget* aOwner) { return new FakeRoomBoard(aOwner); });
    // The cast holds because the factory registered just above makes a FakeRoomBoard.
    auto* roomBoard =
        static_cast<FakeRoomBoard*>(TFormRegistry::Ensure(u"TRoomStateForm"_s, main.get()));
    ASSERT_NE(roomBoard, nullptr);
    TLockForm* lock = TLockForm::Open(main.get(), station);
    int clicked = 0;
    // Listens to pressed and not clicked, since press() sends no release and clicked would not
    // fire.
    QObject::connect(main->sbbtnDestineRoom, &QPushButton::pressed, [&clicked] { ++clicked; });
    // A disabled button would ignore the press anyway; enabled, a count of 0 can only come from
    // the lock.
    main->sbbtnDestineRoom->setEnabled(true);

    press(roomBoard->tile);
    EXPECT_EQ(roomBoard->tile->clicks, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());

    press(main->sbbtnDestineRoom);
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(boxes.lastText(), u"软件已锁定, 请认证!"_s);

    boxes.clear();
    // The board takes the left button only: the right one on the same tile is refused.
    press(roomBoard->tile, Qt::RightButton);
    EXPECT_EQ(boxes.lastText(), u"软件已锁定, 请认证!"_s);

    boxes.clear();
    // Clears the selection first, so that the selected text found below must come from the Return
    // key.
    lock->edtUserName->deselect();
    // Return on the board brings no message; it leads to the lock's user box and selects its text.
    // Another key, such as A below, is refused with the message.
    key(roomBoard->tile, Qt::Key_Return);
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(lock->edtUserName->selectedText(), u"admin"_s);

    key(roomBoard->tile, Qt::Key_A);
    EXPECT_EQ(boxes.lastText(), u"软件已锁定, 请认证!"_s);

    // Input inside the lock passes: typing and its button.
    boxes.clear();
    lock->edtPassword->clear();
    // The event carries the text "x" because a line edit inserts the text of the event, not its
    // key code.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s);
    QApplication::sendEvent(lock->edtPassword, &typed);
    EXPECT_EQ(lock->edtPassword->text(), u"x"_s);
    // Without a release this is no click, so no login is tried with the password "x".
    press(lock->btnLogin);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();

    // Once unlocked the filter is gone.
    lock->edtPassword->setText(QString::fromUtf16(AdminPassword));
    lock->PasswordUnlock();
    ASSERT_EQ(LockForm, nullptr);
    boxes.clear();
    press(main->sbbtnDestineRoom);
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// Right edge minus width and bottom minus height, with a further 50 above the bottom: 1920 - 300 =
// 1620 and 1080 - 140 - 50 = 890. On a second screen that begins at x 1920 the offset is added:
// 1920 + 1280 - 300 = 2900.
TEST_F(LockTest, TheLockSitsAtTheBottomRight)
{
    EXPECT_EQ(TLockForm::PlaceOnScreen(QRect(0, 0, 1920, 1080), QSize(300, 140)),
              QPoint(1620, 890));
    EXPECT_EQ(TLockForm::PlaceOnScreen(QRect(1920, 0, 1280, 1024), QSize(300, 140)),
              QPoint(2900, 834));
}

TEST_F(LockTest, IdleWithNewLockOpensTheBoardAndOneLock)
{
    writeSoftSet(true, 2);
    // The empty file is enough: its presence makes the idle lock open the board and the lock
    // window. The next test has no such file and gets the modal window.
    QFile newLock(station + u"NewLock"_s);
    ASSERT_TRUE(newLock.open(QIODevice::WriteOnly));
    newLock.close();
    // The room state command opens the classic board (the shop uses no filter board).
    gShopWorkerQueueParameter.IsUseRoomStateWithFilter = false;
    TScopedFormRegistration board(u"TRoomStateForm"_s,
                                  [](QWidget* aOwner) { return new FakeRoomBoard(aOwner); });
    main->RefreshCommandStates();
    int boards = 0;
    QObject::connect(main->Item(u"mmiRoomState"_s), &QAction::triggered, [&boards] { ++boards; });
    // Declared before the idle lock, whose TickCount refers to it, so it outlives that lock.
    quint32 tick = 1000;
    TIdleLock idle(main.get(), station);
    idle.TickCount = [&tick] { return tick; };
    idle.Start();
    EXPECT_TRUE(idle.IsLock());
    EXPECT_EQ(idle.LockSec(), 2);
    EXPECT_TRUE(idle.Running());

    // 3000 - 1000 = 2000 ms equals the limit of 2 seconds, and only a longer idle time locks.
    tick += 2000;
    idle.Check();
    EXPECT_EQ(LockForm, nullptr); // not more than LockSec yet
    // Input restarts the count.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // Input at tick 3000 starts a new count: at 4500 only 1500 ms have passed, at 5100 it is 2100
    // ms and the station locks.
    QApplication::sendEvent(main.get(), &typed);
    tick += 1500;
    idle.Check();
    EXPECT_EQ(LockForm, nullptr);
    tick += 600;
    idle.Check();
    TLockForm* first = LockForm;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(boards, 1);
    EXPECT_NE(TFormRegistry::Form(u"TRoomStateForm"_s), nullptr);
    EXPECT_FALSE(main->IsUnlock());
    EXPECT_TRUE(idle.Running());

    // Further idle time while locked opens neither a second lock nor the board again.
    tick += 5000;
    idle.Check();
    EXPECT_EQ(LockForm, first);
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(terminations, 0);
}

TEST_F(LockTest, IdleWithoutNewLockEndsTheProgramUnlessTheUsersPasswordOpensIt)
{
    writeSoftSet(true, 30);
    quint32 tick = 0;
    TIdleLock idle(main.get(), station);
    idle.TickCount = [&tick] { return tick; };
    QStringList typed;
    // Takes the place of the modal loop: it types each password in turn and clicks Exit when none
    // was accepted. It reads the list by reference, so the test can change it between two checks.
    idle.RunModal = [&](QDialog& aForm) {
        // The cast relies on the idle lock handing over a TLockSoftWareForm on this path.
        auto& form = static_cast<TLockSoftWareForm&>(aForm);
        EXPECT_EQ(form.windowTitle(), u"锁定"_s);
        EXPECT_TRUE(form.windowFlags().testFlag(Qt::FramelessWindowHint));
        EXPECT_EQ(form.size(), main->frameGeometry().size());
        form.show();
        saveScreenshot(form, u"LockSoftWareForm"_s);
        for (const QString& password : typed) {
            form.edtPassword->setText(password);
            form.btnEnter->click();
            if (form.result() == QDialog::Accepted)
                return form.result();
            // A wrong password empties the box and leaves the window open for the next try.
            EXPECT_TRUE(form.edtPassword->text().isEmpty());
        }
        form.btnExit->click();
        return form.result();
    };
    idle.Start();

    typed = {u"wrong"_s, QString::fromUtf16(AdminPassword)};
    // One millisecond more than the 30 seconds set above.
    tick += 30001;
    idle.Check();
    EXPECT_EQ(terminations, 0);
    EXPECT_EQ(boxes.lastText(), u"密码错误!"_s);

    // With no password to type the window is left by Exit, which asks for the program's end.
    typed.clear();
    tick += 30001;
    idle.Check();
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(LockForm, nullptr);
}

// Nothing is written to System.ini here, so these are the defaults: off, with 30 seconds.
TEST_F(LockTest, TheIdleLockIsOffByDefault)
{
    TIdleLock idle(main.get(), station);
    idle.Start();
    EXPECT_FALSE(idle.IsLock());
    EXPECT_EQ(idle.LockSec(), 30);
    EXPECT_FALSE(idle.Running());
    // The station's own idle lock lives with the background-service window.
    EXPECT_EQ(main->IdleLock(), nullptr);
    // The main window has no idle lock until this window exists, and then both give the same
    // object.
    TBackgroundServiceForm service(main.get(), station, false);
    ASSERT_NE(main->IdleLock(), nullptr);
    EXPECT_EQ(main->IdleLock(), service.IdleLock());
    EXPECT_FALSE(main->IdleLock()->Running());
}

TEST_F(LockTest, AZKTecoMatchUnlocksAsTheUserOfItsTemplate)
{
    // The second argument chooses the finger device: 1 leads to the identifier factory used below,
    // while the login tests pass 0 for the reader factory.
    writeStation(u"001"_s, 1);
    TClientDataSet& users = *BaseDSSM->cdsFingerPrintsUser;
    // The templates must be in the data set before the lock opens, because opening it loads them
    // into the engine.
    users.CreateDataSet();
    const std::pair<const char16_t*, const char16_t*> rows[] = {{u"cashier", u"S1"},
                                                                {u"far", u"S2"}};
    int id = 0;
    for (const auto& [user, sample] : rows) {
        users.Append();
        users.SetFieldValue(u"F_ID", OleVariant(QString::number(++id)));
        users.SetFieldValue(u"F_TYPE", OleVariant(u"用户授权"_s));
        users.SetFieldValue(u"F_IDENTITYID", OleVariant(QString::fromUtf16(user)));
        users.SetFieldValue(u"F_FINGER", OleVariant(u"右手食指"_s));
        users.SetFieldValue(u"F_FINGERPRINT", OleVariant(QString::fromUtf16(sample)));
        users.Post();
    }
    // A plain pointer for the test; the factory gives ownership away, so it must not be used after
    // the unlock closes the lock.
    FakeFingerPrintIdentifier* engine = nullptr;
    fingerPrintDevices().identifier = [&engine] {
        auto e = std::make_unique<FakeFingerPrintIdentifier>();
        engine = e.get();
        return e;
    };
    TLockForm* lock = TLockForm::Open(main.get(), station);
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->Running());
    EXPECT_EQ(engine->templates.size(), 2);
    engine->capture(u"unknown"_s); // no template: nothing happens
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(LockForm, lock);
    // S2 is the template of far: the match succeeds and the shop check then refuses him. S1
    // belongs to the cashier and unlocks.
    engine->capture(u"S2"_s);
    EXPECT_EQ(boxes.lastText(), u"您的账号[far]属于[002店]\r不能在[001店]登录！"_s);
    EXPECT_EQ(LockForm, lock);
    engine->capture(u"S1"_s);
    EXPECT_EQ(LockForm, nullptr);
    EXPECT_EQ(gUserName, u"cashier"_s);
    // The factory refers to a local variable of this test, so it must not stay behind.
    fingerPrintDevices().identifier = {};
}
