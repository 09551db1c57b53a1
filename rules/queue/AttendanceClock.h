#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <memory>

// The attendance clock of the card window ("考勤"): one swipe resolved to a worker, checked,
// decided as an on-duty, off-duty or outing clock of the right shift and business day, saved
// with the technician's queue state. See docs/station/attendance-clock.md.

// What the clock reads of the shop's and the system's parameters, taken once when the window
// opens (FromParameters) or set by a test.
struct TAttendanceClockSettings
{
    QString ShopID;              // the station's shop
    QString QueueStartTime;      // "HH:mm:ss": clocks before it belong to the previous day
    QString QueueEndTime;        // "HH:mm:ss"
    QString UserName;            // written into automatic start delays
    QString Rights;              // the user's rights string
    bool AttendanceMode = false; // shifts come from the monthly schedule
    bool IsOutWithAtt = false;   // the outing rules
    bool IsAttendanceJoinWorkerQueue = false;
    bool IsChangedStopState = false;
    bool IsAllowOutOnNoAttendance = false;
    bool SycIsUseLeaveDay = false;
    int AttendanceDeferMinutes = 0;
    int WorkerQueueType = 0; // 1: dynamic queue
    int TailLaterMinites = 0;
    int ReadCardWaitMillisecond = 0;
    QString LocalPhotoPath;

    static TAttendanceClockSettings FromParameters(const QString& aQueueStartTime,
                                                   const QString& aQueueEndTime);
};

// Where a refusal puts the window's focus.
enum class TAttendanceFocus
{
    None,
    CardEdit,
    ShiftCombo
};

// The worker a swipe resolved to, as the window shows him.
struct TAttendanceWorker
{
    QString ArchivesID; // the id attendance rows store
    QString Number;     // F_ID, the number people see
    QString Name;
    QString PhotoFile; // a readable file below LocalPhotoPath, or empty
};

// What the window shows after one input.
struct TAttendanceOutcome
{
    enum class Show
    {
        None,
        AutoCloseBox, // the refusal that closes itself after five seconds
        Box,          // an information box
        Tip           // the success tip
    };
    Show How = Show::None;
    QString Message;
    bool Saved = false;
    TAttendanceFocus Focus = TAttendanceFocus::None;
    bool WorkerKnown = false;
    TAttendanceWorker Worker;
    QString SwipeTime; // "yyyy-MM-dd HH:mm:ss", empty after a save
};

class TAttendanceClockLogic
{
public:
    explicit TAttendanceClockLogic(TAttendanceClockSettings aSettings);
    ~TAttendanceClockLogic();

    TAttendanceClockSettings Settings;

    // The shifts, time periods and workers of the shop, loaded once.
    void LoadShiftsAndWorkers();
    // The business day of aDay: start aDay + queue start, end at the queue end on aDay or the
    // next day when the queue start is not before its end.
    std::pair<QDateTime, QDateTime> BusinessDay(const QDate& aDay) const;
    // Manual-shift mode: the rows of the chosen shift over today's business day.
    void LoadManualShiftDay();
    void LoadDayAttendanceList(const QDate& aDate);

    // The window's input: aText as typed or read, aElapsedMs since its first character. A card
    // number names its worker, else a worker number (F_ID) does, else the text is taken as
    // the archive id itself.
    TAttendanceOutcome ProcessCardInput(const QString& aText, qint64 aElapsedMs);

    // Steps of a clock, public for the window's programmatic clock and for tests.
    bool CheckWorkerForAttendance(const QString& aWorkerID, bool aIsQuiet, QString& oMessage,
                                  TAttendanceWorker& oWorker, OleVariant& oLeaveDelta);
    bool DecideAttendance(const QString& aWorkerID, const QString& aWorkerNumber, int aAttType,
                          bool aIsQuiet, QString& oMessage);
    bool DecideAttendanceWithOuting(const QString& aWorkerID, const QString& aWorkerNumber,
                                    bool aIsQuiet, QString& oMessage);
    // The programmatic clock: the checks and the rules in their quiet form; a leave to end is
    // returned in oLeaveDelta and not saved.
    bool UpdateExByWorkerId(const QDate& aDate, const QDateTime& aDateTime,
                            const QString& aWorkerId, QString& oMessage, OleVariant& oLeaveDelta,
                            int aAttType);

    // The swipe of the clock being decided: the swipe-time label's value, to the second.
    QDateTime FAttDateTime;
    QDate FAttDate;
    QString FAttWokrerID;
    QString glbScheduleID;
    QDate glbAttendanceDeferDate;
    // Manual-shift mode: the shift chosen in the window.
    QString ChosenScheduleID;
    // The found shift as the scheduled mode shows it ("早班 09:00:00--21:00:00").
    QString ScheduleCaption;
    // Where the last refusal puts the focus.
    TAttendanceFocus RefusalFocus = TAttendanceFocus::None;

    TClientDataSet cdsAttendance{QStringLiteral("cdsAttendance")};
    TClientDataSet cdsSchedule{QStringLiteral("cdsSchedule")};
    TClientDataSet cdsScheduleTime{QStringLiteral("cdsScheduleTime")};
    TClientDataSet cdsDispose{QStringLiteral("cdsDispose")};
    TClientDataSet cdsCustomDispose{QStringLiteral("cdsCustomDispose")};
    TClientDataSet cdsAttedDanceDefer{QStringLiteral("cdsAttedDanceDefer")};
    TClientDataSet cdsVAttendance{QStringLiteral("cdsVAttendance")};
    TClientDataSet cdsWorkerNameListClone{QStringLiteral("cdsWorkerNameListClone")};

    // The photo a worker row names, as a file below aFolder: empty for an empty, absolute or
    // climbing path, a missing file or one above 2 MB.
    static QString PhotoFileOf(const QString& aFolder, const QString& aPhotoPath);

private:
    struct Shift;
    struct Dues;
    bool refuse(QString& oMessage, const QString& aText,
                TAttendanceFocus aFocus = TAttendanceFocus::CardEdit);
    QDate businessDate(const QDateTime& r) const;
    bool findShift(const QString& aID, Shift& oShift) const;
    TClientDataSet& rosterMonthOf(const QString& aWorker, const QDate& aDay);
    QString rosterShiftOf(const QString& aWorker, const QDate& aDay);
    void nearestShiftDay(const QString& aWorker, QDate& ioDate);
    bool resolveScheduled(const QString& aWorker, const QString& aNumber, QDate& D, Shift& oShift,
                          QString& oMessage);
    bool resolveManual(const QDate& D, Shift& oShift, QString& oMessage);
    QDateTime manualOnDue(const QDate& D, const Shift& aShift) const;
    void loadShiftAttendance(const QDateTime& aOnDue, const QDateTime& aOffDue,
                             const QString& aWorker);
    QString newAttendanceID();
    void appendRow(const QString& aWorker, int aOnDuty, int aOut, const QDateTime& aDue,
                   const QString& aRemark);
    // The on-duty row with its start delay; returns the (moved) due time.
    QDateTime appendOnDutyRow(const QString& aWorker, const QDate& D, QDateTime aOnDue);
    bool complete(const QString& aScheduleID, const QString& aState, QString aSummary,
                  bool aIsQuiet, QString& oMessage);
    bool saveAttendanceRecord(QString& oMessage);
    bool autoDeferAfterOvertime();

    QHash<QString, std::shared_ptr<TClientDataSet>> m_rosterMonths;
};
