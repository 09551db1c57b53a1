/*
 * Holds the reminder schemes in a client data set whose change log collects additions, edits and
 * deletions until Save sends them as one delta. The editing methods work on the current row and
 * post at once, so the caller has to place the cursor first. Rooms are passed in and out as
 * positions in m_rooms but stored as quoted ids, so the room list has to be loaded before they are
 * translated.
 */
#include "RemindSchemeLogic.h"
#include "RoomSetupRules.h"

#include "NewRowIds.h"
#include "SharedLookups.h"
#include "proxies/RemindSchemeRuleClient.h"
#include "proxies/RoomRuleClient.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace remind_scheme_logic {
// Handed to FillNewAutoIDs in Save when new schemes get their keys.
constexpr int kRemindSchemeTable = 87;
} // namespace remind_scheme_logic

void TRemindSchemeLogic::Load(const QString& aShops)
{
    Schemes.SetData(TRemindSchemeRuleClient().GetByShopID(aShops));
    Schemes.First();
}

// An appended or already edited row can be written as it is; Edit is called only from browse
// state.
void TRemindSchemeLogic::editRow()
{
    if (Schemes.State() != dsInsert && Schemes.State() != dsEdit)
        Schemes.Edit();
}

void TRemindSchemeLogic::Add(const QString& aShopID)
{
    Schemes.CheckBrowseMode();
    Schemes.Append();
    // Provisional keys run -1000, -999 and so on, keeping new rows apart until Save replaces them.
    // The counter is not reset by Load.
    Schemes.FieldByName(u"F_AUTOID")->SetAsInteger(m_nextKey++);
    Schemes.FieldByName(u"F_STATE")->SetAsInteger(1);
    Schemes.FieldByName(u"F_TYPE")->SetAsInteger(0);
    Schemes.FieldByName(u"F_INTERVALMINUTE")->SetAsInteger(30);
    if (!aShopID.isEmpty())
        Schemes.FieldByName(u"F_SHOPID")->SetAsString(aShopID);
    Schemes.Post();
}

void TRemindSchemeLogic::SetKind(int aKind)
{
    if (Schemes.IsEmpty())
        return;
    editRow();
    Schemes.FieldByName(u"F_TYPE")->SetAsInteger(aKind);
    // Going from kind 1 to 2 keeps the rooms, while going to 0 and back loses them.
    if (aKind == 0)
        Schemes.FieldByName(u"F_ROOMID")->Clear();
    Schemes.Post();
}

bool TRemindSchemeLogic::TakesRooms() const
{
    const TField* kind = Schemes.FindField(u"F_TYPE");
    return !Schemes.IsEmpty() && kind && !kind->IsNull() && kind->AsInteger() != 0;
}

bool TRemindSchemeLogic::SetChosenRooms(const QList<int>& aPositions)
{
    if (Schemes.IsEmpty())
        return false;
    QStringList ids;
    for (int p : aPositions)
        if (p >= 0 && p < m_rooms.size())
            ids << m_rooms[p];
    // The ids are checked before editRow, so a refusal leaves the row untouched and no edit open.
    const std::optional<QString> quoted = RoomSetupRules::QuotedRooms(ids);
    if (!quoted)
        return false;
    editRow();
    // No rooms is stored as null, not as empty text, the same as after SetKind(0).
    if (quoted->isEmpty())
        Schemes.FieldByName(u"F_ROOMID")->Clear();
    else
        Schemes.FieldByName(u"F_ROOMID")->SetAsString(*quoted);
    Schemes.Post();
    return true;
}

// Translates the stored ids back to positions, leaving out ids that are not in m_rooms. With rooms
// A, B, C and C, A stored, the search gives 2, 0 and the sort returns 0, 2.
QList<int> TRemindSchemeLogic::ChosenRooms() const
{
    QList<int> out;
    const TField* rooms = Schemes.FindField(u"F_ROOMID");
    if (Schemes.IsEmpty() || !rooms || rooms->IsNull())
        return out;
    for (const QString& id : RoomSetupRules::RoomsOf(rooms->AsString()))
        if (const qsizetype at = m_rooms.indexOf(id); at >= 0)
            out << int(at);
    std::sort(out.begin(), out.end());
    return out;
}

void TRemindSchemeLogic::Delete()
{
    if (Schemes.State() == dsInsert || Schemes.State() == dsEdit) {
        Schemes.Cancel();
        return;
    }
    if (!Schemes.IsEmpty())
        Schemes.Delete();
}

TRemindSchemeLogic::Outcome TRemindSchemeLogic::Save(QString& oMessage)
{
    // An edit still open has to be ended first, or it would be missing from the count and the
    // delta.
    Schemes.CheckBrowseMode();
    if (Schemes.ChangeCount() == 0)
        return Outcome::Nothing;
    // The keys have to be in place before Delta is read, since the delta carries them to the
    // server.
    FillNewAutoIDs(Schemes, remind_scheme_logic::kRemindSchemeTable, 1);
    int errors = 0;
    QString message;
    TRemindSchemeRuleClient().Save(Schemes.Delta(), errors, message);
    if (errors != 0) {
        oMessage = u"保存错误:"_s + message;
        return Outcome::Failed;
    }
    // Merging empties the log, so a second Save returns Nothing. After a failure it is skipped and
    // the changes remain to be sent.
    Schemes.MergeChangeLog();
    return Outcome::Saved;
}

QList<std::pair<QString, QString>> TRemindSchemeLogic::LoadRooms(const QString& aShopID)
{
    TClientDataSet rooms;
    rooms.SetData(TRoomRuleClient().GetByShopID(aShopID));
    QList<std::pair<QString, QString>> out;
    // m_rooms is rebuilt in the same loop as the result, so position i means the same room in
    // both.
    m_rooms.clear();
    for (rooms.First(); !rooms.Eof(); rooms.Next()) {
        const QString id = rooms.FieldByName(u"F_ID")->AsString();
        out.append({rooms.FieldByName(u"F_SHOWID")->AsString(), id});
        m_rooms << id;
    }
    return out;
}

OleVariant TRemindSchemeLogic::ReadNotes(const QString& aStart, const QString& aEnd,
                                         const QString& aShops, const QString& aWorkerID)
{
    const QString typed = aWorkerID.trimmed();
    QString archives;
    if (!typed.isEmpty()) {
        archives = GetArchivesIDByWorkerID(typed);
        // A number with no archive entry is searched for as typed, because an empty value would
        // look like no worker given.
        if (archives.isEmpty())
            archives = typed;
    }
    return TRemindSchemeRuleClient().GetRemindNotes(
        aStart.isEmpty() ? u"1900-01-01 00:00:00"_s : aStart,
        aEnd.isEmpty() ? u"3000-01-01 00:00:00"_s : aEnd, aShops, archives);
}
