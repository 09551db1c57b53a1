#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPackageTicketRule (package tickets), which
// TPackageTicketRuleClient calls.
namespace TPackageTicketRule {

inline constexpr QStringView Class = u"TPackageTicketRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAllByShopId{Class, u"GetAllByShopId"};
inline constexpr RpcMethod<OleVariant(bool)> GetVPackageTicketTypeByAll{
    Class, u"GetVPackageTicketTypeByAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetById{Class, u"GetById"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTicketsByPackageId{
    Class, u"GetTicketsByPackageId"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByCardTypeId{Class, u"GetByCardTypeId"};
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> Save{
    Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetPackageTicketIssuing{Class, u"GetPackageTicketIssuing"};
inline constexpr RpcMethod<bool(const QString&, QString&)> UpdatePackageByID{Class,
                                                                             u"UpdatePackageByID"};
inline constexpr RpcMethod<bool(const QString&, QString&)> SetPackageNormalByID{
    Class, u"SetPackageNormalByID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, QString&)> UpdatePackageByHandBrand{
    Class, u"UpdatePackageByHandBrand"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAllByShopId, GetVPackageTicketTypeByAll, GetById, GetTicketsByPackageId,
                  GetByCardTypeId, Save, DeleteByID, GetPackageTicketIssuing, UpdatePackageByID,
                  SetPackageNormalByID, UpdatePackageByHandBrand);

// Who may call what: the methods that open, or change with or without a right.
// Package tickets: their definitions are item setup ("套票管理" beside "套餐管理", 25);
// undoing a void and returning an issued one (17).
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 25), rpcRightNamed(DeleteByID, 25), rpcRight(SetPackageNormalByID, 17),
    rpcNoRight(UpdatePackageByID, u"voids a package ticket, which needs no right"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAllByShopId, GetVPackageTicketTypeByAll, GetById, GetTicketsByPackageId,
             GetByCardTypeId, GetPackageTicketIssuing);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(UpdatePackageByHandBrand);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TPackageTicketRule
