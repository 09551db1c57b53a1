#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TClientDataSet;

// Leave days of a span, in half days: whole days, then half a day for a fraction under one
// half and a whole day for one half or more.
namespace TLeaveDays {
double Count(const QDateTime& aFrom, const QDateTime& aTo);
// The end of a leave of aDays days from aBegin: the days in whole hours, less one second.
QDateTime EndOf(const QDateTime& aBegin, double aDays);
// The day count as the server takes it ("1.5").
QString Text(double aDays);
} // namespace TLeaveDays

// The technician queue's side of a leave: "4" on leave, "3" paused, "1" back at work.
namespace TLeaveQueue {
QString StateOf(const QString& aLeaveKind);
// Sets the worker's (archive number) queue state; in a dynamic queue (WorkerQueueType 1) a
// worker back from leave also loses his stop state and the queue is put in order again.
// Empty when done, else "更新员工状态有错误产生，请检查！".
QString Set(const QString& aShopID, const QString& aArchivesID, const QString& aState);
} // namespace TLeaveQueue

// The leave editor ("员工请假"): one leave, new, changed or ended (销假).
class TWorkerLeaveEdit
{
public:
    TWorkerLeaveEdit();
    ~TWorkerLeaveEdit();

    enum class Mode
    {
        New,
        Edit,
        End
    };
    // Which box a refused check puts the focus on.
    enum class Box
    {
        None,
        Kind,
        Worker,
        Start,
        End
    };
    struct Refusal
    {
        QString Message;
        Box Focus = Box::None;
    };
    struct SaveResult
    {
        bool Saved = false;
        // The refusal's text: the server's reason behind its prefix.
        QString Message;
        // The leave was stored, the queue state was not: the caller offers RetryQueue.
        QString QueueError;
    };

    TClientDataSet& Leave() { return *m_leave; }
    Mode CurrentMode() const { return m_mode; }

    // Loads leave aAutoID (negative: a new one with its defaults from aBusinessStart today).
    void Open(int aAutoID, bool aIsCal, bool aIsEndLeave, const QString& aBusinessStart);
    // The worker (archive number) of a new leave.
    void SetWorker(const QString& aArchivesID);
    // The typed worker number: empty when taken, else the refusal ("职员已离职!"; an unknown
    // number answers a blank refusal: the box is cleared).
    QString TakeWorkerNumber(const QString& aNumber, QString& oName);

    QDateTime Begin() const;
    QDateTime End() const;      // planned end
    QDateTime EndLeave() const; // when ended
    void SetBegin(const QDateTime& aValue);
    void SetEnd(const QDateTime& aValue);
    void SetEndLeave(const QDateTime& aValue);
    // The day count from the span (start to end, or to the end of leave when ending).
    void CountDays();
    // The end (or end of leave) from the typed day count.
    void SetDays(double aDays);

    // The checks of a new leave, in order; the crossing check asks the server.
    Refusal Check(const QString& aWorkerNumber) const;
    // Saves: a new leave with a new key, then (when it has begun) the worker's queue state
    // and its stop mark; an end of leave once, then the queue state "1".
    SaveResult Save(const QString& aShopText);
    // The queue state of the last save again.
    QString RetryQueue();

private:
    std::unique_ptr<TClientDataSet> m_leave;
    Mode m_mode = Mode::New;
    bool m_isCal = false;
    QString m_pendingWorker, m_pendingState, m_pendingShop;
    int m_pendingStop = -1;
};

// The leave list ("员工请假管理") and the leave-due reminder.
class TWorkerLeaveList
{
public:
    TWorkerLeaveList();
    ~TWorkerLeaveList();
    TClientDataSet& Rows() { return *m_rows; }

    // Due leave (aAwoke: ending within aAwokeDays) or the span's; an invalid bound is open.
    void Load(bool aAwoke, int aAwokeDays, const QDateTime& aStart, const QDateTime& aEnd,
              const QString& aShop, bool aOnlyCounted);
    void SetOnlyCounted(bool aOn);
    // Ending leave aAutoID may start: empty, else "该请假单已销假！" from a fresh read.
    static QString CanEnd(int aAutoID);
    // Deletes leave aAutoID; an open leave that had begun puts its worker back in the queue.
    // Empty when done, else the text to show.
    static QString Delete(int aAutoID);

private:
    std::unique_ptr<TClientDataSet> m_rows;
};

// Batch leave ("批量请假"): the same leave for several workers, and for each whose leave was
// stored a custom shift from the leave's end to the end of that day's shift.
struct TBatchLeaveRequest
{
    struct Worker
    {
        QString Number, Name, ArchivesID;
    };
    QList<Worker> Workers;
    QString Kind, ShopID, Reason, Remark;
    QDateTime Begin, End;
    bool Counted = true;
};

struct TBatchLeaveResult
{
    QStringList Stored;   // archive numbers whose leave the server holds
    int Shifts = 0;       // custom shifts stored
    QStringList Messages; // to show, in order
};

// aProgress(i, n) before each worker.
TBatchLeaveResult RunBatchLeave(const TBatchLeaveRequest& aRequest,
                                const std::function<void(int, int)>& aProgress = {});
