#pragma once

#include "LoginFrm.h"
#include "TempLoginFrm.h"

#include "BaseFrm.h"

#include <QEvent>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class TAppInfo;
class TLockInputFilter;

// What the screen lock decides: the unlock by a login (the clock question, the boxes, the
// server's login, the shop restriction, then the new user's context values, the last login
// time, the journal row and the notice), and which input passes while locked.
class TLockLogic
{
public:
    TLockLogic() = delete;

    static TLoginAnswer PasswordUnlock(const TAppInfo& aInfo, const QString& aName,
                                       const QString& aPassword);
    static TLoginAnswer FingerPrintUnlock(const TAppInfo& aInfo, const QString& aUser);

    // One input of the application while locked, as the filter sees it.
    struct TLockInput
    {
        QEvent::Type type = QEvent::None;
        bool enter = false;       // a key press of Enter
        bool leftButton = false;  // a mouse press of the left button
        bool insideLock = false;  // on the lock window or one of its controls
        bool insideBoard = false; // on the open room board or one of its controls
        bool onButton = false;    // on a push or tool button
    };
    enum class TInputVerdict
    {
        Pass,
        Refuse,      // swallowed, with "软件已锁定, 请认证!"
        BringForward // swallowed; the lock comes to the front
    };
    static TInputVerdict Judge(const TLockInput& aInput);
};

// "已锁定": a small always-on-top window at the bottom right. While it is open the program
// takes input only in it and in the open room board; a login unlocks, and the user who
// unlocks becomes the logged-in user.
class TLockForm : public TBaseForm
{
    Q_OBJECT
public:
    // aOwner: the main window (may be null); aAppPath: the station folder.
    explicit TLockForm(QWidget* aOwner = nullptr, const QString& aAppPath = QString());
    ~TLockForm() override;

    // Opens the lock unless one is open; the main window's IsUnlock turns false.
    static TLockForm* Open(QWidget* aOwner, const QString& aAppPath = QString());

    void PasswordUnlock();
    void FingerPrintUnlock(const QString& aUser);
    // Enter outside the lock: to the front, the user name selected.
    void BringForward();
    // Where the window sits on a screen: right edge on its right edge, bottom 50 pixels
    // above its bottom.
    static QPoint PlaceOnScreen(const QRect& aScreen, const QSize& aFrame);
    // The room board whose clicks pass: the registered filter board, else the classic one.
    static QWidget* OpenRoomBoard();

    IFingerPrintIdentifier* FingerPrintIdentifier() const { return m_fingers.Identifier(); }

    QLabel* lblUserName;
    QLabel* lblPassword;
    QLineEdit* edtUserName;
    QLineEdit* edtPassword;
    QPushButton* btnLogin;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(const TLoginAnswer& aAnswer);
    void unlocked();

    QString m_appPath;
    bool m_unlocked = false;
    TLockInputFilter* m_filter = nullptr; // owned by the window, installed on the application
    TAccreditFingers m_fingers;           // last: its callbacks reach the members above
};

// The open lock window, else null.
extern TLockForm* LockForm;
