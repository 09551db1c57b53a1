#pragma once

#include "BaseFrm.h"
#include "DispatchFrm.h"
#include "RoomTileDispatch.h"

#include "dataset/ClientDataSet.h"

#include <QString>
#include <QStringList>

#include <functional>

class QLabel;
class QPushButton;
class TDataSetGrid;

// What the smart dispatch decides: the checks of a typed technician against an item, the
// selection list's note of him, and the one save of all entries.
class TDispatchWorkerLogic
{
public:
    TDispatchWorkerLogic() = delete;

    // The warnings of giving the item (its sex, headship id and consume-worker id) to the
    // technician aArchivesId of sex aWorkerSex, each on its own line; empty when none.
    static QStringList EntryWarnings(const QString& aItemSex, const QString& aItemHeadShipID,
                                     const QString& aConsumeWorkerId,
                                     const QString& aArchivesId, const QString& aWorkerSex,
                                     TClientDataSet& aQueue, TClientDataSet& aSelect);
    // Notes the technician for the item in the selection list (its row, else a new one).
    static void NoteSelected(TClientDataSet& aSelect, const QString& aConsumeWorkerId,
                             const QString& aArchivesId, const QString& aHeadShipID,
                             const QString& aSex);
    // The rooms to call after a save and, per room, the consume-worker ids of its items:
    // one room for the kinds that dispatch one room, each room once (compared whole) for
    // "按顺序派工" and "按职务派工".
    static QList<std::pair<QString, QStringList>> RoomsToCall(TClientDataSet& aItems,
                                                              const QString& aKind,
                                                              const QString& aRoomSysID);

    struct TSaveResult
    {
        bool Nothing = false; // no item has a technician: nothing was sent
        bool Saved = false;
        QString Message;
        QStringList Receives;
        TClientDataSet Statistics; // the clock records of the save
    };
    // Gives every item with a typed number its technician (the commission entry follows),
    // records the statistics and saves all in one change set. Numbers are technician
    // numbers; aArchivesOf translates them (the shared look-up when empty).
    static void Save(TClientDataSet& aItems, TSaveResult& oResult,
                     const std::function<QString(const QString&)>& aArchivesOf = {});
};

// "智能派工": the items waiting for a technician (at most 10, as the board copies them) get
// typed technician numbers, checked against sex, headship and state; OK saves them all at
// once, calls the technicians to their rooms and refreshes the queue states.
class TDispatchWorkerForm : public TBaseForm, public IBoardSmartDispatch
{
    Q_OBJECT
    Q_PROPERTY(QString lblRoom READ RoomCaption WRITE SetRoomCaption)
    Q_PROPERTY(QString FRoomSysID MEMBER FRoomSysID)
public:
    explicit TDispatchWorkerForm(QWidget* parent = nullptr);

    // The waiting items (ordered by walkthrough number or entry time), the queue copy and
    // the board's selection list (not owned).
    void LoadData(const OleVariant& aDelta, bool aIsUseWalkthrough) override;
    void LoadWorkerQueue(const OleVariant& aDelta) override;
    void LoadSelectWorker(TClientDataSet& aDataSet) override;
    // "单个派工", "按顺序派工", "按职务派工" or "按房间派工".
    void SetDispatchKind(const QString& aKind) override;
    QString RoomCaption() const;
    void SetRoomCaption(const QString& aText);
    // The room the technicians are dispatched to (its id).
    QString RoomSysID() const { return FRoomSysID; }
    void SetRoomSysID(const QString& aRoomID) { FRoomSysID = aRoomID; }

    // A number typed for item row aRow (0-based); false when refused (cell emptied).
    bool WorkerEntered(int aRow, const QString& aNumber);
    void bbtnOKClick();

    // The board the dialog reads; the filter board when empty.
    std::function<TDispatchBoardLink()> Board;

    TClientDataSet cdsDispatchWorker;
    TClientDataSet cdsVWorkerQueue;
    TDataSetGrid* grdDispatch = nullptr;
    QLabel* lblRoomLabel = nullptr;
    QLabel* lblKind = nullptr;
    QPushButton* bbtnOK = nullptr;
    QPushButton* bbtnReturn = nullptr;
    // The row the cursor returns to after a refused entry (1-based; 0 none).
    int WorkerRecNo = 0;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void pullFromBoard();
    void callWorkers(TClientDataSet& aStatistics);
    void redraw();

    QString FRoomSysID;
    QString m_kind;
    TClientDataSet* m_select = nullptr;
    bool m_loaded = false;
    bool m_entering = false;
};
