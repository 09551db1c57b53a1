/*
 * Describes the remote calls on guest bills, from look-up through saving, moving, hanging, locking
 * and payment to statistics, as compile-time constants that pair a signature with a server method
 * name. Each descriptor is entered in All and then in one of three lists: Access for calls that
 * change data or open with a right, Reads for look-ups open to a logged-in user, and Unserved for
 * calls the server refuses. The closing assertion compares these lists during the build, so a
 * descriptor and its access have to be changed together. Many neighbours share one signature, so
 * the compiler cannot notice when the wrong one of them is used.
 */
#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TReceiveRule, which TReceiveRuleClient calls:
// the receives (guest bills) of the shops.
namespace TReceiveRule {

// Each descriptor below is built from this view, so the class name is spelled once as text. The
// view owns nothing; it stays valid because the literal lasts for the whole program.
inline constexpr QStringView Class = u"TReceiveRule";

// Look-ups of receives; an open receive has no checkout yet.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
// Takes one text just as GetByID does, not a list type, so several ids have to travel inside a
// single string.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByIDs{Class, u"GetByIDs"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckOut{Class, u"GetNotCheckOut"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckOutDataTime{
    Class, u"GetNotCheckOutDataTime"};
// Served as a read, whereas GetNotCheckOutAndJoinNotNull below has the same signature but is in
// Unserved; swapping the two compiles and then gets the "not supported" answer.
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckOutAndJoin{
    Class, u"GetNotCheckOutAndJoin"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckOutAndJoinNotNull{
    Class, u"GetNotCheckOutAndJoinNotNull"};
// The room and hand-tag look-ups come in pairs with equal signatures: this one with
// GetNotCheckOutHandBrand, and the two AddFlag calls with each other. All four are reads, so
// neither the compiler nor the access lists reveal a mix-up.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutRoom{
    Class, u"GetNotCheckOutRoom"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutHandBrand{
    Class, u"GetNotCheckOutHandBrand"};
// The bool is a required third argument, which the room and hand-tag look-ups above do not have.
// GetNotCheckOutJoinID takes the same three types.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, bool)> GetNotCheckOutID{
    Class, u"GetNotCheckOutID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, bool)> GetNotCheckOutJoinID{
    Class, u"GetNotCheckOutJoinID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckOutPart{Class,
                                                                          u"GetNotCheckOutPart"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutRoomAddFlag{
    Class, u"GetNotCheckOutRoomAddFlag"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetNotCheckOutHandBrandAddFlag{Class, u"GetNotCheckOutHandBrandAddFlag"};
// Takes the same arguments as CheckNotCheckOutByPriorType, which answers with a bool where this
// one returns data. Both are reads, so a caller that needs only yes or no can use the check under
// the same access.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)>
    GetNotCheckOutByPriorType{Class, u"GetNotCheckOutByPriorType"};
inline constexpr RpcMethod<bool(const QString&, const QString&, int)> CheckNotCheckOutByPriorType{
    Class, u"CheckNotCheckOutByPriorType"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByIDByCheckout{Class,
                                                                         u"GetByIDByCheckout"};
// In Unserved, although GetByIDs and the other open-bill look-ups around it are mostly reads.
// Calling it takes an access entry first, not just a client call.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutByIDs{
    Class, u"GetNotCheckOutByIDs"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVReceiveNotCheckOut{
    Class, u"GetVReceiveNotCheckOut"};
// The int is part of the request, passed by value, so nothing comes back through it; the result is
// the returned variant alone.
inline constexpr RpcMethod<OleVariant(const QString&, int)> FindReceive{Class, u"FindReceive"};
// Answers with a bare bool and has no text to write back, so the signature leaves no separate
// place for a reason when the answer is false.
inline constexpr RpcMethod<bool(const QString&)> CheckIsCheckOutByReceiveId{
    Class, u"CheckIsCheckOutByReceiveId"};
inline constexpr RpcMethod<QString(const QString&)> GetRoomIdByReceiveId{Class,
                                                                         u"GetRoomIdByReceiveId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetHandBrandByRoomID{
    Class, u"GetHandBrandByRoomID"};
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetRoomReceivePayState{
    Class, u"GetRoomReceivePayState"};
// The time comes back as text, not as a date type, so the caller has to parse it and be ready for
// a text that holds no time.
inline constexpr RpcMethod<QString(const QString&, int)> GetLastCheckoutTimeByHandBrand{
    Class, u"GetLastCheckoutTimeByHandBrand"};
// Saves, deletions, moves and groups of receives, and copies of deleted data.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
// Same types and same order-entry access as Save: two data sets in, an int and a text written
// back. The two sets have one type, so their order is not checked by the compiler.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)>
    SaveByCheckout{Class, u"SaveByCheckout"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    SaveByCreate{Class, u"SaveByCreate"};
// Shares its signature with Save and SaveByCheckout but is in Unserved, so it cannot stand in for
// them even though the code would compile.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)>
    SaveAndConsume{Class, u"SaveAndConsume"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveReceiveFast{
    Class, u"SaveReceiveFast"};
// One data set and three texts. The WithDestine variant below inserts a second data set right
// after the first, which moves the texts one place along; both variants are in Unserved.
inline constexpr RpcMethod<void(const OleVariant&, const QString&, const QString&, const QString&,
                                int&, QString&)>
    SaveAndChangeConsumeRoom{Class, u"SaveAndChangeConsumeRoom"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const QString&,
                                const QString&, const QString&, int&, QString&)>
    SaveAndChangeConsumeRoomWithDestine{Class, u"SaveAndChangeConsumeRoomWithDestine"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    SaveByDelete{Class, u"SaveByDelete"};
// The served form of deletion by saving, with four data sets where SaveByDelete takes three and is
// refused. It opens with right 36 or right 223, so a user holding just one of them gets in.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, int&, QString&)>
    SaveByDeleteNew{Class, u"SaveByDeleteNew"};
// Puts a text in front of the same four data sets that SaveByDeleteNew takes, and opens with the
// same pair of rights, 36 or 223. Keep the two entries in step if the rule for deleting open bills
// changes.
inline constexpr RpcMethod<void(const QString&, const OleVariant&, const OleVariant&,
                                const OleVariant&, const OleVariant&, int&, QString&)>
    DeleteByExpenseCard{Class, u"DeleteByExpenseCard"};
// Both arguments are texts, so an amount is passed here as a string, unlike UpdateAmount below,
// which takes two ints. This call is open without a right, while UpdateAmount is in Unserved.
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdatePersonAmountByReceiveID{
    Class, u"UpdatePersonAmountByReceiveID"};
inline constexpr RpcMethod<bool(const QString&, int, int)> UpdateAmount{Class, u"UpdateAmount"};
inline constexpr RpcMethod<bool(const QString&)> UpdateTotalAmount{Class, u"UpdateTotalAmount"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> UpdateHandBrandId{
    Class, u"UpdateHandBrandId"};
// Not the way to move a bill: this call and UpdateNotCheckOutIdByReceiveID are in Unserved.
// UpdateNotCheckOutIdByType is the served move, and it covers the room and tag states and the
// journal too.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    UpdateRoomByReceiveID{Class, u"UpdateRoomByReceiveID"};
// The move, both rooms' (or tags') states and the journal rows, in one transaction.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&, int,
                                bool, const OleVariant&)>
    UpdateNotCheckOutIdByType{Class, u"UpdateNotCheckOutIdByType"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&)>
    UpdateNotCheckOutIdByReceiveID{Class, u"UpdateNotCheckOutIdByReceiveID"};
// Open without a right, like GroupReceive, but it returns only a bool. GroupReceive takes the same
// three texts and adds one that is written back.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    UpdateJoinIDByReceiveIDs{Class, u"UpdateJoinIDByReceiveIDs"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, QString&)>
    GroupReceive{Class, u"GroupReceive"};
// Returns void and has no reference to write to, so the caller learns nothing about the outcome
// from the signature. It is in Access and not in Reads, though it needs no right.
inline constexpr RpcMethod<void(const QString&)> AsyncNotifyGenerateRoom{
    Class, u"AsyncNotifyGenerateRoom"};
// For open bills, under right 36 or 223. The next descriptor has an identical signature for
// checked-out bills but needs right 17, so picking the wrong one changes both the data concerned
// and who may call.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                int)>
    DeleteNotCheckoutBusinessDataToBackup{Class, u"DeleteNotCheckoutBusinessDataToBackup"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                int)>
    DeleteCheckoutBusinessDataToBackup{Class, u"DeleteCheckoutBusinessDataToBackup"};
// The spelling "Buckup" stands in the identifier and in the method name text of this and the next
// three descriptors. The text is what names the server method, so correcting it on one side alone
// would break the match.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetBuckupBusinessDataCheckout{Class, u"GetBuckupBusinessDataCheckout"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetBuckupBusinessDataReceive{Class, u"GetBuckupBusinessDataReceive"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetBuckupBusinessDataConsume{Class, u"GetBuckupBusinessDataConsume"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetBuckupBusinessDataConsumeWorker{Class, u"GetBuckupBusinessDataConsumeWorker"};
// Hung bills, hand-tag locks and over-limit locks.
inline constexpr RpcMethod<OleVariant(const QString&)> GetHangReceiveByReceiveID{
    Class, u"GetHangReceiveByReceiveID"};
// In Unserved, while GetHangReceiveByReceiveID with the same single-text signature is a read: a
// hung bill can be looked up by its own id but not by its room.
inline constexpr RpcMethod<OleVariant(const QString&)> GetHangReceiveByRoomID{
    Class, u"GetHangReceiveByRoomID"};
// Hanging a bill needs no right, and neither do the two Modify calls, but CancelHangReceive needs
// right 270. A station user can therefore put a bill on hold without being able to release it.
inline constexpr RpcMethod<bool(const QString&, const OleVariant&, bool, QString&)> AddHangReceive{
    Class, u"AddHangReceive"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                QString&)>
    CancelHangReceive{Class, u"CancelHangReceive"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> ModifyHangReceive{
    Class, u"ModifyHangReceive"};
// Same three types as ModifyHangReceive and the same access, so only the name decides which change
// is made.
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> ModifyHangReceiveWorker{
    Class, u"ModifyHangReceiveWorker"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPartHanged{Class, u"GetPartHanged"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetPartHangedByDateTime{Class, u"GetPartHangedByDateTime"};
// Six texts followed by two bools. The compiler cannot catch two texts or the two bools given in
// the wrong order, so check each position against the server method when editing a call.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&, bool, bool)>
    GetHangedReceiveByDateTime{Class, u"GetHangedReceiveByDateTime"};
// Needs right 270 for either value of the bool, since the access entry covers the method and not
// its arguments. Locking without that right goes through LockHandBrand, which has no bool and so
// cannot ask for an unlock.
inline constexpr RpcMethod<bool(const QString&, bool)> SetHandBrandLockingState{
    Class, u"SetHandBrandLockingState"};
inline constexpr RpcMethod<bool(const QString&)> GetHandBrandLockingState{
    Class, u"GetHandBrandLockingState"};
// In Unserved. GetHandBrandLockingState, also one text in and a bool out, is the readable form,
// but its name shows no receive id as the key, so the two are not interchangeable.
inline constexpr RpcMethod<bool(const QString&)> GetHandBrandLockingStateByReceiveID{
    Class, u"GetHandBrandLockingStateByReceiveID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetLockingHandbrandData{
    Class, u"GetLockingHandbrandData"};
inline constexpr RpcMethod<bool(const QString&)> LockHandBrand{Class, u"LockHandBrand"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetHandbrandOverTimeData{
    Class, u"GetHandbrandOverTimeData"};
// Spelled "Recieve" in both the identifier and the text, so a search for "Receive" misses it.
inline constexpr RpcMethod<OleVariant(const QString&)> GetRecieveTimingMoneyOutnumberLockingData{
    Class, u"GetRecieveTimingMoneyOutnumberLockingData"};
// Belongs in Access despite its name: it locks the bills it finds over their limit, so listing it
// as a read would be wrong. The one-bill check below is in Unserved.
inline constexpr RpcMethod<bool(const QString&)> CheckAllReceiveTimingMoneyOutnumberLocking{
    Class, u"CheckAllReceiveTimingMoneyOutnumberLocking"};
inline constexpr RpcMethod<bool(const QString&, const QString&)>
    CheckReceiveTimingMoneyOutnumberLocking{Class, u"CheckReceiveTimingMoneyOutnumberLocking"};
// This call and the Reset below need right 270, whereas the check that sets these locks needs
// none: a lock can arise from ordinary work, but lifting it takes the right.
inline constexpr RpcMethod<bool(const QString&)> CancelReceiveTimingMoneyOutnumberLocking{
    Class, u"CancelReceiveTimingMoneyOutnumberLocking"};
inline constexpr RpcMethod<bool(const QString&)> ResetReceiveTimingMoneyOutnumberLocking{
    Class, u"ResetReceiveTimingMoneyOutnumberLocking"};
// Payment groups, prior checkouts and prepayments.
inline constexpr RpcMethod<bool(const QString&, QString&)> GetReceivePayID{Class,
                                                                           u"GetReceivePayID"};
// Goes from a pay id to data; GetReceivePayID above goes the other way and writes the id into its
// second argument, keeping the bool as its result. Test that bool before using the text.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByPayID{Class, u"GetByPayID"};
// Its counterpart is ClearUnpaidReceivePayID, with the same two texts. To take an id back, use
// that one, because it first makes sure no payment row exists; this signature carries no such
// condition.
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateReceivePayID{
    Class, u"UpdateReceivePayID"};
// Takes the pay id (second argument) back from the open bill only while that pay id has no
// payment row, read and cleared in one transaction; false when it kept it.
inline constexpr RpcMethod<bool(const QString&, const QString&)> ClearUnpaidReceivePayID{
    Class, u"ClearUnpaidReceivePayID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPaymentListByPayID{
    Class, u"GetPaymentListByPayID"};
// In Unserved, so payment lists are read one pay id at a time through GetPaymentListByPayID, which
// has the same signature.
inline constexpr RpcMethod<OleVariant(const QString&)> GetPaymentListInPayIDs{
    Class, u"GetPaymentListInPayIDs"};
// Returns a bool and writes back a text, but has no int, unlike the void saves such as Save and
// SaveReceivePrepay. Code shared between the two kinds has to allow for that.
inline constexpr RpcMethod<bool(const OleVariant&, QString&)> SavePaymentList{Class,
                                                                              u"SavePaymentList"};
// The last text is const and therefore an input, although many neighbours end in a text that is
// written back. A failure shows only as false.
inline constexpr RpcMethod<bool(const OleVariant&, const OleVariant&, const QString&)>
    UpdateReceiveWithPaymentList{Class, u"UpdateReceiveWithPaymentList"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPayment{Class, u"GetPayment"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPriorNotCheckOutPart{
    Class, u"GetPriorNotCheckOutPart"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPriorCheckoutData{
    Class, u"GetPriorCheckoutData"};
// The opposite case to SavePaymentList: an int is written back but no text, so the bool and that
// number are all the caller receives.
inline constexpr RpcMethod<bool(const QString&, const QString&, const OleVariant&, int&)>
    UpdatePriorReceive{Class, u"UpdatePriorReceive"};
// Needs right 34, while UpdatePriorReceive just above needs none. The text in last place is
// written back.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, QString&)>
    ProcessPriorPro{Class, u"ProcessPriorPro"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPriorCheckoutDataPro{
    Class, u"GetPriorCheckoutDataPro"};
// In Unserved although it only asks a question by its name; the reads for prior checkouts are the
// three Get calls of this group.
inline constexpr RpcMethod<bool(const QString&)> CheckIsPriorByPayID{Class, u"CheckIsPriorByPayID"};
// Spelled "Perpay" here and "Prepay" in the save below, in identifier and text alike. They still
// form a pair: this is the read, and the save needs no right.
inline constexpr RpcMethod<OleVariant(const QString&)> GetReceivePerpayByID{
    Class, u"GetReceivePerpayByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveReceivePrepay{
    Class, u"SaveReceivePrepay"};
// Statistics, local copies and technician checks.
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, int&, int&, int&,
                                int&, int&, int&)>
    GetEntryStatisticCount{Class, u"GetEntryStatisticCount"};
// Takes the same three leading texts as GetEntryStatisticCount, which writes six ints back and
// returns nothing. That makes nine arguments there against three here, and the six counts are told
// apart by position alone.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetEntryStatisticData{Class, u"GetEntryStatisticData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDepurateByShopID{Class,
                                                                           u"GetDepurateByShopID"};
// GetRecByCheckOut, GetEntryStatisticData and GetUsagByRoomID have this same type, three texts in
// and data out, and all are reads. What each text means depends on the method, so do not copy an
// argument list from one to another.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCheckOutedBetweenDate{Class, u"GetCheckOutedBetweenDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetRecByCheckOut{Class, u"GetRecByCheckOut"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByCheckOutID{Class, u"GetByCheckOutID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGroupByPart{Class, u"GetGroupByPart"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetUsagByRoomID{Class, u"GetUsagByRoomID"};
// Seven texts and a bool, the longest of the look-ups by one text less a bool over
// GetHangedReceiveByDateTime. It is in Unserved together with GetRecTotalInfo.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&,
                                      const QString&, bool)>
    GetRecInfo{Class, u"GetRecInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetRecTotalInfo{Class, u"GetRecTotalInfo"};
// Keyed by receive id, while the next one is keyed by checkout id. Both ids are plain texts, so
// passing the wrong kind compiles.
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalDataByReceiveID{
    Class, u"GetLocalDataByReceiveID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalDataByCheckoutID{
    Class, u"GetLocalDataByCheckoutID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomIDByCheckoutID{
    Class, u"GetRoomIDByCheckoutID"};
// In Unserved, although DeleteByExpenseCard is served: bills can be deleted by expense card, but
// not looked up by one through this call.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByExpenseCardID{Class,
                                                                          u"GetByExpenseCardID"};
// A read, while the UniqueCode variant below has the same signature and is in Unserved. Of the two
// keys, only the card id gets an answer.
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckIsAllCheckoutByCardId{
    Class, u"CheckIsAllCheckoutByCardId"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckIsAllCheckoutByUniqueCode{
    Class, u"CheckIsAllCheckoutByUniqueCode"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClockCountByReceiveId{
    Class, u"GetClockCountByReceiveId"};
// The reading half of a pair; AddDontWorkerByConsumeWorkerID is the half that writes, and it is in
// Access without a right. They are keyed differently, the check by receive id and the addition by
// consume worker id.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    CheckDontWorkerByReceiveID{Class, u"CheckDontWorkerByReceiveID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> AddDontWorkerByConsumeWorkerID{
    Class, u"AddDontWorkerByConsumeWorkerID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, int)> CheckReceiveHaveConsumeWorker{
    Class, u"CheckReceiveHaveConsumeWorker"};
// Leads from a consume worker id to the receive id, as text, which is the key the check above
// needs. It is a read, so it can come before that check without any further right.
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetReceiveIDByConsumeWorkerID{
    Class, u"GetReceiveIDByConsumeWorkerID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    CheckIsAddSatisfyCardGoodsID{Class, u"CheckIsAddSatisfyCardGoodsID"};
// In Unserved, unlike the check before it, which takes the same three texts, returns a bool and is
// a read.
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)>
    GetMinisterIDByReceiveID{Class, u"GetMinisterIDByReceiveID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByID, GetByIDs, GetNotCheckOut, GetNotCheckOutDataTime, GetNotCheckOutAndJoin,
    GetNotCheckOutAndJoinNotNull, GetNotCheckOutRoom, GetNotCheckOutHandBrand, GetNotCheckOutID,
    GetNotCheckOutJoinID, GetNotCheckOutPart, GetNotCheckOutRoomAddFlag,
    GetNotCheckOutHandBrandAddFlag, GetNotCheckOutByPriorType, CheckNotCheckOutByPriorType,
    GetByIDByCheckout, GetNotCheckOutByIDs, GetVReceiveNotCheckOut, FindReceive,
    CheckIsCheckOutByReceiveId, GetRoomIdByReceiveId, GetHandBrandByRoomID, GetRoomReceivePayState,
    GetLastCheckoutTimeByHandBrand, Save, SaveByCheckout, SaveByCreate, SaveAndConsume,
    SaveReceiveFast, SaveAndChangeConsumeRoom, SaveAndChangeConsumeRoomWithDestine, SaveByDelete,
    SaveByDeleteNew, DeleteByExpenseCard, UpdatePersonAmountByReceiveID, UpdateAmount,
    UpdateTotalAmount, UpdateHandBrandId, UpdateRoomByReceiveID, UpdateNotCheckOutIdByType,
    UpdateNotCheckOutIdByReceiveID, UpdateJoinIDByReceiveIDs, GroupReceive, AsyncNotifyGenerateRoom,
    DeleteNotCheckoutBusinessDataToBackup, DeleteCheckoutBusinessDataToBackup,
    GetBuckupBusinessDataCheckout, GetBuckupBusinessDataReceive, GetBuckupBusinessDataConsume,
    GetBuckupBusinessDataConsumeWorker, GetHangReceiveByReceiveID, GetHangReceiveByRoomID,
    AddHangReceive, CancelHangReceive, ModifyHangReceive, ModifyHangReceiveWorker, GetPartHanged,
    GetPartHangedByDateTime, GetHangedReceiveByDateTime, SetHandBrandLockingState,
    GetHandBrandLockingState, GetHandBrandLockingStateByReceiveID, GetLockingHandbrandData,
    LockHandBrand, GetHandbrandOverTimeData, GetRecieveTimingMoneyOutnumberLockingData,
    CheckAllReceiveTimingMoneyOutnumberLocking, CheckReceiveTimingMoneyOutnumberLocking,
    CancelReceiveTimingMoneyOutnumberLocking, ResetReceiveTimingMoneyOutnumberLocking,
    GetReceivePayID, GetByPayID, UpdateReceivePayID, ClearUnpaidReceivePayID, GetPaymentListByPayID,
    GetPaymentListInPayIDs, SavePaymentList, UpdateReceiveWithPaymentList, GetPayment,
    GetPriorNotCheckOutPart, GetPriorCheckoutData, UpdatePriorReceive, ProcessPriorPro,
    GetPriorCheckoutDataPro, CheckIsPriorByPayID, GetReceivePerpayByID, SaveReceivePrepay,
    GetEntryStatisticCount, GetEntryStatisticData, GetDepurateByShopID, GetCheckOutedBetweenDate,
    GetRecByCheckOut, GetByCheckOutID, GetGroupByPart, GetUsagByRoomID, GetRecInfo, GetRecTotalInfo,
    GetLocalDataByReceiveID, GetLocalDataByCheckoutID, GetRoomIDByCheckoutID, GetByExpenseCardID,
    CheckIsAllCheckoutByCardId, CheckIsAllCheckoutByUniqueCode, GetClockCountByReceiveId,
    CheckDontWorkerByReceiveID, AddDontWorkerByConsumeWorkerID, CheckReceiveHaveConsumeWorker,
    GetReceiveIDByConsumeWorkerID, CheckIsAddSatisfyCardGoodsID, GetMinisterIDByReceiveID);

// Who may call what: the methods that open, or change with or without a right.
// Bills: deleting an open bill (36, or 223 for default queue items), deleting a
// checked-out one from the business flow (17), unlocking an overtime or hung bill (270).
inline constexpr auto Access = rpcAccessList(
    rpcAnyRight(DeleteNotCheckoutBusinessDataToBackup, 36, 223),
    rpcAnyRight(SaveByDeleteNew, 36, 223), rpcAnyRight(DeleteByExpenseCard, 36, 223),
    rpcRight(DeleteCheckoutBusinessDataToBackup, 17),
    rpcRightNamed(CancelReceiveTimingMoneyOutnumberLocking, 270),
    rpcRightNamed(ResetReceiveTimingMoneyOutnumberLocking, 270),
    rpcRightNamed(SetHandBrandLockingState, 270), rpcRightNamed(CancelHangReceive, 270),
    rpcNoRight(AddDontWorkerByConsumeWorkerID, AccessReason::OrderEntry),
    rpcNoRight(AddHangReceive, AccessReason::OrderEntry),
    rpcNoRight(ClearUnpaidReceivePayID, AccessReason::OrderEntry),
    rpcNoRight(LockHandBrand, AccessReason::OrderEntry),
    rpcNoRight(ModifyHangReceive, AccessReason::OrderEntry),
    rpcNoRight(ModifyHangReceiveWorker, AccessReason::OrderEntry),
    rpcNoRight(Save, AccessReason::OrderEntry),
    rpcNoRight(SaveByCheckout, AccessReason::OrderEntry),
    rpcNoRight(SavePaymentList, AccessReason::OrderEntry),
    rpcNoRight(SaveReceivePrepay, AccessReason::OrderEntry),
    rpcNoRight(UpdateJoinIDByReceiveIDs, AccessReason::OrderEntry),
    rpcNoRight(UpdatePersonAmountByReceiveID, AccessReason::OrderEntry),
    rpcNoRight(UpdatePriorReceive, AccessReason::OrderEntry),
    rpcNoRight(UpdateReceivePayID, AccessReason::OrderEntry),
    rpcNoRight(UpdateReceiveWithPaymentList, AccessReason::OrderEntry),
    rpcNoRight(AsyncNotifyGenerateRoom, AccessReason::BoardAgain),
    rpcRightNamed(ProcessPriorPro, 34),
    // The board's change of room (164) or of hand tag (165).
    rpcAnyRight(UpdateNotCheckOutIdByType, 164, 165),
    rpcNoRight(GroupReceive, AccessReason::OrderEntry),
    // Locks the open bills whose timed charges passed their limit.
    rpcNoRight(CheckAllReceiveTimingMoneyOutnumberLocking, AccessReason::OrderEntry));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByID, GetByIDs, GetNotCheckOut, GetNotCheckOutDataTime, GetNotCheckOutAndJoin,
    GetNotCheckOutRoom, GetNotCheckOutHandBrand, GetNotCheckOutID, GetNotCheckOutJoinID,
    GetNotCheckOutPart, GetNotCheckOutRoomAddFlag, GetNotCheckOutHandBrandAddFlag,
    GetNotCheckOutByPriorType, CheckNotCheckOutByPriorType, GetByIDByCheckout,
    GetVReceiveNotCheckOut, FindReceive, CheckIsCheckOutByReceiveId, GetLastCheckoutTimeByHandBrand,
    GetBuckupBusinessDataCheckout, GetBuckupBusinessDataReceive, GetBuckupBusinessDataConsume,
    GetBuckupBusinessDataConsumeWorker, GetHangReceiveByReceiveID, GetPartHanged,
    GetPartHangedByDateTime, GetHangedReceiveByDateTime, GetHandBrandLockingState,
    GetLockingHandbrandData, GetHandbrandOverTimeData, GetRecieveTimingMoneyOutnumberLockingData,
    GetReceivePayID, GetByPayID, GetPaymentListByPayID, GetPayment, GetPriorNotCheckOutPart,
    GetPriorCheckoutData, GetPriorCheckoutDataPro, GetReceivePerpayByID, GetEntryStatisticCount,
    GetEntryStatisticData, GetDepurateByShopID, GetCheckOutedBetweenDate, GetRecByCheckOut,
    GetByCheckOutID, GetGroupByPart, GetUsagByRoomID, GetLocalDataByReceiveID,
    GetLocalDataByCheckoutID, GetRoomIDByCheckoutID, CheckIsAllCheckoutByCardId,
    GetClockCountByReceiveId, CheckDontWorkerByReceiveID, GetReceiveIDByConsumeWorkerID,
    CheckIsAddSatisfyCardGoodsID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetNotCheckOutAndJoinNotNull, GetNotCheckOutByIDs, GetRoomIdByReceiveId, GetHandBrandByRoomID,
    GetRoomReceivePayState, SaveByCreate, SaveAndConsume, SaveReceiveFast, SaveAndChangeConsumeRoom,
    SaveAndChangeConsumeRoomWithDestine, SaveByDelete, UpdateAmount, UpdateTotalAmount,
    UpdateHandBrandId, UpdateRoomByReceiveID, UpdateNotCheckOutIdByReceiveID,
    GetHangReceiveByRoomID, GetHandBrandLockingStateByReceiveID,
    CheckReceiveTimingMoneyOutnumberLocking, GetPaymentListInPayIDs, CheckIsPriorByPayID,
    GetRecInfo, GetRecTotalInfo, GetByExpenseCardID, CheckIsAllCheckoutByUniqueCode,
    CheckReceiveHaveConsumeWorker, GetMinisterIDByReceiveID);

// The 28 entries in Access, 55 in Reads and 27 in Unserved add up to the 110 in All, with no
// method in two lists. To start serving a call, take it out of Unserved and give it an Access or
// Reads entry in the same change, so that the total stays at 110.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TReceiveRule
