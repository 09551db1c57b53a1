#include "BoardAnswers.h"

#include "RoomBoard.h"

#include "store/InList.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

namespace BoardAnswers {

RoomBoard& boardOf(RoomBoard* board)
{
    if (!board)
        throw EDatabaseError(u"服务器没有房态数据"_s);
    return *board;
}

void changed(RoomBoard* board, const QString& shop)
{
    // The mark, not only a request: a server beside this one on the same
    // database then prepares again on its next read too.
    if (board)
        board->roomsChanged(shop);
}

TParams showParams(const BoardSnapshot& snapshot, bool withHandBrands)
{
    TParams p;
    p.Add(u"ROOMLASTMODIFYTIME"_s, OleVariant(snapshot.lastModifyTime()));
    p.Add(u"ROOMDATA"_s, OleVariant(snapshot.roomBytes));
    if (withHandBrands)
        p.Add(u"HANDBRANDDATA"_s, OleVariant(snapshot.handBrandBytes));
    return p;
}

OleVariant roomStates(RoomBoard& board, const QString& shop, const QString& teaTypes,
                      const QString& queueGoods, int& oTotalCheckInAmount)
{
    BoardOptions options;
    options.teaTypes = parseInList(teaTypes);
    parseInList(queueGoods); // checked; the queue's item is the service itself
    const auto s = board.read(shop, options);
    oTotalCheckInAmount = s->totalCheckInAmount;
    return OleVariant(s->roomStates);
}

} // namespace BoardAnswers
