#include "LoginFrm.h"
#include "MainFrm.h"
#include "ShellServices.h"
#include "WelcomeFrm.h"

#include "ConnectionPool.h"
#include "IniFile.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "LocalClock.h"
#include "LocalZone.h"
#include "MessageBox.h"
#include "core/AppServer.h"
#include "store/DemoShop.h"
#include "store/Store.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The application server on loopback over a demo chain, and a station folder of its shop
// "001" as the setup command writes it. The administrator's password is "bench".
struct StartupBench
{
    QTemporaryDir dir;
    std::unique_ptr<AppServer> server;
    QString station;

    explicit StartupBench(const DemoShopOptions& chain)
    {
        AppServerSettings s;
        s.port = 0;
        s.loopbackOnly = true;
        s.user = u"bench"_s;
        s.password = u"bench-pass"_s;
        s.store.file = dir.filePath(u"kiv.db"_s);
        {
            Store store(s.store);
            store.open();
            QSqlDatabase db = store.database();
            DemoShop::create(db, chain, u"bench"_s);
        }
        server = std::make_unique<AppServer>(s);
        server->start();
        station = dir.path() + u"/station/"_s;
        QDir().mkpath(station);
        const TIniFile ini(station + u"System.ini"_s);
        ini.WriteString(u"DataSnap"_s, u"UserName"_s, s.user);
        ini.WriteString(u"DataSnap"_s, u"Password"_s, s.password);
        // The bench server speaks plain TCP on loopback.
        ini.WriteString(u"DataSnap"_s, u"TLS"_s, u"0"_s);
        ini.WriteString(u"Shop"_s, u"ID"_s,
                        TKivSystem::PowerEncry(u"001"_s, TKivAppInfo(station).SettingsCipherKey()));
        ini.WriteString(u"FingerPrints"_s, u"Device"_s, u"-1"_s);
        ini.WriteString(u"DataBase"_s, u"File"_s, u"127.0.0.1"_s);
        QFile connection(station + u"dsDataBase.Connection"_s);
        if (connection.open(QIODevice::WriteOnly))
            connection.write("Port=" + QByteArray::number(server->port()) + "\r\n");
        TFixedConnectionPool::SetLogFunction([](const QString&) {});
    }
};

DemoShopOptions largeChain()
{
    DemoShopOptions o;
    o.shops = 50;
    o.roomsPerShop = 100;
    o.handTagsPerShop = 100;
    o.workersPerShop = 20;
    o.goods = 2000;
    o.members = 1000;
    return o;
}

StartupBench& bench(int64_t aChain)
{
    static StartupBench demo{DemoShopOptions{}};
    if (aChain == 0)
        return demo;
    static StartupBench large{largeChain()};
    return large;
}

// One start-up: from the program's start (the welcome window made) to the login window,
// and from a correct login to the main window shown; the download's share of the second.
void BM_StartUp(benchmark::State& state)
{
    StartupBench& b = bench(state.range(0));
    RecordingMessageBox boxes;
    FakeLocalClock clock;
    TScopedShellServices services;
    services->localClock = &clock;
    double toLogin = 0, toMain = 0, download = 0;
    for (auto _ : state) {
        QElapsedTimer started;
        started.start();
        qint64 loginShown = 0, loggedIn = 0, downloadStart = 0, downloadEnd = 0;
        {
            TWelcomeForm welcome(nullptr, b.station);
            welcome.show();
            welcome.OnInfo = [&](const QString& aText) {
                if (aText == u"正在加载缓存数据,请稍候..."_s)
                    downloadStart = started.nsecsElapsed();
                else if (aText == u"检查报表升级..."_s)
                    downloadEnd = started.nsecsElapsed();
            };
            welcome.RunLogin = [&](TLoginForm& aLogin) {
                aLogin.show();
                QCoreApplication::processEvents();
                loginShown = started.nsecsElapsed();
                aLogin.edtName->setText(u"admin"_s);
                aLogin.edtPwd->setText(u"bench"_s);
                aLogin.PasswordLogin();
                loggedIn = started.nsecsElapsed();
                return aLogin.result();
            };
            if (!welcome.Init()) {
                state.SkipWithError(boxes.lastText().toStdString().c_str());
                return;
            }
        }
        TMainForm mainForm(nullptr, b.station);
        mainForm.show();
        QCoreApplication::processEvents();
        const qint64 mainShown = started.nsecsElapsed();
        toLogin += double(loginShown) / 1e9;
        toMain += double(mainShown - loggedIn) / 1e9;
        download += double(downloadEnd - downloadStart) / 1e9;
        mainForm.SetForceClose(true);
        FreeStationDataModules();
        FreeConnectionPool();
    }
    const double n = double(state.iterations());
    if (state.range(0) == 1)
        std::printf("The 50-shop download inside start-up: %.1f ms (goal < 300 ms, ratio %.3g)\n",
                    download / n * 1e3, download / n * 1e3 / 300);
    state.counters["to_login_s"] = toLogin / n;
    state.counters["login_to_main_s"] = toMain / n;
    state.counters["download_s"] = download / n;
    state.counters["download_share"] = toMain > 0 ? download / toMain : 0;
}
// 0: the demo chain of a first start (2 shops); 1: 50 shops, 2,000 goods, 1,000 workers.
BENCHMARK(BM_StartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

constexpr char kChildToLogin[] = "--child-to-login";

// What a cashier waits for when the program is started: a new process (loading the
// program's libraries, the application object, the welcome window and its server check)
// until the login window shows. The child is this program with the same libraries as the
// station; it says when the login window is up and ends there.
void BM_ProcessStartToLogin(benchmark::State& state)
{
    StartupBench& b = bench(0);
    for (auto _ : state) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer started;
        started.start();
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kChildToLogin), b.station});
        QByteArray said;
        while (!said.contains("login-shown") && child.waitForReadyRead(30000))
            said += child.readAllStandardOutput();
        const double seconds = double(started.nsecsElapsed()) / 1e9;
        child.waitForFinished(30000);
        if (!said.contains("login-shown")) {
            state.SkipWithError("the login window did not show");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ProcessStartToLogin)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The child of BM_ProcessStartToLogin.
int childToLogin(int argc, char** argv)
{
    QApplication app(argc, argv);
    RecordingMessageBox boxes;
    TScopedShellServices services;
    TWelcomeForm welcome(nullptr, QString::fromLocal8Bit(argv[2]));
    welcome.show();
    welcome.RunLogin = [](TLoginForm& aLogin) {
        aLogin.show();
        QCoreApplication::processEvents();
        std::fputs("login-shown\n", stdout);
        std::fflush(stdout);
        return 0;
    };
    welcome.Init();
    FreeConnectionPool();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The process as the station's and the server's mains ready it.
    readyLocalZone();
    if (argc == 3 && std::strcmp(argv[1], kChildToLogin) == 0)
        return childToLogin(argc, argv);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
