#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/SmartMessageRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace smart_message_rule {
namespace {

// The messages a save of a bill leaves for the technicians' boxes: one delta of
// T_SMARTMESSAGE, all rows or none.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_SMARTMESSAGE"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace smart_message_rule

void registerSmartMessageRule(RpcDispatcher& d)
{
    using namespace smart_message_rule;
    ServerClass(d).method(TSmartMessageRule::Save, &Save);
}
