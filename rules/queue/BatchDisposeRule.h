#pragma once

#include "DateTime.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTime>

#include <memory>

class OleVariant;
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
// (docs/station/rostering.md). The fill routines and the shift-list texts are static: the template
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
bool CopyWorkerDispose(const QString& aFromWorkerID, const QString& aToWorkerID, QString& oMessage);

// The month roster of a shop as the roster window ("考勤排班表") edits it: one row per
// attendance worker, a blank row stored for each worker without one, the day cells by shift
// id. For the user-interface thread.
class TRosterMonth
{
public:
    TRosterMonth();

    TClientDataSet& Dispose() { return *m_dispose; }
    TClientDataSet& Workers() { return *m_workers; }
    TClientDataSet& Work() { return *m_work; }
    TClientDataSet& Shifts() { return *m_shifts; }
    TClientDataSet& Options() { return *m_options; }
    // The headships (F_ID, F_NAME, F_ATTENDANCE).
    TClientDataSet& HeadShips() { return *m_headShips; }
    QString ShopID() const { return m_shop; }
    QDate Month() const { return m_month; }

    // Workers, shifts and templates of aShop.
    void LoadBase(const QString& aShop);
    // The month of aMonth: its rows, a blank row for each worker without one (stored at
    // once). Empty when all went well, else "新增时出现错误，请重新刷新！" + the reason.
    QString LoadMonth(const QDate& aMonth);
    // The shift of the previous month's last day of a row's worker; empty when none.
    QString LastMonthShift(const QString& aArchivesID) const;
    QString ShiftName(const QString& aShiftID) const;
    QString ShiftID(const QString& aShiftName) const;

    bool HasChanges() const;
    // Sends the changed rows and the workers' changed templates; empty when saved, else the
    // message to show ("保存失败，请检查！" or "保存错误:" + the server's reason). The rows
    // stay changed after a refusal.
    QString Save();

    // The days a click on aDay fills with the shift week starting on weekday aChangeDay
    // (0 = Monday): [first, last] within the month.
    static std::pair<int, int> ShiftWeekRange(const QDate& aDay, int aChangeDay);
    // A click on day aDay of the current row: an empty cell takes aShiftID, a filled one is
    // emptied; by shift week the whole week takes that value. The row is stamped.
    void ClickDay(int aDay, const QString& aShiftID, bool aByWeek, int aChangeDay);
    // Every day of the current row takes aShiftID (empty: cancels the month).
    void FillMonth(const QString& aShiftID);
    // Sets one day cell of the current row by hand.
    void SetDay(int aDay, const QString& aShiftID);
    // "复制排班" / "粘贴排班" of the current row.
    void Copy();
    bool CanPaste() const { return !m_copyWorker.isEmpty(); }
    QString CopiedWorker() const { return m_copyWorker; }
    void Paste();
    // Shows only the workers of the headships (ids; empty: all) and of the worker number.
    void Filter(const QStringList& aHeadShips, const QString& aWorkerNumber);

private:
    void stamp();
    std::unique_ptr<TClientDataSet> m_dispose, m_workers, m_work, m_shifts, m_options, m_headShips;
    QString m_shop;
    QDate m_month;
    QHash<QString, QString> m_lastMonth;
    QString m_copyWorker, m_copyOption;
    QSet<QString> m_shown;
    bool m_filtered = false;
};

// The custom shifts of the custom-shift windows: reads, the batch save (one call, one
// transaction) and the delete.
namespace TCustomShifts {
OleVariant ByDate(const QString& aDate, const QString& aShop);
OleVariant ById(const QString& aID);
OleVariant Shifts(const QString& aShop);
OleVariant AttendanceWorkers(const QString& aShop);
// The shop's roster rows of the month that begins on aFirstDay (each worker's last shift of
// it is the field "F_" + the month's length).
OleVariant MonthRoster(const QDate& aFirstDay, const QString& aShop);
// One custom shift per worker of aChosen (a TChosenWorkers list) with new server keys, sent
// in one delta; empty when saved, else the server's reason. Nothing is kept of a refused batch.
QString SaveBatch(TClientDataSet& aChosen, const QDate& aDate, const QTime& aStart,
                  const QTime& aEnd, const QString& aShiftID, const QString& aShop);
// A delta of custom-shift rows; empty when saved, else the reason.
QString Save(const OleVariant& aDelta);
bool Delete(const QString& aID, QString& oMessage);
} // namespace TCustomShifts

// The "已选职工" list of the batch windows: F_ID, F_NAME, F_SEX, F_ARCHIVESID.
namespace TChosenWorkers {
void Create(TClientDataSet& aChosen);
// Adds the worker of number aNumber from aWorkers once; false when aWorkers has none.
bool Add(TClientDataSet& aWorkers, TClientDataSet& aChosen, const QString& aNumber);
} // namespace TChosenWorkers

// The template window's worker: his record, his month row and the shop's templates.
class TWorkerTemplate
{
public:
    TWorkerTemplate();
    TClientDataSet& Dispose() { return *m_dispose; }
    TClientDataSet& Worker() { return *m_worker; }
    TClientDataSet& Options() { return *m_options; }
    TClientDataSet& Shifts() { return *m_shifts; }
    // Loads worker aWorkerID's (number) record and row of aMonth; false when unknown.
    bool Load(const QString& aShop, const QString& aWorkerID, const QDate& aMonth);
    // A scratch row of the month for the preview.
    void LoadScratch(const QString& aShop, const QDate& aMonth);
    // Lays option aOptionID from entry aEntry on aStartDay (aDays left of it) over the row;
    // empty when done, else the check's message.
    QString Fill(const QString& aOptionID, int aEntry, int aStartDay, int aDays);
    // Saves the row and the worker's template; empty when saved, else the message
    // ("工号:" + number + "排班保存错误:" / "职员保存错误:" + reason).
    QString Save(const QString& aOptionID);

private:
    void addRow(const QString& aArchive);
    std::unique_ptr<TClientDataSet> m_dispose, m_worker, m_options, m_shifts;
    QString m_shop, m_workerID;
    QDate m_month;
};
