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

} // namespace

void registerExpenseCardRule(RpcDispatcher& d)
{
    ServerClass(d)
        .method(TExpenseCardRule::GetUniqueCodeByCardID, &GetUniqueCodeByCardID)
        .method(TExpenseCardRule::GetCardIDByInternalCardID, &GetCardIDByInternalCardID)
        .method(TExpenseCardRule::SaveLog, &SaveLog);
}
