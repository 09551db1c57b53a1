/*
 * Turns login messages, requests and replies into CBOR arrays and back, throwing ERpcProtocolError
 * for a body of the wrong shape. Each message is an array that starts with its kind, and
 * withHeader puts the body's length in front. The full decoders go through cborOf, which first
 * walks the raw bytes to bound nesting, counts and memory cost, and only then builds values whose
 * fields are checked one by one. kindOf and seqOf read just the head of the array, without that
 * walk. The functions keep no state between calls.
 */
#include "RpcFrame.h"

#include "Params.h"
#include "RpcPacketCodec.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

#include <cmath>

using namespace Qt::StringLiterals;

namespace RpcFrame {
namespace {

// Being noreturn, it may end a function that has to return a value, as in valueFromCbor and
// decodeReply.
[[noreturn]] void bad(const QString& what)
{
    throw ERpcProtocolError(u"无效的数据帧: "_s + what);
}

QCborValue valueToCbor(const RpcParam& p)
{
    const OleVariant& v = p.value;
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when a type is added. valueFromCbor needs the matching case.
    switch (p.type) {
    case RpcType::Null: return QCborValue(QCborValue::Null);
    case RpcType::WideString:
    case RpcType::Json: return QCborValue(v.toString());
    case RpcType::Int32: return QCborValue(qint64(v.toInt()));
    case RpcType::Int64: return QCborValue(v.toInt64());
    case RpcType::Bool: return QCborValue(v.toBool());
    // The raw integer travels instead of a double, so an amount arrives without rounding;
    // Currency::fromRaw takes it back.
    case RpcType::Currency: return QCborValue(qint64(v.toCurrency().raw()));
    case RpcType::DateTime: return QCborValue(v.toDateTime().value());
    case RpcType::Double: return QCborValue(v.toDouble());
    case RpcType::Bytes:
    case RpcType::ParamList: return QCborValue(v.toBytes());
    case RpcType::DataPacket:
    case RpcType::Delta: {
        // A null data set is sent as CBOR null and not given to the codec. The reader turns it
        // back into an empty variant before it looks at the type.
        if (v.isNull())
            return QCborValue(QCborValue::Null);
        return QCborValue(RpcPacketCodec::encode(v));
    }
    }
    return QCborValue(QCborValue::Null);
}

QCborValue cborOf(QByteArrayView body);

// A parameter list names each parameter once, which a reader checks against
// the names before it: more than this many would take quadratic time.
constexpr qsizetype kMaxParamListSize = 4096;

// A parameter list is checked whole on arrival, so that a reader never meets
// a malformed one; it stays in its bytes, which the reader's TParams takes.
// Its bytes are a body of their own and held to the same shape as a frame.
OleVariant paramListFromCbor(const QCborValue& c)
{
    if (!c.isByteArray())
        bad(u"参数列表"_s);
    // The walk over the outer body saw these bytes as one string and did not look inside. cborOf
    // therefore walks them again, with a nesting depth and a cost budget of their own.
    const QByteArray bytes = c.toByteArray();
    const QCborValue list = cborOf(bytes);
    if (list.isArray() && list.toArray().size() > kMaxParamListSize)
        bad(u"参数列表过长"_s);
    try {
        TParams::fromCborValue(list);
    } catch (const Exception&) {
        // What TParams raises becomes a frame error, so the caller meets the same exception as for
        // other malformed input.
        bad(u"参数列表"_s);
    }
    return OleVariant(bytes);
}

OleVariant valueFromCbor(RpcType type, const QCborValue& c)
{
    // Null is taken for every type ahead of the type's own check: a null Int32 arrives as an empty
    // variant, not as 0 and not as an error.
    if (c.isNull())
        return {};
    switch (type) {
    case RpcType::Null: return {};
    case RpcType::WideString:
    case RpcType::Json:
        if (!c.isString())
            bad(u"字符串"_s);
        return OleVariant(c.toString());
    case RpcType::Int32: {
        if (!c.isInteger())
            bad(u"整数"_s);
        const qint64 n = c.toInteger();
        // The range is tested while the number still has 64 bits. 2147483648 is refused here,
        // where the cast to int could turn it into a negative number.
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
            bad(u"整数越界"_s);
        return OleVariant(int(n));
    }
    case RpcType::Int64:
        if (!c.isInteger())
            bad(u"整数"_s);
        return OleVariant(qint64(c.toInteger()));
    case RpcType::Bool:
        if (!c.isBool())
            bad(u"布尔值"_s);
        return OleVariant(c.toBool());
    case RpcType::Currency:
        if (!c.isInteger())
            bad(u"金额"_s);
        return OleVariant(Currency::fromRaw(c.toInteger()));
    case RpcType::DateTime:
        if ((!c.isDouble() && !c.isInteger()) || !std::isfinite(c.toDouble()))
            bad(u"日期时间"_s);
        return OleVariant(TDateTime(c.toDouble()));
    case RpcType::Double:
        if (!c.isDouble() && !c.isInteger())
            bad(u"浮点数"_s);
        return OleVariant(c.toDouble());
    case RpcType::Bytes:
        if (!c.isByteArray())
            bad(u"二进制"_s);
        return OleVariant(c.toByteArray());
    case RpcType::DataPacket:
    case RpcType::Delta:
        if (!c.isByteArray())
            bad(u"数据包"_s);
        return RpcPacketCodec::decode(c.toByteArray());
    case RpcType::ParamList:
        return paramListFromCbor(c);
    }
    bad(u"类型"_s);
}

QCborArray paramsToCbor(const RpcParams& params)
{
    QCborArray out;
    for (const RpcParam& p : params)
        out.append(QCborArray{p.ordinal, int(p.type), valueToCbor(p)});
    return out;
}

// Reads what paramsToCbor writes: one [ordinal, type, value] triple for each parameter, in the
// order given.
RpcParams paramsFromCbor(const QCborValue& c)
{
    if (!c.isArray())
        bad(u"参数表"_s);
    RpcParams out;
    const QCborArray arr = c.toArray();
    // The size is that of an array already built from elements that were really present, not a
    // count merely claimed in the bytes.
    out.reserve(size_t(arr.size()));
    for (const QCborValue& e : arr) {
        // toArray() gives an empty array for anything that is not one, so the size test below
        // refuses those as well.
        const QCborArray item = e.toArray();
        if (item.size() != 3 || !item.at(0).isInteger() || !item.at(1).isInteger())
            bad(u"参数"_s);
        const qint64 ordinal = item.at(0).toInteger();
        const qint64 type = item.at(1).toInteger();
        // Tested before the casts: an ordinal of 4294967297 narrowed to 32 bits would pass as 1,
        // and a type past RpcLastType would name no enumerator.
        if (ordinal < 0 || ordinal > 4096 || type < 0 || type > int(RpcLastType))
            bad(u"参数序号或类型"_s);
        out.push_back({int(ordinal), RpcType(type), valueFromCbor(RpcType(type), item.at(2))});
    }
    return out;
}

// What decoding a body into QCborValue costs, roughly and on the high side:
// each element a slot in its container's list, each container its private
// part, each string its bytes (twice, for the growth of the buffer).
constexpr qint64 kCborElementCost = 32;
constexpr qint64 kCborContainerCost = 160;
// A body may cost this much beyond a multiple of its size: a request of a
// few dozen small parameters costs more than its few hundred bytes.
constexpr qint64 kCborCostSlack = 256 * 1024;
// An array of 9000 one-byte integers costs about 288000 against a budget of about 298000 and
// passes. With 10000 of them the cost is about 320000 against 302000, and the body is refused.
constexpr qint64 kCborCostPerByte = 4;

// What the recursive walk shares. The reader points into the body without copying it, so the body
// must outlive the walk. Size and budget stay fixed while cost only grows.
struct CborShape
{
    QCborStreamReader reader;
    qint64 size = 0;
    qint64 cost = 0;
    qint64 budget = 0;
};

// Takes exactly one element off the reader, a container with all it holds, and adds up what
// building it would cost. It calls itself for each nested element, so the depth limit also bounds
// the use of the stack.
void walkCborShape(CborShape& s, int depth)
{
    QCborStreamReader& r = s.reader;
    if (depth > MaxNesting)
        bad(u"嵌套过深"_s);
    s.cost += kCborElementCost;
    switch (r.type()) {
    case QCborStreamReader::Array:
    case QCborStreamReader::Map: {
        const bool map = r.isMap();
        if (r.isLengthKnown()) {
            // Every element takes at least one byte.
            const quint64 left = quint64(s.size - r.currentOffset());
            // A map's length counts pairs, which take two bytes at least. Dividing what is left,
            // instead of doubling the length, cannot overflow. A header that claims a million
            // elements with ten bytes behind it fails here. A container of unknown length skips
            // this test and is held by the budget alone.
            if (r.length() > left / (map ? 2 : 1))
                bad(u"元素个数超出数据长度"_s);
        }
        s.cost += kCborContainerCost;
        if (!r.enterContainer())
            bad(u"CBOR"_s);
        // In a map the reader gives keys and values one after the other, so each counts as an
        // element. The budget is tested after every child, which ends the walk soon after it is
        // exceeded instead of at the end of the body.
        while (r.lastError() == QCborError::NoError && r.hasNext()) {
            walkCborShape(s, depth + 1);
            if (s.cost > s.budget)
                bad(u"数据帧过于复杂"_s);
        }
        // hasNext() may also end the loop because of an error, so the error is looked at before
        // the container is left.
        if (r.lastError() != QCborError::NoError || !r.leaveContainer())
            bad(u"CBOR"_s);
        return;
    }
    case QCborStreamReader::String:
    case QCborStreamReader::ByteArray: {
        // The distance covers the string's head as well as its bytes. A string of 100 bytes has a
        // head of two, so it adds 204 to the 32 already counted for the element.
        const qint64 start = r.currentOffset();
        if (!r.next())
            bad(u"CBOR"_s);
        s.cost += 2 * (r.currentOffset() - start);
        return;
    }
    case QCborStreamReader::UnsignedInteger:
    case QCborStreamReader::NegativeInteger:
    case QCborStreamReader::SimpleType:
    case QCborStreamReader::Float16:
    case QCborStreamReader::Float:
    case QCborStreamReader::Double:
        if (!r.next())
            bad(u"CBOR"_s);
        return;
    // Tags are valid CBOR but are refused like broken input, so the decoders meet plain values
    // only.
    case QCborStreamReader::Tag:
    case QCborStreamReader::Invalid:
        break;
    }
    bad(u"CBOR"_s);
}

// Refuses what the decoders would not take, or not cheaply, before any of it
// is built; see RpcFrame.h.
void checkCborShape(QByteArrayView body)
{
    CborShape s{QCborStreamReader(body.data(), body.size()), body.size(), 0,
                kCborCostPerByte * body.size() + kCborCostSlack};
    // The outermost element is level 1, so the fields of a message stand at level 2.
    walkCborShape(s, 1);
    // The offset must have reached the end: bytes left over after the first complete element make
    // the whole body invalid.
    if (s.reader.lastError() != QCborError::NoError || s.reader.currentOffset() != body.size())
        bad(u"CBOR"_s);
}

QCborValue cborOf(QByteArrayView body)
{
    checkCborShape(body);
    QCborParserError err;
    // fromRawData does not copy, which is enough here: the value owns its data once fromCbor
    // returns, and the body need not live longer.
    QCborValue v = QCborValue::fromCbor(QByteArray::fromRawData(body.data(), body.size()), &err);
    if (err.error != QCborError::NoError)
        bad(u"CBOR"_s);
    return v;
}

// After this the first element is known to be an integer, so the decoders compare the kind
// directly. They still have to test the size, since at() past the end gives an undefined value
// instead of failing.
QCborArray parse(QByteArrayView body)
{
    const QCborValue v = cborOf(body);
    if (!v.isArray())
        bad(u"CBOR"_s);
    QCborArray arr = v.toArray();
    if (arr.isEmpty() || !arr.at(0).isInteger())
        bad(u"消息类型"_s);
    return arr;
}

QString textAt(const QCborArray& arr, qsizetype i)
{
    const QCborValue v = arr.at(i);
    // Null and a missing element both read as an empty text, so a caller cannot tell them from a
    // text sent empty.
    if (v.isNull() || v.isUndefined())
        return {};
    if (!v.isString())
        bad(u"文本"_s);
    return v.toString();
}

quint32 seqAt(const QCborArray& arr, qsizetype i)
{
    const QCborValue v = arr.at(i);
    // Without the upper bound 4294967296 would wrap to 0 and the message would pass for another
    // one.
    if (!v.isInteger() || v.toInteger() < 0 || v.toInteger() > 0xffffffffLL)
        bad(u"序号"_s);
    return quint32(v.toInteger());
}

} // namespace

QByteArray encodeHello(const RpcHello& hello)
{
    return QCborArray{int(Kind::Hello), hello.version, hello.user, hello.clientFirst}.toCborValue().toCbor();
}

QByteArray encodeChallenge(const QByteArray& serverFirst)
{
    // SCRAM messages are UTF-8 text, so they travel as CBOR text, and loginMessage turns them back
    // into the same bytes.
    return QCborArray{int(Kind::Challenge), QString::fromUtf8(serverFirst)}.toCborValue().toCbor();
}

QByteArray encodeProof(const QByteArray& clientFinal)
{
    return QCborArray{int(Kind::Proof), QString::fromUtf8(clientFinal)}.toCborValue().toCbor();
}

QByteArray encodeWelcome(const QByteArray& serverFinal)
{
    return QCborArray{int(Kind::Welcome), ProtocolVersion, QString::fromUtf8(serverFinal)}
        .toCborValue()
        .toCbor();
}

QByteArray encodeRequest(const RpcRequest& request)
{
    QCborArray arr{int(Kind::Request), qint64(request.seq), request.method,
                   paramsToCbor(request.params)};
    // The fifth element is there only when an actor is presented; decodeRequest takes four
    // elements or five.
    if (request.actor.isPresented())
        arr.append(QCborArray{request.actor.station, request.actor.token, request.actor.ends});
    return arr.toCborValue().toCbor();
}

QByteArray encodeReply(const RpcReply& reply)
{
    // An error has a kind and layout of its own. Parameters or a login still in the reply are not
    // sent.
    if (!reply.ok) {
        return QCborArray{int(Kind::Error), qint64(reply.seq), reply.errorClass, reply.errorMessage}
            .toCborValue()
            .toCbor();
    }
    QCborArray arr{int(Kind::Reply), qint64(reply.seq), paramsToCbor(reply.params)};
    // This tests whether a login is set, not whether it has bytes: an empty token is sent too, and
    // to RpcStation that means the login ended.
    if (reply.login)
        arr.append(*reply.login);
    return arr.toCborValue().toCbor();
}

QByteArray withHeader(const QByteArray& body)
{
    QByteArray out;
    out.resize(HeaderSize + body.size());
    // The length counts the body without the header, most significant byte first: 300 bytes give
    // 00 00 01 2c.
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    memcpy(out.data() + HeaderSize, body.constData(), size_t(body.size()));
    return out;
}

// Needs four readable bytes at header. The length is checked against maxSize here, so a caller can
// size its buffer by the answer. Zero is refused because no message is empty.
quint32 readHeader(const char* header, quint32 maxSize)
{
    const quint32 n = qFromBigEndian<quint32>(header);
    if (n == 0 || n > maxSize)
        bad(u"长度 "_s + QString::number(n) + u" (上限 "_s + QString::number(maxSize) + u')');
    return n;
}

Kind kindOf(QByteArrayView body)
{
    // Only the head of the array is looked at; the body is parsed once later.
    QCborStreamReader reader(body.data(), body.size());
    if (!reader.isArray() || !reader.enterContainer() || !reader.isUnsignedInteger())
        bad(u"消息类型"_s);
    const quint64 k = reader.toUnsignedInteger();
    if (k < 1 || k > 7)
        bad(u"消息类型"_s);
    return Kind(k);
}

// Unlike the decoders it does not throw, so it can be asked about a body that decodeRequest
// refused. It answers 0 when no number can be read or when the number does not fit in 32 bits.
quint32 seqOf(QByteArrayView body)
{
    QCborStreamReader reader(body.data(), body.size());
    if (!reader.isArray() || !reader.enterContainer() || !reader.isUnsignedInteger() ||
        !reader.next() || !reader.isUnsignedInteger())
        return 0;
    const quint64 seq = reader.toUnsignedInteger();
    return seq <= 0xffffffffULL ? quint32(seq) : 0;
}

RpcHello decodeHello(QByteArrayView body)
{
    const QCborArray arr = parse(body);
    if (arr.at(0).toInteger() != int(Kind::Hello) || arr.size() != 4 || !arr.at(1).isInteger())
        bad(u"登录"_s);
    // The order changes here: the version is second on the wire but last in RpcHello. It is handed
    // on as it came, and whether it suits is not decided here.
    return {textAt(arr, 2), textAt(arr, 3), arr.at(1).toInteger()};
}

RpcRequest decodeRequest(QByteArrayView body)
{
    const QCborArray arr = parse(body);
    if (arr.at(0).toInteger() != int(Kind::Request) || (arr.size() != 4 && arr.size() != 5))
        bad(u"请求"_s);
    RpcRequest r;
    r.seq = seqAt(arr, 1);
    r.method = textAt(arr, 2);
    r.params = paramsFromCbor(arr.at(3));
    if (arr.size() == 5) {
        const QCborArray actor = arr.at(4).toArray();
        // The array test goes with the size test, and both come before the elements are looked at.
        if (!arr.at(4).isArray() || actor.size() != 3 || !actor.at(0).isByteArray() ||
            !actor.at(1).isByteArray() || !actor.at(2).isBool())
            bad(u"登录凭证"_s);
        r.actor.station = actor.at(0).toByteArray();
        r.actor.token = actor.at(1).toByteArray();
        r.actor.ends = actor.at(2).toBool();
        // The token may be empty, for a station that has no login yet, but the station id may not.
        // Both are limited in length before anything else sees them.
        if (r.actor.station.isEmpty() || r.actor.station.size() > MaxActorBytes ||
            r.actor.token.size() > MaxActorBytes)
            bad(u"登录凭证"_s);
    }
    return r;
}

namespace {

// The login messages that carry a single text share this: size is the exact number of elements for
// the kind, and at is where the text stands. A Welcome has the version in between, hence 3 and 2.
QByteArray loginMessage(QByteArrayView body, Kind kind, qsizetype size, qsizetype at)
{
    const QCborArray arr = parse(body);
    if (arr.at(0).toInteger() != int(kind) || arr.size() != size)
        bad(u"登录"_s);
    return textAt(arr, at).toUtf8();
}

} // namespace

QByteArray decodeChallenge(QByteArrayView body)
{
    return loginMessage(body, Kind::Challenge, 2, 1);
}

QByteArray decodeProof(QByteArrayView body)
{
    return loginMessage(body, Kind::Proof, 2, 1);
}

QByteArray decodeWelcome(QByteArrayView body)
{
    return loginMessage(body, Kind::Welcome, 3, 2);
}

RpcReply decodeReply(QByteArrayView body)
{
    const QCborArray arr = parse(body);
    const qint64 kind = arr.at(0).toInteger();
    RpcReply r;
    // The kind is tested along with the size because four elements fit both a reply with a login
    // and an error.
    if (kind == int(Kind::Reply) && (arr.size() == 3 || arr.size() == 4)) {
        r.seq = seqAt(arr, 1);
        r.params = paramsFromCbor(arr.at(2));
        if (arr.size() == 4) {
            if (!arr.at(3).isByteArray() || arr.at(3).toByteArray().size() > MaxActorBytes)
                bad(u"登录凭证"_s);
            r.login = arr.at(3).toByteArray();
        }
        return r;
    }
    if (kind == int(Kind::Error) && arr.size() == 4) {
        r.ok = false;
        r.seq = seqAt(arr, 1);
        r.errorClass = textAt(arr, 2);
        r.errorMessage = textAt(arr, 3);
        return r;
    }
    bad(u"应答"_s);
}

// The bare parameter array, without kind, sequence number or header. decodeParams reads it back
// under the same shape limits as a whole message.
QByteArray encodeParams(const RpcParams& params)
{
    return QCborValue(paramsToCbor(params)).toCbor();
}

RpcParams decodeParams(QByteArrayView bytes)
{
    return paramsFromCbor(cborOf(bytes));
}

} // namespace RpcFrame
