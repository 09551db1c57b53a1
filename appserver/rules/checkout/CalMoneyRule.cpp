#include "RuleTransaction.h"
#include "Rules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/CalMoneyRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace cal_money_rule {
namespace {

OleVariant layoutRows(ServerContext& ctx, const QString& dataSet, const QString& where,
                      const QVariantList& binds)
{
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), LayoutQuery::layout(u"TCdsDSSM"_s, dataSet),
                            where, binds, u"F_AUTOID"_s);
    return OleVariant(packetOf(rows));
}

OleVariant GetParameterListData(ServerContext& ctx)
{
    return layoutRows(ctx, u"cdsCalMoneyParameterList"_s, {}, {});
}

// The shop's commission function. The shop is a value: the inner part of a list of several
// shops ("001','002") names no shop and finds no row. The scripts come back as stored; this
// server never runs them.
OleVariant GetFunctionDataForRun(ServerContext& ctx, const QString& aShopID)
{
    return layoutRows(ctx, u"cdsCalMoneyFunction"_s, u"F_SHOPID = ?"_s, {aShopID});
}

// The shop's function row for the setup window; a type, when given, narrows it.
OleVariant GetFunctionDataByShopID(ServerContext& ctx, const QString& aShopID,
                                   const QString& aType)
{
    if (aType.trimmed().isEmpty())
        return GetFunctionDataForRun(ctx, aShopID);
    return layoutRows(ctx, u"cdsCalMoneyFunction"_s, u"F_SHOPID = ? AND F_TYPE = ?"_s,
                      {aShopID, aType.trimmed()});
}

// Each kind of change in a set asks its own right: adding 187, changing 188, deleting 190.
// The method's own entry lets in any of them; what the set does decides.
void requireRightsOfChanges(ServerContext& ctx, const DataPacket& aDelta)
{
    bool inserts = false;
    bool changes = false;
    bool deletes = false;
    DeltaSave::forEachChange(aDelta, [&](dataset::RecordStatus s, int, int) {
        inserts = inserts || s == dataset::RecordStatus::Inserted;
        changes = changes || s == dataset::RecordStatus::Modified;
        deletes = deletes || s == dataset::RecordStatus::Deleted;
    });
    if (inserts)
        requireRightNamed(ctx, 187);
    if (changes)
        requireRightNamed(ctx, 188);
    if (deletes)
        requireRightNamed(ctx, 190);
}

void SaveParameterList(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oMessage)
{
    if (const std::shared_ptr<const DataPacket> delta = DeltaSave::packetIn(aDelta))
        requireRightsOfChanges(ctx, *delta);
    DeltaSave::saveDelta(ctx.store, u"T_CALMONEYPARAMETERLIST"_s, aDelta, oErrorCount, oMessage);
}

// The setup window's save-all change set: only rows of the function table, all in one
// transaction.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The rights first, outside the transaction: a refusal is the call's answer, not a row's.
    for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aDelta))
        if (const auto delta = DeltaSave::packetIn(row.delta))
            requireRightsOfChanges(ctx, *delta);
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        for (const DeltaSave::ChangeSetRow& row : DeltaSave::changeSetRows(aDelta)) {
            if (row.table.trimmed().compare(u"T_CALMONEYFUNCTION"_s, Qt::CaseInsensitive) != 0)
                throw EDatabaseError(u"不能保存到表 "_s + row.table.left(60));
            if (const auto delta = DeltaSave::packetIn(row.delta))
                DeltaSave::applyDelta(ctx.store, u"T_CALMONEYFUNCTION"_s, *delta);
        }
    });
}

} // namespace
} // namespace cal_money_rule

void registerCalMoneyRule(RpcDispatcher& d)
{
    using namespace cal_money_rule;
    ServerClass(d)
        .notSupported(TCalMoneyRule::GetParameterDataByShopID)
        .method(TCalMoneyRule::GetFunctionDataByShopID, &GetFunctionDataByShopID)
        .notSupported(TCalMoneyRule::GetClassDataByShopID)
        .method(TCalMoneyRule::GetFunctionDataForRun, &GetFunctionDataForRun)
        .method(TCalMoneyRule::GetParameterListData, &GetParameterListData)
        .method(TCalMoneyRule::SaveParameterList, &SaveParameterList)
        .method(TCalMoneyRule::Save, &Save);
}
