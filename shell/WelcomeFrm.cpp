#include "WelcomeFrm.h"

#include "LoginFrm.h"
#include "ShellServices.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "ConnectionState.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "LocalClock.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "PictureResource.h"
#include "System/GetLocalDataFrm.h"
#include "datamodules/GetParameterUnt.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConnectAliveRuleClient.h"
#include "proxies/FingerPlateRuleClient.h"
#include "proxies/ShopGroupRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/SystemRuleClient.h"
#include "rpc/RpcValue.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

TWelcomeForm* WelcomeForm = nullptr;

namespace {

std::unique_ptr<TSharedDataModules>& stationModules()
{
    static std::unique_ptr<TSharedDataModules> modules;
    return modules;
}

// The station folder with its trailing "/".
QString stationPathOf(const QString& aAppPath)
{
    return TAppInfo::WithTrailingSlash(aAppPath.isEmpty() ? TAppInfo::ExecutableFolder()
                                                          : aAppPath);
}

void informationBox(const QString& aText)
{
    MsgBox(aText, msgBoxCaption(), MB::ICONINFORMATION);
}

// The program clock stands in when no station clock is installed; it is never set.
class ProgramClock : public LocalClock
{
public:
    bool setLocalTime(const QDateTime&) override
    {
        m_lastError = u"no station clock"_s;
        return false;
    }
};

} // namespace

TSharedDataModules* StationDataModules()
{
    return stationModules().get();
}

void FreeStationDataModules()
{
    stationModules().reset();
}

TWelcomeForm::TWelcomeForm(QWidget* parent, const QString& aAppPath)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_appPath(stationPathOf(aAppPath))
{
    setObjectName(u"WelcomeForm"_s);
    setWindowTitle(u"欢迎界面"_s);
    setFixedSize(441, 330);

    imgMain = new QLabel(this);
    imgMain->setObjectName(u"imgMain"_s);
    imgMain->setScaledContents(true);
    imgMain->setGeometry(rect());
    try {
        TPictureResource().FillJpgRes(imgMain, u"About_JPG"_s);
    } catch (const Exception&) {
        // Without the picture the window stays plain; start-up goes on.
    }

    lblInfo = new QLabel(u"..."_s, this);
    lblInfo->setObjectName(u"lblInfo"_s);
    QFont info(u"宋体"_s);
    info.setPixelSize(20);
    lblInfo->setFont(info);
    lblInfo->setStyleSheet(u"color: white; background: transparent;"_s);
    lblInfo->setGeometry(12, 330 - 60, 441 - 24, 28);

    pbMain = new QProgressBar(this);
    pbMain->setObjectName(u"pbMain"_s);
    pbMain->setRange(0, 0); // runs on its own: the steps have no known length
    pbMain->setTextVisible(false);
    pbMain->setGeometry(0, 330 - 18, 441, 18);

    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    RunLogin = [](TLoginForm& aLogin) { return aLogin.exec(); };
}

TWelcomeForm::~TWelcomeForm()
{
    if (WelcomeForm == this)
        WelcomeForm = nullptr;
}

void TWelcomeForm::ShowInfo(const QString& aText)
{
    m_shown << aText;
    if (OnInfo)
        OnInfo(aText);
    lblInfo->setText(aText);
    lblInfo->repaint();
}

void TWelcomeForm::Step()
{
    ++m_steps;
    imgMain->repaint();
}

// A failure no step names (a failing parameter load, shop list or download) ends start-up
// with its message like the others instead of escaping the entry point.
bool TWelcomeForm::Init()
{
    try {
        return run();
    } catch (const Exception& e) {
        informationBox(e.message());
        return false;
    }
}

bool TWelcomeForm::run()
{
    // 1. The pool reads the station's own settings; the process log.
    const QString appPath = m_appPath;
    SetConnectionPoolConfigSource([appPath] {
        TDSPoolConfig config;
        config.ReadConfig(appPath, TKivAppInfo(appPath).DataBaseFile());
        return config;
    });
    TKivLogger::InitSynLog(appPath + u"log"_s, appPath);

    // 2. Station settings and folders.
    const TAppInfo info(appPath);
    try {
        gWorkstationName = info.WorkstationName();
        if (gWorkstationName.isEmpty())
            gWorkstationName = GetLocalComputerName().left(15);
        for (const QString& folder : {u"GridIni"_s, u"BackgroundGridini"_s, u"LocalData"_s})
            info.CheckConfigureFile(folder);
    } catch (const Exception& e) {
        informationBox(e.message());
        return false;
    }
    Step();

    // 3. The environment (fixed formats; nothing to set on this system).
    TKivSystem::CheckDateFormat();
    TKivSystem::SetupWin98();

    // 4. The server.
    if (!Connect())
        return false;

    // 5. The shared data modules, for the program's life.
    if (!stationModules())
        stationModules() = std::make_unique<TSharedDataModules>(appPath);

    // 6. The station's shop.
    if (!ResolveStationShop())
        return false;

    // 7. The clock.
    SynchroniseClock();

    // 8. The parameters and the business month.
    ShowInfo(u"加载系统参数..."_s);
    Step();
    LoadSystemParameters(nullptr, appPath);
    gCurMonth = TSystemRuleClient().GetCurMonthByShopId(gShopID);

    // 9. The fingerprint templates, when the station has a reader.
    ShowInfo(u"正在创建登录窗体,请稍候..."_s);
    Step();
    if (info.GetUseFingerDev() >= 0) {
        ShowInfo(u"正在加载指纹数据,请稍候..."_s);
        LoadFingerPrintsData();
        Step();
    }

    // 10. The login.
    if (!LogIn())
        return false;

    // 11. The shop group and the cache.
    LoadShopGroup();

    // 12. The caption; the report templates are checked by the background worker.
    gProjectCaption = gSystemParameter.ProjectCaption;
    ShowInfo(u"检查报表升级..."_s);
    Step();
    shellServices().scheduleWork(1006);
    ShowInfo(u"正在创建主窗体,请稍候..."_s);
    Step();
    return true;
}

bool TWelcomeForm::Connect()
{
    ShowInfo(u"正在连接服务器,请稍候..."_s);
    try {
        TKivAppInfo(m_appPath).SetDataBaseFileName(true);
        GetConnectionPool();
    } catch (const Exception& e) {
        informationBox(e.message());
        return false;
    }
    // The flag only chooses the log's writer; no failure here stops start-up.
    try {
        if (TSystemRuleClient().GetFlagBool(u"system.log.errPushWxWork"_s))
            TKivLogger::SetDefaultWriter();
    } catch (const Exception& e) {
        TKivLogger::LogException(e, u"TWelcomeForm.errPushWxWork"_s);
    }
    try {
        TConnectAliveRuleClient alive;
    } catch (const ERpcVersionError& e) {
        // Settings and network are fine: the server is of another version,
        // and its own words say what to do.
        informationBox(e.message());
        return false;
    } catch (const ERpcServerBusy& e) {
        // The server is there but full: its own words ask to try later.
        informationBox(e.message());
        return false;
    } catch (const ERpcCertificateMismatch& e) {
        // Something answers at the server's address that is not our server
        // (or the server has a new certificate the station has not pinned).
        informationBox(e.message());
        return false;
    } catch (const Exception&) {
        informationBox(ServerUnreachableText());
        return false;
    }
    QCoreApplication::processEvents();
    return true;
}

bool TWelcomeForm::ResolveStationShop()
{
    ShowInfo(u"正在校验连锁店信息,请稍候..."_s);
    try {
        QString shop =
            TSystemRuleClient().GetShopIDFromComputerList(shellServices().serialNumber());
        if (shop.isEmpty())
            shop = TKivAppInfo(m_appPath).ShopID();
        gIsChain = true;
        TClientDataSet& shops = *StationDataModules()->Cds().cdsShop;
        shops.SetData(TShopRuleClient().GetAll(true));
        shops.Open();
        if (shop.isEmpty() || !shops.Locate(u"F_ID"_s, OleVariant(shop))) {
            informationBox(u"您的连锁店信息设置错误，请联系系统管理员！ 店号检测失败!"_s);
            return false;
        }
        gShopID = shops.FieldValue(u"F_ID").toString();
        gShopName = shops.FieldValue(u"F_NAME").toString();
        ShowInfo(u"店号检查成功"_s);
        return true;
    } catch (const Exception& e) {
        informationBox(e.message());
        return false;
    }
}

void TWelcomeForm::SynchroniseClock()
{
    ShowInfo(u"正在同步服务器时间,请稍候..."_s);
    ProgramClock programClock;
    LocalClock& clock = shellServices().localClock ? *shellServices().localClock : programClock;
    const ClockSyncResult r =
        SyncLocalClockWithServer([] { return TSystemRuleClient().SynchDateTime(); }, clock);
    // Linux seldom lets a program set the clock: the refusal is logged, start-up goes on.
    if (r.setAttempted && !r.set)
        TKivLogger::Log(SynLogLevel::sllError, u"本机时间未能与服务器同步: "_s + clock.lastError());
}

void TWelcomeForm::LoadFingerPrintsData()
{
    TSharedDataModules& modules = *StationDataModules();
    TFingerPlateRuleClient proxy;
    TClientDataSet& workers = *modules.Base().cdsFingerPrintsWorker;
    workers.SetData(proxy.GetLocalAll(u"管理授权"_s, gShopID));
    workers.Open();
    TClientDataSet& users = *modules.Base().cdsFingerPrintsUser;
    users.SetData(proxy.GetLocalAll(u"用户授权"_s, gShopID));
    users.Open();
}

bool TWelcomeForm::LogIn()
{
    auto login = std::make_unique<TLoginForm>(nullptr, m_appPath);
    LoginForm = login.get();
    hide();
    const int result = RunLogin(*login);
    login.reset();
    return result == QDialog::Accepted;
}

void TWelcomeForm::LoadShopGroup()
{
    ShowInfo(u"正在加载店组数据,请稍候..."_s);
    TShopGroupRuleClient().GetShopList(gUserShopID, gShopList);
    if (!gIsChain)
        return;
    show();
    ShowInfo(u"正在加载缓存数据,请稍候..."_s);
    Step();
    RunGetLocalData(nullptr, true, m_appPath);
}
