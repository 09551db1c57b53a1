#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TStockInDetailRule (stock vouchers: stock-in, take-out and
// adjustment lines), which TStockInDetailRuleClient calls.
namespace TStockInDetailRule {

inline constexpr QStringView Class = u"TStockInDetailRule";

using Text = const QString&;
using Packet = const OleVariant&;

inline constexpr RpcMethod<OleVariant(Text, int)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetByID{Class, u"GetByID"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetByIDList{Class, u"GetByIDList"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetByIDOrID1{Class, u"GetByIDOrID1"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)> GetVByBetweenMonth{
    Class, u"GetVByBetweenMonth"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)> GetVByBetweenDate{
    Class, u"GetVByBetweenDate"};
inline constexpr RpcMethod<void(Text, Packet, Packet, Packet, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(Text, Packet, int&, QString&)> SaveByAllDelta{Class,
                                                                              u"SaveByAllDelta"};
inline constexpr RpcMethod<bool(Text, int, QString&)> DeleteByAutoID{Class, u"DeleteByAutoID"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByAutoID, GetByID, GetByIDList, GetByIDOrID1, GetVByBetweenMonth,
                  GetVByBetweenDate, Save, SaveByAllDelta, DeleteByAutoID);

// Who may call what (the others need a logged-in user): the voucher editors of stock-in (44,
// 45 to delete a line), take-out (47, 48) and adjustment (50, 51), 174 for a price other
// than the unit's; deleting lines from their lists is 46, 49, 52. The stock a
// checkout (34) takes out and a deleted bill (36, 223) puts back travels through
// SaveByAllDelta too: its handler lets those rights store only lines of that checkout or bill.
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(SaveByAllDelta, u"the handler asks the kind's 44/45, 47/48 or "
                                             u"50/51 and 174 for prices, or 34, 36 or 223 for "
                                             u"a checkout's or a bill's own lines"),
                  rpcAnyRight(Save, 44, 47, 50), rpcAnyRight(DeleteByAutoID, 46, 49, 52));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByAutoID, GetByID, GetByIDList, GetByIDOrID1,
                                       GetVByBetweenMonth, GetVByBetweenDate);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads>());

} // namespace TStockInDetailRule
