#include "core/AppServer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
