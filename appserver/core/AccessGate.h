#pragma once

#include "ActingUser.h"

#include "Exception.h"
#include "rpc/RpcDispatcher.h"

#include <memory>

class LoginTokens;
struct ServerContext;

// A call its caller may not make: not logged in, a login that lapsed, a right he does
// not hold, another shop's data. The message is the station's own words.
KIV_DECLARE_EXCEPTION(EAccessDenied, Exception)

// A method declared to change nothing (RpcAccess::Kind::Read) changed rows: a fault of its
// declaration or of its handler. Raised where reads are strict (the tests: environment
// KIV_STRICT_READS=1); elsewhere the call stands and the server logs it once per method.
KIV_DECLARE_EXCEPTION(EReadChangedRows, Exception)

// What the server decides around every call (docs/station/login-rules.md): the station a
// connection presents and the login its token stands for, who acts, and whether he may
// call the method by its entry of the access tables (contract/methods/*Methods.h): an
// open method serves anybody, any other needs a live login, and a method with a right
// needs that right of the acting user or a one-time grant of it to his station.
class AccessGate final : public RpcGate
{
public:
    void present(RpcSession& session, const RpcActor& actor) const override;
    void run(RpcSession& session, const RpcRequest& request, const RpcAccess* access,
             RpcReply& reply, const std::function<void()>& handler) const override;

    static QString notLoggedInText();
    static QString lapsedText();

    // Whether a read that changed rows is refused (true in the tests) or only logged.
    static bool strictReads();
    static void setStrictReads(bool strict);
};

// Gives the station of the session a new login for user (TUserRule.Login): its token
// goes back with the answer, and the session acts for him from its next call on.
void giveLogin(ServerContext& ctx, ActingUser user);

// Lends right of grantor to the station of the session for its next call that needs it,
// within a minute (TUserRule.CheckUserAccredit).
void lendRight(ServerContext& ctx, int right, const QString& grantor);

// Whether the acting user may do what right stands for inside a call whose method right he
// passed already: he holds it, or another user lent it to his station for this one use
// (which it then takes). For a right that depends on what the call carries.
// A grant taken counts for the rest of the call: a rule that asks the same right again (for
// each row of a set) finds it held.
bool holdsOrTakesRight(ServerContext& ctx, int right);
// The same for the call this thread runs, for code that has no context (the store's checks
// of a change set); outside a call, whether the acting user holds it.
bool holdsOrTakesRight(int right);
// Refuses the call, in the station's right check's words naming the right, unless the
// acting user holds it or takes a grant of it (holdsOrTakesRight).
void requireRightNamed(ServerContext& ctx, int right);
// Whether he holds one of the rights, else takes a grant of the first one lent: a rule that
// any of several rights lets through takes no grant while one is held.
bool holdsOrTakesAnyRight(ServerContext& ctx, std::initializer_list<int> rights);

// How a refusal of right reads (RpcAccess::Refusal) for the acting user.
QString refusalText(ServerContext& ctx, const RpcAccess& access, int right = 0);
