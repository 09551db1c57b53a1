/*
 * Turns a technician queue held in memory into the order of a day, works out shifts for its rows,
 * and writes the records for cleared turns. The ordering methods follow one pattern: copy the
 * queue rows into plain structs with wqoRows, sort and number pointers to those structs, then
 * write the new places back through bookmarks with wqoWrite. Places count from 1 within a
 * headship. StartDay may call SortBySchedule, and each stage reads the rows again because the
 * stage before has already written new places. WorkerQueueType 0 and the other types use the index
 * fields differently, so most branches turn on that choice. The edits stay in the datasets passed
 * in; storing them is left to the caller.
 */
#include "Kiv.WorkerQueue.Order.h"

#include "ParameterRecord.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// A missing field, a null and a blank text all read as empty, so callers test only isEmpty. The
// trimming lets ids match when one side is padded with spaces.
QString wqoText(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A missing or null field reads as 0, so a dataset without one of the columns can still be walked.
int wqoInt(const TClientDataSet& ds, QStringView name)
{
    const TField* f = ds.FindField(name);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The separator keeps pairs apart that plain joining would merge: "1" with "23" and "12" with "3"
// would both give "123".
QString wqoKey(const QString& a, const QString& b)
{
    return a + u'\x1f' + b;
}

QStringList wqoIdList(const QString& aText)
{
    // Accepts ids with or without single quotes: "'01', 02,," gives 01 and 02. One pair of quotes
    // is removed, and empty parts are dropped.
    QStringList out;
    for (const QString& part : aText.split(u',', Qt::SkipEmptyParts)) {
        QString id = part.trimmed();
        if (id.size() >= 2 && id.startsWith(u'\'') && id.endsWith(u'\''))
            id = id.mid(1, id.size() - 2).trimmed();
        if (!id.isEmpty())
            out << id;
    }
    return out;
}

// Walks every row, the filter lifted and the cursor put back.
template <class F> void wqoEach(TClientDataSet& ds, F&& f)
{
    // A closed dataset counts as one without rows, so callers need no check of their own unless
    // they also look for a column.
    if (!ds.Active())
        return;
    // The filter is lifted before the bookmark is taken, and put back only after the cursor has
    // returned. The callback must leave the cursor where it is, since the loop steps on from
    // there.
    const bool filtered = ds.Filtered();
    ds.SetFiltered(false);
    const TBookmark mark = ds.GetBookmark();
    for (ds.First(); !ds.Eof(); ds.Next())
        f(ds);
    if (ds.BookmarkValid(mark))
        ds.GotoBookmark(mark);
    ds.SetFiltered(filtered);
}

// One queue row as the rules read it; written back through its bookmark.
struct WqoRow
{
    // The way back to the dataset row. It is checked before each write, as the row may have gone
    // since it was read.
    TBookmark mark;
    QString worker, headship, schedule;
    int current = 0, original = 0, next = 0, turns = 0, state = 0;
    int walk = 0; // place in the walk, the tie-break of every order
};

// A snapshot: later edits of the dataset do not show in these structs, and changes to the structs
// reach the dataset only through wqoWrite.
std::vector<WqoRow> wqoRows(TClientDataSet& q)
{
    std::vector<WqoRow> rows;
    rows.reserve(size_t(std::max(0, q.RecordCount())));
    wqoEach(q, [&](TClientDataSet& d) {
        rows.push_back({d.GetBookmark(), wqoText(d, u"F_WORKERID"), wqoText(d, u"F_HEADSHIPID"),
                        wqoText(d, u"F_SCHEDULEID"), wqoInt(d, u"F_CURRENTINDEX"),
                        wqoInt(d, u"F_ORIGINALINDEX"), wqoInt(d, u"F_NEXTINDEX"),
                        wqoInt(d, u"F_TRUNTIMES"), wqoInt(d, u"F_WORKERSTATE"), int(rows.size())});
    });
    return rows;
}

using WqoValues = std::initializer_list<std::pair<QStringView, OleVariant>>;

// Sets the fields the dataset has; a null value empties the field.
void wqoSet(TClientDataSet& d, WqoValues values)
{
    for (const auto& [name, value] : values) {
        TField* f = d.FindField(name);
        if (!f)
            continue;
        if (value.isNull())
            f->Clear();
        else
            f->SetValue(value);
    }
}

// Writes rows back with the filter lifted; f edits the row the cursor stands on.
template <class F> void wqoWrite(TClientDataSet& q, const std::vector<WqoRow*>& rows, F&& f)
{
    // Returning here spares the filter and the cursor a needless move when nothing has changed.
    if (rows.empty())
        return;
    const bool filtered = q.Filtered();
    q.SetFiltered(false);
    const TBookmark mark = q.GetBookmark();
    // Each row is reached by its bookmark and not by stepping with Next, so an edit that moves a
    // row within the dataset's order cannot make the loop skip or repeat one.
    for (WqoRow* r : rows) {
        // A row that no longer exists is passed over silently; the others are still written.
        if (!q.BookmarkValid(r->mark))
            continue;
        q.GotoBookmark(r->mark);
        q.Edit();
        f(q, *r);
        q.Post();
    }
    if (q.BookmarkValid(mark))
        q.GotoBookmark(mark);
    q.SetFiltered(filtered);
}

// For writes that touch the whole queue, including rows whose place stays the same.
template <class F> void wqoWriteAll(TClientDataSet& q, std::vector<WqoRow>& rows, F&& f)
{
    std::vector<WqoRow*> all;
    all.reserve(rows.size());
    for (WqoRow& r : rows)
        all.push_back(&r);
    wqoWrite(q, all, std::forward<F>(f));
}

// The rows of each headship in the order of their first appearance.
std::vector<std::pair<QString, std::vector<WqoRow*>>> wqoByHeadShip(std::vector<WqoRow*> rows)
{
    std::vector<std::pair<QString, std::vector<WqoRow*>>> out;
    // Holds positions in the result and not references, because the result vector may move its
    // elements as it grows. The vector, not the hash, gives the headships their fixed order.
    QHash<QString, size_t> at;
    for (WqoRow* r : rows) {
        auto it = at.constFind(r->headship);
        if (it == at.constEnd()) {
            it = at.insert(r->headship, out.size());
            out.push_back({r->headship, {}});
        }
        out[*it].second.push_back(r);
    }
    return out;
}

std::vector<WqoRow*> wqoPointers(std::vector<WqoRow>& rows)
{
    // The pointers stay good only while the source vector is neither resized nor destroyed, so
    // callers keep it alive until the write is done.
    std::vector<WqoRow*> out;
    out.reserve(rows.size());
    for (WqoRow& r : rows)
        out.push_back(&r);
    return out;
}

// The resets of every new day.
void wqoNewDayRest(TClientDataSet& d, int aCurrent)
{
    // The next place starts out equal to aCurrent, so the caller must pass the final current place
    // and not one that is still to change.
    wqoSet(d, {{u"F_TRUNTIMES", 0},
               {u"F_ISOVERTIME", 0},
               {u"F_LASTTURNTIME", 0},
               {u"F_NEXTINDEX", aCurrent},
               {u"F_ISWORK", 0},
               {u"F_ISOUT", 0},
               {u"F_ASSISTANT", 0},
               {u"F_ISAPPLYOVERTIME", 0},
               {u"F_ENDDATETIME", OleVariant()}});
}

// Counts of one headship per worker, in the order of the counts dataset's rows sorted by
// rising count (stable).
struct WqoCount
{
    QString worker;
    int count = 0;
};

QHash<QString, std::vector<WqoCount>> wqoCounts(TClientDataSet* ds)
{
    QHash<QString, std::vector<WqoCount>> out;
    // Without usable counts the result is empty, and the arrangement then treats every technician
    // as having no clocks.
    if (!ds || !ds->Active() || !ds->FindField(u"F_TURNTIMECOUNT"))
        return out;
    wqoEach(*ds, [&](TClientDataSet& d) {
        out[wqoText(d, u"F_HEADSHIPID")].push_back(
            {wqoText(d, u"F_WORKERID"), wqoInt(d, u"F_TURNTIMECOUNT")});
    });
    // Sorting here lets the arrangement form its groups in one pass, as equal counts stand next to
    // each other. If a worker has several rows, the one with the lowest count comes first.
    for (auto it = out.begin(); it != out.end(); ++it)
        std::stable_sort(it->begin(), it->end(),
                         [](const WqoCount& a, const WqoCount& b) { return a.count < b.count; });
    return out;
}

// For lookups by headship and worker together. When a pair occurs twice the later row replaces the
// earlier one, and a pair that is absent reads as 0 through value().
QHash<QString, int> wqoCountMap(TClientDataSet* ds)
{
    QHash<QString, int> out;
    if (!ds || !ds->Active() || !ds->FindField(u"F_TURNTIMECOUNT"))
        return out;
    wqoEach(*ds, [&](TClientDataSet& d) {
        out.insert(wqoKey(wqoText(d, u"F_HEADSHIPID"), wqoText(d, u"F_WORKERID")),
                   wqoInt(d, u"F_TURNTIMECOUNT"));
    });
    return out;
}

} // namespace

// Fills in only what the shop's parameters hold. The choices of a single run, such as BySchedule,
// ClearAll, YesterdayOrder, ReverseInRound and ByNamedAndAdded, keep their defaults until they are
// set on the result.
TWorkerQueueOrderOptions TWorkerQueueOrderOptions::FromParameters()
{
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    TWorkerQueueOrderOptions o;
    o.WorkerQueueType = s.WorkerQueueType;
    o.StartWorkerQueueType = s.StartWorkerQueueType;
    o.IsOverTimeByAptoticQueue = s.IsOverTimeByAptoticQueue;
    o.DontSortByScheduleHeasShipIds = wqoIdList(s.DontSortByScheduleHeasShipIds);
    o.CombineScheduleDebarHeadShipIDs = wqoIdList(s.CombineScheduleDebarHeadShipIDs);
    return o;
}

TWorkerQueueOrder::TWorkerQueueOrder(TClientDataSet& aQueue, TClientDataSet& aSchedules,
                                     TWorkerQueueOrderOptions aOptions)
    : m_queue(aQueue), m_schedules(aSchedules), m_options(std::move(aOptions))
{
}

// Works in up to three stages: an optional renumbering by turns, then either the reversed order,
// which ends the method, or the general reset. The turns are needed for sorting, so they are set
// to 0 only after the sorts that read them.
void TWorkerQueueOrder::StartDay()
{
    const TWorkerQueueOrderOptions& o = m_options;
    if (o.IsOverTimeByAptoticQueue) {
        std::vector<WqoRow> rows = wqoRows(m_queue);
        std::vector<WqoRow*> changed;
        for (auto& [headship, group] : wqoByHeadShip(wqoPointers(rows))) {
            // A technician with fewer turns always comes first; within equal turns the
            // original order decides.
            std::stable_sort(group.begin(), group.end(), [](const WqoRow* a, const WqoRow* b) {
                // With original places below 1000 the turns outweigh the place: no turns at place
                // 5 gives 1005, one turn at place 2 gives 2002, so the first stands ahead.
                return qint64(a->turns + 1) * 1000 + a->original <
                       qint64(b->turns + 1) * 1000 + b->original;
            });
            int n = 0;
            for (WqoRow* r : group) {
                r->current = ++n;
                changed.push_back(r);
            }
        }
        // Only the current place is written here. The original place stays, and whether it is
        // replaced is decided further down.
        wqoWrite(m_queue, changed, [](TClientDataSet& d, const WqoRow& r) {
            wqoSet(d, {{u"F_CURRENTINDEX", r.current}});
        });
    }
    // Fewest turns first, and within equal turns the present order reversed. Current places 1, 2,
    // 3 with turns 1, 0, 0 become 3, 2, 1: the third and second technician lead, the one with a
    // turn goes last.
    if (o.WorkerQueueType == 0 && o.YesterdayOrder && o.ReverseInRound) {
        std::vector<WqoRow> rows = wqoRows(m_queue);
        std::vector<WqoRow*> changed;
        for (auto& [headship, group] : wqoByHeadShip(wqoPointers(rows))) {
            std::stable_sort(group.begin(), group.end(), [](const WqoRow* a, const WqoRow* b) {
                if (a->turns != b->turns)
                    return a->turns < b->turns;
                return a->current > b->current;
            });
            int n = 0;
            for (WqoRow* r : group) {
                r->current = ++n;
                changed.push_back(r);
            }
        }
        // The original and current place both take the new number, so the day starts with the two
        // orders equal.
        wqoWrite(m_queue, changed, [](TClientDataSet& d, const WqoRow& r) {
            wqoSet(d, {{u"F_ORIGINALINDEX", r.current},
                       {u"F_CURRENTINDEX", r.current},
                       {u"F_QUEUESTATE", 2}});
            wqoNewDayRest(d, r.current);
        });
        // Has to follow the write above, because within a shift it sorts by the current places it
        // reads from the dataset.
        if (o.BySchedule)
            SortBySchedule();
        return;
    }
    // Has to run before the rows are read below; the snapshot would otherwise hold the places from
    // before the shift sort and the next places would be set from them.
    if (o.BySchedule)
        SortBySchedule();
    std::vector<WqoRow> rows = wqoRows(m_queue);
    wqoWriteAll(m_queue, rows, [&o](TClientDataSet& d, const WqoRow& r) {
        int current = r.current;
        // The index model keeps its current place and drops the original and last ones. Queue
        // state and F_BEFORESPELLINDEX are reset only with ClearAll.
        if (o.WorkerQueueType != 0) {
            wqoSet(d, {{u"F_ORIGINALINDEX", 0}, {u"F_LASTINDEX", 0}});
            if (o.ClearAll)
                wqoSet(d, {{u"F_QUEUESTATE", 2}, {u"F_BEFORESPELLINDEX", 0}});
        } else {
            // Decides which of the two orders survives. With current place 3 and original place 1,
            // type 0 makes both 3 and type 1 makes both 1; another type leaves the two as they
            // are.
            if (o.StartWorkerQueueType == 0) {
                wqoSet(d, {{u"F_ORIGINALINDEX", r.current}});
            } else if (o.StartWorkerQueueType == 1) {
                current = r.original;
                wqoSet(d, {{u"F_CURRENTINDEX", current}});
            }
            wqoSet(d, {{u"F_QUEUESTATE", 2}});
        }
        // Takes the local value and not r.current, since type 1 has just replaced the current
        // place and the next place must agree with it.
        wqoNewDayRest(d, current);
    });
}

// Numbers each headship afresh, ordered by shift and then by current place, and writes the result
// to both the current and the original place. Rows without a usable shift go to the end.
void TWorkerQueueOrder::SortBySchedule()
{
    QHash<QString, int> shiftIndex;
    wqoEach(m_schedules, [&](TClientDataSet& s) {
        // The sort uses F_TEMPINDEX and not the shift id, so the shifts must have been numbered
        // from 1 beforehand; a shift numbered 0 is treated like none.
        shiftIndex.insert(wqoText(s, u"F_ID"), wqoInt(s, u"F_TEMPINDEX"));
    });
    std::vector<WqoRow> rows = wqoRows(m_queue);
    struct Item
    {
        WqoRow* row;
        int shift;
    };
    std::vector<Item> list;
    list.reserve(rows.size());
    // A row without a shift and a row whose shift is not in the list both get 0, which sends them
    // to the last pass.
    for (WqoRow& r : rows)
        list.push_back({&r, r.schedule.isEmpty() ? 0 : shiftIndex.value(r.schedule, 0)});
    std::stable_sort(list.begin(), list.end(), [](const Item& a, const Item& b) {
        if (a.row->headship != b.row->headship)
            return a.row->headship < b.row->headship;
        if (a.shift != b.shift)
            return a.shift < b.shift;
        return a.row->current < b.row->current;
    });
    const QSet<QString> keep(m_options.DontSortByScheduleHeasShipIds.cbegin(),
                             m_options.DontSortByScheduleHeasShipIds.cend());
    // Shared by the three passes, so each pass goes on where the one before stopped within the
    // same headship.
    QHash<QString, int> counter;
    std::vector<WqoRow*> changed;
    auto pass = [&](auto&& takes) {
        for (const Item& i : list) {
            // Rows of the exempt headships are neither numbered nor written and so keep both of
            // their places.
            if (!takes(i) || keep.contains(i.row->headship))
                continue;
            const int n = ++counter[i.row->headship];
            i.row->current = n;
            i.row->original = n;
            changed.push_back(i.row);
        }
    };
    // The order of the passes is the ranking: rows with a shift, then those with a shift in state
    // 4, then those without a shift. If B in state 4 has shift 1, A has shift 2 and C has none,
    // the places are A 1, B 2, C 3.
    pass([](const Item& i) { return i.shift > 0 && i.row->state != 4; });
    pass([](const Item& i) { return i.shift > 0 && i.row->state == 4; });
    pass([](const Item& i) { return i.shift <= 0; });
    wqoWrite(m_queue, changed, [](TClientDataSet& d, const WqoRow& r) {
        wqoSet(d, {{u"F_CURRENTINDEX", r.current}, {u"F_ORIGINALINDEX", r.original}});
    });
}

// Gives each queue row the shift planned for the day along with that shift's times, then lays the
// technician's own times over them. Day 5 reads the column F_5, without a leading zero.
void TWorkerQueueOrder::ApplyShiftPlan(TClientDataSet& aDispose, TClientDataSet* aCustom, int aDay)
{
    const QString column = u"F_%1"_s.arg(aDay);
    QHash<QString, QString> planned; // archive id -> the day's shift id (may be empty)
    // If the plan is closed or lacks the column, nothing counts as planned and every row goes down
    // the branch for no shift.
    if (aDispose.Active() && aDispose.FindField(column))
        wqoEach(aDispose, [&](TClientDataSet& d) {
            const QString worker = wqoText(d, u"F_WORKID");
            // When a technician has several plan rows, the first one with a shift wins; an empty
            // entry gives way to a later one.
            if (!planned.contains(worker) || planned.value(worker).isEmpty())
                planned.insert(worker, wqoText(d, column));
        });
    struct Shift
    {
        // The id under which the queue stores the shift, when the shift names one; otherwise the
        // planned id is stored.
        QString queueId;
        OleVariant start, end, out, outOff;
    };
    QHash<QString, Shift> shifts;
    wqoEach(m_schedules, [&](TClientDataSet& s) {
        // Hands on a missing time as null, so that wqoSet empties the queue field instead of
        // writing a zero time.
        auto value = [&](QStringView f) {
            const TField* field = s.FindField(f);
            return field && !field->IsNull() ? field->Value() : OleVariant();
        };
        shifts.insert(wqoText(s, u"F_ID"),
                      {wqoText(s, u"F_WORKERQUEUESHEDULEID"), value(u"F_TIME"), value(u"F_TIMEOFF"),
                       value(u"F_OUTTIME"), value(u"F_OUTTIMEOFF")});
    });
    struct Custom
    {
        QString schedule;
        OleVariant start, end;
    };
    QHash<QString, Custom> customs;
    if (aCustom && aCustom->Active())
        wqoEach(*aCustom, [&](TClientDataSet& c) {
            auto value = [&](QStringView f) {
                const TField* field = c.FindField(f);
                return field && !field->IsNull() ? field->Value() : OleVariant();
            };
            // A later row for the same technician replaces an earlier one.
            customs.insert(wqoText(c, u"F_WORKERID"), {wqoText(c, u"F_SCHEDULEID"),
                                                       value(u"F_STARTTIME"), value(u"F_ENDTIME")});
        });
    std::vector<WqoRow> rows = wqoRows(m_queue);
    wqoWriteAll(m_queue, rows, [&](TClientDataSet& d, const WqoRow& r) {
        const QString shiftId = planned.value(r.worker);
        // Covers both a technician who is not in the plan and one whose entry is empty. This is
        // the only branch that touches F_WORKERSTATE.
        if (shiftId.isEmpty()) {
            wqoSet(d, {{u"F_SCHEDULEID", OleVariant()},
                       {u"F_STARTTIME", OleVariant()},
                       {u"F_ENDTIME", OleVariant()},
                       {u"F_OUTTIME", OleVariant()},
                       {u"F_OUTOFFTIME", OleVariant()},
                       {u"F_WORKERSTATE", 3}});
        } else if (const auto it = shifts.constFind(shiftId); it != shifts.constEnd()) {
            wqoSet(d, {{u"F_SCHEDULEID", it->queueId.isEmpty() ? shiftId : it->queueId},
                       {u"F_STARTTIME", it->start},
                       {u"F_ENDTIME", it->end},
                       {u"F_OUTTIME", it->out},
                       {u"F_OUTOFFTIME", it->outOff}});
        } else {
            // The id is kept although the shift is unknown, but the times are emptied so that
            // those of an earlier shift do not stay beside the new id.
            wqoSet(d, {{u"F_SCHEDULEID", shiftId},
                       {u"F_STARTTIME", OleVariant()},
                       {u"F_ENDTIME", OleVariant()},
                       {u"F_OUTTIME", OleVariant()},
                       {u"F_OUTOFFTIME", OleVariant()}});
        }
        // Comes last so that it overrides the plan. The shift changes only if the entry names one,
        // while start and end are replaced in any case, a null emptying the field.
        if (const auto c = customs.constFind(r.worker); c != customs.constEnd()) {
            if (!c->schedule.isEmpty())
                wqoSet(d, {{u"F_SCHEDULEID", c->schedule}});
            wqoSet(d, {{u"F_STARTTIME", c->start}, {u"F_ENDTIME", c->end}});
        }
    });
}

// Lists the technicians in the order of the queue, each once even when they stand under several
// headships. One plan row with a shift is enough to keep a technician off the list.
QStringList TWorkerQueueOrder::WorkersWithoutShift(TClientDataSet& aQueue, TClientDataSet& aDispose,
                                                   int aDay)
{
    const QString column = u"F_%1"_s.arg(aDay);
    QSet<QString> withShift;
    if (aDispose.Active() && aDispose.FindField(column))
        wqoEach(aDispose, [&](TClientDataSet& d) {
            if (!wqoText(d, column).isEmpty())
                withShift.insert(wqoText(d, u"F_WORKID"));
        });
    QStringList out;
    QSet<QString> listed;
    wqoEach(aQueue, [&](TClientDataSet& q) {
        const QString worker = wqoText(q, u"F_WORKERID");
        if (!withShift.contains(worker) && !listed.contains(worker)) {
            listed.insert(worker);
            out << worker;
        }
    });
    return out;
}

// Builds one line per job number; an empty list gives an empty text, so the caller can test the
// result to see whether there is anything to show.
QString TWorkerQueueOrder::WithoutShiftText(const QStringList& aJobNumbers, const QDate& aDay)
{
    QStringList lines;
    const QString day = aDay.toString(u"yyyy-MM-dd"_s);
    for (const QString& n : aJobNumbers)
        lines << u"工号："_s + n + u'[' + day + u"日]没有考勤排钟。"_s;
    return lines.join(u'\n');
}

// Technicians without clocks come first, then those with rising counts, each headship numbered
// from 1. In the morning the fixed queue, and the flow queue with aReviseSchedule, are arranged
// shift by shift; otherwise a headship is one block.
void TWorkerQueueOrder::ArrangeByClockCounts(const TClockCounts& aCounts, bool aMorning,
                                             bool aReviseSchedule, bool aDynamic)
{
    const TWorkerQueueOrderOptions& o = m_options;
    std::vector<WqoRow> rows = wqoRows(m_queue);
    // The present order: the next place of the flow queue, else the original place.
    auto present = [aDynamic](const WqoRow* r) { return aDynamic ? r->next : r->original; };
    std::vector<WqoRow*> sorted = wqoPointers(rows);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const WqoRow* a, const WqoRow* b) { return present(a) < present(b); });
    // Keeps the old original place in F_ASSISTANT before the final write replaces it. This covers
    // the whole queue, also headships that are skipped below.
    if (!aDynamic && !aMorning)
        wqoWriteAll(m_queue, rows, [](TClientDataSet& d, const WqoRow& r) {
            wqoSet(d, {{u"F_ASSISTANT", r.original}});
        });
    const QHash<QString, std::vector<WqoCount>> counts = wqoCounts(aCounts.Counts);
    QHash<QString, int> named, added;
    if (o.ByNamedAndAdded) {
        named = wqoCountMap(aCounts.Named);
        added = wqoCountMap(aCounts.Added);
    }
    // The order in which the shifts stand in their dataset is the order in which they take their
    // places in the morning.
    QStringList shiftOrder;
    QSet<QString> knownShifts;
    wqoEach(m_schedules, [&](TClientDataSet& s) {
        shiftOrder << wqoText(s, u"F_ID");
        knownShifts.insert(shiftOrder.last());
    });
    const QSet<QString> debar(o.CombineScheduleDebarHeadShipIDs.cbegin(),
                              o.CombineScheduleDebarHeadShipIDs.cend());

    std::vector<std::pair<WqoRow*, int>> placed; // row, its new place
    // Sorts one set of rows into groups of equal count and hands out places from p on. p is passed
    // by reference, so the next set of the headship carries on without a gap.
    auto place = [&](const QString& headship, const std::vector<WqoRow*>& set,
                     const std::vector<WqoCount>& setCounts, int& p) {
        QHash<QString, WqoRow*> byWorker;
        for (WqoRow* r : set)
            byWorker.insert(r->worker, r);
        // The first entry of a worker is kept, which is the lowest count because the list is
        // sorted by rising count.
        QHash<QString, int> countOf;
        for (const WqoCount& c : setCounts)
            if (!countOf.contains(c.worker))
                countOf.insert(c.worker, c.count);
        // The first group gathers everyone without clocks, whether missing from the counts or
        // counted as 0. With E missing and A 0, B 2, C 2, D 5, the groups are E and A, then B and
        // C, then D.
        std::vector<std::vector<QString>> groups(1);
        QSet<QString> listed;
        for (WqoRow* r : set)
            if (!countOf.contains(r->worker) && !listed.contains(r->worker)) {
                groups[0].push_back(r->worker);
                listed.insert(r->worker);
            }
        for (const WqoCount& c : setCounts)
            if (c.count <= 0 && !listed.contains(c.worker)) {
                groups[0].push_back(c.worker);
                listed.insert(c.worker);
            }
        int last = 0;
        for (const WqoCount& c : setCounts) {
            if (c.count <= 0 || listed.contains(c.worker))
                continue;
            // A new group opens whenever the count changes. The size test makes sure the first
            // counted technician never lands in the group of those without clocks.
            if (groups.size() == 1 || c.count != last)
                groups.emplace_back();
            last = c.count;
            groups.back().push_back(c.worker);
            listed.insert(c.worker);
        }
        // Names without a row must leave before the sort: byWorker would give a null pointer for
        // them, and reading the present place through it would crash.
        for (std::vector<QString>& g : groups) {
            // Counted technicians who are not among the rows take no place.
            std::erase_if(g, [&](const QString& w) { return !byWorker.contains(w); });
            if (o.ByNamedAndAdded) {
                auto key = [&](const QString& w) {
                    const QString k = wqoKey(headship, w);
                    // Named clocks outweigh added ones while the added stay below 10000: 2 named
                    // and 1 added give 20001, ahead of 1 named and 30 added with 10030.
                    return qint64(named.value(k)) * 10000 + added.value(k);
                };
                // Highest first; equal keys in the reverse of their group order.
                std::reverse(g.begin(), g.end());
                std::stable_sort(g.begin(), g.end(), [&](const QString& a, const QString& b) {
                    return key(a) > key(b);
                });
            } else {
                std::stable_sort(g.begin(), g.end(), [&](const QString& a, const QString& b) {
                    return present(byWorker.value(a)) < present(byWorker.value(b));
                });
            }
            for (const QString& w : g)
                placed.push_back({byWorker.value(w), p++});
        }
    };

    // The rows were sorted beforehand, so each group already stands in its present order, which
    // also decides among equals later.
    for (const auto& [headship, group] : wqoByHeadShip(sorted)) {
        // Outside the morning these headships are left out entirely and keep their places; in the
        // morning the exemption does not apply.
        if (!aMorning && debar.contains(headship))
            continue;
        int p = 1;
        const std::vector<WqoCount> none;
        const auto found = counts.constFind(headship);
        const std::vector<WqoCount>& all = found != counts.constEnd() ? *found : none;
        // Narrows the headship's counts to the given rows, so that a shift is grouped only by its
        // own technicians. The rising order is kept.
        auto countsOf = [&](const std::vector<WqoRow*>& set) {
            QSet<QString> workers;
            for (const WqoRow* r : set)
                workers.insert(r->worker);
            std::vector<WqoCount> out;
            for (const WqoCount& c : all)
                if (workers.contains(c.worker))
                    out.push_back(c);
            return out;
        };
        if (!aMorning) {
            place(headship, group, all, p);
        } else if (!aDynamic || aReviseSchedule) {
            // The numbering runs on from shift to shift: if the first shift has three technicians
            // they take 1 to 3, and the next shift starts at 4.
            for (const QString& shift : shiftOrder) {
                std::vector<WqoRow*> set;
                for (WqoRow* r : group)
                    if (r->schedule == shift)
                        set.push_back(r);
                if (!set.empty())
                    place(headship, set, countsOf(set), p);
            }
            // Without a (known) shift: no counts decide, they keep their present order.
            std::vector<WqoRow*> rest;
            for (WqoRow* r : group)
                if (r->schedule.isEmpty() || !knownShifts.contains(r->schedule))
                    rest.push_back(r);
            // With an empty count list all of them fall into one group behind the shifts. With
            // ByNamedAndAdded the named and added clocks still order that group.
            place(headship, rest, {}, p);
        } else {
            place(headship, group, countsOf(group), p);
        }
    }

    const bool clear = o.ClearAll;
    std::vector<WqoRow*> changed;
    // Finds a place by the address of the row struct. This works because wqoWrite passes on the
    // very struct it was given, so the callback must take it by reference and not as a copy.
    QHash<const WqoRow*, int> placeOf;
    for (const auto& [r, p] : placed) {
        changed.push_back(r);
        placeOf.insert(r, p);
    }
    wqoWrite(m_queue, changed, [&](TClientDataSet& d, const WqoRow& r) {
        const int p = placeOf.value(&r);
        // The fixed queue changes only its original order here; the current places stay as they
        // are.
        if (!aDynamic) {
            wqoSet(d, {{u"F_ORIGINALINDEX", p}});
            return;
        }
        // The flow queue works with the next and current place, which both take the new number,
        // while the original and last places are set to 0.
        wqoSet(d, {{u"F_NEXTINDEX", p},
                   {u"F_CURRENTINDEX", p},
                   {u"F_ORIGINALINDEX", 0},
                   {u"F_LASTINDEX", 0}});
        if (clear)
            wqoSet(d, {{u"F_QUEUESTATE", 2},
                       {u"F_BEFORESPELLINDEX", 0},
                       {u"F_LASTDATETIME", OleVariant()},
                       {u"F_ENDDATETIME", OleVariant()},
                       {u"F_LASTSTARTTIMEBYGOODS", OleVariant()},
                       {u"F_TRUNTIMES", 0},
                       {u"F_ISOVERTIME", 0},
                       {u"F_LASTTURNTIME", 0},
                       {u"F_ISWORK", 0},
                       {u"F_ISOUT", 0},
                       {u"F_ASSISTANT", 0}});
    });
}

int TWorkerQueueOrder::ZeroTurns(TClientDataSet& aStates, TClientDataSet& aStatistics,
                                 TClientDataSet& aLog, const TZeroTurnsArgs& aArgs)
{
    return ZeroTurns(aStates, aStatistics, aLog, aArgs, TZeroTurnsScope());
}

// Writes one statistics row and one log row for each state row whose turns are not 0. It does not
// change the turns in aStates itself; that is up to the caller.
int TWorkerQueueOrder::ZeroTurns(TClientDataSet& aStates, TClientDataSet& aStatistics,
                                 TClientDataSet& aLog, const TZeroTurnsArgs& aArgs,
                                 const TZeroTurnsScope& aScope)
{
    struct Turn
    {
        QString worker, headship;
        int turns;
    };
    std::vector<Turn> turns;
    wqoEach(aStates, [&](TClientDataSet& s) {
        const int t = wqoInt(s, u"F_TRUNTIMES");
        // The headship filter is optional; without one every row with turns counts. Negative turns
        // count too, since only 0 is left out.
        if (t != 0 && (!aScope.HeadShipName || aScope.HeadShipName(wqoText(s, u"F_HEADSHIPNAME"))))
            turns.push_back({wqoText(s, u"F_WORKERID"), wqoText(s, u"F_HEADSHIPID"), t});
    });
    // An empty shop id becomes null, so wqoSet empties the field instead of storing a blank text.
    const OleVariant shop = aArgs.ShopID.isEmpty() ? OleVariant() : OleVariant(aArgs.ShopID);
    for (const Turn& t : turns) {
        aStatistics.Append();
        // The turns are booked with the opposite sign, so that they cancel out in a sum: 3 turns
        // give -3. Without an id generator F_ID gets an empty text.
        wqoSet(aStatistics, {{u"F_ID", aArgs.NewStatisticsId ? aArgs.NewStatisticsId() : QString()},
                             {u"F_SHOPID", shop},
                             {u"F_USERID", aArgs.UserName},
                             {u"F_WORKERID", t.worker},
                             {u"F_HEADSHIPID", t.headship},
                             {u"F_DATETIME", aArgs.Now},
                             {u"F_QUEUESTATE", 0},
                             {u"F_GOODSFULLTIME", 0},
                             {u"F_TYPE", u"清零"},
                             {u"F_TYPE_REPORT", u"清零"},
                             {u"F_TURNTIME", -t.turns},
                             {u"F_REMARK", aScope.Remark}});
        aStatistics.Post();
        aLog.Append();
        // The log takes the same time, user and shop as the statistics row, and its remark shows
        // the same negated number, so the two records can be matched.
        wqoSet(aLog, {{u"F_DATETIME", aArgs.Now},
                      {u"F_USERNAME", aArgs.UserName},
                      {u"F_SHOPID", shop},
                      {u"F_OPERATION", u"清零"},
                      {u"F_REMARK", QString(u"员工:["_s + t.worker + u"] 进行"_s + u"清零"_s +
                                            u"操作 轮数:"_s + QString::number(-t.turns))},
                      {u"F_WORKERID", t.worker},
                      {u"F_CAUSATION", aScope.Causation}});
        aLog.Post();
    }
    // The number of rows cleared. At 0 nothing was appended to either dataset, so the caller can
    // tell whether there is something to store.
    return int(turns.size());
}
