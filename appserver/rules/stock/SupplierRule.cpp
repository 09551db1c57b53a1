#include "BillMarks.h"
#include "RuleTransaction.h"
#include "StockReads.h"
#include "StockRules.h"

#include "core/ServerContext.h"
#include "methods/SupplierRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace supplier_rule {

OleVariant GetVAllByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    return BillMarks::tableRows(
        ctx, u"T_SUPPLIER"_s,
        StockReads::shops(TSupplierRule::GetVAllByShopID, u"F_SHOPID"_s, aShopID, binds), binds,
        u"F_AUTOID"_s);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_SUPPLIER"_s, aDelta, oErrorCount, oMessage);
}

bool DeleteByID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        if (ctx.store.exec(u"DELETE FROM T_SUPPLIER WHERE F_AUTOID = ?"_s, {aAutoID})
                .numRowsAffected() != 1)
            throw EDatabaseError(u"供应商不存在或已被删除"_s);
    });
}

// -1: no row, with the table's fields, for a new supplier.
OleVariant GetByAutoID(ServerContext& ctx, int aAutoID)
{
    return BillMarks::tableRows(ctx, u"T_SUPPLIER"_s, u"F_AUTOID = ?"_s, {aAutoID}, {});
}

} // namespace supplier_rule

void registerSupplierRule(RpcDispatcher& d)
{
    using namespace supplier_rule;
    ServerClass(d)
        .method(TSupplierRule::GetVAllByShopID, &GetVAllByShopID)
        .method(TSupplierRule::Save, &Save)
        .method(TSupplierRule::DeleteByID, &DeleteByID)
        .method(TSupplierRule::GetByAutoID, &GetByAutoID);
}
