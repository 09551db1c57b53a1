#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TSatisfyCardRule, which TSatisfyCardRuleClient calls.
namespace TSatisfyCardRule {

inline constexpr QStringView Class = u"TSatisfyCardRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<bool(const QString&, Currency&)> CheckByGoodID{Class, u"CheckByGoodID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<bool(const QString&, Currency, QString&)> InsertIntoWorkerSatisfied{
    Class, u"InsertIntoWorkerSatisfied"};
inline constexpr RpcMethod<bool(const QString&)> CheckByConsumeWorkerID{Class,
                                                                        u"CheckByConsumeWorkerID"};
inline constexpr RpcMethod<bool(const QString&, Currency, QString&)> UpdateWorkerSatisfied{
    Class, u"UpdateWorkerSatisfied"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByShopID, GetByID, CheckByGoodID, Save, DeleteByID, InsertIntoWorkerSatisfied,
                  CheckByConsumeWorkerID, UpdateWorkerSatisfied);

// Who may call what: the methods that open, or change with or without a right.
// Satisfaction cards: their setup (181); a guest's rating at checkout.
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 181), rpcRightNamed(DeleteByID, 181),
    rpcNoRight(InsertIntoWorkerSatisfied, u"a guest's rating of a worker at checkout"),
    rpcNoRight(UpdateWorkerSatisfied, u"a guest's rating of a worker at checkout"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByShopID, GetByID, CheckByGoodID, CheckByConsumeWorkerID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TSatisfyCardRule
