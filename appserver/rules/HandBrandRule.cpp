/*
 * Reads and saves hand-tag rows of T_HANDBRAND. Both lookups differ only in their condition and go
 * through tags, which selects the fields from tagFields and packs the rows, while Save passes the
 * station's delta to DeltaSave.
 */
#include "Rules.h"
#include "ServerTables.h"

#include "core/ServerContext.h"
#include "methods/HandBrandRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

using namespace Qt::StringLiterals;

namespace {

// The hand-tag layout the stations know, and whether the tag is opened.
QList<const CatalogueField*> tagFields()
{
    QList<const CatalogueField*> fields =
        LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsHandBrand"_s).dataFields();
    // F_ACTIVATED comes from the server's own table definition and is appended last, so the fields
    // of the station layout keep their order in front of it.
    for (const CatalogueField* f : serverTableFields(u"T_HANDBRAND"_s)) {
        if (f->name == u"F_ACTIVATED"_s)
            fields << f;
    }
    return fields;
}

// The binds must match the placeholders in the condition one for one and in order.
OleVariant tags(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    const LayoutRows rows =
        LayoutQuery::select(ctx.store.database(), u"T_HANDBRAND"_s, tagFields(), where, binds,
                            u"F_SHOPID, F_ID"_s);
    return OleVariant(packetOf(rows));
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return tags(ctx, u"F_ID = ?"_s, {aID});
}

OleVariant GetByShowID(ServerContext& ctx, const QString& aShowID, const QString& aShopID)
{
    // The shown id is matched together with the shop, so equal shown ids in two shops stay apart.
    return tags(ctx, u"F_SHOWID = ? AND F_SHOPID = ?"_s, {aShowID, aShopID});
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_HANDBRAND"_s, aDelta, oErrorCount, oMessage);
}

} // namespace

void registerHandBrandRule(RpcDispatcher& d)
{
    ServerClass(d)
        .method(THandBrandRule::GetByID, &GetByID)
        .method(THandBrandRule::GetByShowID, &GetByShowID)
        .method(THandBrandRule::Save, &Save)
        .notSupported(THandBrandRule::GetByShopID)
        .notSupported(THandBrandRule::UpdateStateByID)
        .notSupported(THandBrandRule::UpdateStateByIDByShopID)
        .notSupported(THandBrandRule::CheckHandBrand)
        .notSupported(THandBrandRule::UpdateState)
        .notSupported(THandBrandRule::UpdateByExpenseCardID)
        .notSupported(THandBrandRule::GetAllByBanding)
        .notSupported(THandBrandRule::GetBandByHandBrand)
        .notSupported(THandBrandRule::GetBandByBindExpenseCardID);
}
