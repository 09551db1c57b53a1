// The station's reading of what the relay sends: a line, its envelope and every payload
// document a station decodes from one. Whatever the bytes, the decoders either answer or
// raise one of the system's exceptions; none may crash. An envelope the station writes
// itself reads back with the same command and content.

#include "RelayLog.h"
#include "relay/KivServiceDefineUnt.h"

#include "Exception.h"
#include "Gbk.h"
#include "dataset/ClientDataSet.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

// The relay's log goes nowhere here.
namespace RelayLog {
void setSink(Sink) {}
void write(RelayLogLevel, const QString&) {}
MethodScope::MethodScope(QString name) : m_name(std::move(name)) {}
MethodScope::~MethodScope() = default;
} // namespace RelayLog

namespace {

void mustHold(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

// Runs one decoder; the system's exceptions are its answer to bad text.
template <class F> void decode(F&& aDecoder)
{
    try {
        aDecoder();
    } catch (const std::exception&) {
    }
}

void decodePayloads(const QString& text)
{
    decode([&] { TKivService::DecTTSData(text); });
    decode([&] { TKivService::DecXunLingRemindData(text); });
    decode([&] { TKivService::DecSmartRemindData(text); });
    decode([&] { TKivService::DecMainPromData(text); });
    decode([&] { TKivService::DecTeaPrintXMLStr(text); });
    decode([&] { TKivService::DecConsumeSpicePrintXMLStr(text); });
    decode([&] { TKivService::DecCheckOut(text); });
    decode([&] { TKivService::DecSatisfyCard(text); });
    decode([&] { TKivService::DecWorkerCall(text); });
    decode([&] { TKivService::DecWorkerReportPrint(text); });
    decode([&] {
        TRelayTable clients;
        TKivService::DecOnlineList(clients, text);
    });
    decode([&] { TKivService::DecSatisfyCardBy2Code(TKivService::I2CodeToData(text)); });
    decode([&] { TKivService::XMLToDataSet(text); });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // As the station's client takes a line: GBK, its control characters dropped, an
    // envelope either bare or behind "<KivNew>".
    const QString line = TKivService::StrTrimLineBreak(Gbk::decode(bytes));
    QString xml;
    if (line.startsWith(u"<KivNew>"))
        xml = line.mid(8);
    else if (TKivService::CheckStrIsXML(line))
        xml = line;
    if (!xml.isEmpty()) {
        decode([&] {
            const TKivServiceData envelope = TKivService::DecKivServiceData(xml);
            decodePayloads(envelope.Content);
            // What the station writes of it reads back as it was.
            const TKivServiceData again =
                TKivService::DecKivServiceData(TKivService::EncKivServiceData(envelope));
            mustHold(again.Command == envelope.Command, "the command changed on the way back");
            mustHold(again.Content == envelope.Content, "the content changed on the way back");
        });
    }
    // The same bytes as a payload of their own, and as Base64.
    decodePayloads(line);
    decode([&] { TKivService::Base64ToStr(line); });
    return 0;
}
