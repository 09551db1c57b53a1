#include "ShellServices.h"
#include "StationMain.h"

#include "AppInfo.h"
#include "ConnectionState.h"
#include "DataBaseFile.h"
#include "ICCard.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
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

namespace {

// The pole display as the serial library would take it: what it was told, in order.
class SstPoleDisplay : public IPoleDisplay
{
public:
    bool com_init(int aPort, int aBaud) override
    {
        said << u"open %1 %2"_s.arg(aPort).arg(aBaud);
        return true;
    }
    void com_send(const QString& aCommand) override { said << aCommand; }
    void com_rest() override { said << u"close"_s; }
    QStringList said;
};

} // namespace

// The main window's device keys reach the station's devices: Ctrl+Backspace ejects the
// visual card, F11 greets on the pole display (opened, mode 0, "0", closed).
TEST(StationServices, TheDeviceKeysReachTheDevices)
{
    TScopedShellServices shell;
    installStationShellServices();
    auto printer = std::make_shared<FakeVisualCardPrinter>();
    SetVisualCardPrinter(printer);
    shellServices().ejectVisualCard();
    EXPECT_EQ(printer->ejects, 1);
    SetVisualCardPrinter(nullptr);

    SstPoleDisplay pole;
    IPoleDisplay* before = poleDisplay();
    setPoleDisplay(&pole);
    shellServices().showKeXianGreeting();
    setPoleDisplay(before);
    const TAppInfo settings;
    EXPECT_EQ(pole.said,
              (QStringList{u"open %1 %2"_s.arg(settings.KeXianCom()).arg(settings.KeXianBaud()),
                           KeXianSetModeCommand(0), KeXianShowTextCommand(u"0"_s), u"close"_s}));
    // Without the pay service's terminal set up there is nothing to check in.
    EXPECT_FALSE(shellServices().activateShouQianBaTerminal(u"001"_s, u"SN"_s));
    EXPECT_FALSE(shellServices().checkInShouQianBaDaily());
}
