#pragma once

#include "WorkerQueueBoardLogic.h"
#include "dataset/ClientDataSet.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

// What the queue change log viewer decides apart from its widgets: the search's lists, the
// positions per row and the before and after matrices of a change record.
namespace WorkerQueueOnTime {

// The lists a search sends: the typed job numbers quoted ("'8','9'"), their archive numbers
// quoted, and the numbers themselves for the red borders. Items are split at ",", trimmed,
// empty ones skipped, quotes inside doubled. When a number has no archive number, the archive
// list becomes the number list built so far (that number included).
struct TSearchLists {
    QString Numbers;
    QString Archives;
    QSet<QString> Searched;
};
TSearchLists SearchLists(const QString& aText,
                         const std::function<QString(const QString&)>& aArchivesOf);

// Positions per matrix row: (screen width - column width - change list - 60 - detail panel)
// div column width; OneRowsWorkerAmount when there is no column width; at least 1.
int PositionsPerRow(int aScreenWidth, int aColWidth, int aListWidth, int aPanelWidth,
                    int aOneRowsWorkerAmount);

// What the matrices are drawn from.
struct TMatrixSources {
    TClientDataSet* Snapshot = nullptr;  // the queue rows before or after the change
    TClientDataSet* HeadShips = nullptr; // F_ID order
    TClientDataSet* Names = nullptr;     // worker name list: F_ID, F_ARCHIVESID, F_SEX
    TClientDataSet* Schedules = nullptr; // shifts: F_ID, F_NAME
    TClientDataSet* Natural = nullptr;   // F_ID (archive number), F_HEADSHIPFLAG
};
struct TMatrixParams {
    int P = 10;
    int DefaultColWidth = 60;
    int DefaultRowHeight = 40;
    bool IsGridShowTurns = false;
    bool IsGridShowFlag = false;
    bool IsGridShowSchedule = false;
    bool After = false; // the after matrix: "调整后顺序"
};
// The display settings of the shop; the turns are off for the dynamic queue.
TMatrixParams ParamsFromShop();

// One matrix: the queue board's layout (a title band, the legend band, "职务", the position
// numbers and "序号", a block of rows per headship with its ranges), titled "调整前顺序" or
// "调整后顺序", its cells' second line being the turns, the shift and the headship flag.
// A snapshot without rows still gets its five header rows.
TWorkerQueueLayout BuildMatrix(const TMatrixSources& aSources, const TMatrixParams& aParams);

// The blue second line of a worker cell, empty for none.
QString SecondLine(const TWorkerQueueCell& aCell);

// The legend of the matrices: the worker states at x = 50 * i - 38 (6 and 7 only with their
// parameters).
QList<TWorkerQueueLegendItem> Legend(bool aIsDestineCombineWorkerQueue,
                                     bool aIsWorkedByApproachingTheOffDutyTime);

// The change list's type text: "整理" for 0, "自动" otherwise.
QString ChangeTypeText(int aType);

} // namespace WorkerQueueOnTime
