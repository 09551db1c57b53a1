#include "Log4Kiv.h"

#include "DateTime.h"
#include "Gbk.h"
#include "LogPaths.h"

#include <QDir>
#include <QFile>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

struct LogState
{
    std::mutex lock;
    QString baseFolder;   // empty: the executable's folder
    QString logFolder;    // with a trailing "/"
    QDateTime folderTime; // invalid until the first check
};

LogState& state()
{
    static LogState s;
    return s;
}

QString baseFolderLocked(const LogState& s)
{
    return s.baseFolder.isEmpty() ? KivLog::executableFolder() : s.baseFolder;
}

void initLogFolderLocked(LogState& s)
{
    s.logFolder = QDir(baseFolderLocked(s)).filePath(u"Logs"_s) + u'/';
    QDir().mkpath(s.logFolder);
    s.folderTime = Clock::currentDateTime();
}

void noteFailure(const LogState& s, const QString& message)
{
    QFile err(QDir(baseFolderLocked(s)).filePath(u"Log4Kiv_Err.log"_s));
    if (!err.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line = Clock::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s) + u' ' +
                         message + u"\r\n"_s;
    err.write(Gbk::encode(line));
}

void writeLogFileLocked(const LogState& s, const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        noteFailure(s, u"Cannot open file \"%1\". %2"_s.arg(QDir::toNativeSeparators(fileName),
                                                            file.errorString()));
        return;
    }
    if (file.write(bytes) != bytes.size() || !file.flush())
        noteFailure(s, u"Cannot write file \"%1\". %2"_s.arg(QDir::toNativeSeparators(fileName),
                                                             file.errorString()));
}

} // namespace

void LogInfo(const QString& aText)
{
    WriteLogLine(u"[Info] "_s + aText);
}

void LogError(const QString& aText)
{
    WriteLogLine(u"[ERROR] "_s + aText);
}

void InitLogFolder()
{
    LogState& s = state();
    const std::lock_guard guard(s.lock);
    initLogFolderLocked(s);
}

void WriteLogLine(const QString& aText)
{
    LogState& s = state();
    const std::lock_guard guard(s.lock);
    const QDateTime now = Clock::currentDateTime();
    if (!s.folderTime.isValid() || s.folderTime.msecsTo(now) > 1000 || now < s.folderTime)
        initLogFolderLocked(s);
    const QByteArray line =
        Gbk::encode(QString(now.toString(u"hh:mm:ss.zzz"_s) + u' ' + aText + u"\r\n"_s));
    writeLogFileLocked(s, s.logFolder + now.toString(u"yyyy-MM-dd"_s) + u".log"_s, line);
}

void WriteLogFile(const QString& aFileName, const QByteArray& aBytes)
{
    LogState& s = state();
    const std::lock_guard guard(s.lock);
    writeLogFileLocked(s, aFileName, aBytes);
}

QString Log4KivBaseFolder()
{
    LogState& s = state();
    const std::lock_guard guard(s.lock);
    return baseFolderLocked(s);
}

void SetLog4KivBaseFolder(const QString& aFolder)
{
    LogState& s = state();
    const std::lock_guard guard(s.lock);
    s.baseFolder = aFolder;
    s.folderTime = QDateTime();
}

Log4KivSession::Log4KivSession()
{
    InitLogFolder();
    LogInfo(u"Log4Kiv:程序启动...."_s);
}

Log4KivSession::~Log4KivSession()
{
    LogInfo(u"Log4Kiv:程序结束...."_s);
}
