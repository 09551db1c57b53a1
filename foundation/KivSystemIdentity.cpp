#include "KivSystem.h"

#include "AppInfo.h"
#include "Kiv.Logger.h"
#include "KivFunctionUnt.h"
#include "KivHardware.h"

#include "IniFile.h"

using namespace Qt::StringLiterals;

QString TKivSystem::GetSerialNumber(const QString& aAppPath)
{
    const TAppInfo app = aAppPath.isEmpty() ? TAppInfo() : TAppInfo(aAppPath);
    const TIniFile ini(app.SystemFile());
    const bool onlyCpu = ini.ReadBool(u"Option"_s, u"IsOnlyReadCpu"_s, false);
    const bool kivOnlyId = ini.ReadBool(u"Option"_s, u"IsUseKivOnlyId"_s, false);
    QString identity;
    if (kivOnlyId)
        identity = TKivFunObj::GetOnlyID();
    else if (onlyCpu)
        identity = GetCpuIdText();
    else
        identity = GetDiskSerialNumber();
    // Where no hardware value is readable the installation's own id stands in,
    // so that no two stations ever share a made-up identity.
    if (identity.isEmpty())
        identity = ReadMachineId();
    if (identity.isEmpty())
        TKivLogger::Log(SynLogLevel::sllError, u"本机标识不可用: 没有硬盘序列号, 处理器标识和机器标识"_s);
    return identity;
}
