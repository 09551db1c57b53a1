// The packet decoder, binary and XML form: whatever the bytes, it either
// refuses them with one of our exceptions or gives a packet whose every cell
// reads back through each conversion, and which encodes and decodes again to
// the same packet and the same bytes.

#include "Exception.h"
#include "dataset/DataPacketCodec.h"
#include "dataset/FieldValue.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void readEveryCell(const DataPacket& p)
{
    for (int r = 0; r < p.recordCount(); ++r) {
        for (int f = 0; f < p.fieldCount(); ++f) {
            const TFieldDef& def = p.fields()[size_t(f)];
            const dataset::Cell c = p.cell(r, f);
            auto guarded = [](auto&& read) {
                try {
                    read();
                } catch (const Exception&) {
                }
            };
            guarded([&] { dataset::cellToVariant(def, c); });
            guarded([&] { dataset::cellToText(def, c); });
            guarded([&] { dataset::cellToInt(def, c); });
            guarded([&] { dataset::cellToDouble(def, c); });
            guarded([&] { dataset::cellToCurrency(def, c); });
            guarded([&] { dataset::cellToDateTime(def, c).date(); });
            guarded([&] { dataset::cellToBool(def, c); });
            guarded([&] { dataset::cellToBytes(def, c); });
        }
    }
}

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    std::shared_ptr<const DataPacket> packet;
    const bool binary = DataPacketCodec::isBinaryPacket(bytes);
    try {
        packet = binary ? DataPacketCodec::decode(bytes) : DataPacketCodec::decodeXml(bytes);
    } catch (const Exception&) {
        return 0;
    }
    readEveryCell(*packet);
    // What was accepted once is accepted again, unchanged.
    const QByteArray once = DataPacketCodec::encode(*packet);
    std::shared_ptr<const DataPacket> again;
    try {
        again = DataPacketCodec::decode(once);
    } catch (const Exception&) {
        mustHold(false, "an encoded packet does not decode");
    }
    mustHold(*again == *packet, "a packet changes through its binary form");
    mustHold(DataPacketCodec::encode(*again) == once, "a packet encodes differently the second time");
    return 0;
}
