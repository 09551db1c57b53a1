/*
 * Appends time-stamped lines to one text file a day. LogInfo and LogError add their tag and go
 * through WriteLogLine, which renews the folder when due, builds the line and hands it to
 * writeLogFileLocked; failures there go to noteFailure. One LogState behind one mutex is shared by
 * all, and the public functions that touch it take the lock. The helpers ending in Locked, and
 * noteFailure, expect it held and must not call those public functions, since std::mutex is not
 * recursive.
 */
#include "Log4Kiv.h"

#include "DateTime.h"
#include "LogPaths.h"

#include <QDir>
#include <QFile>

#include <mutex>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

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
    // Built on first use, so a line logged while other static objects are being constructed finds
    // it ready.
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
    // The answer is not looked at: without the folder, opening the day's file fails and that is
    // noted instead.
    QDir().mkpath(s.logFolder);
    s.folderTime = Clock::currentDateTime();
}

void noteFailure(const LogState& s, const QString& message)
{
    // Lies outside "Logs/", so it can still be written when that folder cannot be made.
    QFile err(QDir(baseFolderLocked(s)).filePath(u"Log4Kiv_Err.log"_s));
    if (!err.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    const QString line = Clock::currentDateTime().toString(u"yyyy-MM-dd hh:mm:ss.zzz"_s) + u' ' +
                         message + u"\r\n"_s;
    err.write(line.toUtf8());
}

void writeLogFileLocked(const LogState& s, const QString& fileName, const QByteArray& bytes)
{
#ifdef Q_OS_UNIX
    // Opened, appended and closed with three calls: the pricing of a bill writes several
    // lines, and QFile spends as many calls again on each.
    const QByteArray name = QFile::encodeName(fileName);
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        noteFailure(s, u"Cannot open file \"%1\". %2"_s.arg(QDir::toNativeSeparators(fileName),
                                                            qt_error_string(errno)));
        return;
    }
    qsizetype done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes or be interrupted by a signal, so the loop goes on
        // from done until all are out or an error stops it.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += n;
    }
    // Kept before close, which may change errno.
    const int writeError = done < bytes.size() ? errno : 0;
    ::close(fd);
    if (done < bytes.size())
        noteFailure(s, u"Cannot write file \"%1\". %2"_s.arg(QDir::toNativeSeparators(fileName),
                                                             qt_error_string(writeError)));
#else
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        noteFailure(s, u"Cannot open file \"%1\". %2"_s.arg(QDir::toNativeSeparators(fileName),
                                                            file.errorString()));
        return;
    }
    if (file.write(bytes) != bytes.size() || !file.flush())
        noteFailure(s, u"Cannot write file \"%1\". %2"_s.arg(QDir::toNativeSeparators(fileName),
                                                             file.errorString()));
#endif
}

// "hh:mm:ss.zzz" and "yyyy-MM-dd" written out directly: QDateTime::toString reads its format
// and the locale again for every line.
void putDigits(char16_t*& p, int value, int width)
{
    // Filled from the right with leading zeros: 7 in width 2 gives "07". Digits beyond the width
    // are dropped, so callers must pass values that fit.
    for (int i = width - 1; i >= 0; --i) {
        p[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    p += width;
}

QString clockText(const QTime& t)
{
    char16_t buf[12];
    char16_t* p = buf;
    putDigits(p, t.hour(), 2);
    *p++ = u':';
    putDigits(p, t.minute(), 2);
    *p++ = u':';
    putDigits(p, t.second(), 2);
    *p++ = u'.';
    putDigits(p, t.msec(), 3);
    return QString(reinterpret_cast<const QChar*>(buf), 12);
}

QString dayText(const QDate& d)
{
    // Only four-digit years fit the fixed layout; others, and an invalid date, whose year is 0,
    // take Qt's formatting.
    if (d.year() < 1000 || d.year() > 9999)
        return d.toString(u"yyyy-MM-dd"_s);
    char16_t buf[10];
    char16_t* p = buf;
    putDigits(p, d.year(), 4);
    *p++ = u'-';
    putDigits(p, d.month(), 2);
    *p++ = u'-';
    putDigits(p, d.day(), 2);
    return QString(reinterpret_cast<const QChar*>(buf), 10);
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
    // One reading serves both the stamp and the file name, so a line written around midnight lands
    // in the file of its own day.
    const QDateTime now = Clock::currentDateTime();
    // The last test is for a clock set back: the difference is then negative, and the folder would
    // go unchecked until the clock caught up.
    if (!s.folderTime.isValid() || s.folderTime.msecsTo(now) > 1000 || now < s.folderTime)
        initLogFolderLocked(s);
    const QByteArray line = QString(clockText(now.time()) + u' ' + aText + u"\r\n"_s).toUtf8();
    writeLogFileLocked(s, s.logFolder + dayText(now.date()) + u".log"_s, line);
}

// Appends the bytes as they are, without stamp or line end, and does not check the log folder
// first.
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
    // An invalid time makes the next line work out logFolder anew; otherwise lines could go to the
    // old folder for up to a second.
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
