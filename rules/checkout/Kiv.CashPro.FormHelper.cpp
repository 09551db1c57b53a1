#include "Kiv.CashPro.FormHelper.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "Kiv.Log.Analysis.h"
#include "Kiv.Logger.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/SmartMessageRuleClient.h"
#include "Kiv.Cash.Behavior.h"
#include "SharedLookups.h"
#include "WorkerQueueStatisticsRule.h"
#include "datamodules/BaseDSSMUnt.h"
#include "datamodules/CdsDSSMUnt.h"
#include "DataSetRoutines.h"
#include "catalogue/CatalogueDataSets.h"
#include "Log4Kiv.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QHash>
#include <QScopeGuard>

#include <algorithm>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int kCashProReceiveTable = 27;
constexpr int kCashProConsumeTable = 0;
constexpr int kCashProConsumeWorkerTable = 41;
constexpr int kCashProCounterStart = -10000;
constexpr int kCashProSmartMessageTable = 109;

// Shows every row while ids change and puts the filter back afterwards, also
// when a server call fails on the way.
class CashProUnfiltered
{
public:
    explicit CashProUnfiltered(TClientDataSet& ds) : m_ds(ds), m_filtered(ds.Filtered())
    {
        if (m_ds.State() == dsEdit || m_ds.State() == dsInsert)
            m_ds.Post();
        m_ds.DisableControls();
        m_recNo = m_ds.RecNo();
        if (m_filtered)
            m_ds.SetFiltered(false);
    }
    ~CashProUnfiltered()
    {
        try {
            if (m_filtered)
                m_ds.SetFiltered(true);
            if (m_recNo > 0 && m_recNo <= m_ds.RecordCount())
                m_ds.SetRecNo(m_recNo);
        } catch (...) {
            // A destructor never throws: the rows are kept, only the filter or position is lost.
            TKivLogger::Log(SynLogLevel::sllError,
                            u"TCashProFormHelper: the filter or position could not be restored"_s);
        }
        m_ds.EnableControls();
    }
    CashProUnfiltered(const CashProUnfiltered&) = delete;
    CashProUnfiltered& operator=(const CashProUnfiltered&) = delete;

private:
    TClientDataSet& m_ds;
    bool m_filtered;
    int m_recNo = 0;
};

QString cashProText(const TClientDataSet& ds, const QString& field)
{
    return ds.FieldByName(field)->AsString();
}

// Sets aField of the row whose F_ID is aID; the walk that collected the ids
// is over, so the change moves no row under it.
void cashProSetById(TClientDataSet& ds, const QString& aID, const QString& aField,
                    const QString& aValue)
{
    if (!ds.Locate(u"F_ID"_s, OleVariant(aID)))
        return;
    ds.Edit();
    ds.FieldByName(aField)->SetAsString(aValue);
    ds.Post();
}

// Whole units, halves to even, as the engine rounds its products.
qint64 cashProWholeUnits(Currency aAmount)
{
    const qint64 raw = aAmount.raw();
    const qint64 scale = Currency::Scale;
    qint64 whole = raw / scale;
    const qint64 rest = raw % scale;
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    const qint64 step = raw < 0 ? -1 : 1;
    if (twice > scale || (twice == scale && whole % 2 != 0))
        whole += step;
    return whole;
}

OleVariant cashProDelta(const TClientDataSet* ds)
{
    if (!ds || !ds->Active() || ds->ChangeCount() == 0)
        return {};
    return ds->Delta();
}

void cashProMerge(TClientDataSet* ds)
{
    if (ds && ds->Active() && ds->ChangeCount() > 0)
        ds->MergeChangeLog();
}

// Inserted rows with temporary ids, in row order.
struct CashProNewRow
{
    QString id;
    QString consumeID;
};

std::vector<CashProNewRow> cashProNewRows(TClientDataSet& ds, bool withConsume)
{
    std::vector<CashProNewRow> rows;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (ds.UpdateStatus() != usInserted)
            continue;
        const QString id = cashProText(ds, u"F_ID"_s);
        if (!TCashProFormHelper::IsTemporaryID(id))
            continue;
        rows.push_back({id, withConsume ? cashProText(ds, u"F_CONSUMEID"_s) : QString()});
    }
    return rows;
}

// After a save the server stored: the journal of what it changed and the technicians'
// don't-work list and notices. None of them may turn the stored save into a failure.
void cashProAfterStored(const OleVariant& aPacket, const OleVariant& aReceive,
                        const OleVariant& aConsume, const OleVariant& aConsumeWorker,
                        const QList<TWorkerClockNotice>& aNotices)
{
    if (gSystemParameter.IsDataUpLoad) {
        // A journal that cannot be sent now keeps its rows for its next commit.
        try {
            TKivLogAnalysis log;
            log.SetcdsReceive(aReceive);
            log.SetcdsConsume(aConsume);
            log.SetcdsConsumeWorker(aConsumeWorker);
            log.AnalyseLog(aPacket, {u"T_RECEIVE"_s, u"T_CONSUME"_s, u"T_CONSUMEWORKER"_s});
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TCashProFormHelper.SaveReceiveAndConsume journal"_s);
        }
    }
    // The old technicians are still in the change log as it was sent.
    try {
        TClientDataSet workers;
        workers.SetData(aConsumeWorker);
        TWorkerQueueStatisticsRule::CheckIsHaveDontWorkerByConsumeWorker(workers);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TCashProFormHelper.SaveReceiveAndConsume don't-work list"_s);
    }
    TWorkerQueueStatisticsRule::PushNotices(aNotices);
}

} // namespace

bool TCashProFormHelper::IsTemporaryID(const QString& aID)
{
    const qsizetype dash = aID.indexOf(u'-');
    return dash < 0 || dash <= 1;
}

QString TCashProFormHelper::BlockKey(int aTable, int aLast, int aCount, int k,
                                     const QString& aFormat, const QString& aShopID,
                                     bool aIsMiddleWare)
{
    const qint64 number = qint64(aLast) + k - aCount;
    QString key = FormatKeyNumber(aFormat.isEmpty() ? DefaultKeyFormat(aTable) : aFormat, number);
    if (aShopID.isEmpty())
        return key;
    return (aIsMiddleWare ? QString() : u"Z"_s) + aShopID + u'-' + key;
}

void TCashProFormHelper::NumberNewReceives(TCashProBillSets& aSets, const QString& aShopID)
{
    TClientDataSet& receive = *aSets.Receive;
    QStringList fresh;
    {
        CashProUnfiltered scope(receive);
        for (receive.First(); !receive.Eof(); receive.Next()) {
            const QString id = cashProText(receive, u"F_ID"_s);
            if (id.contains(u"新增"_s))
                fresh << id;
        }
        for (const QString& old : fresh) {
            const QString id =
                TAutoIDRuleClient().GetNewStringIDByShop(kCashProReceiveTable, aShopID);
            if (!receive.Locate(u"F_ID"_s, OleVariant(old)))
                continue;
            receive.Edit();
            receive.FieldByName(u"F_ID"_s)->SetAsString(id);
            receive.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
            receive.Post();
            for (TClientDataSet* ds : {aSets.Consume, aSets.ConsumeWorker}) {
                CashProUnfiltered lines(*ds);
                QStringList ids;
                for (ds->First(); !ds->Eof(); ds->Next()) {
                    if (cashProText(*ds, u"F_RECEIVEID"_s) == old)
                        ids << cashProText(*ds, u"F_ID"_s);
                }
                for (const QString& rowID : ids)
                    cashProSetById(*ds, rowID, u"F_RECEIVEID"_s, id);
            }
        }
    }
}

void TCashProFormHelper::DropOrphanWorkers(TClientDataSet& aConsume, TClientDataSet& aConsumeWorker)
{
    QSet<QString> lines;
    {
        CashProUnfiltered scope(aConsume);
        for (aConsume.First(); !aConsume.Eof(); aConsume.Next())
            lines.insert(cashProText(aConsume, u"F_ID"_s));
    }
    CashProUnfiltered scope(aConsumeWorker);
    aConsumeWorker.First();
    while (!aConsumeWorker.Eof()) {
        if (aConsumeWorker.UpdateStatus() == usInserted &&
            !lines.contains(cashProText(aConsumeWorker, u"F_CONSUMEID"_s)))
            aConsumeWorker.Delete();
        else
            aConsumeWorker.Next();
    }
}

void TCashProFormHelper::FillServerIDs(TClientDataSet& aConsume, TClientDataSet& aConsumeWorker,
                                       const QString& aShopID,
                                       QHash<QString, QString>* oNewLineIDs)
{
    CashProUnfiltered lineScope(aConsume);
    CashProUnfiltered workerScope(aConsumeWorker);
    const std::vector<CashProNewRow> lines = cashProNewRows(aConsume, false);
    const std::vector<CashProNewRow> workers = cashProNewRows(aConsumeWorker, true);
    if (lines.empty() && workers.empty())
        return;
    TAutoIDRuleClient ids;
    std::optional<bool> middleWare;
    const auto isMiddleWare = [&] {
        if (!middleWare)
            middleWare = ids.GetIsDataSnapMiddleWare();
        return *middleWare;
    };
    // Both blocks are taken before any row changes, so a failing call leaves
    // the bill as it was.
    QString lineFormat;
    QString workerFormat;
    const int n = int(lines.size());
    const int m = int(workers.size());
    const int lastLine =
        n > 0 ? ids.GetNewStringIDSByShop(kCashProConsumeTable, n, 2, aShopID, lineFormat) : 0;
    const int lastWorker =
        m > 0 ? ids.GetNewStringIDSByShop(kCashProConsumeWorkerTable, m, 2, aShopID, workerFormat)
              : 0;
    QHash<QString, QString> newLineIDs;
    for (int k = 1; k <= n; ++k) {
        newLineIDs.insert(lines[k - 1].id, BlockKey(kCashProConsumeTable, lastLine, n, k,
                                                    lineFormat, aShopID, isMiddleWare()));
    }
    if (oNewLineIDs)
        *oNewLineIDs = newLineIDs;
    QStringList delayed;
    for (aConsume.First(); !aConsume.Eof(); aConsume.Next()) {
        if (newLineIDs.contains(cashProText(aConsume, u"F_DELAYID"_s)))
            delayed << cashProText(aConsume, u"F_ID"_s);
    }
    for (const QString& id : delayed) {
        if (!aConsume.Locate(u"F_ID"_s, OleVariant(id)))
            continue;
        aConsume.Edit();
        TField* delay = aConsume.FieldByName(u"F_DELAYID"_s);
        delay->SetAsString(newLineIDs.value(delay->AsString()));
        aConsume.Post();
    }
    for (const CashProNewRow& line : lines)
        cashProSetById(aConsume, line.id, u"F_ID"_s, newLineIDs.value(line.id));
    for (int k = 1; k <= m; ++k) {
        const CashProNewRow& row = workers[k - 1];
        if (!aConsumeWorker.Locate(u"F_ID"_s, OleVariant(row.id)))
            continue;
        aConsumeWorker.Edit();
        aConsumeWorker.FieldByName(u"F_ID"_s)->SetAsString(BlockKey(
            kCashProConsumeWorkerTable, lastWorker, m, k, workerFormat, aShopID, isMiddleWare()));
        const auto moved = newLineIDs.constFind(row.consumeID);
        if (moved != newLineIDs.constEnd())
            aConsumeWorker.FieldByName(u"F_CONSUMEID"_s)->SetAsString(*moved);
        aConsumeWorker.Post();
    }
}

bool TCashProFormHelper::HasChanges(const TCashProBillSets& aSets)
{
    for (const TClientDataSet* ds :
         {aSets.Receive, aSets.Consume, aSets.ConsumeWorker, aSets.Destine}) {
        if (ds && ds->Active() &&
            (ds->ChangeCount() > 0 || ds->State() == dsEdit || ds->State() == dsInsert))
            return true;
    }
    return false;
}

OleVariant TCashProFormHelper::BuildSavePacket(TCashProBillSets& aSets, bool aIsCheckOut,
                                               const TCashProSaveSides& aSides)
{
    for (TClientDataSet* ds : {aSets.Receive, aSets.Consume, aSets.ConsumeWorker, aSets.Destine}) {
        if (ds && ds->Active() && (ds->State() == dsEdit || ds->State() == dsInsert))
            ds->Post();
    }
    if (!HasChanges(aSets))
        return {};
    TClientDataSet& receive = *aSets.Receive;
    // The header of a checked-out bill is not the order entry's to change:
    // only the stamp travels, for the old-value check.
    if (aIsCheckOut && receive.ChangeCount() > 0)
        receive.CancelUpdates();
    QString billID;
    {
        CashProUnfiltered scope(receive);
        const TDateTime now = Clock::now();
        for (receive.First(); !receive.Eof(); receive.Next()) {
            receive.Edit();
            receive.FieldByName(u"F_UPDATETIME"_s)->SetAsDateTime(now);
            receive.Post();
            if (billID.isEmpty())
                billID = cashProText(receive, u"F_ID"_s);
        }
    }
    if (aSets.Destine && aSets.Destine->Active() && !billID.isEmpty()) {
        TClientDataSet& destine = *aSets.Destine;
        CashProUnfiltered scope(destine);
        for (destine.First(); !destine.Eof(); destine.Next()) {
            if (cashProText(destine, u"F_RECEIVEID"_s) == billID)
                continue;
            destine.Edit();
            destine.FieldByName(u"F_RECEIVEID"_s)->SetAsString(billID);
            destine.Post();
        }
    }
    const OleVariant packet = TGetSaveAllRule::GetConsume(
        cashProDelta(aSets.Consume), cashProDelta(aSets.ConsumeWorker),
        cashProDelta(aSets.WorkerQueueStatistics), cashProDelta(aSets.WorkerQueueStatisticsHistory),
        cashProDelta(aSets.Receive), cashProDelta(aSets.VirtualStatistics), aSides.SynBusiness,
        cashProDelta(aSets.Destine), {}, {}, {}, {}, {});
    // The stock the lines take is stored with them or not at all.
    return TGetSaveAllRule::AppendTables(packet, {{u"T_TAKEOUTDETAIL"_s, aSides.StockTakeOut},
                                                  {u"T_STORAGE"_s, aSides.StockStorage},
                                                  {u"T_DATAUPLOADLOG"_s, aSides.StockJournal}});
}

TCashProSaveResult TCashProFormHelper::SaveReceiveAndConsume(TCashProBillSets& aSets,
                                                             bool aIsCheckOut,
                                                             const QString& aShopID,
                                                             int& aConsumeAutoID,
                                                             int& aConsumeWorkerAutoID,
                                                             TCashProSentSave* aSent)
{
    TCashProSaveResult result;
    if (!aSets.Receive || !aSets.Consume || !aSets.ConsumeWorker || !aSets.Receive->Active() ||
        aSets.Receive->IsEmpty())
        throw EDatabaseError(u"没有要保存的接待单"_s);
    for (TClientDataSet* ds : {aSets.Receive, aSets.Consume, aSets.ConsumeWorker}) {
        if (ds->State() == dsEdit || ds->State() == dsInsert)
            ds->Post();
    }
    if (cashProText(*aSets.Receive, u"F_ID"_s) == u"-1"_s) {
        result.Message = u"您需要重新输入接待单号，请重新保存或结帐"_s;
        return result;
    }
    result.IsAddReceive = aSets.Receive->UpdateStatus() == usInserted;
    // An earlier save of this bill failed on the way: whether the server stored it, its
    // stamp there tells (a failure of this read raises and leaves everything as it is).
    if (aSent && aSent->Pending()) {
        const TCashProSentSave sent = *aSent;
        if (sent.BillID == cashProText(*aSets.Receive, u"F_ID"_s) && IsStoredAsSent(sent)) {
            const std::pair<TClientDataSet*, const OleVariant*> sets[] = {
                {aSets.Receive, &sent.Receive},
                {aSets.Consume, &sent.Consume},
                {aSets.ConsumeWorker, &sent.ConsumeWorker},
                {aSets.Destine, &sent.Destine}};
            for (const auto& [set, stored] : sets)
                if (set && set->Active() && !stored->isNull())
                    RebaseOnStored(*set, *stored);
            result.Recovered = true;
            cashProAfterStored(sent.Packet, sent.Receive, sent.Consume, sent.ConsumeWorker,
                               sent.Notices ? *sent.Notices : QList<TWorkerClockNotice>());
        }
        aSent->Clear();
    }
    if (!HasChanges(aSets)) {
        result.Saved = true;
        if (result.Recovered) {
            // All there was to store is stored: the save's own steps after it still run.
            result.Sent = true;
            aConsumeAutoID = kCashProCounterStart;
            aConsumeWorkerAutoID = kCashProCounterStart;
        }
        return result;
    }
    NumberNewReceives(aSets, aShopID);
    UpdatePersons(aSets);
    DropOrphanWorkers(*aSets.Consume, *aSets.ConsumeWorker);
    {
        // Over own cursors: the window's filters of the rows stay.
        TClientDataSet lines;
        lines.CloneCursor(aSets.Consume, true);
        TClientDataSet workers;
        workers.CloneCursor(aSets.ConsumeWorker, true);
        if (!TCashAssistBehavior::CheckConsumeWorkerCount(lines, workers)) {
            result.Message = u"提成明细数据不正确,请退出本界面,重新打开处理!"_s;
            return result;
        }
    }
    FillServerIDs(*aSets.Consume, *aSets.ConsumeWorker, aShopID);
    // The clock records travel in the same change set as the rows they count, so the
    // server stores both or neither.
    TClientDataSet statistics(u"cdsWorkerQueueStatistics"_s);
    TClientDataSet history(u"cdsWorkerQueueStatisticsHistory"_s);
    TClientDataSet virtualStatistics(u"cdsVirtualStatistics"_s);
    QList<TWorkerClockNotice> notices;
    const auto unset = qScopeGuard([&aSets] {
        aSets.WorkerQueueStatistics = nullptr;
        aSets.WorkerQueueStatisticsHistory = nullptr;
        aSets.VirtualStatistics = nullptr;
    });
    if (aSets.Consume->ChangeCount() > 0 || aSets.ConsumeWorker->ChangeCount() > 0) {
        TClientDataSet* headShips = BaseDSSM && BaseDSSM->cdsT_HEADSHIP->Active()
                                        ? BaseDSSM->cdsT_HEADSHIP
                                        : CdsDataSet(&TCdsDSSM::cdsHeadShip);
        TWorkerQueueStatisticsCall call;
        call.Notices = &notices;
        call.Receive = aSets.Receive;
        TWorkerQueueStatisticsRule::UpdateWorkerQueueStatistics(
            aShopID, gUserName, *aSets.Consume, *aSets.ConsumeWorker, statistics, history,
            CdsDataSet(&TCdsDSSM::cdsVGoods), virtualStatistics,
            CdsDataSet(&TCdsDSSM::cdsHeadShipMixed), headShips, aIsCheckOut, call);
        aSets.WorkerQueueStatistics = &statistics;
        aSets.WorkerQueueStatisticsHistory = &history;
        aSets.VirtualStatistics = &virtualStatistics;
    }
    // Stock counted at every save: the receive's take-out rows are rebuilt from its lines
    // and travel in the bill's own change set, so the lines and the stock they take are
    // stored together, once, whichever window saves the bill.
    TCashProSaveSides sides;
    if (gSystemParameter.AutoUpdateStorageType == 1 && aSets.Consume->ChangeCount() > 0) {
        const TCashStorageBehavior::TStockChanges stock = TCashStorageBehavior::PrepareStorage(
            result.IsAddReceive, aSets.Receive, aSets.Consume, aSets.ConsumeWorker);
        sides.StockTakeOut = stock.TakeOut;
        sides.StockStorage = stock.Storage;
        sides.StockJournal = stock.Journal;
    }
    sides.SynBusiness = TCashAssistBehavior::CreateToMasterDBAssistantInfo(
        aIsCheckOut, aSets.Receive, aSets.ConsumeWorker);
    const OleVariant packet = BuildSavePacket(aSets, aIsCheckOut, sides);
    if (packet.isNull()) {
        result.Saved = true;
        return result;
    }
    int errors = 0;
    QString message;
    if (aSent) {
        // Kept until an answer comes: a call that fails on the way may still have been stored.
        aSent->BillID = cashProText(*aSets.Receive, u"F_ID"_s);
        aSent->Stamp = aSets.Receive->FieldByName(u"F_UPDATETIME"_s)->AsDateTime();
        aSent->Receive = aSets.Receive->Data();
        aSent->Consume = aSets.Consume->Data();
        aSent->ConsumeWorker = aSets.ConsumeWorker->Data();
        aSent->Destine = aSets.Destine && aSets.Destine->Active() ? aSets.Destine->Data()
                                                                   : OleVariant();
        aSent->Packet = packet;
        aSent->Notices = std::make_shared<QList<TWorkerClockNotice>>(notices);
    }
    TConsumeRuleClient consume;
    if (aIsCheckOut)
        consume.SaveByCheckout(packet, errors, message, true);
    else
        consume.Save(packet, errors, message, true);
    if (aSent)
        aSent->Clear();
    result.Sent = true;
    if (errors != 0) {
        result.Message = u"保存消费信息时有错误产生，请检查！"_s + message;
        return result;
    }
    TCashStorageBehavior::StorageSaved();
    cashProAfterStored(packet, aSets.Receive->Data(), aSets.Consume->Data(),
                       aSets.ConsumeWorker->Data(), notices);
    for (TClientDataSet* ds : {aSets.Receive, aSets.Consume, aSets.ConsumeWorker, aSets.Destine})
        cashProMerge(ds);
    aConsumeAutoID = kCashProCounterStart;
    aConsumeWorkerAutoID = kCashProCounterStart;
    result.Saved = true;
    return result;
}

bool TCashProFormHelper::IsStoredAsSent(const TCashProSentSave& aSent)
{
    if (!aSent.Pending())
        return false;
    TClientDataSet stored;
    stored.SetData(TReceiveRuleClient().GetByID(aSent.BillID));
    if (!stored.Active() || stored.IsEmpty())
        return false;
    const TField* stamp = stored.FindField(u"F_UPDATETIME");
    if (!stamp || stamp->IsNull())
        return false;
    // The stamp is the time of that save to the millisecond, as the server keeps it.
    return stamp->AsDateTime().toDateTime().toMSecsSinceEpoch() ==
           aSent.Stamp.toDateTime().toMSecsSinceEpoch();
}

void TCashProFormHelper::RebaseOnStored(TClientDataSet& aSet, const OleVariant& aStored)
{
    if (!aSet.Active() || aStored.isNull())
        return;
    if (aSet.State() == dsEdit || aSet.State() == dsInsert)
        aSet.Post();
    TClientDataSet stored;
    stored.SetData(aStored);
    stored.MergeChangeLog();
    TClientDataSet now;
    now.SetData(aSet.Data());
    now.MergeChangeLog();
    // Own cursors over aSet's records: its filter, position and fields stay as they are.
    TClientDataSet rows;
    rows.CloneCursor(&aSet, true);
    // Makes the records of rows hold the rows of aTo, row by row by F_ID.
    const auto follow = [&rows](TClientDataSet& aTo) {
        QSet<QString> wanted;
        for (aTo.First(); !aTo.Eof(); aTo.Next())
            wanted.insert(cashProText(aTo, u"F_ID"_s));
        rows.First();
        while (!rows.Eof()) {
            if (!wanted.contains(cashProText(rows, u"F_ID"_s)))
                rows.Delete();
            else
                rows.Next();
        }
        for (aTo.First(); !aTo.Eof(); aTo.Next()) {
            const QString id = cashProText(aTo, u"F_ID"_s);
            const bool found = rows.Locate(u"F_ID"_s, OleVariant(id));
            bool editing = false;
            for (int i = 0; i < rows.FieldCount(); ++i) {
                TField* to = rows.Field(i);
                if (to->FieldKind() != fkData)
                    continue;
                const TField* from = aTo.FindField(to->FieldName());
                const OleVariant value = from ? from->Value() : OleVariant();
                if (found && to->Value() == value)
                    continue;
                if (!editing) {
                    if (found)
                        rows.Edit();
                    else
                        rows.Append();
                    editing = true;
                }
                to->SetValue(value);
            }
            if (editing)
                rows.Post();
        }
    };
    // What the server holds becomes the records' saved state, without a change log; the
    // changes since then are logged over it.
    rows.MergeChangeLog();
    rows.SetLogChanges(false);
    follow(stored);
    rows.SetLogChanges(true);
    rows.MergeChangeLog();
    follow(now);
}

QString TCashProFormHelper::CheckReceive(TCashProBillSets& aSets)
{
    TClientDataSet& r = *aSets.Receive;
    if (!r.Active() || r.IsEmpty())
        return QString();
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (!p.IsAllowSetHandBrandNull && cashProText(r, u"F_HANDBRANDID"_s).isEmpty() &&
        !(p.EnableInvoiceRoom && !cashProText(r, u"F_JOINID"_s).isEmpty()))
        return u"手牌不允许设置为空,请检查!"_s;
    if (!p.IsAllowSetRoomNull && cashProText(r, u"F_ROOMID"_s).isEmpty())
        return u"房号不允许设置为空,请检查!"_s;
    if (!p.IsNullConsumeWorker &&
        !TCashAssistBehavior::CheckSaveByWorker(*aSets.Consume, *aSets.ConsumeWorker))
        return u"项目提成技师不能为空,请检查!"_s;
    return QString();
}

void TCashProFormHelper::UpdatePersons(TCashProBillSets& aSets, bool aHasCheckOutRow)
{
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (!p.AutoUpdateTotalAmount || !aSets.Receive || !aSets.Receive->Active())
        return;
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    // The first technician row of each line (in row order) says whether it is an added clock.
    QHash<QString, bool> addClock;
    if (aSets.ConsumeWorker && aSets.ConsumeWorker->Active()) {
        TClientDataSet w;
        w.CloneCursor(aSets.ConsumeWorker, true);
        for (w.First(); !w.Eof(); w.Next()) {
            const QString line = cashProText(w, u"F_CONSUMEID"_s);
            if (!addClock.contains(line))
                addClock.insert(line, w.FieldByName(u"F_ISADDCLOCK"_s)->AsInteger() != 0);
        }
    }
    TClientDataSet& receive = *aSets.Receive;
    CashProUnfiltered scope(receive);
    for (receive.First(); !receive.Eof(); receive.Next()) {
        const QString bill = cashProText(receive, u"F_ID"_s);
        Currency personAmount;
        int lines = 0;
        TClientDataSet c;
        c.CloneCursor(aSets.Consume, true);
        for (c.First(); !c.Eof(); c.Next()) {
            if (cashProText(c, u"F_RECEIVEID"_s) != bill)
                continue;
            ++lines;
            const OleVariant human =
                goods && goods->Active()
                    ? goods->Lookup(u"F_ID"_s, {OleVariant(cashProText(c, u"F_GOODSID"_s))},
                                    u"F_HUMANAMOUNT"_s)
                    : OleVariant();
            // An item the station does not know counts no persons.
            if (human.isNull() || human.toInt() <= 0)
                continue;
            if (p.UpdateTotalAmountMethod == 1 && addClock.value(cashProText(c, u"F_ID"_s)))
                continue;
            // The whole product, rounded once below: half a portion of a two-person item is
            // one person, not none.
            personAmount += c.FieldByName(u"F_AMOUNT"_s)->AsCurrency() * qint64(human.toInt());
        }
        // Returns beyond the lines count no persons below none.
        int persons = int(std::max<qint64>(cashProWholeUnits(personAmount), 0));
        if (persons == 0)
            persons = !aHasCheckOutRow || (lines > 0 && p.IsUseVODMode) ? 1 : 0;
        const int male = receive.FieldByName(u"F_MALEAMOUNT"_s)->AsInteger();
        const int clamped = std::clamp(male, 0, persons);
        if (receive.FieldByName(u"F_AMOUNT"_s)->AsInteger() == persons && male == clamped)
            continue;
        receive.Edit();
        receive.FieldByName(u"F_AMOUNT"_s)->SetAsInteger(persons);
        receive.FieldByName(u"F_MALEAMOUNT"_s)->SetAsInteger(clamped);
        receive.Post();
    }
}

bool TCashProFormHelper::CalcRoomExpense(const QString& aRoomID, int& aCount)
{
    aCount = 0;
    const TShopWorkerQueueParameter& p = gShopWorkerQueueParameter;
    if (aRoomID.isEmpty() || p.RoomExpensesRoomTypeIDs.isEmpty() || p.RoomExpensesGoodsID.isEmpty())
        return false;
    TClientDataSet* rooms = CdsDataSet(&TCdsDSSM::cdsRoom);
    TClientDataSet* goods = CdsDataSet(&TCdsDSSM::cdsVGoods);
    if (!rooms || !rooms->Active() || !goods || !goods->Active())
        return false;
    const OleVariant type = rooms->Lookup(u"F_ID"_s, {OleVariant(aRoomID)}, u"F_ROOMTYPEID"_s);
    if (type.isNull())
        return false;
    QStringList types;
    for (const QString& t : p.RoomExpensesRoomTypeIDs.split(u',', Qt::SkipEmptyParts))
        types << t.trimmed().remove(u'\'');
    if (!types.contains(type.toString()))
        return false;
    if (goods->Lookup(u"F_ID"_s, {OleVariant(p.RoomExpensesGoodsID)}, u"F_ID"_s).isNull())
        return false;
    aCount = rooms->Lookup(u"F_ID"_s, {OleVariant(aRoomID)}, u"F_AMOUNT"_s).toInt();
    return true;
}

QString TCashProFormHelper::SaveSmartMessages(TClientDataSet& aSmartMessage, const QString& aShopID)
{
    if (!aSmartMessage.Active() || aSmartMessage.ChangeCount() == 0)
        return QString();
    if (aSmartMessage.State() == dsEdit || aSmartMessage.State() == dsInsert)
        aSmartMessage.Post();
    QList<int> fresh;
    {
        CashProUnfiltered scope(aSmartMessage);
        for (aSmartMessage.First(); !aSmartMessage.Eof(); aSmartMessage.Next()) {
            if (aSmartMessage.UpdateStatus() == usInserted &&
                IsTemporaryID(cashProText(aSmartMessage, u"F_ID"_s)))
                fresh << aSmartMessage.RecNo();
        }
        if (!fresh.isEmpty()) {
            TAutoIDRuleClient ids;
            QString format;
            const int last = ids.GetNewStringIDSByShop(kCashProSmartMessageTable,
                                                       int(fresh.size()), 2, aShopID, format);
            const bool middleWare = ids.GetIsDataSnapMiddleWare();
            for (int k = 1; k <= fresh.size(); ++k) {
                aSmartMessage.SetRecNo(fresh[k - 1]);
                aSmartMessage.Edit();
                aSmartMessage.FieldByName(u"F_ID"_s)->SetAsString(
                    BlockKey(kCashProSmartMessageTable, last, int(fresh.size()), k, format,
                             aShopID, middleWare));
                aSmartMessage.Post();
            }
        }
    }
    int errors = 0;
    QString message;
    TSmartMessageRuleClient().Save(aSmartMessage.Delta(), errors, message);
    if (errors != 0)
        return u"澜穹盒消息保存失败:"_s + message;
    aSmartMessage.MergeChangeLog();
    return QString();
}

QStringList TCashProFormHelper::BuildSmartMessages(
    TClientDataSet& aSmartMessage, TClientDataSet& aConsumeWorker, const QString& aRoomShowID,
    const std::function<bool(const TClientDataSet&)>& aIsNew)
{
    {
        const auto layout = createDataSet(u"TCdsDSSM"_s, u"cdsSmartMessage"_s);
        layout->CreateDataSet();
        aSmartMessage.SetData(layout->Data());
    }
    QStringList named;
    if (!gSpeakOption.IsSendToSmart || !aConsumeWorker.Active())
        return named;
    int temporary = kCashProCounterStart;
    TClientDataSet walk;
    walk.CloneCursor(&aConsumeWorker, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (walk.FieldByName(u"F_ISNAMED"_s)->AsInteger() != 1 || !aIsNew(walk))
            continue;
        aSmartMessage.Append();
        aSmartMessage.FieldByName(u"F_ID"_s)->SetAsString(QString::number(temporary++));
        if (!gShopID.isEmpty())
            aSmartMessage.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
        aSmartMessage.FieldByName(u"F_DATETIME"_s)->SetAsDateTime(Clock::now());
        aSmartMessage.FieldByName(u"F_WORKERID"_s)->SetAsString(cashProText(walk, u"F_WORKERID"_s));
        aSmartMessage.FieldByName(u"F_TYPE"_s)->SetAsInteger(2);
        aSmartMessage.FieldByName(u"F_MESSAGE"_s)
            ->SetAsString(u"您在[%1]房间有点钟."_s.arg(aRoomShowID));
        aSmartMessage.FieldByName(u"F_ISREADED"_s)
            ->SetAsInteger(gShopWorkerQueueParameter.SmartMessageRemindType != 0 ? 1 : 0);
        aSmartMessage.FieldByName(u"F_CORRELATIONID"_s)->SetAsString(cashProText(walk, u"F_ID"_s));
        aSmartMessage.Post();
        named << cashProText(walk, u"F_WORKERID"_s);
    }
    return named;
}

void TCashProFormHelper::Announce(const TQueueStatistics& aStats, const QString& aRoomID,
                                  const QString& aRoomShowID, bool aIsBroadcast,
                                  const QStringList& aNamedWorkers)
{
    // The bill is stored: an announcement that fails is logged, the save stands.
    try {
        TKivService::PlayVoiceByCds(aStats, aRoomShowID, false);
        if (aIsBroadcast && gSpeakOption.rbXunLing) {
            TRelayList<THeadShipRow> headships;
            QList<THeadShipRow> rows;
            if (TClientDataSet* list = BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr;
                list && list->Active()) {
                TClientDataSet walk;
                walk.CloneCursor(list, true);
                for (walk.First(); !walk.Eof(); walk.Next())
                    rows << THeadShipRow{walk.FieldByName(u"F_ID"_s)->AsString(),
                                         walk.FieldByName(u"F_NAME"_s)->AsString()};
                headships.load(rows);
            }
            TKivService::SendWorkerQueueMsg(aStats, headships, aRoomShowID,
                                            gShopWorkerQueueParameter.XunLingWorkerQueueHeadShipIDs);
        }
        TKivService::SendCleanWater(aStats, aRoomID, gUserName);
        if (!aIsBroadcast || !gSpeakOption.IsSendToSmart || aNamedWorkers.isEmpty())
            return;
        TClientDataSet running;
        running.SetData(TConsumeRuleClient().GetStartUnfinishedList(
            gShopID, GetRecommendHeadshipIDs(BaseDSSM ? BaseDSSM->cdsT_HEADSHIP : nullptr)));
        if (!running.Active())
            return;
        for (const QString& worker : aNamedWorkers) {
            for (running.First(); !running.Eof(); running.Next()) {
                const QString at = running.FieldByName(u"F_ROOMID"_s)->AsString();
                // A clock in this very room is the one just named: nothing to remind there.
                if (running.FieldByName(u"F_WORKERID"_s)->AsString() != worker || at == aRoomID)
                    continue;
                TSmartRemindData remind;
                remind.ForwardRoomID = at;
                remind.RoomID = aRoomShowID;
                remind.WorkerID = worker;
                remind.RemindType = SRTNamed;
                TKivService::SendSmartRemindData(remind);
                break;
            }
        }
    } catch (const std::exception& e) {
        LogError(u"录单保存后的通知失败: "_s + exceptionMessage(e));
    }
}
