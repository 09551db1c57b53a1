#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TFileRule, which TFileRuleClient calls.
namespace TFileRule {

inline constexpr QStringView Class = u"TFileRule";

inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetFileDataByDate{Class, u"GetFileDataByDate"};
inline constexpr RpcMethod<OleVariant(int)> GetFileDataByAutoID{Class, u"GetFileDataByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(Save, GetFileDataByDate, GetFileDataByAutoID);

} // namespace TFileRule
