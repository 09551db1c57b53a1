#pragma once

#include "OleVariant.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <array>
#include <functional>
#include <optional>

class LocalClock;
class TSmsOutbox;

// The switches of the background service as they stood when it was configured. The pass
// reads only this copy, never the window's controls, so it can run off the window's thread.
struct TBackgroundJobOptions
{
    enum class SpeakChannel { All, Voice, Watch };
    enum class TimeOutKind { All, Tea, Call };

    bool IsLockScreen = false;
    bool ChangedWorker = false;
    bool AutoSpeak = false;
    SpeakChannel Channel = SpeakChannel::All;
    bool AutoSendXunlingTimeOut = false;
    TimeOutKind TimeOuts = TimeOutKind::All;
    bool AutomaticLeave = false;
    bool AutomaticEndLeave = false;
    bool Walkthrough = false;
    bool AutoChangePriorCheckout = false;
    bool AutoCheckoutWhenDown = false;
    bool AutoPromoteClient = false;
    bool AutoPrintWorkerGoods = false;
    bool AutoWorkerQueue = false;
    bool AutoRemind = false;
    bool TeaPrint = false;
    bool UpdateSchdule = false;
    bool OpenAutoSMSFee = false;
    bool AutoChangeDestineWorkerState = false;
    bool SendMessageToWeiXin = false;
    bool CheckPrint = false;

    // Copies of the parameters the switches depend on.
    bool IsDataUpLoad = false;
    bool EnableNewCheckout = false;
    bool IsUseWalkthrough = false;
    bool IsAutoRedeploymentWalkthrough = false;
    bool IsOpenSMSMonthFee = false;
    bool IsCheckSMS = false; // the month fees were charged today already
    int AutoSpeakInterval = 0;
    int XunLingRemindTimeOutMinutes = 0;
    int XunLingRoomCallTimeOutMinutes = 0;
    int TimeOutAutoSendInterval = 0;
    int WaitingTimeForAutoChangedWorker = 0;
    bool HasRemindScheme = false;
    bool HasTimePoints = false;
    // The shift change times (start and end times of the shifts, each once).
    QStringList ShiftTimes;
    bool RemindToWatch = false; // the voice option rbXunLing
    int SMSMonthFee = 0;
    int SMSMonthFeeLimitMoney = 0;
    bool IsMonthFeeSend = false; // "SMSSetup.ini" SMS IsMonthFeeSend
    QString MonthFeeMsg;
    bool IsUseReportPrintCount = false;
    QString WorkerGoodsNotPrintFilerGoodsTypes; // goods types left off the check sheets
    QString BusinessStartTime; // the business day the leave list covers
    QString BusinessEndTime;
    QString ShopID;
    QString UserName;
};

// One re-arrangement time point of the shop and the moment it last ran here.
struct TQueueTimePoint
{
    QString id;
    QTime time;
    QDateTime runTime; // invalid: not run
};

// The time points as the server gives them merged into the station's own list: a point
// keeps its last run only when that was today; points gone from the server are dropped.
QList<TQueueTimePoint> MergeQueueTimePoints(const QList<TQueueTimePoint>& aServer,
                                            const QList<TQueueTimePoint>& aLocal,
                                            const QDate& aToday);
// The shop's time points (a packet of the server) merged into the station's file of them
// ("AutoWorkerQueueTime.Dat": every field of the server's rows and F_RunTime, the moment a
// point last ran here): a point found there keeps its F_RunTime only when that was today,
// takes every other field from the server; new points are added, points gone from the
// server dropped. The file is written back; an unreadable one counts as empty. Answers the
// merged points; none when the server has none (the file is then left as it is).
QList<TQueueTimePoint> MergeQueueTimePointFile(const OleVariant& aServer, const QString& aFile,
                                               const QDate& aToday);
// The daily re-arrangement of the point aTimePointId with its options as that file holds
// them: the run's answer, empty on success. A point the file does not hold answers a
// failure, so that it is not marked as run.
QString ArrangeQueueTimePoint(const QString& aFile, const QString& aTimePointId,
                              const QString& aShopID, const QString& aAppPath);
// Writes the run marks of the points into that file.
void SaveQueueTimePointMarks(const QString& aFile, const QList<TQueueTimePoint>& aPoints);

// The index of the point the daily re-arrangement runs now, if any: the first point in list
// order whose time lies less than 60 minutes from now; when it has not come yet the next is
// looked at; once one has passed the search stops, and it runs only when not run today.
std::optional<int> QueueTimePointToRun(const QList<TQueueTimePoint>& aPoints,
                                       const QDateTime& aNow);

// Whether a member's SMS month fee is due today: one month after the last charge, a charge
// on 29 February counting from the 28th; a member never charged is due.
bool SmsMonthFeeDue(const QDateTime& aLastCharge, const QDate& aToday);

// What keeping the mouse on the window's monitor did.
enum class TMouseKeep { Unavailable, Inside, Moved };
// The cursor's new x when it lies beyond the monitor's sides (5 pixels inside the side it
// crossed); none when it is over the monitor. y never changes.
std::optional<int> KeptMouseX(int aCursorX, int aMonitorLeft, int aMonitorWidth);

// The unattended jobs of the station and the pass that runs them, without any window: the
// background-service window configures it, calls CheckTime once a second on its task and
// supplies the log and the steps that need the user-interface thread through the hooks.
class TBackgroundJobs
{
public:
    // The jobs in the order of a pass.
    enum Job {
        MouseLock = 1, SynchTime, AutoChangeWorker, AutoSpeak, AutoTimeOut, AutoLeave,
        Walkthrough, PriorToCheckout, PromoteClient, PrintWorkerGoods, ArrangeQueue,
        AutoRemind, UpdateSchedule, SmsMonthFee, DestineWorkerState, PriorProToCheckout,
        TemplateCheck
    };
    static constexpr int JobCount = 17;
    static QString JobName(int aJob);

    struct Hooks
    {
        // One log line (job name, text, time); the window's AddLog.
        std::function<void(const QString&, const QString&, const QDateTime&)> addLog;
        // Runs a step on the user-interface thread and waits for it (direct when empty).
        std::function<void(const std::function<void()>&)> onUiThread;
        // Milliseconds of a monotonic clock (QElapsedTimer when empty).
        std::function<qint64()> ticks;
        // The station's clock to keep on server time; null: it is not set.
        LocalClock* localClock = nullptr;
        // Work item of the background worker (1006: the report-template check).
        std::function<void(int)> scheduleWork;
        // The queue arrangement of the technician-queue window (absent while that window is
        // not part of the station): the message it returns, empty on success.
        std::function<QString(const QString& aTimePointId)> arrangeQueue;
        // Keeps the mouse on the window's monitor (on the user-interface thread).
        std::function<TMouseKeep()> keepMouse;
        // The leave records of the shop as the leave window loads them; empty: the shop's
        // leave of the current business day is read from the server.
        std::function<OleVariant()> loadLeaves;
        // The shop's re-arrangement time points from the server; empty: read with
        // TWaitingTimeForAutoChangedWorkerRule.GetAutoWorkerQueueTimeData.
        std::function<OleVariant(const QString& aShopList)> readTimePoints;
        // Saves the run marks of the time points.
        std::function<void(const QList<TQueueTimePoint>&)> saveTimePoints;
        // Where the month-fee messages go, one after the other; null: none are sent.
        TSmsOutbox* smsOutbox = nullptr;
        // Writes the day marker of the month fees.
        std::function<void(const QDateTime&)> markSmsChecked;
    };

    explicit TBackgroundJobs(Hooks aHooks);

    // Switches the jobs from the snapshot, resets the last runs of the jobs it switches on to
    // now and logs their start lines. aServerTime is the server's time text; one that does
    // not parse stands for the local time.
    void Configure(const TBackgroundJobOptions& aOptions, const QString& aServerTime);
    void SetTimePoints(const QList<TQueueTimePoint>& aPoints) { m_timePoints = aPoints; }
    // Reads the shop's time points from the server and merges them into aFile (see
    // MergeQueueTimePointFile); a failed read keeps the points held so far.
    void LoadTimePoints(const QString& aShopID, const QString& aFile);
    const QList<TQueueTimePoint>& TimePoints() const { return m_timePoints; }

    // One pass: every job that is on and due runs, in table order.
    void CheckTime();

    bool IsOn(int aJob) const { return m_jobs.at(aJob - 1).on; }
    QDateTime LastRun(int aJob) const { return m_jobs.at(aJob - 1).lastRun; }
    // Replaces the work of a job (tests, and subsystems that bring a job's work later).
    void SetWork(int aJob, std::function<void()> aWork) { m_jobs.at(aJob - 1).work = std::move(aWork); }
    const TBackgroundJobOptions& Options() const { return m_options; }

    // The server time the clock job keeps to, now.
    QDateTime ServerNow() const;

    // The shift marks (time "hh:mm" and the date it was last handled).
    struct TShiftMark
    {
        QString time;
        QDate lastDate;
    };
    const QList<TShiftMark>& ShiftMarks() const { return m_shifts; }

private:
    enum class Due { EveryPass, Seconds, Minutes, EverySixtiethPass };
    struct TJobState
    {
        bool on = false;
        Due due = Due::EveryPass;
        qint64 interval = 0;
        QDateTime lastRun;
        std::function<void()> work;
    };

    void log(const QString& aJob, const QString& aText) const;
    void ui(const std::function<void()>& aStep) const;
    qint64 tick() const;
    bool isDue(TJobState& aJob, const QDateTime& aNow);

    void runMouseLock();
    void runSynchTime();
    void runAutoChangeWorker();
    static void noteReplacement(const QString& aLineId, const QString& aWorker);
    void runAutoSpeak();
    void runAutoTimeOut();
    void runAutoLeave();
    OleVariant loadLeaves();
    void runPriorToCheckout();
    void runPrintWorkerGoods();
    void runArrangeQueue();
    void runAutoRemind();
    void runUpdateSchedule();
    void runDestineWorkerState();
    void runSmsMonthFee();
    void runPriorProToCheckout();
    void runTemplateCheck();
    void cleanEmptiedRooms(const QStringList& aReceiveIds, const QStringList& aRooms);

    Hooks m_hooks;
    TBackgroundJobOptions m_options;
    std::array<TJobState, JobCount> m_jobs;
    QList<TQueueTimePoint> m_timePoints;
    QList<TShiftMark> m_shifts;
    int m_leaveTime = 0;
    QDateTime m_serverDateTime;
    qint64 m_synchBeginTick = 0;
    bool m_clockRefusalLogged = false;
    bool m_mouseUnavailableLogged = false;
};
