/*
 * Declares the checkout calls as compile-time descriptors, each pairing a typed signature with the
 * class name and a method name, so that a call's argument and result types are fixed in one place.
 * The descriptors are gathered into one full list and then divided into three groups: calls with
 * an access rule, plain reads, and calls the server does not serve. A check at the end stops the
 * build when the groups do not cover the full list. Nothing here runs or holds changing state. A
 * new call therefore needs three edits: its descriptor, its entry in the full list and its entry
 * in one group.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCheckOutRule, which TCheckOutRuleClient calls.
namespace TCheckOutRule {

// Views a string literal, which lives as long as the program, so the descriptors below can share
// it without owning a copy. The namespace repeats the class name because short names such as All,
// Access and Class recur in the sibling namespaces and would be ambiguous if two of them were
// opened together.
inline constexpr QStringView Class = u"TCheckOutRule";

// The template argument is a function type: the result first, then the parameters in calling
// order. The identifier and the string are two separate spellings that the compiler cannot
// compare, so a rename has to change both.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
// The three strings are unnamed and of one type, so swapping two of them at a call still compiles.
// GetByDateID and GetByBetweenDateType share this exact signature, and the descriptor's name alone
// tells them apart.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVIPCardByDate{Class, u"GetVIPCardByDate"};
// Listed as unserved although its neighbours GetVIPCardByDate and GetByDateID are reads. A station
// that starts using it gets "not supported" until it moves to another group.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetByDate{Class, u"GetByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetByDateID{
    Class, u"GetByDateID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetByBetweenDateType{Class, u"GetByBetweenDateType"};
// The non-const references int& and QString& let the call hand values back beside its void result,
// so the caller must pass variables that outlive the call. The change set itself is const and
// comes back unaltered.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByAllDelta{
    Class, u"SaveByAllDelta"};
// Has the same signature and the same right, 34, as SaveByAllDelta. Mixing up the two raises no
// compile error and no difference in access, so the name has to be chosen with care.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByAllDeltaLocal{
    Class, u"SaveByAllDeltaLocal"};
// The leading bool is the flag that the access table reads by its position, 0. It decides whether
// right 17 is asked for or the pair 32 and 305, so moving this parameter means changing that index
// too.
inline constexpr RpcMethod<void(bool, const QString&, const QString&, const QString&, int&,
                                QString&)>
    DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetGroupByEffect{Class, u"GetGroupByEffect"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetConsumeByPart{Class, u"GetConsumeByPart"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetGroupByPart{Class, u"GetGroupByPart"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetGroupByShopIDByDate{
    Class, u"GetGroupByShopIDByDate"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)>
    GetGroupPresentByShopIDByDate{Class, u"GetGroupPresentByShopIDByDate"};
// Seven strings in a row and then a bool: the compiler checks their number and types, not their
// order. GetCheckOutPaymentInfo and GetCheckOutPaymentInfoByPackage take the same list, so a
// change of order in one is easily missed in the others.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&,
                                      const QString&, bool)>
    GetCheckOutInfo{Class, u"GetCheckOutInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCheckOutTotalInfo{Class, u"GetCheckOutTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&,
                                      const QString&, bool)>
    GetCheckOutPaymentInfo{Class, u"GetCheckOutPaymentInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCheckOutPaymentTotalInfo{Class, u"GetCheckOutPaymentTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetCheckOutByDate{Class, u"GetCheckOutByDate"};
// Returns nothing and has no reference to write to, so the signature gives the caller neither a
// count nor a message. It changes data yet needs no right, which is why its access entry carries a
// written reason.
inline constexpr RpcMethod<void(const QString&, const QString&)> UpEffectByCheckOutID{
    Class, u"UpEffectByCheckOutID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, bool)>
    GetCheckOutByDateForShow{Class, u"GetCheckOutByDateForShow"};
inline constexpr RpcMethod<bool(const QString&)> CheckHandWorkId{Class, u"CheckHandWorkId"};
// Matches SaveByAllDelta in signature but is unserved, so it has no right assigned. Serving it
// means choosing its access first, not just taking it off the unserved list.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveByClientDelta{
    Class, u"SaveByClientDelta"};
// This and LoadLocalReceiveData are a pair with one signature, both open to any logged-in user.
// The saving counterpart, SaveLocalReceiveData, is unserved.
inline constexpr RpcMethod<OleVariant(const QString&)> LoadServerReceiveData{
    Class, u"LoadServerReceiveData"};
inline constexpr RpcMethod<OleVariant(const QString&)> LoadLocalReceiveData{
    Class, u"LoadLocalReceiveData"};
// Takes a string before the change set, unlike SaveLocalBusinessData, which starts with the set
// and is served under right 34.
inline constexpr RpcMethod<void(const QString&, const OleVariant&, int&, QString&)>
    SaveLocalReceiveData{Class, u"SaveLocalReceiveData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveLocalBusinessData{
    Class, u"SaveLocalBusinessData"};
// Reports by a bool alone. With no QString& in the signature, there is no place for a reason when
// the answer is false.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)>
    DelDataByLocalByTableByID{Class, u"DelDataByLocalByTableByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetDataForUpLoadByServerByTable{Class, u"GetDataForUpLoadByServerByTable"};
// Takes no arguments, so the answer cannot depend on a shop or a checkout named by the caller.
inline constexpr RpcMethod<bool()> SeverIsMiddleWare{Class, u"SeverIsMiddleWare"};
inline constexpr RpcMethod<bool(const QString&)> DelLocalDataByReceiveID{
    Class, u"DelLocalDataByReceiveID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&,
                                      const QString&, bool)>
    GetCheckOutPaymentInfoByPackage{Class, u"GetCheckOutPaymentInfoByPackage"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetCheckOutPaymentTotalInfoByPackage{Class, u"GetCheckOutPaymentTotalInfoByPackage"};
// Changes data under its own right, 207, so a user who holds only the checkout right 34 does not
// meet this entry.
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpDateCheckOutType{
    Class, u"UpDateCheckOutType"};
inline constexpr RpcMethod<TDateTime(const QString&)> GetLastCheckOutDateTime{
    Class, u"GetLastCheckOutDateTime"};
inline constexpr RpcMethod<bool(const QString&)> IsHavePriorCheckOut{Class, u"IsHavePriorCheckOut"};
// The fourth argument, an int, goes in by value, while the fifth is a reference that can bring a
// second result back beside the returned data. The caller needs a real int variable there, not a
// literal.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int, int&)>
    GetVCheckOutByTimeAndAutoID{Class, u"GetVCheckOutByTimeAndAutoID"};
// Takes the same first four parameter types as GetVCheckOutByTimeAndAutoID but returns a plain
// int, with no reference to fill.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&, int)>
    GetExceptCheckOutCountCount{Class, u"GetExceptCheckOutCountCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetMoneyByPart{Class, u"GetMoneyByPart"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetCardSaleByPart{Class, u"GetCardSaleByPart"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetOneDayImprestData{Class, u"GetOneDayImprestData"};
// Writing the float needs right 141, while reading it through GetOneDayImprestData needs just a
// logged-in user.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveImprestDelta{
    Class, u"SaveImprestDelta"};
inline constexpr RpcMethod<OleVariant(const QString&)> CheckWeiXinPayWord{Class,
                                                                          u"CheckWeiXinPayWord"};
inline constexpr RpcMethod<void(const OleVariant&, const QString&)> SaveWeiXinPayToLoaclData{
    Class, u"SaveWeiXinPayToLoaclData"};
// Answers with a bool like several of the reads, but it stands in the access table under right 34.
// The group is chosen by what a call does, not by its result type.
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&)>
    CreateLocalBillLog{Class, u"CreateLocalBillLog"};
// This and the next two counts share one signature and return a bare int, so a call to the wrong
// one still compiles and yields a plausible number.
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetDeleteCheckoutCount{Class, u"GetDeleteCheckoutCount"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)> GetReCheckoutCount{
    Class, u"GetReCheckoutCount"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)>
    GetCheckoutSHandbrandCount{Class, u"GetCheckoutSHandbrandCount"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetCheckoutHandBrands{
    Class, u"GetCheckoutHandBrands"};
// The bool is fifth here, with two more strings after it, whereas GetCheckOutInfo has its bool
// last. Arguments cannot be carried over from one call to the other.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, bool, const QString&, const QString&)>
    GetCheckoutByTimeCount{Class, u"GetCheckoutByTimeCount"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalById{Class, u"GetLocalById"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetLocalCheckoutPaymentByCheckoutId{
    Class, u"GetLocalCheckoutPaymentByCheckoutId"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByID, GetVIPCardByDate, GetByDate, GetByDateID, GetByBetweenDateType, SaveByAllDelta,
    SaveByAllDeltaLocal, DeleteByID, GetGroupByEffect, GetConsumeByPart, GetGroupByPart,
    GetGroupByShopIDByDate, GetGroupPresentByShopIDByDate, GetCheckOutInfo, GetCheckOutTotalInfo,
    GetCheckOutPaymentInfo, GetCheckOutPaymentTotalInfo, GetCheckOutByDate, UpEffectByCheckOutID,
    GetCheckOutByDateForShow, CheckHandWorkId, SaveByClientDelta, LoadServerReceiveData,
    LoadLocalReceiveData, SaveLocalReceiveData, SaveLocalBusinessData, DelDataByLocalByTableByID,
    GetDataForUpLoadByServerByTable, SeverIsMiddleWare, DelLocalDataByReceiveID,
    GetCheckOutPaymentInfoByPackage, GetCheckOutPaymentTotalInfoByPackage, UpDateCheckOutType,
    GetLastCheckOutDateTime, IsHavePriorCheckOut, GetVCheckOutByTimeAndAutoID,
    GetExceptCheckOutCountCount, GetMoneyByPart, GetCardSaleByPart, GetOneDayImprestData,
    SaveImprestDelta, CheckWeiXinPayWord, SaveWeiXinPayToLoaclData, CreateLocalBillLog,
    GetDeleteCheckoutCount, GetReCheckoutCount, GetCheckoutSHandbrandCount, GetCheckoutHandBrands,
    GetCheckoutByTimeCount, GetLocalById, GetLocalCheckoutPaymentByCheckoutId);

// Who may call what: the methods that open, or change with or without a right.
// A checkout (34); taking one back from the business flow: deleting it (17), or for a
// change (32, or 305 beyond the day's limit), as its payment types; the float (141, the
// cashier's shift).
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(SaveByAllDelta, 34), rpcRightNamed(SaveByAllDeltaLocal, 34),
    rpcRightNamed(SaveImprestDelta, 141), rpcRightByFlag(DeleteByID, 0, {17}, {32, 305}),
    rpcRightNamed(UpDateCheckOutType, 207), rpcRightNamed(CreateLocalBillLog, 34),
    rpcRightNamed(SaveLocalBusinessData, 34),
    rpcNoRight(UpEffectByCheckOutID,
               u"the guest's rating of his checkout, touched on the customer display"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetByID, GetVIPCardByDate, GetByDateID, GetGroupByEffect, GetConsumeByPart,
             GetGroupByShopIDByDate, GetCheckOutByDateForShow, CheckHandWorkId,
             LoadServerReceiveData, LoadLocalReceiveData, GetDataForUpLoadByServerByTable,
             SeverIsMiddleWare, GetLastCheckOutDateTime, GetVCheckOutByTimeAndAutoID,
             GetExceptCheckOutCountCount, GetMoneyByPart, GetCardSaleByPart, GetOneDayImprestData,
             GetDeleteCheckoutCount, GetReCheckoutCount, GetCheckoutSHandbrandCount,
             GetCheckoutHandBrands, GetLocalById, GetLocalCheckoutPaymentByCheckoutId);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetByDate, GetByBetweenDateType, GetGroupByPart, GetGroupPresentByShopIDByDate, GetCheckOutInfo,
    GetCheckOutTotalInfo, GetCheckOutPaymentInfo, GetCheckOutPaymentTotalInfo, GetCheckOutByDate,
    SaveByClientDelta, SaveLocalReceiveData, DelDataByLocalByTableByID, DelLocalDataByReceiveID,
    GetCheckOutPaymentInfoByPackage, GetCheckOutPaymentTotalInfoByPackage, IsHavePriorCheckOut,
    CheckWeiXinPayWord, SaveWeiXinPayToLoaclData, GetCheckoutByTimeCount);

// With the present lists, 8 access entries, 24 reads and 19 unserved calls make up the 51 methods
// in All, each standing in one group. The check starts from All, so a descriptor left out of All
// goes unnoticed here. Since it runs at compile time, a method that is in All but in no group
// breaks every source that includes this header.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TCheckOutRule
