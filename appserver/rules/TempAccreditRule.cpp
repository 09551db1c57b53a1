#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AppServer.h"
#include "core/ServerContext.h"
#include "methods/TempAccreditRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

namespace temp_accredit_rule {
namespace {

// The journal of one-time authorisations only grows: the rows of the delta are added in
// one transaction, and a delta that changes or deletes a row is refused whole, so that no
// station can rewrite who lent which right.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, u"TTempAccreditRule.Save"_s, oErrorCount, oMessage, [&] {
        const auto delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        for (int r = 0; r < delta->recordCount(); ++r) {
            const dataset::RecordStatus status = delta->status(r);
            if (status != dataset::RecordStatus::Inserted)
                throw EDatabaseError(u"授权记录只能增加, 不能修改或删除"_s);
        }
        DeltaSave::applyDelta(ctx.store, u"T_TEMPACCREDIT"_s, *delta);
    });
}

} // namespace
} // namespace temp_accredit_rule

void registerTempAccreditRule(RpcDispatcher& d)
{
    using namespace temp_accredit_rule;
    ServerClass(d)
        .notSupported(TTempAccreditRule::DelDataByDate)
        .notSupported(TTempAccreditRule::GetDataByBetweenDate)
        .method(TTempAccreditRule::Save, &Save);
}
