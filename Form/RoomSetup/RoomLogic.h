#pragma once

#include "dataset/ClientDataSet.h"

#include <QList>
#include <QString>
#include <utility>

// The rooms of "房间查询": the list of the chosen shops, a room deleted (the server refuses
// one with an open bill) and the rooms' states put right again.
class TRoomListLogic
{
public:
    TClientDataSet Rooms;

    void Load(const QString& aShops);
    // Empty when the room went, else "删除失败！" + the server's reason.
    QString Delete(const QString& aID);
    // "更新状态": the states worked out again from the open bills; false when the server
    // could not. Other stations' boards are told.
    bool UpdateState(const QString& aShops, const QString& aStationShopID);
    // The station's shared room lists read again, so that its boards show what was set up.
    static void PushRooms();
};

// One room as "房间编辑" edits it: a new room with its defaults or a stored one, the room types
// and floors of its shop, and its save.
class TRoomEditLogic
{
public:
    TClientDataSet Room;
    TClientDataSet RoomTypes; // base information of type 4
    TClientDataSet Floors;
    TClientDataSet Areas;

    // aID empty: a new room of aStationShopID.
    void Open(const QString& aID, const QString& aStationShopID);
    bool IsNew() const { return m_id.isEmpty(); }
    QString ID() const { return m_id; }
    // The room's shop changed: its types and floors follow, a floor chosen before is cleared.
    void SetShop(const QString& aShopID);
    // The types and floors the room may take, as (id, name).
    QList<std::pair<QString, QString>> TypeChoices() const;
    QList<std::pair<QString, QString>> FloorChoices() const;
    QStringList AreaChoices() const;

    struct TSaved
    {
        bool saved = false;
        QString message; // the refusal shown
        bool focusNumber = false;
    };
    // "保存(&S)": a new room takes its id from the server; after the save the same room again
    // (aKeepRoom) or the next new room.
    TSaved Save(bool aKeepRoom);

private:
    void loadChoices(const QString& aShopID);

    QString m_id;
    QString m_stationShop;
};

// The seats of one room ("设置房间座位"): a plain list, each seat with its number and name.
class TRoomSeatLogic
{
public:
    TClientDataSet Seats;

    void Load(const QString& aStationShopID, const QString& aRoomID);
    // "确认" in add mode (aEditing false) or for the current seat: empty when saved and read
    // again, "未修改数据" when nothing changed, else the refusal shown.
    QString Confirm(bool aEditing, const QString& aSeat, const QString& aSeatNumber,
                    const QString& aRemark);
    // "删除座位": the current seat deleted and saved at once; empty when done.
    QString DeleteCurrent();

private:
    QString save(const QString& aPrefix);

    QString m_shop;
    QString m_room;
};

// The floors of a shop ("楼层管理"), edited in memory and saved as one change set.
class TFloorLogic
{
public:
    TClientDataSet Floors;

    void Load(const QString& aShopID);
    // A new floor of aShopID with the next temporary key, its own voice off.
    void Add(const QString& aShopID);
    enum class Outcome
    {
        Nothing,
        Failed,
        Saved
    };
    // New floors get their keys first; oMessage "有错误产生，请检查！" + the server's.
    Outcome Save(QString& oMessage);

private:
    int m_nextKey = -10000;
};

// The room areas of a shop ("房间区域"); rooms name their area by its name.
class TRoomAreaLogic
{
public:
    TClientDataSet Areas;

    void Load(const QString& aShopID);
    void Add(const QString& aShopID);
    enum class Outcome
    {
        Nothing,
        Failed,
        Saved
    };
    // oMessage "保存失败  " + the server's.
    Outcome Save(QString& oMessage);
};
