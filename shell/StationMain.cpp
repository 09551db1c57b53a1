#include "StationMain.h"

#include "MainFrm.h"
#include "ShellServices.h"
#include "StationWorker.h"
#include "WelcomeFrm.h"

#include "CardReaders.h"
#include "ConnectionPool.h"
#include "ConnectionState.h"
#include "DataBaseFile.h"
#include "Display/DisplayForms.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "Kiv.Message.Alert.h"
#include "KivWeChatPush.h"
#include "LoginAgain.h"
#include "LoginFrm.h"
#include "MemberFinger.h"
#include "OKCANCL2.h"
#include "PoleDisplay.h"
#include "ShortUrl.h"
#include "WindowServices.h"
#include "report/ReportPrint.h"

#include <QApplication>

#include <memory>

using namespace Qt::StringLiterals;

void InstallStationServices()
{
    TKivLogger::InitSynLog();
    // Every message to the user from here on is a real dialog.
    installQtDialogServices();
    // Server addresses are resolved through the station's settings, asking the user
    // through the input box where a setting says so.
    TDataBaseFile::SetInputQuery(
        [](const QString& aCaption, const QString& aPrompt, QString& ioValue) {
            return InputQuery(aCaption, aPrompt, ioValue);
        });
    TDataBaseFile::Install();
    // A lost connection shows the one connection-state window.
    SetConnectionStateReporter(
        [](const QString& aActionName, bool aIsLocalOk, bool aNeedRemote, bool aIsRemoteOk) {
            ShowConnectionStateDialog(aActionName, aIsLocalOk, aNeedRemote, aIsRemoteOk);
        });
    installStationWindowServices();
    installStationShellServices();
    installStationWorkerServices();
    InstallCabinetCardEncoders();
    InstallMemberFingerTemplates();
    InstallSerialPoleDisplay();
    InstallWeChatPush();
    InstallShortUrl();
    InstallReportOutput();
    RegisterDisplayForms();
}

int RunStation(const QString& aAppPath, std::function<int(TLoginForm&)> aRunLogin)
{
    QGuiApplication::setApplicationDisplayName(u"岚朔管理系统"_s);
    int code = 0;
    {
        auto welcome = std::make_unique<TWelcomeForm>(nullptr, aAppPath);
        WelcomeForm = welcome.get();
        if (aRunLogin)
            welcome->RunLogin = std::move(aRunLogin);
        welcome->show();
        if (welcome->Init()) {
            InstallLoginAgainWindow(aAppPath);
            auto main = std::make_unique<TMainForm>(nullptr, aAppPath);
            welcome.reset();
            if (!main->Terminated()) {
                main->show();
                code = QApplication::exec();
            }
        }
    }
    // Notices still on their way need the server for the push table.
    TWeChatPushGateway::WaitForIdle(2 * TKivWeChatPush::TimeoutMs);
    SetLoginAgain({});
    FreeConnectionPool();
    FreeAlertManager();
    FreeStationDataModules();
    return code;
}
