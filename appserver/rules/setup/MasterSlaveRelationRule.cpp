// TMasterSlaveRelationRule: slave cards that spend from their master card's balance,
// within an optional money limit and an optional time limit (see docs/server/members.md).

#include "BillStore.h"
#include "ExpenseCards.h"
#include "MemberReads.h"
#include "RuleTransaction.h"
#include "Rules.h"

#include "core/ServerContext.h"
#include "methods/MasterSlaveRelationRuleMethods.h"
#include "store/MoneySave.h"
#include "store/Store.h"

#include "Exception.h"

#include <QRegularExpression>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace master_slave_relation_rule {
namespace {

using namespace ExpenseCards;

OleVariant relations(ServerContext& ctx, const QString& where, const QVariantList& binds)
{
    return OleVariant(packetOf(
        MemberReads::layoutRows(ctx, u"cdsMasterSlaveRelation"_s, where, binds, u"F_ID"_s)));
}

QString GetMasterIDBySlaveID(ServerContext& ctx, const QString& aSlaveID)
{
    const std::optional<Relation> r = relationOfSlave(ctx.store, aSlaveID);
    return r ? r->master : QString();
}

OleVariant GetByMasterCardID(ServerContext& ctx, const QString& aCardID)
{
    return relations(ctx, u"F_MasterCARDID = ?"_s, {aCardID.trimmed()});
}

OleVariant GetBySlaveCardID(ServerContext& ctx, const QString& aCardID)
{
    return relations(ctx, u"F_SlaveCARDID = ?"_s, {aCardID.trimmed()});
}

bool IsExistSlaveCardID(ServerContext& ctx, const QString& aCardID)
{
    return relationOfSlave(ctx.store, aCardID).has_value();
}

// A card fit to be bound (as master or slave): it exists, is an ordinary usable card and is
// nobody's slave yet.
Card bindable(Store& store, const QString& number)
{
    const std::optional<Card> c = card(store, number);
    if (!c)
        throw EDatabaseError(u"消费卡[%1]不存在"_s.arg(number));
    if (c->type == kMemberType)
        throw EDatabaseError(u"会员卡[%1]不能绑定主从卡"_s.arg(number));
    if (c->state == kDisabled)
        throw EDatabaseError(u"消费卡[%1]已禁用"_s.arg(number));
    return *c;
}

// Binds new slaves in one transaction: the relation rows, each slave's balance moved to its
// master (the money change rows recording it, the log rows of both cards), the slaves
// taking the master's unique code. The balances are the server's: a slave gives all it
// holds, and the master gains exactly that, whatever the station computed.
// The binding rows' ids, taken once by the station, are the operation id: a retry after a
// lost answer is done and moves nothing again.
const QString kBindingOperation = u"TMasterSlaveRelationRule.Save"_s;

QString bindingOperationId(const OleVariant& aDelta)
{
    QStringList ids;
    for (const PacketRow& b : rowsOf(aDelta))
        ids << textOf(b, u"F_ID"_s);
    return ids.join(u',');
}

void Save(ServerContext& ctx, const OleVariant& aDelta, const OleVariant& aExpenseCardDelta,
          const OleVariant& aCardMoneyChangeDelta, int& oErrorCount, QString& oMessage)
{
    QString operationId;
    try {
        operationId = bindingOperationId(aDelta);
        if (MoneySave::isDone(ctx.store, kBindingOperation, operationId)) {
            oErrorCount = 0;
            oMessage = MoneySave::kAlreadyDone;
            return;
        }
    } catch (const std::exception& e) {
        oErrorCount = 1;
        oMessage = exceptionMessage(e);
        return;
    }
    const bool stored = RuleTransaction::save(ctx.store, oErrorCount, oMessage, [&] {
        Store& store = ctx.store;
        requireInsertsOnly(aDelta, u"主从卡关系"_s);
        requireInsertsOnly(aCardMoneyChangeDelta, u"消费卡转账记录"_s);
        const QList<PacketRow> bindings = rowsOf(aDelta);
        if (bindings.isEmpty())
            throw EDatabaseError(u"没有要绑定的从卡"_s);
        for (const PacketRow& b : bindings)
            if (textOf(b, u"F_ID"_s).isEmpty() || textOf(b, u"F_ID"_s).startsWith(u'-'))
                throw EDatabaseError(u"主从卡关系没有正式编号"_s);
        MoneySave::claim(store, kBindingOperation, operationId);
        QMap<QString, Currency> moved; // per slave, what it holds now
        QMap<QString, QString> masterOf;
        for (const PacketRow& b : bindings) {
            const QString master = textOf(b, u"F_MasterCARDID"_s);
            const QString slave = textOf(b, u"F_SlaveCARDID"_s);
            const Card m = bindable(store, master);
            if (relationOfSlave(store, master))
                throw EDatabaseError(u"消费卡[%1]已经是其他卡的从卡,不允许作为主卡"_s.arg(master));
            const Card s = bindable(store, slave);
            if (slave == master)
                throw EDatabaseError(u"消费卡[%1]不能作为自己的从卡"_s.arg(slave));
            if (const std::optional<Relation> r = relationOfSlave(store, slave))
                throw EDatabaseError(
                    u"消费卡[%1]已经是[%2]的从卡,不允许重复绑定"_s.arg(slave, r->master));
            if (isMaster(store, slave))
                throw EDatabaseError(u"消费卡[%1]已经是主卡,不能作为从卡"_s.arg(slave));
            if (moved.contains(slave))
                throw EDatabaseError(u"消费卡[%1]已经存在,不能重复新增!"_s.arg(slave));
            const std::optional<Currency> limit = moneyOf(b, u"F_LimitMoney"_s);
            if (limit && *limit < Currency())
                throw EDatabaseError(u"从卡[%1]的限制金额不能为负数"_s.arg(slave));
            if (limit && Currency(limit->truncated()) != *limit)
                throw EDatabaseError(u"从卡[%1]的限制金额必须是整数"_s.arg(slave));
            if (m.uniqueCode.isEmpty())
                throw EDatabaseError(u"出现异常,主卡唯一码不能为空!"_s);
            moved.insert(slave, s.canCost);
            masterOf.insert(slave, master);
        }
        for (const PacketRow& change : rowsOf(aCardMoneyChangeDelta)) {
            const QString slave = textOf(change, u"F_OutCardID"_s);
            if (!moved.contains(slave) ||
                textOf(change, u"F_InCardID"_s) != masterOf.value(slave) ||
                moneyOf(change, u"F_Money"_s).value_or(Currency()) != moved.value(slave))
                throw EDatabaseError(u"从卡[%1]转入主卡的金额与从卡余额 %2 不符"_s.arg(
                    slave, moved.value(slave).toString(2)));
        }
        const MoneySave::Applied applied =
            MoneySave::apply(store,
                             {{u"T_MASTERSLAVERELATION"_s, aDelta},
                              {u"T_EXPENSECARD"_s, aExpenseCardDelta},
                              {u"T_EXPENSECARDMONEYCHANGE"_s, aCardMoneyChangeDelta}},
                             false, {ctx.actor().name, QString(), u"主从卡绑定"_s});
        // What the station moved on the cards, against what the server moves.
        QMap<QString, Currency> gains;
        for (auto it = moved.cbegin(); it != moved.cend(); ++it) {
            gains[it.key()] -= it.value();
            gains[masterOf.value(it.key())] += it.value();
        }
        for (const MoneySave::BalanceChange& c : applied.changes) {
            if (c.table != u"T_EXPENSECARD"_s || c.column != u"F_CANCOSTMONEY"_s)
                continue;
            if (!gains.contains(c.key))
                throw EDatabaseError(u"消费卡[%1]不在这次绑定中, 不能改变余额"_s.arg(c.key));
            gains[c.key] -= c.newValue - c.oldValue;
        }
        QList<DeltaSave::ChangeSetRow> rest;
        moveBalances(store, rest, gains);
        MoneySave::apply(store, rest, false, {ctx.actor().name, QString(), u"主从卡绑定"_s});
        // The limit is kept as the whole number itself (as UpdateLimitMoney writes it and
        // the slave's bookings read it), not in the money columns' stored form.
        for (const PacketRow& b : bindings) {
            const std::optional<Currency> limit = moneyOf(b, u"F_LimitMoney"_s);
            store.exec(u"UPDATE T_MASTERSLAVERELATION SET F_LimitMoney = ? WHERE F_ID = ?"_s,
                       {limit ? limit->truncated() : kNoMoneyLimit, textOf(b, u"F_ID"_s)});
        }
        for (auto it = masterOf.cbegin(); it != masterOf.cend(); ++it) {
            const std::optional<Card> master = card(store, it.value());
            store.exec(u"UPDATE T_EXPENSECARD SET F_UniqueCode = ?, F_STATE = ? WHERE "
                       u"F_CARDID = ?"_s,
                       {master->uniqueCode, kUsable, it.key()});
        }
    });
    // Of two attempts with one id racing, the second finds the first's id stored.
    if (!stored && MoneySave::isDone(ctx.store, kBindingOperation, operationId)) {
        oErrorCount = 0;
        oMessage = MoneySave::kAlreadyDone;
    }
}

// An unbound slave is left disabled and without the group's unique code: its money went to
// the master at the binding, and it must be recharged (activated) to be used on its own.
bool unbind(ServerContext& ctx, const QString& column, const QString& aCardID)
{
    const QString number = aCardID.trimmed();
    return RuleTransaction::commitIf(ctx.store, [&] {
        ctx.store.exec(
            u"UPDATE T_EXPENSECARD SET F_STATE = ?, F_UniqueCode = '' WHERE F_CARDID "
            u"IN (SELECT F_SlaveCARDID FROM T_MASTERSLAVERELATION WHERE %1 = ?)"_s.arg(column),
            {kDisabled, number});
        QSqlQuery q = ctx.store.exec(
            u"DELETE FROM T_MASTERSLAVERELATION WHERE %1 = ?"_s.arg(column), {number});
        return !number.isEmpty() && q.numRowsAffected() > 0;
    });
}

bool DeleteBySlaveID(ServerContext& ctx, const QString& aCardID)
{
    return unbind(ctx, u"F_SlaveCARDID"_s, aCardID);
}

bool DeleteByMasterCardID(ServerContext& ctx, const QString& aCardID)
{
    return unbind(ctx, u"F_MasterCARDID"_s, aCardID);
}

// The slave's time limit: "NULL" lifts it, else a date-time text sets it.
bool UpdateLimitDate(ServerContext& ctx, const QString& aCardID, const QString& aChangedDate)
{
    const QString text = aChangedDate.trimmed();
    QVariant until;
    if (text.compare(u"NULL"_s, Qt::CaseInsensitive) != 0) {
        try {
            const QDateTime at = BillStore::dateBound(text, false);
            if (!at.isValid())
                return false;
            until = MemberReads::at(ctx.store, text, false);
        } catch (const std::exception&) {
            return false;
        }
    }
    return RuleTransaction::commitIf(ctx.store, [&] {
        QSqlQuery q = ctx.store.exec(
            u"UPDATE T_MASTERSLAVERELATION SET F_LimitDateTime = ? WHERE F_SlaveCARDID = ?"_s,
            {until, aCardID.trimmed()});
        return q.numRowsAffected() > 0;
    });
}

// The slave's money limit: a whole number of units, "999999" for none. Any other text is
// refused rather than taken for 0.
bool UpdateLimitMoney(ServerContext& ctx, const QString& aCardID, const QString& aChangedMoney)
{
    static const QRegularExpression whole(u"^[0-9]{1,9}$"_s);
    const QString text = aChangedMoney.trimmed();
    if (!whole.match(text).hasMatch())
        return false;
    return RuleTransaction::commitIf(ctx.store, [&] {
        QSqlQuery q = ctx.store.exec(
            u"UPDATE T_MASTERSLAVERELATION SET F_LimitMoney = ? WHERE F_SlaveCARDID = ?"_s,
            {text.toLongLong(), aCardID.trimmed()});
        return q.numRowsAffected() > 0;
    });
}

} // namespace
} // namespace master_slave_relation_rule

void registerMasterSlaveRelationRule(RpcDispatcher& d)
{
    using namespace master_slave_relation_rule;
    namespace M = TMasterSlaveRelationRule;
    ServerClass(d)
        .method(M::GetMasterIDBySlaveID, &GetMasterIDBySlaveID)
        .method(M::GetByMasterCardID, &GetByMasterCardID)
        .method(M::GetBySlaveCardID, &GetBySlaveCardID)
        .method(M::IsExistSlaveCardID, &IsExistSlaveCardID)
        .method(M::Save, &Save)
        .method(M::DeleteBySlaveID, &DeleteBySlaveID)
        .method(M::DeleteByMasterCardID, &DeleteByMasterCardID)
        .method(M::UpdateLimitDate, &UpdateLimitDate)
        .method(M::UpdateLimitMoney, &UpdateLimitMoney);
}
