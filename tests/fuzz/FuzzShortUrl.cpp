// The station's reading of the short-URL service's answer: any bytes give a short link or
// nothing, never a crash, and what comes back is always an http(s) address.

#include "ShortUrl.h"

#include <QUrl>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString link = ParseShortUrlAnswer(bytes);
    if (link.isEmpty())
        return 0;
    const QUrl url(link, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (link.size() > 2048 || !url.isValid() || (scheme != u"http" && scheme != u"https")) {
        std::fprintf(stderr, "fuzz: a short link that is no web address\n");
        std::abort();
    }
    return 0;
}
