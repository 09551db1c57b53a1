/*
 * Shows a keypad that types into its own password box and copies the whole text into a target line
 * edit after each change. The window flags and the NoFocus policies keep the keyboard focus in the
 * dialog that owns the target. SetReadCardPasswordEdt chooses the target, KeyClick acts on each
 * key by its caption, and showEvent places the window on the configured monitor.
 */
#include "ClientInputPasswordFrm.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "WindowServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

TClientInputPasswordForm::TClientInputPasswordForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(u"ClientInputPasswordForm"_s);
    setWindowTitle(u"会员输入密码"_s);
    setAttribute(Qt::WA_ShowWithoutActivating);
    FMonitorIndex = TAppInfo(stationFolder() + u'/').MonitorByCheckOut();
    QFont big = font();
    // A font sized in pixels reports -1 points. At least 9 is assumed, so the result is never
    // below 19.
    big.setPointSize(std::max(big.pointSize(), 9) + 10);
    lbl2 = new QLabel(u"请输入密码"_s, this);
    lbl2->setObjectName(u"lbl2"_s);
    lbl2->setFont(big);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(u"edtPassword"_s);
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword->setReadOnly(true);
    edtPassword->setFocusPolicy(Qt::NoFocus);
    edtPassword->setFont(big);
    grp1 = new QGroupBox(this);
    grp1->setObjectName(u"grp1"_s);
    auto* keys = new QGridLayout(grp1);
    // The caption is both the label and what KeyClick compares, so a changed caption must be
    // changed there too.
    const auto key = [&](const QString& aName, const QString& aCaption, int aRow, int aColumn,
                         int aSpan = 1) {
        auto* b = new QPushButton(aCaption, grp1);
        b->setObjectName(aName);
        b->setFont(big);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(90 * aSpan, 80);
        keys->addWidget(b, aRow, aColumn, 1, aSpan);
        guardedConnect(b, &QPushButton::clicked, this, [this, aCaption] { KeyClick(aCaption); });
    };
    // Rows of four: 7 lands in row 1, column 3, and 9 in row 2, column 1. That leaves columns 2
    // and 3 of row 2 for the wide confirm key.
    for (int d = 0; d <= 9; ++d)
        key(u"btn"_s + QString::number(d), QString::number(d), d / 4, d % 4);
    key(u"btnBackspace"_s, u"退格"_s, 0, 4);
    key(u"btnClear"_s, u"清空"_s, 1, 4);
    key(u"btnEnter"_s, u"确 定"_s, 2, 2, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl2);
    layout->addWidget(edtPassword);
    layout->addWidget(grp1, 1);
    resize(560, 400);
}

// Taking over the target's text lets further keys add to what is already there; a null target
// empties the box.
void TClientInputPasswordForm::SetReadCardPasswordEdt(QLineEdit* aEdit)
{
    FReadCardPasswordEdt = aEdit;
    edtPassword->setText(aEdit ? aEdit->text() : QString());
}

QPushButton* TClientInputPasswordForm::Key(const QString& aCaption) const
{
    for (QPushButton* b : grp1->findChildren<QPushButton*>())
        if (b->text() == aCaption)
            return b;
    return nullptr;
}

void TClientInputPasswordForm::KeyClick(const QString& aCaption)
{
    // The QPointer turns null when the target is destroyed, so this test also covers a dialog that
    // has gone.
    const auto mirror = [this] {
        if (FReadCardPasswordEdt)
            FReadCardPasswordEdt->setText(edtPassword->text());
    };
    if (aCaption.size() == 1 && aCaption.at(0).isDigit()) {
        edtPassword->setText(edtPassword->text() + aCaption);
        mirror();
    } else if (aCaption == u"确 定"_s) {
        // The target is recognised by its object name; with another name, no target or no callback
        // the key does nothing.
        if (FReadCardPasswordEdt && FReadCardPasswordEdt->objectName() == u"edtPassword"_s &&
            OnConfirm)
            OnConfirm();
    } else if (aCaption == u"退格"_s) {
        QString text = edtPassword->text();
        text.chop(1);
        edtPassword->setText(text);
        mirror();
    } else if (aCaption == u"清空"_s) {
        edtPassword->clear();
        mirror();
    }
}

void TClientInputPasswordForm::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    const QList<QScreen*> screens = QGuiApplication::screens();
    // An index without a screen leaves the window where it is: index 1 with a single screen fails
    // the test 1 < 1.
    if (FMonitorIndex >= 0 && FMonitorIndex < screens.size()) {
        const QRect area = screens[FMonitorIndex]->availableGeometry();
        QRect r = geometry();
        r.moveCenter(area.center());
        // The intersection trims a window larger than the screen.
        setGeometry(r.intersected(area));
    }
}
