/*
 * Turns a data packet held in an OleVariant into the dataset engine's bytes and back, refusing to
 * encode a value without one.
 */
#include "RpcPacketCodec.h"

#include "RpcValue.h"
#include "dataset/DataPacketCodec.h"

using namespace Qt::StringLiterals;

namespace RpcPacketCodec {

QByteArray encode(const OleVariant& packet)
{
    const auto p = packet.packet();
    if (!p)
        throw ERpcProtocolError(u"不是数据包"_s);
    return DataPacketCodec::encode(*p);
}

OleVariant decode(QByteArrayView bytes)
{
    return OleVariant(DataPacketCodec::decode(bytes));
}

} // namespace RpcPacketCodec
