/*
 * Sends switch commands for rooms as smart-remind messages through TKivService, and opens, recalls
 * and checks hand tags through the server rules. Switch names, set-ups and states come from the
 * shared CdsDSSM data sets; the special switch and the need for hand tag activation come from
 * gShopWorkerQueueParameter. The commands build a short text value and pass it to one sender with
 * a remind type that tells a single room from all of them. The state data set is a copy that is
 * replaced from the server, so a reader reloads it before looking a room up. Hand tag calls work
 * on local data sets and leave the shared ones alone.
 */
#include "HandBrandSwitchRoutines.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "Exception.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/SwitchRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Serves both as an action in SendRoomSwitchByAction and as a switch name in
// SendRoomSwitchCommand, where it bypasses the set-up and switch tables.
const QString kAllOff = u"关闭所有"_s;
const QString kAllOffBits = u"11110000"_s;

// The shared data sets may be null or not open yet, so both are tested before IsEmpty.
bool hasRows(TClientDataSet* ds)
{
    return ds && ds->Active() && !ds->IsEmpty();
}

// A value of the first row whose key matches, without moving the cursor.
QString lookUp(TClientDataSet* ds, const QString& keyField, const QString& key,
               const QString& resultField)
{
    if (!ds || !ds->Active())
        return QString();
    const OleVariant v = ds->Lookup(keyField, std::vector<OleVariant>{OleVariant(key)}, resultField);
    return v.isNull() ? QString() : v.toString();
}

// An empty aRoomID goes with the "all" remind types, which address no single room.
void sendSwitch(const QString& aRoomID, const QString& aValue, TSmartRemindType aType)
{
    TSmartRemindData data;
    data.ForwardRoomID = aRoomID;
    data.Value = aValue;
    data.RemindType = aType;
    TKivService::SendSmartRemindData(data);
}

// The index of the shop's special switch; empty when it has none, which the
// parameter says with "0" or by being left empty.
QString specialSwitchId()
{
    const QString& id = gShopWorkerQueueParameter.SpecialSwitchId;
    return id == u"0"_s ? QString() : id;
}

// Replaces the whole shared state table with the server's answer for this shop. Without that data
// set the server is not asked at all.
void reloadSwitchStates()
{
    TClientDataSet* states = CdsDataSet(&TCdsDSSM::cdsSwitchState);
    if (!states)
        return;
    const OleVariant packet = TSwitchRuleClient().GetAllSwitchState(gShopID);
    states->Close();
    states->SetData(packet);
    states->Open();
}

// The tag rows into ds; whether exactly one came back.
void loadTags(TClientDataSet& ds, const OleVariant& packet)
{
    ds.SetData(packet);
    ds.Open();
}

// Needs at least one row, so callers check the record count first.
bool isActivated(TClientDataSet& ds)
{
    ds.First();
    return ds.FieldByName(u"F_ACTIVATED")->AsString() == u"1"_s;
}

} // namespace

// Where the shop does not use activation, every tag counts as activated and the server is not
// asked. An unknown tag answers false; several matches raise an exception, since no single row
// could decide.
bool IsHandBrandActivated(const QString& aHandBrandID)
{
    if (!gShopWorkerQueueParameter.EnableHandBrandActivate)
        return true;
    THandBrandRuleClient rule;
    TClientDataSet tags(u"cdsHandBrandActivated"_s);
    loadTags(tags, rule.GetByID(aHandBrandID));
    // The caller may hold the tag's show number instead of its id; that number is looked up within
    // this shop.
    if (tags.RecordCount() == 0)
        loadTags(tags, rule.GetByShowID(aHandBrandID, gShopID));
    if (tags.RecordCount() > 1)
        throw EKivException(u"CheckHandBrandActivated 手牌数据异常"_s);
    return tags.RecordCount() == 1 && isActivated(tags);
}

// Returns true with an empty aMessage when the shop does not use activation; otherwise aMessage is
// set on success as well as on failure, so the result and not the text tells them apart. Unlike
// IsHandBrandActivated, this accepts the id alone and not the show number.
bool SetHandBrandActivated(const QString& aHandBrandID, bool aOpen, QString& aMessage)
{
    aMessage.clear();
    if (!gShopWorkerQueueParameter.EnableHandBrandActivate)
        return true;
    THandBrandRuleClient rule;
    TClientDataSet tag(u"cdsHandBrandActivated"_s);
    loadTags(tag, rule.GetByID(aHandBrandID));
    if (tag.RecordCount() != 1) {
        aMessage = u"未找到手牌"_s;
        return false;
    }
    const bool activated = isActivated(tag);
    // A tag with an unsettled bill cannot be recalled. This comes before the unchanged test, so
    // recalling an inactive tag that still has such a bill reports the bill.
    if (!aOpen) {
        TClientDataSet bills(u"cdsNotCheckOutHandBrand"_s);
        bills.SetData(TReceiveRuleClient().GetNotCheckOutHandBrand(
            gShopID, tag.FieldByName(u"F_ID")->AsString()));
        bills.Open();
        if (!bills.IsEmpty()) {
            aMessage = u"手牌回收失败:未结账"_s;
            return false;
        }
    }
    if (activated == aOpen) {
        aMessage = u"未修改手牌状态"_s;
        return false;
    }
    tag.Edit();
    tag.FieldByName(u"F_ACTIVATED")->SetAsString(aOpen ? u"1"_s : u"0"_s);
    tag.Post();
    int errorCount = 0;
    QString message;
    // The edit must be posted before this, as Delta carries the posted change to the server.
    rule.Save(tag.Delta(), errorCount, message);
    if (errorCount != 0) {
        aMessage = (aOpen ? u"手牌开牌失败 "_s : u"手牌回收失败 "_s) + message;
        return false;
    }
    aMessage = aOpen ? u"手牌开牌成功"_s : u"手牌回收成功"_s;
    return true;
}

// Actions other than the three accepted here are ignored. For two of them the bits come from the
// shop's switch set-up, so nothing is sent, not even "all off", while that table is empty.
void SendRoomSwitchByAction(const QString& aRoomID, const QString& aAction)
{
    TClientDataSet* setUp = CdsDataSet(&TCdsDSSM::cdsSwitchSetUp);
    if (!hasRows(setUp) || aRoomID.isEmpty())
        return;
    if (aAction != u"开单"_s && aAction != u"清扫"_s && aAction != kAllOff)
        return;
    const QString value =
        aAction == kAllOff ? kAllOffBits : lookUp(setUp, u"F_TYPE"_s, aAction, u"F_SWITCHBITSTR"_s);
    sendSwitch(aRoomID, value, SRTKivSwitch);
}

void SendRoomSwitchCommand(const QString& aRoomID, const QString& aSwitchName, bool aOn)
{
    TClientDataSet* switches = CdsDataSet(&TCdsDSSM::cdsSwitch);
    if (!hasRows(switches) || aRoomID.isEmpty())
        return;
    if (aSwitchName == kAllOff) {
        sendSwitch(aRoomID, kAllOffBits, SRTKivSwitch);
    } else {
        // A null index alone cannot tell an unknown switch from one without an index, so the name
        // itself is looked up too and an unknown name sends nothing. The value is "$", the index,
        // then 1 for on or 0 for off: index 3 switched on gives "$31".
        const OleVariant index = switches->Lookup(
            u"F_NAME"_s, std::vector<OleVariant>{OleVariant(aSwitchName)}, u"F_SWITCHINDEX"_s);
        if (!switches->Lookup(u"F_NAME"_s, std::vector<OleVariant>{OleVariant(aSwitchName)},
                              u"F_NAME"_s)
                 .isNull())
            sendSwitch(aRoomID,
                       u"$"_s + (index.isNull() ? QString() : index.toString())
                           + (aOn ? u"1"_s : u"0"_s),
                       SRTOneSwitch);
    }
    reloadSwitchStates();
}

// The switch index is the last character of the menu item's name, so it has one digit:
// "pmmiSwitchOpenAll3" gives "$31" and "pmmiSwitchCloseAll3" gives "$30". Index 0 sends nothing.
// Renaming these menu items breaks the link.
void SendAllSwitchesByMenu(const QString& aMenuItemName)
{
    if (aMenuItemName.isEmpty())
        return;
    const QString index = aMenuItemName.right(1);
    const QString base = aMenuItemName.chopped(1);
    if (index == u"0"_s)
        return;
    QString value;
    if (base == u"pmmiSwitchOpenAll"_s)
        value = u"$"_s + index + u"1"_s;
    else if (base == u"pmmiSwitchCloseAll"_s)
        value = u"$"_s + index + u"0"_s;
    sendSwitch(QString(), value, SRTAllOneSwitch);
}

// The server decides from the room and the configured items whether the switch may go off. It is
// asked only when the room, the switch and the item list are all set.
void SendSpecialSwitchOff(const QString& aRoomID)
{
    const QString special = specialSwitchId();
    const QString& goods = gShopWorkerQueueParameter.SpecialSwitchGoodsIds;
    if (aRoomID.isEmpty() || special.isEmpty() || goods.isEmpty())
        return;
    if (TConsumeRuleClient().CheckNotCheckOutForSpecialSwitch(aRoomID, QuoteCommaList(goods)))
        sendSwitch(aRoomID, u"$"_s + special + u"0"_s, SRTOneSwitch);
}

void SendSpecialSwitchAll(bool aOn)
{
    const QString special = specialSwitchId();
    if (special.isEmpty())
        return;
    sendSwitch(QString(), u"$"_s + special + (aOn ? u"1"_s : u"0"_s), SRTAllOneSwitch);
}

// Goes from the room to its box address in cdsSmartList, then from that address to the state. An
// empty answer means that a table is not open or a link is not found. Each call costs a server
// read.
QString GetRoomSwitchState(const QString& aRoomID)
{
    reloadSwitchStates();
    TClientDataSet* boxes = CdsDataSet(&TCdsDSSM::cdsSmartList);
    if (!boxes || !boxes->Active())
        return QString();
    const OleVariant address =
        boxes->Lookup(u"F_ROOMID"_s, std::vector<OleVariant>{OleVariant(aRoomID)}, u"F_ADDRESS"_s);
    if (address.isNull())
        return QString();
    TClientDataSet* states = CdsDataSet(&TCdsDSSM::cdsSwitchState);
    if (!states || !states->Active())
        return QString();
    const OleVariant state =
        states->Lookup(u"F_Address"_s, std::vector<OleVariant>{address}, u"F_State"_s);
    return state.isNull() ? QString() : state.toString();
}

void RefreshSwitchStates()
{
    sendSwitch(QString(), QString(), SRTAllSwitchState);
    reloadSwitchStates();
}

// The place is read from the first row returned: the room's show number if it has a room, else the
// hand tag's. Empty when the technician has no clock or the row names neither.
QString GetWorkerClockPlace(const QString& aWorkerID, bool aIsAll)
{
    const QString archivesID = GetArchivesIDByWorkerID(aWorkerID);
    TClientDataSet clocks(u"cdsWorkerIsClock"_s);
    clocks.SetData(TConsumeRuleClient().CheckWorkerIsClock(archivesID, gShopID, aIsAll));
    clocks.Open();
    if (clocks.IsEmpty())
        return QString();
    clocks.First();
    const QString room = clocks.FieldByName(u"F_ROOMID")->AsString();
    if (!room.isEmpty())
        return GetRoomShowIDByID(room);
    const QString handBrand = clocks.FieldByName(u"F_HANDBRANDID")->AsString();
    if (!handBrand.isEmpty())
        return lookUp(CdsDataSet(&TCdsDSSM::cdsHandBrand), u"F_ID"_s, handBrand, u"F_SHOWID"_s);
    return QString();
}
