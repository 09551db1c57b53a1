#include "ShellServices.h"

#include "BackgroundServiceFrm.h"
#include "BatchDisposeRule.h"
#include "Monitor/MonitorAssignment.h"

#include "AppInfo.h"
#include "BackgroundTask.h"
#include "ConnectionState.h"
#include "DataWatingFrm.h"
#include "Exception.h"
#include "ICCard.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "KivFunctionUnt.h"
#include "KivPay.h"
#include "KivSystem.h"
#include "LocalClock.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "PoleDisplay.h"
#include "TorvixBase.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QProcess>
#include <QSysInfo>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace shell_services {

int& autoRosteringRuns()
{
    static int runs = 0;
    return runs;
}

// The pole display's greeting of F11: opened on its port, mode 0 and the text "0", closed,
// with the pauses the display needs between them.
void poleDisplayGreeting()
{
    InstallSerialPoleDisplay();
    IPoleDisplay* display = poleDisplay();
    if (!display)
        return;
    const TAppInfo settings;
    QThread::msleep(30);
    if (!display->com_init(settings.KeXianCom(), settings.KeXianBaud()))
        return;
    QThread::msleep(30);
    KeXianSetMode(0);
    KeXianShowText(u"0"_s);
    QThread::msleep(30);
    display->com_rest();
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
    s.ejectVisualCard = &EjectVisualCard;
    s.showKeXianGreeting = &shell_services::poleDisplayGreeting;
    // The platform's login, where the shop uses the platform; a failure leaves the station
    // without the platform's token, which its windows tell when they need it.
    s.torvixLoginIfEnabled = [] {
        try {
            TorvixLoginIfEnabled();
        } catch (const std::exception& e) {
            TKivLogger::Log(SynLogLevel::sllError, u"在线平台登录失败: "_s + exceptionMessage(e));
        }
    };
    // The station's pay terminal is the own pay service's: its number and key set up in
    // System.ini stand for the activation, and its check-in is the service's.
    auto terminal = std::make_shared<std::unique_ptr<TKivPayRule>>();
    s.activateShouQianBaTerminal = [terminal](const QString&, const QString&) {
        *terminal = TKivPayRule::FromSettings(TAppInfo::WithTrailingSlash(TAppInfo().AppPath()),
                                              gShopWorkerQueueParameter.KivPayBaseURI);
        return bool(*terminal);
    };
    s.checkInShouQianBaDaily = [terminal] {
        if (!*terminal)
            return false;
        QString message;
        const bool done = (*terminal)->TerminalCheckin(QSysInfo::prettyProductName(), message);
        if (!done)
            TKivLogger::Log(SynLogLevel::sllError, u"岚朔支付终端签到失败: "_s + message);
        return done;
    };
    // The terminal's data are the station's settings, read again at the next use.
    s.loadShouQianBaTerminal = [terminal] { terminal->reset(); };
}

TScopedShellServices::TScopedShellServices() : m_previous(shellServices()) {}

TScopedShellServices::~TScopedShellServices()
{
    shellServices() = std::move(m_previous);
}
