#include "ConnectionState.h"

#include "AppInfo.h"
#include "ConnectionPool.h"
#include "DSProxyClient.h"
#include "IniFile.h"
#include "proxies/SystemRuleClient.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QProcess>

using namespace Qt::StringLiterals;

namespace {

TConnectionStateReporter& reporter()
{
    static TConnectionStateReporter r;
    return r;
}

TProgramStarter& starter()
{
    static TProgramStarter s;
    return s;
}

std::function<bool(const QString&)>& runningTest()
{
    static std::function<bool(const QString&)> f;
    return f;
}

struct Companion
{
    const char16_t* runKey;
    const char16_t* fileKey;
    const char16_t* defaultFile;
};

constexpr Companion kCompanions[] = {
    {u"KivTTSAutoRun", u"KivTTSFileName", u"小岚辅助系统.exe"},
    {u"KivZOLVAttAutoRun", u"KivZOLVAttFileName", u"考勤机.exe"},
    {u"KivZOLVSmartAutoRun", u"KivZOLVSmartFileName", u"小岚2号.exe"},
    {u"KivRestServiceAutoRun", u"KivRestServiceFileName", u"岚朔移动平台服务器.exe"},
    {u"KivCallSmartAutoRun", u"KivCallSmartFileName", u"岚朔呼叫铃.exe"},
};

QString fileNameOf(QString path)
{
    path.replace(u'\\', u'/');
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The program's full path inside folder, or empty when the name leads out
// of it (an absolute path, "..").
QString programPath(const QString& folder, QString name)
{
    name.replace(u'\\', u'/');
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith(u'/'))
        return QString();
    const QString full = QDir::cleanPath(folder + u'/' + name);
    const QString root = QDir::cleanPath(folder);
    if (!full.startsWith(root + u'/'))
        return QString();
    return full;
}

bool processRunning(const QString& aFileName)
{
    return runningTest() ? runningTest()(aFileName) : IsProcessRunning(aFileName);
}

bool startProgram(const QString& program, const QString& folder)
{
    if (starter())
        return starter()(program, folder);
    return QProcess::startDetached(program, {}, folder);
}

} // namespace

bool IsRemoteConnectionOk()
{
    try {
        return TSystemRuleClient().GetRemoteConnectionState();
    } catch (...) {
        return false;
    }
}

bool IsLocalConnectionOk()
{
    return GetConnectionPool().ReconnectCount() == 0;
}

bool IsConnectionOk(bool aNeedRemote)
{
    if (!IsLocalConnectionOk())
        return false;
    return !aNeedRemote || IsRemoteConnectionOk();
}

bool IsConnectionLost(bool aNeedRemote, const QString& aActionName)
{
    const bool local = IsLocalConnectionOk();
    bool remote = false;
    if (aNeedRemote)
        remote = local && IsRemoteConnectionOk();
    if (local && (!aNeedRemote || remote))
        return false;
    if (reporter())
        reporter()(aActionName, local, aNeedRemote, aNeedRemote ? remote : true);
    return true;
}

bool TConnectionStateWatch::Update(bool aIsLocalOk)
{
    if (aIsLocalOk == m_ok)
        return false;
    m_ok = aIsLocalOk;
    m_text = aIsLocalOk ? u"连接正常"_s : ServerUnreachableText();
    return true;
}

void SetConnectionStateReporter(TConnectionStateReporter aReporter)
{
    reporter() = std::move(aReporter);
}

QString GetLocalComputerName()
{
    return QHostInfo::localHostName().left(15);
}

bool IsProcessRunning(const QString& aFileName)
{
    const QString wanted = fileNameOf(aFileName).toUpper();
    if (wanted.isEmpty())
        return false;
    const QDir proc(u"/proc"_s);
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        pid.toInt(&isPid);
        if (!isPid)
            continue;
        // The executable, else (another user's process) its first argument.
        QString exe = QFileInfo(u"/proc/"_s + pid + u"/exe"_s).symLinkTarget();
        if (exe.isEmpty()) {
            QFile cmdline(u"/proc/"_s + pid + u"/cmdline"_s);
            if (cmdline.open(QIODevice::ReadOnly))
                exe = QString::fromLocal8Bit(cmdline.readAll().split('\0').value(0));
        }
        if (exe.isEmpty())
            continue;
        if (fileNameOf(exe).toUpper() == wanted || exe.toUpper() == wanted)
            return true;
    }
    return false;
}

QStringList AutoRunCompanionPrograms(const QString& aAppPath)
{
    QString folder = aAppPath.isEmpty() ? TAppInfo::ExecutableFolder() : aAppPath;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    const TIniFile ini(folder + u"/System.ini"_s);
    const QString section = u"Option"_s;
    QStringList names;
    for (const Companion& c : kCompanions) {
        const bool run = ini.ReadBool(section, QString::fromUtf16(c.runKey), false);
        const QString file =
            ini.ReadString(section, QString::fromUtf16(c.fileKey), QString::fromUtf16(c.defaultFile));
        if (run)
            names << file;
    }
    const QString batch = ini.ReadString(section, u"BatchAutoRunApplicationNames"_s, QString());
    names << batch.split(u';', Qt::SkipEmptyParts);

    QStringList started;
    for (const QString& name : names) {
        const QString program = programPath(folder, name);
        if (program.isEmpty() || !QFileInfo(program).isFile() || processRunning(program))
            continue;
        if (startProgram(program, folder))
            started << program;
    }
    return started;
}

void SetCompanionProgramHooks(TProgramStarter aStarter,
                              std::function<bool(const QString&)> aIsRunning)
{
    starter() = std::move(aStarter);
    runningTest() = std::move(aIsRunning);
}
