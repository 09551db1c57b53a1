// The online platform's answer to a recharge reversal: any bytes give a text or nothing,
// never a crash.

#include "TorvixSupplement.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString result = SupplementCancelResult(text);
    if (result != result.trimmed()) {
        std::fprintf(stderr, "fuzz: the answer was not trimmed\n");
        std::abort();
    }
    return 0;
}
