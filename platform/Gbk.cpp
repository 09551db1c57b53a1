#include "Gbk.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {

bool isAscii(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// One converter per direction and thread: iconv descriptors carry state and
// opening them is far dearer than a conversion.
class Converter
{
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert to code page 936");
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts as much as it can; returns the number of input bytes consumed.
    size_t run(const char* in, size_t inLen, QByteArray& out)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in);
        size_t inLeft = inLen;
        const qsizetype start = out.size();
        out.resize(start + qsizetype(inLen * 2 + 8));
        char* outPtr = out.data() + start;
        size_t outLeft = size_t(out.size() - start);
        while (inLeft > 0) {
            const size_t r = iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft);
            if (r != size_t(-1))
                break;
            if (errno == E2BIG) {
                const qsizetype used = outPtr - out.data();
                out.resize(out.size() * 2);
                outPtr = out.data() + used;
                outLeft = size_t(out.size() - used);
                continue;
            }
            break; // EILSEQ or EINVAL: the caller deals with the bad unit
        }
        out.resize(outPtr - out.data());
        return inLen - inLeft;
    }

private:
    iconv_t m_cd;
};

Converter& encoder()
{
    thread_local Converter c("CP936", "UTF-16LE");
    return c;
}

Converter& decoder()
{
    thread_local Converter c("UTF-16LE", "CP936");
    return c;
}

bool isLeadByte(unsigned char b)
{
    return b >= 0x81 && b <= 0xFE;
}

// Which UTF-16 units GBK writes as two bytes, one bit each. Field sizes are checked on
// every text a dataset takes, so the width of a character must not cost a conversion:
// the table is filled once, by asking iconv about every unit, and so agrees with it.
// Every other unit is one byte: ASCII, the few single-byte characters (the euro sign),
// and whatever GBK cannot hold, which becomes "?".
class TwoByteUnits
{
public:
    TwoByteUnits()
    {
        const iconv_t cd = iconv_open("CP936", "UTF-16LE");
        if (cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert to code page 936");
        for (unsigned unit = 0x80; unit <= 0xFFFF; ++unit) {
            char in[2] = {char(unit & 0xFF), char(unit >> 8)};
            char out[8];
            char* inPtr = in;
            size_t inLeft = sizeof in;
            char* outPtr = out;
            size_t outLeft = sizeof out;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
                continue;
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
            if (outPtr - out == 2)
                m_bits[unit >> 6] |= quint64(1) << (unit & 63);
        }
        iconv_close(cd);
    }

    bool has(char16_t unit) const { return (m_bits[unit >> 6] >> (unit & 63)) & 1; }

private:
    quint64 m_bits[0x10000 / 64] = {};
};

qsizetype unitWidth(char16_t unit)
{
    if (unit < 0x80)
        return 1;
    static const TwoByteUnits table;
    return table.has(unit) ? 2 : 1;
}

} // namespace

namespace Gbk {

QByteArray encode(QStringView text)
{
    if (isAscii(text)) {
        QByteArray out(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            out[i] = char(text[i].unicode());
        return out;
    }
    QByteArray out;
    out.reserve(text.size() * 2);
    const char* in = reinterpret_cast<const char*>(text.utf16());
    size_t left = size_t(text.size()) * 2;
    while (left > 0) {
        const size_t used = encoder().run(in, left, out);
        in += used;
        left -= used;
        if (left == 0)
            break;
        // An unrepresentable character (or a lone surrogate): one "?" for it.
        const char16_t unit = char16_t(uchar(in[0]) | (uchar(in[1]) << 8));
        size_t skip = 2;
        if (QChar::isHighSurrogate(unit) && left >= 4) {
            const char16_t next = char16_t(uchar(in[2]) | (uchar(in[3]) << 8));
            if (QChar::isLowSurrogate(next))
                skip = 4;
        }
        out.append('?');
        in += skip;
        left -= skip;
    }
    return out;
}

QString decode(QByteArrayView bytes, bool* ok)
{
    if (ok)
        *ok = true;
    bool ascii = true;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes.data(), bytes.size());

    QByteArray out;
    const char* in = bytes.data();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const size_t used = decoder().run(in, left, out);
        in += used;
        left -= used;
        if (left == 0)
            break;
        if (ok)
            *ok = false;
        out.append(char(0xFD));
        out.append(char(0xFF));
        in += 1;
        left -= 1;
    }
    return QString(reinterpret_cast<const QChar*>(out.constData()), out.size() / 2);
}

namespace {

// Characters beyond the first plane are rare enough to ask iconv each time.
qsizetype pairWidth(QStringView pair)
{
    return encode(pair).size();
}

} // namespace

qsizetype byteLength(QStringView text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            ++n;
        } else if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                   && QChar::isLowSurrogate(text[i + 1].unicode())) {
            n += pairWidth(text.mid(i, 2));
            ++i;
        } else {
            n += unitWidth(c);
        }
    }
    return n;
}

QString leftBytes(QStringView text, qsizetype maxBytes)
{
    qsizetype n = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const char16_t c = text[i].unicode();
        qsizetype width = 1;
        qsizetype units = 1;
        if (c >= 0x80) {
            if (QChar::isHighSurrogate(c) && i + 1 < text.size()
                && QChar::isLowSurrogate(text[i + 1].unicode())) {
                units = 2;
                width = pairWidth(text.mid(i, units));
            } else {
                width = unitWidth(c);
            }
        }
        if (n + width > maxBytes)
            break;
        n += width;
        i += units;
    }
    return text.left(i).toString();
}

QByteArray leftBytes(QByteArrayView bytes, qsizetype maxBytes)
{
    if (maxBytes >= bytes.size())
        return bytes.toByteArray();
    qsizetype i = 0;
    while (i < maxBytes) {
        const qsizetype width = isLeadByte(uchar(bytes[i])) && i + 1 < bytes.size() ? 2 : 1;
        if (i + width > maxBytes)
            break;
        i += width;
    }
    return bytes.first(i).toByteArray();
}

} // namespace Gbk
