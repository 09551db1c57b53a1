/*
 * Runs the handler a request names and turns what it throws into an error reply, so the caller
 * gets an answer either way. Registration fills m_methods with real handlers and refusing
 * placeholders, around which access entries, wrappers and a gate can be put. dispatch shows the
 * actor to the gate, finds the entry, then checks the parameters and runs the handler while
 * rpcCurrentCall() points at the call. The same object keeps the login keys, for a check in
 * process or for the server side of a SCRAM exchange. Its setters take no lock, so setup has to
 * end before sessions dispatch on several threads.
 */
#include "RpcDispatcher.h"

#include "Exception.h"
#include "RpcScram.h"

#include <QCryptographicHash>

#include <atomic>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

bool sameInConstantTime(const QString& a, const QString& b)
{
    // Hashing first makes the comparison independent of both lengths.
    const QByteArray ha = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray hb = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    // Both digests are 32 bytes long. The loop gathers every difference instead of stopping at the
    // first, so its time does not tell how many leading bytes agreed.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < ha.size(); ++i)
        diff |= static_cast<unsigned char>(ha[i] ^ hb[i]);
    return diff == 0;
}

} // namespace

void RpcDispatcher::addEntry(const QString& method, const RpcMethodInfo* info,
                             RpcHandler handler)
{
    // A placeholder gives way to a real handler. The insert below replaces the whole entry and
    // leaves its access null, so setAccess() has to come after the real add().
    const auto it = m_methods.constFind(method);
    if (it != m_methods.constEnd() && !it->notSupported) {
        throw std::logic_error("server method registered twice: " +
                               method.toUtf8().toStdString());
    }
    m_methods.insert(method, Entry{std::move(handler), info, false});
}

void RpcDispatcher::add(const RpcMethodInfo& method, RpcHandler handler)
{
    addEntry(method.fullName(), &method, std::move(handler));
}

void RpcDispatcher::add(const QString& method, RpcHandler handler)
{
    addEntry(method, nullptr, std::move(handler));
}

void RpcDispatcher::addNotSupportedEntry(const QString& method, const RpcMethodInfo* info)
{
    if (m_methods.contains(method))
        return; // a real handler, or already "not supported"
    // The name is captured by value because the handler lives on after the argument is gone.
    m_methods.insert(method,
                     Entry{[method](RpcSession&, const RpcParams&, RpcParams&) {
                               throw ERpcServerError(u"ENotSupportedError"_s,
                                                     u"不支持的服务器方法: "_s + method);
                           },
                           info, true});
}

void RpcDispatcher::addNotSupported(const RpcMethodInfo& method)
{
    addNotSupportedEntry(method.fullName(), &method);
}

void RpcDispatcher::addNotSupported(const QString& method)
{
    addNotSupportedEntry(method, nullptr);
}

void RpcDispatcher::setAccess(const RpcAccess& access)
{
    // find() keeps an unregistered name out of the table, where operator[] would add an entry
    // without a handler. Only the address of access is stored.
    const auto it = m_methods.find(access.method->fullName());
    if (it != m_methods.end())
        it->access = &access;
}

void RpcDispatcher::replace(const QString& method, RpcHandler handler)
{
    // operator[] makes an entry for an unknown name, without a declaration and so without a
    // parameter check. A known entry keeps its declaration and access.
    Entry& e = m_methods[method];
    e.handler = std::move(handler);
    e.notSupported = false;
}

void RpcDispatcher::wrap(const QString& method,
                         const std::function<RpcHandler(RpcHandler inner)>& around)
{
    const auto it = m_methods.find(method);
    if (it == m_methods.end() || it->notSupported)
        throw std::logic_error("no server method to wrap: " + method.toUtf8().toStdString());
    // Wrapping twice nests: the wrapper added last runs first and decides whether the inner ones
    // run.
    it->handler = around(std::move(it->handler));
}

void RpcDispatcher::setCredentials(const QString& user, const QString& password)
{
    setCredentials(user, password.isEmpty() ? RpcScramKeys{} : RpcScramKeys::derive(password));
}

void RpcDispatcher::setCredentials(const QString& user, const RpcScramKeys& keys)
{
    m_user = user;
    m_keys = keys;
    // Made once and kept when the credentials change, so what is derived from it stays the same
    // for this dispatcher's life.
    if (m_secret.isEmpty())
        m_secret = RpcScram::randomBytes(32);
}

bool RpcDispatcher::authenticate(const QString& user, const QString& password) const
{
    // A server set up without credentials lets nobody in, not everybody.
    if (m_user.isEmpty() || !m_keys.isValid())
        return false;
    // Both checks run before they are combined. Joined directly by &&, a wrong user name would
    // skip the password work and answer sooner.
    const bool userOk = sameInConstantTime(user, m_user);
    const bool passwordOk = RpcScram::matches(m_keys, password);
    return userOk && passwordOk;
}

RpcScramServer RpcDispatcher::scramServer() const
{
    return RpcScramServer(m_user, m_keys,
                          m_secret.isEmpty() ? QByteArray("no credentials") : m_secret);
}

void RpcDispatcher::startSession(RpcSession& session) const
{
    if (m_sessionFactory)
        session.context = m_sessionFactory(session);
}

void RpcDispatcher::log(const QString& line) const
{
    if (m_log)
        m_log(escapeControls(line));
}

QString RpcDispatcher::escapeControls(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // Besides the ASCII controls this takes DEL, the C1 range and the Unicode line and
        // paragraph separators, which some viewers show as a line break.
        const bool control = u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029;
        if (!control) {
            out += c;
            continue;
        }
        switch (u) {
        case u'\n': out += u"\\n"_s; break;
        case u'\r': out += u"\\r"_s; break;
        case u'\t': out += u"\\t"_s; break;
        default:
            out += (u < 0x100 ? u"\\x%1"_s.arg(uint(u), 2, 16, QLatin1Char('0'))
                              : u"\\u%1"_s.arg(uint(u), 4, 16, QLatin1Char('0')));
        }
    }
    return out;
}

namespace {

// One pointer per thread, so sessions on other threads do not see each other's call.
thread_local const RpcCall* t_call = nullptr;
// The increment comes before the value is taken, so serials start at 1 and 0 stays for a
// default-made RpcCall.
std::atomic<quint64> g_callSerial{0};

// The thread's call while a handler runs; an in-process call made from
// inside a handler puts the outer one back when it returns.
class CallScope
{
public:
    // Only addresses are kept, so the request must outlive the scope. m_outer is read before the
    // body changes t_call.
    CallScope(const QString& method, const RpcParams& params)
        : m_call{&method, &params, ++g_callSerial}, m_outer(t_call)
    {
        t_call = &m_call;
    }
    ~CallScope() { t_call = m_outer; }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    RpcCall m_call;
    const RpcCall* m_outer;
};

} // namespace

// The call lives on the stack of dispatch, so the pointer must not be kept after the handler
// returns or handed to another thread.
const RpcCall* rpcCurrentCall()
{
    return t_call;
}

RpcReply RpcDispatcher::dispatch(RpcSession& session, const RpcRequest& request) const
{
    RpcReply reply;
    reply.seq = request.seq;
    try {
        if (m_gate && request.actor.isPresented())
            m_gate->present(session, request.actor);
        const auto it = m_methods.constFind(request.method);
        if (it == m_methods.constEnd()) {
            reply.ok = false;
            reply.errorClass = u"EServerMethodNotFound"_s;
            reply.errorMessage = u"服务器方法不存在: "_s + request.method;
            return reply;
        }
        // Captures locals by reference, so a gate must call it before its run() returns and not
        // store it.
        const auto handle = [&] {
            // What "not supported" is sent does not matter: it runs nothing.
            if (it->info && !it->notSupported)
                rpcCheckParams(*it->info, RpcSide::Request, request.params);
            const CallScope call(request.method, request.params);
            it->handler(session, request.params, reply.params);
        };
        if (m_gate && !it->notSupported)
            m_gate->run(session, request, it->access, reply, handle);
        else
            handle();
    } catch (const Exception& e) {
        // The handler may have filled some outs, or the gate set a login, before the throw;
        // neither may travel with an error.
        reply.ok = false;
        reply.params.clear();
        reply.login.reset();
        reply.errorClass = e.className();
        reply.errorMessage = e.message();
    } catch (const std::exception& e) {
        reply.ok = false;
        reply.params.clear();
        reply.login.reset();
        reply.errorClass = u"Exception"_s;
        reply.errorMessage = exceptionMessage(e);
    } catch (...) {
        reply.ok = false;
        reply.params.clear();
        reply.login.reset();
        reply.errorClass = u"Exception"_s;
        reply.errorMessage = u"unknown error"_s;
    }
    if (!reply.ok)
        log(request.method + u" 失败: "_s + reply.errorClass + u": "_s + reply.errorMessage);
    return reply;
}
