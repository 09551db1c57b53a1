#include "core/AppServer.h"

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
