// TExpenseCardMoneyChangeRule: money moved from one consumption card to another. The
// station sends the two cards' new balances; the server takes them only when they are the
// balances read less and plus the moved amount (see ExpenseCard.md).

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

// One requested transfer as read from the delta: the record's F_ID, the numbers (F_CARDID) of the
// paying and receiving cards, and the amount, which is above zero once Save has accepted it.
struct Move
{
    QString id;
    QString out;
    QString in;
    Currency money;
};

void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aCardDelta,
          int& oErrorCount, QString& oMessage)
{
    QList<Move> moves;
    QString user;
    QString shop;
    // What can be judged from the delta alone is refused here, before anything is stored. The
    // exception is turned into an error count of 1 and a message, so the caller gets a normal
    // answer.
    try {
        requireInsertsOnly(aDelta, u"消费卡转账记录"_s);
        for (const PacketRow& r : rowsOf(aDelta)) {
            // A missing amount is read as zero and so fails the next test.
            const Move m{textOf(r, u"F_ID"_s), textOf(r, u"F_OutCardID"_s),
                         textOf(r, u"F_InCardID"_s), moneyOf(r, u"F_Money"_s).value_or(Currency())};
            if (m.money <= Currency())
                throw EDatabaseError(u"转账金额必须大于0"_s);
            // With the same card on both sides, the minus and the plus on its balance would cancel
            // out and the comparison below would have nothing to hold against it.
            if (m.out.isEmpty() || m.out == m.in)
                throw EDatabaseError(u"转出卡和转入卡不能相同"_s);
            moves << m;
            user = textOf(r, u"F_UserID"_s);
            shop = textOf(r, u"F_SHOPID"_s);
        }
        if (moves.isEmpty())
            throw EDatabaseError(u"没有要保存的转账记录"_s);
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    MoneySave::Options options;
    // The card log takes one user and one shop for the whole save; with several records these are
    // the values of the last one.
    options.cardLog = {user, shop, u"转账"_s};
    // Compares what the save did to the cards with what the moves call for; an exception refuses
    // the save. The moves are captured by value, so the function does not depend on the local
    // list.
    options.check = [moves](Store& store, const MoneySave::Applied& applied) {
        // Per card and column what the moves make of it.
        QMap<std::pair<QString, QString>, Currency> expected;
        for (const Move& m : moves) {
            for (const QString& number : {m.out, m.in}) {
                const std::optional<Card> c = card(store, number);
                if (!c)
                    throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(number));
                if (c->type == kMemberType)
                    throw EDatabaseError(u"会员卡[%1]不能转账"_s.arg(number));
                if (c->state == kDisabled)
                    throw EDatabaseError(u"消费卡[%1]已禁用"_s.arg(number));
            }
            // Amounts add up per card and column. Moves of 30.00 from A to B and 20.00 from A to C
            // expect -50.00 on A's balance and +50.00 on its F_MONEYOUT, while B's balance and
            // F_MONEYIN each expect +30.00.
            expected[{m.out, u"F_CANCOSTMONEY"_s}] -= m.money;
            expected[{m.out, u"F_MONEYOUT"_s}] += m.money;
            expected[{m.in, u"F_CANCOSTMONEY"_s}] += m.money;
            expected[{m.in, u"F_MONEYIN"_s}] += m.money;
        }
        QMap<std::pair<QString, QString>, Currency> made;
        for (const MoneySave::BalanceChange& c : applied.changes) {
            if (c.table != u"T_EXPENSECARD"_s)
                continue;
            // Balance changes are keyed by card number, changes of other columns by the row's
            // F_ID. The latter is translated to the card number, so that both kinds meet the keys
            // of expected; the column name is upper-cased below for the same reason.
            QString number = c.key;
            if (c.column != u"F_CANCOSTMONEY"_s) {
                QSqlQuery q =
                    store.exec(u"SELECT F_CARDID FROM T_EXPENSECARD WHERE F_ID = ?"_s, {c.key});
                number = q.next() ? q.value(0).toString() : c.key;
            }
            made[{number, c.column.toUpper()}] += c.newValue - c.oldValue;
        }
        // Finds changes that no move explains, such as a third card or another column: a key
        // missing from expected counts as zero.
        for (auto it = made.cbegin(); it != made.cend(); ++it)
            if (it.value() != expected.value(it.key()))
                throw EDatabaseError(u"消费卡[%1]的 %2 变化 %3 与转账金额不符"_s.arg(
                    it.key().first, it.key().second, it.value().toString(2)));
        // The reverse check finds moves whose card change was not sent. A net of zero needs no
        // change: with 30.00 from A to B and 30.00 from B to C, B's balance may stay untouched,
        // but its F_MONEYIN and F_MONEYOUT must each rise by 30.00.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            if (it.value() != made.value(it.key()))
                throw EDatabaseError(u"消费卡[%1]的 %2 应变化 %3"_s.arg(
                    it.key().first, it.key().second, it.value().toString(2)));
        // The balances after the move as the server holds them.
        for (const Move& m : moves) {
            // Replaces the balances the station put into the record. It runs after both
            // comparisons, so the subqueries read accepted values; with several moves, each record
            // gets the balances that result from the whole save.
            store.exec(u"UPDATE T_EXPENSECARDMONEYCHANGE SET F_OutCanCostMoney = (SELECT "
                       u"F_CANCOSTMONEY FROM T_EXPENSECARD WHERE F_CARDID = ?), "
                       u"F_InCanCostMoney = (SELECT F_CANCOSTMONEY FROM T_EXPENSECARD WHERE "
                       u"F_CARDID = ?) WHERE F_ID = ?"_s,
                       {m.out, m.in, m.id});
        }
    };
    // Transfer records and card changes go into one save, because the check needs the effect of
    // both. Errors come back in the result and are handed on unchanged.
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
    // The two time bounds are bound first, since shops appends its own values and its condition
    // stands last in the WHERE text. Both ends of the span are included.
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
