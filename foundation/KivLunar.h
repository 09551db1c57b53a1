#pragma once

#include "DateTime.h"

// The Chinese lunar date of InDate, for 1901-01-01 to the end of lunar 2050
// (dates in January and February 1901 before the new year lie in lunar 1900).
// A date in a leap month is reported with the number of the month it repeats.
// Outside the range: false, and year, month and day are 0.
bool GetLunarDate(TDateTime InDate, int& year, int& month, int& day);
