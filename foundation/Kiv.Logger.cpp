/*
 * Keeps one log for the whole process: starting it prepares the folder, archives old files and
 * builds an spdlog logger with two sinks, a rotating file and an echo to a callback. The shared
 * state sits in one static object behind a mutex. Writers copy the logger pointer under that mutex
 * and write after releasing it, so closing or restarting the log cannot destroy a logger in use.
 * Before the log is started, and after it is closed, lines are dropped without error.
 */
#include "Kiv.Logger.h"

#include "DateTime.h"
#include "Exception.h"
#include "LogArchive.h"
#include "LogPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

#include <spdlog/logger.h>
#include <spdlog/pattern_formatter.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// With the three rotated files kept beside the current one, one start can leave about 4 x 2 MB = 8
// MB of log.
constexpr std::size_t RotateBytes = 2048 * 1024;
constexpr std::size_t RotatedFiles = 3;
constexpr int ArchiveAfterDays = 7;
constexpr auto FlushEvery = std::chrono::seconds(60);
const char* const LoggerName = "kiv";
const char* const LinePattern = "%Y%m%d %H:%M:%S.%e %6t %v";

// Failures of these kinds are expected in the normal run (broken or refused
// connections, a user's abort) and would only flood the log.
const char16_t* const IgnoredExceptions[] = {
    u"EOleSysError",
    u"ESocketException",
    u"EOleException",
    u"TDBXError",
    u"EAbort",
    u"EOSError",
    u"EIdConnClosedGracefully",
    u"EIdSocketError",
    u"ETDBXNativeException",
};

class EchoSink : public spdlog::sinks::base_sink<std::mutex>
{
public:
    void setEcho(TOnTextWriterEcho echo)
    {
        // This is the mutex base_sink holds while it calls sink_it_, so the callback is never
        // replaced in the middle of a line. It is not recursive: the callback must neither write
        // to this log nor set a new echo.
        const std::lock_guard guard(this->mutex_);
        m_echo = std::move(echo);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override
    {
        if (!m_echo)
            return;
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        QString text = QString::fromUtf8(line.data(), qsizetype(line.size()));
        // The formatter ends each line with CR LF; the callback gets the text without it.
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        m_echo(text);
    }
    void flush_() override {}

private:
    TOnTextWriterEcho m_echo;
};

struct ProcessLog
{
    std::mutex lock;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    // Created once and handed to each new logger, so a callback set before InitSynLog, or before a
    // restart of the log, stays in force.
    std::shared_ptr<EchoSink> echoSink = std::make_shared<EchoSink>();
    bool debug = false;
    QString lastException;
};

ProcessLog& processLog()
{
    static ProcessLog p;
    return p;
}

// The mapping decides what passes the threshold set in InitSynLog: at err, errors and both
// exception levels are written while info, enter and leave are not; at trace all of them are.
spdlog::level::level_enum spdLevel(SynLogLevel level)
{
    switch (level) {
    case SynLogLevel::sllEnter:
    case SynLogLevel::sllLeave:
        return spdlog::level::trace;
    case SynLogLevel::sllInfo:
        return spdlog::level::info;
    case SynLogLevel::sllError:
        return spdlog::level::err;
    case SynLogLevel::sllException:
    case SynLogLevel::sllExceptionOS:
        return spdlog::level::critical;
    }
    return spdlog::level::err;
}

// Each tag is five characters wide, so that the message texts line up.
const char16_t* levelTag(SynLogLevel level)
{
    switch (level) {
    case SynLogLevel::sllInfo:
        return u"info ";
    case SynLogLevel::sllError:
        return u"ERROR";
    case SynLogLevel::sllEnter:
        return u"enter";
    case SynLogLevel::sllLeave:
        return u"leave";
    case SynLogLevel::sllException:
        return u"EXC  ";
    case SynLogLevel::sllExceptionOS:
        return u"EXCOS";
    }
    return u"     ";
}

// Returns a copy of the pointer, which keeps the logger alive for the caller even if CloseSynLog
// runs meanwhile. Null means that no log is open.
std::shared_ptr<spdlog::logger> currentLogger()
{
    ProcessLog& p = processLog();
    const std::lock_guard guard(p.lock);
    return p.logger;
}

void write(spdlog::logger& logger, spdlog::level::level_enum level, const QString& text)
{
    // The time comes from Clock and is passed explicitly, so lines follow the same clock as the
    // file name instead of spdlog's own.
    const auto at = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(Clock::currentDateTime().toMSecsSinceEpoch()));
    const QByteArray utf8 = text.toUtf8();
    // The text goes in as a finished message, not as a format string, so braces in it are written
    // literally. The view points into utf8, which must live until the call returns.
    logger.log(at, spdlog::source_loc{}, level,
               spdlog::string_view_t(utf8.constData(), utf8.size()));
}

void removeSymbolMaps(const QString& exeFolder)
{
    const QFileInfoList maps =
        QDir(exeFolder).entryInfoList({u"*.ma?"_s}, QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& map : maps) {
        if (!map.fileName().startsWith(u'.'))
            QFile::remove(map.filePath()); // a file in use stays; that is fine
    }
}

QString exeBaseName()
{
    return QFileInfo(KivLog::executableFilePath()).completeBaseName();
}

} // namespace

void TKivLogger::InitSynLog()
{
    InitSynLog(QDir::current().filePath(u"log"_s), KivLog::executableFolder());
}

void TKivLogger::InitSynLog(const QString& aLogFolder, const QString& aExeFolder)
{
    // Must come first: spdlog refuses to register a second logger under the same name. It also
    // leaves the state without a logger, so the early return below ends with logging off rather
    // than with the old file.
    CloseSynLog();
    QDir().mkpath(aLogFolder);
    // Read only here, so adding or removing the "Debug" file takes effect at the next InitSynLog.
    const bool debug = QFileInfo(QDir(aExeFolder).filePath(u"Debug"_s)).isFile();
    if (!debug)
        removeSymbolMaps(aExeFolder);

    const QDateTime now = Clock::currentDateTime();
    KivLog::archiveOldLogs(aLogFolder, now, ArchiveAfterDays);

    const QString fileName =
        QDir(aLogFolder)
            .filePath(exeBaseName() + u' ' + now.toString(u"yyyyMMdd hhmmss"_s) + u".log"_s);
    std::shared_ptr<spdlog::sinks::rotating_file_sink_mt> file;
    try {
        file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            QFile::encodeName(fileName).toStdString(), RotateBytes, RotatedFiles);
    } catch (const spdlog::spdlog_ex&) {
        return; // no process log beats no program
    }

    ProcessLog& p = processLog();
    auto logger =
        std::make_shared<spdlog::logger>(LoggerName, spdlog::sinks_init_list{file, p.echoSink});
    logger->set_formatter(std::make_unique<spdlog::pattern_formatter>(
        LinePattern, spdlog::pattern_time_type::local, "\r\n"));
    logger->set_level(debug ? spdlog::level::trace : spdlog::level::err);
    // No level triggers a flush by itself; lines reach the file through the periodic flush, Flush
    // or CloseSynLog.
    logger->flush_on(spdlog::level::off);

    // Written at critical so that it passes the err threshold too, and before the logger is
    // published below, so that it is the first line this logger writes.
    write(*logger, spdlog::level::critical,
          u"header %1 pid %2 host %3"_s.arg(KivLog::executableFilePath(),
                                            QString::number(::getpid()),
                                            QSysInfo::machineHostName()));
    // The periodic flush reaches only registered loggers, so this registration is what makes
    // FlushEvery work.
    spdlog::register_logger(logger);
    spdlog::flush_every(FlushEvery);

    const std::lock_guard guard(p.lock);
    p.logger = std::move(logger);
    p.file = std::move(file);
    p.debug = debug;
}

void TKivLogger::CloseSynLog()
{
    ProcessLog& p = processLog();
    std::shared_ptr<spdlog::logger> logger;
    {
        const std::lock_guard guard(p.lock);
        // The logger is taken out under the lock but flushed after it, so other threads do not
        // wait for the disk. A second call finds no logger and does nothing.
        logger = std::move(p.logger);
        p.logger.reset();
        p.file.reset();
        p.debug = false;
    }
    if (logger) {
        logger->flush();
        spdlog::drop(LoggerName);
    }
}

void TKivLogger::SetCustomWriter(TOnTextWriterEcho aEcho)
{
    processLog().echoSink->setEcho(std::move(aEcho));
}

void TKivLogger::SetDefaultWriter() {}

bool TKivLogger::IsEnabled(SynLogLevel aLevel)
{
    const std::shared_ptr<spdlog::logger> logger = currentLogger();
    return logger && logger->should_log(spdLevel(aLevel));
}

void TKivLogger::Log(SynLogLevel aLevel, const QString& aText)
{
    const std::shared_ptr<spdlog::logger> logger = currentLogger();
    if (logger && logger->should_log(spdLevel(aLevel)))
        write(*logger, spdLevel(aLevel), QString::fromUtf16(levelTag(aLevel)) + u' ' + aText);
}

QString TKivLogger::ExceptionClassName(const std::exception& aException)
{
    return exceptionClassName(aException);
}

void TKivLogger::LogException(const std::exception& aException, const QString& aWhere)
{
    const QString kind = ExceptionClassName(aException);
    // An ignored class returns before anything is stored, so LastExceptionText keeps the earlier
    // exception.
    for (const char16_t* ignored : IgnoredExceptions) {
        if (kind == QStringView(ignored))
            return;
    }
    const QString text = exceptionLocationText(aException, aWhere);
    {
        // The inner block releases the lock before Log, which takes the same non-recursive mutex
        // through currentLogger and would otherwise deadlock. The text is stored even when no log
        // is open.
        ProcessLog& p = processLog();
        const std::lock_guard guard(p.lock);
        p.lastException = text;
    }
    // Ours carry the place they were raised; the log also says who handled them.
    const bool own = dynamic_cast<const Exception*>(&aException) != nullptr;
    Log(SynLogLevel::sllException,
        own && !aWhere.isEmpty() ? text + u" handled in "_s + aWhere : text);
}

QString TKivLogger::LastExceptionText()
{
    ProcessLog& p = processLog();
    const std::lock_guard guard(p.lock);
    return p.lastException;
}

void TKivLogger::Flush()
{
    if (const std::shared_ptr<spdlog::logger> logger = currentLogger())
        logger->flush();
}

SynLogScope::SynLogScope(QString aMethod)
    : m_method(std::move(aMethod)), m_enabled(TKivLogger::IsEnabled(SynLogLevel::sllEnter))
{
    if (m_enabled)
        TKivLogger::Log(SynLogLevel::sllEnter, m_method);
}

SynLogScope::~SynLogScope()
{
    if (m_enabled)
        TKivLogger::Log(SynLogLevel::sllLeave, m_method);
}

void GetSynLogFileName(QString& name)
{
    ProcessLog& p = processLog();
    const std::lock_guard guard(p.lock);
    // Reverses the encodeName used when the file was opened; the name is also emptied after
    // CloseSynLog.
    name = p.file ? QFile::decodeName(QByteArray::fromStdString(p.file->filename())) : QString();
}
