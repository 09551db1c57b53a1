/*
 * Answers HTTP requests from tables held in memory. A connection's bytes are gathered in its
 * buffer until a request is complete; `respond` then records it, checks the token and picks the
 * answer, either one prepared with `answer` or one worked out from the tables. Tests fill the
 * tables beforehand and read them, or the recorded requests, afterwards. A client has to log in
 * before any other path works, and the thread's event loop must run for anything to be answered.
 */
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
    // Recorded before the token is checked, so the list also holds logins and requests that were
    // refused.
    struct Request
    {
        QByteArray method;
        QByteArray target; // as sent, still encoded
        QByteArray authorization;
        QByteArray body;
    };

    FakeTorvixPlatform()
    {
        // Port 0 lets the system pick a free port, so several fakes or test runs do not collide.
        // `base` reports the one chosen.
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    QString base() const
    {
        // Ends in a slash, so paths are added without a leading one, as in "auth/login".
        return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort());
    }
    // The platform login as the station installs it (SetTorvixLogin), going to this fake.
    std::function<QString()> login() const
    {
        // The address is copied into the function, which therefore does not refer to this object.
        // The server must still be running when the function is called.
        return [base = base()] {
            THTTP http(base);
            QString reply;
            bool is401 = false;
            bool is200 = false;
            http.PostSync(QStringLiteral("auth/login"), QStringLiteral("{}"), reply, is401, is200);
            // The two status flags are not looked at: a reply without a token, or one that is no
            // JSON, simply gives an empty text.
            return QJsonDocument::fromJson(reply.toUtf8())
                .object()
                .value(QStringLiteral("token"))
                .toString();
        };
    }
    void addMember(const QJsonObject& aMember)
    {
        // A row with an id already known replaces the old one whole; nothing is merged.
        m_members.insert(aMember.value(u"id").toString(), aMember);
    }
    QJsonObject member(const QString& aId) const { return m_members.value(aId); }
    // The next request with a token is answered 401, as when the token lapsed.
    void expireToken() { m_token.clear(); }
    const QList<Request>& requests() const { return m_requests; }
    // Empty before the first login and after `expireToken`.
    QString token() const { return m_token; }
    int logins() const { return m_logins; }
    // The coupon gifts asked for, as sent.
    const QList<QJsonObject>& gifts() const { return m_gifts; }
    // Timed items and stock rows the platform keeps, by card number.
    void addTimes(const QString& aId, const QJsonArray& aRows) { m_times.insert(aId, aRows); }
    QJsonArray times(const QString& aId) const { return m_times.value(aId); }
    void addStock(const QJsonObject& aRow) { m_stock.insert(aRow.value(u"id").toString(), aRow); }
    QJsonObject stock(const QString& aId) const { return m_stock.value(aId); }
    // The card changes saved ("client/saveCardChange" bodies, as sent).
    const QList<QJsonObject>& cardChanges() const { return m_cardChanges; }
    // A path answered as given (status and body), ahead of the platform's own.
    void answer(const QByteArray& aPath, int aStatus, const QByteArray& aBody)
    {
        // Stays in force for all later requests until the same path is given again. The path has
        // no leading slash and no query. The token is checked first even so, and "auth/login"
        // cannot be replaced because it is handled earlier.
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
        // One signal may stand for several waiting connections, so all of them are taken.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(&m_server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                // This reference is used again after `respond` returns, so `respond` must neither
                // change m_buffers nor run an event loop: a new entry could move the hash's
                // contents.
                QByteArray& buffer = m_buffers[socket];
                buffer.append(socket->readAll());
                // One read can bring part of a request or more than one. The loop answers each
                // complete request and leaves the rest in the buffer for the next signal.
                for (;;) {
                    const qsizetype end = buffer.indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    const QByteArray head = buffer.left(end);
                    // A request without this header gives 0 here and counts as having no body.
                    const qsizetype length = header(head, "content-length").toLongLong();
                    // The 4 is the blank line's "\r\n\r\n". With the head ending at 100 and a body
                    // of 20 bytes, 124 bytes must be there before the request is taken.
                    if (buffer.size() < end + 4 + length)
                        return;
                    const QByteArray body = buffer.mid(end + 4, length);
                    buffer.remove(0, end + 4 + length);
                    respond(socket, head, body);
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                m_buffers.remove(socket);
                // The socket is still sending its own signal at this point, so it is deleted later
                // from the event loop and not at once.
                socket->deleteLater();
            });
        }
    }

    // The name must be passed in lower case, since only the name found in the head is lowered. The
    // first match counts and a missing header gives an empty value. Cutting at the first colon
    // keeps later ones: "Authorization: a:b" gives "a:b". Trimming also removes the "\r" left by
    // the split.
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
        // "/client/id/7?x=1" becomes "client/id/7". The recorded target keeps its full form.
        QByteArray path = r.target.mid(1);
        if (const qsizetype q = path.indexOf('?'); q >= 0)
            path.truncate(q);
        // Content-Length is counted in bytes and tells the client where the answer ends, as the
        // connection stays open for its next request.
        const auto send = [socket](int status, const QByteArray& answer) {
            socket->write("HTTP/1.1 " + QByteArray::number(status) +
                          (status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: application/json\r\nContent-Length: " +
                          QByteArray::number(answer.size()) + "\r\n\r\n" + answer);
        };
        // Whatever is not an array is written as an object, so a value of another kind comes out
        // as {}.
        const auto json = [](const QJsonValue& v) {
            return v.isArray() ? QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact)
                               : QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        };
        // Handled ahead of the token check, or no client could ever get its first token. The body
        // sent is not looked at.
        if (path == "auth/login") {
            // The counter is never set back, so a login after `expireToken` gives "token-2" where
            // "token-1" was before, and a request still carrying the old one is refused.
            m_token = QStringLiteral("token-%1").arg(++m_logins);
            send(200, json(QJsonObject{{QStringLiteral("token"), m_token}}));
            return;
        }
        // The empty case needs its own test: with no token given out, a request without the header
        // would otherwise compare as equal. The header must be the bare token, with no scheme word
        // before it.
        if (m_token.isEmpty() || r.authorization != m_token.toUtf8()) {
            send(401, json(QJsonObject{{QStringLiteral("error"), QStringLiteral("Unauthorized")}}));
            return;
        }
        if (m_canned.contains(path)) {
            send(m_canned.value(path).status, m_canned.value(path).body);
            return;
        }
        // Split while still encoded and decoded piece by piece, so an encoded slash stays inside
        // its part: "client/search/a%2Fb" has three parts, the last being "a/b". A part that is
        // not there reads as empty.
        const QList<QByteArray> segments = path.split('/');
        const auto segment = [&](int i) { return QUrl::fromPercentEncoding(segments.value(i)); };
        const QJsonObject sent = QJsonDocument::fromJson(body).object();
        if (segments.size() == 3 && segments[0] == "client" && segments[1] == "id") {
            // An unknown id is answered with 200 and an empty list, not with an error.
            QJsonArray rows;
            if (m_members.contains(segment(2)))
                rows.append(m_members.value(segment(2)));
            send(200, json(rows));
        } else if (segments.size() >= 3 && segments[0] == "client" && segments[1] == "search") {
            // Finds members whose name or id contains the text, with case counting. Parts after
            // the third are accepted and ignored. The rows come in hash order, so a test should
            // not rely on their sequence.
            QJsonArray rows;
            for (const QJsonObject& m : std::as_const(m_members))
                if (m.value(QStringLiteral("name")).toString().contains(segment(2)) ||
                    m.value(QStringLiteral("id")).toString().contains(segment(2)))
                    rows.append(m);
            send(200, json(rows));
        } else if (segments.size() == 4 && segments[0] == "client" &&
                   segments[1] == "memberByTime" && segments[2] == "clientId") {
            send(200, json(m_times.value(segment(3))));
        } else if (segments.size() == 3 && segments[0] == "cardManager" && segments[1] == "id") {
            QJsonArray rows;
            if (m_stock.contains(segment(2)))
                rows.append(m_stock.value(segment(2)));
            send(200, json(rows));
        } else if (segments.size() == 3 && segments[0] == "client" &&
                   segments[1] == "internalCardId") {
            // Nobody holds the chip: an empty body.
            QByteArray holder;
            // The loop does not stop at a match, so if two members held the same chip, hash order
            // would decide which one is sent.
            for (const QJsonObject& m : std::as_const(m_members))
                if (m.value(QStringLiteral("internalCardId")).toString() == segment(2))
                    holder = json(m);
            send(200, holder);
        } else if (path == "client/saveCardChange") {
            // Both cards' rows, the new card's timed items and the stock row are kept; the
            // change record is listed.
            m_cardChanges.append(sent);
            for (const QJsonValue& row : sent.value(QStringLiteral("client")).toArray())
                addMember(row.toObject());
            // Rows are grouped by card first, because the insert below replaces a card's whole
            // list. Two rows for A1 and one for A2 give lists of two and one; a card not named in
            // the request keeps what it had.
            QHash<QString, QJsonArray> times;
            for (const QJsonValue& row : sent.value(QStringLiteral("memberByTime")).toArray())
                times[row.toObject().value(QStringLiteral("memberId")).toString()].append(row);
            for (auto it = times.cbegin(); it != times.cend(); ++it)
                m_times.insert(it.key(), it.value());
            // Without a stock row in the request the stock stays as it is. The key is spelled as
            // the client sends it.
            if (sent.value(QStringLiteral("cardManger")).isObject())
                addStock(sent.value(QStringLiteral("cardManger")).toObject());
            send(200, json(QJsonObject{{QStringLiteral("boolResult"), true}}));
        } else if (segments.value(0) == "client" && segments.value(1) == "getCardChange") {
            // Every saved change is listed in the order it arrived, whatever follows in the path.
            QJsonArray rows;
            for (const QJsonObject& change : std::as_const(m_cardChanges))
                rows.append(change.value(QStringLiteral("cardChangeLog")));
            send(200, json(rows));
        } else if (path == "client/editClient") {
            const QJsonObject client = sent.value(QStringLiteral("client")).toObject();
            addMember(client);
            send(200, json(client));
        } else if (path == "client/changePassword") {
            // A stored member's password changes only with his old one, or when forced.
            const QString id = sent.value(QStringLiteral("id")).toString();
            // An id not yet stored skips the password check and is added below. A missing password
            // reads as an empty text on both sides, so a member stored without one accepts a
            // request without an old one.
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
            // The request itself becomes the stored row, so fields of the member that were not
            // sent are gone afterwards. The two that only steer the change are removed first.
            QJsonObject stored = sent;
            stored.remove(QStringLiteral("oldPassword"));
            stored.remove(QStringLiteral("forced"));
            addMember(stored);
            // Taken out after storing: the new password is kept but not sent back.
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
            // Works on a copy of the stored row and sets only the chip number, so the member's
            // other fields survive, unlike in a password change.
            QJsonObject member = m_members.value(id);
            member.insert(QStringLiteral("internalCardId"),
                          sent.value(QStringLiteral("internalCardId")));
            addMember(member);
            send(200, json(member));
        } else if (path == "coupon/gift") {
            m_gifts.append(sent);
            send(200, json(QJsonObject{{QStringLiteral("boolResult"), true}}));
        } else if (path == "autoId/newAutoId") {
            // One counter serves all tables: the first request gets 1 and the next gets 2, even
            // for a different table name.
            send(200, json(QJsonObject{
                          {QStringLiteral("tableName"), sent.value(QStringLiteral("tableName"))},
                          {QStringLiteral("id"), ++m_lastId}}));
        } else {
            // Reached only with a valid token; without one, an unknown path is answered with 401.
            send(404,
                 json(QJsonObject{{QStringLiteral("path"), QString::fromLatin1(path)},
                                  {QStringLiteral("error"), QStringLiteral("Not Found")},
                                  {QStringLiteral("exception"), QString()},
                                  {QStringLiteral("message"), QStringLiteral("no such path")}}));
        }
    }

    // What each connection has sent but not yet had answered. An entry appears with the first
    // bytes and goes when the connection closes.
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QHash<QString, QJsonObject> m_members;
    QHash<QByteArray, Canned> m_canned;
    QList<Request> m_requests;
    QList<QJsonObject> m_gifts;
    QHash<QString, QJsonArray> m_times;
    QHash<QString, QJsonObject> m_stock;
    QList<QJsonObject> m_cardChanges;
    QString m_token;
    int m_logins = 0;
    int m_lastId = 0;
    // Last, so that its sockets go while the rest still stands.
    QTcpServer m_server;
};
