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

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 20), rpcNoRight(SavePlaySwitch, u"switches a room's device on or off"));

} // namespace TSwitchRule
