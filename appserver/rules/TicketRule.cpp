#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

QList<const CatalogueField*> serverTableFields(const QString& table)
{
    for (const CatalogueTableDef& def : Catalogue::instance().tableDefs()) {
        if (def.name.compare(table, Qt::CaseInsensitive) != 0 || def.columns.isEmpty())
            continue;
        QList<const CatalogueField*> fields;
        for (const CatalogueField& f : def.columns)
            fields << &f;
        return fields;
    }
    throw EDatabaseError(u"目录中没有表 %1 的字段"_s.arg(table));
}

namespace {

// The goods attached to the ticket types, of every shop.
OleVariant GetAllTicketTypeGoods(ServerContext& ctx)
{
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), u"T_TicketTypeGoods"_s,
                            serverTableFields(u"T_TicketTypeGoods"_s), {}, {},
                            u"F_TicketTypeID, F_GOODSID"_s);
    return OleVariant(packetOf(rows.fields, rows.rows));
}

} // namespace

void registerTicketRule(RpcDispatcher& d)
{
    ServerClass(d, u"TTicketRule"_s).method(u"GetAllTicketTypeGoods"_s, &GetAllTicketTypeGoods);
}
