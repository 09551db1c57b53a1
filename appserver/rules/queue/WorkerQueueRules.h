#pragma once

#include "QueueRotation.h"

#include "OleVariant.h"

#include <QDateTime>
#include <QString>

#include <functional>

class DataPacket;
class RpcDispatcher;
struct ServerContext;

// The families of TWorkerQueueRule in files of their own (and the clock and
// waiting-line methods of TConsumeRule that move the rotation), registered
// by registerWorkerQueueRule.
void registerWorkerQueueStateRule(RpcDispatcher& d);
void registerWorkerQueueDispatchRule(RpcDispatcher& d);
void registerWorkerQueueClockRule(RpcDispatcher& d);
void registerWorkerQueueLineRule(RpcDispatcher& d);
void registerWorkerQueueParameterRule(RpcDispatcher& d);
void registerWorkerQueueReadRule(RpcDispatcher& d);
void registerWorkerQueueSaveRule(RpcDispatcher& d);
void registerWorkerQueueStatisticRule(RpcDispatcher& d);

namespace WorkerQueueChange {

// Runs one change of a shop's queue: inside one transaction, under the
// shop's queue lock, body edits the shop's rows and answers whether it did
// what was asked; the edited rows are saved, the shop refreshed, and the
// transaction committed. False from body, or a row someone changed since it
// was read, answers false and changes nothing.
// With oStored, a change that went through gives the shop's rows as the refresh left them.
bool run(ServerContext& ctx, const QString& shop,
         const std::function<bool(QList<QueueRotation::Row>&)>& body,
         QList<QueueRotation::Row>* oStored = nullptr);

// The same for a change the time of day alone drives (the boards' refreshes, which every
// station asks for several times a minute): body and the refresh are worked out on the rows
// as read, outside any transaction, and only when they would change a row or a reservation
// has lapsed does the change run as run() runs it. body only edits the rows.
bool runIfChanged(ServerContext& ctx, const QString& shop,
                  const std::function<bool(QList<QueueRotation::Row>&)>& body,
                  QList<QueueRotation::Row>* oStored = nullptr);

// A state code "1" to "5" as the stations send it; EConvertError otherwise.
int stateCode(const QString& text);

// While one lives on the thread, every run() stores step inside its transaction, after the
// rows and before the commit: a board's queue-log row stands or falls with its change. A
// step that throws rolls the change back.
class SameTransaction
{
public:
    explicit SameTransaction(std::function<void()> step);
    ~SameTransaction();
    SameTransaction(const SameTransaction&) = delete;
    SameTransaction& operator=(const SameTransaction&) = delete;

    // The innermost step of the thread, if any (run() calls it).
    static void runCurrent();

private:
    std::function<void()> m_step;
    SameTransaction* m_outer;
};

// A board's queue-log rows as one change stores them: only added rows, of aShop or of no
// shop. EDatabaseError otherwise.
void checkBoardLog(const DataPacket& aLog, const QString& aShop);

} // namespace WorkerQueueChange

namespace WorkerQueueBoardCalls {

// What a board reads after it saved its queue, as the methods of the same names answer it:
// GetByShopID, and GetVByShopID (with the rotation) or GetWorkerStateData (without).
OleVariant shopQueue(ServerContext& ctx, const QString& aShopID);
OleVariant stateView(ServerContext& ctx, const QString& aShopID, bool aUseWorkerQueue);
// A station's time of day "HH:mm:ss"; EConvertError otherwise.
QTime timeOfDay(const QString& aText);
// UpdateWorkerByDate at that time of day.
bool updateWorkerByDate(ServerContext& ctx, QTime aNow, const QString& aShopID);

} // namespace WorkerQueueBoardCalls

namespace WorkerQueueDay {

// The shop's current queue day for its queue start and end times of day: it
// ends at the first end time from now on and began at the last start time
// before that end (a day whose end is not after its start crosses midnight).
std::pair<QDateTime, QDateTime> current(QTime start, QTime end, const QDateTime& now);

} // namespace WorkerQueueDay
