#pragma once

#include <QHash>
#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

// Slows down password guessing. Failed logins are counted per address and per
// user name; from the fifth failure on, the next attempt of that address waits
// (one second, doubling with each further failure, at most a minute). A user
// name's count holds back only addresses that have failed themselves, so the
// right password from a station that has not failed gets in at once however
// hard someone else guesses that user's password. A success forgets both
// counts; a count nobody adds to for a quarter of an hour is forgotten too.
//
// Refusals are logged as one line per address and minute: the first at once,
// the rest of that minute counted into the next line of that address.
//
// Every time is read from the program's clock (Clock), so tests drive it.
class RpcLoginGuard
{
public:
    using LogFunction = std::function<void(const QString&)>;
    // Waits the given milliseconds; true unless the guard was stopped meanwhile.
    using Sleeper = std::function<bool(qint64 ms)>;

    struct Settings
    {
        int freeFailures = 5;
        qint64 firstDelayMs = 1000;
        qint64 maxDelayMs = 60000;
        qint64 forgetMs = 15 * 60000;
        qint64 logWindowMs = 60000;
        // Counts kept at most (addresses and user names each): a flood of
        // made-up names cannot take the server's memory.
        int maxEntries = 10000;
    };

    // what names the login in the log lines ("登录" for the connection's
    // hello, "用户登录" for a user's password).
    RpcLoginGuard(QString what, LogFunction log);
    RpcLoginGuard(QString what, LogFunction log, Settings settings);
    ~RpcLoginGuard();
    RpcLoginGuard(const RpcLoginGuard&) = delete;
    RpcLoginGuard& operator=(const RpcLoginGuard&) = delete;

    // How long an attempt would wait now (ms; 0: at once).
    qint64 delayFor(const QString& address, const QString& user) const;
    // Waits the attempt's turn: its delay, and a place after the attempts of
    // the same address already waiting. False when the guard was stopped.
    bool waitTurn(const QString& address, const QString& user);
    // Counts a failed attempt and logs it ("拒绝<what> <address>: 用户 <name>
    // <reason>").
    void failed(const QString& address, const QString& user, const QString& reason);
    // Logs another refusal of the address in the same one-line-a-minute way.
    void note(const QString& address, const QString& text);
    void succeeded(const QString& address, const QString& user);
    // Writes every count not logged yet (when the server stops).
    void flush();
    // Wakes every waiting attempt (server stop); later ones do not wait.
    void stop();
    // Lets attempts wait again (a server started anew).
    void resume();

    // Tests: waits without sleeping (for example by moving a fixed clock on).
    void setSleeper(Sleeper sleeper);

    // A user name as the log may show it: control characters escaped, and at
    // most five characters, as a password typed into the user box must never
    // be logged whole (passwords have at least six).
    static QString loggedName(QStringView user);

private:
    struct Count
    {
        int failures = 0;
        qint64 lastFailure = 0;
        qint64 next = 0; // the earliest time of the next attempt
    };
    struct LogWindow
    {
        qint64 start = 0;
        int unlogged = 0;
        QString lastText;
    };
    qint64 delayAfter(int failures) const;
    const Count* findLocked(const QHash<QString, Count>& map, const QString& key, qint64 now) const;
    Count& countLocked(QHash<QString, Count>& map, const QString& key, qint64 now);
    void flushLocked(qint64 now, QStringList& lines, const QString& except);
    static QString userKey(const QString& user);

    QString m_what;
    LogFunction m_log;
    Settings m_settings;
    Sleeper m_sleeper;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    QHash<QString, Count> m_byAddress;
    QHash<QString, Count> m_byUser;
    QHash<QString, LogWindow> m_windows;
    qint64 m_lastFlush = 0;
};
