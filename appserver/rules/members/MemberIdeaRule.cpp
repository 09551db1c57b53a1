#include "MasterDataRule.h"
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/MemberIdeaRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace member_idea_rule {
namespace {

// The shop's complaints that still wait for the automatic reply or for the notice to the
// person in charge (a flag never set counts as 0).
OleVariant GetSendMsgData(ServerContext& ctx, const QString& aShopId)
{
    return layoutPacket(
        ctx.store.database(), u"T_MEMBERIDEA"_s, serverTableFields(u"T_MEMBERIDEA"_s),
        u"F_SHOPID = ? AND (COALESCE(F_ISIDEAUSERSEND, 0) = 0 OR "
        u"COALESCE(F_ISHANDLEUSERSEND, 0) = 0)"_s,
        {aShopId.trimmed()}, u"F_AUTOID"_s);
}

// The whole delta in one transaction; a row changed since it was read fails the save.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_MEMBERIDEA"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace member_idea_rule

void registerMemberIdeaRule(RpcDispatcher& d)
{
    using namespace member_idea_rule;
    ServerClass(d)
        .method(TMemberIdeaRule::GetSendMsgData, &GetSendMsgData)
        .method(TMemberIdeaRule::Save, &Save);
}
