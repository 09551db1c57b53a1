/*
 * Turns rows fetched from the rule servers into two attendance reports, a month matrix per worker
 * and a summary over a date span, plus one worker's punch history. LoadMonth fills the datasets,
 * MatrixWorkers and Shifts turn them into plain structs, and BuildMatrix computes from those
 * structs without touching a dataset. The summary runs the same way: RunSumLoads posts the raw
 * rows by message number, SumInputOf converts them, and FillSum does the counting. Punches, leave
 * and roster rows are joined to workers by archives id, not by the displayed number. Times are
 * compared as zone-free milliseconds, so both sides of a comparison must go through naive.
 */
#include "AttendanceReports.h"

#include "BackgroundTask.h"
#include "DateTime.h"
#include "Exception.h"
#include "LadderCommission.h"
#include "SharedLookups.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AttendanceRuleClient.h"
#include "proxies/BaseInfoRuleClient.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/ScheduleRuleClient.h"
#include "proxies/WorkerLeaveRuleClient.h"
#include "proxies/WorkerRuleClient.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace AttendanceReports {

// Entries with these texts are selection choices in the worker list, not people, so the reports
// leave them out.
bool isChoiceRow(const QString& aNumber)
{
    return aNumber == u"男"_s || aNumber == u"女"_s || aNumber == u"随意"_s;
}

// A missing field reads as empty text, just like a blank one. Trimming matters because the results
// serve as hash keys and are compared with fixed state texts, where padding would break the match.
QString rowText(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f ? f->AsString().trimmed() : QString();
}

// A missing or null field gives an invalid QDateTime, which callers test with isValid or which
// yields an invalid date or time part.
QDateTime moment(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return (!f || f->IsNull()) ? QDateTime() : f->AsDateTime().toDateTime();
}

constexpr qint64 kDayMs = 86400000;

// A moment as milliseconds of its own calendar, no time zone asked: local date-times cost a
// zone look-up on every conversion, and the reports compare thousands of them.
qint64 naive(const QDateTime& t)
{
    // An invalid moment becomes the smallest value, so it sorts before every real one and fails
    // the lower bound of a day window.
    return t.isValid() ? t.date().toJulianDay() * kDayMs + t.time().msecsSinceStartOfDay()
                       : std::numeric_limits<qint64>::min();
}

// A stored moment with its date and time as stored, held without a zone.
QDateTime plain(const TField* f)
{
    // Null, missing and out-of-range values all end as an invalid moment, so callers have a single
    // case to test.
    if (!f || f->IsNull())
        return {};
    const TDateTime v = f->AsDateTime();
    if (!v.isInRange())
        return {};
    // Before the epoch the whole part is negative while the fraction still counts forward, so the
    // plain multiplication below would not hold; the library conversion is used and its date and
    // time are relabelled as UTC.
    if (v.value() < 0) {
        const QDateTime local = v.toDateTime();
        return QDateTime(local.date(), local.time(), Qt::UTC);
    }
    // Rounding to the millisecond keeps a fraction that a double holds slightly too low from
    // slipping back a moment. Example: 1.25 gives 108000000 ms, which is one day after 1899-12-30
    // plus 21600000 ms, so 1899-12-31 06:00.
    const qint64 ms = std::llround(v.value() * double(kDayMs));
    return QDateTime(QDate(1899, 12, 30).addDays(ms / kDayMs),
                     QTime::fromMSecsSinceStartOfDay(int(ms % kDayMs)), Qt::UTC);
}

// The minutes between two times of day, whole and absolute.
int minutesBetween(const QTime& a, const QTime& b)
{
    return std::abs(a.secsTo(b)) / 60;
}

// Marks day aDay of a row with a leave text: a cell that had a colour already counts one
// missing day back.
void markLeave(TAttendance::Cell& aCell, const QString& aText, int& aNonDays)
{
    // BuildMatrix has already taken one off for a coloured day and later takes off the leave days
    // as a total, so the first deduction is undone here to count the day once. A leave text
    // without a tone adds one as well, which cancels its share of that total.
    if (aCell.Fill != TAttendance::Tone::None)
        ++aNonDays;
    aCell.Fill = TAttendance::ToneOf(aText);
    if (aCell.Fill == TAttendance::Tone::None)
        ++aNonDays;
    aCell.ScheduleName = aText;
}

} // namespace AttendanceReports

using namespace AttendanceReports;

namespace TAttendance {

// The order of the tests is the ranking: "正常|迟到" is Late because lateness is looked for first. The
// match is by substring, so joined texts work in any order, and a text with none of these words
// gives None.
Tone ToneOf(const QString& aStates)
{
    if (aStates.contains(u"迟到"_s))
        return Tone::Late;
    if (aStates.contains(u"早退"_s))
        return Tone::Early;
    if (aStates.contains(u"请假"_s) || aStates.contains(u"暂停"_s))
        return Tone::Leave;
    if (aStates.contains(u"正常"_s))
        return Tone::Normal;
    return Tone::None;
}

// A recorded due moment decides first and needs no midnight handling, as it carries its date. Only
// without one are the shift's times of day used, and then the state tells which way the difference
// runs.
int LateEarlyMinutes(const QString& aState, const QDateTime& aPunch, const QDateTime& aOnTime,
                     const QTime& aScheduleTime, const QTime& aScheduleTimeOff,
                     bool aAttendanceMode)
{
    if (aState == u"正常"_s || !aPunch.isValid())
        return -1;
    // Seconds are cut to whole minutes: due 08:00:00 and punched 08:10:59 gives 10. This applies
    // to any state other than 正常, not just the two named below.
    if (aOnTime.isValid())
        return int(std::abs(aPunch.secsTo(aOnTime)) / 60);
    const QTime t = aPunch.time();
    if (aState == u"迟到"_s) {
        // A shift start later in the day than the punch: the punch came after midnight.
        const int m = minutesBetween(t, aScheduleTime);
        // Example: start 22:00 and punch 00:10 differ by 1310 minutes within one day, so the
        // lateness is 1440 - 1310 = 130.
        return aScheduleTime > t ? 1440 - m : m;
    }
    if (aState == u"早退"_s) {
        const QTime s = aAttendanceMode ? aScheduleTimeOff : aScheduleTime;
        const int m = minutesBetween(t, s);
        // Example: a shift ending 02:00 and left at 23:30 differs by 1290 minutes within one day,
        // so 1440 - 1290 = 150 minutes are missing.
        return s >= t ? m : 1440 - m;
    }
    return -1;
}

int DaysIn(const QDate& aMonth)
{
    return aMonth.daysInMonth();
}

QString Weekday(const QDate& aDate)
{
    static const QString names[] = {u"周一"_s, u"周二"_s, u"周三"_s, u"周四"_s,
                                    u"周五"_s, u"周六"_s, u"周日"_s};
    // Qt numbers the days 1 for Monday to 7 for Sunday, hence the table order and the minus one.
    // The date must be valid, since an invalid one has day number 0.
    return names[aDate.dayOfWeek() - 1];
}

// The window lasts 24 hours only when both times are equal; an end later than the start makes
// neighbouring windows overlap.
std::pair<QDateTime, QDateTime> DayWindow(const QDate& aDay, const QTime& aStart, const QTime& aEnd)
{
    return {QDateTime(aDay, aStart), QDateTime(aDay.addDays(1), aEnd)};
}

// Builds one row per worker in three passes whose order matters: roster names first, then punches,
// then leave, which overwrites the name and colour the earlier passes set. NonDays starts at 0 and
// not at the month's length, so it is an offset: three normal days and no leave give -3.
QList<MatrixRow> BuildMatrix(const MatrixInput& aInput)
{
    const QDate first(aInput.Month.year(), aInput.Month.month(), 1);
    const int days = DaysIn(first);
    // The maps hold pointers into aInput.Shifts, which must stay unchanged while they are used.
    // For a repeated id or name the last shift wins.
    QHash<QString, const Shift*> byId, byName;
    for (const Shift& s : aInput.Shifts) {
        byId.insert(s.ID, &s);
        byName.insert(s.Name, &s);
    }
    QList<std::pair<qint64, qint64>> windows;
    for (int d = 1; d <= days; ++d) {
        const auto [from, to] = DayWindow(first.addDays(d - 1), aInput.QueueStart, aInput.QueueEnd);
        windows << std::pair{naive(from), naive(to)};
    }
    const int kept = std::max(1, aInput.Slots + 1);

    QList<MatrixRow> rows;
    rows.reserve(aInput.Workers.size());
    for (const MatrixWorker& w : aInput.Workers) {
        if (isChoiceRow(w.Number) || isChoiceRow(w.Name))
            continue;
        MatrixRow row;
        row.Number = w.Number;
        row.Caption = w.Number + u"-"_s + w.Name;
        row.Days.resize(days);
        int nonDays = 0;
        WorkerTotals& t = row.Totals;
        // The size check covers a worker without a roster row, whose list is empty. An id unknown
        // to the shift list leaves the name empty.
        for (int d = 1; d <= days && d <= w.Roster.size(); ++d)
            if (const Shift* s = byId.value(w.Roster[d - 1]))
                row.Days[d - 1].ScheduleName = s->Name;

        if (!w.Punches.isEmpty()) {
            QList<std::pair<qint64, qint64>> stamps; // due, punched
            stamps.reserve(w.Punches.size());
            // A punch without a due moment is placed by its own time.
            for (const Punch& p : w.Punches)
                stamps << std::pair{naive(p.OnTime.isValid() ? p.OnTime : p.At), naive(p.At)};
            for (int d = 1; d <= days; ++d) {
                const auto& [from, to] = windows[d - 1];
                Cell& cell = row.Days[d - 1];
                QString states;
                int n = 0;
                for (int k = 0; k < w.Punches.size(); ++k) {
                    const Punch& p = w.Punches[k];
                    // A punch due at the very start of the day belongs to it.
                    if (p.Outing || stamps[k].first < from || !(stamps[k].second < to))
                        continue;
                    ++t.Attendance;
                    (p.OnDuty ? t.Up : t.Down)++;
                    // The texts are collected for the whole day, so the colour below reflects all
                    // of its punches, including those beyond the kept slots.
                    states = p.State + u"|"_s + states;
                    const Tone tone = ToneOf(p.State);
                    const bool keep = n < kept;
                    if (keep) {
                        // Both lists are sized together so that index n means the same punch in
                        // each. A day without punches keeps them empty.
                        cell.Times.resize(kept);
                        cell.Marks.resize(kept);
                    }
                    const QString hhmm = p.At.toString(u"HH:mm"_s);
                    if (tone == Tone::Late) {
                        ++t.Late;
                        if (keep) {
                            cell.Times[n] = hhmm;
                            cell.Marks[n] = 1;
                        }
                    } else if (tone == Tone::Early) {
                        ++t.Early;
                        if (keep) {
                            cell.Times[n] = hhmm;
                            cell.Marks[n] = 2;
                        }
                    } else if (keep && !aInput.HideNormalTimes) {
                        // A hidden normal punch still uses up its slot, because n advances below;
                        // later punches therefore keep their position in the cell.
                        cell.Times[n] = hhmm;
                    }
                    ++n;
                }
                if (n > 0) {
                    // A coloured day lowers the count by one. A day whose states give no tone goes
                    // up and down again, so it stays as if there had been no punch.
                    cell.Fill = ToneOf(states);
                    if (cell.Fill == Tone::None)
                        ++nonDays;
                    --nonDays;
                }
            }
        }

        if (!w.Leaves.isEmpty()) {
            double total = 0;
            for (int d = 1; d <= days; ++d) {
                const auto& [from, to] = windows[d - 1];
                QList<const Leave*> today;
                for (const Leave& l : w.Leaves) {
                    const qint64 begin = naive(l.Begin);
                    // A leave is entered on the day whose window its begin falls strictly inside;
                    // the days after that are filled from its day count.
                    if (begin > from && begin < to)
                        today << &l;
                }
                if (today.isEmpty())
                    continue;
                // This must be read before markLeave replaces ScheduleName with the leave text.
                // The cell keeps only the name, hence the lookup by name; without a match the
                // queue start stands in for the shift start.
                const Shift* named = byName.value(row.Days[d - 1].ScheduleName);
                const QTime shiftStart = named ? named->Start : aInput.QueueStart;
                QStringList kinds;
                for (const Leave* l : std::as_const(today))
                    kinds << l->Kind;
                markLeave(row.Days[d - 1], kinds.join(u'|'), nonDays);
                // With several leaves beginning on one day, all kinds show in the cell, but only
                // the first supplies the day count and the following days.
                const Leave& lead = *today.first();
                total += lead.Days;
                // Part days count as whole ones, 1.5 becoming 2, while the small allowance keeps a
                // 2 with floating-point noise from becoming 3.
                const int whole = int(std::ceil(lead.Days - 1e-9));
                if (whole > 1) {
                    // The last day is marked only if the leave runs past the shift start on it.
                    // Example: 3 days from the 5th make the 7th the last day; ending after that
                    // shift start marks the 6th and 7th, ending at or before it marks only the
                    // 6th.
                    const QDate last = first.addDays(d - 1 + whole - 1);
                    const int further = naive(lead.End) > naive(QDateTime(last, shiftStart))
                                            ? whole - 1
                                            : whole - 2;
                    for (int j = 1; j <= further && d + j <= days; ++j)
                        markLeave(row.Days[d + j - 1], lead.Kind, nonDays);
                }
            }
            t.LeaveDays = total;
            // The sum is rounded, not the single leaves, so two half days take off one day.
            nonDays -= int(std::ceil(total - 1e-9));
        }
        t.NonDays = nonDays;
        rows << row;
    }
    return rows;
}

QList<MatrixWorker> MatrixWorkers(TClientDataSet& aWorkers, TClientDataSet& aPunches,
                                  TClientDataSet& aLeaves, TClientDataSet& aRoster,
                                  const QDate& aMonth)
{
    // The hash stores positions and not pointers, because the list may move its elements while it
    // grows.
    QList<MatrixWorker> out;
    QHash<QString, int> at;
    for (aWorkers.First(); !aWorkers.Eof(); aWorkers.Next()) {
        const QString number = rowText(aWorkers, u"F_ID");
        if (isChoiceRow(number))
            continue;
        MatrixWorker w;
        w.Number = number;
        w.Name = rowText(aWorkers, u"F_NAME");
        w.ArchivesID = rowText(aWorkers, u"F_ARCHIVESID");
        at.insert(w.ArchivesID, int(out.size()));
        out << w;
    }
    // Datasets that are not open are skipped, leaving the workers without those rows; aWorkers
    // itself is read without such a test. Rows of people outside the worker list are dropped.
    if (aPunches.Active())
        for (aPunches.First(); !aPunches.Eof(); aPunches.Next()) {
            const auto i = at.constFind(rowText(aPunches, u"F_WORKERID"));
            if (i == at.constEnd())
                continue;
            Punch p;
            p.At = plain(aPunches.FindField(u"F_DATETIME"));
            p.OnTime = plain(aPunches.FindField(u"F_ONTIME"));
            p.State = rowText(aPunches, u"F_STATE");
            const TField* duty = aPunches.FindField(u"F_ISONDUTY");
            p.OnDuty = duty && duty->AsInteger() == 1;
            p.Outing = rowText(aPunches, u"F_REMARK") == u"外出"_s;
            out[*i].Punches << p;
        }
    if (aLeaves.Active())
        for (aLeaves.First(); !aLeaves.Eof(); aLeaves.Next()) {
            const auto i = at.constFind(rowText(aLeaves, u"F_WORKERID"));
            if (i == at.constEnd())
                continue;
            Leave l;
            l.Begin = plain(aLeaves.FindField(u"F_BEGINTIME"));
            l.End = plain(aLeaves.FindField(u"F_ENDTIME"));
            l.Kind = rowText(aLeaves, u"F_STATE");
            l.Days = aLeaves.FieldByName(u"F_DAYCOUNT")->AsFloat();
            out[*i].Leaves << l;
        }
    const QDate first(aMonth.year(), aMonth.month(), 1);
    if (aRoster.Active())
        for (aRoster.First(); !aRoster.Eof(); aRoster.Next()) {
            const auto i = at.constFind(rowText(aRoster, u"F_WORKID"));
            const QDateTime month = moment(aRoster, u"F_MONTH");
            // Only a row dated in the wanted month counts, and its date must be the first of that
            // month. If a worker has several, the last one read replaces the others.
            if (i == at.constEnd() || month.date() != first)
                continue;
            QStringList days;
            // The list gets 31 entries in any month; BuildMatrix stops at the real month end.
            for (int d = 1; d <= 31; ++d)
                days << rowText(aRoster, u"F_%1"_s.arg(d));
            out[*i].Roster = days;
        }
    return out;
}

// Only the time of day of F_TIME is kept, since the shift start is combined with a date later on.
QList<Shift> Shifts(TClientDataSet& aShifts)
{
    QList<Shift> out;
    if (!aShifts.Active())
        return out;
    for (aShifts.First(); !aShifts.Eof(); aShifts.Next())
        out << Shift{rowText(aShifts, u"F_ID"), rowText(aShifts, u"F_NAME"),
                     moment(aShifts, u"F_TIME").time()};
    return out;
}

// Punches and roster months are grouped by archives id once, so each worker looks up only his own.
// The groups point into aInput, which must outlive the call's work.
QList<SumRow> FillSum(const SumInput& aInput)
{
    // Moments as milliseconds once: comparing local date-times costs a conversion each time.
    struct Mine
    {
        qint64 ms;
        QDate day;
        const SumPunch* punch;
    };
    QHash<QString, QList<Mine>> punches;
    for (const SumPunch& p : aInput.Punches)
        if (p.At.isValid())
            punches[p.ArchivesID] << Mine{naive(p.At), p.At.date(), &p};
    QHash<QString, QList<const SumRosterMonth*>> roster;
    for (const SumRosterMonth& m : aInput.Roster)
        roster[m.ArchivesID] << &m;
    // Working-day windows of 24 hours from the first day at 06:00, the last one starting not
    // later than the end day's last second plus six hours.
    const qint64 windowsFrom = naive(QDateTime(aInput.Start, QTime(6, 0), Qt::UTC));
    const qint64 windowsTo =
        naive(QDateTime(aInput.End, QTime(23, 59, 59), Qt::UTC)) + (6 * 3600 + 1) * 1000;
    const qint64 dayMs = kDayMs;
    // Example: with the same start and end day, windowsTo is 06:00 on the following day, the
    // difference is exactly 24 hours, and the count is 2. An end far enough before the start gives
    // no windows.
    const int windows = windowsTo < windowsFrom ? 0 : int((windowsTo - windowsFrom) / dayMs) + 1;
    const qint64 nowMs = naive(aInput.Now);

    QList<SumRow> rows;
    rows.reserve(aInput.Workers.size());
    std::vector<char> worked(size_t(std::max(windows, 0)));
    for (const SumWorker& w : aInput.Workers) {
        if (isChoiceRow(w.Number))
            continue;
        const QList<Mine> mine = punches.value(w.ArchivesID);
        SumRow r;
        r.Number = w.Number;
        r.Name = w.Name;
        r.ShopID = w.ShopID;
        // Without a punch in the span, absence is counted from midnight of the start day.
        qint64 last = aInput.Start.toJulianDay() * kDayMs;
        // The last punch so far: the first one (in the rows' order) of the latest day.
        QDate lastDay;
        // The buffer is shared by all workers, so it has to be cleared before each one.
        std::fill(worked.begin(), worked.end(), 0);
        for (const Mine& m : mine) {
            if (m.day >= aInput.Start && m.day <= aInput.End) {
                ++r.WorkTimes;
                if (!lastDay.isValid() || m.day > lastDay) {
                    lastDay = m.day;
                    last = m.ms;
                }
            }
            // These counts are not limited to the start and end days; they cover all of the
            // worker's dated punches that were passed in.
            if (m.punch->State == u"迟到"_s)
                ++r.LaterTimes;
            else if (m.punch->State == u"早退"_s)
                ++r.EarlyTimes;
            // The test must precede the division, which rounds toward zero and would put a punch
            // just before the first window into it. Example: with a start on 1 May, a punch on 3
            // May at 02:00 is 44 hours in, so k is 1 and it counts for 2 May.
            if (m.ms >= windowsFrom) {
                const qint64 k = (m.ms - windowsFrom) / dayMs;
                if (k < windows)
                    worked[size_t(k)] = 1;
            }
        }
        r.WorkingDays = int(std::count(worked.begin(), worked.end(), 1));
        int expected = aInput.Expected;
        if (aInput.AttendanceMode) {
            expected = 0;
            const QDate firstMonth(aInput.Start.year(), aInput.Start.month(), 1);
            const QDate lastMonth(aInput.End.year(), aInput.End.month(), 1);
            // Stepping from first to first of the month avoids skipping short months. Example: 28
            // January to 3 March reads January from day 28, all of February, and March up to day
            // 3.
            for (QDate m = firstMonth; m <= lastMonth; m = m.addMonths(1)) {
                const int from = m == firstMonth ? aInput.Start.day() : 1;
                // A span within one month stops at its own last day.
                const int to = m == lastMonth ? aInput.End.day() : 31;
                for (const SumRosterMonth* row : roster.value(w.ArchivesID)) {
                    if (row->Month.year() != m.year() || row->Month.month() != m.month())
                        continue;
                    for (int d = from; d <= to && d <= row->Shift.size(); ++d)
                        if (!row->Shift[d - 1].isEmpty())
                            expected += row->Kind.value(d - 1) == u"上下班"_s ? 2 : 1;
                }
            }
        }
        // Punches beyond the expected number make this negative.
        r.NotWorkTimes = expected - r.WorkTimes;
        // Full 24-hour spans count, not calendar days: last punch on 1 May at 18:00 and now 3 May
        // at 12:00 is 42 hours, so 1.
        r.NotAttendanceDays = int((nowMs - last) / dayMs);
        rows << r;
    }
    return rows;
}

// Fills only the three lists. Start, End, Now, AttendanceMode and Expected keep their defaults
// until the caller sets them, and aRoster may be null when no roster is used.
SumInput SumInputOf(TClientDataSet& aWorkers, TClientDataSet& aPunches, TClientDataSet* aRoster)
{
    SumInput in;
    for (aWorkers.First(); !aWorkers.Eof(); aWorkers.Next()) {
        if (rowText(aWorkers, u"F_STATE") != u"正常"_s)
            continue;
        QString archive = rowText(aWorkers, u"F_ARCHIVESID");
        // The archives id is the key to punches and roster, so a worker row lacking it has it
        // looked up by number.
        if (archive.isEmpty())
            archive = GetArchivesIDByWorkerID(rowText(aWorkers, u"F_ID"));
        in.Workers << SumWorker{rowText(aWorkers, u"F_ID"), rowText(aWorkers, u"F_NAME"),
                                rowText(aWorkers, u"F_SHOPID"), archive};
    }
    if (aPunches.Active()) {
        // The fields are looked up once before the loop and then read at whichever row is current,
        // which spares a search by name on every row.
        const TField* worker = aPunches.FindField(u"F_WORKERID");
        const TField* state = aPunches.FindField(u"F_STATE");
        const TField* at = aPunches.FindField(u"F_DATETIME");
        in.Punches.reserve(aPunches.RecordCount());
        for (aPunches.First(); !aPunches.Eof(); aPunches.Next())
            in.Punches << SumPunch{worker ? worker->AsString().trimmed() : QString(),
                                   state ? state->AsString().trimmed() : QString(), plain(at)};
    }
    if (aRoster && aRoster->Active()) {
        const TField* worker = aRoster->FindField(u"F_WORKID");
        const TField* month = aRoster->FindField(u"F_MONTH");
        std::vector<const TField*> shift, kind;
        for (int d = 1; d <= 31; ++d) {
            shift.push_back(aRoster->FindField(u"F_%1"_s.arg(d)));
            kind.push_back(aRoster->FindField(u"F_TYPE%1"_s.arg(d)));
        }
        for (aRoster->First(); !aRoster->Eof(); aRoster->Next()) {
            SumRosterMonth m;
            m.ArchivesID = worker ? worker->AsString().trimmed() : QString();
            m.Month =
                (month && !month->IsNull()) ? month->AsDateTime().toDateTime().date() : QDate();
            for (int d = 0; d < 31; ++d) {
                m.Shift << (shift[d] ? shift[d]->AsString().trimmed() : QString());
                m.Kind << (kind[d] ? kind[d]->AsString().trimmed() : QString());
            }
            in.Roster << m;
        }
    }
    return in;
}

// Leave is taken off before the cut-off date is worked out, so it can shift which cut-off applies.
// Part days round up: 2.5 days of leave move the base back by 3. A start before 1900 is treated as
// not set.
int SeniorityMonths(const QDate& aStartWorking, const QDateTime& aCutoffBase, int aSycCalMode,
                    int aHalfMonthDay, double aLeaveDays)
{
    if (!aStartWorking.isValid() || aStartWorking < QDate(1900, 1, 1))
        return 0;
    QDateTime base = aCutoffBase;
    if (aLeaveDays > 0)
        base = base.addDays(-qint64(std::ceil(aLeaveDays - 1e-9)));
    const TDateTime cutoff = GetCutoffDate(CutoffTypeOfSycCalMode(aSycCalMode), aHalfMonthDay,
                                           TDateTime::fromDateTime(base));
    return MonthsOfService(cutoff, TDateTime::fromDate(aStartWorking));
}

// Failures are not caught here. The rows are fetched before the target dataset is closed, so after
// an exception the datasets handled earlier hold new rows while the failing one and those after it
// keep their old content.
void LoadMonth(const QString& aShop, const QDate& aMonth, TClientDataSet& oWorkers,
               TClientDataSet& oHeadShips, TClientDataSet& oShifts, TClientDataSet& oPunches,
               TClientDataSet& oLeaves, TClientDataSet& oRoster)
{
    const QDate first(aMonth.year(), aMonth.month(), 1);
    const QString from = first.toString(u"yyyy-MM-dd"_s);
    const QString to = first.addDays(first.daysInMonth() - 1).toString(u"yyyy-MM-dd"_s);
    auto load = [](TClientDataSet& ds, const OleVariant& rows) {
        ds.Close();
        ds.SetData(rows);
        ds.Open();
    };
    load(oWorkers, TWorkerRuleClient().GetNaturalByShopID(aShop));
    load(oHeadShips, THeadShipRuleClient().GetAllHeadShipBytype(0, false));
    // The narrowing is a filter on the dataset, so the other headships are still in it and return
    // if the filter is switched off.
    oHeadShips.SetFilter(u"F_ATTENDANCE = 1"_s);
    oHeadShips.SetFiltered(true);
    load(oShifts, TScheduleRuleClient().GetByShopId(aShop));
    load(oPunches, TAttendanceRuleClient().GetVByDateID(from, to + u" 23:59:59"_s,
                                                        u"'"_s + aShop + u"'"_s, QString()));
    load(oLeaves, TWorkerLeaveRuleClient().GetBetweenDate(from, to, aShop));
    load(oRoster, TDisposeRuleClient().GetByMonth(TDateTime::fromDate(first), aShop));
}

void RunSumLoads(TTaskContext& aContext)
{
    aContext.post(998, u"START"_s);
    const QString shops = aContext.param(u"ShopID"_s).toString();
    const QString start = aContext.param(u"StartText"_s).toString();
    const QString end = aContext.param(u"EndText"_s).toString();
    // Reports a failure as text under 999, prefixed with the call's name, and lets the next load
    // go on. The id of the failed load is then not posted, so a receiver cannot count on getting
    // it.
    auto guarded = [&](int aId, const QString& aPrefix, const std::function<OleVariant()>& aLoad) {
        try {
            aContext.post(aId, QVariant::fromValue(aLoad()));
        } catch (const std::exception& e) {
            aContext.post(999, QString(aPrefix + exceptionMessage(e)));
        }
    };
    guarded(150, u"WorkerRule.GetByShopID - "_s,
            [&] { return TWorkerRuleClient().GetByShopID(shops); });
    // A cancel noticed here ends the task without 997, whereas one noticed before the roster load
    // skips just that load and 997 still follows.
    if (aContext.isCancelled())
        return;
    guarded(151, u"AttendanceRule.GetVByDateID - "_s,
            [&] { return TAttendanceRuleClient().GetVByDateID(start, end, shops, QString()); });
    if (aContext.param(u"AttendanceMode"_s).toBool() && !aContext.isCancelled())
        guarded(152, u"DisposeRule.GetByBetweenMonth - "_s, [&] {
            return TDisposeRuleClient().GetByBetweenMonth(
                TDateTime::fromDate(aContext.param(u"StartDate"_s).toDate()),
                TDateTime::fromDate(aContext.param(u"EndDate"_s).toDate()));
        });
    aContext.post(997, u"FINISH"_s);
}

OleVariant TotalData(const QDateTime& aStart, const QDateTime& aEnd, const QString& aDayStart,
                     const QString& aDayEnd, const QString& aShop)
{
    return TAttendanceRuleClient().GetTotalData(
        TDateTime::fromDateTime(aStart), TDateTime::fromDateTime(aEnd), aDayStart, aDayEnd, aShop);
}

OleVariant AttendanceHeadShips()
{
    return TBaseInfoRuleClient().GetAll(2, false, false);
}

OleVariant DeviceLog(const QString& aStart, const QString& aEnd, const QString& aShops,
                     const QString& aWorker)
{
    return TAttendanceRuleClient().GetExDataByDateID(aStart, aEnd, aShops, aWorker);
}

// Resolves the number to an archives id and loads the worker first, because the shop and headship
// for the later requests come from that record. If no worker is found, it returns with Found false
// and leaves oPunches and oLeaves untouched.
History LoadHistory(const QString& aWorkerNumber, const QDateTime& aStart, const QDateTime& aEnd,
                    bool aAttendanceMode, TClientDataSet& oWorker, TClientDataSet& oPunches,
                    TClientDataSet& oLeaves)
{
    History h;
    h.ArchivesID = GetArchivesIDByWorkerID(aWorkerNumber.trimmed());
    oWorker.Close();
    oWorker.SetData(TWorkerRuleClient().GetByID(h.ArchivesID));
    oWorker.Open();
    if (h.ArchivesID.isEmpty() || oWorker.IsEmpty())
        return h;
    h.Found = true;
    h.StartWorking = moment(oWorker, u"F_STARTWORKINGDATE").date();
    TClientDataSet head;
    head.SetData(THeadShipRuleClient().GetHeadShipByID(rowText(oWorker, u"F_HEADSHIPID")));
    head.Open();
    if (!head.IsEmpty())
        h.HeadShipName = rowText(head, u"F_NAME");

    const QString format = u"yyyy-MM-dd HH:mm:ss"_s;
    TClientDataSet rows;
    rows.SetData(TAttendanceRuleClient().GetVByDateID(
        aStart.toString(format), aEnd.toString(format),
        u"'"_s + rowText(oWorker, u"F_SHOPID") + u"'"_s, u"'"_s + h.ArchivesID + u"'"_s));
    rows.Open();
    // The columns are defined on the first call only; later calls with the same dataset keep its
    // structure and just replace the rows.
    if (!oPunches.Active()) {
        for (const auto& [f, t] :
             {std::pair{u"F_ID", ftString}, std::pair{u"F_SCHEDULENAME", ftString},
              std::pair{u"F_STATE", ftString}, std::pair{u"F_DATETIME", ftDateTime},
              std::pair{u"F_ONTIME", ftDateTime}, std::pair{u"F_Minute", ftInteger},
              std::pair{u"F_REMARK", ftString}})
            oPunches.AddFieldDef(QString::fromUtf16(f), t, t == ftString ? 250 : 0);
        oPunches.CreateDataSet();
    }
    oPunches.EmptyDataSet();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        oPunches.Append();
        for (const char16_t* f : {u"F_ID", u"F_SCHEDULENAME", u"F_STATE", u"F_REMARK"})
            oPunches.FieldByName(QString::fromUtf16(f))->SetAsString(rowText(rows, f));
        const QDateTime at = moment(rows, u"F_DATETIME");
        const QDateTime onTime = moment(rows, u"F_ONTIME");
        if (at.isValid())
            oPunches.FieldByName(u"F_DATETIME")->SetAsDateTime(TDateTime::fromDateTime(at));
        if (onTime.isValid())
            oPunches.FieldByName(u"F_ONTIME")->SetAsDateTime(TDateTime::fromDateTime(onTime));
        const int minutes = LateEarlyMinutes(
            rowText(rows, u"F_STATE"), at, onTime, moment(rows, u"F_SCHEDULETIME").time(),
            moment(rows, u"F_SCHEDULETIMEOFF").time(), aAttendanceMode);
        // For a punch with no lateness to report the field is left unset, which keeps it distinct
        // from a real 0 minutes.
        if (minutes >= 0)
            oPunches.FieldByName(u"F_Minute")->SetAsInteger(minutes);
        oPunches.Post();
    }

    oLeaves.Close();
    oLeaves.SetData(TWorkerLeaveRuleClient().GetByWorkerID(h.ArchivesID));
    oLeaves.Open();
    // The leave of the span: begun before it and running into it, or begun within it.
    for (oLeaves.First(); !oLeaves.Eof();) {
        const QDateTime b = moment(oLeaves, u"F_BEGINTIME");
        const QDateTime e = moment(oLeaves, u"F_ENDTIME");
        const bool within = (b < aStart && e > aStart) || (b >= aStart && b < aEnd);
        if (within)
            oLeaves.Next();
        else
            oLeaves.Delete();
    }
    // Merges the deletions into the data, so they do not linger as pending changes of the dataset.
    oLeaves.MergeChangeLog();
    return h;
}

} // namespace TAttendance
