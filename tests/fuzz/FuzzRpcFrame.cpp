// The reader of the server's frames: a header and a body, as a station or
// anybody else may send them. Every malformed body is refused with our
// protocol error; an accepted one encodes and decodes again to the same.

#include "rpc/RpcFrame.h"
#include "rpc/RpcScram.h"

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
            // The server reads the login message inside it.
            RpcScramServer scram(h.user, RpcScramKeys{}, "fuzz");
            scram.start(h.clientFirst.toUtf8());
            mustHold(!scram.serverFirst().isEmpty(), "a challenge is empty");
            break;
        }
        case RpcFrame::Kind::Proof: {
            const QByteArray proof = RpcFrame::decodeProof(body);
            mustHold(RpcFrame::decodeProof(RpcFrame::encodeProof(proof)) == proof, "a proof changes");
            // Whatever it holds, it proves nothing to keys nobody has.
            RpcScramServer scram(QStringLiteral("u"), RpcScramKeys{}, "fuzz");
            scram.start("n,,n=u,r=abc");
            scram.serverFirst();
            mustHold(scram.finish(proof).isEmpty(), "a proof without keys logs in");
            break;
        }
        case RpcFrame::Kind::Challenge: {
            const QByteArray challenge = RpcFrame::decodeChallenge(body);
            mustHold(RpcFrame::decodeChallenge(RpcFrame::encodeChallenge(challenge)) == challenge,
                     "a challenge changes");
            break;
        }
        case RpcFrame::Kind::Welcome: {
            const QByteArray welcome = RpcFrame::decodeWelcome(body);
            mustHold(RpcFrame::decodeWelcome(RpcFrame::encodeWelcome(welcome)) == welcome,
                     "a welcome changes");
            break;
        }
        case RpcFrame::Kind::Request: {
            const RpcRequest r = RpcFrame::decodeRequest(body);
            // What a request presents of its actor is bounded before anybody looks it up.
            mustHold(r.actor.station.size() <= RpcFrame::MaxActorBytes &&
                         r.actor.token.size() <= RpcFrame::MaxActorBytes,
                     "an actor past its bound");
            mustHold(r.actor.isPresented() || r.actor.token.isEmpty(), "a token without a station");
            const QByteArray once = RpcFrame::encodeRequest(r);
            mustHold(RpcFrame::encodeRequest(RpcFrame::decodeRequest(once)) == once, "a request changes");
            break;
        }
        default: {
            const RpcReply r = RpcFrame::decodeReply(body);
            mustHold(!r.login || r.login->size() <= RpcFrame::MaxActorBytes,
                     "a login past its bound");
            const QByteArray once = RpcFrame::encodeReply(r);
            mustHold(RpcFrame::encodeReply(RpcFrame::decodeReply(once)) == once, "a reply changes");
            break;
        }
        }
    } catch (const ERpcProtocolError&) {
    }
    return 0;
}
