/*
 * Turns the sold lines and free items of a bill into take-out rows and into F_OUT totals on the
 * month's stock rows. The Prepare methods fill two data sets that live for the whole run and
 * return their deltas. CalcStorage sends such deltas to the server itself, and StorageSaved then
 * settles the change logs, so it must come after a successful save. CalcStorageByGratistTea does
 * its work in local sets and leaves the shared pair alone. CheckStorage stands apart: it changes
 * nothing and asks the user whether to go on when stock is short.
 */
#include "Kiv.Cash.Behavior.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "DefineUnt.h"
#include "GetSaveAllRule.h"
#include "Kiv.CashBehavior.Calc.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "RuleTalk.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/ConsumeRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"
#include "proxies/StorageRuleClient.h"

using namespace Qt::StringLiterals;

namespace {

// Provisional keys count upwards from here, so new rows stay distinct until FillNewAutoIDs runs.
// Where both ranges meet in one set, sold lines start at -10000 and free items at -1000, which
// leaves 9000 keys for the lines before the ranges would touch.
constexpr int kStockKeyStart = -10000;
constexpr int kGratisKeyStart = -1000;

// A column absent from the set reads as empty text, so callers can't tell it from an empty value.
QString stText(const TClientDataSet& ds, const QString& field)
{
    const TField* f = ds.FindField(field);
    return f ? f->AsString() : QString();
}

// A missing column and a null both count as zero, which lets sums such as F_OUT plus an amount
// work on rows that were never filled.
Currency stAmount(const TClientDataSet& ds, const QString& field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// A null result stands for nothing to save: no set, a closed set or an empty change log. The
// callers that build a packet test it for null before they contact the server.
OleVariant stDelta(const TClientDataSet* ds)
{
    if (!ds || !ds->Active() || ds->ChangeCount() == 0)
        return {};
    return ds->Delta();
}

// Four decimals, halves to even, as every product of the engine.
Currency stTimes(Currency a, Currency b)
{
    return a * b;
}

// The stocked parts of a goods (details with F_ISSTORAGE 1), over a clone of the details.
QList<int> stStockDetails(TClientDataSet& aDetails, const QString& aGoodsID)
{
    // Record numbers are collected because the walk leaves the cursor at the end; the caller goes
    // back to each part with SetRecNo. They hold only while the set keeps its order and filter.
    QList<int> rows;
    if (!aDetails.Active())
        return rows;
    for (aDetails.First(); !aDetails.Eof(); aDetails.Next()) {
        if (stText(aDetails, u"F_GOODSID"_s) == aGoodsID &&
            aDetails.FieldByName(u"F_ISSTORAGE"_s)->AsInteger() == 1)
            rows << aDetails.RecNo();
    }
    return rows;
}

// The month's stock row of a goods, appended when there is none; the stock is positioned on it.
void stStockRow(TClientDataSet& aStorage, const QString& aGoodsID, const QString& aDepot,
                int& aNextKey)
{
    // Goods alone is enough as the key, since the callers load the set for a single month, shop
    // and depot. Loading a wider set would make this find another depot's row.
    if (aStorage.Locate(u"F_GOODSID"_s, OleVariant(aGoodsID)))
        return;
    aStorage.Append();
    aStorage.FieldByName(u"F_AUTOID"_s)->SetAsInteger(aNextKey++);
    aStorage.FieldByName(u"F_GOODSID"_s)->SetAsString(aGoodsID);
    if (!gShopID.isEmpty())
        aStorage.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    aStorage.FieldByName(u"F_MONTH"_s)->SetAsString(gCurMonth);
    aStorage.FieldByName(u"F_DEPOTID"_s)->SetAsString(aDepot);
    // The quantities start at zero rather than null, so the new row is complete before anything is
    // added to it.
    for (const QString& f : {u"F_INITIAL"_s, u"F_IN"_s, u"F_OUT"_s, u"F_ADJUST"_s, u"F_ATTEMPER"_s})
        aStorage.FieldByName(f)->SetAsCurrency(Currency());
    aStorage.Post();
}

// Adds to the running total instead of replacing it, so several lines of one goods pile up on one
// row: F_OUT 10 with sales of 2 and 3 ends at 15. Edit relies on stStockRow having left the cursor
// on the right row, whether found or just appended.
void stAddOut(TClientDataSet& aStorage, const QString& aGoodsID, const QString& aDepot,
              Currency aAmount, int& aNextKey)
{
    stStockRow(aStorage, aGoodsID, aDepot, aNextKey);
    aStorage.Edit();
    aStorage.FieldByName(u"F_OUT"_s)->SetAsCurrency(stAmount(aStorage, u"F_OUT"_s) + aAmount);
    aStorage.Post();
}

// One take-out row; the caller sets what differs.
struct TTakeOut
{
    QString SheetID;
    QString GoodsID;
    Currency Price;
    Currency UnitPrice;
    // Tells a unit price of zero, which is written, from no unit price, which leaves the column
    // unset.
    bool HasUnitPrice = false;
    Currency Amount;
    Currency UnitAmount;
    // Null when no unit is known; the column is then left unset.
    OleVariant UnitAutoID;
    QString WorkerID;
    QString Remark;
};

// Optional columns are skipped rather than written empty, so a row without technician, unit or
// shop keeps whatever the new record holds there. The key counter is passed by reference because
// one run of rows shares it.
void stAppendTakeOut(TClientDataSet& aTakeOut, const TTakeOut& t, const QString& aDepot,
                     int& aNextKey)
{
    aTakeOut.Append();
    aTakeOut.FieldByName(u"F_DATE"_s)->SetAsDateTime(TDateTime::fromDate(Clock::currentDate()));
    aTakeOut.FieldByName(u"F_MONTH"_s)->SetAsString(gCurMonth);
    aTakeOut.FieldByName(u"F_USERNAME"_s)->SetAsString(gUserName);
    aTakeOut.FieldByName(u"F_ID"_s)->SetAsString(t.SheetID);
    aTakeOut.FieldByName(u"F_GOODSID"_s)->SetAsString(t.GoodsID);
    aTakeOut.FieldByName(u"F_PRICE"_s)->SetAsCurrency(t.Price);
    aTakeOut.FieldByName(u"F_DEPOTID"_s)->SetAsString(aDepot);
    if (t.HasUnitPrice)
        aTakeOut.FieldByName(u"F_GOODUNITPRICE"_s)->SetAsCurrency(t.UnitPrice);
    aTakeOut.FieldByName(u"F_AMOUNT"_s)->SetAsCurrency(t.Amount);
    aTakeOut.FieldByName(u"F_UNITAMOUNT"_s)->SetAsCurrency(t.UnitAmount);
    if (!t.UnitAutoID.isNull())
        aTakeOut.FieldByName(u"F_GOODUNITAUTOID"_s)->SetValue(t.UnitAutoID);
    if (!t.WorkerID.isEmpty())
        aTakeOut.FieldByName(u"F_WORKERID"_s)->SetAsString(t.WorkerID);
    if (!gShopID.isEmpty())
        aTakeOut.FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    aTakeOut.FieldByName(u"F_AUTOID"_s)->SetAsInteger(aNextKey++);
    aTakeOut.FieldByName(u"F_REMARK"_s)->SetAsString(t.Remark);
    aTakeOut.Post();
}

// The base unit of a goods (rate "1") in a unit list (F_GOODID, F_RATE, F_AUTOID).
OleVariant stBaseUnit(TClientDataSet* aUnits, const QString& aGoodsID)
{
    // Walks a clone so that the caller's position in the unit list doesn't move. The first row
    // with rate exactly 1 wins, and null means there is none.
    if (!aUnits || !aUnits->Active())
        return {};
    TClientDataSet walk;
    walk.CloneCursor(aUnits, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (stText(walk, u"F_GOODID"_s) == aGoodsID && stAmount(walk, u"F_RATE"_s) == Currency(1))
            return walk.FieldByName(u"F_AUTOID"_s)->Value();
    }
    return {};
}

// The take-out rows of one sold amount of a goods: one per stocked part (amount x unit
// amount x unit rate), else the goods itself when it is a stock item.
void stTakeOutGoods(TClientDataSet& aTakeOut, TClientDataSet& aStorage, TClientDataSet& aDetails,
                    const QString& aGoodsID, bool aIsStockItem, Currency aAmount, Currency aPrice,
                    TTakeOut aBase, TClientDataSet* aUnits, const QString& aDepot, int& aTakeKey,
                    int& aStockKey)
{
    // Parts take precedence: once a goods has stocked parts, only they leave the stock, even if
    // the goods is itself marked as a stock item. Taking out both would count the sale twice.
    const QList<int> parts = stStockDetails(aDetails, aGoodsID);
    if (!parts.isEmpty()) {
        for (int r : parts) {
            aDetails.SetRecNo(r);
            // A store without sale units answers none: the part is counted in its own unit
            // (rate 1), as many as the detail holds.
            const TField* rateField = aDetails.FindField(u"F_GOODUNITRATE"_s);
            const TField* unitField = aDetails.FindField(u"F_GOODUNITAMOUNT"_s);
            const Currency rate = rateField && !rateField->IsNull() ? rateField->AsCurrency()
                                                                   : Currency(1);
            const Currency unitAmount = unitField && !unitField->IsNull()
                                            ? unitField->AsCurrency()
                                            : stAmount(aDetails, u"F_AMOUNT"_s);
            // Each part starts from a fresh copy of the base, so sheet, technician and remark
            // carry over but nothing from the previous part does.
            TTakeOut t = aBase;
            t.GoodsID = stText(aDetails, u"F_GOODSDETAILID"_s);
            t.Price = stAmount(aDetails, u"F_PRICE"_s);
            t.UnitPrice = stTimes(t.Price, rate);
            t.HasUnitPrice = true;
            // Amount is in the stock's own measure and UnitAmount in the sale unit. Selling 2 of a
            // goods whose part has unit amount 3 and rate 0.5 gives Amount 2 x 3 x 0.5 = 3 and
            // UnitAmount 6; a part price of 4 gives a unit price of 2.
            t.Amount = stTimes(stTimes(aAmount, unitAmount), rate);
            t.UnitAmount = stTimes(unitAmount, aAmount);
            t.UnitAutoID = aDetails.FieldByName(u"F_GOODUNITAUTOID"_s)->Value();
            stAppendTakeOut(aTakeOut, t, aDepot, aTakeKey);
            // The stock moves by the same Amount as the take-out row. A later save of the receive
            // subtracts exactly that figure, so the two must not drift apart.
            stAddOut(aStorage, t.GoodsID, aDepot, t.Amount, aStockKey);
        }
        return;
    }
    if (!aIsStockItem)
        return;
    TTakeOut t = aBase;
    t.GoodsID = aGoodsID;
    t.Price = aPrice;
    t.Amount = aAmount;
    t.UnitAmount = aAmount;
    const OleVariant unit = stBaseUnit(aUnits, aGoodsID);
    if (!unit.isNull()) {
        // A unit price set by the caller is kept, which is how a free item stays at zero; a sold
        // line has none and uses its own price. This applies to the goods itself, as parts are
        // priced from their detail row.
        t.UnitPrice = aBase.HasUnitPrice ? aBase.UnitPrice : aPrice;
        t.HasUnitPrice = true;
        t.UnitAutoID = unit;
    }
    stAppendTakeOut(aTakeOut, t, aDepot, aTakeKey);
    stAddOut(aStorage, aGoodsID, aDepot, aAmount, aStockKey);
}

// The take-out rows of the bill's lines, each with its first technician.
void stTakeOutLines(TClientDataSet& aLines, TClientDataSet* aWorkers, TClientDataSet& aTakeOut,
                    TClientDataSet& aStorage, TClientDataSet& aDetails, const QString& aSheet,
                    const QString& aDepot, int& aTakeKey, int& aStockKey)
{
    TClientDataSet* workers = aWorkers;
    for (aLines.First(); !aLines.Eof(); aLines.Next()) {
        TTakeOut base;
        base.SheetID = aSheet;
        base.Remark = u"结账时自动出库"_s;
        if (workers && workers->Active()) {
            TClientDataSet w;
            // A clone is walked so the worker set's own cursor stays put. The first match ends the
            // search, and a line without a match leaves WorkerID empty.
            w.CloneCursor(workers, true);
            for (w.First(); !w.Eof(); w.Next()) {
                if (stText(w, u"F_CONSUMEID"_s) == stText(aLines, u"F_ID"_s)) {
                    base.WorkerID = stText(w, u"F_WORKERID"_s);
                    break;
                }
            }
        }
        stTakeOutGoods(aTakeOut, aStorage, aDetails, stText(aLines, u"F_GOODSID"_s),
                       aLines.FieldByName(u"F_ISSTORAGE"_s)->AsInteger() == 1,
                       stAmount(aLines, u"F_AMOUNT"_s), stAmount(aLines, u"F_PRICE"_s), base,
                       TCashBaseBehavior::GoodUnitCds(), aDepot, aTakeKey, aStockKey);
    }
}

// One free item of a receive (gratis consumption) and whether it leaves the stock.
struct TGratisItem
{
    QString GoodsID;
    Currency Amount;
    // Stays false, with a zero price, when no goods list is at hand; the item can then leave the
    // stock only through its stocked parts.
    bool IsStock = false;
    Currency Price;
};

// The free items of the bill's receives, read from the server; empty without
// IsCalcStorageByGratistTea.
QList<TGratisItem> stGratisItems(TClientDataSet* aReceive, TClientDataSet* aVGoods)
{
    QList<TGratisItem> items;
    if (!gShopWorkerQueueParameter.IsCalcStorageByGratistTea || !aReceive || !aReceive->Active())
        return items;
    TClientDataSet receives;
    receives.CloneCursor(aReceive, true);
    for (receives.First(); !receives.Eof(); receives.Next()) {
        // One server call is made per receive, and a reply that doesn't open as a set is passed
        // over so the other receives still count.
        TClientDataSet gratis;
        gratis.SetData(
            TConsumeRuleClient().GetGratisConsumeByReceiveID(stText(receives, u"F_ID"_s)));
        if (!gratis.Active())
            continue;
        for (gratis.First(); !gratis.Eof(); gratis.Next()) {
            TGratisItem item;
            item.GoodsID = stText(gratis, u"F_GOODSID"_s);
            item.Amount = stAmount(gratis, u"F_AMOUNT"_s);
            if (aVGoods && aVGoods->Active()) {
                item.IsStock = aVGoods->Lookup(u"F_ID"_s, {OleVariant(item.GoodsID)},
                                               u"F_ISSTORAGE"_s)
                                   .toInt() == 1;
                const OleVariant price =
                    aVGoods->Lookup(u"F_ID"_s, {OleVariant(item.GoodsID)}, u"F_PRICE"_s);
                item.Price = price.isNull() ? Currency() : price.toCurrency();
            }
            // Repeated goods are not merged: each free row becomes its own item, and the stock
            // total adds them up later.
            items << item;
        }
    }
    return items;
}

// The take-out rows of the free items; a part is taken out only when it is itself a stock item.
void stTakeOutGratis(const QList<TGratisItem>& aItems, TClientDataSet& aTakeOut,
                     TClientDataSet& aStorage, TClientDataSet& aDetails, const QString& aSheet,
                     TClientDataSet* aUnits, const QString& aDepot, int& aTakeKey, int& aStockKey)
{
    for (const TGratisItem& item : aItems) {
        TClientDataSet stockDetails;
        // stTakeOutGoods moves the details cursor, so each item gets its own clone.
        stockDetails.CloneCursor(&aDetails, true);
        TTakeOut base;
        base.SheetID = aSheet;
        base.Remark = u"免费项目结算库存"_s;
        // Free items carry an explicit unit price of zero, so the row records a price instead of
        // leaving it open.
        base.UnitPrice = Currency();
        base.HasUnitPrice = true;
        stTakeOutGoods(aTakeOut, aStorage, stockDetails, item.GoodsID, item.IsStock, item.Amount,
                       item.Price, base, aUnits, aDepot, aTakeKey, aStockKey);
    }
}

// Falls back to the caller's own set when the shared one doesn't exist, so a reference can be
// returned in either case. A fallback that was never opened yields no stocked parts.
TClientDataSet& stDataSet(TClientDataSet* TCdsDSSM::*aMember, TClientDataSet& aOwn)
{
    TClientDataSet* ds = CdsDataSet(aMember);
    return ds ? *ds : aOwn;
}

// Static, because the rows must outlive the Prepare call: StorageSaved needs the same set to merge
// its change log. There is only one, so the next Prepare that loads it replaces what was pending.
TClientDataSet& stTakeOutRows()
{
    static TClientDataSet rows;
    return rows;
}

// Counterpart of stTakeOutRows for the stock rows, kept alive for the same reason.
TClientDataSet& stStorageRows()
{
    static TClientDataSet rows;
    return rows;
}

} // namespace

// Uses the current bill's shared sets; the overload below takes them from the caller.
TCashStorageBehavior::TStockChanges TCashStorageBehavior::PrepareStorage(bool aIsAddReceive)
{
    return PrepareStorage(aIsAddReceive, TCashBaseBehavior::ReceiveCds(),
                          TCashBaseBehavior::ConsumeCds(), CdsDataSet(&TCdsDSSM::cdsConsumeWorker));
}

TCashStorageBehavior::TStockChanges
TCashStorageBehavior::PrepareStorage(bool aIsAddReceive, TClientDataSet* aReceive,
                                     TClientDataSet* aConsume, TClientDataSet* aConsumeWorker)
{
    TStockChanges out;
    // Type 1 books the stock on the receive and rebuilds it at each save; type 2 books it on the
    // checkout and only appends. With other values nothing is prepared and both deltas stay null.
    const int type = gSystemParameter.AutoUpdateStorageType;
    if (type != 1 && type != 2)
        return out;
    TClientDataSet* consume = aConsume;
    TClientDataSet* receive = aReceive;
    TClientDataSet* checkout = CdsDataSet(&TCdsDSSM::cdsCheckOut);
    static TClientDataSet ownDetails;
    // The rows travel in the server's own layout of the two tables.
    TClientDataSet& takeOut = stTakeOutRows();
    TClientDataSet& storage = stStorageRows();
    TClientDataSet& details = stDataSet(&TCdsDSSM::cdsVGoodsDetail, ownDetails);
    if (!consume || !consume->Active())
        return out;
    const QString receiveID = receive && receive->Active() && !receive->IsEmpty()
                                  ? stText(*receive, u"F_ID"_s)
                                  : QString();
    // The sheet number follows the type: the receive's F_ID for 1, the checkout's for 2. It is
    // empty when that set is closed or has no row.
    const QString sheet = type == 1 ? receiveID
                          : checkout && checkout->Active() && !checkout->IsEmpty()
                              ? stText(*checkout, u"F_ID"_s)
                              : QString();
    TClientDataSet lines;
    lines.CloneCursor(consume, true);
    // Filtering is switched off so that lines hidden by a filter are booked as well.
    lines.SetFiltered(false);
    bool hasStock = false;
    for (lines.First(); !lines.Eof() && !hasStock; lines.Next()) {
        // This is the same test by which stTakeOutGoods decides whether to write a row: stocked
        // parts, or a stock item. Keep the two in step, or lines would be passed over here that
        // should move stock. The loop stops at the first hit.
        hasStock = lines.FieldByName(u"F_ISSTORAGE"_s)->AsInteger() == 1 ||
                   !stStockDetails(details, stText(lines, u"F_GOODSID"_s)).isEmpty();
    }
    // Drops the rows of the previous run before any of the returns below, so StorageSaved can't
    // merge them later. It also makes the Active test further down mean that the earlier rows were
    // loaded in this run.
    takeOut.Close();
    if (aIsAddReceive && !hasStock)
        return out;
    const auto loadEarlier = [&] {
        takeOut.SetData(TStockInDetailRuleClient().GetByID(u"TAKEOUTDETAIL"_s, receiveID));
    };
    // If a receive was saved with 3 of a stock item and that line is now gone, there is nothing to
    // take out, but the 3 must still be given back. The run therefore goes on when earlier rows
    // exist.
    if (!hasStock) {
        // A saved receive without stock lines may still hold rows of an earlier save.
        if (type != 1 || receiveID.isEmpty())
            return out;
        loadEarlier();
        hasStock = takeOut.Active() && !takeOut.IsEmpty();
    }
    if (!hasStock)
        return out;
    // Asked for only once stock is known to move, so a bill without stock never brings up the
    // message about the missing depot.
    const QString depot = TCashBaseBehavior::DefaultDepotID();
    if (depot.isEmpty()) {
        ruleTell(u"默认出库仓库未设置！"_s);
        return out;
    }
    // Already open only when the check above loaded the earlier rows; they are not fetched a
    // second time. Type 2 takes nothing back, so it doesn't load the receive's rows.
    if (!takeOut.Active()) {
        if (type == 1)
            loadEarlier();
        else
            takeOut.SetData(TStockInDetailRuleClient().GetByAutoID(u"TAKEOUTDETAIL"_s, -1));
    }
    // One flag governs the start, the row entries and the final pick-up of the journal, so these
    // steps run together or not at all.
    const bool journal = gSystemParameter.IsDataUpLoad && gLogDataSet;
    if (journal)
        TKivLog::Start();
    // Loaded for one month, shop and depot, which is what lets stStockRow search by goods alone.
    storage.SetData(TStorageRuleClient().GetByMonthAndShopIDAndDepotID(gCurMonth, gShopID, depot));
    int takeKey = kStockKeyStart;
    int stockKey = kStockKeyStart;
    if (type == 1) {
        // The rows of the receive's earlier save are taken back before they are rebuilt; the
        // rows already sent to the head office are journalled for it.
        const auto journalRow = [journal](const TClientDataSet& aRow, const QString& aTable) {
            // Only a row with a value in F_TRANSMITGROUP gets an entry; a missing column or a null
            // means no entry.
            const TField* group = aRow.FindField(u"F_TRANSMITGROUP"_s);
            if (journal && group && !group->IsNull())
                TKivLog::CreateDataUploadLog(aTable, stText(aRow, u"F_AUTOID"_s), u"开单"_s,
                                             QString());
        };
        for (takeOut.First(); !takeOut.Eof(); takeOut.Next()) {
            journalRow(takeOut, u"T_TAKEOUTDETAIL"_s);
            // A row removed since (the stock query deletes rows of the open month) is made
            // again with the reversal: skipped, the set would never add up on the server.
            const QString goods = stText(takeOut, u"F_GOODSID"_s);
            const bool stored = storage.Locate(u"F_GOODSID"_s, OleVariant(goods));
            if (!stored)
                stStockRow(storage, goods, depot, stockKey);
            // With F_OUT at 10 and an earlier row of 3, this leaves 7; a new line of 5 then brings
            // it to 12. Without the reversal each further save of the receive would add its whole
            // amount again.
            storage.Edit();
            storage.FieldByName(u"F_OUT"_s)
                ->SetAsCurrency(stAmount(storage, u"F_OUT"_s) - stAmount(takeOut, u"F_AMOUNT"_s));
            storage.Post();
            // A stock row appended just above has no stored version to report, so only rows that
            // were found are journalled.
            if (stored)
                journalRow(storage, u"T_STORAGE"_s);
        }
        takeOut.First();
        // Delete moves on to the following row by itself, so the loop has no Next. The deletions
        // stay in the change log and travel in the same delta as the rebuilt rows.
        while (!takeOut.IsEmpty())
            takeOut.Delete();
    }
    stTakeOutLines(lines, aConsumeWorker, takeOut, storage, details, sheet, depot, takeKey,
                   stockKey);
    // Must run before the deltas are read, since a delta taken earlier would carry the provisional
    // negative keys.
    FillNewAutoIDs(takeOut, T_TAKEOUTDETAIL, 1);
    FillNewAutoIDs(storage, T_STORAGE, 1);
    out.TakeOut = stDelta(&takeOut);
    out.Storage = stDelta(&storage);
    // The journal's delta is read before the second Start; the other way round its rows would be
    // lost.
    if (journal) {
        // The journal's rows travel with the stock rows; the journal is empty again.
        if (gLogDataSet->Active() && gLogDataSet->ChangeCount() > 0)
            out.Journal = gLogDataSet->Delta();
        TKivLog::Start();
    }
    return out;
}

// Call only after the server has accepted the deltas. Merging turns the pending changes into the
// base state, after which they can't be read as a delta again. Closed or unchanged sets are
// skipped, so a call after a Prepare that found nothing does no harm to them.
void TCashStorageBehavior::StorageSaved()
{
    for (TClientDataSet* ds : {&stTakeOutRows(), &stStorageRows()}) {
        if (ds && ds->Active() && ds->ChangeCount() > 0)
            ds->MergeChangeLog();
    }
}

void TCashStorageBehavior::CalcStorage(bool aIsAddReceive)
{
    const TStockChanges changes = PrepareStorage(aIsAddReceive);
    // The take-out rows, stock rows and journal go out in one packet and one call, as each only
    // makes sense with the others.
    const OleVariant packet =
        TGetSaveAllRule::AppendTables({}, {{u"T_TAKEOUTDETAIL"_s, changes.TakeOut},
                                           {u"T_STORAGE"_s, changes.Storage},
                                           {u"T_DATAUPLOADLOG"_s, changes.Journal}});
    // Nothing changed in any of the tables, so the server isn't called.
    if (packet.isNull())
        return;
    int errors = 0;
    QString message;
    TStockInDetailRuleClient().SaveByAllDelta(u"TAKEOUTDETAIL"_s, packet, errors, message);
    // Any count but 0 is a failure: a refused take-out must not pass for a stored one.
    if (errors != 0) {
        ruleTell(u"计算库存信息时有错误产生，请检查！"_s + message);
        return;
    }
    // Reached only without errors; after a failure the change logs are left unmerged.
    StorageSaved();
}

bool TCashStorageBehavior::CalcStorageByGratistTea(TClientDataSet* cdsReceive,
                                                   TClientDataSet* cdsCheckOut,
                                                   TClientDataSet* cdsVGoods,
                                                   TClientDataSet* cdsVGoodUnit)
{
    if (!gShopWorkerQueueParameter.IsCalcStorageByGratistTea || !cdsReceive ||
        !cdsReceive->Active())
        return false;
    const QString depot = TCashBaseBehavior::DefaultDepotID();
    if (depot.isEmpty()) {
        ruleTell(u"默认出库仓库未设置！"_s);
        return false;
    }
    // Details, stock and take-out rows are local here, so rows prepared in the shared sets and
    // still waiting for StorageSaved are not disturbed. The method saves its own packet and needs
    // no such call afterwards.
    TClientDataSet details;
    details.SetData(TGoodsRuleClient().GetVDetailAll(false));
    TClientDataSet storage;
    storage.SetData(TStorageRuleClient().GetByMonthAndShopIDAndDepotID(gCurMonth, gShopID, depot));
    TClientDataSet takeOut;
    takeOut.SetData(TStockInDetailRuleClient().GetByAutoID(u"TAKEOUTDETAIL"_s, -1));
    const QString sheet = cdsCheckOut && cdsCheckOut->Active() && !cdsCheckOut->IsEmpty()
                              ? stText(*cdsCheckOut, u"F_ID"_s)
                              : QString();
    // Both counters start in the free items' range; they can run alike because they number two
    // different tables.
    int takeKey = kGratisKeyStart;
    int stockKey = kGratisKeyStart;
    stTakeOutGratis(stGratisItems(cdsReceive, cdsVGoods), takeOut, storage, details, sheet,
                    cdsVGoodUnit, depot, takeKey, stockKey);
    FillNewAutoIDs(takeOut, T_TAKEOUTDETAIL, 1);
    FillNewAutoIDs(storage, T_STORAGE, 1);
    const OleVariant packet = TGetSaveAllRule::AppendTables(
        {}, {{u"T_TAKEOUTDETAIL"_s, stDelta(&takeOut)}, {u"T_STORAGE"_s, stDelta(&storage)}});
    if (packet.isNull())
        return false;
    int errors = 0;
    QString message;
    TStockInDetailRuleClient().SaveByAllDelta(u"TAKEOUTDETAIL"_s, packet, errors, message);
    if (errors != 0)
        ruleTell(u"计算免费项目库存信息时有错误产生，请检查！"_s + message);
    return false;
}

// Puts the sold lines and the free items into the same two sets, so goods both sold and given away
// share one stock row. Two sold and one free give two take-out rows, while F_OUT goes from 10 to
// 13. Nothing is saved here: the caller sends the deltas and then calls StorageSaved.
TCashStorageBehavior::TStockChanges TCashStorageBehavior::PrepareCheckoutStorage(
    TClientDataSet* cdsReceive, TClientDataSet* cdsCheckOut, TClientDataSet* cdsVGoods,
    TClientDataSet* cdsVGoodUnit)
{
    TStockChanges out;
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    static TClientDataSet ownDetails;
    TClientDataSet& details = stDataSet(&TCdsDSSM::cdsVGoodsDetail, ownDetails);
    TClientDataSet lines;
    bool hasStock = false;
    if (consume && consume->Active()) {
        lines.CloneCursor(consume, true);
        lines.SetFiltered(false);
        for (lines.First(); !lines.Eof() && !hasStock; lines.Next()) {
            hasStock = lines.FieldByName(u"F_ISSTORAGE"_s)->AsInteger() == 1 ||
                       !stStockDetails(details, stText(lines, u"F_GOODSID"_s)).isEmpty();
        }
    }
    const QList<TGratisItem> gratis = stGratisItems(cdsReceive, cdsVGoods);
    TClientDataSet gratisDetails;
    bool hasGratis = false;
    if (!gratis.isEmpty()) {
        gratisDetails.SetData(TGoodsRuleClient().GetVDetailAll(false));
        // Having free items isn't enough, since they may hold no stock at all. Only an item that
        // is stocked, or has stocked parts, makes the run go on and require a depot.
        for (const TGratisItem& item : gratis)
            hasGratis = hasGratis || item.IsStock ||
                        !stStockDetails(gratisDetails, item.GoodsID).isEmpty();
    }
    TClientDataSet& takeOut = stTakeOutRows();
    TClientDataSet& storage = stStorageRows();
    // Both sets are closed before the early returns, so a bill without stock leaves no rows of an
    // earlier bill for StorageSaved to merge.
    takeOut.Close();
    storage.Close();
    if (!hasStock && !hasGratis)
        return out;
    const QString depot = TCashBaseBehavior::DefaultDepotID();
    if (depot.isEmpty()) {
        ruleTell(u"默认出库仓库未设置！"_s);
        return out;
    }
    takeOut.SetData(TStockInDetailRuleClient().GetByAutoID(u"TAKEOUTDETAIL"_s, -1));
    storage.SetData(TStorageRuleClient().GetByMonthAndShopIDAndDepotID(gCurMonth, gShopID, depot));
    const QString sheet = cdsCheckOut && cdsCheckOut->Active() && !cdsCheckOut->IsEmpty()
                              ? stText(*cdsCheckOut, u"F_ID"_s)
                              : QString();
    int takeKey = kStockKeyStart;
    int stockKey = kStockKeyStart;
    // The guard also covers the clone: lines is opened only when the consumption set was active,
    // and hasStock can't be true otherwise.
    if (hasStock)
        stTakeOutLines(lines, CdsDataSet(&TCdsDSSM::cdsConsumeWorker), takeOut, storage, details,
                       sheet, depot, takeKey, stockKey);
    // Free items number from their own range because their rows join those of the sold lines in
    // the same sets. Starting again at -10000 would repeat keys already given out.
    takeKey = kGratisKeyStart;
    stockKey = kGratisKeyStart;
    if (hasGratis)
        stTakeOutGratis(gratis, takeOut, storage, gratisDetails, sheet, cdsVGoodUnit, depot,
                        takeKey, stockKey);
    FillNewAutoIDs(takeOut, T_TAKEOUTDETAIL, 1);
    FillNewAutoIDs(storage, T_STORAGE, 1);
    out.TakeOut = stDelta(&takeOut);
    out.Storage = stDelta(&storage);
    return out;
}

// True means the save may go on. That holds without an open consumption set, with no shortage, or
// when the user accepts the shortage.
bool TCashStorageBehavior::CheckStorage()
{
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!consume || !consume->Active())
        return true;
    QString shortGoods;
    TClientDataSet lines;
    lines.CloneCursor(consume, true);
    TStorageRuleClient proxy;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        if (lines.FieldByName(u"F_ISSTORAGE"_s)->AsInteger() != 1)
            continue;
        const TField* amount = lines.FieldByName(u"F_AMOUNT"_s);
        // Only the increase over the stored amount is checked, as the stored part was counted
        // before. A line changed from 2 to 5 needs 3 in stock; a new line has no old value and
        // needs its full amount.
        const OleVariant saved = amount->OldValue();
        const Currency added =
            amount->AsCurrency() - (saved.isNull() ? Currency() : saved.toCurrency());
        // Unchanged and reduced lines need no further stock, so they are left out before the
        // server is asked.
        if (added <= Currency())
            continue;
        const double stock = proxy.GetAmoutByGoodsID(gCurMonth, stText(lines, u"F_GOODSID"_s),
                                                     TCashBaseBehavior::DefaultDepotID(), gShopID);
        // Both sides are four-decimal quantities, so the doubles order as the amounts do.
        if (added.toDouble() > stock)
            shortGoods += u'[' + stText(lines, u"F_GoodsName"_s) + u"] "_s;
    }
    if (shortGoods.isEmpty())
        return true;
    // Short stock doesn't forbid the save. All short goods are gathered into a single question,
    // and No is the preset answer.
    return ruleAsk(u"消费项目"_s + shortGoods + u"的库存量已不足，要继续保存吗？"_s,
                   RuleDefault::No);
}
