// The satisfaction-card scanner's bytes: whatever comes on the serial line, however they are
// split, the same texts and cards come out, nothing waits beyond the bound, and every card
// names a technician line.

#include "SatisfyScanText.h"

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

struct Read
{
    QStringList texts;
    qsizetype pending = 0;
};

Read readInChunks(QByteArrayView bytes, qsizetype chunk)
{
    Read out;
    TSatisfyScanBuffer buffer;
    for (qsizetype at = 0; at < bytes.size(); at += chunk) {
        out.texts << buffer.Append(bytes.sliced(at, qMin(chunk, bytes.size() - at)).toByteArray());
        mustHold(buffer.Pending() <= TSatisfyScanBuffer::MaxBytes, "more waits than the bound");
    }
    out.pending = buffer.Pending();
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype chunk = size > 0 ? qsizetype(data[0] % 9) + 1 : 1;
    const Read whole = readInChunks(bytes, qMax<qsizetype>(1, bytes.size()));
    const Read cut = readInChunks(bytes, chunk);
    // Within the bound the chunks never matter; a drop may cut differently, so only then
    // the texts may differ.
    if (bytes.size() <= TSatisfyScanBuffer::MaxBytes)
        mustHold(cut.texts == whole.texts, "the texts depend on how the bytes come");
    for (const QString& text : whole.texts + cut.texts) {
        mustHold(text.endsWith(QStringLiteral("</Kiv>")), "a text without its end");
        (void)DecodeScanCode(text);
        if (const auto card = SatisfyCardOfText(text))
            mustHold(!card->ConsumeWorkerID.isEmpty(), "a card without its technician line");
    }
    (void)SatisfyCardOfText(QString::fromLatin1(bytes.toByteArray()));
    return 0;
}
