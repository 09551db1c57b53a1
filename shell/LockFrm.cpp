/*
 * Holds the running station behind a small window that stays on top until a user logs in by
 * password or fingerprint. While it is open, an application-wide filter describes key and mouse
 * presses as a TLockInput, and TLockLogic::Judge() passes them, refuses them or brings the lock
 * forward. Both logins run through TLockLogic, whose answer goes to apply(); an accepted one
 * reaches unlocked(), which removes the filter, tells MainForm and closes the window. LockForm is
 * the shared pointer to the open lock: Open() sets it, unlocked() and the destructor clear it.
 */
#include "LockFrm.h"

#include "MainFrm.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Exception.h"
#include "FingerPrint.h"
#include "GuardedConnect.h"
#include "Kiv.Logger.h"
#include "Kiv.Message.Alert.h"
#include "MessageBox.h"
#include "RoomBoardGateway.h"
#include "datamodules/BaseDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/LoginLogRuleClient.h"
#include "proxies/UserRuleClient.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using namespace Qt::StringLiterals;

TLockForm* LockForm = nullptr;

namespace {

TLoginAnswer lockRefused(TLoginField aFocus)
{
    return {TLoginAnswer::Result::Refused, aFocus};
}

// The unlock of a user the server accepted: the user's rights and shop become the
// station's, the user the logged-in one; then the journal row and the notice. The journal
// is the server's record, not a condition of the unlock.
TLoginAnswer lockAccept(const TAppInfo& aInfo, const QString& aUser, const QString& aRights,
                        const QString& aShop, const QString& aOperation, const QString& aNotice)
{
    // Taken before gUserName changes, because the journal text is the operation followed by the
    // name of the user who was logged in until now.
    const QString previous = gUserName;
    gPopedomValue = aRights;
    gUserShopID = aShop;
    gUserName = aUser;
    const QDateTime now = Clock::currentDateTime();
    saveAtClose(u"LastLoginDateTime"_s,
                [&] { aInfo.setLastLoginDateTime(now.toString(u"yyyy-MM-dd HH:mm:ss"_s)); });
    try {
        int errorCount = 0;
        QString message;
        TLoginLogRuleClient().Save(TLoginLogic::JournalDelta(aOperation + previous, now),
                                   errorCount, message);
    } catch (const Exception& e) {
        TKivLogger::LogException(e, u"TLockForm.登录日志"_s);
    }
    GetAlertManager()->Show(aUser, aNotice);
    if (MainForm)
        MainForm->UpdateUser();
    return {TLoginAnswer::Result::Accepted, TLoginField::None};
}

bool lockIsEnter(const QKeyEvent* aKey)
{
    return aKey->key() == Qt::Key_Return || aKey->key() == Qt::Key_Enter;
}

// A widget counts as inside itself. A null area contains nothing, so the caller can pass its
// pointer without a check.
bool lockIsInside(const QWidget* aArea, const QWidget* aWidget)
{
    return aArea && aWidget && (aArea == aWidget || aArea->isAncestorOf(aWidget));
}

} // namespace

// The application-wide filter while the lock is open.
class TLockInputFilter : public QObject
{
public:
    // A child of the lock, so it is freed with it. Installing it on qApp and removing it again is
    // left to the form.
    explicit TLockInputFilter(TLockForm* aLock) : QObject(aLock), m_lock(aLock) {}

protected:
    // Returning true swallows the event, false lets it go on to its widget. Event types without a
    // case below, such as key and button releases, are not judged.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only widgets decide (a window's own copy of an input reaches its widget next),
        // and while the refusal box is up its own buttons must work.
        if (m_refusing || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        const QEvent::Type type = event->type();
        TLockLogic::TLockInput input;
        input.type = type;
        switch (type) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            input.enter = lockIsEnter(static_cast<QKeyEvent*>(event));
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            input.leftButton = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
            break;
        case QEvent::ContextMenu:
            break;
        default:
            return false;
        }
        input.insideLock = lockIsInside(m_lock, widget);
        input.insideBoard = lockIsInside(TLockForm::OpenRoomBoard(), widget);
        // Buttons are marked because Judge() refuses a click on a board button but lets other left
        // clicks on the board through.
        input.onButton = qobject_cast<QPushButton*>(widget) || qobject_cast<QToolButton*>(widget);
        if (type == QEvent::ShortcutOverride) {
            // Outside the lock no menu shortcut may fire: the key arrives as a key press
            // and is judged there.
            if (input.insideLock)
                return false;
            event->accept();
            return true;
        }
        switch (TLockLogic::Judge(input)) {
        case TLockLogic::TInputVerdict::Pass:
            return false;
        case TLockLogic::TInputVerdict::BringForward:
            runGuarded(u"TLockForm.BringForward"_s, [this] { m_lock->BringForward(); });
            return true;
        case TLockLogic::TInputVerdict::Refuse:
            break;
        }
        // The filter is entered again while MsgBox waits for its answer, so the flag must be up
        // before the call and down after it.
        m_refusing = true;
        MsgBox(u"软件已锁定, 请认证!"_s, msgBoxCaption(), MB::ICONINFORMATION);
        m_refusing = false;
        return true;
    }

private:
    TLockForm* m_lock;
    bool m_refusing = false;
};

// Decides from the input description alone and needs no window. Outside the lock, Enter gives
// BringForward and other keys give Refuse. A left click on a plain part of the room board passes,
// while a right click is refused even inside the lock.
TLockLogic::TInputVerdict TLockLogic::Judge(const TLockInput& aInput)
{
    using V = TInputVerdict;
    switch (aInput.type) {
    case QEvent::ContextMenu:
        return V::Refuse;
    case QEvent::KeyPress:
        if (aInput.insideLock)
            return V::Pass;
        return aInput.enter ? V::BringForward : V::Refuse;
    case QEvent::MouseButtonPress:
        if (!aInput.leftButton)
            return V::Refuse;
        // The lock's own boxes and button always take a click, or nobody could unlock.
        if (aInput.insideLock)
            return V::Pass;
        if (aInput.onButton)
            return V::Refuse;
        return aInput.insideBoard ? V::Pass : V::Refuse;
    // The board has no exception here: a double click outside the lock is refused even where a
    // single click passes.
    case QEvent::MouseButtonDblClick:
        return aInput.leftButton && aInput.insideLock ? V::Pass : V::Refuse;
    default:
        return V::Pass;
    }
}

// The checks run in the order clock, empty boxes, server, shop, and the first that fails ends the
// attempt. Only when all have passed does lockAccept() make the user the station's. A refusal
// names the box that should get the focus.
TLoginAnswer TLockLogic::PasswordUnlock(const TAppInfo& aInfo, const QString& aName,
                                        const QString& aPassword)
{
    if (!TLoginLogic::CheckClock(aInfo, Clock::currentDateTime()))
        return {TLoginAnswer::Result::Cancelled, TLoginField::None};
    // Trimming makes a box holding only spaces count as empty, and the server gets both values
    // without outer spaces.
    const QString name = aName.trimmed();
    const QString password = aPassword.trimmed();
    if (name.isEmpty()) {
        MsgBox(u"请输入用户名！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return lockRefused(TLoginField::Name);
    }
    if (password.isEmpty()) {
        MsgBox(u"请输入密码！"_s, msgBoxCaption(), MB::ICONINFORMATION);
        return lockRefused(TLoginField::Password);
    }
    QString message, rights, shop;
    bool accepted = false;
    try {
        accepted = TUserRuleClient().Login(name, password, message, rights, shop);
    } catch (const Exception& e) {
        // A failed call ends like a refused login: accepted stays false, and the exception's text
        // appears in the same message box.
        message = e.message();
    }
    if (!accepted) {
        MsgBox(u"登录失败!\r"_s + message, msgBoxCaption(), MB::ICONERROR);
        return lockRefused(TLoginField::Name);
    }
    // An empty shop fits any station. At a station with gShopID "02", a user of shop "01" is
    // refused here although the server has already accepted the login, so EndStationLogin() comes
    // before the refusal.
    if (!shop.isEmpty() && shop != gShopID) {
        MsgBox(u"您的账号属于["_s + shop + u"店]\r不能在["_s + gShopID + u"店]登录！"_s,
               msgBoxCaption(), MB::ICONINFORMATION);
        TLoginLogic::EndStationLogin();
        return lockRefused(TLoginField::Name);
    }
    return lockAccept(aInfo, name, rights, shop, u"锁屏-账号登陆-"_s, u"登陆成功"_s);
}

// Takes the same path as PasswordUnlock() but has no boxes to check, as aUser comes from the
// fingerprint row that was recognised.
TLoginAnswer TLockLogic::FingerPrintUnlock(const TAppInfo& aInfo, const QString& aUser)
{
    if (!TLoginLogic::CheckClock(aInfo, Clock::currentDateTime()))
        return {TLoginAnswer::Result::Cancelled, TLoginField::None};
    QString message, rights, shop;
    bool accepted = false;
    try {
        accepted = TUserRuleClient().LoginWithFingerPrint(aUser, message, rights, shop);
    } catch (const Exception& e) {
        message = e.message();
    }
    if (!accepted) {
        MsgBox(u"登录失败!\r"_s + message, msgBoxCaption(), MB::ICONERROR);
        return lockRefused(TLoginField::Name);
    }
    if (!shop.isEmpty() && shop != gShopID) {
        MsgBox(u"您的账号[%1]属于["_s.arg(aUser) + shop + u"店]\r不能在["_s + gShopID +
                   u"店]登录！"_s,
               msgBoxCaption(), MB::ICONINFORMATION);
        TLoginLogic::EndStationLogin();
        return lockRefused(TLoginField::Name);
    }
    return lockAccept(aInfo, aUser, rights, shop, u"锁屏-指纹登陆-"_s, u"指纹登陆成功"_s);
}

// ---------------------------------------------------------------------------------------

TLockForm::TLockForm(QWidget* aOwner, const QString& aAppPath)
    : TBaseForm(aOwner), m_appPath(TTempLoginLogic::StationPath(aAppPath))
{
    setObjectName(u"LockForm"_s);
    setWindowTitle(u"已锁定"_s);
    // No close box: only a login closes the lock.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowStaysOnTopHint);
    setModal(false);
    setFixedSize(300, 140);

    lblUserName = new QLabel(u"用户名:"_s, this);
    lblUserName->setObjectName(u"lblUserName"_s);
    lblUserName->setGeometry(20, 20, 60, 24);
    lblPassword = new QLabel(u"密  码:"_s, this);
    lblPassword->setObjectName(u"lblPassword"_s);
    lblPassword->setGeometry(20, 56, 60, 24);
    edtUserName = new QLineEdit(this);
    edtUserName->setObjectName(u"edtUserName"_s);
    edtUserName->setGeometry(90, 20, 190, 24);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(u"edtPassword"_s);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setGeometry(90, 56, 190, 24);
    btnLogin = new QPushButton(u"认证"_s, this);
    btnLogin->setObjectName(u"btnLogin"_s);
    // Keeps QDialog from clicking this button on Enter by itself; eventFilter() decides what Enter
    // does in each box.
    btnLogin->setAutoDefault(false);
    btnLogin->setGeometry(205, 96, 75, 28);
    for (QLineEdit* edit : {edtUserName, edtPassword})
        edit->installEventFilter(this);
    guardedConnect(btnLogin, &QPushButton::clicked, this, &TLockForm::PasswordUnlock);

    if (TAppInfo(m_appPath).GetUseFingerDev() == 1 && BaseDSSM) {
        // The record number is a position in the dataset handed to Start(), so that same dataset
        // is moved to it to find the user. BaseDSSM is checked again because the callback runs
        // later, when it may be gone.
        m_fingers.OnIdentified = [this](int aRecNo) {
            if (!BaseDSSM)
                return;
            TClientDataSet& rows = *BaseDSSM->cdsFingerPrintsUser;
            rows.SetRecNo(aRecNo);
            FingerPrintUnlock(rows.FieldValue(u"F_IDENTITYID").toString());
        };
        m_fingers.Start(1, BaseDSSM->cdsFingerPrintsUser, u"TLockForm"_s);
    }
    // Input is filtered from here on, even before the window is shown, so constructing the form is
    // enough to block the application.
    m_filter = new TLockInputFilter(this);
    qApp->installEventFilter(m_filter);
}

// After unlocked() the filter is already removed and the second removal does nothing; it matters
// when the window is destroyed without an unlock. The comparison keeps an old window that still
// awaits deletion from clearing the pointer to a newer lock.
TLockForm::~TLockForm()
{
    qApp->removeEventFilter(m_filter);
    if (LockForm == this)
        LockForm = nullptr;
}

TLockForm* TLockForm::Open(QWidget* aOwner, const QString& aAppPath)
{
    if (LockForm)
        return LockForm;
    LockForm = new TLockForm(aOwner, aAppPath);
    // The window deletes itself once its close is accepted, so callers must neither delete it nor
    // keep the pointer beyond the unlock.
    LockForm->setAttribute(Qt::WA_DeleteOnClose);
    LockForm->show();
    if (MainForm)
        MainForm->SetIsUnlock(false);
    return LockForm;
}

QWidget* TLockForm::OpenRoomBoard()
{
    return TRoomBoardGateway::AnyBoard();
}

// Bottom right corner, 50 pixels above the lower edge. QRect::right() and bottom() lie one pixel
// short of left + width and top + height, hence the + 1: a 1920 x 1080 screen at 0,0 and a 306 x
// 170 frame give 1614, 860.
QPoint TLockForm::PlaceOnScreen(const QRect& aScreen, const QSize& aFrame)
{
    return {aScreen.right() + 1 - aFrame.width(), aScreen.bottom() + 1 - 50 - aFrame.height()};
}

void TLockForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    // Each showing starts afresh, with an empty password and the current user's name offered.
    edtPassword->clear();
    edtUserName->setText(gUserName);
    edtUserName->setFocus();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(PlaceOnScreen(screen->geometry(), frameGeometry().size()));
}

void TLockForm::BringForward()
{
    raise();
    activateWindow();
    edtUserName->setFocus();
    edtUserName->selectAll();
}

void TLockForm::PasswordUnlock()
{
    apply(
        TLockLogic::PasswordUnlock(TAppInfo(m_appPath), edtUserName->text(), edtPassword->text()));
}

void TLockForm::FingerPrintUnlock(const QString& aUser)
{
    apply(TLockLogic::FingerPrintUnlock(TAppInfo(m_appPath), aUser));
}

void TLockForm::apply(const TLoginAnswer& aAnswer)
{
    switch (aAnswer.result) {
    case TLoginAnswer::Result::Accepted:
        unlocked();
        return;
    case TLoginAnswer::Result::Cancelled:
        return; // the clock question answered No: still locked
    case TLoginAnswer::Result::Refused:
        break;
    }
    // This focus is asked for only when the password was blank, so there is nothing to clear.
    if (aAnswer.focus == TLoginField::Password) {
        edtPassword->setFocus();
        return;
    }
    // A refused login clears the password; an empty name box keeps what was typed.
    if (!edtUserName->text().trimmed().isEmpty())
        edtPassword->clear();
    edtUserName->setFocus();
}

void TLockForm::unlocked()
{
    // Must be set before close(), since closeEvent() ignores the request otherwise.
    m_unlocked = true;
    qApp->removeEventFilter(m_filter);
    if (MainForm)
        MainForm->SetIsUnlock(true);
    // Cleared before the close, so that Open() can build a new lock while this window still waits
    // for its deletion.
    if (LockForm == this)
        LockForm = nullptr;
    setResult(QDialog::Accepted);
    close(); // freed when opened by Open()
}

void TLockForm::closeEvent(QCloseEvent* event)
{
    // Only an unlock closes the lock; the window manager's close does not.
    if (!m_unlocked) {
        event->ignore();
        return;
    }
    TBaseForm::closeEvent(event);
}

void TLockForm::keyPressEvent(QKeyEvent* event)
{
    // Esc must not close the lock.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

// Handles Enter in the two edit boxes: in the name box it moves on to the password, in a filled
// password box it logs in, and in an empty one it does nothing. Enter is swallowed in all three
// cases, so the dialog's own key handling does not see it.
bool TLockForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && lockIsEnter(static_cast<QKeyEvent*>(event))) {
        if (watched == edtPassword) {
            if (!edtPassword->text().isEmpty())
                runGuarded(u"TLockForm.edtPassword"_s, [this] { PasswordUnlock(); });
        } else {
            edtPassword->setFocus();
        }
        return true;
    }
    return TBaseForm::eventFilter(watched, event);
}
