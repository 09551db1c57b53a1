#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>

// The technicians' rotation as plain logic (docs/station/queue-rotation.md): queue
// rows and facts in, the chosen technician or the changed rows out. No SQL,
// no clock of its own: the handlers load, call and save.
namespace QueueRotation {

enum State
{
    Waiting = 1,
    OnClock = 2,
    Hang = 3,
    Stop = 4,
    OverTime = 5
};
enum QueueKind
{
    Prior = 1,
    Queued = 2,
    Named = 3,
    Reward = 4,
    Penalty = 5,
    Added = 6
};

// One row of T_WORKERQUEUE, the columns the rule reads or writes.
struct Row
{
    QString id;
    QString workerId;
    QString headshipId;
    QString shopId;
    int currentIndex = 0;
    int originalIndex = 0;
    int lastIndex = 0;
    int nextIndex = 0;
    int turns = 0; // F_TRUNTIMES
    int lastTurnTime = 0;
    int workerState = Waiting;
    int queueState = Queued;
    int isOverTime = 0;
    int isApplyOverTime = 0;
    int isOut = 0;
    int isTheWatch = 0;
    QString scheduleId;
    QTime startTime, endTime, outTime, outOffTime;
    QDateTime lastDateTime, endDateTime;

    bool operator==(const Row&) const = default;
};

struct Worker
{
    QString sex;
    int trait = 0;
};

struct PickRequest
{
    QString headshipId;
    QString sex; // "男", "女", "随意" or empty
    int trait = 0;
    QString goodsId;
};

// What the pick knows beside the rows.
struct PickFacts
{
    QHash<QString, Worker> workers; // by system id
    QSet<QString> busy;             // on an unended line of an open bill
    QSet<QString> reserved;         // handed out by another pick, not yet marked
    QSet<QString> dontSend;         // the bill's do-not-send list
    QSet<QString> cannotDoGoods;    // skill rows naming the item as not done
    bool dynamic = false;           // WorkerQueueType 1
    bool useTheWatch = false;
    QTime now;
};

enum class Refusal
{
    None,
    OtherHeadship,
    State,
    Out,
    Break,
    Sex,
    Trait,
    Skill,
    DontSend,
    Busy,
    Reserved,
    Unknown,
};

// Why the row's technician may not be picked for the request (None: he may).
Refusal refusal(const Row& row, const PickRequest& request, const PickFacts& facts);
// The rows that may be picked, best first.
QList<const Row*> candidates(const QList<Row>& rows, const PickRequest& request,
                             const PickFacts& facts);
// The system id of the first, or empty.
QString pick(const QList<Row>& rows, const PickRequest& request, const PickFacts& facts);

bool isPlaceholder(const QString& worker);
// Whether a time of day lies in [from, to), a span that may cross midnight.
bool inSpan(QTime t, QTime from, QTime to);

struct RefreshFacts
{
    QSet<QString> busy;
    // Turns per technician and headship: key worker + '\n' + headship.
    QHash<QString, int> turns;
    bool dynamic = false;
    QDateTime now;
};
inline QString turnKey(const QString& worker, const QString& headship)
{
    return worker + u'\n' + headship;
}

// UpdateState: turns from the records, states from the busy lines, the
// order renumbered per headship.
void refresh(QList<Row>& rows, const RefreshFacts& facts);
// UpdateWorkerByDate: overtime by shift hours at the time of day.
void refreshByTime(QList<Row>& rows, QTime now);
// Renumbers F_CURRENTINDEX (and in the dynamic queue F_NEXTINDEX) 1..n per
// headship in queue order.
void renumber(QList<Row>& rows, bool dynamic);

// The technician's rows in the shop after the mark: on a clock, the prior
// used up. Returns whether any row changed.
bool mark(QList<Row>& rows, const QString& worker, const QDateTime& now);
// Puts the row at the back of its headship's dynamic queue.
void toBack(QList<Row>& rows, Row& row);
// Puts the row at position p (1-based) of its headship's dynamic queue.
void toPosition(QList<Row>& rows, Row& row, int p);
// Moves the rows on watch to the front of each headship, in their order.
void forwardTheWatch(QList<Row>& rows, bool dynamic);

} // namespace QueueRotation
