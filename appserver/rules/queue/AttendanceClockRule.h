#pragma once

#include <QDateTime>
#include <QString>

class ServerContext;
class Store;

// The card clocking the server judges whole (ClockAttendance, AttendanceClockRule.cpp) and the
// pieces of the stored clocking it shares with SaveAttenDance (AttendanceRule.cpp).
namespace attendance_rule {

// The one new row a card clocking stores: its id and time, the worker it names, and the shift,
// kind and due time it clocks.
struct Clocking
{
    QString id;
    QString worker;
    QDateTime moment;
    QString schedule;
    int onDuty = 0;
    bool out = false;
    QDateTime due; // invalid when the row names none
};

// Whether the worker has a clocking later than moment.
bool laterClocking(Store& store, const QString& worker, const QDateTime& moment);
// Throws the shift's name and ":已经签到成功!" or ":已经签退成功!" when the clocking repeats one
// stored (the caller holds the shop's queue lock).
void refuseRepeatedClocking(Store& store, const Clocking& c);
// The worker's rows of the shop's queue take the state; false when he has none there.
bool moveQueueState(Store& store, const QString& shop, const QString& worker, int state, int out);
// The attendance log's row of a card clocking.
void logClocking(Store& store, const Clocking& c, const QString& shop, const QString& logState,
                 const QString& told);

bool ClockAttendance(ServerContext& ctx, const QString& aShopID, const QString& aWorkerID,
                     const QString& aWorkerNumber, const QString& aSwipeTime,
                     const QString& aAttDate, int aAttType, int aFlags,
                     const QString& aChosenScheduleID, const QString& aQueueStartTime,
                     const QString& aQueueEndTime, int aDeferMinutes, QString& oMessage,
                     int& oRefusal, QString& oWorkerNumber, QString& oWorkerName,
                     QString& oPhotoPath, int& oLeaveID, QString& oScheduleID,
                     QString& oScheduleCaption, QString& oQueueState, QString& oRowState,
                     int& oOnDuty, int& oLateMinutes);

} // namespace attendance_rule
