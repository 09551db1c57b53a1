#pragma once

#include "KivHttp.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <functional>

// The online platform as the member windows meet it, on 127.0.0.1: members kept in memory,
// a login that hands out tokens, every other path refused without the current token (401).
// It runs on the test's thread and answers while the client waits in its event loop.
class FakeTorvixPlatform
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent, still encoded
        QByteArray authorization;
        QByteArray body;
    };

    FakeTorvixPlatform()
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    QString base() const
    {
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
    }
    // The platform login as the station installs it (SetTorvixLogin), going to this fake.
    std::function<QString()> login() const
    {
        return [base = base()] {
            THTTP http(base);
            QString reply;
            bool is401 = false;
            bool is200 = false;
            http.PostSync(QStringLiteral("auth/login"), QStringLiteral("{}"), reply, is401, is200);
            return QJsonDocument::fromJson(reply.toUtf8())
                .object()
                .value(QStringLiteral("token"))
                .toString();
        };
    }
    void addMember(const QJsonObject& aMember)
    {
        m_members.insert(aMember.value(u"id").toString(), aMember);
    }
    QJsonObject member(const QString& aId) const { return m_members.value(aId); }
    // The next request with a token is answered 401, as when the token lapsed.
    void expireToken() { m_token.clear(); }
    const QList<Request>& requests() const { return m_requests; }
    QString token() const { return m_token; }
    int logins() const { return m_logins; }
    // The coupon gifts asked for, as sent.
    const QList<QJsonObject>& gifts() const { return m_gifts; }
    // A path answered as given (status and body), ahead of the platform's own.
    void answer(const QByteArray& aPath, int aStatus, const QByteArray& aBody)
    {
        m_canned.insert(aPath, {aStatus, aBody});
    }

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
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                QByteArray& buffer = m_buffers[socket];
                buffer.append(socket->readAll());
                for (;;) {
                    const qsizetype end = buffer.indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QByteArray head = buffer.left(end);
                    const qsizetype length = header(head, "content-length").toLongLong();
                    if (buffer.size() < end + 4 + length)
                        return;
                    const QByteArray body = buffer.mid(end + 4, length);
                    buffer.remove(0, end + 4 + length);
                    respond(socket, head, body);
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    }

    static QByteArray header(const QByteArray& aHead, const QByteArray& aName)
    {
        for (const QByteArray& line : aHead.split('\n')) {
            const qsizetype colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed().toLower() == aName)
                return line.mid(colon + 1).trimmed();
        }
        return {};
    }

    void respond(QTcpSocket* socket, const QByteArray& head, const QByteArray& body)
    {
        const QList<QByteArray> line = head.left(head.indexOf("\r\n")).split(' ');
        Request r{line.value(0), line.value(1), header(head, "authorization"), body};
        m_requests.append(r);
        QByteArray path = r.target.mid(1);
        if (const qsizetype q = path.indexOf('?'); q >= 0)
            path.truncate(q);
        const auto send = [socket](int status, const QByteArray& answer) {
            socket->write("HTTP/1.1 " + QByteArray::number(status) +
                          (status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
        };
        const auto json = [](const QJsonValue& v) {
            return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                               : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        };
        if (path == "auth/login") {
            m_token = QStringLiteral("token-%1").arg(++m_logins);
            send(200, json(QJsonObject{{QStringLiteral("token"), m_token}}));
            return;
        }
        if (m_token.isEmpty() || r.authorization != m_token.toUtf8()) {
            send(401, json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Unauthorized")}}));
            return;
        }
        if (m_canned.contains(path)) {
            send(m_canned.value(path).status, m_canned.value(path).body);
            return;
        }
        const QList<QByteArray> segments = path.split('/');
        const auto segment = [&](int i) { return QUrl::fromPercentEncoding(segments.value(i)); };
        const QJsonObject sent = QJsonDocument::fromJson(body).object();
        if (segments.size() == 3 && segments[0] == "client" && segments[1] == "id") {
            QJsonArray rows;
            if (m_members.contains(segment(2)))
                rows.append(m_members.value(segment(2)));
            send(200, json(rows));
        } else if (segments.size() >= 3 && segments[0] == "client" && segments[1] == "search") {
            QJsonArray rows;
            for (const QJsonObject& m : std::as_const(m_members))
                if (m.value(QStringLiteral("name")).toString().contains(segment(2)) ||
                    m.value(QStringLiteral("id")).toString().contains(segment(2)))
                    rows.append(m);
            send(200, json(rows));
        } else if (path == "client/editClient") {
            const QJsonObject client = sent.value(QStringLiteral("client")).toObject();
            addMember(client);
            send(200, json(client));
        } else if (path == "client/changePassword") {
            // A stored member's password changes only with his old one, or when forced.
            const QString id = sent.value(QStringLiteral("id")).toString();
            if (m_members.contains(id) && !sent.value(QStringLiteral("forced")).toBool() &&
                sent.value(QStringLiteral("oldPassword")).toString() !=
                    m_members.value(id).value(QStringLiteral("password")).toString()) {
                send(400, json(QJsonObject{
                              {QStringLiteral("path"), QString::fromLatin1(path)},
                              {QStringLiteral("error"), QStringLiteral("Bad Request")},
                              {QStringLiteral("exception"), QString()},
                              {QStringLiteral("message"), QStringLiteral("原始密码错误！")}}));
                return;
            }
            QJsonObject stored = sent;
            stored.remove(QStringLiteral("oldPassword"));
            stored.remove(QStringLiteral("forced"));
            addMember(stored);
            stored.remove(QStringLiteral("password"));
            send(200, json(stored));
        } else if (path == "client/changeInternalCardId") {
            const QString id = sent.value(QStringLiteral("id")).toString();
            if (!m_members.contains(id)) {
                send(400,
                     json(QJsonObject{{QStringLiteral("path"), QString::fromLatin1(path)},
                                      {QStringLiteral("error"), QStringLiteral("Bad Request")},
                                      {QStringLiteral("exception"), QString()},
                                      {QStringLiteral("message"), QStringLiteral("会员不存在")}}));
                return;
            }
            QJsonObject member = m_members.value(id);
            member.insert(QStringLiteral("internalCardId"),
                          sent.value(QStringLiteral("internalCardId")));
            addMember(member);
            send(200, json(member));
        } else if (path == "coupon/gift") {
            m_gifts.append(sent);
            send(200, json(QJsonObject{{QStringLiteral("boolResult"), true}}));
        } else if (path == "autoId/newAutoId") {
            send(200, json(QJsonObject{
                          {QStringLiteral("tableName"), sent.value(QStringLiteral("tableName"))},
                          {QStringLiteral("id"), ++m_lastId}}));
        } else {
            send(404,
                 json(QJsonObject{{QStringLiteral("path"), QString::fromLatin1(path)},
                                  {QStringLiteral("error"), QStringLiteral("Not Found")},
                                  {QStringLiteral("exception"), QString()},
                                  {QStringLiteral("message"), QStringLiteral("no such path")}}));
        }
    }

    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QString, QJsonObject> m_members;
    QHash<QByteArray, Canned> m_canned;
    QList<Request> m_requests;
    QList<QJsonObject> m_gifts;
    QString m_token;
    int m_logins = 0;
    int m_lastId = 0;
    // Last, so that its sockets go while the rest still stands.
    QTcpServer m_server;
};
