/*
 * Matches a finger on the reader against the prints stored for one member. SetClientID loads the
 * prints, showing the window starts the capture, and the reader's callbacks either accept the
 * dialog or count a miss and go on waiting. SetClientID belongs before the showing, since without
 * loaded prints each captured finger is a miss. Accepting, cancelling and giving up all pass
 * through done, which makes later callbacks return at once.
 */
#include "ClientFingerVerifyFrm.h"

#include "Exception.h"
#include "FingerPrint.h"
#include "GuardedConnect.h"
#include "Log4Kiv.h"
#include "ReadCardLogic.h"
#include "dataset/ClientDataSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TClientFingerVerifyForm::TClientFingerVerifyForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"ClientFingerVerifyForm"_s);
    setWindowTitle(u"会员指纹认证"_s);
    setModal(true);
    resize(480, 220);
    lblInfo = new QLabel(u"请将已录入指纹的手指放在指纹仪上"_s, this);
    lblInfo->setObjectName(u"lblInfo"_s);
    lblInfo->setAlignment(Qt::AlignCenter);
    lblInfo->setWordWrap(true);
    QFont big = lblInfo->font();
    big.setPointSize(14);
    lblInfo->setFont(big);
    btnCancel = new QPushButton(u"取消"_s, this);
    btnCancel->setObjectName(u"btnCancel"_s);
    btnAbort = new QPushButton(u"放弃指纹验证"_s, this);
    btnAbort->setObjectName(u"btnAbort"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnAbort);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblInfo, 1);
    layout->addLayout(buttons);
    guardedConnect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    // Abort is 3, apart from Rejected (0) and Accepted (1), so the caller of Runner can tell
    // giving up from cancelling.
    guardedConnect(btnAbort, &QPushButton::clicked, this, [this] { done(Abort); });
}

TClientFingerVerifyForm::~TClientFingerVerifyForm() = default;

// Returns a reference to one static function, so an assignment to the result changes how the
// window is run for all later callers.
std::function<int(TClientFingerVerifyForm&)>& TClientFingerVerifyForm::Runner()
{
    static std::function<int(TClientFingerVerifyForm&)> runner =
        [](TClientFingerVerifyForm& aForm) { return aForm.exec(); };
    return runner;
}

void TClientFingerVerifyForm::SetClientID(const QString& aClientID)
{
    FClientID = aClientID.trimmed();
    // Dropped before anything can return early, so no print of the previous member survives an
    // empty id or a failed load.
    m_templates.clear();
    if (FClientID.isEmpty())
        return;
    TClientDataSet fingers;
    fingers.SetData(TReadCardServer::MemberFingers(FClientID));
    const TField* member = fingers.FindField(u"F_CLIENTID");
    const TField* print = fingers.FindField(u"F_FINGERPRINT");
    if (!fingers.Active() || !member || !print)
        return;
    // Each row's owner is compared again, so a print listed under another member cannot prove this
    // one. Empty prints are left out.
    for (fingers.First(); !fingers.Eof(); fingers.Next())
        if (member->AsString().trimmed() == FClientID && !print->IsNull() &&
            !print->AsString().isEmpty())
            m_templates.append(print->AsString());
}

QString TClientFingerVerifyForm::InfoText() const
{
    return lblInfo->text();
}

void TClientFingerVerifyForm::StartVerify()
{
    // An existing reader means the capture is already running, so a second show changes nothing. A
    // failed start resets the pointer below, and the next show tries again.
    if (m_reader)
        return;
    m_closed = false;
    m_misses = 0;
    m_reader = CreateFingerPrintReader();
    m_reader->OnFingerTouch = [this] {
        if (!m_closed)
            lblInfo->setText(u"正在验证指纹..."_s);
    };
    m_reader->OnCaptured = [this](const IFingerComparer& aComparer) {
        if (m_closed)
            return;
        // One matching print is enough; a miss is counted only after the whole list has failed.
        for (const QString& t : m_templates)
            if (aComparer.CompareTo(t)) {
                LogInfo(u"会员指纹验证通过: "_s + FClientID);
                accept();
                return;
            }
        ++m_misses;
        lblInfo->setText(u"指纹不匹配, 请换一个已录入指纹的手指再试 ("_s +
                         QString::number(m_misses) + u")"_s);
    };
    try {
        m_reader->StartCapture();
    } catch (const std::exception& e) {
        // No reader: the window stays so that the cashier can cancel or give the check up.
        lblInfo->setText(exceptionMessage(e) + u"\n请取消, 或放弃指纹验证后输入密码"_s);
        m_reader.reset();
    }
}

void TClientFingerVerifyForm::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    StartVerify();
}

void TClientFingerVerifyForm::done(int aResult)
{
    // Fingers laid on the reader after the answer change nothing.
    m_closed = true;
    QDialog::done(aResult);
}
