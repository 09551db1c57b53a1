#pragma once

#include "DateTime.h"

#include <QString>
#include <QStringList>

class RpcClient;
class TClientDataSet;

// One entry of a rostering template's shift list ("shift:day:number"): the shift id, the
// day value (a day count, a day of the month or a weekday, by the template's kind) and the
// entry's 1-based row in the template's shift table.
struct TSchedule
{
    int Num = 0;
    int Day = 0;
    QString Schedule;
};

// Automatic rostering: gives every worker of a shop without a roster row for a month one,
// laid from his rostering template and carrying on the rotation of his previous month
// (docs/rostering.md). The fill routines and the shift-list texts are static: the template
// window and the template editor use them on their own rows.
class TBatchDisposeRule
{
public:
    // The three kinds of template.
    static const QString ByDay;   // "按天排班"
    static const QString ByFixup; // "按固定日期排班"
    static const QString ByWeek;  // "按固定周几排班"
    // The name of the rest shift, whose days stay empty.
    static const QString RestShiftName;

    // Plans the shop's workers that have no row for the month of aDateTime, saves the rows
    // and answers the collected lines ("\r" after each); empty: all planned and saved. A row
    // another station saved first is taken as done. aConnection null: the pool.
    QString ProcessWorkerDispose(const QString& aShopID, TDateTime aDateTime,
                                 RpcClient* aConnection = nullptr);

    // Fill the current row of cdsDispose for the month of aDateTime from the shift list and
    // post it. aStartNumber -1 starts from the row's carried rotation
    // (F_TMPLASTDISPOSEOPTION) or the first entry; n >= 1 starts with the n-th entry on
    // aStartDay (earlier days keep their values). aScheduleDay (by day counts): how many
    // days from aStartDay the starting entry still runs, -1 for its full count. A carried
    // rotation that the list does not hold starts at the first entry; the answer then says
    // so (empty otherwise). aShifts: the shifts that tell the rest shift (null: the shared
    // shift list). A malformed shift list raises EConvertError.
    static QString DisposeWorkersByDay(TClientDataSet& cdsDispose, int aStartNumber, int aStartDay,
                                       const QString& aScheduleList, TDateTime aDateTime,
                                       int aScheduleDay, const TClientDataSet* aShifts = nullptr);
    static QString DisposeWorkersByFixup(TClientDataSet& cdsDispose, int aStartNumber,
                                         int aStartDay, const QString& aScheduleList,
                                         TDateTime aDateTime,
                                         const TClientDataSet* aShifts = nullptr);
    static QString DisposeWorkersByWeek(TClientDataSet& cdsDispose, int aStartNumber, int aStartDay,
                                        const QString& aScheduleList, TDateTime aDateTime,
                                        int aScheduleDay, const TClientDataSet* aShifts = nullptr);
    // The fill of the template's kind; false for a kind that is none of the three.
    static bool DisposeByKind(const QString& aKind, TClientDataSet& cdsDispose, int aStartNumber,
                              int aStartDay, const QString& aScheduleList, TDateTime aDateTime,
                              int aScheduleDay, QString& oWarning,
                              const TClientDataSet* aShifts = nullptr);

    // One entry; EConvertError when it is not three parts with whole numbers.
    static TSchedule StrToSchedule(const QString& aStr);
    // The entries of a shift list text, in order; EConvertError for a malformed one.
    static QList<TSchedule> ScheduleEntries(const QString& aScheduleList);
    // Writes the shift list text of the shift table cdsCurSchedule (F_SCHEDULEID,
    // F_DAYCOUT) into F_SCHEDULE of the current row of cdsDisposeOption, left in edit state.
    static void ScheduleList(TClientDataSet& cdsCurSchedule, TClientDataSet& cdsDisposeOption);
    // Rebuilds the shift table cdsCurSchedule from a shift list text, the day counts only
    // of the shifts cdsSchedule knows.
    static void SetSchedule(const QString& aValue, TClientDataSet& cdsCurSchedule,
                            const TClientDataSet& cdsSchedule);
    // The names of the shifts of cdsSchedule in their order, for a list box.
    static QStringList FillSchedule(const TClientDataSet& cdsSchedule);

private:
    QString FErrorMsg;
    QString FShopID;
};

// Plans the current shop's month of aDateTime (not later than 2000-12-30: now) and answers
// the lines of ProcessWorkerDispose. Server failures raise.
QString BatchDisposeWorkers(TDateTime aDateTime);
// The same for a date text ("1999-12-30" for now); a text that is no date counts as now.
QString BatchDisposeWorkers(const QString& aDate);

// Copies this month's roster row of worker aFromWorkerID onto aToWorkerID (worker numbers);
// true when saved or nothing to save; false, with the reason, when the source has no row
// or the save was refused ("保存排班表失败:" + the server's message).
bool CopyWorkerDispose(const QString& aFromWorkerID, const QString& aToWorkerID,
                       QString& oMessage);
