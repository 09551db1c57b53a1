#include "RpcPacketCodec.h"

#include "RpcValue.h"

using namespace Qt::StringLiterals;

namespace RpcPacketCodec {

QByteArray encode(const OleVariant& packet)
{
    Q_UNUSED(packet);
    throw ERpcProtocolError(u"数据包编码尚不可用"_s);
}

OleVariant decode(QByteArrayView bytes)
{
    Q_UNUSED(bytes);
    throw ERpcProtocolError(u"数据包编码尚不可用"_s);
}

} // namespace RpcPacketCodec
