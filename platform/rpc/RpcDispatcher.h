#pragma once

#include "RpcFrame.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>

// One client connection as the server sees it. The application hangs its own
// per-session state on context (made by the dispatcher's session factory).
struct RpcSession
{
    QString user;
    QString peer;
    std::shared_ptr<void> context;
};

using RpcHandler = std::function<void(RpcSession&, const RpcParams& in, RpcParams& out)>;

// The server's table of methods, by their full text "Class.Method". Filled once
// before the server starts, then only read, so any number of sessions may
// dispatch at the same time.
class RpcDispatcher
{
public:
    using SessionFactory = std::function<std::shared_ptr<void>(const RpcSession&)>;
    using LogFunction = std::function<void(const QString&)>;

    void add(const QString& method, RpcHandler handler);
    // A method of the interface that no caller uses: it answers a clear error
    // instead of doing something invented.
    void addNotSupported(const QString& method);
    bool has(const QString& method) const { return m_handlers.contains(method); }
    QStringList methods() const { return m_handlers.keys(); }

    // The user and password every connection must log in with.
    void setCredentials(const QString& user, const QString& password);
    // Checks a login in constant time; the password is never logged.
    bool authenticate(const RpcHello& hello) const;

    void setSessionFactory(SessionFactory factory) { m_sessionFactory = std::move(factory); }
    // Called once a session has logged in.
    void startSession(RpcSession& session) const;

    void setLog(LogFunction log) { m_log = std::move(log); }
    void log(const QString& line) const;

    // Runs a request; every failure becomes an error reply carrying the class
    // name and message of what was raised.
    RpcReply dispatch(RpcSession& session, const RpcRequest& request) const;

private:
    QHash<QString, RpcHandler> m_handlers;
    QString m_user;
    QString m_password;
    SessionFactory m_sessionFactory;
    LogFunction m_log;
};
