#pragma once

#include "OleVariant.h"

#include <QByteArray>
#include <QByteArrayView>

// Data packets and deltas cross the wire as one binary value in the dataset
// engine's own compact form.
namespace RpcPacketCodec {

QByteArray encode(const OleVariant& packet);
OleVariant decode(QByteArrayView bytes);

} // namespace RpcPacketCodec
