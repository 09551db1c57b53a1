// The reader of the server's frames: a header and a body, as a station or
// anybody else may send them. Every malformed body is refused with our
// protocol error; an accepted one encodes and decodes again to the same.

#include "rpc/RpcFrame.h"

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
    const char* p = reinterpret_cast<const char*>(data);
    if (size >= std::size_t(RpcFrame::HeaderSize)) {
        try {
            RpcFrame::readHeader(p, RpcFrame::MaxLoginFrameSize);
        } catch (const ERpcProtocolError&) {
        }
    }
    const QByteArrayView body(p, qsizetype(size));
    RpcFrame::Kind kind;
    try {
        kind = RpcFrame::kindOf(body);
    } catch (const ERpcProtocolError&) {
        return 0;
    }
    try {
        switch (kind) {
        case RpcFrame::Kind::Hello: {
            const RpcHello h = RpcFrame::decodeHello(body);
            const RpcHello again = RpcFrame::decodeHello(RpcFrame::encodeHello(h));
            mustHold(again.user == h.user && again.clientFirst == h.clientFirst && again.version == h.version,
                     "a hello changes");
            break;
        }
        case RpcFrame::Kind::Request: {
            const RpcRequest r = RpcFrame::decodeRequest(body);
            const QByteArray once = RpcFrame::encodeRequest(r);
            mustHold(RpcFrame::encodeRequest(RpcFrame::decodeRequest(once)) == once, "a request changes");
            break;
        }
        default: {
            const RpcReply r = RpcFrame::decodeReply(body);
            const QByteArray once = RpcFrame::encodeReply(r);
            mustHold(RpcFrame::encodeReply(RpcFrame::decodeReply(once)) == once, "a reply changes");
            break;
        }
        }
    } catch (const ERpcProtocolError&) {
    }
    return 0;
}
