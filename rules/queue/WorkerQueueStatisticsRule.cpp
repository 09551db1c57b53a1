/*
 * Brings the clock records of a consumption save in step with its technician rows and numbers the
 * rows still waiting for a technician. The main update gives its three record sets empty layouts,
 * loads the stored records over them, passes the technician rows to one call object, drops the
 * records of deleted rows and finally has new keys filled in. Work is done through cloned cursors,
 * which share the caller's data but have their own position, filter and order. The cached shop
 * parameters must be refreshed before the rules read them, so the refresh precedes the first use
 * of the cache.
 */
#include "WorkerQueueStatisticsRule.h"

#include "WorkerQueueStatisticsCall.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "NewRowIds.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/WorkerQueueRuleClient.h"

#include <QScopeGuard>

#include <memory>

using namespace Qt::StringLiterals;
namespace D = WorkerQueueStatisticsDetail;

namespace {

// The layouts the three record sets start from (the server's, for a call with no stored rows).
void recordLayout(TClientDataSet& ds, bool isVirtual)
{
    // The caller's set may still carry an earlier layout, so it is closed and its fields and
    // definitions dropped first; otherwise the names below would be added a second time.
    ds.Close();
    ds.ClearFields();
    ds.FieldDefs().clear();
    ds.AddFieldDef(u"F_ID"_s, ftString, 20, true);
    ds.AddFieldDef(u"F_WORKERID"_s, ftString, 10, true);
    ds.AddFieldDef(u"F_HEADSHIPID"_s, ftString, 10, true);
    ds.AddFieldDef(u"F_DATETIME"_s, ftDateTime, 0, true);
    ds.AddFieldDef(u"F_TYPE"_s, ftString, 20, true);
    // Current and history records share the full layout; virtual records go without queue state,
    // full time, start and end times and report type.
    if (!isVirtual) {
        ds.AddFieldDef(u"F_QUEUESTATE"_s, ftInteger, 0, true);
        ds.AddFieldDef(u"F_GOODSFULLTIME"_s, ftInteger, 0, true);
    }
    ds.AddFieldDef(u"F_TURNTIME"_s, ftInteger, 0, true);
    ds.AddFieldDef(u"F_CONSUMEWORKERID"_s, ftString, 20);
    ds.AddFieldDef(u"F_SHOPID"_s, ftString, 10);
    ds.AddFieldDef(u"F_USERID"_s, ftString, 20);
    ds.AddFieldDef(u"F_REMARK"_s, ftString, 200);
    ds.AddFieldDef(u"F_GOODSID"_s, ftString, 30);
    if (!isVirtual) {
        ds.AddFieldDef(u"F_STARTTIMEBYPLAN"_s, ftDateTime);
        ds.AddFieldDef(u"F_STARTTIMEBYGOODS"_s, ftDateTime);
        ds.AddFieldDef(u"F_ENDDATETIME"_s, ftDateTime);
        ds.AddFieldDef(u"F_TYPE_REPORT"_s, ftString, 20);
    }
    ds.CreateDataSet();
}

// Ids of the rows deleted since the change log was last merged. A walk over the dataset no longer
// meets these rows, so they are read from the delta packet by record status. Without changes, a
// packet or an F_ID column the list is empty; a deleted row with a null id is left out.
QStringList deletedRows(const TClientDataSet& aConsumeWorker)
{
    QStringList out;
    if (aConsumeWorker.ChangeCount() == 0)
        return out;
    const OleVariant delta = aConsumeWorker.Delta();
    const std::shared_ptr<const DataPacket> d = delta.packet();
    const int id = d ? d->fieldIndex(u"F_ID") : -1;
    if (id < 0)
        return out;
    for (int r = 0; r < d->recordCount(); ++r) {
        if (d->status(r) == DataPacket::RecordStatus::Deleted && !d->isNull(r, id))
            out << d->value(r, id).toString();
    }
    return out;
}

// Replaces the empty layout with the server's packet, columns included. The filter goes off first
// so that later walks see every loaded record.
void loadRecords(TClientDataSet& ds, const OleVariant& packet)
{
    ds.Close();
    ds.SetFiltered(false);
    ds.SetData(packet);
    ds.Open();
}

} // namespace

void TWorkerQueueStatisticsRule::GetTurnTimeByWQStatistics(
    const QString& /*pvShopID*/, const QString& pvWorkerState, const QString& pvQueueState,
    const QString& pvHeadShipId, bool pvPlanAddClock, TClientDataSet* pvHeadShip, int& oTurnTime)
{
    const std::unique_ptr<TClientDataSet> headShips = D::cursorOn(pvHeadShip);
    D::turnTimeRule(pvWorkerState, pvQueueState, pvHeadShipId, pvPlanAddClock, headShips.get(),
                    oTurnTime);
}

void TWorkerQueueStatisticsRule::UpdateWorkerQueueStatistics(
    const QString& pvShopId, const QString& pvUserId, TClientDataSet& pvConsume,
    TClientDataSet& pvConsumeWorker, TClientDataSet& pvWorkerQueueStatitics,
    TClientDataSet& pvWorkerQueueStatiticsHistory, TClientDataSet* pvVGoods,
    TClientDataSet& pvVirtualStatistics, TClientDataSet* pvHeadShipMixed,
    TClientDataSet* pvHeadShip, bool pvIsCheckOut, const TWorkerQueueStatisticsCall& aCall)
{
    // Done before any early return, so the caller gets three open, empty sets even when there is
    // nothing to record.
    recordLayout(pvWorkerQueueStatitics, false);
    recordLayout(pvWorkerQueueStatiticsHistory, false);
    recordLayout(pvVirtualStatistics, true);
    if (!pvConsume.Active() || !pvConsumeWorker.Active())
        return;
    // A row still being edited is not yet in the data the clones share; posting it first lets the
    // walks below see its values.
    for (TClientDataSet* ds : {&pvConsume, &pvConsumeWorker}) {
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Post();
    }
    TClientDataSet lines;
    lines.CloneCursor(&pvConsume, true);
    TClientDataSet workers;
    workers.CloneCursor(&pvConsumeWorker, true);
    // Technician rows the save deletes: their current records go with them.
    const QStringList deleted = deletedRows(pvConsumeWorker);
    if (lines.IsEmpty() || (workers.IsEmpty() && deleted.isEmpty()))
        return;
    // Makes an id a quoted literal for the lists sent to the server: an apostrophe inside is
    // doubled, so A'1 becomes 'A''1'.
    const auto quoted = [](QString id) -> QString {
        id.replace(u'\'', u"''"_s);
        return u"'"_s + id + u"'"_s;
    };
    QStringList stored;
    // Rows inserted in this save have no record on the server yet; the others, changed or not, are
    // asked for.
    for (workers.First(); !workers.Eof(); workers.Next()) {
        if (workers.UpdateStatus() != usInserted)
            stored << quoted(D::textOf(workers, u"F_ID"));
    }
    // Records of deleted rows must be loaded too, or there would be nothing to delete further
    // down.
    for (const QString& id : deleted)
        stored << quoted(id);
    UpdateWorkerQueueParameter(pvShopId);
    pvConsume.DisableControls();
    pvConsumeWorker.DisableControls();
    // The guard also enables the controls again when a proxy call raises.
    const auto release = qScopeGuard([&] {
        pvConsumeWorker.EnableControls();
        pvConsume.EnableControls();
    });
    D::TStatisticsCall call(pvShopId, pvUserId, pvIsCheckOut, lines, pvWorkerQueueStatitics,
                            pvWorkerQueueStatiticsHistory, pvVirtualStatistics, pvVGoods,
                            pvHeadShipMixed, pvHeadShip, aCall);
    TWorkerQueueRuleClient& proxy = call.proxy();
    // A save with only new rows skips the loading and goes on with the empty layouts.
    if (!stored.isEmpty()) {
        const QString ids = stored.join(u',');
        loadRecords(pvWorkerQueueStatitics,
                    pvIsCheckOut ? proxy.GetWQStatisticsInConsumeWorkerAutoIDByCheckout(ids)
                                 : proxy.GetWQStatisticsInConsumeWorkerAutoID(ids));
        loadRecords(pvWorkerQueueStatiticsHistory,
                    pvIsCheckOut ? proxy.GetWQStatisticsHistoryInConsumeWorkerAutoIDByCheckout(ids)
                                 : proxy.GetWQStatisticsHistoryInConsumeWorkerAutoID(ids));
        if (D::queue().shop.IsUseHeadShipMixed)
            loadRecords(pvVirtualStatistics,
                        pvIsCheckOut
                            ? proxy.GetVirtualStatisticsInConsumeWorkerAutoIDByCheckout(ids)
                            : proxy.GetVirtualStatisticsInConsumeWorkerAutoID(ids));
    }
    // Rows of recommending headships count in no rotation.
    if (!D::queue().RecommendHeadShips.isEmpty()) {
        // With '03','07' as the list this reads: not F_HEADSHIPID in ('03','07'). It is set only
        // after the ids were gathered, so stored records of such rows are still loaded, while both
        // walks below pass over them.
        workers.SetFilter(u"not F_HEADSHIPID  in ("_s + D::queue().RecommendHeadShips + u')');
        workers.SetFiltered(true);
    }
    QStringList technicians;
    for (workers.First(); !workers.Eof(); workers.Next()) {
        const QString id = D::textOf(workers, u"F_WORKERID").trimmed();
        if (!id.isEmpty() && !IsPlaceholder(id) && !technicians.contains(id))
            technicians << id;
    }
    // The call gets the distinct real technicians of the whole save before it handles the first
    // row.
    call.expectWorkers(technicians);
    for (workers.First(); !workers.Eof(); workers.Next())
        call.row(workers);
    for (const QString& id : deleted) {
        for (TClientDataSet* records : {&pvWorkerQueueStatitics, &pvVirtualStatistics}) {
            TClientDataSet own;
            own.CloneCursor(records, true);
            own.First();
            // Delete leaves the cursor on the following record, so Next is called only when
            // nothing was deleted; calling it each time would skip a neighbour. The clone shares
            // its data, so the deletion reaches the caller's set. History records stay.
            while (!own.Eof()) {
                if (D::textOf(own, u"F_CONSUMEWORKERID") == id)
                    own.Delete();
                else
                    own.Next();
            }
        }
    }
    // The keys come through the call's own connection: the server session that just read the
    // shop's rows answers them with what it holds in memory.
    FillNewAutoIDsByShop(pvWorkerQueueStatitics, T_WORKERQUEUESTATISTICS, 2, gShopID,
                         proxy.Connection());
    if (pvVirtualStatistics.Active())
        FillNewAutoIDsByShop(pvVirtualStatistics, T_VIRTUALSTATISTICS, 2, gShopID,
                             proxy.Connection());
    // Passes the caller's sets rather than the filtered clone, so rows of recommending headships
    // are considered for numbers too.
    if (D::queue().shop.IsUseWalkthrough)
        UpdateWorkThough(pvShopId, pvConsume, pvConsumeWorker);
}

void TWorkerQueueStatisticsRule::UpdateWorkThough(const QString& aShopId, TClientDataSet& aConsume,
                                                  TClientDataSet& aConsumeWorker)
{
    if (!aConsumeWorker.Active() || !aConsume.Active())
        return;
    TClientDataSet rows;
    rows.CloneCursor(&aConsumeWorker, true);
    if (rows.IsEmpty())
        return;
    TClientDataSet lines;
    lines.CloneCursor(&aConsume, true);
    // The index belongs to the clone; the caller's own row order stays as it was.
    rows.AddIndex(u"WalkthroughByEntry"_s, u"F_ENTERDATETIME"_s);
    rows.SetIndexName(u"WalkthroughByEntry"_s);
    UpdateWorkerQueueParameter(aShopId);
    aConsumeWorker.DisableControls();
    const auto release = qScopeGuard([&] { aConsumeWorker.EnableControls(); });
    // 0 means the server has not been asked yet. It is asked at most when the first number is
    // needed: if it answers 300, the rows get 400, 500 and so on, counted on locally.
    int last = 0;
    std::vector<std::pair<TBookmark, int>> numbers;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // A technician row whose line is not in aConsume keeps whatever number it has.
        if (!lines.Locate(u"F_ID"_s, OleVariant(D::textOf(rows, u"F_CONSUMEID"))))
            continue;
        const QString worker = D::textOf(rows, u"F_WORKERID").trimmed();
        if (IsPlaceholder(worker)) {
            // A number once given is kept, so saving again does not move a waiting row back in the
            // order.
            if (D::intOf(rows, u"F_WALKTHROUGHINDEX") != 0)
                continue;
            last = last == 0 ? TConsumeRuleClient().GetLastWalkthroughIndex(aShopId) + 100
                             : last + 100;
            numbers.push_back({rows.GetBookmark(), last});
        } else if (!worker.isEmpty() && D::intOf(rows, u"F_WALKTHROUGHINDEX") != 0) {
            // A real technician has taken the row, so its number is cleared. A row with a blank
            // technician matches neither branch and stays unchanged.
            numbers.push_back({rows.GetBookmark(), 0});
        }
    }
    // Written after the walk: a changed row must not move under the entry-time order it walks.
    for (const auto& [mark, number] : numbers) {
        rows.GotoBookmark(mark);
        rows.Edit();
        rows.FieldByName(u"F_WALKTHROUGHINDEX")->SetAsInteger(number);
        rows.Post();
    }
}
