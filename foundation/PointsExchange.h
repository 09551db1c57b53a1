#pragma once

#include "Currency.h"

#include <QString>

#include <optional>

// The two ways a member's points are exchanged, as the exchange records name them.
inline const QString kPointsForGifts = QStringLiteral("兑换礼品");
inline const QString kPointsForMoney = QStringLiteral("兑换充值");

// What a stored-value exchange of aPoints moves under the points scheme: aPointsPerYuan
// points buy one yuan (credited to the cent), and the points that money would have earned at
// consumption (one point per aYuanPerPoint yuan) are taken as well, in whole points when
// aWhole, else to the hundredth. The station shows these figures and the server requires
// them; without a positive rate and a positive money per point no exchange is possible.
struct TPointsExchangeFigures
{
    Currency money;
    Currency extraPoints;
    Currency pointsOff(Currency aPoints) const { return aPoints + extraPoints; }
};
std::optional<TPointsExchangeFigures> StoredValueExchangeFigures(Currency aPoints,
                                                                 Currency aPointsPerYuan,
                                                                 Currency aYuanPerPoint,
                                                                 bool aWhole);
