// The room QR link template, a shop parameter: any text is refused with a reason or gives a
// link in which only the three values were put, never a crash and never a directive run.
// The input is the template, a line break and the room id.

#include "QrCodeTemplate.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype cut = text.indexOf(u'\n');
    const QString format = cut < 0 ? text : text.left(cut);
    const QString room = cut < 0 ? QString() : text.mid(cut + 1);
    QString url, why;
    const bool ok = TouchScreen::FormatQrCodeUrl(format, room, QStringLiteral("C"),
                                                 QStringLiteral("S"), url, why);
    if (ok == why.isEmpty() && (ok || url.isEmpty()))
        return 0;
    std::fprintf(stderr, "fuzz: a template both refused and filled, or neither\n");
    std::abort();
}
