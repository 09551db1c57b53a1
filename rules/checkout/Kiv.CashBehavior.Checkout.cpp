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
#include "ParameterRecord.h"
#include "RuleTalk.h"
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

const QString kCoOnAccount = u"挂账"_s;
const QString kCoStoredValue = u"储值卡"_s;
const QString kCoGift = u"储值卡赠送"_s;
// The server's answer to a checkout it had stored already.
const QString kCoCheckoutDone = u"该账单已结账"_s;

// The checkout id of each bill (its sorted receive ids), taken once before the first
// attempt and kept until the checkout is stored.
QHash<QString, QString>& coKeptIDs()
{
    static QHash<QString, QString> ids;
    return ids;
}
QHash<QString, QString>& coKeptCreditIDs()
{
    static QHash<QString, QString> ids;
    return ids;
}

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
        return;
    }
    if (!aDataSet->Active())
        aDataSet->Open();
}

OleVariant coChanges(TClientDataSet* aDataSet)
{
    if (!crOpen(aDataSet))
        return {};
    coPost(aDataSet);
    return aDataSet->ChangeCount() > 0 ? aDataSet->Delta() : OleVariant();
}

OleVariant coDataOf(TClientDataSet* aDataSet)
{
    return crOpen(aDataSet) ? aDataSet->Data() : OleVariant();
}

void coMergeLog(TClientDataSet* aDataSet)
{
    if (crOpen(aDataSet) && aDataSet->ChangeCount() > 0)
        aDataSet->MergeChangeLog();
}

void coPutMoney(TClientDataSet& aRow, QStringView aField, Currency aValue)
{
    if (TField* f = aRow.FindField(aField))
        f->SetAsCurrency(aValue);
}

void coInfo(const QString& aText)
{
    ruleTell(aText);
}

// The datasets a checkout changes, as they were: a refused attempt puts them back, so that
// the bill is as open as before and the cashier may try again.
class TBillSnapshot
{
public:
    void take()
    {
        m_rows.clear();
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
            if (!r.active) {
                d->Close();
                continue;
            }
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
    walk.CloneCursor(&aReceive, true);
    QStringList quoted;
    for (walk.First(); !walk.Eof(); walk.Next()) {
        const QString id = crStr(walk, u"F_ID");
        p.ReceiveIDs << id;
        QString q = id;
        q.replace(u'\'', u"''"_s);
        quoted << u'\'' + q + u'\'';
        const TField* room = walk.FieldByName(u"F_ROOMID"_s);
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
    coEmptyRows(pay);
    QList<TCheckoutPayment> payments = aRequest.Payments;
    if (payments.isEmpty())
        payments << TCheckoutPayment{aRequest.Type, crCur(aCheckout, u"F_GATHERING")};
    for (const TCheckoutPayment& p : std::as_const(payments)) {
        pay->Append();
        pay->FieldByName(u"F_TYPE"_s)->SetAsString(p.Kind);
        pay->FieldByName(u"F_GATHERING"_s)->SetAsCurrency(p.Money);
        pay->Post();
    }
}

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
    if (!crRows(client) || crStr(aCheckout, u"F_CLIENTID").isEmpty())
        return move;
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
        const Currency giftBefore = crCur(*client, u"F_PRESENTMONEY") + gift;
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
    TClientDataSet* client = coDs(&TCdsDSSM::cdsClient);
    if (!crRows(client) || crStr(aCheckout, u"F_CLIENTID").isEmpty())
        return;
    client->Edit();
    coPutMoney(*client, u"F_CONSUMETOTALMONEY",
             crCur(*client, u"F_CONSUMETOTALMONEY") + coDue(aCheckout));
    coPutMoney(*client, u"F_CONSUMETOTALTIME", crCur(*client, u"F_CONSUMETOTALTIME") + Currency(1));
    client->Post();
}

void coAppendCredit(const TClientDataSet& aCheckout, const QString& aCreditID, Currency aMoney)
{
    TClientDataSet* credit = coDs(&TCdsDSSM::cdsCredit);
    if (!credit)
        return;
    if (!credit->Active())
        coEmptyRows(credit);
    credit->Append();
    credit->FieldByName(u"F_ID"_s)->SetAsString(aCreditID);
    credit->FieldByName(u"F_CHECKOUTID"_s)->SetAsString(crStr(aCheckout, u"F_ID"));
    credit->FieldByName(u"F_CLIENTID"_s)->SetAsString(crStr(aCheckout, u"F_CLIENTID"));
    credit->FieldByName(u"F_CREDITDATE"_s)->SetAsDateTime(crWhen(aCheckout, u"F_DATETIME"));
    credit->FieldByName(u"F_USERID"_s)->SetAsString(gUserName);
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
    static bool installed = false;
    if (installed)
        return;
    installed = true;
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
    if (!aSet.isPacket())
        return aSet;
    TClientDataSet rows;
    rows.SetData(aSet);
    rows.SetLogChanges(false);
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
    TClassicCheckoutResult r;
    r.Message = aMessage;
    return r;
}

} // namespace

bool TClassicCheckout::Begin(const QString& aType, const QString& aChangeRemark,
                             const QString& aRoomCostFreeClientID)
{
    TClientDataSet* receive = TCashBaseBehavior::ReceiveCds();
    if (!crRows(receive)) {
        coInfo(u"您没有开单，不能进行结帐！"_s);
        return false;
    }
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

TClassicCheckoutResult TClassicCheckout::Run(const TClassicCheckoutRequest& aRequest)
{
    if (!Begin(aRequest.Type, aRequest.ChangeRemark, aRequest.RoomCostFreeClientID))
        return coRefused(u"结帐未开始"_s);
    return Commit(aRequest);
}

// The phases of one commit, in their order. A phase that refuses answers the message; the
// commit then puts the bill back as it was before the checkout began.
namespace ClassicCommit {

// What the phases of one commit share.
struct TState
{
    explicit TState(const TClassicCheckoutRequest& aRequest) : request(aRequest) {}
    const TClassicCheckoutRequest& request;
    TClientDataSet* checkout = nullptr;
    TClientDataSet* receive = nullptr;
    TClientDataSet* consume = nullptr;
    bool prior = false;
    bool allPackage = false;
    TBillPlaces places;
    // The bill once its receives are saved: what a refusal after that puts back.
    TBillSnapshot bill;
    QStringList receiveIDs;
    QString key;
    TMemberMove move;
    QString checkoutID;
    QString creditID;
    Currency onAccount;
    OleVariant moneyLog;
    TConsumeSaveWork work;
    TClientDataSet* payments = nullptr;
    TClientDataSet* payList = nullptr;
    bool stockAtCheckout = false;
    OleVariant set;
};

// The receives take their ids first, so that every attempt names the same bills.
QString saveReceives(TState& s)
{
    TBillSnapshot before;
    before.take();
    s.places = coPlacesOf(*s.receive);
    if (!TCashBehavior::SaveReceive(true)) {
        before.restore();
        return u"保存接待单失败"_s;
    }
    s.bill.take();
    TClientDataSet walk;
    walk.CloneCursor(s.receive, true);
    for (walk.First(); !walk.Eof(); walk.Next())
        s.receiveIDs << crStr(walk, u"F_ID");
    s.key = coBillKey(s.receiveIDs);
    return {};
}

// The payments listed, the member's money, points and visit date, and the time cards.
QString moveMemberAndCards(TState& s)
{
    coFillPaymentList(s.request, *s.checkout);
    TCashAssistBehavior::UpdateConsumeEndTime(false);
    if (!crStr(*s.checkout, u"F_CLIENTID").isEmpty()) {
        TCashCalcBehavior::CalcIntegral();
        TCashAssistBehavior::UpdateClientLastDate();
        if (s.request.Type == kCoOnAccount) {
            s.checkout->Edit();
            s.checkout->FieldByName(u"F_REMARK"_s)
                ->SetAsString(u"挂账 "_s + crStr(*s.checkout, u"F_REMARK"));
            s.checkout->Post();
        }
        s.move = coMoveMemberMoney(*s.checkout, s.request.Type);
    }
    const bool cardsTaken = gShopWorkerQueueParameter.EnableOnlineMemberService
                                ? TCashAssistBehavior::UpdateMemberByTimeOnline()
                                : TCashAssistBehavior::UpdateMemberByTime();
    if (!cardsTaken) {
        coInfo(u"更新次卡信息失败，请检查！"_s);
        return u"更新次卡信息失败，请检查！"_s;
    }
    return {};
}

// The id of this bill's checkout (and of its credit), taken once before its first attempt
// and kept across retries, and the money log rows that name it.
void takeIDs(TState& s)
{
    s.checkoutID = coKeptIDs().value(s.key);
    s.onAccount = coPaidWith(kCoOnAccount);
    s.creditID = coKeptCreditIDs().value(s.key);
    {
        TAutoIDRuleClient ids;
        const QString idShop = crStr(*s.checkout, u"F_SHOPID");
        if (s.checkoutID.isEmpty()) {
            s.checkoutID = ids.GetNewStringIDByShop(T_CHECKOUT, idShop);
            coKeptIDs().insert(s.key, s.checkoutID);
        }
        if (s.request.Type == kCoOnAccount && s.onAccount != Currency() && s.creditID.isEmpty()) {
            s.creditID = ids.GetNewStringIDByShop(T_CREDIT, idShop);
            coKeptCreditIDs().insert(s.key, s.creditID);
        }
    }
    s.checkout->Edit();
    s.checkout->FieldByName(u"F_ID"_s)->SetAsString(s.checkoutID);
    s.checkout->Post();
    if (s.move.Logged || s.move.GiftLogged) {
        TMoneyLog log;
        if (s.move.Logged) {
            s.move.Entry.keyId = s.checkoutID;
            log.Append(s.move.Entry);
        }
        if (s.move.GiftLogged) {
            s.move.Gift.keyId = s.checkoutID;
            log.Append(s.move.Gift);
        }
        s.moneyLog = log.Delta();
    }
}

// The bill's lines prepared for the save, the checkout row filled, the credit, receives,
// tickets and WeChat payments marked.
QString prepareRows(TState& s)
{
    if (!TCashBehavior::PrepareConsumeSave(false, true, s.work))
        return u"保存消费信息失败"_s;
    s.checkout->Edit();
    s.checkout->FieldByName(u"F_RECEIVEID"_s)->SetAsString(crStr(*s.receive, u"F_ID"));
    s.checkout->Post();
    coCountVisit(*s.checkout);
    if (s.request.Type == kCoOnAccount && s.onAccount != Currency())
        coAppendCredit(*s.checkout, s.creditID, s.onAccount);
    TCashAssistBehavior::UpdateReceiveCheckOutID();
    TCashAssistBehavior::UpdateTicketForCheckout();
    if (gShopWorkerQueueParameter.IsUseWeiXinPay)
        TCashAssistBehavior::UpdateWeiXinPay();
    return {};
}

// The payment rows, the flags, the amounts verified, the stock taken, and the one change
// set that carries all of it.
QString buildChangeSet(TState& s)
{
    s.payments = coDs(&TCdsDSSM::cdsCheckoutPayment);
    s.payList = coDs(&TCdsDSSM::cdsCheckOutPay);
    coEmptyRows(s.payments);
    if (s.payments && s.payList)
        TCashBehavior::BuildCheckoutPayment(*s.checkout, *s.payList, *s.payments);
    coSetFlags(*s.checkout, *s.receive, s.allPackage);
    if (gShopWorkerQueueParameter.IsVerifyCheckoutMoney &&
        !TCashAssistBehavior::VerifyCheckoutMoney()) {
        TCashCalcBehavior::CalcConsumeRebate(u"-1"_s);
        TCashCalcBehavior::CalcConsumeSumPrice(u"-1"_s, false);
        if (!TCashAssistBehavior::VerifyCheckoutMoney()) {
            coInfo(u"保存中止：计算金额错误,请重新买单"_s);
            return u"保存中止：计算金额错误,请重新买单"_s;
        }
    }
    // The stock the checkout takes travels in its set: a refused checkout takes none, and a
    // repeat of a stored one takes none again.
    s.stockAtCheckout =
        gSystemParameter.AutoUpdateStorageType == 2 && gSystemParameter.IsCheckOutMustCheckIn;
    if (s.stockAtCheckout) {
        const TCashStorageBehavior::TStockChanges stock =
            TCashStorageBehavior::PrepareCheckoutStorage(s.receive, s.checkout,
                                                         coDs(&TCdsDSSM::cdsVGoods),
                                                         TCashBaseBehavior::GoodUnitCds());
        s.work.StockTakeOut = stock.TakeOut;
        s.work.StockStorage = stock.Storage;
        s.work.StockJournal = stock.Journal;
    }
    const OleVariant packet = TCashBehavior::BuildConsumePacket(s.work);
    const OleVariant synBusiness = TCashAssistBehavior::CreateToMasterDBAssistantInfo(true);
    if (!s.request.RemarkPrefix.isEmpty()) {
        s.checkout->Edit();
        s.checkout->FieldByName(u"F_REMARK"_s)
            ->SetAsString(s.request.RemarkPrefix + crStr(*s.checkout, u"F_REMARK"));
        s.checkout->Post();
    }
    s.set = TClassicCheckout::BuildChangeSet(packet, synBusiness, s.moneyLog);
    if (s.request.IsQRCode)
        s.set = coWithoutTable(s.set, u"T_BathAmount"_s);
    return {};
}

// The one call. False with the message shown when the server refused or could not be
// reached (the places get their states back); oMessage is the server's answer either way.
bool send(TState& s, QString& oMessage)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    int errors = 0;
    try {
        TCheckOutRuleClient proxy;
        if (shop.EnableOnlineMemberService && !s.request.IsQRCode)
            proxy.SaveByAllDeltaLocal(s.set, errors, oMessage);
        else
            proxy.SaveByAllDelta(s.set, errors, oMessage);
    } catch (const std::exception& e) {
        // The answer may be lost after the server stored the checkout: the next attempt
        // sends the same id, and the server tells.
        errors = -1;
        oMessage = exceptionMessage(e);
    }
    if (errors == 0)
        return true;
    TCashAssistBehavior::UpdateRoomState(s.places.Rooms, s.request.IsRoomCheckOutState);
    TCashAssistBehavior::UpdateHandBrandState(s.places.HandBrands);
    TCashAssistBehavior::UpdateWorkerState(false);
    oMessage = u"保存结帐信息时有错误产生，请检查！"_s + oMessage;
    ruleTell(oMessage, RuleTone::Error);
    return false;
}

// The stored checkout as the after-commit steps see it: copies taken right after the
// commit, before the station merges its change logs.
TCommittedCheckout committedOf(const TState& s, const TClassicCheckoutResult& aResult)
{
    TCommittedCheckout committed;
    committed.CheckoutID = s.checkoutID;
    committed.Type = s.request.Type;
    committed.PaidKinds = crStr(*s.checkout, u"F_TYPE");
    committed.ClientID = crStr(*s.checkout, u"F_CLIENTID");
    committed.IsPriorCheckOut = s.prior;
    committed.AlreadyDone = aResult.AlreadyDone;
    committed.ReceiveIDs = s.receiveIDs;
    committed.RoomIDs = s.places.Rooms;
    committed.HandBrandIDs = s.places.HandBrands;
    committed.CheckOut = coDataOf(s.checkout);
    committed.Receive = coDataOf(s.receive);
    committed.Consume = coDataOf(s.consume);
    committed.ConsumeWorker = coDataOf(TCashBaseBehavior::ConsumeWorkerCds());
    committed.Client = coDataOf(coDs(&TCdsDSSM::cdsClient));
    committed.MemberByTime = coDataOf(coDs(&TCdsDSSM::cdsMemberByTime));
    committed.CheckoutPayment = coDataOf(s.payments);
    committed.CheckOutPay = coDataOf(s.payList);
    committed.Tickets = coDataOf(TCashBaseBehavior::TicketCloneCds());
    committed.ChangeSet = s.set;
    committed.Extra = s.request.Extra;
    if (!s.request.MicroPayID.isEmpty())
        committed.Extra.insert(u"MicroPayID"_s, s.request.MicroPayID);
    if (s.request.CompleteExtra) {
        try {
            s.request.CompleteExtra(committed.Extra);
        } catch (const std::exception& e) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"TClassicCheckout 结帐后附加信息失败 "_s + exceptionMessage(e));
        }
    }
    return committed;
}

// The station after the commit: the online copy, the states of the places and technicians,
// the change logs merged. Nothing here undoes the checkout.
void afterStored(TState& s)
{
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TCashBehavior::AfterConsumeSaved(s.work, false);
    if (shop.EnableOnlineMemberService && !s.request.IsQRCode) {
        QString answer;
        try {
            if (const auto save = TCashAssistBehavior::OnlineMembers().SaveCheckout)
                answer = save(s.set);
            else
                answer = u"true"_s;
        } catch (const std::exception& e) {
            answer = exceptionMessage(e);
        }
        if (answer != u"true"_s) {
            TKivLogger::Log(SynLogLevel::sllError,
                            u"TClassicCheckout 远程结账信息待重发 CheckOutID="_s + s.checkoutID +
                                u" "_s + answer);
            ruleTell(u"结账时保存远程结账信息时有错误产生，请检查！"_s, RuleTone::Error);
        }
    }
    if (!s.request.IsAddReceive || s.prior) {
        TCashAssistBehavior::UpdateRoomState(s.places.Rooms, s.request.IsRoomCheckOutState);
        TCashAssistBehavior::UpdateHandBrandState(s.places.HandBrands);
    }
    if (shop.IsDepurate && !s.prior) {
        QStringList rooms = s.places.Rooms;
        TClientDataSet none;
        TClientDataSet* workers = TCashBaseBehavior::ConsumeWorkerCds();
        TCashAssistBehavior::SetRoomDepurateWithReceiveId(rooms, s.places.QuotedReceiveIDs,
                                                          workers ? *workers : none);
    }
    TCashAssistBehavior::UpdateWorkerState(s.request.IsAddReceive);
    for (TClientDataSet* d :
         {s.checkout, s.receive, s.consume, coDs(&TCdsDSSM::cdsClient),
          coDs(&TCdsDSSM::cdsMemberByTime), s.payments, coDs(&TCdsDSSM::cdsCredit),
          TCashBaseBehavior::TicketCloneCds(), TCashBaseBehavior::WeiXinPayLocalCds()})
        coMergeLog(d);
    if (TClientDataSet* edit = TCashBaseBehavior::TicketEditCds(); edit)
        coEmptyRows(edit);
    if (s.stockAtCheckout)
        TCashStorageBehavior::StorageSaved();
}

} // namespace ClassicCommit

TClassicCheckoutResult TClassicCheckout::Commit(const TClassicCheckoutRequest& aRequest)
{
    coInstallStandardSteps();
    ClassicCommit::TState s(aRequest);
    s.checkout = coDs(&TCdsDSSM::cdsCheckOut);
    if (!crRows(s.checkout) &&
        !Begin(aRequest.Type, aRequest.ChangeRemark, aRequest.RoomCostFreeClientID))
        return coRefused(u"结帐未开始"_s);
    s.checkout = coDs(&TCdsDSSM::cdsCheckOut);
    s.receive = TCashBaseBehavior::ReceiveCds();
    s.consume = TCashBaseBehavior::ConsumeCds();
    if (!crRows(s.receive) || !crRows(s.checkout))
        return coRefused(u"您没有开单，不能进行结帐！"_s);
    s.prior = TCashBaseBehavior::IsPriorCheckOut();
    bool canCheckOut = true;
    TCashAssistBehavior::CheckAllConsumeIsPackAge(canCheckOut, s.allPackage);

    if (const QString refused = ClassicCommit::saveReceives(s); !refused.isEmpty())
        return coRefused(refused);
    const auto giveUp = [&](const QString& aMessage) {
        s.bill.restore();
        return coRefused(aMessage);
    };
    if (const QString refused = ClassicCommit::moveMemberAndCards(s); !refused.isEmpty())
        return giveUp(refused);
    ClassicCommit::takeIDs(s);
    if (const QString refused = ClassicCommit::prepareRows(s); !refused.isEmpty())
        return giveUp(refused);
    if (const QString refused = ClassicCommit::buildChangeSet(s); !refused.isEmpty())
        return giveUp(refused);
    QString message;
    if (!ClassicCommit::send(s, message))
        return giveUp(message);

    // Stored: nothing below undoes the checkout.
    TClassicCheckoutResult result;
    result.Saved = true;
    result.AlreadyDone = message == kCoCheckoutDone;
    result.CheckoutID = s.checkoutID;
    coKeptIDs().remove(s.key);
    coKeptCreditIDs().remove(s.key);
    const TCommittedCheckout committed = ClassicCommit::committedOf(s, result);
    ClassicCommit::afterStored(s);
    TCheckoutAfterCommit::Run(committed);
    return result;
}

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
            carried.insert(table.toUpper());
        }
    } else {
        rows.append({u"T_BathAmount"_s, coChanges(coDs(&TCdsDSSM::cdsBathAmount))});
        rows.append({u"T_RECEIVE"_s, coChanges(TCashBaseBehavior::ReceiveCds())});
        rows.append({u"T_CONSUME"_s, coChanges(TCashBaseBehavior::ConsumeCds())});
        for (const char16_t* t : {u"T_BATHAMOUNT", u"T_RECEIVE", u"T_CONSUME"})
            carried.insert(QString::fromUtf16(t));
    }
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
    const bool emptyLog = aMoneyLog.isPacket() && aMoneyLog.packet()->recordCount() == 0;
    own(u"T_MONEYLOG"_s, emptyLog ? OleVariant() : aMoneyLog);
    return TGetSaveAllRule::AppendTables({}, rows);
}

QString TClassicCheckout::KeptCheckoutID(const QStringList& aReceiveIDs)
{
    return coKeptIDs().value(coBillKey(aReceiveIDs));
}

void TClassicCheckout::ForgetCheckoutIDs()
{
    coKeptIDs().clear();
    coKeptCreditIDs().clear();
}
