#pragma once

#include "Log4Kiv.h"

#include <QString>

#include <functional>

// A guard for what cannot happen: when the condition fails it logs the condition and its
// place, then runs the recovery given (return, continue, a default) instead of ending the
// cashier's shift.
//     KIV_ASSERT(row >= 0, return false);
#define KIV_ASSERT(cond, action)                                                                   \
    if (Q_LIKELY(cond)) {                                                                          \
    } else {                                                                                       \
        SoftAssert::Failed(#cond, __FILE__, __LINE__);                                             \
        action;                                                                                    \
    }                                                                                              \
    do {                                                                                           \
    } while (0)

namespace SoftAssert {

// Tests listen to what the guards log.
inline std::function<void(const QString& aText)>& Listener()
{
    static std::function<void(const QString&)> listener;
    return listener;
}

inline void Failed(const char* aCondition, const char* aFile, int aLine)
{
    const QString text = QStringLiteral("SOFT ASSERT: \"") + QString::fromUtf8(aCondition) +
                         QStringLiteral("\" in ") + QString::fromUtf8(aFile) + u':' +
                         QString::number(aLine);
    LogError(text);
    if (Listener())
        Listener()(text);
}

} // namespace SoftAssert
