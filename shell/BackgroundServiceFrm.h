#pragma once

#include "BackgroundJobs.h"
#include "BaseFrm.h"

#include <QPointer>

#include <atomic>
#include <memory>

class QCheckBox;
class TCheckoutReceiptPrinter;
class TIdleLock;
class TRebootWatch;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSystemTrayIcon;
struct TMainPromData;

// The hidden window of the station's unattended jobs: it reads the option states from
// "BackgroundGridini\BackGroundService.Ini", configures TBackgroundJobs from them, runs one
// pass a second on its service task and shows every job's lines in its log. Closing it only
// hides it; the tray icon stands for it while hidden.
class TBackgroundServiceForm : public TBaseForm
{
    Q_OBJECT
public:
    // aAppPath: the program folder (the executable's when empty).
    explicit TBackgroundServiceForm(QWidget* parent = nullptr, const QString& aAppPath = {},
                                    bool aStartTask = true);
    ~TBackgroundServiceForm() override;

    // The process-wide window, null before the main window created it and after it went.
    static TBackgroundServiceForm* Instance();
    // Creates the window once, hidden, owned by aOwner.
    static void Ensure(QWidget* aOwner);

    // One log line: at most 200 lines are kept, the oldest 50 going first.
    void AddLog(const QString& aJobName, const QString& aText, const QDateTime& aTime);
    static QString FormatLogLine(const QString& aJobName, const QString& aText,
                                 const QDateTime& aTime);
    // One pass of the jobs (the service task calls it once a second).
    void CheckTime();
    // Reads the settings again and configures the jobs anew ("更新服务").
    void Reconfigure();
    // The relay's prompt for the main windows; only the online-print prompt acts here.
    void ProcessMainProm(const TMainPromData& aData);

    // "重新配置": the system parameter editor in its background-service mode, modally; needs
    // right 20. The button is disabled while the editor is not part of the station.
    void OpenSetup();

    // Reprints a stored checkout (the member window's "结账单补打").
    bool PrintCheckOutByID(const QString& aCheckOutID, QString& oMessage);

    TBackgroundJobs& Jobs() { return *m_jobs; }
    TCheckoutReceiptPrinter& ReceiptPrinter() { return *m_printer; }
    QPlainTextEdit* LogMemo() const { return memoLog; }
    // The idle lock of the station ("System.ini" SoftSet IsLock and LockSec, read at every
    // configuration); it covers the main window that owns this one.
    TIdleLock* IdleLock() const { return m_idleLock; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void updateSetupButton();
    void readOptionStates();
    // The time points, the option states and the jobs' configuration afresh.
    void reloadConfiguration();
    TBackgroundJobOptions snapshot();
    void startServiceTask();
    void runOnUiThread(const std::function<void()>& aStep);
    QString timePointFile() const;

    QString FAppPath;
    std::unique_ptr<TBackgroundJobs> m_jobs;
    std::unique_ptr<TCheckoutReceiptPrinter> m_printer;
    TIdleLock* m_idleLock = nullptr;       // a child of the window
    TRebootWatch* m_rebootWatch = nullptr; // a child of the window; only with the task
    QPlainTextEdit* memoLog = nullptr;
    QPointer<QSystemTrayIcon> m_tray;
    std::atomic_bool m_stopping{false};
    bool m_taskStarted = false;
    std::atomic_bool m_reconfigureWanted{false};
    int m_promHandle = -1;
    bool FIsCheckSMS = false;
    bool FIsLockScreen = false;
    bool FIsUseCheckPrint = false;

    QCheckBox* cbChangedWorker = nullptr;
    QCheckBox* cbAutoSpeak = nullptr;
    QRadioButton* rbSendAll = nullptr;
    QRadioButton* rbAutoSpeak = nullptr;
    QRadioButton* rbAutoSendToXunLing = nullptr;
    QCheckBox* chkAutoSendXunlingTimeOut = nullptr;
    QRadioButton* rbSelectAllTimeOut = nullptr;
    QRadioButton* rbTimeOutTea = nullptr;
    QRadioButton* rbTimeOutCall = nullptr;
    QCheckBox* cbAutomaticLeave = nullptr;
    QCheckBox* cbAutomaticEndLeave = nullptr;
    QCheckBox* cbWalkthrough = nullptr;
    QCheckBox* cbAutoChangePriorCheckout = nullptr;
    QCheckBox* cbAutoCheckoutWhenDown = nullptr;
    QCheckBox* chkAutoPromoteClient = nullptr;
    QCheckBox* chkAutoPrintWorkerGoods = nullptr;
    QCheckBox* cbAutoWorkerQueue = nullptr;
    QCheckBox* cbAutoRemind = nullptr;
    QCheckBox* chkTeaPrint = nullptr;
    QCheckBox* chkTeaRizivToSpeak = nullptr;
    QCheckBox* cbUpdateSchdule = nullptr;
    QCheckBox* chkOpenAutoSMSFee = nullptr;
    QCheckBox* cbAutoChangeDestineWorkerState = nullptr;
    QCheckBox* chkSendMessageToWeiXin = nullptr;
    QCheckBox* cbCheckPrint = nullptr;
    QPushButton* btnSetup = nullptr;
};
