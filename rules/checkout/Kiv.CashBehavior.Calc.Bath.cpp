// The bath fee, charged to every receive with a hand tag (in modes 1 and 3 only while the
// guest has had nothing but small items, or items of the listed sub-categories), and the
// minimum room fee that tops the bill up to its room's minimum.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// Whether the receive's row aRow ends the bath fee: in mode 1 an item that is not small
// (HasNonSmallGoods), in mode 3 one outside the listed sub-categories
// (HasGoodsOutsideSmallTypes). An item not among the goods never does.
bool HasNonSmallGoods(TCalcLookups& aLookups, const TClientDataSet& aRow)
{
    const TClientDataSet* goods = aLookups.goods(crStr(aRow, u"F_GOODSID"));
    return goods && crNum(*goods, u"F_ISSMALL") == 0;
}

bool HasGoodsOutsideSmallTypes(TCalcLookups& aLookups, const TClientDataSet& aRow)
{
    const TClientDataSet* goods = aLookups.goods(crStr(aRow, u"F_GOODSID"));
    return goods && !gShopWorkerQueueParameter.OnlySmallGoodsIsPaidGoodsType1IDs.split(u',')
                         .contains(crStr(*goods, u"F_GOODSTYPE1ID"));
}

void appendFeeRow(TClientDataSet& aRows, const QString& aReceiveID, const QString& aItem)
{
    const QString id = TCashBaseBehavior::NextTemporaryID();
    aRows.Append();
    ++gEditCount;
    noteAppended(id);
    crSet(aRows, u"F_ID", id);
    crSet(aRows, u"F_RECEIVEID", aReceiveID);
    crSet(aRows, u"F_GOODSID", aItem);
    // One of the fee: the checkout prices a row by its quantity.
    crSet(aRows, u"F_AMOUNT", OleVariant(Currency(1)));
    crSet(aRows, u"F_ISPRIOR", 0);
    crSet(aRows, u"F_USERID", gUserName);
    crSet(aRows, u"F_STATE", u"正常"_s);
    crSet(aRows, u"F_ENTERDATETIME", OleVariant(Clock::now()));
}

} // namespace

void TCashCalcBehavior::CalOnlySmallGoodsPaid()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    const int mode = shop.OnlySmallGoodsIsPaid;
    if (mode == 0)
        return;
    if (shop.OnlySmallGoodsPaidGoodsID.isEmpty()) {
        ruleTell(u"浴资对应的项目编号不存在,请通知管理员!"_s);
        return;
    }
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!crOpen(receive) || !crOpen(consume))
        return;
    consume->CheckBrowseMode();
    crClearFilter(*consume);
    const WalkGuard guard(*consume);
    const QString item = shop.OnlySmallGoodsPaidGoodsID;
    TCalcLookups lookups;
    const TKeptCursor receivesKept(receive);
    TClientDataSet& receives = *receivesKept;
    const TKeptCursor rowsKept(consume);
    TClientDataSet& rows = *rowsKept;
    for (receives.First(); !receives.Eof(); receives.Next()) {
        if (receiveHandBrandShowID(receives, *receive).isEmpty())
            continue;
        // A receive that continues an earlier one is neither charged nor cleared.
        if (shop.IsContinuousAndCancelPaidGoods && !crStr(receives, u"F_ContinuousId").isEmpty())
            continue;
        const QString id = crStr(receives, u"F_ID");
        bool ended = false;
        bool found = false;
        TBookmark fee;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (crStr(rows, u"F_RECEIVEID") != id ||
                (shop.HandBrandExpensesCalType != 0 && crMovedIn(rows)))
                continue;
            if (crStr(rows, u"F_GOODSID") == item) {
                if (!found)
                    fee = rows.GetBookmark();
                found = true;
            } else if (!ended) {
                ended = (mode == 1 && HasNonSmallGoods(lookups, rows)) ||
                        (mode == 3 && HasGoodsOutsideSmallTypes(lookups, rows));
            }
        }
        if (ended) {
            if (found) {
                rows.GotoBookmark(fee);
                rows.Delete();
                ++gEditCount;
            }
            continue;
        }
        if (found)
            continue;
        const TClientDataSet* goods = lookups.goods(item);
        const Currency price = goods ? crCur(*goods, u"F_PRICE") : Currency();
        appendFeeRow(rows, id, item);
        crSet(rows, u"F_STARTDATETIME", receives.FieldValue(u"F_DATETIME"));
        if (goods)
            crSet(rows, u"F_CANREBATE", crNum(*goods, u"F_CANREBATE"));
        if (goods)
            for (const char16_t* f : {u"F_PRICE", u"F_OLDPRICE", u"F_GATHERINGSUM",
                                      u"F_RECEIVABLESUM"})
                crSet(rows, f, OleVariant(price));
        rows.Post();
    }
}

void TCashCalcBehavior::CalRoomLeast()
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    if (!shop.RoomIsLeast)
        return;
    if (shop.RoomLeastGoodsID.isEmpty()) {
        ruleTell(u"最低房费对应的项目编号不存在,请通知管理员!"_s);
        return;
    }
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
    if (!crRows(receive) || !crOpen(consume) || !crOpen(rooms))
        return;
    const TKeptCursor roomKept(rooms);
    TClientDataSet& room = *roomKept;
    if (!room.Locate(u"F_ID"_s, OleVariant(crStr(*receive, u"F_ROOMID"))) ||
        crNum(room, u"F_ISLEAST") == 0)
        return;
    const Currency least = crCur(room, u"F_LEAST");
    consume->CheckBrowseMode();
    const WalkGuard guard(*consume);
    const QString item = shop.RoomLeastGoodsID;
    const TKeptCursor rowsKept(consume);
    TClientDataSet& rows = *rowsKept;
    // The bill's spending, exact: the make-up row's own price and the other fee rows never
    // count.
    Currency spent;
    bool found = false;
    TBookmark makeUp;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString goods = crStr(rows, u"F_GOODSID");
        if (goods == item && !found) {
            found = true;
            makeUp = rows.GetBookmark();
        }
        if (isMakeUpFeeItem(goods))
            continue;
        spent = spent + crCur(rows, u"F_GATHERINGSUM") - crCur(rows, u"F_TICKETMONEY");
    }
    if (spent >= least) {
        if (found) {
            rows.GotoBookmark(makeUp);
            rows.Delete();
            ++gEditCount;
        }
        return;
    }
    const Currency due = least - spent;
    if (found) {
        rows.GotoBookmark(makeUp);
    } else {
        appendFeeRow(rows, crStr(*receive, u"F_ID"), item);
        TCalcLookups lookups;
        if (const TClientDataSet* goods = lookups.goods(item))
            crSet(rows, u"F_CANREBATE", crNum(*goods, u"F_CANREBATE"));
    }
    // The row's own sums follow its price, as the pricing would write them.
    for (const char16_t* f : {u"F_PRICE", u"F_OLDPRICE", u"F_GATHERINGSUM", u"F_RECEIVABLESUM",
                              u"F_OLDSUM"})
        crPut(rows, f, due * crCur(rows, u"F_AMOUNT", Currency(1)));
    crPost(rows);
}
