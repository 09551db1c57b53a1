/*
 * Runs the dialog that sends a code by SMS and closes as accepted once the member's code has been
 * entered. Sending draws a new code from FCVCode, puts it into the message template and locks the
 * send button, while Timer2 counts down to the next permitted sending. Verifying passes the
 * encrypted entry to FCVCode, which decides and supplies the message for a refusal. The send
 * button's caption is part of the state: sending and the timer both depend on it.
 */
#include "VerifyCodeFrm.h"

#include "AppInfo.h"
#include "BalloonHint.h"
#include "Kiv.Exception.Define.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "ParameterRecord.h"
#include "SmsOutbox.h"
#include "WindowServices.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace verify_code_frm {
namespace {

// These two captions are also compared in btnSendVCodeClick, so a button text set elsewhere must
// be one of them or sending is refused.
const QString kSend = u"发送验证码"_s;
const QString kSendAgain = u"重新发送"_s;
constexpr qint64 kWaitSeconds = 60;

// Blanks and control characters off both ends, as a typed code is read.
QString trimmedEntry(const QString& aText)
{
    // For a blank, "123" and a tab, from stops at 1 and to at 4, which leaves the three digits. In
    // an all-blank text from reaches the end, the second loop does not run and the result is
    // empty.
    qsizetype from = 0;
    qsizetype to = aText.size();
    while (from < to && aText.at(from).unicode() <= u' ')
        ++from;
    while (to > from && aText.at(to - 1).unicode() <= u' ')
        --to;
    return aText.mid(from, to - from);
}

} // namespace
} // namespace verify_code_frm

using namespace verify_code_frm;

TVerifyCodeForm::TVerifyCodeForm(QWidget* aOwner, const QString& pvClientId,
                                 const QString& pvClientName, const QString& pvOPType,
                                 const QString& pvTelephone)
    : QDialog(aOwner), m_clientID(pvClientId), m_clientName(pvClientName), m_opType(pvOPType),
      m_telephone(pvTelephone), FCVCode(TKivAppInfo(stationFolder() + u'/').SettingsCipherKey())
{
    // Trimming serves the test only; the values are kept as given. The throw comes before any
    // widget is made.
    if (pvClientName.trimmed().isEmpty() || pvTelephone.trimmed().isEmpty())
        throw EKivException(u"姓名或者手机号为空, 无法使用验证码验证"_s);
    setObjectName(u"VerifyCodeForm"_s);
    setWindowTitle(u"验证码"_s);
    setFixedSize(380, 230);

    lblClientName = new QLabel(m_clientName, this);
    lblClientTele = new QLabel(m_telephone, this);
    lblOPType = new QLabel(u"正在申请["_s + m_opType + u']', this);
    lblOPType->setStyleSheet(u"color: #c00000; font-weight: bold;"_s);
    leVCode = new QLineEdit(this);
    leVCode->setObjectName(u"leVCode"_s);
    // The pattern accepts an empty text on purpose of Enter: returnPressed is emitted only for
    // acceptable input, so with "+" an empty box would give no hint.
    leVCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), leVCode));
    btnSendVCode = new QPushButton(kSend, this);
    btnSendVCode->setObjectName(u"btnSendVCode"_s);
    btnSendVCode->setFocusPolicy(Qt::ClickFocus);
    // With auto-default off on the three buttons, Enter in the code box reaches btnVerifyClick
    // alone and does not also press a button of the dialog.
    btnSendVCode->setAutoDefault(false);
    btnVerify = new QPushButton(u"验证"_s, this);
    btnVerify->setObjectName(u"btnVerify"_s);
    btnVerify->setAutoDefault(false);
    btnClose = new QPushButton(u"关闭"_s, this);
    btnClose->setObjectName(u"btnClose"_s);
    btnClose->setAutoDefault(false);
    Timer2 = new QTimer(this);
    Timer2->setInterval(1000);

    auto* form = new QFormLayout;
    form->addRow(u"会员姓名"_s, lblClientName);
    form->addRow(u"会员手机号"_s, lblClientTele);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(leVCode, 1);
    codeRow->addWidget(btnSendVCode);
    form->addRow(u"验证码"_s, codeRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnVerify);
    buttons->addWidget(btnClose);
    auto* whole = new QVBoxLayout(this);
    whole->addWidget(lblOPType);
    whole->addLayout(form);
    whole->addStretch();
    whole->addLayout(buttons);

    connect(btnSendVCode, &QPushButton::clicked, this, &TVerifyCodeForm::btnSendVCodeClick);
    connect(btnVerify, &QPushButton::clicked, this, &TVerifyCodeForm::btnVerifyClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(leVCode, &QLineEdit::returnPressed, this, &TVerifyCodeForm::btnVerifyClick);
    connect(Timer2, &QTimer::timeout, this, &TVerifyCodeForm::Timer2Timer);
    // The default sender; SetSender replaces it, and an empty one makes btnSendVCodeClick skip the
    // message but still start the wait.
    m_sender = [](const QString& aTelephone, const QString& aText) {
        // The text holds the code: it goes to the outbox and nowhere else.
        TSmsOutbox::Instance().Send(aTelephone, aText, 1);
    };
}

TVerifyCodeForm::~TVerifyCodeForm() = default;

void TVerifyCodeForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    leVCode->setFocus();
    // Showing a hidden window again sets the focus but must not send a second SMS, so the
    // automatic sending happens at the first show only.
    if (m_shown)
        return;
    m_shown = true;
    if (gShopWorkerQueueParameter.AutoClientVCode)
        btnSendVCodeClick();
}

void TVerifyCodeForm::closeEvent(QCloseEvent* aEvent)
{
    Timer2->stop();
    QDialog::closeEvent(aEvent);
}

// Accept and reject both end here, so the countdown stops whichever way the dialog finishes.
void TVerifyCodeForm::done(int aResult)
{
    Timer2->stop();
    QDialog::done(aResult);
}

// Also called directly by showEvent, hence its own check of the button. During the countdown the
// caption carries the seconds and matches neither constant.
void TVerifyCodeForm::btnSendVCodeClick()
{
    if (!btnSendVCode->isEnabled() ||
        (btnSendVCode->text() != kSend && btnSendVCode->text() != kSendAgain))
        return;
    FCVCode.Seal(m_telephone, m_clientID, m_clientName);
    const QString code = FCVCode.NewCode();
    QString text = TAppInfo(stationFolder() + u'/').VCode();
    // The placeholders must stand in the template exactly like this; one that is absent is skipped
    // silently, and without the last the message would not contain the code.
    text.replace(u"[卡号]"_s, m_clientID);
    text.replace(u"[操作方式]"_s, m_opType);
    text.replace(u"[验证码]"_s, code);
    if (m_sender)
        m_sender(m_telephone, text);
    // The button is locked only after the sender has returned: if it throws, the button stays
    // usable and no countdown starts.
    btnSendVCode->setEnabled(false);
    btnSendVCode->setText(kSendAgain);
    Timer2->start();
}

// Runs each second after a sending. Without a code there is nothing to wait for, so the button
// goes back to its first caption.
void TVerifyCodeForm::Timer2Timer()
{
    if (!FCVCode.HasCode()) {
        btnSendVCode->setText(kSend);
        btnSendVCode->setEnabled(true);
        Timer2->stop();
        return;
    }
    // The time comes from the code's issue, not from counted ticks, so a late tick does not
    // lengthen the wait. After 23 seconds the caption ends in (37); from 60 on the button is free.
    const qint64 elapsed = FCVCode.SecondsSinceIssue();
    if (elapsed >= kWaitSeconds) {
        btnSendVCode->setText(kSendAgain);
        btnSendVCode->setEnabled(true);
        Timer2->stop();
    } else {
        btnSendVCode->setText(kSendAgain + u'(' + QString::number(kWaitSeconds - elapsed) + u')');
    }
}

void TVerifyCodeForm::btnVerifyClick()
{
    const QString entry = trimmedEntry(leVCode->text());
    if (entry.isEmpty()) {
        ShowControlBalloonHint(this, leVCode, u"验证码未填写"_s);
        return;
    }
    // Before the first sending there is nothing to compare with, and the click is ignored without
    // a hint.
    if (!FCVCode.HasCode())
        return;
    // The entry is encrypted with the same settings key that FCVCode was constructed with; the two
    // places must change together.
    const QString sealed =
        TKivSystem::PowerEncry(entry, TKivAppInfo(stationFolder() + u'/').SettingsCipherKey());
    QString text;
    QString message;
    if (FCVCode.Verify(m_clientID, sealed, text, message)) {
        // The code is dropped before the dialog closes, so it cannot pass a second time.
        FCVCode.Clear();
        accept();
        return;
    }
    ShowControlBalloonHint(this, leVCode, message);
    // When the failed check has also used up the code, the user need not sit out the countdown.
    // The timer is stopped first, since its next tick would find no code and put the first caption
    // back. While a code remains, entry and countdown stay as they are.
    if (!FCVCode.HasCode() && !btnSendVCode->isEnabled()) {
        Timer2->stop();
        leVCode->clear();
        btnSendVCode->setEnabled(true);
        btnSendVCode->setText(kSendAgain);
    }
}

int ShowVerifyCodeDialog(QWidget* aOwner, const QString& pvClientId, const QString& pvClientName,
                         const QString& pvOPType, const QString& pvTelephone)
{
    TVerifyCodeForm form(aOwner, pvClientId, pvClientName, pvOPType, pvTelephone);
    // QDialog::Rejected is 0, so the result is mapped rather than returned as it is: callers get 1
    // or 2.
    return form.exec() == QDialog::Accepted ? 1 : 2;
}
