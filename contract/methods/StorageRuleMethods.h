#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TStorageRule (the stock rows: one per month, shop, depot
// and item, and the stock reports), which TStorageRuleClient calls.
namespace TStorageRule {

inline constexpr QStringView Class = u"TStorageRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetByGoodsID1{Class,
                                                                             u"GetByGoodsID1"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)> GetByGoodsID{Class,
                                                                                  u"GetByGoodsID"};
// A quantity, not an amount: it travels as the double the class declares.
inline constexpr RpcMethod<double(Text, Text, Text, Text)> GetAmoutByGoodsID{Class,
                                                                             u"GetAmoutByGoodsID"};
inline constexpr RpcMethod<OleVariant(Text)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetVByShopID{Class, u"GetVByShopID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetVByBetweenMonth1{
    Class, u"GetVByBetweenMonth1"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetVByBetweenMonth{
    Class, u"GetVByBetweenMonth"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetRizivStorageMonth{Class,
                                                                        u"GetRizivStorageMonth"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetByMonthAndShopID{
    Class, u"GetByMonthAndShopID"};
inline constexpr RpcMethod<bool(int, bool, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetByMonthAndShopIDAndDepotID{
    Class, u"GetByMonthAndShopIDAndDepotID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)>
    GetVStorageDetailByBetweenMonth{Class, u"GetVStorageDetailByBetweenMonth"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)> GetVStorageByBetweenMonth{
    Class, u"GetVStorageByBetweenMonth"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetStorageInfo{Class, u"GetStorageInfo"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetStorageTotalInfo{
    Class, u"GetStorageTotalInfo"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetStorageAnalyse{Class,
                                                                           u"GetStorageAnalyse"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetVStorageMonthAnalysis{
    Class, u"GetVStorageMonthAnalysis"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetByGoodsID1, GetByGoodsID, GetAmoutByGoodsID, GetByShopID, GetVByShopID, GetVByBetweenMonth1,
    GetVByBetweenMonth, GetRizivStorageMonth, GetByMonthAndShopID, DeleteByAutoID,
    GetByMonthAndShopIDAndDepotID, GetVStorageDetailByBetweenMonth, GetVStorageByBetweenMonth,
    GetStorageInfo, GetStorageTotalInfo, GetStorageAnalyse, GetVStorageMonthAnalysis);

// Who may call what (the others need a logged-in user): the stock query's delete has a
// right of its own (66), beside the window's 53.
inline constexpr auto Access = rpcAccessList(rpcRight(DeleteByAutoID, 66));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetByGoodsID1, GetByGoodsID, GetAmoutByGoodsID, GetByShopID, GetVByShopID, GetVByBetweenMonth1,
    GetVByBetweenMonth, GetRizivStorageMonth, GetByMonthAndShopID, GetByMonthAndShopIDAndDepotID,
    GetVStorageDetailByBetweenMonth, GetVStorageByBetweenMonth, GetStorageInfo, GetStorageTotalInfo,
    GetStorageAnalyse, GetVStorageMonthAnalysis);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TStorageRule
