#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TDuctModelRule, which TDuctModelRuleClient calls: the commission
// templates and the goods time-period templates.
namespace TDuctModelRule {

inline constexpr QStringView Class = u"TDuctModelRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant()> GetAll{Class, u"GetAll"};
inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text)> GetByName{Class, u"GetByName"};
inline constexpr RpcMethod<OleVariant(int)> GetDetialByAutoID{Class, u"GetDetialByAutoID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<void(int, int)> UpdateDefine{Class, u"UpdateDefine"};
inline constexpr RpcMethod<OleVariant(int)> GetByDefine{Class, u"GetByDefine"};
inline constexpr RpcMethod<OleVariant()> GetAllGoodsTimeModelData{Class,
                                                                  u"GetAllGoodsTimeModelData"};
inline constexpr RpcMethod<OleVariant()> GetAllGoodsTimeModelDetailData{
    Class, u"GetAllGoodsTimeModelDetailData"};
inline constexpr RpcMethod<OleVariant(int)> GetGoodsTimeModelByAutoid{Class,
                                                                      u"GetGoodsTimeModelByAutoid"};
inline constexpr RpcMethod<OleVariant(int)> GetGoodsTimeModelDetailByModelId{
    Class, u"GetGoodsTimeModelDetailByModelId"};
inline constexpr RpcMethod<OleVariant()> GetAllDetail{Class, u"GetAllDetail"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteGoodsTimeModelByAutoID{
    Class, u"DeleteGoodsTimeModelByAutoID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveGoodsTimeModel{
    Class, u"SaveGoodsTimeModel"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAll, GetByAutoID, GetByName, GetDetialByAutoID, Save, DeleteByID, UpdateDefine,
                  GetByDefine, GetAllGoodsTimeModelData, GetAllGoodsTimeModelDetailData,
                  GetGoodsTimeModelByAutoid, GetGoodsTimeModelDetailByModelId, GetAllDetail,
                  DeleteGoodsTimeModelByAutoID, SaveGoodsTimeModel);

// Who may call what: the methods that open, or change with or without a right.
// The commission templates of the goods set-up (11, or 25 for the goods).
inline constexpr auto Access = rpcAccessList(
    rpcAnyRight(Save, 11, 25), rpcAnyRight(DeleteByID, 11, 25), rpcAnyRight(UpdateDefine, 11, 25));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetAll, GetByAutoID, GetByName, GetDetialByAutoID, GetByDefine, GetAllDetail);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetAllGoodsTimeModelData, GetAllGoodsTimeModelDetailData, GetGoodsTimeModelByAutoid,
                GetGoodsTimeModelDetailByModelId, DeleteGoodsTimeModelByAutoID, SaveGoodsTimeModel);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TDuctModelRule
