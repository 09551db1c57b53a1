/*
 * Answers the stations' calls about the room board by passing them on to the board held in
 * ctx.board. The notify calls report a change, GenerateRoomFastForShow prepares a shop's board,
 * and the getters read it. The full JSON, the filtered JSON and both refresh times come from the
 * same read of a shop's board, so there is no second store to keep in step.
 */
#include "Rules.h"

#include "board/BoardAnswers.h"
#include "board/RoomBoard.h"
#include "core/ServerContext.h"
#include "methods/RoomRuleMethods.h"

using namespace Qt::StringLiterals;

// The board family of TRoomRule answers from the prepared board data
// (docs/room-board.md); the room records and state operations come later.
namespace {

// Returns nothing to the station; a new state has to be fetched with one of the getters.
void AsyncNotifyGenerateRoom(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::changed(ctx.board, pvShopID);
}

// Does the same as the plain notification, since the fast JSON is built from the same board and
// needs no signal of its own.
void AsyncNotifyGenerateFastRoom(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::changed(ctx.board, pvShopID);
}

// Works on the board directly, where the two notifications go through changed(). It gives no data
// back.
void GenerateRoomFastForShow(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::boardOf(ctx.board).prepare(pvShopID);
}

// Hands out the text stored with the board as it is, with no filter applied. The text is returned
// by value, so it does not depend on the read result, which ends with the statement.
QString GetRoomJsonByShopID(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::boardOf(ctx.board).read(pvShopID)->roomJson;
}

// This is a separate read from the one that gave the JSON, so if the board is renewed between the
// two calls, the time can belong to a newer state than the text the station holds.
QString GetLastFreshTimeByShopID(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::boardOf(ctx.board).read(pvShopID)->lastModifyTime();
}

QString GetFastRoomJsonByShopID(ServerContext& ctx, const QString& pvShopID, const QString& States,
                                const QString& RoomTypeIds, const QString& FloorAutoIds,
                                const QString& RoomAmounts)
{
    // The filter first: a malformed list is refused before any work.
    const FastRoomFilter filter =
        FastRoomFilter::parse(States, RoomTypeIds, FloorAutoIds, RoomAmounts);
    // The board that read() returns is a temporary that lives until the end of this statement,
    // long enough for fastRoomJson to use it by reference. Keep the result itself, not a reference
    // into it, if this is ever split up.
    return fastRoomJson(*BoardAnswers::boardOf(ctx.board).read(pvShopID), filter);
}

// Same answer as GetLastFreshTimeByShopID, because both forms of the JSON share one board.
QString GetFastLastFreshTimeByShopID(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::boardOf(ctx.board).read(pvShopID)->lastModifyTime();
}

// Has two results: the packet of room states is returned, and roomStates receives
// oTotalCheckInAmount by reference to hand back the total.
OleVariant GetVByShopIDForRoomState(ServerContext& ctx, const QString& aShopID,
                                    const QString& aFormatDefaultTeaType,
                                    const QString& aFormatDefaultGoods, int& oTotalCheckInAmount)
{
    return BoardAnswers::roomStates(BoardAnswers::boardOf(ctx.board), aShopID,
                                    aFormatDefaultTeaType, aFormatDefaultGoods,
                                    oTotalCheckInAmount);
}

} // namespace

// GetVByShopIDForRoomState and GetByRoomState share one handler, so a change to its parameters or
// its answer affects both calls.
void registerRoomRule(RpcDispatcher& d)
{
    // GetByShopID, GetRoomCostType, GetAllCall and GetRoomArea are master-data
    // getters (MasterDataRule.cpp).
    ServerClass(d)
        .method(TRoomRule::AsyncNotifyGenerateRoom, &AsyncNotifyGenerateRoom)
        .method(TRoomRule::AsyncNotifyGenerateFastRoom, &AsyncNotifyGenerateFastRoom)
        .method(TRoomRule::GenerateRoomFastForShow, &GenerateRoomFastForShow)
        .method(TRoomRule::GetRoomJsonByShopID, &GetRoomJsonByShopID)
        .method(TRoomRule::GetLastFreshTimeByShopID, &GetLastFreshTimeByShopID)
        .method(TRoomRule::GetFastRoomJsonByShopID, &GetFastRoomJsonByShopID)
        .method(TRoomRule::GetFastLastFreshTimeByShopID, &GetFastLastFreshTimeByShopID)
        .method(TRoomRule::GetVByShopIDForRoomState, &GetVByShopIDForRoomState)
        .method(TRoomRule::GetByRoomState, &GetVByShopIDForRoomState)
        .notSupported(TRoomRule::GetVByShopID)
        .notSupported(TRoomRule::GetRoomIDByShopID)
        .notSupported(TRoomRule::GetShowIDByID)
        .notSupported(TRoomRule::GetByID)
        .notSupported(TRoomRule::DeleteByID)
        .notSupported(TRoomRule::Save)
        .notSupported(TRoomRule::GetVByShopIDList)
        .notSupported(TRoomRule::UpdateStateByID)
        .notSupported(TRoomRule::UpdateState)
        .notSupported(TRoomRule::SetRoomState)
        .notSupported(TRoomRule::GetRoomIstake)
        .notSupported(TRoomRule::GetRoomSateById)
        .notSupported(TRoomRule::GetAllRoomSateByShopId)
        .notSupported(TRoomRule::UpdateTakeByID)
        .notSupported(TRoomRule::SetRoomStatePlus)
        .notSupported(TRoomRule::GetRoomSatePlusById)
        .notSupported(TRoomRule::UpdateRoomAudioMuting)
        .notSupported(TRoomRule::CheckIsAutoMutingByRoomId)
        .notSupported(TRoomRule::SetRoomCheckoutDateTime)
        .notSupported(TRoomRule::AddBangWeiAction)
        .notSupported(TRoomRule::GetRoomTypeByID)
        .notSupported(TRoomRule::GetRoomCostTypeByTypeID)
        .notSupported(TRoomRule::SaveRoomType)
        .notSupported(TRoomRule::SaveRoomArea)
        .notSupported(TRoomRule::GetRoomSeat)
        .notSupported(TRoomRule::SaveRoomSeat)
        .notSupported(TRoomRule::GetAllXunling)
        .notSupported(TRoomRule::SaveXunling)
        .notSupported(TRoomRule::SaveCall)
        .notSupported(TRoomRule::SaveRoomCheckLog)
        .notSupported(TRoomRule::GetAllRoomCheckLog);
}
