#pragma once

#include <QString>

#include <functional>

// Where the relay code writes its log lines: the process log, unless a test
// puts its own sink in.
enum class RelayLogLevel { MethodEntry, MethodLeave, Info, Error };

namespace RelayLog {

using Sink = std::function<void(RelayLogLevel level, const QString& text)>;

// An empty sink restores the default.
void setSink(Sink sink);
void write(RelayLogLevel level, const QString& text);

inline void info(const QString& text) { write(RelayLogLevel::Info, text); }
inline void error(const QString& text) { write(RelayLogLevel::Error, text); }

// Records entering a routine and, when it goes out of scope, leaving it.
class MethodScope
{
public:
    explicit MethodScope(QString name);
    ~MethodScope();
    MethodScope(const MethodScope&) = delete;
    MethodScope& operator=(const MethodScope&) = delete;

private:
    QString m_name;
};

} // namespace RelayLog
