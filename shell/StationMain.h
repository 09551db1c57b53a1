#pragma once

// The station's entry point in a library, so that tests reach it: the services every
// window and the shell use, then the start-up, the main window and the message loop.
// The caller has made the application object (TKivApplication).

// The real dialogs, the server-address questions, the connection-state window, the window
// services, the machine's part of the shell services and the process log.
void InstallStationServices();

#include <QString>

#include <functional>

class TLoginForm;

// Runs the start-up sequence and, after a login, the main window until it closes; frees the
// connection pool, the alert window and the shared data modules on every path. Answers the
// program's exit code. aAppPath: the station folder (the executable's when empty);
// aRunLogin: how the login window is shown (modally when empty).
int RunStation(const QString& aAppPath = QString(), std::function<int(TLoginForm&)> aRunLogin = {});
