#pragma once

#include "DateTime.h"

#include <QDateTime>
#include <QElapsedTimer>

// The program's clock running from today's aTime on, for a test whose rows are dated
// relative to now and read by the business day: it passes at any hour the suite runs.
// Restores the system clock when it goes.
class ScopedDayClock
{
public:
    explicit ScopedDayClock(const QTime& aTime)
    {
        const QDateTime start(QDate::currentDate(), aTime);
        QElapsedTimer running;
        running.start();
        Clock::setSource([start, running] { return start.addMSecs(running.elapsed()); });
    }
    ~ScopedDayClock() { Clock::setSource({}); }
    ScopedDayClock(const ScopedDayClock&) = delete;
    ScopedDayClock& operator=(const ScopedDayClock&) = delete;
};
