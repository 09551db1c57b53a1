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

} // namespace TRFIDRule
