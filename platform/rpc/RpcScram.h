#pragma once

#include <QByteArray>
#include <QString>

// The connection's login proves the password by SCRAM-SHA-256 (RFC 5802 with
// the hash of RFC 7677), without channel binding ("n,,"): the password never
// crosses the wire, and every login answers a fresh nonce of the server, so
// a recorded login cannot be played again.
//
//   client-first  n,,n=<user>,r=<client nonce>
//   server-first  r=<client nonce><server nonce>,s=<salt>,i=<iterations>
//   client-final  c=biws,r=<both nonces>,p=<proof>
//   server-final  v=<server signature>  (the client checks it: a server that
//                 does not know the keys cannot pass itself off as ours)
//
// Passwords are prepared as Unicode NFKC in UTF-8 (the core of SASLprep;
// a password of plain characters is its own preparation).

// What the server keeps of a password instead of the password.
struct RpcScramKeys
{
    QByteArray salt;
    int iterations = 0;
    QByteArray storedKey; // H(ClientKey)
    QByteArray serverKey; // HMAC(SaltedPassword, "Server Key")

    bool isValid() const
    {
        return !salt.isEmpty() && iterations > 0 && storedKey.size() == 32 &&
               serverKey.size() == 32;
    }
    // The keys of a password: with a fresh random salt when salt is empty.
    static RpcScramKeys derive(const QString& password, QByteArray salt = {},
                               int iterations = DefaultIterations);
    // RFC 7677 asks for at least 4096.
    static constexpr int DefaultIterations = 4096;
    static constexpr int MaxIterations = 1000000;
};

namespace RpcScram {
// The pieces of the exchange, exposed for the server's check of a password
// given in process and for tests.
QByteArray saltedPassword(const QString& password, const QByteArray& salt, int iterations);
QByteArray hmac(const QByteArray& key, const QByteArray& data);
QByteArray sha256(const QByteArray& data);
QByteArray randomBytes(int n);
// Whether password gives keys (in constant time for equal lengths).
bool matches(const RpcScramKeys& keys, const QString& password);
} // namespace RpcScram

// The station's side of one login.
class RpcScramClient
{
public:
    // nonce: a fresh random one when empty (a fixed one only for the
    // published test vectors).
    RpcScramClient(QString user, QString password, QByteArray nonce = {});
    QByteArray clientFirst();
    // The client-final message for the server's challenge; ERpcProtocolError
    // when the challenge is malformed or does not continue our nonce.
    QByteArray clientFinal(const QByteArray& serverFirst);
    // Whether the server-final message proves that the server knows the keys.
    bool verifyServerFinal(const QByteArray& serverFinal) const;

private:
    QString m_user;
    QString m_password;
    QByteArray m_nonce;
    QByteArray m_firstBare;
    QByteArray m_serverSignature;
};

// The server's side of one login: the user it knows and its keys.
class RpcScramServer
{
public:
    // secret makes the stand-in salt of an unknown user (the same one on
    // every try, so that it cannot be told from a known user's).
    RpcScramServer(QString user, RpcScramKeys keys, QByteArray secret);
    // The user the client names; ERpcProtocolError when the message is no
    // client-first message we take (channel binding, another identity).
    // serverNonce as the client's nonce above.
    QString start(const QByteArray& clientFirst, const QByteArray& serverNonce = {});
    QByteArray serverFirst();
    // Checks the client's proof: the server-final message, or empty when the
    // proof is wrong or the message does not answer our challenge.
    QByteArray finish(const QByteArray& clientFinal);

private:
    QString m_user;
    RpcScramKeys m_keys;
    QByteArray m_secret;
    bool m_known = false;
    QByteArray m_header;
    QByteArray m_firstBare;
    QByteArray m_nonce;
    QByteArray m_serverFirst;
};
