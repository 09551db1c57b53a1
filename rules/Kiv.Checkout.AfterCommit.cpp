/*
 * Runs the named follow-up steps of a committed checkout, with one shared registry holding the
 * steps, the checkout ids already run and the worker pool. Run picks the steps under the mutex and
 * executes them outside it, background ones on the pool and the others through the application's
 * event loop. A non-empty checkout id runs once until ForgetRuns clears the ids.
 */
#include "Kiv.Checkout.AfterCommit.h"

#include "Kiv.Logger.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSet>
#include <QThreadPool>

#include <exception>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct Entry
{
    QString name;
    TCheckoutAfterCommit::Step step;
    TCheckoutAfterCommit::Thread thread;
};

struct Registry
{
    std::mutex mutex;
    std::vector<Entry> steps;
    QSet<QString> ran;
    QThreadPool pool;
    // With one thread, background steps of successive checkouts never overlap and keep their
    // order.
    Registry() { pool.setMaxThreadCount(1); }
};

Registry& registry()
{
    static Registry r;
    return r;
}

// One step; what it throws is logged with the step's name and the checkout's id.
void runStep(const Entry& aEntry, const TCommittedCheckout& aCheckout)
{
    const QString where =
        u"TCheckoutAfterCommit "_s + aEntry.name + u" CheckOutID="_s + aCheckout.CheckoutID;
    // Catching per step lets the later steps still run, and keeps exceptions from escaping into
    // the pool thread or event loop.
    try {
        aEntry.step(aCheckout);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, where);
    } catch (...) {
        TKivLogger::Log(SynLogLevel::sllError, where + u" 处理失败"_s);
    }
}

} // namespace

void TCheckoutAfterCommit::Install(const QString& aName, Step aStep, Thread aThread)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (Entry& e : r.steps) {
        // A known name is replaced in place, so it keeps its position in the running order.
        if (e.name == aName) {
            e.step = std::move(aStep);
            e.thread = aThread;
            return;
        }
    }
    r.steps.push_back({aName, std::move(aStep), aThread});
}

void TCheckoutAfterCommit::Remove(const QString& aName)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.steps, [&](const Entry& e) { return e.name == aName; });
}

QStringList TCheckoutAfterCommit::Installed()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    QStringList names;
    for (const Entry& e : r.steps)
        names << e.name;
    return names;
}

bool TCheckoutAfterCommit::Run(const TCommittedCheckout& aCheckout)
{
    Registry& r = registry();
    std::vector<Entry> background;
    std::vector<Entry> ui;
    {
        std::lock_guard lock(r.mutex);
        if (!aCheckout.CheckoutID.isEmpty()) {
            // The id is recorded before any step runs, so a failed step is not repeated by a
            // second call; an empty id is never recorded and runs each time.
            if (r.ran.contains(aCheckout.CheckoutID))
                return false;
            r.ran.insert(aCheckout.CheckoutID);
        }
        // Entries are copied, so a later Install or Remove does not touch this run, and a step may
        // call them without deadlocking on the mutex.
        for (const Entry& e : r.steps)
            (e.thread == Thread::Background ? background : ui).push_back(e);
    }
    if (!background.empty()) {
        r.pool.start([steps = std::move(background), aCheckout] {
            for (const Entry& e : steps)
                runStep(e, aCheckout);
        });
    }
    if (!ui.empty()) {
        auto runAll = [steps = std::move(ui), aCheckout] {
            for (const Entry& e : steps)
                runStep(e, aCheckout);
        };
        // Queued steps run after control returns to the event loop; without an application object
        // they finish here, before Run returns.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(runAll), Qt::QueuedConnection);
        else
            runAll();
    }
    return true;
}

// Covers the pool only, not steps queued to the event loop; false means the time ran out.
bool TCheckoutAfterCommit::WaitForDone(int aMsecs)
{
    return registry().pool.waitForDone(aMsecs);
}

void TCheckoutAfterCommit::ForgetRuns()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    r.ran.clear();
}
