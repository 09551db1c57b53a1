#include "BillMarks.h"
#include "RuleTransaction.h"
#include "StockReads.h"
#include "StockRules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/SupplierRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace supplier_rule {

// A supplier named on stock-in lines stays: the vouchers would lose him. He is stopped
// instead, which keeps him off the voucher editor's list.
void refuseWhenOnVouchers(Store& store, int aAutoID)
{
    if (store.exec(u"SELECT 1 FROM T_STOCKINDETAIL WHERE F_SUPPLIERID = ?"_s, {aAutoID}).next())
        throw EDatabaseError(u"供应商已有入库记录, 不能删除, 请改为停用"_s);
}

// The browse window's rows: the suppliers of the listed shops with their shop's name.
OleVariant GetVAllByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString shops =
        StockReads::shops(TSupplierRule::GetVAllByShopID, u"d.F_SHOPID"_s, aShopID, binds);
    return StockReads::rows(ctx, u"T_SUPPLIER"_s, {{u"F_SHOPNAME"_s, u"sh.F_NAME"_s, 50}},
                            u"LEFT JOIN T_SHOP sh ON sh.F_ID = d.F_SHOPID"_s, shops, binds,
                            u"d.F_AUTOID"_s);
}

// The supplier window's rights, whatever the window let its user do: a new supplier needs
// right 131, a changed one 132, a removed one 133 (and no stock-in line naming him).
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        const ActingUser& actor = ctx.actor();
        const int key = delta->fieldIndex(u"F_AUTOID");
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int) {
            const int right = s == dataset::RecordStatus::Inserted   ? 131
                              : s == dataset::RecordStatus::Modified ? 132
                                                                     : 133;
            if (!actor.isSystem() && !holdsOrTakesRight(ctx, right))
                throw EDatabaseError(u"您没有此操作的权限!"_s);
            if (s == dataset::RecordStatus::Deleted && key >= 0)
                refuseWhenOnVouchers(ctx.store, delta->value(r, key).toInt());
        });
        DeltaSave::applyDelta(ctx.store, u"T_SUPPLIER"_s, *delta);
    });
}

bool DeleteByID(ServerContext& ctx, int aAutoID, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        refuseWhenOnVouchers(ctx.store, aAutoID);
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
