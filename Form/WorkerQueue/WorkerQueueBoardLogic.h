#pragma once

#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "Kiv.WorkerQueue.Data.h"
#include "Kiv.WorkerQueue.Order.h"
#include "QueueGrid.h"
#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// One technician's cell: what it shows and who it is. The headship id travels with the cell
// so that clicks and drops never resolve a block by its (possibly repeated) name.
struct TWorkerQueueCell
{
    QString Text;     // job number and a blank (waiting) or the clock letter
    QString WorkerId; // archive id
    QString HeadShipId;
    int State = 0;
    bool Male = false;
    QColor Brush;     // the state's colour
    QString TurnText; // ① … ⒇, or the number above 20
    QString ScheduleText;
    QString FlagText;
};

// The board's grid as data: sizes, texts, merges and the technician cells.
struct TWorkerQueueLayout
{
    int N = 0; // positions per grid row
    int ColCount = 0;
    int RowCount = 0;
    int FixedColWidth = 60;
    int ColWidth = 60;
    QList<int> RowHeights;
    int TitleFontSize = 15;
    bool Fast = false;
    QHash<QPoint, QString> Texts; // every cell that shows a text, technicians included
    QHash<QPoint, TWorkerQueueCell> Cells;
    QList<QueueGrid::TMerge> Merges;
    QStringList RowHeadShipIds; // per grid row, empty for the header rows
    QString Cell(int aCol, int aRow) const { return Texts.value(QPoint(aCol, aRow)); }
    // The cell of a job number, (-1,-1) when none shows it.
    QPoint FindWorker(const QString& aShowWorkerId) const;
};

// What a layout is built from. The queue is walked in its own order; nothing is moved.
struct TWorkerQueueLayoutSources
{
    TClientDataSet* Queue = nullptr;      // queue rows (live, or a history picture)
    TClientDataSet* HeadShips = nullptr;  // in F_ORDERINDEX order
    TClientDataSet* Names = nullptr;      // worker name list: F_ID, F_ARCHIVESID, F_SEX
    TClientDataSet* States = nullptr;     // worker-state view, for the headship flag
    TClientDataSet* Schedules = nullptr;  // shifts: F_ID, F_NAME
    TClientDataSet* Original = nullptr;   // the queue as loaded, for changed shifts
    TClientDataSet* YesterData = nullptr; // previous day's clock counts
};

struct TWorkerQueueLayoutArgs
{
    int Width = 1024;   // the board window's width
    int ExtraWidth = 0; // taken beside the grid (the history page's record list)
    bool ByOriginal = false;
    bool OrderChoiceEnabled = true;
    bool Fast = false;
};

// The boxes of the board that steer its ordering and saving.
struct TWorkerQueueBoardChoices
{
    bool BySchedule = false;      // "根据班次整理"
    bool ClearAll = false;        // "清除所有记录"
    bool YesterdayOrder = false;  // "以昨天排钟顺序为当前原始顺序"
    bool ReverseInRound = false;  // "同轮倒序"
    bool ByPreviousDay = false;   // "按上一天钟数"
    bool ByNamedAndAdded = false; // "按上一天排点加钟数"
    bool Tomorrow = false;        // "明天班次" instead of "今天班次"
    bool SyncPlan = false;        // "班次同步到排班表"
    bool ByOriginal = false;      // "原始顺序" of "顺序调整方式"
    QString ChosenShift;          // the shift box's shift id, empty when none is chosen
};

// What "整理顺序" does, first match wins.
enum class TWorkerQueueSortRule {
    ByNamedAndAdded, // "按上一天排点加钟数": the previous day's named and added clocks
    ByPreviousDay,   // "按上一天钟数": the previous day's clocks
    CombinePanel,    // IsUseCombineSchedule: the combination panel
    StartPanel,      // both attendance settings: the start panel with the day's period
    DayStart         // the question, then the day start
};

struct TWorkerQueueLegendItem
{
    int State = 0;
    QString Text;
    QColor Color;
    int X = 0;
};

// The queue board's data and decisions without a screen: its datasets, loading, the index
// model of the dynamic queue and the grid layout; the history page's records and pictures.
class TWorkerQueueBoardLogic : public TWorkerQueueData
{
public:
    TWorkerQueueBoardLogic();

    TWorkerQueueBoardChoices Choices;
    // "开始排钟" pressed ("取消排钟" shown): adding and ordering are open, and the fixed
    // queue may be dragged.
    bool Arranging = false;

    TClientDataSet cdsShop{QStringLiteral("cdsShop")};
    TClientDataSet cdsCustomDispose{QStringLiteral("cdsCustomDispose")};
    // History page: the day's records and the two pictures of the one shown.
    TClientDataSet cdsWorkerQueueChange{QStringLiteral("cdsWorkerQueueChange")};
    TClientDataSet cdsBeforeQueue{QStringLiteral("cdsBeforeQueue")};
    TClientDataSet cdsAfterQueue{QStringLiteral("cdsAfterQueue")};

    // Creation, in its order: the previous day's counts (start type 2), headships and
    // shifts, the board's load, the empty history pictures, the day's records and this
    // month's roster. aNow is the station's clock.
    void Create(const QString& aShopID, const QString& aAppPath, const QDateTime& aNow);

    // Positions per grid row: (width - column width - fixed column - extra) div column
    // width, aFallback when that division fails.
    static int PositionsPerRow(int aWidth, int aColWidth, int aFixedColWidth, int aExtraWidth,
                               int aFallback);
    static TWorkerQueueLayout BuildLayout(const TWorkerQueueBoardParams& aParams,
                                          const TWorkerQueueLayoutSources& aSources,
                                          const TWorkerQueueLayoutArgs& aArgs);
    // The board's grid from the live queue.
    TWorkerQueueLayout DrawQueueGrid(bool aByOriginal, int aWidth);
    // A history picture's grid; the record list takes aListWidth beside it.
    TWorkerQueueLayout DrawHistoryGrid(TClientDataSet& aPicture, bool aByOriginal, int aWidth,
                                       int aListWidth);
    static QList<TWorkerQueueLegendItem> Legend(const TWorkerQueueBoardParams& aParams);
    // The sex filter of "性别颜色区分显示": true when the cell is painted white on white.
    static bool IsBlanked(const TWorkerQueueCell& aCell, bool aOnlyMen, bool aOnlyWomen);

    // History page.
    // The day's records, the first of them shown at once; false with the reason when its
    // files do not decode (the pictures stay).
    bool LoadChangeRecords(const QDate& aDay, const QString& aShopID, const QString& aAppPath,
                           QString& oMessage);
    // Extracts the current record of the list; false with the reason when its files do not
    // decode (the pictures stay).
    bool ShowChangeRecord(const QString& aAppPath, QString& oMessage);
    // Compares the two pictures; false keeps the previous difference list.
    bool Compare();
    const QList<TWorkerQueueChangeFiles::TDifference>& DifferenceList() const
    {
        return m_differences;
    }
    // The difference colour of a history cell: invalid when none applies.
    QColor DifferenceColor(const TWorkerQueueCell& aCell, bool aAfterGrid) const;
    int CopyBeforeToQueue();

    // Editing (WorkerQueueBoardEdit.cpp). Every message goes through MsgBox.
    // Adds a technician (archive id) at the end of a headship's queue; false with the
    // message shown when he cannot be added.
    bool AppendData(const QString& aWokerSysID, const QString& aHeadShipID);
    // Removes the pair; the places behind it close up. False when the pair is not queued.
    bool DeleteQueueWorker(const QString& aWorker, const QString& aHeadShip);
    // The dragged technician takes the target's place, those in between shift by one; false
    // when nothing changes (other headships, equal places, another sub-queue).
    bool MoveQueueWorker(const QString& aWorker1, const QString& aHeadShip1,
                         const QString& aWorker2, const QString& aHeadShip2);
    bool SwapQueueWorkers(const QString& aWorker1, const QString& aHeadShip1,
                          const QString& aWorker2, const QString& aHeadShip2);
    // Whether a drag may start: the flow queue always, the fixed one while arranging.
    bool CanDrag() const { return Params.WorkerQueueType != 0 || Arranging; }
    // This month's roster row of the technician gets today's shift (empty: none); a new row
    // takes the next temporary id "-10000", "-9999", ...
    void RecordPlanChange(const QString& aWorker, const QString& aShift);
    // A click in the shift mode: the chosen shift (Choices.ChosenShift) for every queue row of
    // the technician, and the roster change.
    void AssignShift(const QString& aWorker);
    // "清空离职": every pair whose technician left the name list. Returns how many.
    int ClearDeparted();
    // Unsaved edits of the queue, its clock records or its log.
    bool HasChanges();
    // "保存排钟": one save of the whole queue; true when saved. oMessage is what the user
    // reads afterwards (empty when the save showed its own message and reloaded).
    bool SaveQueueBoard(QString& oMessage);
    // "取消排钟": the edits dropped, the queue loaded again.
    void CancelArrange();
    // "开始排钟".
    void StartArrange() { Arranging = true; }

    // Ordering (WorkerQueueBoardOrder.cpp).
    TWorkerQueueSortRule SortRule() const;
    // The question before a day start (step 5, or the start panel's); true for Yes.
    bool ConfirmDayStart(bool aFromStartPanel);
    // Rules 1 and 2 of "整理顺序": the combination over the previous day's clocks.
    void SortByPreviousDay();
    // The day start; false when the shift-plan warning was not answered Yes.
    bool StartQueueDay(bool aInteractive);
    void CombineArrange(bool aMorning, bool aReviseSchedule, bool aNotAddClock, bool aDynamic);
    // "班次校准"; false when the warning was not answered Yes.
    bool CheckSchedule();
    // "以昨天排钟顺序为当前原始顺序" toggled: the server rebuilds the states of the queue day
    // (the day before while checked) and the queue is read again.
    void HistoryOrderChanged();
    // Whether "以昨天排钟顺序为当前原始顺序" is offered.
    bool YesterdayOrderShown() const
    {
        return Params.WorkerQueueType == 0 && Params.StartWorkerQueueType == 0;
    }
    // The unattended day start: once a day, then saved.
    bool AutoWorkerQueue(QString& oMsg);
    // The start panel's period of the chosen day: queue day + start time to the next day +
    // end time, a day later for "明天班次".
    std::pair<QString, QString> StartPanelPeriod() const;
    // The combination panel's preset: "早班" from 05:00:00 up to 12:00:00, else "晚班".
    static bool MorningNow(const QDateTime& aNow);

private:
    TWorkerQueueOrder order();
    bool confirmWithoutShift(const QDate& aDay, bool aInteractive);
    void reloadAfterConflict();
    // What the save's own call read back after it stored the queue (SaveAndReload).
    struct TReloaded
    {
        OleVariant Queue;
        OleVariant States;
        QString FollowUpError;
    };
    void afterSave(TClientDataSet& aSaved, QString& oMessage, const QDateTime& aNow,
                   const TReloaded* aReloaded);
    QString jobNumber(const QString& aArchivesId) const;

    int FDisposeTmpAutoID = 0; // 0 until the first temporary id is taken

    QList<TWorkerQueueChangeFiles::TDifference> m_differences;
};
