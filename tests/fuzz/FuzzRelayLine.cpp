// The relay's reading of what a station sends: whatever the bytes, however
// they are split, the same lines come out, none longer than the limit or
// holding a line end, and each line is told apart without a fault.

#include "core/RelayLines.h"

#include <QList>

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
    QList<QByteArray> lines;
    int overlong = 0;
    qsizetype pending = 0;
};

Read readInPieces(QByteArrayView bytes, qsizetype piece, qsizetype limit)
{
    Read out;
    TRelayLineReader reader(limit);
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        reader.feed(
            bytes.sliced(at, qMin(piece, bytes.size() - at)),
            [&out](const QByteArray& line) {
                out.lines.append(line);
                return true;
            },
            [&out] { ++out.overlong; });
    }
    out.pending = reader.pending();
    return out;
}

void classify(const QByteArray& line)
{
    const TRelayLine what = classifyRelayLine(line);
    const bool envelope =
        what.kind == TRelayLine::Kind::Relay || what.kind == TRelayLine::Kind::RelayBack;
    mustHold(envelope == (what.command >= 0), "an envelope without its command");
    mustHold((what.kind == TRelayLine::Kind::Identity) == !what.identity.isEmpty(),
             "an identity without its name");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // The first byte picks how the same bytes are cut up on the way, the
    // second a line limit that short inputs reach as well.
    const qsizetype piece = size > 0 ? qsizetype(data[0] % 7) + 1 : 1;
    const qsizetype limit =
        size > 1 && data[1] % 2 == 0 ? qsizetype(data[1] % 64) + 1 : TRelayLineReader::MaxLineLength;
    const Read whole = readInPieces(bytes, qMax<qsizetype>(1, bytes.size()), limit);
    const Read cut = readInPieces(bytes, piece, limit);
    mustHold(cut.lines == whole.lines, "the lines depend on how the bytes come");
    mustHold(cut.overlong == whole.overlong, "the dropped lines depend on how the bytes come");
    mustHold(cut.pending == whole.pending, "the unfinished line depends on how the bytes come");
    for (const QByteArray& line : whole.lines) {
        mustHold(line.size() <= limit, "a line over the limit");
        mustHold(!line.contains("\r\n"), "a line holding a line end");
        classify(line);
    }
    // Bytes without a line end still reach the reading of a line.
    if (whole.lines.isEmpty())
        classify(bytes.toByteArray());
    return 0;
}
