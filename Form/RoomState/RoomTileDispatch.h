#pragma once

#include <QString>

class OleVariant;
class QWidget;
class TClientDataSet;
class IRoomTileHost;
class TRoomTileActions;

// What the technician finder and the satisfaction card window take from the board, for
// the windows of the technician part that implement them.
class IBoardConsumeStateViewer
{
public:
    virtual ~IBoardConsumeStateViewer() = default;
    // The board's copy of the open consumption lines (owned by the board).
    virtual void SetConsumeStateHint(TClientDataSet& aLines) = 0;
};
class IBoardSatisfyCardPrinter
{
public:
    virtual ~IBoardSatisfyCardPrinter() = default;
    virtual void SetPrintData(const QString& aWorkerID, const OleVariant& aLines) = 0;
};

// The clock dialogs "排钟" and "点/选钟" read the room's open bill before they show.
class IBoardRoomClockDialog
{
public:
    virtual ~IBoardRoomClockDialog() = default;
    virtual void LoadReceive() = 0;
};

// The smart dispatch "智能派工" takes the waiting lines, the queue and the selection list.
class IBoardSmartDispatch
{
public:
    virtual ~IBoardSmartDispatch() = default;
    virtual void LoadData(const OleVariant& aDelta, bool aIsUseWalkthrough) = 0;
    virtual void LoadWorkerQueue(const OleVariant& aDelta) = 0;
    // The board's selection list (not owned), kept up to date while numbers are typed.
    virtual void LoadSelectWorker(TClientDataSet& aDataSet) = 0;
    // "单个派工", "按顺序派工", "按职务派工" or "按房间派工".
    virtual void SetDispatchKind(const QString& aKind) = 0;
};

// Sending technicians to rooms from the board: the dispatch window ("派工", also for one
// bill of a room), the smart dispatch, the newer dispatch dialogs, a technician dropped
// from the queue grid on a tile, the technician finder and the satisfaction card. The
// dispatch windows belong to the technician part of the station and come through the
// form registry; their items stay off while no such window is registered.
class TRoomTileDispatch
{
public:
    TRoomTileDispatch(IRoomTileHost& aBoard, TRoomTileActions& aActions);

    // What opened the dispatch window.
    enum class TOpener
    {
        RoomItem,  // "派工" of the tile menu: the tile's only bill, if it has one
        NewBill,   // "新单派工(&-)", the button "派工(-)", the key "-"
        BillItem   // a per-bill sub-item of "派工": that bill
    };
    void ShowDispatchForm(TOpener aOpener, const QString& aReceiveID = QString());
    void DispatchWorkerBySmart();                 // "智能派工"
    // "排钟" (TDispatchWorkerToRoomForm) and "点/选钟" (TSelectOrNamedWorkerToRoomForm).
    void DispatchToRoomDialog(bool aSelectOrNamed);
    // A technician cell dropped on the selected tile: its text (number and marker), its
    // row's headship and whether it was dragged as a named clock.
    void WorkerDropped(const QString& aCellText, const QString& aHeadShipID, bool aNamed);
    // One line of the tile's item with the technician as its first technician, in the
    // tile's first open bill or a new one, saved at once.
    void DispatchWorkerToTile(const QString& aWorkerID, const QString& aHeadShipID,
                              bool aNamed);
    void btnFindWorkerClick();                    // "查技师(F11)"
    // The technician of the pressed queue cell (its text).
    void PrintSatisfyCard(const QString& aCellText);

    // "编号" + "为" + state name + "状态" + ", 您不能对该员工进行操作".
    // The classic board's words put the number and the state in brackets.
    static QString NotWaitingText(const QString& aWorkerNumber, int aState, bool aClassic = false);
    // The service item of a room: its own when its type has one, else the default.
    static QString RoomGoods(const QString& aRoomShowOrID, bool aByShowID);

private:
    void clearSelectWorker();

    IRoomTileHost& B;
    TRoomTileActions& A;
};
