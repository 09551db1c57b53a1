#include "MemberReads.h"
#include "Rules.h"
#include "WorkerQueueRules.h"

#include "core/AccessGate.h"
#include "core/ServerContext.h"
#include "methods/WorkerQueueParameterRuleMethods.h"
#include "store/DeltaSave.h"
#include "store/ShopArgument.h"
#include "store/Store.h"

#include "DateTime.h"
#include "Exception.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

// The shop parameter rows of the rotation (T_WORKERQUEUEPARAMETER) and the
// two further values per shop (KIV_QUEUESHOP). GetByShopID is a master-data
// getter (MasterDataRule.cpp).
namespace worker_queue_parameter_rule {
namespace {

bool shopExists(ServerContext& ctx, const QString& shop)
{
    QSqlQuery q = ctx.store.exec(u"SELECT COUNT(*) FROM T_SHOP WHERE F_ID = ?"_s, {shop});
    return q.next() && q.value(0).toInt() > 0;
}

// The queue itself is kept by the queue's own methods; this only refuses a
// shop the chain does not have.
void InitWorkerQueueByShopID(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueParameterRule::InitWorkerQueueByShopID, aShopID);
    if (!shopExists(ctx, shop))
        throw EDatabaseError(u"没有分店 "_s + shop);
}

// The time the shop's stations last synchronised their local data, as
// stored; empty until one did (this server keeps no local copy itself).
QString GetLastSynDateTime(ServerContext& ctx, const QString& aShopID)
{
    QSqlQuery q = ctx.store.exec(
        u"SELECT F_LASTSYNDATETIME FROM KIV_QUEUESHOP WHERE F_SHOPID = ?"_s, {aShopID});
    return q.next() ? q.value(0).toString() : QString();
}

void Save(ServerContext& ctx, const OleVariant& aDelta, int& oErrorCount, QString& oMessage)
{
    DeltaSave::saveDelta(ctx.store, u"T_WORKERQUEUEPARAMETER"_s, aDelta, oErrorCount, oMessage);
}

OleVariant GetType(ServerContext& ctx)
{
    static const CatalogueField type{.name = u"F_TYPE"_s, .size = 50};
    QSqlQuery q = ctx.store.exec(u"SELECT DISTINCT F_TYPE FROM T_WORKERQUEUEPARAMETER WHERE "
                                 u"F_TYPE IS NOT NULL AND F_TYPE <> '' ORDER BY F_TYPE"_s);
    QList<QVariantList> rows;
    while (q.next())
        rows << QVariantList{q.value(0)};
    return OleVariant(packetOf(ctx.store.driver(), {&type}, rows));
}

bool UpdateValueByID(ServerContext& ctx, const QString& aID, const QString& aValue,
                     const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueParameterRule::UpdateValueByID, aShopID);
    // A user of one shop changes the parameters of his shop group only.
    if (ctx.actor().isUser() && !ctx.actor().mayActOnShop(shop))
        throw EAccessDenied(u"您不能对其它店数据进行操作!"_s);
    QSqlQuery q = ctx.store.exec(
        u"UPDATE T_WORKERQUEUEPARAMETER SET F_VALUE = ? WHERE F_ID = ? AND F_SHOPID = ?"_s,
        {aValue, aID.trimmed(), shop});
    return q.numRowsAffected() == 1;
}

// The shop's current restart command value, which its stations compare with the one they
// last saw; empty while none was issued (or for a shop the chain does not have).
QString GetRebootValue(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueParameterRule::GetRebootValue, aShopID);
    QSqlQuery q =
        ctx.store.exec(u"SELECT F_REBOOTVALUE FROM KIV_QUEUESHOP WHERE F_SHOPID = ?"_s, {shop});
    return q.next() ? q.value(0).toString() : QString();
}

// A new restart command value: the time it was issued, which no earlier
// value of the shop equals. Empty for a shop the chain does not have.
QString SaveRebootValue(ServerContext& ctx, const QString& aShopID)
{
    const QString shop = readShop(TWorkerQueueParameterRule::SaveRebootValue, aShopID);
    if (!shopExists(ctx, shop))
        return QString();
    StoreTransaction t(ctx.store);
    QSqlQuery q =
        ctx.store.exec(u"SELECT F_REBOOTVALUE FROM KIV_QUEUESHOP WHERE F_SHOPID = ?"_s, {shop});
    const QString old = q.next() ? q.value(0).toString() : QString();
    q.finish();
    QString value = Clock::currentDateTime().toString(u"yyyyMMddHHmmsszzz"_s);
    if (value <= old)
        value = QString::number(old.toLongLong() + 1);
    ctx.store.exec(u"INSERT INTO KIV_QUEUESHOP (F_SHOPID, F_STOPAUTODISPATCH, F_WRITES, "
                   u"F_REBOOTVALUE) VALUES (?, 0, 0, ?) ON CONFLICT (F_SHOPID) DO UPDATE SET "
                   u"F_REBOOTVALUE = ?"_s,
                   {shop, value, value});
    t.commit();
    return value;
}

// The target's rows are replaced by the source's; the message lists them.
bool CopyParameterBetweenShops(ServerContext& ctx, const QString& pvFromShop,
                               const QString& pvToShop, QString& oMessage)
{
    namespace P = TWorkerQueueParameterRule;
    const QString from = readShop(P::CopyParameterBetweenShops, pvFromShop, 0);
    // Every parameter row of the target is replaced: it must be a real shop.
    const QString to =
        pvToShop.trimmed().isEmpty()
            ? QString()
            : ShopWrites::shopsToChange(ctx, P::CopyParameterBetweenShops, pvToShop, 1)
                  .ids.value(0);
    if (from.isEmpty() || to.isEmpty() || from == to) {
        oMessage = u"复制的店号和目标的店号不能相同！"_s;
        return false;
    }
    if (!shopExists(ctx, to)) {
        oMessage = u"没有分店 "_s + to;
        return false;
    }
    // Every column the table has, whichever of the optional ones it holds.
    QStringList columns;
    for (const QString& c : {u"F_ID"_s, u"F_VALUE"_s, u"F_REMARK"_s, u"F_ISHIDE"_s, u"F_TYPE"_s,
                             u"F_VERSION"_s, u"F_ADDDATE"_s}) {
        if (ctx.store.hasColumn(u"T_WORKERQUEUEPARAMETER"_s, c))
            columns << c;
    }
    StoreTransaction t(ctx.store);
    QSqlQuery q = ctx.store.exec(u"SELECT %1 FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ? "
                                 u"ORDER BY F_ID"_s.arg(columns.join(u", "_s)),
                                 {from});
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList r;
        for (qsizetype i = 0; i < columns.size(); ++i)
            r << q.value(int(i));
        rows << r;
    }
    q.finish();
    if (rows.isEmpty()) {
        oMessage = u"【店号:%1】没有参数可复制"_s.arg(from);
        return false;
    }
    ctx.store.exec(u"DELETE FROM T_WORKERQUEUEPARAMETER WHERE F_SHOPID = ?"_s, {to});
    QStringList lines{
        u"参数从【店号:%1】复制到【店号:%2】, 共 %3 项:"_s.arg(from, to).arg(rows.size())};
    const QString insert = u"INSERT INTO T_WORKERQUEUEPARAMETER (F_SHOPID, %1) VALUES (?%2)"_s.arg(
        columns.join(u", "_s), QString(u", ?"_s).repeated(columns.size()));
    for (const QVariantList& r : std::as_const(rows)) {
        ctx.store.exec(insert, QVariantList{to} + r);
        lines << r[0].toString() + u'=' + r[1].toString();
    }
    t.commit();
    oMessage = lines.join(u"\r\n"_s);
    return true;
}

} // namespace
} // namespace worker_queue_parameter_rule

void registerWorkerQueueParameterRule(RpcDispatcher& d)
{
    using namespace worker_queue_parameter_rule;
    namespace P = TWorkerQueueParameterRule;
    ServerClass(d)
        .method(P::InitWorkerQueueByShopID, &InitWorkerQueueByShopID)
        .method(P::GetLastSynDateTime, &GetLastSynDateTime)
        .method(P::Save, &Save)
        .method(P::GetType, &GetType)
        .method(P::UpdateValueByID, &UpdateValueByID)
        .method(P::GetRebootValue, &GetRebootValue)
        .method(P::SaveRebootValue, &SaveRebootValue)
        .method(P::CopyParameterBetweenShops, &CopyParameterBetweenShops);
}
