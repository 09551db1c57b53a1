#pragma once

#include "Currency.h"

// Rounds an amount to whole currency units by the mode a system parameter
// holds (OddmentType, PriceOddmentType, DeductOddmentType):
//   1 floor, 2 ceiling, 3 half away from zero, 4 truncation toward zero;
// any other mode returns the amount unchanged. Works on the raw 64-bit
// value, so every amount Currency can hold rounds exactly; only a result
// beyond Currency's range (within one unit of it) throws std::overflow_error.
Currency RoundMoneyByMode(int aMode, Currency aAmount);
