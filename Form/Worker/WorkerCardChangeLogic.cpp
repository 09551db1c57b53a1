/*
 * Holds one card change and the worker it concerns, and exchanges both with the server.
 * LoadWorkers must run first, as TakeWorker looks up the typed number in that list; LoadCardChange
 * opens a stored change or prepares a new one. TakeWorker fills in worker, shop and old card and
 * loads the worker's own record, into which Save puts the new card. Save then sends the changes of
 * both datasets in one call and reloads. Apart from Save, which reports a TSaved, the checking and
 * deleting methods return a message that is empty on success.
 */
#include "WorkerCardChangeLogic.h"
#include "WorkerChoices.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "SharedLookups.h"
#include "datamodules/CdsDSSMUnt.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/WorkerRuleClient.h"

using namespace Qt::StringLiterals;

namespace worker_card_change_logic {
namespace {

// The key table of the card changes.
constexpr int kCardChangeKeys = 98;
// The key a new change carries until its save.
const QString kNewKey = u"-10000"_s;

// A column the dataset lacks reads as empty text, just like a blank value, so callers need a
// single test for both.
QString text(TClientDataSet& aRows, const char16_t* aField)
{
    TField* f = aRows.FindField(QStringView(aField));
    return f ? f->AsString().trimmed() : QString();
}

} // namespace
} // namespace worker_card_change_logic

using namespace worker_card_change_logic;

TWorkerCardChangeLogic::TWorkerCardChangeLogic() = default;

// The time is appended so that the last day counts whole: "2024-05-31" becomes "2024-05-31
// 23:59:59". Callers therefore pass a date without a time.
OleVariant TWorkerCardChangeLogic::CardChanges(const QString& aShops, const QString& aStart,
                                               const QString& aEnd)
{
    return TWorkerRuleClient().GetWorkerCardChangeByDate(aShops, aStart, aEnd + u" 23:59:59"_s);
}

// Fetches the record afresh, deletes it in the local copy and sends that deletion as the delta.
// The worker part is passed empty, so this call carries no change to the worker's card.
QString TWorkerCardChangeLogic::DeleteCardChange(const QString& aID)
{
    TClientDataSet change;
    change.SetData(TWorkerRuleClient().GetWorkerCardChangeByID(aID));
    // Happens for instance when another station has deleted the change since the list was loaded.
    if (change.RecordCount() != 1)
        return u"未找到要删除的数据,可能已经删除了!"_s;
    change.Delete();
    int errors = 0;
    QString message;
    TWorkerRuleClient().SaveWorkerCardChange(change.Delta(), OleVariant(), errors, message);
    return errors != 0 ? u"保存失败:"_s + message : QString();
}

void TWorkerCardChangeLogic::LoadWorkers(bool aAllShops)
{
    LoadChoosableWorkers(cdsSelectWorker, aAllShops);
}

// For a new change the server is asked for the placeholder key, which supplies the columns, and a
// row with the defaults is appended. Posting that row already counts as a change, which is why
// Save tests separately for an untouched one.
void TWorkerCardChangeLogic::LoadCardChange(const QString& aID)
{
    m_id = aID.trimmed();
    // Drops the worker of the previous change, so that a later Save cannot write a card into his
    // record.
    cdsWorker.Close();
    cdsCardChange.SetData(TWorkerRuleClient().GetWorkerCardChangeByID(IsNew() ? kNewKey : m_id));
    if (!IsNew())
        return;
    cdsCardChange.Append();
    cdsCardChange.FieldByName(u"F_ID")->SetAsString(kNewKey);
    cdsCardChange.FieldByName(u"F_MONEY")->SetAsCurrency(Currency());
    if (!gShopID.isEmpty())
        cdsCardChange.FieldByName(u"F_SHOPID")->SetAsString(gShopID);
    cdsCardChange.FieldByName(u"F_USERNAME")->SetAsString(gUserName);
    cdsCardChange.FieldByName(u"F_DATETIME")
        ->SetAsDateTime(TDateTime::fromDate(Clock::currentDate()));
    cdsCardChange.Post();
}

// The record stores the archives ID; this turns it into the number the user types. If no number is
// found, the ID itself is returned.
QString TWorkerCardChangeLogic::RecordWorkerNumber()
{
    const QString archive = text(cdsCardChange, u"F_WORKERID");
    if (archive.isEmpty())
        return {};
    TClientDataSet all;
    // Searching a clone leaves the current row of cdsSelectWorker alone, and with the filter off
    // it also finds rows a filter hides.
    all.CloneCursor(&cdsSelectWorker, true);
    all.SetFiltered(false);
    if (all.Locate(u"F_ARCHIVESID"_s, OleVariant(archive)))
        return text(all, u"F_ID");
    // A worker outside the list (left since) still shows his number.
    const QString number = FindWorkerIDByArchivesID(archive);
    return number.isEmpty() ? archive : number;
}

// Expects the number, not the archives ID, and returns an empty text on success. The record is
// left in edit state; takeTyped or Save posts it.
QString TWorkerCardChangeLogic::TakeWorker(const QString& aNumber)
{
    const QString number = aNumber.trimmed();
    if (number.isEmpty() || !cdsSelectWorker.Locate(u"F_ID"_s, OleVariant(number)))
        return u"员工编号["_s + number + u"]不存在!"_s;
    const QString archive = text(cdsSelectWorker, u"F_ARCHIVESID");
    cdsCardChange.Edit();
    cdsCardChange.FieldByName(u"F_WORKERID")->SetAsString(archive);
    cdsCardChange.FieldByName(u"F_SHOPID")->SetAsString(text(cdsSelectWorker, u"F_SHOPID"));
    cdsWorker.SetData(TWorkerRuleClient().GetByID(archive));
    if (cdsWorker.IsEmpty()) {
        cdsWorker.Close();
        return u"输入的工号未找到,请重新输入."_s;
    }
    // The old card is the one the server holds for the worker now, not something the user types.
    cdsCardChange.FieldByName(u"F_OLDCARDID")->SetAsString(text(cdsWorker, u"F_CARDID"));
    return {};
}

// Looks through the hand tags held locally first, then asks the server about the workers. A blank
// card passes, and the tag check is skipped while that dataset is not open.
QString TWorkerCardChangeLogic::CheckNewCard(const QString& aCard)
{
    const QString card = aCard.trimmed();
    if (card.isEmpty())
        return {};
    if (TClientDataSet* tags = CdsDataSet(&TCdsDSSM::cdsHandBrand); tags && tags->Active()) {
        TClientDataSet all;
        all.CloneCursor(tags, true);
        all.SetFiltered(false);
        for (all.First(); !all.Eof(); all.Next())
            if (text(all, u"F_CARDID") == card)
                return u"卡号:"_s + card + u"已经被手牌占用！"_s;
    }
    QString holder;
    if (TWorkerRuleClient().CheckCardIdIsUsed(RecordWorkerNumber(), card, holder))
        return u"卡号:"_s + card + u"已经被"_s + holder + u"号员工使用！"_s;
    return {};
}

TWorkerCardChangeLogic::TSaved TWorkerCardChangeLogic::Save(QString& oMessage)
{
    oMessage.clear();
    cdsCardChange.CheckBrowseMode();
    // A new change that names nothing yet has only its defaults: nothing to save.
    const bool untouched = IsNew() && text(cdsCardChange, u"F_WORKERID").isEmpty() &&
                           text(cdsCardChange, u"F_NEWCARDID").isEmpty() &&
                           text(cdsCardChange, u"F_REMARK").isEmpty() &&
                           cdsCardChange.FieldByName(u"F_MONEY")->AsCurrency().isZero();
    if (cdsCardChange.ChangeCount() == 0 || untouched)
        return TSaved::Nothing;
    // cdsWorker is open after TakeWorker and closed by LoadCardChange, so editing a stored change
    // leaves the worker's record alone. With card "A1" on the worker and "B2" typed, his record
    // gets "B2"; a blank or equal card changes nothing.
    const QString card = text(cdsCardChange, u"F_NEWCARDID");
    if (!card.isEmpty() && cdsWorker.Active() && !cdsWorker.IsEmpty() &&
        text(cdsWorker, u"F_CARDID") != card) {
        cdsWorker.Edit();
        cdsWorker.FieldByName(u"F_CARDID")->SetAsString(card);
        cdsWorker.Post();
    }
    const OleVariant workerDelta =
        cdsWorker.Active() && cdsWorker.ChangeCount() > 0 ? cdsWorker.Delta() : OleVariant();
    // The real key is drawn just before sending, so an abandoned entry uses none. After a refused
    // save the row already carries its key, and the next try keeps it.
    if (IsNew() && text(cdsCardChange, u"F_ID") == kNewKey) {
        cdsCardChange.Edit();
        cdsCardChange.FieldByName(u"F_ID")->SetAsString(
            TAutoIDRuleClient().GetNewStringIDByShop(kCardChangeKeys, gShopID));
        cdsCardChange.Post();
    }
    int errors = 0;
    QString message;
    TWorkerRuleClient().SaveWorkerCardChange(cdsCardChange.Delta(), workerDelta, errors, message);
    // A refusal skips the reload, so the entered values remain for another try.
    if (errors != 0) {
        oMessage = u"保存失败:"_s + message;
        return TSaved::Refused;
    }
    // m_id is not set to the key just drawn, so after a new change this prepares the next new one;
    // a stored change is read again.
    LoadCardChange(m_id);
    return TSaved::Saved;
}
