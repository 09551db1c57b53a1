/*
 * Turns calls about receives, hand brands, hung receives, payments and checkout reports into
 * server requests. A method hands the TReceiveRule descriptor of its own name and its arguments,
 * in declared order, to the inherited call, and the result is converted to the method's return
 * type. Row data comes back as an OleVariant, checks and direct updates answer with a bool, and
 * change sets go out as OleVariants. The code keeps no state between calls, so any sequence a
 * business step needs, such as reading a lock before a change, is up to the caller.
 */
#include "ReceiveRuleClient.h"

#include "methods/ReceiveRuleMethods.h"

OleVariant TReceiveRuleClient::GetByID(const QString& aID)
{
    return call(TReceiveRule::GetByID, aID);
}

// The ids go out as one string, so separators and quoting must already be in place when it
// arrives; it isn't split or checked here.
OleVariant TReceiveRuleClient::GetByIDs(const QString& aIds)
{
    return call(TReceiveRule::GetByIDs, aIds);
}

OleVariant TReceiveRuleClient::GetNotCheckOut(const QString& aShopID)
{
    return call(TReceiveRule::GetNotCheckOut, aShopID);
}

OleVariant TReceiveRuleClient::GetNotCheckOutDataTime(const QString& aShopID)
{
    return call(TReceiveRule::GetNotCheckOutDataTime, aShopID);
}

OleVariant TReceiveRuleClient::GetNotCheckOutAndJoin(const QString& aShopID)
{
    return call(TReceiveRule::GetNotCheckOutAndJoin, aShopID);
}

// Differs from GetNotCheckOutAndJoin in the descriptor alone, so the choice between the two
// results is made by which method is called.
OleVariant TReceiveRuleClient::GetNotCheckOutAndJoinNotNull(const QString& aShopID)
{
    return call(TReceiveRule::GetNotCheckOutAndJoinNotNull, aShopID);
}

// Shop first, room second. GetHandBrandByRoomID and GetRoomReceivePayState take the same two ids
// the other way round, and with two QStrings the compiler can't notice a swap.
OleVariant TReceiveRuleClient::GetNotCheckOutRoom(const QString& aShopID, const QString& aRoomID)
{
    return call(TReceiveRule::GetNotCheckOutRoom, aShopID, aRoomID);
}

OleVariant TReceiveRuleClient::GetNotCheckOutHandBrand(const QString& aShopID,
                                                       const QString& aHandBrandID)
{
    return call(TReceiveRule::GetNotCheckOutHandBrand, aShopID, aHandBrandID);
}

// aGetIsCheckOut is forwarded as given. There is no branch on it here, so both values reach the
// same server method.
OleVariant TReceiveRuleClient::GetNotCheckOutID(const QString& aShopID, const QString& aID,
                                                bool aGetIsCheckOut)
{
    return call(TReceiveRule::GetNotCheckOutID, aShopID, aID, aGetIsCheckOut);
}

OleVariant TReceiveRuleClient::GetNotCheckOutJoinID(const QString& aShopID, const QString& aJoinID,
                                                    bool aIsAutoLoadByJoinId)
{
    return call(TReceiveRule::GetNotCheckOutJoinID, aShopID, aJoinID, aIsAutoLoadByJoinId);
}

OleVariant TReceiveRuleClient::GetNotCheckOutPart(const QString& aShopID)
{
    return call(TReceiveRule::GetNotCheckOutPart, aShopID);
}

// Takes the same ids in the same order as GetNotCheckOutRoom, but names a separate server method.
OleVariant TReceiveRuleClient::GetNotCheckOutRoomAddFlag(const QString& aShopID,
                                                         const QString& aRoomID)
{
    return call(TReceiveRule::GetNotCheckOutRoomAddFlag, aShopID, aRoomID);
}

OleVariant TReceiveRuleClient::GetNotCheckOutHandBrandAddFlag(const QString& aShopID,
                                                              const QString& aHandBrandID)
{
    return call(TReceiveRule::GetNotCheckOutHandBrandAddFlag, aShopID, aHandBrandID);
}

// cRPriorType travels as a plain int beside aID; a number outside the expected set isn't caught on
// this side.
OleVariant TReceiveRuleClient::GetNotCheckOutByPriorType(const QString& aShopID, const QString& aID,
                                                         int cRPriorType)
{
    return call(TReceiveRule::GetNotCheckOutByPriorType, aShopID, aID, cRPriorType);
}

// Sends the same three values as GetNotCheckOutByPriorType but answers with a bool, for callers
// that need no rows.
bool TReceiveRuleClient::CheckNotCheckOutByPriorType(const QString& aShopID, const QString& aID,
                                                     int cRPriorType)
{
    return call(TReceiveRule::CheckNotCheckOutByPriorType, aShopID, aID, cRPriorType);
}

OleVariant TReceiveRuleClient::GetByIDByCheckout(const QString& aID)
{
    return call(TReceiveRule::GetByIDByCheckout, aID);
}

// Puts the shop id ahead of the id list, unlike GetByIDs, which sends the list alone.
OleVariant TReceiveRuleClient::GetNotCheckOutByIDs(const QString& aShopID, const QString& aIds)
{
    return call(TReceiveRule::GetNotCheckOutByIDs, aShopID, aIds);
}

OleVariant TReceiveRuleClient::GetVReceiveNotCheckOut(const QString& aShopID)
{
    return call(TReceiveRule::GetVReceiveNotCheckOut, aShopID);
}

// The search text and its type number are passed on as they are; no value of pvType gets special
// treatment here.
OleVariant TReceiveRuleClient::FindReceive(const QString& pvValue, int pvType)
{
    return call(TReceiveRule::FindReceive, pvValue, pvType);
}

bool TReceiveRuleClient::CheckIsCheckOutByReceiveId(const QString& aReceiveId)
{
    return call(TReceiveRule::CheckIsCheckOutByReceiveId, aReceiveId);
}

QString TReceiveRuleClient::GetRoomIdByReceiveId(const QString& aReceiveId)
{
    return call(TReceiveRule::GetRoomIdByReceiveId, aReceiveId);
}

OleVariant TReceiveRuleClient::GetHandBrandByRoomID(const QString& aRoomID, const QString& aShopID)
{
    return call(TReceiveRule::GetHandBrandByRoomID, aRoomID, aShopID);
}

// The state arrives as text rather than a number, so callers compare strings. The room comes
// before the shop.
QString TReceiveRuleClient::GetRoomReceivePayState(const QString& aRoomID, const QString& aShopID)
{
    return call(TReceiveRule::GetRoomReceivePayState, aRoomID, aShopID);
}

// The time is returned as a string, so a caller that calculates with it has to parse it first.
QString TReceiveRuleClient::GetLastCheckoutTimeByHandBrand(const QString& aHandBrandId, int aHour)
{
    return call(TReceiveRule::GetLastCheckoutTimeByHandBrand, aHandBrandId, aHour);
}

// Receive rows and destine rows go out in one request, and a single error count and message cover
// both. The return type is void, so those two references are how a caller learns the outcome.
void TReceiveRuleClient::Save(const OleVariant& aReceiveDelta, const OleVariant& aDestineDelta,
                              int& oErrorCount, QString& oMessage)
{
    call(TReceiveRule::Save, aReceiveDelta, aDestineDelta, oErrorCount, oMessage);
}

// The parameter list equals that of Save, so calling one in place of the other compiles; what
// differs is the server method that handles the rows.
void TReceiveRuleClient::SaveByCheckout(const OleVariant& aReceiveDelta,
                                        const OleVariant& aDestineDelta, int& oErrorCount,
                                        QString& oMessage)
{
    call(TReceiveRule::SaveByCheckout, aReceiveDelta, aDestineDelta, oErrorCount, oMessage);
}

// The consume set sits between the receive and destine sets. In Save the destine set is second, so
// copying that argument order here would put its rows in the consume slot, and as all are
// OleVariants the compiler would accept it.
void TReceiveRuleClient::SaveByCreate(const OleVariant& aReceiveDelta,
                                      const OleVariant& aConsumeDelta,
                                      const OleVariant& aDestineDelta, int& oErrorCount,
                                      QString& oMessage)
{
    call(TReceiveRule::SaveByCreate, aReceiveDelta, aConsumeDelta, aDestineDelta, oErrorCount,
         oMessage);
}

// The second change set holds consume rows, whereas the second one of Save holds destine rows.
void TReceiveRuleClient::SaveAndConsume(const OleVariant& aReceiveDelta,
                                        const OleVariant& aConsumeDelta, int& oErrorCount,
                                        QString& oMessage)
{
    call(TReceiveRule::SaveAndConsume, aReceiveDelta, aConsumeDelta, oErrorCount, oMessage);
}

void TReceiveRuleClient::SaveReceiveFast(const OleVariant& aDelta, int& oErrorCount,
                                         QString& oMessage)
{
    call(TReceiveRule::SaveReceiveFast, aDelta, oErrorCount, oMessage);
}

// The three ids are sent in addition to the change set. With "R1", "12" and "305" as arguments, R1
// fills the receive slot, 12 the room slot and 305 the hand-brand slot; UpdateHandBrandId expects
// the last two in the opposite order.
void TReceiveRuleClient::SaveAndChangeConsumeRoom(const OleVariant& aReceiveDelta,
                                                  const QString& aReceiveID, const QString& aRoomID,
                                                  const QString& aHandBrandID, int& oErrorCount,
                                                  QString& oMessage)
{
    call(TReceiveRule::SaveAndChangeConsumeRoom, aReceiveDelta, aReceiveID, aRoomID, aHandBrandID,
         oErrorCount, oMessage);
}

// Matches SaveAndChangeConsumeRoom except that the destine set is inserted directly after the
// receive set, ahead of the ids.
void TReceiveRuleClient::SaveAndChangeConsumeRoomWithDestine(
    const OleVariant& aReceiveDelta, const OleVariant& aDestineDelta, const QString& aReceiveID,
    const QString& aRoomID, const QString& aHandBrandID, int& oErrorCount, QString& oMessage)
{
    call(TReceiveRule::SaveAndChangeConsumeRoomWithDestine, aReceiveDelta, aDestineDelta,
         aReceiveID, aRoomID, aHandBrandID, oErrorCount, oMessage);
}

// The upload set comes first here, before the receive and destine sets, so the arguments of Save
// can't simply be extended at the end.
void TReceiveRuleClient::SaveByDelete(const OleVariant& aDataUpLoadDelta,
                                      const OleVariant& aReceiveDelta,
                                      const OleVariant& aDestineDelta, int& oErrorCount,
                                      QString& oMessage)
{
    call(TReceiveRule::SaveByDelete, aDataUpLoadDelta, aReceiveDelta, aDestineDelta, oErrorCount,
         oMessage);
}

// Extends SaveByDelete by aSynReceiveAction, placed after the destine set and before the output
// parameters. It is an OleVariant like its neighbours, so its type doesn't tell what it has to
// contain.
void TReceiveRuleClient::SaveByDeleteNew(const OleVariant& aDataUpLoadDelta,
                                         const OleVariant& aReceiveDelta,
                                         const OleVariant& aDestineDelta,
                                         const OleVariant& aSynReceiveAction, int& oErrorCount,
                                         QString& oMessage)
{
    call(TReceiveRule::SaveByDeleteNew, aDataUpLoadDelta, aReceiveDelta, aDestineDelta,
         aSynReceiveAction, oErrorCount, oMessage);
}

// The receive ids arrive as one string ahead of four change sets, with the expense-card set last.
// One error count and message stand for the whole request.
void TReceiveRuleClient::DeleteByExpenseCard(const QString& aReceiveIDs,
                                             const OleVariant& aDataUpLoadDelta,
                                             const OleVariant& aReceiveDelta,
                                             const OleVariant& aDestineDelta,
                                             const OleVariant& aExpenseCardDelta, int& oErrorCount,
                                             QString& oMessage)
{
    call(TReceiveRule::DeleteByExpenseCard, aReceiveIDs, aDataUpLoadDelta, aReceiveDelta,
         aDestineDelta, aExpenseCardDelta, oErrorCount, oMessage);
}

// The amount is sent as text, whereas UpdateAmount sends ints; whether the text is a number isn't
// checked here.
bool TReceiveRuleClient::UpdatePersonAmountByReceiveID(const QString& pvReceiveID,
                                                       const QString& pvAmount)
{
    return call(TReceiveRule::UpdatePersonAmountByReceiveID, pvReceiveID, pvAmount);
}

// The total comes before the male amount: a call with 5 and 2 sends 5 as the total and 2 as the
// male part. That the part doesn't exceed the total isn't checked on this side.
bool TReceiveRuleClient::UpdateAmount(const QString& aReceiveId, int aTotalAmount, int aMaleAmount)
{
    return call(TReceiveRule::UpdateAmount, aReceiveId, aTotalAmount, aMaleAmount);
}

// Sends the ids without any figure, so the total isn't worked out by the caller or here.
bool TReceiveRuleClient::UpdateTotalAmount(const QString& aReceiveIdS)
{
    return call(TReceiveRule::UpdateTotalAmount, aReceiveIdS);
}

// The hand brand precedes the room, the opposite of SaveAndChangeConsumeRoom.
bool TReceiveRuleClient::UpdateHandBrandId(const QString& aReceiveId, const QString& aHandBradnId,
                                           const QString& aRoomId)
{
    return call(TReceiveRule::UpdateHandBrandId, aReceiveId, aHandBradnId, aRoomId);
}

bool TReceiveRuleClient::UpdateRoomByReceiveID(const QString& aReceiveId, const QString& aRoomId,
                                               const QString& aRemark)
{
    return call(TReceiveRule::UpdateRoomByReceiveID, aReceiveId, aRoomId, aRemark);
}

// The from id comes before the to id, and reversed ids would compile and ask for the opposite
// change. One cRPriorType accompanies both ids. There is no message parameter, so the bool is all
// a caller has to go by.
bool TReceiveRuleClient::UpdateNotCheckOutIdByType(const QString& aShopID, const QString& aFromId,
                                                   const QString& aToId, const QString& aRemark,
                                                   int cRPriorType, bool IsCheckoutState,
                                                   const OleVariant& aDataUpLoadDelta)
{
    return call(TReceiveRule::UpdateNotCheckOutIdByType, aShopID, aFromId, aToId, aRemark,
                cRPriorType, IsCheckoutState, aDataUpLoadDelta);
}

// Takes a receive id and a hand brand where UpdateNotCheckOutIdByType takes a from and to pair,
// and needs neither a type number nor an upload set.
bool TReceiveRuleClient::UpdateNotCheckOutIdByReceiveID(const QString& aShopID,
                                                        const QString& aReceiveID,
                                                        const QString& aHandBrand,
                                                        const QString& aRemark)
{
    return call(TReceiveRule::UpdateNotCheckOutIdByReceiveID, aShopID, aReceiveID, aHandBrand,
                aRemark);
}

// The id list leads and the shop comes last, though the shop leads in the two methods before this
// one.
bool TReceiveRuleClient::UpdateJoinIDByReceiveIDs(const QString& aIDs, const QString& aJoinID,
                                                  const QString& aShopID)
{
    return call(TReceiveRule::UpdateJoinIDByReceiveIDs, aIDs, aJoinID, aShopID);
}

// FCurShopId is an ordinary parameter in spite of its prefix, so the caller has to supply the shop
// with each call.
bool TReceiveRuleClient::GroupReceive(const QString& aReceiveIds, const QString& aUserId,
                                      const QString& FCurShopId, QString& oMessage)
{
    return call(TReceiveRule::GroupReceive, aReceiveIds, aUserId, FCurShopId, oMessage);
}

// With no return value and no output parameter, there is no result for a caller to test. Despite
// the name, no thread or task is started here: the request is made on the calling thread like the
// others.
void TReceiveRuleClient::AsyncNotifyGenerateRoom(const QString& pvShopID)
{
    call(TReceiveRule::AsyncNotifyGenerateRoom, pvShopID);
}

// aDelType is text while aDataType is a number, so these two can't be exchanged by accident; the
// shop, data and user ids before them can.
bool TReceiveRuleClient::DeleteNotCheckoutBusinessDataToBackup(const QString& aShopID,
                                                               const QString& aDataID,
                                                               const QString& aUserID,
                                                               const QString& aDelType,
                                                               int aDataType)
{
    return call(TReceiveRule::DeleteNotCheckoutBusinessDataToBackup, aShopID, aDataID, aUserID,
                aDelType, aDataType);
}

// Has the same parameters as DeleteNotCheckoutBusinessDataToBackup. The caller must already know
// which state the record is in, because that isn't looked up here to pick between the two.
bool TReceiveRuleClient::DeleteCheckoutBusinessDataToBackup(const QString& aShopID,
                                                            const QString& aDataID,
                                                            const QString& aUserID,
                                                            const QString& aDelType, int aDataType)
{
    return call(TReceiveRule::DeleteCheckoutBusinessDataToBackup, aShopID, aDataID, aUserID,
                aDelType, aDataType);
}

// This and the three reads after it take the same shop and period but are separate requests, so a
// caller that combines their rows may see changes made in between.
OleVariant TReceiveRuleClient::GetBuckupBusinessDataCheckout(const QString& aShopID,
                                                             const QString& aStartDate,
                                                             const QString& aEndDate)
{
    return call(TReceiveRule::GetBuckupBusinessDataCheckout, aShopID, aStartDate, aEndDate);
}

OleVariant TReceiveRuleClient::GetBuckupBusinessDataReceive(const QString& aShopID,
                                                            const QString& aStartDate,
                                                            const QString& aEndDate)
{
    return call(TReceiveRule::GetBuckupBusinessDataReceive, aShopID, aStartDate, aEndDate);
}

OleVariant TReceiveRuleClient::GetBuckupBusinessDataConsume(const QString& aShopID,
                                                            const QString& aStartDate,
                                                            const QString& aEndDate)
{
    return call(TReceiveRule::GetBuckupBusinessDataConsume, aShopID, aStartDate, aEndDate);
}

OleVariant TReceiveRuleClient::GetBuckupBusinessDataConsumeWorker(const QString& aShopID,
                                                                  const QString& aStartDate,
                                                                  const QString& aEndDate)
{
    return call(TReceiveRule::GetBuckupBusinessDataConsumeWorker, aShopID, aStartDate, aEndDate);
}

// Looks up by receive id, while GetHangReceiveByRoomID looks up by room id. The signatures are
// alike, so an id of the wrong kind would compile.
OleVariant TReceiveRuleClient::GetHangReceiveByReceiveID(const QString& pvReceiveID)
{
    return call(TReceiveRule::GetHangReceiveByReceiveID, pvReceiveID);
}

OleVariant TReceiveRuleClient::GetHangReceiveByRoomID(const QString& pvRoomID)
{
    return call(TReceiveRule::GetHangReceiveByRoomID, pvRoomID);
}

// pvData carries the row data while pvReceiveID names the receive separately. pvEmptyRoom is just
// passed along; no second request for the room is made here.
bool TReceiveRuleClient::AddHangReceive(const QString& pvReceiveID, const OleVariant& pvData,
                                        bool pvEmptyRoom, QString& oMessage)
{
    return call(TReceiveRule::AddHangReceive, pvReceiveID, pvData, pvEmptyRoom, oMessage);
}

// The key is called pvID, not pvReceiveID as in AddHangReceive, so don't take the two for the same
// value. User, reason and shop follow as plain strings in that order.
bool TReceiveRuleClient::CancelHangReceive(const QString& pvID, const QString& pvUserId,
                                           const QString& pvCancelReason, const QString& pvShopId,
                                           QString& oMessage)
{
    return call(TReceiveRule::CancelHangReceive, pvID, pvUserId, pvCancelReason, pvShopId,
                oMessage);
}

// Changes the reason alone. The worker goes through ModifyHangReceiveWorker, so altering both
// takes two requests, and the first can succeed while the second fails.
bool TReceiveRuleClient::ModifyHangReceive(const QString& pvID, const QString& pvNewReason,
                                           QString& oMessage)
{
    return call(TReceiveRule::ModifyHangReceive, pvID, pvNewReason, oMessage);
}

bool TReceiveRuleClient::ModifyHangReceiveWorker(const QString& pvID, const QString& pvNewWorker,
                                                 QString& oMessage)
{
    return call(TReceiveRule::ModifyHangReceiveWorker, pvID, pvNewWorker, oMessage);
}

OleVariant TReceiveRuleClient::GetPartHanged(const QString& aShopID)
{
    return call(TReceiveRule::GetPartHanged, aShopID);
}

// Both bounds are text and are passed on without parsing or a check that the start precedes the
// end.
OleVariant TReceiveRuleClient::GetPartHangedByDateTime(const QString& aShopID,
                                                       const QString& aStartDateTime,
                                                       const QString& aEndDateTime)
{
    return call(TReceiveRule::GetPartHangedByDateTime, aShopID, aStartDateTime, aEndDateTime);
}

// An empty show id is sent as an empty string rather than left out. The two flags sit side by
// side, cancelled before checkout: passing true and then false sets aIsCanceled and clears
// aIsCheckout, and the compiler wouldn't notice a swap.
OleVariant TReceiveRuleClient::GetHangedReceiveByDateTime(
    const QString& aShopID, const QString& aStartDateTime, const QString& aEndDateTime,
    const QString& aWorkerShowId, const QString& aHandBrandShowId, const QString& aRoomShowId,
    bool aIsCanceled, bool aIsCheckout)
{
    return call(TReceiveRule::GetHangedReceiveByDateTime, aShopID, aStartDateTime, aEndDateTime,
                aWorkerShowId, aHandBrandShowId, aRoomShowId, aIsCanceled, aIsCheckout);
}

// One method covers both directions: true asks for the lock and false for its release.
// LockHandBrand has no flag and takes its ids in one string.
bool TReceiveRuleClient::SetHandBrandLockingState(const QString& aHandBrandID, bool aIsLock)
{
    return call(TReceiveRule::SetHandBrandLockingState, aHandBrandID, aIsLock);
}

// The answer is a snapshot. Reading here and then calling SetHandBrandLockingState makes two
// requests, so the state may change in between.
bool TReceiveRuleClient::GetHandBrandLockingState(const QString& aHandBrandID)
{
    return call(TReceiveRule::GetHandBrandLockingState, aHandBrandID);
}

// Starts from a receive id, which spares the caller from fetching the hand brand before asking for
// its state.
bool TReceiveRuleClient::GetHandBrandLockingStateByReceiveID(const QString& aReceiveID)
{
    return call(TReceiveRule::GetHandBrandLockingStateByReceiveID, aReceiveID);
}

OleVariant TReceiveRuleClient::GetLockingHandbrandData(const QString& aShopID)
{
    return call(TReceiveRule::GetLockingHandbrandData, aShopID);
}

bool TReceiveRuleClient::LockHandBrand(const QString& pvHandBrandIDs)
{
    return call(TReceiveRule::LockHandBrand, pvHandBrandIDs);
}

OleVariant TReceiveRuleClient::GetHandbrandOverTimeData(const QString& aShopID)
{
    return call(TReceiveRule::GetHandbrandOverTimeData, aShopID);
}

// The spelling Recieve is shared with the descriptor in TReceiveRule, so correcting it at this
// call alone would not compile.
OleVariant TReceiveRuleClient::GetRecieveTimingMoneyOutnumberLockingData(const QString& aShopID)
{
    return call(TReceiveRule::GetRecieveTimingMoneyOutnumberLockingData, aShopID);
}

// One bool answers for the whole shop, so it can't say which receives are concerned.
bool TReceiveRuleClient::CheckAllReceiveTimingMoneyOutnumberLocking(const QString& aShopID)
{
    return call(TReceiveRule::CheckAllReceiveTimingMoneyOutnumberLocking, aShopID);
}

// Narrows the check to one receive. The receive id comes first and the shop second, unlike many
// methods here that lead with the shop.
bool TReceiveRuleClient::CheckReceiveTimingMoneyOutnumberLocking(const QString& aReceiveID,
                                                                 const QString& aShopID)
{
    return call(TReceiveRule::CheckReceiveTimingMoneyOutnumberLocking, aReceiveID, aShopID);
}

bool TReceiveRuleClient::CancelReceiveTimingMoneyOutnumberLocking(const QString& aReceiveID)
{
    return call(TReceiveRule::CancelReceiveTimingMoneyOutnumberLocking, aReceiveID);
}

// Has the same signature as CancelReceiveTimingMoneyOutnumberLocking; the descriptor is the sole
// difference, so take care which of the two a caller needs.
bool TReceiveRuleClient::ResetReceiveTimingMoneyOutnumberLocking(const QString& aReceiveID)
{
    return call(TReceiveRule::ResetReceiveTimingMoneyOutnumberLocking, aReceiveID);
}

// The pay id arrives through oPayID while the return value is a bool, so test the bool before
// using the string.
bool TReceiveRuleClient::GetReceivePayID(const QString& pvReceiveIDs, QString& oPayID)
{
    return call(TReceiveRule::GetReceivePayID, pvReceiveIDs, oPayID);
}

OleVariant TReceiveRuleClient::GetByPayID(const QString& pvPayID)
{
    return call(TReceiveRule::GetByPayID, pvPayID);
}

bool TReceiveRuleClient::UpdateReceivePayID(const QString& pvReceiveID, const QString& pvPayID)
{
    return call(TReceiveRule::UpdateReceivePayID, pvReceiveID, pvPayID);
}

// Needs the pay id as well as the receive id, in the same order as UpdateReceivePayID, so the
// caller must know which payment it is clearing.
bool TReceiveRuleClient::ClearUnpaidReceivePayID(const QString& pvReceiveID,
                                                 const QString& pvPayID)
{
    return call(TReceiveRule::ClearUnpaidReceivePayID, pvReceiveID, pvPayID);
}

OleVariant TReceiveRuleClient::GetPaymentListByPayID(const QString& pvPayID)
{
    return call(TReceiveRule::GetPaymentListByPayID, pvPayID);
}

// Accepts several pay ids in one ready-made string; GetPaymentListByPayID is the form for a single
// id.
OleVariant TReceiveRuleClient::GetPaymentListInPayIDs(const QString& pvPayIDs)
{
    return call(TReceiveRule::GetPaymentListInPayIDs, pvPayIDs);
}

// Reports through a bool and a message, without the error count that the void saves use.
bool TReceiveRuleClient::SavePaymentList(const OleVariant& pvDelta, QString& oMessage)
{
    return call(TReceiveRule::SavePaymentList, pvDelta, oMessage);
}

bool TReceiveRuleClient::UpdateReceiveWithPaymentList(const OleVariant& pvPayDelta,
                                                      const OleVariant& pvReceiveDelta,
                                                      const QString& oMessage)
{
    return call(TReceiveRule::UpdateReceiveWithPaymentList, pvPayDelta, pvReceiveDelta, oMessage);
}

// Keyed by a consume id, whereas the payment-list reads are keyed by pay ids.
OleVariant TReceiveRuleClient::GetPayment(const QString& pvConsumeID)
{
    return call(TReceiveRule::GetPayment, pvConsumeID);
}

OleVariant TReceiveRuleClient::GetPriorNotCheckOutPart(const QString& aShopID)
{
    return call(TReceiveRule::GetPriorNotCheckOutPart, aShopID);
}

OleVariant TReceiveRuleClient::GetPriorCheckoutData(const QString& aShopID)
{
    return call(TReceiveRule::GetPriorCheckoutData, aShopID);
}

// Reports through both the bool and oErrorCount but has no message parameter, so any text shown to
// the user has to come from the caller.
bool TReceiveRuleClient::UpdatePriorReceive(const QString& aShopID, const QString& aID,
                                            const OleVariant& aDataUpLoadDelta, int& oErrorCount)
{
    return call(TReceiveRule::UpdatePriorReceive, aShopID, aID, aDataUpLoadDelta, oErrorCount);
}

// No change set goes out: the shop, user and pay ids are the whole input, and the outcome comes
// back as a bool with a message.
bool TReceiveRuleClient::ProcessPriorPro(const QString& pvShopID, const QString& pvUserID,
                                         const QString& pvPayID, QString& oMessage)
{
    return call(TReceiveRule::ProcessPriorPro, pvShopID, pvUserID, pvPayID, oMessage);
}

OleVariant TReceiveRuleClient::GetPriorCheckoutDataPro(const QString& aShopID)
{
    return call(TReceiveRule::GetPriorCheckoutDataPro, aShopID);
}

bool TReceiveRuleClient::CheckIsPriorByPayID(const QString& pvPayID)
{
    return call(TReceiveRule::CheckIsPriorByPayID, pvPayID);
}

// The read is spelled Perpay while the matching save is spelled Prepay, so search for both when
// tracing this data.
OleVariant TReceiveRuleClient::GetReceivePerpayByID(const QString& aID)
{
    return call(TReceiveRule::GetReceivePerpayByID, aID);
}

void TReceiveRuleClient::SaveReceivePrepay(const OleVariant& delta, int& oErrorCount,
                                           QString& oMessage)
{
    call(TReceiveRule::SaveReceivePrepay, delta, oErrorCount, oMessage);
}

// Six counters come back through references: enter sum, men and women, then stay sum, men and
// women. With variables a to f, a receives the enter sum and d the stay sum. All share the type
// int, so a swapped pair would compile and show a figure under the wrong heading.
void TReceiveRuleClient::GetEntryStatisticCount(const QString& aShopID, const QString& aStartDate,
                                                const QString& aEndDate, int& oEnterSum,
                                                int& oEnterMan, int& oEnterWomen, int& oStaySum,
                                                int& oStayMan, int& oStayWomen)
{
    call(TReceiveRule::GetEntryStatisticCount, aShopID, aStartDate, aEndDate, oEnterSum, oEnterMan,
         oEnterWomen, oStaySum, oStayMan, oStayWomen);
}

OleVariant TReceiveRuleClient::GetEntryStatisticData(const QString& aShopID,
                                                     const QString& aStartDate,
                                                     const QString& aEndDate)
{
    return call(TReceiveRule::GetEntryStatisticData, aShopID, aStartDate, aEndDate);
}

OleVariant TReceiveRuleClient::GetDepurateByShopID(const QString& aShopID)
{
    return call(TReceiveRule::GetDepurateByShopID, aShopID);
}

// The shop leads and the dates follow; GetRecByCheckOut wants the dates first and the shop last.
OleVariant TReceiveRuleClient::GetCheckOutedBetweenDate(const QString& aShopID,
                                                        const QString& aStartDate,
                                                        const QString& aEndDate)
{
    return call(TReceiveRule::GetCheckOutedBetweenDate, aShopID, aStartDate, aEndDate);
}

OleVariant TReceiveRuleClient::GetRecByCheckOut(const QString& aStartDate, const QString& aEndDate,
                                                const QString& aShopID)
{
    return call(TReceiveRule::GetRecByCheckOut, aStartDate, aEndDate, aShopID);
}

OleVariant TReceiveRuleClient::GetByCheckOutID(const QString& aID)
{
    return call(TReceiveRule::GetByCheckOutID, aID);
}

// aPart stands between the dates and the shop, so the argument list of GetRecByCheckOut doesn't
// fit without a change.
OleVariant TReceiveRuleClient::GetGroupByPart(const QString& aStartDate, const QString& aEndDate,
                                              const QString& aPart, const QString& aShopID)
{
    return call(TReceiveRule::GetGroupByPart, aStartDate, aEndDate, aPart, aShopID);
}

OleVariant TReceiveRuleClient::GetUsagByRoomID(const QString& aShopID, const QString& aStartDate,
                                               const QString& aEndDate)
{
    return call(TReceiveRule::GetUsagByRoomID, aShopID, aStartDate, aEndDate);
}

// The dates are grouped before the times instead of being paired with them. A span from 1 May
// 10:00 to 2 May 02:00 is passed as 1 May, 2 May, 10:00, 02:00. aSkipNum is a string in spite of
// its name.
OleVariant TReceiveRuleClient::GetRecInfo(const QString& aStartDate, const QString& aEndDate,
                                          const QString& aStartTime, const QString& aEndTime,
                                          const QString& aShopID, const QString& aUserID,
                                          const QString& aSkipNum, bool aIsFilteredBankBusinessData)
{
    return call(TReceiveRule::GetRecInfo, aStartDate, aEndDate, aStartTime, aEndTime, aShopID,
                aUserID, aSkipNum, aIsFilteredBankBusinessData);
}

// Takes none of the time, skip and bank-filter arguments of GetRecInfo, so its totals needn't
// match a list narrowed by those.
OleVariant TReceiveRuleClient::GetRecTotalInfo(const QString& aStartDate, const QString& aEndDate,
                                               const QString& aShopID, const QString& aUserID)
{
    return call(TReceiveRule::GetRecTotalInfo, aStartDate, aEndDate, aShopID, aUserID);
}

OleVariant TReceiveRuleClient::GetLocalDataByReceiveID(const QString& aReceiveID)
{
    return call(TReceiveRule::GetLocalDataByReceiveID, aReceiveID);
}

OleVariant TReceiveRuleClient::GetLocalDataByCheckoutID(const QString& aCheckoutId)
{
    return call(TReceiveRule::GetLocalDataByCheckoutID, aCheckoutId);
}

// Returns an OleVariant that the caller must unpack, whereas GetRoomIdByReceiveId returns a plain
// string.
OleVariant TReceiveRuleClient::GetRoomIDByCheckoutID(const QString& ACheckOutID)
{
    return call(TReceiveRule::GetRoomIDByCheckoutID, ACheckOutID);
}

OleVariant TReceiveRuleClient::GetByExpenseCardID(const QString& aExpenseCardID)
{
    return call(TReceiveRule::GetByExpenseCardID, aExpenseCardID);
}

bool TReceiveRuleClient::CheckIsAllCheckoutByCardId(const QString& pvCardId,
                                                    const QString& pvShopId)
{
    return call(TReceiveRule::CheckIsAllCheckoutByCardId, pvCardId, pvShopId);
}

// Has the same shape as CheckIsAllCheckoutByCardId, so a card id passed as the unique code would
// not be rejected by the compiler.
bool TReceiveRuleClient::CheckIsAllCheckoutByUniqueCode(const QString& pvUniqueCode,
                                                        const QString& pvShopId)
{
    return call(TReceiveRule::CheckIsAllCheckoutByUniqueCode, pvUniqueCode, pvShopId);
}

// Several receive ids travel in one string, which must arrive already joined.
OleVariant TReceiveRuleClient::GetClockCountByReceiveId(const QString& pvReceiveIds)
{
    return call(TReceiveRule::GetClockCountByReceiveId, pvReceiveIds);
}

// aIdType says in text form what goes with aID, unlike the int cRPriorType used by the prior-type
// methods.
bool TReceiveRuleClient::CheckDontWorkerByReceiveID(const QString& aID, const QString& aWorkerID,
                                                    const QString& aIdType)
{
    return call(TReceiveRule::CheckDontWorkerByReceiveID, aID, aWorkerID, aIdType);
}

// The consume-worker id and the worker id are separate arguments of the same type, with the
// consume-worker id first.
bool TReceiveRuleClient::AddDontWorkerByConsumeWorkerID(const QString& aConsumeWorkerID,
                                                        const QString& aWorkerID)
{
    return call(TReceiveRule::AddDontWorkerByConsumeWorkerID, aConsumeWorkerID, aWorkerID);
}

// Shop, id and type follow the order of CheckNotCheckOutByPriorType, so the same three values can
// be passed to both.
bool TReceiveRuleClient::CheckReceiveHaveConsumeWorker(const QString& aShopID, const QString& aId,
                                                       int cRPriorType)
{
    return call(TReceiveRule::CheckReceiveHaveConsumeWorker, aShopID, aId, cRPriorType);
}

QString TReceiveRuleClient::GetReceiveIDByConsumeWorkerID(const QString& aShopID,
                                                          const QString& aConsumeWorkerID)
{
    return call(TReceiveRule::GetReceiveIDByConsumeWorkerID, aShopID, aConsumeWorkerID);
}

bool TReceiveRuleClient::CheckIsAddSatisfyCardGoodsID(const QString& aConsumeWorkerID,
                                                      const QString& aWorkerId,
                                                      const QString& aGoodsId)
{
    return call(TReceiveRule::CheckIsAddSatisfyCardGoodsID, aConsumeWorkerID, aWorkerId, aGoodsId);
}

// The ids run from receive through consume to worker, and the answer is a single id as text.
QString TReceiveRuleClient::GetMinisterIDByReceiveID(const QString& pvReceiveId,
                                                     const QString& pvConsumeID,
                                                     const QString& pvWorkerId)
{
    return call(TReceiveRule::GetMinisterIDByReceiveID, pvReceiveId, pvConsumeID, pvWorkerId);
}

// Names the same server class whose descriptors the methods above use; the two have to stay in
// step.
QString TReceiveRuleClient::ServerClassName() const
{
    return TReceiveRule::Class.toString();
}
