/*
 * Binds the room-service methods to the dispatcher. Two saves and one board notice have handlers
 * here; the other methods named are registered through notSupported, with no function behind them.
 * The saves hand their delta to RoomSaves::saveTogether along with the error count and message,
 * which are the caller's only answer. The notice goes to ctx.board and leaves the store alone. The
 * handlers keep no state of their own: what they work on comes in through ServerContext and the
 * arguments.
 */
#include "RoomSaves.h"
#include "Rules.h"

#include "board/BoardAnswers.h"
#include "core/ServerContext.h"
#include "methods/DepurateRuleMethods.h"
#include "methods/FloorRuleMethods.h"
#include "methods/HandBrandTypeRuleMethods.h"
#include "methods/RemindSchemeRuleMethods.h"
#include "methods/RoomCallRuleMethods.h"
#include "methods/SatisfyCardRuleMethods.h"
#include "methods/TeabillRuleMethods.h"
#include "methods/WaitingTimeForAutoChangedWorkerRuleMethods.h"
#include "methods/WorkerSkillRuleMethods.h"

using namespace Qt::StringLiterals;

namespace {

// The room-call and remind-scheme classes offer the board notice under their
// own names; it is the same notice.
void AsyncNotifyGenerateRoom(ServerContext& ctx, const QString& pvShopID)
{
    // The shop id is passed on as received, with no trimming or check for an empty one, and there
    // is no error output through which this handler could report a failure.
    BoardAnswers::changed(ctx.board, pvShopID);
}

// Floors and hand-tag types: nothing a board shows.
void SaveFloor(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // saveTogether takes a list of table and delta pairs. Floors need one table, so the list has
    // one pair; a table to be saved along with T_FLOOR would be a further pair in this list rather
    // than a second call.
    RoomSaves::saveTogether(ctx.store, {{u"T_FLOOR"_s, aDelta}}, oErrorCount, oMessage);
}

// Works as SaveFloor does, with its own table name. The name is fixed here and not taken from the
// caller, so this method can address no other table.
void SaveHandBrandType(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oMessage)
{
    RoomSaves::saveTogether(ctx.store, {{u"T_HANDBRANDTYPE"_s, aDelta}}, oErrorCount, oMessage);
}

} // namespace

// Floors, cleaning, tea bills, room calls, reminders, hand-tag types,
// satisfaction cards, automatic change times and skills: their getters of the
// master data are served (MasterDataRule.cpp), the rest comes with the
// operations they belong to.
void registerRoomServiceRules(RpcDispatcher& d)
{
    // These two Save methods are the only ones in this function bound to a handler that writes;
    // the Save entries of the other rules further down go to notSupported.
    ServerClass(d).method(TFloorRule::Save, &SaveFloor);
    ServerClass(d).method(THandBrandTypeRule::Save, &SaveHandBrandType);
    // Each notSupported call returns something the next can be chained on, so one ServerClass(d)
    // statement holds a whole rule. To serve one of these methods, write its handler in the
    // namespace above and turn its entry into a method call.
    ServerClass(d)
        .notSupported(TDepurateRule::AddRoom)
        .notSupported(TDepurateRule::AddRoomWithReceive)
        .notSupported(TDepurateRule::SetDepurateState)
        .notSupported(TDepurateRule::GetDepurateDataByDate)
        .notSupported(TDepurateRule::GetDepurateDataToMonitor)
        .notSupported(TDepurateRule::CheckRoomIsDepurate)
        .notSupported(TDepurateRule::GetDepurateEfficiency)
        .notSupported(TDepurateRule::SetCheckupState)
        .notSupported(TDepurateRule::SetHandBrandOutRoom);
    ServerClass(d)
        .notSupported(TTeabillRule::GetTeabillDetail)
        .notSupported(TTeabillRule::GetTeabillEfficiency);
    // The notice is the one room-call method with a handler. That handler is shared with
    // TRemindSchemeRule below, so a change to it shows in both rules.
    ServerClass(d)
        .method(TRoomCallRule::AsyncNotifyGenerateRoom, &AsyncNotifyGenerateRoom)
        .notSupported(TRoomCallRule::GetRoomCallState)
        .notSupported(TRoomCallRule::AddNewRoom)
        .notSupported(TRoomCallRule::SucceedRoom)
        .notSupported(TRoomCallRule::GetRoomCallDataByShopID)
        .notSupported(TRoomCallRule::GetRoomCallDataByDate)
        .notSupported(TRoomCallRule::GetRoomCallEfficiencyDataByDate)
        .notSupported(TRoomCallRule::ProssRoomCall)
        .notSupported(TRoomCallRule::GetIsAutoTeaByRoomID)
        .notSupported(TRoomCallRule::SetRoomAutoTeaStopByRoomID)
        .notSupported(TRoomCallRule::AddWorkerAddClockAwake)
        .notSupported(TRoomCallRule::CancelWorkerAddClockAwake)
        .notSupported(TRoomCallRule::CancelWorkerAddClockAwakeByRoomID)
        .notSupported(TRoomCallRule::CancelTeaAwakeByRoomID)
        .notSupported(TRoomCallRule::CheckWorkerHaveNotStartConsume)
        .notSupported(TRoomCallRule::GetRemoteRoomCallByServe)
        .notSupported(TRoomCallRule::SaveRoomCallByServe);
    // Same function as for TRoomCallRule, registered under this rule's own method constant, so
    // that a caller of either name causes the same board change.
    ServerClass(d)
        .method(TRemindSchemeRule::AsyncNotifyGenerateRoom, &AsyncNotifyGenerateRoom)
        .notSupported(TRemindSchemeRule::Save)
        .notSupported(TRemindSchemeRule::AutoPrccessRemind)
        .notSupported(TRemindSchemeRule::CancelrccessRemindState)
        .notSupported(TRemindSchemeRule::SaveRemindNotes)
        .notSupported(TRemindSchemeRule::GetRemindNotes)
        .notSupported(TRemindSchemeRule::UpdateCleanBill)
        .notSupported(TRemindSchemeRule::GetTimeOutBill);
    ServerClass(d)
        .notSupported(TSatisfyCardRule::GetByID)
        .notSupported(TSatisfyCardRule::CheckByGoodID)
        .notSupported(TSatisfyCardRule::Save)
        .notSupported(TSatisfyCardRule::DeleteByID)
        .notSupported(TSatisfyCardRule::InsertIntoWorkerSatisfied)
        .notSupported(TSatisfyCardRule::CheckByConsumeWorkerID)
        .notSupported(TSatisfyCardRule::UpdateWorkerSatisfied);
    // Reading and saving of these times are both unsupported here, so the pair stays consistent:
    // no caller can store through this rule a value that it could not read back through it.
    ServerClass(d)
        .notSupported(TWaitingTimeForAutoChangedWorkerRule::GetData)
        .notSupported(TWaitingTimeForAutoChangedWorkerRule::Save)
        .notSupported(TWaitingTimeForAutoChangedWorkerRule::GetAutoWorkerQueueTimeData)
        .notSupported(TWaitingTimeForAutoChangedWorkerRule::AutoWorkerQueueTimeSave);
    ServerClass(d)
        .notSupported(TWorkerSkillRule::GetQueueByGoodsID)
        .notSupported(TWorkerSkillRule::GetGoodsByWorkerIDAndShopId)
        .notSupported(TWorkerSkillRule::GetVWorkerQueueByShopID)
        .notSupported(TWorkerSkillRule::GetByUnGoodsIDAndShopId)
        .notSupported(TWorkerSkillRule::GetunGoodsByWorkerIDAndShopId)
        .notSupported(TWorkerSkillRule::Save);
}
