#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

// What a background task died of. Exceptions never leave the worker thread: the runner
// catches them and hands this record to the window on the user-interface thread.
struct TaskError {
    QString className;
    QString message;
    // Kind, message and the place it was raised: what the error window shows under "位置".
    QString location;

    bool isSet() const { return !className.isEmpty(); }
};

namespace detail {
struct BackgroundTaskState;
}

// The handle of one run of a named task; cheap to copy, valid after the task ended.
class TBackgroundTask
{
public:
    TBackgroundTask() = default;

    bool isNull() const { return !m_state; }
    QString name() const;
    // Counts the runs of this name on its monitor; a later run makes earlier ones stale.
    quint64 generation() const;
    QVariant param(const QString& name) const;
    // Asks the task to stop; the body sees it through TTaskContext::isCancelled.
    void cancel() const;
    bool isCancelled() const;
    bool isFinished() const;
    // Waits until the body has returned; msecs < 0 waits without limit. True when it has.
    bool wait(int msecs = -1) const;
    // Set once the body has ended with an exception.
    TaskError error() const;

    friend bool operator==(const TBackgroundTask& a, const TBackgroundTask& b)
    {
        return a.m_state == b.m_state;
    }

private:
    friend class TBackgroundTaskMonitor;
    friend class TTaskContext;
    explicit TBackgroundTask(std::shared_ptr<detail::BackgroundTaskState> state)
        : m_state(std::move(state))
    {
    }
    std::shared_ptr<detail::BackgroundTaskState> m_state;
};

// What the body of a task sees, on its worker thread.
class TTaskContext
{
public:
    QString name() const { return m_task.name(); }
    QVariant param(const QString& name) const { return m_task.param(name); }
    bool isCancelled() const { return m_task.isCancelled(); }
    // Sends (id, value) to the window; messages arrive on the user-interface thread in the
    // order they were posted, unless the task went stale meanwhile.
    void post(int id, const QVariant& value = {}) const;

private:
    friend class TBackgroundTaskMonitor;
    TTaskContext(TBackgroundTask task, std::shared_ptr<void> channel)
        : m_task(std::move(task)), m_channel(std::move(channel))
    {
    }
    TBackgroundTask m_task;
    std::shared_ptr<void> m_channel; // the monitor's road back, shared with it
};

// Runs a window's background tasks on a shared thread pool and brings their messages and
// their end back to the window's thread. Starting a task under a name that is still running
// cancels the earlier run and makes it stale: nothing of it reaches the window any more.
// Once the monitor is gone nothing reaches anybody; running bodies are cancelled and finish
// on their own, so a body must not touch the window's objects.
class TBackgroundTaskMonitor : public QObject
{
    Q_OBJECT
public:
    explicit TBackgroundTaskMonitor(QObject* parent = nullptr);
    ~TBackgroundTaskMonitor() override;

    TBackgroundTask run(const QString& name, const QVariantMap& params,
                        std::function<void(TTaskContext&)> body);

    // The newest run of a name, null when there was none.
    TBackgroundTask task(const QString& name) const;
    bool isRunning(const QString& name) const;
    void cancelAll();

    // Called on the user-interface thread for every task that died of an exception, before
    // taskTerminated (the program logs it there). One hook for the whole process.
    using FatalErrorHook = std::function<void(const TBackgroundTask&, const TaskError&)>;
    static void setFatalErrorHook(FatalErrorHook hook);

    // Waits until every body of every monitor has returned; msecs < 0 waits without limit.
    // True when none runs. Bodies outlive their windows: whoever changes what they talk to
    // (a test's server, the program's end) waits here first. The program's end waits by
    // itself, before the process's static objects go.
    static bool waitForAllBodies(int msecs = -1);
    // The names of the task bodies running now (sorted, each once).
    static QStringList runningBodies();

signals:
    void taskMessage(const TBackgroundTask& task, int id, const QVariant& value);
    void taskTerminated(const TBackgroundTask& task);

private:
    friend class TTaskContext;
    struct Channel;
    bool isCurrent(const TBackgroundTask& task) const;
    void deliverMessage(const TBackgroundTask& task, int id, const QVariant& value);
    void deliverEnd(const TBackgroundTask& task);

    std::shared_ptr<Channel> m_channel;
    QHash<QString, TBackgroundTask> m_current;
    QHash<QString, quint64> m_generations;
};
