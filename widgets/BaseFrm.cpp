#include "BaseFrm.h"

#include "BalloonHint.h"
#include "DataWatingFrm.h"
#include "GuardedConnect.h"
#include "Kiv.Exception.h"
#include "Kiv.Logger.h"
#include "MsgFrm.h"
#include "ParameterRecord.h"
#include "WindowFit.h"
#include "WindowServices.h"
#include "rpc/RpcValue.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QSessionManager>
#include <QTimer>

using namespace Qt::StringLiterals;

TBaseFormLogic::CloseDecision TBaseFormLogic::closeQuery(bool aForceClose,
                                                         const QString& aClassName, bool aIsBusy,
                                                         const QString& aObjectName,
                                                         bool aHasTask)
{
    if (aForceClose)
        return CloseDecision::Close;
    if (aClassName == u"TRoomStateForm"_s || aClassName == u"TRoomStateWithFilterForm"_s)
        return CloseDecision::Close;
    if (aIsBusy && aObjectName != u"BackgroundServiceForm"_s)
        return CloseDecision::RefuseBusy;
    if (aHasTask)
        return CloseDecision::RefuseTask;
    return CloseDecision::Close;
}

QString TBaseFormLogic::busyCaption(const QString& aOriginCaption)
{
    return aOriginCaption + u" -- 当前正在忙碌, 请稍后再关闭窗口!"_s;
}

QString TBaseFormLogic::syncCaption(const QString& aCaption, const QString& aLastSyn)
{
    return aCaption + u"          最后同步时间:"_s + aLastSyn;
}

QString TBaseFormLogic::taskErrorLogText(const QString& aTaskName, const QString& aMessage)
{
    return u"异步线程:"_s + aTaskName + u" 异常:"_s + aMessage;
}

TBaseFormLogic::TaskErrorDisplay
TBaseFormLogic::taskErrorDisplay(const TaskError& aError)
{
    const QString location = aError.location.isEmpty() ? u"无最近一次异常信息"_s : aError.location;
    if (aError.className == TKivException::RemoteErrorClassName()) {
        const TKivException::RemoteError remote = TKivException::ReadRemoteError(aError.message);
        if (remote.isRecord)
            return {remote.text, QString(), remote.stackTrace};
        return {remote.text, location, {}};
    }
    return {u"时间:"_s + errorTimeText() + u"\r\n异常类名:"_s + aError.className +
                u"\r\n异常信息:"_s + aError.message + u"\r\n"_s,
            location, {}};
}

TBaseForm::TBaseForm(QWidget* parent) : QDialog(parent), m_monitor(new TBackgroundTaskMonitor(this))
{
    static const bool hookInstalled = [] {
        TBackgroundTaskMonitor::setFatalErrorHook(
            [](const TBackgroundTask& task, const TaskError& error) {
                TKivLogger::Log(SynLogLevel::sllError,
                                TBaseFormLogic::taskErrorLogText(task.name(), error.message));
            });
        return true;
    }();
    Q_UNUSED(hookInstalled);

    setWindowTitle(u"BaseForm"_s);
    resize(681, 405);
    QFont f(u"宋体"_s);
    f.setPixelSize(15);
    setFont(f);

    if (gShopWorkerQueueParameter.IsUserWorkerQueueTime) {
        FWorkerQueueStartTime = gShopWorkerQueueParameter.WorkerQueueStartTime;
        FWorkerQueueEndTime = gShopWorkerQueueParameter.WorkerQueueEndTime;
    } else {
        FWorkerQueueStartTime = gSystemParameter.BusinessStartTime;
        FWorkerQueueEndTime = gSystemParameter.BusinessEndTime;
    }
    FBusinessStartTime = gSystemParameter.BusinessStartTime;
    FBusinessEndTime = gSystemParameter.BusinessEndTime;

    // A window's answer to its tasks runs its own code: failures stay in the window.
    guardedConnect(m_monitor, &TBackgroundTaskMonitor::taskMessage, this,
                   [this](const TBackgroundTask& t, int id, const QVariant& v) {
                       OmniEventMonitorTaskMessage(t, id, v);
                   });
    guardedConnect(m_monitor, &TBackgroundTaskMonitor::taskTerminated, this,
                   &TBaseForm::OmniEventMonitorTaskTerminated);
    // Shutting down or logging off closes every window whatever it is doing.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this,
                [this](QSessionManager&) { bForceClose = true; });
    }
    FOriginCaption = windowTitle();
}

TBaseForm::~TBaseForm()
{
    HideBalloonHint();
    OnlyOneTime = false;
}

void TBaseForm::DataLoadShow()
{
    ShowDataWaitingForm();
}

void TBaseForm::DataLoadHide()
{
    FreeDataWaitingForm();
}

bool TBaseForm::IsReconnecting() const
{
    return windowServices().isReconnecting();
}

bool TBaseForm::CheckConnection(bool aNeedRemote, const QString& aActionName)
{
    return windowServices().isConnectionLost(aNeedRemote, aActionName);
}

void TBaseForm::UpdateCaption()
{
    if (gSystemParameter.IsUseLocalData)
        setWindowTitle(TBaseFormLogic::syncCaption(windowTitle(), windowServices().lastSynDateTime()));
    FOriginCaption = windowTitle();
}

TBackgroundTask TBaseForm::RunBaseTask(const QString& aName, const QVariantMap& aParams,
                                       std::function<void(TTaskContext&)> aBody,
                                       bool aWaitForEarlier)
{
    if (!FBaseTask.isNull()) {
        FBaseTask.cancel();
        if (aWaitForEarlier)
            FBaseTask.wait();
        FBaseTask = {};
    }
    DataLoadShow();
    FBaseTask = m_monitor->run(aName, aParams, [body = std::move(aBody)](TTaskContext& context) {
        try {
            body(context);
        } catch (const ERpcServerError& e) {
            // Reported under the RPC layer's class, not the server's, so that the window
            // knows the failure for a server's.
            throw ERpcServerError(TKivException::RemoteErrorClassName(), e.message());
        }
    });
    return FBaseTask;
}

void TBaseForm::ShowTaskError(const TaskError& E)
{
    const TBaseFormLogic::TaskErrorDisplay d = TBaseFormLogic::taskErrorDisplay(E);
    if (!d.serverStackTrace.isEmpty())
        TKivLogger::Log(SynLogLevel::sllError, u"服务端堆栈:"_s + d.serverStackTrace);
    ShowMsgForm(this, d.msg, d.location);
}

void TBaseForm::OmniEventMonitorTaskMessage(const TBackgroundTask&, int, const QVariant&)
{
    FIsBusy = true;
}

void TBaseForm::OmniEventMonitorTaskTerminated(const TBackgroundTask& aTask)
{
    DataLoadHide();
    FIsBusy = false;
    const TaskError error = aTask.error();
    if (error.isSet() && FIsShowTaskError)
        ShowTaskError(error);
    if (!FBaseTask.isNull()) {
        FBaseTask.wait();
        FBaseTask = {};
    }
}

bool TBaseForm::FormCloseQuery()
{
    switch (TBaseFormLogic::closeQuery(bForceClose, QString::fromLatin1(metaObject()->className()),
                                       FIsBusy, objectName(), !FBaseTask.isNull())) {
    case TBaseFormLogic::CloseDecision::Close:
        return true;
    case TBaseFormLogic::CloseDecision::RefuseBusy:
        setWindowTitle(TBaseFormLogic::busyCaption(FOriginCaption));
        return false;
    case TBaseFormLogic::CloseDecision::RefuseTask:
        DataLoadHide();
        return false;
    }
    return true;
}

void TBaseForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void TBaseForm::reject()
{
    // Escape closes a dialog without a close event; the guard holds there too.
    if (FormCloseQuery())
        QDialog::reject();
}

void TBaseForm::keyPressEvent(QKeyEvent* event)
{
    if (FEnterMovesFocus && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TBaseForm::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::Show) {
        WindowFit::FitOnScreen(*this);
        // Once more after what the window does right after its show (a size set by its
        // first load, a position its caller gives).
        QTimer::singleShot(0, this, [this] {
            if (isVisible())
                WindowFit::FitOnScreen(*this);
        });
    }
    return handled;
}

void TBaseForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!OnlyOneTime) {
        if (TDataWatingForm* waiting = dataWaitingForm(); waiting && waiting->isVisible()) {
            OnlyOneTime = true;
            waiting->bringToTop();
        }
    }
}
