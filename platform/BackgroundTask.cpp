/*
 * Runs named bodies on one process-wide thread pool and reports back through queued calls to the
 * monitor's thread. Each run has a shared state that its handles, its worker and the monitor's
 * table all hold, so it lives as long as the last of them. A worker posts through the Channel, and
 * on arrival the monitor compares the run with the newest of its name before emitting a signal.
 * Cancelling only sets a flag that the body has to poll. The monitor's tables have no lock, so its
 * methods belong on its own thread.
 */
#include "BackgroundTask.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QWaitCondition>

#include <atomic>

using namespace Qt::StringLiterals;

namespace detail {

// Name, generation and params are written before the body starts and only read afterwards, so they
// need no lock. The mutex guards finished and error, and cancelled is atomic because either side
// may touch it at any time.
struct BackgroundTaskState {
    QString name;
    quint64 generation = 0;
    QVariantMap params;
    std::atomic<bool> cancelled{false};

    mutable QMutex mutex;
    QWaitCondition finishedCondition;
    bool finished = false;
    TaskError error;
};

} // namespace detail

// The road from the worker threads back to the monitor; it outlives the monitor, which
// cuts it when it goes so that late posts land nowhere.
struct TBackgroundTaskMonitor::Channel {
    QMutex mutex;
    TBackgroundTaskMonitor* target = nullptr;

    // The lock is held across both the test and invokeMethod. The destructor clears target under
    // the same lock, so the monitor cannot vanish between the two.
    template <typename F> void post(F&& f)
    {
        QMutexLocker lock(&mutex);
        if (target)
            QMetaObject::invokeMethod(target, std::forward<F>(f), Qt::QueuedConnection);
    }
};

namespace {

TBackgroundTaskMonitor::FatalErrorHook& fatalErrorHook()
{
    static TBackgroundTaskMonitor::FatalErrorHook hook;
    return hook;
}

QThreadPool& windowTaskPool()
{
    // Static so that the lambda below can use it without capturing, and so that the routine is
    // registered once, on first use.
    static QThreadPool pool;
    // A body still running when the application object goes would run on into the static
    // objects being destroyed after main (connection pools, shared datasets): the
    // application's end waits for the bodies while everything they use still stands.
    static const bool waitsAtTheEnd = [] {
        // Bounded: a body waiting on the interface thread (a message box) must not hang the end.
        qAddPostRoutine([] { pool.waitForDone(10000); });
        return true;
    }();
    Q_UNUSED(waitsAtTheEnd);
    return pool;
}

// The names of the bodies running now, each as often as it runs: what a wait that timed out
// reports.
struct RunningBodies
{
    QMutex mutex;
    QHash<QString, int> counts;
};

RunningBodies& runningBodies()
{
    static RunningBodies running;
    return running;
}

// Counts a body for exactly as long as this object lives, also when the body leaves by an
// exception. A count can exceed one because a cancelled run may still be going when its successor
// starts: two runs of one name give 2, then 1, then the entry is removed.
struct RunningBody
{
    explicit RunningBody(const QString& aName) : name(aName)
    {
        QMutexLocker lock(&runningBodies().mutex);
        ++runningBodies().counts[name];
    }
    ~RunningBody()
    {
        QMutexLocker lock(&runningBodies().mutex);
        if (--runningBodies().counts[name] <= 0)
            runningBodies().counts.remove(name);
    }
    QString name;
};

} // namespace

bool TBackgroundTaskMonitor::waitForAllBodies(int msecs)
{
    return windowTaskPool().waitForDone(msecs);
}

QStringList TBackgroundTaskMonitor::runningBodies()
{
    // The leading :: is needed: inside the member, the plain name would mean this method itself.
    QMutexLocker lock(&::runningBodies().mutex);
    QStringList names;
    for (auto it = ::runningBodies().counts.cbegin(); it != ::runningBodies().counts.cend(); ++it)
        names << it.key();
    names.sort();
    return names;
}

QString TBackgroundTask::name() const
{
    return m_state ? m_state->name : QString();
}

quint64 TBackgroundTask::generation() const
{
    return m_state ? m_state->generation : 0;
}

QVariant TBackgroundTask::param(const QString& name) const
{
    return m_state ? m_state->params.value(name) : QVariant();
}

void TBackgroundTask::cancel() const
{
    if (m_state)
        m_state->cancelled.store(true);
}

bool TBackgroundTask::isCancelled() const
{
    return m_state && m_state->cancelled.load();
}

// A null handle counts as finished, and wait agrees, so callers need no null test before waiting.
bool TBackgroundTask::isFinished() const
{
    if (!m_state)
        return true;
    QMutexLocker lock(&m_state->mutex);
    return m_state->finished;
}

bool TBackgroundTask::wait(int msecs) const
{
    if (!m_state)
        return true;
    QMutexLocker lock(&m_state->mutex);
    // The loop guards against wake-ups without a finished body. After a timeout the flag is read
    // again under the lock, so a body that ended at the last moment still counts as finished.
    while (!m_state->finished) {
        if (msecs < 0)
            m_state->finishedCondition.wait(&m_state->mutex);
        else if (!m_state->finishedCondition.wait(&m_state->mutex, QDeadlineTimer(msecs)))
            return m_state->finished;
    }
    return true;
}

TaskError TBackgroundTask::error() const
{
    if (!m_state)
        return {};
    QMutexLocker lock(&m_state->mutex);
    return m_state->error;
}

TBackgroundTaskMonitor::TBackgroundTaskMonitor(QObject* parent)
    : QObject(parent), m_channel(std::make_shared<Channel>())
{
    m_channel->target = this;
}

TBackgroundTaskMonitor::~TBackgroundTaskMonitor()
{
    {
        // Target is cut before the cancelling, so nothing a body posts on its way out is queued
        // for a dying object.
        QMutexLocker lock(&m_channel->mutex);
        m_channel->target = nullptr;
    }
    cancelAll();
}

void TTaskContext::post(int id, const QVariant& value) const
{
    auto channel = std::static_pointer_cast<TBackgroundTaskMonitor::Channel>(m_channel);
    TBackgroundTask task = m_task;
    // The lambda runs later on the monitor's thread, so it keeps its own references to channel and
    // task and tests target again at that point.
    channel->post([channel, task, id, value] {
        if (TBackgroundTaskMonitor* monitor = channel->target)
            monitor->deliverMessage(task, id, value);
    });
}

TBackgroundTask TBackgroundTaskMonitor::run(const QString& name, const QVariantMap& params,
                                            std::function<void(TTaskContext&)> body)
{
    // The old body is only told to stop and may overlap with the new one for a while. Replacing
    // its entry in m_current below is what makes it stale.
    if (TBackgroundTask previous = m_current.value(name); !previous.isNull())
        previous.cancel();

    auto state = std::make_shared<detail::BackgroundTaskState>();
    state->name = name;
    // A name seen for the first time starts at 0 in the hash, so its first run is generation 1.
    state->generation = ++m_generations[name];
    state->params = params;
    TBackgroundTask task(state);
    m_current.insert(name, task);

    std::shared_ptr<Channel> channel = m_channel;
    windowTaskPool().start([channel, task, state, body = std::move(body)] {
        TaskError error;
        try {
            // Lives inside the try block, so the name is taken off the list before finished is
            // set: whoever returns from wait no longer finds this run counted.
            const RunningBody running(task.name());
            TTaskContext context(task, channel);
            body(context);
        } catch (const Exception& e) {
            error = {e.className(), e.message(), exceptionLocationText(e)};
        } catch (const std::exception& e) {
            error = {u"std::exception"_s, exceptionMessage(e),
                     exceptionLocationText(e, task.name())};
        } catch (...) {
            // The class name must not be empty, since TaskError::isSet tests just that and the
            // hook would otherwise be skipped.
            error = {u"Exception"_s, u"未知异常"_s, QString()};
        }
        {
            // The error is stored before finished, under one lock, and both before the end is
            // posted. A slot of taskTerminated therefore finds the task finished and its error
            // complete.
            QMutexLocker lock(&state->mutex);
            state->error = error;
            state->finished = true;
            state->finishedCondition.wakeAll();
        }
        channel->post([channel, task] {
            if (TBackgroundTaskMonitor* monitor = channel->target)
                monitor->deliverEnd(task);
        });
    });
    return task;
}

TBackgroundTask TBackgroundTaskMonitor::task(const QString& name) const
{
    return m_current.value(name);
}

bool TBackgroundTaskMonitor::isRunning(const QString& name) const
{
    const TBackgroundTask t = m_current.value(name);
    return !t.isNull() && !t.isFinished();
}

void TBackgroundTaskMonitor::cancelAll()
{
    for (const TBackgroundTask& t : std::as_const(m_current))
        t.cancel();
}

void TBackgroundTaskMonitor::setFatalErrorHook(FatalErrorHook hook)
{
    fatalErrorHook() = std::move(hook);
}

// Compares the shared state, not the name or generation, so an earlier run of the same name does
// not match.
bool TBackgroundTaskMonitor::isCurrent(const TBackgroundTask& task) const
{
    return m_current.value(task.name()) == task;
}

void TBackgroundTaskMonitor::deliverMessage(const TBackgroundTask& task, int id,
                                            const QVariant& value)
{
    if (isCurrent(task) && !task.isCancelled())
        emit taskMessage(task, id, value);
}

// Unlike a message, the end is delivered for a cancelled task too, as long as no newer run has
// replaced it, so a window can tidy up after its own cancel.
void TBackgroundTaskMonitor::deliverEnd(const TBackgroundTask& task)
{
    if (!isCurrent(task))
        return;
    const TaskError error = task.error();
    if (error.isSet() && fatalErrorHook())
        fatalErrorHook()(task, error);
    emit taskTerminated(task);
}
