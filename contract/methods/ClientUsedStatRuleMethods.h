#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TClientUsedStatRule, which TClientUsedStatRuleClient calls.
namespace TClientUsedStatRule {

inline constexpr QStringView Class = u"TClientUsedStatRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetClientsByShopID{Class,
                                                                          u"GetClientsByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetClientGoods{Class, u"GetClientGoods"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetClientTea{Class, u"GetClientTea"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&)>
    GetClientWorker{Class, u"GetClientWorker"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetClientRoom{Class, u"GetClientRoom"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTableInformation{Class,
                                                                           u"GetTableInformation"};
inline constexpr RpcMethod<void(const QString&, const QString&, int, const OleVariant&, int&,
                                QString&)>
    Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDataGoods{Class, u"GetDataGoods"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDataTea{Class, u"GetDataTea"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDataWorker{Class, u"GetDataWorker"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDataRoom{Class, u"GetDataRoom"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&)>
    Start{Class, u"Start"};
inline constexpr RpcMethod<void()> Stop{Class, u"Stop"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetClientsByShopID, GetClientGoods, GetClientTea, GetClientWorker, GetClientRoom,
    GetTableInformation, Save, GetDataGoods, GetDataTea, GetDataWorker, GetDataRoom, Start, Stop);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(rpcRightNamed(Start, 20), rpcRightNamed(Stop, 20));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetDataGoods, GetDataTea, GetDataWorker, GetDataRoom);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetClientsByShopID, GetClientGoods, GetClientTea, GetClientWorker, GetClientRoom,
                GetTableInformation, Save);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TClientUsedStatRule
