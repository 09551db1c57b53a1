/*
 * Turns a finished checkout into SMS texts, WeChat pushes, a print job and relay messages, all
 * working from a TCheckoutNotice, a copy of the values they need. The notice is built from the
 * station's live datasets, from the packets of a committed checkout, or from the server by
 * checkout id. SendAll is the full path: it lets each checkout id through once per run and wraps
 * each step, so a failure is logged and the next step still runs. The TCashAssistBehavior methods
 * at the end build a notice from the live bill and send one message each, without that check.
 * Printing and relay work is handed to the user-interface thread and may run after the sender has
 * returned.
 */
#include "Kiv.CashBehavior.Messages.h"

#include "Kiv.Cash.Behavior.h"

#include "AppInfo.h"
#include "CardLogRoutines.h"
#include "DateTime.h"
#include "Exception.h"
#include "Kiv.CashBehavior.Calc.h"
#include "Kiv.CashBehavior.Print.h"
#include "Kiv.Checkout.AfterCommit.h"
#include "Log4Kiv.h"
#include "ParameterRecord.h"
#include "SharedLookups.h"
#include "SmsOutbox.h"
#include "SmsTemplate.h"
#include "datamodules/CdsDSSMUnt.h"
#include "dataset/ClientDataSet.h"
#include "proxies/CheckOutRuleClient.h"
#include "proxies/ClientRuleClient.h"
#include "proxies/HandBrandRuleClient.h"
#include "proxies/ReceiveRuleClient.h"
#include "proxies/RoomRuleClient.h"
#include "proxies/ShopRuleClient.h"
#include "relay/KivServiceDefineUnt.h"
#include "relay/KivSpeakOption.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSet>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

// Guards gSmsSink, which one thread may replace while another is sending.
QMutex gSinkMutex;
TCheckoutMessages::SmsSink gSmsSink;
// The checkouts whose messages went out in this run.
QMutex gSentMutex;
// Guarded by gSentMutex. It lives as long as the process and ids are not taken out, so a restart
// forgets what was sent.
QSet<QString> gSentCheckouts;

// Reads the current row. A missing, closed or empty dataset, an unknown field and a null value all
// give an empty text, so the builders below need no checks of their own.
QString cmText(const TClientDataSet* aDs, const QString& aField)
{
    if (!aDs || !aDs->Active() || aDs->IsEmpty())
        return {};
    const TField* f = aDs->FindField(aField);
    return f && !f->IsNull() ? f->AsString() : QString();
}

bool cmOpen(const TClientDataSet* aDs)
{
    return aDs && aDs->Active();
}

// A value counts when it is not blank and not the text "null".
bool cmPresent(const QString& aValue)
{
    // Applied to the ids a push is addressed to: " NULL " counts as missing just like an empty
    // text.
    const QString t = aValue.trimmed();
    return !t.isEmpty() && t.compare(u"null"_s, Qt::CaseInsensitive) != 0;
}

void cmMember(TCheckoutNotice& n, const TClientDataSet* aClient)
{
    // A row without F_ID is no member. The other member values then keep their defaults, and
    // SendAll stops before the member's messages.
    n.HasMember = cmOpen(aClient) && !aClient->IsEmpty() && !cmText(aClient, u"F_ID"_s).isEmpty();
    if (!n.HasMember)
        return;
    n.ClientID = cmText(aClient, u"F_ID"_s);
    n.Name = cmText(aClient, u"F_NAME"_s);
    n.Sex = cmText(aClient, u"F_SEX"_s);
    n.MoveTel = cmText(aClient, u"F_MOVETEL"_s);
    // An empty or non-numeric text becomes 0, and SendSms asks for exactly 1, so a missing setting
    // means no SMS.
    n.IsSmsAwoke = cmText(aClient, u"F_ISSMSAWOKE"_s).toInt();
    n.OpenID = cmText(aClient, u"F_OPENID"_s);
    n.KivUserID = cmText(aClient, u"F_KIVUSERID"_s);
    n.CanCostMoney = cmText(aClient, u"F_CANCOSTMONEY"_s);
    n.ClientIntegral = cmText(aClient, u"F_INTEGRAL"_s);
    n.EndDate = cmText(aClient, u"F_ENDDATE"_s);
    n.CreditMoney = cmText(aClient, u"F_CREDITMONEY"_s);
}

void cmCheckout(TCheckoutNotice& n, const TClientDataSet* aCheckout)
{
    n.CheckoutID = cmText(aCheckout, u"F_ID"_s);
    n.CheckoutType = cmText(aCheckout, u"F_TYPE"_s);
    n.CheckoutDateTime = cmText(aCheckout, u"F_DATETIME"_s);
    n.Consume = cmText(aCheckout, u"F_CONSUME"_s);
    n.GatheringSum = cmText(aCheckout, u"F_GATHERINGSUM"_s);
    n.Integral = cmText(aCheckout, u"F_INTEGRAL"_s);
}

void cmPayments(TCheckoutNotice& n, const TClientDataSet* aPayments)
{
    // Tells a payment list that could not be read from one that is open but has no rows.
    n.PaymentsOpen = cmOpen(aPayments);
    if (!n.PaymentsOpen)
        return;
    TClientDataSet walk;
    // CloneCursor takes a non-const source, hence the cast. The clone has its own cursor, so the
    // walk does not move the caller's row.
    walk.CloneCursor(const_cast<TClientDataSet*>(aPayments), true);
    for (walk.First(); !walk.Eof(); walk.Next())
        n.Payments.append({cmText(&walk, u"F_TYPE"_s), cmText(&walk, u"F_GATHERING"_s)});
}

void cmLoad(TClientDataSet& aDs, const OleVariant& aPacket)
{
    aDs.Close();
    // The field list of an earlier packet must go before a packet with other columns is loaded. A
    // null packet leaves the dataset closed, which cmText reads as empty texts.
    aDs.ClearFields();
    if (!aPacket.isNull())
        aDs.SetData(aPacket);
}

// The relay lives on the user-interface thread.
void cmOnUiThread(std::function<void()> aStep)
{
    QCoreApplication* app = QCoreApplication::instance();
    // With no application object, or already on its thread, the step runs before this returns.
    // Otherwise it is queued and runs later, so it must own the values it uses and not refer to
    // the caller's locals.
    if (!app || QThread::currentThread() == app->thread()) {
        aStep();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(aStep), Qt::QueuedConnection);
}

// The push table with IsPushWeChatByTable, else the relay of the online platform.
void cmDeliver(const QString& aJson)
{
    if (gShopWorkerQueueParameter.IsPushWeChatByTable)
        SaveWeChatPushLog(aJson);
    else
        TWeChatPushGateway::Post(aJson);
}

// Catches whatever the step throws, so one failing message cannot stop those after it or reach the
// checkout. The log is the only place where the failure shows.
void cmStep(const QString& aWhere, const std::function<void()>& aStep)
{
    try {
        aStep();
    } catch (const std::exception& e) {
        LogError(aWhere + u": "_s + exceptionMessage(e));
    } catch (...) {
        LogError(aWhere + u": 未知错误"_s);
    }
}

} // namespace

// Fills the checkout, member and payment parts. Time cards, bills and shop are added by the
// callers, and null datasets are accepted.
TCheckoutNotice TCheckoutNotice::FromDataSets(const TClientDataSet* aCheckout,
                                              const TClientDataSet* aClient,
                                              const TClientDataSet* aPayments)
{
    TCheckoutNotice n;
    cmCheckout(n, aCheckout);
    cmMember(n, aClient);
    cmPayments(n, aPayments);
    return n;
}

namespace {

// The time card the bill stood on: its count as loaded against its count now.
void cmTimeCard(TCheckoutNotice& n, const TClientDataSet* aCards)
{
    if (!cmOpen(aCards) || aCards->IsEmpty())
        return;
    const TField* amount = aCards->FindField(u"F_AMOUNT"_s);
    TCheckoutNotice::TTimeCard card;
    card.GoodsName = cmText(aCards, u"F_GoodsName"_s);
    if (amount) {
        const Currency now = amount->AsCurrency();
        // OldValue works as long as the change log still holds the deduction. A card loaded with
        // 10 and now at 7 gives Used 3 and Left "7"; without an old value the count now stands in
        // for it, and Used is 0.
        const OleVariant old = amount->OldValue();
        const Currency before = old.isNull() ? now : old.toCurrency();
        // Used is a whole number, so a fraction is cut off: 2.5 becomes 2.
        card.Used = int((before - now).truncated());
        card.Left = amount->AsString();
    }
    n.TimeCards.append(card);
}

// The rooms and hand tags of the bills; a clone holds the stored fields only, so the show
// numbers are looked up in the station's lists (user-interface thread).
void cmBills(TCheckoutNotice& n, TClientDataSet* aReceives)
{
    if (!cmOpen(aReceives))
        return;
    TClientDataSet walk;
    walk.CloneCursor(aReceives, true);
    // Each bill adds one entry, even without a room or tag, which keeps the room and tag lists in
    // step.
    for (walk.First(); !walk.Eof(); walk.Next())
        n.Bills.append({GetRoomShowIDByID(cmText(&walk, u"F_ROOMID"_s)),
                        GetHandBrandShowIDByID(cmText(&walk, u"F_HANDBRANDID"_s))});
}

void cmShop(TCheckoutNotice& n)
{
    n.ShopID = gShopID;
    // The station's own name stands unless the shop's row is found. The phone comes from that row
    // alone and is empty without it.
    n.ShopName = gShopName;
    if (TClientDataSet* shops = CdsDataSet(&TCdsDSSM::cdsShop); cmOpen(shops)) {
        TClientDataSet walk;
        walk.CloneCursor(shops, true);
        if (walk.Locate(u"F_ID"_s, OleVariant(gShopID))) {
            n.ShopName = cmText(&walk, u"F_NAME"_s);
            n.ShopPhone = cmText(&walk, u"F_PHONE"_s);
        }
    }
}

} // namespace

// Reads the live datasets as they stand, so it has to run while the bill is still loaded and,
// because of the lookups in cmBills, on the user-interface thread.
TCheckoutNotice TCheckoutNotice::FromBill()
{
    TCheckoutNotice n =
        FromDataSets(CdsDataSet(&TCdsDSSM::cdsCheckOut), CdsDataSet(&TCdsDSSM::cdsClient),
                     CdsDataSet(&TCdsDSSM::cdsCheckoutPayment));
    cmTimeCard(n, CdsDataSet(&TCdsDSSM::cdsMemberByTime));
    cmBills(n, TCashBaseBehavior::ReceiveCds());
    cmShop(n);
    return n;
}

TCheckoutNotice TCheckoutNotice::FromCommitted(const TCommittedCheckout& aCheckout)
{
    // Filled from the packets, so the notice does not depend on which bill the station has open by
    // now. Room, tag and shop names still come from the station's lists.
    TClientDataSet checkout;
    TClientDataSet client;
    TClientDataSet payments;
    TClientDataSet cards;
    TClientDataSet receives;
    cmLoad(checkout, aCheckout.CheckOut);
    cmLoad(client, aCheckout.Client);
    cmLoad(payments, aCheckout.CheckoutPayment);
    cmLoad(cards, aCheckout.MemberByTime);
    cmLoad(receives, aCheckout.Receive);
    TCheckoutNotice n = FromDataSets(&checkout, &client, &payments);
    // SendAll refuses a notice without an id, so the id kept with the commit steps in when the
    // checkout packet gives none.
    if (n.CheckoutID.isEmpty())
        n.CheckoutID = aCheckout.CheckoutID;
    cmTimeCard(n, &cards);
    cmBills(n, &receives);
    cmShop(n);
    return n;
}

// Asks the server for everything but the fallback shop id, so it needs no bill on the station. No
// time cards are filled in, so a notice from here gives no time-card pushes.
TCheckoutNotice TCheckoutNotice::FromServer(const QString& aCheckOutID)
{
    TCheckoutNotice n;
    TClientDataSet checkout;
    TClientDataSet payments;
    {
        TCheckOutRuleClient proxy;
        cmLoad(checkout, proxy.GetLocalById(aCheckOutID));
        cmLoad(payments, proxy.GetLocalCheckoutPaymentByCheckoutId(aCheckOutID));
    }
    // An unknown checkout gives a notice with an empty CheckoutID, which SendAll logs and drops.
    if (checkout.IsEmpty())
        return n;
    cmCheckout(n, &checkout);
    cmPayments(n, &payments);
    const QString member = cmText(&checkout, u"F_CLIENTID"_s);
    if (!member.isEmpty()) {
        TClientDataSet client;
        cmLoad(client, TClientRuleClient().GetByID(member));
        cmMember(n, &client);
    }
    // F_RECEIVEID holds the bill ids in one text, joined by spaces in UpdateReceiveCheckOutID.
    // They are turned into a quoted list for the query.
    const QString ids = TCheckoutPrintSet::QuotedReceiveIds(cmText(&checkout, u"F_RECEIVEID"_s));
    if (!ids.isEmpty()) {
        TClientDataSet receives;
        cmLoad(receives, TReceiveRuleClient().GetByIDs(ids));
        for (receives.First(); !receives.Eof(); receives.Next()) {
            TBill bill;
            // Room and tag numbers are fetched by id for each bill. A bill with neither is still
            // added, with empty texts.
            if (const QString room = cmText(&receives, u"F_ROOMID"_s); !room.isEmpty()) {
                TClientDataSet r;
                cmLoad(r, TRoomRuleClient().GetByID(room));
                bill.RoomShowID = cmText(&r, u"F_SHOWID"_s);
            }
            if (const QString tag = cmText(&receives, u"F_HANDBRANDID"_s); !tag.isEmpty()) {
                TClientDataSet h;
                cmLoad(h, THandBrandRuleClient().GetByID(tag));
                bill.HandBrandShowID = cmText(&h, u"F_SHOWID"_s);
            }
            n.Bills.append(bill);
        }
    }
    // The shop that made the checkout is used, which need not be the station's own. An older
    // choice of gShopID applies only when the row names none.
    n.ShopID = cmText(&checkout, u"F_SHOPID"_s);
    if (n.ShopID.isEmpty())
        n.ShopID = gShopID;
    TClientDataSet shop;
    cmLoad(shop, TShopRuleClient().GetByShopID(n.ShopID));
    n.ShopName = cmText(&shop, u"F_NAME"_s);
    n.ShopPhone = cmText(&shop, u"F_PHONE"_s);
    return n;
}

QString TCheckoutMessages::CardPaymentText(const TCheckoutNotice& aNotice)
{
    QString card;
    QString others;
    // A 储值卡 payment of 100 and 现金 of 50 give "100元,现金:50元". The first 储值卡 entry supplies the
    // leading amount and further ones are not added; other types are listed only when there is
    // more than one payment.
    for (const auto& [type, gathering] : aNotice.Payments) {
        if (type == u"储值卡"_s) {
            if (card.isEmpty())
                card = gathering;
        } else if (aNotice.Payments.size() > 1) {
            others += u","_s + type + u":"_s + gathering + u"元"_s;
        }
    }
    return card + u"元"_s + others;
}

QString TMemberSms::Fill(const QString& aTemplate, const TStyle& aStyle) const
{
    // Pairs each placeholder with its value. A member without an end date is shown with
    // 3000-12-30, so the sentence in the template has no gap.
    QList<std::pair<QString, QString>> values{
        {u"[卡号]"_s, TSmsTemplate::FormatCardID(CardID, aStyle.CardDigits)},
        {u"[姓名]"_s, Name},
        {u"[时间]"_s, TSmsTemplate::FormatDateTime(Time, aStyle.TimeFormat)},
        {u"[金额]"_s, Money},
        {u"[本次积分]"_s, CurIntegral},
        {u"[余额]"_s, Balance},
        {u"[总积分]"_s, Integral},
        {u"[消费明细]"_s, Detail},
        {u"[称呼]"_s, TSmsTemplate::Salutation(Sex, aStyle.CallMan, aStyle.CallWoman)},
        {u"[卡消费]"_s, CardPayment},
        {u"[结束日期]"_s, EndDate.isEmpty() ? u"3000-12-30"_s : EndDate}};
    // [总金额] is known only to credit messages, so other templates should not use it.
    if (Credit)
        values.append({u"[总金额]"_s, CreditTotal});
    return TSmsTemplate::Fill(aTemplate, values);
}

TMemberSms::TStyle TMemberSms::SettingsStyle(const QString& aAppPath)
{
    const TAppInfo info(aAppPath.isEmpty() ? TCashPrintBehavior::AppPath() : aAppPath);
    // Given by position, so the order must stay that of the fields in TStyle.
    return {info.FormatClientCardByMsg(), info.FormatDateTimeByMsg(), info.CallMan(),
            info.CallWoman()};
}

QString TCheckoutMessages::FillSms(const QString& aTemplate, const TCheckoutNotice& aNotice,
                                   const QString& aTicketCardMsg, const QString& aAppPath,
                                   const QDateTime& aNow, bool aCredit)
{
    TMemberSms sms;
    sms.CardID = aNotice.ClientID;
    sms.Name = aNotice.Name;
    sms.Time = aNow;
    sms.Money = aNotice.GatheringSum;
    // The names cross over here: Integral in the notice is the points of this checkout, while
    // Integral in the SMS is the member's total, taken from ClientIntegral.
    sms.CurIntegral = aNotice.Integral;
    sms.Balance = aNotice.CanCostMoney;
    sms.Integral = aNotice.ClientIntegral;
    sms.Detail = aTicketCardMsg;
    sms.Sex = aNotice.Sex;
    sms.CardPayment = CardPaymentText(aNotice);
    sms.EndDate = aNotice.EndDate;
    sms.Credit = aCredit;
    sms.CreditTotal = aNotice.CreditMoney;
    return sms.Fill(aTemplate, TMemberSms::SettingsStyle(aAppPath));
}

// Picks the template by payment type, detail and the switches in the settings. An empty result
// means that no SMS is due.
QString TCheckoutMessages::SmsText(const TCheckoutNotice& aNotice, const QString& aType,
                                   const QString& aTicketCardMsg, const QString& aAppPath,
                                   const QDateTime& aNow)
{
    const TAppInfo info(aAppPath.isEmpty() ? TCashPrintBehavior::AppPath() : aAppPath);
    const bool hasDetail = !aTicketCardMsg.isEmpty();
    QString pattern;
    if (aType == u"挂账"_s) {
        if (info.IsCreditAutoSend())
            pattern = info.CreditMsg();
    } else {
        const bool card = aType == u"储值卡"_s;
        // A 储值卡 checkout counts as paid by card only if its switch is on and the sum is above
        // zero.
        const bool paidByCard = card && info.IsCanCostMoneySend() &&
                                Currency::fromString(aNotice.GatheringSum, Currency()) > Currency();
        // The order matters, as the message for both cases must be tried before the one for the
        // card alone. A 储值卡 checkout of 0 with a detail falls through to the time-card text; a
        // cash checkout without a detail gets the rebate text if that switch is on, else nothing.
        if (paidByCard && hasDetail)
            pattern = info.TimeCardAndCheckOutMsg();
        else if (paidByCard)
            pattern = info.ChekcOutMsg();
        else if (!card && info.IsRebateCardSend() && !hasDetail)
            pattern = info.RebateCardCheckOutMsg();
        else if (hasDetail)
            pattern = info.TimeCardCheckOutMsg();
    }
    if (pattern.isEmpty())
        return {};
    return FillSms(pattern, aNotice, aTicketCardMsg, aAppPath, aNow, aType == u"挂账"_s);
}

void TCheckoutMessages::SendSms(const TCheckoutNotice& aNotice, const QString& aType,
                                const QString& aTicketCardMsg, const QString& aAppPath)
{
    // Needs a member, a setting of exactly 1 and a phone number that is not blank.
    if (!aNotice.HasMember || aNotice.IsSmsAwoke != 1 || aNotice.MoveTel.trimmed().isEmpty())
        return;
    const QString text =
        SmsText(aNotice, aType, aTicketCardMsg, aAppPath, Clock::currentDateTime());
    if (text.isEmpty())
        return;
    // Copied under the lock and called outside it, so a slow sink does not hold up SetSmsSink, and
    // a sink that calls SetSmsSink does not block itself.
    SmsSink sink;
    {
        QMutexLocker lock(&gSinkMutex);
        sink = gSmsSink;
    }
    if (sink)
        sink(aNotice.MoveTel, text);
    else
        TSmsOutbox::Instance().Send(aNotice.MoveTel, text, 1);
}

// An empty function sends later messages through TSmsOutbox again.
void TCheckoutMessages::SetSmsSink(SmsSink aSink)
{
    QMutexLocker lock(&gSinkMutex);
    gSmsSink = std::move(aSink);
}

bool TMemberWeChat::Fill(TCheckOutMsgNew& oMsg) const
{
    // Cleared first, so on false the caller holds a blank message and not the values of an earlier
    // one.
    oMsg = TCheckOutMsgNew();
    if (!cmPresent(OpenID) && !cmPresent(KivUserID))
        return false;
    // Only one address is set, and KivUserID wins when both are present.
    if (cmPresent(KivUserID))
        oMsg.KivUserId = KivUserID;
    else
        oMsg.UserOpenId = OpenID;
    oMsg.CheckoutDate = CheckoutDate;
    oMsg.CosnumeSum = Consume;
    oMsg.CostMoney = CostMoney;
    oMsg.CanCostMoney = CanCostMoney;
    oMsg.CheckoutId = CheckoutID;
    oMsg.CardId = CardID;
    // Real line breaks: the JSON writer turns them into the "\n" escapes the relay shows as
    // line breaks, and a backslash in a shop or goods name stays a backslash.
    oMsg.Title =
        u"您的卡号为"_s + CardID + u"的储值卡刚刚进行了消费\n"_s + u"结账单号:"_s + CheckoutID;
    oMsg.Remark = Remark;
    return true;
}

bool TCheckoutMessages::CheckoutMsg(const TCheckoutNotice& aNotice, const QString& aTicketCardMsg,
                                    TCheckOutMsgNew& oMsg)
{
    TMemberWeChat msg;
    msg.KivUserID = aNotice.KivUserID;
    msg.OpenID = aNotice.OpenID;
    msg.CheckoutDate = aNotice.CheckoutDateTime;
    msg.Consume = aNotice.Consume;
    // Stays "0" when no 储值卡 payment is found; otherwise the first such payment gives the amount.
    msg.CostMoney = u"0"_s;
    if (aNotice.PaymentsOpen)
        for (const auto& [type, gathering] : aNotice.Payments)
            if (type == u"储值卡"_s) {
                msg.CostMoney = gathering;
                break;
            }
    msg.CanCostMoney = aNotice.CanCostMoney;
    msg.CheckoutID = aNotice.CheckoutID;
    msg.CardID = aNotice.ClientID;
    const QString& shop = aNotice.ShopName;
    const QString tail = shop + u"感谢您的光临！"_s + u"\n欢迎对我们的服务进行评价！"_s + u"\n["_s +
                         shop + u" 电话:"_s + aNotice.ShopPhone + u"]"_s +
                         u"\n[技术支持:岚朔软件]"_s;
    // No line break is put between the detail and the closing text, so the detail must bring its
    // own at the end.
    msg.Remark = aTicketCardMsg.isEmpty() ? tail : u"[按次明细]\n"_s + aTicketCardMsg + tail;
    if (!msg.Fill(oMsg)) {
        LogInfo(u"[PushCheckoutMsgToWeChat]卡号:"_s + aNotice.ClientID + u" OPENID为空"_s);
        return false;
    }
    return true;
}

QList<TCheckoutCiKa> TCheckoutMessages::CheckoutCiKaMsgs(const TCheckoutNotice& aNotice,
                                                         const QDateTime& aNow)
{
    QList<TCheckoutCiKa> out;
    if (aNotice.TimeCards.isEmpty())
        return out;
    // This push is addressed by OpenID alone. A member with just a KivUserID gets the checkout
    // message but not this one.
    if (!cmPresent(aNotice.OpenID)) {
        LogInfo(u"[PushCheckoutCiKaToWeChat]CLIENT:%1 OPENID EMPTY"_s.arg(aNotice.ClientID));
        return out;
    }
    for (const TCheckoutNotice::TTimeCard& card : aNotice.TimeCards) {
        TCheckoutCiKa m;
        m.UserOpenId = aNotice.OpenID;
        m.ClientID = aNotice.ClientID;
        m.CheckoutId = aNotice.CheckoutID;
        m.ShopID = aNotice.ShopID;
        m.ShiJian = aNow.toString(u"yyyy-MM-dd HH:mm:ss"_s);
        m.GoodsName = card.GoodsName;
        // The count used is the whole number worked out in cmTimeCard, while the count left is
        // passed on as the field's own text.
        m.CiShu = QString::number(card.Used);
        m.ShengYuCiShu = card.Left;
        m.YouXiaoQi = aNotice.EndDate;
        out << m;
    }
    return out;
}

void TCheckoutMessages::PushCheckoutMsgToWeChat(const TCheckoutNotice& aNotice,
                                                const QString& aTicketCardMsg)
{
    TCheckOutMsgNew msg;
    if (CheckoutMsg(aNotice, aTicketCardMsg, msg))
        cmDeliver(WeChatPushJson::CheckoutMsg(msg));
}

void TCheckoutMessages::PushCheckoutCiKaToWeChat(const TCheckoutNotice& aNotice)
{
    for (const TCheckoutCiKa& msg : CheckoutCiKaMsgs(aNotice, Clock::currentDateTime()))
        cmDeliver(WeChatPushJson::CheckoutCiKaMsg(msg));
}

QString TCheckoutMessages::RoomText(const TCheckoutNotice& aNotice)
{
    QStringList rooms;
    // A bill without a room gets a placeholder so that positions still match those of
    // HandBrandText: "301,无房间号" beside "12,15" puts tag 15 on the bill without a room.
    for (const TCheckoutNotice::TBill& b : aNotice.Bills)
        rooms << (b.RoomShowID.isEmpty() ? u"无房间号"_s : b.RoomShowID);
    return rooms.join(u',');
}

QString TCheckoutMessages::HandBrandText(const TCheckoutNotice& aNotice)
{
    QStringList tags;
    for (const TCheckoutNotice::TBill& b : aNotice.Bills)
        tags << (b.HandBrandShowID.isEmpty() ? u"无手牌号"_s : b.HandBrandShowID);
    return tags.join(u',');
}

void TCheckoutMessages::SendCheckOutDataToKivSevice(const TCheckoutNotice& aNotice)
{
    // Copied out because the lambda may run after aNotice is gone. The inner lambdas can capture
    // by reference, since cmStep calls them at once.
    const QString id = aNotice.CheckoutID;
    const QString rooms = RoomText(aNotice);
    const QString tags = HandBrandText(aNotice);
    cmOnUiThread([id, rooms, tags] {
        cmStep(u"[SendCheckOutDataToKivSevice] 鞋吧结账单"_s,
               [&] { TCashPrintBehavior::PrintShoesCheckout(id, rooms, tags); });
        // A step of its own, so a printer failure does not keep the relay message from going out.
        cmStep(u"[SendCheckOutDataToKivSevice]"_s, [&] {
            TKivService::SendMsgToPrint(u"鞋吧结账单"_s, QString(),
                                        TKivService::EncCheckOut(id, rooms, tags), QString(),
                                        QString());
            // Speech needs all three texts set, the two for a missing room or tag included.
            // SendCheckout takes the tags before the rooms, the reverse of EncCheckOut.
            if (!gSpeakOption.CheckOutTTS.isEmpty() && !gSpeakOption.CheckOutTTSNoRoom.isEmpty() &&
                !gSpeakOption.CheckOutTTSNoHandBrand.isEmpty())
                TKivService::SendCheckout(tags, rooms);
        });
    });
}

void TCheckoutMessages::SendAll(const TCheckoutNotice& aNotice, const QString& aType,
                                const QString& aSmsDetail, const QString& aWeChatDetail)
{
    // Without an id the once-only check below has nothing to go by, so nothing is sent.
    if (aNotice.CheckoutID.isEmpty()) {
        LogError(u"[TCheckoutMessages] 没有结账单"_s);
        return;
    }
    const QString where = u"[结账通知 "_s + aNotice.CheckoutID + u"] "_s;
    {
        // Lookup and insert share one lock, so of two threads with the same checkout only one goes
        // on. The id is marked before sending, so a step that fails is not tried again by a second
        // call.
        QMutexLocker lock(&gSentMutex);
        if (gSentCheckouts.contains(aNotice.CheckoutID)) {
            LogInfo(where + u"已发送过, 不再发送"_s);
            return;
        }
        gSentCheckouts.insert(aNotice.CheckoutID);
    }
    cmStep(where + u"SendCheckOutDataToKivSevice"_s, [&] { SendCheckOutDataToKivSevice(aNotice); });
    cmStep(where + u"PushCheckoutCiKaToWeChat"_s, [&] { PushCheckoutCiKaToWeChat(aNotice); });
    // The print, relay and time-card steps come before this test; what follows is addressed to the
    // member.
    if (!aNotice.HasMember)
        return;
    // An empty type falls back to the one stored on the checkout. It must be the text SmsText
    // compares with, such as 储值卡 or 挂账.
    const QString type = aType.isEmpty() ? aNotice.CheckoutType : aType;
    cmStep(where + u"SendMsgByCheckOutType"_s, [&] { SendSms(aNotice, type, aSmsDetail); });
    cmStep(where + u"PushCheckoutMsgToWeChat"_s,
           [&] { PushCheckoutMsgToWeChat(aNotice, aWeChatDetail); });
}

// Goes straight to the sender: a repeated call sends again, and an exception reaches the caller,
// unlike in SendAll.
void TCashAssistBehavior::SendMsgByCheckOutType(const QString& aType,
                                                const QString& pvTicketCardMsg)
{
    TCheckoutMessages::SendSms(TCheckoutNotice::FromBill(), aType, pvTicketCardMsg);
}

void TCashAssistBehavior::PushCheckoutMsgToWeChat(const QString& pvTicketCardMsg)
{
    TCheckoutMessages::PushCheckoutMsgToWeChat(TCheckoutNotice::FromBill(), pvTicketCardMsg);
}

void TCashAssistBehavior::PushCheckoutCiKaToWeChat()
{
    TCheckoutMessages::PushCheckoutCiKaToWeChat(TCheckoutNotice::FromBill());
}

bool TCashAssistBehavior::CheckClientOpenIDNew(const QString& /*aClientId*/,
                                               TClientDataSet* /*cdsClient*/)
{
    return false;
}

void TCashAssistBehavior::SendCheckOutDataToKivSevice()
{
    TCheckoutMessages::SendCheckOutDataToKivSevice(TCheckoutNotice::FromBill());
}
