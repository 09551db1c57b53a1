#pragma once

#include "rpc/RpcMethod.h"

// The methods of the server class TAttendanceRule, which TAttendanceRuleClient calls:
// attendance records, their log, start delay adjustments and the month sheet.
namespace TAttendanceRule {

inline constexpr QStringView Class = u"TAttendanceRule";

using Text = const QString&;

inline constexpr RpcMethod<OleVariant(Text, Text)> GetVByDate{Class, u"GetVByDate"};
inline constexpr RpcMethod<OleVariant(Text)> GetByAutoID{Class, u"GetByAutoID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text, bool)> GetByDateID{
    Class, u"GetByDateID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetVByDateID{Class, u"GetVByDateID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetVUpDownByDateID{
    Class, u"GetVUpDownByDateID"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text)> GetHaveWorkingDataByDateID{
    Class, u"GetHaveWorkingDataByDateID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> Save{Class, u"Save"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveExData{Class,
                                                                               u"SaveExData"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetExDataByDateID{
    Class, u"GetExDataByDateID"};
inline constexpr RpcMethod<void(Text, Text, Text, Text, Text, int&, int&)> GetCountByWorkerId{
    Class, u"GetCountByWorkerId"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text)> GetVAttenDanceDeferByDate{
    Class, u"GetVAttenDanceDeferByDate"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteByID{Class, u"DeleteByID"};
inline constexpr RpcMethod<OleVariant(Text, Text)> GetAttenDanceDeferByWorkerId{
    Class, u"GetAttenDanceDeferByWorkerId"};
inline constexpr RpcMethod<OleVariant(Text)> GetAttenDanceDeferByID{Class,
                                                                    u"GetAttenDanceDeferByID"};
inline constexpr RpcMethod<void(const OleVariant&, int&, QString&)> SaveAttenDanceDefer{
    Class, u"SaveAttenDanceDefer"};
inline constexpr RpcMethod<bool(Text, QString&)> DeleteAttenDanceDataByID{
    Class, u"DeleteAttenDanceDataByID"};
// A card clocking and, in the same call, the worker's queue state after it.
inline constexpr RpcMethod<void(const OleVariant&, Text, Text, Text, Text, bool, int&, QString&)>
    SaveAttenDance{Class, u"SaveAttenDance"};
// The room board's going out or coming back of a shift's technicians: their new rows and, in
// the same call, their queue state (the listed workers, in-list form).
inline constexpr RpcMethod<void(const OleVariant&, Text, Text, Text, Text, int&, QString&)>
    SaveOutAttenDanceByList{Class, u"SaveOutAttenDanceByList"};
inline constexpr RpcMethod<bool(Text, Text)> CheckIsAfterAtt{Class, u"CheckIsAfterAtt"};
inline constexpr RpcMethod<OleVariant(Text, Text, Text, Text, Text)> GetByOnTime{Class,
                                                                                 u"GetByOnTime"};
inline constexpr RpcMethod<OleVariant(TDateTime, TDateTime, Text, Text, Text)> GetTotalData{
    Class, u"GetTotalData"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetVByDate, GetByAutoID, GetByDateID, GetVByDateID, GetVUpDownByDateID,
    GetHaveWorkingDataByDateID, Save, SaveExData, GetExDataByDateID, GetCountByWorkerId,
    GetVAttenDanceDeferByDate, DeleteByID, GetAttenDanceDeferByWorkerId, GetAttenDanceDeferByID,
    SaveAttenDanceDefer, DeleteAttenDanceDataByID, SaveAttenDance, SaveOutAttenDanceByList,
    CheckIsAfterAtt, GetByOnTime, GetTotalData);

// Who may call what (the others need a logged-in user).
// A clocking typed in or taken from the card reader (15, or 243 in the manual entry), or a
// technician going out and coming back from the room board (214), its removal (245); start
// delays, saved or deleted (16).
inline constexpr auto Access =
    rpcAccessList(rpcNoRight(Save, u"attendance the board records as workers go out and come back"),
                  rpcAnyRight(SaveAttenDance, 15, 243, 214), rpcRight(SaveOutAttenDanceByList, 214),
                  rpcRight(DeleteAttenDanceDataByID, 245), rpcRight(SaveAttenDanceDefer, 16),
                  rpcRight(DeleteByID, 16));

} // namespace TAttendanceRule
