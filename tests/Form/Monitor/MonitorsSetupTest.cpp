/*
 * Drives two monitor set-up windows and a preview window on a fake desktop of one to three
 * monitors, then checks what reached the settings files. The fixture replaces the process-wide
 * monitor list, screen list and tea screen opener with lambdas, so a test sets the number of
 * monitors first and builds its windows afterwards. Tea screens opened at start-up are noted in
 * opened, while a separate recording gateway catches the room screens. As these hooks are static,
 * TearDown has to clear them before the next test runs.
 */
#include "Monitor/MonitorAssignment.h"
#include "Monitor/MonitorsSetupFrm.h"
#include "Monitor/MonitorsSetupWmiFrm.h"
#include "Monitor/SetMonitorFrm.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"

#include "AppInfo.h"
#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "IniFile.h"
#include "WindowServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTableWidget>

using namespace Qt::StringLiterals;

namespace monitors_setup_test {

class MonitorsSetupTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        setMonitors(3);
        TExtensionScreenGateway::InstallScreen(
            TExtensionScreenGateway::Screen::Tea,
            [this](QWidget*, const QString& aCaption, int aMonitor) -> QWidget* {
                // The widget has no parent and deletes itself on close, so the test keeps the
                // caption and monitor number but not the pointer.
                auto* w = new QWidget;
                w->setAttribute(Qt::WA_DeleteOnClose);
                opened << std::pair{aCaption, aMonitor};
                return w;
            });
    }
    void TearDown() override
    {
        // Forms opened by Show go first, while the fake monitors are still in place. The tea hook
        // holds this and must be cleared before the fixture dies; the base fixture goes down last.
        TMonitorFormsFromSetup::HideSetupMonitorForms();
        TExtensionScreenGateway::InstallScreen(TExtensionScreenGateway::Screen::Tea, {});
        TMonitorsSetupForm::SetPreviewOpener({});
        TDesktopMonitors::SetList({});
        TDesktopScreens::SetScreens({});
        DemoShopWindowTest::TearDown();
    }
    // Takes the first n monitors, so setMonitors(2) unplugs DP-1 on the right. They stand edge to
    // edge: 1366 + 1280 = 2646 is where the third begins. Both hooks are fed from one list, so an
    // index means the same monitor in each.
    void setMonitors(int n)
    {
        static const QList<TDesktopMonitor> all{
            {u"eDP-1"_s, u"DESK"_s, QRect(0, 0, 1366, 768)},
            {u"HDMI-1"_s, u"SN-A"_s, QRect(1366, 0, 1280, 1024)},
            {u"DP-1"_s, u"SN-B"_s, QRect(2646, 0, 1920, 1080)}};
        const QList<TDesktopMonitor> list = all.mid(0, n);
        // The lambdas outlive this call, hence the capture by value; a reference to list would
        // dangle.
        TDesktopMonitors::SetList([list] { return list; });
        TDesktopScreens::SetScreens([list] {
            QList<QRect> r;
            for (const TDesktopMonitor& m : list)
                r << m.geometry;
            return r;
        });
    }
    QString file() const { return MonitorSetFile(dir.path() + u'/'); }
    QList<std::pair<QString, int>> opened;
};

// What the window stores, the start-up opens: each code its screen on its monitor.
TEST_F(MonitorsSetupTest, TheAssignmentRoundTripsThroughTheWindowAndTheStartUp)
{
    // Has to exist before Show below, or the opening of the room screen would not be recorded.
    TRecordingExtensionScreenGateway rooms;
    {
        // No file exists yet, so the window offers one row per present monitor with no form
        // chosen. The block destroys the window before the file is read, so nothing below can come
        // from its memory.
        TMonitorsSetupWmiForm form;
        ASSERT_EQ(form.Rows().size(), 3);
        for (const TMonitorSetRow& r : form.Rows())
            EXPECT_TRUE(r.form.isEmpty());
        form.SetRowForm(1, u"4"_s);
        form.SetRowForm(2, u"1"_s);
        form.SetRowRemark(1, u"茶水间"_s);
        EXPECT_TRUE(form.SaveClick());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    }
    const QList<TMonitorSetRow> saved = LoadMonitorSetFile(file());
    ASSERT_EQ(saved.size(), 3);
    EXPECT_EQ(saved[1].form, u"4"_s);
    EXPECT_EQ(saved[1].remark, u"茶水间"_s);
    // The row also stores the identity of its monitor: SN-A belongs to HDMI-1, the second in the
    // list.
    EXPECT_EQ(saved[1].pnpDeiveId, u"SN-A"_s);
    EXPECT_TRUE(TMonitorFormsFromSetup::Show(nullptr));
    // Code 4 in row 1 reaches the tea hook with monitor 1; code 1 in row 2 reaches the recording
    // gateway with monitor 2. The empty row 0 opens nothing.
    EXPECT_EQ(opened, (QList<std::pair<QString, int>>{{u"茶水扩展屏 (二)"_s, 1}}));
    ASSERT_EQ(rooms.Openings.size(), 1);
    EXPECT_EQ(rooms.Openings[0].slot, 2);
    EXPECT_EQ(rooms.Openings[0].monitor, 2);

    // A monitor unplugged: its row stays, "未开"; "初始化" lists only the present ones.
    setMonitors(2);
    // The file still holds three rows, and row 2 now names a monitor that is gone. Column 3 of the
    // grid shows whether the row's monitor is present.
    TMonitorsSetupWmiForm again;
    ASSERT_EQ(again.Rows().size(), 3);
    EXPECT_EQ(again.Grid()->item(2, 3)->text(), u"未开"_s);
    EXPECT_EQ(again.Grid()->item(1, 3)->text(), u"正常"_s);
    again.InitClick();
    EXPECT_EQ(again.Rows().size(), 2);
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(MonitorsSetupTest, CancelWritesNothingAndAFailedSaveClaimsNothing)
{
    // Puts a known file in place, so an unwanted write by the cancelled window would show as a
    // difference.
    SaveMonitorSetFile(file(), PresentMonitorRows());
    const QList<TMonitorSetRow> before = LoadMonitorSetFile(file());
    {
        TMonitorsSetupWmiForm form;
        form.SetRowForm(0, u"3"_s);
        // Closed without "保存配置".
    }
    EXPECT_EQ(LoadMonitorSetFile(file()).at(0).form, before.at(0).form);
    // A read-only file makes the save fail. The write permission comes back at the end, so the
    // fixture's folder can be cleaned up.
    QFile::setPermissions(file(), QFile::ReadOwner);
    TMonitorsSetupWmiForm form;
    form.SetRowForm(0, u"3"_s);
    EXPECT_FALSE(form.SaveClick());
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存发生异常 请检查文件属性是否是只读"_s));
    QFile::setPermissions(file(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(MonitorsSetupTest, ACorruptFileIsSaidInTheWindow)
{
    QFile bad(file());
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    // An XML tag cut off in the middle. It is written before the window is built; the window then
    // reports the problem and falls back to the three present monitors.
    bad.write("<DATAPACKET");
    bad.close();
    TMonitorsSetupWmiForm form;
    EXPECT_FALSE(form.LoadProblem().isEmpty());
    EXPECT_EQ(form.Rows().size(), 3);
}

TEST_F(MonitorsSetupTest, TheClassicWindowSavesItsSwitches)
{
    setMonitors(1);
    TMonitorsSetupForm form;
    QComboBox* tea = form.MonitorChoice(u"MonitorByTeaState1"_s);
    ASSERT_NE(tea, nullptr);
    // One monitor gives one choice, and the choices count from zero.
    ASSERT_EQ(tea->count(), 1);
    EXPECT_EQ(tea->itemText(0), u"0"_s);
    int previews = 0;
    TMonitorsSetupForm::SetPreviewOpener([&](QWidget*) { ++previews; });
    // Without a click on a "显示" box the preview saves nothing.
    form.ShowChoice(u"IsShowMonitorByTeaState1"_s)->setChecked(true);
    // QAbstractButton::setChecked emits toggled but not clicked, so the window counts the box as
    // untouched: the preview opens, yet the setting stays off.
    form.Preview();
    EXPECT_EQ(previews, 1);
    EXPECT_FALSE(TAppInfo(dir.path()).IsShowMonitorByTeaState1());
    // Two clicks turn the box off and on again. It ends checked as before, but now the window
    // knows of a click and Preview saves first.
    form.ShowChoice(u"IsShowMonitorByTeaState1"_s)->click();
    form.ShowChoice(u"IsShowMonitorByTeaState1"_s)->click();
    EXPECT_TRUE(form.IsChecked());
    form.Preview();
    EXPECT_EQ(previews, 2);
    EXPECT_TRUE(TAppInfo(dir.path()).IsShowMonitorByTeaState1());
    EXPECT_EQ(TAppInfo(dir.path()).MonitorByTeaState1(), 0);
    // An empty number is no number: said, not saved as one.
    form.Options()->edit(u"ImgTimerByCheckOut"_s)->clear();
    EXPECT_FALSE(form.Save());
    EXPECT_TRUE(boxes.lastText().startsWith(u"保存发生异常 请检查文件属性是否是只读"_s));
}

TEST_F(MonitorsSetupTest, ThePreviewListsTheScreensSwitchedOn)
{
    // Written before the preview is built. The monitor value 1 is the second screen, which is
    // where the expected 1280x1024 comes from.
    TIniFile ini(dir.path() + u"/MonitorSetup.ini"_s);
    ini.WriteString(u"Monitor"_s, u"IsShowMonitorByTeaState1"_s, u"1"_s);
    ini.WriteString(u"Monitor"_s, u"MonitorByTeaState1"_s, u"1"_s);
    gShopWorkerQueueParameter.IsUseMonitorManager = false;
    TSetMonitorForm preview;
    ASSERT_EQ(preview.MonitorType()->count(), 1);
    EXPECT_EQ(preview.MonitorType()->itemText(0), u"茶水扩展屏 (三)"_s);
    preview.MonitorType()->setCurrentIndex(0);
    EXPECT_TRUE(preview.AutoSize());
    EXPECT_EQ(preview.ResolutionText(), u"1280x1024"_s);
    ASSERT_TRUE(preview.Previewed());
    EXPECT_EQ(preview.Previewed()->size(), QSize(1280, 1024));
    // With the manager in use the list no longer follows the switches in the ini file: four
    // entries instead of one.
    gShopWorkerQueueParameter.IsUseMonitorManager = true;
    TSetMonitorForm managed;
    EXPECT_EQ(managed.MonitorType()->count(), 4);
}

TEST_F(MonitorsSetupTest, Screenshots)
{
    TMonitorsSetupWmiForm wmi;
    wmi.SetRowForm(1, u"4"_s);
    wmi.resize(1366, 768);
    wmi.show();
    // Lets pending layout and paint events run, or the picture could show a half-built window.
    QCoreApplication::processEvents();
    saveScreenshot(wmi, u"MonitorsSetupWmiForm"_s);
    TMonitorsSetupForm classic;
    classic.resize(1366, 768);
    classic.show();
    QCoreApplication::processEvents();
    saveScreenshot(classic, u"MonitorsSetupForm"_s);
}

} // namespace monitors_setup_test
