#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TExpenseCardRule, which TExpenseCardRuleClient calls.
namespace TExpenseCardRule {

inline constexpr QStringView Class = u"TExpenseCardRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<QString(const QString&)> GetUniqueCodeByCardID{Class,
                                                                          u"GetUniqueCodeByCardID"};
inline constexpr RpcMethod<QString(const QString&)> GetCardIDByInternalCardID{
    Class, u"GetCardIDByInternalCardID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveLog{Class, u"SaveLog"};
inline constexpr RpcMethod<QString(const QString&)> GetMasterCardIdByCardId{
    Class, u"GetMasterCardIdByCardId"};
inline constexpr RpcMethod<QString(const QString&)> GetMasterCardIdByHandBeandId{
    Class, u"GetMasterCardIdByHandBeandId"};
inline constexpr RpcMethod<OleVariant(const QString&, int&)> GetClientByCardId{
    Class, u"GetClientByCardId"};
inline constexpr RpcMethod<OleVariant(const QString&, int&, QString&)> CheckAllowDeleteReceives{
    Class, u"CheckAllowDeleteReceives"};
inline constexpr RpcMethod<void(const QString&)> AutoCheckoutByExpenseCard{
    Class, u"AutoCheckoutByExpenseCard"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAll, GetUniqueCodeByCardID, GetCardIDByInternalCardID, SaveLog,
                  GetMasterCardIdByCardId, GetMasterCardIdByHandBeandId, GetClientByCardId,
                  CheckAllowDeleteReceives, AutoCheckoutByExpenseCard);

} // namespace TExpenseCardRule
