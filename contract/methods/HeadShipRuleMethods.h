/*
 * Binds each remote call on headships to a class name, a method name and a C++ signature, all as
 * compile-time constants. Each constant is named again in All and in one of three lists that
 * settle who may call it: Access for changes tied to a right, Reads for queries, Unserved for
 * calls the server turns down. The assertion at the end holds these lists against each other, so a
 * new call needs its constant, its entry in All and its access entry in the same change.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class THeadShipRule, which THeadShipRuleClient calls: the headships and
// the rules kept per headship.
namespace THeadShipRule {

// Shared by all the constants below, so the class name is spelled once. The view owns no text; it
// points at a literal that lives as long as the program.
inline constexpr QStringView Class = u"THeadShipRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant()> GetHeadShipAllData{Class, u"GetHeadShipAllData"};
inline constexpr RpcMethod<OleVariant(int)> GetDetailByAutoID{Class, u"GetDetailByAutoID"};
// Returns void, so what the call has to report can come back only through the int& and the
// QString&. The other single-table saves here share this shape.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveDetail{Class,
                                                                               u"SaveDetail"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteDetailByAutoID{Class,
                                                                     u"DeleteDetailByAutoID"};
// Both arguments are bool, so a caller who swaps them still compiles.
inline constexpr RpcMethod<OleVariant(bool, bool)> GetByQueue{Class, u"GetByQueue"};
inline constexpr RpcMethod<OleVariant(bool)> GetTraitAll{Class, u"GetTraitAll"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveTrait{Class, u"SaveTrait"};
inline constexpr RpcMethod<OleVariant(Text)> GetPlusAll{Class, u"GetPlusAll"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SavePlus{Class, u"SavePlus"};
inline constexpr RpcMethod<OleVariant(Text)> GetHeadShipMixedAll{Class, u"GetHeadShipMixedAll"};
inline constexpr RpcMethod<OleVariant(Text)> GetMixedAll{Class, u"GetMixedAll"};
inline constexpr RpcMethod<OleVariant(Text)> GetMixedByGoodID{Class, u"GetMixedByGoodID"};
// Either right is enough, 31 or 181, and DeleteByGOODSID takes the same pair; change the two
// together or a user could save a rule but not delete it.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveMixed{Class, u"SaveMixed"};
// The constant and its string are written separately, so renaming the identifier leaves the string
// as it was. Keep the odd capitals in both.
inline constexpr RpcMethod<bool(Text, QString&)> DeleteByGOODSID{Class, u"DeleteByGOODSID"};
inline constexpr RpcMethod<OleVariant(Text)> GetAllMinisterHeadShip{Class,
                                                                    u"GetAllMinisterHeadShip"};
inline constexpr RpcMethod<OleVariant(int, bool)> GetAllHeadShipBytype{Class,
                                                                       u"GetAllHeadShipBytype"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetMinisterHeadShipByID{
    Class, u"GetMinisterHeadShipByID"};
inline constexpr RpcMethod<OleVariant(Text)> GetHeadShipByID{Class, u"GetHeadShipByID"};
// Unlike the other saves, this one takes two data sets of the same type, so their order matters
// and the compiler can't catch a swap.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)>
    SaveMinisterHeadship{Class, u"SaveMinisterHeadship"};
inline constexpr RpcMethod<OleVariant(Text)> GetAllMinisterHeadShipByShopID{
    Class, u"GetAllMinisterHeadShipByShopID"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteMinisterHeadShipIDByID{
    Class, u"DeleteMinisterHeadShipIDByID"};
inline constexpr RpcMethod<OleVariant(Text)> GetHeadShipSchedule{Class, u"GetHeadShipSchedule"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveHeadShipSchedule{
    Class, u"SaveHeadShipSchedule"};
// Listed as Unserved, like GetAll, although neither takes an argument and both look ready to call.
inline constexpr RpcMethod<OleVariant()> GetHeadShips{Class, u"GetHeadShips"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, GetHeadShipAllData, GetDetailByAutoID, SaveDetail, DeleteDetailByAutoID, GetByQueue,
    GetTraitAll, SaveTrait, GetPlusAll, SavePlus, GetHeadShipMixedAll, GetMixedAll,
    GetMixedByGoodID, SaveMixed, DeleteByGOODSID, GetAllMinisterHeadShip, GetAllHeadShipBytype,
    GetMinisterHeadShipByID, GetHeadShipByID, SaveMinisterHeadship, GetAllMinisterHeadShipByShopID,
    DeleteMinisterHeadShipIDByID, GetHeadShipSchedule, SaveHeadShipSchedule, GetHeadShips);

// Who may call what: the methods that open, or change with or without a right.
// The headship set-up windows (11); the mixed-queue rules (31, or 181 from the menu).
inline constexpr auto Access =
    rpcAccessList(rpcRight(SaveTrait, 11), rpcRight(SavePlus, 11), rpcAnyRight(SaveMixed, 31, 181),
                  rpcAnyRight(DeleteByGOODSID, 31, 181), rpcRight(SaveMinisterHeadship, 11),
                  rpcRight(DeleteMinisterHeadShipIDByID, 11), rpcRight(SaveHeadShipSchedule, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByQueue, GetTraitAll, GetPlusAll, GetHeadShipMixedAll, GetMixedAll, GetMixedByGoodID,
    GetAllMinisterHeadShip, GetAllHeadShipBytype, GetMinisterHeadShipByID, GetHeadShipByID,
    GetAllMinisterHeadShipByShopID, GetHeadShipSchedule);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetAll, GetHeadShipAllData, GetDetailByAutoID,
                                             SaveDetail, DeleteDetailByAutoID, GetHeadShips);

// Evaluated while compiling, so a failure stops the build and not a running station. The count as
// it stands: 7 in Access, 12 in Reads and 6 in Unserved make the 25 in All.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace THeadShipRule
