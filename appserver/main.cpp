#include "core/AppServer.h"

#include "Exception.h"
#include "LocalZone.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

// Starts the application server and runs until SIGINT or SIGTERM. The
// sessions run on threads of their own, so the main thread only waits.
int main(int argc, char** argv)
{
    // Whatever the server writes (the database, its journals) is its user's
    // alone, also when started under the usual umask 022.
    ::umask(077);
    readyLocalZone();
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr); // inherited by every thread

    QCoreApplication app(argc, argv);
    try {
        const AppServerSettings settings = AppServerSettings::read(
            QCoreApplication::applicationDirPath(), QCoreApplication::arguments());
        if (settings.printFingerprint) {
            // What the stations pin (scripts/run.sh writes it beside their
            // connection settings).
            const QString fingerprint = AppServer::prepareCertificate(settings.tls);
            std::printf("%s\n", qPrintable(fingerprint));
            return fingerprint.isEmpty() ? 1 : 0;
        }
        AppServer server(settings);
        server.start();
        int received = 0;
        sigwait(&stopSignals, &received);
        appServerLog(u"应用服务器停止"_s);
        server.stop();
    } catch (const Exception& e) {
        appServerLog(e.message());
        return 1;
    }
    return 0;
}
