#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TPKScoreRule, which TPKScoreRuleClient calls: the points of the
// competition between the workers' teams.
namespace TPKScoreRule {

inline constexpr QStringView Class = u"TPKScoreRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text)> GetGoodsScoreByShopID{Class, u"GetGoodsScoreByShopID"};
inline constexpr RpcMethod<OleVariant(Text)> GetGoodsScoreByID{Class, u"GetGoodsScoreByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveGoodsScore{
    Class, u"SaveGoodsScore"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteGoodsScoreByID{Class,
                                                                      u"DeleteGoodsScoreByID"};
inline constexpr RpcMethod<bool(Text, Text)> CheckExist{Class, u"CheckExist"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteSupplementScoreByID{
    Class, u"DeleteSupplementScoreByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveSupplementScore{
    Class, u"SaveSupplementScore"};
inline constexpr RpcMethod<OleVariant(Text)> GetSupplementScoreByShopID{
    Class, u"GetSupplementScoreByShopID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetPKScoreDetailData{
    Class, u"GetPKScoreDetailData"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetScoreToTeamPkTable{
    Class, u"GetScoreToTeamPkTable"};
inline constexpr RpcMethod<void(Text, Text, Text, const OleVariant&, int&, QString&)>
    SaveTeamDailyScore{Class, u"SaveTeamDailyScore"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetTeamTotalScore{Class,
                                                                           u"GetTeamTotalScore"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetPKDailyScoreData{
    Class, u"GetPKDailyScoreData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetGoodsScoreByShopID, GetGoodsScoreByID, SaveGoodsScore, DeleteGoodsScoreByID,
                  CheckExist, DeleteSupplementScoreByID, SaveSupplementScore,
                  GetSupplementScoreByShopID, GetPKScoreDetailData, GetScoreToTeamPkTable,
                  SaveTeamDailyScore, GetTeamTotalScore, GetPKDailyScoreData);

// Who may call what: the methods that open, or change with or without a right.
// The points set-up (11); the competition screen stores the team points it sums.
inline constexpr auto Access =
    rpcAccessList(rpcRight(SaveGoodsScore, 11), rpcRight(DeleteGoodsScoreByID, 11),
                  rpcRight(SaveSupplementScore, 11), rpcRight(DeleteSupplementScoreByID, 11),
                  rpcNoRight(SaveTeamDailyScore,
                             u"the team points of a range, summed from the stored points entries"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetGoodsScoreByShopID, GetGoodsScoreByID, CheckExist, GetSupplementScoreByShopID,
             GetPKScoreDetailData, GetScoreToTeamPkTable, GetTeamTotalScore, GetPKDailyScoreData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TPKScoreRule
