#include "StationFixture.h"

#include "MainFrm.h"
#include "MainTimers.h"
#include "ShellServices.h"

#include "BatchDisposeRule.h"
#include "DataWatingFrm.h"

#include "AppInfo.h"
#include "ExtensionScreenGateway.h"
#include "FormRegistry.h"
#include "IniFile.h"
#include "KivAppInfo.h"
#include "Screenshot.h"
#include "SmsOutbox.h"
#include "StationDeviceWindow.h"
#include "WorkersGateway.h"
#include "relay/KivSpeakOption.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The station after a start-up with the admin's login, at a fixed time that the server
// shares (one process, one program clock).
class MainFormTest : public StationFixture
{
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        now = QDateTime(Clock::currentDate(), QTime(10, 0));
        Clock::setFixed(now);
        services->terminate = [this] { ++terminations; };
        TWelcomeForm welcome(nullptr, station);
        ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
        boxes.clear();
    }
    void TearDown() override
    {
        Clock::setSource({});
        StationFixture::TearDown();
    }

    void lastCheckoutIn(qint64 aSecs)
    {
        exec(u"INSERT INTO T_CHECKOUT (F_ID, F_DATETIME, F_SHOPID) VALUES (?, ?, '001')"_s,
             {u"CK%1"_s.arg(aSecs), now.addSecs(aSecs)});
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto& b : boxes.shown())
            out << b.text;
        return out;
    }

    QDateTime now;
    int terminations = 0;
};

} // namespace

// Automatic rostering at start-up does not hold the main window: the call returns with the
// loading window up, the month's rows are stored in the background, and the window goes when
// the run ends; a run with nothing to tell shows no message.
TEST_F(MainFormTest, AutomaticRosteringRunsInTheBackgroundUnderTheLoadingWindow)
{
    exec(u"INSERT INTO T_BATCHDISPOSEOPTION (F_ID, F_SHOPID, F_NAME, F_DISPOSETYPE, F_SCHEDULE) "
         u"VALUES ('BG1', '001', '默认', ?, '001S01:2:1,001S02:1:2')"_s,
         {TBatchDisposeRule::ByDay});
    StartAutoRostering(u"1999-12-30"_s);
    EXPECT_NE(dataWaitingForm(), nullptr);
    const QDeadlineTimer deadline(10000);
    while (dataWaitingForm() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(dataWaitingForm(), nullptr);
    const QDateTime month(QDate(now.date().year(), now.date().month(), 1), QTime(0, 0));
    QSqlQuery row = server->server().store().exec(
        u"SELECT F_1 || '|' || F_3 || '|' || F_Remark FROM T_DISPOSE WHERE F_WORKID = "
        u"'001-0001' AND F_MONTH >= ?"_s,
        {month});
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toString(), u"001S01|001S02|自动排班:按天数排"_s);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
}

TEST_F(MainFormTest, CaptionPanelsAndPicturesOfTheDemoShop)
{
    TMainForm form(nullptr, station);
    ASSERT_FALSE(form.Terminated()) << boxes.lastText().toStdString();
    QString version;
    TKivAppInfo::GetVersion(version);
    EXPECT_EQ(form.windowTitle(), u"悦心保健沐足会所 "_s + version + u" 工作站[前台一]"_s);
    EXPECT_EQ(form.Panel(0)->text(), u"操作员: admin"_s);
    EXPECT_EQ(form.Panel(1)->text(), u"时间: "_s + now.toString(u"yyyy-MM-dd HH:mm:ss"_s));
    EXPECT_EQ(form.Panel(2)->text(), u"店名: 001 "_s + gShopName + u"   "_s);
    EXPECT_EQ(form.sbBotton->findChildren<QLabel*>(Qt::FindDirectChildrenOnly).size() >= 6, true);
    // Each panel is at least its width, and wider where its text needs it; the
    // service line (4) gives up its room for the others.
    const int widths[] = {110, 160, 200, 120, 0, 50};
    auto panelsFit = [&] {
        for (int i = 0; i < 6; ++i) {
            if (form.Panel(i)->width() < widths[i] ||
                form.Panel(i)->width() < form.Panel(i)->sizeHint().width())
                return false;
        }
        return true;
    };
    form.show();
    for (QDeadlineTimer laidOut(10000); !panelsFit() && !laidOut.hasExpired();)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(panelsFit());
    EXPECT_TRUE(form.sbbtnDestineRoom->isEnabled());
    EXPECT_EQ(MainForm, &form);
    EXPECT_TRUE(form.IsUnlock());
    form.SetIsUnlock(false);
    EXPECT_FALSE(form.mmMain->isVisible() && form.mmMain->isEnabled());
    form.SetIsUnlock(true);
    EXPECT_EQ(form.FProjectNameByParameter,
              u"Main_admin_"_s + now.toString(u"yyyyMMddHHmmsszzz"_s) + u"_前台一"_s);
    EXPECT_EQ(gSpeakOption.ValidateDefaultUserID, u"澜穹盒1"_s);
    EXPECT_TRUE(gSpeakOption.cdsRoom.Loaded);
    EXPECT_EQ(terminations, 0);
    EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    form.show();
    saveScreenshot(form, u"MainForm"_s);
}

TEST_F(MainFormTest, AWrongDefaultDepotOpensTheStationOptionsOnceAndInitialisesAgain)
{
    gSystemParameter.IsConsumeCheckStorage = true;
    TIniFile(station + u"System.ini"_s).WriteString(u"DefaultDepotID"_s, u"DepotID"_s, u"ZZZ"_s);
    int opened = 0;
    QStringList hidden;
    TScopedFormRegistration editor(u"TSystemParameterEdiTForm"_s, [&](QWidget*) -> QWidget* {
        ++opened;
        auto* dialog = new QDialog;
        auto* tabs = new QTabWidget(dialog);
        for (const char16_t* page : {u"tsSystem", u"tsStation", u"tsShopParameter"}) {
            auto* w = new QWidget;
            w->setObjectName(QString::fromUtf16(page));
            tabs->addTab(w, QString::fromUtf16(page));
        }
        QTimer::singleShot(0, dialog, [dialog, tabs, &hidden] {
            for (int i = 0; i < tabs->count(); ++i)
                if (!tabs->isTabVisible(i))
                    hidden << tabs->widget(i)->objectName();
            dialog->accept();
        });
        return dialog;
    });
    TMainForm form(nullptr, station);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(hidden, (QStringList{u"tsSystem"_s, u"tsShopParameter"_s}));
    EXPECT_EQ(texts(), QStringList{u"错误默认仓库, 请设置正确的默认仓库"_s});
    EXPECT_EQ(form.InitialisationRuns(), 2);
    EXPECT_FALSE(form.Terminated());
}

TEST_F(MainFormTest, AWrongDefaultDepotWithoutTheParameterEditorIsToldOnceAndStartUpGoesOn)
{
    // A station whose editor cannot be made: the registration gives no window.
    TScopedFormRegistration editor(u"TSystemParameterEdiTForm"_s,
                                   [](QWidget*) -> QWidget* { return nullptr; });
    gSystemParameter.IsConsumeCheckStorage = true;
    TIniFile(station + u"System.ini"_s).WriteString(u"DefaultDepotID"_s, u"DepotID"_s, u"ZZZ"_s);
    TMainForm form(nullptr, station);
    EXPECT_EQ(texts(), QStringList{u"错误默认仓库, 请设置正确的默认仓库"_s});
    EXPECT_EQ(form.InitialisationRuns(), 1);
    EXPECT_FALSE(form.Terminated());
}

TEST_F(MainFormTest, ALastCheckoutMoreThan300SecondsAheadMeansAWrongClock)
{
    lastCheckoutIn(300);
    {
        TMainForm form(nullptr, station);
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
        EXPECT_FALSE(form.Terminated());
    }
    lastCheckoutIn(301);
    boxes.answerNext(IDYES);
    {
        TMainForm form(nullptr, station);
        EXPECT_EQ(texts(), QStringList{u"本电脑时间不正确, 继续操作吗? "_s});
        EXPECT_FALSE(form.Terminated());
    }
    boxes.clear();
    boxes.answerNext(IDNO);
    {
        TMainForm form(nullptr, station);
        EXPECT_TRUE(form.Terminated());
        EXPECT_EQ(terminations, 1);
    }
    // Without right 229 there is no question, only the end.
    gPopedomValue[228] = u'5';
    boxes.clear();
    TMainForm form(nullptr, station);
    EXPECT_EQ(texts(),
              QStringList{u"本电脑时间不正确, 请联系管理员解决! \r\n您没有不检查时间登录的权限"_s});
    EXPECT_TRUE(form.Terminated());
    EXPECT_EQ(terminations, 2);
}

TEST_F(MainFormTest, ATitleWithoutAVenueKindEndsTheProgram)
{
    gSystemParameter.ProjectCaption = u"悦心会所"_s;
    TMainForm form(nullptr, station);
    EXPECT_EQ(texts(), QStringList{u"系统参数设置错误，请检查！"_s});
    EXPECT_EQ(boxes.shown().first().flags & MB::ICONMASK, MB::ICONERROR);
    EXPECT_TRUE(form.Terminated());
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(TMainFormLogic::VenueKind(u"某某洗浴桑拿中心"_s), 4);
    EXPECT_EQ(TMainFormLogic::VenueKind(u"美发美容"_s), 0);
}

TEST_F(MainFormTest, NoToExitAndNoToShutdownKeepsTheProgramRunning)
{
    TIniFile(station + u"System.ini"_s)
        .WriteString(u"Option"_s, u"KivTTSFileName"_s, u"KivTTS.exe"_s);
    QStringList killed;
    int shutdowns = 0;
    services->killProcessByName = [&](const QString& aName) {
        killed << aName;
        return true;
    };
    services->shutdownComputer = [&] {
        ++shutdowns;
        return true;
    };
    TMainForm form(nullptr, station);
    form.show();
    boxes.answerNext(IDNO);
    boxes.answerNext(IDNO);
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    ASSERT_EQ(boxes.shown().size(), 2);
    const auto& exit = boxes.shown().first();
    EXPECT_EQ(exit.text,
              u"您确定要退出本系统吗? \r\r请将您的重要数据每天做好备份或使用[松涛守望]进行"
              u"自动备份! "_s);
    EXPECT_EQ(exit.flags, MB::YESNOCANCEL | MB::ICONINFORMATION | MB::DEFBUTTON3);
    ASSERT_EQ(exit.relabelled.size(), 2);
    EXPECT_EQ(exit.relabelled[0].text, u"退出(&C)"_s);
    EXPECT_EQ(exit.relabelled[1].text, u"关机(&P)"_s);
    EXPECT_EQ(boxes.shown().last().text, u"您确定要关闭您的电脑吗?"_s);
    EXPECT_TRUE(killed.isEmpty());

    boxes.clear();
    boxes.answerNext(IDCANCEL);
    EXPECT_FALSE(form.close());
    EXPECT_EQ(shutdowns, 0);

    boxes.answerNext(IDNO);
    boxes.answerNext(IDYES);
    EXPECT_TRUE(form.close());
    EXPECT_EQ(killed, QStringList{u"KivTTS.exe"_s});
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MainFormTest, TheMonitorManagerIgnoresTheMonitorSettings)
{
    TIniFile monitor(station + u"MonitorSetup.ini"_s);
    monitor.WriteString(u"Monitor"_s, u"IsShowMonitorByRoomState"_s, u"1"_s);
    monitor.WriteString(u"Monitor"_s, u"IsShowMonitorByTeaState1"_s, u"1"_s);
    monitor.WriteString(u"Monitor"_s, u"IsShowMonitorByPKState"_s, u"1"_s);
    monitor.WriteString(u"Monitor"_s, u"MonitorByPKState"_s, u"0"_s);
    QStringList created;
    TRecordingExtensionScreenGateway rooms;
    // The tea screens come through their typed gateway entry, with their captions.
    using Screen = TExtensionScreenGateway::Screen;
    TExtensionScreenGateway::InstallScreen(
        Screen::Tea, [&created](QWidget* aOwner, const QString& aCaption, int) -> QWidget* {
            created << u"teas"_s;
            auto* w = new QWidget(aOwner, Qt::Window);
            w->setWindowTitle(aCaption);
            return w;
        });
    QList<std::pair<QString, int>> rankings;
    TExtensionScreenGateway::InstallScreen(
        Screen::Ranking,
        [&rankings](QWidget* aOwner, const QString& aCaption, int aMonitor) -> QWidget* {
            rankings << std::pair{aCaption, aMonitor};
            return new QWidget(aOwner, Qt::Window);
        });
    const auto uninstall = qScopeGuard([] {
        TExtensionScreenGateway::InstallScreen(Screen::Tea, {});
        TExtensionScreenGateway::InstallScreen(Screen::Ranking, {});
    });
    int managed = 0;
    services->showMonitorFormsFromSetup = [&](QWidget*) { ++managed; };

    gShopWorkerQueueParameter.IsUseMonitorManager = true;
    {
        TMainForm form(nullptr, station);
        EXPECT_EQ(managed, 1);
        EXPECT_TRUE(created.isEmpty());
        EXPECT_TRUE(rankings.isEmpty());
        EXPECT_TRUE(rooms.Openings.isEmpty());
    }
    gShopWorkerQueueParameter.IsUseMonitorManager = false;
    TMainForm form(nullptr, station);
    EXPECT_EQ(managed, 1);
    EXPECT_EQ(created, (QStringList{u"teas"_s}));
    EXPECT_EQ(rankings, (QList<std::pair<QString, int>>{{u"PK扩展屏 (二)"_s, 0}}));
    // The room-state screen of the switch is slot two, on its monitor, through its gateway.
    ASSERT_EQ(rooms.Openings.size(), 1);
    EXPECT_EQ(rooms.Openings[0].slot, 2);
    EXPECT_EQ(rooms.Openings[0].monitor, TAppInfo(station).MonitorByRoomState());
    EXPECT_EQ(TExtensionScreenGateway::RoomScreenCaption(2), u"岚朔软件 技术服务 (二)"_s);
    QStringList captions;
    for (QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isWindow())
            captions << w->windowTitle();
    EXPECT_TRUE(captions.contains(u"茶水扩展屏 (三)"_s));
}

// The server goes away and comes back: the status bar says so within a tick of the pool's
// next pass, and the time panel goes on with the station's own time meanwhile.
TEST_F(MainFormTest, TheStatusBarTellsTheServerGoneAndBackAndTheClockGoesOn)
{
    TMainForm form(nullptr, station);
    ASSERT_FALSE(form.Terminated()) << boxes.lastText().toStdString();
    TFixedConnectionPool::SetLogFunction([](const QString&) {});
    InstallConnectionPool(std::make_unique<TFixedConnectionPool>(
        u"127.0.0.1"_s, QString::fromUtf16(TestServer::User),
        QString::fromUtf16(TestServer::Password), server->port(), 2, 20, 600000, 1000,
        server->transportFactory()));
    server->logInStation(GetConnectionPool().Station());
    auto waitFor = [](auto condition) {
        for (QDeadlineTimer deadline(5000); !condition() && !deadline.hasExpired();)
            QThread::msleep(10);
        return condition();
    };
    TMainTimers* timers = TMainTimers::Of(&form);
    timers->ConnectionStateTick();
    EXPECT_EQ(form.Panel(5)->text(), QString());

    server->stop();
    ASSERT_TRUE(waitFor([] { return GetConnectionPool().ReconnectCount() == 1; }));
    const QString down = u"连接服务器失败, 请检查设置和网络!"_s;
    for (int second = 1; second <= 3; ++second) {
        Clock::advanceSecs(1);
        timers->ConnectionStateTick();
        EXPECT_EQ(form.Panel(5)->text(), down);
        EXPECT_EQ(form.Panel(1)->text(),
                  u"时间："_s + now.addSecs(second).toString(u"yyyy-MM-dd HH:mm:ss"_s));
    }

    server->restart();
    ASSERT_TRUE(waitFor([] { return GetConnectionPool().ReconnectCount() == 0; }));
    timers->ConnectionStateTick();
    EXPECT_EQ(form.Panel(5)->text(), u"连接正常"_s);
}

// The worker-birthday notice goes out at its send time once a day: another tick the same
// day asks the worker list nothing, the next day's asks again.
TEST_F(MainFormTest, TheWorkerBirthdayNoticeGoesOutOnceADay)
{
    TMainForm form(nullptr, station);
    ASSERT_FALSE(form.Terminated()) << boxes.lastText().toStdString();
    QTemporaryDir app;
    const QString folder = app.path() + u'/';
    TSmsOutbox outbox(folder);
    const auto savedNotice = shellServices().runDailyNotice;
    shellServices().runDailyNotice = [&](const QString& aNotice, QWidget*) {
        return TMainTimersLogic::ReminderJob(aNotice, folder, outbox);
    };
    QList<QDate> asked;
    TWorkersGateway::InstallWorkerBirthdays([&asked](const QDate& aDay) {
        asked << aDay;
        return QStringList{u"13700000001"_s};
    });
    const auto restore = qScopeGuard([savedNotice] {
        shellServices().runDailyNotice = savedNotice;
        TWorkersGateway::InstallWorkerBirthdays({});
    });
    form.WorkerBirthdaySendTime = u"09:30:00"_s;
    form.LastWorkerSendDate.clear();
    TMainTimers* timers = TMainTimers::Of(&form);
    timers->TimerRefreshTimer();
    EXPECT_EQ(asked, QList<QDate>{now.date()});
    EXPECT_EQ(form.LastWorkerSendDate, now.date().toString(u"yyyy-MM-dd"_s));
    EXPECT_EQ(TAppInfo(folder).WorkerBirthDaySendDate(), now.date().toString(u"yyyy-MM-dd"_s));
    timers->TimerRefreshTimer();
    EXPECT_EQ(asked.size(), 1);
    Clock::setFixed(now.addDays(1));
    timers->TimerRefreshTimer();
    EXPECT_EQ(asked, (QList<QDate>{now.date(), now.date().addDays(1)}));
    outbox.WaitIdle(20000);
}

namespace {

// A device window as the registry makes it: counts the devices started.
class MftDeviceWindow : public QWidget, public IStationDeviceWindow
{
public:
    explicit MftDeviceWindow(QWidget* aOwner) : QWidget(aOwner, Qt::Window) {}
    void StartDevice() override { ++started(); }
    static int& started()
    {
        static int n = 0;
        return n;
    }
};

} // namespace

// The standard windows' texts are Chinese; the scanner's settings window opens its port when
// the window is made and the caller-ID window its line when the window first shows; the
// window's place and size are kept from one run to the next.
TEST_F(MainFormTest, InterfaceTextsTheDeviceWindowsAndTheKeptLayout)
{
    const auto device = [](QWidget* aOwner) -> QWidget* { return new MftDeviceWindow(aOwner); };
    TScopedFormRegistration scanner(u"TI2DCodeForm"_s, device);
    TScopedFormRegistration callerId(u"TLDTMainForm"_s, device);
    MftDeviceWindow::started() = 0;
    gShopWorkerQueueParameter.IsUseSatisfyCard = 1;
    TAppInfo(station).setIsAutoStartLDT(true);
    QRect kept;
    {
        TMainForm form(nullptr, station);
        ASSERT_FALSE(form.Terminated()) << boxes.lastText().toStdString();
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"取消"_s);
        EXPECT_EQ(MftDeviceWindow::started(), 1) << "the scanner's port";
        form.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(MftDeviceWindow::started(), 2) << "the caller-ID line";
        form.setWindowState(Qt::WindowNoState);
        form.setGeometry(30, 40, 900, 700);
        QCoreApplication::processEvents();
        kept = form.geometry();
        boxes.answerNext(IDYES);
        EXPECT_TRUE(form.close());
    }
    ASSERT_TRUE(QFile::exists(TMainFormLogic::LayoutFile(station)));
    TMainForm again(nullptr, station);
    EXPECT_EQ(again.geometry().size(), kept.size());
    gShopWorkerQueueParameter.IsUseSatisfyCard = 0;
    TAppInfo(station).setIsAutoStartLDT(false);
}
