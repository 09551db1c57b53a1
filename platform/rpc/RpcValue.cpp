/*
 * Names the wire kinds, picks the kind that fits an OleVariant and finds a parameter by its
 * ordinal, without keeping any state.
 */
#include "RpcValue.h"

#include "dataset/DataPacket.h"

using namespace Qt::StringLiterals;

QString rpcTypeName(RpcType type)
{
    switch (type) {
    case RpcType::Null: return u"null"_s;
    case RpcType::WideString: return u"wide string"_s;
    case RpcType::Int32: return u"int32"_s;
    case RpcType::Bool: return u"bool"_s;
    case RpcType::Currency: return u"currency"_s;
    case RpcType::DateTime: return u"date-time"_s;
    case RpcType::Double: return u"double"_s;
    case RpcType::DataPacket: return u"data packet"_s;
    case RpcType::Delta: return u"delta"_s;
    case RpcType::Json: return u"json"_s;
    case RpcType::Int64: return u"int64"_s;
    case RpcType::Bytes: return u"bytes"_s;
    case RpcType::ParamList: return u"parameter list"_s;
    }
    return u"unknown"_s;
}

// Json and ParamList never come out of here: the kind follows the variant's own type, so JSON text
// counts as WideString, and code that means one of those two must set the kind itself.
RpcType rpcTypeOf(const OleVariant& value)
{
    switch (value.type()) {
    case OleVariant::Type::Null: return RpcType::Null;
    case OleVariant::Type::Bool: return RpcType::Bool;
    case OleVariant::Type::Int: return RpcType::Int32;
    case OleVariant::Type::Int64: return RpcType::Int64;
    case OleVariant::Type::Double: return RpcType::Double;
    case OleVariant::Type::Currency: return RpcType::Currency;
    case OleVariant::Type::DateTime: return RpcType::DateTime;
    case OleVariant::Type::String: return RpcType::WideString;
    case OleVariant::Type::Bytes: return RpcType::Bytes;
    case OleVariant::Type::Packet:
        return value.packet()->isDelta() ? RpcType::Delta : RpcType::DataPacket;
    }
    return RpcType::Null;
}

// Scans from the front, so with a duplicate ordinal the first entry wins. The pointer leads into
// the caller's vector and lasts until that vector changes or goes away.
const RpcParam* rpcFind(const RpcParams& params, int ordinal)
{
    for (const RpcParam& p : params) {
        if (p.ordinal == ordinal)
            return &p;
    }
    return nullptr;
}
