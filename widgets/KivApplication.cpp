/*
 * Wraps event delivery so that an exception from a handler is reported and the event counts as
 * unhandled.
 */
#include "KivApplication.h"

#include "Kiv.Exception.h"
#include "Kiv.Logger.h"

#include <exception>

using namespace Qt::StringLiterals;

TKivApplication::TKivApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKivApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, u"事件处理"_s);
        TKivException::ApplicationEventsException(e);
    } catch (...) {
        // No exception object is available here, so fixed texts are passed on.
        TKivException::ApplicationEventsException(u"Exception"_s, u"未知异常"_s);
    }
    return false;
}
