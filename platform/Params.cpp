/*
 * Holds a list of named values and carries it to and from CBOR as an array of [name, kind, value]
 * triples, where kind is the number of an OleVariant::Type. A packet is encoded to bytes when its
 * TParam is made, so the writer has no packets to handle. The readers all end in fromCborValue,
 * which raises EConvertError for a triple of the wrong shape. Names match without regard to case:
 * Add replaces an existing one, while the reader refuses a repeat.
 */
#include "Params.h"

#include "Exception.h"
#include "dataset/DataPacketCodec.h"

#include <QCborArray>

#include <limits>

using namespace Qt::StringLiterals;

namespace {

using Type = OleVariant::Type;

[[noreturn]] void malformed()
{
    throw EConvertError(u"参数表格式错误"_s);
}

QCborValue valueToCbor(const OleVariant& v)
{
    switch (v.type()) {
    case Type::Null:
        return QCborValue(QCborValue::Null);
    case Type::Bool:
        return QCborValue(v.toBool());
    case Type::Int:
    case Type::Int64:
        return QCborValue(v.toInt64());
    case Type::Double:
        return QCborValue(v.toDouble());
    case Type::Currency:
        // The scaled integer is written, so no rounding can creep in: 1.5 travels as 15000 and
        // valueFromCbor hands it to fromRaw.
        return QCborValue(qint64(v.toCurrency().raw()));
    case Type::DateTime:
        return QCborValue(v.toDateTime().value());
    case Type::String:
        return QCborValue(v.toString());
    case Type::Bytes:
        return QCborValue(v.toBytes());
    case Type::Packet:
        break; // turned into bytes when the parameter was made
    }
    return QCborValue(QCborValue::Null);
}

OleVariant valueFromCbor(qint64 kind, const QCborValue& c)
{
    switch (Type(kind)) {
    case Type::Null:
        return {};
    case Type::Bool:
        if (!c.isBool())
            malformed();
        return OleVariant(c.toBool());
    case Type::Int:
        // The range is checked before narrowing, so 3000000000 marked as Int is refused instead of
        // wrapping to a negative number.
        if (!c.isInteger() || c.toInteger() < std::numeric_limits<int>::min() ||
            c.toInteger() > std::numeric_limits<int>::max())
            malformed();
        return OleVariant(int(c.toInteger()));
    case Type::Int64:
        if (!c.isInteger())
            malformed();
        return OleVariant(qint64(c.toInteger()));
    case Type::Double:
        if (!c.isDouble() && !c.isInteger())
            malformed();
        return OleVariant(c.toDouble());
    case Type::Currency:
        if (!c.isInteger())
            malformed();
        return OleVariant(Currency::fromRaw(c.toInteger()));
    case Type::DateTime:
        if (!c.isDouble() && !c.isInteger())
            malformed();
        return OleVariant(TDateTime(c.toDouble()));
    case Type::String:
        if (!c.isString())
            malformed();
        return OleVariant(c.toString());
    case Type::Bytes:
        if (!c.isByteArray())
            malformed();
        return OleVariant(c.toByteArray());
    case Type::Packet:
        break;
    }
    malformed();
}

} // namespace

TParam::TParam(QString name, const OleVariant& value) : m_name(std::move(name))
{
    const auto packet = value.packet();
    // From here on the type is Bytes, so a receiver that wants the rows has to decode them.
    m_value = packet ? OleVariant(DataPacketCodec::encode(*packet)) : value;
}

QString TParam::AsString() const
{
    // Each byte becomes one Latin-1 character, where OleVariant::toString would give hexadecimal
    // digits.
    if (m_value.type() == Type::Bytes)
        return QString::fromLatin1(m_value.toBytes());
    return m_value.toString();
}

QByteArray TParam::AsBytes() const
{
    if (m_value.type() == Type::String)
        return m_value.toString().toUtf8();
    return m_value.toBytes();
}

TParam& TParams::Add(const QString& name, const OleVariant& value)
{
    for (TParam& p : m_params) {
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0) {
            // The first spelling stays: adding "ID" after "id" changes the value but leaves the
            // name "id".
            p = TParam(p.Name(), value);
            return p;
        }
    }
    m_params.append(TParam(name, value));
    // The reference holds only until the list next grows, since an append may move its elements.
    // The same goes for pointers from FindParam.
    return m_params.last();
}

const TParam* TParams::FindParam(QStringView name) const
{
    for (const TParam& p : m_params) {
        if (QStringView(p.Name()).compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

const TParam& TParams::ParamByName(QStringView name) const
{
    if (const TParam* p = FindParam(name))
        return *p;
    throw EDatabaseError(u"参数 \"%1\" 不存在"_s.arg(name));
}

QCborValue TParams::toCborValue() const
{
    QCborArray out;
    // The kind tells Int from Int64, and Double from DateTime, which look alike in CBOR. Type's
    // order is therefore part of the format: a kind inserted in the middle would change the
    // meaning of bytes already written.
    for (const TParam& p : m_params)
        out.append(QCborArray{p.Name(), int(p.Value().type()), valueToCbor(p.Value())});
    return out;
}

QByteArray TParams::toCbor() const
{
    return toCborValue().toCbor();
}

TParams TParams::fromCborValue(const QCborValue& value)
{
    if (!value.isArray())
        malformed();
    TParams out;
    for (const QCborValue& e : value.toArray()) {
        if (!e.isArray())
            malformed();
        const QCborArray item = e.toArray();
        if (item.size() != 3 || !item.at(0).isString() || !item.at(1).isInteger())
            malformed();
        const qint64 kind = item.at(1).toInteger();
        // Bytes is the highest kind accepted, which shuts out Packet and keeps the cast in
        // valueFromCbor within the enum.
        if (kind < 0 || kind > int(Type::Bytes))
            malformed();
        const QString name = item.at(0).toString();
        // out holds the names read so far, so "id" followed by "ID" is refused.
        if (name.isEmpty() || out.FindParam(name))
            malformed();
        const QCborValue v = item.at(2);
        // A CBOR null is accepted under any kind and comes back as a Null value, so the declared
        // kind is not kept.
        out.m_params.append(TParam(name, v.isNull() ? OleVariant() : valueFromCbor(kind, v)));
    }
    return out;
}

TParams TParams::fromCbor(QByteArrayView bytes)
{
    QCborParserError error;
    const QCborValue v = QCborValue::fromCbor(bytes.toByteArray(), &error);
    if (error.error != QCborError::NoError)
        malformed();
    return fromCborValue(v);
}

TParams TParams::fromOleVariant(const OleVariant& value)
{
    // Null stands for an empty list, so a call without parameters need not send an encoded one.
    if (value.isNull())
        return {};
    if (value.type() != Type::Bytes)
        malformed();
    return fromCbor(value.toBytes());
}
