#include "FakeCommandForm.h"
#include "StationFixture.h"

#include "AbouTFrm.h"
#include "FloatingFrm.h"
#include "MainCommandDispatcher.h"
#include "MainCommands.h"
#include "MainFrm.h"
#include "MemberGateway.h"
#include "MenuVisibility.h"
#include "TestFrm.h"

#include "ExtensionScreenGateway.h"
#include "FormRegistry.h"
#include "InputBox.h"
#include "WindowServices.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QThread>

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// The main window of the demo shop after the admin's login, its modal windows recorded.
class MainMenuTest : public StationFixture
{
protected:
    void SetUp() override
    {
        StationFixture::SetUp();
        TWelcomeForm welcome(nullptr, station);
        ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
        gPopedomValue = QString(400, u'6');
        boxes.clear();
    }
    void TearDown() override
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        StationFixture::TearDown();
    }
    std::unique_ptr<TMainForm> mainForm()
    {
        auto form = std::make_unique<TMainForm>(nullptr, station);
        boxes.clear();
        return form;
    }
    static QStringList captions(const QList<QAction*>& aActions)
    {
        QStringList out;
        for (const QAction* a : aActions)
            out << a->text();
        return out;
    }
    static TScopedFormRegistration fake(const QString& aClassName)
    {
        return TScopedFormRegistration(
            aClassName,
            [aClassName](QWidget* aOwner) -> QWidget* {
                return new TFakeCommandForm(aOwner, aClassName);
            },
            &TFakeCommandForm::staticMetaObject);
    }

    QStringList modalClasses;
    TScopedModalRunner runner{[this](QWidget& aForm) {
        modalClasses << (qobject_cast<TFakeCommandForm*>(&aForm)
                             ? static_cast<TFakeCommandForm&>(aForm).className
                             : QString::fromLatin1(aForm.metaObject()->className()));
        return 0;
    }};
};

} // namespace

TEST_F(MainMenuTest, TheMenuBarPopupsAndButtonsCarryTheirCaptions)
{
    auto form = mainForm();
    EXPECT_EQ(captions(form->mmMain->actions()),
              (QStringList{u"文件"_s, u"预约管理"_s, u"结账管理"_s, u"接待收银"_s, u"会员中心"_s,
                           u"资料卡"_s, u"次卡管理"_s, u"库存管理"_s, u"财务管理"_s, u"人力资源"_s,
                           u"基础信息"_s, u"报表管理"_s, u"日志查询"_s, u"系统管理"_s,
                           u"消费卡管理中心"_s, u"帮助"_s, u"IP"_s}));
    EXPECT_FALSE(form->FindItem(u"mmiCheckOut1"_s)->isVisible());
    EXPECT_FALSE(form->FindItem(u"mmiMemberAmountManage"_s)->isVisible());
    EXPECT_EQ(captions(form->FindItem(u"mmiFile"_s)->menu()->actions()),
              (QStringList{u"提醒"_s, u"交班"_s, u"备用金"_s, u"退出"_s}));
    for (const QString& name : TMainCommands::Popups())
        EXPECT_FALSE(form->PopupMenu(name)->actions().isEmpty()) << name.toStdString();
    EXPECT_EQ(form->PopupMenu(u"pmClient"_s)->actions().size(), 11);
    EXPECT_EQ(form->Button(u"btnQX4"_s)->text(), u"找客服"_s);
    EXPECT_EQ(form->Item(u"mmiReceiveAdd"_s)->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(form->Item(u"mmiClientFind"_s)->shortcut(), QKeySequence(u"Ctrl+F"_s));
    EXPECT_EQ(form->Item(u"actOpenCheckout"_s)->shortcut(), QKeySequence(Qt::Key_F12));
    // The initialisation takes the hidden checkout menu's keys away.
    EXPECT_TRUE(form->Item(u"mmiCheckOutByVip"_s)->shortcut().isEmpty());
}

TEST_F(MainMenuTest, ACommandOfAnAbsentWindowIsDisabledUntilItIsRegistered)
{
    auto form = mainForm();
    // The reservation window and the worker list are the shell's own: taken away, their
    // commands go off.
    TFormRegistry::Unregister(u"TDestineForm"_s);
    TFormRegistry::Unregister(u"TWorkerBrowseForm"_s);
    form->RefreshCommandStates();
    QAction* destine = form->Item(u"mmiDestineBrowse"_s);
    EXPECT_FALSE(destine->isEnabled());
    EXPECT_FALSE(form->Button(u"JvTransparentButton2"_s)->isEnabled());
    // The relay console, the about box and the classic cashier are the station's own.
    EXPECT_TRUE(form->Item(u"actTcpClientForm1"_s)->isEnabled());
    EXPECT_TRUE(form->Item(u"mmiAbout"_s)->isEnabled());
    EXPECT_TRUE(form->Button(u"sbbtnReceiveAdd"_s)->isEnabled());
    auto destineForm = fake(u"TDestineForm"_s);
    auto workers = fake(u"TWorkerBrowseForm"_s);
    emit form->FindItem(u"miDestineManage"_s)->menu()->aboutToShow();
    EXPECT_TRUE(destine->isEnabled());
    EXPECT_TRUE(form->Button(u"JvTransparentButton2"_s)->isEnabled());
    destine->trigger();
    EXPECT_EQ(modalClasses, QStringList{u"TDestineForm"_s});
}

// Every item a shop can click does something: it names a command of the table, and that
// command runs the window's own code, opens a popup or opens a registered window. An item
// whose window is still to come is grey, and the developers' checks are not shown at all.
TEST_F(MainMenuTest, EveryEnabledItemHasSomethingBehindIt)
{
    auto form = mainForm();
    form->RefreshCommandStates();
    const TMainCommandDispatcher& d = *form->Dispatcher();
    int enabled = 0;
    for (const TMenuEntry& e : TMainCommands::Menus()) {
        QAction* item = form->FindItem(e.item);
        if (e.kind != TMenuKind::Item || !item || !item->isVisible() || !item->isEnabled())
            continue;
        ++enabled;
        SCOPED_TRACE(e.caption.toStdString());
        ASSERT_FALSE(e.handler.isEmpty()) << e.item.toStdString();
        const TMainCommand* c = TMainCommands::Find(e.handler);
        ASSERT_NE(c, nullptr) << e.handler.toStdString();
        const TFormBranch& branch =
            c->shape == TCommandShape::Choice && !TMainCommands::ConditionHolds(c->condition)
                ? c->other
                : c->form;
        EXPECT_TRUE(d.HasCoded(e.handler) || c->shape == TCommandShape::Popup ||
                    (c->shape != TCommandShape::None && c->shape != TCommandShape::Coded &&
                     TFormRegistry::IsRegistered(branch.formClass)))
            << e.handler.toStdString();
    }
    EXPECT_GT(enabled, 0);
    for (const char16_t* grey : {u"mmiWorkerPriceReport", u"mmicWorkerExpendGoodsReport",
                                 u"mmicWorkerExpendGoodsCollectReport"})
        EXPECT_FALSE(form->Item(QString::fromUtf16(grey))->isEnabled());
    for (const char16_t* developers : {u"N43", u"mmTestexp"})
        EXPECT_FALSE(form->Item(QString::fromUtf16(developers))->isVisible());
}

TEST_F(MainMenuTest, F12AsksTheOpenOrderEntryToCloseFirst)
{
    auto form = mainForm();
    auto cash = fake(u"TCashForm"_s);
    form->RefreshCommandStates();
    form->Item(u"mmiReceiveAdd"_s)->trigger();
    auto* open = qobject_cast<TFakeCommandForm*>(TFormRegistry::Form(u"TCashForm"_s));
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->written, QStringList{u"ReceiveID="_s});
    open->mayClose = [] { return false; }; // an unsaved bill
    form->Item(u"actOpenCheckout"_s)->trigger();
    EXPECT_EQ(TFormRegistry::Form(u"TCashForm"_s), open);
    EXPECT_EQ(TFakeCommandForm::alive(), 1);
    EXPECT_TRUE(open->addedToCheckOut.isEmpty());
    EXPECT_TRUE(open->isVisible());
    open->mayClose = [] { return true; };
    form->Item(u"actOpenCheckout"_s)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* fresh = qobject_cast<TFakeCommandForm*>(TFormRegistry::Form(u"TCashForm"_s));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(TFakeCommandForm::alive(), 1);
    EXPECT_EQ(fresh->addedToCheckOut, QStringList{u":checkout"_s});
    EXPECT_EQ(fresh->parentWidget(), nullptr);
}

TEST_F(MainMenuTest, AnOrderEntryThatDeclinesIsClosedRatherThanShown)
{
    auto form = mainForm();
    auto cash = fake(u"TCashForm"_s);
    TFormRegistry::Ensure(u"TCashForm"_s, nullptr)->setProperty("IsShowForm", false);
    form->Item(u"mmiReceiveAdd"_s)->trigger();
    EXPECT_FALSE(TFormRegistry::Form(u"TCashForm"_s)->isVisible());
}

// The search itself (the browser shown, its find value on OK) is the members area's.
TEST_F(MainMenuTest, MemberSearchOpensTheMembersAreasSearchFromTheMenuAndThePopup)
{
    auto form = mainForm();
    auto browser = fake(u"TClientBrowseForm"_s); // the menu table's class: the item is on
    int searches = 0;
    TMemberGateway windows;
    windows.FindClient = [&searches](QWidget*) { ++searches; };
    const TScopedMemberGateway members(std::move(windows));
    form->RefreshCommandStates();
    form->Item(u"mmiClientFind"_s)->trigger();
    form->Item(u"pmmiClientFind"_s)->trigger();
    EXPECT_EQ(searches, 2);
    gPopedomValue[5] = u'0'; // right 6
    form->Item(u"mmiClientFind"_s)->trigger();
    EXPECT_EQ(searches, 2) << "without the right nothing opens";
}

TEST_F(MainMenuTest, SmallCommandsOfTheHelpAndSystemMenus)
{
    auto form = mainForm();
    TScopedWindowServices windows;
    bool down = true;
    windows->isConnectionLost = [&down](bool, const QString&) { return down; };
    form->Item(u"mmiTopic"_s)->trigger();
    EXPECT_TRUE(boxes.shown().isEmpty());
    down = false;
    form->Item(u"mmiTopic"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"连接正常"_s);
    boxes.clear();
    auto compel = fake(u"TCompelVerificationClinetCanMoneySetForm"_s);
    form->RefreshCommandStates();
    form->Item(u"mmiCompelVerificationClinetCanMoneySet"_s)->trigger();
    EXPECT_EQ(boxes.lastText(), u"未启用强制校验会员余额功能!"_s);
    // The tick of the reconciliation mode switches the timer; twice leaves both as they were.
    QList<bool> timer;
    form->setCheckAccountTimer = [&timer](bool aOn) { timer << aOn; };
    form->Item(u"mmiCheckAcc"_s)->trigger();
    form->Item(u"mmiCheckAcc"_s)->trigger();
    EXPECT_EQ(timer, (QList<bool>{true, false}));
    EXPECT_FALSE(form->Item(u"mmiCheckAcc"_s)->isChecked());
    // A new test window every time.
    form->Item(u"mmTestexp"_s)->trigger();
    form->Item(u"mmTestexp"_s)->trigger();
    int tests = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        tests += qobject_cast<TTestForm*>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(tests, 2);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<TTestForm*>(w))
            w->close();
}

TEST_F(MainMenuTest, TheCameraSettingsNeedAStoredCode)
{
    auto form = mainForm();
    auto camera = fake(u"TIPCameraSettingFrm"_s);
    form->RefreshCommandStates();
    RecordingInputBox input;
    input.answerNext(u"abcdefg"_s);
    form->Item(u"mmiPhotoSetting"_s)->trigger();
    EXPECT_TRUE(input.asked().isEmpty()); // no code set: nothing at all
    const TIniFile ini(station + u"System.ini"_s);
    ini.WriteString(u"IPCamera"_s, u"ManageCode2"_s, TManageCode::Stored(u"0123456789"_s, u"s4lt"_s));
    EXPECT_FALSE(ini.ReadString(u"IPCamera"_s, u"ManageCode2"_s, QString()).contains(u"0123456789"_s));
    form->Item(u"mmiPhotoSetting"_s)->trigger();
    ASSERT_EQ(input.asked().size(), 1);
    EXPECT_EQ(input.asked()[0].caption, u"请输入管理密码"_s);
    EXPECT_EQ(input.asked()[0].prompts, QStringList{u"\r管理密码"_s});
    EXPECT_TRUE(modalClasses.isEmpty());
    QString password;
    TScopedModalRunner seen([&password](QWidget& aForm) {
        password = aForm.property("Password").toString();
        return 0;
    });
    input.answerNext(u"0123456789"_s);
    form->Item(u"mmiPhotoSetting"_s)->trigger();
    EXPECT_EQ(password, u"0123456789"_s);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(MainMenuTest, HiddenByRights)
{
    auto form = mainForm();
    const auto item = [&form](const QString& aName) { return form->FindItem(aName); };
    const auto rights = [](std::initializer_list<int> aHeld) {
        QString r(300, u'0');
        for (int n : aHeld)
            r[n - 1] = u'6';
        return r;
    };
    EXPECT_FALSE(item(u"mmiManJianEdit"_s)->isVisible());
    TMIVisiable::ProcessAll(item, rights({84}));
    EXPECT_TRUE(item(u"mmiManJianEdit"_s)->isVisible());
    // Without the front-desk rights only "开    单" stays, and with it the menu.
    TMIVisiable::ProcessAll(item, rights({}));
    EXPECT_TRUE(item(u"mmiReceiveAdd"_s)->isVisible());
    EXPECT_FALSE(item(u"mmiReceiveBrowse"_s)->isVisible());
    EXPECT_TRUE(item(u"miCheckOut"_s)->isVisible());
    EXPECT_TRUE(item(u"miWorkerManage"_s)->isVisible());
    EXPECT_FALSE(item(u"miDestineManage"_s)->isVisible());
    EXPECT_TRUE(item(u"miClientManage"_s)->isVisible());
    // The popup copies the menu bar's item.
    TMIVisiable::ProcessAll(item, rights({7, 140}));
    EXPECT_TRUE(item(u"pmmiClientAdd"_s)->isVisible());
    EXPECT_TRUE(item(u"pmmiDayClockStatistics"_s)->isVisible());
    EXPECT_FALSE(item(u"pmiClockAnalysis"_s)->isVisible());
    // Every item a row names exists.
    for (const TMIVisiable::Row& row : TMIVisiable::Rows())
        for (const QString& name : row.items)
            EXPECT_NE(item(name), nullptr) << name.toStdString();
}

TEST_F(MainMenuTest, OnlyShowNoPopedomMenuOneHidesAtStart)
{
    gPopedomValue = QString(300, u'0');
    gSystemParameter.ShowNoPopedomMenu = 0;
    EXPECT_TRUE(mainForm()->FindItem(u"mmiReceiveBrowse"_s)->isVisible());
    gSystemParameter.ShowNoPopedomMenu = 1;
    EXPECT_FALSE(mainForm()->FindItem(u"mmiReceiveBrowse"_s)->isVisible());
}

TEST_F(MainMenuTest, TheAboutBoxWithTheServerDownSaysSoOnce)
{
    server->stop();
    TAbouTForm about(nullptr, station);
    EXPECT_EQ(boxes.shown().size(), 1);
    EXPECT_TRUE(about.lblServerVersion->text().isEmpty());
    EXPECT_EQ(about.lblLocalVersion->text(), TAbouTForm::LocalVersion(station));
    QString version;
    if (TKivAppInfo::GetVersion(version)) {
        EXPECT_TRUE(about.lblLocalVersion->text().startsWith(version + u'.'));
    }
}

TEST(FloatingForm, ComesBackOnTheScreen)
{
    const QRect screen(0, 0, 1024, 768);
    struct Case
    {
        QRect frame;
        QPoint kept;
    };
    const Case cases[] = {
        {{1000, 100, 200, 100}, {824, 100}}, {{-30, 700, 200, 100}, {0, 668}},
        {{10, -5, 200, 100}, {10, 0}},       {{100, 100, 200, 100}, {100, 100}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TFloatingForm::KeptOnScreen(c.frame, screen).topLeft(), c.kept);
    TFloatingForm floating;
    EXPECT_FALSE(floating.isVisible());
    EXPECT_TRUE(floating.acceptDrops());
    EXPECT_TRUE(floating.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
}

TEST(TestWindow, ShowsItsTasksMessagesAndHowTheyEnded)
{
    TTestForm form;
    form.RunBaseTask(u"Probe"_s, {}, [](TTaskContext& ctx) {
        ctx.post(1, u"第一步"_s);
        throw EDatabaseError(u"连接断开"_s);
    });
    for (int i = 0; i < 2000 && !form.BaseTask().isNull(); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    EXPECT_TRUE(form.BaseTask().isNull());
    EXPECT_EQ(form.Memo1->toPlainText().split(u'\n'),
              (QStringList{u"第一步"_s, u"Terminated"_s, u"连接断开"_s}));
}

// "套票发放管理" opens its window modally; "茶水状态扩展屏" and "PK扩展屏" open the first tea and
// ranking screens through the screens' gateway, with no owner, where they stand.
TEST_F(MainMenuTest, ThePackageIssuesAndTheTeaAndRankingScreensOpenFromTheMenu)
{
    using Screen = TExtensionScreenGateway::Screen;
    QList<std::tuple<QString, bool, int>> screens;
    for (const Screen kind : {Screen::Tea, Screen::Ranking})
        TExtensionScreenGateway::InstallScreen(
            kind, [&screens](QWidget* aOwner, const QString& aCaption, int aMonitor) -> QWidget* {
                screens << std::tuple{aCaption, aOwner == nullptr, aMonitor};
                return nullptr;
            });
    const auto uninstall = qScopeGuard([] {
        TExtensionScreenGateway::InstallScreen(Screen::Tea, {});
        TExtensionScreenGateway::InstallScreen(Screen::Ranking, {});
    });
    auto form = mainForm();
    for (const char16_t* item : {u"pmpackageTicketSend", u"pmmiTeaForMonitor", u"mmPKForMonitor"}) {
        QAction* a = form->Item(QString::fromUtf16(item));
        ASSERT_TRUE(a) << QString::fromUtf16(item).toStdString();
        EXPECT_TRUE(a->isEnabled()) << QString::fromUtf16(item).toStdString();
        a->trigger();
    }
    EXPECT_EQ(modalClasses, QStringList{u"TPackageTicketIssuingForm"_s});
    EXPECT_EQ(screens, (QList<std::tuple<QString, bool, int>>{{u"茶水扩展屏 (一)"_s, true, -1},
                                                              {u"PK扩展屏"_s, true, -1}}));
}
