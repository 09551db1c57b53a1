#pragma once

#include "DataPacket.h"

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The two written forms of a data packet (rows, field definitions and change log):
// the compact binary form that travels on the wire, and the XML data-packet form
// (DATAPACKET, METADATA, FIELDS, ROWDATA with row states) of files and snapshots.
// Decoding checks every length and raises EConvertError with a clear text on
// malformed input; it never returns a half-read packet.
namespace DataPacketCodec {

QByteArray encode(const DataPacket& packet);
std::shared_ptr<const DataPacket> decode(QByteArrayView bytes);
// True when the bytes start like a binary packet (to tell it from XML).
bool isBinaryPacket(QByteArrayView bytes);

QByteArray encodeXml(const DataPacket& packet);
std::shared_ptr<const DataPacket> decodeXml(QByteArrayView xml);

} // namespace DataPacketCodec
