#include "core/AppServer.h"

#include "rpc/RpcCertificate.h"
#include "rpc/RpcClient.h"
#include "rpc/RpcScram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

int modeOf(const QString& path)
{
    struct stat st{};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 0777);
}

// The umask servers usually run under, for the test's time.
class WideUmask
{
public:
    WideUmask() : m_old(::umask(022)) {}
    ~WideUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

AppServerSettings settingsFor(const QString& db)
{
    AppServerSettings s;
    s.port = 0;
    s.loopbackOnly = true;
    s.user = u"kivds"_s;
    s.password = u"pa55"_s;
    s.store.file = db;
    return s;
}

} // namespace

// The database holds password digests: after a first run under umask 022 the
// folder the server made is 0700 and the database with its journals 0600; a
// database an older server left readable is narrowed on the next start.
TEST(DataFiles, TheDatabaseAndItsFolderAreTheServerUsersAlone)
{
    WideUmask umask;
    QTemporaryDir dir;
    const QString data = dir.filePath(u"run"_s);
    const QString db = data + u"/kiv.db"_s;
    {
        AppServer server(settingsFor(db));
        server.start();
        EXPECT_EQ(modeOf(data), 0700);
        EXPECT_EQ(modeOf(db), 0600);
        for (const QString& journal : QStringList{db + u"-wal"_s, db + u"-shm"_s}) {
            if (QFile::exists(journal)) {
                EXPECT_EQ(modeOf(journal), 0600) << journal.toStdString();
            }
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(db).constData(), 0644), 0);
    AppServer again(settingsFor(db));
    again.start();
    EXPECT_EQ(modeOf(db), 0600);
}

// The passwords the first start shows once are kept beside the database for
// whoever missed them, in a file only the server user may read; a later start
// on the same database leaves the file as it was.
TEST(DataFiles, TheFirstStartKeepsItsPasswordsInAPrivateFile)
{
    WideUmask umask;
    const QByteArray given = qgetenv("KIV_ADMIN_PASSWORD");
    qunsetenv("KIV_ADMIN_PASSWORD");
    QTemporaryDir dir;
    const QString db = dir.filePath(u"kiv.db"_s);
    const QString kept = dir.filePath(u"initial-passwords.txt"_s);
    QByteArray first;
    {
        AppServer server(settingsFor(db));
        server.start();
        EXPECT_EQ(modeOf(kept), 0600);
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        first = file.readAll();
        const QStringList lines = QString::fromUtf8(first).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_EQ(lines.size(), 2) << first.toStdString();
        EXPECT_TRUE(lines.at(0).startsWith(u"管理员 admin 的初始密码: "_s)) << first.toStdString();
        EXPECT_GT(lines.at(0).size(), QString(u"管理员 admin 的初始密码: "_s).size());
        EXPECT_TRUE(lines.at(1).contains(u"收银员 "_s)) << first.toStdString();
    }
    AppServer again(settingsFor(db));
    again.start();
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), first);
    if (!given.isNull())
        qputenv("KIV_ADMIN_PASSWORD", given);
}

// TLS is on unless AppServer.ini turns it off: the first start makes the
// server its key and certificate in the data folder, readable by the server
// user only, and later starts keep them (the stations have pinned it). A
// station pinning that certificate logs in; in plain TCP nothing does.
TEST(DataFiles, TheFirstStartMakesItsOwnCertificateAndKeepsIt)
{
    WideUmask umask;
    QTemporaryDir dir;
    const QString data = dir.filePath(u"run"_s);
    {
        QFile ini(dir.filePath(u"AppServer.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[DataSnap]\r\nUserName=kivds\r\nPassword=pa55\r\n[MQTT]\r\nEnabled=0\r\n");
    }
    const QStringList args{u"appserver"_s, u"--db"_s,   data + u"/kiv.db"_s,
                           u"--port"_s,    u"0"_s,      u"--loopback"_s};
    const AppServerSettings s = AppServerSettings::read(dir.path(), args);
    ASSERT_TRUE(s.tls.enabled);
    EXPECT_EQ(s.tls.certFile, data + u"/appserver.crt"_s);
    EXPECT_EQ(s.tls.keyFile, data + u"/appserver.key"_s);
    QString fingerprint;
    {
        AppServer server(s);
        server.start();
        EXPECT_EQ(modeOf(data), 0700);
        EXPECT_EQ(modeOf(s.tls.certFile), 0600);
        EXPECT_EQ(modeOf(s.tls.keyFile), 0600);
        fingerprint = rpcCertificateFileSha256(s.tls.certFile);
    }
    AppServer again(s);
    again.start();
    EXPECT_EQ(rpcCertificateFileSha256(s.tls.certFile), fingerprint);

    RpcClientSettings c;
    c.port = again.port();
    c.user = u"kivds"_s;
    c.password = u"pa55"_s;
    c.tls.enabled = true;
    c.tls.pinnedSha256 = fingerprint.toLower().remove(u':');
    RpcClient pinned(std::make_unique<RpcTcpTransport>(c));
    EXPECT_NO_THROW(pinned.open());
    c.tls = {};
    RpcClient plain(std::make_unique<RpcTcpTransport>(c));
    EXPECT_THROW(plain.open(), ESocketError);
    // A certificate without its key (or the other way round) is not replaced
    // behind the stations' backs: the server says what is missing.
    again.stop();
    ASSERT_TRUE(QFile::remove(s.tls.keyFile));
    AppServer broken(s);
    EXPECT_THROW(broken.start(), EConvertError);
}

// AppServer.ini may keep the SCRAM keys of the DataSnap password instead of
// the password: a station with the password logs in, a wrong one does not,
// and keys that are incomplete stop the start instead of locking everyone out.
TEST(DataFiles, TheDataSnapLoginMayBeKeptAsItsKeys)
{
    QTemporaryDir dir;
    const RpcScramKeys keys = RpcScramKeys::derive(u"pa55-测试"_s);
    auto write = [&](const QByteArray& lines) {
        QFile ini(dir.filePath(u"AppServer.ini"_s));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write("[DataSnap]\r\nUserName=kivds\r\n" + lines + "[TLS]\r\nEnabled=0\r\n");
    };
    const QByteArray keyLines = "Salt=" + keys.salt.toBase64() + "\r\nIterations=" +
                                QByteArray::number(keys.iterations) + "\r\nStoredKey=" +
                                keys.storedKey.toBase64() + "\r\nServerKey=" +
                                keys.serverKey.toBase64() + "\r\n";
    write(keyLines);
    const QStringList args{u"appserver"_s, u"--db"_s, dir.filePath(u"kiv.db"_s),
                           u"--port"_s,    u"0"_s,    u"--loopback"_s};
    AppServerSettings s = AppServerSettings::read(dir.path(), args);
    EXPECT_TRUE(s.password.isEmpty());
    s.mqttEnabled = false;
    AppServer server(s);
    server.start();
    RpcClientSettings c;
    c.port = server.port();
    c.user = u"kivds"_s;
    c.password = u"pa55-测试"_s;
    RpcClient right(std::make_unique<RpcTcpTransport>(c));
    EXPECT_NO_THROW(right.open());
    c.password = u"pa55"_s;
    RpcClient wrong(std::make_unique<RpcTcpTransport>(c));
    EXPECT_THROW(wrong.open(), EAuthenticationError);

    write(keyLines.left(keyLines.indexOf("StoredKey")));
    EXPECT_THROW(AppServerSettings::read(dir.path(), args), EConvertError);
}
