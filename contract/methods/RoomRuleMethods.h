/*
 * Declares the calls of the room class as typed constants and sorts them by who may make them. The
 * 44 methods split into 18 that need a right or a stated reason, 18 reads and 8 that are not
 * served. Within the first group, 7 setup methods name a numbered right, while the other 11 give a
 * reason for needing none. The constants hold only the signature and the two names of a call, so
 * the access of a method is changed in the lists further down and not at its declaration.
 */
#pragma once

#include "AccessReasons.h"
#include "rpc/RpcMethod.h"

// The methods of the server class TRoomRule, which TRoomRuleClient calls.
namespace TRoomRule {

// Shared by the constants below as the class half of a call. Since the constants live in a
// namespace of the same name, plain names such as Save or GetByShopID can also be used by other
// server classes without a clash.
inline constexpr QStringView Class = u"TRoomRule";

// Returns nothing, so the signature gives the caller no result to test. It is listed with the
// methods that need a reason, not with the reads, and so is AsyncNotifyGenerateFastRoom.
inline constexpr RpcMethod<void(const QString&)> AsyncNotifyGenerateRoom{
    Class, u"AsyncNotifyGenerateRoom"};
inline constexpr RpcMethod<void(const QString&)> AsyncNotifyGenerateFastRoom{
    Class, u"AsyncNotifyGenerateFastRoom"};
inline constexpr RpcMethod<void(const QString&)> GenerateRoomFastForShow{
    Class, u"GenerateRoomFastForShow"};
// The result is one QString, not an OleVariant as in GetByShopID, so a caller has to parse the
// text itself.
inline constexpr RpcMethod<QString(const QString&)> GetRoomJsonByShopID{Class,
                                                                        u"GetRoomJsonByShopID"};
inline constexpr RpcMethod<QString(const QString&)> GetLastFreshTimeByShopID{
    Class, u"GetLastFreshTimeByShopID"};
// Five strings in a row: the compiler can't tell them apart, so a swapped pair of arguments still
// builds. GetRoomJsonByShopID takes just one.
inline constexpr RpcMethod<QString(const QString&, const QString&, const QString&, const QString&,
                                   const QString&)>
    GetFastRoomJsonByShopID{Class, u"GetFastRoomJsonByShopID"};
inline constexpr RpcMethod<QString(const QString&)> GetFastLastFreshTimeByShopID{
    Class, u"GetFastLastFreshTimeByShopID"};
// Counts as a read although it has an int& parameter: the reference hands a number back to the
// caller and needs an int variable, not a literal. GetByRoomState has the same signature.
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int&)>
    GetVByShopIDForRoomState{Class, u"GetVByShopIDForRoomState"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&, int&)>
    GetByRoomState{Class, u"GetByRoomState"};
// GetVByShopID, GetByShopID and GetVByShopIDList share one signature and are all reads, so neither
// the types nor the access lists show when one is used in place of another.
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByShopID{Class, u"GetVByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByShopID{Class, u"GetByShopID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomIDByShopID{Class,
                                                                         u"GetRoomIDByShopID"};
inline constexpr RpcMethod<QString(const QString&)> GetShowIDByID{Class, u"GetShowIDByID"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetByID{Class, u"GetByID"};
// Takes right 27, the same as Save, so a user who may edit rooms may also delete them. Besides the
// bool, a text can come back through the QString&.
inline constexpr RpcMethod<bool(const QString&, QString&)> DeleteByID{Class, u"DeleteByID"};
// The usual shape of the save methods here: an OleVariant goes in, and with a void return the int&
// and QString& are what the caller has to look at afterwards.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetVByShopIDList{Class, u"GetVByShopIDList"};
inline constexpr RpcMethod<bool(const QString&, bool)> UpdateStateByID{Class, u"UpdateStateByID"};
// One word shorter than UpdateStateByID and without its bool. Constants can't be overloaded like
// functions, so each variant needs a name of its own.
inline constexpr RpcMethod<bool(const QString&)> UpdateState{Class, u"UpdateState"};
inline constexpr RpcMethod<bool(const QString&, const QString&)> SetRoomState{Class,
                                                                              u"SetRoomState"};
// The name does not decide the group: this getter, like GetRoomSateById and
// GetAllRoomSateByShopId, is in Unserved and not in Reads.
inline constexpr RpcMethod<bool(const QString&)> GetRoomIstake{Class, u"GetRoomIstake"};
// The spelling "Sate" is also in the name string, which is the name the call goes by. Correcting
// the constant alone changes nothing in the call; changing the string makes it a call to another
// name.
inline constexpr RpcMethod<QString(const QString&)> GetRoomSateById{Class, u"GetRoomSateById"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllRoomSateByShopId{
    Class, u"GetAllRoomSateByShopId"};
inline constexpr RpcMethod<bool(const QString&, const QString&, bool)> UpdateTakeByID{
    Class, u"UpdateTakeByID"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&)> SetRoomStatePlus{
    Class, u"SetRoomStatePlus"};
inline constexpr RpcMethod<QString(const QString&)> GetRoomSatePlusById{Class,
                                                                        u"GetRoomSatePlusById"};
// The second parameter is an int, where UpdateStateByID has a bool, so it can hold more than two
// values.
inline constexpr RpcMethod<bool(const QString&, int)> UpdateRoomAudioMuting{
    Class, u"UpdateRoomAudioMuting"};
inline constexpr RpcMethod<bool(const QString&)> CheckIsAutoMutingByRoomId{
    Class, u"CheckIsAutoMutingByRoomId"};
// Both arguments are plain strings, so the signature checks neither their order nor the format of
// a date.
inline constexpr RpcMethod<bool(const QString&, const QString&)> SetRoomCheckoutDateTime{
    Class, u"SetRoomCheckoutDateTime"};
inline constexpr RpcMethod<bool(const QString&, const QString&, const QString&, const QString&,
                                const QString&)>
    AddBangWeiAction{Class, u"AddBangWeiAction"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomCostType{Class, u"GetRoomCostType"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomTypeByID{Class, u"GetRoomTypeByID"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetRoomCostTypeByTypeID{
    Class, u"GetRoomCostTypeByTypeID"};
// The one save method here with two OleVariants. They have the same type, so their order is up to
// the caller. It needs right 11, as SaveRoomArea does.
inline constexpr RpcMethod<void(const OleVariant&, const OleVariant&, int&, QString&)> SaveRoomType{
    Class, u"SaveRoomType"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetRoomArea{Class, u"GetRoomArea"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveRoomArea{Class,
                                                                                 u"SaveRoomArea"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&)> GetRoomSeat{Class,
                                                                                   u"GetRoomSeat"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveRoomSeat{Class,
                                                                                 u"SaveRoomSeat"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllXunling{Class, u"GetAllXunling"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveXunling{Class,
                                                                                u"SaveXunling"};
inline constexpr RpcMethod<OleVariant(const QString&)> GetAllCall{Class, u"GetAllCall"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveCall{Class, u"SaveCall"};
// Unserved, while its counterpart GetAllRoomCheckLog is an open read: the two sides of a pair can
// have different access.
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveRoomCheckLog{
    Class, u"SaveRoomCheckLog"};
inline constexpr RpcMethod<OleVariant(const QString&, const QString&, const QString&)>
    GetAllRoomCheckLog{Class, u"GetAllRoomCheckLog"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    AsyncNotifyGenerateRoom, AsyncNotifyGenerateFastRoom, GenerateRoomFastForShow,
    GetRoomJsonByShopID, GetLastFreshTimeByShopID, GetFastRoomJsonByShopID,
    GetFastLastFreshTimeByShopID, GetVByShopIDForRoomState, GetByRoomState, GetVByShopID,
    GetByShopID, GetRoomIDByShopID, GetShowIDByID, GetByID, DeleteByID, Save, GetVByShopIDList,
    UpdateStateByID, UpdateState, SetRoomState, GetRoomIstake, GetRoomSateById,
    GetAllRoomSateByShopId, UpdateTakeByID, SetRoomStatePlus, GetRoomSatePlusById,
    UpdateRoomAudioMuting, CheckIsAutoMutingByRoomId, SetRoomCheckoutDateTime, AddBangWeiAction,
    GetRoomCostType, GetRoomTypeByID, GetRoomCostTypeByTypeID, SaveRoomType, GetRoomArea,
    SaveRoomArea, GetRoomSeat, SaveRoomSeat, GetAllXunling, SaveXunling, GetAllCall, SaveCall,
    SaveRoomCheckLog, GetAllRoomCheckLog);

// Who may call what: the methods that open, or change with or without a right.
// Room setup: rooms, floors and seats (27), room types and areas (11), calls (20).
inline constexpr auto Access = rpcAccessList(
    rpcRightNamed(Save, 27), rpcRightNamed(DeleteByID, 27), rpcRightNamed(SaveRoomSeat, 27),
    rpcRightNamed(SaveRoomType, 11), rpcRightNamed(SaveRoomArea, 11), rpcRightNamed(SaveCall, 20),
    rpcRightNamed(SaveXunling, 20), rpcNoRight(AddBangWeiAction, AccessReason::RoomState),
    rpcNoRight(GenerateRoomFastForShow, AccessReason::RoomState),
    rpcNoRight(SetRoomCheckoutDateTime, AccessReason::RoomState),
    rpcNoRight(SetRoomState, AccessReason::RoomState),
    rpcNoRight(SetRoomStatePlus, AccessReason::RoomState),
    rpcNoRight(UpdateRoomAudioMuting, AccessReason::RoomState),
    rpcNoRight(UpdateState, AccessReason::RoomState),
    rpcNoRight(UpdateStateByID, AccessReason::RoomState),
    rpcNoRight(UpdateTakeByID, AccessReason::RoomState),
    rpcNoRight(AsyncNotifyGenerateFastRoom, AccessReason::BoardAgain),
    rpcNoRight(AsyncNotifyGenerateRoom, AccessReason::BoardAgain));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetRoomJsonByShopID, GetLastFreshTimeByShopID, GetFastRoomJsonByShopID,
             GetFastLastFreshTimeByShopID, GetVByShopIDForRoomState, GetByRoomState, GetVByShopID,
             GetByShopID, GetByID, GetVByShopIDList, GetRoomCostType, GetRoomTypeByID,
             GetRoomCostTypeByTypeID, GetRoomArea, GetRoomSeat, GetAllXunling, GetAllCall,
             GetAllRoomCheckLog);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved = rpcUnserved(
    GetRoomIDByShopID, GetShowIDByID, GetRoomIstake, GetRoomSateById, GetAllRoomSateByShopId,
    GetRoomSatePlusById, CheckIsAutoMutingByRoomId, SaveRoomCheckLog);

// Runs at compile time, so a list that doesn't match stops the build. For example, moving
// SaveRoomCheckLog out of Unserved means giving it a place in Access in the same edit.
static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TRoomRule
