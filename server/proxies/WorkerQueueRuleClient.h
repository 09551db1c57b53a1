/*
 * Gives station code typed access to one server class that runs the worker queue: reading queue
 * and worker states, changing them, swapping workers, reporting statistics and saving edited rows.
 * Results come back as the return value, as arguments passed by non-const reference, or as both.
 * The class adds no fields to its base, so it holds no queue state between calls; a caller sees a
 * change made by one method only by calling a reader afterwards, or by using a combined method
 * that writes and reads in one call. Most arguments are strings, so the compiler does not notice
 * two of them swapped.
 */
#pragma once

#include "DSProxyClient.h"

// The methods of the server class TWorkerQueueRule that the station calls.
class TWorkerQueueRuleClient : public TDSAdminClient
{
public:
    using TDSAdminClient::TDSAdminClient;
    // Supplies the server class name to the base class. It is the only const method here; the
    // others need a non-const client object.
    QString ServerClassName() const override;

    // SaveAndReload returns this same read after a save when its aUseWorkerQueue is true, so a
    // caller that used it need not ask again.
    OleVariant GetByShopID(const QString& aShopID);
    OleVariant GetByShopIDForLeave(const QString& aShopID);
    // The second read that SaveAndReload makes when aUseWorkerQueue is true. Here the caller also
    // has to pass aIsReGet, which SaveAndReload does not expose.
    OleVariant GetVByShopID(const QString& aShopID, bool aIsReGet);
    OleVariant GetRoomStateForMonitorDataByShopID(const QString& aShopID);
    OleVariant GetVByNormalByShopID(const QString& aShopID);
    // Narrows GetVByNormalByShopID by a second key. Both keys are strings, shop first.
    OleVariant GetVByNormalByShopIDByHeadShip(const QString& aShopID, const QString& aHeadShipID);
    OleVariant GetWorkerPaidByShopID(const QString& aShopID);
    OleVariant GetShowWorkerStateData(const QString& aShopId);
    // The seven counts arrive as text, not numbers. Convert them before adding: with "3" free and
    // "2" working, joining the strings gives "32", not 5.
    void GetWorkerCount(const QString& aShopID, QString& oFreeCount, QString& oWorkCount,
                        QString& oRestCount, QString& oLeaveCount, QString& oStopCount,
                        QString& oDestineCount, QString& oApproachingTheOffDutyTimeCount);
    // Unlike GetWorkerCount, this fills integers and covers only the free and working counts. The
    // variables must be int, since a QString cannot bind to these references.
    void GetWorkerCountByHeadShip(const QString& aShopID, const QString& aHeadShipID,
                                  const QString& aSex, int& oFreeCount, int& oWorkCount);
    // Uses text counts in the same order as the first three of GetWorkerCount: free, work, rest.
    void GetNOQueueWorkerCount(const QString& aShopID, QString& oFreeCount, QString& oWorkCount,
                               QString& oRestCount);
    // The read SaveAndReload makes instead of GetByShopID and GetVByShopID when aUseWorkerQueue is
    // false.
    OleVariant GetWorkerStateData(const QString& aShopId);
    OleVariant GetWorkerQueueById(const QString& aShopId, const QString& aID);
    OleVariant GetWorkerQueueByDynamic(const QString& aShopID);
    OleVariant GetWQSNotCheckOutFinished(const QString& aShopID,
                                         const QString& aMinisterHeadShipId);
    OleVariant GetWorkerQueueDataForSmart(const QString& aShopID, const QString& aHeadShipId);
    OleVariant GetConsumeStateForSmart(const QString& aShopID);
    // The two flags stand side by side and have the same type, so a swapped pair still compiles.
    // Grouping comes first, the small goods filter second.
    OleVariant GetWorkerQueueDataForRoomStateMonitor(const QString& aShopID, bool aGroupByHeadShip,
                                                     bool IsFilterSmallGoods);
    OleVariant GetNoWorkerQueueStateData(const QString& aShopId);
    OleVariant GetPriorQueueWorkerData(const QString& aShopID);
    OleVariant GetWorkerQueueHeadShipsData(const QString& aShopID);
    OleVariant GetWaitAmountByHeadShip(const QString& aShopId);
    OleVariant GetAbnormalWorkerQueue(const QString& aShopId);
    OleVariant GetFindWorkerData(const QString& pvShopID, const QString& pvWorkerID);
    // Takes the same six arguments in the same order as CannelQueueState, so the direction of the
    // change lies in the method chosen and not in a flag. Unlike ChangeStateWithLog, it carries no
    // log rows.
    bool UpdateQueueState(const QString& aShopID, const QString& aUserID, const QString& aWorkerID,
                          const QString& aHeadShipID, const QString& aQueueState, int aCount);
    bool CannelQueueState(const QString& aShopID, const QString& aUserID, const QString& aWorkerID,
                          const QString& aHeadShipID, const QString& aQueueState, int aCount);
    bool UpdateState(const QString& aShopID);
    // The bounds alternate here: start date-time, start time, end date-time, end time. The
    // statistics methods further down pass both dates first and then both times, so an argument
    // list cannot be copied from one to the other.
    bool UpdateStateByTime(const QString& aShopID, const QString& aStartDateTime,
                           const QString& aStartTime, const QString& aEndDateTime,
                           const QString& aEndTime);
    // Takes no shop, and passes aIsOut as text. SetWorkerOut takes its flag of the same name as a
    // bool.
    bool UpdateWorkerState(const QString& aWorkerID, const QString& aState, const QString& aIsOut);
    // The shop comes first, ahead of the worker, and no out flag is passed. CannelWorkerStateById
    // has the same argument list.
    bool UpdateWorkerStateById(const QString& aShopId, const QString& aWorkerID,
                               const QString& aState);
    bool CannelWorkerStateById(const QString& aShopId, const QString& aWorkerID,
                               const QString& aState);
    // A state command (named by its method) and its queue-log rows in one transaction.
    bool ChangeStateWithLog(const QString& aShopId, const QString& aUserID, const QString& aCommand,
                            const QString& aTarget, const QString& aHeadShipID,
                            const QString& aState, int aCount, const OleVariant& aLogDelta,
                            QString& oMessage);
    bool GetWorkerIsOut(const QString& aShopID, const QString& aWorkerID);
    bool GetWorkerIsTheWatch(const QString& aShopID, const QString& aWorkerID);
    OleVariant GetWorkerStateByWorkerID(const QString& aShopID, const QString& aWorkerID);
    // The worker comes before the shop, the reverse of GetWorkerStateByWorkerID just above. Both
    // are strings, so the wrong order compiles and simply asks about the wrong ids.
    QString GetWorkerScheduleIDByWorkerID(const QString& aWorkerID, const QString& aShopID);
    bool SetWorkerOut(const QString& aShopID, const QString& aWorkerID, bool aIsOut);
    // Addresses the row by schedule id instead of worker id. GetWorkerScheduleIDByWorkerID gives a
    // schedule id for a worker.
    bool UpdateWorkerStateByScheduleId(const QString& aShopId, const QString& aScheduId,
                                       const QString& aState);
    bool CannelWorkerStateByScheduleId(const QString& aShopId, const QString& aScheduId,
                                       const QString& aState);
    QString GetWorkerStateById(const QString& aShopId, const QString& aID);
    // Changes data in spite of taking only a time and a shop, and the time comes first.
    // SaveAndReload runs this step after a save, with the time written as "HH:mm:ss";
    // GetWorkerStatesByDate runs it before reading states.
    bool UpdateWorkerByDate(const QString& aCurTime, const QString& aShopId);
    // UpdateWorkerByDate and the queue states of the listed technicians ("'A','B'", empty for
    // the whole shop) after it: F_HEADSHIPID, F_WORKERID, F_WORKERSTATE, F_QUEUESTATE,
    // F_ISOVERTIME.
    OleVariant GetWorkerStatesByDate(const QString& aCurTime, const QString& aShopId,
                                     const QString& aWorkerIds);
    // The flag is phrased as a stop: true asks for automatic dispatch to stop, false for it to
    // run. GetIsAutoDDispatch is named the other way round, so its result is not meant to be
    // passed back here unchanged.
    bool UpdateAutoDispatch(const QString& aShopID, bool aIsStopAutoDispatch);
    bool GetIsAutoDDispatch(const QString& aShopID);
    // Takes several workers in one string, where UpdateWorkerStateByWorkerID takes one worker and
    // an extra aIsCheckClock flag.
    bool UpdateWorkerStateByListID(const QString& aShopId, const QString& aListWorkerID,
                                   const QString& aState, const QString& aIsOut);
    bool UpdateWorkerStateByWorkerID(const QString& aShopId, const QString& aWorkerID,
                                     const QString& aState, const QString& aIsOut,
                                     bool aIsCheckClock);
    // Takes the same arguments as CancelTheWatch: the shop, a list of workers in one string, and
    // the head ship last.
    bool UpdateTheWatch(const QString& aShopID, const QString& aListWorkerID,
                        const QString& aHeadShipID);
    bool CancelTheWatch(const QString& aShopID, const QString& aListWorkerID,
                        const QString& aHeadShipID);
    OleVariant GetCheckIsCurScheduleByWorkerID(const QString& aShopID, const QString& aWorkerID);
    bool CannelStopStateByDynamicQueue(const QString& aShopId, const QString& aWorkerID);
    // The worker on watch is passed before the one who replaces them. The bool gives the outcome
    // and oRetMessage the text that goes with it.
    bool ChangedTheWatchByDynamicQueue(const QString& aShopId, const QString& aTheWatchWorkerID,
                                       const QString& aRepalceWorkerID, QString& oRetMessage);
    bool ForwardTheWatch(const QString& aShopID);
    // The setting is an int although its name reads like a flag. A bool passed here converts to 1
    // for true and 0 for false.
    bool UpdateApplyOverTime(const QString& aShopID, const QString& aWorkerSysId,
                             int aIsApplyOverTime);
    bool UpdateWorkerQueue(const QString& aShopID);
    bool UpdateWorkerOverTimeByStartDateTime(const QString& aShopID);
    bool CannelStopStateByAptoticQueue(const QString& aShopId, const QString& aWorkerID);
    // The arguments run in pairs, the returning worker before the replacement, first for the ids,
    // then for the shown ids, then for the two flags. Those flags are strings. Besides the bool
    // result, three strings come back: the error text, the old goods id and the old room id.
    bool ChangeWorker(const QString& aShopID, const QString& aReturnWorkerID,
                      const QString& aReplaceWorkerID, const QString& aReturnSHowWorkerID,
                      const QString& aReplaceSHowWorkerID, const QString& aReturnWorkerIsPunish,
                      const QString& aReplaceWorkerIsNamed, QString& OErrorMessage,
                      QString& oOldGoodsID, QString& oOldRoomSysID);
    // The two output strings sit in the middle of the list, with two more inputs after them, so
    // aReplaceSex and IsReplaceWithConsumeId are easily overlooked when adding a call.
    bool AutoChangedWorker(const QString& aShopId, const QString& aConsumeWorkerAutoIDs,
                           const QString& aType, const QString& aReceiveID,
                           QString& oReplaceWorkerList, QString& oErrorMessage,
                           const QString& aReplaceSex, bool IsReplaceWithConsumeId);
    QString GetWorkerIdByHeadShipId(const QString& aShopID, const QString& aHeadShipId,
                                    const QString& aSex);
    // aHeadShipTrait is passed as a number next to the head ship id, which is a string.
    OleVariant GetUndischarged(const QString& aShopID, const QString& aHeadShipId,
                               int aHeadShipTrait);
    OleVariant GetNoCheckOutConsumeWorker(const QString& aShopId);
    OleVariant GetWorkerConsumeByReceiveId(const QString& aReceiverID, const QString& aWorkerID);
    int GetConsumeAmountByWorkerIds(const QString& aShopID, const QString& aWorkerIds);
    OleVariant GetChangeWorker(const QString& aShopID);
    OleVariant GetNotStartedWorker(const QString& aShopID);
    OleVariant GetStartedWorker(const QString& aShopID);
    // aHastenTime is text while aMinTime is an int. GetWorkerHastenDataByRoomId takes the same
    // values with a room id inserted after the shop.
    OleVariant GetWorkerHastenData(const QString& aShopID, const QString& aHastenTime,
                                   int aMinTime);
    OleVariant GetWorkerWalkthroughByRoom(const QString& aShopID, const QString& aRoomId);
    // Changes one consume record by its id and reports only an error text. ChangeWorker is the
    // form that also returns the old goods and room.
    bool ChangeConsumeWorkerById(const QString& aShopID, const QString& aConsumeWorkerID,
                                 const QString& aReplaceWorkerID,
                                 const QString& aReplaceWorkerIsNamed, QString& OErrorMessage);
    // Gives its answer as a bool plus four strings; oIsNamed is text too, so it cannot be tested
    // directly as a condition.
    bool GetSatisfyCardDataByConsumeWorkerID(const QString& aShopID, const QString& aWorkerID,
                                             const QString& aConsumeWorkerID, bool aIsChangeWorker,
                                             QString& oGoodsName, QString& oIsNamed,
                                             QString& oHandbrandID, QString& oConsumeWorkerID);
    // The receive id comes before the shop here, unlike GetWorkerIdByHeadShipId, which starts with
    // the shop.
    QString GetFirstWorkerByHeadShip(const QString& aReceiveID, const QString& aShopId,
                                     const QString& aHeadShipId, const QString& aSex,
                                     int aHeadShipTrait, const QString& aGoodsId);
    bool MarkWorkStateyWorkerId(const QString& aShopID, const QString& aWorkerID);
    OleVariant GetWorkerNamedWaitTimeByRoom(const QString& aShopID, const QString& aRoomId);
    OleVariant GetWorkerQueueCurMsgByWorkerIDs(const QString& aShopID, const QString& aWorkerIds);
    // Shares its five arguments, in the same order, with GetWorkerFirstDestineDate. This one
    // answers yes or no; the other returns the date as text.
    bool CheckWorkerIsMakedAnAppointment(const QString& aShopId, const QString& aWorkerId,
                                         const QString& aDateTime, const QString& aStartDateTime,
                                         const QString& aEndDateTime);
    // The minutes come back as Currency rather than int, so storing them in an int can drop a
    // fraction.
    Currency GetRemainMinuteByWorkerkID(const QString& aShopId, const QString& aWorkerId);
    bool CheckWorkerInPriorQueue(const QString& aShopID, const QString& aWorkerID);
    OleVariant GetWorkerHastenDataByRoomId(const QString& aShopID, const QString& aRoomId,
                                           const QString& aHastenTime, int aMinTime);
    QString GetWorkerFirstDestineDate(const QString& aShopId, const QString& aWorkerId,
                                      const QString& aDateTime, const QString& aStartDateTime,
                                      const QString& aEndDateTime);
    bool CheckDontWorkerByReceiveID(const QString& aReceiveID, const QString& aWorkerID,
                                    const QString& aIdType);
    // Returns the two states as text and the overtime mark as a real bool. The head ship comes
    // before the worker, and swapping the two compiles.
    void GetWorkerState(const QString& aShopID, const QString& aHeadShipId,
                        const QString& aWorkerId, QString& oWorkerState, QString& oQueueState,
                        bool& oIsOverTime);
    // The statistics readers differ by key (one receive id or consume worker auto ids), by source
    // (plain, History or Virtual) and by a ByCheckout ending. Only the auto id readers have
    // Virtual and ByCheckout forms; for a receive id there is just this one and its History form.
    OleVariant GetWQStatisticsInRecieveID(const QString& aID);
    OleVariant GetWQStatisticsInConsumeWorkerAutoID(const QString& aAutoIDS);
    OleVariant GetWQStatisticsHistoryInConsumeWorkerAutoID(const QString& aAutoIDS);
    OleVariant GetWQStatisticsHistoryInRecieveID(const QString& aID);
    int GetTurnTimeByGoodsId(const QString& aId);
    bool DevolveWorkerQueueStatisticsData(const QString& aCurShopId);
    // The date precedes the shop. DevolveWorkerQueueStatisticsData takes the shop alone.
    bool DevolveWorkerQueueStatisticsByDate(const QString& aDateTime, const QString& aCurShopId);
    // Fills five outputs of mixed types: oStartTimes and oGlomMinutes are numbers, while both
    // date-times and the last queue state are text. No shop is passed.
    void GetWorkerQueueLastEndDateTime(const QString& aWorkerID, const QString& aHeagShipID,
                                       int& oStartTimes, QString& oStartDataTime,
                                       QString& oEndDataTime, int& oGlomMinutes,
                                       QString& oLastQueueState);
    // One call answers two questions: the return value is for small goods, oIsTimeGoods for time
    // goods. Do not read the bool result as success or failure.
    bool GetIsSmallGoods(const QString& aGoodsId, bool& oIsTimeGoods);
    QString GetHeadShipListsByWorkerId(const QString& aShopId, const QString& aWorkerId);
    OleVariant GetVirtualStatisticsInConsumeWorkerAutoID(const QString& aAutoIDS);
    bool ModifyWorkerQueueTypeByIDAndType(const QString& AID, const QString& AType, int ATurntime);
    OleVariant GetWQStatisticsInConsumeWorkerAutoIDByCheckout(const QString& aAutoIDS);
    OleVariant GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout(const QString& aAutoIDS);
    OleVariant GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout(const QString& aAutoIDS);
    // The date-time is the return value and the room id comes back through oRoomID, so both are
    // had from one call.
    TDateTime GetReceiveDateTimeById(const QString& aReceidId, bool aIsCheckout, QString& oRoomID);
    // The new end is passed as text, whereas CheckIsOverTimeByWokerId takes a TDateTime.
    bool ModifyWorkerQueueEndDateTimeByID(const QString& AID, const QString& ADateTime);
    // Has the same arguments as ModifyWorkerQueueTypeByIDAndType, so only the method name tells
    // the two calls apart.
    bool ModifyWorkerQueueTypeByIDAndTypeByServe(const QString& AID, const QString& AType,
                                                 int ATurntime);
    bool CheckIsOverTimeByWokerId(const QString& pvShopID, const QString& pvWorkerId,
                                  const QString& pvHeadShipId, TDateTime pvWorkerQueueDateTime);
    OleVariant GetWorkerNamedClockReward(const QString& pvWorkerID, const QString& pvShopID,
                                         int pvPeriod);
    // Returns TParams, not an OleVariant like GetWorkerNamedClockReward, so the two results are
    // not interchangeable. The period comes before the proportion; both are ints.
    TParams GetWorkerNamedClockRewardSamePeriod(const QString& pvWorkerID, const QString& pvShopID,
                                                int pvPeriod, int pvProportion);
    // Worker first, then shop, then the acting user, all as strings. Queue state changes such as
    // UpdateQueueState start with the shop and the user instead.
    bool NamedClockRewardDecTurnTime(const QString& pvWorkerID, const QString& pvShopID,
                                     const QString& pvUserID, QString& oMessage);
    // Six packets travel in one call and share one error count and one message, so the count alone
    // does not tell which packet was refused. aType follows the outputs; SaveAndReload performs
    // this save with type 0.
    void Save(const OleVariant& aDelta, const OleVariant& aStatisticsDelta,
              const OleVariant& aLogDelta, const OleVariant& aDisposeDelta,
              const OleVariant& aWorkerQueueStatisticsDelta, const OleVariant& aWorkerQueueLog,
              const QString& aCurShopID, int& oErrorCount, QString& oMessage, int aType);
    // Save (type 0), then UpdateWorkerByDate at aCurTime ("HH:mm:ss") and the shop's
    // GetByShopID and GetVByShopID (aUseWorkerQueue) or GetWorkerStateData, in one call. A
    // refused save reads nothing; a follow-up step that failed leaves its text in
    // oFollowUpError and the packets it did not read empty.
    void SaveAndReload(const OleVariant& aDelta, const OleVariant& aStatisticsDelta,
                       const OleVariant& aLogDelta, const OleVariant& aDisposeDelta,
                       const OleVariant& aWorkerQueueStatisticsDelta,
                       const OleVariant& aWorkerQueueLog, const QString& aCurShopID,
                       const QString& aCurTime, bool aUseWorkerQueue, int& oErrorCount,
                       QString& oMessage, OleVariant& oQueue, OleVariant& oStates,
                       QString& oFollowUpError);
    void SaveLogData(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    OleVariant GetWorkerQueueLogByDate(const QString& aStartDate, const QString& aEndDate,
                                       const QString& aShopID, const QString& aWorkerId);
    // The shop comes before the date here, while GetHByShopID and SaveDataToH take the date first.
    OleVariant GetWorkerQueueHistory(const QString& aShopId, const QString& aDate);
    OleVariant GetHByShopID(const QString& aDate, const QString& aShopID);
    bool SaveDataToH(const QString& aDate, const QString& aShopID);
    OleVariant GetWorkerQueueChangeFile(const QString& aStartDate, const QString& aEndDate,
                                        const QString& aShopID, int aType);
    // Takes the same range and shop as GetWorkerQueueChangeFile but no type argument.
    OleVariant GetWorkerQueueChangeFileDateAndType(const QString& aStartDate,
                                                   const QString& aEndDate, const QString& aShopID);
    OleVariant GetWorkerQueueChangeFileByID(const QString& aID);
    void SaveWorkerQueueChangeFile(const OleVariant& aDelta, int& oErrorCount, QString& oMessage);
    // Neither a date nor a shop is passed, so the caller cannot ask about another day.
    QString GetCurDayLastWorkerQueueLogCausationByWorkerID(const QString& aWorkerID,
                                                           const QString& aWorkerState);
    QString GetAutoWorkerQueueLastTimeByShop(const QString& aShopID);
    // Stores the time as text, the same type GetAutoWorkerQueueLastTimeByShop returns.
    bool UpdateAutoWorkerQueueLastTimeByShop(const QString& aShopID,
                                             const QString& aAutoWorkerQueueLastTime);
    OleVariant GetOneDayWQStatisticsByAptoticQueue(const QString& aStartDateTime,
                                                   const QString& aEndDateTime,
                                                   const QString& aStartTime,
                                                   const QString& aEndTime, const QString& aShopID,
                                                   const QString& aWorkerId);
    // Covers a shop without a worker filter, unlike GetOneDayWQStatisticsByAptoticQueue, which
    // ends with a worker id.
    OleVariant GetOneDayWQStatisticsByOverTimeByAptoticQueue(const QString& aStartDateTime,
                                                             const QString& aEndDateTime,
                                                             const QString& aStartTime,
                                                             const QString& aEndTime,
                                                             const QString& aShopID);
    // Dates come first as a pair, then times as a pair. GetVIRTUALSTATISTICS takes the same seven
    // arguments in the same order.
    OleVariant GetWorkerQueueStatisticsDetail(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aStartTime, const QString& aEndTime,
                                              const QString& aShopId, const QString& aWorkerId,
                                              bool aIsGetRemoteData);
    // Filters by head ship and takes no shop and no times of day. GetGratistConsumeDetail drops
    // the head ship as well.
    OleVariant GetWorkerClockDetail(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aheadshipID, int aJiShiChaZhongShiJian);
    OleVariant GetGratistConsumeDetail(const QString& aStartDate, const QString& aEndDate,
                                       int aJiShiChaZhongShiJian);
    OleVariant GetVIRTUALSTATISTICS(const QString& aStartDate, const QString& aEndDate,
                                    const QString& aStartTime, const QString& aEndTime,
                                    const QString& aShopId, const QString& aWorkerId,
                                    bool aIsGetRemoteData);
    // The sixth argument is a head ship id, in the place where the detail readers above take a
    // worker id. The result is a plain number, not rows.
    int GetOneDayHumanaAmount(const QString& aStartDate, const QString& aEndDate,
                              const QString& aStartTime, const QString& aEndTime,
                              const QString& aShopId, const QString& aMinisterHeadShipID,
                              bool aIsGetRemoteData);
    // Passes no dates and fills three amounts; GetTotalAmountByShopAndDate takes a range after the
    // shop and fills two.
    void GetOneDayTotalAmountByShop(const QString& aShopID, int& oOneDayCheckAount,
                                    int& oOneDayNoCheckAmount, int& oNoCheckAmount);
    void GetTotalAmountByShopAndDate(const QString& aShopID, const QString& aStartDate,
                                     const QString& aEndDate, int& oCheckAount,
                                     int& oNoCheckAmount);
    OleVariant GetAllWorkerQueueClockAmount(const QString& aShopID, const QString& aStartDateTime,
                                            const QString& aEndDateTime, bool aGroupByHeadShip,
                                            bool IsFilterSmallGoods);
    // The three GetVStatistics readers take identical arguments, so the choice between all, Named
    // and Add data is made only by the method called.
    OleVariant GetVStatisticsDataByDate(const QString& aStartTime, const QString& aEndTime,
                                        const QString& aShopID, bool aIsNotAddColock);
    OleVariant GetVStatisticsNamedDataByDate(const QString& aStartTime, const QString& aEndTime,
                                             const QString& aShopID, bool aIsNotAddColock);
    OleVariant GetVStatisticsAddDataByDate(const QString& aStartTime, const QString& aEndTime,
                                           const QString& aShopID, bool aIsNotAddColock);
};
