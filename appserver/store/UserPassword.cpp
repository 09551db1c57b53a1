/*
 * Turns a password into the text "$p$salt$digest" and checks a password against such a text.
 * Hashing and checking share one digest function, so both derive the same bytes from the same
 * password and salt. Generated passwords are returned in clear, and hashing them is left to the
 * caller.
 */
#include "UserPassword.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

#include <openssl/evp.h>

using namespace Qt::StringLiterals;

namespace {

// The stored text does not record this count, so changing it makes every digest stored before fail
// its check.
constexpr int Iterations = 20000;
// Sizes divisible by 3 give base64 without padding: 6 bytes make 8 characters and 24 make 32, so
// the stored text is 3 + 8 + 1 + 32 = 44 characters.
constexpr int SaltBytes = 6;
constexpr int DigestBytes = 24;

// Standard PBKDF2-HMAC-SHA-256 over the UTF-8 of the password (the digests
// stored so far were made by Qt's QPasswordDigestor, which gives the same
// bytes); OpenSSL's runs several times faster, and a station's login waits
// for it.
QByteArray digest(const QString& password, const QByteArray& salt)
{
    const QByteArray text = password.toUtf8();
    QByteArray out(DigestBytes, '\0');
    if (PKCS5_PBKDF2_HMAC(text.constData(), int(text.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          int(salt.size()), Iterations, EVP_sha256(), DigestBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, text, salt,
                                                  Iterations, DigestBytes);
    return out;
}

} // namespace

QString hashUserPassword(const QString& password)
{
    QByteArray salt(SaltBytes, Qt::Uninitialized);
    for (char& c : salt)
        c = char(QRandomGenerator::system()->bounded(256));
    return u"$p$"_s + QString::fromLatin1(salt.toBase64()) + u'$'
           + QString::fromLatin1(digest(password, salt).toBase64());
}

bool checkUserPassword(const QString& stored, const QString& password)
{
    // The leading $ yields an empty first part, hence four parts.
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || !parts[0].isEmpty() || parts[1] != u"p"_s)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    // The loop below indexes DigestBytes bytes of both arrays, so a shorter digest must stop here.
    if (salt.size() != SaltBytes || expected.size() != DigestBytes)
        return false;
    const QByteArray actual = digest(password, salt);
    unsigned char diff = 0;
    // Differences are gathered without an early exit, so the time does not tell where the first
    // mismatch lies.
    for (int i = 0; i < DigestBytes; ++i)
        diff |= static_cast<unsigned char>(actual[i] ^ expected[i]);
    return diff == 0;
}

QString generateUserPassword()
{
    // Leaves out the look-alikes I, O, l, o, 0 and 1.
    static const QString alphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnpqrstuvwxyz23456789"_s;
    QString out;
    for (int i = 0; i < 12; ++i)
        out += alphabet[QRandomGenerator::system()->bounded(int(alphabet.size()))];
    return out;
}
