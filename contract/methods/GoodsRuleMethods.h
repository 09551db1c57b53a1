#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TGoodsRule, which TGoodsRuleClient calls: the items with
// their units, details, commissions, time prices and shop links, packages, grade surcharges,
// add-clock rules, custom categories, tastes, schemes and their time windows.
namespace TGoodsRule {

inline constexpr QStringView Class = u"TGoodsRule";

using Text = const QString&;
using Packet = const OleVariant&;
using Saved = void(Packet, int&, QString&);

inline constexpr RpcMethod<OleVariant(bool, bool)> GetVAll{Class, u"GetVAll"};
inline constexpr RpcMethod<OleVariant(Text)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVByIsStorage{Class, u"GetVByIsStorage"};
inline constexpr RpcMethod<OleVariant(Text)> GetVByIsQueue{Class, u"GetVByIsQueue"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVByIsSale{Class, u"GetVByIsSale"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVByShop{Class, u"GetVByShop"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<Saved> Save{Class, u"Save"};
inline constexpr RpcMethod<Saved> SaveDetail{Class, u"SaveDetail"};
inline constexpr RpcMethod<OleVariant(bool)> GetVDetailAll{Class, u"GetVDetailAll"};
inline constexpr RpcMethod<OleVariant(Text)> GetDetailByGoodsID{Class, u"GetDetailByGoodsID"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVByShopID{Class, u"GetVByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetUnitByGoodsID{Class, u"GetUnitByGoodsID"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVAllGoodUnit{Class, u"GetVAllGoodUnit"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsDeductDetailByGoodsID{
    Class, u"GetGoodsDeductDetailByGoodsID"};
inline constexpr RpcMethod<OleVariant(Text)> GetVGoodsDeductDetailByIsSale{
    Class, u"GetVGoodsDeductDetailByIsSale"};
inline constexpr RpcMethod<OleVariant(Text)> GetVGoodsDeductDetailByGoodsID{
    Class, u"GetVGoodsDeductDetailByGoodsID"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsDeductDetailByShopID{
    Class, u"GetGoodsDeductDetailByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsTimeByGoodsID{Class, u"GetGoodsTimeByGoodsID"};
inline constexpr RpcMethod<OleVariant(bool)> GetAllGoodsTime{Class, u"GetAllGoodsTime"};
inline constexpr RpcMethod<OleVariant(bool)> GetVAllDeduct{Class, u"GetVAllDeduct"};
inline constexpr RpcMethod<OleVariant(Text, int, bool)> GetVByIsSaleByType{Class,
                                                                           u"GetVByIsSaleByType"};
inline constexpr RpcMethod<OleVariant(Text, int, bool)> GetVByIsSaleByPedicure{
    Class, u"GetVByIsSaleByPedicure"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVByIsSaleAndFilterTea{
    Class, u"GetVByIsSaleAndFilterTea"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVTeaByIsSale{Class, u"GetVTeaByIsSale"};
inline constexpr RpcMethod<OleVariant(Text, bool)> GetVConsumeSpiceByIsSale{
    Class, u"GetVConsumeSpiceByIsSale"};
inline constexpr RpcMethod<bool(Text, bool)> UpdateGoodsRecomment{Class, u"UpdateGoodsRecomment"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetShowGoodsByTypeID{Class,
                                                                        u"GetShowGoodsByTypeID"};
inline constexpr RpcMethod<int(Text)> GetIsOverTimeByConsumeID{Class, u"GetIsOverTimeByConsumeID"};
inline constexpr RpcMethod<OleVariant(Text)> GetShowGoods{Class, u"GetShowGoods"};
inline constexpr RpcMethod<OleVariant(Text)> GetShowGoodsDetail{Class, u"GetShowGoodsDetail"};
inline constexpr RpcMethod<Saved> SaveShowGoods{Class, u"SaveShowGoods"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetIsSaleGoodsByHeadShipID{
    Class, u"GetIsSaleGoodsByHeadShipID"};
inline constexpr RpcMethod<OleVariant(Text)> GetExpendGoodsDetail{Class, u"GetExpendGoodsDetail"};
inline constexpr RpcMethod<OleVariant(Text)> GetVGoodsHeadShipDeductByIsSale{
    Class, u"GetVGoodsHeadShipDeductByIsSale"};
inline constexpr RpcMethod<OleVariant()> GetGoodsPrice{Class, u"GetGoodsPrice"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsPacketByID{Class, u"GetGoodsPacketByID"};
inline constexpr RpcMethod<OleVariant(Text)> GetPacketDetailByPacketID{
    Class, u"GetPacketDetailByPacketID"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsPacketByShopID{Class,
                                                                    u"GetGoodsPacketByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetNormalPacketDetailByShopID{
    Class, u"GetNormalPacketDetailByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetPacketDetailByShopID{Class,
                                                                     u"GetPacketDetailByShopID"};
inline constexpr RpcMethod<void(Packet, Packet, int&, QString&)> SaveGoodsPacket{
    Class, u"SaveGoodsPacket"};
inline constexpr RpcMethod<Saved> SaveGoodsPlus{Class, u"SaveGoodsPlus"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteGoodsPacketByID{Class,
                                                                       u"DeleteGoodsPacketByID"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteGoodsPlusByID{Class, u"DeleteGoodsPlusByID"};
inline constexpr RpcMethod<bool(Text, Text)> SetGoodsArea{Class, u"SetGoodsArea"};
inline constexpr RpcMethod<Saved> SaveShopGoodsMode{Class, u"SaveShopGoodsMode"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsDataByShopGoodsMode{
    Class, u"GetGoodsDataByShopGoodsMode"};
inline constexpr RpcMethod<OleVariant(Text)> GetShopGoodsData{Class, u"GetShopGoodsData"};
inline constexpr RpcMethod<OleVariant(Text)> GetShopGoodsByGoodsID{Class, u"GetShopGoodsByGoodsID"};
inline constexpr RpcMethod<OleVariant()> GetAllShopGoodsData{Class, u"GetAllShopGoodsData"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsPlusByShopID{Class, u"GetGoodsPlusByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsPlusByGoodsID{Class, u"GetGoodsPlusByGoodsID"};
inline constexpr RpcMethod<OleVariant(Text)> GetAllGoodsAddClockRule{Class,
                                                                     u"GetAllGoodsAddClockRule"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsAddClockRuleByID{Class,
                                                                      u"GetGoodsAddClockRuleByID"};
inline constexpr RpcMethod<Saved> SaveGoodsAddClockRule{Class, u"SaveGoodsAddClockRule"};
inline constexpr RpcMethod<bool(Text, Text, Text)> CheckGoodsAddClockRule{
    Class, u"CheckGoodsAddClockRule"};
inline constexpr RpcMethod<OleVariant(Text)> GetAllGoodsCustomTypes{Class,
                                                                    u"GetAllGoodsCustomTypes"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsCustomTypesByID{Class,
                                                                     u"GetGoodsCustomTypesByID"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsCustomTypeDetailsByTypeID{
    Class, u"GetGoodsCustomTypeDetailsByTypeID"};
inline constexpr RpcMethod<bool(Packet, Packet, int&, QString&)> SaveGoodsCustomTypeData{
    Class, u"SaveGoodsCustomTypeData"};
inline constexpr RpcMethod<OleVariant(Text)> GetAllGoodsCustomTypeInfos{
    Class, u"GetAllGoodsCustomTypeInfos"};
inline constexpr RpcMethod<OleVariant(Text)> GetTastes{Class, u"GetTastes"};
inline constexpr RpcMethod<Saved> SaveGoodsTaste{Class, u"SaveGoodsTaste"};
inline constexpr RpcMethod<Saved> SaveTaste{Class, u"SaveTaste"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetGoodsTaste{Class, u"GetGoodsTaste"};
inline constexpr RpcMethod<QString(Text, Text)> GetTasteByGoodsID{Class, u"GetTasteByGoodsID"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetGoodsScheme{Class, u"GetGoodsScheme"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetSchemeDetail{Class, u"GetSchemeDetail"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetVGoodsScheme{Class, u"GetVGoodsScheme"};
inline constexpr RpcMethod<int(Packet, Packet, QString&)> SaveGoodsScheme{Class,
                                                                          u"SaveGoodsScheme"};
inline constexpr RpcMethod<bool(Text, QString&)> DelGoodsScheme{Class, u"DelGoodsScheme"};
inline constexpr RpcMethod<OleVariant(Text)> FindSchemeByGoodsId{Class, u"FindSchemeByGoodsId"};
inline constexpr RpcMethod<bool(Text, TDateTime, QString&)> CheckSchemeInTime{Class,
                                                                              u"CheckSchemeInTime"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetSchemeDateTime{Class, u"GetSchemeDateTime"};
inline constexpr RpcMethod<int(Packet, QString&)> SaveSchemeDateTime{Class, u"SaveSchemeDateTime"};
inline constexpr RpcMethod<bool(Text, QString&)> DelSchemeDateTime{Class, u"DelSchemeDateTime"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsSchemeWithTime{Class,
                                                                    u"GetGoodsSchemeWithTime"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetVAll, GetByID, GetVByIsStorage, GetVByIsQueue, GetVByIsSale, GetVByShop, DeleteByID, Save,
    SaveDetail, GetVDetailAll, GetDetailByGoodsID, GetVByShopID, GetUnitByGoodsID, GetVAllGoodUnit,
    GetGoodsDeductDetailByGoodsID, GetVGoodsDeductDetailByIsSale, GetVGoodsDeductDetailByGoodsID,
    GetGoodsDeductDetailByShopID, GetGoodsTimeByGoodsID, GetAllGoodsTime, GetVAllDeduct,
    GetVByIsSaleByType, GetVByIsSaleByPedicure, GetVByIsSaleAndFilterTea, GetVTeaByIsSale,
    GetVConsumeSpiceByIsSale, UpdateGoodsRecomment, GetShowGoodsByTypeID, GetIsOverTimeByConsumeID,
    GetShowGoods, GetShowGoodsDetail, SaveShowGoods, GetIsSaleGoodsByHeadShipID,
    GetExpendGoodsDetail, GetVGoodsHeadShipDeductByIsSale, GetGoodsPrice, GetGoodsPacketByID,
    GetPacketDetailByPacketID, GetGoodsPacketByShopID, GetNormalPacketDetailByShopID,
    GetPacketDetailByShopID, SaveGoodsPacket, SaveGoodsPlus, DeleteGoodsPacketByID,
    DeleteGoodsPlusByID, SetGoodsArea, SaveShopGoodsMode, GetGoodsDataByShopGoodsMode,
    GetShopGoodsData, GetShopGoodsByGoodsID, GetAllShopGoodsData, GetGoodsPlusByShopID,
    GetGoodsPlusByGoodsID, GetAllGoodsAddClockRule, GetGoodsAddClockRuleByID, SaveGoodsAddClockRule,
    CheckGoodsAddClockRule, GetAllGoodsCustomTypes, GetGoodsCustomTypesByID,
    GetGoodsCustomTypeDetailsByTypeID, SaveGoodsCustomTypeData, GetAllGoodsCustomTypeInfos,
    GetTastes, SaveGoodsTaste, SaveTaste, GetGoodsTaste, GetTasteByGoodsID, GetGoodsScheme,
    GetSchemeDetail, GetVGoodsScheme, SaveGoodsScheme, DelGoodsScheme, FindSchemeByGoodsId,
    CheckSchemeInTime, GetSchemeDateTime, SaveSchemeDateTime, DelSchemeDateTime,
    GetGoodsSchemeWithTime);

// Who may call what: the methods that open, or change with or without a right. The goods browse
// window keeps the service items (25) and the stock products (173), their details, packages, areas
// and shop links; deleting an item asks 182 (on sale) or 184 (stock), by the stored item's kind;
// schemes are 181, showcase items 226. The surcharge, add-clock rule, custom
// category and taste windows open without a right of their own: the goods right guards them here.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(SaveShopGoodsMode, u"the start-up download links the station's shop to the items "
                                  u"it sells; any other link change is asked right 293 by the "
                                  u"save"),
    rpcAnyRight(Save, 25, 173), rpcAnyRight(DeleteByID, 182, 184), rpcAnyRight(SaveDetail, 25, 173),
    rpcAnyRight(UpdateGoodsRecomment, 25, 173), rpcRight(SaveShowGoods, 226),
    rpcAnyRight(SaveGoodsPacket, 172, 183, 184), rpcRight(DeleteGoodsPacketByID, 184),
    rpcAnyRight(SaveGoodsPlus, 25, 173), rpcAnyRight(DeleteGoodsPlusByID, 25, 173),
    rpcAnyRight(SetGoodsArea, 25, 173), rpcAnyRight(SaveGoodsAddClockRule, 25, 173),
    rpcAnyRight(SaveGoodsCustomTypeData, 25, 173), rpcAnyRight(SaveGoodsTaste, 25, 173),
    rpcAnyRight(SaveTaste, 25, 173), rpcRight(SaveGoodsScheme, 181), rpcRight(DelGoodsScheme, 181),
    rpcRight(SaveSchemeDateTime, 181), rpcRight(DelSchemeDateTime, 181));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(
    GetVAll, GetByID, GetVByIsStorage, GetVByIsQueue, GetVByIsSale, GetVByShop, GetVDetailAll,
    GetDetailByGoodsID, GetVByShopID, GetUnitByGoodsID, GetVAllGoodUnit,
    GetGoodsDeductDetailByGoodsID, GetVGoodsDeductDetailByIsSale, GetVGoodsDeductDetailByGoodsID,
    GetGoodsDeductDetailByShopID, GetGoodsTimeByGoodsID, GetAllGoodsTime, GetVAllDeduct,
    GetVByIsSaleAndFilterTea, GetVTeaByIsSale, GetShowGoodsByTypeID, GetIsOverTimeByConsumeID,
    GetShowGoods, GetShowGoodsDetail, GetIsSaleGoodsByHeadShipID, GetExpendGoodsDetail,
    GetVGoodsHeadShipDeductByIsSale, GetGoodsPrice, GetGoodsPacketByID, GetPacketDetailByPacketID,
    GetGoodsPacketByShopID, GetNormalPacketDetailByShopID, GetPacketDetailByShopID,
    GetGoodsDataByShopGoodsMode, GetShopGoodsData, GetShopGoodsByGoodsID, GetAllShopGoodsData,
    GetGoodsPlusByShopID, GetGoodsPlusByGoodsID, GetAllGoodsAddClockRule, GetGoodsAddClockRuleByID,
    CheckGoodsAddClockRule, GetAllGoodsCustomTypes, GetGoodsCustomTypesByID,
    GetGoodsCustomTypeDetailsByTypeID, GetAllGoodsCustomTypeInfos, GetTastes, GetGoodsTaste,
    GetTasteByGoodsID, GetGoodsScheme, GetSchemeDetail, GetVGoodsScheme, FindSchemeByGoodsId,
    CheckSchemeInTime, GetSchemeDateTime, GetGoodsSchemeWithTime);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetVByIsSaleByType, GetVByIsSaleByPedicure, GetVConsumeSpiceByIsSale);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TGoodsRule
