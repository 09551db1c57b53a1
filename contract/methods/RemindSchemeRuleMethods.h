#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TRemindSchemeRule, which TRemindSchemeRuleClient calls.
namespace TRemindSchemeRule {

inline constexpr QStringView Class = u"TRemindSchemeRule";

inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<bool(const QString&, OleVariant&)> AutoPrccessRemind{
    Class, u"AutoPrccessRemind"};
inline constexpr RpcMethod<bool(const QString&, int, int)> CancelrccessRemindState{
    Class, u"CancelrccessRemindState"};
inline constexpr RpcMethod<void(const OleVariant&, const QString&, int&, QString&)> SaveRemindNotes{
    Class, u"SaveRemindNotes"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&,
                                      const QString&)>
    GetRemindNotes{Class, u"GetRemindNotes"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, QString&)>
    UpdateCleanBill{Class, u"UpdateCleanBill"};
inline constexpr RpcMethod<OleVariant(const QString&, int, int)> GetTimeOutBill{Class,
                                                                                u"GetTimeOutBill"};
inline constexpr RpcMethod<void(const QString&)> AsyncNotifyGenerateRoom{
    Class, u"AsyncNotifyGenerateRoom"};

// Every method above, for the checks that walk them all.
inline constexpr auto All =
    rpcMethodList(GetByShopID, Save, AutoPrccessRemind, CancelrccessRemindState, SaveRemindNotes,
                  GetRemindNotes, UpdateCleanBill, GetTimeOutBill, AsyncNotifyGenerateRoom);

// Who may call what: the methods that open, or change with or without a right.
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 11), rpcNoRight(CancelrccessRemindState, AccessReason::RoomState),
    rpcNoRight(
        AutoPrccessRemind,
        u"raises the reminders the shop's schemes make due; the station's background job asks"),
    rpcNoRight(AsyncNotifyGenerateRoom, AccessReason::BoardAgain));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads = rpcReads(GetByShopID, GetRemindNotes, GetTimeOutBill);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(SaveRemindNotes, UpdateCleanBill);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TRemindSchemeRule
