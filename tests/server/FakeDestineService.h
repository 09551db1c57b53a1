#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QHash>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

// The online reservation service on 127.0.0.1, as the station meets it: it checks every
// request's sign against the salt it shares (a wrong one is answered 401 "sign error"),
// records the bodies as sent, and answers 200 unless a path was told another status. It runs
// on the test's thread and answers while the client waits in its local event loop.
class FakeDestineService
{
public:
    struct Request
    {
        QByteArray path;
        QByteArray body;
        QJsonObject json;
        bool signOk = false;
    };

    // Port 0 takes a free one; the demo's stand-in (tools/fakedestine) names its own.
    explicit FakeDestineService(QString aSalt, quint16 aPort = 0) : m_salt(std::move(aSalt))
    {
        m_server.listen(QHostAddress::LocalHost, aPort);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    bool isListening() const { return m_server.isListening(); }
    // The base address a shop parameter OnlineDestineService2Api would hold.
    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1/destine-service2/api")
            .arg(m_server.serverPort());
    }
    // The status and body of a path until told otherwise.
    void answer(const QByteArray& aPath, int aStatus, const QByteArray& aBody = "busy")
    {
        m_canned.insert(aPath, {aStatus, aBody});
    }
    void clear(const QByteArray& aPath) { m_canned.remove(aPath); }
    const QList<Request>& requests() const { return m_requests; }
    QList<Request> requests(const QByteArray& aPath) const
    {
        QList<Request> out;
        for (const Request& r : m_requests)
            if (r.path == aPath)
                out << r;
        return out;
    }

    // The sign the service expects for a body of that path (empty for the unsigned read).
    QString expectedSign(const QByteArray& aPath, const QJsonObject& o) const
    {
        const auto s = [&](const char* k) { return o.value(QLatin1String(k)).toString(); };
        const auto n = [&](const char* k) {
            return QString::number(o.value(QLatin1String(k)).toInt());
        };
        QString text;
        if (aPath.endsWith("/order/taking") || aPath.endsWith("/order/confirm/refund"))
            text = QStringLiteral("shopCode=%1&orderNo=%2&version=%3&destineId=%4&salt=%5")
                       .arg(m_shopCode, s("orderNo"), n("version"), s("destineId"), m_salt);
        else if (aPath.endsWith("/order/confirm/online/V2"))
            text = QStringLiteral("shopCode=%1&orderNo=%2&destineId=%3&salt=%4")
                       .arg(m_shopCode, s("orderNo"), s("destineId"), m_salt);
        else if (aPath.endsWith("/update/configure"))
            text = QStringLiteral("tenantId=%1&shopCode=%2&isClose=%3&salt=%4")
                       .arg(s("tenantId"), s("shopCode"), n("isClose"), m_salt);
        else
            return QString();
        return QString::fromLatin1(
            QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
    }
    // The shop code the service knows the shop by (the order operations sign it unsent).
    void setShopCode(const QString& aCode) { m_shopCode = aCode; }
    void setClosed(int aIsClose) { m_isClose = aIsClose; }

private:
    struct Canned
    {
        int status;
        QByteArray body;
    };

    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            auto* buffer = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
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
                respond(socket, head, buffer->mid(end + 4, length));
                buffer->clear();
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void respond(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
    {
        const QByteArray path = head.left(head.indexOf("\r\n")).split(' ').value(1);
        Request r{path, body, QJsonDocument::fromJson(body).object(), false};
        const QString sign = r.json.value(QLatin1String("sign")).toString();
        r.signOk = sign == expectedSign(path, r.json);
        m_requests.append(r);
        int status = 200;
        QByteArray reply = "{}";
        if (!r.signOk) {
            status = 401;
            reply = "sign error";
        } else if (m_canned.contains(path)) {
            status = m_canned.value(path).status;
            reply = m_canned.value(path).body;
        } else if (path.endsWith("/get/shop-state")) {
            reply = QStringLiteral("{\"tenantId\":\"%1\",\"shopCode\":\"%2\",\"isClose\":%3}")
                        .arg(r.json.value(QLatin1String("tenantId")).toString(), m_shopCode)
                        .arg(m_isClose)
                        .toUtf8();
        }
        QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " X\r\n";
        out += "Content-Type: application/json\r\nContent-Length: ";
        out += QByteArray::number(reply.size()) + "\r\nConnection: close\r\n\r\n";
        out += reply;
        socket->write(out);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QString m_salt;
    QString m_shopCode;
    int m_isClose = 0;
    QHash<QByteArray, Canned> m_canned;
    QList<Request> m_requests;
};
