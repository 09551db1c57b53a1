#include "UserLoginGuard.h"

#include "methods/ClientRuleMethods.h"
#include "methods/UserRuleMethods.h"

#include "rpc/RpcDispatcher.h"

using namespace Qt::StringLiterals;

namespace {

bool boolAt(const RpcParams& params, int ordinal)
{
    const RpcParam* p = rpcFind(params, ordinal);
    return p && p->value.toBool();
}

int intAt(const RpcParams& params, int ordinal)
{
    const RpcParam* p = rpcFind(params, ordinal);
    return p ? p->value.toInt() : 0;
}

QString textAt(const RpcParams& params, int ordinal)
{
    const RpcParam* p = rpcFind(params, ordinal);
    return p ? p->value.toString() : QString();
}

enum class Outcome
{
    Failed,    // the user or the password was wrong
    Succeeded, // the password was right
    Neither    // the password was right but the answer is no (a stopped user)
};

// How one method shows its password check: whether the call checks one at
// all, and what the answer says of it.
struct GuardedMethod
{
    QString method;
    std::function<bool(const RpcParams& in)> checksPassword;
    std::function<Outcome(const RpcParams& out)> outcome;
};

} // namespace

void guardUserPasswords(RpcDispatcher& dispatcher, std::shared_ptr<RpcLoginGuard> guard)
{
    // The user name is the first parameter of each; the result sits after
    // the last parameter.
    const auto always = [](const RpcParams&) { return true; };
    const GuardedMethod methods[] = {
        {TUserRule::Login.fullName(), always,
         [](const RpcParams& out) {
             if (boolAt(out, 5))
                 return Outcome::Succeeded;
             return textAt(out, 2) == u"用户已停用"_s ? Outcome::Neither : Outcome::Failed;
         }},
        {TUserRule::UpdatePassword.fullName(), always,
         [](const RpcParams& out) {
             return boolAt(out, 3) ? Outcome::Succeeded : Outcome::Failed;
         }},
        // A fingerprint match proves nothing here; an unknown user (1) or a
        // wrong password (2) is a guess that failed.
        {TUserRule::CheckUserAccredit.fullName(),
         [](const RpcParams& in) { return !boolAt(in, 3); },
         [](const RpcParams& out) {
             const int state = intAt(out, 4);
             return state == 1 || state == 2 ? Outcome::Failed : Outcome::Succeeded;
         }},
        // A member's card password, counted apart from the users' names.
        {TClientRule::CheckPassword.fullName(), always,
         [](const RpcParams& out) {
             return boolAt(out, 3) ? Outcome::Succeeded : Outcome::Failed;
         }},
        // A change with the old password is a guess at it too; a forced one is not.
        {TClientRule::ChangePassword.fullName(), [](const RpcParams& in) { return !boolAt(in, 3); },
         [](const RpcParams& out) {
             return boolAt(out, 6) ? Outcome::Succeeded : Outcome::Failed;
         }},
    };
    for (const GuardedMethod& m : methods) {
        dispatcher.wrap(m.method, [guard, m](RpcHandler inner) -> RpcHandler {
            return [guard, m, inner = std::move(inner)](RpcSession& session, const RpcParams& in,
                                                         RpcParams& out) {
                if (!m.checksPassword(in)) {
                    inner(session, in, out);
                    return;
                }
                const QString user = m.method == TClientRule::CheckPassword.fullName() ||
                                             m.method == TClientRule::ChangePassword.fullName()
                                         ? u"会员:"_s + textAt(in, 0)
                                         : textAt(in, 0);
                if (!guard->waitTurn(session.peer, user))
                    throw ERpcServerError(u"EAbort"_s, u"服务器正在停止"_s);
                inner(session, in, out);
                switch (m.outcome(out)) {
                case Outcome::Failed:
                    guard->failed(session.peer, user, u"用户名或密码错误"_s);
                    break;
                case Outcome::Succeeded: guard->succeeded(session.peer, user); break;
                case Outcome::Neither: break;
                }
            };
        });
    }
}
