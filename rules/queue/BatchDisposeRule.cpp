/*
 * Plans which shift each worker has on each day of a month, kept as one roster row per worker with
 * the day fields F_1 to F_31. A template holds a list of "shift:day:number" entries, and fill()
 * walks the month through it, carrying the rotation from one month to the next in
 * F_LASTDISPOSEOPTION and F_TMPLASTDISPOSEOPTION. ProcessWorkerDispose does this for the workers
 * without a row, TRosterMonth edits a loaded month by hand, and TWorkerTemplate fills and saves
 * one worker's row. Their new rows carry negative keys until FillNewAutoIDsByShop replaces them
 * just before the save.
 */
#include "BatchDisposeRule.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataPacket.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/BatchDisposeOptionRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

// DisposeByKind compares a template's F_DISPOSETYPE with these three texts, so they must stay
// equal to what the templates store.
const QString TBatchDisposeRule::ByDay = u"按天排班"_s;
const QString TBatchDisposeRule::ByFixup = u"按固定日期排班"_s;
const QString TBatchDisposeRule::ByWeek = u"按固定周几排班"_s;
// The rest shift is recognised by this name alone; restShifts turns it into ids, and fill leaves
// the days of such a shift empty.
const QString TBatchDisposeRule::RestShiftName = u"休息"_s;

namespace batch_dispose_rule {

// The order matters: fill uses the mode's number as the index into its remarks.
enum class Mode
{
    Day,
    Fixup,
    Week
};

// aWhole is the entry the number came from and serves only the error text; both texts are
// shortened so that a damaged list cannot swell the message.
int toNumber(const QString& aText, const QString& aWhole)
{
    bool ok = false;
    const int n = aText.toInt(&ok);
    if (!ok)
        throw EConvertError(
            u"'%1' 不是有效的整数 (班次: %2)"_s.arg(aText.left(20), aWhole.left(50)));
    return n;
}

// The ids of the rest shift among the shifts (the shared list when none is given).
QSet<QString> restShifts(const TClientDataSet* aShifts)
{
    QSet<QString> rest;
    if (!aShifts)
        aShifts = CdsDataSet(&TCdsDSSM::cdsSchedule);
    // Without a loaded list the set is empty, and fill then writes the rest shift's id like any
    // other.
    if (!aShifts || !aShifts->Active())
        return rest;
    // Reading the packet leaves the dataset's current row alone. Deleted rows are still in it, so
    // they are skipped by their status.
    const std::shared_ptr<const DataPacket> d = aShifts->DataPacketPtr();
    if (!d)
        return rest;
    const int id = d->fieldIndex(u"F_ID");
    const int name = d->fieldIndex(u"F_NAME");
    if (id < 0 || name < 0)
        return rest;
    for (int r = 0; r < d->recordCount(); ++r) {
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
    try {
        s = TBatchDisposeRule::StrToSchedule(aState);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    // Only by day does the middle number count days; in the other modes fill itself stores -1
    // there, which must be accepted.
    if (s.Num < 1 || (aMode == Mode::Day && s.Day < 0))
        return std::nullopt;
    for (const TSchedule& e : aEntries) {
        // Number and shift must both match. A carried "A:3:2" is dropped once entry 2 of the
        // template names another shift, because the rotation could no longer be continued from it.
        if (e.Num == s.Num && e.Schedule == s.Schedule)
            return s;
    }
    return std::nullopt;
}

// The entry after cur in the list: the one at position cur.Num, the first past the end.
const TSchedule& nextOf(const TSchedule& aCur, const QList<TSchedule>& aEntries)
{
    // Num counts from 1 and the index from 0, so Num itself points at the following entry: with
    // entries numbered 1 to 3 in order, Num 1 gives the second and Num 3 the first again.
    return aCur.Num >= 0 && aCur.Num < aEntries.size() ? aEntries[aCur.Num] : aEntries[0];
}

// Fills the current row's days and posts it. The starting entry is the carried rotation if the row
// has one, else the first entry for an aStartNumber of -1, else the entry the caller picked. The
// result is a warning, or empty.
QString fill(Mode aMode, TClientDataSet& ds, int aStartNumber, int aStartDay,
             const QString& aScheduleList, TDateTime aDateTime, int aScheduleDay,
             const TClientDataSet* aShifts)
{
    // A broken or empty list throws here, before the row enters edit state. From here on there is
    // at least one entry, which the uses of entries[0] rely on.
    const QList<TSchedule> entries = TBatchDisposeRule::ScheduleEntries(aScheduleList);
    const QSet<QString> rest = restShifts(aShifts);
    const QDate month = aDateTime.toDateTime().date();
    const int days = month.daysInMonth();
    QString warning;
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
    TSchedule cur;
    int first = 1;
    // The days of the current entry already used up; it matters only in the by-day mode.
    int used = 0;
    const QString state = ds.FieldByName(u"F_TMPLASTDISPOSEOPTION")->AsString();
    if (!state.isEmpty()) {
        if (const std::optional<TSchedule> c = carried(state, entries, aMode)) {
            cur = *c;
            // Carrying "A:2:1" for an entry of 5 days starts with 2 used, so days 1 to 3 still get
            // A and day 4 moves on.
            used = aMode == Mode::Day ? c->Day : 0;
        } else {
            cur = entries[0];
            warning = u"上月排班状态[%1]无效,从第一个班次开始排"_s.arg(state.left(50));
        }
    } else if (aStartNumber == -1) {
        cur = entries[0];
    } else {
        // A number outside the list falls back to the first entry.
        cur = aStartNumber >= 1 && aStartNumber <= entries.size() ? entries[aStartNumber - 1]
                                                                  : entries[0];
        // Days before the start day are not written and keep what the row held.
        first = aStartDay;
        // aScheduleDay is how many days the picked entry still has to run. For an entry of 5 days
        // with 2 to go, used becomes 3 and the entry covers two more days. With 7 it becomes -2,
        // which stretches the entry to seven days.
        if (aMode == Mode::Day)
            used = aScheduleDay == -1 || aScheduleDay == cur.Day ? 0 : cur.Day - aScheduleDay;
    }
    first = std::max(first, 1);
    for (int d = first; d <= days; ++d) {
        switch (aMode) {
        case Mode::Day: {
            int count = 1;
            for (const TSchedule& e : entries) {
                if (e.Num == cur.Num && e.Schedule == cur.Schedule) {
                    count = e.Day;
                    break;
                }
            }
            // The change is made at most once a day, so an entry that is reached gets at least one
            // day, even with a count of 0.
            if (++used > count) {
                cur = nextOf(cur, entries);
                used = 1;
            }
            break;
        }
        // Here an entry's Day is the day of the month its shift begins, and the shift holds until
        // another entry's day comes. "A:1:1,B:16:2" gives A on days 1 to 15 and B from the 16th;
        // days before the first named one keep the starting entry.
        case Mode::Fixup:
            for (const TSchedule& e : entries) {
                if (e.Day == d) {
                    cur = e;
                    break;
                }
            }
            break;
        // Here an entry's Day is a weekday, 1 for Monday to 7 for Sunday, and only the entry next
        // in line is looked at. With "A:1:1,B:4:2", starting with A in a month that opens on a
        // Monday, B begins on Thursday the 4th and A returns on Monday the 8th.
        case Mode::Week: {
            const TSchedule& candidate = nextOf(cur, entries);
            if (candidate.Day == QDate(month.year(), month.month(), d).dayOfWeek())
                cur = candidate;
            break;
        }
        }
        // A rest day is stored as an empty field, so the roster alone does not tell it from an
        // unplanned day.
        TField* day = ds.FieldByName(u"F_%1"_s.arg(d));
        if (rest.contains(cur.Schedule))
            day->Clear();
        else
            day->SetAsString(cur.Schedule);
        // Written on the last day only, this is what the next month continues from: "A:3:1" means
        // that entry 1 with shift A has used three days. A rest shift is named here although its
        // day field is empty.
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
    ds.FieldByName(u"F_Remark")->SetAsString(remarks[int(aMode)]);
    // The row is posted here, so a caller that wants to change it further has to call Edit again.
    ds.Post();
    return warning;
}

// False only when the shop's IsMiddleWare switch is on and the server at this connection does not
// report itself as the DataSnap middleware; ProcessWorkerDispose then ends without saving its
// rows.
bool sendsRoster(RpcClient& aConnection)
{
    return TAutoIDRuleClient(&aConnection).GetIsDataSnapMiddleWare() ||
           !GetShopWorkerQueueParameter().IsMiddleWare;
}

QString monthText(const QDate& aDay)
{
    return QDate(aDay.year(), aDay.month(), 1).toString(u"yyyy-MM-dd"_s);
}

} // namespace batch_dispose_rule

using namespace batch_dispose_rule;

// "A:3:2" gives shift A, day 3 and number 2. Fewer than three parts or a part that is no integer
// throws EConvertError; parts after the third are ignored.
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

// One bad entry fails the whole list. A trailing comma is enough, as it leaves an empty entry
// without its three parts.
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

// No day count is taken, since fill reads it only in the by-day mode; the 0 passed on has no
// effect.
QString TBatchDisposeRule::DisposeWorkersByFixup(TClientDataSet& cdsDispose, int aStartNumber,
                                                 int aStartDay, const QString& aScheduleList,
                                                 TDateTime aDateTime, const TClientDataSet* aShifts)
{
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

// An unknown kind returns false with the row and oWarning untouched. A broken list throws
// EConvertError instead, so callers handle the two separately.
bool TBatchDisposeRule::DisposeByKind(const QString& aKind, TClientDataSet& cdsDispose,
                                      int aStartNumber, int aStartDay, const QString& aScheduleList,
                                      TDateTime aDateTime, int aScheduleDay, QString& oWarning,
                                      const TClientDataSet* aShifts)
{
    const std::optional<Mode> mode = aKind == ByFixup  ? std::optional(Mode::Fixup)
                                     : aKind == ByDay  ? std::optional(Mode::Day)
                                     : aKind == ByWeek ? std::optional(Mode::Week)
                                                       : std::nullopt;
    if (!mode)
        return false;
    oWarning = fill(*mode, cdsDispose, aStartNumber, aStartDay, aScheduleList, aDateTime,
                    aScheduleDay, aShifts);
    return true;
}

void TBatchDisposeRule::ScheduleList(TClientDataSet& cdsCurSchedule,
                                     TClientDataSet& cdsDisposeOption)
{
    QStringList entries;
    int row = 0;
    for (cdsCurSchedule.First(); !cdsCurSchedule.Eof(); cdsCurSchedule.Next()) {
        ++row;
        const QString id = cdsCurSchedule.FieldByName(u"F_SCHEDULEID")->AsString();
        if (!id.isEmpty())
            entries << u"%1:%2:%3"_s.arg(id, cdsCurSchedule.FieldByName(u"F_DAYCOUT")->AsString())
                           .arg(row);
    }
    // The template row is left in edit state for the caller to post or cancel.
    if (cdsDisposeOption.State() != dsEdit && cdsDisposeOption.State() != dsInsert)
        cdsDisposeOption.Edit();
    TField* list = cdsDisposeOption.FieldByName(u"F_SCHEDULE");
    // With no shift chosen the field is cleared and not set to an empty list; ScheduleEntries
    // refuses such a template either way.
    if (entries.isEmpty())
        list->Clear();
    else
        list->SetAsString(entries.join(u','));
}

// The reverse of ScheduleList: rebuilds the editing rows from a stored list, dropping what
// aCurSchedule held before. The stored entry number is not read, because ScheduleList numbers the
// rows afresh by their place.
void TBatchDisposeRule::SetSchedule(const QString& aValue, TClientDataSet& cdsCurSchedule,
                                    const TClientDataSet& cdsSchedule)
{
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
        // An entry without a colon still becomes a row, but a blank one.
        if (colon >= 0) {
            const QString id = e.left(colon);
            cdsCurSchedule.FieldByName(u"F_SCHEDULEID")->SetAsString(id);
            // A shift that is not in the list keeps its id and gets no day count. For a known one,
            // a count that is no integer throws EConvertError.
            if (known.contains(id))
                cdsCurSchedule.FieldByName(u"F_DAYCOUT")
                    ->SetAsInteger(toNumber(e.split(u':').value(1), e));
        }
        cdsCurSchedule.Post();
    }
}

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

// Returns the faults of all workers in one text, each ended by a carriage return, and an empty
// text when there were none. A fault with one worker or one template does not stop the others.
QString TBatchDisposeRule::ProcessWorkerDispose(const QString& aShopID, TDateTime aDateTime,
                                                RpcClient* aConnection)
{
    FErrorMsg.clear();
    FShopID = aShopID;
    // The run holds one connection for all its calls.
    std::optional<IConnection> borrowed;
    // The borrowed connection lives in a variable of the whole method, because the proxies keep
    // using its address; in the inner block it would be given back while still in use. A
    // connection passed in stays the caller's.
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
        FErrorMsg.clear();
        TClientDataSet workers, dispose, options;
        workers.SetData(workerRule.GetNotDisposeWorker(FShopID, monthText(first)));
        if (workers.IsEmpty())
            return attempt == 0 ? QString() : FErrorMsg;
        dispose.SetData(disposeRule.GetDispose());
        options.SetData(TBatchDisposeOptionRuleClient(aConnection).GetByShopID(FShopID));
        // The run reads the shop's shifts itself: it may run on a background task, where the
        // station's shared shift list is not to be read.
        TClientDataSet shifts;
        shifts.SetData(TScheduleRuleClient(aConnection).GetByShopId(FShopID));

        // New rows, keyed -1000, -999, ... until the server issues their keys.
        int counter = -1000;
        for (workers.First(); !workers.Eof(); workers.Next()) {
            const QString archive = workers.FieldByName(u"F_ARCHIVESID")->AsString();
            // A worker who is listed twice gets one row.
            if (dispose.Locate(u"F_WORKID"_s, OleVariant(archive)))
                continue;
            dispose.Append();
            dispose.FieldByName(u"F_ID")->SetAsString(QString::number(counter++));
            if (!FShopID.isEmpty())
                dispose.FieldByName(u"F_SHOPID")->SetAsString(FShopID);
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
        const QString lastDay = u"F_%1"_s.arg(previous.daysInMonth());
        // This pass must come before the planning: fill looks at F_TMPLASTDISPOSEOPTION first and
        // starts with the first entry only when it is empty. A worker without a row last month
        // stays empty here and so begins his template anew.
        for (dispose.First(); !dispose.Eof(); dispose.Next()) {
            if (!last.Locate(u"F_WORKID"_s, dispose.FieldValue(u"F_WORKID")))
                continue;
            dispose.Edit();
            dispose.FieldByName(u"F_LASTSCHEDULEID")->SetValue(last.FieldByName(lastDay)->Value());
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
                // The worker's own template comes first, and the one named "默认" serves only those
                // with none set. An own id that is not found does not fall back to it but counts
                // as a failure.
                const bool found = own && !own->AsString().isEmpty()
                                       ? options.Locate(u"F_ID"_s, OleVariant(own->AsString()))
                                       : options.Locate(u"F_NAME"_s, OleVariant(u"默认"_s));
                if (!found)
                    failure = who + u"未排班：没有排班模板！"_s;
                else
                    optionName = options.FieldByName(u"F_NAME")->AsString();
            }
            dispose.Edit();
            // For a planned row this remark is replaced by fill's own, so it lasts where no plan
            // was made, above all as the reason of a failure.
            dispose.FieldByName(u"F_Remark")
                ->SetAsString(failure.isEmpty() ? u"自动排班:"_s + optionName
                                                : u"自动排班失败:"_s + failure);
            dispose.FieldByName(u"F_LastProcessDate")->SetAsDateTime(Clock::now());
            dispose.FieldByName(u"F_User")->SetAsString(gUserName);
            dispose.Post();
            // The failed worker's row stays among the changes and goes to the server with empty
            // days and the reason as its remark.
            if (!failure.isEmpty()) {
                FErrorMsg += failure + u'\r';
                continue;
            }
            // One template's broken shift list leaves its workers' rows empty, not the run.
            try {
                QString warning;
                // The -1 stands for no picked entry, so the plan takes the carried rotation or the
                // first entry, from day 1. The day count 0 is not looked at in that case.
                DisposeByKind(options.FieldByName(u"F_DISPOSETYPE")->AsString(), dispose, -1, 1,
                              options.FieldByName(u"F_SCHEDULE")->AsString(), aDateTime, 0, warning,
                              &shifts);
                if (!warning.isEmpty())
                    FErrorMsg += who + warning + u'\r';
            } catch (const EConvertError& e) {
                if (dispose.State() == dsEdit)
                    dispose.Cancel();
                dispose.Edit();
                // Written after the failed plan as an edit of its own; the text is cut to 200
                // characters.
                dispose.FieldByName(u"F_Remark")
                    ->SetAsString(QString(u"自动排班失败:"_s + e.message()).left(200));
                dispose.Post();
                FErrorMsg += who + e.message() + u'\r';
            }
        }

        if (dispose.ChangeCount() == 0 || !sendsRoster(*aConnection))
            return FErrorMsg;
        // The keys must be in place before Delta is taken, or the rows would be sent with their
        // provisional negative numbers.
        FillNewAutoIDsByShop(dispose, TTableName::T_DISPOSE, 2, FShopID, aConnection);
        int errors = 0;
        QString message;
        disposeRule.Save(dispose.Delta(), errors, message);
        if (errors == 0)
            return FErrorMsg;
        // The server's message takes the place of the collected faults. It reaches the caller only
        // when the second try is refused too, since a new try starts with a cleared text.
        FErrorMsg = message;
    }
    return FErrorMsg;
}

// A date up to 30 December 2000 counts as not given and becomes the current time. Only the month
// of the date matters to the run.
QString BatchDisposeWorkers(TDateTime aDateTime)
{
    if (aDateTime.toDateTime().date() <= QDate(2000, 12, 30))
        aDateTime = Clock::now();
    TBatchDisposeRule rule;
    return rule.ProcessWorkerDispose(gShopID, aDateTime);
}

// The first ten characters are read, so "2024-05-07 08:00:00" works as well as the bare date; text
// that is no date means the current month.
QString BatchDisposeWorkers(const QString& aDate)
{
    const QDate day = QDate::fromString(aDate.left(10), u"yyyy-MM-dd"_s);
    return BatchDisposeWorkers(day.isValid() ? TDateTime::fromDate(day) : Clock::now());
}

// Copies the current month's roster row of one worker to another and saves it at once. oMessage
// holds the reason whenever the result is false.
bool CopyWorkerDispose(const QString& aFromWorkerID, const QString& aToWorkerID, QString& oMessage)
{
    oMessage.clear();
    const QString fromArchive = GetArchivesIDByWorkerID(aFromWorkerID);
    const QString toArchive = GetArchivesIDByWorkerID(aToWorkerID);
    TDisposeRuleClient rule;
    const TDateTime now = Clock::now();
    TClientDataSet source, target;
    source.SetData(rule.GetByIDDate(fromArchive, now));
    target.SetData(rule.GetByIDDate(toArchive, now));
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
    // Fields are matched by name, and those the target lacks are passed over. The source's worker
    // fields are copied along with the rest, so the target's own must be written after this loop.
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
    rule.Save(target.Delta(), errors, oMessage);
    if (errors != 0) {
        oMessage = u"保存排班表失败:"_s + oMessage;
        return false;
    }
    return true;
}

// ---- the roster window's month ----

namespace batch_dispose_rule {

// These entries of the worker list stand for "male", "female" and "any" and not for a person, so
// they get no roster row.
bool isPlaceholder(const QString& aWorkerID)
{
    return aWorkerID == u"男" || aWorkerID == u"女" || aWorkerID == u"随意";
}

QString dayField(int aDay)
{
    return u"F_%1"_s.arg(aDay);
}

// Sends a roster delta under the shop's middleware rule; empty when saved or not sent.
QString saveRoster(TClientDataSet& aRows)
{
    if (aRows.ChangeCount() == 0)
        return {};
    // A roster that is not sent also returns an empty text, but its changes stay in the log, so
    // HasChanges goes on reporting them.
    if (!IsDataSnapMiddleWare() && GetShopWorkerQueueParameter().IsMiddleWare)
        return {};
    int errors = 0;
    QString message;
    TDisposeRuleClient().Save(aRows.Delta(), errors, message);
    // An empty text means success to the callers, so a refusal without a message needs one of its
    // own.
    if (errors != 0)
        return message.isEmpty() ? u"未知错误"_s : message;
    // Without this the saved rows would go out again with the next save.
    aRows.MergeChangeLog();
    return {};
}

} // namespace batch_dispose_rule

TRosterMonth::TRosterMonth()
    : m_dispose(std::make_unique<TClientDataSet>()), m_workers(std::make_unique<TClientDataSet>()),
      m_work(std::make_unique<TClientDataSet>()), m_shifts(std::make_unique<TClientDataSet>()),
      m_options(std::make_unique<TClientDataSet>()), m_headShips(std::make_unique<TClientDataSet>())
{
    // The filter reads m_filtered and m_shown when it runs, so a change to them shows only once
    // the filter is applied again, as Filter does. The lambda holds this object's address, so the
    // object must not move while the dataset lives.
    m_dispose->OnFilterRecord = [this](TClientDataSet& aRow, bool& aAccept) {
        aAccept = !m_filtered || m_shown.contains(aRow.FieldByName(u"F_WORKID")->AsString());
    };
}

void TRosterMonth::LoadBase(const QString& aShop)
{
    m_shop = aShop;
    m_workers->SetData(TWorkerRuleClient().GetNeedAttendanceDataByShopID(aShop));
    // Two lists on purpose: m_workers keeps the full list and takes the template changes that Save
    // sends, while m_work loses the placeholders and is only walked through.
    m_work->SetData(m_workers->Data());
    // Delete moves on to the following row, so Next is called only when the row stays; otherwise
    // the row after a placeholder would be skipped.
    for (m_work->First(); !m_work->Eof();) {
        if (isPlaceholder(m_work->FieldByName(u"F_ID")->AsString()))
            m_work->Delete();
        else
            m_work->Next();
    }
    // The removals are merged so that they do not count as changes.
    m_work->MergeChangeLog();
    m_shifts->SetData(aShop == gShopID ? TScheduleRuleClient().GetAll(aShop)
                                       : TScheduleRuleClient().GetByShopId(aShop));
    m_options->SetData(TBatchDisposeOptionRuleClient().GetByShopID(aShop));
    if (!m_headShips->Active())
        m_headShips->SetData(TBaseInfoRuleClient().GetAll(2, false, false));
}

// Needs LoadBase first, as the shop and the workers come from there. Workers without a row get a
// blank one, which is stored at once. The filter is off afterwards, so the window calls Filter
// again. The result is empty or the reason of a refused save.
QString TRosterMonth::LoadMonth(const QDate& aMonth)
{
    m_month = QDate(aMonth.year(), aMonth.month(), 1);
    TDisposeRuleClient rule;
    // With the filter still on, Locate would miss the hidden workers, and each of them would get a
    // second row.
    m_dispose->SetFiltered(false);
    m_dispose->SetData(rule.GetServerByMonth(TDateTime::fromDate(m_month), m_shop));
    m_dispose->SetIndexFieldNames(u"F_WORKERID"_s);
    // The provisional keys run -10000, -9999 and so on, so that the new rows differ from each
    // other until they get real ones.
    int counter = -10000;
    for (m_work->First(); !m_work->Eof(); m_work->Next()) {
        const QString archive = m_work->FieldByName(u"F_ARCHIVESID")->AsString();
        const QString number = m_work->FieldByName(u"F_ID")->AsString();
        if (archive.isEmpty())
            continue;
        // A stored row keeps its values as read: the number shown comes from the worker.
        if (m_dispose->Locate(u"F_WORKID"_s, OleVariant(archive)))
            continue;
        m_dispose->Append();
        m_dispose->FieldByName(u"F_ID")->SetAsString(QString::number(counter++));
        m_dispose->FieldByName(u"F_WORKID")->SetAsString(archive);
        m_dispose->FieldByName(u"F_WORKERID")->SetAsString(number);
        m_dispose->FieldByName(u"F_MONTH")->SetAsDateTime(TDateTime::fromDate(m_month));
        if (!m_shop.isEmpty())
            m_dispose->FieldByName(u"F_SHOPID")->SetAsString(m_shop);
        m_dispose->FieldByName(u"F_User")->SetAsString(gUserName);
        m_dispose->FieldByName(u"F_LastProcessDate")->SetAsDateTime(Clock::now());
        m_dispose->FieldByName(u"F_Remark")->SetAsString(u"未开启自动排班 生成空白记录"_s);
        m_dispose->Post();
    }
    // The previous month's last day, shown beside each row and never stored by it.
    m_lastMonth.clear();
    const QDate previous = m_month.addMonths(-1);
    TClientDataSet last;
    last.SetData(rule.GetByLastMonthAndDay(previous.toString(u"yyyy-MM-dd"_s),
                                           QString::number(previous.daysInMonth()), m_shop));
    for (last.First(); !last.Eof(); last.Next())
        m_lastMonth.insert(last.FieldByName(u"F_WORKID")->AsString(),
                           last.FieldByName(dayField(previous.daysInMonth()))->AsString());
    if (m_dispose->ChangeCount() == 0)
        return {};
    FillNewAutoIDsByShop(*m_dispose, TTableName::T_DISPOSE, 2, m_shop);
    const QString refused = saveRoster(*m_dispose);
    return refused.isEmpty() ? QString() : u"新增时出现错误，请重新刷新！"_s + refused;
}

// Empty both for a worker without a row last month and for one whose last day held no shift.
QString TRosterMonth::LastMonthShift(const QString& aArchivesID) const
{
    return m_lastMonth.value(aArchivesID);
}

// An id that is not in the list is returned as it is, so the cell still shows something.
QString TRosterMonth::ShiftName(const QString& aShiftID) const
{
    if (aShiftID.isEmpty())
        return {};
    const OleVariant name = m_shifts->Lookup(u"F_ID"_s, {OleVariant(aShiftID)}, u"F_NAME"_s);
    return name.isNull() ? aShiftID : name.toString();
}

// Unlike ShiftName, an unknown name gives an empty text, which SetDay and its like take as "clear
// the day".
QString TRosterMonth::ShiftID(const QString& aShiftName) const
{
    if (aShiftName.isEmpty())
        return {};
    const OleVariant id = m_shifts->Lookup(u"F_NAME"_s, {OleVariant(aShiftName)}, u"F_ID"_s);
    return id.isNull() ? QString() : id.toString();
}

// An edit that is open but not yet posted counts as a change, too.
bool TRosterMonth::HasChanges() const
{
    return m_dispose->ChangeCount() > 0 || m_dispose->State() == dsEdit ||
           m_workers->ChangeCount() > 0;
}

// The open edit is settled first so that it is part of the delta. The roster goes before the
// workers' templates: a refused roster stops both, while a refused template leaves the roster
// saved.
QString TRosterMonth::Save()
{
    m_dispose->CheckBrowseMode();
    if (const QString refused = saveRoster(*m_dispose); !refused.isEmpty())
        return u"保存失败，请检查！"_s + refused;
    m_workers->CheckBrowseMode();
    if (m_workers->ChangeCount() > 0) {
        int errors = 0;
        QString message;
        TWorkerRuleClient().Save(m_workers->Delta(), OleVariant(), errors, message);
        if (errors != 0)
            return u"保存错误:"_s + message;
        m_workers->MergeChangeLog();
    }
    return {};
}

// The week of seven days that ends on the change weekday and holds aDay, cut to the month. Where
// the 15th is a Wednesday, change day 0 gives 13 to 19. Change day 2 ends the week on Tuesday: the
// 15th gives 15 to 21, and the 14th gives 8 to 14.
std::pair<int, int> TRosterMonth::ShiftWeekRange(const QDate& aDay, int aChangeDay)
{
    // The Sunday that ends aDay's Monday-to-Sunday week, moved on by the change weekday.
    QDate end = aDay.addDays(7 - aDay.dayOfWeek() + aChangeDay);
    // The step back applies when the change weekday of aDay's own week is still to come or is aDay
    // itself; without it the range would begin after aDay.
    if (aChangeDay > 0 && end.dayOfWeek() >= aDay.dayOfWeek())
        end = end.addDays(-7);
    const int days = aDay.daysInMonth();
    if (end.month() == aDay.month() && end.year() == aDay.year())
        return {std::max(1, end.day() - 6), end.day()};
    // The week runs into the next month, so it is cut at the last day: when the 31st is a
    // Wednesday and the change day is 0, the range is 29 to 31.
    const QDate start = end.addDays(-6);
    return {start.month() == aDay.month() ? start.day() : 1, days};
}

// Writes to the current row, so it belongs between Edit and Post.
void TRosterMonth::stamp()
{
    m_dispose->FieldByName(u"F_User")->SetAsString(gUserName);
    m_dispose->FieldByName(u"F_LastProcessDate")->SetAsDateTime(Clock::now());
    m_dispose->FieldByName(u"F_Remark")->SetAsString(u"手工排班"_s);
}

// The clicked day decides for the whole range: if it is empty, each day of the week gets the
// shift, and if it is filled, each is cleared, whatever the other days held.
void TRosterMonth::ClickDay(int aDay, const QString& aShiftID, bool aByWeek, int aChangeDay)
{
    if (m_dispose->IsEmpty() || aDay < 1 || aDay > m_month.daysInMonth())
        return;
    const bool empty = m_dispose->FieldByName(dayField(aDay))->AsString().isEmpty();
    const QString value = empty ? aShiftID : QString();
    auto [first, last] =
        aByWeek ? ShiftWeekRange(m_month.addDays(aDay - 1), aChangeDay) : std::pair{aDay, aDay};
    m_dispose->Edit();
    for (int d = first; d <= last; ++d) {
        if (value.isEmpty())
            m_dispose->FieldByName(dayField(d))->Clear();
        else
            m_dispose->FieldByName(dayField(d))->SetAsString(value);
    }
    stamp();
    m_dispose->Post();
}

// An empty shift id clears the whole month. Day fields beyond the month's length are not touched.
void TRosterMonth::FillMonth(const QString& aShiftID)
{
    if (m_dispose->IsEmpty())
        return;
    m_dispose->Edit();
    for (int d = 1; d <= m_month.daysInMonth(); ++d) {
        if (aShiftID.isEmpty())
            m_dispose->FieldByName(dayField(d))->Clear();
        else
            m_dispose->FieldByName(dayField(d))->SetAsString(aShiftID);
    }
    stamp();
    m_dispose->Post();
}

void TRosterMonth::SetDay(int aDay, const QString& aShiftID)
{
    if (m_dispose->IsEmpty() || aDay < 1 || aDay > m_month.daysInMonth())
        return;
    TField* day = m_dispose->FieldByName(dayField(aDay));
    // Setting the same shift again leaves the row unchanged, so it gets no new stamp and nothing
    // to save.
    if (day->AsString() == aShiftID)
        return;
    m_dispose->Edit();
    if (aShiftID.isEmpty())
        day->Clear();
    else
        day->SetAsString(aShiftID);
    stamp();
    m_dispose->Post();
}

// Remembers only who was copied and his template; the days are read when Paste runs.
void TRosterMonth::Copy()
{
    if (m_dispose->IsEmpty())
        return;
    m_copyWorker = m_dispose->FieldByName(u"F_WORKID")->AsString();
    m_copyOption =
        m_copyWorker.isEmpty() ? QString() : TWorkerRuleClient().GetDisposeByWorker(m_copyWorker);
}

void TRosterMonth::Paste()
{
    if (m_copyWorker.isEmpty() || m_dispose->IsEmpty())
        return;
    // The copied row as the window holds it, unsaved changes included.
    std::vector<OleVariant> values;
    QStringList fields;
    for (int d = 1; d <= 31; ++d)
        fields << dayField(d);
    // The rotation fields go along with the days, so that the target's next month continues as the
    // source's would.
    fields << u"F_LASTSCHEDULEID"_s << u"F_LASTDISPOSEOPTION"_s << u"F_TMPLASTDISPOSEOPTION"_s;
    // The copied row may be hidden by the filter, so the filter is lifted for the search. The
    // bookmark brings the cursor back to the target; without it the edit below would hit the
    // copied row.
    const TBookmark here = m_dispose->GetBookmark();
    const bool filtered = m_dispose->Filtered();
    m_dispose->SetFiltered(false);
    const bool found = m_dispose->Locate(u"F_WORKID"_s, OleVariant(m_copyWorker));
    if (found)
        for (const QString& f : fields)
            values.push_back(m_dispose->FieldByName(f)->Value());
    m_dispose->SetFiltered(filtered);
    m_dispose->GotoBookmark(here);
    // The copied worker has no row in what is loaded now, for instance after a change of shop, and
    // the target stays as it is.
    if (!found)
        return;
    m_dispose->Edit();
    for (int i = 0; i < fields.size(); ++i)
        m_dispose->FieldByName(fields[i])->SetValue(values[size_t(i)]);
    stamp();
    m_dispose->Post();
    const QString archive = m_dispose->FieldByName(u"F_WORKID")->AsString();
    // The template change stays in m_workers until Save; an equal one is left out so that it makes
    // no needless change.
    if (!m_copyOption.isEmpty() && m_workers->Locate(u"F_ARCHIVESID"_s, OleVariant(archive)) &&
        m_workers->FieldByName(u"F_DISPOSEOPTIONID")->AsString() != m_copyOption) {
        m_workers->Edit();
        m_workers->FieldByName(u"F_DISPOSEOPTIONID")->SetAsString(m_copyOption);
        m_workers->Post();
    }
}

// Both conditions must hold, and an empty list or number sets no limit. The result is a set of
// archive ids, which the dataset's filter checks against each roster row.
void TRosterMonth::Filter(const QStringList& aHeadShips, const QString& aWorkerNumber)
{
    m_shown.clear();
    const QString number = aWorkerNumber.trimmed();
    for (m_work->First(); !m_work->Eof(); m_work->Next()) {
        if (!aHeadShips.isEmpty() &&
            !aHeadShips.contains(m_work->FieldByName(u"F_HEADSHIPID")->AsString()))
            continue;
        if (!number.isEmpty() && m_work->FieldByName(u"F_ID")->AsString() != number)
            continue;
        m_shown.insert(m_work->FieldByName(u"F_ARCHIVESID")->AsString());
    }
    m_filtered = true;
    // Switching the filter off and on makes the dataset judge its rows again by the new set.
    m_dispose->SetFiltered(false);
    m_dispose->SetFiltered(true);
}

// ---- custom shifts ----

OleVariant TCustomShifts::ByDate(const QString& aDate, const QString& aShop)
{
    return TDisposeRuleClient().GetCustomByDate(aDate, aShop);
}

OleVariant TCustomShifts::ById(const QString& aID)
{
    return TDisposeRuleClient().GetCustomById(aID);
}

OleVariant TCustomShifts::Shifts(const QString& aShop)
{
    return TScheduleRuleClient().GetAll(aShop);
}

OleVariant TCustomShifts::AttendanceWorkers(const QString& aShop)
{
    return TWorkerRuleClient().GetNeedAttendanceDataByShopID(aShop);
}

// The call that LoadMonth makes for the month before serves here for aFirstDay's own month. The
// date is sent as given and is not moved to the first.
OleVariant TCustomShifts::MonthRoster(const QDate& aFirstDay, const QString& aShop)
{
    return TDisposeRuleClient().GetByLastMonthAndDay(
        aFirstDay.toString(u"yyyy-MM-dd"_s), QString::number(aFirstDay.daysInMonth()), aShop);
}

QString TCustomShifts::SaveBatch(TClientDataSet& aChosen, const QDate& aDate, const QTime& aStart,
                                 const QTime& aEnd, const QString& aShiftID, const QString& aShop)
{
    // Built afresh each time: rows of a refused attempt are never sent again beside new ones.
    TClientDataSet rows;
    // The answer for id -1 supplies the fields of the rows appended below.
    rows.SetData(TDisposeRuleClient().GetCustomById(u"-1"_s));
    TAutoIDRuleClient ids;
    for (aChosen.First(); !aChosen.Eof(); aChosen.Next()) {
        const QString archive = aChosen.FieldByName(u"F_ARCHIVESID")->AsString();
        rows.Append();
        // Each row gets its real key at once, at the price of one server call per worker.
        rows.FieldByName(u"F_ID")->SetAsString(
            ids.GetNewStringIDByShop(TTableName::T_DISPOSE_CUSTOM, aShop));
        // In this table F_WORKERID holds the archive id and F_WORKERSHOWID the visible number; in
        // the monthly roster F_WORKERID is the visible number.
        rows.FieldByName(u"F_WORKERID")->SetAsString(archive);
        if (TField* shown = rows.FindField(u"F_WORKERSHOWID"))
            shown->SetAsString(aChosen.FieldByName(u"F_ID")->AsString());
        rows.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDate(aDate));
        // 30 December 1899 is day zero of a TDateTime, so the field carries the time of day alone.
        // A time that is not set leaves the field empty.
        if (aStart.isValid())
            rows.FieldByName(u"F_STARTTIME")
                ->SetAsDateTime(TDateTime::fromDateTime(QDate(1899, 12, 30), aStart));
        if (aEnd.isValid())
            rows.FieldByName(u"F_ENDTIME")
                ->SetAsDateTime(TDateTime::fromDateTime(QDate(1899, 12, 30), aEnd));
        rows.FieldByName(u"F_SHOPID")->SetAsString(aShop);
        if (!aShiftID.isEmpty())
            rows.FieldByName(u"F_SCHEDULEID")->SetAsString(aShiftID);
        rows.FieldByName(u"F_CONTROLDATETIME")->SetAsDateTime(Clock::now());
        rows.Post();
    }
    return Save(rows.Delta());
}

QString TCustomShifts::Save(const OleVariant& aDelta)
{
    int errors = 0;
    QString message;
    TDisposeRuleClient().SaveCustom(aDelta, errors, message);
    // An empty result means saved, so a refusal without a text is given one.
    return errors == 0 ? QString() : (message.isEmpty() ? u"未知错误"_s : message);
}

bool TCustomShifts::Delete(const QString& aID, QString& oMessage)
{
    return TDisposeRuleClient().DeleteCustomById(aID, oMessage);
}

// ---- the chosen workers of the batch windows ----

void TChosenWorkers::Create(TClientDataSet& aChosen)
{
    // Add copies these same four fields by name, so the two lists must change together.
    for (const char16_t* f : {u"F_ID", u"F_NAME", u"F_SEX", u"F_ARCHIVESID"})
        aChosen.AddFieldDef(QString::fromUtf16(f), ftString, 20);
    aChosen.CreateDataSet();
}

// True means that the worker is among the chosen, whether added now or before; false means that
// the number is empty or unknown or the worker list is not open.
bool TChosenWorkers::Add(TClientDataSet& aWorkers, TClientDataSet& aChosen, const QString& aNumber)
{
    if (aNumber.isEmpty() || !aWorkers.Active() || !aWorkers.Locate(u"F_ID"_s, OleVariant(aNumber)))
        return false;
    if (aChosen.Locate(u"F_ID"_s, OleVariant(aNumber)))
        return true;
    aChosen.Append();
    for (const char16_t* f : {u"F_ID", u"F_NAME", u"F_SEX", u"F_ARCHIVESID"})
        aChosen.FieldByName(QStringView(f))->SetValue(aWorkers.FieldValue(QStringView(f)));
    aChosen.Post();
    return true;
}

// ---- the template window's worker ----

TWorkerTemplate::TWorkerTemplate()
    : m_dispose(std::make_unique<TClientDataSet>()), m_worker(std::make_unique<TClientDataSet>()),
      m_options(std::make_unique<TClientDataSet>()), m_shifts(std::make_unique<TClientDataSet>())
{
}

// One fixed provisional key is enough, because each caller adds a single row.
void TWorkerTemplate::addRow(const QString& aArchive)
{
    m_dispose->Append();
    m_dispose->FieldByName(u"F_ID")->SetAsString(u"-10000"_s);
    m_dispose->FieldByName(u"F_MONTH")->SetAsDateTime(TDateTime::fromDate(m_month));
    m_dispose->FieldByName(u"F_WORKID")->SetAsString(aArchive);
    if (!m_shop.isEmpty())
        m_dispose->FieldByName(u"F_SHOPID")->SetAsString(m_shop);
    m_dispose->Post();
}

// Returns false for an unknown worker before anything is read, so the datasets then still hold the
// previous one. Otherwise the month has a row to work on, either the stored one or a new blank
// one.
bool TWorkerTemplate::Load(const QString& aShop, const QString& aWorkerID, const QDate& aMonth)
{
    m_shop = aShop;
    m_workerID = aWorkerID;
    m_month = QDate(aMonth.year(), aMonth.month(), 1);
    const QString archive = GetArchivesIDByWorkerID(aWorkerID);
    if (archive.isEmpty())
        return false;
    m_shifts->SetData(TScheduleRuleClient().GetAll(aShop));
    m_options->SetData(TBatchDisposeOptionRuleClient().GetByShopID(aShop));
    m_worker->SetData(TWorkerRuleClient().GetByIDByServer(archive));
    m_dispose->SetData(
        TDisposeRuleClient().GetServerByIDDate(archive, TDateTime::fromDate(m_month)));
    for (m_dispose->First(); !m_dispose->Eof();) {
        // Rows of other shops are left out of the work here; a station without a shop id keeps
        // them all.
        if (!gShopID.isEmpty() && m_dispose->FieldByName(u"F_SHOPID")->AsString() != gShopID) {
            m_dispose->Delete();
            continue;
        }
        m_dispose->Next();
    }
    // Without this the rows just dropped would count as deletions and would be deleted on the
    // server with the next save.
    m_dispose->MergeChangeLog();
    if (m_dispose->IsEmpty())
        addRow(archive);
    m_dispose->First();
    return true;
}

// Prepares a row for trying out a template without a worker. Shifts and templates that are already
// loaded are kept, even when aShop differs from the shop they were read for.
void TWorkerTemplate::LoadScratch(const QString& aShop, const QDate& aMonth)
{
    m_shop = aShop;
    m_workerID.clear();
    m_month = QDate(aMonth.year(), aMonth.month(), 1);
    if (!m_shifts->Active())
        m_shifts->SetData(TScheduleRuleClient().GetAll(aShop));
    if (!m_options->Active())
        m_options->SetData(TBatchDisposeOptionRuleClient().GetByShopID(aShop));
    m_dispose->SetData(TDisposeRuleClient().GetDispose());
    addRow(u"Test"_s);
}

// Plans the loaded row by the chosen template and returns the reason when it cannot. Nothing goes
// to the server until Save.
QString TWorkerTemplate::Fill(const QString& aOptionID, int aEntry, int aStartDay, int aDays)
{
    if (aOptionID.isEmpty())
        return u"没有选择班次"_s;
    if (!m_options->Locate(u"F_ID"_s, OleVariant(aOptionID)))
        return u"班次模板未找到!"_s;
    const QString kind = m_options->FieldByName(u"F_DISPOSETYPE")->AsString();
    // A template by fixed dates says itself which shift begins on which day, so it needs no picked
    // entry, day count or start day.
    if (kind != TBatchDisposeRule::ByFixup) {
        if (aEntry < 1)
            return u"请点选当前要排的班次!"_s;
        if (kind == TBatchDisposeRule::ByDay && aDays < 1)
            return u"班次需要排的天数不允许为空!"_s;
        if (aStartDay < 1)
            return u"请点选开始排班的日期!"_s;
    }
    m_dispose->Edit();
    // The days are emptied first, so those before the start day end up blank and do not keep an
    // older plan.
    for (int d = 1; d <= m_month.daysInMonth(); ++d)
        m_dispose->FieldByName(dayField(d))->Clear();
    // A carried rotation would win over the picked entry in fill. With the field cleared the pick
    // counts, and no warning about last month can arise.
    m_dispose->FieldByName(u"F_TMPLASTDISPOSEOPTION")->Clear();
    // Read now, because fill replaces the remark with its own.
    const QString remark = m_dispose->FieldByName(u"F_Remark")->AsString();
    QString warning;
    try {
        TBatchDisposeRule::DisposeByKind(
            kind, *m_dispose, kind == TBatchDisposeRule::ByFixup ? 1 : aEntry,
            std::max(aStartDay, 1), m_options->FieldByName(u"F_SCHEDULE")->AsString(),
            TDateTime::fromDate(m_month), aDays, warning, m_shifts.get());
    } catch (const EConvertError& e) {
        // Nothing was posted before the list failed, so cancelling brings back the days that were
        // cleared above.
        if (m_dispose->State() == dsEdit)
            m_dispose->Cancel();
        return e.message();
    }
    m_dispose->Edit();
    m_dispose->FieldByName(u"F_User")->SetAsString(gUserName);
    m_dispose->FieldByName(u"F_LastProcessDate")->SetAsDateTime(Clock::now());
    m_dispose->FieldByName(u"F_Remark")->SetAsString(remark + u" 手工设置排"_s);
    m_dispose->Post();
    return {};
}

// The roster row goes first and the worker's template second, each in a call of its own: if the
// second is refused, the roster stays stored. An unchanged template is not sent.
QString TWorkerTemplate::Save(const QString& aOptionID)
{
    FillNewAutoIDsByShop(*m_dispose, TTableName::T_DISPOSE, 2, gShopID);
    if (const QString refused = saveRoster(*m_dispose); !refused.isEmpty())
        return u"工号:"_s + m_workerID + u"排班保存错误:"_s + refused;
    if (m_worker->IsEmpty() || m_worker->FieldByName(u"F_DISPOSEOPTIONID")->AsString() == aOptionID)
        return {};
    m_worker->Edit();
    m_worker->FieldByName(u"F_DISPOSEOPTIONID")->SetAsString(aOptionID);
    m_worker->Post();
    int errors = 0;
    QString message;
    TWorkerRuleClient().Save(m_worker->Delta(), OleVariant(), errors, message);
    if (errors != 0)
        return u"工号:"_s + m_workerID + u"职员保存错误:"_s + message;
    m_worker->MergeChangeLog();
    return {};
}
