#pragma once

#include "Currency.h"

// The cashier's current float ("备用金") of the business day: 0 until one is found or
// saved; the shift hand-over report prints it and the hand-over SMS puts it in "[备用金]".
extern Currency CurImprestMoney;
