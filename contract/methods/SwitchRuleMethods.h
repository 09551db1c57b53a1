#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSwitchRule, which TSwitchRuleClient calls.
namespace TSwitchRule {

inline constexpr QStringView Class = u"TSwitchRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllPlaySwitch{Class, u"GetAllPlaySwitch"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllSwitchState{Class,
                                                                         u"GetAllSwitchState"};

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SavePlaySwitch{
    Class, u"SavePlaySwitch"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> UpdateSwitchState{
    Class, u"UpdateSwitchState"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAll, GetAllPlaySwitch, GetAllSwitchState, Save,
                                          SavePlaySwitch, UpdateSwitchState);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 20), rpcNoRight(SavePlaySwitch, u"switches a room's device on or off"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllPlaySwitch, GetAllSwitchState);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(UpdateSwitchState);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TSwitchRule
