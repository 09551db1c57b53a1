#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class THandBrandRule, which THandBrandRuleClient calls.
namespace THandBrandRule {

inline constexpr QStringView Class = u"THandBrandRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopIDForSearch{
    Class, u"GetByShopIDForSearch"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopIDForShow{Class,
                                                                          u"GetByShopIDForShow"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetByShowID{Class,
                                                                                   u"GetByShowID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByShopIDForSearch, GetByShopIDForShow, GetByID, GetByShowID, Save);

} // namespace THandBrandRule
