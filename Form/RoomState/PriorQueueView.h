#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;
class TDataSetGrid;
class TRoomStateBoardLogic;

// The tab "预排" of the technician panel: the lines waiting for a technician in the server's
// prior order with the technician the queue would send, their reordering (优先, 调整, a drag
// inside the list) and pause (暂停, 取消暂停), and the dispatch of waiting lines with the
// technicians picked beforehand.
class TPriorQueueView : public QWidget
{
    Q_OBJECT
public:
    struct THost
    {
        std::function<bool()> CheckShop;
        std::function<void(bool aPause)> PauseRefresh;
        std::function<QString()> CurShopId;
        std::function<QString()> StationShopId;
        // Redraws the queue grid, so the picked technicians show.
        std::function<void()> RedrawGrid;
        // The classic board's page: its own columns and words, no menu of its own, and the
        // stations of the shop shown told of a new order.
        bool Classic = false;
    };
    TPriorQueueView(TRoomStateBoardLogic& aLogic, THost aHost, QWidget* parent = nullptr);

    TDataSetGrid* Grid() const { return cxgrdbtblvwPriorQueueWorker; }
    QMenu* Menu() const { return pmPriorWorkerQueue; }
    QAction* Item(const QString& aName) const;

    // Rebuilds the list from the open lines and the queue (after the load's message 64).
    void BuildPriorQueue();
    // Opens the dispatch window for waiting lines: kind 0 one line (aKey its id), 1 all in
    // order, 2 one headship (aKey its name), 3 one room (aKey its id). aCaption is the
    // window's room text, the kind's text when empty.
    void DispatchPriorQueueWorker(int aKind, const QString& aKey, const QString& aRoomId,
                                  const QString& aCaption = QString());
    // The technicians the queue would send to the dispatch rows, highlighted in the grid.
    void PreselectDispatchWorkers();
    // "优先" / "调整" / a drop: moves the line of list row aFrom to the place of row aTo.
    void SetTop();
    void SetIndex();
    bool MoveLine(int aFromRow, int aToRow, bool aAsk);
    // "暂停" (1) / "取消暂停" (0) of the current line's automatic queueing.
    void SetStopWalkthrough(int aStop);
    // After a technician clocked off: offers him the next waiting line where the shop asks
    // for it; false when the next-work check refused and the clock-off stops.
    bool CheckAutoPriorQueue(const QString& aArchivesId);
    // The rights of the items (218 for the order and the pause).
    void ApplyRights();
    // The current row of the list (0-based), -1 when there is none.
    int CurrentRow() const;
    void SetCurrentRow(int aRow);

    // How the dispatch window is shown; modally when empty. Tests answer it.
    std::function<void(QWidget& aWindow)> ShowModal;
    // The F_ID of the rows being dragged.
    QStringList AKeys;

protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override;

private:
    QString current(const char16_t* aField) const;
    QString rowText(int aRow, const char16_t* aField) const;
    bool updateWalkthrough(const QString& aConsumeWorkerId, int aAfter, int aBefore,
                           const QString& aNotifyShop);

    TRoomStateBoardLogic& m_logic;
    THost m_host;
    TDataSetGrid* cxgrdbtblvwPriorQueueWorker = nullptr;
    QMenu* pmPriorWorkerQueue = nullptr;
    QString PIRoomID;
    int m_pressRow = -1;
    QPoint m_pressAt;
};
