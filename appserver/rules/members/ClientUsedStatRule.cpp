// Members' usage statistics: a run for a shop and a period counts, per member, the goods,
// teas, technicians and rooms of the member's bills; the caller-ID window reads one member's
// counts. The design is in docs/server/members.md.

#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ClientUsedStatRuleMethods.h"
#include "store/InList.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "BackOfficeReads.h"
#include "BillStore.h"
#include "RuleTransaction.h"

using namespace Qt::StringLiterals;

namespace client_used_stat_rule {
namespace {

using T = CatalogueFieldType;

OleVariant countRows(ServerContext& ctx, const QString& aTable, const QString& aNameField,
                     const QString& aClientID)
{
    const CatalogueField fields[] = {queryText(aNameField, aNameField == u"F_SHOWID"_s ? 30 : 100),
                                     queryTyped(u"F_AMOUNT", T::Integer)};
    return queryPacket(ctx.store, fields,
                       u"SELECT %1, F_AMOUNT FROM %2 WHERE F_CLIENTID = ? ORDER BY F_AMOUNT DESC, "
                       u"%1"_s.arg(aNameField, aTable),
                       {aClientID.trimmed()});
}

OleVariant GetDataGoods(ServerContext& ctx, const QString& aClientID)
{
    return countRows(ctx, u"T_CLIENTUSEDSTATGOODS"_s, u"F_NAME"_s, aClientID);
}

OleVariant GetDataTea(ServerContext& ctx, const QString& aClientID)
{
    return countRows(ctx, u"T_CLIENTUSEDSTATTEA"_s, u"F_NAME"_s, aClientID);
}

OleVariant GetDataWorker(ServerContext& ctx, const QString& aClientID)
{
    return countRows(ctx, u"T_CLIENTUSEDSTATWORKER"_s, u"F_NAME"_s, aClientID);
}

OleVariant GetDataRoom(ServerContext& ctx, const QString& aClientID)
{
    return countRows(ctx, u"T_CLIENTUSEDSTATROOM"_s, u"F_SHOWID"_s, aClientID);
}

// Replaces the shop's counts by those of the period, in one transaction: consumption lines of
// the members' bills of the shop (goods apart from teas, teas by the tea goods types),
// technician lines of the technician headships, and the bills' rooms. The quoted lists are
// read as values; an empty tea list counts no teas, an empty headship list every technician.
bool Start(ServerContext& ctx, const QString& aShopID, const QString& aStartDate,
           const QString& aEndDate, const QString& aFormatDefaultTeaType,
           const QString& aMinisterHeadShipID)
{
    const QStringList teaTypes = parseInList(aFormatDefaultTeaType, u"茶类"_s);
    const QStringList headships = parseInList(aMinisterHeadShipID, u"职务"_s);
    const QString shop = readShop(TClientUsedStatRule::Start, aShopID);
    RuleTransaction::run(ctx.store, [&] {
        QVariantList period;
        const QString bills =
            u"r.F_SHOPID = ? AND r.F_CLIENTID IS NOT NULL AND r.F_CLIENTID <> '' AND "_s +
            BackOffice::periodWhere(ctx.store, u"r.F_DATETIME"_s, T::DateTime, aStartDate, aEndDate,
                                    period);
        const QVariantList billBinds = QVariantList{shop} + period;
        for (const QString& table : {u"T_CLIENTUSEDSTATGOODS"_s, u"T_CLIENTUSEDSTATTEA"_s,
                                     u"T_CLIENTUSEDSTATWORKER"_s, u"T_CLIENTUSEDSTATROOM"_s})
            ctx.store.exec(u"DELETE FROM %1 WHERE F_SHOPID = ?"_s.arg(table), {shop});

        auto goods = [&](const QString& aTable, bool aTeas) {
            QVariantList binds{shop};
            binds << billBinds;
            QString tea = u"1 = 0"_s;
            if (!teaTypes.isEmpty())
                tea = u"g.F_GOODSTYPEID IN ("_s + BillStore::marks(teaTypes, binds) + u")"_s;
            ctx.store.exec(
                u"INSERT INTO %1 (F_CLIENTID, F_NAME, F_AMOUNT, F_SHOPID) SELECT r.F_CLIENTID, "
                u"g.F_NAME, COUNT(*), ? FROM T_CONSUME c JOIN T_RECEIVE r ON r.F_ID = "
                u"c.F_RECEIVEID "
                u"JOIN T_GOODS g ON g.F_ID = c.F_GOODSID WHERE %2 AND %3(%4) AND g.F_NAME IS NOT "
                u"NULL GROUP BY r.F_CLIENTID, g.F_NAME"_s.arg(aTable, bills,
                                                              aTeas ? QString() : u"NOT "_s, tea),
                binds);
        };
        goods(u"T_CLIENTUSEDSTATGOODS"_s, false);
        goods(u"T_CLIENTUSEDSTATTEA"_s, true);

        QVariantList workerBinds{shop};
        workerBinds << billBinds;
        QString technicians = u"1 = 1"_s;
        if (!headships.isEmpty())
            technicians =
                u"w.F_HEADSHIPID IN ("_s + BillStore::marks(headships, workerBinds) + u")"_s;
        ctx.store.exec(
            u"INSERT INTO T_CLIENTUSEDSTATWORKER (F_CLIENTID, F_NAME, F_AMOUNT, F_SHOPID) SELECT "
            u"r.F_CLIENTID, k.F_NAME, COUNT(*), ? FROM T_CONSUMEWORKER w JOIN T_CONSUME c ON "
            u"c.F_ID = w.F_CONSUMEID JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID JOIN T_WORKER k "
            u"ON k.F_ID = w.F_WORKERID WHERE "_s +
                bills + u" AND "_s + technicians +
                u" AND k.F_NAME IS NOT NULL GROUP BY r.F_CLIENTID, k.F_NAME"_s,
            workerBinds);

        ctx.store.exec(
            u"INSERT INTO T_CLIENTUSEDSTATROOM (F_CLIENTID, F_SHOWID, F_AMOUNT, F_SHOPID) SELECT "
            u"r.F_CLIENTID, m.F_SHOWID, COUNT(*), ? FROM T_RECEIVE r JOIN T_ROOM m ON "
            u"m.F_ID = r.F_ROOMID WHERE "_s +
                bills + u" AND m.F_SHOWID IS NOT NULL GROUP BY r.F_CLIENTID, m.F_SHOWID"_s,
            QVariantList{shop} + billBinds);
    });
    return true;
}

// A run is one blocking call of its connection, which is done when Stop can be sent: there
// is nothing left to stop.
void Stop(ServerContext&) {}

} // namespace
} // namespace client_used_stat_rule

void registerClientUsedStatRule(RpcDispatcher& d)
{
    using namespace client_used_stat_rule;
    ServerClass(d)
        .notSupported(TClientUsedStatRule::GetClientsByShopID)
        .notSupported(TClientUsedStatRule::GetClientGoods)
        .notSupported(TClientUsedStatRule::GetClientTea)
        .notSupported(TClientUsedStatRule::GetClientWorker)
        .notSupported(TClientUsedStatRule::GetClientRoom)
        .notSupported(TClientUsedStatRule::GetTableInformation)
        .notSupported(TClientUsedStatRule::Save)
        .method(TClientUsedStatRule::GetDataGoods, &GetDataGoods)
        .method(TClientUsedStatRule::GetDataTea, &GetDataTea)
        .method(TClientUsedStatRule::GetDataWorker, &GetDataWorker)
        .method(TClientUsedStatRule::GetDataRoom, &GetDataRoom)
        .method(TClientUsedStatRule::Start, &Start)
        .method(TClientUsedStatRule::Stop, &Stop);
}
