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

// What a satisfaction card scanned at the desk did to its technician line.
enum class TSatisfyCredit : int
{
    AlreadyAdded = 0, // the shop's satisfaction item names the line already
    NotInView = 1,    // no such line of that worker number
    NotCardItem = 2,  // no satisfaction-card rule covers the line's item (oGoodsID)
    Inserted = 3,     // the line's first satisfaction commission
    Updated = 4,      // the line's commission set again to the current reward
    InsertFailed = 5, // oMessage
    UpdateFailed = 6  // oMessage
};
// The commission of one scanned card (line id, worker number as scanned) in one transaction:
// the server reads the line's item, shop and technician and the reward of the rule as
// stored; answers a TSatisfyCredit, the line's item in oGoodsID, a failure in oMessage.
inline constexpr RpcMethod<int(const QString&, const QString&, QString&, QString&)> CreditByScan{
    Class, u"CreditByScan"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByShopID, GetByID, CheckByGoodID, Save, DeleteByID, InsertIntoWorkerSatisfied,
                  CheckByConsumeWorkerID, UpdateWorkerSatisfied, CreditByScan);

// Who may call what: the methods that open, or change with or without a right.
// Satisfaction cards: their setup (181); a guest's rating at checkout.
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 181), rpcRightNamed(DeleteByID, 181),
    rpcNoRight(InsertIntoWorkerSatisfied, u"a guest's rating of a worker at checkout"),
    rpcNoRight(UpdateWorkerSatisfied, u"a guest's rating of a worker at checkout"),
    rpcNoRight(CreditByScan, u"a guest's satisfaction card scanned at the desk"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByShopID, GetByID, CheckByGoodID, CheckByConsumeWorkerID);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TSatisfyCardRule
