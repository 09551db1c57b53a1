#include "AccessGate.h"

#include "AppServer.h"
#include "LoginTokens.h"
#include "ServerContext.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "rpc/RpcClient.h"
#include "rpc/RpcScram.h"

#include <QSet>
#include <QSqlQuery>

#include <atomic>
#include <mutex>

using namespace Qt::StringLiterals;

namespace access_gate {

// The session whose call this thread runs past the gate: a call that a handler (or a
// test's stand-in) hands on to another table of the same rules runs without a second
// check, which would take a one-time grant twice.
thread_local const RpcSession* t_admitted = nullptr;

class AdmittedScope
{
public:
    explicit AdmittedScope(const RpcSession* session) : m_outer(t_admitted)
    {
        t_admitted = session;
    }
    ~AdmittedScope() { t_admitted = m_outer; }
    AdmittedScope(const AdmittedScope&) = delete;
    AdmittedScope& operator=(const AdmittedScope&) = delete;

private:
    const RpcSession* m_outer;
};

ServerContext* contextOf(const RpcSession& session)
{
    return static_cast<ServerContext*>(session.context.get());
}

// The first right of an all-of list the user neither holds nor was lent (0: none). Lent
// rights are taken; when one is missing, those taken are lent back, so a refusal spends no
// grant.
int missingOfAll(ServerContext& ctx, const ActingUser& user,
                 const std::array<int, RpcAccess::MaxRights>& rights)
{
    QList<AccreditGrant> taken;
    for (const int right : rights) {
        if (right <= 0 || user.holds(right))
            continue;
        std::optional<AccreditGrant> grant = ctx.logins->take(ctx.station, right);
        if (!grant) {
            for (AccreditGrant& back : taken)
                ctx.logins->grant(ctx.station, std::move(back));
            return right;
        }
        taken << std::move(*grant);
    }
    for (const AccreditGrant& g : std::as_const(taken))
        ctx.lentThisCall << g.right;
    return 0;
}

bool holdsOrBorrows(ServerContext& ctx, const ActingUser& user,
                    const std::array<int, RpcAccess::MaxRights>& rights)
{
    for (const int right : rights) {
        if (right > 0 && user.holds(right))
            return true;
    }
    // Lent by another user for this one call (TUserRule.CheckUserAccredit).
    for (const int right : rights) {
        if (right > 0 && ctx.logins->take(ctx.station, right)) {
            ctx.lentThisCall << right;
            return true;
        }
    }
    return false;
}

// A read that changed rows: refused where reads are strict, else logged once per method.
void readChangedRows(const QString& method, const QString& table)
{
    const QString what = u"只读方法 %1 修改了数据 (%2), 应声明为写入并给出权限"_s.arg(
        method, table.isEmpty() ? u"?"_s : table);
    if (AccessGate::strictReads())
        throw EReadChangedRows(what);
    static std::mutex lock;
    static QSet<QString> logged;
    {
        const std::lock_guard<std::mutex> held(lock);
        if (logged.contains(method))
            return;
        logged.insert(method);
    }
    appServerLog(what);
}

std::atomic<int> g_strictReads{-1};

} // namespace access_gate

bool AccessGate::strictReads()
{
    int strict = access_gate::g_strictReads.load(std::memory_order_relaxed);
    if (strict < 0) {
        strict = qEnvironmentVariableIntValue("KIV_STRICT_READS") == 1 ? 1 : 0;
        access_gate::g_strictReads.store(strict, std::memory_order_relaxed);
    }
    return strict == 1;
}

void AccessGate::setStrictReads(bool strict)
{
    access_gate::g_strictReads.store(strict ? 1 : 0, std::memory_order_relaxed);
}

QString AccessGate::notLoggedInText()
{
    return u"您还没有登录, 请先登录!"_s;
}

QString AccessGate::lapsedText()
{
    return rpcLoginLapsedText();
}

void AccessGate::present(RpcSession& session, const RpcActor& actor) const
{
    ServerContext* ctx = access_gate::contextOf(session);
    if (!ctx || !ctx->logins)
        return;
    ctx->station = actor.station;
    ctx->login.reset();
    ctx->loginLapsed = false;
    if (actor.token.isEmpty())
        return;
    if (actor.ends) {
        ctx->logins->end(actor.station, actor.token);
        return;
    }
    ctx->login = ctx->logins->find(actor.station, actor.token);
    ctx->loginLapsed = !ctx->login;
}

void AccessGate::run(RpcSession& session, const RpcRequest& request, const RpcAccess* access,
                     RpcReply& reply, const std::function<void()>& handler) const
{
    ServerContext* ctx = access_gate::contextOf(session);
    if (access_gate::t_admitted == &session) {
        handler();
        return;
    }
    // A method every table leaves out is a stand-in of a test (added by name), and one
    // declared unserved answers "not supported" before the gate (or runs a test's stand-in,
    // which AccessTableTest keeps out of the real server): a login will do.
    const RpcAccess::Kind kind = access ? access->kind : RpcAccess::Kind::NoRight;
    if (!ctx || !ctx->logins) {
        // A session the server's factory did not make serves only what anybody may call.
        if (kind != RpcAccess::Kind::Open)
            throw EAccessDenied(notLoggedInText());
        const ActingUserScope nobody(ActingUser::nobody());
        handler();
        return;
    }
    const qint64 now = ctx->logins->nowMs();
    if (ctx->login && !ctx->login->isLive(now, ctx->logins->idleMs())) {
        ctx->login.reset();
        ctx->loginLapsed = true;
    }
    // The login stays alive while this call runs, whatever another call of the station
    // does to it meanwhile.
    const std::shared_ptr<StationLogin> login = ctx->login;
    ctx->lentThisCall.clear();
    if (kind != RpcAccess::Kind::Open) {
        if (!login)
            throw EAccessDenied(ctx->loginLapsed ? lapsedText() : notLoggedInText());
        if (kind == RpcAccess::Kind::Right) {
            const auto& rights = access->rightsFor(request.params);
            if (access->allOf) {
                if (const int missing = access_gate::missingOfAll(*ctx, login->user(), rights))
                    throw EAccessDenied(refusalText(*ctx, *access, missing));
            } else if (!access_gate::holdsOrBorrows(*ctx, login->user(), rights)) {
                throw EAccessDenied(refusalText(*ctx, *access));
            }
        }
        login->touch(now);
    }
    const ActingUserScope actor(login ? login->user() : ActingUser::nobody());
    // A user reads the shops of his shop group only, whatever shops the station names.
    requireShopsOfActor(request.method, request.params);
    const access_gate::AdmittedScope admitted(&session);
    ctx->givenLogin.reset();
    if (kind == RpcAccess::Kind::Read) {
        // Declared to change nothing: the store tells whether it did.
        const StoreChanges before = ctx->store.changesOnThisThread();
        handler();
        const StoreChanges after = ctx->store.changesOnThisThread();
        if (after.rows != before.rows)
            access_gate::readChangedRows(request.method, after.table);
    } else {
        handler();
    }
    if (ctx->givenLogin) {
        reply.login = std::move(ctx->givenLogin);
        ctx->givenLogin.reset();
    }
}

bool holdsOrTakesRight(ServerContext& ctx, int right)
{
    if (currentActingUser().holds(right) || ctx.lentThisCall.contains(right))
        return true;
    if (!ctx.logins || !ctx.logins->take(ctx.station, right))
        return false;
    ctx.lentThisCall << right;
    return true;
}

void requireRightNamed(ServerContext& ctx, int right)
{
    if (holdsOrTakesRight(ctx, right))
        return;
    static constexpr RpcAccess named = {
        nullptr, RpcAccess::Kind::Right, {}, RpcAccess::Refusal::Named, {}};
    throw EAccessDenied(refusalText(ctx, named, right));
}

bool holdsOrTakesAnyRight(ServerContext& ctx, std::initializer_list<int> rights)
{
    for (const int right : rights)
        if (currentActingUser().holds(right) || ctx.lentThisCall.contains(right))
            return true;
    for (const int right : rights)
        if (holdsOrTakesRight(ctx, right))
            return true;
    return false;
}

bool holdsOrTakesRight(int right)
{
    ServerContext* ctx =
        access_gate::t_admitted ? access_gate::contextOf(*access_gate::t_admitted) : nullptr;
    return ctx ? holdsOrTakesRight(*ctx, right) : currentActingUser().holds(right);
}

void giveLogin(ServerContext& ctx, ActingUser user)
{
    if (!ctx.logins)
        return;
    // A connection that presented no station is a station of its own.
    if (ctx.station.isEmpty())
        ctx.station = RpcScram::randomBytes(16);
    const QByteArray token = ctx.logins->issue(ctx.station, std::move(user));
    ctx.login = ctx.logins->find(ctx.station, token);
    ctx.loginLapsed = false;
    ctx.givenLogin = token;
}

void lendRight(ServerContext& ctx, int right, const QString& grantor)
{
    if (!ctx.logins || ctx.station.isEmpty() || right <= 0)
        return;
    ctx.logins->grant(ctx.station, {right, grantor, ctx.actor().name});
}

QString refusalText(ServerContext& ctx, const RpcAccess& access, int right)
{
    switch (access.refusal) {
    case RpcAccess::Refusal::Text:
        return access.text.toString();
    case RpcAccess::Refusal::Named: {
        QSqlQuery q =
            ctx.store.exec(u"SELECT F_NAME FROM T_POPEDOM WHERE F_VALUE = ? ORDER BY F_ID"_s,
                           {right > 0 ? right : access.rights[0]});
        if (q.next() && !q.value(0).toString().isEmpty())
            return u"对不起，您没有〖%1〗权限，无法进行操作！"_s.arg(q.value(0).toString());
        return u"对不起，您没有该权限！"_s;
    }
    case RpcAccess::Refusal::Default:
        break;
    }
    return u"您没有此操作的权限!"_s;
}
