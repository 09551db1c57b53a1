#pragma once

#include "DSProxyClient.h"

// The methods of the server class TAttendanceRule that the station calls: attendance records, their
// log, start delay adjustments and the month sheet.
class TAttendanceRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    QString ServerClassName() const override;

    // The attendance view of one date; aShopID a quoted shop list.
    OleVariant GetVByDate(const QString& aDate, const QString& aShopID);
    // One attendance record by its F_ID.
    OleVariant GetByAutoID(const QString& autoID);
    // The attendance rows of the span of a worker (archive id; empty: every worker), a shift and a
    // shop (empty: any): the going-out and coming-back rows when IsOut, the on- and off-duty rows
    // otherwise.
    OleVariant GetByDateID(const QString& aStartDate, const QString& aEndDate,
                           const QString& aWorkerID, const QString& aScheduleID,
                           const QString& aShopID, bool IsOut);
    // The attendance rows of the span with the workers' numbers and names and the shifts' names,
    // times and kinds; aShopID a quoted shop list, aWorkerId a quoted list of archive ids (empty:
    // every worker).
    OleVariant GetVByDateID(const QString& aStartDate, const QString& aEndDate,
                            const QString& aShopID, const QString& aWorkerId);
    // No window calls it; the server answers "not supported".
    OleVariant GetVUpDownByDateID(const QString& aStartDate, const QString& aEndDate,
                                  const QString& aShopID, const QString& aWorkerId);
    // No window calls it; the server answers "not supported".
    OleVariant GetHaveWorkingDataByDateID(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID);
    // Applies an attendance delta; oErrorCount 0 when every row was stored.
    void Save(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // No window calls it; the server answers "not supported".
    void SaveExData(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // The attendance log of a span; aShopID a quoted shop list.
    OleVariant GetExDataByDateID(const QString& aStartDate, const QString& aEndDate,
                                 const QString& aShopID, const QString& aWorkerId);
    // How many on/off-duty rows and how many going-out/coming-back rows the worker has in the
    // span; an odd oOutCount means he is out now.
    void GetCountByWorkerId(const QString& aStartDate, const QString& aEndDate,
                            const QString& aWorkerID, const QString& aScheduleID,
                            const QString& aShopID, int& oAttendanceCount, int& oOutCount);
    // The start delay adjustments of a span with the workers' names and headships; shop list.
    OleVariant GetVAttenDanceDeferByDate(const QString& aStartDate, const QString& aEndDate,
                                         const QString& aShopID, const QString& aWorkerID);
    // Deletes a start delay adjustment.
    bool DeleteByID(const QString& aID, QString& oMessage);
    // A worker's start delay adjustments for a date.
    OleVariant GetAttenDanceDeferByWorkerId(const QString& aWorkerID, const QString& aDate);
    // One start delay adjustment.
    OleVariant GetAttenDanceDeferByID(const QString& aID);
    // Saves start delay adjustments.
    void SaveAttenDanceDefer(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Deletes one attendance record by its F_ID.
    bool DeleteAttenDanceDataByID(const QString& aAutoID, QString& oMessage);
    // Saves a card clocking and sets the worker's queue state in the same call; a clocking older
    // than the worker's newest is stored and leaves the state, saying so in oMessage.
    void SaveAttenDance(const OleVariant& aDelta, const QString& pvShopId,
                        const QString& pvWorkerID, const QString& pvState, const QString& pvIsOut,
                        bool pvIsCheckClock, int& oErrorCount, QString& oMessage);
    // A shift's going out or coming back: the new rows and the listed workers' queue state in
    // one call, stored together or not at all.
    void SaveOutAttenDanceByList(const OleVariant& aDelta, const QString& pvShopId,
                                 const QString& pvWorkerIdList, const QString& pvState,
                                 const QString& pvIsOut, int& oErrorCount, QString& oMessage);
    // Whether the worker has a clocking later than aDateTime.
    bool CheckIsAfterAtt(const QString& aDateTime, const QString& aSysWorkerId);
    // The on- and off-duty rows whose due time falls in the span.
    OleVariant GetByOnTime(const QString& aStartDate, const QString& aEndDate,
                           const QString& aWorkerID, const QString& aScheduleID,
                           const QString& aShopID);
    // A card clocking judged and stored by the server in one call (the worker checked, the
    // rules run over the stored rows, the row and the queue state stored); see
    // TAttendanceRule::ClockAttendance for the arguments and outs.
    bool ClockAttendance(const QString& aShopID, const QString& aWorkerID,
                         const QString& aWorkerNumber, const QString& aSwipeTime,
                         const QString& aAttDate, int aAttType, int aFlags,
                         const QString& aChosenScheduleID, const QString& aQueueStartTime,
                         const QString& aQueueEndTime, int aDeferMinutes, QString& oMessage,
                         int& oRefusal, QString& oWorkerNumber, QString& oWorkerName,
                         QString& oPhotoPath, int& oLeaveID, QString& oScheduleID,
                         QString& oScheduleCaption, QString& oQueueState, QString& oRowState,
                         int& oOnDuty, int& oLateMinutes);
    // The month sheet: one row per worker, F_1 .. F_31 a day each.
    OleVariant GetTotalData(TDateTime aStartDate, TDateTime aEndDate, const QString& aStratTime,
                            const QString& aEndTime, const QString& aShopID);
};
