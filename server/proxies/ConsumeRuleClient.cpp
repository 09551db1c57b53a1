/*
 * Relays requests about consumption records, the workers on them, tea bills, case histories and
 * sales figures to the server class TConsumeRule. Each method other than ServerClassName makes a
 * single call with its own descriptor and its arguments, then returns the result or, when void,
 * lets it go. Arguments are not checked, trimmed or quoted on the way, and these methods keep
 * nothing between calls. Failure shows in a bool, an error count or a message where the signature
 * has one. Variants of a query are separate descriptors, so choosing the right method name matters
 * as much as the arguments.
 */
#include "ConsumeRuleClient.h"

#include "methods/ConsumeRuleMethods.h"

// An empty aReceiveID is sent like another value, since there is no early return. A caller that
// wants to spare the server call must test the ID first, and the same holds for the other lookups
// below.
OleVariant TConsumeRuleClient::GetByReceiveID(const QString& aReceiveID)
{
    return call(TConsumeRule::GetByReceiveID, aReceiveID);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerCount(const QString& aClientID)
{
    return call(TConsumeRule::GetConsumeWorkerCount, aClientID);
}

// Client first, then worker. Both are strings, so passing them the other way round compiles and
// asks about a pair that does not exist.
OleVariant TConsumeRuleClient::GetConsumeGoodsCount(const QString& aClientID,
                                                    const QString& aWorkerid)
{
    return call(TConsumeRule::GetConsumeGoodsCount, aClientID, aWorkerid);
}

OleVariant TConsumeRuleClient::GetVConsumeNotCheckOutByID(const QString& aID)
{
    return call(TConsumeRule::GetVConsumeNotCheckOutByID, aID);
}

// The shop leads even though the method name mentions just the receive ID.
OleVariant TConsumeRuleClient::GetRecommendWorkerByReceiveID(const QString& aShopID,
                                                             const QString& aReceiveID)
{
    return call(TConsumeRule::GetRecommendWorkerByReceiveID, aShopID, aReceiveID);
}

// The spelling Recieve is shared with the descriptor in TConsumeRule, so a text search for Receive
// misses this method and its relatives. A rename has to cover both places.
OleVariant TConsumeRuleClient::GetConsumeWorkerByRecieveID(const QString& aID)
{
    return call(TConsumeRule::GetConsumeWorkerByRecieveID, aID);
}

// The auto ID travels as a string, unlike the int key of TClientVisitRuleClient::GetByAutoID. A
// caller holding the number 42 converts it to the text 42 first.
OleVariant TConsumeRuleClient::GetConsumeWorkerByAutoID(const QString& aAutoID)
{
    return call(TConsumeRule::GetConsumeWorkerByAutoID, aAutoID);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerByConsumeID(const QString& aConsumeID)
{
    return call(TConsumeRule::GetConsumeWorkerByConsumeID, aConsumeID);
}

// The room ID comes back as plain text with no flag or message beside it, so an empty string is
// the only hint this signature can give that no room was found.
QString TConsumeRuleClient::GetRoomIDByConsumeID(const QString& aConsumeID)
{
    return call(TConsumeRule::GetRoomIDByConsumeID, aConsumeID);
}

OleVariant TConsumeRuleClient::GetRoomHaveHeadShipWorker(const QString& aRoomID)
{
    return call(TConsumeRule::GetRoomHaveHeadShipWorker, aRoomID);
}

OleVariant TConsumeRuleClient::GetConsumeByAutoID(const QString& aAutoID)
{
    return call(TConsumeRule::GetConsumeByAutoID, aAutoID);
}

OleVariant TConsumeRuleClient::GetConsumeAndStopByAutoID(const QString& aAutoID)
{
    return call(TConsumeRule::GetConsumeAndStopByAutoID, aAutoID);
}

// Gives a bare yes or no, where GetConsumeAndStopByAutoID and GetStopConsumeByAutoID return data
// for the same kind of key. A false carries no reason with it.
bool TConsumeRuleClient::CheckConsumeStopByAutoID(const QString& aAutoID)
{
    return call(TConsumeRule::CheckConsumeStopByAutoID, aAutoID);
}

OleVariant TConsumeRuleClient::GetStopConsumeByAutoID(const QString& aAutoID)
{
    return call(TConsumeRule::GetStopConsumeByAutoID, aAutoID);
}

// Several IDs share one string. It goes through as given, so the separators and quoting must
// already have the form the server expects; nothing here splits, joins or removes duplicates.
OleVariant TConsumeRuleClient::GetConsumeByAutoIDS(const QString& aAutoIDs)
{
    return call(TConsumeRule::GetConsumeByAutoIDS, aAutoIDs);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerByAutoIDS(const QString& aAutoIDS)
{
    return call(TConsumeRule::GetConsumeWorkerByAutoIDS, aAutoIDS);
}

// Has the same signature as GetByReceiveID and differs in the descriptor, so picking the wrong one
// of the two compiles and runs another server method.
OleVariant TConsumeRuleClient::GetInReceiveID(const QString& aReceiveID)
{
    return call(TConsumeRule::GetInReceiveID, aReceiveID);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerInRecieveID(const QString& aID)
{
    return call(TConsumeRule::GetConsumeWorkerInRecieveID, aID);
}

// A QStringList does not convert to this parameter. The caller joins the receive IDs into one
// string beforehand.
OleVariant TConsumeRuleClient::GetVConsumeWorkerInRecieveID(const QString& pvReceiveIds)
{
    return call(TConsumeRule::GetVConsumeWorkerInRecieveID, pvReceiveIds);
}

// The worker's own ID sits between two auto IDs: first the consume-worker row, then the worker,
// then the consume row. Grouping the two auto IDs together would shift the meaning of the last two
// arguments.
OleVariant TConsumeRuleClient::GetConsumeWorkerByAutoIDByWorkerID(
    const QString& aConsumeWorkerAutoID, const QString& aWorkerId, const QString& aConsumeAutoID)
{
    return call(TConsumeRule::GetConsumeWorkerByAutoIDByWorkerID, aConsumeWorkerAutoID, aWorkerId,
                aConsumeAutoID);
}

// Returns void because five figures come back through references. They are not zeroed here, so a
// caller that must tell a missing answer from a real one should set known values before the call.
void TConsumeRuleClient::GetConsumeInfoByReceiveId(
    const QString& aReceiveId, Currency& oTotalBigAmount, Currency& oTotalSmallAmount,
    Currency& oTotalBigMoney, Currency& oTotalSmallMoney, Currency& oTotalMoney)
{
    // The outputs run big amount, small amount, big money, small money, total money. With five
    // Currency references in a row the compiler cannot notice a swap, so this order has to match
    // the descriptor exactly.
    call(TConsumeRule::GetConsumeInfoByReceiveId, aReceiveId, oTotalBigAmount, oTotalSmallAmount,
         oTotalBigMoney, oTotalSmallMoney, oTotalMoney);
}

// The headship that counts for the decision is supplied by the caller; it is not looked up on this
// side.
bool TConsumeRuleClient::GetIsBigGoodsByWorkerForSmart(const QString& aReceiveId,
                                                       const QString& aWorkerID,
                                                       const QString& aMinisterHeadShipId)
{
    return call(TConsumeRule::GetIsBigGoodsByWorkerForSmart, aReceiveId, aWorkerID,
                aMinisterHeadShipId);
}

// Despite the Check prefix the answer is an OleVariant, not a bool. Callers have to unpack it and
// cannot test it the way they test CheckConsumeStopByAutoID.
OleVariant TConsumeRuleClient::CheckRecommendByConsumeID(const QString& aConsumeID,
                                                         const QString& aMinisterHeadShipId)
{
    return call(TConsumeRule::CheckRecommendByConsumeID, aConsumeID, aMinisterHeadShipId);
}

OleVariant TConsumeRuleClient::GetNotCheckOut(const QString& aShopID)
{
    return call(TConsumeRule::GetNotCheckOut, aShopID);
}

OleVariant TConsumeRuleClient::GetNotCheckOutByReceiveId(const QString& aReceiveId,
                                                         const QString& MinisterHeadshipID)
{
    return call(TConsumeRule::GetNotCheckOutByReceiveId, aReceiveId, MinisterHeadshipID);
}

// Takes the same pair as GetNotCheckOutByReceiveId, so a touch caller changes the method name and
// leaves its arguments alone.
OleVariant TConsumeRuleClient::GetNotCheckOutForTouchByReceiveId(const QString& aReceiveId,
                                                                 const QString& aMinisterHeadshipID)
{
    return call(TConsumeRule::GetNotCheckOutForTouchByReceiveId, aReceiveId, aMinisterHeadshipID);
}

OleVariant TConsumeRuleClient::GetRemindBillDate(const QString& aShopID)
{
    return call(TConsumeRule::GetRemindBillDate, aShopID);
}

// Several headship IDs are expected in one string here, while GetNotCheckOutByReceiveId names a
// single one. The type is the same, so only the caller knows which form it has built.
OleVariant TConsumeRuleClient::GetNotCheckOutEnd(const QString& aShopID,
                                                 const QString& aMinisterHeadShipIds)
{
    return call(TConsumeRule::GetNotCheckOutEnd, aShopID, aMinisterHeadShipIds);
}

// No sex is passed although the name mentions it. The shop is the sole argument, so a caller
// cannot ask for one sex through this call.
OleVariant TConsumeRuleClient::GetNotCheckOutEndBySex(const QString& aShopID)
{
    return call(TConsumeRule::GetNotCheckOutEndBySex, aShopID);
}

// The shop precedes the dates here, while GetVByDate and the goods sale reports put the dates
// first. As these are strings throughout, a call copied from one to the other needs its arguments
// reordered by hand.
OleVariant TConsumeRuleClient::GetCheckOutedBetweenDate(const QString& aShopID,
                                                        const QString& aStartDate,
                                                        const QString& aEndDate)
{
    return call(TConsumeRule::GetCheckOutedBetweenDate, aShopID, aStartDate, aEndDate);
}

// IsGetRoomData is not examined on this side; true and false take the same path and differ just in
// the value sent.
OleVariant TConsumeRuleClient::GetNotCheckOutEndByWorkerId(const QString& aShopID,
                                                           const QString& aWorkerID,
                                                           bool IsGetRoomData)
{
    return call(TConsumeRule::GetNotCheckOutEndByWorkerId, aShopID, aWorkerID, IsGetRoomData);
}

OleVariant TConsumeRuleClient::GetPedicureWaitByWorkerId(const QString& aShopID,
                                                         const QString& aWorkerID,
                                                         const QString& aMinisterHeadShipIds)
{
    return call(TConsumeRule::GetPedicureWaitByWorkerId, aShopID, aWorkerID, aMinisterHeadShipIds);
}

OleVariant TConsumeRuleClient::GetVConsumeNotCheckOut(const QString& aShopID,
                                                      const QString& aFilterMinisterHeadShipID)
{
    return call(TConsumeRule::GetVConsumeNotCheckOut, aShopID, aFilterMinisterHeadShipID);
}

// The stop-clock distinction lies in the descriptor, not in an argument. This method,
// GetVConsumeNotCheckOut and GetVConsumeStopClockNotCheckOut take an identical shop and headship
// filter, so a caller chooses among them by name.
OleVariant
TConsumeRuleClient::GetVConsumeNotCheckOutWithOutStopClock(const QString& aShopID,
                                                           const QString& aFilterMinisterHeadShipID)
{
    return call(TConsumeRule::GetVConsumeNotCheckOutWithOutStopClock, aShopID,
                aFilterMinisterHeadShipID);
}

OleVariant
TConsumeRuleClient::GetVConsumeStopClockNotCheckOut(const QString& aShopID,
                                                    const QString& aFilterMinisterHeadShipID)
{
    return call(TConsumeRule::GetVConsumeStopClockNotCheckOut, aShopID, aFilterMinisterHeadShipID);
}

OleVariant TConsumeRuleClient::GetNotCheckOutEndByRoomId(const QString& aShopID,
                                                         const QString& aRoomId)
{
    return call(TConsumeRule::GetNotCheckOutEndByRoomId, aShopID, aRoomId);
}

// Shop, room, worker, headship is a fixed order shared with the three methods that follow and with
// GetConsumeIdByRoomIdByWorkerID and GetLastGoodsIDByWorkerID. Changing it in one of them breaks a
// pattern that callers can otherwise rely on.
OleVariant TConsumeRuleClient::GetNotCheckOutEndByRoomIdByWorkerID(
    const QString& aShopID, const QString& aRoomId, const QString& aWorkerID,
    const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotCheckOutEndByRoomIdByWorkerID, aShopID, aRoomId, aWorkerID,
                aMinisterCostHeadShipId);
}

// Whether ended records count as well is settled by calling this method rather than
// GetNotCheckOutEndByRoomIdByWorkerID; there is no flag for it.
OleVariant TConsumeRuleClient::GetNotCheckOutEndAndIsEndByRoomIdByWorkerID(
    const QString& aShopID, const QString& aRoomId, const QString& aWorkerID,
    const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotCheckOutEndAndIsEndByRoomIdByWorkerID, aShopID, aRoomId,
                aWorkerID, aMinisterCostHeadShipId);
}

OleVariant TConsumeRuleClient::GetVNotCheckOutEndByRoomIdByWorkerID(
    const QString& aShopID, const QString& aRoomId, const QString& aWorkerID,
    const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetVNotCheckOutEndByRoomIdByWorkerID, aShopID, aRoomId, aWorkerID,
                aMinisterCostHeadShipId);
}

OleVariant
TConsumeRuleClient::GetCheckOutEndByRoomIdByWorkerID(const QString& aShopID, const QString& aRoomId,
                                                     const QString& aWorkerID,
                                                     const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetCheckOutEndByRoomIdByWorkerID, aShopID, aRoomId, aWorkerID,
                aMinisterCostHeadShipId);
}

// No shop is passed, unlike GetNotCheckOutEndByWorkerId. The worker comes first and is followed by
// a goods ID, so a habit of writing the shop first would put it in the worker's place.
OleVariant TConsumeRuleClient::GetVConsumeNotCheckOutByWorkerId(const QString& aWorkerId,
                                                                const QString& aDefaultQueueGoodsId)
{
    return call(TConsumeRule::GetVConsumeNotCheckOutByWorkerId, aWorkerId, aDefaultQueueGoodsId);
}

OleVariant TConsumeRuleClient::GetCheckOutEndByAutoIdByWorkerID(const QString& aConsumeAutoId,
                                                                const QString& aWorkerID)
{
    return call(TConsumeRule::GetCheckOutEndByAutoIdByWorkerID, aConsumeAutoId, aWorkerID);
}

// The name mentions a room, but the request carries a receive ID and a worker ID. A caller that
// has just a room must find its receive first.
OleVariant TConsumeRuleClient::GetCheckOutEndByRoomIdByReceiveId(const QString& aReceiveId,
                                                                 const QString& aWorkerID)
{
    return call(TConsumeRule::GetCheckOutEndByRoomIdByReceiveId, aReceiveId, aWorkerID);
}

OleVariant TConsumeRuleClient::GetWQSNotCheckOutEnd(const QString& aShopID,
                                                    const QString& aMinisterHeadShipIds)
{
    return call(TConsumeRule::GetWQSNotCheckOutEnd, aShopID, aMinisterHeadShipIds);
}

OleVariant TConsumeRuleClient::GetNotCheckOutEndByRoomIdForTouch(const QString& aShopID,
                                                                 const QString& aRoomId)
{
    return call(TConsumeRule::GetNotCheckOutEndByRoomIdForTouch, aShopID, aRoomId);
}

// aIsSaveReceiveData comes after the two outputs, so outputs are not last here as they are in
// SaveConsume. Keep the flag at the end when changing the call, because the position is what ties
// it to the descriptor.
void TConsumeRuleClient::Save(const OleVariant& aAllData, int& oErrorCount, QString& oMessage,
                              bool aIsSaveReceiveData)
{
    call(TConsumeRule::Save, aAllData, oErrorCount, oMessage, aIsSaveReceiveData);
}

// Has the same parameters as Save. The checkout path is chosen by the descriptor, so a caller that
// picks Save by mistake gets no compile error and no sign of it in the arguments.
void TConsumeRuleClient::SaveByCheckout(const OleVariant& aAllData, int& oErrorCount,
                                        QString& oMessage, bool aIsSaveReceiveData)
{
    call(TConsumeRule::SaveByCheckout, aAllData, oErrorCount, oMessage, aIsSaveReceiveData);
}

// Takes one delta and has no aIsSaveReceiveData, so a caller cannot say through this method
// whether receive data should be written along with it.
void TConsumeRuleClient::SaveConsume(const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    call(TConsumeRule::SaveConsume, aDelta, oErrorCount, oMessage);
}

// The bool tells success and oMessage can carry an explanation. The state is free text on this
// side, so an unknown value is not stopped before it is sent.
bool TConsumeRuleClient::UpdateState(const QString& aAutoID, const QString& aState,
                                     QString& oMessage)
{
    return call(TConsumeRule::UpdateState, aAutoID, aState, oMessage);
}

// Direction matters: the source receive comes before the target. Turning records from receive A
// over to receive B needs A as aReceiveFromId and B as aReceiveToID, and the reversed pair would
// ask for the opposite move.
void TConsumeRuleClient::SaveTurnData(const OleVariant& aDelta, const OleVariant& aDetailDetla,
                                      const QString& aReceiveFromId, const QString& aReceiveToID,
                                      int& oErrorCount, QString& oMessage)
{
    call(TConsumeRule::SaveTurnData, aDelta, aDetailDetla, aReceiveFromId, aReceiveToID,
         oErrorCount, oMessage);
}

// The consume, tea bill and worker deltas go in one call, which gives them a single error count
// and message. A caller cannot read from oErrorCount alone which of the three a failure belongs
// to.
void TConsumeRuleClient::SaveConsumeAndTeaBillData(const OleVariant& aConsumeDelta,
                                                   const OleVariant& aTeaBillDetla,
                                                   const OleVariant& aConsumeWorkerDelta,
                                                   int aIsParsent, int& oErrorCount,
                                                   QString& oMessage)
{
    // aIsParsent is an int, so values other than 0 and 1 pass through as well.
    call(TConsumeRule::SaveConsumeAndTeaBillData, aConsumeDelta, aTeaBillDetla, aConsumeWorkerDelta,
         aIsParsent, oErrorCount, oMessage);
}

// Five strings are followed by two flags. A call ending in true, false, message means IsStart is
// true and aIsUseTheWatch is false; swapping the flags compiles and asks for the end of a period
// instead of its start.
bool TConsumeRuleClient::UpdateTime(const QString& aConSumeAutoID, const QString& aWorkerID,
                                    const QString& aShopId, const QString& aToReceiveID,
                                    const QString& ToRoomID, bool IsStart, bool aIsUseTheWatch,
                                    QString& oMessage)
{
    return call(TConsumeRule::UpdateTime, aConSumeAutoID, aWorkerID, aShopId, aToReceiveID,
                ToRoomID, IsStart, aIsUseTheWatch, oMessage);
}

// There is no oMessage, so a false result comes without an explanation, unlike UpdateTime.
bool TConsumeRuleClient::UpdateEnterDatetimeByWorkerIdAndRoom(const QString& aWorkerID,
                                                              const QString& aGoodsId,
                                                              const QString& aRoomId)
{
    return call(TConsumeRule::UpdateEnterDatetimeByWorkerIdAndRoom, aWorkerID, aGoodsId, aRoomId);
}

// Handles a list of consume IDs in one string and leaves out the shop, target receive and target
// room of UpdateTime. A caller that needs to name a target has to use UpdateTime for each record.
bool TConsumeRuleClient::UpdateTimeByAutoIdList(const QString& aConSumeAutoIDList,
                                                const QString& aWorkerID, bool IsStart,
                                                bool aIsUseTheWatch, QString& oMessage)
{
    return call(TConsumeRule::UpdateTimeByAutoIdList, aConSumeAutoIDList, aWorkerID, IsStart,
                aIsUseTheWatch, oMessage);
}

// The log delta rides in the same request as the time change, so there is no separate log call to
// forget or to fail on its own. It stands between the flags and oMessage.
bool TConsumeRuleClient::UpdateTimeByAutoIdListWithLog(const QString& aConSumeAutoIDList,
                                                       const QString& aWorkerID, bool IsStart,
                                                       bool aIsUseTheWatch,
                                                       const OleVariant& aLogDelta,
                                                       QString& oMessage)
{
    return call(TConsumeRule::UpdateTimeByAutoIdListWithLog, aConSumeAutoIDList, aWorkerID, IsStart,
                aIsUseTheWatch, aLogDelta, oMessage);
}

// isUp tells which of the two times is meant. No time value is passed, so the caller's clock plays
// no part in this update.
bool TConsumeRuleClient::UpdateConsumeWorkerUpAndDownDateTime(const QString& aConsumeWorkerId,
                                                              bool isUp)
{
    return call(TConsumeRule::UpdateConsumeWorkerUpAndDownDateTime, aConsumeWorkerId, isUp);
}

// Here the caller does supply the time, as text and ahead of the ID.
// UpdateEnterDatetimeByWorkerIdAndRoom, by contrast, offers no way to state one.
bool TConsumeRuleClient::UpdateEnterDatetimeByAutoID(const QString& aDateTime,
                                                     const QString& aAutoID)
{
    return call(TConsumeRule::UpdateEnterDatetimeByAutoID, aDateTime, aAutoID);
}

// The shop comes last, after worker and room, which is the reverse of the room queries above.
QString TConsumeRuleClient::GetFirstStopClockConsumeAutoid(const QString& aWorkerId,
                                                           const QString& aRoomId,
                                                           const QString& aShopId)
{
    return call(TConsumeRule::GetFirstStopClockConsumeAutoid, aWorkerId, aRoomId, aShopId);
}

// One int is the entire answer. No bool or message comes with it, so a caller has to know which
// number the server uses for a shop without entries.
int TConsumeRuleClient::GetLastWalkthroughIndex(const QString& aShopId)
{
    return call(TConsumeRule::GetLastWalkthroughIndex, aShopId);
}

// aAnySex is an argument next to aWorkerSex, so its text is not fixed on this side. The caller
// must use the wording that the server's data uses, or the comparison cannot match.
QString TConsumeRuleClient::GetConsumeWorkerIdByWalkthrough(const QString& aShopId,
                                                            const QString& aWorkerId,
                                                            const QString& aWorkerSex,
                                                            const QString& aAnySex)
{
    return call(TConsumeRule::GetConsumeWorkerIdByWalkthrough, aShopId, aWorkerId, aWorkerSex,
                aAnySex);
}

// aAfterUpdateIndex comes first and aBeferUpdateIndex second. Both are ints, so writing 5, 2 in
// place of 2, 5 compiles and exchanges their roles.
bool TConsumeRuleClient::UpdateWalkthrough(const QString& aShopId, const QString& aUpdateAutoId,
                                           int aAfterUpdateIndex, int aBeferUpdateIndex,
                                           QString& oMessage)
{
    return call(TConsumeRule::UpdateWalkthrough, aShopId, aUpdateAutoId, aAfterUpdateIndex,
                aBeferUpdateIndex, oMessage);
}

OleVariant TConsumeRuleClient::GetVGratisGoodsByReceiveID(const QString& aRoomID)
{
    return call(TConsumeRule::GetVGratisGoodsByReceiveID, aRoomID);
}

// The receive and goods IDs together say what to delete. No row ID is passed, so a caller cannot
// single out one of several rows that share the same pair.
bool TConsumeRuleClient::DelGratistByGoodsid(const QString& aReceive, const QString& Goodsid,
                                             QString& oMessage)
{
    return call(TConsumeRule::DelGratistByGoodsid, aReceive, Goodsid, oMessage);
}

// GetArrivalTea also takes four strings, but its third is the goods type filter and its fourth a
// floor filter. A call copied from one to the other compiles with the last two arguments shifted
// in meaning, so rewrite them when switching.
OleVariant TConsumeRuleClient::GetNonArrivalTea(const QString& aShopID, const QString& aRoomId,
                                                const QString& aChargeTeaTypeID,
                                                const QString& aGoodsType1Fileter)
{
    return call(TConsumeRule::GetNonArrivalTea, aShopID, aRoomId, aChargeTeaTypeID,
                aGoodsType1Fileter);
}

OleVariant TConsumeRuleClient::GetArrivalTea(const QString& aShopID, const QString& aRoomId,
                                             const QString& aGoodsType1Fileter,
                                             const QString& FloorFilter)
{
    return call(TConsumeRule::GetArrivalTea, aShopID, aRoomId, aGoodsType1Fileter, FloorFilter);
}

OleVariant TConsumeRuleClient::GetTeaBillByReceiveID(const QString& aReceiveID)
{
    return call(TConsumeRule::GetTeaBillByReceiveID, aReceiveID);
}

// Worker, then room, then shop, so the shop-first order of the tea queries does not apply. The tea
// type list arrives already formatted by the caller and is not quoted here.
bool TConsumeRuleClient::UpdateTeaBillByRoomID(const QString& aWorkerID, const QString& aRoomID,
                                               const QString& aShopID,
                                               const QString& aFormatDefaultTeaType,
                                               bool IsRemindSchemeTea, QString& oMessage)
{
    return call(TConsumeRule::UpdateTeaBillByRoomID, aWorkerID, aRoomID, aShopID,
                aFormatDefaultTeaType, IsRemindSchemeTea, oMessage);
}

// aId goes between the room and the shop, and teaInfoType before oMessage. The call is therefore
// not UpdateTeaBillByRoomID with extras at the end, and converting one into the other means
// inserting arguments at two places.
bool TConsumeRuleClient::UpdateTeaBillByID(const QString& aWorkerID, const QString& aRoomID,
                                           const QString& aId, const QString& aShopID,
                                           const QString& aFormatDefaultTeaType,
                                           bool IsRemindSchemeTea, int teaInfoType,
                                           QString& oMessage)
{
    return call(TConsumeRule::UpdateTeaBillByID, aWorkerID, aRoomID, aId, aShopID,
                aFormatDefaultTeaType, IsRemindSchemeTea, teaInfoType, oMessage);
}

OleVariant TConsumeRuleClient::GetGratisConsumeByAutoID(const QString& aAutoID)
{
    return call(TConsumeRule::GetGratisConsumeByAutoID, aAutoID);
}

OleVariant TConsumeRuleClient::GetTeaBillByNoCheckout(const QString& aShopID)
{
    return call(TConsumeRule::GetTeaBillByNoCheckout, aShopID);
}

OleVariant TConsumeRuleClient::GetGratisConsumeByReceiveID(const QString& aReceiveID)
{
    return call(TConsumeRule::GetGratisConsumeByReceiveID, aReceiveID);
}

// Differs from GetGratisConsumeByReceiveID by one final letter. Both accept a QString, so a
// mistyped name goes unnoticed by the compiler while a list reaches the method meant for one ID.
OleVariant TConsumeRuleClient::GetGratisConsumeByReceiveIDs(const QString& aReceiveIDs)
{
    return call(TConsumeRule::GetGratisConsumeByReceiveIDs, aReceiveIDs);
}

OleVariant TConsumeRuleClient::GetConsumeByTimeByCheckOutID(const QString& aID)
{
    return call(TConsumeRule::GetConsumeByTimeByCheckOutID, aID);
}

OleVariant TConsumeRuleClient::GetConsumeByCheckOutID(const QString& aID)
{
    return call(TConsumeRule::GetConsumeByCheckOutID, aID);
}

// Local belongs to the descriptor's name. The request still goes through call like the rest, so
// the answer does not come from data kept in this object.
OleVariant TConsumeRuleClient::GetLocalConsumeByCheckOutId(const QString& pvId)
{
    return call(TConsumeRule::GetLocalConsumeByCheckOutId, pvId);
}

OleVariant TConsumeRuleClient::GetLocalConsumeByReceiveIds(const QString& pvReceiveIds)
{
    return call(TConsumeRule::GetLocalConsumeByReceiveIds, pvReceiveIds);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerByCheckOutID(const QString& aID)
{
    return call(TConsumeRule::GetConsumeWorkerByCheckOutID, aID);
}

OleVariant TConsumeRuleClient::GetVConsumeWorkerByCheckOutID(const QString& aID)
{
    return call(TConsumeRule::GetVConsumeWorkerByCheckOutID, aID);
}

// Dates, then shop, then user, an order the goods sale reports below share. An empty aUserID gets
// no special handling here and is sent as an empty string.
OleVariant TConsumeRuleClient::GetVCheckoutPayment(const QString& aStartDate,
                                                   const QString& aEndDate, const QString& aShopID,
                                                   const QString& aUserID)
{
    return call(TConsumeRule::GetVCheckoutPayment, aStartDate, aEndDate, aShopID, aUserID);
}

// The worker leads and no shop is sent, so a caller interested in one shop has no way to say so
// through this query.
OleVariant TConsumeRuleClient::GetVByWorkerIDAndDate(const QString& aWorkerID,
                                                     const QString& BeginDate,
                                                     const QString& EndDate)
{
    return call(TConsumeRule::GetVByWorkerIDAndDate, aWorkerID, BeginDate, EndDate);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerByExpenseCardID(const QString& aCardID)
{
    return call(TConsumeRule::GetConsumeWorkerByExpenseCardID, aCardID);
}

// The period is a feature of this method alone: GetConsumeWorkerByExpenseCardID takes just the
// card, so a caller that starts there cannot bound the dates without switching.
OleVariant TConsumeRuleClient::GetConsumeWorkerByExpenseCardIDAndDate(const QString& aCardID,
                                                                      const QString& aStartDate,
                                                                      const QString& aEndDate)
{
    return call(TConsumeRule::GetConsumeWorkerByExpenseCardIDAndDate, aCardID, aStartDate,
                aEndDate);
}

OleVariant TConsumeRuleClient::GetInExpenseCardID(const QString& aExpenseCardID)
{
    return call(TConsumeRule::GetInExpenseCardID, aExpenseCardID);
}

// Shares its three parameters with GetExpenseCardByCardAndDate. The two ask different server
// methods, so equal arguments do not promise equal results.
OleVariant TConsumeRuleClient::GetInExpenseCardIDByDate(const QString& aExpenseCardID,
                                                        const QString& aStartDate,
                                                        const QString& aEndDate)
{
    return call(TConsumeRule::GetInExpenseCardIDByDate, aExpenseCardID, aStartDate, aEndDate);
}

OleVariant TConsumeRuleClient::GetExpenseCardByCardAndDate(const QString& aExpenseCardID,
                                                           const QString& aStartDate,
                                                           const QString& aEndDate)
{
    return call(TConsumeRule::GetExpenseCardByCardAndDate, aExpenseCardID, aStartDate, aEndDate);
}

// aJiShiChaZhongShiJian is the one int among five strings. It is passed on without a range check,
// so zero and negative values go through too.
OleVariant TConsumeRuleClient::GetConsumeWorkerDuctAll(
    const QString& aStartDataTime, const QString& aEndDateTime, const QString& aWorkerId,
    const QString& aShopId, const QString& aReceiveId, int aJiShiChaZhongShiJian)
{
    return call(TConsumeRule::GetConsumeWorkerDuctAll, aStartDataTime, aEndDateTime, aWorkerId,
                aShopId, aReceiveId, aJiShiChaZhongShiJian);
}

// Takes no shop, receive or aJiShiChaZhongShiJian. Moving a call here from GetConsumeWorkerDuctAll
// drops those three inputs, not just their position.
OleVariant TConsumeRuleClient::GetConsumeWorkerDuctAllByLastReceive(const QString& aStartDataTime,
                                                                    const QString& aEndDateTime,
                                                                    const QString& aWorkerId)
{
    return call(TConsumeRule::GetConsumeWorkerDuctAllByLastReceive, aStartDataTime, aEndDateTime,
                aWorkerId);
}

// Looks the same as GetConsumeWorkerDuctAllByLastReceive from outside: start, end and worker. The
// descriptor is what tells the two apart.
OleVariant TConsumeRuleClient::GetConsumeWorkerDuctAllByDate(const QString& aStartDataTime,
                                                             const QString& aEndDateTime,
                                                             const QString& aWorkerId)
{
    return call(TConsumeRule::GetConsumeWorkerDuctAllByDate, aStartDataTime, aEndDateTime,
                aWorkerId);
}

// Six totals return through references, three as Currency and then three as int. A mix-up between
// the groups is caught by their types, but one inside a group is not. None is cleared here before
// the call.
void TConsumeRuleClient::GetConsumeWorkerDuctSum(
    const QString& aStartDataTime, const QString& aEndDateTime, const QString& aWorkerId,
    const QString& aMinisterID, int aJiShiChaZhongShiJian, Currency& oMoney, Currency& oDeduct,
    Currency& oSatisfiedDedcut, int& oNamedAmount, int& oNoNamedAmount, int& oAddAmount)
{
    // aMinisterID takes the place that the shop has in GetConsumeWorkerDuctAll, so argument lists
    // of the two do not line up after the worker.
    call(TConsumeRule::GetConsumeWorkerDuctSum, aStartDataTime, aEndDateTime, aWorkerId,
         aMinisterID, aJiShiChaZhongShiJian, oMoney, oDeduct, oSatisfiedDedcut, oNamedAmount,
         oNoNamedAmount, oAddAmount);
}

OleVariant TConsumeRuleClient::GetVByDate(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aShopID)
{
    return call(TConsumeRule::GetVByDate, aStartDate, aEndDate, aShopID);
}

// Extends GetVByDate by a user at the end. The first three arguments keep their places, so adding
// a user filter to an existing call means appending one value.
OleVariant TConsumeRuleClient::GetVByDateUserID(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID, const QString& aUserID)
{
    return call(TConsumeRule::GetVByDateUserID, aStartDate, aEndDate, aShopID, aUserID);
}

// The two methods with the A suffix take dates, shop and user. The plain GetGoodsSaleFilterDetail
// pair puts aIsShowAllNoCheckout before the user, so moving between the pairs adds or removes an
// argument in the middle of the list.
OleVariant TConsumeRuleClient::GetGoodsSaleFilterDetailA(const QString& aStartDate,
                                                         const QString& aEndDate,
                                                         const QString& aShopID,
                                                         const QString& aUserID)
{
    return call(TConsumeRule::GetGoodsSaleFilterDetailA, aStartDate, aEndDate, aShopID, aUserID);
}

// No area is passed; the name selects the variant. A caller can ask for this form of the report
// but cannot limit it to one room area.
OleVariant TConsumeRuleClient::GetGoodsSaleFilterDetailAWithRoomArea(const QString& aStartDate,
                                                                     const QString& aEndDate,
                                                                     const QString& aShopID,
                                                                     const QString& aUserID)
{
    return call(TConsumeRule::GetGoodsSaleFilterDetailAWithRoomArea, aStartDate, aEndDate, aShopID,
                aUserID);
}

OleVariant TConsumeRuleClient::GetGoodsSaleDetail(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID,
                                                  const QString& aUserID)
{
    return call(TConsumeRule::GetGoodsSaleDetail, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TConsumeRuleClient::GetGoodsSaleDetailWithRoomArea(const QString& aStartDate,
                                                              const QString& aEndDate,
                                                              const QString& aShopID,
                                                              const QString& aUserID)
{
    return call(TConsumeRule::GetGoodsSaleDetailWithRoomArea, aStartDate, aEndDate, aShopID,
                aUserID);
}

// Option is passed on unread, and no set of permitted values is enforced on this side.
OleVariant TConsumeRuleClient::GetGoodsSaleStatA(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aShopID, int Option)
{
    return call(TConsumeRule::GetGoodsSaleStatA, aStartDate, aEndDate, aShopID, Option);
}

// Has no Option, so a caller coming from GetGoodsSaleStatA gives that choice up.
OleVariant TConsumeRuleClient::GetGoodsSaleStatAWithRoomArea(const QString& aStartDate,
                                                             const QString& aEndDate,
                                                             const QString& aShopID)
{
    return call(TConsumeRule::GetGoodsSaleStatAWithRoomArea, aStartDate, aEndDate, aShopID);
}

// bool and int convert to each other silently, so the last two arguments can be reversed without
// an error. Passing 2, true by mistake arrives as aIsShowAllNoCheckout true and Option 1, and the
// 2 is lost.
OleVariant TConsumeRuleClient::GetGoodsSaleStat(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID, bool aIsShowAllNoCheckout,
                                                int Option)
{
    return call(TConsumeRule::GetGoodsSaleStat, aStartDate, aEndDate, aShopID, aIsShowAllNoCheckout,
                Option);
}

// Keeps aIsShowAllNoCheckout but has no Option, in contrast to GetGoodsSaleStat.
OleVariant TConsumeRuleClient::GetGoodsSaleStatWithRoomArea(const QString& aStartDate,
                                                            const QString& aEndDate,
                                                            const QString& aShopID,
                                                            bool aIsShowAllNoCheckout)
{
    return call(TConsumeRule::GetGoodsSaleStatWithRoomArea, aStartDate, aEndDate, aShopID,
                aIsShowAllNoCheckout);
}

// Both dates come first and then both times. Days 1 to 3 between 08:00 and 20:00 go as day 1, day
// 3, 08:00, 20:00 and not as two date and time pairs.
OleVariant TConsumeRuleClient::GetConInfo(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aStartTime, const QString& aEndTime,
                                          const QString& aShopID, const QString& aUserID,
                                          const QString& aSkipNum, bool aIsFilteredBankBusinessData)
{
    // aSkipNum is a string in spite of its name, so text that is not a number is not rejected
    // here.
    return call(TConsumeRule::GetConInfo, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aUserID, aSkipNum, aIsFilteredBankBusinessData);
}

// Takes no times, so the total cannot be narrowed to the hours that were given to GetConInfo.
OleVariant TConsumeRuleClient::GetConTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID, const QString& aUserID)
{
    return call(TConsumeRule::GetConTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

// Dates, times, shop, user and aIsTotal form the same list in GetConInfoByNamed,
// GetConsumeCheckOutPaymentDetail and GetAllBathAmount. A screen that shows several of these can
// build the arguments once.
OleVariant TConsumeRuleClient::GetConInfoBySex(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aStartTime, const QString& aEndTime,
                                               const QString& aShopID, const QString& aUserID,
                                               bool aIsTotal)
{
    return call(TConsumeRule::GetConInfoBySex, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aUserID, aIsTotal);
}

OleVariant TConsumeRuleClient::GetConInfoByNamed(const QString& aStartDate, const QString& aEndDate,
                                                 const QString& aStartTime, const QString& aEndTime,
                                                 const QString& aShopID, const QString& aUserID,
                                                 bool aIsTotal)
{
    return call(TConsumeRule::GetConInfoByNamed, aStartDate, aEndDate, aStartTime, aEndTime,
                aShopID, aUserID, aIsTotal);
}

OleVariant TConsumeRuleClient::GetGoodsSaleFilterDetail(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID,
                                                        bool aIsShowAllNoCheckout,
                                                        const QString& aUserID)
{
    return call(TConsumeRule::GetGoodsSaleFilterDetail, aStartDate, aEndDate, aShopID,
                aIsShowAllNoCheckout, aUserID);
}

OleVariant TConsumeRuleClient::GetGoodsSaleFilterDetailWithRoomArea(const QString& aStartDate,
                                                                    const QString& aEndDate,
                                                                    const QString& aShopID,
                                                                    bool aIsShowAllNoCheckout,
                                                                    const QString& aUserID)
{
    return call(TConsumeRule::GetGoodsSaleFilterDetailWithRoomArea, aStartDate, aEndDate, aShopID,
                aIsShowAllNoCheckout, aUserID);
}

// With a void return and no output parameters, the signature tells the caller nothing of the
// outcome. Async is part of the name; this method returns when call returns and starts no thread
// of its own.
void TConsumeRuleClient::AsyncNotifyGenerateRoom(const QString& pvShopID)
{
    call(TConsumeRule::AsyncNotifyGenerateRoom, pvShopID);
}

// The type comes first and the value second. Whether the value fits the type is not checked here,
// so the two have to be changed together.
void TConsumeRuleClient::AsyncNotifyGenerateSurcharge(const QString& pvFindType,
                                                      const QString& pvFindValue)
{
    call(TConsumeRule::AsyncNotifyGenerateSurcharge, pvFindType, pvFindValue);
}

// Same single argument as GetByReceiveID, with the checkout variant picked by name.
OleVariant TConsumeRuleClient::GetByReceiveIDByCheckOut(const QString& aReceiveID)
{
    return call(TConsumeRule::GetByReceiveIDByCheckOut, aReceiveID);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerByRecieveIDByCheckout(const QString& aID)
{
    return call(TConsumeRule::GetConsumeWorkerByRecieveIDByCheckout, aID);
}

// Shop, receive, headship and IsSmall are also what GetNotCheckOutRecommendByReceiveID takes, so
// recommended records can be asked for with the arguments already at hand.
OleVariant TConsumeRuleClient::GetNotCheckOutEndByReceiveID(const QString& aShopID,
                                                            const QString& aReceiveID,
                                                            const QString& aMinisterCostHeadShipId,
                                                            bool IsSmall)
{
    return call(TConsumeRule::GetNotCheckOutEndByReceiveID, aShopID, aReceiveID,
                aMinisterCostHeadShipId, IsSmall);
}

// The list form puts its receive IDs in one string where the single form has one ID; the other
// three arguments stay as they are.
OleVariant TConsumeRuleClient::GetNotCheckOutEndByReceiveIDs(const QString& aShopID,
                                                             const QString& aReceiveIDs,
                                                             const QString& aMinisterCostHeadShipId,
                                                             bool IsSmall)
{
    return call(TConsumeRule::GetNotCheckOutEndByReceiveIDs, aShopID, aReceiveIDs,
                aMinisterCostHeadShipId, IsSmall);
}

OleVariant TConsumeRuleClient::GetNotCheckOutRecommendByReceiveID(
    const QString& aShopID, const QString& aReceiveID, const QString& aMinisterCostHeadShipId,
    bool IsSmall)
{
    return call(TConsumeRule::GetNotCheckOutRecommendByReceiveID, aShopID, aReceiveID,
                aMinisterCostHeadShipId, IsSmall);
}

// Nothing on this side asks for confirmation or looks at the record's state before the request
// goes out. A caller must settle both first and then read the bool, with oMessage for the details.
bool TConsumeRuleClient::DeleteConsumeByID(const QString& aConsumeID, QString& oMessage)
{
    return call(TConsumeRule::DeleteConsumeByID, aConsumeID, oMessage);
}

OleVariant TConsumeRuleClient::GetVConsumeWorkerByProirCheckOutID(const QString& aID)
{
    return call(TConsumeRule::GetVConsumeWorkerByProirCheckOutID, aID);
}

OleVariant TConsumeRuleClient::GetByReceiveIDS(const QString& aReceiveIDS)
{
    return call(TConsumeRule::GetByReceiveIDS, aReceiveIDS);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerByRecieveIDS(const QString& aReceiveIDS)
{
    return call(TConsumeRule::GetConsumeWorkerByRecieveIDS, aReceiveIDS);
}

// Amount in the name does not mean a number comes back. The result is an OleVariant, as it is for
// GetOverNightAmount, and has to be unpacked.
OleVariant TConsumeRuleClient::GetBathAmount(const QString& aReceiveID)
{
    return call(TConsumeRule::GetBathAmount, aReceiveID);
}

OleVariant TConsumeRuleClient::GetOverNightAmount(const QString& aReceiveID)
{
    return call(TConsumeRule::GetOverNightAmount, aReceiveID);
}

// Goes from a consume record to its checkout, the opposite way to GetConsumeByCheckOutID. Having
// just a string result, it can name one checkout at the most.
QString TConsumeRuleClient::GetCheckOutIdByConsumeID(const QString& aConsumeId)
{
    return call(TConsumeRule::GetCheckOutIdByConsumeID, aConsumeId);
}

// Many records, one target: the consume ID list comes first and the receive second. The bool is
// the entire report, so it cannot say how many of the listed records were changed.
bool TConsumeRuleClient::UpdateReceiveIDByConsumeIds(const QString& pvConsumeIDs,
                                                     const QString& pvReceiveId)
{
    return call(TConsumeRule::UpdateReceiveIDByConsumeIds, pvConsumeIDs, pvReceiveId);
}

OleVariant TConsumeRuleClient::GetVGratisConsumeByCheckoutID(const QString& pvCheckoutID)
{
    return call(TConsumeRule::GetVGratisConsumeByCheckoutID, pvCheckoutID);
}

// Consume records and their workers are fetched separately.
// GetLocalCheckOutConsumeWorkerByReceiveIds takes the same kind of ID string, and two calls give
// no promise of one consistent moment.
OleVariant TConsumeRuleClient::GetLocalCheckOutConsumeByReceiveIds(const QString& pvReceiveIds)
{
    return call(TConsumeRule::GetLocalCheckOutConsumeByReceiveIds, pvReceiveIds);
}

OleVariant
TConsumeRuleClient::GetLocalCheckOutConsumeWorkerByReceiveIds(const QString& pvReceiveIds)
{
    return call(TConsumeRule::GetLocalCheckOutConsumeWorkerByReceiveIds, pvReceiveIds);
}

// The caller names the receive but gives no time, so the value to be stored is not decided on this
// side.
bool TConsumeRuleClient::UpdateReceiveUpdateTime(const QString& pvReceiveId)
{
    return call(TConsumeRule::UpdateReceiveUpdateTime, pvReceiveId);
}

OleVariant TConsumeRuleClient::GetVCNC_And_WokerNotNull_ByRoomID(const QString& aShopId,
                                                                 const QString& aRoomId)
{
    return call(TConsumeRule::GetVCNC_And_WokerNotNull_ByRoomID, aShopId, aRoomId);
}

OleVariant TConsumeRuleClient::GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall(const QString& aShopId,
                                                                           const QString& aRoomId)
{
    return call(TConsumeRule::GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall, aShopId, aRoomId);
}

OleVariant TConsumeRuleClient::GetHandBrandCostDataByHandBrandID(const QString& aShopId,
                                                                 const QString& aHandBrandId)
{
    return call(TConsumeRule::GetHandBrandCostDataByHandBrandID, aShopId, aHandBrandId);
}

// A start time appears in the name and not among the arguments. Callers cannot set a limit by time
// here, just the shop and the headship.
OleVariant TConsumeRuleClient::GetNotCheckOutEndByStartTime(const QString& aShopID,
                                                            const QString& HeadShipId)
{
    return call(TConsumeRule::GetNotCheckOutEndByStartTime, aShopID, HeadShipId);
}

OleVariant TConsumeRuleClient::GetConsumeWorkerNotCheckOutById(const QString& aShopID,
                                                               const QString& aConsumeWorkerID,
                                                               const QString& aMinisterHeadShipIds)
{
    return call(TConsumeRule::GetConsumeWorkerNotCheckOutById, aShopID, aConsumeWorkerID,
                aMinisterHeadShipIds);
}

// The default workers are one string, formatted by the caller in the same way as the ID lists
// elsewhere in this class.
OleVariant
TConsumeRuleClient::GetVConsumeNotCheckOutByDefaultWorker(const QString& aShopID,
                                                          const QString& aDefaultWorkerList)
{
    return call(TConsumeRule::GetVConsumeNotCheckOutByDefaultWorker, aShopID, aDefaultWorkerList);
}

OleVariant TConsumeRuleClient::GetVCNC_And_WokerNotNull_ByHandBrandID(const QString& aShopId,
                                                                      const QString& aHandBrandId)
{
    return call(TConsumeRule::GetVCNC_And_WokerNotNull_ByHandBrandID, aShopId, aHandBrandId);
}

// Returns a single ID as text where GetNotCheckOutEndByRoomIdByWorkerID returns data for the same
// four keys. The string cannot tell a caller whether more than one record matched.
QString TConsumeRuleClient::GetConsumeIdByRoomIdByWorkerID(const QString& aShopID,
                                                           const QString& aRoomId,
                                                           const QString& aWorkerID,
                                                           const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetConsumeIdByRoomIdByWorkerID, aShopID, aRoomId, aWorkerID,
                aMinisterCostHeadShipId);
}

// Room, goods and worker follow the order in the name, and the headship list is last. No shop is
// passed, so a shop-first habit would shift the arguments along.
OleVariant TConsumeRuleClient::GetConsumeDataByRoomidAndGoodsidAndWorkerID(
    const QString& aRoomID, const QString& aGoodsID, const QString& aWorkerID,
    const QString& aMinisterHeadShipIDs)
{
    return call(TConsumeRule::GetConsumeDataByRoomidAndGoodsidAndWorkerID, aRoomID, aGoodsID,
                aWorkerID, aMinisterHeadShipIDs);
}

OleVariant TConsumeRuleClient::GetNotCheckoutDataByShopID(const QString& aShopID)
{
    return call(TConsumeRule::GetNotCheckoutDataByShopID, aShopID);
}

OleVariant TConsumeRuleClient::GetNotCheckoutRoomListByShopID(const QString& aShopID)
{
    return call(TConsumeRule::GetNotCheckoutRoomListByShopID, aShopID);
}

// Answers for the room as a unit: a false does not say which record is still open. The ID of the
// cleaning goods comes from the caller and is not known here.
bool TConsumeRuleClient::CheckAllcompletedByRoomId(const QString& aShopid, const QString& aRoomID,
                                                   const QString& aCleanGoodsId)
{
    return call(TConsumeRule::CheckAllcompletedByRoomId, aShopid, aRoomID, aCleanGoodsId);
}

OleVariant TConsumeRuleClient::GetExtervalVoiceConsume(const QString& aShopId)
{
    return call(TConsumeRule::GetExtervalVoiceConsume, aShopId);
}

// aType is an int sent without a check of its range. GetVGratisGoodsByPriorType takes the same
// shop, room and type, so both lists can be requested for one selection.
OleVariant TConsumeRuleClient::GetNotCheckOutEndByPriorType(const QString& aShopID,
                                                            const QString& aRoomId, int aType)
{
    return call(TConsumeRule::GetNotCheckOutEndByPriorType, aShopID, aRoomId, aType);
}

OleVariant TConsumeRuleClient::GetVGratisGoodsByPriorType(const QString& aShopID,
                                                          const QString& aRoomID, int aType)
{
    return call(TConsumeRule::GetVGratisGoodsByPriorType, aShopID, aRoomID, aType);
}

// No shop goes with the room, and the special goods IDs are one string. An empty list is sent as
// well, so a caller without special goods should decide whether to ask.
bool TConsumeRuleClient::CheckNotCheckOutForSpecialSwitch(const QString& aRoomId,
                                                          const QString& aSpecialGoodsIds)
{
    return call(TConsumeRule::CheckNotCheckOutForSpecialSwitch, aRoomId, aSpecialGoodsIds);
}

OleVariant TConsumeRuleClient::GetConsumeByRoomID(const QString& pvShopID, const QString& pvRoomID)
{
    return call(TConsumeRule::GetConsumeByRoomID, pvShopID, pvRoomID);
}

OleVariant TConsumeRuleClient::GetConsumeByHandBrandID(const QString& pvShopID,
                                                       const QString& pvHandBrandID)
{
    return call(TConsumeRule::GetConsumeByHandBrandID, pvShopID, pvHandBrandID);
}

OleVariant TConsumeRuleClient::GetHandBrandInfobyRoomID(const QString& pvShopID,
                                                        const QString& pvRoomID)
{
    return call(TConsumeRule::GetHandBrandInfobyRoomID, pvShopID, pvRoomID);
}

OleVariant TConsumeRuleClient::GetNotCheckOutByRoomAndWorker(const QString& aRoomId,
                                                             const QString& aWorkerId)
{
    return call(TConsumeRule::GetNotCheckOutByRoomAndWorker, aRoomId, aWorkerId);
}

// Does for a receive what CheckAllcompletedByRoomId does for a room. The two share their types, so
// a room ID passed here by mistake compiles.
bool TConsumeRuleClient::CheckAllcompletedByReceiveId(const QString& aShopid,
                                                      const QString& aReceiveIdID,
                                                      const QString& aCleanGoodsId)
{
    return call(TConsumeRule::CheckAllcompletedByReceiveId, aShopid, aReceiveIdID, aCleanGoodsId);
}

OleVariant TConsumeRuleClient::GetHandBrandInfobyRoomIDByWorkerId(const QString& pvShopID,
                                                                  const QString& pvRoomID,
                                                                  const QString& pvWorkerId)
{
    return call(TConsumeRule::GetHandBrandInfobyRoomIDByWorkerId, pvShopID, pvRoomID, pvWorkerId);
}

// The expense card form is separate from GetHandBrandInfobyRoomIDByWorkerId and takes the same
// shop, room and worker.
OleVariant TConsumeRuleClient::GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard(
    const QString& pvShopID, const QString& pvRoomID, const QString& pvWorkerId)
{
    return call(TConsumeRule::GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard, pvShopID, pvRoomID,
                pvWorkerId);
}

// Needs a room as well, although the name mentions just the worker.
// GetConsumeByWorkerIDForExpenseCard follows the same order.
OleVariant TConsumeRuleClient::GetConsumeByWorkerID(const QString& pvShopID,
                                                    const QString& pvRoomID,
                                                    const QString& pvWorkerID)
{
    return call(TConsumeRule::GetConsumeByWorkerID, pvShopID, pvRoomID, pvWorkerID);
}

OleVariant TConsumeRuleClient::GetConsumeByWorkerIDForExpenseCard(const QString& pvShopID,
                                                                  const QString& pvRoomID,
                                                                  const QString& pvWorkerID)
{
    return call(TConsumeRule::GetConsumeByWorkerIDForExpenseCard, pvShopID, pvRoomID, pvWorkerID);
}

// The switch is an int, not a bool. A bool argument becomes 0 or 1, and other numbers are passed
// on too.
bool TConsumeRuleClient::UpdateIsStopWalkthrough(const QString& aUpdateAutoId,
                                                 int aIsStopWalkthrough, QString& oMessage)
{
    return call(TConsumeRule::UpdateIsStopWalkthrough, aUpdateAutoId, aIsStopWalkthrough, oMessage);
}

// aAmount is forwarded without a lower limit, so 0 or a negative amount reaches the server. The
// worker list before it is one prepared string.
bool TConsumeRuleClient::UpdateWalkthroughByRoomID(const QString& aShopID, const QString& aRoomID,
                                                   const QString& aDefaultWorkerList, int aAmount,
                                                   QString& oMessage)
{
    return call(TConsumeRule::UpdateWalkthroughByRoomID, aShopID, aRoomID, aDefaultWorkerList,
                aAmount, oMessage);
}

// Continues the argument order of GetConsumeWorkerIdByWalkthrough and appends aGetType and
// aWorkerHeadShipTrait, the first as text and the second as an int. It returns data where that
// method returns one ID.
OleVariant
TConsumeRuleClient::GetWalkthroughByWorkerId(const QString& aShopId, const QString& aWorkerId,
                                             const QString& aWorkerSex, const QString& aAnySex,
                                             const QString& aGetType, int aWorkerHeadShipTrait)
{
    return call(TConsumeRule::GetWalkthroughByWorkerId, aShopId, aWorkerId, aWorkerSex, aAnySex,
                aGetType, aWorkerHeadShipTrait);
}

// This method and the next three take the same shop and headship. Started, named and not yet
// started work are told apart by method name, so check the name first when a list shows the wrong
// group.
OleVariant TConsumeRuleClient::GetStartUnfinishedList(const QString& aShopId,
                                                      const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetStartUnfinishedList, aShopId, aMinisterCostHeadShipId);
}

OleVariant TConsumeRuleClient::GetNotStartNamedWorkerList(const QString& aShopId,
                                                          const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotStartNamedWorkerList, aShopId, aMinisterCostHeadShipId);
}

OleVariant TConsumeRuleClient::GetNotStartWorkerList(const QString& aShopId,
                                                     const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotStartWorkerList, aShopId, aMinisterCostHeadShipId);
}

// Differs from GetNotStartWorkerList in its last word, and both return an OleVariant. The types
// give no hint when the two are confused.
OleVariant TConsumeRuleClient::GetNotStartWorkerData(const QString& aShopId,
                                                     const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotStartWorkerData, aShopId, aMinisterCostHeadShipId);
}

// Adds a second headship after the first. Both are strings, so swapping them is not detected;
// GetYuPaiWorkerListByHeadship has the same trio.
OleVariant
TConsumeRuleClient::GetNotStartWorkerListByHeadship(const QString& aShopId,
                                                    const QString& aMinisterCostHeadShipId,
                                                    const QString& aOneByOneHeadshipId)
{
    return call(TConsumeRule::GetNotStartWorkerListByHeadship, aShopId, aMinisterCostHeadShipId,
                aOneByOneHeadshipId);
}

OleVariant TConsumeRuleClient::GetYuPaiWorkerListByHeadship(const QString& aShopId,
                                                            const QString& aMinisterCostHeadShipId,
                                                            const QString& aOneByOneHeadshipId)
{
    return call(TConsumeRule::GetYuPaiWorkerListByHeadship, aShopId, aMinisterCostHeadShipId,
                aOneByOneHeadshipId);
}

OleVariant TConsumeRuleClient::GetNotClockAmountByHeadShipID(const QString& aShopID,
                                                             const QString& aHeadShipID)
{
    return call(TConsumeRule::GetNotClockAmountByHeadShipID, aShopID, aHeadShipID);
}

OleVariant TConsumeRuleClient::GetNotClockRoomByWorkerID(const QString& aShopID,
                                                         const QString& aWorkerID,
                                                         const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotClockRoomByWorkerID, aShopID, aWorkerID,
                aMinisterCostHeadShipId);
}

// The worker precedes the shop here and in the two methods that follow, whereas
// GetNotClockRoomByWorkerID just above starts with the shop. The result is an OleVariant despite
// the question in the name.
OleVariant TConsumeRuleClient::CheckWorkerIsClock(const QString& aWorkerID, const QString& aShopID,
                                                  bool aIsAll)
{
    return call(TConsumeRule::CheckWorkerIsClock, aWorkerID, aShopID, aIsAll);
}

OleVariant TConsumeRuleClient::GetNotStartClockByWorkerID(const QString& aWorkerID,
                                                          const QString& aShopId,
                                                          const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotStartClockByWorkerID, aWorkerID, aShopId,
                aMinisterCostHeadShipId);
}

OleVariant TConsumeRuleClient::GetNotEndClockByWorkerID(const QString& aWorkerID,
                                                        const QString& aShopId,
                                                        const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetNotEndClockByWorkerID, aWorkerID, aShopId,
                aMinisterCostHeadShipId);
}

// Identifies the work by room and worker, without the shop and headship that
// GetNotEndClockByWorkerID takes.
OleVariant TConsumeRuleClient::GetNotEndClockByRoomAndWorker(const QString& aRoomId,
                                                             const QString& aWorkerId)
{
    return call(TConsumeRule::GetNotEndClockByRoomAndWorker, aRoomId, aWorkerId);
}

OleVariant TConsumeRuleClient::GetAllNotStartConsumeByShop(const QString& aShopId)
{
    return call(TConsumeRule::GetAllNotStartConsumeByShop, aShopId);
}

// The single worker is returned as text, with no message to explain an empty answer.
QString TConsumeRuleClient::GetSingleWorkerByRoomId(const QString& aRoomId,
                                                    const QString& aHeadShipId)
{
    return call(TConsumeRule::GetSingleWorkerByRoomId, aRoomId, aHeadShipId);
}

// The worker in the name is just one of four keys; shop, room and headship are needed as well.
QString TConsumeRuleClient::GetLastGoodsIDByWorkerID(const QString& aShopID, const QString& aRoomId,
                                                     const QString& aWorkerID,
                                                     const QString& aMinisterCostHeadShipId)
{
    return call(TConsumeRule::GetLastGoodsIDByWorkerID, aShopID, aRoomId, aWorkerID,
                aMinisterCostHeadShipId);
}

// Reports through a bool and a message, while SaveConsume fills an error count. Code that handles
// both kinds of save has to look in a different place for failure.
bool TConsumeRuleClient::SaveConsumeWorker(const OleVariant& pvDelta, QString& oMessage)
{
    return call(TConsumeRule::SaveConsumeWorker, pvDelta, oMessage);
}

// Reads the lock and takes none. Nothing here keeps the situation unchanged between this answer
// and a later save, so the save's own result still has to be checked.
bool TConsumeRuleClient::CheckIsLockConsumeWorker(const QString& pvWorkerSysId,
                                                  const QString& pvRoomID)
{
    return call(TConsumeRule::CheckIsLockConsumeWorker, pvWorkerSysId, pvRoomID);
}

void TConsumeRuleClient::SaveByTeaConsumeForRestService(const OleVariant& aAllData,
                                                        int& oErrorCount, QString& oMessage)
{
    call(TConsumeRule::SaveByTeaConsumeForRestService, aAllData, oErrorCount, oMessage);
}

// Takes no worker, and the room comes before the shop. UpdateTeaBillByRoomID starts with a worker,
// so its argument list cannot be reused by just cutting the end.
bool TConsumeRuleClient::CancelTeaBillByRoomID(const QString& aRoomID, const QString& aShopID,
                                               const QString& aFormatDefaultTeaType,
                                               QString& oMessage)
{
    return call(TConsumeRule::CancelTeaBillByRoomID, aRoomID, aShopID, aFormatDefaultTeaType,
                oMessage);
}

OleVariant TConsumeRuleClient::GetTeaStateByReceiveID(const QString& aReceiveID,
                                                      const QString& aFormatDefaultTeaType)
{
    return call(TConsumeRule::GetTeaStateByReceiveID, aReceiveID, aFormatDefaultTeaType);
}

// Six deltas share one type, so a misplaced one compiles and is taken for another table. A
// position cannot be left out either: a caller with no changes for one of them still has to pass a
// variant there.
void TConsumeRuleClient::SaveTeaBill(const OleVariant& aGratisConsumDelta,
                                     const OleVariant& aConsumeDelta,
                                     const OleVariant& aTeaBillDetla,
                                     const OleVariant& aConsumeWorkerDelta,
                                     const OleVariant& aExpenseCardDelta,
                                     const OleVariant& aTicketDetla, int& oErrorCount,
                                     QString& oMessage)
{
    // The order is gratis consume, consume, tea bill, consume worker, expense card, ticket,
    // followed by the two outputs. Keep it identical to the parameter list above, as position is
    // all that tells the deltas apart.
    call(TConsumeRule::SaveTeaBill, aGratisConsumDelta, aConsumeDelta, aTeaBillDetla,
         aConsumeWorkerDelta, aExpenseCardDelta, aTicketDetla, oErrorCount, oMessage);
}

OleVariant TConsumeRuleClient::GetTeaInfoByRoomID(const QString& pvShopID, const QString& pvRoomID,
                                                  const QString& pvFormatDefaultTeaType)
{
    return call(TConsumeRule::GetTeaInfoByRoomID, pvShopID, pvRoomID, pvFormatDefaultTeaType);
}

// Does by hand brand what GetTeaInfoByRoomID does by room. The middle argument is a string in
// both, so a room ID given here is not refused on this side.
OleVariant TConsumeRuleClient::GetTeaInfoByHandBrandID(const QString& pvShopID,
                                                       const QString& pvHandBrandID,
                                                       const QString& pvFormatDefaultTeaType)
{
    return call(TConsumeRule::GetTeaInfoByHandBrandID, pvShopID, pvHandBrandID,
                pvFormatDefaultTeaType);
}

OleVariant
TConsumeRuleClient::GetConsumeCaseHistroryByReceiveId(const QString& aReceiveId,
                                                      const QString& aMinisterHeadShipIDs)
{
    return call(TConsumeRule::GetConsumeCaseHistroryByReceiveId, aReceiveId, aMinisterHeadShipIDs);
}

// aType says how aValue is to be read, so neither is of use without the other. aCount is text: a
// limit of ten goes as the string 10, and a plain int does not convert to it.
OleVariant TConsumeRuleClient::GetVConsumeCaseHistory(const QString& aType, const QString& aValue,
                                                      const QString& aShopId, const QString& aCount)
{
    return call(TConsumeRule::GetVConsumeCaseHistory, aType, aValue, aShopId, aCount);
}

// Has no aCount, so the number of rows cannot be limited from here.
OleVariant TConsumeRuleClient::GetVConsumeCaseHistoryByNotCheckout(const QString& aType,
                                                                   const QString& aValue,
                                                                   const QString& aShopId)
{
    return call(TConsumeRule::GetVConsumeCaseHistoryByNotCheckout, aType, aValue, aShopId);
}

OleVariant TConsumeRuleClient::GetConsumeCaseHistoryById(const QString& aId)
{
    return call(TConsumeRule::GetConsumeCaseHistoryById, aId);
}

void TConsumeRuleClient::SaveConsumeCaseHistory(const OleVariant& aDelta, int& oErrorCount,
                                                QString& oMessage)
{
    call(TConsumeRule::SaveConsumeCaseHistory, aDelta, oErrorCount, oMessage);
}

// Expects the consume record's ID, while GetConsumeCaseHistoryById expects the history's own. Both
// are strings, so mixing them up leads to a lookup with a foreign key and no compile error.
OleVariant TConsumeRuleClient::GetConsumeCaseHistoryByConsumeId(const QString& aConsumeId)
{
    return call(TConsumeRule::GetConsumeCaseHistoryByConsumeId, aConsumeId);
}

// Receive, consume and history changes leave in one request and share one error count and message.
// Three separate saves could leave the caller with part of them done and the rest refused.
void TConsumeRuleClient::SaveConsumeCaseHistoryForSmart(const OleVariant& aReceiveDelta,
                                                        const OleVariant& aConsumeDelta,
                                                        const OleVariant& aConsumeCaseHistoryDelta,
                                                        int& oErrorCount, QString& oMessage)
{
    call(TConsumeRule::SaveConsumeCaseHistoryForSmart, aReceiveDelta, aConsumeDelta,
         aConsumeCaseHistoryDelta, oErrorCount, oMessage);
}

OleVariant TConsumeRuleClient::GetConsumeCaseHistoryInfoMsgByConsumeId(const QString& aConsumeId)
{
    return call(TConsumeRule::GetConsumeCaseHistoryInfoMsgByConsumeId, aConsumeId);
}

// The receive and client IDs are passed beside the delta, and nothing here compares them with what
// the delta holds.
void TConsumeRuleClient::SaveConsumeCaseHistoryBindReceive(const OleVariant& aDelta,
                                                           const QString& aReceiveID,
                                                           const QString& aClientId,
                                                           int& oErrorCount, QString& oMessage)
{
    call(TConsumeRule::SaveConsumeCaseHistoryBindReceive, aDelta, aReceiveID, aClientId,
         oErrorCount, oMessage);
}

// Message data comes back as an OleVariant, not as a ready string, and the same is true of the
// form that takes a consume ID.
OleVariant TConsumeRuleClient::GetConsumeCaseHistoryInfoMsgByReceiveId(const QString& aReceiveId)
{
    return call(TConsumeRule::GetConsumeCaseHistoryInfoMsgByReceiveId, aReceiveId);
}

OleVariant TConsumeRuleClient::GetWorkerGoodsPrintData(const QString& aShopID)
{
    return call(TConsumeRule::GetWorkerGoodsPrintData, aShopID);
}

// Fetching with GetWorkerGoodsPrintData takes no log, so recording a print is this second call. If
// it is left out, the fetch alone gives the server no word from this side that the print took
// place.
void TConsumeRuleClient::SaveWorkerGoodsPrintLog(const OleVariant& aDelta, int& oErrorCount,
                                                 QString& oMessage)
{
    call(TConsumeRule::SaveWorkerGoodsPrintLog, aDelta, oErrorCount, oMessage);
}

void TConsumeRuleClient::SaveConsumeChangeLog(const OleVariant& aDelta, int& oErrorCount,
                                              QString& oErrorMsg)
{
    call(TConsumeRule::SaveConsumeChangeLog, aDelta, oErrorCount, oErrorMsg);
}

// Reads what SaveConsumeChangeLog stores, by shop and then period. The shop comes first, so the
// date-first order of the sales reports does not fit.
OleVariant TConsumeRuleClient::GetConsumeChangeLog(const QString& aShopID,
                                                   const QString& aStartDate,
                                                   const QString& aEndDate)
{
    return call(TConsumeRule::GetConsumeChangeLog, aShopID, aStartDate, aEndDate);
}

// Four Currency outputs follow six inputs, in the order big, small, spice, minister. aSpiceType
// stands between aMinisterID and aJiShiChaZhongShiJian, which makes the inputs those of
// GetConsumeWorkerDuctSum with one string inserted.
void TConsumeRuleClient::GetConsumeWorkerAmount(
    const QString& aStartDataTime, const QString& aEndDateTime, const QString& aWorkerId,
    const QString& aMinisterID, const QString& aSpiceType, int aJiShiChaZhongShiJian,
    Currency& oBigAmount, Currency& oSmallAmount, Currency& oSpiceAmount, Currency& oMinisterAmount)
{
    call(TConsumeRule::GetConsumeWorkerAmount, aStartDataTime, aEndDateTime, aWorkerId, aMinisterID,
         aSpiceType, aJiShiChaZhongShiJian, oBigAmount, oSmallAmount, oSpiceAmount,
         oMinisterAmount);
}

// Dates first and shop last, whereas the four reports that take just a shop and two dates further
// down start with the shop.
OleVariant TConsumeRuleClient::GetClockInfoByTime(const QString& aStartDate,
                                                  const QString& aEndDate, const QString& aShopID)
{
    return call(TConsumeRule::GetClockInfoByTime, aStartDate, aEndDate, aShopID);
}

OleVariant TConsumeRuleClient::GetConsumeCheckOutPaymentDetail(
    const QString& aStartDate, const QString& aEndDate, const QString& aStartTime,
    const QString& aEndTime, const QString& aShopID, const QString& aUserID, bool aIsTotal)
{
    return call(TConsumeRule::GetConsumeCheckOutPaymentDetail, aStartDate, aEndDate, aStartTime,
                aEndTime, aShopID, aUserID, aIsTotal);
}

// Shop, start, end is the order from here through GetRevenueDataByShopAndDate, so these four
// reports can be fed from one set of values.
OleVariant TConsumeRuleClient::GetDayConsumeDataByDateAndShopID(const QString& aShopID,
                                                                const QString& aStartDate,
                                                                const QString& aEndDate)
{
    return call(TConsumeRule::GetDayConsumeDataByDateAndShopID, aShopID, aStartDate, aEndDate);
}

OleVariant TConsumeRuleClient::GetTimePhaseConsumeGoodsTypeDataByDateAndShopID(
    const QString& aShopID, const QString& aStartDate, const QString& aEndDate)
{
    return call(TConsumeRule::GetTimePhaseConsumeGoodsTypeDataByDateAndShopID, aShopID, aStartDate,
                aEndDate);
}

// Works on goods, where GetTimePhaseConsumeGoodsTypeDataByDateAndShopID works on goods types. The
// names differ by one word and the arguments not at all.
OleVariant TConsumeRuleClient::GetTimePhaseConsumeGoodsDataByDateAndShopID(
    const QString& aShopID, const QString& aStartDate, const QString& aEndDate)
{
    return call(TConsumeRule::GetTimePhaseConsumeGoodsDataByDateAndShopID, aShopID, aStartDate,
                aEndDate);
}

OleVariant TConsumeRuleClient::GetRevenueDataByShopAndDate(const QString& aShopID,
                                                           const QString& aStartDate,
                                                           const QString& aEndDate)
{
    return call(TConsumeRule::GetRevenueDataByShopAndDate, aShopID, aStartDate, aEndDate);
}

// Worker before shop, like GetConsumeWorkerDuctAll but without the receive ID that stands before
// the int there.
OleVariant TConsumeRuleClient::GetWorkerClcokDetail(const QString& aStartDataTime,
                                                    const QString& aEndDateTime,
                                                    const QString& aWorkerId,
                                                    const QString& aShopId,
                                                    int aJiShiChaZhongShiJian)
{
    return call(TConsumeRule::GetWorkerClcokDetail, aStartDataTime, aEndDateTime, aWorkerId,
                aShopId, aJiShiChaZhongShiJian);
}

// pvCol comes after the user and is not compared with a list of known columns here, so a
// misspelled one is left for the server to deal with.
OleVariant TConsumeRuleClient::GetCheckoutPaymentByRowToCol(const QString& pvStartDate,
                                                            const QString& pvEndDate,
                                                            const QString& pvShopID,
                                                            const QString& pvUserID,
                                                            const QString& pvCol)
{
    return call(TConsumeRule::GetCheckoutPaymentByRowToCol, pvStartDate, pvEndDate, pvShopID,
                pvUserID, pvCol);
}

OleVariant TConsumeRuleClient::GetCheckoutTicket(const QString& pvStartDate,
                                                 const QString& pvEndDate, const QString& pvShopID,
                                                 const QString& pvUserID)
{
    return call(TConsumeRule::GetCheckoutTicket, pvStartDate, pvEndDate, pvShopID, pvUserID);
}

OleVariant TConsumeRuleClient::GetAllBathAmount(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aStratTime, const QString& aEndTime,
                                                const QString& aShopID, const QString& aUserID,
                                                bool aIsTotal)
{
    return call(TConsumeRule::GetAllBathAmount, aStartDate, aEndDate, aStratTime, aEndTime, aShopID,
                aUserID, aIsTotal);
}

// Takes the same four strings as GetConsumeTicketByUserId, so goods and tickets for one user and
// period can be requested side by side. GetGoodsSaleStat has no user at all.
OleVariant TConsumeRuleClient::GetGoodsSaleStatByUserId(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID,
                                                        const QString& aUserId)
{
    return call(TConsumeRule::GetGoodsSaleStatByUserId, aStartDate, aEndDate, aShopID, aUserId);
}

OleVariant TConsumeRuleClient::GetConsumeTicketByUserId(const QString& aStartDate,
                                                        const QString& aEndDate,
                                                        const QString& aShopID,
                                                        const QString& aUserId)
{
    return call(TConsumeRule::GetConsumeTicketByUserId, aStartDate, aEndDate, aShopID, aUserId);
}

// Takes the class name from the same TConsumeRule that supplies the method descriptors. Writing
// the name out here as a literal would let the two drift apart when the server class is renamed.
QString TConsumeRuleClient::ServerClassName() const
{
    return TConsumeRule::Class.toString();
}
