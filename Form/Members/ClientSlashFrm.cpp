/*
 * Shows a QR code and keeps a background poll running until a member's card number comes back,
 * then closes with OK. Showing or activating the dialog starts the poll, and its messages return
 * through taskMessage, which passes a found card to SetClientID to stop the poll and accept.
 * FindType and KeyID are read once, when the wait starts, so they must be set before the dialog is
 * shown.
 */
#include "ClientSlashFrm.h"

#include "CustomerDisplay.h"
#include "Kiv.Message.Alert.h"
#include "ParameterRecord.h"
#include "report/ReportBarcode.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

TClientSlashForm::TClientSlashForm(QWidget* parent)
    : QDialog(parent), m_monitor(new TBackgroundTaskMonitor(this))
{
    setObjectName(u"ClientSlashForm"_s);
    setWindowTitle(u"会员扫码"_s);
    auto* root = new QVBoxLayout(this);
    // A dialog of its own size, wherever it is shown.
    root->setSizeConstraint(QLayout::SetFixedSize);
    gbQrCode = new QGroupBox(u"二维码(等待会员扫码)"_s, this);
    auto* box = new QVBoxLayout(gbQrCode);
    imgQrCode = new QLabel(gbQrCode);
    imgQrCode->setFixedSize(300, 300);
    imgQrCode->setAlignment(Qt::AlignCenter);
    imgQrCode->setStyleSheet(u"background: white;"_s);
    box->addWidget(imgQrCode, 0, Qt::AlignCenter);
    root->addWidget(gbQrCode);
    connect(m_monitor, &TBackgroundTaskMonitor::taskMessage, this, &TClientSlashForm::taskMessage);
    connect(m_monitor, &TBackgroundTaskMonitor::taskTerminated, this,
            [this](const TBackgroundTask& aTask) {
                if (aTask == m_task)
                    m_task = {};
            });
}

TClientSlashForm::~TClientSlashForm()
{
    // The task is ended first, while the members its messages use still exist. The guest's display
    // is cleared only if this dialog put a code on it.
    stopPolling();
    if (m_onDisplay)
        if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Classic))
            display->HideQRCode();
}

void TClientSlashForm::SetQrCode(const QString& aValue)
{
    FQrCode = aValue;
    try {
        m_qr = ReportBarcode::qrImage(aValue, 4);
    } catch (const std::exception&) {
        // A text no symbol holds shows no code; the wait still runs.
        m_qr = QImage();
    }
    // The label is 300 x 300, so the code is fitted into 292 x 292 and keeps a white edge. The
    // fast transformation does not smooth, which keeps the squares' edges sharp for scanning.
    imgQrCode->setPixmap(m_qr.isNull() ? QPixmap()
                                       : QPixmap::fromImage(m_qr).scaled(
                                             imgQrCode->size() - QSize(8, 8), Qt::KeepAspectRatio,
                                             Qt::FastTransformation));
    if (!m_qr.isNull() && gShopWorkerQueueParameter.IsClientCashWeChatCode)
        if (ICustomerDisplay* display = TCustomerDisplays::Display(TCustomerDisplays::Classic)) {
            display->ShowQRCode(m_qr, QString());
            m_onDisplay = true;
        }
}

void TClientSlashForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    startPolling();
}

void TClientSlashForm::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // ActivationChange is also sent when the window loses activation, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        startPolling();
}

void TClientSlashForm::startPolling()
{
    // One wait per dialog, however often it comes to the front.
    if (m_started > 0 || !FClientID.isEmpty())
        return;
    ++m_started;
    TClientSlashLogic::TPoll poll = TClientSlashLogic::TPoll::OfShop(FindType, KeyID);
    // The first wait gets generation 1 and stopping raises the counter to 2, so a message still
    // queued with 1 no longer matches.
    poll.Generation = ++m_generation;
    m_task = m_monitor->run(u"TClientSlashForm.AsyncProc"_s, poll.Params(),
                            &TClientSlashLogic::AsyncProc);
}

void TClientSlashForm::stopPolling()
{
    // A reply of a stopped wait is dropped by its generation.
    ++m_generation;
    if (m_task.isNull())
        return;
    // This blocks the dialog's thread until the task body returns: a pass under way is finished
    // first, a pause ends within about 20 ms.
    m_task.cancel();
    m_task.wait();
    m_task = {};
}

bool TClientSlashForm::Polling() const
{
    return !m_task.isNull() && !m_task.isFinished();
}

void TClientSlashForm::taskMessage(const TBackgroundTask& aTask, int aId, const QVariant& aValue)
{
    const QVariantList v = aValue.toList();
    if (aTask != m_task || v.value(0).toULongLong() != m_generation || !FClientID.isEmpty())
        return;
    if (aId == TClientSlashLogic::Found) {
        // The pay order is stored before SetClientID, because that call closes the dialog and its
        // caller may then read PayOrderID.
        FPayOrderID = v.value(2).toString();
        const QString card = v.value(1).toString();
        gbQrCode->setTitle(u"二维码"_s);
        GetAlertManager()->Show(u"提示"_s, u"扫码成功, 卡号:"_s + card);
        SetClientID(card);
    } else {
        gbQrCode->setTitle(u"二维码(等待会员扫码)"_s);
    }
}

void TClientSlashForm::SetClientID(const QString& aValue)
{
    // Once the card is set, startPolling refuses a new wait. An empty value stops the wait but
    // leaves the dialog open.
    FClientID = aValue;
    stopPolling();
    if (!aValue.isEmpty())
        accept();
}

void TClientSlashForm::done(int aResult)
{
    // Accepting and rejecting both end here. After SetClientID the task is already cleared, so
    // this second stop returns early.
    stopPolling();
    QDialog::done(aResult);
}
