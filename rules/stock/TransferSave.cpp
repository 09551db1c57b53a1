/*
 * Checks a transfer's header, writes it into the lines, turns each line into one stock decrease
 * and one equal increase, and sends lines, stock changes and journal in one call. Save runs in a
 * fixed order: refusal checks, dropping lines without an item, filling and counting, issuing keys,
 * then sending. Both datasets are changed in place, so an early return leaves the work done so far
 * on them. The outcome tells the caller how far the attempt got.
 */
#include "TransferSave.h"

#include "journal/KivLog.h"
#include "proxies/AttemperRuleClient.h"

#include "Exception.h"
#include "dataset/ClientDataSet.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace transfer_save {

// A missing field and a null one both count as zero, so callers can calculate without checking
// first.
Currency figureOf(const TClientDataSet& ds, QStringView field)
{
    const TField* f = ds.FindField(field);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

// Issues server keys of aTable to the rows that still carry a temporary one; a key issued by
// an earlier attempt stays.
void keyTemporaryRows(TClientDataSet& ds, int aTable, const TStockKeys& aKeys)
{
    // The rows are collected before any edit because the whole block of keys is requested at once
    // and its size must be known.
    QList<TBookmark> rows;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.UpdateStatus() == usInserted && ds.FieldByName(u"F_AUTOID")->AsInteger() < 0)
            rows << ds.GetBookmark();
    if (rows.isEmpty())
        return;
    // aKeys answers the last key of the block, so the first is counted back from it: 3 rows and an
    // answer of 120 give 118, 119 and 120.
    const int last = aKeys(aTable, int(rows.size()));
    int key = last - int(rows.size()) + 1;
    for (const TBookmark& b : std::as_const(rows)) {
        ds.GotoBookmark(b);
        ds.Edit();
        ds.FieldByName(u"F_AUTOID")->SetAsInteger(key++);
        ds.Post();
    }
}

} // namespace transfer_save

using namespace transfer_save;

QString TTransferSave::Refusal(const TTransferHeader& aHeader)
{
    if (!aHeader.hasDate)
        return u"日期不能为空！"_s;
    if (aHeader.depotFromText.trimmed().isEmpty())
        return u"调拨仓库不能为空！"_s;
    if (aHeader.depotToText.trimmed().isEmpty())
        return u"目标仓库不能为空！"_s;
    // Both depot and shop must match to be refused; the same depot ID under two different shops
    // passes.
    if (aHeader.depotFrom == aHeader.depotTo && aHeader.shopFrom == aHeader.shopTo)
        return u"不能对同一商店的同一仓库进行调拨！"_s;
    return {};
}

TStockSaveAnswer
TTransferSave::Save(TClientDataSet& aLines, TStockMovement& aMovement,
                    const TTransferHeader& aHeader, const TStockUnits& aUnits,
                    const TStockKeys& aKeys,
                    const std::function<void(const OleVariant&, const OleVariant&,
                                             const OleVariant&, int&, QString&)>& aSend)
{
    if (const QString refusal = Refusal(aHeader); !refusal.isEmpty())
        return {TStockSaveOutcome::Refused, refusal};
    aLines.CheckBrowseMode();
    // Delete makes the following row current, so Next is called only for a row that stays;
    // otherwise a line would be skipped.
    for (aLines.First(); !aLines.Eof();) {
        if (aLines.FieldByName(u"F_GOODSID")->AsString().trimmed().isEmpty())
            aLines.Delete();
        else
            aLines.Next();
    }
    // With nothing changed the refusal text is empty, so the caller has no message to show.
    if (aLines.ChangeCount() == 0)
        return {TStockSaveOutcome::Refused, {}};
    // Every attempt starts from the stock rows as loaded: a second save after a refused one
    // counts each line once.
    aMovement.operation = u"开调拨单"_s;
    aMovement.journalAlways = true;
    aMovement.Begin(aMovement.upload);
    int i = 0;
    for (aLines.First(); !aLines.Eof(); aLines.Next(), ++i) {
        aLines.Edit();
        // Temporary keys are spread by position, -10000 for the first line and -9999 for the
        // second, and stay negative so that keyTemporaryRows finds them.
        if (aLines.FieldByName(u"F_AUTOID")->AsInteger() < 0)
            aLines.FieldByName(u"F_AUTOID")->SetAsInteger(-10000 + i);
        if (!aHeader.id.trimmed().isEmpty())
            aLines.FieldByName(u"F_ID")->SetAsString(aHeader.id.trimmed());
        if (!aHeader.shopFrom.isEmpty())
            aLines.FieldByName(u"F_SHOPID")->SetAsString(aHeader.shopFrom);
        if (!aHeader.shopTo.isEmpty())
            aLines.FieldByName(u"F_SHOPIDTO")->SetAsString(aHeader.shopTo);
        aLines.FieldByName(u"F_DEPOTIDFROM")->SetAsString(aHeader.depotFrom);
        aLines.FieldByName(u"F_DEPOTIDTO")->SetAsString(aHeader.depotTo);
        aLines.FieldByName(u"F_DATE")->SetAsDateTime(aHeader.date);
        if (!aHeader.workerID.isEmpty())
            aLines.FieldByName(u"F_WORKERID")->SetAsString(aHeader.workerID);
        const TField* unit = aLines.FindField(u"F_GOODUNITAUTOID");
        // A line without a unit counts at rate 1. With rate 12, a unit price of 24 gives a price
        // of 2 and a unit amount of 3 gives an amount of 36. A zero rate leaves F_PRICE as it was,
        // avoiding the division.
        const Currency rate =
            unit && !unit->IsNull() ? aUnits.value(unit->AsInteger()).rate : Currency(1);
        if (!rate.isZero())
            aLines.FieldByName(u"F_PRICE")
                ->SetAsCurrency(figureOf(aLines, u"F_GOODUNITPRICE") / rate);
        const std::optional<Currency> amount =
            ExactStockProduct(figureOf(aLines, u"F_UNITAMOUNT"), rate);
        // Cancel drops only this line's edit and keeps the row current, so its item can still be
        // named; lines before it remain posted.
        if (!amount) {
            aLines.Cancel();
            return {TStockSaveOutcome::Refused, u"产品%1 计算库存出现异常！"_s.arg(
                                                    aLines.FieldByName(u"F_GOODSID")->AsString()) +
                                                    u"\r"_s + u"请检查，或重新保存。"_s};
        }
        aLines.FieldByName(u"F_AMOUNT")->SetAsCurrency(*amount);
        aLines.Post();
        const QString goods = aLines.FieldByName(u"F_GOODSID")->AsString().trimmed();
        aMovement.LocateOrCreateStockRow(goods, aHeader.depotFrom, aHeader.shopFrom);
        aMovement.ApplyStockDelta(u"F_ATTEMPER"_s, -*amount);
        aMovement.LocateOrCreateStockRow(goods, aHeader.depotTo, aHeader.shopTo);
        aMovement.ApplyStockDelta(u"F_ATTEMPER"_s, *amount);
    }
    try {
        // Keys are requested only after every line has been calculated, so a line refused above
        // uses up none.
        keyTemporaryRows(aLines, 24, aKeys);
        for (aLines.First(); !aLines.Eof(); aLines.Next()) {
            // Lines already carrying this number are not edited again.
            if (aLines.FieldByName(u"F_SNID")->AsString() == aHeader.sn)
                continue;
            aLines.Edit();
            aLines.FieldByName(u"F_SNID")->SetAsString(aHeader.sn);
            aLines.Post();
        }
        keyTemporaryRows(*aMovement.Stock(), 11, aKeys);
    } catch (const Exception& e) {
        return {TStockSaveOutcome::Refused, u"有错误产生, 请检查!"_s + e.message()};
    }
    const OleVariant journal = aMovement.upload ? TKivLog::TakePending() : OleVariant();
    // Starts at -1 so that a send which returns without setting it is reported as Failed, not
    // Saved.
    int errors = -1;
    QString answer;
    try {
        if (aSend)
            aSend(aLines.Delta(), aMovement.Delta(), journal, errors, answer);
        else
            TAttemperRuleClient().Save(aLines.Delta(), aMovement.Delta(), journal, errors, answer);
    } catch (const Exception& e) {
        // An exception from the call gives NotSent, while a call that returns a nonzero count
        // gives Failed with the server's own text.
        return {TStockSaveOutcome::NotSent, u"有错误产生, 请检查!"_s + e.message()};
    }
    if (errors != 0)
        return {TStockSaveOutcome::Failed, u"有错误产生, 请检查!"_s + answer};
    return {TStockSaveOutcome::Saved, answer};
}
