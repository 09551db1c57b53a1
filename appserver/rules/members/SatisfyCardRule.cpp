#include "BillMarks.h"
#include "RuleTransaction.h"
#include "TimeKeeping.h"

#include "core/AccessGate.h"
#include "core/ActingUser.h"
#include "core/ServerContext.h"
#include "methods/SatisfyCardRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Satisfaction cards and the bonus records of technician lines: one record
// per line, inserted once and updated after, always at the reward of the rule
// that covers the line's item.
namespace satisfy_card_rule {
namespace {

OleVariant GetByID(ServerContext& ctx, const QString& aID)
{
    return BillMarks::tableRows(ctx, u"T_SATISFYCARD"_s, u"F_ID = ?"_s, {aID}, u"F_ID"_s);
}

// The items of a card: its text split at "&", each entry trimmed.
bool cardNames(const QString& contactItems, const QString& goods)
{
    for (const QString& item : contactItems.trimmed().split(u'&')) {
        if (item.trimmed() == goods)
            return true;
    }
    return false;
}

// The rewards of the cards that name the item, by card id.
QList<Currency> coveringRewards(ServerContext& ctx, const QString& aGoodID)
{
    QList<Currency> rewards;
    const QString goods = aGoodID.trimmed();
    if (goods.isEmpty())
        return rewards;
    QString pattern = goods;
    pattern.replace(u"!"_s, u"!!"_s).replace(u"%"_s, u"!%"_s).replace(u"_"_s, u"!_"_s);
    pattern = u'%' + pattern + u'%';
    QSqlQuery q = ctx.store.exec(u"SELECT F_CONTACTITEM, F_MONEY FROM T_SATISFYCARD "
                                 u"WHERE F_CONTACTITEM LIKE ? ESCAPE '!' ORDER BY F_ID"_s,
                                 {pattern});
    while (q.next()) {
        if (cardNames(q.value(0).toString(), goods))
            rewards << ctx.store.driver().readMoney(q.value(1)).value_or(Currency());
    }
    return rewards;
}

// The first card by id that names the item gives the bonus.
bool CheckByGoodID(ServerContext& ctx, const QString& aGoodID, Currency& oMoney)
{
    const QList<Currency> rewards = coveringRewards(ctx, aGoodID);
    oMoney = rewards.isEmpty() ? Currency() : rewards.first();
    return !rewards.isEmpty();
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    // The card editor takes only 1 or more for a failure: the count is 0 or 1.
    const SaveResult r = DeltaSave::saveDelta(ctx.store, u"T_SATISFYCARD"_s, aDelta);
    oErrorCount = r.errorCount == 0 ? 0 : 1;
    oMessage = r.message;
}

bool DeleteByID(ServerContext& ctx, const QString& aID, QString& oMessage)
{
    QSqlQuery q = ctx.store.exec(u"DELETE FROM T_SATISFYCARD WHERE F_ID = ?"_s, {aID});
    if (q.numRowsAffected() > 0)
        return true;
    oMessage = u"满意卡[%1]不存在"_s.arg(aID);
    return false;
}

bool hasRecord(Store& store, const QString& line)
{
    QSqlQuery q = store.exec(
        u"SELECT COUNT(*) FROM T_WORKERSATISFIED WHERE F_CONSUMEWORKERID = ?"_s, {line});
    return q.next() && q.value(0).toInt() > 0;
}

bool CheckByConsumeWorkerID(ServerContext& ctx, const QString& aConsumeWorkerID)
{
    return hasRecord(ctx.store, aConsumeWorkerID);
}

// A technician line as stored: its served item, the bill's shop and the technician's
// archive number; found false when there is no such line.
struct StoredLine
{
    bool found = false;
    QString goods;
    QString shop;
    QString archive;
};

StoredLine storedLine(Store& store, const QString& line)
{
    StoredLine l;
    QSqlQuery q = store.exec(u"SELECT c.F_GOODSID, r.F_SHOPID, w.F_WORKERID FROM T_CONSUMEWORKER w "
                             u"JOIN T_CONSUME c ON c.F_ID = w.F_CONSUMEID "
                             u"JOIN T_RECEIVE r ON r.F_ID = c.F_RECEIVEID WHERE w.F_ID = ?"_s,
                             {line});
    if (q.next()) {
        l.found = true;
        l.goods = q.value(0).toString();
        l.shop = q.value(1).toString();
        l.archive = q.value(2).toString();
    }
    return l;
}

// The line of another shop group is not the caller's to credit.
void requireLineOfActor(const StoredLine& l)
{
    if (l.found && !currentActingUser().mayActOnShop(l.shop))
        throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
}

// The reward is a rule's, never the caller's: a line whose item no rule covers, or an
// amount no rule of the item gives (nothing aside), is refused. An item may have a card per rating (the
// guest's rating on the display chooses among them), so any of the item's cards counts.
void requireRuleReward(ServerContext& ctx, const QString& line, const StoredLine& l,
                       Currency aMoney)
{
    if (!l.found)
        throw EDatabaseError(u"技师单[%1]不存在"_s.arg(line));
    const QList<Currency> rewards = coveringRewards(ctx, l.goods);
    if (rewards.isEmpty())
        throw EDatabaseError(u"项目[%1]不是满意卡提成项目"_s.arg(l.goods));
    // A rating none of the item's cards rewards is kept as a record of nothing.
    if (aMoney != Currency() && !rewards.contains(aMoney))
        throw EDatabaseError(u"满意提成[%1]与满意卡的奖励金额[%2]不符"_s.arg(
            aMoney.toString(), rewards.first().toString()));
}

// Inside the caller's transaction, the line's record held against a second scan at once.
void writeRecord(ServerContext& ctx, const QString& line, Currency aMoney, bool update)
{
    TimeKeeping::lockKey(ctx.store, u"workersatisfied"_s, line);
    const bool stored = hasRecord(ctx.store, line);
    if (update && !stored)
        throw EDatabaseError(u"技师单[%1]没有满意提成"_s.arg(line));
    if (!update && stored)
        throw EDatabaseError(u"技师单[%1]已有满意提成"_s.arg(line));
    const QVariant money = ctx.store.driver().moneyValue(aMoney);
    if (update)
        ctx.store.exec(u"UPDATE T_WORKERSATISFIED SET F_MONEY = ?, F_DATETIME = ? "
                       u"WHERE F_CONSUMEWORKERID = ?"_s,
                       {money, Clock::currentDateTime(), line});
    else
        ctx.store.exec(u"INSERT INTO T_WORKERSATISFIED (F_CONSUMEWORKERID, F_MONEY, F_DATETIME) "
                       u"VALUES (?, ?, ?)"_s,
                       {line, money, Clock::currentDateTime()});
}

bool saveRecord(ServerContext& ctx, const QString& aConsumeWorkerID, Currency aMoney, bool update,
                QString& oMessage)
{
    const QString line = aConsumeWorkerID.trimmed();
    const StoredLine l = storedLine(ctx.store, line);
    requireLineOfActor(l);
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        requireRuleReward(ctx, line, l, aMoney);
        writeRecord(ctx, line, aMoney, update);
    });
}

bool InsertIntoWorkerSatisfied(ServerContext& ctx, const QString& aConsumeWorkerID, Currency aMoney,
                               QString& oMessage)
{
    return saveRecord(ctx, aConsumeWorkerID, aMoney, false, oMessage);
}

bool UpdateWorkerSatisfied(ServerContext& ctx, const QString& aConsumeWorkerID, Currency aMoney,
                           QString& oMessage)
{
    return saveRecord(ctx, aConsumeWorkerID, aMoney, true, oMessage);
}

// One scan, one transaction: the satisfaction item already given for the line, the line
// of that worker, the rule of its item, then the record inserted or set again.
int CreditByScan(ServerContext& ctx, const QString& aConsumeWorkerID, const QString& aWorkerID,
                 QString& oGoodsID, QString& oMessage)
{
    oGoodsID.clear();
    oMessage.clear();
    const QString line = aConsumeWorkerID.trimmed();
    const StoredLine l = storedLine(ctx.store, line);
    requireLineOfActor(l);
    if (l.found) {
        const QString item =
            BillMarks::shopParameter(ctx.store, l.shop, u"SatisfyCardGoodsID"_s).trimmed();
        QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_CONSUME WHERE "
                                     u"F_SATISFYCOMSUMEWORKERID = ? AND F_GOODSID = ?"_s,
                                     {line, item});
        if (!item.isEmpty() && q.next() && q.value(0).toInt() > 0)
            return int(TSatisfyCardRule::TSatisfyCredit::AlreadyAdded);
    }
    bool ofWorker = false;
    if (l.found) {
        QSqlQuery q =
            ctx.store.exec(u"SELECT COUNT(*) FROM T_WORKER WHERE F_ARCHIVESID = ? AND F_ID = ?"_s,
                           {l.archive, aWorkerID.trimmed()});
        ofWorker = q.next() && q.value(0).toInt() > 0;
    }
    if (!ofWorker)
        return int(TSatisfyCardRule::TSatisfyCredit::NotInView);
    oGoodsID = l.goods;
    Currency reward;
    if (!CheckByGoodID(ctx, l.goods, reward))
        return int(TSatisfyCardRule::TSatisfyCredit::NotCardItem);
    bool update = false;
    const bool saved = RuleTransaction::save(ctx.store, oMessage, [&] {
        TimeKeeping::lockKey(ctx.store, u"workersatisfied"_s, line);
        update = hasRecord(ctx.store, line);
        writeRecord(ctx, line, reward, update);
    });
    using C = TSatisfyCardRule::TSatisfyCredit;
    if (saved)
        return int(update ? C::Updated : C::Inserted);
    return int(update ? C::UpdateFailed : C::InsertFailed);
}

} // namespace
} // namespace satisfy_card_rule

// GetByShopID is one of the master-data getters.
void registerSatisfyCardRule(RpcDispatcher& d)
{
    using namespace satisfy_card_rule;
    namespace S = TSatisfyCardRule;
    ServerClass(d)
        .method(S::GetByID, &GetByID)
        .method(S::CheckByGoodID, &CheckByGoodID)
        .method(S::Save, &Save)
        .method(S::DeleteByID, &DeleteByID)
        .method(S::InsertIntoWorkerSatisfied, &InsertIntoWorkerSatisfied)
        .method(S::CheckByConsumeWorkerID, &CheckByConsumeWorkerID)
        .method(S::UpdateWorkerSatisfied, &UpdateWorkerSatisfied)
        .method(S::CreditByScan, &CreditByScan);
}
