#include "ShellServices.h"

#include "BackgroundServiceFrm.h"
#include "BatchDisposeRule.h"
#include "Monitor/MonitorAssignment.h"

#include "BackgroundTask.h"
#include "ConnectionState.h"
#include "DataWatingFrm.h"
#include "KivDeskRoutines.h"
#include "KivFunctionUnt.h"
#include "KivSystem.h"
#include "LocalClock.h"
#include "MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace shell_services {

int& autoRosteringRuns()
{
    static int runs = 0;
    return runs;
}

// Automatic rostering at start-up runs on a background task while the loading window turns:
// the main window does not wait for the server's rows. What could not be planned, or why the
// run failed, is told when the run ends, once the main window is up.
} // namespace shell_services

void StartAutoRostering(const QString& aDate)
{
    using shell_services::autoRosteringRuns;
    static QPointer<TBackgroundTaskMonitor> monitor;
    if (!monitor) {
        monitor = new TBackgroundTaskMonitor(qApp);
        QObject::connect(monitor, &TBackgroundTaskMonitor::taskMessage, monitor,
                         [](const TBackgroundTask&, int, const QVariant& aText) {
                             const QString text = aText.toString();
                             if (!text.isEmpty())
                                 MsgBox(u"自动排班错误:\r"_s + text, MB::ICONINFORMATION);
                         });
        // The process's hook has logged a run that died of an exception.
        QObject::connect(monitor, &TBackgroundTaskMonitor::taskTerminated, monitor,
                         [](const TBackgroundTask& aTask) {
                             if (--autoRosteringRuns() <= 0)
                                 FreeDataWaitingForm();
                             if (aTask.error().isSet())
                                 MsgBox(u"自动排班错误:\r"_s + aTask.error().message,
                                        MB::ICONINFORMATION);
                         });
    }
    ++autoRosteringRuns();
    ShowDataWaitingForm();
    // One name per month, so that planning next month does not cancel this month's run.
    monitor->run(u"AutoDisposeSchedule "_s + aDate, {{u"date"_s, aDate}},
                 [](TTaskContext& aContext) {
                     aContext.post(0, BatchDisposeWorkers(aContext.param(u"date"_s).toString()));
                 });
}

TShellServices& shellServices()
{
    static TShellServices services;
    return services;
}

void installStationShellServices()
{
    static SystemLocalClock clock;
    TShellServices& s = shellServices();
    s.localClock = &clock;
    s.serialNumber = [] { return TKivSystem::GetSerialNumber(); };
    s.computerName = [] { return GetLocalComputerName(); };
    s.localIP = [] { return TKivFunObj::GetLocalIP(); };
    s.terminate = [] { QCoreApplication::exit(0); };
    s.killProcessByName = &KillProcessByName;
    s.shutdownComputer = &ShutdownComputer;
    s.openUrl = [](const QUrl& aUrl) { return QDesktopServices::openUrl(aUrl); };
    s.startProgram = [](const QString& aProgram) { return QProcess::startDetached(aProgram, {}); };
    s.ensureBackgroundService = [](QWidget* aOwner) { TBackgroundServiceForm::Ensure(aOwner); };
    // A corrupt "MonitorSet.Dat" is logged and opens nothing; the set-up window reports it.
    s.showMonitorFormsFromSetup = [](QWidget* aOwner) { TMonitorFormsFromSetup::Show(aOwner); };
    s.batchDisposeWorkers = &StartAutoRostering;
}

TScopedShellServices::TScopedShellServices() : m_previous(shellServices()) {}

TScopedShellServices::~TScopedShellServices()
{
    shellServices() = std::move(m_previous);
}
