/*
 * Holds one reservation from the moment it is entered until the server has it, and sends the
 * notices that follow. Open reads the shop's parameters and the business day and comes first;
 * SetID then puts a blank or loaded reservation into cdsDestine, which the setters and member
 * lookups change in place. The technicians stay a "/"-separated text until Save checks them and
 * BuildWorkerRows turns them into worker rows, messages and, where the shop wants it, extra
 * reservations. SaveDestine sends the change logs of the three data sets in one call and merges
 * them only after success, because the notices are picked from what those logs mark as inserted.
 */
#include "DestineLogic.h"

#include "AppInfo.h"
#include "DataSetRoutines.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "HandBrandSwitchRoutines.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "WindowServices.h"
#include "WorkerQueueStatisticsRule.h"
#include "catalogue/CatalogueDataSets.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/DestineRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/SmartMessageRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"
#include "proxies/WorkerRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace DestineLogicParts {

const QString kNormal = u"正常"_s;

// A dataset of the catalogue's layout, created empty.
void createLike(TClientDataSet& aDataSet, const QString& aName)
{
    const auto layout = createDataSet(u"TCdsDSSM"_s, aName);
    layout->CreateDataSet();
    aDataSet.Close();
    aDataSet.SetData(layout->Data());
    aDataSet.Open();
}

// F_WORKERID holds the archive id, not the number typed at the desk. F_ID is text because
// BuildWorkerRows first fills it with provisional numbers such as "-10000".
void createWorkerRows(TClientDataSet& aDataSet)
{
    aDataSet.Close();
    aDataSet.FieldDefs().clear();
    aDataSet.AddFieldDef(u"F_ID"_s, ftString, 20);
    aDataSet.AddFieldDef(u"F_DESTINEID"_s, ftString, 20);
    aDataSet.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    aDataSet.AddFieldDef(u"F_AutoID"_s, ftInteger);
    aDataSet.CreateDataSet();
}

void load(TClientDataSet& aDataSet, const OleVariant& aPacket)
{
    aDataSet.Close();
    aDataSet.SetData(aPacket);
    aDataSet.Open();
}

// A set that is not open stays closed, so callers may clear data sets that no lookup has filled
// yet.
void empty(TClientDataSet& aDataSet)
{
    if (aDataSet.Active())
        aDataSet.EmptyDataSet();
}

// A record under the cursor, also one being appended (which the row count leaves out).
bool hasRecord(const TClientDataSet& aDataSet)
{
    return aDataSet.Active() && (aDataSet.State() == dsInsert || !aDataSet.IsEmpty());
}

// No record, a missing field and an empty field all give an empty string; a caller that must tell
// them apart has to ask the data set itself.
QString text(const TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = hasRecord(aDataSet) ? aDataSet.FindField(aField) : nullptr;
    return f ? f->AsString() : QString();
}

// Only a row at rest is put into edit. A row being appended keeps its insert state, so setters
// work alike on new and loaded reservations.
void editing(TClientDataSet& aDataSet)
{
    if (aDataSet.State() == dsBrowse)
        aDataSet.Edit();
}

// The worker numbers of the technicians box, split exactly at "/".
QStringList pieces(const QString& aText)
{
    // Empty parts survive the split: "12//15" gives "12", "" and "15", so every loop over the
    // result skips empty pieces. An empty text gives no piece at all instead of one empty piece.
    return aText.isEmpty() ? QStringList() : aText.split(u'/');
}

// The start of each row of a reservation list, as the warnings show it.
QStringList starts(const OleVariant& aPacket, const QString& aSkipID)
{
    // The packets name the reservation differently: F_DESTINEID is used where the packet has it,
    // F_ID otherwise. An empty aSkipID leaves out nothing.
    TClientDataSet rows;
    rows.SetData(aPacket);
    rows.Open();
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const TField* id = rows.FindField(u"F_DESTINEID");
        if (!id)
            id = rows.FindField(u"F_ID");
        if (!aSkipID.isEmpty() && id && id->AsString() == aSkipID)
            continue;
        out << TDestineLogic::DateTimeText(rows.FieldByName(u"F_STARTDATETIME")->AsDateTime());
    }
    return out;
}

// The channels are replaceable functions in Notices. The senders test each one before calling it,
// so an unset function switches that channel off.
void defaultNotices(TDestineLogic::TNotices& aNotices)
{
    aNotices.WeChat = [](const QString& aArchivesID, const QString& aName, const QString& aTel,
                         const QString& aStart, const QString& aEvent) {
        TWorkerQueueStatisticsRule::PushDestineInfoToWeChat(aArchivesID, aName, aTel, aStart,
                                                            aEvent);
    };
    aNotices.Sms = [](const QString& aNumbers, const QString& aText) {
        TSmsOutbox::Instance().Send(aNumbers, aText, 1);
    };
}

} // namespace DestineLogicParts

namespace DL = DestineLogicParts;

TDestineLogic::TDestineLogic()
{
    DL::createLike(cdsDestine, u"cdsDestine"_s);
    DL::createWorkerRows(cdsDestineWorker);
    DL::createLike(cdsSmartMessage, u"cdsSmartMessage"_s);
    DL::defaultNotices(Notices);
}

TDestineLogic::~TDestineLogic() = default;

QString TDestineLogic::DateTimeText(TDateTime aValue)
{
    return aValue.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

// 14:05 becomes "14点05分", the form that is handed to the voice announcement.
QString TDestineLogic::SpokenTime(TDateTime aStart)
{
    return aStart.toDateTime().toString(u"HH点mm分"_s);
}

// Has to run before the first SetID: NewDestine computes the end of a reservation from the delay
// minutes read here, and SaveDestine reloads the day list with the DayStart and DayEnd found here.
void TDestineLogic::Open(const QString& aBusinessStartTime, const QString& aBusinessEndTime)
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    m_delayMinutes = p.DestineDelayMinutes;
    const QString ids = GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr);
    MinisterCostHeadShipIds = ids.isEmpty() ? u"'$defaultheadshipids$'"_s : ids;

    // The business day: one that passes midnight began yesterday until its end is past. The
    // shop's times may be kept with or without seconds.
    QString day;
    BusinessDayWindow(aBusinessStartTime, aBusinessEndTime, Clock::currentDateTime(), DayStart,
                      DayEnd, day);

    // The rooms are a private copy of the shared list. If the shared list is not open, the copy is
    // not filled and roomShowID falls back to the room's id.
    if (TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoomByShop); rooms && rooms->Active())
        DL::load(cdsDestineRoom, rooms->Data());
    DL::load(cdsOneDayDestine,
             TDestineRuleClient().GetOneDayAllDestineData(DayStart, DayEnd, gShopID));
    DL::empty(cdsSmartMessage);
}

// Clearing the change logs along with the rows keeps the abandoned entry out of the next Delta.
// The layout is rebuilt when cdsDestine is closed or has no fields, since LoadDestine replaces it
// with whatever packet the server returned.
void TDestineLogic::emptyEntry()
{
    if (cdsDestine.FieldCount() == 0 || !cdsDestine.Active())
        DL::createLike(cdsDestine, u"cdsDestine"_s);
    cdsDestine.EmptyDataSet();
    cdsDestine.MergeChangeLog();
    if (!cdsDestineWorker.Active())
        DL::createWorkerRows(cdsDestineWorker);
    cdsDestineWorker.EmptyDataSet();
    cdsDestineWorker.MergeChangeLog();
}

// An empty id starts a new reservation, any other id loads that one. FID also decides what
// SaveDestine does afterwards: keep the reservation open, or clear the entry for the next guest.
void TDestineLogic::SetID(const QString& aID)
{
    FID = aID;
    if (aID.isEmpty()) {
        emptyEntry();
        NewDestine();
        return;
    }
    // Edit comes after the load on purpose. While cdsDestine is in dsBrowse, the member lookups
    // inside LoadDestine leave F_CLIENTID and F_NAME alone; in edit state they would overwrite the
    // stored values. An id that finds no row leaves nothing to edit, and the setters then do
    // nothing.
    LoadDestine(aID);
    if (DL::hasRecord(cdsDestine))
        cdsDestine.Edit();
}

void TDestineLogic::appendDestine(bool aCopyCurrent)
{
    // The values are taken before Append, which moves the cursor to a blank row. State, check
    // mark, user, shop and id are not copied but set anew, so a copy is a reservation in its own
    // right.
    QHash<QString, OleVariant> copied;
    if (aCopyCurrent) {
        for (const char16_t* f : {u"F_NAME", u"F_SURETEL", u"F_CLIENTID", u"F_TELEPHONE",
                                  u"F_ROOMID", u"F_DATETIME", u"F_STARTDATETIME", u"F_ENDDATETIME"})
            copied.insert(QString::fromUtf16(f), cdsDestine.FieldValue(f));
    }
    if (cdsDestine.State() != dsBrowse)
        cdsDestine.Post();
    cdsDestine.Append();
    // One clock reading serves all three times, so the end lies exactly the delay after the start:
    // with 30 minutes, 14:00 gives 14:00 to 14:30. A copy keeps the times of its source instead.
    const TDateTime now = Clock::now();
    for (auto it = copied.cbegin(); it != copied.cend(); ++it)
        if (!it.value().isNull() && !(it.value().toString().isEmpty()))
            cdsDestine.SetFieldValue(it.key(), it.value());
    cdsDestine.FieldByName(u"F_USERID")->SetAsString(gUserName);
    if (!aCopyCurrent) {
        cdsDestine.FieldByName(u"F_DATETIME")->SetAsDateTime(now);
        cdsDestine.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(now);
        cdsDestine.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(now.addSecs(m_delayMinutes * 60));
        if (!FaRoomId.isEmpty())
            cdsDestine.FieldByName(u"F_ROOMID")->SetAsString(FaRoomId);
    }
    cdsDestine.FieldByName(u"F_STATE")->SetAsString(DL::kNormal);
    cdsDestine.FieldByName(u"F_ISCHECKED")->SetAsInteger(0);
    if (!gShopID.isEmpty())
        cdsDestine.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    // The id is fetched now and not at save time, because the worker rows and messages refer to
    // the reservation by it. Each new entry therefore costs a server call, whether it is saved or
    // not.
    cdsDestine.FieldByName(u"F_ID")->SetAsString(
        TAutoIDRuleClient().GetNewStringIDByShop(T_DESTINE, gShopID));
}

void TDestineLogic::NewDestine()
{
    appendDestine(false);
}

void TDestineLogic::LoadDestine(const QString& aID)
{
    TDestineRuleClient proxy;
    DL::load(cdsDestine, proxy.GetByID(aID));
    DL::load(cdsDestineWorker, proxy.GetWorkerIDByID(aID));
    if (!DL::hasRecord(cdsDestine))
        return;
    // The messages of this reservation, so that a technician taken off loses his.
    DL::load(cdsSmartMessage,
             TSmartMessageRuleClient().GetDataByDateTime(
                 gShopID, DateTimeText(cdsDestine.FieldByName(u"F_DATETIME")->AsDateTime()), {}));
    // Delete brings the next row under the cursor, so Next is called only for rows that stay;
    // calling it after both would skip a row.
    for (cdsSmartMessage.First(); !cdsSmartMessage.Eof();) {
        if (DL::text(cdsSmartMessage, u"F_CORRELATIONID"_s) != aID)
            cdsSmartMessage.Delete();
        else
            cdsSmartMessage.Next();
    }
    // The deletions above only narrow the local list. Without this merge they would count as
    // changes, and the next save would ask the server to delete the messages of other
    // reservations.
    cdsSmartMessage.MergeChangeLog();
    WorkersText.clear();
    refillWorkersText();
    // The search by number fills cdsClientLike and chooses its first hit. The client id stored in
    // the reservation is applied afterwards, so that it wins when several members share the number
    // or the number now finds someone else.
    FindMemberByPhone(DL::text(cdsDestine, u"F_SURETEL"_s));
    LoadMemberAndHistory(DL::text(cdsDestine, u"F_CLIENTID"_s));
    ChosenClientID = DL::text(cdsDestine, u"F_CLIENTID"_s);
}

// Lists only the technicians of the reservation under the cursor, since cdsDestineWorker can also
// hold rows of copies made by appendDestine. A technician whose number is not found is shown by
// his archive id.
void TDestineLogic::refillWorkersText()
{
    QStringList numbers;
    const QString id = DL::text(cdsDestine, u"F_ID"_s);
    for (cdsDestineWorker.First(); !cdsDestineWorker.Eof(); cdsDestineWorker.Next()) {
        if (DL::text(cdsDestineWorker, u"F_DESTINEID"_s) != id)
            continue;
        const QString archive = DL::text(cdsDestineWorker, u"F_WORKERID"_s);
        const QString number = FindWorkerIDByArchivesID(archive);
        numbers << (number.isEmpty() ? archive : number);
    }
    WorkersText = numbers.join(u'/');
}

// FaRoomId is kept, so the blank entry that SetID creates starts in the same room again.
void TDestineLogic::Reset()
{
    WorkersText.clear();
    DL::empty(cdsClientLike);
    DL::empty(cdsVMember);
    DL::empty(cdsHistoryDestin);
    ChosenClientID.clear();
    SetID(QString());
}

// Uses only its arguments and local data sets and returns bare packets, so the search can run off
// the user-interface thread. That is why the shop is passed in. ApplyMemberLookup then moves the
// packets into the data sets the window shows and belongs on the window's own thread.
TDestineLogic::TMemberLookup TDestineLogic::LookUpMember(const QString& aText,
                                                         const QString& aShopID)
{
    TMemberLookup out;
    out.Text = aText;
    if (aText.isEmpty())
        return out;
    TClientRuleClient clients;
    out.ClientLike = clients.GetByNamePhoneMoveTelNameABC(aText.toUpper());
    TClientDataSet found;
    found.SetData(out.ClientLike);
    found.Open();
    TDestineRuleClient destines;
    // Nobody found: Member stays null and the history is searched by the typed text as a telephone
    // number. With several hits only the first one's member data and history are fetched;
    // ChooseMember loads another on demand.
    if (found.IsEmpty()) {
        out.History = destines.GetDestineByTelephone(aText, aShopID, 5);
        return out;
    }
    found.First();
    const QString id = found.FieldByName(u"F_ID")->AsString();
    out.Member = clients.GetVByID(id);
    out.History = destines.GetDestineByClientID(id, aShopID, 5);
    return out;
}

// Returns how many members matched. An empty search text returns 0 and leaves everything as it
// was, whereas a search without hits clears the chosen member. F_CLIENTID is written only while
// the reservation is being edited or appended.
int TDestineLogic::ApplyMemberLookup(const TMemberLookup& aLookup)
{
    if (aLookup.Text.isEmpty())
        return 0;
    DL::load(cdsClientLike, aLookup.ClientLike);
    const int count = cdsClientLike.RecordCount();
    if (count == 0) {
        ChosenClientID.clear();
        DL::empty(cdsVMember);
    } else {
        cdsClientLike.First();
        ChosenClientID = cdsClientLike.FieldByName(u"F_ID")->AsString();
        if (cdsDestine.State() != dsBrowse)
            cdsDestine.FieldByName(u"F_CLIENTID")->SetAsString(ChosenClientID);
        DL::load(cdsVMember, aLookup.Member);
    }
    DL::load(cdsHistoryDestin, aLookup.History);
    // A guest who is no member but has reserved before gets the name from the first history row,
    // which replaces what F_NAME held.
    if (count == 0 && cdsDestine.State() != dsBrowse && !cdsHistoryDestin.IsEmpty()) {
        cdsHistoryDestin.First();
        cdsDestine.FieldByName(u"F_NAME")->SetAsString(DL::text(cdsHistoryDestin, u"F_NAME"_s));
    }
    return count;
}

// True only for exactly one match. With several the result is false, although the first of them
// has already been applied.
bool TDestineLogic::FindMemberByPhone(const QString& aText)
{
    return ApplyMemberLookup(LookUpMember(aText, gShopID)) == 1;
}

void TDestineLogic::LoadMemberAndHistory(const QString& aKey)
{
    if (aKey.isEmpty())
        DL::empty(cdsVMember);
    else
        DL::load(cdsVMember, TClientRuleClient().GetVByID(aKey));
    TDestineRuleClient destines;
    if (!cdsVMember.IsEmpty()) {
        DL::load(cdsHistoryDestin, destines.GetDestineByClientID(aKey, gShopID, 5));
        return;
    }
    // The same key serves twice: GetVByID tried it as a client id, and if that found nobody it is
    // now taken for a telephone number. With an empty key the reservation's own F_TELEPHONE is
    // used, and without that the history is emptied.
    const QString number = aKey.isEmpty() ? DL::text(cdsDestine, u"F_TELEPHONE"_s) : aKey;
    if (number.isEmpty()) {
        DL::empty(cdsHistoryDestin);
        return;
    }
    DL::load(cdsHistoryDestin, destines.GetDestineByTelephone(number, gShopID, 5));
    if (cdsDestine.State() != dsBrowse && !cdsHistoryDestin.IsEmpty()) {
        cdsHistoryDestin.First();
        cdsDestine.FieldByName(u"F_NAME")->SetAsString(DL::text(cdsHistoryDestin, u"F_NAME"_s));
    }
}

// ChosenClientID follows the selection at once, but the reservation gets the client id only after
// the member has really been loaded. The name comes from the search list if the member is in it,
// else from the member record.
void TDestineLogic::ChooseMember(const QString& aClientID)
{
    ChosenClientID = aClientID;
    if (aClientID.isEmpty() || cdsDestine.State() == dsBrowse)
        return;
    LoadMemberAndHistory(aClientID);
    if (cdsVMember.IsEmpty())
        return;
    cdsDestine.FieldByName(u"F_CLIENTID")->SetAsString(aClientID);
    if (cdsClientLike.Active() && cdsClientLike.Locate(u"F_ID"_s, OleVariant(aClientID)))
        cdsDestine.FieldByName(u"F_NAME")->SetAsString(DL::text(cdsClientLike, u"F_NAME"_s));
    else
        cdsDestine.FieldByName(u"F_NAME")->SetAsString(DL::text(cdsVMember, u"F_NAME"_s));
}

QString TDestineLogic::HistoryCaption() const
{
    const int n = cdsHistoryDestin.Active() ? cdsHistoryDestin.RecordCount() : 0;
    return u"历史记录("_s + QString::number(n) + u')';
}

QString TDestineLogic::Text(const QString& aField) const
{
    return DL::text(cdsDestine, aField);
}

void TDestineLogic::SetText(const QString& aField, const QString& aValue)
{
    if (!DL::hasRecord(cdsDestine))
        return;
    DL::editing(cdsDestine);
    TField* f = cdsDestine.FieldByName(aField);
    // An empty text is stored as null, not as an empty string.
    if (aValue.isEmpty())
        f->Clear();
    else
        f->SetAsString(aValue);
}

TDateTime TDestineLogic::Start() const
{
    return DL::hasRecord(cdsDestine) ? cdsDestine.FieldByName(u"F_STARTDATETIME")->AsDateTime()
                                     : TDateTime();
}

// Moves the end along with the start, discarding an end set before; to keep a special end, call
// SetEnd afterwards. With a delay of 30 minutes, a start at 20:00 sets the end to 20:30.
void TDestineLogic::SetStart(TDateTime aStart)
{
    if (!DL::hasRecord(cdsDestine))
        return;
    DL::editing(cdsDestine);
    cdsDestine.FieldByName(u"F_STARTDATETIME")->SetAsDateTime(aStart);
    cdsDestine.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(aStart.addSecs(m_delayMinutes * 60));
}

void TDestineLogic::SetEnd(TDateTime aEnd)
{
    if (!DL::hasRecord(cdsDestine))
        return;
    DL::editing(cdsDestine);
    cdsDestine.FieldByName(u"F_ENDDATETIME")->SetAsDateTime(aEnd);
}

namespace DestineLogicParts {

// Keeps the text as typed when it is in range, without padding. With a maximum of 23, "27" gives
// "23", "7" stays "7", "-3" gives "00", a blank text comes back unchanged and "ab" throws
// EConvertError.
QString clampTo(const QString& aText, int aMax)
{
    if (aText.trimmed().isEmpty())
        return aText;
    bool ok = false;
    const int v = aText.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(u"'%1' 不是有效的整数"_s.arg(aText));
    if (v >= aMax)
        return QString::number(aMax);
    if (v < 0)
        return u"00"_s;
    return aText;
}

} // namespace DestineLogicParts

QString TDestineLogic::ClampHour(const QString& aText)
{
    return DL::clampTo(aText, 23);
}

QString TDestineLogic::ClampMinute(const QString& aText)
{
    return DL::clampTo(aText, 59);
}

QStringList TDestineLogic::HourItems()
{
    QStringList out;
    // Runs from 10 to 33 and takes the remainder by 24, so the list begins at "10", goes on to
    // "23" and ends with "00" to "09": each hour once, starting in the morning.
    for (int h = 10; h < 34; ++h)
        out << QString::number(h % 24).rightJustified(2, u'0');
    return out;
}

QStringList TDestineLogic::MinuteItems()
{
    return {u"00"_s, u"05"_s, u"10"_s, u"15"_s, u"20"_s, u"25"_s,
            u"30"_s, u"35"_s, u"40"_s, u"45"_s, u"55"_s};
}

void TDestineLogic::ApplyQuickTime(const QDate& aDate, const QString& aHour, const QString& aMinute)
{
    if (aHour.trimmed().isEmpty() || aMinute.trimmed().isEmpty())
        return;
    // Clamping first keeps QTime valid: hour "25" and minute "75" become 23:59. Text that is not a
    // number throws before the start is touched.
    const QTime time(ClampHour(aHour).toInt(), ClampMinute(aMinute).toInt());
    SetStart(TDateTime::fromDateTime(aDate, time));
}

// A room that is not in the list, or has no show id, is named by its id, so the message to the
// technician does not carry a blank room.
QString TDestineLogic::roomShowID(const QString& aRoomID) const
{
    if (cdsDestineRoom.Active()) {
        const OleVariant show = const_cast<TClientDataSet&>(cdsDestineRoom)
                                    .Lookup(u"F_ID"_s, {OleVariant(aRoomID)}, u"F_SHOWID"_s);
        if (!show.isNull() && !show.toString().isEmpty())
            return show.toString();
    }
    return aRoomID;
}

// There are two kinds of result. aStop names a technician who makes saving impossible, and the
// check ends at the first one with an empty list. Otherwise the returned lines are warnings which
// the desk may override.
QStringList TDestineLogic::CheckWorkers(QString& aStop) const
{
    aStop.clear();
    QStringList lines;
    const TDateTime start = Start();
    // The delay reaches to both sides of the start: for 20:00 and 30 minutes, reservations from
    // 19:30 to 20:30 are asked for.
    const qint64 delay = qint64(m_delayMinutes) * 60;
    const QString from = DateTimeText(start.addSecs(-delay));
    const QString to = DateTimeText(start.addSecs(delay));
    const QString self = DL::text(cdsDestine, u"F_ID"_s);
    TDestineRuleClient destines;
    for (const QString& piece : DL::pieces(WorkersText)) {
        if (piece.isEmpty())
            continue;
        const QString archive = GetShopArchivesIDByWorkerID(piece);
        // The lookup reports a technician of another shop by this fixed text in place of an id, so
        // it has to be tested before the value is used as an archive id.
        if (archive == u"非本店员工"_s) {
            aStop = u"员工["_s + piece + u"]非本店员工！"_s;
            return {};
        }
        if (archive.isEmpty()) {
            aStop = u"员工["_s + piece + u"]不存在！请检查"_s;
            return {};
        }
        QString number = FindWorkerIDByArchivesID(archive);
        if (number.isEmpty())
            number = piece;
        // The reservation being changed does not overlap itself.
        for (const QString& at :
             DL::starts(destines.GetWorkerDestineInfoByDate(from, to, archive, gShopID), self))
            lines << u"员工: "_s + number + u" 在["_s + at + u"] 已经有预约!"_s;
        for (const QString& at : DL::starts(destines.GetExpiredByWorker(archive), self))
            lines << u"员工: "_s + number + u" 在["_s + at + u"] 曾有过期预约!"_s;
        const QString place = GetWorkerClockPlace(piece, false);
        if (!place.isEmpty())
            lines << u"技师正在房间["_s + place + u"]上钟"_s;
    }
    return lines;
}

// The format is cut at its marks and joined again, so a "%s" inside an argument is not filled in
// turn. A mark without an argument becomes empty and surplus arguments are ignored: "a%sb%s" with
// only "1" gives "a1b".
QString TDestineLogic::FillPercentS(const QString& aFormat, const QStringList& aArgs)
{
    const QStringList parts = aFormat.split(u"%s"_s);
    QString out = parts.first();
    for (int i = 1; i < parts.size(); ++i)
        out += (i - 1 < aArgs.size() ? aArgs[i - 1] : QString()) + parts[i];
    return out;
}

QString TDestineLogic::FillGuestTemplate(const QString& aTemplate, const QString& aClientID,
                                         const QString& aName, const QString& aRoomID,
                                         const QString& aStart)
{
    static const QRegularExpression marks(u"\\[(卡号|姓名|房间|时间)\\]"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    // One pass over the template: "at" marks the end of the last match, and the text between
    // matches is copied as it is. An inserted name that itself contains "[时间]" is therefore not
    // replaced again. The pattern admits four words only, so the last branch can only be the time.
    for (auto it = marks.globalMatch(aTemplate); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(aTemplate).mid(at, m.capturedStart() - at);
        const QString word = m.captured(1);
        out += word == u"卡号"_s   ? aClientID
               : word == u"姓名"_s ? aName
               : word == u"房间"_s ? aRoomID
                                   : aStart;
        at = m.capturedEnd();
    }
    out += QStringView(aTemplate).mid(at);
    return out;
}

// Compares the typed technicians with the existing rows: matched ones are struck from "left",
// unmatched rows are deleted, and what remains in "left" is new. With rows for 12 and 15 and the
// text "15/18", 12 goes, 15 stays and 18 is added. Each row strikes one piece only. The pieces
// must have passed CheckWorkers, as they are not checked again here.
void TDestineLogic::BuildWorkerRows()
{
    cdsDeleteWorker.clear();
    QStringList left = DL::pieces(WorkersText);
    if (cdsDestine.State() != dsBrowse)
        cdsDestine.Post();
    bool keepsOne = false;
    for (cdsDestineWorker.First(); !cdsDestineWorker.Eof();) {
        const QString archive = DL::text(cdsDestineWorker, u"F_WORKERID"_s);
        const QString destine = DL::text(cdsDestineWorker, u"F_DESTINEID"_s);
        qsizetype listed = -1;
        for (qsizetype i = 0; i < left.size() && listed < 0; ++i)
            if (!left[i].isEmpty() && GetArchivesIDByWorkerID(left[i]) == archive)
                listed = i;
        if (listed >= 0) {
            left.removeAt(listed);
            keepsOne = true;
            cdsDestineWorker.Next();
            continue;
        }
        // The archive id is remembered because the row is about to go, and SaveDestine still has
        // to send this technician the cancellation. His message for this reservation is deleted
        // with it.
        cdsDeleteWorker << archive;
        if (cdsSmartMessage.Active() &&
            cdsSmartMessage.Locate(u"F_WORKERID;F_CORRELATIONID"_s,
                                   {OleVariant(archive), OleVariant(destine)}))
            cdsSmartMessage.Delete();
        cdsDestineWorker.Delete();
    }

    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    // Provisional ids count up from here until SaveDestine lets FillNewAutoIDs go over them. The
    // message takes the number after the increment: the first worker row has -10000 and its
    // message -9999. The two lie in different data sets, so the next row's -9999 does not collide.
    int number = -10000;
    int made = 0;
    // With IsDestineIDMulti, a new reservation for "12/15" gives 12 the entry's own row and 15 a
    // copy with its own id; without it both worker rows refer to the same reservation.
    for (const QString& piece : std::as_const(left)) {
        if (piece.isEmpty())
            continue;
        // One reservation per technician: every technician after the first, and every one
        // added to a reservation that keeps a technician, gets a copy of his own.
        if (p.IsDestineIDMulti && (made > 0 || keepsOne))
            appendDestine(true);
        if (cdsDestine.State() != dsBrowse)
            cdsDestine.Post();
        ++made;
        // Read on each round, because appendDestine may just have made a copy the current row.
        const QString destine = DL::text(cdsDestine, u"F_ID"_s);
        const QString archive = GetArchivesIDByWorkerID(piece);
        cdsDestineWorker.Append();
        cdsDestineWorker.FieldByName(u"F_ID")->SetAsString(QString::number(number));
        cdsDestineWorker.FieldByName(u"F_DESTINEID")->SetAsString(destine);
        cdsDestineWorker.FieldByName(u"F_WORKERID")->SetAsString(archive);
        cdsDestineWorker.Post();
        ++number;
        // Without a message row the technician gets neither voice, reminder nor SMS, since
        // notifyDestineWorkers starts from the inserted messages. The WeChat notice goes by the
        // worker rows and is still sent.
        if (!p.IsSendSmart)
            continue;
        const QString room = DL::text(cdsDestine, u"F_ROOMID"_s);
        const QString at = DateTimeText(Start());
        const QString message =
            room.isEmpty() ? FillPercentS(u"您在时间[%s]有预约."_s, {at})
                           : FillPercentS(u"您在[%s]房,[%s]有预约."_s, {roomShowID(room), at});
        cdsSmartMessage.Append();
        cdsSmartMessage.FieldByName(u"F_ID")->SetAsString(QString::number(number));
        cdsSmartMessage.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
        cdsSmartMessage.FieldByName(u"F_DATETIME")->SetAsDateTime(Clock::now());
        cdsSmartMessage.FieldByName(u"F_WORKERID")->SetAsString(archive);
        cdsSmartMessage.FieldByName(u"F_TYPE")->SetAsInteger(1);
        cdsSmartMessage.FieldByName(u"F_ISREADED")->SetAsInteger(p.SmartMessageRemindType != 0);
        cdsSmartMessage.FieldByName(u"F_CORRELATIONID")->SetAsString(destine);
        cdsSmartMessage.FieldByName(u"F_MESSAGE")->SetAsString(message);
        cdsSmartMessage.Post();
    }
}

TDestineLogic::TSaveResult TDestineLogic::Save()
{
    TSaveResult result = TSaveResult::NothingChanged;
    const auto refresh = [&] {
        // The other stations' boards, also after a refused save.
        try {
            TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TDestineForm.AsyncNotifyGenerateRoom"_s);
        }
    };
    // The check and the question come before BuildWorkerRows, so a refusal or a "no" leaves the
    // data sets as they were and the desk can go on editing.
    if (!WorkersText.isEmpty()) {
        QString stop;
        const QStringList warnings = CheckWorkers(stop);
        if (!stop.isEmpty()) {
            MsgBox(stop, MB::ICONINFORMATION);
            return TSaveResult::WorkerRefused;
        }
        // "No" is the default button, so a stray Enter does not confirm a reservation that has
        // warnings.
        if (!warnings.isEmpty() && MsgBox(warnings.join(u'\r') + u'\r' + u"您确认要继续预约吗？"_s,
                                          MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
            return TSaveResult::NotConfirmed;
        BuildWorkerRows();
    }
    result = SaveDestine();
    refresh();
    return result;
}

TDestineLogic::TSaveResult TDestineLogic::SaveDestine()
{
    if (Text(u"F_NAME"_s).trimmed().isEmpty()) {
        MsgBox(u"姓名不能为空！"_s, MB::ICONINFORMATION);
        return TSaveResult::NameMissing;
    }
    if (cdsDestine.State() != dsBrowse)
        cdsDestine.Post();
    if (cdsDestineWorker.State() != dsBrowse)
        cdsDestineWorker.Post();
    // A null packet stands for "nothing changed here". If all three are null, the server is not
    // called.
    const OleVariant destines = cdsDestine.ChangeCount() > 0 ? cdsDestine.Delta() : OleVariant();
    OleVariant workers;
    if (cdsDestineWorker.ChangeCount() > 0) {
        // The final ids must be in place before Delta is taken. BuildWorkerRows adds messages only
        // together with worker rows, so the ids of both are filled in this branch.
        FillNewAutoIDs(cdsDestineWorker, T_DESTINEWORKER, 2);
        FillNewAutoIDsByShop(cdsSmartMessage, T_SmartMessage, 2, gShopID);
        workers = cdsDestineWorker.Delta();
    }
    const OleVariant messages =
        cdsSmartMessage.ChangeCount() > 0 ? cdsSmartMessage.Delta() : OleVariant();
    if (destines.isNull() && workers.isNull() && messages.isNull())
        return TSaveResult::NothingChanged;
    int errors = 0;
    QString message;
    TDestineRuleClient().Save(destines, workers, messages, errors, message);
    // A positive count and -1 both mean failure. No change log has been merged at this point, so
    // the edits stay pending.
    if (errors > 0 || errors == -1) {
        MsgBox(u"有错误产生，请检查！"_s + message, MB::ICONERROR);
        return TSaveResult::Failed;
    }

    // The server said yes: from here on every notice is sent once and none undoes the save.
    QStringList insertedMessages;
    // The new rows are collected before the merges, because a merged row no longer reports
    // usInserted.
    for (cdsSmartMessage.First(); !cdsSmartMessage.Eof(); cdsSmartMessage.Next())
        if (cdsSmartMessage.UpdateStatus() == usInserted)
            insertedMessages << DL::text(cdsSmartMessage, u"F_ID"_s);
    QList<std::pair<QString, QString>> insertedWorkers; // archive, reservation
    for (cdsDestineWorker.First(); !cdsDestineWorker.Eof(); cdsDestineWorker.Next())
        if (cdsDestineWorker.UpdateStatus() == usInserted)
            insertedWorkers.append({DL::text(cdsDestineWorker, u"F_WORKERID"_s),
                                    DL::text(cdsDestineWorker, u"F_DESTINEID"_s)});
    cdsDestine.MergeChangeLog();
    cdsDestineWorker.MergeChangeLog();

    // The log of cdsSmartMessage is still open here: notifyDestineWorkers merges it on each of its
    // ways out.
    notifyDestineWorkers(false, insertedMessages);
    const auto wechat = [this](const QString& aArchive, const QString& aEvent) {
        try {
            if (Notices.WeChat)
                Notices.WeChat(aArchive, Text(u"F_NAME"_s), Text(u"F_SURETEL"_s),
                               DateTimeText(Start()), aEvent);
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TDestineForm.PushDestineInfoToWeChat"_s);
        }
    };
    // The notice takes name, number and start from the current row of cdsDestine, so the cursor
    // goes to the technician's own reservation first.
    for (const auto& [archive, destine] : std::as_const(insertedWorkers)) {
        if (cdsDestine.Locate(u"F_ID"_s, OleVariant(destine)))
            wechat(archive, u"新预约"_s);
    }
    for (const QString& archive : std::as_const(cdsDeleteWorker))
        wechat(archive, u"取消预约"_s);
    // Emptied so that a later save does not send the cancellations again.
    cdsDeleteWorker.clear();

    // A failure here is only logged: the reservation is already stored, and reporting an error
    // would invite a second entry.
    try {
        DL::load(cdsOneDayDestine,
                 TDestineRuleClient().GetOneDayAllDestineData(DayStart, DayEnd, gShopID));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.GetOneDayAllDestineData"_s);
    }
    UpdateWorkerQueue();

    // A changed reservation stays open. Copies and the notices may have moved the cursor, so it
    // returns to FID, and the technicians text is rebuilt from that reservation's rows alone;
    // technicians who received a copy drop out of it.
    if (!FID.isEmpty()) {
        if (cdsDestine.Locate(u"F_ID"_s, OleVariant(FID)))
            cdsDestine.Edit();
        refillWorkersText();
        return TSaveResult::Saved;
    }
    // Only a new reservation sends the guest a text, and it must go out before emptyEntry, because
    // the text is built from the row that is cleared there.
    sendGuestText();
    FID.clear();
    WorkersText.clear();
    ChosenClientID.clear();
    DL::empty(cdsClientLike);
    DL::empty(cdsVMember);
    emptyEntry();
    DL::empty(cdsSmartMessage);
    cdsSmartMessage.MergeChangeLog();
    NewDestine();
    return TSaveResult::Saved;
}

void TDestineLogic::notifyDestineWorkers(bool aCancel, const QStringList& aInserted)
{
    if (aInserted.isEmpty()) {
        cdsSmartMessage.MergeChangeLog();
        return;
    }
    // One try block covers the whole round: if a call fails, the remaining technicians get no
    // notice from here, but the save stands.
    try {
        TClientDataSet* workers = CdsDataSet(&TCdsDSSM::cdsWorkerNatural);
        // The shared technician list is loaded only when it is not open yet, and stays open
        // afterwards. It is needed here for the telephone numbers.
        if (workers && !workers->Active()) {
            workers->SetData(TWorkerRuleClient().GetNaturalByShopID(gShopID));
            if (!workers->Active())
                workers->Open();
        }
        TClientDataSet clocks;
        clocks.SetData(
            TConsumeRuleClient().GetStartUnfinishedList(gShopID, MinisterCostHeadShipIds));
        clocks.Open();
        TClientDataSet states;
        states.SetData(gShopWorkerQueueParameter.IsUseWorkerQueue
                           ? TWorkerQueueRuleClient().GetVByShopID(gShopID, true)
                           : TWorkerQueueRuleClient().GetWorkerStateData(gShopID));
        states.Open();
        const QString roomID = Text(u"F_ROOMID"_s);
        const QString start = DateTimeText(Start());
        for (const QString& id : aInserted) {
            if (!cdsSmartMessage.Locate(u"F_ID"_s, OleVariant(id)))
                continue;
            const QString archive = DL::text(cdsSmartMessage, u"F_WORKERID"_s);
            const QString text = DL::text(cdsSmartMessage, u"F_MESSAGE"_s);
            // A message that contains "已取消" counts as a cancellation even when the caller did not
            // ask for one.
            const bool cancelled = aCancel || text.contains(u"已取消"_s);
            if (gSpeakOption.IsDestine) {
                TKivService::PlayVoice(cancelled ? gSpeakOption.DestineCancel
                                                 : gSpeakOption.Destine,
                                       FindWorkerIDByArchivesID(archive), SpokenTime(Start()),
                                       u"预约"_s, QString(), true, 0);
            }
            // A technician at work is reminded in the room where he is working (ForwardRoomID),
            // while RoomID names the reserved room. He gets no SMS.
            if (clocks.Locate(u"F_WORKERID"_s, OleVariant(archive))) {
                TSmartRemindData remind;
                remind.ForwardRoomID = DL::text(clocks, u"F_ROOMID"_s);
                remind.WorkerID = archive;
                remind.RoomID = roomID;
                remind.Value = start;
                remind.RemindType = cancelled ? SRTDestineCancel : SRTDestine;
                TKivService::SendSmartRemindData(remind);
                continue;
            }
            // Without a state row the value is 0, which is not among the skipped states, so such a
            // technician can still be offered an SMS. The desk is asked for each one separately,
            // with "no" as the default.
            const int state = states.Locate(u"F_WORKERID"_s, OleVariant(archive))
                                  ? states.FieldByName(u"F_WORKERSTATE")->AsInteger()
                                  : 0;
            if (state == 1 || state == 2 || state == 5 || state == 6 || !SmsToRestingWorkers)
                continue;
            if (MsgBox(u"需要为职员["_s + archive + u"]吗?"_s,
                       MB::YESNO | MB::ICONQUESTION | MB::DEFBUTTON2) != IDYES)
                continue;
            const OleVariant phone =
                workers && workers->Active()
                    ? workers->Lookup(u"F_ARCHIVESID"_s, {OleVariant(archive)}, u"F_TELEPHONE"_s)
                    : OleVariant();
            if (!phone.isNull() && !phone.toString().isEmpty() && Notices.Sms)
                Notices.Sms(phone.toString(), text);
        }
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.NotifyDestineWorkers"_s);
    }
    // Stands outside the try so that it also runs after a failure; otherwise the next save would
    // send the same messages to the server again.
    cdsSmartMessage.MergeChangeLog();
}

// Runs only in shops that combine reservations with the technician queue. Errors are logged and
// not passed on, since the reservation is already saved.
void TDestineLogic::UpdateWorkerQueue()
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (!p.IsDestineCombineWorkerQueue)
        return;
    try {
        TWorkerQueueRuleClient queue;
        queue.UpdateWorkerByDate(Clock::currentDateTime().toString(u"HH:mm:ss"_s), gShopID);
        queue.UpdateState(gShopID);
        if (p.IsUseVODMode || p.IsUseRoomStateWithFilter)
            TRoomRuleClient().AsyncNotifyGenerateRoom(gShopID);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.UpdateWorkerQueue"_s);
    }
}

// Whether the reservation has a client id selects both the switch and the template. The text goes
// to F_SURETEL, and nothing is sent if the switch is off or the template or number is empty.
void TDestineLogic::sendGuestText()
{
    const bool member = !Text(u"F_CLIENTID"_s).isEmpty();
    const TAppInfo settings(stationFolder() + u'/');
    if (!(member ? settings.IsClientDestineSucceed() : settings.IsUnClientDestineSucceed()))
        return;
    const QString form =
        member ? settings.ClientDestineSucceedMsg() : settings.UnClientDestineSucceedMsg();
    const QString number = Text(u"F_SURETEL"_s);
    if (form.isEmpty() || number.isEmpty() || !Notices.Sms)
        return;
    try {
        Notices.Sms(number, FillGuestTemplate(form, Text(u"F_CLIENTID"_s), Text(u"F_NAME"_s),
                                              Text(u"F_ROOMID"_s), DateTimeText(Start())));
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TDestineForm.SendSmsByHelper"_s);
    }
}
