#include "ScheduleRule.h"

#include "RuleTransaction.h"
#include "TimeKeeping.h"

#include "Exception.h"
#include "core/ServerContext.h"
#include "methods/BatchDisposeOptionRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

// The automatic rostering templates of the shops. F_SCHEDULE is the rostering logic's own
// text, stored as sent; the server holds a template to a name, a shop and a known kind.
namespace batch_dispose_option_rule {
namespace {

OleVariant GetByShopID(ServerContext& ctx, const QString& aShopID)
{
    QVariantList binds;
    const QString where =
        readShops(TBatchDisposeOptionRule::GetByShopID, aShopID).condition(u"F_SHOPID"_s, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_BATCHDISPOSEOPTION"_s, where, binds,
                                  u"F_SHOPID, F_ID"_s);
}

// What is wrong with a template row as it will be stored; empty when nothing.
QString faultOf(const DataPacket& delta, int r, int original)
{
    // A modification carries only what changed: the rest is as it was read.
    auto text = [&](QStringView field) {
        const int f = delta.fieldIndex(field);
        if (f < 0)
            return QString();
        if (delta.cellState(r, f) != dataset::CellState::Unassigned)
            return delta.value(r, f).toString().trimmed();
        if (original >= 0 && delta.cellState(original, f) != dataset::CellState::Unassigned)
            return delta.value(original, f).toString().trimmed();
        return QString();
    };
    if (text(u"F_NAME").isEmpty())
        return u"自动排班设置的名称不能为空"_s;
    if (text(u"F_SHOPID").isEmpty())
        return u"自动排班设置的门店不能为空"_s;
    const QString kind = text(u"F_DISPOSETYPE");
    static const QStringList kinds{u"按天排班"_s, u"按固定日期排班"_s, u"按固定周几排班"_s};
    if (!kinds.contains(kind))
        return u"自动排班设置的排班方式无效: "_s + kind.left(20);
    return {};
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oErrorMsg)
{
    RuleTransaction::save(ctx.store, oErrorCount, oErrorMsg, [&] {
        const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta);
        if (!delta)
            return;
        DeltaSave::forEachChange(*delta, [&](dataset::RecordStatus s, int r, int original) {
            if (s == dataset::RecordStatus::Deleted)
                return;
            if (const QString fault = faultOf(*delta, r, original); !fault.isEmpty())
                throw EConvertError(fault);
        });
        DeltaSave::applyDelta(ctx.store, u"T_BATCHDISPOSEOPTION"_s, *delta);
    });
}

} // namespace
} // namespace batch_dispose_option_rule

void registerBatchDisposeOptionRule(RpcDispatcher& d)
{
    using namespace batch_dispose_option_rule;
    ServerClass(d)
        .method(TBatchDisposeOptionRule::GetByShopID, &GetByShopID)
        .method(TBatchDisposeOptionRule::Save, &Save);
}
