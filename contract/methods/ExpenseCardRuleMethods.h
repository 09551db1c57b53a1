/*
 * Describes the remote calls on consumption cards as compile-time constants, each joining a typed
 * signature to the class and method names, and attaches an access rule to each. Lookups by card or
 * hand tag, bookings, checkouts, ticket calculations and member lists all pass through All, then
 * through exactly one of Access, Reads or Unserved. The last line makes the compiler compare those
 * groups with All. Nothing here runs or holds state, so a change takes effect by rebuilding the
 * code that includes these constants.
 */
#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TExpenseCardRule, which TExpenseCardRuleClient calls.
namespace TExpenseCardRule {

// Shared by all descriptors below, so the server class is named in one place. The namespace keeps
// common names such as Save and GetAll apart from those of other server classes.
inline constexpr QStringView Class = u"TExpenseCardRule";

// Keyed by a different value than GetByCardID and GetByUniqueCode, though all three take a single
// text. The compiler accepts any of the three identifiers in any of them, so the caller must match
// the key to the method.
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByCardID{Class, u"GetByCardID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByUniqueCode{Class, u"GetByUniqueCode"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVByCardIDAndState{
    Class, u"GetVByCardIDAndState"};
inline constexpr RpcMethod<QString(const QString&)> GetUniqueCodeByCardID{Class,
                                                                          u"GetUniqueCodeByCardID"};
// Easily confused with the next method: the names differ in ID against Id and in the middle word,
// and the other takes two texts. Only this one-argument form is served, as a read.
inline constexpr RpcMethod<QString(const QString&)> GetCardIDByInternalCardID{
    Class, u"GetCardIDByInternalCardID"};
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetCardIdByInternalId{
    Class, u"GetCardIdByInternalId"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> IsExistByCardIDAndState{
    Class, u"IsExistByCardIDAndState"};
inline constexpr RpcMethod<bool(const QString&)> CheckIsExpenseCardByCardId{
    Class, u"CheckIsExpenseCardByCardId"};
// The spelling HandBeandId appears here both in the constant and in the quoted name, while the
// checkout methods use HandBrandId. The quoted text has to agree with the server, so do not make
// the spellings uniform on this side alone.
inline constexpr RpcMethod<bool(const QString&)> CheckIsExpenseCardByHandBeandId{
    Class, u"CheckIsExpenseCardByHandBeandId"};
inline constexpr RpcMethod<QString(const QString&)> GetMasterCardIdByCardId{
    Class, u"GetMasterCardIdByCardId"};
inline constexpr RpcMethod<QString(const QString&)> GetMasterCardIdByHandBeandId{
    Class, u"GetMasterCardIdByHandBeandId"};
// Hands back two things: the variant as the result and a number through the int reference. A
// caller therefore needs an int variable of its own, not a literal.
inline constexpr RpcMethod<OleVariant(const QString&, int&)> GetClientByCardId{
    Class, u"GetClientByCardId"};
inline constexpr RpcMethod<OleVariant(const QString&, int&)> GetClientByHandBeandId{
    Class, u"GetClientByHandBeandId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetExpenseCardInfoByCardID{
    Class, u"GetExpenseCardInfoByCardID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientInfoByExpenseCardID{
    Class, u"GetClientInfoByExpenseCardID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCanCostMoneyInfoByCardId{
    Class, u"GetCanCostMoneyInfoByCardId"};
// Asks no right, because working with bills on the board or at the checkout has to store cards
// too. What protects the balance is the server's check of the log row, so that check must stay as
// long as this entry is open.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveLog{Class, u"SaveLog"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetLogByTime{
    Class, u"GetLogByTime"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVAllByState{
    Class, u"GetVAllByState"};
// Right 34 opens the call, and the counts inside decide what more is needed. A count of 1 needs
// nothing further, -1 also needs right 166, and -2 needs both 166 and 295. The descriptor's entry
// in Access can state only the first, since the others depend on the data sent.
inline constexpr RpcMethod<void(const QString&, const OleVariant&, const OleVariant&,
                                const OleVariant&, int&, QString&)>
    SaveDirectOrderByExpenseCard{Class, u"SaveDirectOrderByExpenseCard"};
// Starts with two texts where SaveDirectOrderByExpenseCard has one; the three variants and the two
// returned values then follow in the same pattern.
inline constexpr RpcMethod<void(const QString&, const QString&, const OleVariant&,
                                const OleVariant&, const OleVariant&, int&, QString&)>
    BillingByHandBrandId{Class, u"BillingByHandBrandId"};
// The three checkouts from here on share one signature but not one access rule. By hand tag asks
// right 34, by card accepts 34 or 252, and by unique code is not served. Replacing one with
// another compiles, yet it changes both the key expected and who is let in.
inline constexpr RpcMethod<void(const QString&, const OleVariant&, int&, QString&)>
    CheckOutByHandBrandId{Class, u"CheckOutByHandBrandId"};
inline constexpr RpcMethod<void(const QString&, const OleVariant&, int&, QString&)>
    CheckOutByExpenseCard{Class, u"CheckOutByExpenseCard"};
inline constexpr RpcMethod<void(const QString&, const OleVariant&, int&, QString&)>
    CheckOutByUniqueCode{Class, u"CheckOutByUniqueCode"};
inline constexpr RpcMethod<void(const QString&, const OleVariant&, int&, QString&)> ApplyCheckout{
    Class, u"ApplyCheckout"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetCheckoutByID{Class, u"GetCheckoutByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetConsumeByCheckOutID{
    Class, u"GetConsumeByCheckOutID"};
// Returns nothing and has no reference parameters, so a caller cannot learn from the call which
// bills, if any, were checked out. It must read the data again to see the effect.
inline constexpr RpcMethod<void(const QString&)> AutoCheckoutByExpenseCard{
    Class, u"AutoCheckoutByExpenseCard"};
// The cash form is the served one. CheckAllowConsumption next to it has one more variant, passed
// by non-const reference, and is answered with "not supported".
inline constexpr RpcMethod<OleVariant(const QString&, const OleVariant&, int&, QString&)>
    CheckAllowConsumptionByCash{Class, u"CheckAllowConsumptionByCash"};
inline constexpr RpcMethod<OleVariant(const QString&, const OleVariant&, OleVariant&, int&,
                                      QString&)>
    CheckAllowConsumption{Class, u"CheckAllowConsumption"};
// Despite the word Delete this is a read: it answers whether deleting is allowed and removes
// nothing, so any logged-in user may ask. The deletion itself has to be guarded where it is
// carried out.
inline constexpr RpcMethod<OleVariant(const QString&, int&, QString&)> CheckAllowDeleteReceives{
    Class, u"CheckAllowDeleteReceives"};
inline constexpr RpcMethod<OleVariant(const QString&, bool, int&, QString&)>
    CheckAllowDeleteReceivesByCheckout{Class, u"CheckAllowDeleteReceivesByCheckout"};
// Returns a variant like the reads do, yet it moves a card to another tag. The shape of a
// signature does not show whether a method changes data, so its group must be chosen by what the
// server does.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, int&, QString&)>
    ChangeHandBrand{Class, u"ChangeHandBrand"};
inline constexpr RpcMethod<OleVariant(const QString&, const OleVariant&, const QString&,
                                      OleVariant&)>
    CalculationComputation{Class, u"CalculationComputation"};
// The last parameter is a non-const variant, so a second set of data comes back beside the result.
// It is still classed as a read, since it calculates without storing.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const OleVariant&,
                                      const QString&, OleVariant&)>
    CalculationPackageTicketByCash{Class, u"CalculationPackageTicketByCash"};
// The singular form takes three texts and is served; the plural form below takes two and is not.
// Moving a caller from one to the other means changing the arguments as well as the name.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetPackageTicketByCardId{Class, u"GetPackageTicketByCardId"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetPackageTicketByCardIds{
    Class, u"GetPackageTicketByCardIds"};
inline constexpr RpcMethod<bool(const QString&)> CheckIsPackageTicket{Class,
                                                                      u"CheckIsPackageTicket"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDeleteTicketDetla{
    Class, u"GetDeleteTicketDetla"};
inline constexpr RpcMethod<QString(const QString&)> GetRoomAreaByReceiveId{
    Class, u"GetRoomAreaByReceiveId"};
inline constexpr RpcMethod<void(const QString&, const QString&, bool)> UpdateRoomState{
    Class, u"UpdateRoomState"};
inline constexpr RpcMethod<void(const QString&)> UpdateHandBrandState{Class,
                                                                      u"UpdateHandBrandState"};
inline constexpr RpcMethod<void(const QString&)> AutoDeleteEmptyRecieve{Class,
                                                                        u"AutoDeleteEmptyRecieve"};
// The amount is typed as Currency and passed by value, the one parameter of that type in this
// namespace; the three texts before it are distinguished by position alone.
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, Currency)>
    GenExpenseConsumeAwoke{Class, u"GenExpenseConsumeAwoke"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVByIDNamePhoneMoveTel{
    Class, u"GetVByIDNamePhoneMoveTel"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, bool)>
    GetVByIDNamePhoneMoveTelOtherShop{Class, u"GetVByIDNamePhoneMoveTelOtherShop"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByShopID{Class, u"GetVByShopID"};
// The text comes third here, after two ints, whereas GetVByShopID begins with it. The two ints can
// be swapped without a compiler error.
inline constexpr RpcMethod<OleVariant(int, int, const QString&, bool)> GetVPageByShopID{
    Class, u"GetVPageByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVTotalDataByShopID{
    Class, u"GetVTotalDataByShopID"};
// Takes no argument, so a caller cannot narrow the result by shop or by time through this call.
inline constexpr RpcMethod<OleVariant()> GetVMemberByTimeAll{Class, u"GetVMemberByTimeAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByID, GetByCardID, GetByUniqueCode, GetVByCardIDAndState, GetUniqueCodeByCardID,
    GetCardIDByInternalCardID, GetCardIdByInternalId, IsExistByCardIDAndState,
    CheckIsExpenseCardByCardId, CheckIsExpenseCardByHandBeandId, GetMasterCardIdByCardId,
    GetMasterCardIdByHandBeandId, GetClientByCardId, GetClientByHandBeandId,
    GetExpenseCardInfoByCardID, GetClientInfoByExpenseCardID, GetCanCostMoneyInfoByCardId, Save,
    SaveLog, GetLogByTime, GetAll, GetVAllByState, SaveDirectOrderByExpenseCard,
    BillingByHandBrandId, CheckOutByHandBrandId, CheckOutByExpenseCard, CheckOutByUniqueCode,
    ApplyCheckout, GetCheckoutByID, GetConsumeByCheckOutID, AutoCheckoutByExpenseCard,
    CheckAllowConsumptionByCash, CheckAllowConsumption, CheckAllowDeleteReceives,
    CheckAllowDeleteReceivesByCheckout, ChangeHandBrand, CalculationComputation,
    CalculationPackageTicketByCash, GetPackageTicketByCardId, GetPackageTicketByCardIds,
    CheckIsPackageTicket, GetDeleteTicketDetla, GetRoomAreaByReceiveId, UpdateRoomState,
    UpdateHandBrandState, AutoDeleteEmptyRecieve, GenExpenseConsumeAwoke, GetVByIDNamePhoneMoveTel,
    GetVByIDNamePhoneMoveTelOtherShop, GetVByShopID, GetVPageByShopID, GetVTotalDataByShopID,
    GetVMemberByTimeAll);

// Who may call what: the methods that open, or change with or without a right.
// Consumption cards: their checkout and the booking of a hand tag's bills onto a card (34);
// the checkout of all open bills of a card serves the member browser's refund of the card's
// cash too (252).
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(ApplyCheckout, 34), rpcRightNamed(CheckOutByHandBrandId, 34),
    rpcRightNamed(BillingByHandBrandId, 34), rpcAnyRightNamed(CheckOutByExpenseCard, 34, 252),
    rpcNoRight(Save,
               u"the cards of bills the board and the checkout keep; a balance moves only with its "
               u"log row, which the money routine checks"),
    // Consumption given back by a negative count asks, inside the booking, right 166 and,
    // below -1, right 295 too (each held or lent for the call), within the shop's limit per
    // card and business day.
    rpcRightNamed(SaveDirectOrderByExpenseCard, 34), rpcNoRight(SaveLog, AccessReason::Journal),
    rpcNoRight(ChangeHandBrand, u"moves a consumption card to another hand tag of the same bill"),
    rpcNoRight(AutoCheckoutByExpenseCard,
               u"the server checks out the shop's paid consumption-card bills by its own rule; the "
               u"board only asks it to look"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByID, GetByCardID, GetByUniqueCode, GetVByCardIDAndState, GetUniqueCodeByCardID,
    GetCardIDByInternalCardID, CheckIsExpenseCardByCardId, GetMasterCardIdByCardId,
    GetMasterCardIdByHandBeandId, GetClientByCardId, GetExpenseCardInfoByCardID, GetLogByTime,
    GetAll, GetVAllByState, GetCheckoutByID, GetConsumeByCheckOutID, CheckAllowConsumptionByCash,
    CheckAllowDeleteReceives, CalculationPackageTicketByCash, GetPackageTicketByCardId,
    CheckIsPackageTicket, GetVByIDNamePhoneMoveTel, GetVByIDNamePhoneMoveTelOtherShop, GetVByShopID,
    GetVPageByShopID, GetVTotalDataByShopID, GetVMemberByTimeAll);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetCardIdByInternalId, IsExistByCardIDAndState, CheckIsExpenseCardByHandBeandId,
    GetClientByHandBeandId, GetClientInfoByExpenseCardID, GetCanCostMoneyInfoByCardId,
    CheckOutByUniqueCode, CheckAllowConsumption, CheckAllowDeleteReceivesByCheckout,
    CalculationComputation, GetPackageTicketByCardIds, GetDeleteTicketDetla, GetRoomAreaByReceiveId,
    UpdateRoomState, UpdateHandBrandState, AutoDeleteEmptyRecieve, GenExpenseConsumeAwoke);

// Holds when the groups cover All: 9 methods in Access, 27 in Reads and 17 in Unserved give its
// 53. The comparison starts from All, so a new constant has to be entered there by hand before
// this line can demand an access rule for it.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TExpenseCardRule
