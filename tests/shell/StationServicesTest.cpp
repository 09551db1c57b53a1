#include "ShellServices.h"
#include "StationMain.h"

#include "AppInfo.h"
#include "ConnectionState.h"
#include "DataBaseFile.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// The station's entry point leaves no service at its harmless default: every window
// service, the dialogs, the machine's shell hooks and the process log are the real ones.
TEST(StationServices, StartUpInstallsTheProductionServices)
{
    TScopedWindowServices windows;
    TScopedShellServices shell;
    InstallStationServices();
    const TWindowServices& w = windowServices();
    EXPECT_TRUE(w.programFolder && w.updateIDByTable && w.getBase && w.saveDialog &&
                w.printPreview && w.printPreviewOnPage && w.openUrl && w.lastSynDateTime &&
                w.isConnectionLost && w.isReconnecting && w.tenantCode);
    gShopID = u"007"_s;
    EXPECT_EQ(w.shopId(), u"007"_s);
    gShopID.clear();
    EXPECT_FALSE(w.version().isEmpty());
    EXPECT_FALSE(w.programFolder().isEmpty());
    EXPECT_NE(messageBoxService(), nullptr);
    EXPECT_NE(inputBoxService(), nullptr);
    EXPECT_NE(shellServices().localClock, nullptr);
    EXPECT_FALSE(shellServices().serialNumber().isEmpty());
    QString log;
    GetSynLogFileName(log);
    EXPECT_FALSE(log.isEmpty());
    // Back to the defaults: no real dialog may open in the tests after this one.
    setMessageBoxService(nullptr);
    setInputBoxService(nullptr);
    TDataBaseFile::SetInputQuery({});
    SetConnectionStateReporter({});
}
