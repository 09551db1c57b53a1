/*
 * Runs the station's start-up against a loopback server and a temporary station folder. The
 * parameterised cases each arrange one condition, run Init, and compare its answer and the message
 * box with the expected ones. The remaining tests log in fully and check the context values,
 * shared datasets and step lines, or cancel the login through RunStation and check that everything
 * is freed. Arrangements must come before Init, since it reads the station's settings and
 * connects.
 */
#include "StationFixture.h"

#include "StationMain.h"

#include "Screenshot.h"
#include "datamodules/SharedDataModules.h"
#include "dataset/ClientDataSet.h"

#include "rpc/RpcFrame.h"
#include "rpc/RpcSocket.h"

#include <QDir>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// One row of the start-up table. An empty message means that no box may appear, which is not the
// same as success: LoginCancelled has ok false and no message.
struct StartupCase
{
    // Also becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores. The test body compares it to choose the cancelled login.
    const char* name;
    // Runs after SetUp and before the welcome form exists. It takes the base fixture because
    // StartupTest is declared further down; the cases cast to it where they need its helpers.
    std::function<void(StationFixture&)> arrange;
    bool ok;
    QString message; // the one box shown, or none
};

// A server that is full: it answers every hello with its refusal, on the
// port the station knows.
class FullServer
{
public:
    FullServer(quint16 port, RpcTlsSettings tls)
    {
        // Listening starts before the thread does, so a station connecting right after
        // construction finds the port open. The thread captures tls by value because the parameter
        // is gone once the constructor returns.
        m_listener.listen(port, true);
        m_thread = std::thread([this, tls] {
            // Serves one connection at a time and ends when accept returns a negative value, which
            // is what closing the listener in the destructor brings about.
            for (int fd; (fd = m_listener.accept()) >= 0;) {
                RpcSocket peer;
                // An exception leaving the thread function would terminate the whole test program.
                // Catching ERpcError inside the loop means that a station which hangs up or times
                // out costs only its own connection.
                try {
                    peer.adopt(fd, tls, 2000);
                    peer.readFrame(2000);
                    RpcReply refused;
                    refused.ok = false;
                    refused.errorClass = u"ERpcServerBusy"_s;
                    refused.errorMessage = u"服务器连接数已达上限 (500), 请稍后再试"_s;
                    peer.writeFrame(RpcFrame::encodeReply(refused), 2000);
                } catch (const ERpcError&) {
                }
            }
        });
    }
    ~FullServer()
    {
        // Close comes before join: the thread may be blocked in accept, and join would then wait
        // for it without end.
        m_listener.close();
        m_thread.join();
    }

private:
    RpcListener m_listener;
    std::thread m_thread;
};

// The using lines and small accessors make protected fixture members public, because the case
// lambdas live outside the class and reach them through a cast.
class StartupTest : public StationFixture, public ::testing::WithParamInterface<StartupCase>
{
public:
    using StationFixture::exec;
    using StationFixture::writeStation;
    TestServer& testServer() { return *server; }
    QString stationFolder() const { return station; }
    TScopedShellServices& shell() { return services; }
    void makeServerFull()
    {
        const quint16 port = server->port();
        const RpcTlsSettings tls = server->tls();
        server->stop();
        full = std::make_unique<FullServer>(port, tls);
    }
    void TearDown() override
    {
        StationFixture::TearDown();
        full.reset();
    }

    std::unique_ptr<FullServer> full;
};

// The step lines expected for a fingerprint device setting. With -1 there are ten; with 0 or above
// the fingerprint line goes in at index 6, after the login window's line and before the shop
// groups', making eleven.
QStringList shownWithout(int aDevice)
{
    QStringList texts = {u"正在连接服务器,请稍候..."_s,
                         u"正在校验连锁店信息,请稍候..."_s,
                         u"店号检查成功"_s,
                         u"正在同步服务器时间,请稍候..."_s,
                         u"加载系统参数..."_s,
                         u"正在创建登录窗体,请稍候..."_s,
                         u"正在加载店组数据,请稍候..."_s,
                         u"正在加载缓存数据,请稍候..."_s,
                         u"检查报表升级..."_s,
                         u"正在创建主窗体,请稍候..."_s};
    if (aDevice >= 0)
        texts.insert(6, u"正在加载指纹数据,请稍候..."_s);
    return texts;
}

} // namespace

TEST_P(StartupTest, RunsItsStepsInOrderOrEndsWithOneMessage)
{
    const StartupCase& c = GetParam();
    c.arrange(*this);
    TWelcomeForm welcome(nullptr, station);
    welcome.RunLogin = typing(u"admin"_s, QString::fromUtf16(AdminPassword));
    // name is a const char pointer, so it is wrapped in std::string to compare the text and not
    // the address.
    if (std::string(c.name) == "LoginCancelled")
        welcome.RunLogin = [](TLoginForm& aLogin) {
            aLogin.reject();
            return aLogin.result();
        };
    welcome.show();
    EXPECT_EQ(welcome.Init(), c.ok);
    if (c.message.isEmpty()) {
        EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.lastText().toStdString();
    } else {
        // Stops the test on a wrong count, so first() below is never called on an empty list.
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.lastText(), c.message);
        // The mask keeps only the icon bits, so the buttons in the same flags do not matter.
        EXPECT_EQ(boxes.shown().first().flags & MB::ICONMASK, MB::ICONINFORMATION);
    }
    EXPECT_EQ(LoginForm, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StartupTest,
    ::testing::Values(
        StartupCase{"HappyPath", [](StationFixture&) {}, true, {}},
        StartupCase{"NoSystemIni",
                    [](StationFixture& f) {
                        QFile::remove(static_cast<StartupTest&>(f).stationFolder() +
                                      u"System.ini"_s);
                    },
                    false, u"配置文件不存在 System.ini, 连接失败"_s},
        StartupCase{"ServerDown",
                    [](StationFixture& f) { static_cast<StartupTest&>(f).testServer().stop(); },
                    false, u"连接服务器失败, 请检查设置和网络!"_s},
        StartupCase{"ServerFull",
                    [](StationFixture& f) { static_cast<StartupTest&>(f).makeServerFull(); },
                    false, u"服务器连接数已达上限 (500), 请稍后再试"_s},
        // Something else answers at the server's address (or the server has
        // a certificate the station has not pinned).
        StartupCase{"AnotherCertificate",
                    [](StationFixture& f) {
                        // SetUp has already written valid settings. Only the fingerprint is
                        // replaced, so address, port and login stay right and the certificate is
                        // the one thing that can fail.
                        const TIniFile ini(static_cast<StartupTest&>(f).stationFolder() +
                                           u"System.ini"_s);
                        ini.WriteString(u"DataSnap"_s, u"TLSFingerprint"_s,
                                        QString(u"00:"_s).repeated(31) + u"00"_s);
                    },
                    false, u"服务器证书不符"_s},
        StartupCase{
            "UnknownShop",
            [](StationFixture& f) { static_cast<StartupTest&>(f).writeStation(u"099"_s, -1); },
            false, u"您的连锁店信息设置错误，请联系系统管理员！ 店号检测失败!"_s},
        StartupCase{"LoginCancelled", [](StationFixture&) {}, false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StationFixture, StartUpFillsTheContextAndTheSharedDatasets)
{
    TWelcomeForm welcome(nullptr, station);
    welcome.show();
    saveScreenshot(welcome, u"WelcomeForm"_s);
    ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
    EXPECT_EQ(welcome.Shown(), shownWithout(-1));
    EXPECT_EQ(welcome.windowTitle(), u"欢迎界面"_s);
    EXPECT_EQ(gUserName, u"admin"_s);
    EXPECT_EQ(gShopID, u"001"_s);
    QSqlQuery name =
        server->server().store().exec(u"SELECT F_NAME FROM T_SHOP WHERE F_ID = '001'"_s);
    ASSERT_TRUE(name.next());
    EXPECT_EQ(gShopName, name.value(0).toString());
    EXPECT_TRUE(gIsChain);
    EXPECT_FALSE(gCurMonth.isEmpty());
    EXPECT_EQ(gShopList, u"'001','002'"_s);
    // The chain's administrator is a user of every shop.
    EXPECT_EQ(gUserShopID, QString());
    EXPECT_FALSE(gPopedomValue.isEmpty());
    EXPECT_EQ(gProjectCaption, u"悦心保健沐足会所"_s);
    EXPECT_EQ(gWorkstationName, u"前台一"_s);
    EXPECT_EQ(StationDataModules()->Cds().cdsRoom->RecordCount(), 30);
    for (const QString& folder : {u"GridIni"_s, u"BackgroundGridini"_s, u"LocalData"_s})
        EXPECT_TRUE(QDir(station + folder).exists()) << folder.toStdString();
    // The login was journalled and remembered.
    QSqlQuery log = server->server().store().exec(
        u"SELECT F_USERNAME, F_OPERATION, F_SHOPID FROM T_LOGINLOG"_s);
    ASSERT_TRUE(log.next());
    EXPECT_EQ(log.value(1).toString(), u"登录"_s);
    EXPECT_EQ(log.value(2).toString(), u"001"_s);
    EXPECT_FALSE(TAppInfo(station).LastLoginDateTime().isEmpty());
    // Server and station agree on the time: the clock is left alone.
    EXPECT_TRUE(clock.setTimes.isEmpty());
    // Every step's line is whole on the picture, the longest one too.
    QString longest;
    // The width is checked for every line in pixels. The longest line for the picture is picked by
    // character count instead, and the first one wins a tie.
    for (const QString& text : welcome.Shown()) {
        EXPECT_LE(welcome.lblInfo->fontMetrics().horizontalAdvance(text),
                  welcome.lblInfo->contentsRect().width())
            << text.toStdString();
        if (text.size() > longest.size())
            longest = text;
    }
    welcome.lblInfo->setText(longest);
    saveScreenshot(welcome, u"WelcomeFormLongestStep"_s);
}

TEST_F(StationFixture, TheComputerListNamesTheShopBeforeTheStationsOwnSetting)
{
    exec(u"UPDATE T_USER SET F_SHOPID = NULL WHERE F_USERNAME = 'admin'"_s);
    // The list says PC-7 with shop 002, the machine answers pc-7, and the station file says 001.
    // Getting 002 shows both that the list wins and that letter case is ignored.
    server->setComputers({{u"PC-7"_s, u"002"_s}});
    services->serialNumber = [] { return u"pc-7"_s; };
    TWelcomeForm welcome(nullptr, station);
    ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
    EXPECT_EQ(gShopID, u"002"_s);
    // A user of every shop sees every shop.
    EXPECT_EQ(gShopList, u"'001','002'"_s);
    EXPECT_EQ(gUserShopID, QString());
}

TEST_F(StationFixture, FingerprintTemplatesLoadOnlyWithAReaderSetting)
{
    // Two user templates, for shops 001 and 002, and one worker template for 001. A station of
    // shop 001 must therefore load one of each; two users would mean the shop filter is lost.
    exec(u"INSERT INTO T_FINGERPRINTS (F_ID, F_TYPE, F_IDENTITYID, F_FINGER, F_FINGERPRINT, "
         u"F_SHOPID) VALUES ('1', '用户授权', 'admin', '右手食指', 'T1', '001'), "
         u"('2', '管理授权', 'W1', '右手食指', 'T2', '001'), "
         u"('3', '用户授权', 'cashier', '右手食指', 'T3', '002')"_s);
    // 0 is a real reader setting, and only -1 means none, so the boundary is tested from both
    // sides.
    for (const int device : {-1, 0, 1}) {
        SCOPED_TRACE(device);
        writeStation(u"001"_s, device);
        TWelcomeForm welcome(nullptr, station);
        ASSERT_TRUE(startUp(welcome)) << boxes.lastText().toStdString();
        EXPECT_EQ(welcome.Shown(), shownWithout(device));
        const TClientDataSet& users = *StationDataModules()->Base().cdsFingerPrintsUser;
        const TClientDataSet& workers = *StationDataModules()->Base().cdsFingerPrintsWorker;
        // A dataset that was not loaded may be inactive, so it counts as 0 without asking for its
        // records.
        EXPECT_EQ(users.Active() ? users.RecordCount() : 0, device >= 0 ? 1 : 0);
        EXPECT_EQ(workers.Active() ? workers.RecordCount() : 0, device >= 0 ? 1 : 0);
        // Each pass needs fresh modules and a fresh pool, or datasets loaded for one device
        // setting would still be there for the next.
        FreeStationDataModules();
        TestServer::removePool();
    }
}

TEST_F(StationFixture, CancellingTheLoginEndsTheProgramWithEverythingFreed)
{
    // RunStation makes its own welcome form, so the login answer is passed in. A cancelled login
    // is a normal end: the exit code is 0 and no box appears.
    const int code = RunStation(station, [](TLoginForm& aLogin) {
        aLogin.reject();
        return aLogin.result();
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(StationDataModules(), nullptr);
    EXPECT_EQ(WelcomeForm, nullptr);
    EXPECT_TRUE(boxes.shown().isEmpty());
    // The pool of the run is gone: the next one is new and has lent nothing yet.
    EXPECT_EQ(GetConnectionPool().ConnIndex(), -1);
}
