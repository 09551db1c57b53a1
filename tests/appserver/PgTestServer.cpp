/*
 * Runs one throw-away PostgreSQL cluster per test program and hands out new databases in it. The
 * first call of get() makes the only attempt to start: find the programs, end clusters whose
 * owners are gone, then run initdb and pg_ctl. newDatabase() copies a template that is filled
 * once, and drops older databases as it goes. Connections use a Unix socket in the cluster's own
 * folder. A gtest environment stops the server after the last test, and one mutex guards the
 * shared state.
 */
#include "PgTestServer.h"

#include "store/Store.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QUuid>

#include <functional>
#include <memory>
#include <mutex>

#include <cerrno>
#include <csignal>

#include <pwd.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const QString SuperUser = u"kiv"_s;

// Guards the three variables below and, in newDatabase(), the template flag and the database
// counter.
std::mutex g_mutex;
std::unique_ptr<PgTestServer> g_server;
// Stays true after a failed start, so later calls of get() return null at once instead of trying
// again for every test.
bool g_tried = false;
QString g_reason;

// Debian keeps the server programs out of PATH, one folder per version.
QString serverBinFolder()
{
    const QString onPath = QStandardPaths::findExecutable(u"pg_ctl"_s);
    if (!onPath.isEmpty() && !QStandardPaths::findExecutable(u"initdb"_s).isEmpty())
        return QFileInfo(onPath).canonicalPath();
    QDir versions(u"/usr/lib/postgresql"_s);
    QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Compared as numbers, newest first: 16 comes before 9, which a comparison of texts would turn
    // round. A name that is no number counts as 0 and goes last.
    std::sort(found.begin(), found.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& v : found) {
        const QString bin = versions.filePath(v + u"/bin"_s);
        if (QFile::exists(bin + u"/initdb"_s) && QFile::exists(bin + u"/pg_ctl"_s))
            return bin;
    }
    return {};
}

// Blocks until the program ends and returns true only for a normal exit with code 0. Otherwise
// output holds the program's own text or the reason it did not start or finish. The command must
// not be empty, as its first entry is the program.
bool run(const QStringList& command, QString& output, int timeoutMs = 60000)
{
    QProcess p;
    // Error messages go to the error channel; merged, they land in output with the rest.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    if (!p.waitForStarted(5000)) {
        output = p.errorString();
        return false;
    }
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        // Gives the killed program time to go before its QProcess object is destroyed.
        p.waitForFinished(2000);
        output = u"timed out"_s;
        return false;
    }
    output = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QString lastLines(const QString& text)
{
    return text.trimmed().split(u'\n').mid(-5).join(u" | "_s);
}

// The file in a cluster's folder that names the test process owning it.
const QString OwnerFile = u"kiv-pg-owner"_s;

// Where clusters live: in memory when the machine has room there, for a throw-away cluster
// gains nothing from the disk and, with several test programs at once, waits on it.
QString clusterRoot()
{
    const QString shm = u"/dev/shm"_s;
    const QStorageInfo info(shm);
    // 2 GiB, or 2147483648 bytes. The first factor is a qint64 because the product is one more
    // than a 32-bit int can hold.
    constexpr qint64 Needed = qint64(2) * 1024 * 1024 * 1024;
    if (info.isValid() && info.isReady() && !info.isReadOnly() && info.bytesAvailable() > Needed &&
        QFileInfo(shm).isWritable())
        return shm;
    return QDir::tempPath();
}

// A test process killed by its time limit never stops its cluster: the server
// goes on holding memory and its folder gigabytes of disk. Every start first
// ends the clusters whose owner is gone.
void endOrphanedClusters(const QString& root)
{
    const QDir temp(root);
    for (const QString& name : temp.entryList({u"appserver_tests-*"_s, u"kiv-pg-*"_s},
                                              QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString folder = temp.filePath(name);
        QFile owner(folder + u'/' + OwnerFile);
        // A folder without a readable owner file is left alone: another test program may have just
        // made it and not yet written its id.
        if (!owner.open(QIODevice::ReadOnly))
            continue;
        const pid_t ownerPid = owner.readAll().trimmed().toInt();
        owner.close();
        // Signal 0 sends nothing and only asks whether the process exists. ESRCH alone proves it
        // gone; a refusal for lack of rights means it lives under another user. Ids of 0 or less
        // are skipped because kill() would take them for process groups, and 0 is also what
        // unreadable text converts to.
        if (ownerPid <= 0 || kill(ownerPid, 0) == 0 || errno != ESRCH)
            continue;
        QFile postmaster(folder + u"/data/postmaster.pid"_s);
        if (postmaster.open(QIODevice::ReadOnly)) {
            // The first line of postmaster.pid holds the server's process id.
            const pid_t serverPid = postmaster.readLine().trimmed().toInt();
            postmaster.close();
            // An immediate shutdown; the folder goes once the server has let go of it.
            if (serverPid > 0 && kill(serverPid, SIGQUIT) == 0) {
                // Waits in steps of a tenth of a second, 50 at most, so about five seconds.
                for (int i = 0; i < 50 && kill(serverPid, 0) == 0; ++i)
                    usleep(100000);
            }
        }
        QDir(folder).removeRecursively();
    }
}

// Stops the server once every test has run, while Qt is still up.
class PgEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { PgTestServer::stopServer(); }
};
// The variable exists so that registration runs during static initialisation, before the tests
// start. gtest takes ownership of the environment and deletes it.
[[maybe_unused]] const auto* const g_environment =
    ::testing::AddGlobalTestEnvironment(new PgEnvironment);

} // namespace

// Returns null when the server could not start; unavailableReason() then tells why. The lock is
// held during the whole start, so a second thread waits and gets the same server. A server that
// failed to start is destroyed here without calling pg_ctl, as m_running is still false.
PgTestServer* PgTestServer::get()
{
    std::lock_guard lock(g_mutex);
    if (!g_tried) {
        g_tried = true;
        std::unique_ptr<PgTestServer> server(new PgTestServer);
        if (server->start(g_reason))
            g_server = std::move(server);
    }
    return g_server.get();
}

QString PgTestServer::unavailableReason()
{
    std::lock_guard lock(g_mutex);
    return g_reason;
}

void PgTestServer::stopServer()
{
    // Declared outside the locked block, so the destructor, which waits for pg_ctl, runs after the
    // lock is released. g_tried stays true, so get() returns null from then on.
    std::unique_ptr<PgTestServer> server;
    {
        std::lock_guard lock(g_mutex);
        server = std::move(g_server);
    }
}

// Every failure returns false with its reason in why. m_running is set only at the very end, so
// the destructor never tries to stop a server that did not come up.
bool PgTestServer::start(QString& why)
{
    m_bin = serverBinFolder();
    if (m_bin.isEmpty()) {
        why = u"no PostgreSQL server programs (initdb, pg_ctl) on this machine"_s;
        return false;
    }
    if (!QSqlDatabase::isDriverAvailable(u"QPSQL"_s)) {
        why = u"Qt has no PostgreSQL driver (QPSQL) here"_s;
        return false;
    }
    if (!m_dir.isValid()) {
        why = u"no temporary folder"_s;
        return false;
    }
    // The root this cluster's folder was made in, and the plain temporary folder.
    const QString root = QFileInfo(m_dir.path()).absolutePath();
    // Both places are searched, because the choice of root depends on the free memory at the time
    // and an earlier run may have chosen differently.
    endOrphanedClusters(QDir::tempPath());
    if (root != QDir::tempPath())
        endOrphanedClusters(root);
    {
        // Written before initdb, so another test program that starts meanwhile finds a living
        // owner and leaves this folder alone.
        QFile owner(m_dir.filePath(OwnerFile));
        if (owner.open(QIODevice::WriteOnly))
            owner.write(QByteArray::number(static_cast<qint64>(getpid())));
    }
    // PostgreSQL refuses to run as root, so the folder goes to another user and the commands are
    // run as that user. For anyone else m_asUser stays empty and adds nothing to them.
    if (geteuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (!user)
            user = getpwnam("nobody");
        const QString runuser = QStandardPaths::findExecutable(
            u"runuser"_s, {u"/usr/sbin"_s, u"/sbin"_s, u"/usr/bin"_s});
        if (!user || runuser.isEmpty()) {
            why = u"running as root without a user (or runuser) to run the server as"_s;
            return false;
        }
        if (chown(QFile::encodeName(m_dir.path()).constData(), user->pw_uid, user->pw_gid) != 0) {
            why = u"cannot hand the temporary folder to the server's user"_s;
            return false;
        }
        // The two dashes end runuser's own options; what follows belongs to the command.
        m_asUser = {runuser, u"-u"_s, QString::fromLocal8Bit(user->pw_name), u"--"_s};
    }
    const QString data = m_dir.filePath(u"data"_s);
    QString out;
    // Trust lets the tests connect without a password. The C locale with UTF8 keeps the sort order
    // the same on every machine.
    if (!run(m_asUser + QStringList{m_bin + u"/initdb"_s, u"-D"_s, data, u"-A"_s, u"trust"_s,
                                    u"-U"_s, SuperUser, u"-E"_s, u"UTF8"_s, u"--locale=C"_s,
                                    u"--no-sync"_s},
             out)) {
        why = u"initdb failed: "_s + lastLines(out);
        return false;
    }
    // Socket only, no durability: a test cluster lives for one run.
    const QString options = u"-k %1 -c listen_addresses= -c fsync=off -c synchronous_commit=off "
                            u"-c full_page_writes=off -c max_connections=%2"_s.arg(m_dir.path())
                                .arg(maxConnections());
    // pg_ctl waits up to 30 seconds for the server to be ready. That is less than the 60 seconds
    // run() allows, so pg_ctl gets to report a slow start itself.
    if (!run(m_asUser + QStringList{m_bin + u"/pg_ctl"_s, u"-D"_s, data, u"-l"_s,
                                    m_dir.filePath(u"server.log"_s), u"-w"_s, u"-t"_s, u"30"_s,
                                    u"-o"_s, options, u"start"_s},
             out)) {
        // pg_ctl says little more than that it failed; the cause is in the server's log, so that
        // is added to the text.
        QFile log(m_dir.filePath(u"server.log"_s));
        if (log.open(QIODevice::ReadOnly))
            out += QString::fromLocal8Bit(log.readAll());
        why = u"the server did not start: "_s + lastLines(out);
        return false;
    }
    m_running = true;
    return true;
}

// Stops without a final checkpoint, as the data is not needed again. The members are destroyed
// after this body, so m_dir is still there while pg_ctl runs.
PgTestServer::~PgTestServer()
{
    if (!m_running)
        return;
    QString out;
    run(m_asUser + QStringList{m_bin + u"/pg_ctl"_s, u"-D"_s, m_dir.filePath(u"data"_s), u"-m"_s,
                               u"immediate"_s, u"-w"_s, u"stop"_s},
        out, 20000);
}

// The first call with a schema fills the template; later ones only copy it, which is quicker than
// building the schema for each test. Without a schema the database starts as PostgreSQL makes it.
StoreSettings PgTestServer::newDatabase(bool withSchema)
{
    StoreSettings s;
    s.driver = StoreSettings::Driver::Postgres;
    s.host = m_dir.path();
    // With TCP off, the port only forms part of the socket's file name. Several clusters can use
    // the same number, each in its own folder.
    s.port = 5432;
    s.user = SuperUser;
    std::lock_guard lock(g_mutex);
    if (withSchema && !m_haveTemplate) {
        s.database = u"kiv_template"_s;
        createDatabase(s.database, {});
        {
            // The block ends the store's life before the first copy: PostgreSQL refuses to copy a
            // template that others are connected to.
            Store store(s);
            store.open();
        }
        m_haveTemplate = true;
    }
    s.database = u"kiv_test_%1"_s.arg(++m_databases);
    createDatabase(s.database, withSchema ? u"kiv_template"_s : QString());
    // A test's databases are done with a few tests later; dropped, they leave the cluster
    // small instead of growing by one database per test.
    if (m_databases > KeptDatabases)
        dropIfUnused(u"kiv_test_%1"_s.arg(m_databases - KeptDatabases));
    return s;
}

QString PgTestServer::folderTemplate()
{
    // The prefix must match a pattern in endOrphanedClusters(), or folders left behind would not
    // be found.
    return clusterRoot() + u"/kiv-pg-XXXXXX"_s;
}

// Connects to the postgres database, since a database cannot be dropped over a connection to
// itself. The work opens the connection and handles a failure; the name is new each time, so calls
// do not share a connection.
void PgTestServer::onServerDatabase(const std::function<void(QSqlDatabase&)>& work)
{
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, name);
        db.setHostName(m_dir.path());
        db.setPort(5432);
        db.setUserName(SuperUser);
        db.setDatabaseName(u"postgres"_s);
        work(db);
        db.close();
    }
    // Comes after the inner block, because Qt wants every handle to a connection gone before it is
    // removed.
    QSqlDatabase::removeDatabase(name);
}

void PgTestServer::dropIfUnused(const QString& database)
{
    onServerDatabase([&](QSqlDatabase& db) {
        if (!db.open())
            return;
        // Still open somewhere (a test holding two databases): kept, dropping it would
        // wait on its connections.
        QSqlQuery q(db);
        q.prepare(u"SELECT count(*) FROM pg_stat_activity WHERE datname = ?"_s);
        q.addBindValue(database);
        if (q.exec() && q.next() && q.value(0).toInt() == 0)
            q.exec(u"DROP DATABASE IF EXISTS "_s + database);
    });
}

void PgTestServer::createDatabase(const QString& database, const QString& templateName)
{
    onServerDatabase([&](QSqlDatabase& db) {
        const bool opened = db.open();
        QSqlQuery q(db);
        // A database name cannot be bound as a value, so it is put into the text. It is not quoted
        // either, so names must stay plain lower-case ones such as kiv_test_7.
        QString sql = u"CREATE DATABASE "_s + database;
        if (!templateName.isEmpty())
            sql += u" TEMPLATE "_s + templateName;
        const bool created = opened && q.exec(sql);
        // When the connection did not open, no statement ran and the cause is in the connection,
        // not in the query.
        const QString error = opened ? q.lastError().text() : db.lastError().text();
        // Marks the running test as failed but does not stop it; newDatabase() still returns its
        // settings.
        EXPECT_TRUE(created) << error.toStdString();
    });
}
