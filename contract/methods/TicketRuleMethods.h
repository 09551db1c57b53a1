/*
 * Describes at compile time the coupon calls of one server class: each method constant ties the
 * class name and a method name to the C++ signature of the call. The constants are then sorted
 * into three groups: changes that need a right, plain reads, and calls the server turns down. The
 * closing assertion checks those groups against the full list during compilation, so nothing here
 * needs a set-up call or holds state that changes at run time. A new method therefore takes three
 * edits: its constant, its place in All and its place in one group.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTicketRule, which TTicketRuleClient calls.
namespace TTicketRule {

// Must stand ahead of the methods, since each takes it as first initialiser. The view points at a
// string literal, which lives as long as the program, so copies of the view cannot dangle.
inline constexpr QStringView Class = u"TTicketRule";

using Str = const QString&;

// Str is a plain alias, so OleVariant(Str) is the same type as OleVariant(const QString&). A
// non-const QString& or int& in a signature below marks a parameter the call can write to.
inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(Str)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(Str, bool, bool)> GetVByID{Class, u"GetVByID"};
inline constexpr RpcMethod<bool(Str)> CheckIDByID{Class, u"CheckIDByID"};
inline constexpr RpcMethod<bool(Str)> CheckReceiveIDBySNID{Class, u"CheckReceiveIDBySNID"};
inline constexpr RpcMethod<bool(Str, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<OleVariant(Str)> GetByAutoId{Class, u"GetByAutoId"};
// The spelling "Crad" stands in both the identifier and the literal. The language does not tie the
// two together, so a rename of one leaves the other as it was.
inline constexpr RpcMethod<OleVariant(Str)> GetByNameCradIDPhone{Class, u"GetByNameCradIDPhone"};
// Returns nothing, so a caller learns the outcome only from the int& and the QString&. Holding one
// of the four rights in Access opens the call; the scheme rule described there is a further check
// on the coupons themselves.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(Str)> GetByCheckOutId{Class, u"GetByCheckOutId"};
// Has the same type as GetByCheckOutId, so using one constant in place of the other still
// compiles; only the name literal tells them apart.
inline constexpr RpcMethod<OleVariant(Str)> GetByCheckOutIdLocal{Class, u"GetByCheckOutIdLocal"};
inline constexpr RpcMethod<OleVariant(Str)> GetByCondition{Class, u"GetByCondition"};
inline constexpr RpcMethod<OleVariant(Str)> GetByType{Class, u"GetByType"};
inline constexpr RpcMethod<OleVariant(Str)> GetByReceiveID{Class, u"GetByReceiveID"};
// Three strings come first, then two flags. The strings share one type, so the compiler does not
// notice if two of them are swapped.
inline constexpr RpcMethod<OleVariant(Str, Str, Str, bool, bool)> GetByBetweenDate{
    Class, u"GetByBetweenDate"};
inline constexpr RpcMethod<void(const OleVariant&)> SaveToLoaclData{Class, u"SaveToLoaclData"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str, Str, Str)> GetTicketInfo{
    Class, u"GetTicketInfo"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str)> GetTicketTotalInfo{
    Class, u"GetTicketTotalInfo"};
// Served as a read, unlike the total and report methods declared around it, which are in Unserved.
inline constexpr RpcMethod<OleVariant(Str, Str, Str)> GetCheckoutTicketDetail{
    Class, u"GetCheckoutTicketDetail"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str, Str, Str)> GetCheckoutTicketReport{
    Class, u"GetCheckoutTicketReport"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str, Str, Str)> GetCheckoutTicketStyleReport{
    Class, u"GetCheckoutTicketStyleReport"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str)> GetCheckoutTicketReportTotal{
    Class, u"GetCheckoutTicketReportTotal"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str)> GetCheckoutTicketStyleReportTotal{
    Class, u"GetCheckoutTicketStyleReportTotal"};
inline constexpr RpcMethod<bool(Str, Str, Str, Str)> CheckSameDayIsHaveClientPromotion{
    Class, u"CheckSameDayIsHaveClientPromotion"};
inline constexpr RpcMethod<OleVariant(Str)> GetTicketTypeGoodsByTicketID{
    Class, u"GetTicketTypeGoodsByTicketID"};
inline constexpr RpcMethod<OleVariant(Str)> GetTicketTypeGoodsAll{Class, u"GetTicketTypeGoodsAll"};
// Same signature as Save but a different gate: right 145 alone, where Save accepts 146, 148, 294
// or 264.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveTicketTypeGoods{
    Class, u"SaveTicketTypeGoods"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str)> GetByBetweenDateAndPackage{
    Class, u"GetByBetweenDateAndPackage"};
inline constexpr RpcMethod<bool(Str)> CheckCanNotBackPackage{Class, u"CheckCanNotBackPackage"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str)> GetCheckoutTicketDetailReport{
    Class, u"GetCheckoutTicketDetailReport"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str, Str)> GetCheckoutTicketDetailReportV2{
    Class, u"GetCheckoutTicketDetailReportV2"};
// Not the same call as GetTicketTypeGoodsAll, which takes a string; this one takes no argument.
// Both are served reads.
inline constexpr RpcMethod<OleVariant()> GetAllTicketTypeGoods{Class, u"GetAllTicketTypeGoods"};
inline constexpr RpcMethod<OleVariant(Str)> GetClientTicketByClientId{Class,
                                                                      u"GetClientTicketByClientId"};
inline constexpr RpcMethod<OleVariant(Str)> GetClientPackageTicket{Class,
                                                                   u"GetClientPackageTicket"};
inline constexpr RpcMethod<OleVariant(Str)> GetRemoteClientPackageTicket{
    Class, u"GetRemoteClientPackageTicket"};
// The served one of the three package-ticket reads that share this signature; the plain and the
// Remote variants are in Unserved.
inline constexpr RpcMethod<OleVariant(Str)> GetLocalClientPackageTicket{
    Class, u"GetLocalClientPackageTicket"};
inline constexpr RpcMethod<OleVariant(Str, Str, Str)> GetByBetweenDateForClient{
    Class, u"GetByBetweenDateForClient"};
inline constexpr RpcMethod<OleVariant(Str)> GetOnlineECouponByCode{Class,
                                                                   u"GetOnlineECouponByCode"};
// Takes one string, not a list type, despite the plural name, so its type equals that of
// GetOnlineECouponByCode.
inline constexpr RpcMethod<OleVariant(Str)> GetOnlineECouponByCodes{Class,
                                                                    u"GetOnlineECouponByCodes"};
// Reports through a bool and a message, with no error count as Save has. A user with right 146 but
// not 294 can open Save yet not this call.
inline constexpr RpcMethod<bool(const OleVariant&, QString&)> SaveOnlineECoupon{
    Class, u"SaveOnlineECoupon"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, GetByID, GetVByID, CheckIDByID, CheckReceiveIDBySNID, DeleteByID, GetByAutoId,
    GetByNameCradIDPhone, Save, GetByCheckOutId, GetByCheckOutIdLocal, GetByCondition, GetByType,
    GetByReceiveID, GetByBetweenDate, SaveToLoaclData, GetTicketInfo, GetTicketTotalInfo,
    GetCheckoutTicketDetail, GetCheckoutTicketReport, GetCheckoutTicketStyleReport,
    GetCheckoutTicketReportTotal, GetCheckoutTicketStyleReportTotal,
    CheckSameDayIsHaveClientPromotion, GetTicketTypeGoodsByTicketID, GetTicketTypeGoodsAll,
    SaveTicketTypeGoods, GetByBetweenDateAndPackage, CheckCanNotBackPackage,
    GetCheckoutTicketDetailReport, GetCheckoutTicketDetailReportV2, GetAllTicketTypeGoods,
    GetClientTicketByClientId, GetClientPackageTicket, GetRemoteClientPackageTicket,
    GetLocalClientPackageTicket, GetByBetweenDateForClient, GetOnlineECouponByCode,
    GetOnlineECouponByCodes, SaveOnlineECoupon);

// Who may call what: the methods that open, or change with or without a right.
// Coupons: issuing (146), editing (148), deleting (147); their use at checkout (294);
// a recharge promotion scheme's coupons (264: the rule asks it of coupons that carry a
// scheme, and one of the others of those that do not); coupon types (145).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 146, 148, 294, 264), rpcRight(DeleteByID, 147),
                  rpcRight(SaveOnlineECoupon, 294), rpcRightNamed(SaveTicketTypeGoods, 145));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByID, GetVByID, CheckIDByID, CheckReceiveIDBySNID, GetByAutoId, GetByNameCradIDPhone,
    GetByCheckOutId, GetByCheckOutIdLocal, GetByCondition, GetByType, GetByReceiveID,
    GetByBetweenDate, GetCheckoutTicketDetail, CheckSameDayIsHaveClientPromotion,
    GetTicketTypeGoodsByTicketID, GetTicketTypeGoodsAll, GetByBetweenDateAndPackage,
    CheckCanNotBackPackage, GetCheckoutTicketDetailReport, GetCheckoutTicketDetailReportV2,
    GetAllTicketTypeGoods, GetClientTicketByClientId, GetLocalClientPackageTicket,
    GetByBetweenDateForClient, GetOnlineECouponByCode, GetOnlineECouponByCodes);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetAll, SaveToLoaclData, GetTicketInfo, GetTicketTotalInfo, GetCheckoutTicketReport,
    GetCheckoutTicketStyleReport, GetCheckoutTicketReportTotal, GetCheckoutTicketStyleReportTotal,
    GetClientPackageTicket, GetRemoteClientPackageTicket);

// Fails the build when a method of All is left out of the groups. The sums here are 4 in Access,
// 26 in Reads and 10 in Unserved, which make the 40 of All. To start serving GetAll, for example,
// move it from Unserved to Reads or Access in the same edit.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TTicketRule
