/*
 * Answers the read requests about members: the balance alone, the whole member record, the by-time
 * entries, and a shop's members with the month-fee service. Each handler binds the id it receives
 * into a single select and packs the rows for the station, so nothing is written and no state is
 * kept between calls. Two handlers take their columns from a catalogue layout, the other two from
 * a short field list of their own. The registration at the end ties them to their published names.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClientRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace client_rule {
namespace {

OleVariant GetCancostmoneyByID(ServerContext& ctx, const QString& aID)
{
    // The list is static because select receives pointers to its elements; they stay valid after
    // the handler returns, and the descriptions are built once. The narrow list keeps a balance
    // lookup from reading the whole member record.
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_NAME"_s, .size = 20},
        {.name = u"F_MOVETEL"_s, .size = 50},
        {.name = u"F_CANCOSTMONEY"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 9,
         .scale = 2},
    };
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_CLIENT"_s, {&fields[0], &fields[1], &fields[2], &fields[3]},
        u"F_ID = ?"_s, {aID});
    return OleVariant(packetOf(rows));
}

// The member as the receipt and its SMS read it; no row for an unknown member.
OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsClient"_s);
    return OleVariant(packetOf(LayoutQuery::select(ctx.store.database(), layout,
                                                   u"F_ID = ?"_s, {aID})));
}

OleVariant GetMemberByTimeByID(ServerContext& ctx, const QString& aID)
{
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsMemberByTime"_s);
    // One member may have several rows here, so F_AUTOID gives them a fixed order. An unknown
    // member gives a packet without rows.
    return OleVariant(packetOf(LayoutQuery::select(ctx.store.database(), layout,
                                                   u"F_MEMBERID = ?"_s, {aID}, u"F_AUTOID"_s)));
}

// The shop's members with the SMS month-fee service on.
OleVariant GetMonthFeeDataByShopID(ServerContext& ctx, const QString& aShopID)
{
    static const CatalogueField fields[] = {
        {.name = u"F_ID"_s, .size = 20},
        {.name = u"F_MOVETEL"_s, .size = 50},
        {.name = u"F_CANCOSTMONEY"_s,
         .type = CatalogueFieldType::Decimal,
         .precision = 9,
         .scale = 2},
        {.name = u"F_LASTMonthFeeDateTime"_s, .type = CatalogueFieldType::DateTime},
        {.name = u"F_ISSMSMONTHFEE"_s, .type = CatalogueFieldType::SmallInt},
        {.name = u"F_ISSMSAWOKE"_s, .type = CatalogueFieldType::SmallInt},
    };
    // The comparison with 1 also leaves out members whose flag is NULL. Each entry of the field
    // list above must be named in the pointer list too, otherwise its column is not read.
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_CLIENT"_s,
        {&fields[0], &fields[1], &fields[2], &fields[3], &fields[4], &fields[5]},
        u"F_SHOPID = ? AND F_ISSMSMONTHFEE = 1"_s, {aShopID}, u"F_ID"_s);
    return OleVariant(packetOf(rows));
}

} // namespace
} // namespace client_rule

void registerClientRule(RpcDispatcher& d)
{
    using namespace client_rule;
    ServerClass(d)
        .method(TClientRule::GetCancostmoneyByID, &GetCancostmoneyByID)
        .method(TClientRule::GetByID, &GetByID)
        .method(TClientRule::GetMemberByTimeByID, &GetMemberByTimeByID)
        .method(TClientRule::GetMonthFeeDataByShopID, &GetMonthFeeDataByShopID)
        .notSupported(TClientRule::OnlyIDToMeneySave);
}
