#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class OleVariant;
class TClientDataSet;
class TTaskContext;

// The attendance reports' sums, from the rows the server sent, without a window.
namespace TAttendance {

// The state colour of a day: the worst state of its punches, or leave.
enum class Tone
{
    None,
    Normal,
    Late,
    Early,
    Leave
};
// Of a state text, several joined by "|".
Tone ToneOf(const QString& aStates);

// Minutes a late arrival or early leave amounts to ("迟/早分钟"); -1: none for this state.
// aScheduleTime/aScheduleTimeOff are the shift's times of day; aAttendanceMode chooses the
// shift's end for an early leave.
int LateEarlyMinutes(const QString& aState, const QDateTime& aPunch, const QDateTime& aOnTime,
                     const QTime& aScheduleTime, const QTime& aScheduleTimeOff,
                     bool aAttendanceMode);

// ---- the month matrix ("考勤综合报表") ----

struct Punch
{
    QDateTime At, OnTime;
    QString State;
    bool OnDuty = false;
    bool Outing = false;
};
struct Leave
{
    QDateTime Begin, End;
    QString Kind;
    double Days = 0;
};
struct Shift
{
    QString ID, Name;
    QTime Start;
};
struct MatrixWorker
{
    QString Number, Name, ArchivesID;
    // Day 1 .. 31: the roster's shift id, empty for none; no row for the month: empty list.
    QStringList Roster;
    QList<Punch> Punches;
    QList<Leave> Leaves;
};

struct Cell
{
    QString ScheduleName;
    QStringList Times; // punch slots "hh:mm" (empty: none)
    QList<int> Marks;  // 1 late, 2 early, 0 other
    Tone Fill = Tone::None;
};
struct WorkerTotals
{
    int Attendance = 0, Up = 0, Down = 0, Late = 0, Early = 0;
    double LeaveDays = 0;
    int NonDays = 0;
};
struct MatrixRow
{
    QString Number;
    QString Caption;  // "number-name"
    QList<Cell> Days; // day 1 .. DayCount
    WorkerTotals Totals;
};

struct MatrixInput
{
    QDate Month; // any day of the month
    QList<MatrixWorker> Workers;
    QList<Shift> Shifts; // the shared shift list
    int Slots = 1;       // the shop's shift count N; a cell keeps N + 1 punches
    QTime QueueStart, QueueEnd;
    bool HideNormalTimes = true;
};

int DaysIn(const QDate& aMonth);
// "周日" .. "周六" of a date.
QString Weekday(const QDate& aDate);
// The window of day d: from day d at the queue start to day d + 1 at the queue end.
std::pair<QDateTime, QDateTime> DayWindow(const QDate& aDay, const QTime& aStart,
                                          const QTime& aEnd);
QList<MatrixRow> BuildMatrix(const MatrixInput& aInput);

// The workers as the matrix takes them from the loaded datasets: workers (F_ID, F_NAME,
// F_ARCHIVESID; the choice rows left out), attendance rows, leave rows and roster rows of
// the month.
QList<MatrixWorker> MatrixWorkers(TClientDataSet& aWorkers, TClientDataSet& aPunches,
                                  TClientDataSet& aLeaves, TClientDataSet& aRoster,
                                  const QDate& aMonth);
QList<Shift> Shifts(TClientDataSet& aShifts);

// ---- the summary ("考勤统计报表") ----

struct SumWorker
{
    QString Number, Name, ShopID, ArchivesID;
};
struct SumPunch
{
    QString ArchivesID, State;
    QDateTime At;
};
// A roster month of a worker: day 1 .. 31 the shift id and its kind ("上下班" expects two).
struct SumRosterMonth
{
    QString ArchivesID;
    QDate Month;
    QStringList Shift, Kind;
};
struct SumInput
{
    QList<SumWorker> Workers;
    QList<SumPunch> Punches;
    QList<SumRosterMonth> Roster;
    QDate Start, End;
    QDateTime Now;
    bool AttendanceMode = false;
    int Expected = 0; // without AttendanceMode: the expected punches of everyone
};
struct SumRow
{
    QString Number, Name, ShopID;
    int WorkTimes = 0, NotWorkTimes = 0, LaterTimes = 0, EarlyTimes = 0, WorkingDays = 0;
    int NotAttendanceDays = 0;
};
QList<SumRow> FillSum(const SumInput& aInput);
SumInput SumInputOf(TClientDataSet& aWorkers, TClientDataSet& aPunches, TClientDataSet* aRoster);

// Seniority months ("工龄(月)") at aCutoffBase: months of 30.4375 days from the start of
// work to the cut-off date of the shop's seniority mode; 0 without a start date.
int SeniorityMonths(const QDate& aStartWorking, const QDateTime& aCutoffBase, int aSycCalMode,
                    int aHalfMonthDay, double aLeaveDays);

// The month's rows the matrix is built from, read from the server: the shop's workers (the
// choice rows left out), attendance headships, shifts, punches, leave and roster rows.
void LoadMonth(const QString& aShop, const QDate& aMonth, TClientDataSet& oWorkers,
               TClientDataSet& oHeadShips, TClientDataSet& oShifts, TClientDataSet& oPunches,
               TClientDataSet& oLeaves, TClientDataSet& oRoster);

// The summary's loads on a background task (params "ShopID", "StartText", "EndText",
// "StartDate", "EndDate", "AttendanceMode"): 998 "START", 150 the workers, 151 the punches,
// 152 the roster months (with AttendanceMode), 999 a failure's text, 997 "FINISH". Each load
// fails alone.
void RunSumLoads(TTaskContext& aContext);

// The month sheet of the totals window (day texts by the server), its attendance headships
// (F_ID, F_NAME, F_ATTENDANCE = 1) and the device punches of a span.
OleVariant TotalData(const QDateTime& aStart, const QDateTime& aEnd, const QString& aDayStart,
                     const QString& aDayEnd, const QString& aShop);
OleVariant AttendanceHeadShips();
OleVariant DeviceLog(const QString& aStart, const QString& aEnd, const QString& aShops,
                     const QString& aWorker);

// One worker's attendance history: his record and headship name, his punches of the span
// with the late or early minutes (F_Minute), his leave of the span.
struct History
{
    bool Found = false;
    QString ArchivesID, HeadShipName;
    QDate StartWorking;
};
// Loads into oWorker (the worker record), oPunches (F_ID, F_SCHEDULENAME, F_STATE, F_DATETIME,
// F_ONTIME, F_Minute, F_REMARK) and oLeaves (the leave of the span).
History LoadHistory(const QString& aWorkerNumber, const QDateTime& aStart, const QDateTime& aEnd,
                    bool aAttendanceMode, TClientDataSet& oWorker, TClientDataSet& oPunches,
                    TClientDataSet& oLeaves);

} // namespace TAttendance
