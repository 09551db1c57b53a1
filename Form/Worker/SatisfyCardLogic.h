#pragma once

#include "DateTime.h"
#include "OleVariant.h"

#include <QString>

// What the satisfaction-card windows ask of the server and of the other areas, so that the
// windows hold only their widgets.

// The period "满意卡提成浏览" opens on: from three days before the business date, at the
// business day's start, to the business date's end (the next morning when the business day
// crosses midnight; before its end that morning the business date is yesterday).
struct TSatisfyPeriod
{
    QDateTime Start;
    QDateTime End;
};
TSatisfyPeriod SatisfyCommissionPeriod(const QDateTime& aNow, const QString& aBusinessStart,
                                       const QString& aBusinessEnd);

// The technician lines of the period and shops (quoted, joined by ",") with their
// satisfaction commission; an empty end is open, a start after the end is swapped. Without
// right 18 the server keeps them to the acting user's.
OleVariant SatisfiedLines(QString aStart, QString aEnd, const QString& aShops,
                          bool aCanSeeAllUsers);

// The satisfaction item added to the bill on a cashier of its own from the classic cashier's
// factory (never the one the desk may have on screen with unsaved lines), saved at once.
bool AddSatisfyItemOnOwnCashier(const QString& aReceiveID, const QString& aGoodsID,
                                const QString& aArchivesID, const QString& aHeadShipID,
                                const QString& aConsumeWorkerID, QString& oMessage);
