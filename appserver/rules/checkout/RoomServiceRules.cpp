#include "BillMarks.h"
#include "RoomSaves.h"
#include "Rules.h"

#include "board/BoardAnswers.h"
#include "core/ServerContext.h"
#include "methods/FloorRuleMethods.h"
#include "methods/HandBrandTypeRuleMethods.h"
#include "methods/RemindSchemeRuleMethods.h"
#include "methods/RoomCallRuleMethods.h"
#include "store/ShopArgument.h"

using namespace Qt::StringLiterals;

namespace room_service_rules {
namespace {

// The room-call and remind-scheme classes offer the board notice under their
// own names; it is the same notice.
void CallAsyncNotifyGenerateRoom(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::changed(ctx.board, readShop(TRoomCallRule::AsyncNotifyGenerateRoom, pvShopID));
}

void RemindAsyncNotifyGenerateRoom(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::changed(ctx.board,
                          readShop(TRemindSchemeRule::AsyncNotifyGenerateRoom, pvShopID));
}

// Floors and hand-tag types: nothing a board shows.
void SaveFloor(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RoomSaves::saveTogether(ctx.store, {{u"T_FLOOR"_s, aDelta}}, oErrorCount, oMessage);
}

void SaveHandBrandType(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oMessage)
{
    RoomSaves::saveTogether(ctx.store, {{u"T_HANDBRANDTYPE"_s, aDelta}}, oErrorCount, oMessage);
}

} // namespace
} // namespace room_service_rules

// Floors, cleaning, tea bills, room calls, reminders, hand-tag types,
// satisfaction cards, automatic change times and skills: their getters of the
// master data are served (MasterDataRule.cpp), the rest by the files of their
// families.
void registerRoomServiceRules(RpcDispatcher& d)
{
    using namespace room_service_rules;
    ServerClass(d).method(TFloorRule::Save, &SaveFloor);
    ServerClass(d).method(THandBrandTypeRule::Save, &SaveHandBrandType);
    registerDepurateRule(d);
    registerTeabillRule(d);
    ServerClass(d).method(TRoomCallRule::AsyncNotifyGenerateRoom, &CallAsyncNotifyGenerateRoom);
    registerRoomCallRule(d);
    ServerClass(d).method(TRemindSchemeRule::AsyncNotifyGenerateRoom,
                          &RemindAsyncNotifyGenerateRoom);
    registerRemindSchemeRule(d);
    registerSatisfyCardRule(d);
    registerWaitingTimeForAutoChangedWorkerRule(d);
    registerWorkerSkillRule(d);
}
