#pragma once

#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

// What a technician picker uses of the open queue board: its add and its live queue. Both
// empty once the board is gone.
struct TInputWorkerQueueBoard
{
    std::function<bool(const QString& aWokerSysID, const QString& aHeadShipID)> AppendData;
    std::function<TClientDataSet*()> Queue; // the board's cdsWorkerQueue, null when gone
};

// The data and decisions of the two pickers "选择技师": the shop's technicians and the queue
// headships, the list's filter (headships, sex, not yet queued in the target queue), the rows'
// colours, the double-click that adds at once and the walk over the checked technicians.
class TInputWorkerQueueLogic
{
public:
    enum class THeadShipCondition
    {
        ById,  // the older picker: "F_HEADSHIPID IN (…)"
        ByName // the newer one: "F_HEADSHIPNAME IN (…)"
    };
    explicit TInputWorkerQueueLogic(THeadShipCondition aCondition);

    TClientDataSet cdsWorker{QStringLiteral("cdsWorker")};
    TClientDataSet cdsWorkerTemp{QStringLiteral("cdsWorkerTemp")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TInputWorkerQueueBoard Board;

    // The headships of the queue (by F_ID) and the shop's technicians.
    void Create(const QString& aShopID);
    bool HasHeadShips() const { return cdsHeadShip.Active() && !cdsHeadShip.IsEmpty(); }
    bool HasWorkers() const { return cdsWorker.Active() && !cdsWorker.IsEmpty(); }
    // Headship names in F_ID order.
    QStringList HeadShipNames() const;
    QString HeadShipIdByName(const QString& aName) const;

    // The list's filter text; empty for none.
    QString FilterText(const QStringList& aCheckedNames, bool aMan, bool aWoman, bool aHideQueued,
                       const QString& aTargetName);
    // Applies FilterText to cdsWorker, its current row kept where it stays visible.
    void Refilter(const QStringList& aCheckedNames, bool aMan, bool aWoman, bool aHideQueued,
                  const QString& aTargetName);
    // Money green ($C0DCC0) while the technician stands in the board's target queue, else white.
    QColor RowColor(const QString& aArchivesId, const QString& aTargetName) const;
    // "全选": every row the filter shows checked or not.
    void SelectAll(bool aChecked);
    // The double-click on the current row: added to the target queue at once, unchecked.
    void AddCurrent(const QString& aTargetName);
    // After OK: the archive ids of the rows the filter shows with f_flag 1.
    QStringList Picked();

private:
    bool queued(const QString& aArchivesId, const QString& aHeadShipId) const;
    THeadShipCondition m_condition;
};
