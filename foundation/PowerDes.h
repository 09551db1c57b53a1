#pragma once

#include <QByteArray>

// The station's own text cipher on byte strings: DES in ECB mode, the plain
// bytes zero-padded to whole blocks, the first eight key bytes (zero-padded)
// as the key, the cipher bytes as upper-case hexadecimal text. Stored cipher
// texts and password checks depend on every bit of this, so nothing here may
// change. Holds no state: every call derives its own round keys.
class TPowerDes
{
public:
    // Raises "错误：最后一个字符为空！" when the text ends on a zero byte (it
    // could not come back).
    QByteArray EncryStr(const QByteArray& AStr, const QByteArray& AKey) const;
    // Whole blocks only; trailing zero bytes of the result are dropped.
    QByteArray DecryStr(const QByteArray& AStr, const QByteArray& AKey) const;

    QByteArray PowerEncry(const QByteArray& AStr, const QByteArray& AKey) const;
    // A last odd digit is ignored; anything but a hexadecimal digit raises
    // "错误：不是十六进制的字符串！".
    QByteArray PowerDecry(const QByteArray& AStrHex, const QByteArray& AKey) const;
};
