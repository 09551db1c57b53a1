/*
 * Moves room set-up data between client data sets and the server's rule clients: the room list,
 * one edited room, its seats, the floors and the areas. A load replaces a data set's content;
 * edits then stay in its change log until a save sends Delta() and checks the error count that
 * comes back. After a good save the floors and areas merge their log and keep their rows, while
 * the edited room and the seats are read again. The room editor also reloads its choice lists
 * whenever the room or its shop changes, because they depend on the shop.
 */
#include "RoomLogic.h"
#include "RoomSetupParts.h"

#include "DataSetRoutines.h"
#include "NewRowIds.h"
#include "datamodules/SharedMemoryDataUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/FloorRuleClient.h"
#include "proxies/RoomRuleClient.h"

using namespace Qt::StringLiterals;

namespace room_logic {

constexpr int kRoomTable = 113;
constexpr int kRoomSeatTable = 173;
constexpr int kRoomTypes = 4;
constexpr int kFloorTable = 48;

// A column the rows do not have is skipped without notice, so defaults can be offered for fields
// that may be absent. Fields the logic cannot do without go through FieldByName instead.
void setIf(TClientDataSet& ds, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetValue(aValue);
}

} // namespace room_logic

namespace RL = room_logic;

void TRoomListLogic::Load(const QString& aShops)
{
    Rooms.SetData(TRoomRuleClient().GetVByShopIDList(aShops));
}

QString TRoomListLogic::Delete(const QString& aID)
{
    QString message;
    // The server deletes first, and the local row goes only after it agreed, so a refused room
    // stays in the list. The merge then drops the local delete from the change log, since the
    // server already has it.
    if (TRoomRuleClient().DeleteByID(aID, message)) {
        if (Rooms.Locate(u"F_ID"_s, OleVariant(aID)))
            Rooms.Delete();
        Rooms.MergeChangeLog();
        return {};
    }
    return u"删除失败！"_s + message;
}

bool TRoomListLogic::UpdateState(const QString& aShops, const QString& aStationShopID)
{
    TRoomRuleClient rooms;
    if (!rooms.UpdateState(aShops))
        return false;
    // Other stations are notified only after the update succeeded.
    rooms.AsyncNotifyGenerateRoom(aStationShopID);
    return true;
}

void TRoomListLogic::PushRooms()
{
    TSharedMemoryDataRule::PushRoomToMemoryData();
}

void TRoomEditLogic::loadChoices(const QString& aShopID)
{
    RoomTypes.SetData(TBaseInfoRuleClient().GetAllByShopID(RL::kRoomTypes, true, true, aShopID));
    Floors.SetData(TFloorRuleClient().GetByShopID(aShopID));
    Areas.SetData(TRoomRuleClient().GetRoomArea(aShopID));
}

QList<std::pair<QString, QString>> TRoomEditLogic::TypeChoices() const
{
    QList<std::pair<QString, QString>> out;
    TClientDataSet walk;
    // Walking a clone leaves the current record of RoomTypes where it was, which also lets the
    // method be const. The cast is there only because CloneCursor takes a non-const source.
    walk.CloneCursor(const_cast<TClientDataSet*>(&RoomTypes), true);
    const QString shop = RoomSetupParts::Text(Room, u"F_SHOPID");
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString own = RoomSetupParts::Text(walk, u"F_SHOPID");
        // Types of the room's shop and types without a shop.
        if (own.isEmpty() || own == shop)
            out.append(
                {RoomSetupParts::Text(walk, u"F_ID"), RoomSetupParts::Text(walk, u"F_NAME")});
    }
    return out;
}

QList<std::pair<QString, QString>> TRoomEditLogic::FloorChoices() const
{
    QList<std::pair<QString, QString>> out;
    // A room without a shop is offered no floors, whatever Floors holds.
    if (RoomSetupParts::Text(Room, u"F_SHOPID").isEmpty())
        return out;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&Floors), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out.append(
            {RoomSetupParts::Text(walk, u"F_AUTOID"), RoomSetupParts::Text(walk, u"F_NAME")});
    return out;
}

QStringList TRoomEditLogic::AreaChoices() const
{
    QStringList out;
    TClientDataSet walk;
    walk.CloneCursor(const_cast<TClientDataSet*>(&Areas), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        out << RoomSetupParts::Text(walk, u"F_NAME");
    return out;
}

void TRoomEditLogic::Open(const QString& aID, const QString& aStationShopID)
{
    m_id = aID;
    m_stationShop = aStationShopID;
    // Asked for a new room too: the answer brings the fields, and the branch below empties the
    // rows and appends one with defaults.
    Room.SetData(TRoomRuleClient().GetByID(aID));
    if (aID.isEmpty()) {
        Room.EmptyDataSet();
        Room.Append();
        RL::setIf(Room, u"F_STATE", OleVariant(u"空闲"_s));
        RL::setIf(Room, u"F_AMOUNT", OleVariant(4));
        for (const char16_t* f :
             {u"F_CHECKINAMOUNT", u"F_ISCHARGE", u"F_ISTAKE", u"F_ISAUTOTEAREMIND",
              u"F_ISCHECKOUTALL", u"F_ISLEAST", u"F_ISAUDIOMUTING"})
            RL::setIf(Room, QStringView(f), OleVariant(0));
        RL::setIf(Room, u"F_LEAST", OleVariant(Currency()));
        if (!aStationShopID.isEmpty())
            RL::setIf(Room, u"F_SHOPID", OleVariant(aStationShopID));
    } else {
        Room.First();
    }
    // Must follow the shop default above, because the lists are read for the room's shop and
    // TypeChoices compares against it. With type T1 of shop 01, T2 without a shop and T3 of shop
    // 02, a new room of shop 02 starts with T2, the first that fits.
    loadChoices(RoomSetupParts::Text(Room, u"F_SHOPID"));
    if (aID.isEmpty()) {
        const auto types = TypeChoices();
        if (!types.isEmpty())
            RL::setIf(Room, u"F_ROOMTYPEID", OleVariant(types.first().first));
    }
}

void TRoomEditLogic::SetShop(const QString& aShopID)
{
    // A stored room is not in edit state after Open, so it is put there before its fields are
    // written.
    if (Room.State() != dsInsert && Room.State() != dsEdit)
        Room.Edit();
    if (aShopID.isEmpty())
        Room.FieldByName(u"F_SHOPID")->Clear();
    else
        Room.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    // The stored key belongs to a floor of the former shop and would not be in the new list.
    if (TField* floor = Room.FindField(u"F_FLOORAUTOID"))
        floor->Clear();
    loadChoices(aShopID);
}

TRoomEditLogic::TSaved TRoomEditLogic::Save(bool aKeepRoom)
{
    TSaved out;
    if (RoomSetupParts::Text(Room, u"F_SHOWID").isEmpty()) {
        out.message = u"房号不能为空！"_s;
        out.focusNumber = true;
        return out;
    }
    if (Room.State() != dsInsert && Room.State() != dsEdit)
        Room.Edit();
    // The id is asked for only while the field is blank, so a retry after a failed save uses the
    // id already taken.
    if (IsNew() && RoomSetupParts::Text(Room, u"F_ID").isEmpty())
        Room.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(RL::kRoomTable, m_stationShop));
    Room.Post();
    // Room numbers are cut to what the boards show.
    const QString shown = RoomSetupParts::Text(Room, u"F_SHOWID");
    if (const QString cut = LeftStrDBCS(shown, 10); cut != shown) {
        Room.Edit();
        Room.FieldByName(u"F_SHOWID")->SetAsString(cut);
        Room.Post();
    }
    // Without changes the server is not called, yet the result still counts as saved and the room
    // is opened again.
    if (Room.ChangeCount() > 0) {
        TRoomRuleClient rooms;
        int errors = 0;
        QString message;
        rooms.Save(Room.Delta(), errors, message);
        if (errors != 0) {
            out.message = u"保存信息时有错误产生，请检查！"_s + message;
            return out;
        }
        rooms.AsyncNotifyGenerateRoom(m_stationShop);
    }
    out.saved = true;
    // The id is copied out before Open replaces the row. Open also resets m_id: keeping the room
    // makes a new one a stored one, so IsNew() turns false; an empty id starts the next new room.
    const QString saved = RoomSetupParts::Text(Room, u"F_ID");
    Open(aKeepRoom ? saved : QString(), m_stationShop);
    return out;
}

void TRoomSeatLogic::Load(const QString& aStationShopID, const QString& aRoomID)
{
    m_shop = aStationShopID;
    m_room = aRoomID;
    Seats.SetData(TRoomRuleClient().GetRoomSeat(aStationShopID, aRoomID));
}

QString TRoomSeatLogic::save(const QString& aPrefix)
{
    if (Seats.ChangeCount() == 0) {
        Load(m_shop, m_room);
        // This text doubles as a signal: DeleteCurrent compares with the same literal, so the two
        // must change together.
        return u"未修改数据"_s;
    }
    int errors = 0;
    QString message;
    TRoomRuleClient().SaveRoomSeat(Seats.Delta(), errors, message);
    if (errors != 0)
        return aPrefix + message;
    Load(m_shop, m_room);
    return {};
}

QString TRoomSeatLogic::Confirm(bool aEditing, const QString& aSeat, const QString& aSeatNumber,
                                const QString& aRemark)
{
    // A clash in either the number or the shown name is enough. If the room has seat 3 shown as
    // A3, adding seat 4 as A3 is refused before an id is taken.
    if (!aEditing) {
        for (Seats.First(); !Seats.Eof(); Seats.Next())
            if (RoomSetupParts::Text(Seats, u"F_ROOMID") == m_room &&
                (Seats.FieldByName(u"F_SEATID")->AsString() == aSeatNumber ||
                 Seats.FieldByName(u"F_SEATSHOWID")->AsString() == aSeat))
                return u"增加失败:当前房间存在重复的座位号!"_s;
        Seats.Append();
        Seats.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(RL::kRoomSeatTable, m_shop));
        RL::setIf(Seats, u"F_SHOPID", OleVariant(m_shop));
        RL::setIf(Seats, u"F_ROOMID", OleVariant(m_room));
    } else {
        if (Seats.IsEmpty())
            return {};
        Seats.Edit();
    }
    // The parameters come in the other order: aSeatNumber goes to F_SEATID, aSeat to F_SEATSHOWID.
    // Both are strings, so swapped arguments would still compile.
    Seats.FieldByName(u"F_SEATID")->SetAsString(aSeatNumber);
    Seats.FieldByName(u"F_SEATSHOWID")->SetAsString(aSeat);
    RL::setIf(Seats, u"F_REMARK", OleVariant(aRemark));
    Seats.Post();
    return save(aEditing ? u"修改失败:"_s : u"增加失败:"_s);
}

QString TRoomSeatLogic::DeleteCurrent()
{
    if (Seats.IsEmpty())
        return {};
    Seats.Delete();
    const QString refusal = save(u"保存信息时有错误产生，请检查！"_s);
    return refusal == u"未修改数据"_s ? QString() : refusal;
}

void TFloorLogic::Load(const QString& aShopID)
{
    Floors.SetData(TFloorRuleClient().GetByShopID(aShopID));
}

void TFloorLogic::Add(const QString& aShopID)
{
    Floors.CheckBrowseMode();
    Floors.Append();
    // Temporary keys rise from -10000: the first new floor gets -10000, the second -9999. They
    // only keep unsaved rows apart until Save.
    Floors.FieldByName(u"F_AUTOID")->SetAsInteger(m_nextKey++);
    RL::setIf(Floors, u"F_IndependentVoice", OleVariant(0));
    if (!aShopID.isEmpty())
        RL::setIf(Floors, u"F_SHOPID", OleVariant(aShopID));
    RL::setIf(Floors, u"F_NAME", OleVariant(QString()));
    Floors.Post();
}

TFloorLogic::Outcome TFloorLogic::Save(QString& oMessage)
{
    Floors.CheckBrowseMode();
    // Has to come before Delta() is taken, so that the change set carries the final keys and not
    // the temporary ones.
    FillNewAutoIDs(Floors, RL::kFloorTable, 1);
    if (Floors.ChangeCount() == 0)
        return Outcome::Nothing;
    int errors = 0;
    QString message;
    TFloorRuleClient().Save(Floors.Delta(), errors, message);
    if (errors != 0) {
        oMessage = u"有错误产生，请检查！"_s + message;
        return Outcome::Failed;
    }
    // After the merge a second Save without edits answers Nothing. A failed save returns earlier
    // and keeps the log, so the changes go out again next time.
    Floors.MergeChangeLog();
    return Outcome::Saved;
}

void TRoomAreaLogic::Load(const QString& aShopID)
{
    Areas.SetData(TRoomRuleClient().GetRoomArea(aShopID));
}

void TRoomAreaLogic::Add(const QString& aShopID)
{
    Areas.CheckBrowseMode();
    // Worked out before the append, so the blank new row is not among those looked at. Unlike a
    // floor's temporary key, this id is not replaced in Save.
    const QString next = GetNextNumericCode(&Areas, u"F_ID"_s);
    Areas.Append();
    Areas.FieldByName(u"F_ID")->SetAsString(next);
    RL::setIf(Areas, u"F_NAME", OleVariant(QString()));
    if (!aShopID.isEmpty())
        RL::setIf(Areas, u"F_SHOPID", OleVariant(aShopID));
    Areas.Post();
}

TRoomAreaLogic::Outcome TRoomAreaLogic::Save(QString& oMessage)
{
    Areas.CheckBrowseMode();
    if (Areas.ChangeCount() == 0)
        return Outcome::Nothing;
    int errors = 0;
    QString message;
    TRoomRuleClient().SaveRoomArea(Areas.Delta(), errors, message);
    // Both a positive count and -1 are treated as failure here.
    if (errors > 0 || errors == -1) {
        oMessage = u"保存失败  "_s + message;
        return Outcome::Failed;
    }
    Areas.MergeChangeLog();
    return Outcome::Saved;
}
