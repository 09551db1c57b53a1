#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TRFIDRule (RFID hand-tag readings) that the station calls.
namespace TRFIDRule {

inline constexpr QStringView Class = u"TRFIDRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetAllNotCheckoutHandbrandLastPoint{
    Class, u"GetAllNotCheckoutHandbrandLastPoint"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(GetAllNotCheckoutHandbrandLastPoint);

} // namespace TRFIDRule
