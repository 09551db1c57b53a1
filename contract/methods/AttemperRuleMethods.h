#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAttemperRule (stock transfer orders between depots and
// shops), which TAttemperRuleClient calls.
namespace TAttemperRule {

inline constexpr QStringView Class = u"TAttemperRule";

using Text = const QString&;
using Packet = const OleVariant&;

inline constexpr RpcMethod<OleVariant(int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetVByBetweenMonth{Class,
                                                                            u"GetVByBetweenMonth"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetVByBetweenDate{Class,
                                                                           u"GetVByBetweenDate"};
inline constexpr RpcMethod<void(Packet, Packet, Packet, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};
inline constexpr RpcMethod<bool(Text, Text)> UpdateTransmitGroupByIDStr{
    Class, u"UpdateTransmitGroupByIDStr"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByAutoID, GetByID, GetVByBetweenMonth, GetVByBetweenDate, Save, DeleteByAutoID,
                  UpdateTransmitGroupByIDStr);

// Who may call what (the others need a logged-in user): the transfer editor (86) and the
// transfer list, which deletes orders through the same save (88).
inline constexpr auto Access =
    rpcAccessList(rpcAnyRight(Save, 86, 88), rpcRight(DeleteByAutoID, 88),
                  rpcAnyRight(UpdateTransmitGroupByIDStr, 86, 88));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByAutoID, GetByID, GetVByBetweenMonth, GetVByBetweenDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TAttemperRule
