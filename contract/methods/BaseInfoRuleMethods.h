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

// Who may call what (the others need a logged-in user).
// Base data lists: right 11.
// Base tables are set up with right 11; coupon types with their window's right 145 (the
// save asks which by the table).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRightNamed(Save, 11, 145), rpcRightNamed(SaveBaseTableList, 11));

} // namespace TBaseInfoRule
