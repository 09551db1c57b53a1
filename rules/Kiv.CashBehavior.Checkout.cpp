/*
 * Carries an open bill through checkout: it prepares the checkout row, moves the member's money,
 * sends the changes as one set to the server and then brings the local data and displays up to
 * date. Begin checks the bill and computes its amounts, Commit stores it, and Run does both in one
 * go. The steps share the datasets of the data module, so their order matters: each one reads rows
 * that an earlier one has posted. A snapshot puts those datasets back when an attempt is refused.
 * Checkout ids are kept per bill across attempts, which lets the server recognise a repeat of a
 * checkout it has stored already.
 */
#include "Kiv.CashBehavior.Checkout.h"

#include "AppInfo.h"
#include "DefineUnt.h"
#include "Exception.h"
#include "GetSaveAllRule.h"
#include "Kiv.Async.BackgroundWorker.h"
#include "Kiv.Cash.Behavior.h"
#include "Kiv.CashBehavior.Calc.Rows.h"
#include "Kiv.CashBehavior.Messages.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.CashBehavior.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Kiv.Log.Analysis.h"
#include "Kiv.Logger.h"
#include "Kiv.MoneyLog.h"
#include "MessageBox.h"
#include "ParameterRecord.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/AutoIDRuleClient.h"
#include "proxies/CheckOutRuleClient.h"

#include <QHash>
#include <QMutex>
#include <QScopeGuard>
#include <QSet>
#include <QThreadPool>

#include <vector>

using namespace Qt::StringLiterals;
using namespace calcrows;

namespace {

// These texts are compared exactly with the request's type and with F_TYPE in the payment split,
// so they decide which of the member's amounts are moved.
const QString kCoOnAccount = u"挂账"_s;
const QString kCoStoredValue = u"储值卡"_s;
const QString kCoGift = u"储值卡赠送"_s;
// The server's answer to a checkout it had stored already.
const QString kCoCheckoutDone = u"该账单已结账"_s;

// The checkout id of each bill (its sorted receive ids), taken once before the first
// attempt and kept until the checkout is stored.
QHash<QString, QString>& coKeptIDs()
{
    // The map lives in memory for as long as the program runs; Commit removes an entry on success
    // and ForgetCheckoutIDs clears them all.
    static QHash<QString, QString> ids;
    return ids;
}
QHash<QString, QString>& coKeptCreditIDs()
{
    // Uses the same bill key as the checkout ids, but has an entry just for bills where an
    // on-account payment needed a credit row.
    static QHash<QString, QString> ids;
    return ids;
}

// Sorting makes the key independent of row order: "B2", "A1" and "A1", "B2" both give "A1,B2". The
// list is taken by value, so the caller's order is left alone.
QString coBillKey(QStringList aReceiveIDs)
{
    aReceiveIDs.sort();
    return aReceiveIDs.join(u',');
}

TClientDataSet* coDs(TClientDataSet* TCdsDSSM::*aMember)
{
    return CdsDataSet(aMember);
}

void coPost(TClientDataSet* aDataSet)
{
    if (aDataSet && (aDataSet->State() == dsEdit || aDataSet->State() == dsInsert))
        aDataSet->Post();
}

void coEmptyRows(TClientDataSet* aDataSet)
{
    if (!aDataSet)
        return;
    // Emptied with its change log; a closed one is made from its fields when it has any.
    if (aDataSet->Active()) {
        aDataSet->EmptyDataSet();
        return;
    }
    try {
        aDataSet->CreateDataSet();
    } catch (const std::exception&) {
        // A dataset that cannot be created stays closed without an error, and the readers below
        // that test crOpen then treat it as empty.
        return;
    }
    if (!aDataSet->Active())
        aDataSet->Open();
}

OleVariant coChanges(TClientDataSet* aDataSet)
{
    if (!crOpen(aDataSet))
        return {};
    // A row still being edited is not in the change log yet, so it is posted before the changes
    // are counted. No changes, or a closed dataset, give a null variant.
    coPost(aDataSet);
    return aDataSet->ChangeCount() > 0 ? aDataSet->Delta() : OleVariant();
}

// Gives the full contents, unlike coChanges, which gives just the changes; the steps after the
// commit need whole rows.
OleVariant coDataOf(TClientDataSet* aDataSet)
{
    return crOpen(aDataSet) ? aDataSet->Data() : OleVariant();
}

// Turns the logged changes into plain data once the server has them. Left in the log, they would
// be sent again with the next change set.
void coMergeLog(TClientDataSet* aDataSet)
{
    if (crOpen(aDataSet) && aDataSet->ChangeCount() > 0)
        aDataSet->MergeChangeLog();
}

void coPutMoney(TClientDataSet& aRow, QStringView aField, Currency aValue)
{
    // A field the dataset lacks is skipped silently. The caller must have put the row into edit
    // mode and must post it.
    if (TField* f = aRow.FindField(aField))
        f->SetAsCurrency(aValue);
}

void coInfo(const QString& aText)
{
    MsgBox(aText, msgBoxCaption(), MB::OK | MB::ICONINFORMATION);
}

// The datasets a checkout changes, as they were: a refused attempt puts them back, so that
// the bill is as open as before and the cashier may try again.
class TBillSnapshot
{
public:
    // Replaces any earlier snapshot. Pending edits are posted first, so they become part of the
    // saved state and are not lost when restore cancels open edits.
    void take()
    {
        m_rows.clear();
        // A dataset may be reached both through an accessor and through a module member; it is
        // saved once, so that restore does not load it twice.
        QSet<TClientDataSet*> seen;
        const auto add = [&](TClientDataSet* d) {
            if (!d || seen.contains(d))
                return;
            seen.insert(d);
            coPost(d);
            Row r;
            r.dataSet = d;
            r.active = d->Active();
            if (r.active) {
                r.data = d->Data();
                // Record number 0 stands for an empty dataset, which restore then leaves without
                // positioning.
                r.recNo = d->IsEmpty() ? 0 : d->RecNo();
                r.filter = d->Filter();
                r.filtered = d->Filtered();
            }
            m_rows.push_back(r);
        };
        add(TCashBaseBehavior::ReceiveCds());
        add(TCashBaseBehavior::ConsumeCds());
        add(TCashBaseBehavior::ConsumeWorkerCds());
        add(TCashBaseBehavior::TicketEditCds());
        add(TCashBaseBehavior::TicketCloneCds());
        add(TCashBaseBehavior::WeiXinPayLocalCds());
        // A dataset that the steps between take and the server call change must be in this list;
        // one left out would keep the changes of a refused attempt.
        for (TClientDataSet* TCdsDSSM::*m :
             {&TCdsDSSM::cdsConsumeWorker, &TCdsDSSM::cdsCheckOut, &TCdsDSSM::cdsCheckOutPay,
              &TCdsDSSM::cdsCheckoutPayment, &TCdsDSSM::cdsCredit, &TCdsDSSM::cdsClient,
              &TCdsDSSM::cdsMemberByTime, &TCdsDSSM::cdsVMemberByTime,
              &TCdsDSSM::cdsWorkerQueueStatistics, &TCdsDSSM::cdsWorkerQueueStatisticsHistory,
              &TCdsDSSM::cdsVirtualStatistics, &TCdsDSSM::cdsBathAmount,
              &TCdsDSSM::cdsOverNightAmount, &TCdsDSSM::cdsDestine, &TCdsDSSM::cdsTeaBill,
              &TCdsDSSM::cdsSynBusiness, &TCdsDSSM::cdsReceivePrepay,
              &TCdsDSSM::cdsExpenseCard})
            add(coDs(m));
    }

    void restore() const
    {
        for (const Row& r : m_rows) {
            TClientDataSet* d = r.dataSet;
            if (d->State() == dsEdit || d->State() == dsInsert)
                d->Cancel();
            // A dataset that was closed when the snapshot was taken is closed again, even if the
            // attempt opened and filled it.
            if (!r.active) {
                d->Close();
                continue;
            }
            // The filter is off while the data is loaded and comes back afterwards. The record
            // number was read with the filter in force, so it is set last and checked against the
            // filtered count.
            d->SetFiltered(false);
            d->SetData(r.data);
            d->SetFilter(r.filter);
            d->SetFiltered(r.filtered);
            if (r.recNo > 0 && r.recNo <= d->RecordCount())
                d->SetRecNo(r.recNo);
        }
    }

private:
    struct Row
    {
        TClientDataSet* dataSet = nullptr;
        bool active = false;
        OleVariant data;
        int recNo = 0;
        QString filter;
        bool filtered = false;
    };
    std::vector<Row> m_rows;
};

// The bill's rooms and hand tags (with those the receives had before), receive ids.
struct TBillPlaces
{
    QStringList Rooms;
    QStringList HandBrands;
    QStringList ReceiveIDs;
    QString QuotedReceiveIDs;
};

TBillPlaces coPlacesOf(TClientDataSet& aReceive)
{
    TBillPlaces p;
    TClientDataSet walk;
    // The walk uses a cloned cursor, so the record the cashier stands on does not move.
    walk.CloneCursor(&aReceive, true);
    QStringList quoted;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = crStr(walk, u"F_ID");
        p.ReceiveIDs << id;
        // Quotes inside an id are doubled for use in a quoted list: the id A'1 becomes 'A''1'.
        QString q = id;
        q.replace(u'\'', u"''"_s);
        quoted << u'\'' + q + u'\'';
        const TField* room = walk.FieldByName(u"F_ROOMID"_s);
        // A bill moved from room 101 to 102 lists both, since the state of the room it left has to
        // be refreshed as well. Unchanged rooms come twice here and are reduced to one below.
        const OleVariant oldRoom = room->OldValue();
        if (!oldRoom.isNull() && !oldRoom.toString().isEmpty())
            p.Rooms << oldRoom.toString();
        if (!room->AsString().isEmpty())
            p.Rooms << room->AsString();
        const TField* tag = walk.FieldByName(u"F_HANDBRANDID"_s);
        const OleVariant oldTag = tag->OldValue();
        if (!oldTag.isNull() && oldTag.toString() != tag->AsString() &&
            !oldTag.toString().isEmpty())
            p.HandBrands << oldTag.toString();
        if (!tag->AsString().isEmpty())
            p.HandBrands << tag->AsString();
    }
    p.Rooms.removeDuplicates();
    p.HandBrands.removeDuplicates();
    p.QuotedReceiveIDs = quoted.join(u',');
    return p;
}

Currency coDue(const TClientDataSet& aCheckout)
{
    // The net amount of the checkout: 300 consumed, less 30 rebate, 50 earnest, 0 oddment and 20
    // tickets, is 200.
    return crCur(aCheckout, u"F_CONSUME") - crCur(aCheckout, u"F_REBATEMONEY") -
           crCur(aCheckout, u"F_EARNEST") - crCur(aCheckout, u"F_ODDMENT") -
           crCur(aCheckout, u"F_TICKET");
}

// The payment split into cdsCheckOutPay; without one the kind pays the whole amount.
void coFillPaymentList(const TClassicCheckoutRequest& aRequest, TClientDataSet& aCheckout)
{
    TClientDataSet* pay = coDs(&TCdsDSSM::cdsCheckOutPay);
    if (!pay)
        return;
    // The split is rebuilt from the request on each attempt, so rows already in the dataset are
    // not counted twice.
    coEmptyRows(pay);
    QList<TCheckoutPayment> payments = aRequest.Payments;
    // The fallback takes its amount from F_GATHERING, so that field must be filled before this
    // runs.
    if (payments.isEmpty())
        payments << TCheckoutPayment{aRequest.Type, crCur(aCheckout, u"F_GATHERING")};
    for (const TCheckoutPayment& p : std::as_const(payments)) {
        pay->Append();
        pay->FieldByName(u"F_TYPE"_s)->SetAsString(p.Kind);
        pay->FieldByName(u"F_GATHERING"_s)->SetAsCurrency(p.Money);
        pay->Post();
    }
}

// Adds up the split rows of one kind, as a kind may occur more than once. A closed split or an
// unknown kind gives zero.
Currency coPaidWith(const QString& aKind)
{
    TClientDataSet* pay = coDs(&TCdsDSSM::cdsCheckOutPay);
    Currency sum;
    if (!crOpen(pay))
        return sum;
    TClientDataSet walk;
    walk.CloneCursor(pay, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        if (crStr(walk, u"F_TYPE") == aKind)
            sum += crCur(walk, u"F_GATHERING");
    return sum;
}

// The member's balance, gift money and credit as the payment split moves them; the balance
// change gets its log row (keyed by the checkout once its id is known).
struct TMemberMove
{
    bool Logged = false;
    TMoneyLogEntry Entry;
    // The gift money's own row: the card balance stays as it is, the remark names the gift
    // part and its amounts.
    bool GiftLogged = false;
    TMoneyLogEntry Gift;
};

TMemberMove coMoveMemberMoney(TClientDataSet& aCheckout, const QString& aType)
{
    TMemberMove move;
    TClientDataSet* client = coDs(&TCdsDSSM::cdsClient);
    // Without a client row or a client id on the checkout nothing moves, and both log flags stay
    // false, so Commit writes no money log.
    if (!crRows(client) || crStr(aCheckout, u"F_CLIENTID").isEmpty())
        return move;
    // The amounts come from cdsCheckOutPay, so coFillPaymentList must have run. With a balance of
    // 500, gift money of 80 and a split of 120 card and 30 gift, the balance becomes 380 and the
    // gift money 50.
    const Currency card = coPaidWith(kCoStoredValue);
    const Currency gift = coPaidWith(kCoGift);
    const Currency credit = coPaidWith(kCoOnAccount);
    const Currency before = crCur(*client, u"F_CANCOSTMONEY");
    client->Edit();
    if (card != Currency())
        coPutMoney(*client, u"F_CANCOSTMONEY", before - card);
    if (gift != Currency())
        coPutMoney(*client, u"F_PRESENTMONEY", crCur(*client, u"F_PRESENTMONEY") - gift);
    if (credit != Currency())
        coPutMoney(*client, u"F_CREDITMONEY", crCur(*client, u"F_CREDITMONEY") + credit);
    client->Post();
    if (gift != Currency()) {
        // The gift money has been reduced and posted by now, so the amount before is found by
        // adding the gift back: 50 + 30 = 80, and the remark shows 80->50.
        const Currency giftBefore = crCur(*client, u"F_PRESENTMONEY") + gift;
        // Read after the card payment was taken off, so the gift row carries the new balance on
        // both sides, 380 and 380, and follows on from the card row's 500 to 380.
        const Currency balance = crCur(*client, u"F_CANCOSTMONEY");
        move.GiftLogged = true;
        move.Gift.action = u"刷卡消费"_s;
        move.Gift.oldMoney = balance;
        move.Gift.curMoney = balance;
        move.Gift.memberId = crStr(*client, u"F_ID");
        move.Gift.memberName = crStr(*client, u"F_NAME");
        move.Gift.shopId = gShopID;
        move.Gift.userId = gUserName;
        move.Gift.remark = u"储值卡赠送:"_s + gift.toString() + u" 赠送金额:"_s +
                           giftBefore.toString() + u"->"_s + (giftBefore - gift).toString();
    }
    if (card != Currency()) {
        move.Logged = true;
        move.Entry.action = u"刷卡消费"_s;
        move.Entry.oldMoney = before;
        move.Entry.curMoney = before - card;
        move.Entry.memberId = crStr(*client, u"F_ID");
        move.Entry.memberName = crStr(*client, u"F_NAME");
        move.Entry.shopId = gShopID;
        move.Entry.userId = gUserName;
    }
    // The checkout keeps the member's balance as it stands after this payment. It is written for
    // card and on-account types, and for any other type whose split contains card money.
    if (aType == kCoStoredValue || aType == kCoOnAccount || card != Currency()) {
        aCheckout.Edit();
        coPutMoney(aCheckout, u"F_CLIENTCANCOSTMONEY", crCur(*client, u"F_CANCOSTMONEY"));
        aCheckout.Post();
    }
    return move;
}

// The member's visit totals grow by the checkout.
void coCountVisit(const TClientDataSet& aCheckout)
{
    // A client row may be loaded although the checkout names no client; the id on the checkout
    // decides whether a visit is counted.
    TClientDataSet* client = coDs(&TCdsDSSM::cdsClient);
    if (!crRows(client) || crStr(aCheckout, u"F_CLIENTID").isEmpty())
        return;
    client->Edit();
    coPutMoney(*client, u"F_CONSUMETOTALMONEY",
             crCur(*client, u"F_CONSUMETOTALMONEY") + coDue(aCheckout));
    // The number of visits is handled as a currency value, so one visit is added as Currency(1).
    coPutMoney(*client, u"F_CONSUMETOTALTIME", crCur(*client, u"F_CONSUMETOTALTIME") + Currency(1));
    client->Post();
}

void coAppendCredit(const TClientDataSet& aCheckout, const QString& aCreditID, Currency aMoney)
{
    TClientDataSet* credit = coDs(&TCdsDSSM::cdsCredit);
    if (!credit)
        return;
    // An open dataset keeps its rows and change log and gets one more row; a closed one is created
    // first so that it can take the append.
    if (!credit->Active())
        coEmptyRows(credit);
    credit->Append();
    credit->FieldByName(u"F_ID"_s)->SetAsString(aCreditID);
    credit->FieldByName(u"F_CHECKOUTID"_s)->SetAsString(crStr(aCheckout, u"F_ID"));
    credit->FieldByName(u"F_CLIENTID"_s)->SetAsString(crStr(aCheckout, u"F_CLIENTID"));
    credit->FieldByName(u"F_CREDITDATE"_s)->SetAsDateTime(crWhen(aCheckout, u"F_DATETIME"));
    credit->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
    // The row is stored under the stored-value kind although it records an on-account amount, in
    // line with Begin, which opens such a checkout under that kind.
    credit->FieldByName(u"F_TYPE"_s)->SetAsString(kCoStoredValue);
    credit->FieldByName(u"F_CREDITMONEY"_s)->SetAsCurrency(aMoney);
    if (!gShopID.isEmpty())
        credit->FieldByName(u"F_SHOPID"_s)->SetAsString(gShopID);
    credit->Post();
}

// The flags of the checkout row: 5 when the member changed, 2 (wins) for a bill with a
// prior checkout; a swiped card; a bill of package items only.
void coSetFlags(TClientDataSet& aCheckout, TClientDataSet& aReceive, bool aAllPackage)
{
    aCheckout.Edit();
    TClientDataSet* client = coDs(&TCdsDSSM::cdsClient);
    // Looks at the member's change log, so it has to run after coMoveMemberMoney and coCountVisit
    // have posted their changes.
    if (crOpen(client) && client->ChangeCount() > 0)
        aCheckout.FieldByName(u"F_ISDATAUPLOAD"_s)->SetAsInteger(5);
    TClientDataSet walk;
    walk.CloneCursor(&aReceive, true);
    for (walk.First(); !walk.Eof(); walk.Next()) {
        if (!crStr(walk, u"F_PRIORCHECKOUTID").isEmpty())
            aCheckout.FieldByName(u"F_ISDATAUPLOAD"_s)->SetAsInteger(2);
        if (crNum(walk, u"F_ISSTROKECARD") == 1) {
            aCheckout.FieldByName(u"F_ISSTROKECARD"_s)->SetAsInteger(1);
            break;
        }
    }
    if (aAllPackage)
        aCheckout.FieldByName(u"F_ISPACKAGE"_s)->SetAsInteger(1);
    aCheckout.Post();
}

// The steps every checkout has after its commit: the readable journal (1001), the tie of a
// mobile payment (1002) and the end of the rooms' calls and reminders (1003).
void coInstallStandardSteps()
{
    // Commit calls this on every attempt; the flag keeps the steps from being registered, and so
    // from running, more than once per checkout.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // The handler reads the map that the journal step below schedules, so the key names in the two
    // places must stay the same.
    TKivBackgroundWorker::SetCheckoutLog([](const QVariantMap& aKeys) {
        TKivLogAnalysis log;
        log.SetcdsReceive(aKeys.value(u"cdsReceive"_s).value<OleVariant>());
        log.SetcdsConsume(aKeys.value(u"cdsConsume"_s).value<OleVariant>());
        log.SetcdsCheckout(aKeys.value(u"cdsCheckOut"_s).value<OleVariant>());
        log.AnalyseLog(aKeys.value(u"DeltaLog"_s).value<OleVariant>(),
                       {u"T_CHECKOUT"_s, u"T_RECEIVE"_s, u"T_CONSUME"_s});
    });
    TCheckoutAfterCommit::Install(u"journal"_s, [](const TCommittedCheckout& c) {
        if (!gSystemParameter.IsDataUpLoad)
            return;
        TKivBackgroundWorker::Schedule(
            1001, {{u"MsgId"_s, 1001},
                   {u"cdsReceive"_s, QVariant::fromValue(c.Receive)},
                   {u"cdsConsume"_s, QVariant::fromValue(c.Consume)},
                   {u"cdsCheckOut"_s, QVariant::fromValue(c.CheckOut)},
                   {u"DeltaLog"_s, QVariant::fromValue(c.ChangeSet)}});
    });
    TCheckoutAfterCommit::Install(u"micro pay"_s, [](const TCommittedCheckout& c) {
        // Commit puts this id into Extra when the request has one; a checkout without a mobile
        // payment schedules nothing.
        const QString pay = c.Extra.value(u"MicroPayID"_s).toString();
        if (pay.isEmpty())
            return;
        TKivBackgroundWorker::Schedule(1002, {{u"MsgId"_s, 1002},
                                              {u"MicroPayID"_s, pay},
                                              {u"SupplentID"_s, QString()},
                                              {u"CheckOutID"_s, c.CheckoutID}});
    });
    TCheckoutAfterCommit::Install(u"close reminders"_s, [](const TCommittedCheckout& c) {
        TKivBackgroundWorker::Schedule(1003,
                                       {{u"MsgId"_s, 1003}, {u"CheckOutID"_s, c.CheckoutID}});
    });
    // The member's SMS and WeChat message and the relay notes. The notice is read on the
    // user-interface thread (show numbers come from the station's lists); the senders talk
    // to outside services and go to a pool thread, so the cashier never waits on them.
    TCheckoutAfterCommit::Install(
        u"member message"_s,
        [](const TCommittedCheckout& c) {
            const TCheckoutNotice notice = TCheckoutNotice::FromCommitted(c);
            const QString sms = c.Extra.value(u"SmsDetail"_s).toString();
            const QString weChat = c.Extra.value(u"WeChatDetail"_s).toString();
            const QString type = c.Type;
            // The lambda holds copies of the notice and texts, because the committed checkout it
            // was given may be gone by the time the pool thread runs.
            QThreadPool::globalInstance()->start([notice, type, sms, weChat] {
                TCheckoutMessages::SendAll(notice, type, sms, weChat);
            });
        },
        TCheckoutAfterCommit::Thread::UserInterface);
    // The receipt, unless the cashier holds it back (for the guest's rating) or asked for
    // none; a printing failure is logged by the printer and never touches the checkout.
    TCheckoutAfterCommit::Install(
        u"receipt"_s,
        [](const TCommittedCheckout& c) {
            if (c.Extra.value(u"HoldReceipt"_s).toBool())
                return;
            // One copy is printed when the request says nothing about pages; zero or less prints
            // none.
            const int pages = c.Extra.value(u"PrintPages"_s, 1).toInt();
            if (pages <= 0)
                return;
            TCashPrintBehavior::PrintCheckOutByID(c.CheckoutID,
                                                  c.Extra.value(u"MemoGathering"_s).toString(),
                                                  c.Extra.value(u"MemoChange"_s).toString(),
                                                  c.Type, pages);
        },
        TCheckoutAfterCommit::Thread::UserInterface);
}

// The change set without the rows of one table.
OleVariant coWithoutTable(const OleVariant& aSet, const QString& aTable)
{
    // A value that is no packet has no rows to remove and goes back as it came.
    if (!aSet.isPacket())
        return aSet;
    TClientDataSet rows;
    rows.SetData(aSet);
    // With logging on, the deleted rows would stay in the packet as logged changes; switched off,
    // they are really gone from the returned data.
    rows.SetLogChanges(false);
    // Deleting moves the cursor to the following row, so the loop advances just when it keeps a
    // row. Advancing after a delete as well would miss the second of two neighbouring matches.
    for (rows.First(); !rows.Eof();) {
        if (rows.FieldByName(u"F_Table"_s)->AsString().compare(aTable, Qt::CaseInsensitive) == 0)
            rows.Delete();
        else
            rows.Next();
    }
    return rows.Data();
}

TClassicCheckoutResult coRefused(const QString& aMessage)
{
    // Saved is not set here; Commit sets it to true after the server has answered without errors.
    TClassicCheckoutResult r;
    r.Message = aMessage;
    return r;
}

} // namespace

// Checks the bill, then starts a fresh checkout row and computes the amounts. The checks come
// before the datasets are emptied, so a refusal leaves an earlier checkout row as it was.
bool TClassicCheckout::Begin(const QString& aType, const QString& aChangeRemark,
                             const QString& aRoomCostFreeClientID)
{
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    if (!crRows(receive)) {
        coInfo(u"您没有开单，不能进行结帐！"_s);
        return false;
    }
    // A receive that already carries a checkout id is refused without a message.
    if (!crStr(*receive, u"F_CHECKOUTID").isEmpty())
        return false;
    bool canCheckOut = true;
    bool allPackage = false;
    TCashAssistBehavior::CheckAllConsumeIsPackAge(canCheckOut, allPackage);
    if (!canCheckOut) {
        coInfo(u"套票项目不能与其它项目一起结账，请进行拆单操作!"_s);
        return false;
    }
    coEmptyRows(coDs(&TCdsDSSM::cdsCheckOut));
    coEmptyRows(coDs(&TCdsDSSM::cdsCredit));
    // The split is this checkout's own: the dialogs that split a payment fill it after this,
    // and a kind that asks for none (the pay code) must not store the last checkout's split.
    coEmptyRows(coDs(&TCdsDSSM::cdsCheckOutPay));
    // An on-account checkout starts as a card checkout; its payment makes it "挂账".
    const QString type = aType == kCoOnAccount ? kCoStoredValue : aType;
    // The checkout row is appended before the calculations, which then run in a fixed order: room
    // charge, rebates, row sums and last the checkout's totals.
    if (aChangeRemark.isEmpty())
        TCashBehavior::AppendCheckOut(type);
    else
        TCashBehavior::AppendCheckOutWithChange(type, aChangeRemark);
    TCashCalcBehavior::CalcRoomCharge(aRoomCostFreeClientID);
    TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
    TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
    TCashCalcBehavior::CalcCheckOut(true, true);
    return true;
}

// For callers that need no dialog between preparing and storing. It always goes through Begin and
// so starts a new checkout row, whereas Commit on its own takes up a row that is already there.
TClassicCheckoutResult TClassicCheckout::Run(const TClassicCheckoutRequest& aRequest)
{
    if (!Begin(aRequest.Type, aRequest.ChangeRemark, aRequest.RoomCostFreeClientID))
        return coRefused(u"结帐未开始"_s);
    return Commit(aRequest);
}

// Stores the prepared checkout. Until the server has accepted the set, a failure puts the datasets
// back and returns a refusal with its message; after that point errors are logged or shown, and
// the result stays saved.
TClassicCheckoutResult TClassicCheckout::Commit(const TClassicCheckoutRequest& aRequest)
{
    coInstallStandardSteps();
    TClientDataSet* checkout = coDs(&TCdsDSSM::cdsCheckOut);
    // A caller that used Begin and then showed a payment dialog keeps its row here; otherwise the
    // checkout is started now.
    if (!crRows(checkout) &&
        !Begin(aRequest.Type, aRequest.ChangeRemark, aRequest.RoomCostFreeClientID))
        return coRefused(u"结帐未开始"_s);
    checkout = coDs(&TCdsDSSM::cdsCheckOut);
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    TClientDataSet* consume = TCashBaseBehavior::ConsumeCds();
    if (!crRows(receive) || !crRows(checkout))
        return coRefused(u"您没有开单，不能进行结帐！"_s);
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    // Read before the receives get the new checkout id, because the steps after the commit still
    // need to know whether the bill had an earlier checkout.
    const bool prior = TCashBaseBehavior::IsPriorCheckOut();
    bool canCheckOut = true;
    bool allPackage = false;
    TCashAssistBehavior::CheckAllConsumeIsPackAge(canCheckOut, allPackage);

    // Two snapshots are used. This one undoes a failed save of the receives; the second is taken
    // after that save, so a later refusal keeps the receives' ids and the next attempt finds the
    // same bill key.
    TBillSnapshot before;
    before.take();
    const TBillPlaces places = coPlacesOf(*receive);
    // The receives take their ids first, so that every attempt names the same bills.
    if (!TCashBehavior::SaveReceive(true)) {
        before.restore();
        return coRefused(u"保存接待单失败"_s);
    }
    TBillSnapshot bill;
    bill.take();
    const auto giveUp = [&](const QString& aMessage) {
        bill.restore();
        return coRefused(aMessage);
    };
    QStringList receiveIDs;
    {
        // The ids are collected after SaveReceive, since a new receive gets its id there and the
        // key must be built from the final ones.
        TClientDataSet walk;
        walk.CloneCursor(receive, true);
        for (walk.First(); !walk.Eof(); walk.Next())
            receiveIDs << crStr(walk, u"F_ID");
    }
    const QString key = coBillKey(receiveIDs);

    // The split must be in place before the member's money is moved and before the on-account
    // amount is read, as both are summed from it.
    coFillPaymentList(aRequest, *checkout);
    TCashAssistBehavior::UpdateConsumeEndTime(false);
    TMemberMove move;
    if (!crStr(*checkout, u"F_CLIENTID").isEmpty()) {
        TCashCalcBehavior::CalcIntegral();
        TCashAssistBehavior::UpdateClientLastDate();
        // The checkout row is part of the snapshot, so a refused attempt takes this prefix away
        // again and a retry does not add it twice.
        if (aRequest.Type == kCoOnAccount) {
            checkout->Edit();
            checkout->FieldByName(u"F_REMARK"_s)
                ->SetAsString(u"挂账 "_s + crStr(*checkout, u"F_REMARK"));
            checkout->Post();
        }
        move = coMoveMemberMoney(*checkout, aRequest.Type);
    }
    const bool cardsTaken = shop.EnableOnlineMemberService
                                ? TCashAssistBehavior::UpdateMemberByTimeOnline()
                                : TCashAssistBehavior::UpdateMemberByTime();
    if (!cardsTaken) {
        coInfo(u"更新次卡信息失败，请检查！"_s);
        return giveUp(u"更新次卡信息失败，请检查！"_s);
    }

    // The id of this bill's checkout, taken once before its first attempt.
    QString checkoutID = coKeptIDs().value(key);
    const Currency onAccount = coPaidWith(kCoOnAccount);
    QString creditID = coKeptCreditIDs().value(key);
    {
        TAutoIDRuleClient ids;
        const QString idShop = crStr(*checkout, u"F_SHOPID");
        // The id is kept before anything is sent. If the answer gets lost, the next attempt finds
        // it under the same key and does not ask for a new one.
        if (checkoutID.isEmpty()) {
            checkoutID = ids.GetNewStringIDByShop(T_CHECKOUT, idShop);
            coKeptIDs().insert(key, checkoutID);
        }
        // A credit row is written just for an on-account checkout whose split has an on-account
        // amount, so an id is taken in that case alone.
        if (aRequest.Type == kCoOnAccount && onAccount != Currency() && creditID.isEmpty()) {
            creditID = ids.GetNewStringIDByShop(T_CREDIT, idShop);
            coKeptCreditIDs().insert(key, creditID);
        }
    }
    checkout->Edit();
    checkout->FieldByName(u"F_ID"_s)->SetAsString(checkoutID);
    checkout->Post();
    OleVariant moneyLog;
    // The log entries were prepared while the money moved, but can be keyed only now that the
    // checkout id is known.
    if (move.Logged || move.GiftLogged) {
        TMoneyLog log;
        if (move.Logged) {
            move.Entry.keyId = checkoutID;
            log.Append(move.Entry);
        }
        if (move.GiftLogged) {
            move.Gift.keyId = checkoutID;
            log.Append(move.Gift);
        }
        moneyLog = log.Delta();
    }

    // The work object links three steps: PrepareConsumeSave fills it, BuildConsumePacket turns it
    // into the packet, and AfterConsumeSaved gets it once the server has accepted.
    TConsumeSaveWork work;
    if (!TCashBehavior::PrepareConsumeSave(false, true, work))
        return giveUp(u"保存消费信息失败"_s);
    checkout->Edit();
    checkout->FieldByName(u"F_RECEIVEID"_s)->SetAsString(crStr(*receive, u"F_ID"));
    checkout->Post();
    coCountVisit(*checkout);
    if (aRequest.Type == kCoOnAccount && onAccount != Currency())
        coAppendCredit(*checkout, creditID, onAccount);
    TCashAssistBehavior::UpdateReceiveCheckOutID();
    TCashAssistBehavior::UpdateTicketForCheckout();
    if (shop.IsUseWeiXinPay)
        TCashAssistBehavior::UpdateWeiXinPay();

    // The commit.
    TClientDataSet* payments = coDs(&TCdsDSSM::cdsCheckoutPayment);
    TClientDataSet* payList = coDs(&TCdsDSSM::cdsCheckOutPay);
    // Emptied so that payment rows of an earlier checkout do not get into this one; the rows are
    // then built from the split.
    coEmptyRows(payments);
    if (payments && payList)
        TCashBehavior::BuildCheckoutPayment(*checkout, *payList, *payments);
    coSetFlags(*checkout, *receive, allPackage);
    // A first mismatch leads to a new calculation of rebates and row sums and a second check; the
    // attempt is given up just when that one fails too.
    if (shop.IsVerifyCheckoutMoney && !TCashAssistBehavior::VerifyCheckoutMoney()) {
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        if (!TCashAssistBehavior::VerifyCheckoutMoney()) {
            coInfo(u"保存中止：计算金额错误,请重新买单"_s);
            return giveUp(u"保存中止：计算金额错误,请重新买单"_s);
        }
    }
    // The stock the checkout takes travels in its set: a refused checkout takes none, and a
    // repeat of a stored one takes none again.
    const bool stockAtCheckout =
        gSystemParameter.AutoUpdateStorageType == 2 && gSystemParameter.IsCheckOutMustCheckIn;
    if (stockAtCheckout) {
        const TCashStorageBehavior::TStockChanges stock =
            TCashStorageBehavior::PrepareCheckoutStorage(receive, checkout,
                                                         coDs(&TCdsDSSM::cdsVGoods),
                                                         TCashBaseBehavior::GoodUnitCds());
        work.StockTakeOut = stock.TakeOut;
        work.StockStorage = stock.Storage;
        work.StockJournal = stock.Journal;
    }
    // Built after the stock changes have been put into work, as the packet is made from what work
    // holds at this moment.
    const OleVariant packet = TCashBehavior::BuildConsumePacket(work);
    const OleVariant synBusiness = TCashAssistBehavior::CreateToMasterDBAssistantInfo(true);
    // The prefix has to be posted before BuildChangeSet reads the changes of the checkout row;
    // written later it would not reach the server.
    if (!aRequest.RemarkPrefix.isEmpty()) {
        checkout->Edit();
        checkout->FieldByName(u"F_REMARK"_s)
            ->SetAsString(aRequest.RemarkPrefix + crStr(*checkout, u"F_REMARK"));
        checkout->Post();
    }
    OleVariant set = BuildChangeSet(packet, synBusiness, moneyLog);
    // For a QR code checkout the bath amounts are taken out of the finished set, whichever way
    // they got into it.
    if (aRequest.IsQRCode)
        set = coWithoutTable(set, u"T_BathAmount"_s);
    int errors = 0;
    QString message;
    try {
        TCheckOutRuleClient proxy;
        // With the online member service the set is saved locally here and passed to the member
        // service further down, under the same condition; the two conditions must stay alike.
        if (shop.EnableOnlineMemberService && !aRequest.IsQRCode)
            proxy.SaveByAllDeltaLocal(set, errors, message);
        else
            proxy.SaveByAllDelta(set, errors, message);
    } catch (const std::exception& e) {
        // The answer may be lost after the server stored the checkout: the next attempt
        // sends the same id, and the server tells.
        errors = -1;
        message = exceptionMessage(e);
    }
    // Any value but zero is a refusal, including the -1 set above. The kept ids are not removed on
    // this path, so a retry sends the same checkout id.
    if (errors != 0) {
        TCashAssistBehavior::UpdateRoomState(places.Rooms, aRequest.IsRoomCheckOutState);
        TCashAssistBehavior::UpdateHandBrandState(places.HandBrands);
        TCashAssistBehavior::UpdateWorkerState(false);
        const QString shown = u"保存结帐信息时有错误产生，请检查！"_s + message;
        MsgBox(shown, msgBoxCaption(), MB::OK | MB::ICONERROR);
        return giveUp(shown);
    }

    // Stored: nothing below undoes the checkout.
    TClassicCheckoutResult result;
    result.Saved = true;
    // An already stored checkout counts as saved: it comes without errors and is told apart by its
    // message. The steps below still run, and the flag is passed on to them.
    result.AlreadyDone = message == kCoCheckoutDone;
    result.CheckoutID = checkoutID;
    coKeptIDs().remove(key);
    coKeptCreditIDs().remove(key);

    // The copies are taken before the change logs are merged and the edited tickets emptied below,
    // so the later steps do not depend on the live datasets.
    TCommittedCheckout committed;
    committed.CheckoutID = checkoutID;
    committed.Type = aRequest.Type;
    committed.PaidKinds = crStr(*checkout, u"F_TYPE");
    committed.ClientID = crStr(*checkout, u"F_CLIENTID");
    committed.IsPriorCheckOut = prior;
    committed.AlreadyDone = result.AlreadyDone;
    committed.ReceiveIDs = receiveIDs;
    committed.RoomIDs = places.Rooms;
    committed.HandBrandIDs = places.HandBrands;
    committed.CheckOut = coDataOf(checkout);
    committed.Receive = coDataOf(receive);
    committed.Consume = coDataOf(consume);
    committed.ConsumeWorker = coDataOf(TCashBaseBehavior::ConsumeWorkerCds());
    committed.Client = coDataOf(coDs(&TCdsDSSM::cdsClient));
    committed.MemberByTime = coDataOf(coDs(&TCdsDSSM::cdsMemberByTime));
    committed.CheckoutPayment = coDataOf(payments);
    committed.CheckOutPay = coDataOf(payList);
    committed.Tickets = coDataOf(TCashBaseBehavior::TicketCloneCds());
    committed.ChangeSet = set;
    committed.Extra = aRequest.Extra;
    // An id given in the request replaces one that the caller may have put into Extra under the
    // same name.
    if (!aRequest.MicroPayID.isEmpty())
        committed.Extra.insert(u"MicroPayID"_s, aRequest.MicroPayID);
    if (aRequest.CompleteExtra) {
        // The checkout is stored by now, so an exception from the caller's function is logged and
        // must not stop the remaining updates.
        try {
            aRequest.CompleteExtra(committed.Extra);
        } catch (const std::exception& e) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"TClassicCheckout 结帐后附加信息失败 "_s + exceptionMessage(e));
        }
    }

    TCashBehavior::AfterConsumeSaved(work, false);
    if (shop.EnableOnlineMemberService && !aRequest.IsQRCode) {
        QString answer;
        try {
            // Without a registered SaveCheckout function the answer counts as "true". Any other
            // text, or an exception, is logged with the checkout id and shown, while the result
            // remains saved.
            if (const auto save = TCashAssistBehavior::OnlineMembers().SaveCheckout)
                answer = save(set);
            else
                answer = u"true"_s;
        } catch (const std::exception& e) {
            answer = exceptionMessage(e);
        }
        if (answer != u"true"_s) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"TClassicCheckout 远程结账信息待重发 CheckOutID="_s + checkoutID +
                                u" "_s + answer);
            MsgBox(u"结账时保存远程结账信息时有错误产生，请检查！"_s, msgBoxCaption(),
                   MB::OK | MB::ICONERROR);
        }
    }
    // When a receive is being added, rooms and hand tags are refreshed here just if the bill had
    // an earlier checkout; in the other cases they are refreshed regardless.
    if (!aRequest.IsAddReceive || prior) {
        TCashAssistBehavior::UpdateRoomState(places.Rooms, aRequest.IsRoomCheckOutState);
        TCashAssistBehavior::UpdateHandBrandState(places.HandBrands);
    }
    if (shop.IsDepurate && !prior) {
        QStringList rooms = places.Rooms;
        // An empty dataset takes the place of the workers when there is none, because the call
        // below needs an object to refer to.
        TClientDataSet none;
        TClientDataSet* workers = TCashBaseBehavior::ConsumeWorkerCds();
        TCashAssistBehavior::SetRoomDepurateWithReceiveId(rooms, places.QuotedReceiveIDs,
                                                          workers ? *workers : none);
    }
    TCashAssistBehavior::UpdateWorkerState(aRequest.IsAddReceive);
    // The server has these changes, so their logs are merged; otherwise the next save would send
    // them again.
    for (TClientDataSet* d :
         {checkout, receive, consume, coDs(&TCdsDSSM::cdsClient), coDs(&TCdsDSSM::cdsMemberByTime),
          payments, coDs(&TCdsDSSM::cdsCredit), TCashBaseBehavior::TicketCloneCds(),
          TCashBaseBehavior::WeiXinPayLocalCds()})
        coMergeLog(d);
    // The tickets in use belong to the stored bill and are emptied, so that they are not valued
    // again for the next one.
    if (TClientDataSet* edit = TCashBaseBehavior::TicketEditCds(); edit)
        coEmptyRows(edit);
    if (stockAtCheckout)
        TCashStorageBehavior::StorageSaved();
    // Comes last, with the local data already settled, and works from the copies in committed.
    TCheckoutAfterCommit::Run(committed);
    return result;
}

// Collects the changes of all tables into one set, starting with the checkout row. The bill's
// packet has priority, and a table it brings is not added a second time from its own dataset.
OleVariant TClassicCheckout::BuildChangeSet(const OleVariant& aConsumePacket,
                                            const OleVariant& aSynBusiness,
                                            const OleVariant& aMoneyLog)
{
    QList<std::pair<QString, OleVariant>> rows;
    QSet<QString> carried;
    rows.append({u"T_CHECKOUT"_s, coChanges(coDs(&TCdsDSSM::cdsCheckOut))});
    carried.insert(u"T_CHECKOUT"_s);
    // The bill's own packet: lines, technicians, statistics, receives, tickets and amounts.
    if (!aConsumePacket.isNull()) {
        TClientDataSet packet;
        packet.SetData(aConsumePacket);
        for (packet.First(); !packet.Eof(); packet.Next()) {
            const QString table = packet.FieldByName(u"F_Table"_s)->AsString();
            rows.append({table, packet.FieldByName(u"F_Delta"_s)->Value()});
            // Names are compared in upper case, because the same table is written in different
            // ways, such as T_BathAmount and T_BATHAMOUNT.
            carried.insert(table.toUpper());
        }
    } else {
        // Without a packet the bill's three main tables are read straight from their datasets and
        // marked as carried in the same way.
        rows.append({u"T_BathAmount"_s, coChanges(coDs(&TCdsDSSM::cdsBathAmount))});
        rows.append({u"T_RECEIVE"_s, coChanges(TCashBaseBehavior::ReceiveCds())});
        rows.append({u"T_CONSUME"_s, coChanges(TCashBaseBehavior::ConsumeCds())});
        for (const char16_t* t : {u"T_BATHAMOUNT", u"T_RECEIVE", u"T_CONSUME"})
            carried.insert(QString::fromUtf16(t));
    }
    // Adds a table just if it has not been carried yet: with T_TICKET in the packet, the changes
    // of the ticket clone below are left out, so no ticket change is sent twice.
    const auto own = [&](const QString& aTable, const OleVariant& aDelta) {
        if (!carried.contains(aTable.toUpper()))
            rows.append({aTable, aDelta});
    };
    own(u"T_CLIENT"_s, coChanges(coDs(&TCdsDSSM::cdsClient)));
    own(u"T_MEMBERBYTIME"_s, coChanges(coDs(&TCdsDSSM::cdsMemberByTime)));
    own(u"T_TICKET"_s, coChanges(TCashBaseBehavior::TicketCloneCds()));
    own(u"T_WEIXINPAY"_s, coChanges(TCashBaseBehavior::WeiXinPayLocalCds()));
    own(u"T_CREDIT"_s, coChanges(coDs(&TCdsDSSM::cdsCredit)));
    own(u"T_CHECKOUTPAYMENT"_s, coChanges(coDs(&TCdsDSSM::cdsCheckoutPayment)));
    own(u"T_SYN_BUSINESS_M"_s, aSynBusiness);
    // A money log packet without rows is replaced by a null variant, the same value coChanges
    // gives for a dataset without changes.
    const bool emptyLog = aMoneyLog.isPacket() && aMoneyLog.packet()->recordCount() == 0;
    own(u"T_MONEYLOG"_s, emptyLog ? OleVariant() : aMoneyLog);
    return TGetSaveAllRule::AppendTables({}, rows);
}

// Gives the id kept for a bill whose checkout is not yet stored, whatever the order of the receive
// ids, or an empty string when no attempt has taken one.
QString TClassicCheckout::KeptCheckoutID(const QStringList& aReceiveIDs)
{
    return coKeptIDs().value(coBillKey(aReceiveIDs));
}

// Drops the ids of all bills. An attempt after this takes a new id, so the server can no longer
// match it by id with an earlier one whose answer was lost.
void TClassicCheckout::ForgetCheckoutIDs()
{
    coKeptIDs().clear();
    coKeptCreditIDs().clear();
}
