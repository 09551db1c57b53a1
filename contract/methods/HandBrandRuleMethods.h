#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class THandBrandRule, which THandBrandRuleClient calls.
namespace THandBrandRule {

inline constexpr QStringView Class = u"THandBrandRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)> GetByShopID{
    Class, u"GetByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopIDForSearch{
    Class, u"GetByShopIDForSearch"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopIDForShow{Class,
                                                                          u"GetByShopIDForShow"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&)> UpdateStateByID{Class, u"UpdateStateByID"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateStateByIDByShopID{
    Class, u"UpdateStateByIDByShopID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, QString&)>
    CheckHandBrand{Class, u"CheckHandBrand"};
inline constexpr RpcMethod<bool(const QString&)> UpdateState{Class, u"UpdateState"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateByExpenseCardID{
    Class, u"UpdateByExpenseCardID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetByShowID{Class,
                                                                                   u"GetByShowID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllByBanding{Class, u"GetAllByBanding"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetBandByHandBrand{Class,
                                                                          u"GetBandByHandBrand"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetBandByBindExpenseCardID{
    Class, u"GetBandByBindExpenseCardID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByShopID, GetByShopIDForSearch, GetByShopIDForShow, Save, UpdateStateByID,
    UpdateStateByIDByShopID, CheckHandBrand, UpdateState, UpdateByExpenseCardID, GetByID,
    GetByShowID, GetAllByBanding, GetBandByHandBrand, GetBandByBindExpenseCardID);

// Who may call what: the methods that open, or change with or without a right.
// Hand tags: the hand-tag window (253); their states follow the bills.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 253), rpcNoRight(UpdateState, AccessReason::OrderEntry),
                  rpcNoRight(UpdateStateByID, AccessReason::OrderEntry),
                  rpcNoRight(UpdateStateByIDByShopID, AccessReason::OrderEntry));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetByShopID, GetByShopIDForSearch, GetByShopIDForShow, CheckHandBrand, GetByID,
             GetByShowID, GetAllByBanding, GetBandByHandBrand, GetBandByBindExpenseCardID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(UpdateByExpenseCardID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace THandBrandRule
