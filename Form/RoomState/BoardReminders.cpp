/*
 * Builds and sends the reminders and voice announcements of the room board. The builder functions
 * search the bill lines, and for one case the queue, and return a filled record or nothing;
 * separate functions hand such records to the KivService relay. The searches lift the dataset's
 * filter and put it back, but they leave the cursor moved. Restarting the companion program stands
 * apart and relies on a system setting.
 */
#include "BoardReminders.h"

#include "AppInfo.h"
#include "KivDeskRoutines.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "relay/KivSpeakOption.h"

#include <QFileInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace BoardReminders {

namespace {

// A missing field and a null both give empty text, so the numeric conversions made from it yield
// 0.
QString brText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString() : QString();
}

// Tells whether a field really holds something. A date field can be non-null and still carry a
// zero date, which counts as not set; other fields need more than blanks.
bool brSet(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    if (!f || f->IsNull())
        return false;
    if (f->DataType() == ftDateTime || f->DataType() == ftDate)
        return !f->AsDateTime().isZero();
    return !f->AsString().trimmed().isEmpty();
}

// The running line of the technician in that headship: room and time text.
bool brRunningLine(TClientDataSet& lines, const QString& archive, const QString& headship,
                   QString& room, QString& costTimes)
{
    if (!lines.Active())
        return false;
    // The filter is lifted so that lines hidden from view are searched too, and restored before
    // returning.
    const bool filtered = lines.Filtered();
    lines.SetFiltered(false);
    bool found = false;
    for (lines.First(); !lines.Eof() && !found; lines.Next()) {
        if (brText(lines, u"F_WORKERID").trimmed() != archive.trimmed() ||
            brText(lines, u"F_HEADSHIPID").trimmed() != headship.trimmed())
            continue;
        // Running means started, not ended and with a start count above 0; lines failing this are
        // passed over and the search goes on.
        if (brSet(lines, u"F_ENDDATETIME") || !brSet(lines, u"F_STARTDATETIME") ||
            brText(lines, u"F_STARTTIMES").toDouble() <= 0)
            continue;
        // The texts are copied here because the loop steps once more after a match, which leaves
        // the cursor behind the found line.
        room = brText(lines, u"F_ROOMID");
        costTimes = brText(lines, u"F_CostTimes");
        found = true;
    }
    lines.SetFiltered(filtered);
    return found;
}

} // namespace

// Needs a running line, as the reminder goes to that line's room. WorkerID carries the archive id
// as passed in, not the displayed number.
std::optional<TSmartRemindData> CallWorkerData(TClientDataSet& aLines, const QString& aArchivesId,
                                               const QString& aHeadShipId)
{
    QString room, cost;
    if (!brRunningLine(aLines, aArchivesId, aHeadShipId, room, cost))
        return std::nullopt;
    TSmartRemindData d;
    d.ForwardRoomID = room;
    d.WorkerID = aArchivesId;
    d.RemindType = SRTCallWorker;
    return d;
}

// Besides a running line, its time text must contain "催"; a running line without that mark gives
// no reminder.
std::optional<TSmartRemindData> HastenData(TClientDataSet& aLines, const QString& aArchivesId,
                                           const QString& aHeadShipId)
{
    QString room, cost;
    if (!brRunningLine(aLines, aArchivesId, aHeadShipId, room, cost) || !cost.contains(u"催"_s))
        return std::nullopt;
    TSmartRemindData d;
    d.ForwardRoomID = room;
    d.WorkerID = aArchivesId;
    d.RemindType = SRTWorkerHasten;
    return d;
}

TSmartRemindData WarningData()
{
    TSmartRemindData d;
    d.RemindType = SRTWaring;
    return d;
}

// The plate text travels in the WorkerID field. Blanks are trimmed only for the emptiness test;
// the text itself is sent as entered.
std::optional<TSmartRemindData> PlateData(const QString& aAnswer)
{
    if (aAnswer.trimmed().isEmpty())
        return std::nullopt;
    TSmartRemindData d;
    d.WorkerID = aAnswer;
    d.RemindType = SRTCallMemberByPlateNumber;
    return d;
}

// Looks for a line of the technician that is neither started nor ended. One in the asked headship
// wins; otherwise the technician's first such line is used.
std::optional<TAnnouncement> AnnouncementOf(TClientDataSet& lines, TClientDataSet& queue,
                                            const QString& archive, const QString& headship)
{
    if (!lines.Active())
        return std::nullopt;
    const bool filtered = lines.Filtered();
    lines.SetFiltered(false);
    // Say the technician has waiting lines at records 3 and 5, and only record 5 is in the asked
    // headship: byWorker becomes 3, byBoth 5, and 5 is used. Asked for a headship on neither line,
    // the result is record 3.
    int byBoth = -1, byWorker = -1;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (brSet(lines, u"F_ENDDATETIME") || brSet(lines, u"F_STARTDATETIME"))
            continue;
        if (brText(lines, u"F_WORKERID").trimmed() != archive.trimmed())
            continue;
        if (byWorker < 0)
            byWorker = lines.RecNo();
        if (brText(lines, u"F_HEADSHIPID").trimmed() == headship.trimmed()) {
            byBoth = lines.RecNo();
            break;
        }
    }
    std::optional<TAnnouncement> out;
    const int recNo = byBoth >= 0 ? byBoth : byWorker;
    if (recNo >= 0) {
        // The record numbers were taken with the filter off, so the jump has to come before the
        // filter is restored.
        lines.SetRecNo(recNo);
        // A chosen line with a start count below 1 gives no announcement; no other line is tried
        // in its place.
        if (brText(lines, u"F_STARTTIMES").toDouble() >= 1) {
            TAnnouncement a;
            if (brText(lines, u"F_ISNAMED").toInt() == 1) {
                a.Kind = u"点钟"_s;
            } else {
                // A technician not found in the queue keeps state 0 and is announced as "排钟", like
                // any state other than 1. The lookup moves the queue's cursor.
                int queueState = 0;
                if (queue.Active() &&
                    queue.Locate(u"F_WORKERID;F_HEADSHIPID"_s,
                                 std::vector<OleVariant>{OleVariant(archive), OleVariant(headship)}))
                    queueState = brText(queue, u"F_QUEUESTATE").toInt();
                a.Kind = queueState != 1 ? u"排钟"_s : u"优钟"_s;
            }
            const QString seat = brText(lines, u"F_SEATNUMBER").trimmed();
            // A line with a seat announces the seat, looked up by its id, in place of the room's
            // display number.
            a.Room = seat.isEmpty() ? brText(lines, u"F_ROOMSHOWID") : GetRoomShowIDByID(seat);
            a.WorkerNumber = FindWorkerIDByArchivesID(brText(lines, u"F_WORKERID"));
            // When the lookup knows no number, the one stored on the line is used.
            if (a.WorkerNumber.isEmpty())
                a.WorkerNumber = brText(lines, u"F_ShowWORKERID");
            a.GoodsId = brText(lines, u"F_GOODSID");
            out = a;
        }
    }
    lines.SetFiltered(filtered);
    return out;
}

void Send(const TSmartRemindData& aData)
{
    TKivService::SendSmartRemindData(aData);
}

void Announce(const TAnnouncement& a)
{
    // The shop's voice text for a clock announcement, with its placeholders filled in.
    TKivService::PlayVoice(gSpeakOption.NormalGoods, a.WorkerNumber, a.Room, a.Kind, a.GoodsId,
                           true, 0);
}

void SpeakText(const QString& aText, int aTimes)
{
    // A count of 0 or less speaks nothing.
    for (int i = 0; i < aTimes; ++i)
        TKivService::PlayVoice(aText, QString(), QString(), QString(), QString(), true, 0);
}

// oMessage is written only when the result is false.
bool RestartCompanion(QString& oMessage)
{
    const QString program = TAppInfo::GetSystemIniNodeValue(u"Option"_s, u"KivZOLVSmartFileName"_s).trimmed();
    if (program.isEmpty()) {
        oMessage = u"没有设置澜穹盒程序(KivZOLVSmartFileName)。"_s;
        return false;
    }
    // Stopping goes by file name alone, so any process of that name ends, wherever it was started
    // from. It comes before the start, so if the start then fails the companion stays stopped.
    KillProcessByName(QFileInfo(program).fileName());
    // Started by its path, with no shell between: the setting names a program, never a
    // command line.
    if (!QProcess::startDetached(program, {}, QFileInfo(program).absolutePath())) {
        oMessage = u"无法启动程序:"_s + program;
        return false;
    }
    return true;
}

} // namespace BoardReminders
