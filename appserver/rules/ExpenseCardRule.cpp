#include "BillMarks.h"
#include "BillStore.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ExpenseCardRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/LayoutQuery.h"
#include "store/Store.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace expense_card_rule {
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

// The boards ask for this after every clock change. Checking out a bill paid by consumption
// card needs the card checkout, which this server does not have yet: until it has, no bill is
// checked out here and the call succeeds, so a clock change is never held up by it (see
// expense-card-auto-checkout.md).
void AutoCheckoutByExpenseCard(ServerContext&, const QString&) {}

} // namespace
} // namespace expense_card_rule

void registerExpenseCardRule(RpcDispatcher& d)
{
    using namespace expense_card_rule;
    ServerClass(d)
        .method(TExpenseCardRule::GetUniqueCodeByCardID, &GetUniqueCodeByCardID)
        .method(TExpenseCardRule::GetCardIDByInternalCardID, &GetCardIDByInternalCardID)
        .method(TExpenseCardRule::SaveLog, &SaveLog)
        .method(TExpenseCardRule::GetMasterCardIdByCardId, &GetMasterCardIdByCardId)
        .method(TExpenseCardRule::GetMasterCardIdByHandBeandId, &GetMasterCardIdByHandBeandId)
        .method(TExpenseCardRule::GetClientByCardId, &GetClientByCardId)
        .method(TExpenseCardRule::CheckAllowDeleteReceives, &CheckAllowDeleteReceives)
        .method(TExpenseCardRule::AutoCheckoutByExpenseCard, &AutoCheckoutByExpenseCard);
}
