#pragma once

#include <QString>

#include <functional>

// What the shared windows need from the rest of the station, reached through one
// process-wide set of hooks that the start-up fills in. Every hook has a harmless default,
// so windows and their tests run without a server, a logger or a login.
struct TWindowServices {
    // The program version shown in the message window.
    std::function<QString()> version = [] { return QString(); };
    // The tenant code (empty until the station has learned it) and the station's shop id.
    std::function<QString()> tenantCode = [] { return QString(); };
    std::function<QString()> shopId = [] { return QString(); };
    // True while the last health check of the pooled connections found a dead one.
    std::function<bool()> isReconnecting = [] { return false; };
    // The connection check before an operation: true when the needed link is down (the
    // data-connection-state window is then open).
    std::function<bool(bool aNeedRemote, const QString& aActionName)> isConnectionLost =
        [](bool, const QString&) { return false; };
    // The server's last synchronisation time of the current shop; may raise.
    std::function<QString()> lastSynDateTime = [] { return QString(); };
    // The folder beside the executable, where "System.ini" lies; tests point it elsewhere.
    std::function<QString()> programFolder;
};

TWindowServices& windowServices();

// "System.ini" beside the executable.
QString systemIniPath();
