/*
 * Records purchases and uses of counted items and keeps each member's remaining count in step. A
 * save or delete reads the member's counts afresh, adjusts that local copy and sends it in one
 * call with the purchase or use row, so both deltas travel together. Only after success are
 * used-up cards dropped. With IsDataUpLoad set, deletions also write journal rows through TKivLog,
 * whose pending rows are shared state and are therefore started anew before each deletion.
 * Exceptions in these saves and deletes end as the message of the answer.
 */
#include "TimeCardLogic.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include <QComboBox>

#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/GoodsRuleClient.h"
#include "proxies/MemberCostRuleClient.h"
#include "proxies/SupplementAmountRuleClient.h"

#include "Currency.h"
#include "Exception.h"
#include "KivDeskRoutines.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SupplementOnlineRecharge.h"
#include "WindowServices.h"
#include "journal/KivLog.h"

using namespace Qt::StringLiterals;

namespace {

// Table numbers of the key counters: purchases and remaining counts.
constexpr int kPurchaseTable = 5;
constexpr int kCountTable = 6;
// Uses take their keys from a counter of their own, see SaveUse.
constexpr int kUseTable = 4;

// A missing field, a null and a blank text all read as empty. That lets locateCard match a card
// whose worker was never set against an empty worker.
QString timeCardText(TClientDataSet& aDs, const char16_t* aName)
{
    TField* f = aDs.FindField(QString::fromUtf16(aName));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The member's card of an item and worker in aCounts (positioned on it), or false.
bool locateCard(TClientDataSet& aCounts, const QString& aMember, const QString& aItem,
                const QString& aWorker)
{
    // All three values must match, so an empty worker finds only a card without a worker. On
    // success the cursor stays on the card, which moveCard and journalRow then work on; the search
    // must directly precede them.
    for (aCounts.First(); !aCounts.Eof(); aCounts.Next())
        if (timeCardText(aCounts, u"F_MEMBERID") == aMember &&
            timeCardText(aCounts, u"F_GOODSID") == aItem &&
            timeCardText(aCounts, u"F_WORKERID") == aWorker)
            return true;
    return false;
}

// Changes the card the cursor stands on. The amount is signed: 10 left and a move of -3 leave 7.
// Callers take off by passing Currency() minus the amount.
void moveCard(TClientDataSet& aCounts, Currency aBy)
{
    aCounts.Edit();
    aCounts.FieldByName(u"F_AMOUNT")
        ->SetAsCurrency(aCounts.FieldByName(u"F_AMOUNT")->AsCurrency() + aBy);
    aCounts.Post();
}

// Called only after a stored save, so its message is dropped rather than shown as a failure of
// that save. An exception still reaches the caller's catch, with ok already true.
void dropEmptyCards()
{
    QString ignored;
    TClientRuleClient().DeleteMemberAmountIsZero(ignored);
}

// A journal row of a deletion for the upload (with IsDataUpLoad), only for a row that came
// from the upload (its F_TRANSMITGROUP set).
void journalRow(TClientDataSet& aRow, const QString& aTable, const QString& aOperation)
{
    if (!gSystemParameter.IsDataUpLoad || timeCardText(aRow, u"F_TRANSMITGROUP").isEmpty())
        return;
    // Takes the key from the current row, so it has to be called before that row is deleted.
    TKivLog::CreateDataUploadLog(aTable, timeCardText(aRow, u"F_AUTOID"), aOperation, QString());
}

} // namespace

OleVariant TTimeCardLogic::AllCounts()
{
    return TClientRuleClient().GetVMemberAmount();
}

OleVariant TTimeCardLogic::RemainingByShops(const QString& aShops, bool aIncludeUsedUp)
{
    return TClientRuleClient().GetVMenberByTimeDataByShopID(aShops, aIncludeUsedUp);
}

OleVariant TTimeCardLogic::Member(const QString& aID)
{
    return TClientRuleClient().GetVByID(aID);
}

// These are the rows the saves and deletes load, adjust and send back. ShownCounts comes from a
// different call and is not used for saving.
OleVariant TTimeCardLogic::Counts(const QString& aID)
{
    return TClientRuleClient().GetMemberAmountByID(aID);
}

OleVariant TTimeCardLogic::ShownCounts(const QString& aID)
{
    return TClientRuleClient().GetVMemberAmountByID(aID);
}

OleVariant TTimeCardLogic::Items()
{
    return TGoodsRuleClient().GetVAll(false, false);
}

OleVariant TTimeCardLogic::Purchase(int aAutoID)
{
    return TSupplementAmountRuleClient().GetByAutoID(aAutoID);
}

// Changes aCounts only; sending its delta is up to the caller. aPurchase must stand on the
// purchase row. With 10 left and 5 bought, an existing card goes to 15; without a card for the
// same member, item and worker, a new one starts at 5.
void TTimeCardLogic::AddToCounts(TClientDataSet& aCounts, TClientDataSet& aPurchase)
{
    const QString member = timeCardText(aPurchase, u"F_MEMBERID");
    const QString item = timeCardText(aPurchase, u"F_GOODSID");
    const QString worker = timeCardText(aPurchase, u"F_WORKERID");
    const Currency amount = aPurchase.FieldByName(u"F_AMOUNT")->AsCurrency();
    if (locateCard(aCounts, member, item, worker)) {
        moveCard(aCounts, amount);
        return;
    }
    aCounts.Append();
    aCounts.FieldByName(u"F_AUTOID")
        ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kCountTable, 1)));
    aCounts.FieldByName(u"F_MEMBERID")->SetValue(OleVariant(member));
    aCounts.FieldByName(u"F_GOODSID")->SetValue(OleVariant(item));
    // Without a worker the field stays unset, which locateCard reads as empty and finds again at
    // the next purchase.
    if (!worker.isEmpty())
        aCounts.FieldByName(u"F_WORKERID")->SetValue(OleVariant(worker));
    aCounts.FieldByName(u"F_AMOUNT")->SetAsCurrency(amount);
    aCounts.Post();
}

TTimeCardLogic::TAnswer TTimeCardLogic::SavePurchase(TClientDataSet& aPurchase)
{
    TAnswer a;
    try {
        if (aPurchase.State() == dsEdit || aPurchase.State() == dsInsert)
            aPurchase.Post();
        // A gift is recorded without price.
        if (aPurchase.FieldByName(u"F_ISPRESENT")->AsInteger() == 1 &&
            !aPurchase.FieldByName(u"F_PRICE")->AsCurrency().isZero()) {
            aPurchase.Edit();
            aPurchase.FieldByName(u"F_PRICE")->SetAsCurrency(Currency());
            aPurchase.Post();
        }
        // Zero, negative or unset keys mean the purchase has none yet. The key is fetched once and
        // stays in the row, so another try after a refusal keeps it.
        if (aPurchase.FieldByName(u"F_AUTOID")->AsInteger() <= 0) {
            aPurchase.Edit();
            aPurchase.FieldByName(u"F_AUTOID")
                ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kPurchaseTable, 1)));
            aPurchase.Post();
        }
        // Read anew on each call and thrown away afterwards, so trying again after a refusal does
        // not add the amount twice.
        TClientDataSet counts;
        counts.SetData(Counts(timeCardText(aPurchase, u"F_MEMBERID")));
        AddToCounts(counts, aPurchase);
        // Starts as a failure: only a call that sets it to 0 counts as stored.
        int errors = -1;
        TSupplementAmountRuleClient().Save(aPurchase.Delta(), counts.Delta(), errors, a.message);
        a.ok = errors == 0;
        if (a.ok) {
            // The stored row leaves the change log, so a later save of the same dataset does not
            // send it again.
            aPurchase.MergeChangeLog();
            dropEmptyCards();
            // The door of the venue opens for the guest who bought his card.
            TSupplementOnlineRecharge::RunOpenDoor(stationFolder());
        }
    } catch (const std::exception& e) {
        a.message = exceptionMessage(e);
    }
    return a;
}

OleVariant TTimeCardLogic::Purchases(const QString& aStart, const QString& aEnd)
{
    return TSupplementAmountRuleClient().GetVByBetweenDate(aStart, aEnd);
}

OleVariant TTimeCardLogic::Uses(const QString& aStart, const QString& aEnd)
{
    return TMemberCostRuleClient().GetVByBetweenDate(aStart, aEnd);
}

OleVariant TTimeCardLogic::Use(int aAutoID)
{
    return TMemberCostRuleClient().GetByAutoID(aAutoID);
}

TTimeCardLogic::TAnswer TTimeCardLogic::DeletePurchase(int aAutoID)
{
    TAnswer a;
    try {
        TClientDataSet purchase;
        purchase.SetData(Purchase(aAutoID));
        if (purchase.IsEmpty()) {
            a.ok = true; // deleted meanwhile on another station: only the list row goes
            return a;
        }
        const QString member = timeCardText(purchase, u"F_MEMBERID");
        TClientDataSet counts;
        counts.SetData(Counts(member));
        // Starts with an empty journal, so that only rows of this deletion are committed below.
        if (gSystemParameter.IsDataUpLoad)
            TKivLog::Start();
        // The card may be gone already, for instance used up and dropped. The purchase is then
        // deleted without any change to the counts.
        if (locateCard(counts, member, timeCardText(purchase, u"F_GOODSID"),
                       timeCardText(purchase, u"F_WORKERID"))) {
            // Takes the bought amount off again: with 12 left and a purchase of 10, 2 remain.
            moveCard(counts, Currency() - purchase.FieldByName(u"F_AMOUNT")->AsCurrency());
            journalRow(counts, u"T_MEMBERAMOUNT"_s, u"删除护理购买"_s);
        }
        // Must stand before the delete, as the journal row needs the key of the purchase.
        journalRow(purchase, u"T_SUPPLEMENTAMOUNT"_s, u"删除护理购买"_s);
        purchase.Delete();
        int errors = -1;
        TSupplementAmountRuleClient().Save(purchase.Delta(), counts.Delta(), errors, a.message);
        a.ok = errors == 0;
        if (a.ok) {
            // The deletion is stored: its journal follows it to the upload.
            if (gSystemParameter.IsDataUpLoad) {
                // Caught here on its own because the deletion is already stored: a failed commit
                // is only logged, the answer stays ok and the used-up cards are still dropped.
                try {
                    TKivLog::Commit();
                } catch (const std::exception& e) {
                    LogError(u"删除护理购买的上传日志未提交: "_s + exceptionMessage(e));
                }
            }
            dropEmptyCards();
        } else if (gSystemParameter.IsDataUpLoad) {
            TKivLog::Start(); // nothing was deleted: its journal rows go
        }
    } catch (const std::exception& e) {
        a.message = exceptionMessage(e);
    }
    return a;
}

// aCardWorker names the worker on the card to be charged and is passed apart from the use row,
// whose own F_WORKERID may differ, for example when the card has no worker. The checks for a card
// and for enough left come before a key is fetched, so a refusal uses up no key.
TTimeCardLogic::TAnswer TTimeCardLogic::SaveUse(TClientDataSet& aUse, const QString& aCardWorker)
{
    TAnswer a;
    try {
        if (aUse.State() == dsEdit || aUse.State() == dsInsert)
            aUse.Post();
        const QString member = timeCardText(aUse, u"F_MEMBERID");
        const Currency amount = aUse.FieldByName(u"F_AMOUNT")->AsCurrency();
        TClientDataSet counts;
        counts.SetData(Counts(member));
        if (!locateCard(counts, member, timeCardText(aUse, u"F_GOODSID"), aCardWorker)) {
            a.message = u"您没有购买该项目,请检查!"_s;
            return a;
        }
        // Using exactly what is left is allowed: with 3 left, a use of 3 passes and brings the
        // card to 0, while a use of 4 is refused.
        if (counts.FieldByName(u"F_AMOUNT")->AsCurrency() < amount) {
            a.message = u"您的次数已不足,请检查!"_s;
            return a;
        }
        if (aUse.FieldByName(u"F_AUTOID")->AsInteger() <= 0) {
            aUse.Edit();
            aUse.FieldByName(u"F_AUTOID")
                ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kUseTable, 1)));
            aUse.Post();
        }
        // Alters only the local copy; the remaining count and the use reach the server in the same
        // call below.
        moveCard(counts, Currency() - amount);
        int errors = -1;
        // The empty third argument is the place where DeleteUse hands over its journal; recording
        // a use writes none.
        TMemberCostRuleClient().Save(aUse.Delta(), counts.Delta(), OleVariant(), errors, a.message);
        a.ok = errors == 0;
        if (a.ok) {
            aUse.MergeChangeLog();
            dropEmptyCards();
        }
    } catch (const std::exception& e) {
        a.message = exceptionMessage(e);
    }
    return a;
}

TTimeCardLogic::TAnswer TTimeCardLogic::DeleteUse(int aAutoID)
{
    TAnswer a;
    try {
        TClientDataSet use;
        use.SetData(Use(aAutoID));
        if (use.IsEmpty()) {
            a.ok = true; // deleted meanwhile on another station: only the list row goes
            return a;
        }
        const QString member = timeCardText(use, u"F_MEMBERID");
        const QString item = timeCardText(use, u"F_GOODSID");
        const QString worker = timeCardText(use, u"F_WORKERID");
        const Currency amount = use.FieldByName(u"F_AMOUNT")->AsCurrency();
        TClientDataSet counts;
        counts.SetData(Counts(member));
        if (gSystemParameter.IsDataUpLoad)
            TKivLog::Start();
        // The use does not say which card was charged, so the card of its own worker is tried
        // first and then the one without a worker. The first hit leaves the cursor on the card
        // that gets the amount back.
        if (locateCard(counts, member, item, worker) ||
            (!worker.isEmpty() && locateCard(counts, member, item, QString()))) {
            moveCard(counts, amount);
            journalRow(counts, u"T_MEMBERAMOUNT"_s, u"删除护理消费"_s);
        } else {
            // A card used up to 0 has been dropped, so it is created again with just the amount
            // given back: deleting a use of 3 gives a card with 3. It gets a new key, and no
            // journal row is written for it.
            counts.Append();
            counts.FieldByName(u"F_AUTOID")
                ->SetValue(OleVariant(TAutoIDRuleClient().GetNewAutoID(kCountTable, 1)));
            counts.FieldByName(u"F_MEMBERID")->SetValue(OleVariant(member));
            counts.FieldByName(u"F_GOODSID")->SetValue(OleVariant(item));
            if (!worker.isEmpty())
                counts.FieldByName(u"F_WORKERID")->SetValue(OleVariant(worker));
            counts.FieldByName(u"F_AMOUNT")->SetAsCurrency(amount);
            counts.Post();
        }
        // Written while the row still exists, since its key is read from it.
        journalRow(use, u"T_MEMBERCOST"_s, u"删除护理消费"_s);
        use.Delete();
        // The journal rows go in the same call as the deletion.
        const OleVariant journal =
            gSystemParameter.IsDataUpLoad ? TKivLog::TakePending() : OleVariant();
        int errors = -1;
        // The journal travels as an argument here, so unlike DeletePurchase no commit follows, and
        // a refusal needs no clearing.
        TMemberCostRuleClient().Save(use.Delta(), counts.Delta(), journal, errors, a.message);
        a.ok = errors == 0;
        if (a.ok)
            dropEmptyCards();
    } catch (const std::exception& e) {
        a.message = exceptionMessage(e);
    }
    return a;
}

// Refills the box from the start, so it can be called repeatedly. The empty first entry means no
// worker and is the only one while the shared worker list is absent or closed. The text shows id
// and name, the item data holds the id alone.
void FillTimeCardWorkers(QComboBox* aBox)
{
    aBox->clear();
    aBox->addItem(QString(), QString());
    if (TClientDataSet* workers = CdsDataSet(&TCdsDSSM::cdsWorkerNatural);
        workers && workers->Active()) {
        // Walks a copy, so the cursor of the shared worker list stays where its other users left
        // it.
        TClientDataSet copy;
        copy.SetData(workers->Data());
        for (copy.First(); !copy.Eof(); copy.Next())
            aBox->addItem(copy.FieldByName(u"F_ID")->AsString() + u' ' +
                              copy.FieldByName(u"F_NAME")->AsString(),
                          copy.FieldByName(u"F_ID")->AsString());
    }
}
