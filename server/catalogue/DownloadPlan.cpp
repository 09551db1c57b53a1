/*
 * Builds two constant tables: the reloads behind each push name and the ordered steps of the whole
 * download. Small factory functions fill a DownloadAction with the fields its kind needs,
 * makePushes and makeSteps combine them into lists, and the accessors build each table once on
 * first use and hand out references. A step refers to a reload list by name through a Push action,
 * so the list is looked up when the step runs. Order matters inside the lists, since a Copy takes
 * what its source holds at that moment.
 */
#include "DownloadPlan.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

using K = DownloadAction::Kind;

// Leaves module at its default, TCdsDSSM; the runner finds the catalogue entry by module and
// dataset name together.
DownloadAction load(const QString& dataSet, bool suspend = false)
{
    DownloadAction a;
    a.kind = K::Load;
    a.dataSet = dataSet;
    a.suspendControls = suspend;
    return a;
}

// Same as load, but the dataset is looked up under TBaseDSSM. A base table built with plain load
// would be searched for in the wrong module, and the runner throws when the catalogue has no
// match.
DownloadAction loadBase(const QString& dataSet)
{
    DownloadAction a = load(dataSet);
    a.module = u"TBaseDSSM"_s;
    return a;
}

// The target comes first, as in an assignment. The source must have been loaded earlier in the run
// for the copy to carry new rows.
DownloadAction copy(const QString& target, const QString& source)
{
    DownloadAction a;
    a.kind = K::Copy;
    a.dataSet = target;
    a.copyOf = source;
    return a;
}

// Carries just the method name. The runner resolves it through DownloadPlan::push, where a
// misspelt name gives an empty list and therefore reloads nothing, without an error.
DownloadAction push(const QString& method)
{
    DownloadAction a;
    a.kind = K::Push;
    a.push = method;
    return a;
}

// The host receives the whole action and has to recognise the name; the dataset stays empty for
// steps that aren't tied to a single one.
DownloadAction special(const QString& name, const QString& dataSet = {})
{
    DownloadAction a;
    a.kind = K::Special;
    a.special = name;
    a.dataSet = dataSet;
    return a;
}

QList<DownloadAction> baseActions()
{
    QList<DownloadAction> out;
    for (const char16_t* ds :
         {u"cdsT_EFFECT", u"cdsT_GOODSTYPE", u"cdsT_AREA", u"cdsT_SOURCE", u"cdsT_HEADSHIP",
          u"cdsT_TICKETTYPE", u"cdsT_ExpensesType", u"cdsT_TALKTYPE", u"cdsT_FLOWAWAYTYPE",
          u"cdsT_SHOWGOODSTYPE", u"cdsT_SHOWWORKERTYPE", u"cdsT_ROOMTYPE", u"cdsT_CHECKOUTTYPE",
          u"cdsT_GOODSREMARK", u"cdsT_DIMISSIONTYPE"})
        out << loadBase(QString::fromUtf16(ds));
    // This one belongs to the default module, so it uses load and splits the base tables into two
    // loops that keep the overall order.
    out << load(u"cdsPoint"_s);
    for (const char16_t* ds :
         {u"cdsT_MERIDIAN", u"cdsT_BODYPARTS", u"cdsT_HEALTHSOUPS", u"cdsT_ACUPUNCTUREPOINT",
          u"cdsT_CONSUMECASEVOICE", u"cdsT_UNIT", u"cdsT_TicketTypeStyle", u"cdsT_TEAM",
          u"cdsT_RoomState"})
        out << loadBase(QString::fromUtf16(ds));
    return out;
}

// The keys are the names that makeSteps and callers of runPush use, and pushMethods repeats them
// by hand, so a new reload has to be entered in both places. No list here contains a Push action,
// so running one never nests further.
QHash<QString, QList<DownloadAction>> makePushes()
{
    QHash<QString, QList<DownloadAction>> p;
    p[u"PushBaseToMemoryData"_s] = baseActions();
    p[u"PushCardType"_s] = {load(u"cdsVCardType"_s), load(u"cdsVCardTypeByTime"_s)};
    // The sequence carries dependencies: both copies come after the load of their source, and
    // "teaSplit" comes after the load of cdsVGoodsTeaIsSale, the dataset it names. Moving any of
    // them ahead of its load would make it work on the previous rows.
    p[u"PushGoodsToMemoryData"_s] = {
        special(u"goodsLinks"_s, u"cdsShopGoods"_s),
        load(u"cdsVGoodsDeductAll"_s),
        load(u"cdsGoodsTime"_s),
        load(u"cdsVGoods"_s),
        load(u"cdsVGoodsList"_s),
        load(u"cdsGoodsPlus"_s),
        copy(u"gSpeakOption.cdsVGoods"_s, u"cdsVGoods"_s),
        load(u"cdsVGoodsIsSale"_s),
        load(u"cdsVGoodsDeductDetailIsSale"_s),
        copy(u"cdsVGoodsDeductDetailIsSaleTmp"_s, u"cdsVGoodsDeductDetailIsSale"_s),
        load(u"cdsVGoodsIsStorage"_s),
        load(u"cdsVGoodsTeaIsSale"_s),
        special(u"teaSplit"_s, u"cdsVGoodsTeaIsSale"_s),
        load(u"cdsVGoodsPacket"_s, true),
        load(u"cdsGoodsPlus"_s, true),
        special(u"empty"_s, u"cdsWorkerSkill"_s),
        load(u"cdsWorkerSkill"_s, true),
    };
    p[u"PushHandBrandToMemoryData"_s] = {load(u"cdsHandBrand"_s), load(u"cdsHandBrandForShow"_s),
                                         load(u"cdsHandBrandByShop"_s)};
    // The copy named gSpeakOption.cdsRoom is taken from cdsRoomByShop, not from cdsRoom, so it
    // must stay behind the second load.
    p[u"PushRoomToMemoryData"_s] = {load(u"cdsRoom"_s), load(u"cdsRoomByShop"_s),
                                    load(u"cdsRoomCostType"_s), load(u"cdsCall"_s),
                                    copy(u"gSpeakOption.cdsRoom"_s, u"cdsRoomByShop"_s)};
    // Both copies stand at the end, after cdsWorkerAllNatural and cdsWorkerNameList have been
    // reloaded.
    p[u"PushWorkerToMemoryData"_s] = {
        load(u"cdsWorker"_s),
        load(u"cdsVWorkerNatural"_s),
        load(u"cdsWorkerNatural"_s),
        load(u"cdsWorkerNameList"_s),
        load(u"cdsWorkerAllNatural"_s),
        load(u"cdsVWorkerAllNatural"_s),
        copy(u"cdsSelectWorker"_s, u"cdsWorkerAllNatural"_s),
        copy(u"gSpeakOption.cdsWorkerNameList"_s, u"cdsWorkerNameList"_s),
    };
    p[u"PushWorkerRoomToMemoryData"_s] = {load(u"cdsWorkerRoom"_s),
                                          copy(u"gSpeakOption.cdsWorkerRoom"_s, u"cdsWorkerRoom"_s)};
    p[u"PushFloorToMemoryData"_s] = {load(u"cdsFloor"_s),
                                     copy(u"gSpeakOption.cdsFloor"_s, u"cdsFloor"_s)};
    p[u"PushSatisfyCardToMemoryData"_s] = {load(u"cdsSatisfyCard"_s)};
    p[u"PushKivSwitchSetUpToMemoryData"_s] = {load(u"cdsSwitchSetUp"_s), load(u"cdsSwitch"_s),
                                              load(u"cdsSwitchState"_s)};
    p[u"PushExpenseCardToMemoryData"_s] = {load(u"cdsExpenseCard"_s),
                                           load(u"cdsMasterSlaveRelation"_s)};
    return p;
}

// The function-local static is built on the first call and stays for the life of the process, so
// iterators and references into it remain valid.
const QHash<QString, QList<DownloadAction>>& pushes()
{
    static const auto p = makePushes();
    return p;
}

QList<DownloadStep> makeSteps()
{
    // These two are built apart because load has no parameter for onlyWhen. Both depend on the
    // same shop parameter, so they run or are skipped together.
    DownloadAction dayFree = load(u"cdsDayLockFreeTimes"_s);
    dayFree.onlyWhen = u"IsUseDayReport"_s;
    DownloadAction dayUsed = load(u"cdsDayLockUsedTimes"_s);
    dayUsed.onlyWhen = u"IsUseDayReport"_s;
    // The list order is the run order. A step with an empty status leaves the previous text on
    // display, as the day-lock step does after the scheduling one. Sound and printer lists are
    // copied right after their source is loaded, and "defaultHeadships" follows the step that
    // reloads the headship datasets.
    return {
        {u"正在获取公告!"_s, {special(u"notices"_s)}},
        {u"正在下载基础信息!"_s, {push(u"PushBaseToMemoryData"_s)}},
        {u"正在下载卡类型!"_s, {push(u"PushCardType"_s)}},
        {u"正在下载系统参数!"_s, {special(u"systemParameters"_s, u"cdsSystem"_s)}},
        {u"正在下载结账方式!"_s, {load(u"cdsCheckoutTypeSuplent"_s), load(u"cdsCheckoutTypeCheckout"_s)}},
        {u"正在下载房间区域!"_s, {load(u"cdsRoomArea"_s)}},
        {u"正在下载储物柜资料!"_s, {load(u"cdsCabinet"_s)}},
        {u"正在下载用户信息!"_s, {load(u"cdsUser"_s)}},
        {u"正在下载产品查询信息!"_s, {push(u"PushGoodsToMemoryData"_s)}},
        {u"正在下载会员价信息!"_s, {load(u"cdsVClientPrice"_s)}},
        {u"正在下载产品类型!"_s, {load(u"cdsGoodsType1"_s)}},
        {u"正在下载手牌类型!"_s, {load(u"cdsHandBrandType"_s)}},
        {u"正在下载技师房信息!"_s, {push(u"PushWorkerRoomToMemoryData"_s)}},
        {u"正在下载促销信息!"_s, {load(u"cdsVPromotion"_s)}},
        {u"正在下载排班信息!"_s,
         {special(u"queueSetUp"_s), special(u"shopParameters"_s, u"cdsWorkerQueueParameter"_s)}},
        {QString(), {dayFree, dayUsed}},
        {u"正在下载分店资料!"_s, {load(u"cdsShop"_s)}},
        {u"正在下载手牌资料!"_s, {push(u"PushHandBrandToMemoryData"_s)}},
        {u"正在下载房间数据!"_s, {push(u"PushRoomToMemoryData"_s)}},
        {u"正在下载员工资料!"_s, {push(u"PushWorkerToMemoryData"_s)}},
        {u"正在下载班次信息!"_s, {load(u"cdsScheduleTime"_s), load(u"cdsSchedule"_s)}},
        {u"正在下载提醒模板!"_s, {load(u"cdsRemindScheme"_s)}},
        {u"正在下载职务信息!"_s,
         {load(u"cdsHeadShipTrait"_s), load(u"cdsHeadShipMixed"_s), load(u"cdsMinisterHeadship"_s),
          load(u"cdsHeadShipPlus"_s), load(u"cdsHeadShip"_s)}},
        {u"正在下载声卡信息!"_s,
         {load(u"cdsSound"_s), copy(u"gSoundDeviceList"_s, u"cdsSound"_s), load(u"cdsSoundSetUp"_s),
          copy(u"gPlaySoundList"_s, u"cdsSoundSetUp"_s)}},
        {u"正在下载打印机信息!"_s,
         {load(u"cdsPrinter"_s), copy(u"gPrinterList"_s, u"cdsPrinter"_s),
          load(u"cdsPrinterSetUp"_s), copy(u"gPrinterSetUpList"_s, u"cdsPrinterSetUp"_s)}},
        {QString(), {special(u"defaultHeadships"_s)}},
        {u"正在下载楼层信息!"_s, {push(u"PushFloorToMemoryData"_s), load(u"cdsFloor"_s, true)}},
        {u"正在下载群组信息!"_s, {load(u"cdsShopGroup"_s), load(u"cdsShopGroupDetail"_s)}},
        {u"正在下载查询条件信息!"_s, {load(u"cdsSearchCondition"_s)}},
        {u"正在下载仓库信息!"_s, {load(u"cdsDepot"_s, true)}},
        {u"正在下载权限信息!"_s, {load(u"cdsPopedom"_s), load(u"cdsWorkerPopedom"_s)}},
        {u"正在下载澜穹盒设备列表信息!"_s, {load(u"cdsSmartList"_s)}},
        {u"正在下载套票信息!"_s, {load(u"cdsTicketGoods"_s)}},
        {u"正在下载满意卡信息!"_s, {push(u"PushSatisfyCardToMemoryData"_s)}},
        {u"正在下载满意提成设置信息!"_s, {push(u"PushKivSwitchSetUpToMemoryData"_s)}},
        {u"正在下载消费卡信息!"_s, {push(u"PushExpenseCardToMemoryData"_s)}},
        {u"数据下载完毕!"_s, {}},
    };
}

} // namespace

// A fixed list rather than the keys of the table, because QHash gives its keys in no defined
// order.
QStringList DownloadPlan::pushMethods()
{
    return {u"PushBaseToMemoryData"_s,       u"PushCardType"_s,
            u"PushGoodsToMemoryData"_s,      u"PushHandBrandToMemoryData"_s,
            u"PushRoomToMemoryData"_s,       u"PushWorkerToMemoryData"_s,
            u"PushWorkerRoomToMemoryData"_s, u"PushFloorToMemoryData"_s,
            u"PushSatisfyCardToMemoryData"_s, u"PushKivSwitchSetUpToMemoryData"_s,
            u"PushExpenseCardToMemoryData"_s};
}

// An unknown name yields a shared empty list instead of an error. Returning a reference is sound
// because both the table and the empty list are static.
const QList<DownloadAction>& DownloadPlan::push(const QString& method)
{
    static const QList<DownloadAction> none;
    const auto it = pushes().find(method);
    return it == pushes().end() ? none : *it;
}

const QList<DownloadStep>& DownloadPlan::steps()
{
    // Built once on first use; callers share this one list.
    static const QList<DownloadStep> s = makeSteps();
    return s;
}
