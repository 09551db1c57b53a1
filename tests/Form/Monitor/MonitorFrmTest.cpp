/*
 * Drives the room state monitor screens through opening, background loads, refresh ticks,
 * settings, announcements and painting, against a demo shop and its server. The fixture pretends
 * that two monitors stand side by side and sends the log to the test's own folder. A screen is
 * opened in a numbered slot through the gateway, and the test then waits until its first load is
 * done, so what follows begins from an idle screen. Loads finish through the event loop, so a test
 * that starts one has to wait for it. Shop parameters, hooks and slots are global: they are set
 * before the screen that reads them is opened, and the hooks and slots are cleared again on the
 * way out.
 */
#include "Monitor/MonitorFrm.h"
#include "Monitor/RoomStateForMonitorFrm.h"
#include "Monitor/RoomStateMonitorLogic.h"

#include "DemoShopWindowTest.h"
#include "Screenshot.h"
#include "board/RoomBoard.h"

#include "DataWatingFrm.h"
#include "DateTime.h"
#include "DesktopScreens.h"
#include "ExtensionScreenGateway.h"
#include "Log4Kiv.h"
#include "TileList.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "dataset/DataPacketCodec.h"
#include "relay/RelayReceivers.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace monitor_frm_test {

// A base window whose task messages the test sends itself.
class ProbeMonitorForm : public TMonitorForm
{
public:
    using TMonitorForm::OmniEventMonitorTaskMessage;
};

// The file name comes from the system date and not from Clock, so a test that moves Clock still
// reads the log of the real day.
QString todaysLog(const QString& aFolder)
{
    QFile f(aFolder + u"/Logs/"_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".log"_s);
    // A log that cannot be opened reads as empty text, so a check for a line in it fails without
    // stopping the test.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A packet of text fields, one row per list of values.
OleVariant textTable(const QStringList& aFields, const QList<QStringList>& aRows)
{
    // Numbers and times go in as text too, because the fields are all strings of 40 characters.
    TClientDataSet ds;
    for (const QString& f : aFields)
        ds.AddFieldDef(f, ftString, 40);
    ds.CreateDataSet();
    for (const QStringList& row : aRows) {
        ds.Append();
        // A row may be shorter than the field list: its trailing fields then stay as Append left
        // them, and values beyond the last field are ignored. An empty string is skipped in the
        // same way, so inside a row it serves as a placeholder that keeps later values in their
        // columns.
        for (int i = 0; i < row.size() && i < aFields.size(); ++i)
            if (!row[i].isEmpty())
                ds.FieldByName(aFields[i])->SetAsString(row[i]);
        ds.Post();
    }
    // Appended rows sit in the change log as pending inserts. Merging makes them plain rows before
    // the packet is taken, as if they had been read from a server.
    ds.MergeChangeLog();
    return ds.Data();
}

// Adds to the demo shop what a monitor screen needs: two monitors, a log folder and the gateway
// that opens screens by slot.
class MonitorTest : public DemoShopWindowTest
{
protected:
    void SetUp() override
    {
        DemoShopWindowTest::SetUp();
        SetLog4KivBaseFolder(dir.path());
        // Two monitors of 1366 x 768 next to each other. The second starts at x = 1366, which is
        // how a test tells from a geometry which monitor a screen stands on.
        TDesktopScreens::SetScreens([] {
            return QList<QRect>{QRect(0, 0, 1366, 768), QRect(1366, 0, 1366, 768)};
        });
        // open() goes through this gateway, so it must be in place before a test asks for a
        // screen.
        TRoomStateForMonitorForm::InstallGateway();
    }
    void TearDown() override
    {
        // The screens go first, while the shop and the hooks they use still exist. An unused slot
        // gives null, which delete accepts. Tests that delete a screen themselves rely on its slot
        // having been emptied by then.
        for (int i = 1; i <= 3; ++i)
            delete TRoomStateForMonitorForm::Slot(i);
        // These settings are static and outlive the fixture. Left in place, they would carry over
        // into the next test of the same process.
        TExtensionScreenGateway::Install({});
        TDesktopScreens::SetScreens({});
        TRoomStateForMonitorForm::SetLoadLimitSeconds(120);
        windowServices().isReconnecting = [] { return false; };
        SetLog4KivBaseFolder({});
        DemoShopWindowTest::TearDown();
    }
    // The ids of one load's messages, read straight from the server.
    QList<int> loadIds()
    {
        // The switches are copied from the global shop parameters at the moment of the call, so a
        // test sets those first and then calls loadIds(). The shop and the period are fixed.
        TRoomStateLoadParams p;
        p.shopId = u"001"_s;
        p.startDate = u"2026-03-10 09:00:00"_s;
        p.endDate = u"2026-03-11 02:00:00"_s;
        p.isUseWorkerQueue = gShopWorkerQueueParameter.IsUseWorkerQueue;
        p.isDestineCombineWorkerQueue = gShopWorkerQueueParameter.IsDestineCombineWorkerQueue;
        p.isUseTeaBill = gShopWorkerQueueParameter.IsUseTeaBill;
        QList<int> ids;
        // The lambda fills a local list by reference, so the load has to deliver its messages
        // before this call returns. An Error message is listed like the others and also fails the
        // test with its text, without ending the load.
        RunRoomStateLoadWith(p, [&](int id, const QVariant& v) {
            ids << id;
            if (id == MonitorLoadMsg::Error)
                ADD_FAILURE() << v.toString().toStdString();
        });
        return ids;
    }
    // Opens a screen in a slot on a monitor and returns it idle, with its first load done. Null
    // comes back when the gateway gives no screen of this type, so callers assert on the result.
    TRoomStateForMonitorForm* open(int aSlot, int aMonitor)
    {
        auto* screen = qobject_cast<TRoomStateForMonitorForm*>(
            TExtensionScreenGateway::OpenRoomStateScreen(nullptr, aSlot, aMonitor));
        if (screen) {
            // The wait runs the event loop, through which the background load reports back, for up
            // to 15 seconds. It is an EXPECT because an ASSERT cannot be used in a function that
            // returns a value; after a timeout the screen is still returned.
            EXPECT_TRUE(QTest::qWaitFor([&] { return screen->IsCanLoadDataSource(); }, 15000));
        }
        return screen;
    }
};

} // namespace monitor_frm_test

using monitor_frm_test::MonitorTest;
using monitor_frm_test::ProbeMonitorForm;
using monitor_frm_test::textTable;
using monitor_frm_test::todaysLog;

TEST_F(MonitorTest, QueueDayTimesFollowTheShopsSetting)
{
    // The four times all differ, so an answer taken from the wrong pair or the wrong end of the
    // day shows up.
    gSystemParameter.BusinessStartTime = u"10:00:00"_s;
    gSystemParameter.BusinessEndTime = u"02:00:00"_s;
    gShopWorkerQueueParameter.WorkerQueueStartTime = u"11:30:00"_s;
    gShopWorkerQueueParameter.WorkerQueueEndTime = u"03:30:00"_s;
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = false;
    {
        // This form is gone before the switch is turned. The second half uses a new form, so
        // nothing is said here about a form that stays open across the change.
        ProbeMonitorForm form;
        EXPECT_EQ(form.WorkerQueueStartTime(), u"10:00:00"_s);
        EXPECT_EQ(form.WorkerQueueEndTime(), u"02:00:00"_s);
    }
    gShopWorkerQueueParameter.IsUserWorkerQueueTime = true;
    ProbeMonitorForm form;
    EXPECT_EQ(form.WorkerQueueStartTime(), u"11:30:00"_s);
    EXPECT_EQ(form.WorkerQueueEndTime(), u"03:30:00"_s);
}

TEST_F(MonitorTest, A999IsOneLogLineAndNoDialog)
{
    ProbeMonitorForm form;
    // The object name is what the log line below prints after FormName.
    form.setObjectName(u"RoomStateForMonitorForm"_s);
    // An empty job gives a real task whose name appears as ThreadName in the log. It is waited
    // for, so the two messages below are sent by hand for a task that has already ended.
    TBackgroundTask task =
        form.OmniEventMonitor()->run(u"LoadDataSource"_s, {}, [](TTaskContext&) {});
    task.wait();
    form.OmniEventMonitorTaskMessage(task, 999, u"连接已断开"_s);
    // A message with another number must leave no line of its own, which is why the count below
    // stays at 1.
    form.OmniEventMonitorTaskMessage(task, 200, u"ignored"_s);
    const QString log = todaysLog(dir.path());
    EXPECT_EQ(log.count(u"TMonitorForm.OmniEventMonitorTaskMessage"_s), 1);
    EXPECT_TRUE(log.contains(u"FormName:RoomStateForMonitorForm ThreadName:LoadDataSource "
                             u"EMsg:连接已断开"_s));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

// The loading window is shared by the whole program. A screen that never started a task does not
// own it, so its destructor must leave it open for whoever does.
TEST_F(MonitorTest, DestroyingAScreenWithoutATaskLeavesTheLoadingWindow)
{
    ShowDataWaitingForm();
    ASSERT_NE(dataWaitingForm(), nullptr);
    delete new ProbeMonitorForm;
    EXPECT_NE(dataWaitingForm(), nullptr);
    // The window is global and would otherwise still be open in the next test.
    FreeDataWaitingForm();
}

TEST_F(MonitorTest, TheLoadAsksOnlyWhatTheShopUses)
{
    gShopWorkerQueueParameter.IsUseWorkerQueue = true;
    gShopWorkerQueueParameter.IsDestineCombineWorkerQueue = false;
    gShopWorkerQueueParameter.IsUseTeaBill = false;
    // Order counts as well as content: 998 comes first, 997 last, and the queries run in a fixed
    // sequence in between. With both further switches off, 204 and 208 are missing.
    EXPECT_EQ(loadIds(), (QList<int>{998, 200, 201, 202, 203, 211, 210, 207, 209, 997}));
    gShopWorkerQueueParameter.IsDestineCombineWorkerQueue = true;
    gShopWorkerQueueParameter.IsUseTeaBill = true;
    // The two switches together add exactly 204 and 208, at their places in the sequence and not
    // at its end.
    EXPECT_EQ(loadIds(), (QList<int>{998, 200, 201, 202, 203, 204, 211, 210, 207, 208, 209, 997}));
    gShopWorkerQueueParameter.IsUseWorkerQueue = false;
    // Turning the worker queue off does not take 207 out of the load, even with the other two
    // switches still on.
    EXPECT_TRUE(loadIds().contains(207));

    // On the screen: no reservation legend without reservations in the queue.
    gShopWorkerQueueParameter.IsDestineCombineWorkerQueue = false;
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->IsDestineLegendVisible());
    EXPECT_TRUE(screen->DestineLegend().isEmpty());
    EXPECT_TRUE(screen->FreeWorkerLegend().startsWith(u"空闲:"_s));
    EXPECT_FALSE(screen->StatusText().isEmpty());
    EXPECT_GT(screen->RoomBoard().rooms.size(), 0);
}

TEST_F(MonitorTest, ATickDuringALoadOrAReconnectionStartsNothing)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    // The test runs no events between this start and the tick below, so the load is still under
    // way when the timer routine is called.
    screen->LoadDataSource();
    ASSERT_FALSE(screen->IsCanLoadDataSource());
    const TBackgroundTask running = screen->BaseTask();
    screen->Timer1Timer();
    // The same handle as before means that the tick neither replaced nor restarted the running
    // load.
    EXPECT_TRUE(screen->BaseTask() == running);
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->IsCanLoadDataSource(); }, 15000));

    // The first load must be over before this point, otherwise the tick would be refused for being
    // busy and the reconnection would prove nothing.
    windowServices().isReconnecting = [] { return true; };
    screen->Timer1Timer();
    EXPECT_TRUE(screen->IsCanLoadDataSource());
    // A finished load leaves no task behind, so a null handle here shows that the tick started
    // none.
    EXPECT_TRUE(screen->BaseTask().isNull());
}

TEST_F(MonitorTest, AHungLoadIsAbandonedAfterItsLimit)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    // Time stands still from here on, and the only step is the one made below. With a limit of 120
    // seconds the clock moves by 121, just past it.
    ScopedFixedClock clock(QDateTime::currentDateTime());
    screen->LoadDataSource();
    // The handle is kept because the screen drops it for the new task. Both share one state, so
    // the cancellation can still be read from this copy.
    const TBackgroundTask first = screen->BaseTask();
    Clock::advanceSecs(TRoomStateForMonitorForm::LoadLimitSeconds() + 1);
    screen->LoadDataSource();
    EXPECT_FALSE(screen->BaseTask() == first);
    EXPECT_TRUE(first.isCancelled());
    EXPECT_TRUE(todaysLog(dir.path()).contains(u"数据加载超时"_s));
    // The second load really runs. Waiting for it keeps the screen from being destroyed in the
    // middle of a load.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->IsCanLoadDataSource(); }, 15000));
}

TEST_F(MonitorTest, RefreshSecondsOfTheStoredSettings)
{
    // Text that is no number falls back to 30 seconds, while a number out of range, too small or
    // too large, falls back to 15. So "abc" gives 30, but "3" and "2000" both give 15.
    for (const auto& [text, seconds] : QList<std::pair<QString, int>>{
             {u"30"_s, 30}, {u"abc"_s, 30}, {u"3"_s, 15}, {u"2000"_s, 15}}) {
        TRoomStateMonitorSettings s = TRoomStateMonitorSettings::defaults();
        s.seconds = text;
        // The screen reads its settings when it opens, so the file of slot two has to be written
        // first. Its name is built from the caption of that slot.
        s.save(RoomStateMonitorSettingsFile(dir.path() + u'/',
                                            TExtensionScreenGateway::RoomScreenCaption(2)));
        TRoomStateForMonitorForm* screen = open(2, 1);
        ASSERT_NE(screen, nullptr);
        // The timer counts in milliseconds: 30 seconds become 30000 and 15 become 15000.
        EXPECT_EQ(screen->RefreshTimer()->interval(), seconds * 1000) << text.toStdString();
        EXPECT_TRUE(screen->RefreshTimer()->isActive());
    }
}

TEST_F(MonitorTest, PlacedOnItsMonitorOrTheFirst)
{
    TRoomStateForMonitorForm* two = open(2, 1);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->geometry(), QRect(1366, 0, 1366, 768));
    EXPECT_EQ(two->MonitorIndex(), 1);
    // These two flags keep a screen for the guests from taking the keyboard focus from the window
    // the staff are working in.
    EXPECT_TRUE(two->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(two->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(two->windowTitle(), TExtensionScreenGateway::RoomScreenCaption(2));

    // From here on only one monitor is left, so index 1 no longer exists and the screen has to
    // fall back to index 0.
    TDesktopScreens::SetScreens([] { return QList<QRect>{QRect(0, 0, 1366, 768)}; });
    // This one is built directly and not through a slot. It therefore uses the settings file named
    // after the form and is destroyed at the end of the test, not by TearDown.
    TRoomStateForMonitorForm three(nullptr);
    three.SetMonitorIndex(1);
    EXPECT_EQ(three.MonitorIndex(), 0);
    EXPECT_EQ(three.geometry(), QRect(0, 0, 1366, 768));
    EXPECT_TRUE(three.SettingsFile().endsWith(u"BackgroundGridini/RoomStateForMonitorForm.Ini"_s));
}

TEST_F(MonitorTest, EachScreenTakesItsOwnAnnouncements)
{
    TRoomStateForMonitorForm* one = open(1, 0);
    TRoomStateForMonitorForm* two = open(2, 1);
    ASSERT_TRUE(one && two);
    // The receiver is addressed by class name plus the suffix of its slot, here the second. True
    // means that someone took the text.
    EXPECT_TRUE(TRelayReceivers::deliverText(u"TRoomStateForMonitorForm"_s, u"(二)"_s,
                                             u"请08号技师到101房间上钟"_s));
    // Events are run before the check, so a delivery that is queued has arrived by then.
    QCoreApplication::processEvents();
    EXPECT_EQ(two->Announcements(), QStringList{u"请08号技师到101房间上钟"_s});
    EXPECT_TRUE(one->Announcements().isEmpty());

    // A replaced screen of slot two takes over; the closed one takes nothing any more.
    TRoomStateForMonitorForm* again = open(2, 1);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(TRelayReceivers::deliverText(u"TRoomStateForMonitorForm"_s, u"(二)"_s, u"二"_s));
    QCoreApplication::processEvents();
    // The list holds just the new text: what the replaced screen had received is not handed on.
    EXPECT_EQ(again->Announcements(), QStringList{u"二"_s});
    delete again;
    // With the screen of slot two deleted nobody is registered under that suffix, and the delivery
    // reports it.
    EXPECT_FALSE(TRelayReceivers::deliverText(u"TRoomStateForMonitorForm"_s, u"(二)"_s, u"x"_s));
}

TEST_F(MonitorTest, AnnouncementsCoverTheBoardsForTheirTime)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    // The announcements come at seconds 0, 2 and 4. The timer routine is called by hand, so
    // nothing depends on how fast the test runs.
    ScopedFixedClock clock(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
    screen->SpeakMessage(u"一"_s);
    Clock::advanceSecs(2);
    screen->SpeakMessage(u"二"_s);
    Clock::advanceSecs(2);
    screen->SetViewSpeak(u"三"_s);
    screen->TimerSpeakTimer();
    EXPECT_TRUE(screen->IsAnnouncementPanelVisible());
    // Refreshing pauses while the panel covers the boards.
    EXPECT_FALSE(screen->RefreshTimer()->isActive());
    // The time counts from the last announcement, made at second 4. At second 34, 30 seconds
    // later, the panel is still there; at second 35, after 31 seconds, it closes, empties the list
    // and starts the refresh timer again.
    Clock::advanceSecs(30);
    screen->TimerSpeakTimer();
    EXPECT_TRUE(screen->IsAnnouncementPanelVisible());
    Clock::advanceSecs(1);
    screen->TimerSpeakTimer();
    EXPECT_FALSE(screen->IsAnnouncementPanelVisible());
    EXPECT_TRUE(screen->Announcements().isEmpty());
    EXPECT_TRUE(screen->RefreshTimer()->isActive());
}

TEST_F(MonitorTest, TheNoticeBarHidesWhenItHasNothing)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    TRoomStateMonitorSettings s = screen->Settings();
    s.showAffiche = true;
    s.depurate = true;
    s.depurateByWorker = false;
    screen->SetSettings(s);
    screen->RefreshAffiche();
    // Notices() gives access to the screen's own data, so the test can empty it and fill it
    // without a load.
    screen->Notices() = {};
    screen->RefreshAffiche();
    // The bar stays hidden although showAffiche is on: the setting allows it, but there must also
    // be text to show.
    EXPECT_FALSE(screen->IsAfficheVisible());
    screen->Notices().noticesMain = u"今日例会"_s;
    screen->RefreshAffiche();
    EXPECT_TRUE(screen->IsAfficheVisible());
    EXPECT_EQ(screen->AfficheText(), u"今日例会"_s);
}

TEST_F(MonitorTest, TheScreenFollowsABillOpenedOnTheBoard)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    ASSERT_FALSE(screen->RoomBoard().rooms.isEmpty());
    QSqlQuery q = store().exec(u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID = '001' ORDER BY F_ID"_s);
    ASSERT_TRUE(q.next());
    const QString room = q.value(0).toString();
    // The bill and the new room state are written straight into the database, the way another
    // workstation's change would appear to this screen.
    store().exec(u"INSERT INTO T_RECEIVE (F_ID, F_SHOPID, F_ROOMID, F_DATETIME, F_AMOUNT, "
                 u"F_USERID, F_ISSTROKECARD) VALUES ('MON0001', '001', ?, ?, 1, 'admin', 0)"_s,
                 {room, QVariant(QDateTime::currentDateTime())});
    store().exec(u"UPDATE T_ROOM SET F_STATE = '占用' WHERE F_ID = ?"_s, {room});
    // Direct SQL passes the server's board by, so the board is told that the rooms of this shop
    // have changed before the screen loads again.
    server.server().board()->roomsChanged(u"001"_s);
    screen->LoadDataSource();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->IsCanLoadDataSource(); }, 15000));
    // Stays false if the room is not on the board at all, so a missing room fails the test just
    // like one still shown as free.
    bool shown = false;
    for (const TMonitorRoom& r : screen->RoomBoard().rooms)
        if (r.roomId == room)
            shown = r.state != u"空闲"_s;
    EXPECT_TRUE(shown);
}

TEST_F(MonitorTest, Screenshots)
{
    TRoomStateMonitorSettings s = TRoomStateMonitorSettings::defaults();
    s.showLegend = true;
    s.showTurns = true;
    // Legend and turns are switched on in the file of slot one before the screen opens and reads
    // it.
    s.save(RoomStateMonitorSettingsFile(dir.path() + u'/',
                                        TExtensionScreenGateway::RoomScreenCaption(1)));
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    screen->resize(1366, 768);
    QCoreApplication::processEvents();
    EXPECT_GT(screen->RoomGrid()->count(), 0);
    EXPECT_GT(screen->WorkerGrid()->count(), 0);
    EXPECT_FALSE(screen->hasFocus());
    // A busy evening drawn over the demo shop: rooms in every state, technicians on clocks.
    const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
    // Times are taken relative to now, so the picture shows clocks of the same age whenever it is
    // made: -50 * 60 seconds is 50 minutes ago, and the later one is 52.
    const QString ago =
        Clock::currentDateTime().addSecs(-50 * 60).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    const QString late =
        Clock::currentDateTime().addSecs(-52 * 60).toString(u"yyyy-MM-dd HH:mm:ss"_s);
    gShopWorkerQueueParameter.ConsumeAwokeTime = 10;
    namespace M = MonitorLoadMsg;
    // From here the messages of a load are handed to the screen directly, from Start to Finish,
    // and replace what the demo shop had supplied.
    screen->HandleLoadMessage(M::Start, u"START"_s);
    screen->HandleLoadMessage(
        M::RoomCall,
        QVariant::fromValue(textTable({u"F_DATETIME"_s, u"F_SHOWID"_s, u"F_TYPE"_s, u"F_MSG"_s},
                                      {{now, u"104"_s, u"1"_s, u"呼叫服务"_s}})));
    screen->HandleLoadMessage(M::RoomLastModifyTime, now);
    // Short rows leave their last fields unset, and empty strings hold places. Room 108 has two of
    // them after its amount, so its "1" lands in F_ISTAKE; room 109 has three, so its text lands
    // in F_StatePlus.
    const OleVariant rooms = textTable(
        {u"F_RoomID"_s, u"F_ROOMSHOWID"_s, u"F_State"_s, u"F_CheckIn"_s, u"F_OVERAMOUNT"_s,
         u"F_NODOAMOUNT"_s, u"F_WORKERSTR"_s, u"F_RoomAwokeTime"_s, u"F_AMOUNT"_s,
         u"F_TEABILLSTR"_s, u"F_DESTINEINFO"_s, u"F_ISTAKE"_s, u"F_StatePlus"_s},
        {{u"1"_s, u"101"_s, u"使用中"_s, u"2"_s, u"0"_s, u"0"_s, u"1001,1004"_s, u"35"_s, u"2"_s},
         {u"2"_s, u"102"_s, u"使用中"_s, u"1"_s, u"0"_s, u"0"_s, u"1002,@1005"_s, u"8"_s, u"1"_s,
          u"茶水x2"_s},
         {u"3"_s, u"103"_s, u"已完成"_s, u"2"_s, u"2"_s, u"0"_s, u""_s, u""_s, u"2"_s},
         {u"4"_s, u"104"_s, u"使用中"_s, u"1"_s, u"0"_s, u"0"_s, u"1003"_s, u"20"_s, u"1"_s},
         {u"5"_s, u"105"_s, u"占用"_s, u"0"_s, u"0"_s, u"1"_s, u""_s, u""_s, u"0"_s},
         {u"6"_s, u"106"_s, u"已结账"_s, u"1"_s, u"0"_s, u"0"_s, u""_s, u""_s, u"1"_s},
         {u"7"_s, u"107"_s, u"空闲"_s, u"0"_s, u"0"_s, u"0"_s, u""_s, u""_s, u"0"_s, u""_s,
          u"19:30"_s},
         {u"8"_s, u"108"_s, u"空闲"_s, u"0"_s, u"0"_s, u"0"_s, u""_s, u""_s, u"0"_s, u""_s, u""_s,
          u"1"_s},
         {u"9"_s, u"109"_s, u"空闲"_s, u"0"_s, u"0"_s, u"0"_s, u""_s, u""_s, u"0"_s, u""_s, u""_s,
          u""_s, u"待清扫"_s},
         {u"10"_s, u"110"_s, u"空闲"_s},
         {u"11"_s, u"111"_s, u"空闲"_s},
         {u"12"_s, u"112"_s, u"空闲"_s}});
    // Room data travels as an encoded packet, unlike the other tables here, which are passed as
    // variants.
    screen->HandleLoadMessage(M::RoomData, DataPacketCodec::encode(*rooms.packet()));
    // The technicians come as a map: the table under Data and the counts beside it as text. The
    // counts are not worked out from the table, so they are chosen to agree with it: two rows in
    // state 1 and five in state 2.
    screen->HandleLoadMessage(
        M::Worker,
        QVariantMap{{u"Data"_s,
                     QVariant(QVariant::fromValue(textTable(
                         {u"F_WORKERID"_s, u"F_ShowWORKERID"_s, u"F_SEX"_s, u"F_WORKERSTATE"_s,
                          u"F_REMAINSECOND"_s, u"F_NONAMEDAMOUNT"_s, u"F_HEADSHIPNAME"_s},
                         {{u"A1"_s, u"1001"_s, u"女"_s, u"2"_s, u"2100"_s, u"3"_s, u"足疗技师"_s},
                          {u"A2"_s, u"1002"_s, u"男"_s, u"2"_s, u"480"_s, u"2"_s, u"推拿技师"_s},
                          {u"A3"_s, u"1003"_s, u"女"_s, u"2"_s, u"1200"_s, u"4"_s, u"足疗技师"_s},
                          {u"A4"_s, u"1004"_s, u"男"_s, u"2"_s, u"2100"_s, u"1"_s, u"推拿技师"_s},
                          {u"A5"_s, u"1005"_s, u"女"_s, u"2"_s, u""_s, u"2"_s, u"修脚师"_s},
                          {u"A6"_s, u"1006"_s, u"男"_s, u"1"_s, u""_s, u"5"_s, u"足疗技师"_s},
                          {u"A7"_s, u"1007"_s, u"女"_s, u"1"_s, u""_s, u"3"_s, u"推拿技师"_s},
                          {u"A8"_s, u"1008"_s, u"女"_s, u"3"_s, u""_s, u"2"_s, u"修脚师"_s},
                          {u"A9"_s, u"1009"_s, u"男"_s, u"4"_s, u""_s, u"0"_s, u"足疗技师"_s},
                          {u"A10"_s, u"1010"_s, u"女"_s, u"5"_s, u""_s, u"1"_s, u"推拿技师"_s}})))},
                    {u"FreeCount"_s, QVariant(u"2"_s)},
                    {u"WorkCount"_s, QVariant(u"5"_s)},
                    {u"DestineCount"_s, QVariant(u"0"_s)}});
    // One row per technician in a room. The last has no start time, only the time of entering: A5
    // is in room 102 but not yet on the clock, and appears there as "@1005".
    screen->HandleLoadMessage(
        M::VConsumeState,
        QVariant::fromValue(
            textTable({u"F_ROOMID"_s, u"F_WORKERID"_s, u"F_STARTTIMES"_s, u"F_AMOUNT"_s,
                       u"F_STARTDATETIME"_s, u"F_ENTERDATETIME"_s, u"F_WORKERENTERDATETIME"_s},
                      {{u"1"_s, u"A1"_s, u"90"_s, u"1"_s, ago, ago, ago},
                       {u"2"_s, u"A2"_s, u"60"_s, u"1"_s, ago, ago, ago},
                       {u"4"_s, u"A3"_s, u"60"_s, u"1"_s, late, ago, ago},
                       {u"1"_s, u"A4"_s, u"90"_s, u"1"_s, ago, ago, ago},
                       {u"2"_s, u"A5"_s, u"60"_s, u"1"_s, u""_s, ago, now}})));
    screen->HandleLoadMessage(M::Finish, u"FINISH"_s);
    // Lets the pending layout and painting happen before the picture is taken.
    QCoreApplication::processEvents();
    saveScreenshot(*screen, u"RoomStateForMonitorForm"_s);
    screen->ToggleSetup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->SetupPanel()->isVisible());
    saveScreenshot(*screen, u"RoomStateForMonitorForm-Setup"_s);
    screen->SetupOk();
    EXPECT_FALSE(screen->SetupPanel()->isVisible());
    EXPECT_TRUE(QFile::exists(screen->SettingsFile()));
}

TEST_F(MonitorTest, ASampleTakesTheChosenColourAndOkKeepsIt)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    // Stands in for the colour dialog. Returning true means that the user accepted the colour
    // written into the reference.
    TRoomStateForMonitorForm::SetColorChooser([](QColor& c) {
        c = QColor(0x12, 0x34, 0x56);
        return true;
    });
    screen->ToggleSetup();
    screen->ChooseSampleColor(u"shpFree"_s);
    screen->SetupOk();
    // The chooser is static and TearDown does not reset it, so it is removed here.
    TRoomStateForMonitorForm::SetColorChooser({});
    EXPECT_EQ(screen->Settings().color(u"shpFree"_s), QColor(0x12, 0x34, 0x56));
    // Reads the file again, which shows that OK stored the colour and did not merely apply it to
    // the open screen.
    EXPECT_EQ(TRoomStateMonitorSettings::load(screen->SettingsFile()).color(u"shpFree"_s),
              QColor(0x12, 0x34, 0x56));
    // A free room's tile is painted in it.
    QCoreApplication::processEvents();
    const QImage tiles = screen->RoomGrid()->viewport()->grab().toImage();
    const QRect first = screen->RoomGrid()->tileRect(0);
    // The point lies 25 pixels below the centre of the tile. The check holds as long as tile 0 is
    // a free room and no text is drawn over that pixel.
    EXPECT_EQ(tiles.pixelColor(first.center() + QPoint(0, 25)), QColor(0x12, 0x34, 0x56));
}

// A sample label takes the chosen font, its menu hands the colour to its group, and the
// legend's swatches and captions follow the samples.
TEST_F(MonitorTest, ASampleLabelTakesTheChosenFontAndTheLegendFollows)
{
    TRoomStateMonitorSettings s = TRoomStateMonitorSettings::defaults();
    s.showLegend = true;
    // Family, size and weight differ from the font chosen below, so the legend caption can be
    // traced back to this entry.
    s.fonts[u"lblNoWorker"_s] = {u"楷体"_s, 21, true, QColor(Qt::black)};
    s.save(RoomStateMonitorSettingsFile(dir.path() + u'/',
                                        TExtensionScreenGateway::RoomScreenCaption(1)));
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    // One chooser serves both the sample label and the announcement font further down, so 26
    // pixels and this family are expected in both.
    TRoomStateForMonitorForm::SetFontChooser([](TSampleFont& f) {
        f = {u"黑体"_s, 26, false, QColor(0x00, 0x00, 0xC0)};
        return true;
    });
    screen->ToggleSetup();
    auto* sample = screen->SetupPanel()->findChild<QLabel*>(u"lblCheckInRoomID"_s);
    ASSERT_NE(sample, nullptr);
    screen->ChooseSampleFont(u"lblCheckInRoomID"_s);
    EXPECT_EQ(sample->font().pixelSize(), 26);
    // Hands the colour on to the group of this label. Size and family stay with their owners, as
    // the 18 pixels of lblFreeRoomID show below.
    screen->SyncSampleFont(u"lblCheckInRoomID"_s, true);
    // The splitters beside and under the free room's sample set the room tiles' size.
    auto* across = screen->SetupPanel()->findChild<QSplitter*>(u"splRoomTileWidth"_s);
    auto* down = screen->SetupPanel()->findChild<QSplitter*>(u"splRoomTileHeight"_s);
    ASSERT_TRUE(across && down);
    EXPECT_EQ(across->sizes().value(0), s.roomTile.width());
    EXPECT_EQ(down->sizes().value(0), s.roomTile.height());
    // QSplitter redistributes sizes whose sum does not match its own. Keeping the total and giving
    // the rest to the second pane makes the first exactly 150 wide, and likewise 70 high.
    const int acrossPanes = across->sizes().value(0) + across->sizes().value(1);
    const int downPanes = down->sizes().value(0) + down->sizes().value(1);
    across->setSizes({150, acrossPanes - 150});
    down->setSizes({70, downPanes - 70});
    // setSizes does not emit splitterMoved, so the new sizes are taken by an explicit call. The
    // room grid follows at once, before OK is pressed.
    screen->TakeSampleTileSizes();
    EXPECT_EQ(screen->RoomGrid()->tileRect(0).size(), QSize(150, 70));
    screen->ChooseAnnounceFont();
    screen->SetupOk();
    TRoomStateForMonitorForm::SetFontChooser({});
    const TRoomStateMonitorSettings back = TRoomStateMonitorSettings::load(screen->SettingsFile());
    EXPECT_EQ(back.font(u"lblCheckInRoomID"_s).pixels, 26);
    EXPECT_EQ(back.font(u"lblFreeRoomID"_s).color, QColor(0x00, 0x00, 0xC0));
    EXPECT_EQ(back.font(u"lblFreeRoomID"_s).pixels, 18); // the colour only
    // A label outside the group keeps its whole font, and the technicians' tile keeps its size,
    // since only the room sample was resized.
    EXPECT_EQ(back.font(u"lblCuiAwoke"_s), s.font(u"lblCuiAwoke"_s));
    EXPECT_EQ(back.announceFontPixels, 26);
    EXPECT_EQ(back.roomTile, QSize(150, 70));
    EXPECT_EQ(back.workerTile, s.workerTile);
    EXPECT_EQ(back.announceFontFamily, u"黑体"_s);

    // Rooms used, free, hurrying; technicians on clocks, waiting, hurrying, not started.
    const QList<QColor> swatches = screen->LegendSwatchColors();
    ASSERT_EQ(swatches.size(), 7);
    EXPECT_EQ(swatches[0], s.color(u"shpCheckIn"_s));
    EXPECT_EQ(swatches[1], s.color(u"shpFree"_s));
    EXPECT_EQ(swatches[4], s.color(u"shpWorkerFree"_s));
    EXPECT_EQ(swatches[6], s.color(u"shpNoWorker"_s));
    const QStringList texts = screen->LegendTexts();
    ASSERT_EQ(texts.size(), 7);
    EXPECT_TRUE(texts[0].startsWith(u"使用:"_s));
    EXPECT_TRUE(texts[6].startsWith(u"未起钟:"_s));
    auto* bar = screen->findChild<QWidget*>(u"pnlToolBar"_s);
    ASSERT_NE(bar, nullptr);
    const auto captions = bar->findChildren<QLabel*>();
    // Stays false when no caption starts with this text, so a missing label fails as well. The
    // expected blue is the one chosen for lblCheckInRoomID.
    bool usedInBlue = false;
    for (const QLabel* l : captions)
        if (l->text().startsWith(u"使用:"_s))
            usedInBlue = l->palette().color(QPalette::WindowText) == QColor(0x00, 0x00, 0xC0);
    EXPECT_TRUE(usedInBlue);
    // "未起钟:" in its own stored font and in the colour of its number sample.
    auto* notStarted = bar->findChild<QLabel*>(u"lblNoWorker"_s);
    ASSERT_NE(notStarted, nullptr);
    EXPECT_TRUE(notStarted->text().startsWith(u"未起钟:"_s));
    EXPECT_EQ(notStarted->font().family(), u"楷体"_s);
    EXPECT_EQ(notStarted->font().pixelSize(), 21);
    EXPECT_TRUE(notStarted->font().bold());
    EXPECT_EQ(notStarted->palette().color(QPalette::WindowText),
              s.font(u"lblNoWorkerWorkerID"_s).color);
}

// Under a real desktop of two screens (Xvfb with two screens and xinerama, QT_QPA_PLATFORM=xcb)
// the screen stands on the second one and leaves the focus where it was.
TEST_F(MonitorTest, OnTheSecondScreenOfARealDesktop)
{
    // Without a second real screen there is nothing to stand on, so the test is skipped and not
    // failed.
    if (QGuiApplication::screens().size() < 2)
        GTEST_SKIP() << "needs a desktop of two screens, has " << QGuiApplication::screens().size();
    // Removes the two pretended monitors from SetUp, so that the real geometry counts.
    TDesktopScreens::SetScreens({});
    QWidget cashier;
    cashier.setWindowTitle(u"收银"_s);
    cashier.show();
    cashier.activateWindow();
    // The other window must hold the focus before the monitor screen opens, otherwise the last two
    // checks would mean nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&cashier));
    TRoomStateForMonitorForm* screen = open(2, 1);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(screen));
    // A window manager may move the focus a little after the window has appeared. Checking at once
    // could pass before that happens.
    QTest::qWait(300);
    EXPECT_EQ(screen->geometry(), QGuiApplication::screens()[1]->geometry());
    EXPECT_EQ(screen->screen(), QGuiApplication::screens()[1]);
    EXPECT_TRUE(cashier.isActiveWindow());
    EXPECT_FALSE(screen->isActiveWindow());
}

TEST_F(MonitorTest, AFinishWhileHiddenLeavesTheScreenIdleUntilShown)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    screen->LoadDataSource();
    // Hidden before the load can report back, since no events have run since its start.
    screen->hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->IsLoadRunning(); }, 15000));
    // Running and able to load are two separate states. A load that ends on a hidden screen is
    // over, but the screen stays closed to new ones, so the tick below starts nothing.
    EXPECT_FALSE(screen->IsCanLoadDataSource());
    screen->Timer1Timer();
    EXPECT_TRUE(screen->BaseTask().isNull());
    screen->show();
    // Showing the screen starts a new load by itself, within show() and without waiting for a
    // tick.
    EXPECT_FALSE(screen->BaseTask().isNull());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->IsCanLoadDataSource(); }, 15000));
}

TEST_F(MonitorTest, RoomCallsAreDroppedWithoutTheCallColour)
{
    // Works on the data object alone, without a screen or a server.
    TRoomStateMonitorData data;
    TRoomStateMonitorSettings s;
    const QVariant calls = QVariant::fromValue(
        textTable({u"F_DATETIME"_s, u"F_SHOWID"_s, u"F_TYPE"_s, u"F_MSG"_s},
                  {{u"2026-03-10 12:00:00"_s, u"101"_s, u"1"_s, u"呼叫服务"_s}}));
    s.roomCall = false;
    data.Handle(MonitorLoadMsg::RoomCall, calls, s);
    EXPECT_TRUE(data.Calls().isEmpty());
    // The calls count as loaded although they were dropped, so this flag does not tell whether
    // there are any.
    EXPECT_TRUE(data.RoomCallsLoaded);
    s.roomCall = true;
    data.Handle(MonitorLoadMsg::RoomCall, calls, s);
    // The same packet is kept once the setting is on. The setting is looked at when the message is
    // handled, not when the calls are read.
    ASSERT_EQ(data.Calls().size(), 1);
    EXPECT_EQ(data.Calls()[0].msg, u"呼叫服务"_s);
    // The counts come with the technicians; an empty work count reads 0.
    data.Handle(MonitorLoadMsg::Worker,
                QVariantMap{{u"Data"_s, QVariant::fromValue(textTable({u"F_WORKERID"_s}, {}))},
                            {u"FreeCount"_s, QVariant(u"4"_s)}},
                s);
    EXPECT_EQ(data.FreeCount, u"4"_s);
    // The map above has no WorkCount key at all, and the missing value becomes the text "0".
    EXPECT_EQ(data.WorkCount, u"0"_s);
}

TEST_F(MonitorTest, OkAppliesTheRefreshSwitchAndSeconds)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    screen->ToggleSetup();
    screen->SetupPanel()->findChild<QLineEdit*>(u"edtSecond"_s)->setText(u"60"_s);
    screen->SetupOk();
    EXPECT_EQ(screen->RefreshTimer()->interval(), 60000);
    EXPECT_TRUE(screen->RefreshTimer()->isActive());
    // OK closes the panel, so it has to be opened again for the second change.
    screen->ToggleSetup();
    screen->SetupPanel()->findChild<QCheckBox*>(u"cbRefresh"_s)->setChecked(false);
    screen->SetupOk();
    // Turning the switch off stops the timer of the open screen, and the next line shows that it
    // is also stored.
    EXPECT_FALSE(screen->RefreshTimer()->isActive());
    EXPECT_FALSE(TRoomStateMonitorSettings::load(screen->SettingsFile()).autoRefresh);
}

TEST_F(MonitorTest, TheFilterStripShowsAndItsStatesReload)
{
    TRoomStateForMonitorForm* screen = open(1, 0);
    ASSERT_NE(screen, nullptr);
    QAction* filter = nullptr;
    // The action is found by its text in the popup menu. The same action shows the strip and, when
    // triggered again, hides it.
    for (QAction* a : screen->PopupMenu()->actions())
        if (a->text() == u"过滤功能"_s)
            filter = a;
    ASSERT_NE(filter, nullptr);
    filter->trigger();
    EXPECT_TRUE(screen->FilterPanel()->isVisible());
    QStringList states;
    QPushButton* free = nullptr;
    for (QPushButton* b : screen->FilterPanel()->findChildren<QPushButton*>()) {
        states << b->text();
        if (b->text() == u"空闲"_s)
            free = b;
    }
    // The buttons come in the order in which they were added to the strip, so this compares their
    // sequence as well as their texts.
    EXPECT_EQ(states, (QStringList{u"空闲"_s, u"使用"_s, u"已完成"_s, u"未点单"_s, u"已结账"_s,
                                   u"全部"_s}));
    ASSERT_NE(free, nullptr);
    QTest::mouseClick(free, Qt::LeftButton);
    EXPECT_TRUE(free->isChecked());
    // The click starts a load straight away. No events are run in between, so the screen must
    // still be busy here.
    EXPECT_FALSE(screen->IsCanLoadDataSource());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->IsCanLoadDataSource(); }, 15000));
    filter->trigger();
    EXPECT_FALSE(screen->FilterPanel()->isVisible());

    // The states are kept with the settings: "确定(&S)" stores them and the next screen of
    // the slot starts with them ticked.
    screen->ToggleSetup();
    // Hiding the strip does not clear the chosen states.
    EXPECT_TRUE(free->isChecked());
    screen->SetupOk();
    const TRoomStateMonitorSettings back = TRoomStateMonitorSettings::load(screen->SettingsFile());
    EXPECT_EQ(back.filterStates, QStringList{u"空闲"_s});
    EXPECT_FALSE(back.filterAll);
    // Lets a load that may follow from OK come to its end before the screen is deleted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->IsCanLoadDataSource(); }, 15000));
    // The slot must be empty so that the next open() builds a new screen, which can know the
    // ticked state only from the file.
    delete screen;
    TRoomStateForMonitorForm* again = open(1, 0);
    ASSERT_NE(again, nullptr);
    QStringList ticked;
    for (QPushButton* b : again->FilterPanel()->findChildren<QPushButton*>())
        if (b->isChecked())
            ticked << b->text();
    EXPECT_EQ(ticked, QStringList{u"空闲"_s});
}
