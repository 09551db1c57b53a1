/*
 * Turns an edited voucher into one change set of lines, stock and journal, and sends it in a
 * single call. Save tests the header first, then ChangeSet hands the lines to the movement rule,
 * which gets CopyVoucherHeaderToLine as a callback. The base quantities are checked next, then
 * keys and the voucher number are written and the deltas packed. The caller's datasets are edited
 * in place and keep their keys between attempts, so a repeated save builds on the same rows. A
 * stop on the way yields a null set with a message, and nothing is sent.
 */
#include "StockVoucherSave.h"

#include "journal/KivLog.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/StockInDetailRuleClient.h"

#include "Exception.h"
#include "GetSaveAllRule.h"
#include "dataset/ClientDataSet.h"

using namespace Qt::StringLiterals;

namespace stock_voucher_save {

// A missing field and a null one both count as 0, so a line without a unit quantity gets a base
// amount of 0.
Currency lineFigure(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// The unit row of the current line, when it has one.
const TStockUnit* unitOf(const TClientDataSet& aLines, const TStockUnits& aUnits)
{
    const TField* f = aLines.FindField(u"F_GOODUNITAUTOID");
    if (!f || f->IsNull())
        return nullptr;
    // The pointer handed back leads into aUnits, so it holds only as long as that container is
    // left unchanged.
    const auto it = aUnits.constFind(f->AsInteger());
    return it == aUnits.constEnd() ? nullptr : &*it;
}

// A line without a known unit is taken as entered in base units: at rate 1, a quantity of 5 stays
// 5.
Currency rateOf(const TClientDataSet& aLines, const TStockUnits& aUnits)
{
    const TStockUnit* u = unitOf(aLines, aUnits);
    return u ? u->rate : Currency(1);
}

// Keys for the inserted rows that still carry a temporary (negative) one, in row order.
void keyNewRows(TClientDataSet& aDataSet, int aTable, const TStockKeys& aKeys)
{
    // The rows are collected before one is edited: their number is needed for the reservation, and
    // a new key cannot disturb the walk.
    QList<TBookmark> rows;
    for (aDataSet.First(); !aDataSet.Eof(); aDataSet.Next()) {
        if (aDataSet.UpdateStatus() == usInserted &&
            aDataSet.FieldByName(u"F_AUTOID")->AsInteger() < 0)
            rows << aDataSet.GetBookmark();
    }
    // No keys are reserved when no row lacks one, as on a repeated save of lines keyed before.
    if (rows.isEmpty())
        return;
    const int last = aKeys(aTable, int(rows.size()));
    // aKeys answers the last key of the reserved block, so the first is counted back: 3 rows and
    // an answer of 120 give 118, 119 and 120.
    int key = last - int(rows.size()) + 1;
    for (const TBookmark& b : std::as_const(rows)) {
        aDataSet.GotoBookmark(b);
        aDataSet.Edit();
        aDataSet.FieldByName(u"F_AUTOID")->SetAsInteger(key++);
        aDataSet.Post();
    }
}

} // namespace stock_voucher_save

using namespace stock_voucher_save;

TStockKeys ServerStockKeys()
{
    return [](int aTable, int aCount) { return TAutoIDRuleClient().GetNewAutoID(aTable, aCount); };
}

QString TStockVoucherSave::Refusal(const TStockVoucherHeader& aHeader)
{
    if (!aHeader.hasDate)
        return u"日期不能为空"_s;
    // Both are needed: an ID left behind by an emptied box does not pass, nor does typed text that
    // belongs to no depot.
    if (aHeader.depotText.trimmed().isEmpty() || aHeader.depotID.isEmpty())
        return u"仓库不能为空"_s;
    return {};
}

void TStockVoucherSave::CopyVoucherHeaderToLine(TClientDataSet& aLines,
                                                const TStockVoucherHeader& aHeader,
                                                const TStockUnits& aUnits)
{
    // A line already being edited or inserted is carried on with; Edit is called just for one at
    // rest.
    if (aLines.State() != dsEdit && aLines.State() != dsInsert)
        aLines.Edit();
    if (!aHeader.id.trimmed().isEmpty())
        aLines.FieldByName(u"F_ID")->SetAsString(aHeader.id.trimmed());
    // A saved line keeps the day it was entered on.
    if (aLines.UpdateStatus() == usInserted || aLines.State() == dsInsert)
        aLines.FieldByName(u"F_DATE")->SetAsDateTime(aHeader.date);
    aLines.FieldByName(u"F_DEPOTID")->SetAsString(aHeader.depotID);
    if (!aHeader.workerID.isEmpty())
        aLines.FieldByName(u"F_WORKERID")->SetAsString(aHeader.workerID);
    // An empty type clears the field, unlike the number and the worker, where an empty header
    // value leaves the line's own.
    if (aHeader.type.isEmpty())
        aLines.FieldByName(u"F_TYPE")->Clear();
    else
        aLines.FieldByName(u"F_TYPE")->SetAsString(aHeader.type);
    // Line sets without a supplier column are passed over; where there is one, a null supplier
    // empties it.
    if (TField* supplier = aLines.FindField(u"F_SUPPLIERID")) {
        if (aHeader.supplierID.isNull())
            supplier->Clear();
        else
            supplier->SetValue(aHeader.supplierID);
    }
    // With a rate of 12, a unit price of 60 and 3 units, F_PRICE becomes 5 and F_AMOUNT 36. A zero
    // rate cannot divide: the price then stays as it was and the amount becomes 0.
    const Currency rate = rateOf(aLines, aUnits);
    if (!rate.isZero())
        aLines.FieldByName(u"F_PRICE")
            ->SetAsCurrency(lineFigure(aLines, u"F_GOODUNITPRICE") / rate);
    aLines.FieldByName(u"F_AMOUNT")->SetAsCurrency(rate * lineFigure(aLines, u"F_UNITAMOUNT"));
    aLines.Post();
}

OleVariant TStockVoucherSave::ChangeSet(TClientDataSet& aLines, const TClientDataSet& aLoaded,
                                        TStockMovement& aMovement, const TStockSheetKind& aKind,
                                        const TStockVoucherHeader& aHeader,
                                        const TStockUnits& aUnits, const TStockKeys& aKeys,
                                        QString& oMessage)
{
    oMessage.clear();
    aLines.CheckBrowseMode();
    // The movement starts over with the upload flag it already has, so a retry does not add to the
    // figures of the attempt before.
    aMovement.Begin(aMovement.upload);
    aMovement.MoveVoucherLines(aLines, aLoaded, aKind, [&](TClientDataSet& lines) {
        CopyVoucherHeaderToLine(lines, aHeader, aUnits);
    });
    // Every base quantity exactly as the unit gives it: four decimals may not hold it.
    for (aLines.First(); !aLines.Eof(); aLines.Next()) {
        // No value at all stops the save just as a differing one does. Half a unit at a rate of
        // 0.3333 makes 0.16665, one decimal more than Currency keeps.
        const std::optional<Currency> exact =
            ExactStockProduct(lineFigure(aLines, u"F_UNITAMOUNT"), rateOf(aLines, aUnits));
        if (!exact || *exact != lineFigure(aLines, u"F_AMOUNT")) {
            QString name = aLines.FindField(u"F_GOODSNAME")
                               ? aLines.FieldByName(u"F_GOODSNAME")->AsString()
                               : aLines.FieldByName(u"F_GOODSID")->AsString();
            oMessage =
                u"产品%1 计算库存出现异常！"_s.arg(name) + u"\r"_s + u"请检查，或重新保存。"_s;
            return {};
        }
    }
    try {
        // Keys are asked for after the quantity check, so a refused save uses none up.
        keyNewRows(aLines, aKind.lineTable, aKeys);
        for (aLines.First(); !aLines.Eof(); aLines.Next()) {
            // Lines that already bear the number are left alone, as an edit could bring an
            // unchanged line into the delta.
            if (aLines.FieldByName(u"F_SNID")->AsString() == aHeader.sn)
                continue;
            aLines.Edit();
            aLines.FieldByName(u"F_SNID")->SetAsString(aHeader.sn);
            aLines.Post();
        }
        // Stock rows are made anew by each attempt: they are keyed each time.
        keyNewRows(*aMovement.Stock(), 11, aKeys);
    } catch (const Exception& e) {
        // Line keys written before the failure stay in place, and keyNewRows passes over them at
        // the next attempt.
        oMessage = u"创建单据SNID号出现异常，\r请检查："_s + e.message();
        return {};
    }
    const OleVariant lines = aLines.ChangeCount() > 0 ? aLines.Delta() : OleVariant();
    const OleVariant stock = aMovement.Delta();
    if (lines.isNull() && stock.isNull()) {
        oMessage = u"请输入库存产品信息！"_s;
        return {};
    }
    // The journal is taken after the last check that can stop the save, so a stopped one leaves
    // the pending entries waiting.
    const OleVariant journal = aMovement.upload ? TKivLog::TakePending() : OleVariant();
    return TGetSaveAllRule::AppendTables(
        TGetSaveAllRule::GetSaveStructure(),
        {{aKind.table, lines}, {u"T_STORAGE"_s, stock}, {u"T_DATAUPLOADLOG"_s, journal}});
}

TStockSaveAnswer TStockVoucherSave::Save(
    TClientDataSet& aLines, const TClientDataSet& aLoaded, TStockMovement& aMovement,
    const TStockSheetKind& aKind, const TStockVoucherHeader& aHeader, const TStockUnits& aUnits,
    const TStockKeys& aKeys,
    const std::function<void(const QString&, const OleVariant&, int&, QString&)>& aSend)
{
    // This test comes before ChangeSet because ChangeSet already edits the lines.
    if (const QString refusal = Refusal(aHeader); !refusal.isEmpty())
        return {TStockSaveOutcome::Refused, refusal};
    QString message;
    const OleVariant set =
        ChangeSet(aLines, aLoaded, aMovement, aKind, aHeader, aUnits, aKeys, message);
    if (set.isNull())
        return {TStockSaveOutcome::Refused, message};
    // Starting at -1 makes a call that returns without setting the count a failure rather than a
    // success.
    int errors = -1;
    QString answer;
    try {
        if (aSend)
            aSend(aKind.kind, set, errors, answer);
        else
            TStockInDetailRuleClient().SaveByAllDelta(aKind.kind, set, errors, answer);
    } catch (const Exception& e) {
        // The answer may be lost after the server stored it: the lines keep their keys and
        // voucher number, so saving again is recognised and moves nothing twice.
        return {TStockSaveOutcome::NotSent, e.message()};
    } catch (const std::exception& e) {
        return {TStockSaveOutcome::NotSent, QString::fromUtf8(e.what())};
    }
    if (errors > 0 || errors == -1)
        return {TStockSaveOutcome::Failed, u"保存数据产生出错，请检查:"_s + answer};
    return {TStockSaveOutcome::Saved, answer};
}
