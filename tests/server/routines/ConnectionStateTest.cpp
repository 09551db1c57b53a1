/*
 * Checks the link tests, the report of a lost link, the status line watch and the start of
 * companion programs. The fixture answers the remote link question itself from remoteUp, counts
 * the calls and collects the reports, so a test sets the flag, calls a function and reads both.
 * The reporter and the companion hooks are process-wide, so TearDown takes them out again. The
 * watch is fed readings by hand and needs no server.
 */
#include "ConnectionState.h"

#include "../journal/InProcessServer.h"
#include "Exception.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Report
{
    QString action;
    bool local = false, needRemote = false, remote = false;
};

class ConnectionStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The lambda writes into this fixture, so it must be gone before the fixture is; TearDown
        // resets it.
        SetConnectionStateReporter([this](const QString& a, bool l, bool n, bool r) {
            reports.append({a, l, n, r});
        });
        server.replace(u"TSystemRule.GetRemoteConnectionState"_s,
                       [this](RpcSession&, const RpcParams&, RpcParams& out) {
                           ++remoteCalls;
                           out.push_back(rpcParam<bool>(0, remoteUp));
                       });
    }
    void TearDown() override
    {
        SetConnectionStateReporter(nullptr);
        SetCompanionProgramHooks(nullptr, nullptr);
    }

    InProcessServer server;
    QList<Report> reports;
    int remoteCalls = 0;
    bool remoteUp = true;
};

void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

} // namespace

TEST_F(ConnectionStateTest, LinksUpMeanNothingIsShown)
{
    EXPECT_TRUE(IsLocalConnectionOk());
    EXPECT_TRUE(IsConnectionOk(false));
    // An action that needs the local link alone must not cost a remote call, so the count stays 0
    // here and becomes 1 with the next check.
    EXPECT_EQ(remoteCalls, 0);
    EXPECT_TRUE(IsConnectionOk(true));
    EXPECT_EQ(remoteCalls, 1);
    EXPECT_FALSE(IsConnectionLost(true, u"编辑员工"_s));
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(ConnectionStateTest, ARemoteLinkDownOrFailingShowsTheWindow)
{
    remoteUp = false;
    EXPECT_FALSE(IsRemoteConnectionOk());
    EXPECT_TRUE(IsConnectionLost(true, u"会员充值"_s));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].action, u"会员充值"_s);
    EXPECT_TRUE(reports[0].local);
    EXPECT_TRUE(reports[0].needRemote);
    EXPECT_FALSE(reports[0].remote);
    // The same outage is no loss for an action that does not need the remote link.
    EXPECT_FALSE(IsConnectionLost(false, u"会员充值"_s));

    // An exception from the remote rule has to reach the caller as false, not as a throw.
    server.replace(u"TSystemRule.GetRemoteConnectionState"_s,
                   [](RpcSession&, const RpcParams&, RpcParams&) {
                       throw EDatabaseError(u"中心服务器无响应"_s);
                   });
    EXPECT_FALSE(IsRemoteConnectionOk());
}

// The status bar's line about the local link over a run of readings.
TEST(ConnectionStateWatch, SaysWhenTheLinkWentAndWhenItCameBack)
{
    const QString down = u"连接服务器失败, 请检查设置和网络!"_s;
    // Changed is true on a transition only. A good first reading leaves the text empty because
    // nothing was lost before, a second bad reading in a row changes nothing, and the good text
    // appears after a loss and then stays.
    const struct
    {
        bool ok;
        bool changed;
        QString text;
    } readings[] = {
        {true, false, QString()}, {false, true, down},         {false, false, down},
        {true, true, u"连接正常"_s}, {true, false, u"连接正常"_s}, {false, true, down},
    };
    TConnectionStateWatch watch;
    for (const auto& r : readings) {
        SCOPED_TRACE(r.text.toStdString());
        EXPECT_EQ(watch.Update(r.ok), r.changed);
        EXPECT_EQ(watch.Text(), r.text);
        EXPECT_EQ(watch.IsLocalOk(), r.ok);
    }
}

TEST_F(ConnectionStateTest, CompanionsStartFromTheProgramFolderOnceAndOnlyWhenPresent)
{
    QTemporaryDir dir;
    QFile ini(dir.filePath(u"System.ini"_s));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    // The batch list is split at semicolons and its empty entry is skipped. ../out.exe is created
    // below, so its absence from the started programs is not due to a missing file.
    ini.write("[Option]\r\nKivTTSAutoRun=1\r\nKivTTSFileName=tts.exe\r\n"
              "KivZOLVAttAutoRun=1\r\nKivZOLVAttFileName=att.exe\r\n"
              "KivZOLVSmartAutoRun=1\r\nKivZOLVSmartFileName=smart.exe\r\n"
              "KivRestServiceAutoRun=0\r\nKivRestServiceFileName=rest.exe\r\n"
              "BatchAutoRunApplicationNames=one.exe;;two.exe;../out.exe;/bin/sh\r\n");
    ini.close();
    for (const char* name : {"tts.exe", "smart.exe", "rest.exe", "one.exe", "two.exe"})
        touch(dir.filePath(QString::fromLatin1(name)));
    touch(dir.filePath(u"../out.exe"_s));

    QStringList started;
    QString workingFolder;
    // The first hook takes the place of a real launch and reports success; the second says which
    // program already runs.
    SetCompanionProgramHooks(
        [&](const QString& program, const QString& folder) {
            started << QFileInfo(program).fileName();
            workingFolder = folder;
            return true;
        },
        [](const QString& program) { return program.endsWith(u"smart.exe"_s); });
    const QStringList result = AutoRunCompanionPrograms(dir.path());
    // att.exe is missing, smart.exe already runs, rest.exe is switched off,
    // and nothing outside the program folder is started.
    EXPECT_EQ(started, (QStringList{u"tts.exe"_s, u"one.exe"_s, u"two.exe"_s}));
    EXPECT_EQ(result.size(), 3);
    EXPECT_EQ(QDir(workingFolder), QDir(dir.path()));
    QFile::remove(dir.filePath(u"../out.exe"_s));
}

TEST(ConnectionStateProcesses, ARunningProcessIsFoundByItsFileNameInAnyCase)
{
    const QString self = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    // The folder is made up and the name is in capitals, yet this very test program must be found.
    EXPECT_TRUE(IsProcessRunning(u"/some/other/folder/"_s + self.toUpper()));
    EXPECT_FALSE(IsProcessRunning(u"没有这个程序.exe"_s));
    EXPECT_FALSE(GetLocalComputerName().isEmpty());
    EXPECT_LE(GetLocalComputerName().size(), 15);
}
