/*
 * Carries out the edits of the queue board and saves them. Adding, deleting, moving and swapping
 * technicians renumber the rows of one headship in cdsWorkerQueue and, where
 * Params.WorkerQueueType is 1 (the flow queue), also the entries of cdsWorkerIndex. The edits stay
 * in the datasets' change logs until SaveQueueBoard sends them; after that afterSave, or
 * CancelArrange when the server reports a conflict, loads the board again. The methods first
 * collect bookmarks or values in a walk and edit afterwards, so renumbering cannot disturb the
 * walk or the values it compares.
 */
#include "WorkerQueueBoardLogic.h"
#include "WorkerQueueBoardRows.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "MessageBox.h"
#include "NewRowIds.h"
#include "QueueGrid.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
namespace R = WorkerQueueBoardRows;

namespace {

// The server refuses a queue row another station changed since it was read; its words.
const QString kWqeConflict = u"记录已被其他用户修改或删除"_s;
const QString kWqeChangedElsewhere = u"排钟表已经变动过，请重新操作"_s;

// The four times of a shift, as a queue row holds them.
struct WqeShift
{
    // Tells a known shift without times from an unknown one, since both have null values below.
    bool found = false;
    QString queueId; // F_WORKERQUEUESHEDULEID, the shift the queue uses instead
    OleVariant start, end, out, outOff;
};

// Takes the first schedule row with the id. An empty id, a closed schedule or no match gives a
// result with found false and null times.
WqeShift wqeShift(TClientDataSet& aSchedules, const QString& aId)
{
    WqeShift s;
    if (aId.isEmpty() || !aSchedules.Active())
        return s;
    R::each(aSchedules, [&](TClientDataSet& d) {
        if (s.found || R::text(d, u"F_ID") != aId)
            return;
        auto value = [&](QStringView f) {
            const TField* field = d.FindField(f);
            return field && !field->IsNull() ? field->Value() : OleVariant();
        };
        s = {true,
             R::text(d, u"F_WORKERQUEUESHEDULEID"),
             value(u"F_TIME"),
             value(u"F_TIMEOFF"),
             value(u"F_OUTTIME"),
             value(u"F_OUTTIMEOFF")};
    });
    return s;
}

// A field the layout lacks is passed over and a null clears the field, so callers can list all
// values without checking the columns first.
void wqeSet(TClientDataSet& d, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = d.FindField(aField)) {
        if (aValue.isNull())
            f->Clear();
        else
            f->SetValue(aValue);
    }
}

// Writes all five fields each time, so nothing of a former shift remains; an empty id with a
// default WqeShift takes the shift off the row.
void wqeSetShift(TClientDataSet& d, const QString& aId, const WqeShift& s)
{
    wqeSet(d, u"F_SCHEDULEID", aId.isEmpty() ? OleVariant() : OleVariant(aId));
    wqeSet(d, u"F_STARTTIME", s.start);
    wqeSet(d, u"F_ENDTIME", s.end);
    wqeSet(d, u"F_OUTTIME", s.out);
    wqeSet(d, u"F_OUTOFFTIME", s.outOff);
}

// Rows of one headship, each by its bookmark, with the values a rule compares.
struct WqeRow
{
    TBookmark mark;
    QString worker;
    int current = 0, original = 0, turns = 0, next = 0;
};

// The values are a snapshot from before any edit. Callers work out every new place from it, so a
// row already renumbered does not affect the next one.
std::vector<WqeRow> wqeHeadShipRows(TClientDataSet& q, const QString& aHeadShip)
{
    std::vector<WqeRow> out;
    R::each(q, [&](TClientDataSet& d) {
        if (R::text(d, u"F_HEADSHIPID") == aHeadShip)
            out.push_back({d.GetBookmark(), R::text(d, u"F_WORKERID"),
                           R::integer(d, u"F_CURRENTINDEX"), R::integer(d, u"F_ORIGINALINDEX"),
                           R::integer(d, u"F_TRUNTIMES"), R::integer(d, u"F_NEXTINDEX")});
    });
    return out;
}

// Edits the row of a bookmark with the filter lifted.
template <class F> void wqeEdit(TClientDataSet& q, const TBookmark& aMark, F&& f)
{
    // Without this a row hidden by the filter could not be reached, and a post could move the row
    // out of view. The filter returns when the helper leaves its scope.
    R::TFilterAside aside(q);
    // A row that has gone in the meantime is passed over without a message.
    if (!q.BookmarkValid(aMark))
        return;
    q.GotoBookmark(aMark);
    q.Edit();
    f(q);
    q.Post();
}

bool wqeLocatePair(TClientDataSet& q, const QString& aWorker, const QString& aHeadShip)
{
    // A hit leaves the cursor on the row, which DeleteQueueWorker relies on; a closed dataset
    // counts as not found.
    return q.Active() &&
           q.Locate(u"F_WORKERID;F_HEADSHIPID"_s, {OleVariant(aWorker), OleVariant(aHeadShip)});
}

// The next-position entry of a pair in the index model, (-1) when it has none.
TBookmark wqeNextEntry(TClientDataSet& aIndex, const QString& aWorker, const QString& aHeadShip)
{
    // Only an entry with F_ISVISIBLEINDEX 1 counts, and the first one found is kept.
    TBookmark found;
    R::each(aIndex, [&](TClientDataSet& d) {
        if (!found.isValid() && R::text(d, u"F_WORKERID") == aWorker &&
            R::text(d, u"F_HEADSHIPID") == aHeadShip && R::integer(d, u"F_ISVISIBLEINDEX") == 1)
            found = d.GetBookmark();
    });
    return found;
}

// Moves the cursor of aIndex. A missing entry gives an empty text, which toInt turns into 0, so
// callers check the bookmark before they use a place.
QString wqeEntryValue(TClientDataSet& aIndex, const TBookmark& aMark, QStringView aField)
{
    if (!aMark.isValid() || !aIndex.BookmarkValid(aMark))
        return {};
    aIndex.GotoBookmark(aMark);
    return R::text(aIndex, aField);
}

} // namespace

QString TWorkerQueueBoardLogic::jobNumber(const QString& aArchivesId) const
{
    // The walk moves the cursor and so needs a non-const dataset, though no row is changed.
    auto& names = const_cast<TClientDataSet&>(cdsWorkerNameList);
    QString found;
    if (names.Active() && names.FindField(u"F_ARCHIVESID"))
        R::each(names, [&](TClientDataSet& d) {
            if (found.isEmpty() && R::text(d, u"F_ARCHIVESID") == aArchivesId)
                found = R::text(d, u"F_ID");
        });
    // Messages fall back to the archive id when the name list has no job number for it.
    return found.isEmpty() ? aArchivesId : found;
}

// Every refusal comes before the Append, so false means that no row was added. The checks run from
// the cheap local ones to the one that loads the plan and asks the user.
bool TWorkerQueueBoardLogic::AppendData(const QString& aWokerSysID, const QString& aHeadShipID)
{
    const QString worker = aWokerSysID.trimmed();
    const QString headship = aHeadShipID.trimmed();
    if (headship.isEmpty()) {
        MsgBox(u"请您先选择排钟职务"_s, MB::ICONERROR);
        return false;
    }
    const QString number = jobNumber(worker);
    QString headshipName;
    R::each(cdsHeadShip, [&](TClientDataSet& h) {
        if (headshipName.isEmpty() && R::text(h, u"F_ID") == headship)
            headshipName = h.FieldByName(u"F_NAME")->AsString().trimmed();
    });
    // Ends a pending edit first, so the walk below sees it.
    cdsWorkerQueue.CheckBrowseMode();
    bool queued = false;
    int n = 0;
    R::each(cdsWorkerQueue, [&](TClientDataSet& q) {
        if (R::text(q, u"F_HEADSHIPID") != headship)
            return;
        // The new row goes to the end: with four rows of this headship it gets place 5 in both the
        // current and the original order.
        ++n;
        queued = queued || R::text(q, u"F_WORKERID") == worker;
    });
    if (queued) {
        MsgBox(u"工号:【"_s + number + u"】已在"_s + headshipName + u"队列"_s, MB::ICONERROR);
        return false;
    }
    QString stateText;
    bool may = false;
    // Only technicians listed in cdsWorkerAppend may join; their state text is kept for the state
    // number worked out below.
    R::each(cdsWorkerAppend, [&](TClientDataSet& w) {
        if (!may && R::text(w, u"F_ARCHIVESID") == worker) {
            may = true;
            stateText = R::text(w, u"F_STATE");
        }
    });
    if (!may) {
        MsgBox(u"工号:【"_s + number + u"】无法参与排钟，请先下载信息到本地再操作。"_s,
               MB::ICONERROR);
        return false;
    }
    const bool attendance = Params.IsAttendanceJoinWorkerQueue && Params.AttendanceMode;
    QString planShift;
    if (attendance) {
        // The plan is looked up by the queue's day, which need not be the calendar day, moved on
        // by one for tomorrow. Its shifts stand in one column per day of the month: the 7th is
        // read from F_7.
        const QDate day = GetQueueDay(QueueStartTime(), QueueEndTime(), Clock::currentDateTime())
                              .addDays(Choices.Tomorrow ? 1 : 0);
        LoadPlan(cdsDispose, day);
        const QString column = u"F_%1"_s.arg(day.day());
        R::each(cdsDispose, [&](TClientDataSet& d) {
            if (planShift.isEmpty() && R::text(d, u"F_WORKID") == worker)
                planShift = R::text(d, column);
        });
        // Without a planned shift the user decides; going on gives the row state 3 below.
        if (planShift.isEmpty() && MsgBox(u"工号:【"_s + number + u"】当日没有考勤排钟！"_s +
                                              u'\n' + u" 确定继续操作，状态挂牌"_s,
                                          msgBoxCaption(), MB::YESNO | MB::ICONERROR) != IDYES)
            return false;
    }
    // Finds the number from 1 to 7 whose name equals the state text; a text that matches none
    // leaves 1.
    int state = 1;
    for (int s = 1; s <= 7; ++s)
        if (QueueGrid::StateName(s) == stateText)
            state = s;
    QString shiftId;
    WqeShift shift;
    if (attendance && !planShift.isEmpty()) {
        shiftId = planShift;
        shift = wqeShift(cdsSchedule, planShift);
        // A planned shift the schedule does not know is dropped, so the row gets neither its id
        // nor times.
        if (!shift.found)
            shiftId.clear();
    } else {
        // Replaces the state found from the text. The shift chosen on the board can still be
        // applied, as for a shop without attendance.
        if (attendance)
            state = 3;
        if (Params.IsGridShowSchedule && !Choices.ChosenShift.isEmpty()) {
            shiftId = Choices.ChosenShift;
            shift = wqeShift(cdsSchedule, shiftId);
        }
    }
    // The queue's key is the pair; the row id travels where the layout carries it.
    const QString id =
        cdsWorkerQueue.FindField(u"F_ID") ? GetNewShopStringID(T_WORKERQUEUE) : QString();
    {
        R::TFilterAside aside(cdsWorkerQueue);
        cdsWorkerQueue.Append();
        const std::pair<QStringView, OleVariant> values[] = {
            {u"F_ID", id.isEmpty() ? OleVariant() : OleVariant(id)},
            {u"F_WORKERID", worker},
            {u"F_HEADSHIPID", headship},
            {u"F_CURRENTINDEX", n + 1},
            {u"F_ORIGINALINDEX", n + 1},
            {u"F_LASTINDEX", 0},
            {u"F_NEXTINDEX", 0},
            {u"F_TRUNTIMES", 0},
            {u"F_ISOVERTIME", 0},
            {u"F_LASTTURNTIME", 0},
            {u"F_ISOUT", 0},
            {u"F_ISWORK", 0},
            {u"F_ASSISTANT", 0},
            {u"F_ISAPPLYOVERTIME", 0},
            {u"F_ISTHEWATCH", 0},
            {u"F_BEFORESPELLINDEX", 0},
            {u"F_WORKERSTATE", state},
            {u"F_QUEUESTATE", 2},
            {u"F_SHOPID", ShopID.isEmpty() ? OleVariant() : OleVariant(ShopID)},
        };
        for (const auto& [field, value] : values)
            wqeSet(cdsWorkerQueue, field, value);
        wqeSetShift(cdsWorkerQueue, shiftId, shift);
        cdsWorkerQueue.Post();
    }
    // The entry goes right behind the last ordinary one of the headship, and all entries from that
    // slot on move up by one. With ordinary entries at 1 to 3 and others at 4 and 5, highest is 3,
    // the slot is 4, and 4 and 5 become 5 and 6. Without an ordinary entry the slot is 1.
    if (Params.WorkerQueueType == 1) {
        // A new row works no overtime, so it joins its headship's ordinary sub-queue.
        const QString entryState = u"正常"_s;
        int highest = 0;
        std::vector<TBookmark> behind;
        R::each(cdsWorkerIndex, [&](TClientDataSet& e) {
            if (R::text(e, u"F_HEADSHIPID") != headship)
                return;
            if (R::text(e, u"F_STATE") == entryState)
                highest = std::max(highest, R::integer(e, u"F_CURINDEX"));
        });
        const int slot = highest + 1;
        R::each(cdsWorkerIndex, [&](TClientDataSet& e) {
            if (R::text(e, u"F_HEADSHIPID") == headship && R::integer(e, u"F_CURINDEX") >= slot)
                behind.push_back(e.GetBookmark());
        });
        for (const TBookmark& b : behind)
            wqeEdit(cdsWorkerIndex, b, [](TClientDataSet& e) {
                e.FieldByName(u"F_CURINDEX")->SetAsInteger(R::integer(e, u"F_CURINDEX") + 1);
            });
        // The values are assigned by position, so their order must stay that of the columns of
        // cdsWorkerIndex.
        cdsWorkerIndex.AppendRecord({OleVariant(worker), OleVariant(headship),
                                     OleVariant(u"F_NEXTINDEX"_s), OleVariant(0), OleVariant(1),
                                     OleVariant(entryState), OleVariant(slot)});
    }
    return true;
}

// Removes the pair's row and closes the gap it leaves. Returns false, with nothing changed, when
// the pair is not in the queue.
bool TWorkerQueueBoardLogic::DeleteQueueWorker(const QString& aWorker, const QString& aHeadShip)
{
    cdsWorkerQueue.CheckBrowseMode();
    // Both places have to be read before the delete, as the rows behind them are found by
    // comparison with these numbers.
    int c = 0, o = 0;
    {
        R::TFilterAside aside(cdsWorkerQueue);
        if (!wqeLocatePair(cdsWorkerQueue, aWorker, aHeadShip))
            return false;
        c = R::integer(cdsWorkerQueue, u"F_CURRENTINDEX");
        o = R::integer(cdsWorkerQueue, u"F_ORIGINALINDEX");
        cdsWorkerQueue.Delete();
    }
    const bool flow = Params.WorkerQueueType == 1;
    // Outside the flow queue the two orders close up independently. If the deleted row had current
    // 2 and original 4, a row with current 3 and original 1 becomes current 2 and keeps original
    // 1. In the flow queue the current place alone decides.
    for (const WqeRow& r : wqeHeadShipRows(cdsWorkerQueue, aHeadShip)) {
        const bool closeCurrent = r.current > c;
        const bool closeOriginal = !flow && r.original > o;
        if (!closeCurrent && !closeOriginal)
            continue;
        wqeEdit(cdsWorkerQueue, r.mark, [&](TClientDataSet& d) {
            if (closeCurrent) {
                d.FieldByName(u"F_CURRENTINDEX")->SetAsInteger(r.current - 1);
                if (flow) {
                    wqeSet(d, u"F_TRUNTIMES", r.turns - 1);
                    wqeSet(d, u"F_ORIGINALINDEX", r.turns - 1);
                }
            }
            if (closeOriginal)
                d.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(r.original - 1);
        });
    }
    if (flow) {
        std::vector<TBookmark> entries;
        // Takes all entries of the pair, not just the visible next-position one.
        R::each(cdsWorkerIndex, [&](TClientDataSet& e) {
            if (R::text(e, u"F_WORKERID") == aWorker && R::text(e, u"F_HEADSHIPID") == aHeadShip)
                entries.push_back(e.GetBookmark());
        });
        // Deleting from the back keeps the earlier bookmarks valid.
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
            R::TFilterAside aside(cdsWorkerIndex);
            if (cdsWorkerIndex.BookmarkValid(*it)) {
                cdsWorkerIndex.GotoBookmark(*it);
                cdsWorkerIndex.Delete();
            }
        }
    }
    return true;
}

// Puts the first technician at the second one's place and shifts those between. Returns false with
// nothing moved for different headships, the same technician, different sub-queues, a missing row
// or equal places.
bool TWorkerQueueBoardLogic::MoveQueueWorker(const QString& aWorker1, const QString& aHeadShip1,
                                             const QString& aWorker2, const QString& aHeadShip2)
{
    if (aHeadShip1 != aHeadShip2 || aWorker1 == aWorker2)
        return false;
    cdsWorkerQueue.CheckBrowseMode();
    const bool flow = Params.WorkerQueueType == 1;
    TBookmark sourceEntry, targetEntry;
    if (flow) {
        sourceEntry = wqeNextEntry(cdsWorkerIndex, aWorker1, aHeadShip1);
        targetEntry = wqeNextEntry(cdsWorkerIndex, aWorker2, aHeadShip2);
        // Moves stay within one sub-queue. Two pairs without an entry compare as equal and pass;
        // one with a state and one without do not.
        if (wqeEntryValue(cdsWorkerIndex, sourceEntry, u"F_STATE") !=
            wqeEntryValue(cdsWorkerIndex, targetEntry, u"F_STATE")) {
            MsgBox(u"交换员工班次/状态不同不能交换位置"_s, MB::ICONINFORMATION);
            return false;
        }
    }
    // source and target point into this vector and are compared by address below, so it must not
    // change while they are in use.
    const std::vector<WqeRow> rows = wqeHeadShipRows(cdsWorkerQueue, aHeadShip1);
    const WqeRow* source = nullptr;
    const WqeRow* target = nullptr;
    for (const WqeRow& r : rows) {
        if (r.worker == aWorker1)
            source = &r;
        if (r.worker == aWorker2)
            target = &r;
    }
    if (!source || !target)
        return false;
    // The fixed queue moves in the order shown; after a new day's start the current order
    // is the day's base and both places move together.
    const bool byOriginal = !flow && Choices.ByOriginal && !IsDevolveData;
    const bool both = !flow && IsDevolveData;
    auto place = [&](const WqeRow& r) { return byOriginal ? r.original : r.current; };
    const int from = place(*source);
    const int to = place(*target);
    if (from == to)
        return false;
    // With places 1 to 5, a move from 4 to 2 turns 2 into 3 and 3 into 4, and the source gets 2. A
    // move from 2 to 4 turns 3 into 2 and 4 into 3, and the source gets 4. Rows outside that range
    // are not edited and so stay out of the change log.
    for (const WqeRow& r : rows) {
        const int v = place(r);
        int moved = v;
        if (&r == source)
            moved = to;
        else if (to < from && v >= to && v <= from)
            moved = v + 1;
        else if (to > from && (flow ? v > from : v >= from) && v <= to)
            moved = v - 1;
        if (moved == v)
            continue;
        wqeEdit(cdsWorkerQueue, r.mark, [&](TClientDataSet& d) {
            d.FieldByName(byOriginal ? u"F_ORIGINALINDEX" : u"F_CURRENTINDEX")->SetAsInteger(moved);
            if (both)
                d.FieldByName(u"F_ORIGINALINDEX")->SetAsInteger(moved);
        });
    }
    // The index entry follows the row. Coming from behind, it takes the target's number; coming
    // from ahead, it goes right after the target. With the source at 1 and the target at 3, a
    // becomes 4, entries from 4 on move up by one, and the source takes 4.
    if (flow && sourceEntry.isValid() && targetEntry.isValid()) {
        const int sourceAt = wqeEntryValue(cdsWorkerIndex, sourceEntry, u"F_CURINDEX").toInt();
        int a = wqeEntryValue(cdsWorkerIndex, targetEntry, u"F_CURINDEX").toInt();
        if (sourceAt < a)
            ++a;
        std::vector<TBookmark> behind;
        R::each(cdsWorkerIndex, [&](TClientDataSet& e) {
            // The source entry is left out because it is given its number separately at the end.
            if (R::text(e, u"F_HEADSHIPID") == aHeadShip1 && R::integer(e, u"F_CURINDEX") >= a &&
                e.GetBookmark() != sourceEntry)
                behind.push_back(e.GetBookmark());
        });
        for (const TBookmark& b : behind)
            wqeEdit(cdsWorkerIndex, b, [](TClientDataSet& e) {
                e.FieldByName(u"F_CURINDEX")->SetAsInteger(R::integer(e, u"F_CURINDEX") + 1);
            });
        wqeEdit(cdsWorkerIndex, sourceEntry,
                [a](TClientDataSet& e) { e.FieldByName(u"F_CURINDEX")->SetAsInteger(a); });
    }
    return true;
}

// Exchanges the places of two technicians of one headship, with the same refusals as a move except
// that equal places are not checked; the rows between keep theirs.
bool TWorkerQueueBoardLogic::SwapQueueWorkers(const QString& aWorker1, const QString& aHeadShip1,
                                              const QString& aWorker2, const QString& aHeadShip2)
{
    if (aHeadShip1 != aHeadShip2 || aWorker1 == aWorker2)
        return false;
    cdsWorkerQueue.CheckBrowseMode();
    const bool flow = Params.WorkerQueueType == 1;
    TBookmark entry1, entry2;
    if (flow) {
        entry1 = wqeNextEntry(cdsWorkerIndex, aWorker1, aHeadShip1);
        entry2 = wqeNextEntry(cdsWorkerIndex, aWorker2, aHeadShip2);
        if (wqeEntryValue(cdsWorkerIndex, entry1, u"F_STATE") !=
            wqeEntryValue(cdsWorkerIndex, entry2, u"F_STATE")) {
            MsgBox(u"交换员工班次/状态不同不能交换位置"_s, MB::ICONINFORMATION);
            return false;
        }
    }
    const std::vector<WqeRow> rows = wqeHeadShipRows(cdsWorkerQueue, aHeadShip1);
    const WqeRow* one = nullptr;
    const WqeRow* two = nullptr;
    for (const WqeRow& r : rows) {
        if (r.worker == aWorker1)
            one = &r;
        if (r.worker == aWorker2)
            two = &r;
    }
    if (!one || !two)
        return false;
    // Gives the row of the first argument the places of the second and resets its F_LASTTURNTIME.
    // The values come from the snapshot, not from the dataset.
    auto take = [&](const WqeRow& to, const WqeRow& from) {
        wqeEdit(cdsWorkerQueue, to.mark, [&](TClientDataSet& d) {
            d.FieldByName(u"F_CURRENTINDEX")->SetAsInteger(from.current);
            wqeSet(d, u"F_ORIGINALINDEX", from.original);
            if (flow) {
                wqeSet(d, u"F_TRUNTIMES", from.turns);
                wqeSet(d, u"F_NEXTINDEX", from.next);
                wqeSet(d, u"F_ORIGINALINDEX", from.next);
            }
            wqeSet(d, u"F_LASTTURNTIME", 0);
        });
    };
    const WqeRow first = *one;
    const WqeRow second = *two;
    // Since both sets of values were read beforehand, the second call still passes on the first
    // row's old place: current 2 and 5 become 5 and 2.
    take(first, second);
    take(second, first);
    if (flow && entry1.isValid() && entry2.isValid()) {
        // Both numbers are read before either entry is written, otherwise the two would end up
        // with the same one.
        const int at1 = wqeEntryValue(cdsWorkerIndex, entry1, u"F_CURINDEX").toInt();
        const int at2 = wqeEntryValue(cdsWorkerIndex, entry2, u"F_CURINDEX").toInt();
        wqeEdit(cdsWorkerIndex, entry1,
                [at2](TClientDataSet& e) { e.FieldByName(u"F_CURINDEX")->SetAsInteger(at2); });
        wqeEdit(cdsWorkerIndex, entry2,
                [at1](TClientDataSet& e) { e.FieldByName(u"F_CURINDEX")->SetAsInteger(at1); });
        std::vector<TBookmark> others;
        R::each(cdsWorkerIndex, [&](TClientDataSet& e) {
            if (R::text(e, u"F_WORKERID") == aWorker1 &&
                R::text(e, u"F_HEADSHIPID") == aHeadShip1 &&
                R::integer(e, u"F_ISVISIBLEINDEX") != 1)
                others.push_back(e.GetBookmark());
        });
        for (auto it = others.rbegin(); it != others.rend(); ++it) {
            R::TFilterAside aside(cdsWorkerIndex);
            if (cdsWorkerIndex.BookmarkValid(*it)) {
                cdsWorkerIndex.GotoBookmark(*it);
                cdsWorkerIndex.Delete();
            }
        }
    }
    return true;
}

// The change is noted in cdsDisposeNew under the current calendar day; a save sends it only when
// Choices.SyncPlan is set.
void TWorkerQueueBoardLogic::RecordPlanChange(const QString& aWorker, const QString& aShift)
{
    SetPlanShift(cdsDisposeNew, aWorker, aShift, Clock::currentDate(), ShopID, FDisposeTmpAutoID);
}

void TWorkerQueueBoardLogic::AssignShift(const QString& aWorker)
{
    cdsWorkerQueue.CheckBrowseMode();
    const WqeShift shift = wqeShift(cdsSchedule, Choices.ChosenShift);
    // The plan records the shift as chosen, while the queue rows may hold another id: if the
    // chosen shift names a queue shift of its own, the rows get that id together with the chosen
    // shift's times.
    RecordPlanChange(aWorker, shift.found ? Choices.ChosenShift : QString());
    const QString id =
        shift.found && !shift.queueId.isEmpty() ? shift.queueId : Choices.ChosenShift;
    // A technician can stand in the queues of several headships; each row found gets the same
    // shift.
    std::vector<TBookmark> marks;
    R::each(cdsWorkerQueue, [&](TClientDataSet& q) {
        if (R::text(q, u"F_WORKERID") == aWorker)
            marks.push_back(q.GetBookmark());
    });
    for (const TBookmark& m : marks)
        wqeEdit(cdsWorkerQueue, m, [&](TClientDataSet& d) { wqeSetShift(d, id, shift); });
}

// cdsWorkerNameList must be loaded beforehand, as a technician missing from it counts as departed.
// Returns the number of queue rows found for removal.
int TWorkerQueueBoardLogic::ClearDeparted()
{
    QSet<QString> present;
    R::each(cdsWorkerNameList,
            [&](TClientDataSet& n) { present.insert(R::text(n, u"F_ARCHIVESID")); });
    // Pairs are collected as text, not as bookmarks, because each deletion below looks its row up
    // anew and renumbers the others.
    std::vector<std::pair<QString, QString>> gone;
    R::each(cdsWorkerQueue, [&](TClientDataSet& q) {
        if (!present.contains(R::text(q, u"F_WORKERID")))
            gone.push_back({R::text(q, u"F_WORKERID"), R::text(q, u"F_HEADSHIPID")});
    });
    for (const auto& [worker, headship] : gone)
        DeleteQueueWorker(worker, headship);
    return int(gone.size());
}

bool TWorkerQueueBoardLogic::HasChanges()
{
    for (TClientDataSet* d : {&cdsWorkerQueue, &cdsWorkerQueueStatistics, &cdsWorkerQueueLog}) {
        if (!d->Active())
            continue;
        // An edit still open is not yet in the change log, so it is ended before the count is
        // read.
        d->CheckBrowseMode();
        if (d->ChangeCount() > 0)
            return true;
    }
    return false;
}

void TWorkerQueueBoardLogic::reloadAfterConflict()
{
    // Tells the user first, then drops the local changes and reads the board again.
    MsgBox(kWqeChangedElsewhere, MB::ICONINFORMATION);
    CancelArrange();
}

// Drops the logged changes of statistics, log and roster and leaves arranging mode; the queue
// itself needs no cancel here, as the board is loaded again at the end.
void TWorkerQueueBoardLogic::CancelArrange()
{
    for (TClientDataSet* d : {&cdsWorkerQueueStatistics, &cdsWorkerQueueLog, &cdsDisposeNew})
        if (d->Active())
            d->CancelUpdates();
    Arranging = false;
    IsDevolveData = false;
    LoadQueueBoard(ShopID, AppPath);
}

// On false, oMessage holds the reason to show. It stays empty after a conflict, because
// reloadAfterConflict has already told the user.
bool TWorkerQueueBoardLogic::SaveQueueBoard(QString& oMessage)
{
    oMessage.clear();
    const bool flow = Params.WorkerQueueType == 1;
    // Comes before all else in the flow queue, since the merge further down relies on the server
    // copy this check reads.
    if (flow && ChangedOnServer()) {
        reloadAfterConflict();
        return false;
    }
    if (!HasChanges()) {
        oMessage = u"没有修改数据！"_s;
        return false;
    }
    // The fixed queue is ordered by its original places, so two rows sharing one would leave their
    // order undecided.
    if (Params.WorkerQueueType == 0 && HasRepeatedOriginalPlace(cdsWorkerQueue)) {
        oMessage = u"排钟职务原始顺序有重复！请取消此次操作。再重新排钟"_s;
        return false;
    }
    // Chooses the dataset whose changes are sent. In the flow queue the board is merged into the
    // fresh server copy, except after a day's start, when the board itself is sent. The index is
    // written back into that same dataset, and this has to happen before its delta is taken.
    TClientDataSet* sent = &cdsWorkerQueue;
    if (!Choices.ByPreviousDay && flow) {
        if (!IsDevolveData) {
            // The server's queue as the check above just read it.
            MergeIntoServerCopy(cdsWorkerQueueCurrently);
            sent = &cdsWorkerQueueCurrently;
        }
        WriteBackIndex(*sent);
    }
    // A closed or unchanged dataset is passed as null instead of an empty delta.
    auto changes = [](TClientDataSet& d) {
        return d.Active() && d.ChangeCount() > 0 ? d.Delta() : OleVariant();
    };
    OleVariant dispose;
    if (Choices.SyncPlan && cdsDisposeNew.Active() && cdsDisposeNew.ChangeCount() > 0) {
        // The server refuses a roster row that still carries its temporary id.
        FillNewAutoIDsByShop(cdsDisposeNew, T_DISPOSE, 2, ShopID);
        // Taken after the ids are filled in, so that the delta carries the final ones.
        dispose = cdsDisposeNew.Delta();
    }
    int errors = 0;
    QString message;
    const QDateTime now = Clock::currentDateTime();
    // Without a day start to follow the save, the server refreshes the shop by the time of day
    // and answers the board's reload in the save's own call.
    std::optional<TReloaded> reloaded;
    {
        TWorkerQueueRuleClient proxy;
        if (!IsDevolveData) {
            reloaded.emplace();
            proxy.SaveAndReload(changes(*sent), OleVariant(), OleVariant(), dispose,
                                changes(cdsWorkerQueueStatistics), changes(cdsWorkerQueueLog),
                                ShopID, now.time().toString(u"HH:mm:ss"_s),
                                Params.IsUseWorkerQueue, errors, message, reloaded->Queue,
                                reloaded->States, reloaded->FollowUpError);
        } else {
            proxy.Save(changes(*sent), OleVariant(), OleVariant(), dispose,
                       changes(cdsWorkerQueueStatistics), changes(cdsWorkerQueueLog), ShopID,
                       errors, message, 0);
        }
    }
    // The conflict is recognised by the server's wording, so kWqeConflict has to match it exactly.
    // Any other error leaves the local changes in place for another try.
    if (errors != 0) {
        // The server's old values guard both kinds of queue: a row changed elsewhere since
        // the board read it refuses the save, and the board starts again from the server's.
        if (message.contains(kWqeConflict)) {
            reloadAfterConflict();
            return false;
        }
        oMessage = u"保存信息时有错误产生，请检查！"_s + message;
        return false;
    }
    afterSave(*sent, oMessage, now, reloaded ? &*reloaded : nullptr);
    return true;
}

// Runs once the server has stored the queue: it refreshes the roster, does the follow-up work,
// writes the snapshot and change record from the dataset that was sent, and reloads the board
// last.
void TWorkerQueueBoardLogic::afterSave(TClientDataSet& aSaved, QString& oMessage,
                                       const QDateTime& aNow, const TReloaded* aReloaded)
{
    const QDateTime& now = aNow;
    // The follow-up calls do not undo a stored queue: their failures are logged.
    // The roster is read again only when this save sent changes of it.
    if (cdsDisposeNew.Active() && cdsDisposeNew.ChangeCount() > 0) {
        try {
            LoadPlan(cdsDisposeNew, now.date());
        } catch (const Exception& e) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"TWorkerQueueForm.SaveQueueBoard GetByMonth: "_s + e.message());
        }
    }
    // The roster's changes are done with, so the counter for temporary ids starts over.
    FDisposeTmpAutoID = 0;
    AfterQueueSaved(now, Choices.ClearAll, u"TWorkerQueueForm.SaveQueueBoard"_s,
                    aReloaded != nullptr, aReloaded ? aReloaded->FollowUpError : QString());
    Arranging = false;
    oMessage = TWorkerQueueChangeFiles::SaveAfterSnapshotAndChangeRecord(
        aSaved, ShopID, AppPath, TWorkerQueueChangeFiles::SavedMessage);
    // Makes the rows just saved the new base; with their changes still logged, HasChanges would
    // report them and the next save would send them again.
    for (TClientDataSet* d : {&cdsWorkerQueueStatistics, &cdsWorkerQueueLog})
        if (d->Active())
            d->MergeChangeLog();
    // A reload the save's call could not give is read here, as before.
    if (aReloaded && aReloaded->Queue.isPacket() && aReloaded->States.isPacket())
        LoadQueueBoard(ShopID, AppPath, aReloaded->Queue, aReloaded->States);
    else
        LoadQueueBoard(ShopID, AppPath);
    // Change records that cannot be read are only logged, as the queue is already saved and loaded
    // by now.
    QString unreadable;
    if (!LoadChangeRecords(now.date(), ShopID, AppPath, unreadable))
        TKivLogger::Log(SynLogLevel::sllError, u"TWorkerQueueForm.SaveQueueBoard: "_s + unreadable);
}
