#include "KivSystem.h"

#include "Gbk.h"
#include "PowerDes.h"

namespace KivSystem {

// The plain text a verification word seals; both labels are ASCII so that every
// character reads back from its byte.
QString wordPlainText(const QString& aMemberID, const QString& aBalance)
{
    return QStringLiteral("[KivMember:") + aMemberID + QStringLiteral("|Balance:") + aBalance +
           QStringLiteral("]");
}

// Every character's code in upper-case hexadecimal, at least two digits each.
QByteArray codesInHex(const QString& aText)
{
    QByteArray hex;
    hex.reserve(aText.size() * 2);
    for (const QChar c : aText) {
        QByteArray code = QByteArray::number(c.unicode(), 16).toUpper();
        if (code.size() < 2)
            code.prepend('0');
        hex += code;
    }
    return hex;
}

int hexDigit(char c)
{
    return int(QByteArrayView("0123456789ABCDEF").indexOf(QChar::toUpper(char16_t(uchar(c)))));
}

// Two digits a byte; a lone last digit is a byte of its own. False on a non-digit.
bool hexBytes(QByteArrayView aHex, QByteArray& oBytes)
{
    oBytes.clear();
    oBytes.reserve((aHex.size() + 1) / 2);
    for (qsizetype i = 0; i < aHex.size(); i += 2) {
        const int hi = hexDigit(aHex[i]);
        if (hi < 0)
            return false;
        if (i + 1 == aHex.size()) {
            oBytes += char(hi);
            break;
        }
        const int lo = hexDigit(aHex[i + 1]);
        if (lo < 0)
            return false;
        oBytes += char(hi * 16 + lo);
    }
    return true;
}

// The key's bytes applied in turn to every byte come to one exclusive-or with all of them.
quint8 keyMask(const QString& aKey)
{
    QByteArray keyBytes;
    hexBytes(codesInHex(aKey), keyBytes);
    quint8 mask = 0;
    for (const char b : std::as_const(keyBytes))
        mask ^= quint8(b);
    return mask;
}

} // namespace KivSystem

QString TKivSystem::BuildVerificationWord(const QString& aMemberID, const QString& aBalance,
                                          const QString& aKey)
{
    if (aKey.isEmpty())
        return {};
    QByteArray bytes;
    KivSystem::hexBytes(KivSystem::codesInHex(KivSystem::wordPlainText(aMemberID, aBalance)),
                        bytes);
    const quint8 mask = KivSystem::keyMask(aKey);
    for (char& b : bytes)
        b = char(quint8(b) ^ mask);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

bool TKivSystem::CheckVerificationWord(const QString& aMemberID, const QString& aBalance,
                                       const QString& aWord, const QString& aKey)
{
    const QString expected = KivSystem::wordPlainText(aMemberID, aBalance);
    if (aWord.size() % 2 != 0)
        return false;
    QByteArray bytes;
    if (!KivSystem::hexBytes(aWord.toLatin1(), bytes))
        return false;
    const quint8 mask = KivSystem::keyMask(aKey);
    QString plain;
    plain.reserve(bytes.size());
    for (const char b : std::as_const(bytes))
        plain += QChar(char16_t(quint8(b) ^ mask));
    return plain == expected;
}

QString TKivSystem::PowerEncry(const QString& AStr, const QString& AKey)
{
    const TPowerDes des;
    return QString::fromLatin1(des.PowerEncry(Gbk::encode(AStr), Gbk::encode(AKey)));
}

QString TKivSystem::PowerDecry(const QString& AStr, const QString& AKey)
{
    const TPowerDes des;
    // Hex digits are ASCII; anything else becomes bytes the digit check refuses.
    return Gbk::decode(des.PowerDecry(Gbk::encode(AStr), Gbk::encode(AKey)));
}
