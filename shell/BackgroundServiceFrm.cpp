/*
 * Runs a station's unattended jobs from one hidden window: the check boxes and radio buttons
 * mirror an ini file, are copied into a TBackgroundJobOptions and handed to the jobs object. A
 * service task then calls CheckTime about once a second on its own thread, and whatever touches
 * widgets comes back to the window's thread through runOnUiThread, which blocks the task until the
 * step is done. Controls must exist before the ini is read, and time points must be loaded before
 * a configuration is taken, because the snapshot looks at both. New settings are applied between
 * two passes, on request from the update button. Relay prompts arrive separately as queued calls
 * and can print a receipt. The destructor has to end the task before the members it uses go away.
 */
#include "BackgroundServiceFrm.h"
#include "CheckoutReceiptPrinter.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "GuardedConnect.h"
#include "IdleLock.h"
#include "IniFile.h"
#include "KivDeskRoutines.h"
#include "LocalClock.h"
#include "MainCommandDispatcher.h"
#include "MainFrm.h"
#include "ParameterRecord.h"
#include "RebootWatch.h"
#include "Rights.h"
#include "ShellServices.h"
#include "SmsOutbox.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/SystemRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/RelayReceivers.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QThread>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// A QPointer, so it turns null by itself if the owner deletes the window.
QPointer<TBackgroundServiceForm> gBackgroundServiceForm;

// The system parameter editor belongs to the system setup; "重新配置" opens it when that part of
// the station has registered it.
const TFormBranch& bsfSystemParameterEditor()
{
    return TMainCommandDispatcher::MenuWindow(u"mmiSystemParameterEditClick"_s);
}

// Trimming removes a batch rather than one line, so a full log is not edited again for each new
// line.
constexpr int BgsMaxLogLines = 200;
constexpr int BgsDroppedLogLines = 50;

// Keeps the cursor on the monitor that holds aWindow, sideways only. Warping the pointer
// needs the X11 platform; elsewhere (Wayland, offscreen) there is nothing to keep.
TMouseKeep bgsKeepMouseOn(const QWidget* aWindow)
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        return TMouseKeep::Unavailable;
    const QScreen* screen = aWindow->screen();
    if (!screen)
        return TMouseKeep::Unavailable;
    const QRect monitor = screen->geometry();
    const QPoint cursor = QCursor::pos();
    // No value means the cursor's x already lies within the monitor, so the pointer is left
    // untouched. Otherwise the value is the corrected x, and y is passed on unchanged below.
    const std::optional<int> x = KeptMouseX(cursor.x(), monitor.left(), monitor.width());
    if (!x)
        return TMouseKeep::Inside;
    QCursor::setPos(*x, cursor.y());
    return TMouseKeep::Moved;
}

} // namespace

TBackgroundServiceForm* TBackgroundServiceForm::Instance()
{
    return gBackgroundServiceForm.data();
}

// Later calls do nothing while a window exists, whatever owner they pass. The new window is not
// stored here: the constructor registers itself in gBackgroundServiceForm.
void TBackgroundServiceForm::Ensure(QWidget* aOwner)
{
    if (gBackgroundServiceForm)
        return;
    auto* form = new TBackgroundServiceForm(aOwner);
    form->hide();
}

// The order of steps matters: controls, printer, jobs, idle lock, time points, option states,
// configuration, and the service task last. Starting the task earlier would let a pass meet jobs
// that are not configured yet.
TBackgroundServiceForm::TBackgroundServiceForm(QWidget* parent, const QString& aAppPath,
                                               bool aStartTask)
    : TBaseForm(parent), FAppPath(aAppPath.isEmpty() ? TAppInfo().AppPath() : aAppPath)
{
    // File paths are built by plain concatenation, so the folder needs its closing slash:
    // "/opt/app" becomes "/opt/app/", and then "/opt/app/System.ini".
    if (!FAppPath.endsWith(u'/'))
        FAppPath += u'/';
    setObjectName(u"BackgroundServiceForm"_s);
    setWindowTitle(u"后台服务程序"_s);
    buildControls();
    m_printer = std::make_unique<TCheckoutReceiptPrinter>(FAppPath);

    TBackgroundJobs::Hooks hooks;
    // Jobs log from the service task while the memo belongs to the window's thread. Capturing the
    // arguments by reference works because runOnUiThread returns after the step has run or been
    // dropped.
    hooks.addLog = [this](const QString& aJob, const QString& aText, const QDateTime& aTime) {
        runOnUiThread([&] { AddLog(aJob, aText, aTime); });
    };
    hooks.onUiThread = [this](const std::function<void()>& aStep) { runOnUiThread(aStep); };
    hooks.localClock = shellServices().localClock;
    hooks.scheduleWork = [](int aItem) { shellServices().scheduleWork(aItem); };
    hooks.smsOutbox = &TSmsOutbox::Instance();
    hooks.keepMouse = [this] { return bgsKeepMouseOn(this); };
    hooks.arrangeQueue = [this](const QString& aTimePointId) {
        return ArrangeQueueTimePoint(timePointFile(), aTimePointId, gShopID, FAppPath);
    };
    hooks.saveTimePoints = [this](const QList<TQueueTimePoint>& aPoints) {
        try {
            SaveQueueTimePointMarks(timePointFile(), aPoints);
        } catch (...) {
            // The mark stays in memory; only a restart today would run the point again.
        }
    };
    // Flag and time stamp are written together: snapshot() compares the stamp's day with today,
    // and without a stamp of today the next configuration would clear the flag again.
    hooks.markSmsChecked = [this](const QDateTime& aAt) {
        runOnUiThread([&] {
            FIsCheckSMS = true;
            const TIniFile system(FAppPath + u"System.ini"_s);
            system.WriteBool(u"SMSCheck"_s, u"IsChecked"_s, true);
            system.WriteString(u"SMSCheck"_s, u"CheckedDateTime"_s,
                               aAt.toString(u"yyyy-MM-dd HH:mm:ss"_s));
        });
    };
    m_jobs = std::make_unique<TBackgroundJobs>(std::move(hooks));

    // The cast gives null when the parent is not a TMainForm, for example when the window is
    // created without a parent. The lock must exist before Reconfigure(), which starts it.
    m_idleLock = new TIdleLock(qobject_cast<TMainForm*>(parent), FAppPath, this);
    // Comes before Reconfigure(), since snapshot() derives HasTimePoints from the loaded list.
    m_jobs->LoadTimePoints(gShopID, timePointFile());
    readOptionStates();
    gSpeakOption.IsTeaRizivToSpeak = chkTeaRizivToSpeak->isChecked();
    Reconfigure();

    // Without a system tray m_tray stays null, which is why the hide handlers test it.
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray = new QSystemTrayIcon(this);
        m_tray->setToolTip(u"后台服务程序"_s);
        connect(m_tray, &QSystemTrayIcon::activated, this,
                [this](QSystemTrayIcon::ActivationReason aReason) {
                    if (aReason != QSystemTrayIcon::DoubleClick)
                        return;
                    m_tray->hide();
                    show();
                });
        m_tray->show();
    }

    // The data is copied into a queued call, so the relay does not wait for logging or printing,
    // and ProcessMainProm runs on the window's thread. A call still queued when the window is
    // destroyed is discarded by Qt.
    m_promHandle = TRelayReceivers::registerProm(
        u"TBackgroundServiceForm"_s, windowTitle(), [this](const TMainPromData& aData) {
            QMetaObject::invokeMethod(
                this, [this, aData] { ProcessMainProm(aData); }, Qt::QueuedConnection);
        });
    gBackgroundServiceForm = this;
    if (aStartTask) {
        startServiceTask();
        // The shop's restart order ("重启店内所有客户端程序"), looked at once a minute.
        m_rebootWatch = new TRebootWatch(FAppPath, gShopID, {}, this);
    }
}

// Prompts are unregistered first, then the task is stopped, and only then are the members
// destroyed. The task's lambda holds a bare this, so it must have ended before m_jobs goes.
TBackgroundServiceForm::~TBackgroundServiceForm()
{
    TRelayReceivers::unregister(m_promHandle);
    // The pass may be waiting for this thread: let it through, then wait for it to end.
    m_stopping = true;
    // The name must match the one given to run() in startServiceTask(). With aStartTask false this
    // window started no task.
    const TBackgroundTask task = OmniEventMonitor()->task(u"BackgroundService"_s);
    if (!task.isNull()) {
        task.cancel();
        // A plain wait could deadlock: the task may sit in a blocking call that needs this thread.
        // Each round waits briefly and then delivers pending calls, leaving user input out so that
        // no click reaches a window being torn down.
        while (!task.wait(20))
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Another window may have registered itself since, and its entry must stay.
    if (gBackgroundServiceForm == this)
        gBackgroundServiceForm = nullptr;
}

void TBackgroundServiceForm::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* options = new QGroupBox(this);
    options->setObjectName(u"pnlOptions"_s);
    options->setToolTip(u"必须有权限才能勾选"_s);
    auto* grid = new QVBoxLayout(options);
    // The object name doubles as the section name in BackGroundService.Ini, so renaming a control
    // loses its stored state. The boxes are created disabled: they display settings, which are
    // edited through the setup button.
    auto check = [&](QCheckBox*& aBox, const QString& aName, const QString& aCaption) {
        aBox = new QCheckBox(aCaption, options);
        aBox->setObjectName(aName);
        aBox->setEnabled(false);
        grid->addWidget(aBox);
    };
    auto radio = [&](QRadioButton*& aButton, const QString& aName, const QString& aCaption,
                     QWidget* aGroup) {
        aButton = new QRadioButton(aCaption, aGroup);
        aButton->setObjectName(aName);
        aButton->setEnabled(false);
        aGroup->layout()->addWidget(aButton);
    };
    // Qt makes radio buttons with the same parent mutually exclusive. A separate widget for each
    // set keeps the channel choice and the timeout choice independent.
    auto group = [&] {
        auto* g = new QWidget(options);
        new QHBoxLayout(g);
        grid->addWidget(g);
        return g;
    };
    check(cbChangedWorker, u"cbChangedWorker"_s, u"启用自动换技师"_s);
    check(cbAutoSpeak, u"cbAutoSpeak"_s, u"启用未起钟自动提醒"_s);
    QWidget* channel = group();
    radio(rbSendAll, u"rbSendAll"_s, u"全部"_s, channel);
    radio(rbAutoSpeak, u"rbAutoSpeak"_s, u"语音"_s, channel);
    radio(rbAutoSendToXunLing, u"rbAutoSendToXunLing"_s, u"手表"_s, channel);
    rbSendAll->setChecked(true);
    check(chkAutoSendXunlingTimeOut, u"chkAutoSendXunlingTimeOut"_s,
          u"启用超时提醒发送手表信息"_s);
    QWidget* timeouts = group();
    radio(rbSelectAllTimeOut, u"rbSelectAllTimeOut"_s, u"全部"_s, timeouts);
    radio(rbTimeOutTea, u"rbTimeOutTea"_s, u"茶水"_s, timeouts);
    radio(rbTimeOutCall, u"rbTimeOutCall"_s, u"呼叫"_s, timeouts);
    rbSelectAllTimeOut->setChecked(true);
    check(cbAutomaticLeave, u"cbAutomaticLeave"_s, u"启用自动请假"_s);
    check(cbAutomaticEndLeave, u"cbAutomaticEndLeave"_s, u"启用自动销假"_s);
    check(cbWalkthrough, u"cbWalkthrough"_s, u"启用自动预排"_s);
    // Hidden but still live: the ini can set it, and snapshot() passes its state on to the jobs.
    cbWalkthrough->setVisible(false);
    check(cbAutoChangePriorCheckout, u"cbAutoChangePriorCheckout"_s, u"启用预结完成转结账"_s);
    check(cbAutoCheckoutWhenDown, u"cbAutoCheckoutWhenDown"_s, u"启用预结下钟转结账"_s);
    cbAutoCheckoutWhenDown->setVisible(gShopWorkerQueueParameter.EnableNewCheckout);
    check(chkAutoPromoteClient, u"chkAutoPromoteClient"_s, u"启用自动升级会员卡"_s);
    check(chkAutoPrintWorkerGoods, u"chkAutoPrintWorkerGoods"_s,
          u"启用自动打印到钟技师项目核对单"_s);
    check(cbAutoWorkerQueue, u"cbAutoWorkerQueue"_s, u"自动整理排钟"_s);
    check(cbAutoRemind, u"cbAutoRemind"_s, u"启用自动提醒"_s);
    check(chkTeaPrint, u"chkTeaPrint"_s, u"打印茶水提醒信息"_s);
    check(chkTeaRizivToSpeak, u"chkTeaRizivToSpeak"_s, u"茶水提醒播报语音"_s);
    check(cbUpdateSchdule, u"cbUpdateSchdule"_s, u"启用班次上下班点自动更新班次"_s);
    check(chkOpenAutoSMSFee, u"chkOpenAutoSMSFee"_s, u"启用自动扣短信月费"_s);
    check(cbAutoChangeDestineWorkerState, u"cbAutoChangeDestineWorkerState"_s,
          u"启用自动更新技师预约状态"_s);
    check(chkSendMessageToWeiXin, u"chkSendMessageToWeiXin"_s, u"启动发送消息到微信平台"_s);
    check(cbCheckPrint, u"cbCheckPrint"_s, u"启用线上结账自动打印"_s);
    layout->addWidget(options);

    auto* pages = new QTabWidget(this);
    memoLog = new QPlainTextEdit(pages);
    memoLog->setObjectName(u"memoLog"_s);
    memoLog->setReadOnly(true);
    pages->addTab(memoLog, u"日志"_s);
    pages->addTab(new QPlainTextEdit(pages), u"客户端日志"_s);
    layout->addWidget(pages, 1);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& aName, const QString& aCaption) {
        auto* b = new QPushButton(aCaption, this);
        b->setObjectName(aName);
        // Keeps the Enter key in a dialog from triggering one of these buttons.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton* update = button(u"btnUpdate"_s, u"更新服务"_s);
    QPushButton* setup = button(u"btnSetup"_s, u"重新配置"_s);
    QPushButton* quit = button(u"btnExit"_s, u"退出"_s);
    layout->addLayout(buttons);
    // Several clicks before the next pass merge into one reload, because the request is a single
    // flag. With no task running nobody would pick the flag up, so the reload happens at once.
    connect(update, &QPushButton::clicked, this, [this] {
        // The pass reads the jobs' state on the service task: while that task
        // runs, the pass applies the new configuration between two runs.
        if (m_taskStarted && !m_stopping)
            m_reconfigureWanted = true;
        else
            reloadConfiguration();
    });
    btnSetup = setup;
    guardedConnect(setup, &QPushButton::clicked, this, [this] { OpenSetup(); });
    updateSetupButton();
    connect(quit, &QPushButton::clicked, this, &QWidget::hide);
}

void TBackgroundServiceForm::OpenSetup()
{
    if (!CheckRightShowMessage(20))
        return;
    std::unique_ptr<QWidget> editor(
        TMainCommandDispatcher::Create(bsfSystemParameterEditor(), this));
    if (!editor)
        return;
    // The unique_ptr owns the editor. If closing deleted it as well, it would be freed twice.
    editor->setAttribute(Qt::WA_DeleteOnClose, false);
    // An editor that is a plain child widget would be drawn inside this window; the flag turns it
    // into a window of its own for the modal loop.
    if (!editor->isWindow())
        editor->setWindowFlag(Qt::Window, true);
    // The editor shows the options of this window only and writes "BackGroundService.Ini".
    TMainCommandDispatcher::ApplyPresets(*editor, {{"FBackgroundSetup", true}}, QString());
    TMainCommandDispatcher::RunModalLoop(*editor);
}

void TBackgroundServiceForm::updateSetupButton()
{
    btnSetup->setEnabled(TMainCommandDispatcher::IsRegistered(bsfSystemParameterEditor()));
}

// The editor's branch can be registered after this window was built, so the button state is looked
// up again at each show.
void TBackgroundServiceForm::showEvent(QShowEvent* event)
{
    updateSetupButton();
    TBaseForm::showEvent(event);
}

// The settings file stores each control's state in a section named after the control.
void TBackgroundServiceForm::readOptionStates()
{
    // A failed copy is logged and reading goes on; sections that cannot be found leave their
    // controls as they are.
    try {
        CopyFileToFolderIfMissing(u"GridIni"_s, u"BackgroundGridini"_s,
                                  u"BackGroundService.Ini"_s, FAppPath);
    } catch (...) {
        AddLog(u"后台服务程序"_s, u"复制BackGroundService.Ini失败"_s, Clock::currentDateTime());
    }
    const TIniFile ini(FAppPath + u"BackgroundGridini/BackGroundService.Ini"_s);
    const QList<QAbstractButton*> boxes = findChildren<QAbstractButton*>();
    for (QAbstractButton* box : boxes) {
        if (!box->isCheckable())
            continue;
        const QStringList sections = ini.ReadSections();
        // The current state is the fallback, both for a missing section and for a missing
        // "Checked" key, so on a reload such a control keeps its earlier state rather than
        // becoming unchecked. In a radio set Qt ignores unchecking the button that is checked; it
        // gives way when another one of the set is checked.
        if (sections.contains(box->objectName()))
            box->setChecked(ini.ReadBool(box->objectName(), u"Checked"_s, box->isChecked()));
    }
}

// Must run on the window's thread because it reads widgets. It is more than a read: it refreshes
// FIsCheckSMS, FIsLockScreen and FIsUseCheckPrint and may write System.ini.
TBackgroundJobOptions TBackgroundServiceForm::snapshot()
{
    TBackgroundJobOptions o;
    const TShopWorkerQueueParameter shop = GetShopWorkerQueueParameter();
    const TIniFile system(FAppPath + u"System.ini"_s);
    // The month fees' day marker resets on the first configuration of a new day.
    FIsCheckSMS = system.ReadBool(u"SMSCheck"_s, u"IsChecked"_s, false);
    const QString checked = system.ReadString(u"SMSCheck"_s, u"CheckedDateTime"_s, QString());
    // The first ten characters of the stamp are its date. An empty stamp differs from today too,
    // so a station without one starts the day unmarked.
    if (checked.left(10) != Clock::currentDate().toString(u"yyyy-MM-dd"_s)) {
        FIsCheckSMS = false;
        system.WriteBool(u"SMSCheck"_s, u"IsChecked"_s, false);
    }
    const TAppInfo info(FAppPath);
    // With none of these three display modes on, FIsLockScreen keeps its previous value, which is
    // false at the start.
    if (info.IsShowCheckOut() || info.IsShowMonitorByRoomState() ||
        info.IsShowMonitorByRoomState1())
        FIsLockScreen = info.IsLockScreen();

    o.IsLockScreen = FIsLockScreen;
    o.ChangedWorker = cbChangedWorker->isChecked();
    o.AutoSpeak = cbAutoSpeak->isChecked();
    // All is the fallback when neither specific button is checked; the timeout kind below follows
    // the same pattern.
    o.Channel = rbAutoSpeak->isChecked()           ? TBackgroundJobOptions::SpeakChannel::Voice
                : rbAutoSendToXunLing->isChecked() ? TBackgroundJobOptions::SpeakChannel::Watch
                                                   : TBackgroundJobOptions::SpeakChannel::All;
    o.AutoSendXunlingTimeOut = chkAutoSendXunlingTimeOut->isChecked();
    o.TimeOuts = rbTimeOutTea->isChecked()    ? TBackgroundJobOptions::TimeOutKind::Tea
                 : rbTimeOutCall->isChecked() ? TBackgroundJobOptions::TimeOutKind::Call
                                              : TBackgroundJobOptions::TimeOutKind::All;
    o.AutomaticLeave = cbAutomaticLeave->isChecked();
    o.AutomaticEndLeave = cbAutomaticEndLeave->isChecked();
    o.Walkthrough = cbWalkthrough->isChecked();
    o.AutoChangePriorCheckout = cbAutoChangePriorCheckout->isChecked();
    o.AutoCheckoutWhenDown = cbAutoCheckoutWhenDown->isChecked();
    o.AutoPromoteClient = chkAutoPromoteClient->isChecked();
    o.AutoPrintWorkerGoods = chkAutoPrintWorkerGoods->isChecked();
    o.AutoWorkerQueue = cbAutoWorkerQueue->isChecked();
    o.AutoRemind = cbAutoRemind->isChecked();
    o.TeaPrint = chkTeaPrint->isChecked();
    o.UpdateSchdule = cbUpdateSchdule->isChecked();
    o.OpenAutoSMSFee = chkOpenAutoSMSFee->isChecked();
    o.AutoChangeDestineWorkerState = cbAutoChangeDestineWorkerState->isChecked();
    o.SendMessageToWeiXin = chkSendMessageToWeiXin->isChecked();
    o.CheckPrint = cbCheckPrint->isChecked();
    // Kept in the window as well, because ProcessMainProm decides about printing without going
    // through the jobs.
    FIsUseCheckPrint = o.CheckPrint;

    o.IsDataUpLoad = gSystemParameter.IsDataUpLoad;
    o.EnableNewCheckout = shop.EnableNewCheckout;
    o.IsUseWalkthrough = shop.IsUseWalkthrough;
    o.IsAutoRedeploymentWalkthrough = shop.IsAutoRedeploymentWalkthrough;
    o.IsOpenSMSMonthFee = shop.IsOpenSMSMonthFee;
    o.IsCheckSMS = FIsCheckSMS;
    o.AutoSpeakInterval = shop.AutoSpeakInterval;
    o.XunLingRemindTimeOutMinutes = shop.XunLingRemindTimeOutMinutes;
    o.XunLingRoomCallTimeOutMinutes = shop.XunLingRoomCallTimeOutMinutes;
    o.TimeOutAutoSendInterval = shop.TimeOutAutoSendInterval;
    o.WaitingTimeForAutoChangedWorker = shop.WaitingTimeForAutoChangedWorker;
    o.RemindToWatch = gSpeakOption.rbXunLing;
    o.SMSMonthFee = shop.SMSMonthFee;
    o.SMSMonthFeeLimitMoney = shop.SMSMonthFeeLimitMoney;
    o.IsMonthFeeSend = info.IsMonthFeeSend();
    o.MonthFeeMsg = info.MonthFeeMsg();
    o.HasTimePoints = !m_jobs->TimePoints().isEmpty();
    o.IsUseReportPrintCount = shop.IsUseReportPrintCount;
    o.WorkerGoodsNotPrintFilerGoodsTypes = shop.WorkerGoodsNotPrintFilerGoodsTypes;
    o.BusinessStartTime = gSystemParameter.BusinessStartTime;
    o.BusinessEndTime = gSystemParameter.BusinessEndTime;
    o.ShopID = gShopID;
    o.UserName = gUserName;

    // If the data module or one of the two datasets is absent, both results keep their defaults.
    // The loops walk clones, so the record position of the shared datasets is not disturbed.
    if (CdsDSSM && CdsDSSM->cdsRemindScheme && CdsDSSM->cdsSchedule) {
        TClientDataSet remind;
        remind.CloneCursor(CdsDSSM->cdsRemindScheme, true);
        // One record with state 1 and a type from 0 to 2 is enough. State 1 with type 3 does not
        // count, nor does state 0 with type 1.
        for (remind.First(); !remind.Eof(); remind.Next())
            if (remind.FieldByName(u"F_STATE")->AsInteger() == 1 &&
                remind.FieldByName(u"F_TYPE")->AsInteger() >= 0 &&
                remind.FieldByName(u"F_TYPE")->AsInteger() <= 2)
                o.HasRemindScheme = true;
        TClientDataSet shifts;
        shifts.CloneCursor(CdsDSSM->cdsSchedule, true);
        for (shifts.First(); !shifts.Eof(); shifts.Next()) {
            // A shift adds one or two entries: 09:00 with an off time of 18:00 adds both, while an
            // empty off time adds just 09:00.
            o.ShiftTimes << shifts.FieldByName(u"F_TIME")->AsString();
            const QString off = shifts.FieldByName(u"F_TIMEOFF")->AsString();
            if (!off.isEmpty())
                o.ShiftTimes << off;
        }
    }
    return o;
}

// Belongs on the window's thread while no pass is running: either the service task is waiting in
// runOnUiThread, or there is no task. The time points come first because the configuration depends
// on them.
void TBackgroundServiceForm::reloadConfiguration()
{
    m_jobs->LoadTimePoints(gShopID, timePointFile());
    readOptionStates();
    Reconfigure();
}

// Neither failure stops the configuration. Without an answer from the server, serverTime stays
// empty.
void TBackgroundServiceForm::Reconfigure()
{
    QString serverTime;
    try {
        serverTime = TSystemRuleClient().SynchDateTime();
    } catch (...) {
        // The local time stands in.
    }
    TBackgroundJobOptions options;
    try {
        // The assignment takes place once snapshot() has returned, so after an exception the jobs
        // receive default options and not a half-filled set.
        options = snapshot();
    } catch (...) {
        AddLog(u"后台服务程序"_s, u"读取配置失败"_s, Clock::currentDateTime());
    }
    m_jobs->Configure(options, serverTime);
    m_idleLock->Start();
}

QString TBackgroundServiceForm::timePointFile() const
{
    return FAppPath + u"AutoWorkerQueueTime.Dat"_s;
}

// Returns after the step has finished, so callers may capture locals by reference and read results
// afterwards. During shutdown a step coming from another thread is dropped, and callers must not
// count on it having run.
void TBackgroundServiceForm::runOnUiThread(const std::function<void()>& aStep)
{
    // A blocking queued call to the thread one is already on would deadlock, so the step is called
    // directly.
    if (QThread::currentThread() == thread()) {
        aStep();
        return;
    }
    if (m_stopping)
        return;
    QMetaObject::invokeMethod(this, [&aStep] { aStep(); }, Qt::BlockingQueuedConnection);
}

void TBackgroundServiceForm::startServiceTask()
{
    m_taskStarted = true;
    OmniEventMonitor()->run(u"BackgroundService"_s, {}, [this](TTaskContext& aContext) {
        while (!aContext.isCancelled()) {
            // The one-second pause is cut into 20 sleeps of 50 ms, so a cancel is noticed quickly.
            // The pause comes on top of the pass's own duration, and passes cannot overlap since
            // one thread runs them.
            for (int slept = 0; slept < 1000 && !aContext.isCancelled(); slept += 50)
                QThread::msleep(50);
            if (aContext.isCancelled() || m_stopping)
                return;
            // This task waits here, so no pass runs while the window reconfigures.
            if (m_reconfigureWanted.exchange(false))
                runOnUiThread([this] { reloadConfiguration(); });
            CheckTime();
        }
    });
}

void TBackgroundServiceForm::CheckTime()
{
    m_jobs->CheckTime();
}

QString TBackgroundServiceForm::FormatLogLine(const QString& aJobName, const QString& aText,
                                              const QDateTime& aTime)
{
    // The widths are minimums: shorter values are padded with blanks on the left and longer ones
    // are not cut. A job name of 3 characters gets 7 blanks; the time stamp is exactly 19 wide.
    return u"【%1 %2】: %3"_s.arg(aTime.toString(u"yyyy-MM-dd HH:mm:ss"_s), 19)
        .arg(aJobName, 10)
        .arg(aText, 50);
}

// Needs the window's thread, since it edits the memo's document directly.
void TBackgroundServiceForm::AddLog(const QString& aJobName, const QString& aText,
                                    const QDateTime& aTime)
{
    QTextDocument* doc = memoLog->document();
    // The check precedes the append: at 201 blocks the oldest 50 are removed, 151 remain, and the
    // new line makes 152. A text containing line breaks takes up several blocks.
    if (doc->blockCount() > BgsMaxLogLines) {
        QTextCursor cursor(doc);
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor, BgsDroppedLogLines);
        cursor.removeSelectedText();
    }
    memoLog->appendPlainText(FormatLogLine(aJobName, aText, aTime));
    memoLog->verticalScrollBar()->setValue(memoLog->verticalScrollBar()->maximum());
}

void TBackgroundServiceForm::ProcessMainProm(const TMainPromData& aData)
{
    if (aData.MainPromType != MPTNoticePrint)
        return;
    AddLog(u"通知自动打印账单"_s, u"账单号:"_s + aData.CheckoutId, Clock::currentDateTime());
    // The prompt is logged even when automatic printing is switched off; only the printing depends
    // on the option.
    if (!FIsUseCheckPrint)
        return;
    m_printer->PrintOnlineCheckout(aData, [this](const QString& aJob, const QString& aText) {
        AddLog(aJob, aText, Clock::currentDateTime());
    });
}

// Does not look at the online print option, so a reprint asked for by hand works with automatic
// printing off.
bool TBackgroundServiceForm::PrintCheckOutByID(const QString& aCheckOutID, QString& oMessage)
{
    return m_printer->PrintCheckOutByID(aCheckOutID, oMessage);
}

void TBackgroundServiceForm::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window alive, so the service task and its jobs continue after
    // the user closes it.
    event->ignore();
    hide();
    if (m_tray)
        m_tray->show();
}

// Qt dialogs call this on Esc, which sends no close event. The base version is not called, so the
// window is merely hidden, as in closeEvent.
void TBackgroundServiceForm::reject()
{
    hide();
    if (m_tray)
        m_tray->show();
}
