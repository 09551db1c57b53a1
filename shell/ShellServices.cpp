#include "ShellServices.h"

#include "BackgroundServiceFrm.h"
#include "BatchDisposeRule.h"
#include "Monitor/MonitorAssignment.h"

#include "ConnectionState.h"
#include "KivDeskRoutines.h"
#include "KivFunctionUnt.h"
#include "KivSystem.h"
#include "LocalClock.h"
#include "MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QTimer>
#include <QUrl>

using namespace Qt::StringLiterals;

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
    // What automatic rostering could not plan is told once the main window is up, not
    // before it.
    s.batchDisposeWorkers = [](const QString& aDate) {
        const QString text = BatchDisposeWorkers(aDate);
        if (!text.isEmpty())
            QTimer::singleShot(
                0, qApp, [text] { MsgBox(u"自动排班错误:\r"_s + text, MB::ICONINFORMATION); });
    };
}

TScopedShellServices::TScopedShellServices() : m_previous(shellServices()) {}

TScopedShellServices::~TScopedShellServices()
{
    shellServices() = std::move(m_previous);
}
