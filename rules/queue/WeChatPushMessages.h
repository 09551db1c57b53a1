#pragma once

#include <QString>

#include <functional>

// The technicians' template messages: the records the notices fill, the JSON the relay and the
// server's push table take, and the road a message leaves the station by.

// A clock given, named, returned or deleted.
struct TWorkerClockMsgNew
{
    QString UserOpenId;
    QString KivUserId;
    QString Title;
    QString DateTime;
    QString RoomId;
    QString GoodsName;
    QString WorkerId;
    QString Remark;
};

// A reservation for the technician.
struct TWorkerDestineMsgNew
{
    QString UserOpenId;
    QString KivUserId;
    QString Title;
    QString ClientName;
    QString ClientMoveTel;
    QString GoodsName;
    QString DateTime;
    QString WorkerID;
    QString Remark;
};

// A member's checkout (the stored-value card and what is left on it).
struct TCheckOutMsgNew
{
    QString UserOpenId;
    QString KivUserId;
    QString Title;
    QString CheckoutDate;
    QString CosnumeSum;
    QString CostMoney;
    QString CanCostMoney;
    QString Remark;
    QString CardId;
    QString CheckoutId;
};

// One time card used by a checkout: the counts used and left.
struct TCheckoutCiKa
{
    QString UserOpenId;
    QString Title;
    QString ClientID;
    QString CheckoutId;
    QString ShopID;
    QString ShiJian;
    QString GoodsName;
    QString CiShu;
    QString ShengYuCiShu;
    QString YouXiaoQi;
};

// A member's recharge: what was credited and the balance after it.
struct TSupplementMsgNew
{
    QString UserOpenId;
    QString KivUserId;
    QString Title;
    QString AccountType;
    QString Account;
    QString Amount;
    QString Result;
    QString Remark;
};

// The unusual cashiering of a shift, sent to the shop's recipients when the cashier hands over:
// re-checkouts, deleted checkouts and reversed recharges of the period.
struct TUnusualCashierMsgNew
{
    int ReCheckoutCount = 0;
    int DelCheckoutCount = 0;
    int UnSupplementCount = 0;
    QString UserOpenId;
    QString Title;
    QString Remark;
};

// The one JSON layout of the messages (compact, keys in the order written): "type" ("worker.clock"
// "worker.destine", "member.checkout", "member.timeCard", "member.recharge", "cashier.unusual"),
// the address
// ("kivUserId" or "userOpenId", whichever the record holds, never both) and the record's texts
// under their names with a small first letter. A backslash in a text is written doubled, as every
// JSON writer does.
namespace WeChatPushJson {
QString WorkerClockMsg(const TWorkerClockMsgNew& aMsg);
QString WorkerDestineMsg(const TWorkerDestineMsgNew& aMsg);
QString CheckoutMsg(const TCheckOutMsgNew& aMsg);
// Addressed by the open id alone; the title stays in the text even when empty.
QString CheckoutCiKaMsg(const TCheckoutCiKa& aMsg);
QString SupplementMsg(const TSupplementMsgNew& aMsg);
// "cashier.unusual", the relay's template "005", addressed by the open id; the counts as numbers.
QString UnusualCashierMsg(const TUnusualCashierMsgNew& aMsg);
} // namespace WeChatPushJson

// How a message leaves the station. The online layer installs the sender at start-up (the relay
// client); without one every message is written to the server's push table for a later try.
// Messages are sent one after the other on a thread of their own, so a slow relay never holds
// the cashier and a technician's notices arrive in the order they were given; one the relay does
// not take (false, or a failure) is written to the push table instead, never lost.
class TWeChatPushGateway
{
public:
    // The send of one message, run on the push thread: true when the relay took it.
    using Send = std::function<bool()>;
    // Called where the message is handed over, so that it reads the settings there (the shop's
    // parameters belong to the user-interface thread), and answers the send.
    using Sender = std::function<Send(const QString& aJson)>;
    TWeChatPushGateway() = delete;

    // Empty takes the sender away again.
    static void SetSender(Sender aSender);
    static bool HasSender();
    // Hands the message to the push thread (or, without a sender, to the push table now).
    static void Post(const QString& aJson);
    // Waits at most aMsecs (-1: as long as it takes) until every message handed over has been
    // sent or stored; false when some are still under way. Tests, and the end of the program:
    // the push thread needs the server's connections.
    static bool WaitForIdle(int aMsecs = -1);
};
