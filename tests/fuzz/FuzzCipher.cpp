// The own cipher's deciphering of stored and typed cipher texts (System.ini values,
// passwords): whatever the text and key, it answers or refuses with its own error; a text it
// deciphers to bytes that can be enciphered again gives the same whole blocks back.

#include "PowerDes.h"

#include "Exception.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte says how many of the next bytes are the key (up to 15).
    const std::size_t keyLength = size > 0 ? std::min<std::size_t>(data[0] % 16, size - 1) : 0;
    const QByteArray key(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                         qsizetype(keyLength));
    const QByteArray hex(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0) + keyLength,
                         qsizetype(size - (size > 0 ? 1 : 0) - keyLength));
    const TPowerDes des;
    QByteArray plain;
    try {
        plain = des.PowerDecry(hex, key);
    } catch (const Exception&) {
        return 0; // not hexadecimal: refused, as it must be
    }
    mustHold(plain.isEmpty() || plain.back() != '\0', "a deciphered text kept a trailing zero");
    mustHold(plain.size() <= hex.size() / 2, "more bytes than the cipher text holds");
    // The whole blocks read, upper-case: what enciphering the text gives when its blocks end
    // in no zero byte (the zeros dropped from the last block cannot come back).
    const qsizetype blocks = (hex.size() / 2) / 8;
    if (blocks > 0 && plain.size() > (blocks - 1) * 8) {
        const QByteArray again = des.PowerEncry(plain, key);
        mustHold(again == hex.left(blocks * 16).toUpper(), "enciphering again differs");
    }
    return 0;
}
