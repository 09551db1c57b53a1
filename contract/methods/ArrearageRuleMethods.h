#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TArrearageRule, which TArrearageRuleClient calls.
namespace TArrearageRule {

inline constexpr QStringView Class = u"TArrearageRule";

inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetAwokeVArrearageByShopID{Class, u"GetAwokeVArrearageByShopID"};

inline constexpr RpcMethod<OleVariant(const QString&)> GetVByAutoID{Class, u"GetVByAutoID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, Currency, QString&)> DeleteByAutoID{
    Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVAll{Class, u"GetVAll"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetVAllByShopID{Class, u"GetVAllByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<Currency(const QString&)> GetTotalMoneyBySupplementID{
    Class, u"GetTotalMoneyBySupplementID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetVArrearageByShopID{Class, u"GetVArrearageByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetVBackArrearageByShopID{
    Class, u"GetVBackArrearageByShopID"};
inline constexpr RpcMethod<Currency(const QString&)> GetAlreadyBackMoneyByAutoID{
    Class, u"GetAlreadyBackMoneyByAutoID"};
inline constexpr RpcMethod<bool(const QString&)> UpdateStateByAutoID{Class, u"UpdateStateByAutoID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&, const QString&, const QString&)>
    GetArrearageInfo{Class, u"GetArrearageInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetArrearageTotalInfo{Class, u"GetArrearageTotalInfo"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetArrearageByClientID{Class, u"GetArrearageByClientID"};
inline constexpr RpcMethod<Currency(const QString&)> GetNotCostMoneyByClientID{
    Class, u"GetNotCostMoneyByClientID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetSupplementDataBySupplementID{
    Class, u"GetSupplementDataBySupplementID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAwokeVArrearageByShopID, GetVByAutoID, DeleteByAutoID, GetVAll, GetVAllByShopID, GetByAutoID,
    Save, GetTotalMoneyBySupplementID, GetVArrearageByShopID, GetVBackArrearageByShopID,
    GetAlreadyBackMoneyByAutoID, UpdateStateByAutoID, GetArrearageInfo, GetArrearageTotalInfo,
    GetArrearageByClientID, GetNotCostMoneyByClientID, GetSupplementDataBySupplementID);

// Who may call what: the methods that open, or change with or without a right.
// Member debts: a debt and its repayment (127), deleting one (129).
inline constexpr auto Access = rpcAccessList(
    rpcRight(Save, 127), rpcRight(UpdateStateByAutoID, 127), rpcRight(DeleteByAutoID, 129));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAwokeVArrearageByShopID, GetByAutoID, GetTotalMoneyBySupplementID,
             GetVArrearageByShopID, GetVBackArrearageByShopID, GetAlreadyBackMoneyByAutoID,
             GetArrearageByClientID, GetNotCostMoneyByClientID, GetSupplementDataBySupplementID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetVByAutoID, GetVAll, GetVAllByShopID, GetArrearageInfo, GetArrearageTotalInfo);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TArrearageRule
