/*
 * Describes the remote calls of one server class as compile-time constants, each pairing a
 * function type with the class name and a method name, so signature and name are fixed in one
 * place. The constants are then gathered into All and sorted by who may call them: Access for
 * calls tied to numbered rights, Reads for calls open to a logged-in user, and Unserved for calls
 * the server turns down. A static_assert at the end holds these lists against All, so a new method
 * needs its constant, its place in All and its place in one of the three.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TWorkerRule, which TWorkerRuleClient calls: the workers and
// everything kept per worker: records, contact persons, important dates, cards, show workers and
// the performance reads.
namespace TWorkerRule {

// The view points at a string literal, which lives as long as the program, so the constants below
// can hold it without copying or owning the text.
inline constexpr QStringView Class = u"TWorkerRule";

using Text = const QString&;

// The template argument is a function type: the return type stands before the parentheses and the
// parameters inside them, here none. The braces give the class name and the method name, and the
// constant is spelled exactly like the string. Rename both together, or the name used in code and
// the name in the descriptor drift apart.
inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(Text)> GetNaturalByShopID{Class, u"GetNaturalByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetNeedAttendanceDataByShopID{
    Class, u"GetNeedAttendanceDataByShopID"};
// The bool has to be supplied, unlike in GetAll, which takes nothing. GetVAllNatural and
// GetWorkerList have this same shape, so the compiler does not notice when one of the three is
// used for another.
inline constexpr RpcMethod<OleVariant(bool)> GetAllNatural{Class, u"GetAllNatural"};
// GetByID, GetRemoteByID and GetByIDByServer share one signature and are all listed in Reads. Only
// the constant chosen decides which server method is meant, so a mix-up between them compiles.
inline constexpr RpcMethod<OleVariant(Text)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(Text)> GetRemoteByID{Class, u"GetRemoteByID"};
inline constexpr RpcMethod<OleVariant(Text)> GetByIDByServer{Class, u"GetByIDByServer"};
// Listed in Unserved, although the similar GetNaturalByShopID is in Reads. A caller added for it
// gets a refusal until the entry moves to another list.
inline constexpr RpcMethod<OleVariant(Text)> GetNaturalByID{Class, u"GetNaturalByID"};
inline constexpr RpcMethod<OleVariant(Text)> GetByArchivesId{Class, u"GetByArchivesId"};
inline constexpr RpcMethod<OleVariant(Text)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetVByShopID{Class, u"GetVByShopID"};
inline constexpr RpcMethod<OleVariant(bool)> GetWorkerList{Class, u"GetWorkerList"};
// Returns nothing and has no reference to write to, so its signature gives the caller no result
// and no message. It stands in Unserved.
inline constexpr RpcMethod<void(Text)> UpdateLocalWorkerData{Class, u"UpdateLocalWorkerData"};
// With a void return, the outcome can come back only through the two non-const references, the int
// and the QString. It takes two OleVariant inputs where SaveWorkerCommemorate and SaveShowWorker
// take one. Its Access entry names three rights for the method as a whole, so the entry alone does
// not tell a new worker from an edited one.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
// Reports through the bool and can write a text into the QString reference. The id is text, and
// Access asks for right 10.
inline constexpr RpcMethod<bool(Text, QString&)> DeleteByID{Class, u"DeleteByID"};
// The id travels as text here, while DeleteByAutoID of TWorkerRedeployRule takes an int, so a
// numeric id has to be converted before the call.
inline constexpr RpcMethod<bool(Text, QString&)> DeleteWorkerCommemorateByAutoId{
    Class, u"DeleteWorkerCommemorateByAutoId"};
inline constexpr RpcMethod<OleVariant(Text)> GetWorkerCommemoratebyWorkerid{
    Class, u"GetWorkerCommemoratebyWorkerid"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveWorkerCommemorate{
    Class, u"SaveWorkerCommemorate"};
// Has the same three text parameters as GetAwokeWorkerCommemoratebyDate, and both are in Reads. As
// all three are plain text, the compiler catches neither a swapped argument nor a swapped method.
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetWorkerCommemoratebyDate{
    Class, u"GetWorkerCommemoratebyDate"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetAwokeWorkerCommemoratebyDate{
    Class, u"GetAwokeWorkerCommemoratebyDate"};
// The bool comes fifth, between four texts and two more, and the int closes the list.
// GetConTotalDeduct repeats this order exactly, and GetConWorkerPrice repeats it without the final
// int. All three are in Unserved.
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, bool, Text, Text, int)>
    GetConWorkerDeduct{Class, u"GetConWorkerDeduct"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetConWorkerClockAmount{
    Class, u"GetConWorkerClockAmount"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetConWorkerDeductTotal{
    Class, u"GetConWorkerDeductTotal"};
inline constexpr RpcMethod<OleVariant(bool)> GetVAllNatural{Class, u"GetVAllNatural"};
inline constexpr RpcMethod<OleVariant(Text)> GetVNaturalByShopID{Class, u"GetVNaturalByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetNormalByShopID{Class, u"GetNormalByShopID"};
// Seven texts in a row, so only their position tells them apart. The related calls differ in
// length: GetConWorkerDeductTotalInfo takes four, GetSupWorkerDeductInfo six and
// GetSupTeamDeductInfo five.
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, Text)>
    GetConWorkerDeductInfo{Class, u"GetConWorkerDeductInfo"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetConWorkerDeductTotalInfo{
    Class, u"GetConWorkerDeductTotalInfo"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text)> GetSupWorkerDeductInfo{
    Class, u"GetSupWorkerDeductInfo"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)> GetSupTeamDeductInfo{
    Class, u"GetSupTeamDeductInfo"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetSupWorkerDeductTotalInfo{
    Class, u"GetSupWorkerDeductTotalInfo"};
// The one method of this class that returns Currency; the table-like results elsewhere come as
// OleVariant. It is in Unserved.
inline constexpr RpcMethod<Currency(Text)> GetTotalSalaryByShopID{Class, u"GetTotalSalaryByShopID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetConsumeWorker{
    Class, u"GetConsumeWorker"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, int, bool)>
    GetWorkerDetial{Class, u"GetWorkerDetial"};
// Takes one bool more than GetWorkerDetial and GetWorkerGoods, whose first eight parameters are
// otherwise of the same types. GetWorkerServiceNamed has an identical signature, so the two can be
// exchanged without a compile error.
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, int, bool, bool)>
    GetWorkerService{Class, u"GetWorkerService"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, int, bool, bool)>
    GetWorkerServiceNamed{Class, u"GetWorkerServiceNamed"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, int, bool)>
    GetWorkerGoods{Class, u"GetWorkerGoods"};
// The seventh parameter is a text where GetWorkerGoods has an int in that position, so an argument
// list written for one does not fit the other.
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, Text, bool)>
    GetWorkerSuppleMent{Class, u"GetWorkerSuppleMent"};
inline constexpr RpcMethod<OleVariant(Text)> GetVNaturalHaveFlagByShopID{
    Class, u"GetVNaturalHaveFlagByShopID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text)> GetWorkerQueueDetial{
    Class, u"GetWorkerQueueDetial"};
// Answers with a bare QString instead of an OleVariant, as GetDisposeByWorker does. The two are
// declared differently, though: this one is in Unserved and GetDisposeByWorker in Reads.
inline constexpr RpcMethod<QString(Text)> GetWorkerStateById{Class, u"GetWorkerStateById"};
inline constexpr RpcMethod<OleVariant(int, Text)> GetWorkerByAttId{Class, u"GetWorkerByAttId"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text)> GetWorkerQueueAmount{
    Class, u"GetWorkerQueueAmount"};
// The methods from here to GetVWorkerImageByRecommend, the queue read by shop and state among
// them, are all in Unserved. UpdateWorkerRecomment, which follows them, is served and needs right
// 10.
inline constexpr RpcMethod<OleVariant(Text)> GetVWorkerImageByShop{Class, u"GetVWorkerImageByShop"};
inline constexpr RpcMethod<OleVariant(Text)> GetWorkerImageWorker{Class, u"GetWorkerImageWorker"};
inline constexpr RpcMethod<OleVariant(Text)> GetImageDataByShop{Class, u"GetImageDataByShop"};
inline constexpr RpcMethod<OleVariant(Text)> GetAllWorkerBreviaryImage{
    Class, u"GetAllWorkerBreviaryImage"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetVQueueByShopByState{
    Class, u"GetVQueueByShopByState"};
inline constexpr RpcMethod<OleVariant(Text)> GetVWorkerImageByRecommend{
    Class, u"GetVWorkerImageByRecommend"};
// Has no QString reference, unlike the two deletes, so a false result arrives without a text to
// show the user.
inline constexpr RpcMethod<bool(Text, bool)> UpdateWorkerRecomment{Class, u"UpdateWorkerRecomment"};
inline constexpr RpcMethod<OleVariant(Text)> GetStartWorkingDataByShop{
    Class, u"GetStartWorkingDataByShop"};
inline constexpr RpcMethod<OleVariant(Text)> GetByCARDID{Class, u"GetByCARDID"};
inline constexpr RpcMethod<OleVariant(Text)> GetShowWorker{Class, u"GetShowWorker"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveShowWorker{
    Class, u"SaveShowWorker"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetNotDisposeWorker{Class,
                                                                       u"GetNotDisposeWorker"};
inline constexpr RpcMethod<QString(Text)> GetDisposeByWorker{Class, u"GetDisposeByWorker"};
// Listed in Reads although it has a writable QString reference: that reference only carries text
// back to the caller. CheckByTwoCode has the same shape and the same listing.
inline constexpr RpcMethod<bool(Text, Text, QString&)> CheckCardIdIsUsed{Class,
                                                                         u"CheckCardIdIsUsed"};
inline constexpr RpcMethod<bool(Text, Text, QString&)> CheckByTwoCode{Class, u"CheckByTwoCode"};
inline constexpr RpcMethod<OleVariant(Text)> GetContactPersonByWorkerID{
    Class, u"GetContactPersonByWorkerID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, int, bool)>
    GetWorkerSatisfied{Class, u"GetWorkerSatisfied"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, Text)>
    GetWorkerExpendGoods{Class, u"GetWorkerExpendGoods"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, Text, Text)>
    GetWorkerExpendGoodsCollect{Class, u"GetWorkerExpendGoodsCollect"};
inline constexpr RpcMethod<OleVariant(Text)> GetWorkerCardChangeByID{Class,
                                                                     u"GetWorkerCardChangeByID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetWorkerCardChangeByDate{
    Class, u"GetWorkerCardChangeByDate"};
// Shaped like Save, with two inputs and the outcome in the references. Access lets in a holder of
// 246, 247 or 248, so the entry by itself does not separate adding, changing and removing; that
// falls to the check on each row.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)>
    SaveWorkerCardChange{Class, u"SaveWorkerCardChange"};
// This and GetWorkerCardChangeInfo are in Unserved, while GetWorkerCardChangeByID and
// GetWorkerCardChangeByDate are in Reads, so the card-change calls do not share one access rule.
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetWorkerCardChangeTotalInfo{
    Class, u"GetWorkerCardChangeTotalInfo"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetWorkerCardChangeInfo{
    Class, u"GetWorkerCardChangeInfo"};
inline constexpr RpcMethod<int(Text)> GetWorkerYearCountByShopId{Class,
                                                                 u"GetWorkerYearCountByShopId"};
// Takes the same five texts as GetVBirthDayAwoke but returns an int instead of an OleVariant. Keep
// the two parameter lists alike when one changes.
inline constexpr RpcMethod<int(Text, Text, Text, Text, Text)> GetVBirthDayAwokeCount{
    Class, u"GetVBirthDayAwokeCount"};
// Returns a bool with no message text. It stands in Unserved, so moving it to a served list means
// choosing its access first.
inline constexpr RpcMethod<bool(Text, Text, Text, bool)> AddWorkerOutLog{Class, u"AddWorkerOutLog"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, bool, Text, Text)> GetConWorkerPrice{
    Class, u"GetConWorkerPrice"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)> GetVBirthDayAwoke{
    Class, u"GetVBirthDayAwoke"};
inline constexpr RpcMethod<int(Text)> GetLocalWorkerHaveGoods{Class, u"GetLocalWorkerHaveGoods"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetProirConsumeWorker{
    Class, u"GetProirConsumeWorker"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, bool, Text, Text, int)>
    GetConTotalDeduct{Class, u"GetConTotalDeduct"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, bool)> GetSuppleMenTotalDeductt{
    Class, u"GetSuppleMenTotalDeductt"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, GetNaturalByShopID, GetNeedAttendanceDataByShopID, GetAllNatural, GetByID,
    GetRemoteByID, GetByIDByServer, GetNaturalByID, GetByArchivesId, GetByShopID, GetVByShopID,
    GetWorkerList, UpdateLocalWorkerData, Save, DeleteByID, DeleteWorkerCommemorateByAutoId,
    GetWorkerCommemoratebyWorkerid, SaveWorkerCommemorate, GetWorkerCommemoratebyDate,
    GetAwokeWorkerCommemoratebyDate, GetConWorkerDeduct, GetConWorkerClockAmount,
    GetConWorkerDeductTotal, GetVAllNatural, GetVNaturalByShopID, GetNormalByShopID,
    GetConWorkerDeductInfo, GetConWorkerDeductTotalInfo, GetSupWorkerDeductInfo,
    GetSupTeamDeductInfo, GetSupWorkerDeductTotalInfo, GetTotalSalaryByShopID, GetConsumeWorker,
    GetWorkerDetial, GetWorkerService, GetWorkerServiceNamed, GetWorkerGoods, GetWorkerSuppleMent,
    GetVNaturalHaveFlagByShopID, GetWorkerQueueDetial, GetWorkerStateById, GetWorkerByAttId,
    GetWorkerQueueAmount, GetVWorkerImageByShop, GetWorkerImageWorker, GetImageDataByShop,
    GetAllWorkerBreviaryImage, GetVQueueByShopByState, GetVWorkerImageByRecommend,
    UpdateWorkerRecomment, GetStartWorkingDataByShop, GetByCARDID, GetShowWorker, SaveShowWorker,
    GetNotDisposeWorker, GetDisposeByWorker, CheckCardIdIsUsed, CheckByTwoCode,
    GetContactPersonByWorkerID, GetWorkerSatisfied, GetWorkerExpendGoods,
    GetWorkerExpendGoodsCollect, GetWorkerCardChangeByID, GetWorkerCardChangeByDate,
    SaveWorkerCardChange, GetWorkerCardChangeTotalInfo, GetWorkerCardChangeInfo,
    GetWorkerYearCountByShopId, GetVBirthDayAwokeCount, AddWorkerOutLog, GetConWorkerPrice,
    GetVBirthDayAwoke, GetLocalWorkerHaveGoods, GetProirConsumeWorker, GetConTotalDeduct,
    GetSuppleMenTotalDeductt);

// Who may call what: the methods that open, or change with or without a right.
// The worker editor saves workers (297 new, 298 edit, 299 the card only); the worker list
// deletes, marks the recommended and keeps the important dates (10); show workers (227); card
// changes (246 new, 247 changed, 248 removed, judged per row by the save).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 297, 298, 299), rpcRight(DeleteByID, 10),
                  rpcRight(DeleteWorkerCommemorateByAutoId, 10),
                  rpcRight(SaveWorkerCommemorate, 10), rpcRight(UpdateWorkerRecomment, 10),
                  rpcRight(SaveShowWorker, 227), rpcAnyRight(SaveWorkerCardChange, 246, 247, 248));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetAll, GetNaturalByShopID, GetNeedAttendanceDataByShopID, GetAllNatural, GetByID,
    GetRemoteByID, GetByIDByServer, GetByArchivesId, GetByShopID, GetVByShopID, GetWorkerList,
    GetWorkerCommemoratebyWorkerid, GetWorkerCommemoratebyDate, GetAwokeWorkerCommemoratebyDate,
    GetVAllNatural, GetVNaturalByShopID, GetNormalByShopID, GetConsumeWorker, GetWorkerDetial,
    GetWorkerService, GetWorkerServiceNamed, GetWorkerGoods, GetWorkerSuppleMent,
    GetVNaturalHaveFlagByShopID, GetWorkerQueueDetial, GetWorkerByAttId, GetWorkerQueueAmount,
    GetStartWorkingDataByShop, GetShowWorker, GetNotDisposeWorker, GetDisposeByWorker,
    CheckCardIdIsUsed, CheckByTwoCode, GetContactPersonByWorkerID, GetWorkerSatisfied,
    GetWorkerExpendGoods, GetWorkerExpendGoodsCollect, GetWorkerCardChangeByID,
    GetWorkerCardChangeByDate, GetWorkerYearCountByShopId, GetVBirthDayAwokeCount,
    GetVBirthDayAwoke, GetLocalWorkerHaveGoods);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetNaturalByID, UpdateLocalWorkerData, GetConWorkerDeduct, GetConWorkerClockAmount,
    GetConWorkerDeductTotal, GetConWorkerDeductInfo, GetConWorkerDeductTotalInfo,
    GetSupWorkerDeductInfo, GetSupTeamDeductInfo, GetSupWorkerDeductTotalInfo,
    GetTotalSalaryByShopID, GetWorkerStateById, GetVWorkerImageByShop, GetWorkerImageWorker,
    GetImageDataByShop, GetAllWorkerBreviaryImage, GetVQueueByShopByState,
    GetVWorkerImageByRecommend, GetByCARDID, GetWorkerCardChangeTotalInfo, GetWorkerCardChangeInfo,
    AddWorkerOutLog, GetConWorkerPrice, GetProirConsumeWorker, GetConTotalDeduct,
    GetSuppleMenTotalDeductt);

// The lists are passed as template arguments, which is why they have to be constexpr. A false
// result stops the build, so a gap in the declarations shows up when compiling and not at a
// station.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TWorkerRule
