#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TRFIDRule (RFID hand-tag readings) that the station calls.
namespace TRFIDRule {

inline constexpr QStringView Class = u"TRFIDRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAllNotCheckoutHandbrandLastPoint{
    Class, u"GetAllNotCheckoutHandbrandLastPoint"};

inline constexpr RpcMethod<OleVariant(const QString&)> GetRFIDDriverByShopID{
    Class, u"GetRFIDDriverByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveRFIDDriverData{
    Class, u"SaveRFIDDriverData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRFIDLogByShopID{Class,
                                                                          u"GetRFIDLogByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveRFIDLogData{
    Class, u"SaveRFIDLogData"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetHandBrandByShopID{
    Class, u"GetHandBrandByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveHandBrandData{
    Class, u"SaveHandBrandData"};
inline constexpr RpcMethod<QString(const QString&, const QString&)> GetHandbrandLastPoint{
    Class, u"GetHandbrandLastPoint"};
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&)>
    GetNotCheckoutReceiveIDByHandbrandID{Class, u"GetNotCheckoutReceiveIDByHandbrandID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveConsumeData{
    Class, u"SaveConsumeData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetAllNotCheckoutHandbrandLastPoint, GetRFIDDriverByShopID, SaveRFIDDriverData,
                  GetRFIDLogByShopID, SaveRFIDLogData, GetHandBrandByShopID, SaveHandBrandData,
                  GetHandbrandLastPoint, GetNotCheckoutReceiveIDByHandbrandID, SaveConsumeData);

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetAllNotCheckoutHandbrandLastPoint, GetRFIDLogByShopID);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetRFIDDriverByShopID, SaveRFIDDriverData, SaveRFIDLogData, GetHandBrandByShopID,
                SaveHandBrandData, GetHandbrandLastPoint, GetNotCheckoutReceiveIDByHandbrandID,
                SaveConsumeData);

static_assert(rpcDeclaresEveryMethod<All, Reads, Unserved>());

} // namespace TRFIDRule
