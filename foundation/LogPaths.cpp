#include "LogPaths.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace KivLog {

QString executableFilePath()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    // Logging may start before the application object exists.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString executableFolder()
{
    return QFileInfo(executableFilePath()).absolutePath();
}

} // namespace KivLog
