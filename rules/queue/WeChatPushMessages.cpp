/*
 * Turns the message records into JSON texts and sends them through an installed sender on a single
 * background thread, with the server's push table as the fallback. Post asks the sender for a send
 * on the caller's thread and queues that send on the pool; no sender, an empty send, a false
 * result or a caught exception all lead to keep. The sender and the pool live in one shared
 * PushLine, whose mutex is held only while they are read or set.
 */
#include "WeChatPushMessages.h"

#include "CardLogRoutines.h"
#include "Kiv.Logger.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QThreadPool>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

void address(QJsonObject& o, const QString& aKivUserId, const QString& aOpenId)
{
    // The kivUserId wins when both ids are filled. With both empty, an empty userOpenId is still
    // written.
    if (!aKivUserId.isEmpty())
        o.insert(u"kivUserId"_s, aKivUserId);
    else
        o.insert(u"userOpenId"_s, aOpenId);
}

QString compact(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// The mutex guards both members. The pool is created once and not replaced afterwards, so Post and
// WaitForIdle may use the raw pointer after they have let go of the lock.
struct PushLine
{
    QMutex mutex;
    TWeChatPushGateway::Sender sender;
    std::unique_ptr<QThreadPool> pool;
};

PushLine& line()
{
    // Built on first use, which C++ guarantees to happen once even when several threads arrive
    // together.
    static PushLine l;
    return l;
}

// The relay did not take it: the server's push table keeps it for a later try.
void keep(const QString& aJson)
{
    // A failed write is logged and goes no further: keep also runs inside the pool's task, and an
    // exception must not escape a pool thread.
    try {
        SaveWeChatPushLog(aJson);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TWeChatPushGateway: the push table"_s);
    }
}

} // namespace

QString WeChatPushJson::WorkerClockMsg(const TWorkerClockMsgNew& m)
{
    QJsonObject o;
    o.insert(u"type"_s, u"worker.clock"_s);
    address(o, m.KivUserId, m.UserOpenId);
    o.insert(u"title"_s, m.Title);
    o.insert(u"dateTime"_s, m.DateTime);
    o.insert(u"roomId"_s, m.RoomId);
    o.insert(u"goodsName"_s, m.GoodsName);
    o.insert(u"workerId"_s, m.WorkerId);
    o.insert(u"remark"_s, m.Remark);
    return compact(o);
}

QString WeChatPushJson::WorkerDestineMsg(const TWorkerDestineMsgNew& m)
{
    QJsonObject o;
    o.insert(u"type"_s, u"worker.destine"_s);
    address(o, m.KivUserId, m.UserOpenId);
    o.insert(u"title"_s, m.Title);
    o.insert(u"clientName"_s, m.ClientName);
    o.insert(u"clientMoveTel"_s, m.ClientMoveTel);
    o.insert(u"goodsName"_s, m.GoodsName);
    o.insert(u"dateTime"_s, m.DateTime);
    o.insert(u"workerID"_s, m.WorkerID);
    o.insert(u"remark"_s, m.Remark);
    return compact(o);
}

QString WeChatPushJson::CheckoutMsg(const TCheckOutMsgNew& m)
{
    QJsonObject o;
    o.insert(u"type"_s, u"member.checkout"_s);
    address(o, m.KivUserId, m.UserOpenId);
    o.insert(u"title"_s, m.Title);
    o.insert(u"checkoutDate"_s, m.CheckoutDate);
    o.insert(u"cosnumeSum"_s, m.CosnumeSum);
    o.insert(u"costMoney"_s, m.CostMoney);
    o.insert(u"canCostMoney"_s, m.CanCostMoney);
    o.insert(u"remark"_s, m.Remark);
    o.insert(u"cardId"_s, m.CardId);
    o.insert(u"checkoutId"_s, m.CheckoutId);
    return compact(o);
}

QString WeChatPushJson::CheckoutCiKaMsg(const TCheckoutCiKa& m)
{
    QJsonObject o;
    o.insert(u"type"_s, u"member.timeCard"_s);
    // This record has no KivUserId, so address is not used here.
    o.insert(u"userOpenId"_s, m.UserOpenId);
    o.insert(u"title"_s, m.Title);
    o.insert(u"clientID"_s, m.ClientID);
    o.insert(u"checkoutId"_s, m.CheckoutId);
    o.insert(u"shopID"_s, m.ShopID);
    o.insert(u"shiJian"_s, m.ShiJian);
    o.insert(u"goodsName"_s, m.GoodsName);
    o.insert(u"ciShu"_s, m.CiShu);
    o.insert(u"shengYuCiShu"_s, m.ShengYuCiShu);
    o.insert(u"youXiaoQi"_s, m.YouXiaoQi);
    return compact(o);
}

QString WeChatPushJson::SupplementMsg(const TSupplementMsgNew& m)
{
    QJsonObject o;
    o.insert(u"type"_s, u"member.recharge"_s);
    address(o, m.KivUserId, m.UserOpenId);
    o.insert(u"title"_s, m.Title);
    o.insert(u"accountType"_s, m.AccountType);
    o.insert(u"account"_s, m.Account);
    o.insert(u"amount"_s, m.Amount);
    o.insert(u"result"_s, m.Result);
    o.insert(u"remark"_s, m.Remark);
    return compact(o);
}

QString WeChatPushJson::UnusualCashierMsg(const TUnusualCashierMsgNew& m)
{
    QJsonObject o;
    o.insert(u"type"_s, u"cashier.unusual"_s);
    o.insert(u"templateType"_s, u"005"_s);
    o.insert(u"userOpenId"_s, m.UserOpenId);
    o.insert(u"title"_s, m.Title);
    // The counts are ints and so become JSON numbers, unlike the amounts in the other messages,
    // which are texts.
    o.insert(u"reCheckoutCount"_s, m.ReCheckoutCount);
    o.insert(u"delCheckoutCount"_s, m.DelCheckoutCount);
    o.insert(u"unSupplementCount"_s, m.UnSupplementCount);
    o.insert(u"remark"_s, m.Remark);
    return compact(o);
}

void TWeChatPushGateway::SetSender(Sender aSender)
{
    PushLine& l = line();
    QMutexLocker lock(&l.mutex);
    l.sender = std::move(aSender);
    // The pool comes with the first real sender. Taking the sender away leaves the pool in place,
    // so sends already queued still run while new messages go to the push table.
    if (l.sender && !l.pool) {
        // One thread: the messages leave in the order they were handed over.
        l.pool = std::make_unique<QThreadPool>();
        l.pool->setMaxThreadCount(1);
        // A negative expiry keeps the thread alive between messages instead of letting it end
        // after an idle spell.
        l.pool->setExpiryTimeout(-1);
    }
}

bool TWeChatPushGateway::HasSender()
{
    PushLine& l = line();
    QMutexLocker lock(&l.mutex);
    return bool(l.sender);
}

void TWeChatPushGateway::Post(const QString& aJson)
{
    PushLine& l = line();
    Sender sender;
    QThreadPool* pool = nullptr;
    {
        // Only the copying happens under the lock. The sender is unshown code to this class and
        // may take long or call back into it, and the mutex is not recursive.
        QMutexLocker lock(&l.mutex);
        sender = l.sender;
        pool = l.pool.get();
    }
    if (!sender || !pool) {
        keep(aJson);
        return;
    }
    Send send;
    try {
        send = sender(aJson);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"TWeChatPushGateway: the relay"_s);
    }
    // An exception in the sender leaves send empty, so it ends here just like a sender that had
    // nothing to offer.
    if (!send) {
        keep(aJson);
        return;
    }
    // The task owns its copies of the send and the text, because the caller's string may be gone
    // when it runs.
    pool->start([send = std::move(send), aJson] {
        bool sent = false;
        try {
            sent = send();
        } catch (const std::exception& e) {
            TKivLogger::LogException(e, u"TWeChatPushGateway: the relay"_s);
        } catch (...) {
            TKivLogger::Log(SynLogLevel::sllError, u"TWeChatPushGateway: the relay failed"_s);
        }
        // A refused send and a thrown exception both leave sent false. Storing happens inside the
        // task, so WaitForIdle covers it too.
        if (!sent)
            keep(aJson);
    });
}

bool TWeChatPushGateway::WaitForIdle(int aMsecs)
{
    PushLine& l = line();
    QThreadPool* pool = nullptr;
    {
        QMutexLocker lock(&l.mutex);
        pool = l.pool.get();
    }
    // Without a pool nothing was ever queued, which counts as idle. The wait runs outside the lock
    // so that other threads can still post meanwhile.
    return !pool || pool->waitForDone(aMsecs);
}
