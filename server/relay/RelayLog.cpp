/*
 * Sends relay log lines to a replaceable sink, or to the process log when none is set. The sink is
 * shared by all threads under a mutex, and MethodScope writes its enter and leave lines through
 * the same path.
 */
#include "RelayLog.h"

#include "Kiv.Logger.h"

#include <QMutex>

using namespace Qt::StringLiterals;

namespace {

// Built on first use, so logging also works while other static objects are being initialised.
QMutex& sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

RelayLog::Sink& sinkSlot()
{
    static RelayLog::Sink sink;
    return sink;
}

} // namespace

namespace RelayLog {

void setSink(Sink sink)
{
    QMutexLocker lock(&sinkMutex());
    sinkSlot() = std::move(sink);
}

void write(RelayLogLevel level, const QString& text)
{
    // Copied under the lock but called outside it, so a sink may itself log or call setSink
    // without deadlock. A replaced sink can therefore still receive a line already under way.
    Sink sink;
    {
        QMutexLocker lock(&sinkMutex());
        sink = sinkSlot();
    }
    if (sink) {
        sink(level, text);
        return;
    }
    switch (level) {
    case RelayLogLevel::MethodEntry:
        TKivLogger::Log(SynLogLevel::sllEnter, text);
        break;
    case RelayLogLevel::MethodLeave:
        TKivLogger::Log(SynLogLevel::sllLeave, text);
        break;
    case RelayLogLevel::Info:
        TKivLogger::Log(SynLogLevel::sllInfo, text);
        break;
    case RelayLogLevel::Error:
        TKivLogger::Log(SynLogLevel::sllError, text);
        break;
    }
}

MethodScope::MethodScope(QString name) : m_name(std::move(name))
{
    write(RelayLogLevel::MethodEntry, m_name);
}

MethodScope::~MethodScope()
{
    write(RelayLogLevel::MethodLeave, m_name);
}

} // namespace RelayLog
