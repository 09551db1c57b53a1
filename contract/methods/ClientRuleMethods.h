/*
 * Sets out the calls of one server class as compile-time constants, each tying a typed signature
 * to the class name and the method's name as text. Nothing here runs or keeps state; callers and
 * access checks take what they need from the constants. In the signatures a plain value or const
 * reference goes in, while a non-const reference is a place for something to come back beside the
 * result. The constants are then gathered into All and sorted once more by who may call them,
 * where each method stands in exactly one of Access, Reads and Unserved. A new method therefore
 * needs three entries: its constant, its place in All and its place in one of those three lists.
 * The lists come last because they name the constants.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientRule, which TClientRuleClient calls.
namespace TClientRule {

// A view, not a copy: it points at a string literal, which lives as long as the program, so the
// constants below can be built from it at compile time. It has to stand above them because each
// one names it in its initialiser.
inline constexpr QStringView Class = u"TClientRule";

// The quoted text is the method name the constant carries; the identifier serves the C++ code that
// uses it. Renaming the identifier leaves the text as it was, so odd spellings in this header are
// kept alike in both places.
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllCabinetByShopId{
    Class, u"GetAllCabinetByShopId"};
// Answers a variant and is open as a read. GetClientCanCostMoneyByID further down takes the same
// single text but answers a QString and is in Unserved, so one can't stand in for the other.
inline constexpr RpcMethod<OleVariant(const QString&)> GetCancostmoneyByID{Class,
                                                                           u"GetCancostmoneyByID"};
// GetByID, GetLocalByID, GetVByID and GetVProByID have the same type and are all reads, so the
// compiler accepts any of them where another was meant. The choice of name alone decides which
// server method is asked.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
// Three names lie close together here: this one, GetVMemberByTimeByID and GetMemberByTimeByIDs.
// They share one signature, so a slip of one letter still compiles and reaches a different method.
inline constexpr RpcMethod<OleVariant(const QString&)> GetMemberByTimeByID{Class,
                                                                           u"GetMemberByTimeByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMonthFeeDataByShopID{
    Class, u"GetMonthFeeDataByShopID"};

// Five texts in a row: arguments given in the wrong order still compile. GetVBirthDayAwokeCount
// has the same signature but is a method of its own with its own entry in Reads.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    GetAWokeVBirthDayAwokeCount{Class, u"GetAWokeVBirthDayAwokeCount"};
// Same signature as GetNotComeDaysByClientCount, yet a separate server method; a change to one
// constant does not carry over to the other.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetRizivNotComeDaysByClientCount{Class, u"GetRizivNotComeDaysByClientCount"};
// This and GetAwokeCommemoratebyDate have counterparts of the same type below,
// GetClientMaturebyDate and GetCommemoratebyDate. Each of the four is listed in Reads under its
// own name.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAwokeClientMaturebyDate{
    Class, u"GetAwokeClientMaturebyDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetAwokeCommemoratebyDate{
    Class, u"GetAwokeCommemoratebyDate"};
// The last argument is an int, where GetVByBetweenDate takes a fourth text, so an argument list
// can't be carried over from one to the other unchanged.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int)>
    GetAwokeVByBetweenDate{Class, u"GetAwokeVByBetweenDate"};

inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalByID{Class, u"GetLocalByID"};
// Takes no shop or other filter, and is in Unserved, so a station that calls it is told it is not
// supported. GetVByShopID and GetVPageByShopID, which take arguments to narrow the answer, are
// open as reads.
inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByNamePhoneMoveTelNameABC{
    Class, u"GetByNamePhoneMoveTelNameABC"};
// Takes one text more than GetByNamePhoneMoveTelNameABC; both are reads.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetSMSByNamePhoneMoveTelNameABC{Class, u"GetSMSByNamePhoneMoveTelNameABC"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByShopID{Class, u"GetVByShopID"};
// The two leading ints have the same type, so swapping them compiles without complaint. The
// shop-wide GetVByShopID takes neither of them, nor the closing bool.
inline constexpr RpcMethod<OleVariant(int, int, const QString&, bool)> GetVPageByShopID{
    Class, u"GetVPageByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByPhone{Class, u"GetVByPhone"};
// Has the same type as GetVByPhone, but that one is a read and this one is in Unserved: changing a
// call from phone to name compiles and is then refused by the server.
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByName{Class, u"GetVByName"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByNamePhoneMoveTel{
    Class, u"GetByNamePhoneMoveTel"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVByIDNamePhoneMoveTel{
    Class, u"GetVByIDNamePhoneMoveTel"};
// Adds a bool to the arguments of GetVByIDNamePhoneMoveTel. This form is a read, while the shorter
// one is in Unserved.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, bool)>
    GetVByIDNamePhoneMoveTelOtherShop{Class, u"GetVByIDNamePhoneMoveTelOtherShop"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetByNameByPhoneByMoveTelByNameABCOrderByShopId{
        Class, u"GetByNameByPhoneByMoveTelByNameABCOrderByShopId"};
// Has the signature of GetByID but not its access: it is in Unserved, so the two are not
// interchangeable for a station.
inline constexpr RpcMethod<OleVariant(const QString&)> GetWithID{Class, u"GetWithID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByID{Class, u"GetVByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVProByID{Class, u"GetVProByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientIDsByShopID{
    Class, u"GetClientIDsByShopID"};
// Takes a flag, not an id. Like GetAnaphylaxis and ClientAnaphylaxis it is unserved, but it still
// belongs in All and needs its entry in Unserved to be accounted for.
inline constexpr RpcMethod<OleVariant(bool)> GetHairmass{Class, u"GetHairmass"};
inline constexpr RpcMethod<OleVariant(bool)> GetAnaphylaxis{Class, u"GetAnaphylaxis"};
inline constexpr RpcMethod<OleVariant(const QString&)> ClientAnaphylaxis{Class,
                                                                         u"ClientAnaphylaxis"};
// Four variants go in, and an int and a text come back. The four share one type, so their order is
// a matter for the caller: two of them swapped would still compile. Either right 7 or right 95
// lets the call through, so adding and editing use the same method.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, int&, QString&)>
    Save{Class, u"Save"};
// Save with two more variants, six in all, before the same two outputs. It asks for the same
// rights as Save, 7 or 95, so choosing this form needs no further right.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, const OleVariant&,
                                const OleVariant&, const OleVariant&, const OleVariant&, int&,
                                QString&)>
    SaveByExpenseCard{Class, u"SaveByExpenseCard"};
// Carries no journal rows; a deletion that has to be journalled goes through DeleteByIDWithLog.
// Both need right 116, so the right does not tell them apart.
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
// A member deleted with the journal rows of the deletion, stored in the same transaction.
inline constexpr RpcMethod<bool(const QString&, const OleVariant&, QString&)> DeleteByIDWithLog{
    Class, u"DeleteByIDWithLog"};
inline constexpr RpcMethod<void(const QString&, const QString&, int&, QString&)> SavePhotoPath{
    Class, u"SavePhotoPath"};
// Returns nothing and has no output argument, so the signature gives a caller no word on how the
// saving went. It is in Unserved; SaveClientToLocal is the one of the two that has access.
inline constexpr RpcMethod<void(const OleVariant&, const QString&)> SaveToLoaclData{
    Class, u"SaveToLoaclData"};
// Neither result nor message comes back through the signature, so callers can't read an outcome
// from it. It is open without a right, and the reason is written beside its entry in Access.
inline constexpr RpcMethod<void(const OleVariant&)> SaveClientToLocal{Class, u"SaveClientToLocal"};
// Takes two variants in one call and answers one bool with a message for both. It needs the
// checkout right 34, not the 7 or 95 of Save.
inline constexpr RpcMethod<bool(const OleVariant&, const OleVariant&, QString&)>
    SaveClientAndMoneyLog{Class, u"SaveClientAndMoneyLog"};
// The message is the fourth argument here, not the last: one more input text follows it. Access
// lets through a holder of any of 186, 115 and 251, and the method then asks for the right of the
// requested state. A user with 186 alone thus passes the first check when asking for an undo, but
// is turned away inside, where 115 is needed.
inline constexpr RpcMethod<bool(const QString&, const QString&, const OleVariant&, QString&,
                                const QString&)>
    UpdateClientState{Class, u"UpdateClientState"};
// Same signature and same three rights as UpdateClientState, the output text again in fourth
// place. A change to the arguments or rights of one does not reach the other by itself.
inline constexpr RpcMethod<bool(const QString&, const QString&, const OleVariant&, QString&,
                                const QString&)>
    UpdateClientStateWithExpenseCard{Class, u"UpdateClientStateWithExpenseCard"};
// Takes no old password and needs right 74 for every call. ChangePassword is the way for a user
// without that right, since it can accept the old password in its place.
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdatePassword{
    Class, u"UpdatePassword"};
// The password window's change: member id, the old password as typed, the new one sealed,
// whether it is forced, and the journal rows of the change. Unforced, the old password must
// be the card's; forced, the acting user needs right 74 (or a one-time grant of it).
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, bool,
                                const OleVariant&, QString&)>
    ChangePassword{Class, u"ChangePassword"};
// Whether the typed card password is the member's (the server keeps it; no read answers
// it). The message says why not; repeated failures are answered more and more slowly.
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> CheckPassword{
    Class, u"CheckPassword"};
// Takes a single input text and needs right 7; unlike Save, right 95 does not open it.
inline constexpr RpcMethod<bool(const QString&, QString&)> UpdateSMSFee{Class, u"UpdateSMSFee"};
// Listed in Reads, so it tests without storing anything and needs no right. Storing goes through
// UpdateInternalCardID, which needs 160.
inline constexpr RpcMethod<bool(const QString&, QString&)> CheckInternalCardID{
    Class, u"CheckInternalCardID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdateInternalCardID{
    Class, u"UpdateInternalCardID"};
// Has the type and the right (160) of UpdateInternalCardID, so neither the compiler nor the access
// check notices if one is called in place of the other.
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdateAllInternalID{
    Class, u"UpdateAllInternalID"};
// The card lines of a member, built from the one line holding its card number: a string list
// travelling both ways as JSON, null for no list.
inline constexpr RpcMethod<bool(RpcVar<RpcJson>)> OnlyIDToMeneySave{Class, u"OnlyIDToMeneySave"};
// The Currency stands third, between texts; the two texts before it share a type and can be
// swapped unnoticed. It has a right to itself, 280, so holding 7 or 95 for editing members does
// not open it.
inline constexpr RpcMethod<bool(const QString&, const QString&, Currency, const QString&, QString&)>
    ModifyClientRebateByCardTypeAndRebateFieldName{
        Class, u"ModifyClientRebateByCardTypeAndRebateFieldName"};
// Follows the saving pattern of one variant in, an int and a text back. Cabinets and
// commemorations are guarded like the member's own data: their saves and deletes take 7 or 95,
// their reads any logged-in user.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveCabinet{Class,
                                                                                u"SaveCabinet"};
// Opened by 7 or 95, not by the 116 that deleting a member needs: removing a cabinet counts as
// editing.
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteCabinetByID{Class,
                                                                             u"DeleteCabinetByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCommemoratebyclientid{
    Class, u"GetCommemoratebyclientid"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveCommemorate{
    Class, u"SaveCommemorate"};
// Deletes by its own row id, passed as text, and falls under 7 or 95 like SaveCommemorate.
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteCommemorateByAutoId{
    Class, u"DeleteCommemorateByAutoId"};
inline constexpr RpcMethod<OleVariant()> GetVMemberByTimeAll{Class, u"GetVMemberByTimeAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMemberByTimeByIDs{
    Class, u"GetMemberByTimeByIDs"};
// In Unserved, although its neighbours GetMemberByTimeByIDs and GetVMemberByTimeByID, of the same
// type, are reads.
inline constexpr RpcMethod<OleVariant(const QString&)> GetMemberByTimeByCheckOutID{
    Class, u"GetMemberByTimeByCheckOutID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVMemberByTimeByID{
    Class, u"GetVMemberByTimeByID"};
// Answers a bool and a message, without the int that Save hands back. It needs 34, since it
// belongs to payment at checkout and not to editing members.
inline constexpr RpcMethod<bool(const OleVariant&, QString&)> SaveMemberByTime{Class,
                                                                               u"SaveMemberByTime"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetVMenberByTimeDataByShopID{
    Class, u"GetVMenberByTimeDataByShopID"};
// Takes no argument, so the caller can't narrow it; GetVMemberAmountByID is the form for one id.
inline constexpr RpcMethod<OleVariant()> GetVMemberAmount{Class, u"GetVMemberAmount"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVMemberAmountByID{
    Class, u"GetVMemberAmountByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetMemberAmountByID{Class,
                                                                           u"GetMemberAmountByID"};
// Has no input at all, only the message coming back, so a caller can't limit which rows it works
// on. Either right 41 or right 96 opens it.
inline constexpr RpcMethod<bool(QString&)> DeleteMemberAmountIsZero{Class,
                                                                    u"DeleteMemberAmountIsZero"};
// The one method here whose result is a QString. It is in Unserved, as are GetCanCostMoneyInfo and
// GetCanCostMoneyTotalInfo.
inline constexpr RpcMethod<QString(const QString&)> GetClientCanCostMoneyByID{
    Class, u"GetClientCanCostMoneyByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCanCostMoneyInfo{Class, u"GetCanCostMoneyInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetCanCostMoneyTotalInfo{Class, u"GetCanCostMoneyTotalInfo"};
// The caller's operation id (taken once, kept across retries) follows the points: a repeat
// adds nothing and answers True.
inline constexpr RpcMethod<bool(const QString&, Currency, const QString&, QString&)> AddIntegral{
    Class, u"AddIntegral"};
// Takes an id but no number of points, because it clears them and does not set them. That is why
// it needs 236, while adding points at checkout needs 34.
inline constexpr RpcMethod<bool(const QString&, QString&)> UpdateIntegralByID{
    Class, u"UpdateIntegralByID"};
// Same type and same right as UpdateIntegralByID, so a mix-up of the two passes both the compiler
// and the access check. Its operation takes no caller's id against repeats, as AddIntegral does.
inline constexpr RpcMethod<bool(const QString&, QString&)> UpdateAllIntegral{Class,
                                                                             u"UpdateAllIntegral"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetVBirthDayAwoke{Class, u"GetVBirthDayAwoke"};
// Takes the same five texts as GetVBirthDayAwoke but answers an int instead of a variant. Keep the
// two argument lists in step, so that a count and its rows can be asked for with the same values.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, const QString&,
                               const QString&)>
    GetVBirthDayAwokeCount{Class, u"GetVBirthDayAwokeCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetNotComeDaysByClient{Class, u"GetNotComeDaysByClient"};
// The counting partner of GetNotComeDaysByClient: the same three texts, with an int for the
// answer.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetNotComeDaysByClientCount{Class, u"GetNotComeDaysByClientCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetCommemoratebyDate{
    Class, u"GetCommemoratebyDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetClientMaturebyDate{
    Class, u"GetClientMaturebyDate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVVisitCount{Class, u"GetVVisitCount"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVSupplementCount{Class,
                                                                           u"GetVSupplementCount"};
// Four texts, one more than the course reads that follow. As they are all one type, the compiler
// checks their number and not their order.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVByBetweenDate{Class, u"GetVByBetweenDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetUnionCourse{Class, u"GetUnionCourse"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVCourseByCheckDate{Class, u"GetVCourseByCheckDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGroupByPart{Class, u"GetGroupByPart"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGroupByAge{Class, u"GetGroupByAge"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetClientOneDay{Class, u"GetClientOneDay"};
// Takes five texts where GetClientSupplePercentage takes three, so the two reports can't be fed
// from one argument list.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetClientOutPercentage{Class, u"GetClientOutPercentage"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetClientSupplePercentage{Class, u"GetClientSupplePercentage"};
// This and GetVClientConsumeNotShopID differ in name only, not in type or access. Calling the
// wrong one gives no error, just the other method's answer.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVClientConsumeIsShopID{Class, u"GetVClientConsumeIsShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVClientConsumeNotShopID{Class, u"GetVClientConsumeNotShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetEverySingleDay{Class, u"GetEverySingleDay"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVTotalDataByShopID{
    Class, u"GetVTotalDataByShopID"};
// Answers a plain int among reads that mostly answer variants, so a caller must not unpack it as a
// data set.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetClientUseCountByCurDay{Class, u"GetClientUseCountByCurDay"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetClientStatisticsInfo{Class, u"GetClientStatisticsInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetClientDailyConsumeReport{Class, u"GetClientDailyConsumeReport"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetClientTimeConsumeReport{Class, u"GetClientTimeConsumeReport"};
// The one report here that takes an int instead of texts.
inline constexpr RpcMethod<OleVariant(int)> GetClientControlLogReport{Class,
                                                                      u"GetClientControlLogReport"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetClientMonthSettlement{Class, u"GetClientMonthSettlement"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetClientSettlementReprot{Class, u"GetClientSettlementReprot"};
// The extra c in the name is in the text as well as in the identifier, so a search for the name
// without it finds nothing here.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetcClientStateChangeLog{Class, u"GetcClientStateChangeLog"};
inline constexpr RpcMethod<OleVariant()> GetVClientTicketByAll{Class, u"GetVClientTicketByAll"};
// The shop and search forms, this one and GetVClientTicketByLike, are in Unserved. The forms a
// station can call are GetVClientTicketByAll and GetClientTicketAmountByClientID.
inline constexpr RpcMethod<OleVariant(const QString&)> GetVClientTicketByShopID{
    Class, u"GetVClientTicketByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVClientTicketByLike{
    Class, u"GetVClientTicketByLike"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientTicketAmountByClientID{
    Class, u"GetClientTicketAmountByClientID"};

// The balance verification words written afresh from the stored balances: of the members
// of the shops (a comma list of quoted ids) whose card numbers sort after aAfterID, at most
// aBatch of them in one transaction; oLastID is the last card number walked (empty when none
// was left), oWalked how many were walked. Answers how many words changed.
inline constexpr RpcMethod<int(const QString&, const QString&, int, QString&, int&)>
    RebuildVerificationWords{Class, u"RebuildVerificationWords"};
// One member's word by card number: -1 no such member, 0 the stored word was right (or the
// member's shop keeps no words), 1 written afresh.
inline constexpr RpcMethod<int(const QString&)> RebuildVerificationWord{Class,
                                                                        u"RebuildVerificationWord"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAllCabinetByShopId, GetCancostmoneyByID, GetByID, GetMemberByTimeByID,
    GetMonthFeeDataByShopID, GetAWokeVBirthDayAwokeCount, GetRizivNotComeDaysByClientCount,
    GetAwokeClientMaturebyDate, GetAwokeCommemoratebyDate, GetAwokeVByBetweenDate, GetLocalByID,
    GetAll, GetByNamePhoneMoveTelNameABC, GetSMSByNamePhoneMoveTelNameABC, GetVByShopID,
    GetVPageByShopID, GetVByPhone, GetVByName, GetByNamePhoneMoveTel, GetVByIDNamePhoneMoveTel,
    GetVByIDNamePhoneMoveTelOtherShop, GetByNameByPhoneByMoveTelByNameABCOrderByShopId, GetWithID,
    GetVByID, GetVProByID, GetClientIDsByShopID, GetHairmass, GetAnaphylaxis, ClientAnaphylaxis,
    Save, SaveByExpenseCard, DeleteByID, DeleteByIDWithLog, SavePhotoPath, SaveToLoaclData,
    SaveClientToLocal, SaveClientAndMoneyLog, UpdateClientState, UpdateClientStateWithExpenseCard,
    UpdatePassword, ChangePassword, CheckPassword, UpdateSMSFee, CheckInternalCardID,
    UpdateInternalCardID, UpdateAllInternalID, OnlyIDToMeneySave,
    ModifyClientRebateByCardTypeAndRebateFieldName, SaveCabinet, DeleteCabinetByID,
    GetCommemoratebyclientid, SaveCommemorate, DeleteCommemorateByAutoId, GetVMemberByTimeAll,
    GetMemberByTimeByIDs, GetMemberByTimeByCheckOutID, GetVMemberByTimeByID, SaveMemberByTime,
    GetVMenberByTimeDataByShopID, GetVMemberAmount, GetVMemberAmountByID, GetMemberAmountByID,
    DeleteMemberAmountIsZero, GetClientCanCostMoneyByID, GetCanCostMoneyInfo,
    GetCanCostMoneyTotalInfo, AddIntegral, UpdateIntegralByID, UpdateAllIntegral, GetVBirthDayAwoke,
    GetVBirthDayAwokeCount, GetNotComeDaysByClient, GetNotComeDaysByClientCount,
    GetCommemoratebyDate, GetClientMaturebyDate, GetVVisitCount, GetVSupplementCount,
    GetVByBetweenDate, GetUnionCourse, GetVCourseByCheckDate, GetGroupByPart, GetGroupByAge,
    GetClientOneDay, GetClientOutPercentage, GetClientSupplePercentage, GetVClientConsumeIsShopID,
    GetVClientConsumeNotShopID, GetEverySingleDay, GetVTotalDataByShopID, GetClientUseCountByCurDay,
    GetClientStatisticsInfo, GetClientDailyConsumeReport, GetClientTimeConsumeReport,
    GetClientControlLogReport, GetClientMonthSettlement, GetClientSettlementReprot,
    GetcClientStateChangeLog, GetVClientTicketByAll, GetVClientTicketByShopID,
    GetVClientTicketByLike, GetClientTicketAmountByClientID, RebuildVerificationWords,
    RebuildVerificationWord);

// Who may call what: the methods that open, or change with or without a right.
// Members: adding (7) and editing (95), deleting (116), card states (stop 186, undo
// 115, cancel 251: the method asks the one of the requested state), the chip id (160),
// points at checkout (34) and their clearing (236), the card-type discount sync (280), a
// password set without the old one (74), stored-value and time-card payments at
// checkout (34), the balance verification words rebuilt (269).
inline constexpr auto Access = rpcAccessList(
    rpcAnyRight(Save, 7, 95), rpcAnyRight(SaveByExpenseCard, 7, 95),
    rpcAnyRight(SaveCabinet, 7, 95), rpcAnyRight(DeleteCabinetByID, 7, 95),
    rpcAnyRight(SaveCommemorate, 7, 95), rpcAnyRight(DeleteCommemorateByAutoId, 7, 95),
    rpcRightNamed(DeleteByID, 116), rpcRightNamed(DeleteByIDWithLog, 116),
    rpcAnyRight(UpdateClientState, 186, 115, 251),
    rpcAnyRight(UpdateClientStateWithExpenseCard, 186, 115, 251),
    rpcRightNamed(UpdateInternalCardID, 160), rpcRightNamed(UpdateAllInternalID, 160),
    rpcRightNamed(AddIntegral, 34), rpcRightNamed(UpdateIntegralByID, 236),
    rpcRightNamed(UpdateAllIntegral, 236),
    rpcRightNamed(ModifyClientRebateByCardTypeAndRebateFieldName, 280),
    rpcRightNamed(UpdatePassword, 74),
    rpcNoRight(ChangePassword, u"the card's old password, or right 74 checked inside, authorises "
                               u"it; guesses are slowed by the login guard"),
    rpcRightNamed(UpdateSMSFee, 7), rpcRightNamed(SaveClientAndMoneyLog, 34),
    rpcRightNamed(SaveMemberByTime, 34), rpcAnyRight(DeleteMemberAmountIsZero, 41, 96),
    rpcRightNamed(RebuildVerificationWords, 269), rpcRightNamed(RebuildVerificationWord, 269),
    rpcNoRight(SaveClientToLocal,
               u"copies a member the central server holds into a shop's local server"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetAllCabinetByShopId, GetCancostmoneyByID, GetByID, GetMemberByTimeByID,
    GetMonthFeeDataByShopID, GetAWokeVBirthDayAwokeCount, GetRizivNotComeDaysByClientCount,
    GetAwokeClientMaturebyDate, GetAwokeCommemoratebyDate, GetAwokeVByBetweenDate, GetLocalByID,
    GetByNamePhoneMoveTelNameABC, GetSMSByNamePhoneMoveTelNameABC, GetVByShopID, GetVPageByShopID,
    GetVByPhone, GetVByIDNamePhoneMoveTelOtherShop, GetByNameByPhoneByMoveTelByNameABCOrderByShopId,
    GetVByID, GetVProByID, GetClientIDsByShopID, CheckPassword, CheckInternalCardID,
    GetCommemoratebyclientid, GetVMemberByTimeAll, GetMemberByTimeByIDs, GetVMemberByTimeByID,
    GetVMenberByTimeDataByShopID, GetVMemberAmount, GetVMemberAmountByID, GetMemberAmountByID,
    GetVBirthDayAwoke, GetVBirthDayAwokeCount, GetNotComeDaysByClient, GetNotComeDaysByClientCount,
    GetCommemoratebyDate, GetClientMaturebyDate, GetVVisitCount, GetVSupplementCount,
    GetVByBetweenDate, GetUnionCourse, GetVCourseByCheckDate, GetGroupByPart, GetGroupByAge,
    GetClientOneDay, GetClientOutPercentage, GetClientSupplePercentage, GetVClientConsumeIsShopID,
    GetVClientConsumeNotShopID, GetEverySingleDay, GetVTotalDataByShopID, GetClientUseCountByCurDay,
    GetClientDailyConsumeReport, GetClientTimeConsumeReport, GetClientControlLogReport,
    GetClientMonthSettlement, GetClientSettlementReprot, GetcClientStateChangeLog,
    GetVClientTicketByAll, GetClientTicketAmountByClientID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetAll, GetVByName, GetByNamePhoneMoveTel, GetVByIDNamePhoneMoveTel, GetWithID,
                GetHairmass, GetAnaphylaxis, ClientAnaphylaxis, SavePhotoPath, SaveToLoaclData,
                OnlyIDToMeneySave, GetMemberByTimeByCheckOutID, GetClientCanCostMoneyByID,
                GetCanCostMoneyInfo, GetCanCostMoneyTotalInfo, GetClientStatisticsInfo,
                GetVClientTicketByShopID, GetVClientTicketByLike);

// Stops the build when the lists do not fit together, so an access decision can't be put off until
// run time. Unserved is passed as a list of its own because its methods are in All too. To serve
// GetAll, for instance, take it out of Unserved and enter it in Reads or Access in the same
// change. The assertion is given the lists and nothing else, so a new constant has to be put in
// All before it can be taken into account.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TClientRule
