#include "RpcPacketCodec.h"

#include "RpcValue.h"
#include "dataset/DataPacketCodec.h"

using namespace Qt::StringLiterals;

namespace RpcPacketCodec {

QByteArray encode(const OleVariant& packet)
{
    const auto p = packet.packet();
    if (!p)
        throw ERpcProtocolError(u"数据包为空"_s);
    return DataPacketCodec::encode(*p);
}

OleVariant decode(QByteArrayView bytes)
{
    try {
        return OleVariant(DataPacketCodec::decode(bytes));
    } catch (const Exception& e) {
        throw ERpcProtocolError(u"无效的数据包: "_s + e.message());
    }
}

} // namespace RpcPacketCodec
