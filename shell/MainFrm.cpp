#include "MainFrm.h"

#include "AwokePanel.h"
#include "BackgroundServiceFrm.h"
#include "IdleLock.h"
#include "LockFrm.h"
#include "MainCommandDispatcher.h"
#include "MainCommands.h"
#include "MenuVisibility.h"
#include "ShellForms.h"
#include "ShellServices.h"
#include "TestFrm.h"

#include "AfficheFrm.h"
#include "AppInfo.h"
#include "CheckoutGateway.h"
#include "ConnectionState.h"
#include "DestineGateway.h"
#include "DestineHttpOrder.h"
#include "Display/AwokeCheckoutFrm.h"
#include "Display/ClientCashFrm.h"
#include "Display/ClientCashProFrm.h"
#include "Exception.h"
#include "ExtensionScreenGateway.h"
#include "FormRegistry.h"
#include "GuardedConnect.h"
#include "IniFile.h"
#include "InputBox.h"
#include "Kiv.Logger.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "MemberGateway.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "PictureResource.h"
#include "Rights.h"
#include "RoomState/PopRoomCallFrm.h"
#include "StationDeviceWindow.h"
#include "System/GetLocalDataFrm.h"
#include "catalogue/DownloadPlan.h"
#include "datamodules/CdsDSSMUnt.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/SupplementRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"
#include "relay/KivTcpClientUnt.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLibrary>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTranslator>
#include <QUrl>
#include <QVBoxLayout>

#include <iterator>
#include <memory>

using namespace Qt::StringLiterals;

TMainForm* MainForm = nullptr;

namespace {

// The maker's service line of status panel 4.
const QString kServiceLine = u"岚朔软件 技术服务"_s;

QString mainAppPath(const QString& aAppPath)
{
    return TAppInfo::WithTrailingSlash(aAppPath.isEmpty() ? TAppInfo::ExecutableFolder()
                                                          : aAppPath);
}

bool iniFlag(const TAppInfo& aInfo, const QString& aSection, const QString& aKey)
{
    const QString v = aInfo.SystemIniNodeValue(aSection, aKey).trimmed();
    return v == u"1"_s || v.compare(u"true"_s, Qt::CaseInsensitive) == 0;
}

// Shows the window of a menu command modally, when it is registered, and frees it
// afterwards. False when no such window is registered on this station.
bool runRegisteredModal(const TFormBranch& aWindow, QWidget* aOwner,
                        const std::function<void(QWidget&)>& aPrepare = {})
{
    std::unique_ptr<QWidget> form(TMainCommandDispatcher::Create(aWindow, aOwner));
    if (!form)
        return false;
    if (aPrepare)
        aPrepare(*form);
    if (auto* dialog = qobject_cast<QDialog*>(form.get()))
        dialog->exec();
    return true;
}

} // namespace

// ---------------------------------------------------------------------------------------

QString TMainFormLogic::ProjectNameByParameter(const QString& aUser, const QDateTime& aAt,
                                               const QString& aWorkstation)
{
    return u"Main_"_s + aUser + u'_' + aAt.toString(u"yyyyMMddHHmmsszzz"_s) + u'_' + aWorkstation;
}

QString TMainFormLogic::Caption(const QString& aTitle, const QString& aVersion,
                                const QString& aWorkstation)
{
    return aTitle + u' ' + aVersion + u' ' + u"工作站["_s + aWorkstation + u']';
}

QString TMainFormLogic::UserPanel(const QString& aUser)
{
    return u"操作员: "_s + aUser;
}

QString TMainFormLogic::TimePanel(const QDateTime& aNow)
{
    return u"时间: "_s + aNow.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

QString TMainFormLogic::ShopPanel(const QString& aShopID, const QString& aShopName)
{
    return u"店名: "_s + aShopID + u' ' + aShopName + u"   "_s;
}

const QStringList& TMainFormLogic::VenueKinds()
{
    static const QStringList kinds = {u"美发"_s,     u"美容"_s, u"保健沐足"_s, u"擦鞋修鞋"_s,
                                      u"洗浴桑拿"_s, u"苒汀"_s, u"通用版"_s,   u"会员消费"_s};
    return kinds;
}

int TMainFormLogic::VenueKind(const QString& aTitle)
{
    const QStringList& kinds = VenueKinds();
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        if (aTitle.contains(kinds[i]))
            return int(i);
    }
    return -1;
}

bool TMainFormLogic::DepotCheckApplies()
{
    return gSystemParameter.IsConsumeCheckStorage || gSystemParameter.AutoUpdateStorageType == 1 ||
           gSystemParameter.AutoUpdateStorageType == 2;
}

QString TMainFormLogic::CheckDefaultDepot(const QString& aDepotID, TClientDataSet& aDepots,
                                          const QString& aShopID)
{
    if (aDepotID.trimmed().isEmpty())
        return u"默认仓库不允许为空,请设置正确默认仓库"_s;
    const QString wrong = u"错误默认仓库, 请设置正确的默认仓库"_s;
    if (!aDepots.Active() || !aDepots.Locate(u"F_ID"_s, OleVariant(aDepotID)))
        return wrong;
    const OleVariant shop = aDepots.FieldValue(u"F_SHOPID");
    if (!shop.isNull() && shop.toString() != aShopID)
        return wrong;
    return QString();
}

bool TMainFormLogic::IsLater(const QDateTime& aStored, const QDateTime& aNow)
{
    return aStored.isValid() && aNow.secsTo(aStored) > ClockToleranceSecs;
}

bool TMainFormLogic::IsStationClockWrong(const QString& aShopID, const QDateTime& aNow)
{
    const TDateTime checkout = TCheckOutRuleClient().GetLastCheckOutDateTime(aShopID);
    if (!checkout.isZero() && IsLater(checkout.toDateTime(), aNow))
        return true;
    const TDateTime recharge = TSupplementRuleClient().GetLastSupplementDateTime(aShopID);
    return !recharge.isZero() && IsLater(recharge.toDateTime(), aNow);
}

bool TMainFormLogic::ConfirmStationClock(bool aClockWrong, bool aHasRight229)
{
    if (!aClockWrong)
        return true;
    if (aHasRight229)
        return MsgBox(u"本电脑时间不正确, 继续操作吗? "_s, msgBoxCaption(),
                      MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) == IDYES;
    MsgBox(u"本电脑时间不正确, 请联系管理员解决! \r\n您没有不检查时间登录的权限"_s, msgBoxCaption(),
           MB::ICONINFORMATION);
    return false;
}

QList<TExtensionScreen> TMainFormLogic::ExtensionScreens(const QString& aAppPath)
{
    const TAppInfo s(aAppPath);
    return {
        {u"TRoomStateForMonitorForm"_s, u"RoomStateForMonitorForm"_s, s.IsShowMonitorByRoomState(),
         s.MonitorByRoomState(), RoomMonitorCaption(2), 2},
        {u"TRoomStateForMonitorForm"_s, u"RoomStateForMonitorForm1"_s,
         s.IsShowMonitorByRoomState1(), s.MonitorByRoomState1(), RoomMonitorCaption(3), 3},
        {u"TTeaStateForMonitorForm"_s, u"TeaStateForMonitorForm"_s, s.IsShowMonitorByTeaState(),
         s.MonitorByTeaState(), u"茶水扩展屏 (二)"_s},
        {u"TTeaStateForMonitorForm"_s, u"TeaStateForMonitorForm1"_s, s.IsShowMonitorByTeaState1(),
         s.MonitorByTeaState1(), u"茶水扩展屏 (三)"_s},
        {u"TPKForMonitorForm"_s, u"PKForMonitorForm"_s, s.IsShowMonitorByPKState(),
         s.MonitorByPKState(), u"PK扩展屏 (二)"_s},
        {u"TPKForMonitorForm"_s, u"PKForMonitorForm1"_s, s.IsShowMonitorByPKState1(),
         s.MonitorByPKState1(), u"PK扩展屏 (三)"_s},
    };
}

TMainFormLogic::ExitChoice TMainFormLogic::AskExit()
{
    const int answer = MsgBox(
        u"您确定要退出本系统吗? \r\r请将您的重要数据每天做好备份或使用[松涛守望]进行自动备份! "_s,
        msgBoxCaption(), MB::YESNOCANCEL | MB::ICONINFORMATION | MB::DEFBUTTON3,
        {MsgBoxButton{IDYES, u"退出(&C)"_s, true}, MsgBoxButton{IDNO, u"关机(&P)"_s, true}});
    if (answer == IDYES)
        return ExitChoice::Exit;
    if (answer != IDNO)
        return ExitChoice::Stay;
    if (MsgBox(u"您确定要关闭您的电脑吗?"_s, msgBoxCaption(), MB::YESNO) == IDYES)
        return ExitChoice::Shutdown;
    return ExitChoice::Stay;
}

QStringList TMainFormLogic::CompanionPrograms(const QString& aAppPath)
{
    const TAppInfo info(aAppPath);
    QStringList names;
    for (const QString& key :
         {u"KivZOLVSmartFileName"_s, u"KivZOLVAttFileName"_s, u"KivTTSFileName"_s,
          u"KivRestServiceFileName"_s, u"KivCallSmartFileName"_s}) {
        const QString name = info.SystemIniNodeValue(u"Option"_s, key).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

void TMainFormLogic::LoadSpeakOption()
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    TSpeakOption& o = gSpeakOption;
    o.NormalGoods = p.CallWorkerByNormalGoods;
    o.DefineGoods = p.CallWorkerByDefineGoods;
    o.Depurate = p.CallWorkerByDepurate;
    o.NamedAddClock = p.NamedAddClock;
    o.EndDepurate = p.EndDepurate;
    o.EndClockNoWorker = p.EndClockNoWorker;
    o.ChangeRoom = p.ChangeRoom;
    o.DelGoods = p.DelGoods;
    o.WorkerIDPostfix = p.WorkerIDPostfix;
    o.DownAndGoOtherRoom = p.DownAndGoOtherRoom;
    o.Destine = p.Destine;
    o.DestineCancel = p.DestineCancel;
    o.TeaRizivToSpeak = p.TeaRizivToSpeak;
    o.FastInvoiceReceiveOpened = p.FastInvoiceReceiveOpened;
    o.FastInvoiceReceiveOpen = p.FastInvoiceReceiveOpen;
    o.FastInvoiceCheckout = p.FastInvoiceCheckout;
    o.IsWorkerIDDiscardZero = p.IsWorkerIDDiscardZero;
    o.IsWorkerBroadCastSeries = p.IsWorkerBroadCastSeries;
    o.IsBroadCastByAddClock = p.IsBroadCastByAddClock;
    o.DefaultQueueGoodsId = p.DefaultQueueGoodsId;
    o.CleanGoodsId = p.CleanGoodsId;
    o.IsTeaRizivToSpeak = p.IsTeaRizivToSpeak;
    o.CheckOutTTS = p.CheckOutTTS;
    o.CheckOutTTSNoRoom = p.CheckOutTTSNoRoom;
    o.CheckOutTTSNoHandBrand = p.CheckOutTTSNoHandBrand;
    o.WorkerIdDefaultLength = p.WorkerIDDefaultLength;
    o.rbRoomChinese = p.RoomChinese;
    o.rbWorkerIDChinese = p.WorkerIDChinese;
    o.IsSendToSmart = p.IsSendSmart;
    o.IsDestine = p.IsSendDestine;
    o.rbXunLing = p.IsSendCallLing;
    o.ValidateDefaultUserID = u"澜穹盒1"_s;
    if (!CdsDSSM)
        return;
    TStationDownloadHost host;
    const std::pair<const char16_t*, const char16_t*> copies[] = {
        {u"gSpeakOption.cdsWorkerNameList", u"cdsWorkerNameList"},
        {u"gSpeakOption.cdsWorkerRoom", u"cdsWorkerRoom"},
        {u"gSpeakOption.cdsVGoods", u"cdsVGoods"},
        {u"gSpeakOption.cdsRoom", u"cdsRoomByShop"},
        {u"gSpeakOption.cdsFloor", u"cdsFloor"}};
    for (const auto& [target, source] : copies) {
        DownloadAction copy;
        copy.kind = DownloadAction::Kind::Copy;
        copy.dataSet = QString::fromUtf16(target);
        copy.copyOf = QString::fromUtf16(source);
        host.copy(copy);
    }
}

// ---------------------------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent, const QString& aAppPath)
    : TBaseForm(parent), m_appPath(mainAppPath(aAppPath))
{
    setObjectName(u"MainForm"_s);
    setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);

    mmMain = new QMenuBar(this);
    mmMain->setObjectName(u"mmMain"_s);
    mmMain->installEventFilter(this);

    imgMain = new QLabel(this);
    imgMain->setObjectName(u"imgMain"_s);
    imgMain->setScaledContents(true);
    imgMain->setMinimumSize(1, 1);
    // The picture panel: the main picture, and at its bottom left the reminder picture
    // with the reminder labels over it.
    pnlMain = new QWidget(this);
    pnlMain->setObjectName(u"pnlMain"_s);
    auto* pictures = new QVBoxLayout(pnlMain);
    pictures->setContentsMargins(0, 0, 0, 0);
    pictures->addWidget(imgMain);
    imgAwoke = new QLabel(pnlMain);
    imgAwoke->setObjectName(u"imgAwoke"_s);
    imgAwoke->setScaledContents(true);
    imgAwoke->resize(220, 300);
    m_awoke = new TAwokePanel(this, pnlMain, imgAwoke);
    awokeLabels = m_awoke->Labels();

    sbbtnDestineRoom = new QPushButton(u"房态"_s, this);
    sbbtnDestineRoom->setObjectName(u"sbbtnDestineRoom"_s);
    sbbtnDestineRoom->setMinimumSize(96, 64);
    sbbtnDestineRoom->setEnabled(false);

    sbBotton = new QStatusBar(this);
    sbBotton->setObjectName(u"sbBotton"_s);
    sbBotton->setSizeGripEnabled(false);
    for (int i = 0; i < int(std::size(kPanelWidths)); ++i) {
        auto* panel = new QLabel(sbBotton);
        panel->setObjectName(u"sbBottonPanel%1"_s.arg(i));
        // The widths were chosen for a smaller font than many stations have: a
        // panel is at least its width and grows to its text rather than cut the
        // time or the shop's name. The centred service line, mostly blank, gives
        // up its room first.
        if (i == kServicePanel) {
            panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
            sbBotton->addWidget(panel, 1);
        } else {
            panel->setMinimumWidth(kPanelWidths[i]);
            panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            sbBotton->addWidget(panel);
        }
        m_panels << panel;
    }
    m_panels[kServicePanel]->setAlignment(Qt::AlignCenter);
    m_panels[kServicePanel]->setText(kServiceLine);
    btnQX4 = new QPushButton(u"远程协助"_s, sbBotton);
    btnQX4->setObjectName(u"btnQX4"_s);
    btnQX4->hide();

    auto* body = new QHBoxLayout;
    body->addWidget(pnlMain, 1);
    auto* buttons = new QVBoxLayout;
    buildCommandSurface(buttons);
    buttons->addStretch(1);
    body->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(mmMain);
    layout->addLayout(body, 1);
    layout->addWidget(sbBotton);

    // FormCreate
    TMainFormLogic::InstallInterfaceTranslations();
    SetIsUnlock(true);
    resize(1024, 768);
    FProjectNameByParameter = TMainFormLogic::ProjectNameByParameter(
        gUserName, Clock::currentDateTime(), gWorkstationName);
    if (gShopWorkerQueueParameter.IsUseAutoUpdateBaseDataAndParameter)
        shellServices().registerParameterRefresh(this);
    // The scanner's settings window opens its serial port as its own button would.
    if (gShopWorkerQueueParameter.IsUseSatisfyCard == 1)
        if (auto* scanner = dynamic_cast<IStationDeviceWindow*>(TMainCommandDispatcher::Ensure(
                TMainCommandDispatcher::MenuWindow(u"N104Click"_s), this)))
            scanner->StartDevice();
    if (QScreen* screen = QGuiApplication::primaryScreen();
        screen && screen->geometry().height() <= 768)
        setWindowState(windowState() | Qt::WindowMaximized);
    Initialise(false);
    if (m_terminated)
        return;
    ShowAffiche();
    restoreLayout();
    AutoRunCompanionPrograms(m_appPath);
    // The reservation service's host and signing salt, from the station's System.ini.
    TDestineHttpOrder::LoadSettings(m_appPath);
    TKivService::ReadSpeakOption(TProjectType::MainEXE);
    TMainFormLogic::LoadSpeakOption();
    if (iniFlag(TAppInfo(m_appPath), u"option"_s, u"IsCheckoutComputer"_s))
        CheckInShouQianBa();
    showItem(u"mmiDoorLock"_s, gShopWorkerQueueParameter.IsUseBangWeiDoorLock);
    showItem(u"mmiDayLock"_s, gShopWorkerQueueParameter.IsUseDayReport);
    if (gSystemParameter.ShowNoPopedomMenu == 1)
        TMIVisiable::ProcessAll([this](const QString& aItem) { return FindItem(aItem); },
                                gPopedomValue);
    showItem(u"pmmiGoodsAddClockRule"_s, gShopWorkerQueueParameter.EnableGoodsAddClockRule);
    shellServices().torvixLoginIfEnabled();
    shellServices().monitorRoomState();
}

TIdleLock* TMainForm::IdleLock() const
{
    TBackgroundServiceForm* service = TBackgroundServiceForm::Instance();
    return service ? service->IdleLock() : nullptr;
}

TMainForm::~TMainForm()
{
    if (gShopWorkerQueueParameter.IsUseSatisfyCard == 1)
        TMainCommandDispatcher::Free(TMainCommandDispatcher::MenuWindow(u"N104Click"_s));
    shellServices().stopMonitorRoomState();
    if (MainForm == this)
        MainForm = nullptr;
}

QAction* TMainForm::Item(const QString& aName)
{
    QAction*& item = m_items[aName];
    if (!item) {
        item = new QAction(aName, this);
        item->setObjectName(aName);
    }
    return item;
}

void TMainForm::showItem(const QString& aItem, bool aVisible)
{
    Item(aItem)->setVisible(aVisible);
}

void TMainForm::SetIsUnlock(bool aValue)
{
    FIsUnlock = aValue;
    mmMain->setVisible(aValue);
    mmMain->setEnabled(aValue);
}

void TMainForm::LockScreen()
{
    TLockForm::Open(this, m_appPath);
}

void TMainForm::QuitWithoutAsking()
{
    m_quitWithoutAsking = true;
    close();
}

void TMainForm::terminate()
{
    m_terminated = true;
    shellServices().terminate();
}

void TMainForm::Initialise(bool aSkipDepotCheck)
{
    initialise(aSkipDepotCheck);
}

bool TMainForm::initialise(bool aSkipDepotCheck)
{
    ++m_runs;
    const TAppInfo info(m_appPath);
    const TSystemParameter& sys = gSystemParameter;
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;

    // 1
    TKivAppInfo::GetVersion(FSoftwareVersion);
    IsRoomCallHint = iniFlag(info, u"Option"_s, u"IsRoomCallHint"_s);
    const QString seconds = info.SystemIniNodeValue(u"Option"_s, u"RoomCallHintSec"_s);
    bool ok = false;
    RoomCallHintSec = (seconds.isEmpty() ? u"10"_s : seconds).toInt(&ok);
    if (!ok)
        RoomCallHintSec = 10;
    // 2
    showItem(u"mmiDispose"_s, shop.AttendanceMode);
    showItem(u"pmmiExLog"_s, shop.IsUseATT);
    showItem(u"pmmiSMSMonthFee"_s, shop.IsOpenSMSMonthFee);
    showItem(u"pmmiCardManger"_s, shop.IsUseCardManger != 0);
    Item(u"mmiExternalVoiceBrowse"_s)->setEnabled(shop.IsUseExternalVoice);
    showItem(u"mmiExpenseCardLog"_s, shop.IsUseVODMode);
    showItem(u"mmiExpense"_s, shop.IsUseVODMode);
    // 3
    showItem(u"pmmiImprest"_s, shop.IsUseImprest);
    if (shop.IsUseImprest)
        runRegisteredModal(TMainCommandDispatcher::MenuWindow(u"pmmiImprestClick"_s), nullptr);
    // 4: a schedule that cannot be arranged does not stop the window.
    if (shop.IsAutoDisposeSchedule) {
        try {
            shellServices().batchDisposeWorkers(u"1999-12-30"_s);
            const QDate now = Clock::currentDate();
            const QDate later = Clock::currentDateTime().addSecs(240 * 3600).date();
            if (later.month() != now.month())
                shellServices().batchDisposeWorkers(later.toString(u"yyyy-MM-dd"_s));
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TMainForm.AutoDisposeSchedule"_s);
        }
    }
    // 5
    showItem(u"mmiCheckoutRebate"_s, HasRight(12));
    // 6
    gProjectType = TProjectType::MainEXE;
    EnsureKivTcpClient()->setIsNeedTcp(true);
    // 7, 8
    shellServices().ensureBackgroundService(this);
    HelpFile = m_appPath + u"help.chm"_s;
    // 9
    BirthdaySendTime = info.BirthDaySendTime();
    LastSendDate = info.BirthDaySendDate();
    WorkerBirthdaySendTime = info.WorkerBirthDaySendTime();
    LastWorkerSendDate = info.WorkerBirthDaySendDate();
    NotComeDaysTime = info.NotComeDaysTime();
    NotComeDaysLastSendDate = info.NotComeDaysDate();
    HandOverSendTime = info.HandOverSendTime();
    HandOverLastSendDate = info.HandOverSendDate();
    ClientMatureSendTime = info.ClientMatureTime();
    LastClientMatureSendDate = info.LastClientMatureSendDate();
    // 10
    if (!aSkipDepotCheck && TMainFormLogic::DepotCheckApplies() && CdsDSSM) {
        const QString failure =
            TMainFormLogic::CheckDefaultDepot(info.DefaultDeportID(), *CdsDSSM->cdsDepot, gShopID);
        if (!failure.isEmpty()) {
            MsgBox(failure, msgBoxCaption(), MB::ICONINFORMATION);
            // The second run applies the repaired settings; this one then goes on. Without
            // the editor nothing was repaired, and running everything again would only
            // repeat the start-up's work and its messages.
            if (!repairDefaultDepot()) {
                TKivLogger::Log(SynLogLevel::sllInfo,
                                u"默认仓库未修正: 系统参数设置窗口不可用"_s);
            } else if (!initialise(true)) {
                return false;
            }
        }
    }
    // 11
    IsSendHandle = info.IsHandleIdeaSend();
    IsSendMemberIdea = info.IsMemberIdeaSend();
    // 12
    if (!TMainFormLogic::ConfirmStationClock(
            TMainFormLogic::IsStationClockWrong(gShopID, Clock::currentDateTime()),
            HasRight(TMainFormLogic::RightNoTimeCheck))) {
        terminate();
        return false;
    }
    // 13
    const QString title = sys.ProjectCaption;
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(TMainFormLogic::Caption(title, FSoftwareVersion, gWorkstationName));
    SetOriginCaption(windowTitle());
    UpdateUser();
    if (!gShopID.isEmpty())
        m_panels[2]->setText(TMainFormLogic::ShopPanel(gShopID, gShopName));
    // 14
    for (const auto& [picture, name] :
         {std::pair{imgMain, u"Main_JPG"_s}, std::pair{imgAwoke, u"Awoke_JPG"_s}}) {
        try {
            TPictureResource().FillJpgRes(picture, name);
        } catch (const Exception& e) {
            TKivLogger::LogException(e, u"TMainForm.FillJpgRes "_s + name);
        }
    }
    // 15
    if (TMainFormLogic::VenueKind(title) < 0) {
        MsgBox(u"系统参数设置错误，请检查！"_s, msgBoxCaption(), MB::ICONERROR);
        terminate();
        return false;
    }
    QObject::disconnect(sbbtnDestineRoom, &QPushButton::clicked, nullptr, nullptr);
    sbbtnDestineRoom->setEnabled(true);
    connect(sbbtnDestineRoom, &QPushButton::clicked, Item(u"mmiRoomState"_s), &QAction::trigger);
    // 16
    ReConnectTime = sys.ReConnectTime;
    shellServices().startDailyJobs(this, ReConnectTime);
    // 17
    for (const char16_t* name : {u"mmiRoomType", u"mmiRoom", u"mmiRoomState"})
        showItem(QString::fromUtf16(name), true);
    showItem(u"mmiGoodsTimeModel"_s, sys.IsUserGoodsTime);
    showItem(u"mmiDataUpLoadLog"_s, sys.IsDataUpLoad);
    if (sys.IsDataUpLoad && CdsDSSM) {
        TClientDataSet& log = *CdsDSSM->cdsDataUpLoadLog;
        if (log.Active())
            log.EmptyDataSet();
        else
            log.CreateDataSet();
        SetKivLogDataSet(&log);
        SetKivLogPlatformType(u"主程序"_s);
    }
    showItem(u"mmiPoint"_s, sys.IsShowCaseHistory);
    showItem(u"mmiCaseHistory"_s, sys.IsShowCaseHistory);
    Item(u"mmiArea"_s)->setText(sys.IsShowCaseHistory ? u"调理类型"_s : u"会员地区"_s);
    showItem(u"mmiUser"_s, HasRight(12) || HasRight(108));
    if (gShopID.isEmpty() && sys.IsMoneySaveCard != 1) {
        showItem(u"pmmiStrideShopSearch"_s, false);
        showItem(u"mmiStrideShopSearch"_s, false);
    }
    // 18
    for (const char16_t* name :
         {u"mmiCheckOutByNatural", u"mmiCheckOutByVip", u"mmiCheckOutByRebate"})
        Item(QString::fromUtf16(name))->setShortcut(QKeySequence());
    MainForm = this;
    // 19
    showExtensionScreens();
    // 20
    if ((sys.UpLoadDataType == 1 || sys.UpLoadDataType == 2)) {
        const TKivAppInfo kiv(m_appPath);
        if (kiv.GetCanConnectServer(u"HQ"_s))
            kiv.SetHQDataBaseFileName();
    }
    // 21
    applyRightsToMenu();
    // 22
    for (QLabel* label : std::as_const(awokeLabels))
        label->clear();
    if (info.AutoAwoke())
        m_awoke->ShowAwokeInfoAsync();
    else
        imgAwoke->hide();
    // 23
    const int dataBaseType = TKivAppInfo(m_appPath).DataBaseType();
    if (dataBaseType == 2 || dataBaseType == 3) {
        showItem(u"miIP"_s, true);
        Item(u"miIP"_s)->setText(TKivAppInfo(m_appPath).GetLocalInternetIP(u"DataBase"_s));
    } else {
        showItem(u"miIP"_s, false);
    }
    showItem(u"mmiSatisfyCard"_s, shop.IsUseSatisfyCard > 0);
    showItem(u"mmiShowSatisfy"_s, shop.IsUseSatisfyCard > 0);
    showItem(u"pmmiSMSMonthFee"_s, shop.IsOpenSMSMonthFee);
    // 24
    showPopUps();
    // 25
    const bool qx4 = QFile::exists(m_appPath + u"QX4StarterDll.dll"_s);
    showItem(u"mmiQX4"_s, qx4);
    btnQX4->setVisible(qx4);
    return true;
}

bool TMainForm::repairDefaultDepot()
{
    // Only the station's own options stay.
    const auto stationOptionsOnly = [](QWidget& form) {
        for (QTabWidget* tabs : form.findChildren<QTabWidget*>()) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QString page = tabs->widget(i)->objectName();
                if (page == u"tsBackgroundService"_s || page == u"tsOtherOption"_s ||
                    page == u"tsShopParameter"_s || page == u"tsSystem"_s)
                    tabs->setTabVisible(i, false);
            }
        }
    };
    return runRegisteredModal(TMainCommandDispatcher::MenuWindow(u"mmiSystemParameterEditClick"_s),
                              nullptr, stationOptionsOnly);
}

QWidget* TMainForm::showCustomerDisplay()
{
    try {
        // The newer checkout has a display of its own; it takes the classic one's place.
        QWidget* form = gShopWorkerQueueParameter.EnableNewCheckout
                            ? TFormRegistry::Ensure<TClientCashProForm>(this)
                            : TFormRegistry::Ensure<TClientCashForm>(this);
        if (form) {
            form->show();
            return form;
        }
    } catch (const std::exception& e) {
        MsgBox(u"创建客户屏失败: "_s + exceptionMessage(e), msgBoxCaption(), MB::ICONINFORMATION);
    }
    return nullptr;
}

void TMainForm::showExtensionScreens()
{
    if (gShopWorkerQueueParameter.IsUseMonitorManager) {
        // The monitor manager may put the customer display on a monitor of its own too.
        // The entry outlives no main window: a gone one opens nothing.
        TExtensionScreenGateway::InstallScreen(
            TExtensionScreenGateway::Screen::CustomerDisplay,
            [main = QPointer<TMainForm>(this)](QWidget*, const QString&, int) -> QWidget* {
                return main ? main->showCustomerDisplay() : nullptr;
            });
        shellServices().showMonitorFormsFromSetup(this);
        return;
    }
    const TAppInfo info(m_appPath);
    if (info.IsShowCheckOut())
        showCustomerDisplay();
    for (const TExtensionScreen& screen : TMainFormLogic::ExtensionScreens(m_appPath)) {
        if (!screen.show)
            continue;
        if (screen.roomSlot) {
            // The room-state screens keep their slots in their own area.
            TExtensionScreenGateway::OpenRoomStateScreen(this, screen.roomSlot, screen.monitor);
            continue;
        }
        // The tea and ranking screens through their typed entries; a screen opened again
        // replaces the one of its caption.
        TExtensionScreenGateway::Screen kind{};
        if (!TExtensionScreenGateway::ScreenOfClass(screen.formClass, kind))
            continue;
        m_screens[screen.variable] =
            TExtensionScreenGateway::OpenScreen(kind, this, screen.caption, screen.monitor);
    }
}

void TMainForm::showPopUps()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (IsRoomCallHint) {
        if (auto* pop =
                qobject_cast<TPopRoomCallForm*>(TFormRegistry::Ensure<TPopRoomCallForm>(this)))
            pop->CheckRoomcall(RoomCallHintSec);
    }
    if (shop.IsUseAwokeCheckout)
        TFormRegistry::Ensure<TAwokeCheckoutForm>(this);
    if (shop.IsDestineCombineWorkerQueue)
        TOnlineDestineGateway::ToggleWarn();
    if (shop.IsOnlineDestineHandle)
        TOnlineDestineGateway::ShowIntake();
    if (shop.IsUseWeiXinDestine)
        TOnlineDestineGateway::StartNotice(this, RoomCallHintSec);
}

void TMainForm::applyRightsToMenu()
{
    if (!HasRight(108)) {
        for (const char16_t* name : {u"mmiConsumeDetailReport",
                                     u"pmmiConsumeDetailReport",
                                     u"pmmiCounsumeWorker",
                                     u"pmmiWorkerDeductDetail",
                                     u"pmiClockAnalysis",
                                     u"pmmiClientAnalysis",
                                     u"pmmiWorkerDeductAnalysis",
                                     u"miReport",
                                     u"pmmiCostomReport",
                                     u"miMFSManage",
                                     u"pmmiTakingDaily",
                                     u"mmiSupplement",
                                     u"pmmiSupplement",
                                     u"pmmiConsumeAnalysis",
                                     u"pmmiDayClockStatistics",
                                     u"pmmiStrideShopSearch",
                                     u"pmmiTryData",
                                     u"pmmiGoodsConsumeStat",
                                     u"pmmiGoodsConsumeDetail",
                                     u"pmmiGoodsConsumeFilterDetail"})
            showItem(QString::fromUtf16(name), false);
    }
    showItem(u"pmmiClientStrideConsume"_s, HasRight(149));
    showItem(u"pmmiClientAnalysisReport"_s, HasRight(150));
    showItem(u"pmmiShopCheckOut"_s, HasRight(150));
    if (!Item(u"pmmiClientStrideConsume"_s)->isVisible() &&
        !Item(u"pmmiClientAnalysisReport"_s)->isVisible()) {
        showItem(u"pmmiStrideShopSearch"_s, false);
        showItem(u"mmiStrideShopSearch"_s, false);
    }
}

void TMainForm::UpdateUser()
{
    m_panels[0]->setText(TMainFormLogic::UserPanel(gUserName));
    m_panels[1]->setText(TMainFormLogic::TimePanel(Clock::currentDateTime()));
}

void TMainForm::ShowAffiche()
{
    if (!gSystemParameter.IsViewNoticeCash)
        return;
    if (!FAfficheForm) {
        FAfficheForm = new TAfficheForm(this);
        FAfficheForm->SetIniFileName(u"Main_Affiche.Ini"_s);
        FAfficheForm->SetOwnerF(this);
        FAfficheForm->show();
    }
    FAfficheForm->SetNoties(gFrontNotice);
}

void TMainForm::CheckInShouQianBa()
{
    if (gShopWorkerQueueParameter.ShouQianBaVendor_sn.isEmpty())
        return;
    const QString identity = shellServices().serialNumber();
    TKivLogger::Log(SynLogLevel::sllInfo, u"收钱吧检查激活"_s);
    if (!shellServices().activateShouQianBaTerminal(gShopID, identity))
        return;
    TKivLogger::Log(SynLogLevel::sllInfo, u"收钱吧当日签到"_s);
    if (!shellServices().checkInShouQianBaDaily())
        return;
    TKivLogger::Log(SynLogLevel::sllInfo, u"更新最后TERMINAL SN KE"_s);
    shellServices().loadShouQianBaTerminal();
}

void TMainForm::showEvent(QShowEvent* event)
{
    TBaseForm::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    if (!TAppInfo(m_appPath).IsAutoStartLDT())
        return;
    for (const char16_t* command : {u"mmiLDTSetupClick", u"mmiPhoneLogClick"}) {
        if (QWidget* form = TMainCommandDispatcher::Ensure(
                TMainCommandDispatcher::MenuWindow(QString::fromUtf16(command)), nullptr)) {
            form->showMinimized();
            form->hide();
            // The caller-ID window starts its device; the call log has none.
            if (auto* device = dynamic_cast<IStationDeviceWindow*>(form))
                device->StartDevice();
        }
    }
}

void TMainForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier)) {
        shellServices().ejectVisualCard();
        event->accept();
        return;
    }
    // The main window is no dialog: Escape does not close it.
    if (event->key() == Qt::Key_Escape)
        return;
    TBaseForm::keyPressEvent(event);
}

void TMainForm::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F11 && TAppInfo(m_appPath).IsShowKeXian())
        shellServices().showKeXianGreeting();
    TBaseForm::keyReleaseEvent(event);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // A double click on the menu bar takes the front-desk shortcuts away.
    if (watched == mmMain && event->type() == QEvent::MouseButtonDblClick) {
        for (const char16_t* name :
             {u"mmiReceiveAdd", u"mmiReceiveBrowse", u"mmiFastInvoice", u"mmiRoomState",
              u"mmiConsumeState", u"mmiAttendance", u"mmiWorkerInputConsume"})
            Item(QString::fromUtf16(name))->setShortcut(QKeySequence());
    }
    return TBaseForm::eventFilter(watched, event);
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_terminated) {
        TBaseForm::closeEvent(event);
        return;
    }
    const TMainFormLogic::ExitChoice choice =
        m_quitWithoutAsking ? TMainFormLogic::ExitChoice::Exit : TMainFormLogic::AskExit();
    m_quitWithoutAsking = false;
    if (choice == TMainFormLogic::ExitChoice::Stay) {
        event->ignore();
        return;
    }
    if (choice == TMainFormLogic::ExitChoice::Shutdown) {
        for (const QString& program : TMainFormLogic::CompanionPrograms(m_appPath))
            shellServices().killProcessByName(program);
        shellServices().shutdownComputer();
    }
    shellServices().startDailyJobs(this, 0);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != this && window->isVisible())
            window->close();
    }
    TMainCommandDispatcher::Free(TMainCommandDispatcher::MenuWindow(u"mmiLDTSetupClick"_s));
    if (const TMainCommand* finger = TMainCommands::Find(u"NFingerPrintClick"_s))
        TMainCommandDispatcher::Free(finger->other);
    storeLayout();
    QThread::msleep(30);
    SetForceClose(true);
    TBaseForm::closeEvent(event);
}

bool TMainFormLogic::InstallInterfaceTranslations()
{
    static bool installed = [] {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), u"qtbase"_s, u"_"_s,
                              QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            delete translator;
            return false;
        }
        return QCoreApplication::installTranslator(translator);
    }();
    return installed;
}

QString TMainFormLogic::LayoutFile(const QString& aAppPath)
{
    return TAppInfo::WithTrailingSlash(aAppPath) + u"GridIni/MainForm.ini"_s;
}

void TMainForm::restoreLayout()
{
    const QString file = TMainFormLogic::LayoutFile(m_appPath);
    if (!QFile::exists(file))
        return;
    const TIniFile ini(file);
    const QByteArray geometry =
        QByteArray::fromBase64(ini.ReadString(u"TMainForm"_s, u"Geometry"_s, QString()).toLatin1());
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
}

void TMainForm::storeLayout() const
{
    const QString file = TMainFormLogic::LayoutFile(m_appPath);
    QDir().mkpath(QFileInfo(file).absolutePath());
    TIniFile ini(file);
    ini.WriteString(u"TMainForm"_s, u"Geometry"_s, QString::fromLatin1(saveGeometry().toBase64()));
}

// The command surface ------------------------------------------------------------------

void TMainForm::buildCommandSurface(QLayout* aButtons)
{
    RegisterShellForms();
    m_dispatcher = new TMainCommandDispatcher(this);
    QHash<QString, QMenu*> menus;
    for (const QString& name : TMainCommands::Popups()) {
        auto* popup = new QMenu(this);
        popup->setObjectName(name);
        menus.insert(name, popup);
        m_popupMenus.insert(name, popup);
        m_dispatcher->SetPopup(name, popup);
    }
    for (const TMenuEntry& e : TMainCommands::Menus()) {
        QMenu* parent = e.parent.isEmpty() ? nullptr : menus.value(e.parent);
        QAction* item = nullptr;
        if (e.kind == TMenuKind::Submenu) {
            QMenu* menu = parent ? parent->addMenu(e.caption) : mmMain->addMenu(e.caption);
            menu->setObjectName(e.item);
            menus.insert(e.item, menu);
            item = menu->menuAction();
            item->setObjectName(e.item);
            m_items.insert(e.item, item);
            connect(menu, &QMenu::aboutToShow, this, &TMainForm::RefreshCommandStates);
        } else {
            item = Item(e.item);
            item->setText(e.caption);
            if (parent)
                parent->addAction(item);
            else
                mmMain->addAction(item);
            if (!e.handler.isEmpty()) {
                const QString handler = e.handler;
                connect(item, &QAction::triggered, this,
                        [this, handler, item] { m_dispatcher->Run(handler, item->text()); });
            }
        }
        if (!e.shortcut.isEmpty())
            item->setShortcut(e.shortcut);
        if (e.hidden)
            item->setVisible(false);
        if (e.disabled)
            item->setEnabled(false);
    }
    Item(u"mmiCheckAcc"_s)->setCheckable(true);
    // The actions: an item bound to one runs the same command; the shortcuts of the
    // actions without an item work on the window itself.
    for (const TActionEntry& a : TMainCommands::Actions()) {
        QAction* action = Item(a.action);
        addAction(action);
        if (!a.shortcut.isEmpty())
            action->setShortcut(a.shortcut);
        if (!a.handler.isEmpty()) {
            const QString handler = a.handler;
            connect(action, &QAction::triggered, this, [this, handler] { m_dispatcher->Run(handler); });
        }
    }
    for (const TButtonEntry& b : TMainCommands::Buttons()) {
        QPushButton* button = nullptr;
        if (b.button == u"sbbtnDestineRoom"_s) {
            button = sbbtnDestineRoom;
        } else if (b.button == u"btnQX4"_s) {
            button = btnQX4;
        } else {
            button = new QPushButton(b.caption, this);
            button->setObjectName(b.button);
            button->setMinimumSize(96, 64);
        }
        if (button != btnQX4)
            aButtons->addWidget(button);
        m_buttons.insert(b.button, button);
        const QString handler = b.handler;
        connect(button, &QPushButton::clicked, this, [this, handler] { m_dispatcher->Run(handler); });
    }
    btnQX4->setText(u"找客服"_s);
    installCodedCommands();
    RefreshCommandStates();
}

void TMainForm::RefreshCommandStates()
{
    // Only what this disables for an absent window is enabled again here, so that the
    // initialisation's own switches stay as they were set.
    const auto apply = [this](QObject* aTarget, bool aAvailable, const auto& aEnabled,
                              const auto& aSetEnabled) {
        const bool heldOff = m_heldOffForAbsentWindow.contains(aTarget);
        if (!aAvailable && aEnabled()) {
            aSetEnabled(false);
            m_heldOffForAbsentWindow.insert(aTarget);
        } else if (aAvailable && heldOff) {
            aSetEnabled(true);
            m_heldOffForAbsentWindow.remove(aTarget);
        }
    };
    for (const TMenuEntry& e : TMainCommands::Menus()) {
        if (e.kind != TMenuKind::Item)
            continue;
        QAction* item = FindItem(e.item);
        if (!item)
            continue;
        // An item with nothing behind it yet (no handler: its window is still to come) is
        // grey rather than a click that does nothing.
        apply(
            item, !e.handler.isEmpty() && m_dispatcher->IsAvailable(e.handler),
            [item] { return item->isEnabled(); }, [item](bool aOn) { item->setEnabled(aOn); });
    }
    for (const TButtonEntry& b : TMainCommands::Buttons()) {
        QPushButton* button = m_buttons.value(b.button);
        if (!button)
            continue;
        apply(button, m_dispatcher->IsAvailable(b.handler),
              [button] { return button->isEnabled(); },
              [button](bool aOn) { button->setEnabled(aOn); });
    }
}

void TMainForm::installCodedCommands()
{
    TMainCommandDispatcher& d = *m_dispatcher;
    const auto row = [](const char16_t* aHandler) {
        return TMainCommands::Find(QString::fromUtf16(aHandler));
    };
    d.SetCoded(u"mmiQuitClick"_s, [this] { close(); });
    d.SetCoded(u"mmiAwokeInfoClick"_s, [this] { RefreshAwokeAndNotice(); });
    // The item opens the room screen and, while it shows, closes it again.
    d.SetCoded(u"mmiRoomForMonitorsClick"_s,
               [this, opened = std::make_shared<QPointer<QWidget>>()] {
                   if (*opened && (*opened)->isVisible()) {
                       (*opened)->close();
                       return;
                   }
                   *opened = TExtensionScreenGateway::OpenRoomStateScreen(this, 1, -1);
               });
    // The first tea and ranking screens, without an owner, where they stand.
    d.SetCoded(u"pmmiTeaForMonitorClick"_s, [] {
        TExtensionScreenGateway::OpenScreen(TExtensionScreenGateway::Screen::Tea, nullptr,
                                            u"茶水扩展屏 (一)"_s, -1);
    });
    d.SetCoded(u"mmPKForMonitorClick"_s, [] {
        TExtensionScreenGateway::OpenScreen(TExtensionScreenGateway::Screen::Ranking, nullptr,
                                            u"PK扩展屏"_s, -1);
    });
    d.SetCoded(u"pmmiImprestClick"_s, [this, c = row(u"pmmiImprestClick")] {
        if (gShopWorkerQueueParameter.IsUseImprest)
            m_dispatcher->RunModal(c->form);
    });
    d.SetCoded(u"mmiReceiveAddClick"_s, [this] { openReceiveAdd(); });
    d.SetCoded(u"actOpenCheckoutExecute"_s, [this] { openCheckoutWindow(); });
    d.SetCoded(u"mmiClientFindClick"_s, [this] { findMember(); });
    d.SetCoded(u"mmiCheckAccClick"_s, [this] {
        QAction* item = Item(u"mmiCheckAcc"_s);
        if (setCheckAccountTimer)
            setCheckAccountTimer(item->isChecked());
        else
            SetCheckAccountMode(item->isChecked());
    });
    d.SetCoded(u"N104Click"_s, [this, c = row(u"N104Click")] {
        if (!m_dispatcher->Passes(*c))
            return;
        // Created once (the initialisation may have made it), shown modally, never freed.
        QWidget* scanner = TMainCommandDispatcher::Ensure(c->form, this);
        if (!scanner)
            return;
        scanner->setAttribute(Qt::WA_DeleteOnClose, false);
        if (!scanner->isWindow())
            scanner->setWindowFlag(Qt::Window, true);
        TMainCommandDispatcher::RunModalLoop(*scanner);
    });
    d.SetCoded(u"mmiPhotoSettingClick"_s, [this] { askPhotoSetting(); });
    d.SetCoded(u"mmiCompelVerificationClinetCanMoneySetClick"_s,
               [this, c = row(u"mmiCompelVerificationClinetCanMoneySetClick")] {
                   if (!m_dispatcher->Passes(*c))
                       return;
                   if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney)
                       m_dispatcher->RunModal(c->form);
                   else
                       MsgBox(u"未启用强制校验会员余额功能!"_s, msgBoxCaption(), MB::ICONINFORMATION);
               });
    d.SetCoded(u"NFingerPrintClick"_s, [this] { chooseFingerPrint(); });
    d.SetCoded(u"mmiGetLocalDataClick"_s, [this] { refreshLocalData(); });
    d.SetCoded(u"mmiUpdateSmartDataClick"_s, [] { TKivService::SendUpdateSmartData(QString()); });
    d.SetCoded(u"mmiTopicClick"_s, [] {
        if (TMainCommandDispatcher::LinkUp(TLinkCheck::Remote, u"系统检查"_s))
            MsgBox(u"连接正常"_s, msgBoxCaption(), MB::ICONINFORMATION);
    });
    d.SetCoded(u"mmiOpenDoorClick"_s, [this] {
        const QFileInfo tool(m_appPath + u"OpenDoor.exe"_s);
        if (tool.isFile() && tool.isExecutable())
            shellServices().startProgram(tool.absoluteFilePath());
    });
    d.SetCoded(u"mmiQX4Click"_s, [this] { startRemoteSupport(); });
    d.SetCoded(u"btnQX4Click"_s, [this] { startRemoteSupport(); });
    d.SetCoded(u"NViewExceptionClick"_s, [this] { viewLogFolder(); });
    d.SetCoded(u"NExceptionLogViewerClick"_s, [this] { openLogViewer(); });
    d.SetCoded(u"mmTestexpClick"_s, [this] { openTestWindow(); });
}

void TMainForm::openReceiveAdd()
{
    const TMainCommand* c = TMainCommands::Find(u"mmiReceiveAddClick"_s);
    if (!m_dispatcher->Passes(*c))
        return;
    // The open order entry is reused and reset to a new bill; one that declines is closed.
    QWidget* cash = m_dispatcher->ShowSingle(c->form, QString(), false);
    if (!cash)
        return;
    const QVariant show = cash->property("IsShowForm");
    if (show.isValid() && !show.toBool()) {
        cash->close();
        return;
    }
    cash->show();
    cash->raise();
    cash->activateWindow();
    cash->setWindowState(cash->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
}

void TMainForm::openCheckoutWindow()
{
    const TMainCommand* c = TMainCommands::Find(u"actOpenCheckoutExecute"_s);
    if (!m_dispatcher->Passes(*c))
        return;
    if (!TMainCommandDispatcher::IsRegistered(c->form))
        return;
    // An open order entry may hold an unsaved bill: it closes through its own guard, and
    // one that refuses stays in front instead of being thrown away.
    if (QPointer<QWidget> open = TMainCommandDispatcher::Living(c->form)) {
        if (!open->close()) {
            open->show();
            open->raise();
            open->activateWindow();
            return;
        }
        delete open.data();
    }
    QWidget* cash = TMainCommandDispatcher::Ensure(c->form, nullptr);
    if (!cash)
        return;
    cash->setAttribute(Qt::WA_DeleteOnClose, true);
    if (CdsDSSM)
        CdsDSSM->cdsReceive->Close();
    TClassicCashierGateway::AddToCheckOut(*cash, QString(), true);
}

void TMainForm::findMember()
{
    const TMainCommand* c = TMainCommands::Find(u"mmiClientFindClick"_s);
    if (!m_dispatcher->Passes(*c))
        return;
    if (const auto& find = memberGateway().FindClient)
        find(nullptr);
}

void TMainForm::askPhotoSetting()
{
    const TMainCommand* c = TMainCommands::Find(u"mmiPhotoSettingClick"_s);
    if (!m_dispatcher->Passes(*c))
        return;
    const TAppInfo info(m_appPath);
    const QString first = info.SystemIniNodeValue(u"IPCamera"_s, u"ManageCode1"_s).trimmed();
    const QString second = info.SystemIniNodeValue(u"IPCamera"_s, u"ManageCode2"_s).trimmed();
    // Without a code set at the station nobody reaches the camera settings.
    if (first.isEmpty() && second.isEmpty())
        return;
    QString code;
    if (!InputQuery(u"请输入管理密码"_s, u"\r管理密码"_s, code))
        code.clear();
    if (!TManageCode::Matches(first, code) && !TManageCode::Matches(second, code))
        return;
    m_dispatcher->RunModal(c->form, QString(), [code](QWidget& aForm) {
        TMainCommandDispatcher::ApplyPresets(aForm, {{"Password", code}}, QString());
    });
}

void TMainForm::chooseFingerPrint()
{
    const TMainCommand* c = TMainCommands::Find(u"NFingerPrintClick"_s);
    if (!m_dispatcher->Passes(*c))
        return;
    const int device = TAppInfo(m_appPath).GetUseFingerDev();
    if (device == 1)
        m_dispatcher->RunModal(c->form);
    else if (device == 0)
        m_dispatcher->RunModal(c->other);
}

void TMainForm::refreshLocalData()
{
    if (gIsChain)
        RunGetLocalData(nullptr, true, m_appPath);
    TKivService::ReadSpeakOption(TProjectType::MainEXE);
    TMainFormLogic::LoadSpeakOption();
}

void TMainForm::startRemoteSupport()
{
    QLibrary library(m_appPath + u"QX4StarterDll.dll"_s);
    if (!library.load())
        return;
    using StartFunction = void (*)();
    if (auto start = reinterpret_cast<StartFunction>(library.resolve("StartQX4Client")))
        start();
    library.unload();
}

void TMainForm::viewLogFolder()
{
    QString logFile;
    GetSynLogFileName(logFile);
    shellServices().openUrl(QUrl::fromLocalFile(QFileInfo(logFile).absolutePath()));
}

void TMainForm::openLogViewer()
{
    const QFileInfo tool(m_appPath + u"日志查看器.exe"_s);
    if (tool.isFile() && tool.isExecutable()) {
        shellServices().startProgram(tool.absoluteFilePath());
        return;
    }
    m_dispatcher->RunModal(TMainCommands::Find(u"NExceptionLogViewerClick"_s)->form);
}

void TMainForm::openTestWindow()
{
    // A new window on every choice.
    QWidget* test = TFormRegistry::Create<TTestForm>(nullptr);
    if (!test)
        return;
    test->setAttribute(Qt::WA_DeleteOnClose, true);
    m_testForms.removeAll(nullptr);
    m_testForms << test;
    test->show();
}
