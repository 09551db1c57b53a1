/*
 * Checks and prepares recharges, card refunds and later edits of a recharge's sellers, then sends
 * each as one change set of dataset deltas to the rule server. A recharge goes through SaveAdd,
 * which lets PrepareAdd work the recharge, member, timed item, seller, debt and payment rows
 * before anything is sent. Recharges and refunds keep their built change set in a shared store
 * under the recharge id, so a repeat sends the same set instead of adding the amount to the
 * balance again. After a successful save the change logs are merged, and recharges and refunds
 * also run the after-commit steps. The helpers take a closed dataset as empty and a missing field
 * as blank or zero, and the callers lean on that.
 */
#include "Kiv.SupplementLogic.h"

#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.MoneyLog.h"
#include "SharedLookups.h"

#include "AppInfo.h"
#include "DateTime.h"
#include "Gbk.h"
#include "GetSaveAllRule.h"
#include "MoneyRounding.h"
#include "NewRowIds.h"
#include "ParameterRecord.h"
#include "Rights.h"
#include "RuleTalk.h"
#include "dataset/ClientDataSet.h"
#include "journal/KivLog.h"
#include "proxies/ArrearageRuleClient.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/MicroPayRuleClient.h"
#include "proxies/SupplementRuleClient.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <vector>

using namespace Qt::StringLiterals;

namespace KivSupplementLogic {

constexpr int kSupplementTable = 1;
constexpr int kSupplementByTimeTable = 19;
constexpr int kMemberByTimeTable = 20;
constexpr int kClientTable = 33;
constexpr int kSupplementWorkerTable = 38;
constexpr int kSupplementPaymentTable = 119;

// A start or end date with this text counts as not entered. PrepareAdd tests for it as well as for
// an empty text before it adds the dates to the remark.
const QString kEmptyDate = u"    -  -  "_s;
// Stored in F_SUPPLEMENTTYPE and compared again in PrepareAdd, where it switches off the credit,
// spending limit and recharge count steps. A changed wording would no longer match rows stored
// with the old one.
const QString kTopUp = u"补充"_s;
// Serves both as the refund row's F_SUPPLEMENTTYPE and as the action name in the balance log.
const QString kRefund = u"退卡返现"_s;

// The rebate question: the rules' talk unless a test installs its own.
std::function<bool(const QString&)>& rebateQuestion()
{
    // Answers No by default, so a rebate out of range stops the save unless somebody agrees to it.
    static std::function<bool(const QString&)> ask{
        [](const QString& aText) { return ruleAsk(aText, RuleDefault::No, RuleTone::Info); }};
    return ask;
}

// The hooks live in a function-local static, built at first use. Each may be unset, so takeOne,
// setKey and endNew test theirs before the call and do nothing without it.
TSupplementLogic::TSnapshots& snapshots()
{
    static TSupplementLogic::TSnapshots s;
    return s;
}

void takeOne()
{
    if (snapshots().TakeOne)
        snapshots().TakeOne();
}
void setKey(const QString& aKey)
{
    if (snapshots().SetKeyID)
        snapshots().SetKeyID(aKey, u"充值"_s);
}
// Told false when the server refuses a set and true after a stored one. The returns for a failed
// check, which come before the sending, do not call it.
void endNew(bool aOk)
{
    if (snapshots().EndNew)
        snapshots().EndNew(aOk);
}

// A null pointer counts as a closed dataset. This lets callers pass optional datasets straight
// through supDelta, supMerge and keyNewRows without a test of their own.
bool supOpen(const TClientDataSet* ds)
{
    return ds && ds->Active();
}
bool supRows(const TClientDataSet* ds)
{
    return supOpen(ds) && !ds->IsEmpty();
}
// A missing field, a null and a text of blanks all come back as the empty string, so a caller
// cannot tell them apart here.
QString supText(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}
// A missing or null field reads as zero. Where "not set" must differ from "set to 0", the text has
// to be tested first, as CheckClientIsUsed does with F_ALLOWRECHARGED.
Currency supMoney(const TClientDataSet& ds, QStringView aField)
{
    const TField* f = ds.FindField(aField);
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}
// A field the dataset lacks is skipped without an error, so a misspelt field name shows up only as
// a value that was not stored.
void supSetText(TClientDataSet& ds, QStringView aField, const QString& aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetAsString(aValue);
}
// Skips a missing field silently, like supSetText. PrepareAdd compares the balance after writing
// it for this reason.
void supSetMoney(TClientDataSet& ds, QStringView aField, Currency aValue)
{
    if (TField* f = ds.FindField(aField))
        f->SetAsCurrency(aValue);
}
// Can be called again on a row already being edited or inserted; the pending values stay.
void supEdit(TClientDataSet& ds)
{
    if (ds.State() != dsEdit && ds.State() != dsInsert)
        ds.Edit();
}
// Does nothing on a row that is only being browsed, so it can stand before any reading of the
// delta.
void supPost(TClientDataSet& ds)
{
    if (ds.State() == dsEdit || ds.State() == dsInsert)
        ds.Post();
}
// Half away from zero to whole cents.
Currency cents(Currency c)
{
    // The raw value counts ten-thousandths, so 100 of them make a cent. For 88.5050 the raw 885050
    // plus 50 is 885100, which the integer division keeps as 88.51; 88.5049 gives 885099 and falls
    // to 88.50. The half takes the sign of the amount because the division cuts toward zero:
    // -88.5050 becomes -88.51.
    const std::int64_t raw = c.raw();
    const std::int64_t half = raw < 0 ? -50 : 50;
    return Currency::fromRaw((raw + half) / 100 * 100);
}
// Empty or unreadable text gives zero rather than an error. PrepareAdd therefore looks at the debt
// text itself before it treats a debt as entered.
Currency supAmount(const QString& aText)
{
    return Currency::parse(aText.trimmed()).value_or(Currency());
}
// The shortest decimal text of an amount ("100", "88.5").
QString supShort(Currency c)
{
    // This text also goes into the member's verification word, both when it is checked and when it
    // is built. Another format here would make the words already stored fail their check.
    return c.toString();
}
bool flagOn(TClientDataSet* aShop, const QString& aShopID, QStringView aField)
{
    // A closed shop list, an empty shop id and an id not in the list all answer false, so
    // PrepareAdd refuses a card of another shop when it cannot find the permission.
    if (!supOpen(aShop) || aShopID.isEmpty())
        return false;
    // The walk runs on a clone, which has a cursor of its own, so the caller's shop list stays on
    // its row.
    TClientDataSet walk;
    walk.CloneCursor(aShop, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (supText(walk, u"F_ID") == aShopID)
            return supMoney(walk, aField) != Currency();
    return false;
}
// On success the card type dataset is left standing on the type found, and callers read its fields
// right after. Any later lookup moves that row again, so a value needed beyond it has to be copied
// first.
bool findCardType(TClientDataSet* aCardType, const QString& aID)
{
    return supOpen(aCardType) && !aID.isEmpty() && aCardType->Locate(u"F_ID"_s, OleVariant(aID));
}
QString nextTempId(TClientDataSet& ds)
{
    int lowest = -10001;
    TClientDataSet walk;
    walk.CloneCursor(&ds, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        bool ok = false;
        const int id = supText(walk, u"F_ID").toInt(&ok);
        if (ok && id <= -10000)
            lowest = std::max(lowest, id);
    }
    return QString::number(lowest + 1);
}
void supEmpty(TClientDataSet& ds)
{
    // Deletes row by row, so rows that came from the server enter the change log as deletions and
    // go out with the delta, while rows added since the load simply vanish.
    ds.First();
    while (!ds.IsEmpty())
        ds.Delete();
}
// A row still inserted takes the keys of its table once: a retry keeps them.
void keyNewRows(TClientDataSet* ds, int aTable)
{
    if (!supRows(ds))
        return;
    if (ds->FindField(u"F_AUTOID"))
        FillNewAutoIDs(*ds, aTable, 1);
    if (ds->FindField(u"F_ID"))
        FillNewAutoIDsByShop(*ds, aTable, 2, gShopID);
}
// The recharge's keys (and its debt row's), of the recharge counter, taken once: a retry
// keeps them.
void takeIds(TClientDataSet& ds)
{
    // "-999" is the mark AppendData gives a new recharge. Once a real id has replaced it this
    // branch is passed over, which keeps the id stable across tries, and the store of sent sets
    // depends on that id.
    const QString id = supText(ds, u"F_ID");
    if (id.isEmpty() || id == u"-999"_s)
        supSetText(ds, u"F_ID",
                   TAutoIDRuleClient().GetNewStringIDByShop(kSupplementTable, gShopID));
    if (TField* f = ds.FindField(u"F_AUTOID"); f && (f->IsNull() || f->AsInteger() <= 0))
        f->SetAsInteger(TAutoIDRuleClient().GetNewAutoID(kSupplementTable, 1));
}

// The worker's id of an archive number; empty when there is none.
QString workerIdOf(const QString& aArchivesID)
{
    // The result is only used in commission and journal texts, so a failed lookup leaves a blank
    // there instead of breaking off the save.
    try {
        return FindWorkerIDByArchivesID(aArchivesID);
    } catch (const std::exception&) {
        return {};
    }
}
// The current seller row is dropped when it names nobody or no share; one being edited is
// posted.
void tidySellers(TClientDataSet& aWorker)
{
    // A half-filled row that was never posted is cancelled, while one that already existed is
    // deleted, so the deletion reaches the server. A complete row is posted because the share sum
    // and the commissions work on posted rows.
    if (aWorker.State() == dsEdit || aWorker.State() == dsInsert) {
        if (supText(aWorker, u"F_WORKERID").isEmpty() ||
            supText(aWorker, u"F_MONEYFACTOR").isEmpty())
            aWorker.State() == dsInsert ? aWorker.Cancel() : aWorker.Delete();
        else
            aWorker.Post();
    } else if (!aWorker.IsEmpty() && (supText(aWorker, u"F_WORKERID").isEmpty() ||
                                      supText(aWorker, u"F_MONEYFACTOR").isEmpty())) {
        aWorker.Delete();
    }
}
// Sums on a clone to keep the seller cursor in place. Callers compare the result exactly with 100,
// so shares of 33.33 three times come to 99.99 and are refused.
Currency shareSum(TClientDataSet& aWorker)
{
    Currency sum;
    TClientDataSet walk;
    walk.CloneCursor(&aWorker, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        sum += supMoney(walk, u"F_MONEYFACTOR");
    return sum;
}
// Step 5's commissions: every seller's, the text of them all and their sum; false (with the
// result set) for a seller met twice.
bool commissions(TClientDataSet& aWorker, TClientDataSet& aSupplement, TClientDataSet* aCardType,
                 const TUIValue& aUI, bool aNewIds, TErrorType aDouble, TResultValue& r,
                 Currency& oSum, QString& oText)
{
    // Without a card type chosen in the window the base is zero, and each commission comes out as
    // zero while the sellers are still checked and written.
    const Currency base = aUI.CardType.isEmpty() ? Currency() : supMoney(aSupplement, u"F_MONEY");
    const QString cardTypeID = supText(aSupplement, u"F_CARDTYPEID");
    // The lookup also places aCardType on the recharge's type, and the next line reads its
    // F_DEDUCT from there. With no such type the type's rate is zero.
    const bool typed = findCardType(aCardType, cardTypeID);
    const Currency typeDeduct = typed ? supMoney(*aCardType, u"F_DEDUCT") : Currency();
    QSet<QString> seen;
    QStringList parts;
    aWorker.First();
    while (!aWorker.Eof()) {
        if (supText(aWorker, u"F_WORKERID").isEmpty() ||
            supText(aWorker, u"F_DEDUCTFACTOR").isEmpty()) {
            // No Next follows the deletion, because the row behind moves into the place of the
            // deleted one; stepping on would pass over a seller.
            aWorker.Delete();
            continue;
        }
        const QString worker = supText(aWorker, u"F_WORKERID");
        // A duplicate ends the loop at once, with the rows before it already posted with their new
        // amounts. The caller passes the error type, since recharge and edit report this case
        // differently.
        if (seen.contains(worker)) {
            r.ErrorMsg = u"请确认销售人员没有重复"_s;
            r.ErrorType = aDouble;
            return false;
        }
        seen.insert(worker);
        const bool renumber = aNewIds && aWorker.UpdateStatus() == usInserted &&
                              supText(aWorker, u"F_ID").toInt() > -10000;
        // The temporary id is worked out before Edit, while the row is still posted and the clone
        // can see the dataset at rest.
        const QString temp = renumber ? nextTempId(aWorker) : QString();
        aWorker.Edit();
        if (renumber)
            supSetText(aWorker, u"F_ID", temp);
        // With a known card type the type's rate overwrites the seller's own. The CardDeductType
        // choice below therefore matters only when no type was found: setting 1 then uses the
        // row's own rate, other settings use zero.
        if (typed)
            supSetMoney(aWorker, u"F_DEDUCTFACTOR", typeDeduct);
        // Ties the seller to the recharge by its final id, so takeIds must have replaced "-999"
        // before this runs on a new recharge.
        supSetText(aWorker, u"F_SUPPLEMENTIID", supText(aSupplement, u"F_ID"));
        const Currency share = supMoney(aWorker, u"F_MONEYFACTOR");
        const Currency rate = gSystemParameter.CardDeductType == 1
                                  ? supMoney(aWorker, u"F_DEDUCTFACTOR")
                                  : typeDeduct;
        // Rate and share are both percentages, hence the division by 10000. A recharge of 1000 at
        // a rate of 5 with a share of 40 gives 5 * 1000 * 40 / 10000 = 20. Each seller is rounded
        // on his own and the sum adds the rounded amounts, so the total on the recharge equals the
        // sum of the seller rows.
        const Currency deduct =
            RoundMoneyByMode(gSystemParameter.DeductOddmentType,
                             Currency::mulDiv(rate * base, share, Currency(10000)));
        supSetMoney(aWorker, u"F_DEDUCT", deduct);
        aWorker.Post();
        oSum += deduct;
        parts << workerIdOf(worker) + u":业绩"_s + supShort(share) + u"%提成"_s + supShort(deduct) +
                     u"元"_s;
        aWorker.Next();
    }
    oText = parts.join(u'|');
    return true;
}
// The introducer's record beside the member, as the server holds it.
void appendIntroducer(TClientDataSet& aClient, Currency aPerPoint)
{
    // A zero points rate means no bonus will be worked out, so the server is not asked for the
    // introducer.
    if (aPerPoint.isZero() || aClient.IsEmpty())
        return;
    aClient.First();
    const QString introducer = supText(aClient, u"F_INTRODUCERID");
    // An introducer already in the dataset is not added twice. This way out leaves the cursor on
    // the introducer, so callers that need the member locate him again by his id.
    if (introducer.isEmpty() || aClient.Locate(u"F_ID"_s, OleVariant(introducer)))
        return;
    TClientDataSet found;
    found.SetData(TClientRuleClient().GetByID(introducer));
    if (found.IsEmpty())
        return;
    aClient.AppendData(found.Data());
    // Merging makes the added row count as loaded, so it is not sent as a new member and only a
    // later bonus shows up as a change. It also swallows any other pending change in this dataset,
    // so this must run before the member is edited.
    aClient.MergeChangeLog();
    aClient.First();
}
// The rebate-change text of the journal.
QString rebateChanges(const TUIValue& aUI, TFullValue& aFull)
{
    // The new rebates are stored in aFull even when no text results. SaveAdd calls this for that
    // effect alone when the journal is switched off.
    aFull.NewServe = aUI.ServerRebate;
    aFull.NewGoods = aUI.GoodsRebate;
    aFull.NewServe1 = aUI.ServerRebate1;
    aFull.NewServe2 = aUI.ServerRebate2;
    aFull.NewServe3 = aUI.ServerRebate3;
    aFull.NewGoods1 = aUI.GoodsRebate1;
    const struct
    {
        const QString& old;
        const QString& now;
        const QString& caption;
    } parts[] = {{aFull.OldServe, aFull.NewServe, aUI.lblServe},
                 {aFull.OldGoods, aFull.NewGoods, aUI.lblGoods},
                 {aFull.OldGoods1, aFull.NewGoods1, aUI.lblGoods1},
                 {aFull.OldServe1, aFull.NewServe1, aUI.lblService1},
                 {aFull.OldServe2, aFull.NewServe2, aUI.lblService2},
                 {aFull.OldServe3, aFull.NewServe3, aUI.lblService3}};
    QString text;
    // An empty old value counts as unknown and is not reported. With an old value of 90 and a new
    // one of 80, the text gets the caption followed by the change from [90] to [80]. The
    // comparison is between texts, so "90" and "90.0" count as a change.
    for (const auto& p : parts)
        if (!p.old.isEmpty() && p.old != p.now)
            text += p.caption + u"折扣变更["_s + p.old + u"]->["_s + p.now + u"];"_s;
    return text;
}
OleVariant supDelta(TClientDataSet* ds)
{
    if (!supOpen(ds))
        return {};
    // An edit still open is not in the change log yet, so it is posted before the changes are
    // counted. A closed or unchanged dataset gives a null value, which supChangeSet leaves out.
    supPost(*ds);
    return ds->ChangeCount() > 0 ? ds->Delta() : OleVariant();
}
OleVariant supChangeSet(const QList<std::pair<QString, OleVariant>>& aParts)
{
    // The set is itself a dataset with one row per table, holding the table name and its delta.
    // The rows stand in the order in which the caller lists the tables.
    TClientDataSet set;
    set.SetData(TGetSaveAllRule::GetSaveStructure());
    set.Open();
    for (const auto& [table, delta] : aParts) {
        if (delta.isNull())
            continue;
        set.Append();
        set.FieldByName(u"F_Table")->SetAsString(table);
        set.FieldByName(u"F_Delta")->SetValue(delta);
        set.Post();
    }
    return set.Data();
}
void supMerge(std::initializer_list<TClientDataSet*> aSets)
{
    // Called only after the server has stored the set. Merging earlier would drop the pending
    // changes, and a corrected retry would then have nothing to send.
    for (TClientDataSet* ds : aSets)
        if (supOpen(ds))
            ds->MergeChangeLog();
}

// The balance log's row of the member's change, keyed by the recharge or refund.
void appendLog(TMoneyLog& aLog, const QString& aAction, const TClientDataSet& aClient,
               Currency aOld, Currency aNew, const QString& aKey, const QString& aUnSupplement)
{
    // The member's id and name come from the current row of aClient, so the caller must have it on
    // the member and not on the introducer.
    aLog.Append({.action = aAction,
                 .oldMoney = aOld,
                 .curMoney = aNew,
                 .keyId = aKey,
                 .memberId = supText(aClient, u"F_ID"),
                 .memberName = supText(aClient, u"F_NAME"),
                 .shopId = gShopID,
                 .userId = gUserName,
                 .unSupplementId = aUnSupplement});
}

// The change set sent per recharge id: a retry after a lost answer, or a second click on a
// saved one, sends it again as it was (the server answers "already done"), so the datasets
// are not worked a second time. The last few hundred of a shift are kept.
QMutex gSentMutex;
// Hold gSentMutex around each use of this map, as the function does not lock by itself.
QHash<QString, OleVariant>& sentSets()
{
    static QHash<QString, OleVariant> sets;
    return sets;
}

void keepSent(const QString& aID, const OleVariant& aSet)
{
    QMutexLocker lock(&gSentMutex);
    // The store is emptied as a whole once it holds more than 500 sets, then the new one goes in.
    // A recharge whose set went with the rest would be prepared afresh if it were saved again.
    if (sentSets().size() > 500)
        sentSets().clear();
    sentSets().insert(aID, aSet);
}

// The recharge road's one step of its own: the scan-to-pay order tied to its recharge.
void installRoad()
{
    // The static is initialized once per run, so the step is registered a single time however many
    // recharges are saved.
    static const bool installed = [] {
        TCheckoutAfterCommit::Install(
            u"recharge.micropay"_s,
            [](const TCommittedCheckout& c) {
                // The order id arrives through the Extra values filled in afterCommit. It is empty
                // for refunds and for recharges not paid by scan, and then the server is not
                // called.
                const QString pay = c.Extra.value(u"MicroPayID"_s).toString();
                if (!pay.isEmpty())
                    TMicroPayRuleClient().SetProcessID(pay, c.CheckoutID, QString());
            },
            TCheckoutAfterCommit::Thread::Background, TCheckoutRoad::Recharge);
        return true;
    }();
    (void)installed;
}

// Sends a change set; true when stored or already done.
bool supSend(const QString& aID, const OleVariant& aSet, QString& oMessage, bool& oAlreadyDone)
{
    int errors = 0;
    QString message;
    TSupplementRuleClient().SaveByAllDelta(aSet, errors, message);
    // "already done" comes with no errors and counts as success, so a retry ends the same way as
    // the first save would have. The flag is passed on to let the after-commit steps tell the two
    // cases apart.
    oAlreadyDone = errors == 0 && message == u"already done"_s;
    if (errors != 0) {
        // A refused set is no operation: the corrected one is built afresh.
        oMessage = message;
        // Only an answer that names errors removes the kept set. If the call ends in an exception
        // this is not reached, the set stays in the store, and the next try sends the same rows
        // under the same id.
        QMutexLocker lock(&gSentMutex);
        sentSets().remove(aID);
        return false;
    }
    return true;
}

void afterCommit(const QString& aID, const QString& aClientID, const OleVariant& aSet,
                 const QString& aMicroPayID, bool aAlreadyDone)
{
    // The step must be registered before Run is called, or the first recharge would go without it.
    installRoad();
    TCommittedCheckout c;
    c.Road = TCheckoutRoad::Recharge;
    c.CheckoutID = aID;
    c.ClientID = aClientID;
    c.AlreadyDone = aAlreadyDone;
    c.ChangeSet = aSet;
    c.Extra.insert(u"MicroPayID"_s, aMicroPayID);
    TCheckoutAfterCommit::Run(c);
}

} // namespace KivSupplementLogic

using namespace KivSupplementLogic;

// Replaces the question PrepareAdd asks when the member's rebate falls outside 0 to 100. An empty
// function counts as a No and refuses the recharge.
void TSupplementLogic::SetRebateQuestion(std::function<bool(const QString&)> aAsk)
{
    rebateQuestion() = std::move(aAsk);
}

void TSupplementLogic::SetSnapshots(TSnapshots aSnapshots)
{
    snapshots() = std::move(aSnapshots);
}

// Tells whether the member may recharge: he must exist, must not be stopped, and his own shop must
// not forbid it. The reason comes back in ErrorType alone, with no message text.
TResultValue TSupplementLogic::CheckClientIsUsed(TClientDataSet* aClient, TClientDataSet* aShop)
{
    TResultValue r;
    if (!supRows(aClient)) {
        r.ErrorType = etCheckUsedNoClient;
        return r;
    }
    if (supText(*aClient, u"F_STATE") == u"停用"_s) {
        r.ErrorType = etCheckUsedIsStop;
        return r;
    }
    const QString shop = supText(*aClient, u"F_SHOPID");
    r.ErrorType = etCheckUsedSuccess;
    // Only an F_ALLOWRECHARGED that is filled and zero forbids the recharge. A closed shop list,
    // an unknown shop or an empty field leaves the success set above.
    if (supOpen(aShop)) {
        TClientDataSet walk;
        walk.CloneCursor(aShop, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (supText(walk, u"F_ID") == shop && !supText(walk, u"F_ALLOWRECHARGED").isEmpty() &&
                supMoney(walk, u"F_ALLOWRECHARGED").isZero())
                r.ErrorType = etCheckUsedNoSupplent;
    }
    return r;
}

// The minimum applies only to a card type with F_ISLEASTMONEY at 1. The limit itself is enough:
// with a minimum of 500, a recharge of 500 passes and 499.99 does not. Added costs and a type not
// in the list pass unchecked.
bool TSupplementLogic::CheckLeastMoney(TClientDataSet* aCardType, TClientDataSet* aSupplement,
                                       bool aIsAddedCosts)
{
    if (aIsAddedCosts || !supRows(aSupplement))
        return true;
    if (!findCardType(aCardType, supText(*aSupplement, u"F_CARDTYPEID")))
        return true;
    if (supMoney(*aCardType, u"F_ISLEASTMONEY") == Currency(1))
        return supMoney(*aCardType, u"F_LEASTMONEY") <= supMoney(*aSupplement, u"F_MONEY");
    return true;
}

// An unknown card type counts as usable. A known one needs an F_STATE other than zero, so a type
// with an empty state is refused.
bool TSupplementLogic::CheckCardTypeIsUsed(TClientDataSet* aCardType, const QString& aCardTypeID)
{
    if (!findCardType(aCardType, aCardTypeID))
        return true;
    return !supMoney(*aCardType, u"F_STATE").isZero();
}

// Ties the recharge to the member in the first row and fetches his introducer. The member must not
// carry unsaved changes here, because appendIntroducer merges the change log.
void TSupplementLogic::ProcessClient(TClientDataSet* aClient, TClientDataSet* aSupplement,
                                     Currency aIntegralSupplementMoney)
{
    if (!supRows(aClient) || !supOpen(aSupplement))
        return;
    // The member is expected in the first row; an introducer added earlier stands behind him.
    aClient->First();
    supEdit(*aSupplement);
    supSetText(*aSupplement, u"F_CLIENTID", supText(*aClient, u"F_ID"));
    appendIntroducer(*aClient, aIntegralSupplementMoney);
}

void TSupplementLogic::ProcessPresentCard(TClientDataSet* aPresentCard, TClientDataSet* aSupplement)
{
    if (!supRows(aPresentCard) || !supOpen(aSupplement))
        return;
    supEdit(*aSupplement);
    supSetText(*aSupplement, u"F_PresentCardID", supText(*aPresentCard, u"F_ID"));
}

// Starts a recharge and leaves its row unposted, so that the window can fill it and PrepareAdd
// still finds it in insert state, where it takes its id and remark.
void TSupplementLogic::AppendData(TClientDataSet* aSupplement, TClientDataSet* aCardTypeByTime)
{
    if (!supOpen(aSupplement))
        return;
    aSupplement->Append();
    supSetText(*aSupplement, u"F_ID", u"-999"_s);
    if (TField* f = aSupplement->FindField(u"F_DATETIME"))
        f->SetAsDateTime(Clock::now());
    supSetText(*aSupplement, u"F_USERID", gUserName);
    supSetText(*aSupplement, u"F_TYPE", u"现金"_s);
    if (!gShopID.isEmpty())
        supSetText(*aSupplement, u"F_SHOPID", gShopID);
    // The amounts start at zero rather than null, so that the fields show a number before a card
    // type is chosen.
    for (const char16_t* f : {u"F_MONEY", u"F_CANCOSTMONEY", u"F_DEDUCT", u"F_CARDCANCOSTMONEY",
                              u"F_CARDMONEY", u"F_FACTMONEY", u"F_CLIENTCANCOSTMONEY",
                              u"F_CREDITMONEY", u"F_NOTCANCOSTMONEY", u"F_INTEGRAL"})
        supSetMoney(*aSupplement, f, Currency());
    if (supOpen(aCardTypeByTime)) {
        // This blank line of timed items has no goods id, and PrepareAdd skips such rows.
        aCardTypeByTime->Append();
        aCardTypeByTime->Post();
    }
}

// Copies price, spendable amount and fixed points from the current row of aCardType, so the caller
// has to place that cursor first. Returns false and changes nothing when there is no card type or
// no open recharge.
bool TSupplementLogic::SetCardTypeInfoToSupplent(TClientDataSet* aCardType,
                                                 TClientDataSet* aSupplement, bool aIsAddedCosts)
{
    if (!supRows(aCardType) || !supOpen(aSupplement))
        return false;
    supEdit(*aSupplement);
    // Only F_INTEGRALTYPE 1 gives a fixed number of points. Otherwise the recharge carries zero,
    // which makes PrepareAdd work the points out from the money paid.
    const bool fixed = supMoney(*aCardType, u"F_INTEGRALTYPE") == Currency(1);
    supSetMoney(*aSupplement, u"F_INTEGRAL",
                aIsAddedCosts || !fixed ? Currency() : supMoney(*aCardType, u"F_INTEGRAL"));
    supSetMoney(*aSupplement, u"F_MONEY", supMoney(*aCardType, u"F_PRICE"));
    supSetMoney(*aSupplement, u"F_CANCOSTMONEY", supMoney(*aCardType, u"F_CANCOSTMONEY"));
    supSetMoney(*aSupplement, u"F_CREDITMONEY", Currency());
    supSetText(*aSupplement, u"F_CARDTYPEID", supText(*aCardType, u"F_ID"));
    return true;
}

// Turns the window's payment lines into the recharge's payment rows and checks that they add up to
// F_MONEY. The outcome is reported in aResult, with etBuildSupplementSuccess as the only good
// value. The payment rows are built afresh on each call, so a corrected split does not add to the
// former one.
void TSupplementLogic::BuildSupplementPayment(TClientDataSet* aSupplement, TClientDataSet* aPay,
                                              TResultValue& aResult, TClientDataSet* aPayment)
{
    if (!supRows(aSupplement)) {
        aResult = {u"cdsSupplement未打开"_s, etBuildSupplement};
        return;
    }
    if (!supRows(aPay) || !supOpen(aPayment)) {
        aResult = {u"cdsSupplementPay未打开或没有数据"_s, etBuildSupplement};
        return;
    }
    supPost(*aPay);
    supEmpty(*aPayment);
    supEdit(*aSupplement);
    const QString id = supText(*aSupplement, u"F_ID");
    const Currency money = supMoney(*aSupplement, u"F_MONEY");
    int next = -10000;
    // A single payment takes the recharge's whole amount, whatever the payment line says, so the
    // sum check below cannot fail over that line. A real split takes each line's own amount.
    if (aPay->RecordCount() == 1) {
        aPay->First();
        aPayment->Append();
        supSetText(*aPayment, u"F_ID", QString::number(next));
        supSetText(*aPayment, u"F_SUPPLEMENTID", id);
        supSetText(*aPayment, u"F_TYPE", supText(*aPay, u"F_TYPE"));
        supSetMoney(*aPayment, u"F_MONEY", money);
        aPayment->Post();
        supSetText(*aSupplement, u"F_TYPE", supText(*aPay, u"F_TYPE"));
    } else {
        QStringList types;
        for (aPay->First(); !aPay->Eof(); aPay->Next()) {
            aPayment->Append();
            supSetText(*aPayment, u"F_ID", QString::number(next++));
            supSetText(*aPayment, u"F_SUPPLEMENTID", id);
            supSetText(*aPayment, u"F_TYPE", supText(*aPay, u"F_TYPE"));
            supSetMoney(*aPayment, u"F_MONEY", supMoney(*aPay, u"F_MONEY"));
            aPayment->Post();
            // Each part is type and amount, such as "现金:60", and the parts are joined with "|".
            types << supText(*aPay, u"F_TYPE") + u':' + supShort(supMoney(*aPay, u"F_MONEY"));
        }
        // The split stays whole in the payment rows; the recharge's type text keeps what its
        // field holds.
        const QString joined = types.join(u'|');
        const TField* type = aSupplement->FindField(u"F_TYPE");
        supSetText(*aSupplement, u"F_TYPE",
                   type && type->Size() > 0 && type->DataType() == ftString
                       ? Gbk::leftBytes(joined, type->Size())
                       : joined);
    }
    aSupplement->Post();
    Currency paid;
    for (aPayment->First(); !aPayment->Eof(); aPayment->Next())
        paid += supMoney(*aPayment, u"F_MONEY");
    // For a recharge of 100 with lines of 60 and 30, the paid sum is 90 and the save stops with
    // both amounts in the message.
    if (paid != money) {
        aResult = {u"充值金额与实收金额不符，请检查！\r充值金额："_s + supShort(money) + u"\r"_s +
                       u"实收金额："_s + supShort(paid),
                   etBuildSupplement};
        return;
    }
    // Server keys are taken only once the sum is right, so a refused split does not use any up.
    keyNewRows(aPayment, kSupplementPaymentTable);
    aResult.ErrorType = etBuildSupplementSuccess;
}

// Does the whole recharge on the datasets and returns r as it came in when each check passes, so
// the caller chooses the success value. With aLocal the member is reloaded from the server and a
// debt row is created; without it the member is worked on as passed in. Order matters: ids come
// before the rows that refer to them, and the member's reload comes before his balance is changed.
TResultValue TSupplementLogic::PrepareAdd(const TSupplementData& d, const TUIValue& ui,
                                          const TSupplementFlags& fl, TFullValue& full,
                                          TResultValue r, bool aLocal)
{
    TClientDataSet& sup = *d.Supplement;
    TClientDataSet& client = *d.Client;
    // 1. A card of another shop.
    client.First();
    const QString memberShop = supText(client, u"F_SHOPID");
    if (!memberShop.isEmpty() && memberShop != gShopID) {
        if (!HasRightChar(gPopedomValue, 110))
            return {u"您不能对其他店的卡进行充值，请检查!"_s, etClose};
        // With no spendable money on either the member or the recharge, the card counts as a
        // discount card and F_CANREBATE decides; otherwise F_CANVIP does. Both this shop and the
        // member's shop must have the flag set.
        const bool discount = supMoney(client, u"F_CANCOSTMONEY").isZero() &&
                              supMoney(sup, u"F_CANCOSTMONEY").isZero();
        const QString flag = discount ? u"F_CANREBATE"_s : u"F_CANVIP"_s;
        if (!flagOn(d.Shop, gShopID, flag) || !flagOn(d.Shop, memberShop, flag))
            return {memberShop + u"店的"_s + (discount ? u"折扣卡"_s : u"储值卡"_s) +
                        u"不能在本店进行此操作!"_s,
                    etClose};
    }
    // 2. The recharge row: its id once, its remark, its received money.
    if (sup.State() == dsInsert || sup.State() == dsEdit) {
        // Only a row not yet on the server takes new ids; an existing recharge being edited keeps
        // its own.
        if (sup.UpdateStatus() == usInserted || sup.State() == dsInsert)
            takeIds(sup);
        if (fl.IsTmpAddSupplement) {
            supSetText(sup, u"F_REMARK", u"结帐时余额不足自动补充"_s);
            supSetText(sup, u"F_SUPPLEMENTTYPE", kTopUp);
        } else {
            // The window's texts are added to the remark already there. This happens only while
            // the row is open and it is posted below, so another pass over the posted row does not
            // add them again.
            QString remark = supText(sup, u"F_REMARK");
            if (ui.StartDate != kEmptyDate && !ui.StartDate.isEmpty())
                remark += u"开始:"_s + supText(client, u"F_STARTDATE");
            if (ui.EndDate != kEmptyDate && !ui.EndDate.isEmpty())
                remark += u" 结束:"_s + supText(client, u"F_ENDDATE");
            const std::pair<const QString&, const QString&> rebates[] = {
                {ui.GoodsRebate, gSystemParameter.GTGoods},
                {ui.ServerRebate, gSystemParameter.GTServe},
                {ui.GoodsRebate1, gSystemParameter.GTGoods1},
                {ui.ServerRebate1, gSystemParameter.GTServe1},
                {ui.ServerRebate2, gSystemParameter.GTServe2},
                {ui.ServerRebate3, gSystemParameter.GTServe3}};
            // A rebate of 100 means the full price, so it is left out of the remark just like an
            // empty one.
            for (const auto& [value, caption] : rebates)
                if (!value.isEmpty() && value != u"100"_s)
                    remark += u' ' + caption + u':' + value + u'%';
            supSetText(sup, u"F_REMARK", remark);
        }
        // The money received starts as the full price; the debt step takes its part off again.
        supSetMoney(sup, u"F_FACTMONEY", supMoney(sup, u"F_MONEY"));
        if (!gSystemParameter.EnableClientPresentMoney)
            supSetMoney(sup, u"F_PRESENTMONEY", Currency());
        sup.Post();
    }
    const QString id = supText(sup, u"F_ID");
    const QString clientID = supText(sup, u"F_CLIENTID");
    // 3. Timed items of the card type, onto the member's.
    if (supOpen(d.SupplementByTime) && supOpen(d.CardTypeByTime)) {
        // The recharge's timed items are rebuilt from the card type each time, so a repeated pass
        // does not double these rows.
        supEmpty(*d.SupplementByTime);
        int position = 0;
        for (d.CardTypeByTime->First(); !d.CardTypeByTime->Eof(); d.CardTypeByTime->Next()) {
            const QString goods = supText(*d.CardTypeByTime, u"F_GOODSID");
            if (goods.isEmpty())
                continue;
            const Currency count = supMoney(*d.CardTypeByTime, u"F_AMOUNT");
            d.SupplementByTime->Append();
            supSetText(*d.SupplementByTime, u"F_ID", QString::number(-10000 + position++));
            supSetText(*d.SupplementByTime, u"F_SUPPLEMENTID", id);
            supSetText(*d.SupplementByTime, u"F_GOODSID", goods);
            supSetMoney(*d.SupplementByTime, u"F_PRICE", supMoney(*d.CardTypeByTime, u"F_PRICE"));
            supSetMoney(*d.SupplementByTime, u"F_AMOUNT", count);
            supSetText(*d.SupplementByTime, u"F_REMARK", supText(*d.CardTypeByTime, u"F_REMARK"));
            d.SupplementByTime->Post();
            if (!supOpen(d.MemberByTime))
                continue;
            TClientDataSet& mine = *d.MemberByTime;
            // Goods the member already holds are added up in his row: 3 left plus 10 from the card
            // type make 13. Goods he lacks get a new row with a temporary id.
            if (mine.Locate(u"F_GOODSID"_s, OleVariant(goods))) {
                mine.Edit();
                supSetMoney(mine, u"F_AMOUNT", supMoney(mine, u"F_AMOUNT") + count);
            } else {
                const QString temp = nextTempId(mine);
                mine.Append();
                supSetText(mine, u"F_ID", temp);
                supSetText(mine, u"F_MEMBERID", clientID);
                supSetText(mine, u"F_GOODSID", goods);
                supSetMoney(mine, u"F_PRICE", supMoney(*d.CardTypeByTime, u"F_PRICE"));
                supSetMoney(mine, u"F_AMOUNT", count);
            }
            // With aLocal an amount of zero leaves no row behind: a new one is cancelled, an
            // existing one is posted first and then deleted. Without aLocal the row is kept even
            // at zero.
            if (!supMoney(mine, u"F_AMOUNT").isZero() || !aLocal) {
                supSetText(mine, u"F_REMARK", supText(*d.CardTypeByTime, u"F_REMARK"));
                mine.Post();
            } else if (mine.State() == dsInsert) {
                mine.Cancel();
            } else {
                mine.Post();
                mine.Delete();
            }
        }
    }
    // 4. Arrears.
    Currency debt;
    if (!ui.ArrearageMoney.trimmed().isEmpty()) {
        debt = supAmount(ui.ArrearageMoney);
        if (supMoney(sup, u"F_MONEY") < debt)
            return {u"请确认欠款金额小于充值金额"_s, etArrearageMoney};
        // The debt row refers to the recharge by the id taken in step 2 and holds the member's
        // total debt including the new one, read before step 9 reloads him.
        if (aLocal && d.Arrearage && debt > Currency()) {
            TClientDataSet& a = *d.Arrearage;
            a.SetData(TArrearageRuleClient().GetByAutoID(QString()));
            a.Append();
            takeIds(a);
            supSetText(a, u"F_TYPE", u"欠款"_s);
            supSetText(a, u"F_STATE", u"未还清"_s);
            if (TField* f = a.FindField(u"F_DATE"))
                f->SetAsDateTime(Clock::now());
            supSetMoney(a, u"F_MONEY", debt);
            supSetText(a, u"F_USERNAME", gUserName);
            if (!gShopID.isEmpty())
                supSetText(a, u"F_SHOPID", gShopID);
            supSetText(a, u"F_CLIENTID", clientID);
            supSetText(a, u"F_SUPPLEMENTID", id);
            supSetMoney(a, u"F_ARREARAGEMONEY", supMoney(client, u"F_ARREARAGEMONEY") + debt);
            a.Post();
        }
        supEdit(sup);
        // A recharge of 1000 with a debt of 300 records 700 as received, while F_MONEY stays 1000.
        supSetMoney(sup, u"F_FACTMONEY", supMoney(sup, u"F_MONEY") - debt);
        sup.Post();
    }
    // 5. Sellers.
    if (supOpen(d.Worker)) {
        tidySellers(*d.Worker);
        if (!d.Worker->IsEmpty()) {
            // The shares are checked before the commissions, so a wrong split stops here with the
            // seller amounts not yet rewritten.
            if (shareSum(*d.Worker) != Currency(100))
                return {u"请确认提成比例总和是100"_s, etFactor};
            Currency sum;
            QString text;
            if (!commissions(*d.Worker, sup, d.CardType, ui, true, etSalesDouble, r, sum, text))
                return r;
            if (!d.Worker->IsEmpty()) {
                supEdit(sup);
                supSetMoney(sup, u"F_DEDUCT", sum);
                supSetText(sup, u"F_WORKERDEDUCT", text);
                sup.Post();
            }
        }
    }
    // 6, 7. Payments.
    if (supOpen(d.Payment))
        supEmpty(*d.Payment);
    // When the split is not shown, one payment line is made from the recharge's own type and
    // amount, replacing whatever lines were left from before.
    if (!ui.MorePayVisible && supOpen(d.Pay)) {
        supEmpty(*d.Pay);
        d.Pay->Append();
        supSetText(*d.Pay, u"F_TYPE", supText(sup, u"F_TYPE"));
        supSetMoney(*d.Pay, u"F_MONEY", supMoney(sup, u"F_MONEY"));
        d.Pay->Post();
    }
    // Works on a copy, because the payment step writes its own success value into the result.
    // SaveAdd goes on only with etSuccessAndClose, which must survive in r.
    TResultValue built = r;
    BuildSupplementPayment(d.Supplement, d.Pay, built, d.Payment);
    if (built.ErrorType != etBuildSupplementSuccess)
        return {built.ErrorMsg, etExitProcs};
    // 8. Server keys of the new rows.
    keyNewRows(d.SupplementByTime, kSupplementByTimeTable);
    keyNewRows(d.MemberByTime, kMemberByTimeTable);
    keyNewRows(d.Worker, kSupplementWorkerTable);
    // 9. The member as the server holds him.
    const bool timedType = findCardType(d.CardType, supText(sup, u"F_CARDTYPEID")) &&
                           supMoney(*d.CardType, u"F_ISTIME") == Currency(1);
    client.First();
    // The dates typed in the window sit in the member row, and the reload below would wipe them
    // out. They are saved here and written back after it.
    const QString startDate = supText(client, u"F_STARTDATE");
    const QString endDate = supText(client, u"F_ENDDATE");
    if (aLocal) {
        // Starting from the server's present record brings in changes made elsewhere since the
        // window opened. It also drops what an earlier failed pass wrote into this dataset, so the
        // amount is not added twice.
        client.SetData(TClientRuleClient().GetByID(clientID));
        appendIntroducer(client, fl.IntegralSupplementMoney);
    }
    if (!client.Locate(u"F_ID"_s, OleVariant(clientID)))
        return {u"该会员记录不存在，请检查!"_s, etClientNotFound};
    // Kept for the verification check, the rebate and the final comparison, since the field is
    // overwritten in step 11.
    const Currency oldBalance = supMoney(client, u"F_CANCOSTMONEY");
    // The word covers the member id and the balance text, so it has to be checked against the old
    // balance before that changes. A new word for the new balance is built in step 11.
    if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney &&
        !CheckVerificationWord(clientID, supShort(oldBalance),
                               supText(client, u"F_VerificationWord"), VerificationWordKey()))
        return {u"会员余额校验出错,请通知管理员!"_s, etVerificationWord};
    client.Edit();
    if (!startDate.isEmpty())
        supSetText(client, u"F_STARTDATE", startDate);
    if (!endDate.isEmpty())
        supSetText(client, u"F_ENDDATE", endDate);
    // 10. Rebates.
    if (!fl.IsTmpAddSupplement) {
        // Timed card types leave the member's rebates as they are.
        if (!timedType) {
            supSetMoney(client, u"F_GoodsRebate", supAmount(ui.GoodsRebate));
            supSetMoney(client, u"F_ServeRebate", supAmount(ui.ServerRebate));
            supSetMoney(client, u"F_GoodsRebate1", supAmount(ui.GoodsRebate1));
            supSetMoney(client, u"F_ServeRebate1", supAmount(ui.ServerRebate1));
            supSetMoney(client, u"F_ServeRebate2", supAmount(ui.ServerRebate2));
            supSetMoney(client, u"F_ServeRebate3", supAmount(ui.ServerRebate3));
            const Currency spendable = supMoney(sup, u"F_CANCOSTMONEY") + oldBalance;
            // The rebate is the money paid as a percentage of the money that can be spent. A
            // member with 500 paid and a balance of 500 who pays 1000 for 1500 gets (500 + 1000) *
            // 100 / (1500 + 500) = 75. With nothing to spend it is set to 100, which avoids a
            // division by zero.
            const Currency rebate =
                spendable.isZero()
                    ? Currency(100)
                    : Currency::mulDiv(supMoney(client, u"F_MONEY") + supMoney(sup, u"F_MONEY"),
                                       Currency(100), spendable);
            // The member's rebate column keeps two decimals.
            supSetMoney(client, u"F_Rebate", cents(rebate));
        }
        const Currency rebate = supMoney(client, u"F_Rebate");
        // Both ends are allowed, so 0 and 100 pass without a question. The check also covers a
        // timed type, where the rebate is the one the member already had.
        if (rebate < Currency() || rebate > Currency(100)) {
            const QString ask = u"【会员:"_s + clientID + u"】的实际折扣为:"_s + supShort(rebate) +
                                u"\r 已出现异常(小于0或大于100)！\r是否继续保存。"_s;
            if (!rebateQuestion() || !rebateQuestion()(ask))
                return {u"会员实际折扣出现异常(小于0或大于100)"_s, etRebate};
        }
    }
    // 11. Balance, gift and word.
    if (debt > Currency())
        supSetMoney(client, u"F_ARREARAGEMONEY", supMoney(client, u"F_ARREARAGEMONEY") + debt);
    supSetMoney(client, u"F_CANCOSTMONEY", oldBalance + supMoney(sup, u"F_CANCOSTMONEY"));
    Currency gift;
    if (gSystemParameter.EnableClientPresentMoney) {
        // The gift goes to a balance of its own and not into F_CANCOSTMONEY. It is kept for step
        // 14, which compares the total with what the card type grants.
        gift = supMoney(sup, u"F_PRESENTMONEY");
        if (gift > Currency())
            supSetMoney(client, u"F_PRESENTMONEY", supMoney(client, u"F_PRESENTMONEY") + gift);
    }
    const Currency newBalance = supMoney(client, u"F_CANCOSTMONEY");
    if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney)
        supSetText(client, u"F_VerificationWord",
                   BuildVerificationWord(clientID, supShort(newBalance), VerificationWordKey()));
    // The balance is read back from the field and compared with what was to be added. Since
    // supSetMoney skips a missing field without a word, this catches a balance that was not
    // stored.
    if (newBalance - oldBalance != supMoney(sup, u"F_CANCOSTMONEY"))
        return {u"充值时出现未指定错误, 请重新充值!"_s, etUnknown};
    // 13. Snapshots.
    setKey(id);
    // 14. Credit and spending limit.
    supEdit(sup);
    // An automatic top-up at checkout changes neither the member's credit nor his limit, last
    // recharge time or recharge count.
    const bool topUp = supText(sup, u"F_SUPPLEMENTTYPE") == kTopUp;
    const bool typed = findCardType(d.CardType, supText(sup, u"F_CARDTYPEID"));
    if (!topUp) {
        supSetMoney(client, u"F_CANDEBTMONEY", supMoney(sup, u"F_CREDITMONEY"));
        if (!ui.CardType.isEmpty() && typed) {
            const TField* last = client.FindField(u"F_LASTSUPPLEMENTDATETIME");
            // A member without an earlier recharge gets a date far in the past, which makes the
            // test below come out as a new day.
            const QDateTime lastAt = last && !last->IsNull()
                                         ? last->AsDateTime().toDateTime()
                                         : QDateTime(QDate(1900, 1, 1), QTime());
            const TField* at = sup.FindField(u"F_DATETIME");
            const QDateTime now =
                at && !at->IsNull() ? at->AsDateTime().toDateTime() : Clock::currentDateTime();
            // A new day means 24 full hours between the two recharges, not a change of date: 22:00
            // and 08:00 the next morning still count as the same day. Both directions are tested,
            // so a stored time far ahead of this one also counts as new.
            const bool newDay = lastAt.secsTo(now) >= 24 * 3600 || now.secsTo(lastAt) >= 24 * 3600;
            const Currency first = supMoney(*d.CardType, u"F_FIRSTLIMITMONEY");
            // The type's limit is granted only when recharge plus gift equal the type's amount,
            // for example 1000 + 200 against 1200. Any other amount grants nothing, and on a new
            // day it clears the limit left from before.
            if (supMoney(*d.CardType, u"F_CANCOSTMONEY") !=
                supMoney(sup, u"F_CANCOSTMONEY") + gift) {
                if (newDay)
                    supSetMoney(client, u"F_LIMITMONEY", Currency());
            } else {
                // Recharges within 24 hours add up: with a first limit of 200, a second matching
                // recharge raises the limit to 400, and one a day later sets it back to 200.
                supSetMoney(client, u"F_LIMITMONEY",
                            newDay ? first : supMoney(client, u"F_LIMITMONEY") + first);
            }
            if (TField* f = client.FindField(u"F_LASTSUPPLEMENTDATETIME"))
                f->SetAsDateTime(TDateTime::fromDateTime(now));
        }
    }
    // 15. Totals.
    supSetMoney(client, u"F_SUPPLEMENTTOTALMONEY",
                supMoney(client, u"F_SUPPLEMENTTOTALMONEY") + supMoney(sup, u"F_CANCOSTMONEY"));
    if (!topUp)
        supSetMoney(client, u"F_SUPPLEMENTTOTALTIME",
                    supMoney(client, u"F_SUPPLEMENTTOTALTIME") + Currency(1));
    // 16. The recharge row's copies.
    supSetMoney(sup, u"F_CLIENTCANCOSTMONEY", newBalance);
    // For a top-up the credit flows the other way: the recharge row records the member's credit,
    // while in step 14 the member took it from the row.
    if (topUp)
        supSetMoney(sup, u"F_CREDITMONEY", supMoney(client, u"F_CANDEBTMONEY"));
    if (!ui.CardType.isEmpty() && typed) {
        supSetMoney(sup, u"F_CARDMONEY", supMoney(*d.CardType, u"F_PRICE"));
        supSetMoney(sup, u"F_CARDCANCOSTMONEY", supMoney(*d.CardType, u"F_CANCOSTMONEY"));
    }
    // 17. The member's card type.
    if (!ui.CardType.isEmpty()) {
        // A timed type does not replace a card type the member already has, but it fills an empty
        // one. Other types replace it.
        if (!timedType || supText(client, u"F_CARDTYPEID").isEmpty())
            supSetText(client, u"F_CARDTYPEID", supText(sup, u"F_CARDTYPEID"));
    }
    // 18. Points.
    const Currency money = supMoney(sup, u"F_MONEY");
    // Fixed points from the card type take precedence over points by money. For added costs the
    // fixed points are cleared and none are given in their place.
    if (supMoney(sup, u"F_INTEGRAL") > Currency()) {
        if (fl.IsAddedCosts)
            supSetMoney(sup, u"F_INTEGRAL", Currency());
        else
            supSetMoney(client, u"F_INTEGRAL",
                        supMoney(client, u"F_INTEGRAL") + supMoney(sup, u"F_INTEGRAL"));
    } else if (!fl.IntegralSupplementMoney.isZero() && !money.isZero()) {
        // With one point for every 30, a recharge of 1000 gives 33.3333 points, or 33 when
        // IsIntegralMod asks for whole ones. The test above keeps a zero rate out of the division.
        Currency points = money / fl.IntegralSupplementMoney;
        if (fl.IsIntegralMod)
            points = Currency(points.truncated());
        supSetMoney(client, u"F_INTEGRAL", supMoney(client, u"F_INTEGRAL") + points);
        supSetMoney(sup, u"F_INTEGRAL", points);
    }
    sup.Post();
    supPost(client);
    (void)full;
    return r;
}

// Saves a recharge: prepares the datasets, adds the balance log and journal, sends one change set
// and runs the after-commit steps. The caller must pass r with etSuccessAndClose, because
// PrepareAdd returns it unchanged on success and any other value ends the save before sending. A
// non-empty fl.AutoID returns after PrepareAdd with no change set sent.
TResultValue TSupplementLogic::SaveAdd(const TSupplementData& d, const TUIValue& ui,
                                       const TSupplementFlags& fl, TFullValue& full, TResultValue r)
{
    if (!d.Supplement || !d.Client || !supOpen(d.Supplement) || !supOpen(d.Client))
        return {u"cdsSupplement未打开"_s, etBuildSupplement};
    const QString knownID = supText(*d.Supplement, u"F_ID");
    // A retry of a recharge whose answer was lost: the same set again.
    OleVariant resend;
    {
        QMutexLocker lock(&gSentMutex);
        resend = sentSets().value(knownID);
    }
    if (!fl.AutoID.isEmpty()) {
        // An existing recharge: only its checks.
        return PrepareAdd(d, ui, fl, full, r, false);
    }
    OleVariant set = resend;
    // A set found in the store skips the whole preparation. The datasets then already hold the new
    // balance, and working them again would add the recharge a second time.
    if (set.isNull()) {
        r = PrepareAdd(d, ui, fl, full, r, true);
        if (r.ErrorType != etSuccessAndClose)
            return r;
        TClientDataSet& sup = *d.Supplement;
        TClientDataSet& client = *d.Client;
        const QString id = supText(sup, u"F_ID");
        // The log below reads the current row, so the cursor is put on the member and not on the
        // introducer who may share the dataset.
        client.Locate(u"F_ID"_s, OleVariant(supText(sup, u"F_CLIENTID")));
        // 12. The balance log, from the balance as the server holds it.
        TMoneyLog log;
        const Currency newBalance = supMoney(client, u"F_CANCOSTMONEY");
        // The member row already holds the new balance, so the old one is found by taking the
        // recharge off. A recharge that leaves the balance alone, such as a pure discount card,
        // writes no log row.
        const Currency oldBalance = newBalance - supMoney(sup, u"F_CANCOSTMONEY");
        if (oldBalance != newBalance)
            appendLog(log, u"会员充值"_s, client, oldBalance, newBalance, id, QString());
        // 19. Journal, introducer bonus.
        if (gSystemParameter.IsDataUpLoad)
            TKivLog::Start();
        if (gSystemParameter.IsDataUpLoad && !supText(client, u"F_TRANSMITGROUP").isEmpty())
            TKivLog::CreateDataUploadLog(u"T_CLIENT"_s, supText(client, u"F_ID"), u"充值"_s,
                                         QString());
        const Currency money = supMoney(sup, u"F_MONEY");
        const QString introducer = supText(client, u"F_INTRODUCERID");
        // The introducer is in the dataset only if appendIntroducer found him; otherwise the bonus
        // is passed over without an error. A successful Locate leaves the cursor on him, so the
        // fields read below are his.
        if (!fl.IntegralSupplementMoney.isZero() && !money.isZero() && !introducer.isEmpty() &&
            client.Locate(u"F_ID"_s, OleVariant(introducer))) {
            const Currency rate = supText(client, u"F_FIRSTDATE").isEmpty()
                                      ? fl.IntroducerFirstBonusRate
                                      : fl.IntroducerBonusRate;
            // The rate is a percentage of the points the recharge earns: 1000 at one point per 10
            // makes 100 points, and a rate of 5 gives a bonus of 5.
            Currency bonus = money / fl.IntegralSupplementMoney * rate / 100;
            if (fl.IsIntegralMod)
                bonus = Currency(bonus.truncated());
            if (!bonus.isZero()) {
                client.Edit();
                supSetMoney(client, u"F_INTEGRAL", supMoney(client, u"F_INTEGRAL") + bonus);
                client.Post();
            }
            if (gSystemParameter.IsDataUpLoad && !supText(client, u"F_TRANSMITGROUP").isEmpty())
                TKivLog::CreateDataUploadLog(u"T_CLIENT"_s, introducer, u"充值"_s, QString());
        }
        if (gSystemParameter.IsDataUpLoad) {
            QString text;
            QString kind;
            // A change of card type and a change of rebates share one journal entry. When both
            // happen, the texts are joined and the kind names both, separated by "|".
            if (!fl.OldCardType.isEmpty() && fl.OldCardType != fl.NewCardType) {
                text = u"卡号:"_s + ui.ID + u" 卡类型["_s + fl.OldCardType + u"]充值变动为["_s +
                       fl.NewCardType + u"];  "_s;
                kind = u"卡类型变动"_s;
            }
            const QString rebates = rebateChanges(ui, full);
            if (!rebates.isEmpty()) {
                if (text.isEmpty()) {
                    text = u"卡号:"_s + ui.ID + u' ' + rebates;
                    kind = u"折扣变动"_s;
                } else {
                    text += rebates;
                    kind += u"|折扣变动"_s;
                }
            }
            if (!text.isEmpty())
                TKivLog::CreateDataUploadLog(u"T_SUPPLEMENT"_s, ui.ID, kind, text);
        } else {
            rebateChanges(ui, full);
        }
        // The member and his introducer go out in the same T_CLIENT delta. The deltas are taken
        // after the last edit, as a change made later would miss the set.
        set = supChangeSet(
            {{u"T_SUPPLEMENT"_s, supDelta(d.Supplement)},
             {u"T_SUPPLEMENTPAYMENT"_s, supDelta(d.Payment)},
             {u"T_CLIENT"_s, supDelta(d.Client)},
             {u"T_SUPPLEMENTBYTIME"_s, supDelta(d.SupplementByTime)},
             {u"T_MEMBERBYTIME"_s, supDelta(d.MemberByTime)},
             {u"T_DATAUPLOADLOG"_s,
              gSystemParameter.IsDataUpLoad ? supDelta(d.DataUpLoadLog) : OleVariant()},
             {u"T_SUPPLEMENTWORKER"_s, supDelta(d.Worker)},
             {u"T_ARREARAGE"_s, supDelta(d.Arrearage)},
             {u"T_MONEYLOG"_s, log.Delta()}});
        // Kept before the sending, so the set is already there if the call breaks off and the
        // server's answer is never seen.
        keepSent(id, set);
    }
    // 20. The save. With the balances kept on IC cards too the server stays the ledger: the
    // same rows are stored and the window writes the card from the stored balance.
    const QString id = supText(*d.Supplement, u"F_ID");
    QString message;
    bool alreadyDone = false;
    if (!supSend(id, set, message, alreadyDone)) {
        endNew(false);
        return {u"保存失败:"_s + message, SaveWrong};
    }
    const QString clientID = supText(*d.Supplement, u"F_CLIENTID");
    // The stored rows become the unchanged state, so a later delta does not send them again.
    supMerge({d.Supplement, d.Payment, d.SupplementByTime, d.Client, d.MemberByTime, d.Worker,
              d.Arrearage, d.DataUpLoadLog});
    if (gSystemParameter.IsMoneySaveCard == 1) {
        // The reload gives the window the balance as the server stored it, with the member as the
        // current row.
        d.Client->SetData(TClientRuleClient().GetByID(clientID));
        d.Client->First();
    }
    afterCommit(id, clientID, set, fl.MicroPayID, alreadyDone);
    endNew(true);
    return {u"保存成功"_s, etSuccessAndClose};
}

// Saves a refund: changes the member's balance, resets rebates to 100, logs the change and sends
// one set. As in SaveAdd, a set already kept for this id is sent again without touching the
// datasets. Errors come back as etSaveDiscountError with the reason in the message.
TResultValue TSupplementLogic::SaveDataByDiscount(TClientDataSet* aSupplement,
                                                  TClientDataSet* aClient, TClientDataSet* aPayment,
                                                  TClientDataSet* aPay, const TUIValue& ui)
{
    if (!supOpen(aSupplement))
        return {u"保存失败:cdsSupplement未打开"_s, etSaveDiscountError};
    TClientDataSet& sup = *aSupplement;
    OleVariant set;
    {
        QMutexLocker lock(&gSentMutex);
        set = sentSets().value(supText(sup, u"F_ID"));
    }
    if (set.isNull()) {
        // 1. The refund row, its id taken once.
        if (sup.State() == dsInsert || sup.State() == dsEdit) {
            takeIds(sup);
            supSetText(sup, u"F_SUPPLEMENTTYPE", kRefund);
            // The rebate is read for the remark before the step below sets it to 100; afterwards
            // the old value would be gone. With no matching member the brackets stay empty, and
            // the save ends shortly after.
            const QString rebate =
                supRows(aClient) &&
                        aClient->Locate(u"F_ID"_s, OleVariant(supText(sup, u"F_CLIENTID")))
                    ? supShort(supMoney(*aClient, u"F_REBATE"))
                    : QString();
            supSetText(sup, u"F_REMARK", u"会员实际折扣["_s + rebate + u"]"_s);
            supSetMoney(sup, u"F_PRESENTMONEY", Currency());
            supSetMoney(sup, u"F_FACTMONEY", supMoney(sup, u"F_MONEY"));
            sup.Post();
        }
        const QString id = supText(sup, u"F_ID");
        // 2. The member: without him a refund would pay out money the balance keeps.
        if (!supRows(aClient) ||
            !aClient->Locate(u"F_ID"_s, OleVariant(supText(sup, u"F_CLIENTID"))))
            return {u"保存失败:该会员记录不存在，请检查!"_s, etSaveDiscountError};
        TClientDataSet& client = *aClient;
        const Currency oldBalance = supMoney(client, u"F_CANCOSTMONEY");
        client.Edit();
        for (const char16_t* f : {u"F_GoodsRebate", u"F_ServeRebate", u"F_ServeRebate1",
                                  u"F_ServeRebate2", u"F_ServeRebate3", u"F_REBATE"})
            supSetMoney(client, f, Currency(100));
        // The amount is added with its sign, so a refund that empties the card carries a negative
        // one: 300 + -300 = 0.
        const Currency newBalance = oldBalance + supMoney(sup, u"F_CANCOSTMONEY");
        supSetMoney(client, u"F_CANCOSTMONEY", newBalance);
        if (gShopWorkerQueueParameter.IsCompelVerificationClinetCanMoney)
            supSetText(client, u"F_VerificationWord",
                       BuildVerificationWord(supText(client, u"F_ID"), supShort(newBalance),
                                             VerificationWordKey()));
        takeOne();
        TMoneyLog log;
        // The refund's own id is passed twice, as the key of the log row and as the id of the
        // undone recharge; a plain recharge leaves the second one empty.
        appendLog(log, kRefund, client, oldBalance, newBalance, id, id);
        setKey(id);
        supSetText(client, u"F_REMARK", supText(client, u"F_REMARK") + u" 退卡返现"_s);
        client.Post();
        supEdit(sup);
        supSetMoney(sup, u"F_CLIENTCANCOSTMONEY", newBalance);
        sup.Post();
        // 3. The payments, which must add up.
        if (supOpen(aPayment))
            supEmpty(*aPayment);
        if (!ui.MorePayVisible && supOpen(aPay)) {
            supEmpty(*aPay);
            aPay->Append();
            supSetText(*aPay, u"F_TYPE", supText(sup, u"F_TYPE"));
            supSetMoney(*aPay, u"F_MONEY", supMoney(sup, u"F_MONEY"));
            aPay->Post();
        }
        TResultValue built;
        BuildSupplementPayment(aSupplement, aPay, built, aPayment);
        if (built.ErrorType != etBuildSupplementSuccess)
            return {u"保存失败:"_s + built.ErrorMsg, etSaveDiscountError};
        set = supChangeSet({{u"T_SUPPLEMENT"_s, supDelta(aSupplement)},
                            {u"T_SUPPLEMENTPAYMENT"_s, supDelta(aPayment)},
                            {u"T_CLIENT"_s, supDelta(aClient)},
                            {u"T_MONEYLOG"_s, log.Delta()}});
        // Reached only once the payments add up, so a refund with a wrong split is not kept for
        // resending.
        keepSent(id, set);
    }
    const QString id = supText(sup, u"F_ID");
    QString message;
    bool alreadyDone = false;
    if (!supSend(id, set, message, alreadyDone)) {
        endNew(false);
        return {u"保存失败:"_s + message, etSaveDiscountError};
    }
    // Merged, so that a second click is a new refund only once the window starts one.
    supMerge({aSupplement, aPayment, aClient});
    afterCommit(id, supText(sup, u"F_CLIENTID"), set, QString(), alreadyDone);
    takeOne();
    endNew(true);
    return {u"保存成功!"_s, etSaveDiscountSuccess};
}

// Recalculates the sellers of a stored recharge and writes oJournal, the text of what changed,
// without sending anything. The member's balance is not touched. Success is
// etBuildSupplementSuccess; with no sellers left, the recharge's commission and its text are
// cleared.
TResultValue TSupplementLogic::PrepareEdit(TClientDataSet* aWorker, TClientDataSet* aSupplement,
                                           TClientDataSet* aCardType, TClientDataSet* aPayment,
                                           const TUIValue& ui, QString& oJournal)
{
    TResultValue r;
    if (!supRows(aSupplement))
        return {u"保存失败:cdsSupplement未打开"_s, etSaveEditWrong};
    TClientDataSet& sup = *aSupplement;
    Currency sum;
    QString text;
    // What the sellers were, for the journal.
    QHash<QString, std::pair<QString, Currency>> before; // row id: number, share
    if (supOpen(aWorker)) {
        tidySellers(*aWorker);
        TClientDataSet loaded;
        // With unsaved changes, the former state comes from a copy whose updates are cancelled, so
        // the edits in aWorker itself stay. Without changes the present rows are the former state.
        if (aWorker->ChangeCount() > 0) {
            TClientDataSet old;
            old.SetData(aWorker->Data());
            old.CancelUpdates();
            for (old.First(); !old.Eof(); old.Next())
                before.insert(supText(old, u"F_ID"),
                              {supText(old, u"F_WORKERID"), supMoney(old, u"F_MONEYFACTOR")});
        } else {
            TClientDataSet walk;
            walk.CloneCursor(aWorker, true);
            for (walk.First(); !walk.Eof(); walk.Next())
                before.insert(supText(walk, u"F_ID"),
                              {supText(walk, u"F_WORKERID"), supMoney(walk, u"F_MONEYFACTOR")});
        }
        if (!aWorker->IsEmpty()) {
            const Currency shares = shareSum(*aWorker);
            if (shares != Currency(100))
                return {u"请确认提成比例总和是100,当前为"_s + supShort(shares), etFactor};
            if (!commissions(*aWorker, sup, aCardType, ui, false, etSaveEditWrong, r, sum, text))
                return r;
        }
        // Here commissions was told not to hand out temporary ids, so new rows that still lack one
        // get it now, before the server keys are taken.
        for (aWorker->First(); !aWorker->Eof(); aWorker->Next())
            if (aWorker->UpdateStatus() == usInserted && supText(*aWorker, u"F_ID").isEmpty()) {
                const QString temp = nextTempId(*aWorker);
                aWorker->Edit();
                supSetText(*aWorker, u"F_ID", temp);
                aWorker->Post();
            }
        keyNewRows(aWorker, kSupplementWorkerTable);
    }
    supEdit(sup);
    supSetMoney(sup, u"F_DEDUCT", sum);
    supSetText(sup, u"F_WORKERDEDUCT", text);
    sup.Post();
    // With a single payment its type follows the recharge's type, which may have been changed in
    // the window. A split keeps its own types.
    if (supOpen(aPayment) && !ui.MorePayVisible && !aPayment->IsEmpty()) {
        supEdit(*aPayment);
        supSetText(*aPayment, u"F_TYPE", supText(sup, u"F_TYPE"));
        aPayment->Post();
    }
    // The journal text: deleted, new, then changed sellers.
    oJournal.clear();
    if (supOpen(aWorker) && aWorker->ChangeCount() > 0) {
        QHash<QString, std::pair<QString, Currency>> now;
        QSet<QString> added;
        TClientDataSet walk;
        walk.CloneCursor(aWorker, true);
        for (walk.First(); !walk.Eof(); walk.Next()) {
            // The rows are compared by their id, so this must come after keyNewRows: new rows then
            // carry final ids that are not among the former ones.
            now.insert(supText(walk, u"F_ID"),
                       {supText(walk, u"F_WORKERID"), supMoney(walk, u"F_MONEYFACTOR")});
            if (!before.contains(supText(walk, u"F_ID")))
                added.insert(supText(walk, u"F_WORKERID"));
        }
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            if (!now.contains(it.key()))
                oJournal += u" /删除员工:"_s + workerIdOf(it->first) + u" 其提成为:"_s +
                            supShort(it->second);
        for (walk.First(); !walk.Eof(); walk.Next())
            if (!before.contains(supText(walk, u"F_ID")))
                oJournal += u" /新增员工:"_s + workerIdOf(supText(walk, u"F_WORKERID")) +
                            u" 其提成为:"_s + supShort(supMoney(walk, u"F_MONEYFACTOR"));
        for (walk.First(); !walk.Eof(); walk.Next()) {
            const auto was = before.find(supText(walk, u"F_ID"));
            if (was == before.cend() || added.contains(supText(walk, u"F_WORKERID")))
                continue;
            const QString number = supText(walk, u"F_WORKERID");
            const Currency share = supMoney(walk, u"F_MONEYFACTOR");
            // A change of seller or of share is enough for an entry, which names both sides. A
            // share going from 60 to 40 with the same seller shows that seller on both sides and
            // then "60->40".
            if (was->first != number || was->second != share)
                oJournal += u" /修改员工:"_s + workerIdOf(was->first) + u"->"_s +
                            workerIdOf(number) + u" 其提成为:"_s + supShort(was->second) + u"->"_s +
                            supShort(share);
        }
    }
    r.ErrorType = etBuildSupplementSuccess;
    return r;
}

// Sends the edit that PrepareEdit worked out. The set is neither kept for resending nor followed
// by the after-commit steps of a recharge.
TResultValue TSupplementLogic::SaveDataByEdit(TClientDataSet* aWorker, TClientDataSet* aSupplement,
                                              TClientDataSet* aCardType, TClientDataSet* aPayment,
                                              const TUIValue& ui)
{
    QString journal;
    TResultValue r = PrepareEdit(aWorker, aSupplement, aCardType, aPayment, ui, journal);
    if (r.ErrorType != etBuildSupplementSuccess)
        return r;
    // The journal of the sellers' change travels in the set: a refused edit leaves none.
    const OleVariant log =
        journal.isEmpty() ? OleVariant()
                          : TKivLog::GetDataUploadLog(u"T_SupplementWorker"_s, ui.SupplementAutoID,
                                                      u"充值员工修改"_s, journal);
    const OleVariant set = supChangeSet({{u"T_SUPPLEMENT"_s, supDelta(aSupplement)},
                                         {u"T_SUPPLEMENTPAYMENT"_s, supDelta(aPayment)},
                                         {u"T_SUPPLEMENTWORKER"_s, supDelta(aWorker)},
                                         {u"T_DATAUPLOADLOG"_s, log}});
    int errors = 0;
    QString message;
    TSupplementRuleClient().SaveByAllDelta(set, errors, message);
    // A refusal returns before the merge, so the changes stay pending in the datasets and the next
    // try can send them again.
    if (errors != 0)
        return {u"保存失败:"_s + message, etSaveEditWrong};
    supMerge({aSupplement, aPayment, aWorker});
    return {QString(), etSaveEditSuccess};
}
