/*
 * Finds the master card of a slave card with one query on T_MASTERSLAVERELATION and offers that
 * look-up to the dispatcher.
 */
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/MasterSlaveRelationRuleMethods.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace master_slave_relation_rule {
namespace {

QString GetMasterIDBySlaveID(ServerContext& ctx, const QString& aSlaveID)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_MasterCARDID FROM T_MASTERSLAVERELATION WHERE F_SlaveCARDID = ? ORDER BY F_ID"_s,
        {aSlaveID});
    // When a slave card has several rows, the lowest F_ID wins; a card without one gives a null
    // string, not an error.
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace
} // namespace master_slave_relation_rule

void registerMasterSlaveRelationRule(RpcDispatcher& d)
{
    using namespace master_slave_relation_rule;
    ServerClass(d)
        .method(TMasterSlaveRelationRule::GetMasterIDBySlaveID, &GetMasterIDBySlaveID);
}
