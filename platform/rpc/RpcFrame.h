#pragma once

#include "RpcValue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// The messages of our server-method protocol. Each message is one CBOR array
// whose first element is its kind; on a stream every message is preceded by
// its length as four bytes, big-endian.
//
//   hello     [1, version, user, client-first]  client, first frame
//   challenge [6, server-first]                 server
//   proof     [7, client-final]                 client
//   welcome   [2, version, server-final]        server, login accepted
//   request   [3, seq, method, params(, actor)] client
//   reply     [4, seq, params(, login)]         server: outs and result
//   error     [5, seq, class name, message]     server: the method failed
//                                               (seq 0: the login failed)
// The login's messages are those of SCRAM-SHA-256 (RpcScram.h) as text.
// actor is [station, token, ends] (RpcActor); login is a byte string: the
// login token the call gave the station, empty when its login ended.
// params is an array of [ordinal, type, value]; see RpcType for the values.
// Currency goes as its raw ×10⁻⁴ integer, a date-time as its day count, a data
// packet or delta as one byte string.

namespace RpcFrame {
// The version a hello names; a server welcomes only the version it speaks.
// Version 1 sent the password itself in the hello; version 2 knew no acting
// user.
constexpr int ProtocolVersion = 3;
// The largest station id and login token a request may present.
constexpr qsizetype MaxActorBytes = 64;
} // namespace RpcFrame

struct RpcHello
{
    QString user;
    // The SCRAM client-first message (what version 1 put there, the
    // password, is never looked at).
    QString clientFirst;
    qint64 version = RpcFrame::ProtocolVersion;
};

// Who acts on a call, as a station's connection presents it with its first
// call and again whenever the station's login changes (RpcStation): the
// station's own random id, the login token the server gave it (empty before
// a login), and whether the station ends that login. Secrets both: never
// logged or shown.
struct RpcActor
{
    QByteArray station;
    QByteArray token;
    bool ends = false;
    bool isPresented() const { return !station.isEmpty(); }
};

struct RpcRequest
{
    quint32 seq = 0;
    QString method; // "TAutoIDRule.GetNewStringIDByShop"
    RpcParams params;
    RpcActor actor{}; // presented with this call, else empty
};

struct RpcReply
{
    quint32 seq = 0;
    bool ok = true;
    RpcParams params;
    QString errorClass;
    QString errorMessage;
    // A login the call gave the station (its token; empty: the login ended).
    std::optional<QByteArray> login{};
};

namespace RpcFrame {

constexpr qsizetype HeaderSize = 4;
// Refuses absurd lengths before allocating: the largest result a station asks
// for (a year of bills) stays far below this.
constexpr quint32 MaxFrameSize = 256u * 1024u * 1024u;
// What a server takes from a connection that has not logged in (a hello is a
// few dozen bytes), and after login unless its settings say otherwise.
constexpr quint32 MaxLoginFrameSize = 64u * 1024u;
constexpr quint32 DefaultMaxRequestSize = 64u * 1024u * 1024u;
// Arrays and maps inside arrays and maps, counting the message itself.
constexpr int MaxNesting = 16;

enum class Kind { Hello = 1, Welcome = 2, Request = 3, Reply = 4, Error = 5, Challenge = 6, Proof = 7 };

// Each returns the message body; withHeader() puts the length in front.
QByteArray encodeHello(const RpcHello& hello);
QByteArray encodeChallenge(const QByteArray& serverFirst);
QByteArray encodeProof(const QByteArray& clientFinal);
QByteArray encodeWelcome(const QByteArray& serverFinal);
QByteArray encodeRequest(const RpcRequest& request);
QByteArray encodeReply(const RpcReply& reply);

QByteArray withHeader(const QByteArray& body);
// The length in a header (throws ERpcProtocolError when it is empty or larger
// than maxSize).
quint32 readHeader(const char* header, quint32 maxSize = MaxFrameSize);

// The kind of a body; ERpcProtocolError when it is no message of ours.
Kind kindOf(QByteArrayView body);
// The number of a request whose body could not be read whole, so that the
// refusal still reaches the call it belongs to; 0 when even that is unreadable.
quint32 seqOf(QByteArrayView body);
// Every decoder refuses, before it builds anything, a body that nests deeper
// than MaxNesting, carries tags, announces more elements than its bytes can
// hold, or would take more than a few times its size in memory to decode.
// A hello of any version decodes, so that the server can say why it refuses.
RpcHello decodeHello(QByteArrayView body);
RpcRequest decodeRequest(QByteArrayView body);
// The SCRAM message a challenge, proof or welcome carries.
QByteArray decodeChallenge(QByteArrayView body);
QByteArray decodeProof(QByteArrayView body);
QByteArray decodeWelcome(QByteArrayView body);
// Both reply and error bodies.
RpcReply decodeReply(QByteArrayView body);

// The wire form of one value (exposed for tests of the codec).
QByteArray encodeParams(const RpcParams& params);
RpcParams decodeParams(QByteArrayView bytes);

} // namespace RpcFrame
