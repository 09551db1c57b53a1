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

#include "proxies/BaseInfoRuleClient.h"
#include "proxies/CardTypeRuleClient.h"
#include "proxies/CheckOutTypeRuleClient.h"
#include "proxies/ClientPriceRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/DayLockRuleClient.h"
#include "proxies/DepotRuleClient.h"
#include "proxies/ExpenseCardRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/GoodsType1RuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/HandBrandTypeRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/MasterSlaveRelationRuleClient.h"
#include "proxies/PopedomClient.h"
#include "proxies/PrinterRuleClient.h"
#include "proxies/PromotionRuleClient.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/SatisfyCardRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/SearchConditionRuleClient.h"
#include "proxies/ShopGroupRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "proxies/SmartListRuleClient.h"
#include "proxies/SoundRuleClient.h"
#include "proxies/SwitchRuleClient.h"
#include "proxies/SystemParametersRuleClient.h"
#include "proxies/TicketRuleClient.h"
#include "proxies/UserRuleClient.h"
#include "proxies/WorkerQueueParameterRuleClient.h"
#include "proxies/WorkerRoomRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "proxies/WorkerSkillRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/NoticeRuleClient.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

QString gFrontNotice;
QString gClientAdvert;

namespace {

class Args
{
public:
    explicit Args(QList<OleVariant> values) : m_values(std::move(values)) {}
    OleVariant operator()(int i) const { return i < m_values.size() ? m_values[i] : OleVariant(); }

private:
    QList<OleVariant> m_values;
};

using Fetcher = std::function<OleVariant(const Args&)>;

// Each server method that fills a catalogue dataset, through its proxy.
const QHash<QString, Fetcher>& fetchers()
{
    static const QHash<QString, Fetcher> table = {
        {u"TBaseInfoRuleClient.GetAll"_s, [](const Args& a) { return TBaseInfoRuleClient().GetAll(a(0).toInt(), a(1).toBool(), a(2).toBool()); }},
        {u"TBaseInfoRuleClient.GetAllByShopID"_s, [](const Args& a) { return TBaseInfoRuleClient().GetAllByShopID(a(0).toInt(), a(1).toBool(), a(2).toBool(), a(3).toString()); }},
        {u"TCardTypeRuleClient.GetVAll"_s, [](const Args& a) { return TCardTypeRuleClient().GetVAll(a(0).toBool()); }},
        {u"TCardTypeRuleClient.GetVCardTypeByTimeAll"_s, [](const Args& a) { return TCardTypeRuleClient().GetVCardTypeByTimeAll(a(0).toBool()); }},
        {u"TCheckOutTypeRuleClient.GetCheckoutCheckoutType"_s, [](const Args& a) { return TCheckOutTypeRuleClient().GetCheckoutCheckoutType(); }},
        {u"TCheckOutTypeRuleClient.GetSupplentCheckoutType"_s, [](const Args& a) { return TCheckOutTypeRuleClient().GetSupplentCheckoutType(); }},
        {u"TClientPriceRuleClient.GetVClientPrice"_s, [](const Args& a) { return TClientPriceRuleClient().GetVClientPrice(a(0).toString()); }},
        {u"TClientRuleClient.GetAllCabinetByShopId"_s, [](const Args& a) { return TClientRuleClient().GetAllCabinetByShopId(a(0).toString()); }},
        {u"TDayLockRuleClient.GetDayLockDateTime"_s, [](const Args& a) { return TDayLockRuleClient().GetDayLockDateTime(a(0).toString()); }},
        {u"TDayLockRuleClient.GetWorkablenessDateTime"_s, [](const Args& a) { return TDayLockRuleClient().GetWorkablenessDateTime(a(0).toString()); }},
        {u"TDepotRuleClient.GetAll"_s, [](const Args& a) { return TDepotRuleClient().GetAll(); }},
        {u"TExpenseCardRuleClient.GetAll"_s, [](const Args& a) { return TExpenseCardRuleClient().GetAll(a(0).toString()); }},
        {u"TFloorRuleClient.GetByShopID"_s, [](const Args& a) { return TFloorRuleClient().GetByShopID(a(0).toString()); }},
        {u"TGoodsRuleClient.GetAllGoodsTime"_s, [](const Args& a) { return TGoodsRuleClient().GetAllGoodsTime(a(0).toBool()); }},
        {u"TGoodsRuleClient.GetGoodsPlusByShopID"_s, [](const Args& a) { return TGoodsRuleClient().GetGoodsPlusByShopID(a(0).toString()); }},
        {u"TGoodsRuleClient.GetNormalPacketDetailByShopID"_s, [](const Args& a) { return TGoodsRuleClient().GetNormalPacketDetailByShopID(a(0).toString()); }},
        {u"TGoodsRuleClient.GetVAll"_s, [](const Args& a) { return TGoodsRuleClient().GetVAll(a(0).toBool(), a(1).toBool()); }},
        {u"TGoodsRuleClient.GetVAllDeduct"_s, [](const Args& a) { return TGoodsRuleClient().GetVAllDeduct(a(0).toBool()); }},
        {u"TGoodsRuleClient.GetVByIsSale"_s, [](const Args& a) { return TGoodsRuleClient().GetVByIsSale(a(0).toString(), a(1).toBool()); }},
        {u"TGoodsRuleClient.GetVByIsStorage"_s, [](const Args& a) { return TGoodsRuleClient().GetVByIsStorage(a(0).toString(), a(1).toBool()); }},
        {u"TGoodsRuleClient.GetVByShop"_s, [](const Args& a) { return TGoodsRuleClient().GetVByShop(a(0).toString(), a(1).toBool()); }},
        {u"TGoodsRuleClient.GetVGoodsDeductDetailByIsSale"_s, [](const Args& a) { return TGoodsRuleClient().GetVGoodsDeductDetailByIsSale(a(0).toString()); }},
        {u"TGoodsRuleClient.GetVTeaByIsSale"_s, [](const Args& a) { return TGoodsRuleClient().GetVTeaByIsSale(a(0).toString(), a(1).toBool()); }},
        {u"TGoodsType1RuleClient.GetAll"_s, [](const Args& a) { return TGoodsType1RuleClient().GetAll(a(0).toBool(), a(1).toBool()); }},
        {u"THandBrandRuleClient.GetByShopIDForSearch"_s, [](const Args& a) { return THandBrandRuleClient().GetByShopIDForSearch(a(0).toString()); }},
        {u"THandBrandRuleClient.GetByShopIDForShow"_s, [](const Args& a) { return THandBrandRuleClient().GetByShopIDForShow(a(0).toString()); }},
        {u"THandBrandTypeRuleClient.GetByShopID"_s, [](const Args& a) { return THandBrandTypeRuleClient().GetByShopID(a(0).toString()); }},
        {u"THeadShipRuleClient.GetAllMinisterHeadShip"_s, [](const Args& a) { return THeadShipRuleClient().GetAllMinisterHeadShip(a(0).toString()); }},
        {u"THeadShipRuleClient.GetByQueue"_s, [](const Args& a) { return THeadShipRuleClient().GetByQueue(a(0).toBool(), a(1).toBool()); }},
        {u"THeadShipRuleClient.GetHeadShipMixedAll"_s, [](const Args& a) { return THeadShipRuleClient().GetHeadShipMixedAll(a(0).toString()); }},
        {u"THeadShipRuleClient.GetPlusAll"_s, [](const Args& a) { return THeadShipRuleClient().GetPlusAll(a(0).toString()); }},
        {u"THeadShipRuleClient.GetTraitAll"_s, [](const Args& a) { return THeadShipRuleClient().GetTraitAll(a(0).toBool()); }},
        {u"TMasterSlaveRelationRuleClient.GetAll"_s, [](const Args& a) { return TMasterSlaveRelationRuleClient().GetAll(a(0).toString()); }},
        {u"TPopedomClient.GetAll"_s, [](const Args& a) { return TPopedomClient().GetAll(a(0).toBool()); }},
        {u"TPopedomClient.GetAllByWorker"_s, [](const Args& a) { return TPopedomClient().GetAllByWorker(a(0).toBool()); }},
        {u"TPrinterRuleClient.GetAll"_s, [](const Args& a) { return TPrinterRuleClient().GetAll(a(0).toString()); }},
        {u"TPrinterRuleClient.GetAllPrinterSetUp"_s, [](const Args& a) { return TPrinterRuleClient().GetAllPrinterSetUp(a(0).toString()); }},
        {u"TPromotionRuleClient.GetByShopID"_s, [](const Args& a) { return TPromotionRuleClient().GetByShopID(a(0).toString()); }},
        {u"TRemindSchemeRuleClient.GetByShopID"_s, [](const Args& a) { return TRemindSchemeRuleClient().GetByShopID(a(0).toString()); }},
        {u"TRoomRuleClient.GetAllCall"_s, [](const Args& a) { return TRoomRuleClient().GetAllCall(a(0).toString()); }},
        {u"TRoomRuleClient.GetByShopID"_s, [](const Args& a) { return TRoomRuleClient().GetByShopID(a(0).toString()); }},
        {u"TRoomRuleClient.GetRoomArea"_s, [](const Args& a) { return TRoomRuleClient().GetRoomArea(a(0).toString()); }},
        {u"TRoomRuleClient.GetRoomCostType"_s, [](const Args& a) { return TRoomRuleClient().GetRoomCostType(a(0).toString()); }},
        {u"TSatisfyCardRuleClient.GetByShopID"_s, [](const Args& a) { return TSatisfyCardRuleClient().GetByShopID(a(0).toString()); }},
        {u"TScheduleRuleClient.GetAll"_s, [](const Args& a) { return TScheduleRuleClient().GetAll(a(0).toString()); }},
        {u"TScheduleRuleClient.GetAllTime"_s, [](const Args& a) { return TScheduleRuleClient().GetAllTime(a(0).toString()); }},
        {u"TSearchConditionRuleClient.GetAll"_s, [](const Args& a) { return TSearchConditionRuleClient().GetAll(a(0).toBool()); }},
        {u"TShopGroupRuleClient.GetAll"_s, [](const Args& a) { return TShopGroupRuleClient().GetAll(a(0).toBool()); }},
        {u"TShopGroupRuleClient.GetAllDetail"_s, [](const Args& a) { return TShopGroupRuleClient().GetAllDetail(a(0).toBool()); }},
        {u"TShopRuleClient.GetByShopID"_s, [](const Args& a) { return TShopRuleClient().GetByShopID(a(0).toString()); }},
        {u"TSmartListRuleClient.GetAll"_s, [](const Args& a) { return TSmartListRuleClient().GetAll(a(0).toString()); }},
        {u"TSoundRuleClient.GetAll"_s, [](const Args& a) { return TSoundRuleClient().GetAll(a(0).toString()); }},
        {u"TSoundRuleClient.GetAllPlaySound"_s, [](const Args& a) { return TSoundRuleClient().GetAllPlaySound(a(0).toString()); }},
        {u"TSwitchRuleClient.GetAll"_s, [](const Args& a) { return TSwitchRuleClient().GetAll(a(0).toString()); }},
        {u"TSwitchRuleClient.GetAllPlaySwitch"_s, [](const Args& a) { return TSwitchRuleClient().GetAllPlaySwitch(a(0).toString()); }},
        {u"TSwitchRuleClient.GetAllSwitchState"_s, [](const Args& a) { return TSwitchRuleClient().GetAllSwitchState(a(0).toString()); }},
        {u"TSystemParametersRuleClient.GetAll"_s, [](const Args& a) { return TSystemParametersRuleClient().GetAll(a(0).toBool()); }},
        {u"TTicketRuleClient.GetAllTicketTypeGoods"_s, [](const Args& a) { return TTicketRuleClient().GetAllTicketTypeGoods(); }},
        {u"TUserRuleClient.GetAll"_s, [](const Args& a) { return TUserRuleClient().GetAll(a(0).toBool()); }},
        {u"TWorkerQueueParameterRuleClient.GetByShopID"_s, [](const Args& a) { return TWorkerQueueParameterRuleClient().GetByShopID(a(0).toString()); }},
        {u"TWorkerRoomRuleClient.GetWorkerRoomData"_s, [](const Args& a) { return TWorkerRoomRuleClient().GetWorkerRoomData(a(0).toString()); }},
        {u"TWorkerRuleClient.GetAllNatural"_s, [](const Args& a) { return TWorkerRuleClient().GetAllNatural(a(0).toBool()); }},
        {u"TWorkerRuleClient.GetNaturalByShopID"_s, [](const Args& a) { return TWorkerRuleClient().GetNaturalByShopID(a(0).toString()); }},
        {u"TWorkerRuleClient.GetVAllNatural"_s, [](const Args& a) { return TWorkerRuleClient().GetVAllNatural(a(0).toBool()); }},
        {u"TWorkerRuleClient.GetVNaturalByShopID"_s, [](const Args& a) { return TWorkerRuleClient().GetVNaturalByShopID(a(0).toString()); }},
        {u"TWorkerRuleClient.GetWorkerList"_s, [](const Args& a) { return TWorkerRuleClient().GetWorkerList(a(0).toBool()); }},
        {u"TWorkerSkillRuleClient.GetByShopId"_s, [](const Args& a) { return TWorkerSkillRuleClient().GetByShopId(a(0).toString()); }},
    };
    return table;
}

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
    return static_cast<TCdsDSSM&>(moduleNamed(u"TCdsDSSM"_s));
}

// Keeps a dataset's bound controls quiet while it reloads.
class ControlsSuspended
{
public:
    ControlsSuspended(TClientDataSet& ds, bool on) : m_ds(on ? &ds : nullptr)
    {
        if (m_ds)
            m_ds->DisableControls();
    }
    ~ControlsSuspended()
    {
        if (m_ds)
            m_ds->EnableControls();
    }
    ControlsSuspended(const ControlsSuspended&) = delete;
    ControlsSuspended& operator=(const ControlsSuspended&) = delete;

private:
    TClientDataSet* m_ds;
};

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

int number(TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f ? f->AsInteger() : 0;
}

template <class Row>
void fillRelayList(TRelayList<Row>& list, TClientDataSet& source,
                   const std::function<Row(TClientDataSet&)>& read)
{
    list.load(rowsOf<Row>(source, read));
}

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
        throw EConvertError(u"不认识的复制目标 %1"_s.arg(target));
    }
}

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
    const auto it = fetchers().find(s.proxyClass + u'.' + s.method);
    if (!s.isServerCall() || it == fetchers().end())
        throw EConvertError(u"数据集 %1 没有填充它的服务器方法"_s.arg(aLayout.name));
    QList<OleVariant> values;
    for (const CatalogueArgument& a : s.arguments) {
        switch (a.kind) {
        case CatalogueArgument::Kind::Bool: values << OleVariant(a.boolValue); break;
        case CatalogueArgument::Kind::Int: values << OleVariant(a.intValue); break;
        case CatalogueArgument::Kind::String: values << OleVariant(a.stringValue); break;
        case CatalogueArgument::Kind::ShopId: values << OleVariant(aShopID); break;
        case CatalogueArgument::Kind::ShopList: values << OleVariant(aShopList); break;
        }
    }
    return (*it)(Args(values));
}

TStationDownloadHost::TStationDownloadHost(std::function<void(const QString&)> aShowStatus,
                                           const QString& aAppPath)
    : m_showStatus(std::move(aShowStatus)), m_appPath(aAppPath)
{
}

void TStationDownloadHost::showStatus(const QString& text)
{
    if (m_showStatus)
        m_showStatus(text);
}

OleVariant TStationDownloadHost::fetch(const CatalogueDataSet& dataSet)
{
    return FetchCatalogueDataSet(dataSet, gShopID, gShopList);
}

void TStationDownloadHost::replace(const DownloadAction& action, const OleVariant& packet)
{
    TClientDataSet& ds = moduleNamed(action.module).DataSetByName(action.dataSet);
    const ControlsSuspended quiet(ds, action.suspendControls);
    // A packet that does not fit is refused before the old rows go.
    ds.SetData(packet);
    ds.Open();
}

void TStationDownloadHost::copy(const DownloadAction& action)
{
    TClientDataSet& source = moduleNamed(action.module).DataSetByName(action.copyOf);
    if (action.dataSet.startsWith(u'g')) {
        copyToRelay(action.dataSet, source);
        return;
    }
    TClientDataSet& target = moduleNamed(action.module).DataSetByName(action.dataSet);
    target.SetData(source.Data());
    target.Open();
}

bool TStationDownloadHost::shopParameterSet(const QString& name)
{
    const auto* field = findParameterField<TShopWorkerQueueParameter>(name);
    return field && parameterFieldValue(gShopWorkerQueueParameter, *field).toBool();
}

void TStationDownloadHost::special(const DownloadAction& action)
{
    const QString& what = action.special;
    if (what == u"notices"_s) {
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
        if (!gShopID.isEmpty() && QFileInfo::exists(appFolder(m_appPath) + u"Debug"_s)) {
            try {
                TWorkerQueueParameterRuleClient().InitWorkerQueueByShopID(gShopID);
            } catch (const std::exception&) {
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
        const QString ids = GetRecommendHeadshipIDs(
            static_cast<TBaseDSSM&>(moduleNamed(u"TBaseDSSM"_s)).cdsT_HEADSHIP);
        gDefaultHeadShipIDs = ids.isEmpty() ? u"'$defaultheadshipid$'"_s : ids;
    } else {
        throw EConvertError(u"不认识的下载步骤 %1"_s.arg(what));
    }
}

void TStationDownloadHost::linkShopGoods()
{
    TClientDataSet& links = *cds().cdsShopGoods;
    recreateEmpty(links);
    TClientDataSet unlinked(u"cdsGoodsDataByShopGoodsMode"_s);
    {
        TGoodsRuleClient goods;
        unlinked.SetData(goods.GetGoodsDataByShopGoodsMode(gShopID));
    }
    unlinked.Open();
    if (!unlinked.IsEmpty()) {
        TAutoIDRuleClient ids;
        for (unlinked.First(); !unlinked.Eof(); unlinked.Next()) {
            links.Append();
            links.FieldByName(u"F_ID")->SetAsString(ids.GetNewStringIDByShop(139, gShopID));
            links.FieldByName(u"F_GOODSID")->SetAsString(unlinked.FieldByName(u"F_ID")->AsString());
            links.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
            links.Post();
        }
    }
    if (links.ChangeCount() > 0) {
        int errorCount = 0;
        QString errorMessage;
        TGoodsRuleClient().SaveShopGoodsMode(links.Delta(), errorCount, errorMessage);
        if (errorCount != 0)
            MsgBox(u"初始化项目和店号关联出错,请不要继续使用,可能远程服务器已关闭,请联系岚朔软件!"_s);
    }
    recreateEmpty(links);
}

void TStationDownloadHost::splitTeas()
{
    TCdsDSSM& m = cds();
    recreateEmpty(*m.cdsVGoodsTea);
    recreateEmpty(*m.cdsVGoodsTeaFree);
    const QStringList fields = {u"F_ID"_s, u"F_ShowID"_s, u"F_NAME"_s, u"F_PRICE"_s, u"F_STATE"_s};
    TClientDataSet teas(m.cdsVGoodsTeaIsSale->Name());
    teas.CloneCursor(m.cdsVGoodsTeaIsSale, true);
    for (teas.First(); !teas.Eof(); teas.Next()) {
        TClientDataSet& target =
            teas.FieldByName(u"F_PRICE")->AsInteger() < 1 ? *m.cdsVGoodsTeaFree : *m.cdsVGoodsTea;
        target.Append();
        for (const QString& f : fields)
            target.FieldByName(f)->SetValue(teas.FieldByName(f)->Value());
        target.Post();
    }
    m.cdsVGoodsTea->MergeChangeLog();
    m.cdsVGoodsTeaFree->MergeChangeLog();
}

namespace {

void push(const QString& method)
{
    TStationDownloadHost host;
    TDownloadRunner::runPush(host, method);
}

} // namespace

void TSharedMemoryDataRule::PushBaseToMemoryData() { push(u"PushBaseToMemoryData"_s); }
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
    TStationDownloadHost host(std::move(aShowStatus), aAppPath);
    TDownloadRunner::run(host);
}
