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
bool holdsOrTakesRight(ServerContext& ctx, int right);

// How a refusal of right reads (RpcAccess::Refusal) for the acting user.
QString refusalText(ServerContext& ctx, const RpcAccess& access, int right = 0);
