#pragma once

#include "KivPay.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMessageAuthenticationCode>
#include <QTcpServer>
#include <QTcpSocket>

// The own pay service as the station sees it, on 127.0.0.1: it checks each request's
// signature with the terminal key, takes one order per request id (a repeat answers the same
// order), and answers pay, query and refund by what the test set: `next` is the state of the
// next new payment ("paid", "pending", "refused"); a pending order turns paid after
// `pendingQueries` queries.
class FakeKivPayService
{
public:
    struct Order
    {
        QString requestId;
        QString orderId;
        QString state;
        QString money;
        int queries = 0;
    };

    explicit FakeKivPayService(QString aKey) : key(std::move(aKey))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }

    QString key;
    QString next = QStringLiteral("paid");
    int pendingQueries = 1;
    QString way = QStringLiteral("微信支付");
    QString des = QStringLiteral("微信支付 订单");
    // Answers more than was asked (a faulty or hostile service).
    QString moneyOverride;
    bool refuseRefund = false;
    QList<Order> orders;
    QList<QByteArray> heads; // every request's line and headers
    QList<QByteArray> bodies;
    int badSignatures = 0;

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
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                buffer->append(socket->readAll());
                const qsizetype end = buffer->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const QByteArray head = buffer->left(end);
                qsizetype length = 0;
                for (const QByteArray& line : head.split('\n'))
                    if (line.toLower().startsWith("content-length:"))
                        length = line.mid(15).trimmed().toLongLong();
                if (buffer->size() < end + 4 + length)
                    return;
                const QByteArray body = buffer->mid(end + 4, length);
                buffer->clear();
                respond(socket, head, body);
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    QJsonObject answer(const QByteArray& aPath, const QJsonObject& aBody)
    {
        auto text = [&](const char* k) { return aBody.value(QLatin1StringView(k)).toString(); };
        if (aPath == "/terminal/checkin")
            return {{QStringLiteral("state"), QStringLiteral("ok")}};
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
                found = &orders.last();
            } else if (aPath == "/query" && found->state == u"pending" &&
                       ++found->queries >= pendingQueries) {
                found->state = QStringLiteral("paid");
            }
            return orderAnswer(*found);
        }
        if (aPath == "/refund") {
            for (Order& o : orders) {
                if (o.orderId != text("orderId") || o.state != u"paid" || refuseRefund)
                    continue;
                o.state = QStringLiteral("refunded");
                QJsonObject a = orderAnswer(o);
                a.insert(QStringLiteral("refundId"), QString(QStringLiteral("R") + o.orderId));
                return a;
            }
            return {{QStringLiteral("state"), QStringLiteral("refused")},
                    {QStringLiteral("message"), QStringLiteral("退款失败")}};
        }
        return {};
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
        heads.append(head);
        bodies.append(body);
        const QByteArray target = head.left(head.indexOf("\r\n")).split(' ').value(1);
        QByteArray sign;
        for (const QByteArray& line : head.split('\n'))
            if (line.toLower().startsWith("x-kiv-sign:"))
                sign = line.mid(11).trimmed();
        QByteArray reply;
        if (sign != TKivPayRule::Sign(body, key)) {
            ++badSignatures;
            reply = "HTTP/1.1 403 X\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        } else {
            const QByteArray json =
                QJsonDocument(answer(target, QJsonDocument::fromJson(body).object()))
                    .toJson(QJsonDocument::Compact);
            reply = "HTTP/1.1 200 X\r\nContent-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(json.size()) + "\r\nConnection: close\r\n\r\n" + json;
        }
        socket->write(reply);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
};
