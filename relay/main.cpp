/*
 * Starts the relay as a console program: settings come from the file, the command line overrides
 * them, and the server then runs in the event loop. Exit code 2 means a bad setting, 1 means the
 * address or port could not be taken.
 */
#include "core/KivRelayServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDebug>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(u"relay"_s);

    QCommandLineParser parser;
    parser.setApplicationDescription(u"The shop's relay service for station messages."_s);
    parser.addHelpOption();
    const QCommandLineOption settingsOption(
        u"settings"_s, u"Settings file (default: Relay.ini beside the executable)."_s, u"file"_s);
    const QCommandLineOption addrOption(u"addr"_s, u"Address to listen on."_s, u"address"_s);
    const QCommandLineOption portOption(u"port"_s, u"Port to listen on."_s, u"port"_s);
    parser.addOptions({settingsOption, addrOption, portOption});
    // Ends the process itself for the help option or an unknown option, so the code below sees
    // only options that parsed.
    parser.process(app);

    const QString settingsFile = parser.isSet(settingsOption)
                                     ? parser.value(settingsOption)
                                     : QCoreApplication::applicationDirPath() + u"/Relay.ini"_s;
    TRelaySettings settings;
    try {
        // The file is read even when both overrides are given, so a bad port in it still ends the
        // program.
        settings = TRelaySettings::read(settingsFile);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "relay: %s\n", e.what());
        return 2;
    }
    if (parser.isSet(addrOption))
        settings.Addr = parser.value(addrOption);
    if (parser.isSet(portOption)) {
        bool ok = false;
        const uint port = parser.value(portOption).toUInt(&ok);
        // The same range as in the file: 1 to 65535, checked before the cast to 16 bits could wrap
        // 65537 to 1.
        if (!ok || port == 0 || port > 65535) {
            std::fprintf(stderr, "relay: bad port %s\n", qPrintable(parser.value(portOption)));
            return 2;
        }
        settings.Port = quint16(port);
    }

    // Declared after app, so it is destroyed first, while the application object still exists.
    TKivRelayServer server;
    if (!server.start(settings)) {
        std::fprintf(stderr, "relay: cannot listen on %s:%u: %s\n", qPrintable(settings.Addr),
                     unsigned(settings.Port), qPrintable(server.errorString()));
        return 1;
    }
    std::fprintf(stderr, "relay: listening on %s:%u\n", qPrintable(settings.Addr),
                 unsigned(server.serverPort()));
    return app.exec();
}
