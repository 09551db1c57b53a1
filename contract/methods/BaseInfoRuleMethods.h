#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TBaseInfoRule, which TBaseInfoRuleClient calls.
namespace TBaseInfoRule {

inline constexpr QStringView Class = u"TBaseInfoRule";

inline constexpr RpcMethod<OleVariant(int, bool, bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(int, bool, bool, const QString&)> GetAllByShopID{
    Class, u"GetAllByShopID"};
inline constexpr RpcMethod<void(int, const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant()> GetBaseTableList{Class, u"GetBaseTableList"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveBaseTableList{
    Class, u"SaveBaseTableList"};
inline constexpr RpcMethod<void(const QString&, const QString&, const QString&, const QString&)>
    GetProcedure{Class, u"GetProcedure"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAll, GetAllByShopID, Save, GetBaseTableList, SaveBaseTableList, GetProcedure);

// Who may call what: the methods that open, or change with or without a right.
// Base data lists: right 11.
// Base tables are set up with right 11; coupon types with their window's right 145 (the
// save asks which by the table).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRightNamed(Save, 11, 145), rpcRightNamed(SaveBaseTableList, 11));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllByShopID, GetBaseTableList);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetProcedure);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TBaseInfoRule
