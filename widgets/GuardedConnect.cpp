#include "GuardedConnect.h"

#include "Kiv.Exception.h"
#include "Kiv.Logger.h"


#include <cstdio>

using namespace Qt::StringLiterals;

void reportWindowException(const std::exception& aException, const QString& aWhere) noexcept
{
    try {
        // An abort is neither logged nor shown (the logger and the exception window both
        // pass it by).
        TKivLogger::LogException(aException, aWhere);
        TKivException::ApplicationEventsException(aException);
    } catch (const std::exception& e) {
        // Showing the error failed too; the log is all that is left.
        std::fprintf(stderr, "error window failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "error window failed\n");
    }
}

void reportUnknownWindowException(const QString& aWhere) noexcept
{
    try {
        TKivLogger::Log(SynLogLevel::sllException, u"未知异常 at "_s + aWhere);
        TKivException::ApplicationEventsException(u"Exception"_s, u"未知异常"_s);
    } catch (...) {
        std::fprintf(stderr, "error window failed\n");
    }
}

void logCloseFailure(const std::exception* aException, const QString& aWhat) noexcept
{
    try {
        if (aException)
            TKivLogger::LogException(*aException, aWhat);
        else
            TKivLogger::Log(SynLogLevel::sllException, u"未知异常 at "_s + aWhat);
    } catch (...) {
        std::fprintf(stderr, "logging failed\n");
    }
}

void reportWindowExceptionLater(QObject* aContext, std::exception_ptr aException,
                                const QString& aWhere)
{
    QMetaObject::invokeMethod(
        aContext,
        [aException, aWhere] {
            try {
                std::rethrow_exception(aException);
            } catch (const std::exception& e) {
                reportWindowException(e, aWhere);
            } catch (...) {
                reportUnknownWindowException(aWhere);
            }
        },
        Qt::QueuedConnection);
}
