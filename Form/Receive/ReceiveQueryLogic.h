#pragma once

#include "ReceiveBrowseLogic.h"

#include <QColor>
#include <QString>

// What the three query windows of bills needing attention decide: the hung-bill periods, the
// overtime and over-amount colours, and the checks before locking, unlocking and resetting.
class TReceiveQueryLogic
{
public:
    TReceiveQueryLogic() = delete;

    // The hung-bill periods 0 "当日", 1 "昨日", 2 "本月". aAtOpening: the "本月" the window
    // opens with, whose first day comes from the business date; chosen later, it comes from
    // the calendar date.
    static TBrowsePeriod HangPeriod(int aChoice, bool aAtOpening, const QString& aStart,
                                    const QString& aEnd, const QDateTime& aNow);

    // The background of an overtime row by its minutes left: over grey, the last ten minutes
    // red, else white.
    static QColor OverTimeColor(int aMinute);
    // Rows the overtime filter keeps: with the box on only bills not yet over time.
    static bool OverTimeShown(bool aFilter, int aMinute);

    // The background of an over-amount row by its lock state: 1 locked grey, 2 unlocked by
    // hand red, else white.
    static QColor LockingColor(int aState);
    // The refusal of "超额锁定解锁" (state must be 1), empty when allowed.
    static QString UnlockRefusal(int aState);
    // The refusal of "超额锁定恢复自动检查" (state must not be 0), empty when allowed.
    static QString ResetRefusal(int aState);
};
