/*
 * Covers the program with a borderless modal dialog until the password of the user in gUserName is
 * typed or the exit button is pressed. The enter button and the Enter key in the password box both
 * run Enter(), which asks the server through TLockSoftWareLogic::Unlock and accepts the dialog on
 * success. m_leaving marks these two ways out, and closeEvent refuses a close that comes without
 * it.
 */
#include "LockSoftWareFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "proxies/UserRuleClient.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

bool TLockSoftWareLogic::Unlock(const QString& aPassword)
{
    // An empty password fails here without a call to the server. The decision rests on the call's
    // return value; state only receives its out value.
    int state = -1;
    if (!aPassword.isEmpty() &&
        TUserRuleClient().CheckUserAccredit(gUserName, aPassword, 0, false, state))
        return true;
    MsgBox(u"密码错误!"_s, msgBoxCaption(), MB::ICONERROR);
    return false;
}

TLockSoftWareForm::TLockSoftWareForm(QWidget* parent) : TBaseForm(parent)
{
    setObjectName(u"LockSoftWareForm"_s);
    setWindowTitle(u"锁定"_s);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setModal(true);

    lblPassword = new QLabel(u"锁定"_s, this);
    lblPassword->setObjectName(u"lblPassword"_s);
    lblPassword->setAlignment(Qt::AlignCenter);
    QFont big = lblPassword->font();
    big.setPixelSize(28);
    big.setBold(true);
    lblPassword->setFont(big);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(u"edtPassword"_s);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->installEventFilter(this);
    btnEnter = new QPushButton(u"进入"_s, this);
    btnEnter->setObjectName(u"btnEnter"_s);
    btnExit = new QPushButton(u"退出"_s, this);
    btnExit->setObjectName(u"btnExit"_s);
    for (QPushButton* b : {btnEnter, btnExit})
        b->setAutoDefault(false);
    guardedConnect(btnEnter, &QPushButton::clicked, this, &TLockSoftWareForm::Enter);
    connect(btnExit, &QPushButton::clicked, this, [this] {
        // Set before reject(), because finishing a dialog can pass through closeEvent, which
        // ignores the event while the flag is false.
        m_leaving = true;
        reject();
    });

    // Sized and placed like the main window it covers.
    if (parent)
        setGeometry(parent->frameGeometry());
    else
        resize(1024, 768);
    // A hidden widget gets its resize event only when it is shown, so the first placement is made
    // here.
    layoutControls();
}

void TLockSoftWareForm::layoutControls()
{
    // The controls sit in the middle, the buttons 54 and the box 52 pixels below their
    // places in the design.
    const QPoint centre = rect().center();
    // For a 1024 x 768 window the centre is (511, 383): the box starts at (401, 405), the buttons
    // at y 447, and the right button ends level with the box.
    lblPassword->setGeometry(centre.x() - 150, centre.y() - 40, 300, 40);
    edtPassword->setGeometry(centre.x() - 110, centre.y() - 30 + 52, 220, 26);
    btnEnter->setGeometry(centre.x() - 110, centre.y() + 10 + 54, 100, 32);
    btnExit->setGeometry(centre.x() + 10, centre.y() + 10 + 54, 100, 32);
}

void TLockSoftWareForm::resizeEvent(QResizeEvent* event)
{
    TBaseForm::resizeEvent(event);
    layoutControls();
}

void TLockSoftWareForm::Enter()
{
    if (TLockSoftWareLogic::Unlock(edtPassword->text())) {
        m_leaving = true;
        accept();
        return;
    }
    edtPassword->clear();
    edtPassword->setFocus();
}

void TLockSoftWareForm::keyPressEvent(QKeyEvent* event)
{
    // Esc would end the program: only the exit button does that.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    TBaseForm::keyPressEvent(event);
}

void TLockSoftWareForm::closeEvent(QCloseEvent* event)
{
    if (!m_leaving) {
        event->ignore();
        return;
    }
    TBaseForm::closeEvent(event);
}

bool TLockSoftWareForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtPassword && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            runGuarded(u"TLockSoftWareForm.edtPassword"_s, [this] { Enter(); });
            // Consumed here, so that the key does not travel on from the box to the dialog's own
            // key handling.
            return true;
        }
    }
    return TBaseForm::eventFilter(watched, event);
}
