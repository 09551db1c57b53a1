/*
 * Describes the remote calls of one server class as compile-time constants: each constant joins a
 * C++ signature to a class name and a method name held as text. The constants are then gathered in
 * All, and each one is also placed in Access, Reads or Unserved, which settles who may call it.
 * The static assertion at the end compares those lists whenever the header is compiled. A new
 * method therefore needs three edits: its constant, its entry in All, and its entry in one of the
 * other three lists. The constants must come first, since the lists refer to them by name.
 */
#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerQueueRule, which TWorkerQueueRuleClient calls.
namespace TWorkerQueueRule {

// Each constant below is built with this view as its first argument. A QStringView owns no
// characters, which is fine here because a string literal lives as long as the program. Built from
// a temporary QString instead, the view would be left pointing at freed text.
inline constexpr QStringView Class = u"TWorkerQueueRule";

// The template argument is a function type: the answer's type first, then the parameters in order.
// A const QString& can only carry a value in, while a plain reference such as QString& or int&
// lets a value come back. The identifier and the quoted text are two separate spellings that the
// compiler does not compare, so a slip in the text still compiles; rename both together, and keep
// odd spellings alike in both.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
// Has the same signature as GetByShopID, one text in and an OleVariant out, but stands in Unserved
// where GetByShopID stands in Reads. Replacing one by the other in a caller compiles, yet only
// GetByShopID is declared as callable.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopIDForLeave{Class,
                                                                           u"GetByShopIDForLeave"};
// A function type cannot carry default arguments, so the bool has no default here and its value
// has to come from the caller.
inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetVByShopID{Class, u"GetVByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomStateForMonitorDataByShopID{
    Class, u"GetRoomStateForMonitorDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByNormalByShopID{
    Class, u"GetVByNormalByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVByNormalByShopIDByHeadShip{Class, u"GetVByNormalByShopIDByHeadShip"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerPaidByShopID{
    Class, u"GetWorkerPaidByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetShowWorkerStateData{
    Class, u"GetShowWorkerStateData"};
// Returns void; the answer is the seven QString& parameters after the one input text. They are
// text, not int, so a caller that wants to add them up must convert them first. All seven have the
// same type, so only their order tells them apart, and two swapped variables would compile without
// a warning.
inline constexpr RpcMethod<void(const QString&, QString&, QString&, QString&, QString&, QString&,
                                QString&, QString&)>
    GetWorkerCount{Class, u"GetWorkerCount"};
// Unlike GetWorkerCount, the two results are int& and follow three input texts, so variables
// declared for one of these calls do not fit the other. This one is listed in Unserved.
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, int&, int&)>
    GetWorkerCountByHeadShip{Class, u"GetWorkerCountByHeadShip"};
// Follows the pattern of GetWorkerCount with one text in, but only three texts come back. The
// shorter list is what separates the two signatures.
inline constexpr RpcMethod<void(const QString&, QString&, QString&, QString&)>
    GetNOQueueWorkerCount{Class, u"GetNOQueueWorkerCount"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerStateData{Class,
                                                                          u"GetWorkerStateData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWorkerQueueById{
    Class, u"GetWorkerQueueById"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueByDynamic{
    Class, u"GetWorkerQueueByDynamic"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWQSNotCheckOutFinished{
    Class, u"GetWQSNotCheckOutFinished"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWorkerQueueDataForSmart{
    Class, u"GetWorkerQueueDataForSmart"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeStateForSmart{
    Class, u"GetConsumeStateForSmart"};
// The two bool parameters stand side by side, so a call with them exchanged compiles and asks a
// different question. Check their order at the caller whenever this signature is touched.
inline constexpr RpcMethod<OleVariant(const QString&, bool, bool)>
    GetWorkerQueueDataForRoomStateMonitor{Class, u"GetWorkerQueueDataForRoomStateMonitor"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNoWorkerQueueStateData{
    Class, u"GetNoWorkerQueueStateData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPriorQueueWorkerData{
    Class, u"GetPriorQueueWorkerData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueHeadShipsData{
    Class, u"GetWorkerQueueHeadShipsData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWaitAmountByHeadShip{
    Class, u"GetWaitAmountByHeadShip"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAbnormalWorkerQueue{
    Class, u"GetAbnormalWorkerQueue"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetFindWorkerData{
    Class, u"GetFindWorkerData"};
// Takes five texts and an int and answers only a bool. There is no QString& for a reason, so a
// caller that gets false has no message from this call to show. CannelQueueState below has exactly
// the same signature but is in Unserved, while this method is in Access.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&, int)>
    UpdateQueueState{Class, u"UpdateQueueState"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&, int)>
    CannelQueueState{Class, u"CannelQueueState"};
// One text is the whole input of this change, and one bool the whole answer. UpdateStateByTime,
// next, takes five texts, so the two cannot be exchanged by mistake. Both change the queue and are
// open without a right.
inline constexpr RpcMethod<bool(const QString&)> UpdateState{Class, u"UpdateState"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&)>
    UpdateStateByTime{Class, u"UpdateStateByTime"};
// This method, UpdateWorkerStateById and CannelWorkerStateById share one signature: three texts
// in, a bool out. The compiler cannot notice when one is called for another or when the texts are
// given in the wrong order. All three are in Access without a right, so no right check would
// reveal the mix-up either.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> UpdateWorkerState{
    Class, u"UpdateWorkerState"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    UpdateWorkerStateById{Class, u"UpdateWorkerStateById"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    CannelWorkerStateById{Class, u"CannelWorkerStateById"};
// Carries an OleVariant next to the six texts and the int, so the state values and that data reach
// the server in a single call. The last parameter is a QString& that can bring a text back beside
// the bool, which the three-text state methods above cannot do.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&, const QString&, int, const OleVariant&, QString&)>
    ChangeStateWithLog{Class, u"ChangeStateWithLog"};
// This constant and the next four, up to SetWorkerOut, are all in Unserved. Before a station may
// use one of them, its entry has to leave that list and go to Reads if it changes nothing, or to
// Access if it does.
inline constexpr RpcMethod<bool(const QString&, const QString&)> GetWorkerIsOut{Class,
                                                                                u"GetWorkerIsOut"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> GetWorkerIsTheWatch{
    Class, u"GetWorkerIsTheWatch"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWorkerStateByWorkerID{
    Class, u"GetWorkerStateByWorkerID"};
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetWorkerScheduleIDByWorkerID{
    Class, u"GetWorkerScheduleIDByWorkerID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, bool)> SetWorkerOut{
    Class, u"SetWorkerOut"};
// Shares its signature with CannelWorkerStateByScheduleId below, and both are in Access without a
// right. Only the method name separates the one change from the other.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    UpdateWorkerStateByScheduleId{Class, u"UpdateWorkerStateByScheduleId"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    CannelWorkerStateByScheduleId{Class, u"CannelWorkerStateByScheduleId"};
// Answers a single QString and is in Reads. GetWorkerStateByWorkerID above takes the same two
// texts but answers an OleVariant and is in Unserved, so it is no replacement.
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetWorkerStateById{
    Class, u"GetWorkerStateById"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateWorkerByDate{
    Class, u"UpdateWorkerByDate"};
// Counts as a change despite its Get name, which is why it is in Access and not in Reads. Polling
// it, or repeating it after a lost answer, refreshes the queue states again each time.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetWorkerStatesByDate{Class, u"GetWorkerStatesByDate"};
// Two different bools meet here: the second parameter goes in and the returned bool comes back. Do
// not store the return value as if it were the setting; GetIsAutoDDispatch, which takes the same
// kind of single text and is in Reads, is the separate call that asks for it.
inline constexpr RpcMethod<bool(const QString&, bool)> UpdateAutoDispatch{Class,
                                                                          u"UpdateAutoDispatch"};
inline constexpr RpcMethod<bool(const QString&)> GetIsAutoDDispatch{Class, u"GetIsAutoDDispatch"};
// Differs from UpdateWorkerStateByWorkerID, the next constant, only by that one's extra bool at
// the end. The difference matters beyond the argument count: this method is in Access, the next
// one in Unserved.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&)>
    UpdateWorkerStateByListID{Class, u"UpdateWorkerStateByListID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                bool)>
    UpdateWorkerStateByWorkerID{Class, u"UpdateWorkerStateByWorkerID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> UpdateTheWatch{
    Class, u"UpdateTheWatch"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> CancelTheWatch{
    Class, u"CancelTheWatch"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetCheckIsCurScheduleByWorkerID{Class, u"GetCheckIsCurScheduleByWorkerID"};
// Has the same signature as CannelStopStateByAptoticQueue further down, and both are open without
// a right. The caller has to pick the one that fits the kind of queue, as neither the types nor
// the access lists will object to the wrong choice.
inline constexpr RpcMethod<bool(const QString&, const QString&)> CannelStopStateByDynamicQueue{
    Class, u"CannelStopStateByDynamicQueue"};
// Adds a QString& to the three texts that UpdateTheWatch and CancelTheWatch take, so this call can
// hand a text back with its bool. Those two answer with the bool alone.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, QString&)>
    ChangedTheWatchByDynamicQueue{Class, u"ChangedTheWatchByDynamicQueue"};
inline constexpr RpcMethod<bool(const QString&)> ForwardTheWatch{Class, u"ForwardTheWatch"};
inline constexpr RpcMethod<bool(const QString&, const QString&, int)> UpdateApplyOverTime{
    Class, u"UpdateApplyOverTime"};
inline constexpr RpcMethod<bool(const QString&)> UpdateWorkerQueue{Class, u"UpdateWorkerQueue"};
inline constexpr RpcMethod<bool(const QString&)> UpdateWorkerOverTimeByStartDateTime{
    Class, u"UpdateWorkerOverTimeByStartDateTime"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CannelStopStateByAptoticQueue{
    Class, u"CannelStopStateByAptoticQueue"};
// Ten parameters: seven texts in, then three QString& for the answer. The seven inputs have one
// type, so a wrong order among them is not caught by the compiler. A caller needs three separate
// variables for the results, because one variable passed twice would keep only one of the values.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&, const QString&, const QString&, QString&, QString&,
                                QString&)>
    ChangeWorker{Class, u"ChangeWorker"};
// The results sit in the middle: four texts in, two QString& out, then another text and a bool in.
// Do not assume that inputs come first, as they do in ChangeWorker; positions five and six must be
// variables that may be overwritten.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                QString&, QString&, const QString&, bool)>
    AutoChangedWorker{Class, u"AutoChangedWorker"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)>
    GetWorkerIdByHeadShipId{Class, u"GetWorkerIdByHeadShipId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)> GetUndischarged{
    Class, u"GetUndischarged"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNoCheckOutConsumeWorker{
    Class, u"GetNoCheckOutConsumeWorker"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWorkerConsumeByReceiveId{
    Class, u"GetWorkerConsumeByReceiveId"};
inline constexpr RpcMethod<int(const QString&, const QString&)> GetConsumeAmountByWorkerIds{
    Class, u"GetConsumeAmountByWorkerIds"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetChangeWorker{Class, u"GetChangeWorker"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotStartedWorker{Class,
                                                                           u"GetNotStartedWorker"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetStartedWorker{Class, u"GetStartedWorker"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)> GetWorkerHastenData{
    Class, u"GetWorkerHastenData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWorkerWalkthroughByRoom{
    Class, u"GetWorkerWalkthroughByRoom"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                QString&)>
    ChangeConsumeWorkerById{Class, u"ChangeConsumeWorkerById"};
// Gives its answer in two ways: a bool as the return value and four QString& at the end. The bool
// before those four is an input. The method is in Reads, so it may be asked repeatedly without
// changing the queue.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, bool, QString&,
                                QString&, QString&, QString&)>
    GetSatisfyCardDataByConsumeWorkerID{Class, u"GetSatisfyCardDataByConsumeWorkerID"};
// Returns a QString but also leaves a hold behind, so it belongs in Access. It is no way to look
// ahead: calling it only to show a name would still reserve a technician. Note that the int stands
// between the fourth and the last text.
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&, const QString&,
                                   int, const QString&)>
    GetFirstWorkerByHeadShip{Class, u"GetFirstWorkerByHeadShip"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> MarkWorkStateyWorkerId{
    Class, u"MarkWorkStateyWorkerId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWorkerNamedWaitTimeByRoom{
    Class, u"GetWorkerNamedWaitTimeByRoom"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetWorkerQueueCurMsgByWorkerIDs{Class, u"GetWorkerQueueCurMsgByWorkerIDs"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&)>
    CheckWorkerIsMakedAnAppointment{Class, u"CheckWorkerIsMakedAnAppointment"};
// The only constant here that answers a Currency; the other methods that return a number use int.
// Storing the result in an int would lose any fraction it has.
inline constexpr RpcMethod<Currency(const QString&, const QString&)> GetRemainMinuteByWorkerkID{
    Class, u"GetRemainMinuteByWorkerkID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckWorkerInPriorQueue{
    Class, u"CheckWorkerInPriorQueue"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    GetWorkerHastenDataByRoomId{Class, u"GetWorkerHastenDataByRoomId"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&, const QString&,
                                   const QString&)>
    GetWorkerFirstDestineDate{Class, u"GetWorkerFirstDestineDate"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    CheckDontWorkerByReceiveID{Class, u"CheckDontWorkerByReceiveID"};
// Has no return value to signal failure, so everything the caller learns comes through the two
// QString& and the bool&. Give these variables known values before the call, so that an old value
// is not mistaken for an answer.
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, QString&, QString&,
                                bool&)>
    GetWorkerState{Class, u"GetWorkerState"};
// Four constants in a row share one signature, in two pairs: one pair by RecieveID and one by
// ConsumeWorkerAutoID, each with a History twin. Only the ConsumeWorkerAutoID pair is in Reads;
// the RecieveID pair is in Unserved. An access change for one pair should therefore look at both
// of its members.
inline constexpr RpcMethod<OleVariant(const QString&)> GetWQStatisticsInRecieveID{
    Class, u"GetWQStatisticsInRecieveID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWQStatisticsInConsumeWorkerAutoID{
    Class, u"GetWQStatisticsInConsumeWorkerAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWQStatisticsHistoryInConsumeWorkerAutoID{
    Class, u"GetWQStatisticsHistoryInConsumeWorkerAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWQStatisticsHistoryInRecieveID{
    Class, u"GetWQStatisticsHistoryInRecieveID"};
inline constexpr RpcMethod<int(const QString&)> GetTurnTimeByGoodsId{Class,
                                                                     u"GetTurnTimeByGoodsId"};
// Needs only one text, while DevolveWorkerQueueStatisticsByDate below takes a second. Both are
// changes open without a right, and both answer with a bare bool, so a failure brings no reason
// with it.
inline constexpr RpcMethod<bool(const QString&)> DevolveWorkerQueueStatisticsData{
    Class, u"DevolveWorkerQueueStatisticsData"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> DevolveWorkerQueueStatisticsByDate{
    Class, u"DevolveWorkerQueueStatisticsByDate"};
// The five results mix types in the order int, text, text, int, text, so they cannot be grouped by
// type at the caller. The two int& could still be exchanged with each other unnoticed, and so
// could the three QString&.
inline constexpr RpcMethod<void(const QString&, const QString&, int&, QString&, QString&, int&,
                                QString&)>
    GetWorkerQueueLastEndDateTime{Class, u"GetWorkerQueueLastEndDateTime"};
// Two bools come back, one as the return value and one through the bool&. They are separate
// values, so a caller that looks at only one of them ignores half of the answer.
inline constexpr RpcMethod<bool(const QString&, bool&)> GetIsSmallGoods{Class, u"GetIsSmallGoods"};
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetHeadShipListsByWorkerId{
    Class, u"GetHeadShipListsByWorkerId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVirtualStatisticsInConsumeWorkerAutoID{
    Class, u"GetVirtualStatisticsInConsumeWorkerAutoID"};
// Guarded by right 233, like ModifyWorkerQueueTypeByIDAndTypeByServe and
// ModifyWorkerQueueEndDateTimeByID; the other changes in Access need no right. The two type
// methods share a signature, so keep their access entries equal, or calling the other one would
// become a way past the right.
inline constexpr RpcMethod<bool(const QString&, const QString&, int)>
    ModifyWorkerQueueTypeByIDAndType{Class, u"ModifyWorkerQueueTypeByIDAndType"};
// This and the next two constants each have a twin without ByCheckout in the name and with the
// same signature. All six are in Reads, so only the name passed decides which data comes back.
inline constexpr RpcMethod<OleVariant(const QString&)>
    GetWQStatisticsInConsumeWorkerAutoIDByCheckout{
        Class, u"GetWQStatisticsInConsumeWorkerAutoIDByCheckout"};
inline constexpr RpcMethod<OleVariant(const QString&)>
    GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout{
        Class, u"GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout"};
inline constexpr RpcMethod<OleVariant(const QString&)>
    GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout{
        Class, u"GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout"};
// The returned TDateTime is not the whole answer, since a QString& comes back as well. The bool
// between the two texts is an input.
inline constexpr RpcMethod<TDateTime(const QString&, bool, QString&)> GetReceiveDateTimeById{
    Class, u"GetReceiveDateTimeById"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> ModifyWorkerQueueEndDateTimeByID{
    Class, u"ModifyWorkerQueueEndDateTimeByID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, int)>
    ModifyWorkerQueueTypeByIDAndTypeByServe{Class, u"ModifyWorkerQueueTypeByIDAndTypeByServe"};
// Takes its moment as a TDateTime, the only parameter of that type in this header; a caller
// holding a date as text has to convert it first. The method is in Reads, so the check itself
// changes nothing.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, TDateTime)>
    CheckIsOverTimeByWokerId{Class, u"CheckIsOverTimeByWokerId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)>
    GetWorkerNamedClockReward{Class, u"GetWorkerNamedClockReward"};
// Answers a TParams, unlike GetWorkerNamedClockReward above, which answers an OleVariant and takes
// one int fewer. The two cannot share the code that unpacks the result.
inline constexpr RpcMethod<TParams(const QString&, const QString&, int, int)>
    GetWorkerNamedClockRewardSamePeriod{Class, u"GetWorkerNamedClockRewardSamePeriod"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, QString&)>
    NamedClockRewardDecTurnTime{Class, u"NamedClockRewardDecTurnTime"};
// Sends six OleVariants in one call, so their order is the only thing that says which is which.
// There is no return value: the outcome comes back in the int& and the QString&. One more int
// follows those two and is an input, so the outputs are not last here.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, const OleVariant&, const OleVariant&,
                                const QString&, int&, QString&, int)>
    Save{Class, u"Save"};
// Begins with the same six OleVariants and text as Save, then goes its own way: a second text and
// a bool in, and five results out, two of them OleVariants. It has no closing int as Save does. A
// change to the leading seven parameters of one should be weighed for the other as well.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, const OleVariant&, const OleVariant&,
                                const QString&, const QString&, bool, int&, QString&, OleVariant&,
                                OleVariant&, QString&)>
    SaveAndReload{Class, u"SaveAndReload"};
// Has the short form of saving: one OleVariant in, an int& and a QString& back.
// SaveWorkerQueueChangeFile below has the same form, so handing either one the other's data
// compiles.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveLogData{Class,
                                                                                u"SaveLogData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetWorkerQueueLogByDate{Class, u"GetWorkerQueueLogByDate"};
// This constant, GetHByShopID and SaveDataToH are all in Unserved. The first two answer an
// OleVariant, while SaveDataToH answers only a bool.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWorkerQueueHistory{
    Class, u"GetWorkerQueueHistory"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetHByShopID{
    Class, u"GetHByShopID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> SaveDataToH{Class, u"SaveDataToH"};
// The three methods that fetch this data, here and in the next two constants, are in Reads;
// SaveWorkerQueueChangeFile, which follows them, is in Access without a right. They differ in
// their parameters: three texts and an int, three texts, and one text.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    GetWorkerQueueChangeFile{Class, u"GetWorkerQueueChangeFile"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetWorkerQueueChangeFileDateAndType{Class, u"GetWorkerQueueChangeFileDateAndType"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerQueueChangeFileByID{
    Class, u"GetWorkerQueueChangeFileByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveWorkerQueueChangeFile{
    Class, u"SaveWorkerQueueChangeFile"};
inline constexpr RpcMethod<QString(const QString&, const QString&)>
    GetCurDayLastWorkerQueueLogCausationByWorkerID{
        Class, u"GetCurDayLastWorkerQueueLogCausationByWorkerID"};
// Answers the time as a QString, and UpdateAutoWorkerQueueLastTimeByShop takes only texts, so no
// TDateTime is involved in either direction. Reading and updating are two separate calls, so
// another station may write between them.
inline constexpr RpcMethod<QString(const QString&)> GetAutoWorkerQueueLastTimeByShop{
    Class, u"GetAutoWorkerQueueLastTimeByShop"};
inline constexpr RpcMethod<bool(const QString&, const QString&)>
    UpdateAutoWorkerQueueLastTimeByShop{Class, u"UpdateAutoWorkerQueueLastTimeByShop"};
// Takes six texts, one more than GetOneDayWQStatisticsByOverTimeByAptoticQueue below, so an
// argument list cannot be copied unchanged from one to the other. Both are in Unserved.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetOneDayWQStatisticsByAptoticQueue{Class, u"GetOneDayWQStatisticsByAptoticQueue"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetOneDayWQStatisticsByOverTimeByAptoticQueue{Class,
                                                  u"GetOneDayWQStatisticsByOverTimeByAptoticQueue"};
// Six texts and a bool in, an OleVariant out: GetVIRTUALSTATISTICS has exactly this signature, and
// both are in Reads. GetOneDayHumanaAmount takes the same parameters but answers an int and is in
// Unserved.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&, bool)>
    GetWorkerQueueStatisticsDetail{Class, u"GetWorkerQueueStatisticsDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    GetWorkerClockDetail{Class, u"GetWorkerClockDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)> GetGratistConsumeDetail{
    Class, u"GetGratistConsumeDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&, bool)>
    GetVIRTUALSTATISTICS{Class, u"GetVIRTUALSTATISTICS"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&, const QString&, bool)>
    GetOneDayHumanaAmount{Class, u"GetOneDayHumanaAmount"};
// Fills three int& from one text, while GetTotalAmountByShopAndDate below fills only two from
// three texts. Code that shows both must not expect a third number from the second call.
inline constexpr RpcMethod<void(const QString&, int&, int&, int&)> GetOneDayTotalAmountByShop{
    Class, u"GetOneDayTotalAmountByShop"};
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, int&, int&)>
    GetTotalAmountByShopAndDate{Class, u"GetTotalAmountByShopAndDate"};
// Two bools close the list, one more than in the three constants below, and they can be exchanged
// unnoticed.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool, bool)>
    GetAllWorkerQueueClockAmount{Class, u"GetAllWorkerQueueClockAmount"};
// Shares its signature with the next two constants but not their access: this one is in Access
// because it changes the queue states, while GetVStatisticsNamedDataByDate and
// GetVStatisticsAddDataByDate are in Reads. Do not move it to Reads to match its neighbours.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetVStatisticsDataByDate{Class, u"GetVStatisticsDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetVStatisticsNamedDataByDate{Class, u"GetVStatisticsNamedDataByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetVStatisticsAddDataByDate{Class, u"GetVStatisticsAddDataByDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByShopID, GetByShopIDForLeave, GetVByShopID, GetRoomStateForMonitorDataByShopID,
    GetVByNormalByShopID, GetVByNormalByShopIDByHeadShip, GetWorkerPaidByShopID,
    GetShowWorkerStateData, GetWorkerCount, GetWorkerCountByHeadShip, GetNOQueueWorkerCount,
    GetWorkerStateData, GetWorkerQueueById, GetWorkerQueueByDynamic, GetWQSNotCheckOutFinished,
    GetWorkerQueueDataForSmart, GetConsumeStateForSmart, GetWorkerQueueDataForRoomStateMonitor,
    GetNoWorkerQueueStateData, GetPriorQueueWorkerData, GetWorkerQueueHeadShipsData,
    GetWaitAmountByHeadShip, GetAbnormalWorkerQueue, GetFindWorkerData, UpdateQueueState,
    CannelQueueState, UpdateState, UpdateStateByTime, UpdateWorkerState, UpdateWorkerStateById,
    CannelWorkerStateById, ChangeStateWithLog, GetWorkerIsOut, GetWorkerIsTheWatch,
    GetWorkerStateByWorkerID, GetWorkerScheduleIDByWorkerID, SetWorkerOut,
    UpdateWorkerStateByScheduleId, CannelWorkerStateByScheduleId, GetWorkerStateById,
    UpdateWorkerByDate, GetWorkerStatesByDate, UpdateAutoDispatch, GetIsAutoDDispatch,
    UpdateWorkerStateByListID, UpdateWorkerStateByWorkerID, UpdateTheWatch, CancelTheWatch,
    GetCheckIsCurScheduleByWorkerID, CannelStopStateByDynamicQueue, ChangedTheWatchByDynamicQueue,
    ForwardTheWatch, UpdateApplyOverTime, UpdateWorkerQueue, UpdateWorkerOverTimeByStartDateTime,
    CannelStopStateByAptoticQueue, ChangeWorker, AutoChangedWorker, GetWorkerIdByHeadShipId,
    GetUndischarged, GetNoCheckOutConsumeWorker, GetWorkerConsumeByReceiveId,
    GetConsumeAmountByWorkerIds, GetChangeWorker, GetNotStartedWorker, GetStartedWorker,
    GetWorkerHastenData, GetWorkerWalkthroughByRoom, ChangeConsumeWorkerById,
    GetSatisfyCardDataByConsumeWorkerID, GetFirstWorkerByHeadShip, MarkWorkStateyWorkerId,
    GetWorkerNamedWaitTimeByRoom, GetWorkerQueueCurMsgByWorkerIDs, CheckWorkerIsMakedAnAppointment,
    GetRemainMinuteByWorkerkID, CheckWorkerInPriorQueue, GetWorkerHastenDataByRoomId,
    GetWorkerFirstDestineDate, CheckDontWorkerByReceiveID, GetWorkerState,
    GetWQStatisticsInRecieveID, GetWQStatisticsInConsumeWorkerAutoID,
    GetWQStatisticsHistoryInConsumeWorkerAutoID, GetWQStatisticsHistoryInRecieveID,
    GetTurnTimeByGoodsId, DevolveWorkerQueueStatisticsData, DevolveWorkerQueueStatisticsByDate,
    GetWorkerQueueLastEndDateTime, GetIsSmallGoods, GetHeadShipListsByWorkerId,
    GetVirtualStatisticsInConsumeWorkerAutoID, ModifyWorkerQueueTypeByIDAndType,
    GetWQStatisticsInConsumeWorkerAutoIDByCheckout,
    GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout,
    GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout, GetReceiveDateTimeById,
    ModifyWorkerQueueEndDateTimeByID, ModifyWorkerQueueTypeByIDAndTypeByServe,
    CheckIsOverTimeByWokerId, GetWorkerNamedClockReward, GetWorkerNamedClockRewardSamePeriod,
    NamedClockRewardDecTurnTime, Save, SaveAndReload, SaveLogData, GetWorkerQueueLogByDate,
    GetWorkerQueueHistory, GetHByShopID, SaveDataToH, GetWorkerQueueChangeFile,
    GetWorkerQueueChangeFileDateAndType, GetWorkerQueueChangeFileByID, SaveWorkerQueueChangeFile,
    GetCurDayLastWorkerQueueLogCausationByWorkerID, GetAutoWorkerQueueLastTimeByShop,
    UpdateAutoWorkerQueueLastTimeByShop, GetOneDayWQStatisticsByAptoticQueue,
    GetOneDayWQStatisticsByOverTimeByAptoticQueue, GetWorkerQueueStatisticsDetail,
    GetWorkerClockDetail, GetGratistConsumeDetail, GetVIRTUALSTATISTICS, GetOneDayHumanaAmount,
    GetOneDayTotalAmountByShop, GetTotalAmountByShopAndDate, GetAllWorkerQueueClockAmount,
    GetVStatisticsDataByDate, GetVStatisticsNamedDataByDate, GetVStatisticsAddDataByDate);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(CancelTheWatch, AccessReason::Queue), rpcNoRight(ChangeWorker, AccessReason::Queue),
    rpcNoRight(ChangedTheWatchByDynamicQueue, AccessReason::Queue),
    rpcNoRight(MarkWorkStateyWorkerId, AccessReason::Queue), rpcNoRight(Save, AccessReason::Queue),
    rpcNoRight(SaveAndReload, AccessReason::Queue), rpcNoRight(SaveLogData, AccessReason::Queue),
    rpcNoRight(SaveWorkerQueueChangeFile, AccessReason::Queue),
    rpcNoRight(UpdateAutoDispatch, AccessReason::Queue),
    rpcNoRight(UpdateAutoWorkerQueueLastTimeByShop, AccessReason::Queue),
    rpcNoRight(UpdateQueueState, AccessReason::Queue), rpcNoRight(UpdateState, AccessReason::Queue),
    rpcNoRight(ChangeStateWithLog, AccessReason::Queue),
    rpcNoRight(UpdateStateByTime, AccessReason::Queue),
    rpcNoRight(UpdateTheWatch, AccessReason::Queue),
    rpcNoRight(UpdateWorkerByDate, AccessReason::Queue),
    rpcNoRight(UpdateWorkerOverTimeByStartDateTime, AccessReason::Queue),
    rpcNoRight(UpdateWorkerQueue, AccessReason::Queue),
    rpcNoRight(UpdateWorkerState, AccessReason::Queue),
    rpcNoRight(UpdateWorkerStateById, AccessReason::Queue),
    rpcNoRight(UpdateWorkerStateByListID, AccessReason::Queue),
    rpcNoRight(UpdateWorkerStateByScheduleId, AccessReason::Queue),
    rpcRight(ModifyWorkerQueueEndDateTimeByID, 233),
    rpcRight(ModifyWorkerQueueTypeByIDAndType, 233),
    rpcRight(ModifyWorkerQueueTypeByIDAndTypeByServe, 233),
    rpcNoRight(CannelStopStateByAptoticQueue, AccessReason::Queue),
    rpcNoRight(CannelStopStateByDynamicQueue, AccessReason::Queue),
    rpcNoRight(DevolveWorkerQueueStatisticsByDate, AccessReason::Queue),
    rpcNoRight(DevolveWorkerQueueStatisticsData, AccessReason::Queue),
    rpcNoRight(ForwardTheWatch, AccessReason::Queue),
    rpcNoRight(AutoChangedWorker, AccessReason::Queue),
    rpcNoRight(CannelWorkerStateById, AccessReason::Queue),
    rpcNoRight(CannelWorkerStateByScheduleId, AccessReason::Queue),
    // Picks the next technician for a bill and holds him for it.
    rpcNoRight(GetFirstWorkerByHeadShip, AccessReason::Queue),
    // Refreshes the queue states by the time of day before it answers them.
    rpcNoRight(GetWorkerStatesByDate, AccessReason::Queue),
    // Refreshes the queue states by the time of day before it counts them.
    rpcNoRight(GetVStatisticsDataByDate, AccessReason::Queue));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByShopID, GetVByShopID, GetVByNormalByShopID, GetVByNormalByShopIDByHeadShip, GetWorkerCount,
    GetNOQueueWorkerCount, GetWorkerStateData, GetWorkerQueueById, GetWorkerQueueByDynamic,
    GetWQSNotCheckOutFinished, GetWorkerQueueDataForRoomStateMonitor, GetNoWorkerQueueStateData,
    GetPriorQueueWorkerData, GetWorkerQueueHeadShipsData, GetAbnormalWorkerQueue, GetFindWorkerData,
    GetWorkerStateById, GetIsAutoDDispatch, GetChangeWorker, GetNotStartedWorker, GetStartedWorker,
    GetSatisfyCardDataByConsumeWorkerID, CheckDontWorkerByReceiveID, GetWorkerState,
    GetWQStatisticsInConsumeWorkerAutoID, GetWQStatisticsHistoryInConsumeWorkerAutoID,
    GetTurnTimeByGoodsId, GetIsSmallGoods, GetHeadShipListsByWorkerId,
    GetVirtualStatisticsInConsumeWorkerAutoID, GetWQStatisticsInConsumeWorkerAutoIDByCheckout,
    GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout,
    GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout, GetReceiveDateTimeById,
    CheckIsOverTimeByWokerId, GetWorkerQueueLogByDate, GetWorkerQueueChangeFile,
    GetWorkerQueueChangeFileDateAndType, GetWorkerQueueChangeFileByID,
    GetCurDayLastWorkerQueueLogCausationByWorkerID, GetAutoWorkerQueueLastTimeByShop,
    GetWorkerQueueStatisticsDetail, GetVIRTUALSTATISTICS, GetOneDayTotalAmountByShop,
    GetTotalAmountByShopAndDate, GetVStatisticsNamedDataByDate, GetVStatisticsAddDataByDate);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetByShopIDForLeave, GetRoomStateForMonitorDataByShopID, GetWorkerPaidByShopID,
    GetShowWorkerStateData, GetWorkerCountByHeadShip, GetWorkerQueueDataForSmart,
    GetConsumeStateForSmart, GetWaitAmountByHeadShip, CannelQueueState, GetWorkerIsOut,
    GetWorkerIsTheWatch, GetWorkerStateByWorkerID, GetWorkerScheduleIDByWorkerID, SetWorkerOut,
    UpdateWorkerStateByWorkerID, GetCheckIsCurScheduleByWorkerID, UpdateApplyOverTime,
    GetWorkerIdByHeadShipId, GetUndischarged, GetNoCheckOutConsumeWorker,
    GetWorkerConsumeByReceiveId, GetConsumeAmountByWorkerIds, GetWorkerHastenData,
    GetWorkerWalkthroughByRoom, ChangeConsumeWorkerById, GetWorkerNamedWaitTimeByRoom,
    GetWorkerQueueCurMsgByWorkerIDs, CheckWorkerIsMakedAnAppointment, GetRemainMinuteByWorkerkID,
    CheckWorkerInPriorQueue, GetWorkerHastenDataByRoomId, GetWorkerFirstDestineDate,
    GetWQStatisticsInRecieveID, GetWQStatisticsHistoryInRecieveID, GetWorkerQueueLastEndDateTime,
    GetWorkerNamedClockReward, GetWorkerNamedClockRewardSamePeriod, NamedClockRewardDecTurnTime,
    GetWorkerQueueHistory, GetHByShopID, SaveDataToH, GetOneDayWQStatisticsByAptoticQueue,
    GetOneDayWQStatisticsByOverTimeByAptoticQueue, GetWorkerClockDetail, GetGratistConsumeDetail,
    GetOneDayHumanaAmount, GetAllWorkerQueueClockAmount);

// Evaluated by the compiler, so a false result stops the build of every source that includes this
// header, and nothing is left to do at run time. The lists are template arguments, which is why
// they have to be constexpr. As they stand, All holds 130 methods, and Access with 36, Reads with
// 47 and Unserved with 47 add up to the same 130. When a method changes its list, remove the old
// entry in the same edit to keep that sum.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TWorkerQueueRule
