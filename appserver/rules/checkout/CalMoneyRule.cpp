#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/CalMoneyRuleMethods.h"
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

void SaveParameterList(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_CALMONEYPARAMETERLIST"_s, aDelta, oErrorCount, oMessage);
}

// The setup window's save-all change set: only rows of the function table, all in one
// transaction.
void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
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
