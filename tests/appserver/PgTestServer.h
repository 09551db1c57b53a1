#pragma once

#include "store/StoreDriver.h"

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>

#include <functional>

// A private, throw-away PostgreSQL server for the tests: a fresh cluster in a
// temporary folder, reached only through a unix socket in that folder, started
// on first use and stopped when the tests end. Under root it runs as the
// "postgres" user (the server refuses to run as root).
class PgTestServer
{
public:
    // The running server; null when this machine cannot run one, and then
    // unavailableReason() says why (for GTEST_SKIP).
    static PgTestServer* get();
    static QString unavailableReason();
    static void stopServer();
    // The connections the server takes, set before the first get(): the tests need few, a
    // server under many stations one a session.
    static int& maxConnections()
    {
        static int n = 60;
        return n;
    }

    // Store settings of a new database on the server: empty, or with the
    // schema already applied (copied from a template made once, which is
    // much faster than creating it again).
    StoreSettings newDatabase(bool withSchema = true);

    ~PgTestServer();

private:
    PgTestServer() = default;
    bool start(QString& why);
    void createDatabase(const QString& name, const QString& templateName);
    void dropIfUnused(const QString& database);
    // Runs work on a connection to the server's own database, closed and removed after.
    void onServerDatabase(const std::function<void(QSqlDatabase&)>& work);
    static QString folderTemplate();

    // Databases made after one that is dropped; a test may hold a few at once.
    static constexpr int KeptDatabases = 4;

    QTemporaryDir m_dir{folderTemplate()};
    QString m_bin;
    QStringList m_asUser; // the command prefix that runs a program as the server's user
    bool m_running = false;
    int m_databases = 0;
    bool m_haveTemplate = false;
};
