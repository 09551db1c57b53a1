/*
 * Answers signed JSON requests over a local TCP socket in the thread of the test that owns it, so
 * a reply comes only while that thread processes events. A new connection goes to accept(), which
 * gathers bytes until a request is complete, then to respond(), which logs it, checks the
 * signature and hands the body to answer(). Orders and coupons sit in public members that a test
 * sets beforehand and reads afterwards. They carry over from one request to the next, so the order
 * of calls within a test matters.
 */
#pragma once

#include "KivPay.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QSet>
#include <QTcpServer>
#include <QTcpSocket>

// The own pay service as the station sees it, on 127.0.0.1: it checks each request's
// signature with the terminal key, takes one order per request id (a repeat answers the same
// order), and answers pay, query and refund by what the test set: `next` is the state of the
// next new payment ("paid", "pending", "refused"); a pending order turns paid after
// `pendingQueries` queries. Group-buy codes ("/ecoupon/verify", "/ecoupon/query") are the
// ones in `coupons`: a free one redeems once (a repeat of its request id answers the first
// answer), a used one answers "USED", an unknown one "NOT_FOUND"; a code in `silent` is
// redeemed but answered with nothing, once.
class FakeKivPayService
{
public:
    // A repeat or a query is matched by the request id, a refund by the order id.
    struct Order
    {
        QString requestId;
        QString orderId;
        QString state;
        QString money;
        // Counts only the "/query" requests that found the order pending; a repeated "/pay" leaves
        // it alone.
        int queries = 0;
    };

    explicit FakeKivPayService(QString aKey) : key(std::move(aKey))
    {
        // Port 0 lets the system pick a free port, so several test programs can run side by side;
        // base() reads the chosen port back.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    QString key;
    // Copied into an order when it is taken; a later change leaves the orders already there as
    // they are.
    QString next = QStringLiteral("paid");
    // The pay key a check-in hands out.
    QString checkinKey = QStringLiteral("PK-7F3A9C21");
    // With 2, the first query still answers "pending" and the second "paid"; 0 and 1 both turn the
    // order paid at the first query.
    int pendingQueries = 1;
    QString way = QStringLiteral("微信支付");
    QString des = QStringLiteral("微信支付 订单");
    // Answers more than was asked (a faulty or hostile service).
    QString moneyOverride;
    bool refuseRefund = false;
    // The fake only appends here, because the order ids are numbered from the list's size: K1,
    // then K2.
    QList<Order> orders;
    // The defaults make a plain {} a free coupon whose prices fit together.
    struct Coupon
    {
        QString originalPrice = QStringLiteral("30.00");
        QString currentPrice = QStringLiteral("25.00");
        QString receiptAmount = QStringLiteral("25.00");
        QString itemId = QStringLiteral("G01");
        QString itemName = QStringLiteral("足疗套餐");
        bool used = false;
        QString transId;
    };
    QHash<QString, Coupon> coupons;       // by code
    QSet<QString> silent;                 // codes redeemed without an answer, once
    QHash<QString, QJsonObject> verified; // the answer of each request id
    int redeems = 0;                      // codes redeemed at the platform
    QList<QByteArray> heads; // every request's line and headers
    QList<QByteArray> bodies;
    int badSignatures = 0;

    // The pointer leads into `orders` and holds only until that list changes, so fetch it anew
    // after another payment. An unknown id gives null.
    const Order* order(const QString& aOrderId) const
    {
        for (const Order& o : orders)
            if (o.orderId == aOrderId)
                return &o;
        return nullptr;
    }

private:
    void accept()
    {
        // One signal can stand for several waiting connections, hence the loop.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            // A request may arrive in pieces, so each connection keeps its own buffer between
            // readyRead signals.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                // Stays 0 without the header, and the request then counts as complete with an
                // empty body.
                qsizetype length = 0;
                for (const QByteArray& line : head.split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                // The 4 is the blank line's "\r\n\r\n". With 120 bytes of headers and a
                // Content-Length of 40, this waits until 164 bytes are there.
                if (buffer->size() < end + 4 + length)
                    return;
                const QByteArray body = buffer->mid(end + 4, length);
                buffer->clear();
                respond(socket, head, body);
            });
            // A socket that is still open when the fake goes is deleted with the server, its
            // parent.
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    // Changes the state and builds the reply in one step; respond() calls it only for a correctly
    // signed request. An unknown path gives an empty object, sent with status 200.
    QJsonObject answer(const QByteArray& aPath, const QJsonObject& aBody)
    {
        // A member that is missing or is not a JSON string reads as empty text.
        auto text = [&](const char* k) { return aBody.value(QLatin1StringView(k)).toString(); };
        if (aPath == "/terminal/checkin")
            return {{QStringLiteral("state"), QStringLiteral("ok")},
                    {QStringLiteral("key"), checkinKey},
                    {QStringLiteral("expireTime"), QStringLiteral("2027-12-31 23:59:59")}};
        if (aPath == "/pay" || aPath == "/query") {
            const QString request = text("requestId");
            Order* found = nullptr;
            for (Order& o : orders)
                if (o.requestId == request)
                    found = &o;
            if (!found && aPath == "/query")
                return {{QStringLiteral("state"), QStringLiteral("refused")},
                        {QStringLiteral("message"), QStringLiteral("订单不存在")}};
            if (!found) {
                orders.append({request, QStringLiteral("K%1").arg(orders.size() + 1), next,
                               text("money")});
                // Taken after the append, which may move the list's elements. A repeated "/pay"
                // skips this branch and answers the first order, with the first amount.
                found = &orders.last();
            } else if (aPath == "/query" && found->state == u"pending" &&
                       ++found->queries >= pendingQueries) {
                found->state = QStringLiteral("paid");
            }
            return orderAnswer(*found);
        }
        if (aPath == "/ecoupon/verify" || aPath == "/ecoupon/query")
            return couponAnswer(aPath == "/ecoupon/verify", text("requestId"), text("ticketCode"));
        if (aPath == "/refund") {
            for (Order& o : orders) {
                // Only a paid order passes, so a second refund of the same order falls through to
                // the refusal below. The amount in the request is not looked at.
                if (o.orderId != text("orderId") || o.state != u"paid" || refuseRefund)
                    continue;
                o.state = QStringLiteral("refunded");
                // Built after the state change, so the answer already says "refunded".
                QJsonObject a = orderAnswer(o);
                a.insert(QStringLiteral("refundId"), QString(QStringLiteral("R") + o.orderId));
                return a;
            }
            return {{QStringLiteral("state"), QStringLiteral("refused")},
                    {QStringLiteral("message"), QStringLiteral("退款失败")}};
        }
        return {};
    }

    QJsonObject couponAnswer(bool aRedeem, const QString& aRequest, const QString& aCode)
    {
        // Must come before the check for a used code: the first redemption marked the code, and
        // its retry would otherwise answer "USED".
        if (aRedeem && !aRequest.isEmpty() && verified.contains(aRequest))
            return verified.value(aRequest);
        const auto it = coupons.find(aCode);
        if (it == coupons.end())
            return {{QStringLiteral("isSuccess"), false},
                    {QStringLiteral("errorCode"), QStringLiteral("NOT_FOUND")},
                    {QStringLiteral("errorDescribe"), QStringLiteral("券码不存在")}};
        QJsonObject a{{QStringLiteral("ticketCode"), aCode},
                      {QStringLiteral("originalPrice"), it->originalPrice},
                      {QStringLiteral("currentPrice"), it->currentPrice},
                      {QStringLiteral("itemId"), it->itemId},
                      {QStringLiteral("itemName"), it->itemName}};
        // This refusal still carries the prices and the item of the code, unlike the one for an
        // unknown code.
        if (it->used) {
            a.insert(QStringLiteral("isSuccess"), false);
            a.insert(QStringLiteral("errorCode"), QStringLiteral("USED"));
            a.insert(QStringLiteral("errorDescribe"), QStringLiteral("券已核销"));
            return a;
        }
        a.insert(QStringLiteral("isSuccess"), true);
        if (!aRedeem)
            return a;
        it->used = true;
        // The first redemption gives TR0001, the second TR0002.
        it->transId = QStringLiteral("TR%1").arg(++redeems, 4, 10, QLatin1Char('0'));
        a.insert(QStringLiteral("receiptAmount"), it->receiptAmount);
        a.insert(QStringLiteral("ticketTransId"), it->transId);
        a.insert(QStringLiteral("requestId"), aRequest);
        // Only successes are kept. A refused request id is judged afresh when it comes again, and
        // an empty one is never remembered.
        if (!aRequest.isEmpty())
            verified.insert(aRequest, a);
        return a;
    }

    QJsonObject orderAnswer(const Order& o) const
    {
        QJsonObject a{{QStringLiteral("state"), o.state},
                      {QStringLiteral("orderId"), o.orderId},
                      {QStringLiteral("money"), moneyOverride.isEmpty() ? o.money : moneyOverride},
                      {QStringLiteral("way"), way},
                      {QStringLiteral("des"), des},
                      {QStringLiteral("payTime"), QStringLiteral("2026-12-17 19:05:00")}};
        if (o.state == u"refused")
            a.insert(QStringLiteral("message"), QStringLiteral("付款码无效"));
        return a;
    }

    void respond(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
    {
        // Logged before the signature check, so that tests also see the requests that are turned
        // away.
        heads.append(head);
        bodies.append(body);
        // "POST /pay HTTP/1.1" gives "/pay".
        const QByteArray target = head.left(head.indexOf("\r\n")).split(' ').value(1);
        QByteArray sign;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("x-kiv-sign:"))
                sign = line.mid(11).trimmed();
        QByteArray reply;
        // The expected value comes from the client's own Sign over the raw body, before any
        // parsing. A mismatch never reaches answer(), so it leaves orders and coupons untouched.
        if (sign != TKivPayRule::Sign(body, key)) {
            ++badSignatures;
            reply = "HTTP/1.1 403 X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else if (target.startsWith("/ecoupon/verify") &&
                   silent.remove(QJsonDocument::fromJson(body)
                                     .object()
                                     .value(QStringLiteral("ticketCode"))
                                     .toString())) {
            // Redeemed, and the answer is lost on the way back.
            answer(target, QJsonDocument::fromJson(body).object());
            // The remove() in the condition has already taken the code out of `silent`, so the
            // retry is answered. Nothing is written and the socket stays open, which leaves the
            // client waiting until its own timeout.
            return;
        } else {
            const QByteArray json =
                QJsonDocument(answer(target, QJsonDocument::fromJson(body).object()))
                    .toJson(QJsonDocument::Compact);
            reply = "HTTP/1.1 200 X\r\nContent-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(json.size()) + "\r\nConnection: close\r\n\r\n" + json;
        }
        socket->write(reply);
        // Closes only after the bytes written above have been sent.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};
