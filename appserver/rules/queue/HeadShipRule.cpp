// The headships and the rules kept per headship: traits, surcharges, mixed-queue rules,
// recommendation headships and shift rules. The start-up reads (GetByQueue, GetTraitAll,
// GetPlusAll, GetHeadShipMixedAll, GetAllMinisterHeadShip) are MasterDataRule's.

#include "BackOfficeReads.h"
#include "BillStore.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "TimeKeeping.h"
#include "WorkerRecords.h"

#include "Exception.h"
#include "core/ServerContext.h"
#include "dataset/DataPacket.h"
#include "methods/HeadShipRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/QueryPacket.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace headship_rule {
namespace {

// A recommendation headship is a headship of type 1; its detail rows (T_MINISTERHEADSHIP)
// name the worker headships it recommends.
const QString kForemanType = u"COALESCE(F_TYPE, 0) = 1"_s;

void saveTable(ServerContext& ctx, const QString& table, const OleVariant& aDelta, int& oErrorCount,
               QString& oMessage)
{
    BackOffice::saveOnly(ctx, table, aDelta, oErrorCount, oMessage);
}

// The traits and their bit values are fixed: items and workers carry sums of the values, so
// a changed value, key, or a trait added or taken away would change what every worker may
// serve. Only names and remarks change here.
QString traitRefusal(const DataPacket& delta)
{
    const int id = delta.fieldIndex(u"F_ID");
    const int value = delta.fieldIndex(u"F_VALUE");
    QString refusal;
    DeltaSave::forEachChange(delta, [&](dataset::RecordStatus s, int r, int original) {
        if (!refusal.isEmpty())
            return;
        if (s != dataset::RecordStatus::Modified) {
            refusal = u"职务特性是固定的, 不能新增或删除"_s;
            return;
        }
        for (const int f : {id, value}) {
            if (f < 0 || delta.cellState(r, f) == dataset::CellState::Unassigned)
                continue;
            if (original < 0 || delta.value(r, f) != delta.value(original, f))
                refusal = u"职务特性的编号和值是固定的, 只能修改名称和备注"_s;
        }
    });
    return refusal;
}

void SaveTrait(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    if (const auto p = DeltaSave::packetIn(aDelta)) {
        if (const QString refusal = traitRefusal(*p); !refusal.isEmpty()) {
            oErrorCount = 1;
            oMessage = refusal;
            return;
        }
    }
    saveTable(ctx, u"T_HEADSHIPTRAIT"_s, aDelta, oErrorCount, oMessage);
}

void SavePlus(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveTable(ctx, u"T_HEADSHIPPLUS"_s, aDelta, oErrorCount, oMessage);
}

// The shop's mixed-queue rules with the item's name.
OleVariant GetMixedAll(ServerContext& ctx, const QString& ShopId)
{
    std::vector<CatalogueField> fields = TimeKeeping::tableFields(u"T_HEADSHIPMIXED"_s);
    const QString columns = TimeKeeping::columnList(fields, u"m"_s);
    fields.push_back(queryText(u"F_GOODSNAME", 100));
    QVariantList binds;
    const QString where =
        readShops(THeadShipRule::GetMixedAll, ShopId).condition(u"m.F_SHOPID"_s, binds);
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT "_s + columns +
                           u", g.F_NAME FROM T_HEADSHIPMIXED m LEFT JOIN T_GOODS g ON "
                           u"g.F_ID = m.F_GOODSID WHERE "_s +
                           where + u" ORDER BY m.F_SHOPID, m.F_GOODSID"_s,
                       binds);
}

OleVariant GetMixedByGoodID(ServerContext& ctx, const QString& GoodID)
{
    return TimeKeeping::tableRows(ctx.store, u"T_HEADSHIPMIXED"_s, u"F_GOODSID = ?"_s,
                                  {GoodID.trimmed()}, u"F_SHOPID"_s);
}

void SaveMixed(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    saveTable(ctx, u"T_HEADSHIPMIXED"_s, aDelta, oErrorCount, oMessage);
}

bool DeleteByGOODSID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    return TimeKeeping::deleteById(ctx.store, u"T_HEADSHIPMIXED"_s, u"F_GOODSID"_s, aID,
                                   u"混排规则"_s, oMessage);
}

// Type 1 the recommendation headships, any other type the worker headships; aIfAll False
// leaves out the headships switched off.
OleVariant GetAllHeadShipBytype(ServerContext& ctx, int aType, bool aIfAll)
{
    QString where = aType == 1 ? kForemanType : u"COALESCE(F_TYPE, 0) <> 1"_s;
    if (!aIfAll)
        where += u" AND COALESCE(F_AVAILABLE, 1) <> 0"_s;
    return TimeKeeping::tableRows(ctx.store, u"T_HEADSHIP"_s, where, {}, u"F_ORDERINDEX, F_ID"_s);
}

OleVariant GetHeadShipByID(ServerContext& ctx, const QString& aId)
{
    return TimeKeeping::tableRows(ctx.store, u"T_HEADSHIP"_s, u"F_ID = ?"_s, {aId.trimmed()});
}

// The detail rows of one recommendation headship in a shop.
OleVariant GetMinisterHeadShipByID(ServerContext& ctx, const QString& aId, const QString& aShopID)
{
    QVariantList binds{aId.trimmed()};
    const QString shops =
        readShops(THeadShipRule::GetMinisterHeadShipByID, aShopID).condition(u"F_SHOPID"_s, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_MINISTERHEADSHIP"_s,
                                  u"F_MINISTERHEADSHIPID = ? AND "_s + shops, binds,
                                  u"F_HEADSHIPID"_s);
}

// The shop's detail rows, the recommendation headship as F_ID.
OleVariant GetAllMinisterHeadShipByShopID(ServerContext& ctx, const QString& aShopId)
{
    static const CatalogueField fields[] = {queryText(u"F_ID", 10), queryText(u"F_HEADSHIPID", 10),
                                            queryText(u"F_SHOPID", 10)};
    QVariantList binds;
    const QString shops = readShops(THeadShipRule::GetAllMinisterHeadShipByShopID, aShopId)
                              .condition(u"F_SHOPID"_s, binds);
    return queryPacket(ctx.store, std::span<const CatalogueField>(fields),
                       u"SELECT F_MINISTERHEADSHIPID, F_HEADSHIPID, F_SHOPID FROM "
                       u"T_MINISTERHEADSHIP WHERE "_s +
                           shops + u" ORDER BY F_MINISTERHEADSHIPID, F_HEADSHIPID"_s,
                       binds);
}

// The text values a delta's rows carry in a field.
QStringList valuesOf(const OleVariant& aDelta, const QString& field)
{
    QStringList out;
    const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta);
    const int f = d ? d->fieldIndex(field) : -1;
    for (int r = 0; f >= 0 && r < d->recordCount(); ++r) {
        if (!d->isNull(r, f) && !out.contains(d->value(r, f).toString().trimmed()))
            out << d->value(r, f).toString().trimmed();
    }
    return out;
}

// A worker headship belongs to one recommendation headship in a shop: the queue reads the
// first it finds. A detail row naming a headship that another recommendation headship of
// its shop holds already is refused with both names; the unique index stops two stations
// mapping it at once.
void refuseSecondMapping(Store& store, const OleVariant& aDeltaDetail)
{
    const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDeltaDetail);
    if (!d)
        return;
    const int shop = d->fieldIndex(u"F_SHOPID");
    const int headship = d->fieldIndex(u"F_HEADSHIPID");
    const int minister = d->fieldIndex(u"F_MINISTERHEADSHIPID");
    if (shop < 0 || headship < 0 || minister < 0)
        return;
    DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int original) {
        if (s == dataset::RecordStatus::Deleted)
            return;
        auto valueOf = [&](int f) {
            const bool sent = d->cellState(r, f) != dataset::CellState::Unassigned;
            return (sent || original < 0 ? d->value(r, f) : d->value(original, f))
                .toString()
                .trimmed();
        };
        const QString id = valueOf(headship);
        QSqlQuery q =
            store.exec(u"SELECT F_MINISTERHEADSHIPID FROM T_MINISTERHEADSHIP WHERE "
                       u"F_SHOPID = ? AND F_HEADSHIPID = ? AND F_MINISTERHEADSHIPID <> ?"_s,
                       {valueOf(shop), id, valueOf(minister)});
        if (q.next())
            throw EDatabaseError(u"职务 %1 在 %2 店已映射到推荐职务 %3, 不能重复映射"_s.arg(
                id, valueOf(shop), q.value(0).toString()));
    });
}

// The headship and its detail rows in one call. Afterwards every headship the call wrote is
// a recommendation headship, and every detail row of the recommendation headships it names
// points at a recommendation headship and at another headship that exists.
void SaveMinisterHeadship(ServerContext& ctx, const OleVariant& aDelta,
                          const OleVariant& aDeltaDetail, int& oErrorCount, QString& oMessage)
{
    RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        refuseSecondMapping(ctx.store, aDeltaDetail);
        WorkerRecords::applyTable(ctx.store, u"T_HEADSHIP"_s, aDelta);
        WorkerRecords::applyTable(ctx.store, u"T_MINISTERHEADSHIP"_s, aDeltaDetail);
        for (const QString& id : valuesOf(aDelta, u"F_ID"_s)) {
            QSqlQuery q = ctx.store.exec(
                u"SELECT COALESCE(F_TYPE, 0) FROM T_HEADSHIP WHERE F_ID = ?"_s, {id});
            if (q.next() && q.value(0).toInt() != 1)
                throw EDatabaseError(u"推荐编号和员工职务编号重复: "_s + id);
        }
        QStringList named = valuesOf(aDeltaDetail, u"F_MINISTERHEADSHIPID"_s);
        for (const QString& id : valuesOf(aDelta, u"F_ID"_s)) {
            if (!named.contains(id))
                named << id;
        }
        if (named.isEmpty())
            return;
        QVariantList binds;
        const QString in = BillStore::marks(named, binds);
        QSqlQuery q = ctx.store.exec(
            u"SELECT d.F_MINISTERHEADSHIPID, d.F_HEADSHIPID, m.F_ID, m.F_TYPE, h.F_ID, h.F_TYPE "
            u"FROM T_MINISTERHEADSHIP d LEFT JOIN T_HEADSHIP m ON m.F_ID = d.F_MINISTERHEADSHIPID "
            u"LEFT JOIN T_HEADSHIP h ON h.F_ID = d.F_HEADSHIPID WHERE d.F_MINISTERHEADSHIPID IN ("_s +
                in + u')',
            binds);
        while (q.next()) {
            if (q.value(2).isNull() || q.value(3).toInt() != 1)
                throw EDatabaseError(u"推荐职务 %1 不存在"_s.arg(q.value(0).toString()));
            if (q.value(4).isNull() || q.value(1).toString() == q.value(0).toString())
                throw EDatabaseError(u"推荐职务 %1 的员工职务 %2 不存在"_s.arg(
                    q.value(0).toString(), q.value(1).toString()));
        }
    });
}

// The recommendation headship and its detail rows; never a headship workers still hold.
bool DeleteMinisterHeadShipIDByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    oMessage.clear();
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        const QString id = aID.trimmed();
        QSqlQuery held =
            ctx.store.exec(u"SELECT COUNT(*) FROM T_WORKER WHERE F_HEADSHIPID = ?"_s, {id});
        if (held.next() && held.value(0).toInt() > 0)
            throw EDatabaseError(u"职务 %1 仍有员工担任, 不能删除"_s.arg(id));
        if (ctx.store.exec(u"DELETE FROM T_HEADSHIP WHERE F_ID = ? AND "_s + kForemanType, {id})
                .numRowsAffected() <= 0)
            throw EDatabaseError(u"推荐职务不存在或已被删除"_s);
        ctx.store.exec(u"DELETE FROM T_MINISTERHEADSHIP WHERE F_MINISTERHEADSHIPID = ?"_s, {id});
    });
}

OleVariant GetHeadShipSchedule(ServerContext& ctx, const QString& aShopId)
{
    QVariantList binds;
    const QString shops =
        readShops(THeadShipRule::GetHeadShipSchedule, aShopId).condition(u"F_SHOPID"_s, binds);
    return TimeKeeping::tableRows(ctx.store, u"T_HEADSHIPSCHEDULE"_s, shops, binds,
                                  u"F_SCHEDULEID, F_HEADSHIPID, F_CONDITION DESC, F_ID"_s);
}

void SaveHeadShipSchedule(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                          QString& oMessage)
{
    saveTable(ctx, u"T_HEADSHIPSCHEDULE"_s, aDelta, oErrorCount, oMessage);
}

} // namespace
} // namespace headship_rule

void registerHeadShipRule(RpcDispatcher& d)
{
    using namespace headship_rule;
    namespace H = THeadShipRule;
    ServerClass(d)
        .notSupported(H::GetAll)
        .notSupported(H::GetHeadShipAllData)
        .notSupported(H::GetDetailByAutoID)
        .notSupported(H::SaveDetail)
        .notSupported(H::DeleteDetailByAutoID)
        .method(H::SaveTrait, &SaveTrait)
        .method(H::SavePlus, &SavePlus)
        .method(H::GetMixedAll, &GetMixedAll)
        .method(H::GetMixedByGoodID, &GetMixedByGoodID)
        .method(H::SaveMixed, &SaveMixed)
        .method(H::DeleteByGOODSID, &DeleteByGOODSID)
        .method(H::GetAllHeadShipBytype, &GetAllHeadShipBytype)
        .method(H::GetMinisterHeadShipByID, &GetMinisterHeadShipByID)
        .method(H::GetHeadShipByID, &GetHeadShipByID)
        .method(H::SaveMinisterHeadship, &SaveMinisterHeadship)
        .method(H::GetAllMinisterHeadShipByShopID, &GetAllMinisterHeadShipByShopID)
        .method(H::DeleteMinisterHeadShipIDByID, &DeleteMinisterHeadShipIDByID)
        .method(H::GetHeadShipSchedule, &GetHeadShipSchedule)
        .method(H::SaveHeadShipSchedule, &SaveHeadShipSchedule)
        .notSupported(H::GetHeadShips);
}
