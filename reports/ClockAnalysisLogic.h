#pragma once

#include "OleVariant.h"
#include "ReportFrameLogic.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

// What the clock analysis by hour decides without a window: its read, the hour slot's text,
// its first period and the period it sends.
class TClockAnalysisLogic
{
public:
    // The named, added and rotation clocks per hour slot of the shop's period.
    static OleVariant Read(const QString& aStart, const QString& aEnd, const QString& aShopID);
    // The slot that ends at hour h: "23:00－－00:00" for 0, "h-1:00－－h:00" otherwise (not
    // zero-padded); nothing for an empty value.
    static QString HourText(const QVariant& aHour);
    // Seven business days back to the end of the current one.
    static TReportPeriodTexts DefaultPeriod(const QString& aDayStart, const QString& aDayEnd,
                                            const QDateTime& aNow);
    // The period as sent: the open bounds for empty texts, a start after the end swapped.
    static TReportPeriodTexts SentPeriod(const QString& aStart, const QString& aEnd);
    // The period memo's first line: the start, two tildes and the end.
    static QString BetweenText(const QString& aStart, const QString& aEnd);
};
