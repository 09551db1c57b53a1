#include "RoomTileStates.h"

#include "RoomDrawData.h"
#include "RoomStateBoardLogic.h"
#include "RoomTileHost.h"
#include "RoomTileActions.h"
#include "SetWarningTimeFrm.h"
#include "TileList.h"

#include "AppInfo.h"
#include "GuardedConnect.h"
#include "HandBrandSwitchRoutines.h"
#include "InputBox.h"
#include "Kiv.Cash.Behavior.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/BaseDSSMUnt.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DepurateRuleClient.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/RoomCallRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "relay/KivServiceDefineUnt.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The refresh timer is off while a room command talks to the server and back to the
// board's auto-refresh state afterwards, however the command ends.
} // namespace

TRoomTileStates::TRoomTileStates(IRoomTileHost& aBoard, TRoomTileActions& aActions)
    : B(aBoard), A(aActions)
{
}

QString TRoomTileStates::StateOfCaption(const QString& aCaption)
{
    const qsizetype open = aCaption.indexOf(u'[');
    const qsizetype close = aCaption.lastIndexOf(u']');
    if (open < 0 || close <= open)
        return {};
    return aCaption.mid(open + 1, close - open - 1);
}

QString TRoomTileStates::RemoveEmptyListItems(const QString& aList)
{
    QStringList kept;
    for (const QString& item : aList.split(u','))
        if (!item.trimmed().isEmpty())
            kept << item.trimmed();
    return kept.join(u',');
}

QString TRoomTileStates::roomIdByCaption() const
{
    TClientDataSet& rooms = B.Logic().cdsRoom;
    if (!rooms.Active())
        return {};
    const OleVariant id =
        rooms.Lookup(u"F_ROOMSHOWID"_s, {OleVariant(A.Caption())}, u"F_ROOMID"_s);
    return id.isNull() ? QString() : id.toString();
}

QString TRoomTileStates::roomIdForStatePlus() const
{
    // The classic board takes the selected tile's own room, as its other commands do.
    if (A.IsClassic())
        return A.GetSelectedTileID();
    if (gShopWorkerQueueParameter.EnableOptimizationDraw) {
        const TRoomDrawData* d = B.TileData(B.TileList()->currentIndex());
        return d ? d->RoomID : QString();
    }
    return GetRoomIDByShowID(A.Caption());
}

void TRoomTileStates::notify() const
{
    TRoomRuleClient rooms;
    rooms.AsyncNotifyGenerateRoom(gShopID);
}

void TRoomTileStates::cleaningCall() const
{
    // A shop without the announcement has nothing to speak; the paging still goes.
    if (!gShopWorkerQueueParameter.CallWorkerByDepurate.isEmpty())
        TKivService::PlayVoice(gShopWorkerQueueParameter.CallWorkerByDepurate, QString(),
                               A.Caption(), QString(), QString(), true, 0);
    TKivService::SendXunLingRemindData(A.GetSelectedTileID(), u"结账打扫"_s, u"F"_s, 0);
}

void TRoomTileStates::SetRoomDirty()
{
    if (!A.HasTile() || !A.IsRoomShown() || !B.CheckShop())
        return;
    {
        TRoomRefreshPause pause(B);
        const QString room = roomIdByCaption();
        TRoomRuleClient proxy;
        if (!room.isEmpty() && proxy.SetRoomState(room, u"已结账"_s)) {
            notify();
            // The room waits for cleaning: its job (with IsDepurate), the call and the
            // room's devices.
            TCashAssistBehavior::RoomDepurate(room, A.Caption());
            return;
        }
    }
    cleaningCall();
}

void TRoomTileStates::SetRoomFree()
{
    if (!A.HasTile() || !A.IsRoomShown() || !B.CheckShop())
        return;
    TRoomRefreshPause pause(B);
    const QString room = roomIdByCaption();
    if (room.isEmpty())
        return;
    // A room that still has lines on the board is not free: the server works its state
    // out from its bills. All lines count, whatever the queue panel filters.
    bool hasLines = false;
    if (TClientDataSet& lines = B.Logic().cdsVConsumeStateTmp;
        lines.Active() && lines.FindField(u"F_ROOMID")) {
        TClientDataSet all;
        all.CloneCursor(&lines, true);
        hasLines = all.Locate(u"F_ROOMID"_s, OleVariant(room));
    }
    TRoomRuleClient proxy;
    const bool done = hasLines
                          ? proxy.UpdateStateByID(TRoomStateBoardLogic::QuotedStr(room), false)
                          : proxy.SetRoomState(room, u"空闲"_s);
    if (done) {
        notify();
        TKivService::SendUpdateRoomStateToSmart(room);
        SendRoomSwitchByAction(room, u"清扫"_s);
    }
    if (gShopWorkerQueueParameter.IsDepurate) {
        TDepurateRuleClient cleaning;
        cleaning.SetDepurateState(room, B.FCurShopId(), u"随意"_s, u"S"_s);
        cleaning.SetDepurateState(room, B.FCurShopId(), u"随意"_s, u"E"_s);
    }
}

void TRoomTileStates::sendDoorCardRemind(const QString& aRoomID, const QString& aState)
{
    // The classic board's rooms keep their door open while the state is cleared, and an
    // overnight guest's door opens briefly to his card only; other states leave the door be.
    QString value;
    if (aState.isEmpty())
        value = u"常开"_s;
    else if (aState.contains(u"过夜"_s))
        value = u"短开关"_s;
    else
        return;
    TSmartRemindData data;
    data.ForwardRoomID = aRoomID;
    data.RemindType = SRTDoorCard;
    data.Value = value;
    TKivService::SendSmartRemindData(data);
}

bool TRoomTileStates::setStatePlus(const QString& aState)
{
    const QString room = roomIdForStatePlus();
    if (room.isEmpty())
        return false;
    TRoomRuleClient proxy;
    if (!proxy.SetRoomStatePlus(gShopID, room, aState))
        return false;
    if (A.IsClassic())
        sendDoorCardRemind(room, aState);
    notify();
    // The tile shows the state before the other stations' notice comes back; the row
    // stays unchanged for the server.
    TClientDataSet& rooms = B.Logic().cdsRoom;
    if (rooms.Active() && rooms.Locate(u"F_ROOMID"_s, OleVariant(room))) {
        rooms.Edit();
        if (aState.isEmpty())
            rooms.FieldByName(u"F_StatePlus"_s)->Clear();
        else
            rooms.FieldByName(u"F_StatePlus"_s)->SetAsString(aState);
        rooms.Post();
        rooms.MergeChangeLog();
    }
    if (gShopWorkerQueueParameter.EnableOptimizationDraw)
        B.RefreshView();
    else
        B.TileList()->updateAll();
    return true;
}

void TRoomTileStates::CustomRoomState(bool aFromMenu)
{
    if (!A.HasTile() || !A.IsRoomShown() || !B.CheckShop() || !aFromMenu)
        return;
    QString state;
    // The classic board's box is captioned with the question, the filter board's with the word.
    const bool classic = A.IsClassic();
    if (!InputQuery(classic ? u"请输入自定义附加状态"_s : u"附加状态"_s,
                    classic ? u"附加状态"_s : u"请输入自定义附加状态"_s, state) ||
        state.isEmpty())
        return;
    setStatePlus(state);
}

void TRoomTileStates::CancelRoomStatePlus()
{
    if (!A.HasTile() || !A.IsRoomShown() || !B.CheckShop())
        return;
    setStatePlus(QString());
}

void TRoomTileStates::RoomStatePlusItemClick(const QString& aCaption)
{
    if (!A.HasTile() || !A.IsRoomShown() || !B.CheckShop())
        return;
    const QString state = StateOfCaption(aCaption);
    if (!state.isEmpty())
        setStatePlus(state);
}

void TRoomTileStates::BuildRoomStatePlusMenu(QMenu& aSubMenu)
{
    TClientDataSet* states = BaseDSSM ? BaseDSSM->cdsT_RoomState : nullptr;
    if (!states || !states->Active() || !states->FindField(u"F_NAME"))
        return;
    TClientDataSet walk;
    walk.CloneCursor(states, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString caption = u"设为["_s + walk.FieldByName(u"F_NAME"_s)->AsString() + u']';
        QAction* a = aSubMenu.addAction(caption);
        a->setObjectName(u"pmiRoomStatePlusItem"_s);
        guardedConnect(a, &QAction::triggered, &B.Window(),
                       [this, caption] { RoomStatePlusItemClick(caption); });
    }
}

void TRoomTileStates::SetWarningTime()
{
    if (!A.HasTile() || !A.IsRoomShown())
        return;
    {
        TSetWarningTimeForm dialog(&B.Window());
        dialog.SetRoomID(roomIdByCaption());
        dialog.exec();
    }
    // Told whatever the dialog did: another station may have changed the time meanwhile.
    notify();
}

void TRoomTileStates::CancelWarningTime()
{
    if (!A.HasTile() || !A.IsRoomShown())
        return;
    TRoomRuleClient proxy;
    if (proxy.SetRoomCheckoutDateTime(roomIdByCaption(), QString()))
        notify();
    else
        MsgBox(u"取消房间提醒时间失败！"_s);
}

void TRoomTileStates::EndRoomcall()
{
    if (!B.CheckShop() || !A.HasTile() || !A.IsRoomShown())
        return;
    const QString room = A.GetSelectedTileID();
    if (MsgBox(u"确定取消本房间的呼叫吗?"_s, MB::YESNO | MB::ICONQUESTION) != IDYES)
        return;
    TRoomCallRuleClient calls;
    QString type;
    calls.SucceedRoom(B.FCurShopId(), room, QString(), type);
    notify();
    TKivService::SendCanelCallToSmart(room);
    B.Timer1Timer();
}

void TRoomTileStates::CancelTeaBill()
{
    if (!A.HasTile() || !A.IsRoomShown() || !B.CheckShop())
        return;
    const QString room = A.GetSelectedTileID();
    TConsumeRuleClient consume;
    QString message; // the server's account of the tea bills; not for the cashier
    consume.CancelTeaBillByRoomID(room, B.FCurShopId(),
                                  RemoveEmptyListItems(gShopWorkerQueueParameter.DefaultTeaType),
                                  message);
    TRoomRuleClient rooms;
    // The classic board restates only this room; the filter board the whole shop.
    if (A.IsClassic() ? rooms.UpdateStateByID(TRoomStateBoardLogic::QuotedStr(room), false)
                      : rooms.UpdateState(gShopID))
        notify();
    else
        MsgBox(u"更新房态出错!"_s);
}

void TRoomTileStates::CancelRemindBill()
{
    if (!B.CheckShop() || !A.HasTile() || !A.IsRoomShown())
        return;
    const QString room = A.GetSelectedTileID();
    TRemindSchemeRuleClient reminders;
    for (int type : {0, 1, 2})
        reminders.CancelrccessRemindState(room, type, 0);
    TRoomCallRuleClient calls;
    calls.CancelWorkerAddClockAwakeByRoomID(gUserName, room);
    calls.CancelTeaAwakeByRoomID(room);
    calls.AsyncNotifyGenerateRoom(gShopID);
}

void TRoomTileStates::StopRemindBill(bool aChecked)
{
    if (!B.CheckShop() || !A.HasTile() || !A.IsRoomShown())
        return;
    const QString room = A.GetSelectedTileID();
    TRoomCallRuleClient calls;
    QAction* item = A.Item(u"pmiStopRemindBill"_s);
    if (calls.SetRoomAutoTeaStopByRoomID(room, B.FCurShopId(), !aChecked)) {
        notify();
        if (item)
            item->setChecked(!aChecked);
    } else if (item) {
        item->setChecked(aChecked);
    }
}

void TRoomTileStates::DepurateSpeak()
{
    if (!A.HasTile() || !A.IsRoomShown())
        return;
    cleaningCall();
}
