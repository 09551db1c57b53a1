#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ExpenseCardRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace {

QString firstText(ServerContext& ctx, const QString& sql, const QVariantList& binds)
{
    QSqlQuery q = ctx.store.exec(sql, binds);
    return q.next() ? q.value(0).toString() : QString();
}

QString GetUniqueCodeByCardID(ServerContext& ctx, const QString& aCardID)
{
    return firstText(ctx, u"SELECT F_UniqueCode FROM T_EXPENSECARD WHERE F_ID = ?"_s, {aCardID});
}

QString GetCardIDByInternalCardID(ServerContext& ctx, const QString& aInternalCardID)
{
    if (aInternalCardID.isEmpty())
        return QString();
    return firstText(ctx,
                     u"SELECT F_ID FROM T_EXPENSECARD WHERE F_INTERNALCARDID = ? ORDER BY F_ID"_s,
                     {aInternalCardID});
}

void SaveLog(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_EXPENSECARDLOG"_s, aDelta, oErrorCount, oMessage);
}

// Bills of the consumption-card road may be deleted while they are open; none of them
// carries card money the deletion would have to give back, so the answer holds no card rows
// (an empty packet of the card table). A bill that is missing or settled is refused.
OleVariant CheckAllowDeleteReceives(ServerContext& ctx, const QString& aReceiveIDs,
                                    int& oErrorCount, QString& oMessage)
{
    oErrorCount = 0;
    oMessage.clear();
    QStringList refused;
    const QStringList ids = BillStore::idList(aReceiveIDs);
    for (const QString& id : ids) {
        QSqlQuery q = ctx.store.exec(
            u"SELECT F_CHECKOUTID FROM T_RECEIVE WHERE F_ID = ?"_s, {id});
        if (!q.next())
            refused << u"接待单[%1]不存在"_s.arg(id);
        else if (!q.value(0).toString().trimmed().isEmpty())
            refused << u"接待单[%1]已经结帐"_s.arg(id);
    }
    if (ids.isEmpty())
        refused << u"没有要删除的接待单"_s;
    if (!refused.isEmpty()) {
        oErrorCount = int(refused.size());
        oMessage = refused.join(u'\n');
        return OleVariant();
    }
    return BillMarks::tableRows(ctx, u"T_EXPENSECARD"_s, u"1 = 0"_s, {}, u"F_ID"_s);
}

} // namespace

void registerExpenseCardRule(RpcDispatcher& d)
{
    ServerClass(d)
        .method(TExpenseCardRule::GetUniqueCodeByCardID, &GetUniqueCodeByCardID)
        .method(TExpenseCardRule::GetCardIDByInternalCardID, &GetCardIDByInternalCardID)
        .method(TExpenseCardRule::SaveLog, &SaveLog)
        .method(TExpenseCardRule::CheckAllowDeleteReceives, &CheckAllowDeleteReceives);
}
