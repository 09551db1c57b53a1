#pragma once

#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "RoomState/QueueGrid.h"
#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QDate>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// The queue board's settings, copied from the shop and system parameters when the board is
// created.
struct TWorkerQueueBoardParams
{
    int WorkerQueueType = 0; // 0 fixed (original and current order), 1 dynamic (index model)
    int StartWorkerQueueType = 0;
    bool IsGridShowTurns = false; // already off for the dynamic queue unless type 2 starts it
    bool IsGridShowFlag = false;
    bool IsGridShowSchedule = false;
    bool IsAttendanceJoinWorkerQueue = false;
    bool AttendanceMode = false;
    int SchduleChangeModel = 0;
    int DynamicQueueType = 0;
    bool IsUseWorkerQueue = false;
    int DefaultColWidth = 60;
    int DefaultRowHeight = 40;
    int OneRowsWorkerAmount = 10;
    bool EnableOptimizationDraw = false;
    bool IsDestineCombineWorkerQueue = false;
    bool IsWorkedByApproachingTheOffDutyTime = false;
    bool IsInputAllWorker = false;

    static TWorkerQueueBoardParams FromParameters();
};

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

struct TWorkerQueueLegendItem
{
    int State = 0;
    QString Text;
    QColor Color;
    int X = 0;
};

// The queue board's data and decisions without a screen: its datasets, loading, the index
// model of the dynamic queue and the grid layout; the history page's records and pictures.
class TWorkerQueueBoardLogic
{
public:
    TWorkerQueueBoardLogic();

    TWorkerQueueBoardParams Params;
    bool IsDevolveData = false;

    TClientDataSet cdsWorkerQueue{QStringLiteral("cdsWorkerQueue")};
    TClientDataSet cdsWorkerQueueOriginal{QStringLiteral("cdsWorkerQueueOriginal")};
    TClientDataSet cdsVWorkerQueue{QStringLiteral("cdsVWorkerQueue")};
    TClientDataSet cdsHeadShip{QStringLiteral("cdsHeadShip")};
    TClientDataSet cdsHeadShipTmp{QStringLiteral("cdsHeadShipTmp")};
    TClientDataSet cdsSchedule{QStringLiteral("cdsSchedule")};
    TClientDataSet cdsWorkerNameList{QStringLiteral("cdsWorkerNameList")};
    TClientDataSet cdsWorkerAppend{QStringLiteral("cdsWorkerAppend")};
    TClientDataSet cdsShop{QStringLiteral("cdsShop")};
    TClientDataSet cdsDisposeNew{QStringLiteral("cdsDisposeNew")};
    TClientDataSet cdsWorkerIndex{QStringLiteral("cdsWorkerIndex")};
    TClientDataSet cdsYesterData{QStringLiteral("cdsYesterData")};
    // History page: the day's records and the two pictures of the one shown.
    TClientDataSet cdsWorkerQueueChange{QStringLiteral("cdsWorkerQueueChange")};
    TClientDataSet cdsBeforeQueue{QStringLiteral("cdsBeforeQueue")};
    TClientDataSet cdsAfterQueue{QStringLiteral("cdsAfterQueue")};

    // Creation, in its order: the previous day's counts (start type 2), headships and
    // shifts, the board's load, the empty history pictures, the day's records and this
    // month's roster. aNow is the station's clock.
    void Create(const QString& aShopID, const QString& aAppPath, const QDateTime& aNow);
    // The board's load: names, the shop's queue, the worker-state view, the copy for the
    // concurrent-change check, the before picture and the index model.
    void LoadQueueBoard(const QString& aShopID, const QString& aAppPath);
    // The index model of the dynamic queue (nothing for the fixed one).
    void BuildWorkerIndex();
    // The shop's queue start and end times: its own when it keeps them, else the business
    // day's.
    static QString QueueStartTime();
    static QString QueueEndTime();
    // The queue day: yesterday while a day that crosses midnight has not yet ended.
    static QDate GetQueueDay(const QString& aStartTime, const QString& aEndTime,
                             const QDateTime& aNow);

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

private:
    QList<TWorkerQueueChangeFiles::TDifference> m_differences;
};
