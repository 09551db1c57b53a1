/*
 * Changes watch duty in a fixed order: confirm, call the server, pass it the current time through
 * UpdateWorkerByDate, then notify. A refusal at either of the first two steps ends the run, so
 * nobody is notified of a change that did not happen.
 */
#include "TheWatchRoutines.h"

#include "DateTime.h"
#include "RuleTalk.h"
#include "proxies/WorkerQueueRuleClient.h"

using namespace Qt::StringLiterals;

QString TheWatchQuestion(const TTheWatchRequest& r)
{
    // The list travels quoted for the server; people read the bare numbers.
    const QString numbers = QString(r.ShowWorkerIdLists).remove(u'\'');
    if (r.IsOnDuty)
        return u"您确定安排技师【"_s + numbers + u"】值班吗？"_s;
    // The list decides the wording: when it is empty, the question names the headship instead.
    if (!r.WorkerIdLists.isEmpty())
        return u"您确定取消技师【"_s + numbers + u"】值班吗？"_s;
    return u"您确定取消"_s + r.HeadShipName + u"技师值班吗？"_s;
}

bool UpdateTheWatch(const TTheWatchRequest& r, const std::function<void()>& aNotify)
{
    // No is the default answer.
    if (!ruleAsk(TheWatchQuestion(r), RuleDefault::No))
        return false;
    TWorkerQueueRuleClient proxy;
    const bool ok = r.IsOnDuty ? proxy.UpdateTheWatch(r.ShopId, r.WorkerIdLists, r.HeadShipId)
                               : proxy.CancelTheWatch(r.ShopId, r.WorkerIdLists, r.HeadShipId);
    if (!ok) {
        ruleTell(u"更新值班状态出错, 请您重新操作!"_s);
        return false;
    }
    proxy.UpdateWorkerByDate(Clock::currentDateTime().toString(u"hh:mm:ss"_s), r.ShopId);
    if (aNotify)
        aNotify();
    return true;
}
