/*
 * Carries out download plans against the shared data modules. TDownloadRunner is given a
 * TStationDownloadHost and works through its overrides, which fetch a packet, put it into a
 * dataset, copy rows onward or run a step known by name. A fetch goes from the catalogue's layout
 * through a table of server methods, which turns the layout's argument list into a typed call.
 * Actions name their modules and datasets as text, resolved through the global module pointers, so
 * the modules must exist before a plan runs. The shop comes from gShopID and gShopList.
 */
#include "SharedMemoryDataUnt.h"

#include "AppInfo.h"
#include "BaseDSSMUnt.h"
#include "CdsDSSMUnt.h"
#include "DataSetRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "GetParameterUnt.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "RoomStateDSSMUnt.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include "methods/BaseInfoRuleMethods.h"
#include "methods/CardTypeRuleMethods.h"
#include "methods/CheckOutTypeRuleMethods.h"
#include "methods/ClientPriceRuleMethods.h"
#include "methods/ClientRuleMethods.h"
#include "methods/DayLockRuleMethods.h"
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
#include "methods/SmartListRuleMethods.h"
#include "methods/SoundRuleMethods.h"
#include "methods/SwitchRuleMethods.h"
#include "methods/SystemParametersRuleMethods.h"
#include "methods/TicketRuleMethods.h"
#include "methods/UserRuleMethods.h"
#include "methods/WorkerQueueParameterRuleMethods.h"
#include "methods/WorkerRoomRuleMethods.h"
#include "methods/WorkerRuleMethods.h"
#include "methods/WorkerSkillRuleMethods.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/NoticeRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

// Both texts are written by the "notices" step of special() and keep their old value when that
// step's call throws.
QString gFrontNotice;
QString gClientAdvert;

namespace {

// A proxy of whichever server class a layout names.
class TLayoutClient : public TDSAdminClient
{
public:
    explicit TLayoutClient(QStringView serverClass) : m_class(serverClass) {}
    QString ServerClassName() const override { return m_class.toString(); }
    using TDSAdminClient::call;

private:
    // A view, not a copy, so the name must outlive the client. fetch() uses its client within one
    // expression, while the method description it borrows from is still there.
    QStringView m_class;
};

using Fetcher = std::function<OleVariant(const QList<OleVariant>&)>;

// Calls a method with a layout's arguments, each taken as its parameter's
// type.
template <class R, class... P, std::size_t... I>
OleVariant fetch(const RpcMethod<R(P...)>& m, const QList<OleVariant>& a, std::index_sequence<I...>)
{
    // The arguments come from a const list, so an output parameter would have nowhere to put its
    // result. Such a method is stopped when the table is compiled, not during a download.
    static_assert(((RpcDetail::Slot<P>::direction == RpcDirection::In) && ...),
                  "a layout's method takes inputs only");
    // The expansion below reads one list entry per parameter without looking at the size, so the
    // counts must agree first. A method of two parameters given one argument ends here instead of
    // reading past the list.
    if (a.size() != qsizetype(sizeof...(P))) {
        throw EConvertError(u"服务器方法 %1 需要 %2 个参数, 数据集给了 %3 个"_s.arg(
            m.fullName(), QString::number(sizeof...(P)), QString::number(a.size())));
    }
    // Parameters and arguments pair up by position: for two parameters the expansion passes a[0]
    // and a[1], each converted by the traits of its own parameter type. The client is a temporary
    // that lasts for this one call.
    return OleVariant(TLayoutClient(m.className)
                          .call(m, RpcValueTraits<typename RpcDetail::Slot<P>::Value>::from(
                                       a[qsizetype(I)])...));
}

// The method under the name the catalogue gives it ("TGoodsRuleClient.GetVAll").
template <class R, class... P> std::pair<QString, Fetcher> fetcher(const RpcMethod<R(P...)>& m)
{
    // The lambda holds m by reference and ends up in a static table, so only method descriptions
    // that live as long as the program may be passed in.
    return {m.className + u"Client."_s + m.name, [&m](const QList<OleVariant>& a) {
                return fetch(m, a, std::index_sequence_for<P...>{});
            }};
}

// Each server method that fills a catalogue dataset.
const QHash<QString, Fetcher>& fetchers()
{
    // Built at the first call and shared afterwards. A layout can be fetched only if its method
    // stands here, so a method newly named in the catalogue needs its entry too; without one
    // FetchCatalogueDataSet throws.
    static const QHash<QString, Fetcher> table = {
        fetcher(TBaseInfoRule::GetAll),
        fetcher(TBaseInfoRule::GetAllByShopID),
        fetcher(TCardTypeRule::GetVAll),
        fetcher(TCardTypeRule::GetVCardTypeByTimeAll),
        fetcher(TCheckOutTypeRule::GetCheckoutCheckoutType),
        fetcher(TCheckOutTypeRule::GetSupplentCheckoutType),
        fetcher(TClientPriceRule::GetVClientPrice),
        fetcher(TClientRule::GetAllCabinetByShopId),
        fetcher(TDayLockRule::GetDayLockDateTime),
        fetcher(TDayLockRule::GetWorkablenessDateTime),
        fetcher(TDepotRule::GetAll),
        fetcher(TExpenseCardRule::GetAll),
        fetcher(TFloorRule::GetByShopID),
        fetcher(TGoodsRule::GetAllGoodsTime),
        fetcher(TGoodsRule::GetGoodsPlusByShopID),
        fetcher(TGoodsRule::GetNormalPacketDetailByShopID),
        fetcher(TGoodsRule::GetVAll),
        fetcher(TGoodsRule::GetVAllDeduct),
        fetcher(TGoodsRule::GetVByIsSale),
        fetcher(TGoodsRule::GetVByIsStorage),
        fetcher(TGoodsRule::GetVByShop),
        fetcher(TGoodsRule::GetVGoodsDeductDetailByIsSale),
        fetcher(TGoodsRule::GetVTeaByIsSale),
        fetcher(TGoodsType1Rule::GetAll),
        fetcher(THandBrandRule::GetByShopIDForSearch),
        fetcher(THandBrandRule::GetByShopIDForShow),
        fetcher(THandBrandTypeRule::GetByShopID),
        fetcher(THeadShipRule::GetAllMinisterHeadShip),
        fetcher(THeadShipRule::GetByQueue),
        fetcher(THeadShipRule::GetHeadShipMixedAll),
        fetcher(THeadShipRule::GetPlusAll),
        fetcher(THeadShipRule::GetTraitAll),
        fetcher(TMasterSlaveRelationRule::GetAll),
        fetcher(TPopedom::GetAll),
        fetcher(TPopedom::GetAllByWorker),
        fetcher(TPrinterRule::GetAll),
        fetcher(TPrinterRule::GetAllPrinterSetUp),
        fetcher(TPromotionRule::GetByShopID),
        fetcher(TRemindSchemeRule::GetByShopID),
        fetcher(TRoomRule::GetAllCall),
        fetcher(TRoomRule::GetByShopID),
        fetcher(TRoomRule::GetRoomArea),
        fetcher(TRoomRule::GetRoomCostType),
        fetcher(TSatisfyCardRule::GetByShopID),
        fetcher(TScheduleRule::GetAll),
        fetcher(TScheduleRule::GetAllTime),
        fetcher(TSearchConditionRule::GetAll),
        fetcher(TShopGroupRule::GetAll),
        fetcher(TShopGroupRule::GetAllDetail),
        fetcher(TShopRule::GetByShopID),
        fetcher(TSmartListRule::GetAll),
        fetcher(TSoundRule::GetAll),
        fetcher(TSoundRule::GetAllPlaySound),
        fetcher(TSwitchRule::GetAll),
        fetcher(TSwitchRule::GetAllPlaySwitch),
        fetcher(TSwitchRule::GetAllSwitchState),
        fetcher(TSystemParametersRule::GetAll),
        fetcher(TTicketRule::GetAllTicketTypeGoods),
        fetcher(TUserRule::GetAll),
        fetcher(TWorkerQueueParameterRule::GetByShopID),
        fetcher(TWorkerRoomRule::GetWorkerRoomData),
        fetcher(TWorkerRule::GetAllNatural),
        fetcher(TWorkerRule::GetNaturalByShopID),
        fetcher(TWorkerRule::GetVAllNatural),
        fetcher(TWorkerRule::GetVNaturalByShopID),
        fetcher(TWorkerRule::GetWorkerList),
        fetcher(TWorkerSkillRule::GetByShopId),
    };
    return table;
}

// Turns a module name from a plan into the live module. An unknown name and a known module whose
// global pointer is still null both leave m null, and so end in the same exception. The comparison
// respects case.
TSharedDataModule& moduleNamed(const QString& name)
{
    TSharedDataModule* m = nullptr;
    if (name == u"TBaseDSSM"_s)
        m = BaseDSSM;
    else if (name == u"TCdsDSSM"_s)
        m = CdsDSSM;
    else if (name == u"TRoomStateDSSM"_s)
        m = RoomStateDSSM;
    if (!m)
        throw EKivException(u"数据模块 %1 尚未创建"_s.arg(name));
    return *m;
}

TCdsDSSM& cds()
{
    // The cast holds because this name leads to CdsDSSM and nothing else; a null pointer has
    // already thrown inside moduleNamed.
    return static_cast<TCdsDSSM&>(moduleNamed(u"TCdsDSSM"_s));
}

// Keeps a dataset's bound controls quiet while it reloads.
class ControlsSuspended
{
public:
    // With on false the pointer stays null and neither end does anything, so a caller can declare
    // the guard without a condition around it.
    ControlsSuspended(TClientDataSet& ds, bool on) : m_ds(on ? &ds : nullptr)
    {
        if (m_ds)
            m_ds->DisableControls();
    }
    // Runs during an exception as well, so a packet that is refused cannot leave the controls
    // disabled.
    ~ControlsSuspended()
    {
        if (m_ds)
            m_ds->EnableControls();
    }
    // A copy would enable the controls a second time for a single DisableControls.
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    TClientDataSet* m_ds;
};

// Drops the rows and leaves the dataset open, which linkShopGoods and splitTeas count on when they
// append straight afterwards.
void recreateEmpty(TClientDataSet& ds)
{
    ds.Close();
    ds.CreateDataSet();
}

// Every row of source, read on a cursor of its own so the source stays where
// it is; a field the rows lack reads as empty.
template <class Row>
QList<Row> rowsOf(TClientDataSet& source, const std::function<Row(TClientDataSet&)>& read)
{
    QList<Row> rows;
    // A closed source is no error here: it gives an empty list, so the relay's list is then loaded
    // with no rows.
    if (!source.Active())
        return rows;
    TClientDataSet walker(source.Name());
    walker.CloneCursor(&source, true);
    for (walker.First(); !walker.Eof(); walker.Next())
        rows << read(walker);
    return rows;
}

QString text(TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f ? f->AsString() : QString();
}

// A missing field counts as 0, so the relay cannot tell a flag column that is absent from one that
// is switched off.
int number(TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f ? f->AsInteger() : 0;
}

// All rows are collected before load is called, so a read that throws leaves the relay's list as
// it was. Callers spell out Row because the compiler cannot deduce it through a std::function
// parameter when given a lambda.
template <class Row>
void fillRelayList(TRelayList<Row>& list, TClientDataSet& source,
                   const std::function<Row(TClientDataSet&)>& read)
{
    list.load(rowsOf<Row>(source, read));
}

// Chooses the relay list by its exact name in the plan and builds one record per source row. The
// braces fill each record by position, so the reads must keep the order in which the row type
// takes its values; two texts swapped would still compile.
void copyToRelay(const QString& target, TClientDataSet& s)
{
    if (target == u"gSpeakOption.cdsVGoods"_s) {
        fillRelayList<TSpeakGoodsRow>(gSpeakOption.cdsVGoods, s, [](TClientDataSet& d) {
            return TSpeakGoodsRow{text(d, u"F_ID"), text(d, u"F_NAME"), text(d, u"F_POLYPHONE"),
                                  text(d, u"F_GOODSTYPE1ID"), text(d, u"F_GOODSTYPE1NAME"),
                                  number(d, u"F_STARTTIMES"), number(d, u"F_ISCLEANWATER")};
        });
    } else if (target == u"gSpeakOption.cdsRoom"_s) {
        fillRelayList<TSpeakRoomRow>(gSpeakOption.cdsRoom, s, [](TClientDataSet& d) {
            return TSpeakRoomRow{text(d, u"F_ID"), text(d, u"F_SHOWID"), text(d, u"F_HOMOPHONY"),
                                 text(d, u"F_FloorAutoID"), text(d, u"F_ROOMTYPEID"),
                                 text(d, u"F_ROOMAREANAME")};
        });
    } else if (target == u"gSpeakOption.cdsWorkerNameList"_s) {
        fillRelayList<TSpeakWorkerRow>(gSpeakOption.cdsWorkerNameList, s, [](TClientDataSet& d) {
            return TSpeakWorkerRow{text(d, u"F_ARCHIVESID"), text(d, u"F_ID"), text(d, u"F_PETNAME"),
                                   text(d, u"F_WORKERROOMID"), text(d, u"F_HEADSHIPID")};
        });
    } else if (target == u"gSpeakOption.cdsWorkerRoom"_s) {
        fillRelayList<TSpeakWorkerRoomRow>(gSpeakOption.cdsWorkerRoom, s, [](TClientDataSet& d) {
            return TSpeakWorkerRoomRow{text(d, u"F_ID"), text(d, u"F_Name")};
        });
    } else if (target == u"gSpeakOption.cdsFloor"_s) {
        fillRelayList<TSpeakFloorRow>(gSpeakOption.cdsFloor, s, [](TClientDataSet& d) {
            return TSpeakFloorRow{text(d, u"F_AutoID"), text(d, u"F_Name"),
                                  number(d, u"F_IndependentVoice")};
        });
    } else if (target == u"gSoundDeviceList"_s) {
        fillRelayList<TSoundDeviceRow>(gSoundDeviceList, s, [](TClientDataSet& d) {
            return TSoundDeviceRow{text(d, u"F_AUTOID"), text(d, u"F_COMPUTERNAME"),
                                   text(d, u"F_SOUNDNAME")};
        });
    } else if (target == u"gPlaySoundList"_s) {
        fillRelayList<TPlaySoundRow>(gPlaySoundList, s, [](TClientDataSet& d) {
            return TPlaySoundRow{text(d, u"F_TYPE"), text(d, u"F_SOUNDS"), number(d, u"F_TIME"),
                                 number(d, u"F_PALYTYPE")};
        });
    } else if (target == u"gPrinterList"_s) {
        fillRelayList<TPrinterRow>(gPrinterList, s, [](TClientDataSet& d) {
            return TPrinterRow{text(d, u"F_AUTOID"), text(d, u"F_PRINTERNAME")};
        });
    } else if (target == u"gPrinterSetUpList"_s) {
        fillRelayList<TPrinterSetUpRow>(gPrinterSetUpList, s, [](TClientDataSet& d) {
            return TPrinterSetUpRow{text(d, u"F_TYPE"), text(d, u"F_GOODSTYPE1ID"),
                                    text(d, u"F_ROOMTYPEID"), text(d, u"F_ROOMAREA"),
                                    text(d, u"F_PRINTERS"), number(d, u"F_AMOUNT")};
        });
    } else {
        // Reached by any target that starts with "g" but has no branch above, since copy() routes
        // by that letter alone.
        throw EConvertError(u"不认识的复制目标 %1"_s.arg(target));
    }
}

// Returns a folder to which a file name can be added directly: "station" becomes "station/", while
// "station/" stays as it is. An empty path stands for the executable's folder.
QString appFolder(const QString& appPath)
{
    QString folder = appPath.isEmpty() ? TAppInfo::ExecutableFolder() : appPath;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

} // namespace

OleVariant FetchCatalogueDataSet(const CatalogueDataSet& aLayout, const QString& aShopID,
                                 const QString& aShopList)
{
    const CatalogueSource& s = aLayout.source;
    // The key must have the shape that fetcher() gives its entries, class and method joined by a
    // dot, and it must match in case.
    const auto it = fetchers().find(s.proxyClass + u'.' + s.method);
    // A source that is no server call and a method absent from the table share this error, which
    // comes before the server is contacted.
    if (!s.isServerCall() || it == fetchers().end())
        throw EConvertError(u"数据集 %1 没有填充它的服务器方法"_s.arg(aLayout.name));
    // Catalogue order becomes parameter order. With shop "01", the arguments ShopId and then Bool
    // true give the list "01", true. The shop values are filled in here, so one layout serves
    // whichever shop the caller passes.
    QList<OleVariant> values;
    for (const CatalogueArgument& a : s.arguments) {
        // A kind without a case would add no value; the list would then be one short and fail the
        // count check in fetch().
        switch (a.kind) {
        case CatalogueArgument::Kind::Bool: values << OleVariant(a.boolValue); break;
        case CatalogueArgument::Kind::Int: values << OleVariant(a.intValue); break;
        case CatalogueArgument::Kind::String: values << OleVariant(a.stringValue); break;
        case CatalogueArgument::Kind::ShopId: values << OleVariant(aShopID); break;
        case CatalogueArgument::Kind::ShopList: values << OleVariant(aShopList); break;
        }
    }
    return (*it)(values);
}

// The path is kept as given: an empty one goes on unchanged to the parameter loaders, and becomes
// the executable's folder only for the "Debug" test.
TStationDownloadHost::TStationDownloadHost(std::function<void(const QString&)> aShowStatus,
                                           const QString& aAppPath)
    : m_showStatus(std::move(aShowStatus)), m_appPath(aAppPath)
{
}

void TStationDownloadHost::showStatus(const QString& text)
{
    // The reloads construct their host without a callback, and calling an empty std::function
    // would throw.
    if (m_showStatus)
        m_showStatus(text);
}

OleVariant TStationDownloadHost::fetch(const CatalogueDataSet& dataSet)
{
    // The globals are read at each fetch rather than when the host is built, so a shop set in
    // between takes effect from the next dataset on.
    return FetchCatalogueDataSet(dataSet, gShopID, gShopList);
}

void TStationDownloadHost::replace(const DownloadAction& action, const OleVariant& packet)
{
    TClientDataSet& ds = moduleNamed(action.module).DataSetByName(action.dataSet);
    // Declared ahead of SetData so that the controls stay quiet through both the swap and Open.
    // The action decides whether this is wanted.
    const ControlsSuspended quiet(ds, action.suspendControls);
    // A packet that does not fit is refused before the old rows go.
    ds.SetData(packet);
    ds.Open();
}

void TStationDownloadHost::copy(const DownloadAction& action)
{
    TClientDataSet& source = moduleNamed(action.module).DataSetByName(action.copyOf);
    // The leading "g" alone separates relay lists from datasets: "gPrinterList" goes to
    // copyToRelay, while a name such as "cdsPrinter" is looked up in the module. A dataset meant
    // as a copy target therefore cannot have a name starting with that letter.
    if (action.dataSet.startsWith(u'g')) {
        copyToRelay(action.dataSet, source);
        return;
    }
    // The target is sought in the same module as the source, as an action carries one module name.
    // The source is copied as it stands, so its own load has to come earlier in the plan.
    TClientDataSet& target = moduleNamed(action.module).DataSetByName(action.dataSet);
    target.SetData(source.Data());
    target.Open();
}

// Reads a shop parameter by its field name, from the global record as it stands at that moment. A
// name the record does not have answers false, just like a parameter that is switched off, and
// raises no error.
bool TStationDownloadHost::shopParameterSet(const QString& name)
{
    const auto* field = findParameterField<TShopWorkerQueueParameter>(name);
    return field && parameterFieldValue(gShopWorkerQueueParameter, *field).toBool();
}

// Runs the steps that are more than a load or a copy, chosen by the text in the action. Except in
// the queue set-up, exceptions are let through to the caller.
void TStationDownloadHost::special(const DownloadAction& action)
{
    const QString& what = action.special;
    if (what == u"notices"_s) {
        // One timestamp serves both calls, so the two texts are asked for as of the same moment.
        const QString now = Clock::currentDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
        TNoticeRuleClient notices;
        gFrontNotice = notices.GetAwokeShowData(gShopID, now, u"前台通知"_s);
        gClientAdvert = notices.GetAwokeShowData(gShopID, now, u"客户广告"_s);
        gLocalIP = TKivService::GetLocalIP();
    } else if (what == u"systemParameters"_s) {
        LoadSystemParameters(nullptr, m_appPath);
    } else if (what == u"shopParameters"_s) {
        LoadShopParameters(gShopID, nullptr, m_appPath);
    } else if (what == u"queueSetUp"_s) {
        // Both conditions are needed: a shop must be known, and the station folder must hold an
        // entry named "Debug". A folder of that name counts as well as a file.
        if (!gShopID.isEmpty() && QFileInfo::exists(appFolder(m_appPath) + u"Debug"_s)) {
            try {
                TWorkerQueueParameterRuleClient().InitWorkerQueueByShopID(gShopID);
            } catch (const std::exception&) {
                // A failure of this set-up is logged and passed over, so the steps after it still
                // run.
                TKivLogger::Log(SynLogLevel::sllError,
                                u"WorkerQueueParameterRule.InitWorkerQueueByShopID"_s);
            }
        }
    } else if (what == u"goodsLinks"_s) {
        linkShopGoods();
    } else if (what == u"teaSplit"_s) {
        splitTeas();
    } else if (what == u"empty"_s) {
        recreateEmpty(moduleNamed(action.module).DataSetByName(action.dataSet));
    } else if (what == u"defaultHeadships"_s) {
        // The ids are worked out from cdsT_HEADSHIP, so this step belongs after the load of that
        // dataset.
        const QString ids = GetRecommendHeadshipIDs(
            static_cast<TBaseDSSM&>(moduleNamed(u"TBaseDSSM"_s)).cdsT_HEADSHIP);
        // The setting is not left empty: when no ids are found it takes this placeholder, whose
        // single quotes are part of the value.
        gDefaultHeadShipIDs = ids.isEmpty() ? u"'$defaultheadshipid$'"_s : ids;
    } else {
        // A step name without a branch stops the run instead of being skipped silently.
        throw EConvertError(u"不认识的下载步骤 %1"_s.arg(what));
    }
}

// Creates a link row for this shop for each goods row the server returns, and saves them in one
// call. The shared dataset cdsShopGoods serves as the work area: emptied, filled, sent as a delta
// and emptied again.
void TStationDownloadHost::linkShopGoods()
{
    TClientDataSet& links = *cds().cdsShopGoods;
    // Starting from nothing keeps rows of an earlier use out of the delta, which must hold just
    // the links appended below.
    recreateEmpty(links);
    TClientDataSet unlinked(u"cdsGoodsDataByShopGoodsMode"_s);
    {
        // The block ends this proxy's life before the loop's proxy is made.
        TGoodsRuleClient goods;
        unlinked.SetData(goods.GetGoodsDataByShopGoodsMode(gShopID));
    }
    unlinked.Open();
    // When the server returns no goods, no id is requested, ChangeCount stays 0 and the save is
    // skipped as well.
    if (!unlinked.IsEmpty()) {
        TAutoIDRuleClient ids;
        for (unlinked.First(); !unlinked.Eof(); unlinked.Next()) {
            links.Append();
            // One server call per row: three goods to link mean three new ids fetched in turn,
            // before a single save sends all the rows.
            links.FieldByName(u"F_ID")->SetAsString(ids.GetNewStringIDByShop(139, gShopID));
            links.FieldByName(u"F_GOODSID")->SetAsString(unlinked.FieldByName(u"F_ID")->AsString());
            links.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
            links.Post();
        }
    }
    if (links.ChangeCount() > 0) {
        int errorCount = 0;
        QString errorMessage;
        // The server reports refused rows through errorCount. That brings up a message box, after
        // which this method finishes normally and the plan goes on.
        TGoodsRuleClient().SaveShopGoodsMode(links.Delta(), errorCount, errorMessage);
        if (errorCount != 0)
            MsgBox(u"初始化项目和店号关联出错,请不要继续使用,可能远程服务器已关闭,请联系岚朔软件!"_s);
    }
    // The rows have been sent by now, accepted or not, and must not stay behind as pending changes
    // in a shared dataset.
    recreateEmpty(links);
}

// Divides the rows of cdsVGoodsTeaIsSale between two datasets by price. That source has to be
// loaded first, and nothing is asked of the server here.
void TStationDownloadHost::splitTeas()
{
    TCdsDSSM& m = cds();
    // Both targets are emptied first; otherwise each reload would add the same teas again.
    recreateEmpty(*m.cdsVGoodsTea);
    recreateEmpty(*m.cdsVGoodsTeaFree);
    // Only these fields are carried over, and other fields of the targets are not set. They are
    // fetched with FieldByName on both sides, so the source and both targets need them all.
    const QStringList fields = {u"F_ID"_s, u"F_ShowID"_s, u"F_NAME"_s, u"F_PRICE"_s, u"F_STATE"_s};
    TClientDataSet teas(m.cdsVGoodsTeaIsSale->Name());
    // Walking a clone leaves the position of the shared dataset alone, so a window showing it does
    // not scroll.
    teas.CloneCursor(m.cdsVGoodsTeaIsSale, true);
    for (teas.First(); !teas.Eof(); teas.Next()) {
        // The price is compared as a whole number: 0 goes to cdsVGoodsTeaFree, while 1 or 38 goes
        // to cdsVGoodsTea.
        TClientDataSet& target =
            teas.FieldByName(u"F_PRICE")->AsInteger() < 1 ? *m.cdsVGoodsTeaFree : *m.cdsVGoodsTea;
        target.Append();
        for (const QString& f : fields)
            target.FieldByName(f)->SetValue(teas.FieldByName(f)->Value());
        target.Post();
    }
    // Appended rows are logged as changes. Merging makes them plain data, so that ChangeCount does
    // not report them as edits waiting to be saved.
    m.cdsVGoodsTea->MergeChangeLog();
    m.cdsVGoodsTeaFree->MergeChangeLog();
}

namespace {

// Runs a single area's reload with a fresh host that shows no status texts and uses the default
// folder. The Push methods below pass their own names as text, so renaming one means changing the
// name in the plan as well.
void push(const QString& method)
{
    TStationDownloadHost host;
    TDownloadRunner::runPush(host, method);
}

} // namespace

void TSharedMemoryDataRule::PushBaseToMemoryData() { push(u"PushBaseToMemoryData"_s); }

void TSharedMemoryDataRule::ReloadDataSet(const QString& aDataSet)
{
    // A plan of one step, built by hand. No module is set, so the action keeps its default one,
    // and the dataset must be found there.
    DownloadAction a;
    a.kind = DownloadAction::Kind::Load;
    a.dataSet = aDataSet;
    TStationDownloadHost host;
    TDownloadRunner::runActions(host, {a});
}
void TSharedMemoryDataRule::ReloadPrinters()
{
    auto load = [](const QString& aDataSet) {
        DownloadAction a;
        a.kind = DownloadAction::Kind::Load;
        a.dataSet = aDataSet;
        return a;
    };
    auto copy = [](const QString& aTarget, const QString& aSource) {
        DownloadAction a;
        a.kind = DownloadAction::Kind::Copy;
        a.dataSet = aTarget;
        a.copyOf = aSource;
        return a;
    };
    TStationDownloadHost host;
    // Each copy comes after its load because copy() takes the shared dataset as it is at that
    // moment; the other way round the relay would be given the previous rows.
    TDownloadRunner::runActions(
        host, {load(u"cdsPrinter"_s), copy(u"gPrinterList"_s, u"cdsPrinter"_s),
               load(u"cdsPrinterSetUp"_s), copy(u"gPrinterSetUpList"_s, u"cdsPrinterSetUp"_s)});
}
void TSharedMemoryDataRule::PushCardType() { push(u"PushCardType"_s); }
void TSharedMemoryDataRule::PushGoodsToMemoryData() { push(u"PushGoodsToMemoryData"_s); }
void TSharedMemoryDataRule::PushHandBrandToMemoryData() { push(u"PushHandBrandToMemoryData"_s); }
void TSharedMemoryDataRule::PushRoomToMemoryData() { push(u"PushRoomToMemoryData"_s); }
void TSharedMemoryDataRule::PushWorkerToMemoryData() { push(u"PushWorkerToMemoryData"_s); }
void TSharedMemoryDataRule::PushWorkerRoomToMemoryData() { push(u"PushWorkerRoomToMemoryData"_s); }
void TSharedMemoryDataRule::PushFloorToMemoryData() { push(u"PushFloorToMemoryData"_s); }
void TSharedMemoryDataRule::PushSatisfyCardToMemoryData() { push(u"PushSatisfyCardToMemoryData"_s); }
void TSharedMemoryDataRule::PushKivSwitchSetUpToMemoryData() { push(u"PushKivSwitchSetUpToMemoryData"_s); }
void TSharedMemoryDataRule::PushExpenseCardToMemoryData() { push(u"PushExpenseCardToMemoryData"_s); }

void GetLocalData(std::function<void(const QString&)> aShowStatus, const QString& aAppPath)
{
    // The host takes over the callback and lives until the run returns. Nothing is caught here, so
    // a failing step reaches the caller as its exception.
    TStationDownloadHost host(std::move(aShowStatus), aAppPath);
    TDownloadRunner::run(host);
}
