#include "RpcFrame.h"

#include "Params.h"
#include "RpcPacketCodec.h"

#include <QCborArray>
#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace RpcFrame {
namespace {

[[noreturn]] void bad(const QString& what)
{
    throw ERpcProtocolError(u"无效的数据帧: "_s + what);
}

QCborValue valueToCbor(const RpcParam& p)
{
    const OleVariant& v = p.value;
    switch (p.type) {
    case RpcType::Null: return QCborValue(QCborValue::Null);
    case RpcType::WideString:
    case RpcType::Json: return QCborValue(v.toString());
    case RpcType::Int32: return QCborValue(qint64(v.toInt()));
    case RpcType::Int64: return QCborValue(v.toInt64());
    case RpcType::Bool: return QCborValue(v.toBool());
    case RpcType::Currency: return QCborValue(qint64(v.toCurrency().raw()));
    case RpcType::DateTime: return QCborValue(v.toDateTime().value());
    case RpcType::Double: return QCborValue(v.toDouble());
    case RpcType::Bytes:
    case RpcType::ParamList: return QCborValue(v.toBytes());
    case RpcType::DataPacket:
    case RpcType::Delta: {
        if (v.isNull())
            return QCborValue(QCborValue::Null);
        return QCborValue(RpcPacketCodec::encode(v));
    }
    }
    return QCborValue(QCborValue::Null);
}

// A parameter list is checked whole on arrival, so that a reader never meets
// a malformed one; it stays in its bytes, which the reader's TParams takes.
OleVariant paramListFromCbor(const QCborValue& c)
{
    if (!c.isByteArray())
        bad(u"参数列表"_s);
    const QByteArray bytes = c.toByteArray();
    try {
        TParams::fromCbor(bytes);
    } catch (const Exception&) {
        bad(u"参数列表"_s);
    }
    return OleVariant(bytes);
}

OleVariant valueFromCbor(RpcType type, const QCborValue& c)
{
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
        if (!c.isDouble() && !c.isInteger())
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

RpcParams paramsFromCbor(const QCborValue& c)
{
    if (!c.isArray())
        bad(u"参数表"_s);
    RpcParams out;
    const QCborArray arr = c.toArray();
    out.reserve(size_t(arr.size()));
    for (const QCborValue& e : arr) {
        const QCborArray item = e.toArray();
        if (item.size() != 3 || !item.at(0).isInteger() || !item.at(1).isInteger())
            bad(u"参数"_s);
        const qint64 ordinal = item.at(0).toInteger();
        const qint64 type = item.at(1).toInteger();
        if (ordinal < 0 || ordinal > 4096 || type < 0 || type > int(RpcLastType))
            bad(u"参数序号或类型"_s);
        out.push_back({int(ordinal), RpcType(type), valueFromCbor(RpcType(type), item.at(2))});
    }
    return out;
}

QCborArray parse(QByteArrayView body)
{
    QCborParserError err;
    const QCborValue v = QCborValue::fromCbor(body.toByteArray(), &err);
    if (err.error != QCborError::NoError || !v.isArray())
        bad(u"CBOR"_s);
    QCborArray arr = v.toArray();
    if (arr.isEmpty() || !arr.at(0).isInteger())
        bad(u"消息类型"_s);
    return arr;
}

QString textAt(const QCborArray& arr, qsizetype i)
{
    const QCborValue v = arr.at(i);
    if (v.isNull() || v.isUndefined())
        return {};
    if (!v.isString())
        bad(u"文本"_s);
    return v.toString();
}

quint32 seqAt(const QCborArray& arr, qsizetype i)
{
    const QCborValue v = arr.at(i);
    if (!v.isInteger() || v.toInteger() < 0 || v.toInteger() > 0xffffffffLL)
        bad(u"序号"_s);
    return quint32(v.toInteger());
}

} // namespace

QByteArray encodeHello(const RpcHello& hello)
{
    return QCborArray{int(Kind::Hello), ProtocolVersion, hello.user, hello.password}.toCborValue().toCbor();
}

QByteArray encodeWelcome()
{
    return QCborArray{int(Kind::Welcome), ProtocolVersion}.toCborValue().toCbor();
}

QByteArray encodeRequest(const RpcRequest& request)
{
    return QCborArray{int(Kind::Request), qint64(request.seq), request.method,
                      paramsToCbor(request.params)}
        .toCborValue()
        .toCbor();
}

QByteArray encodeReply(const RpcReply& reply)
{
    if (!reply.ok) {
        return QCborArray{int(Kind::Error), qint64(reply.seq), reply.errorClass, reply.errorMessage}
            .toCborValue()
            .toCbor();
    }
    return QCborArray{int(Kind::Reply), qint64(reply.seq), paramsToCbor(reply.params)}
        .toCborValue()
        .toCbor();
}

QByteArray withHeader(const QByteArray& body)
{
    QByteArray out;
    out.resize(HeaderSize + body.size());
    qToBigEndian<quint32>(quint32(body.size()), out.data());
    memcpy(out.data() + HeaderSize, body.constData(), size_t(body.size()));
    return out;
}

quint32 readHeader(const char* header)
{
    const quint32 n = qFromBigEndian<quint32>(header);
    if (n == 0 || n > MaxFrameSize)
        bad(u"长度 "_s + QString::number(n));
    return n;
}

Kind kindOf(QByteArrayView body)
{
    // Only the head of the array is looked at; the body is parsed once later.
    QCborStreamReader reader(body.data(), body.size());
    if (!reader.isArray() || !reader.enterContainer() || !reader.isUnsignedInteger())
        bad(u"消息类型"_s);
    const quint64 k = reader.toUnsignedInteger();
    if (k < 1 || k > 5)
        bad(u"消息类型"_s);
    return Kind(k);
}

RpcHello decodeHello(QByteArrayView body)
{
    const QCborArray arr = parse(body);
    if (arr.at(0).toInteger() != int(Kind::Hello) || arr.size() != 4)
        bad(u"登录"_s);
    return {textAt(arr, 2), textAt(arr, 3)};
}

RpcRequest decodeRequest(QByteArrayView body)
{
    const QCborArray arr = parse(body);
    if (arr.at(0).toInteger() != int(Kind::Request) || arr.size() != 4)
        bad(u"请求"_s);
    RpcRequest r;
    r.seq = seqAt(arr, 1);
    r.method = textAt(arr, 2);
    r.params = paramsFromCbor(arr.at(3));
    return r;
}

RpcReply decodeReply(QByteArrayView body)
{
    const QCborArray arr = parse(body);
    const qint64 kind = arr.at(0).toInteger();
    RpcReply r;
    if (kind == int(Kind::Reply) && arr.size() == 3) {
        r.seq = seqAt(arr, 1);
        r.params = paramsFromCbor(arr.at(2));
        return r;
    }
    if (kind == int(Kind::Error) && arr.size() == 4) {
        r.ok = false;
        r.seq = seqAt(arr, 1);
        r.errorClass = textAt(arr, 2);
        r.errorMessage = textAt(arr, 3);
        return r;
    }
    if (kind == int(Kind::Welcome) && arr.size() == 2) {
        r.seq = 0;
        return r;
    }
    bad(u"应答"_s);
}

QByteArray encodeParams(const RpcParams& params)
{
    return QCborValue(paramsToCbor(params)).toCbor();
}

RpcParams decodeParams(QByteArrayView bytes)
{
    QCborParserError err;
    const QCborValue v = QCborValue::fromCbor(bytes.toByteArray(), &err);
    if (err.error != QCborError::NoError)
        bad(u"CBOR"_s);
    return paramsFromCbor(v);
}

} // namespace RpcFrame
