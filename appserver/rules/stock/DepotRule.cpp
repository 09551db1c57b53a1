/*
 * Lists the depots in T_DEPOT and saves changes to them. Save looks through the whole packet for
 * deletions before it applies anything, so one depot still in use stops the entire set.
 */
#include "BillMarks.h"
#include "RuleTransaction.h"
#include "StockReads.h"
#include "StockRules.h"

#include "core/ServerContext.h"
#include "methods/DepotRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace depot_rule {

// The depots of the listed shops, and those of no shop, which serve the whole chain.
OleVariant GetAllByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString shops =
        StockReads::shops(TDepotRule::GetAllByShopID, u"F_SHOPID"_s, aShopID, binds);
    // The brackets keep the OR together as one condition; the half for depots without a shop binds
    // nothing.
    return BillMarks::tableRows(ctx, u"T_DEPOT"_s,
                                u"("_s + shops + u" OR COALESCE(F_SHOPID, '') = '')"_s, binds,
                                u"F_ORDERINDEX, F_ID"_s);
}

// A depot whose stock rows or vouchers remain is not deleted: its stock would be lost.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const int id = delta->fieldIndex(u"F_ID");
        for (int r = 0; r < delta->recordCount(); ++r) {
            // Only deletions need the check; new and changed depots go straight to applyDelta.
            if (delta->status(r) != dataset::RecordStatus::Deleted || id < 0)
                continue;
            const QString depot = delta->value(r, id).toString().trimmed();
            for (const QString& t : {u"T_STORAGE"_s, u"T_STOCKINDETAIL"_s, u"T_TAKEOUTDETAIL"_s,
                                     u"T_ADJUSTDETAIL"_s}) {
                // One row is enough to refuse, and a T_STORAGE row counts whatever quantity it
                // holds. The table name comes from the fixed list above, while the depot is bound.
                if (ctx.store.exec(u"SELECT 1 FROM "_s + t + u" WHERE F_DEPOTID = ?"_s, {depot})
                        .next())
                    throw EDatabaseError(u"仓库[%1]已有库存记录, 不能删除"_s.arg(depot));
            }
            // Transfers name a depot in two columns, so they need a query of their own with the
            // depot bound twice.
            if (ctx.store
                    .exec(u"SELECT 1 FROM T_ATTEMPER WHERE F_DEPOTIDFROM = ? OR F_DEPOTIDTO = ?"_s,
                          {depot, depot})
                    .next())
                throw EDatabaseError(u"仓库[%1]已有调拨记录, 不能删除"_s.arg(depot));
        }
        DeltaSave::applyDelta(ctx.store, u"T_DEPOT"_s, *delta);
    });
}

} // namespace depot_rule

void registerDepotRule(RpcDispatcher& d)
{
    using namespace depot_rule;
    // GetAll is served with the start-up caches (MasterDataRule).
    ServerClass(d)
        .method(TDepotRule::GetAllByShopID, &GetAllByShopID)
        .method(TDepotRule::Save, &Save);
}
