#include "EveningDesk.h"

#include "Monitor/MonitorAssignment.h"
#include "Monitor/MonitorsSetupWmiFrm.h"
#include "Monitor/TeaStateForMonitorFrm.h"

#include "Currency.h"
#include "DateTime.h"
#include "DesktopScreens.h"
#include "RoomBoardFeed.h"
#include "WindowServices.h"
#include "board/RoomBoard.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace EveningExtensionScreenSteps {

class EveningExtensionScreen : public EveningDesk
{
protected:
    void TearDown() override
    {
        TMonitorFormsFromSetup::HideSetupMonitorForms();
        TDesktopMonitors::SetList({});
        TDesktopScreens::SetScreens({});
        EveningDesk::TearDown();
    }
};

} // namespace EveningExtensionScreenSteps

using EveningExtensionScreenSteps::EveningExtensionScreen;

// "扩展屏配置" of monitor-manager mode: the manager gives the second monitor the first tea
// screen and saves; the start-up opens it there, beside the desk's monitor, and it lists the
// tea a room has waited for since before the warning minutes, the waiting time on the
// warning's colours.
TEST_F(EveningExtensionScreen, TheTeaScreenChosenForAMonitorOpensThereWithTheWaitingTea)
{
    ASSERT_TRUE(logIn()) << boxes.lastText().toStdString();
    const QList<TDesktopMonitor> monitors{{u"eDP-1"_s, u"DESK"_s, QRect(0, 0, 1366, 768)},
                                          {u"HDMI-1"_s, u"SN-TEA"_s, QRect(1366, 0, 1366, 768)}};
    TDesktopMonitors::SetList([monitors] { return monitors; });
    TDesktopScreens::SetScreens([] {
        return QList<QRect>{QRect(0, 0, 1366, 768), QRect(1366, 0, 1366, 768)};
    });

    // A guest of the first room ordered a tea 25 minutes ago that nobody has brought yet.
    const QString room = text(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
    const QString roomShow = text(u"SELECT F_SHOWID FROM T_ROOM WHERE F_ID = ?"_s, {room});
    const QString goods =
        text(u"SELECT F_ID FROM T_GOODS WHERE F_NAME LIKE '%茶%' ORDER BY F_ID"_s);
    ASSERT_FALSE(goods.isEmpty());
    const QString goodsName = text(u"SELECT F_NAME FROM T_GOODS WHERE F_ID = ?"_s, {goods});
    const QDateTime now = Clock::currentDateTime();
    exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, F_USERID, "
         u"F_ISSTROKECARD) VALUES ('TEAEVE01', '001', ?, ?, 1, 'admin', 0)"_s,
         {room, QVariant(now)});
    exec(u"UPDATE T_ROOM SET F_STATE = '占用' WHERE F_ID = ?"_s, {room});
    exec(u"INSERT INTO T_GRATISTCONSUME (F_ID, F_RECEIVEID, F_GOODSID, F_PRICE, F_AMOUNT, "
         u"F_STARTDATETIME) VALUES ('TEAEVE01G', 'TEAEVE01', ?, ?, ?, ?)"_s,
         {goods, server->server().store().driver().moneyValue(Currency(0)),
          server->server().store().driver().moneyValue(Currency(1)),
          QVariant(now.addSecs(-25 * 60))});
    server->server().board()->roomsChanged(u"001"_s);
    roomBoardFeed().Refresh(u"001"_s);

    {
        TMonitorsSetupWmiForm setup;
        ASSERT_EQ(setup.Rows().size(), 2);
        setup.SetRowForm(1, u"3"_s); // "茶水默认屏", the first tea screen
        setup.SetRowRemark(1, u"茶水间"_s);
        shot(setup, u"47-MonitorsSetupWmiForm"_s);
        ASSERT_TRUE(setup.SaveClick()) << boxes.lastText().toStdString();
    }
    const QList<TMonitorSetRow> saved = LoadMonitorSetFile(MonitorSetFile(station));
    ASSERT_EQ(saved.size(), 2);
    EXPECT_EQ(saved[1].form, u"3"_s);
    EXPECT_EQ(saved[1].pnpDeiveId, u"SN-TEA"_s);
    EXPECT_TRUE(saved[0].form.isEmpty());

    ASSERT_TRUE(TMonitorFormsFromSetup::Show(nullptr));
    QPointer<TTeaStateForMonitorForm> tea =
        TTeaStateForMonitorForm::ByCaption(u"茶水扩展屏 (一)"_s);
    ASSERT_TRUE(tea);
    EXPECT_EQ(tea->geometry().topLeft(), QPoint(1366, 0));
    EXPECT_FALSE(tea->isActiveWindow());
    ASSERT_TRUE(waitFor([&] { return tea->BaseTask().isNull() && tea->TeaWait().size() == 1; }));
    EXPECT_EQ(tea->WaitCell(0, 0), roomShow);
    EXPECT_EQ(tea->WaitCell(0, 1), goodsName);
    EXPECT_EQ(tea->WaitCell(0, 3), u"25分钟"_s);
    EXPECT_EQ(tea->WaitCellBackground(0, 3), tea->Settings().color(u"shpNBack"_s));
    EXPECT_EQ(tea->WaitCellColor(0, 3), QColor(Qt::red));
    bool tiled = false;
    for (const TTeaTile& t : tea->Tiles())
        tiled = tiled || t.showId == roomShow;
    EXPECT_TRUE(tiled);
    shot(*tea, u"48-TeaStateForMonitorForm"_s);

    // The next run of the assignment closes the screen it opened before.
    ASSERT_TRUE(TMonitorFormsFromSetup::Show(nullptr));
    EXPECT_FALSE(tea);
}
