#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSystemRule, which TSystemRuleClient calls.
namespace TSystemRule {

inline constexpr QStringView Class = u"TSystemRule";

inline constexpr RpcMethod<QString()> SynchDateTime{Class, u"SynchDateTime"};
inline constexpr RpcMethod<TDateTime()> GetServerDateTime{Class, u"GetServerDateTime"};
inline constexpr RpcMethod<bool()> CheckSystemData{Class, u"CheckSystemData"};
inline constexpr RpcMethod<QString()> GetCurMonth{Class, u"GetCurMonth"};
inline constexpr RpcMethod<QString(const QString&)> GetCurMonthByShopId{Class,
                                                                        u"GetCurMonthByShopId"};
inline constexpr RpcMethod<void(QString&, QString&, QString&, QString&)> GetCompanymData{
    Class, u"GetCompanymData"};
inline constexpr RpcMethod<OleVariant(bool)> GetMiddleWareList{Class, u"GetMiddleWareList"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> UpdateMiddleWare{
    Class, u"UpdateMiddleWare"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveMiddleWare{
    Class, u"SaveMiddleWare"};
inline constexpr RpcMethod<void(const QString&)> UpdateVersion{Class, u"UpdateVersion"};
inline constexpr RpcMethod<int()> GetIsMoneySaveCard{Class, u"GetIsMoneySaveCard"};
inline constexpr RpcMethod<int(const QString&)> ExecSQL{Class, u"ExecSQL"};
inline constexpr RpcMethod<int(const QString&, const QString&, const QString&)> ExecSQLByVOD{
    Class, u"ExecSQLByVOD"};
inline constexpr RpcMethod<bool(const QString&, bool)> UpdateEverySignelDay{
    Class, u"UpdateEverySignelDay"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetDataByTableName{Class,
                                                                          u"GetDataByTableName"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetPhoneList{Class, u"GetPhoneList"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SavePhoneList{Class,
                                                                                  u"SavePhoneList"};
inline constexpr RpcMethod<bool()> GetIsLocalHost{Class, u"GetIsLocalHost"};
inline constexpr RpcMethod<bool()> GetIsDataSnapServerAlive{Class, u"GetIsDataSnapServerAlive"};
inline constexpr RpcMethod<bool()> GetIsDataSnapServerAliveByMiddleWare{
    Class, u"GetIsDataSnapServerAliveByMiddleWare"};
inline constexpr RpcMethod<bool(const QString&)> GetIsNeedUpdateSoftwareByLocalDataBaseVersion{
    Class, u"GetIsNeedUpdateSoftwareByLocalDataBaseVersion"};
inline constexpr RpcMethod<QString()> GetDBServerType{Class, u"GetDBServerType"};
inline constexpr RpcMethod<QString()> GetServeVersion{Class, u"GetServeVersion"};
inline constexpr RpcMethod<bool()> CheckConnectToMiddleWare{Class, u"CheckConnectToMiddleWare"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetTableStructure{Class,
                                                                         u"GetTableStructure"};
inline constexpr RpcMethod<void(QString&, QString&, QString&)> GetAutoUpdate{Class,
                                                                             u"GetAutoUpdate"};
inline constexpr RpcMethod<OleVariant(bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<bool()> GetUpdateSaveDB{Class, u"GetUpdateSaveDB"};
inline constexpr RpcMethod<bool(const QString&)> BackUpDataBase{Class, u"BackUpDataBase"};
inline constexpr RpcMethod<bool(const QString&)> BackUpDiffDataBase{Class, u"BackUpDiffDataBase"};
inline constexpr RpcMethod<OleVariant()> GetCrmTenantBySever{Class, u"GetCrmTenantBySever"};
inline constexpr RpcMethod<int(const QString&, const QString&, QString&)> CheckUpdate{
    Class, u"CheckUpdate"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetClientTerminalByTenantId{
    Class, u"GetClientTerminalByTenantId"};
inline constexpr RpcMethod<bool(const QString&)> GetFlagBool{Class, u"GetFlagBool"};
inline constexpr RpcMethod<QString(const QString&)> GetFlagString{Class, u"GetFlagString"};
inline constexpr RpcMethod<int(const QString&)> GetFlagInt{Class, u"GetFlagInt"};
inline constexpr RpcMethod<bool()> GetRemoteConnectionState{Class, u"GetRemoteConnectionState"};
inline constexpr RpcMethod<QString(const QString&)> GetShopIDFromComputerList{
    Class, u"GetShopIDFromComputerList"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    SynchDateTime, GetServerDateTime, CheckSystemData, GetCurMonth, GetCurMonthByShopId,
    GetCompanymData, GetMiddleWareList, UpdateMiddleWare, SaveMiddleWare, UpdateVersion,
    GetIsMoneySaveCard, ExecSQL, ExecSQLByVOD, UpdateEverySignelDay, GetDataByTableName,
    GetPhoneList, SavePhoneList, GetIsLocalHost, GetIsDataSnapServerAlive,
    GetIsDataSnapServerAliveByMiddleWare, GetIsNeedUpdateSoftwareByLocalDataBaseVersion,
    GetDBServerType, GetServeVersion, CheckConnectToMiddleWare, GetTableStructure, GetAutoUpdate,
    GetAll, GetUpdateSaveDB, BackUpDataBase, BackUpDiffDataBase, GetCrmTenantBySever, CheckUpdate,
    GetClientTerminalByTenantId, GetFlagBool, GetFlagString, GetFlagInt, GetRemoteConnectionState,
    GetShopIDFromComputerList);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcOpen(GetFlagBool, u"the start-up reads the log flag before the login"),
    rpcOpen(GetShopIDFromComputerList, u"the start-up finds the station's shop before the login"),
    rpcOpen(GetCurMonthByShopId, u"the start-up reads the business month before the login"),
    // The method checks the right of the import it was sent: members 271, card keys 263,
    // workers 20.
    rpcAnyRight(ExecSQL, 271, 263, 20), rpcRightNamed(ExecSQLByVOD, 271),
    rpcOpen(SynchDateTime, u"the start-up sets the station's clock before the login"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetServeVersion, CheckConnectToMiddleWare, CheckUpdate,
                                       GetClientTerminalByTenantId, GetRemoteConnectionState);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetServerDateTime, CheckSystemData, GetCurMonth, GetCompanymData, GetMiddleWareList,
    UpdateMiddleWare, SaveMiddleWare, UpdateVersion, GetIsMoneySaveCard, UpdateEverySignelDay,
    GetDataByTableName, GetPhoneList, SavePhoneList, GetIsLocalHost, GetIsDataSnapServerAlive,
    GetIsDataSnapServerAliveByMiddleWare, GetIsNeedUpdateSoftwareByLocalDataBaseVersion,
    GetDBServerType, GetTableStructure, GetAutoUpdate, GetAll, GetUpdateSaveDB, BackUpDataBase,
    BackUpDiffDataBase, GetCrmTenantBySever, GetFlagString, GetFlagInt);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TSystemRule
