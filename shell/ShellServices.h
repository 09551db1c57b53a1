#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class LocalClock;
class QUrl;
class QWidget;

// What the start-up, the login window and the main window need from subsystems that are
// not part of this program yet, and from the machine itself, in one process-wide set. The
// defaults are harmless (nothing happens, nothing is asked of the machine), so the shell
// and its tests run without them; the station installs the machine's part
// (installStationShellServices) and each subsystem, when it arrives, sets its own member.
struct TShellServices
{
    // The machine ---------------------------------------------------------------------
    // The station's clock; null means the program clock and a clock that is never set.
    LocalClock* localClock = nullptr;
    // The machine identity and the computer's name and address for the login journal.
    std::function<QString()> serialNumber = [] { return QString(); };
    std::function<QString()> computerName = [] { return QString(); };
    std::function<QString()> localIP = [] { return QString(); };
    // Ends the program at once (a wrong clock, a venue kind missing): leaves the event loop.
    std::function<void()> terminate = [] {};
    // The shutdown path of the exit question.
    std::function<bool(const QString& aExeName)> killProcessByName = [](const QString&) {
        return false;
    };
    std::function<bool()> shutdownComputer = [] { return false; };
    // Opens a folder or a web address with the desktop's handler.
    std::function<bool(const QUrl& aUrl)> openUrl = [](const QUrl&) { return false; };
    // Starts a program beside the station's (no arguments), not waiting for it.
    std::function<bool(const QString& aProgram)> startProgram = [](const QString&) {
        return false;
    };

    // Subsystems still to come -----------------------------------------------------------
    // The background worker: queue one work item (1006: the report-template check).
    std::function<void(int aWorkItem)> scheduleWork = [](int) {};
    // The hidden background-service window, created once on aOwner.
    std::function<void(QWidget* aOwner)> ensureBackgroundService = [](QWidget*) {};
    // Arranges the workers' schedules of the month of aDate ("1999-12-30": now).
    std::function<void(const QString& aDate)> batchDisposeWorkers = [](const QString&) {};
    // Opens the extension screens assigned in "MonitorSet.Dat".
    std::function<void(QWidget* aOwner)> showMonitorFormsFromSetup = [](QWidget*) {};
    // Logs in to the online platform when the shop uses it.
    std::function<void()> torvixLoginIfEnabled = [] {};
    // The payment terminal: activation, the daily check-in and the terminal data.
    std::function<bool(const QString& aShopID, const QString& aIdentity)>
        activateShouQianBaTerminal = [](const QString&, const QString&) { return false; };
    std::function<bool()> checkInShouQianBaDaily = [] { return false; };
    std::function<void()> loadShouQianBaTerminal = [] {};
    // Tells the IP-camera task who is logged in at which shop.
    std::function<void(const QString& aUser, const QString& aShopID)> sendSetUserShopID =
        [](const QString&, const QString&) {};
    // Ejects the card of the visual-card printer.
    std::function<void()> ejectVisualCard = [] {};
    // The daily-jobs timer from ReConnectTime (0: off).
    std::function<void(QWidget* aMainForm, int aReConnectTime)> startDailyJobs = [](QWidget*, int) {
    };
    // The MQTT room-state subscription.
    std::function<void()> monitorRoomState = [] {};
    std::function<void()> stopMonitorRoomState = [] {};
    // The parameter refresh of the background worker (IsUseAutoUpdateBaseDataAndParameter).
    std::function<void(QWidget* aMainForm)> registerParameterRefresh = [](QWidget*) {};
    // The customer pole display's greeting (F11).
    std::function<void()> showKeXianGreeting = [] {};

    // Daily notices and the parameter refresh ---------------------------------------------
    // Runs one daily SMS notice ("MemberBirthday", "WorkerBirthday", "NotCome", "HandOver",
    // "ClientMature") through the windows that find its recipients; true when it ran. Empty
    // while those windows are not part of this program: the notice then waits.
    std::function<bool(const QString& aNotice, QWidget* aMainForm)> runDailyNotice;
};

TShellServices& shellServices();

// The machine's part for the running station: the system clock, the machine identity,
// process ends and the shutdown. Called once by the entry point.
// The station's automatic rostering of the month of aDate ("1999-12-30": now), installed as
// batchDisposeWorkers: a background task under the loading window, its lines told when it ends.
void StartAutoRostering(const QString& aDate);

void installStationShellServices();

// Test double: a copy of the current set for its lifetime, restored when it goes.
class TScopedShellServices
{
public:
    TScopedShellServices();
    ~TScopedShellServices();
    TScopedShellServices(const TScopedShellServices&) = delete;
    TScopedShellServices& operator=(const TScopedShellServices&) = delete;

    TShellServices* operator->() { return &shellServices(); }

private:
    TShellServices m_previous;
};
