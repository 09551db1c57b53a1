#pragma once

#include "Currency.h"

// Rounds an amount to whole currency units by the mode a system parameter
// holds (OddmentType, PriceOddmentType, DeductOddmentType):
//   1 floor, 2 ceiling, 3 the ceiling from a fraction of one half up and else the
//   floor (so every negative amount with a fraction goes down, as in mode 1),
//   4 truncation toward zero;
// any other mode returns the amount unchanged. Works on the raw 64-bit
// value, so every amount Currency can hold rounds exactly; only a result
// beyond Currency's range (within one unit of it) throws std::overflow_error.
Currency RoundMoneyByMode(int aMode, Currency aAmount);
// An amount divided into aParts equal shares, each rounded once to cents, halves away from
// zero (a daily amount: 100 over 3 days is 33.33, 0.05 over 2 is 0.03). aParts must be at
// least 1.
Currency ShareToCents(Currency aAmount, std::int64_t aParts);
// Whether the amount has no more than two decimals.
bool HasAtMostCents(Currency aAmount);
