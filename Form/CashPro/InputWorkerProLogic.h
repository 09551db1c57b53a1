#pragma once

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <functional>

class TCashProLogic;

// The rows of a bill the technician entry works on: its lines (the current one is the line
// served), its technician rows, the counter of temporary row ids and the bill's id. Both
// cashiers hand theirs; nothing here is owned.
struct TInputWorkerBill
{
    TClientDataSet& Lines;
    TClientDataSet& Rows;
    int& AutoID;
    std::function<QString()> ReceiveID;
};

// What the technician entry decides, on the technician rows of the open bill in place: the
// line's slots (one per commission row of its item, a recommending headship once), the checks
// of a typed technician (known, not on leave, not reserved today, at work) and the line's
// technician text the slots make. Nothing is stored here; the bill's save stores the rows.
// Tests drive it without a window.
class TInputWorkerProLogic
{
public:
    // aBill is not owned and outlives this.
    explicit TInputWorkerProLogic(TCashProLogic& aBill);
    explicit TInputWorkerProLogic(const TInputWorkerBill& aBill);

    // The worker list of the look-ups: the station's every worker with IsInputAllWorker,
    // else those at work; the classic cashier always takes those at work.
    bool AllWorkersBySetting = true;
    // Whether a worker reserved today is refused (order entry asks it, the classic cashier
    // does not).
    bool CheckReservation = true;

    // The headships (a server read) and the workers of the station's lists.
    void Load();
    // The worker list's data: the queue's workers when the shop uses the queue, else the
    // shop's workers at work (a server read).
    static OleVariant WorkerListData();

    // The headships and the workers for exact look-ups.
    TClientDataSet cdsHeadShip;
    TClientDataSet cdsHeadShipTmp;
    TClientDataSet cdsWorker;

    // The current line of the bill and its item's name; empty without one.
    QString LineID() const;
    QString GoodsName() const;
    // Whether the item's commission is entered by hand (the commission columns show).
    bool IsShowDeduct() const { return m_isShowDeduct; }
    // The line's slots: every commission row of the item once, a recommending headship once;
    // the first slot becomes the current one.
    void PrepareSlots();
    // The current line's slots, in headship order.
    QStringList SlotIDs() const;
    QString CurrentSlot() const { return m_slotID; }
    void SetCurrentSlot(const QString& aSlotID) { m_slotID = aSlotID; }
    // The slot after the current one, empty at the last.
    QString NextSlot() const;
    // Makes the slot the dataset's current row; false when there is none such.
    bool LocateSlot(const QString& aSlotID) const;
    // The current slot's headship; empty without a slot.
    QString CurrentHeadShip() const;

    QString ArchiveOf(const QString& aWorkerNumber) const;
    QString NumberOf(const QString& aArchiveID) const;
    QString HeadShipName(const QString& aHeadShipID) const;
    // The archive id of the worker with that number in the window's own list; empty when the
    // list does not have him.
    QString ListedArchive(const QString& aWorkerNumber) const;

    // Flags and technician of the current slot.
    void SetFlag(const QString& aField, int aValue);
    void SetWorkerOnSlot(const QString& aArchiveID, bool aNamedWhenEmpty);
    // A refused entry leaves the current slot without technician and clock flags.
    void ClearSlot();
    // The entry of a worker number for the current slot, with "+" for a named clock or "*"
    // for an added clock: empty when it is taken, else the refusal in the system's words
    // (the slot is then left as it was).
    QString CheckWorker(const QString& aValue);

    // Writes the line's technician text from its slots; slots without technician, and a
    // current slot without its commission set-up, go.
    void ApplyConsumeWorkers();
    bool IsSaved() const { return m_isSaved; }
    // The quoted ids of the recommending (type-1) headships.
    QString MinisterCostHeadShipIds() const { return m_ministerCostHeadShipIds; }
    // Puts the technician on the slot of that headship, else on the first slot of a
    // recommending headship, then applies the slots. False when the line has no slots.
    // With aOutsideRecommending (the classic cashier) the fallback is the first slot whose
    // headship is not a recommending one: with no recommending headship, the line's first.
    bool FillFirstWorker(const QString& aFirstWorkerID, const QString& aFirstWorkerHeadShipID,
                         bool aFirstWorkerNamed, bool aOutsideRecommending = false);

private:
    TInputWorkerBill m_bill;
    QString m_ministerCostHeadShipIds;
    QString m_slotID;
    bool m_isShowDeduct = false;
    bool m_isSaved = false;
};
