/*
 * Loads the datasets of the worker queue board, derives running numbers from the queue's places
 * and carries an arranged queue back into a fresh server copy. LoadHeadShipsAndSchedules comes
 * first, because loading the board and BuildWorkerIndex both read its headship lists. The load
 * keeps a copy of the queue in cdsWorkerQueueOriginal, the baseline by which ChangedOnServer and
 * MergeIntoServerCopy tell local work from changes made elsewhere. BuildWorkerIndex spreads the
 * queue into cdsWorkerIndex and WriteBackIndex turns those numbers back into places.
 * AfterQueueSaved runs the server calls that follow a stored queue.
 */
#include "Kiv.WorkerQueue.Data.h"
#include "WorkerQueueBoardRows.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "Kiv.Logger.h"
#include "Kiv.WorkerQueue.ChangeFiles.h"
#include "KivDeskRoutines.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/DisposeRuleClient.h"
#include "proxies/HeadShipRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
namespace R = WorkerQueueBoardRows;

namespace {

// The queue fields the merge into a fresh server copy takes from the arranged queue.
const QStringList kWqdMergedFields{u"F_CURRENTINDEX"_s, u"F_ORIGINALINDEX"_s, u"F_LASTINDEX"_s,
                                   u"F_NEXTINDEX"_s,    u"F_SCHEDULEID"_s,    u"F_STARTTIME"_s,
                                   u"F_ENDTIME"_s,      u"F_OUTTIME"_s,       u"F_OUTOFFTIME"_s,
                                   u"F_ASSISTANT"_s};

// A null pointer, a closed dataset and a missing field all count as unusable, so callers need one
// test before they fall back.
bool wqdUsable(TClientDataSet* ds, QStringView field)
{
    return ds && ds->Active() && ds->FindField(field);
}

// A null or closed source leaves the target closed and not with its old rows, so callers test
// Active() before they read it.
void wqdCopy(TClientDataSet& aTarget, TClientDataSet* aSource)
{
    aTarget.Close();
    if (aSource && aSource->Active()) {
        aTarget.SetData(aSource->Data());
        aTarget.Open();
    }
}

// The packet is an argument, so a server call written in its place runs before the target is
// closed; if that call throws, the target keeps its rows.
void wqdLoad(TClientDataSet& aTarget, const OleVariant& aPacket)
{
    aTarget.Close();
    aTarget.SetData(aPacket);
    aTarget.Open();
}

// A field the dataset lacks is skipped silently, which lets one list of fields serve datasets with
// different columns. A null value clears the field.
void wqdSet(TClientDataSet& d, QStringView aField, const OleVariant& aValue)
{
    if (TField* f = d.FindField(aField)) {
        if (aValue.isNull())
            f->Clear();
        else
            f->SetValue(aValue);
    }
}

// Recreates the index dataset empty. F_INDEX takes the place read from the queue and F_CURINDEX
// the running number worked out for it. The order of the definitions matters, since
// BuildWorkerIndex appends its values by position. The rows are derived, so no change log is kept.
void wqdIndexFields(TClientDataSet& ds)
{
    ds.Close();
    ds.FieldDefs().clear();
    ds.AddFieldDef(u"F_WORKERID"_s, ftString, 10);
    ds.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10);
    ds.AddFieldDef(u"F_FIELDNAME"_s, ftString, 30);
    ds.AddFieldDef(u"F_INDEX"_s, ftInteger);
    ds.AddFieldDef(u"F_ISVISIBLEINDEX"_s, ftInteger);
    ds.AddFieldDef(u"F_STATE"_s, ftString, 20);
    ds.AddFieldDef(u"F_CURINDEX"_s, ftInteger);
    ds.CreateDataSet();
    ds.SetLogChanges(false);
}

QString wqdDay(const QDate& aDay)
{
    return aDay.toString(u"yyyy-MM-dd"_s);
}

} // namespace

// Copies the global settings into a value of its own, so a later change of the globals has no
// effect on a board until this is called again.
TWorkerQueueBoardParams TWorkerQueueBoardParams::FromParameters()
{
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    TWorkerQueueBoardParams p;
    p.WorkerQueueType = s.WorkerQueueType;
    p.StartWorkerQueueType = s.StartWorkerQueueType;
    // The dynamic queue counts no turns of its own: only the previous day's counts show.
    p.IsGridShowTurns =
        s.IsGridShowTurns && !(s.WorkerQueueType == 1 && s.StartWorkerQueueType != 2);
    p.IsGridShowFlag = s.IsGridShowFlag;
    p.IsGridShowSchedule = s.IsGridShowSchedule;
    p.IsAttendanceJoinWorkerQueue = s.IsAttendanceJoinWorkerQueue;
    p.AttendanceMode = s.AttendanceMode;
    p.SchduleChangeModel = s.SchduleChangeModel;
    p.DynamicQueueType = s.DynamicQueueType;
    p.IsUseWorkerQueue = s.IsUseWorkerQueue;
    p.DefaultColWidth = s.DefaultColWidth;
    p.DefaultRowHeight = s.DefaultRowHeight;
    p.OneRowsWorkerAmount = s.OneRowsWorkerAmount;
    p.EnableOptimizationDraw = s.EnableOptimizationDraw;
    p.IsDestineCombineWorkerQueue = s.IsDestineCombineWorkerQueue;
    p.IsWorkedByApproachingTheOffDutyTime = s.IsWorkedByApproachingTheOffDutyTime;
    // The one setting here that comes from the system parameters and not from the shop's queue
    // parameters.
    p.IsInputAllWorker = gSystemParameter.IsInputAllWorker;
    return p;
}

// Gives the index its fields at once, because BuildWorkerIndex returns before creating them for
// queue types other than 1.
TWorkerQueueData::TWorkerQueueData()
{
    wqdIndexFields(cdsWorkerIndex);
}

// A missing or closed list gives an empty result, not an error.
QList<TWorkerQueueHeadShip> TWorkerQueueData::HeadShipsInOrder(TClientDataSet* heads)
{
    QList<TWorkerQueueHeadShip> out;
    if (!wqdUsable(heads, u"F_ID"))
        return out;
    R::each(*heads, [&](TClientDataSet& h) {
        out.push_back({R::text(h, u"F_ID"), R::text(h, u"F_NAME"), R::integer(h, u"F_ORDERINDEX"),
                       R::integer(h, u"F_ISCHANGEMODEL")});
    });
    // The stable sort keeps headships with equal F_ORDERINDEX in the order the dataset gave them.
    std::stable_sort(out.begin(), out.end(),
                     [](const TWorkerQueueHeadShip& a, const TWorkerQueueHeadShip& b) {
                         return a.order < b.order;
                     });
    return out;
}

void TWorkerQueueData::LoadQueueBoard(const QString& aShopID, const QString& aAppPath,
                                            bool aSnapshot)
{
    TWorkerQueueRuleClient proxy;
    // The two reads are handed over as functions, so each server call runs at its own step of the
    // load and not ahead of it. They capture the proxy by reference, which holds because the load
    // finishes before this method returns.
    loadQueueBoard(
        aShopID, aAppPath, aSnapshot, [&] { return proxy.GetByShopID(aShopID); },
        [&] {
            return Params.IsUseWorkerQueue ? proxy.GetVByShopID(aShopID, true)
                                           : proxy.GetWorkerStateData(aShopID);
        });
}

// For packets the caller has already fetched: the same steps run, without the two server reads.
void TWorkerQueueData::LoadQueueBoard(const QString& aShopID, const QString& aAppPath,
                                      const OleVariant& aQueue, const OleVariant& aStates,
                                      bool aSnapshot)
{
    loadQueueBoard(
        aShopID, aAppPath, aSnapshot, [&] { return aQueue; }, [&] { return aStates; });
}

// Fills the worker lists, then the queue, the states, the baseline copy, the optional snapshot and
// last the index. Each later step builds on the queue loaded before it, so the order matters.
void TWorkerQueueData::loadQueueBoard(const QString& aShopID, const QString& aAppPath,
                                      bool aSnapshot, const std::function<OleVariant()>& aQueue,
                                      const std::function<OleVariant()>& aStates)
{
    wqdCopy(cdsWorkerNameList, CdsDataSet(&TCdsDSSM::cdsWorkerNameList));
    TClientDataSet* allowed = CdsDataSet(&TCdsDSSM::cdsWorkerIsQueue);
    if (Params.IsInputAllWorker || !wqdUsable(allowed, u"F_ARCHIVESID")) {
        wqdCopy(cdsWorkerAppend, CdsDataSet(&TCdsDSSM::cdsWorker));
        // The shared list of queue workers carries no archive ids: the workers of the queue's
        // headships stand in for it.
        if (!Params.IsInputAllWorker && cdsWorkerAppend.Active() &&
            cdsWorkerAppend.FindField(u"F_HEADSHIPID")) {
            // Taken from cdsHeadShip, so the headships must be loaded by now: with an empty list
            // every worker would be removed below.
            QSet<QString> queued;
            for (const TWorkerQueueHeadShip& h : HeadShipsInOrder(&cdsHeadShip))
                queued.insert(h.id);
            cdsWorkerAppend.SetLogChanges(false);
            // Delete already moves on to the following row, so only a kept row calls Next;
            // stepping after a delete would skip a worker.
            for (cdsWorkerAppend.First(); !cdsWorkerAppend.Eof();) {
                if (queued.contains(R::text(cdsWorkerAppend, u"F_HEADSHIPID")))
                    cdsWorkerAppend.Next();
                else
                    cdsWorkerAppend.Delete();
            }
        }
    } else {
        wqdCopy(cdsWorkerAppend, allowed);
    }
    // Each step reads into its own dataset first, so that a failing call leaves the board
    // as it was before that step.
    TClientDataSet queue;
    queue.SetData(aQueue());
    queue.Open();
    cdsWorkerQueue.Close();
    // A filter left from an earlier view is dropped, so that it does not hide rows of the new
    // queue.
    cdsWorkerQueue.SetFilter(QString());
    cdsWorkerQueue.SetFiltered(false);
    cdsWorkerQueue.SetData(queue.Data());
    cdsWorkerQueue.Open();
    // The indexes are only defined here, none is made the current one.
    for (const auto& [name, fields] : {std::pair{u"cdsWorkerQueueIndex1"_s, u"F_CURRENTINDEX"_s},
                                       std::pair{u"cdsWorkerQueueIndex2"_s, u"F_ORIGINALINDEX"_s}})
        cdsWorkerQueue.AddIndex(name, fields);
    // Fewest turns first and, within equal turns, the highest place first: rows with (turns,
    // place) of (2,1), (1,3) and (1,7) come as (1,7), (1,3), (2,1).
    cdsWorkerQueue.AddIndex(u"cdsWorkerQueueIndex3"_s, u"F_TRUNTIMES;F_CURRENTINDEX"_s, 0,
                            u"F_CURRENTINDEX"_s);
    wqdLoad(cdsVWorkerQueue, aStates());
    // Taken before anyone can edit the queue; a later copy would hide local changes from the
    // comparisons made at save time.
    wqdCopy(cdsWorkerQueueOriginal, &cdsWorkerQueue);
    // Written from the queue as loaded. If the file cannot be written, the error ends the load
    // before the index is built.
    if (aSnapshot)
        TWorkerQueueChangeFiles::SaveBeforeSnapshot(cdsWorkerQueue, aAppPath);
    BuildWorkerIndex();
}

// Works for queue type 1 only and leaves the index untouched for other types. Each queue row gives
// one entry per place it holds; the entries are grouped by headship, sorted by place and numbered.
// WriteBackIndex later uses the numbers in F_CURINDEX.
void TWorkerQueueData::BuildWorkerIndex()
{
    if (Params.WorkerQueueType != 1)
        return;
    wqdIndexFields(cdsWorkerIndex);
    if (!cdsWorkerQueue.Active())
        return;
    QHash<QString, int> changeModel;
    const QList<TWorkerQueueHeadShip> heads = HeadShipsInOrder(&cdsHeadShipTmp);
    for (const TWorkerQueueHeadShip& h : heads)
        changeModel.insert(h.id, h.changeModel);

    // One place of one worker in one headship. The field member names the queue column the place
    // came from, which is how WriteBackIndex knows where to put the number.
    struct Entry
    {
        QString worker, headship, field, state;
        int index = 0;
        bool visible = false;
    };
    QHash<QString, std::vector<Entry>> byHeadShip;
    R::each(cdsWorkerQueue, [&](TClientDataSet& q) {
        const QString worker = R::text(q, u"F_WORKERID");
        const QString headship = R::text(q, u"F_HEADSHIPID");
        const int workerState = R::integer(q, u"F_WORKERSTATE");
        auto add = [&](const QString& field, const QString& state, bool visible) {
            byHeadShip[headship].push_back(
                {worker, headship, field, state, R::integer(q, field), visible});
        };
        // A worker in this state takes part with the next place alone, whatever other places the
        // row still holds. The return leaves only this row's function, and the walk goes on.
        if (workerState == 4) {
            add(u"F_NEXTINDEX"_s, u"停牌"_s, true);
            return;
        }
        // The row's shift id serves as its state only if attendance joins the queue, the shift
        // change model is on, the headship has change model 1 and F_ISOVERTIME is set; if one of
        // these fails, the state is the normal one.
        const bool ownShift = Params.IsAttendanceJoinWorkerQueue && Params.SchduleChangeModel > 0 &&
                              changeModel.value(headship) == 1 && R::integer(q, u"F_ISOVERTIME") != 0;
        const QString state = ownShift ? R::text(q, u"F_SCHEDULEID") : u"正常"_s;
        add(u"F_NEXTINDEX"_s, state, true);
        const QStringList others =
            workerState == 2
                ? QStringList{u"F_LASTINDEX"_s}
                : QStringList{u"F_LASTINDEX"_s, u"F_ORIGINALINDEX"_s, u"F_BEFORESPELLINDEX"_s};
        // Zero means no place in these columns, while the next place was added even at 0. In a
        // normal state, next 5, last 2 and original 0 give two entries: a visible 5 and a hidden
        // 2.
        for (const QString& f : others)
            if (R::integer(q, f) != 0)
                add(f, state, false);
    });
    // When this holds, negative places are numbered like all others and get no range of their own.
    const bool plain = IsDevolveData || Params.DynamicQueueType != 0;
    // Sorts one headship's entries by place and numbers them from 1. Unless plain is set, negative
    // places count up from -100 instead, while the counter still moves on: places -2, -1, 3, 7
    // become -100, -99, 3, 4, and with plain set 1, 2, 3, 4. Equal places keep the order in which
    // they were added.
    auto number = [&](std::vector<Entry>& entries) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry& a, const Entry& b) { return a.index < b.index; });
        int counter = 1;
        int negative = -100;
        for (const Entry& e : entries) {
            int cur = counter;
            if (!plain && e.index < 0)
                cur = negative++;
            ++counter;
            cdsWorkerIndex.AppendRecord({OleVariant(e.worker), OleVariant(e.headship),
                                         OleVariant(e.field), OleVariant(e.index),
                                         OleVariant(e.visible ? 1 : 0), OleVariant(e.state),
                                         OleVariant(cur)});
        }
    };
    QSet<QString> done;
    for (const TWorkerQueueHeadShip& h : heads) {
        if (done.contains(h.id))
            continue;
        // A headship id listed twice is numbered once; a second pass would append all its entries
        // again.
        done.insert(h.id);
        if (auto it = byHeadShip.find(h.id); it != byHeadShip.end())
            number(*it);
    }
    // Rows of a headship the queue list no longer holds still get their entries.
    for (auto it = byHeadShip.begin(); it != byHeadShip.end(); ++it)
        if (!done.contains(it.key()))
            number(*it);
    cdsWorkerIndex.First();
}

// One switch selects the shop's own queue hours or the general business hours. QueueEndTime tests
// the same switch, so start and end come from the same pair.
QString TWorkerQueueData::QueueStartTime()
{
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    return s.IsUserWorkerQueueTime ? s.WorkerQueueStartTime : gSystemParameter.BusinessStartTime;
}

QString TWorkerQueueData::QueueEndTime()
{
    const TShopWorkerQueueParameter& s = gShopWorkerQueueParameter;
    return s.IsUserWorkerQueueTime ? s.WorkerQueueEndTime : gSystemParameter.BusinessEndTime;
}

// The day is worked out by BusinessDayWindow and returned as text; when that text is no valid
// date, the calendar date of aNow is used.
QDate TWorkerQueueData::GetQueueDay(const QString& aStartTime, const QString& aEndTime,
                                          const QDateTime& aNow)
{
    QString from, to, day;
    BusinessDayWindow(aStartTime, aEndTime, aNow, from, to, day);
    const QDate d = QDate::fromString(day, u"yyyy-MM-dd"_s);
    return d.isValid() ? d : aNow.date();
}

// Fills the lists that loading the board and building the index depend on.
void TWorkerQueueData::LoadHeadShipsAndSchedules()
{
    {
        THeadShipRuleClient proxy;
        wqdLoad(cdsHeadShip, proxy.GetByQueue(true, false));
    }
    if (cdsHeadShip.FindField(u"F_ORDERINDEX")) {
        cdsHeadShip.AddIndex(u"Order"_s, u"F_ORDERINDEX"_s);
        cdsHeadShip.SetIndexName(u"Order"_s);
    }
    // A second copy with an index of its own: BuildWorkerIndex reads this one, while the load of
    // the board reads cdsHeadShip.
    wqdCopy(cdsHeadShipTmp, &cdsHeadShip);
    if (cdsHeadShipTmp.FindField(u"F_ORDERINDEX")) {
        cdsHeadShipTmp.AddIndex(u"Order"_s, u"F_ORDERINDEX"_s);
        cdsHeadShipTmp.SetIndexName(u"Order"_s);
    }
    wqdCopy(cdsSchedule, CdsDataSet(&TCdsDSSM::cdsSchedule));
    // Numbers the shifts from 1 in the order of the shared list. The field cannot be added to the
    // open dataset, so the rows go through a new one that has it; a list that already has the
    // field is left alone.
    if (cdsSchedule.Active() && !cdsSchedule.FindField(u"F_TEMPINDEX")) {
        TClientDataSet numbered;
        for (const QString& f : cdsSchedule.FieldNames())
            if (cdsSchedule.FieldByName(f)->FieldKind() == fkData)
                numbered.FieldDefs().push_back(cdsSchedule.FieldByName(f)->Def());
        numbered.AddFieldDef(u"F_TEMPINDEX"_s, ftInteger);
        numbered.CreateDataSet();
        numbered.SetLogChanges(false);
        int n = 0;
        for (cdsSchedule.First(); !cdsSchedule.Eof(); cdsSchedule.Next()) {
            numbered.Append();
            // Only stored fields were defined in the new dataset, so FindField gives null for the
            // others and they are passed over.
            for (const QString& f : cdsSchedule.FieldNames())
                if (TField* to = numbered.FindField(f))
                    to->SetValue(cdsSchedule.FieldByName(f)->Value());
            numbered.FieldByName(u"F_TEMPINDEX")->SetAsInteger(++n);
            numbered.Post();
        }
        wqdCopy(cdsSchedule, &numbered);
    }
}

void TWorkerQueueData::LoadPlan(TClientDataSet& aTarget, const QDate& aMonth)
{
    TDisposeRuleClient proxy;
    wqdLoad(aTarget,
            proxy.GetByMonth(TDateTime::fromDateTime(QDateTime(aMonth, QTime(0, 0))), ShopID));
}

// A plan row holds a month of one worker, with a column per day: 14 December is written to F_14.
// The row is found by worker alone and the column by day number alone, so aPlan must hold the
// month of aDay. An empty shift clears the day, and a worker without a row gets a new one even
// then.
void TWorkerQueueData::SetPlanShift(TClientDataSet& aPlan, const QString& aWorker,
                                    const QString& aShift, const QDate& aDay,
                                    const QString& aShopID, int& ioTmpId)
{
    const QString column = u"F_%1"_s.arg(aDay.day());
    if (!aPlan.Active() || !aPlan.FindField(column))
        return;
    const OleVariant value = aShift.isEmpty() ? OleVariant() : OleVariant(aShift);
    R::TFilterAside aside(aPlan);
    if (aPlan.Locate(u"F_WORKID"_s, OleVariant(aWorker))) {
        aPlan.Edit();
        wqdSet(aPlan, column, value);
        aPlan.Post();
        return;
    }
    // New rows get temporary ids: the first is -10000, the next -9999 and so on. The caller keeps
    // the counter between calls; starting again from 0 would repeat ids within the plan.
    ioTmpId = ioTmpId == 0 ? -10000 : ioTmpId + 1;
    aPlan.Append();
    wqdSet(aPlan, u"F_ID", QString::number(ioTmpId));
    if (!aShopID.isEmpty())
        wqdSet(aPlan, u"F_SHOPID", aShopID);
    wqdSet(aPlan, u"F_WORKID", aWorker);
    // The month is stored as its first day at midnight, whichever day is being set.
    wqdSet(aPlan, u"F_MONTH",
           TDateTime::fromDateTime(QDateTime(QDate(aDay.year(), aDay.month(), 1), QTime(0, 0))));
    wqdSet(aPlan, column, value);
    aPlan.Post();
}

// Takes the column layouts from the server's own answers, so they need no definition here.
void TWorkerQueueData::CreateEmptyRecords()
{
    TWorkerQueueRuleClient proxy;
    // Empty structures: reads that match nothing.
    wqdLoad(cdsWorkerQueueStatistics, proxy.GetWQStatisticsInConsumeWorkerAutoID(u"'none'"_s));
    wqdLoad(cdsWorkerQueueLog,
            proxy.GetWorkerQueueLogByDate(u"1900-01-01"_s, u"1900-01-01"_s, ShopID, QString()));
}

// Loads the counts for one queue day into aCounts and, on request, yesterday's named and added
// counts. The result holds pointers to aCounts and to two member datasets, so these must stay
// alive and loaded as long as it is used.
TWorkerQueueOrder::TClockCounts TWorkerQueueData::LoadClockCounts(TClientDataSet& aCounts,
                                                                  const QDate& aToday,
                                                                  bool aMorning, bool aNotAddClock,
                                                                  bool aNamedAndAdded)
{
    const QString start = QueueStartTime();
    const QString end = QueueEndTime();
    TWorkerQueueRuleClient proxy;
    // The window ends on the day after it starts. With hours 09:00:00 to 02:00:00 on 2026-12-14, a
    // morning call reads 2026-12-13 09:00:00 to 2026-12-14 02:00:00, any other call the same hours
    // one day later.
    const QDate from = aMorning ? aToday.addDays(-1) : aToday;
    wqdLoad(aCounts, proxy.GetVStatisticsDataByDate(wqdDay(from) + u' ' + start,
                                                    wqdDay(from.addDays(1)) + u' ' + end, ShopID,
                                                    aNotAddClock));
    TWorkerQueueOrder::TClockCounts c;
    c.Counts = &aCounts;
    if (aNamedAndAdded) {
        // These two reads cover yesterday whatever aMorning says.
        const QString yStart = wqdDay(aToday.addDays(-1)) + u' ' + start;
        const QString yEnd = wqdDay(aToday) + u' ' + end;
        // Read once and then reused while open. A new day or another value of aNotAddClock takes
        // effect only after the dataset has been closed, and the same holds for the added counts.
        if (!cdsYesterDayNamed.Active())
            wqdLoad(cdsYesterDayNamed,
                    proxy.GetVStatisticsNamedDataByDate(yStart, yEnd, ShopID, aNotAddClock));
        if (!cdsYesterdayAdd.Active())
            wqdLoad(cdsYesterdayAdd,
                    proxy.GetVStatisticsAddDataByDate(yStart, yEnd, ShopID, aNotAddClock));
        c.Named = &cdsYesterDayNamed;
        c.Added = &cdsYesterdayAdd;
    }
    return c;
}

// Reads the queue again and compares current places with the baseline from the load: a pair loaded
// at place 4 and now at 6 gives true. Pairs found on one side only are no change here;
// MergeIntoServerCopy deals with those. The fresh rows stay in cdsWorkerQueueCurrently.
bool TWorkerQueueData::ChangedOnServer()
{
    {
        TWorkerQueueRuleClient proxy;
        wqdLoad(cdsWorkerQueueCurrently, proxy.GetByShopID(ShopID));
    }
    QHash<QString, int> loaded;
    R::each(cdsWorkerQueueOriginal, [&](TClientDataSet& q) {
        loaded.insert(R::key(R::text(q, u"F_WORKERID"), R::text(q, u"F_HEADSHIPID")),
                      R::integer(q, u"F_CURRENTINDEX"));
    });
    bool changed = false;
    R::each(cdsWorkerQueueCurrently, [&](TClientDataSet& q) {
        const auto it =
            loaded.constFind(R::key(R::text(q, u"F_WORKERID"), R::text(q, u"F_HEADSHIPID")));
        if (it != loaded.constEnd() && *it != R::integer(q, u"F_CURRENTINDEX"))
            changed = true;
    });
    return changed;
}

// Places are compared within a headship, so the same number in two headships is no repeat. Zero
// counts like any other place: two rows of one headship at 0 give true.
bool TWorkerQueueData::HasRepeatedOriginalPlace(TClientDataSet& aQueue)
{
    QSet<QString> places;
    bool repeated = false;
    R::each(aQueue, [&](TClientDataSet& q) {
        const QString k = R::key(R::text(q, u"F_HEADSHIPID"),
                                 QString::number(R::integer(q, u"F_ORIGINALINDEX")));
        repeated = repeated || places.contains(k);
        places.insert(k);
    });
    return repeated;
}

// Brings the arrangement into aFresh in three passes: rows on both sides take the arranged values,
// rows taken out locally are deleted, and rows the server does not hold are appended. The arranged
// queue is only read, apart from its cursor.
void TWorkerQueueData::MergeIntoServerCopy(TClientDataSet& aFresh)
{
    // An arranged row and whether the server copy has it; those still unmatched after the walk are
    // appended at the end.
    struct Arranged
    {
        TBookmark mark;
        bool matched = false;
    };
    QHash<QString, Arranged> arranged;
    R::TFilterAside aside(cdsWorkerQueue);
    R::each(cdsWorkerQueue, [&](TClientDataSet& q) {
        arranged.insert(R::key(R::text(q, u"F_WORKERID"), R::text(q, u"F_HEADSHIPID")),
                        {q.GetBookmark(), false});
    });
    // A row the load held and the arrangement no longer does was taken out of the queue;
    // a row the load never saw another station added meanwhile: it is not this save's to
    // change and stays out of the change set.
    QSet<QString> loaded;
    R::each(cdsWorkerQueueOriginal, [&](TClientDataSet& q) {
        loaded.insert(R::key(R::text(q, u"F_WORKERID"), R::text(q, u"F_HEADSHIPID")));
    });
    // The walk only collects bookmarks. Editing or deleting during it would change the dataset
    // under its own cursor.
    std::vector<TBookmark> gone;
    std::vector<std::pair<TBookmark, TBookmark>> kept; // server row, arranged row
    R::each(aFresh, [&](TClientDataSet& s) {
        const QString key = R::key(R::text(s, u"F_WORKERID"), R::text(s, u"F_HEADSHIPID"));
        auto it = arranged.find(key);
        if (it == arranged.end()) {
            if (loaded.contains(key))
                gone.push_back(s.GetBookmark());
            return;
        }
        it->matched = true;
        kept.push_back({s.GetBookmark(), it->mark});
    });
    for (const auto& [serverRow, arrangedRow] : kept) {
        cdsWorkerQueue.GotoBookmark(arrangedRow);
        std::vector<OleVariant> values;
        // Only the listed fields are taken over, so the other columns keep what the server now
        // holds. A null, or a field the arranged queue lacks, travels as null and clears the
        // server's value.
        for (const QString& f : kWqdMergedFields) {
            const TField* field = cdsWorkerQueue.FindField(f);
            values.push_back(field && !field->IsNull() ? field->Value() : OleVariant());
        }
        aFresh.GotoBookmark(serverRow);
        aFresh.Edit();
        for (int i = 0; i < kWqdMergedFields.size(); ++i)
            wqdSet(aFresh, kWqdMergedFields[i], values[size_t(i)]);
        aFresh.Post();
    }
    // Deleting from the last row backwards leaves the rows still to be visited in front of each
    // removed one, where they do not shift.
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
        aFresh.GotoBookmark(*it);
        aFresh.Delete();
    }
    // This includes a row that was loaded but has since been removed on the server: it is added
    // again. The appended rows follow the hash's order, not the queue's.
    for (auto it = arranged.cbegin(); it != arranged.cend(); ++it) {
        if (it->matched)
            continue;
        cdsWorkerQueue.GotoBookmark(it->mark);
        std::vector<std::pair<QString, OleVariant>> values;
        for (const QString& f : cdsWorkerQueue.FieldNames()) {
            const TField* field = cdsWorkerQueue.FieldByName(f);
            // The id is left out here because the new row gets one of its own below.
            if (field->FieldKind() == fkData && f.compare(u"F_ID"_s, Qt::CaseInsensitive) != 0)
                values.push_back({f, field->IsNull() ? OleVariant() : field->Value()});
        }
        aFresh.Append();
        for (const auto& [f, v] : values)
            wqdSet(aFresh, f, v);
        if (aFresh.FindField(u"F_ID"))
            wqdSet(aFresh, u"F_ID", GetNewShopStringID(T_WORKERQUEUE));
        aFresh.Post();
    }
}

// Counterpart of BuildWorkerIndex: puts each entry's F_CURINDEX into the queue column it came
// from. The index must have been built for this queue before, because a row without entries ends
// with all its places at 0.
void TWorkerQueueData::WriteBackIndex(TClientDataSet& aQueue)
{
    QHash<QString, std::vector<std::pair<QString, int>>> entries;
    R::each(cdsWorkerIndex, [&](TClientDataSet& e) {
        entries[R::key(R::text(e, u"F_WORKERID"), R::text(e, u"F_HEADSHIPID"))].push_back(
            {R::text(e, u"F_FIELDNAME"), R::integer(e, u"F_CURINDEX")});
    });
    // The column name comes out of a data row, so only these four columns can be written through
    // it.
    static const QSet<QString> allowed{u"F_NEXTINDEX"_s, u"F_LASTINDEX"_s, u"F_ORIGINALINDEX"_s,
                                       u"F_BEFORESPELLINDEX"_s};
    R::TFilterAside aside(aQueue);
    // Bookmarks are collected first, since posting a changed place can move a row within an index
    // on that field and upset a running walk.
    std::vector<TBookmark> marks;
    R::each(aQueue, [&](TClientDataSet& q) { marks.push_back(q.GetBookmark()); });
    for (const TBookmark& m : marks) {
        if (!aQueue.BookmarkValid(m))
            continue;
        aQueue.GotoBookmark(m);
        aQueue.Edit();
        // A pair without entries gives an empty list. The list is a temporary that the reference
        // keeps alive to the end of this pass.
        const auto& mine =
            entries.value(R::key(R::text(aQueue, u"F_WORKERID"), R::text(aQueue, u"F_HEADSHIPID")));
        for (const char16_t* f : {u"F_ORIGINALINDEX", u"F_LASTINDEX", u"F_NEXTINDEX",
                                  u"F_BEFORESPELLINDEX", u"F_ASSISTANT"})
            wqdSet(aQueue, f, 0);
        // Runs after the zeroing, so a place without an entry stays 0. Entries of 3 for
        // F_NEXTINDEX and 1 for F_LASTINDEX leave next 3, last 1 and the original, before-spell
        // and assistant columns at 0.
        for (const auto& [field, at] : mine)
            if (allowed.contains(field))
                wqdSet(aQueue, field, at);
        aQueue.Post();
    }
}

// Starts from today when everything is cleared, else from two days back, and adds a day when the
// hours run past midnight. For 2026-12-14 with hours 09:00:00 to 23:00:00 that gives 2026-12-12;
// with an end of 02:00:00 it gives 2026-12-13, or 2026-12-15 with aClearAll.
QDate TWorkerQueueData::DevolveDay(const QDate& aToday, bool aClearAll, const QString& aStartTime,
                                   const QString& aEndTime)
{
    QDate d = aClearAll ? aToday : aToday.addDays(-2);
    const QTime s = QTime::fromString(aStartTime, u"HH:mm:ss"_s);
    const QTime e = QTime::fromString(aEndTime, u"HH:mm:ss"_s);
    // Equal start and end times count as running past midnight. A time that does not parse as
    // HH:mm:ss leaves the day unshifted.
    if (s.isValid() && e.isValid() && !(s < e))
        d = d.addDays(1);
    return d;
}

// The queue is already stored when this runs, so a step that fails with an Exception is logged
// under aCaller and the next step still runs.
void TWorkerQueueData::AfterQueueSaved(const QDateTime& aNow, bool aClearAll,
                                       const QString& aCaller, bool aRefreshedByTime,
                                       const QString& aFollowUpError)
{
    auto followUp = [&](const QString& aStep, auto&& f) {
        try {
            f();
        } catch (const Exception& e) {
            TKivLogger::Log(SynLogLevel::sllError,
                            aCaller + u' ' + aStep + u": "_s + e.message());
        }
    };
    if (IsDevolveData) {
        followUp(u"Devolve"_s, [&] {
            TWorkerQueueRuleClient proxy;
            // Any queue type but 0 sends a limit made of the devolve day and the queue's end time;
            // type 0 passes the shop alone.
            if (Params.WorkerQueueType != 0) {
                const QString end = QueueEndTime();
                const QDate d = DevolveDay(aNow.date(), aClearAll, QueueStartTime(), end);
                proxy.DevolveWorkerQueueStatisticsByDate(wqdDay(d) + u' ' + end, ShopID);
            } else {
                proxy.DevolveWorkerQueueStatisticsData(ShopID);
            }
        });
        // A step of its own, so the date of the last run is stored even when the call before it
        // failed.
        followUp(u"AutoWorkerQueueLastTime"_s, [&] {
            TAppInfo(AppPath).setAutoWorkerQueueLastTime(wqdDay(aNow.date()));
        });
    }
    // The save refreshed the shop's states already and UpdateWorkerByDate refreshes them again
    // after its changes by the time of day: a further UpdateState would only repeat that
    // refresh, one more round trip of a whole-shop rewrite.
    if (aRefreshedByTime) {
        // The refresh by time has already run on this path, so an error it reported is only logged
        // here.
        if (!aFollowUpError.isEmpty())
            TKivLogger::Log(SynLogLevel::sllError, aCaller + u' ' + aFollowUpError);
        return;
    }
    // The time of day comes from aNow, the same moment the devolve day is worked out from, not
    // from a second look at the clock.
    followUp(u"UpdateWorkerByDate"_s, [&] {
        TWorkerQueueRuleClient proxy;
        proxy.UpdateWorkerByDate(aNow.time().toString(u"HH:mm:ss"_s), ShopID);
    });
}
