#pragma once

#include "BackgroundTask.h"

#include <QDialog>
#include <QMutex>
#include <QString>

// What the base form decides, apart from the window.
class TBaseFormLogic
{
public:
    enum class CloseDecision { Close, RefuseBusy, RefuseTask };
    // The close guard, first rule that applies.
    static CloseDecision closeQuery(bool aForceClose, const QString& aClassName, bool aIsBusy,
                                    const QString& aObjectName, bool aHasTask);
    static QString busyCaption(const QString& aOriginCaption);
    // The caption with the last synchronisation time appended.
    static QString syncCaption(const QString& aCaption, const QString& aLastSyn);
    static QString taskErrorLogText(const QString& aTaskName, const QString& aMessage);

    // What the message window shows for a background task's fatal error. A server's remote
    // error record keeps its stack trace (st) for the log: it is not for the cashier.
    struct TaskErrorDisplay {
        QString msg;
        QString location;
        QString serverStackTrace; // to the log, when there was one
    };
    // The location is the error's own, never an older one logged meanwhile.
    static TaskErrorDisplay taskErrorDisplay(const TaskError& aError);
};

// The common base of the business windows: a close guard while busy, the shop's business
// and queue day times, the loading window, the connection check, and one way to run a
// background task and report its failure.
class TBaseForm : public QDialog
{
    Q_OBJECT
public:
    explicit TBaseForm(QWidget* parent = nullptr);
    ~TBaseForm() override;

    QString BusinessStartTime() const { return FBusinessStartTime; }
    QString BusinessEndTime() const { return FBusinessEndTime; }
    QString WorkerQueueStartTime() const { return FWorkerQueueStartTime; }
    QString WorkerQueueEndTime() const { return FWorkerQueueEndTime; }
    bool IsBusy() const { return FIsBusy; }
    void SetIsBusy(bool aValue) { FIsBusy = aValue; }
    QString OriginCaption() const { return FOriginCaption; }
    void SetOriginCaption(const QString& aValue) { FOriginCaption = aValue; }
    bool ForceClose() const { return bForceClose; }
    void SetForceClose(bool aValue) { bForceClose = aValue; }
    bool IsShowTaskError() const { return FIsShowTaskError; }
    void SetIsShowTaskError(bool aValue) { FIsShowTaskError = aValue; }
    const TBackgroundTask& BaseTask() const { return FBaseTask; }

    void DataLoadShow();
    void DataLoadHide();
    bool IsReconnecting() const;
    // True when the link the operation needs is down (the connection-state window is then
    // open) and the caller abandons the operation.
    bool CheckConnection(bool aNeedRemote, const QString& aActionName);
    void UpdateCaption();

    // Starts the window's background task: an earlier one still set is stopped and waited
    // for, the loading window shows, and the new task runs under aName. Without aWaitForEarlier
    // the earlier one is only stopped: its body ends on its own, and nothing of it reaches the
    // window any more when it runs under the same name (a later run makes it stale).
    TBackgroundTask RunBaseTask(const QString& aName, const QVariantMap& aParams,
                                std::function<void(TTaskContext&)> aBody,
                                bool aWaitForEarlier = true);

    void ShowTaskError(const TaskError& E);

    TBackgroundTaskMonitor* OmniEventMonitor() { return m_monitor; }

    // Enter in a dialog filled box by box: a focused button is clicked, any other box hands
    // the focus on to the next, and no default button fires before the last box is filled.
    // Off by default (Enter then is the dialog's own).
    bool EnterMovesFocus() const { return FEnterMovesFocus; }
    void SetEnterMovesFocus(bool aValue) { FEnterMovesFocus = aValue; }

protected:
    // A task's message; the base sets the busy state. Derived windows process their results.
    virtual void OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                             const QVariant& aValue);
    // A task's end; the base drops the window's reference to it.
    virtual void OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask);

    // The close guard: false keeps the window open.
    bool FormCloseQuery();
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // On every show, after the window's own handling: the window fits the screen it comes
    // up on (WindowFit).
    bool event(QEvent* event) override;

    // For the derived window's own use (data shared with its tasks).
    QMutex CriticalSection;

private:
    TBackgroundTaskMonitor* m_monitor;
    bool bForceClose = false;
    QString FBusinessStartTime;
    QString FBusinessEndTime;
    QString FWorkerQueueStartTime;
    QString FWorkerQueueEndTime;
    bool FIsBusy = false;
    QString FOriginCaption;
    TBackgroundTask FBaseTask;
    bool OnlyOneTime = false;
    bool FIsShowTaskError = false;
    bool FEnterMovesFocus = false;
};
