/*
 * Keeps a process-wide list of named steps and runs those of one road after a checkout is stored,
 * once per road and non-empty checkout id until that id is forgotten. Run copies the matching
 * steps under the lock and hands them out after releasing it: the background ones as one task to a
 * single worker thread, the others to the event loop of the application's thread. What a step
 * throws is logged, so the next step still runs.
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
    TCheckoutRoad road;
};

// The key of one run: the road and the checkout id.
QString runKey(TCheckoutRoad aRoad, const QString& aCheckoutID)
{
    // The bar ends the road number: Pro with id C7 gives "1|C7", and ForgetRuns can match on "1|"
    // without touching another road.
    return QString::number(int(aRoad)) + u'|' + aCheckoutID;
}

struct Registry
{
    std::mutex mutex;
    std::vector<Entry> steps;
    QSet<QString> ran;
    QThreadPool pool;
    // One thread makes the tasks of successive checkouts run one after another, not just the steps
    // within a task.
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
    try {
        aEntry.step(aCheckout);
    } catch (const std::exception& e) {
        TKivLogger::LogException(e, where);
    } catch (...) {
        TKivLogger::Log(SynLogLevel::sllError, where + u" 处理失败"_s);
    }
}

} // namespace

void TCheckoutAfterCommit::Install(const QString& aName, Step aStep, Thread aThread,
                                   TCheckoutRoad aRoad)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (Entry& e : r.steps) {
        if (e.name == aName) {
            e.step = std::move(aStep);
            e.thread = aThread;
            e.road = aRoad;
            return;
        }
    }
    r.steps.push_back({aName, std::move(aStep), aThread, aRoad});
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
    // Copies, so that the steps run without the lock and may themselves call Install or Remove.
    std::vector<Entry> background;
    std::vector<Entry> ui;
    {
        std::lock_guard lock(r.mutex);
        // A checkout without an id is not remembered and runs its steps on each call.
        if (!aCheckout.CheckoutID.isEmpty()) {
            const QString key = runKey(aCheckout.Road, aCheckout.CheckoutID);
            if (r.ran.contains(key))
                return false;
            // Marked before the steps run, so a step that failed is not repeated by a second call.
            r.ran.insert(key);
        }
        for (const Entry& e : r.steps)
            if (e.road == aCheckout.Road)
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
        // Without an application object there is no event loop to queue to, so the steps run here
        // before Run returns.
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, std::move(runAll), Qt::QueuedConnection);
        else
            runAll();
    }
    return true;
}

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

void TCheckoutAfterCommit::ForgetRuns(TCheckoutRoad aRoad)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    const QString prefix = runKey(aRoad, QString());
    for (auto it = r.ran.begin(); it != r.ran.end();)
        it = it->startsWith(prefix) ? r.ran.erase(it) : ++it;
}
