/*
 * Runs named bodies on worker threads through TBackgroundTaskMonitor, with real threads and a real
 * Qt event loop. A body posts messages or throws; the monitor's signals bring its messages and its
 * end back to the test's thread, where the fixture records them. Semaphores hold a body at a known
 * point, so that superseding it or destroying its monitor happens while it still runs. Queued
 * deliveries need a turning event loop, so the tests turn it before they count what arrived.
 */
#include "BackgroundTask.h"

#include "Exception.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSemaphore>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

struct Received {
    QList<std::pair<int, QVariant>> messages;
    QList<TBackgroundTask> ended;
    // Runs parallel to messages: threads[i] is the thread on which the handler for messages[i]
    // ran.
    QList<Qt::HANDLE> threads;
};

class BackgroundTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The monitor is also the context object, so Qt runs the handler in the thread the monitor
        // lives in, and got needs no lock.
        QObject::connect(&monitor, &TBackgroundTaskMonitor::taskMessage, &monitor,
                         [this](const TBackgroundTask&, int id, const QVariant& value) {
                             got.messages.append({id, value});
                             got.threads.append(QThread::currentThreadId());
                         });
        QObject::connect(&monitor, &TBackgroundTaskMonitor::taskTerminated, &monitor,
                         [this](const TBackgroundTask& task) { got.ended.append(task); });
    }
    // The hook is static and outlives a test, while a test's hook may capture its locals by
    // reference; clearing it keeps a later failure from calling into a dead frame.
    void TearDown() override { TBackgroundTaskMonitor::setFatalErrorHook({}); }

    // Runs the event loop until n tasks have ended (or a second has passed).
    void waitForEnds(qsizetype n)
    {
        QEventLoop loop;
        QTimer timer;
        // Polls instead of quitting from the signal, so a count reached before the loop starts is
        // noticed on the first tick.
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            if (got.ended.size() >= n)
                loop.quit();
        });
        timer.start(1);
        // Ends the loop even when no task ends; the caller's check of the count then fails instead
        // of the test hanging.
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
    }

    TBackgroundTaskMonitor monitor;
    Received got;
};

} // namespace

TEST_F(BackgroundTaskTest, MessagesArriveInOrderOnTheUiThreadThenTheEnd)
{
    const TBackgroundTask task =
        monitor.run(u"LoadDataSource"_s, {{u"ShopID"_s, u"001"_s}}, [](TTaskContext& ctx) {
            // The parameter is read on the worker and joined with the index, so message 7 carries
            // "0017". A lost, repeated or reordered message shows at its index.
            for (int i = 0; i < 50; ++i)
                ctx.post(i, QString(ctx.param(u"ShopID"_s).toString() + QString::number(i)));
        });
    EXPECT_EQ(task.name(), u"LoadDataSource"_s);
    waitForEnds(1);
    ASSERT_EQ(got.messages.size(), 50);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(got.messages[i].first, i);
        EXPECT_EQ(got.messages[i].second.toString(), u"001"_s + QString::number(i));
        EXPECT_EQ(got.threads[i], QThread::currentThreadId());
    }
    ASSERT_EQ(got.ended.size(), 1);
    EXPECT_EQ(got.ended[0], task);
    EXPECT_FALSE(task.error().isSet());
    EXPECT_TRUE(task.isFinished());
}

TEST_F(BackgroundTaskTest, ExceptionsStayOnTheWorkerAndReachTheHookThenTheEnd)
{
    QStringList hooked;
    // Captures hooked by reference; the waits below keep the list alive while the hook can run.
    TBackgroundTaskMonitor::setFatalErrorHook(
        [&](const TBackgroundTask& task, const TaskError& error) {
            // The hook runs before the task's end is delivered.
            EXPECT_EQ(got.ended.size(), hooked.size());
            hooked.append(task.name() + u'|' + error.className + u'|' + error.message);
        });
    monitor.run(u"A"_s, {}, [](TTaskContext&) { throw EDatabaseError(u"表不存在"_s); });
    // Waiting after each run fixes the order of the hook calls and ends, which separate workers
    // would not guarantee.
    waitForEnds(1);
    monitor.run(u"B"_s, {}, [](TTaskContext&) { throw std::runtime_error("boom"); });
    waitForEnds(2);
    // A thrown value that is no exception object still reaches the hook, under a general class
    // name and message.
    monitor.run(u"C"_s, {}, [](TTaskContext&) { throw 42; });
    waitForEnds(3);
    EXPECT_EQ(hooked, (QStringList{u"A|EDatabaseError|表不存在"_s, u"B|std::exception|boom"_s,
                                   u"C|Exception|未知异常"_s}));
    ASSERT_EQ(got.ended.size(), 3);
    EXPECT_EQ(got.ended[0].error().className, u"EDatabaseError"_s);
}

TEST_F(BackgroundTaskTest, ANewRunOfTheSameNameMakesTheOldOneStale)
{
    // Holds the first body until the second run has superseded it, so its post surely comes from a
    // stale task.
    QSemaphore release;
    const TBackgroundTask first = monitor.run(u"Load"_s, {}, [&](TTaskContext& ctx) {
        release.acquire();
        ctx.post(1, u"old"_s);
    });
    const TBackgroundTask second =
        monitor.run(u"Load"_s, {}, [](TTaskContext& ctx) { ctx.post(2, u"new"_s); });
    EXPECT_TRUE(first.isCancelled());
    EXPECT_FALSE(second.isCancelled());
    EXPECT_EQ(second.generation(), first.generation() + 1);
    release.release();
    // The old body must be through its post before the events are processed; otherwise the counts
    // below could pass merely because the message was not sent yet.
    ASSERT_TRUE(first.wait(2000));
    waitForEnds(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(got.messages.size(), 1);
    EXPECT_EQ(got.messages[0].second.toString(), u"new"_s);
    // Only the new task's end is delivered: a superseded task loses its end as well as its
    // messages.
    ASSERT_EQ(got.ended.size(), 1);
    EXPECT_EQ(got.ended[0], second);
    EXPECT_EQ(monitor.task(u"Load"_s), second);
}

TEST_F(BackgroundTaskTest, CancelStopsACooperativeBodyAndDropsItsLaterMessages)
{
    QSemaphore started;
    const TBackgroundTask task = monitor.run(u"Poll"_s, {}, [&](TTaskContext& ctx) {
        started.release();
        while (!ctx.isCancelled())
            QThread::msleep(1);
        ctx.post(9, u"late"_s);
    });
    // Makes sure the body has begun, so that cancel reaches a running loop and not a task still
    // waiting to start.
    started.acquire();
    EXPECT_TRUE(monitor.isRunning(u"Poll"_s));
    task.cancel();
    EXPECT_TRUE(task.wait());
    waitForEnds(1);
    EXPECT_TRUE(got.messages.isEmpty());
    // Unlike a superseded task, one cancelled by hand still reports its end; only the message
    // posted after the cancel is dropped.
    EXPECT_EQ(got.ended.size(), 1);
    EXPECT_FALSE(monitor.isRunning(u"Poll"_s));
}

TEST(BackgroundTask, AMonitorGoneBeforeItsTaskEndsReceivesNothingAndCancelsIt)
{
    QSemaphore release;
    TBackgroundTask task;
    bool delivered = false;
    {
        // The monitor is destroyed while the body is blocked on release, so its destructor must
        // not wait for the body: the semaphore is freed only after this scope.
        TBackgroundTaskMonitor monitor;
        QObject::connect(&monitor, &TBackgroundTaskMonitor::taskTerminated,
                         [&](const TBackgroundTask&) { delivered = true; });
        task = monitor.run(u"X"_s, {}, [&](TTaskContext& ctx) {
            release.acquire();
            ctx.post(1);
        });
    }
    EXPECT_TRUE(task.isCancelled());
    release.release();
    // Also keeps release alive until the body, which holds it by reference, has finished.
    ASSERT_TRUE(task.wait(2000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(delivered);
}

// A body that outlives its window is still waited for, and a wait that gives up names it.
TEST(BackgroundTask, TheWaitForAllBodiesOutlastsTheirMonitorsAndNamesTheRunningOnes)
{
    QSemaphore release;
    {
        TBackgroundTaskMonitor monitor;
        monitor.run(u"余额读取"_s, {}, [&](TTaskContext&) { release.acquire(); });
    }
    // The body is still blocked, so this wait must run out and return false.
    EXPECT_FALSE(TBackgroundTaskMonitor::waitForAllBodies(50));
    EXPECT_TRUE(TBackgroundTaskMonitor::runningBodies().contains(u"余额读取"_s));
    release.release();
    EXPECT_TRUE(TBackgroundTaskMonitor::waitForAllBodies(2000));
    EXPECT_TRUE(TBackgroundTaskMonitor::runningBodies().isEmpty());
}
