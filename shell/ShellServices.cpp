#include "ShellServices.h"

#include "ConnectionState.h"
#include "KivDeskRoutines.h"
#include "KivFunctionUnt.h"
#include "KivSystem.h"
#include "LocalClock.h"

#include <QApplication>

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
}

TScopedShellServices::TScopedShellServices() : m_previous(shellServices()) {}

TScopedShellServices::~TScopedShellServices()
{
    shellServices() = std::move(m_previous);
}
