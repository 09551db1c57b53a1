#pragma once

#include <QString>

#include <exception>
#include <functional>

// Levels of the process log. Without a "Debug" file beside the executable
// only errors and exceptions are written; with it, information lines and
// method entries (and their leaving) too.
enum class SynLogLevel
{
    sllInfo,
    sllError,
    sllEnter,
    sllLeave,
    sllException,
    sllExceptionOS
};

// Receives every line written to the process log, as written (without CR LF).
using TOnTextWriterEcho = std::function<void(const QString& aLine)>;

// The process log: "./log/" relative to the current directory, one file for
// all threads (each line tagged with its thread), local time stamps, CR LF
// line ends, rotated at 2,048 KB keeping 3 rotated files, flushed at least
// every 60 seconds; files older than 7 days are moved into zip archives under
// "./log/archive/". All members are safe from any thread.
class TKivLogger
{
public:
    TKivLogger() = delete;

    // Sets up (or sets up again) the process log. Called first thing at start-up.
    static void InitSynLog();
    // The same with the log folder and the executable's folder given.
    static void InitSynLog(const QString& aLogFolder, const QString& aExeFolder);
    // Flushes and closes the process log; later lines go nowhere until the next InitSynLog.
    static void CloseSynLog();

    static void SetCustomWriter(TOnTextWriterEcho aEcho);
    // Kept for the start-up's error-push switch: pushes nothing anywhere.
    static void SetDefaultWriter();

    static bool IsEnabled(SynLogLevel aLevel);
    static void Log(SynLogLevel aLevel, const QString& aText);
    // Records an exception with where it was caught or raised, unless its
    // class is one of those whose failures are expected (broken connections,
    // aborts); the text becomes LastExceptionText.
    static void LogException(const std::exception& aException, const QString& aWhere = {});
    // Kind, message and place of the last exception recorded; empty when none.
    static QString LastExceptionText();
    // The class name an exception is logged under.
    static QString ExceptionClassName(const std::exception& aException);
    static void Flush();
};

// Writes a method's entry on construction and its leaving on destruction, at
// the method-entry level (nothing when that level is off).
class SynLogScope
{
public:
    explicit SynLogScope(QString aMethod);
    ~SynLogScope();
    SynLogScope(const SynLogScope&) = delete;
    SynLogScope& operator=(const SynLogScope&) = delete;

private:
    QString m_method;
    bool m_enabled;
};

// The full name of the process log file now written; empty before InitSynLog.
void GetSynLogFileName(QString& name);
