#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClientRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace {

OleVariant GetCancostmoneyByID(ServerContext& ctx, const QString& aID)
{
    static const CatalogueField fields[] = {
        {u"F_ID"_s, CatalogueFieldType::String, CatalogueFieldKind::Data, 20},
        {u"F_NAME"_s, CatalogueFieldType::String, CatalogueFieldKind::Data, 20},
        {u"F_MOVETEL"_s, CatalogueFieldType::String, CatalogueFieldKind::Data, 50},
        {u"F_CANCOSTMONEY"_s, CatalogueFieldType::Decimal, CatalogueFieldKind::Data, 0, 9, 2},
    };
    const LayoutRows rows = LayoutQuery::select(
        ctx.store.database(), u"T_CLIENT"_s, {&fields[0], &fields[1], &fields[2], &fields[3]},
        u"F_ID = ?"_s, {aID});
    return OleVariant(packetOf(rows.fields, rows.rows));
}

} // namespace

void registerClientRule(RpcDispatcher& d)
{
    ServerClass(d).method(TClientRule::GetCancostmoneyByID, &GetCancostmoneyByID);
}
