// TExpenseSupplementRule: recharges and refunds of consumption cards with their payment
// rows. The balances are the server's: a recharge adds the record's money to the card, a
// refund pays the whole balance out and disables the card (see docs/server/members.md).

#include "BillMarks.h"
#include "BillStore.h"
#include "ExpenseCards.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/ExpenseSupplementRuleMethods.h"
#include "store/MoneySave.h"
#include "store/QueryPacket.h"
#include "store/Store.h"

#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace expense_supplement_rule {
namespace {

using namespace ExpenseCards;
using T = CatalogueFieldType;

// These two texts are the F_TYPE values a record may carry: Save compares the sent type with them
// and refuses anything else. They are also the stored text that GetVPaymentByDateAndType filters
// on through aType, so a changed spelling would no longer match the rows already in the table.
const QString kRecharge = u"充值"_s;
const QString kRefund = u"退款"_s;

// The id is trimmed before it is bound, so blanks around a station's value do not hide the record.
// An id without a record simply selects no rows.
OleVariant GetByID(ServerContext& ctx, const QString& aSupplementID)
{
    return BillMarks::tableRows(ctx, u"T_EXPENSESUPPLEMENT"_s, u"F_ID = ?"_s,
                                {aSupplementID.trimmed()}, u"F_ID"_s);
}

// The change of one card column the set made; zero when it made none.
Currency changeOf(const MoneySave::Applied& applied, const QString& card, const QString& column)
{
    // Differences are added up rather than the last one taken, because a set may change the same
    // column more than once: 100 to 150 and then 150 to 130 gives 50 - 20 = 30.
    Currency d;
    for (const MoneySave::BalanceChange& c : applied.changes)
        if (c.table == u"T_EXPENSECARD"_s && c.column.compare(column, Qt::CaseInsensitive) == 0 &&
            (column != u"F_CANCOSTMONEY"_s ? true : c.key == card))
            d += c.newValue - c.oldValue;
    return d;
}

// Works in two stages. The first reads the packets and refuses what can be judged from them alone;
// the second is options.check, which MoneySave::save calls with the changes it applied and which
// compares them with the record. The station sends the card's new balance itself in
// aExpenseCardDelta, so the check is what ties that balance to the record and its payments.
void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aExpenseCardDelta,
          const OleVariant& aPaymentDelta, const QString& aCardID, bool IsMaster, int& oErrorCount,
          QString& oMessage)
{
    oErrorCount = 0;
    oMessage.clear();
    MoneySave::Options options;
    try {
        // Records and payments may only be added. An edit or deletion of a stored one would change
        // the history without a matching move of the card's balance.
        requireInsertsOnly(aDelta, u"充值记录"_s);
        requireInsertsOnly(aPaymentDelta, u"付款记录"_s);
        const QList<PacketRow> records = rowsOf(aDelta);
        // The check compares one amount with one card and one payment total, so a set with two
        // records, or with none, could not be matched and is refused here.
        if (records.size() != 1)
            throw EDatabaseError(u"一次只能保存一条充值或退款记录"_s);
        const PacketRow record = records.first();
        const QString id = textOf(record, u"F_ID"_s);
        const QString number = textOf(record, u"F_ExpenseCardID"_s);
        const QString type = textOf(record, u"F_TYPE"_s);
        // A missing or Null amount becomes zero. A recharge of zero is refused later, while a
        // refund of zero fits only a card whose balance did not move.
        const Currency money = moneyOf(record, u"F_Money"_s).value_or(Currency());
        if (type != kRecharge && type != kRefund)
            throw EDatabaseError(u"充值记录的类型必须是\"充值\"或\"退款\""_s);
        // aCardID is compared for a refund only, and an empty one skips the comparison. The card
        // worked on is in both cases the one named in the record, never aCardID.
        if (type == kRefund && !aCardID.trimmed().isEmpty() && aCardID.trimmed() != number)
            throw EDatabaseError(u"退款记录的消费卡与消费卡[%1]不符"_s.arg(aCardID.trimmed()));
        // Every payment row moves money one way: a negative one would let the rows add up
        // while more is paid out than the card holds.
        Currency paid;
        // A missing amount counts as zero and is refused like a negative one. Without payment rows
        // paid stays zero, which a recharge cannot match but a refund of an already empty card
        // can.
        for (const PacketRow& p : rowsOf(aPaymentDelta)) {
            const Currency m = moneyOf(p, u"F_MONEY"_s).value_or(Currency());
            if (m <= Currency())
                throw EDatabaseError(u"付款金额必须大于0"_s);
            paid += m;
        }
        options.operationKind = u"TExpenseSupplementRule.Save"_s;
        // The record's own id identifies the operation, so the same record sent again after a lost
        // answer is recognised as done and does not move the balance a second time.
        options.operationId = id;
        options.cardLog = {textOf(record, u"F_USERID"_s), textOf(record, u"F_SHOPID"_s), type};
        // The captures must be copies: number, type, money and paid are locals of the try block
        // and are gone by the time MoneySave::save runs this lambda further down.
        options.check = [=](Store& store, const MoneySave::Applied& applied) {
            // The card is read here and not before the save, so its state and balance are those
            // after the deltas were applied. The refund test for an empty, disabled card depends
            // on that.
            const std::optional<Card> c = card(store, number);
            if (!c)
                throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(number));
            if (c->type == kMemberType)
                throw EDatabaseError(u"会员卡不允许在此充值或退款!"_s);
            const Currency moved = changeOf(applied, number, u"F_CANCOSTMONEY"_s);
            // changeOf looks at the record's card alone for the balance, so a balance change of
            // some other card in the set would go unnoticed. This loop refuses such a set.
            for (const MoneySave::BalanceChange& ch : applied.changes)
                if (ch.table == u"T_EXPENSECARD"_s && ch.column == u"F_CANCOSTMONEY"_s &&
                    ch.key != number)
                    throw EDatabaseError(
                        u"消费卡[%1]不在这次%2中, 不能改变余额"_s.arg(ch.key, type));
            // For a recharge four figures must agree: the record's money, the rise of the balance,
            // the rise of the recharge total and the sum of the payments. A recharge of 100.00 on
            // a card holding 20.00 needs a balance of 120.00, a total raised by 100.00 and
            // payments such as 60.00 + 40.00.
            if (type == kRecharge) {
                if (money <= Currency())
                    throw EDatabaseError(u"充值金额必须大于0"_s);
                // A slave card is paid for by its master, so money put on the slave itself would
                // not be what its purchases draw on. The refusal names the master through payerOf.
                if (relationOfSlave(store, number))
                    throw EDatabaseError(u"消费卡[%1]是从卡, 请充值到主卡[%2]"_s.arg(
                        number, payerOf(store, number)));
                if (c->state == kDisabled)
                    throw EDatabaseError(u"消费卡[%1]已禁用"_s.arg(number));
                if (moved != money)
                    throw EDatabaseError(u"消费卡[%1]的余额变化 %2 与充值金额 %3 不符"_s.arg(
                        number, moved.toString(2), money.toString(2)));
                if (changeOf(applied, number, u"F_SUPPLEMENTTOTALMONEY"_s) != money)
                    throw EDatabaseError(u"消费卡[%1]的充值总额变化与充值金额不符"_s.arg(number));
                if (paid != money)
                    throw EDatabaseError(u"付款合计 %1 与充值金额 %2 不符"_s.arg(
                        paid.toString(2), money.toString(2)));
                return;
            }
            // A refund pays out what the card holds and leaves it empty and disabled; a card
            // still lent to a guest on a hand tag, or with bills not checked out, keeps it.
            QSqlQuery tag = store.exec(u"SELECT F_SHOWID FROM T_HANDBRAND WHERE "
                                       u"F_BindExpenseCardID = ? ORDER BY F_SHOWID"_s,
                                       {number});
            if (tag.next())
                throw EDatabaseError(
                    u"未解绑[%1]手牌,不允许退款,请先解绑手牌!"_s.arg(tag.value(0).toString()));
            // The result is released before the next statement runs on the same connection; the
            // bill count below does the same.
            tag.finish();
            QSqlQuery open = store.exec(u"SELECT COUNT(*) FROM T_RECEIVE WHERE "_s +
                                            BillStore::openBill() + u" AND F_ExpenseCardID = ?"_s,
                                        {number});
            if (open.next() && open.value(0).toInt() > 0)
                throw EDatabaseError(u"消费卡[%1] 有未转为结账的单子, 不允许退款!"_s.arg(number));
            open.finish();
            // Both conditions are tested on the stored card, so a refund of part of the balance is
            // refused, and so is one that leaves the card usable.
            if (c->canCost != Currency() || c->state != kDisabled)
                throw EDatabaseError(
                    u"退款后消费卡[%1]的余额必须为0且状态为\"禁用\""_s.arg(number));
            // moved is negative for a refund, so it is turned round before the comparison: a
            // balance going from 80.00 to 0 gives moved = -80.00, and the record and its payments
            // must both say 80.00.
            if (money != Currency() - moved)
                throw EDatabaseError(u"退款金额 %1 与消费卡[%2]的余额 %3 不符"_s.arg(
                    money.toString(2), number, (Currency() - moved).toString(2)));
            if (paid != money)
                throw EDatabaseError(
                    u"付款合计 %1 与退款金额 %2 不符"_s.arg(paid.toString(2), money.toString(2)));
            // Comes last, after every refusal above. With IsMaster all relations under this master
            // go, so its slaves stand alone afterwards; otherwise just the card's own tie to its
            // master is removed.
            store.exec(IsMaster ? u"DELETE FROM T_MASTERSLAVERELATION WHERE F_MasterCARDID = ?"_s
                                : u"DELETE FROM T_MASTERSLAVERELATION WHERE F_SlaveCARDID = ?"_s,
                       {number});
        };
    } catch (const std::exception& e) {
        // Packets that cannot be read and the refusals of the first stage end here as one counted
        // error, before anything was stored. Refusals thrown inside the check are reported through
        // the result of MoneySave::save instead.
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    const MoneySave::Result r = MoneySave::save(
        ctx.store,
        QList<DeltaSave::ChangeSetRow>{{u"T_EXPENSESUPPLEMENT"_s, aDelta},
                                       {u"T_EXPENSECARD"_s, aExpenseCardDelta},
                                       {u"T_EXPENSESUPPLEMENTPAYMENT"_s, aPaymentDelta}},
        options);
    oErrorCount = r.errorCount;
    // A repeat of a stored operation is answered with an empty message, so the station sees a
    // plain success.
    oMessage = r.alreadyDone ? QString() : r.message;
}

OleVariant GetVPaymentByDateAndType(ServerContext& ctx, const QString& aStartDate,
                                    const QString& aEndDate, const QString& aType,
                                    const QString& aShopID)
{
    // One row per payment row of a record: the record's total and the row's amount under
    // names of their own (field names are matched without regard to case).
    static const CatalogueField fields[] = {
        queryText(u"F_ExpenseSupplementID", 20),
        queryText(u"F_ExpenseCardID", 20),
        queryTyped(u"F_MONEYSUM", T::Decimal, 15, 2),
        queryText(u"F_SUPPLEMENTTYPE", 200),
        queryTyped(u"F_DATETIME", T::DateTime),
        queryText(u"F_USERID", 20),
        queryText(u"F_SHOPID", 10),
        queryText(u"F_TYPE", 10),
        queryText(u"F_REMARK", 250),
        queryText(u"F_PAYMENTTYPE", 20),
        queryTyped(u"F_MONEY", T::Decimal, 15, 2),
    };
    // Values are matched to the question marks by position. shops() gets the same list, and its
    // condition therefore stands last in the WHERE clause, after the two dates and the type.
    QVariantList binds{MemberReads::at(ctx.store, aStartDate, false),
                       MemberReads::at(ctx.store, aEndDate, true), aType.trimmed()};
    const QString shops = MemberReads::shops(TExpenseSupplementRule::GetVPaymentByDateAndType,
                                             u"s.F_SHOPID"_s, aShopID, binds);
    // The columns fill the fields above by position, since several names differ. The left join
    // keeps a record without payments as one row with Null payment columns. A record of 100.00
    // paid 60.00 + 40.00 gives two rows that both carry 100.00 in F_MONEYSUM, so adding that
    // column up over the rows counts it twice.
    return queryPacket(
        ctx.store, fields,
        u"SELECT s.F_ID, s.F_ExpenseCardID, s.F_Money, s.F_PayType, s.F_DATETIME, s.F_USERID, "
        u"s.F_SHOPID, s.F_TYPE, s.F_REMARK, p.F_TYPE, p.F_MONEY FROM T_EXPENSESUPPLEMENT s "
        u"LEFT JOIN T_EXPENSESUPPLEMENTPAYMENT p ON p.F_ExpenseSupplementID = s.F_ID WHERE "
        u"s.F_DATETIME >= ? AND s.F_DATETIME <= ? AND s.F_TYPE = ? AND "_s +
            shops + u" ORDER BY s.F_DATETIME, s.F_ID, p.F_ID"_s,
        binds);
}

// The payment kind of a record paid in one kind: its payment row and the record's text.
bool UpdateSupplementType(ServerContext& ctx, const QString& aExpenseSupplementID,
                          const QString& aSupplementType, const QString& aSupplementTypeStr)
{
    const QString id = aExpenseSupplementID.trimmed();
    // A blank kind is refused before any statement runs, as it would leave the payment row without
    // a type.
    if (aSupplementType.trimmed().isEmpty())
        return false;
    return RuleTransaction::commitIf(ctx.store, [&] {
        QSqlQuery n = ctx.store.exec(
            u"SELECT COUNT(*) FROM T_EXPENSESUPPLEMENTPAYMENT WHERE F_ExpenseSupplementID = ?"_s,
            {id});
        // Exactly one payment row is required. With two, the update below would give both the same
        // kind although they were paid differently; with none there is nothing to change.
        if (!n.next() || n.value(0).toInt() != 1)
            return false;
        n.finish();
        // The texts are cut to 20 and 200 characters, the widths GetVPaymentByDateAndType declares
        // for F_PAYMENTTYPE and F_SUPPLEMENTTYPE.
        ctx.store.exec(u"UPDATE T_EXPENSESUPPLEMENTPAYMENT SET F_TYPE = ? WHERE "
                       u"F_ExpenseSupplementID = ?"_s,
                       {aSupplementType.trimmed().left(20), id});
        QSqlQuery u =
            ctx.store.exec(u"UPDATE T_EXPENSESUPPLEMENT SET F_PayType = ? WHERE F_ID = ?"_s,
                           {aSupplementTypeStr.left(200), id});
        // Payment rows whose record does not exist make this false, so the method does not report
        // a change that reached the payment alone.
        return u.numRowsAffected() > 0;
    });
}

} // namespace
} // namespace expense_supplement_rule

// M names the method descriptors and the plain names are the handlers in this file; the two sets
// share their spelling, so the qualifier decides which is meant. The names without a handler are
// still registered, as not supported.
void registerExpenseSupplementRule(RpcDispatcher& d)
{
    using namespace expense_supplement_rule;
    namespace M = TExpenseSupplementRule;
    ServerClass(d)
        .method(M::GetByID, &GetByID)
        .method(M::Save, &Save)
        .method(M::GetVPaymentByDateAndType, &GetVPaymentByDateAndType)
        .method(M::UpdateSupplementType, &UpdateSupplementType)
        .notSupported(M::GetSupplementTotalInfo)
        .notSupported(M::GetSupplementInfo)
        .notSupported(M::GetSupplementPaymentTotalInfo)
        .notSupported(M::GetRefundPaymentTotalInfo)
        .notSupported(M::GetSupplementPaymentInfo)
        .notSupported(M::GetRefundPaymentInfo);
}
