#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Code page 936, the ANSI code page of the stations whose files, cipher texts
// and field sizes this program shares. Conversion goes through glibc iconv.
namespace Gbk {

// Characters GBK cannot hold become "?", as the stations' ANSI conversion does.
QByteArray encode(QStringView text);
// Bytes that are not GBK become U+FFFD; *ok (when given) tells whether any did.
QString decode(QByteArrayView bytes, bool* ok = nullptr);

// The number of bytes text takes in GBK (field sizes are counted so).
qsizetype byteLength(QStringView text);
// The longest prefix of text whose GBK form fits in maxBytes, never cutting a
// character in half.
QString leftBytes(QStringView text, qsizetype maxBytes);
// The same on GBK bytes: never ends on the first byte of a two-byte character.
QByteArray leftBytes(QByteArrayView bytes, qsizetype maxBytes);

} // namespace Gbk
