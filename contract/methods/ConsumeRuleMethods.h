/*
 * Describes the remote methods of TConsumeRule as compile-time constants and sorts them into
 * access groups. Each constant joins a C++ call signature to two strings, the class name and the
 * method name; its by-value and const parameters go in, and its non-const references are where a
 * call can hand values back. The constants are gathered in All, and each of them also stands in
 * Access with a rule of its own, in Reads, or in Unserved. A new method therefore takes three
 * edits: the constant, its place in All and its place in one group, which the closing assertion
 * compares at compile time.
 */
#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TConsumeRule, which TConsumeRuleClient calls:
// the consumption lines of the bills and their technicians.
namespace TConsumeRule {

// A view on a string literal, which lives as long as the program, so the view never dangles and
// needs no allocation. Each constant below is initialised from it, so it has to come first. The
// same name is declared in the sibling namespaces, as are All and Access; code that opens two of
// them with using-directives must qualify these names or they become ambiguous.
inline constexpr QStringView Class = u"TConsumeRule";

// Lines and technician lines of one bill, a few bills or single lines.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByReceiveID{Class, u"GetByReceiveID"};
// Despite the word Count, this and GetConsumeGoodsCount return an OleVariant, so a caller has to
// unpack the result and cannot treat it as an int. Both stand in Unserved.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerCount{
    Class, u"GetConsumeWorkerCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetConsumeGoodsCount{
    Class, u"GetConsumeGoodsCount"};
// Takes one string and is unserved. GetVConsumeNotCheckOut, further down, takes two strings and is
// in Reads, so the similar names are not interchangeable for a caller.
inline constexpr RpcMethod<OleVariant(const QString&)> GetVConsumeNotCheckOutByID{
    Class, u"GetVConsumeNotCheckOutByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetRecommendWorkerByReceiveID{Class, u"GetRecommendWorkerByReceiveID"};
// The spelling Recieve stands in both the identifier and the string. The compiler never compares
// the two, so renaming the identifier leaves the descriptor's method name as it was, while editing
// the string changes the name under which the method is called. Treat the string as part of the
// contract with the server.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByRecieveID{
    Class, u"GetConsumeWorkerByRecieveID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByAutoID{
    Class, u"GetConsumeWorkerByAutoID"};
// Unserved, while the neighbouring GetConsumeWorkerByAutoID is in Reads. Both take a single
// string, so passing a consume ID where an auto ID is expected still compiles.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByConsumeID{
    Class, u"GetConsumeWorkerByConsumeID"};
// Returns one bare string instead of an OleVariant. The signature has no bool and no message
// beside it, so the string itself is all a caller gets to tell a hit from a miss.
// GetCheckOutIdByConsumeID has the same shape but is served, whereas this one is not.
inline constexpr RpcMethod<QString(const QString&)> GetRoomIDByConsumeID{Class,
                                                                         u"GetRoomIDByConsumeID"};
// The name reads like a yes/no question, but the result is an OleVariant that has to be unpacked.
// It must not be tested as a bool.
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomHaveHeadShipWorker{
    Class, u"GetRoomHaveHeadShipWorker"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeByAutoID{Class,
                                                                          u"GetConsumeByAutoID"};
// Unserved together with CheckConsumeStopByAutoID. GetConsumeByAutoID and GetStopConsumeByAutoID,
// which take the same single string, are the two of these four that a logged-in station can call.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeAndStopByAutoID{
    Class, u"GetConsumeAndStopByAutoID"};
inline constexpr RpcMethod<bool(const QString&)> CheckConsumeStopByAutoID{
    Class, u"CheckConsumeStopByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetStopConsumeByAutoID{
    Class, u"GetStopConsumeByAutoID"};
// The plural form still takes one QString, so its signature is identical to that of
// GetConsumeByAutoID. The type does not say how several IDs are packed into the text, and the
// compiler cannot notice a single-ID call made through the wrong constant.
// GetConsumeWorkerByAutoIDS is built the same way for the technician lines.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeByAutoIDS{Class,
                                                                           u"GetConsumeByAutoIDS"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByAutoIDS{
    Class, u"GetConsumeWorkerByAutoIDS"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetInReceiveID{Class, u"GetInReceiveID"};
// Differs from GetVConsumeWorkerInRecieveID only by the V in the name: same parameter, same result
// type, both in Reads. Code that reads fields from the result should be checked when one is
// swapped for the other, since the OleVariant hides any difference in its contents from the
// compiler.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerInRecieveID{
    Class, u"GetConsumeWorkerInRecieveID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVConsumeWorkerInRecieveID{
    Class, u"GetVConsumeWorkerInRecieveID"};
// All three inputs are of one type, so the compiler accepts them in any order. This holds for the
// other multi-string signatures here as well: the position of an argument is its only meaning, and
// reordering parameters on one side alone would go unnoticed by the type check.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeWorkerByAutoIDByWorkerID{Class, u"GetConsumeWorkerByAutoIDByWorkerID"};
// Returns nothing; the five Currency references are its results, told apart purely by position. A
// caller has to supply five variables of exactly that type, since a non-const reference does not
// bind to a temporary or to a converted value. There is no bool or message in the signature to
// report a failure.
inline constexpr RpcMethod<void(const QString&, Currency&, Currency&, Currency&, Currency&,
                                Currency&)>
    GetConsumeInfoByReceiveId{Class, u"GetConsumeInfoByReceiveId"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    GetIsBigGoodsByWorkerForSmart{Class, u"GetIsBigGoodsByWorkerForSmart"};
// Returns an OleVariant although its name begins with Check; CheckConsumeStopByAutoID, by
// contrast, returns a bool. Look at the signature, not the prefix, before using a result in a
// condition.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> CheckRecommendByConsumeID{
    Class, u"CheckRecommendByConsumeID"};
// Open consumption for the boards, the queue and the bill browser.
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckOut{Class, u"GetNotCheckOut"};
// In this block of open-consumption reads, five are served: GetNotCheckOut,
// GetCheckOutedBetweenDate, GetVConsumeNotCheckOut, GetVConsumeNotCheckOutWithOutStopClock and
// GetVConsumeStopClockNotCheckOut. The rest, this one included, are in Unserved, so a screen that
// starts using one of them also needs its entry moved to Reads.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutByReceiveId{
    Class, u"GetNotCheckOutByReceiveId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetNotCheckOutForTouchByReceiveId{Class, u"GetNotCheckOutForTouchByReceiveId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRemindBillDate{Class,
                                                                         u"GetRemindBillDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutEnd{
    Class, u"GetNotCheckOutEnd"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckOutEndBySex{
    Class, u"GetNotCheckOutEndBySex"};
// No signature in this namespace has a date type. Where a method works by date, as this one does
// by its name, the date travels as text in a QString, so caller and server have to agree on the
// format and the compiler cannot help with either the format or the order of the bounds.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCheckOutedBetweenDate{Class, u"GetCheckOutedBetweenDate"};
// The closing bool changes the call in a way the type does not explain, and a bare true or false
// at the call site says little. The method is unserved, so no entry in Reads or Access covers it.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, bool)>
    GetNotCheckOutEndByWorkerId{Class, u"GetNotCheckOutEndByWorkerId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetPedicureWaitByWorkerId{Class, u"GetPedicureWaitByWorkerId"};
// This and the two constants after it share one signature and are all in Reads. They differ in how
// their names treat a stopped clock: no condition, without it, or only with it. Choosing the wrong
// constant compiles and still returns an OleVariant, so the choice needs checking by eye.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVConsumeNotCheckOut{
    Class, u"GetVConsumeNotCheckOut"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVConsumeNotCheckOutWithOutStopClock{Class, u"GetVConsumeNotCheckOutWithOutStopClock"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVConsumeStopClockNotCheckOut{Class, u"GetVConsumeStopClockNotCheckOut"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutEndByRoomId{
    Class, u"GetNotCheckOutEndByRoomId"};
// The first of four constants with the same four-string signature; the others are
// GetNotCheckOutEndAndIsEndByRoomIdByWorkerID, GetVNotCheckOutEndByRoomIdByWorkerID and
// GetCheckOutEndByRoomIdByWorkerID. Nothing but the name separates them for the compiler, down to
// the missing Not in the last one. All four are unserved.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetNotCheckOutEndByRoomIdByWorkerID{Class, u"GetNotCheckOutEndByRoomIdByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetNotCheckOutEndAndIsEndByRoomIdByWorkerID{Class,
                                                u"GetNotCheckOutEndAndIsEndByRoomIdByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVNotCheckOutEndByRoomIdByWorkerID{Class, u"GetVNotCheckOutEndByRoomIdByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCheckOutEndByRoomIdByWorkerID{Class, u"GetCheckOutEndByRoomIdByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVConsumeNotCheckOutByWorkerId{Class, u"GetVConsumeNotCheckOutByWorkerId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetCheckOutEndByAutoIdByWorkerID{Class, u"GetCheckOutEndByAutoIdByWorkerID"};
// Takes a room and a receive ID by its name, while GetCheckOutEndByAutoIdByWorkerID just above
// takes an auto ID and a worker ID. Both signatures are two plain strings, so arguments meant for
// one are accepted by the other.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetCheckOutEndByRoomIdByReceiveId{Class, u"GetCheckOutEndByRoomIdByReceiveId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWQSNotCheckOutEnd{
    Class, u"GetWQSNotCheckOutEnd"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetNotCheckOutEndByRoomIdForTouch{Class, u"GetNotCheckOutEndByRoomIdForTouch"};
// Saves of lines, technician lines and what changes with them.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&, bool)> Save{Class, u"Save"};
// Has the same signature as Save, including the closing bool that SaveConsume lacks. The result is
// void, so the int reference and the QString reference are the places in the signature where an
// outcome can come back; a caller should read them after the call. Save, SaveByCheckout and
// SaveConsume all need no right, with OrderEntry given as the reason.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&, bool)> SaveByCheckout{
    Class, u"SaveByCheckout"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveConsume{Class,
                                                                                u"SaveConsume"};
// Reports through both a bool and a QString reference, unlike the void saves around it, which have
// an int reference in place of the bool. It is unserved, so a state change from a station cannot
// take this path.
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdateState{
    Class, u"UpdateState"};
// The two leading OleVariants are separate inputs of one type, followed by two strings, and only
// then the references for the outcome. Exchanging the two OleVariants compiles, so their order has
// to match the server's. Any logged-in caller may use it under the OrderEntry reason, with no
// right asked for.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const QString&,
                                const QString&, int&, QString&)>
    SaveTurnData{Class, u"SaveTurnData"};
// Three OleVariants go in with one call. The plain int after them is an input, passed by value,
// while the int reference that follows can be written by the call. They stand side by side, so it
// is easy to read the wrong variable afterwards.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&, int, int&,
                                QString&)>
    SaveConsumeAndTeaBillData{Class, u"SaveConsumeAndTeaBillData"};
// Clocks and the pre-arranged technician queue.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&, bool, bool, QString&)>
    UpdateTime{Class, u"UpdateTime"};
// Among the time-changing methods of this block, only UpdateTimeByAutoIdList and
// UpdateTimeByAutoIdListWithLog have an access rule. This one, UpdateTime,
// UpdateConsumeWorkerUpAndDownDateTime and UpdateEnterDatetimeByAutoID are unserved. Its bool
// comes without a message text, so a false result carries no reason.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    UpdateEnterDatetimeByWorkerIdAndRoom{Class, u"UpdateEnterDatetimeByWorkerIdAndRoom"};
// Access picks the needed right from argument 2, counted from zero: the two strings are 0 and 1,
// so 2 is the first bool. With true there the call needs right 216, with false it needs 217. The
// second bool, argument 3, plays no part in the choice. A parameter added before the flag shifts
// it, and the index in Access and in the twin's entry must then be looked at again.
inline constexpr RpcMethod<bool(const QString&, const QString&, bool, bool, QString&)>
    UpdateTimeByAutoIdList{Class, u"UpdateTimeByAutoIdList"};
// The board's clock start or end with its queue-log rows (a delta), stored in one transaction.
inline constexpr RpcMethod<bool(const QString&, const QString&, bool, bool, const OleVariant&,
                                QString&)>
    UpdateTimeByAutoIdListWithLog{Class, u"UpdateTimeByAutoIdListWithLog"};
inline constexpr RpcMethod<bool(const QString&, bool)> UpdateConsumeWorkerUpAndDownDateTime{
    Class, u"UpdateConsumeWorkerUpAndDownDateTime"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateEnterDatetimeByAutoID{
    Class, u"UpdateEnterDatetimeByAutoID"};
// Unserved, unlike GetLastWalkthroughIndex and GetConsumeWorkerIdByWalkthrough below it, which are
// in Reads. Its three string inputs and its string result are all of one type, so mixing up an ID
// and a result is not caught by the compiler.
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)>
    GetFirstStopClockConsumeAutoid{Class, u"GetFirstStopClockConsumeAutoid"};
// The only method of this class that returns an int. The number comes alone, with no bool or
// message beside it. It is fetched in a call of its own, so the value may already be out of date
// when a later UpdateWalkthrough is sent.
inline constexpr RpcMethod<int(const QString&)> GetLastWalkthroughIndex{Class,
                                                                        u"GetLastWalkthroughIndex"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&, const QString&)>
    GetConsumeWorkerIdByWalkthrough{Class, u"GetConsumeWorkerIdByWalkthrough"};
// The two ints are both inputs and stand next to each other, so swapping them compiles. It needs
// no right, for the Queue reason, the same as UpdateIsStopWalkthrough. UpdateWalkthroughByRoomID,
// which has three strings and one int instead, is unserved.
inline constexpr RpcMethod<bool(const QString&, const QString&, int, int, QString&)>
    UpdateWalkthrough{Class, u"UpdateWalkthrough"};
// Tea bills and gratis items.
inline constexpr RpcMethod<OleVariant(const QString&)> GetVGratisGoodsByReceiveID{
    Class, u"GetVGratisGoodsByReceiveID"};
// Changes data by its name but is unserved, so it has no access rule. If it is ever served it
// belongs in Access, with a right or a stated reason, and not in Reads, which is kept for methods
// that change nothing.
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> DelGratistByGoodsid{
    Class, u"DelGratistByGoodsid"};
// Shares its four-string signature with GetArrivalTea, and both are in Reads. The two names are
// opposites, so a mistaken choice gives a result of the same type with the wrong set of teas.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetNonArrivalTea{Class, u"GetNonArrivalTea"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetArrivalTea{Class, u"GetArrivalTea"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTeaBillByReceiveID{
    Class, u"GetTeaBillByReceiveID"};
// Unserved, as is UpdateTeaBillByID, which takes one more string and an additional int before the
// message. Among the methods with TeaBill in their name, the changes open to stations are
// SaveConsumeAndTeaBillData and CancelTeaBillByRoomID.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                bool, QString&)>
    UpdateTeaBillByRoomID{Class, u"UpdateTeaBillByRoomID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&, bool, int, QString&)>
    UpdateTeaBillByID{Class, u"UpdateTeaBillByID"};
// The lookup by auto ID is unserved, while the two by receive ID, GetGratisConsumeByReceiveID and
// GetGratisConsumeByReceiveIDs, are in Reads. Those two differ by one letter and have the same
// signature, the plural one taking its IDs in a single string.
inline constexpr RpcMethod<OleVariant(const QString&)> GetGratisConsumeByAutoID{
    Class, u"GetGratisConsumeByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTeaBillByNoCheckout{
    Class, u"GetTeaBillByNoCheckout"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetGratisConsumeByReceiveID{
    Class, u"GetGratisConsumeByReceiveID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetGratisConsumeByReceiveIDs{
    Class, u"GetGratisConsumeByReceiveIDs"};
// Checked-out bills, consumption cards and reports.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeByTimeByCheckOutID{
    Class, u"GetConsumeByTimeByCheckOutID"};
// Served, while GetConsumeByTimeByCheckOutID directly above is not, although both take one string
// and return an OleVariant.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeByCheckOutID{
    Class, u"GetConsumeByCheckOutID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalConsumeByCheckOutId{
    Class, u"GetLocalConsumeByCheckOutId"};
// Not to be confused with GetLocalCheckOutConsumeByReceiveIds further down: the signature is the
// same and both are in Reads, but they are two server methods with separate names.
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalConsumeByReceiveIds{
    Class, u"GetLocalConsumeByReceiveIds"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByCheckOutID{
    Class, u"GetConsumeWorkerByCheckOutID"};
// A second read with the parameter and result type of GetConsumeWorkerByCheckOutID, also in Reads.
// The choice between the two rests on the V in the name alone.
inline constexpr RpcMethod<OleVariant(const QString&)> GetVConsumeWorkerByCheckOutID{
    Class, u"GetVConsumeWorkerByCheckOutID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVCheckoutPayment{Class, u"GetVCheckoutPayment"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVByWorkerIDAndDate{Class, u"GetVByWorkerIDAndDate"};
// This and the next four constants, up to GetExpenseCardByCardAndDate, are all in Reads. The ones
// whose names mention a date take three strings where the others take one, so adding a date range
// to a call means changing to another constant, not passing more arguments to the same one.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByExpenseCardID{
    Class, u"GetConsumeWorkerByExpenseCardID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeWorkerByExpenseCardIDAndDate{Class, u"GetConsumeWorkerByExpenseCardIDAndDate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetInExpenseCardID{Class,
                                                                          u"GetInExpenseCardID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetInExpenseCardIDByDate{Class, u"GetInExpenseCardIDByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetExpenseCardByCardAndDate{Class, u"GetExpenseCardByCardAndDate"};
// The four methods with Duct in their name are all unserved. This one takes five strings and an
// int; its ByLastReceive and ByDate variants take three strings and no int, so they cannot stand
// in for it without changing the call.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, int)>
    GetConsumeWorkerDuctAll{Class, u"GetConsumeWorkerDuctAll"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeWorkerDuctAllByLastReceive{Class, u"GetConsumeWorkerDuctAllByLastReceive"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeWorkerDuctAllByDate{Class, u"GetConsumeWorkerDuctAllByDate"};
// Four strings and an int go in, then six references can come back: three Currency values followed
// by three ints. The fifth parameter and the last three are all ints, but only the last three can
// be written. Within each group of three, position is the only thing that tells the values apart.
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, const QString&, int,
                                Currency&, Currency&, Currency&, int&, int&, int&)>
    GetConsumeWorkerDuctSum{Class, u"GetConsumeWorkerDuctSum"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetVByDate{
    Class, u"GetVByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVByDateUserID{Class, u"GetVByDateUserID"};
// The ten goods-sale reads from here on come in pairs, one plain and one ending in WithRoomArea,
// and all ten are in Reads. The two of a pair do not always take the same arguments: three of the
// pairs match, the two Stat pairs do not.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGoodsSaleFilterDetailA{Class, u"GetGoodsSaleFilterDetailA"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGoodsSaleFilterDetailAWithRoomArea{Class, u"GetGoodsSaleFilterDetailAWithRoomArea"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGoodsSaleDetail{Class, u"GetGoodsSaleDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGoodsSaleDetailWithRoomArea{Class, u"GetGoodsSaleDetailWithRoomArea"};
// Ends in an int that GetGoodsSaleStatAWithRoomArea does not have. Changing from this constant to
// its room-area partner therefore means dropping the last argument, and the value it carried no
// longer reaches the server.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    GetGoodsSaleStatA{Class, u"GetGoodsSaleStatA"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetGoodsSaleStatAWithRoomArea{Class, u"GetGoodsSaleStatAWithRoomArea"};
// Takes a bool and then an int, while GetGoodsSaleStatWithRoomArea takes just the bool. Because
// bool and int convert to each other in C++, a swap of the last two arguments may pass an ordinary
// call unnoticed, so check their order.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool, int)>
    GetGoodsSaleStat{Class, u"GetGoodsSaleStat"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetGoodsSaleStatWithRoomArea{Class, u"GetGoodsSaleStatWithRoomArea"};
// Seven strings and a bool, against six strings and a bool for GetConInfoBySex and
// GetConInfoByNamed, and four strings for GetConTotalInfo. All four are unserved. With so many
// neighbours of one type, arguments are best checked one by one against the server method.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&,
                                      const QString&, bool)>
    GetConInfo{Class, u"GetConInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetConTotalInfo{Class, u"GetConTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&, bool)>
    GetConInfoBySex{Class, u"GetConInfoBySex"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&, bool)>
    GetConInfoByNamed{Class, u"GetConInfoByNamed"};
// The bool stands between the strings here, not at the end, and a further string follows it.
// GetGoodsSaleFilterDetailWithRoomArea keeps the same order, so the two can be exchanged without
// touching the arguments.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool,
                                      const QString&)>
    GetGoodsSaleFilterDetail{Class, u"GetGoodsSaleFilterDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool,
                                      const QString&)>
    GetGoodsSaleFilterDetailWithRoomArea{Class, u"GetGoodsSaleFilterDetailWithRoomArea"};
// Change notices: they return at once.
inline constexpr RpcMethod<void(const QString&)> AsyncNotifyGenerateRoom{
    Class, u"AsyncNotifyGenerateRoom"};
// Returns void and has no reference parameters, so the caller learns nothing about whether the
// work succeeded. Code must not rely on the change being visible when the call comes back. Like
// AsyncNotifyGenerateRoom it needs no right, for the BoardAgain reason.
inline constexpr RpcMethod<void(const QString&, const QString&)> AsyncNotifyGenerateSurcharge{
    Class, u"AsyncNotifyGenerateSurcharge"};
// Reads for loading and checking out bills.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByReceiveIDByCheckOut{
    Class, u"GetByReceiveIDByCheckOut"};
// Ends in Checkout, whereas GetByReceiveIDByCheckOut above it is written with a capital O. The two
// are the technician-line and line reads for one bill, and each string has to keep its own
// capitals, because a plain comparison of names tells them apart by case.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByRecieveIDByCheckout{
    Class, u"GetConsumeWorkerByRecieveIDByCheckout"};
// Unserved, while GetNotCheckOutEndByReceiveIDs, one letter longer and with the same signature, is
// in Reads. Leaving off the final s still compiles and leads to the "not supported" answer instead
// of data.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetNotCheckOutEndByReceiveID{Class, u"GetNotCheckOutEndByReceiveID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetNotCheckOutEndByReceiveIDs{Class, u"GetNotCheckOutEndByReceiveIDs"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, bool)>
    GetNotCheckOutRecommendByReceiveID{Class, u"GetNotCheckOutRecommendByReceiveID"};
// By its name this removes a line, and no station can reach it: it has no entry in Access and
// stands in Unserved. It returns a bool along with a message text, so a caller that is one day
// given access can show why a deletion was refused.
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteConsumeByID{Class,
                                                                             u"DeleteConsumeByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVConsumeWorkerByProirCheckOutID{
    Class, u"GetVConsumeWorkerByProirCheckOutID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByReceiveIDS{Class, u"GetByReceiveIDS"};
// The third way here to read technician lines by receive ID, beside GetConsumeWorkerByRecieveID
// and GetConsumeWorkerInRecieveID. All three take one string and are in Reads, so nothing in the
// types shows which of them expects several IDs.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeWorkerByRecieveIDS{
    Class, u"GetConsumeWorkerByRecieveIDS"};
// Returns an OleVariant even though the name speaks of an amount, and so does GetOverNightAmount.
// Neither can be assigned to a Currency without unpacking. GetAllBathAmount is a different method
// with six strings and a bool, and that one is unserved.
inline constexpr RpcMethod<OleVariant(const QString&)> GetBathAmount{Class, u"GetBathAmount"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetOverNightAmount{Class,
                                                                          u"GetOverNightAmount"};
inline constexpr RpcMethod<QString(const QString&)> GetCheckOutIdByConsumeID{
    Class, u"GetCheckOutIdByConsumeID"};
// Takes the consume IDs and a receive ID as two plain strings, so swapped arguments are not caught
// by the compiler. Unserved, so it also has no rule that says who may move lines between bills.
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateReceiveIDByConsumeIds{
    Class, u"UpdateReceiveIDByConsumeIds"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVGratisConsumeByCheckoutID{
    Class, u"GetVGratisConsumeByCheckoutID"};
// Paired with GetLocalCheckOutConsumeWorkerByReceiveIds: this one for the lines, the other for
// their technicians, both in Reads. They are separate calls, so the two results need not show the
// same moment if the data changes in between.
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalCheckOutConsumeByReceiveIds{
    Class, u"GetLocalCheckOutConsumeByReceiveIds"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalCheckOutConsumeWorkerByReceiveIds{
    Class, u"GetLocalCheckOutConsumeWorkerByReceiveIds"};
// Stands among reads but changes data, which is why it is in Access and not in Reads. It needs no
// right, for the OrderEntry reason. Its bool result has no message beside it.
inline constexpr RpcMethod<bool(const QString&)> UpdateReceiveUpdateTime{
    Class, u"UpdateReceiveUpdateTime"};
// Open consumption by room, hand tag and worker.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVCNC_And_WokerNotNull_ByRoomID{Class, u"GetVCNC_And_WokerNotNull_ByRoomID"};
// In this block of lookups by room, hand tag and worker, just three methods are served:
// GetNotCheckoutDataByShopID, GetNotCheckoutRoomListByShopID and CheckNotCheckOutForSpecialSwitch,
// all in Reads. The others, this one included, are unserved, even where a name comes close to one
// of a served method elsewhere.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall{Class,
                                                u"GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetHandBrandCostDataByHandBrandID{Class, u"GetHandBrandCostDataByHandBrandID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotCheckOutEndByStartTime{
    Class, u"GetNotCheckOutEndByStartTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeWorkerNotCheckOutById{Class, u"GetConsumeWorkerNotCheckOutById"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVConsumeNotCheckOutByDefaultWorker{Class, u"GetVConsumeNotCheckOutByDefaultWorker"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetVCNC_And_WokerNotNull_ByHandBrandID{Class, u"GetVCNC_And_WokerNotNull_ByHandBrandID"};
// Four strings go in and one comes back. GetConsumeDataByRoomidAndGoodsidAndWorkerID takes the
// same four types but returns an OleVariant, so the compiler does catch a mix-up of these two as
// soon as the result is used.
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&, const QString&)>
    GetConsumeIdByRoomIdByWorkerID{Class, u"GetConsumeIdByRoomIdByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetConsumeDataByRoomidAndGoodsidAndWorkerID{Class,
                                                u"GetConsumeDataByRoomidAndGoodsidAndWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckoutDataByShopID{
    Class, u"GetNotCheckoutDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNotCheckoutRoomListByShopID{
    Class, u"GetNotCheckoutRoomListByShopID"};
// A bool alone cannot separate "not all completed" from "nothing found", so a caller must not read
// more into a false than that. CheckAllcompletedByReceiveId has the same signature with a receive
// ID in place of the room ID, and both are unserved.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    CheckAllcompletedByRoomId{Class, u"CheckAllcompletedByRoomId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetExtervalVoiceConsume{
    Class, u"GetExtervalVoiceConsume"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)>
    GetNotCheckOutEndByPriorType{Class, u"GetNotCheckOutEndByPriorType"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int)>
    GetVGratisGoodsByPriorType{Class, u"GetVGratisGoodsByPriorType"};
// A bool read that any logged-in user may call. It is the one method with Check in its name that
// is both served and returns a bool; CheckWorkerIsClock is served too but returns an OleVariant.
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckNotCheckOutForSpecialSwitch{
    Class, u"CheckNotCheckOutForSpecialSwitch"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetConsumeByRoomID{
    Class, u"GetConsumeByRoomID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetConsumeByHandBrandID{
    Class, u"GetConsumeByHandBrandID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetHandBrandInfobyRoomID{
    Class, u"GetHandBrandInfobyRoomID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetNotCheckOutByRoomAndWorker{Class, u"GetNotCheckOutByRoomAndWorker"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    CheckAllcompletedByReceiveId{Class, u"CheckAllcompletedByReceiveId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetHandBrandInfobyRoomIDByWorkerId{Class, u"GetHandBrandInfobyRoomIDByWorkerId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard{
        Class, u"GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeByWorkerID{Class, u"GetConsumeByWorkerID"};
// Has the same three strings as GetConsumeByWorkerID, and the pair of
// GetHandBrandInfobyRoomIDByWorkerId methods above is split the same way by ForExpenseCard. The
// expense-card case is a separate server method in both pairs, not a flag, so a caller has to
// branch between two constants.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeByWorkerIDForExpenseCard{Class, u"GetConsumeByWorkerIDForExpenseCard"};
// Clocks, pre-arrangement and technician lines.
inline constexpr RpcMethod<bool(const QString&, int, QString&)> UpdateIsStopWalkthrough{
    Class, u"UpdateIsStopWalkthrough"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, int, QString&)>
    UpdateWalkthroughByRoomID{Class, u"UpdateWalkthroughByRoomID"};
// Five strings and an int go in. It is in Reads, so it may not start changing the queue on the
// server without a move to Access; changes to the queue go through UpdateWalkthrough and
// UpdateIsStopWalkthrough.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, int)>
    GetWalkthroughByWorkerId{Class, u"GetWalkthroughByWorkerId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetStartUnfinishedList{
    Class, u"GetStartUnfinishedList"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotStartNamedWorkerList{
    Class, u"GetNotStartNamedWorkerList"};
// In Reads, while GetNotStartNamedWorkerList and GetNotStartWorkerData on either side of it are
// unserved with the same two-string signature. A slip between the three names compiles and then
// fails only when the call is made.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotStartWorkerList{
    Class, u"GetNotStartWorkerList"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetNotStartWorkerData{
    Class, u"GetNotStartWorkerData"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetNotStartWorkerListByHeadship{Class, u"GetNotStartWorkerListByHeadship"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetYuPaiWorkerListByHeadship{Class, u"GetYuPaiWorkerListByHeadship"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetNotClockAmountByHeadShipID{Class, u"GetNotClockAmountByHeadShipID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetNotClockRoomByWorkerID{Class, u"GetNotClockRoomByWorkerID"};
// Returns an OleVariant, not a bool, despite its question-like name, so the result has to be
// unpacked before it is tested. It is in Reads.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, bool)> CheckWorkerIsClock{
    Class, u"CheckWorkerIsClock"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetNotStartClockByWorkerID{Class, u"GetNotStartClockByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetNotEndClockByWorkerID{Class, u"GetNotEndClockByWorkerID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetNotEndClockByRoomAndWorker{Class, u"GetNotEndClockByRoomAndWorker"};
// Served, whereas GetNotStartClockByWorkerID, GetNotEndClockByWorkerID and
// GetNotEndClockByRoomAndWorker above it are not. It takes a single string and so has no parameter
// to narrow the result by room or worker.
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllNotStartConsumeByShop{
    Class, u"GetAllNotStartConsumeByShop"};
// Gives back one string for a room, with nothing in the signature to say how a room with no worker
// or with several is reported. It is in Reads, and GetLastGoodsIDByWorkerID next to it is not
// served.
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetSingleWorkerByRoomId{
    Class, u"GetSingleWorkerByRoomId"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&, const QString&)>
    GetLastGoodsIDByWorkerID{Class, u"GetLastGoodsIDByWorkerID"};
// Departs from the usual save pattern: the outcome is the bool return value plus a message, with
// no int reference. Code written for SaveConsume cannot be pointed at it unchanged. It is
// unserved.
inline constexpr RpcMethod<bool(const OleVariant&, QString&)> SaveConsumeWorker{
    Class, u"SaveConsumeWorker"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> CheckIsLockConsumeWorker{
    Class, u"CheckIsLockConsumeWorker"};
// Tea-bill saves and reads.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByTeaConsumeForRestService{
    Class, u"SaveByTeaConsumeForRestService"};
// The one served method in this tea-bill block; the saves and reads around it are in Unserved. It
// changes data without asking for a right, for the OrderEntry reason, and reports through a bool
// and a message text.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, QString&)>
    CancelTeaBillByRoomID{Class, u"CancelTeaBillByRoomID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetTeaStateByReceiveID{
    Class, u"GetTeaStateByReceiveID"};
// Six OleVariants in a row, all inputs and all of one type, so their order is the whole contract
// and no mismatch is caught at compile time. Unserved; SaveConsumeAndTeaBillData, with three
// OleVariants and an int, is the served save with a similar name.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    SaveTeaBill{Class, u"SaveTeaBill"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetTeaInfoByRoomID{Class, u"GetTeaInfoByRoomID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetTeaInfoByHandBrandID{Class, u"GetTeaInfoByHandBrandID"};
// Case history.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetConsumeCaseHistroryByReceiveId{Class, u"GetConsumeCaseHistroryByReceiveId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVConsumeCaseHistory{Class, u"GetVConsumeCaseHistory"};
// Takes three strings where GetVConsumeCaseHistory takes four, so switching between them means
// adding or dropping an argument. Both are in Reads.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVConsumeCaseHistoryByNotCheckout{Class, u"GetVConsumeCaseHistoryByNotCheckout"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeCaseHistoryById{
    Class, u"GetConsumeCaseHistoryById"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveConsumeCaseHistory{
    Class, u"SaveConsumeCaseHistory"};
// In Reads, while GetConsumeCaseHistoryInfoMsgByConsumeId, with the same single string, is
// unserved. GetConsumeCaseHistoryById also has this shape, so an ID of the wrong kind is accepted
// by the compiler.
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeCaseHistoryByConsumeId{
    Class, u"GetConsumeCaseHistoryByConsumeId"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    SaveConsumeCaseHistoryForSmart{Class, u"SaveConsumeCaseHistoryForSmart"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeCaseHistoryInfoMsgByConsumeId{
    Class, u"GetConsumeCaseHistoryInfoMsgByConsumeId"};
// Saves one OleVariant together with two strings, and like SaveConsumeCaseHistory it needs no
// right, for the OrderEntry reason. SaveConsumeCaseHistoryForSmart, which takes three OleVariants
// and no strings, is not served.
inline constexpr RpcMethod<void(const OleVariant&, const QString&, const QString&, int&, QString&)>
    SaveConsumeCaseHistoryBindReceive{Class, u"SaveConsumeCaseHistoryBindReceive"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeCaseHistoryInfoMsgByReceiveId{
    Class, u"GetConsumeCaseHistoryInfoMsgByReceiveId"};
// Change log and technician check-sheet log.
inline constexpr RpcMethod<OleVariant(const QString&)> GetWorkerGoodsPrintData{
    Class, u"GetWorkerGoodsPrintData"};
// Has the same signature as SaveConsumeChangeLog, yet Access gives them different reasons: Journal
// for this one, OrderEntry for the change log. Keep that in mind when copying an entry from one to
// the other.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveWorkerGoodsPrintLog{
    Class, u"SaveWorkerGoodsPrintLog"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveConsumeChangeLog{
    Class, u"SaveConsumeChangeLog"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetConsumeChangeLog{Class, u"GetConsumeChangeLog"};
// Statistics and report reads.
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, const QString&,
                                const QString&, int, Currency&, Currency&, Currency&, Currency&)>
    GetConsumeWorkerAmount{Class, u"GetConsumeWorkerAmount"};
// In this closing block of statistics, three reads are served: this one, GetGoodsSaleStatByUserId
// and GetConsumeTicketByUserId. The others are in Unserved, so a new report that uses one needs
// its access entry first.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetClockInfoByTime{Class, u"GetClockInfoByTime"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&, bool)>
    GetConsumeCheckOutPaymentDetail{Class, u"GetConsumeCheckOutPaymentDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDayConsumeDataByDateAndShopID{Class, u"GetDayConsumeDataByDateAndShopID"};
// One word, Type, separates this from GetTimePhaseConsumeGoodsDataByDateAndShopID. Parameters and
// result type are the same and both are unserved, so only the name shows which of the two a caller
// has picked.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetTimePhaseConsumeGoodsTypeDataByDateAndShopID{
        Class, u"GetTimePhaseConsumeGoodsTypeDataByDateAndShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetTimePhaseConsumeGoodsDataByDateAndShopID{Class,
                                                u"GetTimePhaseConsumeGoodsDataByDateAndShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetRevenueDataByShopAndDate{Class, u"GetRevenueDataByShopAndDate"};
// The spelling Clcok stands in the identifier, in the string and in the lists below. The
// identifier can be renamed with its uses in All and Unserved; the string has to stay equal to the
// server's name for the method.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, int)>
    GetWorkerClcokDetail{Class, u"GetWorkerClcokDetail"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetCheckoutPaymentByRowToCol{Class, u"GetCheckoutPaymentByRowToCol"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCheckoutTicket{Class, u"GetCheckoutTicket"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&, bool)>
    GetAllBathAmount{Class, u"GetAllBathAmount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGoodsSaleStatByUserId{Class, u"GetGoodsSaleStatByUserId"};
// Served through Reads, while GetCheckoutTicket above, with the same four strings, is not.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetConsumeTicketByUserId{Class, u"GetConsumeTicketByUserId"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByReceiveID, GetConsumeWorkerCount, GetConsumeGoodsCount, GetVConsumeNotCheckOutByID,
    GetRecommendWorkerByReceiveID, GetConsumeWorkerByRecieveID, GetConsumeWorkerByAutoID,
    GetConsumeWorkerByConsumeID, GetRoomIDByConsumeID, GetRoomHaveHeadShipWorker,
    GetConsumeByAutoID, GetConsumeAndStopByAutoID, CheckConsumeStopByAutoID, GetStopConsumeByAutoID,
    GetConsumeByAutoIDS, GetConsumeWorkerByAutoIDS, GetInReceiveID, GetConsumeWorkerInRecieveID,
    GetVConsumeWorkerInRecieveID, GetConsumeWorkerByAutoIDByWorkerID, GetConsumeInfoByReceiveId,
    GetIsBigGoodsByWorkerForSmart, CheckRecommendByConsumeID, GetNotCheckOut,
    GetNotCheckOutByReceiveId, GetNotCheckOutForTouchByReceiveId, GetRemindBillDate,
    GetNotCheckOutEnd, GetNotCheckOutEndBySex, GetCheckOutedBetweenDate,
    GetNotCheckOutEndByWorkerId, GetPedicureWaitByWorkerId, GetVConsumeNotCheckOut,
    GetVConsumeNotCheckOutWithOutStopClock, GetVConsumeStopClockNotCheckOut,
    GetNotCheckOutEndByRoomId, GetNotCheckOutEndByRoomIdByWorkerID,
    GetNotCheckOutEndAndIsEndByRoomIdByWorkerID, GetVNotCheckOutEndByRoomIdByWorkerID,
    GetCheckOutEndByRoomIdByWorkerID, GetVConsumeNotCheckOutByWorkerId,
    GetCheckOutEndByAutoIdByWorkerID, GetCheckOutEndByRoomIdByReceiveId, GetWQSNotCheckOutEnd,
    GetNotCheckOutEndByRoomIdForTouch, Save, SaveByCheckout, SaveConsume, UpdateState, SaveTurnData,
    SaveConsumeAndTeaBillData, UpdateTime, UpdateEnterDatetimeByWorkerIdAndRoom,
    UpdateTimeByAutoIdList, UpdateTimeByAutoIdListWithLog, UpdateConsumeWorkerUpAndDownDateTime,
    UpdateEnterDatetimeByAutoID, GetFirstStopClockConsumeAutoid, GetLastWalkthroughIndex,
    GetConsumeWorkerIdByWalkthrough, UpdateWalkthrough, GetVGratisGoodsByReceiveID,
    DelGratistByGoodsid, GetNonArrivalTea, GetArrivalTea, GetTeaBillByReceiveID,
    UpdateTeaBillByRoomID, UpdateTeaBillByID, GetGratisConsumeByAutoID, GetTeaBillByNoCheckout,
    GetGratisConsumeByReceiveID, GetGratisConsumeByReceiveIDs, GetConsumeByTimeByCheckOutID,
    GetConsumeByCheckOutID, GetLocalConsumeByCheckOutId, GetLocalConsumeByReceiveIds,
    GetConsumeWorkerByCheckOutID, GetVConsumeWorkerByCheckOutID, GetVCheckoutPayment,
    GetVByWorkerIDAndDate, GetConsumeWorkerByExpenseCardID, GetConsumeWorkerByExpenseCardIDAndDate,
    GetInExpenseCardID, GetInExpenseCardIDByDate, GetExpenseCardByCardAndDate,
    GetConsumeWorkerDuctAll, GetConsumeWorkerDuctAllByLastReceive, GetConsumeWorkerDuctAllByDate,
    GetConsumeWorkerDuctSum, GetVByDate, GetVByDateUserID, GetGoodsSaleFilterDetailA,
    GetGoodsSaleFilterDetailAWithRoomArea, GetGoodsSaleDetail, GetGoodsSaleDetailWithRoomArea,
    GetGoodsSaleStatA, GetGoodsSaleStatAWithRoomArea, GetGoodsSaleStat,
    GetGoodsSaleStatWithRoomArea, GetConInfo, GetConTotalInfo, GetConInfoBySex, GetConInfoByNamed,
    GetGoodsSaleFilterDetail, GetGoodsSaleFilterDetailWithRoomArea, AsyncNotifyGenerateRoom,
    AsyncNotifyGenerateSurcharge, GetByReceiveIDByCheckOut, GetConsumeWorkerByRecieveIDByCheckout,
    GetNotCheckOutEndByReceiveID, GetNotCheckOutEndByReceiveIDs, GetNotCheckOutRecommendByReceiveID,
    DeleteConsumeByID, GetVConsumeWorkerByProirCheckOutID, GetByReceiveIDS,
    GetConsumeWorkerByRecieveIDS, GetBathAmount, GetOverNightAmount, GetCheckOutIdByConsumeID,
    UpdateReceiveIDByConsumeIds, GetVGratisConsumeByCheckoutID, GetLocalCheckOutConsumeByReceiveIds,
    GetLocalCheckOutConsumeWorkerByReceiveIds, UpdateReceiveUpdateTime,
    GetVCNC_And_WokerNotNull_ByRoomID, GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall,
    GetHandBrandCostDataByHandBrandID, GetNotCheckOutEndByStartTime,
    GetConsumeWorkerNotCheckOutById, GetVConsumeNotCheckOutByDefaultWorker,
    GetVCNC_And_WokerNotNull_ByHandBrandID, GetConsumeIdByRoomIdByWorkerID,
    GetConsumeDataByRoomidAndGoodsidAndWorkerID, GetNotCheckoutDataByShopID,
    GetNotCheckoutRoomListByShopID, CheckAllcompletedByRoomId, GetExtervalVoiceConsume,
    GetNotCheckOutEndByPriorType, GetVGratisGoodsByPriorType, CheckNotCheckOutForSpecialSwitch,
    GetConsumeByRoomID, GetConsumeByHandBrandID, GetHandBrandInfobyRoomID,
    GetNotCheckOutByRoomAndWorker, CheckAllcompletedByReceiveId, GetHandBrandInfobyRoomIDByWorkerId,
    GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard, GetConsumeByWorkerID,
    GetConsumeByWorkerIDForExpenseCard, UpdateIsStopWalkthrough, UpdateWalkthroughByRoomID,
    GetWalkthroughByWorkerId, GetStartUnfinishedList, GetNotStartNamedWorkerList,
    GetNotStartWorkerList, GetNotStartWorkerData, GetNotStartWorkerListByHeadship,
    GetYuPaiWorkerListByHeadship, GetNotClockAmountByHeadShipID, GetNotClockRoomByWorkerID,
    CheckWorkerIsClock, GetNotStartClockByWorkerID, GetNotEndClockByWorkerID,
    GetNotEndClockByRoomAndWorker, GetAllNotStartConsumeByShop, GetSingleWorkerByRoomId,
    GetLastGoodsIDByWorkerID, SaveConsumeWorker, CheckIsLockConsumeWorker,
    SaveByTeaConsumeForRestService, CancelTeaBillByRoomID, GetTeaStateByReceiveID, SaveTeaBill,
    GetTeaInfoByRoomID, GetTeaInfoByHandBrandID, GetConsumeCaseHistroryByReceiveId,
    GetVConsumeCaseHistory, GetVConsumeCaseHistoryByNotCheckout, GetConsumeCaseHistoryById,
    SaveConsumeCaseHistory, GetConsumeCaseHistoryByConsumeId, SaveConsumeCaseHistoryForSmart,
    GetConsumeCaseHistoryInfoMsgByConsumeId, SaveConsumeCaseHistoryBindReceive,
    GetConsumeCaseHistoryInfoMsgByReceiveId, GetWorkerGoodsPrintData, SaveWorkerGoodsPrintLog,
    SaveConsumeChangeLog, GetConsumeChangeLog, GetConsumeWorkerAmount, GetClockInfoByTime,
    GetConsumeCheckOutPaymentDetail, GetDayConsumeDataByDateAndShopID,
    GetTimePhaseConsumeGoodsTypeDataByDateAndShopID, GetTimePhaseConsumeGoodsDataByDateAndShopID,
    GetRevenueDataByShopAndDate, GetWorkerClcokDetail, GetCheckoutPaymentByRowToCol,
    GetCheckoutTicket, GetAllBathAmount, GetGoodsSaleStatByUserId, GetConsumeTicketByUserId);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, AccessReason::OrderEntry),
                  rpcNoRight(SaveByCheckout, AccessReason::OrderEntry),
                  rpcNoRight(SaveConsume, AccessReason::OrderEntry),
                  rpcNoRight(SaveConsumeAndTeaBillData, AccessReason::OrderEntry),
                  rpcNoRight(SaveConsumeCaseHistory, AccessReason::OrderEntry),
                  rpcNoRight(SaveConsumeCaseHistoryBindReceive, AccessReason::OrderEntry),
                  rpcNoRight(SaveConsumeChangeLog, AccessReason::OrderEntry),
                  rpcNoRight(SaveTurnData, AccessReason::OrderEntry),
                  rpcNoRight(CancelTeaBillByRoomID, AccessReason::OrderEntry),
                  rpcNoRight(UpdateReceiveUpdateTime, AccessReason::OrderEntry),
                  rpcNoRight(UpdateIsStopWalkthrough, AccessReason::Queue),
                  // The board's clock start (IsStart true) needs right 216, its clock end 217;
                  // a manager's one-time grant serves for one call.
                  rpcRightByFlag(UpdateTimeByAutoIdList, 2, {217}, {216}),
                  rpcRightByFlag(UpdateTimeByAutoIdListWithLog, 2, {217}, {216}),
                  rpcNoRight(UpdateWalkthrough, AccessReason::Queue),
                  rpcNoRight(SaveWorkerGoodsPrintLog, AccessReason::Journal),
                  rpcNoRight(AsyncNotifyGenerateRoom, AccessReason::BoardAgain),
                  rpcNoRight(AsyncNotifyGenerateSurcharge, AccessReason::BoardAgain));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByReceiveID, GetConsumeWorkerByRecieveID, GetConsumeWorkerByAutoID,
    GetRoomHaveHeadShipWorker, GetConsumeByAutoID, GetStopConsumeByAutoID, GetConsumeByAutoIDS,
    GetConsumeWorkerByAutoIDS, GetInReceiveID, GetConsumeWorkerInRecieveID,
    GetVConsumeWorkerInRecieveID, GetNotCheckOut, GetCheckOutedBetweenDate, GetVConsumeNotCheckOut,
    GetVConsumeNotCheckOutWithOutStopClock, GetVConsumeStopClockNotCheckOut, GetNonArrivalTea,
    GetArrivalTea, GetTeaBillByReceiveID, GetTeaBillByNoCheckout, GetGratisConsumeByReceiveID,
    GetGratisConsumeByReceiveIDs, GetConsumeByCheckOutID, GetLocalConsumeByCheckOutId,
    GetLocalConsumeByReceiveIds, GetConsumeWorkerByCheckOutID, GetVConsumeWorkerByCheckOutID,
    GetVByWorkerIDAndDate, GetConsumeWorkerByExpenseCardID, GetConsumeWorkerByExpenseCardIDAndDate,
    GetInExpenseCardID, GetInExpenseCardIDByDate, GetExpenseCardByCardAndDate, GetVByDate,
    GetVByDateUserID, GetGoodsSaleFilterDetailA, GetGoodsSaleFilterDetailAWithRoomArea,
    GetGoodsSaleDetail, GetGoodsSaleDetailWithRoomArea, GetGoodsSaleStatA,
    GetGoodsSaleStatAWithRoomArea, GetGoodsSaleStat, GetGoodsSaleStatWithRoomArea,
    GetGoodsSaleFilterDetail, GetGoodsSaleFilterDetailWithRoomArea, GetByReceiveIDByCheckOut,
    GetConsumeWorkerByRecieveIDByCheckout, GetNotCheckOutEndByReceiveIDs,
    GetVConsumeWorkerByProirCheckOutID, GetByReceiveIDS, GetConsumeWorkerByRecieveIDS,
    GetBathAmount, GetOverNightAmount, GetCheckOutIdByConsumeID, GetVGratisConsumeByCheckoutID,
    GetLocalCheckOutConsumeByReceiveIds, GetLocalCheckOutConsumeWorkerByReceiveIds,
    GetNotCheckoutDataByShopID, GetNotCheckoutRoomListByShopID, CheckNotCheckOutForSpecialSwitch,
    GetStartUnfinishedList, CheckWorkerIsClock, GetVConsumeCaseHistory,
    GetVConsumeCaseHistoryByNotCheckout, GetConsumeCaseHistoryById,
    GetConsumeCaseHistoryByConsumeId, GetWorkerGoodsPrintData, GetConsumeChangeLog,
    GetClockInfoByTime, GetGoodsSaleStatByUserId, GetConsumeTicketByUserId,
    GetAllNotStartConsumeByShop, GetConsumeWorkerIdByWalkthrough, GetLastWalkthroughIndex,
    GetNotStartWorkerList, GetSingleWorkerByRoomId, GetWalkthroughByWorkerId);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetConsumeWorkerCount, GetConsumeGoodsCount, GetVConsumeNotCheckOutByID,
    GetRecommendWorkerByReceiveID, GetConsumeWorkerByConsumeID, GetRoomIDByConsumeID,
    GetConsumeAndStopByAutoID, CheckConsumeStopByAutoID, GetConsumeWorkerByAutoIDByWorkerID,
    GetConsumeInfoByReceiveId, GetIsBigGoodsByWorkerForSmart, CheckRecommendByConsumeID,
    GetNotCheckOutByReceiveId, GetNotCheckOutForTouchByReceiveId, GetRemindBillDate,
    GetNotCheckOutEnd, GetNotCheckOutEndBySex, GetNotCheckOutEndByWorkerId,
    GetPedicureWaitByWorkerId, GetNotCheckOutEndByRoomId, GetNotCheckOutEndByRoomIdByWorkerID,
    GetNotCheckOutEndAndIsEndByRoomIdByWorkerID, GetVNotCheckOutEndByRoomIdByWorkerID,
    GetCheckOutEndByRoomIdByWorkerID, GetVConsumeNotCheckOutByWorkerId,
    GetCheckOutEndByAutoIdByWorkerID, GetCheckOutEndByRoomIdByReceiveId, GetWQSNotCheckOutEnd,
    GetNotCheckOutEndByRoomIdForTouch, UpdateState, UpdateTime,
    UpdateEnterDatetimeByWorkerIdAndRoom, UpdateConsumeWorkerUpAndDownDateTime,
    UpdateEnterDatetimeByAutoID, GetFirstStopClockConsumeAutoid, GetVGratisGoodsByReceiveID,
    DelGratistByGoodsid, UpdateTeaBillByRoomID, UpdateTeaBillByID, GetGratisConsumeByAutoID,
    GetConsumeByTimeByCheckOutID, GetVCheckoutPayment, GetConsumeWorkerDuctAll,
    GetConsumeWorkerDuctAllByLastReceive, GetConsumeWorkerDuctAllByDate, GetConsumeWorkerDuctSum,
    GetConInfo, GetConTotalInfo, GetConInfoBySex, GetConInfoByNamed, GetNotCheckOutEndByReceiveID,
    GetNotCheckOutRecommendByReceiveID, DeleteConsumeByID, UpdateReceiveIDByConsumeIds,
    GetVCNC_And_WokerNotNull_ByRoomID, GetVCNC_And_WokerNotNull_ByRoomIDAtBathHall,
    GetHandBrandCostDataByHandBrandID, GetNotCheckOutEndByStartTime,
    GetConsumeWorkerNotCheckOutById, GetVConsumeNotCheckOutByDefaultWorker,
    GetVCNC_And_WokerNotNull_ByHandBrandID, GetConsumeIdByRoomIdByWorkerID,
    GetConsumeDataByRoomidAndGoodsidAndWorkerID, CheckAllcompletedByRoomId, GetExtervalVoiceConsume,
    GetNotCheckOutEndByPriorType, GetVGratisGoodsByPriorType, GetConsumeByRoomID,
    GetConsumeByHandBrandID, GetHandBrandInfobyRoomID, GetNotCheckOutByRoomAndWorker,
    CheckAllcompletedByReceiveId, GetHandBrandInfobyRoomIDByWorkerId,
    GetHandBrandInfobyRoomIDByWorkerIdForExpenseCard, GetConsumeByWorkerID,
    GetConsumeByWorkerIDForExpenseCard, UpdateWalkthroughByRoomID, GetNotStartNamedWorkerList,
    GetNotStartWorkerData, GetNotStartWorkerListByHeadship, GetYuPaiWorkerListByHeadship,
    GetNotClockAmountByHeadShipID, GetNotClockRoomByWorkerID, GetNotStartClockByWorkerID,
    GetNotEndClockByWorkerID, GetNotEndClockByRoomAndWorker, GetLastGoodsIDByWorkerID,
    SaveConsumeWorker, CheckIsLockConsumeWorker, SaveByTeaConsumeForRestService,
    GetTeaStateByReceiveID, SaveTeaBill, GetTeaInfoByRoomID, GetTeaInfoByHandBrandID,
    GetConsumeCaseHistroryByReceiveId, SaveConsumeCaseHistoryForSmart,
    GetConsumeCaseHistoryInfoMsgByConsumeId, GetConsumeCaseHistoryInfoMsgByReceiveId,
    GetConsumeWorkerAmount, GetConsumeCheckOutPaymentDetail, GetDayConsumeDataByDateAndShopID,
    GetTimePhaseConsumeGoodsTypeDataByDateAndShopID, GetTimePhaseConsumeGoodsDataByDateAndShopID,
    GetRevenueDataByShopAndDate, GetWorkerClcokDetail, GetCheckoutPaymentByRowToCol,
    GetCheckoutTicket, GetAllBathAmount);

// Evaluated in each source file that includes this header, so a failed check stops the build and
// not a running station. The lists are passed as template arguments, which is why they must be
// constexpr. GetBathAmount, for example, stands in All and in Reads. The check receives these four
// lists and nothing else, so a constant that is declared above but not added to All is outside
// what it can compare.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TConsumeRule
