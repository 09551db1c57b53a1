// TExpenseCardMoneyChangeRule: money moved from one consumption card to another. The
// station sends the two cards' new balances; the server takes them only when they are the
// balances read less and plus the moved amount (see docs/server/members.md).

#include "BillMarks.h"
#include "ExpenseCards.h"
#include "MemberReads.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ExpenseCardMoneyChangeRuleMethods.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace expense_card_money_change_rule {
namespace {

using namespace ExpenseCards;

struct Move
{
    QString id;
    QString out;
    QString in;
    Currency money;
};

const QString kTransferOperation = u"TExpenseCardMoneyChangeRule.Save"_s;

// Refuses a transfer between these cards in the transfer window's words: an unknown card,
// a member's card on either side (its money is the member's record), a disabled card, and
// more than the giving card holds (money > 0 only; inside the transaction the balances
// read are checked instead).
void refuseUnfitTransfer(Store& store, const QString& out, const QString& in, Currency money)
{
    const std::optional<Card> from = card(store, out);
    if (!from)
        throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(out));
    const std::optional<Card> to = card(store, in);
    if (!to)
        throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(in));
    if (from->type == kMemberType || to->type == kMemberType)
        throw EDatabaseError(u"不允许给会员卡转钱!"_s);
    if (from->state == kDisabled)
        throw EDatabaseError(u"消费卡[%1]处于禁用状态,请先对消费卡进行激活"_s.arg(out));
    if (to->state == kDisabled)
        throw EDatabaseError(u"不允许给禁用的消费卡转钱!"_s);
    if (money > Currency() && money > from->canCost)
        throw EDatabaseError(u"转入金额不能大于转出卡的可用金额"_s);
}

void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aCardDelta,
          int& oErrorCount, QString& oMessage)
{
    QList<Move> moves;
    QString user;
    QString shop;
    QStringList ids;
    try {
        requireInsertsOnly(aDelta, u"消费卡转账记录"_s);
        for (const PacketRow& r : rowsOf(aDelta)) {
            const Move m{textOf(r, u"F_ID"_s), textOf(r, u"F_OutCardID"_s),
                         textOf(r, u"F_InCardID"_s), moneyOf(r, u"F_Money"_s).value_or(Currency())};
            if (m.id.isEmpty())
                throw EDatabaseError(u"转账记录没有编号"_s);
            if (m.money <= Currency())
                throw EDatabaseError(u"转入金额必须大于0"_s);
            if (m.out.isEmpty() || m.out == m.in)
                throw EDatabaseError(u"转出卡和转入卡不能相同"_s);
            moves << m;
            ids << m.id;
            user = textOf(r, u"F_UserID"_s);
            shop = textOf(r, u"F_SHOPID"_s);
        }
        if (moves.isEmpty())
            throw EDatabaseError(u"没有要保存的转账记录"_s);
        // A repeat is answered before the balances it lowered are read again.
        if (MoneySave::isDone(ctx.store, kTransferOperation, ids.join(u','))) {
            oErrorCount = 0;
            oMessage = MoneySave::kAlreadyDone;
            return;
        }
        for (const Move& m : moves)
            refuseUnfitTransfer(ctx.store, m.out, m.in, m.money);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    MoneySave::Options options;
    // The transfer rows' ids are the operation's: a retry after a lost answer is done.
    options.operationKind = kTransferOperation;
    options.operationId = ids.join(u',');
    options.cardLog = {user, shop, u"转账"_s};
    options.check = [moves](Store& store, const MoneySave::Applied& applied) {
        // Per card and column what the moves make of it.
        QMap<std::pair<QString, QString>, Currency> expected;
        for (const Move& m : moves) {
            // Read again inside the transaction: a card disabled meanwhile is refused.
            refuseUnfitTransfer(store, m.out, m.in, Currency());
            expected[{m.out, u"F_CANCOSTMONEY"_s}] -= m.money;
            expected[{m.out, u"F_MONEYOUT"_s}] += m.money;
            expected[{m.in, u"F_CANCOSTMONEY"_s}] += m.money;
            expected[{m.in, u"F_MONEYIN"_s}] += m.money;
        }
        QMap<std::pair<QString, QString>, Currency> made;
        for (const MoneySave::BalanceChange& c : applied.changes) {
            if (c.table != u"T_EXPENSECARD"_s)
                continue;
            QString number = c.key;
            if (c.column != u"F_CANCOSTMONEY"_s) {
                QSqlQuery q =
                    store.exec(u"SELECT F_CARDID FROM T_EXPENSECARD WHERE F_ID = ?"_s, {c.key});
                number = q.next() ? q.value(0).toString() : c.key;
            }
            made[{number, c.column.toUpper()}] += c.newValue - c.oldValue;
        }
        for (auto it = made.cbegin(); it != made.cend(); ++it)
            if (it.value() != expected.value(it.key()))
                throw EDatabaseError(u"消费卡[%1]的 %2 变化 %3 与转账金额不符"_s.arg(
                    it.key().first, it.key().second, it.value().toString(2)));
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (it.value() != made.value(it.key()))
                throw EDatabaseError(u"消费卡[%1]的 %2 应变化 %3"_s.arg(
                    it.key().first, it.key().second, it.value().toString(2)));
        // The balances before the move as the server held them (the list shows them as
        // "转出前" and "转入前"), whatever the station read.
        QMap<QString, Currency> before;
        for (const MoneySave::BalanceChange& c : applied.changes)
            if (c.table == u"T_EXPENSECARD"_s && c.column == u"F_CANCOSTMONEY"_s &&
                !before.contains(c.key))
                before.insert(c.key, c.oldValue);
        for (const Move& m : moves) {
            store.exec(u"UPDATE T_EXPENSECARDMONEYCHANGE SET F_OutCanCostMoney = ?, "
                       u"F_InCanCostMoney = ? WHERE F_ID = ?"_s,
                       {store.driver().moneyValue(before.value(m.out)),
                        store.driver().moneyValue(before.value(m.in)), m.id});
        }
    };
    const MoneySave::Result r =
        MoneySave::save(ctx.store,
                        QList<DeltaSave::ChangeSetRow>{{u"T_EXPENSECARDMONEYCHANGE"_s, aDelta},
                                                       {u"T_EXPENSECARD"_s, aCardDelta}},
                        options);
    oErrorCount = r.errorCount;
    oMessage = r.message;
}

OleVariant GetBetweenDate(ServerContext& ctx, const QString& aStartDate, const QString& aEndDate,
                          const QString& aShopId)
{
    QVariantList binds{MemberReads::at(ctx.store, aStartDate, false),
                       MemberReads::at(ctx.store, aEndDate, true)};
    const QString shops = MemberReads::shops(TExpenseCardMoneyChangeRule::GetBetweenDate,
                                             u"F_SHOPID"_s, aShopId, binds);
    return BillMarks::tableRows(ctx, u"T_EXPENSECARDMONEYCHANGE"_s,
                                u"F_DateTime >= ? AND F_DateTime <= ? AND "_s + shops, binds,
                                u"F_DateTime, F_ID"_s);
}

} // namespace
} // namespace expense_card_money_change_rule

void registerExpenseCardMoneyChangeRule(RpcDispatcher& d)
{
    using namespace expense_card_money_change_rule;
    namespace M = TExpenseCardMoneyChangeRule;
    ServerClass(d).method(M::Save, &Save).method(M::GetBetweenDate, &GetBetweenDate);
}
