#pragma once

#include "dataset/ClientDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QString>

// The attendance clock of the card window ("考勤"): one swipe resolved to a worker, checked,
// decided as an on-duty, off-duty or outing clock of the right shift and business day, saved
// with the technician's queue state. The server judges a swipe whole from its own rows in one
// call (TAttendanceRule::ClockAttendance); this class sends it with the shop's switches and
// shows the answer. See docs/station/attendance-clock.md.

// What the clock reads of the shop's and the system's parameters, taken once when the window
// opens (FromParameters) or set by a test.
struct TAttendanceClockSettings
{
    QString ShopID;              // the station's shop
    QString QueueStartTime;      // "HH:mm:ss": clocks before it belong to the previous day
    QString QueueEndTime;        // "HH:mm:ss"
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
    // Manual-shift mode: the shift chosen in the window.
    QString ChosenScheduleID;
    // The found shift as the scheduled mode shows it ("早班 09:00:00--21:00:00").
    QString ScheduleCaption;
    // Where the last refusal puts the focus.
    TAttendanceFocus RefusalFocus = TAttendanceFocus::None;

    // The state of the last stored clock, as the window shows it.
    QString AttendanceState;

    // Manual-shift mode: the rows of the chosen shift's business day, loaded when the window
    // opens.
    TClientDataSet cdsAttendance{QStringLiteral("cdsAttendance")};
    TClientDataSet cdsSchedule{QStringLiteral("cdsSchedule")};
    TClientDataSet cdsScheduleTime{QStringLiteral("cdsScheduleTime")};
    TClientDataSet cdsVAttendance{QStringLiteral("cdsVAttendance")};
    TClientDataSet cdsWorkerNameListClone{QStringLiteral("cdsWorkerNameListClone")};

    // The photo a worker row names, as a file below aFolder: empty for an empty, absolute or
    // climbing path, a missing file or one above 2 MB.
    static QString PhotoFileOf(const QString& aFolder, const QString& aPhotoPath);

private:
    bool clock(const QString& aWorkerID, const QString& aWorkerNumber, int aAttType, bool aOutings,
               int aFlags, QString& oMessage, TAttendanceWorker* oWorker = nullptr,
               bool* oChecked = nullptr, int* oLeaveID = nullptr);
    OleVariant endLeaveDelta(const QString& aWorkerID, const QString& aNumber);
};
