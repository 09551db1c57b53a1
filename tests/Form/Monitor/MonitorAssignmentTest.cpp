/*
 * Follows a saved monitor list until its windows are open: screen codes become form classes and
 * captions, rows are written to a file and read back, saved rows are matched to the monitors
 * present, and Show puts each screen on its monitor. The first tests work on plain rows. The
 * fixture tests replace the screen list, the monitor list and the window makers, so no second
 * monitor is needed. Rows number their devices from 1 here, whereas a planned or opened monitor is
 * a zero-based index into the present list.
 */
#include "Monitor/MonitorAssignment.h"

#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "MessageBox.h"
#include "WindowServices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace monitor_assignment_test {

// Availability starts at 3, the value a present monitor's row still has after MarkAvailability.
TMonitorSetRow row(int aId, const QString& aSerial, const QString& aName, const QString& aForm)
{
    TMonitorSetRow r;
    r.deiveId = aId;
    r.pnpDeiveId = aSerial;
    r.monitorId = aName;
    r.form = aForm;
    r.availability = 3;
    r.width = 1366;
    r.height = 768;
    return r;
}

TEST(MonitorAssignment, TheScreenCodes)
{
    // Room codes count from 0 but their captions from 1, so "0" gives caption 1 and "2" caption 3.
    // Code "6" has a class without a caption; an unknown, empty or non-numeric code gives neither.
    const struct
    {
        QString code;
        QString className;
        QString caption;
    } cases[] = {
        {u"0"_s, u"TRoomStateForMonitorForm"_s, TExtensionScreenGateway::RoomScreenCaption(1)},
        {u"2"_s, u"TRoomStateForMonitorForm"_s, TExtensionScreenGateway::RoomScreenCaption(3)},
        {u"3"_s, u"TTeaStateForMonitorForm"_s, u"茶水扩展屏 (一)"_s},
        {u"4"_s, u"TTeaStateForMonitorForm"_s, u"茶水扩展屏 (二)"_s},
        {u"5"_s, u"TTeaStateForMonitorForm"_s, u"茶水扩展屏 (三)"_s},
        {u"6"_s, u"TClientCashForm"_s, QString()},
        {u"7"_s, QString(), QString()},
        {u""_s, QString(), QString()},
        {u"x"_s, QString(), QString()},
    };
    for (const auto& c : cases) {
        const TFormInfo info = GetMonitorFormInfo(c.code);
        EXPECT_EQ(info.FormClassName, c.className) << c.code.toStdString();
        EXPECT_EQ(info.FormCaption, c.caption) << c.code.toStdString();
    }
    EXPECT_EQ(MonitorFormNames().size(), 7);
    // A position in this list is not the screen code: entry 4 names the first tea screen, whose
    // code is "3".
    EXPECT_EQ(MonitorFormNames().at(4), u"一号茶水屏"_s);
}

TEST(MonitorAssignment, TheFileIsAnXmlPacketThatReadsBack)
{
    QTemporaryDir dir;
    const QString file = MonitorSetFile(dir.path() + u'/');
    // The second row has no screen assigned; such a monitor is saved all the same.
    QList<TMonitorSetRow> rows{row(1, u"SN-A"_s, u"HDMI-1"_s, u"4"_s),
                               row(2, u"SN-B"_s, u"DP-1"_s, QString())};
    rows[0].remark = u"前台左"_s;
    SaveMonitorSetFile(file, rows);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().trimmed().startsWith("<?xml"));
    const QList<TMonitorSetRow> back = LoadMonitorSetFile(file);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[0].pnpDeiveId, u"SN-A"_s);
    EXPECT_EQ(back[0].monitorId, u"HDMI-1"_s);
    EXPECT_EQ(back[0].form, u"4"_s);
    EXPECT_EQ(back[0].remark, u"前台左"_s);
    EXPECT_EQ(back[0].width, 1366);
    EXPECT_EQ(back[1].deiveId, 2);
    // No assignment must stay empty: read back as "0" it would open the first room screen.
    EXPECT_TRUE(back[1].form.isEmpty());
    // A file that is no packet of these fields does not read.
    QFile bad(file);
    // WriteOnly truncates the file, so nothing of the valid packet remains.
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a packet");
    bad.close();
    EXPECT_ANY_THROW(LoadMonitorSetFile(file));
}

// Saved rows find their monitors by serial and name, wherever those stand now.
TEST(MonitorAssignment, RowsFollowTheirMonitors)
{
    const QList<TMonitorSetRow> present{row(1, u"SN-B"_s, u"DP-1"_s, {}),
                                        row(2, u"SN-A"_s, u"HDMI-1"_s, {})};
    // In order: SN-A now stands at index 1, SN-B at index 0, SN-C is absent, code "9" is unknown,
    // and the last row has no screen. The first two are planned, the next two logged, and the last
    // is passed over without a log line.
    QList<TMonitorSetRow> saved{
        row(1, u"SN-A"_s, u"HDMI-1"_s, u"3"_s), row(2, u"SN-B"_s, u"DP-1"_s, u"4"_s),
        row(3, u"SN-C"_s, u"DP-2"_s, u"5"_s), row(4, u"SN-A"_s, u"HDMI-1"_s, u"9"_s),
        row(5, u"SN-B"_s, u"DP-1"_s, QString())};
    QStringList log;
    const QList<TMonitorOpening> plan = PlanMonitorForms(saved, present, &log);
    ASSERT_EQ(plan.size(), 2);
    EXPECT_EQ(plan[0].caption, u"茶水扩展屏 (一)"_s);
    EXPECT_EQ(plan[0].monitor, 1);
    EXPECT_EQ(plan[1].caption, u"茶水扩展屏 (二)"_s);
    EXPECT_EQ(plan[1].monitor, 0);
    EXPECT_EQ(log.size(), 2); // the absent monitor and the unknown code
    // Two monitors of one model without serials: the names tell them apart.
    const QList<TMonitorSetRow> twins{row(1, u"M1"_s, u"DP-1"_s, {}),
                                      row(2, u"M1"_s, u"DP-2"_s, {})};
    // The serial fits both, the name only the second, hence index 1; the row's own number 9 plays
    // no part.
    EXPECT_EQ(MatchPresentMonitor(row(9, u"M1"_s, u"DP-2"_s, u"3"_s), twins), 1);
    // An absent monitor's row stays, marked "未开" (8).
    MarkAvailability(saved, present);
    EXPECT_EQ(saved[0].availability, 3);
    EXPECT_EQ(saved[2].availability, 8);
}

class MonitorFormsFromSetupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        windowServices().programFolder = [this] { return dir.path(); };
        // Both lists get the same three rectangles in the same order, so an index means the same
        // monitor in either. Index 0 is the desk's own screen.
        TDesktopScreens::SetScreens([] {
            return QList<QRect>{QRect(0, 0, 1366, 768), QRect(1366, 0, 1280, 1024),
                                QRect(2646, 0, 1920, 1080)};
        });
        TDesktopMonitors::SetList([] {
            return QList<TDesktopMonitor>{{u"eDP-1"_s, u"DESK"_s, QRect(0, 0, 1366, 768)},
                                          {u"HDMI-1"_s, u"SN-A"_s, QRect(1366, 0, 1280, 1024)},
                                          {u"DP-1"_s, u"SN-B"_s, QRect(2646, 0, 1920, 1080)}};
        });
        using S = TExtensionScreenGateway::Screen;
        // These makers return plain widgets and record caption and monitor. Room screens don't
        // come through here; the test that needs them uses a recording gateway.
        for (S s : {S::Tea, S::Ranking, S::CustomerDisplay})
            TExtensionScreenGateway::InstallScreen(
                s, [this, s](QWidget*, const QString& aCaption, int aMonitor) -> QWidget* {
                    auto* w = new QWidget;
                    // The customer display alone survives being closed. The tests below rely on
                    // this difference between a screen that is destroyed and one that is kept.
                    w->setAttribute(Qt::WA_DeleteOnClose, s != S::CustomerDisplay);
                    w->setWindowTitle(aCaption);
                    opened << std::pair{aCaption, aMonitor};
                    return w;
                });
    }
    void TearDown() override
    {
        TMonitorFormsFromSetup::HideSetupMonitorForms();
        using S = TExtensionScreenGateway::Screen;
        // Empty makers replace the ones that captured this fixture, after the windows they made
        // are hidden.
        for (S s : {S::Tea, S::Ranking, S::CustomerDisplay})
            TExtensionScreenGateway::InstallScreen(s, {});
        TDesktopMonitors::SetList({});
        TDesktopScreens::SetScreens({});
        windowServices().programFolder = {};
    }
    QTemporaryDir dir;
    RecordingMessageBox boxes;
    QList<std::pair<QString, int>> opened;
};

TEST_F(MonitorFormsFromSetupTest, EachCodeOpensItsScreenOnItsMonitor)
{
    // Has to exist before Show, so that the room screen is recorded instead of opened. Code "1"
    // arrives as slot 2, on monitor index 2.
    TRecordingExtensionScreenGateway rooms;
    SaveMonitorSetFile(
        MonitorSetFile(dir.path() + u'/'),
        {row(1, u"DESK"_s, u"eDP-1"_s, QString()), row(2, u"SN-A"_s, u"HDMI-1"_s, u"4"_s),
         row(3, u"SN-B"_s, u"DP-1"_s, u"1"_s), row(4, u"SN-GONE"_s, u"DP-9"_s, u"3"_s)});
    EXPECT_TRUE(TMonitorFormsFromSetup::Show(nullptr));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], (std::pair{u"茶水扩展屏 (二)"_s, 1}));
    ASSERT_EQ(rooms.Openings.size(), 1);
    EXPECT_EQ(rooms.Openings[0].slot, 2);
    EXPECT_EQ(rooms.Openings[0].monitor, 2);
    ASSERT_EQ(TMonitorFormsFromSetup::SetupMonitorForms().size(), 1);
    // QPointer turns null when the widget is destroyed, which the second run is checked by.
    QPointer<QWidget> tea = TMonitorFormsFromSetup::SetupMonitorForms()[0];
    // Wholly on its monitor, at most the monitor's size.
    EXPECT_EQ(tea->geometry(), QRect(1366, 0, 1280, 768));
    // The absent monitor opened nothing anywhere, the desk's screen included.
    for (const auto& o : opened)
        EXPECT_NE(o.second, 0);
    // Run again: the first set is gone, a second one shows.
    EXPECT_TRUE(TMonitorFormsFromSetup::Show(nullptr));
    // Delete-on-close only posts the deletion, and no event loop runs here to carry it out, so it
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tea);
    // The recorder adds up both runs, while the list of open forms holds only the current set.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(TMonitorFormsFromSetup::SetupMonitorForms().size(), 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MonitorFormsFromSetupTest, TheCustomerDisplayIsShownAndKept)
{
    SaveMonitorSetFile(MonitorSetFile(dir.path() + u'/'), {row(2, u"SN-A"_s, u"HDMI-1"_s, u"6"_s)});
    EXPECT_TRUE(TMonitorFormsFromSetup::Show(nullptr));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].first.isEmpty());
    QPointer<QWidget> display = TMonitorFormsFromSetup::SetupMonitorForms().value(0);
    ASSERT_TRUE(display);
    TMonitorFormsFromSetup::HideSetupMonitorForms();
    // Hiding must leave the object alive; a destroyed display would have made the pointer null.
    ASSERT_TRUE(display);
    EXPECT_FALSE(display->isVisible());
    // The display has no parent and doesn't delete itself on closing, so the test has to free it.
    delete display.data();
}

TEST_F(MonitorFormsFromSetupTest, AMissingOrCorruptFileOpensNothing)
{
    QString error;
    // The two failures are reported differently: a missing file by a message box, even with an
    // error string passed, and an unreadable one only through that string.
    EXPECT_FALSE(TMonitorFormsFromSetup::Show(nullptr, &error));
    EXPECT_EQ(boxes.lastText(), u"找不到扩展屏配置文件,请重新配置!"_s);
    // Emptied so that the later check sees boxes from the second attempt alone.
    boxes.clear();
    QFile bad(MonitorSetFile(dir.path() + u'/'));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("<DATAPACKET><broken");
    bad.close();
    EXPECT_FALSE(TMonitorFormsFromSetup::Show(nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

} // namespace monitor_assignment_test
