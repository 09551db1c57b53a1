#pragma once

#include <QString>

class QMenu;
class IRoomTileHost;
class TRoomTileActions;

// The floor staff's commands on a room tile: cleaning and freeing the room, its additional
// state, its reminder time, and acknowledging its calls, tea orders and reminders. After a
// change the other stations are told; the board follows their notice, except for the
// additional state, which the tile shows at once. The room-only commands do nothing on
// hand-tag tiles.
class TRoomTileStates
{
public:
    TRoomTileStates(IRoomTileHost& aBoard, TRoomTileActions& aActions);

    void SetRoomDirty();                 // "设为待清扫"
    void SetRoomFree();                  // "设为空闲"
    void CustomRoomState(bool aFromMenu); // "自定义附加状态"
    void CancelRoomStatePlus();          // "取消房间附加状态"
    // An item "设为[…]" of the additional-state submenu.
    void RoomStatePlusItemClick(const QString& aCaption);
    void SetWarningTime();               // "设置房间提醒时间"
    void CancelWarningTime();            // "取消房间提醒时间"
    void EndRoomcall();                  // "忽略呼叫信息"
    void CancelTeaBill();                // "送茶水已完成"
    void CancelRemindBill();             // "忽略提醒信息"
    void StopRemindBill(bool aChecked);  // "暂停提醒": aChecked is the item's mark before
    void DepurateSpeak();                // "呼叫清扫"

    // One "设为[" + name + "]" item per row of the shared room-state list.
    void BuildRoomStatePlusMenu(QMenu& aSubMenu);
    // The state between "[" and "]" of such a caption; empty without both.
    static QString StateOfCaption(const QString& aCaption);
    // The entries of a comma list without the empty ones, joined again.
    static QString RemoveEmptyListItems(const QString& aList);

private:
    QString roomIdByCaption() const;
    QString roomIdForStatePlus() const;
    bool setStatePlus(const QString& aState);
    static void sendDoorCardRemind(const QString& aRoomID, const QString& aState);
    void notify() const;
    void cleaningCall() const;

    IRoomTileHost& B;
    TRoomTileActions& A;
};
