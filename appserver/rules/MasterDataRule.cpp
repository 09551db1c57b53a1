/*
 * Answers the read-only master-data calls from one table of getters instead of one function per
 * call. Registration gives each getter outside TBaseInfoRule a handler, which puts the call's
 * arguments in order, lets runMasterDataGetter turn the getter into a condition, binds and a field
 * list, and packs the rows with layoutPacket. Most getters are plain data; a few kinds need their
 * own branch to find the layout or the condition. The getter list is built once and never changes,
 * because handlers keep pointers into it. Two small hand-written methods are registered beside the
 * table.
 */
#include "MasterDataRule.h"

#include "Exception.h"
#include "catalogue/CatalogueDataSets.h"
#include "core/ServerContext.h"
#include "dataset/ClientDataSet.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

using S = MasterDataGetter::Special;

const QString kCds = u"TCdsDSSM"_s;
// Holds exactly one placeholder, as does its negation below. Code that adds either condition must
// therefore add exactly one bind, the shop id.
const QString kLinked = u"F_ID IN (SELECT F_GOODSID FROM T_SHOPGOODS WHERE F_SHOPID = ?)"_s;
const QString kUnlinked = u"F_ID NOT IN (SELECT F_GOODSID FROM T_SHOPGOODS WHERE F_SHOPID = ?)"_s;

// The shop parameter is the position of the shop id among the call's arguments, not a shop id; -1
// means the method has no shop filter. A condition given here is fixed text without placeholders,
// since nothing is bound for it later.
MasterDataGetter get(const QString& method, const QString& dataSet, int shop = -1,
                     const QString& condition = {}, const QString& orderBy = {})
{
    MasterDataGetter g;
    g.method = method;
    g.module = kCds;
    g.dataSet = dataSet;
    g.shopArgument = shop;
    g.condition = condition;
    g.orderBy = orderBy;
    return g;
}

// The shop is argument 0, and the link-table condition takes the place of the usual F_SHOPID test:
// the goods belong to a shop through T_SHOPGOODS.
MasterDataGetter linked(const QString& method, const QString& dataSet, const QString& condition,
                        const QString& shopCondition = kLinked)
{
    MasterDataGetter g = get(method, dataSet, 0, condition, u"F_ID"_s);
    g.shopCondition = shopCondition;
    return g;
}

// Leaves condition and order empty, because the branch for the kind in runMasterDataGetter
// supplies them.
MasterDataGetter special(const QString& method, const QString& dataSet, S kind, int shop = -1)
{
    MasterDataGetter g = get(method, dataSet, shop);
    g.special = kind;
    return g;
}

// An entry's method name is both the name it is registered under and the key by which answerFields
// finds the layouts to cover, so it must match the catalogue's class and method, less the Client
// suffix. Base-information entries name no dataset because the type argument selects it at call
// time.
QList<MasterDataGetter> makeGetters()
{
    return {
        // base information and the system
        special(u"TBaseInfoRule.GetAll"_s, {}, S::BaseInfoType),
        special(u"TBaseInfoRule.GetAllByShopID"_s, {}, S::BaseInfoTypeOfShop, 3),
        get(u"TPopedom.GetAll"_s, u"cdsPopedom"_s, -1, {}, u"F_VALUE"_s),
        get(u"TPopedom.GetAllByWorker"_s, u"cdsWorkerPopedom"_s, -1, {}, u"F_VALUE"_s),
        get(u"TSystemParametersRule.GetAll"_s, u"cdsSystem"_s, -1, {}, u"F_ID"_s),
        get(u"TWorkerQueueParameterRule.GetByShopID"_s, u"cdsWorkerQueueParameter"_s, 0, {},
            u"F_ID"_s),
        get(u"TSearchConditionRule.GetAll"_s, u"cdsSearchCondition"_s),
        get(u"TDepotRule.GetAll"_s, u"cdsDepot"_s, -1, {}, u"F_ID"_s),
        special(u"TShopRule.GetByShopID"_s, u"cdsShop"_s, S::ShopList),
        get(u"TShopGroupRule.GetAll"_s, u"cdsShopGroup"_s, -1, {}, u"F_AUTOID"_s),
        get(u"TShopGroupRule.GetAllDetail"_s, u"cdsShopGroupDetail"_s, -1, {}, u"F_AUTOID"_s),
        get(u"TUserRule.GetAll"_s, u"cdsUser"_s, -1, {}, u"F_USERNAME"_s),
        // devices
        get(u"TSmartListRule.GetAll"_s, u"cdsSmartList"_s, 0),
        get(u"TRoomRule.GetAllCall"_s, u"cdsCall"_s, 0, {}, u"F_AUTOID"_s),
        get(u"TSoundRule.GetAll"_s, u"cdsSound"_s, 0, {}, u"F_AUTOID"_s),
        get(u"TSoundRule.GetAllPlaySound"_s, u"cdsSoundSetUp"_s, 0, {}, u"F_AUTOID"_s),
        get(u"TPrinterRule.GetAll"_s, u"cdsPrinter"_s, 0, {}, u"F_AUTOID"_s),
        get(u"TPrinterRule.GetAllPrinterSetUp"_s, u"cdsPrinterSetUp"_s, 0, {}, u"F_AUTOID"_s),
        get(u"TSwitchRule.GetAll"_s, u"cdsSwitch"_s, 0, {}, u"F_SwitchIndex"_s),
        get(u"TSwitchRule.GetAllPlaySwitch"_s, u"cdsSwitchSetUp"_s, 0, {}, u"F_AUTOID"_s),
        get(u"TSwitchRule.GetAllSwitchState"_s, u"cdsSwitchState"_s, 0, {}, u"F_Address"_s),
        // goods
        get(u"TGoodsType1Rule.GetAll"_s, u"cdsGoodsType1"_s, -1, {}, u"F_ID"_s),
        get(u"TGoodsRule.GetVAll"_s, u"cdsVGoods"_s, -1, {}, u"F_ID"_s),
        linked(u"TGoodsRule.GetVByShop"_s, u"cdsVGoodsList"_s, {}),
        linked(u"TGoodsRule.GetVByIsSale"_s, u"cdsVGoodsIsSale"_s, u"F_ISSALE = 1"_s),
        linked(u"TGoodsRule.GetVByIsStorage"_s, u"cdsVGoodsIsStorage"_s, u"F_ISSTORAGE = 1"_s),
        special(u"TGoodsRule.GetVTeaByIsSale"_s, u"cdsVGoodsTeaIsSale"_s, S::Teas, 0),
        linked(u"TGoodsRule.GetGoodsDataByShopGoodsMode"_s, u"cdsVGoodsList"_s, {}, kUnlinked),
        get(u"TGoodsRule.GetVAllDeduct"_s, u"cdsVGoodsDeductAll"_s, -1, {}, u"F_AUTOID"_s),
        get(u"TGoodsRule.GetVGoodsDeductDetailByIsSale"_s, u"cdsVGoodsDeductDetailIsSale"_s, 0,
            u"F_ISSALE = 1"_s, u"F_AUTOID"_s),
        get(u"TGoodsRule.GetAllGoodsTime"_s, u"cdsGoodsTime"_s, -1, {}, u"F_AUTOID"_s),
        get(u"TGoodsRule.GetGoodsPlusByShopID"_s, u"cdsGoodsPlus"_s, 0, {}, u"F_ID"_s),
        get(u"TGoodsRule.GetNormalPacketDetailByShopID"_s, u"cdsVGoodsPacket"_s, 0, {},
            u"F_PACKETID, F_ID"_s),
        get(u"TClientPriceRule.GetVClientPrice"_s, u"cdsVClientPrice"_s, 0),
        get(u"TPromotionRule.GetByShopID"_s, u"cdsVPromotion"_s, 0, {}, u"F_ID"_s),
        // rooms, hand tags, cabinets
        get(u"TRoomRule.GetByShopID"_s, u"cdsRoom"_s, 0, {}, u"F_SHOPID, F_ID"_s),
        get(u"TRoomRule.GetRoomCostType"_s, u"cdsRoomCostType"_s, 0, {}, u"F_AUTOID"_s),
        get(u"TRoomRule.GetRoomArea"_s, u"cdsRoomArea"_s, 0, {}, u"F_ID"_s),
        get(u"TFloorRule.GetByShopID"_s, u"cdsFloor"_s, 0, {}, u"F_AUTOID"_s),
        get(u"THandBrandRule.GetByShopIDForSearch"_s, u"cdsHandBrand"_s, 0, {},
            u"F_SHOPID, F_ID"_s),
        get(u"THandBrandRule.GetByShopIDForShow"_s, u"cdsHandBrandForShow"_s, 0,
            u"COALESCE(F_ISHIDE, 0) = 0"_s, u"F_SHOPID, F_ID"_s),
        get(u"THandBrandTypeRule.GetByShopID"_s, u"cdsHandBrandType"_s, 0, {}, u"F_ID"_s),
        get(u"TClientRule.GetAllCabinetByShopId"_s, u"cdsCabinet"_s, 0, {}, u"F_ID"_s),
        // payments
        get(u"TCheckOutTypeRule.GetSupplentCheckoutType"_s, u"cdsCheckoutTypeSuplent"_s, -1,
            u"F_IsSupplent = 1 AND COALESCE(F_IsStop, 0) = 0"_s, u"F_OrderID, F_ID"_s),
        get(u"TCheckOutTypeRule.GetCheckoutCheckoutType"_s, u"cdsCheckoutTypeCheckout"_s, -1,
            u"F_IsCheckout = 1 AND COALESCE(F_IsStop, 0) = 0"_s, u"F_OrderID, F_ID"_s),
        // workers, headships, schedules
        get(u"TWorkerRule.GetAllNatural"_s, u"cdsWorker"_s, -1, {}, u"F_SHOPID, F_ID"_s),
        get(u"TWorkerRule.GetNaturalByShopID"_s, u"cdsWorkerNatural"_s, 0, {}, u"F_ID"_s),
        get(u"TWorkerRule.GetVNaturalByShopID"_s, u"cdsVWorkerNatural"_s, 0, {}, u"F_ID"_s),
        get(u"TWorkerRule.GetVAllNatural"_s, u"cdsVWorkerAllNatural"_s, -1, {},
            u"F_SHOPID, F_ID"_s),
        get(u"TWorkerRule.GetWorkerList"_s, u"cdsWorkerNameList"_s, -1, {}, u"F_SHOPID, F_ID"_s),
        get(u"TWorkerRoomRule.GetWorkerRoomData"_s, u"cdsWorkerRoom"_s, 0, {}, u"F_ID"_s),
        get(u"TWorkerSkillRule.GetByShopId"_s, u"cdsWorkerSkill"_s, 0, {}, u"F_ID"_s),
        get(u"TScheduleRule.GetAll"_s, u"cdsSchedule"_s, 0, {}, u"F_ID"_s),
        get(u"TScheduleRule.GetAllTime"_s, u"cdsScheduleTime"_s, 0, {}, u"F_AUTOID"_s),
        get(u"THeadShipRule.GetTraitAll"_s, u"cdsHeadShipTrait"_s, -1, {}, u"F_VALUE"_s),
        get(u"THeadShipRule.GetPlusAll"_s, u"cdsHeadShipPlus"_s, 0, {}, u"F_AUTOID"_s),
        get(u"THeadShipRule.GetHeadShipMixedAll"_s, u"cdsHeadShipMixed"_s, 0, {}, u"F_GOODSID"_s),
        get(u"THeadShipRule.GetAllMinisterHeadShip"_s, u"cdsMinisterHeadship"_s, 0),
        get(u"THeadShipRule.GetByQueue"_s, u"cdsHeadShip"_s, -1, u"F_ISQUEUE = 1"_s,
            u"F_ORDERINDEX, F_ID"_s),
        get(u"TRemindSchemeRule.GetByShopID"_s, u"cdsRemindScheme"_s, 0, {}, u"F_AUTOID"_s),
        // members and cards
        get(u"TCardTypeRule.GetVAll"_s, u"cdsVCardType"_s, -1, {}, u"F_ID"_s),
        get(u"TCardTypeRule.GetVCardTypeByTimeAll"_s, u"cdsVCardTypeByTime"_s, -1, {},
            u"F_AUTOID"_s),
        get(u"TSatisfyCardRule.GetByShopID"_s, u"cdsSatisfyCard"_s, 0, {}, u"F_ID"_s),
        get(u"TExpenseCardRule.GetAll"_s, u"cdsExpenseCard"_s, 0, {}, u"F_ID"_s),
        get(u"TMasterSlaveRelationRule.GetAll"_s, u"cdsMasterSlaveRelation"_s, 0, {}, u"F_ID"_s),
    };
}

// The dataset that base-information type n fills.
const CatalogueDataSet* baseInfoLayout(int type)
{
    // Takes the first catalogue dataset whose source calls the base-information class with this
    // type as a constant first argument. Datasets without a schema object are passed over since
    // there would be no table to select from.
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        const CatalogueSource& s = ds.source;
        if (s.proxyClass == u"TBaseInfoRuleClient"_s && !s.arguments.isEmpty()
            && s.arguments[0].kind == CatalogueArgument::Kind::Int
            && s.arguments[0].intValue == type && !ds.schemaObject.isEmpty())
            return &ds;
    }
    // The caller must handle null; runMasterDataGetter turns it into an error that names the type.
    return nullptr;
}

// Every layout a method fills must find its fields in the answer, so the
// answer carries the fields of all of them, the first layout's order first.
QList<const CatalogueField*> answerFields(const QString& method, const CatalogueDataSet& first)
{
    QList<const CatalogueField*> out = first.dataFields();
    // Names are compared without regard to case, so a column spelled differently in two layouts is
    // selected only once.
    auto has = [&](const QString& name) {
        for (const CatalogueField* f : out) {
            if (f->name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // Splits the name to match the catalogue's proxy classes: TRoomRule.GetAllCall becomes class
    // TRoomRuleClient and method GetAllCall.
    const qsizetype dot = method.indexOf(u'.');
    const QString cls = method.left(dot) + u"Client"_s;
    const QString name = method.mid(dot + 1);
    // The layouts the method fills, and those filled with a copy of one.
    QStringList fed;
    // This pass must finish before the next one, because a layout that copies another may stand
    // before its source in the catalogue.
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        if (ds.source.proxyClass == cls && ds.source.method == name)
            fed << ds.module + u'.' + ds.name;
    }
    // Copies are followed one step only: a layout counts when it is fed directly or copies one
    // that is.
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        const bool filled = fed.contains(ds.module + u'.' + ds.name)
                            || (!ds.source.copyOf.isEmpty()
                                && fed.contains(ds.module + u'.' + ds.source.copyOf));
        // A layout over another table is left out, as the select reads a single schema object and
        // could not supply its columns.
        if (!filled || ds.schemaObject.compare(first.schemaObject, Qt::CaseInsensitive) != 0)
            continue;
        for (const CatalogueField* f : ds.dataFields()) {
            if (!has(f->name))
                out << f;
        }
    }
    return out;
}

// Three ids give "?, ?, ?". Zero gives an empty text and so an empty IN list, which is why callers
// test for an empty list first.
QString placeholders(qsizetype n)
{
    return QStringList(n, u"?"_s).join(u", "_s);
}

} // namespace

const QList<MasterDataGetter>& masterDataGetters()
{
    // Built on the first call and kept until the program ends, so pointers to its elements stay
    // valid.
    static const QList<MasterDataGetter> getters = makeGetters();
    return getters;
}

// The match is exact, including case, and the result is null when no getter has that name.
const MasterDataGetter* findMasterDataGetter(const QString& method)
{
    for (const MasterDataGetter& g : masterDataGetters()) {
        if (g.method == method)
            return &g;
    }
    return nullptr;
}

// Conditions and binds are collected side by side and matched by position, so whatever adds a
// placeholder must add its bind before the next condition does. The kind's own branch comes first,
// then the shop filter, then the getter's fixed condition.
LayoutRows runMasterDataGetter(const QSqlDatabase& db, const MasterDataGetter& getter,
                               const QList<OleVariant>& arguments)
{
    // An argument the caller left out reads as an empty variant instead of running past the end of
    // the list.
    auto argument = [&](int i) { return i < arguments.size() ? arguments[i] : OleVariant(); };
    QStringList where;
    QVariantList binds;
    const CatalogueDataSet* layout = nullptr;
    QString orderBy = getter.orderBy;

    switch (getter.special) {
    case S::BaseInfoType:
    // Both kinds share this branch; they differ only in the shop argument, which is applied after
    // the switch.
    case S::BaseInfoTypeOfShop: {
        const int type = argument(0).toInt();
        layout = baseInfoLayout(type);
        if (!layout)
            throw EDatabaseError(u"没有第%1类基础资料"_s.arg(type));
        // Unless the third argument is true, only available rows are returned. A null F_AVAILABLE
        // counts as available, and a layout without that field is not filtered.
        const bool all = argument(2).toBool();
        if (!all && layout->field(u"F_AVAILABLE"_s))
            where << u"COALESCE(F_AVAILABLE, 1) = 1"_s;
        orderBy = layout->field(u"F_ORDERINDEX"_s) ? u"F_ORDERINDEX, F_ID"_s : u"F_ID"_s;
        break;
    }
    case S::ShopList: {
        // Two ids give "F_ID IN (?, ?)" with two binds. An empty list becomes a condition that is
        // never true, so the caller gets no shops rather than all of them.
        const QStringList ids = parseQuotedIdList(argument(0).toString());
        if (ids.isEmpty())
            where << u"1 = 0"_s;
        else
            where << u"F_ID IN (%1)"_s.arg(placeholders(ids.size()));
        for (const QString& id : ids)
            binds << id;
        orderBy = u"F_ID"_s;
        break;
    }
    case S::Teas: {
        // The shop's tea types are a shop parameter (quoted comma list).
        QSqlQuery q(db);
        q.prepare(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? "
                  u"AND F_ID = 'DefaultTeaType'"_s);
        q.bindValue(0, argument(0).toString());
        if (!q.exec())
            throw EDatabaseError(u"读取茶水类别失败: %1"_s.arg(q.lastError().text()));
        // A shop without this parameter row ends up with an empty type list, and so gets an empty
        // answer instead of every good on sale.
        const QStringList types = q.next() ? parseQuotedIdList(q.value(0).toString()) : QStringList();
        where << u"F_ISSALE = 1"_s;
        if (types.isEmpty())
            where << u"1 = 0"_s;
        else
            where << u"F_GOODSTYPEID IN (%1)"_s.arg(placeholders(types.size()));
        // The types are bound before the shop because their placeholders come first: with two
        // types the binds are type, type, shop.
        for (const QString& t : types)
            binds << t;
        where << kLinked;
        binds << argument(0).toString();
        orderBy = u"F_ID"_s;
        break;
    }
    case S::None:
        break;
    }
    // Still null for every kind except base information, so the layout named by the getter is
    // used.
    if (!layout)
        layout = &LayoutQuery::layout(getter.module, getter.dataSet);

    // Teas already bound its shop with the link condition; adding the filter again would also test
    // F_SHOPID, since that getter sets no shop condition.
    if (getter.shopArgument >= 0 && getter.special != S::Teas) {
        const QString shop = argument(getter.shopArgument).toString();
        // An empty shop drops the whole filter, including the linked and unlinked conditions, and
        // the answer then spans all shops.
        if (!shop.isEmpty()) {
            where << (getter.shopCondition.isEmpty() ? u"F_SHOPID = ?"_s : getter.shopCondition);
            binds << shop;
        }
    }
    if (!getter.condition.isEmpty())
        where << getter.condition;
    // The brackets keep each condition whole when they are joined with AND, even if one contains
    // an OR. With no conditions the joined text is empty and nothing is filtered.
    QStringList wrapped;
    for (const QString& w : std::as_const(where))
        wrapped << u"("_s + w + u')';
    // Only plain getters are widened to all layouts the method fills. Base-information methods
    // serve a different layout per type, and answerFields looks at the method name alone.
    const QList<const CatalogueField*> fields = getter.special == S::None
                                                    ? answerFields(getter.method, *layout)
                                                    : layout->dataFields();
    return LayoutQuery::select(db, layout->schemaObject, fields, wrapped.join(u" AND "_s), binds,
                               orderBy);
}

// Builds an in-memory dataset with the selected fields, in their order, and returns its data. With
// no rows the packet still carries the field definitions.
OleVariant layoutPacket(const LayoutRows& rows)
{
    TClientDataSet ds(rows.object);
    const CatalogueDataSet empty;
    for (const CatalogueField* f : rows.fields) {
        TFieldDef def = catalogueFieldDef(*f, empty);
        def.Required = false; // what the table holds is sent as it is
        def.DefaultExpression.clear();
        ds.AddField(def);
    }
    ds.CreateDataSet();
    // Must come before the rows are appended, so that they count as loaded data and not as pending
    // inserts in the change log.
    ds.SetLogChanges(false);
    // One buffer serves all rows; every slot is overwritten for each row, so no value carries
    // over.
    std::vector<OleVariant> values(size_t(rows.fields.size()));
    for (const QVariantList& row : rows.rows) {
        for (qsizetype i = 0; i < rows.fields.size(); ++i)
            values[size_t(i)] = storeRead(*rows.driver, row[i], rows.fields[i]->type);
        ds.AppendRecord(values);
    }
    return ds.Data();
}

namespace {

// The goods-to-shop link rows the station's goods cache adds.
void SaveShopGoodsMode(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oErrorMsg)
{
    // These are the rows the linked and unlinked conditions look up, so a saved link moves a good
    // from the unlinked list of its shop to the linked one.
    DeltaSave::saveDelta(ctx.store, u"T_SHOPGOODS"_s, aDelta, oErrorCount, oErrorMsg);
}

// The queue itself is kept by the queue's own methods; this only refuses a
// shop the chain does not have.
void InitWorkerQueueByShopID(ServerContext& ctx, const QString& aShopID)
{
    // COUNT returns a row even when no shop matches, so the refusal normally rests on the value 0.
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_SHOP WHERE F_ID = ?"_s, {aShopID});
    if (!q.next() || q.value(0).toInt() == 0)
        throw EDatabaseError(u"没有分店 "_s + aShopID);
}

} // namespace

void registerMasterDataRules(RpcDispatcher& d)
{
    ServerClass(d, u"TGoodsRule"_s).method(u"SaveShopGoodsMode"_s, &SaveShopGoodsMode);
    ServerClass(d, u"TWorkerQueueParameterRule"_s)
        .method(u"InitWorkerQueueByShopID"_s, &InitWorkerQueueByShopID);
    for (const MasterDataGetter& g : masterDataGetters()) {
        // TBaseInfoRule's own GetAll and GetAllByShopID run these getters for
        // the kinds a layout covers; registering them here too would give
        // one method two handlers.
        if (g.method.startsWith(u"TBaseInfoRule."_s))
            continue;
        // The handler runs long after this loop, so it captures a pointer into the static getter
        // list.
        const MasterDataGetter* getter = &g;
        d.add(g.method, [getter](RpcSession& session, const RpcParams& in, RpcParams& out) {
            // The cast is unchecked: the session's context must be a ServerContext.
            auto& ctx = *static_cast<ServerContext*>(session.context.get());
            int count = 0;
            // Arguments are placed by ordinal, not by arrival order. Ordinals 2 and 0 give a count
            // of 3, with position 1 left as an empty variant.
            for (const RpcParam& p : in)
                count = std::max(count, p.ordinal + 1);
            QList<OleVariant> args(count);
            for (const RpcParam& p : in)
                args[p.ordinal] = p.value;
            const LayoutRows rows = runMasterDataGetter(ctx.store.database(), *getter, args);
            // The result takes the ordinal just after the highest input, or 0 when the call has no
            // inputs.
            out.push_back(rpcParam<OleVariant>(count, layoutPacket(rows)));
        });
    }
}
