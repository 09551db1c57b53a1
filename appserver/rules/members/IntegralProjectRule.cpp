/*
 * Serves the single points scheme row in T_INTEGRALPROJECT to stations: the whole row, its
 * separate values, and the saving of changes. The value getters go through schemeValue, which
 * reads one column of the row with the lowest F_AUTOID, and the amounts among them also through
 * schemeAmount, which turns Null into zero. Saving first runs schemeRateGiven over the delta, so a
 * zero exchange rate is refused before DeltaSave touches the table. Nothing is cached, so a saved
 * change is seen by the next call.
 */
#include "MasterDataRule.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/IntegralProjectRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Currency.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The points scheme: one row for all shops (the getters take no shop). Without a row nothing
// earns points and nothing is worth money: every value is zero.
namespace integral_project_rule {
namespace {

// The unnamed flag is part of the call's signature but has no influence on the rows. They come in
// the station's cdsIntegralProject layout, without a condition.
OleVariant GetAll(ServerContext& ctx, bool)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsIntegralProject"_s);
    return layoutPacket(ctx.store.database(), layout, {}, {}, u"F_AUTOID"_s);
}

// Points that buy one yuan may be negative (every exchange is then refused) but never zero:
// the exchanges divide by it.
bool schemeRateGiven(const OleVariant& aDelta, QString& oMessage)
{
    const auto d = DeltaSave::packetIn(aDelta);
    // The index is -1 both for a delta without the rate column and for no packet at all. Neither
    // can set the rate to zero, so both pass and are left to the save.
    const int f = d ? d->fieldIndex(u"F_INTEGRALTOMONEY"_s) : -1;
    if (f < 0)
        return true;
    for (int r = 0; r < d->recordCount(); ++r) {
        const auto st = d->status(r);
        if (st != DataPacket::RecordStatus::Inserted && st != DataPacket::RecordStatus::Modified)
            continue;
        // An edit that does not assign the rate leaves the stored one in place, so it is not
        // judged.
        if (st == DataPacket::RecordStatus::Modified &&
            d->cellState(r, f) != DataPacket::CellState::Value)
            continue;
        // Null, zero and a value that does not convert to an amount are all treated as zero and
        // refused; -5 passes.
        if (d->isNull(r, f) || d->value(r, f).exactCurrency().value_or(Currency()).isZero()) {
            oMessage = u"积分兑换不能为零！"_s;
            return false;
        }
    }
    return true;
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    try {
        if (!schemeRateGiven(aDelta, oMessage)) {
            oErrorCount = 1;
            return;
        }
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    // Reached only when the rate was accepted; from here saveDelta fills both the error count and
    // the message.
    DeltaSave::saveDelta(ctx.store, u"T_INTEGRALPROJECT"_s, aDelta, oErrorCount, oMessage);
}

// The column of the scheme's first row; null without a row. Only the caller's fixed column
// names reach the statement.
QVariant schemeValue(ServerContext& ctx, const QString& column)
{
    // A column name cannot be bound as a value, so it is put into the text. The order makes the
    // choice of row stable should the table hold more than one.
    QSqlQuery q =
        ctx.store.exec(u"SELECT %1 FROM T_INTEGRALPROJECT ORDER BY F_AUTOID"_s.arg(column), {});
    return q.next() ? q.value(0) : QVariant();
}

Currency schemeAmount(ServerContext& ctx, const QString& column)
{
    const QVariant v = schemeValue(ctx, column);
    if (v.isNull())
        return Currency();
    // The raw value is first read as a decimal by the store's driver rules and only then becomes a
    // Currency.
    return storeRead(ctx.store.driver(), v, CatalogueFieldType::Decimal).toCurrency();
}

// The type travels as text, so a missing row or a Null gives "0" and not an empty string.
QString GetIntegralType(ServerContext& ctx)
{
    const QVariant v = schemeValue(ctx, u"F_INTEGRALTYPE"_s);
    return v.isNull() ? u"0"_s : QString::number(v.toInt());
}

Currency GetIntegralMoney(ServerContext& ctx)
{
    return schemeAmount(ctx, u"F_INTEGRALMONEY"_s);
}

bool GetIntegralMod(ServerContext& ctx)
{
    // A null QVariant converts to 0, so a missing scheme reads as false without a test of its own.
    return schemeValue(ctx, u"F_INTEGRALMOD"_s).toInt() != 0;
}

Currency GetIntegralToMoney(ServerContext& ctx)
{
    return schemeAmount(ctx, u"F_INTEGRALTOMONEY"_s);
}

Currency GetIntroducerFirstBonusRate(ServerContext& ctx)
{
    return schemeAmount(ctx, u"F_INTRODUCERFIRSTBONUSRATE"_s);
}

Currency GetIntroducerBonusRate(ServerContext& ctx)
{
    return schemeAmount(ctx, u"F_INTRODUCERBONUSRATE"_s);
}

Currency GetIntegralSupplementMoney(ServerContext& ctx)
{
    return schemeAmount(ctx, u"F_INTEGRALSUPPLEMENTMONEY"_s);
}

} // namespace
} // namespace integral_project_rule

void registerIntegralProjectRule(RpcDispatcher& d)
{
    using namespace integral_project_rule;
    ServerClass(d)
        .method(TIntegralProjectRule::GetAll, &GetAll)
        .method(TIntegralProjectRule::Save, &Save)
        .method(TIntegralProjectRule::GetIntegralType, &GetIntegralType)
        .method(TIntegralProjectRule::GetIntegralMoney, &GetIntegralMoney)
        .method(TIntegralProjectRule::GetIntegralMod, &GetIntegralMod)
        .method(TIntegralProjectRule::GetIntegralToMoney, &GetIntegralToMoney)
        .method(TIntegralProjectRule::GetIntroducerFirstBonusRate, &GetIntroducerFirstBonusRate)
        .method(TIntegralProjectRule::GetIntroducerBonusRate, &GetIntroducerBonusRate)
        .method(TIntegralProjectRule::GetIntegralSupplementMoney, &GetIntegralSupplementMoney);
}
