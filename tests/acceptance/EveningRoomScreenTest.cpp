#include "EveningDesk.h"

#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "Monitor/RoomStateForMonitorFrm.h"
#include "TileList.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QPointer>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

namespace EveningRoomScreenSteps {

class EveningRoomScreen : public EveningDesk
{
};

} // namespace EveningRoomScreenSteps

using EveningRoomScreenSteps::EveningRoomScreen;

// "显示员工房态扩展屏": the screen of slot one opens beside the cashier's window without taking
// its focus, lists every room of the shop and every technician of the queue, and the voice
// announcement of a clock meant for it covers its boards.
TEST_F(EveningRoomScreen, TheRoomScreenShowsTheShopAndTakesItsAnnouncements)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    QWidget cashier;
    cashier.setWindowTitle(u"收银"_s);
    cashier.show();
    cashier.activateWindow();
    QPointer<QWidget> opened = TExtensionScreenGateway::OpenRoomStateScreen(nullptr, 1, -1);
    auto* screen = qobject_cast<TRoomStateForMonitorForm*>(opened.data());
    ASSERT_NE(screen, nullptr);
    screen->resize(1366, 768);
    ASSERT_TRUE(waitFor(
        [screen] { return screen->IsCanLoadDataSource() && screen->RoomGrid()->count() > 0; }));
    EXPECT_EQ(screen->windowTitle(), u"岚朔软件 技术服务 (一)"_s);
    EXPECT_FALSE(screen->isActiveWindow());
    QStringList tiles;
    for (const TMonitorRoom& r : screen->RoomBoard().rooms)
        tiles << r.showId;
    EXPECT_EQ(tiles, column(u"SELECT F_SHOWID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY "
                            u"F_SHOWID"_s));
    EXPECT_EQ(screen->RoomBoard().legendFree,
              u"空闲:"_s + text(u"SELECT COUNT(*) FROM T_ROOM WHERE F_SHOPID = '001' AND "
                                u"F_STATE = '空闲'"_s));
    EXPECT_GT(screen->WorkerGrid()->count(), 0);
    shot(*screen, u"45-RoomStateForMonitorForm"_s);

    gSpeakOption.MonitorDefault = true;
    TKivService::SendMsgToMonitor(u"请1001号技师到106房间上钟"_s);
    ASSERT_TRUE(waitFor([screen] { return !screen->Announcements().isEmpty(); }));
    screen->TimerSpeakTimer();
    EXPECT_TRUE(screen->IsAnnouncementPanelVisible());
    EXPECT_EQ(screen->Announcements(), QStringList{u"请1001号技师到106房间上钟"_s});
    shot(*screen, u"46-RoomStateForMonitorForm-announcement"_s);
    gSpeakOption.MonitorDefault = false;
    delete screen;
}

// On a station with one monitor "显示员工房态扩展屏" has no monitor of its own to cover: the
// screen opens as an ordinary window inside the desk's screen, below the main window's menu,
// and its frame closes it.
TEST_F(EveningRoomScreen, OnOneMonitorTheRoomScreenIsAWindowThatCloses)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QRect desk(0, 0, 1366, 768);
    TDesktopScreens::SetScreens([desk] { return QList<QRect>{desk}; });
    const auto screens = qScopeGuard([] { TDesktopScreens::SetScreens({}); });
    QPointer<QWidget> opened = TExtensionScreenGateway::OpenRoomStateScreen(nullptr, 1, -1);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(opened->windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(desk.contains(opened->frameGeometry()));
    EXPECT_GT(opened->geometry().top(), 0) << "the screen covers the main window's menu";
    shot(*opened, u"47-RoomStateForMonitorForm-window"_s);
    EXPECT_TRUE(opened->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(opened) << "the closed screen stays";
}
