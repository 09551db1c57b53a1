#include "MonitorFrm.h"

#include "DataWatingFrm.h"
#include "FocusReturn.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "WindowServices.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

TMonitorForm::TMonitorForm(QWidget* parent)
    : QWidget(parent), m_monitor(new TBackgroundTaskMonitor(this))
{
    setObjectName(u"MonitorForm"_s);
    setWindowTitle(u"MonitorForm"_s);
    if (gShopWorkerQueueParameter.IsUserWorkerQueueTime) {
        FWorkerQueueStartTime = gShopWorkerQueueParameter.WorkerQueueStartTime;
        FWorkerQueueEndTime = gShopWorkerQueueParameter.WorkerQueueEndTime;
    } else {
        FWorkerQueueStartTime = gSystemParameter.BusinessStartTime;
        FWorkerQueueEndTime = gSystemParameter.BusinessEndTime;
    }
    // The descendant's handler receives every message: the call is virtual.
    // Nobody types on an extension screen: the cashier's window keeps the keyboard.
    new TFocusReturn(this);
    connect(m_monitor, &TBackgroundTaskMonitor::taskMessage, this,
            [this](const TBackgroundTask& aTask, int aId, const QVariant& aValue) {
                OmniEventMonitorTaskMessage(aTask, aId, aValue);
            });
    connect(m_monitor, &TBackgroundTaskMonitor::taskTerminated, this,
            [this](const TBackgroundTask& aTask) { OmniEventMonitorTaskTerminated(aTask); });
}

QString TMonitorForm::ProgramFolder()
{
    QString f = windowServices().programFolder ? windowServices().programFolder()
                                               : QCoreApplication::applicationDirPath();
    if (!f.endsWith(u'/'))
        f += u'/';
    return f;
}

TMonitorForm::~TMonitorForm()
{
    // No task outlives its window; one that does not stop at once is not waited for.
    if (!FBaseTask.isNull()) {
        DataLoadHide();
        FBaseTask.cancel();
        FBaseTask.wait(10);
        FBaseTask = {};
    }
    m_monitor->cancelAll();
}

void TMonitorForm::DataLoadShow()
{
    ShowDataWaitingForm();
}

void TMonitorForm::DataLoadHide()
{
    FreeDataWaitingForm();
}

QString TMonitorForm::TaskErrorLogLine(const QString& aFormName, const QString& aTaskName,
                                       const QString& aMessage)
{
    return u"TMonitorForm.OmniEventMonitorTaskMessage FormName:%1 ThreadName:%2 EMsg:%3"_s.arg(
        aFormName, aTaskName, aMessage);
}

void TMonitorForm::OmniEventMonitorTaskMessage(const TBackgroundTask& aTask, int aId,
                                               const QVariant& aValue)
{
    // A failed step is logged, never shown: nobody stands at an extension screen.
    if (aId == 999)
        LogError(TaskErrorLogLine(objectName(), aTask.name(), aValue.toString()));
}

void TMonitorForm::OmniEventMonitorTaskTerminated(const TBackgroundTask&)
{
    DataLoadHide();
}
