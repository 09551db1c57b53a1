/*
 * Answers the room queries from the board held in the server context. Each handler passes the shop
 * argument through readShop under its own method's entry, then asks the board for that shop. The
 * two show queries both go through read and differ only in the flag given to showParams, while the
 * hand-tag query goes through prepare and hands back one member of the result.
 */
#include "Rules.h"

#include "board/BoardAnswers.h"
#include "board/RoomBoard.h"
#include "core/ServerContext.h"
#include "methods/RoomStateRuleMethods.h"
#include "store/ShopArgument.h"

#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

namespace room_state_rule {
namespace {

TParams GetRoomForShow(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::showParams(
        *BoardAnswers::boardOf(ctx.board).read(readShop(TRoomStateRule::GetRoomForShow, pvShopID)),
        true);
}

TParams GetOnlyRoomForShow(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::showParams(*BoardAnswers::boardOf(ctx.board).read(
                                        readShop(TRoomStateRule::GetOnlyRoomForShow, pvShopID)),
                                    false);
}

OleVariant GenHandBrandData(ServerContext& ctx, const QString& pvShopID)
{
    // What prepare returns is used inside this one expression; the OleVariant is built from
    // handBrands before that temporary is released.
    return OleVariant(BoardAnswers::boardOf(ctx.board)
                          .prepare(readShop(TRoomStateRule::GenHandBrandData, pvShopID))
                          ->handBrands);
}

} // namespace
} // namespace room_state_rule

void registerRoomStateRule(RpcDispatcher& d)
{
    using namespace room_state_rule;
    // The hand-tag and technician JSON nobody reads: no content of its own yet.
    ServerClass(d)
        .method(TRoomStateRule::GetRoomForShow, &GetRoomForShow)
        .method(TRoomStateRule::GetOnlyRoomForShow, &GetOnlyRoomForShow)
        .method(TRoomStateRule::GenHandBrandData, &GenHandBrandData)
        .notSupported(TRoomStateRule::GenHandBrandJson)
        .notSupported(TRoomStateRule::GetHandBrandJson)
        .notSupported(TRoomStateRule::GenWorkerStateJson);
}
