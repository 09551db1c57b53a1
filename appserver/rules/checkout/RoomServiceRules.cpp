#include "BillMarks.h"
#include "RoomSaves.h"
#include "Rules.h"

#include "board/BoardAnswers.h"
#include "core/ServerContext.h"
#include "methods/FloorRuleMethods.h"
#include "methods/HandBrandTypeRuleMethods.h"
#include "methods/RemindSchemeRuleMethods.h"
#include "methods/RoomCallRuleMethods.h"
#include "store/DeltaChanges.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"

#include "dataset/DataPacket.h"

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

// A tag's minimum consumption below 0 would take money off the bill it guards.
void SaveHandBrandType(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount,
                       QString& oMessage)
{
    if (const std::shared_ptr<const DataPacket> d = DeltaSave::packetIn(aDelta)) {
        const int money = d->fieldIndex(u"F_MONEY");
        bool negative = false;
        DeltaSave::forEachChange(*d, [&](dataset::RecordStatus s, int r, int) {
            if (s != dataset::RecordStatus::Deleted && money >= 0 && !d->isNull(r, money) &&
                d->value(r, money).toCurrency() < Currency())
                negative = true;
        });
        if (negative) {
            oErrorCount = 1;
            oMessage = u"最低消费不能小于0"_s;
            return;
        }
    }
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
