#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TCalMoneyRule, which TCalMoneyRuleClient calls.
namespace TCalMoneyRule {

inline constexpr QStringView Class = u"TCalMoneyRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetParameterDataByShopID{
    Class, u"GetParameterDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetFunctionDataByShopID{
    Class, u"GetFunctionDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetClassDataByShopID{
    Class, u"GetClassDataByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetFunctionDataForRun{
    Class, u"GetFunctionDataForRun"};
inline constexpr RpcMethod<OleVariant()> GetParameterListData{Class, u"GetParameterListData"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveParameterList{
    Class, u"SaveParameterList"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetParameterDataByShopID, GetFunctionDataByShopID, GetClassDataByShopID,
                  GetFunctionDataForRun, GetParameterListData, SaveParameterList, Save);

// Who may call what: the methods that open, or change with or without a right.
// Commission scripts and parameters: adding (187), editing (188), deleting (190); the server
// asks each right of the kind of change the set holds.
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 187, 188, 190), rpcAnyRight(SaveParameterList, 187, 188, 190));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetFunctionDataByShopID, GetFunctionDataForRun, GetParameterListData);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetParameterDataByShopID, GetClassDataByShopID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TCalMoneyRule
