#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <utility>

// The reminder schemes of "提醒方案设置": tea, cleaning and hurry reminders of a shop's rooms,
// edited in memory and sent as one change set through TRemindSchemeRule.Save.
class TRemindSchemeLogic
{
public:
    TClientDataSet Schemes;

    // The rooms the room choice offers (ids in list order).
    void SetRooms(const QStringList& aRoomIDs) { m_rooms = aRoomIDs; }
    // The rooms of the shop, as (number shown, id) in list order; they become Rooms().
    QList<std::pair<QString, QString>> LoadRooms(const QString& aShopID);
    const QStringList& Rooms() const { return m_rooms; }

    void Load(const QString& aShops);
    // A new enabled tea scheme, repeating every 30 minutes, of aShopID.
    void Add(const QString& aShopID);
    // The kind of the current scheme; tea takes no rooms (its choice is emptied).
    void SetKind(int aKind);
    // The rooms chosen for the current scheme, by their positions in Rooms(); false (and
    // nothing changed) when a chosen room id cannot be quoted. The choice is kept as the
    // quoted ids alone: the positions follow from them and the room list.
    bool SetChosenRooms(const QList<int>& aPositions);
    // The positions in Rooms() of the current scheme's rooms.
    QList<int> ChosenRooms() const;
    // Whether the current scheme may name rooms (cleaning and hurry).
    bool TakesRooms() const;
    // "删除(&D)": an edit in progress is dropped, else the current scheme goes at the next save.
    void Delete();

    // The reminder log of the period and shops; aWorkerID is the worker number as typed (the
    // log keeps archive numbers). Empty dates stand for no bound.
    static OleVariant ReadNotes(const QString& aStart, const QString& aEnd, const QString& aShops,
                                const QString& aWorkerID);

    enum class Outcome
    {
        Nothing,
        Failed,
        Saved
    };
    // "保存(&S)": new schemes get their keys, then one call; oMessage "保存错误:" + the server's.
    Outcome Save(QString& oMessage);

private:
    void editRow();

    QStringList m_rooms;
    int m_nextKey = -1000;
};
