// The station's reading of the pay service's answers: any bytes give an outcome, never a
// crash, and a failure always says why.

#include "KivPay.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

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
    // A coupon answer: a success always carries prices that read as money, the amount
    // received never above the original price; a failure always has its code.
    for (const TVerityECouponType type :
         {TVerityECouponType::KouBei, TVerityECouponType::KivTicket}) {
        for (const bool redeem : {true, false}) {
            const TTicketInfo t = TKivPayRule::ParseTicketAnswer(type, bytes, redeem);
            if (!t.isSuccess && t.ErrorCode.isEmpty()) {
                std::fprintf(stderr, "fuzz: a failed coupon answer without its code\n");
                std::abort();
            }
            if (!t.isSuccess)
                continue;
            const std::optional<Currency> original = Currency::parse(t.originalPrice);
            const std::optional<Currency> received = Currency::parse(t.receiptAmount);
            if (!original || *original < Currency() || !Currency::parse(t.currentPrice) ||
                (redeem && (t.ticketTransId.isEmpty() || !received)) ||
                (received && *received > *original)) {
                std::fprintf(stderr, "fuzz: a coupon success that does not add up\n");
                std::abort();
            }
        }
    }
    return 0;
}
