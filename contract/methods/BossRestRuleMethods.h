#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TBossRestRule (the owner's remote service), which
// TBossRestRuleClient calls.
namespace TBossRestRule {

inline constexpr QStringView Class = u"TBossRestRule";

inline constexpr RpcMethod<QString(const QString&)> EchoString{Class, u"EchoString"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetRoom{Class, u"GetRoom"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetHandBrand{Class, u"GetHandBrand"};
inline constexpr RpcMethod<OleVariant()> GetShopList{Class, u"GetShopList"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetWorkerState{Class,
                                                                            u"GetWorkerState"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteAndroidMonitorConfiByID{
    Class, u"DeleteAndroidMonitorConfiByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAndroidMonitorConfig{
    Class, u"GetAndroidMonitorConfig"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAndroidMonitorConfigById{
    Class, u"GetAndroidMonitorConfigById"};
inline constexpr RpcMethod<OleVariant(const OleVariant&, int&, QString&)> SaveAndroidMonitorConfig{
    Class, u"SaveAndroidMonitorConfig"};
inline constexpr RpcMethod<OleVariant(const OleVariant&, int&, QString&)>
    SaveAndroidMonitorConfigLocal{Class, u"SaveAndroidMonitorConfigLocal"};
inline constexpr RpcMethod<void(const QString&, int&, QString&)> DownLoadAndroidMonitorConfig{
    Class, u"DownLoadAndroidMonitorConfig"};
inline constexpr RpcMethod<void(const QString&, int&, QString&)> UploadAndroidMonitorConfig{
    Class, u"UploadAndroidMonitorConfig"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    EchoString, GetRoom, GetHandBrand, GetShopList, GetWorkerState, DeleteAndroidMonitorConfiByID,
    GetAndroidMonitorConfig, GetAndroidMonitorConfigById, SaveAndroidMonitorConfig,
    SaveAndroidMonitorConfigLocal, DownLoadAndroidMonitorConfig, UploadAndroidMonitorConfig);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetWorkerState);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    EchoString, GetRoom, GetHandBrand, GetShopList, DeleteAndroidMonitorConfiByID,
    GetAndroidMonitorConfig, GetAndroidMonitorConfigById, SaveAndroidMonitorConfig,
    SaveAndroidMonitorConfigLocal, DownLoadAndroidMonitorConfig, UploadAndroidMonitorConfig);

static_assert(rpcDeclaresEveryMethod<All, Reads, Unserved>());

} // namespace TBossRestRule
