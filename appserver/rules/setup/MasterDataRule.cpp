/*
 * Answers the read calls for master data from a table of getters, each tying a remote method to a
 * catalogue layout plus its shop argument, condition and order. makeGetters builds the table once,
 * and registerMasterDataRules hands the dispatcher a handler per entry, with a few entries left to
 * other handlers. A call then runs through masterDataPacket: getterQuery turns the entry and the
 * arguments into a select, and LayoutQuery reads the rows into a packet. The handlers keep
 * pointers into the table, so it must stay unchanged for the life of the process. Two methods are
 * written by hand instead: saving goods-to-shop links, and listing the values of a search
 * condition.
 */
#include "MasterDataRule.h"

#include "Exception.h"
#include "catalogue/CatalogueDataSets.h"
#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"
#include "store/StoreSchema.h"

#include "methods/BaseInfoRuleMethods.h"
#include "methods/CardTypeRuleMethods.h"
#include "methods/CheckOutTypeRuleMethods.h"
#include "methods/ClientPriceRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "methods/DepotRuleMethods.h"
#include "methods/ExpenseCardRuleMethods.h"
#include "methods/FloorRuleMethods.h"
#include "methods/GoodsRuleMethods.h"
#include "methods/GoodsType1RuleMethods.h"
#include "methods/HandBrandRuleMethods.h"
#include "methods/HandBrandTypeRuleMethods.h"
#include "methods/HeadShipRuleMethods.h"
#include "methods/MasterSlaveRelationRuleMethods.h"
#include "methods/PopedomMethods.h"
#include "methods/PrinterRuleMethods.h"
#include "methods/PromotionRuleMethods.h"
#include "methods/RemindSchemeRuleMethods.h"
#include "methods/RoomRuleMethods.h"
#include "methods/SatisfyCardRuleMethods.h"
#include "methods/ScheduleRuleMethods.h"
#include "methods/SearchConditionRuleMethods.h"
#include "methods/ShopGroupRuleMethods.h"
#include "methods/ShopRuleMethods.h"
#include "methods/SmartExternalVoiceRuleMethods.h"
#include "methods/SmartListRuleMethods.h"
#include "methods/SoundRuleMethods.h"
#include "methods/SwitchRuleMethods.h"
#include "methods/SystemParametersRuleMethods.h"
#include "methods/UserRuleMethods.h"
#include "methods/WorkerQueueParameterRuleMethods.h"
#include "methods/WorkerRoomRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "methods/WorkerSkillRuleMethods.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace master_data_rule {
namespace {

using S = MasterDataGetter::Special;

const QString kCds = u"TCdsDSSM"_s;
// getterQuery looks for the exact text "F_SHOPID = ?" in these two conditions when several shops
// are asked for. Rewording or respacing it would leave such a call filtered by the first shop
// only.
const QString kLinked = u"F_ID IN (SELECT F_GOODSID FROM T_SHOPGOODS WHERE F_SHOPID = ?)"_s;
const QString kUnlinked = u"F_ID NOT IN (SELECT F_GOODSID FROM T_SHOPGOODS WHERE F_SHOPID = ?)"_s;

// The shop argument is the ordinal of the call argument that holds the shops, and -1 means the
// method takes none. The method is kept by address, so it must be a lasting object and not a
// temporary.
MasterDataGetter get(const RpcMethodInfo& method, const QString& dataSet, int shop = -1,
                     const QString& condition = {}, const QString& orderBy = {})
{
    MasterDataGetter g;
    g.method = &method;
    g.module = kCds;
    g.dataSet = dataSet;
    g.shopArgument = shop;
    g.condition = condition;
    g.orderBy = orderBy;
    return g;
}

// The shop is argument 0 here, and the shop condition must hold a single placeholder, since
// getterQuery binds one value to it. The rows are sorted by F_ID unless the result is passed
// through ordered.
MasterDataGetter linked(const RpcMethodInfo& method, const QString& dataSet,
                        const QString& condition, const QString& shopCondition = kLinked)
{
    MasterDataGetter g = get(method, dataSet, 0, condition, u"F_ID"_s);
    g.shopCondition = shopCondition;
    return g;
}

// No condition or order is set, because getterQuery has its own branch for each special kind and
// picks the order there. The shop ordinal matters for the kinds that read getter.shopArgument, and
// ShopOrList must have one.
MasterDataGetter special(const RpcMethodInfo& method, const QString& dataSet, S kind, int shop = -1)
{
    MasterDataGetter g = get(method, dataSet, shop);
    g.special = kind;
    return g;
}

// Takes the getter by value and returns the changed copy, so it can wrap another builder inside
// the list. It replaces the F_ID order that linked sets, and for a ShopOrList getter it gives the
// part that follows F_SHOPID.
MasterDataGetter ordered(MasterDataGetter g, const QString& orderBy)
{
    g.orderBy = orderBy;
    return g;
}

// The lookup is used by masterDataPacket alone; runMasterDataGetter reads the layout's own view
// even when one is set.
MasterDataGetter lookingUp(MasterDataGetter g, LayoutLookup lookup)
{
    g.lookup = std::move(lookup);
    return g;
}

QList<MasterDataGetter> makeGetters()
{
    // An entry reads as method, layout, ordinal of the shop argument, fixed condition, order.
    // GetByShopIDForShow, for example, takes its shops from argument 0, adds the condition that
    // F_ISHIDE is 0 or null, and sorts by F_SHOPID, F_ID. Fixed conditions must hold no
    // placeholder, as nothing is bound for them. A method should have one entry: the finders
    // return the first match, so a second would never be found.
    return {
        // base information and the system
        special(TBaseInfoRule::GetAll, {}, S::BaseInfoType),
        special(TBaseInfoRule::GetAllByShopID, {}, S::BaseInfoTypeOfShop, 3),
        get(TPopedom::GetAll, u"cdsPopedom"_s, -1, {}, u"F_VALUE"_s),
        get(TPopedom::GetAllByWorker, u"cdsWorkerPopedom"_s, -1, {}, u"F_VALUE"_s),
        get(TSystemParametersRule::GetAll, u"cdsSystem"_s, -1, {}, u"F_ID"_s),
        get(TWorkerQueueParameterRule::GetByShopID, u"cdsWorkerQueueParameter"_s, 0, {},
            u"F_ID"_s),
        get(TSearchConditionRule::GetAll, u"cdsSearchCondition"_s),
        get(TDepotRule::GetAll, u"cdsDepot"_s, -1, {}, u"F_ID"_s),
        special(TShopRule::GetByShopID, u"cdsShop"_s, S::ShopList),
        get(TShopGroupRule::GetAll, u"cdsShopGroup"_s, -1, {}, u"F_AUTOID"_s),
        get(TShopGroupRule::GetAllDetail, u"cdsShopGroupDetail"_s, -1, {}, u"F_AUTOID"_s),
        get(TUserRule::GetAll, u"cdsUser"_s, -1, {}, u"F_USERNAME"_s),
        // devices
        get(TSmartListRule::GetAll, u"cdsSmartList"_s, 0),
        get(TSmartExternalVoiceRule::GetAll, u"cdsExternalVoice"_s, 0, {}, u"F_AUTOID"_s),
        get(TRoomRule::GetAllCall, u"cdsCall"_s, 0, {}, u"F_AUTOID"_s),
        get(TSoundRule::GetAll, u"cdsSound"_s, 0, {}, u"F_AUTOID"_s),
        get(TSoundRule::GetAllPlaySound, u"cdsSoundSetUp"_s, 0, {}, u"F_AUTOID"_s),
        get(TPrinterRule::GetAll, u"cdsPrinter"_s, 0, {}, u"F_AUTOID"_s),
        get(TPrinterRule::GetAllPrinterSetUp, u"cdsPrinterSetUp"_s, 0, {}, u"F_AUTOID"_s),
        get(TSwitchRule::GetAll, u"cdsSwitch"_s, 0, {}, u"F_SwitchIndex"_s),
        get(TSwitchRule::GetAllPlaySwitch, u"cdsSwitchSetUp"_s, 0, {}, u"F_AUTOID"_s),
        get(TSwitchRule::GetAllSwitchState, u"cdsSwitchState"_s, 0, {}, u"F_Address"_s),
        // goods
        get(TGoodsType1Rule::GetAll, u"cdsGoodsType1"_s, -1, {}, u"F_ID"_s),
        get(TGoodsRule::GetVAll, u"cdsVGoods"_s, -1, {}, u"F_ID"_s),
        linked(TGoodsRule::GetVByShop, u"cdsVGoodsList"_s, {}),
        linked(TGoodsRule::GetVByIsSale, u"cdsVGoodsIsSale"_s, u"F_ISSALE = 1"_s),
        linked(TGoodsRule::GetVByIsStorage, u"cdsVGoodsIsStorage"_s, u"F_ISSTORAGE = 1"_s),
        special(TGoodsRule::GetVTeaByIsSale, u"cdsVGoodsTeaIsSale"_s, S::Teas, 0),
        linked(TGoodsRule::GetGoodsDataByShopGoodsMode, u"cdsVGoodsList"_s, {}, kUnlinked),
        // Every shop's deductions: tens of thousands of rows in a chain, each of which the
        // view would join to its goods and their class for one flag.
        lookingUp(get(TGoodsRule::GetVAllDeduct, u"cdsVGoodsDeductAll"_s, -1, {}, u"F_AUTOID"_s),
                  {u"T_GOODSDEDUCTDETAIL"_s, u"F_ISSALE"_s, u"F_GOODSID"_s,
                   u"SELECT g.F_ID, t.F_ISSALE FROM T_GOODS g "
                   u"LEFT JOIN T_GOODSTYPE1 t ON t.F_ID = g.F_GOODSTYPE1ID"_s}),
        get(TGoodsRule::GetVGoodsDeductDetailByIsSale, u"cdsVGoodsDeductDetailIsSale"_s, 0,
            u"F_ISSALE = 1"_s, u"F_AUTOID"_s),
        ordered(linked(TGoodsRule::GetVGoodsDeductDetailByGoodsID,
                       u"cdsVGoodsDeductDetailIsSale"_s, {}, u"F_GOODSID = ?"_s),
                u"F_AUTOID"_s),
        get(TGoodsRule::GetAllGoodsTime, u"cdsGoodsTime"_s, -1, {}, u"F_AUTOID"_s),
        get(TGoodsRule::GetGoodsPlusByShopID, u"cdsGoodsPlus"_s, 0, {}, u"F_ID"_s),
        get(TGoodsRule::GetNormalPacketDetailByShopID, u"cdsVGoodsPacket"_s, 0, {},
            u"F_PACKETID, F_ID"_s),
        get(TClientPriceRule::GetVClientPrice, u"cdsVClientPrice"_s, 0),
        get(TPromotionRule::GetByShopID, u"cdsVPromotion"_s, 0, {}, u"F_ID"_s),
        // rooms, hand tags, cabinets
        get(TRoomRule::GetByShopID, u"cdsRoom"_s, 0, {}, u"F_SHOPID, F_ID"_s),
        get(TRoomRule::GetRoomCostType, u"cdsRoomCostType"_s, 0, {}, u"F_AUTOID"_s),
        get(TRoomRule::GetRoomArea, u"cdsRoomArea"_s, 0, {}, u"F_ID"_s),
        get(TFloorRule::GetByShopID, u"cdsFloor"_s, 0, {}, u"F_AUTOID"_s),
        get(THandBrandRule::GetByShopIDForSearch, u"cdsHandBrand"_s, 0, {},
            u"F_SHOPID, F_ID"_s),
        get(THandBrandRule::GetByShopIDForShow, u"cdsHandBrandForShow"_s, 0,
            u"COALESCE(F_ISHIDE, 0) = 0"_s, u"F_SHOPID, F_ID"_s),
        // The type editor sends the shops ticked in its shop box as a
        // quoted list, the start-up download the station's shop alone.
        special(THandBrandTypeRule::GetByShopID, u"cdsHandBrandType"_s, S::ShopOrList, 0),
        get(TClientRule::GetAllCabinetByShopId, u"cdsCabinet"_s, 0, {}, u"F_ID"_s),
        // payments
        get(TCheckOutTypeRule::GetSupplentCheckoutType, u"cdsCheckoutTypeSuplent"_s, -1,
            u"F_IsSupplent = 1 AND COALESCE(F_IsStop, 0) = 0"_s, u"F_OrderID, F_ID"_s),
        get(TCheckOutTypeRule::GetCheckoutCheckoutType, u"cdsCheckoutTypeCheckout"_s, -1,
            u"F_IsCheckout = 1 AND COALESCE(F_IsStop, 0) = 0"_s, u"F_OrderID, F_ID"_s),
        // workers, headships, schedules
        get(TWorkerRule::GetAllNatural, u"cdsWorker"_s, -1, {}, u"F_SHOPID, F_ID"_s),
        get(TWorkerRule::GetNaturalByShopID, u"cdsWorkerNatural"_s, 0, {}, u"F_ID"_s),
        get(TWorkerRule::GetVNaturalByShopID, u"cdsVWorkerNatural"_s, 0, {}, u"F_ID"_s),
        get(TWorkerRule::GetVAllNatural, u"cdsVWorkerAllNatural"_s, -1, {},
            u"F_SHOPID, F_ID"_s),
        get(TWorkerRule::GetWorkerList, u"cdsWorkerNameList"_s, -1, {}, u"F_SHOPID, F_ID"_s),
        get(TWorkerRoomRule::GetWorkerRoomData, u"cdsWorkerRoom"_s, 0, {}, u"F_ID"_s),
        get(TWorkerSkillRule::GetByShopId, u"cdsWorkerSkill"_s, 0, {}, u"F_ID"_s),
        get(TScheduleRule::GetAll, u"cdsSchedule"_s, 0, {}, u"F_ID"_s),
        get(TScheduleRule::GetAllTime, u"cdsScheduleTime"_s, 0, {}, u"F_AUTOID"_s),
        get(THeadShipRule::GetTraitAll, u"cdsHeadShipTrait"_s, -1, {}, u"F_VALUE"_s),
        get(THeadShipRule::GetPlusAll, u"cdsHeadShipPlus"_s, 0, {}, u"F_AUTOID"_s),
        get(THeadShipRule::GetHeadShipMixedAll, u"cdsHeadShipMixed"_s, 0, {}, u"F_GOODSID"_s),
        get(THeadShipRule::GetAllMinisterHeadShip, u"cdsMinisterHeadship"_s, 0),
        get(THeadShipRule::GetByQueue, u"cdsHeadShip"_s, -1, u"F_ISQUEUE = 1"_s,
            u"F_ORDERINDEX, F_ID"_s),
        // The scheme window sends the shops ticked in its shop box as a quoted
        // list, the local-data download the station's shop alone.
        ordered(special(TRemindSchemeRule::GetByShopID, u"cdsRemindScheme"_s, S::ShopOrList, 0),
                u"F_AUTOID"_s),
        // members and cards
        get(TCardTypeRule::GetVAll, u"cdsVCardType"_s, -1, {}, u"F_ID"_s),
        get(TCardTypeRule::GetVCardTypeByTimeAll, u"cdsVCardTypeByTime"_s, -1, {},
            u"F_AUTOID"_s),
        get(TSatisfyCardRule::GetByShopID, u"cdsSatisfyCard"_s, 0, {}, u"F_ID"_s),
        get(TExpenseCardRule::GetAll, u"cdsExpenseCard"_s, 0, {}, u"F_ID"_s),
        get(TMasterSlaveRelationRule::GetAll, u"cdsMasterSlaveRelation"_s, 0, {}, u"F_ID"_s),
    };
}

// The dataset that base-information type n fills.
const CatalogueDataSet* baseInfoLayout(int type)
{
    // The match is on the constant first argument in the layout's catalogue source: type 5 finds
    // the first layout whose source calls TBaseInfoRuleClient with the integer 5. Layouts without
    // a schema object are passed over, as there would be nothing to select from. No match gives
    // null, which getterQuery turns into an error.
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        const CatalogueSource& s = ds.source;
        if (s.proxyClass == u"TBaseInfoRuleClient"_s && !s.arguments.isEmpty()
            && s.arguments[0].kind == CatalogueArgument::Kind::Int
            && s.arguments[0].intValue == type && !ds.schemaObject.isEmpty())
            return &ds;
    }
    return nullptr;
}

// Every layout a method fills must find its fields in the answer, so the
// answer carries the fields of all of them, the first layout's order first.
QList<const CatalogueField*> answerFields(const RpcMethodInfo& method,
                                          const CatalogueDataSet& first)
{
    QList<const CatalogueField*> out = first.dataFields();
    // Captures the list by reference, so it also sees fields added further down. That keeps a
    // field that several layouts share, in whatever letter case, from being selected twice.
    auto has = [&](const QString& name) {
        for (const CatalogueField* f : out) {
            if (f->name.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    // The catalogue names the client proxy class, which is the method's class name with "Client"
    // behind it: TRoomRule is looked up as TRoomRuleClient.
    const QString cls = method.className + u"Client"_s;
    const QString name = method.name.toString();
    // The layouts the method fills, and those filled with a copy of one.
    QStringList fed;
    // The layouts fed directly are gathered in a pass of their own, because a copy may stand
    // before its source in the catalogue and would be missed in a single pass. Names are qualified
    // by module, so layouts of the same name in two modules stay apart.
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        if (ds.source.proxyClass == cls && ds.source.method == name)
            fed << ds.module + u'.' + ds.name;
    }
    for (const CatalogueDataSet& ds : Catalogue::instance().dataSets()) {
        // A copy counts when its source, in the same module, is fed directly by the method. A copy
        // of a copy is not followed.
        const bool filled = fed.contains(ds.module + u'.' + ds.name)
                            || (!ds.source.copyOf.isEmpty()
                                && fed.contains(ds.module + u'.' + ds.source.copyOf));
        // The answer comes from one select on one table or view, so a layout over another object
        // cannot add its fields.
        if (!filled || ds.schemaObject.compare(first.schemaObject, Qt::CaseInsensitive) != 0)
            continue;
        for (const CatalogueField* f : ds.dataFields()) {
            if (!has(f->name))
                out << f;
        }
    }
    return out;
}

// Whether the table or view a layout follows keeps rows per shop; a
// base-information table without a shop column is shared by every shop.
bool hasShopColumn(const QString& object)
{
    // A name found as a table is decided there, without asking the views. A name that is neither
    // counts as having no shop column, and getterQuery then adds no shop condition for it.
    if (const SchemaTable* table = StoreSchema::table(object))
        return table->column(u"F_SHOPID"_s) != nullptr;
    if (const SchemaView* view = StoreSchema::view(object))
        return view->column(u"F_SHOPID"_s) != nullptr;
    return false;
}

QString placeholders(qsizetype n)
{
    // For n = 3 this gives "?, ?, ?". With n = 0 the text is empty, so the caller must avoid
    // building an IN list from it.
    return QStringList(n, u"?"_s).join(u", "_s);
}

} // namespace
} // namespace master_data_rule

const QList<MasterDataGetter>& masterDataGetters()
{
    using namespace master_data_rule;
    // Built on the first call and never changed afterwards, so the addresses of its entries can be
    // kept, as findMasterDataGetter's callers and the registered handlers do.
    static const QList<MasterDataGetter> getters = makeGetters();
    return getters;
}

const MasterDataGetter* findMasterDataGetter(const QString& method)
{
    // Compares the full name with exact letter case and returns null when no getter serves the
    // method.
    for (const MasterDataGetter& g : masterDataGetters()) {
        if (g.method->fullName() == method)
            return &g;
    }
    return nullptr;
}

const MasterDataGetter* findMasterDataGetter(const RpcMethodInfo& method)
{
    // Compares addresses, not names, so only the very object named in makeGetters is found; a copy
    // of the method info gives null.
    for (const MasterDataGetter& g : masterDataGetters()) {
        if (g.method == &method)
            return &g;
    }
    return nullptr;
}

namespace master_data_rule {
namespace {

// What a getter reads: the select of its layout's fields.
struct GetterQuery
{
    QString object;
    QList<const CatalogueField*> fields;
    // The placeholders in this text are positional, so binds must hold their values in the order
    // in which they appear here.
    QString where;
    QVariantList binds;
    QString orderBy;
};

// Builds the select in a fixed order: the special kind's conditions, then the shop condition, then
// the getter's fixed condition. Each fragment is appended to where at the same point as its values
// to binds; moving one without the other would shift every later value to the wrong placeholder.
GetterQuery getterQuery(const QSqlDatabase& db, const MasterDataGetter& getter,
                        const QList<OleVariant>& arguments)
{
    // An ordinal beyond the arguments sent reads as an empty variant instead of running off the
    // list. The lower end is not checked, so i must not be negative.
    auto argument = [&](int i) { return i < arguments.size() ? arguments[i] : OleVariant(); };
    QStringList where;
    QVariantList binds;
    // Stays null unless the base-information branch picks a layout by type; for the other kinds
    // the getter's own module and dataset decide after the switch.
    const CatalogueDataSet* layout = nullptr;
    QString orderBy = getter.orderBy;

    switch (getter.special) {
    case S::BaseInfoType:
    case S::BaseInfoTypeOfShop: {
        // The base-information getters name no dataset in the table, so the layout follows from
        // the type in argument 0, and a type without a layout is refused.
        const int type = argument(0).toInt();
        layout = baseInfoLayout(type);
        if (!layout)
            throw EDatabaseError(u"没有第%1类基础资料"_s.arg(type));
        // Argument 2 asks for the unavailable rows as well. Without it, rows with F_AVAILABLE at 0
        // are left out while a null counts as available. Layouts without that field are not
        // filtered.
        const bool all = argument(2).toBool();
        if (!all && layout->field(u"F_AVAILABLE"_s))
            where << u"COALESCE(F_AVAILABLE, 1) = 1"_s;
        orderBy = layout->field(u"F_ORDERINDEX"_s) ? u"F_ORDERINDEX, F_ID"_s : u"F_ID"_s;
        break;
    }
    // The shop table is filtered on its own key F_ID, not on F_SHOPID. The getter has no shop
    // ordinal, so the general shop condition below is skipped for it.
    case S::ShopList:
        where << readShops(*getter.method, argument(0).toString(), 0).condition(u"F_ID"_s, binds);
        orderBy = u"F_ID"_s;
        break;
    case S::Teas: {
        // The shop's tea types are a shop parameter (quoted comma list).
        QSqlQuery q(db);
        q.prepare(u"SELECT F_VALUE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? "
                  u"AND F_ID = 'DefaultTeaType'"_s);
        q.bindValue(0, argument(0).toString());
        // A failed read is raised here, since otherwise it would look the same as a shop with no
        // tea types and give an empty answer.
        if (!q.exec())
            throw EDatabaseError(u"读取茶水类别失败: %1"_s.arg(q.lastError().text()));
        // A missing parameter row and an empty value both give an empty list. The condition 1 = 0
        // then selects no rows, where an IN with an empty list would be invalid SQL.
        const QStringList types = q.next() ? parseQuotedIdList(q.value(0).toString()) : QStringList();
        where << u"F_ISSALE = 1"_s;
        if (types.isEmpty())
            where << u"1 = 0"_s;
        else
            where << u"F_GOODSTYPEID IN (%1)"_s.arg(placeholders(types.size()));
        // The type values go first and the shop last, matching the text. With types A and B for
        // shop 01 the conditions hold "IN (?, ?)" and then the link's "F_SHOPID = ?", and the
        // binds are A, B, 01.
        for (const QString& t : types)
            binds << t;
        where << kLinked;
        binds << argument(0).toString();
        orderBy = u"F_ID"_s;
        break;
    }
    // The shop condition is complete here, which is why the general one below leaves this kind
    // out.
    case S::ShopOrList:
        where << readShops(*getter.method, argument(getter.shopArgument).toString(),
                           getter.shopArgument)
                     .condition(u"F_SHOPID"_s, binds);
        // Rows of several shops stay grouped by shop. The reminder schemes, with F_AUTOID set,
        // come out as "F_SHOPID, F_AUTOID"; the hand tag types, with no order set, as "F_SHOPID,
        // F_ID".
        orderBy = u"F_SHOPID, "_s + (getter.orderBy.isEmpty() ? u"F_ID"_s : getter.orderBy);
        break;
    case S::None:
        break;
    }
    if (!layout)
        layout = &LayoutQuery::layout(getter.module, getter.dataSet);

    // Only base information can turn out to have no shop column. Such a table is shared by all
    // shops, and filtering it on F_SHOPID would make the select fail.
    const bool shopBound = getter.special != S::BaseInfoTypeOfShop
                           || hasShopColumn(layout->schemaObject);
    const QString bound =
        getter.shopArgument >= 0 ? argument(getter.shopArgument).toString() : QString();
    // ShopLists tells whether this argument is declared as a shop list. If not, its text is bound
    // unparsed to the getter's own condition, such as "F_GOODSID = ?", and an empty text adds no
    // condition at all.
    if (getter.shopArgument >= 0 && !ShopLists::find(*getter.method, getter.shopArgument)) {
        // An argument of another kind (the goods of a deduction look-up), bound as it came.
        if (!bound.isEmpty()) {
            where << getter.shopCondition;
            binds << bound;
        }
    } else if (getter.shopArgument >= 0 && shopBound && getter.special != S::Teas
               && getter.special != S::ShopOrList) {
        const ShopChoice shop = readShops(*getter.method, bound, getter.shopArgument);
        // Without a condition of its own, a getter filters the rows by F_SHOPID directly. With
        // one, a choice of every shop matches none of the branches here, so no link condition is
        // added and the goods are read whatever their links.
        if (getter.shopCondition.isEmpty()) {
            where << shop.condition(u"F_SHOPID"_s, binds);
        } else if (!shop.everyShop && shop.ids.size() > 1 &&
                   getter.shopCondition.contains(u"F_SHOPID = ?"_s)) {
            // Of several shops (the item browser's checked shops): linked to any of them.
            QString condition = getter.shopCondition;
            // Swaps the test for one shop inside the subquery for the test for the whole choice;
            // the call to condition also appends the values to binds. For the unlinked condition
            // the result is the goods that none of the chosen shops has.
            condition.replace(u"F_SHOPID = ?"_s, shop.condition(u"F_SHOPID"_s, binds));
            where << condition;
        } else if (!shop.everyShop) {
            // Of one shop (declared so); a text naming none reads as a shop that is not there.
            where << getter.shopCondition;
            // value(0) gives an empty string for an empty list, where indexing would be out of
            // range, so the placeholder still gets its value.
            binds << shop.ids.value(0);
        }
    }
    if (!getter.condition.isEmpty())
        where << getter.condition;
    // Every fragment gets its own parentheses, so an OR inside one cannot take in its neighbours:
    // "a OR b" and "c" become "(a OR b) AND (c)". With no fragments the text is empty.
    QStringList wrapped;
    for (const QString& w : std::as_const(where))
        wrapped << u"("_s + w + u')';
    // For these two kinds one answer may fill several layouts, so the fields of all of them are
    // selected. The other kinds send the fields of the one chosen layout.
    const bool ownLayout = getter.special == S::None || getter.special == S::ShopOrList;
    const QList<const CatalogueField*> fields =
        ownLayout ? answerFields(*getter.method, *layout) : layout->dataFields();
    // The values are matched to GetterQuery by position, so they must follow the order of its
    // members.
    return {layout->schemaObject, fields, wrapped.join(u" AND "_s), binds, orderBy};
}

// The dataset a layout packet is built in: the fields as the table holds them.
void addLayoutFields(TClientDataSet& ds, const QList<const CatalogueField*>& fields)
{
    // The fields may have been gathered from several layouts, so their definitions are made
    // against an empty layout instead of one of them.
    const CatalogueDataSet empty;
    for (const CatalogueField* f : fields) {
        TFieldDef def = catalogueFieldDef(*f, empty);
        def.Required = false; // what the table holds is sent as it is
        def.DefaultExpression.clear();
        ds.AddField(def);
    }
    // Comes after the loop, because the dataset takes its structure from the definitions added so
    // far.
    ds.CreateDataSet();
}

// The field definitions of a layout packet of object.
std::shared_ptr<const TFieldDefList> layoutDefs(const QString& object,
                                                const QList<const CatalogueField*>& fields)
{
    // The dataset serves only to work out the definitions and holds no rows. The shared pointer
    // keeps the definitions alive after it is destroyed.
    TClientDataSet ds(object);
    addLayoutFields(ds, fields);
    return ds.DataPacketPtr()->sharedFields();
}

} // namespace
} // namespace master_data_rule

// Gives the rows as read, for callers that work on them before they are sent; masterDataPacket
// runs the same query but builds the packet directly.
LayoutRows runMasterDataGetter(const QSqlDatabase& db, const MasterDataGetter& getter,
                               const QList<OleVariant>& arguments)
{
    const master_data_rule::GetterQuery q =
        master_data_rule::getterQuery(db, getter, arguments);
    return LayoutQuery::select(db, q.object, q.fields, q.where, q.binds, q.orderBy);
}

OleVariant masterDataPacket(const QSqlDatabase& db, const MasterDataGetter& getter,
                            const QList<OleVariant>& arguments)
{
    const master_data_rule::GetterQuery q =
        master_data_rule::getterQuery(db, getter, arguments);
    const auto defs = master_data_rule::layoutDefs(q.object, q.fields);
    if (!getter.lookup.field.isEmpty()) {
        // A null packet means the lookup was not used, and control falls through to the plain
        // select on the view. Both calls need the same fields, condition and binds, so none of
        // them may be moved into the first.
        if (auto packet = LayoutQuery::selectPacketLookingUp(db, q.object, getter.lookup, q.fields,
                                                             defs, q.where, q.binds, q.orderBy))
            return OleVariant(std::move(packet));
    }
    return OleVariant(
        LayoutQuery::selectPacket(db, q.object, q.fields, defs, q.where, q.binds, q.orderBy));
}

OleVariant layoutPacket(const QSqlDatabase& db, const QString& object,
                        const QList<const CatalogueField*>& fields, const QString& where,
                        const QVariantList& binds, const QString& orderBy)
{
    return OleVariant(LayoutQuery::selectPacket(
        db, object, fields, master_data_rule::layoutDefs(object, fields), where, binds, orderBy));
}

OleVariant layoutPacket(const QSqlDatabase& db, const CatalogueDataSet& layout,
                        const QString& where, const QVariantList& binds, const QString& orderBy)
{
    return layoutPacket(db, layout.schemaObject, layout.dataFields(), where, binds, orderBy);
}

// For rows already in memory, unlike the overloads that select. Each row must hold its values in
// the order of rows.fields, since they are matched by index.
OleVariant layoutPacket(const LayoutRows& rows)
{
    TClientDataSet ds(rows.object);
    master_data_rule::addLayoutFields(ds, rows.fields);
    // With change logging on, the appended rows would count as new records in the packet; with it
    // off they are plain stored data. It must be set before the first AppendRecord.
    ds.SetLogChanges(false);
    // One buffer serves all rows. The inner loop overwrites every position, so no value carries
    // over from the row before.
    std::vector<OleVariant> values(size_t(rows.fields.size()));
    for (const QVariantList& row : rows.rows) {
        for (qsizetype i = 0; i < rows.fields.size(); ++i)
            values[size_t(i)] = storeRead(*rows.driver, row[i], rows.fields[i]->type);
        ds.AppendRecord(values);
    }
    return ds.Data();
}

namespace master_data_rule {
namespace {

// The goods-to-shop links. The station's goods download adds links of the user's own shop
// and needs no right; any other change (the item shops window's) needs right 293.
void SaveShopGoodsMode(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oErrorMsg)
{
    oErrorCount = 0;
    oErrorMsg.clear();
    const ActingUser& actor = ctx.actor();
    // The system itself needs no right, so its delta goes straight to the save.
    if (!actor.isSystem()) {
        std::shared_ptr<const DataPacket> d;
        // A delta that cannot be read is reported through the error count and message, the way a
        // refused right is, and not thrown to the dispatcher.
        try {
            d = DeltaSave::packetIn(aDelta);
        } catch (const Exception& e) {
            oErrorCount = 1;
            oErrorMsg = e.message();
            return;
        }
        bool needsRight = false;
        if (d) {
            const int shop = d->fieldIndex(u"F_SHOPID");
            DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int) {
                // The row's shop must equal the user's own. A delta without the F_SHOPID column,
                // or a user without a shop, never passes as the station's own download.
                const bool ownDownload = s == dataset::RecordStatus::Inserted && shop >= 0 &&
                                         !actor.shopId.isEmpty() &&
                                         d->value(r, shop).toString().trimmed() == actor.shopId;
                // One row outside the exception is enough for the whole delta. For a user of shop
                // 01, two new links for 01 need no right, but adding a third for 02 makes all
                // three depend on it.
                needsRight = needsRight || !ownDownload;
            });
        }
        // The right is asked for only when some row needs it, and before anything is written, so a
        // refused delta leaves the table as it was.
        if (needsRight && !holdsOrTakesRight(ctx, 293)) {
            oErrorCount = 1;
            oErrorMsg = u"您没有此操作的权限!"_s;
            return;
        }
    }
    DeltaSave::saveDelta(ctx.store, u"T_SHOPGOODS"_s, aDelta, oErrorCount, oErrorMsg);
}

// The values a search condition offers: the named column of the named table,
// each value once, in order. Only a pair that a search condition names is
// read, and only from a table and column of the schema, so a station cannot
// read any column it likes.
OleVariant GetBase(ServerContext& ctx, const QString& aField, const QString& aTable)
{
    QSqlQuery named = ctx.store.exec(u"SELECT COUNT(*) FROM T_SEARCHCONDITION "
                                     u"WHERE UPPER(F_BASEFIELD) = UPPER(?) "
                                     u"AND UPPER(F_BASETABLE) = UPPER(?)"_s,
                                     {aField, aTable});
    // Both lookups give null for an unknown name, and the column is asked for only once the table
    // is known.
    const SchemaTable* table = StoreSchema::table(aTable);
    const SchemaColumn* column = table ? table->column(aField) : nullptr;
    // A pair that no search condition names and a column absent from the schema get the same
    // error. next() must run first, as it moves the query onto its row before value(0) is read.
    if (!named.next() || named.value(0).toInt() == 0 || !column)
        throw EDatabaseError(u"没有查询条件取自 %1.%2"_s.arg(aTable, aField));
    // Identifiers cannot be bound as values, so the names are put into the SQL text. They are
    // taken from the schema entry and quoted by the driver, not copied from the caller's
    // arguments.
    const QString quoted = ctx.store.driver().quote(column->name);
    QSqlQuery q = ctx.store.exec(u"SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL ORDER BY %1"_s.arg(
        quoted, ctx.store.driver().quote(table->name)));
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0)};
    // A named local, because packetOf is given its address and needs it to live through the call.
    const CatalogueField field = column->field();
    return OleVariant(packetOf(ctx.store.driver(), {&field}, rows));
}

} // namespace
} // namespace master_data_rule

void registerMasterDataRules(RpcDispatcher& d)
{
    using namespace master_data_rule;
    ServerClass(d).method(TGoodsRule::SaveShopGoodsMode, &SaveShopGoodsMode);
    ServerClass(d).method(TSearchConditionRule::GetBase, &GetBase);
    for (const MasterDataGetter& g : masterDataGetters()) {
        // TBaseInfoRule's own GetAll and GetAllByShopID run these getters for
        // the kinds a layout covers; registering them here too would give
        // one method two handlers.
        if (g.method->className == TBaseInfoRule::Class)
            continue;
        // TUserRule.GetAll runs its getter and blanks the password digests.
        if (g.method == &TUserRule::GetAll)
            continue;
        // The handler captures this pointer and runs long after the loop has ended, which works
        // because the entry lives in the static list.
        const MasterDataGetter* getter = &g;
        // The dispatcher has checked the call against the method, so every
        // argument is there, an input at its ordinal.
        d.add(*g.method, [getter](RpcSession& session, const RpcParams& in, RpcParams& out) {
            // The cast is unchecked, so every session that reaches these handlers must carry a
            // ServerContext.
            auto& ctx = *static_cast<ServerContext*>(session.context.get());
            const RpcMethodInfo& m = *getter->method;
            // Filled by parameter ordinal, one entry for each parameter, so that the positions
            // used in getterQuery, such as the shop argument, point at the right value.
            QList<OleVariant> args;
            for (int i = 0; i < m.paramCount; ++i)
                args << rpcValueAt(m, in, i);
            out.push_back(rpcParam<OleVariant>(
                m.resultOrdinal(), masterDataPacket(ctx.store.database(), *getter, args)));
        });
    }
}
