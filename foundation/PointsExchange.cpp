/*
 * Turns an amount of points and two rates into the money credited and the extra points taken, or
 * into nullopt when a rate is zero or negative.
 */
#include "PointsExchange.h"

#include "MoneyRounding.h"

std::optional<TPointsExchangeFigures> StoredValueExchangeFigures(Currency aPoints,
                                                                 Currency aPointsPerYuan,
                                                                 Currency aYuanPerPoint,
                                                                 bool aWhole)
{
    // Both rates are divisors below, so zero has to be turned away before the arithmetic.
    if (aPointsPerYuan <= Currency() || aYuanPerPoint <= Currency())
        return std::nullopt;
    TPointsExchangeFigures f;
    f.money = ShareToCents(aPoints / aPointsPerYuan, 1);
    // One division of the points by both rates: 520 points at 10 and 5 take 10.4 more.
    const Currency extra = Currency::mulDiv(aPoints, Currency(1), aPointsPerYuan * aYuanPerPoint);
    f.extraPoints = aWhole ? Currency(extra.truncated()) : ShareToCents(extra, 1);
    return f;
}
