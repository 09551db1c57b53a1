#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TGoodsType1Rule, which TGoodsType1RuleClient calls: the
// item sub-categories and which of them the shop's reports show.
namespace TGoodsType1Rule {

inline constexpr QStringView Class = u"TGoodsType1Rule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(bool, bool)> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(bool)> GetAllSale{Class, u"GetAllSale"};
inline constexpr RpcMethod<OleVariant(bool)> GetAllStock{Class, u"GetAllStock"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetReportUseType1Data{Class,
                                                                         u"GetReportUseType1Data"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveReportUseType1Data{
    Class, u"SaveReportUseType1Data"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetGoodsType1UsedData{Class,
                                                                         u"GetGoodsType1UsedData"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetOneGoodsType1UsedData{
    Class, u"GetOneGoodsType1UsedData"};
inline constexpr RpcMethod<bool(Text, Text, QString&)> SetReportGoodsType1Use{
    Class, u"SetReportGoodsType1Use"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetAll, GetAllSale, GetAllStock, Save, GetReportUseType1Data, SaveReportUseType1Data,
    GetGoodsType1UsedData, GetOneGoodsType1UsedData, SetReportGoodsType1Use);

// Who may call what: the methods that open, or change with or without a right. The sub-category
// window is 11 (171 for the stock products'); the report-use editor opens without a right of its
// own.
inline constexpr auto Access = rpcAccessList(
    rpcAnyRight(Save, 11, 171), rpcAnyRight(SaveReportUseType1Data, 11, 171),
    rpcNoRight(SetReportGoodsType1Use, u"every item save marks its sub-category as one the "
                                       u"shop's reports show"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAll, GetAllSale, GetAllStock, GetReportUseType1Data,
                                       GetGoodsType1UsedData, GetOneGoodsType1UsedData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TGoodsType1Rule
