#include "WindowServices.h"

#include "LogPaths.h"

using namespace Qt::StringLiterals;

TWindowServices& windowServices()
{
    static TWindowServices services;
    return services;
}

QString systemIniPath()
{
    const TWindowServices& s = windowServices();
    const QString folder = s.programFolder ? s.programFolder() : KivLog::executableFolder();
    return folder + u"/System.ini"_s;
}
