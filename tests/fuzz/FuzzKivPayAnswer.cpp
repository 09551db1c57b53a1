// The station's reading of the pay service's answers: any bytes give an outcome, never a
// crash, and a failure always says why.

#include "KivPay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    TKivPayInfo info;
    QString message;
    const TKivPayOutcome outcome = TKivPayRule::ParseAnswer(bytes, info, message);
    if (outcome == TKivPayOutcome::Failed && message.isEmpty()) {
        std::fprintf(stderr, "fuzz: a failed answer without its reason\n");
        std::abort();
    }
    (void)TKivPayRule::CheckPaid(info, Currency(100));
    return 0;
}
