#pragma once

#include "dataset/ClientDataSet.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// The technician queue grid of the board as cells: one block of rows per headship (or per
// headship and sex), each technician in the cell of his place in the queue with his worker
// number and one letter, and the small marks drawn over the cell. Built from the loaded
// datasets on every rebuild; the grid widget only shows what this holds.
namespace QueueGrid {

// Full state names, cell letters and colours.
QString StateName(int aState);
QString StateLetter(int aState);
QColor StateColor(int aState);
QString QueueLetter(int aQueueState);
// "①" … "⒇" for 1 to 20 turns, the number above, nothing for none.
QString TurnMark(int aTurns);

struct TParams
{
    int ScreenWidth = 1024;
    int DefaultColWidth = 60;
    int DefaultRowHeight = 40;
    bool IsSingleHeadship = false;
    QString SelectedHeadShipName;
    bool IsSingleWorkerRoom = false;
    QString SelectedWorkerRoomName;
    int GridShowWorkerType = 0; // 0 current, 1 worker number, 2 starting order, 3 clocking off
    int DrawWokerModel = 0;     // 1: a headship's block splits into men and women
    bool IsUseWorkerQueue = true;
    int WorkerQueueType = 0; // 0 fixed, 1 dynamic
    bool IsAutoDisposeSchedule = false;
    bool IsGridShowTurns = false;
    bool IsGridShowFlag = false;
    bool IsGridShowSchedule = false;
    bool IsUseStopClock = false;
};

struct TCellMark
{
    QString HeadShipFlag;
    QString TurnTimes;
    QString ScheduleName;
    QString Awoke;
    bool IsNoCheckout = false;
    QString LastDateTime;
    int IsTheWatch = 0;
    bool IsStopClock = false;
};

struct TMerge
{
    int Col = 0, Row = 0, Cols = 1, Rows = 1;
};

struct TLayout
{
    int ColCount = 0;
    int RowCount = 0;
    int A = 0; // technician columns per row
    QHash<QPoint, QString> Cells;
    QList<TMerge> Merges;
    QHash<QPoint, TCellMark> Marks;
    QStringList RowBlockNames;      // per row: the block name in column 0, empty for headers
    QStringList NoScheduleWorkers;  // archive ids of waiting-or-not technicians without a shift
    bool HasLegend() const { return ColCount >= 6; }
    QString Cell(int aCol, int aRow) const { return Cells.value(QPoint(aCol, aRow)); }
};

// What the rebuild reads.
struct TSources
{
    TClientDataSet* Queue = nullptr;      // cdsVWorkerQueue in the chosen order
    TClientDataSet* HeadShips = nullptr;  // cdsHeadShipTmp
    TClientDataSet* Schedules = nullptr;  // the shared shift list
    TClientDataSet* StopClockOnly = nullptr;
    TClientDataSet* CurDayNoSchedule = nullptr;
    TClientDataSet* WorkerRooms = nullptr;
    TClientDataSet* Workers = nullptr;
};

int ColumnsPerRow(const TParams& aParams);
TLayout Build(const TParams& aParams, const TSources& aSources);

// Whether the technician sits in the selected technician room.
bool InWorkerRoom(TClientDataSet* aWorkerRooms, TClientDataSet* aWorkers,
                  const QString& aArchivesId, const QString& aRoomName);

// The headship id of a name (the filter of the headships is lifted for the look-up).
QString GetIDByHeadShipName(TClientDataSet* aHeadShips, const QString& aName);
QString GetRowHeadShipID(const TLayout& aLayout, int aRow, int aDrawWokerModel,
                         TClientDataSet* aHeadShips);
// The worker number of a technician cell text (its last character dropped).
QString WorkerNumberOfCell(const QString& aText);

// The legend drawn in cell (5,0): texts on their colours at x offsets from the cell's left.
// The day's clock counts are not part of it: they run longer than a board's queue panel is
// wide, so the board shows them whole on its status line.
struct TLegendItem
{
    QString Text;
    QColor Color;
    int X = 0;
};
struct TLegendParams
{
    bool IsUseWorkerQueue = true;
    bool IsDestineCombineWorkerQueue = false;
    bool IsWorkedByApproachingTheOffDutyTime = false;
    QStringList Counts; // the seven counts, states 1 to 7
    int NoScheduleCount = 0;
};
QList<TLegendItem> Legend(const TLegendParams& aParams);

// The four display orders: index names and their fields.
QString OrderIndexName(int aGridShowWorkerType);
// Adds the order indexes to a freshly loaded queue and selects the one of the order.
void PrepareQueueOrder(TClientDataSet& aQueue, int aGridShowWorkerType);

// The brush and font of a technician cell.
struct TCellStyle
{
    QColor Brush;
    bool Bold = false;
};
struct TStyleSources
{
    TClientDataSet* Queue = nullptr;
    TClientDataSet* SelectWorker = nullptr;
    TClientDataSet* AbnormalQueue = nullptr;
    const QStringList* NoScheduleWorkers = nullptr;
};
TCellStyle TechnicianStyle(const TStyleSources& aSources, const QString& aArchivesId,
                           const QString& aHeadShipId);
// Row 0's order captions: the checked order's column stands out.
QColor OrderHeaderColor(int aCol, int aGridShowWorkerType);

// Where a technician cell's last clock time and waiting reminder go. The number sits top-left
// and the time top-right; when the two would run into each other (a four-digit number and its
// letter in a narrow cell) the time moves to the line below the number, and a reminder shown
// with it moves to that line's left, so no mark covers another or the number.
struct TMarkPlaces
{
    QRect Clock;
    QRect Awoke;
    Qt::Alignment AwokeAlign = Qt::AlignRight | Qt::AlignVCenter;
};
TMarkPlaces MarkPlaces(const QRect& aCell, int aNumberWidth, int aNumberHeight, int aClockWidth,
                       int aMarkHeight, int aRowHeight, bool aHasClock);

} // namespace QueueGrid
