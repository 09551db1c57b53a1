/*
 * Gives the station typed methods for the server's worker queue: reading the queue and worker
 * states, changing them, swapping workers, counting work over a span and saving deltas. A method
 * picks its descriptor from TWorkerQueueRule and hands its arguments to call in the order that
 * descriptor expects, so parameter order is the main thing to keep when editing. Results come back
 * as the return value, as the caller's o variables, or both. No queue data is kept here, so a
 * caller that has changed a state must read again to see the effect.
 */
#include "WorkerQueueRuleClient.h"

#include "methods/WorkerQueueRuleMethods.h"

OleVariant TWorkerQueueRuleClient::GetByShopID(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetByShopID, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetByShopIDForLeave(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetByShopIDForLeave, aShopID);
}

// aIsReGet is only passed on; no earlier result is held here, so the call is made whatever its
// value.
OleVariant TWorkerQueueRuleClient::GetVByShopID(const QString& aShopID, bool aIsReGet)
{
    return call(TWorkerQueueRule::GetVByShopID, aShopID, aIsReGet);
}

OleVariant TWorkerQueueRuleClient::GetRoomStateForMonitorDataByShopID(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetRoomStateForMonitorDataByShopID, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetVByNormalByShopID(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetVByNormalByShopID, aShopID);
}

// Narrows GetVByNormalByShopID to one head ship by passing a second id after the shop.
OleVariant TWorkerQueueRuleClient::GetVByNormalByShopIDByHeadShip(const QString& aShopID,
                                                                  const QString& aHeadShipID)
{
    return call(TWorkerQueueRule::GetVByNormalByShopIDByHeadShip, aShopID, aHeadShipID);
}

OleVariant TWorkerQueueRuleClient::GetWorkerPaidByShopID(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetWorkerPaidByShopID, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetShowWorkerStateData(const QString& aShopId)
{
    return call(TWorkerQueueRule::GetShowWorkerStateData, aShopId);
}

// The seven counts come back as texts, so they need converting before any sum: "3" and "5" joined
// with + give "35", not 8. Their order is free, work, rest, leave, stop, destine, approaching off
// duty. As they share a type, two changed places would compile and show one count under another's
// name.
void TWorkerQueueRuleClient::GetWorkerCount(const QString& aShopID, QString& oFreeCount,
                                            QString& oWorkCount, QString& oRestCount,
                                            QString& oLeaveCount, QString& oStopCount,
                                            QString& oDestineCount,
                                            QString& oApproachingTheOffDutyTimeCount)
{
    call(TWorkerQueueRule::GetWorkerCount, aShopID, oFreeCount, oWorkCount, oRestCount, oLeaveCount,
         oStopCount, oDestineCount, oApproachingTheOffDutyTimeCount);
}

// Here the counts are integers, unlike the texts of GetWorkerCount, and there are two of them. The
// head ship and the sex are both texts and keep this order.
void TWorkerQueueRuleClient::GetWorkerCountByHeadShip(const QString& aShopID,
                                                      const QString& aHeadShipID,
                                                      const QString& aSex, int& oFreeCount,
                                                      int& oWorkCount)
{
    call(TWorkerQueueRule::GetWorkerCountByHeadShip, aShopID, aHeadShipID, aSex, oFreeCount,
         oWorkCount);
}

// Texts again, in the same free, work, rest order that GetWorkerCount starts with.
void TWorkerQueueRuleClient::GetNOQueueWorkerCount(const QString& aShopID, QString& oFreeCount,
                                                   QString& oWorkCount, QString& oRestCount)
{
    call(TWorkerQueueRule::GetNOQueueWorkerCount, aShopID, oFreeCount, oWorkCount, oRestCount);
}

OleVariant TWorkerQueueRuleClient::GetWorkerStateData(const QString& aShopId)
{
    return call(TWorkerQueueRule::GetWorkerStateData, aShopId);
}

// The shop goes first and the row's id second.
OleVariant TWorkerQueueRuleClient::GetWorkerQueueById(const QString& aShopId, const QString& aID)
{
    return call(TWorkerQueueRule::GetWorkerQueueById, aShopId, aID);
}

OleVariant TWorkerQueueRuleClient::GetWorkerQueueByDynamic(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetWorkerQueueByDynamic, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetWQSNotCheckOutFinished(const QString& aShopID,
                                                             const QString& aMinisterHeadShipId)
{
    return call(TWorkerQueueRule::GetWQSNotCheckOutFinished, aShopID, aMinisterHeadShipId);
}

OleVariant TWorkerQueueRuleClient::GetWorkerQueueDataForSmart(const QString& aShopID,
                                                              const QString& aHeadShipId)
{
    return call(TWorkerQueueRule::GetWorkerQueueDataForSmart, aShopID, aHeadShipId);
}

OleVariant TWorkerQueueRuleClient::GetConsumeStateForSmart(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetConsumeStateForSmart, aShopID);
}

// Two bools stand side by side, grouping first and the small goods filter second. A call with
// true, false asks for grouping without the filter, and the compiler can't catch them changing
// places.
OleVariant TWorkerQueueRuleClient::GetWorkerQueueDataForRoomStateMonitor(const QString& aShopID,
                                                                         bool aGroupByHeadShip,
                                                                         bool IsFilterSmallGoods)
{
    return call(TWorkerQueueRule::GetWorkerQueueDataForRoomStateMonitor, aShopID, aGroupByHeadShip,
                IsFilterSmallGoods);
}

OleVariant TWorkerQueueRuleClient::GetNoWorkerQueueStateData(const QString& aShopId)
{
    return call(TWorkerQueueRule::GetNoWorkerQueueStateData, aShopId);
}

OleVariant TWorkerQueueRuleClient::GetPriorQueueWorkerData(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetPriorQueueWorkerData, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetWorkerQueueHeadShipsData(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetWorkerQueueHeadShipsData, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetWaitAmountByHeadShip(const QString& aShopId)
{
    return call(TWorkerQueueRule::GetWaitAmountByHeadShip, aShopId);
}

OleVariant TWorkerQueueRuleClient::GetAbnormalWorkerQueue(const QString& aShopId)
{
    return call(TWorkerQueueRule::GetAbnormalWorkerQueue, aShopId);
}

OleVariant TWorkerQueueRuleClient::GetFindWorkerData(const QString& pvShopID,
                                                     const QString& pvWorkerID)
{
    return call(TWorkerQueueRule::GetFindWorkerData, pvShopID, pvWorkerID);
}

// Four ids are followed by the queue state as text and the count as an integer. CannelQueueState
// takes the same list, so the method called is the sole difference between setting and undoing.
bool TWorkerQueueRuleClient::UpdateQueueState(const QString& aShopID, const QString& aUserID,
                                              const QString& aWorkerID, const QString& aHeadShipID,
                                              const QString& aQueueState, int aCount)
{
    return call(TWorkerQueueRule::UpdateQueueState, aShopID, aUserID, aWorkerID, aHeadShipID,
                aQueueState, aCount);
}

// The log delta travels with the state change in one call, so the caller doesn't need a separate
// SaveLogData for it. aCommand and aTarget take the place that aWorkerID has in UpdateQueueState,
// with the head ship, state and count following as there. oMessage carries the text that goes with
// the bool.
bool TWorkerQueueRuleClient::ChangeStateWithLog(const QString& aShopId, const QString& aUserID,
                                                const QString& aCommand, const QString& aTarget,
                                                const QString& aHeadShipID, const QString& aState,
                                                int aCount, const OleVariant& aLogDelta,
                                                QString& oMessage)
{
    return call(TWorkerQueueRule::ChangeStateWithLog, aShopId, aUserID, aCommand, aTarget,
                aHeadShipID, aState, aCount, aLogDelta, oMessage);
}

// To undo an UpdateQueueState, pass the same shop, user, worker, head ship, state and count.
bool TWorkerQueueRuleClient::CannelQueueState(const QString& aShopID, const QString& aUserID,
                                              const QString& aWorkerID, const QString& aHeadShipID,
                                              const QString& aQueueState, int aCount)
{
    return call(TWorkerQueueRule::CannelQueueState, aShopID, aUserID, aWorkerID, aHeadShipID,
                aQueueState, aCount);
}

bool TWorkerQueueRuleClient::UpdateState(const QString& aShopID)
{
    return call(TWorkerQueueRule::UpdateState, aShopID);
}

// Date and time alternate here: start date-time, start time, end date-time, end time.
// GetOneDayWQStatisticsByAptoticQueue instead groups both date-times before both times, so an
// argument list can't be copied from one to the other.
bool TWorkerQueueRuleClient::UpdateStateByTime(const QString& aShopID,
                                               const QString& aStartDateTime,
                                               const QString& aStartTime,
                                               const QString& aEndDateTime, const QString& aEndTime)
{
    return call(TWorkerQueueRule::UpdateStateByTime, aShopID, aStartDateTime, aStartTime,
                aEndDateTime, aEndTime);
}

// No shop is passed, and aIsOut is a text, not the bool that SetWorkerOut takes.
bool TWorkerQueueRuleClient::UpdateWorkerState(const QString& aWorkerID, const QString& aState,
                                               const QString& aIsOut)
{
    return call(TWorkerQueueRule::UpdateWorkerState, aWorkerID, aState, aIsOut);
}

// Shop, worker, state: the shop leads here, whereas UpdateWorkerState starts with the worker.
bool TWorkerQueueRuleClient::UpdateWorkerStateById(const QString& aShopId, const QString& aWorkerID,
                                                   const QString& aState)
{
    return call(TWorkerQueueRule::UpdateWorkerStateById, aShopId, aWorkerID, aState);
}

// Mirrors UpdateWorkerStateById; aState names the state to be taken back, not the one to go to.
bool TWorkerQueueRuleClient::CannelWorkerStateById(const QString& aShopId, const QString& aWorkerID,
                                                   const QString& aState)
{
    return call(TWorkerQueueRule::CannelWorkerStateById, aShopId, aWorkerID, aState);
}

bool TWorkerQueueRuleClient::GetWorkerIsOut(const QString& aShopID, const QString& aWorkerID)
{
    return call(TWorkerQueueRule::GetWorkerIsOut, aShopID, aWorkerID);
}

bool TWorkerQueueRuleClient::GetWorkerIsTheWatch(const QString& aShopID, const QString& aWorkerID)
{
    return call(TWorkerQueueRule::GetWorkerIsTheWatch, aShopID, aWorkerID);
}

// Returns a variant, while GetWorkerStateById returns a plain text.
OleVariant TWorkerQueueRuleClient::GetWorkerStateByWorkerID(const QString& aShopID,
                                                            const QString& aWorkerID)
{
    return call(TWorkerQueueRule::GetWorkerStateByWorkerID, aShopID, aWorkerID);
}

// The worker comes before the shop, the reverse of GetWorkerStateByWorkerID just above. Both are
// texts, so a swapped pair would compile and ask about the wrong ids.
QString TWorkerQueueRuleClient::GetWorkerScheduleIDByWorkerID(const QString& aWorkerID,
                                                              const QString& aShopID)
{
    return call(TWorkerQueueRule::GetWorkerScheduleIDByWorkerID, aWorkerID, aShopID);
}

// A single bool covers both directions: true marks the worker as out, false takes the mark back.
bool TWorkerQueueRuleClient::SetWorkerOut(const QString& aShopID, const QString& aWorkerID,
                                          bool aIsOut)
{
    return call(TWorkerQueueRule::SetWorkerOut, aShopID, aWorkerID, aIsOut);
}

// Addresses a schedule and not a worker, so the second argument must not be a worker id even
// though the types match.
bool TWorkerQueueRuleClient::UpdateWorkerStateByScheduleId(const QString& aShopId,
                                                           const QString& aScheduId,
                                                           const QString& aState)
{
    return call(TWorkerQueueRule::UpdateWorkerStateByScheduleId, aShopId, aScheduId, aState);
}

bool TWorkerQueueRuleClient::CannelWorkerStateByScheduleId(const QString& aShopId,
                                                           const QString& aScheduId,
                                                           const QString& aState)
{
    return call(TWorkerQueueRule::CannelWorkerStateByScheduleId, aShopId, aScheduId, aState);
}

QString TWorkerQueueRuleClient::GetWorkerStateById(const QString& aShopId, const QString& aID)
{
    return call(TWorkerQueueRule::GetWorkerStateById, aShopId, aID);
}

// The time is supplied by the caller and comes before the shop. A station's clock may differ from
// the server's, so the value passed is the one the request is about.
bool TWorkerQueueRuleClient::UpdateWorkerByDate(const QString& aCurTime, const QString& aShopId)
{
    return call(TWorkerQueueRule::UpdateWorkerByDate, aCurTime, aShopId);
}

// Several workers share the one text aWorkerIds. It is passed on as it stands, so the caller has
// to build the list in the form the server method expects.
OleVariant TWorkerQueueRuleClient::GetWorkerStatesByDate(const QString& aCurTime,
                                                         const QString& aShopId,
                                                         const QString& aWorkerIds)
{
    return call(TWorkerQueueRule::GetWorkerStatesByDate, aCurTime, aShopId, aWorkerIds);
}

// The flag is phrased as stopping: true asks for automatic dispatch to stop. GetIsAutoDDispatch is
// phrased the other way round, and neither method inverts its value here, so a caller showing one
// and setting the other has to mind the sense.
bool TWorkerQueueRuleClient::UpdateAutoDispatch(const QString& aShopID, bool aIsStopAutoDispatch)
{
    return call(TWorkerQueueRule::UpdateAutoDispatch, aShopID, aIsStopAutoDispatch);
}

bool TWorkerQueueRuleClient::GetIsAutoDDispatch(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetIsAutoDDispatch, aShopID);
}

// aListWorkerID is one text for the whole list, and the single bool answers for the list, so it
// can't say which worker failed.
bool TWorkerQueueRuleClient::UpdateWorkerStateByListID(const QString& aShopId,
                                                       const QString& aListWorkerID,
                                                       const QString& aState, const QString& aIsOut)
{
    return call(TWorkerQueueRule::UpdateWorkerStateByListID, aShopId, aListWorkerID, aState,
                aIsOut);
}

// Differs from UpdateWorkerStateByListID by taking one worker and a final aIsCheckClock. aIsOut is
// a text while aIsCheckClock is a bool.
bool TWorkerQueueRuleClient::UpdateWorkerStateByWorkerID(const QString& aShopId,
                                                         const QString& aWorkerID,
                                                         const QString& aState,
                                                         const QString& aIsOut, bool aIsCheckClock)
{
    return call(TWorkerQueueRule::UpdateWorkerStateByWorkerID, aShopId, aWorkerID, aState, aIsOut,
                aIsCheckClock);
}

// The workers arrive as one list text and share one head ship; workers of two head ships therefore
// need two calls.
bool TWorkerQueueRuleClient::UpdateTheWatch(const QString& aShopID, const QString& aListWorkerID,
                                            const QString& aHeadShipID)
{
    return call(TWorkerQueueRule::UpdateTheWatch, aShopID, aListWorkerID, aHeadShipID);
}

// Takes the same shop, list and head ship as UpdateTheWatch, so the values used there can be used
// to cancel.
bool TWorkerQueueRuleClient::CancelTheWatch(const QString& aShopID, const QString& aListWorkerID,
                                            const QString& aHeadShipID)
{
    return call(TWorkerQueueRule::CancelTheWatch, aShopID, aListWorkerID, aHeadShipID);
}

OleVariant TWorkerQueueRuleClient::GetCheckIsCurScheduleByWorkerID(const QString& aShopID,
                                                                   const QString& aWorkerID)
{
    return call(TWorkerQueueRule::GetCheckIsCurScheduleByWorkerID, aShopID, aWorkerID);
}

// Meant for the dynamic queue; CannelStopStateByAptoticQueue takes the same two ids for the other
// kind, so the caller has to know which queue the shop uses.
bool TWorkerQueueRuleClient::CannelStopStateByDynamicQueue(const QString& aShopId,
                                                           const QString& aWorkerID)
{
    return call(TWorkerQueueRule::CannelStopStateByDynamicQueue, aShopId, aWorkerID);
}

// The worker now on watch comes first and the replacement second. Both are texts, so the order
// alone says who hands over to whom.
bool TWorkerQueueRuleClient::ChangedTheWatchByDynamicQueue(const QString& aShopId,
                                                           const QString& aTheWatchWorkerID,
                                                           const QString& aRepalceWorkerID,
                                                           QString& oRetMessage)
{
    return call(TWorkerQueueRule::ChangedTheWatchByDynamicQueue, aShopId, aTheWatchWorkerID,
                aRepalceWorkerID, oRetMessage);
}

// Names no worker: the caller passes the shop and leaves the choice of the next one to the server.
bool TWorkerQueueRuleClient::ForwardTheWatch(const QString& aShopID)
{
    return call(TWorkerQueueRule::ForwardTheWatch, aShopID);
}

// aIsApplyOverTime is an integer, not a bool. A bool handed in converts silently, true to 1 and
// false to 0.
bool TWorkerQueueRuleClient::UpdateApplyOverTime(const QString& aShopID,
                                                 const QString& aWorkerSysId, int aIsApplyOverTime)
{
    return call(TWorkerQueueRule::UpdateApplyOverTime, aShopID, aWorkerSysId, aIsApplyOverTime);
}

bool TWorkerQueueRuleClient::UpdateWorkerQueue(const QString& aShopID)
{
    return call(TWorkerQueueRule::UpdateWorkerQueue, aShopID);
}

bool TWorkerQueueRuleClient::UpdateWorkerOverTimeByStartDateTime(const QString& aShopID)
{
    return call(TWorkerQueueRule::UpdateWorkerOverTimeByStartDateTime, aShopID);
}

bool TWorkerQueueRuleClient::CannelStopStateByAptoticQueue(const QString& aShopId,
                                                           const QString& aWorkerID)
{
    return call(TWorkerQueueRule::CannelStopStateByAptoticQueue, aShopId, aWorkerID);
}

// The ids alternate between the returning and the replacing worker: first the two ids, then the
// two shown ids. The two flags after them are texts, the first about the returning worker and the
// second about the replacing one. OErrorMessage comes before the old goods and room ids, and since
// the three outputs are all texts, mixing them up would put an id where the message belongs.
bool TWorkerQueueRuleClient::ChangeWorker(
    const QString& aShopID, const QString& aReturnWorkerID, const QString& aReplaceWorkerID,
    const QString& aReturnSHowWorkerID, const QString& aReplaceSHowWorkerID,
    const QString& aReturnWorkerIsPunish, const QString& aReplaceWorkerIsNamed,
    QString& OErrorMessage, QString& oOldGoodsID, QString& oOldRoomSysID)
{
    return call(TWorkerQueueRule::ChangeWorker, aShopID, aReturnWorkerID, aReplaceWorkerID,
                aReturnSHowWorkerID, aReplaceSHowWorkerID, aReturnWorkerIsPunish,
                aReplaceWorkerIsNamed, OErrorMessage, oOldGoodsID, oOldRoomSysID);
}

// The two outputs stand in the middle of the list, with aReplaceSex and IsReplaceWithConsumeId
// following as inputs. aConsumeWorkerAutoIDs holds one or more ids in one text, and
// oReplaceWorkerList is likewise one text for the replacements.
bool TWorkerQueueRuleClient::AutoChangedWorker(const QString& aShopId,
                                               const QString& aConsumeWorkerAutoIDs,
                                               const QString& aType, const QString& aReceiveID,
                                               QString& oReplaceWorkerList, QString& oErrorMessage,
                                               const QString& aReplaceSex,
                                               bool IsReplaceWithConsumeId)
{
    return call(TWorkerQueueRule::AutoChangedWorker, aShopId, aConsumeWorkerAutoIDs, aType,
                aReceiveID, oReplaceWorkerList, oErrorMessage, aReplaceSex, IsReplaceWithConsumeId);
}

// Gives back a single id as text; the caller should allow for an empty one before using it as a
// worker.
QString TWorkerQueueRuleClient::GetWorkerIdByHeadShipId(const QString& aShopID,
                                                        const QString& aHeadShipId,
                                                        const QString& aSex)
{
    return call(TWorkerQueueRule::GetWorkerIdByHeadShipId, aShopID, aHeadShipId, aSex);
}

// aHeadShipTrait is a number passed beside the head ship's text id; the two are separate values
// and both are sent.
OleVariant TWorkerQueueRuleClient::GetUndischarged(const QString& aShopID,
                                                   const QString& aHeadShipId, int aHeadShipTrait)
{
    return call(TWorkerQueueRule::GetUndischarged, aShopID, aHeadShipId, aHeadShipTrait);
}

OleVariant TWorkerQueueRuleClient::GetNoCheckOutConsumeWorker(const QString& aShopId)
{
    return call(TWorkerQueueRule::GetNoCheckOutConsumeWorker, aShopId);
}

// Needs no shop: the receive id comes first and the worker second.
OleVariant TWorkerQueueRuleClient::GetWorkerConsumeByReceiveId(const QString& aReceiverID,
                                                               const QString& aWorkerID)
{
    return call(TWorkerQueueRule::GetWorkerConsumeByReceiveId, aReceiverID, aWorkerID);
}

// One total comes back for the whole list in aWorkerIds. With two workers the caller gets one
// number, not two, so separate figures need separate calls.
int TWorkerQueueRuleClient::GetConsumeAmountByWorkerIds(const QString& aShopID,
                                                        const QString& aWorkerIds)
{
    return call(TWorkerQueueRule::GetConsumeAmountByWorkerIds, aShopID, aWorkerIds);
}

OleVariant TWorkerQueueRuleClient::GetChangeWorker(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetChangeWorker, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetNotStartedWorker(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetNotStartedWorker, aShopID);
}

OleVariant TWorkerQueueRuleClient::GetStartedWorker(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetStartedWorker, aShopID);
}

// The two times have different types: aHastenTime is a text and aMinTime an integer.
OleVariant TWorkerQueueRuleClient::GetWorkerHastenData(const QString& aShopID,
                                                       const QString& aHastenTime, int aMinTime)
{
    return call(TWorkerQueueRule::GetWorkerHastenData, aShopID, aHastenTime, aMinTime);
}

OleVariant TWorkerQueueRuleClient::GetWorkerWalkthroughByRoom(const QString& aShopID,
                                                              const QString& aRoomId)
{
    return call(TWorkerQueueRule::GetWorkerWalkthroughByRoom, aShopID, aRoomId);
}

// Identifies the work by its consume worker id, while ChangeWorker identifies it by the returning
// worker. It gives back a message but not the old goods and room, so a caller that needs those has
// to use ChangeWorker or read them beforehand.
bool TWorkerQueueRuleClient::ChangeConsumeWorkerById(const QString& aShopID,
                                                     const QString& aConsumeWorkerID,
                                                     const QString& aReplaceWorkerID,
                                                     const QString& aReplaceWorkerIsNamed,
                                                     QString& OErrorMessage)
{
    return call(TWorkerQueueRule::ChangeConsumeWorkerById, aShopID, aConsumeWorkerID,
                aReplaceWorkerID, aReplaceWorkerIsNamed, OErrorMessage);
}

// Besides the bool there are four text outputs, in the order goods name, named flag, hand brand
// id, consume worker id. oConsumeWorkerID is separate from the input aConsumeWorkerID, so the
// caller can compare the id it asked about with the one it got.
bool TWorkerQueueRuleClient::GetSatisfyCardDataByConsumeWorkerID(
    const QString& aShopID, const QString& aWorkerID, const QString& aConsumeWorkerID,
    bool aIsChangeWorker, QString& oGoodsName, QString& oIsNamed, QString& oHandbrandID,
    QString& oConsumeWorkerID)
{
    return call(TWorkerQueueRule::GetSatisfyCardDataByConsumeWorkerID, aShopID, aWorkerID,
                aConsumeWorkerID, aIsChangeWorker, oGoodsName, oIsNamed, oHandbrandID,
                oConsumeWorkerID);
}

// The receive id leads and the shop comes second, unlike most shop queries in this class.
// aHeadShipTrait is an integer between text arguments, which lets the compiler catch some
// misplaced values but not a swap among the first four.
QString TWorkerQueueRuleClient::GetFirstWorkerByHeadShip(const QString& aReceiveID,
                                                         const QString& aShopId,
                                                         const QString& aHeadShipId,
                                                         const QString& aSex, int aHeadShipTrait,
                                                         const QString& aGoodsId)
{
    return call(TWorkerQueueRule::GetFirstWorkerByHeadShip, aReceiveID, aShopId, aHeadShipId, aSex,
                aHeadShipTrait, aGoodsId);
}

bool TWorkerQueueRuleClient::MarkWorkStateyWorkerId(const QString& aShopID,
                                                    const QString& aWorkerID)
{
    return call(TWorkerQueueRule::MarkWorkStateyWorkerId, aShopID, aWorkerID);
}

OleVariant TWorkerQueueRuleClient::GetWorkerNamedWaitTimeByRoom(const QString& aShopID,
                                                                const QString& aRoomId)
{
    return call(TWorkerQueueRule::GetWorkerNamedWaitTimeByRoom, aShopID, aRoomId);
}

// Takes a list of workers in one text, so one call can serve a whole display instead of a call for
// each worker.
OleVariant TWorkerQueueRuleClient::GetWorkerQueueCurMsgByWorkerIDs(const QString& aShopID,
                                                                   const QString& aWorkerIds)
{
    return call(TWorkerQueueRule::GetWorkerQueueCurMsgByWorkerIDs, aShopID, aWorkerIds);
}

// Three times follow the worker: the moment in question, then the start and the end of the span.
// GetWorkerFirstDestineDate takes the same five arguments, so a caller can follow a true here with
// that call to get the date.
bool TWorkerQueueRuleClient::CheckWorkerIsMakedAnAppointment(const QString& aShopId,
                                                             const QString& aWorkerId,
                                                             const QString& aDateTime,
                                                             const QString& aStartDateTime,
                                                             const QString& aEndDateTime)
{
    return call(TWorkerQueueRule::CheckWorkerIsMakedAnAppointment, aShopId, aWorkerId, aDateTime,
                aStartDateTime, aEndDateTime);
}

// The minutes come back as Currency, a fixed-point type with four decimals, so a part of a minute
// such as 12.5 can be held exactly. Assigning the result to an integer would lose it.
Currency TWorkerQueueRuleClient::GetRemainMinuteByWorkerkID(const QString& aShopId,
                                                            const QString& aWorkerId)
{
    return call(TWorkerQueueRule::GetRemainMinuteByWorkerkID, aShopId, aWorkerId);
}

bool TWorkerQueueRuleClient::CheckWorkerInPriorQueue(const QString& aShopID,
                                                     const QString& aWorkerID)
{
    return call(TWorkerQueueRule::CheckWorkerInPriorQueue, aShopID, aWorkerID);
}

// The room goes between the shop and the hasten time; the rest matches GetWorkerHastenData.
// Leaving the room out doesn't compile, but swapping it with the hasten time does.
OleVariant TWorkerQueueRuleClient::GetWorkerHastenDataByRoomId(const QString& aShopID,
                                                               const QString& aRoomId,
                                                               const QString& aHastenTime,
                                                               int aMinTime)
{
    return call(TWorkerQueueRule::GetWorkerHastenDataByRoomId, aShopID, aRoomId, aHastenTime,
                aMinTime);
}

// The date is returned as text, so the caller has to handle an empty text before parsing it.
QString TWorkerQueueRuleClient::GetWorkerFirstDestineDate(const QString& aShopId,
                                                          const QString& aWorkerId,
                                                          const QString& aDateTime,
                                                          const QString& aStartDateTime,
                                                          const QString& aEndDateTime)
{
    return call(TWorkerQueueRule::GetWorkerFirstDestineDate, aShopId, aWorkerId, aDateTime,
                aStartDateTime, aEndDateTime);
}

// aIdType travels with the id as a third text and isn't checked here.
bool TWorkerQueueRuleClient::CheckDontWorkerByReceiveID(const QString& aReceiveID,
                                                        const QString& aWorkerID,
                                                        const QString& aIdType)
{
    return call(TWorkerQueueRule::CheckDontWorkerByReceiveID, aReceiveID, aWorkerID, aIdType);
}

// Has no result, so the answer is spread over three variables: the worker's state, the queue state
// and the overtime flag. The head ship comes before the worker here, while
// CheckIsOverTimeByWokerId takes the worker first.
void TWorkerQueueRuleClient::GetWorkerState(const QString& aShopID, const QString& aHeadShipId,
                                            const QString& aWorkerId, QString& oWorkerState,
                                            QString& oQueueState, bool& oIsOverTime)
{
    call(TWorkerQueueRule::GetWorkerState, aShopID, aHeadShipId, aWorkerId, oWorkerState,
         oQueueState, oIsOverTime);
}

// Looks up statistics by receive id; GetWQStatisticsInConsumeWorkerAutoID does so by consume
// worker numbers. The two kinds of id are both texts and must not be mixed.
OleVariant TWorkerQueueRuleClient::GetWQStatisticsInRecieveID(const QString& aID)
{
    return call(TWorkerQueueRule::GetWQStatisticsInRecieveID, aID);
}

// aAutoIDS can name several rows in one text, which goes to the server as the caller wrote it.
OleVariant TWorkerQueueRuleClient::GetWQStatisticsInConsumeWorkerAutoID(const QString& aAutoIDS)
{
    return call(TWorkerQueueRule::GetWQStatisticsInConsumeWorkerAutoID, aAutoIDS);
}

// The history counterpart of GetWQStatisticsInConsumeWorkerAutoID, with the same id text. Neither
// falls back on the other here, so a caller unsure where the rows are has to ask both.
OleVariant
TWorkerQueueRuleClient::GetWQStatisticsHistoryInConsumeWorkerAutoID(const QString& aAutoIDS)
{
    return call(TWorkerQueueRule::GetWQStatisticsHistoryInConsumeWorkerAutoID, aAutoIDS);
}

// Pairs with GetWQStatisticsInRecieveID in the same way: same id, history instead of current rows.
OleVariant TWorkerQueueRuleClient::GetWQStatisticsHistoryInRecieveID(const QString& aID)
{
    return call(TWorkerQueueRule::GetWQStatisticsHistoryInRecieveID, aID);
}

int TWorkerQueueRuleClient::GetTurnTimeByGoodsId(const QString& aId)
{
    return call(TWorkerQueueRule::GetTurnTimeByGoodsId, aId);
}

bool TWorkerQueueRuleClient::DevolveWorkerQueueStatisticsData(const QString& aCurShopId)
{
    return call(TWorkerQueueRule::DevolveWorkerQueueStatisticsData, aCurShopId);
}

// Adds a date to DevolveWorkerQueueStatisticsData and puts it before the shop, so the shop moves
// from first to second place.
bool TWorkerQueueRuleClient::DevolveWorkerQueueStatisticsByDate(const QString& aDateTime,
                                                                const QString& aCurShopId)
{
    return call(TWorkerQueueRule::DevolveWorkerQueueStatisticsByDate, aDateTime, aCurShopId);
}

// Integers and texts are mixed among the five outputs: start times, start, end, glom minutes, last
// queue state. The start and the end are texts next to each other, so exchanging them would
// compile and turn the interval round.
void TWorkerQueueRuleClient::GetWorkerQueueLastEndDateTime(
    const QString& aWorkerID, const QString& aHeagShipID, int& oStartTimes, QString& oStartDataTime,
    QString& oEndDataTime, int& oGlomMinutes, QString& oLastQueueState)
{
    call(TWorkerQueueRule::GetWorkerQueueLastEndDateTime, aWorkerID, aHeagShipID, oStartTimes,
         oStartDataTime, oEndDataTime, oGlomMinutes, oLastQueueState);
}

// Answers two questions at once: the result says whether the goods are small goods, and
// oIsTimeGoods is a second, separate flag. A false result therefore doesn't mean that oIsTimeGoods
// is false.
bool TWorkerQueueRuleClient::GetIsSmallGoods(const QString& aGoodsId, bool& oIsTimeGoods)
{
    return call(TWorkerQueueRule::GetIsSmallGoods, aGoodsId, oIsTimeGoods);
}

// The head ships come back as one text, not as rows, so the caller has to split it.
QString TWorkerQueueRuleClient::GetHeadShipListsByWorkerId(const QString& aShopId,
                                                           const QString& aWorkerId)
{
    return call(TWorkerQueueRule::GetHeadShipListsByWorkerId, aShopId, aWorkerId);
}

OleVariant
TWorkerQueueRuleClient::GetVirtualStatisticsInConsumeWorkerAutoID(const QString& aAutoIDS)
{
    return call(TWorkerQueueRule::GetVirtualStatisticsInConsumeWorkerAutoID, aAutoIDS);
}

// Sets a type and a turn time together. ModifyWorkerQueueTypeByIDAndTypeByServe has the same
// parameters but another server method, so the compiler won't show which of them a caller meant.
bool TWorkerQueueRuleClient::ModifyWorkerQueueTypeByIDAndType(const QString& AID,
                                                              const QString& AType, int ATurntime)
{
    return call(TWorkerQueueRule::ModifyWorkerQueueTypeByIDAndType, AID, AType, ATurntime);
}

// The ByCheckout form takes the same id text as the method without that suffix. The suffix selects
// a different server method, not a filter applied here.
OleVariant
TWorkerQueueRuleClient::GetWQStatisticsInConsumeWorkerAutoIDByCheckout(const QString& aAutoIDS)
{
    return call(TWorkerQueueRule::GetWQStatisticsInConsumeWorkerAutoIDByCheckout, aAutoIDS);
}

OleVariant TWorkerQueueRuleClient::GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout(
    const QString& aAutoIDS)
{
    return call(TWorkerQueueRule::GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout, aAutoIDS);
}

OleVariant
TWorkerQueueRuleClient::GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout(const QString& aAutoIDS)
{
    return call(TWorkerQueueRule::GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout, aAutoIDS);
}

// Returns a real TDateTime, not a text, and fills oRoomID in the same call, which saves the caller
// a second lookup of the room. aIsCheckout is sent along with the id, so the caller has to know
// which case the receive record is in.
TDateTime TWorkerQueueRuleClient::GetReceiveDateTimeById(const QString& aReceidId, bool aIsCheckout,
                                                         QString& oRoomID)
{
    return call(TWorkerQueueRule::GetReceiveDateTimeById, aReceidId, aIsCheckout, oRoomID);
}

// The new end time is a text, although GetReceiveDateTimeById hands out a TDateTime; a value taken
// from there needs formatting first.
bool TWorkerQueueRuleClient::ModifyWorkerQueueEndDateTimeByID(const QString& AID,
                                                              const QString& ADateTime)
{
    return call(TWorkerQueueRule::ModifyWorkerQueueEndDateTimeByID, AID, ADateTime);
}

bool TWorkerQueueRuleClient::ModifyWorkerQueueTypeByIDAndTypeByServe(const QString& AID,
                                                                     const QString& AType,
                                                                     int ATurntime)
{
    return call(TWorkerQueueRule::ModifyWorkerQueueTypeByIDAndTypeByServe, AID, AType, ATurntime);
}

// The time is passed as a TDateTime, unlike the text times of most methods here, so no text format
// is involved. The worker comes before the head ship.
bool TWorkerQueueRuleClient::CheckIsOverTimeByWokerId(const QString& pvShopID,
                                                      const QString& pvWorkerId,
                                                      const QString& pvHeadShipId,
                                                      TDateTime pvWorkerQueueDateTime)
{
    return call(TWorkerQueueRule::CheckIsOverTimeByWokerId, pvShopID, pvWorkerId, pvHeadShipId,
                pvWorkerQueueDateTime);
}

// The worker comes before the shop, against the order used by most methods above, and the period
// is an integer.
OleVariant TWorkerQueueRuleClient::GetWorkerNamedClockReward(const QString& pvWorkerID,
                                                             const QString& pvShopID, int pvPeriod)
{
    return call(TWorkerQueueRule::GetWorkerNamedClockReward, pvWorkerID, pvShopID, pvPeriod);
}

// Returns TParams, a set of named values, where GetWorkerNamedClockReward returns a variant; code
// written for one result can't read the other. pvPeriod and pvProportion are both integers, so
// with 7 and 50 a swap would ask for period 50 and proportion 7.
TParams TWorkerQueueRuleClient::GetWorkerNamedClockRewardSamePeriod(const QString& pvWorkerID,
                                                                    const QString& pvShopID,
                                                                    int pvPeriod, int pvProportion)
{
    return call(TWorkerQueueRule::GetWorkerNamedClockRewardSamePeriod, pvWorkerID, pvShopID,
                pvPeriod, pvProportion);
}

// Changes data on behalf of pvUserID, the third text after worker and shop. oMessage goes with the
// bool.
bool TWorkerQueueRuleClient::NamedClockRewardDecTurnTime(const QString& pvWorkerID,
                                                         const QString& pvShopID,
                                                         const QString& pvUserID, QString& oMessage)
{
    return call(TWorkerQueueRule::NamedClockRewardDecTurnTime, pvWorkerID, pvShopID, pvUserID,
                oMessage);
}

// Six deltas go to the server in one call. They share the type OleVariant, so position alone tells
// them apart: queue, statistics, log, dispose, queue statistics, queue log. The two logs, third
// and sixth, are easy to confuse. aType is an input although it stands after the two outputs, and
// with no result returned the caller has to look at oErrorCount.
void TWorkerQueueRuleClient::Save(const OleVariant& aDelta, const OleVariant& aStatisticsDelta,
                                  const OleVariant& aLogDelta, const OleVariant& aDisposeDelta,
                                  const OleVariant& aWorkerQueueStatisticsDelta,
                                  const OleVariant& aWorkerQueueLog, const QString& aCurShopID,
                                  int& oErrorCount, QString& oMessage, int aType)
{
    call(TWorkerQueueRule::Save, aDelta, aStatisticsDelta, aLogDelta, aDisposeDelta,
         aWorkerQueueStatisticsDelta, aWorkerQueueLog, aCurShopID, oErrorCount, oMessage, aType);
}

// Starts with the same six deltas and shop as Save, then adds the time and the aUseWorkerQueue
// flag and brings back fresh queue and state data, so saving and rereading take one call instead
// of several. The outcome is in two parts: oErrorCount and oMessage for the save, oFollowUpError
// for what comes after it. A caller that looks at the first part alone would miss a follow-up
// error. There is no aType here.
void TWorkerQueueRuleClient::SaveAndReload(
    const OleVariant& aDelta, const OleVariant& aStatisticsDelta, const OleVariant& aLogDelta,
    const OleVariant& aDisposeDelta, const OleVariant& aWorkerQueueStatisticsDelta,
    const OleVariant& aWorkerQueueLog, const QString& aCurShopID, const QString& aCurTime,
    bool aUseWorkerQueue, int& oErrorCount, QString& oMessage, OleVariant& oQueue,
    OleVariant& oStates, QString& oFollowUpError)
{
    call(TWorkerQueueRule::SaveAndReload, aDelta, aStatisticsDelta, aLogDelta, aDisposeDelta,
         aWorkerQueueStatisticsDelta, aWorkerQueueLog, aCurShopID, aCurTime, aUseWorkerQueue,
         oErrorCount, oMessage, oQueue, oStates, oFollowUpError);
}

// Sends log rows by themselves, for changes whose log doesn't already travel with Save,
// SaveAndReload or ChangeStateWithLog.
void TWorkerQueueRuleClient::SaveLogData(const OleVariant& aDelta, int& oErrorCount,
                                         QString& oMessage)
{
    call(TWorkerQueueRule::SaveLogData, aDelta, oErrorCount, oMessage);
}

// Both dates come first, then the shop, then the worker.
OleVariant TWorkerQueueRuleClient::GetWorkerQueueLogByDate(const QString& aStartDate,
                                                           const QString& aEndDate,
                                                           const QString& aShopID,
                                                           const QString& aWorkerId)
{
    return call(TWorkerQueueRule::GetWorkerQueueLogByDate, aStartDate, aEndDate, aShopID,
                aWorkerId);
}

// The shop comes before the date here, while GetHByShopID and SaveDataToH take the date first. All
// are texts, so a call moved from one to another needs its arguments turned round.
OleVariant TWorkerQueueRuleClient::GetWorkerQueueHistory(const QString& aShopId,
                                                         const QString& aDate)
{
    return call(TWorkerQueueRule::GetWorkerQueueHistory, aShopId, aDate);
}

OleVariant TWorkerQueueRuleClient::GetHByShopID(const QString& aDate, const QString& aShopID)
{
    return call(TWorkerQueueRule::GetHByShopID, aDate, aShopID);
}

// Uses the same date and shop order as GetHByShopID, so the pair saved under can be used unchanged
// to read.
bool TWorkerQueueRuleClient::SaveDataToH(const QString& aDate, const QString& aShopID)
{
    return call(TWorkerQueueRule::SaveDataToH, aDate, aShopID);
}

// aType narrows the span to one kind of change file; GetWorkerQueueChangeFileDateAndType takes the
// same span and shop without it.
OleVariant TWorkerQueueRuleClient::GetWorkerQueueChangeFile(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID, int aType)
{
    return call(TWorkerQueueRule::GetWorkerQueueChangeFile, aStartDate, aEndDate, aShopID, aType);
}

OleVariant TWorkerQueueRuleClient::GetWorkerQueueChangeFileDateAndType(const QString& aStartDate,
                                                                       const QString& aEndDate,
                                                                       const QString& aShopID)
{
    return call(TWorkerQueueRule::GetWorkerQueueChangeFileDateAndType, aStartDate, aEndDate,
                aShopID);
}

OleVariant TWorkerQueueRuleClient::GetWorkerQueueChangeFileByID(const QString& aID)
{
    return call(TWorkerQueueRule::GetWorkerQueueChangeFileByID, aID);
}

void TWorkerQueueRuleClient::SaveWorkerQueueChangeFile(const OleVariant& aDelta, int& oErrorCount,
                                                       QString& oMessage)
{
    call(TWorkerQueueRule::SaveWorkerQueueChangeFile, aDelta, oErrorCount, oMessage);
}

// The result is one text, not a row, for the given worker and state. No date is passed, so the day
// is not the caller's to choose.
QString
TWorkerQueueRuleClient::GetCurDayLastWorkerQueueLogCausationByWorkerID(const QString& aWorkerID,
                                                                       const QString& aWorkerState)
{
    return call(TWorkerQueueRule::GetCurDayLastWorkerQueueLogCausationByWorkerID, aWorkerID,
                aWorkerState);
}

QString TWorkerQueueRuleClient::GetAutoWorkerQueueLastTimeByShop(const QString& aShopID)
{
    return call(TWorkerQueueRule::GetAutoWorkerQueueLastTimeByShop, aShopID);
}

// Writes the text that GetAutoWorkerQueueLastTimeByShop reads. The time isn't formatted on either
// side here, so it should be written in the form the readers parse.
bool TWorkerQueueRuleClient::UpdateAutoWorkerQueueLastTimeByShop(
    const QString& aShopID, const QString& aAutoWorkerQueueLastTime)
{
    return call(TWorkerQueueRule::UpdateAutoWorkerQueueLastTimeByShop, aShopID,
                aAutoWorkerQueueLastTime);
}

// Both date-times come first, then both times, then shop and worker. Six texts in a row leave the
// order entirely to the caller.
OleVariant TWorkerQueueRuleClient::GetOneDayWQStatisticsByAptoticQueue(
    const QString& aStartDateTime, const QString& aEndDateTime, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aWorkerId)
{
    return call(TWorkerQueueRule::GetOneDayWQStatisticsByAptoticQueue, aStartDateTime, aEndDateTime,
                aStartTime, aEndTime, aShopID, aWorkerId);
}

// Follows the argument order of GetOneDayWQStatisticsByAptoticQueue but stops at the shop: there
// is no worker to narrow it by.
OleVariant TWorkerQueueRuleClient::GetOneDayWQStatisticsByOverTimeByAptoticQueue(
    const QString& aStartDateTime, const QString& aEndDateTime, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID)
{
    return call(TWorkerQueueRule::GetOneDayWQStatisticsByOverTimeByAptoticQueue, aStartDateTime,
                aEndDateTime, aStartTime, aEndTime, aShopID);
}

// Dates and times of day are passed apart, so a span from the 1st 08:00 to the 2nd 02:00 needs
// four texts: the two dates, then "08:00" and "02:00". aIsGetRemoteData is passed on as it is and
// changes nothing on this side.
OleVariant TWorkerQueueRuleClient::GetWorkerQueueStatisticsDetail(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopId, const QString& aWorkerId,
    bool aIsGetRemoteData)
{
    return call(TWorkerQueueRule::GetWorkerQueueStatisticsDetail, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopId, aWorkerId, aIsGetRemoteData);
}

// No shop is passed; the head ship is the narrowing id, and the final number is an integer.
OleVariant TWorkerQueueRuleClient::GetWorkerClockDetail(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aheadshipID,
                                                        int aJiShiChaZhongShiJian)
{
    return call(TWorkerQueueRule::GetWorkerClockDetail, aStartDate, aEndDate, aheadshipID,
                aJiShiChaZhongShiJian);
}

// Takes the same span and number as GetWorkerClockDetail but no head ship, so the number moves up
// to third place.
OleVariant TWorkerQueueRuleClient::GetGratistConsumeDetail(const QString& aStartDate,
                                                           const QString& aEndDate,
                                                           int aJiShiChaZhongShiJian)
{
    return call(TWorkerQueueRule::GetGratistConsumeDetail, aStartDate, aEndDate,
                aJiShiChaZhongShiJian);
}

// The parameter list is identical to that of GetWorkerQueueStatisticsDetail, so a caller can ask
// both with the same values and gets two separate results, which are not merged here.
OleVariant
TWorkerQueueRuleClient::GetVIRTUALSTATISTICS(const QString& aStartDate, const QString& aEndDate,
                                             const QString& aStartTime, const QString& aEndTime,
                                             const QString& aShopId, const QString& aWorkerId,
                                             bool aIsGetRemoteData)
{
    return call(TWorkerQueueRule::GetVIRTUALSTATISTICS, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopId, aWorkerId, aIsGetRemoteData);
}

// The sixth text is a head ship id, where the two detail queries above have a worker id. The types
// match, so a copied call would compile with the wrong id. The answer is one number, not rows.
int TWorkerQueueRuleClient::GetOneDayHumanaAmount(const QString& aStartDate,
                                                  const QString& aEndDate,
                                                  const QString& aStartTime,
                                                  const QString& aEndTime, const QString& aShopId,
                                                  const QString& aMinisterHeadShipID,
                                                  bool aIsGetRemoteData)
{
    return call(TWorkerQueueRule::GetOneDayHumanaAmount, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopId, aMinisterHeadShipID, aIsGetRemoteData);
}

// Three integers come back for one shop: checked today, not checked today, and not checked without
// the day limit. The second and third are easy to exchange. There is no date to pass, unlike
// GetTotalAmountByShopAndDate.
void TWorkerQueueRuleClient::GetOneDayTotalAmountByShop(const QString& aShopID,
                                                        int& oOneDayCheckAount,
                                                        int& oOneDayNoCheckAmount,
                                                        int& oNoCheckAmount)
{
    call(TWorkerQueueRule::GetOneDayTotalAmountByShop, aShopID, oOneDayCheckAount,
         oOneDayNoCheckAmount, oNoCheckAmount);
}

// With the span given by the caller there are just two counts, checked first and unchecked second.
void TWorkerQueueRuleClient::GetTotalAmountByShopAndDate(const QString& aShopID,
                                                         const QString& aStartDate,
                                                         const QString& aEndDate, int& oCheckAount,
                                                         int& oNoCheckAmount)
{
    call(TWorkerQueueRule::GetTotalAmountByShopAndDate, aShopID, aStartDate, aEndDate, oCheckAount,
         oNoCheckAmount);
}

// The last two flags have the same order and meaning as in GetWorkerQueueDataForRoomStateMonitor,
// grouping before the small goods filter; the span is added between them and the shop.
OleVariant TWorkerQueueRuleClient::GetAllWorkerQueueClockAmount(const QString& aShopID,
                                                                const QString& aStartDateTime,
                                                                const QString& aEndDateTime,
                                                                bool aGroupByHeadShip,
                                                                bool IsFilterSmallGoods)
{
    return call(TWorkerQueueRule::GetAllWorkerQueueClockAmount, aShopID, aStartDateTime,
                aEndDateTime, aGroupByHeadShip, IsFilterSmallGoods);
}

// The span comes before the shop here. aIsNotAddColock is phrased in the negative and is sent
// without being inverted, so true asks for the added ones to be left out.
OleVariant TWorkerQueueRuleClient::GetVStatisticsDataByDate(const QString& aStartTime,
                                                            const QString& aEndTime,
                                                            const QString& aShopID,
                                                            bool aIsNotAddColock)
{
    return call(TWorkerQueueRule::GetVStatisticsDataByDate, aStartTime, aEndTime, aShopID,
                aIsNotAddColock);
}

// Shares its parameters with GetVStatisticsDataByDate and GetVStatisticsAddDataByDate. One set of
// arguments serves the three, and the caller combines the results itself.
OleVariant TWorkerQueueRuleClient::GetVStatisticsNamedDataByDate(const QString& aStartTime,
                                                                 const QString& aEndTime,
                                                                 const QString& aShopID,
                                                                 bool aIsNotAddColock)
{
    return call(TWorkerQueueRule::GetVStatisticsNamedDataByDate, aStartTime, aEndTime, aShopID,
                aIsNotAddColock);
}

OleVariant TWorkerQueueRuleClient::GetVStatisticsAddDataByDate(const QString& aStartTime,
                                                               const QString& aEndTime,
                                                               const QString& aShopID,
                                                               bool aIsNotAddColock)
{
    return call(TWorkerQueueRule::GetVStatisticsAddDataByDate, aStartTime, aEndTime, aShopID,
                aIsNotAddColock);
}

// The name comes from the same TWorkerQueueRule that holds the method descriptors used above, so
// the class and its methods are kept in one place.
QString TWorkerQueueRuleClient::ServerClassName() const
{
    return TWorkerQueueRule::Class.toString();
}
