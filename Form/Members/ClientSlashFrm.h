#pragma once

#include "BackgroundTask.h"
#include "ClientSlashLogic.h"

#include <QDialog>
#include <QImage>

class QGroupBox;
class QLabel;

// "会员扫码": shows a QR code that the guest scans with WeChat, and waits in the background
// until the scan (or the guest's payment of the order) names a member. OK means ClientID is
// set (and PayOrderID for a local checkout); closing stops the wait without a member.
class TClientSlashForm : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString QrCode READ QrCode WRITE SetQrCode)
    Q_PROPERTY(QString ClientID READ ClientID WRITE SetClientID)
    Q_PROPERTY(QString PayOrderID READ PayOrderID)
public:
    explicit TClientSlashForm(QWidget* parent = nullptr);
    ~TClientSlashForm() override;

    QString QrCode() const { return FQrCode; }
    // Draws the text as a QR code, here and on the guest's display when the shop shows it
    // there (IsClientCashWeChatCode).
    void SetQrCode(const QString& aValue);
    TFindType FindType = TFindType::ftNormal;
    QString KeyID;
    QString ClientID() const { return FClientID; }
    // A member found: the wait stops and the dialog closes with OK.
    void SetClientID(const QString& aValue);
    QString PayOrderID() const { return FPayOrderID; }

    // Whether the wait runs, and how many were started (one per dialog).
    bool Polling() const;
    int PollsStarted() const { return m_started; }
    const QImage& QrImage() const { return m_qr; }

    QGroupBox* gbQrCode;
    QLabel* imgQrCode;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void done(int aResult) override;

private:
    void startPolling();
    void stopPolling();
    void taskMessage(const TBackgroundTask& aTask, int aId, const QVariant& aValue);

    QString FQrCode;
    QString FClientID;
    QString FPayOrderID;
    QImage m_qr;
    bool m_onDisplay = false;
    int m_started = 0;
    quint64 m_generation = 0;
    TBackgroundTaskMonitor* m_monitor;
    TBackgroundTask m_task;
};
