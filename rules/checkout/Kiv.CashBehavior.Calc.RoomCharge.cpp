// Room charge: one room-fee row per open receive of a chargeable room, its item chosen by
// the room type and the minutes of stay; flat fees charged in a previous room stay on the
// bill as ordinary items.

#include "Kiv.CashBehavior.Calc.h"

#include "Kiv.CashBehavior.Calc.Rows.h"

#include "AppInfo.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"

#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// The receive the room charge works on, for ClearRoomCostGoods.
struct TRoomReceive
{
    QString id;
    QString roomID;
};
// Set by CalcRoomCharge for one receive at a time and emptied after the loop.
// calcRoomChargeOfReceive and ClearRoomCostGoods take the receive from here, not from a parameter,
// so it must be filled before either runs.
TRoomReceive gRoomReceive;

// One span of stay and the item it charges; both end minutes belong to the span.
struct TRoomCost
{
    QString goodsID;
    int startMinute = 0;
    int endMinute = 0;
};

// A row with any F_TURNREMARK is left out, so a row moved in from another receive is neither
// counted, changed nor deleted here.
bool isRoomFeeRow(const TClientDataSet& aRow, const QString& aReceiveID)
{
    return crNum(aRow, u"F_ISROOMCOST") == 1 && crStr(aRow, u"F_TURNREMARK").isEmpty() &&
           crStr(aRow, u"F_RECEIVEID") == aReceiveID;
}

// Where the receive's room stands: not in the room list, not charged, or of a room type.
struct TRoomState
{
    bool known = false;
    // Stays true when the room is not found, so callers must test known before they rely on it.
    bool charged = true;
    QString roomType;
};

// A closed room list, an empty id and an id not in the list all give known = false.
TRoomState roomState(const QString& aRoomID)
{
    TRoomState out;
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
    if (!crOpen(rooms) || aRoomID.isEmpty())
        return out;
    const TKeptCursor roomKept(rooms);
    TClientDataSet& room = *roomKept;
    if (!room.Locate(u"F_ID"_s, OleVariant(aRoomID)))
        return out;
    out.known = true;
    // A null or missing F_ISCHARGE counts as charged; only an explicit 0 makes the room free.
    out.charged = crNull(room, u"F_ISCHARGE") || crNum(room, u"F_ISCHARGE") != 0;
    out.roomType = crStr(room, u"F_ROOMTYPEID");
    return out;
}

// The room-cost rows of a room type in the order the server sent them.
std::vector<TRoomCost> roomCosts(const QString& aRoomType)
{
    std::vector<TRoomCost> out;
    // The kept cursor needs an open source, so callers check costTableOpen first.
    const TKeptCursor walkKept(CdsDataSet(&TCdsDSSM::cdsRoomCostType));
    TClientDataSet& walk = *walkKept;
    for (walk.First(); !walk.Eof(); walk.Next())
        if (crStr(walk, u"F_ROOMTYPEID") == aRoomType)
            out.push_back({crStr(walk, u"F_GOODSID"), crNum(walk, u"F_STARTMINUTE"),
                           crNum(walk, u"F_ENDMINUTE")});
    return out;
}

bool costTableOpen()
{
    return crOpen(CdsDataSet(&TCdsDSSM::cdsRoomCostType));
}

// Adds an open fee row and leaves the cursor on it: the callers read the new row's F_ID straight
// afterwards.
void appendRoomFeeRow(TClientDataSet& aClone, const QString& aReceiveID,
                      const QString& aRoomID, const QString& aGoodsID,
                      const TClientDataSet* aGoods)
{
    const QString id = TCashBaseBehavior::NextTemporaryID();
    aClone.Append();
    // Append does not pass through crEdit, so the edit is counted by hand; otherwise
    // CalcRoomCharge would see no change and skip loadBack.
    ++gEditCount;
    const auto set = [&aClone](const char16_t* f, const OleVariant& v) {
        if (TField* field = aClone.FindField(QStringView(f)))
            field->SetValue(v);
    };
    set(u"F_ID", id);
    set(u"F_RECEIVEID", aReceiveID);
    set(u"F_GOODSID", aGoodsID);
    set(u"F_STARTDATETIME", OleVariant(Clock::now()));
    if (aGoods)
        set(u"F_PRICE", OleVariant(crCur(*aGoods, u"F_PRICE")));
    set(u"F_TRANSMITGROUP", aRoomID);
    set(u"F_ISPRIOR", 0);
    set(u"F_USERID", gUserName);
    set(u"F_STATE", u"正常"_s);
    set(u"F_ISROOMCOST", 1);
    set(u"F_TICKETMONEY", OleVariant(Currency()));
    for (const char16_t* f : {u"F_CANREBATE", u"F_ISPRESENT", u"F_ISPROMOTION", u"F_ISTOGO",
                              u"F_ISTIME", u"F_ISSTORAGE", u"F_ISADDCLOCK", u"F_DELAY"})
        set(f, 0);
    set(u"F_COST", OleVariant(Currency()));
    set(u"F_AMOUNT", OleVariant(Currency(1)));
    for (const char16_t* f : {u"F_REBATE", u"F_CLIENTREBATE", u"F_TICKETREBATE",
                              u"F_CLIENTGOODSREBATE", u"F_PROMOTIONREBATE", u"F_CHECKOUTREBATE"})
        set(f, OleVariant(Currency(100)));
    // Read back from the row, so an unknown item with no price gives zero. The amount is 1, which
    // makes each of these sums the price itself.
    const Currency price = crCur(aClone, u"F_PRICE");
    for (const char16_t* f : {u"F_OLDPRICE", u"F_GATHERINGSUM", u"F_OLDSUM", u"F_RECEIVABLESUM"})
        set(f, OleVariant(price));
    aClone.Post();
}

// Tells the caller what to do with the receive's open fee rows; rows that already have an end time
// stay in both cases.
enum class TRoomFeeRows { Keep, DropOpen };

// The room charge of one receive; oChangedID names the room-fee row it added or changed.
TRoomFeeRows calcRoomChargeOfReceive(TClientDataSet& aClone, TCalcLookups& aLookups,
                                     QString& oChangedID)
{
    const QString receiveID = gRoomReceive.id;
    const QString roomID = gRoomReceive.roomID;
    // A table not loaded must not take a running charge away.
    if (!costTableOpen())
        return TRoomFeeRows::Keep;
    if (roomID.isEmpty())
        return TRoomFeeRows::DropOpen;
    const TRoomState room = roomState(roomID);
    // Without the room its type is unknown: leave its fee as it is rather than charge
    // another room's.
    if (!room.known)
        return TRoomFeeRows::Keep;
    if (!room.charged)
        return TRoomFeeRows::DropOpen;

    // The first fee row is remembered during the count; its start, item and end are used further
    // down only where the row count allows it.
    int rows = 0;
    TDateTime singleStart;
    QString firstID;
    QString firstGoods;
    bool firstClosed = false;
    for (aClone.First(); !aClone.Eof(); aClone.Next()) {
        if (!isRoomFeeRow(aClone, receiveID))
            continue;
        if (++rows == 1) {
            singleStart = crWhen(aClone, u"F_STARTDATETIME");
            firstID = crStr(aClone, u"F_ID");
            firstGoods = crStr(aClone, u"F_GOODSID");
            firstClosed = crIsSet(aClone, u"F_ENDDATETIME");
        }
    }
    const TDateTime end = checkoutTimeOrNow();
    // The stay is measured only from a single fee row. With one row started at 20:00 and an end of
    // 21:30 it is 90 minutes; with no row, or with several, start equals end and the stay is 0.
    const TDateTime start = rows == 1 ? singleStart : end;
    const int minutes = DiffMinutes(0, start, end);

    const std::vector<TRoomCost> costs = roomCosts(room.roomType);
    QString item;
    int matches = 0;
    for (const TRoomCost& c : costs)
        if (c.startMinute <= minutes && c.endMinute >= minutes) {
            item = c.goodsID;
            ++matches;
        }
    if (matches > 1) {
        // A set-up error must not drop a running charge.
        LogInfo(u"[Warn] 房费: 房间类型[%1]有多个计费时段包含%2分钟, 房费未改"_s
                    .arg(room.roomType)
                    .arg(minutes));
        return TRoomFeeRows::Keep;
    }
    // A stay outside every span takes the last row in server order, not the one with the highest
    // minutes. With spans 0-60 and 61-120 sent in that order, 150 minutes gives the item of
    // 61-120.
    if (matches == 0 && !costs.empty())
        item = costs.back().goodsID;
    // Either the room type has no cost rows or the chosen one names no item; there is nothing to
    // charge, and existing rows stay.
    if (item.isEmpty())
        return TRoomFeeRows::Keep;

    const TClientDataSet* goods = aLookups.goods(item);
    // An item with a non-zero F_STARTTIMES runs on one row: as the stay passes into another span,
    // that row changes its item and no second row is added. A closed first row is final, and with
    // several rows nothing changes.
    if (goods && !crCur(*goods, u"F_STARTTIMES").isZero()) {
        if (rows > 0 && firstClosed)
            return TRoomFeeRows::Keep;
        if (rows == 1 && firstGoods != item) {
            // The counting walk ran to the end of the working copy, so the row has to be found
            // again by its id.
            for (aClone.First(); !aClone.Eof(); aClone.Next())
                if (crStr(aClone, u"F_ID") == firstID) {
                    // Only the item changes here; the price follows when CalcRoomCharge hands the
                    // changed id to repriceRoomFeeRow.
                    crPut(aClone, u"F_GOODSID", item);
                    crPost(aClone);
                    break;
                }
            oChangedID = firstID;
        } else if (rows == 0) {
            appendRoomFeeRow(aClone, receiveID, roomID, item, goods);
            oChangedID = crStr(aClone, u"F_ID");
        }
        return TRoomFeeRows::Keep;
    }
    // From here the item is a flat fee or is not in the goods list. One flat fee row already on
    // the receive ends the routine, so a second run does not charge it twice; a new row is added
    // when there are no fee rows or those found all have a non-zero F_STARTTIMES.
    int startTimes = 0;
    for (aClone.First(); !aClone.Eof(); aClone.Next()) {
        if (!isRoomFeeRow(aClone, receiveID))
            continue;
        if (const TClientDataSet* g = aLookups.goods(crStr(aClone, u"F_GOODSID")))
            startTimes = crCur(*g, u"F_STARTTIMES").isZero() ? 0 : 1;
        if (startTimes == 0)
            return TRoomFeeRows::Keep;
    }
    // The walk above moved the goods cursor: the new row takes its price from its own item.
    appendRoomFeeRow(aClone, receiveID, roomID, item, aLookups.goods(item));
    oChangedID = crStr(aClone, u"F_ID");
    return TRoomFeeRows::Keep;
}

// Delete leaves the cursor on the following row, so Next is called only for a row that is kept;
// calling it after a delete would skip one.
void deleteRows(TClientDataSet& aClone, const std::function<bool(const TClientDataSet&)>& aMatch)
{
    for (aClone.First(); !aClone.Eof();) {
        if (aMatch(aClone)) {
            aClone.Delete();
            ++gEditCount;
        } else {
            aClone.Next();
        }
    }
}

} // namespace

// Charging is the default: without a client id, an open client or card-type list, or a matching
// card type, the answer is true. Only a card type whose F_ISROOMCOSTFREE is 1 frees the receive.
bool TCashCalcBehavior::IsClientNeedRoomCost(const QString& aRoomCostFreeClientID,
                                             const QString& aClientID)
{
    const QString id = aRoomCostFreeClientID.isEmpty() ? aClientID : aRoomCostFreeClientID;
    TClientDataSet* client = CdsDataSet(&TCdsDSSM::cdsClient);
    if (id.isEmpty() || !crOpen(client))
        return true;
    TClientDataSet* types = CdsDataSet(&TCdsDSSM::cdsVCardType);
    if (!crOpen(types) || client->IsEmpty())
        return true;
    const TKeptCursor typeKept(types);
    TClientDataSet& type = *typeKept;
    if (!type.Locate(u"F_ID"_s, OleVariant(crStr(*client, u"F_CARDTYPEID"))))
        return true;
    return crNum(type, u"F_ISROOMCOSTFREE") != 1;
}

// Removes the fee rows, open or closed, whose item is in the cost list of the receive's present
// room type. It works on the same working copy CalcRoomCharge loads, so that copy must be loaded
// and gRoomReceive set first.
void TCashCalcBehavior::ClearRoomCostGoods()
{
    if (!costTableOpen() || gRoomReceive.roomID.isEmpty())
        return;
    const TRoomState room = roomState(gRoomReceive.roomID);
    // Without the room its type is unknown, and a room not charged keeps what it has.
    if (!room.known || !room.charged)
        return;
    QStringList items;
    for (const TRoomCost& c : roomCosts(room.roomType))
        items << c.goodsID;
    const QString receiveID = gRoomReceive.id;
    deleteRows(*ConsumeCloneCds(), [&](const TClientDataSet& row) {
        return isRoomFeeRow(row, receiveID) && items.contains(crStr(row, u"F_GOODSID"));
    });
}

void TCashCalcBehavior::CalcRoomCharge(const QString& aRoomCostFreeClientID)
{
    TClientDataSet* receive = ReceiveCds();
    TClientDataSet* consume = ConsumeCds();
    if (!gSystemParameter.IsRoomCost || !crOpen(receive) || !crOpen(consume))
        return;
    TClientDataSet& clone = *ConsumeCloneCds();
    loadClone(clone, *consume);
    // gEditCount keeps running across routines, so the value at the start is kept and compared at
    // the end.
    const int edits = gEditCount;
    TCalcLookups lookups;
    QString changedID;
    // Walking a cursor of its own leaves the record of the receive dataset where it was.
    const TKeptCursor receivesKept(receive);
    TClientDataSet& receives = *receivesKept;
    for (receives.First(); !receives.Eof(); receives.Next()) {
        if (crStr(receives, u"F_SHOPID") != gShopID)
            continue;
        gRoomReceive = {crStr(receives, u"F_ID"), crStr(receives, u"F_ROOMID")};
        const QString receiveID = gRoomReceive.id;
        if (!IsClientNeedRoomCost(aRoomCostFreeClientID, crStr(receives, u"F_CLIENTID"))) {
            ClearRoomCostGoods();
            continue;
        }
        // Without the room-cost table or the room, nothing is known of the fee: the receive's
        // rows stay as they are.
        if (!costTableOpen() ||
            (!gRoomReceive.roomID.isEmpty() && !roomState(gRoomReceive.roomID).known))
            continue;
        // A flat fee charged in the previous room stays on the bill as an ordinary item.
        for (clone.First(); !clone.Eof(); clone.Next()) {
            // This walk must come before calcRoomChargeOfReceive. If a flat fee was charged in
            // room A and the receive is now in room B, clearing F_ISROOMCOST hides A's row from
            // isRoomFeeRow, so B's fee can be added beside it. A row whose item has a non-zero
            // F_STARTTIMES keeps its flag and carries on in the new room.
            if (!isRoomFeeRow(clone, receiveID))
                continue;
            const QString charged = crStr(clone, u"F_TRANSMITGROUP");
            const TClientDataSet* goods = lookups.goods(crStr(clone, u"F_GOODSID"));
            if (!charged.isEmpty() && !gRoomReceive.roomID.isEmpty() &&
                charged != gRoomReceive.roomID && goods &&
                crCur(*goods, u"F_STARTTIMES").isZero()) {
                crPutInt(clone, u"F_ISROOMCOST", 0);
                crPost(clone);
            }
        }
        QString changed;
        // The receive has no room now, or one that is not charged: its running fee goes, but a fee
        // with an end time remains owed.
        if (calcRoomChargeOfReceive(clone, lookups, changed) == TRoomFeeRows::DropOpen)
            deleteRows(clone, [&receiveID](const TClientDataSet& row) {
                return isRoomFeeRow(row, receiveID) && !crIsSet(row, u"F_ENDDATETIME");
            });
        if (!changed.isEmpty())
            changedID = changed;
    }
    // Emptied so that a later ClearRoomCostGoods cannot act on the last receive of this run; with
    // no room id it returns at once.
    gRoomReceive = {};
    if (gEditCount != edits)
        loadBack(*consume, clone);
    // Comes after loadBack, once the new or changed row is among the bill's own rows; a run that
    // changed no fee row skips the repricing.
    if (!changedID.isEmpty())
        repriceRoomFeeRow(changedID);
}
