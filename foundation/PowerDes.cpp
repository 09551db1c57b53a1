/*
 * Encrypts and decrypts byte strings with nettle's DES and carries the cipher bytes as hexadecimal
 * text. PowerEncry runs EncryStr and then writes hex; PowerDecry reads the hex and then runs
 * DecryStr. Both directions prepare the key in makeContext, so a key is cut or padded the same way
 * on either side.
 */
#include "PowerDes.h"

#include "Exception.h"

#include <nettle/des.h>

#include <array>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype BlockSize = DES_BLOCK_SIZE;

des_ctx makeContext(const QByteArray& key)
{
    std::array<uint8_t, DES_KEY_SIZE> raw{};
    const qsizetype n = std::min<qsizetype>(key.size(), DES_KEY_SIZE);
    for (qsizetype i = 0; i < n; ++i)
        raw[i] = static_cast<uint8_t>(key[i]);
    des_ctx ctx;
    // Weak keys (an empty key is all zeros) are still keys here: stored texts
    // were made with them, so the weak-key verdict is deliberately ignored.
    (void)des_set_key(&ctx, raw.data());
    return ctx;
}

// Takes both letter cases, although PowerEncry writes upper case only; -1 marks a character that
// is no digit.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

QByteArray TPowerDes::EncryStr(const QByteArray& AStr, const QByteArray& AKey) const
{
    if (!AStr.isEmpty() && AStr.back() == '\0')
        throw Exception(u"错误：最后一个字符为空！"_s);
    if (AStr.isEmpty())
        return {};
    const des_ctx ctx = makeContext(AKey);
    QByteArray plain = AStr;
    // Rounds up to a multiple of 8: 13 bytes give 20 / 8 * 8 = 16, while 16 bytes stay 16, so a
    // full last block gets no extra padding.
    const qsizetype padded = (plain.size() + BlockSize - 1) / BlockSize * BlockSize;
    plain.append(padded - plain.size(), '\0');
    QByteArray out(padded, Qt::Uninitialized);
    des_encrypt(&ctx, static_cast<size_t>(padded), reinterpret_cast<uint8_t*>(out.data()),
                reinterpret_cast<const uint8_t*>(plain.constData()));
    return out;
}

QByteArray TPowerDes::DecryStr(const QByteArray& AStr, const QByteArray& AKey) const
{
    // Integer division drops a partial last block: of 19 bytes, 16 are decrypted.
    const qsizetype whole = AStr.size() / BlockSize * BlockSize;
    if (whole == 0)
        return {};
    const des_ctx ctx = makeContext(AKey);
    QByteArray out(whole, Qt::Uninitialized);
    des_decrypt(&ctx, static_cast<size_t>(whole), reinterpret_cast<uint8_t*>(out.data()),
                reinterpret_cast<const uint8_t*>(AStr.constData()));
    qsizetype end = out.size();
    // Takes off the padding from the end only; zero bytes inside the text stay.
    while (end > 0 && out[end - 1] == '\0')
        --end;
    out.truncate(end);
    return out;
}

QByteArray TPowerDes::PowerEncry(const QByteArray& AStr, const QByteArray& AKey) const
{
    return EncryStr(AStr, AKey).toHex().toUpper();
}

QByteArray TPowerDes::PowerDecry(const QByteArray& AStrHex, const QByteArray& AKey) const
{
    const qsizetype count = AStrHex.size() / 2;
    QByteArray bytes(count, Qt::Uninitialized);
    for (qsizetype i = 0; i < count; ++i) {
        const int high = hexValue(AStrHex[2 * i]);
        const int low = hexValue(AStrHex[2 * i + 1]);
        if (high < 0 || low < 0)
            throw Exception(u"错误：不是十六进制的字符串！"_s);
        // "4A" gives 4 * 16 + 10 = 74.
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return DecryStr(bytes, AKey);
}
