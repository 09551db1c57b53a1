/*
 * Finds the member behind a scanned code or a paid order by asking again and again on a background
 * thread. The dialog's thread packs the shop's settings into a parameter map, and AsyncProc
 * unpacks them and calls OnePass until it is cancelled. Each pass takes a card number from the
 * online platform or from the local pay orders and accepts it only if the server knows the member.
 */
#include "ClientSlashLogic.h"

#include "BackgroundTask.h"
#include "ParameterRecord.h"
#include "TorvixPayOrder.h"
#include "dataset/ClientDataSet.h"
#include "proxies/ClientRuleClient.h"

#include <QThread>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace client_slash_logic {

bool noAnswer(const QString& aText)
{
    // An answer of " NULL " is trimmed, compared without regard to case and counts as nobody, just
    // like an empty one.
    const QString t = aText.trimmed();
    return t.isEmpty() || t.compare(u"null"_s, Qt::CaseInsensitive) == 0;
}

} // namespace client_slash_logic

using client_slash_logic::noAnswer;

TClientSlashLogic::TPoll TClientSlashLogic::TPoll::OfShop(TFindType aFindType,
                                                          const QString& aKeyID)
{
    // The settings are copied once per wait, so a change to these flags counts from the next wait
    // on.
    const TShopWorkerQueueParameter& shop = gShopWorkerQueueParameter;
    TPoll p;
    p.FindType = aFindType;
    p.KeyID = aKeyID;
    p.Online = shop.EnableOnlineMemberService;
    p.UseWeChatCheckout = shop.IsUseWeChatCheckout;
    p.UseWeChatGetClientID = shop.IsUseWeChatGetClientID;
    p.CheckCheckoutCodeTime = shop.CheckCheckoutCodeTime;
    return p;
}

QVariantMap TClientSlashLogic::TPoll::Params() const
{
    // Keys and value types must match what FromParams reads. FindType travels as an int and is
    // cast back there.
    return {{u"FindType"_s, int(FindType)},
            {u"KeyID"_s, KeyID},
            {u"Online"_s, Online},
            {u"UseWeChatCheckout"_s, UseWeChatCheckout},
            {u"UseWeChatGetClientID"_s, UseWeChatGetClientID},
            {u"CheckCheckoutCodeTime"_s, CheckCheckoutCodeTime},
            {u"Generation"_s, Generation}};
}

TClientSlashLogic::TPoll TClientSlashLogic::TPoll::FromParams(const TTaskContext& c)
{
    TPoll p;
    p.FindType = TFindType(c.param(u"FindType"_s).toInt());
    p.KeyID = c.param(u"KeyID"_s).toString();
    p.Online = c.param(u"Online"_s).toBool();
    p.UseWeChatCheckout = c.param(u"UseWeChatCheckout"_s).toBool();
    p.UseWeChatGetClientID = c.param(u"UseWeChatGetClientID"_s).toBool();
    p.CheckCheckoutCodeTime = c.param(u"CheckCheckoutCodeTime"_s).toInt();
    p.Generation = c.param(u"Generation"_s).toULongLong();
    return p;
}

TClientSlashLogic::TOnlineSources& TClientSlashLogic::Online()
{
    // Made on each call, so that an address changed in the settings counts at the next pass.
    static TOnlineSources sources{
        [](const QString& aKeyID, int aCheckTime) {
            return TTorvixPayOrder().GetClientCheckout(aKeyID, aCheckTime);
        },
        [](const QString& aNonce) { return TTorvixPayOrder().GetOnlineClientIdByNonce(aNonce); }};
    // The one shared object is read on the task's thread without a lock, so other functions must
    // be put in before a wait starts.
    return sources;
}

TClientSlashLogic::TPass TClientSlashLogic::OnePass(const TPoll& aPoll)
{
    TPass pass;
    QString cardNo;
    if (aPoll.FindType == TFindType::ftConsume) {
        if (!aPoll.UseWeChatCheckout)
            return pass;
        if (aPoll.Online) {
            // An empty function counts as no answer and does not throw.
            const auto& ask = Online().ClientCheckout;
            const QString reply = ask ? ask(aPoll.KeyID, aPoll.CheckCheckoutCodeTime) : QString();
            if (!noAnswer(reply))
                cardNo = reply.trimmed();
        } else {
            const QString order =
                TTorvixPayOrder::CheckHavePayOrder(aPoll.KeyID, aPoll.CheckCheckoutCodeTime);
            if (!order.isEmpty()) {
                cardNo = TTorvixPayOrder::GetClientIdByPayOrderId(order).trimmed();
                // The order is kept only when it leads to a card, so a paid order without a member
                // still reads as nobody.
                if (!cardNo.isEmpty())
                    pass.PayOrderID = order;
            }
        }
    } else if (!aPoll.KeyID.isEmpty() && aPoll.UseWeChatGetClientID) {
        if (aPoll.Online) {
            const auto& ask = Online().ClientIdByNonce;
            const QString reply = ask ? ask(aPoll.KeyID) : QString();
            if (!noAnswer(reply))
                cardNo = reply.trimmed();
        } else {
            cardNo = TTorvixPayOrder::GetClientIdByWeiXin(aPoll.KeyID).trimmed();
        }
    }
    if (cardNo.isEmpty())
        return {};
    // The card number must match exactly one member row. With none or several the pass returns
    // empty, dropping the pay order too, and the wait goes on.
    TClientDataSet member;
    member.SetData(TClientRuleClient().GetByID(cardNo));
    if (member.RecordCount() != 1)
        return {};
    pass.ClientID = cardNo;
    return pass;
}

void TClientSlashLogic::AsyncProc(TTaskContext& aContext)
{
    const TPoll poll = TPoll::FromParams(aContext);
    while (!aContext.isCancelled()) {
        TPass pass;
        try {
            pass = OnePass(poll);
        } catch (const std::exception&) {
            // A failed pass is not shown: the dialog keeps waiting.
        }
        if (aContext.isCancelled())
            return;
        // A pass that threw leaves ClientID empty and is reported as Waiting. Found does not end
        // the loop; the dialog does that by cancelling the task.
        if (pass.ClientID.isEmpty())
            aContext.post(Waiting, QVariantList{poll.Generation});
        else
            aContext.post(Found, QVariantList{poll.Generation, pass.ClientID, pass.PayOrderID});
        // The pause of 500 ms is cut into 25 sleeps of 20 ms so that a cancel is noticed quickly.
        // It comes on top of the time the pass itself took.
        for (int waited = 0; waited < kPassMs && !aContext.isCancelled(); waited += 20)
            QThread::msleep(20);
    }
}
