/*
 * Describes at compile time the calls behind the terminal settings windows and the room console,
 * pairing each method name with one of a few shared signatures. Reads fetch by a string key, saves
 * pass variants in, and the upload and download calls pass only a string and get a message back.
 * Each method then belongs to one of three groups, which the closing assertion checks against the
 * full list. No call here is gated by a numbered right: the served changes are declared with a
 * written reason instead.
 */
#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TTouchSmartRule, which TTouchSmartRuleClient calls.
namespace TTouchSmartRule {

// Each method constant below copies this view, so it has to be declared before them. It refers to
// a literal with static lifetime.
inline constexpr QStringView Class = u"TTouchSmartRule";

using ByShop = OleVariant(const QString&);
using Copy = bool(const QString&, QString&);
using SaveOne = bool(const OleVariant&, QString&);
using SavePair = bool(const OleVariant&, const OleVariant&, QString&);
using ReadPair = void(const QString&, OleVariant&, OleVariant&);

// The aliases name function types, not functions: RpcMethod<ByShop> is exactly
// RpcMethod<OleVariant(const QString&)>. An alias fixes only parameters and result, so editing one
// changes the signature of every method declared with it.
inline constexpr RpcMethod<ByShop> GetGoodsCategoryByShopID{Class, u"GetGoodsCategoryByShopID"};
inline constexpr RpcMethod<ByShop> GetGoodsDetailByShopID{Class, u"GetGoodsDetailByShopID"};
inline constexpr RpcMethod<ByShop> GetCardCategoryByShopID{Class, u"GetCardCategoryByShopID"};
inline constexpr RpcMethod<ByShop> GetCardDetail{Class, u"GetCardDetail"};
inline constexpr RpcMethod<ByShop> GetCustomCodesByShopID{Class, u"GetCustomCodesByShopID"};
// ReadPair returns void and hands back two results through its OleVariant& parameters, so the
// caller supplies two variables. Both have the same type, and only their position tells which
// result is which.
inline constexpr RpcMethod<ReadPair> GetVAllGoodsCategoryDetailByShopID{
    Class, u"GetVAllGoodsCategoryDetailByShopID"};
inline constexpr RpcMethod<ByShop> GetGoodsCategoryDataByShopID{Class,
                                                                u"GetGoodsCategoryDataByShopID"};
inline constexpr RpcMethod<ByShop> GetGoodsDetailDataByShopID{Class, u"GetGoodsDetailDataByShopID"};
// Shares its type with GetGoodsDetailDataByShopID, so the compiler accepts either constant where
// the other is meant.
inline constexpr RpcMethod<ByShop> GetVGoodsDetailDataByShopID{Class,
                                                               u"GetVGoodsDetailDataByShopID"};
inline constexpr RpcMethod<ReadPair> GetAllCardCategoryDetailByShopID{
    Class, u"GetAllCardCategoryDetailByShopID"};
// Takes two variants in one call, where SaveOne takes a single one. They have the same type, so
// passing them in the wrong order compiles.
inline constexpr RpcMethod<SavePair> SaveGoodsData{Class, u"SaveGoodsData"};
inline constexpr RpcMethod<SavePair> SaveCardData{Class, u"SaveCardData"};
inline constexpr RpcMethod<SaveOne> SaveCustomCodeData{Class, u"SaveCustomCodeData"};
// No rows travel with a Copy call: one string goes in, and a bool and a message come out. Its
// upload and download forms have identical types, so the constant chosen is all that sets the
// direction.
inline constexpr RpcMethod<Copy> UploadCardDataToRemote{Class, u"UploadCardDataToRemote"};
inline constexpr RpcMethod<Copy> DownloadCardDataToLocal{Class, u"DownloadCardDataToLocal"};
inline constexpr RpcMethod<Copy> UploadCustomCodeDataToRemote{Class,
                                                              u"UploadCustomCodeDataToRemote"};
inline constexpr RpcMethod<Copy> DownloadCustomCodeDataToLocal{Class,
                                                               u"DownloadCustomCodeDataToLocal"};
inline constexpr RpcMethod<Copy> UploadGoodsDataToRemote{Class, u"UploadGoodsDataToRemote"};
inline constexpr RpcMethod<Copy> DownloadGoodsDataToLocal{Class, u"DownloadGoodsDataToLocal"};
// Copy here describes the signature only. The three CleanRemote methods are in Unserved, while the
// uploads and downloads of the same card, custom-code and goods data are served.
inline constexpr RpcMethod<Copy> CleanRemoteCardData{Class, u"CleanRemoteCardData"};
inline constexpr RpcMethod<Copy> CleanRemoteCustomCodeData{Class, u"CleanRemoteCustomCodeData"};
inline constexpr RpcMethod<Copy> CleanRemoteGoodsData{Class, u"CleanRemoteGoodsData"};
inline constexpr RpcMethod<ByShop> GetWeatherData{Class, u"GetWeatherData"};
// Spelled out in full because ByShop has room for one string and this call takes two; GetTSCState
// does the same.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetWeatherDataByDate{
    Class, u"GetWeatherDataByDate"};
inline constexpr RpcMethod<SaveOne> SaveWeatherData{Class, u"SaveWeatherData"};
inline constexpr RpcMethod<ByShop> GetQrCode{Class, u"GetQrCode"};
inline constexpr RpcMethod<SaveOne> SaveQrCode{Class, u"SaveQrCode"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetTSCState{Class,
                                                                                   u"GetTSCState"};
// Served without a right, and so is its read, but the upload and download of the same state are in
// Unserved. The card, custom-code and goods data differ in this: both their copy directions are
// served.
inline constexpr RpcMethod<SaveOne> SaveTSCState{Class, u"SaveTSCState"};
inline constexpr RpcMethod<Copy> UploadTSCStateDataToRemote{Class, u"UploadTSCStateDataToRemote"};
inline constexpr RpcMethod<Copy> DownloadTSCStateDataToLocal{Class, u"DownloadTSCStateDataToLocal"};
inline constexpr RpcMethod<ByShop> GetModeList{Class, u"GetModeList"};
inline constexpr RpcMethod<SaveOne> SaveMode{Class, u"SaveMode"};
// This read and the save after it are both in Unserved, so serving the pair means moving each one:
// the read to Reads, the save to Access with a right or a stated reason.
inline constexpr RpcMethod<ByShop> GetQ7RCCallByShopID{Class, u"GetQ7RCCallByShopID"};
inline constexpr RpcMethod<SaveOne> SaveQ7RCCall{Class, u"SaveQ7RCCall"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetGoodsCategoryByShopID, GetGoodsDetailByShopID, GetCardCategoryByShopID, GetCardDetail,
    GetCustomCodesByShopID, GetVAllGoodsCategoryDetailByShopID, GetGoodsCategoryDataByShopID,
    GetGoodsDetailDataByShopID, GetVGoodsDetailDataByShopID, GetAllCardCategoryDetailByShopID,
    SaveGoodsData, SaveCardData, SaveCustomCodeData, UploadCardDataToRemote,
    DownloadCardDataToLocal, UploadCustomCodeDataToRemote, DownloadCustomCodeDataToLocal,
    UploadGoodsDataToRemote, DownloadGoodsDataToLocal, CleanRemoteCardData,
    CleanRemoteCustomCodeData, CleanRemoteGoodsData, GetWeatherData, GetWeatherDataByDate,
    SaveWeatherData, GetQrCode, SaveQrCode, GetTSCState, SaveTSCState, UploadTSCStateDataToRemote,
    DownloadTSCStateDataToLocal, GetModeList, SaveMode, GetQ7RCCallByShopID, SaveQ7RCCall);

// Who may call what: the methods that open, or change with or without a right. The terminal
// settings windows open for every user; the shop's own rows only, by the save's shop check.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(SaveGoodsData, u"the terminal item window opens for every user"),
                  rpcNoRight(SaveCardData, u"the card-category window opens for every user"),
                  rpcNoRight(SaveCustomCodeData, u"the custom-code window opens for every user"),
                  rpcNoRight(UploadCardDataToRemote, u"the card-category window's upload"),
                  rpcNoRight(DownloadCardDataToLocal, u"the card-category window's download"),
                  rpcNoRight(UploadCustomCodeDataToRemote, u"the custom-code window's upload"),
                  rpcNoRight(DownloadCustomCodeDataToLocal, u"the custom-code window's download"),
                  rpcNoRight(UploadGoodsDataToRemote, u"the terminal item window's upload"),
                  rpcNoRight(DownloadGoodsDataToLocal, u"the terminal item window's download"),
                  rpcNoRight(SaveQrCode, u"the QR-code window opens for every user"),
                  rpcNoRight(SaveTSCState, u"the room console notes its own state"),
                  rpcNoRight(SaveMode, u"the room console's scenes"));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetGoodsCategoryByShopID, GetGoodsDetailByShopID, GetCardCategoryByShopID,
             GetCardDetail, GetCustomCodesByShopID, GetVAllGoodsCategoryDetailByShopID,
             GetGoodsCategoryDataByShopID, GetGoodsDetailDataByShopID, GetVGoodsDetailDataByShopID,
             GetAllCardCategoryDetailByShopID, GetQrCode, GetTSCState, GetModeList);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(CleanRemoteCardData, CleanRemoteCustomCodeData, CleanRemoteGoodsData,
                GetWeatherData, GetWeatherDataByDate, SaveWeatherData, UploadTSCStateDataToRemote,
                DownloadTSCStateDataToLocal, GetQ7RCCallByShopID, SaveQ7RCCall);

// Fails the build when a method of All is left out of the groups. Here 12 in Access, 13 in Reads
// and 10 in Unserved make the 35 of All. The check works on the lists, so a constant that is
// declared but never added to All is not covered by it.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TTouchSmartRule
