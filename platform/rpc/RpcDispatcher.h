#pragma once

#include "RpcFrame.h"
#include "RpcMethod.h"
#include "RpcScram.h"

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

// The call a thread is running inside RpcDispatcher::dispatch, for code deep
// in a handler that refuses a value it was sent and names the method and the
// ordinal it came at, as the wire's own check does.
struct RpcCall
{
    const QString* method = nullptr; // "Class.Method"
    const RpcParams* params = nullptr;
    quint64 serial = 0; // distinct for every call of the process
};
// The calling thread's call, or nullptr outside a handler.
const RpcCall* rpcCurrentCall();

using RpcHandler = std::function<void(RpcSession&, const RpcParams& in, RpcParams& out)>;

// What the application decides around every call: who acts, and whether he may.
class RpcGate
{
public:
    virtual ~RpcGate() = default;
    // Every request that presents its actor, before anything else of it is
    // looked at; throws to refuse the call.
    virtual void present(RpcSession& session, const RpcActor& actor) const = 0;
    // Around the handler of every registered method (not the "not supported"
    // ones): access is the method's entry of the access tables, null when it
    // has none. Throws to refuse; handler() checks the parameters and runs
    // the handler; a login the call gives goes into reply.login.
    virtual void run(RpcSession& session, const RpcRequest& request, const RpcAccess* access,
                     RpcReply& reply, const std::function<void()>& handler) const = 0;
};

// The server's table of methods, by their full text "Class.Method". Filled once
// before the server starts, then only read, so any number of sessions may
// dispatch at the same time.
class RpcDispatcher
{
public:
    using SessionFactory = std::function<std::shared_ptr<void>(const RpcSession&)>;
    using LogFunction = std::function<void(const QString&)>;

    // Registers the one real handler of a method, declared by its descriptor
    // (which lives as long as the program: a namespace-scope constant). Every
    // call is checked against the declaration before the handler runs: a
    // wrong argument count or kind is refused naming the method and the
    // ordinal. A second real handler for the same method is a programming
    // fault (two rule files claiming one method, of which only the last would
    // ever run): std::logic_error.
    void add(const RpcMethodInfo& method, RpcHandler handler);
    // A handler by name alone, unchecked: stand-in servers of tests.
    void add(const QString& method, RpcHandler handler);
    // A method of the interface that no caller uses: it answers a clear error
    // instead of doing something invented. It never hides a real handler,
    // whichever of the two is registered first.
    void addNotSupported(const RpcMethodInfo& method);
    void addNotSupported(const QString& method);
    // Puts a stand-in in place of a method's handler (tests that make a
    // server method fail or answer in a set way); the method's declaration
    // still checks the calls.
    void replace(const QString& method, RpcHandler handler);
    // Puts a handler around a method's own one (which it is given), for
    // what the server does around several methods alike; the declaration
    // still checks the calls. std::logic_error when the method has no real
    // handler.
    void wrap(const QString& method, const std::function<RpcHandler(RpcHandler inner)>& around);
    bool has(const QString& method) const { return m_methods.contains(method); }
    // Whether the method only answers "not supported".
    bool isNotSupported(const QString& method) const
    {
        const auto it = m_methods.constFind(method);
        return it != m_methods.constEnd() && it->notSupported;
    }
    // The declaration a method was registered with, or nullptr.
    const RpcMethodInfo* declaration(const QString& method) const
    {
        const auto it = m_methods.constFind(method);
        return it != m_methods.constEnd() ? it->info : nullptr;
    }
    QStringList methods() const { return m_methods.keys(); }

    // Who may call a registered method (its entry of the access tables, which
    // lives as long as the program); a method not registered is passed over.
    void setAccess(const RpcAccess& access);
    // The access entry of a method, or nullptr.
    const RpcAccess* access(const QString& method) const
    {
        const auto it = m_methods.constFind(method);
        return it != m_methods.constEnd() ? it->access : nullptr;
    }
    // Runs around every call from now on (none: every call runs as it comes).
    void setGate(std::shared_ptr<const RpcGate> gate) { m_gate = std::move(gate); }
    const RpcGate* gate() const { return m_gate.get(); }

    // The user and password every connection must log in with: the password
    // itself, of which only its SCRAM keys (with a fresh salt) are kept, or
    // the keys.
    void setCredentials(const QString& user, const QString& password);
    void setCredentials(const QString& user, const RpcScramKeys& keys);
    // Checks a password given in process (no wire, no exchange); the
    // password is never logged. Without credentials set, every login is
    // refused.
    bool authenticate(const QString& user, const QString& password) const;
    // The server's side of one login over the wire.
    RpcScramServer scramServer() const;

    void setSessionFactory(SessionFactory factory) { m_sessionFactory = std::move(factory); }
    // Called once a session has logged in.
    void startSession(RpcSession& session) const;

    void setLog(LogFunction log) { m_log = std::move(log); }
    // One line of the server's log. Its texts may come from the wire (a user
    // name, a method name), so control characters are written escaped
    // ("\n", "\x1b"): nobody can forge a line of the log by sending one.
    void log(const QString& line) const;
    static QString escapeControls(QStringView text);

    // Runs a request; every failure becomes an error reply carrying the class
    // name and message of what was raised.
    RpcReply dispatch(RpcSession& session, const RpcRequest& request) const;

private:
    struct Entry
    {
        RpcHandler handler;
        const RpcMethodInfo* info = nullptr;
        bool notSupported = false;
        const RpcAccess* access = nullptr;
    };
    void addEntry(const QString& method, const RpcMethodInfo* info, RpcHandler handler);
    void addNotSupportedEntry(const QString& method, const RpcMethodInfo* info);

    QHash<QString, Entry> m_methods;
    QString m_user;
    RpcScramKeys m_keys;
    // Makes the stand-in salts of unknown users.
    QByteArray m_secret;
    SessionFactory m_sessionFactory;
    LogFunction m_log;
    std::shared_ptr<const RpcGate> m_gate;
};
