#include "BillMarks.h"
#include "RuleTransaction.h"

#include "core/ServerContext.h"
#include "methods/SatisfyCardRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// Satisfaction cards and the bonus records of technician lines: one record
// per line, inserted once and updated after.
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

// The first card by id that names the item gives the bonus.
bool CheckByGoodID(ServerContext& ctx, const QString& aGoodID, Currency& oMoney)
{
    oMoney = Currency();
    const QString goods = aGoodID.trimmed();
    if (goods.isEmpty())
        return false;
    QString pattern = goods;
    pattern.replace(u"!"_s, u"!!"_s).replace(u"%"_s, u"!%"_s).replace(u"_"_s, u"!_"_s);
    pattern = u'%' + pattern + u'%';
    QSqlQuery q = ctx.store.exec(u"SELECT F_CONTACTITEM, F_MONEY FROM T_SATISFYCARD "
                                 u"WHERE F_CONTACTITEM LIKE ? ESCAPE '!' ORDER BY F_ID"_s,
                                 {pattern});
    while (q.next()) {
        if (!cardNames(q.value(0).toString(), goods))
            continue;
        oMoney = ctx.store.driver().readMoney(q.value(1)).value_or(Currency());
        return true;
    }
    return false;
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

bool InsertIntoWorkerSatisfied(ServerContext& ctx, const QString& aConsumeWorkerID,
                               Currency aMoney, QString& oMessage)
{
    return RuleTransaction::save(ctx.store, oMessage, [&] {
        QSqlQuery line = ctx.store.exec(
            u"SELECT COUNT(*) FROM T_CONSUMEWORKER WHERE F_ID = ?"_s, {aConsumeWorkerID});
        if (!line.next() || line.value(0).toInt() == 0)
            throw EDatabaseError(u"技师单[%1]不存在"_s.arg(aConsumeWorkerID));
        line.finish();
        if (hasRecord(ctx.store, aConsumeWorkerID))
            throw EDatabaseError(u"技师单[%1]已有满意提成"_s.arg(aConsumeWorkerID));
        ctx.store.exec(u"INSERT INTO T_WORKERSATISFIED (F_CONSUMEWORKERID, F_MONEY, F_DATETIME) "
                       u"VALUES (?, ?, ?)"_s,
                       {aConsumeWorkerID, ctx.store.driver().moneyValue(aMoney),
                        Clock::currentDateTime()});
    });
}

bool UpdateWorkerSatisfied(ServerContext& ctx, const QString& aConsumeWorkerID, Currency aMoney,
                           QString& oMessage)
{
    QSqlQuery q = ctx.store.exec(
        u"UPDATE T_WORKERSATISFIED SET F_MONEY = ?, F_DATETIME = ? WHERE F_CONSUMEWORKERID = ?"_s,
        {ctx.store.driver().moneyValue(aMoney), Clock::currentDateTime(), aConsumeWorkerID});
    if (q.numRowsAffected() > 0)
        return true;
    oMessage = u"技师单[%1]没有满意提成"_s.arg(aConsumeWorkerID);
    return false;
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
        .method(S::UpdateWorkerSatisfied, &UpdateWorkerSatisfied);
}
