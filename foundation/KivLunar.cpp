#include "KivLunar.h"

#include "KivChineseTables.h"
#include "KivSystem.h"

#include <cmath>

namespace {

using namespace KivChineseTables;

int leapMonth(int year)
{
    const int index = year - kLunarFirstYear;
    const quint8 pair = kLunarLeapMonths[index / 2];
    return index % 2 == 0 ? pair >> 4 : pair & 0x0F;
}

// Length of the k-th month of the year in calendar order (a leap month counted in its place).
int monthLength(int year, int k)
{
    return (kLunarMonthWords[year - kLunarFirstYear] >> (15 - k)) & 1 ? 30 : 29;
}

int yearLength(int year)
{
    const int months = leapMonth(year) ? 13 : 12;
    int days = 0;
    for (int k = 0; k < months; ++k)
        days += monthLength(year, k);
    return days;
}

} // namespace

bool GetLunarDate(TDateTime InDate, int& year, int& month, int& day)
{
    year = month = day = 0;
    const double span = InDate.value() - TDateTime::fromDate(QDate(1901, 1, 1)).value();
    if (!std::isfinite(span) || span < 0)
        return false;
    long long days = static_cast<long long>(span);
    if (days <= 48) {
        year = 1900;
        if (days > 18) {
            month = 12;
            day = int(days - 18);
        } else {
            month = 11;
            day = int(days + 11);
        }
        return true;
    }
    days -= 49; // 1901-02-19 is the first day of lunar 1901
    int y = kLunarFirstYear;
    while (y <= kLunarLastYear && days >= yearLength(y)) {
        days -= yearLength(y);
        ++y;
    }
    if (y > kLunarLastYear)
        return false;
    const int leap = leapMonth(y);
    int m = 1;
    int k = 0; // calendar-order index of month m
    for (;;) {
        const int length = monthLength(y, k);
        if (days < length)
            break;
        days -= length;
        if (m == leap) {
            const int leapLength = monthLength(y, k + 1);
            if (days < leapLength)
                break;
            days -= leapLength;
            ++k;
        }
        ++m;
        ++k;
    }
    year = y;
    month = m;
    day = int(days) + 1;
    return true;
}

void TKivSystem::GetLunarYearMonthDay(TDateTime InDate, int& iLunarYear, int& iLunarMonth,
                                      int& iLunarDay)
{
    GetLunarDate(InDate, iLunarYear, iLunarMonth, iLunarDay);
}
