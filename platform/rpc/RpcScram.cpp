/*
 * Runs both ends of a SCRAM-SHA-256 login and the key derivation they share. A client object goes
 * through clientFirst, clientFinal and verifyServerFinal, a server object through start,
 * serverFirst and finish, and each step keeps text that a later one signs. Both ends build the
 * same authMessage from the bare first message, the challenge and the final message without its
 * proof, so a byte changed on the way makes the check fail. Malformed first messages and
 * challenges throw through bad, while finish and verifyServerFinal report failure as an empty
 * array or false.
 */
#include "RpcScram.h"

#include "RpcValue.h"

#include <QList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

using namespace Qt::StringLiterals;

namespace rpc_scram {

[[noreturn]] void bad(const QString& what)
{
    throw ERpcProtocolError(u"无效的登录消息: "_s + what);
}

QByteArray prepared(const QString& text)
{
    // NFKC folds compatibility forms, so a full-width "A" and a plain one give the same bytes.
    // Stored keys depend on this form: change it and passwords it affects stop matching.
    return text.normalized(QString::NormalizationForm_KC).toUtf8();
}

// A user name as SCRAM writes it: "=" and "," escaped.
QByteArray saslName(const QString& user)
{
    QByteArray out;
    for (const char c : prepared(user)) {
        // "a,b=c" becomes "a=2Cb=3Dc". Going byte by byte is enough, since no byte of a multi-byte
        // UTF-8 character equals "=" or ",".
        if (c == '=')
            out += "=3D";
        else if (c == ',')
            out += "=2C";
        else
            out += c;
    }
    return out;
}

QString fromSaslName(const QByteArray& name)
{
    QByteArray out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i] == ',')
            bad(u"用户名"_s);
        if (name[i] != '=') {
            out += name[i];
            continue;
        }
        // mid stops at the end of the name, so a trailing "=" or "=3" gives a short code and is
        // refused below, as is a lower-case "=2c".
        const QByteArray code = name.mid(i + 1, 2);
        if (code == "3D")
            out += '=';
        else if (code == "2C")
            out += ',';
        else
            bad(u"用户名"_s);
        // Skips the two code characters; the loop's own step passes the "=".
        i += 2;
    }
    return QString::fromUtf8(out);
}

// The value of attribute `name` at the head of part, "name=value".
QByteArray attribute(const QByteArray& part, char name)
{
    // Attributes are taken by position, so a right one in the wrong place throws too. An empty
    // value, as in "r=", passes and is left to the caller.
    if (part.size() < 2 || part[0] != name || part[1] != '=')
        bad(QString(QLatin1Char(name)));
    return part.mid(2);
}

// A nonce is printable ASCII without ",".
bool isNonce(const QByteArray& n)
{
    if (n.isEmpty())
        return false;
    for (const char c : n) {
        // Bytes of 0x80 and above fail whether char is signed (below 0x21) or not (above 0x7e).
        if (c < 0x21 || c > 0x7e || c == ',')
            return false;
    }
    return true;
}

QByteArray base64Strict(const QByteArray& text, const QString& what)
{
    // Without this option Qt skips illegal characters and decodes the rest.
    const auto r = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!r)
        bad(what);
    return r.decoded;
}

QByteArray xored(QByteArray a, const QByteArray& b)
{
    for (qsizetype i = 0; i < a.size() && i < b.size(); ++i)
        a[i] = char(a[i] ^ b[i]);
    return a;
}

bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    // The sizes are compared first because CRYPTO_memcmp reads the same length from both; its time
    // does not depend on where they differ.
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

QByteArray nonce()
{
    // 18 bytes make exactly 24 Base64 characters, with no padding and no comma, so the result
    // passes isNonce.
    return RpcScram::randomBytes(18).toBase64();
}

} // namespace rpc_scram

using namespace rpc_scram;

namespace RpcScram {

QByteArray saltedPassword(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray p = prepared(password);
    QByteArray out(32, '\0');
    if (PKCS5_PBKDF2_HMAC(p.constData(), int(p.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                          iterations, EVP_sha256(), 32,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        throw ERpcError(u"PBKDF2 失败"_s);
    return out;
}

QByteArray hmac(const QByteArray& key, const QByteArray& data)
{
    QByteArray out(32, '\0');
    unsigned int len = 32;
    HMAC(EVP_sha256(), key.constData(), int(key.size()),
         reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()),
         reinterpret_cast<unsigned char*>(out.data()), &len);
    return out;
}

QByteArray sha256(const QByteArray& data)
{
    QByteArray out(32, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size()),
           reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

QByteArray randomBytes(int n)
{
    QByteArray out(n, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), n) != 1)
        throw ERpcError(u"随机数生成失败"_s);
    return out;
}

bool matches(const RpcScramKeys& keys, const QString& password)
{
    if (!keys.isValid())
        return false;
    // Must follow the same steps and label as derive, or stored keys stop matching their
    // passwords.
    const QByteArray clientKey = hmac(saltedPassword(password, keys.salt, keys.iterations),
                                      "Client Key");
    return sameBytes(sha256(clientKey), keys.storedKey);
}

} // namespace RpcScram

RpcScramKeys RpcScramKeys::derive(const QString& password, QByteArray salt, int iterations)
{
    RpcScramKeys k;
    k.salt = salt.isEmpty() ? RpcScram::randomBytes(16) : std::move(salt);
    k.iterations = iterations;
    // Reads k.salt, since the parameter may have been moved from or been empty.
    const QByteArray salted = RpcScram::saltedPassword(password, k.salt, iterations);
    k.storedKey = RpcScram::sha256(RpcScram::hmac(salted, "Client Key"));
    k.serverKey = RpcScram::hmac(salted, "Server Key");
    return k;
}

RpcScramClient::RpcScramClient(QString user, QString password, QByteArray nonce)
    : m_user(std::move(user)), m_password(std::move(password)), m_nonce(std::move(nonce))
{
}

QByteArray RpcScramClient::clientFirst()
{
    if (m_nonce.isEmpty())
        m_nonce = rpc_scram::nonce();
    // Kept without the "n,," header, because authMessage starts at "n="; the header is covered by
    // "c=" in the final message.
    m_firstBare = "n=" + saslName(m_user) + ",r=" + m_nonce;
    return "n,," + m_firstBare;
}

QByteArray RpcScramClient::clientFinal(const QByteArray& serverFirst)
{
    const QList<QByteArray> parts = serverFirst.split(',');
    if (parts.size() < 3)
        bad(u"服务器质询"_s);
    const QByteArray combined = attribute(parts[0], 'r');
    // The server must append to our nonce: after "abc", "abcXYZ" is taken, but "abc" alone or
    // "xyz" is refused.
    if (!combined.startsWith(m_nonce) || combined.size() <= m_nonce.size() || !isNonce(combined))
        bad(u"服务器随机数"_s);
    const QByteArray salt = base64Strict(attribute(parts[1], 's'), u"盐"_s);
    bool ok = false;
    const int iterations = attribute(parts[2], 'i').toInt(&ok);
    // Checked before the derivation, whose work grows with the count the server names.
    if (!ok || iterations < 1 || iterations > RpcScramKeys::MaxIterations || salt.isEmpty())
        bad(u"迭代次数"_s);

    const QByteArray salted = RpcScram::saltedPassword(m_password, salt, iterations);
    const QByteArray clientKey = RpcScram::hmac(salted, "Client Key");
    const QByteArray storedKey = RpcScram::sha256(clientKey);
    // "biws" is Base64 of "n,,", the header clientFirst sends; the two must change together.
    const QByteArray withoutProof = "c=biws,r=" + combined;
    const QByteArray authMessage = m_firstBare + ',' + serverFirst + ',' + withoutProof;
    const QByteArray proof = xored(clientKey, RpcScram::hmac(storedKey, authMessage));
    // Worked out now, while the salted password is at hand, so that verifyServerFinal only
    // compares.
    m_serverSignature = RpcScram::hmac(RpcScram::hmac(salted, "Server Key"), authMessage);
    return withoutProof + ",p=" + proof.toBase64();
}

bool RpcScramClient::verifyServerFinal(const QByteArray& serverFinal) const
{
    // An empty signature means clientFinal has not completed, so no server message can pass.
    if (m_serverSignature.isEmpty() || !serverFinal.startsWith("v="))
        return false;
    const auto r = QByteArray::fromBase64Encoding(serverFinal.mid(2),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    return r && sameBytes(r.decoded, m_serverSignature);
}

RpcScramServer::RpcScramServer(QString user, RpcScramKeys keys, QByteArray secret)
    : m_user(std::move(user)), m_keys(std::move(keys)), m_secret(std::move(secret))
{
}

QString RpcScramServer::start(const QByteArray& clientFirst, const QByteArray& serverNonce)
{
    // "n,," or "y,," (a client able to bind to the channel that thinks we
    // cannot); binding itself ("p=") and another identity ("a=") are not
    // taken.
    if (clientFirst.size() < 3 || (clientFirst[0] != 'n' && clientFirst[0] != 'y') ||
        clientFirst[1] != ',' || clientFirst[2] != ',')
        bad(u"通道绑定"_s);
    // finish expects this header back in Base64: "biws" for "n,,", "eSws" for "y,,".
    m_header = clientFirst.left(3);
    m_firstBare = clientFirst.mid(3);
    const QList<QByteArray> parts = m_firstBare.split(',');
    if (parts.size() < 2)
        bad(u"客户端首条消息"_s);
    const QString user = fromSaslName(attribute(parts[0], 'n'));
    const QByteArray clientNonce = attribute(parts[1], 'r');
    if (!isNonce(clientNonce) || clientNonce.size() > 256)
        bad(u"客户端随机数"_s);
    // The client's part comes first, as clientFinal checks it as a prefix.
    m_nonce = clientNonce + (serverNonce.isEmpty() ? nonce() : serverNonce);
    m_known = !m_user.isEmpty() && m_keys.isValid() && user == m_user;
    if (!m_known) {
        // An unknown user gets a salt of its own that stays the same, and
        // the proof it sends fails like a wrong password.
        const QByteArray named = prepared(user);
        const int iterations =
            m_keys.iterations > 0 ? m_keys.iterations : RpcScramKeys::DefaultIterations;
        // The salt has the 16 bytes derive makes by default, and the other keys let finish run its
        // usual computation before m_known refuses.
        m_keys = RpcScramKeys{RpcScram::hmac(m_secret, "salt:" + named).left(16), iterations,
                              RpcScram::hmac(m_secret, "stored:" + named),
                              RpcScram::randomBytes(32)};
    }
    return user;
}

QByteArray RpcScramServer::serverFirst()
{
    // Kept byte for byte as sent, since both ends sign this text.
    m_serverFirst = "r=" + m_nonce + ",s=" + m_keys.salt.toBase64() +
                    ",i=" + QByteArray::number(m_keys.iterations);
    return m_serverFirst;
}

QByteArray RpcScramServer::finish(const QByteArray& clientFinal)
{
    // Empty before serverFirst has run and again once a proof has been compared.
    if (m_serverFirst.isEmpty())
        return {};
    const qsizetype at = clientFinal.lastIndexOf(",p=");
    if (at < 0)
        return {};
    const QByteArray withoutProof = clientFinal.left(at);
    const QList<QByteArray> parts = withoutProof.split(',');
    // The channel binding repeats our "n,," or "y,," header; the nonce must
    // be the one of this login, never one seen before.
    if (parts.size() < 2 || parts[0] != "c=" + m_header.toBase64() || parts[1] != "r=" + m_nonce)
        return {};
    const auto proof = QByteArray::fromBase64Encoding(clientFinal.mid(at + 3),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    // xored stops at the shorter input, so a proof of another length would give a client key of
    // the wrong size.
    if (!proof || proof.decoded.size() != 32)
        return {};
    const QByteArray authMessage = m_firstBare + ',' + m_serverFirst + ',' + withoutProof;
    // The proof is clientKey XOR this HMAC, so a second XOR gives clientKey back, and its hash
    // must equal storedKey.
    const QByteArray clientKey = xored(proof.decoded, RpcScram::hmac(m_keys.storedKey, authMessage));
    // A login answers one challenge once.
    m_serverFirst.clear();
    if (!sameBytes(RpcScram::sha256(clientKey), m_keys.storedKey) || !m_known)
        return {};
    // Signs the same authMessage with serverKey, which the client compares with its own result.
    return "v=" + RpcScram::hmac(m_keys.serverKey, authMessage).toBase64();
}
