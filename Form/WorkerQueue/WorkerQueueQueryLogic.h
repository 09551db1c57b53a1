#pragma once

#include "DateTime.h"
#include "OleVariant.h"

#include <QString>
#include <QStringList>

#include <optional>

class TClientDataSet;

// What the clock query windows decide apart from their widgets: the minutes of a clock, the
// worker filter, "仅显示最后一个钟", and the checks, texts and turns of a clock correction.
namespace WorkerQueueQuery {

// The minutes the windows calculate for one clock row; empty where nothing is shown.
struct TClockMinutes {
    std::optional<int> Real;   // 上钟(分)
    std::optional<int> Glom;   // 偷钟(分)
    std::optional<int> Answer; // 响应时间 (dispatch to answer)
};

// One row's times; a null moment is an unset one.
struct TClockTimes {
    double StartTimes = 0; // nominal length in minutes
    TDateTime Start;
    TDateTime End;
    int Delay = 0;
    TDateTime Plan; // dispatch
    TDateTime Out;  // answer
};

// The clock statistics (by queue day): nothing when the nominal length is below one whole
// minute; real = whole minutes between start and end minus the delay; short = nominal minus
// real while real is not negative; the answer minutes between dispatch and answer.
TClockMinutes StatisticsMinutes(const TClockTimes& aTimes);
// The clock detail (by receiving date): no delay, no answer minutes; nothing for an open
// clock.
TClockMinutes DetailMinutes(const TClockTimes& aTimes);

// Which of the windows' calculations a loaded list gets.
enum class TMinutesKind { Statistics, Detail };
// Loads a packet into aDataSet with the calculated fields F_REALYMinutes and F_GlomMinutes
// (and F_XIANGYINGSHICHANG for the statistics) held in the rows, so that the grids' own
// cursors read them too; the packet's own columns of those names are not taken over.
void LoadWithMinutes(TClientDataSet& aDataSet, const OleVariant& aData, TMinutesKind aKind);

// The clock detail shows F_HANDBRANDID and F_ROOMID by the numbers of the shared hand-tag
// and room lists; an id no longer in them shows empty (the id stays in the row).
void ShowIdsByNumber(TClientDataSet& aRows);

// "钟态" of a clock record shown by its name: 2 "排钟", 3 "点钟", 6 "加钟", 7 "选钟"; any
// other kind as stored.
QString QueueStateName(const QString& aQueueState);
void ShowQueueStateNames(TClientDataSet& aRows);

// "偷钟(分)" stands on red when it is above 0.
bool IsGlomRed(const std::optional<int>& aGlom);

// The worker filter of a query: the archive number in single quotes, or empty (all
// technicians) when the job number matches none.
QString WorkerFilter(const QString& aArchivesId);

// A value quoted for a filter text or an in-list: single quotes around it, quotes inside
// doubled.
QString Quoted(const QString& aValue);

// "仅显示最后一个钟": per technician (F_WORKERID) the row with the latest F_STARTDATETIME,
// the first one read on equal starts; rows without a job number or with a placeholder
// technician are not considered. The filter "F_ID in (...)" of the rows to keep, empty when
// none was found (then every row shows).
QString LastClockFilter(TClientDataSet& aRows);
// Sets or removes that filter on the dataset.
void ApplyLastClock(TClientDataSet& aRows, bool aOnlyLastOne);

// The refusal of a type change, empty when it may go on.
QString TypeChangeRefusal(const QString& aOldType, const QString& aNewType);
QString TypeChangeQuestion(const QString& aShowWorkerId, const QString& aNewType);
QString EndByHandQuestion(const QString& aShowWorkerId);
// The turns a changed clock counts: the item's turns times the whole quantity for "正常",
// for "加班" when overtime adds turns, for "优钟" when a prior clock adds turns; else 0.
int TypeChangeTurns(const QString& aNewType, int aFallTime, double aAmount,
                    bool aIsOverTimeAddTrunTime, bool aIsWorkerPriorAddTrunTime);
// A checked-out bill is corrected through the ...ByServe method.
bool UseByServe(const QString& aCheckOutId);

inline constexpr QStringView kModifiedText = u"修改成功!";
inline constexpr QStringView kModifyFailedText = u"修改失败,请刷新后重试!";

} // namespace WorkerQueueQuery
