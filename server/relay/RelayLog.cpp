#include "RelayLog.h"

#include <QDebug>
#include <QMutex>

using namespace Qt::StringLiterals;

namespace {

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
        qDebug().noquote() << text;
        break;
    case RelayLogLevel::Info:
        qInfo().noquote() << text;
        break;
    case RelayLogLevel::Error:
        qWarning().noquote() << text;
        break;
    }
}

MethodScope::MethodScope(QString name) : m_name(std::move(name))
{
    write(RelayLogLevel::MethodEntry, u"Enter "_s + m_name);
}

MethodScope::~MethodScope()
{
    write(RelayLogLevel::MethodEntry, u"Leave "_s + m_name);
}

} // namespace RelayLog
