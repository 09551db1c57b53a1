/*
 * Turns each attendance method into one call(), made of a TAttendanceRule descriptor and the
 * arguments in the order declared. Reads return an OleVariant, saves return nothing and answer
 * through oErrorCount and oMessage, and deletes return a bool with a message. No rule about
 * attendance is applied here and no field is kept, so callers may use the methods in whatever
 * order their own work needs. Since most arguments are strings, their order is what gives them
 * meaning, and it differs between methods that look alike.
 */
#include "AttendanceRuleClient.h"

#include "methods/AttendanceRuleMethods.h"

QString TAttendanceRuleClient::ServerClassName() const
{
    return TAttendanceRule::Class.toString();
}

OleVariant TAttendanceRuleClient::GetVByDate(const QString& aDate, const QString& aShopID)
{
    return call(TAttendanceRule::GetVByDate, aDate, aShopID);
}

OleVariant TAttendanceRuleClient::GetByAutoID(const QString& autoID)
{
    return call(TAttendanceRule::GetByAutoID, autoID);
}

// The order is worker, shift, shop, whereas GetVByDateID takes the shop before the worker. All of
// them are strings, so a call copied from one method to the other compiles and filters by the
// wrong ids. The worker here is one archive id, not the quoted list that GetVByDateID accepts.
OleVariant TAttendanceRuleClient::GetByDateID(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aWorkerID, const QString& aScheduleID,
                                              const QString& aShopID, bool IsOut)
{
    return call(TAttendanceRule::GetByDateID, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID,
                IsOut);
}

// Shop list first, then worker list; GetVUpDownByDateID and GetExDataByDateID keep the same order.
OleVariant TAttendanceRuleClient::GetVByDateID(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID, const QString& aWorkerId)
{
    return call(TAttendanceRule::GetVByDateID, aStartDate, aEndDate, aShopID, aWorkerId);
}

OleVariant TAttendanceRuleClient::GetVUpDownByDateID(const QString& aStartDate,
                                                     const QString& aEndDate,
                                                     const QString& aShopID,
                                                     const QString& aWorkerId)
{
    return call(TAttendanceRule::GetVUpDownByDateID, aStartDate, aEndDate, aShopID, aWorkerId);
}

OleVariant TAttendanceRuleClient::GetHaveWorkingDataByDateID(const QString& aStartDate,
                                                             const QString& aEndDate,
                                                             const QString& aShopID)
{
    return call(TAttendanceRule::GetHaveWorkingDataByDateID, aStartDate, aEndDate, aShopID);
}

// There is no return value to test: a caller that ignores oErrorCount can't tell a stored delta
// from a refused one.
void TAttendanceRuleClient::Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TAttendanceRule::Save, aDelta, oErrorCount, oMessage);
}

void TAttendanceRuleClient::SaveExData(const OleVariant& aDelta, int& oErrorCount,
                                       QString& oMessage)
{
    call(TAttendanceRule::SaveExData, aDelta, oErrorCount, oMessage);
}

OleVariant TAttendanceRuleClient::GetExDataByDateID(const QString& aStartDate,
                                                    const QString& aEndDate, const QString& aShopID,
                                                    const QString& aWorkerId)
{
    return call(TAttendanceRule::GetExDataByDateID, aStartDate, aEndDate, aShopID, aWorkerId);
}

// Both counts come back from a single call, so the caller needs no rows to learn whether the
// worker is out. Going out and coming back add a row each: out, back, out gives oOutCount 3, which
// is odd, so he is out; one more coming back makes it 4, and he is in again.
void TAttendanceRuleClient::GetCountByWorkerId(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aWorkerID, const QString& aScheduleID,
                                               const QString& aShopID, int& oAttendanceCount,
                                               int& oOutCount)
{
    call(TAttendanceRule::GetCountByWorkerId, aStartDate, aEndDate, aWorkerID, aScheduleID, aShopID,
         oAttendanceCount, oOutCount);
}

OleVariant TAttendanceRuleClient::GetVAttenDanceDeferByDate(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID,
                                                            const QString& aWorkerID)
{
    return call(TAttendanceRule::GetVAttenDanceDeferByDate, aStartDate, aEndDate, aShopID,
                aWorkerID);
}

// Removes a start delay adjustment despite its general name; an attendance record is removed by
// DeleteAttenDanceDataByID. Both take one string id and a message, so a mix-up compiles.
bool TAttendanceRuleClient::DeleteByID(const QString& aID, QString& oMessage)
{
    return call(TAttendanceRule::DeleteByID, aID, oMessage);
}

OleVariant TAttendanceRuleClient::GetAttenDanceDeferByWorkerId(const QString& aWorkerID,
                                                               const QString& aDate)
{
    return call(TAttendanceRule::GetAttenDanceDeferByWorkerId, aWorkerID, aDate);
}

OleVariant TAttendanceRuleClient::GetAttenDanceDeferByID(const QString& aID)
{
    return call(TAttendanceRule::GetAttenDanceDeferByID, aID);
}

// Stores adjustments only; attendance rows go through Save, SaveAttenDance or
// SaveOutAttenDanceByList.
void TAttendanceRuleClient::SaveAttenDanceDefer(const OleVariant& aDelta, int& oErrorCount,
                                                QString& oMessage)
{
    call(TAttendanceRule::SaveAttenDanceDefer, aDelta, oErrorCount, oMessage);
}

bool TAttendanceRuleClient::DeleteAttenDanceDataByID(const QString& aAutoID, QString& oMessage)
{
    return call(TAttendanceRule::DeleteAttenDanceDataByID, aAutoID, oMessage);
}

// The rows and the workers' new state travel together because they are stored as one unit;
// splitting this into a save and a separate state change would lose that. pvState and pvIsOut are
// single values, so they apply to the whole of pvWorkerIdList.
void TAttendanceRuleClient::SaveOutAttenDanceByList(const OleVariant& aDelta,
                                                    const QString& pvShopId,
                                                    const QString& pvWorkerIdList,
                                                    const QString& pvState, const QString& pvIsOut,
                                                    int& oErrorCount, QString& oMessage)
{
    call(TAttendanceRule::SaveOutAttenDanceByList, aDelta, pvShopId, pvWorkerIdList, pvState,
         pvIsOut, oErrorCount, oMessage);
}

// pvIsOut is text while pvIsCheckClock right after it is a bool, so keep their order and types
// when adding an argument. A message in oMessage need not mean failure: a late-arriving older
// clocking is stored and only says that the state was left alone.
void TAttendanceRuleClient::SaveAttenDance(const OleVariant& aDelta, const QString& pvShopId,
                                           const QString& pvWorkerID, const QString& pvState,
                                           const QString& pvIsOut, bool pvIsCheckClock,
                                           int& oErrorCount, QString& oMessage)
{
    call(TAttendanceRule::SaveAttenDance, aDelta, pvShopId, pvWorkerID, pvState, pvIsOut,
         pvIsCheckClock, oErrorCount, oMessage);
}

bool TAttendanceRuleClient::CheckIsAfterAtt(const QString& aDateTime, const QString& aSysWorkerId)
{
    return call(TAttendanceRule::CheckIsAfterAtt, aDateTime, aSysWorkerId);
}

// Same order of worker, shift and shop as GetByDateID, but the span is matched against the due
// time of the duty.
OleVariant TAttendanceRuleClient::GetByOnTime(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aWorkerID, const QString& aScheduleID,
                                              const QString& aShopID)
{
    return call(TAttendanceRule::GetByOnTime, aStartDate, aEndDate, aWorkerID, aScheduleID,
                aShopID);
}

// The two dates are TDateTime values here, unlike the string dates of the other span reads, while
// the times of day stay strings.
OleVariant TAttendanceRuleClient::GetTotalData(TDateTime aStartDate, TDateTime aEndDate,
                                               const QString& aStratTime, const QString& aEndTime,
                                               const QString& aShopID)
{
    return call(TAttendanceRule::GetTotalData, aStartDate, aEndDate, aStratTime, aEndTime, aShopID);
}

// The first eleven arguments are inputs, up to aDeferMinutes, and the twelve from oMessage on are
// filled in for the caller. The order must match the descriptor's, because neighbours often share
// a type: swapping oLeaveID with oRefusal, or oQueueState with oRowState, would compile and
// mislabel the answer. aWorkerNumber goes in and oWorkerNumber comes out as separate variables, so
// the input isn't overwritten.
bool TAttendanceRuleClient::ClockAttendance(
    const QString& aShopID, const QString& aWorkerID, const QString& aWorkerNumber,
    const QString& aSwipeTime, const QString& aAttDate, int aAttType, int aFlags,
    const QString& aChosenScheduleID, const QString& aQueueStartTime, const QString& aQueueEndTime,
    int aDeferMinutes, QString& oMessage, int& oRefusal, QString& oWorkerNumber,
    QString& oWorkerName, QString& oPhotoPath, int& oLeaveID, QString& oScheduleID,
    QString& oScheduleCaption, QString& oQueueState, QString& oRowState, int& oOnDuty,
    int& oLateMinutes)
{
    return call(TAttendanceRule::ClockAttendance, aShopID, aWorkerID, aWorkerNumber, aSwipeTime,
                aAttDate, aAttType, aFlags, aChosenScheduleID, aQueueStartTime, aQueueEndTime,
                aDeferMinutes, oMessage, oRefusal, oWorkerNumber, oWorkerName, oPhotoPath, oLeaveID,
                oScheduleID, oScheduleCaption, oQueueState, oRowState, oOnDuty, oLateMinutes);
}
