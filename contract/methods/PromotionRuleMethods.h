#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPromotionRule, which TPromotionRuleClient calls.
namespace TPromotionRule {

inline constexpr QStringView Class = u"TPromotionRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
// (aDate, aShopID): the shop's promotions in force at the moment aDate.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetByDate{Class,
                                                                                 u"GetByDate"};

inline constexpr RpcMethod<OleVariant(const QString&)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetManJianByShopID{Class,
                                                                          u"GetManJianByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetManJianByID{Class, u"GetManJianByID"};
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteManJianByID{Class,
                                                                             u"DeleteManJianByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveManJian{Class,
                                                                                u"SaveManJian"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetManJianByDate{
    Class, u"GetManJianByDate"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByShopID, GetByDate, GetByAutoID, DeleteByID, Save, GetManJianByShopID,
                  GetManJianByID, DeleteManJianByID, SaveManJian, GetManJianByDate);

// Who may call what: the methods that open, or change with or without a right.
// Promotions and spend-and-save offers, right 84.
inline constexpr auto Access =
    rpcAccessList(rpcRightNamed(Save, 84), rpcRightNamed(DeleteByID, 84),
                  rpcRightNamed(SaveManJian, 84), rpcRightNamed(DeleteManJianByID, 84));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetByShopID, GetByDate, GetByAutoID, GetManJianByShopID, GetManJianByID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(GetManJianByDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TPromotionRule
