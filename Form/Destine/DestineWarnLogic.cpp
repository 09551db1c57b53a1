/*
 * Counts the day's reservations for the badge and texts guests whose reminder is due. RefreshWarn
 * fills cdsDestine from the server; CountDestines then walks it once, counting each row and
 * handing due ones to remind. That method claims the reminder at the server, fills the template,
 * hands the text to Sms and calls record, which adds the reservation to cdsLastSendDateTime and
 * saves that list to the day's file. useDay swaps the sent list when the date changes and has to
 * run before the list is consulted. remind reads the current row of cdsDestine, so the cursor must
 * stay put while it works.
 */
#include "DestineWarnLogic.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Kiv.Logger.h"
#include "KivDeskRoutines.h"
#include "ParameterRecord.h"
#include "SmsOutbox.h"
#include "proxies/DestineRuleClient.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace destine_warn_logic {

// Rows in another state still count towards Total, but are neither overdue nor due and get no
// text.
const QString kNormal = u"正常"_s;

QString textOf(const TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f ? f->AsString() : QString();
}

// A missing field and a null value both give an invalid QDateTime, so callers test isValid before
// comparing.
QDateTime timeOf(const TClientDataSet& aDataSet, const QString& aField)
{
    const TField* f = aDataSet.FindField(aField);
    return f && !f->IsNull() ? f->AsDateTime().toDateTime() : QDateTime();
}

// Also serves to empty the list: closing it and defining the fields anew drops the rows it held.
void createSentList(TClientDataSet& aList)
{
    aList.Close();
    aList.FieldDefs().clear();
    aList.AddFieldDef(u"F_ID"_s, ftString, 10);
    aList.AddFieldDef(u"F_LASTDATETIME"_s, ftDateTime);
    aList.CreateDataSet();
}

// Text that is not a whole number gives 0, which puts the reminder at the start time itself. A
// negative number is kept: "-10" holds the text back until ten minutes after the start.
int minutesOf(const QString& aText)
{
    bool ok = false;
    const int n = aText.trimmed().toInt(&ok);
    return ok ? n : 0;
}

QString timeText(const QDateTime& aTime)
{
    return aTime.isValid() ? aTime.toString(u"yyyy-MM-dd HH:mm:ss"_s) : QString();
}

} // namespace destine_warn_logic

namespace DWL = destine_warn_logic;

TDestineWarnLogic::TOptions TDestineWarnLogic::TOptions::Read(const QString& aAppPath)
{
    // The slash is put back here because the constructor passes the folder without it.
    const TAppInfo info(aAppPath.endsWith(u'/') ? aAppPath : aAppPath + u'/');
    TOptions o;
    o.IsClientNotComeDestine = info.IsClientNotComeDestine();
    o.ClientMinute = DWL::minutesOf(info.ClientMinute());
    o.ClientNotComeDestineMsg = info.ClientNotComeDestineMsg();
    o.IsUnClientNotComeDestine = info.IsUnClientNotComeDestine();
    o.UnClientMinute = DWL::minutesOf(info.UnClientMinute());
    o.UnClientNotComeDestineMsg = info.UnClientNotComeDestineMsg();
    return o;
}

// The options are read once, so later changes to the settings file do not reach this object by
// themselves. Sms and Claim are plain function members that can be replaced after construction,
// for instance by a test that must not send or call the server.
TDestineWarnLogic::TDestineWarnLogic(const QString& aAppPath)
    : m_appPath(aAppPath.endsWith(u'/') ? aAppPath.chopped(1) : aAppPath)
{
    Options = TOptions::Read(m_appPath);
    Sms = [](const QString& aPhone, const QString& aText) {
        TSmsOutbox::Instance().Send(aPhone, aText, 1);
    };
    Claim = [](const QString& aDestineID, const QString& aDay) {
        return TDestineRuleClient().ClaimNotComeRemind(aDestineID, aDay);
    };
    useDay(Clock::currentDateTime().date());
}

QString TDestineWarnLogic::SentFileName(const QString& aAppPath, const QDate& aDay)
{
    const QString folder = aAppPath.endsWith(u'/') ? aAppPath.chopped(1) : aAppPath;
    return folder + u"/LocalData/DestineWarnLastSendDataTime"_s + aDay.toString(u"yyyy-MM-dd"_s) +
           u".xml"_s;
}

void TDestineWarnLogic::useDay(const QDate& aDay)
{
    // The list of the current day is read from disk once; later calls on the same date return here
    // and keep the rows in memory.
    if (m_day == aDay && cdsLastSendDateTime.Active())
        return;
    m_day = aDay;
    DWL::createSentList(cdsLastSendDateTime);
    const QString file = SentFileName(m_appPath, aDay);
    if (!QFileInfo::exists(file))
        return;
    try {
        // Read into a separate dataset and copied field by field, so that the working list keeps
        // the field definitions of createSentList whatever the file holds.
        TClientDataSet stored;
        stored.LoadFromFile(file);
        stored.Open();
        for (stored.First(); !stored.Eof(); stored.Next()) {
            cdsLastSendDateTime.Append();
            cdsLastSendDateTime.FieldByName(u"F_ID"_s)->SetAsString(DWL::textOf(stored, u"F_ID"_s));
            if (const TField* at = stored.FindField(u"F_LASTDATETIME"_s); at && !at->IsNull())
                cdsLastSendDateTime.FieldByName(u"F_LASTDATETIME"_s)
                    ->SetAsDateTime(at->AsDateTime());
            cdsLastSendDateTime.Post();
        }
        // Folds the appended rows into the base data, so that they no longer count as pending
        // changes.
        cdsLastSendDateTime.MergeChangeLog();
    } catch (const std::exception& e) {
        // An unreadable list starts the day empty; the server's record still keeps a guest
        // from a second text.
        TKivLogger::LogException(e, u"TDestineWarnFrom.LoadLastSendDateTime"_s);
        // The failure may come halfway through the copying; this drops the rows already taken
        // over.
        DWL::createSentList(cdsLastSendDateTime);
    }
}

bool TDestineWarnLogic::RefreshWarn()
{
    // The bounds are asked for at each refresh, so the list moves on to the next business day
    // while the badge stays open.
    QString from, to, day;
    GetWorkerQueueBusinessDay(from, to, day);
    LoadDay(TDestineRuleClient().GetOneDayAllDestineData(from, to, gShopID));
    return !cdsDestine.IsEmpty();
}

void TDestineWarnLogic::LoadDay(const OleVariant& aPacket)
{
    cdsDestine.Close();
    cdsDestine.SetData(aPacket);
    if (!cdsDestine.Active())
        cdsDestine.Open();
}

bool TDestineWarnLogic::IsReminded(const QString& aDestineID) const
{
    // Locate may move the current row of the sent list, hence the cast in a const method; the row
    // of cdsDestine that CountDestines stands on is not touched.
    TClientDataSet& sent = const_cast<TClientDataSet&>(cdsLastSendDateTime);
    return sent.Active() && sent.Locate(u"F_ID"_s, OleVariant(aDestineID));
}

TDestineWarnLogic::TCounts TDestineWarnLogic::CountDestines(const QDateTime& aNow,
                                                            int aPresetMinutes)
{
    // The sent list goes by the calendar date of aNow, not by the business day whose reservations
    // are loaded.
    useDay(aNow.date());
    TCounts counts;
    if (!cdsDestine.Active())
        return counts;
    counts.Total = cdsDestine.RecordCount();
    // Compared at whole seconds, as the stored times are.
    const QDateTime now = aNow.addMSecs(-aNow.time().msec());
    for (cdsDestine.First(); !cdsDestine.Eof(); cdsDestine.Next()) {
        if (DWL::textOf(cdsDestine, u"F_STATE"_s) != DWL::kNormal)
            continue;
        const QDateTime start = DWL::timeOf(cdsDestine, u"F_STARTDATETIME"_s);
        const QDateTime end = DWL::timeOf(cdsDestine, u"F_ENDDATETIME"_s);
        // At exactly the end time a reservation is not yet overdue, and at exactly the start it is
        // no longer due soon. The division drops seconds: with a preset of 30, a start 30 minutes
        // 59 seconds away gives 1859 / 60 = 30 and counts, while 31 minutes does not.
        if (end.isValid() && now > end)
            ++counts.TimeOut;
        else if (start.isValid() && now < start && now.secsTo(start) / 60 <= aPresetMinutes)
            ++counts.BeCome;

        const QString phone = DWL::textOf(cdsDestine, u"F_SURETEL"_s);
        const QString id = DWL::textOf(cdsDestine, u"F_ID"_s);
        // The sent list is checked again for each row, so further rows of a reservation recorded
        // earlier in this same loop are skipped.
        if (phone.isEmpty() || IsReminded(id))
            continue;
        // A card number marks the guest as a member; members and other guests have their own
        // switch, lead time and template.
        const bool member = !DWL::textOf(cdsDestine, u"F_CLIENTID"_s).isEmpty();
        if (member ? !Options.IsClientNotComeDestine : !Options.IsUnClientNotComeDestine)
            continue;
        const int ahead = member ? Options.ClientMinute : Options.UnClientMinute;
        // The text may go out from the lead time before the start up to and including the end.
        // With 15 minutes and a start at 10:00, 09:44:59 plus 15 minutes is still before the start
        // and is skipped; 09:45:00 is not. Without an end time the window stays open.
        if (!start.isValid() || now.addSecs(qint64(ahead) * 60) < start ||
            (end.isValid() && now > end))
            continue;
        remind(member ? Options.ClientNotComeDestineMsg : Options.UnClientNotComeDestineMsg, phone,
               now);
    }
    return counts;
}

void TDestineWarnLogic::remind(const QString& aTemplate, const QString& aPhone,
                               const QDateTime& aNow)
{
    const QString id = DWL::textOf(cdsDestine, u"F_ID"_s);
    // With an empty template nothing is claimed or sent, yet the reservation is recorded and is
    // not looked at again that day.
    if (!aTemplate.isEmpty()) {
        try {
            // The claim comes before the sending, so that of several stations the one that gets it
            // sends the text. A refusal is recorded locally, which spares the server the same
            // question at each tick.
            if (Claim && !Claim(id, aNow.date().toString(u"yyyy-MM-dd"_s))) {
                // Another station texted the guest today.
                record(id, aNow);
                return;
            }
        } catch (const std::exception& e) {
            // Not known whether another station sent it: the next tick asks again.
            TKivLogger::LogException(e, u"TDestineWarnFrom.ClaimNotComeRemind"_s);
            return;
        }
        const QString text =
            FillNotComeTemplate(aTemplate, DWL::textOf(cdsDestine, u"F_CLIENTID"_s),
                                DWL::textOf(cdsDestine, u"F_NAME"_s),
                                DWL::timeText(DWL::timeOf(cdsDestine, u"F_STARTDATETIME"_s)),
                                DWL::timeText(DWL::timeOf(cdsDestine, u"F_ENDDATETIME"_s)),
                                DWL::textOf(cdsDestine, u"F_ROOMID"_s));
        // Once the claim is made, a failed hand-off is logged and the reservation is still
        // recorded below, so this station does not try it again that day.
        try {
            if (Sms)
                Sms(aPhone, text);
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TDestineWarnFrom.SendNotComeSms"_s);
        }
    }
    record(id, aNow);
}

void TDestineWarnLogic::record(const QString& aDestineID, const QDateTime& aNow)
{
    cdsLastSendDateTime.Append();
    cdsLastSendDateTime.FieldByName(u"F_ID"_s)->SetAsString(aDestineID);
    cdsLastSendDateTime.FieldByName(u"F_LASTDATETIME"_s)
        ->SetAsDateTime(TDateTime::fromDateTime(aNow));
    cdsLastSendDateTime.Post();
    // Merged before saving, so that the file holds plain rows without a change log.
    cdsLastSendDateTime.MergeChangeLog();
    try {
        QDir().mkpath(m_appPath + u"/LocalData"_s);
        // Uses m_day, the day useDay loaded, so the rows go back to the file they belong to.
        cdsLastSendDateTime.SaveToFile(SentFileName(m_appPath, m_day));
    } catch (const std::exception& e) {
        // The list in memory still keeps the guest from a second text today.
        TKivLogger::LogException(e, u"TDestineWarnFrom.SaveLastSendDateTime"_s);
    }
}

QString TDestineWarnLogic::TimeOutText(const TCounts& aCounts)
{
    return u"超时:%1"_s.arg(aCounts.TimeOut);
}

QString TDestineWarnLogic::BeComeText(const TCounts& aCounts)
{
    return u"将到:%1"_s.arg(aCounts.BeCome);
}

QString TDestineWarnLogic::FillNotComeTemplate(const QString& aTemplate, const QString& aClientID,
                                               const QString& aName, const QString& aStart,
                                               const QString& aEnd, const QString& aRoomID)
{
    // The alternatives limit a match to these five words, which is why the last branch below can
    // take the room without a test. Other bracketed text is copied unchanged.
    static const QRegularExpression marks(u"\\[(卡号|姓名|预约时间|保留时间|房间)\\]"_s,
                                          QRegularExpression::CaseInsensitiveOption);
    QString out;
    qsizetype at = 0;
    for (auto it = marks.globalMatch(aTemplate); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Copies the text between the previous match and this one. Inserted values are not
        // searched again: a guest named "[房间]" in "[姓名]您好" gives "[房间]您好".
        out += QStringView(aTemplate).mid(at, m.capturedStart() - at);
        const QString word = m.captured(1);
        out += word == u"卡号"_s       ? aClientID
               : word == u"姓名"_s     ? aName
               : word == u"预约时间"_s ? aStart
               : word == u"保留时间"_s ? aEnd
                                       : aRoomID;
        at = m.capturedEnd();
    }
    out += QStringView(aTemplate).mid(at);
    return out;
}
