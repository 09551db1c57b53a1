#include "MoneyRounding.h"

#include <stdexcept>

Currency RoundMoneyByMode(int aMode, Currency aAmount)
{
    const std::int64_t raw = aAmount.raw();
    std::int64_t units = raw / Currency::Scale;      // toward zero
    const std::int64_t rest = raw % Currency::Scale; // carries the sign of raw
    switch (aMode) {
    case 1:
        if (rest < 0)
            --units;
        break;
    case 2:
        if (rest > 0)
            ++units;
        break;
    case 3:
        // Up from half a unit, else down. The fraction carries the amount's sign and never
        // reaches a half below zero, so a negative amount with a fraction goes down:
        // -0.4 is -1, -12.5 is -13.
        if (rest >= Currency::Scale / 2)
            ++units;
        else if (rest < 0)
            --units;
        break;
    case 4:
        break;
    default:
        return aAmount;
    }
    std::int64_t result = 0;
    if (__builtin_mul_overflow(units, Currency::Scale, &result))
        throw std::overflow_error("currency overflow");
    return Currency::fromRaw(result);
}

Currency ShareToCents(Currency aAmount, std::int64_t aParts)
{
    if (aParts < 1)
        throw std::invalid_argument("ShareToCents: no parts");
    // Cents are hundreds of the raw ten-thousandths: one division, one rounding.
    constexpr std::int64_t RawPerCent = Currency::Scale / 100;
    const __int128 divisor = __int128(aParts) * RawPerCent;
    const __int128 raw = aAmount.raw();
    __int128 cents = raw / divisor;
    const __int128 rest = raw % divisor;
    if (2 * rest >= divisor)
        ++cents;
    else if (2 * rest <= -divisor)
        --cents;
    return Currency::fromRaw(std::int64_t(cents * RawPerCent));
}

bool HasAtMostCents(Currency aAmount)
{
    return aAmount.raw() % (Currency::Scale / 100) == 0;
}
