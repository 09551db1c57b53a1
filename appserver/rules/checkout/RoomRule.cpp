#include "MasterDataRule.h"
#include "MemberReads.h"
#include "RoomSaves.h"
#include "RuleTransaction.h"
#include "Rules.h"
#include "ServerTables.h"

#include "board/BoardAnswers.h"
#include "board/RoomBoard.h"
#include "core/ServerContext.h"
#include "methods/RoomRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/IdCounter.h"
#include "store/InList.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"
#include "dataset/DataPacket.h"

#include <QHash>
#include <QSqlQuery>

#include <functional>

using namespace Qt::StringLiterals;

// The board family of TRoomRule answers from the prepared board data; the
// room records, their types, areas, seats and devices are read and saved
// here, and the room-state operations write the words of docs/station/room-board.md.
namespace room_rule {
namespace {

void AsyncNotifyGenerateRoom(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::changed(ctx.board, readShop(TRoomRule::AsyncNotifyGenerateRoom, pvShopID));
}

void AsyncNotifyGenerateFastRoom(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::changed(ctx.board, readShop(TRoomRule::AsyncNotifyGenerateFastRoom, pvShopID));
}

void GenerateRoomFastForShow(ServerContext& ctx, const QString& pvShopID)
{
    BoardAnswers::boardOf(ctx.board).prepare(
        readShop(TRoomRule::GenerateRoomFastForShow, pvShopID));
}

QString GetRoomJsonByShopID(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::boardOf(ctx.board)
        .read(readShop(TRoomRule::GetRoomJsonByShopID, pvShopID))
        ->roomJson;
}

QString GetLastFreshTimeByShopID(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::boardOf(ctx.board)
        .read(readShop(TRoomRule::GetLastFreshTimeByShopID, pvShopID))
        ->lastModifyTime();
}

QString GetFastRoomJsonByShopID(ServerContext& ctx, const QString& pvShopID, const QString& States,
                                const QString& RoomTypeIds, const QString& FloorAutoIds,
                                const QString& RoomAmounts)
{
    // The filter first: a malformed list is refused before any work.
    const FastRoomFilter filter =
        FastRoomFilter::parse(States, RoomTypeIds, FloorAutoIds, RoomAmounts);
    return fastRoomJson(*BoardAnswers::boardOf(ctx.board).read(
                            readShop(TRoomRule::GetFastRoomJsonByShopID, pvShopID)),
                        filter);
}

QString GetFastLastFreshTimeByShopID(ServerContext& ctx, const QString& pvShopID)
{
    return BoardAnswers::boardOf(ctx.board)
        .read(readShop(TRoomRule::GetFastLastFreshTimeByShopID, pvShopID))
        ->lastModifyTime();
}

OleVariant GetVByShopIDForRoomState(ServerContext& ctx, const QString& aShopID,
                                    const QString& aFormatDefaultTeaType,
                                    const QString& aFormatDefaultGoods, int& oTotalCheckInAmount)
{
    return BoardAnswers::roomStates(
        BoardAnswers::boardOf(ctx.board), readShop(TRoomRule::GetVByShopIDForRoomState, aShopID),
        aFormatDefaultTeaType, aFormatDefaultGoods, oTotalCheckInAmount);
}

OleVariant GetByRoomState(ServerContext& ctx, const QString& aShopID,
                          const QString& aFormatDefaultTeaType, const QString& aFormatDefaultGoods,
                          int& oTotalCheckInAmount)
{
    return BoardAnswers::roomStates(
        BoardAnswers::boardOf(ctx.board), readShop(TRoomRule::GetByRoomState, aShopID),
        aFormatDefaultTeaType, aFormatDefaultGoods, oTotalCheckInAmount);
}

// ---- room states -------------------------------------------------------

const QString kRoomFree = u"空闲"_s;
const QString kRoomCheckedOut = u"已结账"_s;

// The words that only bills make; a room without an open bill never keeps one.
bool isBillWord(const QString& word)
{
    return word == u"未点单"_s || word == u"使用中"_s || word == u"已完成"_s || word == u"占用"_s;
}

struct RoomBills
{
    QString shop;
    QString stored;
    int bills = 0;
    int billsWithoutOrder = 0;
    int openOrdered = 0;
};

// The rooms by id with their open bills' counts; unknown ids are left out.
QHash<QString, RoomBills> roomBills(Store& store, const QStringList& rooms)
{
    QHash<QString, RoomBills> out;
    if (rooms.isEmpty())
        return out;
    QVariantList binds;
    for (const QString& r : rooms)
        binds << r;
    const QString in = RoomSaves::marks(rooms.size());
    {
        QSqlQuery q = store.exec(
            u"SELECT F_ID, F_SHOPID, F_STATE FROM T_ROOM WHERE F_ID IN (%1)"_s.arg(in), binds);
        while (q.next()) {
            RoomBills& b = out[q.value(0).toString()];
            b.shop = q.value(1).toString();
            b.stored = q.value(2).toString();
        }
    }
    // Per open bill: its ordered lines and those not ended. The free tea of
    // the room's shop is no order, a stopped clock no line.
    QHash<QString, BoardOptions> options;
    struct Bill
    {
        QString room;
        int ordered = 0;
        int open = 0;
    };
    QHash<QString, Bill> bills;
    {
        QSqlQuery q = store.exec(
            u"SELECT r.F_ID, r.F_ROOMID FROM T_RECEIVE r WHERE r.F_ROOMID IN (%1) AND "_s.arg(in) +
                RoomSaves::openBill(u"r"_s),
            binds);
        while (q.next())
            bills[q.value(0).toString()].room = q.value(1).toString();
    }
    {
        QSqlQuery q = store.exec(
            u"SELECT r.F_ID, r.F_SHOPID, g.F_GOODSTYPEID, c.F_ENDDATETIME FROM T_CONSUME c "
            u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID LEFT JOIN T_GOODS g ON g.F_ID = "
            u"c.F_GOODSID "
            u"WHERE r.F_ROOMID IN (%1) AND c.F_GOODSID <> 'StopClock' AND "_s.arg(in) +
                RoomSaves::openBill(u"r"_s),
            binds);
        while (q.next()) {
            const QString shop = q.value(1).toString();
            auto o = options.constFind(shop);
            if (o == options.constEnd())
                o = options.insert(shop, RoomBoardData::shopOptions(store, shop));
            if (o->teaTypes.contains(q.value(2).toString()))
                continue;
            Bill& b = bills[q.value(0).toString()];
            ++b.ordered;
            if (!storedDateTime(q.value(3)).isValid())
                ++b.open;
        }
    }
    for (const Bill& b : std::as_const(bills)) {
        const auto it = out.find(b.room);
        if (it == out.end())
            continue;
        ++it->bills;
        if (b.ordered == 0)
            ++it->billsWithoutOrder;
        it->openOrdered += b.open;
    }
    return out;
}

// The word a room's bills give it; withoutBill for a room that has none.
QString roomWord(const RoomBills& b, const QString& withoutBill)
{
    if (b.bills == 0)
        return withoutBill;
    if (b.billsWithoutOrder > 0)
        return u"未点单"_s;
    if (b.openOrdered > 0)
        return u"使用中"_s;
    return u"已完成"_s;
}

// Writes the words of the rooms inside the caller's transaction, from the
// bills as they stand there; answers the rooms' shops. noBill gives the word
// of a room left without an open bill.
template <class NoBill>
QStringList restateRooms(Store& store, const QStringList& rooms, NoBill noBill)
{
    const QHash<QString, RoomBills> found = roomBills(store, rooms);
    QStringList shops;
    QSqlQuery q = store.prepare(u"UPDATE T_ROOM SET F_STATE = ? WHERE F_ID = ?"_s);
    for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
        const QString word = roomWord(*it, noBill(*it));
        if (word != it->stored) {
            q.bindValue(0, word);
            q.bindValue(1, it.key());
            store.run(q);
        }
        if (!shops.contains(it->shop))
            shops << it->shop;
    }
    return shops;
}

// A change of rooms in one transaction, logged under place and answered false
// when it fails; after the commit the boards of the shops it names are told.
bool changeRooms(ServerContext& ctx, const QString& place, const std::function<QStringList()>& body)
{
    QStringList shops;
    if (!RuleTransaction::attempt(ctx.store, place, [&] { shops = body(); }))
        return false;
    RoomSaves::boardsChanged(ctx, shops);
    return true;
}

// The listed rooms anew from their open bills; a room left without one is
// checked out or free as the caller says.
bool UpdateStateByID(ServerContext& ctx, const QString& aRoomID, bool IsCheckoutState)
{
    return changeRooms(ctx, u"TRoomRule.UpdateStateByID"_s, [&] {
        return RoomSaves::restateRooms(ctx.store, parseInList(aRoomID, u"房间"_s), IsCheckoutState);
    });
}

// Every room of one shop, or of a quoted shop list, never of every shop. A
// room without an open bill keeps a word its staff set ("已结账" waiting for
// cleaning, or a word of the shop); only a word that bills made becomes "空闲".
bool UpdateState(ServerContext& ctx, const QString& aShopID)
{
    const bool done = changeRooms(ctx, u"TRoomRule.UpdateState"_s, [&] {
        const QStringList shops =
            ShopWrites::shopsToChange(ctx, TRoomRule::UpdateState, aShopID).ids;
        QVariantList binds;
        for (const QString& s : shops)
            binds << s;
        QStringList rooms;
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_ID FROM T_ROOM WHERE F_SHOPID IN (%1)"_s.arg(RoomSaves::marks(shops.size())),
            binds);
        while (q.next())
            rooms << q.value(0).toString();
        q.finish();
        return restateRooms(ctx.store, rooms, [](const RoomBills& b) {
            return b.stored.isEmpty() || isBillWord(b.stored) ? kRoomFree : b.stored;
        });
    });
    return done;
}

// The shop of a room, empty when there is no such room.
QString shopOfRoom(Store& store, const QString& room)
{
    QSqlQuery q = store.exec(u"SELECT F_SHOPID FROM T_ROOM WHERE F_ID = ?"_s, {room});
    return q.next() ? q.value(0).toString() : QString();
}

// One update of one room's own columns; true when the room is there.
bool setRoomColumns(ServerContext& ctx, const QString& room, const QString& sets,
                    QVariantList binds)
{
    bool there = false;
    const bool done = changeRooms(ctx, u"TRoomRule.SetRoom"_s, [&]() -> QStringList {
        const QString shop = shopOfRoom(ctx.store, room);
        binds << room;
        QSqlQuery q = ctx.store.exec(u"UPDATE T_ROOM SET "_s + sets + u" WHERE F_ID = ?"_s, binds);
        there = q.numRowsAffected() == 1;
        return there ? QStringList{shop} : QStringList{};
    });
    return done && there;
}

// The word as given: "空闲", "已结账" or a word of the shop. A room is only freed while it
// has no open bill: a bill another station opened meanwhile refuses it, and nothing changes.
bool SetRoomState(ServerContext& ctx, const QString& aRoomId, const QString& aState)
{
    if (aState != kRoomFree)
        return setRoomColumns(ctx, aRoomId, u"F_STATE = ?"_s, {aState});
    bool freed = false;
    const bool done = changeRooms(ctx, u"TRoomRule.SetRoomState"_s, [&]() -> QStringList {
        const QHash<QString, RoomBills> found = roomBills(ctx.store, {aRoomId});
        const auto room = found.constFind(aRoomId);
        if (room == found.constEnd() || room->bills > 0)
            return {};
        ctx.store.exec(u"UPDATE T_ROOM SET F_STATE = ? WHERE F_ID = ?"_s, {aState, aRoomId});
        freed = true;
        return {room->shop};
    });
    return done && freed;
}

// The additional state shown on the tile; empty clears it.
bool SetRoomStatePlus(ServerContext& ctx, const QString& aShopID, const QString& aRoomID,
                      const QString& aState)
{
    const ShopChoice shop = readShops(TRoomRule::SetRoomStatePlus, aShopID);
    if (!shop.everyShop && shopOfRoom(ctx.store, aRoomID) != shop.ids.value(0))
        return false;
    return setRoomColumns(ctx, aRoomID, u"F_STATEPLUS = ?"_s,
                          {aState.isEmpty() ? QVariant() : QVariant(aState)});
}

bool UpdateRoomAudioMuting(ServerContext& ctx, const QString& aRoomId, int aIsAudioMuting)
{
    if (aIsAudioMuting != 0 && aIsAudioMuting != 1)
        return false;
    return setRoomColumns(ctx, aRoomId, u"F_ISAUDIOMUTING = ?"_s, {aIsAudioMuting});
}

// The time the board reminds about the room; empty clears it.
bool SetRoomCheckoutDateTime(ServerContext& ctx, const QString& pvRoomId,
                             const QString& pvCheckoutDateTime)
{
    QVariant at;
    if (!pvCheckoutDateTime.trimmed().isEmpty()) {
        try {
            at = RoomSaves::timeValue(ctx.store, pvCheckoutDateTime);
        } catch (const Exception&) {
            return false;
        }
    }
    return setRoomColumns(ctx, pvRoomId, u"F_CHECKOUTDATETIME = ?"_s, {at});
}

// Takes the listed rooms for the technician, or releases them (and the time
// they were held for). True when every listed room was there.
bool UpdateTakeByID(ServerContext& ctx, const QString& aRoomIDs, const QString& aWorkerID,
                    bool IsCancel)
{
    qsizetype listed = 0;
    int found = 0;
    const bool done = changeRooms(ctx, u"TRoomRule.UpdateTakeByID"_s, [&] {
        const QStringList rooms = parseInList(aRoomIDs, u"房间"_s);
        listed = rooms.size();
        QStringList shops;
        {
            for (const QString& room : rooms) {
                const QString shop = shopOfRoom(ctx.store, room);
                QSqlQuery q =
                    IsCancel ? ctx.store.exec(u"UPDATE T_ROOM SET F_ISTAKE = 0, F_WORKERID = NULL, "
                                              u"F_DESTINEDATETIME = NULL WHERE F_ID = ?"_s,
                                              {room})
                             : ctx.store.exec(
                                   u"UPDATE T_ROOM SET F_ISTAKE = 1, F_WORKERID = ? "
                                   u"WHERE F_ID = ?"_s,
                                   {aWorkerID.isEmpty() ? QVariant() : QVariant(aWorkerID), room});
                if (q.numRowsAffected() == 1) {
                    ++found;
                    if (!shops.contains(shop))
                        shops << shop;
                }
            }
        }
        return shops;
    });
    return done && found == listed;
}

// No lock system is reached from here: the command is recorded for it.
bool AddBangWeiAction(ServerContext& ctx, const QString& aShopID, const QString& aRoomShowID,
                      const QString& aBangWeiRoomCode, const QString& aUserID,
                      const QString& aState)
{
    const QString shop = readShop(TRoomRule::AddBangWeiAction, aShopID);
    if (aBangWeiRoomCode.trimmed().isEmpty() || (aState != u"1"_s && aState != u"0"_s))
        return false;
    return RuleTransaction::attempt(ctx.store, u"TRoomRule.AddBangWeiAction"_s, [&] {
        const qint64 id = IdCounter::reserveWithin(ctx.store, u"T_BangWeiProcLog"_s, QString(), 1);
        ctx.store.exec(u"INSERT INTO T_BangWeiProcLog (F_AUTOID, F_SHOPID, F_ROOMSHOWID, "
                       u"F_BangWeiRoomCode, F_USERID, F_STATE, F_DATETIME, F_ISDONE) "
                       u"VALUES (?, ?, ?, ?, ?, ?, ?, 0)"_s,
                       {id, shop, aRoomShowID, aBangWeiRoomCode, aUserID, aState,
                        storeValue(ctx.store.driver(), OleVariant(Clock::now()),
                                   CatalogueFieldType::DateTime)});
    });
}

// ---- room records ------------------------------------------------------

OleVariant layoutRows(ServerContext& ctx, const QString& module, const QString& dataSet,
                      const QString& where, const QVariantList& binds, const QString& orderBy)
{
    return layoutPacket(
        ctx.store.database(), LayoutQuery::layout(module, dataSet), where, binds, orderBy);
}

OleVariant roomViewRows(ServerContext& ctx, const ShopChoice& shops)
{
    QVariantList binds;
    const QString where = shops.condition(u"F_SHOPID"_s, binds);
    return layoutRows(ctx, u"TCdsDSSM"_s, u"cdsVRoom"_s, where, binds, u"F_SHOPID, F_SHOWID"_s);
}

OleVariant GetVByShopID(ServerContext& ctx, const QString& aShopID)
{
    return roomViewRows(ctx, readShops(TRoomRule::GetVByShopID, aShopID));
}

OleVariant GetVByShopIDList(ServerContext& ctx, const QString& aShopIDs)
{
    return roomViewRows(ctx, readShops(TRoomRule::GetVByShopIDList, aShopIDs));
}

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return layoutRows(ctx, u"TCdsDSSM"_s, u"cdsRoom"_s, u"F_ID = ?"_s, {aID}, u"F_ID"_s);
}

// A room with an open bill stays, whichever way it is deleted: its bill
// would lose its room. Checked inside the deleting transaction.
void refuseRoomWithBill(Store& store, const QString& room)
{
    QSqlQuery open = store.exec(u"SELECT COUNT(*) FROM T_RECEIVE r WHERE r.F_ROOMID = ? AND "_s +
                                    RoomSaves::openBill(u"r"_s),
                                {room});
    if (open.next() && open.value(0).toInt() > 0)
        throw EDatabaseError(u"房间有未结账的接待单,不能删除"_s);
}

bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    QString shop;
    if (!RuleTransaction::save(ctx.store, oMessage, [&] {
            refuseRoomWithBill(ctx.store, aID);
            shop = shopOfRoom(ctx.store, aID);
            QSqlQuery q = ctx.store.exec(u"DELETE FROM T_ROOM WHERE F_ID = ?"_s, {aID});
            if (q.numRowsAffected() != 1)
                throw EDatabaseError(u"房间不存在"_s);
        }))
        return false;
    RoomSaves::boardsChanged(ctx, {shop});
    return true;
}

// The rooms a delta removes (their keys as read).
QStringList removedRooms(const DataPacket& delta)
{
    QStringList rooms;
    const int id = delta.fieldIndex(u"F_ID");
    for (int r = 0; id >= 0 && r < delta.recordCount(); ++r) {
        if (delta.status(r) == dataset::RecordStatus::Deleted)
            rooms << delta.value(r, id).toString();
    }
    return rooms;
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    const bool saved = RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        const auto packet = DeltaSave::packetIn(aDelta);
        if (!packet)
            return;
        for (const QString& room : removedRooms(*packet))
            refuseRoomWithBill(ctx.store, room);
        DeltaSave::applyDelta(ctx.store, u"T_ROOM"_s, *packet);
    });
    if (saved)
        RoomSaves::boardsChanged(ctx, RoomSaves::shopsOf(aDelta));
}

// ---- types, cost types, areas, seats, devices, follow-ups -------------

OleVariant GetRoomTypeByID(ServerContext& ctx, const QString& aID)
{
    return layoutRows(ctx, u"TBaseDSSM"_s, u"cdsT_ROOMTYPE"_s, u"F_ID = ?"_s, {aID}, u"F_ID"_s);
}

OleVariant GetRoomCostTypeByTypeID(ServerContext& ctx, const QString& aShopid,
                                   const QString& aTypeId)
{
    QVariantList binds;
    const QString shops =
        readShops(TRoomRule::GetRoomCostTypeByTypeID, aShopid).condition(u"F_SHOPID"_s, binds);
    binds << aTypeId;
    return layoutRows(ctx, u"TCdsDSSM"_s, u"cdsRoomCostType"_s, shops + u" AND F_ROOMTYPEID = ?"_s,
                      binds, u"F_AUTOID"_s);
}

// The room fee is the item of the band that holds the minutes since the bill began, so the
// bands of one type (in one shop) must leave no minute to two bands: each band runs forwards,
// exactly one starts at 0, and each starts after the one before ends. Gaps are allowed.
void refuseBadBands(Store& store, const QStringList& types)
{
    for (const QString& type : types) {
        QSqlQuery q = store.exec(u"SELECT COALESCE(F_SHOPID, ''), F_STARTMINUTE, F_ENDMINUTE FROM "
                                 u"T_ROOMCOSTTYPE WHERE F_ROOMTYPEID = ? ORDER BY 1, 2, 3"_s,
                                 {type});
        QString shop;
        int fromZero = 0;
        int lastEnd = -1;
        bool first = true;
        const auto endShop = [&] {
            if (!first && fromZero != 1)
                throw EDatabaseError(
                    u"时间断设置错误请检测！必须只有一个开始断为0的时间段 (类型 %1)"_s.arg(type));
        };
        while (q.next()) {
            if (first || q.value(0).toString() != shop) {
                endShop();
                shop = q.value(0).toString();
                fromZero = 0;
                lastEnd = -1;
                first = false;
            }
            const int start = q.value(1).toInt();
            const int end = q.value(2).toInt();
            if (start < 0 || end < start)
                throw EDatabaseError(u"开始时段必须小于结束时段！ (类型 %1)"_s.arg(type));
            if (start == 0)
                ++fromZero;
            if (start <= lastEnd)
                throw EDatabaseError(
                    u"时间断设置错误请检测! (类型 %1: %2-%3)"_s.arg(type).arg(start).arg(end));
            lastEnd = end;
        }
        endShop();
    }
}

// The type and its cost types together, or neither. The tiles show the
// type's name, so the boards of its shops learn of it.
void SaveRoomType(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aDeltaDetail,
                  int& oErrorCount, QString& oMessage)
{
    const QStringList types = RoomSaves::valuesOf(aDeltaDetail, u"F_ROOMTYPEID");
    RoomSaves::saveTogether(ctx.store,
                            {{u"T_ROOMTYPE"_s, aDelta}, {u"T_ROOMCOSTTYPE"_s, aDeltaDetail}},
                            oErrorCount, oMessage, [&] { refuseBadBands(ctx.store, types); });
    if (oErrorCount == 0)
        RoomSaves::boardsChanged(ctx, RoomSaves::shopsOf(aDelta));
}

void SaveRoomArea(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RoomSaves::saveTogether(ctx.store, {{u"T_ROOMAREA"_s, aDelta}}, oErrorCount, oMessage);
}

OleVariant GetRoomSeat(ServerContext& ctx, const QString& aShopID, const QString& aRoomID)
{
    QVariantList binds{aRoomID};
    const QString where =
        u"F_ROOMID = ? AND "_s +
        readShops(TRoomRule::GetRoomSeat, aShopID).condition(u"F_SHOPID"_s, binds);
    return layoutPacket(ctx.store.database(), u"T_ROOMSEAT"_s,
                                            serverTableFields(u"T_ROOMSEAT"_s), where, binds,
                                            u"F_SEATID, F_ID"_s);
}

// A seat is called by its number and by its name: two seats of one room with the same of
// either could not be told apart. Checked after the save, inside its transaction, so that two
// stations adding the same seat at once cannot both succeed.
void refuseDuplicateSeats(Store& store, const QStringList& rooms)
{
    for (const QString& room : rooms)
        for (const QString& column : {u"F_SEATID"_s, u"F_SEATSHOWID"_s}) {
            QSqlQuery q = store.exec(u"SELECT %1 FROM T_ROOMSEAT WHERE F_ROOMID = ? AND %1 IS NOT "
                                     u"NULL GROUP BY %1 HAVING COUNT(*) > 1"_s.arg(column),
                                     {room});
            if (q.next())
                throw EDatabaseError(
                    u"当前房间存在重复的座位号! (%1)"_s.arg(q.value(0).toString()));
        }
}

void SaveRoomSeat(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    const QStringList rooms = RoomSaves::valuesOf(aDelta, u"F_ROOMID");
    RoomSaves::saveTogether(ctx.store, {{u"T_ROOMSEAT"_s, aDelta}}, oErrorCount, oMessage,
                            [&] { refuseDuplicateSeats(ctx.store, rooms); });
}

OleVariant GetAllXunling(ServerContext& ctx, const QString& aShopId)
{
    QVariantList binds;
    const QString where =
        readShops(TRoomRule::GetAllXunling, aShopId).condition(u"F_SHOPID"_s, binds);
    return layoutRows(ctx, u"TCdsDSSM"_s, u"cdsXunLing"_s, where, binds, u"F_ROOMID, F_LINGID"_s);
}

void SaveXunling(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RoomSaves::saveTogether(ctx.store, {{u"T_XUNLING"_s, aDelta}}, oErrorCount, oMessage);
}

void SaveCall(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    RoomSaves::saveTogether(ctx.store, {{u"T_CALL"_s, aDelta}}, oErrorCount, oMessage);
}

CatalogueField checkLogField(const char16_t* name, CatalogueFieldType type, int size = 0)
{
    CatalogueField f;
    f.name = QString::fromUtf16(name);
    f.type = type;
    f.size = size;
    return f;
}

// The follow-ups of the period in the shops, with the room's number and the
// worker's number and name; the report's bounds are inclusive.
OleVariant GetAllRoomCheckLog(ServerContext& ctx, const QString& aStartDateTime,
                              const QString& aEndDateTime, const QString& aShopId)
{
    using T = CatalogueFieldType;
    static const QList<CatalogueField> fields = {
        checkLogField(u"F_TYPE", T::String, 50),
        checkLogField(u"F_ROOMSHOWID", T::String, 10),
        checkLogField(u"F_ROOMID", T::String, 10),
        checkLogField(u"F_WORKERSHOWID", T::String, 10),
        checkLogField(u"F_WORKERID", T::String, 20),
        checkLogField(u"F_WORKERNAME", T::String, 20),
        checkLogField(u"F_STARTDATETIME", T::DateTime),
        checkLogField(u"F_ENDDATETIME", T::DateTime),
        checkLogField(u"F_SHOPID", T::String, 10),
    };
    const QStringList shops = readShops(TRoomRule::GetAllRoomCheckLog, aShopId).ids;
    QVariantList binds{RoomSaves::timeValue(ctx.store, aStartDateTime),
                       RoomSaves::timeValue(ctx.store, aEndDateTime)};
    for (const QString& s : shops)
        binds << s;
    QList<QVariantList> rows;
    if (!shops.isEmpty()) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT l.F_TYPE, m.F_SHOWID, l.F_ROOMID, w.F_ID, l.F_WORKERID, w.F_NAME, "
            u"l.F_STARTDATETIME, l.F_ENDDATETIME, l.F_SHOPID FROM T_ROOMCHECKLOG l "
            u"LEFT JOIN T_ROOM m ON m.F_ID = l.F_ROOMID "
            u"LEFT JOIN T_WORKER w ON w.F_ARCHIVESID = l.F_WORKERID "
            u"WHERE l.F_STARTDATETIME >= ? AND l.F_STARTDATETIME <= ? AND l.F_SHOPID IN (%1) "
            u"ORDER BY l.F_STARTDATETIME, l.F_ID"_s.arg(RoomSaves::marks(shops.size())),
            binds);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < fields.size(); ++i)
                row << q.value(i);
            rows << row;
        }
    }
    QList<const CatalogueField*> pointers;
    for (const CatalogueField& f : fields)
        pointers << &f;
    return OleVariant(packetOf(ctx.store.driver(), pointers, rows));
}
} // namespace
} // namespace room_rule

QStringList RoomSaves::restateRooms(Store& store, const QStringList& rooms, bool aCheckedOut)
{
    const QString withoutBill = aCheckedOut ? room_rule::kRoomCheckedOut : room_rule::kRoomFree;
    return room_rule::restateRooms(store, rooms,
                                   [&](const room_rule::RoomBills&) { return withoutBill; });
}

void registerRoomRule(RpcDispatcher& d)
{
    using namespace room_rule;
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
        .method(TRoomRule::GetByRoomState, &GetByRoomState)
        .method(TRoomRule::GetVByShopID, &GetVByShopID)
        .method(TRoomRule::GetByID, &GetByID)
        .method(TRoomRule::DeleteByID, &DeleteByID)
        .method(TRoomRule::Save, &Save)
        .method(TRoomRule::GetVByShopIDList, &GetVByShopIDList)
        .method(TRoomRule::UpdateStateByID, &UpdateStateByID)
        .method(TRoomRule::UpdateState, &UpdateState)
        .method(TRoomRule::SetRoomState, &SetRoomState)
        .method(TRoomRule::UpdateTakeByID, &UpdateTakeByID)
        .method(TRoomRule::SetRoomStatePlus, &SetRoomStatePlus)
        .method(TRoomRule::UpdateRoomAudioMuting, &UpdateRoomAudioMuting)
        .method(TRoomRule::SetRoomCheckoutDateTime, &SetRoomCheckoutDateTime)
        .method(TRoomRule::AddBangWeiAction, &AddBangWeiAction)
        .method(TRoomRule::GetRoomTypeByID, &GetRoomTypeByID)
        .method(TRoomRule::GetRoomCostTypeByTypeID, &GetRoomCostTypeByTypeID)
        .method(TRoomRule::SaveRoomType, &SaveRoomType)
        .method(TRoomRule::SaveRoomArea, &SaveRoomArea)
        .method(TRoomRule::GetRoomSeat, &GetRoomSeat)
        .method(TRoomRule::SaveRoomSeat, &SaveRoomSeat)
        .method(TRoomRule::GetAllXunling, &GetAllXunling)
        .method(TRoomRule::SaveXunling, &SaveXunling)
        .method(TRoomRule::SaveCall, &SaveCall)
        .method(TRoomRule::GetAllRoomCheckLog, &GetAllRoomCheckLog)
        // Nothing in the stations calls these.
        .notSupported(TRoomRule::GetRoomIDByShopID)
        .notSupported(TRoomRule::GetShowIDByID)
        .notSupported(TRoomRule::GetRoomIstake)
        .notSupported(TRoomRule::GetRoomSateById)
        .notSupported(TRoomRule::GetAllRoomSateByShopId)
        .notSupported(TRoomRule::GetRoomSatePlusById)
        .notSupported(TRoomRule::CheckIsAutoMutingByRoomId)
        .notSupported(TRoomRule::SaveRoomCheckLog);
}
