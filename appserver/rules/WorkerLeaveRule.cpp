#include "Rules.h"

#include "DateTime.h"
#include "core/ServerContext.h"
#include "methods/WorkerLeaveRuleMethods.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

// A worker (archive id) is away while a leave of his has begun and has not been closed by
// his report back (F_ENDLEAVETIME), also when its planned end has passed.
bool GetIsWorkerInLeave(ServerContext& ctx, const QString& aWorkerID)
{
    const QVariant now = storeValue(ctx.store.driver(),
                                    OleVariant(TDateTime::fromDateTime(Clock::currentDateTime())),
                                    CatalogueFieldType::DateTime);
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_LEAVE WHERE F_WORKERID = ? "
                                 u"AND F_ENDLEAVETIME IS NULL "
                                 u"AND (F_BEGINTIME IS NULL OR F_BEGINTIME <= ?)"_s,
                                 {aWorkerID, now});
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

void registerWorkerLeaveRule(RpcDispatcher& d)
{
    ServerClass(d).method(TWorkerLeaveRule::GetIsWorkerInLeave, &GetIsWorkerInLeave);
}
