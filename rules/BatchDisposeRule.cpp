/*
 * Plans workers' shifts for a month: fill walks the days of one roster row, writes a shift id or
 * an empty value into each day field and stores where the rotation ended, so the next month can
 * carry on from there. ProcessWorkerDispose creates rows for workers without one, brings over last
 * month's rotation, plans each row by its template and saves them together; BatchDisposeWorkers
 * starts it for the station's shop. Templates and rotations travel as text entries
 * "shift:day:number", which StrToSchedule reads. CopyWorkerDispose stands apart and copies one
 * worker's current row to another.
 */
#include "BatchDisposeRule.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BatchDisposeOptionRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

// DisposeByKind compares these texts with the kind stored in a template (F_DISPOSETYPE). Changing
// one would leave the stored templates of that kind without a match.
const QString TBatchDisposeRule::ByDay = u"按天排班"_s;
const QString TBatchDisposeRule::ByFixup = u"按固定日期排班"_s;
const QString TBatchDisposeRule::ByWeek = u"按固定周几排班"_s;
// A shift with exactly this name means a day off. restShifts collects its ids, and fill then
// empties the day field.
const QString TBatchDisposeRule::RestShiftName = u"休息"_s;

namespace batch_dispose_rule {

// The order counts: fill uses the value as index into its array of remarks.
enum class Mode { Day, Fixup, Week };

// Raises EConvertError, quoting the part and the whole entry, both cut short. An empty part is no
// number either, so "A::1" raises too.
int toNumber(const QString& aText, const QString& aWhole)
{
    bool ok = false;
    const int n = aText.toInt(&ok);
    if (!ok)
        throw EConvertError(u"'%1' 不是有效的整数 (班次: %2)"_s.arg(aText.left(20), aWhole.left(50)));
    return n;
}

// The ids of the rest shift among the shifts (the shared list when none is given).
QSet<QString> restShifts(const TClientDataSet* aShifts)
{
    QSet<QString> rest;
    if (!aShifts)
        aShifts = CdsDataSet(&TCdsDSSM::cdsSchedule);
    // Without a usable shift list the set stays empty, and fill then writes a rest shift's id like
    // that of any other shift.
    if (!aShifts || !aShifts->Active())
        return rest;
    const std::shared_ptr<const DataPacket> d = aShifts->DataPacketPtr();
    if (!d)
        return rest;
    const int id = d->fieldIndex(u"F_ID");
    const int name = d->fieldIndex(u"F_NAME");
    if (id < 0 || name < 0)
        return rest;
    for (int r = 0; r < d->recordCount(); ++r) {
        // Deleted rows stay in the packet with a status of their own, so they have to be passed
        // over here.
        if (d->status(r) == dataset::RecordStatus::Deleted)
            continue;
        if (d->value(r, name).toString() == TBatchDisposeRule::RestShiftName)
            rest.insert(d->value(r, id).toString());
    }
    return rest;
}

// The carried rotation when the list holds it: a whole "shift:day:number" whose number and
// shift name an entry, with a day count not below 0 (by day counts).
std::optional<TSchedule> carried(const QString& aState, const QList<TSchedule>& aEntries,
                                 Mode aMode)
{
    TSchedule s;
    // Unreadable text is an expected case here: fill answers it with a warning and a fresh start.
    // The same error in the template's own list goes up to the caller.
    try {
        s = TBatchDisposeRule::StrToSchedule(aState);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // Only planning by day counts stores a real day count; the other two modes store -1, which
    // must not be refused.
    if (s.Num < 1 || (aMode == Mode::Day && s.Day < 0))
        return std::nullopt;
    for (const TSchedule& e : aEntries) {
        // Number and shift must both match, which catches a template changed since last month:
        // with "A:2:1,B:1:2" the state "A:1:1" fits and "B:1:1" does not. The state is returned,
        // not the entry, because its day part holds the days already used.
        if (e.Num == s.Num && e.Schedule == s.Schedule)
            return s;
    }
    return std::nullopt;
}

// The entry after cur in the list: the one at position cur.Num, the first past the end.
const TSchedule& nextOf(const TSchedule& aCur, const QList<TSchedule>& aEntries)
{
    // Num counts from 1 and the list from 0, so Num used as an index gives the following entry. In
    // a list numbered 1 to 3, Num 1 leads to the second entry and Num 3 back to the first.
    return aCur.Num >= 0 && aCur.Num < aEntries.size() ? aEntries[aCur.Num] : aEntries[0];
}

// Plans the month of aDateTime into the current row of ds and posts it. The start comes from the
// rotation in F_TMPLASTDISPOSEOPTION if there is one, else from the first entry when aStartNumber
// is -1, else from the caller's start entry and day. Returns empty text, or a warning when the
// stored rotation did not fit the list.
QString fill(Mode aMode, TClientDataSet& ds, int aStartNumber, int aStartDay,
             const QString& aScheduleList, TDateTime aDateTime, int aScheduleDay,
             const TClientDataSet* aShifts)
{
    // Parsed before the row is put into edit, so a broken list raises with the row untouched. The
    // list is never empty here, which makes entries[0] valid below.
    const QList<TSchedule> entries = TBatchDisposeRule::ScheduleEntries(aScheduleList);
    const QSet<QString> rest = restShifts(aShifts);
    const QDate month = aDateTime.toDateTime().date();
    const int days = month.daysInMonth();
    QString warning;
    // An edit or insert the caller has begun is carried on, and the Post at the end closes it.
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
    TSchedule cur;
    int first = 1;
    int used = 0;
    const QString state = ds.FieldByName(u"F_TMPLASTDISPOSEOPTION")->AsString();
    if (!state.isEmpty()) {
        if (const std::optional<TSchedule> c = carried(state, entries, aMode)) {
            cur = *c;
            // By day counts the carried day part tells how many days of the shift are used up.
            // With "A:2:1,B:1:2" and the state "A:1:1", day 1 is the second A and day 2 is B.
            used = aMode == Mode::Day ? c->Day : 0;
        } else {
            cur = entries[0];
            warning = u"上月排班状态[%1]无效,从第一个班次开始排"_s.arg(state.left(50));
        }
    } else if (aStartNumber == -1) {
        // On this path aStartDay and aScheduleDay are not read: planning begins on day 1 with the
        // full first shift.
        cur = entries[0];
    } else {
        // A start number outside the list falls back to the first entry.
        cur = aStartNumber >= 1 && aStartNumber <= entries.size() ? entries[aStartNumber - 1]
                                                                  : entries[0];
        first = aStartDay;
        // aScheduleDay is the number of days the start shift still has. For a shift of 3 days with
        // 1 left, used starts at 2, so the shift gets one more day. -1 means its full length.
        if (aMode == Mode::Day)
            used = aScheduleDay == -1 || aScheduleDay == cur.Day ? 0 : cur.Day - aScheduleDay;
    }
    // A start day below 1 counts as 1. Days before the start keep what they hold, and a start past
    // the month's end plans no day and stores no rotation.
    first = std::max(first, 1);
    for (int d = first; d <= days; ++d) {
        switch (aMode) {
        case Mode::Day: {
            int count = 1;
            // The length is looked up in the list because cur may be a carried rotation, whose Day
            // holds days used and not the shift's length.
            for (const TSchedule& e : entries) {
                if (e.Num == cur.Num && e.Schedule == cur.Schedule) {
                    count = e.Day;
                    break;
                }
            }
            // From a fresh start "A:2:1,B:1:2" gives A, A, B, A, A, B and so on. The day that
            // exceeds the count already belongs to the next shift, hence used restarts at 1.
            if (++used > count) {
                cur = nextOf(cur, entries);
                used = 1;
            }
            break;
        }
        case Mode::Fixup:
            // Here an entry's Day is the day of the month its shift begins, and days without an
            // entry keep the shift before: "A:1:1,B:16:2" gives A up to the 15th and B from the
            // 16th.
            for (const TSchedule& e : entries) {
                if (e.Day == d) {
                    cur = e;
                    break;
                }
            }
            break;
        case Mode::Week: {
            const TSchedule& candidate = nextOf(cur, entries);
            // Here Day is a weekday, 1 for Monday to 7 for Sunday. Only the following entry is
            // looked at, so the order of the list counts: with "A:1:1,B:4:2" A lasts until a
            // Thursday, then B until the next Monday.
            if (candidate.Day == QDate(month.year(), month.month(), d).dayOfWeek())
                cur = candidate;
            break;
        }
        }
        TField* day = ds.FieldByName(u"F_%1"_s.arg(d));
        // A day off is stored as an empty field, not as the rest shift's id.
        if (rest.contains(cur.Schedule))
            day->Clear();
        else
            day->SetAsString(cur.Schedule);
        // The state after the last day is what the next month starts from. A fresh "A:2:1,B:1:2"
        // over 31 days ends on the first day of A and stores "A:1:1". The modes without a day
        // count store -1 as the day part.
        if (d == days)
            ds.FieldByName(u"F_LASTDISPOSEOPTION")
                ->SetAsString(u"%1:%2:%3"_s.arg(cur.Schedule)
                                  .arg(aMode == Mode::Day ? used : -1)
                                  .arg(cur.Num));
    }
    static const QString remarks[] = {u"自动排班:按天数排"_s, u"自动排班:固定日期"_s,
                                      u"自动排班:按周几排"_s};
    ds.FieldByName(u"F_User")->SetAsString(gUserName);
    ds.FieldByName(u"F_LastProcessDate")->SetAsDateTime(Clock::now());
    // Replaces the remark with the template's name that ProcessWorkerDispose posted for this row.
    ds.FieldByName(u"F_Remark")->SetAsString(remarks[int(aMode)]);
    ds.Post();
    return warning;
}

// Decides whether planned rows are saved at all. The station's own setting is read only when the
// service answers no to the first question.
bool sendsRoster(RpcClient& aConnection)
{
    return TAutoIDRuleClient(&aConnection).GetIsDataSnapMiddleWare() ||
           !GetShopWorkerQueueParameter().IsMiddleWare;
}

// Months are passed to the rules as the text of their first day, so any day in May gives the first
// of May.
QString monthText(const QDate& aDay)
{
    return QDate(aDay.year(), aDay.month(), 1).toString(u"yyyy-MM-dd"_s);
}

} // namespace batch_dispose_rule

using namespace batch_dispose_rule;

// "A:2:1" gives shift A, day 2 and number 1. Fewer than three parts raise EConvertError; parts
// after the third are ignored.
TSchedule TBatchDisposeRule::StrToSchedule(const QString& aStr)
{
    const QStringList parts = aStr.split(u':');
    if (parts.size() < 3)
        throw EConvertError(u"班次格式错误: "_s + aStr.left(50));
    TSchedule s;
    s.Schedule = parts[0];
    s.Day = toNumber(parts[1], aStr);
    s.Num = toNumber(parts[2], aStr);
    return s;
}

// One bad entry fails the whole list, and a trailing comma makes an empty entry that does so. The
// result holds at least one entry, which fill and nextOf rely on.
QList<TSchedule> TBatchDisposeRule::ScheduleEntries(const QString& aScheduleList)
{
    if (aScheduleList.isEmpty())
        throw EConvertError(u"排班模板没有班次"_s);
    QList<TSchedule> entries;
    for (const QString& e : aScheduleList.split(u','))
        entries << StrToSchedule(e);
    return entries;
}

QString TBatchDisposeRule::DisposeWorkersByDay(TClientDataSet& cdsDispose, int aStartNumber,
                                               int aStartDay, const QString& aScheduleList,
                                               TDateTime aDateTime, int aScheduleDay,
                                               const TClientDataSet* aShifts)
{
    return fill(Mode::Day, cdsDispose, aStartNumber, aStartDay, aScheduleList, aDateTime,
                aScheduleDay, aShifts);
}

QString TBatchDisposeRule::DisposeWorkersByFixup(TClientDataSet& cdsDispose, int aStartNumber,
                                                 int aStartDay, const QString& aScheduleList,
                                                 TDateTime aDateTime,
                                                 const TClientDataSet* aShifts)
{
    // The schedule day is passed as 0 because fill reads it only when planning by day counts.
    return fill(Mode::Fixup, cdsDispose, aStartNumber, aStartDay, aScheduleList, aDateTime, 0,
                aShifts);
}

QString TBatchDisposeRule::DisposeWorkersByWeek(TClientDataSet& cdsDispose, int aStartNumber,
                                                int aStartDay, const QString& aScheduleList,
                                                TDateTime aDateTime, int aScheduleDay,
                                                const TClientDataSet* aShifts)
{
    return fill(Mode::Week, cdsDispose, aStartNumber, aStartDay, aScheduleList, aDateTime,
                aScheduleDay, aShifts);
}

// An unknown kind returns false and leaves the row and oWarning as they were. An EConvertError
// from the shift list passes through to the caller.
bool TBatchDisposeRule::DisposeByKind(const QString& aKind, TClientDataSet& cdsDispose,
                                      int aStartNumber, int aStartDay,
                                      const QString& aScheduleList, TDateTime aDateTime,
                                      int aScheduleDay, QString& oWarning,
                                      const TClientDataSet* aShifts)
{
    if (aKind == ByFixup)
        oWarning = fill(Mode::Fixup, cdsDispose, aStartNumber, aStartDay, aScheduleList,
                        aDateTime, aScheduleDay, aShifts);
    else if (aKind == ByDay)
        oWarning = fill(Mode::Day, cdsDispose, aStartNumber, aStartDay, aScheduleList, aDateTime,
                        aScheduleDay, aShifts);
    else if (aKind == ByWeek)
        oWarning = fill(Mode::Week, cdsDispose, aStartNumber, aStartDay, aScheduleList,
                        aDateTime, aScheduleDay, aShifts);
    else
        return false;
    return true;
}

// Builds the text SetSchedule reads back: rows with shift A for 2 days and B for 1 day become
// "A:2:1,B:1:2", the last part being the row's number from 1. The option row is left in edit, so
// posting it is up to the caller.
void TBatchDisposeRule::ScheduleList(TClientDataSet& cdsCurSchedule,
                                     TClientDataSet& cdsDisposeOption)
{
    QStringList entries;
    int row = 0;
    for (cdsCurSchedule.First(); !cdsCurSchedule.Eof(); cdsCurSchedule.Next()) {
        ++row;
        const QString id = cdsCurSchedule.FieldByName(u"F_SCHEDULEID")->AsString();
        if (!id.isEmpty())
            entries << u"%1:%2:%3"_s.arg(id,
                                         cdsCurSchedule.FieldByName(u"F_DAYCOUT")->AsString())
                           .arg(row);
    }
    if (cdsDisposeOption.State() != dsEdit && cdsDisposeOption.State() != dsInsert)
        cdsDisposeOption.Edit();
    TField* list = cdsDisposeOption.FieldByName(u"F_SCHEDULE");
    if (entries.isEmpty())
        list->Clear();
    else
        list->SetAsString(entries.join(u','));
}

// Rebuilds the editor's rows from the stored text, one for each entry. The number part is not
// read, because the order of the rows gives it again.
void TBatchDisposeRule::SetSchedule(const QString& aValue, TClientDataSet& cdsCurSchedule,
                                    const TClientDataSet& cdsSchedule)
{
    // Closing and creating the dataset anew empties it, so an empty text leaves no rows from the
    // template shown before.
    cdsCurSchedule.Close();
    cdsCurSchedule.CreateDataSet();
    if (aValue.isEmpty())
        return;
    QSet<QString> known;
    if (const std::shared_ptr<const DataPacket> d = cdsSchedule.DataPacketPtr()) {
        const int id = d->fieldIndex(u"F_ID");
        for (int r = 0; id >= 0 && r < d->recordCount(); ++r)
            known.insert(d->value(r, id).toString());
    }
    for (const QString& e : aValue.split(u',')) {
        cdsCurSchedule.Append();
        const qsizetype colon = e.indexOf(u':');
        if (colon >= 0) {
            const QString id = e.left(colon);
            cdsCurSchedule.FieldByName(u"F_SCHEDULEID")->SetAsString(id);
            // A shift that is not in the list keeps its id but gets no day count. For a known one,
            // a day part that is no number raises before the row is posted.
            if (known.contains(id))
                cdsCurSchedule.FieldByName(u"F_DAYCOUT")
                    ->SetAsInteger(toNumber(e.split(u':').value(1), e));
        }
        cdsCurSchedule.Post();
    }
}

// Reads the packet directly, so the dataset's cursor does not move. Without an F_NAME field the
// list comes back empty.
QStringList TBatchDisposeRule::FillSchedule(const TClientDataSet& cdsSchedule)
{
    QStringList names;
    if (const std::shared_ptr<const DataPacket> d = cdsSchedule.DataPacketPtr()) {
        const int name = d->fieldIndex(u"F_NAME");
        for (int r = 0; name >= 0 && r < d->recordCount(); ++r) {
            if (d->status(r) != dataset::RecordStatus::Deleted)
                names << d->value(r, name).toString();
        }
    }
    return names;
}

// Plans the month of aDateTime for the shop's workers who have no roster yet. Returns the
// messages, each worker's ended by "\r", and empty text when there is nothing to report. One
// worker's failure does not stop the others.
QString TBatchDisposeRule::ProcessWorkerDispose(const QString& aShopID, TDateTime aDateTime,
                                                RpcClient* aConnection)
{
    FErrorMsg.clear();
    FShopID = aShopID;
    // The run holds one connection for all its calls.
    std::optional<IConnection> borrowed;
    // borrowed is declared outside this block because aConnection points into it until the method
    // returns.
    if (!aConnection) {
        borrowed.emplace(GetConnectionPool().GetConnection());
        aConnection = &borrowed->Connection();
    }
    const QDate day = aDateTime.toDateTime().date();
    const QDate first(day.year(), day.month(), 1);
    TWorkerRuleClient workerRule(aConnection);
    TDisposeRuleClient disposeRule(aConnection);
    // Two tries: a second station that saved some of these workers first refuses the whole
    // save; the second try plans only the workers still without a row.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The messages of a refused try are dropped, since the second try plans the remaining
        // workers afresh.
        FErrorMsg.clear();
        TClientDataSet workers, dispose, options;
        workers.SetData(workerRule.GetNotDisposeWorker(FShopID, monthText(first)));
        if (workers.IsEmpty())
            return attempt == 0 ? QString() : FErrorMsg;
        dispose.SetData(disposeRule.GetDispose());
        options.SetData(TBatchDisposeOptionRuleClient(aConnection).GetByShopID(FShopID));

        // New rows, keyed -1000, -999, ... until the server issues their keys.
        int counter = -1000;
        for (workers.First(); !workers.Eof(); workers.Next()) {
            const QString archive = workers.FieldByName(u"F_ARCHIVESID")->AsString();
            // A worker who already has a row in dispose, for instance because he is listed twice,
            // gets no second one.
            if (dispose.Locate(u"F_WORKID"_s, OleVariant(archive)))
                continue;
            dispose.Append();
            dispose.FieldByName(u"F_ID")->SetAsString(QString::number(counter++));
            if (!FShopID.isEmpty())
                dispose.FieldByName(u"F_SHOPID")->SetAsString(FShopID);
            // F_WORKID holds the archive number, by which rows are matched throughout. The
            // worker's own number goes into F_WORKERID where the dataset has that field.
            dispose.FieldByName(u"F_WORKID")->SetAsString(archive);
            if (TField* number = dispose.FindField(u"F_WORKERID"))
                number->SetAsString(workers.FieldByName(u"F_ID")->AsString());
            dispose.FieldByName(u"F_MONTH")->SetAsDateTime(TDateTime::fromDate(first));
            dispose.Post();
        }

        // The previous month's last day and rotation.
        const QDate previous = first.addMonths(-1);
        TClientDataSet last;
        last.SetData(disposeRule.GetByLastMonthAndDay(
            monthText(previous), QString::number(previous.daysInMonth()), FShopID));
        // The field of the previous month's last day depends on its length: F_31 when planning
        // January, F_30 when planning May.
        const QString lastDay = u"F_%1"_s.arg(previous.daysInMonth());
        for (dispose.First(); !dispose.Eof(); dispose.Next()) {
            // A worker without a roster last month keeps both fields empty, and fill then starts
            // with the template's first entry.
            if (!last.Locate(u"F_WORKID"_s, dispose.FieldValue(u"F_WORKID")))
                continue;
            dispose.Edit();
            dispose.FieldByName(u"F_LASTSCHEDULEID")
                ->SetValue(last.FieldByName(lastDay)->Value());
            // fill takes its start from this field, so this loop has to be finished before the
            // planning below.
            dispose.FieldByName(u"F_TMPLASTDISPOSEOPTION")
                ->SetValue(last.FieldByName(u"F_LASTDISPOSEOPTION")->Value());
            dispose.Post();
        }

        for (dispose.First(); !dispose.Eof(); dispose.Next()) {
            const QString archive = dispose.FieldByName(u"F_WORKID")->AsString();
            QString failure;
            QString optionName;
            QString who;
            if (!workers.Locate(u"F_ARCHIVESID"_s, OleVariant(archive))) {
                failure = u"员工档案号【"_s + archive + u"】不存在"_s;
            } else {
                who = u"【工号:"_s + workers.FieldByName(u"F_ID")->AsString() + u" - 姓名:"_s +
                      workers.FieldByName(u"F_NAME")->AsString() + u'】';
                const TField* own = workers.FindField(u"F_DISPOSEOPTIONID");
                // A worker's own template is looked up by id, and the one named "默认" serves only
                // workers without an id. An id that is not found counts as no template and does
                // not fall back to the default. Locate also leaves options on the row whose type
                // and shift list are read below.
                const bool found = own && !own->AsString().isEmpty()
                                       ? options.Locate(u"F_ID"_s, OleVariant(own->AsString()))
                                       : options.Locate(u"F_NAME"_s, OleVariant(u"默认"_s));
                if (!found)
                    failure = who + u"未排班：没有排班模板！"_s;
                else
                    optionName = options.FieldByName(u"F_NAME")->AsString();
            }
            // Posted before the planning, so a row that fails keeps its reason, time and user and
            // is still saved with the others.
            dispose.Edit();
            dispose.FieldByName(u"F_Remark")
                ->SetAsString(failure.isEmpty() ? u"自动排班:"_s + optionName
                                                : u"自动排班失败:"_s + failure);
            dispose.FieldByName(u"F_LastProcessDate")->SetAsDateTime(Clock::now());
            dispose.FieldByName(u"F_User")->SetAsString(gUserName);
            dispose.Post();
            if (!failure.isEmpty()) {
                FErrorMsg += failure + u'\r';
                continue;
            }
            // One template's broken shift list leaves its workers' rows empty, not the run.
            try {
                QString warning;
                // With -1 as start number, fill does not use the start day and schedule day given
                // here: a carried rotation decides, or else the first entry.
                DisposeByKind(options.FieldByName(u"F_DISPOSETYPE")->AsString(), dispose, -1, 1,
                              options.FieldByName(u"F_SCHEDULE")->AsString(), aDateTime, 0,
                              warning);
                if (!warning.isEmpty())
                    FErrorMsg += who + warning + u'\r';
            } catch (const EConvertError& e) {
                // The error may come before or after fill opened its edit. Only an open edit is
                // cancelled, which drops half-planned days and returns to the row posted above.
                if (dispose.State() == dsEdit)
                    dispose.Cancel();
                dispose.Edit();
                // The remark is cut to 200 characters, while the returned message keeps the whole
                // text.
                dispose.FieldByName(u"F_Remark")
                    ->SetAsString(QString(u"自动排班失败:"_s + e.message()).left(200));
                dispose.Post();
                FErrorMsg += who + e.message() + u'\r';
            }
        }

        // When the roster is not to be sent, the planned rows go with the local datasets and the
        // caller gets only the messages.
        if (dispose.ChangeCount() == 0 || !sendsRoster(*aConnection))
            return FErrorMsg;
        // The temporary negative keys have to be replaced before Delta is taken, since the delta
        // carries the rows as they stand.
        FillNewAutoIDsByShop(dispose, TTableName::T_DISPOSE, 2, FShopID, aConnection);
        int errors = 0;
        QString message;
        disposeRule.Save(dispose.Delta(), errors, message);
        if (errors == 0)
            return FErrorMsg;
        // After a refused save the server's message takes the place of the workers' messages. It
        // is returned only if the second try is refused as well.
        FErrorMsg = message;
    }
    return FErrorMsg;
}

QString BatchDisposeWorkers(TDateTime aDateTime)
{
    // A date this early counts as none given, and the current month is planned.
    if (aDateTime.toDateTime().date() <= QDate(2000, 12, 30))
        aDateTime = Clock::now();
    TBatchDisposeRule rule;
    return rule.ProcessWorkerDispose(gShopID, aDateTime);
}

QString BatchDisposeWorkers(const QString& aDate)
{
    // Only the first ten characters are read, so a text with a time after the date works too.
    // Unreadable text leads to the current month.
    const QDate day = QDate::fromString(aDate.left(10), u"yyyy-MM-dd"_s);
    return BatchDisposeWorkers(day.isValid() ? TDateTime::fromDate(day) : Clock::now());
}

// Copies this month's roster of one worker to another, into the target's existing row or a new
// one. False comes with a text in oMessage.
bool CopyWorkerDispose(const QString& aFromWorkerID, const QString& aToWorkerID,
                       QString& oMessage)
{
    oMessage.clear();
    const QString fromArchive = GetArchivesIDByWorkerID(aFromWorkerID);
    const QString toArchive = GetArchivesIDByWorkerID(aToWorkerID);
    TDisposeRuleClient rule;
    // One moment serves both look-ups and the stamp, so source and target belong to the same month
    // even when the call runs over midnight.
    const TDateTime now = Clock::now();
    TClientDataSet source, target;
    source.SetData(rule.GetByIDDate(fromArchive, now));
    target.SetData(rule.GetByIDDate(toArchive, now));
    // A target without an archive number is refused here, before anything is written.
    if (source.IsEmpty() || toArchive.isEmpty()) {
        oMessage = u"工号[%1]本月没有排班表"_s.arg(aFromWorkerID);
        return false;
    }
    // An existing target row keeps its key: a new key on a stored row would orphan it.
    const bool existing = !target.IsEmpty();
    if (existing)
        target.Edit();
    else
        target.Append();
    // Fields are matched by name, and those the target does not have are passed over. F_ID is left
    // out, because two rows must not share one key.
    for (int f = 0; f < source.FieldCount(); ++f) {
        const TField* from = source.Field(f);
        TField* to = target.FindField(from->FieldName());
        if (!to || from->FieldName() == u"F_ID")
            continue;
        to->SetValue(from->Value());
    }
    if (!existing)
        target.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(TTableName::T_DISPOSE, gShopID));
    // This and the fields below must come after the copy, which has just brought over the source
    // worker's numbers, remark and stamps.
    target.FieldByName(u"F_WORKID")->SetAsString(toArchive);
    if (TField* number = target.FindField(u"F_WORKERID"))
        number->SetAsString(aToWorkerID);
    target.FieldByName(u"F_Remark")->SetAsString(u"复制工号[%1]的排班表"_s.arg(aFromWorkerID));
    target.FieldByName(u"F_LastProcessDate")->SetAsDateTime(now);
    target.FieldByName(u"F_User")->SetAsString(gUserName);
    target.Post();
    if (target.ChangeCount() == 0)
        return true;
    int errors = 0;
    // Save puts the server's text into oMessage. On failure it is kept behind a prefix that tells
    // the user which step failed.
    rule.Save(target.Delta(), errors, oMessage);
    if (errors != 0) {
        oMessage = u"保存排班表失败:"_s + oMessage;
        return false;
    }
    return true;
}
