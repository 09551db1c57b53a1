/*
 * Walks the plan in order and turns each action into calls on the host. runActions and runPush
 * call each other, so a Push action runs its whole list before the next action starts. Nothing is
 * caught here, so an exception stops the run at that action.
 */
#include "DownloadRunner.h"

#include "Exception.h"

using namespace Qt::StringLiterals;

void TDownloadRunner::runActions(IDownloadHost& host, const QList<DownloadAction>& actions)
{
    for (const DownloadAction& a : actions) {
        // The condition is checked before anything else, so a skipped action causes no lookup and
        // no fetch.
        if (!a.onlyWhen.isEmpty() && !host.shopParameterSet(a.onlyWhen))
            continue;
        switch (a.kind) {
        case DownloadAction::Kind::Load: {
            const CatalogueDataSet* ds = Catalogue::instance().find(a.module, a.dataSet);
            if (!ds)
                throw EConvertError(u"数据集 %1 不在目录中"_s.arg(a.dataSet));
            const OleVariant packet = host.fetch(*ds);
            host.replace(a, packet);
            break;
        }
        case DownloadAction::Kind::Copy:
            host.copy(a);
            break;
        case DownloadAction::Kind::Push:
            runPush(host, a.push);
            break;
        case DownloadAction::Kind::Special:
            host.special(a);
            break;
        }
    }
}

void TDownloadRunner::runPush(IDownloadHost& host, const QString& method)
{
    // An unknown method has an empty list and does nothing.
    runActions(host, DownloadPlan::push(method));
}

void TDownloadRunner::run(IDownloadHost& host)
{
    for (const DownloadStep& step : DownloadPlan::steps()) {
        if (!step.status.isEmpty())
            host.showStatus(step.status);
        runActions(host, step.actions);
    }
}
