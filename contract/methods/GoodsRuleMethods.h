#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TGoodsRule, which TGoodsRuleClient calls.
namespace TGoodsRule {

inline constexpr QStringView Class = u"TGoodsRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetGoodsDataByShopGoodsMode{
    Class, u"GetGoodsDataByShopGoodsMode"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveShopGoodsMode{
    Class, u"SaveShopGoodsMode"};
inline constexpr RpcMethod<OleVariant(bool)> GetVAllDeduct{Class, u"GetVAllDeduct"};
inline constexpr RpcMethod<OleVariant(bool)> GetAllGoodsTime{Class, u"GetAllGoodsTime"};
inline constexpr RpcMethod<OleVariant(bool, bool)> GetVAll{Class, u"GetVAll"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetVByShop{Class, u"GetVByShop"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetGoodsPlusByShopID{
    Class, u"GetGoodsPlusByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetVByIsSale{Class, u"GetVByIsSale"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVGoodsDeductDetailByIsSale{
    Class, u"GetVGoodsDeductDetailByIsSale"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVGoodsDeductDetailByGoodsID{
    Class, u"GetVGoodsDeductDetailByGoodsID"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetVByIsStorage{Class,
                                                                             u"GetVByIsStorage"};
inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetVTeaByIsSale{Class,
                                                                             u"GetVTeaByIsSale"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetNormalPacketDetailByShopID{
    Class, u"GetNormalPacketDetailByShopID"};

inline constexpr RpcMethod<OleVariant(const QString&, bool)> GetVAllGoodUnit{Class,
                                                                             u"GetVAllGoodUnit"};
inline constexpr RpcMethod<OleVariant(bool)> GetVDetailAll{Class, u"GetVDetailAll"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetGoodsDataByShopGoodsMode, SaveShopGoodsMode, GetVAllDeduct, GetAllGoodsTime, GetVAll,
    GetVByShop, GetGoodsPlusByShopID, GetVByIsSale, GetVGoodsDeductDetailByIsSale, GetVGoodsDeductDetailByGoodsID, GetVByIsStorage,
    GetVTeaByIsSale, GetNormalPacketDetailByShopID, GetVAllGoodUnit, GetVDetailAll);

// Who may call what (the others need a logged-in user).
inline constexpr auto Access = rpcAccessList(rpcNoRight(
    SaveShopGoodsMode, u"the start-up download links the station's shop to the items it sells"));

} // namespace TGoodsRule
