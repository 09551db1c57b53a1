#pragma once

#include <QByteArray>
#include <QString>

#include <type_traits>

// The daily text log: one plain file a day, "Logs/yyyy-mm-dd.log" beside the
// executable, lines "hh:nn:ss.zzz <text>" in UTF-8 (the system's own text, and the
// server's log's) ending in CR LF. The file is
// opened and closed for every line, so other programs may read or remove it
// between lines. Safe from any thread: one process-wide lock covers each
// line from the folder check to the close. Never raises: a failed write is
// noted in "Log4Kiv_Err.log" beside the executable, and a failure there is
// dropped.

void LogInfo(const QString& aText);  // "[Info] " + text
void LogError(const QString& aText); // "[ERROR] " + text

namespace Log4KivDetail {
// Every argument as text first: QString::arg(QString, int) would take a
// number for a field width.
template <typename T> QString text(const T& value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return QString::number(value);
    else if constexpr (requires { value.toString(); })
        return value.toString();
    else
        return QString(value);
}
} // namespace Log4KivDetail

// "%1", "%2", ... of aFormat replaced by the arguments, then LogInfo / LogError.
template <typename... Args> void LogInfoFmt(const QString& aFormat, const Args&... aArgs)
{
    if constexpr (sizeof...(Args) == 0)
        LogInfo(aFormat);
    else
        LogInfo(aFormat.arg(Log4KivDetail::text(aArgs)...));
}
template <typename... Args> void LogErrorFmt(const QString& aFormat, const Args&... aArgs)
{
    if constexpr (sizeof...(Args) == 0)
        LogError(aFormat);
    else
        LogError(aFormat.arg(Log4KivDetail::text(aArgs)...));
}

// Makes sure of the folder "Logs/" in the log's base folder (creating every
// missing parent) and notes when; a line written more than a second later
// checks again, so a removed folder comes back.
void InitLogFolder();
void WriteLogLine(const QString& aText);
void WriteLogFile(const QString& aFileName, const QByteArray& aBytes);

// The folder that holds "Logs/" and "Log4Kiv_Err.log": the executable's
// folder unless set otherwise (tests point it at a scratch folder).
QString Log4KivBaseFolder();
void SetLog4KivBaseFolder(const QString& aFolder);

// Program start and end: the station's main keeps one for its whole run; it
// writes "Log4Kiv:程序启动...." and "Log4Kiv:程序结束....".
class Log4KivSession
{
public:
    Log4KivSession();
    ~Log4KivSession();
    Log4KivSession(const Log4KivSession&) = delete;
    Log4KivSession& operator=(const Log4KivSession&) = delete;
};
