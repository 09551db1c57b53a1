#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Whether the links an operation needs are up: the local one from this
// station to the application server (as the pool's last health check found
// it) and the remote one from the application server to the chain's central
// server. For the user-interface thread.

bool IsRemoteConnectionOk();
bool IsLocalConnectionOk();
// The remote link is asked only when the local one is up.
bool IsConnectionOk(bool aNeedRemote);
// True when a needed link is down, after the connection-state window has
// been shown (through the reporter below).
bool IsConnectionLost(bool aNeedRemote, const QString& aActionName);

// What the status bar says about the local link, from IsLocalConnectionOk()
// read every second or so: nothing while the link has been up since start,
// the pool's ServerUnreachableText() while it is down, and "连接正常" from the
// first reading after the link came back.
class TConnectionStateWatch
{
public:
    // One reading; true when the text changed.
    bool Update(bool aIsLocalOk);
    const QString& Text() const { return m_text; }
    bool IsLocalOk() const { return m_ok; }

private:
    bool m_ok = true;
    QString m_text;
};

// Shows the connection-state window (one at a time); the window layer
// installs it at start-up. aIsRemoteOk means nothing unless aNeedRemote.
using TConnectionStateReporter = std::function<void(
    const QString& aActionName, bool aIsLocalOk, bool aNeedRemote, bool aIsRemoteOk)>;
void SetConnectionStateReporter(TConnectionStateReporter aReporter);

// The machine's name, at most 15 characters.
QString GetLocalComputerName();

// Whether a process of that executable runs (file names compared without
// regard to case, any folder).
bool IsProcessRunning(const QString& aFileName);

// Starts the companion programs that "System.ini" [Option] of aAppPath (the
// executable's folder when empty) switches on, and those listed in
// "BatchAutoRunApplicationNames", each when its file lies in that folder and
// no process of it runs. Programs are started directly (never through a
// shell) with that folder as working folder; names that lead out of the
// folder are skipped. Returns the programs started; nothing is shown.
using TProgramStarter = std::function<bool(const QString& aProgram, const QString& aFolder)>;
QStringList AutoRunCompanionPrograms(const QString& aAppPath = QString());
// Tests replace how programs are started and how running ones are found;
// empty functions restore the real ones.
void SetCompanionProgramHooks(TProgramStarter aStarter,
                              std::function<bool(const QString&)> aIsRunning);
