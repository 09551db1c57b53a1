// The pay-code scan's reading of the member service's reply: any bytes give a card number
// that passes the code check, or nothing with a reason, never a crash.

#include "SlashBarCodeAnswer.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QString error;
    const QString id = SlashBarCodeAnswer::ClientIdOfReply(bytes, error);
    if (id.isEmpty() == error.isEmpty() ||
        (!id.isEmpty() && !SlashBarCodeAnswer::RefusedCode(id).isEmpty())) {
        std::fprintf(stderr, "fuzz: a card number out of a reply that is not one\n");
        std::abort();
    }
    SlashBarCodeAnswer::RefusedCode(QString::fromUtf8(bytes));
    SlashBarCodeAnswer::IsNoMember(QString::fromUtf8(bytes));
    return 0;
}
