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

// What a card clocking asks of ClockAttendance besides its worker and swipe: what to do, and
// the shop's switches the clock rules read (the station's copy of its shop's parameters).
enum ClockFlag : int
{
    ClockQuiet = 1,                  // the short texts and, on success, the summary
    ClockCheckWorker = 2,            // the worker's state and open leave are checked first
    ClockDecide = 4,                 // the rules run and a clocking is stored
    ClockScheduled = 8,              // AttendanceMode: the shift comes from the roster
    ClockWithOutings = 16,           // IsOutWithAtt: the rules with outings
    ClockJoinsQueue = 32,            // IsAttendanceJoinWorkerQueue
    ClockChangesStopState = 64,      // IsChangedStopState
    ClockOutWithoutAttendance = 128, // IsAllowOutOnNoAttendance
    ClockUsesLeaveDays = 256,        // SycIsUseLeaveDay
};
// A card clocking judged and stored in one call: aShopID, the worker's archive id, his number
// for the messages (found by the server when empty), the swipe ("yyyy-MM-dd HH:mm:ss"), the
// attendance date, the attendance type (0, 1 or 2), ClockFlag bits, the shift chosen in
// manual-shift mode, the queue's start and end times ("HH:mm:ss") and AttendanceDeferMinutes. True
// when the worker passed (check only) or the clocking was stored. Outs: the message, the refusal (0
// none, 1 the worker's, 2 the clock rules', 3 theirs for want of a chosen shift, which puts the
// focus on the shift combo), the worker's number, name and photo path, the
// open leave to end (its F_AUTOID, 0 none), the shift found and its caption, the worker's queue
// state before the clocking (when it joins the queue), the stored row's state, kind (-1 none)
// and whole minutes between its time and due time.
inline constexpr RpcMethod<bool(Text, Text, Text, Text, Text, int, int, Text, Text, Text, int,
                                QString&, int&, QString&, QString&, QString&, int&, QString&,
                                QString&, QString&, QString&, int&, int&)>
    ClockAttendance{Class, u"ClockAttendance"};

// Every method above, for the checks that walk them all.
inline constexpr auto All = rpcMethodList(
    GetVByDate, GetByAutoID, GetByDateID, GetVByDateID, GetVUpDownByDateID,
    GetHaveWorkingDataByDateID, Save, SaveExData, GetExDataByDateID, GetCountByWorkerId,
    GetVAttenDanceDeferByDate, DeleteByID, GetAttenDanceDeferByWorkerId, GetAttenDanceDeferByID,
    SaveAttenDanceDefer, DeleteAttenDanceDataByID, SaveAttenDance, SaveOutAttenDanceByList,
    CheckIsAfterAtt, GetByOnTime, GetTotalData, ClockAttendance);

// Who may call what: the methods that open, or change with or without a right.
// A clocking typed in or taken from the card reader (15, or 243 in the manual entry; the same for
// the clocking the server judges whole), or a
// technician going out and coming back from the room board (214); a manual row deleted
// (244, as the manual attendance window asks); start delays, saved or deleted (16). The
// save's new board rows need no right; it asks 242 of a row entered by hand, 243 to change a
// stored row and 244 to delete one.
inline constexpr auto Access = rpcAccessList(
    rpcNoRight(Save, u"attendance the board records as workers go out and come back; a row entered "
                     u"by hand asks 242, a stored row changed 243, one deleted 244"),
    rpcAnyRight(SaveAttenDance, 15, 243, 214), rpcAnyRight(ClockAttendance, 15, 243, 214),
    rpcRight(SaveOutAttenDanceByList, 214), rpcRight(DeleteAttenDanceDataByID, 244),
    rpcRight(SaveAttenDanceDefer, 16), rpcRight(DeleteByID, 16));

// The methods that read and change nothing: any logged-in user.
inline constexpr auto Reads =
    rpcReads(GetVByDate, GetByAutoID, GetByDateID, GetVByDateID, GetExDataByDateID,
             GetCountByWorkerId, GetVAttenDanceDeferByDate, GetAttenDanceDeferByWorkerId,
             GetAttenDanceDeferByID, CheckIsAfterAtt, GetByOnTime, GetTotalData);

// No station calls these: the server answers "not supported" (give one its access when it
// is served).
inline constexpr auto Unserved =
    rpcUnserved(GetVUpDownByDateID, GetHaveWorkingDataByDateID, SaveExData);

static_assert(rpcDeclaresEveryMethod<All, Access, Reads, Unserved>());

} // namespace TAttendanceRule
