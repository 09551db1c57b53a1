#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ExpenseCardRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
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

// A slave card is paid by its master; any other card is its own master. An unknown card has
// none, so two bills with unknown cards never pass for one card's bills.
QString GetMasterCardIdByCardId(ServerContext& ctx, const QString& pvCardId)
{
    const QString card = pvCardId.trimmed();
    if (card.isEmpty())
        return QString();
    const QString master = firstText(
        ctx, u"SELECT F_MasterCARDID FROM T_MASTERSLAVERELATION WHERE F_SlaveCARDID = ? "
             u"ORDER BY F_ID"_s,
        {card});
    if (!master.isEmpty())
        return master;
    return firstText(ctx, u"SELECT F_CARDID FROM T_EXPENSECARD WHERE F_CARDID = ?"_s, {card});
}

QString GetMasterCardIdByHandBeandId(ServerContext& ctx, const QString& pvHandBeandId)
{
    return GetMasterCardIdByCardId(
        ctx, firstText(ctx, u"SELECT F_BindExpenseCardID FROM T_HANDBRAND WHERE F_ID = ?"_s,
                       {pvHandBeandId}));
}

// A member-type card stands for the member whose id is the card number.
OleVariant GetClientByCardId(ServerContext& ctx, const QString& pvCardId, int& oErrorCount)
{
    const QString member =
        firstText(ctx, u"SELECT F_CARDID FROM T_EXPENSECARD WHERE F_CARDID = ? AND F_TYPE = ?"_s,
                  {pvCardId.trimmed(), u"会员"_s});
    const CatalogueDataSet& layout = LayoutQuery::layout(u"TCdsDSSM"_s, u"cdsClient"_s);
    const LayoutRows rows = LayoutQuery::select(ctx.store.database(), layout, u"F_ID = ?"_s,
                                                {member.isEmpty() ? QVariant() : member});
    oErrorCount = rows.rows.isEmpty() ? 1 : 0;
    return OleVariant(packetOf(rows));
}

} // namespace

void registerExpenseCardRule(RpcDispatcher& d)
{
    ServerClass(d)
        .method(TExpenseCardRule::GetUniqueCodeByCardID, &GetUniqueCodeByCardID)
        .method(TExpenseCardRule::GetCardIDByInternalCardID, &GetCardIDByInternalCardID)
        .method(TExpenseCardRule::SaveLog, &SaveLog)
        .method(TExpenseCardRule::GetMasterCardIdByCardId, &GetMasterCardIdByCardId)
        .method(TExpenseCardRule::GetMasterCardIdByHandBeandId, &GetMasterCardIdByHandBeandId)
        .method(TExpenseCardRule::GetClientByCardId, &GetClientByCardId);
}
