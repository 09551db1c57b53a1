#include "ConnectionState.h"
#include "DataBaseFile.h"
#include "InputBox.h"
#include "KivApplication.h"
#include "OKCANCL2.h"
#include "WindowServices.h"

int main(int argc, char* argv[])
{
    TKivApplication app(argc, argv);
    // Every message to the user from here on is a real dialog.
    installQtDialogServices();
    // Server addresses are resolved through the station's settings, asking
    // the user through the input box where a setting says so.
    TDataBaseFile::SetInputQuery([](const QString& aCaption, const QString& aPrompt, QString& ioValue) {
        return InputQuery(aCaption, aPrompt, ioValue);
    });
    TDataBaseFile::Install();
    // A lost connection shows the one connection-state window.
    SetConnectionStateReporter([](const QString& aActionName, bool aIsLocalOk, bool aNeedRemote,
                                  bool aIsRemoteOk) {
        ShowConnectionStateDialog(aActionName, aIsLocalOk, aNeedRemote, aIsRemoteOk);
    });
    // The windows reach the server and the station's context through one set of services.
    installStationWindowServices();
    return 0;
}
