#pragma once

#include "TestServer.h"

#include "LoginFrm.h"
#include "ShellServices.h"
#include "WelcomeFrm.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "DateTime.h"
#include "FingerPrint.h"
#include "IniFile.h"
#include "KivAppInfo.h"
#include "KivSystem.h"
#include "LocalClock.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "store/UserPassword.h"

#include <QFile>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The demo chain on a loopback server and a station folder set up for its shop "001"
// as the setup command writes it, with the shell's machine hooks replaced, every message
// box recorded, and the context values cleared before and after.
class StationFixture : public ::testing::Test
{
protected:
    static constexpr const char16_t* AdminPassword = u"admin-Pa55";

    void SetUp() override
    {
        qputenv("KIV_ADMIN_PASSWORD", QString::fromUtf16(AdminPassword).toUtf8());
        // Over TLS, pinned to the server's own certificate, as run.sh sets
        // a station up.
        server = makeServer();
        qunsetenv("KIV_ADMIN_PASSWORD");
        station = dir.path() + QStringLiteral("/");
        writeStation(QStringLiteral("001"), -1);
        services->localClock = &clock;
        clearContext();
    }
    // The server of the test, on a database of its own: by default SQLite.
    virtual std::unique_ptr<TestServer> makeServer()
    {
        return std::make_unique<TestServer>(TestServer::OwnCertificate{});
    }
    void TearDown() override
    {
        FreeStationDataModules();
        TestServer::removePool();
        SetConnectionPoolConfigSource({});
        clearContext();
    }

    static void clearContext()
    {
        for (QString* v : {&gUserName, &gPopedomValue, &gUserShopID, &gShopList, &gShopID,
                           &gShopName, &gCurMonth, &gWorkstationName, &gProjectCaption})
            v->clear();
        gIsChain = false;
        gSystemParameter = TSystemParameter();
        gShopWorkerQueueParameter = TShopWorkerQueueParameter();
    }

    void writeStation(const QString& aShop, int aFingerDevice)
    {
        const TIniFile ini(station + QStringLiteral("System.ini"));
        ini.WriteString(QStringLiteral("DataSnap"), QStringLiteral("UserName"),
                        QString::fromUtf16(TestServer::User));
        ini.WriteString(QStringLiteral("DataSnap"), QStringLiteral("Password"),
                        QString::fromUtf16(TestServer::Password));
        ini.WriteString(QStringLiteral("DataSnap"), QStringLiteral("CallTimeout"),
                        QStringLiteral("5000"));
        ini.WriteString(QStringLiteral("DataSnap"), QStringLiteral("TLSFingerprint"),
                        server->fingerprint());
        ini.WriteString(QStringLiteral("DataBase"), QStringLiteral("File"),
                        QStringLiteral("127.0.0.1"));
        ini.WriteString(QStringLiteral("Option"), QStringLiteral("WorkstationName"),
                        QStringLiteral("前台一"));
        ini.WriteString(QStringLiteral("Shop"), QStringLiteral("ID"),
                        TKivSystem::PowerEncry(aShop, TKivAppInfo(station).SettingsCipherKey()));
        ini.WriteString(QStringLiteral("FingerPrints"), QStringLiteral("Device"),
                        QString::number(aFingerDevice));
        QFile connection(station + QStringLiteral("dsDataBase.Connection"));
        if (connection.open(QIODevice::WriteOnly))
            connection.write("Port=" + QByteArray::number(server->port()) + "\r\n");
    }

    void exec(const QString& sql, const QVariantList& values = {})
    {
        server->server().store().exec(sql, values);
    }

    // A login window answer: the given name and password typed and 登录 pressed.
    static std::function<int(TLoginForm&)> typing(const QString& aName, const QString& aPassword)
    {
        return [aName, aPassword](TLoginForm& aLogin) {
            aLogin.edtName->setText(aName);
            aLogin.edtPwd->setText(aPassword);
            aLogin.PasswordLogin();
            return aLogin.result();
        };
    }

    // Start-up with the admin's login; answers Init.
    bool startUp(TWelcomeForm& aWelcome)
    {
        aWelcome.RunLogin = typing(QStringLiteral("admin"), QString::fromUtf16(AdminPassword));
        return aWelcome.Init();
    }

    QTemporaryDir dir;
    QString station;
    std::unique_ptr<TestServer> server;
    RecordingMessageBox boxes;
    TScopedShellServices services;
    FakeLocalClock clock;
};
